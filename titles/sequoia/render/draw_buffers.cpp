// The draw buffers, the display modes and the geometry that changes only
// with them.
#include "titles/sequoia/render/draw_buffers.h"

#include <cstring>
#include <new>

#include "platform/kern.h"
#include "portlayer/gfx_ext.h"
#include "portlayer/x320_build.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"
#include "titles/sequoia/text/option_record.h"

// Both stay null until sequoia_draw_buffers_make places them in static storage.
// sequoia_display_mode_set and sequoia_layout_rebuild dereference them untested, so the buffers
// must be made first.
SequoiaDrawBuffer* sequoia_draw_buffers[2] = {nullptr, nullptr};
SequoiaDrawBuffer* sequoia_draw_current = nullptr;
int32_t sequoia_display_mode = 0;
SequoiaRenderCounts sequoia_render_counts;

const uint8_t sequoia_colour_table[11][3] = {
    {128, 128, 128}, {80, 80, 80}, {0, 32, 255}, {128, 128, 0}, {0, 16, 160}, {192, 0, 192},
    {96, 0, 96},     {0, 192, 0},  {0, 96, 0},   {192, 0, 0},   {96, 0, 0},
};

namespace {

constexpr int32_t kWidths[3] = {320, 384, 256};
constexpr int32_t kLines = 240;
constexpr int32_t kDisplayModeOfRequest[3] = {1, 0, 2};
constexpr uint8_t kGraphMode = 4;
constexpr int32_t kGraphReset = 3;

// Display mode 1's display covers the video memory from column 320: that
// area is kept while it shows and put back after.
constexpr VramRect kSavedArea = {320, 0, 256, 512};
// One 16-bit word per pixel of the area; sequoia_upload_pending tells whether the contents are a
// copy still to be put back.
uint16_t g_saved_area[kSavedArea.w * kSavedArea.h];
bool g_graph_ready = false;

// Static data of the module, which the packet walk may follow links into:
// room for the largest buffer a module's record asks for.
constexpr int32_t kBufferRoom = 128 * 1024;
alignas(16) uint8_t g_buffer_storage[2][kBufferRoom];

void InitQuads(PrimPolyFT4* q, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    prim_set_poly_ft4(&q[i]);
    q[i].head.r = q[i].head.g = q[i].head.b = 128;
  }
}

// The fixed packets: every quad's code and colour.
void InitPackets(SequoiaDrawBuffer& b) {
  InitQuads(b.side, 4);
  InitQuads(b.menu, 512);
  InitQuads(b.text, 896);
  InitQuads(b.panel, 256);
  InitQuads(b.sprites, 128);
  InitQuads(b.scroll_b, 100);
  InitQuads(b.scroll_a, 100);
}

// Corners run top-left, top-right, bottom-left, bottom-right; x + w and y + h are also where the
// next cell starts, so neighbours share an edge coordinate.
void SetQuadRect(PrimPolyFT4& q, int32_t x, int32_t y, int32_t w, int32_t h) {
  q.x0 = q.x2 = int16_t(x);
  q.x1 = q.x3 = int16_t(x + w);
  q.y0 = q.y1 = int16_t(y);
  q.y2 = q.y3 = int16_t(y + h);
}

// Both buffers' environments and draw areas for the display mode.
void SetEnvironments() {
  const int32_t w = kWidths[sequoia_display_mode];
  for (int32_t i = 0; i < 2; ++i) {
    SequoiaDrawBuffer& b = *sequoia_draw_buffers[i];
    const int16_t base = int16_t(kLines * i);
    b.draw = DrawEnv{};
    b.draw.clip = {0, base, int16_t(w), int16_t(kLines)};
    b.disp = DispEnv{};
    b.disp.display = {0, int16_t(kLines - base), int16_t(w), int16_t(kLines)};
  }
}

}  // namespace

// Display modes 2 and 1 fix the rectangle by themselves; only display mode 0 asks the screen mode.
// With no offset, base 240 and screen mode 0 give {63, 248, 194, 223}.
VramRect sequoia_play_rect(int32_t base) {
  const int32_t ox = sequoia_screen_offset_x(), oy = sequoia_screen_offset_y();
  const int32_t top = base - oy;
  if (sequoia_display_mode == 2) return {int16_t(ox), int16_t(top + 9), 256, 222};
  if (sequoia_display_mode == 1) return {int16_t(ox + 80), int16_t(top), 224, 240};
  switch (sequoia_screen_mode()) {
    case 0: return {int16_t(ox + 63), int16_t(top + 8), 194, 223};
    case 1: return {int16_t(ox + 17), int16_t(top), 222, 240};
    default: return {int16_t(ox), int16_t(top + 9), 256, 222};
  }
}

void sequoia_clip_rect(VramRect* r, const VramRect* bounds) {
  if (r->x < bounds->x) {
    // The width shrinks by as much as x rises, which keeps the right edge: x -4, w 320 against a
    // bound at 0 becomes x 0, w 316. The height works alike.
    r->w = int16_t(r->w - (bounds->x - r->x));
    r->x = bounds->x;
  } else if (r->x + r->w > bounds->x + bounds->w) {
    r->w = int16_t(bounds->x + bounds->w - r->x);
  }
  if (r->y < bounds->y) {
    r->h = int16_t(r->h - (bounds->y - r->y));
    r->y = bounds->y;
  } else if (r->y + r->h > bounds->y + bounds->h) {
    r->h = int16_t(bounds->y + bounds->h - r->y);
  }
}

// The vertices are the same in both buffers; only the draw areas carry the line base. The text and
// panel renderers set no vertices, so a new mode or screen offset reaches those layers only once
// this has run.
void sequoia_layout_rebuild() {
  const int32_t mode = sequoia_screen_mode();
  const int32_t ox = sequoia_screen_offset_x(), oy = sequoia_screen_offset_y();
  const int32_t w = kWidths[sequoia_display_mode];
  for (int32_t i = 0; i < 2; ++i) {
    SequoiaDrawBuffer& b = *sequoia_draw_buffers[i];
    for (int32_t k = 0; k < 896; ++k) {
      // The cells come in 28 groups of 32. In the rotated modes a group is a column filled from
      // the bottom up: in mode 0 without offset, cell 33 (r 1, c 1) lies at x 70, y 220. In mode 2
      // a group is a row.
      const int32_t r = k / 32, c = k % 32;
      if (mode == 0) SetQuadRect(b.text[k], 7 * r + ox + 63, 7 * (31 - c) - oy + 10, 7, 7);
      else if (mode == 1) SetQuadRect(b.text[k], 8 * r + ox + 18, 8 * (31 - c) - oy - 8, 8, 8);
      else SetQuadRect(b.text[k], 8 * c + ox, 8 * r - oy + 9, 8, 8);
    }
    for (int32_t k = 0; k < 256; ++k) {
      const int32_t c = k / 32, r = k % 32;
      SetQuadRect(b.panel[k], 8 * c + ox + 240, 8 * (31 - r) - oy, 8, 8);
    }
    const int32_t base = kLines * i;
    const VramRect screen = {0, int16_t(base), int16_t(w), int16_t(kLines)};
    VramRect play = sequoia_play_rect(base);
    VramRect full = {int16_t(ox), int16_t(base - oy), int16_t(w), int16_t(kLines)};
    sequoia_clip_rect(&play, &screen);
    sequoia_clip_rect(&full, &screen);
    prim_set_draw_area(&b.play_area, &play);
    prim_set_draw_area(&b.full_area, &full);
  }
}

void sequoia_display_mode_set(int32_t request) {
  if (request < 0 || request > 2) return;
  const int32_t mode = kDisplayModeOfRequest[request];
  // The display stays masked until the size, environments and geometry agree again.
  gpu_set_disp_mask(0);
  sequoia_menu_count = 0;
  // The area is stored only when no copy is held. Asking for mode 1 twice would otherwise
  // overwrite the kept contents with the picture on display.
  if (mode == 1 && !sequoia_upload_pending) {
    vram_store_image_x320(&kSavedArea, g_saved_area);
    sequoia_upload_pending = 1;
  }
  // Set before SetEnvironments and sequoia_layout_rebuild, which both read it for their widths.
  sequoia_display_mode = mode;
  const int32_t w = kWidths[mode];
  if (!g_graph_ready) {
    gfx_init_graph(w, kLines, 0, 0, kGraphMode);
    g_graph_ready = true;
  } else {
    gfx_set_graph_size(w, kLines, 0, 0, kGraphMode);
  }
  if (mode != 1) sequoia_restore_saved_area();
  SetEnvironments();
  sequoia_layout_rebuild();
  gpu_set_disp_mask(1);
}

void sequoia_restore_saved_area() {
  if (!sequoia_upload_pending) return;
  vram_load_image_x320(&kSavedArea, g_saved_area);
  sequoia_upload_pending = 0;
}

void sequoia_draw_buffers_make() {
  const int32_t bytes = kSequoiaModule.draw_buffer_bytes;
  // The record's size covers the packets and the free area behind them, so it may be neither
  // smaller than the struct nor larger than the static room.
  if (bytes < int32_t(sizeof(SequoiaDrawBuffer)) || bytes > kBufferRoom) {
    pf::kern::Fatal("SEQUOIA: a draw buffer of %d bytes does not fit its %d bytes of packets and %d of room", int(bytes),
                    int(sizeof(SequoiaDrawBuffer)), int(kBufferRoom));
  }
  for (int32_t i = 0; i < 2; ++i) {
    // Clears the record's full size, including the free packet area behind the struct, which the
    // constructor does not reach.
    std::memset(g_buffer_storage[i], 0, size_t(bytes));
    sequoia_draw_buffers[i] = new (g_buffer_storage[i]) SequoiaDrawBuffer();
    InitPackets(*sequoia_draw_buffers[i]);
  }
  // Emptied first so that making the buffers again does not register them twice. The areas added
  // span the full size, because packets are also built behind the struct.
  PortPacketAreas().Clear();
  for (SequoiaDrawBuffer* b : sequoia_draw_buffers) PortPacketAreas().Add(b, size_t(bytes));
  sequoia_draw_current = sequoia_draw_buffers[0];
  SetEnvironments();
  sequoia_layout_rebuild();
}

void sequoia_display_setup() {
  gpu_reset_graph_x320(kGraphReset);
  sequoia_draw_buffers_make();
  // After the reset the mode change must take its full initialisation path. Dropping the pending
  // flag also discards any kept copy, so the change to mode 0 puts nothing back.
  g_graph_ready = false;
  sequoia_upload_pending = 0;
  sequoia_display_mode_set(1);
  sequoia_draw_current = sequoia_draw_buffers[0];
  gpu_put_disp_env(&sequoia_draw_current->disp);
  gpu_put_draw_env_240(&sequoia_draw_current->draw);
  gpu_set_vsync_callback(sequoia_vblank_callback);
}

void sequoia_draw_buffer_swap() {
  sequoia_draw_current =
      sequoia_draw_current == sequoia_draw_buffers[0] ? sequoia_draw_buffers[1] : sequoia_draw_buffers[0];
  // Packets built during the frame start right behind the struct, in the buffer now being filled,
  // and leave the other buffer's packets alone.
  gfx_set_work_base(reinterpret_cast<uint8_t*>(sequoia_draw_current) + sizeof(SequoiaDrawBuffer));
  ot_clear_reverse(sequoia_draw_current->table, kOrderingEntries);
}

// Entry 7 is drawn before the layers and sprites, which are thus cut to the play area; entry 2
// widens the area again before the text, panel and menus. Link them after
// sequoia_draw_buffer_swap, whose table clear drops earlier links.
void sequoia_link_draw_areas(SequoiaDrawBuffer* b) {
  ot_add_prim(&b->table[7], &b->play_area);
  ot_add_prim(&b->table[2], &b->full_area);
}
