// The type-21 lift on the enemy fixture: its table; the set-up and a
// sub-type past the table; the trigger's unsigned compare, the delay, the
// travel and the end by sub-type with the rider let go; the player taken
// on from below, set on top, pushed out at a side, let go when he jumps;
// pool F's type-3 objects stopped, boarded and carried, and after an
// inactive counted record only released; the second rider's state
// cleared on every call.
#include <gtest/gtest.h>

#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/stage/lift.h"
#include "titles/cedar/tests/enemy_fixture.h"

namespace {

using namespace cedar_lift;

// Drives the lift's routines on one object, record 3 of pool C, and reads the results back from
// the emulated work memory. Make writes the sub-type and position and then runs the set-up, and
// Run makes one pass of the object's routine; both hand over the lift's address in a1. Hooks count
// the moves and collect the addresses given to the free and spawn routines, so a test can tell
// which objects were touched and how often. The carry tests call their routine directly, apart
// from the lift's own run.
class CedarLift : public cedartest::EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    l_ = cedar_pool_object(kPoolC, 3);
    wr8(l_ + kObjPool, 'C');
    moves_ = 0;
    freed_.clear();
    stopped_.clear();
    boarded_.clear();
    released_.clear();
    coretest::Hook("cedar_obj_move", [this] { ++moves_; });
    coretest::Hook("cedar_obj_free_c", [this] { freed_.push_back(cedar_cpu.a1); });
    coretest::Hook("cedar_spawn_init_state", [this] { stopped_.push_back(cedar_cpu.a0); });
    coretest::Hook("cedar_spawn_init_kind_b", [this] { boarded_.push_back(cedar_cpu.a0); });
    coretest::Hook("cedar_spawn_set_72", [this] { released_.push_back(cedar_cpu.a0); });
  }
  void Make(uint8_t sub, int x = 4200, int y = 500) {
    wr8(l_ + kObjVariant, sub);
    Place(l_, x, y);
    cedar_cpu.a1 = l_;
    cedar_t21_init();
  }
  // Writes only the whole-pixel half of each 32-bit position. The low 16 bits are the fraction and
  // keep what they held.
  static void Place(uint32_t o, int x, int y) {
    wr16(o + kObjX + 2, uint16_t(x));
    wr16(o + kObjY + 2, uint16_t(y));
  }
  void Run() {
    cedar_cpu.a1 = l_;
    cedar_t21_run();
  }
  static uint32_t P() { return cedar_player(); }
  static int16_t PX() { return int16_t(rd16(P() + kObjX + 2)); }
  static int16_t PY() { return int16_t(rd16(P() + kObjY + 2)); }
  static uint32_t F(int k) { return cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * uint32_t(k)); }
  static void Item(int k, uint8_t state, uint8_t sub, int x, int y) {
    const uint32_t f = F(k);
    wr8(f + kObjState, state);
    wr8(f + kObjType, 3);
    wr8(f + kObjVariant, sub);
    Place(f, x, y);
  }
  uint32_t l_ = 0;
  int moves_ = 0;
  // Addresses in call order, from a1 for the free and a0 for the other three. SetUp empties them,
  // since a test may call it again part-way.
  std::vector<uint32_t> freed_, stopped_, boarded_, released_;
};

TEST_F(CedarLift, TableAsGiven) {
  const Row& r0 = cedar_t21_table[0];
  EXPECT_EQ(r0.trigger_x, 4128);
  EXPECT_EQ(r0.speed_y, -192);
  EXPECT_TRUE(r0.ends);
  EXPECT_EQ(r0.player.y_span, 104);
  EXPECT_EQ(r0.item.y_margin, 28);
  const uint16_t triggers[kRows] = {4128, 4352, 4352, 4352, 4552, 4552, 3968};
  // Speeds are in 1/256 pixel a move and y grows upward, so -320 sinks 1.25 pixels a move and 112
  // rises by less than half a pixel.
  const int16_t speeds[kRows] = {-192, -320, -192, -240, 112, 112, 192};
  const uint8_t delays[kRows] = {1, 1, 31, 47, 1, 1, 1}, times[kRows] = {128, 128, 40, 128, 82, 155, 144};
  const bool ends[kRows] = {true, true, false, true, false, false, false};
  for (int k = 0; k < kRows; ++k) {
    const Row& r = cedar_t21_table[k];
    EXPECT_EQ(r.trigger_x, triggers[k]) << k;
    EXPECT_EQ(r.speed_y, speeds[k]) << k;
    EXPECT_EQ(r.delay, delays[k]) << k;
    EXPECT_EQ(r.move_time, times[k]) << k;
    EXPECT_EQ(r.ends, ends[k]) << k;
  }
  EXPECT_EQ(cedar_t21_table[4].player.x_margin, 28);
  EXPECT_EQ(cedar_t21_table[4].item.x_span, 24);
  EXPECT_EQ(cedar_t21_table[6].item.y_span, 144);
}

TEST_F(CedarLift, SetUpAndASubTypePastTheTable) {
  Make(3);
  EXPECT_EQ(rd8(l_ + kObjType), 21);
  EXPECT_EQ(rd8(l_ + kObjFlags), 98);
  EXPECT_EQ(rd8(l_ + kObjKind), 'C');
  EXPECT_EQ(rd8(l_ + kObjFrame), 3);
  EXPECT_EQ(rd8(l_ + kObjCountdown), 47);
  EXPECT_EQ(rd8(l_ + kObjCollide), 8);
  EXPECT_EQ(int16_t(rd16(l_ + kObjSpeedY)), -240);
  EXPECT_EQ(rd8(l_ + kObjBox), 31);
  EXPECT_EQ(rd8(l_ + kObjOwnRoutine), 1);
  EXPECT_EQ(rd16(l_ + kTrigger), 4352);
  EXPECT_EQ(rd8(cedar_type_count(21)), 1);
  EXPECT_TRUE(freed_.empty());
  // The rows run from 0 to 6, so 7 is the first sub-type without one. The object is freed and the
  // type's count stays at the 1 left by the first set-up.
  Make(7);
  EXPECT_EQ(freed_, std::vector<uint32_t>{l_}) << "no lift";
  EXPECT_EQ(rd8(cedar_type_count(21)), 1);
}

TEST_F(CedarLift, ItWaitsForTheUnsignedXThenItsDelayAndTimeAndStaysOrGoes) {
  for (uint8_t sub : {uint8_t(0), uint8_t(2)}) {
    // Starts afresh for each sub-type, so the moves, the frees and the type count of the first do
    // not run into the second.
    SetUp();
    Make(sub);
    // One short of sub-type 0's trigger at 4128. Reaching the trigger exactly is enough to start
    // the lift, as the next write shows.
    wr16(cedar_wram(kWrPlayerX), 4127);
    for (int k = 0; k < 5; ++k) Run();
    EXPECT_EQ(rd8(l_ + kObjStep), 0);
    wr16(cedar_wram(kWrPlayerX), sub == 0 ? 4128 : 0x8000);  // unsigned: 32768 is past 4352
    Run();
    ASSERT_EQ(rd8(l_ + kObjStep), 2) << int(sub);
    const Row& r = cedar_t21_table[sub];
    int passes = 0;
    // The byte after the step is the sub-step: 0 while the delay runs, 2 while the lift travels.
    // The limit on passes keeps a lift that never leaves a sub-step from hanging the test.
    while (rd8(l_ + kObjStep + 1) == 0 && passes < 100) {
      Run();
      ++passes;
    }
    EXPECT_EQ(passes, r.delay);
    while (rd8(l_ + kObjStep + 1) == 2 && passes < 400) {
      Run();
      ++passes;
    }
    // One move fewer than the table's time: 127 for sub-type 0 and 39 for sub-type 2.
    EXPECT_EQ(moves_, r.move_time - 1);
    // Step 6 is the removal, done on the next run. A row whose ends is false leaves the lift
    // standing in step 2.
    EXPECT_EQ(rd8(l_ + kObjStep), sub == 0 ? 6 : 2);
    Run();
    EXPECT_EQ(moves_, r.move_time - 1) << "no further move";
    EXPECT_EQ(freed_.size(), sub == 0 ? 1u : 0u);
    EXPECT_EQ(rd8(cedar_type_count(21)), 1) << "the count never falls, not even at the removal";
  }
}

TEST_F(CedarLift, ThePlayerFromBelowRidesOnTopIsPushedAtASideAndLetGoWhenHeJumps) {
  Make(0);  // player box {40, 80, 52, 104} about (4200, 500)
  Place(P(), 4200, 470);
  wr16(P() + kObjSpeedY, 300);
  wr8(P() + kObjState, 1);
  Run();
  // Boarding takes two runs. The first puts him at 500 - 52 = 448, stops his rise and marks him
  // riding; the second, finding him riding, sets him at 500 + 52 = 552.
  EXPECT_EQ(PY(), 448) << "on the lower edge";
  EXPECT_EQ(rd16(P() + kObjSpeedY), 0);
  EXPECT_EQ(rd8(P() + kObjState), 0x10);
  EXPECT_EQ(rd8(l_ + kRiding), 1);
  Run();
  EXPECT_EQ(PY(), 552) << "on top";
  // Jumping: let go.
  wr8(cedar_wram(kWrPlayerMotion), 1);
  Run();
  EXPECT_EQ(rd8(l_ + kRiding), 0);
  EXPECT_EQ(rd8(P() + kObjState), 0);
  wr8(cedar_wram(kWrPlayerMotion), 0);
  // Within 8 of a side: pushed out to the edge, not riding.
  struct Case {
    // The box spans x 4160 to 4240. 4232 is exactly 8 from the right edge and is still pushed out,
    // while 4231 below is 9 in and rides.
    int px, to;
  } sides[] = {{4235, 4240}, {4165, 4160}, {4232, 4240}};
  for (const Case& t : sides) {
    Place(P(), t.px, 520);
    Run();
    EXPECT_EQ(PX(), t.to) << t.px;
    EXPECT_EQ(PY(), 520) << t.px;
    EXPECT_EQ(rd8(l_ + kRiding), 0) << t.px;
  }
  // Nine in: rides.
  Place(P(), 4231, 520);
  Run();
  EXPECT_EQ(rd8(l_ + kRiding), 1);
  // The removal lets the rider go.
  wr8(l_ + kObjStep, 6);
  Run();
  EXPECT_EQ(rd8(P() + kObjState) & 0x10, 0);
  EXPECT_EQ(freed_, std::vector<uint32_t>{l_});
}

TEST_F(CedarLift, PoolFsTypeThreeObjectsAreStoppedBoardedCarriedAndReleased) {
  Make(1, 4200, 500);  // item box {32, 64, 44, 112}
  // The item box covers x 4168 to 4232 and y 456 to 568, so the first three records lie inside it
  // and only the last, at 4300, is out.
  Item(0, 1, 0, 4200, 480);  // stopped
  Item(1, 1, 1, 4210, 470);  // boarded (+72 not 0)
  wr16(F(1) + 72, 5);
  Item(2, 1, 1, 4190, 470);  // +72 0: not boarded
  Item(3, 1, 0, 4300, 480);  // outside
  wr8(cedar_wram(kCedarPoolFUsed), 4);
  cedar_cpu.a1 = l_;
  cedar_t21_carry_items();
  EXPECT_EQ(stopped_, std::vector<uint32_t>{F(0)});
  EXPECT_EQ(boarded_, std::vector<uint32_t>{F(1)});
  // The lift's y plus the item margin: 500 + 44 = 544.
  EXPECT_EQ(rd16(F(1) + kObjY + 2), 544);
  EXPECT_EQ(rd8(F(1) + 80), 2);
  EXPECT_EQ(rd8(F(1) + 81), 1);
  // Carried while the lift travels (its sub-step 2): by its speeds.
  const uint32_t y = rd32(F(1) + kObjY);
  wr8(l_ + kObjStep + 1, 2);
  cedar_cpu.a1 = l_;
  cedar_t21_carry_items();
  // The speed is scaled by 256 to fit the 16-bit fraction: -320 * 256 = -81920, or 1.25 pixels
  // down. The boarded list does not grow, so a carried object is not boarded again.
  EXPECT_EQ(rd32(F(1) + kObjY), y + uint32_t(-320 * 256));
  EXPECT_EQ(boarded_.size(), 1u);
  // An inactive counted record (bit 3) before it: the rest only released.
  stopped_.clear();
  Item(0, 8, 0, 4200, 480);
  cedar_cpu.a1 = l_;
  cedar_t21_carry_items();
  EXPECT_TRUE(stopped_.empty());
  // Record 2 never boarded, so it is not among the released.
  EXPECT_EQ(released_, std::vector<uint32_t>{F(1)});
  // The lift is still in sub-step 2, where the call before moved this object, so an unchanged y
  // shows that the carry was skipped.
  EXPECT_EQ(rd32(F(1) + kObjY), y + uint32_t(-320 * 256)) << "not carried";
}

TEST_F(CedarLift, TheSecondRidersStateIsClearedOnEveryCall) {
  Make(0);
  const uint32_t r = cedar_pool_object(kPoolA, 5);
  Place(r, 4200, 500);
  wr8(r + 75, 1);
  wr32(cedar_wram(cedar_stage::kWrRider2), r);
  wr8(cedar_wram(cedar_stage::kWrRider2Flag), 1);
  wr8(l_ + kObjStep + 1, 2);
  cedar_cpu.a1 = l_;
  cedar_t21_second_rider();
  EXPECT_EQ(rd8(r + 75), 0) << "caught";
  EXPECT_EQ(rd8(l_ + kRider2), 0);
  wr8(r + 75, 0);
  // An arbitrary mark that shows whether the call touches the rider's speed.
  wr16(r + kObjSpeedY, 77);
  cedar_t21_second_rider();
  EXPECT_EQ(rd16(r + kObjSpeedY), 77) << "the carry state never runs";
  // A state left over from before is cleared even with the rider's flag at 0.
  wr8(l_ + kRider2, 2);
  wr8(cedar_wram(cedar_stage::kWrRider2Flag), 0);
  cedar_t21_second_rider();
  EXPECT_EQ(rd8(l_ + kRider2), 0);
}

}  // namespace
