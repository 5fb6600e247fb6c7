// The graphics banks' pictures of the stand-in program's stage: the
// floater (a jellyfish that hovers in the air), the milestones and a plain
// rock, the gems, the half-way sign, the goal's arch, the lantern, the
// font sets of the HUD, and their palettes.
#include <cmath>

#include "titles/cedar/data/walk_data.h"
#include "tools/cedar_data/cedar_data.h"
#include "tools/pixelart/font.h"

namespace cedardata {
namespace {

using pixelart::FillEllipse;
using pixelart::FillPolygon;
using pixelart::FillRect;
using pixelart::Hash;
using pixelart::Line;
using pixelart::Picture;
using pixelart::Rgb;
namespace sd = cedar_walk;

// The floater: outline, body shades, eye white, pupil, tentacles.
enum : uint8_t { kFOutline = 1, kFDark, kFBody, kFLight, kFEye, kFPupil, kFTentacle };
// Stones: outline, three shades, moss and its light, carving.
enum : uint8_t { kSOutline = 1, kSDark, kSBody, kSLight, kSMoss, kSMossLight, kSCarve };
// Gems: outline, then dark, body and light of ruby, sapphire and emerald,
// and the sparkle.
enum : uint8_t { kGOutline = 1, kGSparkle = 11 };
// Signs: outline, wood shades, letters, red, gold, green.
enum : uint8_t { kWOutline = 1, kWDark, kWBody, kWLight, kWLetter, kWRed, kWGold, kWGreen };
// The lantern: outline, iron, iron light, dark glass, glow, bright glow, post.
enum : uint8_t { kLOutline = 1, kLIron, kLIronLight, kLGlass, kLGlow, kLBright, kLPost };
// The HUD's font: outline, red, light red, gold, white (kPalHud); the
// patches' glyphs: a box (0) with a letter (5), which the font set's
// remap turns into the text palette's face and shadow.
enum : uint8_t { kHOutline = 1, kHRed, kHRedLight, kHGold, kHWhite };
constexpr uint8_t kBox = 0, kBoxLetter = 5;

// Text of the 5 x 7 font at (x, y), each dot `scale` pixels.
void Print(Picture& p, int x, int y, const char* s, uint8_t c, int scale = 1) {
  for (int i = 0; s[i] != '\0'; ++i)
    for (int r = 0; r < 7; ++r)
      for (int k = 0; k < 5; ++k)
        if (pixelart::GlyphRow5x7(s[i], r) & (16 >> k)) FillRect(p, x + (6 * i + k) * scale, y + r * scale, scale, scale, c);
}

}  // namespace

void BankPalettes(std::vector<uint8_t>& palettes) {
  SetPalette(palettes, 0, sd::kPalFloater,
             {0, Rgb(2, 1, 4), Rgb(8, 3, 11), Rgb(12, 6, 15), Rgb(15, 11, 15), Rgb(15, 15, 15), Rgb(1, 0, 2), Rgb(10, 7, 14)});
  SetPalette(palettes, 0, sd::kPalStone,
             {0, Rgb(2, 2, 2), Rgb(6, 6, 7), Rgb(9, 9, 10), Rgb(12, 12, 13), Rgb(3, 8, 2), Rgb(6, 11, 4), Rgb(3, 3, 4)});
  SetPalette(palettes, 0, sd::kPalGem,
             {0, Rgb(2, 1, 1), Rgb(9, 0, 1), Rgb(14, 2, 3), Rgb(15, 9, 9), Rgb(1, 2, 9), Rgb(3, 6, 15), Rgb(10, 12, 15),
              Rgb(0, 7, 2), Rgb(2, 12, 4), Rgb(10, 15, 10), Rgb(15, 15, 15)});
  SetPalette(palettes, 0, sd::kPalSign,
             {0, Rgb(2, 1, 0), Rgb(7, 4, 1), Rgb(10, 6, 2), Rgb(13, 9, 4), Rgb(15, 15, 13), Rgb(13, 2, 2), Rgb(15, 12, 2),
              Rgb(2, 10, 3)});
  SetPalette(palettes, 0, sd::kPalLantern,
             {0, Rgb(1, 1, 1), Rgb(4, 4, 5), Rgb(8, 8, 9), Rgb(3, 4, 7), Rgb(15, 12, 3), Rgb(15, 15, 11), Rgb(5, 3, 1)});
}

Picture Floater(int pose) {
  Picture p(48, 48);
  // Tentacles first, waving with the pose.
  for (int i = 0; i < 5; ++i) {
    const int x0 = 12 + 6 * i;
    int x = x0;
    for (int y = 24; y < 46; ++y) {
      const double wave = std::sin((y + 6 * i) * 0.45 + (pose ? 1.6 : 0.0));
      x = x0 + int(std::lround(wave * (pose ? 3.0 : 1.5))) + (pose ? (i - 2) * (y - 24) / 10 : 0);
      p.Set(x, y, kFTentacle);
      p.Set(x + 1, y, kFTentacle);
    }
  }
  // The dome.
  FillEllipse(p, 24, 20, 17, pose ? 13.0f : 14.0f, kFDark);
  FillEllipse(p, 23, 18, 15, pose ? 11.0f : 12.0f, kFBody);
  FillEllipse(p, 18, 12, 6, 4, kFLight);
  FillRect(p, 8, 26, 33, 2, kFDark);
  // Eyes looking down.
  for (int ex : {17, 29}) {
    FillEllipse(p, float(ex), 21, 3, 3.5f, kFEye);
    FillRect(p, ex - 1, 22, 2, 2, kFPupil);
  }
  pixelart::Outline(p, kFOutline);
  return p;
}

Picture Stone(int k) {
  Picture p(48, 32);
  FillEllipse(p, 24, 19, 22, 13, kSDark);
  FillEllipse(p, 23, 17, 20, 12, kSBody);
  FillEllipse(p, 17, 11, 9, 5, kSLight);
  // Moss along the foot.
  for (int x = 4; x < 44; ++x) {
    const int top = 26 + int(Hash(uint32_t(x), uint32_t(k), 5) % 3);
    for (int y = top; y < 31; ++y)
      if (p.Get(x, y) != pixelart::kClear) p.Set(x, y, (x + y) % 3 ? kSMoss : kSMossLight);
  }
  if (k > 0) {
    // The milestone's distance, carved: "k000".
    char text[5] = {char('0' + k), '0', '0', '0', '\0'};
    Print(p, 12, 11, text, kSCarve);
  }
  pixelart::Outline(p, kSOutline);
  return p;
}

Picture Gem(int kind) {
  Picture p(32, 32);
  const uint8_t dark = uint8_t(2 + 3 * kind), body = uint8_t(dark + 1), light = uint8_t(dark + 2);
  // A cut stone: table, crown and pavilion.
  FillPolygon(p, {{6, 12}, {11, 6}, {21, 6}, {26, 12}, {16, 27}}, dark);
  FillPolygon(p, {{8, 12}, {12, 8}, {20, 8}, {24, 12}, {16, 24}}, body);
  FillPolygon(p, {{11, 12}, {13, 9}, {19, 9}, {21, 12}}, light);
  Line(p, 8, 12, 24, 12, dark);
  Line(p, 12, 12, 16, 24, dark);
  // The sparkle, off to one side, so that the turned gem differs.
  FillRect(p, 12, 10, 2, 2, kGSparkle);
  p.Set(23, 4, kGSparkle), p.Set(23, 2, kGSparkle), p.Set(22, 3, kGSparkle), p.Set(24, 3, kGSparkle);
  pixelart::Outline(p, kGOutline);
  return p;
}

Picture HalfWaySign() {
  Picture p(48, 48);
  FillRect(p, 21, 20, 6, 28, kWDark);
  FillRect(p, 22, 20, 3, 28, kWBody);
  // The board, pointing on.
  FillPolygon(p, {{3, 3}, {38, 3}, {46, 12}, {38, 21}, {3, 21}}, kWBody);
  FillRect(p, 3, 3, 35, 2, kWLight);
  Print(p, 6, 5, "HALF", kWLetter);
  Print(p, 9, 13, "WAY", kWGold);
  pixelart::Outline(p, kWOutline);
  return p;
}

Picture GoalArch() {
  Picture p(48, 48);
  for (int x : {2, 40}) {
    FillRect(p, x, 10, 6, 38, kWDark);
    FillRect(p, x + 1, 10, 3, 38, kWBody);
  }
  FillPolygon(p, {{0, 2}, {24, 0}, {48, 2}, {48, 14}, {24, 12}, {0, 14}}, kWRed);
  Print(p, 12, 4, "GOAL", kWGold);
  for (int i = 0; i < 6; ++i) FillEllipse(p, 8 + 7 * i, 18, 2, 2, i % 2 ? kWGreen : kWGold);
  pixelart::Outline(p, kWOutline);
  return p;
}

Picture Lantern(bool lit) {
  Picture p(16, 32);
  FillRect(p, 7, 12, 2, 20, kLPost);
  FillRect(p, 4, 29, 8, 3, kLIron);
  FillRect(p, 4, 3, 8, 2, kLIron);
  FillRect(p, 5, 5, 6, 7, lit ? kLGlow : kLGlass);
  if (lit) FillRect(p, 7, 6, 2, 4, kLBright);
  FillRect(p, 4, 11, 8, 2, kLIron);
  FillRect(p, 6, 1, 4, 2, kLIronLight);
  pixelart::Outline(p, kLOutline);
  return p;
}

Picture FontSet(int k) {
  Picture p(128, 192);
  // Row 0: the HUD's glyphs (gem, bell), drawn a little differently in
  // the second set.
  Picture gem(8, 8);
  FillPolygon(gem, {{0.5f, 3}, {2, 1}, {6, 1}, {7.5f, 3}, {4, 7.5f}}, kHRed);
  FillRect(gem, 2, 2, 2, 1, kHRedLight);
  if (k == 1) gem.Set(5, 2, kHWhite);
  pixelart::Outline(gem, kHOutline);
  pixelart::Blit(p, gem, 8 * sd::kGlyphGem, 0);
  Picture bell(8, 8);
  FillEllipse(bell, 4, 4, 2.5f, 3, kHGold);
  FillRect(bell, 1, 5, 6, 2, kHGold);
  bell.Set(4, 7, kHWhite);
  pixelart::Outline(bell, kHOutline);
  pixelart::Blit(p, bell, 8 * sd::kGlyphBell, 0);
  // Rows 10-16 at columns 0-5: the boxed glyphs that the second set's
  // patches take, remapped, into rows 2-9.
  static constexpr char kBoxed[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?+-*/";
  for (int i = 0; i < 42; ++i) {
    const int x = 8 * (i % 6), y = 80 + 8 * (i / 6);
    FillRect(p, x, y, 8, 8, kBox);
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 5; ++c)
        if (pixelart::GlyphRow5x7(kBoxed[i], r) & (16 >> c)) p.Set(x + 1 + c, y + r, kBoxLetter);
  }
  return p;
}

}  // namespace cedardata
