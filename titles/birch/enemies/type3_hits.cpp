// Enemy type 3: its entry and initialise, the main routine's hit check with
// the guard against frontal blows, the reactions, the boss's banner and
// reinforcement calls, and the defeat, which for the boss ends the round.
#include "titles/birch/data/char_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/type3.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/players.h"

namespace birch::enemy::t3 {

namespace {

// Guard rows by the vitality band (81 or more, 41-80, 40 or less) and row
// (0 the brawler, 1 the boss against one player, 2 the boss against more,
// a choice of ours): the columns (a bit each) that turn a hit into a guard.
constexpr uint16_t kGuardRows[3][3] = {{0, 1 << 4, 1 << 8},
                                       {1 << 4 | 1 << 10, 1 << 8 | 1 << 12, 1 << 4 | 1 << 10},
                                       {1 << 8, 1 << 4, 1 << 2 | 1 << 10}};
// The columns by band and variant that end a guard in a rush.
constexpr uint16_t kRushRows[3][2] = {
    {1 << 4 | 1 << 6 | 1 << 10 | 1 << 13, 1 << 1 | 1 << 6 | 1 << 10},
    {0x7DFA, 1 << 1 | 1 << 4 | 1 << 6 | 1 << 10 | 1 << 12 | 1 << 14},
    {0xFFFF, 1 << 1 | 1 << 2 | 1 << 4 | 1 << 5 | 1 << 6 | 1 << 8 | 1 << 10 | 1 << 11 | 1 << 12 | 1 << 14}};

// Drops (variant 0 only): the hitter below 20 vitality, at 20 or more.
constexpr uint16_t kDropsLow[2][4] = {{0x0600, 0x0802, 0, 0}, {}};
constexpr uint16_t kDropsHigh[2][4] = {{0x0802, 0x0800, 0x0801, 0}, {}};
constexpr uint16_t kSweepDropA = 0x0803, kSweepDropB = 0x0600;

constexpr uint16_t kScoreFirst[4][4] = {{84, 128}, {116, 128}, {124, 128}, {132, 128}};
constexpr uint16_t kScoreSecond[4][4] = {{48, 112}, {84, 112}, {104, 112}, {116, 112}};
constexpr ScoreTables kScores = {kScoreFirst, kScoreSecond};

// The messages of the boss's fall: the round's title, then the hitter's
// pair by character.
constexpr uint32_t kMsgRoundWon = 34, kMsgBossDown = 75;
constexpr uint8_t kMsgPairs[3][2] = {{68, 70}, {67, 70}, {69, 70}};

uint32_t Band(uint32_t o) {
  const uint32_t v = rd16(o + kVitality);
  return v >= 81 ? 0 : v >= 41 ? 1 : 2;
}

void Slide(uint32_t o) { wr32(o + kX, rd32(o + kX) + rd32(o + kVx)); }
void KeepOnScreen(uint32_t o) {
  if (rd8(o + kVariant) != 0) Call(o, birch_obj_keep_on_screen);
}
void Cull(uint32_t o) {
  if (rd8(A5() + kStage) != 0) Call(o, birch_obj_cull_far);
}

// The hitter when its link leads to a live record; else none.
uint32_t Hitter(uint32_t o) {
  const uint32_t h = FrameHitter(o);
  return h != 0 && rd8(h + kStatus) != 0 ? h : 0;
}
bool IsPlayer(uint32_t p) { return p != 0 && rd8(p + kPoolId) == kPoolIdPlayer; }

void ReactionEnds(uint32_t o, bool airborne_too) {
  for (uint32_t f : {kHitMark, kReaction, kInReaction, kWaitTimer, kTurnPending, kCounterArmed, kHitterAirborne})
    wr8(o + f, 0);
  wr16(o + kWork4, 0);
  if (airborne_too) wr8(o + kAirborne, 0);
}

// ---- Reactions ---------------------------------------------------------------------------

void Launch(uint32_t o) {
  wr8(o + kGrab, 0);
  wr8(o + kWork5, rd8(o + kWork5) + 2);
  wr8(o + kStun, 0);
  TargetPlayer(o);
  Fly(o, 4, 0x4A000, uint32_t(-0x6000), 0x30000);
  StartAnim(o, kLaunch);
  Draw(o);
}

void InAir(uint32_t o) {
  KeepOnScreen(o);
  Collide(o);
  Tick(o);
}

void Fall(uint32_t o) {
  if (FrameFallLands(o, InAir)) {
    wr8(o + kWork5, rd8(o + kWork5) + 2);
    SpeedBack(o, 0x18000);
    StartAnim(o, kLying);
  }
  Draw(o);
}

void Lie(uint32_t o) {
  if (AtEnd(o)) {
    ReactionEnds(o, true);
    wr8(o + kSubroutine, 24);
    StartAnim(o, kGetUp);
    return Draw(o);
  }
  Slide(o);
  KeepOnScreen(o);
  Collide(o);
  Tick(o);
  Draw(o);
}

void Launched(uint32_t o) {
  switch (rd8(o + kWork5)) {
    case 0: return Launch(o);
    case 2: return Fall(o);
    default: return Lie(o);
  }
}

void Flinch(uint32_t o) {
  wr8(o + kGrab, 0);
  if (rd8(o + kAirborne) != 0) {
    wr8(o + kReaction, 4);
    return Launched(o);
  }
  if (rd8(o + kWork5) == 0) {
    TargetPlayer(o);
    wr8(o + kWork5, 2);
    StartAnim(o, HeavyStun(o) ? kHeavyFlinch : kLightFlinch);
    return Draw(o);
  }
  if (!AtEnd(o)) {
    Draw(o);
    return Tick(o);
  }
  ReactionEnds(o, false);
  const uint32_t limits = rd32(o + kStunLimits);
  if (rd8(o + kVariant) == 0 && limits != 0 && rd8(o + kStun) >= rd8(limits)) return StanceStart(o);
  Decide(o);
}

void KnockBack(uint32_t o) {
  wr8(o + kWork5, 2);
  if (HeavyStun(o)) return Launch(o);
  wr8(o + kGrab, 0);
  TargetPlayer(o);
  SpeedBack(o, 0x3C000);
  Dust(o);
  StartAnim(o, kSlideBack);
  Draw(o);
}

void SlideBack(uint32_t o) {
  if (AtEnd(o)) {
    for (uint32_t f : {kHitMark, kReaction, kInReaction, kWaitTimer, kTurnPending, kCounterArmed}) wr8(o + f, 0);
    wr16(o + kWork4, 0);
    if ((rd16(o + kVitality) >= 80 || rd8(o + kHitterAirborne) == 0) && OnScreen(o)) return Grab(o);
    wr8(o + kSubroutine, 2);
    return LaneChange(o);
  }
  if (rd8(o + kHitterAirborne) == 0) wr8(o + kHitterAirborne, rd8(Target(o) + kAirborne));
  Slide(o);
  KeepOnScreen(o);
  Collide(o);
  Tick(o);
  Draw(o);
}

void KnockedBack(uint32_t o) {
  switch (rd8(o + kWork5)) {
    case 0: return KnockBack(o);
    case 2: return SlideBack(o);
    case 4: return Fall(o);
    default: return Lie(o);
  }
}

void React(uint32_t o) {
  switch (rd8(o + kReaction)) {
    case 0: Flinch(o); break;
    case 2: KnockedBack(o); break;
    case 4: Launched(o); break;
    default:
      // A reaction byte no hit routine writes: the reaction ends.
      ReactionEnds(o, false);
      Decide(o);
      break;
  }
  Cull(o);
}

// ---- Hits ----------------------------------------------------------------------------------------

void CheckReinforce(uint32_t o) {
  const uint32_t threshold = rd16(o + kThreshold);
  if (rd16(o + kVitality) > threshold) return;
  wr16(o + kThreshold, threshold - (rd16(o + kVitalityMax) >> 2));
  wr8(A5() + kReinforce, 136);
}

void DefeatStep(uint32_t o);

void DefeatStart(uint32_t o) {
  FrameAwardTwice(o, kScores);
  Sound(48);
  FrameCountDefeat(o);
  const uint32_t hitter = Hitter(o);
  if (rd8(o + kVariant) != 0) {
    if (IsPlayer(hitter)) wr8(hitter + kPlBossDown, 1);
    wr8(A5() + kEnemyWipe, 2);
    wr8(A5() + kClockStop, 1);
  } else {
    FrameDrop(o, birch_ai_pick_action_t2, kDropsLow, birch_ai_pick_action_t1, kDropsHigh);
  }
  DefeatStep(o);
}

void Guard(uint32_t o, uint32_t hitter) {
  if (rd16(o + kVitality) == 0 && IsPlayer(hitter)) {
    wr8(hitter + kPlLastType, 255);
    wr8(hitter + kPlRun, 0);
  }
  wr16(o + kVitality, rd16(o + kVitalityShown));
  if (rd8(o + kVariant) == 0) Call(o, birch_obj_post_hit);
  wr8(o + kStatus, 3);
  wr8(o + kSubroutine, 22);
  wr8(o + kGuardLock, 136);
  for (uint32_t f : {kHitMark, kReaction, kInReaction, kWaitTimer, kTurnPending, kHitterAirborne}) wr8(o + f, 0);
  wr16(o + kWork4, 0);
  Spark(o, 7, 34, 48);
  Dust(o);
  Sound(61);
  SpeedBack(o, 0x30000);
  StartAnim(o, kGuard);
  Draw(o);
}

// A hit since the last pass: the guard, or the turn, spark and reaction.
void Hit(uint32_t o) {
  wr8(o + kGrab, 0);
  const uint32_t hitter = Hitter(o);
  const uint32_t hitter_facing = hitter != 0 ? rd8(hitter + kFacing) : 0;
  const uint32_t variant = rd8(o + kVariant);
  if (hitter_facing != rd8(o + kFacing) && rd8(o + kAttackKind) != 11 && rd8(o + kGuardLock) == 0) {
    const uint32_t row = variant == 0 ? 0 : rd8(A5() + kPlayerCount) == 1 ? 1 : 2;
    if ((kGuardRows[Band(o)][row] >> (Rand() & 15)) & 1) return Guard(o, hitter);
  }
  wr8(o + kFacing, hitter != 0 ? hitter_facing ^ 0x20 : 0);
  wr8(o + kGuardLock, 0);
  Call(o, variant != 0 ? birch_enemy_bar_refresh : birch_obj_post_hit);
  wr16(o + kVitalityShown, rd16(o + kVitality));
  if (rd8(o + kHitEffectByte) != 7) {
    Spark(o, 0, 0, 48);
    Sound(59);
  }
  if (rd16(o + kVitality) == 0) return DefeatStart(o);
  if (variant != 0) CheckReinforce(o);
  React(o);
}

// ---- Defeat ---------------------------------------------------------------------------------------

void BigDigit(uint32_t digit, uint32_t column, uint32_t row) {
  cpu.d0 = digit;
  cpu.d2 = 8;
  cpu.a1 = BirchImageAddr(kScroll1Map) + column * 128 + row * 4;
  birch_draw_big_digit();
}

void BossDownMessages(uint32_t o) {
  Sound(30);
  cpu.d0 = kMsgRoundWon;
  birch_msg_print();
  BigDigit((rd8(A5() + kStage) + 1) & 15, 31, 8);
  const uint32_t hitter = Hitter(o);
  if (!IsPlayer(hitter)) return;
  for (uint32_t m : kMsgPairs[rd8(hitter + kPlCharacter) % 3]) {
    cpu.d0 = m;
    birch_msg_print();
  }
}

void DefeatStep(uint32_t o) {
  const bool boss = rd8(o + kVariant) != 0;
  switch (rd8(o + kSubroutine)) {
    case 0:
      FrameDefeatLaunch(o, 4, 0x46000, uint32_t(-0x3400), 0x1C000);
      StartAnim(o, kLaunch);
      return Draw(o);
    case 2:
      if (FrameFallLands(o, InAir, boss ? BossDownMessages : nullptr)) {
        wr8(o + kSubroutine, 4);
        SpeedBack(o, 0x18000);
        StartAnim(o, kLying);
      }
      return Draw(o);
    case 4:
      if (AtEnd(o)) {
        wr8(o + kSubroutine, boss ? 8 : 6);
        StartAnim(o, boss ? kBossRise : kVanish);
        return Draw(o);
      }
      Slide(o);
      KeepOnScreen(o);
      Collide(o);
      Tick(o);
      return Draw(o);
    case 6: return FrameVanish(o);
    case 8:
      if (AtEnd(o)) {
        const bool right_half = S16(o, kXi) > S16(A5(), kCameraX) + 192;
        wr8(o + kFacing, right_half ? 0x20 : 0);
        wr32(o + kVx, right_half ? uint32_t(-0x10000) : 0x10000);
        wr8(o + kTimer, 80);
        wr8(o + kSubroutine, 10);
        StartAnim(o, kBossWalk);
      } else {
        Tick(o);
      }
      return Draw(o);
    case 10:
      if ((rd8(o + kTimer) - 1) % 256 == 0) {
        wr8(o + kTimer, 0);
        wr8(o + kSubroutine, 12);
        StartAnim(o, kBossFinale);
      } else {
        wr8(o + kTimer, rd8(o + kTimer) - 1);
        Slide(o);
        Tick(o);
      }
      return Draw(o);
    case 12: {
      const bool thud = (rd8(o + kFrameB39) & 0x80) != 0 && LastTick(o), end = AtEnd(o);
      Tick(o);
      Draw(o);
      if (thud) Sound(94);
      if (end) {
        wr8(o + kSubroutine, 14);
        wr8(A5() + kRoundWon, 1);
        wr8(o + kTimer, 30);
        cpu.d0 = kMsgBossDown;
        birch_msg_print();
      }
      return;
    }
    case 14:
      Tick(o);
      Draw(o);
      wr8(o + kTimer, rd8(o + kTimer) - 1);
      if (rd8(o + kTimer) == 0) wr8(o + kSubroutine, 16);
      return;
    case 16:
      Tick(o);
      Draw(o);
      // The round ends once: the pool id given back marks it done, so a
      // pass that still runs after the flow's change does not count
      // another round.
      if (rd8(o + kPoolId) == kPoolIdA) return;
      birch_all_players_flag();
      if (cpu.d0 != 0) return;
      --BirchRouteCounter;
      wr8(o + kPoolId, kPoolIdA);
      return birch_round_end();
    default: return Call(o, birch_enemy_release);
  }
}

// ---- The routines of +2 ----------------------------------------------------------------------------

void Init(uint32_t o) {
  if (!FrameInRange(o, rd8(o + kVariant), 2, "variant") || !FrameInRange(o, rd8(o + kSubvariant), 3, "entry mode"))
    return;
  FrameInit(o, kInit);
  if (rd8(o + kVariant) != 0 && rd8(A5() + kPlayerCount) != 1) {
    wr16(o + kVitalityMax, 200);
    wr16(o + kVitality, 200);
    wr16(o + kVitalityShown, 200);
  }
  for (uint32_t f : {kWaitTimer, kTurnPending, kCounterArmed, kGuardLock, kHitterAirborne}) wr8(o + f, 0);
  if (rd8(o + kVariant) == 0) return;
  for (uint32_t f : {kBannerRoutine, kBannerBlink, kBannerTime}) wr8(o + f, 0);
  wr8(o + kPoolId, 6);
  wr16(o + kThreshold, rd8(A5() + kPlayerCount) == 1 ? 120 : 150);
  Sound(13);
  Call(o, birch_spawn_type49_pair);
  Call(o, birch_enemy_bar_show);
}

void Main(uint32_t o) {
  if (rd8(o + kVariant) == 0) {
    if (rd8(A5() + kEnemyWipe) != 0 || rd8(A5() + kEnemyWipeB) != 0) {
      const bool a = rd8(A5() + kEnemyWipe) != 0;
      FrameSweep(o, a ? kSweepDropA : kSweepDropB, a);
      return DefeatStep(o);
    }
  } else if (rd8(A5() + kBannerShow) != 0) {
    Call(o, birch_enemy_bar_show);
    wr8(A5() + kBannerShow, 0);
  }
  Call(o, birch_obj_counter_step);
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) return Hit(o);
  if (rd8(o + kHold) != 0) {
    wr8(o + kHold, rd8(o + kHold) - 1);
    return Draw(o);
  }
  if (rd8(o + kInReaction) != 0) return React(o);
  RunState(o);
  Cull(o);
}

// ---- Animations ---------------------------------------------------------------------------------

namespace sp = birch::sprites;

struct Chains {
  uint32_t chain[2][kAnimCount];
};

Chains MakeChains() {
  Chains c{};
  for (uint32_t v = 0; v < 2; ++v) {
    const AnimLook look = {1, uint8_t(v == 0 ? 12 : 13), EndMark::kB38};
    auto& a = c.chain[v];
    a[kIdle] = EnemyChain(look, {{sp::kStand, 30, 0, 0, 23}, {sp::kGuard, 30, 0, 0, 23}}, true);
    a[kWalk] = EnemyChain(look, {{sp::kWalkA, 8, 0, 0, kCodeWalk}, {sp::kWalkB, 8, 0, 0, kCodeWalk}}, true);
    a[kSidestep] = EnemyChain(look, {{sp::kWalkB, 10, 0, 0, kCodeSidestep}, {sp::kStand, 6, 0, 0, kCodeSidestep}}, true);
    a[kRun] = EnemyChain(look, {{sp::kWalkA, 4, 0, 0, kCodeRun}, {sp::kWalkB, 4, 0, 0, kCodeRun}}, true);
    a[kTaunt] = EnemyChain(look, {{sp::kCheer, 20, 0, 0, kCodeTaunt}, {sp::kStand, 20, 0, 0, kCodeTaunt}}, true);
    a[kBlow1] = EnemyChain(look, {{sp::kWindUp, 6, 0, 0, 0}, {sp::kStrike, 6, 0, 0, 0, true}, {sp::kStand, 1, 0, 0, 0}});
    a[kBlow2] = EnemyChain(look, {{sp::kBack, 5, 0, 0, 1}, {sp::kThrust, 6, 0, 0, 1, true}, {sp::kStand, 1, 0, 0, 1}});
    a[kBlow3] = EnemyChain(look, {{sp::kWindUp, 8, 0, 0, 8}, {sp::kStrike, 8, 0, 0, 8, true}, {sp::kStand, 1, 0, 0, 8}});
    a[kBlow4] = EnemyChain(look, {{sp::kCrouch, 8, 0, 0, 9}, {sp::kThrust, 10, 0, 0, 9, true}, {sp::kStand, 1, 0, 0, 9}});
    a[kBlow5] = EnemyChain(look, {{sp::kBack, 6, 0, 0, 2}, {sp::kStrike, 6, 0, 0, 2, true}, {sp::kStand, 1, 0, 0, 2}});
    // The grab: the reach and its window (cue 2 closes it), then the hold
    // whose frame of cue 4 turns about and whose +39 = 2 lets go.
    a[kGrab] = EnemyChain(look, {{sp::kThrust, 6, 0, 0, 24, true},
                                 {sp::kThrust, 6, 2, 0, 24, true},
                                 {sp::kGuard, 10, 0, 0, 25},
                                 {sp::kBack, 10, 4, 0, 25},
                                 {sp::kStrike, 8, 0, 2, 25},
                                 {sp::kStand, 1, 0, 0, 25}});
    a[kRush] = EnemyChain(look, {{sp::kWalkA, 4, 0, 0, 9, true}, {sp::kWalkB, 4, 0, 0, 9, true},
                                 {sp::kWalkA, 4, 0, 0, 9, true}, {sp::kWalkB, 4, 0, 0, 9, true},
                                 {sp::kThrust, 12, 0, 0, 9, true}});
    a[kGuard] = EnemyChain(look, {{sp::kGuard, 14, 0, 0, 14}, {sp::kGuard, 6, 0, 0, 14}});
    a[kLightFlinch] = EnemyChain(look, {{sp::kHurt, 10, 0, 0, 16}, {sp::kStand, 1, 0, 0, 16}});
    a[kHeavyFlinch] = EnemyChain(look, {{sp::kHurt, 20, 0, 0, 17}, {sp::kBack, 1, 0, 0, 17}});
    a[kSlideBack] = EnemyChain(look, {{sp::kHurt, 16, 0, 0, 17}, {sp::kBack, 1, 0, 0, 17}});
    a[kLaunch] = EnemyChain(look, {{sp::kHurt, 6, 0, 0, 17}, {sp::kJump, 60, 0, 0, 17}});
    a[kLying] = EnemyChain(look, {{sp::kLie, 30, 0, 0, 18}, {sp::kLie, 1, 0, 0, 18}});
    a[kGetUp] = EnemyChain(look, {{sp::kCrouch, 12, 0, 0, 18}, {sp::kStand, 1, 0, 0, 18}});
    a[kStance] = EnemyChain(look, {{sp::kGuard, 12, 0, 0, 23}, {sp::kCrouch, 12, 0, 0, 23}}, true);
    a[kStanceEnd] = EnemyChain(look, {{sp::kStand, 8, 0, 0, 23}, {sp::kStand, 1, 0, 0, 23}});
    a[kVanish] = EnemyChain(look, {{sp::kLie, 60, 0, 0, 18}});
    a[kBossRise] = EnemyChain(look, {{sp::kCrouch, 30, 0, 0, 18}, {sp::kStand, 1, 0, 0, 18}});
    a[kBossWalk] = EnemyChain(look, {{sp::kWalkA, 10, 0, 0, 18}, {sp::kWalkB, 10, 0, 0, 18}}, true);
    // The finale: a fall to the knees (its thud on the frame of +39 bit 7).
    a[kBossFinale] = EnemyChain(look, {{sp::kHurt, 30, 0, 0, 18}, {sp::kCrouch, 20, 0, 0x80, 18}, {sp::kLie, 40, 0, 0, 18}});
  }
  return c;
}

const Chains kChains = MakeChains();

}  // namespace

uint32_t AnimChain(uint32_t variant, Anim a) { return kChains.chain[variant & 1][a]; }

void GuardState(uint32_t o) {
  if (!(rd8(o + kFrameB38) & 0x80)) {
    Slide(o);
    Collide(o);
    Draw(o);
    return Tick(o);
  }
  wr8(o + kStatus, 1);
  if (!LastTick(o)) {
    Draw(o);
    return Tick(o);
  }
  if (((kRushRows[Band(o)][rd8(o + kVariant) & 1] >> (Rand() & 15)) & 1) == 0) return Decide(o);
  Steps(o, 768);
  Sound(97);
  wr8(o + kSubroutine, 26);
  StartAnim(o, kRush);
  Draw(o);
  wr8(o + kDirection, rd8(o + kFacing) != 0 ? 24 : 8);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
}

}  // namespace birch::enemy::t3

void birch_enemy3_entry() {
  using namespace birch::enemy;
  using namespace birch::enemy::t3;
  const uint32_t o = cpu.a0;
  if (rd8(o + kVariant) != 0) Call(o, birch_enemy_bar_tick);
  switch (FrameRoutineIndex(o)) {
    case 0: return Init(o);
    case 1: return Main(o);
    case 2: return DefeatStep(o);
    case 3: return Call(o, birch_enemy_release);
    default: return;
  }
}
