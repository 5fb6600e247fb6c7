// The colours of DAMSON's placeholder data: 15-bit colours of the earlier
// console from 5-bit parts, and a colour of a hue at a value and saturation.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace damson_data {

constexpr uint16_t Rgb(int r, int g, int b) {
  return uint16_t(std::clamp(r, 0, 31) | std::clamp(g, 0, 31) << 5 | std::clamp(b, 0, 31) << 10);
}

// A colour of hue `h` (degrees) at value `v` (0-31) and saturation `s` (0-1).
inline uint16_t Hue(int h, int v, float s = 0.8f) {
  h = ((h % 360) + 360) % 360;
  const float c = float(v) * s, x = c * (1.0f - std::fabs(std::fmod(float(h) / 60.0f, 2.0f) - 1.0f));
  const float m = float(v) - c;
  float r = 0, g = 0, b = 0;
  switch (h / 60) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return Rgb(int(std::lround(r + m)), int(std::lround(g + m)), int(std::lround(b + m)));
}

// The text layer's palettes, banks 6 and 7 (512 colours from `banks67`):
// each the letter, its outline, shade and highlight; palette 2 gold, 3 blue
// and 13 rose, the others white.
inline void TextPalettes(uint16_t* banks67) {
  for (int pal = 0; pal < 32; ++pal) {
    const int p = pal % 16;
    uint16_t* t = banks67 + 16 * pal;
    t[1] = p == 2 ? Rgb(31, 26, 6) : p == 3 ? Rgb(14, 24, 31) : p == 13 ? Rgb(31, 18, 24) : Rgb(31, 31, 31);
    t[2] = Rgb(2, 2, 4), t[3] = Rgb(22, 22, 24), t[4] = Rgb(31, 28, 6);
  }
}

}  // namespace damson_data
