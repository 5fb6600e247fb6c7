// HAZEL's part of the shell's record area (its row of the shell's table,
// 616 bytes from +0x183C): the option record's options and button maps, one
// table of last scores and ranking for each game level, the volumes, a byte
// sum, and the shell's TitleSettingsBlock at +0x198C, inside the part.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/title/record_area.h"
#include "shell/title/title_settings.h"

inline constexpr size_t kHazelSettingsBlockOffset = 0x198C;
static_assert(kHazelSettingsBlockOffset >= kRecordAreaHazel.offset &&
              kHazelSettingsBlockOffset + sizeof(TitleSettingsBlock) <= kRecordAreaHazel.end());

// One game level's table: the two players' last scores and the ranking, as
// bytes 42-137 of an option record.
inline constexpr int32_t kHazelTableBytes = 96;
inline constexpr int32_t kHazelRankingAt = 16;

struct HazelRecordPart {
  uint16_t display_mode, ship_stock, remix, remix_unlocked, vibration;
  uint16_t buttons[2][8];
  uint8_t tables[3][kHazelTableBytes];  // 0 Normal, 1 Hard, 2 Custom
  uint8_t music_volume, effect_volume;
  uint16_t sum;  // of the 332 bytes before it
  uint8_t reserved[2];
  TitleSettingsBlock block;
};
static_assert(sizeof(HazelRecordPart) == kRecordAreaHazel.size);
static_assert(offsetof(HazelRecordPart, buttons) == 0x1846 - 0x183C && offsetof(HazelRecordPart, tables) == 0x1866 - 0x183C);
static_assert(offsetof(HazelRecordPart, music_volume) == 0x1986 - 0x183C && offsetof(HazelRecordPart, sum) == 0x1988 - 0x183C);
static_assert(offsetof(HazelRecordPart, block) == kHazelSettingsBlockOffset - kRecordAreaHazel.offset);
static_assert(kRecordAreaHazel.offset % 4 == 0);
