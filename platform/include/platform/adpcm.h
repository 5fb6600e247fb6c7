// The voice mixer's ADPCM format: 16-byte blocks of 28 samples. Byte 0 holds
// the shift (low nibble) and the prediction filter (high nibble), byte 1 the
// loop flags, bytes 2-15 the 4-bit residuals, low nibble first.
//
// Shared by the mixer and by the encoder that makes our sample banks.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pf::adpcm {

inline constexpr int kBlockBytes = 16;
inline constexpr int kBlockSamples = 28;
inline constexpr int kFilterCount = 5;
// Prediction coefficients in 64ths: s = r + (s1 * k0 + s2 * k1) / 64.
inline constexpr int kFilters[kFilterCount][2] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};
inline constexpr int kMaxShift = 12;

// Loop flags (byte 1). All three set marks the end of the sample data: that
// block is not played.
enum : uint8_t {
  kFlagLoopEnd = 1,     // after this block: jump to the loop start (with repeat), else the end
  kFlagLoopRepeat = 2,
  kFlagLoopStart = 4,   // the loop starts at this block
  kFlagEnd = 7,
};

inline bool IsEndBlock(uint8_t flags) { return (flags & kFlagEnd) == kFlagEnd; }

struct History {
  int32_t s1 = 0;
  int32_t s2 = 0;
};

inline int32_t Saturate16(int32_t s) { return s > 32767 ? 32767 : s < -32768 ? -32768 : s; }

// The sample a residual nibble (0..15) gives after the prediction.
inline int32_t Predict(int nibble, int shift, int filter, const History& h) {
  int32_t r = int32_t(int16_t(uint16_t(nibble << 12))) >> shift;
  int32_t s = r + ((h.s1 * kFilters[filter][0] + h.s2 * kFilters[filter][1]) >> 6);
  return Saturate16(s);
}

// Decodes the 28 samples of a block; filters the format does not define
// predict nothing and shifts past the largest are taken as the largest.
// (Predict() for one sample; this is the same, unrolled by byte, with the
// rare saturation kept off the dependency chain.)
inline void DecodeBlock(const uint8_t* block, int16_t* out, History& h) {
  const int shift = std::min(block[0] & 0xF, kMaxShift);
  int filter = block[0] >> 4;
  if (filter >= kFilterCount) filter = 0;
  const int32_t k0 = kFilters[filter][0], k1 = kFilters[filter][1];
  int32_t s1 = h.s1, s2 = h.s2;
  for (int i = 0; i < kBlockSamples / 2; ++i) {
    const uint32_t d = block[2 + i];
    int32_t s = (int32_t(int16_t(uint16_t(d << 12))) >> shift) + ((s1 * k0 + s2 * k1) >> 6);
    if (__builtin_expect(uint32_t(s + 32768) > 0xFFFFu, 0)) s = Saturate16(s);
    int32_t t = (int32_t(int16_t(uint16_t((d & 0xF0) << 8))) >> shift) + ((s * k0 + s1 * k1) >> 6);
    if (__builtin_expect(uint32_t(t + 32768) > 0xFFFFu, 0)) t = Saturate16(t);
    out[2 * i] = int16_t(s);
    out[2 * i + 1] = int16_t(t);
    s2 = s;
    s1 = t;
  }
  h.s1 = s1;
  h.s2 = s2;
}

}  // namespace pf::adpcm
