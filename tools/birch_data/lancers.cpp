// Enemy types 6 and 21 (placeholder art of ours): the lancer, in a
// pointed steel helm and mail with a long lance under a red pennant, and
// the patrol rider, in a broad-brimmed hat and a long coat with a short
// spear and a horn at the belt; each on foot in every pose of the enemies'
// list and riding, seated astride (its mount is drawn beneath it by the
// mount's own object). Colour indices are those of the figures' palettes.
#include "titles/birch/data/enemy_sprites.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::Picture;
using pixelart::Stroke;
namespace sp = birch::sprites;

using namespace figure_ink;

// Seated astride: the legs hang on both sides, the hips at the saddle.
FoeSkeleton Seated(float hx, float hy, float bx, float by, float fx, float fy, float tx, float ty) {
  return {{10, 60}, {12, 50}, {36, 60}, {34, 50}, {bx, by}, {fx, fy}, {hx, hy}, {24, 44}, {tx, ty}};
}

FoeSkeleton RiderSkeleton(uint32_t pose) {
  switch (pose) {
    case sp::kRideLean: return Seated(27, 15, 18, 40, 36, 36, 47, 16);
    case sp::kRideBack: return Seated(21, 14, 12, 40, 30, 38, 40, 4);
    case sp::kRideTurn: return Seated(24, 14, 14, 38, 34, 38, 26, 0);
    case sp::kRideRear: return Seated(22, 12, 10, 30, 36, 30, 44, 0);
    case sp::kRideBrace: return Seated(22, 14, 10, 38, 20, 34, 4, 22);
    case sp::kRideThrust: return Seated(28, 15, 22, 38, 44, 34, 47, 32);
    case sp::kRideSwing: return Seated(26, 14, 20, 30, 40, 26, 47, 8);
    case sp::kRideChop: return Seated(27, 16, 24, 26, 42, 34, 47, 46);
    case sp::kRideCharge: return Seated(30, 18, 20, 40, 40, 38, 47, 38);
    case sp::kRideHurtA: return Seated(18, 16, 8, 30, 28, 26, 30, 2);
    case sp::kRideHurtB: return Seated(16, 18, 6, 34, 26, 30, 22, 4);
    case sp::kRideHurtC: return Seated(20, 20, 10, 24, 32, 22, 40, 6);
    case sp::kRideHurtD: return Seated(14, 15, 4, 26, 24, 24, 12, 2);
    case sp::kRideHurtE: return Seated(22, 22, 12, 36, 34, 30, 44, 14);
    default: return Seated(24, 14, 16, 40, 34, 38, 46, 10);
  }
}

// kind 0 the lancer, 1 the patrol rider.
Picture Figure(uint32_t kind, const FoeSkeleton& s) {
  Picture p(48, 64);
  const float hx = s.head[0], hy = s.head[1], px = s.hip[0], py = s.hip[1];
  const float sy = hy + 9;
  const bool lancer = kind == 0;
  // Legs and boots (the coat hides the patrol rider's thighs).
  Stroke(p, px - 3, py, s.knee_b[0], s.knee_b[1], 6, kClothShade);
  Stroke(p, s.knee_b[0], s.knee_b[1], s.foot_b[0], s.foot_b[1] - 2, 5, kBoot);
  Stroke(p, px + 3, py, s.knee_f[0], s.knee_f[1], 6, lancer ? kMetalDark : kCloth);
  Stroke(p, s.knee_f[0], s.knee_f[1], s.foot_f[0], s.foot_f[1] - 2, 5, kBoot);
  // The weapon behind the body: the lance's long haft runs through both
  // hands; the patrol rider's spear is half as long.
  const float fx = s.hand_f[0], fy = s.hand_f[1];
  const float dx = s.tip[0] - fx, dy = s.tip[1] - fy;
  const float reach = lancer ? 1.6f : 0.7f;
  const float bx = fx - dx * reach, by = fy - dy * reach;
  Stroke(p, bx, by, s.tip[0], s.tip[1], 2, kHair);
  if (lancer) {
    pixelart::FillPolygon(p, {{s.tip[0], s.tip[1]}, {s.tip[0] - dx / 6, s.tip[1] - dy / 6},
                              {s.tip[0] - dx / 6 - 5, s.tip[1] - dy / 6 + 6}},
                          kExtra);  // the pennant
    pixelart::FillEllipse(p, s.tip[0], s.tip[1], 2, 2, kBlade);
  } else {
    pixelart::FillEllipse(p, s.tip[0], s.tip[1], 2.5f, 2.5f, kGold);
  }
  // The back arm.
  Stroke(p, hx - 4, sy + 2, s.hand_b[0], s.hand_b[1], 5, kClothShade);
  pixelart::FillEllipse(p, s.hand_b[0], s.hand_b[1], 2.5f, 2.5f, kSkinShade);
  // The body: mail over a tunic, or a long coat with a belt and a horn.
  if (lancer) {
    pixelart::FillPolygon(p, {{hx - 8, sy}, {hx + 8, sy}, {px + 8, py + 4}, {px - 8, py + 4}}, kCloth);
    pixelart::FillPolygon(p, {{hx - 7, sy}, {hx + 7, sy}, {px + 6, py - 3}, {px - 6, py - 3}}, kMetal);
    for (float y = sy + 3; y < py - 3; y += 4) pixelart::FillRect(p, int(px) - 5, int(y), 10, 1, kMetalDark);
  } else {
    pixelart::FillPolygon(p, {{hx - 8, sy}, {hx + 8, sy}, {px + 10, py + 10}, {px - 10, py + 10}}, kCloth);
    pixelart::FillPolygon(p, {{hx, sy}, {hx + 2, sy}, {px + 2, py + 10}, {px, py + 10}}, kClothShade);
    pixelart::FillRect(p, int(px) - 8, int(py) - 4, 16, 3, kBoot);
    pixelart::FillEllipse(p, px - 7, py, 3, 2, kGold);  // the horn
  }
  // The head and its gear.
  pixelart::FillEllipse(p, hx, hy, 7, 8, kSkin);
  if (lancer) {
    pixelart::FillPolygon(p, {{hx - 8, hy - 1}, {hx + 8, hy - 1}, {hx, hy - 14}}, kMetal);
    pixelart::FillRect(p, int(hx) - 8, int(hy) - 1, 16, 2, kMetalDark);
    pixelart::FillRect(p, int(hx) + 4, int(hy) - 1, 2, 6, kMetalDark);
  } else {
    pixelart::FillEllipse(p, hx, hy - 4, 6, 4, kExtra);
    pixelart::FillRect(p, int(hx) - 12, int(hy) - 3, 24, 2, kExtraShade);  // the brim
    pixelart::FillEllipse(p, hx + 2, hy + 5, 5, 2, kHair);                  // a moustache
  }
  pixelart::FillRect(p, int(hx) + 2, int(hy), 2, 2, kLine);
  // The front arm over the body.
  Stroke(p, hx + 3, sy + 2, fx, fy, 5, kCloth);
  pixelart::FillEllipse(p, fx, fy, 2.5f, 2.5f, kSkin);
  pixelart::Outline(p, kLine);
  return p;
}

}  // namespace

void DrawLancers(std::vector<Page>& pages) {
  for (uint32_t kind = 0; kind < 2; ++kind) {
    for (uint32_t pose = 0; pose < sp::kFoePoses; ++pose) {
      const Picture up = Figure(kind, FoeSkeletonOf(pose == sp::kFoeLie ? uint32_t(sp::kFoeStand) : pose));
      PutPicture(pages, sp::PageTile(sp::kLancerFootPages[kind], pose), pose == sp::kFoeLie ? LaidDown(up) : up);
    }
    for (uint32_t pose = 0; pose < sp::kRidePoses; ++pose)
      PutPicture(pages, sp::PageTile(sp::kLancerRiderPages[kind], pose), Figure(kind, RiderSkeleton(pose)));
  }
}

}  // namespace birch_data
