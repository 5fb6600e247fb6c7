// ILEX's enemies: the 40 records of the enemy pool (48 bytes from 0x0880,
// handle 0x0890 + 48 k) walked once a stage frame, each live one run by
// the routine of its type (0-18) and tested against the player's shots;
// the body test of the player against them all; the lifecycle every type
// shares (0 set-up, 1 alive, 2 dying, 3 release), its dying and release
// steps by the type table; the kill, the guardian count and the death
// explosions; the step routines of types 16 to 18.
#pragma once

#include <cstdint>

namespace ilexenemy {

inline constexpr uint32_t kSlots = 40, kFirstHandle = 0x0890, kRecordBytes = 48;
// The walk serves slot n (loop_slot, 40 down to 1) at this handle.
constexpr uint32_t SlotHandle(uint32_t n) { return kFirstHandle + kRecordBytes * (kSlots - n); }

// The record's fields (from its first byte).
inline constexpr uint32_t kActive = 0, kVisible = 1, kVariant = 2, kState = 3, kStep = 4, kSub = 5, kX = 6, kY = 9;
inline constexpr uint32_t kMoveTable = 12, kFacing = 14, kKind = 15, kAnimPtr = 16, kAnimTimer = 18,
                          kAnimFrame = 19, kType = 21;
// The dying state's hold (a dying enemy no longer moves by its table) and
// the explosion's countdown (its facing byte).
inline constexpr uint32_t kHold = 13, kCountdown = 14;
inline constexpr uint32_t kLinked = 46;  // type 0's carried object

// The image's fields.
inline constexpr uint32_t kTypeQuota = 0x0030, kBigAlive = 0x00B5, kBossesLeft = 0x00B6, kEndingStep = 0x007F;
inline constexpr uint32_t kMissileFree = 0x00A7;

enum class IlexDeath : uint8_t { kNone, kOwn, kBySide, kCentred, kTwoStage, kLarge };
// What a release does besides freeing the slot.
enum IlexRelease : uint8_t {
  kReleaseQuota = 1,       // type_quota of the type + 1
  kReleaseBig = 2,         // big_alive - 1
  kReleaseGuardian = 4,    // the guardian count
  kReleaseNotStage5 = 8,   // ... except in stage 5
  kReleaseTarget = 16,     // face_target 0
  kReleaseLinked = 32,     // the carried object's state 3
  kReleaseOwn = 64,        // the type's own steps
};
struct IlexEnemyType {
  void (*routine)(uint32_t handle);
  uint8_t kill_sound;  // a sound code, 0 none (type 13: its chain of codes)
  IlexDeath death;
  uint8_t hold;         // frames of the end frame after the explosion (0: released at once)
  uint16_t end_frame;   // the kind-2 frame shown while the hold runs
  uint8_t release;      // IlexRelease bits
};
inline constexpr uint32_t kTypes = 19;
extern const IlexEnemyType kIlexEnemyTypes[kTypes];

}  // namespace ilexenemy

// The walk, one frame of every live enemy.
void EnemyDispatch();
void ilex_enemy_shot_test(uint32_t handle);
void ilex_enemy_contact_test();

// The type routines.
void ilex_enemy_type_0(uint32_t handle);
void ilex_enemy_type_1(uint32_t handle);
void ilex_enemy_type_2(uint32_t handle);
void ilex_enemy_type_3(uint32_t handle);
void ilex_enemy_type_4(uint32_t handle);
void ilex_enemy_type_5(uint32_t handle);
void ilex_enemy_type_6(uint32_t handle);
void ilex_enemy_type_7(uint32_t handle);
void ilex_enemy_type_8(uint32_t handle);
void ilex_enemy_type_9(uint32_t handle);
void ilex_enemy_type_10(uint32_t handle);
void ilex_enemy_type_11(uint32_t handle);
void ilex_enemy_type_12(uint32_t handle);
void ilex_enemy_type_13(uint32_t handle);
void ilex_enemy_type_14(uint32_t handle);
void ilex_enemy_type_16(uint32_t handle);
void ilex_enemy_type_18(uint32_t handle);
// Type 13's shield test, on odd frames for every enemy (it acts only on
// type 13).
void ilex_type13_shield_test(uint32_t handle);

// The shared lifecycle: the dying state by the type table (the kill sound
// and hold, the death animation, the end frame), and the release.
void ilex_enemy_dying(uint32_t handle);
void ilex_enemy_release(uint32_t handle);
// The same by a row of the caller's (the types whose steps are their own).
void ilex_enemy_dying_as(uint32_t handle, const ilexenemy::IlexEnemyType& row);
void ilex_enemy_release_as(uint32_t handle, uint8_t release);
// The object a carrier (type 0) carries, 0 when none or its handle names
// no record of the work RAM.
uint32_t ilex_enemy_carried(uint32_t handle);
// The slot freed and returned to the pool (what every release does).
void ilex_enemy_free_slot(uint32_t handle);

// Kills, the guardians, the explosions, the division.
void EnemyKilled(uint32_t handle);
void CountGuardianBeaten();
void ExplodeBySide(uint32_t handle);
void ExplodeCentred(uint32_t handle);
void ExplodeTwoStage(uint32_t handle);
void ExplodeLarge(uint32_t handle);
void ExplodeSmallStart(uint32_t handle);
void ExplodeGrow(uint32_t handle);
void ExplodeCountdown(uint32_t handle);
// Signed 32-bit: the dividend becomes the quotient, the divisor the
// remainder; a divisor of 0 leaves both.
void DivideInt(int32_t* dividend, int32_t* divisor);

// A missile record taken at (x + dx, y + dy) of the enemy, live and
// unseen, of missile kind `type`; 0 when none is free.
uint32_t ilex_enemy_missile(uint32_t handle, int32_t dx, int32_t dy, uint8_t type);

// Types 16 and 17 (one handler) and 18.
// The next value of a byte list whose read position is the 16-bit word at
// `position` (a byte below 0x80 is the value; otherwise its low 7 bits,
// and the list goes on at the address after it); the position moves on.
uint8_t ilex_byte_list_next(uint32_t position);
void Type16Watch(uint32_t handle);
void Type16Fire(uint32_t handle);
void Type18FireHigh(uint32_t handle);
void Type18FireLow(uint32_t handle);
void Type18FireBoth(uint32_t handle);
void Type18Open(uint32_t handle);
void Type18Close(uint32_t handle);
void Type18ShotHigh(uint32_t handle);
void Type18ShotLow(uint32_t handle);

// The sine table's signed byte at `angle` (half a turn over 256 steps).
int8_t ilex_sine(uint8_t angle);
// Type 3: its start (amplitude, base, a random arch first), the move and
// offset of a frame (returns the base y), the rising and falling arches.
void Type3Start(uint32_t handle);
uint16_t Type3WaveMove(uint32_t handle);
void Type3WaveUp(uint32_t handle);
void Type3WaveDown(uint32_t handle);
// Type 0, the carrier: its spawn, entry, cruise, closeness test, steering,
// carry, emerging, attack, death and removal; a direction turned by a step
// of 1 or 255, kept in 1 to 16.
void ilex_enemy_spawn_init(uint32_t handle);
void ilex_enemy_enter(uint32_t handle);
void ilex_enemy_cruise(uint32_t handle);
void ilex_enemy_closeness(uint32_t handle);
void ilex_enemy_steer(uint32_t handle);
void ilex_type0_carry(uint32_t handle);
void ilex_type0_emerge(uint32_t handle);
void ilex_type0_attack(uint32_t handle);
void ilex_enemy_die(uint32_t handle);
void ilex_enemy_remove(uint32_t handle);
uint8_t ilex_type0_turn(uint8_t dir, uint8_t step);
// Type 1, the bobber: its set-up, its wave (the phase, the half waves'
// amplitude and speed, y from its base), the variants' steps.
void ilex_type1_setup(uint32_t handle);
void ilex_type1_wave(uint32_t handle);
void ilex_enemy_fly_in(uint32_t handle);
void ilex_enemy_bob(uint32_t handle);
void ilex_enemy_bob_move(uint32_t handle);
void ilex_enemy_blink_out(uint32_t handle);
void ilex_type1_wander(uint32_t handle);
void Type1WaitLaunch(uint32_t handle);
void Type1PickWait(uint32_t handle);
void Type1StartHop(uint32_t handle);
void Type1Leap(uint32_t handle);
void Type1Glide(uint32_t handle);
void Type1ApproachFast(uint32_t handle);
void Type1StartAimed(uint32_t handle);
void Type1StartWave(uint32_t handle);
void Type1WaveScript(uint32_t handle);
// True when the player lies towards direction 0 (the direction to him
// below 4 or above 12).
bool Type1AimDirection(uint32_t handle);
void Type1ScriptByDirection(uint32_t direction, uint32_t handle);
void Type1SetScript(uint32_t script, uint32_t handle);
// Type 2, the diver: its path of variant 0, appearing, set-up, drift
// (never below y 54), moves, turns towards its target direction, aim,
// fire and the attack and rise steps.
void ilex_type2_cycle(uint32_t handle);
void ilex_type2_attack(uint32_t handle);
void ilex_type2_rise(uint32_t handle);
void Type2Appear(uint32_t handle);
void Type2InitCommon(uint32_t handle);
void Type2Drift(uint32_t handle);
void Type2Dive(uint32_t handle);
void Type2Turn(uint32_t mode, uint32_t handle, uint32_t base);
void Type2Move(uint32_t handle);
void Type2PickDiveTime(uint32_t handle);
void Type2PickRiseTime(uint32_t handle);
void Type2Aim(uint32_t handle);
void Type2TurnFast(uint32_t handle);
void Type2FireTimer(uint32_t handle);
void Type2FireDecision(uint32_t handle);
void Type2FireSideways(uint32_t handle);
void Type2FireDown(uint32_t handle);
void Type2LaunchMissile(uint32_t handle, uint32_t missile);
void Type2PathStart(uint32_t handle, uint32_t list);
void Type2PathPlace(uint32_t handle, uint32_t point);
// Types 2 and 4: released (state 3) on a frame it is not seen.
void ReleaseWhenHidden(uint32_t handle);
// Types 4 and 5: a shot of the player's coming at the enemy, within the
// range entry {offset, limit} (16-bit, signed): only when the enemy's
// distance right of the player + the offset is above the limit; a seen
// shot on the enemy's side of the player, more than 8 pixels from him,
// within 28 above and 15 below the enemy's y.
bool ShotNearby(uint32_t handle, uint32_t entry);
// Type 4, the hopper: set-up, its walk, run, hop, leap, break-out and
// fall, its emerging and tile block, its change into type 5.
void ilex_type4_setup(uint32_t handle);
void ilex_type4_leap(uint32_t handle);
void ilex_type4_grab(uint32_t handle);
void ilex_type4_fall(uint32_t handle);
void Type4StartWalk(uint32_t handle);
void FacePlayerSide(uint32_t handle);
void Type4ChangeTimer(uint32_t handle);
void Type4Walk(uint32_t handle);
void Type4WalkFloor(uint32_t handle);
void Type4Run(uint32_t handle);
void Type4Hop(uint32_t handle);
void Type4HopHeight(uint32_t angle, uint32_t handle);
// The four tiles of its list's next entry at its cell, + 1, + 32 and + 33,
// each kept within the background layer (0x2800-0x2BFF).
void Type4TileBlock(uint32_t handle);
void Type4Emerge(uint32_t handle);
bool Type4ShotComing(uint32_t handle);
// Type 5, the brute: its set-up steps (emerging, resting, the full
// set-up), its walk, chase, throw, return, blink, patrol and pounce, and
// the step routines they share.
void ilex_type5_emerge(uint32_t handle);
void ilex_type5_rest(uint32_t handle);
void ilex_type5_setup(uint32_t handle);
void ilex_type5_chase(uint32_t handle);
void ilex_type5_throw(uint32_t handle);
void ilex_type5_blink(uint32_t handle);
void ilex_type5_patrol(uint32_t handle);
void ilex_type5_pounce(uint32_t handle);
void Type5Slide(uint32_t handle);
void Type5ScriptFromTable(uint32_t handle, uint32_t table);
void Type5Walk(uint32_t handle);
// The movement script's next {velocity index, frames} pair when the
// entry's frames end; a pair 0, 0 is followed by the address the script
// goes on at, a chain of more than 16 such jumps reading as standing still.
void Type5MoveScript(uint32_t handle);
void Type5DodgeCheck(uint32_t handle);
void Type5ShotRange(uint32_t handle, uint32_t* entry);
void Type5HitFlash(uint32_t handle);
// Its throw wait runs down; at 0 the throw, and the next wait of its list
// (a 0 followed by the address it goes on at; more than 16 such jumps in a
// row read as 1).
void Type5ThrowTimer(uint32_t handle);
void Type5PounceTimer(uint32_t handle);
void Type5ChaseTimer(uint32_t handle);
void Type5RangeEntry(uint32_t handle, uint32_t* entry);
void Type5FaceCheck(uint32_t handle);
void Type5BlinkTimer(uint32_t handle);
void Type5Land(uint32_t handle);
void Type5Drop(uint32_t handle);
void Type5RiseCheck(uint32_t handle);
void Type5Return(uint32_t handle);
void Type5FacePlayer(uint32_t handle);
void Type5Swing(uint32_t handle);
void Type5ResumeStep5(uint32_t handle);
void Type5SwingY(uint32_t handle);
// Type 7, the thrower: its appearing wait, its throw of the spell, its
// leaving, its blink, facing away from the player.
void FaceAwayFromPlayer(uint32_t handle);
void Type7Wait(uint32_t handle);
void Type7Throw(uint32_t handle);
void Type7Leave(uint32_t handle);
void Type7Blink(uint32_t handle);
void Type7FireMissile(uint32_t handle);
// Type 11, the dropper: its fall and drop (set-up), its walk, its swelling
// away, and the checks of its walk.
void ilex_type11_fall(uint32_t handle);
void ilex_type11_drop(uint32_t handle);
void ilex_type11_walk(uint32_t handle);
void Type11SideCheck(uint32_t handle);
void Type11WaitTimer(uint32_t handle);
void Type11WalkFloor(uint32_t handle);
void Type11Grow(uint32_t handle);
// Type 10, the climber: its walk, climb and shot from above, its missile
// (beside it while climbing, else below it), its hit pause and its floor.
void ilex_type10_walk(uint32_t handle);
void ilex_type10_climb(uint32_t handle);
void ilex_type10_shoot(uint32_t handle);
void ilex_spawn_missile(uint32_t handle);
void Type10HitPause(uint32_t handle);
void Type10WalkFloor(uint32_t handle);
// Type 6, the flying guardian: its hover and swoop, the hover's cycle
// (firing, untouchable for 30 frames), its turn, approach, window keeping
// and re-entry, its floor line, its scripts and moves; the table bytes it
// draws (the first byte of the table, the random generator moved on).
void ilex_flier_hover(uint32_t handle);
void ilex_flier_swoop(uint32_t handle);
void FlierTurnCheck(uint32_t handle);
void FlierHoverCycle(uint32_t handle);
uint8_t FlierModeTime();
uint8_t FlierTableByte(uint32_t table);
void FlierScriptByDirection(uint32_t handle);
void SetScriptAndFrame(uint32_t script, uint32_t handle);
void FlierMoveAlong(uint32_t table, uint32_t handle);
void AddXVelocity(uint32_t index, uint32_t table, uint32_t handle);
void AddYVelocity(uint32_t index, uint32_t table, uint32_t handle);
void FlierFire(uint32_t handle);
void FlierFloorLine(uint32_t handle);
void FlierKeepWindow(uint32_t handle);
void FlierReenter(uint32_t handle);
void FlierMoveDir(uint32_t direction, uint32_t table, uint32_t handle);
void FlierApproach(uint32_t handle);
void FlierApproachStep(uint32_t handle, bool approaching);
// The 16-bit word at `address` over the divisor: the quotient stored back,
// the remainder into the divisor; a divisor of 0 leaves both.
void DivideWord(uint32_t address, uint16_t* divisor);
// Type 13, the last guardian: its walk between its limits and its stand,
// its attacks (the firing pose on a timer, the fire times, the far flag,
// turning to the player), its frames by side and set, its bolt, and its
// shield (a shot within 32 but more than 9 above or 8 below it turned
// aside).
void GuardianWalkLimits(uint32_t handle);
void GuardianPickMoveTable(uint32_t handle);
void GuardianAttackStep(uint32_t handle);
void GuardianNextFireTime(uint32_t handle);
void GuardianJumpPattern(uint32_t handle);
void GuardianPatternTimer(uint32_t handle);
void GuardianJumpStep(uint32_t handle);
void GuardianFireCountdown(uint32_t handle);
void GuardianFarFlag(uint32_t handle);
void GuardianFaceCheck(uint32_t handle);
void GuardianFrames(uint32_t handle);
void GuardianFireMaybe(uint32_t handle);
void GuardianFire(uint32_t handle);
void GuardianShieldTest(uint32_t handle);
// Type 12, the segmented creature: the head's build of its body and tail,
// its entry, its hunt (its path, aim, height moves and turns back) and fire;
// the segments' set-up and following; the death cascade along the links.
void ilex_serpent_build(uint32_t handle);
void ilex_serpent_alive(uint32_t handle);
void ilex_serpent_entry(uint32_t handle);
void ilex_serpent_retreat(uint32_t handle);
void ilex_serpent_missile(uint32_t handle);
void SerpentSegmentInit(uint32_t handle);
void SerpentTailInit(uint32_t handle);
void SerpentPathStep(uint32_t handle);
void SerpentAimStep(uint32_t handle);
void SerpentNextMove(uint32_t handle);
void SerpentSetMove(uint8_t countdown, uint8_t direction, uint32_t next, uint32_t handle);
void SerpentHeightMove(uint32_t handle);
void SerpentFollowStep(uint32_t handle);
void SerpentDeathCascade(uint32_t handle);
// Type 9, the leaper: its rise out of the mound, its hops and its arc at
// the player, and their steps (the rise, the fall's gravity, the turn to
// the player, the moves, the arc's height by the sine table).
void ilex_type9_emerge(uint32_t handle);
void ilex_type9_hop(uint32_t handle);
void ilex_type9_arc(uint32_t handle);
void Type9Rise(uint32_t handle);
void Type9Gravity(uint32_t handle);
void Type9FaceCheck(uint32_t handle);
void Type9Move(uint32_t handle);
void Type9ArcX(uint32_t handle);
void SineOffsetY(uint8_t angle, uint32_t handle);
// Type 8, the jumping guardian: its leap, chase and turn, its pose timer
// and walk start (0 when it leaps instead), and their steps (the wait, the
// walk by its pose scripts, the arenas' guard, the jump's rise and fall,
// the shot check within 56 pixels, the landing's fire ball); the height
// every jumper's leap saves (one for them all).
void ilex_jumper_leap(uint32_t handle);
void ilex_jumper_chase(uint32_t handle);
void ilex_jumper_turn(uint32_t handle);
void ilex_jumper_pose_timer(uint32_t handle);
uint32_t ilex_jumper_start_walk(uint32_t handle);
void JumperWait(uint32_t handle);
void JumperWalk(uint32_t handle);
void JumperWalkMove(uint32_t handle);
void JumperWalkAnim(uint32_t handle);
void JumperHoldTimer(uint32_t handle);
void JumperGuard(uint32_t handle);
void JumperPoseScript(uint32_t handle);
void JumperLeapCheck(uint32_t handle);
void JumperRise(uint32_t handle);
void JumperFall(uint32_t handle);
void JumperMoveX(uint32_t handle);
void JumperTurnCheck(uint32_t handle);
void JumperShotCheck(uint32_t handle, uint32_t shot);
void JumperLand(uint32_t handle);
uint32_t& ilex_jumper_save_slot();
