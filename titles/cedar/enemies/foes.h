// The stages' single enemies, routines of the game program over the
// registers and the image (a1 the current object, a0 a new one, d7 the
// runner's count):
//
// - the descenders (type 36, descenders.cpp) and the stage event that
//   releases them above the view, one of them at a time holding the attack
//   slot for its dives;
// - the circler (type 39, circler.cpp), flying in circles while it drifts
//   right, and the animated contact hazard (type 52) that only the player
//   touches;
// - the launcher pod (pod.cpp), which wakes, paces about where it woke and
//   launches wide fans;
// - the swooping bomber (type 96) and its bombs (type 97, bomber.cpp);
// - the swinging object (type 19, swing.cpp), whose address the ring
//   guards' parent reads;
// - the leaper (type 1, leaper.cpp) and its seven fragments;
// - the dropped creature (type 29, creature.cpp), a container's drop;
// - the event loopers (type 5, loopers.cpp), released while the quake's
//   switch is up;
// - the type-69 hazard boxes and trigger zones (zones.cpp), which draw
//   nothing.
#pragma once

// ---- Descenders ---------------------------------------------------------------------------------

// The stage event routine (a1 = the event record).
void cedar_event_descenders();
// a0 = the object just taken.
void cedar_descender_init();
void cedar_descender_run();

// ---- Circler and contact hazard -----------------------------------------------------------------

void cedar_circler_start();
void cedar_circler_run();
void cedar_hazard52_start();
void cedar_hazard52_step();

// ---- Launcher pod -------------------------------------------------------------------------------

void cedar_pod_start();
void cedar_pod_step();
// The launch itself (a1 = the launcher): +80 := 0, then up to three pool-B
// objects made wide or narrow fans by the launcher's +96 (cedar_fan15_setup),
// +80 + 1 after each; an empty pool ends it.
void cedar_pod_launch_fire();

// ---- Type-69 hazard boxes and trigger zones ----------------------------------------------------

void cedar_hazard_setup();
void cedar_zone_setup();
void cedar_hazard_run();
void cedar_zone_run();

// ---- Swinging object ------------------------------------------------------------------------------

// The stage table's set-up (the cycle) and the family's routines: the
// group's own (the poses), the two main routines, the hit routine.
void cedar_swing_setup();
void cedar_swing_group();
void cedar_swing_pose();
void cedar_swing_cycle();
void cedar_swing_hit();

// ---- Leaper and its fragments --------------------------------------------------------------------

void cedar_leaper_start();
void cedar_leaper_run();
// The landing routine (+58) the walking contacts call.
void cedar_leaper_landed();
void cedar_fragment_run();

// ---- Dropped creature -------------------------------------------------------------------------------

// a1 = the container (a2 for the set-up, a1 the new object): a pool-A
// creature at the container's place.
void cedar_drop_creature();
void cedar_drop_creature_setup();
void cedar_drop_creature_run();
void cedar_drop_creature_hit();
// Script calls 9 and 10: the turn's end (on with the walk) and the spawn.
void cedar_drop_creature_turn();
void cedar_drop_creature_spawn();

// ---- Event loopers -----------------------------------------------------------------------------------

// The action of trigger kinds 12-15 (a1 = the event record).
void cedar_event_looper_spawn();
void cedar_looper_run();

// ---- Swooping bomber and bombs ------------------------------------------------------------------

// a1 = the creator: its position and +68 (the facing) passed on.
void cedar_spawn_b96();
void cedar_spawn_a96();
void cedar_spawn_a96_row();
void cedar_obj_b96_run();
void cedar_obj_a97_run();
