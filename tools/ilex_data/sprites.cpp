// ILEX's sprite pictures of ours: the hero in his armour (palette row 0)
// and, the same figures, in a plain tunic (row 1: the armour's colours
// become cloth and hair, the plume and its outline clear); the small
// creature of the altered form; the weapons, sparks and embers (row 5);
// the lance and the armour pieces; fire, bursts, smoke and the points of
// the end frames (row 3); the first enemies' family pictures (row 2: the
// turrets' and the openings' beast in use). The sheet keeps each distinct tile once.
#include "tools/ilex_data/sprites.h"

#include <array>
#include <cmath>
#include <map>

#include "tools/ilex_data/ilex_data.h"
#include "tools/ilex_data/rom_writer.h"
#include "tools/pixelart/font.h"

namespace ilexbuild {

namespace {

using pixelart::FillEllipse;
using pixelart::FillPolygon;
using pixelart::FillRect;
using pixelart::kClear;
using pixelart::Picture;
using pixelart::Stroke;

// The hero's indices. In the tunic's row the steel is cloth, the helmet
// hair, and the plume with its outline is clear.
enum : uint8_t {
  // Rows 0 and 1 both colour these pixels, so an index must suit both. Row 1 holds 0x000 at 4 and
  // 5, which SpritePaletteColour turns into clear: that is how the plume disappears with the
  // tunic.
  kInk = 1, kSkin = 2, kShieldFace = 3, kPlume = 4, kPlumeInk = 5, kBelt = 6, kBoot = 7, kBlade = 8, kBrass = 9,
  kHelmLight = 10, kSteel = 11, kSteelLight = 12, kSteelDark = 13, kHelm = 14
};

// The order matters: Draw casts half of a sprite's distance from kHeroStand to a Pose, so kStand
// to kFall must follow the sprites' right and left pairs. The two climbs are asked for by name.
enum class Pose { kStand, kWalkA, kWalkB, kJump, kCrouch, kThrow, kCrouchThrow, kKnock, kFall, kClimbA, kClimbB };

// Opaque pixels of `src` where `dst` is clear.
void Under(Picture& dst, const Picture& src) {
  // Pixels already set in dst win, so the order of drawing does not decide what is in front.
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      if (src.Get(x, y) != kClear && dst.Get(x, y) == kClear) dst.Set(x, y, src.Get(x, y));
}

// The hero, 32 x 32, facing right, his feet on the bottom row.
Picture Hero(Pose pose) {
  Picture p(32, 32);
  // Both crouches share the sunken body: a drop of 9 brings the head's centre from y 8 to 17,
  // while the boots stay on rows 29 and 30.
  const bool low = pose == Pose::kCrouch || pose == Pose::kCrouchThrow;
  const bool climbing = pose == Pose::kClimbA || pose == Pose::kClimbB;
  // How far the body sinks, and leans (the knock-back backwards, the fall
  // forwards).
  const int drop = low ? 9 : pose == Pose::kFall ? 7 : 0;
  // He faces right, so a negative lean is backwards: the body's centre is x 13 when knocked back,
  // 19 when falling and 16 otherwise.
  const int lean = pose == Pose::kKnock ? -3 : pose == Pose::kFall ? 3 : 0;
  const int cx = 16 + lean;
  // Legs.
  switch (pose) {
    case Pose::kStand:
    case Pose::kThrow:
      FillRect(p, 12, 23, 3, 7, kSteelDark), FillRect(p, 17, 23, 3, 7, kSteelDark);
      FillRect(p, 11, 29, 5, 2, kBoot), FillRect(p, 16, 29, 5, 2, kBoot);
      break;
    case Pose::kWalkA:
    case Pose::kWalkB: {
      // With s = 1 the feet spread to x 10 and 22; with s = -1 they go to 18 and 14, so the legs
      // cross. The two pictures together make the stride.
      const int s = pose == Pose::kWalkA ? 1 : -1;
      Stroke(p, 14, 23, float(14 - 4 * s), 29, 3, kSteelDark);
      Stroke(p, 18, 23, float(18 + 4 * s), 29, 3, kSteelDark);
      FillRect(p, 12 - 4 * s, 29, 5, 2, kBoot), FillRect(p, 16 + 4 * s, 29, 5, 2, kBoot);
      break;
    }
    case Pose::kJump:
      FillRect(p, 10, 23, 3, 5, kSteelDark), FillRect(p, 18, 22, 3, 5, kSteelDark);
      FillRect(p, 8, 27, 5, 2, kBoot), FillRect(p, 19, 26, 5, 2, kBoot);
      break;
    case Pose::kCrouch:
    case Pose::kCrouchThrow:
      Stroke(p, 13, 28, 9, 30, 3, kSteelDark), Stroke(p, 19, 28, 22, 30, 3, kSteelDark);
      FillRect(p, 6, 29, 5, 2, kBoot), FillRect(p, 20, 29, 5, 2, kBoot);
      break;
    case Pose::kKnock:
      Stroke(p, 13, 23, 18, 28, 3, kSteelDark), Stroke(p, 16, 23, 23, 27, 3, kSteelDark);
      FillRect(p, 17, 28, 5, 2, kBoot), FillRect(p, 22, 27, 5, 2, kBoot);
      break;
    case Pose::kFall:
      Stroke(p, 16, 28, 11, 30, 3, kSteelDark), Stroke(p, 20, 28, 24, 30, 3, kSteelDark);
      FillRect(p, 7, 29, 5, 2, kBoot), FillRect(p, 22, 29, 4, 2, kBoot);
      break;
    case Pose::kClimbA:
    case Pose::kClimbB: {
      // The second climbing picture lifts the right leg and its boot by 2 pixels, together with
      // the change of hands further down.
      const int lift = pose == Pose::kClimbB ? 2 : 0;
      FillRect(p, 12, 23, 3, 7, kSteelDark), FillRect(p, 17, 23 - lift, 3, 7, kSteelDark);
      FillRect(p, 11, 29, 5, 2, kBoot), FillRect(p, 16, 29 - lift, 5, 2, kBoot);
      break;
    }
  }
  // The breastplate, the shoulders, the belt; the helmet with its visor.
  FillEllipse(p, float(cx), float(17 + drop), 6, 7, kSteel);
  FillRect(p, cx - 5, 14 + drop, 10, 3, kSteelLight);
  FillRect(p, cx - 6, 21 + drop, 12, 2, kBelt);
  const int head = 8 + drop;
  FillEllipse(p, float(cx), float(head), 6, 6, kHelm);
  FillRect(p, cx - 5, head - 3, 10, 2, kHelmLight);
  // A climber has no visor and no face pixel, so he is seen from behind.
  if (!climbing) {
    FillRect(p, cx - 1, head, 7, 2, kInk);
    p.Set(cx + 4, head, kSkin);
  }
  // Arms: the sword forward and the shield; both hands on the rungs; the
  // throwing arm up and forward; both arms thrown up.
  if (climbing) {
    // The hands change places: in the first picture they are at y 9 on the left and 12 on the
    // right, in the second at 12 and 9.
    const int up = pose == Pose::kClimbA ? 0 : 3;
    FillRect(p, 8, 10 + up, 3, 8, kSteel), FillRect(p, 21, 13 - up, 3, 8, kSteel);
    FillRect(p, 8, 9 + up, 3, 2, kSkin), FillRect(p, 21, 12 - up, 3, 2, kSkin);
  } else if (pose == Pose::kThrow || pose == Pose::kCrouchThrow) {
    // The hand ends up empty: the throwing poses draw neither the sword nor the weapon thrown. The
    // shield stays where it is in the standing pose.
    Stroke(p, float(cx + 3), float(15 + drop), float(cx + 10), float(9 + drop), 3, kSteel);
    FillRect(p, cx + 10, 7 + drop, 3, 3, kSkin);
    FillRect(p, cx - 9, 13 + drop, 4, 9, kShieldFace);
    FillRect(p, cx - 8, 15 + drop, 2, 4, kBrass);
  } else if (pose == Pose::kKnock) {
    Stroke(p, float(cx + 3), float(15), float(cx + 9), 6, 3, kSteel);
    Stroke(p, float(cx - 3), float(15), float(cx - 9), 7, 3, kSteel);
    FillRect(p, cx + 8, 4, 3, 3, kSkin), FillRect(p, cx - 11, 5, 3, 3, kSkin);
  } else {
    FillRect(p, cx + 4, 15 + drop, 6, 3, kSteel);
    FillRect(p, cx + 9, 15 + drop, 2, 3, kSkin);
    Stroke(p, float(cx + 11), float(16 + drop), float(cx + 15), float(9 + drop), 1.2f, kBlade);
    FillRect(p, cx - 9, 13 + drop, 4, 9, kShieldFace);
    FillRect(p, cx - 8, 15 + drop, 2, 4, kBrass);
  }
  // The figure is outlined before the plume is added. Otherwise the plume's edge would get kInk,
  // which row 1 shows, and an empty outline would float above the hair.
  pixelart::Outline(p, kInk);
  // The plume with its own outline, only where the figure is not.
  Picture plume(32, 32);
  Stroke(plume, float(cx - 2), float(head - 6), float(cx - 7), float(head - 7), 2, kPlume);
  FillRect(plume, cx - 2, head - 8, 4, 3, kPlume);
  pixelart::Outline(plume, kPlumeInk);
  // The plume is drawn low enough to overlap the helmet; Under drops that part, so neither the
  // helmet nor its ink is painted over.
  Under(p, plume);
  return p;
}

// The hero lying, 32 x 16, his head to the right.
Picture HeroLying() {
  // One tile high, as ShapeOf's 2 by 1 needs. ShapeOf gives this picture row 1, so the steel
  // indices show as cloth and hair.
  Picture p(32, 16);
  FillRect(p, 2, 11, 9, 3, kSteelDark);
  FillRect(p, 1, 13, 3, 2, kBoot);
  FillEllipse(p, 15, 11, 6, 3.5f, kSteel);
  FillRect(p, 12, 8, 3, 6, kSteelLight);
  FillEllipse(p, 25, 11, 4.5f, 4, kHelm);
  FillRect(p, 23, 12, 5, 2, kInk);
  FillRect(p, 16, 14, 8, 1, kShieldFace);
  pixelart::Outline(p, kInk);
  return p;
}

// The altered form: a small round creature on two feet, 32 x 16.
enum : uint8_t { kCreatureBody = 11, kCreatureLight = 12, kCreatureBelly = 2, kCreatureEye = 10, kCreatureFoot = 6 };
// Drawn on 32 x 32, the 2 by 2 tiles of ShapeOf. A step of 1 is the second walking picture; the
// jump ignores step.
Picture Creature(int step, bool jumping) {
  Picture p(32, 32);
  const int lift = jumping ? 3 : 0;
  // Body, eye and ear are all placed from y, so the jump raises them together by 3; the feet have
  // places of their own.
  const int y = 24 - lift;
  if (jumping) {
    FillRect(p, 10, 28, 4, 2, kCreatureFoot), FillRect(p, 19, 28, 4, 2, kCreatureFoot);
  } else {
    // The feet start at x 10 and 18 when step is 0, and at 12 and 16 when it is 1, so they close
    // under the body.
    FillRect(p, 10 + 2 * step, 29, 5, 2, kCreatureFoot), FillRect(p, 18 - 2 * step, 29, 5, 2, kCreatureFoot);
  }
  FillEllipse(p, 16, float(y), 8, 6, kCreatureBody);
  FillEllipse(p, 17, float(y + 2), 4, 3, kCreatureBelly);
  FillEllipse(p, 13, float(y - 4), 2, 2, kCreatureLight);
  FillRect(p, 19, y - 3, 3, 3, kCreatureEye);
  p.Set(21, y - 2, kInk);
  FillPolygon(p, {{22.f, float(y - 6)}, {26.f, float(y - 9)}, {24.f, float(y - 4)}}, kCreatureLight);
  pixelart::Outline(p, kInk);
  return p;
}

// Row 5: the effects' indices.
enum : uint8_t {
  // These indices mean other colours than the hero's, so the same pixels drawn for row 5 and for
  // another row must not share a tile; TheSheet keeps them apart.
  kFxInk = 1, kFxSteelLight = 2, kFxSteel = 3, kFxSteelDark = 4, kFxWood = 5, kFxWoodDark = 6, kFxYellow = 7,
  kFxOrange = 8, kFxRed = 9, kFxWhite = 10, kFxGold = 11, kFxGoldDark = 12, kFxBlue = 13, kFxSparkle = 14
};

Picture Effect(Sprite s) {
  Picture p(16, 16);
  switch (s) {
    case Sprite::kTorchA:
    case Sprite::kTorchB: {
      const bool b = s == Sprite::kTorchB;
      // The second torch moves handle and flame by a pixel, which makes the flame flicker as the
      // two alternate.
      Stroke(p, b ? 4.f : 3.f, b ? 11.f : 10.f, b ? 10.f : 11.f, b ? 6.f : 5.f, 2, kFxWood);
      FillEllipse(p, 11.5f, b ? 5.f : 4.f, 3, 3, kFxOrange);
      FillEllipse(p, 11.5f, b ? 5.f : 4.f, 1.5f, 1.5f, kFxYellow);
      break;
    }
    case Sprite::kDagger:
    case Sprite::kDaggerLeft:
      FillRect(p, 3, 7, 8, 2, kFxSteelLight);
      FillRect(p, 11, 6, 1, 4, kFxGold);
      FillRect(p, 12, 7, 3, 2, kFxWoodDark);
      if (s == Sprite::kDaggerLeft) p = pixelart::Mirror(p);
      break;
    case Sprite::kAxeA:
    case Sprite::kAxeB:
      Stroke(p, 3, 12, 12, 3, 2, kFxWood);
      FillPolygon(p, {{9.f, 2.f}, {14.f, 5.f}, {12.f, 9.f}, {8.f, 6.f}}, kFxSteel);
      // Mirrored and then flipped, the axe is turned half round, so two pictures are enough for a
      // spin.
      if (s == Sprite::kAxeB) p = pixelart::Flip(pixelart::Mirror(p));
      break;
    case Sprite::kCrossA:
    case Sprite::kCrossB:
      if (s == Sprite::kCrossA) {
        FillRect(p, 7, 2, 3, 12, kFxGold), FillRect(p, 3, 6, 11, 3, kFxGold);
      } else {
        Stroke(p, 4, 4, 12, 12, 3, kFxGold), Stroke(p, 12, 4, 4, 12, 3, kFxGold);
      }
      p.Set(8, 7, kFxGoldDark);
      break;
    case Sprite::kFlareA:
    case Sprite::kFlareB: {
      // The rings are painted from the largest inwards, each covering the middle of the one
      // before: radii 5, 3 and 1 for the first flare, 7, 5 and 3 for the second. A radius of 4 or
      // less would leave no white heart.
      const float r = s == Sprite::kFlareA ? 5.f : 7.f;
      FillEllipse(p, 7.5f, 7.5f, r, r, kFxOrange);
      FillEllipse(p, 7.5f, 7.5f, r - 2, r - 2, kFxYellow);
      FillEllipse(p, 7.5f, 7.5f, r - 4, r - 4, kFxWhite);
      break;
    }
    case Sprite::kBounce:
      Stroke(p, 2, 8, 13, 8, 1.5f, kFxBlue), Stroke(p, 8, 2, 8, 13, 1.5f, kFxBlue);
      Stroke(p, 4, 4, 11, 11, 1, kFxSparkle), Stroke(p, 11, 4, 4, 11, 1, kFxSparkle);
      break;
    case Sprite::kSpark:
      FillPolygon(p, {{8.f, 1.f}, {10.f, 6.f}, {15.f, 8.f}, {10.f, 10.f}, {8.f, 15.f}, {6.f, 10.f}, {1.f, 8.f},
                      {6.f, 6.f}},
                  kFxYellow);
      FillEllipse(p, 7.5f, 7.5f, 2, 2, kFxWhite);
      break;
    case Sprite::kEmberA:
    case Sprite::kEmberB: {
      // k moves the sparks one pixel right and swaps their heights. The first spark is at (3, 12)
      // in one picture and (4, 11) in the other, the second at (6, 11) and (7, 12).
      const int k = s == Sprite::kEmberA ? 0 : 1;
      FillRect(p, 2, 13, 12, 2, kFxWoodDark);
      for (int i = 0; i < 4; ++i) p.Set(3 + 3 * i + k, 12 - (i + k) % 2, i % 2 == 0 ? kFxOrange : kFxRed);
      FillEllipse(p, float(6 + 3 * k), 10, 1.5f, 2, kFxYellow);
      break;
    }
    default:
      break;
  }
  pixelart::Outline(p, kFxInk);
  return p;
}

// Row 1: the scenes' second actor, 16 x 32, facing right, in a long blue
// dress with golden hair; her second step moves only the hem (the upper
// tile is the same).
Picture Lady(bool step) {
  // Row 1's ink and skin as the hero's, its blues, gold and dark brown.
  enum : uint8_t { kDress = 3, kHair = 9, kDressLight = 8, kShoe = 7 };
  Picture p(16, 32);
  FillEllipse(p, 8, 5, 4, 4, kSkin);
  FillRect(p, 4, 1, 8, 3, kHair);
  FillRect(p, 4, 3, 2, 10, kHair);
  FillRect(p, 10, 5, 1, 1, kInk);
  FillPolygon(p, {{5.f, 10.f}, {11.f, 10.f}, {12.f, 16.f}, {4.f, 16.f}}, kDress);
  FillRect(p, 6, 11, 4, 2, kDressLight);
  FillRect(p, 11, 11, 2, 4, kSkin);
  // Whatever depends on step must stay at y 16 or below, where the lower tile begins. A change
  // higher up would give the second picture an upper tile of its own and cost another code.
  const float left = step ? 2.f : 3.f, right = step ? 14.f : 13.f;
  FillPolygon(p, {{4.f, 16.f}, {12.f, 16.f}, {right, 29.f}, {left, 29.f}}, kDress);
  FillRect(p, 6, 18, 1, 10, kDressLight);
  FillRect(p, step ? 4 : 5, 29, 3, 2, kShoe), FillRect(p, step ? 10 : 9, 29, 3, 2, kShoe);
  pixelart::Outline(p, kInk);
  return p;
}

// Row 0 as well: the lance and the four armour pieces.
Picture Armoury(Sprite s) {
  // The lance is two tiles wide and so has its own picture; the armour pieces below are one tile
  // each.
  if (s == Sprite::kLance || s == Sprite::kLanceLeft) {
    Picture p(32, 16);
    // The shaft borrows the belt's brown, as the lance is coloured by the hero's row 0.
    FillRect(p, 1, 7, 22, 2, kBelt);
    FillPolygon(p, {{22.f, 5.f}, {31.f, 8.f}, {22.f, 11.f}}, kSteelLight);
    FillRect(p, 20, 6, 2, 4, kBrass);
    pixelart::Outline(p, kInk);
    return s == Sprite::kLanceLeft ? pixelart::Mirror(p) : p;
  }
  Picture p(16, 16);
  switch (s) {
    case Sprite::kHelmet:
      FillEllipse(p, 7.5f, 9, 6, 5, kSteel);
      FillRect(p, 2, 11, 12, 3, kSteelDark);
      FillRect(p, 3, 5, 10, 2, kSteelLight);
      FillRect(p, 6, 1, 3, 4, kPlume);
      break;
    case Sprite::kBreastplate:
      FillEllipse(p, 7.5f, 8, 6, 6, kSteel);
      FillRect(p, 2, 4, 12, 3, kSteelLight);
      break;
    case Sprite::kShield:
      FillRect(p, 3, 2, 10, 12, kShieldFace);
      FillRect(p, 6, 5, 4, 6, kBrass);
      break;
    case Sprite::kGreave:
      FillRect(p, 5, 2, 5, 10, kSteelDark);
      FillRect(p, 4, 11, 8, 3, kBoot);
      break;
    default:
      break;
  }
  pixelart::Outline(p, kInk);
  return p;
}

// Row 3: fire, bursts, smoke and the points.
enum : uint8_t {
  kFireInk = 1, kFireWhite = 2, kFirePale = 3, kFireYellow = 4, kFireOrange = 5, kFireRed = 6, kFireDark = 7,
  kSmokeLight = 8, kSmokeMid = 9, kSmokeDark = 10, kDigit = 11, kDigitShade = 12
};

// A burst of radius r in a square picture of side n: rings of white,
// yellow, orange and red, ragged by a seed.
Picture Burst(int n, float r, uint32_t seed, bool smoke) {
  Picture p(n, n);
  // For an even n the centre falls between two pixels, 15.5 for 32, so the rings lie evenly about
  // the middle.
  const float c = (float(n) - 1) / 2;
  // Smoke has three shades for the four rings, so the two inner ones share the lightest.
  const uint8_t rings[4] = {smoke ? kSmokeLight : kFireWhite, smoke ? kSmokeLight : kFireYellow,
                            smoke ? kSmokeMid : kFireOrange, smoke ? kSmokeDark : kFireRed};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = float(x) - c, dy = float(y) - c;
      const float d = std::sqrt(dx * dx + dy * dy);
      // The angle picks a sector a sixth of a radian wide, and all pixels of a sector get the same
      // offset from -2 to 2. atan2 times 6 lies within about -18.9 and 18.9; adding 20 keeps it
      // positive before the cast to unsigned, which is undefined for negative values.
      const float rag = float(pixelart::Hash(uint32_t(std::atan2(dy, dx) * 6 + 20), seed) % 5) - 2;
      // The offset grows with the burst: for r = 15 the edge lies between 12.5 and 17.5. Where
      // that passes the picture's border the burst is simply cut off, as the loops visit no pixel
      // outside.
      const float edge = r + rag * r / 12;
      if (d > edge) continue;
      // The ring is the quarter of the way to this sector's edge. With an edge of 12, a pixel at
      // distance 5 gives 1.66 and so ring 1. The 0.01 keeps a pixel exactly on the edge below 4,
      // and the clamp guards the table's end.
      const int ring = int(4 * d / (edge + 0.01f));
      p.Set(x, y, rings[ring > 3 ? 3 : ring]);
    }
  pixelart::Outline(p, smoke ? kSmokeDark : kFireDark);
  return p;
}

Picture Fire(bool b) {
  Picture p(32, 32);
  // The tips move and the base stays: the two outer flames lean 2 pixels either way and the yellow
  // one, with half the sway, 1. The fire seems to burn on the spot.
  const float sway = b ? 2.f : -2.f;
  FillPolygon(p, {{4.f, 30.f}, {9.f, 14.f}, {14.f, 20.f}, {16.f + sway, 3.f}, {20.f, 18.f}, {24.f, 11.f}, {28.f, 30.f}},
              kFireRed);
  FillPolygon(p, {{8.f, 30.f}, {12.f, 20.f}, {16.f, 23.f}, {17.f + sway, 10.f}, {21.f, 22.f}, {24.f, 30.f}}, kFireOrange);
  FillPolygon(p, {{12.f, 30.f}, {15.f, 22.f}, {17.f + sway / 2, 17.f}, {20.f, 30.f}}, kFireYellow);
  FillRect(p, 6, 30, 20, 2, kFireDark);
  pixelart::Outline(p, kFireDark);
  return p;
}

// The points: the number right-aligned in 32 x 16, so that the "00" at
// the end of every value is the same tile.
Picture Points(int value) {
  Picture p(32, 16);
  const std::string text = std::to_string(value);
  // Each digit takes 5 columns and a gap. 100 starts at x 14 and 50000 at x 2, and the last digit
  // ends at 30, which leaves a column for the outline. Six digits would start at -4, outside the
  // picture.
  int x = 32 - 6 * int(text.size());
  for (char ch : text) {
    for (int r = 0; r < 7; ++r) {
      // A glyph row holds its five columns in the low bits, the leftmost in 0x10.
      const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
      for (int k = 0; k < 5; ++k)
        if (bits & (0x10 >> k)) p.Set(x + k, 4 + r, kDigit);
    }
    // The right tile begins at x 16, inside the third digit from the end (x 14 to 18). Values
    // whose last three digits agree, as 1000 and 2000, therefore share that tile.
    x += 6;
  }
  pixelart::Outline(p, kDigitShade);
  return p;
}
// Indexed by a sprite's distance from kPoints0, so the order here must be that of the kPoints
// sprites. A new value needs a sprite too, and at most five digits.
constexpr int kPointValues[13] = {100, 200, 300, 500, 800, 1000, 1500, 2000, 3000, 4000, 5000, 8000, 50000};

// Row 2: the first enemies' family pictures.
enum : uint8_t {
  kFoeInk = 1, kFoeGreen = 2, kFoeDarkGreen = 3, kFoePurple = 4, kFoeDarkPurple = 5, kFoeBrown = 6, kFoeDarkBrown = 7,
  kFoeBone = 8, kFoeRed = 9, kFoeDarkRed = 10, kFoeGrey = 11, kFoeLightGrey = 12, kFoeYellow = 13, kFoeBlue = 14
};

Picture Enemy(Sprite s) {
  // The one picture here of three tiles by three; ShapeOf must name it apart in the same way.
  if (s == Sprite::kGuardian) {
    Picture p(48, 48);
    FillEllipse(p, 23.5f, 26, 17, 16, kFoeDarkPurple);
    FillEllipse(p, 23.5f, 24, 14, 13, kFoePurple);
    FillPolygon(p, {{10.f, 14.f}, {4.f, 1.f}, {16.f, 10.f}}, kFoeBone);
    FillPolygon(p, {{37.f, 14.f}, {43.f, 1.f}, {31.f, 10.f}}, kFoeBone);
    FillEllipse(p, 16, 20, 4, 3, kFoeYellow), FillEllipse(p, 31, 20, 4, 3, kFoeYellow);
    FillRect(p, 15, 20, 2, 2, kFoeInk), FillRect(p, 30, 20, 2, 2, kFoeInk);
    FillRect(p, 13, 31, 22, 4, kFoeDarkRed);
    // Five teeth, at x 14, 18, 22, 26 and 30, within the mouth's 13 to 34.
    for (int x = 14; x < 34; x += 4) FillRect(p, x, 31, 2, 2, kFoeBone);
    FillRect(p, 10, 41, 8, 6, kFoeDarkPurple), FillRect(p, 30, 41, 8, 6, kFoeDarkPurple);
    pixelart::Outline(p, kFoeInk);
    return p;
  }
  Picture p(32, 32);
  switch (s) {
    case Sprite::kBird:
      FillEllipse(p, 16, 16, 8, 6, kFoeDarkBrown);
      FillPolygon(p, {{10.f, 14.f}, {1.f, 5.f}, {14.f, 11.f}}, kFoeBrown);
      FillPolygon(p, {{22.f, 14.f}, {31.f, 5.f}, {18.f, 11.f}}, kFoeBrown);
      FillRect(p, 13, 13, 2, 2, kFoeYellow), FillRect(p, 18, 13, 2, 2, kFoeYellow);
      FillPolygon(p, {{14.f, 17.f}, {18.f, 17.f}, {16.f, 21.f}}, kFoeYellow);
      FillRect(p, 12, 22, 2, 5, kFoeYellow), FillRect(p, 18, 22, 2, 5, kFoeYellow);
      break;
    case Sprite::kGoblin:
      FillRect(p, 11, 24, 4, 7, kFoeDarkGreen), FillRect(p, 18, 24, 4, 7, kFoeDarkGreen);
      FillEllipse(p, 16, 19, 7, 6, kFoeBrown);
      FillEllipse(p, 16, 10, 7, 6, kFoeGreen);
      FillPolygon(p, {{9.f, 9.f}, {3.f, 5.f}, {10.f, 12.f}}, kFoeGreen);
      FillPolygon(p, {{23.f, 9.f}, {29.f, 5.f}, {22.f, 12.f}}, kFoeGreen);
      FillRect(p, 12, 9, 3, 2, kFoeRed), FillRect(p, 18, 9, 3, 2, kFoeRed);
      FillRect(p, 13, 13, 6, 1, kFoeDarkGreen);
      break;
    case Sprite::kBat:
      FillEllipse(p, 16, 15, 5, 6, kFoeDarkPurple);
      FillPolygon(p, {{12.f, 12.f}, {1.f, 8.f}, {4.f, 18.f}, {8.f, 15.f}, {12.f, 19.f}}, kFoePurple);
      FillPolygon(p, {{20.f, 12.f}, {31.f, 8.f}, {28.f, 18.f}, {24.f, 15.f}, {20.f, 19.f}}, kFoePurple);
      FillRect(p, 14, 13, 1, 2, kFoeYellow), FillRect(p, 17, 13, 1, 2, kFoeYellow);
      break;
    case Sprite::kOgre:
      FillRect(p, 9, 24, 6, 7, kFoeDarkBrown), FillRect(p, 18, 24, 6, 7, kFoeDarkBrown);
      FillEllipse(p, 16, 17, 11, 9, kFoeGrey);
      FillEllipse(p, 16, 8, 6, 6, kFoeLightGrey);
      FillRect(p, 12, 7, 3, 2, kFoeDarkRed), FillRect(p, 18, 7, 3, 2, kFoeDarkRed);
      FillRect(p, 3, 14, 4, 10, kFoeGrey), FillRect(p, 26, 14, 4, 10, kFoeGrey);
      FillRect(p, 12, 19, 9, 3, kFoeDarkBrown);
      break;
    case Sprite::kArcher:
      FillRect(p, 12, 24, 3, 7, kFoeDarkRed), FillRect(p, 18, 24, 3, 7, kFoeDarkRed);
      FillEllipse(p, 16, 18, 6, 7, kFoeRed);
      FillEllipse(p, 16, 8, 5, 5, kFoeBone);
      FillRect(p, 13, 7, 2, 2, kFoeInk), FillRect(p, 18, 7, 2, 2, kFoeInk);
      Stroke(p, 25, 5, 27, 27, 1.5f, kFoeBrown);
      Stroke(p, 25, 5, 22, 16, 1, kFoeLightGrey), Stroke(p, 22, 16, 27, 27, 1, kFoeLightGrey);
      break;
    case Sprite::kTurret:
      FillRect(p, 6, 18, 20, 13, kFoeGrey);
      FillEllipse(p, 16, 17, 8, 7, kFoeLightGrey);
      FillRect(p, 14, 6, 4, 9, kFoeDarkBrown);
      FillEllipse(p, 16, 17, 3, 3, kFoeBlue);
      // Four slots, at x 7, 12, 17 and 22, the last ending inside the base's right edge at 25.
      for (int x = 7; x < 26; x += 5) FillRect(p, x, 27, 3, 2, kFoeDarkBrown);
      break;
    default:
      break;
  }
  pixelart::Outline(p, kFoeInk);
  return p;
}

// The missiles, 16 x 16 (the spell 32 x 32), pointing right where they
// point.
Picture Missile(Sprite s) {
  if (s == Sprite::kSpell) {
    Picture p(32, 32);
    FillEllipse(p, 15.5f, 15.5f, 12, 11, kFoeDarkPurple);
    FillEllipse(p, 13.5f, 13.5f, 8, 7, kFoePurple);
    Stroke(p, 6, 20, 15, 8, 2, kFoeYellow), Stroke(p, 15, 8, 25, 17, 2, kFoeYellow);
    // The motes zigzag: x 5, 12, 19 and 26 with y 3, 12, 3 and 12.
    for (int k = 0; k < 4; ++k) FillRect(p, 5 + 7 * k, 3 + 9 * (k % 2), 2, 2, kFoeBone);
    pixelart::Outline(p, kFoeInk);
    return p;
  }
  Picture p(16, 16);
  switch (s) {
    case Sprite::kArrow:
    // The left-hand arrow, bolt and knife are drawn as the right-hand ones and mirrored at the
    // end, so a change to one side reaches both.
    case Sprite::kArrowLeft:
      FillRect(p, 1, 7, 11, 2, kFoeBrown);
      FillPolygon(p, {{11.f, 4.f}, {15.f, 7.5f}, {11.f, 11.f}}, kFoeLightGrey);
      FillPolygon(p, {{0.f, 5.f}, {4.f, 7.f}, {0.f, 10.f}}, kFoeRed);
      break;
    case Sprite::kFireShotA:
    case Sprite::kFireShotB: {
      const bool b = s == Sprite::kFireShotB;
      FillEllipse(p, 9, 7.5f, 5, 5, kFoeRed);
      FillEllipse(p, 10, 7.5f, 3, 3, kFoeYellow);
      // The head stays still and the tail alone differs between the two pictures.
      FillPolygon(p, {{5.f, b ? 4.f : 5.f}, {0.f, b ? 8.f : 6.f}, {5.f, b ? 11.f : 10.f}}, kFoeDarkRed);
      break;
    }
    case Sprite::kRock:
      FillPolygon(p, {{3.f, 5.f}, {8.f, 2.f}, {13.f, 4.f}, {14.f, 10.f}, {9.f, 14.f}, {3.f, 12.f}}, kFoeGrey);
      FillRect(p, 6, 5, 3, 2, kFoeLightGrey);
      break;
    case Sprite::kPot:
      FillEllipse(p, 7.5f, 9, 6, 5.5f, kFoeBrown);
      FillRect(p, 5, 2, 6, 3, kFoeDarkBrown);
      FillRect(p, 4, 9, 8, 1, kFoeYellow);
      break;
    case Sprite::kBolt:
    case Sprite::kBoltLeft:
      FillRect(p, 1, 6, 12, 4, kFoeBlue);
      // The pale core runs to x 14, two pixels past the blue, so that the bolt has a leading end
      // and its mirror image differs.
      FillRect(p, 4, 7, 11, 2, kFoeBone);
      break;
    case Sprite::kOrb:
      FillEllipse(p, 7.5f, 7.5f, 5.5f, 5.5f, kFoePurple);
      FillEllipse(p, 6, 6, 2, 2, kFoeBone);
      break;
    case Sprite::kKnife:
    case Sprite::kKnifeLeft:
      FillRect(p, 1, 7, 4, 3, kFoeDarkBrown);
      FillPolygon(p, {{5.f, 6.f}, {15.f, 8.f}, {5.f, 10.f}}, kFoeLightGrey);
      break;
    case Sprite::kMoneyBag:
      FillEllipse(p, 7.5f, 10, 6, 5, kFoeBrown);
      FillPolygon(p, {{5.f, 5.f}, {7.5f, 2.f}, {10.f, 5.f}}, kFoeDarkBrown);
      FillRect(p, 5, 5, 6, 1, kFoeYellow);
      FillRect(p, 6, 8, 3, 4, kFoeYellow);
      break;
    case Sprite::kKey:
      FillEllipse(p, 4.5f, 7.5f, 3, 3, kFoeYellow);
      // The hole of the ring is painted dark, not left clear, so the background does not show
      // through it.
      FillEllipse(p, 4.5f, 7.5f, 1, 1, kFoeDarkBrown);
      FillRect(p, 7, 7, 8, 2, kFoeYellow);
      FillRect(p, 11, 9, 2, 3, kFoeYellow);
      FillRect(p, 14, 9, 1, 2, kFoeYellow);
      break;
    case Sprite::kJewel:
      FillPolygon(p, {{3.f, 6.f}, {6.f, 2.f}, {10.f, 2.f}, {13.f, 6.f}, {8.f, 14.f}}, kFoeBlue);
      FillPolygon(p, {{6.f, 6.f}, {8.f, 3.f}, {10.f, 6.f}, {8.f, 11.f}}, kFoeBone);
      break;
    case Sprite::kBox:
    case Sprite::kBoxOpen: {
      const bool open = s == Sprite::kBoxOpen;
      // Both bodies end at y 14: the closed one is 12 high from y 3, the open one 9 high from y 6.
      // The box keeps its place on the floor while its top gives way to the lid.
      FillRect(p, 1, open ? 6 : 3, 14, open ? 9 : 12, kFoeBrown);
      FillRect(p, 1, open ? 6 : 3, 14, 2, kFoeDarkBrown);
      if (!open) FillRect(p, 6, 7, 4, 3, kFoeYellow);
      if (open) FillPolygon(p, {{1.f, 6.f}, {4.f, 0.f}, {16.f, 2.f}, {14.f, 6.f}}, kFoeDarkBrown);
      break;
    }
    case Sprite::kBrick:
      FillRect(p, 0, 0, 16, 16, kFoeGrey);
      for (int y = 0; y < 16; y += 8) {
        FillRect(p, 0, y, 16, 1, kFoeInk);
        // The upright joint is at x 7 in the upper course and x 0 in the lower, so the courses are
        // staggered when the tile is repeated.
        FillRect(p, y == 0 ? 7 : 0, y, 1, 8, kFoeInk);
        FillRect(p, 1, y + 1, 6, 2, kFoeLightGrey);
      }
      // Returned without an outline, as the brick fills the whole tile and must join its
      // neighbours.
      return p;
    case Sprite::kBone:
      Stroke(p, 4, 11, 11, 4, 2, kFoeBone);
      for (const auto& [x, y] : {std::pair{3, 10}, std::pair{5, 12}, std::pair{10, 3}, std::pair{12, 5}})
        FillEllipse(p, float(x), float(y), 1.6f, 1.6f, kFoeBone);
      break;
    default:
      break;
  }
  pixelart::Outline(p, kFoeInk);
  const bool left = s == Sprite::kArrowLeft || s == Sprite::kBoltLeft || s == Sprite::kKnifeLeft;
  return left ? pixelart::Mirror(p) : p;
}

struct Entry {
  Sprite sprite;
  SpritePicture shape;
};

// Chooses the painter by where the sprite stands in the Sprite enum, so moving an entry there can
// change its picture. The result must measure 16 times the columns and rows that ShapeOf gives,
// since TileOf cuts it up by them.
Picture Draw(Sprite s) {
  const int i = int(s);
  if (s == Sprite::kBlank) return Picture(16, 16);
  // This must come before the test against kSpell, which has no upper end and would take the
  // second sheet's sprites too.
  if (i >= int(Sprite::kSecondSheet)) return FoePicture(s);
  if (i >= int(Sprite::kHeroStand) && i <= int(Sprite::kHeroFallLeft)) {
    // The sprites come in pairs, right and then left. A distance of 5 from kHeroStand gives pose
    // 2, kWalkB, and being odd it is mirrored.
    const int pose = (i - int(Sprite::kHeroStand)) / 2;
    const Picture p = Hero(Pose(pose));
    return (i - int(Sprite::kHeroStand)) % 2 == 1 ? pixelart::Mirror(p) : p;
  }
  switch (s) {
    case Sprite::kHeroClimbA: return Hero(Pose::kClimbA);
    case Sprite::kHeroClimbB: return Hero(Pose::kClimbB);
    case Sprite::kHeroLying: return HeroLying();
    case Sprite::kHeroLyingLeft: return pixelart::Mirror(HeroLying());
    default: break;
  }
  if (i >= int(Sprite::kCreatureWalkA) && i <= int(Sprite::kCreatureJumpLeft)) {
    const int k = i - int(Sprite::kCreatureWalkA);
    // Again in pairs: k / 2 is 0 for the first walking picture, 1 for the second and 2 for the
    // jump. k = 3 is the second step facing left.
    const Picture p = Creature(k / 2 == 1 ? 1 : 0, k / 2 == 2);
    return k % 2 == 1 ? pixelart::Mirror(p) : p;
  }
  if (i >= int(Sprite::kTorchA) && i <= int(Sprite::kEmberB)) return Effect(s);
  if (s == Sprite::kLadyA || s == Sprite::kLadyB) return Lady(s == Sprite::kLadyB);
  if (i >= int(Sprite::kLance) && i <= int(Sprite::kGreave)) return Armoury(s);
  switch (s) {
    case Sprite::kFireA: return Fire(false);
    case Sprite::kFireB: return Fire(true);
    // Each burst has a seed of its own, so the ragged edges differ and a growing burst does not
    // look like one picture enlarged.
    case Sprite::kBurstSmall: return Burst(32, 7, 1, false);
    case Sprite::kBurstMiddle: return Burst(32, 11, 2, false);
    case Sprite::kBurstLarge: return Burst(32, 15, 3, false);
    case Sprite::kSmoke: return Burst(32, 13, 4, true);
    case Sprite::kFireBall: return Burst(48, 22, 5, false);
    case Sprite::kSmokeBall: return Burst(48, 21, 6, true);
    default: break;
  }
  if (i >= int(Sprite::kPoints0) && i <= int(Sprite::kPoints12)) return Points(kPointValues[i - int(Sprite::kPoints0)]);
  if (i >= int(Sprite::kSpell)) return Missile(s);
  return Enemy(s);
}

// Columns, rows and palette row of each sprite. The tests run from particular to general, and a
// sprite added to Draw needs its shape here as well.
SpritePicture ShapeOf(Sprite s) {
  const int i = int(s);
  if (s == Sprite::kBlank) return {1, 1, 0};
  if (i >= int(Sprite::kSecondSheet)) return FoeShape(s);
  if (i >= int(Sprite::kHeroStand) && i <= int(Sprite::kHeroClimbB)) return {2, 2, 0};
  if (s == Sprite::kHeroLying || s == Sprite::kHeroLyingLeft) return {2, 1, 1};
  if (i >= int(Sprite::kCreatureWalkA) && i <= int(Sprite::kCreatureJumpLeft)) return {2, 2, 1};
  if (i >= int(Sprite::kTorchA) && i <= int(Sprite::kEmberB)) return {1, 1, 5};
  if (s == Sprite::kLance || s == Sprite::kLanceLeft) return {2, 1, 0};
  if (i >= int(Sprite::kHelmet) && i <= int(Sprite::kGreave)) return {1, 1, 0};
  // The two balls are tested before the range that follows, which would give them only two tiles
  // by two.
  if (s == Sprite::kFireBall || s == Sprite::kSmokeBall) return {3, 3, 3};
  if (i >= int(Sprite::kFireA) && i <= int(Sprite::kSmoke)) return {2, 2, 3};
  if (i >= int(Sprite::kPoints0) && i <= int(Sprite::kPoints12)) return {2, 1, 3};
  if (s == Sprite::kGuardian) return {3, 3, 2};
  if (s == Sprite::kLadyA || s == Sprite::kLadyB) return {1, 2, 1};
  // Strictly greater, so the spell itself passes on to the last line and keeps its 2 by 2 tiles;
  // the other missiles have one.
  if (i > int(Sprite::kSpell)) return {1, 1, 2};
  return {2, 2, 2};
}

// The 16 x 16 tile of a picture at entry index t.
Picture TileOf(const Picture& p, const SpritePicture& shape, int t) {
  // Tiles run up each column from the bottom, and the columns from left to right. For 2 by 2, t =
  // 0 is the lower left, 1 the upper left, 2 the lower right and 3 the upper right. The codes in a
  // frame are written in this order.
  const int column = t / shape.rows, row = shape.rows - 1 - t % shape.rows;
  Picture tile(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) tile.Set(x, y, p.Get(16 * column + x, 16 * row + y));
  return tile;
}

// A code is one byte and Sheet has 256 places, so the sheet's height must not pass 256.
constexpr int kSheetTiles = 16 * (ilexdata::kSpriteSheetH / 16);
// Fourteen codes kept for row 5. An attribute has two bits for the palette, in which 5 becomes 1,
// so the code is what sets these tiles apart from those of row 1.
constexpr int kRowFiveFirst = 0x42, kRowFiveLast = 0x4F;

// The codes are listed by sprite number, the tiles by code. A code not given out keeps an empty
// Picture of width 0, which the sheet pictures skip.
struct Sheet {
  std::vector<std::vector<uint8_t>> codes;
  std::array<Picture, 256> tiles, second;
  std::string error;
};

// Built on the first call and kept for the whole run, so codes, frames and both sheet pictures
// agree, and references into it stay valid.
const Sheet& TheSheet() {
  static const Sheet sheet = [] {
    Sheet s;
    // The key joins the row 5 flag to the pixels: equal pixels in two colour sets get two codes,
    // while among the other rows, whose palette the attribute chooses, they share one.
    std::map<std::pair<bool, std::vector<uint8_t>>, uint8_t> seen;
    int next = 0, next_five = kRowFiveFirst;
    const std::vector<uint8_t> blank(256, kClear);
    // The second sheet's code 0 is its own blank tile.
    std::map<std::pair<bool, std::vector<uint8_t>>, uint8_t> seen_second;
    // The blank is entered beforehand and code 0 never given to a picture, hence the count from 1.
    seen_second.emplace(std::make_pair(true, blank), uint8_t(0));
    int next_second = 1;
    for (int i = 0; i < int(Sprite::kCount); ++i) {
      const Sprite sprite = Sprite(i);
      const SpritePicture shape = ShapeOf(sprite);
      const Picture p = Draw(sprite);
      std::vector<uint8_t> codes;
      for (int t = 0; t < shape.columns * shape.rows; ++t) {
        const Picture tile = TileOf(p, shape, t);
        if (i >= int(Sprite::kSecondSheet)) {
          auto found = seen_second.find({true, tile.px});
          if (found == seen_second.end()) {
            // Tested before the tile is stored, so a code past the sheet's end is never handed
            // out.
            if (next_second >= 16 * (kSecondSheetRows / 16)) {
              s.error = "the enemies' pictures take more tiles than the second sheet holds";
              return s;
            }
            s.second[size_t(next_second)] = tile;
            found = seen_second.emplace(std::make_pair(true, tile.px), uint8_t(next_second++)).first;
          }
          codes.push_back(found->second);
          continue;
        }
        // A clear tile is the blank one, whatever the palette.
        const bool five = shape.palette == 5 && tile.px != blank;
        // A clear tile has five false even in a row 5 picture, so it finds the common blank and
        // uses none of the fourteen codes.
        auto found = seen.find({five, tile.px});
        if (tile.px == blank && i != 0) found = seen.find({false, blank});
        if (found == seen.end()) {
          int code = 0;
          if (five) {
            code = next_five++;
          } else {
            // The ordinary codes jump over the row 5 block: after 0x41 comes 0x50.
            if (next == kRowFiveFirst) next = kRowFiveLast + 1;
            code = next++;
          }
          // next_five has already moved on here. The fourteenth tile gets 0x4F and leaves it at
          // 0x50, which still passes; a fifteenth makes it 0x51 and fails before anything is
          // stored.
          if (code >= kSheetTiles || next_five > kRowFiveLast + 1) {
            s.error = "the sprite pictures take more tiles than the sheet holds";
            return s;
          }
          s.tiles[size_t(code)] = tile;
          found = seen.emplace(std::make_pair(five, tile.px), uint8_t(code)).first;
        }
        codes.push_back(found->second);
      }
      // One list for each sprite, in the order of the enum, so that the sprite's number is its
      // index. After an error the list ends at the sprite before the one that did not fit.
      s.codes.push_back(codes);
    }
    return s;
  }();
  return sheet;
}

// Colours of the sprites' rows, 12-bit 0xRGB by index 1-14.
constexpr uint16_t kRows[6][15] = {
    // 0: the hero armoured.
    {0, 0x112, 0xEB8, 0x35C, 0xD22, 0x112, 0x742, 0x421, 0xBCF, 0xDA3, 0xDDE, 0x889, 0xCCD, 0x445, 0x99A},
    // 1: the hero in his tunic (4 and 5 clear), the creature.
    {0, 0x112, 0xEB8, 0x35C, 0x000, 0x000, 0x742, 0x421, 0xBCF, 0xDA3, 0xDC7, 0x393, 0x6C5, 0x853, 0x852},
    // 2: the enemies.
    {0, 0x111, 0x6A3, 0x363, 0x839, 0x516, 0x963, 0x531, 0xEEC, 0xD32, 0x811, 0x888, 0xBBB, 0xEE3, 0x48E},
    // 3: fire, bursts, smoke, the points.
    {0, 0x210, 0xFFF, 0xFFB, 0xFE3, 0xF91, 0xD31, 0x710, 0xCCC, 0x999, 0x555, 0xFFF, 0x336, 0xF61, 0x742},
    // 4: not used.
    {0},
    // 5: the weapons and sparks.
    {0, 0x111, 0xEEF, 0xAAB, 0x667, 0xA62, 0x631, 0xFE4, 0xF92, 0xD31, 0xFFF, 0xFC3, 0xA71, 0x6AF, 0xBEF},
};

}  // namespace

// Needs only ShapeOf, so a shape can be asked for without building the sheet. s must be below
// kCount.
const SpritePicture& SpriteOf(Sprite s) {
  static const std::vector<SpritePicture> shapes = [] {
    std::vector<SpritePicture> v;
    for (int i = 0; i < int(Sprite::kCount); ++i) v.push_back(ShapeOf(Sprite(i)));
    return v;
  }();
  return shapes[size_t(s)];
}

// This is where a full sheet is reported; the other functions here give no error for it. On
// failure codes is left as it was.
bool SpriteCodes(std::vector<std::vector<uint8_t>>& codes, std::string& error) {
  const Sheet& s = TheSheet();
  if (!s.error.empty()) {
    error = s.error;
    return false;
  }
  codes = s.codes;
  return true;
}

const std::vector<uint8_t>& Codes(Sprite s) {
  static const std::vector<uint8_t> none;
  const Sheet& sheet = TheSheet();
  // When the sheet overflowed, the sprites without a list get the empty one.
  return size_t(s) < sheet.codes.size() ? sheet.codes[size_t(s)] : none;
}

Picture SpriteSheetPicture() {
  Picture p(256, ilexdata::kSpriteSheetH);
  const Sheet& s = TheSheet();
  for (int code = 0; code < kSheetTiles; ++code) {
    // The low four bits of a code are the column and the high four the row: 0x42 goes to x 32, y
    // 64.
    if (s.tiles[size_t(code)].w != 0) pixelart::Blit(p, s.tiles[size_t(code)], (code & 15) * 16, (code >> 4) * 16);
  }
  return p;
}

Picture SecondSheetPicture() {
  Picture p(256, kSecondSheetRows);
  const Sheet& s = TheSheet();
  for (int code = 0; code < 16 * (kSecondSheetRows / 16); ++code) {
    // Code 0 has no stored tile, so its place keeps the clear pixels of the new picture.
    if (s.second[size_t(code)].w != 0) pixelart::Blit(p, s.second[size_t(code)], (code & 15) * 16, (code >> 4) * 16);
  }
  return p;
}

uint16_t SpritePaletteColour(int row, int index) {
  // Index 0 is the clear pixel in every row, and index 15 has no colour in the table.
  if (index <= 0 || index > 14 || row < 0 || row > 5) return 0;
  const uint16_t c = kRows[row][index];
  // A table entry of 0x000 means clear, not black, which hides the plume in row 1 and empties row
  // 4. A visible near-black must be written as 0x111 or the like.
  if (c == 0) return 0;
  // Four bits are widened to five with the top bit repeated at the bottom, so the ends are kept: 0
  // stays 0, 7 becomes 14, 8 becomes 17 and 15 becomes 31. Bit 15 marks a visible colour, apart
  // from the 0 of a clear one.
  const int r = (c >> 8) & 15, g = (c >> 4) & 15, b = c & 15;
  return Rgb5(r * 2 + (r >> 3), g * 2 + (g >> 3), b * 2 + (b >> 3)) | 0x8000;
}

// A negative palette takes the sprite's own row; 0 or more replaces it, as for the hero's figures
// shown in row 1 instead of 0.
uint8_t SpriteAttribute(Sprite s, int palette) {
  const uint8_t sheet = int(s) >= int(Sprite::kSecondSheet) ? 0xC0 : 0x00;
  // The palette goes into bits 4 and 5, and the top two bits choose the second sheet. Row 2 on
  // that sheet gives 0xE0; row 5 on the first gives 0x10.
  return uint8_t(sheet | ((palette >= 0 ? palette : SpriteOf(s).palette) & 3) << 4);
}

// The codes, the attribute and the duration: 6 bytes for 2 by 2 tiles, 3 for a single one. It must
// match what WriteFrame writes, since WriteScript steps from frame to frame by it.
uint32_t FrameBytes(Sprite s) { return uint32_t(Codes(s).size()) + 2; }

// The attribute stands between the first code and the rest: for 2 by 2 tiles, code, attribute,
// three codes, duration.
void WriteFrame(Rom& rom, uint8_t bank, uint32_t at, Sprite s, uint8_t duration, int palette) {
  const std::vector<uint8_t>& codes = Codes(s);
  uint32_t p = at;
  rom.Byte(bank, p++, codes.empty() ? 0 : codes[0]);
  rom.Byte(bank, p++, SpriteAttribute(s, palette));
  for (size_t i = 1; i < codes.size(); ++i) rom.Byte(bank, p++, codes[i]);
  rom.Byte(bank, p, duration);
}

// Returns the script's address, or 0 when the room is full, with the reason in room.error(). With
// at given, nothing is taken from the room, which then only names the bank; the caller must have
// kept enough bytes there.
uint32_t WriteScript(Rom& rom, Room& room, std::initializer_list<Sprite> frames, uint8_t duration, bool loop,
                     uint32_t at, int palette) {
  // A loop ends with the two bytes of the address to go back to. Two frames of 2 by 2 tiles take
  // 12 bytes, or 14 as a loop.
  uint32_t bytes = loop ? 2 : 0;
  for (Sprite f : frames) bytes += FrameBytes(f);
  const uint32_t start = at != 0 ? at : room.Take(bytes, "a script");
  if (start == 0) return 0;
  uint32_t p = start;
  size_t n = 0;
  for (Sprite f : frames) {
    const bool last = ++n == frames.size();
    // Bit 7 of the last duration announces the address that follows: 8 is written as 0x88. A
    // duration must therefore stay below 0x80, or a frame in the middle would carry the mark.
    WriteFrame(rom, room.bank(), p, f, last && loop ? uint8_t(0x80 | duration) : duration, palette);
    p += FrameBytes(f);
  }
  // p now stands just past the last frame, on the two bytes counted for the loop.
  if (loop) rom.Be16(room.bank(), p, start);
  return start;
}

}  // namespace ilexbuild
