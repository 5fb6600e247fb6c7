// Enemy types 15 and 16 (placeholder art of ours): the keep's lord, a
// broad figure in black plate with a horned crown, a grey beard, a long
// crimson cape and a great iron hammer, drawn in the enemies' poses with
// the hammer low and, for its ready stance, raised; and the bird man, a
// lean figure under a hooked yellow beak with a feather crest, brown
// feathered wings on its back and bare talons, walking, perched, diving
// with its wings spread and striking with its talons or a wing. Colour
// indices are those of the figures' palettes.
#include <algorithm>
#include <cmath>

#include "titles/birch/data/enemy_sprites.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::Picture;
using pixelart::Stroke;
namespace sp = birch::sprites;

using namespace figure_ink;

// ---- The lord ----------------------------------------------------------------------------------

// raised: the hammer over the shoulder, head up.
Picture Lord(const FoeSkeleton& s, bool raised) {
  Picture p(48, 64);
  const float hx = s.head[0], hy = s.head[1] + 2, px = s.hip[0], py = s.hip[1];
  const float sy = hy + 9;
  // The cape behind everything, to the ankles.
  pixelart::FillPolygon(p, {{hx - 7, sy - 1}, {hx + 3, sy - 1}, {px + 2, 63}, {px - 17, 62}}, kExtraShade);
  pixelart::FillPolygon(p, {{hx - 6, sy}, {hx - 1, sy}, {px - 5, 62}, {px - 15, 61}}, kExtra);
  // Legs in greaves.
  Stroke(p, px - 4, py, s.knee_b[0], s.knee_b[1], 8, kMetalDark);
  Stroke(p, s.knee_b[0], s.knee_b[1], s.foot_b[0], s.foot_b[1] - 3, 7, kBoot);
  Stroke(p, px + 4, py, s.knee_f[0], s.knee_f[1], 8, kMetal);
  Stroke(p, s.knee_f[0], s.knee_f[1], s.foot_f[0], s.foot_f[1] - 3, 7, kBoot);
  // The back arm in a pauldron.
  Stroke(p, hx - 5, sy + 2, s.hand_b[0], s.hand_b[1], 7, kMetalDark);
  pixelart::FillEllipse(p, s.hand_b[0], s.hand_b[1], 3, 3, kMetalDark);
  // A broad breastplate over a purple surcoat, a gold belt.
  pixelart::FillPolygon(p, {{hx - 12, sy}, {hx + 12, sy}, {px + 11, py + 7}, {px - 11, py + 7}}, kCloth);
  pixelart::FillPolygon(p, {{hx - 11, sy}, {hx + 11, sy}, {px + 9, py - 5}, {px - 9, py - 5}}, kMetal);
  pixelart::FillRect(p, int(hx) - 1, int(sy) + 2, 2, int(py - sy) - 8, kMetalDark);
  pixelart::FillRect(p, int(px) - 10, int(py) - 4, 20, 3, kGold);
  pixelart::FillEllipse(p, hx - 10, sy + 1, 5, 4, kMetalDark);
  pixelart::FillEllipse(p, hx + 10, sy + 1, 5, 4, kMetalDark);
  // The head: a grey beard, a horned helm under a gold crown.
  pixelart::FillEllipse(p, hx, hy, 7, 8, kSkin);
  pixelart::FillEllipse(p, hx + 1, hy + 6, 7, 5, kHair);
  pixelart::FillEllipse(p, hx, hy - 3, 8.5f, 6, kMetal);
  Stroke(p, hx - 7, hy - 5, hx - 12, hy - 13, 3, kBlade);
  Stroke(p, hx + 7, hy - 5, hx + 11, hy - 13, 3, kBlade);
  for (int k = -1; k <= 1; ++k)
    pixelart::FillPolygon(p, {{hx + 4 * k - 2, hy - 7}, {hx + 4 * k + 2, hy - 7}, {hx + 4 * k, hy - 12}}, kGold);
  pixelart::FillRect(p, int(hx) - 6, int(hy) - 8, 12, 2, kGold);
  pixelart::FillRect(p, int(hx) + 2, int(hy) - 1, 3, 2, kLine);
  // The great hammer: a long haft from the front hand, a heavy iron head.
  const float fx = s.hand_f[0], fy = s.hand_f[1];
  float tx = s.tip[0], ty = s.tip[1];
  if (raised) tx = hx - 10, ty = hy - 12;
  const float dx = tx - fx, dy = ty - fy;
  Stroke(p, fx - dx * 0.2f, fy - dy * 0.2f, tx, ty, 3, kHair);
  const float len = std::max(1.0f, std::abs(dx) + std::abs(dy));
  const float nx = -dy / len * 7, ny = dx / len * 7;
  pixelart::FillPolygon(p, {{tx - nx - dx / len * 3, ty - ny - dy / len * 3}, {tx + nx - dx / len * 3, ty + ny - dy / len * 3},
                            {tx + nx + dx / len * 5, ty + ny + dy / len * 5}, {tx - nx + dx / len * 5, ty - ny + dy / len * 5}},
                        kMetal);
  pixelart::FillRect(p, int(tx) - 1, int(ty) - 1, 3, 3, kGold);
  // The front arm over the body, in plate.
  Stroke(p, hx + 5, sy + 2, fx, fy, 7, kMetal);
  pixelart::FillEllipse(p, fx, fy, 3, 3, kMetalDark);
  pixelart::Outline(p, kLine);
  return p;
}

// ---- The bird man ------------------------------------------------------------------------------

enum class Wings { kFolded, kHalf, kSpread, kDown, kForward };

void Wing(Picture& p, float sx, float sy, float tx, float ty) {
  pixelart::FillPolygon(p, {{sx, sy - 1}, {sx + 4, sy + 2}, {tx, ty}}, kExtraShade);
  pixelart::FillPolygon(p, {{sx, sy + 2}, {tx, ty}, {(sx + tx) / 2 - 3, (sy + ty) / 2 + 11}, {sx - 2, sy + 10}}, kExtra);
  // Feather tips.
  for (int k = 1; k <= 3; ++k) {
    const float t = 0.5f + 0.15f * float(k);
    Stroke(p, sx + (tx - sx) * t, sy + (ty - sy) * t, sx + (tx - sx) * t - 2, sy + (ty - sy) * t + 6, 2, kExtraShade);
  }
}

Picture Bird(const FoeSkeleton& s, Wings wings) {
  Picture p(48, 64);
  const float hx = s.head[0], hy = s.head[1], px = s.hip[0], py = s.hip[1];
  const float sy = hy + 9;
  // The wings on the back, behind the body.
  switch (wings) {
    case Wings::kFolded: Wing(p, hx - 4, sy, px - 12, py + 8); break;
    case Wings::kHalf: Wing(p, hx - 4, sy, hx - 20, sy - 6); break;
    case Wings::kSpread:
      Wing(p, hx - 4, sy, hx - 22, sy - 16);
      Wing(p, hx + 2, sy, hx + 10, sy - 18);
      break;
    case Wings::kDown: Wing(p, hx - 4, sy, hx - 20, sy + 18); break;
    case Wings::kForward: Wing(p, hx - 2, sy, hx + 22, sy + 6); break;
  }
  // Thin legs with talons.
  Stroke(p, px - 2, py, s.knee_b[0], s.knee_b[1], 4, kClothShade);
  Stroke(p, s.knee_b[0], s.knee_b[1], s.foot_b[0], s.foot_b[1] - 2, 3, kMetal);
  Stroke(p, px + 2, py, s.knee_f[0], s.knee_f[1], 4, kCloth);
  Stroke(p, s.knee_f[0], s.knee_f[1], s.foot_f[0], s.foot_f[1] - 2, 3, kMetal);
  for (const float* f : {s.foot_b, s.foot_f}) {
    Stroke(p, f[0], f[1] - 2, f[0] + 4, f[1], 1.5f, kBoot);
    Stroke(p, f[0], f[1] - 2, f[0] - 3, f[1], 1.5f, kBoot);
  }
  // The back arm.
  Stroke(p, hx - 3, sy + 2, s.hand_b[0], s.hand_b[1], 4, kSkinShade);
  // A feathered tunic, ragged at the hem.
  pixelart::FillPolygon(p, {{hx - 7, sy}, {hx + 7, sy}, {px + 8, py + 5}, {px - 8, py + 5}}, kCloth);
  for (int k = -3; k <= 3; k += 2)
    pixelart::FillPolygon(p, {{px + 2.0f * k - 2, py + 4}, {px + 2.0f * k + 2, py + 4}, {px + 2.0f * k, py + 9}},
                          kClothShade);
  Stroke(p, hx - 2, sy + 3, px - 1, py - 2, 2, kClothShade);
  // The head: a feather crest and a hooked beak.
  pixelart::FillEllipse(p, hx, hy, 6.5f, 7, kSkin);
  pixelart::FillPolygon(p, {{hx - 6, hy - 4}, {hx + 2, hy - 7}, {hx - 12, hy - 12}}, kHair);
  pixelart::FillPolygon(p, {{hx - 4, hy - 6}, {hx + 4, hy - 6}, {hx - 6, hy - 15}}, kHair);
  pixelart::FillPolygon(p, {{hx + 3, hy - 2}, {hx + 14, hy + 1}, {hx + 10, hy + 5}, {hx + 3, hy + 3}}, kGold);
  pixelart::FillRect(p, int(hx) + 10, int(hy) + 3, 2, 3, kGold);
  pixelart::FillRect(p, int(hx) + 1, int(hy) - 2, 2, 2, kLine);
  // The front arm, clawed.
  const float fx = s.hand_f[0], fy = s.hand_f[1];
  Stroke(p, hx + 3, sy + 2, fx, fy, 4, kSkin);
  Stroke(p, fx, fy, fx + 4, fy + 2, 1.5f, kBoot);
  Stroke(p, fx, fy, fx + 3, fy - 3, 1.5f, kBoot);
  pixelart::Outline(p, kLine);
  return p;
}

// Diving: the body level, head forward, wings spread (up or down).
Picture BirdFlying(bool up) {
  Picture p(48, 64);
  const float y = 34;
  if (up) {
    Wing(p, 24, y - 2, 8, y - 26);
    Wing(p, 28, y - 2, 36, y - 26);
  } else {
    Wing(p, 24, y, 6, y + 16);
    Wing(p, 28, y, 40, y + 18);
  }
  pixelart::FillEllipse(p, 24, y, 14, 5, kCloth);
  Stroke(p, 12, y, 2, y + 4, 4, kClothShade);
  Stroke(p, 14, y + 3, 4, y + 10, 3, kMetal);  // the legs trailing
  pixelart::FillEllipse(p, 39, y - 2, 6, 5.5f, kSkin);
  pixelart::FillPolygon(p, {{35, y - 6}, {41, y - 7}, {28, y - 12}}, kHair);
  pixelart::FillPolygon(p, {{43, y - 4}, {47, y - 1}, {43, y + 1}}, kGold);
  pixelart::FillRect(p, 40, int(y) - 4, 2, 2, kLine);
  pixelart::Outline(p, kLine);
  return p;
}

Picture BirdPose(uint32_t pose) {
  auto at = [](uint32_t foe) { return FoeSkeletonOf(foe); };
  switch (pose) {
    case sp::kBirdPerchA: return Bird(at(sp::kFoeCrouch), Wings::kFolded);
    case sp::kBirdPerchB: return Bird(at(sp::kFoeCrouch), Wings::kHalf);
    case sp::kBirdWalkA: return Bird(at(sp::kFoeWalkA), Wings::kFolded);
    case sp::kBirdWalkB: return Bird(at(sp::kFoeWalkB), Wings::kFolded);
    case sp::kBirdFlyA: return BirdFlying(true);
    case sp::kBirdFlyB: return BirdFlying(false);
    case sp::kBirdPause: return Bird(at(sp::kFoeStandB), Wings::kHalf);
    case sp::kBirdKickWind: return Bird(at(sp::kFoeCrouch), Wings::kSpread);
    case sp::kBirdKick: return Bird(at(sp::kFoeKick), Wings::kSpread);
    case sp::kBirdSlashWind: return Bird(at(sp::kFoeWindUp), Wings::kSpread);
    case sp::kBirdSlash: return Bird(at(sp::kFoeStrike), Wings::kForward);
    case sp::kBirdFlinchHeavy: return Bird(at(sp::kFoeHeavy), Wings::kDown);
    case sp::kBirdFlinchLight: return Bird(at(sp::kFoeFlinch), Wings::kHalf);
    case sp::kBirdKnockBack: return Bird(at(sp::kFoeFlinch), Wings::kSpread);
    case sp::kBirdKnockDown: return Bird(at(sp::kFoeLaunch), Wings::kSpread);
    case sp::kBirdLie: return LaidDown(Bird(at(sp::kFoeStand), Wings::kFolded));
    case sp::kBirdSitUp: return Bird(at(sp::kFoeCrouch), Wings::kDown);
    case sp::kBirdCrouch: return Bird(at(sp::kFoeCrouch), Wings::kFolded);
    default: return Bird(at(sp::kFoeStandB), Wings::kFolded);
  }
}

}  // namespace

void DrawKeepLordAndBirdMen(std::vector<Page>& pages) {
  for (uint32_t pose = 0; pose < sp::kFoePoses; ++pose) {
    const bool lying = pose == sp::kFoeLie;
    const Picture up = Lord(FoeSkeletonOf(lying ? uint32_t(sp::kFoeStand) : pose), false);
    PutPicture(pages, sp::PageTile(sp::kLordPage, pose), lying ? LaidDown(up) : up);
  }
  const uint32_t kReady[sp::kReadyPoses] = {sp::kFoeStand, sp::kFoeStandB, sp::kFoeWalkA, sp::kFoeWalkB};
  for (uint32_t pose = 0; pose < sp::kReadyPoses; ++pose)
    PutPicture(pages, sp::PageTile(sp::kLordReadyPage, pose), Lord(FoeSkeletonOf(kReady[pose]), true));
  for (uint32_t pose = 0; pose < sp::kBirdPoses; ++pose)
    PutPicture(pages, sp::PageTile(sp::kBirdManPage, pose), BirdPose(pose));
}

}  // namespace birch_data
