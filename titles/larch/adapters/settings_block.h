// LARCH's part of the shell's record area: the shell's settings block, then
// LARCH's own bytes (images of the settings image's options, keys, carried
// bytes and three ranking tables).
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/title/record_area.h"
#include "shell/title/title_settings.h"

struct LarchSettingsBlock {
  TitleSettingsBlock head;  // its game level (0-2) chooses the ranking table
  uint8_t options[6];       // images of settings bytes 941-946
  int8_t keys[2][8];        // bytes 947-954 and 955-962
  uint8_t carried[2];       // bytes 963, 964
  uint8_t rankings[3][80];  // each in the layout of bytes 965-1044
  uint8_t carried_end[2];   // bytes 1045, 1046
  uint8_t reset_byte;       // reset to 0; no other use
  uint8_t pad;
};
static_assert(offsetof(LarchSettingsBlock, options) == 280 && offsetof(LarchSettingsBlock, keys) == 286);
static_assert(offsetof(LarchSettingsBlock, carried) == 302 && offsetof(LarchSettingsBlock, rankings) == 304);
static_assert(offsetof(LarchSettingsBlock, carried_end) == 544 && offsetof(LarchSettingsBlock, reset_byte) == 546);
static_assert(sizeof(LarchSettingsBlock) <= kRecordAreaLarch.size);

// The block at LARCH's row of the record area.
LarchSettingsBlock& larch_settings_block();
