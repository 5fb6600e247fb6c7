// The port titles' TIM description and fixed-point trigonometry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

struct TimRect16 {
  int16_t x, y, w, h;  // in 16-bit video-memory pixels
};

// A TIM as the port titles' loaders upload it.
struct TimDescription {
  uint32_t mode;  // the flags' low four bits: 8 = 4-bit with a table, 9 = 8-bit with one
  TimRect16 image;
  pf::Ptr32<const uint8_t> pixels;
  TimRect16 clut;                   // zero without a table
  pf::Ptr32<const uint8_t> colours;  // null without a table
};
static_assert(sizeof(TimDescription) == 28);
static_assert(offsetof(TimDescription, clut) == 16);

// Describes the TIM whose flags word is at `flags` (4 bytes into the file),
// `length` bytes being readable from there. Returns 0, or -1 for a TIM whose
// blocks do not fit the buffer or their own lengths (nothing is described
// then, and nothing must be uploaded).
int32_t tim_parse(const uint8_t* flags, uint32_t length, TimDescription* description);

// Angles are radians x 4096, results x 4096. math_rsin gives the cosine and
// math_rcos the sine: the game's callers rely on that pairing.
int32_t math_ratan2(int32_t y, int32_t x);
int32_t math_rsin(int32_t a);
int32_t math_rcos(int32_t a);
