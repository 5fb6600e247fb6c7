// Enemy type 7: a round boss that parries, summons, calls reinforcements,
// leaps away and wins the round when it falls. Its own main pass, hit
// handling and defeat over the enemy frame's dispatch, links and release.
#include <array>

#include "titles/birch/board/board_memory.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
// (after the animations: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/boss.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/players.h"

namespace birch::en {

namespace {

using namespace birch::obj;

// Fields of type 7.
constexpr uint32_t kCount46 = 46, kReaim = 47, kCooldown = 176, kWalkLeft = 177, kPause = 178, kIdleLeft = 179;
constexpr uint32_t kTurnPending = 180, kFlankLeft = 181, kEscapeArmed = 182, kThresholdA = 184, kThresholdB = 186;
constexpr uint32_t kFlankX = 188;
// The reach the flank step tests a player within, as the other approaches.
constexpr uint32_t kFlankReach = 122;
constexpr uint32_t kSpecial = 88;

// ---- Tables --------------------------------------------------------------------------------

constexpr uint16_t kStartVitality[1] = {360};
// Columns 0 to 4 and 8 to 12 get v, the other six -v, so ten columns in sixteen are positive. Init
// uses one column for both tables, so the two offsets share a sign: 96 with 64, or -96 with -64.
constexpr std::array<int16_t, 16> OffsetColumns(int16_t v) {
  std::array<int16_t, 16> a{};
  for (uint32_t c = 0; c < 16; ++c) a[c] = (c % 8) < 5 ? v : int16_t(-v);
  return a;
}
constexpr auto kOffsetX = OffsetColumns(96);
constexpr auto kOffsetZ = OffsetColumns(64);
constexpr int16_t kOffsetsX[1][16] = {{kOffsetX[0], kOffsetX[1], kOffsetX[2], kOffsetX[3], kOffsetX[4], kOffsetX[5],
                                       kOffsetX[6], kOffsetX[7], kOffsetX[8], kOffsetX[9], kOffsetX[10], kOffsetX[11],
                                       kOffsetX[12], kOffsetX[13], kOffsetX[14], kOffsetX[15]}};
constexpr int16_t kOffsetsZ[1][16] = {{kOffsetZ[0], kOffsetZ[1], kOffsetZ[2], kOffsetZ[3], kOffsetZ[4], kOffsetZ[5],
                                       kOffsetZ[6], kOffsetZ[7], kOffsetZ[8], kOffsetZ[9], kOffsetZ[10], kOffsetZ[11],
                                       kOffsetZ[12], kOffsetZ[13], kOffsetZ[14], kOffsetZ[15]}};
constexpr uint8_t kHitValues[1][32] = {{16, 0, 0, 0, 0, 0, 0, 0, 18, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 24}};
constexpr uint8_t kStunValues[1][32] = {{8, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 12}};
constexpr uint8_t kStunLimits[1][3] = {{91, 74, 71}};

// Rows of 16 columns by vitality band (above 160, 81-160, 80 or less):
// 88 is the special outcome.
using Rows = std::array<std::array<uint8_t, 16>, 3>;
constexpr std::array<uint8_t, 16> Row(std::initializer_list<int> columns) {
  std::array<uint8_t, 16> r{};
  for (int c : columns) r[size_t(c)] = kSpecial;
  return r;
}
// The lower the vitality, the more columns hold 88. A parry has 4, 6 and 8 of 16, a summon 8, 10
// and 16, so at 80 or less a summon roll succeeds every time.
constexpr Rows kParryRows = {Row({1, 4, 10, 13}), Row({1, 3, 5, 10, 12, 14}), Row({1, 3, 5, 6, 8, 10, 12, 14})};
constexpr Rows kSummonRows = {Row({1, 4, 6, 8, 10, 12, 14, 15}), Row({1, 2, 3, 5, 7, 8, 10, 12, 13, 14}),
                              Row({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})};
constexpr Rows kChargeRows = {Row({4, 10, 14}), Row({1, 3, 5, 10, 12, 14}),
                              Row({0, 1, 2, 3, 5, 6, 7, 9, 10, 12, 14, 15})};
constexpr Rows kKnockRows = {Row({1, 10, 12, 14}), Row({1, 3, 5, 10, 12, 14}), Row({1, 3, 5, 7, 8, 10, 12, 14})};

// Rows are levels 0 to 2 and entries the even codes PickAttack switches on. Here 10 is the pause,
// with 14 of 32 columns at level 0, 8 at level 1 and 2 at level 2. In kFarActions the pause is
// code 0, with 6, 3 and no columns.
constexpr uint8_t kCloseActions[3][32] = {
    {0, 0, 6, 8, 8, 10, 10, 10, 0, 2, 6, 8, 8, 10, 10, 10, 0, 4, 6, 8, 10, 10, 10, 10, 0, 4, 6, 8, 10, 10, 10, 10},
    {0, 0, 2, 6, 6, 8, 10, 10, 0, 0, 4, 6, 8, 8, 10, 10, 0, 2, 4, 6, 8, 8, 10, 10, 0, 2, 6, 6, 8, 8, 10, 10},
    {0, 0, 2, 4, 6, 6, 8, 8, 0, 0, 2, 4, 6, 6, 8, 8, 0, 0, 2, 6, 6, 8, 8, 10, 0, 2, 2, 6, 6, 8, 8, 10}};
constexpr uint8_t kFarActions[3][32] = {
    {0, 0, 2, 2, 2, 6, 8, 8, 0, 0, 2, 2, 2, 8, 8, 10, 0, 2, 2, 2, 4, 8, 8, 10, 0, 2, 2, 2, 6, 8, 8, 10},
    {0, 2, 2, 2, 6, 8, 8, 10, 0, 2, 2, 4, 8, 8, 8, 10, 0, 2, 2, 4, 8, 8, 8, 10, 2, 2, 2, 6, 8, 8, 10, 10},
    {2, 2, 4, 6, 8, 8, 8, 10, 2, 2, 4, 8, 8, 8, 10, 10, 2, 2, 4, 8, 8, 8, 10, 10, 2, 2, 6, 8, 8, 8, 10, 10}};
// The second half is used against a target whose kCarrier is set: there the leap, code 6, has 5
// columns in 16 instead of 2.
constexpr uint8_t kMidMoves[32] = {0, 0, 0, 0, 2, 2, 4, 6, 0, 0, 0, 0, 2, 4, 4, 6,
                                   0, 0, 2, 2, 2, 4, 6, 6, 0, 0, 2, 2, 2, 6, 6, 6};
constexpr uint8_t kDepthMoves[16] = {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2};
constexpr uint8_t kIdleTimes[16] = {16, 32, 32, 32, 32, 32, 64, 64, 16, 32, 32, 32, 32, 32, 64, 96};

// ---- Animations (placeholder chains of ours) ----------------------------------------------

enum Anim7 : uint32_t {
  kEntrance, kReady, kWalkA, kWalkB, kStrikeA, kStrikeB, kOverhead, kGrabAnim, kCrouch, kJump, kChargeRun,
  kPauseGuard, kIdle, kParrySlide, kSummon, kHover, kLightStagger, kHeavyStagger, kKnockFall, kLying, kGettingUp,
  kStandIdle, kDefeatPose, kAnimCount
};
// These codes are the walk frames' attack ids, by which Walk sees that a walk is running. Another
// chain using 33 or 39 would be taken for a walk and not replaced.
constexpr uint32_t kWalkCodeA = 33, kWalkCodeB = 39;
// The warlord's pictures on its page of the object pages, in its palette.
namespace sp = birch::sprites;
constexpr uint16_t P(uint32_t pose) { return sp::FoeTile(7, pose); }

// Built on the first call and kept for good, since running animations are given addresses in
// `area`. The chains share its 2048 bytes, so added frames have to fit there. A frame lists its
// picture, ticks, +38, +39, attack id and, for a blow, a true for its attack box.
const std::array<uint32_t, kAnimCount>& Anims() {
  static uint8_t area[2048];
  static const std::array<uint32_t, kAnimCount> chains = [] {
    std::array<uint32_t, kAnimCount> c{};
    ChainWriter w(area, sizeof area, EnemyFigureAttribute(sp::kBossPalettes[0]), kEnemyFigurePartList);
    constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
    c[kEntrance] = w.Chain({{P(sp::kFoeTaunt), 10, 0, 0, 1}, {P(sp::kFoeCheer), 10, 0, 0, 1}}, kLooped, kMark38);
    c[kReady] = w.Chain({{P(sp::kFoeStandB), 16, 0, 0, 2}}, kHeld, kMark38);
    c[kWalkA] = w.Chain({{P(sp::kFoeWalkA), 8, 0, 0, kWalkCodeA}, {P(sp::kFoeWalkB), 8, 0, 0, kWalkCodeA}}, kLooped,
                        kMark38);
    c[kWalkB] = w.Chain({{P(sp::kFoeBackA), 6, 0, 0, kWalkCodeB}, {P(sp::kFoeBackB), 6, 0, 0, kWalkCodeB}}, kLooped,
                        kMark38);
    c[kStrikeA] = w.Chain({{P(sp::kFoeWindUp), 5, 0, 0, 2}, {P(sp::kFoeStrike), 6, 0, 0, 0, true},
                           {P(sp::kFoeStand), 8, 0, 0, 2}},
                          kHeld, kMark38);
    c[kStrikeB] = w.Chain({{P(sp::kFoeWindUp), 6, 0, 0, 2}, {P(sp::kFoeThrust), 7, 0, 0, 8, true},
                           {P(sp::kFoeStand), 8, 0, 0, 2}},
                          kHeld, kMark38);
    c[kOverhead] = w.Chain({{P(sp::kFoeTaunt), 6, 0, 0, 3}, {P(sp::kFoeStrike), 8, 0, 0, 16, true},
                            {P(sp::kFoeStand), 10, 0, 0, 3}},
                           kHeld, kMark38);
    // The throw-turn frame (+38 = 1) turns the boss round with the held player.
    c[kGrabAnim] = w.Chain({{P(sp::kFoeGrab), 10, 0, 0, 24, true}, {P(sp::kFoeHeavy), 8, 1, 0, 4},
                            {P(sp::kFoeGrab), 8, 0, 0, 4}},
                           kHeld, kMark38);
    c[kCrouch] = w.Chain({{P(sp::kFoeCrouch), 8, 0, 0, 5}}, kHeld, kMark38);
    c[kJump] = w.Chain({{P(sp::kFoeKick), 6, 0, 0, 6}}, kHeld, kMark38);
    c[kChargeRun] = w.Chain({{P(sp::kFoeRun), 4, 0, 0, 9}, {P(sp::kFoeWalkA), 4, 0, 0, 9}}, kLooped, kMark38);
    c[kPauseGuard] = w.Chain({{P(sp::kFoeStandB), 12, 0, 0, 10}}, kLooped, kMark38);
    c[kIdle] = w.Chain({{P(sp::kFoeStand), 12, 0, 0, 2}}, kHeld, kMark38);
    c[kParrySlide] = w.Chain({{P(sp::kFoeBackA), 12, 0, 0, 11}}, kHeld, kMark38);
    c[kSummon] = w.Chain({{P(sp::kFoeTaunt), 12, 0, 0, 12}, {P(sp::kFoeCheer), 12, 0, 0, 12},
                          {P(sp::kFoeTaunt), 12, 0, 0, 12}},
                         kHeld, kMark38);
    // The hover's last frame outlasts the summon's cue at 47 ticks left.
    c[kHover] = w.Chain({{P(sp::kFoeCheer), 10, 0, 0, 13}, {P(sp::kFoeTaunt), 64, 0, 0, 13}}, kHeld, kMark38);
    c[kLightStagger] = w.Chain({{P(sp::kFoeFlinch), 6, 0, 0, 15}, {P(sp::kFoeStand), 6, 0, 0, 15}}, kHeld, kMark38);
    c[kHeavyStagger] = w.Chain({{P(sp::kFoeHeavy), 10, 0, 0, 18}, {P(sp::kFoeFlinch), 10, 0, 0, 18}}, kHeld, kMark38);
    c[kKnockFall] = w.Chain({{P(sp::kFoeLaunch), 8, 0, 0, 19}}, kHeld, kMark38);
    c[kLying] = w.Chain({{P(sp::kFoeLie), 30, 0, 0, 20}}, kHeld, kMark38);
    c[kGettingUp] = w.Chain({{P(sp::kFoeCrouch), 8, 0, 0, 21}, {P(sp::kFoeStandB), 8, 0, 0, 21}}, kHeld, kMark38);
    c[kStandIdle] = w.Chain({{P(sp::kFoeStand), 16, 0, 0, 2}, {P(sp::kFoeStandB), 16, 0, 0, 2}}, kLooped, kMark38);
    // The defeat pose's sound cues: +39 = 2 and 5.
    c[kDefeatPose] = w.Chain({{P(sp::kFoeCrouch), 12, 0, 2, 22}, {P(sp::kFoeHeavy), 12, 0, 5, 22},
                              {P(sp::kFoeLie), 24, 0, 0, 22}},
                             kHeld, kMark38);
    return c;
  }();
  return chains;
}

void Play(uint32_t o, Anim7 a) { Anim(o, Anims()[a]); }
// Walking states keep a walk that already runs.
void Walk(uint32_t o, Anim7 a) {
  // Either code counts, so asking for kWalkB while kWalkA runs leaves kWalkA running. Starting
  // afresh at each decision would set the walk back to its first frame again and again.
  const uint32_t code = rd8(o + kAttackId);
  if (code != kWalkCodeA && code != kWalkCodeB) Play(o, a);
}
void Advance(uint32_t o) {
  Tick(o);
  Draw(o);
}

// The target a6 holds.
uint32_t TargetNow() { return cpu.a6; }
uint8_t Roll(const Rows& rows, uint32_t o) { return rows[Band(rd16(o + kVitality), 160, 80)][Rand() & 15]; }
// A byte count, so 0 wraps to 255. Callers load the count first or test it for 0, as Walking does
// with kCooldown.
void Dec(uint32_t at) { wr8(at, rd8(at) - 1); }

void Think(uint32_t o);
void PickAttack(uint32_t o);
void EscapeStart(uint32_t o);
void Knockdown(uint32_t o);
void DefeatStart(uint32_t o);

// ---- Walking and approaches -------------------------------------------------------------------

void WalkStep(uint32_t o) {
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  Call(o, birch_obj_step_dir);
  Collide(o);
  Draw(o);
  Tick(o);
}


void FarApproach(uint32_t o) {
  Walk(o, kWalkA);
  SetStepTable(o, 8);
  // The step taken here counts as the first: Walking takes 1 off before it tests, so 4 gives this
  // step and three more, and the fourth pass after this one calls Think again.
  wr8(o + kWalkLeft, 4);
  Call(o, birch_obj_aim_offset);
  WalkStep(o);
}

// A player within reach becomes the target and the attack is chosen.
bool PlayerInReach(uint32_t o, uint32_t reach) {
  // The routine takes the reach in d1 and answers in d0. It is called directly and not through
  // Call, so a0 is set to the boss again afterwards.
  cpu.a0 = o;
  cpu.d1 = reach;
  birch_pick_player_b();
  cpu.a0 = o;
  return cpu.d0 != 0;
}

void StartPause(uint32_t o, uint32_t passes, Anim7 a) {
  wr8(o + kPause, passes);
  wr8(o + kSub, 16);
  Play(o, a);
  Draw(o);
}

void StartLeap(uint32_t o) {
  wr8(o + kSub, 12);
  Play(o, kCrouch);
  Draw(o);
}

void MidApproach(uint32_t o) {
  if (PlayerInReach(o, 122)) return PickAttack(o);
  SetStepTable(o, 7);
  const uint32_t column = (Rand() & 15) + (rd8(TargetNow() + kCarrier) != 0 ? 16 : 0);
  switch (kMidMoves[column]) {
    case 0:
    case 2: {
      const bool second = kMidMoves[column] == 2;
      Walk(o, kWalkB);
      wr8(o + kWalkLeft, second ? 5 : 4);
      Call(o, second ? birch_obj_aim_offset2 : birch_obj_aim_offset);
      return WalkStep(o);
    }
    case 4: return StartPause(o, 50, kPauseGuard);
    default: return StartLeap(o);
  }
}

void DepthApproach(uint32_t o) {
  if (PlayerInReach(o, 122)) return PickAttack(o);
  // The cooldown spaces these calls by 180 walking passes, since Walking is what counts it down.
  // a6 is loaded again because the call may leave something else in it.
  if (rd8(o + kCooldown) == 0) {
    wr8(o + kCooldown, 180);
    Call(o, birch_obj_random_reaction);
    cpu.a6 = BirchHandleAddr(rd16(o + kTarget));
  }
  if (kDepthMoves[Rand() & 15] == 0) return FarApproach(o);
  StartPause(o, 50, kReady);
}

void BackOff(uint32_t o) {
  wr8(o + kWalkLeft, 15);
  SetStepTable(o, 7);
  const uint32_t t = TargetNow();
  // Directions run from 0 to 31, so flipping 16 is a half turn: a target at 8 is left by walking
  // toward 24.
  const uint32_t dir = DirectionTo(o, rd16(t + kXi), rd16(t + kZi)) ^ 16;
  wr8(o + kDirection, dir);
  wr16(o + kXi, rd16(o + kXi) + (dir < 16 ? uint32_t(-1) : 1u));
  Walk(o, kWalkB);
  WalkStep(o);
}

void Sidestep(uint32_t o) {
  // Keeps the half the direction lies in and snaps it to straight sideways: 5 becomes 8, and 20
  // becomes 24.
  wr8(o + kDirection, (rd8(o + kDirection) & 16) + 8);
  Walk(o, kWalkB);
  SetStepTable(o, 7);
  wr8(o + kWalkLeft, 19);
  WalkStep(o);
}

// The flank: walks round the target at +188 from it, a step of direction
// at a time.
void FlankStep(uint32_t o) {
  if (PlayerInReach(o, kFlankReach)) {
    wr8(o + kFlankLeft, 0);
    return PickAttack(o);
  }
  Walk(o, kWalkB);
  // kFlankLeft counts legs of 7 passes, 16 at most, and while it is nonzero Think comes back here.
  // Each leg turns from the saved direction toward a point kFlankX beside the target, so the path
  // bends round instead of cutting across.
  Dec(o + kFlankLeft);
  wr8(o + kWalkLeft, 7);
  const uint32_t t = TargetNow();
  const uint32_t want = DirectionTo(o, rd16(t + kXi) + rd16(o + kFlankX), rd16(t + kZi));
  const uint32_t before = rd8(o + kDirectionSaved) & 31;
  wr8(o + kDirection, TurnToward(before, want));
  WalkStep(o);
}

void Think(uint32_t o) {
  // The distance tests run from far to near, and their order matters. With dx 100, a dz of 30
  // gives DepthApproach, 10 falls through to MidApproach, and 5 is lined up well enough for
  // PickAttack. A dx of 20 is too close: the boss backs off at dz 5 and sidesteps at dz 20.
  FaceTarget(o);
  if (!TargetInPlay(o)) TargetNearest(o);
  const uint32_t t = Target(o);
  if (rd16(t + kVitalityShown) == 0) {
    wr8(o + kPause, 40);
    wr8(o + kSub, 16);
    wr8(o + kFlankLeft, 0);
    TargetNearest(o);
    Play(o, kIdle);
    return Draw(o);
  }
  if (rd8(o + kFlankLeft) != 0) return FlankStep(o);
  const int32_t dx = Dx(o, t), dz = Dz(o, t);
  if (!Within(dx, -144, 143)) return FarApproach(o);
  if (!Within(dz, -24, 23)) return DepthApproach(o);
  if (!Within(dx, -122, 121)) return MidApproach(o);
  if (Within(dx, -32, 31)) return Within(dz, -12, 11) ? BackOff(o) : Sidestep(o);
  if (Within(dz, -7, 8)) return PickAttack(o);
  MidApproach(o);
}

// +3 := 2 and a decision.
void Decide(uint32_t o) {
  // Must come before Think, whose walking choices leave kSub as it is and rely on Walking,
  // sub-state 2, to carry on. a6 is loaded because the approaches read the target from it.
  wr8(o + kSub, 2);
  cpu.a6 = BirchHandleAddr(rd16(o + kTarget));
  Think(o);
}

void PickAttack(uint32_t o) {
  Call(o, birch_obj_mirror_offsets);
  const int32_t dx = Dx(o, TargetNow());
  const uint32_t level = rd8(o + kLevel) < 3 ? rd8(o + kLevel) : 2;
  const bool close = Within(dx, -80, 79);
  const uint8_t(*table)[32] = close ? kCloseActions : kFarActions;
  const uint32_t code = table[level][Rand() & 31];
  if (close) {
    switch (code) {
      case 0: wr8(o + kSub, 4); Play(o, kStrikeA); return Draw(o);
      case 2: wr8(o + kSub, 6); Play(o, kGrabAnim); return Draw(o);
      case 4: wr8(o + kSub, 8); Play(o, kStrikeB); return Draw(o);
      case 6: return StartLeap(o);
      case 8: wr8(o + kSub, 14); Play(o, kStrikeA); return Draw(o);
      default: return StartPause(o, 40, kPauseGuard);
    }
  }
  switch (code) {
    case 0: return StartPause(o, 40, kPauseGuard);
    case 2:
      SetStepTable(o, 7);
      wr8(o + kWalkLeft, 15);
      Walk(o, kWalkB);
      Call(o, birch_obj_aim_offset2);
      return WalkStep(o);
    case 4:
      Walk(o, kWalkB);
      // Both approach offsets change sign, so the flank heads for the other side: 64 would become
      // -64 and be copied to kFlankX. The walk of 15 opens it, then up to 16 legs of FlankStep
      // follow.
      wr16(o + kApproachDx, -rd16(o + kApproachDx));
      wr16(o + kApproachDx2, -rd16(o + kApproachDx2));
      wr16(o + kFlankX, rd16(o + kApproachDx2));
      SetStepTable(o, 8);
      wr8(o + kWalkLeft, 15);
      wr8(o + kFlankLeft, 16);
      wr8(o + kDirection, sx16(rd16(o + kZi)) < 56 ? 0 : 16);
      return WalkStep(o);
    case 6:
      SetStepTable(o, 7);
      wr8(o + kWalkLeft, 11);
      Walk(o, kWalkB);
      wr8(o + kDirection, sx16(rd16(o + kZi)) < 60 ? 0 : 16);
      return WalkStep(o);
    case 8: wr8(o + kSub, 10); Play(o, kCrouch); return Draw(o);
    default: return StartLeap(o);
  }
}

// ---- States (+3) --------------------------------------------------------------------------------

void Entry(const EnemyType&, uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kStep4, 2);
      Play(o, kEntrance);
      return Draw(o);
    case 2:
      cpu.a0 = o;
      cpu.d0 = 100;
      birch_target_in_x_range();
      // The fight is held back until a target is within the range of 100, then ten more passes go
      // by in the ready pose. birch_boss_intro, set by Init, is cleared here, or earlier by a hit
      // that leads to a parry or a reaction.
      if (cpu.d0 != 0) {
        wr8(o + kStep4, 4);
        wr8(o + kCount46, 10);
        birch_boss_intro = 0;
        Play(o, kReady);
        return Draw(o);
      }
      return Advance(o);
    default:
      Dec(o + kCount46);
      if (rd8(o + kCount46) != 0) return Advance(o);
      wr8(o + kStep4, 0);
      wr8(o + kSub, 2);
      TargetNearest(o);
      SetStepTable(o, 6);
      Call(o, birch_obj_aim_offset);
      wr8(o + kDirectionSaved, rd8(o + kDirection));
      return Think(o);
  }
}

void Walking(const EnemyType&, uint32_t o) {
  if (rd8(o + kCooldown) != 0) Dec(o + kCooldown);
  Dec(o + kWalkLeft);
  if (rd8(o + kWalkLeft) == 0) return Think(o);
  FaceTarget(o);
  WalkStep(o);
}

// A strike: sound 66 at the end of each attack frame; true at the chain's end.
bool Strike(uint32_t o) {
  // FrameEnds refers to the frame before Advance ticks it, so the sound test comes first. On true
  // nothing has been drawn: the caller must go on to something that draws, such as Decide, or a
  // new Play with Draw.
  if (FrameEnds(o) && rd16(o + kAttackBox) != 0) Sound(66);
  if (EndOnB38(o)) return true;
  Advance(o);
  return false;
}

void StrikeState(const EnemyType&, uint32_t o) {
  if (Strike(o)) Decide(o);
}

void Grab(const EnemyType&, uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    if (rd8(o + kGrab) != 0) {
      const uint32_t held = Hitter(o);
      // A catch holds when it is a player for whom TargetGuardsAway is false; other catches are
      // dropped with a new decision. Both sides are marked: kGrab is set on each, and the player
      // gets the boss's handle.
      if (held != 0 && rd8(held + kPoolId) == kPoolIdPlayer && !TargetGuardsAway(o, held)) {
        wr8(o + kStep4, 2);
        wr8(o + kTurnPending, 1);
        wr8(held + kGrab, 1);
        wr16(held + kPlGrabber, BirchHandleOf(o));
        wr8(held + kPlGrabbedState, 0);
        return Advance(o);
      }
      wr8(o + kGrab, 0);
      return Decide(o);
    }
    if (FrameEnds(o)) return Decide(o);
    return Advance(o);
  }
  if (EndOnB38(o)) {
    wr8(o + kGrab, 0);
    wr8(o + kStep4, 0);
    return Decide(o);
  }
  if (rd8(o + kTurnPending) != 0) {
    // The turn frame lasts 8 ticks, so kTurnPending lets the flip happen once; without it the boss
    // would turn back and forth on each tick. Facing and the attribute's 0x20 flip together, which
    // keeps the picture in line with the facing.
    if (rd8(o + kFrameB38) == 1) {
      wr8(o + kFacing, rd8(o + kFacing) ^ 0x20);
      wr16(o + kAttribute, rd16(o + kAttribute) ^ 0x20);
      wr8(o + kTurnPending, 0);
      Sound(66);
    }
  } else if (LastFrame38(o)) {
    wr8(o + kGrab, 0);
  }
  Advance(o);
}

// The landing of a jump: sound 76 and dust, then sub-state `next` with an
// animation.
void Land(uint32_t o, uint32_t next, Anim7 a) {
  Sound(76);
  Call(o, birch_spawn_type13);
  wr8(o + kStep4, next);
  wr8(o + kAirborne, 0);
  Play(o, a);
  Draw(o);
}

void Fly(uint32_t o, uint32_t next, Anim7 landing, bool depth) {
  if (!MoveFall(o)) return Land(o, next, landing);
  // Depth is moved here, apart from MoveFall, and on request. JumpAttack passes false: it sets no
  // kVz, and an old value would carry the boss off its line.
  if (depth) wr32(o + kZ, rd32(o + kZ) + rd32(o + kVz));
  Collide(o);
  Advance(o);
}

void JumpAttack(const EnemyType&, uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      if (!FrameEnds(o)) return Advance(o);
      wr8(o + kStep4, 2);
      wr8(o + kAirborne, 4);
      SetMotion(o, Ahead(o, Fx(3.5)), Fx(5.5), Fx(-0.5));
      Play(o, kJump);
      return Draw(o);
    case 2: return Fly(o, 4, kOverhead, false);
    default:
      if (Strike(o)) {
        wr8(o + kStep4, 0);
        Decide(o);
      }
  }
}

void Charge(uint32_t o) {
  Dec(o + kWalkLeft);
  if (rd8(o + kWalkLeft) == 0) {
    wr8(o + kStep4, 8);
    Play(o, kStrikeB);
    return Draw(o);
  }
  const uint32_t t = TargetNow();
  if (Within(Dz(o, t), -7, 8)) {
    if (Within(Dx(o, t), -100, 99)) {
      // A target for whom TargetGuardsAway holds can make the boss break off, on 3, 6 or 12
      // columns in 16 by vitality band. Step 10 then backs away on a count of 15, in direction 8
      // when facing left and 24 when facing right.
      if (TargetGuardsAway(o, t) && Roll(kChargeRows, o) == kSpecial) {
        wr8(o + kStep4, 10);
        wr8(o + kWalkLeft, 15);
        SetStepTable(o, 8);
        wr8(o + kDirection, FacingLeft(o) ? 8 : 24);
        wr8(o + kDirectionSaved, rd8(o + kDirection));
        Walk(o, kWalkB);
        return Draw(o);
      }
      wr8(o + kStep4, 8);
      Play(o, kStrikeB);
      return Draw(o);
    }
    if ((rd8(A5() + kPassCounter) & 7) == 0) Sound(80);
  }
  if (rd8(o + kCount46) != 0) {
    // kReaim counts 6 passes to each new aim and kCount46 the three aims allowed, so the charge
    // corrects itself on passes 6, 12 and 18 and runs straight after that. If the target isn't met
    // first, the 32 of kWalkLeft ends the run in strike B.
    Dec(o + kReaim);
    if (rd8(o + kReaim) == 0) {
      wr8(o + kReaim, 6);
      Dec(o + kCount46);
      Call(o, birch_obj_aim_offset2);
      wr8(o + kDirectionSaved, rd8(o + kDirection));
    }
  }
  Call(o, birch_obj_step_dir);
  Collide(o);
  Advance(o);
}

void LeapAndCharge(const EnemyType&, uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0: {
      if (!FrameEnds(o)) return Advance(o);
      wr8(o + kStep4, 2);
      wr8(o + kAirborne, 4);
      // Facing left, the boss has room at 192 or more from the camera's X; facing right, below
      // that. Facing left at 250 it leaps forward at 6.5; at 100 it hops back at 4.0 instead, and
      // charges from there.
      const int32_t ahead = sx16(rd16(o + kXi) - rd16(A5() + kCameraX));
      const bool room = FacingLeft(o) ? ahead >= 192 : ahead < 192;
      if (room) {
        SetMotion(o, Ahead(o, Fx(6.5)), Fx(5.5), Fx(-0.375));
        wr32(o + kVz, uint32_t(sx16(rd16(o + kZi)) < 60 ? Fx(-0.375) : Fx(0.375)));
      } else {
        SetMotion(o, Behind(o, Fx(4.0)), Fx(4.625), Fx(-0.375));
        wr32(o + kVz, 0);
      }
      Play(o, kJump);
      return Draw(o);
    }
    case 2: return Fly(o, 4, kIdle, true);
    case 4:
      FaceTarget(o);
      if (!FrameEnds(o)) return Advance(o);
      wr8(o + kStep4, 6);
      SetStepTable(o, 24);
      Call(o, birch_obj_aim_offset2);
      wr8(o + kDirectionSaved, rd8(o + kDirection));
      wr8(o + kCount46, 3);
      wr8(o + kReaim, 6);
      wr8(o + kWalkLeft, 32);
      Play(o, kChargeRun);
      return Draw(o);
    case 6: return Charge(o);
    case 8:
      if (Strike(o)) {
        wr8(o + kStep4, 0);
        Decide(o);
      }
      return;
    default:
      Dec(o + kWalkLeft);
      if (rd8(o + kWalkLeft) != 0) return WalkStep(o);
      // The retreat is over. If TargetGuardsAway still holds the boss decides afresh; otherwise it
      // follows with JumpAttack, sub-state 10, which needs the step cleared here to begin with its
      // crouch.
      wr8(o + kStep4, 0);
      if (TargetGuardsAway(o, TargetNow())) return Decide(o);
      wr8(o + kSub, 10);
      Play(o, kCrouch);
      return Draw(o);
  }
}

void Combo(const EnemyType&, uint32_t o) {
  const uint32_t step = rd8(o + kStep4);
  if (!Strike(o)) return;
  if (step == 4) {
    // PickAttack is called without Think here, so kSub and a6 have to be set by hand as Decide
    // would: its walking choices need sub-state 2.
    wr8(o + kSub, 2);
    wr8(o + kStep4, 0);
    cpu.a6 = BirchHandleAddr(rd16(o + kTarget));
    return PickAttack(o);
  }
  if (rd8(o + kConnected) == 0) {
    wr8(o + kStep4, 0);
    return Decide(o);
  }
  wr8(o + kStep4, step + 2);
  Play(o, step == 0 ? kOverhead : kStrikeB);
  Draw(o);
}

void Pause(const EnemyType&, uint32_t o) {
  // The pass that reaches 0 already decides, so a pause of 50 shows 49 passes after the one that
  // started it.
  Dec(o + kPause);
  if (rd8(o + kPause) == 0) return Decide(o);
  Advance(o);
}

void GettingUp(const EnemyType&, uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    if (!EndOnB38(o)) return Advance(o);
    // The escape is looked at once the boss is up and before the idle, with kStep4 still 0, the
    // step Escape begins at.
    if (rd8(o + kEscapeArmed) != 0) return EscapeStart(o);
    wr8(o + kStep4, 2);
    wr8(o + kIdleLeft, kIdleTimes[Rand() & 15]);
    Play(o, kStandIdle);
    return Draw(o);
  }
  if (rd8(o + kVisible) != 0) {
    Dec(o + kIdleLeft);
    if (rd8(o + kIdleLeft) != 0) return Advance(o);
  }
  wr8(o + kStep4, 0);
  Decide(o);
}

void Summon(uint32_t o, uint32_t type, bool with_place) {
  // Makes up to 16 objects, variants 15 down to 0, and stops at the first failed allocation, so a
  // full pool costs the low variants. The allocator is called directly, and a0 is given back to
  // the boss at the end.
  for (uint32_t variant = 16; variant-- > 0;) {
    birch_obj_alloc_b();
    if (cpu.d0 != 0) break;
    const uint32_t r = cpu.a1;
    wr8(r + kStatus, 1);
    wr8(r + kType, type);
    wr8(r + kVariant, variant);
    wr8(r + kTargetIndex, rd8(o + kTargetIndex));
    wr8(r + kPlayerRef, rd8(o + kTargetIndex));
    if (with_place) {
      wr32(r + kX, rd32(o + kX));
      wr32(r + kZ, rd32(o + kZ));
    } else {
      wr8(r + kFacing, rd8(o + kFacing));
    }
  }
  cpu.a0 = o;
}

void ParrySlide(const EnemyType&, uint32_t o) {
  // HitSeen has set kVx for this slide and status 3 for its length. Afterwards the status returns
  // to 1 and the summon is rolled, with half the columns above 160 vitality and all of them at 80
  // or less; failing that, the boss answers with strike A.
  if (!FrameEnds(o)) {
    wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
    Collide(o);
    return Advance(o);
  }
  wr8(o + kStatus, 1);
  if (Roll(kSummonRows, o) == kSpecial) {
    Summon(o, 6, true);
    wr8(o + kSub, 22);
    Play(o, kSummon);
  } else {
    wr8(o + kSub, 4);
    Play(o, kStrikeA);
  }
  Draw(o);
}

void Summoning(const EnemyType&, uint32_t o) {
  if (EndOnB38(o)) return Decide(o);
  Advance(o);
}

// The escape leap's flashing: palette 0x17 on even frames.
void Flash(uint32_t o, bool on) {
  wr16(o + kAttribute, (rd16(o + kAttribute) & ~0x1Fu) | (on ? 0x17 : 0));
}

void Escape(const EnemyType&, uint32_t o) {
  const uint32_t a5 = A5();
  const int32_t scroll = sx16(rd16(a5 + kCameraX));
  switch (rd8(o + kStep4)) {
    case 0:
      if (!FrameEnds(o)) return Advance(o);
      wr8(o + kStep4, 2);
      wr8(o + kAirborne, 4);
      // From the left half the boss leaps right, from the right half left. Step 2 keeps it between
      // 64 and 320 from the camera's X on the side it moves toward: with the camera at 1000, a
      // rightward X of 1325 is put back to 1320.
      if (sx16(rd16(o + kXi)) - scroll < 192) {
        wr8(o + kFacing, 0x20);
        SetMotion(o, Fx(6.0), Fx(6.5), Fx(-0.28125));
      } else {
        wr8(o + kFacing, 0);
        SetMotion(o, Fx(-6.0), Fx(6.5), Fx(-0.28125));
      }
      Play(o, kJump);
      return Draw(o);
    case 2: {
      if (!MoveFall(o)) return Land(o, 4, kCrouch);
      const int32_t vx = int32_t(rd32(o + kVx)), x = sx16(rd16(o + kXi));
      if (vx < 0 && x < scroll + 64) wr16(o + kXi, uint32_t(scroll + 64));
      if (vx > 0 && x > scroll + 320) wr16(o + kXi, uint32_t(scroll + 320));
      Collide(o);
      return Advance(o);
    }
    case 4:
      if (!FrameEnds(o)) return Advance(o);
      wr8(o + kStep4, 6);
      wr8(o + kAirborne, 4);
      SetMotion(o, 0, Fx(6.5), Fx(-0.25));
      Play(o, kJump);
      return Draw(o);
    case 6:
      // MoveFall's answer isn't needed: the step ends at the top, when the speed turns negative,
      // and not at the ground.
      MoveFall(o);
      if (int32_t(rd32(o + kVy)) < 0) {
        wr8(o + kStep4, 8);
        SetMotion(o, 0, Fx(0.5), Fx(-0.03125));
        // The height is kept as a word at 46, which covers kReaim at 47 too. Neither byte is
        // counting during the escape, and the charge loads both again before it uses them.
        wr16(o + kCount46, rd16(o + kYi));
        Play(o, kHover);
        return Draw(o);
      }
      Tick(o);
      Flash(o, (rd8(a5 + kPassCounter) & 1) == 0);
      return Draw(o);
    case 8: {
      const bool last = LastFrame38(o);
      if (last && FrameEnds(o)) {
        wr8(o + kStep4, 10);
        SetMotion(o, 0, 0, Fx(-0.1875));
        wr32(o + kVz, 0);
        Play(o, kJump);
        return Draw(o);
      }
      // The time left is 47 on a single pass of the last frame, so this summon is made once.
      if (last && rd16(o + kFrameTime) == 47) Summon(o, 7, false);
      const int32_t vy = int32_t(rd32(o + kVy));
      wr32(o + kY, rd32(o + kY) + uint32_t(vy));
      wr32(o + kVy, uint32_t(vy + int32_t(rd32(o + kGravity))));
      // Gravity pulls back toward the height saved in step 6: down when above it, up otherwise.
      // Starting at 0.5 and losing 0.03125 a pass, the first rise is spent after 16 passes, and
      // the boss bobs round that height instead of settling.
      wr32(o + kGravity, uint32_t(sx16(rd16(o + kYi)) > sx16(rd16(o + kCount46)) ? Fx(-0.03125) : Fx(0.03125)));
      Tick(o);
      Flash(o, last || (rd8(a5 + kPassCounter) & 1) == 0);
      return Draw(o);
    }
    case 10:
      if (MoveFall(o)) return Advance(o);
      return Land(o, 12, kIdle);
    default:
      if (!FrameEnds(o)) return Advance(o);
      wr8(o + kStatus, 1);
      wr8(o + kStep4, 0);
      Decide(o);
  }
}

void EscapeStart(uint32_t o) {
  // Disarming here gives one escape for each arming. Callers must have kStep4 at 0: ReactionEnds
  // has cleared it, and GettingUp is still in its first step. Status 3 stays until Escape's last
  // step.
  wr8(o + kEscapeArmed, 0);
  wr8(o + kStatus, 3);
  wr8(o + kSub, 24);
  Play(o, kCrouch);
  Draw(o);
}

// ---- Reactions (+96, then +5) ---------------------------------------------------------------------

// The end of a reaction: its bytes cleared, then the escape when armed.
void ReactionEnds(uint32_t o, bool with_pause) {
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  // A word write, so kStep4 and kStep5 are cleared together; the next reaction would otherwise
  // start in the middle.
  wr16(o + kStep4, 0);
  wr8(o + kInReaction, 0);
  if (with_pause) wr8(o + kPause, 0);
  wr8(o + kTurnPending, 0);
  wr8(o + kFlankLeft, 0);
  if (rd8(o + kEscapeArmed) != 0) return EscapeStart(o);
  Decide(o);
}

void React4(const EnemyType& t, uint32_t o);

void Stagger(const EnemyType& t, uint32_t o) {
  wr8(o + kGrab, 0);
  birch_boss_intro = 0;
  if (rd8(o + kAirborne) != 0) {
    wr8(o + kReaction, 4);
    return React4(t, o);
  }
  if (rd8(o + kStep5) == 0) {
    Call(o, birch_obj_target_player);
    wr8(o + kStep5, 2);
    Play(o, HeavyStun(o) ? kHeavyStagger : kLightStagger);
    return Draw(o);
  }
  if (EndOnB38(o)) return ReactionEnds(o, true);
  Advance(o);
}

void KnockedDownFall(uint32_t o) {
  if (MoveFall(o)) {
    wr32(o + kZ, rd32(o + kZ) + rd32(o + kVz));
    Collide(o);
    return Advance(o);
  }
  Sound(94);
  Call(o, birch_spawn_type13);
  wr8(o + kAirborne, 0);
  // Adds 2 instead of naming a step, because this runs as step 4 of KnockBack and as step 2 of
  // React4; in both, the next one up is Lying.
  wr8(o + kStep5, rd8(o + kStep5) + 2);
  Play(o, kLying);
  Draw(o);
}

void Lying(uint32_t o) {
  if (!FrameEnds(o)) {
    Collide(o);
    return Advance(o);
  }
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  wr16(o + kStep4, 0);
  wr8(o + kInReaction, 0);
  wr8(o + kPause, 0);
  wr8(o + kTurnPending, 0);
  wr8(o + kAirborne, 0);
  wr8(o + kFlankLeft, 0);
  wr8(o + kSub, 18);
  if (rd8(o + kEscapeArmed) != 0) wr8(o + kStatus, 3);
  Play(o, kGettingUp);
  Draw(o);
}

void KnockBack(const EnemyType& t, uint32_t o) {
  switch (rd8(o + kStep5)) {
    case 0:
      if (rd8(o + kAirborne) != 0) {
        wr8(o + kReaction, 4);
        return React4(t, o);
      }
      // Step 2 must be written before Knockdown, which adds 2: the result, 4, is this reaction's
      // fall. From React4 the same code goes from 0 to 2.
      wr8(o + kStep5, 2);
      if (HeavyStun(o)) return Knockdown(o);
      wr8(o + kGrab, 0);
      birch_boss_intro = 0;
      Call(o, birch_obj_target_player);
      wr8(o + kAirborne, 4);
      SetMotion(o, Behind(o, Fx(3.5)), Fx(4.5), Fx(-0.4765625));
      Play(o, kHeavyStagger);
      return Draw(o);
    case 2:
      if (MoveFall(o)) {
        Collide(o);
        return Advance(o);
      }
      Sound(76);
      Call(o, birch_spawn_type13);
      wr8(o + kAirborne, 0);
      return ReactionEnds(o, false);
    case 4: return KnockedDownFall(o);
    case 6: return Lying(o);
    default: Dispatch(t, o, rd8(o + kStep5), nullptr, 0, "reaction step");
  }
}

void React4(const EnemyType& t, uint32_t o) {
  switch (rd8(o + kStep5)) {
    case 0: return Knockdown(o);
    case 2: return KnockedDownFall(o);
    case 4: return Lying(o);
    default: Dispatch(t, o, rd8(o + kStep5), nullptr, 0, "reaction step");
  }
}

void Knockdown(uint32_t o) {
  wr8(o + kGrab, 0);
  birch_boss_intro = 0;
  wr8(o + kStep5, rd8(o + kStep5) + 2);
  wr8(o + kStun, 0);
  Call(o, birch_obj_target_player);
  wr8(o + kAirborne, 4);
  SetMotion(o, Behind(o, Fx(3.25)), Fx(4.625), Fx(-0.375));
  wr32(o + kVz, uint32_t(sx16(rd16(o + kZi)) < 60 ? Fx(0.265625) : Fx(-0.265625)));
  // The recovery switches to reaction 2 at step 2, the flight in KnockBack that lands standing and
  // does not use the kVz set above.
  if (Roll(kKnockRows, o) == kSpecial) {
    // An air recovery: it lands on its feet.
    wr8(o + kStep5, 2);
    wr8(o + kReaction, 2);
    Play(o, kHeavyStagger);
  } else {
    Play(o, kKnockFall);
  }
  Draw(o);
}

// ---- Hits -------------------------------------------------------------------------------------------

void CheckThresholds(uint32_t o) {
  // Marks lie a quarter of the full vitality apart. With one player 270 asks for reinforcements
  // and 250 arms the escape, then 180 and 160, then 90 and 70. One hit handles one mark: a drop
  // from 300 to 240 moves A to 180, and a next hit to 230 arms the escape.
  const uint32_t q = rd16(o + kVitalityMax) >> 2, v = rd16(o + kVitality);
  if (v <= rd16(o + kThresholdA)) {
    wr16(o + kThresholdA, rd16(o + kThresholdA) - q);
    wr8(A5() + kReinforce, 136);
  } else if (sx16(v) <= sx16(rd16(o + kThresholdB))) {
    // After three uses this mark is -20 (250 less three times 90), stored as a word. The signed
    // comparison keeps it from reading as 65516, which would arm the escape on further hits.
    wr16(o + kThresholdB, rd16(o + kThresholdB) - q);
    wr8(o + kEscapeArmed, 136);
  }
}

const EnemyType& Type7();

void HitSeen(uint32_t o) {
  wr8(o + kGrab, 0);
  const uint32_t hitter = Hitter(o);
  cpu.a3 = hitter;
  // Frontal means the two face opposite ways. The roll comes last and reads the vitality after the
  // hit: a blow from 170 to 150 uses the middle row, and a fatal one the last, with 8 columns in
  // 16.
  const bool frontal = hitter != 0 && rd8(hitter + kFacing) != rd8(o + kFacing);
  if (frontal && rd8(o + kAttackKind) != 11 && rd8(o + kAirborne) == 0 && Roll(kParryRows, o) == kSpecial) {
    birch_boss_intro = 0;
    // The player's bytes: an object that struck has none in its record.
    if (rd16(o + kVitality) == 0 && rd8(hitter + kPoolId) == kPoolIdPlayer) {
      wr8(hitter + kPlChain, 255);
      wr8(hitter + kPlScoreRow, 0);
    }
    wr16(o + kVitality, rd16(o + kVitalityShown));
    wr8(o + kStatus, 3);
    wr8(o + kSub, 20);
    wr8(o + kHitMark, 0);
    wr8(o + kReaction, 0);
    wr16(o + kStep4, 0);
    wr8(o + kInReaction, 0);
    wr8(o + kTurnPending, 0);
    wr8(o + kFlankLeft, 0);
    Spark(o, 7, 34, 48);
    Call(o, birch_spawn_type13);
    Sound(61);
    wr32(o + kVx, uint32_t(Behind(o, Fx(3.0))));
    Play(o, kParrySlide);
    return Draw(o);
  }
  wr8(o + kFacing, hitter != 0 ? rd8(hitter + kFacing) ^ 0x20 : 0);
  Call(o, birch_enemy_bar_refresh);
  wr16(o + kVitalityShown, rd16(o + kVitality));
  if (rd8(o + kEffect) != 7) {
    Spark(o, 0, 0, 48);
    Sound(59);
  }
  // Tested before the thresholds: mark A itself reaches 0 after three uses, and a vitality of 0
  // would match it.
  if (rd16(o + kVitality) == 0) return DefeatStart(o);
  CheckThresholds(o);
  const EnemyType& t = Type7();
  Dispatch(t, o, rd8(o + kReaction), t.reactions, t.reaction_count, "reaction");
}

// ---- Routines of +2 ------------------------------------------------------------------------------

void Init(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5();
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kSpriteState, 255);
  for (uint32_t at : {uint32_t(kInReaction), kChanged, kStun, kGrab, kFlankLeft, kEscapeArmed, kAirborne,
                      uint32_t(kCarrier), kPause, kTurnPending, kHold, uint32_t(kBannerRoutine),
                      uint32_t(kBannerBlink), uint32_t(kBannerTime)})
    wr8(o + at, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr16(o + kZOffset, 0);
  birch_boss_intro = 1;
  SetStepTable(o, 8);
  wr8(o + kPoolId, 6);
  wr8(o + kLevel, 0);
  wr8(o + kLevelLimit, 2);
  wr16(o + kLevelPeriod, rd16(a5 + kAggressionPeriod));
  wr16(o + kLevelCount, rd16(a5 + kAggressionPeriod));
  wr32(o + kHitRow, Addr(t.hit_rows[0]));
  wr32(o + kStunRow, Addr(t.stun_rows[0]));
  wr32(o + kLimitRow, Addr(t.limit_rows[0]));
  const bool one = rd8(a5 + kPlayerCount) == 1;
  // One player meets 360, more meet 480. The first marks are three quarters of that and 20 below
  // it: 270 and 250, or 360 and 340.
  const uint32_t vitality = one ? t.vitality[0] : 480;
  wr16(o + kVitalityMax, vitality);
  wr16(o + kThresholdA, one ? 270 : 360);
  wr16(o + kThresholdB, one ? 250 : 340);
  // The two fields must start equal, as a difference between them is what Main takes for a hit.
  wr16(o + kVitality, vitality);
  wr16(o + kVitalityShown, vitality);
  const uint32_t c = Rand() & 15;
  wr16(o + kApproachDx, uint32_t(t.offsets_x[0][c]));
  wr16(o + kApproachDx2, uint32_t(t.offsets_z[0][c]));
  Sound(17);
  Call(o, birch_spawn_type49_pair);
  Call(o, birch_enemy_bar_show);
}

void Main(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5();
  // The number is thrown away, but the draw still moves the generator on once a pass.
  Rand();
  if (rd8(a5 + kBannerShow) != 0) {
    Call(o, birch_enemy_bar_show);
    wr8(a5 + kBannerShow, 0);
  }
  cpu.a6 = BirchHandleAddr(rd16(o + kTarget));
  Call(o, birch_obj_counter_step);
  // The hit test comes before the hold, so a new hit is dealt with even while the boss is frozen.
  // During the hold it is drawn without a tick, which keeps its animation still.
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) return HitSeen(o);
  if (rd8(o + kHold) != 0) {
    Dec(o + kHold);
    return Draw(o);
  }
  if (rd8(o + kInReaction) == 0) {
    Dispatch(t, o, rd8(o + kSub), t.substates, t.substate_count, "sub-state");
  } else {
    Dispatch(t, o, rd8(o + kReaction), t.reactions, t.reaction_count, "reaction");
  }
}

void DefeatStart(uint32_t o) {
  const uint32_t hitter = BossDefeatBegin(o, 224, 216);
  if (hitter != 0) wr8(hitter + kPlDefeatCount, rd8(hitter + kPlDefeatCount) + 1);
  wr8(A5() + kClockStop, 1);
  Sound(51);
  birch_enemy_defeat_step(Type7(), o);
}

// ---- Defeat steps (+3) ---------------------------------------------------------------------------

void DefeatLaunch(const EnemyType&, uint32_t o) {
  wr8(o + kStatus, 3);
  wr8(o + kAirborne, 4);
  SetMotion(o, Behind(o, Fx(1.75)), Fx(4.375), Fx(-0.203125));
  wr8(o + kSub, 2);
  Play(o, kKnockFall);
  Draw(o);
}

void DefeatFall(const EnemyType&, uint32_t o) {
  if (MoveFall(o)) {
    if (rd8(o + kVariant) != 0) Call(o, birch_obj_keep_on_screen);
    Collide(o);
    return Advance(o);
  }
  Sound(30);
  BossVictoryTexts(o, 76);
  Sound(94);
  Call(o, birch_spawn_type13);
  wr8(o + kAirborne, 0);
  wr8(o + kSub, 4);
  Play(o, kLying);
  Draw(o);
}

void DefeatLie(const EnemyType&, uint32_t o) {
  if (!FrameEnds(o)) return Advance(o);
  wr8(o + kSub, 6);
  Play(o, kDefeatPose);
  Draw(o);
}

void DefeatPose(const EnemyType&, uint32_t o) {
  // FrameEnds is true on one pass of a frame, so each cue sounds once. The round is won at the end
  // of the chain, on a frame without a cue; 8 is the code of DefeatWait, which counts down the 180
  // set here in kCount46.
  const uint32_t cue = rd8(o + kFrameB39);
  if (FrameEnds(o) && cue == 2) Sound(116);
  else if (FrameEnds(o) && cue == 5) Sound(94);
  else if (cue != 2 && cue != 5 && EndOnB38(o)) {
    BossRoundWon(o, 8);
    wr8(o + kCount46, 180);
    Play(o, kLying);
    return Draw(o);
  }
  Advance(o);
}

void DefeatWait(const EnemyType&, uint32_t o) {
  Dec(o + kCount46);
  if (rd8(o + kCount46) == 0) wr8(o + kSub, 10);
  Advance(o);
}

// Ends the round once every player in play is ready; it then only idles,
// since the game flow's state change is what moves the game on.
void DefeatRoundEnd(const EnemyType&, uint32_t o) { BossRoundEndThen(o, Advance); }

void DefeatIdle(const EnemyType&, uint32_t o) { Advance(o); }

// Places in these tables are half the code held in kSub or kReaction: sub-state 12 is
// LeapAndCharge at 6. StrikeState stands twice, for codes 4 and 8, which differ in the animation
// played.
constexpr EnemyStep kStates[13] = {Entry,     Walking,       StrikeState, Grab,     StrikeState, JumpAttack, LeapAndCharge,
                                   Combo,     Pause,         GettingUp,   ParrySlide, Summoning, Escape};
constexpr EnemyStep kReactions[3] = {Stagger, KnockBack, React4};
constexpr EnemyStep kDefeat[7] = {DefeatLaunch, DefeatFall, DefeatLie, DefeatPose, DefeatWait, DefeatRoundEnd,
                                  DefeatIdle};

const EnemyType& Type7() {
  static const EnemyType t =
      BossDescription({7, 1, kStartVitality, kOffsetsX, kOffsetsZ, kHitValues, kStunValues, kStunLimits, 8},
                      {kStates, 13, kReactions, 3, kDefeat, 7});
  return t;
}

}  // namespace

}  // namespace birch::en

void birch_enemy7_entry() {
  using namespace birch::en;
  // By the same halving, routine 0 is Init, 2 Main, 4 the defeat step and 6 the release. Init
  // writes 2 itself to hand over to Main.
  static constexpr EnemyStep kRoutines[4] = {Init, Main, birch_enemy_defeat_step, birch_enemy_release};
  BossEntry(Type7(), kRoutines);
}
