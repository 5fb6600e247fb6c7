// LARCH's sound glue: once a frame the tick takes one command from the
// game's sound ring (Part of the work memory) and one effect and one music
// command from the two queues it fills; effects become notes of the sound
// bank on fixed voices (most of them a frame late, so that the voice is keyed
// off first), music codes 64-95 become the shell's tracks through the
// track-character table.
#pragma once

#include <cstdint>

#include "portlayer/port_music.h"

inline constexpr int32_t kLarchEffectCodes = 34;
inline constexpr int32_t kLarchVoices = 24;
// The voice and volume of each effect code.
extern const uint8_t kLarchEffectVoices[kLarchEffectCodes];
extern const uint8_t kLarchEffectVolumes[kLarchEffectCodes];
// Music codes 64-95: the track character outside play and for variant 0,
// and for variant 1.
inline constexpr int32_t kLarchMusicFirst = 64, kLarchMusicCodes = 32;
extern const int16_t kLarchMusicTable[kLarchMusicCodes][2];
// The shell's track of a track character (0 for a character of none).
int32_t larch_track_of(int32_t character);
inline constexpr int32_t kLarchTracks = 33;

struct LarchQueue {
  uint8_t codes[16];
  uint8_t read, write;  // 4-bit
};
struct LarchSound {
  LarchQueue effects, music;
  uint16_t music_delay;
  uint8_t delays[kLarchVoices];   // per voice
  uint8_t pending[kLarchVoices];  // code + 1, 0 none
  uint8_t music_code;             // the current music code
  int32_t music_volume;           // starts at 127
  int32_t bank;                   // the sound bank's row, -1 none
};
extern LarchSound larch_sound;
// The current track character (-1 none): the port layer's.
inline int32_t& larch_track_character() { return port_music_current; }

// Registers the data area's start as the sound bank (the sound file's bank
// header).
void larch_sound_bank_open();
void larch_sound_step();
void larch_effect_start(int32_t code);
void larch_effect_stop(int32_t code);
void larch_effects_delayed_step();
void larch_effects_delayed_clear();
void larch_music_request(int32_t code);
int32_t larch_music_play(int32_t character);
void larch_set_music_volume(int32_t v);

void ResetLarchSoundForTests();
