// The header of CEDAR's first sound bank ("SNTp"), which the start-up opens
// in bank slot 1: one tone per sample, each sample leading to an effect of
// the title's effect bank (with the bank's selector 9, effect 100 + tone).
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kCedarBankTones = 32;
inline constexpr uint32_t kCedarBankHeaderBytes = 16 + 16 * kCedarBankTones + 2 * kCedarBankTones;
extern const std::array<uint8_t, kCedarBankHeaderBytes> kCedarBankHeader;
