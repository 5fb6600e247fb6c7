// The play's sprites by tile code: the soldier walking in sixteen facings
// (nine drawn, the others the game's mirrored tiles), falling, drowning,
// dying and throwing; the shots, muzzle flashes, impacts and bursts, the
// grenades and the explosion; the ground targets and their debris; the
// ending's cheering figures and the area-end flags. A sprite palette holds
// 1 black, 2-4 green, 5-6 skin and wood, 7-8 grey, 9-11 fire, 12-13 red
// and 14 white.
#include <cmath>
#include <map>

#include "tools/kauri_data/play_art.h"
#include "tools/pixelart/font.h"

namespace kauridata {

namespace {

using pixelart::Picture;
namespace course = kauri_course;

constexpr uint8_t kBlack = 1, kDarkGreen = 2, kGreen = 3, kLightGreen = 4, kSkinDark = 5, kSkin = 6, kDarkGrey = 7,
                  kGrey = 8, kOrange = 9, kYellow = 10, kPale = 11, kDarkRed = 12, kRed = 13, kWhite = 14;
constexpr float kPi = 3.14159265f;

// ---- The soldier ---------------------------------------------------------------------

// A soldier on a 32 x 32 canvas centred at x 16 (the sprite's x + 8), head
// at the top, feet at the bottom, facing `deg` (0 right, 90 up) in walk
// frame 0, 1 or 2.
Picture Soldier(float deg, int frame) {
  Picture p(32, 32);
  const float dx = std::cos(deg * kPi / 180.0f), dy = -std::sin(deg * kPi / 180.0f);
  const float stride = frame == 0 ? 0.0f : frame == 1 ? 3.0f : -3.0f;
  const float horizontal = std::fabs(dx);
  // Legs: the stride runs along the facing, flattened up and down.
  const float fx = dx * stride, fy = dy * stride * 0.6f;
  pixelart::Stroke(p, 14.0f, 19.0f, 13.5f + fx, 27.5f + fy, 2.6f, kDarkGreen);
  pixelart::Stroke(p, 18.0f, 19.0f, 18.5f - fx, 27.5f - fy, 2.6f, kDarkGreen);
  pixelart::FillEllipse(p, 13.5f + fx, 28.5f + fy, 2.0f, 1.3f, kDarkGrey);
  pixelart::FillEllipse(p, 18.5f - fx, 28.5f - fy, 2.0f, 1.3f, kDarkGrey);
  // The body, narrower side on.
  const float half = 4.5f - 1.2f * horizontal;
  pixelart::FillEllipse(p, 16.0f, 14.5f, half, 5.5f, kGreen);
  pixelart::FillEllipse(p, 16.0f - half * 0.4f * (dx > 0 ? 1.0f : -1.0f), 15.5f, half * 0.5f, 4.0f, kDarkGreen);
  pixelart::FillRect(p, int(16.0f - half), 18, int(2.0f * half) + 1, 1, kDarkGrey);
  // The head: the face when turned towards the viewer, the helmet above.
  pixelart::FillEllipse(p, 16.0f + dx * 0.8f, 7.0f, 3.6f, 3.6f, kSkin);
  if (dy > 0.3f) {
    p.Set(15, 8, kBlack), p.Set(17, 8, kBlack);
    pixelart::FillEllipse(p, 16.0f, 5.0f, 4.2f, 2.6f, kDarkGreen);
  } else if (dy < -0.3f) {
    pixelart::FillEllipse(p, 16.0f, 6.5f, 4.2f, 3.8f, kDarkGreen);
  } else {
    pixelart::FillEllipse(p, 16.0f - dx * 0.8f, 5.5f, 4.2f, 3.0f, kDarkGreen);
    p.Set(int(16.0f + dx * 2.5f), 8, kBlack);
  }
  // The rifle held low before the body, the arms to its grip.
  const float gx = 16.0f + dx * 2.0f, gy = (horizontal > 0.7f ? 17.0f : 15.0f) + dy * 2.0f;
  const float length = horizontal > 0.7f ? 11.0f : 9.0f;
  pixelart::Stroke(p, 11.5f, 11.0f, gx - dx * 1.5f, gy, 2.0f, kLightGreen);
  pixelart::Stroke(p, 20.5f, 11.0f, gx + dx * 1.5f, gy, 2.0f, kLightGreen);
  pixelart::Stroke(p, gx - dx * 3.0f, gy - dy * 3.0f, gx + dx * length, gy + dy * length, 1.8f, kDarkGrey);
  p.Set(int(gx + dx * length), int(gy + dy * length), kGrey);
  pixelart::Outline(p, kBlack);
  return p;
}

// The layouts' tiles on the 32 x 32 canvas: {x, y} of each sprite's corner.
// 0: the upper tile over the lower; 1: one over two; 2: two over one.
struct Cut {
  int x, y;
};
constexpr Cut kLayouts[3][3] = {
    {{8, 0}, {8, 16}, {8, 16}},
    {{8, 0}, {0, 16}, {16, 16}},
    {{0, 0}, {16, 0}, {8, 16}},
};

Picture Part(const Picture& canvas, Cut c) {
  Picture t(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) t.Set(x, y, canvas.Get(c.x + x, c.y + y));
  }
  return t;
}

// ---- Sprites of a canvas -------------------------------------------------------------

struct Sheet {
  std::map<int, Picture> tiles;
  // A figure's tiles by its layout (tile codes 255 and the hidden third of
  // layout 0 are not drawn).
  void Figure(const Picture& canvas, int layout, int a, int b, int c) {
    const int codes[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
      if (codes[k] == 255 || (layout == 0 && k == 2)) continue;
      tiles[codes[k]] = Part(canvas, kLayouts[layout][k]);
    }
  }
  // A 32 x 32 picture of four tiles: upper row a, b, lower row c, d.
  void Square(const Picture& canvas, int a, int b, int c, int d) {
    tiles[a] = Part(canvas, {0, 0});
    tiles[b] = Part(canvas, {16, 0});
    tiles[c] = Part(canvas, {0, 16});
    tiles[d] = Part(canvas, {16, 16});
  }
  void Wide(const Picture& canvas, int a, int b) {
    tiles[a] = Part(canvas, {0, 8});
    tiles[b] = Part(canvas, {16, 8});
  }
};

// The facings drawn (the others mirror them) with their layouts and tiles.
struct Facing {
  int index, layout;
  uint8_t tiles[3][3];
};
// The player's three fixed facings; the others take spare codes.
constexpr Facing kFixedFacings[3] = {
    {0, 1, {{0, 8, 9}, {1, 16, 17}, {2, 24, 25}}},
    {4, 0, {{5, 13, 0}, {6, 14, 0}, {7, 15, 0}}},
    {12, 0, {{32, 40, 0}, {33, 41, 0}, {34, 42, 0}}},
};
constexpr int kSpareFacings[6][2] = {{1, 1}, {2, 1}, {3, 0}, {13, 0}, {14, 1}, {15, 1}};

std::vector<Facing> FacingsDrawn() {
  std::vector<Facing> v(kFixedFacings, kFixedFacings + 3);
  const std::vector<int>& spare = SpareFigureCodes();
  size_t next = kPlayerSpareCodes;
  for (const auto& f : kSpareFacings) {
    Facing d{f[0], f[1], {}};
    for (auto& frame : d.tiles) {
      frame[0] = uint8_t(spare[next++]);
      frame[1] = uint8_t(spare[next++]);
      frame[2] = f[1] == 1 ? uint8_t(spare[next++]) : uint8_t(0);
    }
    v.push_back(d);
  }
  return v;
}

// A body lying, falling or sinking: drawn from the soldier's parts.
Picture Fallen(int pose) {
  Picture p(32, 32);
  switch (pose) {
    case 0:  // struck: arms flung up, head back (two over one)
      pixelart::Stroke(p, 11.0f, 12.0f, 3.0f, 4.0f, 2.2f, kLightGreen);
      pixelart::Stroke(p, 21.0f, 12.0f, 29.0f, 4.0f, 2.2f, kLightGreen);
      pixelart::FillEllipse(p, 16.0f, 15.0f, 4.5f, 5.5f, kGreen);
      pixelart::FillEllipse(p, 16.0f, 14.0f, 2.0f, 2.0f, kRed);
      pixelart::FillEllipse(p, 16.0f, 7.0f, 3.6f, 3.6f, kSkin);
      pixelart::FillEllipse(p, 16.0f, 4.5f, 4.2f, 2.4f, kDarkGreen);
      pixelart::Stroke(p, 14.0f, 19.0f, 13.0f, 28.0f, 2.6f, kDarkGreen);
      pixelart::Stroke(p, 18.0f, 19.0f, 20.0f, 28.0f, 2.6f, kDarkGreen);
      break;
    case 1:  // falling back, arms out wide (two over one)
      pixelart::Stroke(p, 10.0f, 11.0f, 1.0f, 12.0f, 2.2f, kLightGreen);
      pixelart::Stroke(p, 22.0f, 11.0f, 31.0f, 12.0f, 2.2f, kLightGreen);
      pixelart::FillEllipse(p, 16.0f, 12.0f, 5.5f, 5.0f, kGreen);
      pixelart::FillEllipse(p, 16.0f, 5.5f, 3.6f, 3.2f, kSkin);
      pixelart::Stroke(p, 14.0f, 17.0f, 12.0f, 27.0f, 2.6f, kDarkGreen);
      pixelart::Stroke(p, 18.0f, 17.0f, 21.0f, 26.0f, 2.6f, kDarkGreen);
      break;
    case 2:  // lying flat in a pool (upper over lower)
      pixelart::FillEllipse(p, 16.0f, 20.0f, 7.0f, 6.0f, kDarkRed);
      pixelart::FillEllipse(p, 16.0f, 6.0f, 3.4f, 3.4f, kSkinDark);
      pixelart::FillEllipse(p, 16.0f, 15.0f, 5.0f, 6.0f, kDarkGreen);
      pixelart::Stroke(p, 14.0f, 20.0f, 13.0f, 29.0f, 2.4f, kDarkGreen);
      pixelart::Stroke(p, 18.0f, 20.0f, 19.0f, 29.0f, 2.4f, kDarkGreen);
      pixelart::Stroke(p, 11.0f, 11.0f, 9.0f, 20.0f, 2.0f, kGreen);
      break;
    case 3:  // dropping into a pit: arms up (upper over lower)
    case 6:  // caught by the water: arms up, the water at the knees
      pixelart::Stroke(p, 12.0f, 11.0f, 10.0f, 1.0f, 2.0f, kLightGreen);
      pixelart::Stroke(p, 20.0f, 11.0f, 22.0f, 1.0f, 2.0f, kLightGreen);
      pixelart::FillEllipse(p, 16.0f, 15.0f, 4.5f, 5.5f, kGreen);
      pixelart::FillEllipse(p, 16.0f, 8.0f, 3.6f, 3.6f, kSkin);
      pixelart::FillEllipse(p, 16.0f, 5.5f, 4.0f, 2.4f, kDarkGreen);
      pixelart::Stroke(p, 14.0f, 19.0f, 15.0f, 27.0f, 2.6f, kDarkGreen);
      pixelart::Stroke(p, 18.0f, 19.0f, 17.0f, 27.0f, 2.6f, kDarkGreen);
      if (pose == 6) {
        pixelart::FillEllipse(p, 16.0f, 26.0f, 8.0f, 3.0f, kWhite);
        pixelart::FillEllipse(p, 16.0f, 27.0f, 6.0f, 2.0f, kGrey);
      }
      break;
    case 4:  // sunk to the shoulders in the pit (the lower row)
    case 7:  // sunk to the shoulders in the water, with a splash
      pixelart::FillEllipse(p, 16.0f, 26.0f, 11.0f, 3.5f, pose == 7 ? kGrey : kBlack);
      pixelart::FillEllipse(p, 16.0f, 22.0f, 3.6f, 3.6f, kSkin);
      pixelart::FillEllipse(p, 16.0f, 20.0f, 4.0f, 2.4f, kDarkGreen);
      pixelart::Stroke(p, 9.0f, 24.0f, 5.0f, 17.0f, 2.0f, kLightGreen);
      pixelart::Stroke(p, 23.0f, 24.0f, 27.0f, 17.0f, 2.0f, kLightGreen);
      if (pose == 7) {
        for (int k = 0; k < 6; ++k) p.Set(3 + 5 * k, 28 - (k & 1), kWhite);
      }
      break;
    default:
      break;
  }
  pixelart::Outline(p, kBlack);
  return p;
}

// What is left above a pit or the water: a head and hands (2), hands (1),
// a puff or ring (0); water rings when `water`.
Picture Sinking(int left, bool water) {
  Picture p(16, 16);
  if (water) {
    pixelart::FillEllipse(p, 7.5f, 11.0f, 7.0f - float(2 - left), 2.5f, kGrey);
    pixelart::FillEllipse(p, 7.5f, 11.0f, 5.0f - float(2 - left), 1.5f, kDarkGrey);
  } else {
    pixelart::FillEllipse(p, 7.5f, 11.0f, 7.0f, 2.5f, kBlack);
  }
  if (left == 2) {
    pixelart::FillEllipse(p, 7.5f, 8.0f, 3.2f, 3.0f, kSkin);
    pixelart::FillEllipse(p, 7.5f, 6.5f, 3.6f, 2.0f, kDarkGreen);
  }
  if (left >= 1) {
    pixelart::FillEllipse(p, 2.5f, 7.0f, 1.5f, 1.5f, kSkin);
    pixelart::FillEllipse(p, 12.5f, 7.0f, 1.5f, 1.5f, kSkin);
  } else if (!water) {
    for (int k = 0; k < 4; ++k) pixelart::FillEllipse(p, 3.0f + 3.0f * float(k), 6.0f + float(k & 1), 1.6f, 1.6f, kGrey);
  }
  pixelart::Outline(p, kBlack);
  return p;
}

// The throw: the grenade drawn back (0), held up high (1), let go (2).
Picture Throwing(int stage) {
  Picture p(32, 32);
  pixelart::Stroke(p, 14.0f, 19.0f, 12.5f, 28.0f, 2.6f, kDarkGreen);
  pixelart::Stroke(p, 18.0f, 19.0f, 19.5f, 27.0f, 2.6f, kDarkGreen);
  pixelart::FillEllipse(p, 16.0f, 14.5f, 4.5f, 5.5f, kGreen);
  pixelart::FillEllipse(p, 16.0f, 7.0f, 3.6f, 3.6f, kSkin);
  pixelart::FillEllipse(p, 16.0f, 6.5f, 4.2f, 3.8f, kDarkGreen);
  const float hx[3] = {25.0f, 20.0f, 16.0f}, hy[3] = {16.0f, 1.5f, 1.0f};
  pixelart::Stroke(p, 20.5f, 11.0f, hx[stage], hy[stage], 2.0f, kLightGreen);
  pixelart::Stroke(p, 11.5f, 11.0f, 7.0f, 16.0f, 2.0f, kLightGreen);
  if (stage < 2) pixelart::FillEllipse(p, hx[stage], hy[stage] + 1.0f, 1.8f, 1.8f, kDarkGreen);
  pixelart::Outline(p, kBlack);
  return p;
}

// ---- Fire --------------------------------------------------------------------------

// A muzzle flash pointing at `deg` from the tile's near side.
Picture Muzzle(float deg) {
  Picture p(16, 16);
  const float dx = std::cos(deg * kPi / 180.0f), dy = -std::sin(deg * kPi / 180.0f);
  const float x0 = 7.5f - dx * 6.0f, y0 = 7.5f - dy * 6.0f;
  pixelart::Stroke(p, x0, y0, x0 + dx * 12.0f, y0 + dy * 12.0f, 4.0f, kOrange);
  pixelart::Stroke(p, x0, y0, x0 + dx * 9.0f, y0 + dy * 9.0f, 2.5f, kYellow);
  pixelart::Stroke(p, x0, y0, x0 + dx * 5.0f, y0 + dy * 5.0f, 1.2f, kWhite);
  return p;
}

Picture Dot(float r, uint8_t rim, uint8_t core) {
  Picture p(16, 16);
  pixelart::FillEllipse(p, 7.5f, 7.5f, r + 0.7f, r + 0.7f, rim);
  pixelart::FillEllipse(p, 7.5f, 7.5f, r, r, core);
  return p;
}

Picture Star(float r, int points, uint8_t outer, uint8_t inner) {
  Picture p(16, 16);
  for (int k = 0; k < points; ++k) {
    const float a = 2.0f * kPi * float(k) / float(points);
    pixelart::Stroke(p, 7.5f, 7.5f, 7.5f + std::cos(a) * r, 7.5f + std::sin(a) * r, 1.6f, outer);
  }
  pixelart::FillEllipse(p, 7.5f, 7.5f, r * 0.4f, r * 0.4f, inner);
  return p;
}

Picture Puff(float r) {
  Picture p(16, 16);
  pixelart::FillEllipse(p, 6.0f, 8.5f, r * 0.7f, r * 0.6f, kGrey);
  pixelart::FillEllipse(p, 9.5f, 6.5f, r * 0.6f, r * 0.6f, kGrey);
  pixelart::FillEllipse(p, 8.0f, 8.0f, r * 0.4f, r * 0.4f, kWhite);
  pixelart::Outline(p, kDarkGrey);
  return p;
}

Picture Grenade(float r, int spin) {
  Picture p(16, 16);
  pixelart::FillEllipse(p, 7.5f, 8.0f, r, r * 1.15f, kGreen);
  pixelart::FillEllipse(p, 7.0f - r * 0.3f, 7.0f, r * 0.35f, r * 0.4f, kLightGreen);
  const float a = float(spin) * kPi / 4.0f;
  pixelart::Stroke(p, 7.5f, 8.0f - r, 7.5f + std::cos(a) * r, 8.0f - r - 1.0f - std::sin(a), 1.2f, kGrey);
  pixelart::Outline(p, kBlack);
  return p;
}

// The explosion in four stages, 32 x 32: the flash (3) to the smoke (0).
Picture Blast(int stage) {
  Picture p(32, 32);
  if (stage >= 2) {
    const float r = stage == 3 ? 14.0f : 12.0f;
    for (int k = 0; k < 10; ++k) {
      const float a = 2.0f * kPi * float(k) / 10.0f + float(stage);
      pixelart::FillEllipse(p, 16.0f + std::cos(a) * r * 0.6f, 16.0f + std::sin(a) * r * 0.6f, r * 0.45f, r * 0.45f,
                            kDarkRed);
    }
    pixelart::FillEllipse(p, 16.0f, 16.0f, r * 0.85f, r * 0.85f, kOrange);
    pixelart::FillEllipse(p, 16.0f, 16.0f, r * 0.6f, r * 0.6f, kYellow);
    pixelart::FillEllipse(p, 16.0f, 16.0f, r * 0.35f, r * 0.35f, stage == 3 ? kWhite : kPale);
  } else {
    const float r = stage == 1 ? 12.0f : 9.0f;
    for (int k = 0; k < 7; ++k) {
      const float a = 2.0f * kPi * float(k) / 7.0f;
      pixelart::FillEllipse(p, 16.0f + std::cos(a) * r * 0.6f, 16.0f + std::sin(a) * r * 0.6f, r * 0.4f, r * 0.4f,
                            kDarkGrey);
    }
    pixelart::FillEllipse(p, 16.0f, 16.0f, r * 0.55f, r * 0.55f, kGrey);
    if (stage == 1) pixelart::FillEllipse(p, 16.0f, 16.0f, r * 0.3f, r * 0.3f, kOrange);
  }
  pixelart::Outline(p, kBlack);
  return p;
}

// ---- Ground targets ----------------------------------------------------------------

// A tree, its crown leaning by `lean` pixels.
Picture Tree(float lean) {
  Picture p(32, 32);
  pixelart::FillRect(p, 14, 20, 4, 11, kSkinDark);
  pixelart::FillEllipse(p, 16.0f + lean, 13.0f, 12.5f, 11.0f, kDarkGreen);
  pixelart::FillEllipse(p, 13.0f + lean, 10.0f, 7.0f, 6.5f, kGreen);
  pixelart::FillEllipse(p, 11.0f + lean, 8.0f, 3.0f, 2.5f, kLightGreen);
  pixelart::FillEllipse(p, 21.0f + lean, 16.0f, 4.0f, 3.0f, kGreen);
  pixelart::Outline(p, kBlack);
  return p;
}

Picture Hut() {
  Picture p(32, 32);
  pixelart::FillRect(p, 3, 14, 26, 17, kSkinDark);
  for (int x = 5; x < 29; x += 4) pixelart::Line(p, x, 15, x, 30, kDarkGrey);
  pixelart::FillPolygon(p, {{0.0f, 15.0f}, {16.0f, 2.0f}, {32.0f, 15.0f}}, kGreen);
  pixelart::Line(p, 0, 15, 16, 2, kDarkGreen), pixelart::Line(p, 16, 2, 31, 15, kDarkGreen);
  pixelart::FillRect(p, 13, 21, 6, 10, kBlack);
  pixelart::Outline(p, kBlack);
  return p;
}

Picture Bunker() {
  Picture p(32, 32);
  pixelart::FillEllipse(p, 16.0f, 19.0f, 15.0f, 12.0f, kGrey);
  pixelart::FillEllipse(p, 16.0f, 15.0f, 11.0f, 7.0f, kDarkGrey);
  pixelart::FillEllipse(p, 16.0f, 13.0f, 9.0f, 5.0f, kGrey);
  pixelart::FillRect(p, 8, 21, 16, 3, kBlack);
  pixelart::Outline(p, kBlack);
  return p;
}

// Two sprites side by side, 32 x 16 on a 32 x 32 canvas (rows 8-23).
Picture Barrier(int kind) {
  Picture p(32, 32);
  if (kind == 0) {  // sandbags
    for (int row = 0; row < 2; ++row) {
      for (int k = 0; k < 5; ++k) {
        const float cx = 3.5f + 6.0f * float(k) + (row ? 3.0f : 0.0f);
        if (cx > 29.0f) continue;
        pixelart::FillEllipse(p, cx, 13.0f + 6.0f * float(row), 3.2f, 2.8f, kSkin);
        p.Set(int(cx), 14 + 6 * row, kSkinDark);
      }
    }
  } else if (kind == 1) {  // logs
    for (int k = 0; k < 3; ++k) {
      pixelart::FillRect(p, 1, 10 + 4 * k, 30, 3, kSkinDark);
      pixelart::FillEllipse(p, 2.0f, 11.0f + 4.0f * float(k), 1.5f, 1.5f, kSkin);
    }
  } else {  // crates
    for (int k = 0; k < 2; ++k) {
      pixelart::FillRect(p, 2 + 15 * k, 10, 13, 12, kSkin);
      pixelart::Line(p, 2 + 15 * k, 10, 14 + 15 * k, 21, kSkinDark);
      pixelart::Line(p, 14 + 15 * k, 10, 2 + 15 * k, 21, kSkinDark);
    }
  }
  pixelart::Outline(p, kBlack);
  return p;
}

// Debris: splinters and leaves flying, larger (0) or smaller (1).
Picture Debris(int size, bool lower) {
  Picture p(16, 16);
  const int n = size == 0 ? 5 : 3;
  for (int k = 0; k < n; ++k) {
    const float x = 3.0f + float((k * 5 + (lower ? 2 : 0)) % 10), y = 3.0f + float((k * 7) % 9);
    pixelart::Stroke(p, x, y, x + 2.0f, y + (k & 1 ? 2.0f : -1.0f), 1.6f, k & 1 ? kSkinDark : kGreen);
  }
  pixelart::Outline(p, kBlack);
  return p;
}

// ---- The ending and the area's end ---------------------------------------------------

Picture Cheering(int frame) {
  Picture p(32, 32);
  const float up[3][2] = {{2.0f, 2.0f}, {7.0f, 7.0f}, {2.0f, 10.0f}};
  pixelart::Stroke(p, 13.5f, 11.0f, 9.0f, up[frame][0], 2.0f, kLightGreen);
  pixelart::Stroke(p, 18.5f, 11.0f, 23.0f, up[frame][1], 2.0f, kLightGreen);
  pixelart::FillEllipse(p, 16.0f, 15.0f, 4.5f, 5.5f, kGreen);
  pixelart::FillEllipse(p, 16.0f, 7.5f, 3.6f, 3.6f, kSkin);
  p.Set(15, 8, kBlack), p.Set(17, 8, kBlack), p.Set(16, 10, kDarkRed);
  pixelart::FillEllipse(p, 16.0f, 5.0f, 4.2f, 2.4f, kDarkGreen);
  const float hop = frame == 1 ? -1.0f : 0.0f;
  pixelart::Stroke(p, 14.0f, 19.0f, 12.0f, 28.0f + hop, 2.6f, kDarkGreen);
  pixelart::Stroke(p, 18.0f, 19.0f, 20.0f, 28.0f + hop, 2.6f, kDarkGreen);
  pixelart::Outline(p, kBlack);
  return p;
}

// The area's flag: the pole's top (0) and its foot (1); the cloth, two
// tiles of 16 showing the area's number, waving one way or the other.
Picture Pole(bool top) {
  Picture p(16, 16);
  pixelart::FillRect(p, 1, 0, 2, 16, kGrey);
  if (top) pixelart::FillEllipse(p, 2.0f, 1.5f, 1.8f, 1.5f, kYellow);
  pixelart::Outline(p, kBlack);
  return p;
}

Picture Cloth(int area, int wave, int half) {
  Picture whole(32, 16);
  for (int x = 0; x < 32; ++x) {
    const int lift = int(std::lround(1.5f * std::sin((float(x) / 6.0f + float(wave) * 1.6f))));
    for (int y = 2 + lift; y < 13 + lift; ++y) whole.Set(x, y, (x / 4 + wave) % 5 == 0 ? kDarkRed : kRed);
  }
  const char digit = char('1' + area);
  for (int r = 0; r < 7; ++r) {
    const uint8_t bits = pixelart::GlyphRow5x7(digit, r);
    for (int k = 0; k < 5; ++k) {
      if (bits & (0x10 >> k)) whole.Set(13 + k, 4 + r, kWhite);
    }
  }
  pixelart::Outline(whole, kBlack);
  Picture p(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) p.Set(x, y, whole.Get(16 * half + x, y));
  }
  return p;
}

Sheet MakeSheet() {
  Sheet s;
  // The walk in the drawn facings.
  for (const Facing& f : FacingsDrawn()) {
    for (int frame = 0; frame < 3; ++frame) {
      s.Figure(Soldier(22.5f * float(f.index), frame), f.layout, f.tiles[frame][0], f.tiles[frame][1],
               f.tiles[frame][2]);
    }
  }
  // Death: struck, falling, lying.
  s.Figure(Fallen(0), 2, 56, 57, 58);
  s.Figure(Fallen(1), 2, 48, 49, 50);
  s.Figure(Fallen(2), 0, 51, 59, 0);
  // A pit: falling in, sinking to the shoulders, a head, hands, a puff.
  s.Figure(Fallen(3), 0, 52, 60, 0);
  s.Figure(Fallen(4), 1, 255, 53, 54);
  s.tiles[61] = Sinking(2, false);
  s.tiles[62] = Sinking(1, false);
  s.tiles[189] = Sinking(0, false);
  // The water: caught, sinking with a splash, a head, rings (then nothing).
  s.Figure(Fallen(6), 0, 117, 125, 0);
  s.Figure(Fallen(7), 1, 255, 118, 119);
  s.tiles[126] = Sinking(2, true);
  s.tiles[127] = Sinking(0, true);
  s.tiles[255] = Picture(16, 16);
  // The throw.
  s.Figure(Throwing(0), 1, 192, 194, 195);
  s.Figure(Throwing(1), 0, 203, 200, 0);
  s.Figure(Throwing(2), 1, 193, 201, 202);
  // Fire: the muzzle flashes (right, up-right, up), the bullet, the
  // impacts, the enemies' grenades.
  s.tiles[170] = Muzzle(0.0f);
  s.tiles[169] = Muzzle(45.0f);
  s.tiles[168] = Muzzle(90.0f);
  s.tiles[181] = Dot(1.3f, kOrange, kPale);
  s.tiles[184] = Star(4.5f, 8, kOrange, kYellow);
  s.tiles[185] = Star(6.5f, 6, kYellow, kWhite);
  s.tiles[188] = Star(2.5f, 4, kYellow, kWhite);
  s.tiles[191] = Puff(5.0f);
  s.tiles[174] = Grenade(2.6f, 0);
  s.tiles[175] = Grenade(2.6f, 2);
  s.tiles[165] = Grenade(2.6f, 5);
  // The player's grenade, large to small.
  s.tiles[178] = Grenade(5.0f, 1);
  s.tiles[179] = Grenade(4.0f, 3);
  s.tiles[180] = Grenade(3.0f, 6);
  // The explosion (attribute 112: codes 256 on), stages 3 to 0.
  const int kBlastTiles[4] = {128, 130, 144, 146};
  for (int stage = 0; stage < 4; ++stage) {
    const int t = 256 + kBlastTiles[stage];
    s.Square(Blast(stage), t, t + 1, t + 8, t + 9);
  }
  // Ground targets (attribute 176: codes 512 on): upper row base - 8,
  // base - 7, lower row base, base + 1.
  s.Square(Tree(0.0f), 512 + 2, 512 + 3, 512 + 10, 512 + 11);
  s.Square(Tree(-2.0f), 512 + 16, 512 + 17, 512 + 24, 512 + 25);
  s.Square(Tree(2.0f), 512 + 18, 512 + 19, 512 + 26, 512 + 27);
  s.Square(Bunker(), 512 + 4, 512 + 5, 512 + 12, 512 + 13);
  s.Square(Hut(), 512 + 6, 512 + 7, 512 + 14, 512 + 15);
  s.Wide(Barrier(0), 512 + 40, 512 + 41);
  s.Wide(Barrier(1), 512 + 42, 512 + 43);
  s.Wide(Barrier(2), 512 + 44, 512 + 45);
  s.tiles[512 + 20] = Debris(0, false);
  s.tiles[512 + 27] = Debris(0, true);
  s.tiles[512 + 21] = Debris(1, false);
  s.tiles[512 + 28] = Debris(1, true);
  // The ending's figures (attribute 128): upper 56/58/60 and 57/59/61,
  // lower 48/50/52 and 49/51/53.
  for (int frame = 0; frame < 3; ++frame) {
    const int u = 512 + 56 + 2 * frame, l = 512 + 48 + 2 * frame;
    s.Square(Cheering(frame), u, u + 1, l, l + 1);
  }
  // The area-end flags (attribute 192: codes 768 on): the pole, then each area's cloth in
  // two waves.
  s.tiles[kFlagTiles] = Pole(true);
  s.tiles[kFlagTiles + 1] = Pole(false);
  for (int area = 0; area < course::kAreas; ++area) {
    for (int wave = 0; wave < 2; ++wave) {
      for (int half = 0; half < 2; ++half) s.tiles[kFlagTiles + 6 + 4 * area + 2 * wave + half] = Cloth(area, wave, half);
    }
  }
  s.tiles[kFlagTiles + 38] = Star(6.0f, 5, kYellow, kWhite);
  AddEnemyArt(s.tiles);
  AddHelicopterArt(s.tiles);
  return s;
}

const Sheet& TheSheet() {
  static const Sheet sheet = MakeSheet();
  return sheet;
}

}  // namespace

pixelart::Picture PlayerFigure(float deg, int frame) { return Soldier(deg, frame); }
pixelart::Picture FallenFigure(int pose) { return Fallen(pose); }
pixelart::Picture ThrowFigure(int stage) { return Throwing(stage); }
pixelart::Picture BlastArt(int stage) { return Blast(stage); }
pixelart::Picture FigureTile(const pixelart::Picture& canvas, int layout, int k) {
  return Part(canvas, kLayouts[layout][k]);
}

const std::vector<int>& SpareFigureCodes() {
  static const std::vector<int> codes = [] {
    // The first bank's codes that fixed pictures take: the player's and the
    // soldiers' figures, deaths, throws, fire, the placed kinds' pictures.
    static const int kTaken[][2] = {
        {0, 2},     {5, 9},     {13, 18},   {24, 25},   {32, 34},   {40, 42},   {48, 66},   {72, 74},
        {83, 87},   {90, 94},   {111, 113}, {116, 121}, {123, 123}, {125, 127}, {131, 132}, {140, 140},
        {144, 148}, {152, 156}, {160, 165}, {168, 171}, {174, 181}, {184, 185}, {188, 189}, {191, 203},
        {207, 207}, {211, 215}, {219, 223}, {227, 229}, {235, 237}, {239, 239}, {245, 247}, {255, 255},
        {128, 130}, {136, 138}, {151, 151}, {159, 159}, {187, 187}, {190, 190}, {253, 254}};
    std::vector<int> v;
    for (int code = 0; code < 256; ++code) {
      bool taken = false;
      for (const auto& r : kTaken) taken = taken || (code >= r[0] && code <= r[1]);
      if (!taken) v.push_back(code);
    }
    return v;
  }();
  return codes;
}

pixelart::Picture SpriteArt(int code) {
  const Sheet& s = TheSheet();
  const auto it = s.tiles.find(code);
  return it == s.tiles.end() ? Picture() : it->second;
}

WalkTable Walks() {
  WalkTable w{};
  for (const Facing& f : FacingsDrawn()) {
    for (int frame = 0; frame < 3; ++frame) {
      w.figures[f.index][frame][0] = uint8_t(f.layout);
      for (int k = 0; k < 3; ++k) w.figures[f.index][frame][k + 1] = f.tiles[frame][k];
    }
    w.attributes[f.index] = 0;
  }
  // Facings 5-11 are 3 to 13 mirrored; one over two swaps its lower pair.
  for (int index = 5; index <= 11; ++index) {
    const int from = (16 - index + 8) % 16;
    for (int frame = 0; frame < 3; ++frame) {
      const uint8_t* src = w.figures[from][frame];
      uint8_t* dst = w.figures[index][frame];
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[0] == 1 ? src[3] : src[2];
      dst[3] = src[0] == 1 ? src[2] : src[3];
    }
    w.attributes[index] = 8;
  }
  return w;
}

}  // namespace kauridata
