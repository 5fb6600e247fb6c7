// Placeholder art of ours for ALDER's effects (list A): four sprite
// patterns a kind, each a plain silhouette in a palette of the kind's own,
// drawn on the effect object pages (a block of 2 x 2 tiles a pattern, 64
// blocks a page), and the pattern lines that show them (in the form of
// patterns.txt). To restyle a kind, change its row of kArt: the size, the
// palette and the shape of each of its four patterns.
#include <cmath>
#include <sstream>

#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/alder_data.h"

namespace alder_data {
namespace {

using alder::kEffectKinds;
using alder::kEffectPageFirst;
using alder::kEffectPages;
using alder::kPatternEffect;

constexpr uint8_t kClear = 15;

enum class Shape {
  kDot,      // a small round spot
  kStar,     // a four-point star, p = reach
  kCorner,   // an L of a box corner, p = which corner (0-3)
  kBlast,    // a ragged fireball, p = radius
  kChunk,    // a broken piece, p = turn (0-3)
  kRock,     // a large boulder outline
  kTower,    // a tall structure, p = storeys
  kBar,      // a bar across the bottom
  kNone,     // nothing (a blink's dark frame)
  kGirder,   // a lattice beam
  kSaucer,   // a small flying disc, p = tilt
  kPuff,     // a soft cloud, p = radius
  kRing,     // a circle outline, p = radius
  kColumn,   // a rising column of water
  kDrop,     // a droplet, p = which way (0-3)
  kDiamond,  // a filled diamond, p = reach
  kDisc,     // a filled disc with a bright core, p = radius
  kCross,    // a small plus
  kBracket,  // square brackets around the middle
  kArrow,    // an arrow head, p = which way (0-3)
  kLamp,     // a lamp on a stalk, p = lit
  kPanel,    // a plated panel
  kFace,     // a speaker's head and shoulders, p = pose
  kBlock,    // a bevelled, striped block of a structure, p = stripe phase
  kTurret,   // a round mount with a barrel, p = which way (0 up, clockwise)
  kCarrier,  // a long body with fins, p = fin lit
};

struct Pattern {
  Shape shape;
  int p;
  int dx = 0, dy = 0;  // the sprite's place from the object's (centred at 0, 0)
};
struct KindArt {
  uint32_t kind;
  bool large;        // 32 x 32, else 16 x 16
  uint32_t palette;  // of bank 0 (0-31)
  Pattern pattern[4];
};

using S = Shape;
constexpr KindArt kArt[kEffectKinds] = {
    {0, false, 1, {{S::kDot, 0}, {S::kDot, 0}, {S::kDot, 0}, {S::kDot, 0}}},
    {1, false, 2, {{S::kStar, 3}, {S::kStar, 5}, {S::kStar, 6}, {S::kStar, 4}}},
    {2, false, 3, {{S::kCorner, 0}, {S::kCorner, 1}, {S::kCorner, 2}, {S::kCorner, 3}}},
    {3, true, 4, {{S::kBlast, 6}, {S::kBlast, 10}, {S::kBlast, 14}, {S::kChunk, 0}}},
    {4, true, 5, {{S::kRock, 0}, {S::kTower, 3}, {S::kRock, 0}, {S::kTower, 2}}},
    {5, false, 6, {{S::kBar, 0}, {S::kBar, 0}, {S::kBar, 0}, {S::kBar, 0}}},
    {6, false, 6, {{S::kDot, 0}, {S::kDot, 0}, {S::kDot, 0}, {S::kDot, 0}}},
    {7, false, 7, {{S::kBar, 0}, {S::kNone, 0}, {S::kBar, 0}, {S::kNone, 0}}},
    {8, true, 8, {{S::kGirder, 0}, {S::kTower, 4}, {S::kDot, 0}, {S::kGirder, 0}}},
    {9, false, 9, {{S::kSaucer, 0}, {S::kSaucer, 1}, {S::kSaucer, 2}, {S::kSaucer, 1}}},
    {10, false, 10, {{S::kDiamond, 6}, {S::kDiamond, 4}, {S::kRing, 6}, {S::kDiamond, 5}}},
    {11, false, 11, {{S::kSaucer, 2}, {S::kDiamond, 5}, {S::kSaucer, 0}, {S::kDiamond, 3}}},
    {12, true, 12, {{S::kBlast, 7}, {S::kBlast, 11}, {S::kBlast, 15}, {S::kPuff, 12}}},
    {13, false, 13, {{S::kPuff, 3}, {S::kPuff, 5}, {S::kPuff, 7}, {S::kPuff, 6}}},
    {14, true, 14, {{S::kBlast, 8}, {S::kBlast, 12}, {S::kBlast, 15}, {S::kRing, 14}}},
    {15, false, 15, {{S::kRing, 3}, {S::kRing, 6}, {S::kColumn, 0}, {S::kDrop, 0}}},
    {16, false, 1, {{S::kDiamond, 3}, {S::kDiamond, 6}, {S::kStar, 4}, {S::kStar, 2}}},
    {17, false, 2, {{S::kPuff, 2}, {S::kPuff, 4}, {S::kPuff, 5}, {S::kPuff, 3}}},
    {18, false, 3, {{S::kStar, 6}, {S::kStar, 4}, {S::kCross, 0}, {S::kDot, 0}}},
    {19, false, 4, {{S::kDisc, 5}, {S::kDisc, 6}, {S::kDisc, 7}, {S::kDisc, 6}}},
    {20, false, 5, {{S::kCross, 0}, {S::kStar, 3}, {S::kCross, 0}, {S::kDot, 0}}},
    {21, false, 6, {{S::kDot, 0}, {S::kDot, 0}, {S::kDot, 0}, {S::kDot, 0}}},
    {22, false, 7, {{S::kBracket, 0}, {S::kBracket, 0}, {S::kRing, 5}, {S::kRing, 7}}},
    {23, false, 8, {{S::kArrow, 0}, {S::kArrow, 1}, {S::kArrow, 2}, {S::kArrow, 3}}},
    {24, true, 9, {{S::kBlast, 9}, {S::kBlast, 13}, {S::kBlast, 15}, {S::kPuff, 13}}},
    {25, false, 10, {{S::kLamp, 1}, {S::kLamp, 0}, {S::kLamp, 1}, {S::kLamp, 0}}},
    {26, false, 11, {{S::kDiamond, 7}, {S::kStar, 7}, {S::kDiamond, 4}, {S::kStar, 5}}},
    {27, false, 12, {{S::kPanel, 0}, {S::kPanel, 0}, {S::kBracket, 0}, {S::kPanel, 0}}},
    {28, false, 13, {{S::kChunk, 0}, {S::kChunk, 1}, {S::kChunk, 2}, {S::kChunk, 3}}},
    {29, false, 14, {{S::kRing, 4}, {S::kRing, 6}, {S::kStar, 6}, {S::kRing, 7}}},
    // Portraits: above their place and toward the screen's middle from the
    // places at its left; the places at its right leave room for that.
    {30, true, 20, {{S::kFace, 0, 24, -16}, {S::kFace, 1, 24, -16}, {S::kFace, -1, 24, -16}, {S::kFace, 2, 24, -16}}},
    {31, true, 15, {{S::kTower, 5}, {S::kTower, 3}, {S::kTower, 4}, {S::kTower, 6}}},
    {32, false, 0, {{S::kPuff, 3}, {S::kPuff, 5}, {S::kPuff, 7}, {S::kPuff, 4}}},
    {33, true, 6, {{S::kTower, 5}, {S::kTower, 3}, {S::kRock, 0}, {S::kTower, 4}}},
    {34, true, 2, {{S::kStar, 4}, {S::kStar, 6}, {S::kStar, 7}, {S::kStar, 5}}},
    {35, false, 3, {{S::kDrop, 0}, {S::kDrop, 1}, {S::kDrop, 2}, {S::kDrop, 3}}},
    {36, false, 4, {{S::kStar, 3}, {S::kCross, 0}, {S::kStar, 5}, {S::kCross, 0}}},
    {37, true, 5, {{S::kRock, 0}, {S::kTower, 4}, {S::kRock, 0}, {S::kTower, 5}}},
    {38, true, 6, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kBlock, 0}, {S::kBlock, 1}}},
    {39, true, 7, {{S::kRing, 5}, {S::kRing, 7}, {S::kRing, 6}, {S::kRing, 4}}},  // weak-point overlays
    {40, true, 8, {{S::kCarrier, 0}, {S::kCarrier, 1}, {S::kCarrier, 0}, {S::kCarrier, 1}}},
    {41, true, 9, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kBlock, 0}, {S::kBlock, 1}}},
    {42, true, 10, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kBlock, 0}, {S::kBlock, 1}}},
    {43, true, 7, {{S::kRock, 0}, {S::kTower, 2}, {S::kRock, 0}, {S::kTower, 6}}},
    {44, true, 12, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kBlock, 0}, {S::kBlock, 1}}},
    {45, true, 13, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kBlock, 0}, {S::kBlock, 1}}},
    {46, false, 14, {{S::kArrow, 0}, {S::kArrow, 1}, {S::kArrow, 2}, {S::kArrow, 3}}},
    {47, false, 15, {{S::kPuff, 2}, {S::kPuff, 4}, {S::kPuff, 6}, {S::kPuff, 5}}},
    {48, true, 0, {{S::kChunk, 0}, {S::kChunk, 1}, {S::kChunk, 2}, {S::kChunk, 3}}},
    {49, true, 1, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kBlock, 0}, {S::kBlock, 1}}},
    {50, false, 2, {{S::kStar, 4}, {S::kStar, 6}, {S::kCross, 0}, {S::kStar, 5}}},
    {51, false, 3, {{S::kDrop, 0}, {S::kDrop, 1}, {S::kDrop, 2}, {S::kDrop, 3}}},
    {52, false, 4, {{S::kPuff, 3}, {S::kPuff, 4}, {S::kPuff, 6}, {S::kPuff, 7}}},
    {53, false, 5, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kBlock, 0}, {S::kBlock, 1}}},
    {54, false, 6, {{S::kDiamond, 7}, {S::kDiamond, 5}, {S::kDiamond, 3}, {S::kDiamond, 6}}},
    {55, true, 7, {{S::kGirder, 0}, {S::kGirder, 0}, {S::kTower, 4}, {S::kGirder, 0}}},
    {56, true, 8, {{S::kTurret, 0}, {S::kChunk, 0}, {S::kTurret, 0}, {S::kRock, 0}}},  // installation
    {57, false, 9, {{S::kTurret, 0}, {S::kTurret, 1}, {S::kTurret, 2}, {S::kTurret, 3}}},
    {58, true, 10, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kBlock, 0}, {S::kBlock, 1}}},
    {59, true, 11, {{S::kPanel, 0}, {S::kPanel, 0}, {S::kBlock, 0}, {S::kBlock, 1}}},
    {60, true, 12, {{S::kBar, 0}, {S::kBar, 0}, {S::kBar, 0}, {S::kBar, 0}}},
    {61, false, 13, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kBracket, 0}, {S::kBlock, 1}}},
    {62, true, 14, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kBlock, 0}, {S::kBlock, 1}}},  // continue panels
    {63, true, 21, {{S::kFace, 1, 24, -16}, {S::kFace, 0, 24, -16}, {S::kFace, 2, 24, -16}, {S::kFace, -1, 24, -16}}},
    {64, true, 0, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kGirder, 0}, {S::kBlock, 1}}},
    {65, true, 1, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kBlock, 0}, {S::kBlock, 1}}},
    {66, true, 2, {{S::kDiamond, 7}, {S::kDiamond, 5}, {S::kDiamond, 6}, {S::kDiamond, 4}}},
    {67, false, 3, {{S::kPuff, 2}, {S::kPuff, 3}, {S::kPuff, 5}, {S::kPuff, 7}}},
    {68, false, 4, {{S::kRing, 3}, {S::kRing, 5}, {S::kRing, 7}, {S::kRing, 6}}},
    {69, true, 5, {{S::kTower, 6}, {S::kTower, 4}, {S::kGirder, 0}, {S::kTower, 5}}},
    {70, true, 6, {{S::kGirder, 0}, {S::kBlock, 0}, {S::kGirder, 0}, {S::kBlock, 1}}},
    {71, true, 7, {{S::kRing, 4}, {S::kRing, 6}, {S::kRing, 7}, {S::kRing, 5}}},
    {72, true, 8, {{S::kChunk, 0}, {S::kChunk, 1}, {S::kChunk, 2}, {S::kChunk, 3}}},
    {73, true, 9, {{S::kBlast, 7}, {S::kBlast, 11}, {S::kBlast, 15}, {S::kBlast, 12}}},
    {74, false, 10, {{S::kDot, 0}, {S::kDot, 0}, {S::kDot, 0}, {S::kDot, 0}}},
    {75, false, 11, {{S::kDot, 0}, {S::kDot, 0}, {S::kDot, 0}, {S::kDot, 0}}},
    {76, true, 12, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kBlock, 0}, {S::kBlock, 1}}},
    {77, false, 13, {{S::kStar, 7}, {S::kStar, 5}, {S::kStar, 3}, {S::kDot, 0}}},
    {78, false, 14, {{S::kStar, 4}, {S::kCross, 0}, {S::kStar, 6}, {S::kCross, 0}}},
    {79, false, 15, {{S::kDot, 0}, {S::kDot, 0}, {S::kDot, 0}, {S::kDot, 0}}},
    {80, false, 0, {{S::kChunk, 0}, {S::kChunk, 1}, {S::kChunk, 2}, {S::kChunk, 3}}},
    {81, true, 1, {{S::kBlock, 0}, {S::kBlock, 1}, {S::kTower, 4}, {S::kBlock, 1}}},
    {82, false, 2, {{S::kChunk, 3}, {S::kChunk, 2}, {S::kChunk, 1}, {S::kChunk, 0}}},
    {83, false, 3, {{S::kStar, 3}, {S::kStar, 5}, {S::kStar, 7}, {S::kStar, 4}}},
};
constexpr bool InKindOrder() {
  for (uint32_t k = 0; k < kEffectKinds; ++k)
    if (kArt[k].kind != k) return false;
  return true;
}
static_assert(InKindOrder(), "one row a kind, in kind order");

// Kinds drawn as a board of their block from the object's position down and
// right (the continue panels, a quarter of the screen each), not centred.
struct Board {
  uint32_t kind, columns, rows;
};
constexpr Board kBoards[] = {{62, 6, 3}};

// Ink indices: an edge, a body, a light and a shade.
constexpr uint8_t kEdge = 1, kBody = 5, kLight = 3, kShade = 9;

struct Canvas {
  Page& page;
  int x0, y0, side;
  void Put(int x, int y, uint8_t v) const {
    if (x < 0 || y < 0 || x >= side || y >= side) return;
    page[size_t(y0 + y) * kPageSide + size_t(x0 + x)] = v;
  }
};

double Dist(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

void Draw(const Canvas& c, Shape shape, int p) {
  const int n = c.side;
  const double m = (n - 1) / 2.0;
  const int scale = n / 16;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double d = Dist(x, y, m, m);
      const int ax = std::abs(x * 2 - (n - 1)), ay = std::abs(y * 2 - (n - 1));  // twice the distance from the middle
      uint8_t v = kClear;
      switch (shape) {
        case S::kDot:
          if (d <= 1.6 * scale) v = kLight;
          break;
        case S::kStar:
          if ((ax <= 1 && ay <= 2 * p * scale) || (ay <= 1 && ax <= 2 * p * scale)) v = kLight;
          if (ax + ay <= 4 * scale) v = kEdge;
          break;
        case S::kCorner: {
          const int fx = (p & 1) ? n - 1 - x : x, fy = (p & 2) ? n - 1 - y : y;
          if ((fx < 2 * scale && fy < 8 * scale) || (fy < 2 * scale && fx < 8 * scale)) v = kLight;
          break;
        }
        case S::kBlast: {
          const double wobble = 1.5 * std::sin(std::atan2(y - m, x - m) * 7 + p);
          if (d <= p + wobble) v = d < p * 0.45 ? kLight : d < p * 0.8 ? kBody : kEdge;
          break;
        }
        case S::kChunk: {
          const int rx = (p & 1) ? y : x, ry = (p & 1) ? x : y;
          const int fx = (p & 2) ? n - 1 - rx : rx;
          const int u = fx * 16 / n, w = ry * 16 / n;
          if (u >= 4 && u <= 11 && w >= 5 && w <= 11 && u + w <= 19 && u - w <= 4) v = (u + w) % 5 ? kShade : kEdge;
          break;
        }
        case S::kRock:
          if (y > n / 3 && Dist(x, y * 1.4, m, n * 1.05) < n * 0.55) v = (x + y) % 7 ? kShade : kEdge;
          break;
        case S::kTower: {
          const int top = n - n * p / 7;
          if (y >= top && ax <= n / 2) v = (y % (4 * scale) == 0 || ax >= n / 2 - 1) ? kEdge : (x % 6 < 2 ? kLight : kShade);
          break;
        }
        case S::kBar:
          if (y >= n - 3 * scale && y < n - scale) v = kLight;
          break;
        case S::kNone:
          break;
        case S::kGirder:
          if (ay >= n - 6 * scale && ay <= n - 2 * scale) v = kEdge;
          if (ay < n - 2 * scale && (x + y) % (6 * scale) < scale) v = kBody;
          break;
        case S::kSaucer: {
          const double tilt = (p - 1) * 0.25;
          const double ey = (y - m) - tilt * (x - m);
          if (std::abs(ey) * 3 + std::abs(x - m) <= 7 * scale) v = kBody;
          if (ey < 0 && Dist(x, ey + m, m, m) <= 3 * scale) v = kLight;
          break;
        }
        case S::kPuff:
          if (d <= p * scale + 0.5) v = ((x + y) & 1) ? kShade : kBody;
          break;
        case S::kRing:
          if (std::abs(d - p * scale) <= 0.8 * scale) v = kLight;
          break;
        case S::kColumn:
          if (ax <= 5 * scale && y >= 3 * scale) v = (x + y / 2) % 4 ? kLight : kBody;
          if (y < 3 * scale && d <= 5 * scale) v = kLight;
          break;
        case S::kDrop: {
          const int rx = (p & 1) ? y : x, ry = (p & 1) ? x : y;
          const int fy = (p & 2) ? n - 1 - ry : ry;
          const double r = 2.5 * scale + fy * 0.15;
          if (std::abs(rx - m) <= r * fy / double(n)) v = kLight;
          break;
        }
        case S::kDiamond:
          if (ax + ay <= 2 * p * scale) v = ax + ay <= p * scale ? kLight : kBody;
          break;
        case S::kDisc:
          if (d <= p * scale) v = d <= p * scale / 2.0 ? kLight : ((x + y) & 1 ? kBody : kClear);
          break;
        case S::kCross:
          if ((ax <= 1 && ay <= 6 * scale) || (ay <= 1 && ax <= 6 * scale)) v = kLight;
          break;
        case S::kBracket:
          if ((ax >= n - 4 * scale && ax < n - 2 * scale && ay < n - 2 * scale) ||
              (ay >= n - 4 * scale && ay < n - 2 * scale && ax >= n - 8 * scale && ax < n - 2 * scale)) {
            v = kLight;
          }
          break;
        case S::kArrow: {
          const int rx = (p & 1) ? y : x, ry = (p & 1) ? x : y;
          const int fy = (p & 2) ? n - 1 - ry : ry;
          if (fy >= 2 * scale && fy < n - 2 * scale && std::abs(rx * 2 - (n - 1)) <= (n - fy) - 2 * scale) v = kBody;
          break;
        }
        case S::kLamp:
          if (ax <= 1 && y >= n / 2) v = kEdge;
          if (Dist(x, y, m, n / 3.0) <= 3 * scale) v = p ? kLight : kShade;
          break;
        case S::kPanel:
          if (ax < n - 2 * scale && ay < n - 4 * scale) v = (ax >= n - 4 * scale || ay >= n - 6 * scale) ? kEdge : kShade;
          break;
        case S::kFace: {
          // A framed panel with a head and shoulders in it.
          const bool head = Dist(x, y, m + p * scale, n * 0.36) <= n * 0.2;
          const bool shoulders = y >= n * 0.62 && ax <= n * 0.85 - (n - 1 - y) * 0.6;
          v = (ax >= n - 2 || ay >= n - 2) ? kEdge : kShade;
          if (head || shoulders) v = head ? kLight : kBody;
          if (head && std::abs(y - n * 0.33) < scale && std::abs(std::abs(x - m - p * scale) - n * 0.08) < scale) v = kEdge;
          break;
        }
        case S::kBlock:
          if (ax >= n - 2 || ay >= n - 2) break;
          v = (ax >= n - 5 || ay >= n - 5) ? kEdge : ((y / (4 * scale) + p) % 2 ? kBody : kShade);
          break;
        case S::kTurret: {
          // The barrel from the middle toward side p.
          const double bx = (p & 1) ? (p == 1 ? x - m : m - x) : (p == 0 ? m - y : y - m);
          const double by = (p & 1) ? y - m : x - m;
          if (bx > 0 && bx < m && std::abs(by) < 1.5 * scale) v = kEdge;
          if (d <= n * 0.32) v = d > n * 0.32 - 1.2 ? kEdge : d < n * 0.12 ? kLight : kBody;
          break;
        }
        case S::kCarrier: {
          const double ex = (x - m) / m, ey = (y - m) / (m * 0.45);
          const bool body = ex * ex + ey * ey <= 1;
          const bool fin = x - m > m * 0.2 && std::abs(y - m) < (x - m - m * 0.2) * 1.2 && std::abs(y - m) > m * 0.3;
          if (body) v = ex * ex + ey * ey > 0.8 ? kEdge : kBody;
          if (fin) v = p ? kLight : kShade;
          break;
        }
      }
      if (v != kClear) c.Put(x, y, v);
    }
}

// Block n (kind x 4 + pattern): its page and the tile at its top left.
uint32_t BlockPage(uint32_t n) { return kEffectPageFirst + n / 64; }
uint32_t BlockTile(uint32_t n) { return (n % 64) / 8 * 32 + (n % 64) % 8 * 2; }

}  // namespace

bool IsEffectPage(int p) { return p >= int(kEffectPageFirst) && p < int(kEffectPageFirst + kEffectPages); }

Page EffectObjectPage(int p) {
  Page page(size_t(kPageSide) * kPageSide, kClear);
  for (uint32_t i = 0; i < 64; ++i) {
    const uint32_t n = (uint32_t(p) - kEffectPageFirst) * 64 + i;
    if (n >= 4 * kEffectKinds) break;
    const KindArt& a = kArt[n / 4];
    const Canvas c{page, int(i % 8) * 32, int(i / 8) * 32, a.large ? 32 : 16};
    Draw(c, a.pattern[n % 4].shape, a.pattern[n % 4].p);
  }
  return page;
}

std::string EffectPatternsText() {
  std::ostringstream out;
  out << "# Effects (list A): four patterns a kind.\n";
  for (uint32_t n = 0; n < 4 * kEffectKinds; ++n) {
    const KindArt& a = kArt[n / 4];
    const uint32_t attribute = (a.large ? 0x1100 : 0) | (a.palette & 31);
    const int32_t offset = a.large ? -16 : -8, half = a.large ? 12 : 6;
    const uint32_t tile = BlockPage(n) << 8 | BlockTile(n);
    out << kPatternEffect + n << " 0x" << std::hex << attribute << std::dec << ' ' << -half << ' ' << -half << ' '
        << 2 * half << ' ' << 2 * half;
    const Board* board = nullptr;
    for (const Board& b : kBoards)
      if (b.kind == a.kind) board = &b;
    if (board == nullptr) {
      const Pattern& pattern = a.pattern[n % 4];
      out << " 0x" << std::hex << tile << std::dec << ' ' << offset + pattern.dx << ' ' << offset + pattern.dy << '\n';
      continue;
    }
    // Piece offsets add up: along each row, then back to the next row's start.
    for (uint32_t r = 0; r < board->rows; ++r)
      for (uint32_t col = 0; col < board->columns; ++col) {
        const int32_t dx = r == 0 && col == 0 ? 8 : col == 0 ? -32 * int32_t(board->columns - 1) : 32;
        const int32_t dy = r == 0 && col == 0 ? 8 : col == 0 ? 32 : 0;
        out << " 0x" << std::hex << tile << std::dec << ' ' << dx << ' ' << dy;
      }
    out << '\n';
  }
  return out.str();
}

}  // namespace alder_data
