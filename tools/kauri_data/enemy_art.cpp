// The enemies' pictures by sprite code: the soldiers (grey, with brown
// helmets, apart from the green player) walking, dying, idling, running,
// throwing and leaping; the grenadier in a red beret; the snipers' and the
// gun posts' barrels; the shells, the flashes and the large explosion; the
// truck, the gun carrier, the tank and the armoured vehicle; the drifters,
// the emplacement's sandbags, the door, the gate, the crossing jeep and the
// descending motorbike; and one marked picture for each kind whose steps
// come later. The placed kinds' patterns are defined here with their art.
#include <cmath>

#include "tools/kauri_data/play_art.h"
#include "tools/pixelart/font.h"

namespace kauridata {

namespace {

using pixelart::Picture;
using Tiles = std::map<int, Picture>;

constexpr uint8_t kBlack = 1, kDarkGreen = 2, kGreen = 3, kLightGreen = 4, kSkinDark = 5, kSkin = 6, kDarkGrey = 7,
                  kGrey = 8, kOrange = 9, kYellow = 10, kPale = 11, kDarkRed = 12, kRed = 13, kWhite = 14;
constexpr float kPi = 3.14159265f;

// The player's greens to the soldiers' greys and browns; the grenadier's
// helmet red.
constexpr uint8_t kSoldierColours[16] = {0, 1, kDarkGrey, kGrey, kSkinDark, 5, 6, 7, 8, 9, 10, 11, 12, 13, kPale, 15};
constexpr uint8_t kGrenadierColours[16] = {0, 1, kDarkRed, kGrey, kRed, 5, 6, 7, 8, 9, 10, 11, 12, 13, kPale, 15};

Picture Soldier(float deg, int frame) { return pixelart::Recolour(PlayerFigure(deg, frame), kSoldierColours); }

// Sprite k of a figure canvas; a code already drawn keeps its first picture.
void Figure(Tiles& t, const Picture& canvas, int layout, int bank, std::initializer_list<int> codes) {
  int k = 0;
  for (const int code : codes) {
    if (code != 255 && !(layout == 0 && k == 2)) t.emplace(bank + code, FigureTile(canvas, layout, k));
    ++k;
  }
}

// ---- Patterns --------------------------------------------------------------------------

int SignedRows(uint8_t offset) { return (offset & 0x0F) >= 8 ? (offset & 0x0F) - 16 : (offset & 0x0F); }
int Across(uint8_t offset) { return (offset & 0xF0) >= 0x80 ? (offset & 0xF0) - 256 : (offset & 0xF0); }

struct Frame {
  int min_x, max_rows, w, h;
};
Frame FrameOf(const uint8_t* pattern) {
  int lo = 1000, hi = -1000, top = -1000, bottom = 1000;
  for (int k = 0; k < pattern[0]; ++k) {
    const uint8_t o = pattern[2 + 2 * k];
    lo = std::min(lo, Across(o)), hi = std::max(hi, Across(o));
    top = std::max(top, SignedRows(o)), bottom = std::min(bottom, SignedRows(o));
  }
  return {lo, top, hi - lo + 16, 16 * (top - bottom + 1)};
}
Picture CanvasOf(const uint8_t* pattern) {
  const Frame f = FrameOf(pattern);
  return Picture(f.w, f.h);
}
// The pattern's tiles cut from a canvas drawn to its frame.
void Cut(Tiles& t, const uint8_t* pattern, const Picture& canvas) {
  const Frame f = FrameOf(pattern);
  const int bank = 256 * (pattern[1] >> 6);
  for (int k = 0; k < pattern[0]; ++k) {
    const uint8_t o = pattern[2 + 2 * k], tile = pattern[3 + 2 * k];
    if (tile == 255) continue;
    Picture p(16, 16);
    const int x0 = Across(o) - f.min_x, y0 = 16 * (f.max_rows - SignedRows(o));
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) p.Set(x, y, canvas.Get(x0 + x, y0 + y));
    }
    t.emplace(bank + tile, p);
  }
}

// ---- Drawings --------------------------------------------------------------------------

Picture Barrel(float deg, uint8_t base, uint8_t rim) {
  Picture p(16, 16);
  const float dx = std::cos(deg * kPi / 180.0f), dy = -std::sin(deg * kPi / 180.0f);
  pixelart::FillEllipse(p, 7.5f, 7.5f, 5.5f, 5.0f, base);
  pixelart::Stroke(p, 7.5f, 7.5f, 7.5f + dx * 8.0f, 7.5f + dy * 8.0f, 2.2f, kBlack);
  pixelart::FillEllipse(p, 7.5f, 7.0f, 3.0f, 2.6f, rim);
  pixelart::Outline(p, kBlack);
  return p;
}

Picture Flash(float r) {
  Picture p(16, 16);
  pixelart::FillEllipse(p, 7.5f, 7.5f, r, r * 0.8f, kOrange);
  pixelart::FillEllipse(p, 7.5f, 7.5f, r * 0.6f, r * 0.5f, kYellow);
  pixelart::FillEllipse(p, 7.5f, 7.5f, r * 0.25f, r * 0.25f, kWhite);
  return p;
}

Picture Fire(int w, int h, int seed) {
  Picture p(w, h);
  const float cx = float(w) / 2.0f, cy = float(h) / 2.0f;
  pixelart::FillEllipse(p, cx, cy, cx - 1.0f, cy - 1.0f, kDarkRed);
  for (int k = 0; k < 9; ++k) {
    const float a = 2.0f * kPi * float(k + seed) / 9.0f;
    pixelart::FillEllipse(p, cx + std::cos(a) * cx * 0.45f, cy + std::sin(a) * cy * 0.45f, cx * 0.35f, cy * 0.35f,
                          k % 2 ? kOrange : kRed);
  }
  pixelart::FillEllipse(p, cx, cy, cx * 0.45f, cy * 0.45f, kYellow);
  pixelart::FillEllipse(p, cx, cy, cx * 0.2f, cy * 0.2f, kWhite);
  return p;
}

// A vehicle from above, its front at the top: body, wheels or tracks, a
// windscreen or hatch.
Picture Vehicle(int w, int h, uint8_t body, bool tracks) {
  Picture p(w, h);
  pixelart::FillRect(p, 1, 2, 3, h - 4, tracks ? kDarkGrey : kBlack);
  pixelart::FillRect(p, w - 4, 2, 3, h - 4, tracks ? kDarkGrey : kBlack);
  pixelart::FillRect(p, 3, 1, w - 6, h - 2, body);
  pixelart::FillRect(p, 5, 3, w - 10, h / 5, kPale);
  pixelart::Outline(p, kBlack);
  return p;
}

// The truck from the side: cab at the left, canvas over the load.
Picture Truck() {
  Picture p(64, 32);
  pixelart::FillRect(p, 2, 8, 16, 16, kGreen);
  pixelart::FillRect(p, 4, 10, 8, 6, kPale);
  pixelart::FillRect(p, 18, 2, 44, 22, kDarkGreen);
  for (int x = 22; x < 62; x += 8) pixelart::FillRect(p, x, 3, 2, 20, kGreen);
  for (const float x : {10.0f, 30.0f, 52.0f}) {
    pixelart::FillEllipse(p, x, 26.0f, 5.0f, 5.0f, kBlack);
    pixelart::FillEllipse(p, x, 26.0f, 2.0f, 2.0f, kGrey);
  }
  pixelart::Outline(p, kBlack);
  return p;
}

Picture Gun(int w, int h, int phase) {
  Picture p(w, h);
  pixelart::FillEllipse(p, float(w) / 2.0f, float(h) / 2.0f + 2.0f, 5.0f, 5.0f, kDarkGrey);
  pixelart::FillRect(p, w / 2 - 1, 0, 3, h / 2 + 2, kBlack);
  if (phase % 2 == 1) pixelart::FillEllipse(p, float(w) / 2.0f, 2.0f, 3.0f, 2.0f, kYellow);
  pixelart::Outline(p, kBlack);
  return p;
}

Picture Sandbags(int w, int h, int phase) {
  Picture p(w, h);
  for (int y = h - 8; y >= 0; y -= 6) {
    for (int x = (y / 6) % 2 * 4; x < w - 6; x += 8) pixelart::FillEllipse(p, float(x + 4), float(y + 3), 4.0f, 2.8f, kSkin);
  }
  pixelart::FillEllipse(p, float(w) / 2.0f, float(h) / 2.0f, 6.0f, 5.0f, kBlack);
  if (phase > 0) pixelart::FillEllipse(p, float(w) / 2.0f, float(h) / 2.0f - 3.0f, 2.0f + float(phase), 2.0f, kOrange);
  pixelart::Outline(p, kDarkGrey);
  return p;
}

Picture Wall(int w, int h, uint8_t c, bool bars) {
  Picture p(w, h);
  pixelart::FillRect(p, 0, 0, w, h, c);
  if (bars) {
    for (int x = 2; x < w; x += 6) pixelart::FillRect(p, x, 0, 2, h, kBlack);
  } else {
    for (int y = 0; y < h; y += 8) pixelart::FillRect(p, 0, y, w, 1, kDarkGrey);
  }
  pixelart::Outline(p, kBlack);
  return p;
}

// ---- The patterns ----------------------------------------------------------------------

// Bank 3 (attribute base 192) and bank 1 (64): first tiles of each kind.
constexpr uint8_t kBank3 = 192;
constexpr uint8_t kDrifterTiles = 64, kEmplacementTiles = 80, kDoorTiles = 90, kGateTiles = 94, kLeafTiles = 102,
                  kCrossingTiles = 118, kDescendingTiles = 142, kTankTiles = 180;

EnemyPatterns MakePatterns() {
  EnemyPatterns p{};
  for (int kind = 0; kind < 2; ++kind) {
    for (int f = 0; f < 4; ++f) {
      const uint8_t t = uint8_t(kDrifterTiles + 8 * kind + 2 * f);
      p.drifters[size_t(kind)][size_t(f)] = {2, kBank3, 0x00, t, 0x10, uint8_t(t + 1)};
    }
  }
  for (int k = 0; k < 5; ++k) {
    const uint8_t t = uint8_t(kEmplacementTiles + 2 * k);
    p.emplacement[size_t(k)] = {2, kBank3, 0xF0, t, 0x10, uint8_t(t + 1)};
  }
  for (int side = 0; side < 2; ++side) {
    for (int shape = 0; shape < 2; ++shape) {
      const uint8_t t = uint8_t(kTankTiles + 10 * side + 5 * shape);
      p.tank[size_t(side)][size_t(shape)] = {5,    kBank3, 0xF1, t, 0x01, uint8_t(t + 1), 0x11, uint8_t(t + 2),
                                            0xF0, uint8_t(t + 3), 0x10, uint8_t(t + 4)};
    }
  }
  p.door_frame = {2, kBank3, 0x00, kDoorTiles, 0x10, uint8_t(kDoorTiles + 1)};
  p.door_leaf = {2, kBank3, 0x00, uint8_t(kDoorTiles + 2), 0x10, uint8_t(kDoorTiles + 3)};
  p.gate_frame = {4, kBank3, 0x00, kGateTiles,           0x01, uint8_t(kGateTiles + 1),
                  0x50, uint8_t(kGateTiles + 2),      0x51, uint8_t(kGateTiles + 3),
                  4,    kBank3,                       0x02, uint8_t(kGateTiles + 4),
                  0x22, uint8_t(kGateTiles + 5),      0x32, uint8_t(kGateTiles + 6),
                  0x52, uint8_t(kGateTiles + 7)};
  for (int shape = 0; shape < 2; ++shape) {
    auto& l = p.gate_leaves[size_t(shape)];
    l[0] = 8, l[1] = kBank3;
    for (int k = 0; k < 8; ++k) {
      l[size_t(2 + 2 * k)] = uint8_t(0x10 * (1 + k % 4) + k / 4);
      l[size_t(3 + 2 * k)] = uint8_t(kLeafTiles + 8 * shape + k);
    }
  }
  for (int f = 0; f < 4; ++f) {
    auto& c = p.crossing[size_t(f)];
    c[0] = 6, c[1] = kBank3;
    for (int k = 0; k < 6; ++k) {
      c[size_t(2 + 2 * k)] = uint8_t(0x10 * (k % 3) + k / 3);
      c[size_t(3 + 2 * k)] = uint8_t(kCrossingTiles + 6 * f + k);
    }
  }
  p.descending = {4, kBank3, 0x00, kDescendingTiles, 0x10, uint8_t(kDescendingTiles + 1), 0x01,
                  uint8_t(kDescendingTiles + 2), 0x11, uint8_t(kDescendingTiles + 3),
                  2, kBank3, 0x20, uint8_t(kDescendingTiles + 4), 0x21, uint8_t(kDescendingTiles + 5)};
  return p;
}

// The soldiers' facings the game does not fix take spare codes; 5-11 mirror
// 3 to 13 (the figure's attribute then carries the mirror).
constexpr int kFixedWalk[3][3][4] = {
    {{1, 64, 72, 73}, {0, 66, 74, 0}, {0, 64, 65, 0}},
    {{0, 83, 91, 0}, {0, 84, 92, 0}, {0, 83, 90, 0}},
    {{0, 85, 93, 0}, {0, 86, 94, 0}, {0, 85, 87, 0}}};
constexpr int kFixedFacings[3] = {0, 4, 12};
constexpr int kSpareFacings[6] = {1, 2, 3, 13, 14, 15};

}  // namespace

SoldierWalkTable SoldierWalks() {
  SoldierWalkTable w{};
  for (int k = 0; k < 3; ++k) {
    for (int f = 0; f < 3; ++f) {
      for (int b = 0; b < 4; ++b) w.figures[kFixedFacings[k]][f][b] = uint8_t(kFixedWalk[k][f][b]);
    }
  }
  const std::vector<int>& spare = SpareFigureCodes();
  size_t next = kSoldierSpareCodes;
  for (const int facing : kSpareFacings) {
    for (int f = 0; f < 3; ++f) {
      w.figures[facing][f][0] = 0;
      w.figures[facing][f][1] = uint8_t(spare[next++]);
      w.figures[facing][f][2] = uint8_t(spare[next++]);
      w.figures[facing][f][3] = 0;
    }
  }
  for (int facing = 5; facing <= 11; ++facing) {
    const int from = (16 - facing + 8) % 16;
    for (int f = 0; f < 3; ++f) {
      const uint8_t* src = w.figures[from][f];
      uint8_t* dst = w.figures[facing][f];
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[0] == 1 ? src[3] : src[2];
      dst[3] = src[0] == 1 ? src[2] : src[3];
    }
  }
  return w;
}

const EnemyPatterns& EnemyPatternSet() {
  static const EnemyPatterns p = MakePatterns();
  return p;
}

void AddEnemyArt(Tiles& t) {
  // The empty tile in every bank: the large explosion's unused entries keep
  // their attribute with tile 255.
  for (const int bank : {256, 512, 768}) t.emplace(bank + 255, Picture(16, 16));
  // The soldiers' walk, in the facings drawn (the others mirror them).
  const SoldierWalkTable w = SoldierWalks();
  for (const int facing : {0, 1, 2, 3, 4, 12, 13, 14, 15}) {
    for (int f = 0; f < 3; ++f) {
      const uint8_t* e = w.figures[facing][f];
      Figure(t, Soldier(22.5f * float(facing), f), e[0], 0, {e[1], e[2], e[3]});
    }
  }
  // Death, idle, stepping out of a doorway.
  const Picture fallen = pixelart::Recolour(FallenFigure(0), kSoldierColours);
  Figure(t, fallen, 2, 0, {112, 113, 120});
  Figure(t, pixelart::Recolour(FallenFigure(2), kSoldierColours), 0, 0, {255, 121});
  Figure(t, Soldier(270.0f, 0), 0, 0, {164, 171});
  t.emplace(111, FigureTile(Soldier(270.0f, 1), 0, 1));
  // The runner (bank 1) and its fall.
  Figure(t, Soldier(225.0f, 0), 1, 256, {5, 13, 14});
  Figure(t, Soldier(225.0f, 1), 0, 256, {54, 62});
  Figure(t, Soldier(225.0f, 2), 0, 256, {55, 63});
  {
    const Picture f = pixelart::Recolour(FallenFigure(1), kSoldierColours);
    Picture a(16, 16), b(16, 16);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) a.Set(x, y, f.Get(x, y + 8)), b.Set(x, y, f.Get(x + 16, y + 8));
    }
    t.emplace(256 + 85, a);
    t.emplace(256 + 87, b);
  }
  // The throw and the leap.
  Figure(t, pixelart::Recolour(ThrowFigure(0), kSoldierColours), 0, 0, {198, 213});
  Figure(t, pixelart::Recolour(ThrowFigure(1), kSoldierColours), 2, 0, {214, 215, 223});
  Figure(t, pixelart::Recolour(ThrowFigure(2), kSoldierColours), 0, 0, {199, 207});
  Figure(t, Soldier(0.0f, 0), 0, 0, {144, 152});
  Figure(t, Soldier(0.0f, 1), 2, 0, {154, 155, 153});
  Figure(t, Soldier(0.0f, 2), 2, 0, {146, 147, 145});
  Figure(t, Soldier(315.0f, 1), 0, 0, {148, 156});
  // The grenadier (bank 1): waiting, after the throw, throwing.
  const auto grenadier = [](const Picture& p) { return pixelart::Recolour(p, kGrenadierColours); };
  Figure(t, grenadier(PlayerFigure(270.0f, 0)), 0, 256, {16, 24});
  Figure(t, grenadier(PlayerFigure(270.0f, 1)), 0, 256, {17, 25});
  Figure(t, grenadier(ThrowFigure(2)), 0, 256, {19, 18});
  Figure(t, grenadier(ThrowFigure(0)), 0, 256, {20, 28});
  Figure(t, grenadier(ThrowFigure(1)), 0, 256, {255, 27});
  Figure(t, grenadier(ThrowFigure(2)), 0, 256, {116, 123});
  // Barrels: the sniper's and the armoured vehicle's (0xA0-0xA3), the
  // nest's (kind 47), the emplacement's; turned by the attribute's mirror.
  for (int k = 0; k < 4; ++k) {
    const float deg = 270.0f + 30.0f * float(k);
    t.emplace(0xA0 + k, Barrel(deg, kGreen, kDarkGreen));
    t.emplace(0xDB + k, Barrel(deg, kSkin, kDarkGrey));
    t.emplace(768 + 160 + k, Barrel(deg, kDarkGreen, kGrey));
  }
  t.emplace(768 + 170, Barrel(330.0f, kDarkGreen, kGrey));
  t.emplace(768 + 173, Barrel(0.0f, kDarkGreen, kGrey));
  for (const auto& [code, deg] : {std::pair{0xF5, 270.0f}, {0xF6, 300.0f}, {0xF7, 330.0f}, {0xEF, 0.0f}}) {
    t.emplace(code, Barrel(deg, kSkinDark, kGrey));
  }
  // Shells, flashes, debris.
  t.emplace(211, Flash(2.5f));
  t.emplace(212, Flash(3.0f));
  t.emplace(176, Flash(3.5f));
  t.emplace(177, Flash(2.5f));
  t.emplace(256 + 0xF6, Flash(3.0f));
  for (const int code : {512 + 184, 512 + 186, 512 + 187}) t.emplace(code, Flash(5.0f));
  t.emplace(0x84, Fire(16, 16, 2));
  t.emplace(0x74, Fire(16, 16, 3));
  t.emplace(0x3F, Fire(16, 16, 4));
  t.emplace(0x7B, Fire(16, 16, 5));
  t.emplace(0x79, Fire(16, 16, 6));
  t.emplace(0x83, Fire(16, 16, 7));
  t.emplace(0x8C, Fire(16, 16, 8));
  for (const int code : {0xE3, 0xE4, 0xE5, 0xEB, 0xEC, 0xED}) t.emplace(code, Fire(16, 16, code));
  t.emplace(256 + 0x56, Fire(16, 16, 9));
  t.emplace(256 + 0x57, Fire(16, 16, 10));
  // The large explosion (bank 1): the largest frame, the two middle ones.
  {
    const Picture big = Fire(64, 48, 0);
    const int rows[3][4] = {{0x8C, 0x8D, 0x8E, 0x8F}, {0x94, 0x95, 0x96, 0x97}, {0x9C, 0x9D, 0x9E, 0x9F}};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 4; ++c) {
        Picture p(16, 16);
        for (int y = 0; y < 16; ++y) {
          for (int x = 0; x < 16; ++x) p.Set(x, y, big.Get(16 * c + x, 16 * r + y));
        }
        t.emplace(256 + rows[r][c], p);
      }
    }
    const int nine[2][9] = {{0x90, 0xD8, 0x91, 0xD0, 0xD1, 0xD2, 0x99, 0xD9, 0x91},
                            {0x80, 0xC8, 0x81, 0xC0, 0xC1, 0xC2, 0x88, 0xC9, 0x89}};
    for (int f = 0; f < 2; ++f) {
      const Picture mid = Fire(48, 48, 3 + f);
      for (int k = 0; k < 9; ++k) {
        Picture p(16, 16);
        for (int y = 0; y < 16; ++y) {
          for (int x = 0; x < 16; ++x) p.Set(x, y, mid.Get(16 * (k % 3) + x, 16 * (k / 3) + y));
        }
        t.emplace(256 + nine[f][k], p);
      }
    }
  }
  // The truck (bank 1, rows 0xE0-0xE3 over 0xE8-0xEB).
  {
    const Picture truck = Truck();
    for (int c = 0; c < 4; ++c) {
      Picture up(16, 16), down(16, 16);
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) up.Set(x, y, truck.Get(16 * c + x, y)), down.Set(x, y, truck.Get(16 * c + x, 16 + y));
      }
      t.emplace(256 + 0xE0 + c, up);
      t.emplace(256 + 0xE8 + c, down);
    }
  }
  // The gun carrier: a half of its hull, mirrored for the other; its gun.
  {
    const Picture hull = Vehicle(32, 48, kDarkGreen, true);
    const int codes[3] = {0xE4, 0xEC, 0xF4};
    for (int r = 0; r < 3; ++r) {
      Picture p(16, 16);
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) p.Set(x, y, hull.Get(x, 16 * r + y));
      }
      t.emplace(256 + codes[r], p);
    }
    const int tops[4] = {0xE6, 0xE7, 0xEE, 0xEF};
    for (int k = 0; k < 4; ++k) t.emplace(256 + tops[k], Gun(16, 16, k));
    // The armoured vehicle's hull (0xF2 0xF3 over 0xFA 0xFB).
    const Picture armour = Vehicle(32, 32, kGrey, true);
    const int quads[4] = {0xF2, 0xF3, 0xFA, 0xFB};
    for (int k = 0; k < 4; ++k) {
      Picture p(16, 16);
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) p.Set(x, y, armour.Get(16 * (k % 2) + x, 16 * (k / 2) + y));
      }
      t.emplace(256 + quads[k], p);
    }
  }
  // The riflemen in cover (kind 14 grey behind sandbags, kind 46 green in a
  // foxhole): ducked, half up, up, aiming to either side.
  for (int look = 0; look < 2; ++look) {
    static const uint8_t kCodes[2][5] = {{0x80, 0x81, 0x82, 0x97, 0x9F}, {0x88, 0x89, 0x8A, 0xFE, 0xFD}};
    const uint8_t* codes = kCodes[look];
    for (int k = 0; k < 5; ++k) {
      Picture p(16, 16);
      const int rise = k == 0 ? 0 : k == 1 ? 3 : 6;
      pixelart::FillEllipse(p, 8.0f, 9.0f - float(rise), 4.0f, 3.5f, look == 0 ? kDarkGrey : kDarkGreen);
      pixelart::FillEllipse(p, 8.0f, 11.0f - float(rise), 2.5f, 2.0f, kSkin);
      if (k >= 2) {
        const float dx = k == 3 ? -6.0f : k == 4 ? 6.0f : 0.0f;
        pixelart::Stroke(p, 8.0f, 12.0f - float(rise), 8.0f + dx, 15.0f, 1.6f, kBlack);
      }
      if (look == 0) {
        for (int x = 0; x < 16; x += 5) pixelart::FillEllipse(p, float(x + 2), 13.0f, 3.0f, 2.2f, kSkin);
      } else {
        pixelart::FillEllipse(p, 8.0f, 14.0f, 7.5f, 2.0f, kSkinDark);
      }
      pixelart::Outline(p, kBlack);
      t.emplace(codes[k], p);
    }
  }
  // The shot picture's flash and its smoke.
  t.emplace(0xBE, Flash(4.0f));
  t.emplace(0xBB, Flash(2.0f));
  // The twin-gun post (bank 1): its base and its barrels at rest and firing.
  t.emplace(256 + 0x40, Sandbags(16, 16, 0));
  for (const int code : {0x41, 0x42, 0x4A}) t.emplace(256 + code, Gun(16, 16, code == 0x42 ? 0 : 1));
  // The placed grenadier (bank 1, red beret): walking and throwing, facing
  // the player and turned back.
  {
    const auto cut5 = [&t](const Picture& figure, std::initializer_list<int> codes) {
      // A 48 x 32 canvas: the upper row's two at x 16 and 32, the lower
      // row's three at 0, 16 and 32.
      Picture c(48, 32);
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) c.Set(x + 8, y, figure.Get(x, y));
      }
      const int at[5][2] = {{16, 0}, {32, 0}, {0, 16}, {16, 16}, {32, 16}};
      int k = 0;
      for (const int code : codes) {
        if (code != 0xFF) {
          Picture p(16, 16);
          for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) p.Set(x, y, c.Get(at[k][0] + x, at[k][1] + y));
          }
          t.emplace(256 + code, p);
        }
        ++k;
      }
    };
    cut5(grenadier(PlayerFigure(200.0f, 1)), {0x60, 0xFF, 0x68, 0x69, 0x6A});
    cut5(grenadier(PlayerFigure(200.0f, 2)), {0x6B, 0xFF, 0x61, 0x62, 0x63});
    cut5(grenadier(ThrowFigure(0)), {0x76, 0x77, 0xFF, 0x7E, 0x7F});
    cut5(grenadier(ThrowFigure(1)), {0x75, 0xFF, 0xFF, 0xFF, 0xFF});
    cut5(grenadier(ThrowFigure(2)), {0x7C, 0xFF, 0xFF, 0xFF, 0xFF});
    cut5(grenadier(ThrowFigure(2)), {0x66, 0x67, 0xFF, 0x6E, 0x6F});
    cut5(grenadier(PlayerFigure(90.0f, 0)), {0x70, 0x71, 0xFF, 0x78, 0x79});
    cut5(grenadier(PlayerFigure(90.0f, 1)), {0x72, 0x73, 0xFF, 0x7A, 0xFF});
    cut5(grenadier(PlayerFigure(90.0f, 2)), {0x64, 0x65, 0xFF, 0x6C, 0xFF});
  }
  // The gunner's tower (bank 2): a timber frame climbing to the right, the
  // gunner at its top, his head and gun (0x4F, 0x53, 0x5B by how far he
  // turns) over his body (0x76, 0x75, 0x7D).
  {
    static const uint8_t kTower[16] = {7,    0x90, 0xF0, 0x4E, 0xF1, 0x4C, 0x01, 0x4D, 0xF2,
                                       0x44, 0x02, 0x45, 0x03, 0x46, 0x13, 0x47};
    Picture c = CanvasOf(kTower);
    for (int k = 0; k < 4; ++k) pixelart::FillRect(c, 4 + 8 * k, 60 - 16 * k, 16, 4, kSkinDark);
    pixelart::Stroke(c, 4.0f, 63.0f, 40.0f, 4.0f, 3.0f, kSkinDark);
    pixelart::Stroke(c, 14.0f, 63.0f, 46.0f, 10.0f, 2.0f, kSkin);
    pixelart::FillRect(c, 24, 2, 20, 6, kSkin);
    pixelart::Outline(c, kBlack);
    Cut(t, kTower, c);
    const float degs[3] = {270.0f, 300.0f, 330.0f};
    const int heads[3] = {0x4F, 0x53, 0x5B}, bodies[3] = {0x76, 0x75, 0x7D};
    for (int k = 0; k < 3; ++k) {
      t.emplace(512 + heads[k], Barrel(degs[k], kDarkGrey, kGrey));
      t.emplace(512 + bodies[k], FigureTile(Soldier(degs[k], 0), 0, 1));
    }
  }
  // The placed kinds' patterns.
  const EnemyPatterns& p = EnemyPatternSet();
  for (int kind = 0; kind < 2; ++kind) {
    for (int f = 0; f < 4; ++f) {
      const uint8_t* pat = p.drifters[size_t(kind)][size_t(f)].data();
      Picture c = CanvasOf(pat);
      if (kind == 0) {
        pixelart::FillEllipse(c, 8.0f, 8.0f, 6.0f, 6.0f, kDarkGrey);
        pixelart::FillEllipse(c, 24.0f, 8.0f, 6.0f, 6.0f, kDarkGrey);
        pixelart::FillEllipse(c, 8.0f + float(f % 2), 6.0f, 2.0f, 2.0f, kRed);
      } else {
        pixelart::FillEllipse(c, 16.0f, 9.0f, 14.0f, 6.0f, kDarkRed);
        pixelart::FillEllipse(c, 16.0f, 8.0f, 4.0f, 4.0f, kGrey);
        pixelart::Stroke(c, 6.0f, 14.0f, 2.0f + float(f), 15.0f, 1.5f, kWhite);
      }
      pixelart::Outline(c, kBlack);
      Cut(t, pat, c);
    }
  }
  for (int k = 0; k < 5; ++k) Cut(t, p.emplacement[size_t(k)].data(), Sandbags(32, 16, k));
  for (int side = 0; side < 2; ++side) {
    for (int shape = 0; shape < 2; ++shape) {
      const uint8_t* pat = p.tank[size_t(side)][size_t(shape)].data();
      Picture c = Vehicle(48, 32, shape == 0 ? kGreen : kDarkGrey, true);
      pixelart::FillEllipse(c, 24.0f, 24.0f, 7.0f, 6.0f, kDarkGreen);
      Cut(t, pat, c);
    }
  }
  Cut(t, p.door_frame.data(), Wall(32, 16, kSkinDark, false));
  Cut(t, p.door_leaf.data(), Wall(32, 16, kDarkGrey, true));
  Cut(t, p.gate_frame.data(), Wall(96, 32, kGrey, false));
  Cut(t, p.gate_frame.data() + 10, Wall(96, 16, kDarkGrey, false));
  Cut(t, p.gate_leaves[0].data(), Wall(64, 32, kGrey, true));
  Cut(t, p.gate_leaves[1].data(), Wall(64, 32, kDarkGrey, true));
  for (int f = 0; f < 4; ++f) {
    Picture c = Vehicle(48, 32, kSkinDark, false);
    if (f % 2 == 1) c = pixelart::Mirror(c);
    pixelart::FillEllipse(c, 24.0f, 16.0f, 4.0f, 4.0f, f < 2 ? kGreen : kLightGreen);
    Cut(t, p.crossing[size_t(f)].data(), c);
  }
  Cut(t, p.descending.data(), Vehicle(32, 32, kDarkRed, false));
  Cut(t, p.descending.data() + 10, Vehicle(16, 32, kRed, false));
  // The sliding gate (bank 1): two wooden leaves, closed, half open, open.
  for (int phase = 0; phase < 3; ++phase) {
    static const int kTiles[3][9] = {{0xA0, 0xA1, 0xA2, 0xA8, 0xA9, 0xAA, 0xB0, 0xB1, 0xB2},
                                     {0xA4, 0xA5, -1, 0xAC, 0xAD, -1, 0xB4, 0xB5, -1},
                                     {0xA3, -1, -1, 0xAB, -1, -1, 0xB3, -1, -1}};
    const int width = 48 - 16 * phase;
    Picture leaf = Wall(48, 48, kSkinDark, false);
    for (int x = width; x < 48; ++x) {
      for (int y = 0; y < 48; ++y) leaf.Set(x, y, pixelart::kClear);
    }
    for (int k = 0; k < 9; ++k) {
      if (kTiles[phase][k] < 0) continue;
      Picture tile(16, 16);
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) tile.Set(x, y, leaf.Get(16 * (k % 3) + x, 16 * (k / 3) + y));
      }
      t.emplace(256 + kTiles[phase][k], tile);
    }
  }
  t.emplace(256 + 0xBD, Wall(16, 8, kDarkGrey, false));
  t.emplace(256 + 0xBB, Wall(8, 16, kDarkGrey, false));
  // The soldier hatch (bank 2): its frame and its lid.
  t.emplace(512 + 0x57, Wall(16, 6, kDarkGrey, false));
  t.emplace(512 + 0x56, Wall(16, 16, kGrey, true));
  t.emplace(512 + 0x5E, Wall(16, 10, kGrey, false));
  // The supply crates (bank 2), small, wide and wider.
  for (const int code : {0x67, 0x6E, 0x6F, 0x7E, 0x7F}) {
    Picture c = Wall(16, 14, code < 0x70 ? kSkin : kSkinDark, false);
    pixelart::Stroke(c, 2.0f, 2.0f, 13.0f, 11.0f, 1.2f, kDarkGrey);
    pixelart::FillEllipse(c, 8.0f, 7.0f, 3.0f, 3.0f, kDarkGreen);
    t.emplace(512 + code, c);
  }
  // The barracks gate: its post (bank 2), its doors opening (bank 3: the
  // upper door 0x10-0x19, the lower 0x00-0x09), the narrow door (bank 2).
  t.emplace(512 + 0x41, Wall(8, 16, kGrey, false));
  for (int d = 0; d < 10; ++d) {
    Picture up(16, 16), down(16, 16);
    pixelart::FillRect(up, 0, 0, 16 - d, 16, kSkinDark);
    pixelart::FillRect(down, 0, 0, 16 - d, 16, kSkinDark);
    pixelart::Outline(up, kBlack);
    pixelart::Outline(down, kBlack);
    t.emplace(768 + 0x10 + d, up);
    t.emplace(768 + d, down);
  }
  t.emplace(512 + 0x51, Wall(16, 16, kSkinDark, true));
  t.emplace(512 + 0x49, Wall(16, 16, kSkinDark, false));
  // Scenery: rocks (bank 1) and, beside the ground targets' own tiles,
  // bushes where their codes hold none (bank 2).
  for (const int code : {0x43, 0x44, 0x45, 0x4E}) {
    Picture r(16, 16);
    pixelart::FillEllipse(r, 8.0f, 9.0f, 7.0f, 6.0f, kGrey);
    pixelart::FillEllipse(r, 6.0f, 7.0f, 3.0f, 2.0f, kPale);
    pixelart::Outline(r, kDarkGrey);
    t.emplace(256 + code, r);
  }
  for (const int code : {0x04, 0x05, 0x06, 0x07, 0x0C, 0x0D, 0x0E, 0x0F, 0x16, 0x17, 0x1E, 0x1F}) {
    Picture b(16, 16);
    pixelart::FillEllipse(b, 8.0f, 8.0f, 7.0f, 6.0f, kDarkGreen);
    pixelart::FillEllipse(b, 6.0f, 6.0f, 3.0f, 3.0f, kLightGreen);
    pixelart::Outline(b, kBlack);
    t.emplace(512 + code, b);
  }
}

}  // namespace kauridata
