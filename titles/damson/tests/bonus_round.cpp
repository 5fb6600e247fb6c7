// DAMSON's module with a one-player round on the first bonus
// stage in place of its flow, as the game's flow would reach it after its
// third stage: side 0 alone against the stage's car, whose boxes break into
// debris and sparks under the pad's punches and kicks (the input script),
// the wrecked-object digits counting; after the fight the round-end
// tallies pay the time and the bonus total. With the pool filled
// (damson_bonus_fill_effects) every fight frame tops the effect pool up
// with particles (the benchmark's fight). It prints "bonus fight F" at the fight's first frame, "bonus
// spark F" at the first hit spark, "bonus wrecked F" when all three boxes
// are broken, and "bonus tally F S B W" when the tallies are done (S the
// score, B the bonus total, W the wrecked count).
#include <cstdio>

#include "console/display.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/standins/round_game.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/standins/stage_car.h"
#include "titles/damson/tests/round_module.h"
#include "titles/damson/tests/bonus_round.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/draw/bg_layers.h"

namespace {

constexpr int16_t kBonusStage = 12;
constexpr int32_t kFightFrames = 600;
bool g_fill_effects = false;

void Say(const char* what) {
  std::printf("bonus %s %u\n", what, sceDisplayGetVcount() + 1);
  std::fflush(stdout);
}

void BonusRound() {
  damsontest::RoundSetUp(0, kBonusStage);
  // What the module's start leaves loaded: the common graphics, among them
  // the banks with the fight's pictures (the hit sparks), and the stage
  // pages.
  files_common_load();
  stage_vram_upload();
  game_state.time_limit_on = 1;
  stage_state.bonus_stage = 1;
}

// Side 0's wrecked-object digits, tens then units.
void Digits() {
  for (int8_t units = 0; units < 2; ++units) {
    WorkRecord* w = eff_alloc();
    if (w == nullptr) return;
    *w = WorkRecord{};
    w->active = 1;
    w->routine_no = kEffSign;
    w->draw_kind = kDrawEffect;
    w->kind = 3;
    w->variant = units;
  }
}

const WorkRecord* Car() {
  for (const WorkRecord& w : general_works) {
    if (w.active != 0 && w.routine_no == kStageCarRoutine) return &w;
  }
  return nullptr;
}

bool SparkShown() {
  for (const WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == kHitSparkRow && w.draw_kind == kDrawEffect) return true;
  }
  return false;
}

// The effect pool topped up with particles over the car.
void FillEffects() {
  effect_state.burst = {448, 100, 0, -1, 2, 2};
  eff_burst_spawn();
}

// A frame of the round's end: the effects and the stage, drawn.
void EndFrame() {
  screen_layers_reset();
  plr_run_both();
  obj16_run();
  eff_run_all();
  stage_frame();
  screen_layers_emit();
  gtask_wait(1);
}

void Tally(uint8_t type) {
  WorkRecord* w = eff_alloc();
  if (w == nullptr) return;
  *w = WorkRecord{};
  w->active = 1;
  w->routine_no = kEffTally;
  w->draw_kind = kDrawEffect;
  w->kind = type;
  effect_state.step_done = 0;
  while (effect_state.step_done == 0) EndFrame();
}

[[noreturn]] void BonusTask() {
  BonusRound();
  damsontest::StepToTheFight();
  // The car alone against side 0: no opponent stands on a bonus stage.
  player_works[1].in_play = 0;
  player_works[1].work.active = 0;
  player_works[1].work.set_x_int(bg_layers[0].scroll_x + 360);  // side 0 faces the car's way
  Digits();
  Say("fight");
  bool spark = false, wrecked = false;
  for (int32_t f = 0; f < kFightFrames; ++f) {
    if (g_fill_effects) FillEffects();
    one_player_step();
    if (!spark && SparkShown()) {
      spark = true;
      Say("spark");
    }
    const WorkRecord* car = Car();
    if (!wrecked && car != nullptr && car->box_vitality[0] < 0 && car->box_vitality[1] < 0 &&
        car->box_vitality[2] < 0) {
      wrecked = true;
      Say("wrecked");
    }
    gtask_wait(1);
  }
  // The round flow's end of a bonus round: the time bonus, then the bonus
  // total paid out.
  Tally(0);
  Tally(1);
  const PlayerWork& p = player_works[0];
  std::printf("bonus tally %u %u %u %u\n", sceDisplayGetVcount() + 1, p.score, p.bonus_points,
              unsigned(effect_state.wreck_count[0]));
  std::fflush(stdout);
  for (;;) EndFrame();
}

}  // namespace

void damson_bonus_fill_effects(bool fill) { g_fill_effects = fill; }

int damson_bonus_main(int argc, char* argv[]) { return damsontest::RoundModuleMain(argc, argv, BonusTask); }
