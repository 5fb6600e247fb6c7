// The stages' layer areas of ours, as their step files carry them (the
// areas' mark "LAYR", then records {area, 0, 0, 0, 32-bit length, bytes} up
// to the end record; stage/layers.h): each step file's page maps, page
// graphics and shape table. The stage's course runs along page row 0 of
// layer 1 (the step stage's along row 6, where its camera is; stage 5's
// along row 7 to its cliff, with the walker troop's two ledges, then row
// 0), its ground
// drawn with the walk's land tiles and carrying the collision shapes where
// it is drawn: flat ground, pits, raised floors with slopes up and down,
// walls, ladders (their ends' codes 1984-2047) up to ledges, shelves over
// the path; each step file its own order of pages. Layer 3 is the walk's sky and far mountains, layer 2 a
// sign naming the step file's first stage on its first page.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "titles/cedar/data/bg_shapes.h"
#include "titles/cedar/data/title_art.h"
#include "titles/cedar/data/walk_data.h"
#include "tools/cedar_data/cedar_data.h"

namespace cedardata {
namespace {

namespace sd = cedar_walk;
using pixelart::Hash;

// The areas (stage/layers.h's order) and their rooms.
enum Area : uint8_t { kPageMap1, kPageMap2, kPageMap3, kPages1, kPages2, kPages3, kShapes, kEnd = 255 };
constexpr uint32_t kMap1Bytes = 2048, kMap2Bytes = 1024, kMap3Bytes = 1024;
constexpr int kMapWidth = 128, kMapHeight = 8;

// Layer 1's pages: 24 x 16 cells of 16 pixels, cell (c, r) at 64c + 4r,
// row 0 the lowest; a cell {code, palette | shape << 10}.
constexpr int kColumns = 24, kRows = 16;
constexpr uint32_t kBlock1 = 1536, kBlock2 = 768, kBlock3 = 384;

// Shapes (data/bg_shapes.h): 1 full, 2 and 3 slopes rising to the right
// and to the left, 8 the lower half, 13 the upper half alone (a ledge).
constexpr uint16_t kFull = 1, kRise = 2, kFall = 3, kLowerHalf = 8, kLedge = 13;
// The ladder's two halves (the player's ladder test takes 1984-2015 as a
// left half, 2016-2047 as a right one). Those codes mark a ladder's ends
// (its foot and its top cell); the cells between show the same halves by
// codes the test passes over.
constexpr uint16_t kLadderLeft = 0x7c0, kLadderRight = 0x7e0, kRungsLeft = 0x7a0, kRungsRight = 0x7b0;

struct Page {
  uint8_t bytes[kBlock1] = {};
  void Put(int c, int r, uint16_t code, uint16_t shape) {
    if (c < 0 || c >= kColumns || r < 0 || r >= kRows) return;
    uint8_t* p = bytes + 64 * c + 4 * r;
    const uint16_t attr = uint16_t(sd::kPalLand | shape << 10);
    p[0] = uint8_t(code), p[1] = uint8_t(code >> 8), p[2] = uint8_t(attr), p[3] = uint8_t(attr >> 8);
  }
};

// A column of ground whose top cell is row `top` (drawn with the path's
// top, dirt under it); the top cell's shape `shape`.
void Ground(Page& p, int c, int top, uint16_t shape, int salt) {
  p.Put(c, top, sd::Layer2Code(int(Hash(uint32_t(c), uint32_t(salt), 5) % 2), 2), shape);
  for (int r = top - 1; r >= 0; --r) p.Put(c, r, sd::Layer2Code(2 + int(Hash(uint32_t(c), uint32_t(r), uint32_t(salt)) % 3), 2), kFull);
}

// A plant or two over the ground at row `top` (pictures only).
void Plants(Page& p, int c, int top, int salt) {
  const uint32_t h = Hash(uint32_t(c), uint32_t(salt), 9) % 9;
  if (h == 0) p.Put(c, top + 1, sd::Layer2Code(7, 0), 0);
  else if (h == 1) p.Put(c, top + 1, sd::Layer2Code(8, 0), 0);
  else if (h == 2) p.Put(c, top + 1, sd::Layer2Code(9, 0), 0);
}

// The page kinds: flat ground, a pit, a raised floor going up, a wall, a
// ladder to a ledge, a raised floor going down, stage 0's stretch, a shelf
// over the path (a ledge five cells up, which the hero walks under).
enum Kind { kFlat, kPit, kRaise, kWall, kLadder, kLower, kStretch, kShelf, kKinds };

// The shape flat at row t of its cell (t 0-15 from the top).
uint16_t FlatAt(int t) { return t == 0 ? kFull : t == 8 ? kLowerHalf : uint16_t(t < 8 ? 13 + t : 12 + t); }
// The gentle slopes' halves (2 pixels a strip): rising to the right, lower
// and upper half; falling to the right, upper and lower half.
constexpr uint16_t kGentleUpLow = 4, kGentleUpHigh = 5, kGentleDownHigh = 6, kGentleDownLow = 7;

// Stage 0's stretch on the walk's ground (40 up the page): each column's
// surface in pixels up the page (0 a pit), or a slope's cell in row 3.
void StretchPage(Page& p, int salt) {
  constexpr int kSlope = -1;
  constexpr int kSurface[kColumns] = {40, 42, 44, 46, 48, kSlope, kSlope, 64, 64, 64, 80, 80,
                                      64, 64, kSlope, kSlope, 48, 40, 0, 0, 0, 40, 40, 40};
  constexpr uint16_t kSlopes[kColumns] = {0, 0, 0, 0, 0, kGentleUpLow, kGentleUpHigh, 0, 0, 0, 0, 0,
                                          0, 0, kGentleDownHigh, kGentleDownLow};
  for (int c = 0; c < kColumns; ++c) {
    const int h = kSurface[c];
    if (h == 0) continue;
    if (h == kSlope) {
      Ground(p, c, 3, kSlopes[c], salt);
      p.Put(c, 3, sd::Layer2Code(kSlopes[c] <= kGentleUpHigh ? 3 : 4, 0), kSlopes[c]);
      continue;
    }
    const int top = (h - 1) / 16;
    Ground(p, c, top, FlatAt(16 * (top + 1) - h), salt);
    if (h == 40) Plants(p, c, top, salt);
  }
}

// The ground's top cell is row `base`, solid to `base_shape` (the lower
// half, or the whole cell).
Page MakePage(Kind kind, int base, uint16_t base_shape, int salt) {
  Page p;
  if (kind == kStretch) {
    StretchPage(p, salt);
    return p;
  }
  for (int c = 0; c < kColumns; ++c) {
    const bool pit = kind == kPit && c >= 10 && c < 14;
    if (pit) continue;
    int top = base;
    uint16_t shape = base_shape;
    if (kind == kRaise && c >= 8) {
      top = base + (c == 8 ? 1 : 2);
      shape = c == 8 ? kRise : kLowerHalf;
    }
    if (kind == kLower && c < 16) {
      top = base + (c == 15 ? 1 : 2);
      shape = c == 15 ? kFall : kLowerHalf;
    }
    Ground(p, c, top, shape, salt);
    // A slope's cell drawn with the hill's edge.
    if (shape == kRise) p.Put(c, top, sd::Layer2Code(3, 0), kRise);
    if (shape == kFall) p.Put(c, top, sd::Layer2Code(4, 0), kFall);
    if (kind != kWall && kind != kLadder && shape != kRise && shape != kFall) Plants(p, c, top, salt);
  }
  if (kind == kWall) {
    // Two columns of earth, five cells above the ground.
    for (int c = 14; c < 16; ++c) {
      for (int r = base + 1; r <= base + 5; ++r) p.Put(c, r, sd::Layer2Code(2 + (r + c) % 3, 2), kFull);
      p.Put(c, base + 6, sd::Layer2Code(0, 2), kLowerHalf);
    }
  }
  if (kind == kShelf) {
    for (int c = 6; c < 18; ++c) p.Put(c, base + 5, sd::Layer2Code(c % 2, 2), kLedge);
  }
  if (kind == kLadder) {
    // A ledge of path tiles eight cells up, the ladder's two columns up to
    // it from the ground.
    for (int c = 12; c < 21; ++c) p.Put(c, base + 8, sd::Layer2Code(c % 2, 2), kLedge);
    // Its top cell is solid, the floor the climb comes out on.
    for (int r = base + 1; r <= base + 8; ++r) {
      const bool end = r == base + 1 || r == base + 8;
      p.Put(10, r, end ? kLadderLeft : kRungsLeft, r == base + 8 ? kFull : 0);
      p.Put(11, r, end ? kLadderRight : kRungsRight, r == base + 8 ? kFull : 0);
    }
  }
  return p;
}

// Stage 5's first area lies high (walk_data.h): its ground's top cell
// is row 3 of page row 7, solid to its lower half (y 1848), up to the
// cliff at kCliffX, whose page has that ground left of it alone; below,
// page row 0 keeps the walk's ground, where the walk goes on.
// The walker troop's ledges (walk_data.h's kLedgeX) stand two cells over
// that ground on their page, the cells between a ledge's hop points.
constexpr int kHighRow = 7, kHighBase = 3, kLedgeTop = kHighBase + 2;
constexpr int kCliffPage = sd::kCliffX / 384, kCliffColumn = sd::kCliffX % 384 / 16;
constexpr int kLedgePage = sd::kLedgeX[0][0] / 384;
enum HighKind { kHighPlain, kHighCliff, kHighLedges };
bool OnLedge(int c) {
  for (const auto& l : sd::kLedgeX)
    if (384 * kLedgePage + 16 * c >= l[0] && 384 * kLedgePage + 16 * c + 16 <= l[1]) return true;
  return false;
}
Page HighPage(HighKind kind, int salt) {
  Page p;
  for (int c = 0; c < (kind == kHighCliff ? kCliffColumn : kColumns); ++c) {
    const int top = kind == kHighLedges && OnLedge(c) ? kLedgeTop : kHighBase;
    Ground(p, c, top, kLowerHalf, salt);
    Plants(p, c, top, salt);
  }
  return p;
}

// Stage 7's climbs (walk_data.h's kClimbX): a ladder in cell columns k and
// k + 1 of its page column, the cliff's earth right of it. The foot's page
// (its ground at row `base` left of the cliff, the ladder from the cell
// over it), the shaft's pages (rungs), the top's page (the ladder up to its
// end cell at row `base`, level with the ground right of it); and the
// earth under the stage's high ground.
enum Climb { kFoot, kShaft, kTop, kEarth };
Page ClimbPage(Climb part, int base, int salt) {
  Page p;
  constexpr int k = sd::kClimbColumn;
  for (int c = 0; c < kColumns; ++c) {
    if (part == kEarth || (c >= k + 2 && part != kTop)) {
      for (int r = 0; r < kRows; ++r) p.Put(c, r, sd::Layer2Code(2 + int(Hash(uint32_t(c), uint32_t(r), uint32_t(salt)) % 3), 2), kFull);
      continue;
    }
    if (part == kFoot && c < k + 2) {
      Ground(p, c, base, kLowerHalf, salt);
      if (c < k) Plants(p, c, base, salt);
    }
    if (part == kTop && c >= k + 2) {
      Ground(p, c, base, kLowerHalf, salt);
      Plants(p, c, base, salt);
    }
  }
  if (part == kEarth) return p;
  const int from = part == kFoot ? base + 1 : 0, to = part == kTop ? base : kRows - 1;
  for (int r = from; r <= to; ++r) {
    const bool end = (part == kFoot && r == from) || (part == kTop && r == to);
    const uint16_t shape = part == kTop && r == to ? kLowerHalf : 0;
    p.Put(k, r, end ? kLadderLeft : kRungsLeft, shape);
    p.Put(k + 1, r, end ? kLadderRight : kRungsRight, shape);
  }
  return p;
}

// Stage 7's page map: each page column's pages from row 0 up (block
// numbers of `blocks`: the flat ground at each height, the shelf at the
// last, the climbs' parts and the earth).
struct HighBlocks {
  uint8_t flat[3], shelf, foot[2], shaft, top[2], earth, trench[2];
};

// The crawlers' ground (the lower half of cell row 12) with trench k sunk
// into it: a cell of each side a step of 16 down, its floor two cells
// down (walk_data.h's kTrenchColumn, kTrenchCells).
Page TrenchPage(int k, int salt) {
  Page p;
  const int first = sd::kTrenchColumn[k], last = first + sd::kTrenchCells - 1;
  for (int c = 0; c < kColumns; ++c) {
    const int top = c >= first && c <= last ? 10 : c == first - 1 || c == last + 1 ? 11 : 12;
    Ground(p, c, top, kLowerHalf, salt);
    if (top == 12) Plants(p, c, top, salt);
  }
  return p;
}
// Past the stretch the runs walk (the goal and the view past it) the
// course's own kinds come back on the walk's ground.
void HighCourse(std::vector<uint8_t>& map1, const HighBlocks& b, const std::string& course) {
  // The three grounds' page rows (their cell rows 2, 12 and 5).
  constexpr int kRow[3] = {0, 4, 6};
  for (int c = 0; c < kMapWidth; ++c) {
    const int level = c < sd::kClimbPage[0] ? 0 : c <= sd::kClimbPage[0] ? -1 : c < sd::kClimbPage[1] ? 1 : c == sd::kClimbPage[1] ? -2 : 2;
    uint8_t column[kMapHeight] = {};
    if (c * 384 >= sd::kGoalX + 2 * 384) {
      column[0] = uint8_t(1 + (course[size_t(c) % course.size()] - '0'));
    } else if (level >= 0) {
      for (int r = 0; r < kRow[level]; ++r) column[r] = b.earth;
      column[kRow[level]] = level == 2 && c == 9 ? b.shelf : b.flat[level];
      for (int k = 0; k < 2; ++k)
        if (level == 1 && c == sd::kTrenchPage[k]) column[kRow[level]] = b.trench[k];
    } else {
      const int from = level == -1 ? 0 : 1, lo = kRow[from], hi = kRow[from + 1];
      for (int r = 0; r < lo; ++r) column[r] = b.earth;
      column[lo] = b.foot[from];
      for (int r = lo + 1; r < hi; ++r) column[r] = b.shaft;
      column[hi] = b.top[from];
    }
    for (int r = 0; r < kMapHeight; ++r) {
      map1[size_t(2 * (r * kMapWidth + c))] = column[r] == 0 ? 0 : uint8_t(column[r] + 1);
      map1[size_t(2 * (r * kMapWidth + c) + 1)] = 1;
    }
  }
}

// The order of each step file's pages along its course (the kinds, and
// graphics numbers kind + 2: numbers 0 and 1 are the empty block 0), each
// its own, repeated over the 128 pages; a raised floor (2) comes down
// again on the next page (5).
const char* CourseOf(int stage) {
  switch (stage) {
    case 0: return "00100400300250210";
    case 1: return "0302504031025030";
    case 3: return "0404014030250";
    case 5: return "003025300425100";
    case 7: return "0101040037101";
    default: return "0000";
  }
}

// The file's first stage: the set whose step file it is.
int StageOf(const CedarStepFile& step) {
  for (int set : {0, 1, 3, 5, 7, 9})
    if (std::string(kCedarStepFile[set].name) == step.name) return set;
  std::fprintf(stderr, "cedar_data: %s is no stage's step file\n", step.name);
  std::exit(1);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Record(std::vector<uint8_t>& out, Area area, const std::vector<uint8_t>& bytes) {
  out.push_back(area);
  out.insert(out.end(), 3, 0);
  Put32(out, uint32_t(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// Layer 3's one page: the sky's shades from the top, clouds, the far
// mountains at its foot (12 x 8 cells of 32 pixels, cell (c, r) at 32c +
// 4r, row 0 the lowest).
std::vector<uint8_t> SkyPage() {
  std::vector<uint8_t> b(kBlock3, 0);
  const auto put = [&b](int c, int r, uint16_t code) {
    uint8_t* p = &b[size_t(32 * c + 4 * r)];
    p[0] = uint8_t(code), p[1] = uint8_t(code >> 8), p[2] = uint8_t(sd::kPalSky), p[3] = 0;
  };
  for (int c = 0; c < 12; ++c) {
    for (int r = 0; r < 3; ++r) put(c, r, sd::Layer3Code(4, 2));
    const int m = c % 6;
    const bool peak = m == 1 || m == 2;
    put(c, 3, peak ? sd::Layer3Code(3, 2) : sd::Layer3Code(2, 2));
    put(c, 4, peak ? sd::Layer3Code(m == 1 ? 0 : 1, 2) : sd::Layer3Code(4, 0));
    put(c, 5, c % 5 == 2 ? sd::Layer3Code(0, 1) : c % 5 == 3 ? sd::Layer3Code(1, 1) : sd::Layer3Code(2, 0));
    put(c, 6, c % 7 == 4 ? sd::Layer3Code(4, 1) : sd::Layer3Code(1, 0));
    put(c, 7, sd::Layer3Code(0, 0));
  }
  return b;
}

// Layer 2's sign: "STAGE n" in the text font, one character a 16-pixel
// cell, on page row 1 of the first page; cells name layer-2 block records
// (byte offsets: record k + 1 the character k of "0-9A-Z", record 0
// empty).
std::vector<uint8_t> SignPage(int stage) {
  std::vector<uint8_t> b(kBlock2, 0);
  const std::string text = "STAGE " + std::to_string(stage);
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const int k = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'A' && ch <= 'Z' ? 10 + ch - 'A' : -1;
    if (k < 0) continue;
    const size_t at = size_t(32 * (2 + int(i)) + 2 * 12);
    const uint32_t number = 16 * uint32_t(k + 1);
    b[at] = uint8_t(number), b[at + 1] = uint8_t(number >> 8);
  }
  return b;
}

// The title's night scene (title_art.cpp's tile maps of planes 2 and 3)
// as entry 10's pages, which are stage 9's first: cell row r of page row
// p shows the maps' cell row n p + n - 1 - r (n the page's cell rows), so
// that a view at a y of a whole page (the screens' 0, 256 and 512) shows
// the rows the scene was drawn to show there, top to bottom; layer 1's
// page 2 of row 0, which the name entry's register words show (and the
// ranking after it), shows rows 48-63 so; pages
// alike share a block, and those past the areas' room stay empty (the
// ones the screens show come first). Stage 9's arena stands on the row-0
// pages: their cells at and under the walk's ground get its shapes.
void NightScene(std::vector<uint8_t>& map1, std::vector<uint8_t>& pages1, std::vector<uint8_t>& map3,
                std::vector<uint8_t>& pages3) {
  const std::vector<uint8_t> maps = TitleStageMaps();
  const uint8_t* ram3 = maps.data();
  const uint8_t* ram1 = maps.data() + sd::kMapBytes;
  constexpr int kWide = 16, kHigh = 8;
  struct Layer {
    const uint8_t* ram;
    std::vector<uint8_t>& map;
    std::vector<uint8_t>& pages;
    int cols, rows, entry, cell;
    size_t room;
  } layers[2] = {{ram1, map1, pages1, kColumns, kRows, 2, 16, 0xf000},
                 {ram3, map3, pages3, 12, 8, 1, 32, 0x2000}};
  for (Layer& l : layers) {
    const size_t block = size_t(l.cols) * size_t(l.rows) * 4;
    std::vector<std::vector<uint8_t>> kept;
    const size_t base = l.pages.size() / block;
    // The pages the screens show first: rows 0, 1, 2 and 7, columns 0-5,
    // and the stage opening's, row 4's columns 0 and 1.
    std::vector<std::pair<int, int>> order;
    const auto shown = [](int pr, int pc) { return (pc < 6 && (pr <= 2 || pr == 7)) || (pr == 4 && pc < 2); };
    for (int pr : {0, 1, 2, 7, 4})
      for (int pc = 0; pc < 6; ++pc)
        if (shown(pr, pc)) order.emplace_back(pr, pc);
    for (int pr = 0; pr < kHigh; ++pr)
      for (int pc = 0; pc < kWide; ++pc)
        if (!shown(pr, pc)) order.emplace_back(pr, pc);
    for (const auto& [pr, pc] : order) {
      std::vector<uint8_t> page(block, 0);
      for (int c = 0; c < l.cols; ++c)
        for (int r = 0; r < l.rows; ++r) {
          const int first = l.entry == 2 && pr == 0 && pc == 2 ? 48 : l.rows * pr;
          const int col = (l.cols * pc + c) & 63, row = (first + l.rows - 1 - r) & 63;
          const uint32_t x = uint32_t(col * l.cell), y = uint32_t(row * l.cell);
          const uint32_t at = l.cell == 16 ? (y & 0x300) * 16 + (y & 0xf0) / 4 + (x & 0x3f0) * 4
                                           : (y & 0x700) * 8 + (y & 0xe0) / 8 + (x & 0x7e0);
          uint8_t* to = &page[size_t(l.cols == kColumns ? 64 * c + 4 * r : 32 * c + 4 * r)];
          std::copy_n(l.ram + at, 4, to);
          if (l.cell == 16 && pr == 0 && r <= 2) {
            const uint16_t attr = uint16_t((to[2] | to[3] << 8) & 0x3ff) | uint16_t((r == 2 ? kLowerHalf : kFull) << 10);
            to[2] = uint8_t(attr), to[3] = uint8_t(attr >> 8);
          }
        }
      size_t k = 0;
      while (k < kept.size() && kept[k] != page) ++k;
      const size_t at = size_t(l.entry * (pr * kWide + pc));
      l.map[at] = 0;
      if (k == kept.size()) {
        if (l.pages.size() + block > l.room) continue;
        kept.push_back(page);
        l.pages.insert(l.pages.end(), page.begin(), page.end());
      }
      l.map[at] = uint8_t(base + k + 1);
      if (l.entry == 2) l.map[at + 1] = 0;
    }
  }
}

// The coordinates look's cells: each drawn cell of a layer-1 page (a
// ladder's kept, the player's ladder test reads its codes) shows the
// coded tile of its column and row in the page (mod 16 and 15), each
// layer-3 cell its own (mod 8 and 7), so that a picture tells where a
// layer stands; the shapes stay.
void CodeCells(std::vector<uint8_t>& pages, size_t from, int cols, int rows, uint32_t column_bytes, bool layer3) {
  for (size_t b = from; b + size_t(cols) * column_bytes <= pages.size(); b += size_t(cols) * column_bytes)
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r) {
        uint8_t* p = &pages[b + size_t(c) * column_bytes + 4 * size_t(r)];
        const uint16_t code = uint16_t(p[0] | p[1] << 8);
        if (code == 0 || (code >= kLadderLeft && code < kLadderRight + 32)) continue;
        const uint16_t coded = layer3 ? sd::Layer3Code(c % 8, r % 7) : sd::Layer2Code(c % 16, r % 15);
        p[0] = uint8_t(coded), p[1] = uint8_t(coded >> 8);
      }
}

}  // namespace

std::vector<uint8_t> StageLayerAreas(int stage, Look look) {
  const bool step_stage = stage == sd::kStepStage;
  // The ground's surface: 40 up the page (the walk's ground: the lower
  // half of cell row 2), the step stage's 64 up page row 6 (1600: cell
  // row 3 whole).
  const int base = step_stage ? 3 : 2, row = step_stage ? 6 : 0;
  const uint16_t base_shape = step_stage ? kFull : kLowerHalf;
  std::vector<uint8_t> map1(kMap1Bytes, 0), map2(kMap2Bytes, 0), map3(kMap3Bytes, 0);
  const std::string course = CourseOf(stage);
  for (int c = 0; c < kMapWidth; ++c) {
    // Where the stages' runs walk (to the goal and the view past it) the
    // course stays flat, its ladders and shelves kept.
    const int kind = course[size_t(c) % course.size()] - '0';
    const int walk_end = stage == 1 ? sd::kStage1CameraRight + 140 : sd::kGoalX;
    const bool walked = c * 384 < walk_end + 2 * 384;
    int page = walked && kind != kLadder && kind != kShelf ? kFlat : kind;
    // Stage 0's stretch, then a ladder to a ledge.
    if (stage == 0 && c == sd::kStretchPage) page = kStretch;
    if (stage == 0 && c == sd::kStretchPage + 1) page = kLadder;
    map1[size_t(2 * (row * kMapWidth + c))] = uint8_t(page + 2);
    for (int r = 0; r < kMapHeight; ++r) map3[size_t(r * kMapWidth + c)] = 2;
  }
  // The first page's display mode 1 (the text layer's form, which puts
  // layer 2 and its sign in front), the others' 0 (the sprite form, whose
  // word puts layer 2 behind the sky). The stages from 5 on never take
  // the sprite form, their status staying on layer 2: all their pages
  // have mode 1.
  for (int c = 0; c < (stage >= 5 ? kMapWidth : 1); ++c) map1[size_t(2 * (row * kMapWidth + c) + 1)] = 1;
  map2[0] = 2;
  std::vector<uint8_t> pages1(kBlock1, 0);  // block 0 empty
  for (int k = 0; k < kKinds; ++k) {
    const Page p = MakePage(Kind(k), base, base_shape, stage * 16 + k);
    pages1.insert(pages1.end(), p.bytes, p.bytes + kBlock1);
  }
  if (stage == sd::kCliffStage) {
    // The high ground's three pages follow the kinds' (numbers kKinds + 2
    // to kKinds + 4: plain, the cliff's, the ledges').
    for (HighKind kind : {kHighPlain, kHighCliff, kHighLedges}) {
      const Page p = HighPage(kind, stage * 16 + kKinds + int(kind));
      pages1.insert(pages1.end(), p.bytes, p.bytes + kBlock1);
    }
    // The cliff's foot is flat (no ladder of the course there).
    map1[size_t(2 * kCliffPage)] = uint8_t(kFlat + 2);
    for (int c = 0; c <= kCliffPage; ++c) {
      const HighKind kind = c == kCliffPage ? kHighCliff : c == kLedgePage ? kHighLedges : kHighPlain;
      map1[size_t(2 * (kHighRow * kMapWidth + c))] = uint8_t(kKinds + 2 + int(kind));
      map1[size_t(2 * (kHighRow * kMapWidth + c) + 1)] = 1;
    }
  }
  if (stage == sd::kHighStage) {
    // Its high pages after the kinds' (block numbers from 1 + kKinds).
    const auto add = [&pages1](const Page& p) {
      pages1.insert(pages1.end(), p.bytes, p.bytes + kBlock1);
      return uint8_t(pages1.size() / kBlock1 - 1);
    };
    const int salt = stage * 16;
    HighBlocks b{};
    b.flat[0] = 1 + kFlat;
    b.flat[1] = add(MakePage(kFlat, 12, kLowerHalf, salt + 1));
    b.flat[2] = add(MakePage(kFlat, 5, kLowerHalf, salt + 2));
    b.shelf = add(MakePage(kShelf, 5, kLowerHalf, salt + 3));
    b.foot[0] = add(ClimbPage(kFoot, base, salt + 4));
    b.foot[1] = add(ClimbPage(kFoot, 12, salt + 5));
    b.shaft = add(ClimbPage(kShaft, 0, salt + 6));
    b.top[0] = add(ClimbPage(kTop, 12, salt + 7));
    b.top[1] = add(ClimbPage(kTop, 5, salt + 8));
    b.earth = add(ClimbPage(kEarth, 0, salt + 9));
    b.trench[0] = add(TrenchPage(0, salt + 10));
    b.trench[1] = add(TrenchPage(1, salt + 11));
    HighCourse(map1, b, course);
  }
  std::vector<uint8_t> pages2(kBlock2, 0);
  const std::vector<uint8_t> sign = SignPage(stage);
  pages2.insert(pages2.end(), sign.begin(), sign.end());
  std::vector<uint8_t> pages3(kBlock3, 0);
  const std::vector<uint8_t> sky = SkyPage();
  pages3.insert(pages3.end(), sky.begin(), sky.end());
  // Stage 5's second area on page row 0, its arena drawn; the tests' look
  // leaves the arena's pictures out, so that a first area's walk over the
  // same pages shows as it did.
  if (stage == 5) ArenaPages(map1, pages1, look == Look::kGame);
  if (look == Look::kCoordinates) {
    CodeCells(pages1, kBlock1, kColumns, kRows, 64, false);
    CodeCells(pages3, kBlock3, 12, 8, 32, true);
  }
  // Stage 9 and entry 10 share the step file and its maps' first pages.
  if (stage == 9) {
    map2[0] = 0;
    NightScene(map1, pages1, map3, pages3);
  }
  constexpr auto kShapeTable = cedar_bg_shapes();
  std::vector<uint8_t> out = {'L', 'A', 'Y', 'R'};
  Record(out, kPageMap1, map1);
  Record(out, kPageMap2, map2);
  Record(out, kPageMap3, map3);
  Record(out, kPages1, pages1);
  Record(out, kPages2, pages2);
  Record(out, kPages3, pages3);
  Record(out, kShapes, std::vector<uint8_t>(kShapeTable.begin(), kShapeTable.end()));
  out.push_back(kEnd);
  out.insert(out.end(), 7, 0);
  return out;
}

std::vector<uint8_t> StepFile(const CedarStepFile& step, Look look) {
  std::vector<uint8_t> out = StageLayerAreas(StageOf(step), look);
  if (out.size() > size_t(step.sectors) * 2048) {
    std::fprintf(stderr, "cedar_data: %s's areas take %zu bytes, more than its %u sectors\n", step.name, out.size(),
                 unsigned(step.sectors));
    std::exit(1);
  }
  out.resize(size_t(step.sectors) * 2048, 0);
  return out;
}

// The ladder's halves, 16 x 16 each in the land's colours (6 and 7 the
// trunk's dark and light, 15 clear): a rail at the outer edge, rungs every
// 4 rows toward the other half.
pixelart::Picture LadderHalf(bool right) {
  pixelart::Picture t(16, 16, 15);
  for (int y = 0; y < 16; ++y) {
    const int rail = right ? 12 : 3;
    t.Set(rail, y, 6);
    t.Set(rail + (right ? -1 : 1), y, 7);
    if (y % 4 == 1)
      for (int x = right ? 0 : 5; x < (right ? 11 : 16); ++x) t.Set(x, y, 7);
  }
  return t;
}

void PutLadderTiles(pixelart::Picture& image) {
  namespace art = cedar_title_art;
  for (uint16_t code : {kLadderLeft, kLadderRight, kRungsLeft, kRungsRight}) {
    const art::Place p = art::Layer2(code);
    const int x0 = 256 * ((p.page & 15) - 6) + p.u, y0 = 256 * (p.page >> 4) + p.v;
    pixelart::Blit(image, LadderHalf(code == kLadderRight || code == kRungsRight), x0, y0);
  }
}

}  // namespace cedardata
