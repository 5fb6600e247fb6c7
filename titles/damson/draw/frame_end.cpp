/*
 * Closes a frame by handing the current draw buffer to the display layer and making the other one
 * ready. draw_and_flip submits the current buffer's environments, brings the palettes up to date
 * and walks the buffer's table, then turns draw_buffers.index over. The border rectangles are one
 * set of packets, so they are linked afresh into the table that has just been cleared.
 */
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/draw/frame_end.h"

#include "portlayer/damson_build.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

PrimTile border_packets[4];
ClearColour clear_colour;
StillView still_view;

namespace {

constexpr int kBorderEntry = 15;

// {x, y, w, h} of the top, bottom, left and right rectangles by layout.
constexpr int16_t kBorders[3][4][4] = {
    {{-32, -24, 448, 32}, {-32, 232, 448, 64}, {-32, -24, 32, 320}, {384, -24, 32, 320}},
    {{-32, -24, 704, 32}, {-32, 480, 704, 64}, {-32, -24, 32, 560}, {640, -24, 32, 560}},
    {{-34, -26, 2, 2}, {-34, -26, 2, 2}, {-34, -26, 2, 2}, {-34, -26, 2, 2}},
};

}  // namespace

void scr_border_rects(int32_t layout) {
  if (layout < 0 || layout > 2) return;
  const ScratchWork& s = Scratch();
  for (int i = 0; i < 4; ++i) {
    PrimTile& t = border_packets[i];
    t.head.code = kPrimTile;
    t.head.r = t.head.g = t.head.b = 0;
    t.x = int16_t(kBorders[layout][i][0] + s.ofs_x);
    t.y = int16_t(kBorders[layout][i][1] + s.ofs_y);
    t.w = kBorders[layout][i][2];
    t.h = kBorders[layout][i][3];
  }
}

void scr_border_rects_link() {
  // The table is walked from entry 0, so entry 15 of 17 comes late and the borders cover what
  // earlier entries drew.
  uint32_t* entry = &CurrentDrawBuffer().table[kBorderEntry];
  for (PrimTile& t : border_packets) ot_add_prim(entry, &t);
}

void clear_colour_reset() { clear_colour = ClearColour{}; }

void vram_view_set(int32_t mode) {
  switch (mode) {
    // Only the two flags go down; x and y keep the last place.
    case 0: still_view.view = still_view.still = 0; break;
    case 1: still_view = StillView{1, 1, 832, 0}; break;
    case 2: still_view = StillView{1, 1, 384, 256}; break;
    default: break;
  }
}

bool frame_links_borders() { return port_flags.border_off != 1 || ModuleRecord().borders_always; }

void draw_and_flip() {
  DrawBuffer& shown = CurrentDrawBuffer();
  gpu_put_disp_env_x64(&shown.disp);
  gpu_put_draw_env_x64(&shown.draw);
  shown.draw.r = clear_colour.r;
  shown.draw.g = clear_colour.g;
  shown.draw.b = clear_colour.b;
  pal_banks_upload_if_changed();
  draw_area_tables_keep();
  bg_tables_keep();
  gpu_draw_ot_x64(&shown.table[0]);
  pad_update();
  // The flip comes first so that the clear and the links act on the other buffer; linking before
  // the clear would lose the borders.
  draw_buffers.index ^= 1;
  ot_clear(CurrentDrawBuffer().table, kBufferTableEntries);
  if (frame_links_borders()) scr_border_rects_link();
  snd_voice_queue_run();
  ui_overlay_update();
}
