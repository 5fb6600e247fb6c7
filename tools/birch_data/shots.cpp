// Pool B's pictures (placeholder art of ours) at the tile codes of
// titles/birch/data/shot_sprites.h: thrown rocks with their goblin rider,
// spell orbs, axes, daggers, throwing stars, ice shards, waves and
// will-o'-wisps, flames, earth spikes and fire pillars, arrows and meteors,
// bursts and dust, the crate, the airship with its bombs, the flying eye,
// the iron weight on its chain and a sack. All in the items' palette.
#include "titles/birch/data/shot_sprites.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::Picture;
namespace sp = birch::sprites;

// The items' palette row (object palette 10).
enum : uint8_t {
  // The values are colour numbers within that row. The enum is unscoped, so they convert by
  // themselves where a drawing takes a uint8_t, as the two colours of Orb do.
  kLine = 1, kRed = 2, kRedShade = 3, kGreen = 4, kGold = 5, kGoldShade = 6, kIce = 7, kIron = 8, kWood = 9,
  kWhite = 10, kGrey = 14,
};

using pixelart::FillEllipse;
using pixelart::FillPolygon;
using pixelart::FillRect;
using pixelart::Line;

Picture Rock(bool turned) {
  Picture p(16, 16);
  FillEllipse(p, 8, 9, 6, 5, kWood);
  // Turning moves only the two spots, roughly half a turn about the body's centre: the grey one
  // goes from (6, 7) to (10, 11). The body stays put, so the two pictures alternate as a rolling
  // stone.
  FillEllipse(p, turned ? 10 : 6, turned ? 11 : 7, 2, 1.5f, kGrey);
  FillEllipse(p, turned ? 5 : 10, turned ? 7 : 11, 1.5f, 1, kGoldShade);
  return p;
}

Picture Rubble() {
  Picture p(16, 16);
  FillPolygon(p, {{1, 14}, {5, 10}, {7, 15}}, kWood);
  FillPolygon(p, {{8, 15}, {11, 9}, {14, 15}}, kWood);
  FillRect(p, 5, 5, 3, 3, kGrey);
  return p;
}

Picture Orb(uint8_t outer, uint8_t inner, float r) {
  Picture p(16, 16);
  FillEllipse(p, 8, 8, r, r, outer);
  // The core scales with the orb, radius 3 in one of 6 and 2.5 in one of 5, while the white glint
  // below keeps its size and sits up and left of the centre.
  FillEllipse(p, 8, 8, r / 2, r / 2, inner);
  FillEllipse(p, 7, 7, 1.5f, 1.5f, kWhite);
  return p;
}

Picture Axe(bool turned) {
  Picture p(16, 16);
  Line(p, 2, 14, 13, 3, kWood);
  // A second line one pixel to the right thickens the handle.
  Line(p, 3, 14, 14, 3, kWood);
  FillPolygon(p, {{9, 2}, {15, 0}, {15, 8}, {12, 6}}, kIce);
  // The second pose is made from the finished picture, so handle and blade need only one set of
  // coordinates.
  return turned ? pixelart::Flip(pixelart::Mirror(p)) : p;
}

Picture Star(bool turned) {
  Picture p(16, 16);
  // Both outlines alternate four tips with four notches. The upright star's tips reach the
  // picture's edges at 0 and 16, the turned one's stop at 2 and 14 near the corners.
  if (turned) FillPolygon(p, {{2, 2}, {9, 6}, {14, 2}, {10, 9}, {14, 14}, {7, 10}, {2, 14}, {6, 7}}, kIce);
  else FillPolygon(p, {{8, 0}, {10, 6}, {16, 8}, {10, 10}, {8, 16}, {6, 10}, {0, 8}, {6, 6}}, kIce);
  FillEllipse(p, 8, 8, 1.5f, 1.5f, kLine);
  return p;
}

Picture Shard() {
  Picture p(16, 16);
  FillPolygon(p, {{1, 8}, {8, 5}, {15, 8}, {8, 11}}, kIce);
  Line(p, 3, 8, 12, 7, kWhite);
  return p;
}

Picture Wisp(bool flicker) {
  Picture p(16, 16);
  // Only the tip moves, from row 2 up to row 0. The round body drawn next covers the flat base.
  FillPolygon(p, {{3, 12}, {8, flicker ? 0.0f : 2.0f}, {13, 12}}, kGreen);
  FillEllipse(p, 8, 11, 5, 4, kGreen);
  FillEllipse(p, 8, 11, 2, 2, kWhite);
  return p;
}

Picture Sack() {
  Picture p(16, 16);
  FillEllipse(p, 8, 10, 6, 5, kWood);
  FillRect(p, 6, 2, 4, 4, kWood);
  FillRect(p, 5, 5, 6, 1, kGold);
  FillEllipse(p, 8, 11, 2, 2, kGold);
  return p;
}

Picture Dagger() {
  Picture p(32, 16);
  FillPolygon(p, {{12, 6}, {30, 8}, {12, 10}}, kIce);
  FillRect(p, 10, 4, 2, 8, kGold);
  FillRect(p, 2, 7, 8, 3, kWood);
  return p;
}

Picture Wave() {
  Picture p(32, 16);
  FillEllipse(p, 18, 8, 12, 7, kIce);
  // Clearing an ellipse set further left hollows the blue one into a crescent, thickest at its
  // right, between x 24 and 30. The order matters: cleared first, the hollow would be filled
  // again, and the white crest must come last to lie on what remains.
  FillEllipse(p, 13, 8, 11, 6, pixelart::kClear);
  FillEllipse(p, 26, 8, 2, 4, kWhite);
  return p;
}

Picture Arrow() {
  Picture p(32, 16);
  Line(p, 3, 2, 26, 12, kWood);
  Line(p, 3, 3, 26, 13, kWood);
  FillPolygon(p, {{24, 9}, {31, 15}, {22, 14}}, kIce);
  FillPolygon(p, {{1, 0}, {6, 2}, {3, 6}}, kWhite);
  return p;
}

Picture Meteor() {
  Picture p(32, 16);
  FillPolygon(p, {{0, 4}, {22, 3}, {22, 13}}, kRed);
  FillPolygon(p, {{8, 6}, {22, 5}, {22, 11}}, kGold);
  // The head is drawn after the tail to cover its blunt end at x 22.
  FillEllipse(p, 24, 8, 6, 6, kRedShade);
  FillEllipse(p, 24, 8, 3, 3, kGold);
  return p;
}

Picture Glow() {
  Picture p(32, 16);
  FillEllipse(p, 16, 10, 14, 5, kGold);
  FillEllipse(p, 16, 10, 9, 3, kRed);
  return p;
}

Picture Puff() {
  Picture p(32, 16);
  FillEllipse(p, 9, 10, 7, 5, kGrey);
  // The white cloud overlaps the left grey one and is itself overlapped by the right one, so the
  // order sets the depth.
  FillEllipse(p, 18, 8, 8, 6, kWhite);
  FillEllipse(p, 25, 11, 6, 4, kGrey);
  return p;
}

// A goblin crouched on its rock (the rock below is the shot's).
Picture Imp(bool broken) {
  Picture p(32, 48);
  FillEllipse(p, 16, 22, 8, 8, kGreen);
  FillEllipse(p, 16, 10, 6, 6, kGreen);
  FillPolygon(p, {{9, 8}, {4, 2}, {11, 5}}, kGreen);
  FillPolygon(p, {{23, 8}, {28, 2}, {21, 5}}, kGreen);
  FillRect(p, 13, 9, 2, 2, kRed);
  FillRect(p, 18, 9, 2, 2, kRed);
  FillRect(p, 10, 26, 12, 5, kWood);
  // The fall is the same body flipped. The gold piece is added afterwards, so its coordinates are
  // those of the finished picture; drawn earlier, it would be flipped too.
  p = broken ? pixelart::Flip(p) : p;
  if (broken) FillPolygon(p, {{4, 40}, {6, 36}, {8, 40}, {6, 44}}, kGold);
  return p;
}

Picture Flame(bool flicker) {
  Picture p(32, 48);
  // Rows count downwards, so 4 is the taller flame. The gold tongue follows 12 rows below the red
  // tip, at 16 or 22, while the base and the white heart stay still.
  const float tip = flicker ? 4.0f : 10.0f;
  FillPolygon(p, {{3, 47}, {16, tip}, {29, 47}}, kRed);
  FillEllipse(p, 16, 38, 12, 10, kRed);
  FillPolygon(p, {{8, 47}, {16, tip + 12}, {24, 47}}, kGold);
  FillEllipse(p, 16, 42, 4, 5, kWhite);
  return p;
}

Picture Spike(bool tall) {
  Picture p(32, 48);
  // The shoulders and the red core hang from this row, the base does not. The tall spike has its
  // point at 2, shoulders at 12 and 10 and core at 14; the short one has 18, 28, 26 and 30.
  const float top = tall ? 2.0f : 18.0f;
  FillPolygon(p, {{2, 47}, {10, top + 10}, {16, top}, {22, top + 8}, {30, 47}}, kWood);
  FillPolygon(p, {{12, 47}, {16, top + 12}, {20, 47}}, kRed);
  FillEllipse(p, 16, 46, 14, 2, kRedShade);
  return p;
}

Picture Pillar() {
  Picture p(32, 48);
  // Three bars nest about the same middle, 16, 8 and 2 pixels wide. The gold one starts two rows
  // above the red and shows as a tip.
  FillRect(p, 8, 4, 16, 44, kRed);
  FillRect(p, 12, 2, 8, 46, kGold);
  FillRect(p, 15, 6, 2, 40, kWhite);
  FillEllipse(p, 16, 46, 13, 2, kRedShade);
  return p;
}

Picture Crate(bool open) {
  Picture p(32, 48);
  FillRect(p, 2, 18, 28, 28, kWood);
  for (int y : {24, 32, 40}) FillRect(p, 2, y, 28, 1, kGoldShade);
  if (open) {
    // The dark mouth fills rows 18 to 23 and ends just above the first slat. The lid leans in the
    // rows kept free over the box.
    FillRect(p, 5, 18, 22, 6, kLine);
    FillPolygon(p, {{0, 16}, {14, 2}, {18, 5}, {4, 18}}, kWood);
  } else {
    Line(p, 3, 19, 28, 44, kGoldShade);
    Line(p, 28, 19, 3, 44, kGoldShade);
  }
  return p;
}

Picture Bomb(bool broken) {
  Picture p(32, 48);
  // The broken bomb shares nothing with the whole one, so it is drawn and returned here.
  if (broken) {
    FillPolygon(p, {{2, 46}, {10, 34}, {14, 46}}, kIron);
    FillPolygon(p, {{18, 46}, {24, 30}, {30, 46}}, kIron);
    FillPolygon(p, {{10, 30}, {16, 20}, {22, 30}, {16, 36}}, kGold);
    return p;
  }
  FillEllipse(p, 16, 34, 12, 12, kIron);
  FillEllipse(p, 12, 29, 3, 3, kGrey);
  FillRect(p, 14, 18, 4, 5, kWood);
  Line(p, 16, 18, 22, 12, kWood);
  // The spark is centred on (22, 12), where the fuse ends; move both together.
  FillPolygon(p, {{22, 8}, {25, 12}, {22, 16}, {19, 12}}, kGold);
  return p;
}

// A flying eye with bat wings.
Picture Drone(int pose) {
  Picture p(32, 48);
  // Pose 2 folds the wings into one wedge pointing down. Otherwise pose 0 has the wing tips up at
  // row 4, and any other value has them down at row 24. The eye is drawn later and hides where the
  // wings join.
  if (pose == 2) {
    FillPolygon(p, {{6, 10}, {16, 30}, {26, 10}}, kIron);
  } else {
    const float wy = pose == 0 ? 4.0f : 24.0f;
    FillPolygon(p, {{16, 16}, {0, wy}, {4, 20}}, kIron);
    FillPolygon(p, {{16, 16}, {31, wy}, {27, 20}}, kIron);
  }
  FillEllipse(p, 16, 18, 9, 9, kIce);
  FillEllipse(p, 16, 19, 4, 4, kWhite);
  FillEllipse(p, 16, 20, 2, 2, kRed);
  return p;
}

Picture Weight() {
  Picture p(32, 48);
  // Six links with centres at rows 2, 6 and so on to 22. Each is 5 high at a spacing of 4, so they
  // overlap into an unbroken chain, and the iron neck covers the end of the last.
  for (int y = 0; y < 24; y += 4) FillEllipse(p, 16, float(y) + 2, 2, 2.5f, kGrey);
  FillRect(p, 12, 22, 8, 4, kIron);
  FillPolygon(p, {{8, 26}, {24, 26}, {30, 47}, {2, 47}}, kIron);
  FillRect(p, 10, 34, 12, 6, kGrey);
  return p;
}

Picture BurstPicture(bool big) {
  Picture p(48, 32);
  // The factor pulls the five tips and the inner ellipses towards (24, 16), but the notches
  // between the tips are fixed. The small burst, with its top tip at row 5.6 instead of 0, is
  // therefore stubbier, not just a reduced copy.
  const float r = big ? 1.0f : 0.65f;
  FillPolygon(p,
              {{24, 16 - 16 * r}, {28, 11}, {24 + 22 * r, 12}, {31, 17}, {24 + 18 * r, 16 + 14 * r}, {24, 22},
               {24 - 18 * r, 16 + 14 * r}, {17, 17}, {24 - 22 * r, 12}, {20, 11}},
              kRed);
  FillEllipse(p, 24, 16, 10 * r, 7 * r, kGold);
  FillEllipse(p, 24, 16, 4 * r, 3 * r, kWhite);
  return p;
}

// An airship: a balloon over a gondola, its propeller turning.
Picture Carrier(bool turned) {
  Picture p(64, 48);
  FillEllipse(p, 32, 14, 28, 12, kGold);
  FillRect(p, 6, 12, 52, 2, kGoldShade);
  Line(p, 18, 24, 22, 34, kLine);
  Line(p, 46, 24, 42, 34, kLine);
  FillRect(p, 18, 34, 28, 10, kWood);
  FillRect(p, 18, 34, 28, 2, kRedShade);
  FillRect(p, 58, 36, 2, 4, kIron);
  // Both blades are centred on row 38 like the hub: a tall one over rows 30 to 45, or a short one
  // over rows 37 and 38.
  if (turned) FillRect(p, 60, 30, 2, 16, kWhite);
  else FillRect(p, 60, 37, 4, 2, kWhite);
  return p;
}

// Paired numbers share one function and differ by its argument, so a change to the common shape
// reaches both.
Picture PictureOf(uint32_t n) {
  switch (n) {
    case sp::kRockA: return Rock(false);
    case sp::kRockB: return Rock(true);
    case sp::kRubble: return Rubble();
    case sp::kOrbA: return Orb(kRed, kGold, 6);
    case sp::kOrbB: return Orb(kGold, kWhite, 5);
    case sp::kOrbBlue: return Orb(kIce, kWhite, 6);
    case sp::kAxeA: return Axe(false);
    case sp::kAxeB: return Axe(true);
    case sp::kStarA: return Star(false);
    case sp::kStarB: return Star(true);
    case sp::kShard: return Shard();
    case sp::kWispA: return Wisp(false);
    case sp::kWispB: return Wisp(true);
    case sp::kSack: return Sack();
    case sp::kDagger: return Dagger();
    case sp::kWave: return Wave();
    case sp::kArrow: return Arrow();
    case sp::kMeteor: return Meteor();
    case sp::kGlow: return Glow();
    case sp::kPuff: return Puff();
    case sp::kImp: return Imp(false);
    case sp::kImpBroken: return Imp(true);
    case sp::kFlameA: return Flame(false);
    case sp::kFlameB: return Flame(true);
    case sp::kSpikeA: return Spike(false);
    case sp::kSpikeB: return Spike(true);
    case sp::kPillar: return Pillar();
    case sp::kCrate: return Crate(false);
    case sp::kCrateOpen: return Crate(true);
    case sp::kBomb: return Bomb(false);
    case sp::kBombBroken: return Bomb(true);
    case sp::kDroneA: return Drone(0);
    case sp::kDroneB: return Drone(1);
    case sp::kDroneDive: return Drone(2);
    case sp::kWeight: return Weight();
    case sp::kBurstA: return BurstPicture(false);
    case sp::kBurstB: return BurstPicture(true);
    case sp::kCarrierA: return Carrier(false);
    // Takes every number without a case, so a picture added to the range but not listed above
    // comes out as this airship, with no error.
    default: return Carrier(true);
  }
}

}  // namespace

void DrawShots(std::vector<Page>& pages) {
  for (uint32_t n = 0; n < sp::kShotPictures; ++n) {
    Picture p = PictureOf(n);
    // The outline is added here for all pictures, once flips and clearing are done, so the
    // functions above draw no border. It has to precede PutPicture to reach the page.
    pixelart::Outline(p, kLine);
    PutPicture(pages, sp::ShotPlaceOf(n).tile, p);
  }
}

}  // namespace birch_data
