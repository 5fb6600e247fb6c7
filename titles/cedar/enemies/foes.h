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
// - the ring guards (type 20, guards.cpp) about a swinging object;
// - the type-22 flyers (flyers22.cpp): rising flyers from their event and
//   the nest, side flyers from their event and beside a parent;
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
// Script call 30, ours: the spawn form (+66 := 255), so that the creature's
// next pass takes its spawn script; the script goes on behind the entry.
void cedar_drop_creature_spawn_form();

// ---- Event loopers -----------------------------------------------------------------------------------

// The action of trigger kinds 12-15 (a1 = the event record).
void cedar_event_looper_spawn();
void cedar_looper_run();

// ---- Ring guards ----------------------------------------------------------------------------------

// a2 = the anchor: guards 3, 2, 1 and 0 from pool C (an empty pool skips
// one); a1 = the last set up.
void cedar_spawn_c_x4();
// a1 = the new record, a2 = the anchor, d5 = the guard index.
void cedar_ring_guard_setup();
void cedar_ring_guard_run();
void cedar_ring_guard_hit();
// a1 = the guard, d6 = shots - 1; a1 kept.
void cedar_ring_fire();
// a1 = a record just set up as a guard, a2 = the anchor, d6 = the shot's
// number: made a shot.
void cedar_ring_shot_setup();

// ---- Type-22 flyers, their nest and spawners --------------------------------------------------------

// Stage event routines 9 and 8 (a1 = the record, kept).
void cedar_flyer_event();
void cedar_sideflyer_event();
// The nest (stage 1's type table) and its main routine.
void cedar_nest_setup();
void cedar_nest_run();
// a1 = the parent (kept): d0 = 1 when a side flyer was made beside it.
void cedar_sideflyer_spawn_beside();
// The set-ups (a1 = the new flyer; a2 = the parent for the child).
void cedar_flyer_setup();
void cedar_sideflyer_setup();
void cedar_sideflyer_setup_edge();
void cedar_sideflyer_setup_child();
// The flyers' family routines and script calls 8, 19, 20 and 21.
void cedar_flyer_launch();
void cedar_flyer_fly();
void cedar_flyer_shot();
void cedar_flyer_fall();
void cedar_flyer_gone();
void cedar_sideflyer_run();
void cedar_sideflyer_run_child();
void cedar_sideflyer_shot();
void cedar_sideflyer_fall();
void cedar_sideflyer_gone();
void cedar_acall_spawn_pair();
void cedar_acall_spawn_pair2();
void cedar_acall_mark81();
void cedar_acall_arm();

// ---- Swooping bomber and bombs ------------------------------------------------------------------

// a1 = the creator: its position and +68 (the facing) passed on.
void cedar_spawn_b96();
void cedar_spawn_a96();
void cedar_spawn_a96_row();
void cedar_obj_b96_run();
void cedar_obj_a97_run();
