// Enemy type 0, the foot soldier: it comes in by one of seven entry modes,
// closes in on its target, lines up in its lane, swings once or twice in
// two stances, backs off, and flinches, slides back or is knocked down by
// hits. It runs on the enemy frame with its own values.
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_frame.h"
#include "titles/birch/enemies/enemy_moves.h"
#include "titles/birch/enemies/enemy_types.h"

namespace birch::en {

namespace {

using namespace birch::obj;
namespace sp = birch::sprites;

// Work fields.
constexpr uint32_t kSwings = kW176, kReactClock = kW177, kWalkTimer = kW178, kWaitTimer = kW179, kRestTime = kW180;
constexpr uint32_t kPrevDir = kDirectionSaved;

// Frame codes the states test: the walks of the two stances, the backward
// walks; the swings strike with codes 0 and 8.
constexpr uint8_t kCodeWalk0 = 33, kCodeWalk1 = 35, kCodeBack0 = 45, kCodeBack1 = 46;
// The code of the frame on show is read back through kAttackId. WalkAnim and BackAnim use it to
// see what is playing, and PickAttack reads the target's in the same way.
constexpr uint8_t kCodeIdle = 34, kCodeWind = 36, kCodeRecover = 37, kCodeHurt = 40, kCodeDown = 42;

// ---- Animations ------------------------------------------------------------------------------

struct Anims0 {
  // The paired chains are indexed by stance; the single ones below serve both stances.
  uint32_t walk[2], idle[2], attack[2], back[2];
  uint32_t stand_a, stand_b, light, heavy, launch, lying, slide, get_up, recover, last;
};

// Static because the chain addresses kept in kAnims must stay good after the local writer in Build
// is gone.
uint8_t g_area[2048];

Anims0 Build() {
  ChainWriter w(g_area, sizeof g_area, EnemyFigureAttribute(sp::kFoePalettes[0]), kEnemyFigurePartList);
  auto t = [](uint32_t pose) { return sp::FoeTile(0, pose); };
  Anims0 a{};
  // The stance number is written into the frames themselves, and Stance reads it back from the one
  // being shown, so the clip that plays decides the stance. The unpaired clips carry 0, so a
  // soldier comes out of a hit in stance 0.
  for (uint8_t s = 0; s < 2; ++s) {
    const uint8_t walk = s == 0 ? kCodeWalk0 : kCodeWalk1, back = s == 0 ? kCodeBack0 : kCodeBack1;
    const uint32_t stand = s == 0 ? sp::kFoeStand : sp::kFoeStandB;
    a.walk[s] = w.Chain({{t(sp::kFoeWalkA), 8, s, 0, walk}, {t(stand), 4, s, 0, walk}, {t(sp::kFoeWalkB), 8, s, 0, walk},
                         {t(stand), 4, s, 0, walk}},
                        ChainEnd::kLoop, 0);
    a.idle[s] = w.Chain({{t(stand), 30, s, 0, kCodeIdle}}, ChainEnd::kLoop, 0);
    // Stance 0 swings a low cut (code 0), stance 1 a thrust (code 8).
    a.attack[s] = w.Chain({{t(sp::kFoeWindUp), 6, s, 0, kCodeWind},
                           {t(s == 0 ? sp::kFoeStrike : sp::kFoeThrust), 8, s, 0, uint8_t(s == 0 ? 0 : 8), true},
                           {t(stand), 10, s, 0, kCodeRecover}, {t(stand), 2, s, 0, kCodeRecover}},
                          ChainEnd::kHold, kMark39);
    a.back[s] = w.Chain({{t(sp::kFoeBackA), 8, s, 0, back}, {t(sp::kFoeBackB), 8, s, 0, back}}, ChainEnd::kLoop, 0);
  }
  a.stand_a = w.Chain({{t(sp::kFoeStand), 60, 0, 0, kCodeIdle}}, ChainEnd::kLoop, 0);
  a.stand_b = w.Chain({{t(sp::kFoeCheer), 60, 0, 0, kCodeIdle}}, ChainEnd::kLoop, 0);
  a.light = w.Chain({{t(sp::kFoeFlinch), 10, 0, 0, kCodeHurt}, {t(sp::kFoeStand), 6, 0, 0, kCodeHurt}}, ChainEnd::kHold,
                    kMark39);
  a.heavy = w.Chain({{t(sp::kFoeHeavy), 16, 0, 0, kCodeHurt}, {t(sp::kFoeFlinch), 8, 0, 0, kCodeHurt}}, ChainEnd::kHold,
                    kMark39);
  // The end of this clip is not what ends the flight: Fall leaves it when FallLands reports the
  // ground.
  a.launch = w.Chain({{t(sp::kFoeLaunch), 60, 0, 0, kCodeDown}}, ChainEnd::kHold, kMark39);
  a.lying = w.Chain({{t(sp::kFoeLie), 40, 0, 0, kCodeDown}}, ChainEnd::kHold, kMark39);
  a.slide = w.Chain({{t(sp::kFoeHeavy), 14, 0, 0, kCodeHurt}, {t(sp::kFoeFlinch), 6, 0, 0, kCodeHurt}}, ChainEnd::kHold,
                    kMark39);
  // Two frames of the same picture on purpose: GetUpStart waits just for the last frame to be
  // reached, and a single frame would be the last from the start.
  a.get_up = w.Chain({{t(sp::kFoeCrouch), 10, 0, 0, kCodeDown}, {t(sp::kFoeCrouch), 8, 0, 0, kCodeDown}}, ChainEnd::kHold,
                     kMark39);
  a.recover = w.Chain({{t(sp::kFoeStand), 8, 0, 0, kCodeIdle}}, ChainEnd::kLoop, 0);
  a.last = w.Chain({{t(sp::kFoeLie), 40, 0, 0, kCodeDown}}, ChainEnd::kHold, kMark39);
  return a;
}

// Built at start-up, so the addresses are not compile-time constants. That is why the constexpr
// tables below reach them through functions.
const Anims0 kAnims = Build();

// Bit 0 of the current frame's byte, so this must be read before a new clip replaces the frame.
uint32_t Stance(uint32_t o) { return rd8(o + kFrameB38) & 1; }

uint32_t DefeatAnim0(uint32_t which) {
  return which == kAnimDefeatLaunch ? kAnims.launch : which == kAnimDefeatLying ? kAnims.lying : kAnims.last;
}

// ---- Tables ----------------------------------------------------------------------------------

constexpr uint16_t kVitalities[2] = {40, 56};
// The signs match those of kOffsetsZ column by column, so one column used in both tables gives a
// point on one of two diagonals, such as (88, 40) or (-88, -40).
constexpr int16_t kOffsetsX[2][16] = {
    {88, -88, 88, -88, 88, 88, 88, -88, -88, 88, -88, 88, 88, -88, 88, 88},
    {88, -88, 88, -88, 88, -88, -88, 88, -88, 88, -88, 88, -88, 88, 88, -88},
};
constexpr int16_t kOffsetsZ[2][16] = {
    {40, -40, 40, -40, 40, 40, 40, -40, -40, 40, -40, 40, 40, -40, 40, 40},
    {40, -40, 40, -40, 40, -40, -40, 40, -40, 40, -40, 40, -40, 40, 40, -40},
};
// Only columns 0 and 8 are filled, matching the codes of the two striking frames: for variant 0
// the cut has 14 and the thrust 18. A swing with a new code needs its own column here and in
// kStunRows.
constexpr uint8_t kHitRows[2][32] = {{14, 0, 0, 0, 0, 0, 0, 0, 18}, {18, 0, 0, 0, 0, 0, 0, 0, 24}};
constexpr uint8_t kStunRows[2][32] = {{6, 0, 0, 0, 0, 0, 0, 0, 8}, {9, 0, 0, 0, 0, 0, 0, 0, 12}};
constexpr uint8_t kLimitRows[2][3] = {{24, 21, 17}, {45, 33, 29}};
constexpr uint16_t kDropsLow[2][4] = {{0x0800, 0, 0, 0}, {0x0802, 0, 0, 0}};
constexpr uint16_t kDropsHigh[2][4] = {{0x0900, 0, 0, 0}, {0x0902, 0, 0, 0}};
constexpr uint16_t kSweepA[2] = {0x0901, 0x0900};
constexpr uint16_t kSweepB[2] = {0x0700, 0x0700};
constexpr uint8_t kScoreFirst[4][2] = {{60, 96}, {96, 140}, {116, 132}, {140, 208}};
constexpr uint8_t kScoreSecond[4][2] = {{32, 60}, {60, 96}, {84, 116}, {96, 140}};

// BirchEnemy0Actions: the normal rows, then those for a target whose frame
// code is 17 or 18.
constexpr uint8_t kActions[2][4][32] = {
    {{0, 0, 1, 1, 1, 3, 4, 4, 0, 0, 1, 1, 2, 3, 4, 4, 0, 0, 1, 1, 2, 3, 4, 4, 0, 1, 1, 1, 2, 3, 4, 4},
     {0, 0, 1, 1, 1, 2, 3, 4, 0, 0, 1, 1, 1, 2, 3, 4, 0, 0, 1, 1, 1, 3, 4, 4, 0, 0, 1, 1, 2, 3, 4, 4},
     {0, 0, 0, 1, 1, 1, 3, 4, 0, 0, 1, 1, 1, 2, 3, 4, 0, 0, 1, 1, 1, 2, 3, 4, 0, 0, 1, 1, 1, 2, 3, 4},
     {0, 0, 0, 1, 1, 1, 2, 3, 0, 0, 0, 1, 1, 1, 2, 3, 0, 0, 1, 1, 1, 1, 3, 4, 0, 0, 1, 1, 1, 2, 3, 4}},
    {{2, 2, 2, 2, 2, 2, 3, 4, 2, 2, 2, 2, 2, 2, 3, 4, 2, 2, 2, 2, 2, 3, 4, 4, 2, 2, 2, 2, 2, 3, 4, 4},
     {2, 2, 2, 2, 2, 3, 4, 4, 2, 2, 2, 2, 2, 3, 4, 4, 2, 2, 2, 2, 2, 3, 4, 4, 2, 2, 2, 2, 2, 4, 4, 4},
     {2, 2, 2, 2, 2, 3, 4, 4, 2, 2, 2, 2, 2, 4, 4, 4, 2, 2, 2, 2, 2, 4, 4, 4, 2, 2, 2, 2, 3, 4, 4, 4},
     {2, 2, 2, 2, 2, 4, 4, 4, 2, 2, 2, 2, 2, 4, 4, 4, 2, 2, 2, 2, 3, 4, 4, 4, 2, 2, 2, 2, 4, 4, 4, 4}},
};
// Chances in sixteenths, by variant: approach, wait, short walk. Variant 0 has 6, 6 and 4; variant
// 1 has 7, 3 and 6, so it waits half as often.
constexpr uint8_t kMidMoves[2][16] = {{0, 0, 0, 1, 1, 1, 2, 2, 0, 0, 0, 1, 1, 1, 2, 2},
                                      {0, 0, 0, 0, 1, 2, 2, 2, 0, 0, 0, 1, 1, 2, 2, 2}};
// Chances in sixteenths, by variant: walk, wait, slower walk, back off. Variant 0 has 4, 7, 4 and
// 1; variant 1 has 3, 5, 8 and 0, so it does not back off from here.
constexpr uint8_t kLaneMoves[2][16] = {{0, 0, 1, 1, 1, 1, 2, 2, 0, 0, 1, 1, 1, 2, 2, 3},
                                       {0, 0, 1, 1, 2, 2, 2, 2, 0, 1, 1, 1, 2, 2, 2, 2}};
// Rest after getting up, kept in a byte, so 255 is the longest possible. Variant 1 can also draw
// 32, which variant 0 cannot.
constexpr uint8_t kGetUpTimes[2][16] = {{64, 128, 128, 128, 128, 128, 255, 255, 64, 128, 128, 128, 128, 128, 255, 255},
                                        {32, 64, 128, 128, 128, 128, 128, 255, 64, 64, 128, 128, 128, 128, 128, 255}};

// The mask keeps the index inside the two-row tables whatever the other bits hold.
uint32_t Variant(uint32_t o) { return rd8(o + kVariant) & 1; }

// ---- Moves -----------------------------------------------------------------------------------

void WalkAnim(uint32_t o) {
  // A walk already playing is left to run on; restarting it at each decision would put the legs
  // back to the first frame again and again.
  const uint32_t code = rd8(o + kAttackId);
  if (code != kCodeWalk0 && code != kCodeWalk1) Anim(o, kAnims.walk[Stance(o)]);
}
void BackAnim(uint32_t o) {
  const uint32_t code = rd8(o + kAttackId);
  if (code != kCodeBack0 && code != kCodeBack1) Anim(o, kAnims.back[Stance(o)]);
}

void Aim(uint32_t o) { AimOffset(o, 6, kWalkTimer); }
// The en:: is needed, since the plain name would find this one-argument function and stop there.
void Retarget(uint32_t o) { en::Retarget(o, 6, kWalkTimer); }

void SwingSound(uint32_t o) {
  // The attack box picks out the striking frame and FrameEnds a single pass of it, so each swing
  // sounds once.
  if (rd16(o + kAttackBox) != 0 && FrameEnds(o)) Sound(97);
}

void Wait(uint32_t o, uint32_t time) {
  // Sub-state 6 is SubWait, which decides afresh when this timer runs out.
  wr8(o + kWaitTimer, time);
  wr8(o + kSub, 6);
  Anim(o, kAnims.idle[Stance(o)]);
  Draw(o);
}

void BackOff(uint32_t o) {
  wr8(o + kWalkTimer, 31);
  SetStepTable(o, 6);
  FaceAway(o);
  BackAnim(o);
  WalkStep(o);
}

void FarApproach(uint32_t o) {
  WalkAnim(o);
  TurnedApproach(o, 6, kWalkTimer, 9);
}

void Decide(uint32_t o);

void PickAttack(uint32_t o) {
  Call(o, birch_obj_mirror_offsets);
  const uint32_t c = Rand() & 31;
  // Levels above 3 share the last row, so level 6 picks from the same actions as level 3.
  const uint32_t level = rd8(o + kLevel);
  const uint32_t code = rd8(Target(o) + kAttackId);
  // The second set of rows holds no 0 or 1, so against a target in code 17 or 18 the soldier backs
  // off, walks or waits but does not start a swing.
  const uint32_t action = kActions[code == 17 || code == 18 ? 1 : 0][level < 4 ? level : 3][c];
  switch (action) {
    case 0:
    case 1:
      // Action 0 gives one swing and action 1 gives two.
      wr8(o + kSwings, action + 1);
      // Sub-state 4 opens with a walk: SubAttack steps until kWalkTimer runs out and then swings,
      // so the timer set below must not be zero.
      wr8(o + kSub, 4);
      WalkAnim(o);
      SetStepTable(o, 4);
      wr8(o + kWalkTimer, 15);
      Call(o, birch_obj_aim_offset2);
      return WalkStep(o);
    case 2: return BackOff(o);
    case 3:
      WalkAnim(o);
      SetStepTable(o, 8);
      wr8(o + kWalkTimer, 15);
      Call(o, birch_obj_aim_offset);
      return WalkStep(o);
    default: return Wait(o, 60);
  }
}

void MidPick(uint32_t o) {
  if (PlayerInReach(o, 96)) return PickAttack(o);
  RandomReactionDue(o, kReactClock);
  switch (kMidMoves[Variant(o)][Rand() & 15]) {
    case 0: return FarApproach(o);
    case 1: return Wait(o, 60);
    default:
      WalkAnim(o);
      SetStepTable(o, 6);
      wr8(o + kWalkTimer, 7);
      Call(o, birch_obj_aim_offset2);
      return WalkStep(o);
  }
}

void LanePick(uint32_t o) {
  if (PlayerInReach(o, 96)) return PickAttack(o);
  // This speed holds for case 0 alone; case 2 and BackOff choose table 6 for themselves, and a
  // wait does not walk.
  SetStepTable(o, 8);
  switch (kLaneMoves[Variant(o)][Rand() & 15]) {
    case 0:
      WalkAnim(o);
      wr8(o + kWalkTimer, 7);
      Call(o, birch_obj_aim_offset);
      return WalkStep(o);
    case 1: return Wait(o, 40);
    case 2:
      WalkAnim(o);
      SetStepTable(o, 6);
      wr8(o + kWalkTimer, 7);
      Call(o, birch_obj_aim_offset2);
      return WalkStep(o);
    default: return BackOff(o);
  }
}

void Decide(uint32_t o) {
  // Sorts by distance, farthest first, so each later test can rely on the earlier ones. With dx
  // 150 it approaches; dx 120, or dx 60 with dz 40, goes to MidPick; dx 60 with dz 20 to LanePick;
  // dx 60 with dz 5 to PickAttack; dx 10 with dz 5 backs off.
  const uint32_t t = Target(o);
  Call(o, birch_obj_face_target);
  const int32_t dx = Dx(o, t), dz = Dz(o, t);
  if (!Within(dx, -144, 143)) return FarApproach(o);
  if (!Within(dx, -96, 95) || !Within(dz, -32, 31)) return MidPick(o);
  if (Within(dx, -32, 31)) {
    if (Within(dz, -12, 11)) return BackOff(o);
    // Too close sideways but off the target's lane: the direction snaps to the middle of its half,
    // so 5 becomes 8 and 20 becomes 24, and the soldier walks on to open a gap.
    wr8(o + kDirection, rd8(o + kDirection) < 16 ? 8 : 24);
    WalkAnim(o);
    SetStepTable(o, 7);
    wr8(o + kWalkTimer, 31);
    return WalkStep(o);
  }
  if (Within(dz, -11, 12)) return PickAttack(o);
  LanePick(o);
}

// ---- Entry modes (sub-state 0) -----------------------------------------------------------------

void EntryStand(uint32_t o, uint32_t record) {
  // Runs on each pass of the entry, so the clip must be started once and not anew each time.
  AnimOnce(o, record);
  Collide(o);
  Draw(o);
  // Holds the soldier in its entry until a player comes within 160; after that it waits 50 more
  // before it first decides.
  if (!PlayerWithin(o, 160)) return;
  wr8(o + kWaitTimer, 50);
  wr8(o + kSub, 6);
  Retarget(o);
}

// A function and not an address, because the stance is known only when the blow starts.
uint32_t AttackOf(uint32_t o) { return kAnims.attack[Stance(o)]; }
// After a blow the walk-in goes on in a stance by the frame counter.
uint32_t WalkAfterBlow(uint32_t) { return kAnims.walk[(rd8(BirchA5() + kPassCounter) & 1) != 0 ? 0 : 1]; }
constexpr WalkIn kWalkIn = {80, kWalkTimer, 60, 6, kWalkTimer, AttackOf, WalkAfterBlow, SwingSound};

void Mode0(const EnemyType&, uint32_t o) { EntryStand(o, kAnims.stand_a); }
void Mode1(const EnemyType&, uint32_t o) { EntryStand(o, kAnims.stand_b); }
void Mode2(const EnemyType&, uint32_t o) { EntryOnLane(o, kAnims.walk[0], Aim); }

void Mode3Start(const EnemyType&, uint32_t o) { WalkInStart(o, 8, kWalkTimer, 90, kAnims.walk[0]); }
void Mode6Start(const EnemyType&, uint32_t o) {
  // Has to come first, as the walk-in begins from the place this call gives the soldier.
  Call(o, birch_enter_offscreen);
  WalkInStart(o, 8, kWalkTimer, 90, kAnims.walk[0]);
}
void WalkOn(const EnemyType&, uint32_t o) { WalkInStep(o, kWalkIn); }
constexpr EnemyStep kMode3[2] = {Mode3Start, WalkOn};
constexpr EnemyStep kMode6[2] = {Mode6Start, WalkOn};
void Mode3(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kMode3, 2, "walk-in step"); }
void Mode6(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kMode6, 2, "walk-in step"); }

void Mode4(const EnemyType&, uint32_t o) { EntryWalking(o, kAnims.walk[0], Retarget); }

void Mode5Start(const EnemyType&, uint32_t o) { EdgeWalkStart(o, kAnims.walk[0]); }
void Mode5Walk(const EnemyType&, uint32_t o) {
  if (EdgeWalkArrived(o)) Retarget(o);
}
constexpr EnemyStep kMode5[2] = {Mode5Start, Mode5Walk};
void Mode5(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kMode5, 2, "walk-in step"); }

// The position in this table is the entry mode's number, so the order must not change.
constexpr EnemyStep kModes[7] = {Mode0, Mode1, Mode2, Mode3, Mode4, Mode5, Mode6};

// ---- Behaviour states ------------------------------------------------------------------------

void SubEntry(const EnemyType& t, uint32_t o) { DispatchMode(t, o, kModes, 7); }

void SubWalk(const EnemyType&, uint32_t o) { WalkState(o, kReactClock, kWalkTimer, Decide); }

void SubAttack(const EnemyType&, uint32_t o) {
  // The walk timer also tells the two phases apart: while it is not zero the soldier closes in,
  // and once it is zero the swing clip is in charge.
  if (rd8(o + kWalkTimer) != 0) {
    if (CountDown(o, kWalkTimer)) {
      Anim(o, kAnims.attack[Stance(o)]);
      return Draw(o);
    }
    return WalkStep(o);
  }
  if (LastFrame39(o)) {
    // Counts the swing just finished. With 1 it reaches zero and the soldier walks again; with 2
    // one is left, and the swing below follows.
    if (CountDown(o, kSwings)) {
      return BackToWalk(o, Decide);
    }
    // The second swing takes the other stance, so a cut is followed by a thrust and a thrust by a
    // cut. The new clip carries its own stance number, which makes the change stick.
    Anim(o, kAnims.attack[Stance(o) ^ 1]);
    return Draw(o);
  }
  // Must come before Tick, which can move on to the next frame and so hide the end of the striking
  // one.
  SwingSound(o);
  Draw(o);
  Tick(o);
}

void SubWait(const EnemyType&, uint32_t o) {
  if (CountDown(o, kWaitTimer)) {
    return BackToWalk(o, Decide);
  }
  Draw(o);
  Tick(o);
}

void GetUpStart(const EnemyType&, uint32_t o) {
  if (!LastFrame39(o)) {
    Tick(o);
  } else {
    // Steps go up by twos, so 2 selects GetUpRest, the second entry of kGetUp.
    wr8(o + kStep4, 2);
    wr8(o + kRestTime, kGetUpTimes[Variant(o)][Rand() & 15]);
    Anim(o, kAnims.recover);
  }
  Draw(o);
}
void GetUpRest(const EnemyType&, uint32_t o) { GetUpRested(o, kRestTime, Decide); }
constexpr EnemyStep kGetUp[2] = {GetUpStart, GetUpRest};
void SubGetUp(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep4), kGetUp, 2, "get-up step"); }

// The sub-state byte is twice the index here: 4 is SubAttack, 6 SubWait and 8 SubGetUp. Moving an
// entry means changing each place that writes kSub.
constexpr EnemyStep kSubstates[5] = {SubEntry, SubWalk, SubAttack, SubWait, SubGetUp};

// ---- Reactions -------------------------------------------------------------------------------

void EndReaction(uint32_t o) { en::EndReaction(o, kWaitTimer, kSwings); }

void Launch(uint32_t o) { LaunchBack(o, 0x4C000, uint32_t(-0x6800), 0x2E000, kAnims.launch); }

void Fall(const EnemyType&, uint32_t o) {
  if (FallLands(o, CollideTick)) {
    // Added to, not set, because Fall stands at step 4 in kKnockBack and at step 2 in kLaunched.
    // Lie must directly follow it in both tables.
    wr8(o + kStep5, rd8(o + kStep5) + 2);
    Anim(o, kAnims.lying);
  }
  Draw(o);
}

void Lie(const EnemyType&, uint32_t o) {
  if (!FrameEnds(o)) {
    // The body keeps sliding at the speed left from the fall until the lying frame ends.
    wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
    Collide(o);
    Tick(o);
  } else {
    EndReaction(o);
    wr8(o + kSub, 8);
    Anim(o, kAnims.get_up);
    LongerByChance(o);
  }
  Draw(o);
}

void Flinch0(const EnemyType&, uint32_t o) { FlinchStart(o, kAnims.heavy, kAnims.light); }
void FlinchOn(const EnemyType&, uint32_t o) {
  // Both tests are needed: the first is true for the whole last frame, and the second waits for
  // its final tick.
  if (LastFrame39(o) && FrameEnds(o)) {
    EndReaction(o);
    return BackToWalk(o, Decide);
  }
  Draw(o);
  Tick(o);
}
constexpr EnemyStep kFlinch[2] = {Flinch0, FlinchOn};

void KnockBack(const EnemyType&, uint32_t o) {
  Call(o, birch_obj_target_player);
  wr8(o + kStep5, 2);
  // A heavy stun turns the slide into a launch, so the push and the slide clip below are skipped.
  if (HeavyStun(o)) return Launch(o);
  const bool left = rd8(o + kFacing) != 0;
  // The push goes against the facing: a soldier facing left is sent right at 0x3A000, or 3.625
  // with a 16-bit fraction.
  wr32(o + kVx, left ? 0x3A000u : uint32_t(-0x3A000));
  wr8(o + kPrevDir, left ? 24 : 8);
  Call(o, birch_spawn_type13);
  Anim(o, kAnims.slide);
  Draw(o);
}
void Slide(const EnemyType& t, uint32_t o) {
  // FlinchOn repeats the same test, finds it true and ends the reaction in this very pass.
  if (LastFrame39(o) && FrameEnds(o)) return FlinchOn(t, o);
  wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
  Collide(o);
  Tick(o);
  Draw(o);
}
constexpr EnemyStep kKnockBack[4] = {KnockBack, Slide, Fall, Lie};

void LaunchStep(const EnemyType&, uint32_t o) { Launch(o); }
constexpr EnemyStep kLaunched[3] = {LaunchStep, Fall, Lie};

void ReactFlinch(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep5), kFlinch, 2, "flinch step"); }
void ReactKnockBack(const EnemyType& t, uint32_t o) {
  Dispatch(t, o, rd8(o + kStep5), kKnockBack, 4, "knock-back step");
}
void ReactLaunched(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kStep5), kLaunched, 3, "launch step"); }
constexpr EnemyStep kReactions[3] = {ReactFlinch, ReactKnockBack, ReactLaunched};

constexpr EnemyStep kDefeat[4] = {birch_enemy_defeat_launch, birch_enemy_defeat_fall, birch_enemy_defeat_slide,
                                  birch_enemy_defeat_vanish};

void InitOwn(const EnemyType&, uint32_t o) {
  wr8(o + kWaitTimer, 0);
  wr8(o + kSwings, 0);
  // Starts the clock that SubWalk and MidPick pass on, so it must be set before the first
  // decision.
  wr8(o + kReactClock, 180);
}

}  // namespace

// The counts must agree with the lengths of kSubstates, kReactions and kDefeat, since the dispatch
// relies on them to stay inside each table. The score tables are passed as a pointer to their
// first row of two. Hooks left null are ones this type does without.
const EnemyType kEnemy0 = {
    .type = 0, .variants = 2, .vitality = kVitalities, .offsets_x = kOffsetsX, .offsets_z = kOffsetsZ,
    .hit_rows = kHitRows, .stun_rows = kStunRows, .limit_rows = kLimitRows,
    .spark_variant = 0, .spark_dx = 8, .spark_dy = 32, .spark_sound = 59, .defeat_sound = 52,
    .sound_after_award = false, .award_counts = false, .step_speed = 7, .short_main = false,
    .drop_table_low = 7, .drop_table_high = 7, .drops_low = kDropsLow, .drops_high = kDropsHigh,
    .sweep_a = kSweepA, .sweep_b = kSweepB, .score_first = kScoreFirst[0], .score_second = kScoreSecond[0],
    .substates = kSubstates, .substate_count = 5, .reactions = kReactions, .reaction_count = 3,
    .defeat = kDefeat, .defeat_count = 4,
    .model = {0x38000, -0x3800, 0x28000, 1, true, true, 4, kAnimDefeatLying},
    .defeat_anim = DefeatAnim0, .init_own = InitOwn, .init_after = nullptr, .per_pass = nullptr,
    .guard = nullptr,
};

}  // namespace birch::en

// The object to run is taken from cpu.a0, which the caller must have set.
void birch_enemy0_entry() { birch::en::birch_enemy_entry(birch::en::kEnemy0, cpu.a0); }
