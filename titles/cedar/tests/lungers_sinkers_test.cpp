// The lunger waves and the sinking platforms on the fixture of
// placed_fixture.h: the waves in turn and a short pool, a lunger's way
// out and back, the platforms' waits and the footing lost as one sinks.
#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/enemies/lungers.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace {

using namespace placedtest;
namespace cp = cedar_placed;

class Lungers : public Placed {
 protected:
  // A 32-byte event record of pool H's area.
  static uint32_t Event() { return cedar_wram(kWrPoolH); }
  static std::vector<uint32_t> Out() {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolC].count; ++k)
      if (rd8(cedar_pool_object(kPoolC, k) + kObjType) == 34) out.push_back(cedar_pool_object(kPoolC, k));
    return out;
  }
  void Clear() {
    for (uint32_t o : Out()) {
      cedar_cpu.a1 = o;
      cedar_obj_free_c();
    }
  }
};

TEST_F(Lungers, EachCallSendsTheNextWaveAndTheNinthTheFirstAgain) {
  cedar_cpu.a1 = Event();
  cedar_event_lunger_start();
  EXPECT_EQ(rd8(Event() + 9), 90u);
  EXPECT_EQ(rd32(Event() + 12), RoutineAt(cedar_event_lunger_wave));
  const size_t sizes[9] = {3, 3, 2, 3, 2, 5, 2, 3, 3};
  for (int call = 0; call < 9; ++call) {
    if (call > 0) {
      cedar_cpu.a1 = Event();
      cedar_event_lunger_wave();
    }
    const std::vector<uint32_t> out = Out();
    ASSERT_EQ(out.size(), sizes[call]) << call;
    if (call == 0 || call == 8) {
      // Points 2, 3 and 11: two from the left wall, one from the right.
      EXPECT_EQ(X(out[0]), 1028);
      EXPECT_EQ(Y(out[0]), 872);
      EXPECT_EQ(rd8(out[0] + kObjSide), 0u);
      EXPECT_EQ(rd8(out[0] + kObjFlags), 160u);
      EXPECT_EQ(X(out[2]), 1196);
      EXPECT_EQ(rd8(out[2] + kObjSide), 1u);
      EXPECT_EQ(rd8(out[2] + kObjFlags), 96u);
    }
    Clear();
  }
  // Pool C running out part-way: the rest is dropped, the phase moves on.
  limit_[kPoolC] = 1;
  cedar_cpu.a1 = Event();
  cedar_event_lunger_wave();
  EXPECT_EQ(Out().size(), 1u);
  EXPECT_EQ(rd16(Event() + 30), 12u);
}

TEST_F(Lungers, ALungerFromTheLeftGoesRight84In28FramesAndBack80In20) {
  limit_[kPoolC] = 1;
  cedar_cpu.a1 = Event();
  cedar_event_lunger_wave();
  const uint32_t o = Out()[0];
  Frame(cedar_obj_lunger_run, o);  // set-up
  Frame(cedar_obj_lunger_run, o);  // appears
  for (int f = 0; f < 20; ++f) Frame(cedar_obj_lunger_run, o);
  ASSERT_EQ(rd8(o + kObjStep + 1), 4u);
  const int16_t x0 = X(o);
  for (int f = 0; f < 28; ++f) Frame(cedar_obj_lunger_run, o);
  EXPECT_EQ(X(o) - x0, 84);
  for (int f = 0; f < 30; ++f) Frame(cedar_obj_lunger_run, o);
  ASSERT_EQ(rd8(o + kObjStep + 1), 8u);
  for (int f = 0; f < 20; ++f) Frame(cedar_obj_lunger_run, o);
  EXPECT_EQ(X(o) - x0, 4) << "back 80";
  Frame(cedar_obj_lunger_run, o);
  Frame(cedar_obj_lunger_run, o);
  EXPECT_TRUE(Freed(o));
}

TEST_F(Placed, SinkingPlatformsWait144ThenTheirDelaysAndDropAPlayerNearOneAsItSinks) {
  uint32_t s[5] = {};
  for (uint8_t k = 1; k <= 4; ++k) s[k] = Place(kPoolE, cedar_obj_sinker_start, int16_t(24 + 16 * k), 44, k);
  const auto all = [&] {
    Copy();
    for (int k = 1; k <= 4; ++k) {
      if (Freed(s[k])) continue;
      cedar_cpu.a1 = s[k];
      cedar_obj_sinker_run();
    }
  };
  all();
  // The player comes down onto platform 2.
  Player(72, 60, 2);
  all();
  EXPECT_EQ(Y(p_), 71) << "its y + 27";
  int sank[5] = {-1, -1, -1, -1, -1};
  for (int f = 0; f < 200; ++f) {
    Player(72, Y(p_), 0);
    all();
    for (int k = 1; k <= 4; ++k)
      if (sank[k] < 0 && rd8(s[k] + kObjStep + 1) == 4) sank[k] = f;
    if (f == 2) {
      EXPECT_EQ(W8(cp::kWrSinkerUnder), 3u);
      EXPECT_EQ(Y(s[3]), 42) << "the one under him dips 2";
      EXPECT_EQ(Y(s[2]), 43);
    }
  }
  // 144 frames of waiting (the landing frame the first), then the delay.
  EXPECT_EQ(sank[1], 142 + 5);
  EXPECT_EQ(sank[4], 142 + 20);
  EXPECT_EQ(sank[3], 142 + 15);
  EXPECT_EQ(rd8(p_ + kObjState) & cp::kOnSurface, 0u) << "platform 3 sank under him";
}

}  // namespace
