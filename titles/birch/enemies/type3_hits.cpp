// Enemy type 3: its entry and initialise, the main routine's hit check with
// the guard against frontal blows, the reactions, the boss's banner and
// reinforcement calls, and the defeat, which for the boss ends the round.
#include "shell/title/title_settings.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_types.h"
#include "titles/birch/enemies/type3.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/players.h"

namespace birch::en::t3 {

namespace {

// Approach offsets: +162 is 96 or -96 and +164 56 or -56, the sign by column.
constexpr int8_t kSigns[2][16] = {{1, -1, 1, -1, 1, 1, 1, -1, -1, 1, -1, -1, -1, -1, 1, 1},
                                  {1, -1, 1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1, 1, 1, -1}};

// Hit, stun and limit rows (variants 0 and 1).
constexpr uint8_t kHitRows[2][32] = {{8, 10, 8, 0, 0, 0, 0, 0, 18, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20},
                                     {10, 14, 10, 0, 0, 0, 0, 0, 20, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24}};
constexpr uint8_t kStunRows[2][32] = {{4, 5, 4, 0, 0, 0, 0, 0, 9, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10},
                                      {5, 7, 5, 0, 0, 0, 0, 0, 10, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12}};
constexpr uint8_t kLimitRows[2][3] = {{42, 39, 36}, {54, 51, 48}};
constexpr uint16_t kVitalities[2] = {120, 160};

// Both tables are worked out from the sign rows above, so a sign entry of -1 becomes -96 in the X
// table and -56 in the Z table at the same column.
constexpr auto kOffsetsX = SignedOffsets(kSigns, 96), kOffsetsZ = SignedOffsets(kSigns, 56);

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
constexpr uint16_t kSweepA[2] = {0x0803, 0}, kSweepB[2] = {0x0600, 0};

constexpr uint8_t kScoreFirst[4][2] = {{84, 128}, {116, 128}, {124, 128}, {132, 128}};
constexpr uint8_t kScoreSecond[4][2] = {{48, 112}, {84, 112}, {104, 112}, {116, 112}};

// The messages of the boss's fall: the round's title, then the hitter's
// pair by character.
constexpr uint32_t kMsgRoundWon = 34, kMsgBossDown = 75;
constexpr uint8_t kMsgPairs[3][2] = {{68, 70}, {67, 70}, {69, 70}};

// The band depends on when it is asked for: Hit calls it with the vitality already lowered by the
// blow, GuardState after Guard has restored it. A blow from 90 to 80 thus picks its guard row from
// band 1, while the rush after that guard is drawn from band 0.
uint32_t Band(uint32_t o) {
  const uint32_t v = rd16(o + kVitality);
  return v >= 81 ? 0 : v >= 41 ? 1 : 2;
}

// The sum is unsigned and wraps, which is how a leftward speed such as uint32_t(-0x10000) lowers
// X.
void Slide(uint32_t o) { wr32(o + kX, rd32(o + kX) + rd32(o + kVx)); }
void KeepOnScreen(uint32_t o) {
  if (rd8(o + kVariant) != 0) Call(o, birch_obj_keep_on_screen);
}
// A pass of a slide along the ground (the boss kept on the screen).
void SlideStep(uint32_t o) {
  Slide(o);
  KeepOnScreen(o);
  Collide(o);
  Tick(o);
  Draw(o);
}
// On stage 0 nothing is culled here, however far the enemy is from the screen.
void Cull(uint32_t o) {
  if (rd8(A5() + kStage) != 0) Call(o, birch_obj_cull_far);
}


// Clearing kInReaction is what returns Main to the sub-states; the caller must then choose the
// next one. Flinch passes false, since it gets this far only with kAirborne at 0, while Lie has to
// clear it or the next flinch would turn into a launch.
void ReactionEnds(uint32_t o, bool airborne_too) {
  for (uint32_t f : {kHitMark, kReaction, kInReaction, kWaitTimer, kTurnPending, kCounterArmed, kHitterAirborne})
    wr8(o + f, 0);
  wr16(o + kWork4, 0);
  if (airborne_too) wr8(o + kAirborne, 0);
}

// ---- Reactions ---------------------------------------------------------------------------

void Launch(uint32_t o) {
  wr8(o + kGrab, 0);
  // The step is advanced rather than set because two reactions come through here. Launched arrives
  // with 0 and goes on to 2, KnockedBack arrives with 2 and goes on to 4, and both of those are
  // Fall in their own switch.
  wr8(o + kWork5, rd8(o + kWork5) + 2);
  wr8(o + kStun, 0);
  TargetPlayer(o);
  Fly(o, 4, 0x4A000, uint32_t(-0x6000), 0x30000);
  StartAnim(o, kLaunch);
  Draw(o);
}

// Handed to FallLands as its callback. It does not draw, because Fall and DefeatFall draw once
// themselves after FallLands returns.
void InAir(uint32_t o) {
  KeepOnScreen(o);
  Collide(o);
  Tick(o);
}

void Fall(uint32_t o) {
  if (FallLands(o, InAir)) {
    // Advanced by two again, from 2 to 4 in Launched or from 4 to 6 in KnockedBack; both values
    // reach Lie through the default case.
    wr8(o + kWork5, rd8(o + kWork5) + 2);
    SpeedBack(o, 0x18000);
    StartAnim(o, kLying);
  }
  Draw(o);
}

void Lie(uint32_t o) {
  if (EndOnB38(o)) {
    ReactionEnds(o, true);
    // Sub-state numbers go up in twos, so 24 is entry 12 of kSubstates.
    wr8(o + kSubroutine, 24);
    StartAnim(o, kGetUp);
    return Draw(o);
  }
  SlideStep(o);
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
  // An enemy hit in the air cannot flinch standing. Storing reaction 4 makes the coming passes
  // dispatch to Launched directly, and the call below starts it on this pass already.
  if (rd8(o + kAirborne) != 0) {
    wr8(o + kReaction, 4);
    return Launched(o);
  }
  const uint32_t variant = rd8(o + kVariant);
  if (rd8(o + kWork5) == 0) return FlinchStart(o, AnimChain(variant, kHeavyFlinch), AnimChain(variant, kLightFlinch));
  if (!EndOnB38(o)) {
    Draw(o);
    return Tick(o);
  }
  // Reached when the flinch animation has ended. The reaction is cleared first, so that the state
  // chosen by StanceStart or Decide is not overridden by React on the next pass.
  ReactionEnds(o, false);
  const uint32_t limits = rd32(o + kLimitRow);
  // Enough stun built up over several hits sends the brawler into its stance instead of a normal
  // decision. The limit is the first byte of the row kLimitRow points to, and a zero pointer means
  // no limit; the boss skips this test.
  if (variant == 0 && limits != 0 && rd8(o + kStun) >= rd8(limits)) return StanceStart(o);
  Decide(o);
}

void KnockBack(uint32_t o) {
  // Written before the stun test on purpose: Launch adds 2 to it, giving 4, which is Fall. Left at
  // 0 it would become 2 and the launched enemy would run SlideBack.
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
  if (EndOnB38(o)) {
    // kHitterAirborne is left out of this list because the test below still needs it.
    for (uint32_t f : {kHitMark, kReaction, kInReaction, kWaitTimer, kTurnPending, kCounterArmed}) wr8(o + f, 0);
    wr16(o + kWork4, 0);
    // The enemy answers with a grab if it is on the screen and either has 80 vitality or more or
    // its target stayed on the ground during the slide. At 79 with the target seen in the air it
    // changes lane instead.
    if ((rd16(o + kVitality) >= 80 || rd8(o + kHitterAirborne) == 0) && OnScreen(o)) return Grab(o);
    wr8(o + kSubroutine, 2);
    return LaneChange(o);
  }
  // Latches the target's airborne byte: once nonzero it is kept, so a jump at any pass of the
  // slide counts at its end, even if the target has landed by then.
  if (rd8(o + kHitterAirborne) == 0) wr8(o + kHitterAirborne, rd8(Target(o) + kAirborne));
  SlideStep(o);
}

void KnockedBack(uint32_t o) {
  switch (rd8(o + kWork5)) {
    case 0: return KnockBack(o);
    case 2: return SlideBack(o);
    case 4: return Fall(o);
    default: return Lie(o);
  }
}

// Indexed by half of kReaction: 0 flinches, 2 knocks back, 4 launches.
const EnemyStep kReactions[3] = {Step<Flinch>, Step<KnockedBack>, Step<Launched>};

void React(uint32_t o) {
  if (Dispatch(kEnemy3, o, rd8(o + kReaction), kReactions, 3, "reaction")) Cull(o);
}

// ---- Hits ----------------------------------------------------------------------------------------

void CheckReinforce(uint32_t o) {
  // The boss calls at each quarter lost. Alone against one player, with 160 vitality, the
  // thresholds are 120, 80 and 40; against more, with 200, they are 150, 100 and 50. One hit
  // lowers the threshold by one step at most, so a drop past two of them makes its second call on
  // the next hit that lands. Hit handles zero vitality first, so a threshold of 0 is never met.
  const uint32_t threshold = rd16(o + kThreshold);
  if (rd16(o + kVitality) > threshold) return;
  wr16(o + kThreshold, threshold - (rd16(o + kVitalityMax) >> 2));
  wr8(A5() + kReinforce, 136);
}

// The boss drops nothing: its fall clears the field and stops the clock.
void DefeatStart(uint32_t o) {
  if (rd8(o + kVariant) == 0) return birch_enemy_defeat_start(kEnemy3, o);
  birch_enemy_award(kEnemy3, o);
  if (IsUnlockableOn(0) && rd8(A5() + kRunningGame) != 0) birch_enemy_award(kEnemy3, o);
  Sound(48);
  // Routine 4 is birch_enemy_defeat_step and sub-state 0 is DefeatLaunch. The direct call at the
  // end starts the fall on this pass rather than the next.
  wr8(o + kRoutine, 4);
  wr8(o + kSubroutine, 0);
  const uint32_t hitter = Hitter(o);
  if (IsPlayer(hitter)) {
    wr8(hitter + kPlDefeatCount, rd8(hitter + kPlDefeatCount) + 1);
    wr8(hitter + kPlBossSlayer, 1);
  }
  // Main tests this flag for variant 0 only, so the brawlers still on the field are swept away
  // while the boss goes through its own defeat.
  wr8(A5() + kSweepFlag, 2);
  wr8(A5() + kClockStop, 1);
  birch_enemy_defeat_step(kEnemy3, o);
}

void Guard(uint32_t o, uint32_t hitter) {
  // Must come before the vitality is restored, since zero here is the sign that the guarded blow
  // would have been the last one.
  if (rd16(o + kVitality) == 0 && IsPlayer(hitter)) {
    wr8(hitter + kPlLastType, 255);
    wr8(hitter + kPlRun, 0);
  }
  // Undoes the blow: kVitalityShown still holds the value from before it. Making the two equal
  // also keeps Main from taking the same hit again on the next pass.
  wr16(o + kVitality, rd16(o + kVitalityShown));
  if (rd8(o + kVariant) == 0) Call(o, birch_obj_post_hit);
  wr8(o + kStatus, 3);
  wr8(o + kSubroutine, 22);
  // While this is nonzero Hit does not roll for another guard, so the next blow lands, and landing
  // clears it.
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
  // Different facings mean the two stand face to face; a blow from behind has equal facings and
  // cannot be guarded. Attack kind 11 gets through from either side.
  if (hitter_facing != rd8(o + kFacing) && rd8(o + kAttackKind) != 11 && rd8(o + kGuardLock) == 0) {
    const uint32_t row = variant == 0 ? 0 : rd8(A5() + kPlayerCount) == 1 ? 1 : 2;
    // One of 16 columns is drawn and its bit decides. A brawler with 60 vitality left has bits 4
    // and 10 set, so 2 columns in 16 guard; at 81 or more its row is 0 and it never does.
    if ((kGuardRows[Band(o)][row] >> (Rand() & 15)) & 1) return Guard(o, hitter);
  }
  // Turns the enemy toward the hitter by flipping the hitter's facing: 0 gives 0x20 and 0x20 gives
  // 0. Without a hitter it faces 0.
  wr8(o + kFacing, hitter != 0 ? hitter_facing ^ 0x20 : 0);
  wr8(o + kGuardLock, 0);
  Call(o, variant != 0 ? birch_enemy_bar_refresh : birch_obj_post_hit);
  // Marks the hit as dealt with, since Main recognises a hit by these two words differing.
  wr16(o + kVitalityShown, rd16(o + kVitality));
  if (rd8(o + kEffect) != 7) {
    Spark(o, 0, 0, 48);
    Sound(59);
  }
  // Tested before the reinforcement check, so a fatal blow calls nobody in.
  if (rd16(o + kVitality) == 0) return DefeatStart(o);
  if (variant != 0) CheckReinforce(o);
  React(o);
}

// ---- Defeat ---------------------------------------------------------------------------------------

void BigDigit(uint32_t digit, uint32_t column, uint32_t row) {
  // The drawing routine takes its arguments in registers. Columns lie 128 bytes apart and rows 4,
  // so column 31, row 8 is 31 * 128 + 8 * 4 = 4000 bytes into the map.
  cpu.d0 = digit;
  cpu.d2 = 8;
  cpu.a1 = BirchImageAddr(kScroll1Map) + column * 128 + row * 4;
  birch_draw_big_digit();
}

// DefeatFall passes this to FallLands as a callback, for the boss only. A hitter that is not a
// player gets the round's title and number but no message pair.
void BossDownMessages(uint32_t o) {
  Sound(30);
  cpu.d0 = kMsgRoundWon;
  birch_msg_print();
  // Stages count from 0, so stage 0 shows as 1.
  BigDigit((rd8(A5() + kStage) + 1) & 15, 31, 8);
  const uint32_t hitter = Hitter(o);
  if (!IsPlayer(hitter)) return;
  for (uint32_t m : kMsgPairs[rd8(hitter + kPlCharacter) % 3]) {
    cpu.d0 = m;
    birch_msg_print();
  }
}

void DefeatLaunch(uint32_t o) {
  wr8(o + kStatus, 3);
  Fly(o, 4, 0x46000, uint32_t(-0x3400), 0x1C000);
  wr8(o + kSubroutine, 2);
  StartAnim(o, kLaunch);
  Draw(o);
}

void DefeatFall(uint32_t o) {
  if (FallLands(o, InAir, rd8(o + kVariant) != 0 ? BossDownMessages : nullptr)) {
    wr8(o + kSubroutine, 4);
    SpeedBack(o, 0x18000);
    StartAnim(o, kLying);
  }
  Draw(o);
}

void DefeatSlide(uint32_t o) {
  if (EndOnB38(o)) {
    const bool boss = rd8(o + kVariant) != 0;
    // The paths part here: the boss goes to 8, BossRise, and the brawler to 6, the shared vanish
    // step.
    wr8(o + kSubroutine, boss ? 8 : 6);
    StartAnim(o, boss ? kBossRise : kVanish);
    return Draw(o);
  }
  SlideStep(o);
}

// The boss rises and walks toward the screen's middle.
void BossRise(uint32_t o) {
  if (EndOnB38(o)) {
    // With the camera at 100 the middle is at 292: a boss at 300 faces 0x20 and walks left, one at
    // 292 or less walks right. The walk lasts for the timer and does not check whether the middle
    // was reached.
    const bool right_half = S16(o, kXi) > S16(A5(), kCameraX) + 192;
    wr8(o + kFacing, right_half ? 0x20 : 0);
    wr32(o + kVx, right_half ? uint32_t(-0x10000) : 0x10000);
    wr8(o + kTimer, 80);
    wr8(o + kSubroutine, 10);
    StartAnim(o, kBossWalk);
  } else {
    Tick(o);
  }
  Draw(o);
}

void BossWalk(uint32_t o) {
  if (CountDown(o, kTimer)) {
    wr8(o + kSubroutine, 12);
    StartAnim(o, kBossFinale);
  } else {
    Slide(o);
    Tick(o);
  }
  Draw(o);
}

void BossFinale(uint32_t o) {
  // Both marks are read before Tick, which may move on to the next frame and hide them.
  const bool thud = EndOnB39(o), end = EndOnB38(o);
  Tick(o);
  Draw(o);
  if (thud) Sound(94);
  if (!end) return;
  // The win is flagged as soon as the finale ends, but the round itself ends two states later,
  // after the wait of BossWait and once RoundEnd finds the players done.
  wr8(o + kSubroutine, 14);
  wr8(A5() + kRoundWon, 1);
  wr8(o + kTimer, 30);
  cpu.d0 = kMsgBossDown;
  birch_msg_print();
}

void BossWait(uint32_t o) {
  DrawTick(o);
  if (CountDown(o, kTimer)) wr8(o + kSubroutine, 16);
}

// The round ends once every player in play has finished its own; the pool
// id given back marks it done, so that a pass still run after the flow's
// change counts no second round.
void RoundEnd(uint32_t o) {
  DrawTick(o);
  if (rd8(o + kPoolId) == kPoolIdA) return;
  // The answer comes back in cpu.d0; nonzero means waiting for another pass.
  birch_all_players_flag();
  if (cpu.d0 != 0) return;
  --BirchRouteCounter;
  wr8(o + kPoolId, kPoolIdA);
  birch_round_end();
}

// Indexed by half of kSubroutine. The brawler uses 0 to 6; the boss uses 0, 2 and 4, skips 6 and
// goes on from 8 to 16.
const EnemyStep kDefeat[9] = {Step<DefeatLaunch>, Step<DefeatFall>, Step<DefeatSlide>, birch_enemy_defeat_vanish,
                              Step<BossRise>,     Step<BossWalk>,   Step<BossFinale>,  Step<BossWait>,
                              Step<RoundEnd>};

// ---- The routines of +2 ----------------------------------------------------------------------------

void InitOwn(const EnemyType&, uint32_t o) {
  for (uint32_t f : {kWaitTimer, kTurnPending, kCounterArmed, kGuardLock, kHitterAirborne}) wr8(o + f, 0);
}

// The boss: more vitality against more players, the banner, its music and
// the stage's pair of type 49 objects.
void InitAfter(const EnemyType&, uint32_t o) {
  if (rd8(o + kVariant) == 0) return;
  const bool one_player = rd8(A5() + kPlayerCount) == 1;
  // Against one player the boss keeps the vitality it already has. Against more, all three words
  // are set together: if kVitality and kVitalityShown differed, Main would see a hit on its first
  // pass.
  if (!one_player) {
    wr16(o + kVitalityMax, 200);
    wr16(o + kVitality, 200);
    wr16(o + kVitalityShown, 200);
  }
  for (uint32_t f : {kBannerRoutine, kBannerBlink, kBannerTime}) wr8(o + f, 0);
  wr8(o + kPoolId, 6);
  wr16(o + kThreshold, one_player ? 120 : 150);
  Sound(13);
  Call(o, birch_spawn_type49_pair);
  Call(o, birch_enemy_bar_show);
}

void Main(uint32_t o) {
  // The order of the tests is a ranking: a sweep comes before everything else, a fresh hit breaks
  // into a hold or a running reaction, and a hold freezes both reactions and sub-states.
  if (rd8(o + kVariant) == 0) {
    if (rd8(A5() + kSweepFlag) != 0) return birch_enemy_sweep_a(kEnemy3, o);
    if (rd8(A5() + kSweepFlag2) != 0) return birch_enemy_sweep_b(kEnemy3, o);
  } else if (rd8(A5() + kBannerShow) != 0) {
    Call(o, birch_enemy_bar_show);
    wr8(A5() + kBannerShow, 0);
  }
  Target(o);
  Call(o, birch_obj_counter_step);
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) return Hit(o);
  if (rd8(o + kHold) != 0) {
    // During a hold the enemy is drawn but not ticked, so its animation stays on the same frame.
    wr8(o + kHold, rd8(o + kHold) - 1);
    return Draw(o);
  }
  if (rd8(o + kInReaction) != 0) return React(o);
  if (Dispatch(kEnemy3, o, rd8(o + kSubroutine), kSubstates, 14, "sub-state")) Cull(o);
}

// ---- Animations ---------------------------------------------------------------------------------

namespace sp = birch::sprites;

struct Chains {
  uint32_t chain[2][kAnimCount];
};

// Backing store for the chains, 2048 bytes per variant. It has to live as long as the program,
// because kChains refers to what is written here.
uint8_t g_area[2][2048];

Chains MakeChains() {
  Chains c{};
  auto t = [](uint32_t pose) { return sp::FoeTile(3, pose); };
  for (uint32_t v = 0; v < 2; ++v) {
    // The two variants share poses, times and codes; only the palette behind the attribute
    // differs.
    ChainWriter w(g_area[v], sizeof g_area[v], EnemyFigureAttribute(sp::kBrawlerPalettes[v]), kEnemyFigurePartList);
    auto& a = c.chain[v];
    // A held chain stays on its last frame, which suits moves whose state waits for an end mark; a
    // looped one repeats until the state starts another animation.
    auto held = [&](std::initializer_list<EnemyFrame> f) { return w.Chain(f, ChainEnd::kHold, kMark38); };
    auto loop = [&](std::initializer_list<EnemyFrame> f) { return w.Chain(f, ChainEnd::kLoop, kMark38); };
    // A frame is given as tile, ticks, cue, the +39 byte and the frame code; the optional last
    // flag is set on the frames of a blow, a reach or the rush.
    a[kIdle] = loop({{t(sp::kFoeStand), 30, 0, 0, 23}, {t(sp::kFoeStandB), 30, 0, 0, 23}});
    a[kWalk] = loop({{t(sp::kFoeWalkA), 8, 0, 0, kCodeWalk}, {t(sp::kFoeWalkB), 8, 0, 0, kCodeWalk}});
    a[kSidestep] = loop({{t(sp::kFoeBackA), 10, 0, 0, kCodeSidestep}, {t(sp::kFoeBackB), 6, 0, 0, kCodeSidestep}});
    a[kRun] = loop({{t(sp::kFoeRun), 4, 0, 0, kCodeRun}, {t(sp::kFoeWalkB), 4, 0, 0, kCodeRun}});
    a[kTaunt] = loop({{t(sp::kFoeTaunt), 20, 0, 0, kCodeTaunt}, {t(sp::kFoeCheer), 20, 0, 0, kCodeTaunt}});
    a[kBlow1] = held({{t(sp::kFoeWindUp), 6, 0, 0, 0}, {t(sp::kFoeStrike), 6, 0, 0, 0, true}, {t(sp::kFoeStand), 1, 0, 0, 0}});
    a[kBlow2] = held({{t(sp::kFoeBackA), 5, 0, 0, 1}, {t(sp::kFoeThrust), 6, 0, 0, 1, true}, {t(sp::kFoeStand), 1, 0, 0, 1}});
    a[kBlow3] = held({{t(sp::kFoeWindUp), 8, 0, 0, 8}, {t(sp::kFoeKick), 8, 0, 0, 8, true}, {t(sp::kFoeStand), 1, 0, 0, 8}});
    a[kBlow4] = held({{t(sp::kFoeCrouch), 8, 0, 0, 9}, {t(sp::kFoeThrust), 10, 0, 0, 9, true}, {t(sp::kFoeStand), 1, 0, 0, 9}});
    a[kBlow5] = held({{t(sp::kFoeBackB), 6, 0, 0, 2}, {t(sp::kFoeStrike), 6, 0, 0, 2, true}, {t(sp::kFoeStand), 1, 0, 0, 2}});
    // The grab: the reach and its window (cue 2 closes it), then the hold,
    // whose frame of cue 4 turns about and whose +39 = 2 lets go.
    a[kGrabAnim] = held({{t(sp::kFoeGrab), 6, 0, 0, 24, true},
                     {t(sp::kFoeGrab), 6, 2, 0, 24, true},
                     {t(sp::kFoeStandB), 10, 0, 0, 25},
                     {t(sp::kFoeBackA), 10, 4, 0, 25},
                     {t(sp::kFoeThrust), 8, 0, 2, 25},
                     {t(sp::kFoeStand), 1, 0, 0, 25}});
    // Unlike the blows, the rush has the flag on all its frames, through its full 4 * 4 + 12 = 28
    // ticks.
    a[kRush] = held({{t(sp::kFoeRun), 4, 0, 0, 9, true}, {t(sp::kFoeWalkB), 4, 0, 0, 9, true},
                     {t(sp::kFoeRun), 4, 0, 0, 9, true}, {t(sp::kFoeWalkB), 4, 0, 0, 9, true},
                     {t(sp::kFoeThrust), 12, 0, 0, 9, true}});
    a[kGuard] = held({{t(sp::kFoeStandB), 14, 0, 0, 14}, {t(sp::kFoeStandB), 6, 0, 0, 14}});
    a[kLightFlinch] = held({{t(sp::kFoeFlinch), 10, 0, 0, 16}, {t(sp::kFoeStand), 1, 0, 0, 16}});
    a[kHeavyFlinch] = held({{t(sp::kFoeHeavy), 20, 0, 0, 17}, {t(sp::kFoeFlinch), 1, 0, 0, 17}});
    a[kSlideBack] = held({{t(sp::kFoeHeavy), 16, 0, 0, 17}, {t(sp::kFoeFlinch), 1, 0, 0, 17}});
    // The flying pose is held, so it lasts however long the fall takes.
    a[kLaunch] = held({{t(sp::kFoeHeavy), 6, 0, 0, 17}, {t(sp::kFoeLaunch), 60, 0, 0, 17}});
    a[kLying] = held({{t(sp::kFoeLie), 30, 0, 0, 18}, {t(sp::kFoeLie), 1, 0, 0, 18}});
    a[kGetUp] = held({{t(sp::kFoeCrouch), 12, 0, 0, 18}, {t(sp::kFoeStand), 1, 0, 0, 18}});
    a[kStance] = loop({{t(sp::kFoeStandB), 12, 0, 0, 23}, {t(sp::kFoeCrouch), 12, 0, 0, 23}});
    a[kStanceEnd] = held({{t(sp::kFoeStand), 8, 0, 0, 23}, {t(sp::kFoeStand), 1, 0, 0, 23}});
    a[kVanish] = held({{t(sp::kFoeLie), 60, 0, 0, 18}});
    a[kBossRise] = held({{t(sp::kFoeCrouch), 30, 0, 0, 18}, {t(sp::kFoeStand), 1, 0, 0, 18}});
    a[kBossWalk] = loop({{t(sp::kFoeWalkA), 10, 0, 0, 18}, {t(sp::kFoeWalkB), 10, 0, 0, 18}});
    // The finale: down on one knee, its thud on the frame of +39 bit 7.
    a[kBossFinale] = held({{t(sp::kFoeHeavy), 30, 0, 0, 18}, {t(sp::kFoeCrouch), 20, 0, 0x80, 18},
                           {t(sp::kFoeLie), 40, 0, 0, 18}});
  }
  return c;
}

// Filled during static initialisation, so AnimChain must not be called from another file's static
// initialiser, which might run earlier and read zeros.
const Chains kChains = MakeChains();

// Serves the shared defeat steps, which ask by their own numbers; a value that is neither launch
// nor lying gets the vanish chain. It reads variant 0's chains only, as the boss's steps call
// StartAnim themselves.
uint32_t DefeatAnim3(uint32_t which) {
  return kChains.chain[0][which == kAnimDefeatLaunch ? kLaunch : which == kAnimDefeatLying ? kLying : kVanish];
}

}  // namespace

uint32_t AnimChain(uint32_t variant, Clip a) { return kChains.chain[variant & 1][a]; }

// Runs in two halves, split by bit 7 of kFrameB38: first the enemy slides back, then it stands
// with kStatus back at 1 until the last tick, where it either decides afresh or rushes.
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
  // Drawn like the guard itself. A brawler at 81 or more rushes on 4 columns of 16, at 41 to 80 on
  // 12, and at 40 or less always.
  if (((kRushRows[Band(o)][rd8(o + kVariant) & 1] >> (Rand() & 15)) & 1) == 0) return Decide(o);
  SetStepTable(o, 12);
  Sound(97);
  wr8(o + kSubroutine, 26);
  StartAnim(o, kRush);
  Draw(o);
  // The direction follows the facing: 24 is left, for facing 0x20, and 8 is right.
  wr8(o + kDirection, rd8(o + kFacing) != 0 ? 24 : 8);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
}


}  // namespace birch::en::t3

namespace birch::en {

using namespace t3;

// The counts given here must match the lengths of kSubstates, kReactions and kDefeat. The model's
// first four numbers are the ones DefeatLaunch passes to Fly, so a change to the defeat's arc
// belongs in both places.
const EnemyType kEnemy3 = {
    .type = 3, .variants = 2, .vitality = kVitalities, .offsets_x = kOffsetsX.v, .offsets_z = kOffsetsZ.v,
    .hit_rows = kHitRows, .stun_rows = kStunRows, .limit_rows = kLimitRows,
    .spark_variant = 0, .spark_dx = 0, .spark_dy = 48, .spark_sound = 59, .defeat_sound = 48,
    .sound_after_award = true, .award_counts = false, .step_speed = 6, .short_main = false,
    .drop_table_low = 2, .drop_table_high = 1, .drops_low = kDropsLow, .drops_high = kDropsHigh,
    .sweep_a = kSweepA, .sweep_b = kSweepB, .score_first = kScoreFirst[0], .score_second = kScoreSecond[0],
    .substates = kSubstates, .substate_count = 14, .reactions = kReactions, .reaction_count = 3,
    .defeat = kDefeat, .defeat_count = 9,
    .model = {0x46000, -0x3400, 0x1C000, 4, true, true, 4, kAnimDefeatLying},
    .defeat_anim = DefeatAnim3, .init_own = InitOwn, .init_after = InitAfter, .per_pass = nullptr,
    .guard = nullptr,
};
}  // namespace birch::en

void birch_enemy3_entry() {
  using namespace birch::en;
  using namespace birch::en::t3;
  const uint32_t o = cpu.a0;
  // Outside the dispatch, so the boss's bar is ticked in every routine, its defeat included.
  if (rd8(o + kVariant) != 0) Call(o, birch_enemy_bar_tick);
  static constexpr EnemyStep kRoutines[4] = {birch_enemy_init, Step<Main>, birch_enemy_defeat_step,
                                             birch_enemy_release};
  // The routine byte goes up in twos as well: 0 initialises, 2 is Main, 4 the defeat and 6 the
  // release.
  Dispatch(kEnemy3, o, rd8(o + kRoutine), kRoutines, 4, "routine byte");
}
