// The push zones on the fixture of placed_fixture.h: their speeds by form
// and direction, the push by walking with, against or standing, the air's
// leave, the one holder, the end far from the view.
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace {

using namespace placedtest;

constexpr uint32_t kWalking = 0x938, kAir = 0x939, kPush = 0x94a, kPose = 0x956, kHolder = 0xd6f2;

class PushZones : public Placed {
 protected:
  uint32_t Zone(CedarRoutine setup, int16_t x = 500, int16_t y = 150) {
    const uint32_t o = Place(kPoolE, setup, x, y);
    Frame(cedar_push_zone, o, 1);  // counted in
    return o;
  }
  // A frame of the zone with the player at (x, y) walking `walk` in the
  // air state `air`.
  void Step(uint32_t o, uint8_t walk, uint8_t air = 0, int16_t x = 500, int16_t y = 170) {
    Player(x, y, air);
    Set8(kWalking, walk);
    Frame(cedar_push_zone, o, 1);
  }
  static int16_t PushNow() { return S16(cedar_wram(kPush)); }
  static uint8_t SubOf(uint32_t o) { return rd8(o + kObjStep + 1); }
};

TEST_F(PushZones, AZoneOfDirectionTwoTakesItsFormsSpeedsNegated) {
  const uint32_t a = Zone(cedar_push_zone_2), b = Zone(cedar_push_zone_3);
  EXPECT_EQ(S16(a + 76), -256);
  EXPECT_EQ(S16(a + 80), -537);
  EXPECT_EQ(S16(a + 82), -486);
  EXPECT_EQ(S16(a + 86), -128);
  EXPECT_EQ(S16(b + 76), 358);
  EXPECT_EQ(S16(b + 86), 230);
  EXPECT_EQ(rd16(b + 72), 88u);
  EXPECT_EQ(rd8(cedar_type_count(70)), 2u);
}

TEST_F(PushZones, ThePushFollowsHowThePlayerWalksInTheZone) {
  // Zone 1: direction 1, form A (256, 537, 486, 40, 60).
  const uint32_t z = Zone(cedar_push_zone_1);
  Step(z, 0);
  EXPECT_EQ(SubOf(z), 2u);
  EXPECT_EQ(W8(kHolder), 1u);
  Step(z, 0);
  EXPECT_EQ(SubOf(z), 4u);
  Step(z, 0);
  EXPECT_EQ(PushNow(), 256) << "standing";
  Step(z, 1);
  EXPECT_EQ(PushNow(), 486) << "walking with it";
  EXPECT_EQ(SubOf(z), 8u);
  for (int f = 0; f < 60; ++f) Step(z, 1);
  EXPECT_EQ(SubOf(z), 10u) << "60 frames with it";
  EXPECT_EQ(PushNow(), 256);
  Step(z, 2);
  EXPECT_EQ(SubOf(z), 6u);
  EXPECT_EQ(PushNow(), 2) << "from sub-state 10 against it the push is the walking direction";
  // In sub-state 6 a rising player not walking counts as direction 1.
  Step(z, 0, 1);
  EXPECT_EQ(PushNow(), 537);
  EXPECT_EQ(SubOf(z), 8u);
  // In the air in sub-state 8 the zone lets him go and clears the push.
  Step(z, 1, 2);
  EXPECT_EQ(SubOf(z), 0u);
  EXPECT_EQ(PushNow(), 0);
  EXPECT_EQ(W8(kHolder), 0u);
  // A cancelling pose while walking: push 0, sub-state 4.
  Step(z, 0);
  Step(z, 0);
  Step(z, 1);
  Set8(kPose, 0x80);
  Step(z, 1);
  EXPECT_EQ(PushNow(), 0);
  EXPECT_EQ(SubOf(z), 4u);
}

TEST_F(PushZones, OneZoneHoldsThePlayerAndAZoneFarFromTheViewEnds) {
  const uint32_t a = Zone(cedar_push_zone_9, 500, 150), b = Zone(cedar_push_zone_10, 510, 150);
  Step(a, 0, 0, 505, 170);
  Step(b, 0, 0, 505, 170);
  EXPECT_EQ(W8(kHolder), 9u);
  EXPECT_EQ(SubOf(b), 0u) << "another zone holds him";
  Camera(0, 150 + 10 + 256 - 128 + 1 + 128);
  for (int f = 0; f < 8 && !Freed(a); ++f) Frame(cedar_push_zone, a, 1);
  EXPECT_TRUE(Freed(a));
  EXPECT_EQ(rd8(cedar_type_count(70)), 1u);
}

}  // namespace
