// HAZEL's part of the shell's record area: 616 bytes from +0x183C, its
// settings block (the shell's TitleSettingsBlock) at +0x198C.
#pragma once

#include <cstddef>

inline constexpr size_t kHazelRecordAreaOffset = 0x183C;
inline constexpr size_t kHazelRecordAreaBytes = 616;
inline constexpr size_t kHazelSettingsBlockOffset = 0x198C;
static_assert(kHazelSettingsBlockOffset + 280 <= kHazelRecordAreaOffset + kHazelRecordAreaBytes);
