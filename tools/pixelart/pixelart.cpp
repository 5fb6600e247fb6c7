/*
 * Draws shapes into pictures of palette indices, and transforms, combines and packs such pictures.
 * The drawing functions put pixels through Picture::Set, which drops those outside, so shapes may
 * overlap the edges. Reads outside give kClear, which lets neighbour tests run at the border
 * without special cases. Stroke is built on FillPolygon and FillEllipse; Texels4 turns a finished
 * picture into texture words.
 */
#include "tools/pixelart/pixelart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pixelart {

void FillRect(Picture& p, int x, int y, int w, int h, uint8_t c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) p.Set(i, j, c);
}

void FillEllipse(Picture& p, float cx, float cy, float rx, float ry, uint8_t c) {
  // Also keeps the divisions below from dividing by zero.
  if (rx <= 0 || ry <= 0) return;
  const int x0 = std::max(0, int(std::floor(cx - rx))), x1 = std::min(p.w - 1, int(std::ceil(cx + rx)));
  const int y0 = std::max(0, int(std::floor(cy - ry))), y1 = std::min(p.h - 1, int(std::ceil(cy + ry)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Measured from the pixel's centre: with cx 2 and rx 2, on a row through the middle, x = 3
      // gives 0.75 and is in, x = 4 gives 1.25 and is out.
      const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) p.Set(x, y, c);
    }
}

void FillPolygon(Picture& p, std::initializer_list<std::pair<float, float>> points, uint8_t c) {
  const std::vector<std::pair<float, float>> v(points);
  const size_t n = v.size();
  if (n < 3) return;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      bool in = false;
      // j trails i by one and starts at the last point, which closes the polygon.
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto [xi, yi] = v[i];
        const auto [xj, yj] = v[j];
        // The edge must have its ends on different sides of py, so yj - yi is not zero in the
        // division.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
      }
      if (in) p.Set(x, y, c);
    }
}

void Stroke(Picture& p, float x0, float y0, float x1, float y1, float width, uint8_t c) {
  const float dx = x1 - x0, dy = y1 - y0;
  // The squared length; the root is taken below, once zero is ruled out.
  const float len = dx * dx + dy * dy;
  if (len <= 0) return FillEllipse(p, x0, y0, width / 2, width / 2, c);
  const float r = std::sqrt(len);  // correctly rounded: the same on every machine
  // The normal, scaled to half the width: from (0, 0) to (10, 0) with width 4 it is 2 long, and
  // the corners lie at y = 2 and y = -2.
  const float nx = -dy / r * width / 2, ny = dx / r * width / 2;
  FillPolygon(p, {{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
}

// Bresenham's algorithm with both end points drawn. From (0, 0) to (3, 1) it sets (0, 0), (1, 0),
// (2, 1) and (3, 1).
void Line(Picture& p, int x0, int y0, int x1, int y1, uint8_t c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    p.Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Fixed before err changes, so both tests use the same value and one pass can step diagonally.
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Outline(Picture& p, uint8_t c) {
  // Neighbours are read from a copy; otherwise fresh outline pixels would count as opaque and the
  // outline would spread.
  const Picture src = p;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      if (src.Get(x, y) != kClear) continue;
      if (src.Get(x - 1, y) != kClear || src.Get(x + 1, y) != kClear || src.Get(x, y - 1) != kClear ||
          src.Get(x, y + 1) != kClear)
        p.Set(x, y, c);
    }
}

void Blit(Picture& dst, const Picture& src, int x, int y) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i)
      if (src.Get(i, j) != kClear) dst.Set(x + i, y + j, src.Get(i, j));
}

Picture Mirror(const Picture& p) {
  Picture m(p.w, p.h);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) m.Set(p.w - 1 - x, y, p.Get(x, y));
  return m;
}

Picture Flip(const Picture& p) {
  Picture m(p.w, p.h);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) m.Set(x, p.h - 1 - y, p.Get(x, y));
  return m;
}

// kClear is mapped like any other index, so map[15] must be 15 for clear pixels to stay clear.
Picture Recolour(const Picture& p, const uint8_t (&map)[16]) {
  Picture m = p;
  for (uint8_t& v : m.px) v = map[v & 15];
  return m;
}

Picture FromRows(std::initializer_list<std::string_view> rows, std::initializer_list<std::pair<char, uint8_t>> key) {
  int w = 0;
  // The longest row sets the width; shorter rows stay clear on the right.
  for (std::string_view r : rows) w = std::max(w, int(r.size()));
  Picture p(w, int(rows.size()));
  int y = 0;
  for (std::string_view r : rows) {
    for (int x = 0; x < int(r.size()); ++x)
      for (const auto& [ch, index] : key)
        if (ch == r[size_t(x)]) p.Set(x, y, index);
    ++y;
  }
  return p;
}

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
  // Unsigned arithmetic wraps, so the result is the same everywhere. The added constants let b and
  // c contribute even when they are 0.
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

uint16_t Mix(uint16_t a, uint16_t b, int t, int n) {
  auto ch = [&](int shift) {
    const int x = a >> shift & 15, y = b >> shift & 15;
    // n / 2 rounds to nearest: halfway from 0 to 15 is (0 + 15 + 1) / 2 = 8. n must be positive,
    // and t from 0 to n keeps the result within four bits.
    return (x * (n - t) + y * t + n / 2) / n;
  };
  return Rgb(ch(8), ch(4), ch(0));
}

// The pixel count must be a multiple of four. Rows follow on without padding; pixels 1, 2, 3 and
// clear give 0x0321.
std::vector<uint16_t> Texels4(const Picture& p) {
  std::vector<uint16_t> words(p.px.size() / 4);
  for (size_t i = 0; i < p.px.size(); ++i) {
    const uint8_t t = p.px[i] == kClear ? 0 : p.px[i] & 15;
    words[i / 4] = uint16_t(words[i / 4] | t << (4 * (i % 4)));
  }
  return words;
}

}  // namespace pixelart
