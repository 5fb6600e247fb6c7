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
// it), inside the canvas's middle two cell columns, arms by pose: 0
// hanging, 1 a hand to the head, 2 a fist raised, 3 both arms up.
Picture Figure(int pose) {
  Picture p(cp::kCanvasW, cp::kCanvasH);
  pixelart::FillRect(p, 28, 45, 8, 4, kSkinF);                                    // neck
  pixelart::FillPolygon(p, {{20, 49}, {44, 49}, {41, 78}, {23, 78}}, kClothes);   // torso
  pixelart::FillRect(p, 23, 62, 18, 2, kClothesShade);
  pixelart::FillRect(p, 23, 75, 18, 3, kBelt);
  pixelart::FillRect(p, 23, 78, 7, 17, kClothesShade);                            // legs
  pixelart::FillRect(p, 34, 78, 7, 17, kClothesShade);
  auto arm = [&](float x0, float y0, float x1, float y1) {
    pixelart::Stroke(p, x0, y0, x1, y1, 4.0f, kClothes);
    pixelart::FillEllipse(p, x1, y1, 2.5f, 2.5f, kSkinF);
  };
  switch (pose) {
    case 0: arm(21, 52, 20, 76); arm(43, 52, 43, 76); break;
    case 1: arm(21, 52, 20, 76); arm(43, 52, 38, 38); break;
    case 2: arm(21, 52, 20, 76); arm(43, 52, 43, 35); break;
    default: arm(21, 52, 20, 35); arm(43, 52, 43, 35); break;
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
  Picture p(16, 16);
  pixelart::FillRect(p, 1, 1, 2, 15, 1);
  pixelart::FillPolygon(p, {{3, 1}, {15, 4}, {15, 11}, {3, 13}}, uint8_t(2 + c % 5));
  Number(p, 9, 5, c, 7);
  return p;
}

// A bird (picture 8, palette 7: the hair's colours, a skin beak).
Picture Bird() {
  Picture p(32, 16);
  pixelart::FillEllipse(p, 14.5f, 10.0f, 7.0f, 4.5f, kHair);
  pixelart::FillEllipse(p, 21.5f, 5.5f, 4.0f, 3.5f, kHair);
  pixelart::FillPolygon(p, {{10, 9}, {4, 2}, {15, 7}}, kHairShade);
  pixelart::FillPolygon(p, {{25, 4}, {30, 6}, {25, 7}}, kSkin);
  pixelart::FillRect(p, 21, 4, 2, 2, kPupil);
  pixelart::Outline(p, kOutline);
  return p;
}

// A dog sitting (9) or barking (10), palette 6: the clothes' colours.
Picture Dog(bool barking) {
  Picture p(32, 16);
  pixelart::FillEllipse(p, 13.5f, 10.5f, 8.0f, 4.0f, kClothes);
  pixelart::FillEllipse(p, 22.5f, barking ? 5.5f : 6.5f, 5.0f, 4.0f, kClothes);
  pixelart::FillPolygon(p, {{19, 3}, {21, 0}, {23, 3}}, kClothesShade);
  pixelart::FillRect(p, 8, 13, 3, 3, kClothesShade);
  pixelart::FillRect(p, 17, 13, 3, 3, kClothesShade);
  if (barking) pixelart::FillRect(p, 27, 7, 4, 2, kWhiteF);
  pixelart::Outline(p, kOutline);
  return p;
}

// A cat, three frames (11-13), palette 7: its tail moves.
Picture Cat(int frame) {
  Picture p(32, 16);
  pixelart::FillEllipse(p, 13.5f, 10.5f, 7.0f, 4.5f, kHair);
  pixelart::FillEllipse(p, 21.5f, 6.5f, 4.5f, 4.0f, kHair);
  pixelart::FillPolygon(p, {{17, 4}, {18, 0}, {21, 3}}, kHair);
  pixelart::FillPolygon(p, {{22, 3}, {25, 0}, {26, 4}}, kHair);
  pixelart::Stroke(p, 7.0f, 11.0f, 2.0f, 3.0f + 3.0f * float(frame), 2.0f, kHairShade);
  pixelart::FillRect(p, 20, 6, 2, 2, kEyeWhite);
  pixelart::FillRect(p, 24, 6, 2, 2, kEyeWhite);
  pixelart::Outline(p, kOutline);
  return p;
}

// A small drum on a stand (14, 15 with its stick down), palette 6.
Picture Drum(bool struck) {
  Picture p(32, 16);
  pixelart::FillEllipse(p, 15.5f, 9.5f, 8.0f, 4.0f, kClothes);
  pixelart::FillEllipse(p, 15.5f, 6.5f, 8.0f, 2.0f, kWhiteF);
  pixelart::FillRect(p, 14, 13, 3, 3, kClothesShade);
  pixelart::Stroke(p, 26.0f, struck ? 5.0f : 1.0f, 21.0f, struck ? 6.0f : 3.0f, 2.0f, kBelt);
  pixelart::Outline(p, kOutline);
  return p;
}

Picture Shadow() {
  Picture p(32, 16);
  pixelart::FillEllipse(p, 15.5f, 13.5f, 12.0f, 2.0f, kOutline);
  return p;
}

// ---- Numbers, spark, stills, pieces ------------------------------------------------------------

// The stills of the portraits, drawn in front of them: the lower corner
// brackets of the 64 x 96 picture, gold (0) or blue (1).
Picture StillPanel(int n) {
  Picture p(cp::kCanvasW, cp::kCanvasH);
  const uint8_t c = n == 0 ? kGold : kBlue;
  // The two lower corners: the picture's floor.
  for (const int x : {0, 48}) {
    pixelart::FillRect(p, x == 0 ? 1 : 49, 93, 14, 2, c);
    pixelart::FillRect(p, x == 0 ? 1 : 61, 81, 2, 14, c);
  }
  pixelart::Outline(p, kDark);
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

// ---- The breakable prop: 32 x 32 -----------------------------------------------------------------

// Form A's three pictures: a crate, a barrel, a jar; form B whole (a
// lantern on a post) and broken (its stump and shards).
Picture Prop(int n) {
  Picture p(32, 32);
  switch (n) {
    case 0:
      pixelart::FillRect(p, 3, 5, 26, 26, kRust);
      pixelart::FillRect(p, 3, 5, 26, 3, kMetal);
      pixelart::Stroke(p, 5, 9, 27, 29, 2.0f, kMetal);
      pixelart::Stroke(p, 27, 9, 5, 29, 2.0f, kMetal);
      break;
    case 1:
      pixelart::FillEllipse(p, 15.5f, 17.5f, 11.0f, 13.0f, kRust);
      for (int y : {9, 17, 25}) pixelart::FillRect(p, 5, y, 22, 2, kMetal);
      break;
    case 2:
      pixelart::FillEllipse(p, 15.5f, 21.5f, 11.0f, 9.0f, kBlue);
      pixelart::FillRect(p, 11, 6, 10, 8, kBlue);
      pixelart::FillRect(p, 9, 4, 14, 3, kGlass);
      break;
    case 3:
      pixelart::FillRect(p, 14, 17, 4, 14, kMetal);
      pixelart::FillRect(p, 8, 3, 16, 14, kGold);
      pixelart::FillRect(p, 10, 6, 12, 8, kHot);
      pixelart::FillRect(p, 6, 1, 20, 3, kPaint);
      break;
    default:
      pixelart::FillRect(p, 14, 22, 4, 9, kMetal);
      pixelart::FillPolygon(p, {{6, 30}, {10, 24}, {13, 30}}, kGold);
      pixelart::FillPolygon(p, {{19, 30}, {24, 26}, {27, 30}}, kPaint);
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
  for (int s = 0; s < 2; ++s) v.push_back(StillPanel(s));
  for (int l = 0; l < cp::kLooks; ++l) v.push_back(LookMark(l));
  return v;
}

std::vector<Picture> PropPictures() {
  std::vector<Picture> v;
  for (int n = 0; n < cp::kPropPictures; ++n) v.push_back(Prop(n));
  return v;
}

}  // namespace damson_data
