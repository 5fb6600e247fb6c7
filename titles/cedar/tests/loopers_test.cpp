// The event loopers on foe_fixture.h: the event's start and its places,
// nothing while the quake's switch is down, two in a row never at one
// place (place 2 again wrapping to place 0), a looper's flight from
// direction 10 through its two circles to its stop, and its window test.
#include <deque>

#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cf = cedar_foes;

class Loopers : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(2900, 0);
    RandomFrom("cedar_rand_chan0");
  }
  static uint32_t Event() { return cedar_wram(kWrPoolH); }
  // A record of trigger kind 12 with its value word 0, 4 or 8.
  static void Start(uint32_t selector) {
    wr32(Event() + kTrigValue, selector);
    Call();
  }
  static void Call() {
    cedar_cpu.a1 = Event();
    cedar_event_looper_spawn();
  }
  static std::vector<uint32_t> Out() {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolC].count; ++k)
      if (rd8(cedar_pool_object(kPoolC, k) + kObjType) == cf::kLooperType) out.push_back(cedar_pool_object(kPoolC, k));
    return out;
  }
};

TEST_F(Loopers, TheEventStartsThenReleasesOnlyWhileTheQuakesSwitchIsUp) {
  Start(4);
  EXPECT_EQ(rd8(Event() + kTrigDelayStart), 30u);
  EXPECT_EQ(rd32(Event() + 28), Addr(cf::cedar_looper_places[1]));
  EXPECT_TRUE(Out().empty());
  Call();
  EXPECT_TRUE(Out().empty()) << "the switch is down";
  EXPECT_EQ(CallsTo("cedar_obj_alloc_c"), 0);
  Set8(cf::kWrQuakeOn, 1);
  randoms_ = {1};
  Call();
  ASSERT_EQ(Out().size(), 1u);
  EXPECT_EQ(X(Out()[0]), 3312);
  EXPECT_EQ(Y(Out()[0]), 160);
  EXPECT_EQ(rd32(Out()[0] + kObjRoutine), RoutineAt(cedar_looper_run));
}

TEST_F(Loopers, TwoInARowNeverShareAPlaceAndPlace2AgainWrapsToPlace0) {
  Start(0);
  Set8(cf::kWrQuakeOn, 1);
  // Picks 2, 2 (so 0), 0 (so 1), 1 (so 2), 3 (0).
  randoms_ = {2, 5, 0, 4, 3};
  const int expect[5] = {2, 0, 1, 2, 0};
  for (int n = 0; n < 5; ++n) {
    Call();
    EXPECT_EQ(rd8(Event() + 20), expect[n]) << n;
    EXPECT_EQ(X(Out().back()), cf::cedar_looper_places[0][expect[n]][0]) << n;
  }
}

TEST_F(Loopers, ALooperStartsInDirection10FliesTwoCirclesAndStops) {
  Start(8);
  Set8(cf::kWrQuakeOn, 1);
  Call();
  const uint32_t o = Out()[0];
  // The view kept about it.
  const auto follow = [o] { Camera(int16_t(X(o) - 200), int16_t(Y(o) - 100)); };
  follow();
  Frame(cedar_looper_run, o);
  EXPECT_EQ(rd8(o + kObjSide), 10u);
  EXPECT_EQ(rd32(o + 124), Addr(cf::cedar_looper_vectors.data()));
  const int16_t x0 = X(o), y0 = Y(o);
  Frame(cedar_looper_run, o);
  EXPECT_EQ(X(o) - x0, -3) << "(-723, -723) a frame";
  EXPECT_EQ(Y(o) - y0, -3);
  // 16 + 16 + 1 + 32 (a circle, its first frame setting it up) + 16 + 16
  // + 16 + 1 + 32 + 16 frames of flight.
  int frames = 0;
  while (Sub(o) != 16 && frames < 400) {
    follow();
    Frame(cedar_looper_run, o);
    ++frames;
  }
  EXPECT_EQ(1 + frames, 16 + 16 + 1 + 32 + 16 + 16 + 16 + 1 + 32 + 16);
  const int16_t x = X(o), y = Y(o);
  const int draws = CallsTo("cedar_obj_draw");
  for (int f = 0; f < 50; ++f) Frame(cedar_looper_run, o);
  EXPECT_EQ(X(o), x) << "stopped where it is";
  EXPECT_EQ(Y(o), y);
  EXPECT_EQ(CallsTo("cedar_obj_draw"), draws);
  EXPECT_EQ(St(o), 2u) << "it stays in its record";
}

TEST_F(Loopers, OutsideItsWindowItEndsAndIsNotDrawn) {
  Start(0);
  Set8(cf::kWrQuakeOn, 1);
  Call();
  const uint32_t o = Out()[0];
  Frame(cedar_looper_run, o);
  Camera(0, 0);
  int draws = 0, frames = 0;
  while (St(o) == 2 && frames < 16) {
    draws = CallsTo("cedar_obj_draw");
    Frame(cedar_looper_run, o);
    ++frames;
  }
  EXPECT_EQ(St(o), 4u);
  EXPECT_EQ(CallsTo("cedar_obj_draw"), draws) << "not drawn on its last frame";
  Frame(cedar_looper_run, o);
  EXPECT_TRUE(Freed(o));
}

}  // namespace
