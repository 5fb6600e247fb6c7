// The port record: JUNIPER's 112 bytes of options, button assignment and
// the program's ranking table, the form the console release kept on its
// memory card. Here the title's settings adapter moves it to and from the
// system data; the port applies it at start-up and on a checkpoint restore
// and stores it back at exit and when the system data is saved. Also the
// port's copy of the ranking table and its exit path.
#pragma once

#include <cstddef>
#include <cstdint>

struct JuniperPortRecord {
  int16_t lives;                 // 0-3
  int16_t music_form;            // 0 sequence, else the stream
  int16_t cleared;               // 1 once the game has been cleared
  int16_t buttons[16];           // player 1 0-7, player 2 8-15
  uint8_t ranking[65];           // a copy of Z80 0xEE00-0xEE40
  uint8_t padding;
  int16_t screen_mode;           // 0-2 (another value is applied as 1)
  int16_t vibration;
  uint8_t music_level;           // 0-8
  uint8_t effect_level;          // 0-8
  uint16_t sum;                  // the 16-bit wrapping sum of bytes 0-109
};
static_assert(sizeof(JuniperPortRecord) == 112);
static_assert(offsetof(JuniperPortRecord, buttons) == 6 && offsetof(JuniperPortRecord, ranking) == 38 &&
              offsetof(JuniperPortRecord, screen_mode) == 104 && offsetof(JuniperPortRecord, vibration) == 106 &&
              offsetof(JuniperPortRecord, music_level) == 108 && offsetof(JuniperPortRecord, sum) == 110);

inline constexpr int kRankingBytes = 65;

// The port's record buffer, which the start-up, the exit and the title's
// settings adapter use.
extern JuniperPortRecord juniper_port_record;
// The port's copy of the program's ranking table.
extern uint8_t juniper_settings_copy[kRankingBytes];

// The sum of bytes 0-109, wrapping at 16 bits.
uint16_t juniper_record_sum(const JuniperPortRecord& record);

// The record into the port's options and the program's ranking table (the
// sum is not checked); a screen-mode option outside 0-2 becomes 1; the
// launch record's display offset is taken.
void juniper_settings_apply(const JuniperPortRecord& record);
// The port's options and the program's ranking table into the record, with
// its sum.
void juniper_settings_store(JuniperPortRecord& record);
void juniper_settings_apply_saved();
void juniper_settings_store_saved();

// The rank-1 score (0xEE00-0xEE02) to the top score (0xEE47-0xEE49).
void juniper_show_top_score();
// The ranking table to the port's copy, and back (then the top score).
void juniper_block_to_copy();
void juniper_block_from_copy();

// The console loader step: its header buffer of 2048 bytes, named once the
// step ran (its reads answer at once here).
inline constexpr int kLoaderHeaderBytes = 2048;
extern uint8_t juniper_loader_header[kLoaderHeaderBytes];
extern uint8_t* juniper_loader_header_pointer;
void juniper_loader_step();
// The launch record gets the exit code and the next start mode, the
// loader's header its stack.
void juniper_exit_record();
// The exit: the record above filled, the display and the sound go down, and the menu program starts again with
// the hand-over (the console release named a program this system does not
// have). Does not return in a module.
void juniper_exit();
