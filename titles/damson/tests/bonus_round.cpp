// DAMSON's module with one-player rounds on the three bonus stages in place
// of its flow, as the game's flow would reach them: side 0 alone, its pad
// played by the module. Stage 12: side 0 walks to the large target, jumps
// onto it and strikes it from the floor until it breaks to the clear; the
// round-end tallies then pay the time and the bonus total. Stage 13: side 0
// stands by the drop and strikes the rolling objects as they come. Stage
// 14: side 0 kicks the pyramid's left floor object away, stands under the
// object it held up (bumping its head), then strikes the pyramid and jumps
// at it. With the
// pool filled (damson_bonus_fill_effects) every fight frame tops the effect
// pool up with particles (the benchmark's fight); damson_bonus_choose
// names the stages to play (else 12, 13, 14).
//
// It prints "bonus S fight F" at a stage's first fight frame, and on stage
// 12 "bonus 12 spark F" at the first hit spark, "bonus 12 rode F" when side
// 0 stands on the target, "bonus 12 half F" at its eighth damage picture,
// "bonus 12 cleared F" at the final break and "bonus 12 tally F S B" when
// the tallies are done (S the score, B the bonus total); on stage 13 "bonus
// 13 left F N" (N the objects still to finish) and on stage 14 "bonus 14
// contact F D O B P" (D the objects destroyed, O, B, P whether side 0 stood
// on one, bumped its head under one, was pushed by one) after their fight.
#include <cstdio>
#include <vector>

#include "console/display.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/effects/bonus_objects.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/tests/bonus_round.h"
#include "titles/damson/tests/round_module.h"
#include "titles/damson/work/object_pools.h"

namespace {

bool g_fill_effects = false;
std::vector<int16_t> g_stages;
uint16_t g_held, g_pressed;

uint32_t Now() { return sceDisplayGetVcount() + 1; }

void Say(int stage, const char* what) {
  std::printf("bonus %d %s %u\n", stage, what, Now());
  std::fflush(stdout);
}

void BonusRound(int16_t stage) {
  damsontest::RoundSetUp(0, stage);
  // What the module's start leaves loaded: the common graphics, among them
  // the banks with the fight's pictures (the hit sparks), and the stage
  // pages.
  files_common_load();
  stage_vram_upload();
  game_state.time_limit_on = 1;
  stage_state.bonus_stage = 1;
  damsontest::StepToTheFight();
  // Side 0 alone: no opponent stands on a bonus stage.
  player_works[1].in_play = 0;
  player_works[1].work.active = 0;
  player_works[1].work.set_x_int(bg_layers[0].scroll_x + 360);  // side 0 faces right
}

bool SparkShown() {
  for (const WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == kHitSparkRow && w.draw_kind == kDrawEffect) return true;
  }
  return false;
}

// The effect pool topped up with particles over the stage.
void FillEffects() {
  effect_state.burst = {448, 100, 0, -1, 2, 2};
  eff_burst_spawn();
}

// One fight frame with side 0's pad: `held` held, `pressed` newly pressed.
void Fight(uint16_t held, uint16_t pressed) {
  g_held = held, g_pressed = pressed;
  if (g_fill_effects) FillEffects();
  one_player_step();
  gtask_wait(1);
}

// A strike every 16 frames (an attack takes 14), punches and kicks in turn.
uint16_t Strike(int32_t f) {
  if (f % 16 != 0) return 0;
  return f % 32 == 0 ? kPadSquare : kPadCross;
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

const WorkRecord* Target() {
  for (const WorkRecord& w : general_works) {
    if (w.active != 0 && w.routine_no == 6 && w.kind == 0) return &w;
  }
  return nullptr;
}

constexpr int32_t kStage12Frames = 2400;

void Stage12() {
  BonusRound(12);
  Say(12, "fight");
  PlayerWork& p = player_works[0];
  bool spark = false, rode = false, half = false;
  for (int32_t f = 0; f < kStage12Frames && round_end.bonus_done == 0; ++f) {
    WorkRecord* t = const_cast<WorkRecord*>(Target());
    const int32_t gap = t != nullptr ? t->x_int() - p.work.x_int() : 0;
    if (f < 40) {
      Fight(kPadRight, 0);
    } else if (f == 40) {
      Fight(kPadRight, kPadUp);  // onto the target
    } else if (f < 100) {
      Fight(f < 60 ? kPadRight : 0, 0);
    } else if (f < 130) {
      Fight(kPadLeft, 0);  // off it again, to the floor before it
    } else if (f < 140) {
      Fight(0, 0);  // landed
    } else if (f < 143) {
      Fight(kPadRight, 0);  // turned to it again
    } else {
      Fight(gap > 110 ? kPadRight : 0, Strike(f));
    }
    if (!spark && SparkShown()) {
      spark = true;
      Say(12, "spark");
    }
    if (!rode && t != nullptr && (target_area(t).riders & 1) != 0) {
      rode = true;
      Say(12, "rode");
    }
    if (!half && t != nullptr && target_area(t).damage_step + target_area(t).damage_base >= 8) {
      half = true;
      Say(12, "half");
    }
  }
  if (round_end.bonus_done != 0) Say(12, "cleared");
  // The round flow's end of a bonus round: the time bonus, then the bonus
  // total paid out.
  Tally(0);
  Tally(1);
  std::printf("bonus 12 tally %u %u %u\n", Now(), p.score, p.bonus_points);
  std::fflush(stdout);
}

constexpr int32_t kStage13Frames = 900;

void Stage13() {
  BonusRound(13);
  Say(13, "fight");
  PlayerWork& p = player_works[0];
  for (int32_t f = 0; f < kStage13Frames && round_state.time_over == 0; ++f) {
    const int32_t x = p.work.x_int() - bg_layers[0].scroll_x;
    Fight(x < 150 ? kPadRight : 0, Strike(f));
  }
  std::printf("bonus 13 left %u %d\n", Now(), int(stage_state.stage13_left));
  std::fflush(stdout);
}

constexpr int32_t kStage14Frames = 1200;

// Stage 14's floor object on the left (kind 3), under the left one of the
// second level.
const WorkRecord* LeftFloorObject() { return effect_state.sequence_works[4 + 3].get(); }

void Stage14() {
  BonusRound(14);
  Say(14, "fight");
  PlayerWork& p = player_works[0];
  bool on = false, bumped = false, pushed = false;
  const auto seen = [&] {
    on |= p.land_hold != 0;
    bumped |= p.jump_locked != 0;
    pushed |= p.push_side != 0 || p.direction2 != 0;
  };
  int32_t f = 0;
  // A jump onto the left floor object and back down, then kicks (low) at
  // it until it is gone, then a stand under the object it held up.
  for (; f < 130; ++f) {
    Fight(f < 70 ? kPadRight : f < 90 ? 0 : kPadLeft, f == 40 ? kPadUp : 0);
    seen();
  }
  for (; f < kStage14Frames / 2; ++f) {
    const WorkRecord* o = LeftFloorObject();
    if (o != nullptr && o->active == 0) break;
    Fight(kPadRight, f % 16 == 0 ? kPadCross : 0);
    seen();
  }
  for (int32_t g = 0; g < 60; ++g, ++f) {
    Fight(p.work.x_int() < 392 ? kPadRight : 0, 0);
    seen();
  }
  for (; f < kStage14Frames && round_end.bonus_done == 0; ++f) {
    const uint16_t jump = f % 150 == 75 ? kPadUp : 0;
    Fight(f % 300 < 200 ? kPadRight : kPadLeft, uint16_t(Strike(f) | jump));
    seen();
  }
  std::printf("bonus 14 contact %u %d %d %d %d\n", Now(), 6 - int(objects_left()), on, bumped, pushed);
  std::fflush(stdout);
}

[[noreturn]] void BonusTask() {
  const std::vector<int16_t> stages = g_stages.empty() ? std::vector<int16_t>{12, 13, 14} : g_stages;
  for (const int16_t s : stages) {
    if (s == 12) Stage12();
    if (s == 13) Stage13();
    if (s == 14) Stage14();
  }
  std::printf("bonus done %u\n", Now());
  std::fflush(stdout);
  for (;;) EndFrame();
}

// The module's pad in place of the port's, after the frame end read it.
void Pads() {
  PadState& p = pad_states[0];
  p.prev_held = p.held;
  p.held = uint16_t(g_held | g_pressed);
  p.pressed = g_pressed;
}

}  // namespace

void damson_bonus_fill_effects(bool fill) { g_fill_effects = fill; }
void damson_bonus_choose(const std::vector<int16_t>& stages) { g_stages = stages; }

int damson_bonus_main(int argc, char* argv[]) { return damsontest::RoundModuleMain(argc, argv, BonusTask, Pads); }


