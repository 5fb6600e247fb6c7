// The test title's sound tables, empty until a test fills them from the
// files it builds.
#pragma once

#include <cstdint>

#include "shell/sound/sound_config.h"

namespace soundtest {

inline constexpr int kTrackCount = 8;
inline constexpr int kEffectCount = 128;  // room for the port titles' effect numbers
inline constexpr uint32_t kTitleBankBytes = 65536;

TrackRecord* Tracks();
EffectRecord* Effects();
bool& RemapOn();  // the title's remap setting: track 0 -> 3

}  // namespace soundtest
