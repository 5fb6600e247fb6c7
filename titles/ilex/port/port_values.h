// The port's values: the module globals around ILEX's game program that the
// main loop owns and the game program's pieces read or write by name, and
// the title's option record.
//
// | value             | meaning                                                   |
// |-------------------|-----------------------------------------------------------|
// | front_state       | 16 running; 18 a game starts at once after the next       |
// |                   | restart; 3, 4, 7 leave the program (16-31 restart)         |
// | loop_exit         | 0 stay in the frame loop; 1 leave it; 2 leave it with the |
// |                   | display switched off first when the program leaves         |
// | quit_request      | turned by the frame loop into a restart or a leave        |
// | front_flag        | while set a quit_request is taken and dropped             |
// | menu_allowed      | what a quit_request outside a game does: 0 restart into a |
// |                   | game, 1 leave                                             |
// | restart_request   | with quit_request: the pause menu's reset (a restart      |
// |                   | with front_state 18 instead of a leave)                   |
// | front_choice      | the start confirmation's choice pending (-1 none)         |
// | blank_frames      | while above 0 the display is off; down once a pass         |
// | play_flag         | set while a stage is in play                               |
// | resume_phase      | 0 at every restart                                         |
// | music_lock        | while 1 sound codes 29 and 55 are ignored                  |
// | loop_sound        | while 1 code 24 starts again on voice 21 when it is silent |
// | cd_music_on       | 1 while a music track the sound codes started plays        |
// | pad_word(_last)   | both pads' buttons this pass and the last, 1 = pressed;    |
// |                   | the first pad in the low half (0x800 its START)            |
// | frame_pending     | 1 from the picture's build until the next vertical blank   |
// | sound_bank_id     | the slot of the effect bank opened at each reset           |
// | frame_buffer_index| the frame record this pass draws into                      |
// | switch_setting_a/b| the emulated setting switches, positive logic              |
// | current_bank      | the ROM bank in the window; 255 none                       |
// | fade_level        | the background's three colour levels (128 full colour),    |
// |                   | set by the game's palette requests                          |
// | hidden_sequence_* | the title screen's hidden button sequence: done (0/1), the |
// |                   | entry reached (0-8), frames since the last correct press    |
// | music_remap       | 1: the remapped track list of the music start              |
// | selected_weapon   | the weapon the weapon-select step chose (0-4): wanted      |
// | shown_weapon      | the weapon the panel shows                                  |
// | clock_stop        | 1: the stage clock does not run (the debug menu's switch;  |
// |                   | nothing sets it)                                            |
// | hurry             | set while the stage clock's hurry tune plays                |
#pragma once

#include <cstddef>
#include <cstdint>

#include "portlayer/gfx_ext.h"

struct IlexPort {
  int16_t front_state = 0;
  int16_t loop_exit = 0;
  int32_t quit_request = 0;
  int32_t front_flag = 0;
  int32_t menu_allowed = 0;
  int32_t restart_request = 0;
  int32_t front_choice = -1;
  int32_t blank_frames = 0;
  int16_t play_flag = 0;
  int32_t resume_phase = 0;
  int32_t music_lock = 0;
  int32_t loop_sound = 0;
  int32_t cd_music_on = 0;
  uint32_t pad_word = 0;
  uint32_t pad_word_last = 0;
  int32_t frame_pending = 0;
  int16_t sound_bank_id = -1;
  int32_t frame_buffer_index = 1;
  uint8_t switch_setting_a = 0;
  uint8_t switch_setting_b = 0;
  int32_t current_bank = 255;
  int32_t fade_level[3] = {128, 128, 128};
  int32_t hidden_sequence_done = 0;
  int32_t hidden_sequence_index = 0;
  int32_t hidden_sequence_frames = 0;
  int32_t selected_weapon = 0;
  int32_t shown_weapon = 0;
  int32_t music_remap = 0;
  int32_t clock_stop = 0;
  int32_t hurry = 0;
};
extern IlexPort ilex_port;

// The attract's port values: the splash, shown once after start-up, its
// picture's sprite record, and the full-screen box drawn subtractively over
// the picture (level 255 black, 0 no effect).
struct IlexAttractPort {
  int32_t splash_pending = 1;
  int32_t splash_step = 0;
  int32_t splash_count = 0;
  GfxBoxRecord fade_box = {0x60000000, 0, 0, 384, 256, 255, 255, 255, 0};
  GfxSpriteRecord splash_sprite = {};
};
extern IlexAttractPort ilex_attract;

inline constexpr int16_t kFrontRunning = 16;
inline constexpr int16_t kFrontStartGame = 18;
inline constexpr int16_t kFrontLeave = 3;
inline constexpr bool ilex_front_restarts(int16_t state) { return state >= 16 && state <= 31; }

// The title's option record.
struct IlexOptionRecord {
  uint8_t options[8];  // option bytes; byte 0 is the difficulty
  int16_t furthest_stage;
  uint8_t unused1[2];
  uint8_t ranking[90];  // the copy of the image's ranking block
  uint8_t unused2[2];
  uint8_t music_volume;  // 0-8; x 15 for the sound calls
  uint8_t effect_volume;
};
static_assert(sizeof(IlexOptionRecord) == 106);
static_assert(offsetof(IlexOptionRecord, furthest_stage) == 8 && offsetof(IlexOptionRecord, ranking) == 12 &&
              offsetof(IlexOptionRecord, music_volume) == 0x68);
extern IlexOptionRecord ilex_options;

// What the difficulty byte gives setting switch b's bits 5-6; a byte above 3
// (a save of another build) reads as the reset value 1.
inline constexpr uint8_t kIlexDifficultySwitch[4] = {3, 3, 1, 1};
inline constexpr uint8_t kIlexDifficultyReset = 1;

// The port values and the option record as at module start (tests).
void ilex_port_reset_for_tests();
