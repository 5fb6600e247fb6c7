// The routines of the rest of CEDAR's program that its core (objects/,
// flow/, sound/) calls or names in its tables, by the part of the program
// that owns them. Each works on the registers and the image as the core's
// routines do: the object register a1 holds the current object, the
// script register a0 a script entry or a newly taken object, the argument
// word is the low half of d0, the block register a5 a work block.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/objects.h"

// ---- The stage flow, the object pools and scripts, the random channels ----

// Stand-in for the layer refresh's stage data, after the stage load
// (flow/stage_load.h): the walk's screen and layers, its pages (which a
// loaded second image covers in part) and every graphics bank again.
void cedar_walk_stage_load();
// Take an object: a0 = it and d0 = 1, or d0 = 0 with nothing changed.
void cedar_obj_alloc_a();
void cedar_obj_alloc_b();
void cedar_obj_alloc_c();
void cedar_obj_alloc_d();
void cedar_obj_alloc_e();
void cedar_obj_alloc_h();
// Give the object a1 back to its pool when its letter is the pool's.
void cedar_obj_free_a();
void cedar_obj_free_b();
void cedar_obj_free_c();
void cedar_obj_free_d();
void cedar_obj_free_e();
void cedar_obj_free_h();
// The free routines of pools A-E by pool letter - 'A'.
extern const CedarRoutine cedar_obj_free_table[5];
void cedar_obj_pools_init();
void cedar_obj_pools_init2();
// a0 = the object just taken: +8 := 1, or 16 (and d7 + 1) when it lies at
// or after the pass's current object a1.
void cedar_spawn_mark_new();
// The script steppers of the object routines (the first ends a script with
// +64 := 6; the second answers d0 = 1 at the end, else 0).
void cedar_anim_script_step();
void cedar_anim_restart();
void cedar_anim2_step();
void cedar_anim2_restart();
// d0's low byte: a random byte of channel 0 or 2.
void cedar_rand_chan0();
void cedar_rand_chan2();
// The same of channel 1 (objects/channels.h).
void cedar_rand_chan1();
// The visibility windows (cedar_size_windows by +35): the first into +36
// (1 or 0), the second into d0's low byte (1 or 0); a class past the
// table's rows is outside both (objects/boxes.h).
void cedar_obj_on_screen();
void cedar_obj_on_screen2();
// d0 = n palettes, d1 = the first palette p, a0 = the colours: into group 0.
void cedar_pal_load_part0();
void cedar_spawn_type6();
// Trigger action of kinds 12-15 (a1 = the trigger record).
void cedar_task_sleep_frame();
void cedar_snd_ring_reset();
// The type routines of ours at the type tables' entries no family of the
// program holds, the walk's placeholder objects (stage/walk.h; a1 the
// placed object): the walk's item (+11 its class x 16 + its kind; class
// 3 the stage-end banner), slime (+11 its first wait), stone (+11 k:
// milestone k), sign (+11 1: the goal's arch), fan thrower (+11 1: wide
// fans), the lantern's placer (the lantern into pool F, the placed object
// back to its pool); and the step stretch's objects of ours: +11 0 the
// small pool-F objects, 1 the second rider (stage/rider2.cpp).
void cedar_walk_item_setup();
void cedar_walk_slime_setup();
void cedar_walk_stone_setup();
void cedar_walk_sign_setup();
// The end of a stretch of ours (pool C, unseen): cedar_area_passed set
// once the hero reaches its x (the area tracking's stand-in,
// standins/program4_stretch.cpp).
void cedar_walk_stretch_end_setup();
void cedar_walk_thrower_setup();
void cedar_walk_lantern_setup();
void cedar_step_ours_setup();
// The walk's trigger action: a bird ahead of the view.
void cedar_walk_bird_trigger();
// Entries of the script call table.
// Entry 4 of the pool-D direct table.
void cedar_obj_tread_run();

// ---- The player, movement and drawing, the 96-byte pools --------------------

void cedar_player_setup();
// a1 := the active player record, its state reset for a (re)entry;
// the full form also sets up a continued game's player (its lives).
void cedar_player_reset();
void cedar_player_reset_full();
void cedar_player_state_init();
// The player routine of the game record (+2386) with the player in a1.
void cedar_player_routine_run();
void cedar_player_routine_run2();
void cedar_player_pos_update();
// The player's routines the program's core stores in his hooks (the
// player hook +0x0952, the input hook +0x0966; players/): the input
// routines of play, the opening's walk-in, the hands-off, the station's
// way down, the level-3 item's pose; the player routines of the death
// (thrown back), the time-out's soft death, the sinking, the stage-end
// item's start and the form gain.
namespace cedar_players {
void cedar_player_move();
void cedar_player_auto_right();
void cedar_input_hands_off();
void cedar_player_auto_down();
void cedar_item_pose_start();
void cedar_player_die();
void cedar_player_die_soft();
void cedar_player_sink_start();
void cedar_player_end_item();
void cedar_player_form_up();
}  // namespace cedar_players
void cedar_obj_move();
void cedar_obj_accel_move();
// The background contact step of the mode +62 names (objects/contact.h:
// 332 walk right, 1380 walk left, 4156 fall, and the others).
void cedar_obj_jump_by_word();
inline constexpr uint16_t kMotionWalkRight = 332, kMotionWalkLeft = 1380, kMotionFall = 4156;
// The fall with the layer probes (its number ours).
inline constexpr uint16_t kMotionFallLayer = 4284;
// Visibility by the size class's first window (+36 := 1 or 0); a visible
// object goes on the draw list of its pool and kind.
void cedar_obj_draw();
void cedar_obj_run_f();
void cedar_obj_run_g();
void cedar_obj_run_96();
void cedar_scroll_setup();
// The per-mode shot state back to its start.
void cedar_shot_state_reset();
// Entries of the pool-D direct table.
void cedar_item_run();
void cedar_trigger_run();
void cedar_flyer_run();
void cedar_item_pop_run();

// ---- Areas, camera, layers, timer, input, status, score and sprites --------

void cedar_area_track();
void cedar_camera_follow();
void cedar_layers_refresh();
void cedar_stage_scroll_init();
void cedar_player_state_apply();
void cedar_player_state_apply2();
void cedar_table76_clear();
void cedar_stage_list_walk();
void cedar_stage_limits_load();
void cedar_timer_reset();
void cedar_timer_tick();
void cedar_read_player_input();
void cedar_hud_init();
void cedar_hud_draw_scores();
// d0: 0 the opening message (19), 128 its blank form (147).
void cedar_msg_print_19();
// Message d0 + 21 in the sprite-form status display, d0 + 22 in the text
// layer's, while a game is played.
void cedar_msg_print_21();
// Every fourth frame bit 0 of +0xD014 toggles: messages 33 and 34 in turn
// (text layer), or message 24 shown and hidden (sprite form).
void cedar_flyer_blink_text();
// d0: message n of the program's message table into the text layer.
void cedar_text_print();
void cedar_status_draw_counter();
void cedar_status_effect_step();
// Redraws the current player's status (his mode).
void cedar_status_redraw();
// The status display redrawn (both sprite tables) and stepped.
void cedar_status_draw_both();
void cedar_status_update();
// The stage-end item's status: +0xC42A, +0xC42B := 0, 80 and its item.
void cedar_status_item_end();
// The current stage's event routine (a1, a2 and d7 kept); its d0.
void cedar_stage_events();
// d0: the score code whose points the current player gets.
void cedar_score_add();
void cedar_clear_sprite_tables();
void cedar_sprite_table_build();
// The collision tests of the visible current object by its +19.
void cedar_obj_collide();
void cedar_video_ctrl_set();
// All 48 effect blocks cleared and stacked free (the last handed out
// first), the four draw lists emptied.
void cedar_blocks_init();
// a4 = a free block (nothing cleared) and d0.w = 0, or d0.w = 1 and a4
// kept when none is left.
void cedar_block_alloc();
// The block a5: bytes 0-7 and 32-35 cleared, back on the free stack.
void cedar_block_free();
// The block a5: pair +29 of its pair table (+24), each word x 256, onto
// its 32-bit x and y.
void cedar_fx_add_offset();
// The block a5: animation d0.b (signed) of the table a0 of 16-bit offsets
// from the table's start (the own form: d0 := +29) into +14, timer 1, a
// tick, so its first frame shows at once.
void cedar_fx_anim_set();
void cedar_fx_anim_set_own();
// The block a5's timer - 1; at 0 the next frame record becomes current.
void cedar_fx_anim_tick();
// The block a5 onto its draw list when it lies inside its type's window
// (+1 := 1), else +1 := 0; nothing for a free block.
void cedar_fx_draw();
void cedar_nop();
// Entries of the script call table.
void cedar_acall_pick_letter();
void cedar_acall_rec0();
void cedar_acall_rec1();
void cedar_acall_rec2();
void cedar_acall_rec3();
void cedar_acall_rec4();
void cedar_acall_rec5();
void cedar_acall_spawn_b50();
void cedar_acall_go_on();

// ---- What the front end (flow/front.h) calls of the later pieces -----------------

// Stand-in for the layer refresh's part after a title-sequence row's load
// (flow/stage_load.h): the walk's layers and pages again.
void cedar_walk_row_load();
// The main block pool's active blocks (48 of 64 bytes) by their type +31
// (screens/fx_blocks.h).
void cedar_fx_run_all();
// 96 bytes from a1 to a0.
void cedar_copy_obj96();
// a0 = 32 palettes of 16 colours: into palette group 0.
void cedar_pal_load_group0();
// The screen of the stage and area at +1800, +1801: its planes, scroll
// start positions and palettes.
void cedar_stage_begin();
void cedar_player_records_update();
void cedar_player_record_select();
// d0.w: 0 all three planes, 1 both sprite tables, 2-4 plane 1, 2 or 3.
void cedar_clear_layers();
void cedar_clear_plane1();
void cedar_clear_plane2();
void cedar_clear_plane3();
void cedar_bonus_info_draw();
// Task: message +46652 and its blank form, 16 frames each, for ever.
void cedar_blink_message_task();
void cedar_ranking_draw();
void cedar_status_rows_draw();
// The second block pool (18 blocks): cleared and restacked; a block into
// a5 (d0.w 0) or d0.w 1 when none is left; its active blocks by type +31.
void cedar_blocks2_init();
void cedar_block2_alloc();
void cedar_fx2_run_all();
// The sprite table built from the queued pictures into the back table
// (frame word bit 3, which then flips); or drawn into the table shown.
void cedar_sprites_build();
void cedar_sprites_draw_queued();
// d0.b: sprite message n into both sprite tables.
void cedar_text_print_sprites();
void cedar_scroll_reset();
// The input byte: the active player's pad in play, the recorded demo
// input (+47654, hold count +47658) otherwise.
void cedar_read_player_input_do();
// The palette cycle's copy (a1 = the record, a0 = the set table, d0.w =
// the palette base, d1.w = the colour count - 1) and script step (a1 =
// the record, a0 = the script).
void cedar_palcycle_copy();
void cedar_palcycle_script_step();

// ---- What the first enemy families (enemies/) and the item pickup use --------

// d6 := the direction (256 steps, 0 up, 64 right) from the current
// object's (+2, +6) to the player's copied position (+2156, +2158), by the
// method of cedar_obj_dir_to_point_b.
void cedar_obj_dir_to_player();
// +64 := 6 when x - camera x + 96 exceeds 576 or y - camera y + 64
// exceeds 512 (16-bit, unsigned).
void cedar_obj_near_view();
// Moves the current object's y up out of the scenery under its probe
// box's lower edge (objects/background.h): d0.w 1 when it ends clear and
// on screen.
void cedar_obj_bg_push_out();
// d0 = a position pair: d1.w := its distance from the surface in its
// 8-row unit (objects/probes.h); false (d1.w = -8) when the unit has no
// surface, for cedar_bg_cell_probe_next to look on. d0 is kept.
bool cedar_bg_cell_probe();
void cedar_bg_cell_probe_next();
// d0 = x high, y low (each modulo 1024): d0.w not 0 when the map cell
// there is blocked (any shape bit), 0 when free; d1 and a1 kept.
void cedar_bg_blocked_at();
// The third script stepper (pool F's objects, objects/anim3.h): d0 = 1 at
// the end, entries 241-249 hold the script, a frame leaves +35 as it is
// and loads the hit box into +64..+70.
void cedar_anim3_step();
void cedar_anim3_restart();
// +64 := 6 when player x - x + 896 exceeds 1792 or player y - y + 256
// exceeds 512 (16-bit, unsigned).
void cedar_obj_near_player();
// Every fourth call a pool-D object at the current object, pointing back
// at it.
void cedar_player_spawn_timed();
// A falling piece (type 14) of pool C at (d5.w, d6.w), variant d4.w.
void cedar_spawn_c14();
// The ring of the object a1 (kept): its centre of pool E and the
// satellites (enemies/parts.h).
void cedar_spawn_e_setup();
// A column piece of the generator a1 (kept): its address in a1's +72, d0.w
// not 0 when one was made (enemies/parts.h).
void cedar_spawn_pair_b_keep();
// a1 = a solid object (the container's top): the player lands on it,
// rides it, is pushed off its sides and leaves it.
void cedar_obj_carry_player();
// The player routines the ring's hit installs: the morph and the weakening.
namespace cedar_players {
void cedar_player_morph_start();
void cedar_player_weaken_start();
}  // namespace cedar_players
// d0's low byte: the player's new mode (+44, the last at +45).
void cedar_player_set_mode();
// The collision tests of the player's shots: cedar_obj_collide_shots_player
// d0 := 0 after a shot's hit or for an object not visible or without
// +19 bit 1, else the player test's report (non-zero);
// cedar_obj_damage_by_shots d0 := 0 after a hit (a2 the shot; its power
// +17 taken from the hit points), 1 when none hit; cedar_obj_hit_by_shots
// the same without damage.
void cedar_obj_collide_shots_player();
void cedar_obj_damage_by_shots();
void cedar_obj_hit_by_shots();
// The current object's box against the player's: on contact +9 bit 3 and
// +19 bit 5 set and the player struck (its routine and the 600-frame
// count in the game record); the hit points stay.
void cedar_obj_touch_player();
// d0.w := 0.
void cedar_clear_d0();
// +8 bit 7 := the raised-floor bit of the cell under the object's box
// (objects/background.h).
void cedar_obj_floor_bit();

// ---- The title and attract loop (flow/front.h) ------------------------------------

void cedar_attract_task();

// ---- What the step stage's machinery (stage/) uses ---------------------------------

// The pool-F object a0 stopped: +74 and +11 := 2, +37, its speeds and
// accelerations cleared.
void cedar_spawn_init_state();
// The pool-F object a0 boarded: speeds and accelerations cleared, kind
// letter +13 := 'B'.
void cedar_spawn_init_kind_b();
// d0.w = d6.w := the 32-step direction (0 +y, 8 +x, 16 -y, 24 -x) from the
// origin (d4.w, d5.w) to the point (d0.w, d1.w) (objects/directions.h).
void cedar_dir32_to_point();
// The second rider's owner: the current object becomes the second rider
// (+53538, flag +53546 := 1); it sets its +75 to board and moves by its
// speeds, which a carrier that took it overwrites.
void cedar_rider2_make();

// ---- What the type-73 boss (enemies/boss73.h) uses ---------------------------------

// A pool-E object made type 107, the stage end's controller (the boss is
// beaten), or 106, its scatter, whose last piece sets the boss finished
// flag +55368 (stage/scatter.h); d0 = 0 and nothing made with pool E
// empty.
void cedar_spawn_type107();
void cedar_spawn_type106();

