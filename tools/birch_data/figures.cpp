// The figures outside the fight (placeholder art of ours) at the tile codes
// of titles/birch/data/figure_sprites.h: the townsfolk of enemy type 17 (a
// farmhand in a straw hat and a smock, a woman in a headscarf and a long
// dress with an apron), the pedlar of type 23 bent under a great sack with
// a staff, the shadow double of type 22 (a hooded fighter all in dark
// blues with pale eyes, fading away in its last poses) and the backward
// rider of type 24, hooded, seated and turning to wave back. The shadow's
// palette row is set here too. Colour indices are those of the figures'
// palettes (sprites.cpp).
#include "titles/birch/data/figure_sprites.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::Picture;
using pixelart::Rgb;
using pixelart::Stroke;
namespace sp = birch::sprites;

using namespace figure_ink;

// Townsfolk, pedlar and shadow: whose figure a picture is.
enum class Who { kFarmhand, kWoman, kPedlar, kShadow };

// A standing figure in a skeleton of the enemies' poses.
Picture Townsfolk(Who who, const FoeSkeleton& s) {
  Picture p(48, 64);
  const float hx = s.head[0], hy = s.head[1], px = s.hip[0], py = s.hip[1];
  const float sy = hy + 9;
  const bool woman = who == Who::kWoman, shadow = who == Who::kShadow;
  // The pedlar's sack rides on his back, behind everything.
  if (who == Who::kPedlar) {
    pixelart::FillEllipse(p, hx - 9, sy + 6, 9, 11, kExtra);
    pixelart::FillEllipse(p, hx - 11, sy + 9, 5, 6, kExtraShade);
    Stroke(p, hx - 3, sy - 2, hx - 13, sy - 4, 2, kExtraShade);  // the tie at its neck
  }
  // Legs (hidden to the ankles under the woman's dress).
  Stroke(p, px - 3, py, s.knee_b[0], s.knee_b[1], 5, kClothShade);
  Stroke(p, s.knee_b[0], s.knee_b[1], s.foot_b[0], s.foot_b[1] - 2, 4, kBoot);
  Stroke(p, px + 3, py, s.knee_f[0], s.knee_f[1], 5, shadow ? kCloth : kHair);
  Stroke(p, s.knee_f[0], s.knee_f[1], s.foot_f[0], s.foot_f[1] - 2, 4, kBoot);
  // The back arm.
  Stroke(p, hx - 4, sy + 2, s.hand_b[0], s.hand_b[1], 4, kClothShade);
  pixelart::FillEllipse(p, s.hand_b[0], s.hand_b[1], 2.5f, 2.5f, kSkinShade);
  // The body: a smock to the thigh, a dress to the ankles with an apron,
  // a close dark tunic with a pale sash.
  if (woman) {
    pixelart::FillPolygon(p, {{hx - 6, sy}, {hx + 6, sy}, {px + 11, 60}, {px - 11, 60}}, kCloth);
    pixelart::FillPolygon(p, {{hx - 3, sy + 6}, {hx + 5, sy + 6}, {px + 6, 56}, {px - 2, 56}}, kMetal);
  } else if (shadow) {
    pixelart::FillPolygon(p, {{hx - 7, sy}, {hx + 7, sy}, {px + 6, py + 3}, {px - 6, py + 3}}, kCloth);
    Stroke(p, hx + 6, sy + 1, px - 5, py - 2, 2, kBlade);
  } else {
    pixelart::FillPolygon(p, {{hx - 7, sy}, {hx + 7, sy}, {px + 9, py + 7}, {px - 9, py + 7}}, kCloth);
    pixelart::FillRect(p, int(px) - 8, int(py) - 3, 16, 2, kBoot);  // a rope belt
  }
  // The head and what covers it.
  pixelart::FillEllipse(p, hx, hy, 6.5f, 7.5f, kSkin);
  switch (who) {
    case Who::kFarmhand:  // a broad straw hat
      pixelart::FillEllipse(p, hx, hy - 5, 6, 4, kExtra);
      pixelart::FillRect(p, int(hx) - 11, int(hy) - 3, 22, 2, kExtra);
      pixelart::FillRect(p, int(hx) - 6, int(hy) - 4, 12, 1, kExtraShade);
      break;
    case Who::kWoman:  // a headscarf over long hair
      pixelart::FillEllipse(p, hx - 4, hy + 3, 4, 8, kHair);
      pixelart::FillEllipse(p, hx - 1, hy - 3, 8, 6, kExtra);
      Stroke(p, hx - 6, hy + 1, hx - 9, hy + 7, 2, kExtraShade);
      break;
    case Who::kPedlar:  // bare-headed, a beard
      pixelart::FillEllipse(p, hx - 1, hy - 5, 7, 3.5f, kHair);
      pixelart::FillEllipse(p, hx + 2, hy + 5, 4.5f, 3, kHair);
      break;
    case Who::kShadow:  // a cowl that hides all but the eyes
      pixelart::FillEllipse(p, hx - 1, hy - 1, 8.5f, 9, kClothShade);
      pixelart::FillEllipse(p, hx + 2, hy + 1, 5, 5.5f, kSkinShade);
      break;
  }
  if (shadow) {
    pixelart::FillRect(p, int(hx) + 2, int(hy) - 1, 3, 2, kEye);
    pixelart::FillRect(p, int(hx) + 6, int(hy) - 1, 1, 2, kEye);
  } else {
    pixelart::FillRect(p, int(hx) + 2, int(hy) - 1, 2, 2, kLine);
  }
  // The front arm, and what its hand holds: the pedlar's staff; the
  // shadow's bare hand is a claw of pale nails.
  const float fx = s.hand_f[0], fy = s.hand_f[1];
  if (who == Who::kPedlar) Stroke(p, fx + 2, fy - 10, fx - 2, 62, 2, kExtraShade);
  Stroke(p, hx + 3, sy + 2, fx, fy, 4, kCloth);
  pixelart::FillEllipse(p, fx, fy, 2.5f, 2.5f, kSkin);
  if (shadow) pixelart::FillRect(p, int(fx) + 2, int(fy) - 1, 2, 3, kBlade);
  pixelart::Outline(p, kLine);
  return p;
}

Picture Pose(Who who, uint32_t pose) { return Townsfolk(who, FoeSkeletonOf(pose)); }

// A skeleton bent forward under a load: the head and hands lower.
FoeSkeleton Bent(uint32_t pose) {
  FoeSkeleton s = FoeSkeletonOf(pose);
  s.head[0] += 3, s.head[1] += 4;
  s.hand_f[1] += 2;
  return s;
}

// Hands together before the chest.
FoeSkeleton Clapping() {
  FoeSkeleton s = FoeSkeletonOf(sp::kFoeStand);
  s.hand_b[0] = 29, s.hand_b[1] = 27;
  s.hand_f[0] = 32, s.hand_f[1] = 25;
  return s;
}

// The shadow fading away: a regular share of its pixels gone.
Picture Faded(const Picture& p, int keep_of_4) {
  Picture f = p;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (((x + 2 * y) & 3) >= keep_of_4) f.Set(x, y, pixelart::kClear);
  return f;
}

// The backward rider seated astride (its mount is drawn beneath it), hands
// on the reins at rest; waving, it turns and raises its back arm.
Picture BackRider(uint32_t pose) {
  Picture p(48, 64);
  const bool wave = pose != sp::kBackRest;
  const float hx = wave ? 21 : 24, hy = 14, px = 24, py = 44;
  const float sy = hy + 9;
  // Legs astride: the back one hangs, the front one forward on the mount.
  Stroke(p, px - 3, py, 12, 52, 6, kClothShade);
  Stroke(p, 12, 52, 12, 60, 5, kBoot);
  Stroke(p, px + 3, py, 34, 50, 6, kCloth);
  Stroke(p, 34, 50, 34, 60, 5, kBoot);
  // The back arm: on the reins, or raised high in a wave.
  const float bx = wave ? (pose == sp::kBackWaveA ? 8 : 12) : 30, by = wave ? (pose == sp::kBackWaveA ? 2 : 6) : 36;
  Stroke(p, hx - 4, sy + 2, bx, by, 5, kClothShade);
  pixelart::FillEllipse(p, bx, by, 3, 3, kSkinShade);
  // A long coat over the saddle, a belt.
  pixelart::FillPolygon(p, {{hx - 8, sy}, {hx + 8, sy}, {px + 11, py + 4}, {px - 11, py + 4}}, kCloth);
  pixelart::FillRect(p, int(px) - 9, int(py) - 8, 18, 3, kBoot);
  // A hood, the face turned back over the shoulder when it waves.
  pixelart::FillEllipse(p, hx, hy, 8.5f, 9, kExtra);
  pixelart::FillEllipse(p, wave ? hx - 2 : hx + 2, hy + 1, 5, 6, kSkin);
  pixelart::FillRect(p, wave ? int(hx) - 5 : int(hx) + 3, int(hy) - 1, 2, 2, kLine);
  // The front hand on the reins.
  Stroke(p, hx + 3, sy + 2, 36, 36, 5, kCloth);
  pixelart::FillEllipse(p, 36, 36, 2.5f, 2.5f, kSkin);
  Stroke(p, 36, 36, 46, 40, 1, kBoot);
  pixelart::Outline(p, kLine);
  return p;
}

// The shadow's row: dark blues, a pale edge to its blades and its eyes.
void ShadowRow(uint16_t* row) {
  const uint16_t colours[15] = {Rgb(1, 1, 2),   Rgb(1, 1, 2),  Rgb(4, 4, 8),   Rgb(3, 3, 6),   Rgb(2, 2, 4),
                                Rgb(3, 3, 7),   Rgb(2, 2, 5),  Rgb(5, 5, 9),   Rgb(3, 3, 6),   Rgb(1, 1, 3),
                                Rgb(10, 10, 15), Rgb(8, 6, 12), Rgb(14, 14, 15), Rgb(6, 4, 10), Rgb(4, 3, 7)};
  for (int i = 0; i < 15; ++i) row[i] = uint16_t(0xF000 | colours[i]);
}

}  // namespace

void DrawFigures(std::vector<Page>& pages, ProgramData& program) {
  ShadowRow(&program.object_palette[size_t(sp::kShadowPalette) * 16]);
  struct Placed {
    uint32_t pose;
    Picture picture;
  };
  const Placed town[] = {
      {sp::kTownStand, Pose(Who::kFarmhand, sp::kFoeStand)},
      {sp::kTownCheerA, Pose(Who::kFarmhand, sp::kFoeCheer)},
      {sp::kTownCheerB, Pose(Who::kFarmhand, sp::kFoeTaunt)},
      {sp::kTownWalkA, Pose(Who::kFarmhand, sp::kFoeWalkA)},
      {sp::kTownWalkB, Pose(Who::kFarmhand, sp::kFoeWalkB)},
      {sp::kTownRunA, Pose(Who::kFarmhand, sp::kFoeRun)},
      {sp::kTownRunB, Pose(Who::kFarmhand, sp::kFoeWalkA)},
      {sp::kTownClap, Townsfolk(Who::kFarmhand, Clapping())},
      {sp::kTownBow, Pose(Who::kFarmhand, sp::kFoeCrouch)},
      {sp::kTownFall, Pose(Who::kFarmhand, sp::kFoeLaunch)},
      {sp::kTownLie, LaidDown(Pose(Who::kFarmhand, sp::kFoeStand))},
      {sp::kWomanWaveA, Pose(Who::kWoman, sp::kFoeCheer)},
      {sp::kWomanWaveB, Pose(Who::kWoman, sp::kFoeStand)},
      {sp::kPedlarWalkA, Townsfolk(Who::kPedlar, Bent(sp::kFoeWalkA))},
      {sp::kPedlarWalkB, Townsfolk(Who::kPedlar, Bent(sp::kFoeWalkB))},
      {sp::kPedlarStand, Townsfolk(Who::kPedlar, Bent(sp::kFoeStand))},
      {sp::kPedlarGive, Townsfolk(Who::kPedlar, Bent(sp::kFoeGrab))},
  };
  for (const Placed& f : town) PutPicture(pages, sp::TownTile(f.pose), f.picture);
  const Picture stand = Pose(Who::kShadow, sp::kFoeStand);
  const Placed shadow[] = {
      {sp::kShadowRunA, Pose(Who::kShadow, sp::kFoeRun)},
      {sp::kShadowRunB, Pose(Who::kShadow, sp::kFoeWalkA)},
      {sp::kShadowWindUp, Pose(Who::kShadow, sp::kFoeWindUp)},
      {sp::kShadowStrike, Pose(Who::kShadow, sp::kFoeStrike)},
      {sp::kShadowFadeA, Faded(stand, 2)},
      {sp::kShadowFadeB, Faded(stand, 1)},
  };
  for (const Placed& f : shadow) PutPicture(pages, sp::ShadowTile(f.pose), f.picture);
  for (uint32_t pose = 0; pose < sp::kBackRiderPoses; ++pose)
    PutPicture(pages, sp::BackRiderTile(pose), BackRider(pose));
}

}  // namespace birch_data
