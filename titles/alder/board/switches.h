// The setting switches and input ports' native state: the coin slots, the
// game's button table and the per-player direction state of the rotation
// control (see setting_switches.cpp).
#pragma once

#include <cstdint>

// Coin slot record fields (slot A, then slot B).
enum : uint32_t {
  kCoinState = 0,      // 0 idle, 1 coin passing
  kCoinPulses = 1,     // counter pulses still to give (slot A counts both slots)
  kCoinCounted = 2,    // coins counted toward the next credit (slot A counts both)
  kCoinPulseTimer = 3,
  kCoinsPerCredit = 4,
  kCreditsPerStep = 5,
  kCoinPassTimer = 6,
  kCoinHistory = 7,    // four samples, newest in bit 0
};
extern uint8_t alder_coin_slots[2][8];

// Per player: byte i holds the function code of the button that stands for
// pad bit i (0 none; 1 read by the player control; 2 and 3 the rotations).
extern uint8_t alder_button_table[2][8];

// A player's direction state of the rotation control (d0 = the player for
// alder_dir_input_read and alder_dir_input_clear).
struct AlderDirInput {
  uint8_t current, pressed, released, previous, held, target;
};
extern AlderDirInput alder_dir_inputs[2];
void alder_dir_input_read();
void alder_dir_input_clear();
void alder_rotate_repeat();  // d0 = player
void alder_extend_load();
void alder_extend_load_p1();
void alder_extend_load_p2();
void alder_dip_test_flag();
void alder_scroll_stage1();
void alder_scroll_stage2();

// The bookkeeping area's counting (eeprom.cpp).
void alder_eeprom_count_coin();
void alder_eeprom_count_service();
