// The soldiers on a work-RAM fixture with logging neighbours: the two
// generators (delays, special hoppers, the late and scroll limits, the
// second trigger, the failed take), the walkers' sides, riders and
// pass-through, the walk phases and the leave, the aim, the shots, the
// hits and the death, and the rider whose walker's record was reused.
#include <gtest/gtest.h>

#include <vector>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/tests/enemy_fixture.h"
#include "titles/cedar/tests/fake_neighbours.h"

namespace {

using coretest::Hook;
using cedartest::g_unlocked;

class Soldiers : public cedartest::EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    wr16(cedar_wram(kWrCameraX + 2), 100);
    wr16(cedar_wram(kWrCameraY + 2), 0);
    wr16(cedar_wram(kWrPlayerX), 200);
    wr16(cedar_wram(kWrPlayerY), 100);
    r_ = cedar_wram(kWrPoolH);
  }
  static void SetR(uint8_t r) { wr8(cedar_wram(kWrRandom + 1), r); }
  static uint8_t Byte(uint32_t at) { return rd8(cedar_wram(at)); }
  static void SetByte(uint32_t at, uint8_t v) { wr8(cedar_wram(at), v); }
  // The trigger action: one run of the generator.
  void Act(CedarRoutine start, uint32_t record = 0) {
    cedar_cpu.a1 = record ? record : r_;
    cedar_cpu.a0 = 0x1234;
    start();
    EXPECT_EQ(cedar_cpu.a0, 0x1234u) << "the script register is kept";
  }
  // Runs the object's armed main routine (+60) as the step would.
  static uint32_t Main(uint32_t o) {
    cedar_cpu.a1 = o;
    cedar_cpu.resume = 0;
    cedar_obj_routine(kObjRoutineOffset)();
    return cedar_cpu.resume;
  }
  static uint32_t Field(uint32_t o, uint32_t field) {
    cedar_cpu.a1 = o;
    cedar_cpu.resume = 0;
    cedar_obj_routine(field)();
    return cedar_cpu.resume;
  }
  uint32_t A(int k) const { return cedar_pool_object(kPoolA, k); }
  // A walker made and run through its placement and start.
  uint32_t Walker() {
    Act(cedar_walker_gen_start);
    const uint32_t w = A(next_[0] - 1);
    Main(w);
    Main(w);
    return w;
  }
  uint32_t r_ = 0;
};

TEST_F(Soldiers, HopperDelaysVariantsAndEveryThirdSpecial) {
  SetR(9);  // k = 2, an extra leap
  std::vector<uint8_t> special, delays;
  for (int i = 0; i < 3; ++i) {
    SetByte(kWrHopperDelay, 0);
    SetByte(kWrHopperReady, 1);
    // The first action through the start, then the generator itself.
    Act(i == 0 ? cedar_hopper_gen_start : cedar_routine_at(rd32(r_ + kTrigValue)));
    ASSERT_EQ(next_[0], i + 1);
    const uint32_t h = A(i);
    special.push_back(rd8(h + kSolSpecial));
    delays.push_back(Byte(kWrHopperDelay));
    EXPECT_EQ(rd8(h + kObjType), kCedarHopperType);
    EXPECT_EQ(rd8(h + kObjVariant), uint8_t(cedar_hopper_variants[i]));
  }
  EXPECT_EQ(special, (std::vector<uint8_t>{0, 0, 1}));
  EXPECT_EQ(delays, (std::vector<uint8_t>{105, 75, 45}));
  EXPECT_EQ(rd8(A(2) + kSolExtraLeaps), 1u);
  EXPECT_EQ(rd8(cedar_type_count(kCedarHopperType)), 3u);
  // Delay 15 less a reduction of 40 waits 231 frames ('A', k = 1).
  SetUp();
  SetR(4);
  SetByte(kWrHopperDelayCount, 4);
  Act(cedar_hopper_gen_start);
  EXPECT_EQ(rd8(A(0) + kObjCountdown), 231u);
  // From the 17th the eight-entry table, the 257th the first again.
  for (const auto& [count, delay] : {std::pair<uint8_t, uint8_t>{16, 120}, {20, 30}, {255, 90}}) {
    SetUp();
    SetByte(kWrHopperDelayCount, count);
    Act(cedar_hopper_gen_start);
    EXPECT_EQ(Byte(kWrHopperDelay), delay) << int(count);
  }
}

TEST_F(Soldiers, GeneratorLimitsTheSecondTriggerAndTheFailedTake) {
  // Late: nothing, the flag set.
  wr16(cedar_wram(kWrPlayerX), kCedarSoldierLateX);
  Act(cedar_hopper_gen_start);
  EXPECT_EQ(next_[0], 0);
  EXPECT_EQ(Byte(kWrSoldierLate), 1u);
  // A second trigger of the same kind frees itself, the first freed or not.
  const uint32_t second = r_ + 32;
  coretest::Calls().clear();
  Act(cedar_hopper_gen_start, second);
  EXPECT_EQ(coretest::CallsOf({"cedar_obj_free_h"}).size(), 1u);
  // The first's action value is now the generator itself.
  EXPECT_NE(rd32(r_ + kTrigValue), 0u);
  // With hoppers out that have all entered, an empty pool clears the ready
  // flag: no further hopper until the last is gone.
  SetUp();
  wr8(cedar_type_count(kCedarHopperType), 4);
  SetByte(kWrHopperReady, 1);
  Act(cedar_hopper_gen_start);
  EXPECT_EQ(next_[0], 0) << "none while four are out";
  wr8(cedar_type_count(kCedarHopperType), 2);
  empty_[0] = empty_[1] = true;
  cedar_cpu.a1 = r_;
  cedar_routine_at(rd32(r_ + kTrigValue))();
  EXPECT_EQ(Byte(kWrHopperReady), 0u);
  empty_[0] = empty_[1] = false;
  cedar_routine_at(rd32(r_ + kTrigValue))();
  EXPECT_EQ(next_[0], 0) << "not ready: none";
}

TEST_F(Soldiers, ThePlacementRetiresPastTheLastScrollAndLeapsOtherwise) {
  for (const uint16_t scroll : {1055, 1056}) {
    SetUp();
    wr16(cedar_wram(kWrCameraX + 2), scroll);
    Act(cedar_hopper_gen_start);
    const uint32_t h = A(0);
    const uint32_t resume = Main(h);
    if (scroll >= kCedarSoldierLastScroll) {
      EXPECT_EQ(rd8(h + kObjState), kObjRetiring);
      EXPECT_EQ(resume, cedar_resume_script);
    } else {
      EXPECT_EQ(resume, cedar_resume_script_continue);
      EXPECT_EQ(cedar_cpu.a0, Addr(cedar_soldier_hold0_script));
      EXPECT_EQ(rd16(h + kObjX + 2), scroll + 383u);
      Main(h);  // the leap
      EXPECT_EQ(S16(h + kObjSpeedX), -583);
      EXPECT_EQ(S16(h + kObjSpeedY), 1146);
      EXPECT_EQ(rd8(h + kObjCountdown), 12u);
    }
  }
}

TEST_F(Soldiers, ASpecialHopperStopsAfterItsLandingAndActsWithTwoHitPoints) {
  for (const uint8_t r : {7, 8}) {
    SetUp();
    SetR(r);
    SetByte(kWrHopperSpecial, 2);
    Act(cedar_hopper_gen_start);
    const uint32_t h = A(0);
    ASSERT_EQ(rd8(h + kSolSpecial), 1u);
    Main(h);
    Main(h);
    Main(h);  // run: the fall with the landing routine
    int leaps = 0;
    for (int i = 0; i < 3 && rd8(h + kObjHits) != 2; ++i) {
      Field(h, kObjLandRoutine);
      if (rd8(h + kObjHits) != 2) {
        ++leaps;
        Main(h);
      }
    }
    EXPECT_EQ(leaps, r >= 8 ? 1 : 0);
    EXPECT_EQ(rd8(h + kObjHits), 2u);
    EXPECT_EQ(rd8(h + kObjCollide) & 14, 14);
    EXPECT_EQ(Byte(kWrHopperReady), 1u);
    // Its act: the stop-act script, which ends in the approach.
    EXPECT_EQ(Main(h), cedar_resume_script_continue);
    EXPECT_EQ(cedar_cpu.a0, Addr(cedar_soldier_stop_act_script));
  }
}

TEST_F(Soldiers, WalkersSidesRidersAndPassThrough) {
  // Cycle 0: right side, and a rider 28 above.
  const uint32_t w = Walker();
  EXPECT_EQ(rd16(w + kObjX + 2), 100u + 448u);
  const uint32_t r = A(1);
  EXPECT_EQ(rd8(r + kSolRider), 1u);
  EXPECT_EQ(rd32(r + kSolWalker), w);
  EXPECT_EQ(rd16(r + kObjY + 2), rd16(w + kObjY + 2) + 28u);
  EXPECT_EQ(Byte(kWrSoldierPair), 1u);
  EXPECT_EQ(rd8(cedar_type_count(kCedarWalkerType)), 2u);
  // Cycle bit 0 set: the side toggle the record held decides (1: right).
  struct Case {
    uint8_t toggle;
    uint16_t x;
  } cases[] = {{0, 100 + 8}, {1, 100 + 448}};
  for (const Case& c : cases) {
    SetUp();
    SetByte(kWrWalkerCycle, 1);
    SetByte(kWrWalkerThird, 1);
    wr8(A(0) + kSolSide, c.toggle);
    const uint32_t v = Walker();
    EXPECT_EQ(rd16(v + kObjX + 2), c.x) << int(c.toggle);
    EXPECT_EQ(rd8(v + kSolPassThrough), 0u);
  }
  // The third counter at 0: a pass-through walker, no main routine.
  SetUp();
  SetByte(kWrWalkerCycle, 3);
  const uint32_t p = Walker();
  EXPECT_EQ(rd8(p + kSolPassThrough), 1u);
  EXPECT_EQ(rd8(p + kObjControl) & kCtlMain, 0);
  EXPECT_EQ(S16(p + kObjSpeedX), 512);
}

TEST_F(Soldiers, ThreePhasesThenTheSoldierLeaves) {
  const uint32_t w = Walker();
  for (const auto& [pace, speed] : {std::pair<uint8_t, int16_t>{1, 563}, {0, -486}}) {
    wr8(w + kSolPhases, 3);
    wr8(w + kSolPace, pace);
    cedar_cpu.a1 = w;
    cedar_soldier_decide();
    EXPECT_EQ(S16(w + kObjSpeedX), speed);
    EXPECT_EQ(rd16(w + kObjMotionWord), pace ? kMotionWalkRight : kMotionWalkLeft);
    EXPECT_EQ(rd8(w + kSolPhases), 3u) << "no new phase";
  }
  // Before that, paces alternate.
  wr8(w + kSolPhases, 1);
  wr8(w + kSolPace, 0);
  cedar_cpu.a1 = w;
  cedar_soldier_decide();
  EXPECT_EQ(S16(w + kObjSpeedX), -102);
  cedar_soldier_decide();
  EXPECT_EQ(S16(w + kObjSpeedX), 102);
}

TEST_F(Soldiers, HideTurnsToThePlayerEachFrameThenActs) {
  const uint32_t w = Walker();
  wr8(w + kSolHide, 120);
  int turns = 0;
  for (int i = 0; i < 121; ++i) {
    coretest::Calls().clear();
    wr8(w + kObjFlags, 0);
    cedar_cpu.a1 = w;
    cedar_soldier_hide();
    if (rd8(w + kObjFlags) & 0xC0) ++turns;
  }
  EXPECT_EQ(turns, 120);
  EXPECT_EQ(cedar_cpu.a0, Addr(cedar_soldier_act_scripts[0]));
}

TEST_F(Soldiers, TheAimFollowsThePlayersHeightWithTheByteWrap) {
  const uint32_t w = Walker();
  struct Case {
    int16_t d;  // player y - soldier y
    uint8_t aim;
  } cases[] = {{16, 0}, {15, 1}, {0, 1}, {-32, 1}, {-33, 2}, {-160, 2}, {-161, 1}, {-224, 1}};
  for (const Case& c : cases) {
    wr16(w + kObjY + 2, 300);
    wr16(cedar_wram(kWrPlayerY), uint16_t(300 + c.d));
    cedar_cpu.a1 = w;
    cedar_soldier_aim();
    EXPECT_EQ(rd8(w + kSolAim), c.aim) << c.d;
    EXPECT_EQ(cedar_cpu.a0, Addr(cedar_soldier_aim_scripts[0][c.aim]));
  }
}

TEST_F(Soldiers, ShotsSpeedByFacingAimAndRankAndFizzleFromPatternZero) {
  struct Case {
    bool right;
    uint8_t aim;
    int16_t rank;
    uint8_t pattern;
    int16_t sx, sy;
  } cases[] = {
      {false, 1, 0, 16, -486, 0}, {false, 0, 120, 16, -333, 204}, {true, 2, 0, 16, 486, -204},
      {true, 1, 120, 16, 333, 0}, {false, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Rank(c.rank);
    const uint32_t w = Walker();
    wr8(w + kObjFlags, c.right ? 0x80 : 0x40);
    wr8(w + kSolAim, c.aim);
    wr8(w + kObjFrame, c.pattern);
    cedar_cpu.a1 = w;
    wr16(cedar_wram(kWrPlayerY), uint16_t(rd16(w + kObjY + 2) + (c.aim == 0 ? 20 : c.aim == 2 ? -40 : 0)));
    cedar_soldier_aim();
    EXPECT_EQ(Main(w), cedar_resume_script);  // the throw
    EXPECT_EQ(rd8(w + kObjCountdown), 30u);
    const uint32_t s = cedar_pool_object(kPoolB, 0);
    EXPECT_EQ(rd8(s + kObjType), kCedarSoldierShotType);
    EXPECT_EQ(Main(s), cedar_resume_script_continue);
    if (c.pattern == 0) {
      EXPECT_EQ(cedar_cpu.a0, Addr(cedar_soldier_shot_fizzle_script));
      continue;
    }
    EXPECT_EQ(S16(s + kObjSpeedX), c.sx);
    EXPECT_EQ(S16(s + kObjSpeedY), c.sy);
  }
}

TEST_F(Soldiers, ContactClearsTheHighBitsAndDeathScoresAndReleasesTheRider) {
  const uint32_t w = Walker(), r = A(1);
  Main(r);
  wr8(w + kObjCollide, 0xEE);
  EXPECT_EQ(Field(w, kObjHitRoutine), cedar_resume_script);
  EXPECT_EQ(rd8(w + kObjCollide), 0x0E);
  EXPECT_EQ(rd8(w + kObjHits), 2u);
  for (const bool unlocked : {false, true}) {
    g_unlocked = unlocked;
    scores_.clear();
    wr8(w + kObjHits, 0);
    wr8(w + kObjCollide, 0x1E);
    EXPECT_EQ(Field(w, kObjHitRoutine), cedar_resume_script_continue);
    EXPECT_EQ(cedar_cpu.a0, Addr(cedar_soldier_death_script));
    EXPECT_EQ(scores_, (unlocked ? std::vector<uint16_t>{8, 8} : std::vector<uint16_t>{8}));
  }
  EXPECT_EQ(Byte(kWrWalkerDied), 1u);
  // The rider falls.
  wr8(w + kObjFrame, 30);
  cedar_cpu.a1 = r;
  Field(r, kObjSecondRoutine);
  EXPECT_EQ(S16(r + kObjSpeedY), -435);
  EXPECT_EQ(rd8(r + kSolRider), 0u);
  EXPECT_EQ(Byte(kWrWalkerDied), 0u);
}

TEST_F(Soldiers, ARiderTakesAWalkerWhoseRecordWasReusedAsGone) {
  const uint32_t w = Walker(), r = A(1);
  Main(r);
  wr8(w + kObjFrame, 12);
  Field(r, kObjSecondRoutine);
  EXPECT_EQ(rd16(r + kObjY + 2), rd16(w + kObjY + 2) + 28u) << "follows while the pair lives";
  struct Case {
    uint8_t type, linked, pattern;
  } cases[] = {{38, 1, 12}, {7, 0, 12}, {7, 1, 0}};
  for (const Case& c : cases) {
    wr8(w + kObjType, c.type);
    wr8(w + kSolLinked, c.linked);
    wr8(w + kObjFrame, c.pattern);
    SetByte(kWrSoldierPair, 1);
    EXPECT_EQ(Field(r, kObjSecondRoutine), cedar_resume_script_continue);
    EXPECT_EQ(cedar_cpu.a0, Addr(cedar_soldier_end_script));
    EXPECT_EQ(Byte(kWrSoldierPair), 0u);
    wr8(r + kObjControl, 0);
  }
}

}  // namespace
