// ALDER's sound tables (per title): the code table and the voice table of
// the sound bridge.
#pragma once

#include <cstdint>

inline constexpr int kAlderSoundCodeCount = 337;
inline constexpr int kAlderVoiceRecordCount = 305;  // record n for code n + 32
inline constexpr int kAlderVoices = 24;
// The effect bank's buffer.
inline constexpr uint32_t kAlderEffectBankBytes = 4505600;

struct AlderVoiceRecord {
  int8_t voice;
  int8_t priority;
};

extern const int32_t kAlderSoundCodes[kAlderSoundCodeCount];
extern const AlderVoiceRecord kAlderVoiceTable[kAlderVoiceRecordCount];
