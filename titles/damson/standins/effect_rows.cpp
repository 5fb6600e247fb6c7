// Stand-in until DAMSON's round flow, objects and effects replace it (the
// effect rows, general-work rows and stage rows still to come).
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

// The pictured work draws nothing of the bank: its picture (the map) comes
// from the select data (standin_layers_emit).
bool Pictured(const WorkRecord& w) { return w.routine_no == kMapRoutine && w.sub_index == 0; }

}  // namespace

void eff_row_standin() {
  WorkRecord* w = cur_effect();
  if (Pictured(*w)) {
    w->layer = 3;  // behind every work of the screen
    obj_cull_draw(w);
    return;
  }
  RowMarker();
}

void general_row_standin() {
  WorkRecord* w = cur_effect();
  Marker(w, uint16_t(bank_items::kGeneralRowMarker + w->routine_no));
}


// ---- The select data's pictures and the round's shapes ---------------------------------------

namespace {

// A picture of the select data in video memory (x and w in 16-bit words),
// centred at (cx, cy) on the screen, in palette `palette` of `bank`.
void Picture(int32_t entry, int32_t cx, int32_t cy, const PicturePlace& at, int32_t bank, int32_t palette) {
  standin_picture(entry, cx - 2 * at.w, cy - at.h / 2, at.x, at.y, 4 * at.w, at.h,
                  gpu_get_clut_x64(16 * palette, 490 + bank));
}

void EmitPicture(int32_t entry) {
  // The map's two pages side by side under the screen's top band.
  const PicturePlace& m = kSelectMapPlace;
  const PicturePlace left = {m.x, m.y, 64, m.h}, right = {int16_t(m.x + 64), m.y, int16_t(m.w - 64), m.h};
  Picture(entry, 128, damson_layout::kSelectMapTop + m.h / 2, left, kSelectMapBank, 0);
  Picture(entry, 256 + 2 * right.w, damson_layout::kSelectMapTop + m.h / 2, right, kSelectMapBank, 0);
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
      if (Pictured(w)) EmitPicture(eff_layer_depth(layer));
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
