/*
 * Checks a TIM's blocks against the bytes available, and does trigonometry in floating point for
 * fixed-point callers. tim_parse takes the optional table block, then the image block, through
 * BlockFits, and fills a local description that reaches the caller only when both fit.
 */
#include "portlayer/port_math.h"

#include <cmath>

#include "platform/byte_order.h"

namespace {

using pf::Le32;

TimRect16 Rect(const uint8_t* p) {
  auto s16 = [p](int i) { return int16_t(pf::Le16(p + 2 * i)); };
  return TimRect16{s16(0), s16(1), s16(2), s16(3)};
}

// A block at `at`: its length word, rectangle and data lie inside `length`
// bytes, and its data holds the rectangle's pixels.
bool BlockFits(const uint8_t* base, uint32_t length, uint32_t at, uint32_t* block) {
  // Subtracting instead of adding keeps a large offset or block length from wrapping in 32 bits.
  if (at > length || length - at < 12) return false;
  *block = Le32(base + at);
  if (*block < 12 || *block > length - at) return false;
  const TimRect16 r = Rect(base + at + 4);
  // Two negative sizes would multiply to a positive area and pass the test below.
  if (r.w < 0 || r.h < 0) return false;
  return uint64_t(r.w) * uint64_t(r.h) * 2u <= *block - 12u;
}

}  // namespace

int32_t tim_parse(const uint8_t* flags, uint32_t length, TimDescription* description) {
  if (flags == nullptr || description == nullptr || length < 4) return -1;
  const uint32_t f = Le32(flags);
  TimDescription d{};
  d.mode = f & 0xF;
  uint32_t at = 4;
  uint32_t block = 0;
  if (f & 8) {
    if (!BlockFits(flags, length, at, &block)) return -1;
    d.clut = Rect(flags + at + 4);
    d.colours = flags + at + 12;
    // The image block starts where the table block's own length ends, whatever its rectangle used.
    at += block;
  }
  if (!BlockFits(flags, length, at, &block)) return -1;
  d.image = Rect(flags + at + 4);
  d.pixels = flags + at + 12;
  *description = d;
  return 0;
}

int32_t math_ratan2(int32_t y, int32_t x) {
  if (x == 0 && y == 0) return 0;  // no direction: 0/0 would give a NaN
  const double r = std::sqrt(double(x) * double(x) + double(y) * double(y));
  // The cast cuts toward zero: y 1, x 0 gives 6433.
  return int32_t(std::atan2(double(y) / r, double(x) / r) * 4096.0);
}

int32_t math_rsin(int32_t a) { return int32_t(std::cos(double(float(a) / 4096.0f)) * 4096.0); }

int32_t math_rcos(int32_t a) { return int32_t(std::sin(double(float(a) / 4096.0f)) * 4096.0); }
