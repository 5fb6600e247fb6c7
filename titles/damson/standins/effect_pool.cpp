// Stand-in for DAMSON's effects and object pools, which replaces this file.
#include "titles/damson/standins/effect_pool.h"

#include <cstring>

#include "portlayer/prim.h"
#include "titles/damson/draw_buffers.h"
#include "titles/damson/attract.h"
#include "titles/damson/effect_spawn.h"
#include "titles/damson/game_data.h"
#include "titles/damson/select_screens.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/scratch_work.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/standins/round_game.h"
#include "titles/damson/text_layer.h"

EffectSlots effect_slots;
EffectWork general_works[kGeneralWorks];

namespace {

constexpr uint16_t kSignalFrames = 60;

struct LayerLists {
  pf::Ptr32<EffectWork> works[kDrawLayers][kLayerListWorks];
  uint8_t counts[kDrawLayers];
};
LayerLists g_layers;

// A routine's marker colour: the routine number's bits spread over the
// three components, never dark.
uint32_t MarkerColour(uint32_t routine) {
  const uint32_t r = 96 + (routine * 53 & 0x9F), g = 96 + (routine * 97 & 0x9F), b = 96 + (routine * 29 & 0x9F);
  return r << 16 | g << 8 | b;
}

// The routines of this stand-in: every entry draws its work's marker.
void MarkerRoutine() {
  EffectWork* w = effect_slots.current.get();
  if (w == nullptr) return;
  obj_cull_draw(w);
}

// The select's side frames follow their side's character on the grid.
void SideFrameRoutine() {
  EffectWork* w = effect_slots.current.get();
  const uint8_t chr = player_works[w->type & 1].chr % 12;
  w->x = (32 + 64 * kGridCell[chr][1]) << 16;
  w->y = (112 + 64 * kGridCell[chr][0] - 40) << 16;
  MarkerRoutine();
}

// The works a screen waits on tell it when their animation has ended.
void SignalRoutine() {
  EffectWork* w = effect_slots.current.get();
  if (++w->timer == kSignalFrames) game_record.screen_fx_signal |= 0x81;
  MarkerRoutine();
}

// The title's pieces: the first tells the title when they have come in.
void TitlePieceRoutine() {
  EffectWork* w = effect_slots.current.get();
  if (w->anim_index == 0 && ++w->timer == kSignalFrames) game_record.screen_fx_signal |= 0x81;
  MarkerRoutine();
}

using EffectRoutine = void (*)();
struct RoutineTable {
  EffectRoutine entries[256];
  constexpr RoutineTable() : entries() {
    for (EffectRoutine& e : entries) e = MarkerRoutine;
    entries[40] = SideFrameRoutine;
    entries[112] = TitlePieceRoutine;
    entries[113] = title_logo_routine;
    entries[kAnnounceRoutine] = entries[kNextOpponentRoutine] = entries[kTitleLogoSignalRoutine] = SignalRoutine;
  }
};
constexpr RoutineTable EffectRoutineTable;

void EmitLists() {
  round_game_emit();
  for (int layer = 0; layer < kDrawLayers; ++layer) {
    for (int i = 0; i < g_layers.counts[layer]; ++i) {
      const EffectWork& w = *g_layers.works[layer][i].get();
      const int32_t x = w.x >> 16, y = (w.y >> 16) & 255;
      standin_rect(1 + layer, x - 6, y - 6, 12, 12, MarkerColour(w.routine));
    }
  }
}

}  // namespace

EffectWork* eff_alloc() {
  for (int i = kEffectWorks - 1; i >= 0; --i) {
    if (effect_slots.works[i].active == 0) {
      --effect_slots.free_count;
      return &effect_slots.works[i];
    }
  }
  return nullptr;
}

void eff_free(EffectWork* work) {
  *work = EffectWork{};
  ++effect_slots.free_count;
}

void eff_run_all() {
  for (EffectWork& w : effect_slots.works) {
    if (w.active == 0) continue;
    effect_slots.current = &w;
    w.version = version_bytes.effect;
    eff_routine_run(w.routine);
  }
}

void eff_routine_run(int32_t routine) {
  if (EffectWork* w = effect_slots.current.get()) ++w->runs;
  EffectRoutineTable.entries[routine & 255]();
}

void eff_list_reset() {}

void obj_pools_init() {
  for (EffectWork& w : effect_slots.works) w = EffectWork{};
  effect_slots.free_count = kEffectWorks;
  for (EffectWork& w : general_works) w = EffectWork{};
}

EffectWork* obj_alloc16() {
  for (EffectWork& w : general_works) {
    if (w.active == 0) return &w;
  }
  return nullptr;
}

EffectWork* obj_spawn_list(const EffectSpawnRecord* list) { return spawn_records(list, obj_alloc16, 1); }

void obj16_run() {
  for (EffectWork& w : general_works) {
    if (w.active == 0) continue;
    effect_slots.current = &w;
    eff_routine_run(w.routine);
  }
}

void obj_cull_draw(EffectWork* work) {
  const int32_t x = (work->x >> 16) + 128;
  if (x < 0 || x > 640) {
    work->visible = 0;
    return;
  }
  work->visible = 1;
  const int layer = work->layer & 7;
  if (g_layers.counts[layer] >= kLayerListWorks) return;
  g_layers.works[layer][g_layers.counts[layer]++] = work;
}

void screen_layers_reset() { std::memset(g_layers.counts, 0, sizeof g_layers.counts); }

void screen_layers_emit() {
  text_layer_draw();
  EmitLists();
}

void screen_layers_emit_b() {
  draw_buffer_select();
  EmitLists();
}

void screen_layers_draw() {
  screen_layers_emit();
  screen_layers_reset();
}

int32_t screen_layers_count() {
  int32_t n = 0;
  for (uint8_t c : g_layers.counts) n += c;
  return n;
}

bool standin_rect(int32_t entry, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb) {
  ScratchWork& s = Scratch();
  DrawArea& area = CurrentDrawArea();
  uint8_t* const end = area.packets + kAreaPrimitives + kAreaPrimitiveBytes;
  uint8_t* at = s.prim_cursor.get();
  if (at == nullptr || at + sizeof(PrimTile) > end) return false;
  PrimTile t{};
  t.head.code = kPrimTile;
  t.head.r = uint8_t(rgb >> 16), t.head.g = uint8_t(rgb >> 8), t.head.b = uint8_t(rgb);
  t.x = int16_t(x + s.scr_origin_x), t.y = int16_t(y + s.scr_origin_y), t.w = int16_t(w), t.h = int16_t(h);
  std::memcpy(at, &t, sizeof t);
  ot_add_prim(&area.table[entry], at);
  s.prim_cursor = at + sizeof t;
  return true;
}
