// The arithmetic of the type-23 flyers' leap and swoop arc, which both
// variants share: the curve that brings a flyer onto its target height as
// its arc time t runs out, and its height on the way, in the 16-bit
// products and quotients the program works in.
#pragma once

#include <cstdint>

namespace cedar_flyer23 {

// (|dy| x 512 / t²) / 2, t² taken as 16 bits and the quotient kept to 16.
// An arc of 256 frames makes t² 0: its curve is 0 (a flat arc), not a
// division by zero.
constexpr uint16_t LeapCurve(int32_t dy, uint16_t t) {
  const uint32_t dividend = uint32_t(uint16_t(dy < 0 ? -dy : dy)) * 512u;
  const uint16_t divisor = uint16_t(uint32_t(t) * t);
  if (divisor == 0) return 0;
  return uint16_t(uint16_t(dividend / divisor) / 2);
}

// The height t frames before the arc's end: target + ((curve x t²) AND
// 0xFFFF) / 256, t² the signed low word of t x t.
constexpr int16_t LeapHeight(int16_t target, uint16_t curve, uint16_t t) {
  const int32_t t2 = int16_t(uint16_t(uint32_t(t) * t));
  const uint32_t product = uint32_t(int32_t(int16_t(curve)) * t2) & 0xFFFFu;
  return int16_t(target + int32_t(product / 256));
}

}  // namespace cedar_flyer23
