// The type-23 flyers' shots, pool-B objects the flyers fire at the player
// and the 128-byte runner then carries by their scripts, speeds and
// accelerations (flyer23_shots.cpp):
//
// - the volley (type 49): up to three shots that fly 15 frames, stop, and
//   go on again, the first aimed anew at the player, the other two one
//   frame later 45 degrees to either side of its course;
// - the straight shot (type 48);
// - the lobbed object (type 47), thrown at a player on the thrower's left.
//
// Every one bursts or vanishes once the player has passed the stage's end
// of the flyers (x 5691 in stage 1, 1161 elsewhere).
#pragma once

// a1 = the firing object (kept). An empty pool B ends the volley where it
// is, the first shot taken being the volley's first (index 2); the firer's
// delay +15 is cleared.
void cedar_fire_t49();
// One straight shot, none with pool B empty.
void cedar_fire_t48();
// One lobbed object; the thrower's delay +15 is cleared.
void cedar_spawn_t47();

// The shots' own routines: the state routine of types 48 and 49 with its
// steps, the lob's, the volley's hit and the others' vanishing.
void cedar_shot_t4849_step();
void cedar_t49_hold();
void cedar_t49_aim();
void cedar_t49_fly();
void cedar_t49_follow();
void cedar_t47_step();
void cedar_t49_hit();
void cedar_shot_vanish();

// ---- The flyers ------------------------------------------------------------------------------
//
// Two variants of the placed, script-driven type-23 flyer (flyer23a.cpp,
// flyer23b.cpp) over one ground mode (flyer23_ground.cpp). Each waits
// perched, flies about the screen in four directions, dodges the player's
// shots, fires the shots above, leaps or swoops at the player, lands and
// walks, and takes off again; it dies with score code 12 or leaves unscored
// once the player passes its stage's end (x 5691 for the first, 1161 for
// the second). Their routines are ids of the family of their start
// routines.

// The work-RAM byte set while a second-variant flyer swoops: one at a time.
inline constexpr uint32_t kWrT23bSwoopBusy = 0xD5C6;

// The first variant: start routine, state routine, hit and landing.
void cedar_t23_init();
void cedar_t23_run();
void cedar_t23_on_hit();
void cedar_t23_land();
// Its modes (by +64 / 2: flight, ground, leap, entry).
void cedar_t23_flight();
void cedar_t23_ground();
void cedar_t23_leap();
void cedar_t23_entry();

// The second variant, the same way.
void cedar_t23b_init();
void cedar_t23b_frame();
void cedar_t23b_on_hit();
void cedar_t23b_on_contact();
void cedar_t23b_hover();
void cedar_t23b_ground();
void cedar_t23b_swoop();
void cedar_t23b_perch();
