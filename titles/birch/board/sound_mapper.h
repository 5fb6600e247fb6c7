// BIRCH's sound mapper: the codes the 68000 program writes into its sound
// ring become music tracks, effects on five channels with priorities, or
// stops of the shell's sound facade. The mapper reaches the facade through
// a table, so tests can log what it asks for.
#pragma once

#include <cstdint>

// One record of the effect table (codes 32-116).
struct BirchEffectRecord {
  int32_t effect;    // the title bank's effect id, -1 none
  int32_t channel;   // 0-4
  int32_t priority;
  int32_t resume;    // only its low byte is tested
};
inline constexpr int kBirchEffectCodes = 85;
extern const BirchEffectRecord kBirchEffectTable[kBirchEffectCodes];

// The facade operations the mapper calls.
struct BirchSoundFacade {
  float (*apply_volume)(int32_t volume);  // the music master volume
  int (*play_track)(int32_t track);       // the title's track table, remixed
  int (*stop_music)();
  int (*voice_busy)(int32_t voice);
  void (*apply_gain)(int32_t value);      // the effects' output gain
  int (*play_on_voice)(int32_t voice, int32_t effect);
  int (*stop_by_id)(int32_t effect);
  void (*stop_all_voices)();
};
extern const BirchSoundFacade kBirchShellSound;
// The facade in use (the shell's unless a test set its own).
void birch_set_sound_facade(const BirchSoundFacade* facade);

inline constexpr int kBirchChannels = 5;
// Per channel the current and the queued record (code - 32), -1 none.
struct BirchChannels {
  int32_t current[kBirchChannels];
  int32_t queued[kBirchChannels];
};
extern BirchChannels birch_channels;
void birch_channels_clear();

// The remixed tracks: 1 -> 49, 2 -> 50, 3 -> 3, 10 -> 51 while the
// title's remix setting is on.
struct TrackRemap;
inline constexpr int kBirchRemapCount = 4;
extern const TrackRemap kBirchTrackRemaps[kBirchRemapCount];
