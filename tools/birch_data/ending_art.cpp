// The ending's objects (placeholder art of ours) at the tile codes of
// titles/birch/data/ending_sprites.h: villagers in smocks and hoods who
// stand, walk and cheer with their arms up, a white flash, a shooting star,
// the approach marker's arrow, the boss plates (BOSS over FIGHT, a gleam
// running along them), the caption plates (HEROES and each hero's name)
// and the staff roll's framed portraits of the beaten bosses and their
// troops.
// Colour indices are those of the figures' rows (sprites.cpp): the props'
// row for the villagers and plates, the items' for the flashes.
#include <algorithm>

#include "titles/birch/data/ending_sprites.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

namespace es = birch::ending_sprites;
using namespace figure_ink;
using pixelart::FillEllipse;
using pixelart::FillPolygon;
using pixelart::FillRect;
using pixelart::Picture;

// The items' row: red where skin is, gold where cloth is, white.
constexpr uint8_t kRed = kSkin, kYellow = kCloth, kWhite = kBlade;

// A villager facing right: a hood, a smock, arms down, out (walking) or up.
Picture Villager(int legs, int arms) {
  Picture p(48, 64);
  if (legs == 0) {
    FillRect(p, 18, 44, 5, 14, kBoot);
    FillRect(p, 25, 44, 5, 14, kBoot);
  } else {
    FillPolygon(p, {{18, 44}, {23, 44}, {legs > 0 ? 14.f : 20.f, 58}, {legs > 0 ? 9.f : 15.f, 58}}, kBoot);
    FillPolygon(p, {{25, 44}, {30, 44}, {legs > 0 ? 36.f : 30.f, 58}, {legs > 0 ? 31.f : 25.f, 58}}, kBoot);
  }
  FillRect(p, 8, 58, 32, 6, pixelart::kClear);
  FillRect(p, legs > 0 ? 8 : 14, 57, 9, 6, kHair);
  FillRect(p, legs > 0 ? 30 : 25, 57, 9, 6, kHair);
  FillPolygon(p, {{14, 46}, {18, 20}, {30, 20}, {34, 46}}, kCloth);
  FillRect(p, 16, 34, 16, 2, kClothShade);
  FillEllipse(p, 24, 14, 8, 9, kClothShade);  // the hood
  FillEllipse(p, 25, 15, 5, 6, kSkin);
  FillRect(p, 26, 13, 2, 2, kLine);
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 13 : 32;
    if (arms == 0) FillRect(p, x, 22, 4, 16, kCloth);
    else if (arms == 1) pixelart::Stroke(p, float(x + 2), 23, float(x + (side == 0 ? -6 : 8)), 36, 2.f, kCloth);
    else pixelart::Stroke(p, float(x + 2), 23, float(x + (side == 0 ? -5 : 7)), float(arms == 2 ? 4 : 10), 2.f, kCloth);
    if (arms >= 2) FillEllipse(p, float(x + (side == 0 ? -5 : 7)), float(arms == 2 ? 3 : 9), 2, 2, kSkin);
  }
  pixelart::Outline(p, kLine);
  return p;
}

Picture Flash(bool wide) {
  Picture p(32, 32);
  const float r = wide ? 15.f : 10.f;
  FillPolygon(p, {{16, 16 - r}, {18, 14}, {16 + r, 16}, {18, 18}, {16, 16 + r}, {14, 18}, {16 - r, 16}, {14, 14}},
              kYellow);
  FillEllipse(p, 16, 16, r / 2, r / 2, kWhite);
  return p;
}

Picture Star(bool bright) {
  Picture p(16, 16);
  FillPolygon(p, {{8, 1}, {10, 6}, {15, 8}, {10, 10}, {8, 15}, {6, 10}, {1, 8}, {6, 6}}, bright ? kWhite : kYellow);
  if (bright) FillEllipse(p, 8, 8, 2, 2, kYellow);
  return p;
}

Picture Marker(bool low) {
  Picture p(16, 16);
  const float y = low ? 4.f : 1.f;
  FillPolygon(p, {{2, y}, {14, y}, {8, y + 10}}, kRed);
  pixelart::Outline(p, kLine);
  return p;
}

// Letters of the 5 x 7 font at `scale`, centred in the picture's width.
void Words(Picture& p, const char* text, int y, int scale, uint8_t ink) {
  int n = 0;
  while (text[n] != 0) ++n;
  const int width = (n * 6 - 1) * scale, x0 = (p.w - width) / 2;
  for (int i = 0; i < n; ++i)
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(text[i], r);
      for (int c = 0; c < 5; ++c)
        if (bits & (16 >> c)) FillRect(p, x0 + (i * 6 + c) * scale, y + r * scale, scale, scale, ink);
    }
}

// A board with a frame, its words, and a gleam (a light stripe) at step
// `gleam` of five along it (or none).
Picture Plate(int w, const char* text, int gleam, uint8_t board) {
  Picture p(w, 32);
  FillRect(p, 0, 4, w, 24, kLine);
  FillRect(p, 2, 6, w - 4, 20, board);
  FillRect(p, 2, 6, w - 4, 2, kExtra);
  if (gleam >= 0) {
    const int x = 4 + gleam * (w - 16) / 4;
    for (int y = 8; y < 26; ++y) FillRect(p, x + (26 - y) / 3, y, 3, 1, kExtra);
  }
  Words(p, text, 9, 2, kLine);
  return p;
}

Picture Draw(uint32_t picture) {
  switch (picture) {
    case es::kVillager: return Villager(0, 0);
    case es::kVillagerWalkA: return Villager(1, 1);
    case es::kVillagerWalkB: return Villager(-1, 1);
    case es::kVillagerCheerA: return Villager(0, 2);
    case es::kVillagerCheerB: return Villager(0, 3);
    case es::kFlashA: return Flash(false);
    case es::kFlashB: return Flash(true);
    case es::kStarA: return Star(false);
    case es::kStarB: return Star(true);
    case es::kMarkerA: return Marker(false);
    case es::kMarkerB: return Marker(true);
    default: break;
  }
  if (picture < es::kBossPlateBottom) return Plate(64, "BOSS", int(picture - es::kBossPlateTop), kClothShade);
  if (picture < es::kCaptionPlate) return Plate(64, "FIGHT", int(picture - es::kBossPlateBottom), kClothShade);
  static const char* const kNames[4] = {"HEROES", "BRYNA", "ARDEN", "CORIN"};
  return Plate(96, kNames[picture - es::kCaptionPlate], -1, kCloth);
}

// A staff-roll portrait: a gilt frame round a plain ground and the picture
// it shows, taken from the object pages (a small one doubled, a larger one
// cropped to the frame from its top, its middle across); its colours are
// those of the palette line it is shown in.
Picture Portrait(const std::vector<Page>& pages, const es::PortraitSource& from) {
  constexpr int kSide = 16 * es::kPortraitSide, kIn = 5;  // the frame's width
  Picture p(kSide, kSide);
  FillRect(p, 0, 0, kSide, kSide, kLine);
  FillRect(p, 1, 1, kSide - 2, kSide - 2, kGold);
  FillRect(p, kIn - 1, kIn - 1, kSide - 2 * kIn + 2, kSide - 2 * kIn + 2, kLine);
  FillRect(p, kIn, kIn, kSide - 2 * kIn, kSide - 2 * kIn, kSkinShade);
  const int w = 16 * from.w, h = 16 * from.h, scale = w <= 16 ? 2 : 1;
  const int room = kSide - 2 * kIn;
  const int x0 = kIn + (room - w * scale) / 2;
  const int y0 = h * scale <= room ? kSide - kIn - h * scale : kIn;
  const Page& page = pages[size_t(from.tile >> 8)];
  const int tx = (from.tile & 15) * 16, ty = ((from.tile >> 4) & 15) * 16;
  for (int y = 0; y < h * scale; ++y)
    for (int x = 0; x < w * scale; ++x) {
      const int px = x0 + x, py = y0 + y;
      if (px < kIn || px >= kSide - kIn || py < kIn || py >= kSide - kIn) continue;
      const uint8_t c = page[size_t(ty + y / scale) * kPageSide + size_t(tx + x / scale)];
      if (c != pixelart::kClear) p.Set(px, py, c);
    }
  return p;
}

}  // namespace

void DrawEndingArt(std::vector<Page>& pages) {
  for (uint32_t n = 0; n < es::kEndingPictures; ++n) PutPicture(pages, es::EndingSpot(n).tile, Draw(n));
  for (uint32_t v = 0; v < es::kPieces; ++v) PutPicture(pages, es::PortraitTile(v), Portrait(pages, es::PortraitOf(v)));
}

}  // namespace birch_data
