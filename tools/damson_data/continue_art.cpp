#include "tools/damson_data/continue_art.h"

#include <cmath>
#include <string>

#include "titles/damson/effects/continue_pictures.h"
#include "tools/pixelart/font.h"

namespace damson_data {
namespace {

using pixelart::Picture;
namespace cp = continue_pictures;

// The loser's palettes' indices (titles/damson/system/game_data.cpp).
enum : uint8_t { kOutline = 1, kClothes = 2, kClothesShade = 3, kSkinF = 4, kSkinShadeF = 5, kBelt = 6, kWhiteF = 7 };
enum : uint8_t { kSkin = 2, kSkinShade = 3, kHair = 4, kHairShade = 5, kEyeWhite = 6, kPupil = 7, kBand = 8, kMouth = 9 };
enum : uint8_t { kBadgeColour = 2, kBadgeWhite = 3, kBadgeGold = 4 };
// The effects' shapes' palette (49).
enum : uint8_t { kHot = 2, kRed = 3, kMetal = 4, kRust = 5, kGlass = 6, kPaint = 7, kGold = 9, kBlue = 10,
                 kYellow = 11, kWhite = 12, kGrey = 13, kDark = 14 };

void Digit3x5(Picture& p, int x, int y, int d, uint8_t c, int scale = 1) {
  for (int r = 0; r < 5; ++r) {
    const uint8_t bits = pixelart::HexRow3x5(d, r);
    for (int k = 0; k < 3; ++k) {
      if (bits >> (2 - k) & 1) pixelart::FillRect(p, x + k * scale, y + r * scale, scale, scale, c);
    }
  }
}
void Number(Picture& p, int cx, int y, int n, uint8_t c, int scale = 1) {
  const std::string s = std::to_string(n);
  const int w = int(s.size()) * 4 * scale - scale;
  for (size_t i = 0; i < s.size(); ++i) Digit3x5(p, cx - w / 2 + int(i) * 4 * scale, y, s[i] - '0', c, scale);
}

// ---- The loser's picture: 64 x 96, the head in the top two cell rows -----------------------------

// The figure from the neck down (the head's two cell rows from y 16 above
// it), arms by pose: 0 hanging, 1 a hand to the head, 2 a fist raised, 3
// both arms up.
Picture Figure(int pose) {
  Picture p(cp::kCanvasW, cp::kCanvasH);
  pixelart::FillRect(p, 28, 45, 8, 4, kSkinF);                                    // neck
  pixelart::FillPolygon(p, {{19, 49}, {45, 49}, {42, 78}, {22, 78}}, kClothes);   // torso
  pixelart::FillRect(p, 22, 62, 20, 2, kClothesShade);
  pixelart::FillRect(p, 22, 75, 20, 3, kBelt);
  pixelart::FillRect(p, 22, 78, 8, 17, kClothesShade);                            // legs
  pixelart::FillRect(p, 34, 78, 8, 17, kClothesShade);
  auto arm = [&](float x0, float y0, float x1, float y1) {
    pixelart::Stroke(p, x0, y0, x1, y1, 5.0f, kClothes);
    pixelart::FillEllipse(p, x1, y1, 3.0f, 3.0f, kSkinF);
  };
  switch (pose) {
    case 0: arm(20, 52, 16, 76); arm(44, 52, 48, 76); break;
    case 1: arm(20, 52, 16, 76); arm(44, 52, 40, 36); break;
    case 2: arm(20, 52, 16, 76); arm(44, 52, 53, 24); break;
    default: arm(20, 52, 9, 26); arm(44, 52, 55, 26); break;
  }
  pixelart::Outline(p, kOutline);
  return p;
}

// The head of character c (in the canvas's cell rows 1 and 2): its hair in
// one of four styles, a headband on every third, a beard on the fourth
// style.
Picture Head(int c) {
  Picture p(cp::kCanvasW, cp::kCanvasH);
  Picture h(64, 32);
  const int style = c % 4;
  if (style == 1) pixelart::FillEllipse(h, 32.0f, 18.0f, 14.0f, 13.0f, kHairShade);  // long hair behind
  pixelart::FillEllipse(h, 32.0f, 17.0f, 10.0f, 12.0f, kSkin);
  pixelart::FillEllipse(h, 37.0f, 19.0f, 4.0f, 8.0f, kSkinShade);
  switch (style) {
    case 0:
      for (int i = 0; i < 5; ++i) pixelart::FillPolygon(h, {{21.0f + 5 * i, 10}, {24.0f + 5 * i, 1}, {27.0f + 5 * i, 10}}, kHair);
      pixelart::FillEllipse(h, 32.0f, 8.0f, 11.0f, 4.0f, kHair);
      break;
    case 1:
      pixelart::FillEllipse(h, 32.0f, 7.0f, 12.0f, 5.0f, kHair);
      break;
    case 2:
      pixelart::FillEllipse(h, 32.0f, 7.0f, 10.0f, 5.0f, kHair);
      pixelart::FillEllipse(h, 44.0f, 6.0f, 4.0f, 4.0f, kHairShade);
      break;
    default:
      pixelart::FillEllipse(h, 32.0f, 26.0f, 8.0f, 4.0f, kHair);
      break;
  }
  if (c % 3 == 0) pixelart::FillRect(h, 22, 9, 21, 3, kBand);
  pixelart::FillRect(h, 26, 16, 4, 3, kEyeWhite);
  pixelart::FillRect(h, 34, 16, 4, 3, kEyeWhite);
  pixelart::FillRect(h, 27, 16, 2, 3, kPupil);
  pixelart::FillRect(h, 35, 16, 2, 3, kPupil);
  pixelart::FillRect(h, 29, 23, 6, 1, kMouth);
  pixelart::Outline(h, kOutline);
  pixelart::Blit(p, h, 0, 16);
  return p;
}

// A badge beside the head (the layer drawn behind the figure's) with the
// character's number.
Picture Badge(int c) {
  Picture p(cp::kCanvasW, cp::kCanvasH);
  pixelart::FillEllipse(p, 55.5f, 39.5f, 7.5f, 7.5f, kBadgeGold);
  pixelart::FillEllipse(p, 55.5f, 39.5f, 6.0f, 6.0f, kBadgeColour);
  Number(p, 56, 37, c, kBadgeWhite);
  return p;
}

// ---- Companions and extra pictures: 32 x 32 ------------------------------------------------------

// The extra picture of characters 0-7 after a continue: a pennant with the
// number. Its palette is the screen's palette 5.
Picture Pennant(int c) {
  Picture p(32, 32);
  pixelart::FillRect(p, 6, 2, 2, 28, 1);
  pixelart::FillPolygon(p, {{8, 3}, {28, 9}, {8, 16}}, uint8_t(2 + c % 5));
  Number(p, 14, 7, c, 7);
  return p;
}

// A bird (picture 8, palette 7: the hair's colours, a skin beak).
Picture Bird() {
  Picture p(32, 32);
  pixelart::FillEllipse(p, 15.5f, 17.5f, 8.0f, 6.0f, kHair);
  pixelart::FillEllipse(p, 22.5f, 11.5f, 4.5f, 4.5f, kHair);
  pixelart::FillPolygon(p, {{10, 16}, {4, 6}, {16, 14}}, kHairShade);
  pixelart::FillPolygon(p, {{26, 10}, {31, 12}, {26, 13}}, kSkin);
  pixelart::FillRect(p, 22, 10, 2, 2, kPupil);
  pixelart::Outline(p, kOutline);
  return p;
}

// A dog sitting (9) or barking (10), palette 6: the clothes' colours.
Picture Dog(bool barking) {
  Picture p(32, 32);
  pixelart::FillEllipse(p, 14.5f, 22.5f, 9.0f, 7.0f, kClothes);
  pixelart::FillEllipse(p, 22.5f, barking ? 11.5f : 13.5f, 6.0f, 5.0f, kClothes);
  pixelart::FillPolygon(p, {{18, 8}, {20, 2}, {23, 8}}, kClothesShade);
  pixelart::FillRect(p, 8, 27, 4, 4, kClothesShade);
  pixelart::FillRect(p, 18, 27, 4, 4, kClothesShade);
  if (barking) pixelart::FillRect(p, 26, 14, 5, 2, kWhiteF);
  pixelart::Outline(p, kOutline);
  return p;
}

// A cat, three frames (11-13), palette 7: its tail moves.
Picture Cat(int frame) {
  Picture p(32, 32);
  pixelart::FillEllipse(p, 15.5f, 23.5f, 8.0f, 6.0f, kHair);
  pixelart::FillEllipse(p, 15.5f, 13.5f, 6.0f, 5.0f, kHair);
  pixelart::FillPolygon(p, {{10, 11}, {11, 4}, {15, 9}}, kHair);
  pixelart::FillPolygon(p, {{16, 9}, {20, 4}, {21, 11}}, kHair);
  pixelart::Stroke(p, 23.0f, 25.0f, 29.0f, 14.0f + 4.0f * float(frame), 3.0f, kHairShade);
  pixelart::FillRect(p, 12, 13, 2, 2, kEyeWhite);
  pixelart::FillRect(p, 18, 13, 2, 2, kEyeWhite);
  pixelart::Outline(p, kOutline);
  return p;
}

// A small drum on a stand (14, 15 with its stick down), palette 6.
Picture Drum(bool struck) {
  Picture p(32, 32);
  pixelart::FillEllipse(p, 15.5f, 20.5f, 9.0f, 6.0f, kClothes);
  pixelart::FillEllipse(p, 15.5f, 16.5f, 9.0f, 3.0f, kWhiteF);
  pixelart::FillRect(p, 14, 26, 3, 5, kClothesShade);
  pixelart::Stroke(p, 24.0f, struck ? 14.0f : 4.0f, 18.0f, struck ? 16.0f : 10.0f, 2.0f, kBelt);
  pixelart::Outline(p, kOutline);
  return p;
}

Picture Shadow() {
  Picture p(32, 32);
  pixelart::FillEllipse(p, 15.5f, 28.5f, 12.0f, 2.5f, kOutline);
  return p;
}

// ---- Numbers, spark, stills, pieces ------------------------------------------------------------

// A countdown digit: 16 x 32 in seven thick segments, outlined.
Picture CountDigit(int d) {
  static constexpr uint8_t kOn[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  Picture p(16, 32);
  const int rects[7][4] = {{2, 2, 12, 3}, {11, 2, 3, 14}, {11, 15, 3, 15}, {2, 27, 12, 3},
                           {2, 15, 3, 15}, {2, 2, 3, 14}, {2, 14, 12, 3}};
  for (int i = 0; i < 7; ++i) {
    if (kOn[d] >> i & 1) pixelart::FillRect(p, rects[i][0], rects[i][1], rects[i][2], rects[i][3], kYellow);
  }
  pixelart::Outline(p, kDark);
  return p;
}

Picture SparkPicture(int n) {
  Picture p(32, 32);
  const float r = n == 1 ? 9.0f : 14.0f;
  for (int i = 0; i < 8; ++i) {
    const float a = 6.2831853f * float(i) / 8.0f + (n == 1 ? 0.0f : 0.39f);
    pixelart::Line(p, 16, 16, int(16.0f + r * std::cos(a)), int(16.0f + r * std::sin(a)), 1);
  }
  pixelart::FillEllipse(p, 15.5f, 15.5f, r / 3.0f, r / 3.0f, 2);
  return p;
}

// The stills of the portraits, drawn in front of them: corner brackets
// around the 64 x 96 picture, gold (0) or blue (1).
Picture StillPanel(int n) {
  Picture p(cp::kCanvasW, cp::kCanvasH);
  const uint8_t c = n == 0 ? kGold : kBlue;
  for (const int x : {0, 48}) {
    for (const int y : {0, 80}) {
      pixelart::FillRect(p, x == 0 ? 1 : 49, y == 0 ? 1 : 93, 14, 2, c);
      pixelart::FillRect(p, x == 0 ? 1 : 61, y == 0 ? 1 : 81, 2, 14, c);
    }
  }
  pixelart::Outline(p, kDark);
  return p;
}

Picture Bar(bool thin) {
  Picture p(64, 16);
  pixelart::FillRect(p, 0, thin ? 6 : 2, 64, thin ? 4 : 12, 1);
  pixelart::FillRect(p, 2, thin ? 7 : 4, 60, thin ? 2 : 8, 2);
  return p;
}

// A look's mark: 0 calm (nothing but a dot), 1 a sweat drop, 2 a tear, 3 a
// cross vein, 4 a spiral.
Picture LookMark(int look) {
  Picture p(16, 16);
  switch (look) {
    case 0: pixelart::FillRect(p, 7, 7, 2, 2, 1); break;
    case 1: pixelart::FillPolygon(p, {{8, 1}, {12, 10}, {8, 14}, {4, 10}}, 3); break;
    case 2: pixelart::FillEllipse(p, 7.5f, 10.5f, 3.0f, 4.0f, 3); break;
    case 3:
      pixelart::Stroke(p, 3, 3, 12, 12, 2.0f, 2);
      pixelart::Stroke(p, 12, 3, 3, 12, 2.0f, 2);
      break;
    default:
      for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 0.9f, r = 1.0f + 0.55f * float(i);
        p.Set(int(8.0f + r * std::cos(a)), int(8.0f + r * std::sin(a)), 1);
      }
      break;
  }
  return p;
}

// ---- The breakable prop: 32 x 48 standing on its place --------------------------------------------

// Form A's three pictures: a crate, a barrel, a jar; form B whole (a
// lantern on a post) and broken (its stump and shards).
Picture Prop(int n) {
  Picture p(32, 48);
  switch (n) {
    case 0:
      pixelart::FillRect(p, 2, 18, 28, 28, kRust);
      pixelart::FillRect(p, 2, 18, 28, 3, kMetal);
      pixelart::Stroke(p, 4, 22, 28, 44, 2.0f, kMetal);
      pixelart::Stroke(p, 28, 22, 4, 44, 2.0f, kMetal);
      break;
    case 1:
      pixelart::FillEllipse(p, 15.5f, 31.5f, 12.0f, 15.0f, kRust);
      for (int y : {22, 31, 40}) pixelart::FillRect(p, 4, y, 24, 2, kMetal);
      break;
    case 2:
      pixelart::FillEllipse(p, 15.5f, 34.5f, 12.0f, 11.0f, kBlue);
      pixelart::FillRect(p, 11, 18, 10, 8, kBlue);
      pixelart::FillRect(p, 9, 16, 14, 3, kGlass);
      break;
    case 3:
      pixelart::FillRect(p, 14, 20, 4, 27, kMetal);
      pixelart::FillRect(p, 8, 2, 16, 18, kGold);
      pixelart::FillRect(p, 10, 5, 12, 12, kHot);
      pixelart::FillRect(p, 6, 0, 20, 3, kPaint);
      break;
    default:
      pixelart::FillRect(p, 14, 38, 4, 9, kMetal);
      pixelart::FillPolygon(p, {{6, 46}, {10, 40}, {13, 46}}, kGold);
      pixelart::FillPolygon(p, {{19, 46}, {24, 42}, {27, 46}}, kPaint);
      break;
  }
  pixelart::Outline(p, kDark);
  return p;
}

}  // namespace

std::vector<Picture> ContinuePictures() {
  std::vector<Picture> v;
  for (int n = 0; n < cp::kPoses; ++n) v.push_back(Figure(n));
  for (int c = 0; c < cp::kCharacters; ++c) v.push_back(Head(c));
  for (int c = 0; c < cp::kCharacters; ++c) v.push_back(Badge(c));
  for (int c = 0; c < 8; ++c) v.push_back(Pennant(c));
  v.push_back(Bird());
  v.push_back(Dog(false));
  v.push_back(Dog(true));
  for (int f = 0; f < 3; ++f) v.push_back(Cat(f));
  v.push_back(Drum(false));
  v.push_back(Drum(true));
  v.push_back(Shadow());
  for (int d = 0; d < cp::kDigits; ++d) v.push_back(CountDigit(d));
  for (int s = 0; s < 2; ++s) v.push_back(SparkPicture(s));
  for (int s = 0; s < 2; ++s) v.push_back(StillPanel(s));
  v.push_back(Bar(false));
  v.push_back(Bar(true));
  for (int l = 0; l < cp::kLooks; ++l) v.push_back(LookMark(l));
  for (int n = 0; n < cp::kPropPictures; ++n) v.push_back(Prop(n));
  return v;
}

std::vector<Picture> ScreenPieceBars() { return {Bar(false), Bar(true)}; }

}  // namespace damson_data
