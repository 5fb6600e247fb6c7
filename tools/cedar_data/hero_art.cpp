// The player's pictures of ours for graphics-bank slot 0 (48 x 48, the
// figure's feet on the bottom row, centred, facing right), in the walk
// hero's palette with its armour colours: by look (weakened, plain, in
// armour, in golden armour) the poses every frame-set block has, then the
// hit, the ten dying frames, the two clear poses, the special and item
// poses and the morph creature's stand, walk and jump
// (titles/cedar/data/hero_frames.h).
#include <cmath>

#include "titles/cedar/data/hero_frames.h"
#include "tools/cedar_data/cedar_data.h"

namespace cedardata {
namespace {

using pixelart::FillEllipse;
using pixelart::FillRect;
using pixelart::Picture;
using pixelart::Stroke;
namespace cp = cedar_players;

enum : uint8_t {
  kOutline = 1,
  kSkin,
  kHair,
  kTunic,
  kTunicLight,
  kBoots,
  kEye,
  kBelt,
  kSkinShade,
  kSteelDark,
  kSteel,
  kSteelLight,
  kGoldDark,
  kGold,
};

enum HeroLook : int { kWeak, kPlain, kArmour, kGoldArmour };

// How a pose holds the figure: the body's drop (crouching), the feet's
// places and lifts, the arm's reach from the shoulder, the lean.
struct Stance {
  int drop = 0;
  int front_x = 2, front_lift = 0, back_x = -2, back_lift = 0;
  float arm_dx = 1, arm_dy = 7;  // from the shoulder
  bool weapon = false;
  bool both_arms_up = false;
};

// The figure on a 48 x 48 picture, its feet on row 47 about x 24.
Picture Figure(HeroLook look, const Stance& s) {
  Picture p(48, 48);
  const int top = 16 + s.drop;
  const bool armour = look == kArmour || look == kGoldArmour;
  const uint8_t plate = look == kGoldArmour ? kGold : kSteel;
  const uint8_t plate_dark = look == kGoldArmour ? kGoldDark : kSteelDark;
  // Legs: thigh from the hip to the foot, shorter when crouched.
  const float hip_y = float(top + 22);
  for (int leg = 0; leg < 2; ++leg) {
    const int fx = 24 + (leg == 0 ? s.back_x : s.front_x);
    const int lift = leg == 0 ? s.back_lift : s.front_lift;
    const uint8_t c = leg == 0 ? kTunic : kTunicLight;
    Stroke(p, float(23 + leg * 2), hip_y, float(fx), float(45 - lift), 3.2f, armour ? plate_dark : c);
    FillRect(p, fx - 2, 45 - lift, 5, 3, look == kWeak ? kSkinShade : kBoots);
  }
  // Body and belt; armour's breastplate over it.
  FillRect(p, 20, top + 12, 9, 11, kTunic);
  FillRect(p, 21, top + 12, 5, 10, kTunicLight);
  if (look != kWeak) FillRect(p, 20, top + 19, 9, 2, kBelt);
  if (armour) {
    FillRect(p, 20, top + 12, 9, 7, plate);
    FillRect(p, 21, top + 13, 3, 4, look == kGoldArmour ? kGold : kSteelLight);
    FillEllipse(p, 21, float(top + 13), 3, 2.5f, plate_dark);
  }
  // The arms from the shoulder, with a short blade in the attacks.
  const float sx = 25, sy = float(top + 14);
  if (s.both_arms_up) {
    Stroke(p, 22, sy, 18, sy - 9, 2.5f, kSkin);
    Stroke(p, 26, sy, 30, sy - 9, 2.5f, kSkin);
  } else {
    Stroke(p, sx, sy, sx + s.arm_dx, sy + s.arm_dy, 2.5f, armour ? plate : uint8_t(kSkinShade));
    FillEllipse(p, sx + s.arm_dx, sy + s.arm_dy, 1.5f, 1.5f, kSkin);
    if (s.weapon) {
      const float len = std::sqrt(s.arm_dx * s.arm_dx + s.arm_dy * s.arm_dy);
      const float ux = s.arm_dx / len, uy = s.arm_dy / len;
      Stroke(p, sx + s.arm_dx, sy + s.arm_dy, sx + s.arm_dx + 9 * ux, sy + s.arm_dy + 9 * uy, 1.6f, kSteelLight);
    }
  }
  // Head: hair, or a helmet in armour; the weakened hero bare-headed and pale.
  FillEllipse(p, 24.5f, float(top + 7), 5, 5.5f, look == kWeak ? kSkinShade : kSkin);
  if (armour) {
    FillRect(p, 19, top + 1, 11, 4, plate);
    FillRect(p, 19, top + 4, 3, 5, plate_dark);
    FillRect(p, 23, top - 1, 3, 2, look == kGoldArmour ? kGoldDark : kBelt);
  } else {
    FillRect(p, 19, top + 1, 10, 4, kHair);
    FillRect(p, 19, top + 4, 3, 4, kHair);
  }
  p.Set(27, top + 7, kEye);
  p.Set(27, top + 8, kOutline);
  p.Set(29, top + 9, kSkinShade);
  pixelart::Outline(p, kOutline);
  return p;
}

Stance Walking(int step) {
  static constexpr int kFront[4] = {3, 1, -2, 1}, kBack[4] = {-2, 1, 3, 1}, kLift[4] = {0, 2, 0, 2};
  Stance s;
  s.front_x = kFront[step];
  s.back_x = kBack[step];
  s.front_lift = step == 1 ? kLift[step] : 0;
  s.back_lift = step == 3 ? kLift[step] : 0;
  s.arm_dx = float(-kFront[step]) * 0.7f;
  return s;
}

Picture BlockPose(HeroLook look, int pose) {
  Stance s;
  switch (pose) {
    case cp::kPoseStand: break;
    case cp::kPoseCrouch: s.drop = 8, s.front_x = 5, s.back_x = -4; break;
    case cp::kPoseJumpMove: s.front_x = 6, s.front_lift = 4, s.back_x = -5, s.back_lift = 2, s.arm_dx = 5, s.arm_dy = -3; break;
    case cp::kPoseJumpUp: s.front_lift = 5, s.back_lift = 3, s.arm_dx = 2, s.arm_dy = -7; break;
    case cp::kPoseClimb0:
    case cp::kPoseClimb0 + 1: {
      const bool second = pose != cp::kPoseClimb0;
      s.front_x = 1, s.back_x = -1;
      (second ? s.back_lift : s.front_lift) = 4;
      s.arm_dx = second ? -2 : 2, s.arm_dy = -9;
      break;
    }
    case cp::kPoseTop0: s.drop = 4, s.arm_dx = 3, s.arm_dy = -5; break;
    case cp::kPoseTop0 + 1: s.drop = 2, s.front_lift = 3, s.arm_dx = 4, s.arm_dy = 2; break;
    case cp::kPoseAttackUp: s.arm_dx = 1, s.arm_dy = -9, s.weapon = true; break;
    case cp::kPoseAttack: s.arm_dx = 8, s.arm_dy = 0, s.weapon = true; break;
    case cp::kPoseAttackDown: s.front_lift = 4, s.back_lift = 4, s.arm_dx = 4, s.arm_dy = 8, s.weapon = true; break;
    case cp::kPoseAttackCrouch: s.drop = 8, s.front_x = 5, s.back_x = -4, s.arm_dx = 8, s.arm_dy = 1, s.weapon = true; break;
    default: s = Walking(pose - cp::kPoseWalk0); break;
  }
  return Figure(look, s);
}

// The figure lying on his back, head to the left (dying's last frames).
Picture Lying(bool still) {
  Picture p(48, 48);
  FillRect(p, 16, 40, 12, 6, kTunic);
  FillRect(p, 17, 41, 9, 3, kTunicLight);
  Stroke(p, 28, 43, 38, still ? 45.0f : 42.0f, 3.2f, kTunicLight);
  FillRect(p, 37, still ? 43 : 40, 3, 5, kBoots);
  FillEllipse(p, 11, 42, 5, 4.5f, kSkin);
  FillRect(p, 6, 38, 4, 8, kHair);
  p.Set(12, 39, kEye);
  pixelart::Outline(p, kOutline);
  return p;
}

// The morph creature, 16 high, his feet 8 above the picture's bottom.
Picture Creature(int step, bool air) {
  Picture p(48, 48);
  const int bob = air ? -3 : (step & 1);
  FillEllipse(p, 24, float(32 + bob), 8, 6.5f, kTunic);
  FillEllipse(p, 23, float(30 + bob), 5, 3.5f, kTunicLight);
  for (int k = 0; k < 2; ++k) {
    const int fx = 19 + 9 * k + (air ? 0 : (k == (step & 1) ? 2 : -1));
    FillRect(p, fx, 37 + (air ? -1 : 0), 3, 3, kBoots);
  }
  p.Set(28, 29 + bob, kEye), p.Set(29, 29 + bob, kOutline);
  pixelart::Outline(p, kOutline);
  return p;
}

Picture SharedPose(int pose) {
  Stance s;
  if (pose == cp::kPoseHit) {
    s.front_x = -1, s.back_x = -5, s.front_lift = 3, s.arm_dx = -6, s.arm_dy = -5;
    return Figure(kPlain, s);
  }
  if (pose >= cp::kPoseDying0 && pose < cp::kPoseDying0 + 10) {
    const int k = pose - cp::kPoseDying0;
    if (k >= 8) return Lying(k == 9);
    // Thrown back: arms flung up, lower and lower.
    s.drop = 3 * (k / 2), s.front_lift = k % 2 * 3, s.arm_dx = -5, s.arm_dy = -6 + k;
    return Figure(kPlain, s);
  }
  if (pose == cp::kPoseClear0 || pose == cp::kPoseClear0 + 1) {
    s.both_arms_up = true;
    return Figure(pose == cp::kPoseClear0 ? kArmour : kGoldArmour, s);
  }
  if (pose >= cp::kPoseSpecial0 && pose < cp::kPoseSpecial0 + 3) {
    const int k = pose - cp::kPoseSpecial0;
    s.drop = k == 1 ? 2 : 0, s.arm_dx = 3, s.arm_dy = float(-9 + 3 * k), s.weapon = true;
    return Figure(kArmour, s);
  }
  if (pose >= cp::kPoseItem0 && pose < cp::kPoseItem0 + 3) {
    s.both_arms_up = pose != cp::kPoseItem0;
    s.arm_dx = 2, s.arm_dy = -8;
    return Figure(kArmour, s);
  }
  if (pose == cp::kPoseMorphStand) return Creature(0, false);
  if (pose < cp::kPoseMorphAir0) return Creature(pose - cp::kPoseMorphWalk0, false);
  return Creature(pose - cp::kPoseMorphAir0, true);
}

}  // namespace

pixelart::Picture HeroPicture(int set) {
  const int n = set - cp::kHeroSetBase;
  if (n < cp::kHeroBlockPoses * cp::kHeroLooks) return BlockPose(HeroLook(n / cp::kHeroBlockPoses), n % cp::kHeroBlockPoses);
  return SharedPose(n - cp::kHeroBlockPoses * cp::kHeroLooks);
}

}  // namespace cedardata
