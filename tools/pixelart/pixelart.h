// A small drawing library for the placeholder art of our data builders:
// pictures of palette indices (16 colours, one of them transparent), the
// shapes they are drawn from, pictures from rows of characters, and 12-bit
// colours with ramps between them. Everything is integer or exactly
// repeatable float work, so a builder makes the same bytes on every run.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace pixelart {

inline constexpr uint8_t kClear = 15;

struct Picture {
  Picture() = default;
  Picture(int w_, int h_, uint8_t fill = kClear) : w(w_), h(h_), px(size_t(w_) * size_t(h_), fill) {}
  uint8_t Get(int x, int y) const { return Inside(x, y) ? px[size_t(y) * size_t(w) + size_t(x)] : kClear; }
  void Set(int x, int y, uint8_t c) {
    if (Inside(x, y)) px[size_t(y) * size_t(w) + size_t(x)] = c;
  }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

void FillRect(Picture& p, int x, int y, int w, int h, uint8_t c);
// Pixels whose centre lies inside the ellipse.
void FillEllipse(Picture& p, float cx, float cy, float rx, float ry, uint8_t c);
// Pixels whose centre lies inside the polygon (even-odd rule).
void FillPolygon(Picture& p, std::initializer_list<std::pair<float, float>> points, uint8_t c);
void Line(Picture& p, int x0, int y0, int x1, int y1, uint8_t c);
// A thick stroke from one point to another (a round dot when they meet).
void Stroke(Picture& p, float x0, float y0, float x1, float y1, float width, uint8_t c);
// Gives every opaque region an outline: clear pixels next to an opaque one
// (4-neighbours) take colour `c`.
void Outline(Picture& p, uint8_t c);
// Opaque pixels of `src` over `dst` at (x, y).
void Blit(Picture& dst, const Picture& src, int x, int y);
Picture Mirror(const Picture& p);
Picture Flip(const Picture& p);
// Every index i becomes map[i].
Picture Recolour(const Picture& p, const uint8_t (&map)[16]);
// A picture from rows of characters: '.' (or anything not in `key`) is
// clear; key pairs name the index of a character.
Picture FromRows(std::initializer_list<std::string_view> rows, std::initializer_list<std::pair<char, uint8_t>> key);

// The indices as 4-bit texels, four to a 16-bit word (the left one
// lowest), the clear index as 0, the transparent colour of the earlier
// console's 4-bit textures.
std::vector<uint16_t> Texels4(const Picture& p);

// Repeatable hashing for scattering details.
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);

// 12-bit colours as 0xRGB.
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t((r & 15) << 8 | (g & 15) << 4 | (b & 15)); }
// t / n of the way from a to b, per channel, rounded.
uint16_t Mix(uint16_t a, uint16_t b, int t, int n);

}  // namespace pixelart
