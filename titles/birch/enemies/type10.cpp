// Enemy type 10: a foot soldier that comes in nine ways (in ambush, dropping
// in along the depth, leaping in, walking in, as a thrower from a side or
// level with the leading player, or unseen as an off-screen volley
// thrower); in play it keeps to a lane near its target, backs off, side-
// steps, pauses, strikes, jumps and charges, and guards part of the hits
// that reach it from the front.
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/enemy_types.h"
#include "titles/birch/enemies/types.h"

namespace birch::en::t10 {

namespace {

namespace sp = birch::sprites;

// The entry styles borrow general work bytes under these names; their values mean nothing once the
// entry is over.
constexpr uint32_t kEntryTimer = kTimer, kEntryCount = kWork47;
// kPauseTimer serves the pause, the wait after an ambush and the wind-up of a charge, which do not
// overlap.
constexpr uint32_t kReactionTimer = 176, kWalkTimer = 177, kPauseTimer = 178, kIdleTime = 179, kPairs = 180;
// These codes are written into the clips' frames and read back through kAttackId: the walk codes
// let Move keep a running walk, and kCodeNoGuard marks the clips during which GuardHit refuses.
constexpr uint32_t kCodeWalkA = 36, kCodeWalkB = 35, kCodeNoGuard = 43;

// ---- Tables -------------------------------------------------------------------------

constexpr uint16_t kVitalities[2] = {24, 32};
constexpr int8_t kSigns[2][16] = {{1, -1, 1, -1, 1, 1, -1, -1, -1, 1, -1, -1, 1, -1, 1, -1},
                                  {-1, -1, 1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1, 1, -1, -1}};
// The columns not written out are zero, here and in the stun rows.
constexpr uint8_t kHitRows[2][32] = {{4, 0, 0, 0, 0, 0, 0, 0, 6, 10, 8}, {6, 0, 0, 0, 0, 0, 0, 0, 8, 12, 10}};
constexpr uint8_t kStunRows[2][32] = {{2, 0, 0, 0, 0, 0, 0, 0, 3, 5, 4}, {3, 0, 0, 0, 0, 0, 0, 0, 4, 6, 5}};
constexpr uint8_t kLimitRows[2][3] = {{25, 17, 15}, {30, 20, 18}};
// Each sign times the size, so a variant's X offsets are 80 or -80 and its Z offsets 48 or -48.
constexpr auto kOffsetsX = SignedOffsets(kSigns, 80), kOffsetsZ = SignedOffsets(kSigns, 48);

// The guard columns (a bit each) by vitality band (above 20, 20 or less)
// and variant.
constexpr uint16_t kGuardRows[2][2] = {{0, 1 << 6}, {1 << 6 | 1 << 10, 1 << 3 | 1 << 10 | 1 << 14}};

// Indexed by whether the target shows attack id 17 or 18, then by the low two bits of kCounter,
// then by a random column; repeated codes set the odds. In the first block the pause (8) falls
// from 11 columns of 32 in row 0 to 5 in row 3. The second block has no 2 and uses 10, a charge,
// instead.
constexpr uint8_t kCloseActions[2][4][32] = {
    {{0, 0, 2, 4, 6, 6, 8, 8, 0, 0, 2, 4, 6, 8, 8, 8, 0, 2, 4, 4, 6, 8, 8, 8, 0, 2, 4, 6, 6, 8, 8, 8},
     {0, 0, 2, 4, 6, 6, 8, 8, 0, 2, 2, 4, 6, 6, 8, 8, 0, 2, 4, 4, 6, 6, 8, 8, 0, 2, 4, 4, 6, 8, 8, 8},
     {0, 2, 2, 4, 4, 6, 6, 8, 0, 2, 2, 4, 6, 6, 8, 8, 0, 2, 4, 4, 6, 6, 8, 8, 0, 2, 4, 4, 6, 6, 8, 8},
     {0, 2, 2, 4, 4, 6, 6, 8, 0, 2, 2, 4, 4, 6, 6, 8, 0, 2, 4, 4, 6, 6, 6, 8, 2, 2, 4, 4, 6, 6, 8, 8}},
    {{0, 10, 10, 6, 6, 8, 8, 8, 0, 10, 4, 6, 6, 8, 8, 8, 0, 10, 4, 6, 6, 8, 8, 8, 0, 10, 4, 6, 6, 8, 8, 8},
     {0, 10, 10, 4, 6, 6, 8, 8, 0, 10, 4, 6, 6, 6, 8, 8, 0, 10, 4, 6, 6, 8, 8, 8, 10, 10, 4, 6, 6, 8, 8, 8},
     {0, 10, 10, 4, 6, 6, 8, 8, 0, 10, 4, 4, 6, 6, 8, 8, 10, 10, 4, 6, 6, 6, 8, 8, 10, 10, 4, 6, 6, 6, 8, 8},
     {0, 10, 10, 4, 6, 6, 6, 8, 10, 10, 4, 4, 6, 6, 6, 8, 10, 10, 4, 4, 6, 6, 8, 8, 10, 10, 4, 6, 6, 6, 8, 8}}};
// The codes have other meanings here than in the close table; Act decodes them by table. From row
// 0 to row 3 the charge (0) grows from 6 columns to 9 and the pause (8) shrinks from 11 to 2.
constexpr uint8_t kMidActions[4][32] = {
    {0, 0, 2, 4, 6, 6, 8, 8, 0, 0, 2, 4, 6, 8, 8, 8, 0, 2, 4, 4, 6, 8, 8, 8, 0, 2, 4, 6, 6, 8, 8, 8},
    {0, 0, 2, 4, 4, 6, 8, 8, 0, 0, 2, 4, 4, 6, 8, 8, 0, 0, 2, 4, 6, 6, 8, 8, 0, 2, 2, 4, 6, 6, 8, 8},
    {0, 0, 2, 2, 4, 4, 6, 8, 0, 0, 2, 2, 4, 6, 6, 8, 0, 0, 2, 4, 4, 6, 6, 8, 0, 0, 2, 4, 4, 6, 8, 8},
    {0, 0, 0, 2, 4, 4, 6, 6, 0, 0, 2, 2, 4, 4, 6, 6, 0, 0, 2, 2, 4, 4, 6, 8, 0, 0, 2, 2, 4, 4, 6, 8}};
// From row 0 to row 3 the jump attack (0) goes from 8 columns to 11 and the charge (2) from 10 to
// 13, while the plain approach (4) drops from 14 to 8.
constexpr uint8_t kFarActions[4][32] = {
    {0, 0, 2, 2, 2, 4, 4, 4, 0, 0, 2, 2, 2, 4, 4, 4, 0, 0, 2, 2, 4, 4, 4, 4, 0, 0, 2, 2, 4, 4, 4, 4},
    {0, 0, 0, 2, 2, 4, 4, 4, 0, 0, 2, 2, 2, 4, 4, 4, 0, 0, 2, 2, 2, 4, 4, 4, 0, 0, 2, 2, 2, 4, 4, 4},
    {0, 0, 0, 2, 2, 2, 4, 4, 0, 0, 0, 2, 2, 2, 4, 4, 0, 0, 2, 2, 2, 4, 4, 4, 0, 0, 2, 2, 2, 4, 4, 4},
    {0, 0, 0, 2, 2, 2, 4, 4, 0, 0, 0, 2, 2, 2, 4, 4, 0, 0, 0, 2, 2, 2, 4, 4, 0, 0, 2, 2, 2, 2, 4, 4}};
// One row a variant. Variant 0 takes the short approach (0) in 12 columns of 16, variant 1 in 9;
// the rest goes to the other moves.
constexpr uint8_t kSideMoves[2][16] = {{0, 0, 0, 0, 0, 0, 2, 4, 0, 0, 0, 0, 0, 0, 4, 6},
                                       {0, 0, 0, 0, 0, 2, 4, 6, 0, 0, 0, 0, 2, 4, 4, 6}};
constexpr uint8_t kRoamMoves[2][16] = {{0, 0, 0, 0, 0, 2, 2, 4, 0, 0, 0, 0, 2, 2, 4, 4},
                                       {0, 0, 0, 0, 0, 2, 4, 4, 0, 0, 0, 0, 2, 2, 4, 4}};
// Passes spent in the get-up clip before the next decision. They are counted in a byte, so 255 is
// the longest possible.
constexpr uint8_t kIdleTimes[2][16] = {{32, 64, 64, 128, 128, 128, 128, 255, 64, 64, 64, 128, 128, 128, 128, 255},
                                       {64, 64, 64, 64, 128, 128, 128, 128, 64, 64, 64, 64, 128, 128, 128, 255}};
// Upward speeds in 16.16 fixed point: 3.75, 4.375, 4.625 and 4.875 pixels a pass. The forward
// speed is the same for all, so the lift alone varies the range.
constexpr uint32_t kThrowLift[4] = {0x3C000, 0x46000, 0x4A000, 0x4E000};

constexpr uint16_t kDropsLow[2][4] = {{0x0803, 0x0902}, {0x0803, 0x0902}};
constexpr uint16_t kDropsHigh[2][4] = {{0x0902, 0x0901}, {0x0902, 0x0901}};
constexpr uint16_t kSweepA[2] = {0x0900, 0x0900};
constexpr uint16_t kSweepB[2] = {0x0702, 0x0702};
constexpr uint8_t kScoreFirst[4][2] = {{60, 84}, {96, 116}, {116, 124}, {140, 132}};
constexpr uint8_t kScoreSecond[4][2] = {{32, 48}, {60, 84}, {84, 104}, {96, 116}};

// ---- Animations -------------------------------------------------------------------------

enum Clip : uint32_t {
  // These values index Chains. A clip added here also needs a `put` in MakeChains, or its address
  // stays 0.
  kStand, kJumpPlus, kLandPlus, kJumpMinus, kLandMinus, kLeap, kReady, kThrow, kThrowEnd, kWalkA, kWalkB,
  kStrikeA, kStrikeB, kJumpAttack, kChargeRun, kSkid, kGuard, kLightFlinch, kHeavyFlinch, kLaunch, kKnockedDown,
  kGetUp, kDefeatLying, kAnimCount
};

struct Chains {
  uint32_t chain[kAnimCount];
};
// The chains are written here once, at start-up, and kChains keeps their addresses, so the area
// must stay in place and be large enough for each clip added.
uint8_t g_area[2048];

Chains MakeChains() {
  ChainWriter w(g_area, sizeof g_area, EnemyFigureAttribute(sp::kThrowerPalette), kEnemyFigurePartList);
  auto t = [](uint32_t pose) { return sp::FoeTile(10, pose); };
  Chains c{};
  auto put = [&](Clip a, std::initializer_list<EnemyFrame> f, bool loop = false) {
    // A looping clip repeats until its state changes it; the others hold their last frame. The
    // states that wait for a clip's end do so through the +38 mark.
    c.chain[a] = w.Chain(f, loop ? ChainEnd::kLoop : ChainEnd::kHold, kMark38);
  };
  put(kStand, {{t(sp::kFoeStand), 30, 0, 0, 23}, {t(sp::kFoeStandB), 30, 0, 0, 23}}, true);
  put(kJumpPlus, {{t(sp::kFoeLaunch), 60, 0, 0, 22}});
  put(kLandPlus, {{t(sp::kFoeCrouch), 10, 0, 0, 22}});
  put(kJumpMinus, {{t(sp::kFoeCheer), 60, 0, 0, 22}});
  put(kLandMinus, {{t(sp::kFoeCrouch), 14, 0, 0, 22}});
  put(kLeap, {{t(sp::kFoeLaunch), 60, 0, 0, 22}});
  put(kReady, {{t(sp::kFoeWindUp), 10, 0, 0, 23}}, true);
  put(kThrow, {{t(sp::kFoeStrike), 6, 0, 0, 23}, {t(sp::kFoeThrust), 4, 0, 0, 23}});
  put(kThrowEnd, {{t(sp::kFoeStand), 12, 0, 0, 23}});
  put(kWalkA, {{t(sp::kFoeWalkA), 8, 0, 0, kCodeWalkA}, {t(sp::kFoeWalkB), 8, 0, 0, kCodeWalkA}}, true);
  put(kWalkB, {{t(sp::kFoeRun), 5, 0, 0, kCodeWalkB}, {t(sp::kFoeWalkA), 5, 0, 0, kCodeWalkB}}, true);
  put(kStrikeA, {{t(sp::kFoeWindUp), 6, 0, 0, 0}, {t(sp::kFoeStrike), 6, 0, 0, 0, true}, {t(sp::kFoeStand), 2, 0, 0, 0}});
  put(kStrikeB, {{t(sp::kFoeBackA), 6, 0, 0, 8}, {t(sp::kFoeKick), 8, 0, 0, 8, true}, {t(sp::kFoeStand), 2, 0, 0, 8}});
  // The jump attack's wind-up frames carry a negative +39.
  put(kJumpAttack, {{t(sp::kFoeCrouch), 6, 0, 0xFF, 9}, {t(sp::kFoeCrouch), 4, 0, 0xFF, 9},
                    {t(sp::kFoeKick), 8, 0, 0, 9, true}, {t(sp::kFoeThrust), 60, 0, 0, 9, true}});
  put(kChargeRun, {{t(sp::kFoeRun), 4, 0, 0, 10, true}, {t(sp::kFoeThrust), 4, 0, 0, 10, true}}, true);
  put(kSkid, {{t(sp::kFoeCrouch), 16, 0, 0, kCodeNoGuard}});
  put(kGuard, {{t(sp::kFoeStandB), 10, 0, 0, kCodeNoGuard}, {t(sp::kFoeStandB), 4, 0, 0, kCodeNoGuard}});
  put(kLightFlinch, {{t(sp::kFoeFlinch), 10, 0, 0, 16}});
  put(kHeavyFlinch, {{t(sp::kFoeHeavy), 14, 0, 0, 17}, {t(sp::kFoeFlinch), 6, 0, 0, 17}});
  put(kLaunch, {{t(sp::kFoeHeavy), 6, 0, 0, 17}, {t(sp::kFoeLaunch), 60, 0, 0, 17}});
  put(kKnockedDown, {{t(sp::kFoeLie), 30, 0, 0, 18}});
  put(kGetUp, {{t(sp::kFoeCrouch), 10, 0, 0, 18}, {t(sp::kFoeStand), 60, 0, 0, 23}}, true);
  put(kDefeatLying, {{t(sp::kFoeLie), 48, 0, 0, 18}});
  return c;
}
const Chains kChains = MakeChains();

void StartAnim(uint32_t o, Clip a) { Anim(o, kChains.chain[a]); }

// ---- Small steps -----------------------------------------------------------------------


void StartRoam(uint32_t o) { Retarget(o, 9, kWalkTimer); }

// The step byte kWork4 is shared by all the states, so it has to be zero before Roam and whatever
// follows it.
void EndEntry(uint32_t o) {
  wr8(o + kWork4, 0);
  wr8(o + kSubroutine, 2);
  StartRoam(o);
}

void Decide(uint32_t o);

// A walking move: its step table and passes, its direction, its walk
// animation (kept when it runs already), and a walk pass.
enum class Aim { kOffset, kOffset2, kTurnToOffset, kFixed };
// Sets no state of its own: Decide has put kSubroutine at 2 before any of the picks gets here, and
// Roam then counts kWalkTimer down. `direction` matters for Aim::kFixed and is ignored otherwise.
void Move(uint32_t o, uint32_t speed, uint32_t passes, Aim aim, bool walk_b, uint32_t direction = 0) {
  SetStepTable(o, speed);
  wr8(o + kWalkTimer, passes);
  switch (aim) {
    case Aim::kOffset: AimOffset(o); break;
    case Aim::kOffset2: AimOffset2(o); break;
    case Aim::kTurnToOffset: {
      AimOffset(o);
      const uint32_t aimed = rd8(o + kDirection), previous = rd8(o + kDirectionSaved);
      // On screen the enemy turns from its saved direction towards the aimed one; out of sight it
      // takes the aimed direction at once.
      if (Visible(o)) wr8(o + kDirection, TurnToward(previous, aimed));
      break;
    }
    case Aim::kFixed: wr8(o + kDirection, direction); break;
  }
  const uint32_t code = walk_b ? kCodeWalkB : kCodeWalkA;
  // Successive moves with the same walk let the clip run on; a restart at each decision would make
  // the legs jump.
  if (rd8(o + kAttackId) != code) StartAnim(o, walk_b ? kWalkB : kWalkA);
  WalkStep(o);
}

// Forward is 8 facing right, 24 facing left.
uint32_t Forward(uint32_t o) { return rd8(o + kFacing) != 0 ? 24 : 8; }

void FarApproach(uint32_t o) { Move(o, 8, 5, Aim::kTurnToOffset, false); }
// The XOR with 16 gives the opposite direction, 8 to 24 and 24 to 8, while the facing stays: the
// enemy steps back with its front to the target.
void BackStep(uint32_t o) { Move(o, 12, 9, Aim::kFixed, false, Forward(o) ^ 16); }

void BackOff(uint32_t o) {
  Target(o);
  FaceAway(o);
  // The direction is read back after FaceAway and passed as a fixed one, so Move does not aim at
  // the target again.
  Move(o, 8, 11, Aim::kFixed, false, rd8(o + kDirection));
}

void Pause(uint32_t o, uint32_t passes) {
  wr8(o + kPauseTimer, passes);
  wr8(o + kSubroutine, 14);
  StartAnim(o, kStand);
  Draw(o);
}

// `state` must be the even number whose half is the wanted entry of kSubstates: 4 and 6 for a
// single strike, 8 for the jump, 12 for the combo. The jump passes no swing, since its sound comes
// later, in the air.
void Attack(uint32_t o, uint32_t state, Clip a, bool swing) {
  if (swing) Sound(66);
  wr8(o + kSubroutine, state);
  StartAnim(o, a);
  Draw(o);
}

// Starts with 18 passes of running on the spot, the warning before the rush. ChargeState finds
// kWork4 at 0 and begins with that wait.
void Charge(uint32_t o) {
  wr8(o + kSubroutine, 10);
  Dust(o);
  wr8(o + kPauseTimer, 18);
  StartAnim(o, kWalkB);
  Draw(o);
}

enum class Table { kClose, kMid, kFar };
// The tables hold even codes and the last case of each switch is the default, so the close table's
// 10 reaches Charge through it.
void Act(uint32_t o, uint32_t code, Table table) {
  if (table == Table::kClose) {
    switch (code) {
      case 0: return Attack(o, 4, kStrikeA, true);
      case 2: return Attack(o, 6, kStrikeB, true);
      case 4: return Attack(o, 12, kStrikeA, true);
      case 6: return BackStep(o);
      case 8: return Pause(o, 60);
      default: return Charge(o);
    }
  }
  if (table == Table::kMid) {
    switch (code) {
      case 0: return Charge(o);
      case 2: return Move(o, 6, 23, Aim::kOffset2, false);
      case 4: return BackStep(o);
      // One random bit picks direction 0 or 16, the two straight ways along the depth.
      case 6: return Move(o, 6, 11, Aim::kFixed, false, (Rand() & 0x10) != 0 ? 16 : 0);
      default: return Pause(o, 60);
    }
  }
  switch (code) {
    case 0: return Attack(o, 8, kJumpAttack, false);
    case 2: return Charge(o);
    default: return Move(o, 9, 11, Aim::kOffset, false);
  }
}

void PickAttack(uint32_t o) {
  MirrorOffsets(o);
  const int32_t dx = Dx(o);
  // The low two bits choose the row, so a counter of 5 uses row 1 and the rows repeat after four.
  const uint32_t row = rd8(o + kCounter) & 3;
  // The far window's edges are -96 and 99, as the program tests it.
  if (!Within(dx, -96, 99)) return Act(o, kFarActions[row][Rand() & 31], Table::kFar);
  // A dx of 80 passes the far test above and fails this one, so it takes the middle table; 50 goes
  // on to the close table.
  if (!Within(dx, -64, 63)) return Act(o, kMidActions[row][Rand() & 31], Table::kMid);
  const uint32_t code = rd8(Target(o) + kAttackId);
  Act(o, kCloseActions[code == 17 || code == 18 ? 1 : 0][row][Rand() & 31], Table::kClose);
}

void PickSide(uint32_t o) {
  // A player within reach outranks the random move, here and in PickRoam.
  if (PlayerInReach(o, 128)) return PickAttack(o);
  switch (kSideMoves[rd8(o + kVariant) & 1][Rand() & 15]) {
    case 0: return Move(o, 9, 3, Aim::kOffset, false);
    case 2: return Move(o, 6, 5, Aim::kOffset2, false);
    case 4: return Pause(o, 60);
    // The long run: 49 passes straight ahead, with the faster walk clip.
    default: return Move(o, 12, 49, Aim::kFixed, true, Forward(o));
  }
}

void PickRoam(uint32_t o) {
  if (PlayerInReach(o, 128)) return PickAttack(o);
  // Roam counts this timer down, so the random reaction is at least 180 roaming passes apart; time
  // spent in other states does not count.
  if (rd8(o + kReactionTimer) == 0) {
    wr8(o + kReactionTimer, 180);
    Call(o, birch_obj_random_reaction);
  }
  switch (kRoamMoves[rd8(o + kVariant) & 1][Rand() & 15]) {
    case 0: return FarApproach(o);
    case 2: return Pause(o, 40);
    default: return Move(o, 12, 11, Aim::kOffset2, true);
  }
}

void Decide(uint32_t o) {
  // The state is set first because the walking moves rely on it; attacks, pauses and charges
  // replace it afterwards.
  wr8(o + kSubroutine, 2);
  FaceTarget(o);
  const int32_t dx = Dx(o), dz = Dz(o);
  // The tests run from outside in. With dx 50, a dz of 5 leads to PickAttack, 10 to PickSide and
  // 40 to PickRoam. With dx 20, a dz of 5 or 10 makes the enemy back off, and 20 reaches the last
  // line.
  if (!Within(dz, -24, 23)) return PickRoam(o);
  if (!Within(dx, -144, 143)) return FarApproach(o);
  if (Within(dz, -7, 8)) {
    if (!Within(dx, -128, 127)) return PickRoam(o);
    if (Within(dx, -32, 31)) return BackOff(o);
    return PickAttack(o);
  }
  if (!Within(dx, -112, 111)) return PickRoam(o);
  if (!Within(dx, -32, 31)) return PickSide(o);
  if (Within(dz, -12, 11)) return BackOff(o);
  // Close in X but off the line: the present direction is reduced to straight right (8) or
  // straight left (24) and held for 39 passes, which carries the enemy clear of the target.
  Move(o, 8, 39, Aim::kFixed, true, rd8(o + kDirection) < 16 ? 8 : 24);
}

// ---- The throw ---------------------------------------------------------------------------

uint32_t TakeB(uint32_t o) {
  // The allocator works through registers: the caller's object in a0, a zero d0 for success and
  // the new object in a1. The result is 0 when nothing was free.
  cpu.a0 = o;
  birch_obj_alloc_b();
  return cpu.d0 == 0 ? cpu.a1 : 0;
}

void Throw(uint32_t o) {
  const uint32_t b = TakeB(o);
  // With no free object the throw is dropped without a retry; the thrower's clip and count go on
  // as if it had thrown.
  if (b == 0) return;
  const uint32_t target = rd8(o + kTargetIndex);
  const bool left = rd8(o + kFacing) != 0;
  wr8(b + kStatus, 1);
  wr16(b + kRoutine, 0);
  wr16(b + kWork4, 0);
  wr8(b + kType, 0);
  wr8(b + kVariant, 0);
  wr8(b + kTargetIndex, target);
  wr8(b + kPlayerRef, target);
  // The missile starts 19 pixels ahead of the thrower, 31 up and 1 less in Z, and flies at 3.75
  // pixels a pass in the direction the thrower faces.
  wr32(b + kX, rd32(o + kX) + (left ? uint32_t(-19 << 16) : 19u << 16));
  wr32(b + kY, rd32(o + kY) + (31u << 16));
  wr32(b + kZ, rd32(o + kZ) - (1u << 16));
  wr32(b + kGravity, uint32_t(-0x2A00));
  wr8(b + kFacing, rd8(o + kFacing));
  wr32(b + kVx, left ? uint32_t(-0x3C000) : 0x3C000);
  wr32(b + kVy, kThrowLift[Rand() & 3]);
  wr8(b + kSubvariant, 0);
  if (rd8(o + kPairs) == 0) return;
  // Subvariant 1 marks the first of a linked pair. The second object copies its place, 1 less in
  // Z.
  wr8(b + kSubvariant, 1);
  const uint32_t second = TakeB(o);
  if (second == 0) return;
  wr8(second + kStatus, 3);
  wr16(second + kRoutine, 0);
  wr16(second + kWork4, 0);
  wr8(second + kType, 0);
  wr8(second + kVariant, 1);
  wr8(second + kTargetIndex, target);
  wr8(second + kPlayerRef, target);
  wr32(second + kX, rd32(b + kX));
  wr32(second + kY, rd32(b + kY));
  wr32(second + kZ, rd32(b + kZ) - (1u << 16));
  wr8(second + kFacing, rd8(b + kFacing));
  // The second holds the first's handle, so the first must be set up before this point.
  wr16(second + 176, Handle(b));
}

// ---- Entry styles --------------------------------------------------------------------------

void DropIn(uint32_t o, uint32_t vy, uint32_t gravity, uint32_t vz, uint32_t direction, Clip jump, Clip landing) {
  // Runs in three steps of kWork4: the start, the fall and the landing clip. Status 3 lasts from
  // the start to the end of the landing clip.
  switch (rd8(o + kWork4)) {
    case 0:
      wr8(o + kStatus, 3);
      wr8(o + kAirborne, 1);
      wr32(o + kVy, vy);
      wr32(o + kGravity, gravity);
      wr32(o + kVz, vz);
      wr32(o + kVx, 0);
      wr8(o + kDirection, direction);
      wr8(o + kDirectionSaved, direction);
      StartAnim(o, jump);
      Draw(o);
      wr8(o + kWork4, 2);
      return;
    case 2:
      Tick(o);
      // The depth is moved by hand next to MoveFall, and kVx is zero, so the drop goes along Z
      // alone.
      wr32(o + kZ, rd32(o + kZ) + rd32(o + kVz));
      if (!MoveFall(o)) {
        Sound(76);
        DustMoving(o);
        wr8(o + kAirborne, 0);
        StartAnim(o, landing);
        wr8(o + kWork4, 4);
      }
      return Draw(o);
    default: {
      // The last tick is read before DrawTick moves the clip on; read afterwards, it would
      // describe a different moment.
      const bool end = LastTick(o);
      DrawTick(o);
      if (!end) return;
      wr8(o + kStatus, 1);
      return EndEntry(o);
    }
  }
}

void LeapIn(uint32_t o) {
  if (rd8(o + kWork4) == 0) {
    wr8(o + kStatus, 3);
    wr8(o + kAirborne, 1);
    wr32(o + kVy, 0x54000);
    wr32(o + kGravity, uint32_t(-0x4000));
    // The leap goes left at 3 pixels a pass whatever the facing is, so this style suits a start on
    // the right. It has no landing clip: the landing pass ends the entry.
    wr32(o + kVx, uint32_t(-0x30000));
    StartAnim(o, kLeap);
    Draw(o);
    wr8(o + kWork4, 2);
    return;
  }
  Draw(o);
  Tick(o);
  if (MoveFall(o)) return;
  Sound(76);
  DustMoving(o);
  wr8(o + kStatus, 1);
  wr8(o + kAirborne, 0);
  EndEntry(o);
}

void Ambush(uint32_t o) {
  // Started again in each pass and never ticked, so the enemy stands on the clip's first frame
  // until a player comes within 64. It then waits 30 passes in the pause state before its first
  // decision.
  StartAnim(o, kStand);
  Collide(o);
  Draw(o);
  if (!PlayerWithin(o, 64)) return;
  wr8(o + kPauseTimer, 30);
  wr8(o + kSubroutine, 14);
  StartRoam(o);
}

void WalkIn(uint32_t o) {
  if (rd8(o + kWork4) == 0) {
    SetStepTable(o, 12);
    // The direction is the one the enemy already has; this style does not choose a side.
    wr8(o + kDirectionSaved, rd8(o + kDirection));
    wr8(o + kWalkTimer, 20);
    StartAnim(o, kWalkB);
    Collide(o);
    Draw(o);
    wr8(o + kWork4, 2);
    return;
  }
  StepDir(o);
  Collide(o);
  Tick(o);
  Draw(o);
  if (PlayerInReach(o, 128) || CountDown(o, kWalkTimer)) EndEntry(o);
}

// The leading player: the highest score; player 1 wins a tie with player
// 2, player 3 a tie with the better of the two.
uint32_t Leader() {
  // A player out of play counts as 0. The comparisons settle the ties, so with all scores at 0 the
  // result is the third player.
  auto score = [](uint32_t i) { return InPlay(PlayerAt(i)) ? int32_t(rd32(PlayerAt(i) + kPlScore)) : 0; };
  const uint32_t best12 = score(1) > score(0) ? 1 : 0;
  return score(2) >= score(best12) ? PlayerAt(2) : PlayerAt(best12);
}

void EnterFromSide(uint32_t o, bool from_left) {
  const int32_t scroll = S16(A5(), kCameraX);
  // Starts 32 pixels outside a 384-pixel screen on either side, facing and moving inward.
  wr16(o + kXi, uint32_t(from_left ? scroll - 32 : scroll + 416));
  wr8(o + kDirection, from_left ? 8 : 24);
  wr8(o + kFacing, from_left ? 0 : 0x20);
}

void ThrowerStart(uint32_t o, uint32_t style) {
  PickNearest(o);
  SetStepTable(o, 12);
  wr8(o + kWalkTimer, style == 5 ? 30 : 22);
  if (style == 6) {
    int32_t sum = 0, count = 0;
    for (uint32_t i = 0; i < 3; ++i)
      if (InPlay(PlayerAt(i))) {
        sum += ScreenX(PlayerAt(i));
        ++count;
      }
    // Compares the sum with 192 for each player, which is the mean against the screen's middle
    // without a division. Players at 100 and 250 give 350 against 384, so the thrower comes from
    // the right, the side with more room. With nobody in play, 0 is not above 0 and it also comes
    // from the right.
    EnterFromSide(o, int16_t(sum) > int16_t(192 * count));
  } else if (style == 7) {
    // Style 7 also takes the leader's depth, so its missiles fly along the leader's line, and it
    // enters from the side opposite the leader's half.
    const uint32_t leader = Leader();
    wr16(o + kZi, rd16(leader + kZi));
    EnterFromSide(o, S16(leader, kXi) >= S16(A5(), kCameraX) + 192);
  }
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  StartAnim(o, kWalkB);
  Collide(o);
  Draw(o);
  wr8(o + kWork4, 2);
}

void Thrower(uint32_t o, uint32_t style) {
  switch (rd8(o + kWork4)) {
    case 0: return ThrowerStart(o, style);
    case 2:
      StepDir(o);
      Collide(o);
      if (CountDown(o, kWalkTimer)) {
        wr8(o + kEntryTimer, 10);
        wr8(o + kEntryCount, 4);
        StartAnim(o, kReady);
        Draw(o);
        wr8(o + kWork4, 4);
        return;
      }
      DrawTick(o);
      // A player who comes within reach ends the throwing early, during the walk in and between
      // throws.
      if (PlayerInReach(o, 128)) EndEntry(o);
      return;
    case 4:
      if (!CountDown(o, kEntryTimer)) {
        DrawTick(o);
        if (PlayerInReach(o, 128)) EndEntry(o);
        return;
      }
      // The count is taken before the throw, so a count of 4 gives three throws and the fourth
      // run-out starts the closing clip.
      if (CountDown(o, kEntryCount)) {
        StartAnim(o, kThrowEnd);
        wr8(o + kWork4, 8);
        return Draw(o);
      }
      wr8(o + kEntryTimer, 10);
      Throw(o);
      StartAnim(o, kThrow);
      wr8(o + kWork4, 6);
      return Draw(o);
    case 6:
      // Back to the ready step; its timer was set to 10 again when the throw began.
      if (EndOnB38(o)) {
        wr8(o + kWork4, 4);
        StartAnim(o, kReady);
        return Draw(o);
      }
      return DrawTick(o);
    default: {
      const bool end = EndOnB38(o);
      DrawTick(o);
      if (end) EndEntry(o);
      return;
    }
  }
}

// Unseen and out of the hit passes: four volleys of four missiles across
// the depth, then it frees itself.
void VolleyThrower(uint32_t o) {
  // The first volley follows after 3 passes and the later ones after 60. kEntryCount is the wait
  // in step 2 and the missile count in step 4, so it is reloaded at each change.
  switch (rd8(o + kWork4)) {
    case 0:
      wr8(o + kStatus, 3);
      PickNearest(o);
      wr16(o + kYi, 32);
      wr8(o + kFacing, 0x20);
      wr8(o + kEntryTimer, 4);
      wr8(o + kEntryCount, 3);
      wr8(o + kWork4, 2);
      return;
    case 2:
      if (!CountDown(o, kEntryCount)) return;
      wr8(o + kEntryCount, 4);
      wr16(o + kZi, 32);
      wr8(o + kWork4, 4);
      return;
    default:
      // One missile a pass, at Z 32, 48, 64 and 80. The count is taken after the throw, so here 4
      // means four.
      Throw(o);
      wr16(o + kZi, rd16(o + kZi) + 16);
      if (!CountDown(o, kEntryCount)) return;
      wr8(o + kWork4, 2);
      // Nothing may touch the enemy after the release, hence the return before the next wait is
      // stored.
      if (CountDown(o, kEntryTimer)) return Call(o, ::birch_enemy_release);
      wr8(o + kEntryCount, 60);
      return;
  }
}

void Arrive(uint32_t o) {
  // Styles 0-8 pass. Remap has brought 9-14 into that range; a 15 arrives here as 9 and is
  // refused.
  if (!ModeInRange(kEnemy10, o, 9)) return;
  const uint32_t style = rd8(o + kSubvariant);
  switch (style) {
    case 0: return Ambush(o);
    // The two drops are mirror images in depth, style 1 towards a higher Z and style 2 towards a
    // lower one, with different heights and landing clips.
    case 1: return DropIn(o, 0x56000, uint32_t(-0x4800), 0xA000, 0, kJumpPlus, kLandPlus);
    case 2: return DropIn(o, 0x40000, uint32_t(-0x5000), uint32_t(-0x10000), 16, kJumpMinus, kLandMinus);
    case 3: return WalkIn(o);
    case 4: return LeapIn(o);
    case 8: return VolleyThrower(o);
    default: return Thrower(o, style);
  }
}

// ---- States ---------------------------------------------------------------------------------

void Roam(uint32_t o) {
  if (rd8(o + kReactionTimer) != 0) wr8(o + kReactionTimer, rd8(o + kReactionTimer) - 1);
  // A target that has left play is replaced before the decision, so Decide measures its distances
  // to the new one.
  if (!InPlay(Target(o))) PickNearest(o);
  if (CountDown(o, kWalkTimer)) return Decide(o);
  FaceTarget(o);
  WalkStep(o);
}

void Strike(uint32_t o) {
  if (EndOnB38(o)) return Decide(o);
  DrawTick(o);
}

void JumpAttack(uint32_t o) {
  if (rd8(o + kWork4) == 0) {
    Tick(o);
    Draw(o);
    // The two wind-up frames carry 0xFF, which reads as -1: the enemy stays on the ground for
    // their 6 and 4 ticks and leaves it with the kick frame.
    if (int8_t(rd8(o + kFrameB39)) < 0) return;
    wr8(o + kWork4, 2);
    wr8(o + kAirborne, 1);
    wr32(o + kVy, 0x48000);
    wr32(o + kGravity, uint32_t(-0x4000));
    wr32(o + kVx, rd8(o + kFacing) != 0 ? uint32_t(-0x30000) : 0x30000);
    return;
  }
  // The test of the frame time keeps the swing sound from playing in each pass of a striking
  // frame.
  if (rd16(o + kAttackBox) != 0 && rd16(o + kFrameTime) == 4) Sound(66);
  if (MoveFall(o)) {
    Collide(o);
    return DrawTick(o);
  }
  Sound(76);
  DustMoving(o);
  // Both bytes must be cleared before Decide: it may start a charge or another jump, which begin
  // at step 0, and GuardHit refuses while the enemy is airborne.
  wr8(o + kAirborne, 0);
  wr8(o + kWork4, 0);
  Decide(o);
}

void ChargeState(uint32_t o) {
  switch (rd8(o + kWork4)) {
    case 0:
      if (!CountDown(o, kPauseTimer)) return DrawTick(o);
      wr8(o + kWalkTimer, 50);
      SetStepTable(o, 12);
      // The direction is taken once, at the end of the wind-up, and not corrected during the run,
      // so a target that moves off the line is missed.
      wr8(o + kDirection, DirectionToTarget(o));
      StartAnim(o, kChargeRun);
      Draw(o);
      wr8(o + kWork4, 2);
      return;
    case 2:
      if (CountDown(o, kWalkTimer)) {
        wr8(o + kWork4, 0);
        return Decide(o);
      }
      // Near the target the rush becomes a skid: 16 passes with step table 2 in place of 12, in a
      // clip whose code rules out a guard.
      if (Within(Dx(o), -50, 49)) {
        wr8(o + kWalkTimer, 16);
        SetStepTable(o, 2);
        StartAnim(o, kSkid);
        Draw(o);
        wr8(o + kWork4, 4);
        return;
      }
      if ((rd8(A5() + kGameFrameCounter) & 7) == 0) Sound(80);
      StepDir(o);
      Collide(o);
      return DrawTick(o);
    default:
      if (CountDown(o, kWalkTimer)) {
        wr8(o + kWork4, 0);
        return Decide(o);
      }
      StepDir(o);
      Collide(o);
      return DrawTick(o);
  }
}

void Combo(uint32_t o) {
  if (!EndOnB38(o)) return DrawTick(o);
  // The second strike follows when the first one connected; after a miss, or after the second
  // strike, the enemy decides anew.
  if (rd8(o + kWork4) == 0 && rd8(o + kConnected) != 0) {
    Sound(66);
    StartAnim(o, kStrikeB);
    wr8(o + kWork4, 2);
    return;
  }
  wr8(o + kWork4, 0);
  Decide(o);
}

void PauseState(uint32_t o) {
  if (CountDown(o, kPauseTimer)) return Decide(o);
  FaceTarget(o);
  DrawTick(o);
}

void LyingState(uint32_t o) {
  if (rd8(o + kWork4) == 0) {
    if (EndOnB38(o)) {
      wr8(o + kIdleTime, kIdleTimes[rd8(o + kVariant) & 1][Rand() & 15]);
      StartAnim(o, kGetUp);
      wr8(o + kWork4, 2);
    }
    return DrawTick(o);
  }
  // Out of sight the enemy does not wait: the left-hand test fails first, the idle time is not
  // counted and it decides at once.
  if (Visible(o) && !CountDown(o, kIdleTime)) return DrawTick(o);
  wr8(o + kWork4, 0);
  Decide(o);
}

void GuardSlide(uint32_t o) {
  if (EndOnB38(o)) {
    // Ends the status 3 that GuardHit set, so the enemy can be hit again from here on.
    wr8(o + kStatus, 1);
    return Decide(o);
  }
  // The slide stops once the top bit of +38 is set, while the clip may still be showing.
  if ((rd8(o + kFrameB38) & 0x80) == 0) wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
  Collide(o);
  DrawTick(o);
}

// Indexed by kSubroutine / 2, so the order is fixed by the numbers stored elsewhere: 2 is Roam, 14
// the pause, 16 lying, 18 the guard. A new state goes at the end, and substate_count changes with
// it.
const EnemyStep kSubstates[10] = {Step<Arrive>,      Step<Roam>,  Step<Strike>,     Step<Strike>,     Step<JumpAttack>,
                                  Step<ChargeState>, Step<Combo>, Step<PauseState>, Step<LyingState>, Step<GuardSlide>};

// ---- Hits and reactions ------------------------------------------------------------------

bool GuardHit(const EnemyType&, uint32_t o) {
  const uint32_t hitter = Hitter(o);
  // A hitter that is missing or gone counts as facing right (0), so such a hit can be guarded when
  // the enemy faces left.
  const uint32_t facing = hitter != 0 && rd8(hitter + kStatus) != 0 ? rd8(hitter + kFacing) : 0;
  // Equal facings mean that the hit came from behind. A hit of kind 11, a skid or a guard already
  // running, and the air also rule the guard out.
  if (facing == rd8(o + kFacing) || rd8(o + kAttackKind) == 11 || rd8(o + kAttackId) == kCodeNoGuard ||
      rd8(o + kAirborne) != 0)
    return false;
  const uint32_t band = rd16(o + kVitality) > 20 ? 0 : 1;
  // A random column of 16 is looked up in the row's bits. Above 20 vitality variant 0 has no
  // chance and variant 1 has 1 in 16; at 20 or less they have 2 and 3 in 16.
  if (((kGuardRows[band][rd8(o + kVariant) & 1] >> (Rand() & 15)) & 1) == 0) return false;
  // This must come before the vitality is restored below, since 0 is the sign that the hit would
  // have been a defeat.
  if (rd16(o + kVitality) == 0 && hitter != 0 && rd8(hitter + kPoolId) == kPoolIdPlayer) {
    wr8(hitter + kPlLastType, 255);
    wr8(hitter + kPlRun, 0);
  }
  wr8(o + kStatus, 3);
  // The damage has been taken off already; the shown vitality, still the value before the hit,
  // undoes it.
  wr16(o + kVitality, rd16(o + kVitalityShown));
  Call(o, birch_obj_post_hit);
  // With these cleared no reaction runs for the hit, and GuardSlide takes the following passes.
  for (uint32_t f : {kHitMark, kReaction, kInReaction}) wr8(o + f, 0);
  wr16(o + kWork4, 0);
  Spark(o, 7, 40, 26);
  Sound(61);
  wr8(o + kSubroutine, 18);
  // Pushes the enemy back at 4.5 pixels a pass; the direction is then set against the facing to
  // match.
  SpeedBack(o, 0x48000);
  wr8(o + kDirection, rd8(o + kFacing) != 0 ? 8 : 24);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  Dust(o);
  StartAnim(o, kGuard);
  Draw(o);
  return true;
}

void ReactionEnds(uint32_t o) {
  for (uint32_t f : {kHitMark, kReaction, kInReaction, kPauseTimer, kAirborne}) wr8(o + f, 0);
  // A 16-bit write, so the byte after kWork4 is cleared too and the next state starts from its
  // first step.
  wr16(o + kWork4, 0);
}

uint32_t FootAnim10(FootAnim which) {
  // The order must match the FootAnim values; the second and third share the heavy flinch.
  static constexpr Clip kClips[5] = {kLightFlinch, kHeavyFlinch, kHeavyFlinch, kLaunch, kKnockedDown};
  return kChains.chain[kClips[which]];
}
// The 16 is the substate number of LyingState, as stored in kSubroutine.
constexpr FootReactions kFoot = {FootAnim10, 16, ReactionEnds, Decide, false};

void Flinch(uint32_t o) { FootFlinch(kFoot, o); }
void KnockBack(uint32_t o) { FootKnockBack(kFoot, o); }
void KnockDown(uint32_t o) { FootLaunch(kFoot, o); }

const EnemyStep kReactions[3] = {Step<Flinch>, Step<KnockBack>, Step<KnockDown>};

// ---- Defeat ---------------------------------------------------------------------------------

const EnemyStep kDefeat[3] = {birch_enemy_defeat_launch, birch_enemy_defeat_fall, birch_enemy_defeat_vanish};

// The launch alone is told apart; any other request gets the lying clip.
uint32_t DefeatAnim10(uint32_t which) { return kChains.chain[which == kAnimDefeatLaunch ? kLaunch : kDefeatLying]; }

void InitOwn(const EnemyType&, uint32_t o) {
  wr8(o + kPauseTimer, 0);
  // The first random reaction therefore waits for 180 roaming passes as well.
  wr8(o + kReactionTimer, 180);
}

// Styles 9 and 10 come only with more players (as 1 and 2); 11-14 are 5-8
// throwing linked pairs.
bool Remap(uint32_t o) {
  // Read as signed, so values from 128 up are negative and pass through unchanged to the range
  // check in Arrive. For the others, 9 becomes 1, 10 becomes 2, 11 becomes 5 with pairs and 14
  // becomes 8 with pairs.
  const int32_t style = int8_t(rd8(o + kSubvariant));
  wr8(o + kPairs, 0);
  if (style == 9 || style == 10) {
    if (rd8(A5() + kPlayerCount) == 1) {
      // The enemy is gone after this, so false tells the entry to return without running it.
      Call(o, ::birch_enemy_release);
      return false;
    }
    wr8(o + kSubvariant, uint32_t(style - 8));
  } else if (style >= 11) {
    wr8(o + kSubvariant, uint32_t(style - 6));
    wr8(o + kPairs, 1);
  }
  return true;
}

}  // namespace

}  // namespace birch::en::t10

namespace birch::en {

using namespace t10;

// The counts must agree with the arrays they describe. The score tables are handed over as flat
// pointers to their first row, two entries a row, so their width has to stay equal to `variants`.
const EnemyType kEnemy10 = {
    .type = 10, .variants = 2, .vitality = kVitalities, .offsets_x = kOffsetsX.v, .offsets_z = kOffsetsZ.v,
    .hit_rows = kHitRows, .stun_rows = kStunRows, .limit_rows = kLimitRows,
    .spark_variant = 2, .spark_dx = 12, .spark_dy = 29, .spark_sound = 60, .defeat_sound = 46,
    .sound_after_award = false, .award_counts = false, .step_speed = 8, .short_main = false,
    .drop_table_low = 2, .drop_table_high = 3, .drops_low = kDropsLow, .drops_high = kDropsHigh,
    .sweep_a = kSweepA, .sweep_b = kSweepB, .score_first = kScoreFirst[0], .score_second = kScoreSecond[0],
    .substates = kSubstates, .substate_count = 10, .reactions = kReactions, .reaction_count = 3,
    .defeat = kDefeat, .defeat_count = 3,
    .model = {0x34000, -0x3000, 0x2A000, 1, true, true, 4, kAnimDefeatLying},
    .defeat_anim = DefeatAnim10, .init_own = InitOwn, .init_after = nullptr, .per_pass = nullptr,
    .guard = GuardHit,
};

}  // namespace birch::en

void birch_enemy10_entry() {
  const uint32_t o = cpu.a0;
  // Remap must run before the initialise and not again: a style 11 that has become 5 would, on a
  // second run, lose its kPairs.
  if (rd8(o + birch::obj::kRoutine) == 0 && !birch::en::t10::Remap(o)) return;
  birch::en::birch_enemy_entry(birch::en::kEnemy10, o);
}
