// The routines and variables of the rest of ALDER's program that the
// runtime, the game flow and the sound bridge call: the stage flow, players
// and object lists, the setting switches, bookkeeping, texts, status
// display, sprite table and scene events.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "titles/alder/board/board_memory.h"

// The 16-bit address of a work-RAM place: the low half of its 68000
// address (the window's halves are swapped).
inline uint32_t alder_short_address(uint32_t offset) { return (offset ^ 0x8000) & 0xffff; }

// Per-game variables the program keeps outside work RAM; zeroed by
// alder_clear_game_natives.
struct AlderGameNatives {
  uint16_t frame_counter;  // gameplay frames (the boss timer)
  uint8_t frame_byte;
  uint8_t frame_done;
  uint8_t first_frame;
  uint16_t last_object;  // low half of a6 after the lists ran
  uint8_t stage_byte;
  uint16_t stage_words[2];
  uint16_t frame_counters[2];
  uint8_t game_over_bytes[2];
  uint8_t request_byte;
  uint8_t player_records[2][112];
};
extern AlderGameNatives alder_game_natives;

void alder_wait_frames(uint32_t frames);  // the current task waits, registers kept
void EmptyStub();

// Stage flow, players and shots.
void alder_scene_update();
void alder_player_control();
void alder_player_aux_update();
void alder_list_e_update();
void alder_list_f_update();
void alder_build_hit_list();
void alder_item_chain_reset();
void alder_item_state_clear();
void alder_draw_stock_empty();
extern uint16_t alder_enemy_shot_stop;  // enemy-shot hold counter: no enemy shot while not 0
void alder_draw_stock_p1();
void alder_draw_stock_p2();
void alder_draw_player1_attachment();
void alder_draw_player2_attachment();
void alder_palette_copy_from_rom();  // group d0 of the ROM block at a2 to a0
void alder_query_player_flags();  // d0 = 0, 1 or 2
void alder_query_link_flags();    // d0 = 0, 1 or 2
// Large enemies, small enemies, effects and enemy shots.
void alder_list_a_update();
void alder_list_b_update();
void alder_list_c_update();
void alder_list_d_update();
extern uint8_t alder_walk_flag;  // a list manager walks its slots
void alder_kind2_state_clear();
void alder_large_enemy_vars_clear();
extern uint8_t alder_boss_flags[2];    // two flags of the stage-boss kinds
void alder_c_shared_clear();
void alder_set_palette_colour();
void alder_spawn_a62();
void alder_put_tile_list_a();
void alder_put_tile_list_msg();

// Setting switches, inputs and coins.
void alder_read_dips();
void alder_coinage_load();
void alder_difficulty_load();
void alder_lives_load();
void alder_vblank_registers();
void alder_settings_frame();
void alder_coin_frame();
void alder_debug_grid();
void alder_debug_grid_fill();
bool alder_partial_credit();  // coins counted toward a credit that is not complete
// Bookkeeping and rankings.
void alder_eeprom_load();
void alder_eeprom_start();
void alder_eeprom_count_second();
void alder_eeprom_counter_add();  // d0 = players started
void alder_eeprom_counters_clear();
// Stage-clear tally and frame bookkeeping.
void alder_tally_clear();
void alder_stage_clear_step();
void alder_vblank_io_bit();
// Scene palette events.
void alder_vblank_transfers();
void alder_scene_state_clear();
// Sprites.
void alder_draw_buckets_clear();
void alder_build_sprite_table();
void alder_obj_draw();  // a6 queued in its draw bucket
void alder_obj_draw_setup();
void alder_pattern_list_draw();
void alder_anim_load_pattern();
void alder_aux_list_draw();
// Texts, status and screen clears.
void alder_print_message();  // first table
void alder_print_message_c();
void alder_print_message_wide();
void alder_draw_big_digit();
void alder_status_display();
void alder_draw_ranking();
void alder_clear_screen();
void alder_clear_text_layer();
void alder_clear_scroll1();
void alder_scene_record_clear();
