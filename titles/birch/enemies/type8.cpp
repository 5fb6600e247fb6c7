// Enemy type 8: a round boss that waits unseen, leaps in among its two
// escort props, slams the ground, blocks and counters with afterimages.
// Its own main pass, hit handling and defeat over the enemy frame's
// dispatch, links and release.
#include <array>

#include "titles/birch/board/board_memory.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
// (after the animations: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/boss.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/mount.h"
#include "titles/birch/players/players.h"

// Drives one boss object through nested step codes: the routine at +2 picks set-up, main pass,
// defeat or release, and the main pass runs either the current reaction or the action state. A
// main pass first compares the vitality with its last settled copy; a difference is a hit, to be
// blocked, dodged or taken before the state runs. Walking is the hub: when its count runs out it
// chooses an action, and finished actions lead back to it. Helpers share the cpu registers, with
// the object in a0 and the target in a6. The two words here keep the props' handles until the
// entry landing strikes them.
uint16_t birch_enemy8_escorts[2];

namespace birch::en {

namespace {

using namespace birch::obj;

// Fields of type 8.
constexpr uint32_t kCount46 = 46, kCooldown = 176, kFollow = 178, kLeapTimer = 180, kThresholdLink = 184;
// Frame codes tested in kAttackId: 33 tells WalkStart that the walk is already playing, and 45
// makes HitSeen block without a roll.
constexpr uint32_t kWalkCode = 33, kBlockCode = 45;
// The scroll X at which the props appear, and the boss.
constexpr int32_t kPropsAt = 1712, kBossAt = 1808;

// ---- Tables --------------------------------------------------------------------------------

constexpr uint16_t kStartVitality[2] = {360, 240};
constexpr int16_t kNoOffsets[2][16] = {};
// The nonzero columns are the codes of the frames flagged true in the chains: 0 strike A, 8 lunge,
// 16 strike C, 17 high jump, 18 counter rush. A new striking code needs its column filled here and
// in the stun table, or it stays at 0.
constexpr uint8_t kHitValues[2][32] = {{8, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 20, 24, 16}};
constexpr uint8_t kStunValues[2][32] = {{2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 9, 8, 6}};
constexpr uint8_t kStunLimits[2][3] = {{87, 55, 51}};

struct PropPlace {
  int16_t dx, dz;
};
// Indexed by the prop's variant; SpawnProps places variants 2 and 1, so entry 0 just keeps the
// index equal to the variant.
constexpr PropPlace kPropOffsets[3] = {{0, 0}, {-88, 8}, {-104, -8}};

// The row is the level, 0 to 2, and a random column picks the action code, so repeats set the
// odds. At level 0 code 2 fills 12 of 32 columns; at level 2 it fills 14 and the pause, code 6, is
// gone.
constexpr uint8_t kCloseActions[3][32] = {
    {0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 6, 6, 6, 6, 8, 10},
    {0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 6, 8, 8, 10, 10},
    {0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8, 8, 8, 10, 10, 10}};
// Used when the target's frame code is 17. Codes 0 and 2 mean other actions here than in the table
// above; PickClose tells them apart.
constexpr uint8_t kGuardActions[3][32] = {
    {0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 6, 6, 6, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 10},
    {0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 4, 6, 6, 6, 6, 6, 6, 6, 6, 8, 8, 8, 8, 8, 8, 8, 8, 8, 10, 10},
    {0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 6, 6, 6, 6, 6, 6, 6, 8, 8, 8, 8, 8, 8, 8, 10, 10, 10}};
// The pause, code 10, falls from 9 columns of 32 at level 0 to 3 at level 2, while the aimed slam,
// code 6, is absent at level 0.
constexpr uint8_t kMidActions[3][32] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8, 8, 10, 10, 10, 10, 10, 10, 10, 10, 10},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 6, 8, 8, 8, 10, 10, 10, 10, 10, 10},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 8, 8, 8, 8, 10, 10, 10}};
// Each pair is a count and a value, and the counts must fill the row: here 12 + 2 + 2 + 16 = 32.
constexpr auto kDepthMoves = Runs<32>({{12, 0}, {2, 2}, {2, 4}, {16, 6}});
constexpr auto kFarMoves = Runs<32>({{2, 2}, {2, 4}, {28, 0}});
using Rows = std::array<std::array<uint8_t, 16>, 3>;
// By the vitality bands above 160, 81-160 and 80 or less.
constexpr Rows kLeapRows = {Runs<16>({{15, 0}, {1, 1}}), Runs<16>({{14, 0}, {2, 1}}), Runs<16>({{12, 0}, {4, 1}})};
// By the bands above 80, 41-80 and 40 or less; -1 is 255.
constexpr Rows kBlockRows = {Runs<16>({{12, 0}, {3, 1}, {1, 255}}), Runs<16>({{10, 0}, {4, 1}, {2, 255}}),
                             Runs<16>({{7, 0}, {6, 1}, {3, 255}})};
// 1 makes RecoveryChoice lunge without looking at the target: 6, 8 or 10 chances in 16 as the
// vitality falls.
constexpr Rows kPressRows = {Runs<16>({{10, 0}, {6, 1}}), Runs<16>({{8, 0}, {8, 1}}), Runs<16>({{6, 0}, {10, 1}})};
// 1 turns a knockdown into a hop that lands on its feet: 6, 10 or 12 chances in 16.
constexpr Rows kRecoverRows = {Runs<16>({{10, 0}, {6, 1}}), Runs<16>({{6, 0}, {10, 1}}), Runs<16>({{4, 0}, {12, 1}})};
// Read after a hop, against a target that guards: 0 lunges, 2 pauses and then strikes, 4 jumps
// back.
constexpr Rows kCounterRows = {Runs<16>({{14, 0}, {2, 4}}), Runs<16>({{10, 0}, {3, 2}, {3, 4}}),
                               Runs<16>({{6, 0}, {6, 2}, {4, 4}})};
constexpr int32_t kSlamSpeeds[8] = {Fx(1.0), Fx(1.5), Fx(2.0), Fx(2.5), Fx(3.5), Fx(4.0), Fx(5.0), Fx(6.0)};
// The vitality thresholds: with more players, then with one.
constexpr uint16_t kThresholds[2][4] = {{270, 180, 90, 0}, {180, 120, 60, 0}};

// ---- Animations (placeholder chains of ours) ----------------------------------------------

enum Anim8 : uint32_t {
  kAppear, kJump, kLanding, kWalk, kPauseAnim, kStrikeA, kLunge, kLungeRecovery, kStrikeC, kHighJump,
  kCounterCrouch, kCounterRush, kEvasiveSlide, kIdleTaunt, kLightStagger, kHeavyStagger, kHop, kKnockFall, kBounce,
  kGetUpSlam, kAnimCount
};
// The brute's pictures on its page of the object pages, in its palette.
namespace sp = birch::sprites;
constexpr uint16_t P(uint32_t pose) { return sp::FoeTile(8, pose); }
// Cue bytes: +38 = 1 the take-off frame, 2 the get-up slam's stamping frame.
constexpr uint8_t kTakeOff = 1, kStamp = 2;

// The chains are written once, at the first call, into a static area. They must keep their place
// afterwards, since objects hold plain addresses into them.
const std::array<uint32_t, kAnimCount>& Anims() {
  static uint8_t area[2048];
  static const std::array<uint32_t, kAnimCount> chains = [] {
    std::array<uint32_t, kAnimCount> c{};
    ChainWriter w(area, sizeof area, EnemyFigureAttribute(sp::kBossPalettes[1]), kEnemyFigurePartList);
    constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
    c[kAppear] = w.Chain({{P(sp::kFoeStand), 12, 0, 0, 1}, {P(sp::kFoeTaunt), 12, 0, 0, 1},
                          {P(sp::kFoeCrouch), 12, 0, 0, 1}},
                         kHeld, kMark38);
    // The take-off cue sits on the crouch, so the states hold the motion back until that frame
    // ends and the boss does not slide while it crouches.
    c[kJump] = w.Chain({{P(sp::kFoeCrouch), 6, kTakeOff, 0, 2}, {P(sp::kFoeKick), 8, 0, 0, 2}}, kHeld, kMark38);
    c[kLanding] = w.Chain({{P(sp::kFoeCrouch), 14, 0, 0, 3}}, kHeld, kMark38);
    c[kWalk] = w.Chain({{P(sp::kFoeWalkA), 8, 0, 0, kWalkCode}, {P(sp::kFoeWalkB), 8, 0, 0, kWalkCode}}, kLooped,
                       kMark38);
    c[kPauseAnim] = w.Chain({{P(sp::kFoeStandB), 16, 0, 0, 4}}, kLooped, kMark38);
    c[kStrikeA] = w.Chain({{P(sp::kFoeWindUp), 6, 0, 0, 5}, {P(sp::kFoeStrike), 8, 0, 0, 0, true},
                           {P(sp::kFoeStand), 8, 0, 0, 5}},
                          kHeld, kMark38);
    // The thrust frame lasts 20 ticks, longer than the 16-pass rush in Lunge, so the striking
    // frame stays up until the recovery chain replaces it.
    c[kLunge] = w.Chain({{P(sp::kFoeCrouch), 6, kTakeOff, 0, 6}, {P(sp::kFoeThrust), 20, 0, 0, 8, true}}, kHeld,
                        kMark38);
    c[kLungeRecovery] = w.Chain({{P(sp::kFoeStandB), 10, 0, 0, 6}}, kHeld, kMark38);
    c[kStrikeC] = w.Chain({{P(sp::kFoeTaunt), 6, 0, 0, 7}, {P(sp::kFoeStrike), 8, 0, 0, 16, true},
                           {P(sp::kFoeStand), 8, 0, 0, 7}},
                          kHeld, kMark38);
    c[kHighJump] = w.Chain({{P(sp::kFoeCrouch), 8, kTakeOff, 0, 9}, {P(sp::kFoeKick), 8, 0, 0, 17, true}}, kHeld,
                           kMark38);
    // The crouch's frame code is the block stance.
    c[kCounterCrouch] = w.Chain({{P(sp::kFoeCrouch), 10, 0, 0, kBlockCode}}, kLooped, kMark38);
    // Counter leaves an afterimage at the end of each frame but the last, so these four frames
    // give three; adding a frame adds an image.
    c[kCounterRush] = w.Chain({{P(sp::kFoeRun), 4, 0, 0, 18, true}, {P(sp::kFoeThrust), 4, 0, 0, 18, true},
                               {P(sp::kFoeRun), 4, 0, 0, 18, true}, {P(sp::kFoeThrust), 4, 0, 0, 18, true}},
                              kHeld, kMark38);
    c[kEvasiveSlide] = w.Chain({{P(sp::kFoeBackA), 20, 0, 0, 10}}, kHeld, kMark38);
    // Nothing takes off here: IdleTaunt uses the cue to time its sound, once per loop.
    c[kIdleTaunt] = w.Chain({{P(sp::kFoeTaunt), 20, kTakeOff, 0, 11}, {P(sp::kFoeCheer), 20, 0, 0, 11}}, kLooped,
                            kMark38);
    c[kLightStagger] = w.Chain({{P(sp::kFoeFlinch), 6, 0, 0, 12}, {P(sp::kFoeStand), 6, 0, 0, 12}}, kHeld, kMark38);
    c[kHeavyStagger] = w.Chain({{P(sp::kFoeHeavy), 10, 0, 0, 13}, {P(sp::kFoeFlinch), 10, 0, 0, 13}}, kHeld, kMark38);
    c[kHop] = w.Chain({{P(sp::kFoeHeavy), 8, 0, 0, 15}}, kHeld, kMark38);
    c[kKnockFall] = w.Chain({{P(sp::kFoeLaunch), 8, 0, 0, 19}}, kHeld, kMark38);
    c[kBounce] = w.Chain({{P(sp::kFoeLie), 8, 0, 0, 20}}, kHeld, kMark38);
    // The stamping frame (+38 = 2) of the get-up slam.
    c[kGetUpSlam] = w.Chain({{P(sp::kFoeCrouch), 8, 0, 0, 21}, {P(sp::kFoeTaunt), 14, kStamp, 0, 21},
                             {P(sp::kFoeCrouch), 8, 0, 0, 21}},
                            kHeld, kMark38);
    return c;
  }();
  return chains;
}

void Play(uint32_t o, Anim8 a) { Anim(o, Anims()[a]); }
// Test this before the pass ticks the animation; after the tick, +38 may already belong to the
// next frame.
bool TakeOffEnds(uint32_t o) { return rd8(o + kFrameB38) == kTakeOff && FrameEnds(o); }
// Counts in a byte without a floor: 0 wraps to 255. A count must therefore be at least 1 when a
// state begins to use it, or the state runs on for 256 passes.
void Dec(uint32_t at) { wr8(at, rd8(at) - 1); }
// The target a6 holds.
uint32_t TargetNow() { return cpu.a6; }
// Band picks the row from the vitality and four random bits pick the column, so a value's share of
// the 16 entries is its chance. With 150 vitality and the limits 160 and 80, kLeapRows gives 1 in
// 2 of 16 cases.
uint8_t Roll(const Rows& rows, uint32_t vitality, uint32_t high, uint32_t low) {
  return rows[Band(vitality, high, low)][Rand() & 15];
}
uint8_t RollLow(const Rows& rows, uint32_t o) { return Roll(rows, rd16(o + kVitality), 80, 40); }

// The end of most passes, the same in the pass that loads a chain, and a
// held sub-state.
constexpr auto Finish = BossTick;
constexpr auto Loaded = BossDraw;
constexpr auto Held = BossHeld;

void Think(uint32_t o);
void Act(uint32_t o);
void Shake() { birch_mount_shake(); }

// A heavy landing: sub-state `next`, a burst with its sound, what the
// landing strikes, and the landing animation.
void LandHeavy(uint32_t o, uint32_t next, uint32_t sound, void (*strike)(uint32_t)) {
  // `next` must be the step in which the calling state waits out the landing frame: 10 for Entry,
  // 6 for the jumps and the get-up slam.
  wr8(o + kStep4, next);
  wr8(o + kAirborne, 0);
  // The fall ends below the ground, so the height is put back to exactly 0 before anything is
  // spawned or drawn.
  wr32(o + kY, 0);
  Sound(sound);
  Call(o, birch_spawn_type24_burst);
  strike(o);
  Play(o, kLanding);
  Loaded(o);
}

// The landing frame: the ground shakes while it has more than 6 ticks
// left; true when it ends.
bool LandingShakes(uint32_t o) {
  // With the 14-tick landing frame, the ground shakes while the count reads 14 down to 7.
  if (rd16(o + kFrameTime) > 6) Shake();
  if (FrameEnds(o)) return true;
  Finish(o);
  return false;
}

// ---- Shared routines of the Parts -----------------------------------------------------------

void SetOffsets(uint32_t o) {
  // The X distances from the target that the choices hand to AimedWalk. They are written again on
  // walking passes and after hits, so that the offset calls which follow start from 112 and 72.
  wr16(o + kApproachDx, 112);
  wr16(o + kApproachDx2, 72);
}

// The fall of type 8: it lands when its height drops below the ground.
constexpr auto MoveFall8 = BossMoveAir;

// Makes up to 13 objects of type 11 at the boss's place, with variants 12 down to 0. A nonzero d0
// means that no slot was free: the loop stops and the lower variants are left out.
void SpawnQuake(uint32_t o) {
  for (uint32_t variant = 13; variant-- > 0;) {
    birch_obj_alloc_b();
    if (cpu.d0 != 0) break;
    const uint32_t r = cpu.a1;
    wr8(r + kStatus, 1);
    wr8(r + kType, 11);
    wr8(r + kFacing, rd8(o + kFacing));
    wr32(r + kX, rd32(o + kX));
    wr32(r + kZ, rd32(o + kZ));
    wr8(r + kVariant, variant);
    wr8(r + kSubvariant, 1);
  }
  // The allocator works through the registers, so a0 is given back to the boss for the code that
  // follows.
  cpu.a0 = o;
}

// Leaves an object of type 39 at the boss's whole-pixel position. Without a free slot the image is
// skipped and the counter goes on.
void Afterimage(uint32_t o) {
  birch_obj_alloc_c();
  if (cpu.d0 != 0) return;
  const uint32_t r = cpu.a1;
  wr8(r + kStatus, 3);
  wr8(r + kType, 39);
  wr8(r + kSubvariant, 0);
  wr8(r + kFacing, rd8(o + kFacing));
  wr16(r + kXi, rd16(o + kXi));
  wr16(r + kYi, rd16(o + kYi));
  wr16(r + kZi, rd16(o + kZi));
  wr8(r + kCount46, 4);
  // Hands over the frame the boss shows at this moment, so the image can keep that pose while the
  // boss moves on to the next one.
  wr32(r + kWork80, rd32(o + kFrame));
  cpu.a0 = o;
}

void SpawnProps(uint32_t o) {
  // Cleared first, so that a handle from an earlier fight cannot be struck at the landing; an
  // entry that stays 0 means no prop was made.
  birch_enemy8_escorts[0] = birch_enemy8_escorts[1] = 0;
  uint32_t slot = 0;
  for (uint32_t variant : {2u, 1u}) {
    const uint32_t handle = SpawnProp(o, variant, kPropOffsets[variant].dx, kPropOffsets[variant].dz);
    // After one failure the second prop is not tried, so the handles fill from slot 0 without a
    // gap.
    if (handle == 0) break;
    birch_enemy8_escorts[slot++] = uint16_t(handle);
  }
}

void StrikeEscorts(uint32_t o) { StrikeProps(o, birch_enemy8_escorts, 2); }

// ---- Walking ----------------------------------------------------------------------------------------

void WalkPass(uint32_t o);

// +46 := 1 and a walking pass: a decision at once.
void WalkOn(uint32_t o) {
  wr8(o + kSub, 2);
  // A word write: it clears both the action step at +4 and the reaction step at +5.
  wr16(o + kStep4, 0);
  wr8(o + kCount46, 1);
  // WalkPass can go straight into a decision, and the decisions read the target from a6.
  cpu.a6 = BirchHandleAddr(rd16(o + kTarget));
  WalkPass(o);
}

void WalkStart(uint32_t o) {
  wr8(o + kSub, 2);
  wr8(o + kStep4, 0);
  // If the walk is already playing it is only ticked on. Loading it again at every new decision
  // would restart the stride at its first frame.
  if (rd8(o + kAttackId) == kWalkCode) {
    Tick(o);
  } else {
    Play(o, kWalk);
  }
  Draw(o);
  Collide(o);
}

// A walk of `passes` with a step table, aimed at the target with an X offset.
void AimedWalk(uint32_t o, uint32_t quarters, uint32_t passes, uint32_t offset) {
  SetStepTable(o, quarters);
  wr8(o + kCount46, passes);
  cpu.a0 = o;
  cpu.d2 = offset;
  birch_obj_aim_target();
  WalkStart(o);
}

// Walks in a fixed direction without aiming. The codes go round in 32 steps: 8 and 24 are used for
// facing right and left, and adding or flipping 16 gives the opposite way.
void DirectedWalk(uint32_t o, uint32_t quarters, uint32_t passes, uint32_t direction) {
  SetStepTable(o, quarters);
  wr8(o + kCount46, passes);
  wr8(o + kDirection, direction);
  WalkStart(o);
}

// Only prepares the state: its step 0 runs on the next pass and loads the animation. `follow` is
// the state to chain into afterwards; StrikeA heeds 10, Lunge and Pause heed 12, and 2 means back
// to walking.
void StartAction(uint32_t o, uint32_t state, uint32_t follow) {
  wr8(o + kSub, state);
  wr16(o + kStep4, 0);
  wr8(o + kFollow, follow);
  Draw(o);
}

void StartPause(uint32_t o, uint32_t passes, uint32_t follow) {
  StartAction(o, 4, follow);
  // Set after StartAction, which leaves the count alone; Pause runs this many passes.
  wr8(o + kCount46, passes);
}

void StartJump(uint32_t o, uint32_t state, int32_t vx, int32_t gravity) {
  StartAction(o, state, 2);
  // The motion is stored now but first used when the jump reaches its flight step. A rise of 8.0
  // with gravity -0.3125 takes 8 / 0.3125 = 25.6 passes up and as many down, about 51 in all.
  SetMotion(o, vx, Fx(8.0), gravity);
}

// Keeps the X speed as it is, because Jump aims this leap anew when the take-off frame ends.
void HighJump(uint32_t o) { StartJump(o, 20, int32_t(rd32(o + kVx)), Fx(-0.34375)); }
void ForwardSlam(uint32_t o) { StartJump(o, 14, Ahead(o, Fx(2.0)), Fx(-0.3125)); }
void CentreSlam(uint32_t o) {
  // Jumps towards the point 192 right of the scroll position, whichever side of it the boss is on.
  const int32_t centre = ScrollX() + 192;
  StartJump(o, 14, sx16(rd16(o + kXi)) > centre ? Fx(-2.0) : Fx(2.0), Fx(-0.3125));
}
void AimedSlam(uint32_t o) {
  const int32_t own = int32_t(rd32(o + kX)), target = int32_t(rd32(TargetNow() + kX));
  // The difference is taken and negated as unsigned, which avoids signed overflow. The distance
  // over 64 is the speed per pass: 128 apart gives 2.0, and about 51 passes in the air cover about
  // 102, so the slam comes down a little short of where the target stood.
  const uint32_t apart = uint32_t(own - target);
  const int32_t speed = int32_t((int32_t(apart) < 0 ? 0u - apart : apart) >> 6);
  StartJump(o, 14, target < own ? -speed : speed, Fx(-0.3125));
}
void JumpBack(uint32_t o) { StartJump(o, 18, Behind(o, Fx(2.0)), Fx(-0.3125)); }

void ReturnOnScreen(uint32_t o) {
  // One pass counter value in eight gives the high jump at the target; the others slam back
  // towards the centre.
  if ((rd8(A5() + kPassCounter) & 7) == 0) return HighJump(o);
  CentreSlam(o);
}

bool OffScreen(uint32_t o) {
  Call(o, birch_obj_offscreen_x);
  return cpu.d0 != 0;
}


void WalkPass(uint32_t o) {
  // This timer and the leap timer run down only in walking passes, so time spent in actions or
  // reactions does not count.
  if (rd8(o + kCooldown) != 0) Dec(o + kCooldown);
  // A target out of play is replaced by the nearest player. If that one is not in play either, the
  // boss taunts in state 24 until IdleTaunt finds a target.
  if (!TargetInPlay(o)) {
    TargetNearest(o);
    if (!TargetInPlay(o)) {
      wr8(o + kSub, 24);
      wr8(o + kStep4, 0);
      Play(o, kIdleTaunt);
      return Loaded(o);
    }
  }
  Target(o);
  SetOffsets(o);
  // Checked before the count, so a boss that has left the screen breaks off its walk at once.
  if (OffScreen(o)) return ReturnOnScreen(o);
  if (rd16(o + kLeapTimer) != 0) wr16(o + kLeapTimer, rd16(o + kLeapTimer) - 1);
  // The decision falls on the pass where the count reaches 0: WalkOn's count of 1 decides
  // immediately, while a count of 20 gives 19 steps first.
  Dec(o + kCount46);
  if (rd8(o + kCount46) == 0) return Think(o);
  FaceTarget(o);
  Call(o, birch_obj_step_dir);
  Tick(o);
  Draw(o);
  Collide(o);
  // The collision reported something in d0, so the walk is cut short and the next pass decides
  // again.
  if (cpu.d0 != 0) wr8(o + kCount46, 1);
}

// ---- Decisions ----------------------------------------------------------------------------------

void PickClose(uint32_t o) {
  // Levels above 2 use the last row, which keeps the index inside the three-row tables.
  const uint32_t t = TargetNow(), level = rd8(o + kLevel) < 3 ? rd8(o + kLevel) : 2, column = Rand() & 31;
  const bool guard = rd8(t + kAttackId) == 17;
  const uint8_t(*table)[32] = guard ? kGuardActions : kCloseActions;
  uint32_t code = table[level][column];
  // When both face the same way, the walk away is replaced by code 0, a single strike A.
  if (guard && code == 10 && rd8(t + kFacing) == rd8(o + kFacing)) code = 0;
  switch (code) {
    case 0: return guard ? StartAction(o, 8, 2) : StartAction(o, 10, 2);
    // The pairs are state and follow-up: 12 with 2 is strike C alone, while 8 with 10 is strike A
    // that runs on into a lunge.
    case 2: return guard ? StartAction(o, 12, 2) : StartAction(o, 8, 10);
    case 4: return StartAction(o, 10, 12);
    case 6: return StartPause(o, 50, 2);
    case 8: return JumpBack(o);
    default: return AimedWalk(o, 4, 40, rd16(o + kApproachDx));
  }
}

void PickMid(uint32_t o) {
  const uint32_t level = rd8(o + kLevel) < 3 ? rd8(o + kLevel) : 2;
  switch (kMidActions[level][Rand() & 31]) {
    case 0: return StartAction(o, 12, 2);
    case 2: return ForwardSlam(o);
    case 4: return DirectedWalk(o, 8, 20, FacingLeft(o) ? 24 : 8);
    case 6: return AimedSlam(o);
    // The lowest bit of the pass counter picks one of two opposite directions.
    case 8: return DirectedWalk(o, 4, 16, (rd8(A5() + kPassCounter) & 1) != 0 ? 16 : 0);
    default: return StartPause(o, 50, 2);
  }
}

void CloseCheck(uint32_t o) {
  Call(o, birch_obj_mirror_offsets);
  // Think has already ruled out an X distance within 48, so this splits the rest of the lane: 60
  // apart is a close choice, 100 apart a mid one.
  if (Within(Dx(o, TargetNow()), -88, 80)) return PickClose(o);
  PickMid(o);
}

// A player within 128 in X and the depth lane: close choice.
bool CloseInReach(uint32_t o) {
  cpu.a0 = o;
  cpu.d1 = 128;
  birch_pick_player_c();
  cpu.a0 = o;
  // d0 is the call's answer and has to be read before the next call; 0 means that no player is in
  // reach.
  if (cpu.d0 == 0) return false;
  SetOffsets(o);
  FaceTarget(o);
  Call(o, birch_obj_side_offsets);
  PickClose(o);
  return true;
}

void DepthApproach(uint32_t o) {
  if (CloseInReach(o)) return;
  switch (kDepthMoves[Rand() & 31]) {
    case 0: return AimedWalk(o, 6, 4, rd16(o + kApproachDx));
    case 2: return StartPause(o, 50, 2);
    case 4: return AimedSlam(o);
    default: return AimedWalk(o, 8, 20, rd16(o + kApproachDx2));
  }
}

void Approach(uint32_t o) {
  if (rd16(o + kLeapTimer) == 0) {
    // The timer restarts before the roll, so a failed roll also costs another 420 walking passes
    // until the next chance.
    wr16(o + kLeapTimer, 420);
    if (Roll(kLeapRows, rd16(o + kVitality), 160, 80) != 0) return HighJump(o);
  }
  if (CloseInReach(o)) return;
  if (rd8(o + kCooldown) == 0) {
    wr8(o + kCooldown, 180);
    Call(o, birch_obj_random_reaction);
    // The answer is saved and a6 reloaded from the target handle, since the call may change the
    // registers and FaceTarget and the choices below depend on them.
    const bool reacted = cpu.d0 != 0;
    cpu.a6 = BirchHandleAddr(rd16(o + kTarget));
    if (reacted) {
      SetOffsets(o);
      FaceTarget(o);
    }
  }
  switch (kFarMoves[Rand() & 31]) {
    case 0:
      SetStepTable(o, 6);
      wr8(o + kCount46, 8);
      cpu.a0 = o;
      cpu.d2 = rd16(o + kApproachDx);
      birch_obj_turn_to_target();
      return WalkStart(o);
    case 2: return StartPause(o, 40, 2);
    default: return CentreSlam(o);
  }
}

// Chooses by distance, from far to near: beyond 192 in X a leap or a strike; beyond 128 in X or 24
// in depth an approach; within 48 in X a step away; otherwise an attack if the depth is in lane,
// else a move in depth. For example, 100 and 0 goes to CloseCheck, 100 and 15 to DepthApproach,
// 150 and 0 to Approach.
void Think(uint32_t o) {
  FaceTarget(o);
  if (OffScreen(o)) return ReturnOnScreen(o);
  const uint32_t t = TargetNow();
  const int32_t dx = Dx(o, t), dz = Dz(o, t);
  if (!Within(dx, -192, 192)) {
    if (Roll(kLeapRows, rd16(o + kVitality), 160, 80) != 0) return HighJump(o);
    return StartAction(o, 8, 10);
  }
  if (!Within(dx, -128, 128) || !Within(dz, -24, 24)) return Approach(o);
  if (Within(dx, -48, 48)) {
    if (Within(dz, -12, 12)) {
      SetStepTable(o, 12);
      wr8(o + kCount46, 24);
      cpu.a0 = o;
      cpu.d2 = 0;
      birch_obj_aim_target();
      // Aims at the target and then turns the direction half round, so the boss backs away from a
      // target that stands too close.
      wr8(o + kDirection, rd8(o + kDirection) ^ 16);
      return WalkStart(o);
    }
    // Keeps only the half-circle bit of the old direction and yields 8 or 24: 20 becomes 24, and 5
    // becomes 8.
    return DirectedWalk(o, 12, 16, (rd8(o + kDirection) & 16) + 8);
  }
  if (Within(dz, -7, 8)) return CloseCheck(o);
  DepthApproach(o);
}

// ---- Action states (+3) -------------------------------------------------------------------------

void Entry(const EnemyType&, uint32_t o) {
  // Steps 0 and 2 return without drawing, which keeps the boss unseen while the scroll is short of
  // the two marks. The props come first, so they already stand there when it leaps.
  switch (rd8(o + kStep4)) {
    case 0:
      if (ScrollX() < kPropsAt) return;
      wr8(o + kStep4, 2);
      return SpawnProps(o);
    case 2:
      if (ScrollX() < kBossAt) return;
      wr8(o + kStep4, 4);
      Sound(40);
      Play(o, kAppear);
      return Loaded(o);
    case 4:
      if (!EndOnB38(o)) return Finish(o);
      wr8(o + kStep4, 6);
      wr8(o + kAirborne, 7);
      // At 2.0 to the left for about 51 passes the leap covers about 102, and the props were
      // placed 88 and 104 to the left, so the boss comes down among them.
      SetMotion(o, Fx(-2.0), Fx(8.0), Fx(-0.3125));
      Play(o, kJump);
      return Loaded(o);
    case 6:
      if (TakeOffEnds(o)) wr8(o + kStep4, 8);
      return Finish(o);
    case 8:
      if (MoveFall8(o)) return Finish(o);
      return LandHeavy(o, 10, 90, StrikeEscorts);
    default:
      if (!LandingShakes(o)) return;
      // Status 3 from Init ends here, when the landing is over and normal play begins.
      wr8(o + kStatus, 1);
      return WalkOn(o);
  }
}

void Walking(const EnemyType&, uint32_t o) { WalkPass(o); }

void Pause(const EnemyType&, uint32_t o) {
  Dec(o + kCount46);
  if (rd8(o + kCount46) != 0) return Finish(o);
  // The delayed version of strike C: RecoveryChoice asks for it with a pause of 50 passes.
  if (rd8(o + kFollow) == 12) return StartAction(o, 12, 2);
  WalkOn(o);
}

void StrikeA(const EnemyType&, uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    wr8(o + kStep4, 2);
    Sound(66);
    Play(o, kStrikeA);
    return Loaded(o);
  }
  if (Held(o)) return;
  if (!EndOnB38(o)) return Finish(o);
  // The lunge is started with follow-up 2, so the chain ends after it and cannot loop.
  if (rd8(o + kFollow) == 10) return StartAction(o, 10, 2);
  WalkOn(o);
}

void Lunge(const EnemyType&, uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kStep4, 2);
      Sound(66);
      Sound(40);
      Play(o, kLunge);
      return Loaded(o);
    case 2:
      if (TakeOffEnds(o)) {
        wr8(o + kStep4, 4);
        wr8(o + kCount46, 16);
        wr32(o + kVx, uint32_t(Ahead(o, Fx(4.0))));
      }
      return Finish(o);
    case 4:
      // While the boss is held, neither the count nor the position moves, so a hold does not
      // shorten the rush.
      if (Held(o)) return;
      Dec(o + kCount46);
      // The count of 16 is lowered before the move and the last pass does not move, so the lunge
      // covers 15 x 4.0 = 60.
      if (rd8(o + kCount46) == 0) {
        wr8(o + kStep4, 6);
        Play(o, kLungeRecovery);
        return Loaded(o);
      }
      wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
      return Finish(o);
    default:
      if (!FrameEnds(o)) return Finish(o);
      if (rd8(o + kFollow) == 12) return StartAction(o, 12, 2);
      wr8(o + kFollow, 18);
      WalkOn(o);
  }
}

void StrikeC(const EnemyType&, uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    wr8(o + kStep4, 2);
    Sound(66);
    Sound(40);
    Play(o, kStrikeC);
    return Loaded(o);
  }
  if (Held(o)) return;
  if (!EndOnB38(o)) return Finish(o);
  WalkOn(o);
}

// The jumps: slam (14), jump back (18) and high jump (20) share their
// sub-states.
void Jump(uint32_t o, Anim8 anim, bool held_fall, bool aim) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kStep4, 2);
      wr8(o + kAirborne, 7);
      Play(o, anim);
      return Loaded(o);
    case 2:
      if (TakeOffEnds(o)) {
        wr8(o + kStep4, 4);
        // Aimed at the end of the crouch and not when the jump was chosen, so the target's latest
        // position counts.
        if (aim) {
          SetStepTable(o, 24);
          cpu.a0 = o;
          cpu.d2 = 0;
          birch_obj_aim_target();
          Call(o, birch_obj_speed_dir);
        }
      }
      return Finish(o);
    case 4:
      if (held_fall && Held(o)) return;
      // The depth speed is applied here, since the unaimed jumps stay at their depth.
      if (aim) wr32(o + kZ, rd32(o + kZ) + rd32(o + kVz));
      if (MoveFall8(o)) return Finish(o);
      return LandHeavy(o, 6, 90, SpawnQuake);
    default:
      if (LandingShakes(o)) WalkOn(o);
  }
}

void JumpSlam(const EnemyType&, uint32_t o) { Jump(o, kHighJump, true, false); }
void JumpBackState(const EnemyType&, uint32_t o) { Jump(o, kJump, false, false); }
void HighJumpState(const EnemyType&, uint32_t o) { Jump(o, kHighJump, true, true); }

// A reaction's bytes cleared where an action takes over from it.
void ClearReaction(uint32_t o) {
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  wr8(o + kStep5, 0);
  wr8(o + kInReaction, 0);
}

void Counter(const EnemyType&, uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kStep4, 2);
      wr8(o + kCount46, 40);
      ClearReaction(o);
      Play(o, kCounterCrouch);
      return Loaded(o);
    case 2:
      // The crouch frame loops every 10 ticks, and the hit mark is cleared at each turn of its 40
      // passes. Its block code makes HitSeen turn hits away for that time.
      if (FrameEnds(o)) wr8(o + kHitMark, 0);
      Dec(o + kCount46);
      if (rd8(o + kCount46) == 0) {
        wr8(o + kStep4, 4);
        Sound(97);
        Sound(40);
        Play(o, kCounterRush);
        return Loaded(o);
      }
      return Finish(o);
    case 4:
      if (Held(o)) return;
      if (FrameEnds(o)) {
        // The end of the last frame closes the rush and shows the landing pose for 40 passes;
        // earlier frame ends leave an afterimage.
        if (LastFrame38(o)) {
          wr8(o + kStep4, 6);
          wr8(o + kCount46, 40);
          Play(o, kLanding);
          return Loaded(o);
        }
        Afterimage(o);
      }
      return Finish(o);
    default:
      Dec(o + kCount46);
      if (rd8(o + kCount46) != 0) return Finish(o);
      WalkOn(o);
  }
}

void EvasiveSlide(const EnemyType&, uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kStep4, 2);
      // The status goes back to 3, the value used before the entry landing, for the slide and the
      // wait after it; the last step restores 1.
      wr8(o + kStatus, 3);
      ClearReaction(o);
      wr8(o + kCount46, 10);
      Call(o, birch_spawn_pair);
      wr32(o + kVx, uint32_t(Behind(o, Fx(4.0))));
      Play(o, kEvasiveSlide);
      return Loaded(o);
    case 2:
      if (Held(o)) return;
      // The count of 10 gives nine moves of 4.0, 36 backwards, and then 8 passes of standing
      // before the lunge.
      Dec(o + kCount46);
      if (rd8(o + kCount46) == 0) {
        wr8(o + kStep4, 4);
        wr8(o + kCount46, 8);
      } else {
        wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
      }
      return Finish(o);
    default:
      Dec(o + kCount46);
      if (rd8(o + kCount46) != 0) return Finish(o);
      wr8(o + kStatus, 1);
      StartAction(o, 10, 2);
  }
}

void IdleTaunt(const EnemyType&, uint32_t o) {
  TargetNearest(o);
  if (TargetInPlay(o)) return WalkOn(o);
  if (TakeOffEnds(o)) Sound(40);
  Finish(o);
}

// Reached from React4 once the bounce after a knockdown is over: a stamp on the spot, a leap ahead
// at a random speed, and a landing with the quake.
void GetUpSlam(const EnemyType&, uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kStep4, 2);
      wr8(o + kAirborne, 0);
      Call(o, birch_spawn_type24_burst);
      Sound(94);
      Shake();
      Play(o, kGetUpSlam);
      return Loaded(o);
    case 2:
      if (Held(o)) return;
      if (rd8(o + kFrameB38) == kStamp) {
        Shake();
        // The stamping frame counts down from 14, so the second burst comes once, part way
        // through. The hold check above keeps a held boss from repeating it on the same tick.
        if (rd16(o + kFrameTime) == 9) {
          Call(o, birch_spawn_type24_burst);
          Sound(94);
        }
        if (FrameEnds(o)) {
          wr8(o + kStep4, 4);
          wr8(o + kAirborne, 7);
          // With about 51 passes in the air, the slowest speed of 1.0 carries about 51 ahead and
          // the fastest of 6.0 about 307.
          const int32_t speed = kSlamSpeeds[Rand() & 7];
          SetMotion(o, FacingLeft(o) ? -speed : speed, Fx(8.0), Fx(-0.3125));
        }
      }
      return Finish(o);
    case 4:
      if (Held(o)) return;
      if (MoveFall8(o)) return Finish(o);
      return LandHeavy(o, 6, 94, SpawnQuake);
    default:
      if (Held(o)) return;
      if (!FrameEnds(o)) {
        Shake();
        return Finish(o);
      }
      WalkOn(o);
  }
}

// ---- Reactions (+96, then +5) ---------------------------------------------------------------------

// The end of a reaction's bytes (+99, +96, the word +4, +45).
void ReactionEnds(uint32_t o) {
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  wr16(o + kStep4, 0);
  wr8(o + kInReaction, 0);
}

void StartLunge(uint32_t o, uint32_t follow) { StartAction(o, 10, follow); }

// Chooses what follows a hop, once the reaction bytes are cleared. The order matters: a boss off
// screen walks first, then the press roll may lunge regardless, and only then is a guarding target
// considered.
void RecoveryChoice(uint32_t o) {
  cpu.a6 = BirchHandleAddr(rd16(o + kTarget));
  if (OffScreen(o)) return DirectedWalk(o, 8, 16, sx16(rd16(o + kZi)) < 60 ? 0 : 16);
  if (RollLow(kPressRows, o) != 0) return StartLunge(o, 18);
  const uint32_t t = TargetNow();
  // Above 80 vitality this still lunges in 14 of 16 cases; at 40 or less it pauses in 6, jumps
  // back in 4 and lunges in 6.
  if (Within(-Dx(o, t), -96, 95) && TargetGuardsAway(o, t)) {
    switch (RollLow(kCounterRows, o)) {
      case 0: return StartLunge(o, 2);
      case 2: return StartPause(o, 50, 12);
      default: return JumpBack(o);
    }
  }
  StartLunge(o, 2);
}

// Goes back at 3.0 with a rise of 4.5: 9 / 0.375 = 24 passes in the air, about 72 in distance.
void Hop(uint32_t o) {
  wr8(o + kStep5, 2);
  wr8(o + kAirborne, 7);
  SetMotion(o, Behind(o, Fx(3.0)), Fx(4.5), Fx(-0.375));
  Play(o, kHop);
}

void React2(const EnemyType& t, uint32_t o);
void React4(const EnemyType& t, uint32_t o);

void React0(const EnemyType& t, uint32_t o) {
  if (rd8(o + kStep5) == 0) {
    // A boss hit in the air cannot stagger on its feet, so the hit becomes reaction 2 and runs in
    // this same pass from its step 0.
    if (rd8(o + kAirborne) != 0) {
      wr8(o + kReaction, 2);
      return React2(t, o);
    }
    wr8(o + kStep5, 2);
    Play(o, HeavyStun(o) ? kHeavyStagger : kLightStagger);
    return Loaded(o);
  }
  if (Held(o)) return;
  if (!EndOnB38(o)) return Finish(o);
  ReactionEnds(o);
  WalkOn(o);
}

// A light hit in the air becomes a hop back that lands on its feet and picks its next move; a
// heavy one is passed on to the knockdown.
void React2(const EnemyType& t, uint32_t o) {
  switch (rd8(o + kStep5)) {
    case 0:
      if (HeavyStun(o)) {
        wr8(o + kReaction, 4);
        return React4(t, o);
      }
      Hop(o);
      return Loaded(o);
    case 2:
      if (Held(o)) return;
      if (MoveFall8(o)) return Finish(o);
      wr8(o + kStep5, 4);
      wr8(o + kAirborne, 0);
      Call(o, birch_spawn_type24_burst);
      Sound(94);
      Play(o, kLanding);
      return Loaded(o);
    case 4:
      if (Held(o)) return;
      if (!FrameEnds(o)) {
        Shake();
        return Finish(o);
      }
      wr8(o + kAirborne, 0);
      ReactionEnds(o);
      return RecoveryChoice(o);
    default: Dispatch(t, o, rd8(o + kStep5), nullptr, 0, "reaction step");
  }
}

void React4(const EnemyType& t, uint32_t o) {
  switch (rd8(o + kStep5)) {
    case 0:
      wr8(o + kReaction, 4);
      wr8(o + kInReaction, 1);
      // Set here because the knockdown has to keep running through Act on the following passes;
      // the stun is emptied so that it builds up anew.
      wr8(o + kStun, 0);
      wr8(o + kStep5, 2);
      wr8(o + kAirborne, 7);
      SetMotion(o, Behind(o, Fx(2.0)), Fx(4.5), Fx(-0.28125));
      // A successful roll switches to reaction 2 while the step is already 2, so the next pass
      // enters React2 in its falling step. The boss then lands as after a hop and skips the bounce
      // and the get-up slam.
      if (RollLow(kRecoverRows, o) != 0) {
        wr8(o + kReaction, 2);
        Play(o, kHop);
      } else {
        Play(o, kKnockFall);
      }
      return Loaded(o);
    case 2:
      if (Held(o)) return;
      if (MoveFall8(o)) return Finish(o);
      wr8(o + kStep5, 4);
      Call(o, birch_spawn_type24_burst);
      Sound(94);
      Shake();
      // The bounce starts from exactly ground level with a rise of 2.5, about 18 passes; the X
      // speed of the knockback is left to carry on.
      wr32(o + kY, 0);
      wr32(o + kVy, uint32_t(Fx(2.5)));
      wr32(o + kGravity, uint32_t(Fx(-0.28125)));
      wr8(o + kAirborne, 7);
      Play(o, kBounce);
      return Loaded(o);
    case 4:
      if (Held(o)) return;
      if (MoveFall8(o)) return Finish(o);
      // Must come before StartAction: with the reaction flag still set, Act would go on running
      // the reaction instead of the get-up slam.
      ReactionEnds(o);
      wr8(o + kAirborne, 0);
      StartAction(o, 26, 2);
      return;
    default: Dispatch(t, o, rd8(o + kStep5), nullptr, 0, "reaction step");
  }
}

// ---- Hits and the main pass -----------------------------------------------------------------------

const EnemyType& Type8();

// Runs the action state even if a reaction is flagged. The counter and the slide need this after a
// block, since their step 0 is what clears the reaction.
void ActState(uint32_t o) {
  const EnemyType& t = Type8();
  Dispatch(t, o, rd8(o + kSub), t.substates, t.substate_count, "sub-state");
}

// The reaction that runs, else the action state.
void Act(uint32_t o) {
  const EnemyType& t = Type8();
  if (rd8(o + kInReaction) == 0) return ActState(o);
  Dispatch(t, o, rd8(o + kReaction), t.reactions, t.reaction_count, "reaction");
}

void Block(uint32_t o) {
  // Takes the damage back first, so that the calls below see the old vitality and the next main
  // pass finds no difference and no new hit.
  wr16(o + kVitality, rd16(o + kVitalityShown));
  Call(o, birch_obj_post_hit);
  Call(o, birch_enemy_bar_refresh);
  Spark(o, 7, 8, 28);
  Sound(61);
}

bool ThresholdPassed(uint32_t o) { return BossThresholdPassed(o, kThresholdLink, &kThresholds[0][0], 8); }

void DefeatStart(uint32_t o);

void TakeHit(uint32_t o) {
  Call(o, birch_obj_post_hit);
  Call(o, birch_enemy_bar_refresh);
  // Settles the hit: with both values equal again, Main does not count the same damage on the next
  // pass.
  wr16(o + kVitalityShown, rd16(o + kVitality));
  wr8(o + kGrab, 0);
  const uint32_t hitter = Hitter(o);
  // Turns the boss against the hitter by flipping the facing bit 0x20; without a hitter the facing
  // becomes 0.
  wr8(o + kFacing, hitter != 0 ? rd8(hitter + kFacing) ^ 0x20 : 0);
  if (rd8(o + kEffect) != 7) {
    Spark(o, 0, 16, 36);
    Sound(59);
  }
  Sound(45);
  // Tested before the threshold and the reaction, so a beaten boss calls no reinforcements and
  // does not stagger.
  if (rd16(o + kVitality) == 0) return DefeatStart(o);
  if (ThresholdPassed(o)) wr8(A5() + kReinforce, 1);
  Call(o, birch_obj_target_player);
  SetOffsets(o);
  FaceTarget(o);
  Call(o, birch_obj_side_offsets);
  Act(o);
}

// Decides between block, slide and damage. The block stance always blocks and lets the running
// state go on; otherwise a hit from the front on the ground may be rolled away, unless strike C or
// the high jump kick is showing.
void HitSeen(uint32_t o) {
  const uint32_t code = rd8(o + kAttackId);
  if (code == kBlockCode) {
    wr8(o + kReaction, 0);
    wr8(o + kStep5, 0);
    wr8(o + kInReaction, 0);
    Block(o);
    return Act(o);
  }
  const uint32_t hitter = Hitter(o);
  // Opposite facings mean that the two look at each other; a hit from behind, or one without a
  // hitter, cannot be blocked here.
  const bool frontal = hitter != 0 && rd8(hitter + kFacing) != rd8(o + kFacing);
  if (frontal && rd8(o + kAirborne) == 0 && rd8(o + kAttackKind) != 11 && code != 16 && code != 17) {
    // Above 80 vitality 12 of 16 hits are taken, 3 become a slide and 1 a counter; at 40 or less
    // it is 7, 6 and 3.
    switch (RollLow(kBlockRows, o)) {
      case 255:
        Block(o);
        wr8(o + kSub, 16);
        wr16(o + kStep4, 0);
        wr8(o + kFollow, 2);
        return ActState(o);
      case 1:
        // The same restoring of the vitality as in Block, before the slide starts in this pass.
        wr16(o + kVitality, rd16(o + kVitalityShown));
        Call(o, birch_obj_post_hit);
        Spark(o, 7, 16, 36);
        Sound(61);
        wr8(o + kSub, 22);
        wr16(o + kStep4, 0);
        return ActState(o);
      default: break;
    }
  }
  TakeHit(o);
}

// ---- Routines of +2 -------------------------------------------------------------------------------

void Init(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5();
  Sound(15);
  wr8(o + kPoolId, 6);
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 3);
  wr8(o + kSpriteState, 255);
  // These fields steer dispatch and hit handling from the first pass, so they are set to 0 and not
  // left at whatever the slot held.
  for (uint32_t at : {uint32_t(kInReaction), kChanged, kStun, kGrab, kAirborne, uint32_t(kCarrier),
                      uint32_t(kAttackId), kHold, uint32_t(kBannerRoutine), uint32_t(kBannerBlink),
                      uint32_t(kBannerTime)})
    wr8(o + at, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr16(o + kZOffset, 0);
  wr8(o + kCooldown, 180);
  SetStepTable(o, 6);
  wr16(o + kLeapTimer, 420);
  wr8(o + kLevel, 0);
  wr8(o + kLevelLimit, 2);
  wr16(o + kLevelPeriod, rd16(a5 + kAggressionPeriod));
  wr16(o + kLevelCount, rd16(a5 + kAggressionPeriod));
  // Objects hold addresses of these rows, so the tables must have static storage.
  wr32(o + kHitRow, Addr(t.hit_rows[0]));
  wr32(o + kStunRow, Addr(t.stun_rows[0]));
  wr32(o + kLimitRow, Addr(t.limit_rows[0]));
  // Index 1 is the single-player form in both the vitality and the threshold tables: 240 with
  // marks at 180, 120 and 60, against 360 with marks at 270, 180 and 90.
  const uint32_t form = rd8(a5 + kPlayerCount) < 2 ? 1 : 0;
  wr16(o + kVitalityMax, t.vitality[form]);
  wr32(o + kThresholdLink, Addr(&kThresholds[form][0]));
  wr16(o + kVitality, t.vitality[form]);
  // Equal to the vitality from the start; otherwise the first main pass would see a hit.
  wr16(o + kVitalityShown, t.vitality[form]);
  Call(o, birch_spawn_type49_pair);
  Call(o, birch_enemy_bar_show);
  SetOffsets(o);
  TargetNearest(o);
  wr8(o + kSub, 0);
  wr8(o + kStep4, 0);
  // Runs the first entry step in the same pass, so props that are already due do not wait for the
  // next one.
  Entry(t, o);
}

void Main(const EnemyType&, uint32_t o) {
  BossBannerRequest(o);
  // Loaded before anything can act, since TargetNow just returns a6.
  cpu.a6 = BirchHandleAddr(rd16(o + kTarget));
  Call(o, birch_obj_counter_step);
  // Damage shows up only as a vitality that differs from the settled copy. An unchanged one goes
  // straight to the running reaction or state.
  if (rd16(o + kVitality) == rd16(o + kVitalityShown)) return Act(o);
  HitSeen(o);
}

// Leaves the spawn's d0 untouched, so the caller can tell whether to go on with the next item.
void Thrown(uint32_t o, uint32_t item, int32_t vx, int32_t vy) {
  cpu.a0 = o;
  cpu.d1 = item;
  cpu.d2 = uint32_t(vx);
  cpu.d3 = uint32_t(vy);
  birch_spawn_thrown();
  cpu.a0 = o;
}

void DefeatStart(uint32_t o) {
  BossDefeatBegin(o, 220, 212);
  Call(o, birch_spawn_pair);
  Thrown(o, 0x0600, 0, Fx(2.25));
  // Each further item is thrown only if the one before left d0 nonzero, so a failed spawn ends the
  // series.
  if (cpu.d0 != 0) Thrown(o, 0x0801, Fx(-2.75), Fx(1.0));
  if (cpu.d0 != 0) Thrown(o, 0x0802, Fx(3.0), 0);
  // Runs the first defeat step in this pass, so no frame of the old action is shown in between.
  birch_enemy_defeat_step(Type8(), o);
}

// ---- Defeat steps (+3) ----------------------------------------------------------------------------

void DefeatLaunch(const EnemyType&, uint32_t o) {
  Sound(49);
  BossDefeatFall(o, 7);
  Play(o, kKnockFall);
  Loaded(o);
}

void Thud(uint32_t o) {
  Sound(94);
  Call(o, birch_spawn_type24_burst);
  Shake();
}

void DefeatFall(const EnemyType&, uint32_t o) {
  if (Held(o)) return;
  // True while the boss is still in the air; the texts, the thud and the bounce below happen once,
  // on the pass where it lands.
  if (MoveFall8(o)) return Finish(o);
  Sound(30);
  BossVictoryTexts(o, 72);
  wr8(o + kSub, 4);
  wr32(o + kVy, uint32_t(Fx(2.5)));
  // Half the gravity of the jump slams: a rise of 2.5 lasts 5 / 0.15625 = 32 passes.
  wr32(o + kGravity, uint32_t(Fx(-0.15625)));
  Thud(o);
  Play(o, kBounce);
  Loaded(o);
}

void DefeatBounce(const EnemyType&, uint32_t o) {
  if (!MoveFall8(o)) {
    wr8(o + kAirborne, 0);
    wr8(o + kSub, 6);
    // The first of two waits: 90 passes here and 60 more in step 8, 150 in all before the round is
    // won.
    wr8(o + kCount46, 90);
    Thud(o);
  }
  Finish(o);
}

void DefeatWait(const EnemyType&, uint32_t o) {
  Dec(o + kCount46);
  if (rd8(o + kCount46) == 0) {
    // One handler serves steps 6 and 8, and the step number tells which of the two waits has run
    // out.
    if (rd8(o + kSub) == 6) {
      wr8(o + kSub, 8);
      wr8(o + kCount46, 60);
    } else {
      BossRoundWon(o);
    }
  }
  Finish(o);
}

void DefeatIdle(const EnemyType&, uint32_t o) { Finish(o); }

// Indexed by half the code in kSub, so code 14 is entry 7, JumpSlam. Entry 3, code 6, is empty and
// must not be started as an action; the defeat steps use that number in their own table.
constexpr EnemyStep kStates[14] = {Entry,    Walking,       Pause,         nullptr,     StrikeA,
                                   Lunge,    StrikeC,       JumpSlam,      Counter,     JumpBackState,
                                   HighJumpState, EvasiveSlide, IdleTaunt, GetUpSlam};
constexpr EnemyStep kReactions[3] = {React0, React2, React4};
// Also indexed by half of kSub, which is why DefeatWait stands twice, for the codes 6 and 8.
constexpr EnemyStep kDefeat[7] = {DefeatLaunch, DefeatFall, DefeatBounce, DefeatWait, DefeatWait, BossRoundEnd,
                                  DefeatIdle};

const EnemyType& Type8() {
  // Built once, at first use. The counts given beside the tables must match their lengths, because
  // they bound the dispatch.
  static const EnemyType t =
      BossDescription({8, 2, kStartVitality, kNoOffsets, kNoOffsets, kHitValues, kStunValues, kStunLimits, 6},
                      {kStates, 14, kReactions, 3, kDefeat, 7});
  return t;
}

}  // namespace

}  // namespace birch::en

void birch_enemy8_entry() {
  using namespace birch::en;
  // Indexed by half the routine byte at +2: Init sets that byte to 2, so Main runs from the next
  // pass on.
  static constexpr EnemyStep kRoutines[4] = {Init, Main, birch_enemy_defeat_step, BossRelease};
  BossEntry(Type8(), kRoutines);
}
