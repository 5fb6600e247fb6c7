// List C kinds 62 and 63: the runner that comes in low from the right,
// rushes at a player, brakes, backs off and stops to fire, a number of
// times that grows with the level; and the flyer that glides in, bobs while
// it waits for a player at its height, fires a missile at it and leaves.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

// ---- Kind 62: runner ------------------------------------------------------------------------------

namespace {

constexpr uint32_t kSpeed = 0x28, kLeaveAt = 0x4e, kCount = 0x50, kPasses = 0x51, kTarget = 0x52, kBackEnd = 0x54,
                   kStopWait = 0x56, kShotWait = 0x57, kDownStep = 0x07;
// Scripts: running, firing.
constexpr uint32_t kRunning = 0, kFiringPose = 1;

int32_t Speed() { return int32_t(L(kSpeed)); }
void Accelerate() {
  // Speed climbs by 0x900 a frame and, from rest, settles at 0x25200 after 66 frames. The compare
  // is on the raw unsigned value, so a negative speed would not grow; Attack zeroes it before
  // backing off.
  if (L(kSpeed) <= 0x24fff) SetL(kSpeed, L(kSpeed) + 0x900);
}
void RunStart() { Script(alder_kind_script(62, kRunning)); }

void RunnerHitFlash() {
  HitSmall();
  HitFlash(0);
}

// Of two players in play, the one farther left (the second on a tie).
uint32_t RunnerTarget() {
  const uint32_t target = ChoosePlaying([] { return W(Record(1), kObjXInt) <= W(Record(0), kObjXInt); });
  SetW(kTarget, alder_link_of(target));
  return target;
}

void Attack() {
  // Sub 0 rushes left, 2 keeps running until it is far enough in, 4 brakes, 6 backs off to the
  // right, 8 stops and fires, and 10 runs off to the left for good.
  switch (Sub()) {
    case 0: {
      Accelerate();
      AddX(-Speed());
      // A runner this far left brakes whether or not it has reached its target.
      if (W(kObjXInt) <= 112) return SetSub(4);
      static constexpr uint8_t kOffsets[3] = {0, 32, 64};
      const uint32_t target = RunnerTarget();
      const uint32_t sub_kind = B(kObjSubKind) < 3 ? B(kObjSubKind) : 2;
      // The offset makes higher sub-kinds brake sooner: with the player at 200, sub-kind 1 brakes
      // once its x is 232 or less. A runner still at 368 or beyond goes to Sub 2 first, so it does
      // not stop near the right edge.
      if (((W(target, kObjXInt) + kOffsets[sub_kind]) & 0xffff) >= W(kObjXInt)) SetSub(W(kObjXInt) < 368 ? 4 : 2);
      return;
    }
    case 2:
      Accelerate();
      AddX(-Speed());
      if (W(kObjXInt) < 368) SetSub(4);
      return;
    case 4:
      // Braking takes 0x900 off per frame until the speed passes below zero. The end of the
      // retreat is then set 128 pixels right of where the runner came to rest.
      if (Speed() < 0) {
        SetSub(6);
        SetL(kSpeed, 0);
        return SetW(kBackEnd, W(kObjXInt) + 128);
      }
      SetL(kSpeed, L(kSpeed) - 0x900);
      return AddX(-Speed());
    case 6:
      Accelerate();
      AddX(Speed());
      if (W(kObjXInt) >= W(kBackEnd)) {
        SetSub(8);
        // The shot wait ends 6 frames before the stop does, so the shot leaves while the firing
        // pose still shows.
        SetB(kStopWait, 28);
        SetB(kShotWait, 22);
        Script(alder_kind_script(62, kFiringPose));
      }
      return;
    case 8:
      if (CountDown(kStopWait)) {
        SetL(kSpeed, 0);
        // One pass is used up per stop. With a count of 2 the runner fires, rushes again, fires
        // once more and then leaves.
        SetSub(CountDown(kPasses) ? 10 : 0);
        return RunStart();
      }
      // The test for 0 keeps the finished wait from being counted down again in the frames left of
      // the stop.
      if (B(kShotWait) != 0 && CountDown(kShotWait)) {
        Call(alder_spawn_d30);
        if (cpu.result != 0) Place(cpu.a4, Px() - 9, Py() - 21);
      }
      return;
    default:
      Accelerate();
      return AddX(-Speed());
  }
}

void RunnerSetUp() {
  if (Sub() == 0) {
    struct Row {
      uint8_t passes;
      int16_t hp;
    };
    static constexpr Row kRows[7] = {{2, 400}, {2, 500}, {3, 500}, {3, 600}, {3, 700}, {3, 800}, {4, 800}};
    // Each limit in the list goes with one row of kRows, so the two must keep the same length.
    const Row& row = kRows[LevelBand({3, 4, 6, 9, 12, 13, 15})];
    SetB(kObjFlash, 0);
    SetSub(2);
    SetB(kObjActive, 0x81);
    SetB(kObjVisible, 1);
    SetB(kObjPriority, 32);
    // kLeaveAt arrives as a distance from now and becomes an absolute stage progress here. This
    // must run once, which the return and Sub 2 see to; the later frames of this state just wait
    // out kCount while scrolling.
    SetW(kLeaveAt, W(kLeaveAt) + rd16(cpu.a5 + kStageProgress));
    SetB(kCount, 20);
    SetL(kSpeed, 0);
    SetB(kPasses, row.passes);
    SetW(kObjHitPoints, uint32_t(row.hp));
    return RunStart();
  }
  if (CountDown(kCount)) {
    SetState(2);
    SetSub(0);
  }
  RunnerHitFlash();
  Call(alder_obj_scroll_xy);
}

void RunnerRun() {
  Anim();
  // Sub-kind 3 makes no attack: it runs left from start to end.
  if (B(kObjSubKind) == 3) {
    Accelerate();
    AddX(-Speed());
  } else {
    Attack();
  }
  Cull32();
  // Past its leave point the runner runs off.
  if (Sub() != 10 && rd16(cpu.a5 + kStageProgress) >= W(kLeaveAt)) {
    SetSub(10);
    SetL(kSpeed, 0);
    RunStart();
  }
  RunnerHitFlash();
}

void RunnerDown() {
  // A step byte of its own is used here because Sub still holds the attack phase the runner was
  // shot in. kCount, done with the entry wait, now times the explosion.
  if (B(kDownStep) == 0) {
    SetB(kDownStep, 2);
    SetW(kObjPalette, 0);
    SetB(kCount, 50);
    Score(0x0700);
    CountKill();
    DropItem(2);
    Call(alder_se_84);
    Script(alder_explosion_script());
  }
  ExplodeTick(kCount);
}

}  // namespace

void alder_kind_c62() { RunStates(RunnerSetUp, RunnerRun, RunnerDown); }

// ---- Kind 63: bobbing flyer -----------------------------------------------------------------------

namespace {

// kMode tells the two objects of this kind apart: 0 is the body, kOverlay the overlay. kLeaveWait
// also times the body's explosion.
constexpr uint32_t kFireStep = 0x06, kMode = 0x3b, kVelY = 0x2c, kLeaveWait = 0x50, kCheckWait = 0x51,
                   kFlyerTarget = 0x52, kLegs = 0x54, kLegFrames = 0x55, kDown = 0x56, kFiring = 0x57,
                   kPoseWait = 0x58, kMissileWait = 0x59;
constexpr uint32_t kOverlay = 2;
// Scripts: flying, firing pose, the overlay's.
constexpr uint32_t kFlying = 0, kFiringPose63 = 1, kOverlayLook = 2;

struct Course {
  uint8_t entry;
  int16_t stop_x;
  uint8_t leave;
};
// In 32 steps, entries above 16 head left and exits below 16 head right. An entry has to head
// left, since Bob glides until x has dropped to stop_x.
constexpr Course kCourses[6] = {{29, 384, 4}, {26, 320, 6}, {19, 384, 12}, {22, 320, 10}, {26, 256, 6}, {22, 256, 10}};
const Course& TheCourse() { return kCourses[B(kObjSubKind) < 6 ? B(kObjSubKind) : 5]; }

void Head(uint32_t direction) {
  // Table and direction go in before Velocity(), which works out the speed from them.
  SetTable(alder_step_table32(768));
  SetB(kObjDirection, direction);
  Velocity();
}
void Glide() {
  AddX(int32_t(L(kObjVelX)));
  AddY(int32_t(L(kVelY)));
}

uint32_t CheckInterval() {
  static constexpr uint8_t kIntervals[4] = {60, 40, 30, 20};
  return kIntervals[LevelBand({6, 9, 12, 15})];
}

// Of two players, the one farther across (the first on a tie).
bool SecondFarther() { return Apart(Px(Record(1)), Px()) > Apart(Px(Record(0)), Px()); }

void Bob() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      return Head(TheCourse().entry);
    case 2: {
      Glide();
      if (Px() > TheCourse().stop_x) return;
      SetSub(4);
      SetB(kLegs, 4);
      SetB(kLegFrames, 32);
      SetB(kCheckWait, CheckInterval());
      const uint32_t target = ChoosePlaying(SecondFarther);
      SetW(kFlyerTarget, alder_link_of(target));
      // The first leg goes toward the chosen player's height: 0 is up, 1 is down.
      return SetB(kDown, Py(target) <= Py() ? 0 : 1);
    }
    case 4:
      if (CountDown(kCheckWait)) {
        // From the next frame FlyerRun calls Fire in place of Bob, so the bobbing and its counts
        // stand still until Fire clears the flag.
        SetB(kFiring, 1);
        SetB(kCheckWait, CheckInterval());
      }
      if (CountDown(kLegFrames)) {
        SetB(kDown, B(kDown) ^ 1);
        const uint32_t legs = B(kLegs);
        if (CountBelow(kLegs)) {
          SetSub(6);
          return SetB(kLeaveWait, 20);
        }
        // The legs last 32, 64, 64, 64 and 32 frames in alternating directions. The half legs at
        // both ends centre the bob on the stopping height, and the flyer leaves from about there.
        SetB(kLegFrames, legs == 1 ? 32 : 64);
      }
      return SetPy(Py() + (B(kDown) ? 1 : -1));
    case 6:
      if (CountDown(kLeaveWait)) {
        SetSub(8);
        Head(TheCourse().leave);
      }
      return;
    default:
      return Glide();
  }
}

// The player in play within 48 pixels of its height (of two, the farther
// across); 0 when none is.
uint32_t InBand() {
  const uint32_t y = W(kObjYInt);
  auto inside = [&](uint32_t record) {
    const uint32_t py = W(record, kObjYInt);
    return Playing(record) && py >= ((y - 48) & 0xffff) && py <= ((y + 48) & 0xffff);
  };
  const bool p1 = inside(Record(0)), p2 = inside(Record(1));
  if (p1 && p2) return SecondFarther() ? Record(1) : Record(0);
  return p1 ? Record(0) : p2 ? Record(1) : 0;
}

void Fire() {
  if (B(kFireStep) == 0) {
    const uint32_t target = InBand();
    // No missile is fired at a player within 64 pixels across. As InBand returns the farther of
    // two, the nearer one would be too close as well.
    if (target == 0 || Apart(Px(target), Px()) <= 64) return SetB(kFiring, 0);
    SetB(kFireStep, 2);
    SetB(kMissileWait, 25);
    SetB(kPoseWait, 40);
    return Script(alder_kind_script(63, kFiringPose63));
  }
  if (CountDown(kPoseWait)) {
    SetB(kFiring, 0);
    SetB(kFireStep, 0);
    return Script(alder_kind_script(63, kFlying));
  }
  // The missile is due 25 frames into the 40 of the pose. If enemy shots are stopped on that
  // frame, this pose ends without one.
  if (!CountDown(kMissileWait) || (alder_enemy_shot_stop >> 8) != 0) return;
  Call(alder_spawn_c65_here);
  if (cpu.result == 0) return;
  SetPx(cpu.a4, Px() - 26);
  Call(alder_se_51);
}

void FlyerSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 33);
  SetB(kFiring, 0);
  SetB(kFireStep, 0);
  SetW(kObjHitPoints, 0);
  Script(alder_kind_script(63, kFlying));
  // Without a free slot the flyer works on with no overlay, so this step must stay last. LinkNew()
  // ties the new object to the body that Overlay follows.
  if (!Make(alder_obj_alloc_c, 0x02, 63, B(kObjSubKind), Px(), Py())) return;
  wr8(cpu.a4 + kObjPriority, 32);
  wr8(cpu.a4 + kMode, kOverlay);
  LinkNew();
}

void FlyerRun() {
  HitSmall();
  Anim();
  Cull32();
  if (B(kFiring) != 0) return Fire();
  Bob();
}

void FlyerDown() {
  if (B(0x07) == 0) {
    SetB(0x07, 2);
    SetB(kLeaveWait, 58);
    CountKill();
    Score(0x0100);
    DropItem(0);
    Call(alder_se_79);
    Script(alder_explosion_script());
  }
  ExplodeTick(kLeaveWait);
}

// The overlay rides on the body until the body goes down.
void Overlay() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      return Script(alder_kind_script(63, kOverlayLook));
    case 2: {
      const uint32_t body = Link(kObjLink);
      // The overlay is freed on the frame after this one, through state 4.
      if (MainGone(body)) return SetState(4);
      CopyPos(cpu.a6, body);
      return Anim();
    }
    default:
      return alder_obj_free_c();
  }
}

}  // namespace

void alder_kind_c63() {
  // The mode is tested before the states, because both objects arrive here under kind 63 and the
  // overlay must not run the body's set-up, which would make another overlay.
  if (B(kMode) != 0) return Overlay();
  RunStates(FlyerSetUp, FlyerRun, FlyerDown);
}
