// Placeholder sprites of ours for ALDER's effects (list A): four patterns
// a kind, drawn as simple silhouettes on object pages of their own, so that
// sparks, smoke, debris, panels, portraits, turrets and scenery look apart
// on a contact sheet. To restyle a kind, change its row of kLooks; the
// shapes are plain functions of the pixel.
#include <cmath>
#include <sstream>

#include "titles/alder/image_layout.h"
#include "tools/alder_data/alder_data.h"

namespace alder_data {
namespace {

using alder::kEffectKinds;
using alder::kEffectPageFirst;
using alder::kEffectPages;
using alder::kPatternEffect;

enum class Shape {
  kNone,     // drawn as a faint ring (controllers and screen effects)
  kSpark,    // four-pointed star
  kRing,
  kBurst,    // jagged ball
  kPuff,     // soft ball with a highlight
  kBlock,    // bevelled square with stripes
  kPanel,    // framed board
  kFace,     // portrait: oval face with eyes
  kDiamond,
  kDebris,   // broken chunk
  kDrop,     // water drop
  kTurret,   // round mount with a barrel
  kCarrier,  // body with fins
  kBar,      // long bar
  kCorner,   // corner mark
  kArrow,
};

struct Look {
  Shape shape;
  bool large;  // 32 x 32, else 16 x 16
};

// Kinds drawn as a board of their tile from the object's position down and
// right (the continue panels, a quarter of the screen each), not centred.
struct Board {
  uint32_t kind, columns, rows;
};
constexpr Board kBoards[] = {{62, 6, 3}};

// By kind 0-83.
constexpr Look kLooks[kEffectKinds] = {
    {Shape::kNone, false},    {Shape::kSpark, false},   {Shape::kCorner, false},  {Shape::kBurst, true},     // 0-3
    {Shape::kBlock, true},    {Shape::kNone, false},    {Shape::kPanel, true},    {Shape::kBar, false},      // 4-7
    {Shape::kBlock, true},    {Shape::kDiamond, false}, {Shape::kDiamond, false}, {Shape::kDiamond, false},  // 8-11
    {Shape::kBurst, true},    {Shape::kPuff, false},    {Shape::kBurst, true},    {Shape::kRing, false},     // 12-15
    {Shape::kSpark, false},   {Shape::kPuff, false},    {Shape::kSpark, false},   {Shape::kRing, false},     // 16-19
    {Shape::kSpark, false},   {Shape::kNone, false},    {Shape::kRing, true},     {Shape::kRing, true},      // 20-23
    {Shape::kBurst, true},    {Shape::kDiamond, false}, {Shape::kSpark, true},    {Shape::kBlock, false},    // 24-27
    {Shape::kDebris, false},  {Shape::kRing, false},    {Shape::kFace, true},     {Shape::kBlock, true},     // 28-31
    {Shape::kPuff, false},    {Shape::kBlock, true},    {Shape::kSpark, true},    {Shape::kDrop, false},     // 32-35
    {Shape::kSpark, false},   {Shape::kBlock, true},    {Shape::kBlock, true},    {Shape::kRing, true},      // 36-39
    {Shape::kCarrier, true},  {Shape::kBlock, true},    {Shape::kBlock, true},    {Shape::kBlock, true},     // 40-43
    {Shape::kBlock, true},    {Shape::kBlock, true},    {Shape::kArrow, false},   {Shape::kPuff, false},     // 44-47
    {Shape::kDebris, true},   {Shape::kBlock, true},    {Shape::kSpark, false},   {Shape::kDrop, false},     // 48-51
    {Shape::kPuff, false},    {Shape::kBlock, false},   {Shape::kDiamond, false}, {Shape::kBlock, true},     // 52-55
    {Shape::kTurret, true},   {Shape::kTurret, false},  {Shape::kBlock, true},    {Shape::kBlock, true},     // 56-59
    {Shape::kBar, true},      {Shape::kBlock, false},   {Shape::kBlock, true},    {Shape::kFace, true},      // 60-63
    {Shape::kBlock, true},    {Shape::kBlock, true},    {Shape::kDiamond, true},  {Shape::kPuff, false},     // 64-67
    {Shape::kRing, false},    {Shape::kBlock, true},    {Shape::kBlock, true},    {Shape::kRing, true},      // 68-71
    {Shape::kDebris, true},   {Shape::kBurst, true},    {Shape::kNone, false},    {Shape::kNone, false},     // 72-75
    {Shape::kBlock, true},    {Shape::kSpark, false},   {Shape::kSpark, false},   {Shape::kNone, false},     // 76-79
    {Shape::kDebris, false},  {Shape::kBlock, true},    {Shape::kDebris, false},  {Shape::kSpark, false},    // 80-83
};

constexpr uint8_t kClear = 15, kEdge = 0, kLight = 2;

// The colour of pixel (x, y) of a shape drawn in a square of `side`; the
// variant's fill colour is `fill`.
uint8_t Pixel(Shape shape, int side, int x, int y, uint8_t fill) {
  const double c = (side - 1) / 2.0, dx = x - c, dy = y - c, r = side / 2.0 - 0.5;
  const double d = std::sqrt(dx * dx + dy * dy), ax = std::fabs(dx), ay = std::fabs(dy);
  switch (shape) {
    case Shape::kNone:
      return d <= r && d > r - 1 ? kLight : kClear;
    case Shape::kSpark:
      if (ax * 3 + ay <= r || ay * 3 + ax <= r) return ax + ay < r / 3 ? kLight : fill;
      return kClear;
    case Shape::kRing:
      if (d > r || d < r * 0.55) return kClear;
      return d > r - 1.2 || d < r * 0.55 + 1.2 ? kEdge : fill;
    case Shape::kBurst: {
      const double a = std::atan2(dy, dx), jag = r * (0.72 + 0.28 * std::fabs(std::sin(4 * a)));
      if (d > jag) return kClear;
      return d < jag * 0.45 ? kLight : d > jag - 1.2 ? kEdge : fill;
    }
    case Shape::kPuff:
      if (d > r * 0.9) return kClear;
      return (dx + r * 0.3) * (dx + r * 0.3) + (dy + r * 0.3) * (dy + r * 0.3) < r * r * 0.08 ? kLight
             : d > r * 0.9 - 1.2                                                                  ? kEdge
                                                                                                   : fill;
    case Shape::kBlock:
      if (ax > r - 1 || ay > r - 1) return kClear;
      if (ax > r - 2.5 || ay > r - 2.5) return kEdge;
      return (y / 4) % 2 ? fill : uint8_t(fill + 1);
    case Shape::kPanel:
      if (ay > r * 0.7) return kClear;
      if (ax > r - 1.5 || ay > r * 0.7 - 1.5) return kLight;
      return ax > r - 3 || ay > r * 0.7 - 3 ? kEdge : fill;
    case Shape::kFace: {
      const double ex = ax / (r * 0.75), ey = dy / r;
      if (ex * ex + ey * ey > 1) return kClear;
      if (ex * ex + ey * ey > 0.85) return kEdge;
      if (std::fabs(ax - r * 0.3) < 1.5 && std::fabs(dy + r * 0.2) < 1.5) return kEdge;  // eyes
      if (ax < r * 0.25 && std::fabs(dy - r * 0.45) < 1) return kEdge;                 // mouth
      return fill;
    }
    case Shape::kDiamond:
      if (ax + ay > r) return kClear;
      return ax + ay > r - 1.5 ? kEdge : ax + ay < r * 0.4 ? kLight : fill;
    case Shape::kDebris:
      if (ax + 2 * ay > r * 1.3 || (dx > 0 && dy < 0 && dx - dy > r * 0.6)) return kClear;
      return ax + 2 * ay > r * 1.3 - 2 ? kEdge : fill;
    case Shape::kDrop: {
      const double w = dy < 0 ? r * 0.6 * (1 + dy / r) : std::sqrt(std::max(0.0, r * r * 0.36 - dy * dy));
      if (ax > w || dy > r * 0.6) return kClear;
      return ax > w - 1.2 ? kEdge : dx < 0 && dy > 0 ? kLight : fill;
    }
    case Shape::kTurret:
      if (ax < r * 0.18 && dy < 0 && dy > -r) return kEdge;  // barrel, pointing up
      if (d > r * 0.65) return kClear;
      return d > r * 0.65 - 1.2 ? kEdge : d < r * 0.25 ? kLight : fill;
    case Shape::kCarrier: {
      const double ex = dx / r, ey = dy / (r * 0.45);
      const bool body = ex * ex + ey * ey <= 1, fin = dx > r * 0.2 && ay < (dx - r * 0.2) * 1.2 && ay > r * 0.3;
      if (!body && !fin) return kClear;
      return body && ex * ex + ey * ey > 0.8 ? kEdge : fin ? kLight : fill;
    }
    case Shape::kBar:
      if (ay > r * 0.35) return kClear;
      return ay > r * 0.35 - 1.2 || ax > r - 1 ? kEdge : fill;
    case Shape::kCorner:
      if ((x < 3 || y < 3) && x < side * 3 / 4 && y < side * 3 / 4) return fill;
      return kClear;
    case Shape::kArrow:
      if (dy < -r * 0.8 || ax > (dy + r * 0.8) * 0.6) return kClear;
      return fill;
  }
  return kClear;
}

// Block n (kind x 4 + variant): its page and the tile at its top left.
uint32_t BlockPage(uint32_t n) { return kEffectPageFirst + n / 64; }
uint32_t BlockTile(uint32_t n) { return (n % 64) / 8 * 32 + (n % 64) % 8 * 2; }

}  // namespace

bool IsEffectPage(int p) { return p >= int(kEffectPageFirst) && p < int(kEffectPageFirst + kEffectPages); }

Page EffectObjectPage(int p) {
  Page pg(size_t(kPageSide) * kPageSide, kClear);
  for (uint32_t i = 0; i < 64; ++i) {
    const uint32_t n = (uint32_t(p) - kEffectPageFirst) * 64 + i;
    if (n >= 4 * kEffectKinds) break;
    const Look look = kLooks[n / 4];
    const int side = look.large ? 32 : 16, x0 = int(i % 8) * 32, y0 = int(i / 8) * 32;
    const uint8_t fill = uint8_t(3 + 2 * (n % 4));
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) pg[size_t(y0 + y) * kPageSide + x0 + x] = Pixel(look.shape, side, x, y, fill);
  }
  return pg;
}

std::string EffectPatternsText() {
  std::ostringstream out;
  out << "# Effects: four patterns a kind.\n";
  for (uint32_t n = 0; n < 4 * kEffectKinds; ++n) {
    const Look look = kLooks[n / 4];
    const uint32_t palette = (n / 4) % 16, half = look.large ? 12 : 6;
    const int32_t offset = look.large ? -16 : -8;
    const uint32_t tile = BlockPage(n) << 8 | BlockTile(n);
    out << kPatternEffect + n << " 0x" << std::hex << ((look.large ? 0x1100 : 0) | palette) << std::dec << " 0 0 "
        << half << ' ' << half;
    const Board* board = nullptr;
    for (const Board& b : kBoards)
      if (b.kind == n / 4) board = &b;
    if (board == nullptr) {
      out << " 0x" << std::hex << tile << std::dec << ' ' << offset << ' ' << offset << '\n';
      continue;
    }
    // Piece offsets add up: along each row, then back to the next row's start.
    for (uint32_t r = 0; r < board->rows; ++r)
      for (uint32_t c = 0; c < board->columns; ++c) {
        const int32_t dx = r == 0 && c == 0 ? 8 : c == 0 ? -32 * int32_t(board->columns - 1) : 32;
        const int32_t dy = r == 0 && c == 0 ? 8 : c == 0 ? 32 : 0;
        out << " 0x" << std::hex << tile << std::dec << ' ' << dx << ' ' << dy;
      }
    out << '\n';
  }
  return out.str();
}

}  // namespace alder_data
