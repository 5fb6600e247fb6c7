// The game's sound effects: a game sound code goes through the code table to
// a sound command, the command processor turns it into a voice request of
// the loaded banks (sound_banks.h), and the per-frame service keys the
// requested voices on through the port layer's sound voices, rotating a
// repeated sound over its voice group and holding a side's voices after a
// cut.
#pragma once

#include <cstdint>

struct WorkRecord;

inline constexpr int32_t kSoundCodes = 144;
inline constexpr int16_t kNoSound = 119;
inline constexpr int32_t kStopAllSounds = 128;
inline constexpr int32_t kVoiceRequests = 32;

struct VoiceRequest {
  uint8_t active;
  int16_t voice;
  int16_t bank_slot;
  int16_t program;
  int16_t tone;
  int16_t note;  // byte 6 of the tone's record
  int16_t fine;  // byte 5
  int16_t volume_left;
  int16_t volume_right;
  uint8_t delay;  // frames before the voice is keyed
  int16_t command;
};

// A rotation group: the base voice, three alternates, the base again.
struct VoiceGroup {
  int16_t voices[5];
  int16_t cursor;
  int16_t last_command;
};

struct SoundService {
  VoiceRequest queue[kVoiceRequests];
  uint8_t voice_busy[24];
  uint8_t voice_hold[2];  // 0 guards voices 18 and 19, 1 voices 22 and 23
  uint8_t single_cut;
  uint8_t last_setting;   // bank_setting[0] at the end of the last pass
  VoiceGroup groups[5];   // base voices 22, 20, 18, 16 (combat and select), 23 (common)
};
extern SoundService sound_service;

// The requests made (how many, the last code and side), for the
// diagnostics and the tests.
struct SoundRequests {
  int32_t count;
  int32_t code;
  int32_t side;
};
extern SoundRequests sound_requests;

// The code table's main and common columns (119: no sound).
int16_t snd_code_main(int32_t code);
int16_t snd_code_common(int32_t code);
// The voice entry of a command for bank kind 1 (combat), 2 (select) or 3
// (common): the voice plus 128 when it does not move for side 1; -1 when the
// table has no entry.
int32_t snd_voice_entry(int32_t kind, int32_t command);

void snd_request(void* work, int32_t code, int32_t side);
void snd_request_fwd(void* work, int32_t code, int32_t side);
void snd_request_if_enabled(void* work, int32_t code, int32_t side);
int16_t snd_map_code(int32_t code);
void snd_play_code(void* work, int32_t command, int32_t side);
void snd_command(int32_t command, int32_t flag);
void snd_hit_voice_66(const WorkRecord* work);
void snd_hit_voice_66_set(const WorkRecord* work);
void snd_attack_swing(uint8_t strength);
void snd_player_47();
void snd_stop_all();
void snd_stop_all2();
void snd_stop_all3();
void snd_voice_queue_run();
void snd_voice_queue_clear();
int32_t snd_voice_release();
void snd_empty_hook();
void snd_empty_hook2();
// Back to the start state: the queue, holds and rotation groups.
void snd_service_reset();
