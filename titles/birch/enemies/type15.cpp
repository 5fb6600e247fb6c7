// Enemy type 15: the lord of the fifth stage's keep. It rumbles unseen
// until the screen locks, walks in with a heavy blow, then walks, guards,
// strikes, grabs and leaps by tables of its distance to the player and its
// aggression; it fights in a relaxed and a ready stance, changes them as
// its vitality drops, parries frontal blows and calls reinforcements. Its
// reactions and its fall are in type15_defeat.cpp.
#include <algorithm>
#include <array>

#include "titles/birch/board/board_memory.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
// (after the animations: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/boss.h"
#include "titles/birch/enemies/enemy_moves.h"
#include "titles/birch/enemies/type15.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/mount.h"

namespace birch::en::t15 {

namespace {

using namespace birch::obj;

// ---- Tables --------------------------------------------------------------------------------

constexpr uint16_t kStartVitality[2] = {360, 360};
// Ten of the sixteen signs are plus and six minus. Both offset tables are built from this one row,
// so a given column has the same side in each of them: column 1 gives -96 in the first and -64 in
// the second.
constexpr std::array<int16_t, 16> kOffsetSigns = {1, -1, 1, -1, 1, 1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1};
constexpr int16_t Offset(size_t c, int16_t size) { return int16_t(kOffsetSigns[c] * size); }
#define T15_ROW(size)                                                                                              \
  {Offset(0, size), Offset(1, size), Offset(2, size), Offset(3, size), Offset(4, size), Offset(5, size),          \
   Offset(6, size), Offset(7, size), Offset(8, size), Offset(9, size), Offset(10, size), Offset(11, size),        \
   Offset(12, size), Offset(13, size), Offset(14, size), Offset(15, size)}
constexpr int16_t kOffsetsX[2][16] = {T15_ROW(96), T15_ROW(96)};
constexpr int16_t kOffsetsX2[2][16] = {T15_ROW(64), T15_ROW(64)};
#undef T15_ROW
// The blows' damage and stun by frame code: the leap's landing (8), the
// heavy blow (16) and the grab (24).
constexpr uint8_t kDamageRows[2][32] = {{0, 0, 0, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 20},
                                        {0, 0, 0, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 20}};
// Read by the frame code the running animation carries: the heavy blow's code 16 gives damage 30
// and stun 15, the landing's 8 gives 24 and 12, the grab's 24 gives 20 and 10. A blow frame with
// another code would find zeros, so the chains and these rows must change together.
constexpr uint8_t kStunRows[2][32] = {{0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 10},
                                      {0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 10}};
constexpr uint8_t kKnockdownLimits[2][3] = {{91, 86, 81}, {91, 86, 81}};
// Score entries by the killer's run (rows) and the variant: the killer's,
// and the other two players'.
constexpr uint8_t kScoreKiller[8] = {0x54, 0xDC, 0x74, 0xDC, 0x7C, 0xDC, 0x84, 0xDC};
// Two entries for each run row, variant 0 first. Variant 1's entries are the same in all four
// rows, so the run changes the score for variant 0 alone.
constexpr uint8_t kScoreOthers[8] = {0x30, 0xD4, 0x54, 0xD4, 0x68, 0xD4, 0x74, 0xD4};

// The parry rows by vitality band (above 80, 41-80, 40 or less) and
// variant: 88 in the columns given.
constexpr uint8_t kParry = 88;
using ParryRow = std::array<uint8_t, 16>;
// Builds a row at compile time. A column outside 0-15 stops the build, since kParryRows is
// constexpr.
constexpr ParryRow Parries(std::initializer_list<int> columns) {
  ParryRow r{};
  for (int c : columns) r[size_t(c)] = kParry;
  return r;
}
// The number of columns is the chance out of 16. Variant 0 has 1, 2 and 3 as the bands go down,
// variant 1 has 2, 4 and 6, so it parries twice as often at the same vitality.
constexpr ParryRow kParryRows[3][2] = {{Parries({3}), Parries({5, 11})},
                                       {Parries({5, 10}), Parries({2, 5, 10, 14})},
                                       {Parries({4, 10, 14}), Parries({1, 3, 5, 8, 10, 14})}};

// Fourteen columns of 16 walk on, column 7 guards and column 15 leaps. FarChoice takes any value
// but 0 and 2 as the leap.
constexpr uint8_t kFarMoves[2][16] = {{0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 4},
                                      {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 4}};
// Rows by the variant, plus 2 when the target rides.
constexpr uint8_t kMidMoves[4][16] = {{0, 0, 0, 0, 2, 2, 4, 0, 0, 0, 0, 2, 2, 4, 4, 6},
                                      {0, 0, 0, 0, 2, 2, 4, 0, 0, 0, 0, 2, 2, 4, 4, 6},
                                      {0, 0, 0, 2, 4, 4, 6, 6, 0, 0, 0, 4, 4, 4, 6, 6},
                                      {0, 0, 0, 2, 4, 4, 6, 6, 0, 0, 0, 4, 4, 4, 6, 6}};
// By the aggression level: 0 heavy blow, 2 grab, 4 guard, 6 leap.
constexpr uint8_t kCloseMoves[4][32] = {
    {0, 0, 0, 2, 2, 2, 4, 4, 0, 0, 0, 2, 2, 2, 4, 4, 0, 0, 2, 2, 2, 2, 4, 4, 0, 0, 2, 2, 2, 2, 4, 4},
    {0, 0, 0, 2, 2, 2, 2, 4, 0, 0, 0, 2, 2, 2, 2, 4, 0, 0, 0, 2, 2, 2, 4, 4, 0, 0, 2, 2, 2, 2, 4, 4},
    {0, 0, 0, 2, 2, 2, 2, 4, 0, 0, 0, 2, 2, 2, 2, 4, 0, 0, 0, 2, 2, 2, 2, 4, 0, 0, 0, 2, 2, 2, 2, 4},
    {0, 0, 0, 0, 2, 2, 2, 2, 0, 0, 0, 2, 2, 2, 2, 2, 0, 0, 0, 2, 2, 2, 2, 4, 0, 0, 0, 2, 2, 2, 2, 4}};
// The same while the target is down (frame code 17 or 18).
constexpr uint8_t kCloseMovesDown[4][32] = {
    {6, 6, 6, 4, 4, 4, 4, 4, 6, 6, 6, 4, 4, 4, 4, 4, 6, 6, 6, 4, 4, 4, 4, 4, 6, 6, 6, 4, 4, 4, 4, 4},
    {0, 6, 6, 6, 4, 4, 4, 4, 0, 6, 6, 6, 4, 4, 4, 4, 0, 6, 6, 4, 4, 4, 4, 4, 0, 6, 6, 4, 4, 4, 4, 4},
    {0, 0, 6, 6, 4, 4, 4, 4, 0, 0, 6, 6, 4, 4, 4, 4, 0, 0, 6, 6, 4, 4, 4, 4, 0, 0, 6, 6, 4, 4, 4, 4},
    {0, 0, 0, 6, 6, 4, 4, 4, 0, 0, 0, 6, 6, 4, 4, 4, 0, 0, 0, 6, 4, 4, 4, 4, 0, 0, 0, 6, 4, 4, 4, 4}};
// Past 80 px: 0 heavy blow, 2 leap, 4 walk to the second point, 6 guard.
constexpr uint8_t kReachMoves[4][32] = {
    {0, 0, 0, 2, 4, 4, 6, 6, 0, 0, 0, 2, 4, 4, 6, 6, 0, 0, 0, 4, 4, 4, 6, 6, 0, 0, 2, 4, 4, 4, 6, 6},
    {0, 0, 0, 2, 4, 4, 0, 6, 0, 0, 0, 2, 4, 4, 0, 6, 0, 0, 0, 2, 4, 4, 6, 6, 0, 0, 0, 0, 4, 4, 6, 6},
    {0, 0, 0, 0, 0, 0, 4, 6, 0, 0, 0, 2, 0, 0, 4, 6, 0, 0, 0, 2, 0, 4, 4, 6, 0, 0, 0, 2, 0, 4, 4, 6},
    {0, 0, 0, 0, 2, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 4, 6, 0, 0, 0, 2, 0, 0, 4, 6}};

// ---- Animations (placeholder chains of ours) ------------------------------------------------

namespace sp = birch::sprites;
// P takes its pose from the relaxed page and R from the ready page; a pose constant belongs to one
// page, so mixing them would show the wrong picture.
constexpr uint16_t P(uint32_t pose) { return sp::PageTile(sp::kLordPage, pose); }
constexpr uint16_t R(uint32_t pose) { return sp::PageTile(sp::kLordReadyPage, pose); }
// Frame codes of the blows (their damage and stun rows) and the grab's
// let-go cue (+39 = 1).
constexpr uint8_t kLandingBlow = 8, kHeavyCode = 16, kGrabCode = 24;

// Builds the chains once, on the first call, and returns the same array afterwards. The buffer is
// static because the chains written into it must outlast the call that builds them. Entries are
// placed by their Anim value, so the order of the lines below doesn't matter.
const std::array<uint32_t, kAnimCount>& Anims() {
  static uint8_t area[2048];
  static const std::array<uint32_t, kAnimCount> chains = [] {
    std::array<uint32_t, kAnimCount> c{};
    ChainWriter w(area, sizeof area, EnemyFigureAttribute(sp::kLordPalette), kEnemyFigurePartList);
    constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
    const uint8_t w0 = kWalkCodes[0], w1 = kWalkCodes[1], s0 = kStandCodes[0], s1 = kStandCodes[1];
    // A frame lists its tile, its ticks, the +38 and +39 bytes, its frame code and, for a blow,
    // true for an attack box. Both frames of a walk or stand carry the same code, by which
    // WalkAnim and StandAnim know that the chain is already running.
    c[kWalkRelaxed] = w.Chain({{P(sp::kFoeWalkA), 10, 0, 0, w0}, {P(sp::kFoeWalkB), 10, 0, 0, w0}}, kLooped, kMark38);
    c[kWalkReady] = w.Chain({{R(sp::kReadyWalkA), 8, 0, 0, w1}, {R(sp::kReadyWalkB), 8, 0, 0, w1}}, kLooped, kMark38);
    c[kStandRelaxed] = w.Chain({{P(sp::kFoeStand), 20, 0, 0, s0}, {P(sp::kFoeStandB), 20, 0, 0, s0}}, kLooped,
                               kMark38);
    c[kStandReady] = w.Chain({{R(sp::kReadyStand), 16, 0, 0, s1}, {R(sp::kReadyGuard), 16, 0, 0, s1}}, kLooped,
                             kMark38);
    // Raising the great hammer to the ready stance, and lowering it.
    c[kWindUp] = w.Chain({{P(sp::kFoeTaunt), 10, 0, 0, 1}, {R(sp::kReadyStand), 10, 0, 0, 1}}, kHeld, kMark38);
    c[kReturn] = w.Chain({{R(sp::kReadyGuard), 10, 0, 0, 2}, {P(sp::kFoeStand), 10, 0, 0, 2}}, kHeld, kMark38);
    // The blow's frame shakes the floor while its box is out.
    c[kHeavyBlow] = w.Chain({{P(sp::kFoeWindUp), 10, 0, 0, 3}, {P(sp::kFoeStrike), 8, 0, 0, kHeavyCode, true},
                             {P(sp::kFoeCrouch), 12, 0, 0, 3}, {R(sp::kReadyStand), 8, 0, 0, 3}},
                            kHeld, kMark38);
    // The first frame is the one that can catch a player. The second carries +39 = 1, and
    // GrabState lets go when that frame ends, before the last 10-tick frame plays.
    c[kGrabbing] = w.Chain({{P(sp::kFoeGrab), 12, 0, 0, kGrabCode, true}, {P(sp::kFoeHeavy), 20, 0, 1, 4},
                            {P(sp::kFoeThrust), 10, 0, 0, 4}},
                           kHeld, kMark38);
    c[kLeapCrouch] = w.Chain({{P(sp::kFoeCrouch), 14, 0, 0, 5}}, kHeld, kMark38);
    c[kLeapFlight] = w.Chain({{P(sp::kFoeKick), 8, 0, 0, 6}, {P(sp::kFoeCheer), 8, 0, 0, 6}}, kHeld, kMark38);
    c[kLeapLanding] = w.Chain({{P(sp::kFoeCrouch), 10, 0, 0, kLandingBlow, true}, {P(sp::kFoeStandB), 10, 0, 0, 7}},
                              kHeld, kMark38);
    c[kFlinch] = w.Chain({{P(sp::kFoeFlinch), 8, 0, 0, 9}, {P(sp::kFoeStand), 6, 0, 0, 9}}, kHeld, kMark38);
    c[kKnockdown] = w.Chain({{P(sp::kFoeLaunch), 10, 0, 0, 10}}, kHeld, kMark38);
    c[kKnockUp] = w.Chain({{P(sp::kFoeHeavy), 8, 0, 0, 11}, {P(sp::kFoeLaunch), 10, 0, 0, 11}}, kHeld, kMark38);
    // Getting up: the first frame (+38 = 0) shakes the floor while 20 or
    // more of its ticks are left.
    c[kGetUp] = w.Chain({{P(sp::kFoeLie), 30, 0, 0, 12}, {P(sp::kFoeCrouch), 12, 1, 0, 12}}, kHeld, kMark38);
    c[kLying] = w.Chain({{P(sp::kFoeLie), 40, 0, 0, 13}}, kHeld, kMark38);
    return c;
  }();
  return chains;
}

uint32_t DirectionToTarget(uint32_t o) {
  const uint32_t t = Target(o);
  return DirectionTo(o, rd16(t + kXi), rd16(t + kZi));
}
uint32_t Stance(uint32_t o) { return rd8(o + kStance) & 1; }
void TickDraw(uint32_t o) {
  Tick(o);
  Draw(o);
}

// Walk and stand: the stance's animation, unless one of the pair runs.
void WalkAnim(uint32_t o) {
  const uint32_t code = rd8(o + kAttackId);
  // Playing the chain again on each pass would hold it on its first frame. Either stance's walk
  // counts as running, so a walk under way isn't swapped when the stance byte changes.
  if (code != kWalkCodes[0] && code != kWalkCodes[1]) Play(o, Stance(o) != 0 ? kWalkReady : kWalkRelaxed);
}
void StandAnim(uint32_t o) {
  const uint32_t code = rd8(o + kAttackId);
  if (code != kStandCodes[0] && code != kStandCodes[1]) Play(o, Stance(o) != 0 ? kStandReady : kStandRelaxed);
}

void FaceTarget(uint32_t o) {
  Target(o);
  Call(o, birch_obj_face_target);
}

// ---- Moves -----------------------------------------------------------------------------------

enum Move { kMoveBlow, kMoveGrab, kMoveLeap };

// The ready stance strikes at once; the relaxed one winds up first.
void StartMove(uint32_t o, Move m) {
  // All three tables are indexed by Move. Each wind-up number is its ready number plus 8, which
  // WindUpState relies on to find the attack again.
  static constexpr uint8_t kReadySubs[3] = {4, 6, 8}, kWindUpSubs[3] = {12, 14, 16};
  static constexpr Anim kReadyAnims[3] = {kHeavyBlow, kGrabbing, kLeapCrouch};
  // Neither branch clears kStep4, yet the grab and the leap both begin at step 0. A caller must
  // have left it at 0, as Entry and HitSeen do just before they call this.
  if (Stance(o) != 0) {
    wr8(o + kSub, kReadySubs[m]);
    Play(o, kReadyAnims[m]);
  } else {
    wr8(o + kSub, kWindUpSubs[m]);
    Play(o, kWindUp);
  }
  Draw(o);
}

void Guard(uint32_t o, uint32_t passes) {
  wr8(o + kGuardTimer, passes);
  wr8(o + kSub, 10);
  StandAnim(o);
  Draw(o);
}

// Takes the first step in the same pass and leaves kSub alone: the states above Decide set it to
// kSubWalk before they call, so Walking carries on from the next pass.
void WalkTo(uint32_t o, uint32_t passes, bool second) {
  SetStepTable(o, 4);
  wr8(o + kWalkTimer, passes);
  WalkAnim(o);
  Call(o, second ? birch_obj_aim_offset2 : birch_obj_aim_offset);
  WalkStep(o);
}

// One random column serves whichever table is used. The level is cut to 3 because the tables have
// four rows.
void CloseChoice(uint32_t o) {
  Call(o, birch_obj_mirror_offsets);
  const uint32_t column = Rand() & 31;
  const uint32_t level = std::min<uint32_t>(rd8(o + kLevel), 3);
  const uint32_t t = Target(o);
  if (!Within(Dx(o, t), -80, 79)) {
    // The same number means another move here than in the close tables. At level 0, column 3 holds
    // 2 in both kReachMoves and kCloseMoves: past 80 px that is a leap, nearer it is a grab.
    switch (kReachMoves[level][column]) {
      case 0: return StartMove(o, kMoveBlow);
      case 2: return StartMove(o, kMoveLeap);
      case 4: return WalkTo(o, 23, true);
      default: return Guard(o, 40);
    }
  }
  const uint32_t pose = rd8(t + kAttackId);
  // The two tables differ in kind as well as in odds: kCloseMoves holds no leap, and
  // kCloseMovesDown holds no grab, so a player on the floor is leapt on, struck or waited for.
  const uint8_t(*table)[32] = pose == 17 || pose == 18 ? kCloseMovesDown : kCloseMoves;
  switch (table[level][column]) {
    case 0: return StartMove(o, kMoveBlow);
    case 2: return StartMove(o, kMoveGrab);
    case 4: return Guard(o, 40);
    default: return StartMove(o, kMoveLeap);
  }
}

uint32_t Variant(uint32_t o) { return rd8(o + kVariant) & 1; }

void FarChoice(uint32_t o) {
  if (PlayerInReach(o, 96)) return CloseChoice(o);
  // Walking is the state that counts this timer down, so passes spent in guards and attacks don't
  // shorten the 180.
  if (rd8(o + kReactTimer) == 0) {
    wr8(o + kReactTimer, 180);
    Call(o, birch_obj_random_reaction);
  }
  switch (kFarMoves[Variant(o)][Rand() & 15]) {
    case 0:
      WalkAnim(o);
      SetStepTable(o, 4);
      wr8(o + kWalkTimer, 5);
      Target(o);
      Call(o, birch_obj_aim_offset);
      return WalkStep(o);
    case 2: return Guard(o, 40);
    default: return StartMove(o, kMoveLeap);
  }
}

void MidChoice(uint32_t o) {
  if (PlayerInReach(o, 96)) return CloseChoice(o);
  SetStepTable(o, 4);
  // Example: variant 1 against a rider reads row 3. Column 3 then gives 2, a guard, where row 1,
  // for a target on foot, gives 0, a short walk.
  const uint32_t row = Variant(o) + (rd8(Target(o) + kCarrier) != 0 ? 2 : 0);
  switch (kMidMoves[row][Rand() & 15]) {
    case 0: return WalkTo(o, 7, false);
    case 2: return Guard(o, 30);
    case 4: return WalkTo(o, 23, true);
    default: return StartMove(o, kMoveLeap);
  }
}

// ---- Sub-states (+3) ---------------------------------------------------------------------------

void Entry(const EnemyType& t, uint32_t o) {
  // This entry is written for subvariant 0. Another value goes to Dispatch with no table, as a
  // state that has no routine.
  if (rd8(o + kSubvariant) != 0) {
    Dispatch(t, o, rd8(o + kSubvariant) * 2, nullptr, 0, "entry");
    return;
  }
  switch (rd8(o + kStep4)) {
    case 0:
      Sound(90);
      wr8(o + kStep4, 2);
      wr8(o + kRumble, 60);
      wr8(o + kShakes, 6);
      return;
    case 2: {
      // Unseen: a rumble every second until the screen locks with it near.
      if (CountDown(o, kRumble)) {
        Sound(90);
        wr8(o + kRumble, 60);
        wr8(o + kShakes, 6);
      }
      // Each rumble is followed by six passes of shaking, one Quake a pass, while the 60-pass
      // count to the next rumble goes on.
      if (rd8(o + kShakes) != 0) {
        wr8(o + kShakes, rd8(o + kShakes) - 1);
        Quake();
      }
      const uint32_t a5 = A5();
      // Both conditions must hold: the screen is locked and the lord is no more than 416 px right
      // of the camera. With the camera at 1000 it waits while its X is above 1416. The compare is
      // signed, so a position left of zero counts as near.
      if (rd8(a5 + kScreenLock) == 0 || sx16(rd16(o + kXi)) > sx16(rd16(a5 + kCameraX)) + 416) return;
      wr8(o + kStatus, 1);
      wr8(o + kStep4, 4);
      TargetNearest(o);
      SetStepTable(o, 7);
      wr8(o + kWalkTimer, 40);
      Call(o, birch_obj_aim_offset);
      wr8(o + kDirectionSaved, rd8(o + kDirection));
      Play(o, kWalkRelaxed);
      return Draw(o);
    }
    case 4:
      // The walk-in steps directly instead of through Walking, so no move is chosen until the 40
      // passes are over.
      if (!CountDown(o, kWalkTimer)) {
        StepDir(o);
        Collide(o);
        return TickDraw(o);
      }
      // The step goes back to 0 before the blow because later states, such as the grab and the
      // leap, read the same byte from their own start. With the stance that Init cleared, this
      // blow passes through the wind-up, sub-state 12.
      wr8(o + kStep4, 0);
      return StartMove(o, kMoveBlow);
    default: Dispatch(t, o, rd8(o + kStep4), nullptr, 0, "entry step");
  }
}

void Walking(const EnemyType&, uint32_t o) {
  if (rd8(o + kReactTimer) != 0) wr8(o + kReactTimer, rd8(o + kReactTimer) - 1);
  // On the pass the count runs out, Decide takes over completely; it steps or starts a move
  // itself, so no pass is lost between two choices.
  if (CountDown(o, kWalkTimer)) return Decide(o);
  FaceTarget(o);
  WalkStep(o);
}

// The burst of debris where the blow lands, 88 px ahead.
void Debris(uint32_t o) {
  const uint32_t x = rd16(o + kXi);
  // The burst appears at the object's own position, so X is moved for the call and put back
  // afterwards. Without the restore the lord would jump 88 px with each blow. A negative offset
  // wraps correctly in the 16-bit write: 300 with -88 gives 212.
  wr16(o + kXi, x + uint32_t(Ahead(o, 88)));
  Call(o, birch_spawn_type24_burst);
  wr16(o + kXi, x);
}

void HeavyBlowState(const EnemyType&, uint32_t o) {
  // The box is out during the strike frame alone, so the floor shakes for that frame, and the
  // sound and debris come once, on its last tick.
  if (rd16(o + kAttackBox) != 0) {
    Quake();
    if (FrameEnds(o)) {
      Sound(90);
      Debris(o);
    }
  }
  if (EndOnB38(o)) {
    wr8(o + kSub, kSubWalk);
    return Decide(o);
  }
  Draw(o);
  Tick(o);
}

// The common end of a grab, whether it missed, was refused or ran its course. A grab may have
// started from a parry with reaction marks still set; kInReaction must be cleared along with
// kParrying, or Act would turn to React on the next pass. The 16-bit write clears kStep4 and the
// byte after it.
void EndGrab(uint32_t o) {
  wr8(o + kGrab, 0);
  wr8(o + kSub, kSubWalk);
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  wr16(o + kStep4, 0);
  wr8(o + kInReaction, 0);
  wr8(o + kParryCount, 0);
  wr8(o + kParrying, 0);
  Decide(o);
}

void GrabState(const EnemyType&, uint32_t o) {
  // Ten passes after the last parried blow the reaction marks are dropped. kParrying stays set, so
  // frontal blows are still turned away until EndGrab or a normal hit clears it.
  if (rd8(o + kParryCount) != 0 && CountDown(o, kParryCount)) {
    wr8(o + kHitMark, 0);
    wr8(o + kReaction, 0);
    wr8(o + kStep5, 0);
    wr8(o + kInReaction, 0);
  }
  if (rd8(o + kStep4) == 0) {
    if (rd8(o + kGrab) != 0) {
      // The contact exchanged the handles: +110 is the one held.
      const uint32_t held = Hitter(o);
      // The catch is dropped if the handle leads nowhere, if the other object is no player, or if
      // the player guards away. The checks come before the writes below, which touch the player's
      // record.
      if (held == 0 || rd8(held + kPoolId) != kPoolIdPlayer || TargetGuardsAway(o, held)) return EndGrab(o);
      wr8(o + kStep4, 2);
      wr8(held + kGrab, 1);
      wr16(held + kPlGrabber, BirchHandleOf(o));
      wr8(held + kPlGrabbedState, 0);
      return Draw(o);
    }
    // Nobody was caught and the animation is over: back to choosing a move.
    if (EndOnB38(o)) return EndGrab(o);
    return TickDraw(o);
  }
  if (EndOnB38(o)) return EndGrab(o);
  TickDraw(o);
  if (rd8(o + kFrameB39) == 1 && FrameEnds(o)) wr8(o + kGrab, 0);
}

// The leap's flight: Y by its speed; landed once falling at 0 or below,
// else the gravity with the fall held at -8.0. True while in the air.
bool Fall(uint32_t o) {
  // Y is moved by the old speed before gravity changes it. Y and the speed are fixed point with
  // the whole pixels in the upper word, so a height below 1 counts as landed and is set to exactly
  // 0. Near the limit, -7.9 with a gravity of -0.3125 would be -8.21 and is held at -8.0.
  const uint32_t vy = rd32(o + kVy);
  wr32(o + kY, rd32(o + kY) + vy);
  if (int32_t(vy) < 0 && sx16(rd16(o + kYi)) < 1) {
    wr32(o + kY, 0);
    return false;
  }
  wr32(o + kVy, uint32_t(std::max(int32_t(vy) + int32_t(rd32(o + kGravity)), Fx(-8.0))));
  return true;
}

void LeapState(const EnemyType& t, uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      // It keeps turning to the target through the crouch. The flight direction is set once, on
      // the crouch's last tick, so a player who moves after that isn't followed.
      FaceTarget(o);
      if (!FrameEnds(o)) return TickDraw(o);
      wr8(o + kStep4, 2);
      // While this is nonzero HitSeen takes a frontal blow as a normal hit, without trying a
      // parry.
      wr8(o + kAirborne, 9);
      // Lower on its vitality it leaps higher and falls harder.
      if (rd16(o + kVitality) < 180) {
        SetMotion(o, int32_t(rd32(o + kVx)), Fx(9.0), int32_t(0xFFFF8800));
      } else {
        SetMotion(o, int32_t(rd32(o + kVx)), Fx(8.0), int32_t(0xFFFFB000));
      }
      SetStepTable(o, 8);
      Call(o, birch_spawn_type24_burst);
      wr8(o + kDirection, DirectionToTarget(o));
      wr8(o + kDirectionSaved, rd8(o + kDirection));
      Play(o, kLeapFlight);
      return Draw(o);
    case 2:
      if (Fall(o)) {
        StepDir(o);
        Collide(o);
        Tick(o);
      } else {
        wr8(o + kStep4, 4);
        wr8(o + kAirborne, 0);
        Sound(90);
        Call(o, birch_spawn_type24_burst);
        Play(o, kLeapLanding);
      }
      return Draw(o);
    case 4:
      if (EndOnB38(o)) {
        wr8(o + kStep4, 0);
        wr8(o + kSub, kSubWalk);
        return Decide(o);
      }
      Quake();
      return TickDraw(o);
    default: Dispatch(t, o, rd8(o + kStep4), nullptr, 0, "leap step");
  }
}

void GuardState(const EnemyType&, uint32_t o) {
  if (CountDown(o, kGuardTimer)) {
    wr8(o + kSub, kSubWalk);
    return Decide(o);
  }
  Draw(o);
  Tick(o);
}

void WindUpState(const EnemyType&, uint32_t o) {
  // Must keep the order of Move, since the index is worked out from the sub-state number: 14 gives
  // 1, the grab, and sub-state 6.
  static constexpr Anim kAttacks[3] = {kHeavyBlow, kGrabbing, kLeapCrouch};
  if (EndOnB38(o)) {
    // 12, 14, 16 become 4, 6, 8.
    const uint32_t m = (rd8(o + kSub) - 12) / 2;
    wr8(o + kSub, 4 + 2 * m);
    Play(o, kAttacks[m]);
  } else {
    Tick(o);
  }
  Draw(o);
}

void StanceChange(uint32_t o, Anim a, uint32_t stance) {
  // Step 0 starts the animation and step 2 waits for its end. The step is cleared before Decide,
  // which may start a grab or leap in this same pass.
  if (rd8(o + kStep4) == 0) {
    wr8(o + kStep4, 2);
    Play(o, a);
    return Draw(o);
  }
  if (!EndOnB38(o)) return TickDraw(o);
  wr8(o + kStance, stance);
  wr8(o + kStep4, 0);
  wr8(o + kSub, kSubWalk);
  Decide(o);
}
void ToReady(const EnemyType&, uint32_t o) { StanceChange(o, kWindUp, 1); }
void ToRelaxed(const EnemyType&, uint32_t o) { StanceChange(o, kReturn, 0); }

void GettingUp(const EnemyType&, uint32_t o) {
  if (EndOnB38(o)) {
    wr8(o + kSub, kSubWalk);
    return Decide(o);
  }
  if (rd8(o + kFrameB38) == 0 && rd16(o + kFrameTime) >= 20) Quake();
  TickDraw(o);
}

// Indexed by half of kSub: 10 is entry 5, the guard, and 18 and 20 are the stance changes. The
// numbers in StartMove, Guard and StanceCheck depend on this order.
constexpr EnemyStep kStates[12] = {Entry,       Walking,     HeavyBlowState, GrabState, LeapState, GuardState,
                                   WindUpState, WindUpState, WindUpState,    ToReady,   ToRelaxed, GettingUp};

// ---- Hits ------------------------------------------------------------------------------------


// The update after any hit: the hit-stop, the reaction, or the sub-state.
void Act(uint32_t o) {
  // During the hit-stop the figure is drawn but not ticked, so its animation and its state stand
  // still.
  if (rd8(o + kHold) != 0) {
    wr8(o + kHold, rd8(o + kHold) - 1);
    return Draw(o);
  }
  // A parry outranks a reaction: while kParrying is set the sub-state runs even if kInReaction is
  // set too.
  if (rd8(o + kParrying) == 0 && rd8(o + kInReaction) != 0) return React(o);
  const EnemyType& t = Type15();
  if (Dispatch(t, o, rd8(o + kSub), t.substates, t.substate_count, "sub-state")) Cull(o);
}

void StanceCheck(uint32_t o) {
  // One threshold is used up per hit. From 360 they are 315, 270, 225 and so on, an eighth of the
  // maximum apart. A blow from 360 to 260 passes two of them but changes the stance once; the next
  // hit finds 270 and changes it back.
  if (sx16(rd16(o + kVitality)) > sx16(rd16(o + kStanceAt))) return;
  wr16(o + kStanceAt, rd16(o + kStanceAt) - rd16(o + kVitalityMax) / 8);
  const uint32_t stance = Stance(o) ^ 1;
  wr8(o + kStance, stance);
  // The new stance is stored at once, but its animation waits until Decide next runs and sees this
  // mark. A second change before then replaces the sub-state, so the latest stance is the one
  // shown.
  wr8(o + kStancePending, 1);
  wr8(o + kStanceSub, stance != 0 ? 18 : 20);
}

void ReinforcementCheck(uint32_t o) {
  // With a maximum of 360 the calls come at 270, 180 and 90. NormalHit has already dealt with zero
  // vitality, so a threshold of 0 isn't met and the subtraction doesn't wrap below it.
  if (rd16(o + kVitality) > rd16(o + kReinforceAt)) return;
  wr16(o + kReinforceAt, rd16(o + kReinforceAt) - rd16(o + kVitalityMax) / 4);
  wr8(A5() + kReinforce, 136);
}

void NormalHit(uint32_t o, uint32_t hitter) {
  wr8(o + kParryCount, 0);
  wr8(o + kParrying, 0);
  // Flipping bit 0x20 of the hitter's facing turns the lord toward it, even after a blow from
  // behind.
  wr8(o + kFacing, hitter != 0 ? rd8(hitter + kFacing) ^ 0x20 : 0);
  Call(o, Variant(o) == 0 ? birch_obj_post_hit : birch_enemy_bar_refresh);
  // Main sees a hit by these two values differing. Left unequal, the same blow would be handled
  // again on the next pass.
  wr16(o + kVitalityShown, rd16(o + kVitality));
  if (rd8(o + kEffect) != 7) {
    Spark(o, 0, 16, 50);
    Sound(59);
  }
  // Defeat is tested first, so a killing blow neither changes the stance nor calls reinforcements.
  if (rd16(o + kVitality) == 0) return DefeatStart(o);
  StanceCheck(o);
  if (Variant(o) != 0) ReinforcementCheck(o);
  React(o);
}

bool Parries(uint32_t o) {
  // The vitality read here already has the blow taken off. Falling from 90 to 60 uses the middle
  // band, and a blow that would kill reads 0 and so gets the lowest band, with the best chance of
  // a parry.
  const uint32_t v = rd16(o + kVitality);
  const uint32_t band = v > 80 ? 0 : v > 40 ? 1 : 2;
  return kParryRows[band][Variant(o)][Rand() & 15] == kParry;
}

void HitSeen(uint32_t o) {
  const uint32_t hitter = Hitter(o);
  // A hitter that is gone counts as one from behind.
  const bool behind = hitter == 0 || rd8(hitter + kFacing) == rd8(o + kFacing);
  // Equal facing means the hitter stands behind. Such a blow, or one of attack kind 11, gets
  // through even during a parry.
  if (behind || rd8(o + kAttackKind) == 11) {
    wr8(o + kGrab, 0);
    return NormalHit(o, hitter);
  }
  if (rd8(o + kParrying) != 0) {
    // Still parrying: the blow does nothing.
    wr16(o + kVitality, rd16(o + kVitalityShown));
    wr8(o + kParryCount, 10);
    Spark(o, 7, 16, 52);
    Sound(61);
    return Act(o);
  }
  if (rd8(o + kAirborne) != 0 || !Parries(o)) {
    wr8(o + kGrab, 0);
    return NormalHit(o, hitter);
  }
  // The run of kills of one type lives in a player's record only.
  if (rd16(o + kVitality) == 0 && rd8(hitter + kPoolId) == kPoolIdPlayer) {
    wr8(hitter + kPlChain, 255);
    wr8(hitter + kPlScoreRow, 0);
  }
  wr16(o + kVitality, rd16(o + kVitalityShown));
  if (Variant(o) == 0) Call(o, birch_obj_post_hit);
  Spark(o, 7, 16, 52);
  Sound(61);
  Sound(50);
  wr8(o + kParryCount, 10);
  // Set together with a cleared step, so that the answering grab starts from its beginning. In the
  // relaxed stance it winds up first, and kParryCount waits, since GrabState is what counts it
  // down.
  wr8(o + kParrying, 1);
  wr16(o + kStep4, 0);
  StartMove(o, kMoveGrab);
}

// ---- Routines of +2 ---------------------------------------------------------------------------

void Init(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5(), variant = rd8(o + kVariant);
  // Every per-variant table is read with it.
  if (variant >= t.variants) return void(Dispatch(t, o, variant * 2, nullptr, 0, "variant"));
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 3);
  for (uint32_t at : {uint32_t(kInReaction), kChanged, kStun, kGrab, kAirborne, uint32_t(kCarrier), kGuardTimer, kHold,
                      kStance, kStancePending, kParryCount, kParrying})
    wr8(o + at, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr16(o + kZOffset, 0);
  wr8(o + kSpriteState, 255);
  if (variant != 0) {
    wr8(o + kBannerRoutine, 0);
    wr8(o + kBannerBlink, 0);
    wr8(o + kBannerTime, 0);
    wr8(o + kPoolId, 6);
  }
  SetStepTable(o, 4);
  // Variant 0 starts at level 0 with limit 2, variant 1 at level 1 with limit 3, the last row of
  // the close tables.
  wr8(o + kLevel, variant);
  wr8(o + kLevelLimit, variant + 2);
  wr16(o + kLevelPeriod, rd16(a5 + kAggressionPeriod));
  wr16(o + kLevelCount, rd16(a5 + kAggressionPeriod));
  wr32(o + kHitRow, Addr(t.hit_rows[variant]));
  wr32(o + kStunRow, Addr(t.stun_rows[variant]));
  wr32(o + kLimitRow, Addr(t.limit_rows[variant]));
  // More players meet a stronger lord; variant 0 keeps one player's.
  const bool more = variant != 0 && rd8(a5 + kPlayerCount) != 1;
  // The thresholds below belong to these maxima: 315 and 420 are seven eighths of 360 and 480, 270
  // and 360 three quarters. A changed maximum needs new thresholds, as the later ones are counted
  // down from them by parts of the maximum.
  wr16(o + kVitalityMax, more ? 480 : t.vitality[variant]);
  wr16(o + kStanceAt, more ? 420 : 315);
  wr16(o + kReinforceAt, more ? 360 : 270);
  wr16(o + kVitality, rd16(o + kVitalityMax));
  wr16(o + kVitalityShown, rd16(o + kVitalityMax));
  // One column for both offsets, so the two approach points begin on the same side of the player.
  const uint32_t c = Rand() & 15;
  wr16(o + kApproachDx, uint32_t(t.offsets_x[variant][c]));
  wr16(o + kApproachDx2, uint32_t(t.offsets_z[variant][c]));
  if (variant != 0) {
    Sound(16);
    Call(o, birch_spawn_type49_pair);
    Call(o, birch_enemy_bar_show);
  }
}

void Main(const EnemyType&, uint32_t o) {
  const uint32_t a5 = A5();
  // The result is dropped; the draw moves the random sequence on once per pass, and without it the
  // later table picks would come out differently.
  Rand();
  if (Variant(o) == 0) {
    if (rd8(a5 + kSweepFlag) != 0 || rd8(a5 + kSweepFlag2) != 0) return WipeSteps(o);
  } else {
    BossBannerRequest(o);
  }
  Target(o);
  Call(o, birch_obj_counter_step);
  // HitSeen ends by making the two values equal, by accepting the loss or by undoing it. It also
  // runs the rest of the pass, so Act isn't called twice.
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) return HitSeen(o);
  Act(o);
}

void Removal(const EnemyType& t, uint32_t o) { birch_enemy_release(t, o); }

}  // namespace

// The function needs its full name because Anim alone means the enumeration in this namespace.
void Play(uint32_t o, Anim a) { birch::en::Anim(o, Anims()[a]); }

void Quake() {
  if (rd8(BirchA5() + kScrollPending) == 0) birch_mount_shake();
}

// Chooses the next action whenever a state ends, and runs it in the same pass. Examples by
// distance: dx 60 and dz 3 is a close choice, dx 60 and dz 12 a middle one, dx 130 and dz 0 also
// middle, dx 200 a far one.
void Decide(uint32_t o) {
  FaceTarget(o);
  if (rd8(o + kStancePending) != 0) {
    // Cleared before the dispatch, because the stance change itself ends in Decide and would
    // otherwise start over without end.
    wr8(o + kStancePending, 0);
    wr8(o + kSub, rd8(o + kStanceSub));
    const EnemyType& t = Type15();
    Dispatch(t, o, rd8(o + kSub), t.substates, t.substate_count, "sub-state");
    return;
  }
  if (!TargetInPlay(o)) TargetNearest(o);
  // Read after TargetNearest, which may have picked another player.
  const uint32_t t = Target(o);
  const int32_t dx = Dx(o, t), dz = Dz(o, t);
  if (!Within(dx, -144, 143) || !Within(dz, -24, 23)) return FarChoice(o);
  if (!Within(dx, -122, 121)) return MidChoice(o);
  if (!Within(dx, -32, 31)) return Within(dz, -7, 8) ? CloseChoice(o) : MidChoice(o);
  SetStepTable(o, 7);
  if (!Within(dz, -12, 11)) {
    // Level with the player but off its lane: along X.
    wr8(o + kDirection, (rd8(o + kDirection) & 16) | 8);
    wr8(o + kWalkTimer, 39);
  } else {
    // Standing on the player: back away.
    wr8(o + kWalkTimer, 15);
    // Directions count 32 to the circle, so flipping bit 16 gives the opposite one: 4 becomes 20.
    // The one-pixel shift also moves it off the player's exact X.
    const uint32_t dir = DirectionToTarget(o) ^ 16;
    wr8(o + kDirection, dir);
    wr16(o + kXi, rd16(o + kXi) + (dir < 16 ? uint32_t(-1) : 1u));
  }
  WalkAnim(o);
  WalkStep(o);
}

// Built on first use and kept for the whole run, since Init stores the addresses of its rows in
// the object. The counts 12 and 7 must match the lengths of kStates and kDefeatSteps.
const EnemyType& Type15() {
  static const EnemyType t = [] {
    EnemyType d = BossDescription({15, 2, kStartVitality, kOffsetsX, kOffsetsX2, kDamageRows, kStunRows, kKnockdownLimits, 4},
                                  {kStates, 12, nullptr, 0, kDefeatSteps, 7});
    d.score_first = kScoreKiller;
    d.score_second = kScoreOthers;
    return d;
  }();
  return t;
}

}  // namespace birch::en::t15

void birch_t15_run() {
  using namespace birch::en;
  using namespace birch::en::t15;
  // Chosen by half of the +2 byte: Init writes 2, which makes Main run from the next pass on; 4 is
  // the defeat and 6 the removal.
  static constexpr EnemyStep kRoutines[4] = {Init, Main, birch_enemy_defeat_step, Removal};
  BossEntry(Type15(), kRoutines, rd8(cpu.a0 + birch::obj::kVariant) != 0);
}
