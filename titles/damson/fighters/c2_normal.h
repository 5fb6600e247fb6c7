// Character 2 in NORMAL (c2_normal.cpp): the shared move-number engine
// (normal_engine.h) over its own tables and routines.
#pragma once

#include <cstdint>

#include "platform/ptr32.h"

struct CharacterTable;
struct NormalForm;
struct PlayerWork;
struct WorkRecord;

// The character area of a NORMAL character 2 side, set up by the first
// frame hook that finds c2n_ready 0.
struct C2nArea {
  pf::Ptr32<WorkRecord> c2n_arrival_effect;  // the victory's arrival
  uint16_t c2n_new_buttons, c2n_attack_buttons;
  uint16_t c2n_luck;  // 0-511, redrawn on every frame with a punch press
  uint8_t c2n_ready, c2n_repeat, c2n_contact, c2n_charge_step, c2n_charge_timer;
  int8_t c2n_strengths;
  uint8_t c2n_rush_timer, c2n_cancel_count, c2n_mash_timer, c2n_pulse_timer;
  uint8_t c2n_hold_list;  // the held opponent's character, whose hold list places the player
  uint8_t c2n_lp_window, c2n_lp_count, c2n_mp_window, c2n_mp_count, c2n_hp_window, c2n_hp_count;
};
C2nArea& c2n_area(PlayerWork& p);

// The move numbers its table holds (0-38, 47, 59, 60 and 61 used).
inline constexpr int kC2nMoves = 62;
extern const NormalForm kC2Normal;

uint8_t fgt_n2_stand_check();
uint8_t fgt_n2_crouch_check();
int8_t fgt_n2_air_check();
void fgt_n2_frame_hook();
void fgt_n2_attack_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_n2_victory_run();
void fgt_n2_init();
const CharacterTable& fgt_n2_table();
