// The breakable container (type 28) and its drops, routines of the game
// program over the registers and the image. A spawner (a1) places a
// container at (d5, d6); two hits break it and it drops by its drop
// index +70, the player's stage, area, level and bits and a random draw
// one of five: the creature (enemies/foes.h), item A, item B (pool-D
// objects of type 32) or one of two pop items (type 5).
#pragma once

#include "titles/cedar/machine/objects.h"

// a1 = the spawner (kept), d5 = x, d6 = y: a pool-C container by set-up A
// (settled on the floor, a stand-on top) or B.
void cedar_spawn_c_at();
void cedar_spawn_c_at2();
void cedar_spawn_c_place(CedarRoutine setup);
void cedar_container_setup_a();
void cedar_container_setup_b();
void cedar_container_group();
void cedar_container_run();
// Script call 2: the settled container wakes (+64 := 2) and goes on idling.
void cedar_acall_wake();

// The drops (a1 = the container, kept).
void cedar_drop_item_a();
void cedar_drop_item_b();
void cedar_drop_item_c();
void cedar_drop_item_d();
// The items' routines: the group's own (nothing), the takes, the landing,
// item A's look by the player's level.
void cedar_item_run_group();
void cedar_item_a_take();
void cedar_item_b_take();
void cedar_item_land();
void cedar_item_a_frames();
