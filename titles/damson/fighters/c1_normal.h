// Character 1 in NORMAL (c1_normal.cpp): the shared move-number engine
// (normal_engine.h) over its own tables and routines.
#pragma once

#include <cstdint>


struct CharacterTable;
struct NormalForm;
struct PlayerWork;
struct WorkRecord;

// The character area of a NORMAL character 1 side, set up by the first
// frame hook that finds c1n_ready 0.
struct C1nArea {
  uint8_t c1n_ready;
  uint8_t c1n_repeat;
  uint16_t c1n_new_buttons, c1n_attack_buttons;
  uint16_t c1n_luck;  // 0-511, redrawn on every frame without a punch press
  uint8_t c1n_contact, c1n_charge_step, c1n_charge_timer;
  int8_t c1n_strengths;
  uint8_t c1n_rush_timer, c1n_cancel_count, c1n_mash_timer;
  uint8_t c1n_lp_window, c1n_lp_count, c1n_mp_window, c1n_mp_count, c1n_hp_window, c1n_hp_count;
};
C1nArea& c1n_area(PlayerWork& p);

// The move numbers its table holds (0-36, 54, 55 and 68 used).
inline constexpr int kC1nMoves = 69;
extern const NormalForm kC1Normal;

uint8_t fgt_n1_stand_check();
uint8_t fgt_n1_crouch_check();
int8_t fgt_n1_air_check();
void fgt_n1_frame_hook();
void fgt_n1_attack_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_n1_victory_run();
void fgt_n1_init();
const CharacterTable& fgt_n1_table();
