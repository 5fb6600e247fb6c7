// HAZEL's own menus: the options screen and the key configuration, tasks of
// the game's kernel drawn with the sprite primitive in the menu font over a
// dark screen and moving bands. They edit the live option record; the
// working copy keeps the record as the screen opened (its display mode picks
// the layout: the rotated one for mode 2).
#pragma once

#include <array>
#include <cstdint>

#include "titles/hazel/screen/screen_routines.h"

// Glyph codes of a menu text: 0-9 the digits, 10-35 the letters, symbols
// of the menu font above (512 and up: directory 4).
enum : int16_t {
  kHazelGlyphEnd = -1,
  kHazelGlyphSpace = -2,
  kHazelGlyphNewLine = -3,
  kHazelGlyphBar = 137,
  kHazelGlyphSeparator = 141,
  kHazelGlyphCircle = 597,
  kHazelGlyphCross = 598,  // also the confirm button's
  kHazelGlyphSquare = 599,
  kHazelGlyphTriangle = 600,
};

// An entry of the menu text table: its font (0 the large 16 x 16 glyphs, 1
// the small 8 x 8), its text, and its place in the horizontal layouts and in
// the rotated one (where a line runs along the turned screen).
struct HazelMenuText {
  int16_t font, zero;
  const int16_t* text;
  int16_t x, y, rx, ry;
};
inline constexpr int32_t kHazelMenuEntries = 62;
extern const std::array<HazelMenuText, kHazelMenuEntries> kHazelMenuText;

// The menus' words (cleared with the other static areas).
struct HazelMenuState {
  int16_t band_counter;
  int16_t bands;  // the key configuration draws the bands too
  int16_t item;
  int16_t number;  // the sound test's
  int16_t cooldown;
  int16_t rows[2];  // the key configuration's rows
};
extern HazelMenuState hazel_menu;

// The menus' moving bands: two pieces 112 x 40 (a band's) and 40 x 40 (a
// cell of the rotated layout's grid) of the band image.
extern const HazelSpriteDescription kHazelBandQuads[2];

// ---- Drawing ------------------------------------------------------------------------------

// A small-font entry (or a large-font one, 16 x 16 cells) in menu colour
// `colour` (CLUT 96 + colour: 0 normal, 7 selected, 4 titles).
void hazel_menu_entry_draw(int32_t entry, int32_t colour);
// An entry in the title font: 16 x 16 cells 12 pixels apart, lines 16.
void hazel_menu_title_draw(int32_t entry, int32_t colour);
void hazel_menu_bands_draw();
void hazel_options_draw(int32_t item);
// `frames` frames: a frame's wait, the bands, the screen.
void hazel_options_frame(int32_t frames, int32_t item);

// ---- Value texts --------------------------------------------------------------------------------

// The ship count shown for stock option n (n + 1), the sound test's number,
// the volumes, the screen mode's name and the two flags.
void hazel_menu_set_stock(int32_t n);
void hazel_menu_set_number(int32_t n);
void hazel_menu_set_volume(int32_t n);
void hazel_menu_set_se_volume(int32_t n);
void hazel_menu_set_mode(int32_t mode);
void hazel_menu_set_remix(int32_t flag);
void hazel_menu_set_vibration(int32_t flag);
// Every value text from the live record.
void hazel_menu_values_from_live();
// Entries 43-50 and 51-58: the function names of both players' maps.
void hazel_keyconfig_names();
void hazel_keyconfig_draw(int32_t frames, int32_t row1, int32_t row2, int32_t input_kind);

// ---- Tasks ----------------------------------------------------------------------------------

// The options screen (slot 0): left with START, which starts the game's
// tasks again.
void hazel_options_task();
// Slot 11: both players' button maps; the argument picks the input words
// (0 the plain ones, else the stick's).
void hazel_keyconfig_task();
// The music codes the sound test plays, by its number 0-12.
extern const uint8_t kHazelSoundTestCodes[13];
