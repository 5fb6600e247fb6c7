// The difficulty level (work RAM +0xa2): raised by power-ups and by the
// level clock while the players survive, lowered when they lose ships and
// at each stage after the first, restored when a player joins. The
// parameter set at +0x8304 bounds and paces it.
#include "titles/alder/effects/effects.h"

uint8_t alder_level_change_mark;
uint8_t alder_level_reset_mark;

namespace {

constexpr uint32_t kMinimum = 0x8304, kMaximum = 0x8306, kStart = 0x8308, kFirstWait = 0x830a,
                   kFollowingWait = 0x830c, kSmallDrop = 0x830e, kStep = 0x8310, kWaitAfterSmall = 0x8312,
                   kWaitAfterStep = 0x8314;

uint32_t Param(uint32_t at) { return rd16(cpu.a5 + at); }
uint32_t Level() { return rd16(cpu.a5 + kLevel); }
void SetLevel(uint32_t v) { wr16(cpu.a5 + kLevel, v); }

// Up to the maximum (unsigned), down to the minimum (signed).
void Raise(uint32_t by) {
  const uint32_t level = (Level() + by) & 0xffff;
  SetLevel(level > Param(kMaximum) ? Param(kMaximum) : level);
}
void Lower(uint32_t by) {
  const uint32_t level = (Level() - by) & 0xffff;
  SetLevel(sx16(level) < sx16(Param(kMinimum)) ? Param(kMinimum) : level);
}

bool EarlyInStage() { return rd16(cpu.a5 + kStageProgress) < alder_early_loss_threshold(kit::Scene()); }

}  // namespace

uint32_t alder_early_loss_threshold(uint32_t scene) {
  static constexpr uint16_t kThresholds[8] = {0, 3328, 3088, 4352, 4736, 6144, 8960, 7552};
  return scene < 8 ? kThresholds[scene] : 0;
}

void alder_rank_up_1() { Raise(1); }
void alder_rank_up_2() { Raise(2); }

void alder_rank_down() {
  Lower(Param(kStep));
  alder_level_change_mark = 2;
}

void alder_rank_check_down() {
  if (!EarlyInStage()) return alder_rank_down();
  Lower(Param(kSmallDrop));
  alder_level_change_mark = 1;
}

void alder_rank_reset() {
  SetLevel(Param(kStart));
  alder_level_change_mark = 0;
  alder_level_reset_mark = 1;
}

// ---- List A kind 79: the level clock ---------------------------------------------------------

namespace {

constexpr uint32_t kCountdown = 0x20, kSceneAtSetUp = 0x50;

void ClockSetUp() {
  kit::SetState(2);
  if (kit::Scene() == 1) {
    SetLevel(Param(kStart));
  } else {
    Lower(Param(kStep));
  }
  kit::SetW(kCountdown, Param(kFirstWait));
  alder_level_change_mark = 0;
  alder_level_reset_mark = 0;
  kit::SetW(kSceneAtSetUp, kit::Scene());
}

// A mark is taken instead of the countdown: a join restarts the first
// wait; a loss restarts the wait after a drop.
void ClockRun() {
  if (kit::Scene() != kit::W(kSceneAtSetUp)) return alder_obj_free_a();
  if (alder_level_reset_mark != 0) {
    kit::SetW(kCountdown, Param(kFirstWait));
    alder_level_change_mark = 0;
    alder_level_reset_mark = 0;
    return;
  }
  const bool rising = kit::Sub() == 2;
  if (alder_level_change_mark != 0) {
    if (!rising) {
      if (alder_level_change_mark != 2 && EarlyInStage()) Lower(1);
      kit::SetW(kCountdown, Param(kWaitAfterStep));
    } else {
      kit::SetSub(0);
      kit::SetW(kCountdown, Param(alder_level_change_mark == 2 ? kWaitAfterStep : kWaitAfterSmall));
    }
    alder_level_change_mark = 0;
    return;
  }
  if (!kit::CountDownW(kCountdown)) return;
  alder_rank_up_1();
  kit::SetW(kCountdown, Param(kFollowingWait));
  kit::SetSub(2);
}

}  // namespace

void alder_kind_a79() {
  switch (kit::State()) {
    case 0:
      return ClockSetUp();
    case 2:
      return ClockRun();
    default:
      return alder_obj_free_a();
  }
}
