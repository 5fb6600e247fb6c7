// The type-22 flyers on foe_fixture.h: four alive stop both events and
// the nest and hold their delays, the rising flyers' event by its slots
// (slot 2 a side flyer from an edge), the nest's release after its count,
// the side flyers' steering (direction 3 always turning into 4), a shot
// side flyer freeing its slot only when it shares one.
#include <deque>

#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cf = cedar_foes;

class Flyers22 : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(1000, 100);
    Player(1100, 150);
    Copy();
    for (const char* name : {"cedar_rand_chan3", "cedar_rand_chan5", "cedar_rand_chan6"}) {
      Hook(name, [this] { set_b(cedar_cpu.d0, next_++); });
    }
    RandomFrom("cedar_rand_chan7");
  }
  static uint32_t Event() { return cedar_wram(kWrPoolH); }
  static void Call(CedarRoutine r) {
    cedar_cpu.a1 = Event();
    r();
  }
  static std::vector<uint32_t> Out() {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolA].count; ++k)
      if (rd8(cedar_pool_object(kPoolA, k) + kObjType) == cf::kFlyerType) out.push_back(cedar_pool_object(kPoolA, k));
    return out;
  }
  static uint32_t Slot(int s) { return cedar_wram(cf::kWrFlyerSlots + 8u * uint32_t(s)); }
  uint8_t next_ = 0;
};

TEST_F(Flyers22, FourAliveStopBothEventsAndTheNestAndHoldTheirDelays) {
  wr8(cedar_type_count(cf::kFlyerType), 4);
  Set8(cf::kWrFlyerDelay, 5);
  Set8(cf::kWrSideDelay, 5);
  const uint32_t nest = Place(kPoolC, cedar_nest_setup, 1200, 100, 2);
  for (int f = 0; f < 20; ++f) {
    Call(cedar_flyer_event);
    Call(cedar_sideflyer_event);
    cedar_cpu.a1 = nest;
    cedar_nest_run();
  }
  EXPECT_TRUE(Out().empty());
  EXPECT_EQ(W8(cf::kWrFlyerDelay), 5u);
  EXPECT_EQ(W8(cf::kWrSideDelay), 5u);
  EXPECT_EQ(rd8(nest + 80), 2u);
}

TEST_F(Flyers22, TheRisingEventFillsItsSlotsInTurnSlot2WithASideFlyerFromAnEdge) {
  for (int s = 0; s < 4; ++s) {
    for (int f = 0; f < 60 && W8(cf::kWrFlyerDelay) != 0; ++f) Call(cedar_flyer_event);
    Call(cedar_flyer_event);
    ASSERT_EQ(Out().size(), size_t(s + 1)) << s;
    const uint32_t o = Out().back();
    EXPECT_EQ(W8(cf::kWrFlyerDelay), 60u);
    EXPECT_EQ(W8(cf::kWrFlyerSlot), (s + 1) & 3);
    if (s == 2) {
      EXPECT_EQ(rd32(o + kObjScript), Addr(cf::cedar_side_first_script)) << "a side flyer";
      EXPECT_TRUE(X(o) == 1000 || X(o) == 1384);
      continue;
    }
    EXPECT_EQ(rd8(o + 64), s);
    EXPECT_EQ(rd8(Slot(s) + 2), 17u);
    EXPECT_EQ(Y(o), 100 + 224);
    const int16_t dx = X(o) - 1100;
    EXPECT_TRUE(dx >= -144 && dx <= 192 && dx % 48 == 0) << dx;
    cedar_cpu.a1 = o;
    EXPECT_EQ(cedar_obj_routine(kObjRoutineOffset), cedar_flyer_launch);
  }
  // Slot 0 busy: nothing.
  wr8(cedar_type_count(cf::kFlyerType), 0);
  Set8(cf::kWrFlyerDelay, 0);
  Call(cedar_flyer_event);
  EXPECT_EQ(Out().size(), 4u);
}

TEST_F(Flyers22, TheNestReleasesAfterItsCountAndWaitsWithItsDelayAt255) {
  const uint32_t nest = Place(kPoolC, cedar_nest_setup, 1200, 100, 3);
  EXPECT_EQ(rd8(nest + kObjType), cf::kNestType);
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_draw);
  for (int call = 1; call <= 3; ++call) {
    cedar_cpu.a1 = nest;
    cedar_nest_run();
    EXPECT_TRUE(Out().empty()) << call;
  }
  cedar_cpu.a1 = nest;
  cedar_nest_run();
  ASSERT_EQ(Out().size(), 1u);
  EXPECT_EQ(X(Out()[0]), 1200) << "at the nest";
  EXPECT_EQ(rd8(Out()[0] + kObjFlags), 148u);
  // The runner calls it again 256 frames on; then n more calls.
  EXPECT_EQ(rd8(nest + kObjCountdown), 255u);
  EXPECT_EQ(rd8(nest + 80), 3u);
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script);
}

TEST_F(Flyers22, SideSteeringMoreThan36AsideAndLevelAlwaysTurnsFromDirection3Into4) {
  Call(cedar_sideflyer_event);
  const uint32_t o = Out()[0];
  EXPECT_EQ(X(o), 1384) << "at the right edge";
  for (uint8_t bit : {0, 1}) {
    Player(X(o) - 100, Y(o) + 10);
    Copy();
    randoms_ = {bit};
    cedar_cpu.a1 = o;
    cedar_sideflyer_run();
    EXPECT_EQ(rd8(o + 67), 4u) << int(bit);
    EXPECT_EQ(int16_t(rd16(o + kObjSpeedX)), -421) << "toward the player on its left";
    EXPECT_EQ(int16_t(rd16(o + kObjSpeedY)), -69);
  }
  // Within 36 to the side: 0 below it, 6 above it, before the random step.
  Player(X(o) + 10, Y(o) + 50);
  Copy();
  randoms_ = {1};
  cedar_cpu.a1 = o;
  cedar_sideflyer_run();
  EXPECT_EQ(rd8(o + 67), cf::cedar_side_next_dirs[1]);
  EXPECT_EQ(int16_t(rd16(o + kObjSpeedX)), 238) << "x negated, the player on its right";
}

TEST_F(Flyers22, AShotSideFlyerFreesItsSlotOnlyWhenItSharesOne) {
  // A rising flyer in slot 0 with a child beside it.
  Call(cedar_flyer_event);
  const uint32_t rising = Out()[0];
  cedar_cpu.a1 = rising;
  cedar_sideflyer_spawn_beside();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 1u);
  const uint32_t child = Out()[1];
  EXPECT_EQ(rd8(child + kObjVariant), cf::kChildSubtype);
  Set8(cf::kWrSideDelay, 0);
  Call(cedar_sideflyer_event);
  const uint32_t plain = Out()[2];
  wr8(plain + 65, 0);  // sharing no slot, whatever its +65 says
  cedar_cpu.a1 = plain;
  cedar_sideflyer_shot();
  EXPECT_EQ(rd8(Slot(0) + 2), 17u);
  EXPECT_EQ(rd8(Slot(0) + 1), 0u);
  EXPECT_EQ(scores_, std::vector<uint16_t>{4});
  cedar_cpu.a1 = child;
  cedar_sideflyer_shot();
  EXPECT_EQ(rd8(Slot(0) + 2), 0u);
  EXPECT_EQ(rd8(Slot(0) + 1), cf::kChildSubtype);
  EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_side_fall_script));
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script_continue);
  // The rising flyer sees its slot's mark and falls.
  cedar_cpu.a1 = rising;
  cedar_flyer_fly();
  EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_flyer_fall_script));
  // A hit while +19 bit 5 is set only clears it.
  wr8(plain + kObjCollide, 0x20);
  cedar_cpu.a1 = plain;
  cedar_sideflyer_shot();
  EXPECT_EQ(scores_.size(), 2u);
  EXPECT_EQ(rd8(plain + kObjCollide), 0u);
}

}  // namespace
