// The port frame's values: what the port keeps outside the Z80 image, the
// values the translated program hands over to it (the rows it wrote, the
// restart it asks for, the vibration it starts, the background's flash) or
// reads from it (the pads, the display layout), and the frame loop's state.
#pragma once

#include <cstdint>

// The text-layer address of the row the program last wrote (the render
// takes it and clears it), and the restart request (255 leaves the game for
// the port's title flow; cleared when the game is set up again).
extern uint16_t juniper_written_row;
extern int32_t juniper_restart_request;

// The 24 vibration timers (frames): the hit timers of players 1 and 2, the
// shake timers, seven burst slots of player 1, seven of player 2, then the
// pulse, damage and bomb timers, each player 1 first. The next burst slot.
inline constexpr int kVibrationTimers = 24;
extern int32_t juniper_vibration_timers[kVibrationTimers];
extern int32_t juniper_burst_slot;

// The rapid-fire cooldown (frames).
extern int32_t juniper_rapid_fire_cooldown;

// The background's colour level (128 normal), the last palette-bank value
// seen at 0xC805 and the frames its flash has left.
extern int32_t juniper_background_level;
extern uint8_t juniper_last_palette_bank;
extern int32_t juniper_flash_frames;

// The active display layout: 0 the scaled full view, 1 the normal view, 2
// the rotated view; and the one the player chose, which the active one
// follows at the next rebuild.
extern uint16_t juniper_screen_mode;
extern uint16_t juniper_screen_option;

// Each player's pad word (bit 15 left, 14 down, 13 right, 12 up, 11 START,
// 8 SELECT, 7 square, 6 cross, 5 circle, 4 triangle, 3 R1, 2 L1, 1 R2, 0
// L2): held, and newly pressed.
extern uint16_t juniper_pad_held[2];
extern uint16_t juniper_pad_pressed[2];
inline constexpr uint16_t kPadStart = 0x800;

// The frame loop: the quit flag (255 ends it), the render hold (passes
// whose render is skipped), the pass counter and the exit code handed to
// the launch record (12 after a quit from the pause menu).
extern int32_t juniper_quit_flag;
extern int32_t juniper_render_hold;
extern int32_t juniper_frame_counter;
extern int32_t juniper_exit_code;
inline constexpr int32_t kQuitFlag = 255;
inline constexpr int32_t kQuitExitCode = 12;

// The picture flag: 0 only the port's texts are drawn, 1 the game picture
// is being switched on, 255 it is on. The game-reset flag (255 after a game
// reset, read and cleared by the title sequence).
extern int32_t juniper_picture_flag;
extern int32_t juniper_game_reset_flag;
inline constexpr int32_t kPictureOn = 255;

// The port options: lives, music form (0 sequence, else the stream),
// cleared flag, vibration; the 0-8 volume levels; the button assignment
// per pad button (indices 0-7 player 1, 8-15 player 2, in the order circle,
// cross, square, triangle, R1, R2, L1, L2) and per stick direction of each
// player (stick bits 4, 2, 1, 8): 0 SHOT, 1 CANNON, 2 R.SHOT.L, 3 R.SHOT.H,
// 4 none.
extern int16_t juniper_lives_option;
extern int16_t juniper_music_form;
extern int16_t juniper_cleared_flag;
extern int16_t juniper_vibration_option;
extern uint8_t juniper_music_level;
extern uint8_t juniper_effect_level;
extern uint16_t juniper_button_assignment[16];
extern uint16_t juniper_stick_assignment[2][4];
enum JuniperFunction : uint16_t { kFnShot = 0, kFnCannon = 1, kFnShotLow = 2, kFnShotHigh = 3, kFnNone = 4 };

// The volume pairs the levels give (juniper_volume_levels).
struct JuniperVolumePair {
  int16_t left;
  int16_t right;
};
extern JuniperVolumePair juniper_music_volume;
extern JuniperVolumePair juniper_stream_volume;
extern JuniperVolumePair juniper_effect_volume;

// The fade level 0-128 written into the layers' packets (128 normal).
extern int32_t juniper_fade_level;

// The music's fade when a ship is lost: its level (127 when a ship comes
// into play) and the flag that stops the music once it is silent.
extern int32_t juniper_music_fade_level;
extern int32_t juniper_music_fade_flag;
// A byte of the port's options that only passes between the title's store
// and the port (the reset below keeps it: the settings bring it before the
// port's values are reset at start-up).
extern uint8_t juniper_extra_byte;
// The start lives of each lives option.
inline constexpr uint8_t kJuniperLivesTable[5] = {1, 2, 3, 4, 5};

// The start-button counter: 8 passes of 0x00 at 0xC000 after a start press.
extern int32_t juniper_start_counter;
// Each player's rapid-fire count (passes while a SHOT button is held).
extern int32_t juniper_rapid_count[2];

// The launch record of the console release's loader: start mode, exit
// value, display offset and mono flag; nothing fills it before start.
struct JuniperLaunchRecord {
  int32_t start_mode;
  int32_t exit_value;
  int16_t offset_x;
  int16_t offset_y;
  int16_t mono;
};
extern JuniperLaunchRecord juniper_launch_record;
inline constexpr int32_t kNextStartMode = 4;
// The display offset the launch record gives (a value outside -32..32 counts
// as 0, and the negated value is used).
extern int32_t juniper_display_offset_x;
extern int32_t juniper_display_offset_y;

// Every value above back to its start (tests and the port's reset).
void juniper_port_values_reset();
