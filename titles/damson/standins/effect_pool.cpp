// Stand-in until DAMSON's round flow, objects and effects replace it (the
// effect manager and the object pools).
#include "titles/damson/standins/effect_pool.h"

#include <cstring>

#include "portlayer/damson_build.h"
#include "portlayer/prim.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/standins/round_game.h"
#include "titles/damson/standins/stage_car.h"
#include "titles/damson/draw/text_layer.h"

EffectSlots effect_slots;
EffectWork general_works[kGeneralWorks];
ObjectEffects object_effects;
int16_t effect_camera_x;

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
  const CellCentre c = chr_cell_centre(player_works[w->type & 1].chr % 12);
  w->x = c.x << 16;
  w->y = c.y << 16;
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

// The hit sparks (routines 32 and 35): a white-hot fleck that grows and
// fades in a few frames, then frees its work.
constexpr uint8_t kHitSparkFrames = 12;
const AnimFrame* HitSparkFrames() {
  static AnimFrame frames[3];
  if (frames[0].timer == 0) {
    frames[0] = {4, 0, 0x7FFF, 10, 10, &frames[1]};
    frames[1] = {4, 0, 0x03FF, 18, 18, &frames[2]};
    frames[2] = {4, -1, 0x021F, 12, 12, &frames[2]};
  }
  return frames;
}
// The screens' lists spawn works of these routines too (drawn as markers);
// the hit code's sparks are effect works (draw kind 8).
void HitSparkRoutine() {
  EffectWork* w = effect_slots.current.get();
  if (w->draw_kind != kDrawEffect) {
    MarkerRoutine();
    return;
  }
  if (w->frame.get() == nullptr) anim_set_linked(w, HitSparkFrames());
  if (++w->timer > kHitSparkFrames) {
    eff_free(w);
    return;
  }
  anim_step_linked(w);
  obj_cull_draw(w);
}

using EffectRoutine = void (*)();
struct RoutineTable {
  EffectRoutine entries[256];
  constexpr RoutineTable() : entries() {
    for (EffectRoutine& e : entries) e = MarkerRoutine;
    entries[kSideFrameRoutine] = SideFrameRoutine;
    // The title's stars come in with its pieces: the first tells the title
    // as well, for a title that spawns no pieces (ASPEN's).
    entries[18] = entries[112] = TitlePieceRoutine;
    entries[113] = title_logo_routine;
    entries[kAnnounceRoutine] = entries[kNextOpponentRoutine] = entries[kTitleLogoSignalRoutine] = SignalRoutine;
    entries[kHitSparkRoutine] = entries[kHitSpark2Routine] = HitSparkRoutine;
    entries[kStageCarRoutine] = stage_car_routine;
    entries[kEffSign] = eff_routine_22;
    entries[kEffParticle] = eff_routine_26;
    entries[kEffShake] = eff_routine_50;
    entries[kEffFlyingPiece] = eff_routine_61;
    entries[kEffBonusToken] = eff_routine_63;
    entries[kEffTally] = eff_routine_64;
    entries[kEffDebris] = eff_routine_65;
    entries[kEffSpark] = eff_routine_68;
    entries[kEffSplitPiece] = eff_routine_69;
    entries[kEffSequence] = eff_routine_166;
    entries[kEffReveal] = eff_routine_182;
  }
};
constexpr RoutineTable EffectRoutineTable;

// A work with an animation stands with its y upward from the floor line.
constexpr int32_t kAnimScreenBase = 200;
constexpr int32_t kStageLayer = 0;

int32_t ViewOf(const EffectWork& w) { return w.layer == kStageLayer ? effect_camera_x : 0; }
constexpr uint32_t kFlashColour = 0xFFFFFF;

uint32_t Rgb15(uint16_t c) {
  return uint32_t(c & 31) << 19 | uint32_t(c >> 5 & 31) << 11 | uint32_t(c >> 10 & 31) << 3;
}

// A digit in seven segments (a to g) in a w x h box centred at (x, y).
void DigitSegments(int32_t entry, int32_t x, int32_t y, int32_t w, int32_t h, int digit, uint32_t rgb) {
  static constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const int32_t l = x - w / 2, t = y - h / 2, m = t + h / 2 - 1, b = t + h - 2, r = l + w - 2;
  const uint8_t on = kSegments[digit % 10];
  const int32_t rects[7][4] = {{l, t, w, 2}, {r, t, 2, h / 2}, {r, m, 2, h / 2}, {l, b, w, 2},
                               {l, m, 2, h / 2}, {l, t, 2, h / 2}, {l, m, w, 2}};
  for (int i = 0; i < 7; ++i) {
    if (on >> i & 1) standin_rect(entry, rects[i][0], rects[i][1], rects[i][2], rects[i][3], rgb);
  }
}

void EmitAnimated(int32_t entry, const EffectWork& w, const AnimFrame& f) {
  const int32_t x = (w.x >> 16) - ViewOf(w), y = kAnimScreenBase - (w.y >> 16);
  // The digits' flash palette shows white.
  const bool flash = w.palette_override != 0 && w.palette == 7;
  if (f.pattern & kAnimDigit) {
    DigitSegments(entry, x, y, f.w, f.h, f.pattern & 15, flash ? kFlashColour : 0xFFD040);
    return;
  }
  standin_rect(entry, x - f.w / 2, y - f.h / 2, f.w, f.h, flash ? kFlashColour : Rgb15(f.pattern));
}

// The car: a body, a roof over its middle and two wheels; a box that took
// damage rusts, a broken one is a dark, sunken wreck.
void EmitCar(int32_t entry, const EffectWork& w) {
  static constexpr uint32_t kPaint = 0xC8202A, kRust = 0x9A5A30, kWreck = 0x383838, kGlass = 0x90C8E8;
  static constexpr int32_t kBoxX[3] = {-48, -16, 16};
  const int32_t x = w.x >> 16, floor = kAnimScreenBase - (w.y >> 16);
  for (int i = 0; i < 3; ++i) {
    const int16_t v = w.box_vitality[i];
    const uint32_t rgb = v < 0 ? kWreck : v < 4 ? kRust : kPaint;
    const int32_t sink = v < 0 ? 10 : 0;
    standin_rect(entry, x + kBoxX[i], floor - 40 + sink, 32, 28 - sink, rgb);
  }
  if (w.box_vitality[1] >= 0) {
    standin_rect(entry, x - 24, floor - 62, 48, 22, w.box_vitality[1] < 4 ? kRust : kPaint);
    standin_rect(entry, x - 18, floor - 58, 36, 14, kGlass);
  }
  standin_rect(entry, x - 40, floor - 14, 18, 14, 0x181818);
  standin_rect(entry, x + 22, floor - 14, 18, 14, 0x181818);
}

// A picture of the select data in video memory (x and w in 16-bit words),
// centred at (cx, cy), in palette `palette` of `bank`.
void Picture(int32_t entry, int32_t cx, int32_t cy, const PicturePlace& at, int32_t bank, int32_t palette) {
  standin_picture(entry, cx - 2 * at.w, cy - at.h / 2, at.x, at.y, 4 * at.w, at.h, gpu_get_clut_x64(16 * palette, 490 + bank));
}

// The works that draw the select data's pictures: the faces on the grid,
// the map (its first base work) and the sides' cursor frames.
bool EmitPicture(int32_t entry, const EffectWork& w) {
  switch (w.routine) {
    case kFaceGridRoutine:
      for (int c = 0; c < kCharacters; ++c) {
        const CellCentre at = chr_cell_centre(c);
        Picture(entry, at.x, at.y, face_place(c), kSelectFaceBank, c);
      }
      return true;
    case kMapRoutine: {
      if (w.anim_index != 0) return false;
      // The map's two pages side by side under the screen's top band.
      const PicturePlace& m = kSelectMapPlace;
      const PicturePlace left = {m.x, m.y, 64, m.h}, right = {int16_t(m.x + 64), m.y, int16_t(m.w - 64), m.h};
      Picture(entry, 128, damson_layout::kSelectMapTop + m.h / 2, left, kSelectMapBank, 0);
      Picture(entry, 256 + 2 * right.w, damson_layout::kSelectMapTop + m.h / 2, right, kSelectMapBank, 0);
      return true;
    }
    case kSideFrameRoutine:
      Picture(entry, w.x >> 16, w.y >> 16, kSelectFramePlaces[w.type & 1], kSelectBackdropBank, 1 + (w.type & 1));
      return true;
    default:
      return false;
  }
}

void EmitLists() {
  round_game_emit();
  for (int layer = 0; layer < kDrawLayers; ++layer) {
    for (int i = 0; i < g_layers.counts[layer]; ++i) {
      const EffectWork& w = *g_layers.works[layer][i].get();
      if (w.draw_kind == kDrawCar) {
        EmitCar(1 + layer, w);
        continue;
      }
      if (EmitPicture(1 + layer, w)) continue;
      if (const AnimFrame* f = anim_frame(&w); f != nullptr && w.draw_kind == kDrawEffect) {
        EmitAnimated(1 + layer, w, *f);
        continue;
      }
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

void anim_set_linked(WorkRecord* work, const AnimFrame* first) {
  work->frame = reinterpret_cast<const uint8_t*>(first);
  work->frame_timer = first != nullptr ? first->timer : 0;
  work->frame_attr = first != nullptr ? first->attribute : 0;
}

void anim_step_linked(WorkRecord* work) {
  const AnimFrame* f = anim_frame(work);
  if (f == nullptr || --work->frame_timer > 0) return;
  if (const AnimFrame* next = f->next.get()) anim_set_linked(work, next);
}

void obj_move_accel_at(WorkRecord* work) {
  work->speed_x = int16_t(work->speed_x - work->accel_x);
  work->speed_y = int16_t(work->speed_y - work->accel_y);
  work->x += int32_t(work->speed_x) * 256;
  work->y += int32_t(work->speed_y) * 256;
}

void obj_hit_effect(WorkRecord*) { ++object_effects.hits; }
void obj_broken_effect(WorkRecord*) { ++object_effects.broken; }

void obj_cull_draw(EffectWork* work) {
  const int32_t x = (work->x >> 16) - ViewOf(*work) + 128;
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

namespace {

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

bool standin_picture(int32_t entry, int32_t x, int32_t y, int32_t vram_x, int32_t vram_y, int32_t w, int32_t h,
                     uint16_t clut) {
  PrimDrawMode m{};
  m.head.code = kPrimDrawMode;
  m.tpage = gpu_get_tpage_x64(0, 0, vram_x, vram_y);
  PrimSprt t{};
  t.head.code = kPrimSprt | kPrimRawTexture;
  t.head.r = t.head.g = t.head.b = 128;
  const ScratchWork& o = Scratch();
  t.x = int16_t(x + o.scr_origin_x), t.y = int16_t(y + o.scr_origin_y);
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
  t.x = int16_t(x + o.scr_origin_x), t.y = int16_t(y + o.scr_origin_y), t.w = int16_t(w), t.h = int16_t(h);
  return AreaPackets(entry, &t, sizeof t, nullptr, 0) != nullptr;
}
