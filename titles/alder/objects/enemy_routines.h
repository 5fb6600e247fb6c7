// The routines of the enemy and effect lists (lists A, C and D) and the
// neighbouring routines they call, as the program names them. Routines work
// on `cpu`: the current object in a6, a new object in a4, small arguments
// and results in d0-d3, success in the result word.
#pragma once

#include <cstdint>

// ---- Stage flow, players and shots -----------------------------------------------------
void alder_random();             // d0 = a random byte; steps the seed (+0x82ca)
void alder_aim_direction();      // d0 = x, d1 = y (pixels): d0 = direction 0-31 from a6
void alder_obj_move_dir();       // one step of the table +0x30 at the direction +0x1f
void alder_obj_accel_x_add();    // speed words +0x2a/+0x28, accelerations +0x2e/+0x2c
void alder_obj_accel_y_add();
void alder_obj_accel_x_sub();
void alder_obj_accel_y_sub();
void alder_drop_item();          // an item (list F kind 3) of sub-kind d0 at a6
void alder_spawn_f5_here();      // list F kind 5 at a6
void alder_hit_check_small();    // a6 against the player shots and ships
void alder_hit_check_small_entry();
void alder_hit_check_small2();
void alder_hit_check_large();
void alder_hit_check_players();  // an enemy shot or enemy against the players

// ---- Large enemies' shared helpers and state ----------------------------------------------
void alder_set_hp_by_rank();        // d0 = byte offset of a hit-point row
void alder_set_rank_step_table();   // a4's step table by the difficulty level
void alder_award_score_to_hitter();  // d1 = BCD points
void alder_pick_target_player();
void alder_pick_player_a4();
void alder_aim_at_random_player();  // d0 = direction, a4 = the player's record
void alder_obj_visible_or_remove_x();
void alder_obj_follow_parent();
void alder_obj_scroll_kind2();
void alder_spawn_effect_if_room();
void alder_pattern_data_a1();
void alder_kind_b2();
void alder_kind_b9();
void alder_kind_b11();
void alder_kind_b15();
void alder_kind_b20();

// ---- List C: small enemies ---------------------------------------------------------------------
void alder_periodic_spawn_check();
void alder_spawn_b_latched();
void alder_pick_player_a1();     // a1, a2 = the horizontally nearer and farther players
void alder_pick_player_c();      // a1, a2 = the vertically nearer and farther players
void alder_find_player_close();  // a1 and carry set when a player is close
void alder_spawn_c23_here();
void alder_spawn_c27_here();
void alder_spawn_c55_here();
void alder_spawn_c64_here();

// ---- List A: effects -----------------------------------------------------------------------
// The spawn routines: the new object in a4 and a non-zero result, or a
// zero result and nothing taken when list A is full.
void alder_spawn_a3_here();        // an explosion chain (count +0x21 for the caller)
void alder_spawn_a13_here();
void alder_spawn_a18_owned();
void alder_spawn_a19_linked();
void alder_spawn_a22_linked();     // d0 = the facing
void alder_spawn_a23_2_here();
void alder_spawn_a23_4_here();     // d0 = the draw priority
void alder_spawn_a23_4_prio32();
void alder_spawn_a23_6_here();
void alder_spawn_a23_8_here();
void alder_spawn_a23_linked();
void alder_spawn_a28_here();
void alder_spawn_a29_linked();
void alder_spawn_a36_here();
void alder_spawn_a68_linked();
void alder_spawn_a73_here();
// The difficulty level.
void alder_rank_up_1();
void alder_rank_up_2();
void alder_rank_check_down();
void alder_rank_down();
void alder_rank_reset();

// ---- List D: enemy shots ---------------------------------------------------------------------
void alder_list_d_dispatch();
void alder_obj_velocity_from_dir();
void alder_obj_move_velocity();
void alder_d_kind_free();
void alder_spawn_d11_here();
void alder_spawn_d12_here();
void alder_spawn_d13_ring();
void alder_spawn_d17();
void alder_spawn_d18_spread();
void alder_spawn_d22_group();
