// BIRCH's character modules: one skeleton of states that the three
// characters share, run for each character by its own instance (the entries
// with the suffixes _c0, _c1 and _c2) over that character's own data
// record. The skeleton's helpers (display tails, animation roles, falls,
// returns to idle) serve every part of a module: the entries, the in-play
// frame and the action states, the reactions, the mount and the knock-out,
// and the sequences built over them (level-up, hold, round-end walks,
// riding, scene mode).
#pragma once

#include <array>
#include <cstdint>

#include "titles/birch/objects/object_library.h"
#include "titles/birch/players/players.h"

namespace birch::chr {

// ---- Player record fields of the modules (BirchPlayer) --------------------------------

inline constexpr uint32_t kTopState = 2, kSubstate = 3, kStep = 4, kStep2 = 5;
inline constexpr uint32_t kWalkTargetX = 66;  // the walk-in's target: the X speed's integer word
inline constexpr uint32_t kHomeZ = 88, kHomeX = 90;
inline constexpr uint32_t kRideLink = 60;  // the ride object in reach or ridden
inline constexpr uint32_t kWalkSpeedX = 184, kWalkSpeedZ = 188, kWalkCount = 206;
inline constexpr uint32_t kWeapon = 208, kLevelUpPending = 212, kHeldStep = 215, kHolder = 216, kLives = 218;
inline constexpr uint32_t kLevelUpActive = 219, kFlashTimer = 222, kByte223 = 223, kByte224 = 224;
inline constexpr uint32_t kBossSlayer = 225, kSpecialCount = 234, kByte235 = 235;
inline constexpr uint32_t kPanelState = 254, kPanelStep = 255;
inline constexpr uint32_t kSprintDir = 256, kSprintState = 257, kSprintTimer = 258;

// Ride object fields (the auxiliary array).
inline constexpr uint32_t kRideState = 94, kRideStep = 95, kRideSlot = 176;

// Work RAM places the modules read.
inline constexpr uint32_t kStageTransition = 4296;  // 16-bit
inline constexpr uint32_t kRoundEndByte = 4297;
inline constexpr uint32_t kFlowClock = 21552;       // the game-flow word: 8 or 10 knocks every player out
inline constexpr uint32_t kEndingFlag = 21592;

// Input bits, the same in the current and the previous byte.
inline constexpr uint32_t kRight = 0x01, kLeft = 0x02, kDepthUp = 0x04, kDepthDown = 0x08;
inline constexpr uint32_t kAttack = 0x10, kJump = 0x20, kSpecial = 0x40;

// Poses (attack ids) the states test.
inline constexpr uint32_t kPoseStand = 23, kPoseWalk = 24, kPoseTurn = 26, kPoseGuard = 14;

// 16.16 values.
inline constexpr int32_t Fx(int32_t whole, uint32_t fraction = 0) { return int32_t(uint32_t(whole) << 16 | fraction); }

// ---- Animation roles --------------------------------------------------------------------

// Each role of a character is a five-entry table (by look) of frame-record
// addresses; a role without one keeps the frame it shows.
enum Anim : uint8_t {
  kAnimStand,
  kAnimDemoStand,
  kAnimWalk,
  kAnimTurn,
  kAnimFall,  // the drop-in's fall and landing
  kAnimDropLand,
  kAnimAttack1,
  kAnimAttack2,
  kAnimAttack3,
  kAnimFinisher,
  kAnimForward,
  kAnimTurnAttack,
  kAnimGuard,
  kAnimGuardRecovery,
  kAnimRising,  // character 1
  kAnimHop,     // character 0
  kAnimHopBounce,
  kAnimSprint,  // character 2
  kAnimSprintAttack,
  kAnimSpecial,
  kAnimJump,
  kAnimJumpAttack,
  kAnimJumpLand,
  kAnimLandAttack,
  kAnimBackJump,
  kAnimBackLand,
  kAnimBackStep,
  kAnimStaggerA,
  kAnimStaggerB,
  kAnimKnockBack,
  kAnimKnockDown,
  kAnimBounce,
  kAnimLying,
  kAnimGetUp,
  kAnimGuardImpact,
  kAnimMountJump,
  kAnimKnockOut,
  kAnimKnockOutBounce,
  kAnimKnockOutLying,
  // The sequences built over the skeleton: the level-up's two poses, the
  // round-end walks' victory pose, the hold, the scene's second stance.
  kAnimPose,
  kAnimPose2,
  kAnimVictory,
  kAnimHeld,
  kAnimStance2,
  kAnimCount
};

// Per role the address of its five-entry table, 0 for none.
using AnimTables = std::array<uint32_t, kAnimCount>;

// ---- A character's data record ------------------------------------------------------------

struct CharData {
  uint8_t character;
  // Walking: the start, the reset of the acceleration (pose not 24), the
  // speeds at counter 20 and at 0, the drop-in's landing.
  int32_t walk_x, walk_z;
  uint8_t walk_count;
  int32_t reset_x, reset_z;
  uint8_t reset_count;
  int32_t top_x, top_z;
  int32_t drop_x, drop_z;
  uint8_t drop_count;
  // Jumps: X speed by held & 3, height speed and gravity; the back move's.
  int32_t jump_x[3];
  int32_t jump_vy, jump_gravity;
  int32_t back_x[3];
  int32_t back_vy, back_gravity;
  // The guard block's spark offsets.
  int16_t guard_spark_x, guard_spark_y;
  // Ticks lying down, by look and a random value 0-15.
  uint8_t down_time[5][16];
};

// ---- The skeleton's helpers (p a player record) ---------------------------------------------

struct Pl {
  uint32_t p;
  const CharData& c;
};
Pl PlayerOf(uint32_t p);

// The display tails: show (blink rule, display list 3), tick and show, the
// entries' show in palette 31.
void Show(uint32_t p);
void TickShow(uint32_t p);
void EntryShow(uint32_t p);
// Selects a role's animation for the player's look; false when the
// character has none for it.
bool SelectAnim(const Pl& x, Anim role);
// The frame ends this tick; the action's last frame ends this tick.
bool FrameEnds(uint32_t p);
bool ActionEnds(uint32_t p);
// Returns to idle, showing the frame or ticking first.
void ToIdle(uint32_t p);
void ToIdleTick(uint32_t p);
// The freeze rule: true (the frame shown) while the hit stop counts down.
bool Frozen(uint32_t p);
void ResetState(const Pl& x);
void VitalityFull(uint32_t p);
void PanelFull(uint32_t p);
void WalkStart(const Pl& x);
// One tick of ballistic motion: true while airborne. The saddle's form
// lands when the height drops below 48.
bool Fall(uint32_t p);
bool FallToSaddle(uint32_t p);
// The landing test of the jumps and the drop-in: the unsigned sum of Z and
// Y carries.
bool Landed(uint32_t p);
// The fall limit: a height speed below -8.0 becomes -8.0.
void FallLimit(uint32_t p);
// The special attack may start without the vitality test: unlockable 7
// during a game, or 2 points of vitality.
bool SpecialAllowed(uint32_t p);
// The facing direction's input bit.
uint32_t FacingBit(uint32_t p);

// ---- The states of the skeleton ------------------------------------------------------------

void CharMain(const Pl& x);
void InPlay(const Pl& x);
// Top state 4 by its sub-state; the start sets top state 4 and runs its
// first step at once.
void Knockout(const Pl& x);
void KnockoutStart(const Pl& x);
void Idle(const Pl& x);
void Walk(const Pl& x);
void AttackStart(const Pl& x);
void SpecialStart(const Pl& x);
void SpecialBegin(const Pl& x, uint32_t variant, uint32_t step);
void JumpStart(const Pl& x);
void JumpInit(const Pl& x, int32_t vy);
void SprintStart(const Pl& x);
void ActionState(const Pl& x);
void ReactionRun(const Pl& x);
void KnockDownStart(const Pl& x);
void MountStep(const Pl& x);
void OutOfPlay(const Pl& x);
void Parked(const Pl& x);
// The sprint detector of character 2 (held, pressed): true on a double tap.
bool SprintDetect(uint32_t p, uint32_t held, uint32_t pressed);

// The action states of 21.106 and 21.107, by +3.
void Attack1(const Pl& x);
void Attack23(const Pl& x);
void Finisher(const Pl& x);
void ForwardAttack(const Pl& x);
void Guard(const Pl& x);
void GuardRecovery(const Pl& x);
void RisingAttack(const Pl& x);
void Sprint(const Pl& x);
void SpecialAttack(const Pl& x);
void Pose26(const Pl& x);
void Jump(const Pl& x);
void BackMove(const Pl& x);
void HopStart(const Pl& x);
void Hop(const Pl& x);
void GuardStart(const Pl& x);
void ForwardStart(const Pl& x);
void BackStart(const Pl& x);
void ReactionEnd(uint32_t p, uint32_t flash);

// ---- The sequences the skeleton hands over to ---------------------------------------------

// Level-up (idle with +212 set; the in-play frame with +219 set), the
// round-end walks (idle with the stage-transition word's or the round-end
// byte's bit 0: form 0 or 1; the in-play frame with +220 set), the hold
// (+124), the ending (the ending flag) and riding (+92 = 1: the rider's
// pass; the mounting's landing starts it).
void LevelUpStart(const Pl& x);
void LevelUpRun(const Pl& x);
void RoundEndStart(const Pl& x, uint32_t form);
void RoundEndRun(const Pl& x);
void HeldRun(const Pl& x);
void EndingRun(const Pl& x);
void RiderStart(const Pl& x);
void RiderMain(const Pl& x);
// What the rider shares with the player on foot: a vitality drop seen (the
// spark at its offsets, the panel, the face, the cries), true when the
// vitality is gone; the level-up's cues (face, flash by its pose, caption)
// and its gain of a level; its start (out of the hit passes, the pose, and
// with `strike` every active pool A enemy struck).
bool VitalityDrop(uint32_t p, int32_t spark_x, int32_t spark_y);
void LevelUpBegin(uint32_t p, uint32_t pose, bool strike);
void LevelUpCues(uint32_t p, uint32_t pose);
void LevelGain(const Pl& x);
// The ride object (one of the auxiliary array's two records) a handle
// names, or 0.
uint32_t AuxObjectAt(uint32_t handle);

}  // namespace birch::chr

extern const birch::chr::CharData BirchCharData[3];
// The characters' animation data, by character.
extern birch::chr::AnimTables BirchCharAnimTables[3];
// The weapon's react poses: a byte offset (0-16) into the third weapon set
// by the owner's frame number (56 entries; the characters' copies are equal).
extern const uint8_t BirchWeaponReactPoseTable[56];
// The special attack's ground effect (a frame record) and the level-up
// flashes (four tables by character: body on foot, body riding, weapon on
// foot, weapon riding), as addresses; 0 for none.
extern uint32_t BirchSpecialFxAnim;
extern uint32_t BirchFlashAnimTable[4];
// The stage's background collision of an object (a0).
void birch_bg_collide();

// The instances: the character modules' entries (a0 = player, a1 = its
// input word), the knock-out and the weapon routines of each character.
void birch_player_char_main_c0();
void birch_player_char_main_c1();
void birch_player_char_main_c2();
void birch_player_knockout_c0();
void birch_player_knockout_c1();
void birch_player_knockout_c2();
void birch_weapon_c0();
void birch_weapon_c1();
void birch_weapon_c2();
// The third character's attached object is its companion (entry 110): the
// weapon's routine with the companion's remap of the riding reactions' frames.
void birch_companion_c2_run();
extern const uint8_t BirchCompanionRemap[52];
// The effect array's types: the special attack's ground effect and the
// level-up flash (a0 = the effect object).
void birch_special_fx();
void birch_levelup_flash();
// Starting the attached objects (a0 = player).
void birch_player_attach_obj();
void birch_player_attached_start();  // d1 = variant
void birch_player_attached_v0();
void birch_player_attached_v1();
void birch_player_attached_v2();
void birch_player_flash_start();  // a1 = the effect object
void birch_player_sync_attached();
void birch_spawn_type16_char();
void birch_spawn_type17_linked();
void birch_spawn_type21();
// The display tails as routines (a0 = player).
void birch_player_show();
void birch_player_tick_show();
// Spark, ride and burst spawns.
void birch_spawn_aux_attached();  // d0 = 0 done, 1 no ride object free
void birch_attached_random_state();
void birch_spawn_type23_linked();
void birch_spawn_type49_pair();
// Ride kinds {type, second variant} by +29; react rows by the ride's +13;
// ride speeds {X, Z} by the ride's +13.
extern const uint8_t BirchRideKindTable[12][2];
extern const uint8_t BirchRideReactTable[7][16];
extern const int32_t BirchRideSpeedTable[7][2];
extern const int16_t BirchSparkOffsetTable[16][2];
// The riders' data by character: the frame remap (a byte offset 0-16 into
// the stun frames and spark offsets by frame index), the spark offsets
// {X, Y} and the level-up's pose by the new level.
extern const uint8_t BirchRiderFrameRemap[3][52];
extern const int16_t BirchRiderSparkOffsets[3][5][2];
extern const uint8_t BirchRiderLevelSteps[3][16];
// The riders' instances (a0 = player): the start on landing on a mount and
// the pass of a mounted player.
void birch_rider_start_c0();
void birch_rider_start_c1();
void birch_rider_start_c2();
void birch_rider_main_c0();
void birch_rider_main_c1();
void birch_rider_main_c2();
// The mount a rider's link names, or 0 when the link is stale: it must be
// a ride object in use, ridden and linked back to the rider.
uint32_t birch_rider_mount(uint32_t rider);
// Ride kinds read past the table's end (clamped to its last entry).
extern uint32_t birch_ride_kind_clamps;
