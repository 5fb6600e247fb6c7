/*
 * Holds the game's shared state as plain globals and gives the one routine that returns the play
 * part of it to zero. The main loop's reset calls that routine at each pass and afterwards sets
 * the values that must not be zero, such as the start bits and the running flag. Credits, rankings
 * and the option copies are not touched by the clear, so they can carry over from one pass to the
 * next.
 */
#include "titles/sequoia/system/game_work.h"

#include <cstring>

#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/text_layer.h"

uint32_t sequoia_frame_counter = 0;
uint8_t sequoia_frame_count8 = 0;
// Starts at 0 so the first pass loads the options and fills the ranking backup; the end of a pass
// sets 1, and later passes copy the backup back.
uint8_t sequoia_restart = 0;
// Idle has to be -1, since 0 already reports a change and would make the first frame redraw the
// layout.
int32_t sequoia_display_change = -1;
int32_t sequoia_orientation = 0;
uint8_t sequoia_reset_enable = 1;
int32_t sequoia_reset_guard = 1;
uint8_t sequoia_upload_pending = 0;

uint8_t sequoia_game_options = 0;
uint8_t sequoia_playing = 0;
uint8_t sequoia_credits = 0;
// All bits high means nothing is pressed, as the inputs are active low.
uint8_t sequoia_start_bits = 255;
uint8_t sequoia_draw_enabled = 0;
uint8_t sequoia_warning_loop = 0;
uint8_t sequoia_warning_state = 0;
uint8_t sequoia_credit_latch = 0;
int32_t sequoia_credit_timeout = 0;
uint8_t sequoia_credit_logic = 0;
uint8_t sequoia_layers_ready = 0;
uint8_t sequoia_layers_on_word = 0;
uint8_t sequoia_demo_running = 0;
uint8_t sequoia_ending_flag = 0;
uint8_t sequoia_ending_input = 0;
uint8_t sequoia_net_game = 0;
uint8_t sequoia_start_set = 0;

uint16_t sequoia_stage_pos = 0;
uint16_t sequoia_ground_pos = 0;
uint8_t sequoia_side_x = 0;
uint16_t sequoia_stage_pos_shown = 0;
uint16_t sequoia_ground_pos_shown = 0;
uint8_t sequoia_side_x_shown = 0;
uint16_t sequoia_stage_timer = 0;
uint16_t sequoia_event_hold = 0;
uint16_t sequoia_ground_hold = 0;
uint8_t sequoia_ground_divider = 0;
uint8_t sequoia_event_divider = 0;
uint8_t sequoia_scroll_mode = 0;
uint8_t sequoia_scroll_bytes[4];
uint8_t sequoia_side_on = 0;
uint8_t sequoia_stage = 0;
uint8_t sequoia_stage_slot = 0;
uint8_t sequoia_energy_max = 0;
uint8_t sequoia_special_stock = 0;
uint8_t sequoia_play_bytes[4];
uint8_t sequoia_section_flag = 0;
uint8_t sequoia_event_flag = 0;
uint8_t sequoia_clear_rate = 0;
uint8_t sequoia_stage_result = 0;
uint8_t sequoia_retry_flag = 0;
uint8_t sequoia_speed_class = 0;
uint8_t sequoia_shot_set = 0;
uint8_t sequoia_phase_lock = 0, sequoia_phase_lock_next = 0;
uint8_t sequoia_stage_seq = 0;
uint8_t sequoia_stage_end_latch = 0;
uint8_t sequoia_refill_count = 0;
uint8_t sequoia_credit_flags[2];
uint8_t sequoia_energy_fill[2];
uint8_t sequoia_scroll_script_pos = 0;
uint8_t sequoia_scroll_script_timer = 0;

uint8_t sequoia_ranking[kRankingBytes];
uint8_t sequoia_ranking_backup[kRankingBytes];
uint8_t sequoia_top_score[8];
// The display redraw copies both rows as one 16-byte block, so the two must stay contiguous and 8
// bytes long.
uint8_t sequoia_credit_best[2][8];
uint8_t sequoia_ranking_entry_digits[2][8];
uint16_t sequoia_entry_hold[2];

uint8_t sequoia_setting_byte = 0;
uint8_t sequoia_saved_screen_mode = 0;
uint8_t sequoia_difficulty_level = 0;
int8_t sequoia_shot_limit = 0, sequoia_shot_limit_base = 0;
uint8_t sequoia_difficulty_b = 0;
int8_t sequoia_difficulty_offset = 0;
uint8_t sequoia_pool_limit = 0, sequoia_pool_limit_base = 0;
uint8_t sequoia_difficulty_d = 0;

uint8_t sequoia_pass_block[40];

void sequoia_clear_play_work() {
  sequoia_stage_pos = sequoia_ground_pos = 0;
  sequoia_side_x = 0;
  // The shown copies are zeroed with the live positions, because the frame loop draws before it
  // latches them; otherwise the first frame would still use the old place.
  sequoia_stage_pos_shown = sequoia_ground_pos_shown = 0;
  sequoia_side_x_shown = 0;
  sequoia_stage_timer = sequoia_event_hold = sequoia_ground_hold = 0;
  sequoia_ground_divider = sequoia_event_divider = sequoia_scroll_mode = 0;
  std::memset(sequoia_scroll_bytes, 0, sizeof sequoia_scroll_bytes);
  sequoia_side_on = 0;
  sequoia_stage = sequoia_stage_slot = 0;
  // Zero is no playable start: the set-up of play has to follow and give the energy maximum and
  // the stock their values.
  sequoia_energy_max = sequoia_special_stock = 0;
  std::memset(sequoia_play_bytes, 0, sizeof sequoia_play_bytes);
  sequoia_section_flag = sequoia_event_flag = 0;
  sequoia_clear_rate = sequoia_stage_result = sequoia_retry_flag = sequoia_speed_class = sequoia_shot_set = 0;
  sequoia_phase_lock = sequoia_phase_lock_next = sequoia_stage_seq = sequoia_stage_end_latch = sequoia_refill_count = 0;
  sequoia_scroll_script_pos = sequoia_scroll_script_timer = 0;
  sequoia_warning_state = 0;
  sequoia_playing = 0;
  sequoia_demo_running = sequoia_ending_flag = sequoia_ending_input = 0;
  sequoia_credit_latch = 0;
  // Each value is cleared together with its shadow, so the pairs agree afterwards.
  sequoia_ctrl_out = sequoia_ctrl_out_shadow = 0;
  sequoia_layer_enable = sequoia_layer_enable_shadow = 0;
  sequoia_obj_clear_all();
  std::memset(sequoia_text_map, 0, sizeof sequoia_text_map);
}
