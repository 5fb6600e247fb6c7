// The circler and the animated contact hazard on foe_fixture.h: the
// circle's period and drift, the first direction by the runner's count,
// the flash and the kill, the end below the view; the hazard's touch on
// its beat only, its end at 592 behind the view and its counter.
#include <set>

#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cf = cedar_foes;

// Fixture with the camera at 0, 0. Its tests step the object one Frame at a time, so they check
// states after a known number of steps.
class Circler : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(0, 0);
  }
  uint32_t Make(uint8_t sub, uint32_t d7 = 0) {
    const uint32_t o = Place(kPoolA, cedar_circler_start, 200, 150, sub);
    // This first step starts the object and fixes its direction from d7, so the count has to be
    // given here and not in a later frame.
    Frame(cedar_circler_run, o, d7);
    return o;
  }
};

TEST_F(Circler, ACircleTakes96FramesOr80WhileTheCentreDriftsRightByRank) {
  struct Case {
    uint8_t sub;
    int16_t rank;
    int period;
    // The gain in x per frame, averaged over a whole circle. Rank 64 adds 0x1900 to the value for
    // rank 0 but rank 127 adds only 0x1E00, so it does not grow in proportion.
    uint32_t drift;
  } cases[] = {{0, 0, 96, 0x2E00}, {1, 0, 80, 0x2E00}, {0, 64, 96, 0x4700}, {3, 127, 80, 0x4C00}};
  for (const Case& c : cases) {
    // The world is rebuilt for each case, as a circler left from the last one would spoil the
    // count of 1 below.
    SetUp();
    Rank(c.rank);
    const uint32_t o = Make(c.sub);
    EXPECT_EQ(Count(cf::kCirclerType), 1u);
    EXPECT_EQ(rd8(o + kObjHits), 2u);
    EXPECT_EQ(rd8(o + kObjHitBox), 124u);
    const uint32_t x0 = rd32(o + kObjX), y0 = rd32(o + kObjY);
    const uint8_t dir0 = rd8(o + kObjSide);
    for (int f = 0; f < c.period; ++f) Frame(cedar_circler_run, o, 4);
    EXPECT_EQ(rd8(o + kObjSide), dir0) << int(c.sub);
    EXPECT_EQ(rd32(o + kObjY), y0) << "the pairs of a circle sum to 0";
    // For the first case this is 96 x 0x2E00 = 0x114000.
    EXPECT_EQ(rd32(o + kObjX) - x0, uint32_t(c.period) * c.drift) << int(c.sub);
  }
}

TEST_F(Circler, TheFirstDirectionIsTheRunnersCountsLowFourBits) {
  // 17 and 30 show the mask at work: they give 1 and 14.
  for (uint32_t d7 : {0u, 5u, 17u, 30u}) {
    SetUp();
    EXPECT_EQ(rd8(Make(0, d7) + kObjSide), d7 & 15) << d7;
  }
}

TEST_F(Circler, TheFirstHitFlashes15FramesInPlaceAndTheSecondKills) {
  cedartest::g_unlocked = true;
  const uint32_t o = Make(0);
  hit_ = true;
  // The hit is not taken on a fixed frame, so this waits up to 4 frames for hit_ to drop.
  RunUntil(cedar_circler_run, o, [this] { return !hit_; }, 4);
  Frame(cedar_circler_run, o);
  EXPECT_EQ(Sub(o), 2u);
  EXPECT_EQ(rd8(o + kObjFrame), 2u);
  const uint32_t x = rd32(o + kObjX);
  // Counted after the frame that entered sub-state 2: 14 frames hold x and the fifteenth, below,
  // returns the sub-state to 0.
  for (int f = 0; f < 14; ++f) Frame(cedar_circler_run, o);
  EXPECT_EQ(rd32(o + kObjX), x) << "no move while it flashes";
  Frame(cedar_circler_run, o);
  EXPECT_EQ(Sub(o), 0u);
  hit_ = true;
  RunUntil(cedar_circler_run, o, [this] { return !hit_; }, 4);
  EXPECT_EQ(St(o), 4u) << "at once";
  RunUntil(cedar_circler_run, o, [o] { return St(o) == 6; }, 20);
  EXPECT_TRUE(Sounded(106));
  EXPECT_EQ(scores_, (std::vector<uint16_t>{4, 4}));
  Frame(cedar_circler_run, o);
  EXPECT_TRUE(Freed(o));
  EXPECT_EQ(Count(cf::kCirclerType), 0u);
}

TEST_F(Circler, MoreThan16PixelsBelowTheViewItEndsWithoutAScore) {
  const uint32_t o = Make(0);
  Camera(0, 120);
  for (int f = 0; f < 4; ++f) Frame(cedar_circler_run, o);
  EXPECT_EQ(St(o), 2u) << "less than 16 below";
  Camera(0, 200);
  for (int f = 0; f < 5; ++f) Frame(cedar_circler_run, o);
  EXPECT_TRUE(Freed(o));
  EXPECT_TRUE(scores_.empty());
}

class Hazard : public Foes {};

TEST_F(Hazard, ItTouchesOnItsBeatOnlyAndEndsOneUnitPast592BehindTheView) {
  const uint32_t o = Place(kPoolC, cedar_hazard52_start, 1000, 100);
  EXPECT_EQ(rd8(o + kObjType), cf::kHazardType);
  EXPECT_EQ(rd8(o + kObjCollide), 128u);
  Frame(cedar_hazard52_step, o);
  EXPECT_EQ(St(o), 2u);
  for (int f = 0; f < 8; ++f) Frame(cedar_hazard52_step, o, 1);
  // Nine steps have run by now, counting the first, and only two of them touched.
  EXPECT_EQ(CallsTo("cedar_obj_touch_player"), 2);
  EXPECT_EQ(CallsTo("cedar_obj_damage_by_shots") + CallsTo("cedar_obj_hit_by_shots"), 0) << "shots pass through";
  // Its three pictures, 8 frames each.
  std::set<uint8_t> seen;
  // 24 frames are one full round of the pictures, so all three turn up wherever the round stood at
  // the start.
  for (int f = 0; f < 24; ++f) {
    Frame(cedar_hazard52_step, o, 1);
    seen.insert(rd8(o + kObjFrame));
  }
  EXPECT_EQ(seen, (std::set<uint8_t>{0, 1, 2}));
  // 1592 - 1000 is exactly 592, which still lives; 593 ends it.
  Camera(1592, 0);
  for (int f = 0; f < 4; ++f) Frame(cedar_hazard52_step, o, 1);
  EXPECT_EQ(St(o), 2u);
  Camera(1593, 0);
  // A result below the limit of 5 means the state was reached and the wait did not run out.
  EXPECT_LT(RunUntil(cedar_hazard52_step, o, [o] { return St(o) == 6; }, 5, 1), 5);
  // Its end lowers type 39's counter, which nothing raised: the byte wraps.
  Frame(cedar_hazard52_step, o, 1);
  EXPECT_TRUE(Freed(o));
  EXPECT_EQ(Count(cf::kCirclerType), 255u);
}

}  // namespace
