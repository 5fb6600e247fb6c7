// Enemy type 14, the general (placeholder art of ours): a tall commander in
// a blue-steel cuirass and a plumed, crested helm, a purple cloak flowing
// behind him and a broad sword; on foot in every pose of the enemies' list
// (palette 27) and seated in the saddle with his cloak over the mount's
// back (palette 28, the rider's own colours, which it loads at its set-up).
#include <algorithm>
#include <cmath>

#include "titles/birch/data/general_sprites.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::Picture;
using pixelart::Rgb;
using pixelart::Stroke;
namespace sp = birch::sprites;

// The colour indices of one palette row.
struct Ink {
  uint8_t line, face, face_shade, steel, steel_dark, gold, cloak, cloak_dark, plume, blade, boot, eye;
};
constexpr Ink kFootInk = {figure_ink::kLine,  figure_ink::kSkin,  figure_ink::kSkinShade, figure_ink::kMetal,
                          figure_ink::kMetalDark, figure_ink::kGold, figure_ink::kCloth, figure_ink::kClothShade,
                          figure_ink::kExtra, figure_ink::kBlade, figure_ink::kBoot, figure_ink::kEye};
namespace ri = sp::rider_ink;
constexpr Ink kRiderInk = {ri::kLine, ri::kFace, ri::kGold, ri::kBlue, ri::kBlueDark, ri::kGold, ri::kCloakLight,
                           ri::kCloak, ri::kPlume, ri::kWhite, ri::kBoot, ri::kLine};

// Seated astride: the legs hang on both sides, the hips at the saddle.
FoeSkeleton Seated(float hx, float hy, float bx, float by, float fx, float fy, float tx, float ty) {
  return {{10, 60}, {12, 50}, {36, 60}, {34, 50}, {bx, by}, {fx, fy}, {hx, hy}, {24, 44}, {tx, ty}};
}

FoeSkeleton RiderSkeleton(uint32_t pose) {
  switch (pose) {
    case sp::kRideLean: return Seated(27, 15, 18, 40, 36, 34, 46, 18);
    case sp::kRideBack: return Seated(21, 14, 12, 40, 30, 36, 40, 6);
    case sp::kRideTurn: return Seated(24, 14, 14, 38, 32, 36, 24, 2);
    case sp::kRideRear: return Seated(20, 12, 10, 30, 34, 24, 40, 2);
    case sp::kRideBrace: return Seated(22, 14, 10, 38, 32, 32, 30, 4);
    case sp::kRideThrust: return Seated(28, 15, 22, 38, 44, 32, 47, 30);
    case sp::kRideSwing: return Seated(25, 14, 18, 30, 34, 16, 20, 0);
    case sp::kRideChop: return Seated(28, 16, 24, 28, 42, 34, 47, 50);
    case sp::kRideCharge: return Seated(30, 17, 20, 40, 40, 26, 47, 6);
    case sp::kRideHurtA: return Seated(18, 16, 8, 30, 28, 26, 34, 14);
    case sp::kRideHurtB: return Seated(16, 18, 6, 34, 26, 30, 30, 20);
    case sp::kRideHurtC: return Seated(20, 20, 10, 24, 32, 22, 42, 12);
    case sp::kRideHurtD: return Seated(14, 15, 4, 26, 24, 24, 14, 6);
    case sp::kRideHurtE: return Seated(22, 22, 12, 36, 34, 30, 44, 18);
    default: return Seated(24, 14, 14, 40, 34, 36, 44, 16);
  }
}

Picture General(const FoeSkeleton& s, const Ink& k, bool seated) {
  Picture p(48, 64);
  const float hx = s.head[0], hy = s.head[1], px = s.hip[0], py = s.hip[1];
  const float sy = hy + 9;
  // The cloak behind everything, falling from the shoulders.
  const float hem = seated ? py + 8 : 58;
  pixelart::FillPolygon(p, {{hx - 5, sy - 1}, {hx + 3, sy - 1}, {px - 6, hem}, {px - 18, hem - 2}}, k.cloak_dark);
  pixelart::FillPolygon(p, {{hx - 5, sy}, {hx - 1, sy}, {px - 8, hem - 1}, {px - 15, hem - 3}}, k.cloak);
  // Legs: steel greaves over the boots.
  Stroke(p, px - 3, py, s.knee_b[0], s.knee_b[1], 6, k.steel_dark);
  Stroke(p, s.knee_b[0], s.knee_b[1], s.foot_b[0], s.foot_b[1] - 2, 5, k.boot);
  Stroke(p, px + 3, py, s.knee_f[0], s.knee_f[1], 6, k.steel);
  Stroke(p, s.knee_f[0], s.knee_f[1], s.foot_f[0], s.foot_f[1] - 2, 5, k.boot);
  // The back arm.
  Stroke(p, hx - 4, sy + 2, s.hand_b[0], s.hand_b[1], 5, k.steel_dark);
  pixelart::FillEllipse(p, s.hand_b[0], s.hand_b[1], 2.5f, 2.5f, k.boot);
  // The cuirass with a gold rim and a belt, a skirt of plates below it.
  pixelart::FillPolygon(p, {{hx - 8, sy}, {hx + 8, sy}, {px + 8, py + 5}, {px - 8, py + 5}}, k.steel_dark);
  pixelart::FillPolygon(p, {{hx - 7, sy}, {hx + 7, sy}, {px + 6, py - 2}, {px - 6, py - 2}}, k.steel);
  Stroke(p, hx - 7, sy, hx + 7, sy, 2, k.gold);
  pixelart::FillRect(p, int(px) - 7, int(py) - 3, 14, 2, k.gold);
  pixelart::FillEllipse(p, (hx + px) / 2 + 1, (sy + py) / 2, 2, 2, k.gold);  // the badge of rank
  // Pauldrons.
  pixelart::FillEllipse(p, hx - 6, sy + 1, 4, 3, k.gold);
  // The head in a crested helm with a tall plume.
  pixelart::FillEllipse(p, hx, hy + 1, 6, 7, k.face);
  pixelart::FillEllipse(p, hx, hy - 3, 7, 5, k.steel);
  pixelart::FillRect(p, int(hx) - 7, int(hy) - 1, 14, 2, k.gold);
  pixelart::FillPolygon(p, {{hx - 3, hy - 7}, {hx + 3, hy - 7}, {hx - 6, hy - 16}, {hx - 10, hy - 12}}, k.plume);
  pixelart::FillRect(p, int(hx) + 2, int(hy) + 1, 2, 2, k.eye);
  pixelart::FillRect(p, int(hx) - 1, int(hy) + 5, 5, 2, k.face_shade);  // the beard
  // The sword in the front hand: a broad blade to the tip, a gold guard.
  const float fx = s.hand_f[0], fy = s.hand_f[1];
  Stroke(p, fx, fy, s.tip[0], s.tip[1], 3, k.blade);
  const float gx = fx + (s.tip[0] - fx) * 0.15f, gy = fy + (s.tip[1] - fy) * 0.15f;
  const float nx = -(s.tip[1] - fy), ny = s.tip[0] - fx, len = std::max(1.0f, std::abs(nx) + std::abs(ny));
  Stroke(p, gx - 5 * nx / len, gy - 5 * ny / len, gx + 5 * nx / len, gy + 5 * ny / len, 2, k.gold);
  // The front arm over the body.
  Stroke(p, hx + 3, sy + 2, fx, fy, 5, k.steel);
  pixelart::FillEllipse(p, fx, fy, 2.5f, 2.5f, k.boot);
  pixelart::Outline(p, k.line);
  return p;
}

// The foot row: steel blue, gold, a purple cloak and a white plume.
void FootRow(uint16_t* row) {
  const uint16_t black = Rgb(1, 1, 1);
  const uint16_t skin = Rgb(14, 10, 8), cloak = Rgb(10, 3, 12), steel = Rgb(8, 11, 13), gold = Rgb(15, 12, 3);
  const uint16_t c[15] = {black,
                          black,
                          skin,
                          pixelart::Mix(skin, black, 1, 3),
                          Rgb(6, 4, 2),
                          cloak,
                          pixelart::Mix(cloak, black, 1, 3),
                          steel,
                          pixelart::Mix(steel, black, 2, 5),
                          Rgb(4, 3, 4),
                          Rgb(15, 15, 15),
                          gold,
                          Rgb(1, 1, 3),
                          Rgb(15, 15, 15),
                          Rgb(12, 12, 13)};
  for (int i = 0; i < 15; ++i) row[i] = uint16_t(0xF000 | c[i]);
}

}  // namespace

void DrawGenerals(std::vector<Page>& pages, ProgramData& program) {
  FootRow(&program.object_palette[size_t(sp::kGeneralPalette) * 16]);
  for (int i = 0; i < 16; ++i)
    program.object_palette[size_t(sp::kGeneralRiderPalette) * 16 + size_t(i)] = sp::kGeneralRiderColours[i];
  for (uint32_t pose = 0; pose < sp::kFoePoses; ++pose) {
    const bool lying = pose == sp::kFoeLie;
    const Picture up = General(FoeSkeletonOf(lying ? uint32_t(sp::kFoeStand) : pose), kFootInk, false);
    PutPicture(pages, sp::GeneralTile(pose), lying ? LaidDown(up) : up);
  }
  for (uint32_t pose = 0; pose < sp::kRidePoses; ++pose)
    PutPicture(pages, sp::GeneralRiderTile(pose), General(RiderSkeleton(pose), kRiderInk, true));
}

}  // namespace birch_data
