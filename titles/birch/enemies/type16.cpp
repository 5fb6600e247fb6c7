// Enemy type 16, the bird man: it enters perched, walking, in a patrolling
// group, flying in or (for the attract) walking in; then it walks to
// points beside its target, perches, dives across the screen at a player
// in line with it, strikes with its talons or its wing, backs away and may
// dodge a blow with a jump backwards and strike back. Its reactions,
// recovery and defeat are in type16_defeat.cpp.
#include <algorithm>
#include <array>

#include "titles/birch/board/board_memory.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
// (after the animations: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/type16.h"

namespace birch::en::t16 {

namespace {

// ---- Tables --------------------------------------------------------------------------------

constexpr uint16_t kStartVitality[2] = {56, 64};
// Approach offsets: {X, Z} for +162 and +174, and X for +164.
struct OffsetPair {
  int16_t x, z;
};
// Lays the four sign pairs out as 16 columns, so the counts set the odds of a draw. Pairs(5, 5, 3,
// 3) puts {80, 20} in columns 0-4, {80, -20} in 5-9, {-80, 20} in 10-12 and {-80, -20} in 13-15.
// The counts must add up to 16: fewer leave {0, 0} columns at the end, more index past the array,
// which a constexpr table refuses to compile.
constexpr std::array<OffsetPair, 16> Pairs(int a, int b, int c, int d) {
  std::array<OffsetPair, 16> r{};
  const OffsetPair kinds[4] = {{80, 20}, {80, -20}, {-80, 20}, {-80, -20}};
  const int counts[4] = {a, b, c, d};
  size_t i = 0;
  for (int k = 0; k < 4; ++k)
    for (int n = 0; n < counts[k]; ++n) r[i++] = kinds[k];
  return r;
}
// The sign of X must agree column by column with kOffsetsX2, because Init reads both tables with
// one draw. Variant 0 has ten columns with positive X and six with negative, variant 1 eight and
// eight.
constexpr std::array<OffsetPair, 16> kOffsets[2] = {Pairs(5, 5, 3, 3), Pairs(4, 4, 4, 4)};
constexpr int16_t kOffsetsX2[2][16] = {{40, 40, 40, 40, 40, 40, 40, 40, 40, 40, -40, -40, -40, -40, -40, -40},
                                       {40, 40, 40, 40, 40, 40, 40, 40, -40, -40, -40, -40, -40, -40, -40, -40}};
// +162 by column, for the frame's description.
constexpr int16_t kOffsetsX[2][16] = {
    {80, 80, 80, 80, 80, 80, 80, 80, 80, 80, -80, -80, -80, -80, -80, -80},
    {80, 80, 80, 80, 80, 80, 80, 80, -80, -80, -80, -80, -80, -80, -80, -80}};
// Talons (frame code 0) and wing (8).
constexpr uint8_t kDamageRows[2][32] = {{4, 0, 0, 0, 0, 0, 0, 0, 16}, {6, 0, 0, 0, 0, 0, 0, 0, 18}};
// Shares its columns with kDamageRows: the frame code of the strike is the column, so the entries
// that matter are 0 (talons) and 8 (wing). A new strike code needs an entry in both tables, or it
// reads 0.
constexpr uint8_t kStunRows[2][32] = {{2, 0, 0, 0, 0, 0, 0, 0, 6}, {3, 0, 0, 0, 0, 0, 0, 0, 9}};
constexpr uint8_t kKnockdownLimits[2][3] = {{30, 26, 24}, {50, 42, 35}};

// Dodge rows by variant and vitality band (above 80, 41-80, 40 or less).
using DodgeRow = std::array<uint8_t, 16>;
// Turns a list of columns into a row of 16 flags. DodgeTest draws a column from 0-15, so a listed
// column is worth one chance in sixteen; the numbers themselves carry no other weight. Columns
// must be below 16.
constexpr DodgeRow Dodges(std::initializer_list<int> columns) {
  DodgeRow r{};
  for (int c : columns) r[size_t(c)] = 1;
  return r;
}
// The chances out of 16 are 0, 1 and 2 for variant 0 and 1, 1 and 3 for variant 1, rising as
// vitality falls.
constexpr DodgeRow kDodgeRows[2][3] = {{Dodges({}), Dodges({0}), Dodges({0, 9})},
                                       {Dodges({0}), Dodges({0}), Dodges({0, 2, 9})}};

// Middle distance: 0 approach, 2 perch (or approach past 72 px).
constexpr uint8_t kMidMoves[2][16] = {{0, 2, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 0, 0, 0, 0},
                                      {2, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}};
// Aligning: 0 and 4 walk to the first or second point, 2 perch, 6 hold off.
constexpr uint8_t kFarMoves[2][16] = {{0, 4, 4, 4, 4, 4, 2, 6, 0, 4, 4, 4, 4, 4, 6, 6},
                                      {0, 0, 4, 4, 4, 4, 2, 6, 0, 4, 4, 4, 4, 2, 6, 6}};
// By the aggression level: 2 strike B, 8 walk in, 10 back away, 12 wait.
constexpr uint8_t kAttackMoves[4][32] = {
    {2, 2, 2, 8, 8, 10, 12, 12, 2, 2, 2, 8, 8, 10, 12, 12, 2, 2, 2, 8, 8, 12, 12, 12, 2, 2, 2, 8, 10, 12, 12, 12},
    {2, 2, 2, 2, 8, 10, 12, 12, 2, 2, 2, 8, 8, 10, 12, 12, 2, 2, 2, 8, 8, 10, 12, 12, 2, 2, 2, 8, 8, 10, 12, 12},
    {2, 2, 2, 2, 8, 8, 10, 12, 2, 2, 2, 2, 8, 8, 10, 12, 2, 2, 2, 8, 8, 10, 10, 12, 2, 2, 2, 8, 8, 10, 12, 12},
    {2, 2, 2, 2, 8, 8, 10, 10, 2, 2, 2, 2, 8, 8, 10, 10, 2, 2, 2, 2, 8, 8, 10, 12, 2, 2, 2, 8, 8, 8, 10, 12}};
// The same while the target is down (frame code 18).
constexpr uint8_t kAttackMovesDown[4][32] = {
    {2, 8, 10, 10, 10, 12, 12, 12, 2, 8, 10, 10, 12, 12, 12, 12, 8, 10, 10, 10, 12, 12, 12, 12, 8, 10, 10, 10, 12, 12, 12, 12},
    {2, 8, 8, 10, 10, 10, 12, 12, 2, 8, 10, 10, 10, 12, 12, 12, 2, 8, 10, 10, 10, 12, 12, 12, 8, 8, 10, 10, 10, 12, 12, 12},
    {2, 8, 8, 10, 10, 10, 10, 12, 2, 8, 8, 10, 10, 10, 12, 12, 2, 8, 8, 10, 10, 10, 12, 12, 2, 8, 10, 10, 10, 10, 12, 12},
    {2, 2, 8, 8, 10, 10, 10, 12, 2, 8, 8, 10, 10, 10, 10, 12, 2, 8, 8, 10, 10, 10, 10, 12, 2, 8, 8, 10, 10, 10, 12, 12}};

// Items by variant (both alike) at a picker's offset; the wipe's items.
constexpr uint16_t kDrops[2][4] = {{0x0902, 0x0900, 0x0901, 0}, {0x0902, 0x0900, 0x0901, 0}};
constexpr uint16_t kDropsLow[2][4] = {{0x0604, 0x0800, 0x0901, 0}, {0x0604, 0x0800, 0x0901, 0}};
constexpr uint16_t kWipeItems[2] = {0x0801, 0x0800}, kWipeItems2[2] = {0x0600, 0x0600};
// Score entries by the killer's run (rows) and the variant.
constexpr uint8_t kScoreKiller[8] = {0x30, 0x54, 0x54, 0x74, 0x68, 0x7C, 0x74, 0x84};
constexpr uint8_t kScoreOthers[8] = {0xA4, 0x30, 0x30, 0x54, 0xB4, 0x68, 0x54, 0x74};

// ---- Animations (placeholder chains of ours) ------------------------------------------------

namespace sp = birch::sprites;
constexpr uint16_t P(uint32_t pose) { return sp::PageTile(sp::kBirdManPage, pose); }
// Frame codes of the talons' and the wing's strikes.
constexpr uint8_t kTalons = 0, kWing = 8;

// The chains are built on the first call and reused afterwards. They are written into the static
// area, which has to outlive the call because records go on playing from it. Longer or additional
// chains have to fit its 1536 bytes, and an Anim that gets no chain here stays 0.
const std::array<uint32_t, kAnimCount>& Anims() {
  static uint8_t area[1536];
  static const std::array<uint32_t, kAnimCount> chains = [] {
    std::array<uint32_t, kAnimCount> c{};
    ChainWriter w(area, sizeof area, EnemyFigureAttribute(sp::kBirdManPalette), kEnemyFigurePartList);
    constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
    const uint8_t walk = kWalkCode;
    // The ends of strikes, flinches and recovery steps: +39 negative.
    c[kPerchA] = w.Chain({{P(sp::kBirdPerchA), 20, 0, 0, 1}}, kHeld, kMark39);
    c[kPerchB] = w.Chain({{P(sp::kBirdPerchB), 20, 0, 0, 1}}, kHeld, kMark39);
    // The frame code must be kWalkCode on both frames: WalkAnim compares it to tell whether the
    // walk is already playing.
    c[kWalk] = w.Chain({{P(sp::kBirdWalkA), 8, 0, 0, walk}, {P(sp::kBirdWalkB), 8, 0, 0, walk}}, kLooped, kMark38);
    c[kFlight] = w.Chain({{P(sp::kBirdFlyA), 6, 0, 0, 36}, {P(sp::kBirdFlyB), 6, 0, 0, 36}}, kLooped, kMark38);
    c[kPause] = w.Chain({{P(sp::kBirdPause), 12, 0, 0, 2}, {P(sp::kBirdPerchB), 8, 0, 0, 2}}, kHeld, kMark39);
    // Eight ticks of wind-up, eight of the kick and eight of recovery. The middle frame carries
    // the code kTalons, which selects column 0 of the damage and stun rows, 4 damage for variant 0
    // and 6 for variant 1. The end mark is what Striking waits for.
    c[kAttackA] = w.Chain({{P(sp::kBirdKickWind), 8, 0, 0, 3}, {P(sp::kBirdKick), 8, 0, 0, kTalons, true},
                           {P(sp::kBirdPerchA), 8, 0, 0, 3}},
                          kHeld, kMark39);
    // Timed like the talons' strike, but the middle frame's code 8 selects the heavier column, 16
    // or 18 damage.
    c[kAttackB] = w.Chain({{P(sp::kBirdSlashWind), 8, 0, 0, 4}, {P(sp::kBirdSlash), 8, 0, 0, kWing, true},
                           {P(sp::kBirdPause), 8, 0, 0, 4}},
                          kHeld, kMark39);
    c[kFlinchHeavy] = w.Chain({{P(sp::kBirdFlinchHeavy), 16, 0, 0, 5}}, kHeld, kMark39);
    c[kFlinchLight] = w.Chain({{P(sp::kBirdFlinchLight), 8, 0, 0, 5}}, kHeld, kMark39);
    c[kKnockBack] = w.Chain({{P(sp::kBirdKnockBack), 10, 0, 0, 6}}, kHeld, kMark39);
    c[kKnockdown] = w.Chain({{P(sp::kBirdKnockDown), 10, 0, 0, 7}}, kHeld, kMark39);
    // Lying: more than 24 ticks, the first of which it slides.
    c[kLying] = w.Chain({{P(sp::kBirdLie), 40, 0, 0, 8}}, kHeld, kMark39);
    c[kRecover1] = w.Chain({{P(sp::kBirdSitUp), 10, 0, 0, 9}}, kHeld, kMark39);
    c[kRecover2] = w.Chain({{P(sp::kBirdCrouch), 12, 0, 0, 9}, {P(sp::kBirdSitUp), 6, 0, 0, 9}}, kLooped, kMark38);
    c[kRecover3] = w.Chain({{P(sp::kBirdRise), 10, 0, 0, 9}}, kHeld, kMark39);
    return c;
  }();
  return chains;
}

// Masked to 0 or 1, so the two-row tables read through it stay in range whatever the byte holds.
uint32_t Variant(uint32_t o) { return rd8(o + kVariant) & 1; }

// Starts the walk only when another chain is showing. Decisions come every few passes, and
// restarting the chain at each would keep the walk on its first pose.
void WalkAnim(uint32_t o) {
  if (rd8(o + kAttackId) != kWalkCode) Play(o, kWalk);
}

void Face(uint32_t o) {
  Target(o);
  FaceTarget(o);
}

// Stands still for the given number of passes, a byte count that Waiting runs down before it
// decides again.
void Perch(uint32_t o, uint32_t passes) {
  wr8(o + kSub, kSubWait);
  wr8(o + kWaitTimer, passes);
  Play(o, kPerchA);
  Draw(o);
}

// ---- Moves -----------------------------------------------------------------------------------

void Strike(uint32_t o, Anim a) {
  wr8(o + kSub, 4);
  Play(o, a);
  wr8(o + kWalkTimer, 0);
  Target(o);
  AimOffset2(o);
  Collide(o);
  DrawTick(o);
}
void StrikeA(uint32_t o) { Strike(o, kAttackA); }
void StrikeB(uint32_t o) {
  Sound(66);
  Strike(o, kAttackB);
}

// Walks toward the first point beside the target for five passes, after which Walking calls Decide
// again, so a distant target is tracked in short legs.
void Approach(uint32_t o) {
  WalkAnim(o);
  wr8(o + kSub, kSubWalk);
  SetStepTable(o, 7);
  wr8(o + kWalkTimer, 5);
  Target(o);
  AimOffset(o);
  // It turns by one step a decision.
  const uint32_t was = rd8(o + kDirectionSaved) & 31;
  // AimOffset has just written the wanted direction, and this replaces it with a neighbour of the
  // old one. With 8 saved and 12 wanted, the walk goes on at 9, so a target that crosses over is
  // followed in a curve and not with a snap.
  if (rd8(o + kDirection) != was) wr8(o + kDirection, TurnToward(was, rd8(o + kDirection) & 31));
  WalkStep(o);
}

// Leaves kSub alone, so the sub-state that led here runs on: Walking after a decision, or
// HoldingOff when that one chose the attack.
void BackAway(uint32_t o) {
  wr8(o + kWalkTimer, 15);
  SetStepTable(o, 6);
  // Directions run 0-31, so flipping bit 16 gives the opposite one: a target to the left at 24
  // sends it right at 8.
  const uint32_t dir = DirectionToTarget(o) ^ 16;
  wr8(o + kDirection, dir);
  wr16(o + kXi, rd16(o + kXi) + (dir < 16 ? uint32_t(-1) : 1u));
  WalkAnim(o);
  WalkStep(o);
}

// Unlike Approach, it takes the aimed direction at once, without the gradual turn. The second
// point lies 40 px beside the target instead of 80, so it brings the enemy closer.
void WalkToPoint(uint32_t o, uint32_t passes, bool second) {
  WalkAnim(o);
  wr8(o + kSub, kSubWalk);
  SetStepTable(o, 8);
  wr8(o + kWalkTimer, passes);
  Target(o);
  second ? AimOffset2(o) : AimOffset(o);
  WalkStep(o);
}

// The move comes from a row for the aggression level and a random column. At level 0, 12 of the 32
// columns strike, at level 3, 15 do; against a target that is down, level 0 strikes in only 2.
void AttackChoice(uint32_t o) {
  MirrorOffsets(o);
  // The level is a byte in the record that can be raised during play; held to 3, it cannot index
  // past the four rows.
  const uint32_t column = Rand() & 31, level = std::min<uint32_t>(rd8(o + kLevel), 3);
  const uint32_t t = Target(o);
  const uint8_t(*table)[32] = rd8(t + kAttackId) == 18 ? kAttackMovesDown : kAttackMoves;
  switch (table[level][column]) {
    case 2: return StrikeB(o);
    case 8:
      WalkAnim(o);
      SetStepTable(o, 8);
      wr8(o + kWalkTimer, 15);
      Target(o);
      AimOffset(o);
      return WalkStep(o);
    case 10: return BackAway(o);
    default:
      wr8(o + kSub, kSubWait);
      // The caller's reach test allows up to 96 px, which is too far to stand and wait. At 80 px
      // it walks for eight passes and decides again, at 60 it perches for 30.
      if (!Within(Dx(o), -72, 71)) {
        wr8(o + kWalkTimer, 8);
        wr8(o + kSub, kSubWalk);
        Play(o, kWalk);
        return Draw(o);
      }
      wr8(o + kWaitTimer, 30);
      Play(o, kPerchA);
      Draw(o);
  }
}

void MiddleChoice(uint32_t o) {
  if (PlayerInReach(o, 96)) return AttackChoice(o);
  // Limits the random reaction to one in 240 counts. Walking runs the timer down, and HoldingOff
  // and TurnAbout zero it, so the next middle-distance decision after those may react at once. The
  // choice of a move follows either way.
  if (rd8(o + kReactTimer) == 0) {
    wr8(o + kReactTimer, 240);
    Call(o, birch_obj_random_reaction);
  }
  // A perch needs both the draw and a distance within about 72 px. The table offers it in 3 of 16
  // columns for variant 0 and 2 of 16 for variant 1; a perch drawn from farther off becomes an
  // approach.
  if (kMidMoves[Variant(o)][Rand() & 15] == 0 || !Within(Dx(o), -72, 71)) return Approach(o);
  Perch(o, 30);
}

void AlignChoice(uint32_t o) {
  if (PlayerInReach(o, 96)) return AttackChoice(o);
  // This speed stays in force only for the perch, since the walks and the hold-off set their own
  // below.
  SetStepTable(o, 5);
  switch (kFarMoves[Variant(o)][Rand() & 15]) {
    case 0: return WalkToPoint(o, 3, false);
    case 2: return Perch(o, 40);
    case 4: return WalkToPoint(o, 11, true);
    default:
      // Hold off: up or down the screen, away from the middle lane.
      WalkAnim(o);
      wr8(o + kHoldOff, 11);
      wr8(o + kSub, 12);
      SetStepTable(o, 12);
      wr8(o + kDirection, sx16(rd16(o + kZi)) > 60 ? 16 : 0);
      WalkStep(o);
  }
}

// A player in line with it and far off: the dive across the screen.
bool DiveCheck(uint32_t o) {
  // A refusal returns before anything but the target has been touched, so the caller can carry on
  // with its pass. The dive needs a target more than 96 px off in X and nearly level in Z, from -7
  // to 8.
  const uint32_t t = Target(o);
  if (!TargetInPlay(o) || Within(Dx(o, t), -96, 96) || !Within(Dz(o, t), -7, 8)) return false;
  wr8(o + kSub, 18);
  Play(o, kFlight);
  Dust(o);
  // 24 is left and 8 is right; the dive runs level because its direction has no part in Z.
  wr8(o + kDirection, sx16(rd16(t + kXi)) < sx16(rd16(o + kXi)) ? 24 : 8);
  SetStepTable(o, 16);
  // Diving adds one before it tests for a multiple of eight, so starting at 15 makes its first
  // pass 16 and the sound plays at once.
  wr8(o + kWalkTimer, 15);
  WalkStep(o);
  return true;
}

// Moves both points to the other side of the target, 80 becoming -80 and 40 becoming -40. The two
// must be flipped together to stay on one side; the Z offset is kept.
void NegateOffsets(uint32_t o) {
  wr16(o + kApproachDx, -rd16(o + kApproachDx));
  wr16(o + kApproachDx2, -rd16(o + kApproachDx2));
}

// ---- Entries (+13) ------------------------------------------------------------------------------

void TakeTarget(uint32_t o, uint32_t quarters) {
  TargetNearest(o);
  SetStepTable(o, quarters);
}
// A count of 1 makes Walking reach a decision almost at once. Saving the aimed direction gives
// Approach's gradual turn a proper start, in place of whatever the record held before. A target
// must have been taken first.
void AimFirst(uint32_t o) {
  wr8(o + kWalkTimer, 1);
  AimOffset(o);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
}

// Runs again on each pass until a player comes within 128 px, and even then it perches for 30 more
// before it moves.
void Perched(uint32_t o, Anim a) {
  Play(o, a);
  Collide(o);
  Draw(o);
  if (!PlayerWithin(o, 128)) return;
  wr8(o + kWaitTimer, 30);
  wr8(o + kSub, kSubWait);
  TakeTarget(o, 7);
  AimFirst(o);
}
void PerchedA(const EnemyType&, uint32_t o) { Perched(o, kPerchA); }
void PerchedB(const EnemyType&, uint32_t o) { Perched(o, kPerchB); }

void WalkIn(uint32_t o) {
  Play(o, kWalk);
  Draw(o);
  TargetNearest(o);
}

void WalkInAtDepth(const EnemyType&, uint32_t o) {
  WalkIn(o);
  // Copies the whole 32-bit Z, fraction included, so it walks in exactly on its target's lane.
  // WalkIn has to come first because it picks that target.
  wr32(o + kZ, rd32(Target(o) + kZ));
  wr8(o + kSub, kSubWalk);
  SetStepTable(o, 7);
  AimFirst(o);
}

void WalkInPlain(const EnemyType&, uint32_t o) {
  WalkIn(o);
  wr8(o + kSub, kSubWalk);
  SetStepTable(o, 7);
  AimFirst(o);
}

// Alternates a walk of 50 passes (step 2) with a pause (step 4). The patrol's life of 128 is
// counted in step 2 alone, so it lasts about two full walks and part of a third, with the pauses
// on top, unless a player comes within 48 px first.
void Patrol(const EnemyType& t, uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kStep4, 2);
      wr8(o + kWalkTimer, 50);
      wr8(o + kPatrolLife, 128);
      SetStepTable(o, 4);
      wr8(o + kDirectionSaved, rd8(o + kDirection));
      wr8(o + kDirection, rd8(o + kFacing) != 0 ? 24 : 8);
      Play(o, kWalk);
      Collide(o);
      return Draw(o);
    case 2: {
      const bool near = PlayerWithin(o, 48);
      if (CountDown(o, kPatrolLife) || near) {
        wr8(o + kWaitTimer, 30);
        wr8(o + kSub, kSubWalk);
        // The step goes back to 0 on leaving, so that a later user of this byte starts from its
        // first step.
        wr8(o + kStep4, 0);
        Collide(o);
        return Draw(o);
      }
      if (CountDown(o, kWalkTimer)) {
        wr8(o + kStep4, 4);
        wr8(o + kWaitTimer, 24);
        Play(o, kPause);
        Collide(o);
        return Draw(o);
      }
      StepDir(o);
      Collide(o);
      return DrawTick(o);
    }
    case 4:
      wr8(o + kWaitTimer, rd8(o + kWaitTimer) - 1);
      // The pause ends when the byte goes below zero, not at zero: from 24 it takes 25 passes. The
      // signed test means a start value has to stay at 128 or less.
      if (int8_t(rd8(o + kWaitTimer)) < 0) {
        wr8(o + kStep4, 2);
        wr8(o + kWalkTimer, 50);
        Play(o, kWalk);
        Collide(o);
        return Draw(o);
      }
      Collide(o);
      return DrawTick(o);
    default: Dispatch(t, o, rd8(o + kStep4), nullptr, 0, "entry step");
  }
}

// Flies left with status 3, the value Dodge uses as well, and takes status 1 once it has come into
// view.
void FlyIn(const EnemyType& t, uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kStep4, 2);
      SetStepTable(o, 7);
      wr8(o + kDirectionSaved, rd8(o + kDirection));
      wr8(o + kStatus, 3);
      wr8(o + kDirection, 24);
      Play(o, kFlight);
      return Draw(o);
    case 2:
      // The limit is 288 px right of the camera: with the camera at 1000, the flight ends at X
      // 1288 or less. Both sides are unsigned 16-bit values.
      if (rd16(o + kXi) <= uint16_t(rd16(A5() + kCameraX) + 288)) {
        wr8(o + kStatus, 1);
        wr8(o + kWaitTimer, 30);
        wr8(o + kWalkTimer, 15);
        wr8(o + kSub, kSubWalk);
        wr8(o + kStep4, 0);
        Collide(o);
        return Draw(o);
      }
      StepDir(o);
      return DrawTick(o);
    default: Dispatch(t, o, rd8(o + kStep4), nullptr, 0, "entry step");
  }
}

void AttractWalkIn(const EnemyType&, uint32_t o) {
  WalkIn(o);
  SetStepTable(o, 6);
  wr8(o + kDirection, 24);
  wr8(o + kDirectionSaved, 24);
  wr8(o + kWalkTimer, 150);
  wr8(o + kSub, 20);
}

// Index 6, the last, is the attract's walker. Init, Striking and DodgeTest test kSubvariant for
// that same 6, so a new entry must not shift it.
constexpr EnemyStep kEntries[7] = {PerchedA, PerchedB, WalkInAtDepth, Patrol, FlyIn, WalkInPlain, AttractWalkIn};

// ---- Sub-states (+3) ---------------------------------------------------------------------------

void Entry(const EnemyType& t, uint32_t o) { DispatchMode(t, o, kEntries, 7); }

void Walking(const EnemyType&, uint32_t o) {
  if (rd8(o + kReactTimer) != 0) wr8(o + kReactTimer, rd8(o + kReactTimer) - 1);
  wr8(o + kStatus, 1);
  if (!TargetInPlay(o)) TargetNearest(o);
  // Decide starts the chosen move and takes its first step or draw itself, so the ordinary step
  // below is skipped on that pass.
  if (CountDown(o, kWalkTimer)) return Decide(o);
  Face(o);
  WalkStep(o);
}

void Striking(const EnemyType&, uint32_t o) {
  // While the hold lasts, the frame is drawn without a tick, which freezes the strike in place;
  // the chain resumes where it stopped.
  if (rd8(o + kHold) != 0) {
    wr8(o + kHold, rd8(o + kHold) - 1);
    return Draw(o);
  }
  if (!EndOnB39(o)) return DrawTick(o);
  if (rd8(o + kSubvariant) == 6) {
    // The attract's walker rests after every strike.
    wr8(o + kSub, kSubWait);
    wr8(o + kWaitTimer, 255);
  } else {
    wr8(o + kSub, kSubWalk);
  }
  Decide(o);
}

void Waiting(const EnemyType&, uint32_t o) {
  if (CountDown(o, kWaitTimer)) {
    TargetNearest(o);
    wr8(o + kSub, kSubWalk);
    wr8(o + kWalkTimer, 8);
    return Decide(o);
  }
  // One pass in 32, on average, looks for a dive, so a long perch gives a player standing in line
  // more chances to draw one. When the dive is refused, the perch goes on at the next pass.
  if ((Rand() & 31) == 0) {
    DiveCheck(o);
    return;
  }
  Draw(o);
}

void Dodging(const EnemyType&, uint32_t o) {
  // The count starts at 19 and is already 18 at the first test, so the jump moves on 18, 17 and
  // 16, three passes. The chain has to reach its last frame before the count passes zero: the byte
  // would wrap to 255, above 15, and the movement would start again.
  wr8(o + kWaitTimer, rd8(o + kWaitTimer) - 1);
  if (LastFrame39(o)) {
    wr8(o + kStatus, 1);
    return StrikeB(o);
  }
  if (rd8(o + kWaitTimer) > 15) {
    Face(o);
    wr8(o + kDirectionSaved, rd8(o + kDirection));
    StepDir(o);
    Collide(o);
  }
  DrawTick(o);
}

void HoldingOff(const EnemyType&, uint32_t o) {
  // When the time is up, the rest of the pass still runs, so the attack or the dive below may
  // replace the walk that is set here.
  if (CountDown(o, kHoldOff)) {
    wr8(o + kSub, kSubWalk);
    wr8(o + kStep4, 0);
    NegateOffsets(o);
    wr8(o + kReactTimer, 0);
    wr8(o + kWalkTimer, 1);
  }
  Face(o);
  Collide(o);
  // Tested on each pass, so the hold-off breaks into an attack as soon as the target is close and
  // level.
  if (Within(Dx(o), -32, 31) && Within(Dz(o), -6, 7)) return AttackChoice(o);
  if (DiveCheck(o)) return;
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  StepDir(o);
  Collide(o);
  Cull(o);
  DrawTick(o);
}

void TurnAbout(const EnemyType&, uint32_t o) {
  wr8(o + kSub, kSubWait);
  wr8(o + kStep4, 0);
  NegateOffsets(o);
  wr8(o + kReactTimer, 0);
  wr8(o + kWalkTimer, 1);
  wr8(o + kWaitTimer, 30);
  Collide(o);
  Cull(o);
  DrawTick(o);
}

void GroupWake(const EnemyType&, uint32_t o) {
  Play(o, kWalk);
  Draw(o);
  TargetNearest(o);
  wr8(o + kSub, kSubWalk);
  DrawTick(o);
}

void Diving(const EnemyType&, uint32_t o) {
  // The dive also ends in a strike when its target leaves play, so it cannot fly on without one.
  if (!TargetInPlay(o) || Within(Dx(o), -40, 40)) return StrikeA(o);
  wr8(o + kWalkTimer, rd8(o + kWalkTimer) + 1);
  if ((rd8(o + kWalkTimer) & 7) == 0) Sound(80);
  WalkStep(o);
  Cull(o);
}

void AttractWalking(const EnemyType&, uint32_t o) {
  if (CountDown(o, kWalkTimer)) return StrikeA(o);
  StepDir(o);
  Collide(o);
  DrawTick(o);
}

// The sub-state byte is twice the index: 4 Striking, 10 Dodging, 12 HoldingOff, 18 Diving, 20
// AttractWalking. Several of these are written as plain numbers in the moves above, so the order
// is fixed, and substate_count in Type16 must match the length.
constexpr EnemyStep kStates[11] = {Entry,      Walking,   Striking,  Waiting,   Recover, Dodging,
                                   HoldingOff, TurnAbout, GroupWake, Diving,    AttractWalking};

// ---- Hits ------------------------------------------------------------------------------------

bool DodgeTest(uint32_t o) {
  const uint32_t hitter = Hitter(o);
  // A hitter that is gone counts as one from behind.
  if (rd8(o + kAttackKind) == 11 || rd8(o + kSubvariant) == 6 || hitter == 0 ||
      rd8(hitter + kFacing) == rd8(o + kFacing))
    return false;
  // The vitality is read after the blow has been taken off. A blow that brings it to 0 falls in
  // the last band, so even a deadly one may be dodged, with 3 chances in 16 for variant 1.
  const uint32_t v = rd16(o + kVitality);
  const uint32_t band = v > 80 ? 0 : v > 40 ? 1 : 2;
  return kDodgeRows[Variant(o)][band][Rand() & 15] == 1;
}

void Dodge(uint32_t o) {
  wr8(o + kWaitTimer, 19);
  wr8(o + kSub, 10);
  wr8(o + kStatus, 3);
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  wr8(o + kInReaction, 0);
  const uint32_t hitter = Hitter(o);
  // The run of kills of one type lives in a player's record only.
  if (rd16(o + kVitality) == 0 && IsPlayer(hitter)) {
    wr8(hitter + kPlChain, 255);
    wr8(hitter + kPlScoreRow, 0);
  }
  // Takes the blow back: with 40 shown and 28 left, it returns to 40. It also makes the two values
  // equal again, without which Main would see the same hit on the next pass.
  wr16(o + kVitality, rd16(o + kVitalityShown));
  SetStepTable(o, 16);
  Spark(o, 7, 24, 32);
  Dust(o);
  // A jump backwards.
  wr8(o + kDirection, rd8(o + kFacing) != 0 ? 8 : 24);
  Sound(61);
  Play(o, kPause);
  Draw(o);
}

// ---- Routines of +2 ---------------------------------------------------------------------------

void Init(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5(), variant = rd8(o + kVariant);
  // Every per-variant table is read with it.
  if (variant >= t.variants) return void(Dispatch(t, o, variant * 2, nullptr, 0, "variant"));
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kSpriteState, 255);
  // A braced list in a range-for needs a single element type, hence the casts on some of the
  // offsets.
  for (uint32_t at : {uint32_t(kInReaction), kChanged, kAirborne, kStun, uint32_t(kCarrier), kWaitTimer, kGrab,
                      uint32_t(kAttackId), kAttackKind, kHold})
    wr8(o + at, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr8(o + kReactTimer, 240);
  SetStepTable(o, 7);
  // The level starts at the variant and its limit is two higher, 0 to 2 or 1 to 3, which matches
  // the four rows of the attack tables.
  wr8(o + kLevel, variant);
  wr8(o + kLevelLimit, variant + 2);
  wr16(o + kLevelPeriod, rd16(a5 + kAggressionPeriod));
  wr16(o + kLevelCount, rd16(a5 + kAggressionPeriod));
  wr8(o + kStarted, 1);
  wr32(o + kHitRow, Addr(t.hit_rows[variant]));
  wr32(o + kStunRow, Addr(t.stun_rows[variant]));
  wr32(o + kLimitRow, Addr(t.limit_rows[variant]));
  // The attract's walker falls to one blow.
  const bool walker = rd8(o + kSubvariant) == 6;
  wr16(o + kVitalityMax, walker ? 8 : t.vitality[variant]);
  wr16(o + kVitality, walker ? 1 : t.vitality[variant]);
  // Must equal the vitality from the start, because Main takes a difference between the two for a
  // hit.
  wr16(o + kVitalityShown, rd16(o + kVitality));
  // One draw serves the three offsets, which keeps the first and second points on the same side of
  // the target.
  const uint32_t c = Rand() & 15;
  wr16(o + kApproachDx, uint32_t(kOffsets[variant][c].x));
  wr16(o + kZOffset, uint32_t(kOffsets[variant][c].z));
  wr16(o + kApproachDx2, uint32_t(kOffsetsX2[variant][c]));
}

void Main(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5();
  Target(o);
  Call(o, birch_obj_counter_step);
  // The sweeps come before the hits and reactions, so a blow that lands on the same pass is not
  // handled.
  if (rd8(a5 + kSweepFlag) != 0) return birch_enemy_sweep_a(t, o);
  if (rd8(a5 + kSweepFlag2) != 0) return birch_enemy_sweep_b(t, o);
  // A hit shows itself only as a difference between the real and the shown vitality. A dodge
  // levels them by restoring the first, a blow that lands by lowering the second.
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    wr8(o + kQuickRecover, 0);
    if (DodgeTest(o)) {
      // Goes on to the dispatch below with sub-state 10, so Dodging makes its first step on this
      // same pass.
      Dodge(o);
    } else {
      if (rd8(o + kEffect) != 7) {
        Spark(o, 0, 8, 32);
        Sound(59);
      }
      if (rd8(o + kSub) == 10) {
        // Struck while dodging: a short wait, open to hits again.
        wr8(o + kStep4, 0);
        wr8(o + kSub, kSubWait);
        wr8(o + kWaitTimer, 8);
        wr8(o + kStatus, 1);
      }
      const uint32_t hitter = Hitter(o);
      // Flipping bit 0x20 of the hitter's facing turns it toward the blow: a hitter facing 0 gives
      // 0x20. With no hitter left, it faces 0.
      wr8(o + kFacing, hitter != 0 ? rd8(hitter + kFacing) ^ 0x20 : 0);
      Call(o, birch_obj_post_hit);
      wr16(o + kVitalityShown, rd16(o + kVitality));
      if (rd16(o + kVitality) == 0) {
        // The triple is read by +28, which a blow that is not a player's
        // leaves as it was: held to the three players.
        wr8(o + kPlayerRef, std::min<uint32_t>(rd8(o + kPlayerRef), 2));
        return birch_enemy_defeat_start(t, o);
      }
      // A hit that raised no reaction falls through, and the current sub-state carries on.
      if (rd8(o + kInReaction) != 0) return birch_enemy_react(t, o);
    }
  } else if (rd8(o + kInReaction) != 0) {
    return birch_enemy_react(t, o);
  }
  if (!Dispatch(t, o, rd8(o + kSub), t.substates, t.substate_count, "sub-state")) return;
  // A sub-state may have cleared the status, and such a record is neither drawn nor culled.
  if (rd8(o + kStatus) == 0) return;
  Draw(o);
  Cull(o);
}

}  // namespace

// The full qualification is needed because the enum Anim of this namespace hides the function of
// that name.
void Play(uint32_t o, Anim a) { birch::en::Anim(o, Anims()[a]); }
uint32_t AnimRecord(Anim a) { return Anims()[a]; }

// Sorts the target by distance and lets the chosen move do the rest of the pass. With dx 120 and
// dz 0 it takes the middle choice, with 50 and 3 it attacks, with 50 and 15 it aligns, and with 20
// and 5 it is too close and backs away. The order matters, as the later tests rely on the wider
// bands being ruled out.
void Decide(uint32_t o) {
  Face(o);
  const uint32_t t = Target(o);
  const int32_t dx = Dx(o, t), dz = Dz(o, t);
  if (!Within(dx, -192, 191)) return Approach(o);
  if (!Within(dx, -96, 95) || !Within(dz, -24, 23)) return MiddleChoice(o);
  if (Within(dx, -32, 31)) return Within(dz, -12, 11) ? BackAway(o) : AlignChoice(o);
  if (Within(dz, -6, 8)) return AttackChoice(o);
  AlignChoice(o);
}

// The fall's numbers are 16.16 fixed point: 0x48000 / 65536 is 4.5. Raising variants means a
// further row in the tables named here and in the move tables, and a wider mask in Variant.
const EnemyType& Type16() {
  // The fall: 4.5 up, -0.296875 a pass, 2.875 back.
  static const EnemyType t = {
      .type = 16, .variants = 2, .vitality = kStartVitality, .offsets_x = kOffsetsX, .offsets_z = kOffsetsX2,
      .hit_rows = kDamageRows, .stun_rows = kStunRows, .limit_rows = kKnockdownLimits,
      .spark_variant = 0, .spark_dx = 8, .spark_dy = 32, .spark_sound = 59, .defeat_sound = 37,
      .sound_after_award = true, .award_counts = true, .step_speed = 7, .short_main = false,
      .drop_table_low = 4, .drop_table_high = 2, .drops_low = kDropsLow, .drops_high = kDrops,
      .sweep_a = kWipeItems, .sweep_b = kWipeItems2, .score_first = kScoreKiller, .score_second = kScoreOthers,
      .substates = kStates, .substate_count = 11, .reactions = kReactions, .reaction_count = 3,
      .defeat = kDefeatSteps, .defeat_count = 4,
      .model = {.vy = 0x48000, .gravity = int32_t(0xFFFFB400), .vx = 0x2E000, .airborne = 1,
                .out_of_hits = false, .dust = false, .after_fall = 4, .landing = kAnimDefeatLying},
      .defeat_anim = DefeatAnim, .init_own = nullptr, .init_after = nullptr, .per_pass = nullptr, .guard = nullptr,
  };
  return t;
}

}  // namespace birch::en::t16

void birch_t16_run() {
  using namespace birch::en;
  using namespace birch::en::t16;
  // Indexed by half the routine byte, like the sub-states: Init runs at 0 and sets 2, which brings
  // Main in from the next call.
  static constexpr EnemyStep kRoutines[4] = {Init, Main, birch_enemy_defeat_step, birch_enemy_release};
  Dispatch(Type16(), cpu.a0, rd8(cpu.a0 + birch::obj::kRoutine), kRoutines, 4, "routine byte");
}
