#include "titles/cedar/sound/sound_bank_header.h"

#include <array>

namespace {

// The tag, the total size, the tone count, a byte of 32 and the bank's
// volume; 16-byte tone entries {0, sample, volume, pan, pitch, bends,
// envelope words, 0, 120, kind, 0}; the samples' offsets (x 8 bytes).
constexpr std::array<uint8_t, kCedarBankHeaderBytes> MakeHeader() {
  std::array<uint8_t, kCedarBankHeaderBytes> h{};
  auto put16 = [&h](uint32_t at, uint32_t v) {
    h[at] = uint8_t(v);
    h[at + 1] = uint8_t(v >> 8);
  };
  h[0] = 'S', h[1] = 'N', h[2] = 'T', h[3] = 'p';
  put16(4, kCedarBankHeaderBytes);
  put16(8, kCedarBankTones);
  h[10] = 32;
  h[11] = 127;
  for (uint32_t t = 0; t < kCedarBankTones; ++t) {
    const uint32_t e = 16 + 16 * t;
    h[e + 1] = uint8_t(t);
    h[e + 2] = 127;
    h[e + 3] = 64;
    put16(e + 4, 0x4800);
    put16(e + 8, 0x80ff);
    put16(e + 10, 0x5fc0);
    h[e + 13] = 120;
    put16(16 + 16 * kCedarBankTones + 2 * t, 0x100 * t);
  }
  return h;
}
}  // namespace

alignas(4) const std::array<uint8_t, kCedarBankHeaderBytes> kCedarBankHeader = MakeHeader();
