// Enemy type 2, the agile grappler: it hops as it walks, turns with a turn
// of its own, leaps at distant players, grabs and holds a player, taunts
// when its target is thrown, and any heavy hit knocks it into the air. One
// entry mode makes it a stunt runner that leaps across the screen and runs
// off. It runs on the short form of the enemy frame.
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
constexpr uint32_t kReactClock = kW177, kTimer = kW178, kPause = kW179, kIdle = kW180;
// kFacingSeen holds the facing already acted on, so SubWalk can tell when a turn is due.
// kEntryTime limits the wait of the two standing entry modes.
constexpr uint32_t kPrevDir = kDirectionSaved, kFacingSeen = 188, kEntryTime = 189;
// Written to kAirborne for leaps and launches alike, and named in the defeat model as well.
constexpr uint8_t kLeaping = 5;

// The blows use codes 8, 16 and 24, the columns of kHitRows that match them. Of the codes here
// only kCodeGrab is such a column; the others lie past 31.
constexpr uint8_t kCodeStand = 33, kCodeWalk = 34, kCodeTurn = 35, kCodeTaunt = 36, kCodeCrouch = 37;
constexpr uint8_t kCodeLand = 38, kCodeRun = 39, kCodeHurt = 40, kCodeDown = 42, kCodeGrab = 24, kCodeHold = 45;
// The frame byte +39 of the walk's still frames, and of the hold's letting go.
constexpr uint8_t kStillA = 2, kStillB = 5, kLetGo = 4;

// ---- Animations ------------------------------------------------------------------------------

struct Anims2 {
  uint32_t stand_a, stand_b, walk, back, turn, run, crouch, landing, attack_a, attack_b, grab, taunt, flinch, launch,
      lying, get_up;
};

uint8_t g_area[2048];

// Only the +39 mark is set here, so states in this file must use LastFrame39. The cues kStillA,
// kStillB and kLetGo share that byte but stay below the mark's bit 7.
Anims2 Build() {
  ChainWriter w(g_area, sizeof g_area, EnemyFigureAttribute(sp::kFoePalettes[2]), kEnemyFigurePartList);
  auto t = [](uint32_t pose) { return sp::FoeTile(2, pose); };
  Anims2 a{};
  a.stand_a = w.Chain({{t(sp::kFoeStand), 60, 0, 0, kCodeStand}}, ChainEnd::kLoop, 0);
  a.stand_b = w.Chain({{t(sp::kFoeStandB), 30, 0, 0, kCodeStand}, {t(sp::kFoeStand), 30, 0, 0, kCodeStand}},
                      ChainEnd::kLoop, 0);
  // It hops: the feet-together frames do not move it.
  a.walk = w.Chain({{t(sp::kFoeWalkA), 6, 0, 0, kCodeWalk}, {t(sp::kFoeCrouch), 4, 0, kStillA, kCodeWalk},
                    {t(sp::kFoeWalkB), 6, 0, 0, kCodeWalk}, {t(sp::kFoeStand), 4, 0, kStillB, kCodeWalk}},
                   ChainEnd::kLoop, 0);
  // Has the same code and still cues as the walk, so WalkPass handles both chains without knowing
  // which one plays.
  a.back = w.Chain({{t(sp::kFoeBackA), 6, 0, 0, kCodeWalk}, {t(sp::kFoeCrouch), 4, 0, kStillA, kCodeWalk},
                    {t(sp::kFoeBackB), 6, 0, 0, kCodeWalk}, {t(sp::kFoeStand), 4, 0, kStillB, kCodeWalk}},
                   ChainEnd::kLoop, 0);
  // SubTurn ends on reaching the marked second frame, so a turn costs the 5 passes of the first.
  a.turn = w.Chain({{t(sp::kFoeBackA), 5, 0, 0, kCodeTurn}, {t(sp::kFoeStandB), 5, 0, 0, kCodeTurn}}, ChainEnd::kHold,
                   kMark39);
  a.run = w.Chain({{t(sp::kFoeRun), 4, 0, 0, kCodeRun}, {t(sp::kFoeWalkB), 4, 0, 0, kCodeRun}}, ChainEnd::kLoop, 0);
  // The crouch lasts as long as kPause says, 28 passes before a leap and 24 in the stunt. The 30
  // here only has to be no shorter.
  a.crouch = w.Chain({{t(sp::kFoeCrouch), 30, 0, 0, kCodeCrouch}}, ChainEnd::kHold, kMark39);
  a.landing = w.Chain({{t(sp::kFoeCrouch), 8, 0, 0, kCodeLand}}, ChainEnd::kHold, kMark39);
  // Adds up to 28 passes, while PickAttack gives the blow a timer of 40. The last pose is
  // therefore held until SubAttack's count runs out.
  a.attack_a = w.Chain({{t(sp::kFoeWindUp), 8, 0, 0, kCodeTaunt}, {t(sp::kFoeStrike), 10, 0, 0, 8, true},
                        {t(sp::kFoeStand), 10, 0, 0, kCodeStand}},
                       ChainEnd::kHold, kMark39);
  a.attack_b = w.Chain({{t(sp::kFoeWindUp), 8, 0, 0, kCodeTaunt}, {t(sp::kFoeKick), 10, 0, 0, 16, true},
                        {t(sp::kFoeStand), 10, 0, 0, kCodeStand}},
                       ChainEnd::kHold, kMark39);
  // The grab reaches, seizes (code 24), holds, lets go and steps back.
  a.grab = w.Chain({{t(sp::kFoeWindUp), 4, 0, 0, kCodeHold}, {t(sp::kFoeGrab), 8, 0, 0, kCodeGrab, true},
                    {t(sp::kFoeGrab), 40, 0, 0, kCodeHold}, {t(sp::kFoeThrust), 10, 0, kLetGo, kCodeHold},
                    {t(sp::kFoeStandB), 8, 0, 0, kCodeStand}},
                   ChainEnd::kHold, kMark39);
  a.taunt = w.Chain({{t(sp::kFoeTaunt), 15, 0, 0, kCodeTaunt}, {t(sp::kFoeCheer), 15, 0, 0, kCodeTaunt}}, ChainEnd::kLoop,
                    0);
  a.flinch = w.Chain({{t(sp::kFoeFlinch), 10, 0, 0, kCodeHurt}, {t(sp::kFoeStand), 6, 0, 0, kCodeHurt}}, ChainEnd::kHold,
                     kMark39);
  a.launch = w.Chain({{t(sp::kFoeLaunch), 60, 0, 0, kCodeDown}}, ChainEnd::kHold, kMark39);
  a.lying = w.Chain({{t(sp::kFoeLie), 48, 0, 0, kCodeDown}}, ChainEnd::kHold, kMark39);
  a.get_up = w.Chain({{t(sp::kFoeCrouch), 10, 0, 0, kCodeCrouch}, {t(sp::kFoeStandB), 8, 0, 0, kCodeStand}},
                     ChainEnd::kHold, kMark39);
  return a;
}

const Anims2 kAnims = Build();

// Any selector but kAnimDefeatLaunch gets the lying pose, including the kAnimDefeatLying named in
// kEnemy2's model.
uint32_t DefeatAnim2(uint32_t which) { return which == kAnimDefeatLaunch ? kAnims.launch : kAnims.lying; }

// ---- Tables ----------------------------------------------------------------------------------

constexpr uint16_t kVitalities[2] = {32, 32};
// Both rows are alike; the variants differ only in kOffsetsZ, where the sign of 110 is swapped
// between the halves of the row.
constexpr int16_t kOffsetsX[2][16] = {
    {224, 224, 224, 224, -224, -224, -224, -224, 224, 224, 224, 224, -224, -224, -224, -224},
    {224, 224, 224, 224, -224, -224, -224, -224, 224, 224, 224, 224, -224, -224, -224, -224},
};
// Entry 8 x variant + column of a list of 32: +110 in 0-7 and 16-23.
constexpr int16_t kOffsetsZ[2][16] = {
    {110, 110, 110, 110, 110, 110, 110, 110, -110, -110, -110, -110, -110, -110, -110, -110},
    {-110, -110, -110, -110, -110, -110, -110, -110, 110, 110, 110, 110, 110, 110, 110, 110},
};
// The strike (code 8) and the kick (16) have 8 and the grab (24) has 16, the same for both
// variants.
constexpr uint8_t kHitRows[2][32] = {{4, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 16},
                                     {4, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 16}};
constexpr uint8_t kStunRows[2][32] = {{2, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 6},
                                      {2, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 6}};
constexpr uint8_t kLimitRows[2][3] = {{19, 16, 13}, {27, 22, 17}};
constexpr uint16_t kDropsLow[2][4] = {{0x0700, 0x0900, 0, 0}, {0x0700, 0x0900, 0, 0}};
constexpr uint16_t kDropsHigh[2][4] = {{0x0900, 0x0901, 0, 0}, {0x0900, 0x0901, 0, 0}};
constexpr uint16_t kSweepA[2] = {0x0801, 0x0800};
constexpr uint16_t kSweepB[2] = {0x0600, 0x0600};
constexpr uint8_t kScoreFirst[4][2] = {{12, 32}, {32, 60}, {48, 84}, {60, 96}};
constexpr uint8_t kScoreSecond[4][2] = {{144, 12}, {12, 32}, {164, 48}, {32, 60}};

// BirchEnemy2Actions and BirchEnemy2FarActions, rows 0-3; for a target of
// frame code 18 both take the approach (4) in every column.
constexpr uint8_t kActions[4][32] = {
    {2, 2, 1, 0, 4, 4, 4, 4, 2, 3, 1, 0, 4, 4, 4, 4, 2, 3, 1, 6, 4, 4, 4, 4, 2, 1, 1, 6, 4, 4, 4, 4},
    {2, 3, 1, 0, 4, 4, 4, 4, 2, 3, 1, 0, 4, 4, 4, 4, 2, 1, 0, 6, 4, 4, 4, 4, 2, 1, 0, 6, 4, 4, 4, 4},
    {2, 1, 0, 0, 4, 4, 4, 4, 2, 1, 0, 0, 4, 4, 4, 4, 2, 1, 0, 6, 4, 4, 4, 4, 3, 3, 0, 4, 4, 4, 4, 4},
    {2, 1, 0, 0, 4, 4, 4, 4, 2, 1, 0, 0, 4, 4, 4, 4, 2, 3, 0, 6, 4, 4, 4, 4, 1, 3, 0, 4, 4, 4, 4, 4},
};
// The rows are levels 0 to 3. Action 3, the leap, has 5 columns of 32 at level 0 and 11 at level
// 3; nearly all the rest are the approach.
constexpr uint8_t kFarActions[4][32] = {
    {3, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4, 3, 3, 4, 4, 4, 4, 4, 4, 6, 3, 4, 4, 4, 4, 4, 4},
    {6, 3, 4, 4, 4, 4, 4, 4, 3, 3, 4, 4, 4, 4, 4, 4, 3, 3, 4, 4, 4, 4, 4, 4, 3, 3, 4, 4, 4, 4, 4, 4},
    {6, 3, 3, 4, 4, 4, 4, 4, 3, 3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 4, 4, 4, 4, 4, 3, 3, 4, 4, 4, 4, 4, 4},
    {6, 3, 3, 4, 4, 4, 4, 4, 3, 3, 3, 4, 4, 4, 4, 4, 3, 3, 3, 4, 4, 4, 4, 4, 3, 3, 3, 4, 4, 4, 4, 4},
};
constexpr uint8_t kApproachAction = 4;
// BirchEnemy2Moves (both variants): walk (2) but in columns 23 (pause) and
// 31 (0, a walk as well).
constexpr uint8_t MoveOf(uint32_t column) { return column == 23 ? 1 : column == 31 ? 0 : 2; }
// Drawn by a 4-bit roll: 11 and 21 come up 6 times in 16 each, 1 and 41 twice each.
constexpr uint8_t kIdleTimes[16] = {1, 11, 11, 11, 21, 21, 21, 41, 1, 11, 11, 11, 21, 21, 21, 41};

// ---- Moves -----------------------------------------------------------------------------------

void WalkAnim(uint32_t o, uint32_t record) {
  // Restarts only from a chain with another code, so repeated decisions do not reset the hop or
  // shift its still frames.
  if (rd8(o + kAttackId) != kCodeWalk) Anim(o, record);
}

void Decide(uint32_t o);
// Declared early because LeapCheck, which every WalkPass runs, takes the first leap step itself.
void LeapStep(const EnemyType& t, uint32_t o);

// The leap at a far target; true when it started.
bool LeapCheck(uint32_t o) {
  // Needs a target in play and more than about 192 away. LeapStep runs at once, so this pass is
  // already drawn and counted as the first of the 28 in the crouch. It is passed kEnemy2 because
  // no type reaches this function.
  const uint32_t t = Target(o);
  if (!TargetInPlay(o) || Within(Dx(o, t), -192, 191)) return false;
  wr8(o + kSub, 8);
  wr8(o + kStep4, 0);
  wr8(o + kPause, 28);
  Anim(o, kAnims.crouch);
  LeapStep(kEnemy2, o);
  return true;
}

void WalkPass(uint32_t o) {
  // Comes before any movement: once a leap has begun, kSub has changed and the pass is already
  // complete, so walking on would tick and draw twice.
  if (LeapCheck(o)) return;
  wr8(o + kPrevDir, rd8(o + kDirection));
  const uint32_t cue = rd8(o + kFrameB39);
  // The two still frames take 4 + 4 of the 20 passes in a round, so it moves on 12 of every 20.
  if (cue != kStillA && cue != kStillB) StepDir(o);
  Collide(o);
  Draw(o);
  Tick(o);
}

void Aim(uint32_t o) { AimOffset(o, 7, kTimer); }

// Does not step on this pass. For a target 300 away Decide ends here, and the next walk pass can
// then start the leap through LeapCheck.
void WalkOn(uint32_t o) {
  wr8(o + kSub, 2);
  wr8(o + kTimer, 8);
  WalkAnim(o, kAnims.walk);
  Draw(o);
}

// Sets no animation, so the pose of the moment stays up for the whole pause.
void Pause(uint32_t o, uint32_t time) {
  wr8(o + kPause, time);
  wr8(o + kSub, 6);
  Draw(o);
}

// Uses the same sub-state as Pause, so SubPause ends it after 30 passes and picks the nearest
// target again.
void Taunt(uint32_t o) {
  wr8(o + kSub, 6);
  wr8(o + kTimer, 8);
  wr8(o + kPause, 30);
  Sound(54);
  Anim(o, kAnims.taunt);
  Draw(o);
}

// The timer, table and direction must be set before WalkPass, which uses them on this very pass.
// WalkPass may also drop the retreat for a leap if the target is far enough.
void BackOff(uint32_t o) {
  wr8(o + kTimer, 15);
  SetStepTable(o, 5);
  FaceAway(o);
  WalkAnim(o, kAnims.back);
  WalkPass(o);
}

void WalkAimed(uint32_t o, uint32_t time, void (*aim)()) {
  WalkAnim(o, kAnims.walk);
  SetStepTable(o, 5);
  wr8(o + kTimer, time);
  Call(o, aim);
  WalkPass(o);
}

// The opening pass also collides and ticks, and the sound belongs to the start of the move, not to
// the striking frame.
void Blow(uint32_t o, uint32_t sub, uint32_t record) {
  wr8(o + kSub, sub);
  Sound(54);
  Anim(o, record);
  Call(o, birch_obj_aim_offset2);
  Collide(o);
  Draw(o);
  Tick(o);
}

// Taking the rows as a reference to a [4][32] array lets the compiler reject a table of another
// shape, which the clamped level and the 5-bit column depend on.
void PickAttack(uint32_t o, const uint8_t (&rows)[4][32]) {
  Call(o, birch_obj_mirror_offsets);
  const uint32_t t = Target(o);
  const uint32_t c = Rand() & 31, level = rd8(o + kLevel) < 4 ? rd8(o + kLevel) : 3;
  const uint32_t action = rd8(t + kAttackId) == 18 ? kApproachAction : rows[level][c];
  switch (action) {
    case 0: return Blow(o, 12, kAnims.grab);
    case 1:
    case 2:
      wr8(o + kAirborne, 0);
      // This timer, not the animation, ends the blow: SubAttack counts these 40 passes before it
      // decides again.
      wr8(o + kTimer, 40);
      return Blow(o, 4, action == 1 ? kAnims.attack_b : kAnims.attack_a);
    case 3:
      // Sets up the same crouch as LeapCheck but only draws, so the 28 passes start counting on
      // the next one. No distance is asked for here, so it may leap at a near target.
      wr8(o + kSub, 8);
      wr8(o + kStep4, 0);
      wr8(o + kPause, 28);
      Anim(o, kAnims.crouch);
      return Draw(o);
    case 4: return WalkAimed(o, 15, birch_obj_aim_offset);
    case 5: return BackOff(o);
    case 6:
      wr8(o + kSub, 6);
      // A target within about 72 is waited for 30 passes; one farther off is walked to for 8,
      // which overrides the sub-state set just above.
      if (Within(Dx(o, t), -72, 71)) {
        wr8(o + kPause, 30);
      } else {
        wr8(o + kTimer, 8);
        wr8(o + kSub, 2);
        Anim(o, kAnims.walk);
      }
      return Draw(o);
    default: return Taunt(o);
  }
}

void LanePick(uint32_t o) {
  if (PlayerInReach(o, 96)) return PickAttack(o, kActions);
  SetStepTable(o, 5);
  // One roll in 32 pauses for 60 passes; the other 31 walk.
  if (MoveOf(Rand() & 31) == 1) return Pause(o, 60);
  WalkAimed(o, 30, birch_obj_aim_offset2);
}

void MidPick(uint32_t o) {
  if (PlayerInReach(o, 256)) return PickAttack(o, kFarActions);
  // SubWalk counts this clock down, so the random reaction comes at most once in 180 walk passes.
  // Passes spent in other states do not count.
  if (rd8(o + kReactClock) == 0) {
    wr8(o + kReactClock, 180);
    Call(o, birch_obj_random_reaction);
  }
  if (MoveOf(Rand() & 31) != 1) return WalkAimed(o, 30, birch_obj_aim_offset2);
  // A target far to the right is walked to; one near or to the left waited for.
  if (Dx(o, Target(o)) >= 72) return WalkOn(o);
  Pause(o, 60);
}

// With dz 5, a dx of 300 walks on, 150 goes to MidPick, 80 to PickAttack and 20 to BackOff; with
// dx 80 a dz of 15 goes to LanePick. The facing is left alone, since SubWalk must notice its
// change to play the turn.
void Decide(uint32_t o) {
  const uint32_t t = Target(o);
  const int32_t dx = Dx(o, t), dz = Dz(o, t);
  if (!Within(dx, -256, 255)) return WalkOn(o);
  if (!Within(dx, -110, 109) || !Within(dz, -24, 23)) return MidPick(o);
  if (Within(dx, -32, 30)) return BackOff(o);
  if (Within(dz, -7, 8)) return PickAttack(o, kActions);
  LanePick(o);
}

// ---- Entry modes (sub-state 0) -----------------------------------------------------------------

void Waiting(uint32_t o, uint32_t record) {
  AnimOnce(o, record);
  Collide(o);
  Draw(o);
  // Counted before the distance test so that the 90 passes set in InitAfter run on every pass.
  // Without a player nearby the enemy still wakes when they are over.
  const bool timed_out = CountDown(o, kEntryTime);
  if (!PlayerWithin(o, 128) && !timed_out) return;
  wr8(o + kPause, 30);
  wr8(o + kSub, 6);
  TargetNearest(o);
  Aim(o);
}
void Mode0(const EnemyType&, uint32_t o) { Waiting(o, kAnims.stand_a); }
void Mode1(const EnemyType&, uint32_t o) { Waiting(o, kAnims.stand_b); }
void Mode2(const EnemyType&, uint32_t o) {
  WalkAnim(o, kAnims.walk);
  Draw(o);
  TargetNearest(o);
  // TargetNearest leaves the target in a6, so this has to follow it directly. It puts the enemy on
  // the target's depth, the one thing in which Mode3 differs.
  wr32(o + kZ, rd32(cpu.a6 + kZ));
  wr8(o + kSub, 2);
  Aim(o);
}
void Mode3(const EnemyType&, uint32_t o) {
  WalkAnim(o, kAnims.walk);
  Draw(o);
  TargetNearest(o);
  wr8(o + kSub, 2);
  Aim(o);
}

void RunStraight(uint32_t o) {
  wr8(o + kDirection, FacingLeft(o) ? 24 : 8);
  SetStepTable(o, 16);
}

// The leap's direction: ahead and across, never straight along the depth.
void LeapAim(uint32_t o) {
  const uint32_t t = Target(o);
  cpu.a0 = o;
  cpu.d0 = rd16(t + kXi);
  cpu.d1 = rd16(t + kZi);
  birch_angle_to_point();
  // An angle byte of 0 to 255 becomes a direction of 0 to 31. Facing right it is kept within 6 to
  // 15, facing left within 20 to 28. Angle 144 gives 18, which becomes 10 to the right and 20 to
  // the left.
  uint32_t d = (cpu.d6 & 0xFF) / 8;
  if (!FacingLeft(o)) {
    if (d <= 6) d = 6;
    else if (d >= 16) d = 10;
  } else {
    if (d <= 20) d = 20;
    else if (d >= 28) d = 28;
  }
  wr8(o + kDirection, d);
  wr8(o + kPrevDir, d);
}

void StuntStart(const EnemyType& t, uint32_t o);
void StuntWait(const EnemyType& t, uint32_t o);
void StuntRun(const EnemyType& t, uint32_t o);
void StuntCrouch(const EnemyType& t, uint32_t o);

// Each of the first steps calls the next when its time is up, so no pass is lost between them: 10
// passes of waiting, 8 of running, 24 of crouching.
void StuntStart(const EnemyType& t, uint32_t o) {
  Anim(o, kAnims.run);
  TargetNearest(o);
  wr8(o + kPause, 10);
  RunStraight(o);
  wr8(o + kStep4, 2);
  Sound(54);
  StuntWait(t, o);
}
void StuntWait(const EnemyType& t, uint32_t o) {
  // Nothing is drawn or ticked during this wait.
  if (!CountDown(o, kPause)) return;
  wr8(o + kStep4, 4);
  wr8(o + kPause, 8);
  StuntRun(t, o);
}
void StuntRun(const EnemyType& t, uint32_t o) {
  if (!CountDown(o, kPause)) {
    wr8(o + kPrevDir, rd8(o + kDirection));
    StepDir(o);
    Draw(o);
    return Tick(o);
  }
  wr8(o + kStep4, 6);
  wr8(o + kPause, 24);
  Anim(o, kAnims.crouch);
  StuntCrouch(t, o);
}
void StuntCrouch(const EnemyType&, uint32_t o) {
  if (!CountDown(o, kPause)) {
    Draw(o);
    return Tick(o);
  }
  wr8(o + kStep4, 8);
  wr8(o + kAirborne, kLeaping);
  // Upward speed 4.5 against a gravity of about 0.24 per pass peaks after some 19 passes, with 5
  // per pass sideways. LeapAim's direction then serves only for the drift in depth.
  wr32(o + kVy, 0x48000);
  wr32(o + kGravity, uint32_t(-0x3E00));
  wr32(o + kVx, FacingLeft(o) ? uint32_t(-0x50000) : 0x50000u);
  LeapAim(o);
}
void StuntFly(const EnemyType&, uint32_t o) {
  Call(o, birch_obj_move_fall);
  if (cpu.d0 != 0) {
    const uint32_t table = rd32(o + kStepTable);
    // A table entry is 4 bytes per direction and its second word is the depth step. Times 256 it
    // becomes 16.16: 0x0180 gives 1.5. The int16_t cast keeps negative steps negative.
    if (table != 0) wr32(o + kZ, rd32(o + kZ) + uint32_t(int16_t(rd16(table + 4 * rd8(o + kDirection) + 2)) * 256));
  } else {
    wr8(o + kStep4, 10);
    wr8(o + kPause, 8);
    Anim(o, kAnims.landing);
  }
  Collide(o);
  Draw(o);
  Tick(o);
}
void StuntLand(const EnemyType&, uint32_t o) {
  if (!CountDown(o, kPause)) {
    Collide(o);
    Draw(o);
    return Tick(o);
  }
  // Sub-state 16 is SubRunOff. RunStraight replaces the slanted leap direction, so it leaves
  // straight to the side it faces.
  wr8(o + kSub, 16);
  wr8(o + kStep4, 0);
  wr8(o + kAirborne, 0);
  RunStraight(o);
  Anim(o, kAnims.run);
}
constexpr EnemyStep kStunt[6] = {StuntStart, StuntWait, StuntRun, StuntCrouch, StuntFly, StuntLand};
void Mode4(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kStunt, 6, "stunt step"); }

void StrollStart(const EnemyType&, uint32_t o) {
  WalkAnim(o, kAnims.walk);
  Draw(o);
  TargetNearest(o);
  wr8(o + kDirection, FacingLeft(o) ? 24 : 8);
  SetStepTable(o, 5);
  wr8(o + kStep4, 2);
  wr8(o + kPause, 64);
}
void StrollOn(const EnemyType&, uint32_t o) {
  // Taunt sets sub-state 6, which is how this mode leaves the entry state after 64 passes.
  if (CountDown(o, kPause)) return Taunt(o);
  wr8(o + kPrevDir, rd8(o + kDirection));
  // Steps directly rather than through WalkPass, so the still frames move too and no leap can
  // break off the stroll.
  StepDir(o);
  Draw(o);
  Tick(o);
}
constexpr EnemyStep kStroll[2] = {StrollStart, StrollOn};
void Mode5(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kStroll, 2, "stroll step"); }

constexpr EnemyStep kModes[6] = {Mode0, Mode1, Mode2, Mode3, Mode4, Mode5};

// ---- Behaviour states ------------------------------------------------------------------------

void SubEntry(const EnemyType& t, uint32_t o) { DispatchMode(t, o, kModes, 6); }

void SubWalk(const EnemyType&, uint32_t o) {
  // Tested for zero first, since the byte would otherwise wrap to 255 and put the next reaction
  // off.
  if (rd8(o + kReactClock) != 0) wr8(o + kReactClock, rd8(o + kReactClock) - 1);
  if (!TargetInPlay(o)) TargetNearest(o);
  if (CountDown(o, kTimer)) return Decide(o);
  Call(o, birch_obj_face_target);
  // A changed facing starts the turn instead of a step. Recording it here makes each change turn
  // the enemy once. kTimer was already counted, so the pass still uses up walking time.
  if (rd8(o + kFacing) != rd8(o + kFacingSeen)) {
    wr8(o + kFacingSeen, rd8(o + kFacing));
    wr8(o + kSub, 10);
    wr8(o + kStep4, 0);
    Anim(o, kAnims.turn);
    return Draw(o);
  }
  WalkPass(o);
}

void SubAttack(const EnemyType&, uint32_t o) {
  if (rd8(o + kTimer) != 0) {
    wr8(o + kTimer, rd8(o + kTimer) - 1);
    Collide(o);
    Draw(o);
    return Tick(o);
  }
  // Looked at only after the timer has run out. While it counts the enemy is drawn but not ticked,
  // so the pose stays frozen.
  if (rd8(o + kHold) != 0) {
    wr8(o + kHold, rd8(o + kHold) - 1);
    return Draw(o);
  }
  wr8(o + kSub, 2);
  Decide(o);
}

void SubPause(const EnemyType&, uint32_t o) {
  if (!CountDown(o, kPause)) return Draw(o);
  TargetNearest(o);
  wr8(o + kSub, 2);
  Decide(o);
}

void LeapStep(const EnemyType&, uint32_t o) {
  if (!CountDown(o, kPause)) {
    Collide(o);
    Draw(o);
    return Tick(o);
  }
  const uint32_t t = Target(o);
  wr8(o + kStep4, 2);
  wr8(o + kAirborne, kLeaping);
  // Beyond 256 the leap starts at 6.5 instead of 6. With gravity at about 0.39 per pass the top
  // comes after some 17 passes rather than 15. The direction is fixed here by facing, so a target
  // that moves away is missed.
  wr32(o + kVy, Within(Dx(o, t), -256, 256) ? 0x60000u : 0x68000u);
  wr32(o + kGravity, uint32_t(-0x6400));
  const bool left = FacingLeft(o);
  wr32(o + kVx, left ? uint32_t(-0x68000) : 0x68000u);
  wr8(o + kPrevDir, left ? 8 : 24);
}
void LeapFly(const EnemyType&, uint32_t o) {
  Call(o, birch_obj_move_fall);
  if (cpu.d0 == 0) {
    wr8(o + kStep4, 4);
    wr8(o + kPause, 8);
    Anim(o, kAnims.landing);
  }
  Collide(o);
  Draw(o);
  Tick(o);
}
void LeapLand(const EnemyType&, uint32_t o) {
  if (!CountDown(o, kPause)) return Draw(o);
  wr8(o + kSub, 2);
  wr8(o + kStep4, 0);
  wr8(o + kAirborne, 0);
  Decide(o);
}
constexpr EnemyStep kLeap[3] = {LeapStep, LeapFly, LeapLand};
void SubLeap(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kLeap, 3, "leap step"); }

void SubTurn(const EnemyType&, uint32_t o) {
  if (LastFrame39(o)) {
    // The walk goes on before Decide because a pause sets no animation and would otherwise hold
    // the last frame of the turn.
    Anim(o, kAnims.walk);
    wr8(o + kSub, 2);
    return Decide(o);
  }
  Draw(o);
  Tick(o);
}

void SubGrab(const EnemyType&, uint32_t o) {
  if (LastFrame39(o)) {
    wr8(o + kSub, 2);
    return Decide(o);
  }
  // The player its blow seized, when the link leads to a player record.
  const uint32_t p = rd8(o + kGrab) != 0 ? Hitter(o) : 0;
  // The zero test must come first, or the read would go to a bare field offset. The player gets
  // this enemy's handle and a cleared grabbed state. No new animation is started: SubHold goes on
  // with the same chain.
  if (p != 0 && rd8(p + kPoolId) == 0) {
    wr16(p + kPlGrabber, BirchHandleOf(o));
    wr8(p + kGrab, 1);
    wr8(p + kPlGrabbedState, 0);
    wr8(o + kSub, 14);
  }
  Draw(o);
  Tick(o);
}

void SubHold(const EnemyType&, uint32_t o) {
  if (LastFrame39(o)) {
    wr8(o + kSub, 2);
    return Decide(o);
  }
  // The cue lasts the whole 10-pass frame, so FrameEnds is needed to release at its end and not at
  // its start.
  if (rd8(o + kFrameB39) == kLetGo && FrameEnds(o)) wr8(o + kGrab, 0);
  Draw(o);
  Tick(o);
}

void SubRunOff(const EnemyType&, uint32_t o) {
  wr8(o + kPrevDir, rd8(o + kDirection));
  StepDir(o);
  Draw(o);
  Tick(o);
}

void StandUp0(const EnemyType&, uint32_t o) {
  wr8(o + kStep4, 2);
  wr8(o + kIdle, kIdleTimes[Rand() & 15]);
  Anim(o, kAnims.stand_b);
  Draw(o);
}
void StandUp2(const EnemyType&, uint32_t o) {
  // The rest drawn in StandUp0 is spent here, 1 to 41 passes.
  if (Resting(o, kIdle)) return;
  wr8(o + kStep4, 4);
  Anim(o, kAnims.stand_b);
  Draw(o);
}
void StandUp4(const EnemyType&, uint32_t o) {
  wr8(o + kStep4, 0);
  wr8(o + kSub, 2);
  wr8(o + kTimer, 8);
  Decide(o);
}
constexpr EnemyStep kStandUp[3] = {StandUp0, StandUp2, StandUp4};
void SubStandUp(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kStandUp, 3, "stand-up step"); }

// Indexed by kSub / 2, so 14 is SubHold and 18 is SubStandUp, which Lie asks for. An entry added
// in the middle would shift the numbers written elsewhere.
constexpr EnemyStep kSubstates[10] = {SubEntry, SubWalk, SubAttack, SubPause, SubLeap,
                                      SubTurn,  SubGrab, SubHold,   SubRunOff, SubStandUp};

// Its target thrown: it taunts.
bool EvadeCheck(const EnemyType&, uint32_t o) {
  const uint32_t t = Target(o);
  // Requiring kStep5 to be 0 limits this to the first step of the target's reaction, so the taunt
  // is not begun again all through the fall.
  if (rd8(t + kReaction) != 4 || rd8(t + kStep5) != 0) return false;
  Taunt(o);
  return true;
}

// ---- Reactions -------------------------------------------------------------------------------

void EndReaction(uint32_t o, uint32_t sub) {
  // The shared part runs first so that the sub-state written after it stands: 18 after lying, 2
  // after a flinch.
  en::EndReaction(o, kPause, kW176);
  wr8(o + kSub, sub);
  wr8(o + kStatus, 1);
}

void Launch(const EnemyType&, uint32_t o) {
  // Moves on from whatever step it is called at, 0 in kLaunched, to Fall.
  wr8(o + kStep5, rd8(o + kStep5) + 2);
  wr8(o + kStun, 0);
  wr8(o + kAirborne, kLeaping);
  wr32(o + kVy, 0x3A000);
  wr32(o + kGravity, uint32_t(-0x4E00));
  const bool left = FacingLeft(o);
  // Thrown away from the side it faces at 2.875 per pass. The speed is left in kVx after the
  // landing, where Lie uses it for the slide.
  wr32(o + kVx, left ? 0x2E000u : uint32_t(-0x2E000));
  wr8(o + kPrevDir, left ? 24 : 8);
  Sound(55);
  Anim(o, kAnims.launch);
  Draw(o);
}
void Fall(const EnemyType&, uint32_t o) {
  // While the hold counts down the body hangs still: neither the fall nor the animation moves on.
  if (rd8(o + kHold) != 0) {
    wr8(o + kHold, rd8(o + kHold) - 1);
  } else {
    Call(o, birch_obj_move_fall);
    if (cpu.d0 != 0) {
      Collide(o);
      Tick(o);
    } else {
      wr8(o + kAirborne, 0);
      wr8(o + kStep5, rd8(o + kStep5) + 2);
      Sound(94);
      Anim(o, kAnims.lying);
    }
  }
  Draw(o);
}
void Lie(const EnemyType&, uint32_t o) {
  if (!FrameEnds(o)) {
    // Slides while the frame time is above 24, half of the 48 that the lying chain gives, and then
    // rests.
    if (rd16(o + kFrameTime) > 24) wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
    Collide(o);
    Tick(o);
  } else {
    EndReaction(o, 18);
    SetStepTable(o, 9);
    wr8(o + kTimer, 15);
    Target(o);
    Call(o, birch_obj_aim_offset);
    Anim(o, kAnims.get_up);
  }
  Draw(o);
}
constexpr EnemyStep kLaunched[3] = {Launch, Fall, Lie};
void ReactLaunch(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep5), kLaunched, 3, "launch step"); }

void Flinch0(const EnemyType&, uint32_t o) {
  Call(o, birch_obj_target_player);
  wr8(o + kStep5, 2);
  Anim(o, kAnims.flinch);
  Draw(o);
}
void FlinchOn(const EnemyType&, uint32_t o) {
  if (rd8(o + kHold) != 0) {
    wr8(o + kHold, rd8(o + kHold) - 1);
    return Draw(o);
  }
  if (LastFrame39(o) && FrameEnds(o)) {
    EndReaction(o, 2);
    return Decide(o);
  }
  Draw(o);
  Tick(o);
}
constexpr EnemyStep kFlinch[2] = {Flinch0, FlinchOn};
void ReactFlinch(const EnemyType& t, uint32_t o) {
  // Off the ground a flinch becomes the launch.
  if (rd16(o + kYi) != 0) {
    wr8(o + kReaction, 4);
    return ReactLaunch(t, o);
  }
  Dispatch(t, o, rd8(o + kStep5), kFlinch, 2, "flinch step");
}
// Reactions 2 and 4 share one handler, so this type has no hop: both send it into the air.
constexpr EnemyStep kReactions[3] = {ReactFlinch, ReactLaunch, ReactLaunch};

// ---- Defeat ----------------------------------------------------------------------------------

void DeathBurst(uint32_t o) {
  // The middle one comes first, so when slots run short the burst loses its sides before its
  // centre.
  const int32_t offsets[3] = {0, 32, -32};
  for (int32_t dx : offsets) {
    Call(o, birch_obj_alloc_c);
    if (cpu.d0 != 0) return;
    const uint32_t c = cpu.a1;
    wr8(c + kStatus, 1);
    wr8(c + kType, 31);
    wr16(c + kVariant, 0);
    wr32(c + kX, rd32(o + kX));
    // Must follow the 32-bit copy of kX, which would overwrite this whole part; the fraction stays
    // that of the enemy.
    wr16(c + kXi, rd16(o + kXi) + uint32_t(dx));
    wr32(c + kZ, rd32(o + kZ));
    wr8(c + kFacing, rd8(o + kFacing));
  }
}

void DefeatLie(const EnemyType&, uint32_t o) {
  // While it still blinks nothing else happens. The burst then comes once, because kSub 6 moves on
  // to the vanishing step.
  if (LiesBlinking(o)) return;
  DeathBurst(o);
  wr8(o + kSub, 6);
  Anim(o, kAnims.lying);
  Draw(o);
}

constexpr EnemyStep kDefeat[4] = {birch_enemy_defeat_launch, birch_enemy_defeat_fall, DefeatLie,
                                  birch_enemy_defeat_vanish};

void InitAfter(const EnemyType&, uint32_t o) {
  wr16(o + kZOffset, 0);
  wr8(o + kEntryTime, 90);
  // Starts out equal to the facing, so the first walk pass does not play a turn unless the target
  // lies on the other side.
  wr8(o + kFacingSeen, rd8(o + kFacing));
  // The stunt runner falls to any hit.
  if (rd8(o + kSubvariant) == 4) {
    wr16(o + kVitalityMax, 8);
    wr16(o + kVitality, 1);
    wr16(o + kVitalityShown, 1);
  }
  TargetNearest(o);
  Anim(o, kAnims.stand_b);
  Draw(o);
}

}  // namespace

// The counts must equal the table lengths: 10 sub-states, 3 reactions and 4 defeat steps.
// EvadeCheck is hooked in as per_pass, so no sub-state here calls it.
const EnemyType kEnemy2 = {
    .type = 2, .variants = 2, .vitality = kVitalities, .offsets_x = kOffsetsX, .offsets_z = kOffsetsZ,
    .hit_rows = kHitRows, .stun_rows = kStunRows, .limit_rows = kLimitRows,
    .spark_variant = 2, .spark_dx = 0, .spark_dy = 32, .spark_sound = 60, .defeat_sound = 55,
    .sound_after_award = true, .award_counts = true, .step_speed = 0, .short_main = true,
    .drop_table_low = 4, .drop_table_high = 2, .drops_low = kDropsLow, .drops_high = kDropsHigh,
    .sweep_a = kSweepA, .sweep_b = kSweepB, .score_first = kScoreFirst[0], .score_second = kScoreSecond[0],
    .substates = kSubstates, .substate_count = 10, .reactions = kReactions, .reaction_count = 3,
    .defeat = kDefeat, .defeat_count = 4,
    .model = {0x48000, -0x4C00, 0x2E000, kLeaping, false, false, 4, kAnimDefeatLying},
    .defeat_anim = DefeatAnim2, .init_own = nullptr, .init_after = InitAfter, .per_pass = EvadeCheck,
    .guard = nullptr,
};

}  // namespace birch::en

// Takes the object from register a0, as the entry of enemy 1 does.
void birch_enemy2_entry() { birch::en::birch_enemy_entry(birch::en::kEnemy2, cpu.a0); }
