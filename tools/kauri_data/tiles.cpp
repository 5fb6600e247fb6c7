// The course's tiles: what each tile number shows, in which palette, and
// how it blocks. A palette of the background's table holds two ramps, A in
// indices 2-8 and B in 9-14 (dark to light), and 1 is black: grass (A green,
// B earth), road (A earth, B stone), water (A blue, B grass), wall (A grey,
// B brick), sandbags (A sand, B grass), pit (A dark earth, B grass),
// fortress (A stone, B red and gold), bridge (A wood, B water).
#include <cstring>

#include "tools/kauri_data/play_art.h"

namespace kauridata {

namespace {

using pixelart::Picture;
namespace course = kauri_course;

// The numbers stay below 8, so an attribute byte can carry a palette in its low bits and kMirror
// beside it: kWall | kMirror is 0x23.
enum Palette : uint8_t { kGrass = 0, kRoad = 1, kWater = 2, kWall = 3, kSand = 4, kPitP = 5, kFort = 6, kBridge = 7 };
constexpr uint8_t kMirror = 0x20;

// The characters the course is written in: {character, tile, attribute}.
struct CellName {
  char ch;
  uint8_t tile, attribute;
};
// CellOf takes the first entry that matches, so a character may stand here once. A mirrored pair
// shares one drawn tile: '[' and ']' are both tile 10, the second with kMirror set. A new entry
// needs a tile number that Tile16 draws, or its picture comes back empty.
constexpr CellName kCells[] = {
    {'.', 0, kGrass},  {',', 1, kGrass},  {'\'', 2, kGrass}, {'"', 3, kGrass},   {'*', 4, kGrass},
    {':', 5, kGrass},  {'d', 8, kRoad},   {'e', 9, kRoad},   {'[', 10, kGrass},  {']', 10, kGrass | kMirror},
    {'s', 16, kSand},  {'<', 17, kSand},  {'>', 17, kSand | kMirror},             {'W', 24, kWall},
    {'T', 25, kWall},  {'{', 26, kWall},  {'}', 26, kWall | kMirror},             {'~', 32, kWater},
    {'n', 33, kWater}, {'u', 34, kWater}, {'f', 35, kWater}, {'=', 40, kBridge}, {'(', 41, kBridge},
    {')', 41, kBridge | kMirror},         {'O', 48, kPitP},  {'o', 49, kPitP},   {'c', 50, kPitP},
    {'h', 56, kGrass}, {'F', 64, kFort},  {'M', 65, kFort},  {'g', 66, kFort},   {'P', 67, kFort},
    {'Q', 67, kFort | kMirror},           {'R', 72, kWall},  {'r', 73, kWall},
};

// The classes: walls and sandbags block, the hedge and the bridge's rails
// stop walkers but not shots, water and pits kill a blocked step.
enum Class : uint8_t {
  // Zero has to stay the free class, because TileClasses starts from a zeroed table and fills in
  // just the listed tiles. Grass, road, the bridge's planks and the gateway's floor get it that
  // way.
  kFree = 0,
  kMound = 1,
  kMoundEnd = 2,
  kSolid = 3,
  kLeftHalf = 4,
  kStone = 5,
  kCrenels = 6,
  kPillar = 7,
  kHedge = 192,
  kRail = 193,
  kWaterFull = 200,
  kWaterTop = 201,
  kWaterBottom = 202,
  kFord = 203,
  kPitFull = 208,
  kPitLower = 209,
  kPitUpper = 210,
};
struct TileClass {
  uint8_t tile, cls;
};
// The tile number is used directly as an index in TileClasses, so it must lie below kTileCodes. If
// a tile were listed twice, the later entry would win.
constexpr TileClass kTileClassList[] = {
    {16, kMound},     {17, kMoundEnd},   {24, kSolid},        {25, kSolid},   {26, kLeftHalf},
    {32, kWaterFull}, {33, kWaterTop},   {34, kWaterBottom},  {35, kFord},    {41, kRail},
    {48, kPitFull},   {49, kPitLower},   {50, kPitUpper},     {56, kHedge},   {64, kStone},
    {65, kCrenels},   {67, kPillar},     {72, kSolid},        {73, kSolid},
};

// A tile's blocking shape on an 8 x 8 grid, so one bit stands for 2 x 2 pixels of the 16 x 16
// picture. Row 0 is the top and bit 7 the left column: 0xC0 covers pixels 0-3, the width of the
// rail that tile 41 draws.
struct ClassBits {
  uint8_t cls;
  uint8_t rows[8];
};
// These shapes are kept by hand beside the drawing code, so a change to a picture in Tile16 needs
// the matching change here. Classes with equal bits, such as kSolid, kStone and kPitFull, still
// differ by their number.
constexpr ClassBits kBits[] = {
    {kMound, {0x3C, 0x7E, 0xFF, 0xFF, 0xFF, 0xFF, 0x7E, 0x3C}},
    {kMoundEnd, {0x0F, 0x1F, 0x3F, 0x3F, 0x3F, 0x3F, 0x1F, 0x0F}},
    {kSolid, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {kLeftHalf, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
    {kStone, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {kCrenels, {0xCC, 0xCC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {kPillar, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
    {kHedge, {0x00, 0x7E, 0xFF, 0xFF, 0xFF, 0xFF, 0x7E, 0x00}},
    {kRail, {0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0}},
    {kWaterFull, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {kWaterTop, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},
    {kWaterBottom, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
    {kFord, {0, 0, 0, 0, 0, 0, 0, 0}},
    {kPitFull, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {kPitLower, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
    {kPitUpper, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},
};

// Ramp A (2-8) and B (9-14) shades.
constexpr uint8_t A(int k) { return uint8_t(2 + k); }
// The argument runs from 0 to 5 here and from 0 to 6 for A. One step too far leaves the ramp
// without any error: A(7) is 9, which is already B(0).
constexpr uint8_t B(int k) { return uint8_t(9 + k); }
constexpr uint8_t kBlack = 1;

// A repeatable pick that depends on the tile's code and a counter. The helpers below keep their
// counters apart (Speckle from 0, Grass 40-53, Dirt 80-111, Water 120-132), so two of them drawing
// on one tile don't repeat each other's picks.
uint32_t H(int code, int k) { return pixelart::Hash(uint32_t(code) * 131u + 7u, uint32_t(k)); }

// Speck k takes its column from counter 2k and its row from 2k + 1, so ten specks use counters
// 0-19. Two may land on the same pixel, which makes n an upper limit.
void Speckle(Picture& p, int code, int n, uint8_t c) {
  for (int k = 0; k < n; ++k) p.Set(int(H(code, 2 * k) % 16), int(H(code, 2 * k + 1) % 16), c);
}

// The code seeds the specks while the variant picks the ornament. Variants 0 and 2 have no
// ornament and differ by their specks alone; tile 10 asks for variant 0 under its own code.
void Grass(Picture& p, int code, int variant) {
  pixelart::FillRect(p, 0, 0, 16, 16, A(3));
  Speckle(p, code, 10, A(2));
  Speckle(p, code + 50, 8, A(5));
  if (variant == 3) {  // a tuft
    // Four blades fan out: their feet stand at x 5, 7, 9 and 11, their tips at 4, 7, 10 and 13.
    for (int k = 0; k < 4; ++k) pixelart::Line(p, 5 + 2 * k, 12, 4 + 3 * k, 6 + (k & 1), A(6));
  } else if (variant == 4) {  // flowers
    for (int k = 0; k < 4; ++k) {
      // Both positions fall in 2-13, so the petals at x + 1 and y + 1 stay inside the tile.
      const int x = int(H(code, 40 + k) % 12) + 2, y = int(H(code, 50 + k) % 12) + 2;
      p.Set(x, y, B(5)), p.Set(x + 1, y, B(4)), p.Set(x, y + 1, B(4));
    }
  } else if (variant == 5) {  // stones
    pixelart::FillEllipse(p, 5.5f, 9.5f, 2.5f, 1.8f, B(2));
    pixelart::FillEllipse(p, 11.0f, 5.0f, 1.8f, 1.4f, B(3));
  } else if (variant == 1) {
    Speckle(p, code + 90, 6, A(6));
  }
}

// Paints columns x0 to x1 - 1 over the full height. x1 must be greater than x0, since the width is
// a divisor for the pebbles' columns.
void Dirt(Picture& p, int code, int x0, int x1, bool ruts) {
  pixelart::FillRect(p, x0, 0, x1 - x0, 16, A(3));
  for (int k = 0; k < 12; ++k) {
    const int x = x0 + int(H(code, 80 + k) % uint32_t(x1 - x0)), y = int(H(code, 100 + k) % 16);
    p.Set(x, y, (k & 1) ? A(1) : A(5));
  }
  if (ruts) {
    // The ruts lie four columns in from either side, at 4 and 11 for a full tile, and run from top
    // to bottom so that stacked tiles join.
    pixelart::Line(p, x0 + 4, 0, x0 + 4, 15, A(1));
    pixelart::Line(p, x1 - 5, 0, x1 - 5, 15, A(1));
  }
}

void Mound(Picture& p, int x0) {
  // Sandbags in two courses, each bag a rounded shape with a seam.
  for (int row = 0; row < 2; ++row) {
    for (int k = 0; k < 3; ++k) {
      const float cx = float(x0) + 2.5f + 5.0f * float(k) + (row ? 2.5f : 0.0f), cy = 5.0f + 6.0f * float(row);
      // Drops bags whose centre falls off the tile. With x0 = 4 the upper row's centres are 6.5,
      // 11.5 and 16.5, so the third goes; with x0 = 0 the lower row's last centre is 15 and stays.
      if (cx > 15.5f) continue;
      pixelart::FillEllipse(p, cx, cy, 2.8f, 2.6f, A(4));
      p.Set(int(cx) - 1, int(cy) - 1, A(6));
      p.Set(int(cx), int(cy) + 1, A(2));
    }
  }
}

void Bricks(Picture& p, int x0, int x1) {
  pixelart::FillRect(p, x0, 0, x1 - x0, 16, B(2));
  for (int y = 3; y < 16; y += 4) pixelart::Line(p, x0, y, x1 - 1, y, A(2));
  for (int y = 0; y < 16; y += 4) {
    // Odd courses start their upright joints four pixels further on: at 0 and 8 in the first
    // course, at 4 and 12 in the second. The pattern repeats after 16 pixels both ways, so whole
    // brick tiles join.
    for (int x = x0 + ((y / 4) & 1) * 4; x < x1; x += 8) pixelart::Line(p, x, y, x, y + 2, A(2));
  }
}

// Fills rows y0 to y1 - 1 and needs y1 above y0, because the height is a divisor. A ripple starts
// at column 9 at most and is five pixels long, so it ends by column 13.
void Water(Picture& p, int code, int y0, int y1) {
  pixelart::FillRect(p, 0, y0, 16, y1 - y0, A(2));
  for (int k = 0; k < 3; ++k) {
    const int y = y0 + int(H(code, 120 + k) % uint32_t(y1 - y0)), x = int(H(code, 130 + k) % 10);
    pixelart::Line(p, x, y, x + 4, y, A(5));
  }
}

// The bank is painted over the whole tile first and the water then covers half of it. The pale
// shoreline goes on last, on the bank's side of the border: row 8 under water in rows 0-7, row 7
// above water in rows 8-15.
void Shore(Picture& p, int code, bool water_top) {
  pixelart::FillRect(p, 0, 0, 16, 16, B(2));
  Speckle(p, code, 8, B(1));
  if (water_top) {
    Water(p, code, 0, 8);
    pixelart::Line(p, 0, 8, 15, 8, A(6));
  } else {
    Water(p, code, 8, 16);
    pixelart::Line(p, 0, 7, 15, 7, A(6));
  }
}

void Pit(Picture& p, int y0, int y1) {
  pixelart::FillRect(p, 0, 0, 16, 16, B(2));
  pixelart::FillRect(p, 0, y0, 16, y1 - y0, A(0));
  // The rims are drawn just where the pit stops inside the tile. A full pit (0 to 16) has neither,
  // so neighbouring full pits run together without a seam.
  if (y0 > 0) pixelart::Line(p, 0, y0, 15, y0, A(3));
  if (y1 < 16) pixelart::Line(p, 0, y1 - 1, 15, y1 - 1, A(1));
  for (int x = 1; x < 16; x += 4) p.Set(x, (y0 + y1) / 2, kBlack);
}

// Two courses of eight rows, with the lower joints shifted by four: columns 0 and 8 above, 4 and
// 12 below for a full tile. The shaded bottom row comes last and covers the ends of the lower
// joints.
void Stone(Picture& p, int x0, int x1) {
  pixelart::FillRect(p, x0, 0, x1 - x0, 16, A(3));
  for (int y = 0; y < 16; y += 8) pixelart::Line(p, x0, y, x1 - 1, y, A(0));
  for (int x = x0; x < x1; x += 8) pixelart::Line(p, x, 0, x, 7, A(0));
  for (int x = x0 + 4; x < x1; x += 8) pixelart::Line(p, x, 8, x, 15, A(0));
  pixelart::Line(p, x0, 15, x1 - 1, 15, A(1));
}

// The gate pictures of an area's end: a gate in a wall, 64 x 48, either an
// ordinary post's (A) or a fortress's (B).
Picture GatePicture(bool fortress) {
  Picture p(64, 48);
  // The wall starts at row 8; the rows above are left for the crenels and, on a fortress, the
  // ornament over the gate.
  pixelart::FillRect(p, 0, 8, 64, 40, A(3));
  for (int y = 8; y < 48; y += 8) pixelart::Line(p, 0, y, 63, y, A(1));
  for (int y = 8; y < 48; y += 8) {
    for (int x = ((y / 8) & 1) * 8; x < 64; x += 16) pixelart::Line(p, x, y, x, y + 7, A(1));
  }
  // The blocks are eight rows high. A fortress's fill rows 0-7 and stand on the wall; an ordinary
  // post's fill rows 3-10, so they look lower and reach into the wall.
  for (int x = 0; x < 64; x += 8) pixelart::FillRect(p, x, fortress ? 0 : 3, 5, 8, A(4));
  // The gate: an arch with two leaves.
  pixelart::FillRect(p, 18, 20, 28, 28, B(0));
  // The ellipse spans the same columns, 18 to 45, as the dark rectangle below it, which makes the
  // two read as one arch. The leaves are painted over it and leave a dark gap at columns 31 and
  // 32.
  pixelart::FillEllipse(p, 31.5f, 21.0f, 14.0f, 9.0f, B(0));
  pixelart::FillRect(p, 20, 22, 11, 26, B(3));
  pixelart::FillRect(p, 33, 22, 11, 26, B(3));
  for (int x : {23, 27, 36, 40}) pixelart::Line(p, x, 23, x, 47, B(1));
  pixelart::Line(p, 31, 14, 31, 47, kBlack);
  if (fortress) {
    pixelart::FillRect(p, 28, 0, 8, 6, B(5));
    pixelart::Line(p, 31, 0, 31, 12, A(6));
  }
  // The outline has to follow everything else, so that it is worked out from the finished shape.
  pixelart::Outline(p, kBlack);
  return p;
}

// Draws one tile in palette indices; the palette itself is chosen by the attribute in kCells, so
// the shades fit just the palette a tile is paired with there. An unknown code returns a
// default-made Picture and not a 16 x 16 one.
Picture Tile16(int code) {
  Picture p(16, 16);
  switch (code) {
    case 0: case 1: case 2: case 3: case 4: case 5:
      Grass(p, code, code);
      break;
    case 8: case 9:
      Dirt(p, code, 0, 16, code == 9);
      break;
    case 10:  // grass at the left, the road at the right
      // The order matters: the grass covers the whole tile, the dirt replaces its right half, and
      // the border and the pale blades in column 7 go over both.
      Grass(p, code, 0);
      Dirt(p, code, 8, 16, false);
      pixelart::Line(p, 8, 0, 8, 15, B(0));
      for (int y = 1; y < 16; y += 3) p.Set(7, y, A(5));
      break;
    case 16:
      pixelart::FillRect(p, 0, 0, 16, 16, B(2));
      Mound(p, 0);
      pixelart::Outline(p, kBlack);
      break;
    case 17:  // the mound from the fourth column on
      // The bare columns 0-3 match kMoundEnd, whose widest rows (0x3F) leave the two left bits
      // clear, two pixels to a bit.
      pixelart::FillRect(p, 0, 0, 16, 16, B(2));
      Mound(p, 4);
      break;
    case 24:
      Bricks(p, 0, 16);
      break;
    case 25:
      Bricks(p, 0, 16);
      pixelart::FillRect(p, 0, 0, 16, 4, A(5));
      pixelart::Line(p, 0, 4, 15, 4, kBlack);
      break;
    case 26:
      pixelart::FillRect(p, 0, 0, 16, 16, B(3));
      // Bricks fill columns 0-7, the half that kLeftHalf blocks. The mirrored '}' uses the same
      // picture for a wall on the right.
      Bricks(p, 0, 8);
      pixelart::Line(p, 8, 0, 8, 15, kBlack);
      break;
    case 32:
      Water(p, code, 0, 16);
      break;
    case 33: case 34:
      Shore(p, code, code == 33);
      break;
    case 35:  // a ford: shallow water over stones
      Water(p, code, 0, 16);
      // The remainder scatters the stones: as x goes 2, 5, 8, 11, 14, y goes 4, 9, 5, 10, 6.
      for (int k = 0; k < 5; ++k) pixelart::FillEllipse(p, 2.0f + 3.0f * float(k), 4.0f + float((k * 5) % 9), 1.5f, 1.2f, A(6));
      break;
    case 40:
      pixelart::FillRect(p, 0, 0, 16, 16, A(3));
      for (int y = 3; y < 16; y += 4) pixelart::Line(p, 0, y, 15, y, A(0));
      // The product and the remainder bind before the sum, so y is 1, 5, 9 and 13: one pale mark
      // on each plank, stepping to the right.
      for (int k = 0; k < 4; ++k) p.Set(2 + 4 * k, 1 + 4 * k % 16, A(5));
      break;
    case 41:  // the rail at the left of the planks
      pixelart::FillRect(p, 0, 0, 16, 16, A(3));
      for (int y = 3; y < 16; y += 4) pixelart::Line(p, 4, y, 15, y, A(0));
      pixelart::FillRect(p, 0, 0, 4, 16, A(5));
      pixelart::Line(p, 3, 0, 3, 15, kBlack);
      for (int y = 1; y < 16; y += 5) pixelart::FillRect(p, 0, y, 4, 2, A(1));
      break;
    case 48:
      Pit(p, 0, 16);
      break;
    case 49:
      Pit(p, 8, 16);
      break;
    case 50:
      Pit(p, 0, 8);
      break;
    case 56:  // a hedge
      pixelart::FillRect(p, 0, 0, 16, 16, A(3));
      for (int k = 0; k < 7; ++k) pixelart::FillEllipse(p, 1.5f + 2.3f * float(k), 8.0f, 2.8f, 6.0f, k & 1 ? A(1) : A(2));
      Speckle(p, code, 10, A(4));
      break;
    case 64:
      Stone(p, 0, 16);
      break;
    case 65:  // the wall's top with its crenels
      Stone(p, 0, 16);
      pixelart::FillRect(p, 2, 0, 4, 4, A(5));
      pixelart::FillRect(p, 10, 0, 4, 4, A(5));
      pixelart::FillRect(p, 0, 0, 2, 4, A(0)), pixelart::FillRect(p, 6, 0, 4, 4, A(0)), pixelart::FillRect(p, 14, 0, 2, 4, A(0));
      break;
    case 66:  // the floor of the gateway
      pixelart::FillRect(p, 0, 0, 16, 16, A(1));
      for (int y = 0; y < 16; y += 4) pixelart::Line(p, 0, y, 15, y, A(0));
      break;
    case 67:  // a pillar at the left, the gateway at the right
      pixelart::FillRect(p, 0, 0, 16, 16, A(1));
      Stone(p, 0, 8);
      pixelart::Line(p, 7, 0, 7, 15, B(4));
      break;
    case 72: case 73:  // a roof of tiles, the ridge lighter
      pixelart::FillRect(p, 0, 0, 16, 16, B(2));
      for (int y = 2; y < 16; y += 4) pixelart::Line(p, 0, y, 15, y, B(0));
      for (int x = 0; x < 16; x += 4) pixelart::Line(p, x, 0, x, 15, B(1));
      if (code == 73) pixelart::FillRect(p, 0, 6, 16, 4, B(4));
      break;
    case kBlankTile:
      pixelart::FillRect(p, 0, 0, 16, 16, B(0));
      Speckle(p, code, 12, B(1));
      break;
    default:
      // A gate is cut into twelve tiles, four across and three up, numbered from the bottom left.
      // Tile k = 0 takes rows 32-47 of the 64 x 48 picture and k = 5 takes columns 16-31 of rows
      // 16-31.
      if (code >= kGateArtA && code < kGateArtB + 12) {
        const bool fortress = code >= kGateArtB;
        const int k = code - (fortress ? kGateArtB : kGateArtA), col = k % 4, row = k / 4;
        const Picture gate = GatePicture(fortress);
        for (int y = 0; y < 16; ++y) {
          for (int x = 0; x < 16; ++x) p.Set(x, y, gate.Get(16 * col + x, 48 - 16 * (row + 1) + y));
        }
        break;
      }
      return Picture();
  }
  return p;
}

}  // namespace

// On an unknown character it returns false and leaves the caller's cell as it was.
bool CellOf(char ch, CourseCell& cell) {
  for (const CellName& c : kCells) {
    if (c.ch == ch) {
      cell = {c.tile, c.attribute};
      return true;
    }
  }
  return false;
}

pixelart::Picture TileArt(int code) { return Tile16(code); }

std::array<uint8_t, course::kTileCodes> TileClasses() {
  std::array<uint8_t, course::kTileCodes> t{};
  for (const TileClass& c : kTileClassList) t[c.tile] = c.cls;
  return t;
}

// The class number is the index, so kClasses must exceed the highest class in kBits, 210. The gaps
// between the groups, and kFree, keep the zero bitmap and block nothing.
std::array<std::array<uint8_t, 8>, course::kClasses> ClassBitmaps() {
  std::array<std::array<uint8_t, 8>, course::kClasses> b{};
  for (const ClassBits& c : kBits) std::memcpy(b[c.cls].data(), c.rows, 8);
  return b;
}

}  // namespace kauridata
