// Character 1 in ASPEN and DAMSON: one body of code over a constants record
// of each version. So far its command recognisers (the away-charge, the
// rapid punches and DAMSON's down-charge rising kick), the moves' starts and
// the command check that starts a buffered command.
#pragma once

#include <cstdint>

struct PlayerWork;

// The character area of an ASPEN or DAMSON character 1 side.
struct C1Area {
  uint8_t c1_charge_step, c1_charge_timer, c1_charge_window, c1_strength_timer;
  uint16_t c1_strengths;  // 3 all, 2 weak and medium, 1 weak only
  uint8_t c1_command;     // 0 charge rush, 1 rapid punches, 2 rising kick
  uint8_t c1_rush_strength, c1_rush_strength_new;
  uint8_t c1_mash_step;
  uint16_t c1_new_buttons;
  uint8_t c1_mash_timer, c1_mash_strength;
  uint8_t c1_lp_window, c1_lp_count, c1_mp_window, c1_mp_count, c1_hp_window, c1_hp_count;
  uint8_t c1_rush_timer, c1_contact, c1_command_started;
  // DAMSON's rising-kick recogniser.
  uint8_t c1_rise_step, c1_rise_timer, c1_rise_window, c1_rise_strength_timer;
  uint8_t c1_rise_strengths, c1_rise_strength_new, c1_rise_strength;
};
C1Area& c1_area(PlayerWork& p);

// The round's charge level (0-3; 0 gives every charge its longest time).
// Nothing sets it yet.
extern uint8_t charge_level;

// One frame of each recogniser, for the current player. ASPEN's or DAMSON's
// constants by the player's version.
void fgt_c1_charge_step();
void fgt_c1_mash_step();
void fgt_c1_rise_step();
// The frame hook's recognisers in their order (the rising kick in DAMSON).
void fgt_c1_recognisers_run();
// Starts a buffered command once the player is free; 1 when started.
uint8_t fgt_c1_command_check();
// Clears the recognisers' steps as the inits do.
void fgt_c1_area_init();
