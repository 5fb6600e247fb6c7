// Enemy type 13: an acrobat on foot. It walks in, crouches or stands in
// wait, or drops from a height; it circles its target, grabs a player from
// behind and turns about with him, throws knives (straight, or lobbed from
// its aim) and leaps to a spot right beside its target, from off the
// screen or by choice. Hit, it flinches, is knocked back onto its feet, or
// is launched and gets up.
#include "titles/birch/data/enemy_sprites_b.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/enemy_types.h"
#include "titles/birch/enemies/types.h"

namespace birch::en::t13 {

namespace {

namespace sp = birch::sprites;

// Shared by two states that don't overlap: AimAtTarget counts its 40 and then 20 passes in it,
// Lurk the pause before its get-up.
constexpr uint32_t kEntryTimer = kTimer;
// Byte fields, so a count can't go above 255. The move timer belongs to walking, the stand timer
// to StandState and the rest timer to GetUpState. The reaction timer runs down only in MoveState,
// so passes spent leaping, aiming or grabbing don't shorten it.
constexpr uint32_t kReactionTimer = 176, kMoveTimer = 177, kStandTimer = 178, kRestTimer = 179, kLook = 180;
constexpr uint32_t kTurnPending = 181;
constexpr uint32_t kCodeWalk = 32, kCodeGrab = 24;

// ---- Tables -------------------------------------------------------------------------

constexpr uint16_t kVitalities[2] = {40, 64};
constexpr int8_t kSigns[2][16] = {{1, -1, 1, -1, 1, 1, -1, 1, -1, 1, -1, 1, 1, -1, 1, 1},
                                  {1, -1, 1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1}};
constexpr auto kOffsetsX = SignedOffsets(kSigns, 80), kOffsetsZ = SignedOffsets(kSigns, 40);
// Only the grab (code 24) hurts.
constexpr uint8_t kHitRows[2][32] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 18},
                                     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 20}};
// Laid out like the hit rows, with one value at index 24, the grab's code: 9 and 10, half of that
// variant's hit value of 18 and 20.
constexpr uint8_t kStunRows[2][32] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 9},
                                      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 10}};
constexpr uint8_t kLimitRows[2][3] = {{18, 15, 12}, {20, 17, 14}};
// By variant; Knife writes it into the thrown object's damage byte, so a knife doesn't draw on the
// hit rows above.
constexpr uint8_t kKnifeHit[2] = {16, 18};

// Close codes: 0 grab approach, 2 leap, 4 retreat run, 6 stand.
constexpr uint8_t kCloseActions[2][4][32] = {
    {{0, 0, 0, 0, 2, 4, 6, 6, 0, 0, 0, 0, 2, 4, 6, 6, 0, 0, 0, 2, 4, 6, 6, 6, 0, 0, 0, 2, 4, 6, 6, 6},
     {0, 0, 0, 0, 2, 4, 6, 6, 0, 0, 0, 0, 2, 4, 6, 6, 0, 0, 0, 0, 2, 4, 6, 6, 0, 0, 0, 2, 2, 4, 6, 6},
     {0, 0, 0, 0, 2, 2, 4, 6, 0, 0, 0, 0, 2, 2, 4, 6, 0, 0, 0, 0, 2, 4, 6, 6, 0, 0, 0, 0, 2, 4, 6, 6},
     {0, 0, 0, 0, 0, 2, 4, 6, 0, 0, 0, 0, 2, 2, 4, 6, 0, 0, 0, 0, 2, 2, 4, 6, 0, 0, 0, 0, 2, 2, 4, 6}},
    // Against a target in frame class 17 or 18.
    {{2, 2, 2, 4, 4, 6, 6, 6, 2, 2, 2, 4, 4, 6, 6, 6, 2, 2, 2, 4, 6, 6, 6, 6, 2, 2, 2, 4, 6, 6, 6, 6},
     {2, 2, 2, 2, 4, 6, 6, 6, 2, 2, 2, 4, 4, 6, 6, 6, 2, 2, 2, 4, 4, 6, 6, 6, 2, 2, 2, 4, 6, 6, 6, 6},
     {2, 2, 2, 2, 4, 6, 6, 6, 2, 2, 2, 2, 4, 6, 6, 6, 2, 2, 2, 4, 4, 6, 6, 6, 2, 2, 2, 4, 4, 6, 6, 6},
     {2, 2, 2, 2, 4, 4, 6, 6, 2, 2, 2, 2, 4, 6, 6, 6, 2, 2, 2, 2, 4, 6, 6, 6, 2, 2, 2, 4, 4, 6, 6, 6}}};
// Far codes: 0 aim, 2 leap, 4 depth run, 6 fast approach.
constexpr uint8_t kFarActions[4][32] = {
    {0, 2, 6, 6, 6, 6, 6, 6, 0, 4, 6, 6, 6, 6, 6, 6, 2, 4, 6, 6, 6, 6, 6, 6, 2, 4, 6, 6, 6, 6, 6, 6},
    {0, 2, 4, 6, 6, 6, 6, 6, 0, 2, 4, 6, 6, 6, 6, 6, 2, 2, 4, 6, 6, 6, 6, 6, 2, 4, 6, 6, 6, 6, 6, 6},
    {0, 2, 2, 4, 6, 6, 6, 6, 0, 2, 4, 4, 6, 6, 6, 6, 2, 2, 4, 6, 6, 6, 6, 6, 2, 2, 4, 6, 6, 6, 6, 6},
    {0, 2, 2, 4, 4, 6, 6, 6, 0, 2, 2, 4, 6, 6, 6, 6, 2, 2, 2, 4, 6, 6, 6, 6, 2, 2, 4, 4, 6, 6, 6, 6}};
// Mid codes: 0 walk to the first offset point, 2 aim, 4 leap, 6 fast walk
// to the second.
constexpr uint8_t kMidActions[2][16] = {{0, 0, 0, 2, 4, 6, 6, 6, 0, 0, 0, 4, 6, 6, 6, 6},
                                        {0, 0, 0, 2, 4, 6, 6, 6, 0, 0, 2, 4, 4, 6, 6, 6}};
// Roam codes: 0 turning walk, 2 aim, 4 leap.
constexpr uint8_t kRoamActions[2][16] = {{0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 2, 4},
                                         {0, 0, 0, 0, 0, 0, 2, 4, 0, 0, 0, 0, 0, 2, 2, 4}};
// Passes that GetUpState keeps the ready pose, by variant and a random 0-15. The averages are 45
// for variant 0 and 34 for variant 1, so the second is back in action sooner.
constexpr uint8_t kRestTimes[2][16] = {{16, 16, 16, 32, 32, 32, 64, 128, 16, 16, 32, 32, 32, 64, 64, 128},
                                       {16, 16, 16, 16, 32, 32, 32, 64, 16, 16, 16, 16, 32, 32, 64, 128}};
// X and Z offsets from the target, written for one that faces right (facing 0): entries 0-2 lie
// behind it, 3-5 in front. PlaceLeap negates X for the other facing, so the meaning of behind and
// in front holds.
constexpr int16_t kLeapSpots[6][2] = {{-96, 12}, {-96, -12}, {-40, 0}, {40, 0}, {96, 12}, {96, -12}};
// Read at 64 x variant + 16 x the stage look + 0-31: the rows overlap.
constexpr uint8_t kLeapChoice[128] = {
    0, 1, 2, 3, 3, 3, 4, 5, 0, 1, 2, 3, 3, 3, 4, 5, 0, 2, 2, 3, 3, 4, 4, 5, 1, 2, 2, 3, 3, 4, 5, 5,
    0, 1, 2, 2, 3, 3, 4, 5, 0, 1, 2, 2, 3, 3, 4, 5, 0, 1, 2, 2, 3, 3, 4, 5, 0, 1, 2, 3, 3, 3, 4, 5,
    0, 0, 1, 2, 2, 3, 3, 4, 0, 1, 1, 2, 2, 3, 3, 5, 0, 1, 2, 2, 3, 3, 4, 5, 0, 1, 2, 2, 3, 3, 4, 5,
    0, 0, 1, 2, 2, 2, 3, 4, 0, 0, 1, 2, 2, 3, 3, 4, 0, 1, 1, 2, 2, 3, 3, 5, 0, 1, 1, 2, 2, 3, 3, 5};

constexpr uint16_t kDropsLow[2][4] = {{0x0704, 0x0703, 0, 0}, {0x0704, 0x0703, 0, 0}};
constexpr uint16_t kDropsHigh[2][4] = {{0x0902, 0, 0, 0}, {0x0902, 0, 0, 0}};
constexpr uint16_t kSweepA[2] = {0x0902, 0x0902};
constexpr uint16_t kSweepB[2] = {0x0705, 0x0705};
constexpr uint8_t kScoreHitter[4][2] = {{0x10, 0x18}, {0x28, 0x34}, {0x38, 0x44}, {0x44, 0x58}};
constexpr uint8_t kScoreOthers[4][2] = {{0x04, 0x08}, {0x10, 0x18}, {0x1C, 0x28}, {0x28, 0x34}};

// ---- Animations -------------------------------------------------------------------------

enum Clip : uint32_t {
  // The values index Chains, so kAnimCount has to stay last: it sizes that array.
  kWalk, kIdle, kCrouch, kGetUp, kStand, kWindUp, kLeap, kGrabClip, kAimHigh, kAimLow, kThrow, kReady, kFlinchA,
  kFlinchB, kKnockBack, kLaunch, kLying, kAnimCount
};

struct Chains {
  uint32_t chain[kAnimCount];
};
// The chains live here for the whole run, while kChains keeps only a number for each. A new clip
// or longer frame lists need room in these 2048 bytes.
uint8_t g_area[2048];

Chains MakeChains() {
  ChainWriter w(g_area, sizeof g_area, EnemyFigureAttribute(sp::kAcrobatPalette), kEnemyFigurePartList);
  auto t = [](uint32_t pose) { return sp::AcrobatTile(pose); };
  Chains c{};
  // A frame gives tile, passes, the byte at +38, the byte at +39 and the frame code, with an
  // optional flag set only on the two reaching frames of the grab. Clips hold at their end unless
  // loop is asked for; the states that wait on EndOnB38 are given holding clips.
  auto put = [&](Clip a, std::initializer_list<EnemyFrame> f, bool loop = false) {
    c.chain[a] = w.Chain(f, loop ? ChainEnd::kLoop : ChainEnd::kHold, kMark38);
  };
  put(kWalk, {{t(sp::kFoeWalkA), 7, 0, 0, kCodeWalk}, {t(sp::kFoeWalkB), 7, 0, 0, kCodeWalk}}, true);
  put(kIdle, {{t(sp::kFoeStand), 40, 0, 0, 23}, {t(sp::kFoeTaunt), 20, 0, 0, 23}}, true);
  put(kCrouch, {{t(sp::kFoeCrouch), 60, 0, 0, 22}}, true);
  put(kGetUp, {{t(sp::kFoeCrouch), 10, 0, 0, 18}, {t(sp::kFoeStandB), 8, 0, 0, 23}});
  put(kStand, {{t(sp::kFoeStand), 30, 0, 0, 23}, {t(sp::kFoeStandB), 30, 0, 0, 23}}, true);
  put(kWindUp, {{t(sp::kFoeCrouch), 8, 0, 0, 22}, {t(sp::kFoeCrouch), 4, 0, 0, 22}});
  put(kLeap, {{t(sp::kFoeLaunch), 14, 0, 0, 22}, {t(sp::kFoeCrouch), 8, 0, 0, 22}});
  // The reach (+38 nonzero) ends at the frame of +38 0 unless it closed on
  // a player; holding, the frame of +38 1 turns about with him, and the one
  // of +39 2 lets go.
  put(kGrabClip, {{t(sp::kFoeGrab), 6, 2, 0, kCodeGrab, true},
              {t(sp::kFoeThrust), 10, 2, 0, kCodeGrab, true},
              {t(sp::kFoeStandB), 6, 0, 0, 23},
              {t(sp::kFoeGrab), 12, 2, 0, kCodeGrab},
              {t(sp::kFoeBackA), 10, 1, 0, kCodeGrab},
              {t(sp::kFoeGrab), 12, 2, 0, kCodeGrab},
              {t(sp::kFoeStrike), 8, 2, 2, kCodeGrab},
              {t(sp::kFoeStand), 6, 0, 0, 23}});
  put(kAimHigh, {{t(sp::kFoeCheer), 60, 0, 0, 23}}, true);
  put(kAimLow, {{t(sp::kFoeWindUp), 60, 0, 0, 23}}, true);
  // The knife leaves at the frame of +39 2.
  put(kThrow, {{t(sp::kFoeWindUp), 8, 0, 2, 23}, {t(sp::kFoeStrike), 10, 0, 0, 23}, {t(sp::kFoeStand), 4, 0, 0, 23}});
  put(kReady, {{t(sp::kFoeStandB), 20, 0, 0, 23}}, true);
  put(kFlinchA, {{t(sp::kFoeFlinch), 10, 0, 0, 16}});
  put(kFlinchB, {{t(sp::kFoeHeavy), 14, 0, 0, 17}, {t(sp::kFoeFlinch), 6, 0, 0, 17}});
  put(kKnockBack, {{t(sp::kFoeHeavy), 60, 0, 0, 17}});
  put(kLaunch, {{t(sp::kFoeHeavy), 6, 0, 0, 17}, {t(sp::kFoeLaunch), 60, 0, 0, 17}});
  put(kLying, {{t(sp::kFoeLie), 48, 0, 0, 18}});
  return c;
}
const Chains kChains = MakeChains();

void StartAnim(uint32_t o, Clip a) { Anim(o, kChains.chain[a]); }

// ---- Small steps -----------------------------------------------------------------------

bool FacingRight(uint32_t o) { return rd8(o + kFacing) == 0; }

// The step into the move state: the nearest player, one pass to the aim.
void MovePrepare(uint32_t o) {
  TargetNearest(o);
  // With a count of 1 the next MoveState pass runs it out and goes straight to Decide, so no
  // walking is done on this direction first.
  wr8(o + kMoveTimer, 1);
  AimOffset(o);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
}

void Decide(uint32_t o);

// Where Move gets its direction: from one of the two offset points, from one turning step toward
// the first, from the caller's fixed value, or away from the target. The direction argument is
// read for kFixed alone.
enum class Aim { kOffset, kOffset2, kTurnToOffset, kFixed, kAway };
// A move of `passes` at a speed along a direction, and its first pass.
void Move(uint32_t o, uint32_t speed, uint32_t passes, Aim aim, uint32_t direction = 0) {
  // State 2 hands the remaining passes to MoveState. The first step is taken at the end of this
  // method, so a count of 7 gives this step and six more there; the seventh count calls Decide
  // instead of walking.
  wr8(o + kSub, 2);
  SetStepTable(o, speed);
  wr8(o + kMoveTimer, passes);
  switch (aim) {
    case Aim::kOffset: AimOffset(o); break;
    case Aim::kOffset2: AimOffset2(o); break;
    case Aim::kTurnToOffset: {
      // One step from the previous direction, up while the aim lies less
      // than half a turn up from it (so also when it is the same).
      AimOffset(o);
      // Directions run 0-31 and wrap. From 30 with the aim at 2, up is 4 and the result is 31;
      // from 2 with the aim at 30, up is 28 and the result is 1. Either way it turns along the
      // shorter arc.
      const uint32_t previous = rd8(o + kDirectionSaved), up = (rd8(o + kDirection) - previous) & 31;
      wr8(o + kDirection, (previous + (up < 16 ? 1 : 31)) & 31);
      break;
    }
    case Aim::kFixed: wr8(o + kDirection, direction); break;
    case Aim::kAway: Target(o); FaceAway(o); break;
  }
  // The walk frames carry code 32, so a move that follows another move keeps the clip running;
  // restarting it at each decision would hold the legs on the first frame.
  if (rd8(o + kAttackId) != kCodeWalk) StartAnim(o, kWalk);
  WalkStep(o);
}

void TurningWalk(uint32_t o) { Move(o, 7, 7, Aim::kTurnToOffset); }
void BackOff(uint32_t o) { Move(o, 8, 11, Aim::kAway); }
// Facing right it runs toward -X (direction 24), facing left toward +X.
void RetreatRun(uint32_t o) { Move(o, 12, 22, Aim::kFixed, FacingRight(o) ? 24 : 8); }
// Directions 0 and 16 are opposite and run along the depth axis. Its own Z alone chooses between
// them; where the target stands plays no part.
void DepthRun(uint32_t o) { Move(o, 12, 11, Aim::kFixed, S16(o, kZi) < 60 ? 0 : 16); }
// Squares the present direction to plain sideways while keeping its half: 5 becomes 8 (+X), 20
// becomes 24 (-X). It is the longest of the moves, 39 passes.
void SideStep(uint32_t o) { Move(o, 8, 39, Aim::kFixed, rd8(o + kDirection) < 16 ? 8 : 24); }

// Enters a state at its first phase. The states with phases read kStep4 0 as their beginning, so a
// value left by the state before would skip the wind-up or the reach. It draws here because the
// state that hands over returns without drawing.
void StartState(uint32_t o, uint32_t state, Clip a) {
  wr8(o + kSub, state);
  wr8(o + kStep4, 0);
  StartAnim(o, a);
  Draw(o);
}
void LeapStart(uint32_t o) { StartState(o, 6, kWindUp); }
void GrabStart(uint32_t o) { StartState(o, 4, kGrabClip); }
// The look picks the pose here and the knife's variant later. The 40 passes are the first phase of
// AimAtTarget, which sets 20 for the second.
void AimStart(uint32_t o) {
  StartState(o, 8, rd8(o + kLook) != 0 ? kAimHigh : kAimLow);
  wr8(o + kEntryTimer, 40);
}
void ThrowStart(uint32_t o) { StartState(o, 10, kThrow); }
void StandStart(uint32_t o) {
  wr8(o + kStandTimer, 60);
  StartState(o, 12, kStand);
}

void CloseAct(uint32_t o, uint32_t code) {
  switch (code) {
    case 0: return GrabStart(o);
    case 2: return LeapStart(o);
    case 4: return RetreatRun(o);
    default: return StandStart(o);
  }
}

// Decide has already turned it toward the target on each way into this method, which is what gives
// the facing test below its meaning.
void ClosePick(uint32_t o) {
  MirrorOffsets(o);
  const uint32_t t = Target(o), row = rd8(o + kLevel) & 3;
  // The window is -48..147, as the program tests it.
  if (Within(Dx(o), -48, 147)) {
    // Facing the target and sharing its facing means being at its back: the grab is then certain
    // and no random number is drawn. The window is lopsided, so a dx of 60 gets here while -60
    // falls through to the far codes.
    if (rd8(t + kFacing) == rd8(o + kFacing)) return GrabStart(o);
    const uint32_t code = rd8(t + kAttackId);
    return CloseAct(o, kCloseActions[code == 17 || code == 18 ? 1 : 0][row][Rand() & 31]);
  }
  switch (kFarActions[row][Rand() & 31]) {
    case 0: return AimStart(o);
    case 2: return LeapStart(o);
    case 4: return DepthRun(o);
    default: return Move(o, 12, 13, Aim::kOffset2);
  }
}

// A player within reach takes precedence over the mid table. The table row goes by variant,
// whereas ClosePick's rows go by level.
void MidPick(uint32_t o) {
  if (PlayerInReach(o, 88)) return ClosePick(o);
  switch (kMidActions[rd8(o + kVariant) & 1][Rand() & 15]) {
    case 0: return Move(o, 7, 7, Aim::kOffset);
    case 2: return AimStart(o);
    case 4: return LeapStart(o);
    default: return Move(o, 12, 15, Aim::kOffset2);
  }
}

void OffLanePick(uint32_t o) {
  if (PlayerInReach(o, 88)) return ClosePick(o);
  // Throwing needs the target in its lane, dz -7 to 8. Variant 0 throws on one draw in four,
  // variant 1 on two in four; otherwise the roam codes below decide.
  if (Within(Dz(o), -7, 8)) {
    const uint32_t r = Rand() & 3;
    if (r == 0 || (r == 1 && rd8(o + kVariant) == 1)) return ThrowStart(o);
  }
  // At most one random reaction per 180 passes of MoveState. The timer is set again before the
  // call, and the roam pick is made in either case.
  if (rd8(o + kReactionTimer) == 0) {
    wr8(o + kReactionTimer, 180);
    Call(o, birch_obj_random_reaction);
  }
  switch (kRoamActions[rd8(o + kVariant) & 1][Rand() & 15]) {
    case 0: return TurningWalk(o);
    case 2: return AimStart(o);
    default: return LeapStart(o);
  }
}

// Sorts the target by distance, widest windows first, so each later test can rely on the earlier
// ones. With dz 0, a dx of 200 gives the turning walk, 130 OffLanePick, 100 MidPick, 50 ClosePick
// and 10 BackOff. With dx 10, a dz of 15 gives SideStep and a dz of 10 BackOff. Each outcome sets
// its own state, so callers return right after it.
void Decide(uint32_t o) {
  wr8(o + kSub, 2);
  // Out of view it doesn't walk back: the leap puts it down near its target, or near the middle of
  // the screen if the target is out of play.
  if (!Visible(o)) return LeapStart(o);
  FaceTarget(o);
  const int32_t dx = Dx(o), dz = Dz(o);
  if (!Within(dz, -24, 23)) return OffLanePick(o);
  if (!Within(dx, -144, 143)) return TurningWalk(o);
  if (!Within(dx, -112, 111)) return OffLanePick(o);
  if (Within(dz, -7, 8)) {
    if (!Within(dx, -88, 87)) return MidPick(o);
    if (!Within(dx, -32, 31)) return ClosePick(o);
    return BackOff(o);
  }
  if (!Within(dx, -32, 31)) return MidPick(o);
  if (!Within(dz, -12, 11)) return SideStep(o);
  BackOff(o);
}

// ---- Leaps and throws -------------------------------------------------------------------

void PlaceLeap(uint32_t o) {
  const uint32_t t = Target(o);
  // The highest index is 64 + 16 + 31 = 111, inside the 128 entries. Masking variant and look to
  // one bit keeps it so, whatever else the bytes hold.
  const uint32_t k = kLeapChoice[64 * (rd8(o + kVariant) & 1) + 16 * (rd8(o + kLook) & 1) + (Rand() & 31)];
  int32_t dx = kLeapSpots[k][0];
  const int32_t dz = kLeapSpots[k][1];
  if (rd8(t + kFacing) != 0) dx = -dx;
  if (InPlay(t)) {
    int32_t x = S16(t, kXi) + dx;
    // A spot outside the 384 px view moves to the target's other side. With the target at screen x
    // 340 and dx 96, 436 is too far, and taking off 192 gives 244, which is 340 - 96.
    if (!Within(x - ScrollX(), 0, 383)) x -= 2 * dx;
    wr16(o + kXi, uint32_t(x));
    wr16(o + kZi, uint32_t(S16(t, kZi) + dz));
  } else {
    // With no target in play the spot is taken around the middle of the view, 192 px from its left
    // edge, at depth 56.
    wr16(o + kXi, uint32_t(ScrollX() + 192 + dx));
    wr16(o + kZi, uint32_t(56 + dz));
  }
  Collide(o);
}

void TakeOff(uint32_t o) {
  // Clears the whole 32-bit height, fraction included, so a leap from the ledge ends on the
  // ground. Status 1 matters for that entry too: Lurk leaves it at 3 until this point. The move to
  // the new spot is made at once, and the leap clip then plays there.
  wr32(o + kY, 0);
  wr8(o + kStatus, 1);
  wr8(o + kStep4, 2);
  PlaceLeap(o);
  Sound(77);
  StartAnim(o, kLeap);
}

// Returns the new object, or 0 when the pool has none (d0 not 0). The throwers then skip their
// settings, and the throwing state goes on without a knife. Speed and gravity are left for the
// caller to fill in.
uint32_t Knife(uint32_t o) {
  Call(o, birch_obj_alloc_b);
  if (cpu.d0 != 0) return 0;
  const uint32_t b = cpu.a1, target = rd8(o + kTargetIndex);
  wr8(b + kStatus, 1);
  wr16(b + kRoutine, 0);
  wr16(b + kWork4, 0);
  wr8(b + kType, 1);
  wr8(b + kDamage, kKnifeHit[rd8(o + kVariant) & 1]);
  // The knife's variant is the thrower's look, not the thrower's variant; that one went into the
  // damage.
  wr8(b + kVariant, rd8(o + kLook));
  wr8(b + kTargetIndex, target);
  wr8(b + kPlayerRef, target);
  wr32(b + kX, rd32(o + kX));
  wr32(b + kZ, rd32(o + kZ));
  // Positions are 16.16 fixed point, so this adds 48 px to the thrower's height.
  wr32(b + kY, rd32(o + kY) + (48u << 16));
  wr8(b + kFacing, rd8(o + kFacing));
  return b;
}

// Lobbed back over its shoulder from the aim, or thrown flat ahead.
void ThrowArc(uint32_t o) {
  const uint32_t b = Knife(o);
  if (b == 0) return;
  const bool left = !FacingRight(o);
  // In 16.16, 0x26000 is 2.375 px upward and 0x16000 is 1.375 px sideways, with the sign against
  // the facing. It starts 20 px behind the thrower.
  wr32(b + kVy, 0x26000);
  wr32(b + kGravity, uint32_t(-0x5800));
  wr16(b + kXi, rd16(b + kXi) + uint32_t(left ? 20 : -20));
  wr32(b + kVx, left ? 0x16000 : uint32_t(-0x16000));
}

void ThrowFlat(uint32_t o) {
  const uint32_t b = Knife(o);
  if (b == 0) return;
  const bool left = !FacingRight(o);
  // No upward speed, a weaker pull than the lob's, and 3.125 px per step (0x32000) along the
  // facing, from 64 px ahead of the thrower.
  wr32(b + kVy, 0);
  wr32(b + kGravity, uint32_t(-0x3800));
  wr16(b + kXi, rd16(b + kXi) + uint32_t(left ? -64 : 64));
  wr32(b + kVx, left ? uint32_t(-0x32000) : 0x32000);
}

// ---- States -----------------------------------------------------------------------------

void Arrive(uint32_t o);

void MoveState(uint32_t o) {
  if (rd8(o + kReactionTimer) != 0) wr8(o + kReactionTimer, rd8(o + kReactionTimer) - 1);
  // A target that has left play is replaced before the count is tested, since Decide measures its
  // distances from the target.
  if (!TargetInPlay(o)) PickNearest(o);
  if (CountDown(o, kMoveTimer)) return Decide(o);
  FaceTarget(o);
  WalkStep(o);
}

// The first phase only holds the pose for 40 passes. The second watches the lane for 20: once dz
// is within -7 to 8 it changes to the flat throw, and if that doesn't happen it lobs a knife and
// decides anew.
void AimAtTarget(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    DrawTick(o);
    if (!CountDown(o, kEntryTimer)) return;
    wr8(o + kStep4, 2);
    wr8(o + kEntryTimer, 20);
    return;
  }
  FaceTarget(o);
  if (Within(Dz(o), -7, 8)) return ThrowStart(o);
  DrawTick(o);
  if (!CountDown(o, kEntryTimer)) return;
  ThrowArc(o);
  wr8(o + kStep4, 0);
  Decide(o);
}

void ThrowState(uint32_t o) {
  if (EndOnB38(o)) return Decide(o);
  // The frame with +39 2 stays for 8 passes; asking for its end as well lets go of one knife
  // instead of eight. The test comes before DrawTick, which moves the clip on.
  if (rd8(o + kFrameB39) == 2 && FrameEnds(o)) {
    ThrowFlat(o);
    Sound(66);
  }
  DrawTick(o);
}

// Phase 0 plays the wind-up and ends in TakeOff, which has already set the new position. Phase 2
// only waits for the leap clip to finish, so nothing here moves the object.
void LeapState(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    if (EndOnB38(o)) {
      TakeOff(o);
      return Draw(o);
    }
    return DrawTick(o);
  }
  if (!EndOnB38(o)) return DrawTick(o);
  wr8(o + kStep4, 0);
  Decide(o);
}

void StandState(uint32_t o) {
  if (CountDown(o, kStandTimer)) return Decide(o);
  FaceTarget(o);
  DrawTick(o);
}

// Phase 0 starts no clip of its own: it plays out the one it was entered with, then draws a rest
// time and holds the looping ready pose until that runs out.
void GetUpState(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    if (EndOnB38(o)) {
      wr8(o + kStep4, 2);
      wr8(o + kRestTimer, kRestTimes[rd8(o + kVariant) & 1][Rand() & 15]);
      StartAnim(o, kReady);
    } else {
      Tick(o);
    }
    return Draw(o);
  }
  // Off the screen the rest is skipped.
  if (Visible(o) && !CountDown(o, kRestTimer)) return DrawTick(o);
  wr8(o + kStep4, 0);
  Decide(o);
}

// The grab: the reach closes on a player it touched from behind, or gives
// way to the aim; holding him it turns about and lets go.
void GrabState(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    if (rd8(o + kGrab) != 0) {
      const uint32_t p = Hitter(o);
      // Code 14 counts as a guard only while the player faces the opposite way to the acrobat;
      // from behind it doesn't help him. A guard, or something that isn't a player, ends the grab
      // and turns it into an aim.
      const bool guards = p != 0 && rd8(p + kAttackId) == 14 && rd8(p + kFacing) != rd8(o + kFacing);
      if (!IsPlayer(p) || guards) {
        wr8(o + kGrab, 0);
        return AimStart(o);
      }
      wr8(o + kStep4, 2);
      // The clip isn't restarted for the hold: it runs on from the reaching frames into the
      // holding ones. The player is given this object's handle and starts at grabbed state 0.
      wr8(o + kTurnPending, 1);
      wr8(p + kEarlyPass, 1);
      wr16(p + kPlGrabber, Handle(o));
      wr8(p + kPlGrabbedState, 0);
      return DrawTick(o);
    }
    // Nothing was caught by the end of the third frame, the first with +38 0, after 6 + 10 + 6 =
    // 22 passes.
    if (rd8(o + kFrameB38) == 0 && FrameEnds(o)) return AimStart(o);
    return DrawTick(o);
  }
  if (EndOnB38(o)) {
    wr8(o + kGrab, 0);
    wr8(o + kStep4, 0);
    return Decide(o);
  }
  // The frame with +38 1 lasts 10 passes, and the pending flag makes the turn happen once. Facing
  // and the attribute's bit 0x20 flip together; changing only one would leave the picture looking
  // against the facing. Letting go waits until the turn is done.
  if (rd8(o + kTurnPending) != 0 && rd8(o + kFrameB38) == 1) {
    wr8(o + kFacing, rd8(o + kFacing) ^ 0x20);
    wr16(o + kAttribute, rd16(o + kAttribute) ^ 0x20);
    wr8(o + kTurnPending, 0);
    Sound(66);
  } else if (rd8(o + kTurnPending) == 0 && rd8(o + kFrameB39) == 2 && FrameEnds(o)) {
    wr8(o + kGrab, 0);
  }
  DrawTick(o);
}

// kSub counts in twos, so state s is entry s / 2: 6 is LeapState, 14 GetUpState. Moving an entry
// means changing the numbers given to StartState, those written to kSub directly and the 14 in
// kFoot.
const EnemyStep kSubstates[8] = {Step<Arrive>,     Step<MoveState>,  Step<GrabState>,  Step<LeapState>,
                                 Step<AimAtTarget>, Step<ThrowState>, Step<StandState>, Step<GetUpState>};

// ---- Entry styles -----------------------------------------------------------------------

void EnterMove(uint32_t o) {
  wr8(o + kStep4, 0);
  wr8(o + kSub, 2);
  MovePrepare(o);
}

void WalkIn(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    SetStepTable(o, 7);
    wr8(o + kDirectionSaved, rd8(o + kDirection));
    wr8(o + kMoveTimer, 60);
    StartAnim(o, kWalk);
    wr8(o + kStep4, 2);
  }
  StepDir(o);
  Collide(o);
  DrawTick(o);
  // Ends after 60 passes, or sooner once a player is in reach. The step has been taken and drawn
  // by then, so EnterMove only prepares the next pass.
  if (PlayerInReach(o, 88) || CountDown(o, kMoveTimer)) EnterMove(o);
}

// Waiting out of the hit passes (crouched, or high on a ledge) until the
// screen reaches it, then a pause and the get-up; `then` follows it.
void Lurk(uint32_t o, uint32_t pause, int32_t height, void (*then)(uint32_t)) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kStatus, 3);
      if (height != 0) wr16(o + kYi, uint32_t(height));
      StartAnim(o, kCrouch);
      wr8(o + kStep4, 2);
      return Draw(o);
    case 2:
      DrawTick(o);
      // It stays put while more than 336 px right of the view's left edge. With the scroll at 1000
      // it wakes at X 1336, 48 px inside the right edge.
      if (S16(o, kXi) > ScrollX() + 336) return;
      wr8(o + kEntryTimer, pause);
      wr8(o + kStep4, 4);
      return;
    case 4:
      DrawTick(o);
      if (!CountDown(o, kEntryTimer)) return;
      // Only the crouching entry comes back to status 1 here. The one on the ledge keeps 3 through
      // its get-up and wind-up, until TakeOff.
      if (height == 0) wr8(o + kStatus, 1);
      StartAnim(o, kGetUp);
      wr8(o + kStep4, 6);
      return;
    default: {
      const bool end = EndOnB38(o);
      DrawTick(o);
      if (end) then(o);
      return;
    }
  }
}

void FromLedge(uint32_t o) {
  // The target has to be chosen before the leap, because PlaceLeap reads it when the wind-up ends.
  TargetNearest(o);
  LeapStart(o);
}

void LeapIn(uint32_t o) {
  TargetNearest(o);
  PlaceLeap(o);
  // Joins LeapState at phase 2, so there is no wind-up: it appears at the spot with the leap clip
  // already running.
  wr8(o + kSub, 6);
  wr8(o + kStep4, 2);
  Sound(77);
  StartAnim(o, kLeap);
  Draw(o);
}

void Waiting(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    StartAnim(o, kIdle);
    wr8(o + kStep4, 2);
  }
  if (!PlayerWithin(o, 128)) return DrawTick(o);
  StartAnim(o, kStand);
  wr8(o + kStep4, 0);
  // Joins StandState with 30 passes instead of the 60 of StandStart. MovePrepare supplies the
  // target that state turns to.
  wr8(o + kStandTimer, 30);
  wr8(o + kSub, 12);
  MovePrepare(o);
  Draw(o);
}

void Arrive(uint32_t o) {
  // Remap has brought the style down to 0-4 by now, with 5, 6 and 7 arriving as 0, 2 and 4. Since
  // it also turns 4 into 0, the ledge entry is reached from style 7.
  if (!ModeInRange(kEnemy13, o, 5)) return;
  switch (rd8(o + kSubvariant)) {
    case 0: return WalkIn(o);
    case 1: return Lurk(o, 30, 0, EnterMove);
    case 2: return LeapIn(o);
    case 3: return Waiting(o);
    default: return Lurk(o, 60, 48, FromLedge);
  }
}

// ---- Reactions --------------------------------------------------------------------------

void ReactionEnds(uint32_t o) {
  // A hit can break in at any phase, so the leftovers of the broken state go too: a stand time, or
  // a turn still pending from a grab.
  for (uint32_t f : {kHitMark, kReaction, kStep5, kInReaction, kStandTimer, kTurnPending, kAirborne}) wr8(o + f, 0);
  wr8(o + kStep4, 0);
}

uint32_t FootAnim13(FootAnim which) {
  // Listed in the order of the FootAnim values, which index it directly.
  static constexpr Clip kClips[5] = {kFlinchA, kFlinchB, kKnockBack, kLaunch, kGetUp};
  return kChains.chain[kClips[which]];
}
// A grip lets go at every reaction's start; the launch ends in the get-up.
constexpr FootReactions kFoot = {FootAnim13, 14, ReactionEnds, Decide, true};

void Flinch(uint32_t o) { FootFlinch(kFoot, o); }
void KnockBack(uint32_t o) { FootKnockBack(kFoot, o); }
void Launch(uint32_t o) { FootLaunch(kFoot, o); }

const EnemyStep kReactions[3] = {Step<Flinch>, Step<KnockBack>, Step<Launch>};

// ---- Defeat -----------------------------------------------------------------------------

// Whatever it held it lets go as it falls.
void DefeatLaunch13(const EnemyType& t, uint32_t o) {
  wr8(o + kGrab, 0);
  birch_enemy_defeat_launch(t, o);
}

const EnemyStep kDefeat[3] = {DefeatLaunch13, birch_enemy_defeat_fall, birch_enemy_defeat_vanish};

// Any request other than the launch gets the lying clip.
uint32_t DefeatAnim13(uint32_t which) { return kChains.chain[which == kAnimDefeatLaunch ? kLaunch : kLying]; }

void InitOwn(const EnemyType&, uint32_t o) {
  wr8(o + kStandTimer, 0);
  wr8(o + kTurnPending, 0);
  // The first random reaction has to wait 180 passes of MoveState, like those after it.
  wr8(o + kReactionTimer, 180);
}

// The stage look: 1 in stages 0, 2, 4 and 6.
void InitAfter(const EnemyType&, uint32_t o) { wr8(o + kLook, (rd8(A5() + kStage) & 1) == 0 ? 1 : 0); }

}  // namespace

// Styles 4-7 come under conditions: 4 only past the stage's level gate, 5
// and 6 only with more players (as 0 and 2), 7 as 4 without the gate.
bool Remap(uint32_t o) {
  const uint32_t a5 = A5(), style = rd8(o + kSubvariant);
  const bool one_player = rd8(a5 + kPlayerCount) == 1;
  bool keep = true;
  uint32_t to = style;
  switch (style) {
    case 4: {
      // Read as signed bytes. Style 4 stays when the level is 15 or above its start value: with
      // both at 3 the object is released, with 4 against 3 it walks in.
      const int8_t now = int8_t(rd8(a5 + kLevel1Now)), start = int8_t(rd8(a5 + kLevel1Start));
      keep = now == 15 || now > start;
      to = 0;
      break;
    }
    case 5: keep = !one_player; to = 0; break;
    case 6: keep = !one_player; to = 2; break;
    case 7: to = 4; break;
    default: break;
  }
  // After the release the object is no longer this enemy's to use, so false tells the entry point
  // to leave it alone for this pass.
  if (!keep) {
    Call(o, ::birch_enemy_release);
    return false;
  }
  wr8(o + kSubvariant, to);
  return true;
}

}  // namespace birch::en::t13

namespace birch::en {

using namespace t13;

// The tables behind it are bare pointers, so the counts here must follow them: two variants mean
// two rows in each table by variant, and there are 8 substates, 3 reactions and 3 defeat steps.
const EnemyType kEnemy13 = {
    .type = 13, .variants = 2, .vitality = kVitalities, .offsets_x = kOffsetsX.v, .offsets_z = kOffsetsZ.v,
    .hit_rows = kHitRows, .stun_rows = kStunRows, .limit_rows = kLimitRows,
    .spark_variant = 2, .spark_dx = 10, .spark_dy = 32, .spark_sound = 60, .defeat_sound = 46,
    .sound_after_award = false, .award_counts = false, .step_speed = 9, .short_main = false,
    .drop_table_low = 4, .drop_table_high = 7, .drops_low = kDropsLow, .drops_high = kDropsHigh,
    .sweep_a = kSweepA, .sweep_b = kSweepB, .score_first = kScoreHitter[0], .score_second = kScoreOthers[0],
    .substates = kSubstates, .substate_count = 8, .reactions = kReactions, .reaction_count = 3,
    .defeat = kDefeat, .defeat_count = 3,
    .model = {0x34000, -0x3000, 0x2A000, 1, true, true, 4, kAnimDefeatLying},
    .defeat_anim = DefeatAnim13, .init_own = InitOwn, .init_after = InitAfter, .per_pass = nullptr,
    .guard = nullptr,
};

}  // namespace birch::en

void birch_enemy13_entry() {
  const uint32_t o = cpu.a0;
  // The remap must not run twice on one object: 7 becomes 4, and a second run would test that 4
  // against the level and turn it into 0. Hence it is tied to routine 0, before set-up.
  if (rd8(o + birch::obj::kRoutine) == 0 && !birch::en::t13::Remap(o)) return;
  birch::en::birch_enemy_entry(birch::en::kEnemy13, o);
}
