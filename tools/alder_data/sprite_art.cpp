// The demo disc's sprites (placeholder art of ours): the two players'
// ships, their attachments, pods, shots and items, large enemies, the
// explosions and energy balls, the direction markers and the enemy shots, and a
// plain craft for every other tile of a kind that has no art yet. Each is
// drawn in the sprite palettes' colour roles (game_look.h), so a palette
// recolours it; to restyle one, redraw its function.
#include <cmath>
#include <map>

#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/game_look.h"
#include "tools/pixelart/pixelart.h"

namespace alder_data {
namespace {

using pixelart::FillEllipse;
using pixelart::FillPolygon;
using pixelart::FillRect;
using pixelart::Hash;
using pixelart::Picture;

// Colour roles (see game_look.h).
enum : uint8_t {
  kLine = 0,
  kGrey = 1,
  kWhite = 2,
  kA = 3,
  kALight = 4,
  kADark = 5,
  kB = 6,
  kBLight = 7,
  kBDark = 8,
  kC = 9,
  kCLight = 10,
  kCDark = 11,
  kYellow = 12,
  kOrange = 13,
  kRed = 14,
};

constexpr double kTau = 6.283185307179586;

// ---- Ships and what they carry ------------------------------------------------

// A point of a ship's side view as the ship banks: roll r from -1 (fully
// up) to 1 (fully down). The wing turned toward the viewer opens out, the
// other folds in, and the nose dips toward the bank.
struct Bank {
  float r;
  std::pair<float, float> operator()(float x, float y) const {
    const float dy = y - 16;
    const float wing = dy < 0 ? 1 - 0.45f * r : 1 + 0.45f * r;
    return {x, 16 + dy * wing + 2.5f * r * (x - 16) / 14};
  }
  float Y(float x, float y) const { return (*this)(x, y).second; }
};

// The first player's ship: a fighter with swept wings, facing right.
Picture ShipOne(float r = 0) {
  const Bank b{r};
  Picture p(32, 32);
  FillPolygon(p, {b(6, 13), b(20, 12), b(30, 16), b(20, 20), b(6, 19)}, kA);  // hull
  FillPolygon(p, {b(8, 13), b(14, 3), b(19, 3), b(17, 13)}, kADark);         // upper wing
  FillPolygon(p, {b(8, 19), b(14, 29), b(19, 29), b(17, 19)}, kADark);       // lower wing
  FillPolygon(p, {b(10, 12), b(14, 5), b(16, 5), b(15, 12)}, kALight);
  FillPolygon(p, {b(6, 14), b(20, 13), b(28, 16), b(6, 16)}, kALight);  // hull light
  FillEllipse(p, 19, b.Y(19, 15.5f), 4, 2, kB);                        // canopy
  FillEllipse(p, 18.5f, b.Y(18.5f, 15), 2, 1, kWhite);
  FillRect(p, 3, int(b.Y(3, 13) + 0.5f), 4, 6, kGrey);  // engine
  FillRect(p, 2, int(b.Y(2, 14) + 0.5f), 2, 4, kC);
  FillRect(p, 13, int(b.Y(15, 4) + 0.5f), 5, 1, kRed);  // wing stripes
  FillRect(p, 13, int(b.Y(15, 27) + 0.5f), 5, 1, kRed);
  pixelart::Outline(p, kLine);
  return p;
}

// The second player's ship: forward-swept wings and twin tails.
Picture ShipTwo(float r = 0) {
  const Bank b{r};
  Picture p(32, 32);
  FillPolygon(p, {b(5, 13), b(22, 13), b(30, 16), b(22, 19), b(5, 19)}, kA);
  FillPolygon(p, {b(4, 13), b(8, 6), b(11, 6), b(10, 13)}, kADark);  // tails
  FillPolygon(p, {b(4, 19), b(8, 26), b(11, 26), b(10, 19)}, kADark);
  FillPolygon(p, {b(12, 13), b(22, 4), b(24, 4), b(20, 13)}, kALight);  // wings
  FillPolygon(p, {b(12, 19), b(22, 28), b(24, 28), b(20, 19)}, kADark);
  FillPolygon(p, {b(6, 14), b(22, 14), b(28, 16), b(6, 16)}, kALight);
  FillEllipse(p, 21, b.Y(21, 16), 3.5f, 2, kB);
  FillEllipse(p, 20.5f, b.Y(20.5f, 15.5f), 1.5f, 1, kWhite);
  FillRect(p, 2, int(b.Y(2, 14) + 0.5f), 3, 4, kC);
  FillRect(p, 20, int(b.Y(21, 5) + 0.5f), 3, 1, kYellow);
  FillRect(p, 20, int(b.Y(21, 27) + 0.5f), 3, 1, kYellow);
  pixelart::Outline(p, kLine);
  return p;
}

// A player's ship at a tilt class (0 fully up, 4 level, 8 fully down).
Picture TiltedShip(int player, int tilt) {
  const float r = float(tilt - 4) / 4;
  return player == 0 ? ShipOne(r) : ShipTwo(r);
}

// A player's death: its ship breaking in two over a fireball, with
// pieces in its colours flying off.
Picture ShipDeath(int player) {
  const Picture ship = player == 0 ? ShipOne() : ShipTwo();
  Picture p(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (ship.Get(x, y) == pixelart::kClear || (x >= 14 && x <= 18)) continue;
      // The front half rises, the rear half drops.
      const int nx = x < 16 ? x - 3 : x + 3, ny = x < 16 ? y + 4 : y - 4;
      if (nx >= 0 && nx < 32 && ny >= 0 && ny < 32) p.Set(nx, ny, ship.Get(x, y));
    }
  // The fireball between the halves.
  FillEllipse(p, 16, 16, 7, 6, kRed);
  FillEllipse(p, 16, 16, 5, 4.5f, kOrange);
  FillEllipse(p, 16, 16, 3, 2.5f, kYellow);
  FillEllipse(p, 16, 16, 1.5f, 1.2f, kWhite);
  for (int k = 0; k < 6; ++k) {
    const double a = kTau * (k + 0.5 * player) / 6;
    FillRect(p, int(16 + 13 * std::cos(a)), int(16 + 13 * std::sin(a)), 3, 2, k % 2 ? kA : kADark);
  }
  return p;
}

// The charge indicator's glow at the ship's nose, growing over n of 0-4.
Picture ChargeGlow(int n) {
  Picture p(16, 16);
  const float r = 2.5f + float(n);
  FillEllipse(p, 8, 8, r, r * 0.75f, kB);
  FillEllipse(p, 8, 8, r * 0.65f, r * 0.5f, kBLight);
  FillEllipse(p, 8, 8, r * 0.3f, r * 0.25f, kWhite);
  return p;
}

Picture Canopy() {
  Picture p(16, 16);
  FillEllipse(p, 8, 8, 5, 3, kBLight);
  FillEllipse(p, 7, 7, 2, 1, kWhite);
  return p;
}

Picture Thruster() {
  Picture p(16, 16);
  FillPolygon(p, {{16, 5}, {2, 8}, {16, 11}}, kOrange);
  FillPolygon(p, {{16, 6}, {7, 8}, {16, 10}}, kYellow);
  FillRect(p, 12, 7, 4, 2, kWhite);
  return p;
}

Picture Turret() {
  Picture p(16, 16);
  FillRect(p, 8, 6, 7, 3, kGrey);
  FillEllipse(p, 7, 8, 5, 4, kA);
  FillEllipse(p, 6, 7, 2.5f, 2, kALight);
  pixelart::Outline(p, kLine);
  return p;
}

Picture Spark(float r) {
  Picture p(16, 16);
  FillPolygon(p, {{8, 8 - r}, {9, 7}, {8 + r, 8}, {9, 9}, {8, 8 + r}, {7, 9}, {8 - r, 8}, {7, 7}}, kYellow);
  FillEllipse(p, 8, 8, r / 3, r / 3, kWhite);
  return p;
}

// A weapon pod: an orb in a ring, its opening facing forward.
Picture Pod(int style) {
  Picture p(16, 16);
  FillEllipse(p, 8, 8, 6.5f, 6.5f, kADark);
  FillEllipse(p, 8, 8, 5, 5, kA);
  FillEllipse(p, 6.5f, 6.5f, 2.5f, 2.5f, kALight);
  if (style == 1) FillRect(p, 9, 6, 6, 4, kGrey);                          // beam emitter
  if (style == 2) FillPolygon(p, {{8, 1}, {15, 8}, {8, 15}, {1, 8}}, kB);  // diamond
  if (style == 3) {
    FillRect(p, 2, 7, 12, 2, kB);
    FillRect(p, 7, 2, 2, 12, kB);
  }
  FillEllipse(p, 10, 8, 1.5f, 1.5f, kC);
  pixelart::Outline(p, kLine);
  return p;
}

// ---- Shots --------------------------------------------------------------------

Picture Bolt(int length, int thickness, uint8_t core, uint8_t glow) {
  Picture p(16, 16);
  const float cy = 8, h = float(thickness);
  FillEllipse(p, 8, cy, float(length) / 2 + 1, h / 2 + 1, glow);
  FillEllipse(p, 9, cy, float(length) / 2, h / 2, core);
  FillRect(p, 8 + length / 4, 8 - thickness / 4, std::max(1, length / 4), std::max(1, thickness / 2), kWhite);
  return p;
}

Picture Missile() {
  Picture p(16, 16);
  FillPolygon(p, {{2, 6}, {12, 6}, {15, 8}, {12, 10}, {2, 10}}, kGrey);
  FillPolygon(p, {{2, 4}, {5, 6}, {5, 10}, {2, 12}}, kA);
  FillRect(p, 10, 7, 2, 2, kRed);
  FillRect(p, 0, 7, 2, 2, kOrange);
  pixelart::Outline(p, kLine);
  return p;
}

Picture Bomb() {
  Picture p(16, 16);
  FillEllipse(p, 8, 9, 5, 4.5f, kGrey);
  FillEllipse(p, 7, 8, 2, 1.5f, kWhite);
  FillRect(p, 2, 7, 3, 4, kADark);
  pixelart::Outline(p, kLine);
  return p;
}

Picture Flame(int size) {
  Picture p(16, 16);
  const float s = float(size);
  FillEllipse(p, 8, 8, s, s * 0.8f, kRed);
  FillEllipse(p, 8.5f, 8, s * 0.75f, s * 0.6f, kOrange);
  FillEllipse(p, 9, 8, s * 0.45f, s * 0.35f, kYellow);
  return p;
}

Picture Drill() {
  Picture p(16, 16);
  FillPolygon(p, {{2, 4}, {15, 8}, {2, 12}}, kB);
  for (int x = 3; x < 14; x += 3) pixelart::Line(p, x, 5 + x / 4, x + 2, 11 - x / 4, kBLight);
  pixelart::Outline(p, kLine);
  return p;
}

Picture Ring() {
  Picture p(16, 16);
  FillEllipse(p, 8, 8, 7, 7, kC);
  FillEllipse(p, 8, 8, 5, 5, kCLight);
  FillEllipse(p, 8, 8, 3, 3, pixelart::kClear);
  return p;
}

// ---- Explosions and flares --------------------------------------------------------

// Frame f (0-3) of an explosion: a fireball that grows, breaks up and
// leaves smoke and debris.
Picture Explosion(int f, int size) {
  Picture p(size, size);
  const float c = float(size) / 2, r = c * (0.35f + 0.2f * float(f));
  const uint32_t seed = uint32_t(f * 7 + size);
  if (f >= 2) FillEllipse(p, c, c, r, r, kGrey);  // smoke
  for (int k = 0; k < 7; ++k) {
    const double a = kTau * (k + 0.5 * f) / 7;
    const float d = r * (f >= 2 ? 0.6f : 0.45f);
    const float rr = r * (0.45f + 0.1f * float(Hash(seed, uint32_t(k)) % 3));
    FillEllipse(p, c + d * float(std::cos(a)), c + d * float(std::sin(a)), rr, rr, f >= 3 ? kGrey : kRed);
  }
  if (f < 3) FillEllipse(p, c, c, r * 0.8f, r * 0.8f, kOrange);
  if (f < 2) FillEllipse(p, c, c, r * 0.55f, r * 0.55f, kYellow);
  if (f == 0) FillEllipse(p, c, c, r * 0.3f, r * 0.3f, kWhite);
  // Debris.
  for (int k = 0; k < 5 + f; ++k) {
    const double a = kTau * double(Hash(seed, uint32_t(k), 1) % 360) / 360;
    const float d = r * 1.1f + float(Hash(seed, uint32_t(k), 2) % 4);
    const int x = int(c + d * float(std::cos(a))), y = int(c + d * float(std::sin(a)));
    FillRect(p, x, y, 2, 2, f >= 2 ? kLine : kOrange);
  }
  return p;
}

Picture EnergyBall(float r) {
  Picture p(32, 32);
  FillEllipse(p, 16, 16, r + 3, r + 3, kBDark);
  FillEllipse(p, 16, 16, r + 1.5f, r + 1.5f, kB);
  FillEllipse(p, 16, 16, r, r, kBLight);
  FillEllipse(p, 15, 15, r * 0.5f, r * 0.5f, kWhite);
  return p;
}

Picture Sparks() {
  Picture p(32, 32);
  for (int k = 0; k < 10; ++k) {
    const double a = kTau * k / 10;
    const int len = 6 + int(Hash(uint32_t(k), 3) % 8);
    pixelart::Line(p, 16, 16, 16 + int(len * std::cos(a)), 16 + int(len * std::sin(a)), k % 2 ? kYellow : kWhite);
  }
  return p;
}

// ---- Items, enemies, markers --------------------------------------------------------

// A capsule with a letter P.
Picture Capsule() {
  Picture p(16, 16);
  FillEllipse(p, 8, 8, 7, 5.5f, kA);
  FillEllipse(p, 7, 6, 4, 2.5f, kALight);
  FillRect(p, 6, 4, 2, 8, kWhite);
  FillRect(p, 8, 4, 2, 1, kWhite);
  FillRect(p, 8, 7, 2, 1, kWhite);
  FillRect(p, 10, 5, 1, 2, kWhite);
  pixelart::Outline(p, kLine);
  return p;
}

// A large enemy of 64 x 64 in style s (0-3): a gunship, a walker, a saucer
// and a core.
Picture LargeEnemy(int s) {
  Picture p(64, 64);
  switch (s) {
    case 0:
      FillPolygon(p, {{4, 30}, {20, 16}, {50, 18}, {62, 32}, {50, 46}, {20, 48}}, kA);
      FillPolygon(p, {{20, 16}, {34, 2}, {44, 4}, {40, 18}}, kADark);
      FillPolygon(p, {{20, 48}, {34, 62}, {44, 60}, {40, 46}}, kADark);
      FillRect(p, 10, 26, 44, 4, kALight);
      FillEllipse(p, 16, 32, 6, 6, kC);
      FillEllipse(p, 16, 32, 3, 3, kYellow);
      FillRect(p, 0, 22, 10, 3, kGrey);
      FillRect(p, 0, 39, 10, 3, kGrey);
      break;
    case 1:
      FillRect(p, 14, 8, 36, 28, kA);
      FillRect(p, 14, 8, 36, 5, kALight);
      FillRect(p, 18, 36, 8, 20, kADark);
      FillRect(p, 38, 36, 8, 20, kADark);
      FillRect(p, 12, 56, 16, 6, kGrey);
      FillRect(p, 36, 56, 16, 6, kGrey);
      FillRect(p, 2, 18, 14, 5, kGrey);
      FillEllipse(p, 24, 20, 5, 4, kC);
      FillEllipse(p, 23, 19, 2, 1.5f, kWhite);
      break;
    case 2:
      FillEllipse(p, 32, 36, 30, 12, kA);
      FillEllipse(p, 32, 32, 30, 10, kALight);
      FillEllipse(p, 32, 26, 14, 12, kB);
      FillEllipse(p, 28, 22, 5, 4, kBLight);
      for (int k = 0; k < 5; ++k) FillEllipse(p, 10.0f + 11 * float(k), 38, 2.5f, 2, kYellow);
      break;
    default:
      FillEllipse(p, 32, 32, 26, 26, kADark);
      FillEllipse(p, 32, 32, 20, 20, kA);
      for (int k = 0; k < 8; ++k) {
        const double a = kTau * k / 8;
        FillEllipse(p, 32 + 24 * float(std::cos(a)), 32 + 24 * float(std::sin(a)), 5, 5, kB);
      }
      FillEllipse(p, 32, 32, 10, 10, kC);
      FillEllipse(p, 32, 32, 5, 5, kRed);
      FillEllipse(p, 29, 29, 2, 2, kWhite);
      break;
  }
  pixelart::Outline(p, kLine);
  return p;
}

// A plain craft for a kind or tile with no art of its own, its shape one of
// six by `shape`.
Picture Craft(uint32_t shape, int side) {
  Picture p(side, side);
  const float s = float(side) / 16, c = float(side) / 2;
  switch (shape % 6) {
    case 0:  // saucer
      FillEllipse(p, c, c + s, 7 * s, 3 * s, kA);
      FillEllipse(p, c, c - s, 3.5f * s, 3 * s, kB);
      FillEllipse(p, c - s, c - 2 * s, 1.2f * s, 1 * s, kWhite);
      break;
    case 1:  // dart, facing left
      FillPolygon(p, {{1 * s, c}, {14 * s, 2 * s}, {11 * s, c}, {14 * s, 14 * s}}, kA);
      FillPolygon(p, {{5 * s, c}, {12 * s, 6 * s}, {12 * s, 10 * s}}, kB);
      break;
    case 2:  // diamond with an eye
      FillPolygon(p, {{c, 1 * s}, {15 * s, c}, {c, 15 * s}, {1 * s, c}}, kA);
      FillEllipse(p, c, c, 3 * s, 3 * s, kC);
      FillEllipse(p, c - s, c, 1.2f * s, 1.2f * s, kWhite);
      break;
    case 3:  // crab
      FillEllipse(p, c, c, 5 * s, 4 * s, kA);
      FillRect(p, int(1 * s), int(4 * s), int(3 * s), int(8 * s), kB);
      FillRect(p, int(12 * s), int(4 * s), int(3 * s), int(8 * s), kB);
      FillEllipse(p, c - 2 * s, c - s, 1.2f * s, 1.2f * s, kYellow);
      break;
    case 4:  // spinner
      for (int k = 0; k < 4; ++k) {
        const double a = kTau * k / 4 + 0.4;
        FillEllipse(p, c + 4.5f * s * float(std::cos(a)), c + 4.5f * s * float(std::sin(a)), 2.5f * s, 2.5f * s, kB);
      }
      FillEllipse(p, c, c, 3.5f * s, 3.5f * s, kA);
      FillEllipse(p, c, c, 1.5f * s, 1.5f * s, kRed);
      break;
    default:  // pod with fins
      FillEllipse(p, c, c, 6 * s, 4 * s, kA);
      FillPolygon(p, {{10 * s, 4 * s}, {15 * s, 1 * s}, {15 * s, 6 * s}}, kB);
      FillPolygon(p, {{10 * s, 12 * s}, {15 * s, 15 * s}, {15 * s, 10 * s}}, kB);
      FillEllipse(p, 4 * s, c, 1.5f * s, 1.5f * s, kC);
      break;
  }
  FillEllipse(p, c - 2 * s, c - 2 * s, 1.0f * s, 0.8f * s, kALight);
  pixelart::Outline(p, kLine);
  return p;
}

// A turret ball whose barrel points along direction d (0 down, 8 ahead).
Picture Direction(int d) {
  Picture p(16, 16);
  const double a = kTau * d / 32;
  const float dx = float(std::sin(a)), dy = float(std::cos(a));
  for (float t = 0; t <= 6.5f; t += 0.25f) FillEllipse(p, 8 + dx * t, 8 + dy * t, 1.6f, 1.6f, kGrey);
  FillEllipse(p, 8, 8, 4, 4, kA);
  FillEllipse(p, 7, 7, 1.5f, 1.5f, kALight);
  pixelart::Outline(p, kLine);
  return p;
}

// Enemy shot k: round bullets of three sizes, needles and rings, in hot
// colours that stand out against every stage.
Picture EnemyShot(int k) {
  Picture p(16, 16);
  switch (k % 4) {
    case 0:
    case 1: {
      const float r = k % 4 == 0 ? 3.0f : 4.5f;
      FillEllipse(p, 8, 8, r + 1, r + 1, kRed);
      FillEllipse(p, 8, 8, r, r, k % 8 < 4 ? kOrange : kC);
      FillEllipse(p, 7.5f, 7.5f, r * 0.5f, r * 0.5f, kWhite);
      break;
    }
    case 2:
      FillEllipse(p, 8, 8, 6, 2, kRed);
      FillEllipse(p, 8, 8, 4.5f, 1.2f, kYellow);
      break;
    default:
      FillEllipse(p, 8, 8, 5, 5, kC);
      FillEllipse(p, 8, 8, 3, 3, kWhite);
      FillEllipse(p, 8, 8, 1.5f, 1.5f, pixelart::kClear);
      break;
  }
  pixelart::Outline(p, kLine);
  return p;
}

// ---- Pages --------------------------------------------------------------------

void Put(Page& pg, int tile, const Picture& pic) {
  const int x0 = (tile % 16) * 16, y0 = (tile / 16) * 16;
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x)
      if (x0 + x < kPageSide && y0 + y < kPageSide) pg[size_t(y0 + y) * kPageSide + size_t(x0 + x)] = pic.Get(x, y);
}

bool LargeKind(uint32_t kind) { return kind == 7 || kind == 11 || kind == 14 || kind == 20 || kind == 30; }

// The art of the tiles the patterns of ours name, by page.
std::map<int, Picture> ArtOfPage(int page) {
  std::map<int, Picture> art;
  switch (page) {
    case 1:
      art[0x00] = ShipOne();
      art[0x02] = ShipTwo();
      art[0x20] = Canopy();
      art[0x21] = Thruster();
      art[0x22] = Turret();
      art[0x23] = Spark(5);
      for (int player = 0; player < 2; ++player) {
        for (int tilt = 0; tilt < int(alder::kTiltClasses); ++tilt)
          art[ShipPictureTile(int(alder::kTiltClasses) * player + tilt)] = TiltedShip(player, tilt);
        art[ShipPictureTile(2 * int(alder::kTiltClasses) + player)] = ShipDeath(player);
      }
      for (int n = 0; n < kChargeGlows; ++n) art[ChargeGlowTile(n)] = ChargeGlow(n);
      break;
    case 3:
      for (int s = 0; s < 4; ++s) art[4 * s] = LargeEnemy(s);
      break;
    case 4:
      for (int f = 0; f < 4; ++f) art[2 * f] = Explosion(f, 32);
      art[0x20] = Explosion(1, 32);
      art[0x22] = EnergyBall(9);
      art[0x24] = EnergyBall(5);
      art[0x26] = Sparks();
      break;
    case 5:
      art[0x00] = Bolt(12, 4, kYellow, kOrange);
      art[0x01] = Bomb();
      art[0x02] = Missile();
      art[0x03] = Bolt(15, 2, kCLight, kC);
      art[0x04] = Bolt(10, 5, kWhite, kB);
      art[0x05] = Flame(5);
      art[0x06] = Flame(7);
      art[0x07] = Bolt(13, 6, kBLight, kB);
      art[0x08] = Drill();
      art[0x09] = Spark(6);
      art[0x0a] = Ring();
      break;
    case 6:
      for (int s = 0; s < 4; ++s) art[s] = Pod(s);
      art[0x04] = Spark(4);
      break;
    case 7:
      art[0x00] = Capsule();
      break;
    case 0x38:
      for (int d = 0; d < 32; ++d) art[d] = Direction(d);
      break;
    case 0x39:
      for (int k = 0; k < int(alder::kShotKinds); ++k) art[k] = EnemyShot(k);
      break;
    default:
      break;
  }
  // The small enemies without silhouettes: a craft a kind, drawn as it
  // is, mirrored, and in the variants' palettes; the large kinds 32 x 32.
  const int first = int(alder::kSmallEnemyPage);
  if (page >= first && page < first + int(alder::kSmallEnemyKinds + 3) / 4) {
    for (int i = 0; i < 4; ++i) {
      const uint32_t kind = uint32_t((page - first) * 4 + i);
      const int cell = i * 4;
      if (LargeKind(kind)) {
        const Picture big = Craft(Hash(kind, 1), 32);
        art[cell] = big;
        art[cell + 2] = pixelart::Mirror(big);
      }
    }
  }
  return art;
}

bool SameTile(const Page& a, const Page& b, int tile) {
  const int x0 = (tile % 16) * 16, y0 = (tile / 16) * 16;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const size_t i = size_t(y0 + y) * kPageSide + size_t(x0 + x);
      if (a[i] != b[i]) return false;
    }
  return true;
}

}  // namespace

uint16_t SpriteColour(int p, int c) {
  // The ships fly in palettes 2 (first player, blue) and 12 (second, red);
  // the pods in 2 and 3.
  struct Hues {
    uint16_t a, b, c;
  };
  static constexpr Hues kHues[16] = {
      {0x78a, 0x456, 0xf82}, {0x36e, 0xccd, 0xf82}, {0x36e, 0xccd, 0xf82}, {0xe44, 0xdcc, 0x4cf},
      {0x95d, 0x646, 0x6ef}, {0xf80, 0xfe5, 0xd30}, {0x3bb, 0x688, 0xf5a}, {0xdc3, 0x975, 0x5df},
      {0xfff, 0xfff, 0xfff}, {0xa73, 0x654, 0x9cf}, {0x4df, 0x46a, 0xff6}, {0x9e3, 0x585, 0xf6f},
      {0xe44, 0xdcc, 0x4cf}, {0xfc2, 0x38f, 0xf44}, {0x74e, 0xa9c, 0x9f6}, {0x9de, 0x579, 0xfff},
  };
  // Palette 8 is the flash the game blinks hit objects and leaving items
  // with: every colour pale.
  if ((p & 15) == 8) return uint16_t(0xf000 | (c == 15 ? 0 : pixelart::Mix(c == 0 ? 0x446 : 0xfff, 0x9ab, c % 3, 6)));
  const Hues& h = kHues[p & 15];
  const uint16_t hue = c < 6 ? h.a : c < 9 ? h.b : h.c;
  uint16_t rgb = 0;
  switch (c) {
    case 0:
      rgb = 0x112;
      break;
    case 1:
      rgb = 0x99a;
      break;
    case 2:
      rgb = 0xfff;
      break;
    case 12:
      rgb = 0xfe4;
      break;
    case 13:
      rgb = 0xf82;
      break;
    case 14:
      rgb = 0xe22;
      break;
    case 15:
      return 0;
    default: {
      const int shade = (c - 3) % 3;  // mid, light, dark
      rgb = shade == 0 ? hue : shade == 1 ? pixelart::Mix(hue, 0xfff, 2, 5) : pixelart::Mix(hue, 0x000, 2, 5);
    }
  }
  return uint16_t(0xf000 | rgb);
}

Page GameObjectPage(int p) {
  Page pg = ObjectPage(p);
  const Page labelled = LabelledObjectPage(p);
  const std::map<int, Picture> art = ArtOfPage(p);
  // Tiles other art has drawn keep it; the ones that still show their page
  // and number get ours, or a plain craft.
  std::vector<bool> free(256);
  for (int t = 0; t < 256; ++t) free[size_t(t)] = SameTile(pg, labelled, t);
  for (int t = 0; t < 256; ++t) {
    if (!free[size_t(t)]) continue;
    const uint32_t group = uint32_t(t / 4);
    Picture craft = Craft(Hash(uint32_t(p), group), 16);
    if (t % 2) craft = pixelart::Mirror(craft);
    Put(pg, t, craft);
  }
  for (const auto& [tile, pic] : art) {
    const int cells_w = (pic.w + 15) / 16, cells_h = (pic.h + 15) / 16;
    bool all_free = true;
    for (int j = 0; j < cells_h; ++j)
      for (int i = 0; i < cells_w; ++i) {
        const int t = tile + i + 16 * j;
        all_free = all_free && t < 256 && free[size_t(t)];
      }
    if (all_free) Put(pg, tile, pic);
  }
  return pg;
}

}  // namespace alder_data
