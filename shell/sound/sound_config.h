// The sound data each title module compiles in: its music track table and
// file, its sound-effect table and bank, and its track remapping.
//
// Each module defines `kTitleSoundConfig` once, beside its `kTitleConfig`.
#pragma once

#include <cstdint>

// One music track of a title's music file.
struct TrackRecord {
  uint32_t file_offset;  // where the track starts in the music file
  uint32_t size;         // the track's length in bytes (not used in playing)
  uint32_t loop;         // 0 once, 1 endlessly, n >= 2 the decoder's loop count
  float volume;          // 0.0-1.0
  int32_t follow_up;     // the track that starts when this one ends, -1 none
};

// One sound effect of a bank.
struct EffectRecord {
  uint32_t sample_offset;  // from the bank start to the sample data
  uint32_t size;           // sample data bytes
  uint32_t loop;           // 0 or 1, the voice's loop flag
  uint32_t volume;         // 0-128
  uint32_t pitch;          // the mixer's pitch (0x1000: its own rate)
  int32_t follow_up;       // the effect of the same bank played next, -1 none
};

struct TrackRemap {
  int32_t from;
  int32_t to;
};

struct TitleSoundConfig {
  const char* music_path;  // the title's music file
  const TrackRecord* tracks;
  int32_t track_count;
  // Tracks replaced while the title's remap setting is on; the first
  // matching pair wins. remap_enabled may be null (no remapping).
  const TrackRemap* remaps;
  int32_t remap_count;
  bool (*remap_enabled)();

  const char* effect_bank_path;  // the title's effect bank
  const EffectRecord* effects;
  int32_t effect_count;
  uint32_t effect_bank_bytes;  // the title bank's buffer
};

extern const TitleSoundConfig kTitleSoundConfig;

// The effect bank and table common to every title.
inline constexpr const char* kCommonEffectBankPath = "disc0:/PSP_GAME/USRDIR/COMMON_SOUND/COMMON_SE.DAT";
inline constexpr uint32_t kCommonEffectBankBytes = 307200;
inline constexpr int32_t kCommonEffectCount = 25;
extern const EffectRecord kCommonEffects[kCommonEffectCount];

// The wireless lobby's music file.
inline constexpr const char* kCommonMusicPath = "disc0:/PSP_GAME/USRDIR/COMMON_SOUND/COMMU_BGM.AT3";
