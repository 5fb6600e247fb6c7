// HAZEL's sound codes and music. The play code writes a code (0-53) into
// the sound-command bytes; the frame's sound step hands it to
// hazel_sound_dispatch, which keys an effect of the title's bank, stops
// effects or music, or asks for one of 13 tunes in the normal or the remix
// set. Tunes go through two request slots and a queue of music commands;
// each change waits for the fade level to reach 0 and then starts the
// tune's track with the shell's BgmPlay. The disc-audio side of the
// original (positions, channel filter, mixer) is kept as bookkeeping only.
#pragma once

#include <cstdint>

// One row of the sound-code table: kind << 8 | program, tone, voice, note,
// fine pitch, volume.
struct HazelSoundCode {
  int16_t kind_program, tone, voice, note, fine, volume;
};
static_assert(sizeof(HazelSoundCode) == 12);
inline constexpr int32_t kHazelSoundCodes = 54;
struct HazelSoundCodeRows {
  HazelSoundCode rows[kHazelSoundCodes];
};
extern const HazelSoundCodeRows HazelSoundCodeTable;

// Kinds of the table's rows.
enum HazelSoundKind : int32_t { kHazelEffect, kHazelMusic, kHazelNoAction, kHazelKeyOff, kHazelStopEffects, kHazelStopMusic };

// A tune: its track record in the normal and the remix set (255 none), and
// whether it loops.
struct HazelTune {
  uint8_t normal, remix, loop;
};
struct HazelTuneRows {
  HazelTune rows[kHazelSoundCodes];
};
extern const HazelTuneRows HazelTuneTable;

// The disc tracks the tunes were streamed from, kept as bookkeeping.
struct HazelXaTrack {
  char path[32];
  uint8_t file, channel;
  uint8_t zero0[2];
  uint32_t length;
  int32_t start, end;
  int16_t disabled;
  uint8_t zero1[2];
};
static_assert(sizeof(HazelXaTrack) == 52);
inline constexpr int32_t kHazelXaTracks = 26;
struct HazelXaTrackRows {
  HazelXaTrack rows[kHazelXaTracks];
};
extern const HazelXaTrackRows HazelXaTrackTable;

// The music track of a code in a set (0 normal, 1 remix): 32-37 give 0-5,
// 42-45 6-9, 47-49 10-12, the remix set 13 more; -1 without a tune.
int32_t hazel_music_track_number(int32_t code, int32_t set);

struct HazelMusicSlot {
  int16_t state;  // 0 idle, 1 waiting to resume, 4 started, 8 requested
  uint8_t code;
  uint8_t pad[3];
};
static_assert(sizeof(HazelMusicSlot) == 6);

struct HazelMusicCommand {
  int16_t code;  // -1: stop
  int16_t slot;
  uint8_t loop;
  uint8_t pad;
};
static_assert(sizeof(HazelMusicCommand) == 6);

enum HazelSlotState : int16_t { kHazelSlotIdle = 0, kHazelSlotWaiting = 1, kHazelSlotStarted = 4, kHazelSlotRequested = 8 };

struct HazelSoundWords {
  int16_t fade_target, fade_level;
  int16_t bank_id;
  int16_t held_sound;
  int16_t left_volume, right_volume;
  HazelMusicSlot slots[2];
  HazelMusicCommand queue[32];
  int16_t queue_read, queue_write;
  int16_t play_state;  // 0 stopped, 1 playing, 2 ended
  int16_t current_slot, current_loop;
  int32_t start, end, read;
  int16_t mixer_left, mixer_right;
};
extern HazelSoundWords hazel_sound_words;

void hazel_sound_init();
// The code in A; 255 does nothing, a code above 53 is reported once.
void hazel_sound_dispatch();
void hazel_se_play(int32_t code);
void hazel_se_play_menu(int32_t code);
void hazel_se_key_off(int32_t voice);
void hazel_se_stop_all();

void hazel_music_request(int32_t code);
void hazel_music_request_step();
void hazel_music_queue_put(int16_t code, int16_t slot, uint8_t loop);
void hazel_music_queue_step();
void hazel_music_start_code(int32_t code, int32_t slot, int32_t loop);
void hazel_music_start_track(int32_t code, int32_t set, int32_t slot, int32_t loop);
void hazel_music_stop();
void hazel_music_stop_queued();
void hazel_music_clear();
void hazel_music_stop_now();
// Both slots, the queue and its indices, the held-sound flag cleared.
void hazel_music_clear_state();
void hazel_music_fade_out();
void hazel_music_fade_normal();
void hazel_music_fade_122();
void hazel_music_track_ended();
// The shell's report of an ended track handed on to the track end.
void hazel_music_track_end_poll();
void hazel_music_set_mix(int32_t remix, int32_t volume);

void hazel_sound_select_mono();
void hazel_sound_select_stereo();
void hazel_disc_audio_volume(int32_t level);
