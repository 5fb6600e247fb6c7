// LARCH's placeholder pictures: the background's cells (a catalogue of
// kinds drawn in 32 x 32 texels: ground, roads, buildings, cliffs, rails,
// water, forts...), laid into bank 0's and the stage banks' tile pages; the
// sprite sheets with the rider's poses; the character pages with the
// letters, digits, marks, icons and the logo's pieces; the plane's page;
// and every colour table.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/larch_data/larch_data.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"

namespace larchdata {

namespace {

using pixelart::Hash;

// ---- Drawing on a cell ----------------------------------------------------------------

// Colour indices of a background palette: 1 the outline, material m (0-3)
// shade s (0 dark - 2 light) at 2 + 3m + s, 14 and 15 the lightest.
constexpr uint8_t M(int m, int s) { return uint8_t(2 + 3 * m + s); }
// The materials end at M(3, 2) = 13, so neither of these can be mistaken for a material's shade.
// Index 0 is left for clear texels in figures.
constexpr uint8_t kInk = 1, kLight = 14;

// Draws straight into the caller's cell, which must outlive the pen. There is no blending or
// depth: the last write to a texel wins, so the order of calls in Draw and the figures is the
// layering.
struct Pen {
  Cell& c;
  void Set(int x, int y, uint8_t v) {
    // A negative coordinate turns into a huge unsigned number, so one comparison per axis rejects
    // both sides. The shapes rely on this and may hang over the cell's edge.
    if (unsigned(x) < 32u && unsigned(y) < 32u) c.px[y][x] = v;
  }
  void Rect(int x, int y, int w, int h, uint8_t v) {
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) Set(i, j, v);
    }
  }
  void Ellipse(float cx, float cy, float rx, float ry, uint8_t v) {
    for (int j = 0; j < 32; ++j) {
      for (int i = 0; i < 32; ++i) {
        // Measures from the texel's centre, so a radius of 6 around 16 covers columns 10 to 21,
        // evenly on both sides. Both radii are divisors and must not be zero.
        const float dx = (i + 0.5f - cx) / rx, dy = (j + 0.5f - cy) / ry;
        if (dx * dx + dy * dy <= 1.0f) Set(i, j, v);
      }
    }
  }
  void Line(int x0, int y0, int x1, int y1, uint8_t v) {
    // Takes one step per texel of the longer axis, both ends included. When the ends coincide n is
    // 0, and the checks below avoid a division by zero and set the single point.
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int k = 0; k <= n; ++k) {
      Set(x0 + (n == 0 ? 0 : (x1 - x0) * k / n), y0 + (n == 0 ? 0 : (y1 - y0) * k / n), v);
    }
  }
  // A material's speckled surface.
  void Ground(int m, uint32_t seed, int specks = 18) {
    Rect(0, 0, 32, 32, M(m, 1));
    for (int k = 0; k < specks; ++k) {
      // Swapping the two arguments gives a second number from the same pair, used for the row.
      // This idiom recurs all through Draw. Specks may coincide, so `specks` is an upper limit.
      const int x = int(Hash(seed, k) % 32), y = int(Hash(k, seed) % 32);
      Set(x, y, (k & 1) ? M(m, 0) : M(m, 2));
    }
  }
  // Outlines every texel of `v` next to another colour.
  void Edge(uint8_t v, uint8_t edge) {
    // Reads from a copy, so the result doesn't depend on the scan order. A texel is compared with
    // its left and upper neighbours, and ones that already hold the edge colour don't count as
    // different.
    Cell copy = c;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        if (copy.px[y][x] != v) continue;
        const bool border = (x > 0 && copy.px[y][x - 1] != v && copy.px[y][x - 1] != edge) ||
                            (y > 0 && copy.px[y - 1][x] != v && copy.px[y - 1][x] != edge);
        if (border) c.px[y][x] = edge;
      }
    }
  }
  // A figure's outline: clear texels (0) beside a coloured one take the ink.
  void Outline() {
    Cell copy = c;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        if (copy.px[y][x] != 0) continue;
        // Comparing with > 1 leaves ink itself out, so the outline stays one texel thick and
        // touches only sides, not corners. A figure that reaches the cell's border gets no line
        // there.
        const bool near = (x > 0 && copy.px[y][x - 1] > 1) || (x < 31 && copy.px[y][x + 1] > 1) ||
                          (y > 0 && copy.px[y - 1][x] > 1) || (y < 31 && copy.px[y + 1][x] > 1);
        if (near) c.px[y][x] = kInk;
      }
    }
  }
};

// The order carries meaning: kKindPalette is listed in it, and Draw mixes the number into its
// seed. A kind inserted in the middle shifts the palettes after it and changes the specks of the
// later kinds. kKinds must stay last, as it sizes the palette table.
enum Kind : uint8_t {
  kGround, kPebbles, kHoof, kCrack, kGrass, kSnow, kRedSand, kBurnt,
  kRoad, kCactus, kRock, kBoulder, kBush, kTree, kPine,
  kWall, kRoof, kRoofEdge, kFront, kWindows, kSign, kFence, kFenceAcross,
  kWater, kBankLeft, kBankRight, kRipple, kCliffLeft, kCliffRight, kCliff, kCliffTop,
  kRail, kRailAcross, kBridge, kBridgeRail, kPalisade, kTower, kGate, kStoneWall, kFlag, kCannon,
  kFire, kSmoke, kSnowRock, kMine, kTimber, kGold, kBarrel, kWell, kTent, kBones, kBroken, kCart, kHay,
  kKinds
};

// The palette each kind is drawn with.
constexpr uint8_t kKindPalette[kKinds] = {
    0, 0, 0, 0, 5, 7, 2, 6,  // grounds
    0, 0, 0, 0, 5, 5, 7,     // road, cactus, rock, boulder, bush, tree, pine
    1, 1, 1, 1, 1, 1, 1, 1,  // buildings, fences
    4, 4, 4, 4, 2, 2, 2, 2,  // water, cliffs
    3, 3, 1, 1, 10, 10, 10, 10, 10, 10,  // rails, bridge, fort
    6, 6, 7, 8, 8, 8, 1, 9, 1, 9, 9, 1, 5,
};

// Walls by quarter (lower left, upper left, lower right, upper right).
int KindWalls(Kind k) {
  // Bit q stands for quarter q as PutTile numbers them, lower left first. So 3 is the two left
  // quarters, 12 the two right ones, and 10 (bits 1 and 3) the two upper ones. Kinds that aren't
  // listed can be ridden over everywhere.
  switch (k) {
    case kBoulder: case kWall: case kRoof: case kRoofEdge: case kCliff: case kPalisade: case kTower:
    case kStoneWall: case kMine: case kWater: case kTree: case kPine: case kSnowRock: case kWell:
      return 15;
    case kFront: case kWindows: case kSign: case kBroken:
      return 10;  // the upper half (the building behind its front)
    case kCliffLeft: case kBankLeft:
      return 3;
    case kCliffRight: case kBankRight:
      return 12;
    default:
      return 0;
  }
}

// Paints one kind into a cell using the indices of the palette that kKindPalette gives it. The
// same kind and variant give the same cell each time. Kinds that use neither the seed nor v, such
// as kRoof, kFront and kTower, look alike in all variants.
void Draw(Kind k, uint32_t v, Cell& cell) {
  Pen p{cell};
  const uint32_t seed = uint32_t(k) * 131u + v * 7u + 1u;
  switch (k) {
    case kGround: p.Ground(0, seed); break;
    case kPebbles:
      p.Ground(0, seed);
      for (int n = 0; n < 5; ++n) p.Ellipse(4.0f + float(Hash(seed, n) % 24), 4.0f + float(Hash(n, seed) % 24), 1.5f, 1.2f, M(3, 1));
      break;
    case kHoof:
      p.Ground(0, seed);
      for (int n = 0; n < 4; ++n) {
        // The prints alternate between two columns twelve texels apart, eight rows between one and
        // the next, and the variant shifts the trail by up to two texels.
        const int x = 6 + 12 * (n & 1) + int(v % 3), y = 3 + 8 * n;
        p.Ellipse(float(x), float(y), 1.6f, 1.2f, M(0, 0));
      }
      break;
    case kCrack:
      p.Ground(1, seed, 10);
      // Three branches meet at (14, 16). The variant moves the outer ends of two of them: the left
      // one starts in rows 0-7, the right one ends in rows 10-15.
      p.Line(2, int(v % 8), 14, 16, M(1, 0));
      p.Line(14, 16, 30, 10 + int(v % 6), M(1, 0));
      p.Line(14, 16, 18, 31, M(1, 0));
      break;
    case kGrass:
      p.Ground(0, seed, 6);
      for (int n = 0; n < 40; ++n) {
        // The foot of a blade is limited to row 29, so its three texels end by row 31.
        const int x = int(Hash(seed, n) % 32), y = int(Hash(n, seed) % 30);
        p.Line(x, y, x, y + 2, M(0, n % 3));
      }
      break;
    case kSnow: p.Ground(1, seed, 8); break;
    case kRedSand: p.Ground(1, seed); break;
    case kBurnt:
      p.Ground(1, seed, 30);
      for (int n = 0; n < 6; ++n) p.Set(int(Hash(seed, n + 50) % 32), int(Hash(n + 50, seed) % 32), M(0, 2));
      break;
    case kRoad:
      // A cart road the width of the cell: two roads side by side join.
      p.Rect(0, 0, 32, 32, M(1, 1));
      for (int n = 0; n < 14; ++n) p.Set(int(Hash(seed, n) % 32), int(Hash(n, seed) % 32), M(1, 2));
      // The ruts fill columns 7-9 and 22-24, seven texels in from either side, and run the full
      // height so that the road continues from cell to cell.
      p.Rect(7, 0, 3, 32, M(1, 0));
      p.Rect(22, 0, 3, 32, M(1, 0));
      break;
    case kCactus:
      p.Ground(0, seed);
      p.Rect(14, 6, 5, 22, M(2, 1));
      p.Rect(8, 12, 6, 3, M(2, 1));
      p.Rect(8, 7, 3, 6, M(2, 1));
      p.Rect(19, 15, 6, 3, M(2, 0));
      p.Rect(22, 9, 3, 7, M(2, 0));
      p.Line(16, 7, 16, 26, M(2, 2));
      // Must follow the shapes, since it works on the finished cell. It looks for the middle
      // shade, so the trunk and the left arm get ink while the darker right arm doesn't.
      p.Edge(M(2, 1), kInk);
      break;
    case kRock:
      p.Ground(0, seed);
      p.Ellipse(11, 20, 6, 4, M(3, 0));
      p.Ellipse(10, 19, 5, 3, M(3, 1));
      p.Ellipse(23, 9, 4, 3, M(3, 1));
      p.Set(9, 18, M(3, 2)), p.Set(22, 8, M(3, 2));
      break;
    case kBoulder:
      p.Ground(0, seed);
      // Goes from the largest ellipse to the smallest, each lighter and moved up and to the left.
      // The ink one shows as a rim and the shift puts the light at the upper left; kTree is built
      // the same way.
      p.Ellipse(16, 17, 14, 12, kInk);
      p.Ellipse(16, 16, 13, 11, M(3, 0));
      p.Ellipse(14, 14, 10, 8, M(3, 1));
      p.Ellipse(11, 11, 4, 3, M(3, 2));
      break;
    case kBush:
      p.Ground(0, seed, 8);
      p.Ellipse(16, 16, 12, 11, M(1, 0));
      p.Ellipse(15, 14, 10, 9, M(1, 1));
      for (int n = 0; n < 8; ++n) p.Set(8 + int(Hash(seed, n) % 16), 8 + int(Hash(n, seed) % 14), M(1, 2));
      break;
    case kTree:
      p.Ground(0, seed, 6);
      p.Ellipse(17, 18, 14, 13, kInk);
      p.Ellipse(16, 16, 13, 12, M(1, 0));
      p.Ellipse(14, 13, 9, 8, M(1, 1));
      p.Ellipse(12, 10, 4, 3, M(1, 2));
      break;
    case kPine:
      p.Ground(1, seed, 6);
      // Rings of radius 13, 9 and 5 from dark to light: the tree seen from above.
      for (int r = 0; r < 3; ++r) p.Ellipse(16, 16, 13.0f - 4 * r, 13.0f - 4 * r, M(2, r));
      p.Set(16, 16, M(3, 1));
      break;
    case kWall:
      for (int x = 0; x < 32; ++x) {
        // Boards eight texels wide with a dark first column. The hash takes the board, a run of
        // five rows and the variant, so the middle or light shade holds for a whole patch.
        for (int y = 0; y < 32; ++y) p.Set(x, y, (x % 8 == 0) ? M(0, 0) : M(0, 1 + int(Hash(x / 8, y / 5, v) % 2)));
      }
      break;
    case kRoof:
      for (int y = 0; y < 32; ++y) {
        // Every sixth row is a dark gap. Between the gaps the sum yields shade 1 or 2, so the
        // shingles alternate without ever taking the dark shade.
        for (int x = 0; x < 32; ++x) p.Set(x, y, (y % 6 == 5) ? M(1, 0) : M(1, (x / 6 + y / 6) % 2 + 1));
      }
      p.Rect(15, 0, 2, 32, M(1, 0));
      break;
    case kRoofEdge:
      for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) p.Set(x, y, (y % 6 == 5) ? M(1, 0) : M(1, (x / 6 + y / 6) % 2 + 1));
      }
      p.Rect(0, 24, 32, 3, kInk);
      p.Rect(0, 27, 32, 5, M(0, 0));
      break;
    case kFront:
      p.Rect(0, 0, 32, 32, M(0, 1));
      for (int x = 0; x < 32; x += 6) p.Line(x, 0, x, 31, M(0, 0));
      p.Rect(11, 12, 10, 20, M(3, 0));
      p.Rect(12, 13, 8, 19, M(0, 2));
      p.Line(16, 13, 16, 31, M(0, 0));
      p.Set(14, 22, kLight), p.Set(18, 22, kLight);
      // Painted last, over the foot of the door. kWindows and kSign end with the same strip and
      // kWindows has the same boards, so the fronts line up side by side.
      p.Rect(0, 28, 32, 4, M(2, 1));
      break;
    case kWindows:
      p.Rect(0, 0, 32, 32, M(0, 1));
      for (int x = 0; x < 32; x += 6) p.Line(x, 0, x, 31, M(0, 0));
      // The pane is one texel smaller than the ink block on each side, which leaves the frame.
      p.Rect(4, 10, 9, 8, kInk), p.Rect(5, 11, 7, 6, M(3, 0));
      p.Rect(19, 10, 9, 8, kInk), p.Rect(20, 11, 7, 6, M(3, 0));
      p.Set(7, 13, 14), p.Set(22, 13, 14);
      p.Rect(0, 28, 32, 4, M(2, 1));
      break;
    case kSign:
      p.Rect(0, 0, 32, 32, M(0, 1));
      p.Rect(2, 6, 28, 12, kInk);
      p.Rect(3, 7, 26, 10, M(0, 2));
      for (int x = 5; x < 27; x += 4) p.Rect(x, 10, 2, 4, M(1, 0));
      p.Rect(0, 28, 32, 4, M(2, 1));
      break;
    case kFence:
      p.Ground(2, seed);
      p.Rect(14, 0, 4, 32, M(0, 1));
      for (int y = 2; y < 32; y += 10) p.Rect(12, y, 8, 3, M(0, 0));
      break;
    case kFenceAcross:
      p.Ground(2, seed);
      p.Rect(0, 13, 32, 4, M(0, 1));
      for (int x = 2; x < 32; x += 10) p.Rect(x, 11, 3, 8, M(0, 0));
      break;
    case kWater:
      p.Rect(0, 0, 32, 32, M(0, 1));
      for (int n = 0; n < 6; ++n) {
        // A wave is seven texels long and starts at column 23 at most, so it ends by column 29 and
        // isn't cut at the cell's edge.
        const int x = int(Hash(seed, n) % 24), y = int(Hash(n, seed) % 30);
        p.Line(x, y, x + 6, y, M(3, 1));
      }
      break;
    case kBankLeft:
    case kBankRight: {
      const bool left = k == kBankLeft;
      p.Rect(0, 0, 32, 32, M(1, 1));
      for (int y = 0; y < 32; ++y) {
        // The shoreline wanders between columns 14 and 17 and changes every four rows. The pale
        // texel is set after the water, so it wins on the line itself for both banks.
        const int edge = 16 + int(Hash(seed, y / 4) % 4) - 2;
        for (int x = 0; x < 32; ++x) {
          const bool water = left ? x >= edge : x < edge;
          if (water) p.Set(x, y, M(0, 1));
          if (x == edge) p.Set(x, y, kLight);
        }
      }
      break;
    }
    case kRipple:
      p.Rect(0, 0, 32, 32, M(0, 1));
      // The inner ellipse repeats the water's colour, which turns the pale one into a ring.
      p.Ellipse(16, 16, 10, 6, M(3, 2));
      p.Ellipse(16, 16, 8, 4, M(0, 1));
      break;
    case kCliffLeft:
    case kCliffRight:
    case kCliff: {
      p.Ground(1, seed);
      for (int y = 0; y < 32; ++y) {
        // For the full cliff the edge is put at 40, beyond the last column, so rock covers the
        // cell and neither the ink nor the shadow shows. The sided cliffs have an edge of 14-18
        // that changes every three rows.
        const int edge = k == kCliff ? 40 : 14 + int(Hash(seed, y / 3) % 5);
        for (int x = 0; x < 32; ++x) {
          // Counting from the right side for kCliffRight (column 31 becomes 0) lets one loop draw
          // both sides. The rock's bands still use x itself, so they slant the same way in all
          // three kinds.
          const int from_side = k == kCliffRight ? 31 - x : x;
          if (from_side < edge) p.Set(x, y, M(0, (x / 5 + y / 7 + int(v)) % 3));
          if (from_side == edge) p.Set(x, y, kInk);
          if (from_side == edge + 1) p.Set(x, y, M(2, 0));
        }
      }
      break;
    }
    case kCliffTop:
      p.Ground(1, seed);
      p.Rect(0, 0, 32, 14, M(0, 1));
      p.Rect(0, 14, 32, 2, kInk);
      p.Rect(0, 16, 32, 3, M(2, 0));
      break;
    case kRail:
      p.Ground(2, seed);
      // The sleepers come first so that the rails lie on them. The last one starts at row 31 and
      // is cut to a single row by Set. The ink runs along the outer side of each rail.
      for (int y = 1; y < 32; y += 6) p.Rect(4, y, 24, 3, M(1, 1));
      p.Rect(8, 0, 3, 32, M(0, 2));
      p.Rect(21, 0, 3, 32, M(0, 2));
      p.Line(8, 0, 8, 31, kInk), p.Line(23, 0, 23, 31, kInk);
      break;
    case kRailAcross:
      p.Ground(2, seed);
      for (int x = 1; x < 32; x += 6) p.Rect(x, 4, 3, 24, M(1, 1));
      p.Rect(0, 8, 32, 3, M(0, 2));
      p.Rect(0, 21, 32, 3, M(0, 2));
      break;
    case kBridge:
      p.Rect(0, 0, 32, 32, M(0, 1));
      for (int y = 0; y < 32; y += 4) p.Line(0, y, 31, y, M(0, 0));
      p.Rect(0, 0, 3, 32, M(1, 0)), p.Rect(29, 0, 3, 32, M(1, 0));
      break;
    case kBridgeRail:
      p.Rect(0, 0, 32, 32, M(0, 1));
      for (int y = 0; y < 32; y += 4) p.Line(0, y, 31, y, M(0, 0));
      p.Rect(0, 0, 6, 32, M(1, 1));
      for (int y = 2; y < 32; y += 8) p.Rect(0, y, 8, 3, kInk);
      break;
    case kPalisade:
      for (int x = 0; x < 32; ++x) {
        // A stake is eight texels wide: two dark columns, three middle, three light. The loop
        // below then inks the first column as the gap between stakes.
        for (int y = 0; y < 32; ++y) p.Set(x, y, M(0, x % 8 < 2 ? 0 : (x % 8 < 5 ? 1 : 2)));
      }
      for (int x = 0; x < 32; x += 8) p.Line(x, 0, x, 31, kInk);
      break;
    case kTower:
      p.Rect(0, 0, 32, 32, M(0, 1));
      p.Rect(2, 2, 28, 28, kInk);
      p.Rect(4, 4, 24, 24, M(0, 2));
      p.Rect(13, 13, 6, 6, M(3, 1));
      break;
    case kGate:
      p.Ground(3, seed);
      p.Rect(0, 0, 7, 32, M(0, 1)), p.Rect(25, 0, 7, 32, M(0, 1));
      p.Rect(0, 0, 32, 5, M(0, 0));
      break;
    case kStoneWall:
      p.Rect(0, 0, 32, 32, M(1, 1));
      for (int y = 0; y < 32; y += 8) {
        p.Line(0, y, 31, y, M(1, 0));
        // Odd courses shift their joints by six, half a stone: 0, 12, 24 in the first course and
        // 6, 18, 30 in the second.
        for (int x = (y / 8) % 2 * 6; x < 32; x += 12) p.Line(x, y, x, y + 7, M(1, 0));
      }
      break;
    case kFlag:
      p.Ground(3, seed);
      p.Rect(8, 2, 2, 28, kInk);
      p.Rect(10, 3, 14, 5, M(2, 1));
      p.Rect(10, 8, 14, 5, M(3, 1));
      break;
    case kCannon:
      p.Ground(3, seed);
      p.Ellipse(16, 20, 7, 6, M(1, 0));
      p.Rect(14, 4, 5, 14, M(1, 1));
      p.Line(14, 4, 14, 17, kInk);
      break;
    case kFire:
      p.Ground(1, seed, 30);
      for (int n = 0; n < 5; ++n) {
        const float x = 4.0f + float(Hash(seed, n) % 24), y = 8.0f + float(Hash(n, seed) % 18);
        // Three shapes, each smaller, brighter and one texel lower than the one before, so the
        // core sits near the foot of the flame.
        p.Ellipse(x, y, 4, 6, M(0, 1));
        p.Ellipse(x, y + 1, 2.5f, 4, M(3, 1));
        p.Ellipse(x, y + 2, 1, 2, kLight);
      }
      break;
    case kSmoke:
      p.Ground(1, seed, 30);
      p.Ellipse(12, 14, 9, 7, M(2, 1));
      p.Ellipse(20, 20, 8, 6, M(2, 2));
      break;
    case kSnowRock:
      p.Ground(1, seed, 8);
      p.Ellipse(16, 17, 13, 11, kInk);
      p.Ellipse(16, 16, 12, 10, M(0, 1));
      p.Ellipse(14, 12, 9, 5, M(1, 2));
      break;
    case kMine:
      p.Rect(0, 0, 32, 32, M(0, 1));
      p.Ellipse(16, 20, 10, 14, M(1, 1));
      p.Ellipse(16, 21, 7, 12, kInk);
      p.Rect(4, 28, 24, 4, M(1, 0));
      break;
    case kTimber:
      p.Ground(0, seed);
      p.Rect(4, 0, 5, 32, M(1, 1)), p.Rect(23, 0, 5, 32, M(1, 1));
      p.Rect(4, 12, 24, 5, M(1, 2));
      break;
    case kGold:
      p.Ground(0, seed);
      for (int n = 0; n < 7; ++n) {
        p.Ellipse(4.0f + float(Hash(seed, n) % 24), 4.0f + float(Hash(n, seed) % 24), 1.5f, 1.5f, M(2, 2));
      }
      break;
    case kBarrel:
      p.Ground(2, seed);
      for (int n = 0; n < 2; ++n) {
        const float x = 10.0f + 12 * n, y = 12.0f + 8 * n;
        p.Ellipse(x, y, 6, 6, kInk);
        p.Ellipse(x, y, 5, 5, M(0, 1));
        p.Ellipse(x, y, 3, 3, M(0, 2));
      }
      break;
    case kWell:
      p.Ground(0, seed);
      p.Ellipse(16, 16, 11, 11, M(1, 1));
      p.Ellipse(16, 16, 7, 7, kInk);
      p.Rect(5, 15, 22, 2, M(0, 0));
      break;
    case kTent:
      p.Ground(2, seed);
      for (int y = 4; y < 30; ++y) {
        // Widens by a texel on each side every two rows, from 2 at the top to 14 at row 29, so the
        // lines build a triangle. Rows above 17 take the light shade.
        const int half = (y - 4) / 2 + 2;
        p.Line(16 - half, y, 16 + half, y, M(2, y < 17 ? 2 : 1));
      }
      p.Line(16, 4, 16, 29, M(2, 0));
      break;
    case kBones:
      p.Ground(2, seed);
      p.Ellipse(12, 12, 5, 4, M(3, 2));
      p.Set(10, 12, kInk), p.Set(14, 12, kInk);
      p.Line(18, 20, 27, 26, M(3, 2));
      p.Line(18, 26, 27, 20, M(3, 2));
      break;
    case kBroken:
      p.Ground(2, seed);
      p.Rect(2, 4, 12, 22, M(0, 1));
      p.Rect(18, 10, 10, 16, M(0, 0));
      p.Line(2, 4, 14, 12, kInk);
      p.Line(18, 10, 28, 18, kInk);
      break;
    case kCart:
      p.Ground(2, seed);
      p.Rect(8, 6, 16, 20, M(0, 1));
      p.Rect(8, 6, 16, 2, kInk);
      p.Ellipse(7, 10, 3, 4, kInk), p.Ellipse(25, 10, 3, 4, kInk);
      p.Ellipse(7, 22, 3, 4, kInk), p.Ellipse(25, 22, 3, 4, kInk);
      break;
    case kHay:
      p.Ground(0, seed, 6);
      p.Ellipse(16, 16, 11, 9, M(3, 1));
      for (int n = 0; n < 10; ++n) p.Line(8 + n * 2, 10, 8 + n * 2, 22, M(3, n % 3));
      break;
    default:
      // A value without a case of its own becomes plain ground, so the cell is still filled.
      p.Ground(0, seed);
      break;
  }
}

// ---- Bank 0 and the stage banks' catalogues --------------------------------------------

struct Slot {
  Kind kind;
  uint8_t variant;
};

// Bank 0's 80 cells: every cell whose number is a multiple of 16, and
// cells 32-47, are plain ground (the sound file's tone rows name them).
Slot BankZeroSlot(int c) {
  // Has one entry per cell, and c must be within 0-79 as it isn't checked.
  static constexpr Kind kFeatures[80] = {
      kGround,  kPebbles, kHoof,    kRoad,   kCactus,  kRock,     kBoulder,   kBush,  kTree,  kGrass,     kWall,
      kRoof,    kRoofEdge, kFront,  kWindows, kSign,   kGround,   kFence,     kFenceAcross, kWater, kBankLeft,
      kBankRight, kCliffLeft, kCliffRight, kCliff, kRedSand, kRail, kRailAcross, kBridge, kPalisade, kTower, kGate,
      kGround,  kGround,  kGround,  kGround, kGround,  kGround,   kGround,    kGround, kGround, kGround,    kGround,
      kGround,  kGround,  kGround,  kGround, kGround,  kGround,   kFire,      kBurnt, kSnow,  kSnowRock,  kMine,
      kTimber,  kBarrel,  kWell,    kTent,   kBones,   kBroken,   kCart,      kFlag,  kCrack, kPine,      kGround,
      kGrass,   kStoneWall, kSmoke, kCliffTop, kGold,  kHay,      kRipple,    kBridgeRail, kCannon, kPebbles, kHoof,
      kCrack,   kBush,    kTree,    kRock,
  };
  // Cells 32-47 get variants 0-15, sixteen differently speckled grounds. The rest use variant 0,
  // so a kind listed twice, like kPebbles, gives two equal cells.
  return Slot{kFeatures[c], uint8_t(c >= 32 && c < 48 ? c - 32 : 0)};
}

// Each stage's fifteen feature kinds (cells 16g + 1 ... 16g + 15 of its
// bank, variant g); cells 16g are its ground.
constexpr Kind kStageFeatures[10][15] = {
    {kRoad, kWall, kRoof, kRoofEdge, kFront, kWindows, kSign, kFence, kFenceAcross, kBarrel, kWell, kCart, kTent, kHoof, kCactus},
    {kCliffLeft, kCliffRight, kCliff, kRock, kBoulder, kRoad, kCactus, kBones, kRedSand, kBush, kCliffTop, kPebbles, kCrack, kTent, kCart},
    {kRail, kRailAcross, kRoad, kRock, kCactus, kCart, kRoof, kFence, kFenceAcross, kBarrel, kTent, kBoulder, kBush, kPebbles, kHoof},
    {kCrack, kRock, kBoulder, kBankLeft, kBankRight, kBones, kCactus, kBush, kRoad, kBridge, kRedSand, kPebbles, kCliffLeft, kCliffRight, kHoof},
    {kCliff, kMine, kTimber, kCart, kRail, kGold, kRock, kBoulder, kBarrel, kRoad, kCliffLeft, kCliffRight, kCliffTop, kPebbles, kTent},
    {kBroken, kWall, kRoofEdge, kFront, kBones, kRoad, kFence, kWell, kCart, kTent, kBarrel, kSign, kRock, kCactus, kCrack},
    {kGrass, kFire, kBurnt, kBush, kTree, kHay, kRoad, kFence, kSmoke, kRock, kCart, kFenceAcross, kTent, kGrass, kBurnt},
    {kSnowRock, kSnow, kPine, kRock, kBoulder, kRoad, kCliffLeft, kCliffRight, kCliff, kBridge, kBush, kTent, kPebbles, kSnow, kTree},
    {kWater, kBankLeft, kBankRight, kBridge, kBridgeRail, kRipple, kRock, kBush, kTree, kRoad, kFlag, kFence, kGrass, kPebbles, kHoof},
    {kPalisade, kTower, kGate, kStoneWall, kFlag, kCannon, kTent, kBarrel, kRoad, kWell, kCart, kFence, kWall, kRoof, kSign},
};

// Splits the cell number into group g and place i; the bank counts from 1 and must not pass 10.
// Bank 3's cell 37 gives g = 2 and i = 5, which is kCactus, variant 2.
Slot StageSlot(int bank, int cb) {
  const int g = cb / 16, i = cb % 16;
  // The smallest variant here is 31, above bank 0's 0-15, and the step of 11 per bank keeps the
  // first groups of different banks apart. Bank 3's group 2 takes 55.
  if (i == 0) return Slot{kGround, uint8_t(20 + bank * 11 + g)};
  return Slot{kStageFeatures[bank - 1][i - 1], uint8_t(g)};
}

// The last cell of a bank whose four tiles lie on its pages.
int CellsOf(int bank) {
  // The result is a count, one past the last cell's number, and BankPages loops up to it. One page
  // of 225 tiles gives 221 / 4 + 1 = 56 cells, whose 224 tiles fit with one place left over.
  const int images = larchdisc::kBankTable[bank].images;
  return bank == 0 ? 80 : (images * 225 - 4) / 4 + 1;
}

// A page is 15 x 15 tiles of 16 texels and slot must be 0-224. The 8 added here is taken off again
// when writing, so slot 17 (column 2, row 1) starts at texel (32, 16).
void PutTile(Page& page, int slot, const Cell& cell, int quarter) {
  const int ox = (slot % 15) * 16 + 8, oy = (slot / 15) * 16 + 8;
  // Quarters: 0 lower left, 1 upper left, 2 lower right, 3 upper right.
  const int cx = (quarter >> 1) * 16, cy = (quarter & 1) ? 0 : 16;
  // Bit 1 of the quarter chose the right half and bit 0 the upper one, the same numbering as the
  // bits of KindWalls. If one changed alone, walls would no longer lie under their pictures.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) page.px[size_t(oy - 8 + y) * 240 + size_t(ox - 8 + x)] = cell.px[cy + y][cx + x];
  }
}

// ---- Colours ------------------------------------------------------------------------------

// 15-bit colour from 8-bit channels (bit 15 set, so black is not clear).
constexpr uint16_t C15(int r, int g, int b) { return uint16_t(0x8000 | (b >> 3) << 10 | (g >> 3) << 5 | (r >> 3)); }

// Plain ints leave room for Palette's brightened values, which can pass 255 before they are
// limited.
struct Rgb {
  int r, g, b;
};
// A palette of an outline, four materials (dark, mid, light) and two light colours.
void Palette(uint16_t* out, Rgb outline, Rgb a, Rgb b, Rgb c, Rgb d, Rgb light, Rgb white) {
  // Writes 16 entries from `out` on, which the caller must provide. Entry 0 is the one without bit
  // 15, so it stays clear while a black made by C15 does not.
  out[0] = 0;
  out[1] = C15(outline.r, outline.g, outline.b);
  const Rgb materials[4] = {a, b, c, d};
  for (int m = 0; m < 4; ++m) {
    const Rgb& x = materials[m];
    // From a middle value of 100 the dark shade is 60 and the light one 145.
    out[2 + 3 * m] = C15(x.r * 3 / 5, x.g * 3 / 5, x.b * 3 / 5);
    out[3 + 3 * m] = C15(x.r, x.g, x.b);
    // The limit matters for bright colours: 200 would give 270, and 270 >> 3 is 33, which no
    // longer fits five bits and would spill into the next channel.
    out[4 + 3 * m] = C15(std::min(255, x.r * 5 / 4 + 20), std::min(255, x.g * 5 / 4 + 20), std::min(255, x.b * 5 / 4 + 20));
  }
  out[14] = C15(light.r, light.g, light.b);
  out[15] = C15(white.r, white.g, white.b);
}

}  // namespace

// The number goes through the same slot lookup here as in BankZeroPalette and BankZeroWalls, so a
// cell's picture, palette and walls always come from one kind. The stage functions pair up the
// same way.
Cell BankZeroCell(int c) {
  Cell cell{};
  const Slot s = BankZeroSlot(c);
  Draw(s.kind, s.variant, cell);
  return cell;
}

Cell StageCell(int bank, int cb) {
  Cell cell{};
  const Slot s = StageSlot(bank, cb);
  Draw(s.kind, s.variant, cell);
  return cell;
}

int BankZeroPalette(int c) { return kKindPalette[BankZeroSlot(c).kind]; }
int StagePalette(int bank, int cb) { return kKindPalette[StageSlot(bank, cb).kind]; }
int BankZeroWalls(int c) { return KindWalls(BankZeroSlot(c).kind); }
int StageWalls(int bank, int cb) { return KindWalls(StageSlot(bank, cb).kind); }

// Draws each cell once and spreads its quarters over four consecutive tile numbers, lower left
// first. Texels of tiles no cell reaches stay 0.
std::vector<Page> BankPages(int bank) {
  const int images = larchdisc::kBankTable[bank].images;
  std::vector<Page> pages(size_t(images), Page{240, 240, std::vector<uint8_t>(240 * 240, 0)});
  const int cells = CellsOf(bank);
  for (int c = 0; c < cells; ++c) {
    const Cell cell = bank == 0 ? BankZeroCell(c) : StageCell(bank, c);
    // Stage tiles are numbered on from bank 0's, whose 80 cells take tiles 0-319.
    const int first = bank == 0 ? 4 * c : 320 + 4 * c;
    for (int q = 0; q < 4; ++q) {
      const int t = first + q;
      const int page = bank == 0 ? t / 225 : (t - 320) / 225;
      // Skips tiles beyond the bank's page count. That can matter for bank 0, whose cell count is
      // fixed at 80; for a stage CellsOf has already fitted the count to the pages.
      if (page >= images) continue;
      // For a stage the page is counted from tile 320 but the slot from tile 0. Tile 320 lands on
      // page 0 in slot 95, tile 450 in slot 0, tile 544 in slot 94, and tile 545 opens page 1 at
      // slot 95 again. Whoever looks a tile up must use the same two rules.
      PutTile(pages[size_t(page)], t % 225, cell, q);
    }
  }
  return pages;
}

// Sixteen palettes of 16, where the block at 16 * p is palette p of kKindPalette. The order of the
// materials is a contract with Draw: kSnow paints with material 1, so palette 7 has its near-white
// there, and kWater uses material 0 of palette 4, the blue.
std::vector<uint16_t> BackgroundColours() {
  std::vector<uint16_t> c(256, 0);
  const Rgb dark{40, 24, 16};
  Palette(&c[0], dark, {200, 168, 112}, {140, 96, 56}, {96, 136, 64}, {150, 150, 140}, {236, 220, 180}, {255, 248, 232});
  Palette(&c[16], dark, {150, 100, 60}, {176, 60, 48}, {200, 168, 112}, {60, 60, 72}, {240, 208, 96}, {255, 255, 240});
  Palette(&c[32], {48, 16, 16}, {184, 84, 56}, {220, 140, 80}, {120, 72, 104}, {140, 90, 60}, {240, 200, 160}, {255, 240, 224});
  Palette(&c[48], {16, 16, 16}, {150, 150, 160}, {120, 80, 48}, {176, 156, 120}, {72, 72, 80}, {230, 230, 240}, {255, 255, 255});
  Palette(&c[64], {16, 24, 56}, {48, 96, 176}, {200, 176, 120}, {72, 128, 64}, {120, 176, 224}, {220, 240, 255}, {255, 255, 255});
  Palette(&c[80], {16, 40, 16}, {72, 140, 56}, {40, 96, 48}, {120, 84, 48}, {224, 200, 64}, {200, 232, 160}, {255, 255, 232});
  Palette(&c[96], {24, 8, 8}, {220, 88, 32}, {60, 52, 48}, {128, 124, 120}, {248, 208, 48}, {255, 240, 160}, {255, 255, 255});
  Palette(&c[112], {24, 32, 48}, {128, 128, 136}, {208, 224, 240}, {56, 104, 72}, {120, 96, 72}, {240, 248, 255}, {255, 255, 255});
  Palette(&c[128], {12, 8, 8}, {96, 72, 56}, {140, 100, 60}, {220, 184, 64}, {248, 224, 120}, {232, 216, 180}, {255, 250, 230});
  Palette(&c[144], {24, 24, 24}, {140, 128, 110}, {130, 130, 130}, {150, 140, 90}, {220, 212, 190}, {232, 228, 220}, {255, 255, 255});
  Palette(&c[160], dark, {130, 90, 50}, {140, 140, 140}, {56, 80, 176}, {184, 48, 48}, {220, 196, 140}, {255, 255, 255});
  // Palettes 11-15 repeat palette 0, so a number without colours of its own still shows something
  // sensible.
  for (int p = 11; p < 16; ++p) std::copy(c.begin(), c.begin() + 16, c.begin() + 16 * p);
  return c;
}

// Materials keep their roles from palette to palette, so one figure can be recoloured: material 1
// is the shirt that Rider and Bandit draw, blue in palette 0 and red in palette 1. Index 14 is the
// gold of the gun and the badge.
std::vector<uint16_t> SpriteColours() {
  std::vector<uint16_t> c(256, 0);
  const Rgb ink{16, 12, 12};
  // 0 the rider: horse, shirt, hat and skin, grey, then gold and red.
  Palette(&c[0], ink, {150, 90, 48}, {56, 96, 176}, {216, 168, 120}, {170, 170, 176}, {248, 216, 72}, {224, 56, 40});
  // 1-3 the riders against him, 4 shots and sparks, 5 the blasts, 6 items.
  Palette(&c[16], ink, {110, 70, 40}, {176, 48, 48}, {216, 168, 120}, {90, 90, 96}, {248, 216, 72}, {255, 255, 255});
  Palette(&c[32], ink, {90, 90, 90}, {64, 128, 64}, {216, 168, 120}, {140, 110, 80}, {248, 216, 72}, {255, 255, 255});
  Palette(&c[48], ink, {60, 40, 30}, {120, 60, 140}, {216, 168, 120}, {200, 200, 200}, {248, 216, 72}, {255, 255, 255});
  Palette(&c[64], ink, {255, 240, 160}, {255, 160, 48}, {220, 60, 30}, {200, 200, 220}, {255, 255, 200}, {255, 255, 255});
  Palette(&c[80], ink, {255, 200, 64}, {232, 96, 32}, {120, 100, 90}, {80, 70, 64}, {255, 248, 200}, {255, 255, 255});
  Palette(&c[96], ink, {240, 200, 56}, {72, 168, 216}, {72, 176, 72}, {224, 72, 72}, {255, 255, 200}, {255, 255, 255});
  for (int p = 7; p < 16; ++p) std::copy(c.begin(), c.begin() + 16, c.begin() + 16 * p);
  return c;
}

std::vector<uint16_t> CharacterColours() {
  // Colour k: 1 the letters' ink, 2 their shadow, 3-13 the logo's and the
  // icons' pieces.
  static constexpr Rgb kInks[16] = {
      {255, 255, 255}, {255, 232, 96}, {255, 160, 64}, {112, 224, 255}, {128, 232, 112}, {176, 176, 184},
      {255, 96, 80},   {255, 176, 208}, {255, 216, 32}, {200, 200, 255}, {255, 255, 255}, {255, 232, 96},
      {255, 160, 64},  {112, 224, 255}, {128, 232, 112}, {176, 176, 184},
  };
  // 48 palettes of 16. The inks repeat after 16, so palettes 4, 20 and 36 are equal, and entries
  // 0, 14 and 15 remain clear.
  std::vector<uint16_t> c(768, 0);
  for (int k = 0; k < 48; ++k) {
    uint16_t* p = &c[size_t(16 * k)];
    const Rgb ink = kInks[k % 16];
    p[1] = C15(ink.r, ink.g, ink.b);
    p[2] = C15(24, 16, 16);
    // The logo's wood and gold, the icons' colours.
    const Rgb pieces[11] = {{96, 56, 24},  {150, 96, 48},  {200, 140, 72}, {240, 200, 96}, {255, 240, 176}, {176, 40, 32},
                            {232, 80, 56}, {56, 96, 176}, {120, 168, 232}, {160, 160, 168}, {255, 255, 255}};
    // Indices 3-13 are the same in all 48 palettes. The logo and the icons use just these, so
    // their look doesn't depend on the palette picked for them; letters change colour through
    // index 1.
    for (int i = 0; i < 11; ++i) p[3 + i] = C15(pieces[i].r, pieces[i].g, pieces[i].b);
  }
  return c;
}

std::vector<uint16_t> PlaneColours() {
  std::vector<uint16_t> c(6 * 256, 0);
  static constexpr Rgb kTints[6] = {{120, 80, 40}, {60, 40, 100}, {40, 90, 60}, {140, 50, 40}, {70, 70, 80}, {90, 90, 90}};
  for (int row = 0; row < 6; ++row) {
    for (int p = 0; p < 16; ++p) {
      const Rgb t = kTints[row];
      // All 16 palettes of a row are the same, so the row alone decides the tint. The second
      // material is the tint at half strength, from which PlanePage takes its frame and dust.
      Palette(&c[size_t(256 * row + 16 * p)], {16, 12, 12}, t, {t.r / 2, t.g / 2, t.b / 2}, {232, 200, 120},
              {200, 200, 210}, {255, 232, 160}, {255, 255, 255});
    }
  }
  return c;
}

std::vector<uint16_t> Row1Colours() {
  std::vector<uint16_t> c(16, 0);
  // A grey ramp: entry 1 is 16 and entry 15 is 240, so full white isn't reached. Entry 0 stays
  // clear.
  for (int i = 1; i < 16; ++i) c[size_t(i)] = C15(16 * i, 16 * i, 16 * i);
  return c;
}

// ---- Sprites ------------------------------------------------------------------------------

namespace {

// A 32 x 32 figure of sprite indices (0 clear), drawn as a cell is.
using Figure = Cell;

// The rider on his horse seen from above and behind, galloping up the
// screen: `lean` -1 left, 0 straight, 1 right; `step` the gallop's phase.
Figure Rider(int lean, int step) {
  // The figure starts out clear, and Outline needs that: it inks only texels that are still 0.
  Figure f{};
  Pen p{f};
  const int dx = 3 * lean;
  // The horse: body, neck and head ahead (up), legs by the gallop.
  p.Ellipse(16, 19, 6, 10, M(0, 1));
  // The neck moves by half the lean and the head by all of it, which bends the horse into the
  // turn. The division is in floats, so a lean of 3 gives 1.5 and not 1.
  p.Ellipse(16 + dx / 2.0f, 8, 3.5f, 6, M(0, 1));
  p.Ellipse(16 + dx, 3, 2.5f, 3, M(0, 2));
  // Diagonal legs move together: in step 1 the front left and back right legs are three rows lower
  // and the other two three rows higher. Step 0 swaps them.
  const int legs = step ? 3 : -3;
  p.Rect(10, 12 + legs, 3, 6, M(0, 0)), p.Rect(19, 12 - legs, 3, 6, M(0, 0));
  p.Rect(10, 24 - legs, 3, 6, M(0, 0)), p.Rect(19, 24 + legs, 3, 6, M(0, 0));
  p.Rect(15, 27, 2, 5, M(0, 0));  // the tail
  // The rider: shoulders, arms, hat.
  p.Ellipse(16 + dx / 2.0f, 17, 6, 4, M(1, 1));
  p.Rect(9 + dx, 15, 3, 6, M(1, 0)), p.Rect(20 + dx, 15, 3, 6, M(1, 0));
  // Hat and face go over the shoulders because they are drawn later; the rider is seen from above.
  p.Ellipse(16 + dx / 2.0f, 15, 5, 3.5f, M(2, 0));
  p.Ellipse(16 + dx / 2.0f, 15, 3, 2.2f, M(2, 2));
  // His gun, gold.
  p.Rect(21 + dx, 10, 2, 6, 14);
  p.Outline();
  return f;
}

// A bandit on foot, a shot, a blast and an item, for the sheets' other
// places.
Figure Bandit(int variant) {
  Figure f{};
  Pen p{f};
  p.Ellipse(16, 18, 6, 5, M(1, 1));
  p.Ellipse(16, 14, 4, 3, M(2, 0));
  // The variant lowers one arm and raises the other by 0-2 rows. It counts modulo 3, so variants 0
  // and 3 give the same figure.
  p.Rect(9, 16 + variant % 3, 3, 7, M(1, 0)), p.Rect(20, 16 - variant % 3, 3, 7, M(1, 0));
  p.Rect(14, 22, 2, 6, M(0, 0)), p.Rect(17, 22, 2, 6, M(0, 0));
  p.Outline();
  return f;
}

// Sits around (8, 8) in the upper left quarter, as do the turret, the dynamite, the emblem and the
// glove. Each fills a single 16 x 16 sprite, which PutSprite cuts out at (0, 0).
Figure Shot() {
  Figure f{};
  Pen p{f};
  p.Ellipse(8, 8, 2.5f, 3.5f, M(0, 1));
  p.Ellipse(8, 8, 1.2f, 2, 14);
  return f;
}

// A gun in a hut turning through four poses (the turrets).
Figure Turret(int pose) {
  Figure f{};
  Pen p{f};
  p.Rect(3, 6, 10, 8, M(1, 0));
  // The barrel's end moves two columns per pose: x 6, 8, 10 and 12 for poses 0 to 3. Pose 1 points
  // straight down the screen.
  p.Line(8, 8, 8 + (pose - 1) * 2, 14, M(0, 1));
  p.Outline();
  return f;
}

// A lawman with a badge (the guards), and a covered wagon (the obstacle).
Figure Guard(int step) {
  Figure f = Bandit(step);
  Pen p{f};
  // Bandit has already run its outline, but the badge lies wholly inside the body and needs none.
  p.Ellipse(16, 17, 2, 2, 14);
  return f;
}

Figure Wagon() {
  Figure f{};
  Pen p{f};
  p.Rect(4, 8, 24, 16, M(1, 0));
  p.Ellipse(16, 10, 12, 6, M(0, 1));
  p.Ellipse(8, 26, 4, 4, M(2, 0)), p.Ellipse(24, 26, 4, 4, M(2, 0));
  p.Outline();
  return f;
}

Figure Dynamite() {
  Figure f{};
  Pen p{f};
  p.Rect(8, 9, 3, 6, M(1, 1));
  p.Rect(8, 4, 1, 2, 14);
  p.Outline();
  return f;
}

Figure Blast(int size) {
  Figure f{};
  Pen p{f};
  // The outer radius is 4, 7, 10 and 13 for sizes 0 to 3, with brighter layers inside. There is no
  // outline.
  p.Ellipse(16, 16, 4.0f + 3 * size, 4.0f + 3 * size, M(1, 1));
  p.Ellipse(16, 16, 2.5f + 2 * size, 2.5f + 2 * size, M(0, 1));
  p.Ellipse(16, 16, 1.0f + size, 1.0f + size, 14);
  return f;
}

// The stage clear's emblem, three pieces: a sheriff's star, a horseshoe and
// a rosette.
Figure Emblem(int piece) {
  Figure f{};
  Pen p{f};
  if (piece == 0) {
    for (int k = 0; k < 5; ++k) {
      // Points lie a fifth of a turn apart, starting a quarter turn back. As y grows downwards,
      // the first one points up, to (8, 2).
      const float a = 6.2832f * float(k) / 5 - 1.5708f;
      const int tx = 8 + int(6.5f * std::cos(a)), ty = 8 + int(6.5f * std::sin(a));
      for (int w = -1; w <= 1; ++w) p.Line(8 + w, 8, tx + w, ty, M(3, 2));
    }
    p.Ellipse(8, 8, 3, 3, M(3, 2));
    p.Ellipse(8, 8, 1.2f, 1.2f, kLight);
  } else if (piece == 1) {
    p.Ellipse(8, 8, 6.5f, 6.5f, M(2, 1));
    // Drawing with 0 erases: first the hole, then the opening at the bottom. It has to happen
    // before Outline, which then inks the inner side of the shoe as well.
    p.Ellipse(8, 8, 3.5f, 3.5f, 0);
    p.Rect(5, 11, 6, 4, 0);
  } else {
    p.Ellipse(8, 7, 5.5f, 5.5f, M(1, 2));
    p.Ellipse(8, 7, 3, 3, kLight);
    p.Line(5, 11, 3, 15, M(1, 1));
    p.Line(11, 11, 13, 15, M(1, 1));
  }
  p.Outline();
  return f;
}

// The cursor of the name entry: a pointing glove.
Figure Glove() {
  Figure f{};
  Pen p{f};
  p.Ellipse(8, 9, 5, 4, M(3, 2));
  p.Rect(8, 3, 6, 3, M(3, 2));
  p.Outline();
  return f;
}

// Copies a 16 x 16 window of the figure into sprite `number`, counted 225 to a page from zero. A
// number past the last page is dropped without notice. qx and qy may be 16 at most, or the window
// leaves the figure.
void PutSprite(std::vector<Page>& pages, int number, const Figure& f, int qx, int qy) {
  const int page = number / 225, slot = number % 225;
  if (page < 0 || page >= int(pages.size())) return;
  const int ox = (slot % 15) * 16 + 8, oy = (slot / 15) * 16 + 8;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) pages[size_t(page)].px[size_t(oy - 8 + y) * 240 + size_t(ox - 8 + x)] = f.px[qy + y][qx + x];
  }
}

// A 32 x 32 figure as four patterns: upper left p, upper right p + 1, lower
// left p + 8, lower right p + 9.
void PutFigure(std::vector<Page>& pages, int p, const Figure& f) {
  // The lower half lies 8 numbers on, so patterns form rows of eight: figure 2 takes 2, 3, 10 and
  // 11. Neighbours on a row are 2 apart and the next row of figures starts 16 later, which is why
  // the numbers in SpritePages step by 2 and 16.
  PutSprite(pages, p, f, 0, 0);
  PutSprite(pages, p + 1, f, 16, 0);
  PutSprite(pages, p + 8, f, 0, 16);
  PutSprite(pages, p + 9, f, 16, 16);
}

}  // namespace

std::vector<Page> SpritePages() {
  std::vector<Page> pages(10, Page{240, 240, std::vector<uint8_t>(240 * 240, 0)});
  // The rider: straight (2 and 18, the gallop's two steps), leaning left
  // (34, 50) and right (66, 82).
  const int leans[3] = {0, -1, 1};
  for (int l = 0; l < 3; ++l) {
    for (int step = 0; step < 2; ++step) PutFigure(pages, 2 + 32 * l + 16 * step, Rider(leans[l], step));
  }
  // Bandits, shots, blasts (bank 0's second half), the cursor (bank 1's 207).
  for (int v = 0; v < 4; ++v) PutFigure(pages, 128 + 2 * v, Bandit(v));
  // Each of these is the next variant of the bandit 16 numbers below, so its arms are at other
  // heights.
  for (int v = 0; v < 4; ++v) PutFigure(pages, 144 + 2 * v, Bandit(v + 1));
  PutSprite(pages, 160, Shot(), 0, 0);
  // The riders' bullet (212) and its burst (213-215), small blasts.
  PutSprite(pages, 212, Shot(), 0, 0);
  // The window at (8, 8) takes the middle of the figure, where the blast is centred. Sizes 0 and 1
  // fit into its 16 texels; size 2, with a radius of 10, is cut at the sprite's edges.
  for (int s = 0; s < 3; ++s) PutSprite(pages, 213 + s, Blast(s), 8, 8);
  // The stick of dynamite (161), the turrets' poses (232-235, set 2's
  // 236-239), the guards (96, 112) and the obstacle's wagon (98).
  PutSprite(pages, 161, Dynamite(), 0, 0);
  for (int pose = 0; pose < 8; ++pose) PutSprite(pages, 232 + pose, Turret(pose % 4), 0, 0);
  PutFigure(pages, 96, Guard(0));
  PutFigure(pages, 112, Guard(1));
  PutFigure(pages, 98, Wagon());
  // The window sniper: a gunman (100) and leaning out to fire (116).
  PutFigure(pages, 100, Bandit(2));
  PutFigure(pages, 116, Guard(3));
  for (int s = 0; s < 4; ++s) PutFigure(pages, 176 + 2 * s, Blast(s));
  // Banks count 256 numbers but pages hold 225, so number 463 ends up on page 2 in slot 13.
  PutSprite(pages, 256 + 207, Glove(), 0, 0);
  // The emblem's pieces, bank 7's 56-58 (bank 3 through the latch at 4).
  for (int e = 0; e < 3; ++e) PutSprite(pages, 7 * 256 + 56 + e, Emblem(e), 0, 0);
  return pages;
}

// ---- Characters ------------------------------------------------------------------------------

namespace {

// The game's code of a printable character (titles/larch/data/texts.cpp).
int GlyphOf(int code) {
  // Codes 0-9 are digits, 10-35 letters and 37-46 the marks: 12 is 'C' and 40 is '?'. Code 36 and
  // anything above 46 give 0, which CharacterPages takes as nothing to draw.
  if (code < 10) return '0' + code;
  if (code < 36) return 'A' + code - 10;
  static constexpr char kMarks[] = ".-!?:,'/#=";
  if (code >= 37 && code <= 46) return kMarks[code - 37];
  return 0;
}

void CharPut(Page& p, int code, int x, int y, uint8_t v) {
  // A page has 31 x 31 characters of 8 x 8 texels, so code 256 is column 8, row 8, at texel (64,
  // 64). The page is the caller's choice; the code is merely reduced to a place on it.
  const int c = code % 961;
  // The page image starts at texel (4, 4) of the page.
  const int ox = (c % 31) * 8, oy = (c / 31) * 8;
  // Texels outside the character's own square are dropped, so a drawing can't run into its
  // neighbour.
  if (x >= 0 && y >= 0 && x < 8 && y < 8) p.px[size_t(oy + y) * 248 + size_t(ox + x)] = v;
}

// The status icons: a hat (lives), a spur (speed), a bullet (shot A), a
// star (shot B); and the three parts of the stock icon, a badge.
void Icon(Page& p, int code) {
  static constexpr const char* kIcons[7][8] = {
      {"........", "...hh...", "..hhhh..", "..hHhh..", "hhhhhhhh", ".hhhhhh.", "........", "........"},
      {"........", ".s...s..", "..s.s...", "...S....", "..s.s...", ".s...s..", "........", "........"},
      {"........", "...gg...", "..gGGg..", "..gGGg..", "..gGGg..", "..cccc..", "..cccc..", "........"},
      {"...r....", "..rrr...", "rrrRrrr.", ".rrrrr..", ".rr.rr..", ".r...r..", "........", "........"},
      {"........", "..bbbbbb", ".bBBBBBB", "bBBgggBB", "bBBgggBB", ".bBBBBBB", "..bbbbbb", "........"},
      {"........", "bbbbbbbb", "BBBBBBBB", "BggGggBB", "BggGggBB", "BBBBBBBB", "bbbbbbbb", "........"},
      {"........", "bbbbbb..", "BBBBBBb.", "BBgggBBb", "BBgggBBb", "BBBBBBb.", "bbbbbb..", "........"},
  };
  // Takes codes 113-119 only. 116-119 pick rows 0-3 of the table and 113-115 rows 4-6, the three
  // parts of the badge.
  const int index = code >= 116 ? code - 116 : 4 + (code - 113);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The letters stand for colour indices among the pieces of CharacterColours; some share one,
      // as 'h' and 'c' do with 4. Dots leave the texel clear.
      switch (kIcons[index][y][x]) {
        case 'h': CharPut(p, code, x, y, 4); break;
        case 'H': CharPut(p, code, x, y, 6); break;
        case 's': CharPut(p, code, x, y, 12); break;
        case 'S': CharPut(p, code, x, y, 13); break;
        case 'g': CharPut(p, code, x, y, 6); break;
        case 'G': CharPut(p, code, x, y, 7); break;
        case 'c': CharPut(p, code, x, y, 4); break;
        case 'r': CharPut(p, code, x, y, 9); break;
        case 'R': CharPut(p, code, x, y, 13); break;
        case 'b': CharPut(p, code, x, y, 10); break;
        case 'B': CharPut(p, code, x, y, 11); break;
        default: break;
      }
    }
  }
}

// The logo: "LARCH" in big letters of wood with a gold edge, 224 x 56
// texels from the 5 x 7 font at four times, over a rope line.
uint8_t LogoTexel(int x, int y) {
  static constexpr char kWord[] = "LARCH";
  // Returns before the subtraction below could go negative. The five letters then start every 40
  // texels, from column 12.
  if (x < 12) return 0;
  const int letter = (x - 12) / 40, lx = (x - 12) % 40, ly = y - 8;
  // Has to come before the checks for the letters, which return 0 for rows this far down. The two
  // colours alternate every four texels.
  if (y >= 48 && y < 51) return ((x / 4) % 2) ? 6 : 5;  // the rope
  if (letter < 0 || letter > 4 || lx >= 32 || ly < 0 || ly >= 35) return 0;
  const uint8_t bits = pixelart::GlyphRow5x7(kWord[letter], ly / 5);
  // A font pixel covers 6 x 5 texels here, so a glyph is 30 wide and 35 high, in rows 8-42.
  // Columns 30 and 31 give col = 5, which the next line rejects.
  const int col = lx / 6;
  if (col > 4 || !(bits & (0x10 >> col))) return 0;
  const int ix = lx % 6, iy = ly % 5;
  // The last texel column of each font pixel stays clear, which splits the strokes into upright
  // boards.
  if (ix == 5) return 0;
  if (iy == 0 || ix == 0) return 7;         // the gold edge
  // Yields indices 3-5, the three wood colours, in diagonal stripes. In letter 1, ix = 2 and iy =
  // 2 give 3 + 5 % 3 = 5.
  return uint8_t(3 + (ix + iy + letter) % 3);  // wood grain
}

}  // namespace

void LogoCells(uint8_t codes[7][28], uint8_t colours[7][28]) {
  for (int line = 0; line < 7; ++line) {
    for (int k = 0; k < 28; ++k) {
      // Holds the code less 256, which fits a byte as the highest is 195. The formula must match
      // the one CharacterPages uses to place the pieces from 256 on.
      codes[line][k] = uint8_t(line * 28 + k);
      colours[line][k] = 20;
    }
  }
}

std::vector<Page> CharacterPages() {
  // Just the first page is drawn on: the highest code used, 529, is below the 961 that a page
  // holds. The other two are returned blank.
  std::vector<Page> pages(3, Page{248, 248, std::vector<uint8_t>(248 * 248, 0)});
  Page& p = pages[0];
  for (int code = 0; code < 47; ++code) {
    const int ch = GlyphOf(code);
    if (ch == 0) continue;
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
      for (int k = 0; k < 5; ++k) {
        if (!(bits & (0x10 >> k))) continue;
        // Ink takes columns 1-5 and rows 0-6, and the shadow lies one texel right and down, in
        // columns 2-6 and rows 1-7. Both stay inside the 8 x 8 character.
        CharPut(p, code, 1 + k, r, 1);
        CharPut(p, code, 2 + k, r + 1, 2);
      }
    }
    // The shadow under the ink, not over it.
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
      for (int k = 0; k < 5; ++k) {
        if (bits & (0x10 >> k)) CharPut(p, code, 1 + k, r, 1);
      }
    }
  }
  for (int code : {113, 114, 115, 116, 117, 118, 119}) Icon(p, code);
  // The logo's 196 pieces from code 256, and the mark after it (524-529).
  for (int line = 0; line < 7; ++line) {
    for (int k = 0; k < 28; ++k) {
      const int code = 256 + line * 28 + k;
      for (int y = 0; y < 8; ++y) {
        // Cuts the 224 x 56 logo into 28 x 7 characters by asking for each texel at its place in
        // the whole picture.
        for (int x = 0; x < 8; ++x) CharPut(p, code, x, y, LogoTexel(k * 8 + x, line * 8 + y));
      }
    }
  }
  for (int k = 0; k < 6; ++k) {
    const int code = 524 + k;
    for (int y = 1; y < 7; ++y) {
      for (int x = 1; x < 7; ++x) {
        const bool ring = (x == 1 || x == 6 || y == 1 || y == 6);
        // The first three marks are an empty frame and the last three have it filled with the
        // shadow colour.
        CharPut(p, code, x, y, ring ? 1 : uint8_t(k < 3 ? 0 : 2));
      }
    }
  }
  return pages;
}

Page PlanePage() {
  Page p{256, 256, std::vector<uint8_t>(256 * 256, 0)};
  // Characters of the plane, by code (u = code & 31, v = code >> 5): 1 a
  // frame corner, 2 its edge across, 3 its edge down, 4 the field, 5 a
  // star, 6 dust.
  auto put = [&](int code, int x, int y, uint8_t v) {
    // 32 x 32 characters on a 256-texel page; x and y must be 0-7, as nothing checks them.
    // Character 0 is never written and stays clear.
    p.px[size_t(((code >> 5) & 31) * 8 + y) * 256 + size_t((code & 31) * 8 + x)] = v;
  };
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      put(1, x, y, (x < 2 || y < 2) ? 7 : 3);
      put(2, x, y, y < 2 ? 7 : (y < 4 ? 4 : 3));
      put(3, x, y, x < 2 ? 7 : (x < 4 ? 4 : 3));
      put(4, x, y, 3);
      // A plus sign around (3, 3): the arms reach two texels each way, so nine texels take colour
      // 14 and the rest the field's colour.
      put(5, x, y, (x == 3 || y == 3) && std::abs(x - 3) + std::abs(y - 3) < 3 ? 14 : 3);
      // Picks about one texel in seven along slanted lines, for instance (0, 0), (7, 0) and (5,
      // 1).
      put(6, x, y, (x + 2 * y) % 7 == 0 ? 5 : 3);
    }
  }
  return p;
}

}  // namespace larchdata
