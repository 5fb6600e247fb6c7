// DAMSON's extras menu: three pages of pictures (one per version), the
// full-screen picture viewer and the music player, and the state the still
// images are placed by.
#pragma once

#include <cstdint>

struct ExtrasState {
  uint8_t stage;         // 0 open, 1 run, 2 close, 3 done
  uint8_t page;          // 0 NORMAL, 1 ASPEN, 2 DAMSON
  uint8_t active_entry;  // 255 none
  uint8_t viewer_step;
  uint8_t image_index;
  uint8_t last_image;
  uint8_t scroll_mode;   // 0 none, 1 slide out, 2 slide in, 3 previous page, 4 next page
  uint8_t cursor;        // entry position 0-11
  uint8_t blink;         // bit 7 turns the flipping glyphs
  uint8_t blink_phase;
  uint8_t track;         // 1-33
  uint8_t saved_sound;
  int16_t menu_x, menu_y;
  int16_t saved_x, saved_y;
  uint8_t picture_shift;  // 24 in the viewer
  int16_t flip_angle;
  uint16_t held, pressed;  // both pads' words
};
extern ExtrasState extras;

// The menu's texts: a group of glyphs from its first text slot on, one per
// code. A code's low byte is the glyph, its high byte is added to the page;
// kGroupNewLine starts a new line at the group's x, kGroupEnd ends it.
inline constexpr int kGroupCodes = 64;
inline constexpr uint16_t kGroupNewLine = 0xFFFE, kGroupEnd = 0xFFFF;
struct TextGroup {
  uint16_t slot;
  uint16_t w, h;  // in 16-pixel cells
  uint16_t page;
  uint16_t attr;
  int16_t x, y;
  int16_t step_x, step_y;
  uint16_t codes[kGroupCodes + 1];  // the last always kGroupEnd
};

// Entry positions of a page: 0 top left, 2 top right, 5 bottom left, 7
// bottom right; 10 and 11 the cursor after a turn to the left or right.
inline constexpr int kExtrasPages = 3;
inline constexpr uint8_t kEntryPositions[4] = {0, 2, 5, 7};
// The neighbours of a position: right, left, down, up.
void extras_nav_neighbours(uint8_t position, uint8_t out[4]);
// Pictures of an entry (0 for the music player of page 2 entry 7).
int32_t extras_picture_count(int32_t page, int32_t entry);
// "UI_" + page, entry, index (two digits) in upper-case hexadecimal + ".TIM".
void extras_picture_name(int32_t page, int32_t entry, int32_t index, char out[16]);
// The music player's stream of a track (1-33).
int32_t extras_track_stream(int32_t track);
// Entry 7 of the page is unlocked (its version's option bytes 42-43).
bool extras_unlocked(int32_t page);

// A page's groups: its heading, the left and right arrows, then the four
// entries' labels.
inline constexpr int kPageGroups = 7;
inline constexpr int kHeadingGroups = 3;
extern TextGroup extras_groups[kExtrasPages][kPageGroups];

// Runs the extras menu until it is done, then resets it.
void input_menu_loop();
void extras_menu_reset();
// The menu's stages, each run from input_menu_loop.
void extras_menu_open();
void extras_menu_run();
void extras_menu_close();
// The current draw area, the menu's glyphs and the still pictures.
void extras_frame_draw();
// The text list's used entries as textured quads in the brightness's
// colour; a flipping glyph turned and projected about its centre.
void extras_sprites_emit();
// The three pages' texts at the menu's offsets.
void extras_menu_layout();
void text_group_put(const TextGroup& group, int32_t x, int32_t y, int32_t visible);
void text_codes_copy(uint16_t* destination, const uint16_t* source, int32_t count);
void extras_flip_anim(int32_t from, int32_t to, int32_t step, uint8_t flag);
