// CEDAR's object step and object passes. Once a frame the play frame runs
// the passes: pools A, B and C, then D (cedar_obj_run_abcd), and pool E
// (cedar_obj_run_e). A pass hands every object that is out to the object
// step, or a direct object (+38 not 0) to its own main routine; the step
// decides from the object's flags which of its routines to call (hit,
// off-screen, timed main, timed second, entry), steps its animation
// script, moves it, and runs the collision tests and the draw.
//
// An object routine talks back through the resume word: 0 ends the step
// for the object, a resume code names the point it goes on at. Any other
// value is an invariant break that stops the program.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/objects.h"

inline constexpr uint32_t cedar_resume_park = 0xDC32;
inline constexpr uint32_t cedar_resume_timers = 0xDC5A;
inline constexpr uint32_t cedar_resume_script = 0xDCCC;
inline constexpr uint32_t cedar_resume_script_continue = 0xDD38;
inline constexpr uint32_t cedar_resume_visible = 0xDDCC;
inline constexpr uint32_t cedar_resume_draw = 0xDDFC;
// Pool F's own codes (objects/run_loops.h): on with the animation step
// (two codes), on reading the script at a0.
inline constexpr uint32_t cedar_resume_f_anim = 57508;
inline constexpr uint32_t cedar_resume_f_anim2 = 57526;
inline constexpr uint32_t cedar_resume_f_script = 57614;

// The routines of direct pool-D objects, by type (types 0 and 1 share one).
inline constexpr int kCedarDirectRoutinesD = 6;
extern const CedarRoutine cedar_obj_direct_table_d[kCedarDirectRoutinesD];

// One frame of the current object (a1).
void cedar_obj_step();
// The passes: every object of the pool that is out, walked in address
// order until the pool's used count (d7, which cedar_spawn_mark_new raises
// for an object taken ahead of the walk) is used up, and never past the
// pool's array.
void cedar_obj_run_abcd();
void cedar_obj_run_a();
void cedar_obj_run_b();
void cedar_obj_run_c();
void cedar_obj_run_d();
void cedar_obj_run_e();

// Gives the object a1 back to its pool by its letter: the family counter
// of its type counts down (types below 108), the words +64, +66, +20,
// +22, +24, +26, +32, +34, +18, +8, +10, +28, +30, +14, the byte +13 and
// the words +36, +38 are cleared, its address goes on the pool's free
// stack and the counts move. An object whose letter is not 'A'-'E', or
// that its pool refuses (objects/pools.h: a whole pool, a record off the
// pool's, one already free), is left alone with a diagnostic; false then.
bool cedar_obj_retire();

// The effect blocks of the title sequence's scene: the 12 entries of
// cedar_scene_block_list, until the main block pool is empty.
void cedar_scene_blocks_spawn();
