// Enemy type 16's reactions (a flinch, a knock-back hop, a knockdown with a
// slide), its recovery and its defeat's steps; the defeat's start, award,
// items and the wipe steps are the enemy frame's over its description.
#include "titles/birch/board/board_memory.h"
#include "titles/birch/enemies/type16.h"
#include "titles/birch/enemies/enemy_kit.h"

namespace birch::en::t16 {

namespace {

// 16.16 speeds: the hop, the knockdown and the gravity of both.
constexpr uint32_t kHopVy = 0x1A000, kKnockVy = 0x3A000, kBackVx = 0x2E000, kGravity = 0xFFFFB200;
constexpr uint8_t kRecoverDelays[2][16] = {{31, 31, 63, 63, 63, 127, 127, 127, 31, 63, 63, 63, 127, 127, 127, 127},
                                          {15, 15, 31, 63, 63, 127, 127, 127, 15, 31, 63, 63, 63, 127, 127, 127}};


// A hit-stop that only counts down and draws: true then.
bool Held(uint32_t o) {
  if (rd8(o + kHold) == 0) return false;
  wr8(o + kHold, rd8(o + kHold) - 1);
  Draw(o);
  return true;
}

// The reaction's bytes cleared, open to hits, back to walking.
void Done(uint32_t o) {
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  wr16(o + kStep4, 0);
  wr8(o + kSub, kSubWalk);
  wr8(o + kInReaction, 0);
  wr8(o + kStatus, 1);
  wr8(o + kWaitTimer, 0);
}

void InAir(uint32_t o) {
  Collide(o);
  Tick(o);
  Draw(o);
}

void Flinch(const EnemyType&, uint32_t o) {
  if (rd8(o + kStep5) == 0) {
    TargetPlayer(o);
    wr8(o + kStep5, 2);
    Play(o, HeavyStun(o) ? kFlinchHeavy : kFlinchLight);
    return Draw(o);
  }
  if (Held(o)) return;
  if (!EndOnB39(o)) return DrawTick(o);
  Done(o);
  if (rd16(o + kVitality) != 0) return Decide(o);
  wr8(o + kSub, kSubRecover);
  wr8(o + kQuickRecover, 1);
}

void KnockdownStart(const EnemyType&, uint32_t o) {
  wr8(o + kStep5, rd8(o + kStep5) + 2);
  wr8(o + kStun, 0);
  Fly(o, 1, kKnockVy, kGravity, kBackVx);
  FlightDirection(o);
  Sound(59);
  Play(o, kKnockdown);
  Draw(o);
}

void KnockdownFall(const EnemyType&, uint32_t o) {
  if (Held(o)) return;
  if (MoveFall(o)) return InAir(o);
  Dust(o);
  wr8(o + kAirborne, 0);
  wr8(o + kStep5, rd8(o + kStep5) + 2);
  Sound(94);
  Play(o, kLying);
  Draw(o);
}

void Lying(const EnemyType&, uint32_t o) {
  if (FrameEnds(o)) {
    Done(o);
    wr8(o + kSub, kSubRecover);
    Play(o, kRecover1);
    wr16(o + kFrameTime, rd16(o + kFrameTime) + (Rand() & 15));
    return Draw(o);
  }
  // It slides while more than 24 ticks of the lying frame are left.
  if (rd16(o + kFrameTime) > 24) wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
  Collide(o);
  DrawTick(o);
}

void Mode2Test(const EnemyType& t, uint32_t o) {
  TargetPlayer(o);
  wr8(o + kStep5, 2);
  if (HeavyStun(o)) return KnockdownStart(t, o);
  Fly(o, 1, kHopVy, kGravity, kBackVx);
  FlightDirection(o);
  Sound(59);
  Play(o, kKnockBack);
  Draw(o);
}

void Hop(const EnemyType&, uint32_t o) {
  if (Held(o)) return;
  if (MoveFall(o)) return InAir(o);
  wr8(o + kAirborne, 0);
  Done(o);
  Play(o, kKnockBack);
  Decide(o);
}

constexpr EnemyStep kMode2[4] = {Mode2Test, Hop, KnockdownFall, Lying};
constexpr EnemyStep kMode4[3] = {KnockdownStart, KnockdownFall, Lying};
void Mode2(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep5), kMode2, 4, "reaction step"); }
void Mode4(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep5), kMode4, 3, "reaction step"); }

// ---- Defeat steps (+3) ------------------------------------------------------------------------------

void DefeatLying(const EnemyType&, uint32_t o) {
  if (rd16(o + kFrameTime) == 2) {
    wr8(o + kSub, 6);
    Play(o, kLying);
    return Draw(o);
  }
  Collide(o);
  Tick(o);
  if ((rd8(A5() + kPassCounter) & 1) == 0) Draw(o);
}

}  // namespace

const EnemyStep kReactions[3] = {Flinch, Mode2, Mode4};
const EnemyStep kDefeatSteps[4] = {birch_enemy_defeat_launch, birch_enemy_defeat_fall, DefeatLying,
                                   birch_enemy_defeat_vanish};

uint32_t DefeatAnim(uint32_t which) { return AnimRecord(which == kAnimDefeatLaunch ? kKnockdown : kLying); }

void Recover(const EnemyType& t, uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0: {
      if (!LastFrame39(o)) return DrawTick(o);
      wr8(o + kStep4, 2);
      const uint32_t delay = kRecoverDelays[rd8(o + kVariant) & 1][Rand() & 15];
      wr8(o + kRecoverDelay, rd8(o + kQuickRecover) != 0 ? delay / 2 : delay);
      Play(o, kRecover2);
      return Draw(o);
    }
    case 2:
      // Only while it is seen: off screen it gets up at once.
      if (Visible(o) && !CountDown(o, kRecoverDelay)) return DrawTick(o);
      wr8(o + kStep4, 4);
      Play(o, kRecover3);
      return Draw(o);
    case 4:
      if (Visible(o) && !LastFrame39(o)) return DrawTick(o);
      wr8(o + kStep4, 0);
      wr8(o + kSub, kSubWalk);
      wr8(o + kWalkTimer, 8);
      return Decide(o);
    default: Dispatch(t, o, rd8(o + kStep4), nullptr, 0, "recovery step");
  }
}

}  // namespace birch::en::t16
