/*
 * Stands in for the routines the core calls outside itself: each fake passes its own name to
 * Called, which logs it and then runs the hook stored under that name. The log and the hook table
 * are shared by the whole test program, so what one test leaves behind reaches the next until
 * Reset clears both and resets the machine. A test therefore resets first, sets its hooks, runs
 * the core and reads the log afterwards. The fakes take no arguments and return nothing, so a hook
 * hands back results through the machine's registers and memory.
 */
#include "titles/cedar/tests/fake_neighbours.h"

#include <map>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/services.h"
#include "titles/cedar/objects/channels.h"
#include "titles/cedar/objects/directions.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/channels.h"
#include "titles/cedar/objects/directions.h"
#include "titles/cedar/objects/frame_lists.h"
#include "titles/cedar/objects/movement.h"
#include "titles/cedar/tests/cedar_support.h"

namespace coretest {
namespace {

// Repeated calls stay as separate entries, so a test can count them as well as check their order.
std::vector<std::string> g_calls;
// Keyed by the routine's plain name as text; a misspelled key still compiles, but its hook is
// never run.
std::map<std::string, std::function<void()>> g_hooks;

}  // namespace

// The name is logged before the hook runs, so a hook that calls other faked routines finds its own
// entry ahead of theirs. Without a hook, registers and memory stay as they were. The hook runs
// from its place in the map, so it has to stay registered until it returns.
void Called(const char* name) {
  g_calls.emplace_back(name);
  const auto it = g_hooks.find(name);
  if (it != g_hooks.end()) it->second();
}

// Hands out the log itself, not a copy: the reference shows later calls too, and clearing it
// leaves the hooks set.
std::vector<std::string>& Calls() { return g_calls; }

// The order comes from the log, not from `names`: a log of a, b, a asked for {b, a} gives a, b, a.
// A name listed twice would give its calls twice.
std::vector<std::string> CallsOf(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& c : g_calls) {
    for (const std::string& n : names) {
      if (c == n) out.push_back(c);
    }
  }
  return out;
}

void Hook(const std::string& name, std::function<void()> hook) { g_hooks[name] = std::move(hook); }

// Hooks set before this are lost, so a fixture has to set its own afterwards, as EnemyFixture
// does.
void Reset() {
  g_calls.clear();
  g_hooks.clear();
  cedartest::ResetMachine();
}

}  // namespace coretest

// A name may stand in this list once, since a second entry would define the same function again.
#define CEDAR_NEIGHBOURS(X) \
  X(cedar_boot_task) X(cedar_walk_stage_load) X(cedar_walk_item_setup) X(cedar_walk_slime_setup) \
  X(cedar_walk_stone_setup) X(cedar_walk_sign_setup) X(cedar_walk_thrower_setup) X(cedar_walk_lantern_setup) \
  X(cedar_step_ours_setup) X(cedar_walk_stretch_end_setup) \
  X(cedar_obj_alloc_a) X(cedar_obj_alloc_b) X(cedar_obj_alloc_c) X(cedar_obj_alloc_d) X(cedar_obj_alloc_e) \
  X(cedar_obj_alloc_h) X(cedar_obj_free_a) X(cedar_obj_free_b) X(cedar_obj_free_c) X(cedar_obj_free_d) \
  X(cedar_obj_free_e) X(cedar_obj_free_h) X(cedar_obj_pools_init) X(cedar_obj_pools_init2) \
  X(cedar_spawn_mark_new) X(cedar_anim_script_step) X(cedar_anim_restart) X(cedar_anim2_step) \
  X(cedar_anim2_restart) X(cedar_rand_chan0) X(cedar_rand_chan1) X(cedar_rand_chan2) X(cedar_obj_on_screen) X(cedar_obj_on_screen2) \
  X(cedar_pal_load_part0) X(cedar_spawn_type6) X(cedar_task_sleep_frame) \
  X(cedar_snd_ring_reset) X(cedar_walk_bird_trigger) \
  X(cedar_player_setup) X(cedar_player_reset) \
  X(cedar_player_reset_full) \
  X(cedar_player_state_init) X(cedar_player_routine_run) X(cedar_player_routine_run2) \
  X(cedar_player_pos_update) \
  X(cedar_obj_move) X(cedar_obj_accel_move) X(cedar_obj_jump_by_word) \
  X(cedar_obj_draw) \
  X(cedar_obj_run_f) X(cedar_obj_run_g) X(cedar_obj_run_96) X(cedar_scroll_setup) X(cedar_shot_state_reset) \
  X(cedar_item_run) X(cedar_trigger_run) X(cedar_flyer_run) \
  X(cedar_item_pop_run) X(cedar_area_track) X(cedar_camera_follow) X(cedar_layers_refresh) \
  X(cedar_stage_scroll_init) X(cedar_player_state_apply) X(cedar_player_state_apply2) X(cedar_table76_clear) \
  X(cedar_stage_list_walk) X(cedar_stage_limits_load) X(cedar_timer_reset) X(cedar_timer_tick) \
  X(cedar_read_player_input) X(cedar_hud_init) X(cedar_hud_draw_scores) X(cedar_msg_print_19) \
  X(cedar_text_print) X(cedar_status_draw_counter) X(cedar_status_effect_step) X(cedar_score_add) \
  X(cedar_clear_sprite_tables) X(cedar_sprite_table_build) X(cedar_obj_collide) X(cedar_video_ctrl_set) \
  X(cedar_blocks_init) X(cedar_block_alloc) X(cedar_nop) X(cedar_acall_pick_letter) X(cedar_acall_rec0) \
  X(cedar_acall_rec1) X(cedar_acall_rec2) X(cedar_acall_rec3) X(cedar_acall_rec4) X(cedar_acall_rec5) \
  X(cedar_acall_spawn_b50) X(cedar_acall_go_on) X(cedar_attract_task) X(cedar_spawn_init_state) \
  X(cedar_spawn_init_kind_b) X(cedar_dir32_to_point) \
  \
  X(cedar_rider2_make) \
  X(cedar_spawn_type107) X(cedar_spawn_type106) X(cedar_spawn_set_72) X(cedar_walk_row_load) X(cedar_fx_run_all) X(cedar_copy_obj96) \
  X(cedar_pal_load_group0) X(cedar_stage_begin) X(cedar_player_records_update) X(cedar_player_record_select) \
  X(cedar_clear_layers) X(cedar_clear_plane1) X(cedar_clear_plane2) X(cedar_clear_plane3) X(cedar_bonus_info_draw) \
  X(cedar_blink_message_task) X(cedar_ranking_draw) X(cedar_status_rows_draw) X(cedar_blocks2_init) \
  X(cedar_block2_alloc) X(cedar_fx2_run_all) X(cedar_sprites_build) X(cedar_sprites_draw_queued) \
  X(cedar_text_print_sprites) X(cedar_scroll_reset) X(cedar_read_player_input_do) X(cedar_palcycle_copy) \
  X(cedar_palcycle_script_step) X(cedar_obj_dir_to_player) X(cedar_obj_near_view) X(cedar_obj_bg_push_out) X(cedar_bg_blocked_at) \
  X(cedar_obj_near_player) X(cedar_player_spawn_timed) X(cedar_player_set_mode) \
  X(cedar_obj_collide_shots_player) X(cedar_obj_damage_by_shots) \
  X(cedar_obj_hit_by_shots) X(cedar_obj_touch_player) X(cedar_clear_d0) X(cedar_obj_frame_set) \
  X(cedar_obj_frame_tick) X(cedar_obj_step_by_dir) X(cedar_obj_step_by_index) X(cedar_obj_far_view) \
  X(cedar_rand_chan7) X(cedar_rand_chan3) X(cedar_rand_chan4) \
  X(cedar_rand_chan5) X(cedar_rand_chan6) X(cedar_obj_frame_set_face) \
  X(cedar_obj_face_dir) X(cedar_obj_face_player_side) X(cedar_obj_speed_by_dir) X(cedar_obj_speed_by_index) \
  X(cedar_obj_dir32_to_player) \
  X(cedar_obj_dir_to_point) X(cedar_obj_floor_bit) X(cedar_draw_push_4) \
  X(cedar_obj_dodge_pool_f) X(cedar_obj_screen_return_dir) X(cedar_obj_outside_band) X(cedar_obj_face_player_x) \
  X(cedar_draw_push_0) X(cedar_draw_push_9) X(cedar_obj_dir32_to_point)

// The function and its log text come from one token, so the two cannot drift apart when a routine
// is renamed.
#define CEDAR_FAKE(name) \
  void name() { coretest::Called(#name); }
CEDAR_NEIGHBOURS(CEDAR_FAKE)
CEDAR_FAKE(cedar_obj_carry_player)

// The player's routines the core stores in his hooks.
namespace cedar_players {
// The namespace is not part of the logged text: this one is hooked as "cedar_player_move". Being
// separate functions, these also have addresses of their own, which tests compare with the routine
// stored for the player.
CEDAR_FAKE(cedar_player_move)
CEDAR_FAKE(cedar_player_auto_right)
CEDAR_FAKE(cedar_input_hands_off)
CEDAR_FAKE(cedar_player_auto_down)
CEDAR_FAKE(cedar_item_pose_start)
CEDAR_FAKE(cedar_player_die)
CEDAR_FAKE(cedar_player_die_soft)
CEDAR_FAKE(cedar_player_sink_start)
CEDAR_FAKE(cedar_player_end_item)
CEDAR_FAKE(cedar_player_form_up)
CEDAR_FAKE(cedar_player_morph_start)
CEDAR_FAKE(cedar_player_weaken_start)
}  // namespace cedar_players

// Index 0 is pool a and index 4 is pool e. The entries are the fakes above, so a free through the
// table is logged like a direct call. cedar_obj_free_h has no entry.
const CedarRoutine cedar_obj_free_table[5] = {cedar_obj_free_a, cedar_obj_free_b, cedar_obj_free_c, cedar_obj_free_d,
                                              cedar_obj_free_e};
