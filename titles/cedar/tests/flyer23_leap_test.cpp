// The type-23 flyers' arc arithmetic: the curve by height and arc time,
// with an arc of 256 frames (a player 896 away) giving a flat arc rather
// than a division by zero; the height along the arc reaching the target
// as the time runs out.
#include <gtest/gtest.h>

#include "titles/cedar/enemies/flyer23_leap.h"

namespace {

using cedar_flyer23::LeapCurve;
using cedar_flyer23::LeapHeight;

TEST(Flyer23Leap, TheCurveGoesByHeightAndTimeAndA256FrameArcIsFlat) {
  struct Case {
    int32_t dy;
    uint16_t t;
    uint16_t curve;
  } const cases[] = {
      {100, 30, 28},    // 51200 / 900 = 56, halved
      {-100, 30, 28},   // the height's sign does not matter
      {40, 64, 2},      // 20480 / 4096 = 5, halved
      {0, 30, 0},
      {100, 256, 0},    // t² = 65536: 0 in 16 bits
      {100, 257, 49},   // t² wraps to 513: 51200 / 513 = 99, halved
  };
  for (const Case& k : cases) EXPECT_EQ(LeapCurve(k.dy, k.t), k.curve) << k.dy << " " << k.t;
}

TEST(Flyer23Leap, TheHeightComesDownOntoTheTargetAsTheTimeRunsOut) {
  const uint16_t curve = LeapCurve(100, 30);
  EXPECT_EQ(LeapHeight(50, curve, 0), 50);
  EXPECT_EQ(LeapHeight(50, curve, 1), 50);         // 28 / 256
  EXPECT_EQ(LeapHeight(50, curve, 10), 50 + 10);   // 2800 / 256
  EXPECT_EQ(LeapHeight(50, curve, 30), 50 + 98);   // 25200 / 256
  int16_t last = LeapHeight(50, curve, 30);
  for (uint16_t t = 29; t > 0; --t) {
    const int16_t h = LeapHeight(50, curve, t);
    EXPECT_LE(h, last) << t;
    last = h;
  }
  // A flat arc stays on the target.
  EXPECT_EQ(LeapHeight(50, LeapCurve(100, 256), 255), 50);
}

}  // namespace
