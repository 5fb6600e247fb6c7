// The stages' small placed objects: what holds, carries or pushes the
// player and the scenery. Type routines (called once when the placed
// object comes into view, a1 the object) and per-frame routines (a1 the
// object, d7 the runner's count, which staggers their periodic work).
#pragma once

// ---- Solid blocks, block stacks, scenery -------------------------------------------------

void cedar_obj_solid_start();
void cedar_obj_solid_run();
void cedar_obj_anim_deco_start();
void cedar_obj_anim_deco_run();
void cedar_obj_deco_start();
void cedar_obj_deco_run();
void cedar_obj_stack_start();
void cedar_obj_stack_run();
// States 4 and 6 of these families: the object back to the pool its
// letter names.
void cedar_obj_free_by_letter();

// ---- The cue animation, the tread platform, the ledge block ---------------------------------

void cedar_obj_cue_start();
void cedar_obj_cue_run();
// Entry 4 of the pool-D routine table by type.
void cedar_obj_tread_run();
void cedar_obj_ledge_start();
void cedar_obj_ledge_run();

// ---- The rising floor of stage 3, the sinking block column ------------------------------------

void cedar_floor_start();
void cedar_floor_run();
void cedar_column_start();
// The head's routine; the blocks' entries are its family's (by +60).
void cedar_column_run();

// ---- The planks of stage 0's bridge ------------------------------------------------------------

void cedar_plank_start();
void cedar_plank_run();

// ---- The collapsing bridge of stage 9 ----------------------------------------------------------

void cedar_obj_bridge_start();
void cedar_obj_bridge_run();

// ---- The sinking platforms of stage 9 ------------------------------------------------------------

void cedar_obj_sinker_start();
void cedar_obj_sinker_run();

// ---- The push zones of stage 5 -----------------------------------------------------------------------

// The set-ups of the zones 1-14 (type-table entries 4-17), and the one
// routine of them all.
void cedar_push_zone_1();
void cedar_push_zone_2();
void cedar_push_zone_3();
void cedar_push_zone_4();
void cedar_push_zone_5();
void cedar_push_zone_6();
void cedar_push_zone_7();
void cedar_push_zone_8();
void cedar_push_zone_9();
void cedar_push_zone_10();
void cedar_push_zone_11();
void cedar_push_zone_12();
void cedar_push_zone_13();
void cedar_push_zone_14();
void cedar_push_zone();

// ---- Moving platforms and the scroll prop -----------------------------------------------------------

void cedar_platform_spawner_setup();
void cedar_platform_spawner();
void cedar_platform();
void cedar_scroll_prop_setup();
void cedar_scroll_prop();

// ---- Switch stations and the level-3 player set --------------------------------------------------------

void cedar_station_setup();
void cedar_station();
// The companion's routine.
void cedar_station_marker();
// The item's routine that puts the player into level 3.
void cedar_player_level3_set();

// ---- Standable blocks ---------------------------------------------------------------------------

// The type routine (resume code: the draw) and the block's set-up and
// routine; a subtype past the box table returns the object to its pool.
void cedar_stand_block_start();
void cedar_stand_block_setup();
void cedar_stand_block_run();

// ---- The quake and the debris fall (stage event routines 2 and 3) ---------------------------------

// a1 = the event record.
void cedar_quake_event();
void cedar_debris_event();
// A random position list of the debris fall into the record's +28.
void cedar_debris_list();

// ---- The type-99 scenery -----------------------------------------------------------------------------

// The type routine (a subtype past the seven scripts returns the object)
// and its routine.
void cedar_scenery_setup();
void cedar_scenery();
