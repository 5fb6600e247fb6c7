// PLACEHOLDER DATA of our own: the pictures of ALDER's large enemies (list
// B kinds 3, 5, 6, 7, 9, 11-15, 18, 19 and 21-27) and their sprite patterns. Each kind has its
// own palette and silhouette, each part its own shape at its place on the
// body; damage stages, wrecks and directions are looks of their own. The
// pictures are drawn on object pages from kFirstPage on and described as
// pattern lines in the form of patterns.txt (see BuildProgramImage). To
// restyle a kind, change its painter below; the pattern numbers stay.
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "titles/alder/large_enemies/large_enemy_looks.h"
#include "tools/alder_data/alder_data.h"

namespace alder_data {
namespace {

using namespace alder_large;

// Builds the pictures once, on first request, and serves them from that cache as pixel pages and
// as pattern text. The functions named after the kinds paint nothing themselves: through Add they
// append looks to g_looks, with size, offset, hit box and a painter to run later. TheArt calls
// them in a fixed order, packs the looks onto pages in shelves, runs the painters and copies the
// pixels across. Art::at and g_looks share one index, and LargeEnemyPatternsText relies on that to
// join a look with its place.
constexpr int kFirstPage = 0xc0, kLastPage = 0xff;
// kClear doubles as the mark of an undrawn pixel: Outline and Cracks test for it, and painting
// with it cuts a hole. Computed fills must stay below it; the highest here is kMain + 9 = 12.
constexpr uint8_t kClear = 15, kEdge = 0, kLight = 1, kWhite = 2;
// Fill colours of a palette: 3 + k is the palette's k-th hue.
constexpr uint8_t kMain = 3, kSecond = 5, kAccent = 8, kDeep = 11;

// ---- A picture and its brushes ----------------------------------------------------------------

struct Canvas {
  // Pixels, not cells. Both must stay declared before px, whose initialiser multiplies them.
  int w, h;
  std::vector<uint8_t> px;
  // A cell is 16 pixels square, so 8 x 5 cells give a 128 x 80 canvas, wholly undrawn at first.
  Canvas(int wc, int hc) : w(wc * 16), h(hc * 16), px(size_t(w) * size_t(h), kClear) {}
  // Clips to the canvas, so brushes may run past the edges; muzzle flashes do so on purpose of
  // geometry, not by error.
  void Set(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * size_t(w) + size_t(x)] = c;
  }
  // Outside the canvas reads as undrawn, which lets Outline look at neighbours without bounds
  // checks and rim shapes that touch the border.
  uint8_t At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? px[size_t(y) * w + x] : kClear; }
  // Tests pixel centres (hence the 0.5) against the ellipse equation. Whatever was there is
  // overwritten, so painters must draw from back to front.
  void Ellipse(double cx, double cy, double rx, double ry, uint8_t c) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) Set(x, y, c);
      }
  }
  // Half open: x1 and y1 are not painted, and bounds are cut to whole pixels. When x1 <= x0
  // nothing is drawn, which several animation frames use as their empty state.
  void Rect(double x0, double y0, double x1, double y1, uint8_t c) {
    for (int y = int(y0); y < int(y1); ++y)
      for (int x = int(x0); x < int(x1); ++x) Set(x, y, c);
  }
  // Rows y0..y1 running from [l0, r0] to [l1, r1].
  void Trapezoid(double y0, double y1, double l0, double r0, double l1, double r1, uint8_t c) {
    for (int y = int(y0); y < int(y1); ++y) {
      // t runs from 0 on the first row to just under 1 on the last: for rows 10 to 40 the last is
      // 39, with t = 29/30. The floor of 1.0 keeps a flat shape from dividing by zero.
      const double t = (y - y0) / std::max(1.0, y1 - y0);
      Rect(l0 + (l1 - l0) * t, y, r0 + (r1 - r0) * t, y + 1, c);
    }
  }
  // Stamps discs of radius r every half pixel, so r is half the thickness and the round ends reach
  // r beyond both points. The minimum length of 1 avoids a division by zero when the points
  // coincide.
  void Line(double x0, double y0, double x1, double y1, double r, uint8_t c) {
    const double len = std::max(1.0, std::hypot(x1 - x0, y1 - y0));
    for (double s = 0; s <= len; s += 0.5) Ellipse(x0 + (x1 - x0) * s / len, y0 + (y1 - y0) * s / len, r, r, c);
  }
  // A dark rim around everything drawn.
  void Outline() {
    // The rim replaces the shape's own outermost pixels, so the silhouette does not grow. Only
    // borders with kClear count: two touching fills get no line between them, while a hole cut
    // before this call gets an inner rim.
    std::vector<uint8_t> out = px;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (At(x, y) == kClear) continue;
        if (At(x - 1, y) == kClear || At(x + 1, y) == kClear || At(x, y - 1) == kClear || At(x, y + 1) == kClear)
          out[size_t(y) * w + x] = kEdge;
      }
    px = out;
  }
  // Cracks across the picture (damage).
  void Cracks(int seed) {
    // The three cracks start at 20, 50 and 80 percent of the width whatever the seed, as seed + k
    // covers the three remainders; the seed changes their order and their zigzag.
    for (int k = 0; k < 3; ++k) {
      double x = w * (0.2 + 0.3 * ((seed + k) % 3)), y = h * 0.2;
      for (int s = 0; s < h * 6 / 10; ++s) {
        // Only drawn pixels are darkened, so a crack never adds to the silhouette.
        if (At(int(x), int(y)) != kClear) Set(int(x), int(y), kEdge);
        // The step is -2 to 2. As s * 7 runs through the five remainders of 5, any five steps in a
        // row add up to 0 and the crack stays near its starting column.
        x += ((s * 7 + seed + k) % 5) - 2;
        y += 1;
      }
    }
  }
};

// The direction d (0-31, 0 down, 8 right, 16 up, 24 left) as a unit step.
double DirX(uint32_t d) { return std::sin(d * M_PI / 16); }
// Canvas y grows downward, so the cosine of 0 gives +1, which is down; d = 8 gives (1, 0), right.
double DirY(uint32_t d) { return std::cos(d * M_PI / 16); }

// On a 2 x 2 cell canvas r is 9.6 and the barrel's axis ends 15.4 pixels from the centre. The
// barrel goes first so that the dome covers its root.
void Turret(Canvas& c, uint32_t direction, uint8_t fill, bool flash) {
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = std::min(c.w, c.h) * 0.3;
  c.Line(cx, cy, cx + DirX(direction) * r * 1.6, cy + DirY(direction) * r * 1.6, r * 0.35, kLight);
  c.Ellipse(cx, cy, r, r, fill);
  c.Ellipse(cx - r * 0.3, cy - r * 0.3, r * 0.3, r * 0.3, kWhite);
  // The flash is centred 1.8 r out, just past the edge of a 2 x 2 canvas when aimed along an axis,
  // so part of it is clipped.
  if (flash) c.Ellipse(cx + DirX(direction) * r * 1.8, cy + DirY(direction) * r * 1.8, r * 0.7, r * 0.7, kWhite);
  c.Outline();
}

// frame counts from 0 and the radius grows linearly with frame + 1: frame 0 of 4 has a quarter of
// the full radius, which is 45 percent of the width. No rim is drawn.
void Fireball(Canvas& c, int frame, int frames) {
  const double t = double(frame + 1) / frames, cx = c.w / 2.0, cy = c.h / 2.0, r = c.w * 0.45 * t;
  c.Ellipse(cx, cy, r, r, kAccent);
  c.Ellipse(cx, cy, r * 0.7, r * 0.7, kMain);
  c.Ellipse(cx, cy, r * 0.4, r * 0.4, kWhite);
  // The last frame has its middle cut out, leaving a thin white ring inside the coloured ones.
  if (frame + 1 == frames) c.Ellipse(cx, cy, r * 0.3, r * 0.3, kClear);
}

// Scatters nine blobs by remainder arithmetic instead of random numbers, so a seed gives the same
// picture on every build. Seed 1, k = 0 on 32 x 32 pixels: x = 32 * (0.15 + 0.7 * 0.11) = 7.3, y =
// 32 * (0.25 + 0.6 * 0.07) = 9.3.
void Wreck(Canvas& c, int seed) {
  for (int k = 0; k < 9; ++k) {
    const double x = c.w * (0.15 + 0.7 * ((k * 37 + seed * 11) % 100) / 100.0);
    const double y = c.h * (0.25 + 0.6 * ((k * 53 + seed * 7) % 100) / 100.0);
    c.Ellipse(x, y, c.w * 0.12, c.h * 0.1, k % 3 == 0 ? kAccent : kEdge);
  }
  c.Outline();
}

// ---- Looks -------------------------------------------------------------------------------------

struct PartLook {
  // The pattern numbers that show this picture; it is painted and stored once, however many there
  // are.
  std::vector<uint32_t> patterns;
  int wc, hc, palette;
  // Measured from the picture's top left corner. It may lie outside the picture, as it does for
  // long hulls held far from their object.
  int ox, oy;                   // the object's position in the picture
  int hx, hy, hw, hh;           // hit box: left and top offsets, width and height (0: none)
  // x, y, x, y and so on; left empty by Add and set by the caller where needed.
  std::vector<int> data;        // attachment pairs behind the header
  // Runs later, inside TheArt, when the loop that made it has ended; painters must therefore
  // capture loop variables by value.
  std::function<void(Canvas&)> paint;
};

// Order matters: a look's index is also its index in Art::at, and packing follows the same order.
// Nothing may be added or moved once TheArt has run.
std::vector<PartLook> g_looks;

// count consecutive numbers: Range(n, 4) is n to n + 3.
std::vector<uint32_t> Range(uint32_t first, uint32_t count) {
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i < count; ++i) v.push_back(first + i);
  return v;
}

// A picture of wc x hc cells whose centre lies at (dx, dy) from the object,
// hit over `hit` of its half sizes (0: never).
PartLook& Add(std::vector<uint32_t> patterns, int wc, int hc, int palette, int dx, int dy, double hit,
          std::function<void(Canvas&)> paint) {
  PartLook l;
  l.patterns = std::move(patterns);
  l.wc = wc;
  l.hc = hc;
  l.palette = palette;
  // Half a cell is 8 pixels, so wc * 8 is the middle. For 2 x 2 cells at (-16, -40) the object
  // lies at (32, 56) in the picture, which puts the picture's corner at (-32, -56) from it.
  l.ox = wc * 8 - dx;
  l.oy = hc * 8 - dy;
  // Cut to whole pixels before doubling, so the box stays centred on the picture: 2 cells at 0.8
  // give 12.8, then 12, and a width of 24. A hit of 0 yields a box without size.
  const int half_w = int(wc * 8 * hit), half_h = int(hc * 8 * hit);
  l.hx = dx - half_w;
  l.hy = dy - half_h;
  l.hw = 2 * half_w;
  l.hh = 2 * half_h;
  l.paint = std::move(paint);
  g_looks.push_back(std::move(l));
  // The reference holds only until the next Add, which may make the vector move its elements; use
  // it at once, as the callers that set data do.
  return g_looks.back();
}

// ---- The kinds ---------------------------------------------------------------------------------

// Kind 5's guardians: a scene's last one a broad winged craft round a
// great eye, the one that holds the view on the way a narrow armoured pod
// with twin cannons; each also with its cannons flashing.
void Guardians() {
  for (uint32_t firing = 0; firing < 2; ++firing) {
    // The two shapes alternate in number: the broad craft takes +0 and, firing, +2; the pod takes
    // +1 and +3.
    Add({kGuardBody + 2 * firing}, 8, 5, 12, 0, 0, 0.6, [firing](Canvas& c) {
      c.Trapezoid(10, 40, 56, 72, 0, 128, kSecond);
      c.Trapezoid(40, 62, 0, 128, 40, 88, kDeep);
      c.Ellipse(64, 38, 30, 24, kMain);
      c.Ellipse(64, 38, 14, 12, kWhite);
      c.Ellipse(64, 38, 7, 7, kAccent);
      for (int x : {14, 114}) c.Rect(x - 3, 44, x + 3, 70, kLight);
      if (firing) c.Ellipse(32, 40, 12, 12, kWhite), c.Ellipse(96, 40, 12, 12, kWhite);
      c.Outline();
    });
    Add({kGuardBody + 2 * firing + 1}, 6, 4, 10, 0, 0, 0.7, [firing](Canvas& c) {
      c.Ellipse(52, 32, 40, 22, kMain);
      c.Rect(14, 18, 90, 26, kSecond);
      c.Rect(14, 38, 90, 46, kSecond);
      c.Rect(0, 16, 30, 22, kDeep);
      c.Rect(0, 42, 30, 48, kDeep);
      c.Ellipse(60, 32, 9, 9, kAccent);
      // The flashes are centred on the two barrels, rows 16 to 22 and 42 to 48, at the left end
      // where they point.
      if (firing) c.Ellipse(6, 19, 6, 6, kWhite), c.Ellipse(6, 45, 6, 6, kWhite);
      c.Outline();
    });
  }
}

void CarrierAndGuns() {
  constexpr int kPal = 6;
  Add({kCarrierBody}, 8, 3, kPal, 0, 0, 0.8, [](Canvas& c) {
    c.Trapezoid(16, 44, 4, 124, 20, 108, kMain);
    c.Rect(30, 6, 98, 18, kSecond);
    for (int x = 12; x < 120; x += 12) c.Rect(x, 30, x + 6, 34, kLight);
    c.Outline();
  });
  const uint32_t looks[4] = {kGunIdle, kGunReady, kGunFiring, kGunAfter};
  for (int i = 0; i < 4; ++i) {
    // Direction 16 aims straight up. Only the ready look has the accent colour and only the firing
    // one a flash, so the idle and after looks come out alike.
    Add({looks[i]}, 2, 2, kPal, 0, 0, 0, [i](Canvas& c) { Turret(c, 16, i == 1 ? kAccent : kDeep, i == 2); });
  }
}

// Kind 6: a long hull; each part sits where its wreck later lies.
void PooledHull() {
  constexpr int kPal = 9;
  // The centre lies 32 above the object, so the object sits at row 72 of 80, near the hull's lower
  // edge.
  Add({kHullBody}, 12, 5, kPal, 0, -32, 0.7, [](Canvas& c) {
    c.Trapezoid(40, 78, 0, 192, 16, 176, kMain);
    c.Rect(40, 22, 150, 42, kSecond);
    c.Rect(70, 8, 120, 24, kSecond);
    for (int x = 20; x < 180; x += 16) c.Ellipse(x, 60, 3, 3, kLight);
    c.Outline();
  });
  static constexpr int kSpots[14][2] = {{-16, -40}, {-64, -48}, {48, -48}, {16, -20}, {-32, 0},  {64, -40}, {-80, -64},
                                        {-80, -32}, {-64, 0},   {64, -48}, {0, -32},  {-48, -32}, {80, -32}, {72, -52}};
  for (int i = 0; i < 14; ++i) {
    // Parts are known by even numbers, 2 to 28, and the painter's tests use those, not i: part 4
    // is kSpots[1], part 22 is kSpots[10].
    const int part = 2 * (i + 1);
    Add({kHullPart + uint32_t(i)}, 2, 2, kPal, kSpots[i][0], kSpots[i][1], 0.8, [part](Canvas& c) {
      if (part == 4 || part == 22) return Turret(c, 20, kAccent, false);
      if (part == 6 || part == 20) {
        c.Rect(6, 8, 26, 28, kDeep);
        c.Ellipse(16, 10, 8, 6, kAccent);
        return c.Outline();
      }
      // part is even, so part % 6 is 0, 2 or 4 and the fill is 4, 6 or 8.
      c.Ellipse(16, 16, 12, 10, uint8_t(kMain + 1 + part % 6));
      c.Rect(10, 12, 22, 16, kLight);
      c.Outline();
    });
  }
  // Uses the same offset as part 4 and the same aim, 20 (up and left), so the volley look lines up
  // with that turret.
  Add({kHullVolley}, 2, 2, kPal, -64, -48, 0, [](Canvas& c) { Turret(c, 20, kWhite, true); });
  Add({kHullWreck}, 2, 2, kPal, 0, 0, 0, [](Canvas& c) { Wreck(c, 1); });
  Add({kHullWreck2}, 2, 2, kPal, 0, 0, 0, [](Canvas& c) { Wreck(c, 2); });
  Add({kHullFlyOff}, 2, 2, kPal, 0, 0, 0, [](Canvas& c) {
    c.Trapezoid(8, 24, 2, 20, 10, 30, kSecond);
    c.Outline();
  });
}

// Kind 11: a fortress facing left with its parts about it.
void FlameFortress() {
  constexpr int kPal = 2;
  for (int stage = 0; stage < 4; ++stage) {
    Add({kFortBody + uint32_t(stage)}, 8, 6, kPal, 0, 0, 0.7, [stage](Canvas& c) {
      c.Ellipse(64, 52, 60, 40, kMain);
      c.Rect(20, 60, 110, 90, kSecond);
      c.Trapezoid(10, 40, 40, 90, 20, 110, kMain);
      c.Outline();
      // The stage is also the crack seed, so the three damaged stages differ; stage 0 stays whole.
      if (stage > 0) c.Cracks(stage);
    });
  }
  Add({kFortWreck}, 8, 6, kPal, 0, 0, 0, [](Canvas& c) { Wreck(c, 3); });
  for (int stage = 0; stage < 4; ++stage) {
    Add({kFortOverlay + uint32_t(stage)}, 2, 2, kPal, -16, 8, 0, [stage](Canvas& c) {
      // Fills 3, 6, 9 and 12 for the four stages.
      c.Ellipse(16, 16, 10, 10, uint8_t(kMain + 3 * stage));
      c.Ellipse(16, 16, 4, 4, kWhite);
      c.Outline();
    });
  }
  const uint32_t hatch[8] = {kFortHatch,        kFortHatchUp,       kFortHatchDown,    kFortHatchStill,
                             kFortHatchDamaged, kFortHatchDamaged2, kFortHatchRelease, kFortHatchFinal};
  for (int i = 0; i < 8; ++i) {
    Add({hatch[i]}, 3, 2, kPal, 48, 8, 0.8, [i](Canvas& c) {
      c.Rect(4, 6, 44, 28, kDeep);
      // The slot covers rows 6 to 16 when up, 14 to 24 when down and 10 to 20 otherwise; the
      // release and final looks light it white.
      c.Rect(10, i == 1 ? 6 : i == 2 ? 14 : 10, 38, i == 1 ? 16 : i == 2 ? 24 : 20, i >= 6 ? kWhite : kAccent);
      c.Outline();
      if (i == 4 || i == 5 || i == 7) c.Cracks(i);
    });
  }
  for (int stage = 0; stage < 5; ++stage) {
    Add({kFortHatchOverlay + uint32_t(stage)}, 2, 1, kPal, 48, -10, 0, [stage](Canvas& c) {
      // One bar more per stage. Stage 4 ends at x = 30 of 32, so a sixth bar would fall outside
      // the picture.
      for (int k = 0; k <= stage; ++k) c.Rect(2 + 6 * k, 4, 6 + 6 * k, 12, kWhite);
    });
  }
  Add({kFortPlate}, 4, 1, kPal, 0, -40, 0.8, [](Canvas& c) {
    c.Rect(2, 3, 62, 13, kSecond);
    c.Outline();
  });
  Add({kFortPlateBroken}, 4, 1, kPal, 0, -40, 0, [](Canvas& c) {
    c.Rect(2, 3, 22, 13, kEdge);
    c.Rect(40, 5, 62, 13, kEdge);
  });
  Add({kFortPlateOverlay}, 2, 1, kPal, 0, -44, 0, [](Canvas& c) { c.Rect(4, 6, 28, 10, kLight); });
  Add({kFortPlateOverlayBroken}, 2, 1, kPal, 0, -44, 0, [](Canvas& c) { c.Rect(4, 6, 12, 10, kEdge); });
  // The height parts: a column of flame as long as the frame number.
  auto column = [&](uint32_t first, int frames, int width, int dx) {
    for (int f = 0; f < frames; ++f) {
      // The centre is 32 above the object and the picture 64 high, so its bottom edge lies at the
      // object and the flame rises from there.
      Add({first + uint32_t(f)}, 1, 4, kPal, dx, -32, 0, [f, width](Canvas& c) {
        // The column is 2 + 4 * f pixels high: 2 at frame 0, where the white core is still empty,
        // and 46 at frame 11.
        const int top = 60 - 4 * f;
        c.Rect(8 - width / 2, top, 8 + width / 2, 62, kAccent);
        c.Rect(8 - width / 4, top + 2, 8 + width / 4, 60, kWhite);
      });
    }
  };
  // The frame count sets the greatest height, and the damaged runs are narrower: 10 wide and up to
  // 46 high here, 6 wide and up to 38 high on the next line.
  column(kFortHeightA, 12, 10, -24);
  column(kFortHeightADamaged, 10, 6, -24);
  column(kFortHeightAEnd, 3, 4, -24);
  column(kFortHeightB, 8, 8, -8);
  column(kFortHeightBDamaged, 2, 4, -8);
  for (int i = 0; i < 3; ++i) {
    // The third look is the wreck, and it alone has no hit box.
    Add({kFortGun + uint32_t(i)}, 3, 2, kPal, -24, -48, i == 2 ? 0 : 0.8, [i](Canvas& c) {
      if (i == 2) return Wreck(c, 5);
      c.Line(40, 20, 6, 10, 4, kLight);
      c.Ellipse(32, 20, 14, 10, kDeep);
      c.Outline();
      if (i == 1) c.Cracks(1);
    });
  }
  for (int i = 0; i < 2; ++i) {
    Add({kFortGunOverlay + uint32_t(i)}, 1, 1, kPal, -20, -52, 0,
        [i](Canvas& c) { c.Ellipse(8, 8, 4, 4, i == 0 ? kWhite : kEdge); });
  }
  Add({kFortOrnament}, 2, 2, kPal, 24, -32, 0, [](Canvas& c) {
    c.Trapezoid(2, 30, 14, 18, 2, 30, kSecond);
    c.Outline();
  });
  for (int i = 0; i < 3; ++i) {
    Add({kFortBlock + uint32_t(i)}, 3, 3, kPal, 16, 16, i == 2 ? 0 : 0.8, [i](Canvas& c) {
      if (i == 2) return Wreck(c, 6);
      c.Rect(4, 4, 44, 44, kMain);
      c.Rect(12, 12, 36, 36, kSecond);
      c.Outline();
      if (i == 1) c.Cracks(2);
    });
  }
  Add({kFortLid}, 2, 2, kPal, -40, 24, 0.8, [](Canvas& c) {
    c.Ellipse(16, 16, 14, 8, kAccent);
    c.Outline();
  });
  Add({kFortLidDestroyed}, 2, 2, kPal, -40, 24, 0, [](Canvas& c) { Wreck(c, 7); });
  Add({kFortSpray}, 2, 2, kPal, -32, -32, 0, [](Canvas& c) {
    c.Ellipse(16, 16, 10, 10, kWhite);
    c.Ellipse(16, 16, 6, 6, kAccent);
  });
  Add({kFortGlow}, 3, 3, kPal, -32, -32, 0, [](Canvas& c) {
    c.Ellipse(24, 24, 22, 22, kAccent);
    // Cuts the disc into a ring. With no Outline after it, the hole keeps a soft edge without a
    // rim.
    c.Ellipse(24, 24, 12, 12, kClear);
  });
  for (int f = 0; f < 5; ++f) {
    // Five frames spread over three runs of numbers: f = 0 and 1 count from kFortFace, 2 and 3
    // from kFortFaceTurn, and 4 is the flash.
    const uint32_t pattern = f < 2 ? kFortFace + uint32_t(f) : f < 4 ? kFortFaceTurn + uint32_t(f - 2) : kFortFaceFlash;
    Add({pattern}, 2, 2, kPal, -30, 0, 0, [f](Canvas& c) {
      c.Ellipse(16, 16, 13, 13, f == 4 ? kWhite : kSecond);
      // The eye sits left, then right, then in the middle for the other three frames.
      const int eye = f == 0 ? 9 : f == 1 ? 23 : 16;
      c.Ellipse(eye, 13, 4, 4, kWhite);
      c.Ellipse(eye, 13, 2, 2, kEdge);
      c.Outline();
    });
  }
}

// Kind 12: a tracked crawler at the bottom of the screen; its numbers are
// the program's, several frames of a role sharing a picture.
void ArmouredCrawler() {
  constexpr int kPal = 4;
  for (int f = 0; f < 4; ++f) {
    PartLook& l = Add({kCrawlerDrive + uint32_t(f)}, 10, 4, kPal, 0, -24, 0.7, [f](Canvas& c) {
      c.Rect(8, 30, 152, 52, kMain);
      c.Trapezoid(10, 30, 30, 130, 10, 150, kSecond);
      c.Rect(4, 50, 156, 62, kEdge);
      // The wheels are 16 apart and move 4 per frame, so after four frames the pattern meets
      // itself and the drive loops without a jump.
      for (int x = 8 + 4 * f; x < 156; x += 16) c.Ellipse(x, 56, 4, 4, kLight);
      c.Outline();
    });
    // Set through the reference before the next Add can invalidate it.
    l.data = {-20, -60};
  }
  Add({kCrawlerWreck}, 10, 4, kPal, 0, -24, 0, [](Canvas& c) { Wreck(c, 8); });
  for (int door = 0; door < 2; ++door) {
    const uint32_t first = door == 0 ? kCrawlerDoorA : kCrawlerDoorB;
    for (int f = 0; f < 10; ++f) {
      PartLook& l = Add({first + uint32_t(f)}, 3, 2, kPal, door == 0 ? -50 : -10, -6, 0, [f](Canvas& c) {
        // The leaves shrink toward the outer edges; at f = 9 each is down to a 2 pixel strip.
        const int open = f * 2;
        c.Rect(2, 4, 22 - open, 28, kDeep);
        c.Rect(26 + open, 4, 46, 28, kDeep);
        c.Outline();
      });
      // Only door A carries an attachment pair.
      if (door == 0) l.data = {-56, 2};
    }
  }
  for (int f = 0; f < 20; ++f) {
    Add({kCrawlerPod + uint32_t(f)}, 2, 2, kPal, 0, 8, 0.8, [f](Canvas& c) {
      // The last five of the twenty frames are dark; the small light above turns white on every
      // third frame.
      c.Ellipse(16, 16, 13, 11, f >= 15 ? kEdge : kAccent);
      c.Ellipse(16, 12, 4, 3, (f % 3) == 0 ? kWhite : kLight);
      c.Outline();
    });
  }
  for (int f = 0; f < 6; ++f) {
    Add({kCrawlerHatch + uint32_t(f)}, 2, 2, kPal, 24, -72, 0.8, [f](Canvas& c) {
      c.Rect(4, 10, 28, 24, kDeep);
      // The white window narrows by 4 pixels per frame and is empty at f = 5, where both bounds
      // are 16.
      c.Rect(6 + 2 * f, 12, 26 - 2 * f, 22, kWhite);
      c.Outline();
    });
  }
  for (int f = 0; f < 3; ++f) {
    Add({kCrawlerArmourA + uint32_t(f)}, 3, 2, kPal, 0, -80, 0.8, [f](Canvas& c) {
      c.Trapezoid(4, 28, 8, 40, 2, 46, kMain);
      c.Rect(10, 12 + 2 * f, 38, 14 + 2 * f, kLight);
      c.Outline();
    });
    Add({kCrawlerCluster + uint32_t(f)}, 4, 3, kPal, 16, -60, 0.6, [f](Canvas& c) {
      c.Rect(6, 10, 58, 44, kSecond);
      c.Rect(10, 14 + f, 54, 18 + f, kLight);
      c.Outline();
    });
  }
  Add({kCrawlerArmourB}, 3, 2, kPal, 16, -80, 0.8, [](Canvas& c) {
    c.Trapezoid(4, 28, 2, 40, 8, 46, kMain);
    c.Outline();
  });
  for (int f = 0; f < 4; ++f) {
    Add({kCrawlerSideBlock + uint32_t(f)}, 2, 3, kPal, -64, -16, 0.8, [f](Canvas& c) {
      c.Rect(4, 6, 28, 44, kMain);
      c.Rect(8, 10 + 8 * f, 24, 14 + 8 * f, kWhite);
      c.Outline();
    });
  }
  for (int f = 0; f < 7; ++f) {
    Add({kCrawlerLauncher + uint32_t(f)}, 3, 2, kPal, -64, -40, 0.8, [f](Canvas& c) {
      c.Line(36, 24, 6, 6, 5, kLight);
      c.Rect(24, 14, 46, 30, kDeep);
      // Frames 1 to 3 flash with radius 4, 6 and 8; frame 0 and frames 4 to 6 show the launcher at
      // rest.
      if (f > 0 && f < 4) c.Ellipse(6, 6, 2.0 * f + 2, 2.0 * f + 2, kWhite);
      c.Outline();
    });
  }
  for (int f = 0; f < 4; ++f) {
    Add({kCrawlerBeamGun + uint32_t(f)}, 3, 2, kPal, -24, -76, 0.8, [f](Canvas& c) {
      c.Line(40, 16, 4, 16, 4, kLight);
      c.Ellipse(36, 16, 10, 10, kAccent);
      if (f > 0) c.Ellipse(6, 16, 3.0 * f + 2, 3.0 * f + 2, kWhite);
      c.Outline();
    });
  }
  for (int f = 0; f < 10; ++f) {
    Add({kCrawlerSweepGun + uint32_t(f)}, 2, 2, kPal, -32, -60, 0.8, [f](Canvas& c) {
      // Sweeps 22, 23, 24, 25, 26 about left (24), twice over ten frames, with a flash at f = 3
      // and 7.
      Turret(c, uint32_t(24 + (f % 5) - 2) & 31, kDeep, f % 4 == 3);
    });
  }
  // From left (24) through up (16, at index 6) to right (8), in uneven steps.
  static constexpr uint32_t kAimDirection[13] = {24, 22, 21, 20, 19, 17, 16, 15, 13, 12, 11, 9, 8};
  for (uint32_t k = 0; k < 13; ++k) {
    const uint32_t d = kAimDirection[k];
    // Four numbers in a row share one aim: k = 2 covers +8 to +11, and the thirteen aims fill 52
    // numbers.
    Add(Range(kCrawlerTopGun + 4 * k, 4), 2, 2, kPal, 0, 0, 0.8, [d](Canvas& c) { Turret(c, d, kSecond, false); });
  }
  // The shared explosion: 25 frames of six pictures.
  for (int p = 0; p < 6; ++p) {
    std::vector<uint32_t> frames;
    // f * 6 / 25 in whole numbers splits the 25 frames into runs: picture 0 gets frames 0 to 4,
    // picture 1 gets 5 to 8, and so on in fours up to 24.
    for (uint32_t f = 0; f < 25; ++f)
      if (int(f * 6 / 25) == p) frames.push_back(kExplosionFrames + f);
    Add(frames, 4, 4, 5, 0, 0, 0, [p](Canvas& c) { Fireball(c, p, 6); });
  }
}

// Kind 13: a winged boss; its armour pieces lie about the body, the gun
// and turrets point where they aim.
void ArmouredBoss() {
  constexpr int kPal = 11;
  Add({kBossBody}, 8, 6, kPal, 0, 0, 0.6, [](Canvas& c) {
    c.Ellipse(64, 48, 56, 30, kMain);
    c.Trapezoid(20, 76, 50, 78, 4, 124, kSecond);
    c.Ellipse(64, 44, 16, 12, kWhite);
    c.Outline();
  });
  static constexpr int kPlaces[11][2] = {{-110, -61}, {-50, 26}, {-104, -21}, {-40, 10}, {40, 10}, {-50, -22},
                                         {80, 0},     {0, -40},  {-20, 30},   {-80, -32}, {0, 0}};
  for (int i = 0; i < 11; ++i) {
    const int part = i + 1;
    // Parts 1, 2 and 6 carry their place in their offset fields; the others
    // ride on the body's position.
    const bool offset_part = part == 1 || part == 2 || part == 3 || part == 6;
    // Centred pictures leave the placing to the object's own offset; adding it here too would
    // shift them twice. The others have it built in: part 4 is drawn at (-40, 10).
    const int dx = offset_part ? 0 : kPlaces[i][0], dy = offset_part ? 0 : kPlaces[i][1];
    Add({kBossArmour + uint32_t(i)}, 3, 2, kPal, dx, dy, part == 11 ? 0 : 0.8, [part](Canvas& c) {
      c.Trapezoid(4, 28, 6, 42, 2, 46, uint8_t(kMain + part % 5));
      c.Rect(12, 12, 36, 16, kLight);
      c.Outline();
    });
    // Same offset as the intact piece, so the wreck takes its place exactly; the part number as
    // seed varies the debris.
    Add({kBossWreck + uint32_t(i)}, 3, 2, kPal, dx, dy, 0, [part](Canvas& c) { Wreck(c, part); });
  }
  for (uint32_t d = 16; d <= 24; ++d) {
    // Nine numbers, from up (+0) to left (+8).
    Add({kBossGun + d - 16}, 2, 2, kPal, 0, 0, 0.8, [d](Canvas& c) { Turret(c, d, kDeep, false); });
  }
  Add({kBossGunFiring}, 2, 2, kPal, 0, 0, 0.8, [](Canvas& c) { Turret(c, 20, kWhite, true); });
  for (uint32_t set = 0; set < 2; ++set)
    for (uint32_t d = 8; d <= 24; ++d) {
      // Each set holds 17 aims, from 8 (right) through up to 24 (left), so set 1 starts at +17 and
      // the last number is +33.
      Add({kBossTurret + set * 17 + d - 8}, 2, 2, kPal, 0, 0, 0.8,
          [d, set](Canvas& c) { Turret(c, d, set == 0 ? kSecond : kAccent, false); });
    }
  for (uint32_t set = 0; set < 2; ++set) {
    Add({kBossTurretFiring + set}, 2, 2, kPal, 0, 0, 0.8, [](Canvas& c) { Turret(c, 16, kWhite, true); });
  }
  for (int lit = 0; lit < 2; ++lit) {
    Add({kBossCloser + uint32_t(lit)}, 4, 2, kPal, 0, 0, 0.6, [lit](Canvas& c) {
      c.Ellipse(32, 16, 28, 12, lit ? kWhite : kDeep);
      c.Outline();
    });
  }
}

// Kind 14: a hovering gunship with a nose, two pods, an engine and a fin.
void HoveringGunship() {
  constexpr int kPal = 7;
  for (int i = 0; i < 3; ++i) {
    Add({kHoverBody + uint32_t(i)}, 6, 4, kPal, 0, 0, i == 2 ? 0 : 0.7, [i](Canvas& c) {
      if (i == 2) return Wreck(c, 9);
      c.Ellipse(48, 32, 44, 20, kMain);
      c.Ellipse(40, 26, 14, 8, kWhite);
      c.Outline();
      if (i == 1) c.Cracks(3);
    });
  }
  Add({kHoverNose}, 2, 2, kPal, -40, 0, 0.8, [](Canvas& c) {
    c.Trapezoid(8, 24, 30, 30, 2, 30, kSecond);
    c.Outline();
  });
  Add({kHoverNoseWreck}, 2, 2, kPal, -54, 0, 0, [](Canvas& c) { Wreck(c, 10); });
  for (int pod = 0; pod < 2; ++pod)
    for (int s = 0; s < 5; ++s) {
      // Five states per pod: the pod at -34 (above) takes +0 to +4, the one at 34 takes +5 to +9.
      Add({kHoverPod + uint32_t(pod * 5 + s)}, 2, 2, kPal, 0, pod == 0 ? -34 : 34, 0.8, [s](Canvas& c) {
        c.Ellipse(16, 16, 14, 10, kDeep);
        c.Rect(6, 14, 26, 18, s == 1 ? kWhite : s == 2 ? kAccent : kLight);
        c.Outline();
      });
    }
  for (int s = 0; s < 2; ++s) {
    Add({kHoverEngine + uint32_t(s)}, 2, 2, kPal, 40, 0, 0.8, [s](Canvas& c) {
      c.Rect(6, 8, 28, 24, kSecond);
      // The second look only stretches the exhaust from 4 to 8 pixels in half height.
      c.Ellipse(30, 16, 4, s ? 8 : 4, kWhite);
      c.Outline();
    });
  }
  Add({kHoverPartWreck}, 2, 2, kPal, 0, 0, 0, [](Canvas& c) { Wreck(c, 11); });
  for (int s = 0; s < 2; ++s) {
    Add({kHoverFin + uint32_t(s)}, 2, 2, kPal, 20, -28, 0, [s](Canvas& c) {
      c.Trapezoid(4, 28, 20, 24, s ? 10 : 4, 30, s ? kEdge : kMain);
      c.Outline();
    });
  }
}

// Kind 15: an engine and cars; each picture holds its four turret points.
void Train() {
  constexpr int kPal = 13;
  for (int i = 0; i < 4; ++i) {
    // i = 0 to 3 stands for engine, engine on a slope, car, car on a slope.
    const bool engine = i < 2, slope = i % 2 == 1;
    const uint32_t pattern = engine ? (slope ? kTrainEngineSlope : kTrainEngine) : (slope ? kTrainCarSlope : kTrainCar);
    // The offset of -16 puts the object at row 40 of the picture, the line of the wheel centres.
    PartLook& l = Add({pattern}, 6, 3, kPal, 0, -16, 0.7, [engine, slope](Canvas& c) {
      const double tilt = slope ? 8 : 0;
      c.Trapezoid(10, 36, 6, 90 - (engine ? 20 : 0), 2 + tilt, 94 - tilt, engine ? kMain : kSecond);
      if (engine) c.Rect(60, 2, 80, 14, kDeep);
      for (int x = 12; x < 96; x += 24) c.Ellipse(x, 40, 6, 6, kEdge);
      c.Outline();
    });
    l.data = {-32, -24, 32, -24, -16, -28, 16, -28};
  }
}

// Scene 5's boss. Kind 22: a wedge-shaped armoured hull with a round core,
// a cracking plate, a spinning fitting and a guard; kind 23's gun block
// rides under it. The guns of kinds 23-25 share one turret set.
void Scene5FirstForm() {
  constexpr int kPal = 12;
  // ox is 112 - 110 = 2, so the hull stretches right from the object, which sits near its left
  // edge.
  Add({kS5HullBody}, 14, 7, kPal, 110, 40, 0.6, [](Canvas& c) {
    c.Trapezoid(8, 104, 20, 220, 2, 222, kMain);
    c.Trapezoid(20, 60, 60, 200, 40, 210, kSecond);
    for (int x = 30; x < 210; x += 30) c.Rect(x, 80, x + 14, 92, kDeep);
    c.Outline();
  });
  Add({kS5HullCore}, 3, 3, kPal, 0, 0, 0.7, [](Canvas& c) {
    c.Ellipse(24, 24, 20, 20, kAccent);
    c.Ellipse(24, 24, 10, 10, kWhite);
    c.Outline();
  });
  for (int i = 0; i < 3; ++i) {
    Add({kS5HullPlate + uint32_t(i)}, 4, 3, kPal, 0, 0, 0.7, [i](Canvas& c) {
      c.Trapezoid(4, 44, 6, 58, 2, 62, kSecond);
      c.Rect(10, 20, 54, 26, kLight);
      c.Outline();
      // Plate 0 is whole; the other two use seeds 5 and 10, which give different cracks.
      if (i > 0) c.Cracks(i * 5);
    });
  }
  for (int i = 0; i < 2; ++i) {
    Add({kS5HullFitting + uint32_t(i)}, 2, 2, kPal, 0, 0, 0.8, [i](Canvas& c) {
      c.Ellipse(16, 16, 13, 13, kDeep);
      // The bar lies flat for i = 0, from (5, 16) to (27, 16), and stands upright for i = 1;
      // swapping the two looks like a spin.
      c.Line(16 - (i ? 0 : 11), 16 - (i ? 11 : 0), 16 + (i ? 0 : 11), 16 + (i ? 11 : 0), 2, kWhite);
      c.Outline();
    });
    Add({kS5HullGuard + uint32_t(i)}, 3, 2, kPal, 0, 0, 0.8, [i](Canvas& c) {
      c.Rect(4, 6, 44, 26, kMain);
      c.Rect(8 + i * 16, 12, 20 + i * 16, 20, kAccent);
      c.Outline();
    });
  }
  Add({kS5BlockBody}, 8, 3, kPal, -20, 0, 0.7, [](Canvas& c) {
    c.Rect(6, 8, 122, 40, kDeep);
    c.Rect(14, 14, 114, 20, kLight);
    c.Outline();
  });
  for (int i = 0; i < 4; ++i) {
    Add({kS5BlockPiece + uint32_t(i)}, 3, 2, kPal, 0, 0, 0.8, [i](Canvas& c) {
      c.Trapezoid(4, 28, 10, 38, 2, 46, uint8_t(kMain + i));
      c.Outline();
    });
  }
  for (int i = 0; i < 2; ++i) {
    Add({kS5BlockDecoration + uint32_t(i)}, 1, 2, kPal, 0, 0, 0, [](Canvas& c) {
      c.Rect(6, 2, 10, 30, kLight);
      c.Ellipse(8, 4, 4, 4, kAccent);
      c.Outline();
    });
  }
  for (uint32_t d = 0; d < 16; ++d) {
    // Sixteen aims cover the full circle in steps of two: d = 0 is down, d = 12 is direction 24,
    // left.
    Add({kS5Gun + d}, 2, 2, kPal, 0, 0, 0.8, [d](Canvas& c) { Turret(c, d * 2, kDeep, false); });
  }
  Add({kS5GunFiring}, 2, 2, kPal, 0, 0, 0.8, [](Canvas& c) { Turret(c, 24, kWhite, true); });
  Add({kS5Wreck}, 2, 2, kPal, 0, 0, 0, [](Canvas& c) { Wreck(c, 21); });
}

// Kind 24: a long armoured craft, bow at the front, engine at the rear.
void Scene5Craft() {
  constexpr int kPal = 14;
  // ox is 128 + 140 = 268, past the 256 pixel width, so the whole hull lies left of the object.
  // The hit box runs from -204 to -76. Sixteen cells is the widest the packer can place.
  Add({kS5CraftBody}, 16, 5, kPal, -140, 30, 0.5, [](Canvas& c) {
    c.Trapezoid(10, 70, 40, 250, 4, 230, kMain);
    c.Rect(60, 20, 200, 40, kSecond);
    c.Outline();
  });
  for (int i = 0; i < 5; ++i) {
    Add({kS5CraftBow + uint32_t(i)}, 5, 3, kPal, 0, 0, 0.7, [i](Canvas& c) {
      c.Trapezoid(4, 44, 4, 60, 2, 78, kSecond);
      c.Outline();
      // Looks 0 and 1 are the same whole bow; cracks begin with look 2.
      if (i > 1) c.Cracks(i);
    });
  }
  for (int i = 0; i < 4; ++i) {
    Add({kS5CraftDeck + uint32_t(i)}, 4, 2, kPal, 0, 0, 0.7, [i](Canvas& c) {
      c.Rect(4, 6, 60, 26, kAccent);
      c.Outline();
      if (i > 1) c.Cracks(i + 7);
    });
  }
  for (int i = 0; i < 2; ++i) {
    Add({kS5CraftFin + uint32_t(i)}, 2, 2, kPal, 0, 0, 0, [](Canvas& c) {
      c.Trapezoid(2, 30, 14, 18, 2, 30, kDeep);
      c.Outline();
    });
    Add({kS5CraftRear + uint32_t(i)}, 3, 3, kPal, 0, 0, 0.7, [i](Canvas& c) {
      c.Ellipse(24, 24, 18, 20, i ? kAccent : kMain);
      c.Ellipse(24, 24, 8, 8, kWhite);
      c.Outline();
    });
  }
  Add({kS5CraftHatch}, 3, 2, kPal, 0, 0, 0.6, [](Canvas& c) {
    c.Rect(4, 4, 44, 28, kDeep);
    c.Outline();
  });
  Add({kS5CraftEngine}, 3, 2, kPal, 0, 0, 0.7, [](Canvas& c) {
    c.Rect(8, 6, 44, 26, kSecond);
    c.Ellipse(8, 16, 6, 10, kWhite);
    c.Outline();
  });
}

// Kind 25: a flat gun platform with a block and a core on top.
void Scene5Platform() {
  constexpr int kPal = 15;
  Add({kS5PlatformBody}, 16, 3, kPal, -170, 0, 0.5, [](Canvas& c) {
    c.Rect(4, 14, 252, 40, kMain);
    for (int x = 12; x < 250; x += 20) c.Rect(x, 20, x + 8, 28, kLight);
    c.Outline();
  });
  Add({kS5PlatformFrame}, 8, 2, kPal, 0, 0, 0, [](Canvas& c) {
    c.Rect(2, 10, 126, 22, kDeep);
    c.Outline();
  });
  Add({kS5PlatformBlock}, 3, 3, kPal, 0, 0, 0.7, [](Canvas& c) {
    c.Rect(4, 4, 44, 44, kSecond);
    c.Outline();
  });
  Add({kS5PlatformCore}, 3, 3, kPal, 0, 0, 0.7, [](Canvas& c) {
    c.Ellipse(24, 24, 20, 20, kAccent);
    c.Ellipse(24, 24, 9, 9, kWhite);
    c.Outline();
  });
  for (int i = 0; i < 2; ++i) {
    Add({kS5PlatformPlate + uint32_t(i)}, 3, 2, kPal, 0, 0, 0.7, [i](Canvas& c) {
      c.Trapezoid(6, 28, 4, 44, 10, 38, i ? kDeep : kSecond);
      c.Outline();
    });
  }
}

// Kind 26: a tall carrier with side targets, a cover over its core; kind
// 27's gun core with plates, swinging turrets and an ornament.
void Scene5Carrier() {
  constexpr int kPal = 10;
  Add({kS5CarrierBody}, 10, 6, kPal, 30, -20, 0.5, [](Canvas& c) {
    c.Trapezoid(4, 92, 50, 110, 4, 156, kMain);
    c.Rect(40, 30, 120, 50, kSecond);
    c.Outline();
  });
  for (int i = 0; i < 2; ++i) {
    Add({kS5CarrierSide + uint32_t(i)}, 2, 2, kPal, 0, 0, 0.8, [](Canvas& c) {
      c.Ellipse(16, 16, 12, 12, kAccent);
      c.Outline();
    });
  }
  Add({kS5CarrierCover}, 4, 3, kPal, 0, 0, 0.7, [](Canvas& c) {
    c.Ellipse(32, 24, 28, 20, kDeep);
    c.Rect(8, 22, 56, 26, kLight);
    c.Outline();
  });
  Add({kS5CarrierCore}, 3, 3, kPal, 0, 0, 0.6, [](Canvas& c) {
    c.Ellipse(24, 24, 16, 16, kWhite);
    c.Outline();
  });
  Add({kS5CoreBody}, 6, 6, kPal, 40, -50, 0.5, [](Canvas& c) {
    c.Ellipse(48, 48, 44, 40, kSecond);
    c.Ellipse(48, 48, 16, 16, kAccent);
    c.Outline();
  });
  for (int i = 0; i < 3; ++i) {
    Add({kS5CorePlate + uint32_t(i)}, 3, 2, kPal, 0, 0, 0.8, [i](Canvas& c) {
      c.Trapezoid(2, 30, 8, 40, 2, 46, uint8_t(kMain + i));
      c.Outline();
    });
  }
  Add({kS5CorePlateWreck}, 3, 2, kPal, 0, 0, 0, [](Canvas& c) { Wreck(c, 23); });
  for (uint32_t set = 0; set < 2; ++set)
    for (uint32_t pose = 0; pose < 5; ++pose) {
      // Five poses per set, swinging from left (24) to up (16) in steps of two.
      Add({kS5CoreTurret + set * 5 + pose}, 2, 2, kPal, 0, 0, 0.8,
          [set, pose](Canvas& c) { Turret(c, 24 - pose * 2, set ? kAccent : kDeep, false); });
    }
  Add({kS5CoreTurretWreck}, 2, 2, kPal, 0, 0, 0, [](Canvas& c) { Wreck(c, 24); });
  Add({kS5CoreOrnament}, 2, 3, kPal, 0, 0, 0, [](Canvas& c) {
    c.Rect(12, 4, 20, 44, kLight);
    c.Ellipse(16, 6, 6, 6, kWhite);
    c.Outline();
  });
}

// Kind 19: a crescent-winged final form whose wing pieces slide out as it
// changes mode; an aimer, two orbiters, armour and a flare.
void Scene5FinalForm() {
  constexpr int kPal = 8;
  for (uint32_t m = 0; m < 8; ++m) {
    Add({kFinalBody + m}, 6, 5, kPal, 0, 0, 0.6, [m](Canvas& c) {
      c.Ellipse(56, 40, 36, 30, kMain);
      c.Ellipse(30, 40, 24, 34, kSecond);
      // The eye is white in mode 0 only and grows by a pixel of radius per mode, from 8 to 15.
      c.Ellipse(24, 40, 8 + m, 8 + m, m ? kAccent : kWhite);
      c.Outline();
    });
  }
  for (uint32_t a = 0; a < 16; ++a) {
    Add({kFinalAimer + a}, 2, 2, kPal, 0, 0, 0, [a](Canvas& c) {
      // Half the resolution of DirX and DirY but the same sense: a = 0 points down, a = 4 right.
      const double t = a * M_PI / 8;
      c.Line(16, 16, 16 + std::sin(t) * 14, 16 + std::cos(t) * 14, 2, kWhite);
      c.Ellipse(16, 16, 4, 4, kAccent);
    });
  }
  Add({kFinalOuter}, 2, 2, kPal, 0, 0, 0.8, [](Canvas& c) {
    c.Ellipse(16, 16, 13, 13, kDeep);
    c.Ellipse(16, 16, 6, 6, kWhite);
    c.Outline();
  });
  Add({kFinalInner}, 1, 1, kPal, 0, 0, 0, [](Canvas& c) {
    c.Ellipse(8, 8, 6, 6, kAccent);
    c.Outline();
  });
  for (int i = 0; i < 3; ++i) {
    Add({kFinalPiece + uint32_t(i)}, 3, 3, kPal, 0, 0, 0, [i](Canvas& c) {
      // Only the lower right corner moves, at 20, 28 and 36, so the piece widens from look to
      // look.
      c.Trapezoid(6, 42, 40, 46, 2, 20 + 8 * i, kSecond);
      c.Outline();
    });
  }
  Add({kFinalArmour}, 5, 5, kPal, -8, 0, 0.7, [](Canvas& c) {
    c.Ellipse(40, 40, 36, 36, kDeep);
    // Cut before Outline, so the ring left over is rimmed inside as well as outside.
    c.Ellipse(40, 40, 28, 28, kClear);
    c.Outline();
  });
  for (int i = 0; i < 2; ++i) {
    Add({kFinalFlare + uint32_t(i)}, 2, 2, kPal, 0, 0, 0, [i](Canvas& c) { Fireball(c, i + 2, 3); });
  }
}

// Kind 7: a pale creature: pods that open (a bright eye) and a fanged head.
void Creature() {
  constexpr int kPal = 5;
  std::vector<uint32_t> closed, open;
  for (uint32_t base = kCreaturePodFirst; base <= kCreaturePodLast; base += 16)
    for (uint32_t k = 0; k < 16; ++k) (k >= 4 && k <= 12 ? open : closed).push_back(base + k);
  Add(closed, 2, 2, kPal, 0, 0, 0.8, [](Canvas& c) {
    c.Ellipse(16, 16, 13, 11, kSecond);
    c.Line(4, 16, 28, 16, 1, kEdge);
    c.Outline();
  });
  Add(open, 2, 2, kPal, 0, 0, 0.8, [](Canvas& c) {
    c.Ellipse(16, 16, 13, 11, kSecond);
    c.Ellipse(16, 16, 7, 6, kWhite);
    c.Ellipse(16, 16, 3, 3, kAccent);
    c.Outline();
  });
  for (int i = 0; i < 2; ++i) {
    Add({kCreatureHead + uint32_t(i)}, 4, 3, kPal, 0, 0, 0.7, [i](Canvas& c) {
      c.Ellipse(32, 22, 28, 20, kMain);
      c.Trapezoid(30, 46, 12, 52, 20, 44, i ? kAccent : kDeep);
      // Both sides meet at x + 2 on the lower end, which turns the trapezoid into a pointed tooth.
      for (int x = 16; x < 50; x += 8) c.Trapezoid(30, 38, x, x + 4, x + 2, x + 2, kWhite);
      c.Outline();
    });
  }
  Add({kCreatureHeadWreck}, 4, 3, kPal, 0, 0, 0, [](Canvas& c) { Wreck(c, 31); });
  Add({kCreaturePodWreck}, 2, 2, kPal, 0, 0, 0, [](Canvas& c) { Wreck(c, 32); });
}

// Kind 18: a heavy walker-shaped boss with a shuttered core.
void SceneSixBoss() {
  constexpr int kPal = 1;
  Add({kS6Body}, 12, 6, kPal, 40, -20, 0.6, [](Canvas& c) {
    c.Trapezoid(10, 80, 40, 170, 10, 186, kMain);
    c.Rect(20, 80, 60, 94, kDeep);
    c.Rect(130, 80, 170, 94, kDeep);
    c.Outline();
  });
  const uint32_t core_looks[6] = {kS6CoreClosed, kS6CoreOpening, kS6CoreOpening + 1, kS6CoreOpen, kS6CoreAim,
                                  kS6CoreFan};
  for (int i = 0; i < 6; ++i) {
    Add({core_looks[i]}, 3, 3, kPal, 0, 0, 0.7, [i](Canvas& c) {
      c.Ellipse(24, 24, 20, 20, kSecond);
      // The opening's radius goes 0, 6, 12 and then 16 for the open, aiming and fan looks; the
      // last two are told apart from open by their white fill.
      const double open = i == 0 ? 0 : i == 1 ? 6 : i == 2 ? 12 : 16;
      if (open > 0) c.Ellipse(24, 24, open, open, i >= 4 ? kWhite : kAccent);
      if (i == 0) c.Rect(6, 22, 42, 26, kEdge);
      c.Outline();
    });
  }
  for (int i = 0; i < 4; ++i) {
    Add({kS6Part + uint32_t(i)}, 3, 2, kPal, 0, 0, 0.8, [i](Canvas& c) {
      c.Trapezoid(4, 28, 8, 40, 2, 46, uint8_t(kMain + 2 * i));
      c.Outline();
    });
  }
  Add({kS6GunFiring}, 3, 2, kPal, 0, 0, 0.8, [](Canvas& c) {
    // Repeats the shape and fill of part 0, so firing only adds the flash.
    c.Trapezoid(4, 28, 8, 40, 2, 46, kMain);
    c.Ellipse(6, 16, 6, 6, kWhite);
    c.Outline();
  });
  for (int i = 0; i < 2; ++i) {
    Add({kS6Shield + uint32_t(i)}, 3, 3, kPal, 0, 0, 0.6, [](Canvas& c) {
      c.Ellipse(24, 24, 20, 22, kDeep);
      c.Ellipse(24, 24, 12, 14, kClear);
      c.Outline();
    });
    Add({kS6Debris + uint32_t(i)}, 2, 2, kPal, 0, 0, 0, [i](Canvas& c) { Fireball(c, 1 + i, 3); });
  }
}

// Kind 9: a dragon-like second form: a horned body, a core with a cover,
// an arm on a mount, a tail, a side gun with its flame and a hatch.
void SceneSevenBoss() {
  constexpr int kPal = 3;
  for (uint32_t f = 0; f < 4; ++f) {
    Add({kS7Body + f}, 10, 6, kPal, -10, 10, 0.5, [f](Canvas& c) {
      c.Ellipse(80, 56, 70, 34, kMain);
      // The upper end stays put while the lower one moves 4 pixels right per frame.
      c.Trapezoid(6, 40, 100, 120, 120 + f * 4, 150 + f * 4, kSecond);
      c.Ellipse(40, 40, 12, 10, kWhite);
      c.Outline();
    });
  }
  for (uint32_t f = 0; f < 5; ++f) {
    Add({kS7Cover + f}, 3, 3, kPal, 0, 0, 0, [f](Canvas& c) {
      // Centre and half height change together, so the bottom stays at row 36 while the top sinks
      // from 4 to 20: the cover slides down.
      c.Ellipse(24, 20 + f * 2, 20, 16 - f * 2, kDeep);
      c.Outline();
    });
    Add({kS7Hatch + f}, 3, 2, kPal, 0, 0, 0.6, [f](Canvas& c) {
      c.Rect(4, 4, 44, 28, kSecond);
      // The dark gap grows from nothing to 28 pixels, from its left side.
      c.Rect(10, 10, 10 + f * 7, 22, kEdge);
      c.Outline();
    });
  }
  Add({kS7CoreClosed}, 3, 3, kPal, 0, 0, 0.7, [](Canvas& c) {
    c.Ellipse(24, 24, 20, 20, kDeep);
    c.Outline();
  });
  for (uint32_t f = 0; f < 6; ++f) {
    Add({kS7CoreOpening + f}, 3, 3, kPal, 0, 0, 0.7, [f](Canvas& c) {
      c.Ellipse(24, 24, 20, 20, kDeep);
      c.Ellipse(24, 24, 3 + f * 2.5, 3 + f * 2.5, kAccent);
      c.Outline();
    });
  }
  for (uint32_t f = 0; f < 3; ++f) {
    Add({kS7CoreIdle + f}, 3, 3, kPal, 0, 0, 0.7, [f](Canvas& c) {
      c.Ellipse(24, 24, 20, 20, kDeep);
      c.Ellipse(24, 24, 15, 15, f == 2 ? kWhite : f ? kAccent : kMain);
      c.Outline();
    });
  }
  // 70 numbers share three pictures, one per arm height.
  const std::vector<uint32_t> arm_groups[3] = {Range(kS7ArmRest, 32), Range(kS7ArmLow, 34), Range(kS7ArmHigh, 4)};
  for (int g = 0; g < 3; ++g) {
    Add(arm_groups[g], 4, 2, kPal, -16, 0, 0.6, [g](Canvas& c) {
      // y grows downward, so the low arm has the positive lift.
      const double lift = g == 0 ? 0 : g == 1 ? 8 : -8;
      c.Line(60, 16, 8, 16 + lift, 5, kSecond);
      c.Ellipse(8, 16 + lift, 6, 6, kAccent);
      c.Outline();
    });
  }
  for (uint32_t p = 0; p < 3; ++p) {
    Add({kS7Tail + p}, 3, 3, kPal, 0, 8, 0, [p](Canvas& c) {
      // p is unsigned, so it becomes a double before the subtraction; otherwise p = 0 would wrap
      // round instead of giving -14.
      c.Line(24, 4, 24 + (double(p) - 1) * 14, 44, 5, kMain);
      c.Outline();
    });
  }
  for (uint32_t p = 0; p < 8; ++p) {
    // From up (16) through left (24, at p = 4) on to 30, nearly down.
    Add({kS7SideGun + p}, 2, 2, kPal, 0, 0, 0.6, [p](Canvas& c) { Turret(c, 16 + p * 2, kDeep, false); });
  }
  for (uint32_t p = 0; p < 4; ++p) {
    Add({kS7Mount + p}, 2, 2, kPal, 0, 0, 0.6, [p](Canvas& c) {
      c.Rect(6, 6 + p * 2, 26, 26, kSecond);
      c.Outline();
    });
  }
  for (uint32_t f = 0; f < 4; ++f) {
    Add({kS7Flame + f}, 2, 2, kPal, 0, 0, 0, [f](Canvas& c) { Fireball(c, int(f), 4); });
  }
}

// ---- Layout on the pages -----------------------------------------------------------------------

struct Placed {
  // The page number and the top left cell on it, column and row from 0 to 15.
  int page, col, row;
};

struct Art {
  std::vector<Placed> at;
  // Holds only the pages that received a picture.
  std::map<int, Page> pages;
};

const Art& TheArt() {
  // A static local: the lambda runs on the first call only, and later calls return the same
  // finished art.
  static const Art art = [] {
    // The order of the calls below decides which cell a picture gets; changing it moves pictures
    // but not their pattern numbers.
    g_looks.clear();
    CarrierAndGuns();
    PooledHull();
    FlameFortress();
    ArmouredCrawler();
    ArmouredBoss();
    HoveringGunship();
    Train();
    Scene5FirstForm();
    Scene5Craft();
    Scene5Platform();
    Scene5Carrier();
    Scene5FinalForm();
    Creature();
    SceneSixBoss();
    SceneSevenBoss();
    Guardians();
    Art a;
    // shelf is the height of the tallest picture in the current row of pictures, and so the
    // distance down to the next.
    int page = kFirstPage, col = 0, row = 0, shelf = 0;
    for (const PartLook& l : g_looks) {
      // The first looks show it: the carrier (8 x 3) and four guns (2 x 2) fill columns 0 to 15,
      // so the 12 wide hull goes to column 0 of row 3.
      if (col + l.wc > 16) {
        col = 0;
        row += shelf;
        shelf = 0;
      }
      // Checked after the wrap, with the final row. Earlier pages are never revisited, so space
      // left on them stays empty.
      if (row + l.hc > 16) {
        ++page;
        col = row = shelf = 0;
      }
      // Looks from here on get no place, and the pattern text, which walks the places, has no
      // lines for them either.
      if (page > kLastPage) break;
      a.at.push_back({page, col, row});
      Canvas c(l.wc, l.hc);
      l.paint(c);
      auto it = a.pages.find(page);
      // A page starts undrawn, so gaps between pictures stay kClear.
      if (it == a.pages.end()) it = a.pages.emplace(page, Page(size_t(kPageSide) * kPageSide, kClear)).first;
      // Copies the full rectangle, clear pixels too; this harms nothing because no two pictures
      // share a cell.
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) it->second[size_t(row * 16 + y) * kPageSide + col * 16 + x] = c.At(x, y);
      col += l.wc;
      shelf = std::max(shelf, l.hc);
    }
    return a;
  }();
  return art;
}

}  // namespace

// Returns false and leaves page as it was when nothing was placed on page p.
bool LargeEnemyPage(int p, Page& page) {
  const Art& art = TheArt();
  auto it = art.pages.find(p);
  if (it == art.pages.end()) return false;
  // A copy, so the caller may change its page without touching the cache.
  page = it->second;
  return true;
}

std::string LargeEnemyPatternsText() {
  // Must come before g_looks is read, since the first call is what fills it.
  const Art& art = TheArt();
  std::ostringstream out;
  out << "# Large enemies.\n";
  for (size_t i = 0; i < art.at.size(); ++i) {
    const PartLook& l = g_looks[i];
    const Placed& p = art.at[i];
    // Sizes are stored less one, so 16 cells fit in four bits. The carrier, 8 x 3 cells with
    // palette 6, gives 0x2706.
    const uint32_t attribute = uint32_t(l.hc - 1) << 12 | uint32_t(l.wc - 1) << 8 | uint32_t(l.palette);
    // One line per number; numbers that share a picture repeat the same cell and boxes.
    for (uint32_t n : l.patterns) {
      // The switch back to decimal matters: in hex the negative offsets that follow would print as
      // large unsigned values.
      out << n << " 0x" << std::hex << attribute << std::dec << ' ' << l.hx << ' ' << l.hy << ' ' << l.hw << ' '
          << l.hh;
      // Comparing k + 1 with the size also copes with an empty list, where size() - 1 would wrap
      // round.
      for (size_t k = 0; k + 1 < l.data.size(); k += 2) out << " @" << l.data[k] << ',' << l.data[k + 1];
      // Page, row and column in one code: page 0xc0, row 3, column 0 gives 0xc030. The negated ox
      // and oy are the picture's top left corner as seen from the object.
      out << " 0x" << std::hex << (p.page << 8 | p.row << 4 | p.col) << std::dec << ' ' << -l.ox << ' ' << -l.oy
          << '\n';
    }
  }
  return out.str();
}

}  // namespace alder_data
