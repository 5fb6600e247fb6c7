// Enemy types 11, 12 and 13 (placeholder art of ours), at the tile codes of
// titles/birch/data/enemy_sprites_b.h: type 11 a brown hawk with a cream
// breast and a yellow hooked beak and talons, perched, in flight (wings up,
// level and down), diving, swooping talons first, turning head-on, fallen
// and gone to feathers; type 12 a stone watchtower with battlements, arrow
// slits, a timber gate and a yellow pennant, standing and lit by a blow
// with cracks running through it and stones breaking off; type 13 a
// hooded acrobat in a green suit with a red sash and knives, in every pose
// of the enemies' list. Colour indices are those of the figures' palettes
// (sprites.cpp).
#include <iterator>

#include "titles/birch/data/enemy_sprites_b.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::FillEllipse;
using pixelart::FillPolygon;
using pixelart::FillRect;
using pixelart::Picture;
using pixelart::Stroke;
namespace sp = birch::sprites;

using namespace figure_ink;

// ---- The hawk ---------------------------------------------------------------------------

// The head facing right at (x, y): the cream face, a dark cap, the eye and
// the hooked beak.
void HawkHead(Picture& p, float x, float y) {
  FillEllipse(p, x, y, 5, 4.5f, kSkin);
  FillEllipse(p, x - 1, y - 2, 4.5f, 2.5f, kClothShade);
  FillPolygon(p, {{x + 4, y - 2}, {x + 10, y}, {x + 7, y + 4}, {x + 4, y + 2}}, kExtra);
  FillRect(p, int(x + 8), int(y + 2), 2, 2, kExtraShade);  // the hook
  FillRect(p, int(x + 1), int(y - 1), 2, 2, kEye);
  FillRect(p, int(x + 2), int(y - 1), 1, 1, kLine);
  Stroke(p, x + 1, y + 1, x, y + 4, 1.5f, kHair);  // the dark stripe under the eye
}

// The body lying along the flight line, the tail fanned behind it.
void HawkBody(Picture& p, float y) {
  FillPolygon(p, {{12, y - 2}, {2, y - 5}, {1, y + 3}, {12, y + 3}}, kClothShade);
  for (float bar : {4.0f, 8.0f}) Stroke(p, bar, y - 4, bar, y + 3, 1, kHair);  // the barred tail
  FillEllipse(p, 22, y, 12, 6, kCloth);
  FillEllipse(p, 24, y + 2, 8, 3.5f, kSkin);
}

// A wing from the shoulder (x, y) to its tip, the flight feathers darker.
void Wing(Picture& p, float x, float y, float tx, float ty, float width) {
  FillPolygon(p, {{x - width, y}, {x + width, y}, {tx + 2, ty}, {tx - 3, ty}}, kCloth);
  Stroke(p, (x + tx) / 2, (y + ty) / 2, tx, ty, 3, kHair);
}

Picture Hawk(uint32_t pose) {
  Picture p(48, 64);
  constexpr float kY = 50;  // the body's line in flight
  switch (pose) {
    case sp::kHawkPerch:
      FillPolygon(p, {{20, 52}, {16, 63}, {21, 63}, {25, 52}}, kClothShade);  // tail
      FillEllipse(p, 24, 46, 8, 11, kCloth);
      FillEllipse(p, 26, 47, 5, 8, kSkin);
      FillEllipse(p, 21, 46, 5, 9, kClothShade);  // the folded wing
      HawkHead(p, 28, 34);
      Stroke(p, 23, 56, 23, 62, 2, kExtra);
      Stroke(p, 27, 56, 27, 62, 2, kExtra);
      break;
    case sp::kHawkWingsUp:
      HawkBody(p, kY);
      Wing(p, 20, kY - 3, 10, 24, 6);
      HawkHead(p, 36, kY - 3);
      break;
    case sp::kHawkWingsLevel:
      HawkBody(p, kY);
      FillPolygon(p, {{10, kY - 3}, {30, kY - 3}, {26, kY - 10}, {4, kY - 12}}, kCloth);
      Stroke(p, 4, kY - 12, 14, kY - 9, 3, kHair);
      HawkHead(p, 36, kY - 3);
      break;
    case sp::kHawkWingsDown:
      HawkBody(p, kY - 6);
      Wing(p, 20, kY - 6, 12, 63, 6);
      HawkHead(p, 36, kY - 9);
      break;
    case sp::kHawkDive:
      // Head down, wings folded back along the body.
      FillPolygon(p, {{8, 30}, {4, 26}, {12, 24}, {14, 30}}, kClothShade);
      FillEllipse(p, 22, 44, 6, 13, kCloth);
      FillPolygon(p, {{16, 34}, {10, 28}, {22, 52}, {26, 52}}, kClothShade);
      FillEllipse(p, 24, 46, 3.5f, 8, kSkin);
      HawkHead(p, 28, 58);
      break;
    case sp::kHawkSwoop:
      HawkBody(p, kY - 6);
      Wing(p, 18, kY - 9, 6, 26, 6);
      Stroke(p, 24, kY - 2, 36, 58, 2, kExtra);  // the talons thrown forward
      Stroke(p, 28, kY - 2, 40, 56, 2, kExtra);
      FillPolygon(p, {{35, 57}, {42, 60}, {36, 62}}, kExtra);
      HawkHead(p, 36, kY - 9);
      break;
    case sp::kHawkTurn:
      // Head-on: the wings spread to both sides of the breast.
      FillPolygon(p, {{22, 44}, {2, 34}, {0, 42}, {20, 52}}, kCloth);
      FillPolygon(p, {{26, 44}, {46, 34}, {47, 42}, {28, 52}}, kCloth);
      Stroke(p, 0, 40, 8, 40, 3, kHair);
      Stroke(p, 40, 40, 47, 40, 3, kHair);
      FillEllipse(p, 24, 48, 7, 10, kCloth);
      FillEllipse(p, 24, 50, 4.5f, 7, kSkin);
      FillEllipse(p, 24, 36, 5, 5, kSkin);
      FillEllipse(p, 24, 33, 5, 2.5f, kClothShade);
      FillPolygon(p, {{22, 37}, {26, 37}, {24, 42}}, kExtra);
      FillRect(p, 20, 35, 2, 2, kLine);
      FillRect(p, 27, 35, 2, 2, kLine);
      break;
    case sp::kHawkFallen:
      // On its back, wings splayed, talons up.
      FillPolygon(p, {{8, 60}, {2, 50}, {16, 56}}, kCloth);
      FillPolygon(p, {{36, 60}, {46, 52}, {30, 56}}, kCloth);
      FillEllipse(p, 22, 58, 12, 5, kCloth);
      FillEllipse(p, 22, 56, 8, 3, kSkin);
      Stroke(p, 20, 54, 18, 46, 2, kExtra);
      Stroke(p, 25, 54, 27, 46, 2, kExtra);
      FillEllipse(p, 37, 58, 4.5f, 4, kSkin);
      FillPolygon(p, {{40, 58}, {46, 60}, {41, 62}}, kExtra);
      break;
    default:
      // Loose feathers drifting down.
      for (int k = 0; k < 6; ++k) {
        const float x = 6.0f + 7.0f * float(k), y = 40.0f + float((k * 7) % 20);
        Stroke(p, x, y, x + 5, y + 3, 3, k % 2 ? kCloth : kSkin);
        Stroke(p, x, y, x + 5, y + 3, 1, kHair);
      }
      break;
  }
  pixelart::Outline(p, kLine);
  return p;
}

// ---- The watchtower ---------------------------------------------------------------------

// 96 x 80: the ground point lies at (34, 78).
Picture Tower(bool lit) {
  Picture p(96, 80);
  const uint8_t stone = lit ? kBlade : kMetal;
  // The pennant on its pole over the battlements.
  Stroke(p, 48, 1, 48, 16, 2, kBoot);
  FillPolygon(p, {{49, 2}, {64, 6}, {49, 10}}, kExtra);
  // Battlements and the wall; struck, the second battlement is gone.
  for (int k = 0; k < 5; ++k)
    if (!lit || k != 1) FillRect(p, 18 + 13 * k, 14, 8, 7, stone);
  FillRect(p, 16, 20, 66, 6, stone);
  FillRect(p, 20, 26, 58, 52, stone);
  // Courses of stone.
  for (int y = 30; y < 78; y += 8) {
    FillRect(p, 20, y, 58, 1, kMetalDark);
    for (int x = 20 + (y / 8 % 2) * 7; x < 78; x += 14) FillRect(p, x, y - 7, 1, 7, kMetalDark);
  }
  // Timber hoardings at the sides, arrow slits, the gate.
  FillRect(p, 8, 32, 12, 22, kBoot);
  FillRect(p, 78, 32, 12, 22, kBoot);
  for (int y = 35; y < 54; y += 5) {
    FillRect(p, 8, y, 12, 1, kHair);
    FillRect(p, 78, y, 12, 1, kHair);
  }
  for (int x : {29, 47, 65}) FillRect(p, x, 34, 3, 9, kLine);
  FillEllipse(p, 48, 62, 10, 8, kHair);
  FillRect(p, 38, 62, 21, 16, kHair);
  for (int x = 41; x < 58; x += 5) FillRect(p, x, 56, 2, 22, kBoot);
  if (lit) {
    // A jagged crack runs from the broken battlement down to the gate,
    // another splits the right side; stones break away.
    const float left[][2] = {{32, 20}, {36, 27}, {31, 33}, {37, 41}, {33, 48}, {39, 55}};
    const float right[][2] = {{70, 26}, {64, 32}, {69, 39}, {62, 47}, {67, 54}, {61, 62}, {66, 70}};
    for (size_t i = 0; i + 1 < std::size(left); ++i) Stroke(p, left[i][0], left[i][1], left[i + 1][0], left[i + 1][1], 2, kLine);
    for (size_t i = 0; i + 1 < std::size(right); ++i)
      Stroke(p, right[i][0], right[i][1], right[i + 1][0], right[i + 1][1], 2, kLine);
    Stroke(p, 64, 32, 74, 34, 1, kLine);
    FillRect(p, 29, 6, 7, 5, kMetal);
    FillRect(p, 4, 18, 7, 5, kMetal);
    FillRect(p, 86, 10, 6, 5, kMetalDark);
    FillRect(p, 90, 30, 4, 4, kMetal);
  }
  pixelart::Outline(p, kLine);
  return p;
}

// ---- The acrobat ------------------------------------------------------------------------

Picture Acrobat(const FoeSkeleton& s) {
  Picture p(48, 64);
  const float hx = s.head[0], hy = s.head[1], px = s.hip[0], py = s.hip[1];
  const float sy = hy + 9;
  // Legs in the tight suit, shins wrapped.
  Stroke(p, px - 2, py, s.knee_b[0], s.knee_b[1], 5, kClothShade);
  Stroke(p, s.knee_b[0], s.knee_b[1], s.foot_b[0], s.foot_b[1] - 2, 4, kBoot);
  Stroke(p, px + 2, py, s.knee_f[0], s.knee_f[1], 5, kCloth);
  Stroke(p, s.knee_f[0], s.knee_f[1], s.foot_f[0], s.foot_f[1] - 2, 4, kBoot);
  // The back arm with a knife.
  Stroke(p, hx - 3, sy + 2, s.hand_b[0], s.hand_b[1], 4, kClothShade);
  FillEllipse(p, s.hand_b[0], s.hand_b[1], 2, 2, kSkinShade);
  Stroke(p, s.hand_b[0], s.hand_b[1], s.hand_b[0] - 4, s.hand_b[1] - 5, 2, kBlade);
  // A lean body, the red sash across it and its ends flying behind.
  FillPolygon(p, {{hx - 6, sy}, {hx + 6, sy}, {px + 5, py + 2}, {px - 5, py + 2}}, kCloth);
  Stroke(p, hx - 5, sy + 1, px + 5, py - 2, 3, kExtra);
  FillRect(p, int(px) - 5, int(py) - 3, 10, 3, kExtra);
  Stroke(p, px - 5, py - 2, px - 12, py + 4, 2, kExtraShade);
  // The hood: only the eyes show.
  FillEllipse(p, hx, hy, 7, 8, kHair);
  FillRect(p, int(hx) - 1, int(hy) - 2, 7, 3, kSkin);
  FillRect(p, int(hx) + 2, int(hy) - 1, 2, 1, kLine);
  FillPolygon(p, {{hx - 6, hy - 2}, {hx - 14, hy + 2}, {hx - 6, hy + 4}}, kHair);  // the hood's tail
  // The front arm and its knife.
  Stroke(p, hx + 2, sy + 2, s.hand_f[0], s.hand_f[1], 4, kCloth);
  FillEllipse(p, s.hand_f[0], s.hand_f[1], 2, 2, kSkin);
  Stroke(p, s.hand_f[0], s.hand_f[1], s.hand_f[0] + 5, s.hand_f[1] - 4, 2, kBlade);
  pixelart::Outline(p, kLine);
  return p;
}

}  // namespace

void DrawEnemiesB(std::vector<Page>& pages) {
  for (uint32_t pose = 0; pose < sp::kHawkPoses; ++pose) PutPicture(pages, sp::HawkTile(pose), Hawk(pose));
  PutPicture(pages, sp::TowerTile(sp::kTowerStanding), Tower(false));
  PutPicture(pages, sp::TowerTile(sp::kTowerFlash), Tower(true));
  for (uint32_t pose = 0; pose < sp::kFoePoses; ++pose) {
    const Picture up = Acrobat(FoeSkeletonOf(pose == sp::kFoeLie ? uint32_t(sp::kFoeStand) : pose));
    PutPicture(pages, sp::AcrobatTile(pose), pose == sp::kFoeLie ? LaidDown(up) : up);
  }
}

}  // namespace birch_data
