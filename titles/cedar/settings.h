// CEDAR's settings adapter: the shell reaches CEDAR's settings block (in the
// save data's record area) and the program's live settings through it.
#pragma once

#include <cstddef>

#include "shell/title/title_settings.h"

// CEDAR's block, at this byte of the record area, and its own bytes.
inline constexpr size_t kCedarBlockOffset = 3328;
inline constexpr size_t kCedarBlockBytes = 742;
inline constexpr size_t kCedarOptionBytes = 280;  // option bytes 0-7 of CedarOptionBlock
inline constexpr size_t kCedarFurthestProgress = 288;
inline constexpr size_t kCedarRankings = 292;  // three records of 140 bytes
inline constexpr size_t kCedarMusicVolume = 712;
inline constexpr size_t kCedarEffectVolume = 713;
inline constexpr size_t kCedarProgramButtons = 714;  // 8 a player, players 1 and 2
inline constexpr size_t kCedarProgressBytes = 730;
inline constexpr size_t kCedarRemix = 741;

CTitleSettings* GetCedarSettings();
void DeleteCedarSettings();
