/*
 * Holds the screen state that the renderer reads and switches it between modes. set_screen_mode
 * copies a row of kKauriModes into kauri_screen, and on a real change of mode also resizes the
 * double buffer and loads a cell-map preset. The current mode, base mode, buffer index and fade
 * level live in the shared port screen, so both structures must be kept in step.
 */
#include "titles/kauri/port/screen.h"

#include <cstring>

#include "portlayer/text_planes.h"
#include "shell/system/debug_print.h"

KauriFrameBuffer kauri_frame_buffers[2];
KauriScreen kauri_screen = {{}, {}, 0, 0, 0, 0, {0, 0}, {128, 128, 128, 128, 128, 128}, -1, false};

namespace {

constexpr VramRect kWhole = {0, 0, 320, 240};

}  // namespace

// Offsets are subtracted from positions, so a negative one moves a layer right or down. Mode 4's
// cell_x of -32 centres 320 pixels in a width of 384.
const KauriModeRow kKauriModes[9] = {
    {320, 256, {57, 0, 196, 256}, kWhole, -48, -8, 0, 0},
    {320, 240, {0, 0, 224, 240}, kWhole, 16, 8, 0, 0},
    {256, 240, {0, 8, 256, 224}, {0, 0, 256, 240}, 0, 8, 0, 0},
    {320, 240, kWhole, kWhole, 0, 0, 0, 0},
    {384, 240, kWhole, {32, 0, 320, 240}, 0, 0, -32, 0},
    {0, 0, kWhole, kWhole, 0, 0, 0, 0},
    {320, 240, kWhole, kWhole, -32, 0, 0, 0},
    {384, 240, {32, 0, 320, 240}, {0, 0, 384, 240}, 0, 0, 0, 0},
    {0, 0, kWhole, kWhole, 0, 0, 0, 0},
};

KauriFrameBuffer& kauri_frame_buffer() { return kauri_frame_buffers[port_screen().buffer & 1]; }

void gpu_setup_double_buffer(int32_t width, int32_t height) {
  gpu_setup_double_buffer(kauri_frame_buffers[0].envs, kauri_frame_buffers[1].envs, width, height);
}

void gpu_set_display_offset(int32_t x, int32_t y) {
  port_screen().display_x = x;
  port_screen().display_y = y;
}

void screen_fade_apply() {
  const int32_t brightness = screen_fade_clamp();
  std::memset(kauri_screen.brightness, brightness, sizeof kauri_screen.brightness);
}

void cell_map_preset(int32_t n) {
  if (n == 0) {
    std::memset(cell_map, 0, sizeof cell_map);
    return;
  }
  if (n < 0 || n > 7) return;
  const CellPreset& p = kCellPresets[n];
  cell_map_fill(p.x, p.y, p.w, p.h, p.source, p.flags);
}

int32_t kauri_build_column_map(int32_t n) { return column_map_build(ColumnTables{kKauriColumnTables, 3}, n); }

void set_screen_mode(int32_t mode) {
  if (mode < 0 || mode > 8) {
    FaultPrint("KAURI: no screen mode %d (0-8); the screen is left as it is\n", int(mode));
    return;
  }
  PortScreen& s = port_screen();
  KauriScreen& k = kauri_screen;
  const KauriModeRow& row = kKauriModes[mode];
  // Asking for the current mode again reloads no preset and restarts no counter, but the clips and
  // offsets below are still rewritten. Modes 5 and 8 keep the buffer size they find.
  if (mode != s.mode && mode < 8 && mode != 5) {
    gpu_setup_double_buffer(row.width, row.height);
    const bool upright = s.base_mode == 2;
    switch (mode) {
      case 1:
        cell_map_preset(0);
        break;
      case 3:
        cell_map_preset(upright ? 4 : 3);
        k.counters[0] = k.counters[1] = 0;
        break;
      case 4:
        cell_map_preset(upright ? 2 : 1);
        // The count and the level belong together: CellMapFade raises the level by 4 a frame from
        // here.
        k.counters[0] = 300;
        s.fade_level = -240;
        break;
      case 6:
        cell_map_preset(upright ? 6 : 5);
        break;
      case 7:
        cell_map_preset(7);
        break;
      default:
        break;
    }
  }
  s.mode = mode;
  // Later modes remember the last of modes 0-2: going from 2 to 4 loads preset 2, from 0 to 4
  // preset 1.
  if (mode < 3) s.base_mode = mode;
  k.game_clip = row.game_clip;
  k.frame_clip = row.frame_clip;
  if (mode < 8) {
    k.game_x = row.game_x, k.game_y = row.game_y;
    k.cell_x = row.cell_x, k.cell_y = row.cell_y;
  }
  kauri_build_column_map(mode == 0 ? 1 : 0);
}

void gpu_title_display_changed(int32_t state) { kauri_screen.display_state = state; }

void ResetKauriScreenForTests() {
  std::memset(static_cast<void*>(kauri_frame_buffers), 0, sizeof kauri_frame_buffers);
  kauri_screen = KauriScreen{{}, {}, 0, 0, 0, 0, {0, 0}, {128, 128, 128, 128, 128, 128}, -1, false};
}
