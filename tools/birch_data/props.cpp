// The set pieces, scenery, enemy parts and scene props (placeholder art of
// ours) at the tile codes of titles/birch/data/prop_sprites.h: a herald with
// a horn, signs with arrows, a wagon and its horse, barrels, crates, sacks
// and a tent, explosions, an imp, a crow, a crown, a launcher, feathers,
// a joint of meat, a cloud and embers. Colour indices are those of the
// object palette rows the pictures name (tools/birch_data/sprites.cpp).
#include <cmath>

#include "titles/birch/data/prop_sprites.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::FillEllipse;
using pixelart::FillPolygon;
using pixelart::FillRect;
using pixelart::Line;
using pixelart::Picture;
namespace pr = birch::props;

// The names cover one palette row only. The same index shows another colour under another row: 5
// is cloth here but gold as kItemGold below, so a picture must use the names of the row it is
// shown with.
enum : uint8_t { kInk = 1, kSkin = 2, kHair = 4, kCloth = 5, kShade = 6, kMetal = 7, kDark = 8, kWood = 9, kWhite = 10, kGold = 11 };
// The same places of the items' row hold red and gold.
constexpr uint8_t kItemRed = kSkin, kItemGold = kCloth;

// A standing figure, feet on the bottom row; `arm` raises the right arm.
void Person(Picture& p, int arm, uint8_t cloth, bool crouch) {
  // Both poses reach down to row 63. Standing, the head starts at 6, the body at 18 and the legs
  // at 46 with 18 rows; crouched they start at 20, 32 and 54 with 10 rows. Changing one height
  // means moving the parts below it.
  const int top = crouch ? 20 : 6;
  FillEllipse(p, 24, float(top + 6), 6, 6, kSkin);
  FillRect(p, 18, top, 12, 3, kHair);
  FillRect(p, 17, top + 12, 14, crouch ? 22 : 28, cloth);
  FillRect(p, 18, crouch ? 54 : 46, 5, crouch ? 10 : 18, kDark);
  FillRect(p, 25, crouch ? 54 : 46, 5, crouch ? 10 : 18, kDark);
  // Zero hangs the arm at the side. Otherwise the hand ends 8 rows above the shoulder per step:
  // standing, the shoulder is at row 20, so 1 puts the hand at row 12 and 2 at row 4.
  if (arm == 0) FillRect(p, 31, top + 14, 4, 16, kSkin);
  else Line(p, 31, top + 14, 40, top + 14 - 8 * arm, kSkin);
}

// The canvas size comes from the picture's kind in 16-pixel cells, while the cases draw at fixed
// pixel positions. Another size in the table therefore does not scale the art, and the case must
// be redrawn to match.
Picture Draw(uint32_t picture) {
  const pr::PictureKind k = pr::PropSpot(picture).kind;
  Picture p(16 * k.w, 16 * k.h);
  switch (picture) {
    case pr::kHeraldStand: Person(p, 0, kCloth, false); break;
    case pr::kHeraldRaise: Person(p, 1, kCloth, false); break;
    case pr::kHeraldBlow:
      Person(p, 1, kCloth, false);
      FillPolygon(p, {{36, 4}, {47, 0}, {47, 10}}, kGold);  // the horn
      break;
    case pr::kSignBoard:
    case pr::kSignArrowA:
    case pr::kSignArrowB:
      // The post goes first, so that the board covers its top two rows and no gap shows between
      // them.
      FillRect(p, 14, 20, 4, 28, kWood);
      FillRect(p, 2, 2, 28, 20, kGold);
      if (picture == pr::kSignBoard) FillRect(p, 6, 8, 20, 3, kInk);
      else FillPolygon(p, {{6, 6}, {20, 6}, {20, 2}, {28, 12}, {20, 20}, {20, 16}, {6, 16}}, kInk);
      // This corner square is all that tells the second arrow picture from the first.
      if (picture == pr::kSignArrowB) FillRect(p, 4, 4, 4, 4, kWhite);
      break;
    case pr::kWagon:
    case pr::kWagonRoll:
    case pr::kWagonLoaded:
      FillRect(p, 4, 14, 56, 18, kWood);
      FillRect(p, 4, 12, 56, 3, kShade);
      FillEllipse(p, 14, 38, 9, 9, kDark);
      FillEllipse(p, 50, 38, 9, 9, kDark);
      FillEllipse(p, 14, 38, 3, 3, picture == pr::kWagonRoll ? kWhite : kMetal);
      FillEllipse(p, 50, 38, 3, 3, picture == pr::kWagonRoll ? kWhite : kMetal);
      // Drawn after the bed, the load overlaps its upper edge and seems to stand in front of the
      // rail.
      if (picture == pr::kWagonLoaded) FillEllipse(p, 32, 8, 8, 8, kSkin);
      break;
    case pr::kHorse:
    case pr::kHorseTrot:
      FillEllipse(p, 22, 14, 16, 7, kCloth);
      FillPolygon(p, {{34, 10}, {44, 0}, {47, 4}, {38, 16}}, kCloth);
      // Trotting shifts the odd legs 3 pixels to the right: the legs stand at 10, 18, 26 and 34,
      // and trot at 10, 21, 26 and 37.
      for (int leg = 0; leg < 4; ++leg)
        FillRect(p, 10 + 8 * leg + (picture == pr::kHorseTrot && leg % 2 ? 3 : 0), 18, 3, 14, kDark);
      break;
    case pr::kWheel:
      FillEllipse(p, 8, 8, 7, 7, kDark);
      FillEllipse(p, 8, 8, 2, 2, kMetal);
      break;
    case pr::kLeaper: Person(p, 2, kCloth, true); break;
    case pr::kLeaperLand: Person(p, 0, kCloth, true); break;
    case pr::kPacer: Person(p, 0, kCloth, false); break;
    case pr::kPacerRest: Person(p, 1, kShade, false); break;
    case pr::kStackBarrels:
      for (int i = 0; i < 3; ++i) FillEllipse(p, float(8 + 16 * i), 22, 7, 10, kWood);
      break;
    case pr::kStackCrates:
      FillRect(p, 2, 10, 20, 22, kWood);
      FillRect(p, 24, 14, 20, 18, kWood);
      Line(p, 2, 10, 21, 31, kDark);
      Line(p, 24, 14, 43, 31, kDark);
      break;
    case pr::kStackSacks:
      // Centres 14 apart with a radius of 8 make neighbouring sacks overlap, and the fourth rests
      // on the middle one.
      for (int i = 0; i < 3; ++i) FillEllipse(p, float(9 + 14 * i), 24, 8, 7, kSkin);
      FillEllipse(p, 23, 12, 8, 7, kSkin);
      break;
    case pr::kStackTent: FillPolygon(p, {{2, 31}, {24, 2}, {46, 31}}, kCloth); break;
    case pr::kBlastA:
    case pr::kBlastB: {
      // In the items' palette row: red flames round a gold fire and a white
      // heart, the second frame wider and turned half a spike.
      const bool wide = picture == pr::kBlastB;
      // The turn of 0.3927 is half the 0.7854 step between spikes, an eighth of a circle, so the
      // second frame's spikes point into the first frame's gaps.
      const float r = wide ? 15 : 12, turn = wide ? 0.3927f : 0;
      for (int i = 0; i < 8; ++i) {
        const float a = turn + float(i) * 0.7854f;
        // Each spike has its base at radius r - 4 and its tip at r + 8, flattened to 0.65 in
        // height. The base reaches 0.4 to either side, just over half a step, so neighbouring
        // spikes join without gaps.
        FillPolygon(p,
                    {{24 + (r - 4) * std::cos(a - 0.4f), 16 + (r - 4) * 0.65f * std::sin(a - 0.4f)},
                     {24 + (r + 8) * std::cos(a), 16 + (r + 8) * 0.65f * std::sin(a)},
                     {24 + (r - 4) * std::cos(a + 0.4f), 16 + (r - 4) * 0.65f * std::sin(a + 0.4f)}},
                    kItemRed);
      }
      // The ellipses go from large to small, each covering the middle of the last. The white one
      // is the limit for r: its height radius is 1.4 at r = 12 and reaches zero at r = 10.
      FillEllipse(p, 24, 16, r + 2, r * 0.7f, kItemRed);
      FillEllipse(p, 24, 16, r - 2, r * 0.7f - 3, kItemGold);
      FillEllipse(p, 24, 16, r - 7, r * 0.7f - 7, kWhite);
      break;
    }
    case pr::kImp:
    case pr::kImpDart:
      FillEllipse(p, 24, 40, 10, 14, kCloth);
      FillEllipse(p, 24, 22, 8, 8, kCloth);
      FillPolygon(p, {{17, 16}, {14, 6}, {21, 15}}, kHair);
      FillPolygon(p, {{31, 16}, {34, 6}, {27, 15}}, kHair);
      // The line stops at column 14, where the body's left edge lies (24 - 10).
      if (picture == pr::kImpDart) Line(p, 0, 40, 14, 40, kWhite);
      break;
    case pr::kCrow:
    case pr::kCrowFly:
      FillEllipse(p, 24, 22, 10, 6, kInk);
      FillPolygon(p, {{33, 19}, {40, 21}, {33, 23}}, kGold);
      if (picture == pr::kCrowFly) FillPolygon(p, {{16, 20}, {24, 2}, {30, 20}}, kInk);
      break;
    case pr::kPuff: FillEllipse(p, 8, 9, 6, 5, kWhite); break;
    case pr::kCrown:
    case pr::kCrownGlow:
    case pr::kCrownBroken:
      FillPolygon(p, {{4, 30}, {4, 8}, {14, 18}, {24, 2}, {34, 18}, {44, 8}, {44, 30}},
                  picture == pr::kCrownGlow ? uint8_t(kWhite) : kItemGold);
      if (picture == pr::kCrownBroken) Line(p, 10, 4, 38, 30, kInk);
      break;
    case pr::kLauncher:
    case pr::kLauncherOpen:
    case pr::kLauncherWreck:
      FillRect(p, 4, 12, 40, 18, picture == pr::kLauncherWreck ? kDark : kMetal);
      // Opening lifts the hatch from row 6 to row 0, which leaves rows 8 to 11 free above the
      // body. On the wreck both parts are dark and merge.
      FillRect(p, 30, picture == pr::kLauncherOpen ? 0 : 6, 12, 8, kDark);
      break;
    case pr::kWeakPoint: FillEllipse(p, 8, 8, 6, 6, kItemGold); break;
    case pr::kDebrisA: FillPolygon(p, {{2, 14}, {8, 2}, {14, 12}}, kGold); break;
    case pr::kDebrisB: FillRect(p, 3, 5, 10, 6, kGold); break;
    case pr::kDebrisC: FillPolygon(p, {{1, 8}, {12, 3}, {15, 13}}, kDark); break;
    case pr::kOverlayHigh:
    case pr::kOverlayLow:
      FillPolygon(p, {{0, 24}, {24, picture == pr::kOverlayHigh ? 4 : 14}, {47, 24}, {24, 30}}, kShade);
      break;
    case pr::kFeatherA:
    case pr::kFeatherB:
      // The two feathers are mirror images, leaning right and left between columns 3 and 12.
      Line(p, picture == pr::kFeatherA ? 3 : 12, 14, picture == pr::kFeatherA ? 12 : 3, 2, kWhite);
      break;
    case pr::kMeat:
      FillEllipse(p, 9, 8, 6, 5, kCloth);
      FillRect(p, 1, 7, 4, 2, kWhite);
      break;
    case pr::kCloud:  // a flat base under three billows
      FillEllipse(p, 24, 22, 21, 7, kWhite);
      FillEllipse(p, 14, 18, 8, 7, kWhite);
      FillEllipse(p, 26, 14, 11, 10, kWhite);
      FillEllipse(p, 37, 18, 8, 7, kWhite);
      break;
    case pr::kEmber:
      FillEllipse(p, 8, 8, 3, 3, kGold);
      FillEllipse(p, 8, 8, 1, 1, kWhite);
      break;
    case pr::kSceneFigure: Person(p, 0, kShade, false); break;
    // Any picture number without a case of its own lands here, so a newly added one is drawn as
    // this figure until it gets its case.
    default: Person(p, 2, kMetal, false); break;  // the rising figure, arms up
  }
  // The outline comes last so that it follows the finished shape, with every part already in
  // place.
  pixelart::Outline(p, kInk);
  return p;
}

}  // namespace

void DrawProps(std::vector<Page>& pages) {
  for (uint32_t n = 0; n < pr::kPropPictures; ++n) {
    // The tile code comes from the same table entry as the size used in Draw, so a picture's place
    // and extent change together there.
    const uint32_t code = pr::PropSpot(n).tile;
    PutPicture(pages, code, Draw(n));
  }
}

}  // namespace birch_data
