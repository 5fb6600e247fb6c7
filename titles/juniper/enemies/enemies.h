// The enemies of the slots 0xE200-0xE28F (9 x 16 bytes, sprites 0xEF20 +
// 4k) and their bullets 0xE2A0-0xE2FF (6 x 16, sprites 0xEF44 + 4k): the
// list walk and the kinds' behaviours, the stage's section records and the
// wave timers, the spawner of single enemies, formations and the bonus
// carrier, the paths, the orbiters around the boss, the fire, and what a
// hit enemy does (its explosion, points, the formation and bomb-chain
// bonuses, the extra ships). Each routine on the slot IX with its sprite IY
// unless said.
#pragma once

#include <cstdint>

#include "translatez80/z80_machine.h"

// The slots' states.
inline constexpr uint8_t kEnemyFree = 0, kEnemyActive = 0xFF, kEnemyAppearing = 0xFE, kEnemyHit = 0x3F,
                         kEnemyBombed = 0x6F, kEnemyExploding = 0x24, kEnemyShowsValue = 1;

// ---- The list ----

// The nine slots, once a play or demo frame: 0xE0AB counts the occupied
// ones; each runs by its state.
void juniper_enemies_step();
// An active enemy: off the field it is freed; else it may fire, then its
// path or its kind's steps.
void juniper_enemy_alive_step();
// C set when the sprite is off the field: P within 3 of 0, or Q 240-242.
void juniper_enemy_in_field();
// P with +3 moves by +6/+7 and the scroll 0xE109, Q with +4 by +8/+9.
void juniper_enemy_move();
// +1 (with +9 as its fraction) turns towards +2 at 4 x +6 a frame, the
// shorter way; within 2 it takes +2.
void juniper_enemy_turn();
// +1 = the aim at point +15, speed 8, the velocity stored.
void juniper_enemy_aim_now();
// The ends of a path that keep steering: fast, and turned about.
void juniper_enemy_speed_fast();
void juniper_enemy_speed_turn();
// A path-mode enemy: the next segment when +13 runs out, then a frame of
// it.
void juniper_enemy_path_step();
// The aiming script: its step's frames count down, then its next step
// (kind 4: the next step of its cycle); nothing once it has finished.
void juniper_enemy_script_step();
// The code of the orbiters and kinds 11/13; attribute 9 from kind 12 on.
void juniper_enemy_animate();

// ---- Waves ----

// The section record of (0xE502, 0xE503) into the wave variables; single
// spawns; the large enemy's bullets of the stage.
void juniper_stage_setup();
void juniper_wave_reset();
// The countdowns of a frame; every other frame the section clock, whose end
// starts the next section.
void juniper_wave_timers();
// Single enemies (or the bonus carrier) into a free slot, one at a time,
// in groups; in formation mode a whole formation.
void juniper_spawner();
void juniper_spawn_one();
void juniper_formation_spawn();
// The next member of the formation at HL into the slot IX; HL moves on.
void juniper_load_member();
// The next segment of path +11; Z set when the path ended (the enemy's
// free behaviour set up by bits 4-5 of +5).
void juniper_path_step();
// Kinds 10 and 12: around the boss while it lives and the orbit timer runs.
void juniper_orbiter_step();
// The sprite on the circle of the stored velocity (32 pixels at speed 0)
// around the orbit centre 0xE0CD/0xE0CE.
void juniper_orbit_place();

// ---- Fire and hits ----

// The six bullets, once a frame (0xE0AD counts the flying ones).
void juniper_enemy_bullets_step();
// The enemy at IX fires at the player when its frame, the cooldown, the
// limit, the sideways distance and its heading allow.
void juniper_enemy_fire();
// The large enemy at IX, every 32 frames once low enough: the stage's
// bullets from the last slot back.
void juniper_large_enemy_fire();
// Every state but free, active and appearing: the value shown, the
// explosion, and a hit by kind.
void juniper_enemy_state_step();
// A formation member is gone (0xE0C7 - 1); Z set when it was the last and
// the formation's bonus was posted (its pair's picture index in A); the
// last of kind 9 gives a ship instead (Z clear).
void juniper_wave_count();
// Kinds 10-14 hit: the first hit turns 10 and 11 into their damaged forms
// 12 and 13, which the next one destroys.
void juniper_enemy_hit();
void juniper_enemy_destroy();
void juniper_extra_ship();
// Each slot of a set of `count` (the slots 16 bytes apart from `slots`,
// their sprites `sprite_step` apart from `sprites`), IX and IY at it:
// passed over when free, `active` in state 0xFF, `other` in any other.
void juniper_step_slots(uint16_t slots, uint16_t sprites, int sprite_step, int count, Z80Routine active,
                        Z80Routine other);
// Command 8 with score index `index` (+20 while unlockable 0 is on, which
// counts the points twice).
void juniper_post_points(uint8_t index);
