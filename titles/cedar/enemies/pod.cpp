// The launcher pod (foes.h): asleep until the player comes near, it puffs,
// opens and paces about where it woke, stopping to launch three fans; two
// hits burst it, and the walking form comes back home after a pause. The
// fixed form stays and launches while the player is below it or less than
// 64 pixels above.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/effects/effects.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;
using cs::Sub;

// kWokeX, kHomeX, kHomeY and kReturn are read and written as 16-bit words, the others as single
// bytes. kSeenHits is a copy of the hit points: a difference between the two is how a hit is
// noticed.
constexpr uint32_t kStepB = 66, kTimer = 70, kWalkBits = 72, kLaunched = 80, kWokeX = 82, kSeenHits = 84,
                   kHurtable = 86, kWide = 96, kHomeX = 104, kHomeY = 106, kReturn = 108;

int Level() { return cedar_enemy::RankIndex(); }
bool CountDown(uint32_t o) { return cs::CountDown(o + kTimer); }
constexpr auto SetList = cs::LoadList;
constexpr auto Frames = cs::TickList;
// Frames, then the timer: true when it runs out.
bool FramesDown(uint32_t o) {
  Frames(o);
  return CountDown(o);
}
// Side 0 is right and 1 is left. Walk turns by the side byte while the motion word carries the
// direction too, so both have to change together.
void Face(uint32_t o, uint8_t dir) {
  wr8(o + kObjSide, dir);
  wr16(o + kObjMotionWord, dir == 0 ? kMotionWalkRight : kMotionWalkLeft);
}

// Both forms share this. The hit points and kSeenHits must start equal, or the first shot test
// would take the difference for a hit. The walking form runs it again each time it comes back,
// which restores its two hits.
void Setup(uint32_t o) {
  wr8(o + kObjSide, 0);
  wr8(o + kHurtable, 0);
  wr8(o + kWalkBits, 0);
  wr8(o + kObjHits, 2);
  wr8(o + kSeenHits, 2);
  wr8(o + kLaunched, 0);
  wr8(o + kWide, 1);
  wr32(o + kObjDirVectors, Addr(cf::cedar_pod_speeds) + cf::cedar_pod_speed_select[Level()]);
  wr32(o + kObjFrames, Addr(cf::cedar_pod_sprites));
  wr8(o + kObjCollide, 1);
  wr8(o + kObjSpeedY, 255);
  cedar_cpu.a1 = o;
  cedar_obj_bg_push_out();
  wr16(o + kObjMotionWord, kMotionFall);
  wr8(o + kObjFlags, rd8(o + kObjFlags) | 2u);
}

// The timer is 90 when n is below 8 and bit n of the current mask is set, otherwise 70, plus the
// level's adjustment cut to a byte. kWalkBits goes 0, 2, 0, so successive calls take the two masks
// in turn.
void WalkTime(uint32_t o) {
  cedar_rand_next();
  const uint8_t n = cedar_cpu.d0 & 15;
  const uint8_t bits = cf::cedar_pod_walk_bits[(rd8(o + kWalkBits) >> 1) & 1];
  const uint8_t t = (n < 8 && ((bits >> n) & 1)) ? 90 : 70;
  wr8(o + kTimer, uint8_t(t + cf::cedar_pod_walk_adjust[Level()]));
  wr8(o + kWalkBits, (rd8(o + kWalkBits) + 2) & 2);
}

// Copying the hit points first makes one loss count once. At zero hits it enters state 4 at sub 0,
// which is where Dying starts its burst.
void Hurt(uint32_t o) {
  const uint8_t hits = rd8(o + kObjHits);
  wr8(o + kSeenHits, hits);
  if (hits != 0) return cedar_snd_req_103();
  cs::SetState(o, 4);
  cs::SetSub(o, 0);
}

// The shot test of the pod still waking: only once it can be hurt.
void ShotTest(uint32_t o, uint32_t d7) {
  cs::Draw(o);
  if (!cs::Beat(d7, 3) || rd8(o + kHurtable) == 0) return;
  cedar_cpu.a1 = o;
  cedar_obj_damage_by_shots();
  if (rd8(o + kObjHits) != rd8(o + kSeenHits)) Hurt(o);
}

void AnimTests(uint32_t o, uint32_t d7) {
  Frames(o);
  ShotTest(o, d7);
}

// The timer is left at 1, so the first launch comes almost as soon as the player is within Walk's
// height range, without the usual pause.
void StartWalk(uint32_t o, uint32_t d7) {
  cs::Next(o);
  wr8(o + kObjHitBox, 31);
  cs::SetSub(o, 0);
  wr8(o + kObjCollide, 133);
  Face(o, cs::PlayerCopyX() < cs::X(o) ? 1 : 0);
  wr8(o + kTimer, 1);
  SetList(o, cf::cedar_pod_walk_frames);
  ShotTest(o, d7);
}

void Wait() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1, d7 = c.d7;
  switch (Sub(o)) {
    case 0:
      // The unsigned casts test both bounds with one compare: a pod left of the view wraps to a
      // large number and fails. Heights of 32 to 255 above the scroll position pass.
      if (uint16_t(cs::X(o) - cs::ScrollX()) < 384 && uint16_t(cs::Y(o) - cs::ScrollY() - 32) <= 223) {
        cs::SetSub(o, 2);
        Setup(o);
      }
      return;
    case 2:
      if (cs::In(cs::PlayerCopyX() - cs::X(o), {144, 143}) && cs::In(cs::PlayerCopyY() - cs::Y(o), {96, 47})) {
        cs::SetSub(o, 4);
        // Walk paces around this x. It is taken after Setup, whose push-out from the background
        // may have moved the pod.
        wr16(o + kWokeX, uint16_t(cs::X(o)));
        wr8(o + kTimer, 45);
        set_w(c.d1, uint16_t(cs::X(o)));
        set_w(c.d2, uint16_t(cs::Y(o) - 8));
        c.a1 = o;
        cedar_spawn_c_puff();
      }
      return;
    case 4:
      if (CountDown(o)) {
        cs::SetSub(o, 6);
        wr8(o + kTimer, 12);
        wr8(o + kObjHitBox, 172);
        SetList(o, cf::cedar_pod_open_frames);
      }
      return;
    case 6:
      if (!CountDown(o)) return AnimTests(o, d7);
      // The opening is over: from here ShotTest accepts hits. The fall-through counts the first of
      // the 30 steps in this same call.
      cs::SetSub(o, 8);
      wr8(o + kTimer, 30);
      wr8(o + kHurtable, 1);
      [[fallthrough]];
    case 8:
      if (!CountDown(o)) return AnimTests(o, d7);
      return StartWalk(o, d7);
    default:
      return;
  }
}

// The timer counts down only while the height test holds, because the test comes first in the
// condition. The step that starts a launch still moves the pod; Launch takes over on the next
// call.
void Walk(uint32_t o) {
  if (cs::In(cs::Y(o) - cs::PlayerCopyY(), {64, 99}) && CountDown(o)) cs::SetSub(o, 2);
  const int16_t woke = int16_t(rd16(o + kWokeX));
  // Each limit is tested only while the pod still heads outward. Without the side test, a pod
  // beyond the limit would be turned again on every step.
  if (rd8(o + kObjSide) == 0 && cs::X(o) > woke + cf::kPodPace) Face(o, 1);
  else if (rd8(o + kObjSide) == 1 && cs::X(o) <= woke - cf::kPodPace) Face(o, 0);
  Frames(o);
  cedar_cpu.a1 = o;
  cedar_obj_step_by_dir();
  cedar_cpu.a1 = o;
  cedar_obj_jump_by_word();
}

// One step for each call: start the launch frames, fire after 20, hold for 10 more, show the idle
// frames for 30, then turn round and go back to sub 0 with a new timer. Both forms use it.
void Launch(uint32_t o) {
  switch (rd8(o + kStepB)) {
    case 0:
      wr8(o + kStepB, 2);
      return;
    case 2:
      wr8(o + kStepB, 4);
      wr8(o + kTimer, 20);
      return SetList(o, cf::cedar_pod_launch_frames);
    case 4:
      if (!FramesDown(o)) return;
      wr8(o + kStepB, 6);
      cedar_cpu.a1 = o;
      cedar_pod_launch_fire();
      wr8(o + kTimer, 10);
      return;
    case 6:
      if (!FramesDown(o)) return;
      wr8(o + kStepB, 8);
      wr8(o + kTimer, 30);
      return SetList(o, cf::cedar_pod_idle_frames);
    case 8:
      if (!FramesDown(o)) return;
      Face(o, (rd8(o + kObjSide) + 1) & 1);
      cs::SetSub(o, 0);
      wr8(o + kStepB, 0);
      WalkTime(o);
      if (rd8(o + kObjVariant) == 0) SetList(o, cf::cedar_pod_walk_frames);
      return;
    default:
      return;
  }
}

// A hit ends the test before the touch check, so a pod that has just been struck does not also
// touch the player in that pass.
void Tests(uint32_t o, uint32_t d7) {
  CedarCpuState& c = cedar_cpu;
  cs::Draw(o);
  if (!cs::Beat(d7, 3) || rd8(o + kObjVisible) == 0) return;
  c.a1 = o;
  cedar_obj_damage_by_shots();
  if (rd8(o + kObjHits) != rd8(o + kSeenHits)) return Hurt(o);
  c.a1 = o;
  cedar_obj_touch_player();
  // The height test wraps as well: offsets from -384 to 639 pass, while -385 becomes 65535 and
  // fails. State 8 frees the object in both forms.
  const bool near = cs::In(cs::X(o) - cs::ScrollX(), {576, 575}) && uint16_t(cs::Y(o) - cs::ScrollY() + 384) < 1024;
  if (!near) cs::SetState(o, 8);
}

void Active() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  if (rd8(o + kObjVisible) != 0) {
    if (Sub(o) == 0) Walk(o);
    else if (Sub(o) == 2) Launch(o);
  }
  Tests(o, d7);
}

void Dying() {
  const uint32_t o = cedar_cpu.a1;
  if (Sub(o) == 0) {
    cs::SetSub(o, 2);
    wr8(o + kTimer, 30);
    SetList(o, cf::cedar_pod_burst_frames);
    cedar_snd_req_106();
  } else if (FramesDown(o)) {
    cs::SetState(o, 6);
    wr16(o + kReturn, cf::kPodReturn);
    // If the low byte drawn is 0, the plain kPodReturn stands; the other 255 values give the
    // random base plus the level's adjustment. The fixed form ignores kReturn, since its state 6
    // frees it.
    cedar_rand_next();
    if ((cedar_cpu.d0 & 0xff) != 0) wr16(o + kReturn, uint16_t(cf::kPodReturnRandom + cf::cedar_pod_return_adjust[Level()]));
    cedar_cpu.a1 = o;
    cedar_enemy::AwardKill(4);
  }
  cs::Draw(o);
}

// kReturn must be nonzero on entry, or the word would wrap to 65535. At zero the step bytes are
// cleared, so Wait begins anew, and the position is rebuilt with whole pixels in the upper half
// and no fraction.
void ReturnWait() {
  const uint32_t o = cedar_cpu.a1;
  const uint16_t left = uint16_t(rd16(o + kReturn) - 1);
  wr16(o + kReturn, left);
  if (left != 0) return;
  wr32(o + kObjStep, 0);
  wr32(o + kObjX, uint32_t(rd16(o + kHomeX)) << 16);
  wr32(o + kObjY, uint32_t(rd16(o + kHomeY)) << 16);
}

void Free() { cedar_obj_free_a(); }

// Setup comes first because it clears kWalkBits and sets kObjCollide to 1, which the later lines
// replace. kHurtable stays 0 without effect here, as Tests does not look at it.
void FixedInit() {
  const uint32_t o = cedar_cpu.a1;
  cs::Next(o);
  Setup(o);
  WalkTime(o);
  wr8(o + kObjCollide, 133);
  SetList(o, cf::cedar_pod_idle_frames);
}

void FixedActive() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  if (rd8(o + kObjVisible) != 0) {
    if (Sub(o) == 0) {
      // Heights grow upward. With the pod at 200, a player at 263 lets the timer run and one at
      // 264 stops it.
      if (cs::PlayerCopyY() < cs::Y(o) + 64 && CountDown(o)) cs::SetSub(o, 2);
      Frames(o);
    } else if (Sub(o) == 2) {
      Launch(o);
    }
  }
  Tests(o, d7);
}

}  // namespace

void cedar_pod_start() {
  const uint32_t o = cedar_cpu.a1;
  cs::CommonStart(o, cedar_pod_step);
  wr8(o + kObjKind, 'B');
  wr8(o + kObjBoxKind, 14);
  wr8(o + kObjSize, 17);
  wr8(o + kObjCollide, 132);
  wr8(o + kObjType, 39);
  // The home position is stored before any step can move the pod; ReturnWait puts it back there.
  wr16(o + kHomeX, uint16_t(cs::X(o)));
  wr16(o + kHomeY, uint16_t(cs::Y(o)));
}

// States go up by two, so state 4 is the third entry, Dying, in both lists. Variants 0 and 1 walk;
// 2 and above are fixed.
void cedar_pod_step() {
  const uint32_t o = cedar_cpu.a1;
  if (rd8(o + kObjVariant) < 2) return cs::Dispatch(o, {Wait, Active, Dying, ReturnWait, Free});
  cs::Dispatch(o, {FixedInit, FixedActive, Dying, Free, Free});
}

// kLaunched is 0, 1 and 2 during the three set-ups, since it goes up after each. When no record is
// free the loop stops with the fans made so far, and a1 is already back on the pod.
void cedar_pod_launch_fire() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t t = c.a1;
  wr8(t + kLaunched, 0);
  for (int i = 0; i < 3; ++i) {
    cedar_obj_alloc_b();
    c.a1 = t;
    if ((c.d0 & 0xffff) == 0) return;
    cedar_fan15_setup();
    wr8(t + kLaunched, rd8(t + kLaunched) + 1u);
  }
}
