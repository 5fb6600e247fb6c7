// SEQUOIA's game work: the variables the main loop, the frame update, the
// flows and the front end share. Every routine of the program acts on
// these globals; the pass reset clears the play work and the front end's
// state before each pass.
#pragma once

#include <cstdint>

// ---- Frame and pass -----------------------------------------------------------------

extern uint32_t sequoia_frame_counter;  // rapid fire and other timing
extern uint8_t sequoia_frame_count8;    // its 8-bit copy
extern uint8_t sequoia_restart;         // 0 in the first pass, 1 after
extern int32_t sequoia_display_change;  // -1 idle; 1 into orientation 1, 0 out of it
extern int32_t sequoia_orientation;     // this frame's screen orientation
extern uint8_t sequoia_reset_enable;    // the frame update's reset check runs while 1
extern int32_t sequoia_reset_guard;     // the game reset runs while nonzero
extern uint8_t sequoia_upload_pending;  // an image upload waits for the reset

// ---- Game state ----------------------------------------------------------------------

// Bits 0-3 inverted: the difficulty level; bit 6: the game runs (clear:
// paused); bit 5: the boot task's output value.
extern uint8_t sequoia_game_options;
inline constexpr uint8_t kGameRuns = 0x40;
extern uint8_t sequoia_playing;  // 0 attract, 1 a game, 255 the credit screen
extern uint8_t sequoia_credits;  // 0-9
// Active low: bit 0 player 1's start, 1 player 2's, 4 the wireless start, 6
// a coin.
extern uint8_t sequoia_start_bits;
enum : uint8_t { kStartP1 = 0x01, kStartP2 = 0x02, kStartNet = 0x10, kStartCoin = 0x40 };
extern uint8_t sequoia_draw_enabled;
extern uint8_t sequoia_warning_loop;   // 1: sound 10 is asked again whenever it stopped
extern uint8_t sequoia_warning_state;  // bit 0 player 1's energy is low, bit 1 player 2's
extern uint8_t sequoia_credit_latch;
extern int32_t sequoia_credit_timeout;
extern uint8_t sequoia_credit_logic;  // the credit logic runs while set
extern uint8_t sequoia_layers_ready;
extern uint8_t sequoia_layers_on_word;
extern uint8_t sequoia_demo_running;
extern uint8_t sequoia_ending_flag;   // the ending runs
extern uint8_t sequoia_ending_input;  // the ending drives the players
extern uint8_t sequoia_net_game;      // the game started as a wireless one
extern uint8_t sequoia_start_set;     // 0 player 1, 1 player 2, 2 both

// ---- Stage and scroll --------------------------------------------------------------------

extern uint16_t sequoia_stage_pos;   // layer B's position (the stage clock)
extern uint16_t sequoia_ground_pos;  // layer A's position
extern uint8_t sequoia_side_x;       // layer B's horizontal position
// The positions the scroll renderer reads, latched a frame late.
extern uint16_t sequoia_stage_pos_shown;
extern uint16_t sequoia_ground_pos_shown;
extern uint8_t sequoia_side_x_shown;
extern uint16_t sequoia_stage_timer;
extern uint16_t sequoia_event_hold;
extern uint16_t sequoia_ground_hold;
extern uint8_t sequoia_ground_divider;
extern uint8_t sequoia_event_divider;
extern uint8_t sequoia_scroll_mode;
extern uint8_t sequoia_scroll_bytes[4];
extern uint8_t sequoia_side_on;
extern uint8_t sequoia_stage;       // stage number 1-15
extern uint8_t sequoia_stage_slot;  // stage position 0-9
extern uint8_t sequoia_energy_max;
extern uint8_t sequoia_special_stock;  // the shared roll stock
extern uint8_t sequoia_play_bytes[4];
extern uint8_t sequoia_section_flag;  // the special attack's targets
extern uint8_t sequoia_event_flag;
// The stage's shoot-down rate (0-100) and result (0 passed, 1 failed, 3
// failed with the retry flag), the retry flag, the craft's speed class, the
// stage's enemy-shot set, the special attack's lock and its next value, the
// stage sequence task 3 runs, the latch that makes the stage end run once
// and the energy refill steps of the stage result.
extern uint8_t sequoia_clear_rate;
extern uint8_t sequoia_stage_result;
extern uint8_t sequoia_retry_flag;
extern uint8_t sequoia_speed_class;
extern uint8_t sequoia_shot_set;
extern uint8_t sequoia_phase_lock, sequoia_phase_lock_next;
extern uint8_t sequoia_stage_seq;
extern uint8_t sequoia_stage_end_latch;
extern uint8_t sequoia_refill_count;
// Each player's credit flag (it may continue or join) and energy-fill flag
// (a joining craft gets the stage's maximum energy).
extern uint8_t sequoia_credit_flags[2];
extern uint8_t sequoia_energy_fill[2];
extern uint8_t sequoia_scroll_script_pos;
extern uint8_t sequoia_scroll_script_timer;

// ---- Scores and ranking ------------------------------------------------------------------

inline constexpr int32_t kRankingBytes = 80;
extern uint8_t sequoia_ranking[kRankingBytes];         // the working ranking
extern uint8_t sequoia_ranking_backup[kRankingBytes];  // what a restart pass puts back
extern uint8_t sequoia_top_score[8];
extern uint8_t sequoia_credit_best[2][8];  // each player's best of the credit
extern uint8_t sequoia_ranking_entry_digits[2][8];
extern uint16_t sequoia_entry_hold[2];  // the ranking entry's held inputs

// ---- Working option copies ---------------------------------------------------------------

extern uint8_t sequoia_setting_byte;  // bit 7: sound in the attract
extern uint8_t sequoia_saved_screen_mode;
extern uint8_t sequoia_difficulty_level;
extern int8_t sequoia_shot_limit, sequoia_shot_limit_base;
extern uint8_t sequoia_difficulty_b;  // the stage presets' row offset
extern int8_t sequoia_difficulty_offset;  // added to every shot limit
extern uint8_t sequoia_pool_limit, sequoia_pool_limit_base;
extern uint8_t sequoia_difficulty_d;

// ---- The 40-byte work block the pass clears -------------------------------------------------

extern uint8_t sequoia_pass_block[40];

// The play work's clear: scroll values, counters, the layer state, the
// object area and the text layer (the pass reset and the start of wireless
// play).
void sequoia_clear_play_work();
