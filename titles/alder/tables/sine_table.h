// The sine rule the program's motion tables follow: sin(d x 360 / 64
// degrees) in 1/65536 for 64-step directions, and the rounded product of a
// magnitude with it. Compile-time, so the tables built from it are data.
#pragma once

#include <cstdint>

namespace alder {

// sin(i x 90 / 16 degrees) in 1/65536, i = 0 to 16.
inline constexpr int32_t kQuarterSine[17] = {0,     6424,  12785, 19024, 25080, 30893, 36410, 41576, 46341,
                                             50660, 54491, 57798, 60547, 62714, 64277, 65220, 65536};

constexpr int32_t Sine64(int32_t d) {
  d &= 63;
  if (d <= 16) return kQuarterSine[d];
  if (d <= 32) return kQuarterSine[32 - d];
  if (d <= 48) return -kQuarterSine[d - 32];
  return -kQuarterSine[64 - d];
}

// A rounded product, symmetric about 0.
constexpr int32_t ScaleBySine(int32_t magnitude, int32_t sine) {
  const int32_t v = (magnitude * (sine < 0 ? -sine : sine) + 32768) >> 16;
  return sine < 0 ? -v : v;
}

}  // namespace alder
