// The three heroes in every pose their animations show, the two kinds of
// mount and the third hero's companion bird (placeholder art of ours), at
// the tile codes of titles/birch/data/char_sprites.h. The heroes differ by
// outline as well as by colour: the first a swordsman with a round shield,
// the second long-haired with a halberd, the third smaller, hooded, with a
// bow. Colour indices are those of the players' palette rows (the body's
// and the weapon's, loaded by look and power class).
#include <cmath>

#include "titles/birch/data/char_sprites.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::Picture;
namespace sp = birch::sprites;

// Indices of a hero's body palette.
enum : uint8_t {
  kSkinLight = 1, kSkin = 2, kSkinShade = 3, kHair = 4, kCloth = 5, kClothShade = 6, kMetal = 7, kMetalDark = 8,
  kLeather = 9, kWhite = 10, kGold = 11, kTrim = 12, kTrimShade = 13, kLine = 14,
};

// A thick stroke from one point to another.
void Limb(Picture& p, float x0, float y0, float x1, float y1, float width, uint8_t c) {
  pixelart::Stroke(p, x0, y0, x1, y1, width, c);
}

struct Stance {
  // Feet, knees (x, y); hands; the head's and the hips' centre; the
  // weapon's angle given by its tip.
  float foot_b[2], knee_b[2], foot_f[2], knee_f[2];
  float hand_b[2], hand_f[2];
  float head[2], hip[2];
  float tip[2];
  bool shield_up;
};

Stance StanceOf(uint32_t pose) {
  switch (pose) {
    case sp::kWalkA: return {{12, 62}, {17, 50}, {34, 62}, {30, 50}, {12, 36}, {35, 33}, {24, 12}, {24, 40}, {44, 6}, false};
    case sp::kWalkB: return {{19, 62}, {21, 50}, {28, 62}, {27, 50}, {14, 36}, {33, 34}, {24, 11}, {24, 39}, {42, 5}, false};
    case sp::kBack: return {{18, 62}, {19, 50}, {30, 62}, {29, 50}, {32, 30}, {12, 34}, {22, 12}, {24, 40}, {4, 10}, false};
    case sp::kWindUp: return {{14, 62}, {17, 50}, {33, 62}, {30, 50}, {12, 30}, {16, 18}, {22, 13}, {24, 41}, {6, 2}, false};
    case sp::kStrike: return {{12, 62}, {15, 50}, {37, 62}, {34, 50}, {14, 34}, {40, 28}, {27, 13}, {25, 41}, {47, 40}, true};
    case sp::kThrust: return {{10, 62}, {14, 51}, {38, 62}, {35, 51}, {16, 34}, {42, 30}, {28, 14}, {25, 42}, {47, 30}, true};
    case sp::kJump: return {{16, 54}, {22, 46}, {30, 52}, {33, 44}, {10, 22}, {38, 22}, {24, 10}, {24, 36}, {46, 4}, false};
    case sp::kHurt: return {{14, 62}, {18, 51}, {30, 62}, {28, 51}, {6, 26}, {30, 26}, {16, 14}, {22, 41}, {34, 6}, false};
    case sp::kCheer: return {{16, 62}, {18, 50}, {32, 62}, {30, 50}, {10, 8}, {38, 6}, {24, 14}, {24, 40}, {44, 0}, false};
    case sp::kRide: return {{10, 60}, {12, 50}, {36, 60}, {34, 50}, {14, 40}, {36, 36}, {24, 14}, {24, 44}, {46, 12}, false};
    case sp::kRideStrike: return {{10, 60}, {12, 50}, {36, 60}, {34, 50}, {14, 40}, {42, 30}, {27, 14}, {25, 44}, {47, 44}, true};
    case sp::kGuard: return {{14, 62}, {18, 50}, {32, 62}, {30, 50}, {30, 26}, {34, 30}, {22, 14}, {23, 41}, {40, 4}, true};
    case sp::kCrouch: return {{12, 62}, {14, 54}, {36, 62}, {34, 54}, {12, 44}, {36, 42}, {24, 26}, {24, 50}, {44, 22}, false};
    default: return {{18, 62}, {19, 50}, {30, 62}, {29, 50}, {12, 36}, {36, 36}, {24, 12}, {24, 40}, {41, 4}, false};
  }
}

// A hero standing up in a pose (every pose but lying).
Picture Upright(uint32_t hero, uint32_t pose) {
  Picture p(48, 64);
  const Stance s = StanceOf(pose);
  const float shrink = hero == 2 ? 5 : 0;  // the third hero is smaller
  auto Y = [&](float y) { return y < 62 ? y + shrink * (62 - y) / 62 : y; };
  const float hx = s.head[0], hy = Y(s.head[1]), px = s.hip[0], py = Y(s.hip[1]);
  const float shoulder_y = hy + 9;
  // Legs (the back leg darker), boots.
  Limb(p, px - 3, py, s.knee_b[0], Y(s.knee_b[1]), 6, kClothShade);
  Limb(p, s.knee_b[0], Y(s.knee_b[1]), s.foot_b[0], Y(s.foot_b[1]) - 2, 5, kLeather);
  Limb(p, px + 3, py, s.knee_f[0], Y(s.knee_f[1]), 6, kCloth);
  Limb(p, s.knee_f[0], Y(s.knee_f[1]), s.foot_f[0], Y(s.foot_f[1]) - 2, 5, kLeather);
  // The back arm, behind the body.
  Limb(p, hx - 4, shoulder_y + 2, s.hand_b[0], Y(s.hand_b[1]), 5, kClothShade);
  pixelart::FillEllipse(p, s.hand_b[0], Y(s.hand_b[1]), 2.5f, 2.5f, kSkinShade);
  // The body: a tunic (the second hero's a long coat), a belt.
  const float top = shoulder_y, waist = py;
  pixelart::FillPolygon(p, {{hx - 7, top}, {hx + 7, top}, {px + 8, waist + 2}, {px - 8, waist + 2}}, kCloth);
  pixelart::FillPolygon(p, {{hx + 2, top}, {hx + 7, top}, {px + 8, waist + 2}, {px + 3, waist + 2}}, kClothShade);
  if (hero == 1) pixelart::FillPolygon(p, {{px - 9, waist}, {px + 9, waist}, {px + 11, waist + 10}, {px - 11, waist + 10}}, kCloth);
  pixelart::FillRect(p, int(px) - 8, int(waist) - 2, 16, 3, kGold);
  if (hero == 0) pixelart::FillRect(p, int(hx) - 6, int(top), 12, 5, kMetal);  // a breastplate's top
  // Head: hair or hood by hero.
  switch (hero) {
    case 0:
      pixelart::FillEllipse(p, hx, hy, 7, 8, kSkin);
      pixelart::FillEllipse(p, hx - 1, hy - 5, 8, 4, kHair);
      break;
    case 1:
      pixelart::FillRect(p, int(hx) - 8, int(hy) - 4, 4, 20, kHair);  // long hair behind
      pixelart::FillEllipse(p, hx, hy, 7, 8, kSkin);
      pixelart::FillEllipse(p, hx - 1, hy - 5, 8, 4, kHair);
      break;
    default:
      pixelart::FillEllipse(p, hx, hy - 1, 9, 9, kTrim);  // the hood
      pixelart::FillEllipse(p, hx + 1, hy + 1, 6, 6, kSkin);
      break;
  }
  pixelart::FillRect(p, int(hx) + 2, int(hy) - 1, 2, 2, kLine);
  // The weapon from the front hand.
  const float fx = s.hand_f[0], fy = Y(s.hand_f[1]);
  switch (hero) {
    case 0:  // a sword
      Limb(p, fx, fy, s.tip[0], Y(s.tip[1]), 3, kWhite);
      Limb(p, fx - 3, fy - 1, fx + 3, fy + 1, 3, kGold);
      break;
    case 1: {  // a halberd: a long haft, a blade at the tip
      const float bx = 2 * fx - s.tip[0], by = 2 * fy - Y(s.tip[1]);
      Limb(p, bx, by, s.tip[0], Y(s.tip[1]), 2, kLeather);
      pixelart::FillEllipse(p, s.tip[0], Y(s.tip[1]) + 3, 4, 5, kMetal);
      break;
    }
    default:  // a bow: a bent line and its string
      for (int i = 0; i <= 12; ++i) {
        const float t = float(i) / 12.0f;
        const float x = fx + 4 + 4 * (1 - (2 * t - 1) * (2 * t - 1)), y = fy - 14 + 28 * t;
        pixelart::FillRect(p, int(x), int(y), 2, 2, kLeather);
      }
      pixelart::Line(p, int(fx) + 4, int(fy) - 14, int(fx) + 4, int(fy) + 14, kWhite);
      break;
  }
  // The front arm over the body; the shield on the back arm of the first.
  Limb(p, hx + 3, shoulder_y + 2, fx, fy, 5, kCloth);
  pixelart::FillEllipse(p, fx, fy, 2.5f, 2.5f, kSkin);
  if (hero == 0) {
    const float sx = s.shield_up ? s.hand_b[0] + 6 : s.hand_b[0], sy = Y(s.hand_b[1]) - 4;
    pixelart::FillEllipse(p, sx, sy, 7, 10, kMetal);
    pixelart::FillEllipse(p, sx, sy, 3, 5, kTrim);
  }
  pixelart::Outline(p, kLine);
  return p;
}

// Lying on the back, head to the left.
Picture Lying(uint32_t hero) { return LaidDown(Upright(hero, sp::kStand)); }

// The bird that keeps the third hero company, two wing beats (weapon
// palette).
Picture CompanionBird(uint32_t beat) {
  Picture p(32, 16);
  pixelart::FillEllipse(p, 15, 9, 7, 4, kSkin);
  pixelart::FillEllipse(p, 23, 6, 4, 3, kSkinLight);
  pixelart::FillPolygon(p, {{26, 5}, {31, 7}, {26, 8}}, kGold);
  if (beat == 0) pixelart::FillPolygon(p, {{9, 8}, {15, 0}, {19, 8}}, kSkinShade);
  else pixelart::FillPolygon(p, {{9, 9}, {13, 16}, {19, 9}}, kSkinShade);
  pixelart::FillPolygon(p, {{0, 7}, {8, 8}, {0, 12}}, kSkinShade);
  pixelart::Outline(p, kLine);
  return p;
}

// A mount: species 0 a horse, species 1 a great striped boar with tusks.
Picture Mount(uint32_t species, uint32_t pose) {
  using namespace birch::sprites;
  Picture p(64, 48);
  const bool boar = species == 1;
  const float lift = pose == kMountRear ? 1 : 0, stretch = pose == kMountLeap ? 1 : 0;
  // The body tilts up when rearing.
  const float bx0 = 14, by0 = boar ? 26 : 22, bx1 = 44, by1 = by0 - 8 * lift;
  const float body_h = boar ? 11 : 8;
  // Legs: back pair, front pair; the step poses swing them.
  const float swing = pose == kMountStepA ? 5 : pose == kMountStepB ? -5 : 0;
  const float ground = 47, leg_top_b = by0 + body_h - 2, leg_top_f = by1 + body_h - 2;
  const float lw = boar ? 5 : 4;
  if (stretch > 0) {
    Limb(p, bx0 - 2, leg_top_b, bx0 - 12, leg_top_b + 8, lw, kHideShade);
    Limb(p, bx1 + 2, leg_top_f, bx1 + 14, leg_top_f + 4, lw, kHide);
  } else {
    Limb(p, bx0 + 2, leg_top_b, bx0 + 2 - swing, ground - 2, lw, kHideShade);
    Limb(p, bx0 + 6, leg_top_b, bx0 + 6 + swing, ground - 2, lw, kHide);
    if (lift > 0) {
      Limb(p, bx1 - 2, leg_top_f, bx1 + 6, leg_top_f - 10, lw, kHideShade);
      Limb(p, bx1 + 2, leg_top_f, bx1 + 10, leg_top_f - 6, lw, kHide);
    } else {
      Limb(p, bx1 - 4, leg_top_f, bx1 - 4 + swing, ground - 2, lw, kHideShade);
      Limb(p, bx1, leg_top_f, bx1 - swing, ground - 2, lw, kHide);
    }
  }
  // Body.
  Limb(p, bx0, by0 + body_h / 2, bx1, by1 + body_h / 2, body_h * 2, kHide);
  Limb(p, bx0, by0 + body_h, bx1, by1 + body_h, 4, kHideShade);
  if (boar)
    for (int i = 0; i < 4; ++i) Limb(p, bx0 + 6 + 7 * i, by0 - 6, bx0 + 4 + 7 * i, by0 + 8, 2, kHideShade);  // stripes
  // Neck and head.
  if (boar) {
    pixelart::FillEllipse(p, bx1 + 9, by1 + 4, 9, 8, kHide);
    pixelart::FillPolygon(p, {{bx1 + 14, by1 + 6}, {bx1 + 20, by1 + 2}, {bx1 + 17, by1 + 8}}, kEyeWhite);  // tusk
    pixelart::FillEllipse(p, bx1 + 16, by1 + 6, 3, 2, kMane);
    Limb(p, bx0 + 4, by0 - 8, bx1 + 4, by1 - 6, 3, kMane);  // bristles
  } else {
    Limb(p, bx1, by1 + 2, bx1 + 8, by1 - 12, 8, kHide);
    Limb(p, bx1 + 7, by1 - 12, bx1 + 17, by1 - 6, 7, kHide);
    Limb(p, bx1 - 2, by1 - 2, bx1 + 5, by1 - 16, 3, kMane);  // mane
    Limb(p, bx0 - 1, by0 + 2, bx0 - 8, by0 + 14, 3, kMane);   // tail
  }
  pixelart::FillRect(p, int(bx1) + (boar ? 12 : 10), int(by1) - (boar ? 0 : 12), 2, 2, kEyeWhite);
  // Saddle and bridle.
  pixelart::FillPolygon(p, {{bx0 + 10, by0 - 2}, {bx0 + 22, by1 - 2}, {bx0 + 22, by1 + 4}, {bx0 + 10, by0 + 4}}, kTack);
  Limb(p, bx0 + 16, by0 + 3, bx0 + 16, by0 + body_h + 2, 2, kTackShade);
  // Hooves.
  pixelart::Outline(p, kLine);
  for (int x = 0; x < 64; ++x)
    for (int y = 44; y < 48; ++y)
      if (p.Get(x, y) == kHide || p.Get(x, y) == kHideShade) p.Set(x, y, kHoof);
  return p;
}

void Put(std::vector<Page>& pages, uint32_t code, const Picture& p) { PutPicture(pages, code, p); }

}  // namespace

pixelart::Picture LaidDown(const pixelart::Picture& up) {
  Picture p(48, 64);
  // A quarter turn of the standing picture's middle, laid on the ground.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const uint8_t c = up.Get(y + 8, 63 - x);
      if (c != pixelart::kClear) p.Set(x, 16 + y * 3 / 4 + 4, c);
    }
  return p;
}

void DrawCharacters(std::vector<Page>& pages) {
  for (uint32_t hero = 0; hero < 3; ++hero)
    for (uint32_t pose = 0; pose < sp::kCharPoses; ++pose)
      Put(pages, sp::CharTile(hero, pose), pose == sp::kLie ? Lying(hero) : Upright(hero, pose));
  for (uint32_t species = 0; species < 2; ++species)
    for (uint32_t pose = 0; pose < sp::kMountPoses; ++pose) Put(pages, sp::MountTile(species, pose), Mount(species, pose));
  for (uint32_t beat = 0; beat < 2; ++beat) Put(pages, sp::CompanionTile(beat), CompanionBird(beat));
}

}  // namespace birch_data
