// HAZEL's part of the shell's record area (its row of the shell's table,
// 616 bytes from +0x183C): its settings block (the shell's
// TitleSettingsBlock) at +0x198C, inside the part.
#pragma once

#include <cstddef>

#include "shell/title/record_area.h"
#include "shell/title/title_settings.h"

inline constexpr size_t kHazelSettingsBlockOffset = 0x198C;
static_assert(kHazelSettingsBlockOffset >= kRecordAreaHazel.offset &&
              kHazelSettingsBlockOffset + sizeof(TitleSettingsBlock) <= kRecordAreaHazel.end());
