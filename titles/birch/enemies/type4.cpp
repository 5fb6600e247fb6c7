// Enemy type 4: the light foot soldier, sent in many ways (standing in
// wait, walking or running in from the edges, dropping onto a player,
// hidden until its moment, or only as an extra when more than one player
// takes part); it closes in, lines up and strikes with single blows, a
// double blow, a four-blow combo or a running charge. Four variants differ
// in vitality, look and palette.
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/enemy_types.h"
#include "titles/birch/enemies/types.h"

namespace birch::en::t4 {

namespace {

namespace sp = birch::sprites;

constexpr uint32_t kPalette = kWork44, kReactionTimer = 176, kWalkTimer = 177, kWaitTimer = 178, kStandTime = 179;
constexpr uint32_t kLook = 180;
// Frame codes that the clips below carry in their frames and that the steps read back from
// kAttackId to learn which clip is running. A number changed in a clip but not here would break
// the tests in WalkAnim, MidPick and WalkState.
constexpr uint32_t kCodeWalk = 36, kCodeForwardRun = 44;
// The entry mode as it stands after Remap: a spawn with 12 arrives here as 10. Flinch tests for
// it, because this walker goes on walking after a hit instead of deciding anew.
constexpr uint32_t kLateWalker = 10;

// ---- Tables -------------------------------------------------------------------------

constexpr uint16_t kVitalities[4] = {16, 24, 24, 32};
// Indexed by the unmasked variant in InitAfter, so the variant must be 0 to 3. ChainOf tells the
// two palettes apart by comparing with 11, and MakeChains builds clips for 10 and 11 alone.
constexpr uint8_t kPalettes[4] = {10, 11, 10, 11};
constexpr int8_t kSignsA[4][16] = {{1, -1, 1, -1, 1, 1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1},
                                   {1, -1, 1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1, 1, 1, -1},
                                   {1, -1, 1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1, 1, 1, -1},
                                   {1, -1, 1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1, 1, 1, -1}};
constexpr int8_t kSignsB[4][16] = {{1, -1, 1, -1, 1, 1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1},
                                   {1, -1, 1, -1, 1, 1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1},
                                   {1, -1, 1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1, 1, 1, -1},
                                   {1, -1, 1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1, 1, 1, -1}};
// One row for each variant; the columns line up with the frame codes of the striking clips: 0 for
// kBlow1, 1 for kBlow2, 8 for kBlow3 and 9 for kChargeStrike. Row 0 therefore gives 8, 6, 10 and
// 8. Columns not listed are zero, so a new striking clip needs a value under its own code.
constexpr uint8_t kHitRows[4][32] = {{8, 6, 0, 0, 0, 0, 0, 0, 10, 8},
                                     {10, 8, 0, 0, 0, 0, 0, 0, 12, 10},
                                     {10, 8, 0, 0, 0, 0, 0, 0, 12, 10},
                                     {12, 10, 0, 0, 0, 0, 0, 0, 14, 12}};
constexpr uint8_t kStunRows[4][32] = {{2, 1, 0, 0, 0, 0, 0, 0, 3, 2},
                                      {3, 2, 0, 0, 0, 0, 0, 0, 4, 3},
                                      {3, 2, 0, 0, 0, 0, 0, 0, 4, 3},
                                      {5, 4, 0, 0, 0, 0, 0, 0, 6, 5}};
// Flinch compares the stun count with the first byte of the row that kLimitRow points at. With 13
// there, a count of 12 lets the enemy decide at once and a count of 13 makes it stand for a while.
constexpr uint8_t kLimitRows[4][3] = {{13, 11, 9}, {16, 14, 12}, {19, 17, 15}, {22, 20, 18}};
constexpr auto kOffsetsX = SignedOffsets(kSignsA, 96), kOffsetsZ = SignedOffsets(kSignsB, 42);

// Sixteen equal chances, row by the low bit of the variant. Row 0 holds six short walks, one
// forward run, one walk to the second offset and eight waits; row 1 holds seven, one, three and
// five, so odd variants wait less.
constexpr uint8_t kMidMoves[2][16] = {{0, 0, 0, 1, 3, 3, 3, 3, 0, 0, 0, 2, 3, 3, 3, 3},
                                      {0, 0, 0, 0, 2, 2, 3, 3, 0, 0, 0, 1, 2, 3, 3, 3}};
constexpr uint8_t kLaneMoves[2][16] = {{0, 0, 0, 0, 1, 1, 1, 2, 0, 0, 0, 0, 1, 1, 1, 3},
                                       {0, 0, 0, 1, 1, 1, 1, 2, 0, 0, 0, 1, 1, 1, 2, 3}};
// Chosen by the code of the target, then by kCounter cut off at 5, then by a roll of 0 to 31. In
// the first block the waits (4) fall from 28 of 32 in row 0 to 9 in row 5, so the enemy acts more
// often as the counter rises. The second block is for a target with code 17 or 18 and consists
// mainly of short walks (3).
constexpr uint8_t kCloseActions[2][6][32] = {
    {{1, 4, 4, 4, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4, 4, 4, 2, 4, 4, 4, 4, 4, 4, 4},
     {1, 2, 4, 4, 4, 4, 4, 4, 1, 2, 4, 4, 4, 4, 4, 4, 1, 3, 4, 4, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4, 4, 4},
     {0, 1, 2, 4, 4, 4, 4, 4, 1, 1, 3, 4, 4, 4, 4, 4, 1, 2, 3, 4, 4, 4, 4, 4, 1, 2, 4, 4, 4, 4, 4, 4},
     {0, 1, 2, 3, 4, 4, 4, 4, 0, 1, 2, 3, 4, 4, 4, 4, 1, 1, 2, 3, 4, 4, 4, 4, 1, 1, 2, 4, 4, 4, 4, 4},
     {0, 1, 1, 2, 3, 4, 4, 4, 0, 1, 1, 2, 3, 4, 4, 4, 0, 1, 2, 2, 3, 4, 4, 4, 1, 1, 2, 3, 4, 4, 4, 4},
     {0, 1, 1, 2, 2, 3, 4, 4, 0, 1, 1, 2, 2, 3, 4, 4, 0, 1, 1, 2, 3, 3, 4, 4, 0, 1, 1, 2, 3, 4, 4, 4}},
    {{0, 3, 3, 3, 3, 3, 3, 3, 0, 3, 3, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3, 3, 4, 3, 3, 3, 3, 3, 3, 3, 4},
     {0, 3, 3, 3, 3, 3, 3, 4, 0, 3, 3, 3, 3, 3, 3, 4, 1, 3, 3, 3, 3, 3, 3, 4, 2, 3, 3, 3, 3, 3, 3, 4},
     {0, 3, 3, 3, 3, 3, 3, 4, 1, 3, 3, 3, 3, 3, 3, 4, 2, 3, 3, 3, 3, 3, 4, 4, 2, 3, 3, 3, 3, 3, 4, 4},
     {0, 2, 3, 3, 3, 3, 4, 4, 1, 3, 3, 3, 3, 3, 4, 4, 2, 3, 3, 3, 3, 3, 4, 4, 2, 3, 3, 3, 3, 3, 4, 4},
     {1, 2, 3, 3, 3, 3, 4, 4, 2, 3, 3, 3, 3, 3, 4, 4, 2, 3, 3, 3, 3, 4, 4, 4, 2, 3, 3, 3, 3, 4, 4, 4},
     {1, 2, 3, 3, 3, 4, 4, 4, 2, 2, 3, 3, 3, 4, 4, 4, 2, 3, 3, 3, 3, 4, 4, 4, 2, 3, 3, 3, 3, 4, 4, 4}}};
constexpr uint8_t kFarActions[6][32] = {
    {2, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4},
    {1, 3, 4, 4, 4, 4, 4, 4, 2, 3, 4, 4, 4, 4, 4, 4, 2, 3, 4, 4, 4, 4, 4, 4, 2, 3, 4, 4, 4, 4, 4, 4},
    {1, 2, 3, 4, 4, 4, 4, 4, 1, 3, 3, 4, 4, 4, 4, 4, 2, 3, 4, 4, 4, 4, 4, 4, 2, 3, 4, 4, 4, 4, 4, 4},
    {0, 2, 3, 3, 4, 4, 4, 4, 1, 2, 3, 3, 4, 4, 4, 4, 1, 2, 3, 4, 4, 4, 4, 4, 1, 2, 3, 4, 4, 4, 4, 4},
    {0, 1, 2, 3, 3, 4, 4, 4, 0, 1, 2, 3, 3, 4, 4, 4, 1, 2, 2, 3, 4, 4, 4, 4, 1, 2, 3, 3, 4, 4, 4, 4},
    {0, 1, 2, 2, 3, 3, 4, 4, 0, 1, 2, 2, 3, 3, 4, 4, 0, 1, 2, 3, 3, 4, 4, 4, 1, 1, 2, 3, 3, 4, 4, 4}};
// Passes to stand, by variant and a roll of 0 to 15. Variants 0 and 1 can get 255, the most a byte
// timer holds, while variants 2 and 3 get 120 at most. Flinch halves the value, so 255 becomes 127
// and 15 becomes 7.
constexpr uint8_t kStandTimes[4][16] = {
    {64, 128, 128, 128, 255, 255, 255, 255, 64, 128, 128, 128, 255, 255, 255, 255},
    {64, 64, 128, 128, 128, 255, 255, 255, 64, 64, 128, 128, 128, 255, 255, 255},
    {15, 30, 60, 15, 120, 30, 60, 60, 15, 30, 60, 15, 120, 30, 60, 60},
    {15, 30, 60, 15, 120, 30, 60, 60, 15, 30, 60, 15, 120, 30, 60, 60}};
// The columns (a bit each) whose landing rolls: 20 or more vitality, below.
constexpr uint16_t kRollRows[2] = {0xE0E0, 0xF8F8};

constexpr uint16_t kDropsLow[4][4] = {{0x0901}, {0x0900, 0x0901}, {0x0900}, {0x0902, 0x0901}};
constexpr uint16_t kDropsHigh[4][4] = {{0x0901}, {0x0901}, {0x0901}, {0x0800}};
constexpr uint16_t kSweepA[4] = {0x0901, 0x0900, 0x0901, 0x0900};
constexpr uint16_t kSweepB[4] = {0x0703, 0x0705, 0x0703, 0x0705};
constexpr uint8_t kScoreFirst[4][4] = {{8, 12, 24, 32}, {24, 32, 52, 60}, {40, 48, 68, 84}, {52, 60, 88, 96}};
constexpr uint8_t kScoreSecond[4][4] = {{0, 144, 8, 12}, {8, 12, 24, 32}, {16, 164, 40, 48}, {24, 32, 52, 60}};

// ---- Animations -------------------------------------------------------------------------

enum Clip : uint32_t {
  kLookout, kAlert, kFalling, kLanding, kIdle, kIdle2, kWalk, kRun, kForwardRun, kCharge, kChargeStrike,
  kBlow1, kBlow2, kBlow3, kStand, kFlinchA, kFlinchB, kLaunch, kLying, kRoll, kGetUp, kHop, kAnimCount
};

// Chains by look and by palette (10 for variants 0 and 2, 11 for 1 and 3):
// a launched variant 1 or 3 keeps its colours in look 0.
struct Chains {
  uint32_t chain[kAnimCount][2][2];
};
// One block for each look and palette. It has to be static, since the chain addresses kept in
// kChains must stay valid for as long as the program runs.
uint8_t g_area[2][2][2048];

Chains MakeChains() {
  Chains c{};
  auto t = [](uint32_t pose) { return sp::FoeTile(4, pose); };
  for (uint32_t look = 0; look < 2; ++look)
    for (uint32_t p = 0; p < 2; ++p) {
      ChainWriter w(g_area[look][p], sizeof g_area[look][p], EnemyFigureAttribute(10 + p), kEnemyFigurePartList);
      auto put = [&](Clip a, std::initializer_list<EnemyFrame> f, bool loop = false) {
        c.chain[a][look][p] = w.Chain(f, loop ? ChainEnd::kLoop : ChainEnd::kHold, kMark39);
      };
      // Look 1 stands guarded and strikes with the thrust.
      const uint32_t stand = look == 0 ? sp::kFoeStand : sp::kFoeStandB;
      const uint32_t strike = look == 0 ? sp::kFoeStrike : sp::kFoeThrust;
      put(kLookout, {{t(stand), 40, 0, 0, 23}, {t(sp::kFoeBackA), 20, 0, 0, 23}}, true);
      put(kAlert, {{t(sp::kFoeCheer), 12, 0, 0, 23}});
      put(kFalling, {{t(sp::kFoeLaunch), 60, 0, 0, 22}});
      put(kLanding, {{t(sp::kFoeCrouch), 10, 0, 0, 22}, {t(stand), 4, 0, 0, 22}});
      put(kIdle, {{t(stand), 30, 0, 0, 23}}, true);
      put(kIdle2, {{t(sp::kFoeTaunt), 30, 0, 0, 23}}, true);
      put(kWalk, {{t(sp::kFoeWalkA), 8, 0, 0, kCodeWalk}, {t(stand), 4, 0, 0, kCodeWalk},
                  {t(sp::kFoeWalkB), 8, 0, 0, kCodeWalk}}, true);
      put(kRun, {{t(sp::kFoeRun), 4, 0, 0, 37}, {t(sp::kFoeWalkB), 4, 0, 0, 37}}, true);
      put(kForwardRun, {{t(sp::kFoeRun), 3, 0, 0, kCodeForwardRun}, {t(sp::kFoeWalkA), 3, 0, 0, kCodeForwardRun}}, true);
      put(kCharge, {{t(sp::kFoeRun), 3, 0, 0, 38}, {t(sp::kFoeThrust), 3, 0, 0, 38}}, true);
      put(kChargeStrike, {{t(sp::kFoeThrust), 10, 0, 0, 9, true}, {t(stand), 6, 0, 0, 9}});
      put(kBlow1, {{t(sp::kFoeWindUp), 5, 0, 0, 0}, {t(strike), 6, 0, 0, 0, true}, {t(stand), 4, 0, 0, 0}});
      put(kBlow2, {{t(sp::kFoeBackA), 4, 0, 0, 1}, {t(sp::kFoeThrust), 6, 0, 0, 1, true}, {t(stand), 4, 0, 0, 1}});
      put(kBlow3, {{t(sp::kFoeWindUp), 8, 0, 0, 8}, {t(sp::kFoeKick), 8, 0, 0, 8, true}, {t(stand), 6, 0, 0, 8}});
      put(kStand, {{t(sp::kFoeStandB), 20, 0, 0, 23}, {t(stand), 20, 0, 0, 23}}, true);
      put(kFlinchA, {{t(sp::kFoeHeavy), 16, 0, 0, 16}, {t(sp::kFoeFlinch), 4, 0, 0, 16}});
      put(kFlinchB, {{t(sp::kFoeFlinch), 8, 0, 0, 16}});
      put(kLaunch, {{t(sp::kFoeHeavy), 6, 0, 0, 17}, {t(sp::kFoeLaunch), 60, 0, 0, 17}});
      put(kLying, {{t(sp::kFoeLie), 30, 0, 0, 18}});
      put(kRoll, {{t(sp::kFoeCrouch), 6, 0, 0, 18}, {t(sp::kFoeLaunch), 6, 0, 0, 18}, {t(sp::kFoeCrouch), 6, 0, 0, 18}});
      put(kGetUp, {{t(sp::kFoeCrouch), 10, 0, 0, 18}, {t(stand), 4, 0, 0, 18}});
      put(kHop, {{t(sp::kFoeLaunch), 60, 0, 0, 17}});
    }
  return c;
}
const Chains kChains = MakeChains();

// The look and the palette are read from the record on each call, so a change of kLook shows only
// from the next StartAnim. Example: after a launch variant 1 has look 0 and palette 11, which
// selects chain[a][0][1].
uint32_t ChainOf(uint32_t o, Clip a) { return kChains.chain[a][rd8(o + kLook) & 1][rd8(o + kPalette) == 11 ? 1 : 0]; }
void StartAnim(uint32_t o, Clip a) { Anim(o, ChainOf(o, a)); }

// ---- Small steps ---------------------------------------------------------------------------

void Swing(uint32_t o) {
  // The swing is heard on the last tick of a frame that has an attack box. Callers run this before
  // Tick, while that frame is still current.
  if (rd16(o + kAttackBox) != 0 && LastTick(o)) Sound(66);
}
// Short walks of 5, 7 or 11 passes can follow one another; leaving a running walk clip alone keeps
// the legs from jumping back to the first pose at each new decision.
void WalkAnim(uint32_t o) {
  if (rd8(o + kAttackId) != kCodeWalk) StartAnim(o, kWalk);
}
void IdleAnim(uint32_t o) {
  StartAnim(o, rd8(o + kLook) != 0 && (rd8(A5() + kGameFrameCounter) & 1) ? kIdle2 : kIdle);
  Draw(o);
}
// Leaves kWork4 alone, so the states that step with it rely on finding 0 there. Blows, ChargeState
// and StandState put it back to 0 before they call Decide for that reason.
void Begin(uint32_t o, uint32_t state, Clip a) {
  wr8(o + kSubroutine, state);
  StartAnim(o, a);
  Draw(o);
}
void Wait(uint32_t o, uint32_t passes) {
  wr8(o + kWaitTimer, passes);
  wr8(o + kSubroutine, 14);
  IdleAnim(o);
}

void Aim(uint32_t o) {
  AimOffset(o, 8, kWalkTimer);
  Collide(o);
  DrawTick(o);
}
void Retarget(uint32_t o) {
  PickNearest(o);
  Aim(o);
}

void Decide(uint32_t o);

// Does not set the state: Decide, or CrossRunState at its end, has already put 2 in kSubroutine.
// The speed and the time come first, then the aim function picks a direction, and WalkStep makes
// the first step on this same pass.
void Walk(uint32_t o, uint32_t speed, uint32_t passes, void (*aim)(uint32_t)) {
  SetStepTable(o, speed);
  wr8(o + kWalkTimer, passes);
  aim(o);
  WalkAnim(o);
  WalkStep(o);
}

void FarApproach(uint32_t o) {
  WalkAnim(o);
  TurnedApproach(o, 7, kWalkTimer, 5);
}

void BackOff(uint32_t o) {
  wr8(o + kWalkTimer, 31);
  SetStepTable(o, 6);
  Target(o);
  FaceAway(o);
  WalkAnim(o);
  WalkStep(o);
}

// kDirection must be final before the call, as it is copied to kDirectionSaved here. ChargeState
// then spends the 18 passes of kWaitTimer running on the spot and up to 31 passes of kWalkTimer
// moving at speed 9.
void StartRun(uint32_t o, uint32_t state, Clip a) {
  wr8(o + kSubroutine, state);
  wr8(o + kWalkTimer, 31);
  SetStepTable(o, 9);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  wr8(o + kWaitTimer, 18);
  Dust(o);
  StartAnim(o, a);
  Draw(o);
}

// Directions run from 0 to 31, with 8 to the right and 24 to the left. Steep ones are pulled to
// within 4 steps of those two: 2 becomes 4, 14 becomes 12, 17 becomes 20 and 30 becomes 28. The
// facing is written only in these cases; otherwise the one Decide set stands.
void ChargeAngled(uint32_t o) {
  uint32_t d = DirectionToTarget(o);
  if (d <= 3 || (d >= 13 && d <= 15)) wr8(o + kFacing, 0);
  if ((d >= 16 && d <= 19) || d >= 29) wr8(o + kFacing, 0x20);
  d = d <= 3 ? 4 : d >= 13 && d <= 15 ? 12 : d >= 16 && d <= 19 ? 20 : d >= 29 ? 28 : d;
  wr8(o + kDirection, d);
  StartRun(o, 12, kRun);
}

// Waits 20 passes, then runs 40 passes at speed 12 toward the other half of the screen: at screen
// X 100 it faces right and takes direction 8. Both approach offsets change sign, so the walk after
// the run lines up on the other side of the target.
void CrossRun(uint32_t o) {
  wr8(o + kWaitTimer, 20);
  wr8(o + kSubroutine, 16);
  SetStepTable(o, 12);
  wr8(o + kWalkTimer, 40);
  wr16(o + kApproachDx, uint32_t(-S16(o, kApproachDx)));
  wr16(o + kApproachDx2, uint32_t(-S16(o, kApproachDx2)));
  const bool left_half = ScreenX(o) < 192;
  wr8(o + kFacing, left_half ? 0 : 0x20);
  wr8(o + kDirection, left_half ? 8 : 24);
  IdleAnim(o);
}

void MidMove2(uint32_t o) { Walk(o, 6, 11, AimOffset2); }

// Each blow state is entered with the first clip of its chain, because Blows itself starts only
// the second clip and later ones. An action above 3 is a wait of 60 passes.
void CloseAction(uint32_t o, uint32_t action) {
  switch (action) {
    case 0: return Begin(o, 4, kBlow1);
    case 1: return Begin(o, 6, kBlow2);
    case 2: return Begin(o, 10, kBlow1);
    case 3: return Walk(o, 8, 7, AimOffset);
    default: return Wait(o, 60);
  }
}

void FarAction(uint32_t o, uint32_t action) {
  switch (action) {
    case 0: return Begin(o, 8, kBlow3);
    case 1:
      wr8(o + kDirection, DirectionToTarget(o));
      return StartRun(o, 12, kRun);
    case 2:
      SetStepTable(o, 6);
      wr8(o + kWalkTimer, 7);
      wr8(o + kDirection, (Rand() & 1) != 0 ? 16 : 0);
      WalkAnim(o);
      return WalkStep(o);
    case 3: return CloseAction(o, 3);
    default: return Walk(o, 6, 7, AimOffset2);
  }
}

// The counter picks the row and stops at 5, so a count of 9 still reads the last row. Inside 72 on
// X the close table decides, by the code of the target as well; beyond that the far table does.
void PickAttack(uint32_t o) {
  MirrorOffsets(o);
  const uint32_t c = Rand() & 31, row = rd8(o + kCounter) < 6 ? rd8(o + kCounter) : 5;
  if (Within(Dx(o), -72, 71)) {
    const uint32_t code = rd8(Target(o) + kAttackId);
    return CloseAction(o, kCloseActions[code == 18 || code == 17 ? 1 : 0][row][c]);
  }
  FarAction(o, kFarActions[row][c]);
}

void MidPick(uint32_t o) {
  if (PlayerInReach(o, 112)) return PickAttack(o);
  switch (kMidMoves[rd8(o + kVariant) & 1][Rand() & 15]) {
    case 0: return Walk(o, 6, 5, AimOffset);
    case 1:
      // A forward run goes straight along the facing for up to 63 passes, and WalkState leaves the
      // facing alone meanwhile. Look 1, or an enemy already in such a run, walks to the second
      // offset instead.
      if (rd8(o + kAttackId) != kCodeForwardRun && rd8(o + kLook) == 0) {
        SetStepTable(o, 7);
        wr8(o + kWalkTimer, 63);
        wr8(o + kDirection, rd8(o + kFacing) != 0 ? 24 : 8);
        StartAnim(o, kForwardRun);
        return WalkStep(o);
      }
      return MidMove2(o);
    case 2: return MidMove2(o);
    default: return Wait(o, 20);
  }
}

void LanePick(uint32_t o) {
  if (PlayerInReach(o, 112)) return PickAttack(o);
  // WalkState counts this timer down, so 180 means passes spent in the walking state, not passes
  // in all.
  if (rd8(o + kReactionTimer) == 0) {
    wr8(o + kReactionTimer, 180);
    Call(o, birch_obj_random_reaction);
  }
  switch (kLaneMoves[rd8(o + kVariant) & 1][Rand() & 15]) {
    case 0: return FarApproach(o);
    case 1: return Wait(o, 40);
    case 2: return ChargeAngled(o);
    default: return CrossRun(o);
  }
}

// State 2 is set first, so a branch that just walks needs no state of its own. The tests go from
// far to near. With dz 0, a dx of 150 gives the far approach, 120 the lane choice, 100 an action
// from the far table, 60 one from the close table and 20 a step back. With dx 60 and dz 15 it is
// MidPick.
void Decide(uint32_t o) {
  wr8(o + kSubroutine, 2);
  FaceTarget(o);
  const int32_t dx = Dx(o), dz = Dz(o);
  if (!Within(dx, -144, 143)) return FarApproach(o);
  if (!Within(dx, -112, 111) || !Within(dz, -24, 23)) return LanePick(o);
  if (Within(dx, -32, 31)) {
    if (Within(dz, -12, 11)) return BackOff(o);
    // Too near on X but off the line on Z: the direction keeps its half of the circle and is
    // flattened to straight left or right, so 20 becomes 24 and 5 becomes 8.
    wr8(o + kDirection, rd8(o + kDirection) >= 16 ? 24 : 8);
    WalkAnim(o);
    SetStepTable(o, 7);
    wr8(o + kWalkTimer, 31);
    return WalkStep(o);
  }
  if (Within(dz, -7, 8)) return PickAttack(o);
  MidPick(o);
}

void ToWalking(uint32_t o) {
  wr8(o + kWork4, 0);
  wr8(o + kSubroutine, 2);
  Retarget(o);
}

// ---- Entry modes ---------------------------------------------------------------------------

void RunAnim(uint32_t o) {
  const bool forward = rd8(o + kLook) == 0 && (rd8(A5() + kGameFrameCounter) & 1) == 0;
  StartAnim(o, forward ? kForwardRun : kRun);
}

// Runs in until past a point of the screen (facing right) or back to one
// (facing left), a wall or, with a reach, a player near.
void RunInStep(uint32_t o, int32_t right_stop, int32_t left_stop, uint32_t reach) {
  if (reach != 0 && PlayerInReach(o, reach)) return ToWalking(o);
  const int32_t x = ScreenX(o);
  if (rd8(o + kFacing) == 0 ? x > right_stop : x <= left_stop) return ToWalking(o);
  StepDir(o);
  Collide(o);
  // Collide reports a wall in cpu.d0, which has to be read before another routine overwrites it.
  if (cpu.d0 != 0) return ToWalking(o);
  DrawTick(o);
}

void RunStart(uint32_t o, bool forward_allowed) {
  wr8(o + kWork4, 2);
  SetStepTable(o, 12);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  if (forward_allowed) RunAnim(o);
  else StartAnim(o, kRun);
  Collide(o);
  Draw(o);
}

void DropIn(uint32_t o, bool on_player) {
  switch (rd8(o + kWork4)) {
    case 0:
      wr8(o + kWork4, 2);
      if (on_player) {
        PickNearest(o);
        // Only the whole parts of X and Z are copied. The fall starts at height 320 with no speed,
        // and a gravity of -0x4000, a quarter in 16.16, brings it down.
        wr16(o + kXi, rd16(Target(o) + kXi));
        wr16(o + kZi, rd16(Target(o) + kZi));
      }
      wr16(o + kYi, 320);
      wr32(o + kVx, 0);
      wr32(o + kVy, 0);
      wr32(o + kGravity, uint32_t(-0x4000));
      wr8(o + kAirborne, 1);
      if (on_player) FaceTarget(o);
      StartAnim(o, kFalling);
      Collide(o);
      return Draw(o);
    case 2:
      if (MoveFall(o)) {
        return TickCollideDraw(o);
      }
      Sound(76);
      DustMoving(o);
      wr8(o + kWork4, 4);
      // The 32-bit write clears the fraction as well, so a landing that overshot the ground ends
      // at exactly 0.
      wr32(o + kY, 0);
      wr32(o + kVx, 0);
      wr32(o + kVy, 0);
      wr8(o + kAirborne, 0);
      StartAnim(o, kLanding);
      Collide(o);
      return Draw(o);
    default:
      if (EndOnB39(o)) return ToWalking(o);
      return TickCollideDraw(o);
  }
}

// Modes with more than one step count them in kWork4, where 0 is the first pass and sets up speed
// and clip. The byte must be 0 again when they leave, since the later states count with it too;
// ToWalking clears it.
void Entry(uint32_t o) {
  if (!ModeInRange(kEnemy4, o, 11)) return;
  const uint32_t step = rd8(o + kWork4);
  switch (rd8(o + kSubvariant)) {
    case 0:
      if (step == 0) {
        wr8(o + kWork4, 2);
        StartAnim(o, kLookout);
        Collide(o);
        return Draw(o);
      }
      if (PlayerWithin(o, 128)) {
        StartAnim(o, kAlert);
        wr8(o + kWork4, 0);
        wr8(o + kWaitTimer, 30);
        wr8(o + kSubroutine, 14);
        return Retarget(o);
      }
      return TickCollideDraw(o);
    case 1:
      StartAnim(o, kWalk);
      Draw(o);
      PickNearest(o);
      wr16(o + kZi, rd16(Target(o) + kZi));
      wr8(o + kSubroutine, 2);
      return Aim(o);
    case 2:
      if (step == 0) return RunStart(o, false);
      return RunInStep(o, 288, 96, 112);
    case 3:
      if (step == 0) return RunStart(o, true);
      return RunInStep(o, 80, 304, 0);
    case 4: return DropIn(o, true);
    case 5:
      StartAnim(o, kWalk);
      Draw(o);
      wr8(o + kSubroutine, 2);
      return Retarget(o);
    case 6: return DropIn(o, false);
    case 7:
      if (step == 0) {
        wr8(o + kStatus, 3);
        wr8(o + kWork4, 2);
        wr8(o + kDirection, 24);
        SetStepTable(o, 12);
        wr8(o + kDirectionSaved, 24);
        StartAnim(o, kRun);
        return Draw(o);
      }
      if (ScreenX(o) > 288) {
        StepDir(o);
        return DrawTick(o);
      }
      wr8(o + kStatus, 1);
      return ToWalking(o);
    case 8:
      if (step == 0) {
        Call(o, birch_enter_offscreen);
        return RunStart(o, true);
      }
      return RunInStep(o, 80, 304, 0);
    case 9:
      if (step == 0) {
        wr8(o + kStatus, 3);
        wr8(o + kWork4, 2);
        wr8(o + kTimer, 255);
        StartAnim(o, kIdle);
        Collide(o);
        return Draw(o);
      }
      if (step == 2) {
        // Stands until it is at screen X 312 or less, or until 255 passes are up, then runs off to
        // the right at 3.5 a pass and is released past 408. It does not fight in this mode.
        if (ScreenX(o) > 312 && !CountDown(o, kTimer)) return DrawTick(o);
        wr8(o + kWork4, 4);
        wr32(o + kVx, 0x38000);
        wr8(o + kFacing, 0);
        StartAnim(o, kRun);
        return Draw(o);
      }
      if (ScreenX(o) > 408) return Call(o, ::birch_enemy_release);
      wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
      return DrawTick(o);
    default:
      // The late walker: unseen for 130 passes, then a walk and a blow.
      if (step == 0) {
        wr8(o + kWork4, 2);
        SetStepTable(o, 6);
        wr8(o + kTimer, 130);
        // The three vitality fields are written together so that they agree on 8. Nothing is drawn
        // until the 130 passes are up, which keeps the walker unseen.
        wr16(o + kVitalityMax, 8);
        wr16(o + kVitality, 8);
        wr16(o + kVitalityShown, 8);
        return;
      }
      if (step == 2) {
        if (!CountDown(o, kTimer)) return;
        wr8(o + kWork4, 4);
        wr8(o + kTimer, 95);
        StartAnim(o, kWalk);
        Collide(o);
        return Draw(o);
      }
      if (step == 4) {
        if (CountDown(o, kTimer)) {
          wr8(o + kWork4, 6);
          StartAnim(o, kBlow1);
          return Draw(o);
        }
        StepDir(o);
        Collide(o);
        return DrawTick(o);
      }
      if (EndOnB39(o)) return ToWalking(o);
      return DrawTick(o);
  }
}

// ---- States ----------------------------------------------------------------------------------------

void WalkState(uint32_t o) {
  if (rd8(o + kReactionTimer) != 0) wr8(o + kReactionTimer, rd8(o + kReactionTimer) - 1);
  if (!InPlay(Target(o))) PickNearest(o);
  if (CountDown(o, kWalkTimer)) return Decide(o);
  if (rd8(o + kAttackId) != kCodeForwardRun) FaceTarget(o);
  WalkStep(o);
}

void SingleBlow(uint32_t o) {
  if (EndOnB39(o)) return Decide(o);
  Swing(o);
  Tick(o);
  Draw(o);
}

// Blows in a row: each landed one leads to the next of `chain`.
void Blows(uint32_t o, std::initializer_list<Clip> chain) {
  // kWork4 counts in twos, so half of it is the place in the chain. In the combo 0 is kBlow1, 2
  // and 4 are kBlow2 and 6 is kBlow3; at 6 the next place would be 4, the size of the chain, and
  // it ends. A blow that has not connected ends it earlier.
  const uint32_t step = rd8(o + kWork4) / 2;
  if (EndOnB39(o)) {
    if (step + 1 < chain.size() && rd8(o + kConnected) != 0) {
      wr8(o + kWork4, rd8(o + kWork4) + 2);
      StartAnim(o, *(chain.begin() + step + 1));
    } else {
      wr8(o + kWork4, 0);
      return Decide(o);
    }
  } else {
    Swing(o);
    Tick(o);
  }
  Draw(o);
}

void DoubleBlow(uint32_t o) { Blows(o, {kBlow2, kBlow2}); }
void ComboState(uint32_t o) { Blows(o, {kBlow1, kBlow2, kBlow2, kBlow3}); }

void ChargeState(uint32_t o) {
  switch (rd8(o + kWork4)) {
    case 0:
      if (CountDown(o, kWaitTimer)) {
        wr8(o + kWork4, 2);
        StartAnim(o, kCharge);
      } else {
        Tick(o);
        Collide(o);
      }
      return Draw(o);
    case 2: {
      // Counted before the distance test so that the timer runs on every pass. When time is up the
      // strike comes anyway, even with nobody in range.
      const bool out = CountDown(o, kWalkTimer);
      if ((Within(Dz(o), -7, 8) && Within(Dx(o), -72, 71)) || out) {
        Sound(66);
        wr8(o + kWork4, 4);
        StartAnim(o, kChargeStrike);
      } else {
        if ((rd8(A5() + kGameFrameCounter) & 7) == 0) Sound(80);
        Tick(o);
        StepDir(o);
        Collide(o);
      }
      return Draw(o);
    }
    default:
      if (EndOnB39(o)) {
        wr8(o + kWork4, 0);
        return Decide(o);
      }
      return DrawTick(o);
  }
}

void WaitState(uint32_t o) {
  if (CountDown(o, kWaitTimer)) return Decide(o);
  DrawTick(o);
}

void CrossRunState(uint32_t o) {
  if (rd8(o + kWaitTimer) != 0) {
    if (CountDown(o, kWaitTimer)) StartAnim(o, kRun);
    else Tick(o);
    return Draw(o);
  }
  if (CountDown(o, kWalkTimer)) {
    wr8(o + kSubroutine, 2);
    return MidMove2(o);
  }
  Tick(o);
  StepDir(o);
  Collide(o);
  Draw(o);
}

// Step 0 lets the clip it was entered with, the getting up, play to its end. Flinch enters at step
// 2 with a time of its own.
void StandState(uint32_t o) {
  if (rd8(o + kWork4) == 0) {
    if (EndOnB39(o)) {
      wr8(o + kWork4, 2);
      wr8(o + kStandTime, kStandTimes[rd8(o + kVariant) & 3][Rand() & 15]);
      StartAnim(o, kStand);
    } else {
      Tick(o);
    }
    return Draw(o);
  }
  if (Visible(o) && !CountDown(o, kStandTime)) return DrawTick(o);
  wr8(o + kWork4, 0);
  Decide(o);
}

// Indexed by half of kSubroutine: 4 is the single blow, 12 the charge, 18 the stand. The order
// must match the numbers written by Begin, Wait, StartRun, CrossRun and GetUp.
const EnemyStep kSubstates[10] = {Step<Entry>,       Step<WalkState>,   Step<SingleBlow>, Step<DoubleBlow>,
                                  Step<SingleBlow>,  Step<ComboState>,  Step<ChargeState>, Step<WaitState>,
                                  Step<CrossRunState>, Step<StandState>};

// ---- Reactions -----------------------------------------------------------------------------------------

void ReactionEnds(uint32_t o) {
  for (uint32_t f : {kHitMark, kReaction, kInReaction, kWaitTimer}) wr8(o + f, 0);
  // A 16-bit write, so the byte after kWork4 is cleared with it.
  wr16(o + kWork4, 0);
}

void Launch(uint32_t o) {
  // The look has to change before ChainOf runs, since that reads it to choose the launch clip.
  wr8(o + kLook, 0);
  LaunchBack(o, 0x47000, uint32_t(-0x4C00), 0x2D000, ChainOf(o, kLaunch));
}


void Fall(uint32_t o) {
  if (!FallLands(o, CollideTick)) return Draw(o);
  // Below 20 vitality the second row applies, with ten of sixteen columns set instead of six. A
  // roll of 3 is clear in 0xE0E0 but set in 0xF8F8, so the same roll lies down when strong and
  // rolls when weak.
  const uint32_t c = (Rand() & 15) + (rd16(o + kVitalityShown) < 20 ? 16 : 0);
  if ((kRollRows[c / 16] >> (c % 16)) & 1) {
    wr8(o + kWork5, 8);
    SpeedBack(o, 0x20000);
    StartAnim(o, kRoll);
  } else {
    wr8(o + kWork5, rd8(o + kWork5) + 2);
    StartAnim(o, kLying);
    LongerByChance(o);
  }
  Draw(o);
}

void GetUp(uint32_t o) {
  // Must come first: it clears kWork4, and StandState needs step 0 there to play the clip out.
  ReactionEnds(o);
  wr8(o + kSubroutine, 18);
  StartAnim(o, kGetUp);
  Draw(o);
}

void Lie(uint32_t o) {
  if (LastTick(o)) return GetUp(o);
  Tick(o);
  Draw(o);
}

void Roll(uint32_t o) {
  if (EndOnB39(o)) return GetUp(o);
  if ((rd8(o + kFrameB39) & 0x80) == 0) wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
  Collide(o);
  Tick(o);
  Draw(o);
}

void Launched(uint32_t o) {
  switch (rd8(o + kWork5)) {
    case 0:
    case 2: return Launch(o);
    case 4: return Fall(o);
    case 6: return Lie(o);
    default: return Roll(o);
  }
}

void Flinch(uint32_t o) {
  if (rd8(o + kAirborne) != 0) {
    wr8(o + kReaction, 4);
    return Launched(o);
  }
  if (rd8(o + kWork5) == 0) {
    TargetPlayer(o);
    wr8(o + kWork5, 2);
    if (HeavyStun(o)) {
      StartAnim(o, kFlinchA);
    } else {
      StartAnim(o, kFlinchB);
      wr8(o + kLook, 0);
    }
    return Draw(o);
  }
  if (!EndOnB39(o)) return DrawTick(o);
  ReactionEnds(o);
  // The late walker does not decide after a flinch but walks left (24) at speed 4 for 180 passes.
  if (rd8(o + kSubvariant) == kLateWalker) {
    SetStepTable(o, 4);
    wr8(o + kSubroutine, 2);
    wr8(o + kWalkTimer, 180);
    wr8(o + kDirection, 24);
    WalkAnim(o);
    return WalkStep(o);
  }
  const uint32_t limits = rd32(o + kLimitRow);
  if (rd8(o + kStun) < rd8(limits)) return Decide(o);
  // Half of the usual time, and step 2 below so that StandState does not wait for a clip to end.
  wr8(o + kStandTime, kStandTimes[rd8(o + kVariant) & 3][Rand() & 15] >> 1);
  wr8(o + kSubroutine, 18);
  wr8(o + kWork4, 2);
  StartAnim(o, kStand);
  Draw(o);
}

// A light hit makes a hop that ends in Decide on landing. A heavy one goes to Launch, and steps 4
// and up are the same fall, lying and roll as in Launched.
void KnockBack(uint32_t o) {
  switch (rd8(o + kWork5)) {
    case 0:
      TargetPlayer(o);
      wr8(o + kWork5, 2);
      if (HeavyStun(o)) return Launch(o);
      Fly(o, 1, 0x40000, uint32_t(-0x6400), 0x30000);
      FlightDirection(o);
      StartAnim(o, kHop);
      wr8(o + kLook, 0);
      return Draw(o);
    case 2:
      if (MoveFall(o)) {
        Collide(o);
        Tick(o);
        return Draw(o);
      }
      Sound(76);
      Dust(o);
      ReactionEnds(o);
      wr8(o + kAirborne, 0);
      return Decide(o);
    case 4: return Fall(o);
    case 6: return Lie(o);
    default: return Roll(o);
  }
}

const EnemyStep kReactions[3] = {Step<Flinch>, Step<KnockBack>, Step<Launched>};

// ---- Defeat ---------------------------------------------------------------------------------------------

// The defeat: the launch takes look 0 for good; no slide after the
// landing.
void DefeatLaunch(uint32_t o) {
  wr8(o + kStatus, 3);
  Fly(o, 1, 0x38000, uint32_t(-0x3A00), 0x28000);
  wr8(o + kSubroutine, 2);
  wr8(o + kLook, 0);
  StartAnim(o, kLaunch);
  Collide(o);
  Draw(o);
}

void DefeatFall(uint32_t o) {
  if (FallLands(o, CollideTick)) {
    wr8(o + kSubroutine, 4);
    StartAnim(o, kLying);
  }
  Draw(o);
}

const EnemyStep kDefeat[3] = {Step<DefeatLaunch>, Step<DefeatFall>, birch_enemy_defeat_vanish};

uint32_t DefeatAnim4(uint32_t which) {
  return kChains.chain[which == kAnimDefeatLaunch ? kLaunch : kLying][0][0];
}

void InitOwn(const EnemyType&, uint32_t o) {
  wr8(o + kWaitTimer, 0);
  wr8(o + kReactionTimer, 180);
}

void InitAfter(const EnemyType&, uint32_t o) {
  wr8(o + kLook, rd8(o + kVariant) & 1);
  wr8(o + kPalette, kPalettes[rd8(o + kVariant)]);
}

// The entry modes for more players only: with one player the enemy leaves
// at once; modes 10-12 stand for 8-10.
bool Remap(uint32_t o) {
  // Must run once for each enemy, because its results overlap its inputs: 12 becomes 10, and a
  // second run would make 8 of that. The entry therefore calls it only while the routine byte is
  // 0. Modes 8 and 9 become 3 and 4, the run in and the drop onto a player.
  uint32_t mode = rd8(o + kSubvariant);
  if (mode == 8 || mode == 9) {
    if (rd8(A5() + kPlayerCount) == 1) {
      Call(o, ::birch_enemy_release);
      return false;
    }
    mode -= 5;
  } else if (mode >= 10 && mode <= 12) {
    mode -= 2;
  }
  wr8(o + kSubvariant, mode);
  return true;
}

}  // namespace


}  // namespace birch::en::t4

namespace birch::en {

using namespace t4;

// The counts must match the tables, and the first three numbers of the model repeat the speeds
// DefeatLaunch passes to Fly. The score tables are handed over as plain pointers to their first
// rows.
const EnemyType kEnemy4 = {
    .type = 4, .variants = 4, .vitality = kVitalities, .offsets_x = kOffsetsX.v, .offsets_z = kOffsetsZ.v,
    .hit_rows = kHitRows, .stun_rows = kStunRows, .limit_rows = kLimitRows,
    .spark_variant = 2, .spark_dx = 0, .spark_dy = 36, .spark_sound = 60, .defeat_sound = 43,
    .sound_after_award = false, .award_counts = false, .step_speed = 7, .short_main = false,
    .drop_table_low = 0, .drop_table_high = 2, .drops_low = kDropsLow, .drops_high = kDropsHigh,
    .sweep_a = kSweepA, .sweep_b = kSweepB, .score_first = kScoreFirst[0], .score_second = kScoreSecond[0],
    .substates = kSubstates, .substate_count = 10, .reactions = kReactions, .reaction_count = 3,
    .defeat = kDefeat, .defeat_count = 3,
    .model = {0x38000, -0x3A00, 0x28000, 1, true, true, 4, kAnimDefeatLying},
    .defeat_anim = DefeatAnim4, .init_own = InitOwn, .init_after = InitAfter, .per_pass = nullptr,
    .guard = nullptr,
};
}  // namespace birch::en

void birch_enemy4_entry() {
  using namespace birch::en::t4;
  const uint32_t o = cpu.a0;
  if (rd8(o + birch::obj::kRoutine) == 0 && !Remap(o)) return;
  birch::en::birch_enemy_entry(birch::en::kEnemy4, o);
}
