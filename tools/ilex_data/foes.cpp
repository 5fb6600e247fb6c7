// ILEX's ordinary enemies' pictures of ours, on the second sheet (row 2 of
// the sprites' palettes): a brown carrier bird, a red winged imp and its
// small blue wisp form, a yellow diving hawk, a green moth, a green hopper
// and a grey brute with a club. Each type has its own colour and outline so
// a player tells them apart; two frames each. The thrower, a hooded
// sorcerer in purple; the dropper, a blue slime; the climber, a red
// lizard-man with a sling; the leaper, a brown horned toad out of its
// mound; the guardians: the jumping one, a blue giant in bone armour, the
// flier, a green wyvern, the segmented creature, a red serpent, and the
// last, a grey knight behind a blue tower shield.
#include <algorithm>

#include "tools/ilex_data/sprites.h"

namespace ilexbuild {

namespace {

using pixelart::FillEllipse;
using pixelart::FillPolygon;
using pixelart::FillRect;
using pixelart::Picture;
using pixelart::Stroke;

enum : uint8_t {
  kInk = 1, kGreen = 2, kDarkGreen = 3, kPurple = 4, kDarkPurple = 5, kBrown = 6, kDarkBrown = 7,
  kBone = 8, kRed = 9, kDarkRed = 10, kGrey = 11, kLightGrey = 12, kYellow = 13, kBlue = 14
};

// A pair of wings about (cx, cy), their tips `lift` pixels above (or below
// when negative) the body.
void Wings(Picture& p, float cx, float cy, float span, float lift, uint8_t c) {
  FillPolygon(p, {{cx - 2, cy - 2}, {cx - span, cy - lift}, {cx - span + 4, cy + 2}, {cx - 2, cy + 3}}, c);
  FillPolygon(p, {{cx + 2, cy - 2}, {cx + span, cy - lift}, {cx + span - 4, cy + 2}, {cx + 2, cy + 3}}, c);
}

Picture Carrier(bool talons) {
  Picture p(32, 16);
  Wings(p, 16, 8, 15, talons ? -5 : 7, kBrown);
  FillEllipse(p, 16, 8, 6, 4, kDarkBrown);
  FillRect(p, 13, 6, 2, 2, kYellow), FillRect(p, 18, 6, 2, 2, kYellow);
  FillPolygon(p, {{15.f, 9.f}, {17.f, 9.f}, {16.f, 12.f}}, kYellow);
  if (talons) FillRect(p, 12, 12, 2, 4, kYellow), FillRect(p, 18, 12, 2, 4, kYellow);
  return p;
}

Picture Imp(bool up) {
  Picture p(32, 16);
  Wings(p, 16, 8, 14, up ? 7 : -4, kDarkRed);
  FillEllipse(p, 16, 9, 4, 5, kRed);
  FillPolygon(p, {{13.f, 5.f}, {12.f, 1.f}, {15.f, 4.f}}, kBone);
  FillPolygon(p, {{19.f, 5.f}, {20.f, 1.f}, {17.f, 4.f}}, kBone);
  FillRect(p, 14, 7, 1, 2, kYellow), FillRect(p, 17, 7, 1, 2, kYellow);
  return p;
}

Picture Wisp(bool flicker) {
  Picture p(16, 16);
  FillEllipse(p, 8, 9, 5, 5, kBlue);
  FillPolygon(p, {{4.f, 8.f}, {flicker ? 6.f : 9.f, 0.f}, {12.f, 8.f}}, kBlue);
  FillEllipse(p, 8, 10, 3, 3, kBone);
  FillRect(p, 6, 9, 1, 2, kInk), FillRect(p, 9, 9, 1, 2, kInk);
  return p;
}

Picture Diver(bool open) {
  Picture p(16, 16);
  if (open) Wings(p, 8, 7, 8, 5, kBrown);
  else FillPolygon(p, {{3.f, 4.f}, {8.f, 12.f}, {13.f, 4.f}}, kBrown);
  FillEllipse(p, 8, 8, 3, 4, kYellow);
  FillPolygon(p, {{7.f, 12.f}, {9.f, 12.f}, {8.f, 15.f}}, kRed);
  FillRect(p, 7, 6, 1, 1, kInk), FillRect(p, 9, 6, 1, 1, kInk);
  return p;
}

Picture Flitter(bool open) {
  Picture p(16, 32);
  const float w = open ? 7 : 4;
  FillEllipse(p, 8 - w / 2, 10, w / 2 + 1, 8, kGreen), FillEllipse(p, 8 + w / 2, 10, w / 2 + 1, 8, kGreen);
  FillEllipse(p, 8 - w / 2, 22, w / 2, 6, kDarkGreen), FillEllipse(p, 8 + w / 2, 22, w / 2, 6, kDarkGreen);
  FillRect(p, 7, 4, 2, 24, kDarkBrown);
  FillRect(p, 6, 2, 1, 3, kBone), FillRect(p, 9, 2, 1, 3, kBone);
  FillRect(p, 7, 6, 1, 1, kYellow), FillRect(p, 8, 6, 1, 1, kYellow);
  return p;
}

Picture Hopper(int pose) {
  // 0 and 1: walking (16 x 16); 2: leaping, 3: crouched (32 x 16).
  if (pose < 2) {
    Picture p(16, 16);
    FillEllipse(p, 8, 8, 5, 4, kGreen);
    FillRect(p, pose == 0 ? 3 : 5, 11, 3, 4, kDarkGreen), FillRect(p, pose == 0 ? 10 : 8, 11, 3, 4, kDarkGreen);
    FillEllipse(p, 5, 4, 2, 2, kYellow), FillEllipse(p, 11, 4, 2, 2, kYellow);
    FillRect(p, 5, 4, 1, 1, kInk), FillRect(p, 11, 4, 1, 1, kInk);
    FillRect(p, 6, 9, 4, 1, kDarkRed);
    return p;
  }
  Picture p(32, 16);
  if (pose == 2) {
    FillEllipse(p, 16, 8, 9, 4, kGreen);
    Stroke(p, 8, 9, 1, 13, 1.5f, kDarkGreen), Stroke(p, 24, 9, 31, 5, 1.5f, kDarkGreen);
    FillEllipse(p, 22, 5, 2, 2, kYellow);
  } else {
    FillEllipse(p, 16, 10, 8, 5, kGreen);
    FillRect(p, 6, 13, 6, 3, kDarkGreen), FillRect(p, 20, 13, 6, 3, kDarkGreen);
    FillEllipse(p, 12, 6, 2, 2, kYellow), FillEllipse(p, 20, 6, 2, 2, kYellow);
    FillRect(p, 14, 11, 4, 1, kDarkRed);
  }
  return p;
}

Picture Brute(bool lunge, bool second) {
  Picture p(lunge ? 48 : 32, 32);
  const float cx = lunge ? 20 : 16;
  const int stride = second ? 3 : 0;
  FillRect(p, int(cx) - 8 + stride, 24, 6, 8, kDarkPurple), FillRect(p, int(cx) + 2 - stride, 24, 6, 8, kDarkPurple);
  FillEllipse(p, cx, 17, 11, 9, kGrey);
  FillEllipse(p, cx, 8, 6, 6, kLightGrey);
  FillRect(p, int(cx) - 4, 7, 3, 2, kRed), FillRect(p, int(cx) + 2, 7, 3, 2, kRed);
  FillRect(p, int(cx) - 4, 11, 8, 2, kBone);
  if (lunge) {
    // The club swung out in front.
    Stroke(p, cx + 8, 15, 44, second ? 6.f : 22.f, 2.5f, kBrown);
    FillEllipse(p, 44, second ? 6.f : 22.f, 3.5f, 3.5f, kDarkBrown);
  } else {
    Stroke(p, cx + 10, 18, cx + 13, second ? 4.f : 8.f, 2.5f, kBrown);
    FillEllipse(p, cx + 13, second ? 4.f : 8.f, 3.5f, 3.5f, kDarkBrown);
  }
  return p;
}

// A hooded sorcerer in purple: standing (its hands low or raised) or, 48
// wide, its arm flung back with the spell's spark.
Picture Thrower(int pose) {
  Picture p(pose == 2 ? 48 : 32, 32);
  const float cx = 16;
  FillPolygon(p, {{cx - 9, 31.f}, {cx + 9, 31.f}, {cx + 5, 12.f}, {cx - 5, 12.f}}, kPurple);
  FillEllipse(p, cx, 9, 6, 6, kDarkPurple);
  FillEllipse(p, cx, 10, 3.5f, 3.5f, kInk);
  FillRect(p, int(cx) - 2, 9, 1, 1, kYellow), FillRect(p, int(cx) + 1, 9, 1, 1, kYellow);
  if (pose == 2) {
    Stroke(p, cx + 4, 16, 40, 8, 2, kPurple);
    FillEllipse(p, 42, 7, 3.5f, 3.5f, kYellow);
  } else {
    const float hand = pose == 0 ? 24.f : 14.f;
    Stroke(p, cx - 5, 16, cx - 10, hand, 2, kDarkPurple), Stroke(p, cx + 5, 16, cx + 10, hand, 2, kDarkPurple);
  }
  return p;
}

// A blue slime: a drop (16 x 16), or 32 x 32 walking (squat, tall) and
// swelling (rounder, its eyes wide).
Picture Slime(int pose) {
  if (pose < 2) {
    Picture p(16, 16);
    FillEllipse(p, 8, pose == 0 ? 11.f : 10.f, pose == 0 ? 4.f : 3.f, pose == 0 ? 4.f : 5.f, kBlue);
    FillRect(p, 7, 9, 1, 1, kInk);
    return p;
  }
  Picture p(32, 32);
  const float rx = pose == 2 ? 12.f : pose == 3 ? 10.f : pose == 4 ? 13.f : 15.f;
  const float ry = pose == 2 ? 9.f : pose == 3 ? 11.f : pose == 4 ? 12.f : 14.f;
  FillEllipse(p, 16, 31 - ry, rx, ry, kBlue);
  FillEllipse(p, 13, 29 - ry - 1, 3, 2, kBone), FillEllipse(p, 13, 29 - ry, 1, 1, kInk);
  FillEllipse(p, 20, 29 - ry - 1, 3, 2, kBone), FillEllipse(p, 20, 29 - ry, 1, 1, kInk);
  if (pose >= 4) FillRect(p, 12, 27, 9, 2, kDarkPurple);
  return p;
}

// A red lizard-man with a sling: two steps, or aiming down.
Picture Lizard(int pose) {
  Picture p(32, 32);
  const int stride = pose == 1 ? 3 : 0;
  FillRect(p, 11 + stride, 24, 4, 8, kDarkRed), FillRect(p, 18 - stride, 24, 4, 8, kDarkRed);
  FillEllipse(p, 16, 18, 7, 8, kRed);
  FillPolygon(p, {{22.f, 22.f}, {30.f, 30.f}, {24.f, 26.f}}, kDarkRed);
  FillEllipse(p, 16, 8, 5, 5, kRed);
  FillRect(p, 13, 7, 2, 2, kYellow), FillRect(p, 18, 7, 2, 2, kYellow);
  if (pose == 2) Stroke(p, 10, 14, 8, 27, 1.5f, kBrown), FillEllipse(p, 8, 28, 2, 2, kGrey);
  else Stroke(p, 10, 14, 5, 20, 1.5f, kBrown);
  return p;
}

// A brown horned toad: its mound (0), half out of it (1), crouched (2) and
// leaping (3).
Picture Leaper(int pose) {
  if (pose == 0) {
    Picture p(16, 16);
    FillEllipse(p, 8, 12, 7, 4, kDarkBrown);
    FillRect(p, 5, 9, 1, 1, kBone), FillRect(p, 10, 10, 1, 1, kBone);
    return p;
  }
  if (pose == 1) {
    Picture p(32, 16);
    FillEllipse(p, 16, 13, 14, 3, kDarkBrown);
    FillEllipse(p, 16, 8, 8, 5, kBrown);
    FillPolygon(p, {{9.f, 5.f}, {7.f, 0.f}, {12.f, 4.f}}, kBone), FillPolygon(p, {{23.f, 5.f}, {25.f, 0.f}, {20.f, 4.f}}, kBone);
    FillRect(p, 12, 6, 2, 2, kYellow), FillRect(p, 19, 6, 2, 2, kYellow);
    return p;
  }
  Picture p(32, 32);
  const bool leap = pose == 3;
  FillEllipse(p, 16, leap ? 14 : 20, 10, leap ? 8 : 7, kBrown);
  FillEllipse(p, 16, leap ? 17 : 23, 6, 3, kBone);
  if (leap) Stroke(p, 8, 20, 2, 30, 2.f, kDarkBrown), Stroke(p, 24, 20, 30, 30, 2.f, kDarkBrown);
  else FillRect(p, 4, 26, 8, 4, kDarkBrown), FillRect(p, 20, 26, 8, 4, kDarkBrown);
  const int top = leap ? 6 : 13;
  FillPolygon(p, {{9.f, float(top + 2)}, {6.f, float(top - 5)}, {12.f, float(top)}}, kBone);
  FillPolygon(p, {{23.f, float(top + 2)}, {26.f, float(top - 5)}, {20.f, float(top)}}, kBone);
  FillRect(p, 11, top + 2, 3, 3, kYellow), FillRect(p, 18, top + 2, 3, 3, kYellow);
  FillRect(p, 12, top + 3, 1, 1, kInk), FillRect(p, 19, top + 3, 1, 1, kInk);
  FillRect(p, 13, top + 8, 6, 1, kDarkRed);
  return p;
}

// The jumping guardian: a blue giant in bone armour under a horned grey
// helmet, standing (0), in a step (1), crouched to leap or land (2), in
// the air with its knees drawn up (3) and with a fire ball raised over its
// head (4).
Picture Giant(int pose) {
  Picture p(48, 48);
  const bool crouch = pose == 2, air = pose == 3;
  const float hip = crouch ? 36.f : air ? 30.f : 32.f;
  // The legs.
  if (air) {
    FillEllipse(p, 16, 36, 6, 5, kDarkPurple), FillEllipse(p, 32, 36, 6, 5, kDarkPurple);
    FillRect(p, 10, 40, 8, 4, kGrey), FillRect(p, 30, 40, 8, 4, kGrey);
  } else if (crouch) {
    Stroke(p, 18, hip, 9, 42, 4.f, kDarkPurple), Stroke(p, 30, hip, 39, 42, 4.f, kDarkPurple);
    FillRect(p, 4, 43, 10, 4, kGrey), FillRect(p, 34, 43, 10, 4, kGrey);
  } else {
    const float apart = pose == 1 ? 5.f : 0.f;
    FillRect(p, int(13 - apart), int(hip), 8, 48 - int(hip) - 4, kDarkPurple);
    FillRect(p, int(27 + apart), int(hip), 8, 48 - int(hip) - 4, kDarkPurple);
    FillRect(p, int(11 - apart), 44, 11, 4, kGrey), FillRect(p, int(26 + apart), 44, 11, 4, kGrey);
  }
  // The body and its breastplate.
  const float top = hip - 18;
  FillEllipse(p, 24, top + 9, 13, 11, kBlue);
  FillPolygon(p, {{15.f, top + 3}, {33.f, top + 3}, {30.f, top + 16}, {18.f, top + 16}}, kBone);
  FillRect(p, 23, int(top + 4), 2, 11, kLightGrey);
  // The arms: at its sides, raised in the air, or holding the fire ball.
  if (pose == 4 || air) {
    Stroke(p, 13, top + 5, 9, top - 10, 3.f, kBlue), Stroke(p, 35, top + 5, 39, top - 10, 3.f, kBlue);
  } else {
    Stroke(p, 12, top + 5, 7, top + 18, 3.f, kBlue), Stroke(p, 36, top + 5, 41, top + 18, 3.f, kBlue);
    FillEllipse(p, 7, top + 19, 3, 3, kBone), FillEllipse(p, 41, top + 19, 3, 3, kBone);
  }
  // The head under its horned helmet.
  const float head = top - 5;
  FillEllipse(p, 24, head + 2, 7, 6, kBlue);
  FillPolygon(p, {{16.f, head}, {32.f, head}, {30.f, head - 6}, {18.f, head - 6}}, kGrey);
  FillPolygon(p, {{17.f, head - 3}, {10.f, head - 11}, {19.f, head - 6}}, kBone);
  FillPolygon(p, {{31.f, head - 3}, {38.f, head - 11}, {29.f, head - 6}}, kBone);
  FillRect(p, 20, int(head + 1), 3, 2, kYellow), FillRect(p, 26, int(head + 1), 3, 2, kYellow);
  FillRect(p, 21, int(head + 5), 7, 1, kDarkRed);
  if (pose == 4) {
    FillEllipse(p, 24, std::max(5.f, head - 14), 6, 5, kRed);
    FillEllipse(p, 24, std::max(5.f, head - 14), 3, 3, kYellow);
  }
  return p;
}

// The flying guardian: a green wyvern on bat wings, its horns and belly
// bone, its eyes red; the wings up (0) or down (1).
Picture Wyvern(bool down) {
  Picture p(48, 48);
  const float tip = down ? 40.f : 6.f;
  FillPolygon(p, {{20.f, 22.f}, {2.f, tip}, {6.f, 30.f}, {14.f, 34.f}, {20.f, 30.f}}, kDarkGreen);
  FillPolygon(p, {{28.f, 22.f}, {46.f, tip}, {42.f, 30.f}, {34.f, 34.f}, {28.f, 30.f}}, kDarkGreen);
  Stroke(p, 20, 22, 2, tip, 1.5f, kGreen), Stroke(p, 28, 22, 46, tip, 1.5f, kGreen);
  FillEllipse(p, 24, 27, 7, 10, kGreen);
  FillEllipse(p, 24, 30, 4, 6, kBone);
  Stroke(p, 24, 36, 30, 46, 2.f, kGreen);
  FillEllipse(p, 24, 14, 6, 5, kGreen);
  FillPolygon(p, {{19.f, 11.f}, {16.f, 3.f}, {21.f, 9.f}}, kBone), FillPolygon(p, {{29.f, 11.f}, {32.f, 3.f}, {27.f, 9.f}}, kBone);
  FillRect(p, 20, 13, 2, 2, kRed), FillRect(p, 26, 13, 2, 2, kRed);
  FillPolygon(p, {{21.f, 18.f}, {27.f, 18.f}, {24.f, 21.f}}, kBone);
  Stroke(p, 20, 36, 17, 42, 1.5f, kYellow), Stroke(p, 28, 36, 31, 42, 1.5f, kYellow);
  return p;
}

// The segmented creature: a red serpent. Its head, jaws shut or open; a
// body segment, its scales' band high or low; its tail's tip, curled two
// ways.
Picture SerpentHead(bool open) {
  Picture p(32, 32);
  FillEllipse(p, 18, 14, 12, 9, kRed);
  FillPolygon(p, {{10.f, 8.f}, {4.f, 2.f}, {13.f, 6.f}}, kBone), FillPolygon(p, {{22.f, 6.f}, {26.f, 0.f}, {25.f, 7.f}}, kBone);
  FillEllipse(p, 12, 11, 3, 3, kYellow), FillRect(p, 11, 10, 2, 2, kInk);
  if (open) {
    FillPolygon(p, {{2.f, 16.f}, {20.f, 18.f}, {2.f, 30.f}}, kDarkRed);
    FillPolygon(p, {{4.f, 18.f}, {7.f, 18.f}, {5.f, 22.f}}, kBone), FillPolygon(p, {{4.f, 26.f}, {7.f, 27.f}, {5.f, 23.f}}, kBone);
    FillEllipse(p, 14, 26, 10, 4, kRed);
  } else {
    FillEllipse(p, 10, 19, 9, 5, kRed);
    Stroke(p, 2, 19, 16, 20, 1.f, kDarkRed);
  }
  FillEllipse(p, 24, 18, 5, 4, kYellow);
  return p;
}

Picture SerpentBody(bool second) {
  Picture p(16, 32);
  FillEllipse(p, 8, 16, 7, 13, kRed);
  const float band = second ? 12.f : 18.f;
  FillRect(p, 2, int(band), 12, 3, kDarkRed);
  FillEllipse(p, 8, 23, 4, 5, kYellow);
  FillPolygon(p, {{6.f, 4.f}, {8.f, 0.f}, {10.f, 4.f}}, kBone);
  return p;
}

Picture SerpentTail(bool second) {
  Picture p(16, 16);
  FillEllipse(p, 6, 9, 5, 5, kRed);
  Stroke(p, 8, 8, 15, second ? 3.f : 13.f, 2.f, kRed);
  FillEllipse(p, 6, 11, 3, 2, kYellow);
  return p;
}

// The last guardian: a grey knight in a crowned helm behind a tower
// shield (blue, its rim and cross yellow); two steps, and its firing pose
// with a bolt raised over its helm.
Picture Knight(int pose) {
  Picture p(64, 64);
  const int stride = pose == 1 ? 4 : 0;
  FillRect(p, 22 + stride, 46, 7, 16, kGrey), FillRect(p, 35 - stride, 46, 7, 16, kGrey);
  FillRect(p, 20 + stride, 60, 10, 4, kDarkBrown), FillRect(p, 34 - stride, 60, 10, 4, kDarkBrown);
  FillEllipse(p, 32, 34, 13, 15, kLightGrey);
  FillRect(p, 24, 40, 16, 4, kDarkBrown);
  FillEllipse(p, 32, 14, 8, 9, kGrey);
  FillRect(p, 26, 13, 12, 3, kInk), FillRect(p, 28, 14, 2, 1, kRed), FillRect(p, 34, 14, 2, 1, kRed);
  FillPolygon(p, {{24.f, 7.f}, {26.f, 1.f}, {29.f, 5.f}, {32.f, 0.f}, {35.f, 5.f}, {38.f, 1.f}, {40.f, 7.f}}, kYellow);
  if (pose == 2) {
    Stroke(p, 44, 28, 52, 10, 3.f, kLightGrey);
    FillEllipse(p, 53, 7, 5, 5, kYellow), FillEllipse(p, 53, 7, 2.5f, 2.5f, kBone);
  } else {
    Stroke(p, 44, 30, 54, 22, 3.f, kLightGrey);
    Stroke(p, 54, 22, 60, 2, 1.5f, kLightGrey);
  }
  // The shield before it.
  FillRect(p, 6, 22, 18, 34, kYellow);
  FillRect(p, 8, 24, 14, 30, kBlue);
  FillRect(p, 14, 26, 2, 26, kYellow), FillRect(p, 9, 34, 12, 2, kYellow);
  return p;
}

}  // namespace

SpritePicture FoeShape(Sprite s) {
  switch (s) {
    case Sprite::kCarrierWings:
    case Sprite::kCarrierTalons:
    case Sprite::kImpUp:
    case Sprite::kImpDown:
    case Sprite::kHopperLeap:
    case Sprite::kHopperCrouch: return {2, 1, 2};
    case Sprite::kFlitterA:
    case Sprite::kFlitterB: return {1, 2, 2};
    case Sprite::kBruteA:
    case Sprite::kBruteB:
    case Sprite::kThrowerA:
    case Sprite::kThrowerB:
    case Sprite::kDropperA:
    case Sprite::kDropperB:
    case Sprite::kDropperSwellA:
    case Sprite::kDropperSwellB:
    case Sprite::kClimberA:
    case Sprite::kClimberB:
    case Sprite::kClimberAim:
    case Sprite::kLeaperCrouch:
    case Sprite::kLeaperLeap: return {2, 2, 2};
    case Sprite::kLeaperRising: return {2, 1, 2};
    case Sprite::kJumperStand:
    case Sprite::kJumperStep:
    case Sprite::kJumperCrouch:
    case Sprite::kJumperLeap:
    case Sprite::kJumperPose:
    case Sprite::kWyvernUp:
    case Sprite::kWyvernDown: return {3, 3, 2};
    case Sprite::kSerpentHead:
    case Sprite::kSerpentHeadOpen: return {2, 2, 2};
    case Sprite::kSerpentBodyA:
    case Sprite::kSerpentBodyB: return {1, 2, 2};
    case Sprite::kKnightA:
    case Sprite::kKnightB:
    case Sprite::kKnightFire: return {4, 4, 2};
    case Sprite::kThrowerThrow: return {3, 2, 2};
    case Sprite::kBruteLungeA:
    case Sprite::kBruteLungeB: return {3, 2, 2};
    default: return {1, 1, 2};
  }
}

Picture FoePicture(Sprite s) {
  Picture p;
  switch (s) {
    case Sprite::kCarrierWings: p = Carrier(false); break;
    case Sprite::kCarrierTalons: p = Carrier(true); break;
    case Sprite::kImpUp: p = Imp(true); break;
    case Sprite::kImpDown: p = Imp(false); break;
    case Sprite::kWispA: p = Wisp(false); break;
    case Sprite::kWispB: p = Wisp(true); break;
    case Sprite::kDiverA: p = Diver(false); break;
    case Sprite::kDiverB: p = Diver(true); break;
    case Sprite::kFlitterA: p = Flitter(false); break;
    case Sprite::kFlitterB: p = Flitter(true); break;
    case Sprite::kHopperA: p = Hopper(0); break;
    case Sprite::kHopperB: p = Hopper(1); break;
    case Sprite::kHopperLeap: p = Hopper(2); break;
    case Sprite::kHopperCrouch: p = Hopper(3); break;
    case Sprite::kBruteA: p = Brute(false, false); break;
    case Sprite::kBruteB: p = Brute(false, true); break;
    case Sprite::kBruteLungeA: p = Brute(true, false); break;
    case Sprite::kBruteLungeB: p = Brute(true, true); break;
    case Sprite::kThrowerA: p = Thrower(0); break;
    case Sprite::kThrowerB: p = Thrower(1); break;
    case Sprite::kThrowerThrow: p = Thrower(2); break;
    case Sprite::kDropletA: p = Slime(0); break;
    case Sprite::kDropletB: p = Slime(1); break;
    case Sprite::kDropperA: p = Slime(2); break;
    case Sprite::kDropperB: p = Slime(3); break;
    case Sprite::kDropperSwellA: p = Slime(4); break;
    case Sprite::kDropperSwellB: p = Slime(5); break;
    case Sprite::kClimberA: p = Lizard(0); break;
    case Sprite::kClimberB: p = Lizard(1); break;
    case Sprite::kClimberAim: p = Lizard(2); break;
    case Sprite::kLeaperMound: p = Leaper(0); break;
    case Sprite::kLeaperRising: p = Leaper(1); break;
    case Sprite::kLeaperCrouch: p = Leaper(2); break;
    case Sprite::kLeaperLeap: p = Leaper(3); break;
    case Sprite::kJumperStand: p = Giant(0); break;
    case Sprite::kJumperStep: p = Giant(1); break;
    case Sprite::kJumperCrouch: p = Giant(2); break;
    case Sprite::kJumperLeap: p = Giant(3); break;
    case Sprite::kJumperPose: p = Giant(4); break;
    case Sprite::kWyvernUp: p = Wyvern(false); break;
    case Sprite::kWyvernDown: p = Wyvern(true); break;
    case Sprite::kSerpentHead: p = SerpentHead(false); break;
    case Sprite::kSerpentHeadOpen: p = SerpentHead(true); break;
    case Sprite::kSerpentBodyA: p = SerpentBody(false); break;
    case Sprite::kSerpentBodyB: p = SerpentBody(true); break;
    case Sprite::kSerpentTailA: p = SerpentTail(false); break;
    case Sprite::kSerpentTailB: p = SerpentTail(true); break;
    case Sprite::kKnightA: p = Knight(0); break;
    case Sprite::kKnightB: p = Knight(1); break;
    case Sprite::kKnightFire: p = Knight(2); break;
    default: p = Picture(16, 16); break;
  }
  pixelart::Outline(p, kInk);
  return p;
}

}  // namespace ilexbuild
