// Stage 5's arena master, its five targets and the closing sparks
// (arena.h).
#include "titles/cedar/console/controller.h"
#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/arena_common.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/items/flyer.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

using namespace cedar_arena;

constexpr Fields kTargetFields{4, cedar_arena_target, 'C', kTargetType, 179, 41};
constexpr Fields kSparkFields{0, cedar_arena_spark, 'B', kSparkType, 0, 0};
constexpr uint16_t kTargetScore = 4;

uint32_t PlanEntryAt(uint32_t o, uint8_t offset) { return rd32(o + kTargetPlan) + offset; }

// ---- The master ------------------------------------------------------------------------------

void Open(uint32_t m) {
  switch (Sub(m)) {
    case 0:
      wr8(cedar_wram(kWrArenaTargets), kTargets);
      wr8(cedar_wram(kWrChainTokens), 2);
      wr8(cedar_wram(kWrRiserTokens), 3);
      wr8(m + kArenaToPlace, kTargets);
      NextSub(m);
      return;
    case 2:
      if (PlaceOne(m, kTargetType, kTargets, [](uint32_t t) {
            const Spot& s = cedar_arena_target_spots[rd8(t + obj_variant)];
            Place(t, s.x, s.y);
            SetUp(t, kTargetFields);
          })) {
        NextSub(m);
      }
      return;
    default:
      SetSub(m, 0);
      SetSt(m, 2);
      return;
  }
}

void Intro(uint32_t m) {
  switch (Sub(m)) {
    case 0:
      if (PlayerObjX() < kPlayerArrives) return;
      wr8(m + kArenaIntro, kIntroFrames);
      Sound(cedar_snd_req_123, m);
      if (rd8(cedar_wram(kWrSetupAnywhere)) == 0) Sound(cedar_snd_req_19, m);
      NextSub(m);
      return;
    case 2:
      if (!Down(m + kArenaIntro)) return;
      wr8(m + kArenaIntro, kQuakeFrames);
      SetPhase(kPhaseQuake);
      NextSub(m);
      return;
    default: {
      const uint16_t seq = rd16(cedar_wram(kWrTitleState));
      if (seq != 2 && seq != 4) {
        cedar_pad_set_actuator(int32_t(rd8(cedar_wram(kWrPlayer2Active))) * 16, kQuakeMotor, kQuakeFrames2,
                               kQuakeLevel);
      }
      if (!Down(m + kArenaIntro)) return;
      SetPhase(kPhaseFight);
      SetSub(m, 0);
      SetSt(m, 4);
      return;
    }
  }
}

void Close(uint32_t m) {
  switch (Sub(m)) {
    case 0:
      SetPhase(kPhaseClosed);
      wr8(m + kArenaItemOwed, 1);
      Sound(cedar_snd_req_125, m);
      wr8(m + kArenaToPlace, kSparks);
      NextSub(m);
      break;
    case 2:
      if (PlaceOne(m, kSparkType, kSparks, [](uint32_t s) {
            const uint32_t list = Addr(cedar_arena_spark_spots) + rd16(Addr(cedar_arena_spark_spots) +
                                                                        2u * rd8(s + obj_variant));
            Place(s, int16_t(rd16(list)), int16_t(rd16(list + 2)));
            SetUp(s, kSparkFields);
          })) {
        NextSub(m);
      }
      break;
    default: break;
  }
  // The item that ends the stage waits for pool D, a frame at a time.
  if (rd8(m + kArenaItemOwed) != 0) {
    cedar_cpu.a1 = m;
    cedar_arena_drop_item();
    cedar_cpu.a1 = m;
    if (uint16_t(cedar_cpu.d0) != 0) wr8(m + kArenaItemOwed, 0);
  }
}

// ---- The targets -------------------------------------------------------------------------------

void Shut(uint32_t t) {
  if (Step(t) == 0) {
    Restart(t, cedar_script_target_shut);
    SetStep(t, 2);
    return;
  }
  Animate(t);
}

void Hurt(uint32_t t) {
  SetSub(t, 4);
  SetStep(t, 0);
}

void OpenAction(uint32_t t) {
  if (Step(t) == 0) {
    Restart(t, cedar_script_target_open);
    SetStep(t, 2);
    return;
  }
  if (Struck(t)) Hurt(t);
  Animate(t);
}

// 20 frames shut, 20 open (hurt again by a hit), 20 shut, then shut until
// the plan's next entry.
void HurtAction(uint32_t t) {
  const uint8_t step = Step(t);
  if (step == 0) {
    wr8(t + kTargetHurt, kHurtFrames);
    Restart(t, cedar_script_target_shut);
    SetStep(t, 2);
    return;
  }
  if (!Down(t + kTargetHurt)) {
    // Open in the middle 20 frames: a hit starts the reaction again.
    if (step == 4 && Struck(t)) Hurt(t);
    Animate(t);
    return;
  }
  switch (step) {
    case 2:
      Restart(t, cedar_script_target_open);
      wr8(t + kTargetHurt, kHurtFrames);
      SetStep(t, 4);
      return;
    case 4:
      Restart(t, cedar_script_target_shut);
      wr8(t + kTargetHurt, kHurtFrames);
      SetStep(t, 6);
      return;
    default:
      Restart(t, cedar_script_target_shut);
      SetStep(t, 0);
      SetSub(t, 0);
      return;
  }
}

void Schedule(uint32_t t) {
  if (rd8(cedar_wram(kWrFrameCounter)) & 1) return;
  if (rd8(t + kTargetTicks) != 0) {
    wr8(t + kTargetTicks, rd8(t + kTargetTicks) - 1u);
    return;
  }
  // +73 names the entry to read next; entry 0 only starts the plan, which
  // then runs entries 1 to 7 and wraps to 0.
  const uint8_t next = rd8(t + kTargetNext) & 14;
  wr8(t + kTargetNext, uint8_t((next + 2) & 14));
  const uint32_t e = PlanEntryAt(t, next);
  wr8(t + kTargetTicks, rd8(e));
  SetSub(t, rd8(e + 1));
  SetStep(t, 0);
}

void TargetInit(uint32_t t) {
  SetSub(t, 0);
  wr8(t + obj_hp, kTargetHp);
  Script(t, cedar_script_target_shut, cedar_frames_target);
  const uint32_t plans = Addr(cedar_arena_target_plans);
  const uint32_t plan = plans + rd16(plans + 2u * (rd8(t + obj_variant) % kTargets));
  wr32(t + kTargetPlan, plan);
  wr8(t + kTargetTicks, rd8(plan));
  SetSub(t, rd8(plan + 1));
  wr8(t + kTargetNext, 2);
  cedar_plain::On(t, cedar_anim_restart);
  SetSt(t, 2);
}

void TargetLive(uint32_t t) {
  if (rd8(t + obj_hp) == 0) {
    To(t, 4, 0);
    return;
  }
  Schedule(t);
  switch (Sub(t)) {
    case 0: Shut(t); break;
    case 2: OpenAction(t); break;
    case 4: HurtAction(t); break;
    default: break;
  }
  Draw(t);
}

void TargetDie(uint32_t t) {
  switch (Sub(t)) {
    case 0:
      wr8(cedar_wram(kWrArenaTargets), rd8(cedar_wram(kWrArenaTargets)) - 1u);
      wr32(t + obj_frames, Addr(cedar_frames_arena_burst));
      Restart(t, cedar_script_arena_burst);
      cedar_enemy::AwardKill(kTargetScore);
      wr8(t + kTargetDeath, kBurstFrames);
      NextSub(t);
      return;
    case 2:
      Animate(t);
      Draw(t);
      if (!Down(t + kTargetDeath)) return;
      wr32(t + obj_frames, Addr(cedar_frames_target));
      Restart(t, cedar_script_target_wreck);
      wr8(t + kTargetDeath, kWreckFrames);
      NextSub(t);
      return;
    case 4:
      Animate(t);
      Draw(t);
      if (Phase() != kPhaseClosed) return;
      wr8(t + kTargetDeath, kWreckFrames);
      NextSub(t);
      return;
    default:
      Draw(t);
      if (!Down(t + kTargetDeath)) return;
      SetSub(t, 0);
      SetSt(t, 6);
      return;
  }
}

}  // namespace

void cedar_arena_master_setup() {
  StartController(cedar_cpu.a1, cedar_arena_master, kTargetType);
}

void cedar_arena_master() {
  const uint32_t m = cedar_cpu.a1;
  switch (St(m)) {
    case 0: Open(m); break;
    case 2: Intro(m); break;
    case 4:
      if (rd8(cedar_wram(kWrArenaTargets)) == 0) {
        SetSt(m, 6);
        SetSub(m, 0);
      }
      break;
    default: Close(m); break;
  }
  cedar_cpu.a1 = m;
}

void cedar_arena_drop_item() {
  const uint32_t m = cedar_cpu.a1;
  const uint32_t d = Take(m, cedar_obj_alloc_d);
  if (d == 0) return set_w(cedar_cpu.d0, 0);
  cedar_flyer_make(d, kItemX, kItemY);
  set_w(cedar_cpu.d0, 1);
}

void cedar_arena_target() {
  const uint32_t t = cedar_cpu.a1;
  switch (St(t)) {
    case 0: TargetInit(t); break;
    case 2: TargetLive(t); break;
    case 4: TargetDie(t); break;
    case 6: Remove(t, kTargetType, cedar_obj_free_c); break;
    default: break;
  }
  cedar_cpu.a1 = t;
}

void cedar_arena_spark() {
  const uint32_t s = cedar_cpu.a1;
  switch (St(s)) {
    case 0:
      Script(s, cedar_script_arena_burst, cedar_frames_arena_burst);
      cedar_plain::On(s, cedar_anim_restart);
      SetSt(s, 2);
      break;
    case 2: {
      if (Phase() == kPhaseOver) {
        SetSt(s, 4);
        break;
      }
      Animate(s);
      const uint32_t list = Addr(cedar_arena_spark_spots) +
                            rd16(Addr(cedar_arena_spark_spots) + 2u * (rd8(s + obj_variant) % kSparks));
      const uint32_t at = list + 4u * (rd8(cedar_wram(kWrFrameCounter)) & 3);
      Place(s, int16_t(rd16(at)), int16_t(rd16(at + 2)));
      Draw(s);
      break;
    }
    default: Remove(s, kSparkType, cedar_obj_free_c); break;
  }
  cedar_cpu.a1 = s;
}
