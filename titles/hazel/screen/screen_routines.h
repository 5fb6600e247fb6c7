// The routines HAZEL's front end, renderers and play tasks share: display
// set-up, the text writer and the word writers into the work image, sprite
// and fade primitives, the fade tasks, the visible area of each display
// mode, the palettes, the moves of the score records between the work image
// and an option record, and the game restart.
#pragma once

#include <cstdint>

#include "titles/hazel/system/task_kernel.h"
#include "titles/hazel/system/work_memory.h"

// ---- Display -----------------------------------------------------------------------------

// The size stored, the emulated graphics sized (mode byte 4), the origin 0
// and the draw offset at the centre.
void hazel_display_setup(int32_t width, int32_t height);
// The size stored, the graphics reset with it and the origin 0.
void hazel_display_init(int32_t width, int32_t height);
void hazel_display_store(int32_t width, int32_t height);
void hazel_screen_dark_on();
// The visible area of display mode -1 (plain), 0, 1 or 2 as the current
// buffer's draw areas.
void hazel_display_area(int32_t mode);

struct HazelArea {
  int32_t x, y, w, h;
};
HazelArea hazel_display_area_rect(int32_t mode);

// ---- Text ----------------------------------------------------------------------------------

// The whole character layer: tile 36, colours 0.
void hazel_text_clear_layer();
// The second screen image (the port's overlay page): tile 36, colours 0.
void hazel_overlay_clear();
// Writes `value` low byte first at `address`; in display mode 1 value - shift.
void hazel_put_word(uint16_t address, uint16_t value, uint16_t shift);
void hazel_put_word_shifted(uint16_t address, uint16_t value, uint16_t shift);
// value with the screen orientation 1, else value - shift.
void hazel_put_word_rotated(uint16_t address, uint16_t value, uint16_t shift);

// A text of the text table: the first cell's address and the codes (255
// ends them), written a column (32 cells) apart.
struct HazelTextEntry {
  uint16_t address;
  const uint8_t* codes;
};
inline constexpr int32_t kHazelTextEntries = 18;
extern const HazelTextEntry kHazelTextTable[kHazelTextEntries];
// Entry `entry` in `colour` into the work image's layer (image 0) or the
// overlay page (image 1); with bit 15 of `entry` set the text's cells are
// blanked (tile 36, colour 0).
void hazel_text_print(int32_t image, uint16_t entry, uint8_t colour);
// Entries 1-4, the selected one in colour 0, the others in 15.
void hazel_text_menu_highlight(int32_t selected);
// Task: entry 0 shown 16 frames and blanked 16, forever, counting cycles.
void hazel_text_blink_task();
int32_t hazel_text_blink_short();
int32_t hazel_game_not_running();
// The empty stereo or mono selector by the flag.
void hazel_sound_output_mode(int32_t flag);

// ---- Primitives ----------------------------------------------------------------------------

// A sprite description: its page's mode word (bits 7-8 depth, 5-6 blend,
// 0-3 page x / 64, bit 4 y 256, bit 11 y 512), its palette word (x = bits
// 0-5 x 16, y = bits 6-15), four texture corners and four positions (the
// picture offsets are added).
struct HazelSpriteDescription {
  uint16_t mode;
  uint16_t palette;
  uint8_t uv[4][2];
  int16_t xy[4][2];
};
static_assert(sizeof(HazelSpriteDescription) == 28);
void hazel_prim_sprite(const HazelSpriteDescription& d, int32_t layer);
// The full-screen fade quad at `level` (0 leaves the picture, 255 black)
// into entry `layer`: its draw area, the subtractive draw mode, the quad.
void hazel_prim_fade(int32_t layer);
inline constexpr int32_t kHazelFadeLayer = 0;

// ---- Fades -----------------------------------------------------------------------------------

// Tasks of n frames (their argument): from black, to black, and to black
// from the current level. Each step is 256 / n; an argument of 0 takes the
// step 65535.
void hazel_fade_in_task();
void hazel_fade_out_task();
void hazel_fade_out_from_task();
int32_t hazel_fade_step_size(uint16_t frames);
// Starts a fade task in slot 13.
void hazel_fade_start(HazelTaskEntry entry, uint16_t frames);

// ---- Palettes --------------------------------------------------------------------------------

// The title's palette groups into the live palette, saved, version bumped.
void hazel_palette_setup();
struct HazelPaletteGroup {
  uint16_t at;
  uint16_t count;
  const uint16_t* colours;
};
extern const HazelPaletteGroup kHazelPaletteGroups[];
extern const int32_t kHazelPaletteGroupCount;
extern uint16_t hazel_saved_palette[2048];

// ---- Records -----------------------------------------------------------------------------------

void hazel_records_to_game(const HazelOptionRecord& record);
void hazel_records_from_game(HazelOptionRecord& record);
void hazel_records_clear_scores(HazelOptionRecord& record);
// Unlocks earned by a player's status bytes (reported to an accessor that
// keeps nothing in this build).
void hazel_end_unlocks(int32_t player);
// The settings accessor's unlock report, empty in this build.
void hazel_report_unlock(int32_t kind);

// ---- Restart -------------------------------------------------------------------------------------

// The soft restart of the game program (hazel_request_soft_restart): from a
// task it does not return.
void hazel_game_restart();
