// The front end's tables, compiled in: the program's own, entered as the
// program has them (front_tables.cpp, tested against their numbers in
// tests/front_tables_test.cpp), and ours (front_texts.cpp): the texts of
// the notice, the story, the ending, the captions and the hidden pages,
// the recorded demo input, the title logo, the story's and the
// messenger's colours and cell lists, the cycle sets and the next loop's
// palettes and sound bank. Text scripts are lines of {column, row,
// attribute, characters...}, '/' between lines, 0 at the end.
#pragma once

#include <array>
#include <cstdint>

#include "titles/cedar/sound/sound_bank_header.h"

// ---- The title sequence --------------------------------------------------------------------

inline constexpr int kCedarSequenceScreens = 13;
extern const uint16_t cedar_sequence_durations[kCedarSequenceScreens];
// {x, y, stage, area}, 6 bytes each.
extern const uint8_t cedar_sequence_starts[kCedarSequenceScreens * 6];
// The display gamma's pair of each screen.
extern const uint8_t cedar_sequence_gamma[kCedarSequenceScreens][2];
extern const uint8_t* const cedar_sequence_captions[kCedarSequenceScreens];
extern const uint8_t* const cedar_hidden_texts[3];
// The input byte held at the finish that shows the hidden pages: both
// buttons with up and left.
inline constexpr uint8_t kCedarHiddenCombination = 0x3a;
// {mode, P1, P2, P3, P4, end}, signed 16-bit, by screen.
extern const int16_t cedar_sequence_screen_table[kCedarSequenceScreens][6];
// {x, y} of scroll positions 1, 2 and 3 by screen.
extern const int16_t cedar_sequence_layer_pos[3][kCedarSequenceScreens][2];
extern const uint8_t* const cedar_sequence_demo_table[kCedarSequenceScreens];
// The screen-end fades by screen number 1-13 (the screen that ended + 1):
// what runs before the loop, the palettes of group 0 (up to six), whether
// each pass fades groups 2 and 3, and screen 11's part of group 2.
struct CedarSequenceFade {
  uint8_t before;  // 0 nothing, 1 the sprite tables' low positions cleared, 2 sound code 244
  uint8_t count;
  uint8_t palettes[6];
  bool groups23;
  bool group2_part;  // palettes 0-6 and 8-15 of group 2, colours 9-15 of its palette 7
};
extern const CedarSequenceFade cedar_sequence_fades[kCedarSequenceScreens];
inline constexpr int kCedarSequenceFadePasses = 7;
// The next loop's palette group 0 and sound bank.
extern const std::array<uint16_t, 32 * 16> cedar_loop_palettes;
extern const CedarBankHeader cedar_loop_sound_bank;

// ---- The palette task -----------------------------------------------------------------------

// Scripts of 3-byte entries {duration, set, destination}, a jump {0x80,
// offset}; sets: 26 signed 16-bit offsets from the table's start, then the
// sets of 16 colour words.
inline constexpr int kCedarCycleSets = 26;
extern const std::array<uint8_t, 123> cedar_title_cycle_script_a, cedar_title_cycle_script_b;
extern const std::array<uint8_t, 111> cedar_title_cycle_script_c;
struct CedarCycleSets {
  int16_t offsets[kCedarCycleSets];
  uint16_t sets[kCedarCycleSets][16];
};
extern const CedarCycleSets cedar_title_cycle_sets_a, cedar_title_cycle_sets_b, cedar_title_cycle_sets_c;
extern const uint8_t cedar_title_pulse_values[16];

// ---- Game over, ranking and the name entry -----------------------------------------------------

extern const uint16_t cedar_rank_row_offsets[5];
extern const uint16_t cedar_name_charset[50];

// ---- The title and attract loop ---------------------------------------------------------------

extern const uint8_t* const cedar_demo_input_table[4];
extern const uint8_t cedar_demo_stage_table[4];
extern const std::array<uint32_t, 96> cedar_title_logo_cells;
extern const std::array<uint16_t, 48> cedar_title_logo_colours;
// The three notice lines (characters only; they go to column 12, rows 26-28).
extern const char* const cedar_notice_lines[3];

// ---- The story screens, the ending and the text scripts ----------------------------------------

inline constexpr int kCedarTextScripts = 13;
extern const uint8_t* const cedar_text_scripts[kCedarTextScripts];
extern const uint16_t cedar_messenger_colours[32];
extern const int16_t cedar_messenger_runs_a[];
extern const int16_t cedar_messenger_runs_b[];

// ---- The opening story ---------------------------------------------------------------------------

extern const uint16_t cedar_story_colours[64];
extern const uint16_t cedar_story_glow_colours[3];
// The cell list for plane 3; its destination at byte kCedarStoryCellDest
// (a 32-bit address, low byte first) is filled in at run time.
inline constexpr uint32_t kCedarStoryCellListBytes = 34, kCedarStoryCellDest = 14;
extern std::array<uint8_t, kCedarStoryCellListBytes> cedar_story_cell_list;
extern const int16_t cedar_story_positions[6][2];

// A recorded demo input is pairs {frames, input byte}; 0 frames ends it
// (the input then stays 0).
