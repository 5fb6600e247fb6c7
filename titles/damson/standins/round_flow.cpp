// Stand-in until DAMSON's round flow, objects and effects replace it.
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/standins/round_flow.h"

#include <algorithm>
#include <cstring>

#include "portlayer/damson_build.h"
#include "portlayer/prim.h"
#include "shell/menus/menu_sound.h"
#include "shell/sound/sound.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/line_scroll.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/draw/text_layer.h"

PortFlags port_flags;
DisplayLayers display_layers = {0x3012, 0, {0, 0}};
int16_t bg_camera_x[3];
int16_t bg_camera_y[3];
int16_t bg_ground_offset;
BgPicture bg_pictures[2];
BgLayer2 bg_layer2;


namespace {

constexpr int kPictureLayer = 1, kBackdropLayer = 2, kAreaLayer = 3;


}  // namespace

// ---- Display layers ----------------------------------------------------------------------

void bg_ot_clear() {
  ot_clear(bg_layer2.table, 2);
  bg_layer2.listed = 0;
  bg_pictures[0].shown = bg_pictures[1].shown = 0;
}

void ot_clear_all() {
  for (DrawArea& a : draw_buffers.areas) ot_clear(a.table, kAreaTableEntries);
  bg_ot_clear();
}

void ot_link_layers() {
  DrawBuffer& buffer = CurrentDrawBuffer();
  for (int depth = 0; depth < 4; ++depth) {
    const int layer = display_layers.layer_order >> (4 * depth) & 15;
    if (!(game_state.layer_mask >> layer & 1)) continue;
    uint32_t* entry = &buffer.table[depth];
    const int set = draw_buffers.index & 1;
    if (layer == kAreaLayer) {
      DrawArea& a = CurrentDrawArea();
      ot_add_prims(entry, &a.table[0], &a.table[kAreaTableEntries - 1]);
    } else if ((layer == kPictureLayer || layer == kBackdropLayer) && bg_pictures[layer - 1].shown != 0) {
      BgPicture& p = bg_pictures[layer - 1];
      if (p.pieces[set] != 0) ot_add_prims(entry, &p.modes[set][0], &p.sprites[set][p.pieces[set] - 1]);
    } else if (layer == kBackdropLayer && bg_layer2.listed != 0 && bg_layer2.sprites[0][0].head.code != 0) {
      ot_add_prims(entry, &bg_layer2.modes[set], &bg_layer2.sprites[set][kLayer2Sprites - 1]);
    }
  }
}

StageRectsChain bg_stage_rects[2];

// ---- Background layer 2: a tiled backdrop ---------------------------------------------------

void bg_layer2_tiles_build() {
  for (int set = 0; set < 2; ++set) {
    PrimDrawMode& m = bg_layer2.modes[set];
    m = PrimDrawMode{};
    m.head.code = kPrimDrawMode;
    m.tpage = gpu_get_tpage_x64(0, 0, 640, 256);
    prim_set_next(&m, &bg_layer2.sprites[set][0]);
    for (int i = 0; i < kLayer2Sprites; ++i) {
      PrimSprt& s = bg_layer2.sprites[set][i];
      s = PrimSprt{};
      s.head.code = kPrimSprt | kPrimRawTexture;
      s.head.r = s.head.g = s.head.b = 128;
      // The backdrop's 32 x 32 tile of the letters' page (640, 256).
      s.u = uint8_t((i & 1) * 32);
      s.v = 0;
      s.clut = uint16_t(pal_clut_id(768, 2));
      s.w = s.h = 32;
      if (i + 1 < kLayer2Sprites) prim_set_next(&s, &bg_layer2.sprites[set][i + 1]);
    }
  }
  PortPacketAreas().Add(bg_layer2.modes, sizeof bg_layer2.modes + sizeof bg_layer2.sprites);
}

void bg_layer2_layout_wrap() {
  if (bg_layer2.sprites[0][0].head.code == 0) bg_layer2_tiles_build();
  bg_layer2.listed = 1;
  bg_pictures[1].shown = 0;
  bg_layer2_layout_wrap_at(96);
}

// ---- Background layers 1 and 2: the screens' pictures ---------------------------------------

namespace {

// The layer's palette in the screen's palette set.
uint16_t PictureClut(int layer) {
  const bool title = game_state.pal_set == 16;
  const int bank = title ? 2 : layer == 0 ? 1 : 0;
  const int palette = title ? layer : 0;
  return gpu_get_clut_x64(16 * palette, 490 + bank);
}

// Lays layer `layer`'s picture out into set `set` from its record: pieces
// of one page and one page row each, the column's lines from y mod 512 and
// its texels from x mod 384 at the screen's corner.
void PictureLayout(int layer, int set) {
  BgPicture& p = bg_pictures[layer];
  PortPacketAreas().Add(bg_pictures, sizeof bg_pictures);
  const BgLayerRecord& r = bg_layer_records[layer];
  const ScratchWork& s = Scratch();
  const int32_t column = kBgPictureColumns[layer];
  const int32_t left = ((r.x >> 16) % kBgPictureWidth + kBgPictureWidth) % kBgPictureWidth;
  const int32_t top = ((r.y >> 16) % kBgPictureLines + kBgPictureLines) % kBgPictureLines;
  const uint16_t clut = PictureClut(layer);
  int n = 0;
  // Downward: to the end of the page row the top line lies in, then on
  // from the next one (the column's lines wrap at 512).
  for (int32_t sy = 0, line = top; sy < kScreenH;) {
    const int32_t rows = std::min<int32_t>(256 - line % 256, kScreenH - sy);
    for (int32_t sx = 0, texel = left; sx < kScreenW;) {
      const int32_t page_end = texel < 256 ? 256 : kBgPictureWidth;
      const int32_t w = std::min<int32_t>(page_end - texel, kScreenW - sx);
      PrimDrawMode& m = p.modes[set][n];
      PrimSprt& t = p.sprites[set][n];
      m = PrimDrawMode{};
      m.head.code = kPrimDrawMode;
      m.tpage = gpu_get_tpage_x64(0, 0, column + (texel < 256 ? 0 : 64), line < 256 ? 0 : 256);
      t = PrimSprt{};
      t.head.code = kPrimSprt | kPrimRawTexture;
      t.head.r = t.head.g = t.head.b = 128;
      t.x = int16_t(sx + s.ofs_x);
      t.y = int16_t(sy + s.ofs_y);
      t.u = uint8_t(texel % 256);
      t.v = uint8_t(line % 256);
      t.w = int16_t(w);
      t.h = int16_t(rows);
      t.clut = clut;
      prim_set_next(&m, &t);
      if (n > 0) prim_set_next(&p.sprites[set][n - 1], &m);
      ++n;
      sx += w;
      texel = (texel + w) % kBgPictureWidth;
    }
    sy += rows;
    line = (line + rows) % kBgPictureLines;
  }
  prim_term(&p.sprites[set][n - 1]);
  p.pieces[set] = uint8_t(n);
}

void PictureFrame(int layer) {
  bg_pictures[layer].shown = 1;
  if (layer == 1) bg_layer2.listed = 0;
  PictureLayout(layer, 0);
  PictureLayout(layer, 1);
}

}  // namespace

void bg_layer1_frame() { PictureFrame(0); }
void bg_layer2_frame() { PictureFrame(1); }
void bg_layer1_layout() { PictureLayout(0, draw_buffers.index & 1); }
void bg_layer2_layout() { PictureLayout(1, draw_buffers.index & 1); }

void bg_layers_setup() { bg_ot_clear(); }
void bg_images_upload() {}

void vram_upload_list(const ImageRecord* list, int32_t) {
  for (; list->pixels; ++list) {
    const VramRect r = {list->x, list->y, list->w, list->h};
    vram_load_image_x64(&r, list->pixels.get());
  }
}

// ---- Works ----------------------------------------------------------------------------------

void stage_work_clear() { line_scroll_task = LineScrollTask{}; }

void round_players_init() {
  for (PlayerWork& p : player_works) {
    p.vitality = p.vitality_shown = p.vitality_bar = 144;
    p.pad_held = p.pad_prev = p.pad_pressed = p.pad_released = 0;
  }
}

// ---- Screens --------------------------------------------------------------------------------

void mode_screen_run() {}

namespace {
int32_t g_opening_frames = 0;
constexpr int32_t kOpeningFrames = 120;
}  // namespace

void opening_init() { g_opening_frames = 0; }

int32_t opening_step() {
  text_sprites_clear();
  text_line_write(0, 120, 110, 2, "THE OPENING");
  text_layer_draw();
  return ++g_opening_frames >= kOpeningFrames ? 1 : 0;
}

void button_tables_reset() {
  const ButtonTables defaults = DefaultButtonTables();
  settings.live.buttons = defaults;
  for (VersionStore& v : settings.versions) v.buttons = defaults;
  settings.linked_buttons = defaults;
}

void pal_banks_commit() {
  std::copy_n(palettes.source.colours, 9 * kBankColours, palettes.output.colours);
}

void disp_enable(int32_t on) { gpu_set_disp_mask_x64(on != 0 ? 1 : 0); }

void ui_overlay_update() {}

