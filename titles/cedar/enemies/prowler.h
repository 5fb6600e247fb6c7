// The type-18 prowler: a placed, script-driven foot enemy on the object
// step. It idles, turns, walks with a random wait and mood, stops at a
// drop ahead, rushes or stands when the player comes level, leaps and
// hops, throws the drip attack (enemies/walkers.h) at a player below it,
// flinches when hurt and dies with a score. Its hooks are ids of the
// family of cedar_t18_init; its scripts call entries 11-18 of the script
// call table.
#pragma once

#include <cstdint>

// The prowler's own fields.
enum : uint32_t {
  kT18Wait = 65,
  kT18Parity = 66,
  kT18Mood = 67,
  kT18Probe = 72,
  kT18Reason = 73,
  kT18Distance = 80,
  kT18SavedMotion = 81,
  kT18SavedScript = 84,  // 32-bit
  kT18SavedSpeeds = 88,  // x, y speeds, x, y accelerations
  kT18ThrowDone = 112,
  kT18ThrowStop = 113,
  kT18ThrowTimer = 114,
};
inline constexpr uint8_t kProwlerType = 18;

// Set-up (the placed object's start routine).
void cedar_t18_init();
// Timed calls.
void cedar_t18_first_think();
void cedar_t18_think();
void cedar_t18_dispatch();
// The decision states (obj_routine 0-20, even).
void cedar_t18_idle();
void cedar_t18_maybe_turn();
void cedar_t18_clear_probe();
void cedar_t18_edge_stop();
void cedar_t18_attack();
void cedar_t18_turn_walk();
void cedar_t18_land_script();
void cedar_t18_stop_low();
void cedar_t18_throw_end();
void cedar_t18_hop();
// The probes.
void cedar_t18_probe_edge();
void cedar_t18_probe_near();
void cedar_t18_probe_below();
// Walking and the attack.
void cedar_t18_walk_speed();
void cedar_t18_chase_speed();
void cedar_t18_rush_speed();
void cedar_t18_set_walk_dir();
void cedar_t18_measure_player();
void cedar_t18_attack_by_variant();
void cedar_t18_level_check();
void cedar_t18_rush();
// Contact routines.
void cedar_t18_jump_land();
void cedar_t18_hop_land();
void cedar_t18_bump();
// Hits.
void cedar_t18_on_hit();
void cedar_t18_ignore_hit();
void cedar_t18_hurt();
void cedar_t18_die();
// Script calls 11-18.
void cedar_t18_turn_to_player();
void cedar_t18_below_check();
void cedar_t18_big_jump();
void cedar_t18_chase();
void cedar_t18_throw();
void cedar_t18_throw_check();
void cedar_t18_walk_next();
void cedar_t18_hurt_end();
