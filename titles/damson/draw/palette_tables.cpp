// The built-in colour tables, ours: 16-colour palettes for the text and
// menu glyphs (index 0 transparent, 1 the letter, 2 its dark outline, 3 its
// shade, 4 a highlight, 5-15 a ramp from the outline to the letter) and
// plain dark ones for borders and shadows.
#include <array>

#include "titles/damson/draw/palette.h"

namespace {

constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }

constexpr uint16_t Mix(int r0, int g0, int b0, int r1, int g1, int b1, int t, int n) {
  return Rgb(r0 + (r1 - r0) * t / n, g0 + (g1 - g0) * t / n, b0 + (b1 - b0) * t / n);
}

struct Colour {
  int r, g, b;
};

constexpr std::array<uint16_t, 16> TextPalette(Colour c) {
  std::array<uint16_t, 16> p{};
  const Colour dark{c.r / 5, c.g / 5, c.b / 5 + 1};
  p[1] = Rgb(c.r, c.g, c.b);
  p[2] = Rgb(dark.r, dark.g, dark.b);
  p[3] = Rgb(c.r * 3 / 4, c.g * 3 / 4, c.b * 3 / 4);
  p[4] = Mix(c.r, c.g, c.b, 31, 31, 31, 1, 2);
  for (int i = 5; i < 16; ++i) p[size_t(i)] = Mix(dark.r, dark.g, dark.b, c.r, c.g, c.b, i - 4, 11);
  return p;
}

// A dark palette: a near-black blue and shades of it.
constexpr std::array<uint16_t, 16> DarkPalette(Colour c) {
  std::array<uint16_t, 16> p{};
  for (int i = 1; i < 16; ++i) p[size_t(i)] = Mix(1, 1, 2, c.r, c.g, c.b, i - 1, 14);
  return p;
}

template <size_t N>
constexpr std::array<uint16_t, 16 * N> Join(const std::array<std::array<uint16_t, 16>, N>& parts) {
  std::array<uint16_t, 16 * N> all{};
  for (size_t i = 0; i < N; ++i) {
    for (size_t j = 0; j < 16; ++j) all[16 * i + j] = parts[i][j];
  }
  return all;
}

constexpr Colour kWhite{31, 31, 31}, kYellow{31, 29, 6}, kCyan{8, 29, 31}, kRed{31, 8, 6}, kGreen{10, 29, 10},
    kOrange{31, 19, 4}, kGrey{20, 20, 22}, kBlue{9, 14, 31}, kPurple{22, 10, 29}, kBrown{22, 14, 8},
    kPink{31, 16, 24}, kTeal{6, 24, 22}, kGold{29, 24, 10};

// Letters: white, yellow, cyan, red, green, orange, grey; a dark border.
constexpr auto kA = Join<8>({TextPalette(kWhite), TextPalette(kYellow), TextPalette(kCyan), TextPalette(kRed),
                             TextPalette(kGreen), TextPalette(kOrange), TextPalette(kGrey), DarkPalette({6, 7, 12})});
// Menu: the chosen item (yellow) and the others (grey).
constexpr auto kB = Join<2>({TextPalette(kYellow), TextPalette(kGrey)});
// Fighter select: one colour a side and kind.
constexpr auto kC = Join<8>({TextPalette(kBlue), TextPalette(kRed), TextPalette(kPurple), TextPalette(kGreen),
                             TextPalette(kBrown), TextPalette(kPink), TextPalette(kTeal), TextPalette(kGold)});
// Borders and shadows.
constexpr auto kD = Join<2>({DarkPalette({6, 7, 12}), DarkPalette({4, 4, 4})});
constexpr auto kE = TextPalette(kWhite);
// The record panels' letters and fields, a hue a version.
constexpr auto kF = Join<3>({TextPalette(kYellow), TextPalette(kCyan), TextPalette(kGreen)});

}  // namespace

const std::array<uint16_t, 128> kPaletteTableA = kA;
const std::array<uint16_t, 32> kPaletteTableB = kB;
const std::array<uint16_t, 128> kPaletteTableC = kC;
const std::array<uint16_t, 32> kPaletteTableD = kD;
const std::array<uint16_t, 16> kPaletteTableE = kE;
const std::array<uint16_t, 48> kResultPanelColours = kF;
