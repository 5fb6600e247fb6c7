// The player's control chain: the player hook runs cedar_player_control,
// which runs the input hook, normally cedar_player_move: it reads the
// frame's input and starts jumps, attacks and ladder climbs, or hands the
// frame to the walk hook, normally the walk step (standing, walking,
// crouching). Also the mode change, the shot-state reset, the fire, the
// jumps, the airborne step and the attacks. All take a1 = the player and
// a2 = his frame-set block.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

namespace cedar_players {

// Work RAM of the chain.
enum : uint32_t {
  kWrSpreadDir = 0x085a,
  kWrSpreadStep = 0x085b,
  kWrSpreadOn = 0x085c,
  kWrSpreadFrames = 0x085d,
  kWrWalkHook = 0x0872,
  kWrStatusEffectOn = 0x095e,
  kWrSpecialReq = 0x0961,
  kWrSlot2Hold = 0x0962,
  kWrInputHook = 0x0966,
  kWrFamilyCounters = 0x0992,  // family n at +n - 1
  kWrStatusEffectWork = 0xc052,
  kWrShotSpare = 0xd0df,
  kWrShotWord = 0xd0e0,
  kWrShotM4Refire = 0xd0e2,
};
// The byte the state's set-up clears 30627 below the player (image
// +0x1B8FF7, between the packet work areas and work RAM); nothing reads it.
inline constexpr uint32_t kPlayerStrayByteBelow = 30627;
// The screen bounds the set-up gives: top, bottom, right, left.
inline constexpr int16_t kPlayerBounds[4] = {240, 0, 352, 32};

// The first frame-set block (block n at + 384n).
extern uint32_t cedar_player_frame_sets;

// The frame lists' places in a frame-set block (384 bytes a set). The
// vertical jump's list is at +144, where the morph's posture 3 has it
// (+24 would lie inside the walking frames).
inline constexpr uint32_t kFrameSetBytes = 384;
inline constexpr uint32_t kSetStand = 0, kSetWalk = 16, kSetCrouch = 112, kSetJumpMove = 128, kSetJumpUp = 144,
                          kSetAttackUp = 256, kSetAttack = 288, kSetAttackDown = 320, kSetAttackCrouch = 352;

// The list an attack goes back to (32-bit in the player record).
inline constexpr uint32_t kPlrAttackBack = 52;

// Postures (work RAM +0x0956).
enum : uint8_t {
  kPostureStand = 0,
  kPostureWalk = 1,
  kPostureCrouch = 2,
  kPostureJumpUp = 3,
  kPostureJumpMove = 4,
  kPostureAttack = 6,
  kPostureJumpAttack = 7,
  kPostureCrouchAttack = 10,
  kPostureAttackUp = 11,
  kPostureJumpAttackUp = 12,
  kPostureJumpAttackDown = 15,
  kPostureAttacking = 255,
};

// The jumps by form: x speed, y speed, gravity, x drift. The walking
// speeds by form (+17 = 0-3).
struct JumpEntry {
  int16_t speed_x, speed_y, gravity, drift;
};
inline constexpr int kForms = 3;
extern const JumpEntry cedar_player_jump_table[kForms];
extern const int16_t cedar_player_walk_speed_r[4];
extern const int16_t cedar_player_walk_speed_l[4];
// The form a three-entry table reads: +17's low two bits, form 3 (which no
// routine sets, but a checkpoint may bring) read as form 2 with one report.
int cedar_player_table_form(uint8_t form);

// The shot table: entry 8 x form + mode.
inline constexpr int kShotEntries = 24;
extern const CedarRoutine* cedar_shot_mode_table;

// Set to 1 each frame by the control routine.
extern uint8_t cedar_player_control_ran;

void cedar_player_control();
void cedar_player_move();
void cedar_player_jump_start();
void cedar_player_jump_up();
void cedar_player_jump_right();
void cedar_player_jump_left();
void cedar_player_air_step();
void cedar_player_attack_stand();
void cedar_player_attack_walk();
void cedar_player_attack_crouch();
void cedar_player_jump_attack_a();
void cedar_player_jump_attack_b();
void cedar_player_attack_step();
// d0.w = the direction: 0 up, 1 forward upper, 2 down, 3 forward lower.
void cedar_player_fire();
void cedar_player_resume_move();
void cedar_player_auto_right();
void cedar_player_auto_down();
void cedar_input_hands_off();

// The walk step (players/walk.cpp).
void cedar_player_walk_step();

// Runs the routine a hook (32-bit at work RAM `hook`) names when it is one
// of the player's; a value naming none runs nothing, with one report.
void cedar_player_run_hook(uint32_t hook);
// Whether the address names one of the player's routines.
bool cedar_player_routine_known(uint32_t address);
// Stores routine r in the hook.
void cedar_player_set_hook(uint32_t hook, CedarRoutine r);

// The routines of the neighbouring states the chain starts.
void cedar_player_hit_start();
void cedar_player_dying_start();
void cedar_special_start();
void cedar_player_ladder_up_start();
void cedar_player_ladder_down_start();

}  // namespace cedar_players
