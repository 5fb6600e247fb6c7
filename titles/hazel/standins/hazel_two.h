// Stand-ins that HAZEL II replaces: HAZEL's sound (the bank opened, a
// code's effect keyed, the music fade and queue words kept), the game's
// reset task and the front end it starts (a logo, a title with the layers
// scrolling and a few ships the ports move, START leading through the
// start confirmation to a play of ours), the play helpers these call, the
// rows of the routine table the game's tasks give, and the settings
// adapter (the factory defaults).
#pragma once

#include <cstdint>

class CTitleSettings;

// ---- Sound ------------------------------------------------------------------------------

struct HazelSoundWords {
  int16_t fade_target, fade_level;
  int16_t bank_id;
  int16_t held_sound;
  int16_t play_state;
  int16_t slot_code[2];
  int16_t queue[32];  // music codes, -1 a stop
  int16_t queue_read, queue_write;
  int16_t track;
};
extern HazelSoundWords hazel_sound_words;

// The shell's sound started and the bank of PACKPS2.BIN's entry 0 opened.
void hazel_sound_init();
// The code in A: effects keyed on their voices, music codes queued, 0 and
// 53 stop.
void hazel_sound_dispatch();
void hazel_music_request_step();
// A queued tune starts once the fade level has reached 0.
void hazel_music_queue_step();
void hazel_music_stop_queued();
void hazel_music_stop_now();
void hazel_music_stop();
void hazel_music_clear_state();
void hazel_se_stop_all();
void hazel_sound_select_mono();
void hazel_sound_select_stereo();
void hazel_disc_audio_volume(int32_t level);
void hazel_music_track_end_poll();

// ---- Tasks and helpers -----------------------------------------------------------------------

// Slot 12's first task: the RAM from 0xE001 cleared, the reset counted, the
// sound flag set, the front end created in slot 0.
void hazel_reset_task();
void hazel_front_end_task();
void hazel_title_task();
void hazel_play_task();
// The rows of the routine table whose routines the game's tasks give.
void hazel_row_standin_two();

// A text box of the program data at `record`: {tile address, cells a line,
// lines, colour, codes}, lines one address lower each.
void hazel_text_box_draw(uint16_t record);
// 0xD040-0xD43F blank, 0xD440-0xD83F colour 0.
void hazel_text_layer_clear();
void hazel_objects_clear();
uint8_t hazel_read_port(int32_t port);

// ---- The settings adapter -------------------------------------------------------------------

CTitleSettings* GetHazelSettings();
void DeleteHazelSettings();
// An unlock the game reports (kept nowhere yet).
void hazel_report_unlock(int32_t kind);
