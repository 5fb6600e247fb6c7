/*
 * Runs the active general works by routine number, creates works from spawn lists, calls the
 * current stage's spawn routine, and shows the fighters' portraits with their colours and names.
 * The routines take no arguments: the runner sets the current work first and they fetch it back.
 * The portrait rows step by routine0, choose a frame by variant and character, and copy that
 * character's colours into palette bank 8 before drawing. portrait_shown is shared by both sides,
 * so the palette is committed on a change and not in each frame. The portrait tables are generated
 * once at start-up.
 */
#include "titles/damson/effects/general_works.h"

#include <algorithm>

#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/effects/bank_items.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/bonus_objects.h"
#include "titles/damson/effects/flying_effects.h"
#include "titles/damson/effects/stage_works.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

// It starts out as zeros, which would match character 0 in colour 0, so portrait_init has to fill
// it with 255 before the first comparison.
PortraitShown portrait_shown;

// ---- General works ---------------------------------------------------------------------------

void obj_routine_none() {}

// An empty entry and obj_routine_none differ: a work on an empty row is freed with a diagnostic,
// while one on row 8 or 11 stays active and does nothing.
const std::array<GeneralRoutine, kGeneralRoutines> GeneralRoutineTable = {
    stage_obj_run0,       // 0 stage object
    stage_obj_run1,       // 1 stage object
    nullptr,              // 2 empty
    stage_obj_run3,       // 3 stage object
    bonus_flame_run,      // 4 flame on a stacked object
    bonus_stack_run,      // 5 stacked object
    bonus_target_run,     // 6 the large target and its parts
    stage_obj_run7,       // 7 stage object
    obj_routine_none,     // 8
    bonus_rolling_run,    // 9 rolling object
    breakable_run,        // 10 the breakable prop
    obj_routine_none,     // 11 the works stage 14's manager holds for its flames
    nullptr,              // 12 empty
};

void obj16_run() {
  for (WorkRecord& w : general_works) {
    if (w.active == 0) continue;
    // This must come before run(), since the routines find their work through the current-effect
    // pointer.
    set_cur_effect(&w);
    // Stamping on each pass lets a changed setting reach works that are already alive.
    w.version = int8_t(game_settings.effect_version);
    const GeneralRoutine run = w.routine_no < kGeneralRoutines ? GeneralRoutineTable[w.routine_no] : nullptr;
    if (run == nullptr) {
      // An empty row or a byte past the table: no routine to run.
      eff::BadRoutine(&w, "general work routine", w.routine_no, obj16_free);
      // One bad work is dropped and the loop carries on with the rest of the pool.
      continue;
    }
    run();
  }
}

// ---- Spawn lists -------------------------------------------------------------------------------

namespace {

// A template, because WorkRecord and AuxWork are separate types that share these member names.
// Fields not set here, such as the owner, keep what the allocator left.
template <typename Work>
Work* Fill(Work* w, const SpawnRecord& r) {
  w->active = 1;
  // Bit 7 marks the end of the list and is stripped: 0x85 gives kind 5 on the last record.
  w->kind = r.kind & 0x7F;
  w->routine_no = r.routine_no;
  w->sub_index = r.sub_index;
  w->camera = r.camera;
  w->variant = r.variant;
  w->depth = r.depth;
  w->set_x_int(r.x);
  w->set_y_int(r.y);
  return w;
}

}  // namespace

// A list needs kSpawnEnd on its last record; apart from a failed allocation nothing else stops the
// walk.
void* obj_spawn_list(const SpawnRecord* list) {
  for (;; ++list) {
    void* work = nullptr;
    switch (list->pool) {
      case kSpawnAux:
        if (AuxWork* a = aux_alloc()) work = Fill(a, *list);
        break;
      case kSpawnEffect:
        if (WorkRecord* e = eff_alloc()) work = Fill(e, *list);
        break;
      case kSpawnGeneral:
        if (WorkRecord* g = obj_alloc16()) work = Fill(g, *list);
        break;
      default:
        break;  // a pool the lists do not name: as a full one
    }
    // A null result does not mean that nothing was created: when the third record fails, the first
    // two works are already active.
    if (work == nullptr) return nullptr;
    if (list->kind & kSpawnEnd) return work;
  }
}

// ---- Stage routines ------------------------------------------------------------------------------

namespace {

// The stage rows run for their works; what they return is not read.
template <void* (*kSpawn)()>
void StageRow() {
  // Taking the spawner as a template argument makes each instance a plain function without a
  // result, which is what the table can hold.
  kSpawn();
}

}  // namespace

const std::array<StageRoutine, kStageRoutines> StageRoutineTable = {
    StageRow<stage_spawn0>, StageRow<stage_spawn1>, StageRow<stage_spawn2>,  StageRow<stage_spawn3>,
    StageRow<stage_spawn4>, StageRow<stage_spawn5>, StageRow<stage_spawn6>,  StageRow<stage_spawn7>,
    StageRow<stage_spawn8>, StageRow<stage_spawn9>, StageRow<stage_spawn10>, StageRow<stage_spawn11>,
    StageRow<bonus12_spawn>, StageRow<bonus13_spawn>, StageRow<bonus14_spawn>, nullptr,
};

void stage_routine_run() {
  const int16_t stage = stage_state.stage;
  // The sign is tested before the cast, as a negative stage would turn into a huge index. Row 15
  // is inside the range but empty, so it runs nothing.
  if (stage < 0 || stage >= kStageRoutines) return;
  if (StageRoutine run = StageRoutineTable[size_t(stage)]) run();
}

// ---- Portrait rows ---------------------------------------------------------------------------

namespace {

// The blocks in bank 8 don't overlap: the shown portraits use 0-63 and 64-127 by side, the fading
// ones 128-175 and 176-223.
constexpr int kPortraitColoursShown = 64, kFadeColours = 48;
constexpr uint16_t kFadeBankMask = 256;  // bank 8
constexpr int32_t kFadeStep = 241;
constexpr int16_t kNameX[2] = {72, 328};
constexpr int32_t kNameLine = 119;
constexpr uint8_t kPortraitLayer = 5;
constexpr uint8_t kScreenClosing = 4;
constexpr uint16_t kFlowStepShown = 4;

PlayerWork& SideOf(const WorkRecord* w) { return player_works[w->kind == 0 ? 0 : 1]; }

// The portrait of the fighter for picture set `variant` (1 on), from set A
// or B; null outside the tables.
const LinkedFrame* Portrait(const LinkedFrame* const* set, const WorkRecord* w, const PlayerWork& p) {
  // Variant 2 with character 5 gives 18 + 5 = 23. Variant 0 gives a negative index for characters
  // below 18 and is caught by the range test.
  const int32_t i = (w->variant - 1) * kPortraitsPerSet + p.character;
  if (i < 0 || i >= kPortraitSets * kPortraitsPerSet) return nullptr;
  return set[i];
}

// `count` of the fighter's portrait colours (from colour 48 x its colour
// choice) into the working palette's bank 8 at `at`.
void PortraitColours(const PlayerWork& p, int32_t at, int32_t count) {
  const int32_t first = kPortraitColours * p.character + 48 * p.colour;
  // Character 11 in colour 1 starts at 1104, and 64 colours end exactly at the table's 1168.
  // Colour 2 would pass the end, so the palette is left as it was.
  if (first + count > int32_t(std::size(kPortraitData.colours))) return;
  std::copy_n(kPortraitData.colours + first, count, palettes.source.bank(kPortraitBank) + at);
}

void SetPortrait(const LinkedFrame* const* set, WorkRecord* w, const PlayerWork& p) {
  // Table entries without a picture are null too; the work then keeps the animation it had.
  if (const LinkedFrame* f = Portrait(set, w, p)) anim_set_linked(f, w);
}

void portrait_init() {
  WorkRecord* w = cur_effect();
  ++w->routine0;
  w->layer = kPortraitLayer;
  // Both sides are reset, so the next portrait_show on either one commits its palette again.
  portrait_shown = PortraitShown{{255, 255}, {255, 255}};
}

void portrait_show() {
  WorkRecord* w = cur_effect();
  PlayerWork& p = SideOf(w);
  w->facing = uint8_t(w->kind ^ 1);
  if (screen_steps.step == kScreenClosing && game_state.fade_busy == 0) {
    // Adding 2 goes from state 1 to 3, the end, and passes over portrait_name_show.
    w->routine0 = uint8_t(w->routine0 + 2);
    return;
  }
  SetPortrait(kPortraitData.set_a, w, p);
  // The mask keeps the side within the two-entry arrays.
  const int s = p.side & 1;
  PortraitColours(p, 64 * s, kPortraitColoursShown);
  // The colours are copied on each call, but the commit waits for a different character or colour.
  if (portrait_shown.character[s] != p.character || portrait_shown.colour[s] != p.colour) {
    pal_banks_commit();
    portrait_shown.character[s] = p.character;
    portrait_shown.colour[s] = p.colour;
  }
  ++palettes.changed;
  obj_cull_draw(w);
}

void portrait_name_show() {
  WorkRecord* w = cur_effect();
  PlayerWork& p = SideOf(w);
  const int s = p.side & 1;
  w->set_x_int(kNameX[s]);
  SetPortrait(kPortraitData.set_b, w, p);
  // Works of other variants show their picture without a name, and the limit of 12 guards the
  // table of names.
  if (w->variant == 1 && p.character < 12) {
    // Side 1 reads the second half of the table: character 3 gets x 36 on side 0 and, through
    // index 19, x 268 on side 1.
    const int16_t x = kPortraitData.name_x[(w->kind == 0 ? 0 : 16) + p.character];
    text_sprites_put_run(x, kNameLine, 0, kPortraitData.names[p.character]);
  }
  PortraitColours(p, 64 * s, kPortraitColoursShown);
  ++palettes.changed;
  obj_cull_draw(w);
}

void portrait_fade_show() {
  WorkRecord* w = cur_effect();
  PlayerWork& p = SideOf(w);
  // Advancing at once makes this a single-call state, so the fade is applied once and
  // portrait_wait does the later drawing.
  ++w->routine0;
  w->facing = uint8_t(w->kind ^ 1);
  SetPortrait(kPortraitData.set_b, w, p);
  // The colours go in before the fade is applied to their bank, in a block apart from the one
  // portrait_show uses.
  PortraitColours(p, 128 + kFadeColours * (p.side & 1), kFadeColours);
  pal_fade_apply(kFadeBankMask, kFadeStep);
  obj_cull_draw(w);
}

void portrait_wait() {
  WorkRecord* w = cur_effect();
  // Both conditions must hold in the same call: the flow at its shown step and no fade under way.
  // The call that moves on draws nothing.
  if (flow_state.step2 != kFlowStepShown || game_state.fade_busy != 0) {
    obj_cull_draw(w);
    return;
  }
  ++w->routine0;
}

void portrait_pick() {
  WorkRecord* w = cur_effect();
  ++w->routine0;
  w->layer = kPortraitLayer;
  // Without bit 4 the work gets just its layer and next state. With it, bit 0 gives the facing:
  // 0x10 faces 1 and 0x11 faces 0.
  if ((w->kind & 0x10) == 0) return;
  w->facing = uint8_t(1 - (w->kind & 1));
  // The variant counts from 0 here, not from 1 as in Portrait: variant 1 with picture index 3
  // gives 15.
  const int32_t i = w->variant * kPortraitPicksPerSet + stage_state.picture_index;
  if (i >= 0 && i < kPortraitSets * kPortraitPicksPerSet) anim_set_linked(kPortraitData.picks[i], w);
  w->sprite_bank = bank_items::kEffectBank;
}

// The state doesn't advance, so the picture stays up until routine0 is changed or the work is
// freed from elsewhere.
void portrait_draw() { obj_cull_draw(cur_effect()); }

// States past a table's last run the end (the rows' fourth and fifth).
void RunPortraitStates(const EffectRoutine (&states)[5]) {
  WorkRecord* w = cur_effect();
  // The array parameter fixes the table size at five, which this limit has to match.
  if (w->routine0 >= 5) {
    eff::BadRoutine(w, "state", w->routine0, eff_free);
    return;
  }
  states[w->routine0]();
}

}  // namespace

void eff_routine79_run() { eff_routine79_fighter_v(); }

void eff_routine176_run() {
  static constexpr EffectRoutine kStates[5] = {portrait_init, portrait_show, portrait_name_show, eff_end, eff_end};
  RunPortraitStates(kStates);
}

void eff_routine178_run() {
  static constexpr EffectRoutine kStates[5] = {portrait_init, portrait_fade_show, portrait_wait, eff_end, eff_end};
  RunPortraitStates(kStates);
}

void eff_routine179_run() {
  static constexpr EffectRoutine kStates[4] = {portrait_pick, portrait_draw, eff_end, eff_end};
  eff_states_run(kStates);
}

// ---- The portraits' data ---------------------------------------------------------------------

namespace {

// One still frame a picture, each its own loop.
struct PortraitFrames {
  // The frames point at themselves as their own successors, so this object must stay where it was
  // built.
  LinkedFrame portraits[12];
  LinkedFrame picks[12];
  uint8_t names[12][24];
  PortraitFrames() {
    for (int c = 0; c < 12; ++c) {
      portraits[c] = {0xFFFF, 0, uint16_t(bank_items::kPortrait + c), 0, &portraits[c]};
      picks[c] = {0xFFFF, 0, uint16_t(bank_items::kPick + c), 0, &picks[c]};
      // A run of the font page's glyphs: page flags, attribute, codes, 0.
      uint8_t* run = names[c];
      run[0] = 28;
      run[1] = 1;
      size_t n = 2;
      // The limit leaves a byte for the closing 0: at most 21 codes fit after the two leading
      // bytes. A null name gives an empty run.
      for (const uint8_t* code = chr_name_codes(c); code != nullptr && *code != 0 && n + 1 < sizeof names[c]; ++code) {
        run[n++] = *code;
      }
      run[n] = 0;
    }
  }
};
const PortraitFrames& Frames() {
  static const PortraitFrames frames;
  return frames;
}

// Keeps the top five bits of each part, red lowest: (255, 80, 60) becomes 31, 10, 7.
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t((r >> 3) | (g >> 3) << 5 | (b >> 3) << 10); }

PortraitData MakePortraitData() {
  // Zeroing matters: picture entries 12-17 of each set stay null, and so do the 16 spare colours
  // at the end.
  PortraitData d{};
  const PortraitFrames& f = Frames();
  for (int set = 0; set < kPortraitSets; ++set) {
    for (int c = 0; c < 12; ++c) {
      d.set_a[set * kPortraitsPerSet + c] = d.set_b[set * kPortraitsPerSet + c] = &f.portraits[c];
      d.picks[set * kPortraitPicksPerSet + c] = &f.picks[c];
    }
  }
  for (int c = 0; c < 12; ++c) {
    d.names[c] = f.names[c];
    d.name_x[c] = int16_t(24 + 4 * c);
    d.name_x[16 + c] = int16_t(280 - 4 * c);
    // A character's ramp of its own hue for each of two colour choices:
    // 15 shades from dark to light, the first of a palette clear.
    for (int i = 0; i < kPortraitColours; ++i) {
      // The division comes first, so colours 0-47 add 0 and 48-95 add 3. Character 2 at colour 50
      // has shade 2 and hue (10 + 3) % 12 = 1. The step of 5 gives the twelve characters different
      // hues.
      const int shade = i % 16, hue = (c * 5 + i / 48 * 3) % 12;
      static constexpr int kHues[12][3] = {{255, 80, 60},  {70, 120, 255}, {60, 200, 90},   {250, 210, 60},
                                           {190, 80, 220}, {70, 210, 210}, {250, 140, 40},  {150, 110, 80},
                                           {230, 230, 230}, {110, 110, 190}, {170, 230, 100}, {250, 120, 170}};
      // k runs from 53 at shade 1 to 235 at shade 15, so a scaled part stays below 255.
      const int k = 40 + shade * 13;
      d.colours[kPortraitColours * c + i] =
          shade == 0 ? 0 : Rgb(kHues[hue][0] * k / 255, kHues[hue][1] * k / 255, kHues[hue][2] * k / 255);
    }
  }
  return d;
}

}  // namespace

// Built during static initialisation, so chr_name_codes has to work that early. Another file's
// static object should not read this table in its constructor.
const PortraitData kPortraitData = MakePortraitData();
