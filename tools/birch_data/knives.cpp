// Enemy types 9 and 18 (placeholder art of ours), in every pose of the
// enemies' list, at the pages of titles/birch/data/knife_sprites.h: look 0
// a knife thrower in a short hooded cloak with a belt of knives; look 1 a
// scout in a bandana, bare-armed, with a bandolier of knives across the
// chest; the boss a tall masked blademaster in a high-collared long coat
// with a curved blade. The module paints them in its variants' rows; the
// shade row (24) is the figures' own, a dark violet shown while the boss
// leaps out of sight. Colour indices are those of the figures' palettes.
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/data/knife_sprites.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::Picture;
using pixelart::Rgb;
using pixelart::Stroke;
namespace sp = birch::sprites;

using namespace figure_ink;

enum Attire : uint32_t { kThrower, kScout, kMaster };

// The boss stands a head taller: its joints above the hips move up.
FoeSkeleton Taller(FoeSkeleton s) {
  auto up = [](float (&pt)[2], float by) { pt[1] -= by; };
  up(s.head, 2);
  up(s.hand_b, 2);
  up(s.hand_f, 2);
  up(s.tip, 2);
  return s;
}

Picture Figure(Attire look, const FoeSkeleton& s) {
  Picture p(48, 64);
  const float hx = s.head[0], hy = s.head[1], px = s.hip[0], py = s.hip[1];
  const float sy = hy + 9;
  const float limb = look == kMaster ? 6 : 5;
  // Legs: the thrower's and the scout's wrapped to the knee, the master's
  // in dark trousers.
  Stroke(p, px - 3, py, s.knee_b[0], s.knee_b[1], limb, kClothShade);
  Stroke(p, s.knee_b[0], s.knee_b[1], s.foot_b[0], s.foot_b[1] - 2, limb - 1, kBoot);
  Stroke(p, px + 3, py, s.knee_f[0], s.knee_f[1], limb, look == kMaster ? kClothShade : kCloth);
  Stroke(p, s.knee_f[0], s.knee_f[1], s.foot_f[0], s.foot_f[1] - 2, limb - 1, kBoot);
  // The back arm (bare for the scout).
  const uint8_t back_arm = look == kScout ? kSkinShade : kClothShade;
  Stroke(p, hx - 4, sy + 2, s.hand_b[0], s.hand_b[1], limb - 1, back_arm);
  pixelart::FillEllipse(p, s.hand_b[0], s.hand_b[1], 2.5f, 2.5f, kSkinShade);
  if (look == kScout) Stroke(p, s.hand_b[0], s.hand_b[1], s.hand_b[0] - 4, s.hand_b[1] + 7, 2, kBlade);
  // The body.
  switch (look) {
    case kThrower:
      // A short cloak over the shoulders, a vest, a belt with knife hilts.
      pixelart::FillPolygon(p, {{hx - 9, sy - 1}, {hx + 5, sy - 1}, {px - 2, py - 4}, {px - 14, py + 2}}, kExtraShade);
      pixelart::FillPolygon(p, {{hx - 6, sy}, {hx + 7, sy}, {px + 7, py + 3}, {px - 7, py + 3}}, kCloth);
      pixelart::FillRect(p, int(px) - 7, int(py) - 3, 14, 3, kBoot);
      for (int k = -1; k <= 2; ++k) pixelart::FillRect(p, int(px) + 3 * k - 1, int(py) - 7, 1, 4, kBlade);
      break;
    case kScout:
      // A sleeveless tunic, a bandolier of knives, a sash.
      pixelart::FillPolygon(p, {{hx - 6, sy}, {hx + 6, sy}, {px + 6, py + 4}, {px - 6, py + 4}}, kCloth);
      Stroke(p, hx + 5, sy, px - 6, py - 1, 3, kBoot);
      for (int k = 1; k <= 3; ++k) {
        const float t = float(k) / 4;
        const float bx = hx + 5 + (px - 11 - hx) * t, by = sy + (py - 1 - sy) * t;
        Stroke(p, bx, by - 2, bx + 2, by - 5, 1, kBlade);
      }
      pixelart::FillRect(p, int(px) - 6, int(py) - 2, 12, 3, kExtra);
      break;
    case kMaster:
      // A long coat to the shins with a high collar, a gold-edged sash.
      pixelart::FillPolygon(p, {{hx - 8, sy}, {hx + 8, sy}, {px + 11, py + 14}, {px - 11, py + 14}}, kCloth);
      pixelart::FillPolygon(p, {{hx - 1, sy}, {hx + 1, sy}, {px + 1, py + 14}, {px - 1, py + 14}}, kClothShade);
      pixelart::FillPolygon(p, {{hx - 7, sy - 4}, {hx - 3, sy - 4}, {hx - 2, sy + 2}, {hx - 8, sy + 2}}, kClothShade);
      pixelart::FillRect(p, int(px) - 9, int(py) - 3, 18, 3, kExtra);
      pixelart::FillRect(p, int(px) - 9, int(py), 18, 1, kGold);
      break;
  }
  // The head.
  pixelart::FillEllipse(p, hx, hy, look == kMaster ? 6.5f : 7, 8, kSkin);
  switch (look) {
    case kThrower:
      // A hood, its point falling behind.
      pixelart::FillEllipse(p, hx - 1, hy - 2, 8.5f, 8, kExtraShade);
      pixelart::FillEllipse(p, hx + 2, hy + 1, 5, 6, kSkin);
      Stroke(p, hx - 7, hy - 2, hx - 12, hy + 6, 3, kExtraShade);
      break;
    case kScout:
      // Dark hair, a bandana with two tails.
      pixelart::FillEllipse(p, hx - 1, hy - 3, 7.5f, 5, kHair);
      pixelart::FillRect(p, int(hx) - 7, int(hy) - 5, 14, 3, kExtra);
      Stroke(p, hx - 7, hy - 4, hx - 13, hy - 1, 2, kExtra);
      Stroke(p, hx - 7, hy - 3, hx - 12, hy + 3, 2, kExtra);
      break;
    case kMaster:
      // Long hair tied back, a white mask with red marks under the eyes.
      Stroke(p, hx - 3, hy - 6, hx - 12, hy + 10, 4, kMetal);
      pixelart::FillEllipse(p, hx - 1, hy - 4, 7, 5, kMetal);
      pixelart::FillEllipse(p, hx + 2, hy + 1, 5, 6.5f, kEye);
      pixelart::FillRect(p, int(hx) + 1, int(hy) + 3, 5, 1, kExtra);
      pixelart::FillRect(p, int(hx) + 1, int(hy) + 5, 4, 1, kExtra);
      break;
  }
  pixelart::FillRect(p, int(hx) + 2, int(hy) - 1, 2, 2, kLine);
  // The weapon from the front hand.
  const float fx = s.hand_f[0], fy = s.hand_f[1], dx = s.tip[0] - fx, dy = s.tip[1] - fy;
  if (look == kMaster) {
    // A long curved blade with a gold guard.
    Stroke(p, fx, fy, fx + dx * 0.6f, fy + dy * 0.6f, 2, kBlade);
    Stroke(p, fx + dx * 0.6f, fy + dy * 0.6f, fx + dx * 0.85f + dy * 0.1f, fy + dy * 0.85f - dx * 0.1f, 2, kBlade);
    Stroke(p, fx - dy / 10, fy + dx / 10, fx + dy / 10, fy - dx / 10, 2, kGold);
  } else {
    // A throwing knife: a short blade, point out.
    Stroke(p, fx, fy, fx + dx / 5, fy + dy / 5, 2, kBlade);
    pixelart::FillRect(p, int(fx) - 1, int(fy) - 1, 2, 2, kBoot);
  }
  const uint8_t front_arm = look == kScout ? kSkin : kCloth;
  Stroke(p, hx + 3, sy + 2, fx, fy, limb - 1, front_arm);
  pixelart::FillEllipse(p, fx, fy, 2.5f, 2.5f, kSkin);
  pixelart::Outline(p, kLine);
  return p;
}

// The shade row: every colour a dark violet, the outline black.
void ShadeRow(uint16_t* row) {
  const uint16_t black = Rgb(1, 1, 1), shade = Rgb(4, 2, 7), light = Rgb(7, 5, 11);
  row[0] = 0xF000;
  row[1] = uint16_t(0xF000 | black);
  for (int i = 2; i < 15; ++i) row[i] = uint16_t(0xF000 | (i % 2 == 0 ? light : shade));
}

}  // namespace

void DrawKnives(std::vector<Page>& pages, ProgramData& program) {
  for (uint32_t look = 0; look < 3; ++look)
    for (uint32_t pose = 0; pose < sp::kFoePoses; ++pose) {
      const uint32_t stance = pose == sp::kFoeLie ? uint32_t(sp::kFoeStand) : pose;
      FoeSkeleton s = FoeSkeletonOf(stance);
      if (look == kMaster) s = Taller(s);
      const Picture up = Figure(Attire(look), s);
      PutPicture(pages, sp::PageTile(sp::kKnifePages[look], pose), pose == sp::kFoeLie ? LaidDown(up) : up);
    }
  ShadeRow(&program.object_palette[size_t(sp::kKnifeShadePalette) * 16]);
}

}  // namespace birch_data
