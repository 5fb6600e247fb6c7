// The effect family's placeholder pictures: each of its animations is a loop
// of two frames whose pictures are flat shapes of one colour and size (or a
// digit in seven segments), so that sparks show as small bright flecks,
// debris as grey and rust chunks of a wrecked car, the counter's digits as
// digits and the bonus token as a gold coin. Animation a shows shapes 2a and
// 2a + 1: the pattern numbers of its frames, which name the pictures of the
// effects' bank (tools/damson_data draws them from this table).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace eff {

// The family's animations.
// The shapes the cast roll draws come first: its own pattern file holds the
// first 86 patterns (bank_items.h).
enum class Anim : uint8_t {
  kSign0, kSign1, kRestartSign, kPlain,
  kPiece0,  // the flying pieces: four shapes
  kToken = kPiece0 + 4,
  kSpark0, kSpark1, kSparkFly, kSparkDrop,
  kSplit,
  // Seven pairs of patterns that hold no shape: the pictures of other
  // families the cast roll draws (bank_items.h).
  kCastPictures,
  kDigit0 = kCastPictures + 7,  // ten, 0 to 9
  kParticle = kDigit0 + 10,     // two tables of three
  kDebris = kParticle + 6,      // nine, by the debris piece's type
  kDebrisAlt = kDebris + 9,
  kCount
};
constexpr Anim operator+(Anim a, int n) { return Anim(int(a) + n); }

// A shape's colour is 15-bit (bits 0-4 red, 5-9 green, 10-14 blue), or
// kShapeDigit + a digit drawn in segments.
inline constexpr uint16_t kShapeDigit = 0x8000;
struct Shape {
  uint16_t pattern;
  uint8_t w, h;
  int16_t time;
};
// Two frames an animation, the second ending the cycle.
struct AnimDef {
  Shape a, b;
};

constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t(r >> 3 | (g >> 3) << 5 | (b >> 3) << 10); }

inline constexpr uint16_t kSpark = Rgb(255, 240, 140), kSparkHot = Rgb(255, 255, 255), kSparkRed = Rgb(255, 140, 40);
inline constexpr uint16_t kMetal = Rgb(150, 160, 170), kRust = Rgb(170, 80, 40), kGlass = Rgb(150, 210, 240);
inline constexpr uint16_t kPaint = Rgb(200, 30, 40), kTyre = Rgb(40, 40, 40), kGold = Rgb(255, 200, 0);
inline constexpr uint16_t kSignBlue = Rgb(60, 100, 220);

constexpr AnimDef Def(uint16_t c1, uint8_t w1, uint8_t h1, uint16_t c2, uint8_t w2, uint8_t h2, int16_t t = 3) {
  return {{c1, w1, h1, t}, {c2, w2, h2, t}};
}

inline constexpr size_t kAnims = size_t(Anim::kCount);

constexpr std::array<AnimDef, kAnims> Defs() {
  std::array<AnimDef, kAnims> d{};
  auto at = [&](Anim a) -> AnimDef& { return d[size_t(a)]; };
  at(Anim::kSign0) = Def(kSignBlue, 64, 20, kSignBlue, 60, 18, 8);
  at(Anim::kSign1) = Def(kPaint, 64, 20, kPaint, 60, 18, 8);
  at(Anim::kRestartSign) = Def(kGold, 72, 24, kSparkHot, 72, 24, 6);
  at(Anim::kPlain) = Def(kGlass, 24, 24, kSignBlue, 20, 20, 6);
  for (int n = 0; n < 10; ++n) {
    const uint16_t digit = uint16_t(kShapeDigit | n);
    at(Anim::kDigit0 + n) = Def(digit, 12, 18, digit, 12, 18, 30);
  }
  // Particles: small sparks (first table) and metal crumbs (second).
  const AnimDef particles[6] = {Def(kSpark, 3, 3, kSparkHot, 2, 2, 2),    Def(kSparkRed, 4, 4, kSpark, 3, 3, 2),
                                Def(kSparkHot, 5, 5, kSpark, 4, 4, 2),    Def(kMetal, 3, 3, kRust, 3, 2, 4),
                                Def(kRust, 5, 4, kMetal, 4, 5, 4),        Def(kGlass, 4, 3, kMetal, 3, 4, 3)};
  for (int n = 0; n < 6; ++n) at(Anim::kParticle + n) = particles[n];
  const AnimDef pieces[4] = {Def(kMetal, 14, 8, kMetal, 8, 14), Def(kPaint, 12, 10, kPaint, 10, 12),
                             Def(kGlass, 10, 6, kGlass, 6, 10), Def(kTyre, 12, 12, kTyre, 12, 12)};
  for (int n = 0; n < 4; ++n) at(Anim::kPiece0 + n) = pieces[n];
  at(Anim::kToken) = Def(kGold, 16, 16, kGold, 6, 16, 5);
  // Debris by piece type: a bumper, a door, a bonnet, a wheel, glass...
  const AnimDef debris[9] = {Def(kMetal, 40, 8, kMetal, 36, 10), Def(kPaint, 28, 22, kPaint, 22, 28),
                             Def(kPaint, 34, 14, kRust, 30, 16),  Def(kTyre, 18, 18, kTyre, 16, 18),
                             Def(kGlass, 24, 10, kGlass, 20, 12), Def(kMetal, 10, 10, kRust, 8, 10),
                             Def(kRust, 16, 12, kMetal, 12, 16),  Def(kGlass, 20, 14, kSparkHot, 20, 14, 6),
                             Def(kMetal, 26, 10, kRust, 22, 12)};
  for (int n = 0; n < 9; ++n) at(Anim::kDebris + n) = debris[n];
  at(Anim::kDebrisAlt) = Def(kSparkHot, 20, 14, kGlass, 20, 14, 4);
  at(Anim::kSpark0) = Def(kSparkHot, 4, 4, kSpark, 3, 3, 2);
  at(Anim::kSpark1) = Def(kSpark, 3, 5, kSparkRed, 5, 3, 2);
  at(Anim::kSparkFly) = Def(kSparkRed, 6, 6, kSpark, 5, 5, 2);
  at(Anim::kSparkDrop) = Def(kSpark, 5, 5, kSparkHot, 4, 4, 2);
  at(Anim::kSplit) = Def(kMetal, 20, 12, kRust, 20, 12, 4);
  return d;
}
inline constexpr std::array<AnimDef, kAnims> kAnimDefs = Defs();

// The shape of pattern n (2a and 2a + 1 of animation a).
constexpr const Shape& ShapeOf(size_t n) { return n % 2 == 0 ? kAnimDefs[n / 2].a : kAnimDefs[n / 2].b; }
inline constexpr size_t kShapes = 2 * kAnims;

}  // namespace eff
