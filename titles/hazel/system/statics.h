// The game program's static variables outside the work image: the front
// end's and the main loop's flags, the live and working option records, the
// input words, the renderer's tables and the screen routines' state. A soft
// restart clears every area of the static-area table (hazel_static_areas);
// the work image, the task table, the settings area (whose stored copy lives
// on), the loaded packs and what their uploads left (the character
// directories, the sound bank) are not among them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/hazel/system/work_memory.h"

// The front end's and the main loop's words.
struct HazelFrontState {
  int16_t front_busy;     // a front-end or notice sequence owns the screen
  int16_t at_title;       // the title or the attract shows
  int16_t locked_mode;    // the shell's mode word was 5
  int16_t screen_dark;    // 1 while the picture is faded to black
  int16_t draw_enable;    // the frame update draws the layers
  int16_t control_input;  // the play code reads its controls
  int16_t control_countdown;
  int16_t options_open;
  int16_t dip_flag;
  int16_t skip_logo;
  int16_t sound_flag;  // the main loop services the sound-command queue
  int16_t sound_output_mode;
  int16_t net_stop_request;
  uint16_t reset_request;  // 0xFFFF: soft restart at the end of the pass
  int16_t reset_edges[2];
  int16_t reset_previous[2];
  int16_t program_reset_request;
  int16_t fade_busy;
  int16_t rapid_reset;
  int16_t invincible;
  int16_t fire_holdoff[2];
  int16_t demo_end;
  int16_t exit_flag;
  int16_t pickup_count;
  int16_t name_entry_flags;
  int16_t alt_layout;  // the layout flag the play code sets
  int16_t start_count;
  int16_t blink_counter;
  int16_t net_entry_mode;
  int16_t wireless_mode;
  int16_t entry_words[2];
};
extern HazelFrontState hazel_front;

// The play code's own state beside the work image: the sequencer's
// stage-start marker (0x1234 while set) and scroll-active flag, the
// double-score flag of the object walk, the formation members' state
// selector, and the four tracked pop-up owners
// (object 0xFFFF: the slot is empty).
struct HazelTrackedOwner {
  uint16_t object;
  uint8_t state;
  uint8_t countdown;
};
struct HazelPlayState {
  uint16_t stage_marker;
  uint16_t scroll_active;
  uint16_t double_score;
  uint16_t formation_state;  // the formation member's state selector (0-4)
  HazelTrackedOwner tracked[4];
};
extern HazelPlayState hazel_play_state;

extern HazelOptionRecord hazel_live_options;
extern HazelOptionRecord hazel_working_options;

// The input words of one player (plain: without the analog stick; stick:
// with it). Button bits (1 = pressed): 0x0001 L2, 0x0002 R2, 0x0004 L1,
// 0x0008 R1, 0x0010 triangle, 0x0020 circle, 0x0040 cross, 0x0080 square,
// 0x0100 select, 0x0800 start, 0x1000 up, 0x2000 right, 0x4000 down,
// 0x8000 left.
struct HazelPlayerInput {
  uint16_t plain_held, plain_pressed;
  uint16_t stick_held, stick_pressed;
  uint16_t previous_plain, previous_stick;
  int16_t rapid[2];  // countdown, reload
  int16_t present;
  int16_t unusable;
};
struct HazelInputState {
  HazelPlayerInput players[2];
  int16_t pad_status[2];  // 0 no pad, 1 a pad, 4 a multi-port adapter
  int16_t assignment;     // 0 none, 1 port 1 only, 2 port 2 only, 3 both
  int16_t vibration_seen;
};
extern HazelInputState hazel_input;

inline constexpr int32_t kHazelLineEntries = 512;
inline constexpr int32_t kHazelPaletteColours = 2048;

// The renderer's state and tables.
struct HazelRenderState {
  uint16_t display_width, display_height;
  int16_t picture_x, picture_y;  // the picture offsets (the scroll origin)
  uint16_t bg_scroll_x, bg_scroll_y, far_scroll, far_scroll2;
  uint16_t layer_enable;
  int16_t line_tables[4][kHazelLineEntries];
  uint8_t bg_tiles[18][18];
  uint8_t far_codes[10][8];  // 10 rows of 8 cells
  uint8_t far_attributes[10][8];
  uint8_t pad0[2];
  int32_t display_change;  // -1: nothing to do
  uint16_t palette[kHazelPaletteColours];
  int16_t palette_dirty;
  int16_t palette_version;
  uint8_t overlay_tiles[1024];  // text page 1, the port's own
  uint8_t overlay_colours[1024];
  int16_t fade_level;
  uint8_t fade_colour;
  uint8_t pad1;
};
extern HazelRenderState hazel_render;

// The vibration words of one player (20 bytes apart) and the output pairs.
struct HazelVibrationPlayer {
  int16_t first_actuator;
  int16_t second_actuator;
  uint8_t level_a, level_b;
  uint8_t pad[14];
};
static_assert(sizeof(HazelVibrationPlayer) == 20);
struct HazelVibrationState {
  HazelVibrationPlayer players[2];
  uint8_t outputs[2][2];
};
extern HazelVibrationState hazel_vibration;

// One area of the static-area table.
struct HazelStaticArea {
  void* at;
  size_t bytes;
};
extern const HazelStaticArea hazel_static_areas[];
extern const size_t hazel_static_area_count;
// Zeroes every area of the table.
void hazel_clear_static_areas();
