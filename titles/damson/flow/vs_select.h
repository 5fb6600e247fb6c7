// The linked match's select, option and result screens: both sides pick a
// character and its fighter version on one grid of three pages (NORMAL 4
// columns, ASPEN and DAMSON 6), set the match's options (handicap, game
// speed, time limit, rounds, stage), and after the match the result screen
// shows the versus records. They draw through the sprite list (200 simple
// sprites made packets each frame) and the text layer.
//
// The sides' pick bytes are the PlayerWork fields the other select screens
// use (flow/versus_select.h): `ready` decided, `confirm_timer` the frames
// until the pick counts, `ready_countdown` the frames after it, `variant`
// the second colour byte, `chr_noted` / `colour_noted` what was drawn,
// `assisted` the pick is the computer's; `work.version` the side's page.
#pragma once

#include <cstdint>

#include "titles/damson/draw/text_layer.h"

// A sprite of the list: the text layer's entry form (x, y, cell, attribute
// bits 0-5 palette, 6 mirrored, 7 scaled; page 0 free; w, h) and, for a
// scaled one, its texture's width and height.
struct SpriteListEntry {
  TextSprite sprite;
  uint8_t tex_w, tex_h;
};
static_assert(sizeof(SpriteListEntry) == 12);
inline constexpr int kSpriteListEntries = 200;
extern SpriteListEntry sprite_list[kSpriteListEntries];

void sprite_list_clear();
// The used entries as packets, linked at entry 10 of the area's table.
void sprite_list_emit();
// A coded text record's runs into the list from its first entry on (with
// `on` 0 written free); nothing is written past the list's last entry.
void sprite_list_text(const uint8_t* record, uint8_t on);

// The option screen's values: each side's row (0-4), the stage option (0-11
// a stage, 12 random) in its step order, the speed position (0-7), the blink
// counter and the caption flag.
struct VsOptions {
  uint8_t row[2];
  uint8_t stage_pos;  // index into kStageAtChoice
  uint8_t speed_pos;
  uint8_t blink;
  uint8_t caption;
  uint8_t kept_colour[2];
};
extern VsOptions vs_options;
// The speeds of the speed option's positions.
extern const uint8_t kVsSpeeds[8];
// The stage option steps through the versus select's stage choice order
// (kStageAtChoice, 12 random).
// The position a stored speed shows at (7, 9 and 11 at 5, 6 and 7; another
// value at the first position of at least its speed).
uint8_t vs_speed_position(int32_t speed);
// The grid page's last column (3 on page 0, 5 on pages 1 and 2).
int32_t vs_page_last_column(int32_t page);

// One frame of the select: both sides' pads into their players, then the
// step of vs_screen.state.
void vs_select_run();
// The pick step of one side (exposed for tests).
void vs_pick_step(int32_t side);
// One option change of side `side`'s row by `step` (-1 left, +1 right);
// true when a value changed.
bool vs_option_change(int32_t side, int32_t row, int32_t step);
// A stage pick of the stage option (12: a draw through the random table).
int16_t vs_stage_pick(int32_t option);

// The result screen's pieces: the twelve heads, the grid lines, the six
// record rows' panels, the records grid and its blink, the colour groups
// from the program data.
void select_grid_layout();
void result_grid_lines_draw();
void sprite_list6_emit();
void vs_records_draw();
void vs_records_blink();
void pal_tables_from_data();
