// ILEX's placeholder world and the tables of its flow: seven stages of ours
// in the one world map (woods, a town, caves, fire fields, a tower, cliffs
// and a castle's hall), cell by cell, cut into screens of 8 x 8 blocks of
// 2 x 2 cells; each stage's blocks a set of its own. Beside them: the map
// events (each stage's palette request and tune), the stages' start and
// block lists, the restart tables, camera limits, clocks, guardian counts,
// quotas, the title backgrounds, the demonstrations' recorded input, the
// copies' destinations, the camera's speeds, the aiming tables, the sprite
// offsets and the player's scripts and poses.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "titles/ilex/data/image_layout.h"
#include "titles/ilex/data/rom_layout.h"
#include "tools/ilex_data/ilex_data.h"
#include "tools/ilex_data/rom_writer.h"
#include "tools/ilex_data/stage_tiles.h"
#include "tools/pixelart/pixelart.h"

namespace ilexbuild {

namespace {

using namespace ilexdata;
using namespace ilexrom;
using namespace stagetiles;

// A cell: its code and attribute (bits 6-7 the sheet, bits 0-2 the palette
// row).
struct Cell {
  uint8_t code = 0, attribute = 0;
};
constexpr uint8_t Attr(int sheet, int row) { return uint8_t(sheet << 6 | row); }
// Rows of the stages' palette blocks.
enum : int { kTerrainRow = 0, kSkyRow = 1, kSceneryRow = 2, kDetailRow = 3, kFireRow = 4, kWaterRow = 5 };

class Grid {
 public:
  Grid(int w, int h) : w_(w), h_(h), cells_(size_t(w) * size_t(h)) {}
  int w() const { return w_; }
  int h() const { return h_; }
  Cell Get(int x, int y) const { return Inside(x, y) ? cells_[size_t(y) * size_t(w_) + size_t(x)] : Cell{}; }
  void Put(int x, int y, int sheet, int code, int row) {
    if (Inside(x, y)) cells_[size_t(y) * size_t(w_) + size_t(x)] = {uint8_t(code), Attr(sheet, row)};
  }
  // Solid ground: the top cell's code over the fill's, from row 0 up to
  // (but not including) `height`.
  void Ground(int x0, int x1, int height, int top, int fill) {
    for (int x = x0; x <= x1; ++x)
      for (int y = 0; y < height; ++y) Put(x, y, 0, y == height - 1 ? top : fill, kTerrainRow);
  }
  // A ladder's two columns from row y0 up to its top row y1 (inclusive),
  // which one can stand on.
  void Ladder(int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) {
      const int code = y == y1 ? kLadderTop : kLadder;
      Put(x, y, 0, code, kTerrainRow);
      Put(x + 1, y, 0, code + 1, kTerrainRow);
    }
  }
  void Row(int x0, int x1, int y, int sheet, int code, int row) {
    for (int x = x0; x <= x1; ++x) Put(x, y, sheet, code, row);
  }
  // A tree whose trunk stands on row y at column x.
  void Tree(int x, int y) {
    Put(x, y, 1, kTrunkFoot, kSceneryRow);
    Put(x, y + 1, 1, kTrunk, kSceneryRow);
    const int canopy[2][3] = {{kCanopyLeft, kCanopy, kCanopyRight}, {kCanopyTopLeft, kCanopyTop, kCanopyTopRight}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) Put(x - 1 + c, y + 2 + r, 1, canopy[r][c], kSceneryRow);
  }
  // A house of w columns (at least 4) standing on row y from column x.
  void House(int x, int y, int w, int floors) {
    for (int f = 0; f < floors * 2; ++f)
      for (int c = 0; c < w; ++c) {
        const bool window = f % 2 == 1 && c % 3 == 1;
        Put(x + c, y + f, 1, window ? kWindow : kWall, kSceneryRow);
      }
    Put(x + w / 2, y, 1, kDoorFoot, kSceneryRow);
    Put(x + w / 2, y + 1, 1, kDoorTop, kSceneryRow);
    const int roof = y + floors * 2;
    Put(x - 1, roof, 1, kRoofLeft, kSceneryRow);
    Put(x + w, roof, 1, kRoofRight, kSceneryRow);
    for (int c = 0; c < w; ++c) Put(x + c, roof, 1, kRoofBody, kSceneryRow);
    Put(x + 1, roof + 1, 1, kChimney, kSceneryRow);
  }

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  int w_, h_;
  std::vector<Cell> cells_;
};

uint32_t Dots(int x, int y, uint32_t seed) { return pixelart::Hash(uint32_t(x), uint32_t(y), seed); }

// The back of a stage: one tile everywhere, a few others scattered.
void Back(Grid& g, int sheet, int code, int row, int other, int one_in, uint32_t seed, int from_row = 0) {
  for (int y = 0; y < g.h(); ++y)
    for (int x = 0; x < g.w(); ++x) {
      const bool dot = other >= 0 && y >= from_row && Dots(x, y, seed) % uint32_t(one_in) == 0;
      g.Put(x, y, sheet, dot ? other : code, row);
    }
}

// ---- The seven stages -----------------------------------------------------------------------

// 0: the woods. A walk to the right past a pit, a ladder to a plank
// platform, a hill, a stream, more ladders; the demonstrations start at
// its first cell and at screen 11.
Grid Woods() {
  // The ground a cell lower than the other stages': the demonstrations put
  // the hero at y 0x40, standing.
  constexpr int kGround = 3;
  Grid g(14 * 16, 16);
  Back(g, 1, kSky, kSkyRow, kSkyStar, 19, 1, 9);
  for (int x = 0; x < g.w(); ++x) {
    // Far hills behind.
    const int top = 4 + int(Dots(x / 3, 0, 2) % 3);
    for (int y = kGround; y <= top; ++y) g.Put(x, y, 1, y == top ? kHillTop : kHill, kSkyRow);
  }
  for (int x : {12, 61, 120, 170}) g.Put(x, 13, 1, kCloudLeft, kSkyRow), g.Put(x + 1, 13, 1, kCloudRight, kSkyRow);
  g.Put(40, 13, 1, kMoon, kSkyRow);
  g.Ground(0, g.w() - 1, kGround, kGroundTop, kGroundFill);
  auto pit = [&g](int x0, int x1) {
    for (int x = x0; x <= x1; ++x)
      for (int y = 0; y < kGround; ++y) g.Put(x, y, 1, kSky, kSkyRow);
  };
  pit(18, 20);
  pit(110, 112);
  // None by the guardian at the end: the jumper would leap into it.
  // Plank platforms reached by ladders.
  auto platform = [&g](int x0, int x1, int row, int ladder) {
    for (int x = x0; x <= x1; ++x) g.Put(x, row, 0, kPlank, kTerrainRow);
    g.Ladder(ladder, kGround, row);
  };
  platform(28, 40, 7, 30);
  platform(92, 102, 8, 94);
  platform(186, 198, 8, 190);
  // Hills of earth a jump high.
  g.Ground(48, 56, kGround + 2, kGroundTop, kGroundFill);
  g.Ground(130, 142, kGround + 2, kGroundTop, kGroundFill);
  g.Ground(150, 156, kGround + 4, kGroundTop, kGroundFill);
  // The stream: its bed one cell high, water over it.
  for (int x = 66; x <= 72; ++x) {
    g.Put(x, 2, 1, kWaterTop, kWaterRow);
    g.Put(x, 1, 1, kWater, kWaterRow);
    g.Put(x, 0, 0, kGroundTop, kTerrainRow);
  }
  for (int x : {8, 24, 44, 60, 80, 106, 124, 162, 176, 212}) g.Tree(x, kGround);
  for (int x : {14, 36, 76, 118, 168, 200}) g.Put(x, kGround, 1, kBush, kSceneryRow);
  for (int x : {5, 26, 54, 88, 146, 180, 216}) g.Put(x, kGround, 1, kFlowers, kSceneryRow);
  for (int y = 0; y < 14; ++y) g.Put(g.w() - 1, y, 0, kStone, kTerrainRow), g.Put(g.w() - 2, y, 0, kStone, kTerrainRow);
  return g;
}

// 1: the town: cobbles, houses with roofs to climb onto, lamps.
Grid Town() {
  Grid g(10 * 16, 16);
  Back(g, 1, kSky, kSkyRow, kSkyStar, 13, 3, 8);
  g.Put(70, 13, 1, kMoon, kSkyRow);
  g.Ground(0, g.w() - 1, 4, kCobbles, kGroundFill);
  const int houses[][3] = {{6, 6, 2}, {20, 5, 1}, {34, 7, 2}, {52, 6, 1}, {66, 6, 2}, {84, 8, 2}, {104, 5, 1}, {118, 6, 2}, {134, 7, 1}};
  for (const auto& h : houses) g.House(h[0], 4, h[1], h[2]);
  // Roofs one stands on, with a ladder beside the wall.
  for (const auto& h : houses) {
    if (h[2] != 2) continue;
    g.Row(h[0], h[0] + h[1] - 1, 8, 0, kRoof, kSceneryRow);
    g.Ladder(h[0] - 3, 4, 8);
  }
  for (int x : {15, 30, 47, 61, 79, 98, 114, 129, 147}) {
    g.Put(x, 4, 1, kLampPole, kSceneryRow), g.Put(x, 5, 1, kLampPole, kSceneryRow), g.Put(x, 6, 1, kLampTop, kSceneryRow);
  }
  for (int x = 0; x < g.w(); x += 23) g.Row(x, x + 2, 4, 1, kFence, kSceneryRow);
  for (int x : {44, 45, 100, 101}) {
    for (int y = 0; y < 4; ++y) g.Put(x, y, 1, kSky, kSkyRow);
  }
  for (int y = 0; y < 14; ++y) g.Put(g.w() - 1, y, 0, kStone, kTerrainRow), g.Put(g.w() - 2, y, 0, kStone, kTerrainRow);
  return g;
}

// 2: the caves: a rock floor of changing height, a ceiling with
// stalactites, crystals, ledges and ladders.
Grid Caves() {
  Grid g(10 * 16, 16);
  Back(g, 2, kCaveBack, kDetailRow, kCrystal, 23, 5);
  for (int x = 0; x < g.w(); ++x) {
    const int floor = 3 + int(Dots(x / 8, 1, 6) % 3);
    const bool pit = (x >= 40 && x <= 42) || (x >= 96 && x <= 98);
    if (!pit) g.Ground(x, x, floor, kRockTop, kRockFill);
    const int ceiling = 12 + int(Dots(x / 5, 2, 7) % 2);
    for (int y = ceiling; y < 16; ++y) g.Put(x, y, 2, kCaveCeiling, kTerrainRow);
    if (Dots(x, 3, 8) % 4 == 0) g.Put(x, ceiling - 1, 2, kStalactite, kDetailRow);
    if (!pit && Dots(x, 4, 9) % 9 == 0) g.Put(x, floor, 2, kStalagmite, kDetailRow);
  }
  for (int x0 : {24, 70, 120}) {
    g.Row(x0, x0 + 8, 8, 0, kStoneLedge, kTerrainRow);
    g.Ladder(x0 + 2, 4, 8);
  }
  for (int y = 0; y < 14; ++y) g.Put(g.w() - 1, y, 0, kRockFill, kTerrainRow), g.Put(g.w() - 2, y, 0, kRockFill, kTerrainRow);
  return g;
}

// 3: the fire fields: stone ground over lava pits, pillars with torches.
Grid FireFields() {
  Grid g(10 * 16, 16);
  Back(g, 1, kSky, kSkyRow, kSkyStar, 29, 11, 6);
  g.Ground(0, g.w() - 1, 4, kStoneTop, kStone);
  for (int x0 : {22, 50, 78, 106, 132}) {
    for (int x = x0; x < x0 + 4; ++x) {
      for (int y = 0; y < 4; ++y) g.Put(x, y, 2, y == 2 ? kLavaTop : y < 2 ? kLava : kEmbers, kFireRow);
      g.Put(x, 3, 1, kSky, kSkyRow);
    }
  }
  for (int x : {10, 36, 64, 92, 120, 146}) {
    g.Ground(x, x + 1, 6, kStoneTop, kStone);
    g.Put(x, 6, 2, kTorch, kFireRow);
    g.Put(x + 1, 6, 2, kTorch, kFireRow);
  }
  for (int x0 : {40, 96}) {
    g.Row(x0, x0 + 6, 8, 0, kStoneLedge, kTerrainRow);
    g.Ladder(x0 + 2, 4, 8);
  }
  for (int y = 0; y < 14; ++y) g.Put(g.w() - 1, y, 0, kStone, kTerrainRow), g.Put(g.w() - 2, y, 0, kStone, kTerrainRow);
  return g;
}

// A climb of eight screens: floors every 8 rows with a gap and a ladder
// on alternating sides, walls on both sides.
Grid Climb(bool tower) {
  Grid g(16, 8 * 16);
  if (tower) Back(g, 2, kTowerBack, kDetailRow, kTowerWindow, 17, 13);
  else Back(g, 1, kSky, kSkyRow, kCloudLeft, 41, 14);
  const int wall = tower ? kStone : kRockFill;
  for (int y = 0; y < g.h(); ++y) {
    g.Put(0, y, 0, wall, kTerrainRow);
    g.Put(15, y, 0, wall, kTerrainRow);
    if (!tower && y % 16 == 5) g.Put(1, y, 2, kCliffBack, kDetailRow);
  }
  g.Ground(1, 14, 4, tower ? kStoneTop : kRockTop, tower ? kStone : kRockFill);
  for (int k = 1; k < 16; ++k) {
    const int row = 8 * k + 3;
    const int ladder = k % 2 == 1 ? 3 : 11;
    const int top = tower ? kStoneTop : kRockTop;
    for (int x = 1; x <= 14; ++x) {
      if (x == ladder || x == ladder + 1) continue;
      const bool gap = !tower && (x == 7 || x == 8) && k % 3 == 0;
      if (!gap) g.Put(x, row, 0, tower ? (k % 4 == 0 ? kStoneLedge : top) : top, kTerrainRow);
    }
    g.Ladder(ladder, row - 7, row);
    if (tower) g.Put(ladder == 3 ? 12 : 4, row + 2, 2, kTorch, kFireRow);
  }
  return g;
}

// 6: the castle's hall: a stone floor between columns and banners, the
// guardian's raised floor at its right end.
Grid Castle() {
  Grid g(4 * 16, 16);
  Back(g, 2, kCastleBack, kDetailRow, -1, 1, 15);
  g.Ground(0, g.w() - 1, 4, kStoneTop, kStone);
  g.Ground(48, 61, 6, kStoneTop, kStone);
  for (int x : {6, 18, 30, 42}) {
    for (int y = 4; y < 14; ++y) g.Put(x, y, 2, kColumn, kDetailRow);
  }
  for (int x : {12, 24, 36, 54}) g.Put(x, 11, 2, kBannerTop, kDetailRow), g.Put(x, 10, 2, kBannerFoot, kDetailRow);
  for (int x : {9, 27, 45}) {
    for (int y = 11; y < 14; ++y) g.Put(x, y, 2, kChain, kDetailRow);
  }
  for (int x : {3, 15, 33}) g.Put(x, 7, 2, kTorch, kFireRow);
  for (int y = 0; y < 14; ++y) g.Put(0, y, 0, kStone, kTerrainRow), g.Put(g.w() - 1, y, 0, kStone, kTerrainRow);
  return g;
}

struct StagePlace {
  int row, column;   // of its first (lower left) screen
  int music;         // the tune its map events start
  uint8_t limits[4];  // camera x minimum, x maximum, y maximum, y minimum (high bytes)
  uint8_t start[4];   // restart entry {map position high, low, x low, y low}
  uint8_t middle[4];  // the restart entry half way
  uint16_t clock;     // seconds
};
constexpr StagePlace kPlaces[kStages] = {
    {0, 0, 41, {0x00, 0x0D, 0x00, 0x00}, {0x40, 0x00, 0x40, 0x50}, {0x40, 0x07, 0x40, 0x50}, 300},
    // The town east of the others: its guardian's arena past x 6681.
    {1, 17, 42, {0x11, 0x1A, 0x01, 0x01}, {0x40, 0x31, 0x40, 0x50}, {0x40, 0x36, 0x40, 0x50}, 300},
    {2, 0, 43, {0x00, 0x09, 0x02, 0x02}, {0x40, 0x40, 0x40, 0x50}, {0x40, 0x45, 0x40, 0x50}, 300},
    {3, 0, 44, {0x00, 0x09, 0x03, 0x03}, {0x40, 0x60, 0x40, 0x50}, {0x40, 0x65, 0x40, 0x50}, 300},
    {4, 20, 45, {0x14, 0x14, 0x0B, 0x04}, {0x40, 0x94, 0x80, 0x50}, {0x40, 0xF4, 0x80, 0x50}, 400},
    {4, 24, 46, {0x18, 0x18, 0x0B, 0x04}, {0x40, 0x98, 0x80, 0x50}, {0x40, 0xF8, 0x80, 0x50}, 400},
    {10, 28, 50, {0x1C, 0x1F, 0x0A, 0x0A}, {0x41, 0x5C, 0x40, 0x50}, {0x41, 0x5C, 0x40, 0x50}, 200},
};

Grid StageGrid(int stage) {
  switch (stage) {
    case 0: return Woods();
    case 1: return Town();
    case 2: return Caves();
    case 3: return FireFields();
    case 4: return Climb(true);
    case 5: return Climb(false);
    default: return Castle();
  }
}

// The start lists' enemies {type, variant, x cell, y cell} and the blocks,
// placed for the later pieces that move them.
struct Placed {
  uint8_t type, variant;
  int x, y;
};
// Each on its stage's ground (a 32-pixel enemy's y 16 above the floor);
// one guardian a stage by its end (the top of the climbs), as the guardian
// counts say; the first climb's top also holds the segmented creature
// (type 12), the second's the last guardian (type 13), which counts there
// (the jumper escorts it and does not); the caves also hold the lamp, the
// turrets and the carrier (types 14, 16, 18 and 0), the castle's hall,
// on its raised floor before its flier, the turret that watches by its own
// list (type 17), so every turret kind is met on the way through.
const std::vector<Placed> kStarters[kStages] = {
    {{1, 5, 34, 3}, {1, 5, 60, 5}, {9, 0, 80, 3}, {5, 0, 122, 3}, {4, 0, 146, 3}, {9, 0, 88, 3}, {9, 0, 96, 3},
     {8, 0, 214, 3}, {9, 1, 104, 3}, {1, 5, 56, 5}},
    {{1, 0, 30, 4}, {9, 0, 70, 4}, {1, 1, 120, 7}, {8, 0, 150, 4}, {5, 0, 90, 4}, {5, 0, 100, 4}, {5, 0, 135, 4}},
    {{14, 0, 14, 5}, {16, 0, 22, 5}, {2, 0, 30, 5}, {18, 0, 38, 5}, {0, 0, 60, 8}, {4, 0, 80, 5}, {5, 0, 130, 5}, {8, 0, 150, 5}},
    {{1, 2, 30, 4}, {4, 1, 70, 4}, {5, 1, 120, 4}, {8, 0, 150, 4}, {11, 0, 12, 8}, {11, 1, 14, 8}, {10, 0, 18, 4}},
    {{2, 1, 8, 12}, {4, 2, 8, 44}, {5, 2, 8, 76}, {8, 0, 12, 116}, {12, 0, 14, 112}},
    {{3, 2, 8, 20}, {4, 3, 8, 52}, {1, 3, 8, 100}, {8, 0, 12, 116}, {13, 0, 6, 116}},
    {{6, 0, 56, 6}, {17, 0, 52, 6}},
};
// Stages 1 and 2 also hold a platform that carries (type 2), one that
// gives way once stood on (type 3, variant 1), a moving wall (type 5) and
// one that waits for the player (type 4); the castle's hall, on its floor
// early on, the standing block (type 1) that shots wear down: the thrower
// (type 7) comes out of it at its fifteenth hit, and it stays, a step to
// jump.
const std::vector<Placed> kBlocksPlaced[kStages] = {
    {{0, 0, 60, 4}, {0, 1, 150, 8}},
    {{0, 0, 26, 5}, {2, 0, 44, 7}, {3, 1, 64, 7}, {5, 0, 96, 5}, {4, 0, 120, 7}},
    {{0, 0, 50, 6}, {0, 0, 110, 6}, {2, 1, 70, 8}, {3, 1, 90, 8}, {5, 1, 130, 6}},
    {{0, 1, 60, 5}},
    {{0, 0, 6, 28}},
    {{0, 0, 10, 60}},
    {{0, 2, 20, 5}, {1, 0, 14, 4}},
};

// The demonstrations' input: {input byte, hold} pairs (right 1, left 2,
// down 4, up 8, throw 0x10, jump 0x20), the pair read and then held for
// `hold` more frames.
const std::vector<std::pair<uint8_t, uint8_t>> kDemos[4] = {
    // From the first cell: over the pit, a throw, up the ladder, along the
    // platform with a throw.
    {{0x00, 20}, {0x01, 140}, {0x21, 0}, {0x01, 64}, {0x01, 16}, {0x11, 0}, {0x01, 70}, {0x08, 110}, {0x01, 60},
     {0x10, 0}, {0x00, 40}, {0x10, 0}, {0x00, 255}, {0x00, 100}},
    // From screen 11: right to the ladder and up, a throw from the
    // platform.
    {{0x00, 20}, {0x01, 72}, {0x08, 110}, {0x01, 60}, {0x10, 0}, {0x00, 30}, {0x02, 40}, {0x10, 0}, {0x00, 40},
     {0x10, 0}, {0x00, 255}, {0x00, 255}},
    // From screen 11: back to the left with a jump and a throw, a crouch and
    // a crouched throw, then right again.
    {{0x00, 20}, {0x02, 80}, {0x22, 0}, {0x02, 70}, {0x10, 0}, {0x02, 60}, {0x04, 40}, {0x14, 0}, {0x04, 20},
     {0x00, 20}, {0x20, 0}, {0x00, 40}, {0x01, 200}, {0x00, 255}},
    // From screen 11: right with throws, over the pit to the stage's end.
    {{0x00, 20}, {0x01, 80}, {0x11, 0}, {0x01, 120}, {0x21, 0}, {0x01, 70}, {0x11, 0}, {0x01, 40}, {0x10, 0},
     {0x02, 30}, {0x10, 0}, {0x00, 60}, {0x01, 100}, {0x00, 255}, {0x00, 255}},
};

// The aiming tables' direction codes (0 right, counting anticlockwise in
// 16 steps) by the signs of dx and dy: {right above, left above, right
// below, left below}.
constexpr uint8_t kAims[5][4] = {
    {1, 7, 15, 9},   // 0x8EAF: shallow
    {0, 8, 0, 8},    // 0x8EB3: level
    {3, 5, 13, 11},  // 0x8EB7: rising
    {4, 4, 12, 12},  // 0x8EBB: steep
    {2, 6, 14, 10},  // 0x8EBF: diagonal
};

}  // namespace

bool StageTables(Rom& rom, Room& room, std::string& error) {
  // ---- The world: screens, block sets, map events. A block is its 8 bytes
  // packed, a screen its set's base and 64 block numbers.
  std::map<std::string, int> numbers;
  std::vector<uint64_t> block_area;  // every set's blocks, in order
  std::vector<std::string> screens;  // by number
  // Where each set's blocks begin in block_area (set 0 the empty screen's).
  std::vector<size_t> set_starts = {0};
  auto screen_key = [](uint32_t base, const uint8_t* blocks) {
    std::string key(66, '\0');
    key[0] = char(base >> 8), key[1] = char(base);
    for (size_t i = 0; i < 64; ++i) key[2 + i] = char(blocks[i]);
    return key;
  };
  // Screen 0: the empty screen of set 0, whose only block is empty.
  block_area.push_back(0);
  const uint8_t empty[64] = {};
  screens.push_back(screen_key(0, empty));
  numbers[screens[0]] = 0;
  std::vector<uint8_t> world(0x200, 0);
  for (int stage = 0; stage < int(kStages); ++stage) {
    const StagePlace& place = kPlaces[stage];
    const Grid g = StageGrid(stage);
    const uint32_t base = uint32_t(block_area.size()) * 8;
    set_starts.push_back(block_area.size());
    std::map<uint64_t, int> set;
    for (int sy = 0; sy < g.h() / 16; ++sy) {
      for (int sx = 0; sx < g.w() / 16; ++sx) {
        uint8_t blocks[64];
        for (int bx = 0; bx < 8; ++bx)
          for (int by = 0; by < 8; ++by) {
            const int x = 16 * sx + 2 * bx, y = 16 * sy + 2 * by;
            const Cell c[4] = {g.Get(x, y), g.Get(x, y + 1), g.Get(x + 1, y), g.Get(x + 1, y + 1)};
            uint64_t block = 0;
            for (int k = 0; k < 4; ++k) block |= uint64_t(c[k].code) << (8 * k) | uint64_t(c[k].attribute) << (8 * (4 + k));
            auto found = set.find(block);
            if (found == set.end()) {
              if (set.size() == 256) {
                error = "stage " + std::to_string(stage) + " has more than 256 blocks";
                return false;
              }
              found = set.emplace(block, int(set.size())).first;
              block_area.push_back(block);
            }
            blocks[8 * bx + by] = uint8_t(found->second);
          }
        const std::string key = screen_key(base, blocks);
        auto number = numbers.find(key);
        if (number == numbers.end()) {
          if (numbers.size() == kScreenNumbers) {
            error = "the world has more than 128 screens";
            return false;
          }
          number = numbers.emplace(key, int(screens.size())).first;
          screens.push_back(key);
        }
        const uint32_t position = 32u * uint32_t(place.row + sy) + uint32_t(place.column + sx);
        world[position] = uint8_t(number->second);
        // The map event of the position: the stage's palette request and
        // tune.
        const uint32_t e = kMapEvents + 4 * position;
        rom.Byte(2, e + 1, uint32_t(stage + 1));
        rom.Byte(2, e + 2, uint32_t(place.music));
        // From stage 1 on the third and sixth screens start generators, on
        // the first stage the seventh and eighth, past the demonstrations.
        // ground (the spawn tables' events 1 and 2 of the stage).
        // The climbs, one screen wide, start theirs on the way up: their
        // second and fifth screens.
        const int first = stage == 0 ? 6 : 2, second = stage == 0 ? 7 : 5;
        const bool climb = g.w() == 16;
        const int along = climb ? sy + 1 : sx, across = climb ? sx : sy;
        if (across == 0 && (along == first || along == second))
          rom.Byte(2, e + 3, uint32_t(1 + 30 * stage + (along == first ? 1 : 2)));
      }
    }
  }
  // Each set in free room, its base the distance from 0xE000 (wrapping).
  std::map<uint32_t, uint32_t> bases;  // by the set's first block
  for (size_t k = 0; k < set_starts.size(); ++k) {
    const size_t first = set_starts[k], end = k + 1 < set_starts.size() ? set_starts[k + 1] : block_area.size();
    const uint32_t at = room.Take(uint32_t(end - first) * 8, "the stages' blocks");
    if (at == 0) {
      error = room.error();
      return false;
    }
    for (size_t b = first; b < end; ++b)
      for (uint32_t i = 0; i < 8; ++i) rom.Byte(kFixed, at + 8 * uint32_t(b - first) + i, uint8_t(block_area[b] >> (8 * i)));
    bases[uint32_t(first) * 8] = (at - kBlocks) & 0xFFFF;
  }
  for (size_t number = 0; number < screens.size(); ++number) {
    const std::string& key = screens[number];
    rom.Be16(2, kBlockSetBases + 2 * uint32_t(number), bases[uint32_t(uint8_t(key[0])) << 8 | uint8_t(key[1])]);
    for (uint32_t i = 0; i < 64; ++i) rom.Bank0(64 * uint32_t(number) + i, uint8_t(key[2 + i]));
  }
  for (uint32_t p = 0; p < 0x200; ++p) rom.Byte(2, kWorldMap + p, world[p]);

  // ---- The stages' tables.
  uint32_t bank2 = kBank2Room;
  auto list = [&](const std::vector<Placed>& entries, const StagePlace& place) {
    const uint32_t at = bank2;
    rom.Byte(2, bank2++, uint32_t(entries.size()));
    for (const Placed& e : entries) {
      rom.Byte(2, bank2, e.type);
      rom.Byte(2, bank2 + 1, e.variant);
      rom.Be16(2, bank2 + 2, uint32_t(256 * place.column + 16 * e.x + 8));
      rom.Be16(2, bank2 + 4, uint32_t(256 * place.row + 16 * e.y + 16));
      bank2 += 6;
    }
    return at;
  };
  const uint32_t restart_start = room.Take(8 * kStages, "the restart tables"), restart_middle = restart_start + 4 * kStages;
  for (uint32_t k = 0; k < kRestartPoints; ++k) rom.Be16(kFixed, kRestartTables + 2 * k, k == 0 ? restart_start : restart_middle);
  // One block of quotas serves every stage (the same numbers); the rest of
  // bank 4's room from 0x4840 holds the enemies' tables.
  const uint32_t quotas = kBank4Room;
  for (uint32_t step = 0; step < 4; ++step)
    for (uint32_t type = 0; type < 16; ++type)
      rom.Byte(4, quotas + 16 * step + type, type < 8 || type == 9 ? 2 + step : 0);
  for (uint32_t stage = 0; stage < kStages; ++stage) {
    const StagePlace& place = kPlaces[stage];
    rom.Be16(2, kStageLists + 4 * stage, list(kStarters[stage], place));
    rom.Be16(2, kStageLists + 4 * stage + 2, list(kBlocksPlaced[stage], place));
    for (uint32_t k = 0; k < 4; ++k) {
      rom.Byte(kFixed, kCameraLimits + 4 * stage + k, place.limits[k]);
      rom.Byte(kFixed, restart_start + 4 * stage + k, place.start[k]);
      rom.Byte(kFixed, restart_middle + 4 * stage + k, place.middle[k]);
    }
    rom.Be16(kFixed, kClocks + 2 * stage, place.clock);
    // The midpoint: the middle restart's screen column (the climbs and the
    // hall keep their clock: never passed).
    rom.Be16(kFixed, kMidpoints + 2 * stage, stage < 4 ? (place.middle[1] & 0x1Fu) << 8 : 0x7FFFu);
    rom.Be16(kFixed, kRestartClocks + 2 * stage, place.clock * 2 / 3);
    rom.Byte(kFixed, kGuardians + stage, 1);
    // Quotas: four rank steps of 16 types, more as the rank rises (the
    // first stage's generators' type 9 among them).
    rom.Be16(4, kQuotas + 2 * stage, quotas);
  }
  rom.Byte(kFixed, kGeneratorByte, 0);
  rom.Be16(kFixed, kGeneratorTable, 0xFFFF);
  // The title backgrounds: four screens of the woods.
  for (uint32_t k = 0; k < 4; ++k) rom.Be16(kFixed, kTitleBackgrounds + 2 * k, 0x4000 + 2 * k);
  for (uint32_t n = 0; n < 4; ++n) {
    rom.Be16(kFixed, kDemoStreams + 2 * n, bank2);
    for (const auto& [input, hold] : kDemos[n]) {
      rom.Byte(2, bank2++, input);
      rom.Byte(2, bank2++, hold);
    }
  }
  if (bank2 > kEventTable) {
    error = "the stage lists and demonstrations run into the map event lists";
    return false;
  }
  // ---- The camera, the aiming, the sprites, the player.
  const uint16_t speeds[3][2] = {{0x0100, 0xFF00}, {0x0200, 0xFE00}, {0x0400, 0xFC00}};
  for (uint32_t k = 0; k < 3; ++k) {
    rom.Be16(kFixed, kVerticalSpeeds + 4 * k, speeds[k][0]);
    rom.Be16(kFixed, kVerticalSpeeds + 4 * k + 2, speeds[k][1]);
  }
  rom.Be16(kFixed, kColumnDestinations, 0x00C0);
  rom.Be16(kFixed, kColumnDestinations + 2, 0x00C4);
  rom.Be16(kFixed, kRowDestinations, 0x00C8);
  rom.Be16(kFixed, kRowDestinations + 2, 0x00CC);
  for (uint32_t t = 0; t < 5; ++t)
    for (uint32_t s = 0; s < 4; ++s) rom.Byte(kFixed, kAimTables + 4 * t + s, kAims[t][s]);
  // Sprite offsets: the shapes centred on x, their lowest row at y (the
  // hero's 16 below it, at his feet).
  const int8_t dx[kSpriteKinds] = {-8, -8, -16, -16, -24, -24, -32, -32, -8, -24, -8};
  const uint8_t dy[kSpriteKinds] = {0xF8, 0xF0, 0xF8, 0xF0, 0xE8, 0xF8, 0xE0, 0xF8, 0xE8, 0xF0, 0xE0};
  for (uint32_t k = 0; k < kSpriteKinds; ++k) {
    rom.Byte(kFixed, kSpriteOffsets + 2 * k, uint8_t(dx[k]));
    rom.Byte(kFixed, kSpriteOffsets + 2 * k + 1, dy[k]);
  }
  // Entry sizes by shape (its tiles, the attribute, the duration); the
  // hero's probes at his feet, 16 below his y, his box a screen and a
  // margin.
  const uint8_t sizes[kSpriteKinds] = {3, 4, 4, 6, 11, 5, 18, 6, 5, 8, 6};
  for (uint32_t k = 0; k < kSpriteKinds; ++k) rom.Byte(kFixed, kEntrySizes + k, sizes[k]);
  // The floor probes at the feet, 8 pixels below y a row of the shape: a
  // single cell (what falls: the items, the dropped and burning shots)
  // and the enemies that stand, 2 x 2 and 3 x 3 (the jumping guardian, the
  // openings' abductor). A lying item's y is then 8 below the hero's, which
  // the pick-up's 8 pixels reach.
  rom.Be16(kFixed, kFloorProbe + 4 * 0 + 2, 8);
  rom.Be16(kFixed, kFloorProbe + 4 * 3, 8);
  rom.Be16(kFixed, kFloorProbe + 4 * 3 + 2, 16);
  rom.Be16(kFixed, kFloorProbe + 4 * 4, 8);
  rom.Be16(kFixed, kFloorProbe + 4 * 4 + 2, 24);
  const uint16_t box[4] = {32, 320, 48, 320};
  for (uint32_t i = 0; i < 4; ++i) rom.Be16(kFixed, kVisibilityBox + 8 * 3 + 2 * i, box[i]);
  rom.Be16(kFixed, kWalkSpeeds, 0x0180);
  rom.Be16(kFixed, kWalkSpeeds + 2, 0xFE80);
  if (restart_start == 0) {
    error = room.error();
    return false;
  }
  return true;
}

}  // namespace ilexbuild
