// Stand-in until DAMSON's round flow, objects and effects replace it (the
// effect rows and stage rows still to come).
#include "titles/damson/standins/effect_rows.h"

#include <cstring>

#include "portlayer/damson_build.h"
#include "portlayer/prim.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/bank_items.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

namespace {

constexpr uint16_t kSignalFrames = 60;

// A work shown as the marker of its row: the screen works' bank's picture.
void Marker(WorkRecord* w, uint16_t item) {
  w->sprite_bank = bank_items::kScreenBank;
  w->pattern = item;
  w->palette_override = 0;
  obj_cull_draw(w);
}

void RowMarker() {
  WorkRecord* w = cur_effect();
  Marker(w, uint16_t(bank_items::kEffectRowMarker + w->routine_no));
}

// The select's side frames follow their side's character on the grid.
void SideFrame(WorkRecord* w) {
  const CellCentre c = chr_cell_centre(player_works[w->kind & 1].character % 12);
  w->set_x_int(c.x);
  w->set_y_int(256 - c.y);
  obj_cull_draw(w);
}

// The works a screen waits on tell it when their animation has ended.
void Signal(WorkRecord* w) {
  if (++w->timer16 == kSignalFrames) stage_state.effects_signal |= int8_t(0x81);
  RowMarker();
}

// The pictured works draw nothing of the bank: their pictures come from the
// select data (standin_layers_emit).
bool Pictured(const WorkRecord& w) {
  return w.routine_no == kFaceGridRoutine || w.routine_no == kSideFrameRoutine ||
         (w.routine_no == kMapRoutine && w.sub_index == 0);
}

}  // namespace

void eff_row_standin() {
  WorkRecord* w = cur_effect();
  switch (w->routine_no) {
    case kSideFrameRoutine:
      SideFrame(w);
      return;
    case kAnnounceRoutine:
    case kNextOpponentRoutine:
    case kTitleLogoSignalRoutine:
      Signal(w);
      return;
    default:
      if (Pictured(*w)) {
        obj_cull_draw(w);
        return;
      }
      RowMarker();
      return;
  }
}

void eff_routine41_run() { RowMarker(); }
void screen_obj_run_b() { RowMarker(); }
void screen_obj_state_run_c() { RowMarker(); }
void screen_obj_state_run_d() { RowMarker(); }
void eff_routine86_run() { RowMarker(); }

// The title's letters: the first tells the title when they have come in.
// The stars (routine 18) come in with them and tell the title as well, for a
// title that spawns no letters (ASPEN's).
void eff_state_run_c() {
  WorkRecord* w = cur_effect();
  if (w->sub_index == 0 && ++w->timer16 == kSignalFrames) stage_state.effects_signal |= int8_t(0x81);
  RowMarker();
}
void eff_routine18_run() { eff_state_run_c(); }


// ---- The select data's pictures and the round's shapes ---------------------------------------

namespace {

// A picture of the select data in video memory (x and w in 16-bit words),
// centred at (cx, cy) on the screen, in palette `palette` of `bank`.
void Picture(int32_t entry, int32_t cx, int32_t cy, const PicturePlace& at, int32_t bank, int32_t palette) {
  standin_picture(entry, cx - 2 * at.w, cy - at.h / 2, at.x, at.y, 4 * at.w, at.h,
                  gpu_get_clut_x64(16 * palette, 490 + bank));
}

void EmitPicture(int32_t entry, const WorkRecord& w) {
  switch (w.routine_no) {
    case kFaceGridRoutine:
      for (int c = 0; c < kCharacters; ++c) {
        const CellCentre at = chr_cell_centre(c);
        Picture(entry, at.x, at.y, face_place(c), kSelectFaceBank, c);
      }
      return;
    case kMapRoutine: {
      // The map's two pages side by side under the screen's top band.
      const PicturePlace& m = kSelectMapPlace;
      const PicturePlace left = {m.x, m.y, 64, m.h}, right = {int16_t(m.x + 64), m.y, int16_t(m.w - 64), m.h};
      Picture(entry, 128, damson_layout::kSelectMapTop + m.h / 2, left, kSelectMapBank, 0);
      Picture(entry, 256 + 2 * right.w, damson_layout::kSelectMapTop + m.h / 2, right, kSelectMapBank, 0);
      return;
    }
    default:
      Picture(entry, w.x_int(), 256 - w.y_int(), kSelectFramePlaces[w.kind & 1], kSelectBackdropBank, 1 + (w.kind & 1));
      return;
  }
}

// One packet (and a second one after it, linked to it) into the frame's
// primitives, hung into entry `entry` of the current draw area's table;
// null when the region is full.
uint8_t* AreaPackets(int32_t entry, const void* first, size_t first_bytes, const void* second, size_t second_bytes) {
  ScratchWork& s = Scratch();
  DrawArea& area = CurrentDrawArea();
  uint8_t* const end = area.packets + kAreaPrimitives + kAreaPrimitiveBytes;
  uint8_t* at = s.prim_cursor.get();
  if (at == nullptr || at + first_bytes + second_bytes > end) return nullptr;
  std::memcpy(at, first, first_bytes);
  uint8_t* last = at;
  if (second != nullptr) {
    std::memcpy(at + first_bytes, second, second_bytes);
    prim_set_next(at, at + first_bytes);
    last = at + first_bytes;
  }
  ot_add_prims(&area.table[entry], at, last);
  s.prim_cursor = at + first_bytes + second_bytes;
  return at;
}

}  // namespace

void standin_layers_emit() {
  // The pictures lie with their layer's works.
  for (int layer = 0; layer < kEffectLayers; ++layer) {
    for (int i = 0; i < draw_lists.effect_counts[layer]; ++i) {
      const WorkRecord& w = *draw_lists.effects[layer][i].get();
      if (Pictured(w)) EmitPicture(eff_layer_depth(layer), w);
    }
  }
}

bool standin_picture(int32_t entry, int32_t x, int32_t y, int32_t vram_x, int32_t vram_y, int32_t w, int32_t h,
                     uint16_t clut) {
  PrimDrawMode m{};
  m.head.code = kPrimDrawMode;
  m.tpage = gpu_get_tpage_x64(0, 0, vram_x, vram_y);
  PrimSprt t{};
  t.head.code = kPrimSprt | kPrimRawTexture;
  t.head.r = t.head.g = t.head.b = 128;
  const ScratchWork& o = Scratch();
  t.x = int16_t(x + o.ofs_x), t.y = int16_t(y + o.ofs_y);
  // Pages start every 64 words: the texel column inside the page.
  t.u = uint8_t((vram_x & 63) * 4), t.v = uint8_t(vram_y & 255);
  t.w = int16_t(w), t.h = int16_t(h);
  t.clut = clut;
  return AreaPackets(entry, &m, sizeof m, &t, sizeof t) != nullptr;
}

bool standin_rect(int32_t entry, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb) {
  PrimTile t{};
  t.head.code = kPrimTile;
  t.head.r = uint8_t(rgb >> 16), t.head.g = uint8_t(rgb >> 8), t.head.b = uint8_t(rgb);
  const ScratchWork& o = Scratch();
  t.x = int16_t(x + o.ofs_x), t.y = int16_t(y + o.ofs_y), t.w = int16_t(w), t.h = int16_t(h);
  return AreaPackets(entry, &t, sizeof t, nullptr, 0) != nullptr;
}
