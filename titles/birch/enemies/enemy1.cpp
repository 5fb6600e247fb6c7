// Enemy type 1, the quick fighter: three blows (one after a short rush that
// can chain into a second), a long charge, a sidestep, hops back from light
// hits, and ten entry modes among them a passer-by, a runner and one with a
// companion. It runs on the enemy frame with its own values.
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_frame.h"
#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/enemy_moves.h"
#include "titles/birch/enemies/enemy_types.h"

namespace birch::en {

namespace {

using namespace birch::obj;
namespace sp = birch::sprites;

// Work fields.
constexpr uint32_t kReactClock = kW176, kWalkTimer = kW177, kWaitTimer = kW178, kRestTime = kW179;
// RunnerSet loads the byte at 46 with 255 and RunnerWait counts it down; the other entry modes
// time themselves with kWalkTimer and kWaitTimer.
constexpr uint32_t kPrevDir = kDirectionSaved, kStandTime = 46;

// The blows get codes 8 to 10 in Build, the columns filled in kHitRows and kStunRows. These codes
// are all above 31, past the end of those rows. kCodeWalk is also what WalkAnim tests.
constexpr uint8_t kCodeIdle = 33, kCodeWalk = 34, kCodeWind = 36, kCodeHurt = 40;
constexpr uint8_t kCodeDown = 42, kCodeTrigger = 38;

// ---- Animations ------------------------------------------------------------------------------

struct Anims1 {
  uint32_t stand_a, stand_b, trigger, walk, idle, attack_a, attack_b, attack_c, light, heavy, launch, lying, get_up,
      landing;
};

// The chains are written here at start-up and played for the whole run, so the array has to be
// static. ChainWriter is told its size, so added frames count against the 1536 bytes.
uint8_t g_area[1536];

// Every last frame carries bit 7 in +38 and +39: most states test +39, the
// play-out, the flinch and the charge start test +38.
Anims1 Build() {
  // The index 1 here and the 1 given to FoeTile both follow the type number; enemy 2 uses 2 in
  // both places.
  ChainWriter w(g_area, sizeof g_area, EnemyFigureAttribute(sp::kFoePalettes[1]), kEnemyFigurePartList);
  auto t = [](uint32_t pose) { return sp::FoeTile(1, pose); };
  constexpr uint8_t kBoth = kMark38 | kMark39;
  // A blow keeps its code to its last frame: the connected flag a hit sets
  // lasts while the code does, and the rush reads it there.
  auto blow = [&](uint32_t pose, uint8_t code) {
    // A blow is 5 passes of wind-up under code 36, then 8 + 8 + 2 under its own code. Only the
    // second frame is given the true flag. SubAttack leaves as soon as the last frame is reached,
    // so that frame's 2 passes are not played out.
    return w.Chain({{t(sp::kFoeWindUp), 5, 0, 0, kCodeWind}, {t(pose), 8, 0, 0, code, true},
                    {t(sp::kFoeStandB), 8, 0, 0, code}, {t(sp::kFoeStand), 2, 0, 0, code}},
                   ChainEnd::kHold, kBoth);
  };
  Anims1 a{};
  a.stand_a = w.Chain({{t(sp::kFoeStand), 60, 0, 0, kCodeIdle}}, ChainEnd::kLoop, 0);
  a.stand_b = w.Chain({{t(sp::kFoeStandB), 60, 0, 0, kCodeIdle}}, ChainEnd::kLoop, 0);
  // SubPlayOut waits for the end of the last frame, so the whole 12 + 12 + 6 = 30 passes are shown
  // before the first decision.
  a.trigger = w.Chain({{t(sp::kFoeCheer), 12, 0, 0, kCodeTrigger}, {t(sp::kFoeTaunt), 12, 0, 0, kCodeTrigger},
                       {t(sp::kFoeStandB), 6, 0, 0, kCodeTrigger}},
                      ChainEnd::kHold, kBoth);
  // Every frame carries kCodeWalk, and WalkAnim depends on that: a frame with another code would
  // make it restart the chain in mid-stride.
  a.walk = w.Chain({{t(sp::kFoeWalkA), 6, 0, 0, kCodeWalk}, {t(sp::kFoeStand), 3, 0, 0, kCodeWalk},
                    {t(sp::kFoeWalkB), 6, 0, 0, kCodeWalk}, {t(sp::kFoeStand), 3, 0, 0, kCodeWalk}},
                   ChainEnd::kLoop, 0);
  a.idle = w.Chain({{t(sp::kFoeStandB), 20, 0, 0, kCodeIdle}, {t(sp::kFoeStand), 20, 0, 0, kCodeIdle}}, ChainEnd::kLoop, 0);
  a.attack_a = blow(sp::kFoeStrike, 8);
  a.attack_b = blow(sp::kFoeKick, 9);
  a.attack_c = blow(sp::kFoeThrust, 10);
  a.light = w.Chain({{t(sp::kFoeFlinch), 10, 0, 0, kCodeHurt}, {t(sp::kFoeStand), 6, 0, 0, kCodeHurt}}, ChainEnd::kHold,
                    kBoth);
  a.heavy = w.Chain({{t(sp::kFoeHeavy), 16, 0, 0, kCodeHurt}, {t(sp::kFoeFlinch), 8, 0, 0, kCodeHurt}}, ChainEnd::kHold,
                    kBoth);
  // One frame, marked as last and held. The landing ends the launch, not the frame time, so the
  // pose lasts however long the fall takes.
  a.launch = w.Chain({{t(sp::kFoeLaunch), 60, 0, 0, kCodeDown}}, ChainEnd::kHold, kBoth);
  // The same pose is entered twice so that the mark comes late: GetUpLie leaves on reaching the
  // marked frame, after the first 24 passes plus whatever LongerByChance adds.
  a.lying = w.Chain({{t(sp::kFoeLie), 24, 0, 0, kCodeDown}, {t(sp::kFoeLie), 8, 0, 0, kCodeDown}}, ChainEnd::kHold, kBoth);
  // This loops without a mark because kRestTime ends it. A rest can be 120 passes, far more than
  // the 10 + 8 of one round.
  a.get_up = w.Chain({{t(sp::kFoeCrouch), 10, 0, 0, kCodeIdle}, {t(sp::kFoeStand), 8, 0, 0, kCodeIdle}}, ChainEnd::kLoop, 0);
  a.landing = w.Chain({{t(sp::kFoeLie), 40, 0, 0, kCodeDown}}, ChainEnd::kHold, kBoth);
  return a;
}

// Filled by code before main, not at compile time. Static initialisers in other source files must
// not depend on it, since their order against this one is not fixed.
const Anims1 kAnims = Build();

// Any selector but kAnimDefeatLaunch gets the landing pose, including the kAnimDefeatLast that
// kEnemy1 names in its model.
uint32_t DefeatAnim1(uint32_t which) { return which == kAnimDefeatLaunch ? kAnims.launch : kAnims.landing; }

// ---- Tables ----------------------------------------------------------------------------------

constexpr uint16_t kVitalities[2] = {32, 48};
constexpr int16_t kOffsetsX[2][16] = {
    {96, -96, 96, -96, 96, 96, 96, -96, -96, 96, -96, 96, 96, -96, 96, 96},
    {96, -96, 96, -96, 96, -96, -96, 96, -96, 96, -96, 96, -96, 96, 96, -96},
};
// Column by column the signs equal those of kOffsetsX, so one column read from both tables gives a
// diagonal such as (96, 48) or (-96, -48). Change the two tables together.
constexpr int16_t kOffsetsZ[2][16] = {
    {48, -48, 48, -48, 48, 48, 48, -48, -48, 48, -48, 48, 48, -48, 48, 48},
    {48, -48, 48, -48, 48, -48, -48, 48, -48, 48, -48, 48, -48, 48, 48, -48},
};
// Rows go by variant and the filled columns match the blow codes: the kick, code 9, has 10 in the
// first row and 14 in the second. Columns not listed are zero.
constexpr uint8_t kHitRows[2][32] = {{0, 0, 0, 0, 0, 0, 0, 0, 16, 10, 16}, {0, 0, 0, 0, 0, 0, 0, 0, 24, 14, 24}};
// Laid out like kHitRows, so a new blow code needs its column in both tables.
constexpr uint8_t kStunRows[2][32] = {{0, 0, 0, 0, 0, 0, 0, 0, 8, 4, 8}, {0, 0, 0, 0, 0, 0, 0, 0, 16, 8, 16}};
constexpr uint8_t kLimitRows[2][3] = {{18, 14, 10}, {25, 18, 16}};
constexpr uint16_t kDropsLow[2][4] = {{0x0601, 0x0902, 0, 0}, {0x0601, 0x0902, 0, 0}};
constexpr uint16_t kDropsHigh[2][4] = {{0x0701, 0x0900, 0, 0}, {0x0701, 0x0900, 0, 0}};
constexpr uint16_t kSweepA[2] = {0x0905, 0x0904};
constexpr uint16_t kSweepB[2] = {0x0601, 0x0601};
// kEnemy1 hands on only a pointer to the first pair, so the four rows must stay two wide and
// contiguous.
constexpr uint8_t kScoreFirst[4][2] = {{48, 84}, {84, 116}, {104, 124}, {116, 132}};
constexpr uint8_t kScoreSecond[4][2] = {{164, 48}, {48, 84}, {180, 104}, {84, 116}};

// BirchEnemy1CloseActions: the normal rows, then those for a target whose
// frame code is 17 or 18.
constexpr uint8_t kCloseActions[2][4][32] = {
    {{0, 0, 1, 1, 3, 4, 4, 4, 0, 1, 1, 2, 3, 4, 4, 4, 0, 1, 1, 2, 3, 4, 4, 4, 0, 1, 1, 2, 4, 4, 4, 4},
     {0, 0, 1, 1, 2, 3, 4, 4, 0, 0, 1, 1, 2, 3, 4, 4, 0, 1, 1, 1, 2, 4, 4, 4, 0, 1, 1, 2, 3, 4, 4, 4},
     {0, 0, 1, 1, 1, 2, 3, 4, 0, 0, 1, 1, 2, 2, 4, 4, 0, 0, 1, 1, 2, 3, 4, 4, 0, 1, 1, 1, 2, 3, 4, 4},
     {0, 0, 1, 1, 1, 2, 2, 4, 0, 0, 1, 1, 1, 2, 2, 4, 0, 0, 1, 1, 1, 2, 3, 4, 0, 0, 1, 1, 1, 2, 3, 4}},
    {{0, 2, 2, 2, 2, 2, 4, 4, 0, 2, 2, 2, 2, 2, 4, 4, 1, 2, 2, 2, 2, 4, 4, 4, 2, 2, 2, 2, 2, 4, 4, 4},
     {0, 2, 2, 2, 3, 4, 4, 4, 0, 2, 2, 2, 3, 4, 4, 4, 1, 2, 2, 2, 3, 4, 4, 4, 2, 2, 2, 2, 3, 4, 4, 4},
     {0, 2, 2, 2, 3, 4, 4, 4, 0, 2, 2, 3, 3, 4, 4, 4, 1, 2, 2, 3, 4, 4, 4, 4, 2, 2, 2, 3, 4, 4, 4, 4},
     {0, 2, 2, 3, 4, 4, 4, 4, 0, 2, 2, 3, 4, 4, 4, 4, 1, 2, 3, 3, 4, 4, 4, 4, 2, 2, 3, 3, 4, 4, 4, 4}},
};
// The rows are levels 0 to 3. Action 4, the walk in, fills 22 of 32 columns at level 0 and only 8
// at level 3, so higher levels act more often from afar.
constexpr uint8_t kFarActions[4][32] = {
    {0, 1, 3, 4, 4, 4, 4, 4, 0, 2, 3, 4, 4, 4, 4, 4, 0, 2, 4, 4, 4, 4, 4, 4, 1, 3, 4, 4, 4, 4, 4, 4},
    {0, 1, 2, 3, 4, 4, 4, 4, 0, 1, 2, 3, 4, 4, 4, 4, 0, 1, 3, 3, 4, 4, 4, 4, 0, 2, 3, 3, 4, 4, 4, 4},
    {0, 0, 1, 2, 3, 4, 4, 4, 0, 1, 2, 3, 3, 4, 4, 4, 0, 1, 2, 3, 3, 4, 4, 4, 0, 1, 2, 3, 3, 4, 4, 4},
    {0, 0, 1, 2, 3, 3, 4, 4, 0, 0, 1, 2, 3, 3, 4, 4, 0, 1, 1, 2, 3, 3, 4, 4, 0, 1, 2, 2, 3, 3, 4, 4},
};
// The rows are variants. Move 4, the charge, has 2 columns of 16 in the first row and 3 in the
// second.
constexpr uint8_t kLaneMoves[2][16] = {{0, 0, 0, 1, 1, 1, 2, 4, 0, 0, 1, 1, 1, 2, 3, 4},
                                       {0, 0, 1, 1, 2, 2, 3, 4, 0, 0, 1, 1, 2, 3, 4, 4}};
// Move 1, the wait, takes 5 columns of 16 for the first variant but 3 for the second, which gets
// more aimed walks instead.
constexpr uint8_t kMidMoves[2][16] = {{0, 0, 0, 0, 1, 1, 2, 2, 0, 0, 0, 1, 1, 1, 2, 2},
                                      {0, 0, 0, 0, 1, 2, 2, 2, 0, 0, 0, 1, 1, 2, 2, 2}};
// Passes of rest after lying. The longest, 120, fills 8 columns of 16 for the first variant and 6
// for the second, which is therefore up sooner on average.
constexpr uint8_t kGetUpTimes[2][16] = {{15, 30, 60, 60, 120, 120, 120, 120, 30, 60, 60, 60, 120, 120, 120, 120},
                                        {15, 30, 30, 60, 60, 120, 120, 120, 15, 30, 30, 60, 60, 120, 120, 120}};

// The mask keeps the result at 0 or 1, so it can index the two-row tables whatever the byte holds.
uint32_t Variant(uint32_t o) { return rd8(o + kVariant) & 1; }

// ---- Moves -----------------------------------------------------------------------------------

void WalkAnim(uint32_t o) {
  // The chain starts only when another one is playing. Many walk legs last 5 passes and the first
  // frame lasts 6, so a restart at every decision would keep the legs from moving.
  if (rd8(o + kAttackId) != kCodeWalk) Anim(o, kAnims.walk);
}

void Aim(uint32_t o) { AimOffset(o, 7, kWalkTimer); }
// The en:: is needed: this one-argument function hides the shared three-argument one from a plain
// call.
void Retarget(uint32_t o) { en::Retarget(o, 7, kWalkTimer); }

// The test for exactly 6 keeps the sound from repeating on every pass of the frame. A frame with
// an attack box must last at least 6 passes to be heard; the striking frames last 8.
void SwingSound(uint32_t o) {
  if (rd16(o + kAttackBox) != 0 && rd16(o + kFrameTime) == 6) Sound(66);
}

// Sub-state 10 is SubWait, which counts kWaitTimer down and then decides afresh.
void Wait(uint32_t o, uint32_t time) {
  wr8(o + kWaitTimer, time);
  wr8(o + kSub, 10);
  Anim(o, kAnims.idle);
  Draw(o);
}

// Sub-states 4 and 8 both lead to SubAttack. kStep4 is not touched here, so a stepped state such
// as the rush or the charge must clear it before calling.
void Blow(uint32_t o, uint32_t sub, uint32_t record) {
  wr8(o + kSub, sub);
  Anim(o, record);
  Draw(o);
}

// Unlike Wait and Blow this leaves kSub alone and counts on the walk state being current. Timer,
// step table and direction have to be in place before WalkStep moves the enemy.
void BackOff(uint32_t o, uint32_t time) {
  wr8(o + kWalkTimer, time);
  SetStepTable(o, 8);
  FaceAway(o);
  WalkAnim(o);
  WalkStep(o);
}

// The aim routine runs through Call after the table and timer are set, and just before the first
// step. Pass birch_empty to keep a direction the caller has already chosen.
void WalkAimed(uint32_t o, uint32_t quarters, uint32_t time, void (*aim)()) {
  WalkAnim(o);
  SetStepTable(o, quarters);
  wr8(o + kWalkTimer, time);
  Call(o, aim);
  WalkStep(o);
}

void FarApproach(uint32_t o) {
  WalkAnim(o);
  TurnedApproach(o, 6, kWalkTimer, 7);
}

void Sidestep(uint32_t o) {
  WalkAnim(o);
  SetStepTable(o, 8);
  wr8(o + kWalkTimer, 11);
  // Directions run from 0 to 31, with 8 to the right and 24 to the left. The mask gives 0 or 16,
  // the two ways along the depth, at even odds.
  wr8(o + kDirection, Rand() & 16);
  WalkStep(o);
}

// A target nearer than about 90 gets a short aimed walk instead of a charge. Otherwise sub-state
// 16 takes over, and the 30 in kWalkTimer is the length of its run.
void ChargeStart(uint32_t o) {
  const uint32_t t = Target(o);
  if (Within(Dx(o, t), -90, 89)) return WalkAimed(o, 6, 5, birch_obj_aim_offset2);
  wr8(o + kSub, 16);
  SetStepTable(o, 10);
  wr8(o + kWalkTimer, 30);
  // Aims 64 short of the target on the enemy's own side. Facing left from x 300 at a target at
  // 180, it heads for 244. Adding uint32_t(-64) subtracts by wrap-around.
  const uint32_t x = rd16(t + kXi) + (rd8(o + kFacing) != 0 ? 64 : uint32_t(-64));
  wr8(o + kDirection, DirectionTo(o, x, rd16(t + kZi)));
  wr8(o + kPrevDir, rd8(o + kDirection));
  Anim(o, kAnims.walk);
  Draw(o);
}

void PickAttack(uint32_t o) {
  const uint32_t t = Target(o);
  // A target in the air is not attacked. This comes before the dice, so neither action table is
  // consulted.
  if (rd8(t + kAirborne) != 0) return Sidestep(o);
  Call(o, birch_obj_mirror_offsets);
  // The mask fits the 32 columns, and levels of 4 and up share the last row: level 7 reads row 3.
  const uint32_t c = Rand() & 31, level = rd8(o + kLevel) < 4 ? rd8(o + kLevel) : 3;
  if (Within(Dx(o, t), -72, 71)) {
    const uint32_t code = rd8(t + kAttackId);
    // For example level 0 with column 3 gives action 1, the rush, against a normal target, but
    // action 2, backing off, when the target's code is 17 or 18.
    switch (kCloseActions[code == 17 || code == 18 ? 1 : 0][level][c]) {
      case 0: return Blow(o, 4, kAnims.attack_a);
      case 1:
        // The rush goes straight ahead by facing, without aiming. RushRun moves it until the timer
        // of 4 runs out and then starts the kick.
        wr8(o + kSub, 6);
        WalkAnim(o);
        SetStepTable(o, 8);
        wr8(o + kWalkTimer, 4);
        wr8(o + kDirection, rd8(o + kFacing) != 0 ? 24 : 8);
        return Draw(o);
      case 2: return BackOff(o, 23);
      case 3: return WalkAimed(o, 7, 15, birch_obj_aim_offset);
      default: return Wait(o, 40);
    }
  }
  // The numbers are shared with the close table but not all the moves: here 1 is the thrust, 3 the
  // sidestep and 4 a walk of 39 passes.
  switch (kFarActions[level][c]) {
    case 0: return Blow(o, 4, kAnims.attack_a);
    case 1: return Blow(o, 8, kAnims.attack_c);
    case 2: return BackOff(o, 23);
    case 3: return Sidestep(o);
    default: return WalkAimed(o, 6, 39, birch_obj_aim_offset2);
  }
}

// Reached when the target is near in x but off the lane in depth. The reach test comes first, so a
// player within 80 is attacked rather than approached.
void MidPick(uint32_t o) {
  if (PlayerInReach(o, 80)) return PickAttack(o);
  RandomReactionDue(o, kReactClock);
  switch (kMidMoves[Variant(o)][Rand() & 15]) {
    case 0: return FarApproach(o);
    case 1: return Wait(o, 50);
    default: return WalkAimed(o, 6, 5, birch_obj_aim_offset2);
  }
}

void LanePick(uint32_t o) {
  if (PlayerInReach(o, 80)) return PickAttack(o);
  SetStepTable(o, 7);
  switch (kLaneMoves[Variant(o)][Rand() & 15]) {
    case 0: return WalkAimed(o, 7, 5, birch_obj_aim_offset);
    case 1: return Wait(o, 50);
    case 2: return WalkAimed(o, 6, 5, birch_obj_aim_offset2);
    case 3: return BackOff(o, 11);
    default: return ChargeStart(o);
  }
}

// Sorts by distance. With dz 5, a dx of 200 is approached, 130 goes to LanePick, 60 to PickAttack
// and 5 to BackOff. With dx 60, a dz of 15 goes to LanePick and 40 to MidPick.
void Decide(uint32_t o) {
  const uint32_t t = Target(o);
  Call(o, birch_obj_face_target);
  const int32_t dx = Dx(o, t), dz = Dz(o, t);
  if (!Within(dx, -144, 143)) return FarApproach(o);
  if (!Within(dz, -24, 23)) return MidPick(o);
  if (!Within(dx, -112, 111)) return LanePick(o);
  if (Within(dx, -16, 15)) {
    if (Within(dz, -12, 11)) return BackOff(o, 23);
    // Almost on top of the target but apart in depth, it walks out sideways. Directions 0 to 15
    // become 8 and the rest 24, so 5 turns into 8 and 20 into 24; birch_empty then leaves that
    // alone.
    wr8(o + kDirection, rd8(o + kDirection) < 16 ? 8 : 24);
    return WalkAimed(o, 8, 31, birch_empty);
  }
  if (Within(dz, -7, 8)) return PickAttack(o);
  LanePick(o);
}

// ---- Entry modes (sub-state 0) -----------------------------------------------------------------

uint32_t AttackA(uint32_t) { return kAnims.attack_a; }
// Functions rather than values, because kWalkIn is constexpr while kAnims is only filled at
// start-up.
uint32_t Walk(uint32_t) { return kAnims.walk; }
constexpr WalkIn kWalkIn = {48, kWalkTimer, 60, 7, kWalkTimer, AttackA, Walk, SwingSound};

void Stand(uint32_t o, uint32_t record) {
  AnimOnce(o, record);
  Collide(o);
  Draw(o);
}

void Mode0(const EnemyType&, uint32_t o) {
  Stand(o, kAnims.stand_a);
  if (!PlayerWithin(o, 112)) return;
  wr8(o + kWaitTimer, 60);
  wr8(o + kSub, 10);
  Retarget(o);
}
// Waits for a player as Mode0 does, but then plays the trigger chain through sub-state 12 instead
// of idling for 60 passes.
void Mode1(const EnemyType&, uint32_t o) {
  Stand(o, kAnims.stand_b);
  if (!PlayerWithin(o, 112)) return;
  Anim(o, kAnims.trigger);
  wr8(o + kSub, 12);
  Retarget(o);
}
void Mode2(const EnemyType&, uint32_t o) { EntryOnLane(o, kAnims.walk, Aim); }
void Mode3Start(const EnemyType&, uint32_t o) { WalkInStart(o, 7, kWalkTimer, 60, kAnims.walk); }
void Mode6Start(const EnemyType&, uint32_t o) {
  Call(o, birch_enter_offscreen);
  WalkInStart(o, 7, kWalkTimer, 60, kAnims.walk);
}
void WalkOn(const EnemyType&, uint32_t o) { WalkInStep(o, kWalkIn); }
constexpr EnemyStep kMode3[2] = {Mode3Start, WalkOn};
constexpr EnemyStep kMode6[2] = {Mode6Start, WalkOn};
void Mode3(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kMode3, 2, "walk-in step"); }
void Mode6(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kMode6, 2, "walk-in step"); }

void Mode4(const EnemyType&, uint32_t o) { EntryWalking(o, kAnims.walk, Retarget); }

void Mode5Start(const EnemyType&, uint32_t o) {
  EdgeWalkStart(o, kAnims.walk);
  Draw(o);
}
void Mode5Walk(const EnemyType&, uint32_t o) {
  if (EdgeWalkArrived(o)) Retarget(o);
}
constexpr EnemyStep kMode5[2] = {Mode5Start, Mode5Walk};
void Mode5(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kMode5, 2, "walk-in step"); }

void Mode7Start(const EnemyType&, uint32_t o) {
  // The step moves on before the allocation, so when no slot is free the enemy simply carries on
  // alone and does not try again.
  wr8(o + kStep4, 2);
  Call(o, birch_obj_alloc_c);
  if (cpu.d0 == 0) {
    const uint32_t c = cpu.a1;
    wr8(c + kStatus, 1);
    wr8(c + kType, 29);
    // The new object gets this enemy's handle and is placed 24 ahead on the side it faces. Its
    // slot comes back in a1, which is read straight after the call, before another routine can
    // change the register.
    wr16(c + kWork58, BirchHandleOf(o));
    wr16(c + kXi, rd16(o + kXi) + (rd8(o + kFacing) != 0 ? uint32_t(-24) : 24));
    wr32(c + kZ, rd32(o + kZ));
  }
  Stand(o, kAnims.stand_b);
}
void Mode7Wait(const EnemyType&, uint32_t o) {
  Tick(o);
  Draw(o);
  if (!PlayerWithin(o, 112)) return;
  Anim(o, kAnims.trigger);
  wr8(o + kSub, 12);
  // kStep4 is shared by every stepped state, and the rush, get-up and charge all begin at step 0,
  // so it is cleared on the way out.
  wr8(o + kStep4, 0);
  Retarget(o);
}
constexpr EnemyStep kMode7[2] = {Mode7Start, Mode7Wait};
void Mode7(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kMode7, 2, "companion step"); }

// The passer-by walks in, stands a while, turns about and walks off.
void PasserIn(const EnemyType&, uint32_t o) {
  wr8(o + kStep4, 2);
  SetStepTable(o, 6);
  wr8(o + kPrevDir, rd8(o + kDirection));
  wr8(o + kWalkTimer, 64);
  Anim(o, kAnims.walk);
  Collide(o);
  Draw(o);
}
void PasserWalk(const EnemyType&, uint32_t o) {
  if (CountDown(o, kWalkTimer)) {
    wr8(o + kStep4, 4);
    wr8(o + kWaitTimer, 40);
    Anim(o, kAnims.idle);
  } else {
    StepDir(o);
    Tick(o);
    Collide(o);
  }
  Draw(o);
}
void PasserStand(const EnemyType&, uint32_t o) {
  if (CountDown(o, kWaitTimer)) {
    wr8(o + kStep4, 6);
    SetStepTable(o, 8);
    // Facing flips by one bit and direction by half a turn, so 8 becomes 24. kPrevDir is set again
    // to agree with the new direction.
    wr8(o + kFacing, rd8(o + kFacing) ^ 0x20);
    wr8(o + kDirection, rd8(o + kDirection) ^ 16);
    wr8(o + kPrevDir, rd8(o + kDirection));
    Anim(o, kAnims.walk);
  } else {
    Tick(o);
  }
  Collide(o);
  Draw(o);
}
void PasserOut(const EnemyType& t, uint32_t o) {
  // Once it is no longer visible the slot is released, and the return matters: nothing may touch
  // the object afterwards.
  if (rd8(o + kVisible) == 0) return birch_enemy_release(t, o);
  StepDir(o);
  Tick(o);
  Collide(o);
  Draw(o);
}
constexpr EnemyStep kMode8[4] = {PasserIn, PasserWalk, PasserStand, PasserOut};
void Mode8(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kMode8, 4, "passer-by step"); }

// The runner stands until it is on the screen, then runs off to the right.
void RunnerSet(const EnemyType&, uint32_t o) {
  wr8(o + kStatus, 3);
  wr8(o + kStep4, 2);
  wr8(o + kStandTime, 255);
  Anim(o, kAnims.stand_a);
  Collide(o);
  Draw(o);
}
void RunnerWait(const EnemyType&, uint32_t o) {
  // The count is taken on its own line so that it runs on every pass, wherever the runner is. With
  // the camera at 1000 it waits until its x is 1328 or less, or until the 255 passes are over.
  const bool waiting = !CountDown(o, kStandTime);
  if (int16_t(rd16(o + kXi)) > int16_t(rd16(A5() + kCameraX) + 328) && waiting) {
    Tick(o);
    return Draw(o);
  }
  wr8(o + kStep4, 4);
  // Positions are 16.16 fixed point, so 0x38000 is 3.5 to the right on each pass.
  wr32(o + kVx, 0x38000);
  wr8(o + kFacing, 0);
  Anim(o, kAnims.walk);
  Draw(o);
}
void RunnerRun(const EnemyType& t, uint32_t o) {
  wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
  Tick(o);
  Draw(o);
  // Checked last, because the object must not be ticked or drawn once released. With the camera at
  // 1000 this happens when x passes 1408.
  if (int16_t(rd16(o + kXi)) > int16_t(rd16(A5() + kCameraX) + 408)) birch_enemy_release(t, o);
}
constexpr EnemyStep kMode9[3] = {RunnerSet, RunnerWait, RunnerRun};
void Mode9(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kMode9, 3, "runner step"); }

constexpr EnemyStep kModes[10] = {Mode0, Mode1, Mode2, Mode3, Mode4, Mode5, Mode6, Mode7, Mode8, Mode9};

// ---- Behaviour states ------------------------------------------------------------------------

void SubEntry(const EnemyType& t, uint32_t o) { DispatchMode(t, o, kModes, 10); }

void SubWalk(const EnemyType&, uint32_t o) { WalkState(o, kReactClock, kWalkTimer, Decide); }

void SubAttack(const EnemyType&, uint32_t o) {
  SwingSound(o);
  if (LastFrame39(o)) {
    return BackToWalk(o, Decide);
  }
  Draw(o);
  Tick(o);
}

void RushRun(const EnemyType&, uint32_t o) {
  if (CountDown(o, kWalkTimer)) {
    wr8(o + kStep4, 2);
    Anim(o, kAnims.attack_b);
    return Draw(o);
  }
  StepDir(o);
  Collide(o);
  Draw(o);
  Tick(o);
}
void RushBlow(const EnemyType&, uint32_t o) {
  SwingSound(o);
  if (!LastFrame39(o)) {
    Draw(o);
    return Tick(o);
  }
  // Cleared ahead of both exits: the follow-up blow and the walk each lead to states that expect
  // step 0.
  wr8(o + kStep4, 0);
  // The second blow only when the first connected.
  if (rd8(o + kConnected) != 0) return Blow(o, 4, kAnims.attack_a);
  BackToWalk(o, Decide);
}
constexpr EnemyStep kRush[2] = {RushRun, RushBlow};
void SubRush(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kRush, 2, "rush step"); }

void SubWait(const EnemyType&, uint32_t o) {
  if (CountDown(o, kWaitTimer)) {
    return BackToWalk(o, Decide);
  }
  Target(o);
  // Faced again on every pass, so it keeps turned towards a target that moves around it.
  Call(o, birch_obj_face_target);
  Draw(o);
  Tick(o);
}

void SubPlayOut(const EnemyType&, uint32_t o) {
  // Both tests are needed: the first alone would cut the last frame off as soon as it appeared.
  if (LastFrame38(o) && FrameEnds(o)) {
    return BackToWalk(o, Decide);
  }
  Draw(o);
  Tick(o);
}

void GetUpLie(const EnemyType&, uint32_t o) {
  if (LastFrame39(o)) {
    wr8(o + kStep4, 2);
    // Drawn once, on leaving the lying pose. Column 4 gives 120 passes for the first variant and
    // 60 for the second.
    wr8(o + kRestTime, kGetUpTimes[Variant(o)][Rand() & 15]);
    Anim(o, kAnims.get_up);
  } else {
    Tick(o);
  }
  Draw(o);
}
void GetUpRest(const EnemyType&, uint32_t o) { GetUpRested(o, kRestTime, Decide); }
constexpr EnemyStep kGetUp[2] = {GetUpLie, GetUpRest};
void SubGetUp(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kGetUp, 2, "get-up step"); }

void ChargeWindUp(const EnemyType&, uint32_t o) {
  Tick(o);
  Draw(o);
  if (LastFrame38(o)) return;
  wr8(o + kStep4, 2);
  Call(o, birch_spawn_type13);
}
void ChargeRun(const EnemyType&, uint32_t o) {
  if (CountDown(o, kWalkTimer)) {
    wr8(o + kStep4, 0);
    return Blow(o, 4, kAnims.attack_a);
  }
  // Sounds on every eighth value of the global pass counter, so the first one may come up to 7
  // passes into the run.
  if ((rd8(A5() + kPassCounter) & 7) == 0) Sound(80);
  StepDir(o);
  Collide(o);
  Draw(o);
  Tick(o);
}
constexpr EnemyStep kCharge[2] = {ChargeWindUp, ChargeRun};
void SubCharge(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kCharge, 2, "charge step"); }

// Indexed by kSub / 2: kSub 10 is SubWait and 16 is SubCharge. Inserting an entry shifts every
// number written to kSub after it, and substate_count must follow.
constexpr EnemyStep kSubstates[9] = {SubEntry, SubWalk, SubAttack, SubRush, SubAttack,
                                     SubWait,  SubPlayOut, SubGetUp, SubCharge};

// ---- Reactions -------------------------------------------------------------------------------

void EndReaction(uint32_t o) { en::EndReaction(o, kWaitTimer, kWaitTimer); }

void EndAndDecide(uint32_t o) {
  EndReaction(o);
  BackToWalk(o, Decide);
}

void Launch(uint32_t o) { LaunchBack(o, 0x49000, uint32_t(-0x6000), 0x30000, kAnims.launch); }

// Shared by kHop, where it is step 4, and kLaunched, where it is step 2. HopBack sets step 2
// before Launch while LaunchStep starts from 0, so moving on by 2 arrives here from either.
void Fall(const EnemyType&, uint32_t o) {
  if (FallLands(o, CollideTick, EndReaction)) {
    wr8(o + kSub, 14);
    Anim(o, kAnims.lying);
    LongerByChance(o);
  }
  Draw(o);
}

void Flinch0(const EnemyType&, uint32_t o) { FlinchStart(o, kAnims.heavy, kAnims.light); }
void FlinchOn(const EnemyType&, uint32_t o) {
  if (LastFrame38(o) && FrameEnds(o)) return EndAndDecide(o);
  Draw(o);
  Tick(o);
}
constexpr EnemyStep kFlinch[2] = {Flinch0, FlinchOn};

void HopBack(const EnemyType&, uint32_t o) {
  Call(o, birch_obj_target_player);
  wr8(o + kStep5, 2);
  // Tested before any hop speed is written, so a heavily stunned enemy is launched instead of
  // hopping.
  if (HeavyStun(o)) return Launch(o);
  wr8(o + kAirborne, 1);
  // Upward speed 3.5 against a gravity of about 0.36 per pass reaches the top after some 10
  // passes. The sideways speed of 3.25 points away from the side it faces.
  wr32(o + kVy, 0x38000);
  wr32(o + kGravity, uint32_t(-0x5C00));
  const bool left = rd8(o + kFacing) != 0;
  wr32(o + kVx, left ? 0x34000u : uint32_t(-0x34000));
  wr8(o + kPrevDir, left ? 24 : 8);
  Anim(o, kAnims.light);
  Draw(o);
}
void HopLand(const EnemyType&, uint32_t o) {
  Call(o, birch_obj_move_fall);
  if (cpu.d0 != 0) {
    Collide(o);
    Tick(o);
    return Draw(o);
  }
  Sound(76);
  Call(o, birch_spawn_type13);
  // Cleared before the next decision: if it stayed set on the ground, the next light flinch would
  // be turned into a launch by ReactFlinch.
  wr8(o + kAirborne, 0);
  EndAndDecide(o);
}
constexpr EnemyStep kHop[3] = {HopBack, HopLand, Fall};

void LaunchStep(const EnemyType&, uint32_t o) { Launch(o); }
constexpr EnemyStep kLaunched[2] = {LaunchStep, Fall};

void ReactLaunched(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep5), kLaunched, 2, "launch step"); }
void ReactFlinch(const EnemyType& t, uint32_t o) {
  // In the air a flinch becomes a launch.
  if (rd8(o + kAirborne) != 0) {
    // The stored reaction is changed too, so later passes go straight to ReactLaunched with the
    // same kStep5.
    wr8(o + kReaction, 4);
    return ReactLaunched(t, o);
  }
  Dispatch(t, o, rd8(o + kStep5), kFlinch, 2, "flinch step");
}
void ReactHop(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep5), kHop, 3, "hop step"); }
constexpr EnemyStep kReactions[3] = {ReactFlinch, ReactHop, ReactLaunched};

constexpr EnemyStep kDefeat[3] = {birch_enemy_defeat_launch, birch_enemy_defeat_fall, birch_enemy_defeat_vanish};

void InitOwn(const EnemyType&, uint32_t o) {
  wr8(o + kWaitTimer, 0);
  wr8(o + kReactClock, 180);
}

}  // namespace

// The three counts must equal the lengths of kSubstates, kReactions and kDefeat: 9, 3 and 3. The
// tables are passed as bare pointers, so nothing else carries their size.
const EnemyType kEnemy1 = {
    .type = 1, .variants = 2, .vitality = kVitalities, .offsets_x = kOffsetsX, .offsets_z = kOffsetsZ,
    .hit_rows = kHitRows, .stun_rows = kStunRows, .limit_rows = kLimitRows,
    .spark_variant = 2, .spark_dx = 12, .spark_dy = 32, .spark_sound = 60, .defeat_sound = 42,
    .sound_after_award = false, .award_counts = false, .step_speed = 6, .short_main = false,
    .drop_table_low = 4, .drop_table_high = 5, .drops_low = kDropsLow, .drops_high = kDropsHigh,
    .sweep_a = kSweepA, .sweep_b = kSweepB, .score_first = kScoreFirst[0], .score_second = kScoreSecond[0],
    .substates = kSubstates, .substate_count = 9, .reactions = kReactions, .reaction_count = 3,
    .defeat = kDefeat, .defeat_count = 3,
    .model = {0x34000, -0x3000, 0x28000, 1, true, true, 4, kAnimDefeatLast},
    .defeat_anim = DefeatAnim1, .init_own = InitOwn, .init_after = nullptr, .per_pass = nullptr,
    .guard = nullptr,
};

}  // namespace birch::en

// The object to run arrives in register a0.
void birch_enemy1_entry() { birch::en::birch_enemy_entry(birch::en::kEnemy1, cpu.a0); }
