// The versus mode's select screens before a two-pad match: both sides
// choose character and colour, then the handicap, the rounds and the stage.
// Two forms over one screen record, chosen by settings byte C: the list
// screen (the names in a column a side) and the grid screen (a 4 x 3 grid
// of the characters with each side's versus records).
//
// The sides' select bytes are the PlayerWork fields the other select
// screens use: `ready` the side has decided, `confirm_timer` the frames of
// the confirmation, `ready_countdown` the frames after deciding,
// `confirmed` a choice was made, `variant` the second colour byte,
// `chr_noted` / `colour_noted` what was drawn last (255 nothing),
// `assisted` the choice counts as the computer's, `cursor_locked` the
// cursor does not move.
#pragma once

#include <cstdint>

// The screen record of the versus select screens (the linked match's
// select shares it).
struct VsScreen {
  uint8_t state;
  uint8_t sub;
  uint8_t sub2;
  uint8_t force_pick;  // a choosing side's decision is taken at once
  uint8_t auto_count;  // while it counts down a side's choice is the computer's
};
extern VsScreen vs_screen;

// The list and grid screens' own bytes: each side's settings row (0
// handicap, 1 rounds, 2 stage) and last left/right move, the blink
// counter, the stage choice, whether the screen has faded in once.
struct VersusSelectState {
  uint8_t row[2];
  int8_t last_move[2];
  uint8_t blink;
  uint8_t stage_choice;  // 0-12 in the choice order; 12 random
  uint8_t shown_once;
};
extern VersusSelectState versus_select;

// Settings byte C: set, the list screen and the list flows.
bool settings_byte_c();

// The text colours of the versus and mode screens (ours): palette 46 the
// lit texts, 47 the plain ones, 14 the cursor's, 30 and 31 the cursor
// frames', into the working palette.
void versus_text_palettes();
// One text palette of the game's palettes: 0 clear, 1 the dark outline, the
// rest `colour`.
void text_palette_hue(uint8_t palette, uint16_t colour);

// The order tables: a character's list position and the character at a
// position; a character's grid cell (column + 4 x row) and the character in
// a cell; a stage's choice index and the stage at an index (12 random).
extern const uint8_t kVersusListPos[12];
extern const uint8_t kVersusListChar[12];
extern const uint8_t kVersusGridCell[12];
extern const uint8_t kVersusGridChar[12];
extern const uint8_t kStageChoiceIndex[13];
extern const uint8_t kStageAtChoice[13];
// The random stage table: 0-11, then four empty entries (-1).
extern const int8_t kRandomStages[16];
// A draw mod 16 repeated until it hits a stage.
int16_t random_stage_pick();

inline constexpr int16_t kDecideFrames = 90;
inline constexpr int32_t kLockFrames = 48;

// One frame of either screen: both sides' held and new buttons from their
// pads, then the screen's step.
void versus_select_list_run();
void versus_select_grid_run();
// The grid screen's step of one side while characters are chosen (the list
// screen has its twin).
void versus_side_update(int32_t side);

// The option steps both versus selects share: a side's handicap held in
// 0-7 (true when it changed), the rounds wrapping 1-3, a value wrapping
// 0-last.
bool versus_handicap_step(int32_t side, int32_t step);
void versus_rounds_step(int32_t step);
uint8_t versus_wrapped_step(int32_t value, int32_t step, int32_t last);

// The settings step's moves of one side's row by `step` (-1 left, +1
// right): handicap held in 0-7, rounds wrapping 1-3, stage choice wrapping
// 0-12. True when the value changed.
bool versus_row_change(int32_t side, int32_t row, int32_t step);
