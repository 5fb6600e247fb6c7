/*
 * Holds LARCH's display state and changes it on request: mode switches, text cells, fade levels
 * and the one-time graphics set-up. larch_gfx_setup unpacks the fixed image blocks, loads the
 * palettes, prepares both frame buffers and binds the fade and the renderer, so it belongs before
 * the first frame. After that larch_set_display_mode turns a mode number into a frame size, text
 * rows, a cell pattern, clip rectangles and offsets, kept in larch_display. Text goes through the
 * port layer's text planes, into whichever set is selected.
 */
#include "titles/larch/port/display.h"

#include <cstring>

#include "portlayer/kauri_build.h"
#include "portlayer/packet_areas.h"
#include "portlayer/text_planes.h"
#include "shell/system/debug_print.h"
#include "titles/larch/core/work.h"
#include "titles/larch/data/disc_layout.h"
#include "titles/larch/data/tables.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/port_state.h"

LarchFrameBuffer larch_frame_buffers[2];
LarchPalettes larch_palettes;

namespace {

// Mode 9 changes nothing, so that the first cycle's start mode, whatever it
// is, goes through its switch as every later cycle's does.
constexpr LarchDisplay kDisplayStart = {9, {}, {}, 0, 0, 0, 0, 0, 0, {128, 128, 128, 128, 128, 128, 128},
                                        0, 0, 0, -1, false};
constexpr VramRect kWhole = {0, 0, 320, 240};

// Frame sizes of the modes that change it (0: unchanged).
constexpr int16_t kFrameSizes[kLarchModes][2] = {{320, 256}, {320, 240}, {256, 240}, {320, 240}, {384, 240}, {0, 0},
                                                 {320, 240}, {384, 240}, {0, 0},     {0, 0},     {0, 0},     {0, 0}};

}  // namespace

LarchDisplay larch_display = kDisplayStart;

// No two layers of a mode share an entry. Mode 0 puts the strips at 2, between the sprites at 1
// and the first characters at 3; mode 1 puts the plane at 3, between the two character layers.
// Modes 6, 8 and 9 link nothing.
const int8_t kLarchModeSlots[kLarchModes][kLarchLayers] = {
    // background, sprites, chars 2, chars 3, plane, overlay, strips
    {0, 1, 3, 4, -1, -1, 2},      {0, 1, 2, 4, 3, -1, -1},      {0, 1, 2, 3, -1, -1, -1},
    {-1, -1, 2, -1, 0, 1, -1},    {-1, -1, -1, -1, 0, -1, -1},  {-1, -1, 0, 1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, 0, -1, -1},  {-1, -1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1, -1}, {-1, -1, 0, 1, -1, -1, -1},   {-1, -1, 0, 2, 1, -1, -1},
};

// Indexed by mode, with no rows for 9 to 11. In mode 4, for instance, the plane is shifted by -32
// while its clip starts at x 32.
const LarchModeRow kLarchModeRows[9] = {
    {{62, 0, 195, 256}, kWhole, -55, -8, -55, -8, 0, 0},
    {{8, 0, 224, 240}, kWhole, 8, 8, 8, 0, 0, 0},
    {{0, 8, 256, 224}, {0, 0, 256, 240}, 0, 8, 0, 8, 0, 0},
    {kWhole, kWhole, 0, 0, 0, 0, 0, 0},
    {kWhole, {32, 0, 320, 240}, 0, 0, 0, 0, -32, 0},
    {kWhole, kWhole, 0, 0, 0, 0, 0, 0},
    {kWhole, kWhole, 0, 0, 0, 0, 0, 0},
    {kWhole, {0, 0, 384, 240}, 0, 0, 0, 0, 0, 0},
    {kWhole, kWhole, 0, 0, 0, 0, 0, 0},
};

// The mask keeps the index at 0 or 1 whatever the screen's buffer counter holds.
LarchFrameBuffer& larch_frame_buffer() { return larch_frame_buffers[port_screen().buffer & 1]; }

void larch_frame_size(int32_t w, int32_t h) {
  gpu_setup_double_buffer(larch_frame_buffers[0].envs, larch_frame_buffers[1].envs, w, h);
}

// Pattern 0 clears the 40 by 30 cells, 1 to 7 fill the rectangle their table entry gives, and
// other numbers leave the map as it is.
void larch_cell_map_pattern(int32_t n) {
  if (n == 0) {
    for (int32_t y = 0; y < 30; ++y) {
      for (int32_t x = 0; x < 40; ++x) cell_map_set(x, y, 0);
    }
    return;
  }
  if (n < 0 || n > 7) return;
  const LarchCellPattern& p = kLarchCellPatterns[n];
  cell_map_fill(p.x, p.y, p.w, p.h, p.cells, p.palette);
}

void larch_set_display_mode(int32_t m) {
  PortScreen& s = port_screen();
  LarchDisplay& d = larch_display;
  // Text rows, cell patterns, timers and frame size are touched only on a change, so asking for
  // the current mode again doesn't restart them. The clip rectangles and offsets at the end are
  // applied on every call.
  if (m != d.mode) {
    // Read before base_mode is updated below. Since base_mode takes only modes 0 to 2, it still
    // tells modes 3, 4 and 6 which of those came last: mode 4 after mode 2 uses pattern 2, after
    // mode 0 or 1 pattern 1.
    const bool upright = s.base_mode == 2;
    const bool in_table = m >= 0 && m < kLarchModes;
    // A width of 0 in the table means the mode keeps the frame size already in force.
    if (in_table && kFrameSizes[m][0] != 0) larch_frame_size(kFrameSizes[m][0], kFrameSizes[m][1]);
    switch (m) {
      case 0:
        larch_build_text_rows(1);
        break;
      case 1:
        larch_build_text_rows(larch_flags.ending_showing != 0 ? 2 : 0);
        larch_cell_map_pattern(0);
        break;
      case 3:
        larch_build_text_rows(0);
        larch_cell_map_pattern(upright ? 4 : 3);
        d.plane_h = d.plane_v = 0;
        break;
      case 4:
        larch_build_text_rows(0);
        larch_cell_map_pattern(upright ? 2 : 1);
        d.plane_timer = 300;
        s.fade_level = -240;
        break;
      case 6:
        larch_build_text_rows(0);
        larch_cell_map_pattern(upright ? 6 : 5);
        break;
      case 7:
        larch_build_text_rows(0);
        larch_cell_map_pattern(7);
        break;
      // These modes keep the text rows and cell map of the mode before them.
      case 9:
      case 10:
      case 11:
        break;
      default:  // 2, 5, 8, and the modes past the table
        larch_build_text_rows(0);
        break;
    }
  }
  // Recorded even when the number is outside the table, so the reader of d.mode has to check its
  // range.
  d.mode = m;
  s.mode = m;
  if (m >= 0 && m < 3) s.base_mode = m;
  if (m < 0 || m >= kLarchModes) {
    // The flag stays set after the first report, so a bad mode asked for every frame prints one
    // line.
    if (!d.mode_reported) {
      FaultPrint("LARCH: display mode %d has no layers (0-11); nothing is drawn in it\n", int(m));
      d.mode_reported = true;
    }
  }
  // Modes 9 to 11 have no row and go on with the clips and offsets of the last mode that had one.
  if (m >= 0 && m <= 8) {
    const LarchModeRow& r = kLarchModeRows[m];
    d.clip_a = r.clip_a, d.clip_b = r.clip_b;
    d.bg_x = r.bg_x, d.bg_y = r.bg_y;
    d.char_x = r.char_x, d.char_y = r.char_y;
    d.plane_x = r.plane_x, d.plane_y = r.plane_y;
  }
}

// ---- Text maps ----------------------------------------------------------------------

void larch_tile_maps_reset() { text_planes_clear(kLarchBlank); }

// Any number other than 1 selects set 0.
void larch_text_select_set(int32_t s) { text_planes_select(s == 1 ? 1 : 0); }

void larch_text_put(int32_t x, int32_t y, int32_t code, int32_t colour, int32_t layout) {
  text_put_cell(x, y, code, colour, layout);
}

void larch_text_put_all(int32_t x, int32_t y, int32_t code, int32_t colour) {
  for (int32_t layout = 0; layout < 3; ++layout) text_put_cell(x, y, code, colour, layout);
}

uint32_t larch_text_get(int32_t x, int32_t y, int32_t layout) {
  if (layout < 0 || layout > 2) return 0;
  // Turns and clamps the local x and y in place, so the index below uses map coordinates, not the
  // caller's.
  text_map_position(layout, &x, &y, 0);
  return text_planes.cells[text_planes.set][layout][y * kPlaneSide + x];
}

void larch_text_put_code(int32_t x, int32_t y, int32_t code, int32_t layout) {
  if (layout < 0 || layout > 2) return;
  text_map_position(layout, &x, &y, 0);
  uint32_t& cell = text_planes.cells[text_planes.set][layout][y * kPlaneSide + x];
  // The upper half, which holds the palette, is kept: cell 0x00050024 given code 0x41 becomes
  // 0x00050041. The code is cut to 16 bits so that it can't spill into that half.
  cell = (cell & 0xFFFF0000u) | uint32_t(code & 0xFFFF);
}

// ---- Fade, display changes, text rows -------------------------------------------------

void larch_fade_apply() {
  const uint8_t b = uint8_t(screen_fade_clamp());
  uint8_t* level = larch_display.brightness;
  level[kLarchBackground] = level[kLarchSprites] = level[kLarchChars2] = level[kLarchPlane] = b;
  // The second character layer is held at 128, so its text stays at the same level while the other
  // layers fade. The overlay and strip levels aren't written here.
  level[kLarchChars3] = 128;
}

void gpu_title_display_changed(int32_t value) { larch_display.display_change = value; }

int32_t larch_build_text_rows(int32_t n) {
  return column_map_build(ColumnTables{kLarchRowSetRecords, kLarchRowSets}, n);
}

// ---- The graphics set-up -------------------------------------------------------------

void larch_gfx_setup() {
  const PortScreen& s = port_screen();
  larch_frame_size(s.width, s.height);
  LarchPalettes& p = larch_palettes;
  // The entries share one work buffer, so each is unpacked and uploaded before the next is begun.
  larch_unpack_entry(larchdisc::kBlockA, larchdisc::kBlockAPage, larchdisc::kBlockADx, larchdisc::kBlockADy, "block A");
  const uint16_t sprites = gpu_load_clut256_x384(kLarchSpriteColours, 384, 0);
  // A palette id counts in steps of 16 colours along a row, so adding k splits the 256-colour row
  // into 16 palettes of 16.
  for (int32_t k = 0; k < 16; ++k) p.sprites[k] = uint16_t(sprites + k);
  gpu_load_clut16_x384(kLarchRow1Colours, 384, 1);
  larch_unpack_entry(larchdisc::kBlockB, larchdisc::kBlockBPage, larchdisc::kBlockBDx, larchdisc::kBlockBDy, "block B");
  for (int32_t row = 0; row < 3; ++row) {
    const uint16_t id = gpu_load_clut256_x384(kLarchCharColours[row], 384, 3 + row);
    // Row 2, k 3 is stored at index 35.
    for (int32_t k = 0; k < 16; ++k) p.chars[16 * row + k] = uint16_t(id + k);
  }
  larch_unpack_entry(larchdisc::kBlockC, larchdisc::kBlockCPage, larchdisc::kBlockCDx, larchdisc::kBlockCDy, "block C");
  for (int32_t row = 0; row < 6; ++row) {
    const uint16_t id = gpu_load_clut256_x384(kLarchPlaneColours[row], 384, 6 + row);
    // Six rows are loaded but the array has room for five ids; the test keeps the sixth from being
    // written past its end.
    if (row < 5) p.plane[row] = id;
  }
  larch_load_stage_bank(0);
  const uint16_t background = gpu_load_clut256_x384(kLarchBackgroundColours, 384, 2);
  for (int32_t k = 0; k < 16; ++k) p.background[k] = uint16_t(background + k);
  const uint32_t at = uint32_t(reinterpret_cast<uintptr_t>(larch_frame_buffers));
  // Running the set-up a second time finds the area already held and doesn't add it twice.
  if (!PortPacketAreas().Holds(at, sizeof larch_frame_buffers)) {
    PortPacketAreas().Add(larch_frame_buffers, sizeof larch_frame_buffers);
  }
  larch_layer_setup(0);
  larch_layer_setup(1);
  port_screen().buffer = 0;
  // The fade applies to LARCH's layers and renders LARCH's frames.
  screen_fade_bind(larch_fade_apply, larch_frame_render);
}

// The packet area registered by larch_gfx_setup isn't removed; only the contents are cleared.
void ResetLarchDisplayForTests() {
  std::memset(static_cast<void*>(larch_frame_buffers), 0, sizeof larch_frame_buffers);
  larch_display = kDisplayStart;
  larch_palettes = LarchPalettes{};
}
