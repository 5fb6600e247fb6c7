// Enemy type 25, the drop-in fighter: it drops onto the field from high
// above when a round's time runs out, walks at a player, guards, strikes
// once or twice, jumps in with a kick, circles, taunts a player it felled,
// and goes down from a single hit. Down, it lies for a while blinking and
// calls four falling bolts around itself before it vanishes. It shows the
// patrol rider's pictures (type 21) in the palette of its own byte +44,
// which every frame change puts back.
#include "shell/system/debug_print.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/field_types.h"

namespace birch::en::t25 {

namespace {

namespace sp = birch::sprites;

constexpr uint32_t kPalette = kWork44, kRecovery = kTimer;
// The word at +180 serves three clocks in turn: the fighting time Start sets, the lying time of
// DownStart and the last blink of DownLying. The byte at +178 is likewise shared, by the guard
// (40) and the taunt (160), which cannot run together because each is its own state.
constexpr uint32_t kWalkTime = 177, kGuardTime = 178, kLife = 180, kFlash = 182, kCircles = 183, kFelled = 184;
constexpr uint32_t kCircleX = 186;
// kWalkCode is the frame code on both walk frames. The walking moves compare it with kAttackId so
// that a new decision does not throw the walk back to its first picture.
constexpr uint32_t kWalkCode = 32, kCrouchCue = 14;
constexpr uint32_t kOwnPalette = 20;

// ---- Tables -------------------------------------------------------------------------------

constexpr int16_t kOffsetsX[16] = {96, -96, 96, -96, 96, 96, 96, -96, -96, 96, -96, 96, 96, -96, 96, 96};
// Entry for entry half of kOffsetsX with the same sign, so one index gives a far and a near point
// on the same side of the target. Ten of the sixteen entries are positive.
constexpr int16_t kOffsetsX2[16] = {48, -48, 48, -48, 48, 48, 48, -48, -48, 48, -48, 48, 48, -48, 48, 48};

// The rows its blows read (by the low five bits of the frame code).
constexpr uint8_t Row(uint8_t p0, uint8_t p1, uint8_t p8, uint8_t p9, uint8_t p10, uint8_t p18, uint32_t i) {
  // Codes without a value of their own give 0, so a new attack frame code needs a place here
  // before its blow can do damage or stun.
  return i == 0 ? p0 : i == 1 ? p1 : i == 8 ? p8 : i == 9 ? p9 : i == 10 ? p10 : i == 18 ? p18 : 0;
}
struct Row32 {
  uint8_t v[32];
};
constexpr Row32 MakeRow(uint8_t p0, uint8_t p1, uint8_t p8, uint8_t p9, uint8_t p10, uint8_t p18) {
  Row32 r{};
  for (uint32_t i = 0; i < 32; ++i) r.v[i] = Row(p0, p1, p8, p9, p10, p18, i);
  return r;
}
// Strike A's frames carry code 0, which reads 10 damage here and 5 stun below. Strike B (code 8)
// and the jump kick (code 9) both read 16 and 8.
constexpr Row32 kBlowDamage = MakeRow(10, 16, 16, 16, 16, 16);
constexpr Row32 kBlowStun = MakeRow(5, 5, 8, 8, 8, 6);
constexpr uint8_t kKnockdown[3] = {45, 41, 39};

using Moves = uint8_t[3][32];
// Indexed by level (0 to 2) and a random column (0 to 31). The values are move numbers, twice the
// index into kNearList or kFarList, so they must stay even and below 16 for the near tables and
// below 18 for the far ones. Repeating a number across a row is what sets its odds.
constexpr Moves kNearMoves = {
    {0, 2, 2, 2, 4, 4, 8, 0, 0, 2, 2, 2, 4, 8, 8, 0, 0, 2, 2, 4, 4, 8, 0, 0, 0, 2, 2, 4, 4, 8, 0, 0},
    {0, 0, 2, 2, 4, 4, 6, 8, 0, 0, 2, 2, 4, 4, 8, 0, 0, 2, 2, 4, 4, 4, 8, 0, 0, 2, 2, 4, 4, 4, 8, 0},
    {0, 0, 2, 2, 4, 4, 4, 6, 0, 0, 2, 2, 4, 4, 4, 8, 0, 0, 2, 2, 4, 4, 4, 8, 0, 0, 2, 2, 4, 4, 6, 8}};
constexpr Moves kNearMovesPose18 = {
    {0, 2, 6, 8, 0, 0, 0, 0, 0, 2, 8, 8, 0, 0, 0, 0, 0, 4, 8, 0, 0, 0, 0, 0, 0, 6, 8, 0, 0, 0, 0, 0},
    {0, 2, 6, 8, 0, 0, 0, 0, 0, 4, 6, 8, 0, 0, 0, 0, 2, 4, 8, 8, 0, 0, 0, 0, 2, 6, 8, 8, 0, 0, 0, 0},
    {0, 6, 8, 8, 8, 8, 8, 8, 0, 6, 8, 8, 8, 8, 8, 14, 4, 6, 8, 8, 8, 8, 8, 14, 4, 6, 8, 8, 8, 8, 8, 14}};
constexpr Moves kNearMovesRiding = {
    {0, 0, 2, 2, 2, 4, 6, 10, 0, 0, 2, 2, 4, 4, 6, 10, 0, 0, 2, 2, 4, 4, 8, 10, 0, 2, 2, 2, 4, 4, 10, 10},
    {0, 2, 2, 2, 4, 4, 6, 10, 0, 2, 2, 2, 4, 4, 6, 10, 0, 2, 2, 2, 4, 4, 8, 10, 0, 2, 2, 2, 4, 6, 8, 10},
    {0, 2, 2, 2, 4, 4, 6, 8, 0, 2, 2, 2, 4, 4, 6, 10, 2, 2, 2, 2, 4, 6, 8, 10, 2, 2, 2, 4, 4, 6, 8, 10}};
constexpr Moves kFarMoves = {
    {0, 6, 8, 8, 8, 8, 8, 8, 0, 6, 8, 8, 8, 8, 8, 14, 4, 6, 8, 8, 8, 8, 8, 14, 4, 6, 8, 8, 8, 8, 8, 14},
    {0, 6, 6, 8, 8, 8, 8, 14, 0, 6, 8, 8, 8, 8, 8, 14, 0, 6, 8, 8, 8, 8, 14, 14, 4, 6, 8, 8, 8, 8, 14, 14},
    {0, 6, 6, 8, 8, 8, 14, 14, 0, 6, 6, 8, 8, 8, 14, 14, 0, 6, 8, 8, 8, 8, 14, 14, 0, 6, 8, 8, 8, 14, 14, 14}};
constexpr Moves kFarMovesPose18 = {
    {6, 4, 4, 6, 6, 8, 10, 10, 6, 4, 4, 6, 8, 8, 10, 10, 6, 4, 6, 6, 8, 8, 10, 10, 6, 4, 6, 6, 8, 10, 10, 10},
    {0, 6, 4, 6, 6, 8, 10, 10, 6, 6, 4, 6, 8, 8, 10, 10, 6, 4, 4, 6, 8, 10, 10, 10, 6, 4, 6, 6, 8, 10, 10, 10},
    {0, 0, 2, 2, 2, 4, 6, 10, 0, 0, 2, 2, 4, 4, 6, 10, 0, 0, 2, 2, 4, 4, 8, 10, 0, 2, 2, 2, 4, 4, 10, 10}};
constexpr Moves kFarMovesRiding = {
    {12, 14, 14, 14, 6, 8, 8, 8, 12, 14, 14, 6, 16, 8, 8, 8, 12, 14, 14, 6, 16, 8, 8, 8, 12, 14, 14, 6, 8, 8, 8, 8},
    {12, 12, 14, 14, 6, 16, 8, 8, 12, 14, 14, 14, 6, 6, 8, 8, 12, 14, 14, 14, 16, 8, 8, 8, 12, 14, 14, 6, 16, 8, 8, 8},
    {12, 12, 14, 14, 14, 16, 6, 8, 12, 12, 14, 14, 6, 16, 8, 8, 12, 14, 14, 14, 6, 16, 8, 8, 12, 14, 14, 14, 16, 6, 8,
     8}};
// Four of the sixteen entries are 0 and send it to the first approach point. The other twelve send
// it to the nearer second point, as ReachChoice tests for zero alone.
constexpr uint8_t kReachMoves[16] = {0, 0, 6, 6, 6, 6, 6, 6, 0, 0, 6, 6, 6, 6, 6, 6};

// ---- Animations (placeholder chains of ours over the patrol rider's pictures) ----------------

enum Clip : uint32_t {
  kFalling, kLanding, kWalk, kKnockDown, kKnockedUp, kStrikeA, kStrikeB, kJumpCrouch, kRecoveryCrouch, kHopLanding,
  kGuard1, kGuard2, kTaunt, kClips
};

struct Chains {
  uint32_t chain[kClips];
};
// Backing store for the animation chains. They are used for as long as the program runs, so the
// area must be static, and it must grow if added clips or frames no longer fit.
uint8_t g_area[1024];

// Builds the chains once. A frame reads as picture, duration in ticks, two cue bytes, frame code
// and, where given, the flag for a blow. The code matters beyond the picture: it picks the damage
// and stun row and lets the walking moves recognise the walk.
Chains MakeChains() {
  ChainWriter w(g_area, sizeof g_area, EnemyFigureAttribute(kOwnPalette), kEnemyFigurePartList);
  auto t = [](uint32_t pose) { return sp::PageTile(sp::kLancerFootPages[1], pose); };
  constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
  Chains c{};
  // The last frame is held, so the fall may last longer than the 68 ticks written here without the
  // picture running out.
  c.chain[kFalling] = w.Chain({{t(sp::kFoeLaunch), 8, 0, 0, 22}, {t(sp::kFoeCrouch), 60, 0, 0, 22}}, kHeld, kMark38);
  c.chain[kLanding] = w.Chain({{t(sp::kFoeCrouch), 10, 0, 0, 22}, {t(sp::kFoeStand), 6, 0, 0, 23}}, kHeld, kMark38);
  c.chain[kWalk] = w.Chain({{t(sp::kFoeWalkA), 7, 0, 0, kWalkCode}, {t(sp::kFoeWalkB), 7, 0, 0, kWalkCode}}, kLooped,
                           kMark38);
  c.chain[kKnockDown] = w.Chain({{t(sp::kFoeHeavy), 8, 0, 0, 17}, {t(sp::kFoeLie), 60, 0, 0, 17}}, kHeld, kMark38);
  c.chain[kKnockedUp] = w.Chain({{t(sp::kFoeHeavy), 6, 0, 0, 17}, {t(sp::kFoeLaunch), 60, 0, 0, 17}}, kHeld, kMark38);
  // A strike's blow is out on its second frame; its last frame ends it.
  c.chain[kStrikeA] = w.Chain({{t(sp::kFoeWindUp), 6, 0, 0, 0}, {t(sp::kFoeStrike), 6, 0, 0, 0, true},
                               {t(sp::kFoeStand), 2, 0, 0, 0}},
                              kHeld, kMark38);
  // Same three-part shape as strike A, but slower to come out (8 ticks of wind-up against 6) and
  // with code 8 for the heavier row.
  c.chain[kStrikeB] = w.Chain({{t(sp::kFoeBackA), 8, 0, 0, 8}, {t(sp::kFoeThrust), 8, 0, 0, 8, true},
                               {t(sp::kFoeStand), 2, 0, 0, 8}},
                              kHeld, kMark38);
  // The crouch before a jump carries +39 = 14; the kick is out in the air.
  c.chain[kJumpCrouch] = w.Chain({{t(sp::kFoeCrouch), 6, 0, kCrouchCue, 9}, {t(sp::kFoeCrouch), 4, 0, kCrouchCue, 9},
                                  {t(sp::kFoeKick), 12, 0, 0, 9, true}, {t(sp::kFoeKick), 60, 0, 0, 9, true}},
                                 kHeld, kMark38);
  // The 60 ticks are just a long hold; JumpLanding's recovery timer of 6 passes is what ends this
  // crouch.
  c.chain[kRecoveryCrouch] = w.Chain({{t(sp::kFoeCrouch), 60, 0, 0, 22}}, kHeld, kMark38);
  c.chain[kHopLanding] = w.Chain({{t(sp::kFoeCrouch), 8, 0, 0, 22}, {t(sp::kFoeStand), 4, 0, 0, 23}}, kHeld, kMark38);
  c.chain[kGuard1] = w.Chain({{t(sp::kFoeStandB), 60, 0, 0, 23}}, kLooped, kMark38);
  c.chain[kGuard2] = w.Chain({{t(sp::kFoeBackB), 60, 0, 0, 23}}, kLooped, kMark38);
  c.chain[kTaunt] = w.Chain({{t(sp::kFoeTaunt), 12, 0, 0, 20}, {t(sp::kFoeCheer), 12, 0, 0, 20}}, kLooped, kMark38);
  return c;
}
const Chains kChains = MakeChains();

// ---- Small steps -------------------------------------------------------------------------


// The sprite shows the palette of +44, whatever the frame's.
void PaletteOverride(uint32_t o) { wr8(o + kAttribute, (rd8(o + kAttribute) & 0xE0) | (rd8(o + kPalette) & 0x1F)); }
// Keeps the top three attribute bits and selects palette 0. It is a passing flash: the next
// StartAnim or TickAnim puts back the palette of +44.
void PaletteZero(uint32_t o) { wr8(o + kAttribute, rd8(o + kAttribute) & 0xE0); }
// The override has to follow Anim, because loading a frame brings in the attribute stored with
// that frame.
void StartAnim(uint32_t o, Clip c) {
  Anim(o, kChains.chain[c]);
  PaletteOverride(o);
}
void TickAnim(uint32_t o) {
  Tick(o);
  PaletteOverride(o);
}
bool LastFrame(uint32_t o) { return LastFrame38(o); }


// One random index serves both tables, so the two points cannot land on opposite sides. Index 1,
// for example, gives -96 and -48. The cast keeps the two's complement bits for the 16-bit write.
void NewOffsets(uint32_t o) {
  const uint32_t i = Rand() & 15;
  wr16(o + kApproachDx, uint32_t(kOffsetsX[i]));
  wr16(o + kApproachDx2, uint32_t(kOffsetsX2[i]));
}

// One pass of walking, for a caller that has already set direction, step table and clip. The
// direction is saved before the step because Circle steers from the last direction walked.
void WalkStep(uint32_t o) {
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  StepDir(o);
  Collide(o);
  Draw(o);
  TickAnim(o);
}

// The approach point's direction (a6 the target) into +29 and +166.
void AimApproach(uint32_t o) {
  AimOffset(o);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
}

void Knockdown(uint32_t o);

// ---- The knock-down --------------------------------------------------------------------------

// Four bolts fall about it, carrying its target's index: Z + 12, Z - 12,
// X + 38 and X - 38, as far as pool B goes.
void Burst(uint32_t o) {
  struct Spot {
    int16_t dx, dz;
  };
  constexpr Spot kSpots[4] = {{0, 12}, {0, -12}, {38, 0}, {-38, 0}};
  for (const Spot& s : kSpots) {
    // The allocator answers in registers: d0 is nonzero when no record was given, otherwise a1
    // holds the new one. a0 is put back before that test so the early return leaves it right too.
    // When the pool is full, the bolts already made stay and the rest are dropped.
    birch_obj_alloc_b();
    cpu.a0 = o;
    if (cpu.d0 != 0) return;
    const uint32_t r = cpu.a1;
    wr8(r + kStatus, 1);
    wr8(r + kType, 20);
    wr8(r + kTargetIndex, rd8(o + kTargetIndex));
    wr8(r + kPlayerRef, rd8(o + kTargetIndex));
    // The full 32-bit positions are copied first and the integer halves are then written with the
    // offset, which keeps the fraction. The other order would wipe out the offsets. From X 200 the
    // last two bolts stand at 238 and 162.
    wr32(r + kX, rd32(o + kX));
    wr32(r + kZ, rd32(o + kZ));
    wr16(r + kXi, rd16(o + kXi) + uint32_t(s.dx));
    wr16(r + kZi, rd16(o + kZi) + uint32_t(s.dz));
  }
}

// First step of lying down, reached at once from Knockdown on the ground or from DownFall on
// landing. It moves kSub on to DownLying itself, so it runs for a single pass.
void DownStart(uint32_t o) {
  wr8(o + kSub, 2);
  wr8(o + kFlash, 20);
  // A nonzero kHitMark cuts the lying time from 60 to 1, so the bolts come almost at once.
  wr16(o + kLife, rd8(o + kHitMark) != 0 ? 1 : 60);
  StartAnim(o, kKnockDown);
  Collide(o);
  Draw(o);
}

// Two clocks run side by side here: kFlash restarts at 20 for the palette flash, while kLife runs
// out once and leads to the bolts and the final 20-pass blink.
void DownLying(uint32_t o) {
  Collide(o);
  TickAnim(o);
  Draw(o);
  if (CountDown(o, kFlash)) {
    wr8(o + kFlash, 20);
    PaletteZero(o);
  }
  if (!CountDown16(o, kLife)) return;
  wr8(o + kSub, 4);
  wr16(o + kLife, 20);
  Sound(106);
  Burst(o);
}

// The palette drops to 0 on passes with an even counter, a much faster blink than while lying.
// Release is the last thing done, since the record is given up there.
void DownBlink(uint32_t o) {
  Collide(o);
  TickAnim(o);
  Draw(o);
  if ((rd8(A5() + kPassCounter) & 1) == 0) PaletteZero(o);
  if (CountDown16(o, kLife)) Release(o);
}

// While MoveFall reports it in the air it just animates. On touching down it clears kAirborne and
// starts the lying step in the same pass, so no pass is spent between the two.
void DownFall(uint32_t o) {
  if (MoveFall(o)) {
    TickAnim(o);
    return Draw(o);
  }
  wr8(o + kSub, 0);
  wr8(o + kAirborne, 0);
  DownStart(o);
}

// Common end for a hit, the sweep flag, the end of the round and the life clock. Routine 4 hands
// the record to kDown, so Update no longer runs for it. On the ground it lies down at once; in the
// air kSub 6 first lets it fall, thrown up and backward.
void Knockdown(uint32_t o) {
  wr8(o + kRoutine, 4);
  wr8(o + kStatus, 3);
  if (rd8(o + kAirborne) == 0) {
    wr8(o + kSub, 0);
    return DownStart(o);
  }
  wr8(o + kSub, 6);
  wr32(o + kVy, uint32_t(Fx(5.75)));
  wr32(o + kGravity, uint32_t(Fx(-0.4296875)));
  wr32(o + kVx, uint32_t(Ahead(o, -Fx(2.875))));
  StartAnim(o, kKnockedUp);
  Draw(o);
}

// ---- The decision step and its moves --------------------------------------------------------

void Decide(uint32_t o);
void AttackChoice(uint32_t o);

// A walking move: the walk (kept while it shows), its step table and time,
// and one step along the direction set by `aim`.
void Walk(uint32_t o, uint32_t quarters, uint32_t time) {
  if (rd8(o + kAttackId) != kWalkCode) StartAnim(o, kWalk);
  SetStepTable(o, quarters);
  wr8(o + kWalkTime, time);
}

// Seven passes, then a fresh decision, so a far-off target that moves is followed in short
// stretches.
void ApproachWalk(uint32_t o) {
  Walk(o, 7, 7);
  Target(o);
  AimApproach(o);
  WalkStep(o);
}
void ToApproachPoint(uint32_t o, uint32_t time) {
  Walk(o, 8, time);
  Target(o);
  AimApproach(o);
  WalkStep(o);
}
// Aims at the second, nearer offset, which AimApproach does not do; hence the direction is saved
// here by hand.
void ToSecondPoint(uint32_t o, uint32_t time) {
  Walk(o, 6, time);
  Target(o);
  AimOffset2(o);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  WalkStep(o);
}

// Directions run 0 to 31 round the circle, so flipping bit 16 turns half way round: 8 becomes 24.
// The extra pixel of X is -1 for directions 0 to 15 and 1 for 16 to 31.
void BackAway(uint32_t o) {
  Walk(o, 8, 11);
  const uint32_t d = DirectionToTarget(o) ^ 16;
  wr8(o + kDirection, d);
  wr16(o + kXi, rd16(o + kXi) + (d < 16 ? uint32_t(-1) : 1));
  WalkStep(o);
}

// The mask leaves 0 or 16, the two directions along Z, with even chances.
void ZWalk(uint32_t o) {
  Walk(o, 8, 11);
  wr8(o + kDirection, Rand() & 16);
  WalkStep(o);
}

// Changes sides and starts circling. Negating both offsets moves the aim points across the target,
// and kCircleX keeps the new near offset: -48 becomes 48. Setting kCircles to 16 makes Decide hand
// the following decisions to Circle until a player comes into reach or the count is used up.
void Evade(uint32_t o) {
  if (rd8(o + kAttackId) != kWalkCode) StartAnim(o, kWalk);
  wr16(o + kApproachDx, -rd16(o + kApproachDx));
  wr16(o + kApproachDx2, -rd16(o + kApproachDx2));
  wr16(o + kCircleX, rd16(o + kApproachDx2));
  SetStepTable(o, 8);
  wr8(o + kWalkTime, 15);
  wr8(o + kCircles, 16);
  wr8(o + kDirection, S16(o, kZi) < 56 ? 0 : 16);
  WalkStep(o);
}

// Keeps bit 16, the half of the circle it was heading into, and forces a pure X direction: 3
// becomes 8 and 20 becomes 24. Decide uses it to step out from beside a target that is close in X
// but off in Z.
void AlongX(uint32_t o) {
  Walk(o, 7, 31);
  wr8(o + kDirection, (rd8(o + kDirection) & 16) | 8);
  WalkStep(o);
}

// Enters an attack or guard state without touching kStep4. The states count on finding it 0, so a
// state that uses it must clear it before it hands over to another.
void Strike(uint32_t o, uint32_t state, Clip clip) {
  wr8(o + kSub, state);
  StartAnim(o, clip);
  Draw(o);
}
void StrikeA(uint32_t o) { Strike(o, 4, kStrikeA); }
void StrikeB(uint32_t o) { Strike(o, 6, kStrikeB); }
void Guard(uint32_t o, Clip clip) {
  wr8(o + kGuardTime, 40);
  Strike(o, 14, clip);
}

// Speeds are fixed here, but nothing moves until Crouch has shown the take-off frames and set step
// 2. kAirborne is still 0 in the crouch, so a reaction can knock it down before it leaves the
// ground.
void Jump(uint32_t o, int32_t vy, int32_t gravity, int32_t vx) {
  wr8(o + kSub, 8);
  wr32(o + kVy, uint32_t(vy));
  wr32(o + kGravity, uint32_t(gravity));
  wr32(o + kVx, uint32_t(Ahead(o, vx)));
  StartAnim(o, kJumpCrouch);
  Draw(o);
}
void ShortJump(uint32_t o) { Jump(o, Fx(4.375), Fx(-0.28125), Fx(1.0)); }
void LongJump(uint32_t o) { Jump(o, Fx(5.125), Fx(-0.3125), Fx(2.5)); }

// Decide has turned it toward the target, so equal facings mean the target has its back to it:
// then it strikes, otherwise it backs off.
void RearCheck(uint32_t o) {
  if (rd8(Target(o) + kFacing) == rd8(o + kFacing)) return StrikeA(o);
  BackAway(o);
}

// The moves the tables name (even numbers).
constexpr FieldStep kNearList[8] = {
    StrikeA, ShortJump, [](uint32_t o) { Strike(o, 10, kStrikeA); }, [](uint32_t o) { Strike(o, 12, kStrikeA); },
    RearCheck, [](uint32_t o) { Guard(o, kGuard1); }, StrikeB, ZWalk};
// Indexed by half the move number: 8 is the walk to the second point, 14 the long jump and 16 the
// last entry, BackAway. New entries need the count passed to RunChecked in AttackChoice raised as
// well.
constexpr FieldStep kFarList[9] = {
    StrikeA, [](uint32_t o) { Guard(o, kGuard2); }, ZWalk, Evade, [](uint32_t o) { ToSecondPoint(o, 23); },
    [](uint32_t o) { ToApproachPoint(o, 15); }, StrikeB, LongJump, BackAway};

// A player within Z -7..8 and X -112..111 becomes the target (true).
bool PlayerInReach(uint32_t o) {
  // The X reach goes in through d1 and the answer comes back in d0.
  cpu.d1 = 112;
  Call(o, birch_pick_player_b);
  return cpu.d0 != 0;
}

// Picks a move by chance once a target is lined up. Off the screen it evades, and against an
// airborne target it sidesteps in Z instead of attacking. Otherwise distance, the target's
// condition and the level choose the table row and a random column the move.
void AttackChoice(uint32_t o) {
  const uint32_t t = Target(o);
  if (!Visible(o)) return Evade(o);
  if (rd8(t + kAirborne) != 0) return ZWalk(o);
  MirrorOffsets(o);
  // Levels from 3 up share the last row, since the tables have three.
  const uint32_t column = Rand() & 31, level = rd8(o + kLevel) < 3 ? rd8(o + kLevel) : 2;
  const bool near = Within(Dx(o, t), -80, 79);
  const Moves* table = near ? &kNearMoves : &kFarMoves;
  // Riding is tested first, so a riding target at frame code 18 still gets the riding table.
  // Example: plain near target, level 0, column 6 reads 8, which is kNearList entry 4, RearCheck.
  if (rd8(t + kCarrier) != 0) table = near ? &kNearMovesRiding : &kFarMovesRiding;
  else if (rd8(t + kAttackId) == 18) table = near ? &kNearMovesPose18 : &kFarMovesPose18;
  const uint32_t m = (*table)[level][column];
  if (near) RunChecked(25, o, m, kNearList, 8, "near move");
  else RunChecked(25, o, m, kFarList, 9, "far move");
}

// The check may switch the target, so fresh offsets are drawn before the attack is chosen.
void InReachOr(uint32_t o, void (*otherwise)(uint32_t)) {
  if (PlayerInReach(o)) {
    NewOffsets(o);
    return AttackChoice(o);
  }
  otherwise(o);
}

void MiddleChoice(uint32_t o) {
  InReachOr(o, [](uint32_t r) {
    Rand();  // its one-move table still takes a byte
    ApproachWalk(r);
  });
}

void ReachChoice(uint32_t o) {
  InReachOr(o, [](uint32_t r) {
    if (kReachMoves[Rand() & 15] == 0) return ToApproachPoint(r, 3);
    ToSecondPoint(r, 15);
  });
}

void Circle(uint32_t o) {
  if (PlayerInReach(o)) {
    wr8(o + kCircles, 0);
    NewOffsets(o);
    return AttackChoice(o);
  }
  if (rd8(o + kAttackId) != kWalkCode) StartAnim(o, kWalk);
  // Cannot wrap below 0, because Decide comes here just when the count is nonzero.
  wr8(o + kCircles, rd8(o + kCircles) - 1);
  wr8(o + kWalkTime, 7);
  const uint32_t t = Target(o);
  const uint32_t d = DirectionTo(o, rd16(t + kXi) + rd16(o + kCircleX), rd16(t + kZi));
  const uint32_t last = rd8(o + kDirectionSaved);
  // Turns one step of 32 toward the wanted direction, by the shorter way, which makes the path an
  // arc. With last 30 and wanted 2 the difference is 4, so it goes to 31; with wanted 20 it is 22,
  // so it goes back to 29. An exact half turn goes downward.
  if (d != last) wr8(o + kDirection, ((d - last) & 31) < 16 ? (last + 1) & 31 : (last - 1) & 31);
  WalkStep(o);
}

// Zones from the outside in, each test relying on the ones before having failed. At dx 50, dz 3 is
// an attack and dz 20 a repositioning; at dx 10, dz 0 is too close and it backs away. Walking
// moves leave kSub alone, so it must be 2 when this is called; attacks write their own state.
void Decide(uint32_t o) {
  if (rd8(o + kCircles) != 0) return Circle(o);
  const uint32_t t = Target(o);
  FaceTarget(o);
  const int32_t dx = Dx(o, t), dz = Dz(o, t);
  if (!Within(dx, -144, 143)) return ApproachWalk(o);
  if (!Within(dx, -120, 119) || !Within(dz, -24, 23)) return MiddleChoice(o);
  if (!Within(dx, -112, 111)) return ReachChoice(o);
  if (!Within(dx, -32, 31)) return Within(dz, -7, 8) ? AttackChoice(o) : ReachChoice(o);
  if (Within(dz, -8, 7)) return BackAway(o);
  AlongX(o);
}

void DecideNext(uint32_t o) {
  // Written before Decide, because the chosen move may replace it with an attack state.
  wr8(o + kSub, 2);
  Decide(o);
}

// Whether the last blow connected with a player record now at 0 vitality;
// kept in +184.
bool FelledTest(uint32_t o) {
  const uint32_t handle = rd16(o + kHitter);
  // The handle is checked to be a player's before At turns it into a record, so the vitality field
  // is read from a player record alone.
  const bool felled = rd8(o + kConnected) != 0 && IsPlayerHandle(handle) && rd16(At(handle) + kVitalityShown) == 0;
  wr8(o + kFelled, felled ? 1 : 0);
  return felled;
}
// Reuses the guard timer for 160 passes and clears both the felled mark and the step, so
// TauntState begins with its timed part.
void Taunt(uint32_t o) {
  wr8(o + kFelled, 0);
  wr8(o + kStep4, 0);
  wr8(o + kSub, 24);
  wr8(o + kGuardTime, 160);
  StartAnim(o, kTaunt);
  Draw(o);
}
// A felled player starts the taunt (true).
bool Felled(uint32_t o) {
  if (!FelledTest(o)) return false;
  Taunt(o);
  return true;
}
void FelledOrDecide(uint32_t o) {
  if (!Felled(o)) DecideNext(o);
}

// The sound of a strike's blow on its last tick, and of a jump's kick.
void StrikeSound(uint32_t o, uint32_t code) {
  if (rd16(o + kAttackBox) != 0 && FrameEnds(o)) Sound(code);
}
void KickSound(uint32_t o) {
  // The first kick frame lasts 12 ticks, so a frame time of 6 is its middle and gives one sound
  // during that frame.
  if (rd16(o + kAttackBox) != 0 && rd16(o + kFrameTime) == 6) Sound(97);
}

// ---- The main states ------------------------------------------------------------------------

void DropIn(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kStep4, 2);
      wr16(o + kYi, 224);
      // The target comes first, since the approach point is measured from it.
      TargetNearest(o);
      AimApproach(o);
      wr32(o + kVy, 0);
      wr32(o + kGravity, uint32_t(Fx(-0.28125)));
      wr32(o + kVx, 0);
      wr8(o + kAirborne, 1);
      StartAnim(o, kFalling);
      Collide(o);
      return Draw(o);
    case 2:
      if (MoveFall(o)) {
        Collide(o);
        Draw(o);
        return TickAnim(o);
      }
      wr8(o + kStep4, 4);
      Sound(76);
      wr8(o + kAirborne, 0);
      StartAnim(o, kLanding);
      Collide(o);
      return Draw(o);
    case 4:
      Collide(o);
      TickAnim(o);
      Draw(o);
      if (!FrameEnds(o)) return;
      wr8(o + kSub, 2);
      wr8(o + kStep4, 0);
      TargetNearest(o);
      SetStepTable(o, 8);
      // A walk time of 1 brings the first real decision about as soon as Approach runs.
      wr8(o + kWalkTime, 1);
      return AimApproach(o);
    default:
      RunChecked(25, o, rd8(o + kStep4), nullptr, 0, "drop-in step");
  }
}

void Approach(uint32_t o) {
  // A target no longer in play is replaced before the timer is looked at, so Decide does not work
  // from a lost one.
  if (!TargetInPlay(o)) {
    TargetNearest(o);
    NewOffsets(o);
  }
  if (CountDown(o, kWalkTime)) return Decide(o);
  Target(o);
  FaceTarget(o);
  WalkStep(o);
}

// The last-frame test comes first, so the closing stand frame leads straight to the next choice.
// The sound is tested before TickAnim, which could already move on from the blow's frame.
void StrikeState(uint32_t o, uint32_t sound) {
  if (LastFrame(o)) return FelledOrDecide(o);
  StrikeSound(o, sound);
  Draw(o);
  TickAnim(o);
}

// Landing a jump: 23 px on when the kick connected; otherwise a hop back.
void JumpLanding(uint32_t o) {
  Sound(76);
  wr8(o + kAirborne, 0);
  // A kick that landed skips the recovery altogether. A miss costs a 6-pass crouch and the
  // backward hop of steps 4 to 8, during which it cannot choose a new move.
  if (rd8(o + kConnected) != 0) {
    wr16(o + kXi, rd16(o + kXi) + uint32_t(Ahead(o, 23)));
    Collide(o);
    wr8(o + kStep4, 0);
    return FelledOrDecide(o);
  }
  wr8(o + kStep4, 4);
  wr8(o + kRecovery, 6);
  StartAnim(o, kRecoveryCrouch);
  Draw(o);
  Dust(o);
}

// Shared take-off of all the jumps. The crouch frames carry 14 in +39 for 6 + 4 ticks; the kick
// frame after them carries 0, which opens the flight as step 2. A jump clip without that cue would
// take off on its first pass.
void Crouch(uint32_t o) {
  TickAnim(o);
  Draw(o);
  if (rd8(o + kFrameB39) == kCrouchCue) return;
  wr8(o + kStep4, 2);
  wr8(o + kAirborne, 1);
}

void JumpAttack(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0: return Crouch(o);
    case 2:
      KickSound(o);
      if (!MoveFall(o)) return JumpLanding(o);
      Collide(o);
      TickAnim(o);
      return Draw(o);
    case 4:
      TickAnim(o);
      Draw(o);
      if (!CountDown(o, kRecovery)) return;
      wr8(o + kStep4, 6);
      wr8(o + kAirborne, 1);
      // The hop back gets its own speeds, as those of the kick are spent; the negative value given
      // to Ahead sends it away from where it faces.
      wr32(o + kVy, uint32_t(Fx(4.0)));
      wr32(o + kGravity, uint32_t(Fx(-0.40625)));
      wr32(o + kVx, uint32_t(Ahead(o, -Fx(2.25))));
      return;
    case 6:
      if (MoveFall(o)) {
        Collide(o);
        TickAnim(o);
      } else {
        Sound(94);
        wr8(o + kAirborne, 0);
        wr8(o + kStep4, 8);
        StartAnim(o, kHopLanding);
      }
      return Draw(o);
    case 8:
      if (LastFrame(o)) {
        wr8(o + kStep4, 0);
        return DecideNext(o);
      }
      TickAnim(o);
      return Draw(o);
    default:
      RunChecked(25, o, rd8(o + kStep4), nullptr, 0, "jump step");
  }
}

// The double strike (A then B) and the triple attack (A, A, then a jump).
void Combo(uint32_t o, bool triple) {
  // Both combos open with strike A. A miss ends either one after the first strike, and a felled
  // player turns it into the taunt. The second strike is B for the double and A again for the
  // triple.
  if (rd8(o + kStep4) == 0) {
    if (!LastFrame(o)) {
      StrikeSound(o, 66);
      Draw(o);
      return TickAnim(o);
    }
    if (rd8(o + kConnected) == 0) return DecideNext(o);
    if (Felled(o)) return;
    wr8(o + kStep4, 2);
    StartAnim(o, triple ? kStrikeA : kStrikeB);
    return Draw(o);
  }
  if (rd8(o + kStep4) != 2) {
    RunChecked(25, o, rd8(o + kStep4), nullptr, 0, "combo step");
    return;
  }
  if (!LastFrame(o)) {
    StrikeSound(o, triple ? 66 : 97);
    Draw(o);
    return TickAnim(o);
  }
  if (!triple) {
    wr8(o + kStep4, 0);
    return FelledOrDecide(o);
  }
  if (Felled(o)) return;
  // Cleared before ShortJump, because JumpAttack reads the same step byte and must begin with its
  // crouch.
  wr8(o + kStep4, 0);
  if (rd8(o + kConnected) != 0) return ShortJump(o);
  DecideNext(o);
}

void GuardState(uint32_t o) {
  if (CountDown(o, kGuardTime)) return DecideNext(o);
  StrikeSound(o, 66);
  Draw(o);
  TickAnim(o);
}

// After the timed part it goes on cheering until some player is active again. The nearest one is
// then chosen anew, as the felled target may not be the one that came back.
void TauntState(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    if (CountDown(o, kGuardTime)) wr8(o + kStep4, 2);
    TickAnim(o);
    return Draw(o);
  }
  Call(o, birch_any_player_active);
  if (cpu.d0 != 0) {
    TargetNearest(o);
    wr8(o + kStep4, 0);
    return DecideNext(o);
  }
  TickAnim(o);
  Draw(o);
}

// The advancing jumps: the crouch, then a flight whose height follows the
// fall while X and Z go by walk steps.
bool AdvanceFlight(uint32_t o) {
  // Height moves by the old speed and gravity is added afterwards. Landing needs a downward speed
  // as well as Y at or below 0, so take-off from Y 0 does not count as a landing. The fall is
  // capped: -7.9 plus -0.28125 would be -8.18 and becomes -8.0.
  const uint32_t vy = rd32(o + kVy);
  wr32(o + kY, rd32(o + kY) + vy);
  if (int32_t(vy) < 0 && S16(o, kYi) <= 0) {
    wr32(o + kY, 0);
    return false;
  }
  int32_t v = int32_t(vy + rd32(o + kGravity));
  if (v < Fx(-8.0)) v = Fx(-8.0);
  wr32(o + kVy, uint32_t(v));
  StepDir(o);
  return true;
}

void AdvancingJump(uint32_t o, bool lands_in_place) {
  switch (rd8(o + kStep4)) {
    case 0: return Crouch(o);
    case 2:
      if (!lands_in_place) KickSound(o);
      if (AdvanceFlight(o)) {
        Collide(o);
        TickAnim(o);
        return Draw(o);
      }
      if (!lands_in_place) {
        Sound(76);
        Dust(o);
        wr8(o + kAirborne, 0);
        wr16(o + kXi, rd16(o + kXi) + uint32_t(Ahead(o, 23)));
        Collide(o);
        wr8(o + kStep4, 0);
        return FelledOrDecide(o);
      }
      // The outcome is stored at touchdown and read in step 4, after the landing frame, to choose
      // between taunt and decision.
      FelledTest(o);
      wr8(o + kStep4, 4);
      Sound(76);
      Dust(o);
      Collide(o);
      wr8(o + kAirborne, 0);
      StartAnim(o, kLanding);
      return Draw(o);
    case 4:
      if (!FrameEnds(o)) {
        TickAnim(o);
        return Draw(o);
      }
      wr8(o + kStep4, 0);
      if (rd8(o + kFelled) != 0) return Taunt(o);
      return DecideNext(o);
    default:
      RunChecked(25, o, rd8(o + kStep4), nullptr, 0, "jump step");
  }
}

// Indexed by half of kSub: 4 is strike A, 10 the double strike, 12 the triple attack, 24 the
// taunt. The numbers written by Strike, Jump and Taunt must keep to this order.
constexpr FieldStep kStates[13] = {
    DropIn,
    Approach,
    [](uint32_t o) { StrikeState(o, 66); },
    [](uint32_t o) { StrikeState(o, 97); },
    JumpAttack,
    [](uint32_t o) { Combo(o, false); },
    [](uint32_t o) { Combo(o, true); },
    GuardState,
    TauntState,
    TauntState,
    [](uint32_t o) { AdvancingJump(o, false); },
    [](uint32_t o) { AdvancingJump(o, true); },
    TauntState,
};

// ---- The routines --------------------------------------------------------------------------

void Start(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kSpriteState, 255);
  for (uint32_t f : {kInReaction, kChanged, kStun, kGrab, kCarrier, kGuardTime, kHold, kFelled}) wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr16(o + kZOffset, 0);
  wr8(o + kAirborne, 1);
  SetStepTable(o, 7);
  wr8(o + kLevel, 0);
  wr8(o + kLevelLimit, 2);
  wr16(o + kLevelPeriod, rd16(A5() + kAggressionPeriod));
  wr16(o + kLevelCount, rd16(A5() + kAggressionPeriod));
  wr32(o + kLimitRow, Addr(kKnockdown));
  wr8(o + kPalette, kOwnPalette);
  // Both vitality words start equal, because Update takes a difference between them as a hit.
  // Starting them apart would knock it down on its first pass.
  wr16(o + kVitalityMax, 8);
  wr16(o + kVitality, 1);
  wr16(o + kVitalityShown, 1);
  // 840 passes of fighting time, spent on the ground alone, as Update does not count it in the
  // air.
  wr16(o + kLife, 840);
  wr8(o + kFlash, 50);
  NewOffsets(o);
  wr8(o + kCircles, 0);
  wr32(o + kHitRow, Addr(kBlowDamage.v));
  wr32(o + kStunRow, Addr(kBlowStun.v));
}

// A pass in order of weight: sweep, new hit, hit pause, reaction, then the state itself, and after
// it flash, round end and life clock. An earlier case returns, so the later ones do not run in
// that pass.
void Update(uint32_t o) {
  const uint32_t a5 = A5();
  if (rd8(a5 + kSweepFlag) != 0) return Knockdown(o);
  Target(o);
  Call(o, birch_obj_counter_step);
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    const uint32_t hitter = Hitter(o);
    // Turns it to face opposite to its hitter by flipping bit 0x20; with no hitter it faces 0.
    wr8(o + kFacing, hitter != 0 ? rd8(hitter + kFacing) ^ 0x20 : 0);
    Call(o, birch_obj_post_hit);
    wr16(o + kVitalityShown, rd16(o + kVitality));
    if (rd8(o + kEffect) != 7) {
      Spark(o, 0, 16, 36);
      Sound(59);
    }
    // Any hit ends its fight, whatever vitality is left.
    return Knockdown(o);
  }
  // During the pause it is drawn but neither moves nor animates, and the life clock stands still
  // too.
  if (rd8(o + kHold) != 0) {
    wr8(o + kHold, rd8(o + kHold) - 1);
    return Draw(o);
  }
  if (rd8(o + kAirborne) == 0 && rd8(o + kInReaction) != 0) return Knockdown(o);
  // Status 0 after the state step ends the pass before the timers below write to the record.
  if (!RunChecked(25, o, rd8(o + kSub), kStates, 13, "state") || rd8(o + kStatus) == 0) return;
  if (CountDown(o, kFlash)) {
    wr8(o + kFlash, 50);
    PaletteZero(o);
  }
  // The round end and the life clock wait for it to be on the ground, so neither breaks off a
  // jump; the sweep flag and hits above do not wait.
  if (rd8(o + kAirborne) == 0) {
    if (rd8(a5 + kClockStop) != 0 || rd8(a5 + kRoundEnded) != 0) Knockdown(o);
    else if (CountDown16(o, kLife)) Knockdown(o);
  }
  Call(o, birch_obj_cull_far);
}

// Indexed by half of kSub, in step with Knockdown: 0 lies down on the spot and 6 falls first.
constexpr FieldStep kDown[4] = {DownStart, DownLying, DownBlink, DownFall};

}  // namespace

}  // namespace birch::en::t25

void birch_t25_run() {
  using namespace birch::en::t25;
  const uint32_t o = cpu.a0;
  // Routine byte 0 sets up, 2 fights, 4 runs the knock-down steps and 6 gives the record back.
  static constexpr birch::en::FieldStep kRoutines[4] = {
      Start, Update, [](uint32_t r) { birch::en::RunChecked(25, r, rd8(r + birch::en::kSub), kDown, 4, "down step"); },
      birch::en::Release};
  birch::en::RunChecked(25, o, rd8(o + birch::obj::kRoutine), kRoutines, 4, "routine byte");
  // The routines use a0 freely, so the caller gets the record's address back here.
  cpu.a0 = o;
}
