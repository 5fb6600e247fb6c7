// ILEX's placeholder stages' pictures: the three background sheets (0 the
// terrain the probes read: floors, ledges, walls and ladders; 1 the
// scenery of the open stages; 2 that of the caves, the fire fields, the
// tower and the castle), the stages' palette blocks, the hero's and the
// shot's sprites. A tile's index 1 is the back colour of its stage (sky or
// darkness), so scenery tiles stand in front of it; the terrain lies on
// palette row 0, the sky on row 1, trees and houses on row 2, the caves'
// and buildings' details on row 3, fire on row 4 and water on row 5 (the
// rows the colour cycling of stages 3 and 0 changes).
#include <initializer_list>

#include "titles/ilex/data/image_layout.h"
#include "titles/ilex/data/rom_layout.h"
#include "tools/ilex_data/ilex_data.h"
#include "tools/ilex_data/stage_tiles.h"
#include "tools/pixelart/pixelart.h"
#include "tools/timwrite/timwrite.h"

namespace ilexbuild {

namespace {

using namespace ilexdata;
using pixelart::Picture;
using pixelart::FillRect;
using pixelart::FillEllipse;
using pixelart::Line;

uint16_t Opaque(uint16_t c) { return c == 0 ? 0x8000 : c; }

// A tile's 16 x 16 pixels at its sheet position.
class Sheets {
 public:
  explicit Sheets(Picture& p) : p_(p) {}
  template <typename Draw>
  void Tile(int sheet, int code, Draw draw) {
    Picture t(16, 16, 1);
    draw(t);
    pixelart::Blit(p_, t, sheet * 256 + (code & 15) * 16, (code >> 4) * 16);
  }

 private:
  Picture& p_;
};

// Scattered dots of colour c over a tile, by a seed.
void Speckle(Picture& t, uint32_t seed, int n, uint8_t c, int y0 = 0) {
  for (int i = 0; i < n; ++i) {
    const uint32_t h = pixelart::Hash(seed, uint32_t(i), 77);
    t.Set(int(h % 16), y0 + int(h / 16 % uint32_t(16 - y0)), c);
  }
}

// Rock: the caves' ground fill, and their ceiling (on the scenery sheet,
// which the floor probes never read, so nobody stands on top of it).
void RockFill(Picture& t) {
  FillRect(t, 0, 0, 16, 16, 13);
  Speckle(t, 6, 12, 2);
  Line(t, 1, 3, 6, 6, 2), Line(t, 8, 12, 14, 10, 2), Line(t, 10, 1, 12, 4, 14);
}

void Bricks(Picture& t, uint8_t face, uint8_t mortar, uint8_t light, int offset) {
  FillRect(t, 0, 0, 16, 16, face);
  for (int y = 0; y < 16; y += 8) {
    FillRect(t, 0, y + 7, 16, 1, mortar);
    const int shift = (y / 8 + offset) % 2 == 0 ? 0 : 8;
    FillRect(t, shift, y, 1, 7, mortar);
    FillRect(t, (shift + 8) % 16 + 1, y, 6, 1, light);
  }
}

// ---- Sheet 0: the terrain ----------------------------------------------------------------

void Terrain(Sheets& s) {
  using namespace stagetiles;
  s.Tile(0, kGroundTop, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 3);
    Speckle(t, 1, 10, 2, 5);
    Speckle(t, 2, 6, 4, 6);
    FillRect(t, 0, 0, 16, 5, 5);
    for (int x = 0; x < 16; x += 3) t.Set(x, 0, 6), t.Set(x + 1, 5, 5);
    FillRect(t, 0, 1, 16, 1, 6);
  });
  s.Tile(0, kGroundFill, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 3);
    Speckle(t, 3, 12, 2);
    Speckle(t, 4, 6, 4);
    FillEllipse(t, 10.5f, 10.5f, 2, 1.5f, 4);
  });
  s.Tile(0, kStone, [](Picture& t) { Bricks(t, 10, 11, 9, 0); });
  s.Tile(0, kStoneTop, [](Picture& t) {
    Bricks(t, 10, 11, 9, 1);
    FillRect(t, 0, 0, 16, 2, 12);
  });
  s.Tile(0, kPlank, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 7);
    for (int y = 3; y < 16; y += 5) FillRect(t, 0, y, 16, 1, 8);
    FillRect(t, 0, 0, 16, 1, 12);
    t.Set(3, 1, 8), t.Set(12, 6, 8), t.Set(5, 11, 8);
  });
  s.Tile(0, kRockTop, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 13);
    Speckle(t, 5, 10, 2, 3);
    FillRect(t, 0, 0, 16, 3, 14);
    Line(t, 2, 6, 7, 9, 2), Line(t, 9, 11, 14, 8, 2);
  });
  s.Tile(0, kRockFill, RockFill);
  s.Tile(0, kCobbles, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 11);
    for (int i = 0; i < 6; ++i) {
      const int x = (i % 3) * 6 + (i / 3) * 3, y = 2 + (i / 3) * 7;
      FillEllipse(t, float(x) + 2.5f, float(y) + 2.5f, 2.6f, 2.2f, 9);
    }
    FillRect(t, 0, 0, 16, 1, 12);
  });
  s.Tile(0, kRoof, [](Picture& t) {
    // Row 2's roof colours: tiles of a roof one can stand on.
    FillRect(t, 0, 0, 16, 16, 9);
    for (int y = 3; y < 16; y += 4) FillRect(t, 0, y, 16, 1, 10);
    for (int y = 0; y < 16; y += 4)
      for (int x = (y / 4) % 2 * 4; x < 16; x += 8) FillRect(t, x, y, 1, 3, 10);
  });
  s.Tile(0, kIce, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 9);
    Line(t, 1, 14, 14, 1, 12), Line(t, 4, 15, 15, 4, 12);
    FillRect(t, 0, 0, 16, 2, 12);
  });
  s.Tile(0, kPlankLedge, [](Picture& t) {
    FillRect(t, 0, 8, 16, 5, 7);
    FillRect(t, 0, 8, 16, 1, 12);
    FillRect(t, 0, 12, 16, 1, 8);
    FillRect(t, 2, 13, 2, 3, 8), FillRect(t, 12, 13, 2, 3, 8);
  });
  s.Tile(0, kStoneLedge, [](Picture& t) {
    FillRect(t, 0, 8, 16, 8, 10);
    FillRect(t, 0, 8, 16, 1, 9);
    FillRect(t, 7, 9, 1, 7, 11);
  });
  // Ladders: two tiles, the left one even; the top pair can be stood on.
  for (int code : {kLadder, kLadderTop}) {
    s.Tile(0, code, [](Picture& t) {
      FillRect(t, 4, 0, 3, 16, 7);
      FillRect(t, 4, 0, 1, 16, 8);
      for (int y = 2; y < 16; y += 5) FillRect(t, 7, y, 9, 2, 7);
    });
    s.Tile(0, code + 1, [](Picture& t) {
      FillRect(t, 9, 0, 3, 16, 7);
      FillRect(t, 11, 0, 1, 16, 8);
      for (int y = 2; y < 16; y += 5) FillRect(t, 0, y, 9, 2, 7);
    });
  }
  // The service screen's grid: a cell, its right edge, its bottom edge and
  // the corner.
  for (int code = 0xB9; code <= 0xBC; ++code) {
    s.Tile(0, code, [code](Picture& t) {
      FillRect(t, 0, 0, 16, 16, 1);
      FillRect(t, 0, 0, 16, 1, 12);
      FillRect(t, 0, 0, 1, 16, 12);
      if (code == 0xBB || code == 0xBC) FillRect(t, 15, 0, 1, 16, 12);
      if (code == 0xBA || code == 0xBC) FillRect(t, 0, 15, 16, 1, 12);
    });
  }
}

// ---- Sheet 1: the open stages' scenery ---------------------------------------------------------

void Open(Sheets& s) {
  using namespace stagetiles;
  s.Tile(1, kSky, [](Picture&) {});
  s.Tile(1, kSkyStar, [](Picture& t) {
    t.Set(7, 6, 4), t.Set(6, 7, 4), t.Set(8, 7, 4), t.Set(7, 8, 4), t.Set(7, 7, 8);
    t.Set(12, 12, 4);
  });
  s.Tile(1, kCloudLeft, [](Picture& t) {
    FillEllipse(t, 12, 9, 8, 4, 5);
    FillEllipse(t, 15, 6, 5, 4, 5);
    FillRect(t, 4, 12, 12, 1, 6);
  });
  s.Tile(1, kCloudRight, [](Picture& t) {
    FillEllipse(t, 3, 9, 8, 4, 5);
    FillEllipse(t, 1, 6, 5, 4, 5);
    FillRect(t, 0, 12, 11, 1, 6);
  });
  s.Tile(1, kMoon, [](Picture& t) {
    FillEllipse(t, 8, 8, 6, 6, 8);
    FillEllipse(t, 11, 6, 5, 5, 1);
  });
  s.Tile(1, kHillSlopeLeft, [](Picture& t) { pixelart::FillPolygon(t, {{0, 16}, {16, 4}, {16, 16}}, 6); });
  s.Tile(1, kHillTop, [](Picture& t) {
    FillRect(t, 0, 4, 16, 12, 6);
    FillEllipse(t, 8, 5, 8, 2, 6);
  });
  s.Tile(1, kHillSlopeRight, [](Picture& t) { pixelart::FillPolygon(t, {{0, 4}, {16, 16}, {0, 16}}, 6); });
  s.Tile(1, kHill, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 6);
    Speckle(t, 9, 5, 7);
  });
  // A tree: three canopy columns over two rows, the trunk below.
  const int canopy[6] = {kCanopyTopLeft, kCanopyTop, kCanopyTopRight, kCanopyLeft, kCanopy, kCanopyRight};
  for (int k = 0; k < 6; ++k) {
    s.Tile(1, canopy[k], [k](Picture& t) {
      Picture c(48, 32, pixelart::kClear);
      FillEllipse(c, 24, 18, 22, 14, 4);
      FillEllipse(c, 20, 14, 16, 11, 5);
      FillEllipse(c, 16, 10, 8, 6, 6);
      for (int i = 0; i < 14; ++i) {
        const uint32_t h = pixelart::Hash(uint32_t(i), 3, 5);
        c.Set(4 + int(h % 40), 6 + int(h / 64 % 22), 4);
      }
      FillRect(c, 22, 26, 4, 6, 2);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const uint8_t v = c.Get((k % 3) * 16 + x, (k / 3) * 16 + y);
          if (v != pixelart::kClear) t.Set(x, y, v);
        }
    });
  }
  s.Tile(1, kTrunk, [](Picture& t) {
    FillRect(t, 6, 0, 5, 16, 2);
    FillRect(t, 9, 0, 1, 16, 3);
    t.Set(7, 5, 3), t.Set(8, 11, 3);
  });
  s.Tile(1, kTrunkFoot, [](Picture& t) {
    FillRect(t, 6, 0, 5, 16, 2);
    FillRect(t, 9, 0, 1, 12, 3);
    pixelart::FillPolygon(t, {{3, 16}, {6, 10}, {11, 10}, {14, 16}}, 2);
  });
  s.Tile(1, kBush, [](Picture& t) {
    FillEllipse(t, 8, 12, 8, 5, 4);
    FillEllipse(t, 6, 11, 5, 3, 5);
    t.Set(4, 10, 6), t.Set(10, 9, 6);
  });
  s.Tile(1, kFlowers, [](Picture& t) {
    for (int i = 0; i < 4; ++i) {
      const int x = 2 + i * 4, y = 10 + (i % 2) * 2;
      FillRect(t, x, y + 1, 1, 16 - y - 1, 5);
      t.Set(x, y, i % 2 == 0 ? 11 : 13);
    }
  });
  // Houses: walls with windows and a door, the roof's slopes.
  s.Tile(1, kWall, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 7);
    for (int y = 4; y < 16; y += 5) FillRect(t, 0, y, 16, 1, 8);
  });
  s.Tile(1, kWindow, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 7);
    FillRect(t, 3, 3, 10, 10, 8);
    FillRect(t, 4, 4, 8, 8, 11);
    FillRect(t, 7, 4, 2, 8, 8), FillRect(t, 4, 7, 8, 2, 8);
  });
  s.Tile(1, kDoorFoot, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 7);
    FillRect(t, 3, 0, 10, 16, 12);
    FillRect(t, 3, 0, 1, 16, 8), FillRect(t, 12, 0, 1, 16, 8);
    t.Set(10, 8, 11);
  });
  s.Tile(1, kDoorTop, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 7);
    FillEllipse(t, 8, 14, 5, 8, 12);
    FillRect(t, 3, 14, 10, 2, 12);
  });
  s.Tile(1, kRoofLeft, [](Picture& t) { pixelart::FillPolygon(t, {{0, 16}, {16, 0}, {16, 16}}, 9); });
  s.Tile(1, kRoofRight, [](Picture& t) { pixelart::FillPolygon(t, {{0, 0}, {16, 16}, {0, 16}}, 9); });
  s.Tile(1, kRoofBody, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 9);
    for (int y = 3; y < 16; y += 4) FillRect(t, 0, y, 16, 1, 10);
  });
  s.Tile(1, kChimney, [](Picture& t) {
    FillRect(t, 4, 2, 8, 14, 8);
    FillRect(t, 3, 0, 10, 3, 10);
  });
  s.Tile(1, kFence, [](Picture& t) {
    for (int x = 1; x < 16; x += 5) FillRect(t, x, 6, 2, 10, 13);
    FillRect(t, 0, 8, 16, 2, 13), FillRect(t, 0, 13, 16, 1, 13);
  });
  s.Tile(1, kLampTop, [](Picture& t) {
    FillRect(t, 5, 4, 6, 8, 8);
    FillRect(t, 6, 5, 4, 6, 11);
    FillRect(t, 7, 12, 2, 4, 8);
    FillRect(t, 4, 3, 8, 1, 8);
  });
  s.Tile(1, kLampPole, [](Picture& t) { FillRect(t, 7, 0, 2, 16, 8); });
  // Water: its surface and its depth in the shades the cycling changes.
  s.Tile(1, kWaterTop, [](Picture& t) {
    FillRect(t, 0, 4, 16, 12, 2);
    for (int x = 0; x < 16; ++x) t.Set(x, 4 + (x / 4) % 2, 4);
    for (int x = 2; x < 16; x += 6) FillRect(t, x, 8, 3, 1, 3);
    FillRect(t, 9, 12, 4, 1, 5);
  });
  s.Tile(1, kWater, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 2);
    for (int x = 1; x < 16; x += 6) FillRect(t, x, 3, 3, 1, 3);
    for (int x = 4; x < 16; x += 7) FillRect(t, x, 9, 3, 1, 5);
    FillRect(t, 10, 14, 2, 1, 4);
  });
}

// ---- Sheet 2: the closed stages' scenery ---------------------------------------------------------

void Closed(Sheets& s) {
  using namespace stagetiles;
  s.Tile(2, kCaveBack, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 2);
    Speckle(t, 11, 8, 3);
    Line(t, 0, 5, 5, 8, 1), Line(t, 9, 13, 15, 11, 1);
  });
  s.Tile(2, kCrystal, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 2);
    pixelart::FillPolygon(t, {{5, 15}, {8, 3}, {11, 15}}, 4);
    pixelart::FillPolygon(t, {{9, 15}, {12, 8}, {14, 15}}, 4);
    Line(t, 8, 4, 8, 14, 8);
  });
  s.Tile(2, kStalactite, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 2);
    pixelart::FillPolygon(t, {{2, 0}, {7, 14}, {10, 0}}, 3);
    pixelart::FillPolygon(t, {{10, 0}, {13, 8}, {15, 0}}, 3);
  });
  s.Tile(2, kCaveCeiling, RockFill);
  s.Tile(2, kStalagmite, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 2);
    pixelart::FillPolygon(t, {{3, 16}, {7, 3}, {11, 16}}, 3);
  });
  s.Tile(2, kTowerBack, [](Picture& t) { Bricks(t, 5, 6, 3, 0); });
  s.Tile(2, kTowerWindow, [](Picture& t) {
    Bricks(t, 5, 6, 3, 1);
    FillRect(t, 4, 2, 8, 13, 1);
    FillEllipse(t, 8, 3, 4, 3, 1);
    t.Set(6, 6, 8), t.Set(10, 10, 8);
  });
  s.Tile(2, kTorch, [](Picture& t) {
    // Row 4: the flame in the colours the cycling of stage 3 changes, the
    // holder and the wall behind in the others.
    FillRect(t, 0, 0, 16, 16, 9);
    FillRect(t, 6, 9, 4, 7, 10);
    FillEllipse(t, 8, 6, 3, 4, 3);
    FillEllipse(t, 8, 7, 2, 2, 5);
    t.Set(8, 2, 6);
  });
  s.Tile(2, kLavaTop, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 9);
    FillRect(t, 0, 5, 16, 11, 2);
    for (int x = 0; x < 16; ++x) t.Set(x, 5 + (x / 3) % 2, 4);
    FillRect(t, 3, 9, 4, 1, 5), FillRect(t, 10, 12, 3, 1, 6);
  });
  s.Tile(2, kLava, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 2);
    FillRect(t, 2, 3, 5, 1, 3), FillRect(t, 9, 6, 5, 1, 7);
    FillRect(t, 4, 11, 4, 1, 5), FillRect(t, 11, 13, 3, 1, 1);
  });
  s.Tile(2, kEmbers, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 9);
    for (int i = 0; i < 5; ++i) {
      const uint32_t h = pixelart::Hash(uint32_t(i), 21);
      t.Set(int(h % 16), int(h / 16 % 16), uint8_t(2 + i % 5));
    }
  });
  s.Tile(2, kCastleBack, [](Picture& t) {
    Bricks(t, 5, 6, 3, 0);
    Speckle(t, 13, 4, 6);
  });
  s.Tile(2, kBannerTop, [](Picture& t) {
    Bricks(t, 5, 6, 3, 1);
    FillRect(t, 2, 2, 12, 1, 9);
    FillRect(t, 4, 3, 8, 13, 7);
    FillRect(t, 7, 6, 2, 6, 8);
  });
  s.Tile(2, kBannerFoot, [](Picture& t) {
    Bricks(t, 5, 6, 3, 0);
    pixelart::FillPolygon(t, {{4, 0}, {12, 0}, {12, 10}, {8, 6}, {4, 10}}, 7);
  });
  s.Tile(2, kColumn, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 2);
    FillRect(t, 3, 0, 10, 16, 3);
    FillRect(t, 5, 0, 2, 16, 5), FillRect(t, 10, 0, 1, 16, 6);
  });
  s.Tile(2, kChain, [](Picture& t) {
    FillRect(t, 0, 0, 16, 16, 2);
    for (int y = 0; y < 16; y += 4) FillEllipse(t, 8, float(y) + 1.5f, 1.5f, 2, 9);
  });
  s.Tile(2, kCliffBack, [](Picture& t) {
    pixelart::FillPolygon(t, {{0, 16}, {5, 6}, {9, 10}, {16, 2}, {16, 16}}, 3);
    Line(t, 5, 6, 9, 10, 4);
  });
}

// ---- The palettes -----------------------------------------------------------------------------

using pixelart::Rgb;

// A stage's colours: the back colour, then each row's own (12-bit 0xRGB,
// index 1 up; 0 ends a row's list).
struct StageLook {
  uint16_t back;
  uint16_t rows[6][14];
};

// Terrain (row 0): earth dark/mid/light, grass, grass light, wood, wood
// dark, stone light/mid/dark, highlight, rock, rock light.
constexpr StageLook kLooks[ilexrom::kStages] = {
    // 0: the woods at dusk, with the stream.
    {Rgb(2, 2, 5),
     {{0, Rgb(4, 2, 1), Rgb(6, 4, 2), Rgb(8, 5, 3), Rgb(3, 9, 2), Rgb(6, 12, 3), Rgb(9, 6, 3), Rgb(5, 3, 1), Rgb(10, 10, 9),
       Rgb(7, 7, 7), Rgb(4, 4, 5), Rgb(13, 13, 10), Rgb(6, 6, 6), Rgb(9, 9, 8)},
      {0, Rgb(3, 3, 6), Rgb(4, 4, 7), Rgb(14, 14, 11), Rgb(8, 8, 10), Rgb(2, 5, 4), Rgb(1, 3, 3), Rgb(15, 14, 10)},
      {0, Rgb(5, 3, 1), Rgb(7, 5, 2), Rgb(1, 5, 1), Rgb(2, 8, 2), Rgb(5, 11, 3), Rgb(10, 8, 6), Rgb(7, 5, 4),
       Rgb(11, 3, 2), Rgb(7, 2, 1), Rgb(15, 13, 6), Rgb(6, 3, 1), Rgb(12, 4, 10)},
      {},
      {},
      {0, Rgb(0, 3, 8), Rgb(0, 5, 10), Rgb(3, 8, 12), Rgb(8, 12, 14), Rgb(12, 14, 15)}}},
    // 1: the town by night: cobbles, lit windows, red roofs.
    {Rgb(1, 1, 4),
     {{0, Rgb(4, 3, 2), Rgb(6, 5, 3), Rgb(8, 7, 5), Rgb(6, 6, 6), Rgb(9, 9, 9), Rgb(9, 6, 3), Rgb(5, 3, 1), Rgb(11, 11, 10),
       Rgb(8, 8, 8), Rgb(4, 4, 5), Rgb(14, 14, 12), Rgb(6, 6, 6), Rgb(9, 9, 8)},
      {0, Rgb(2, 2, 6), Rgb(3, 3, 8), Rgb(15, 15, 12), Rgb(6, 6, 9), Rgb(2, 2, 4), Rgb(1, 1, 3), Rgb(15, 15, 11)},
      {0, Rgb(4, 3, 2), Rgb(6, 4, 3), Rgb(1, 4, 2), Rgb(2, 6, 2), Rgb(4, 9, 3), Rgb(10, 9, 7), Rgb(6, 5, 4),
       Rgb(12, 3, 2), Rgb(7, 2, 1), Rgb(15, 13, 5), Rgb(6, 3, 1), Rgb(8, 8, 8)},
      {},
      {},
      {}}},
    // 2: the caves: grey rock, blue crystals.
    {Rgb(0, 0, 1),
     {{0, Rgb(3, 3, 3), Rgb(5, 5, 5), Rgb(7, 7, 7), Rgb(6, 7, 6), Rgb(8, 9, 8), Rgb(8, 6, 3), Rgb(4, 3, 1), Rgb(10, 10, 10),
       Rgb(7, 7, 7), Rgb(4, 4, 4), Rgb(12, 12, 12), Rgb(5, 5, 6), Rgb(8, 8, 9)},
      {},
      {},
      {0, Rgb(2, 2, 3), Rgb(3, 3, 4), Rgb(4, 10, 15), Rgb(6, 5, 4), Rgb(4, 3, 2), Rgb(10, 2, 2), Rgb(14, 12, 4),
       Rgb(12, 14, 15)},
      {},
      {}}},
    // 3: the fire fields: dark stone, lava, torches.
    {Rgb(2, 0, 0),
     {{0, Rgb(4, 2, 2), Rgb(6, 3, 2), Rgb(8, 4, 3), Rgb(6, 4, 2), Rgb(9, 6, 3), Rgb(8, 5, 2), Rgb(4, 2, 1), Rgb(9, 7, 6),
       Rgb(6, 4, 4), Rgb(3, 2, 2), Rgb(12, 9, 6), Rgb(5, 3, 3), Rgb(8, 5, 4)},
      {0, Rgb(3, 1, 1), Rgb(4, 2, 1), Rgb(13, 8, 4), Rgb(6, 3, 2), Rgb(3, 1, 1), Rgb(2, 1, 1), Rgb(15, 10, 6)},
      {},
      {0, Rgb(3, 1, 1), Rgb(4, 2, 2), Rgb(15, 8, 2), Rgb(6, 3, 2), Rgb(4, 2, 1), Rgb(12, 2, 1), Rgb(15, 11, 2),
       Rgb(9, 9, 9)},
      {0, Rgb(10, 1, 0), Rgb(14, 4, 0), Rgb(15, 8, 0), Rgb(15, 12, 2), Rgb(15, 15, 8), Rgb(12, 6, 0), Rgb(3, 2, 2),
       Rgb(5, 3, 2)},
      {}}},
    // 4: the tower: cold stone, night windows.
    {Rgb(1, 1, 3),
     {{0, Rgb(3, 3, 4), Rgb(5, 5, 6), Rgb(7, 7, 8), Rgb(5, 6, 5), Rgb(7, 8, 7), Rgb(8, 6, 3), Rgb(4, 3, 1), Rgb(10, 10, 11),
       Rgb(7, 7, 8), Rgb(4, 4, 5), Rgb(13, 13, 14), Rgb(5, 5, 6), Rgb(8, 8, 9)},
      {},
      {},
      {0, Rgb(2, 2, 3), Rgb(4, 4, 5), Rgb(8, 10, 14), Rgb(5, 5, 6), Rgb(3, 3, 4), Rgb(9, 2, 2), Rgb(13, 11, 4),
       Rgb(14, 14, 10)},
      {0, Rgb(10, 2, 0), Rgb(14, 5, 0), Rgb(15, 9, 1), Rgb(15, 12, 3), Rgb(15, 15, 9), Rgb(12, 6, 1), Rgb(3, 3, 4),
       Rgb(5, 5, 6)},
      {}}},
    // 5: the cliffs at dawn.
    {Rgb(9, 6, 8),
     {{0, Rgb(5, 3, 2), Rgb(7, 5, 3), Rgb(9, 7, 5), Rgb(5, 8, 3), Rgb(8, 11, 4), Rgb(9, 6, 3), Rgb(5, 3, 1), Rgb(11, 10, 9),
       Rgb(8, 7, 6), Rgb(5, 4, 4), Rgb(14, 12, 10), Rgb(7, 5, 4), Rgb(10, 8, 6)},
      {0, Rgb(11, 7, 8), Rgb(13, 9, 8), Rgb(15, 14, 12), Rgb(15, 12, 11), Rgb(7, 5, 7), Rgb(5, 3, 5), Rgb(15, 15, 13)},
      {0, Rgb(5, 3, 1), Rgb(7, 5, 2), Rgb(2, 5, 2), Rgb(3, 8, 2), Rgb(6, 11, 3), Rgb(10, 8, 6), Rgb(7, 5, 4),
       Rgb(11, 3, 2), Rgb(7, 2, 1), Rgb(15, 13, 6), Rgb(6, 3, 1), Rgb(9, 7, 5)},
      {0, Rgb(7, 5, 6), Rgb(9, 7, 7), Rgb(6, 9, 12), Rgb(8, 6, 5), Rgb(6, 4, 3), Rgb(10, 3, 2), Rgb(14, 12, 5),
       Rgb(12, 12, 12)},
      {},
      {}}},
    // 6: the castle's hall: purple stone, gold, red banners.
    {Rgb(1, 0, 2),
     {{0, Rgb(3, 2, 4), Rgb(5, 4, 6), Rgb(7, 6, 8), Rgb(6, 5, 7), Rgb(8, 7, 9), Rgb(9, 7, 3), Rgb(5, 3, 1), Rgb(10, 9, 11),
       Rgb(7, 6, 8), Rgb(4, 3, 5), Rgb(13, 12, 14), Rgb(6, 5, 7), Rgb(9, 8, 10)},
      {},
      {},
      {0, Rgb(2, 1, 3), Rgb(4, 3, 5), Rgb(10, 8, 14), Rgb(6, 5, 7), Rgb(3, 2, 4), Rgb(12, 1, 2), Rgb(15, 12, 3),
       Rgb(12, 12, 12)},
      {0, Rgb(10, 2, 0), Rgb(14, 5, 0), Rgb(15, 9, 1), Rgb(15, 12, 3), Rgb(15, 15, 9), Rgb(12, 6, 1), Rgb(3, 2, 4),
       Rgb(5, 4, 6)},
      {}}},
};

uint16_t To15(uint16_t rgb12) {
  const int r = (rgb12 >> 8) & 15, g = (rgb12 >> 4) & 15, b = rgb12 & 15;
  return Rgb5(r * 2 + (r >> 3), g * 2 + (g >> 3), b * 2 + (b >> 3));
}

}  // namespace

namespace {
bool IsRequestBlock(int request, int x, int y) {
  return x == kBackgroundClutX + 16 * ((request - 1) / 2) && y == (request % 2 != 0 ? kClutRow : kClutRow + 8);
}
}  // namespace

int StageOfPaletteBlock(int x, int y) {
  for (int stage = 0; stage < int(ilexrom::kStages); ++stage) {
    if (IsRequestBlock(stage + 1, x, y)) return stage;
  }
  // The scenes' requests: 13 the woods under lightning, 14 the castle of
  // the second opening.
  if (IsRequestBlock(13, x, y)) return kLightningBlock;
  if (IsRequestBlock(14, x, y)) return int(ilexrom::kStages) - 1;
  return -1;
}

uint16_t StageColour(int stage, int row, int index) {
  if (stage == kLightningBlock && index != 0) {
    // The woods' colours half way to white.
    const uint16_t c = StageColour(0, row, index);
    const int r = c & 31, g = (c >> 5) & 31, b = (c >> 10) & 31;
    return Opaque(Rgb5((r + 31) / 2, (g + 31) / 2, (b + 31) / 2));
  }
  if (index == 0 || stage < 0 || stage >= int(ilexrom::kStages)) return 0;
  const StageLook& look = kLooks[stage];
  if (index == 1) return Opaque(To15(look.back));
  const int r = row < 6 ? row : 0;
  // An empty row is the terrain's.
  const uint16_t* colours = look.rows[r][1] != 0 ? look.rows[r] : look.rows[0];
  const uint16_t c = index - 1 < 14 ? colours[index - 1] : 0;
  return Opaque(To15(c != 0 ? c : look.rows[0][index - 1 < 14 ? index - 1 : 0]));
}

Picture StageSheets() {
  Picture p(kBackgroundSheetW * 4, 256, pixelart::kClear);
  Sheets s(p);
  Terrain(s);
  Open(s);
  Closed(s);
  return p;
}

}  // namespace ilexbuild
