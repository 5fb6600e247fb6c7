// Enemy type 5 on foot: a round boss that walks in from the right, punches,
// slams shock waves along the ground, jumps, charges into a grab and hops
// back; it counters some frontal hits with a hop, looks for a free mount
// and jumps onto it (the mounted form then runs it), and its defeat ends
// the round. Its own main pass and defeat over the enemy frame's dispatch,
// links and release.
// (the animations first: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/type5.h"

#include "titles/birch/board/board_memory.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_moves.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/character.h"

namespace birch::en {

using namespace birch::obj;

// ---- Tables ----------------------------------------------------------------------------------

const std::array<Row16, 3> BirchEnemy5CounterOdds = {Runs<16>({{12, 0}, {4, 1}}), Runs<16>({{10, 0}, {6, 1}}),
                                                     Runs<16>({{8, 0}, {8, 1}})};
// Rows 0 and 1 by variant with fewer than two players in play (the foot
// form walks row 0), rows 2 and 3 with more (the mounted form's).
const std::array<std::array<uint16_t, 4>, 4> BirchEnemy5Thresholds = {
    {{150, 100, 50, 0}, {180, 120, 60, 0}, {210, 140, 70, 0}, {240, 160, 80, 0}}};

namespace {

// A row of the near table: the counts of codes 0, 2, ..., 12 in that order.
constexpr Row32 Near(int a, int b, int c, int d, int e, int f, int g) {
  // The counts must add up to 32, one for each value of Rand() & 31. Near(6, 6, 6, 2, 4, 7, 1)
  // gives each of the three punches six chances, the two slow approaches 2 and 4, the pause 7 and
  // the hop 1.
  return Runs<32>({{a, 0}, {b, 2}, {c, 4}, {d, 6}, {e, 8}, {f, 10}, {g, 12}});
}
// A row of the far table: codes 0, 2, ..., 10.
constexpr Row32 Far(int a, int b, int c, int d, int e, int f) {
  return Runs<32>({{a, 0}, {b, 2}, {c, 4}, {d, 6}, {e, 8}, {f, 10}});
}

}  // namespace

// Levels 0, 1, 2 and a fourth row equal to the third; target on foot, then
// mounted.
const std::array<Row32, 8> BirchEnemy5NearActions = {
    Near(6, 6, 6, 2, 4, 7, 1),  Near(6, 6, 8, 2, 5, 4, 1), Near(8, 6, 8, 2, 5, 2, 1), Near(8, 6, 8, 2, 5, 2, 1),
    Near(6, 4, 4, 10, 5, 2, 1), Near(4, 4, 6, 10, 6, 1, 1), Near(3, 8, 9, 8, 3, 0, 1), Near(3, 8, 9, 8, 3, 0, 1)};
// Against a target on foot the charge (code 2) grows from 6 to 10 chances with the level, while
// the slow approach of code 8 shrinks from 11 to 3. Against a mounted one the charge grows from 6
// to 12.
const std::array<Row32, 8> BirchEnemy5FarActions = {
    Far(4, 6, 3, 5, 11, 3), Far(6, 8, 4, 5, 7, 2), Far(8, 10, 5, 5, 3, 1), Far(8, 10, 5, 5, 3, 1),
    Far(8, 6, 4, 6, 6, 2),  Far(6, 8, 4, 9, 4, 1), Far(3, 12, 4, 10, 3, 0), Far(3, 12, 4, 10, 3, 0)};
// Codes 0, 2, 4, 6 in that order.
const Row32 BirchEnemy5LineMoves = Runs<32>({{27, 0}, {3, 2}, {1, 4}, {1, 6}});
const Row32 BirchEnemy5WideMoves = Runs<32>({{26, 0}, {2, 2}, {2, 4}, {2, 6}});
// Jump at 6.0 (28), jump at 8.0 (30), crouching jump (32), charge (34),
// leap (36).
const Row16 BirchEnemy5OffscreenAttacks = Runs<16>({{4, 28}, {4, 30}, {3, 32}, {4, 34}, {1, 36}});
// 60, 20, 90 and 0 passes in that order.
const Row16 BirchEnemy5GuardTimes = Runs<16>({{4, 60}, {5, 20}, {4, 90}, {3, 0}});
// Codes 0, 2, 4, 6, 8 in that order.
const Row32 BirchEnemy5ChargeChoices = Runs<32>({{8, 0}, {6, 2}, {10, 4}, {4, 6}, {4, 8}});
// Five spots for each facing, with delays 3 apart from 1 to 13. The facing is combined by
// exclusive or with the boss's own, so the two halves face opposite ways whichever way it looks.
const std::array<ShockwaveSpot, 10> BirchEnemy5ShockwaveSpots = {{{1, 0},
                                                                  {4, 0},
                                                                  {7, 0},
                                                                  {10, 0},
                                                                  {13, 0},
                                                                  {1, 0x20},
                                                                  {4, 0x20},
                                                                  {7, 0x20},
                                                                  {10, 0x20},
                                                                  {13, 0x20}}};

namespace {

// Row 12 of the shared tables (ours): the blows by frame code, punch A 5,
// B 6, C 7, the slam 8, the jump 9, the charge 16 and the grab lunge 17.
constexpr uint8_t kRow12Hits[1][32] = {{0, 0, 0, 0, 0, 8, 8, 12, 16, 10, 0, 0, 0, 0, 0, 0, 14, 6}};
constexpr uint8_t kRow12Stuns[1][32] = {{0, 0, 0, 0, 0, 3, 3, 6, 9, 5, 0, 0, 0, 0, 0, 0, 8, 2}};
constexpr uint8_t kRow12Limits[1][3] = {{19, 16, 13}};
constexpr uint16_t kStartVitality[1] = {200};
constexpr int16_t kNoOffsets[1][16] = {};

// Frame codes the states and the hit test read.
constexpr uint32_t kCodeWalk = 34, kCodeSlam = 8, kCodeCharge = 16;

// ---- Animations (placeholder chains of ours) -------------------------------------------------

enum Anim5 : uint32_t {
  kWalk, kStand, kCrouch, kTaunt, kPunchA, kPunchB, kPunchC, kSlam, kJump, kChargeStart, kLunge, kHop, kGuard,
  kLightHold, kHeavyHold, kFly, kLie, kJumpOn, kDefeatFall, kDefeatBounce, kDefeatLie, kAnimCount
};

namespace sp = birch::sprites;
constexpr uint16_t P(uint32_t pose) { return sp::CaptainTile(pose); }

// Builds the clips on the first call and returns the same table afterwards. The area is static
// because the chain addresses have to stay valid. The fifth value of each frame is its code, the
// column of the row 12 tables, so the second frame of punch A, code 5, hits for 8 and stuns for 3.
const std::array<uint32_t, kAnimCount>& Anims() {
  static uint8_t area[2048];
  static const std::array<uint32_t, kAnimCount> chains = [] {
    std::array<uint32_t, kAnimCount> c{};
    ChainWriter w(area, sizeof area, EnemyFigureAttribute(sp::kCaptainPalettes[0]), kEnemyFigurePartList);
    constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
    c[kWalk] = w.Chain({{P(sp::kFoeWalkA), 8, 0, 0, kCodeWalk}, {P(sp::kFoeWalkB), 8, 0, 0, kCodeWalk}}, kLooped,
                       kMark38);
    c[kStand] = w.Chain({{P(sp::kFoeStand), 20, 0, 0, 4}, {P(sp::kFoeStandB), 20, 0, 0, 4}}, kLooped, kMark38);
    c[kCrouch] = w.Chain({{P(sp::kFoeCrouch), 8, 0, 0, 3}}, kHeld, kMark38);
    c[kTaunt] = w.Chain({{P(sp::kFoeTaunt), 16, 0, 0, 1}, {P(sp::kFoeCheer), 16, 0, 0, 1}}, kLooped, kMark38);
    c[kPunchA] = w.Chain({{P(sp::kFoeWindUp), 6, 0, 0, 5}, {P(sp::kFoeStrike), 8, 0, 0, 5, true},
                          {P(sp::kFoeStand), 6, 0, 0, 4}},
                         kHeld, kMark38);
    c[kPunchB] = w.Chain({{P(sp::kFoeStandB), 5, 0, 0, 6}, {P(sp::kFoeThrust), 8, 0, 0, 6, true},
                          {P(sp::kFoeStand), 6, 0, 0, 4}},
                         kHeld, kMark38);
    c[kPunchC] = w.Chain({{P(sp::kFoeWindUp), 8, 0, 0, 7}, {P(sp::kFoeStrike), 6, 0, 0, 7, true},
                          {P(sp::kFoeThrust), 8, 0, 0, 7, true}, {P(sp::kFoeStand), 8, 0, 0, 4}},
                         kHeld, kMark38);
    // The closing frame has code 3, not kCodeSlam, so Countered can answer a hit again while the
    // boss recovers.
    c[kSlam] = w.Chain({{P(sp::kFoeTaunt), 10, 0, 0, kCodeSlam}, {P(sp::kFoeCrouch), 12, 0, 0, kCodeSlam, true},
                        {P(sp::kFoeCrouch), 10, 0, 0, 3}},
                       kHeld, kMark38);
    c[kJump] = w.Chain({{P(sp::kFoeKick), 60, 0, 0, 9, true}}, kHeld, kMark38);
    c[kChargeStart] = w.Chain({{P(sp::kFoeRun), 5, 0, 0, kCodeCharge, true}, {P(sp::kFoeWalkA), 5, 0, 0, kCodeCharge, true}},
                              kLooped, kMark38);
    c[kLunge] = w.Chain({{P(sp::kFoeGrab), 12, 0, 0, 17, true}, {P(sp::kFoeGrab), 10, 0, 0, 17}}, kHeld, kMark38);
    c[kHop] = w.Chain({{P(sp::kFoeBackA), 60, 0, 0, 10}}, kHeld, kMark38);
    c[kGuard] = w.Chain({{P(sp::kFoeBackB), 30, 0, 0, 2}}, kLooped, kMark38);
    c[kLightHold] = w.Chain({{P(sp::kFoeFlinch), 10, 0, 0, 12}, {P(sp::kFoeStand), 4, 0, 0, 12}}, kHeld, kMark38);
    c[kHeavyHold] = w.Chain({{P(sp::kFoeHeavy), 16, 0, 0, 13}, {P(sp::kFoeFlinch), 6, 0, 0, 13}}, kHeld, kMark38);
    c[kFly] = w.Chain({{P(sp::kFoeLaunch), 60, 0, 0, 11}}, kHeld, kMark38);
    c[kLie] = w.Chain({{P(sp::kFoeLie), 30, 0, 0, 15}, {P(sp::kFoeCrouch), 10, 0, 0, 15}}, kHeld, kMark38);
    c[kJumpOn] = w.Chain({{P(sp::kFoeKick), 60, 0, 0, 23}}, kHeld, kMark38);
    c[kDefeatFall] = w.Chain({{P(sp::kFoeLaunch), 60, 0, 0, 20}}, kHeld, kMark38);
    c[kDefeatBounce] = w.Chain({{P(sp::kFoeLie), 60, 0, 0, 21}}, kHeld, kMark38);
    c[kDefeatLie] = w.Chain({{P(sp::kFoeLie), 40, 0, 0, 22}}, kHeld, kMark38);
    return c;
  }();
  return chains;
}

void Play(uint32_t o, Anim5 a) { Anim(o, Anims()[a]); }

// *tick*, *draw* and *hold* of the states (a held pass is drawn and tested
// against the background too).
void TickPass(uint32_t o) { BossTick(o); }
void DrawPass(uint32_t o) { BossDraw(o); }
// True means the pass is used up by the hold, and the caller returns without moving or counting
// on.
bool Hold(uint32_t o) {
  if (!BossHeld(o)) return false;
  Collide(o);
  return true;
}

// The address must fall on the start of one of the three player records; one inside a record or
// past the third is refused.
bool IsPlayer(uint32_t r) {
  const uint32_t first = A5() + kPlayers;
  return r >= first && r < first + 3 * kPlayerBytes && (r - first) % kPlayerBytes == 0;
}

// The target at +160 into a6: a player record, or a mount of the
// auxiliary array; anything else is player 1's record.
uint32_t TargetOf(uint32_t o) {
  // Also leaves the record in cpu.a6, where later steps of the pass expect it: NearPick, FarPick
  // and PlayerApproach read it without looking at kTarget again. After a routine that may change
  // cpu.a6, TargetOf is needed once more, as in WidePick.
  const uint32_t r = BirchHandleAddr(rd16(o + kTarget));
  cpu.a6 = IsPlayer(r) || MountRecord(rd16(o + kTarget)) != 0 ? r : A5() + kPlayers;
  return cpu.a6;
}
bool TargetIsMount(uint32_t t) { return !IsPlayer(t) && rd8(t + kPoolId) == kPoolIdMount; }

void SideOffsets(uint32_t o) { Call(o, birch_obj_side_offsets); }
bool OffScreen(uint32_t o) {
  Call(o, birch_obj_offscreen_x);
  return cpu.d0 != 0;
}
void Aim(uint32_t o, uint32_t offset) {
  cpu.a0 = o;
  cpu.d2 = offset;
  birch_obj_aim_target();
}
void TurnTo(uint32_t o, uint32_t offset) {
  cpu.a0 = o;
  cpu.d2 = offset;
  birch_obj_turn_to_target();
}

void Decide(uint32_t o);
void Approach(uint32_t o);

// *decide now*: +46 := 1 and the approach, which counts it to 0.
void DecideNow(uint32_t o) {
  // Going through Approach instead of straight to Decide means the target, the mount search and
  // the jump onto a mount are checked first. With the timer at 1, WalkPass counts to 0 and decides
  // on this same pass.
  wr8(o + k5Timer, 1);
  TargetOf(o);
  Approach(o);
}

// ---- Walking moves -----------------------------------------------------------------------------

void WalkSet(uint32_t o) {
  wr8(o + kSub, 2);
  wr8(o + kStep4, 0);
  // A walk already running goes on, so decisions every 4 passes do not restart the clip.
  if (rd8(o + kAttackId) == kCodeWalk) return TickPass(o);
  Play(o, kWalk);
  DrawPass(o);
}

void Walk(uint32_t o, uint32_t quarters, uint32_t passes) {
  // The speed is in quarters: 12 is 3.0 a pass and 6 is 1.5.
  SetStepTable(o, quarters);
  wr8(o + k5Timer, passes);
}

void AimedWalk(uint32_t o) {
  Walk(o, 12, 4);
  Aim(o, rd16(o + kApproachDx));
  WalkSet(o);
}
void TurningWalk(uint32_t o) {
  Walk(o, 12, 4);
  TurnTo(o, rd16(o + kApproachDx));
  WalkSet(o);
}
void StraightWalk(uint32_t o) {
  Walk(o, 12, 16);
  // Keeps the half of the circle and drops the slope: direction 20 becomes 16 + 8 = 24, straight
  // left, and 5 becomes 8, straight right.
  wr8(o + kDirection, (rd8(o + kDirection) & 16) + 8);
  WalkSet(o);
}
void WalkAway(uint32_t o) {
  Walk(o, 12, 16);
  Aim(o, 0);
  // Half a turn on the circle of 32: 3 becomes 19 and 24 becomes 8.
  wr8(o + kDirection, rd8(o + kDirection) ^ 16);
  WalkSet(o);
}
void SlowApproach(uint32_t o, uint32_t passes, uint32_t offset_field) {
  Walk(o, 6, passes);
  Aim(o, rd16(o + offset_field));
  WalkSet(o);
}

void StartPause(uint32_t o) {
  wr8(o + k5Timer, 30);
  wr8(o + kSub, 4);
  wr8(o + kStep4, 0);
  Play(o, kStand);
  DrawPass(o);
}

// ---- Action starts -------------------------------------------------------------------------------

void StartBlow(uint32_t o, uint32_t state, uint32_t sound, Anim5 anim) {
  wr8(o + kSub, state);
  wr8(o + kStep4, 0);
  Sound(sound);
  Play(o, anim);
  DrawPass(o);
}
void PunchA(uint32_t o) { StartBlow(o, 8, 66, kPunchA); }
void PunchB(uint32_t o) { StartBlow(o, 10, 66, kPunchB); }
void PunchC(uint32_t o) { StartBlow(o, 12, 97, kPunchC); }

void SpawnShockwaves(uint32_t o) {
  // Runs from spot 9 down to 0 and stops at the first failed allocation, so a shortage costs the
  // low spots first. Each wave gets its spot number, its delay and a facing: spots 5 to 9 with
  // 0x20 turn to 0 when the boss itself faces 0x20.
  for (uint32_t k = 10; k-- > 0;) {
    birch_obj_alloc_b();
    if (cpu.d0 != 0) break;
    const uint32_t r = cpu.a1;
    wr8(r + kStatus, 1);
    wr8(r + kType, 21);
    wr32(r + kX, rd32(o + kX));
    wr32(r + kZ, rd32(o + kZ));
    wr8(r + kSubvariant, k);
    wr8(r + k5Timer, BirchEnemy5ShockwaveSpots[k].delay);
    wr8(r + kFacing, BirchEnemy5ShockwaveSpots[k].facing ^ rd8(o + kFacing));
  }
  cpu.a0 = o;
}

void Slam(uint32_t o) {
  wr8(o + kSub, 12);
  wr8(o + kStep4, 0);
  // For 20 passes, this one included, Main wipes the body box after the state has run. State 12 is
  // shared with punch C, as both just play a clip to its end.
  wr8(o + k5BoxTimer, 20);
  SpawnShockwaves(o);
  Sound(97);
  Play(o, kSlam);
  DrawPass(o);
}

void StartState(uint32_t o, uint32_t state) {
  wr8(o + kSub, state);
  wr8(o + kStep4, 0);
}

// Step 0 of the states that start crouched: the crouch, step 2 next.
void Crouch(uint32_t o) {
  wr8(o + kStep4, 2);
  Play(o, kCrouch);
  DrawPass(o);
}
// A state started at its step 0.
void StartCrouched(uint32_t o, uint32_t state) {
  // Runs step 0 at once, so the next pass finds step 2 and no pass goes by between the decision
  // and the crouch.
  wr8(o + kSub, state);
  Crouch(o);
}

void CrouchingJump(uint32_t o) {
  wr8(o + k5JumpKind, 2);
  StartCrouched(o, 14);
}

// The take-off of a jump or leap: its speeds, aimed at the target's X; a
// jump straight along Z still moves 1.0 a pass along X when `nudge`.
void TakeOff(uint32_t o, int32_t vy, int32_t gravity, uint32_t quarters, bool nudge) {
  wr8(o + kStep4, 4);
  wr8(o + kAirborne, 1);
  wr32(o + kVy, uint32_t(vy));
  wr32(o + kGravity, uint32_t(gravity));
  // The speed table and the direction have to be set before birch_obj_speed_dir, which turns them
  // into the speeds along X and Z.
  SetStepTable(o, quarters);
  Aim(o, 0);
  FaceTarget(o);
  Call(o, birch_obj_speed_dir);
  if (nudge && rd32(o + kVx) == 0) wr32(o + kVx, uint32_t(Ahead(o, Fx(1.0))));
  Play(o, kJump);
  DrawPass(o);
}

void JumpAt(uint32_t o) {
  StartState(o, 14);
  // Kind 12 makes the landing go on into punch C; kind 2 lands and decides.
  wr8(o + k5JumpKind, 12);
  TakeOff(o, Fx(6.0), Fx(-0.28125), 16, true);
}
void DirectJump(uint32_t o, int32_t vy, int32_t gravity, uint32_t quarters) {
  StartState(o, 14);
  wr8(o + k5JumpKind, 2);
  TakeOff(o, vy, gravity, quarters, false);
}
// 24 quarters are 6.0 a pass and 32 are 8.0. From 6.0 upward with -0.28125 the flight takes about
// 2 * 6.0 / 0.28125 = 43 passes and the faster jump below about 35, so the two cover similar
// distances, some 256 and 282.
void Jump6(uint32_t o) { DirectJump(o, Fx(6.0), Fx(-0.28125), 24); }
void Jump8(uint32_t o) { DirectJump(o, Fx(5.5), Fx(-0.3125), 32); }

void Charge(uint32_t o) { StartCrouched(o, 16); }
void Leap(uint32_t o) { StartCrouched(o, 18); }
void Hop(uint32_t o) { StartCrouched(o, 20); }

void GuardWait(uint32_t o) {
  const uint32_t time = BirchEnemy5GuardTimes[Rand() & 15];
  wr8(o + k5Timer, time);
  // Three rolls of sixteen give 0, which skips the guard; DecideNow then overwrites the timer.
  if (time == 0) return DecideNow(o);
  StartState(o, 6);
  Play(o, kGuard);
  DrawPass(o);
}

void SlamOrDecide(uint32_t o);

// ---- Decisions -------------------------------------------------------------------------------------

uint32_t Level(uint32_t o) { return rd8(o + kLevel) & 3; }
uint32_t MountedRows(uint32_t t) { return rd8(t + kCarrier) != 0 ? 4 : 0; }

void NearPick(uint32_t o) {
  // The row adds 4 for a mounted target: at level 1 that is row 5 with counts 4, 4, 6, 10, 6, 1,
  // 1. A roll of 20 is past the 14 punches and lands in the ten slow approaches of 30 passes.
  // cpu.a6 must hold the target on entry.
  switch (BirchEnemy5NearActions[MountedRows(cpu.a6) + Level(o)][Rand() & 31]) {
    case 0: return PunchA(o);
    case 2: return PunchB(o);
    case 4: return PunchC(o);
    case 6: return SlowApproach(o, 30, kApproachDx);
    case 8: return SlowApproach(o, 24, kApproachDx2);
    case 10: return StartPause(o);
    default: return Hop(o);
  }
}

void FarPick(uint32_t o) {
  switch (BirchEnemy5FarActions[MountedRows(cpu.a6) + Level(o)][Rand() & 31]) {
    case 0: return CrouchingJump(o);
    case 2: return Charge(o);
    case 4: return Leap(o);
    case 6: return SlowApproach(o, 24, kApproachDx);
    case 8: return SlowApproach(o, 30, kApproachDx2);
    default: return StartPause(o);
  }
}

// A player on the line within 144: the near choice against it.
bool PlayerOnLine(uint32_t o) {
  // The picker takes the distance in cpu.d1 and answers with a flag in cpu.d0 and the player in
  // cpu.a6. That player becomes the target and is dealt with on this pass, so a caller that gets
  // true must return.
  cpu.a0 = o;
  cpu.d1 = 144;
  birch_pick_player_c();
  cpu.a0 = o;
  if (cpu.d0 == 0) return false;
  wr16(o + kTarget, BirchHandleOf(cpu.a6));
  Call(o, birch_enemy_set_offsets);
  FaceTarget(o);
  SideOffsets(o);
  NearPick(o);
  return true;
}

void LinePick(uint32_t o) {
  if (PlayerOnLine(o)) return;
  switch (BirchEnemy5LineMoves[Rand() & 31]) {
    case 0: return AimedWalk(o);
    case 2: return StartPause(o);
    case 4: return WalkAway(o);
    default: return Hop(o);
  }
}

void WidePick(uint32_t o) {
  if (PlayerOnLine(o)) return;
  // At most one such change of target in 60 passes of approach. TargetOf follows whether or not
  // the target changed, since the call may have altered cpu.a6.
  if (rd8(o + k5Search) == 0) {
    wr8(o + k5Search, 60);
    Call(o, birch_obj_random_reaction);
    const bool changed = cpu.d0 != 0;
    TargetOf(o);
    if (changed) {
      Call(o, birch_enemy_set_offsets);
      FaceTarget(o);
      SideOffsets(o);
    }
  }
  switch (BirchEnemy5WideMoves[Rand() & 31]) {
    case 0: return TurningWalk(o);
    case 2: return StartPause(o);
    case 4: return Jump6(o);
    default: return Charge(o);
  }
}

void OffscreenAttack(uint32_t o);

// A mount as target skips the attack ranges and goes to the walking and line picks. For a player
// with the boss on screen and dz 3, a dx of 20 walks away, 60 picks a near action, 100 a far one
// and 200 a wide one; at dx 60 and dz 20 it is LinePick.
void Decide(uint32_t o) {
  FaceTarget(o);
  const uint32_t t = cpu.a6;
  const int32_t dx = Dx(o, t), dz = Dz(o, t);
  if (TargetIsMount(t)) {
    if (!Within(dx, -192, 191)) return TurningWalk(o);
    if (Within(dx, -120, 119) && Within(dz, -24, 23)) return LinePick(o);
    return WidePick(o);
  }
  SideOffsets(o);
  // Code 19 on the target holds the attack back: the boss taunts in state 26 until WaitDown sees
  // another code.
  if (rd8(t + kAttackId) == 19) {
    StartState(o, 26);
    Sound(41);
    Play(o, kTaunt);
    return DrawPass(o);
  }
  if (OffScreen(o)) {
    wr8(o + k5BoxTimer, 20);
    return OffscreenAttack(o);
  }
  if (Within(dx, -144, 144) && Within(dz, -24, 24)) {
    if (Within(dx, -32, 32)) return Within(dz, -12, 12) ? WalkAway(o) : StraightWalk(o);
    if (Within(dz, -7, 8)) return Within(dx, -80, 80) ? NearPick(o) : FarPick(o);
    return LinePick(o);
  }
  WidePick(o);
}

// ---- Walking and approaching (sub-state 2) ------------------------------------------------------

void WalkPass(uint32_t o) {
  if (CountDown(o, k5Timer)) return Decide(o);
  FaceTarget(o);
  StepDir(o);
  Tick(o);
  Draw(o);
  if (Collide(o)) AimedWalk(o);
}

void NearestPlayer(uint32_t o);

void Taunt(uint32_t o) {
  StartState(o, 22);
  Sound(41);
  Play(o, kTaunt);
  DrawPass(o);
}

// The player side of the approach: a walking pass at a player in play, else
// the nearest one, else the taunt.
void PlayerApproach(uint32_t o) {
  if (IsPlayer(cpu.a6) && InPlay(cpu.a6)) return WalkPass(o);
  NearestPlayer(o);
}

void NearestPlayer(uint32_t o) {
  TargetNearest(o);
  if (!InPlay(cpu.a6)) return Taunt(o);
  // Puts back 128 and 64, since a mount as target had set the offsets to 8 and 0.
  Call(o, birch_enemy_set_offsets);
  WalkPass(o);
}

// A free mount, when one is near, becomes the target; true when found.
bool FindMount(uint32_t o) {
  Call(o, birch_pick_nearer_aux);
  if (cpu.d0 == 0) return false;
  cpu.a6 = cpu.a1;
  wr16(o + kTarget, BirchHandleOf(cpu.a1));
  // Nearly no offset, so that the walk leads to the mount itself and into the range MountInReach
  // asks for.
  wr16(o + kApproachDx, 8);
  wr16(o + kApproachDx2, 0);
  return true;
}

// A mount within X -24..23 and Z -6..5 that nobody rides or claims and that
// stands.
bool MountInReach(uint32_t o, uint32_t m) {
  return Within(Dx(o, m), -24, 23) && Within(Dz(o, m), -6, 5) && rd8(m + kVariant) == 0 &&
         rd8(m + birch::chr::kRideState) == 0;
}

void React(uint32_t o);

void MountApproach(uint32_t o) {
  const uint32_t m = cpu.a6;
  if (!MountInReach(o, m)) return WalkPass(o);
  wr16(o + k5Mount, BirchHandleOf(m));
  // The reaction is entered at step 0 and run on this same pass; with kInReaction set, Main keeps
  // sending the boss to JumpOnMount.
  wr8(o + kInReaction, 1);
  wr8(o + kReaction, 6);
  wr8(o + kStep5, 0);
  React(o);
}

void Approach(uint32_t o) {
  const uint32_t t = TargetOf(o);
  // The search timer stops at 0 and stays there, and from then on a free mount is looked for on
  // every approach pass until WidePick loads 60 again.
  if (rd8(o + k5Search) != 0) wr8(o + k5Search, rd8(o + k5Search) - 1);
  if (TargetIsMount(t)) {
    // A mount that is no longer active: another free one, or the players.
    if ((rd8(t + kStatus) & 1) != 0 || FindMount(o)) return MountApproach(o);
    return NearestPlayer(o);
  }
  if (rd8(o + k5Search) == 0 && FindMount(o)) return MountApproach(o);
  PlayerApproach(o);
}

void Enter(uint32_t o) {
  TargetNearest(o);
  const uint32_t t = cpu.a6;
  // Walks in on the line of the nearest player, or at Z 64 when none is in play. X is 456 past the
  // scroll position, and the boss faces left.
  wr32(o + kZ, InPlay(t) ? rd32(t + kZ) : uint32_t(Fx(64.0)));
  wr16(o + kXi, uint32_t(ScrollX() + 456));
  wr8(o + kFacing, 0x20);
  SideOffsets(o);
  AimedWalk(o);
}

// ---- Action states ---------------------------------------------------------------------------------

void PauseOrGuard(uint32_t o) {
  if (!CountDown(o, k5Timer)) return TickPass(o);
  SlamOrDecide(o);
}

// Ends a pause, a guard, a hop and a light fall: a target within 88 on X gets the slam, whatever
// its Z.
void SlamOrDecide(uint32_t o) {
  TargetOf(o);
  cpu.a0 = o;
  if (Within(Dx(o, cpu.a6), -88, 87)) return Slam(o);
  DecideNow(o);
}

void Blow(uint32_t o) {
  if (Hold(o)) return;
  if (EndOnB38(o)) return DecideNow(o);
  TickPass(o);
}

// Step 4 of the jumps: the flight; true on the pass it lands.
bool Flight(uint32_t o, bool along_z) {
  // A held pass stops here, before Z is moved, so all three axes freeze together.
  if (Hold(o)) return false;
  if (along_z) wr32(o + kZ, rd32(o + kZ) + rd32(o + kVz));
  if (BossMoveAir(o)) {
    TickPass(o);
    return false;
  }
  wr8(o + kStep4, 6);
  wr8(o + kAirborne, 0);
  Sound(76);
  Play(o, kCrouch);
  DrawPass(o);
  return true;
}

// The jump (14) and the leap (18): the crouch, the take-off, the flight
// and the landing; a jump of kind 12 ends in punch C.
void JumpOrLeap(uint32_t o, bool leap) {
  switch (rd8(o + kStep4)) {
    case 0: return Crouch(o);
    case 2:
      if (!FrameEnds(o)) return TickPass(o);
      if (leap) return TakeOff(o, Fx(7.0), Fx(-0.25), 24, true);
      return TakeOff(o, Fx(6.0), Fx(-0.28125), 16, true);
    case 4: Flight(o, true); return;
    default:
      if (!FrameEnds(o)) return TickPass(o);
      // The leap is tested first because it does not write k5JumpKind, which may still be 12 from
      // an earlier jump.
      if (leap || rd8(o + k5JumpKind) != 12) return DecideNow(o);
      TargetOf(o);
      FaceTarget(o);
      PunchC(o);
  }
}
void JumpState(uint32_t o) { JumpOrLeap(o, false); }

void Lunge(uint32_t o) {
  wr8(o + kStep4, 8);
  Play(o, kLunge);
  DrawPass(o);
}
void Recover(uint32_t o) {
  wr8(o + kStep4, 14);
  Play(o, kCrouch);
  DrawPass(o);
}

void LightFly(uint32_t o);

void ChargePass(uint32_t o) {
  const uint32_t a5 = A5(), t = TargetOf(o);
  // The order matters: a charge that has connected turns into the lunge even on its last pass,
  // then comes the limit of 40 passes, then the steering.
  if (rd8(o + kConnected) != 0) return Lunge(o);
  if (CountDown(o, k5Timer)) return Recover(o);
  // One turn toward the target every 4 passes, 8 at most, so steering stops after 32 of the 40
  // passes and the end of the charge is straight.
  if (rd8(o + k5Turns) != 0 && CountDown(o, k5TurnTimer)) {
    wr8(o + k5Turns, rd8(o + k5Turns) - 1);
    wr8(o + k5TurnTimer, 4);
    TurnTo(o, 0);
  }
  if ((rd8(a5 + kPassCounter) & 7) == 0) Sound(80);
  const uint32_t code = rd8(t + kAttackId);
  // Rolled once in a charge, when a target within about 96 has the opposite facing and code 14 or
  // 0. Eight rolls of 32 keep running; the others hop back, jump, slam or lunge early.
  if (rd8(o + k5CloseTried) == 0 && Within(-Dx(o, t), -96, 95) && rd8(t + kFacing) != rd8(o + kFacing) &&
      (code == 14 || code == 0)) {
    wr8(o + k5CloseTried, 1);
    switch (BirchEnemy5ChargeChoices[Rand() & 31]) {
      case 2:
        // Enters the hop at its step 4, already in the air, so there is no crouch first.
        wr8(o + kSub, 20);
        wr8(o + kStep4, 4);
        wr8(o + kAirborne, 1);
        SetMotion(o, Behind(o, Fx(4.0)), Fx(7.0), Fx(-0.5));
        Play(o, kHop);
        return DrawPass(o);
      case 4: return JumpAt(o);
      case 6: return Slam(o);
      case 8: return Lunge(o);
      default: break;
    }
  }
  StepDir(o);
  TickPass(o);
}

// The end of the lunge or the hold: the wait before the crouch.
void LetGo(uint32_t o) {
  if (EndOnB38(o)) {
    wr8(o + kStep4, 12);
    wr8(o + kGrab, 0);
    wr8(o + k5Timer, 16);
  }
  TickPass(o);
}

// Step 10: holding the player.
void Holding(uint32_t o) {
  if (Hold(o)) return;
  LetGo(o);
}

// With kGrab at 0 nobody was caught and the clip just runs out. On a catch the player's record is
// given the boss's handle and its held state starts at 0, and Holding runs at once. A player on
// the last frame of code 14 with the opposite facing turns it round: the boss is put into reaction
// 2.
void GrabLunge(uint32_t o) {
  if (rd8(o + kGrab) == 0) return LetGo(o);
  const uint32_t held = Hitter(o);
  if (held == 0 || !IsPlayer(held)) return Recover(o);
  if (rd8(held + kAttackId) == 14 && LastFrame38(held) && rd8(held + kFacing) != rd8(o + kFacing)) {
    // The player throws type 5 instead.
    wr8(o + kGrab, 0);
    wr8(o + kInReaction, 1);
    wr8(o + kReaction, 2);
    // LightFly sets step 2, so Thrown picks up in mid-flight on the next pass and does not weigh
    // the stun.
    return LightFly(o);
  }
  wr16(held + kPlGrabber, BirchHandleOf(o));
  wr8(held + kEarlyPass, 1);
  wr8(held + kPlGrabbedState, 0);
  wr8(o + kStep4, 10);
  Holding(o);
}

void ChargeState(uint32_t o) {
  // Steps: 0 and 2 crouch, 4 runs on the spot for 20 passes, 6 is the charge at 28 quarters or 7.0
  // a pass, 8 the lunge, 10 the hold, 12 a wait of 16 passes and 14 the recovery.
  switch (rd8(o + kStep4)) {
    case 0: return Crouch(o);
    case 2:
      if (!FrameEnds(o)) return TickPass(o);
      wr8(o + kStep4, 4);
      wr8(o + k5Timer, 20);
      Call(o, birch_spawn_type13);
      Play(o, kChargeStart);
      return DrawPass(o);
    case 4:
      if (CountDown(o, k5Timer)) {
        wr8(o + kStep4, 6);
        SetStepTable(o, 28);
        wr8(o + k5Timer, 40);
        wr8(o + k5TurnTimer, 4);
        wr8(o + k5Turns, 8);
        wr8(o + k5CloseTried, 0);
        wr8(o + kDirection, FacingLeft(o) ? 24 : 8);
        TargetOf(o);
        TurnTo(o, 0);
      }
      return TickPass(o);
    case 6: return ChargePass(o);
    case 8: return GrabLunge(o);
    case 10: return Holding(o);
    case 12:
      if (CountDown(o, k5Timer)) return Recover(o);
      return TickPass(o);
    default:
      if (FrameEnds(o)) return DecideNow(o);
      TickPass(o);
  }
}

void LeapState(uint32_t o) { JumpOrLeap(o, true); }

void HopState(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0: return Crouch(o);
    case 2: {
      if (Hold(o)) return;
      if (!FrameEnds(o)) return TickPass(o);
      wr8(o + kStep4, 4);
      wr8(o + kAirborne, 1);
      bool high = false;
      // Status 3 is left by Countered and marks a hop that answers a hit. Three times in four that
      // hop uses 8.0 and -0.5, down again after about 32 passes instead of 46.
      if (rd8(o + kStatus) == 3) {
        wr8(o + kStatus, 1);
        high = (Rand() & 3) != 0;
      }
      if (high) SetMotion(o, Behind(o, Fx(3.0)), Fx(8.0), Fx(-0.5));
      else SetMotion(o, Behind(o, Fx(3.0)), Fx(6.5), Fx(-0.28125));
      Play(o, kHop);
      return DrawPass(o);
    }
    case 4:
      if (BossMoveAir(o)) return TickPass(o);
      wr8(o + kStep4, 6);
      wr8(o + kAirborne, 0);
      Sound(76);
      Play(o, kCrouch);
      return DrawPass(o);
    default:
      if (!FrameEnds(o)) return TickPass(o);
      SlamOrDecide(o);
  }
}

// Sub-state 22 (no player in play) and 26 (the target is down).
void TauntState(uint32_t o) {
  TargetNearest(o);
  if (InPlay(cpu.a6)) return DecideNow(o);
  if ((rd8(A5() + kPassCounter) & 63) == 0) Sound(41);
  TickPass(o);
}
void WaitDown(uint32_t o) {
  const uint32_t t = TargetOf(o);
  if (!IsPlayer(t) || !InPlay(t) || rd8(t + kAttackId) != 19) return DecideNow(o);
  if ((rd8(A5() + kPassCounter) & 63) == 0) Sound(41);
  TickPass(o);
}

// The codes are the sub-state numbers of the same starts in kStates, 28 to 36.
void OffscreenAttack(uint32_t o) {
  switch (BirchEnemy5OffscreenAttacks[Rand() & 15]) {
    case 28: return Jump6(o);
    case 30: return Jump8(o);
    case 32: return CrouchingJump(o);
    case 34: return Charge(o);
    default: return Leap(o);
  }
}

// ---- Reactions (+96, then +5) ------------------------------------------------------------------

// *end the reaction*.
void EndReaction5(uint32_t o) {
  EndReaction(o, kAirborne, k5BoxTimer);
  // JumpOnMount sets status 3; without this line a jump that is broken off would leave it so.
  wr8(o + kStatus, 1);
}

void Land(uint32_t o) {
  Sound(76);
  Call(o, birch_spawn_type13);
  EndReaction5(o);
  SlamOrDecide(o);
}

void LightFly(uint32_t o) {
  wr8(o + kStep5, 2);
  wr8(o + kAirborne, 1);
  SetMotion(o, Behind(o, Fx(3.5)), Fx(4.375), Fx(-0.4375));
  Play(o, kFly);
  DrawPass(o);
}

void Launched(uint32_t o);

void Held(uint32_t o) {
  if (rd8(o + kAirborne) != 0) {
    wr8(o + kReaction, 4);
    return Launched(o);
  }
  if (rd8(o + kStep5) == 0) {
    wr8(o + kStep5, 2);
    Play(o, HeavyStun(o) ? kHeavyHold : kLightHold);
    return DrawPass(o);
  }
  if (Hold(o)) return;
  if (EndOnB38(o)) {
    EndReaction(o, kAirborne, kAirborne);
    wr8(o + kStatus, 1);
    return DecideNow(o);
  }
  TickPass(o);
}

void Thrown(uint32_t o) {
  if (rd8(o + kStep5) == 0) {
    // A heavy hit changes the reaction to 4 at step 2, so the rest of it is played by Launched.
    if (HeavyStun(o)) return Call(o, birch_enemy_launch_back);
    return LightFly(o);
  }
  if (Hold(o)) return;
  if (BossMoveAir(o)) return TickPass(o);
  Land(o);
}

void Launched(uint32_t o) {
  switch (rd8(o + kStep5)) {
    case 0: return Call(o, birch_enemy_launch_back);
    case 2:
      if (Hold(o)) return;
      if (BossMoveAir(o)) return TickPass(o);
      Sound(94);
      Call(o, birch_spawn_type13);
      wr8(o + kStep5, 4);
      Play(o, kLie);
      return DrawPass(o);
    default:
      TargetOf(o);
      // Checked on every pass on the ground, so a target that comes within 88 is met with a slam
      // before the clip is over.
      if (Within(Dx(o, cpu.a6), -88, 87)) {
        EndReaction5(o);
        return Slam(o);
      }
      if (!EndOnB38(o)) return TickPass(o);
      EndReaction5(o);
      GuardWait(o);
  }
}

// The mount is checked again on every pass, as it may go or be taken meanwhile. Its kVariant is 0
// when free, 2 when claimed and 1 when ridden; a claim counts as the boss's own only if k5Riding
// is 2 as well, so step 0 writes the two together.
void JumpOnMount(uint32_t o) {
  const uint32_t m = MountRecord(rd16(o + k5Mount));
  // A mount gone, or ridden or claimed by another, ends the jump on foot.
  const bool free = m != 0 && (rd8(m + kStatus) & 1) != 0 &&
                    (rd8(m + kVariant) == 0 || (rd8(m + kVariant) == 2 && rd8(o + k5Riding) == 2));
  if (!free) {
    EndReaction5(o);
    wr8(o + k5Riding, 0);
    wr16(o + k5Mount, 0);
    return DecideNow(o);
  }
  switch (rd8(o + kStep5)) {
    case 0:
      wr8(m + kVariant, 2);
      wr8(o + kStatus, 3);
      wr8(o + k5Riding, 2);
      wr8(o + kStep5, 2);
      wr8(o + k5Timer, 30);
      if (sx16(rd16(o + kXi)) < sx16(rd16(m + kXi))) {
        wr8(o + kFacing, 0);
        SetMotion(o, Fx(0.25), Fx(6.0), Fx(-0.28125));
      } else {
        wr8(o + kFacing, 0x20);
        SetMotion(o, Fx(-0.25), Fx(6.0), Fx(-0.28125));
      }
      Play(o, kCrouch);
      return DrawPass(o);
    case 2:
      if (CountDown(o, k5Timer)) {
        wr8(o + kStep5, 4);
        wr8(o + kAirborne, 1);
        Play(o, kJumpOn);
      }
      return DrawPass(o);
    default: {
      wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
      const uint32_t y = rd32(o + kY) + rd32(o + kVy);
      wr32(o + kY, y);
      const uint32_t z = rd32(o + kZ);
      // The landing comes on the way down once the height is under 48. Starting at 6.0 with
      // -0.28125 the jump peaks near 67 and gets there after about 33 passes, drifting some 8
      // along X at 0.25 a pass.
      if (int32_t(rd32(o + kVy)) >= 0 || uint32_t(z + y) >= uint32_t(z + uint32_t(Fx(48.0)))) {
        int32_t v = int32_t(rd32(o + kVy)) + int32_t(rd32(o + kGravity));
        wr32(o + kVy, uint32_t(v < Fx(-8.0) ? Fx(-8.0) : v));
        return TickPass(o);
      }
      for (uint32_t f : {uint32_t(kHitMark), kAirborne, uint32_t(kInReaction), uint32_t(kReaction), kSub, kHold,
                         k5BoxTimer})
        wr8(o + f, 0);
      wr16(o + kStep4, 0);
      wr8(o + kStatus, 1);
      // With 1 here birch_enemy5_entry hands every later pass to the mounted form. The lines below
      // mark the mount as ridden and link it back to its rider.
      wr8(o + k5Riding, 1);
      wr8(o + kSubvariant, 2);
      wr8(o + kFacing, rd8(m + kFacing));
      for (uint32_t f : {kX, kY, kZ}) wr32(o + f, rd32(m + f));
      wr8(m + birch::chr::kRideState, 5);
      wr8(m + kVariant, 1);
      wr16(m + kLink, BirchHandleOf(o));
      Call(o, birch_enemy5_mounted_setup);
    }
  }
}

constexpr EnemyStep kReactions[4] = {[](const EnemyType&, uint32_t o) { Held(o); },
                                     [](const EnemyType&, uint32_t o) { Thrown(o); },
                                     [](const EnemyType&, uint32_t o) { Launched(o); },
                                     [](const EnemyType&, uint32_t o) { JumpOnMount(o); }};

// ---- Defeat (+3) ----------------------------------------------------------------------------------

void Thud(uint32_t o) {
  Sound(94);
  Call(o, birch_spawn_type13);
}

void DefeatFall(const EnemyType&, uint32_t o) {
  BossDefeatFall(o, 1);
  Play(o, kDefeatFall);
  DrawPass(o);
}

void DefeatLanding(const EnemyType&, uint32_t o) {
  if (Hold(o)) return;
  if (BossMoveAir(o)) return TickPass(o);
  Sound(30);
  // The texts come with the first landing, not with the end of the defeat; 2.0 up and -0.15625
  // then make a bounce of about 26 passes.
  BossVictoryTexts(o, 71);
  wr8(o + kSub, 4);
  wr32(o + kVy, uint32_t(Fx(2.0)));
  wr32(o + kGravity, uint32_t(Fx(-0.15625)));
  Thud(o);
  Play(o, kDefeatBounce);
  DrawPass(o);
}

void DefeatBounce(const EnemyType&, uint32_t o) {
  if (BossMoveAir(o)) return TickPass(o);
  wr8(o + kAirborne, 0);
  wr8(o + kSub, 6);
  Thud(o);
  Play(o, kDefeatLie);
  DrawPass(o);
}

void DefeatLie(const EnemyType&, uint32_t o) {
  if (FrameEnds(o)) {
    wr8(o + kSub, 8);
    wr8(o + k5Timer, 60);
  }
  TickPass(o);
}

void DefeatWait(const EnemyType&, uint32_t o) {
  if (CountDown(o, k5Timer)) BossRoundWon(o);
  TickPass(o);
}

void DefeatRest(const EnemyType&, uint32_t o) { TickPass(o); }

// ---- The main pass --------------------------------------------------------------------------------

const EnemyType& Type5();

void React(uint32_t o) {
  const EnemyType& t = Type5();
  Dispatch(t, o, rd8(o + kReaction), t.reactions, t.reaction_count, "reaction");
}

// The frontal-hit counter: true when the hit was countered.
bool Countered(uint32_t o) {
  const uint32_t hitter = Hitter(o), code = rd8(o + kAttackId);
  // Needs a known hitter whose facing is opposite to the boss's; the same facing means a blow from
  // behind.
  if (hitter == 0 || rd8(hitter + kFacing) == rd8(o + kFacing)) return false;
  if (rd8(o + kAirborne) != 0 || code == kCodeSlam || code == kCodeCharge || rd8(o + kAttackKind) == 11) return false;
  // The vitality here already has the blow taken off. From 90 shown, a hit of 12 leaves 78, which
  // reads row 1, 6 chances in 16; a success sets it back to 90, so the blow costs nothing. As Main
  // asks this before it tests for 0, even a last blow can be countered.
  const uint32_t v = rd16(o + kVitality);
  if (BirchEnemy5CounterOdds[v >= 81 ? 0 : v >= 41 ? 1 : 2][Rand() & 15] == 0) return false;
  wr16(o + kVitality, rd16(o + kVitalityShown));
  Call(o, birch_obj_post_hit);
  Spark(o, 7, 18, 22);
  Sound(61);
  wr8(o + kStatus, 3);
  for (uint32_t f : {uint32_t(kHitMark), uint32_t(kReaction), uint32_t(kStep5), uint32_t(kInReaction)}) wr8(o + f, 0);
  wr8(o + kSub, 20);
  wr8(o + kStep4, 0);
  HopState(o);
  return true;
}

}  // namespace

bool Enemy5ThresholdPassed(uint32_t o) {
  return BossThresholdPassed(o, k5Threshold, &BirchEnemy5Thresholds[0][0], 16);
}

namespace {

void Main(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5();
  BossBannerRequest(o);
  TargetOf(o);
  Call(o, birch_obj_counter_step);
  // A hit is noticed by the two vitality values differing. kVitalityShown must be brought level
  // below, or the same hit would count again on the next pass.
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    wr8(o + kGrab, 0);
    if (Countered(o)) return;
    Call(o, birch_obj_post_hit);
    Call(o, birch_enemy_bar_refresh);
    wr16(o + kVitalityShown, rd16(o + kVitality));
    const uint32_t hitter = Hitter(o);
    // Turns to face the hitter, so the flight speeds made with Behind lead away from it.
    if (hitter != 0) wr8(o + kFacing, rd8(hitter + kFacing) ^ 0x20);
    if (rd8(o + kEffect) != 7) {
      Spark(o, 0, 16, 36);
      Sound(59);
    }
    Sound(45);
    if (rd16(o + kVitality) == 0) return Call(o, birch_enemy5_defeat_start);
    if (Enemy5ThresholdPassed(o)) wr8(a5 + kReinforce, 1);
    Call(o, birch_obj_target_player);
    Call(o, birch_enemy_set_offsets);
    FaceTarget(o);
    SideOffsets(o);
  }
  if (rd8(o + kInReaction) != 0) {
    React(o);
  } else {
    TargetOf(o);
    Dispatch(t, o, rd8(o + kSub), t.substates, t.substate_count, "sub-state");
  }
  // Placed after the dispatch, so that it removes whatever box the state has just set up.
  if (rd8(o + k5BoxTimer) != 0) {
    wr8(o + k5BoxTimer, rd8(o + k5BoxTimer) - 1);
    wr16(o + kBodyBox, 0);
  }
}

void Init(const EnemyType& t, uint32_t o) {
  // A direction already in the new record asks for the mounted form; nothing below is run for it.
  if (rd8(o + kDirection) != 0) return Call(o, birch_enemy5_mounted_entry);
  const uint32_t a5 = A5();
  wr8(o + kPoolId, 6);
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kSpriteState, 255);
  for (uint32_t f : {uint32_t(kInReaction), kChanged, kStun, kGrab, kAirborne, uint32_t(kCarrier),
                     uint32_t(kAttackId), kHold, k5BoxTimer, uint32_t(kBannerTime), uint32_t(kBannerBlink),
                     uint32_t(kBannerRoutine)})
    wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr16(o + kZOffset, 0);
  wr8(o + k5Search, 60);
  SetStepTable(o, 12);
  wr8(o + kLevel, 0);
  wr8(o + kLevelLimit, 2);
  wr16(o + kLevelPeriod, rd16(a5 + kAggressionPeriod));
  wr16(o + kLevelCount, rd16(a5 + kAggressionPeriod));
  wr32(o + k5Threshold, Addr(&BirchEnemy5Thresholds[0][0]));
  wr32(o + kLimitRow, Addr(t.limit_rows[0]));
  // All three start at 200, so Main sees no hit on its first pass.
  wr16(o + kVitalityMax, t.vitality[0]);
  wr16(o + kVitality, t.vitality[0]);
  wr16(o + kVitalityShown, t.vitality[0]);
  Call(o, birch_enemy_bar_show);
  Call(o, birch_enemy_set_offsets);
  Call(o, birch_enemy5_load_tables);
  wr8(o + kSub, 0);
  Enter(o);
}

template <void (*F)(uint32_t)>
void State(const EnemyType&, uint32_t o) {
  F(o);
}

// Indexed by half of kSub: 14 is the jump, 16 the charge, 26 the wait for a target that is down.
// 24 has no handler and must not be set.
constexpr EnemyStep kStates[19] = {
    State<Enter>,         State<Approach>,     State<PauseOrGuard>, State<PauseOrGuard>, State<Blow>,
    State<Blow>,          State<Blow>,         State<JumpState>,    State<ChargeState>,  State<LeapState>,
    State<HopState>,      State<TauntState>,   nullptr,             State<WaitDown>,     State<Jump6>,
    State<Jump8>,         State<CrouchingJump>, State<Charge>,      State<Leap>};
constexpr EnemyStep kDefeat[7] = {DefeatFall, DefeatLanding, DefeatBounce, DefeatLie, DefeatWait, BossRoundEnd,
                                  DefeatRest};

// A function with a static inside, so that React and the exported routines can reach the
// description without depending on the order of initialisation.
const EnemyType& Type5() {
  static const EnemyType t =
      BossDescription({5, 1, kStartVitality, kNoOffsets, kNoOffsets, kRow12Hits, kRow12Stuns, kRow12Limits, 12},
                      {kStates, 19, kReactions, 4, kDefeat, 7});
  return t;
}

}  // namespace

uint32_t MountRecord(uint32_t handle) {
  // Accepts just the exact start of one of the two auxiliary records and returns 0 for anything
  // else. It does not look at kStatus; callers that need an active mount test that themselves.
  if (handle == 0) return 0;
  const uint32_t r = BirchHandleAddr(handle), first = BirchA5() + kAuxObjects;
  if (r < first || r >= first + 2 * kObjectBytes || (r - first) % kObjectBytes != 0) return 0;
  return r;
}

}  // namespace birch::en

using namespace birch;
using namespace birch::en;
using namespace birch::obj;

void birch_enemy_set_offsets() {
  wr16(cpu.a0 + kApproachDx, 128);
  wr16(cpu.a0 + kApproachDx2, 64);
}

void birch_enemy5_load_tables() {
  const EnemyType& t = Type5();
  wr32(cpu.a0 + kHitRow, Addr(t.hit_rows[0]));
  wr32(cpu.a0 + kStunRow, Addr(t.stun_rows[0]));
}

// Clears the passing state as Init does but leaves vitality, level and position alone.
void birch_enemy_reset_state() {
  const uint32_t o = cpu.a0;
  wr8(o + kSpriteState, 255);
  for (uint32_t f : {uint32_t(kChanged), kStun, kGrab, uint32_t(kAttackId), kHold, k5BoxTimer}) wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr16(o + kZOffset, 0);
  wr8(o + k5Search, 60);
  SetStepTable(o, 12);
  birch_enemy5_load_tables();
}

// The record comes in cpu.a0 and is put back there at the end. Step 2 skips the start of Launched
// and goes to its flight; 5.0 up with -0.4140625 lasts about 24 passes, some 72 back.
void birch_enemy_launch_back() {
  const uint32_t o = cpu.a0;
  wr8(o + kReaction, 4);
  wr8(o + kInReaction, 1);
  wr8(o + kStun, 0);
  wr8(o + kAirborne, 1);
  wr8(o + kStep5, 2);
  SetMotion(o, Behind(o, Fx(3.0)), Fx(5.0), Fx(-0.4140625));
  Play(o, kFly);
  DrawPass(o);
  cpu.a0 = o;
}

void birch_enemy5_defeat_start() {
  const uint32_t o = cpu.a0;
  BossDefeatBegin(o, 216, 128);
  Sound(47);
  cpu.a0 = o;
  cpu.d1 = 0x0800;
  birch_spawn_drop();
  // The defeat takes its first step on this same pass.
  birch_enemy_defeat_step(Type5(), o);
  cpu.a0 = o;
}

void birch_enemy5_entry() {
  const uint32_t o = cpu.a0;
  birch_enemy_bar_tick();
  cpu.a0 = o;
  // Only 1 means mounted; while the boss is still jumping onto the mount the value is 2 and the
  // foot form goes on.
  if (rd8(o + k5Riding) == 1) return birch_enemy5_mounted_entry();
  static constexpr EnemyStep kRoutines[4] = {Init, Main, birch_enemy_defeat_step, BossRelease};
  Dispatch(Type5(), o, rd8(o + kRoutine), kRoutines, 4, "routine byte");
}
