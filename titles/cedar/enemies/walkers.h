// The walker troop: pool-A foot enemies that drop in beside the player
// (kind 'A'), walk in from a screen edge ('B'), fall from a spawner post
// ('C'-'E') or are placed ('F'). Every walker's code is cedar_walker_run,
// which runs the step of its kind's step list (cedar_walker_step_table
// through cedar_walker_lists) each frame; its other routines (contact,
// timed, one-shot, the corpse's state routine) are named by ids of the
// family of cedar_walker_run. Two pool-H generators keep the troop topped
// up by the rank. The troop's record is at +0xD106..+0xD117.
//
// And the rising hazard (type 2): drops from its perch, rests, rises back,
// hangs, drops again; shots only shorten its wait.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

// The troop's record and the walkers' own fields.
enum : uint32_t {
  kWrWalkerCount = 0xd106,
  kWrWalkerSpeedCycle = 0xd107,
  kWrWalkerSideA = 0xd108,  // count, side
  kWrWalkerLastSlotR = 0xd10a,
  kWrWalkerLastSlotL = 0xd10b,
  kWrWalkerSideB = 0xd10c,  // count, side
  kWrWalkerLive = 0xd10f,
  kWrWalkerQuick = 0xd110,
  kWrWalkerGenAOn = 0xd111,
  kWrWalkerGenBOn = 0xd112,
  kWrWalkerGenObj = 0xd114,  // 32-bit
};
enum : uint32_t {
  kWalkerKind = 11,
  kWalkerStep = 64,
  kWalkerMarch = 68,   // word
  kWalkerSteps = 70,   // 32-bit: the step list
  kWalkerPause = 74,   // word
  kWalkerSlot = 76,
  kWalkerWait = 78,    // word
  kWalkerEmerge = 80,  // 32-bit: the emerge step's routine
  kWalkerHop = 84,
  kWalkerHopped = 85,
};
inline constexpr uint8_t kWalkerType = 0, kHazardType = 2;
inline constexpr int kWalkerSteps30 = 30, kWalkerKinds = 6;
extern const CedarRoutine cedar_walker_step_table[kWalkerSteps30];
// Offsets into the step table by kind 'A'-'F'.
extern const uint8_t cedar_walker_lists[kWalkerKinds];
inline constexpr uint8_t kWalkerPostSteps = 10, kWalkerPostWalkerSteps = 12, kWalkerPlacedSteps = 23;

// ---- Spawning, set-ups and the runner ------------------------------------------------------

void cedar_walker_gen_a_start();
void cedar_walker_gen_b_start();
void cedar_walker_gen_b_arm();
void cedar_walker_gen_a_tick();
void cedar_walker_gen_b_tick();
void cedar_walker_spawn();
void cedar_walker_post_setup();
void cedar_walker_placed_setup();
void cedar_walker_list_init();
void cedar_walker_run();
void cedar_obj_call_alt();
// d0.b = the side asked; d0.b := the side taken (0x40 right, 0x80 left).
void cedar_walker_pick_side();
void cedar_walker_set_speed();
void cedar_walker_march_init();
void cedar_walker_delay_cde();
void cedar_walker_drop_init();
void cedar_walker_fall_init();
void cedar_walker_air_common();

// ---- Steps -------------------------------------------------------------------------------

void cedar_walker_step_hold();
void cedar_walker_step_shadow();
void cedar_walker_step_drop_near();
void cedar_walker_step_emerge();
void cedar_walker_step_march_a();
void cedar_walker_step_hop_watch();
void cedar_walker_step_enter_edge();
void cedar_walker_post_wait();
void cedar_walker_post_spawn();
void cedar_walker_step_post_drop();
void cedar_walker_step_wait();
void cedar_walker_step_appear();
void cedar_walker_step_decide();
void cedar_walker_step_floor_wait();
void cedar_walker_step_leap();
void cedar_walker_step_approach();
void cedar_walker_step_appear_f();
void cedar_walker_step_look();
void cedar_walker_step_march_f();
// The emerge step's routines (+80).
void cedar_walker_emerge_right();
void cedar_walker_emerge_left();
void cedar_walker_enter_walk_left();
void cedar_walker_enter_walk_right();

// ---- Contact, timed and one-shot routines, the death ---------------------------------------

void cedar_walker_wall_stop();
void cedar_walker_wall_hop();
void cedar_walker_ledge_hop();
void cedar_walker_hop_land();
void cedar_walker_leap_land();
void cedar_walker_drop_land();
void cedar_walker_debris_land();
void cedar_walker_march_tick();
void cedar_walker_linger_tick();
void cedar_walker_offscreen_tick();
void cedar_walker_offscreen_tick_q();
void cedar_walker_stop();
void cedar_walker_hit();
void cedar_walker_hit_waiting();
void cedar_walker_die();
void cedar_walker_corpse_spawn();
void cedar_walker_debris_spawn();
// The troop's script calls: the next step; the removal.
void cedar_script_next_step();
void cedar_script_walker_remove();

// ---- The type-50 drip attack (enemies/drip50.cpp) -------------------------------------------

// a2 = the prowler: the emitter, or the prowler's +113 := 'E' with pool B
// empty.
void cedar_t50_spawn_emitter();
void cedar_t50_emitter_run();
// a2 = the emitter: a drop below it (none with pool B empty).
void cedar_t50_spawn_drop();
void cedar_t50_drop_run();

// ---- Type-14 debris (enemies/debris14.cpp; cedar_spawn_c14 is neighbours.h's) ------------

void cedar_t14_run();
// x and y += the 16.16 pair +124 points at.
void cedar_obj_drift();

// ---- The rising hazard ---------------------------------------------------------------------

void cedar_hopper_setup();
void cedar_hopper_set_gravity();
void cedar_hopper_rest();
void cedar_hopper_jump();
void cedar_hopper_rise();
void cedar_hopper_struck();
