// ILEX's settings block: the shell's common head (TitleSettingsBlock), then
// ILEX's own bytes, saved with the system data. The key configurations are
// the assignment bytes the input merge reads (the game function of each of
// ILEX's buttons circle, cross, square, triangle, R1, R2, L1, L2: 0 none,
// 1 shot, 2 jump, 3 the unlockable function).
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/title/record_area.h"
#include "shell/title/title_settings.h"

struct IlexSettingsBlock {
  TitleSettingsBlock head;  // the game level at +272 selects the record table
  uint8_t options[8];       // +280; byte 0 the difficulty
  int16_t furthest_stage;   // +288
  uint8_t unused1[2];
  uint8_t records[3][90];  // +292: one ranking block per game level
  uint8_t unused2[2];
  uint8_t music_volume;  // +564
  uint8_t effect_volume;
  uint8_t keys[2][8];  // +566: players 1 and 2
  uint8_t zero;        // +582
  uint8_t best_stage;
  uint8_t game_completed;
  uint8_t sound_remix;  // +585
  uint8_t padding[2];
};
static_assert(sizeof(IlexSettingsBlock) == 588 && sizeof(IlexSettingsBlock) <= kRecordAreaIlex.size);
static_assert(offsetof(IlexSettingsBlock, options) == 280 && offsetof(IlexSettingsBlock, furthest_stage) == 288 &&
              offsetof(IlexSettingsBlock, records) == 292 && offsetof(IlexSettingsBlock, music_volume) == 564 &&
              offsetof(IlexSettingsBlock, keys) == 566 && offsetof(IlexSettingsBlock, sound_remix) == 585);

// The block's reset values.
inline constexpr uint8_t kIlexOptionReset[8] = {1, 1, 3, 3, 24, 24, 0, 0};
inline constexpr int16_t kIlexFurthestReset = -1;
inline constexpr uint8_t kIlexVolumeReset = 8;
inline constexpr uint8_t kIlexKeysReset[8] = {1, 2, 1, 0, 0, 0, 0, 0};

// The block of the module's settings adapter (null without one).
IlexSettingsBlock* ilex_settings_block();
// Player n's key configuration (n 0 or 1): 8 bytes, or null without a block.
const uint8_t* ilex_key_configuration(int32_t player);
