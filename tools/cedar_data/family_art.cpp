// The pictures of CEDAR's enemy families and of the walk's own objects in
// the sprite bank (titles/cedar/data/family_art.h): the foot
// soldiers (a helmeted figure of a top cell over a leg cell, its shot and
// its fall), the flyers (a bat, and the stage-7 look, a hornet) with their
// burst and fall, the gunner and its shot, the drifter (a floating seed),
// the fan projectile (a spinning leaf) and its thrower (a stump spirit),
// the items, the hero's shot; the strip object's tiles of page 28; and the
// palettes. Every picture faces left, as the objects do until they turn.
#include <cmath>

#include "titles/cedar/data/family_art.h"
#include "titles/cedar/data/walk_data.h"
#include "tools/cedar_data/cedar_data.h"

namespace cedardata {
namespace {

using pixelart::FillEllipse;
using pixelart::FillPolygon;
using pixelart::FillRect;
using pixelart::Hash;
using pixelart::Line;
using pixelart::Picture;
using pixelart::Rgb;
using pixelart::Stroke;
namespace fa = cedar_family_art;

// The soldier: outline, skin and its shade, the tunic's three shades, the
// helmet's three, boots and belt, eye, the shot's stone and its light, the
// plume.
enum : uint8_t {
  kOOutline = 1, kOSkin, kOSkinShade, kOTunicDark, kOTunic, kOTunicLight, kOHelmDark, kOHelm, kOHelmLight, kOBoots,
  kOEye, kOStone, kOStoneLight, kOPlume,
};
// The flyers (both palettes): outline, body shades, wing shades, eye,
// pupil, the stripes (the hornet's), smoke and its light.
enum : uint8_t { kYOutline = 1, kYDark, kYBody, kYLight, kYWing, kYWingLight, kYEye, kYPupil, kYStripe, kYSmoke, kYSmokeLight };
// The gunner: outline, skin, armour's three shades, the gun's two, the
// flash's two, the shot's core, boots, eye.
enum : uint8_t {
  kGOutline = 1, kGSkin, kGArmourDark, kGArmour, kGArmourLight, kGGunDark, kGGun, kGFlash, kGFlashEdge, kGCore, kGBoots, kGEye,
};
// The drifter: outline, fluff, its shade, the stem, the seed.
enum : uint8_t { kDOutline = 1, kDFluff, kDFluffShade, kDStem, kDSeed };
// The thrower and its fans: outline, bark's three shades, leaves' three,
// eye white, pupil, the fans' red and orange.
enum : uint8_t { kTOutline = 1, kTBarkDark, kTBark, kTBarkLight, kTLeafDark, kTLeaf, kTLeafLight, kTEye, kTPupil, kTRed, kTOrange };
// The items: outline, white, the orb's three blues, bronze, silver and
// gold in two shades each, red, green.
enum : uint8_t {
  kIOutline = 1, kIWhite, kIOrbDark, kIOrb, kIOrbLight, kIBronzeDark, kIBronze, kISilverDark, kISilver, kIGoldDark, kIGold,
  kIRedDark, kIRed, kIGreen,
};

// ---- The soldiers -----------------------------------------------------------------------

// The head in its helmet at (x, y) of the face's left edge, facing left.
void Head(Picture& p, int x, int y) {
  FillRect(p, x + 7, y - 2, 2, 3, kOPlume);
  FillEllipse(p, float(x) + 4.5f, float(y) + 2, 4.5f, 2.5f, kOHelm);
  FillRect(p, x + 2, y, 3, 1, kOHelmLight);
  FillRect(p, x, y + 3, 9, 1, kOHelmDark);
  FillRect(p, x + 1, y + 4, 6, 4, kOSkin);
  FillRect(p, x + 5, y + 4, 2, 4, kOSkinShade);
  p.Set(x + 2, y + 5, kOEye);
  p.Set(x, y + 6, kOSkin);
}

// Head, shoulders and torso (rows y to 15), without the arms.
void Torso(Picture& p, int head_x, int head_y, int top) {
  FillRect(p, 4, top, 8, 16 - top, kOTunic);
  FillRect(p, 5, top, 3, 16 - top, kOTunicLight);
  FillRect(p, 10, top, 2, 16 - top, kOTunicDark);
  Head(p, head_x, head_y);
}

// An arm from the shoulder (x0, y0) to the hand (x1, y1); with `stone` a
// stone in the hand.
void Arm(Picture& p, float x0, float y0, float x1, float y1, bool stone) {
  Stroke(p, x0, y0, x1, y1, 2.5f, kOTunicDark);
  FillEllipse(p, x1, y1, 1.5f, 1.5f, kOSkin);
  if (stone) {
    FillEllipse(p, x1, y1 - 1.5f, 2, 2, kOStone);
    p.Set(int(x1) - 1, int(y1) - 3, kOStoneLight);
  }
}

enum class Top { kStand, kHold, kLeap, kThrowBack, kThrowUp, kAim0, kAim1, kAim2, kDuck, kReel };

Picture SoldierTop(Top pose) {
  Picture p(16, 16);
  switch (pose) {
    case Top::kDuck:
      FillRect(p, 4, 12, 9, 4, kOTunic);
      FillRect(p, 5, 12, 3, 4, kOTunicLight);
      Head(p, 3, 6);
      Arm(p, 6, 13, 2, 15, false);
      break;
    case Top::kReel:
      FillRect(p, 5, 9, 8, 7, kOTunic);
      FillRect(p, 6, 9, 3, 7, kOTunicLight);
      Head(p, 6, 2);
      Arm(p, 6, 10, 1, 6, false);
      Arm(p, 11, 10, 15, 5, false);
      break;
    default: {
      Torso(p, 3, 2, 9);
      switch (pose) {
        case Top::kStand: Arm(p, 6, 10, 5, 14, false); break;
        case Top::kHold:
          Arm(p, 6, 10, 2, 12, false);
          FillEllipse(p, 2, 11, 2.5f, 2.5f, kOStone);
          break;
        case Top::kLeap:
          Arm(p, 6, 10, 1, 5, false);
          Arm(p, 10, 10, 14, 7, false);
          break;
        case Top::kThrowBack: Arm(p, 10, 10, 14, 7, true); break;
        case Top::kThrowUp: Arm(p, 8, 10, 10, 2, true); break;
        case Top::kAim0: Arm(p, 6, 10, 1, 5, false); break;
        case Top::kAim1: Arm(p, 6, 11, 0, 11, false); break;
        case Top::kAim2: Arm(p, 6, 11, 1, 15, false); break;
        default: break;
      }
      break;
    }
  }
  pixelart::Outline(p, kOOutline);
  return p;
}

enum class Legs { kStand, kWalk1, kWalk2, kRun1, kRun2, kKneel, kCrouch, kHalf };

// A leg from the hip (x0, y0) to the ankle (x1, y1), its boot pointing left.
void Leg(Picture& p, float x0, float y0, float x1, float y1, uint8_t shade) {
  Stroke(p, x0, y0, x1, y1, 3, shade);
  FillRect(p, int(x1) - 3, int(y1), 5, 3, kOBoots);
}

// The two legs of the standing, walking and running poses, hip to ankle
// {x0, y0, x1, y1}: the back leg (darker), then the front.
struct LegPair {
  float back[4], front[4];
};
constexpr LegPair kLegLines[] = {
    {{6, 2, 6, 12}, {10, 2, 10, 12}},  // standing
    {{6, 2, 3, 12}, {10, 2, 12, 12}},  // walking
    {{6, 2, 8, 12}, {10, 2, 9, 11}},
    {{6, 2, 2, 9}, {10, 2, 14, 11}},   // running
    {{6, 2, 4, 8}, {10, 2, 12, 7}},
};

Picture SoldierLegs(Legs pose) {
  Picture p(16, 16);
  const int hip = pose == Legs::kCrouch ? 7 : pose == Legs::kKneel ? 4 : pose == Legs::kHalf ? 2 : 0;
  FillRect(p, 4, hip, 8, 3, kOTunic);
  FillRect(p, 4, hip + 1, 8, 1, kOBoots);
  switch (pose) {
    case Legs::kKneel:
      Leg(p, 6, 6, 3, 12, kOTunicDark);
      Stroke(p, 10, 6, 11, 13, 3, kOTunic);
      FillRect(p, 10, 12, 5, 3, kOBoots);
      break;
    case Legs::kCrouch:
      Stroke(p, 6, 9, 4, 13, 3, kOTunicDark);
      Stroke(p, 10, 9, 12, 13, 3, kOTunic);
      FillRect(p, 2, 13, 12, 3, kOBoots);
      break;
    case Legs::kHalf:
      Leg(p, 6, 4, 5, 12, kOTunicDark);
      Leg(p, 10, 4, 11, 12, kOTunic);
      break;
    default: {
      const LegPair& l = kLegLines[int(pose)];
      Leg(p, l.back[0], l.back[1], l.back[2], l.back[3], kOTunicDark);
      Leg(p, l.front[0], l.front[1], l.front[2], l.front[3], kOTunic);
      break;
    }
  }
  pixelart::Outline(p, kOOutline);
  return p;
}

// The body lying on its back, 32 x 16, its head to the left.
Picture SoldierLying() {
  Picture p(32, 16);
  FillRect(p, 9, 9, 12, 5, kOTunic);
  FillRect(p, 9, 9, 12, 2, kOTunicLight);
  FillRect(p, 21, 10, 8, 3, kOTunicDark);
  FillRect(p, 28, 8, 3, 5, kOBoots);
  FillEllipse(p, 5, 10, 4, 3.5f, kOHelm);
  FillRect(p, 1, 11, 8, 1, kOHelmDark);
  FillRect(p, 2, 12, 5, 2, kOSkin);
  Stroke(p, 12, 9, 16, 5, 2, kOTunicDark);
  pixelart::Outline(p, kOOutline);
  return p;
}

// The shot: a stone spinning through three turns, and its fizzle.
Picture SoldierShot(int turn) {
  Picture p(16, 16);
  const float a = float(turn) * 2.094f;
  FillEllipse(p, 8, 8, 3.5f, 3, kOStone);
  for (int i = 0; i < 3; ++i) {
    const float b = a + float(i) * 2.094f;
    FillEllipse(p, 8 + 3.5f * std::cos(b), 8 + 3.5f * std::sin(b), 1.5f, 1.5f, kOStone);
  }
  FillEllipse(p, 7 + std::cos(a), 7 + std::sin(a), 1, 1, kOStoneLight);
  pixelart::Outline(p, kOOutline);
  return p;
}

Picture Fizzle() {
  Picture p(16, 16);
  for (int i = 0; i < 9; ++i) {
    const uint32_t h = Hash(91, uint32_t(i));
    p.Set(3 + int(h % 10), 3 + int(h / 16 % 10), i % 3 == 0 ? kOStoneLight : kOStone);
  }
  return p;
}

// ---- The flyers ---------------------------------------------------------------------------

// The bat: a round body, ears, wings up (pose 0) or down (1).
Picture Bat(int pose) {
  Picture p(16, 16);
  if (pose == 0) {
    FillPolygon(p, {{7, 8}, {1, 1}, {0, 7}, {3, 9}}, kYWing);
    FillPolygon(p, {{9, 8}, {15, 1}, {16, 7}, {13, 9}}, kYWing);
    Line(p, 7, 8, 2, 2, kYWingLight);
    Line(p, 9, 8, 14, 2, kYWingLight);
  } else {
    FillPolygon(p, {{7, 8}, {0, 11}, {2, 15}, {6, 11}}, kYWing);
    FillPolygon(p, {{9, 8}, {16, 11}, {14, 15}, {10, 11}}, kYWing);
  }
  FillEllipse(p, 8, 9, 3.5f, 4, kYBody);
  FillEllipse(p, 7, 8, 2, 2, kYLight);
  FillPolygon(p, {{5, 6}, {6, 2}, {7.5f, 5}}, kYBody);
  FillPolygon(p, {{9, 5}, {10.5f, 2}, {11, 6}}, kYBody);
  p.Set(6, 8, kYEye), p.Set(9, 8, kYEye), p.Set(7, 11, kYPupil);
  pixelart::Outline(p, kYOutline);
  return p;
}

// The hornet: a striped body to the right, head to the left, wings up (0)
// or back (1).
Picture Hornet(int pose) {
  Picture p(16, 16);
  if (pose == 0) {
    FillEllipse(p, 8, 4, 3, 4, kYWingLight);
    FillEllipse(p, 11, 4, 3, 3.5f, kYWing);
  } else {
    FillEllipse(p, 11, 7, 4.5f, 2, kYWingLight);
    FillEllipse(p, 12, 8, 3.5f, 1.5f, kYWing);
  }
  FillEllipse(p, 10, 10, 4.5f, 3, kYBody);
  for (int x = 8; x <= 13; x += 3) FillRect(p, x, 7, 1, 6, kYStripe);
  FillPolygon(p, {{14, 9}, {16, 10}, {14, 11}}, kYDark);
  FillEllipse(p, 4.5f, 9.5f, 2.5f, 2.5f, kYDark);
  p.Set(3, 9, kYEye);
  Line(p, 3, 7, 1, 4, kYDark);
  Line(p, 3, 12, 4, 15, kYDark), Line(p, 7, 12, 7, 15, kYDark);
  pixelart::Outline(p, kYOutline);
  return p;
}

// A burst of the given size (0-2) in the puff's palette (walk_data.h's
// kPalPoof: outline, red, light, grey, white).
Picture Burst(int size) {
  Picture p(16, 16);
  const float r = 3.0f + 2.2f * float(size);
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * 0.7854f + float(size) * 0.3f;
    Stroke(p, 8, 8, 8 + r * std::cos(a), 8 + r * std::sin(a), size == 2 ? 1.5f : 2.5f, size == 2 ? 4 : 2);
  }
  FillEllipse(p, 8, 8, 3.0f - float(size), 3.0f - float(size), 3);
  if (size < 2) pixelart::Outline(p, 1);
  return p;
}

// The bat falling: tilted, wings folded, smoke rising behind it (step 0-2).
Picture Fall(int step) {
  Picture p(16, 16);
  for (int i = 0; i <= step; ++i) FillEllipse(p, 11 - float(i), 4 - float(i) * 1.2f, 2 + float(i) * 0.5f, 2, i == step ? kYSmokeLight : kYSmoke);
  FillEllipse(p, 7, 10 + float(step), 3, 3.5f, kYBody);
  FillPolygon(p, {{7, 9}, {12, 8 + float(step)}, {10, 13}}, kYWing);
  p.Set(5, 10 + step, kYEye);
  pixelart::Outline(p, kYOutline);
  return p;
}

// ---- The gunner ---------------------------------------------------------------------------

enum class GunnerPose { kIdle0, kIdle1, kFire, kReel };

Picture GunnerTop(GunnerPose pose) {
  Picture p(16, 16);
  const int bob = pose == GunnerPose::kIdle1 ? 1 : 0;
  if (pose == GunnerPose::kReel) {
    FillRect(p, 5, 8, 9, 8, kGArmour);
    FillEllipse(p, 10, 5, 3.5f, 3.5f, kGSkin);
    FillEllipse(p, 10, 3, 4, 2.5f, kGArmourDark);
    Stroke(p, 6, 10, 1, 14, 2.5f, kGGunDark);
  } else {
    FillRect(p, 4, 8 + bob, 9, 8 - bob, kGArmour);
    FillRect(p, 5, 8 + bob, 3, 8 - bob, kGArmourLight);
    FillRect(p, 11, 8 + bob, 2, 8 - bob, kGArmourDark);
    FillEllipse(p, 7, 4 + float(bob), 3.5f, 3.5f, kGSkin);
    FillEllipse(p, 7, 2.5f + float(bob), 4, 2.5f, kGArmourDark);
    p.Set(5, 5 + bob, kGEye);
    // The gun: a long barrel forward, the stock under the arm.
    FillRect(p, 0, 10 + bob, 10, 2, kGGun);
    FillRect(p, 8, 11 + bob, 4, 3, kGGunDark);
    FillRect(p, 4, 11 + bob, 3, 2, kGSkin);
    if (pose == GunnerPose::kFire) {
      FillPolygon(p, {{0, 7}, {-3, 11}, {0, 15}, {2, 11}}, kGFlashEdge);
      FillEllipse(p, 0.5f, 11, 1.5f, 2, kGFlash);
    }
  }
  pixelart::Outline(p, kGOutline);
  return p;
}

Picture GunnerLegs() {
  Picture p(16, 16);
  FillRect(p, 4, 0, 9, 4, kGArmourDark);
  FillRect(p, 4, 4, 3, 9, kGArmour);
  FillRect(p, 9, 4, 3, 9, kGArmour);
  FillRect(p, 2, 12, 5, 4, kGBoots);
  FillRect(p, 8, 12, 5, 4, kGBoots);
  pixelart::Outline(p, kGOutline);
  return p;
}

// The gunner's shot: a glowing ball, pulsing (frame 0, 1).
Picture GunnerShot(int frame) {
  Picture p(16, 16);
  FillEllipse(p, 8, 8, 4.5f + float(frame), 4.5f + float(frame), kGFlashEdge);
  FillEllipse(p, 8, 8, 3, 3, kGFlash);
  FillEllipse(p, 7.5f, 7.5f, 1.5f, 1.5f, kGCore);
  return p;
}

// ---- The drifter, the fans and the thrower --------------------------------------------

// A seed floating under its fluff, swaying (-1, 0, 1).
Picture Drifter(int sway) {
  Picture p(16, 16);
  FillEllipse(p, 8 + float(sway), 5, 6, 4, kDFluffShade);
  FillEllipse(p, 8 + float(sway), 4.5f, 5, 3, kDFluff);
  for (int i = 0; i < 5; ++i) Line(p, 8, 10, 3 + 2 * i + sway, 3, kDFluffShade);
  Line(p, 8, 8, 8, 12, kDStem);
  FillEllipse(p, 8, 13, 1.5f, 2, kDSeed);
  pixelart::Outline(p, kDOutline);
  return p;
}

// A leaf-blade turned through a third of a turn each frame.
Picture FanLeaf(int turn) {
  Picture p(16, 16);
  const float a = float(turn) * 1.047f;
  const float ca = std::cos(a), sa = std::sin(a);
  FillPolygon(p, {{8 - 6 * ca, 8 - 6 * sa}, {8 - 2 * sa, 8 + 2 * ca}, {8 + 6 * ca, 8 + 6 * sa}, {8 + 2 * sa, 8 - 2 * ca}}, kTRed);
  Line(p, int(8 - 5 * ca), int(8 - 5 * sa), int(8 + 5 * ca), int(8 + 5 * sa), kTOrange);
  pixelart::Outline(p, kTOutline);
  return p;
}

// The thrower's head and crown, leaves held up when it throws.
Picture ThrowerTop(bool throwing) {
  Picture p(16, 16);
  FillEllipse(p, 8, 6, 7, 5, kTLeafDark);
  FillEllipse(p, 7, 5, 5.5f, 3.5f, kTLeaf);
  FillEllipse(p, 5, 4, 2, 1.5f, kTLeafLight);
  FillRect(p, 4, 10, 9, 6, kTBark);
  FillRect(p, 5, 10, 2, 6, kTBarkLight);
  p.Set(5, 12, kTEye), p.Set(9, 12, kTEye), p.Set(5, 13, kTPupil), p.Set(9, 13, kTPupil);
  if (throwing) {
    Stroke(p, 5, 12, 1, 6, 2, kTBarkDark);
    Stroke(p, 11, 12, 15, 6, 2, kTBarkDark);
    FillEllipse(p, 1, 5, 1.5f, 1.5f, kTRed);
    FillEllipse(p, 15, 5, 1.5f, 1.5f, kTOrange);
  } else {
    Stroke(p, 5, 13, 2, 15, 2, kTBarkDark);
  }
  pixelart::Outline(p, kTOutline);
  return p;
}

Picture ThrowerBase() {
  Picture p(16, 16);
  FillRect(p, 4, 0, 9, 12, kTBark);
  FillRect(p, 5, 0, 2, 12, kTBarkLight);
  FillRect(p, 11, 0, 2, 12, kTBarkDark);
  Line(p, 6, 3, 6, 8, kTBarkDark);
  FillPolygon(p, {{4, 10}, {0, 15}, {6, 14}}, kTBarkDark);
  FillPolygon(p, {{12, 10}, {16, 15}, {10, 14}}, kTBarkDark);
  FillRect(p, 3, 13, 11, 3, kTBark);
  pixelart::Outline(p, kTOutline);
  return p;
}

// ---- Items and the hero's shot -------------------------------------------------------------

Picture Orb() {
  Picture p(16, 16);
  FillEllipse(p, 8, 8, 7, 7, kIOrbDark);
  FillEllipse(p, 7.5f, 7.5f, 6, 6, kIOrb);
  FillEllipse(p, 5.5f, 5, 2, 1.5f, kIOrbLight);
  pixelart::Outline(p, kIOutline);
  return p;
}

// A coin, larger by its worth (0 bronze, 1 silver, 2 gold).
Picture Coin(int worth) {
  Picture p(16, 16);
  const uint8_t dark = worth == 0 ? kIBronzeDark : worth == 1 ? kISilverDark : kIGoldDark;
  const uint8_t body = worth == 0 ? kIBronze : worth == 1 ? kISilver : kIGold;
  const float r = 4.5f + float(worth);
  FillEllipse(p, 8, 9, r, r, dark);
  FillEllipse(p, 7.5f, 8.5f, r - 1.5f, r - 1.5f, body);
  FillRect(p, 7, 9 - int(r) + 3, 2, 2 * int(r) - 5, dark);
  p.Set(5, 6, kIWhite);
  pixelart::Outline(p, kIOutline);
  return p;
}

Picture Heart() {
  Picture p(16, 16);
  FillEllipse(p, 5, 6, 3.5f, 3.5f, kIRedDark);
  FillEllipse(p, 11, 6, 3.5f, 3.5f, kIRedDark);
  FillPolygon(p, {{1.5f, 7}, {8, 15}, {14.5f, 7}}, kIRedDark);
  FillEllipse(p, 5, 5.5f, 2.5f, 2.5f, kIRed);
  FillEllipse(p, 10.5f, 5.5f, 2.5f, 2.5f, kIRed);
  FillPolygon(p, {{3, 7}, {8, 12.5f}, {13, 7}}, kIRed);
  p.Set(4, 4, kIWhite);
  pixelart::Outline(p, kIOutline);
  return p;
}

Picture Flower() {
  Picture p(16, 16);
  Line(p, 8, 8, 8, 15, kIGreen);
  FillEllipse(p, 5, 12, 2, 1, kIGreen);
  for (int i = 0; i < 5; ++i) {
    const float a = float(i) * 1.2566f;
    FillEllipse(p, 8 + 3.5f * std::cos(a), 6 + 3.5f * std::sin(a), 2, 2, kIWhite);
  }
  FillEllipse(p, 8, 6, 1.5f, 1.5f, kIGold);
  pixelart::Outline(p, kIOutline);
  return p;
}

Picture HeroShot() {
  Picture p(16, 16);
  FillPolygon(p, {{8, 3}, {9.5f, 6.5f}, {13, 8}, {9.5f, 9.5f}, {8, 13}, {6.5f, 9.5f}, {3, 8}, {6.5f, 6.5f}}, kIGold);
  FillEllipse(p, 8, 8, 1.5f, 1.5f, kIWhite);
  pixelart::Outline(p, kIGoldDark);
  return p;
}

// The stage-end item: a red banner on a gilt pole, 16 x 32.
Picture Banner() {
  Picture p(16, 32);
  FillRect(p, 7, 2, 2, 30, kIGoldDark);
  FillRect(p, 7, 2, 1, 30, kIGold);
  FillEllipse(p, 8, 2, 2, 2, kIGold);
  FillPolygon(p, {{9, 4}, {16, 6}, {15, 15}, {9, 13}}, kIRed);
  FillPolygon(p, {{9, 4}, {16, 6}, {16, 7}, {9, 5}}, kIWhite);
  FillEllipse(p, 12.5f, 9.5f, 1.5f, 1.5f, kIGold);
  pixelart::Outline(p, kIOutline);
  return p;
}

// ---- The strip's tiles ---------------------------------------------------------------------

// The land's colours (group 2, palette 0): outline, greens, trunk, dirt
// shades, stone, red, yellow, white (standin_art.cpp's indices).
enum : uint8_t { kLOutline = 1, kLDirtDark = 8, kLDirt = 9, kLDirtLight = 10, kLStone = 11, kLWhite = 14 };

Picture Cobbles(int k) {
  Picture t(16, 16);
  FillRect(t, 0, 0, 16, 16, kLDirtDark);
  for (int i = 0; i < 5; ++i) {
    const uint32_t h = Hash(uint32_t(k), uint32_t(i), 53);
    FillEllipse(t, 2 + float((i * 7 + k * 3) % 14), 3 + float(h % 11), 3, 2, kLStone);
    t.Set(1 + (i * 7 + k * 3) % 14, 2 + int(h % 11), kLWhite);
  }
  return t;
}

// The drain's stone frame: its top (a lintel over the opening, which is
// to the right) and its foot.
Picture FrameStone(bool top) {
  Picture t(16, 16);
  FillRect(t, 0, 0, 16, 16, kLDirt);
  FillRect(t, 0, 0, 8, 16, kLStone);
  if (top) FillRect(t, 0, 0, 16, 5, kLStone);
  Line(t, 0, top ? 5 : 8, 7, top ? 5 : 8, kLOutline);
  Line(t, 8, top ? 5 : 0, 8, 15, kLOutline);
  FillRect(t, 2, 2, 2, 1, kLWhite);
  return t;
}

// ---- The step stage's machinery and the type-73 boss ----------------------------------------

// A step: a grey stone slab with a lit edge.
Picture StepSlab() {
  Picture p(16, 16);
  FillRect(p, 0, 1, 16, 7, kISilverDark);
  FillRect(p, 0, 1, 16, 2, kISilver);
  FillRect(p, 3, 4, 2, 2, kIOutline);
  FillRect(p, 11, 4, 2, 2, kIOutline);
  pixelart::Outline(p, kIOutline);
  return p;
}

// A bridge link: a bronze plank on a rope; the leader's with a red flag.
Picture BridgeLink(bool leader) {
  Picture p(16, 16);
  FillRect(p, 1, 10, 14, 4, kIBronze);
  FillRect(p, 1, 10, 14, 1, kIGold);
  Line(p, 0, 9, 15, 9, kIBronzeDark);
  if (leader) {
    Line(p, 3, 1, 3, 9, kIGoldDark);
    FillPolygon(p, {{4, 1}, {12, 3}, {4, 6}}, kIRed);
  }
  pixelart::Outline(p, kIOutline);
  return p;
}

// A type-45 machine: a gilt box with a blue lamp.
Picture Machine() {
  Picture p(16, 16);
  FillRect(p, 2, 4, 12, 12, kIGoldDark);
  FillRect(p, 3, 5, 10, 3, kIGold);
  FillEllipse(p, 8, 11, 2.5f, 2.5f, kIOrb);
  FillEllipse(p, 7.5f, 10.5f, 1, 1, kIOrbLight);
  pixelart::Outline(p, kIOutline);
  return p;
}

// The boss's hand: three red claws down from a silver knuckle.
Picture BossHand() {
  Picture p(16, 16);
  FillEllipse(p, 8, 5, 6, 4, kISilver);
  for (int k = 0; k < 3; ++k) FillPolygon(p, {{3.f + 4 * k, 7}, {6.f + 4 * k, 7}, {4.5f + 4 * k, 15}}, kIRed);
  FillEllipse(p, 6, 4, 2, 1.5f, kIWhite);
  pixelart::Outline(p, kIOutline);
  return p;
}

// An arm segment: a silver rod with bronze joints.
Picture BossArm() {
  Picture p(16, 16);
  FillRect(p, 6, 0, 4, 16, kISilverDark);
  FillRect(p, 6, 0, 2, 16, kISilver);
  FillEllipse(p, 8, 3, 3, 2.5f, kIBronze);
  FillEllipse(p, 8, 13, 3, 2.5f, kIBronze);
  pixelart::Outline(p, kIOutline);
  return p;
}

// A turret: a bronze dome on a base.
Picture BossTurret() {
  Picture p(16, 16);
  FillEllipse(p, 8, 9, 7, 6, kIBronze);
  FillEllipse(p, 6, 7, 3, 2, kIGold);
  FillRect(p, 1, 12, 14, 4, kIBronzeDark);
  pixelart::Outline(p, kIOutline);
  return p;
}

// A cannon: a dark barrel with a gold band.
Picture BossCannon() {
  Picture p(16, 16);
  FillRect(p, 4, 1, 8, 13, kISilverDark);
  FillRect(p, 4, 1, 3, 13, kISilver);
  FillRect(p, 3, 9, 10, 2, kIGold);
  FillEllipse(p, 8, 14, 3, 1.5f, kIOutline);
  pixelart::Outline(p, kIOutline);
  return p;
}

// The core: a green eye in a gold ring, 32 x 16 in two cells.
Picture BossCore() {
  Picture p(32, 16);
  FillEllipse(p, 16, 8, 15, 7.5f, kIGoldDark);
  FillEllipse(p, 16, 8, 12, 6, kIGold);
  FillEllipse(p, 16, 8, 8, 5, kIGreen);
  FillEllipse(p, 16, 8, 3, 4, kIOutline);
  FillEllipse(p, 14, 6, 1.5f, 1.5f, kIWhite);
  pixelart::Outline(p, kIOutline);
  return p;
}

// A volley's shot: a red orb; the muzzle's flash: a white star.
Picture BossShot() {
  Picture p(16, 16);
  FillEllipse(p, 8, 8, 4, 4, kIRedDark);
  FillEllipse(p, 7.5f, 7.5f, 2.5f, 2.5f, kIRed);
  p.Set(6, 6, kIWhite);
  pixelart::Outline(p, kIOutline);
  return p;
}

Picture BossMuzzle() {
  Picture p(16, 16);
  FillPolygon(p, {{8, 1}, {10, 6}, {15, 8}, {10, 10}, {8, 15}, {6, 10}, {1, 8}, {6, 6}}, kIGold);
  FillEllipse(p, 8, 8, 2.5f, 2.5f, kIWhite);
  return p;
}

// Debris: a large burning rock, a small shard.
Picture Debris(bool large) {
  Picture p(16, 16);
  if (large) {
    FillPolygon(p, {{2, 9}, {6, 3}, {12, 2}, {15, 8}, {11, 14}, {4, 14}}, kIBronzeDark);
    FillPolygon(p, {{5, 8}, {8, 4}, {12, 6}, {10, 11}}, kIRed);
    FillEllipse(p, 9, 7, 1.5f, 1.5f, kIGold);
  } else {
    FillPolygon(p, {{5, 6}, {10, 4}, {11, 10}, {6, 11}}, kISilverDark);
    p.Set(8, 6, kIWhite);
  }
  pixelart::Outline(p, kIOutline);
  return p;
}

}  // namespace

void FamilySprites(Picture& bank) {
  using fa::Cell;
  const auto put = [&bank](const Cell& c, const Picture& p) { PutSpriteCell(bank, c.col, c.row, p); };
  put(fa::kTopStand, SoldierTop(Top::kStand));
  put(fa::kTopHold, SoldierTop(Top::kHold));
  put(fa::kTopLeap, SoldierTop(Top::kLeap));
  put(fa::kTopThrowBack, SoldierTop(Top::kThrowBack));
  put(fa::kTopThrowUp, SoldierTop(Top::kThrowUp));
  for (int a = 0; a < 3; ++a) put(fa::kTopAim[a], SoldierTop(Top(int(Top::kAim0) + a)));
  put(fa::kTopDuck, SoldierTop(Top::kDuck));
  put(fa::kTopReel, SoldierTop(Top::kReel));
  const Cell legs[8] = {fa::kLegsStand, fa::kLegsWalk1, fa::kLegsWalk2, fa::kLegsRun1,
                        fa::kLegsRun2,  fa::kLegsKneel, fa::kLegsCrouch, fa::kLegsHalf};
  for (int k = 0; k < 8; ++k) put(legs[k], SoldierLegs(Legs(k)));
  // The lying body in two cells (a turned pattern swaps their places).
  const Picture lying = SoldierLying();
  put(fa::kLyingLeft, Cut(lying, 0, 0, 16, 16));
  put(fa::kLyingRight, Cut(lying, 16, 0, 16, 16));
  for (int i = 0; i < 3; ++i) put(fa::kShot[i], SoldierShot(i));
  put(fa::kFizzle, Fizzle());
  for (int i = 0; i < 2; ++i) {
    put(fa::kFlyer[i], Bat(i));
    put(fa::kFlyer7[i], Hornet(i));
    put(fa::kGunnerTop[i], GunnerTop(i == 0 ? GunnerPose::kIdle0 : GunnerPose::kIdle1));
    put(fa::kGunnerShot[i], GunnerShot(i));
  }
  for (int i = 0; i < 3; ++i) {
    put(fa::kBurst[i], Burst(i));
    put(fa::kFall[i], Fall(i));
    put(fa::kDrifter[i], Drifter(i - 1));
    put(fa::kFan[i], FanLeaf(i));
    put(fa::kCoin[i], Coin(i));
  }
  put(fa::kGunnerFire, GunnerTop(GunnerPose::kFire));
  put(fa::kGunnerReel, GunnerTop(GunnerPose::kReel));
  put(fa::kGunnerLegs, GunnerLegs());
  put(fa::kThrowerTop, ThrowerTop(false));
  put(fa::kThrowerThrow, ThrowerTop(true));
  put(fa::kThrowerBase, ThrowerBase());
  put(fa::kOrb, Orb());
  put(fa::kHeart, Heart());
  put(fa::kFlower, Flower());
  put(fa::kHeroShot, HeroShot());
  const Picture banner = Banner();
  put(fa::kBannerTop, Cut(banner, 0, 0, 16, 16));
  put(fa::kBannerPole, Cut(banner, 0, 16, 16, 16));
  put(fa::kStepSlab, StepSlab());
  put(fa::kBridgeLink, BridgeLink(false));
  put(fa::kBridgeLeader, BridgeLink(true));
  put(fa::kMachine, Machine());
  put(fa::kBossHand, BossHand());
  put(fa::kBossArm, BossArm());
  put(fa::kBossTurret, BossTurret());
  put(fa::kBossCannon, BossCannon());
  const Picture core = BossCore();
  put(fa::kBossCoreLeft, Cut(core, 0, 0, 16, 16));
  put(fa::kBossCoreRight, Cut(core, 16, 0, 16, 16));
  put(fa::kBossShot, BossShot());
  put(fa::kBossMuzzle, BossMuzzle());
  put(fa::kDebrisLarge, Debris(true));
  put(fa::kDebrisSmall, Debris(false));
}

void FamilyPalettes(std::vector<uint8_t>& out) {
  SetPalette(out, 0, fa::kPalSoldier,
             {0, Rgb(1, 1, 2), Rgb(14, 11, 8), Rgb(10, 7, 5), Rgb(3, 6, 2), Rgb(5, 9, 3), Rgb(8, 12, 5), Rgb(4, 4, 5),
              Rgb(8, 8, 9), Rgb(12, 12, 13), Rgb(6, 3, 1), Rgb(15, 15, 15), Rgb(7, 6, 5), Rgb(12, 11, 9), Rgb(13, 2, 2)});
  SetPalette(out, 0, fa::kPalSoldierFlash,
             {0, Rgb(8, 8, 9), Rgb(15, 15, 15), Rgb(14, 14, 14), Rgb(13, 13, 13), Rgb(15, 15, 15), Rgb(15, 15, 15),
              Rgb(13, 13, 13), Rgb(15, 15, 15), Rgb(15, 15, 15), Rgb(12, 12, 12), Rgb(15, 15, 15), Rgb(14, 14, 14),
              Rgb(15, 15, 15), Rgb(15, 15, 15)});
  SetPalette(out, 0, fa::kPalFlyer,
             {0, Rgb(1, 0, 2), Rgb(4, 1, 6), Rgb(7, 3, 10), Rgb(11, 7, 13), Rgb(5, 2, 7), Rgb(9, 5, 11), Rgb(15, 14, 3),
              Rgb(12, 1, 1), Rgb(6, 3, 8), Rgb(6, 6, 6), Rgb(11, 11, 11)});
  SetPalette(out, 0, fa::kPalFlyer7,
             {0, Rgb(2, 1, 0), Rgb(6, 3, 0), Rgb(14, 10, 1), Rgb(15, 14, 6), Rgb(9, 12, 14), Rgb(14, 15, 15), Rgb(15, 3, 2),
              Rgb(2, 0, 0), Rgb(2, 1, 0), Rgb(6, 6, 6), Rgb(11, 11, 11)});
  SetPalette(out, 0, fa::kPalGunner,
             {0, Rgb(1, 1, 1), Rgb(14, 11, 8), Rgb(6, 1, 2), Rgb(10, 2, 3), Rgb(14, 6, 6), Rgb(3, 3, 4), Rgb(8, 8, 9),
              Rgb(15, 15, 8), Rgb(15, 8, 1), Rgb(15, 15, 15), Rgb(4, 2, 1), Rgb(15, 15, 15)});
  SetPalette(out, 0, fa::kPalDrifter,
             {0, Rgb(3, 3, 4), Rgb(15, 15, 15), Rgb(11, 12, 13), Rgb(8, 6, 3), Rgb(6, 4, 2)});
  SetPalette(out, 0, fa::kPalThrower,
             {0, Rgb(1, 1, 0), Rgb(4, 2, 1), Rgb(7, 4, 2), Rgb(10, 7, 4), Rgb(2, 6, 2), Rgb(4, 10, 3), Rgb(9, 14, 5),
              Rgb(15, 15, 13), Rgb(1, 1, 1), Rgb(14, 3, 1), Rgb(15, 9, 1)});
  SetPalette(out, 0, fa::kPalItem,
             {0, Rgb(1, 1, 2), Rgb(15, 15, 15), Rgb(1, 3, 9), Rgb(3, 7, 15), Rgb(9, 12, 15), Rgb(7, 3, 1), Rgb(11, 6, 2),
              Rgb(8, 8, 9), Rgb(12, 12, 13), Rgb(12, 8, 0), Rgb(15, 13, 3), Rgb(9, 0, 1), Rgb(15, 3, 3), Rgb(3, 11, 3)});
}

std::vector<uint8_t> StripTiles(Look look) {
  Picture block(256, 48);
  const auto put = [&block](uint16_t code, const Picture& t) {
    const fa::Cell c = fa::StripCell(code);
    pixelart::Blit(block, t, 16 * c.col, 16 * c.row);
  };
  for (uint16_t code : {fa::kStripCobbles[0], fa::kStripCobbles[1], fa::kStripFrameTop, fa::kStripFrameFoot}) {
    if (look == Look::kCoordinates) put(code, CodedCell(16, 16, 13, code & 0xff));
  }
  if (look == Look::kGame) {
    put(fa::kStripCobbles[0], Cobbles(0));
    put(fa::kStripCobbles[1], Cobbles(1));
    put(fa::kStripFrameTop, FrameStone(true));
    put(fa::kStripFrameFoot, FrameStone(false));
  }
  return Packed4(block);
}

}  // namespace cedardata
