// The header of CEDAR's first sound bank ("SNTp"), which the start-up opens
// in bank slot 1: one tone per sample, each sample leading to an effect of
// the title's effect bank (with the bank's selector 9, effect 100 + tone).
// The next loop's bank (data/front_data.h) is one of the same form.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kCedarBankTones = 32;
inline constexpr uint32_t kCedarBankHeaderBytes = 16 + 16 * kCedarBankTones + 2 * kCedarBankTones;
using CedarBankHeader = std::array<uint8_t, kCedarBankHeaderBytes>;
extern const CedarBankHeader kCedarBankHeader;
// The final stage's banks, of the same form (ours): the common effect bank
// and the final music's bank.
extern const CedarBankHeader kCedarEffectBankHeader, kCedarFinalMusicBankHeader;

// The tag, the total size, the tone count, a byte of 32 and the bank's
// volume; 16-byte tone entries {0, sample, volume, pan, pitch, bends,
// envelope words, 0, 120, kind, 0}; the samples' offsets (x 8 bytes).
constexpr CedarBankHeader cedar_make_bank_header(uint8_t bank_volume, uint8_t tone_volume) {
  CedarBankHeader h{};
  auto put16 = [&h](uint32_t at, uint32_t v) {
    h[at] = uint8_t(v);
    h[at + 1] = uint8_t(v >> 8);
  };
  h[0] = 'S', h[1] = 'N', h[2] = 'T', h[3] = 'p';
  put16(4, kCedarBankHeaderBytes);
  put16(8, kCedarBankTones);
  h[10] = 32;
  h[11] = bank_volume;
  for (uint32_t t = 0; t < kCedarBankTones; ++t) {
    const uint32_t e = 16 + 16 * t;
    h[e + 1] = uint8_t(t);
    h[e + 2] = tone_volume;
    h[e + 3] = 64;
    put16(e + 4, 0x4800);
    put16(e + 8, 0x80ff);
    put16(e + 10, 0x5fc0);
    h[e + 13] = 120;
    put16(16 + 16 * kCedarBankTones + 2 * t, 0x100 * t);
  }
  return h;
}
