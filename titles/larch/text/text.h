// LARCH's texts, scores and status: the three-layout text blocks with their
// run-length codes, drawn, erased and revealed letter by letter; numbers and
// names at the places of the three layouts; the score lines, the status and
// stock icons, the title logo, the blinking start prompt, the screen clears
// and the ranking entry's 32-column grid.
#pragma once

#include <cstdint>

// One layout's block: its characters written line by line, each line's
// characters along the second coordinate, each next line one lower in the
// first. A code byte is one character; 255 is followed by a count and a
// character repeated count times. Character 36 is the blank.
struct TextBlock {
  int32_t delay;  // frames after each visible character of a reveal
  int32_t x, y;
  uint8_t width, height;
  uint8_t colour;
  uint8_t zero;
  const uint8_t* codes;
};
// A text: one block for each layout.
using LarchText = TextBlock[3];

// A place of a number or icon: (x, y) in each layout.
struct LarchPlace {
  int16_t x[3], y[3];
};

inline constexpr uint8_t kLarchBlankCode = 36;

void larch_draw_block(const TextBlock& block, int32_t layout);
void larch_draw_text(const LarchText& text);
void larch_erase_block(const TextBlock& block, int32_t layout);
void larch_erase_text(const LarchText& text);
// From a task: the three blocks together, a character at a time; after each
// visible one sound 2 (unless text_quiet) and the block's delay.
void larch_reveal_text(const LarchText& text);
// 7 digits, leading zeros skipped (their cells kept, the place advancing),
// then a 0; seven zeros draw nothing.
void larch_draw_digits(const uint8_t* digits, const LarchPlace& place, int32_t colour);
void larch_draw_name(const uint8_t* chars, const LarchPlace& place);
void larch_draw_top_score(int32_t colour);
void larch_draw_p1_score();
void larch_draw_score_lines();
void larch_clear_text();
void larch_redraw_score_lines();
void larch_clear_screen();
void larch_screen_reset();
void larch_draw_status_icons();
void larch_draw_stock_icons();
void larch_draw_title_logo();
// A panel {start cell, width, height, colour, codes} into the ranking
// entry's grid.
struct LarchPanel {
  int16_t start;
  uint8_t width, height, colour;
  const uint8_t* codes;
};
void larch_draw_panel(const LarchPanel& panel);
// From a task: n x 60 frames (n 0: 256 x 60).
void larch_wait_seconds(int32_t n);
// The blinking start prompt, for ever (a task entry).
void larch_blink_task();

// The texts and places of constant data (titles/larch/data/texts.cpp).
extern const LarchPlace kLarchBestNamePlace, kLarchTopScorePlace, kLarchP1ScorePlace;
extern const LarchPlace kLarchStatusPlaces[4];
extern const LarchPlace kLarchStockPlace;
extern const LarchPlace kLarchLogoPlace;
extern const LarchPlace kLarchRankingPlaces[5];  // each entry's score; its name 9 cells on
struct LarchTexts {
  LarchText title[3];    // the title screen's three lines
  LarchText notice;      // what the data is
  LarchText prompts[2];  // the blinking start prompt
  LarchText label;       // the player's score label
  LarchText status[2];   // the status rows' frame: the icons' cells, the captions
  LarchText stock;       // the special object's stock row
  LarchText caption;     // STAGE
  LarchText stages[10];  // the stages' titles
  LarchText banner;      // the restart banner
  LarchText game_over;
  LarchText continue_text;
  LarchText digits[10];  // the continue's countdown
  LarchText clear_message;
  LarchText bonus_caption;
  LarchText ending;
  LarchText ranking[4];  // the ranking screen's: title, help, the letter grid's two halves
};
extern const LarchTexts kLarchTexts;
// The stage number beside the caption, the stage clear's bonus figure.
extern const LarchPlace kLarchStageNumberPlace, kLarchBonusPlace;
// The name entry's letter grid for the cell map's look-up copy.
extern const LarchPanel kLarchGridPanel;
// What the name entry's cursor adds to its grid place in each layout, so
// that it lies on the visible grid's letter.
struct LarchEntryOffset {
  int8_t dx, dy;
};
extern const LarchEntryOffset kLarchEntryCursorOffsets[3];
// The bonus figure's sign (a mark of the font).
inline constexpr uint8_t kLarchBonusSign = 45;
