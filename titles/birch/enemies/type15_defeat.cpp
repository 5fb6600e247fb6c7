// Enemy type 15's reactions (a shudder, a flinch, a knock-up or knockdown
// with the fall and the get-up), the wipe steps of variant 0, and the
// defeat: the award, the items, the fall, the stage-clear texts and the
// round's end.
#include <algorithm>

#include "shell/title/title_settings.h"
#include "titles/birch/board/board_memory.h"
#include "titles/birch/enemies/boss.h"
#include "titles/birch/enemies/type15.h"
#include "titles/birch/objects/stages.h"

namespace birch::en::t15 {

namespace {

using namespace birch::obj;

constexpr int16_t kShudder[8] = {2, -2, 2, -2, 2, -2, 2, -2};
// Items by a picker's even offset 0-6, for a killer below 20 vitality and
// at 20 or more; the wipe's items.
constexpr uint16_t kDropsLow[4] = {0x0600, 0x0802, 0, 0};
constexpr uint16_t kDrops[4] = {0x0802, 0x0800, 0x0801, 0};
constexpr uint16_t kWipeItem = 0x0803, kWipeItem2 = 0x0600;

void Drop(uint32_t o, uint32_t item) {
  if (item == 0) return;
  cpu.d1 = item;
  Call(o, birch_spawn_drop);
}
void TickDraw(uint32_t o) {
  Tick(o);
  Draw(o);
}
bool Ready(uint32_t o) { return (rd8(o + kStance) & 1) != 0; }
uint32_t Killer(uint32_t o) {
  const uint32_t k = Hitter(o);
  return k != 0 && rd8(k + kPoolId) == kPoolIdPlayer ? k : 0;
}

void ClearReaction(uint32_t o) {
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  wr16(o + kStep4, 0);
  wr8(o + kInReaction, 0);
}

// ---- Reactions (+96, then +5) -------------------------------------------------------------------

void Mode4(const EnemyType& t, uint32_t o);

void Shudder(const EnemyType& t, uint32_t o) {
  wr8(o + kGrab, 0);
  if (rd8(o + kAirborne) != 0) {
    wr8(o + kReaction, 4);
    return Mode4(t, o);
  }
  if (rd8(o + kStep5) == 0) {
    Call(o, birch_obj_target_player);
    wr8(o + kStep5, 2);
    wr8(o + kCount46, 8);
    return Draw(o);
  }
  if (!CountDown(o, kCount46)) {
    wr16(o + kXi, rd16(o + kXi) + uint32_t(kShudder[rd8(o + kCount46) & 7]));
    return Draw(o);
  }
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  wr8(o + kStep5, 0);
  wr8(o + kInReaction, 0);
  Collide(o);
  Draw(o);
}

void ShudderInstead(const EnemyType& t, uint32_t o) {
  wr8(o + kStep5, 0);
  wr8(o + kReaction, 0);
  Shudder(t, o);
}

void KnockdownStart(const EnemyType& t, uint32_t o) {
  wr8(o + kGrab, 0);
  // Changing stance or getting up, it only shudders.
  if (rd8(o + kSub) >= 18) return ShudderInstead(t, o);
  wr8(o + kStun, 0);
  wr8(o + kReaction, 4);
  Call(o, birch_obj_target_player);
  if (rd8(o + kAirborne) == 0) {
    wr8(o + kAirborne, 9);
    if (!Ready(o)) {
      wr8(o + kStep5, 2);
      SetMotion(o, Behind(o, Fx(3.375)), Fx(4.5), int32_t(0xFFFF8600));
      Play(o, kKnockUp);
      return Draw(o);
    }
  }
  wr8(o + kStep5, 4);
  SetMotion(o, Behind(o, Fx(3.0)), Fx(4.875), int32_t(0xFFFFA000));
  Play(o, kKnockdown);
  Draw(o);
}

// A fall's pass: true on landing (sound 90 and a burst of debris).
bool Lands(uint32_t o) {
  if (MoveFall(o)) {
    if (rd8(o + kVariant) != 0) Call(o, birch_obj_keep_on_screen);
    Collide(o);
    TickDraw(o);
    return false;
  }
  Sound(90);
  Call(o, birch_spawn_type24_burst);
  return true;
}

void KnockUpFall(const EnemyType&, uint32_t o) {
  if (!Lands(o)) return;
  ClearReaction(o);
  wr8(o + kAirborne, 0);
  wr8(o + kSub, kSubWalk);
  Decide(o);
}

void KnockdownFall(const EnemyType&, uint32_t o) {
  if (!Lands(o)) return;
  ClearReaction(o);
  wr8(o + kAirborne, 0);
  wr8(o + kSub, kSubGettingUp);
  Play(o, kGetUp);
  Draw(o);
}

void Mode2Test(const EnemyType& t, uint32_t o) {
  if (rd8(o + kAirborne) != 0) {
    wr8(o + kReaction, 4);
    return Mode4(t, o);
  }
  if (rd8(o + kSub) >= 18) return ShudderInstead(t, o);
  if (HeavyStun(o)) return KnockdownStart(t, o);
  // In the ready stance a flinch is only a shudder.
  if (Ready(o)) return ShudderInstead(t, o);
  wr8(o + kGrab, 0);
  wr8(o + kStep5, 2);
  Call(o, birch_obj_target_player);
  Play(o, kFlinch);
  Draw(o);
}

void Flinching(const EnemyType&, uint32_t o) {
  if (!EndOnB38(o)) return TickDraw(o);
  ClearReaction(o);
  wr8(o + kSub, kSubWalk);
  Decide(o);
}

constexpr EnemyStep kMode2[5] = {Mode2Test, Flinching, KnockdownStart, KnockUpFall, KnockdownFall};
constexpr EnemyStep kMode4[3] = {KnockdownStart, KnockUpFall, KnockdownFall};

void Mode2(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep5), kMode2, 5, "reaction step"); }
void Mode4(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep5), kMode4, 3, "reaction step"); }

constexpr EnemyStep kReactions[3] = {Shudder, Mode2, Mode4};

// ---- Defeat steps (+3) ------------------------------------------------------------------------------

void DefeatLaunch(const EnemyType&, uint32_t o) {
  wr8(o + kStatus, 3);
  wr8(o + kAirborne, 9);
  SetMotion(o, Behind(o, Fx(1.5)), Fx(4.5), int32_t(0xFFFFD800));
  wr8(o + kSub, 2);
  Play(o, kKnockdown);
  Draw(o);
}

void DefeatFall(const EnemyType&, uint32_t o) {
  if (MoveFall(o)) {
    if (rd8(o + kVariant) != 0) Call(o, birch_obj_keep_on_screen);
    Collide(o);
    return TickDraw(o);
  }
  Sound(30);
  BossVictoryTexts(o, 74);
  Sound(90);
  Call(o, birch_spawn_type24_burst);
  wr8(o + kAirborne, 0);
  if (rd8(o + kVariant) == 0) {
    wr8(o + kSub, 4);
  } else {
    wr8(o + kSub, 6);
    wr8(o + kCount46, 180);
  }
  Play(o, kLying);
  Draw(o);
}

// Variant 0 blinks away (the frame's vanish).
void DefeatBlink(const EnemyType& t, uint32_t o) { birch_enemy_defeat_vanish(t, o); }

void DefeatLie(const EnemyType&, uint32_t o) {
  TickDraw(o);
  if (!CountDown(o, kCount46)) return;
  wr8(o + kSub, 8);
  wr8(A5() + kRoundWon, 1);
  cpu.d0 = 75;
  birch_msg_print();
  cpu.a0 = o;
}

void DefeatRest(const EnemyType&, uint32_t o) { TickDraw(o); }

void Thrown(uint32_t o, uint32_t item, int32_t vx) {
  cpu.a0 = o;
  cpu.d1 = item;
  cpu.d2 = uint32_t(vx);
  cpu.d3 = 0;
  birch_spawn_thrown();
  cpu.a0 = o;
}

}  // namespace

// The round ends once (then +3 is 12, where it rests).
const EnemyStep kDefeatSteps[7] = {DefeatLaunch, DefeatFall, DefeatBlink, DefeatLie, BossRoundEnd, nullptr, DefeatRest};

void React(uint32_t o) {
  if (Dispatch(Type15(), o, rd8(o + kReaction), kReactions, 3, "reaction")) Call(o, birch_obj_cull_far);
}

void WipeSteps(uint32_t o) {
  const uint32_t flag = rd8(A5() + kSweepFlag);
  wr8(o + kRoutine, 4);
  wr8(o + kSub, 0);
  if (flag != 0) {
    // 2: the others leave without items after a boss's fall.
    if (flag != 2) Drop(o, kWipeItem);
  } else {
    Drop(o, kWipeItem2);
  }
  birch_enemy_defeat_step(Type15(), o);
}

void Award(uint32_t o) {
  // The triple is read by +28, which a blow that is not a player's leaves
  // as it was: held to the three players.
  wr8(o + kPlayerRef, std::min<uint32_t>(rd8(o + kPlayerRef), 2));
  birch_enemy_award(Type15(), o);
}

void DefeatStart(uint32_t o) {
  Award(o);
  if (IsUnlockableOn(0) && rd8(A5() + kRunningGame) != 0) Award(o);
  wr8(o + kRoutine, 4);
  wr8(o + kSub, 0);
  Sound(50);
  const uint32_t killer = Killer(o);
  if (killer != 0) wr8(killer + kPlDefeatCount, rd8(killer + kPlDefeatCount) + 1);
  if (rd8(o + kVariant) != 0) {
    if (killer != 0) wr8(killer + kPlBossSlayer, 1);
    wr8(A5() + kSweepFlag, 2);
    wr8(A5() + kClockStop, 1);
    Call(o, birch_spawn_pair);
    Thrown(o, 0x0600, Fx(3.0));
    if (cpu.d0 != 0) Thrown(o, 0x0600, Fx(-3.0));
  } else {
    const uint32_t hitter = Hitter(o);
    const bool low = hitter != 0 && int16_t(rd16(hitter + kVitality)) < 20;
    Call(o, low ? birch_ai_pick_action_t2 : birch_ai_pick_action_t1);
    const uint32_t at = (cpu.d1 & 0xFF) / 2;
    const uint16_t* drops = low ? kDropsLow : kDrops;
    if (at < 4) Drop(o, drops[at]);
  }
  birch_enemy_defeat_step(Type15(), o);
}

}  // namespace birch::en::t15
