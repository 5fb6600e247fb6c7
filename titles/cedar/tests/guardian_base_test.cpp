// The first-stage guardian's base, mount and attached parts on
// guardian_fixture.h: the player held back, the walk's legs, pauses,
// turns and range, the rank's speed, the halt for the turret, the parts
// riding and standing, the death of each with the flying item, and the
// members holding still until the ones they read are set up.
#include "titles/cedar/data/guardian_data.h"
#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/tests/guardian_fixture.h"

namespace {

using namespace guardtest;
namespace cg = cedar_guardian;

class GuardianBase : public Guardian {
 protected:
  static uint32_t Part(CedarRoutine run) {
    const auto v = Running(kPoolA, run);
    return v.empty() ? 0 : v[0];
  }
  // The base walking (sub-state 2) facing `facing`, its leg about to end.
  uint32_t LegEnding(uint8_t facing, uint16_t random) {
    ToFight();
    const uint32_t b = Base();
    RunAllUntil([b] { return St(b) == 2 && Sub(b) == 2; });
    wr8(b + kBaseFacing, facing);
    wr16(b + kBaseLeg, 1);
    wr16(b + kObjX + 2, 5100);
    wr16(cedar_wram(kWrRandom), random);
    return b;
  }
};

TEST_F(GuardianBase, OncePastItsWaitTheBaseHoldsThePlayerAtItsX) {
  Build();
  const uint32_t b = Base();
  EXPECT_EQ(X(b), 5234);
  Player(5300, 112);
  FrameAll();
  EXPECT_EQ(X(p_), 5300);  // still waiting
  RunAllUntil([b] { return rd8(b + kObjStep) == 2; });
  int16_t most = 0;
  for (int i = 0; i < 1500; ++i) {
    Player(6000, 112);
    const int16_t before = X(b);
    FrameAll();
    EXPECT_LE(X(b), 5234);
    EXPECT_EQ(X(p_), before);  // held before the base's step
    most = std::max(most, X(b));
  }
  EXPECT_GE(most, 5234 - 268);
}

// As the game computes it, the choice is always 0: facing 0 pauses up to
// twice in a row, facing 4 always turns.
TEST_F(GuardianBase, ALegsEndPausesUpToTwiceFacingZeroAndAlwaysTurnsFacingFour) {
  struct Case {
    uint8_t facing, pauses;
    bool turns;
  };
  for (Case c : {Case{0, 0, false}, Case{0, 1, false}, Case{0, 2, true}, Case{4, 0, true}}) {
    SCOPED_TRACE(testing::Message() << int(c.facing) << " " << int(c.pauses));
    coretest::Reset();
    SetUp();
    const uint32_t b = LegEnding(c.facing, 0x1e);
    wr8(b + kBasePauses, c.pauses);
    FrameAll();
    EXPECT_EQ(Sub(b), 0);
    EXPECT_EQ(rd16(b + kBaseLeg), cg::cedar_gd_leg_time[15]);
    EXPECT_EQ(rd8(b + kBaseFacing), c.turns ? (c.facing ^ 4) : c.facing);
    EXPECT_EQ(rd8(b + kBasePauses), c.turns ? 0 : c.pauses + 1);
    EXPECT_EQ(rd8(b + kBasePause), cg::cedar_gd_pause_time[0]);
  }
}

TEST_F(GuardianBase, ALegCutByTheRangeTurnsAtOnceAndPausesWithoutCountingIt) {
  ToFight();
  const uint32_t b = Base();
  RunAllUntil([b] { return St(b) == 2 && Sub(b) == 2; });
  const int16_t home = int16_t(rd16(b + kBaseHome));
  EXPECT_EQ(home, 5234);
  wr8(b + kBaseFacing, 0);
  wr8(b + kBasePauses, 1);
  wr16(b + kBaseLeg, 100);
  wr16(b + kObjX + 2, uint16_t(home - 269));
  FrameAll();
  EXPECT_EQ(X(b), home - 268);
  EXPECT_EQ(Sub(b), 0);
  EXPECT_EQ(rd8(b + kBaseFacing), 4);
  EXPECT_EQ(rd8(b + kBasePauses), 0);
}

TEST_F(GuardianBase, ALegsSpeedIsItsWalkSpeedPlusTheRanksInBothDirections) {
  struct Case {
    int16_t rank;
    uint8_t facing;
    uint16_t random;
    double speed;
  };
  const Case cases[] = {{120, 0, 1, 0.6015625},   // slow toward smaller x, the rank's 1.0 on top
                        {0, 0, 0, -1.5703125},    // fast, less 0.19921875
                        {0, 4, 0, 1.171875},      // fast toward larger x
                        {80, 4, 1, 0.59765625}};  // slow, plus 0.19921875
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    coretest::Reset();
    SetUp();
    // A leg's end that turns (facing 4) or is cut by the range.
    const uint32_t b = LegEnding(uint8_t(c.facing ^ 4), c.random);
    wr8(b + kBasePauses, 2);
    Rank(c.rank);
    FrameAll();
    EXPECT_EQ(int32_t(rd32(b + kBaseSpeed)), cg::Fix(c.speed));
  }
}

TEST_F(GuardianBase, TheBaseHaltsWhileTheTurretShowsPattern20OrMoreAndThePartsStand) {
  ToFight();
  const uint32_t b = Base(), t = Turret(), mp = Part(cedar_gd_mount_part_run), bp = Part(cedar_gd_base_part_run);
  RunAllUntil([t] { return St(t) == 2; });
  RunAllUntil([b] { return St(b) == 2 && Sub(b) == 2; });
  wr16(b + kBaseLeg, 1000);
  FrameAll();
  EXPECT_EQ(Sub(mp), 2);
  EXPECT_EQ(Sub(bp), 2);
  // The turret held at pattern 20.
  SetSub(t, 4);
  wr8(t + kTurretCountdown, 200);
  wr8(t + kObjFrame, 20);
  FrameAll();
  EXPECT_EQ(Sub(b), 4);
  const int16_t x = X(b);
  for (int i = 0; i < 20; ++i) FrameAll();
  EXPECT_EQ(X(b), x);
  EXPECT_EQ(Sub(mp), 0);
  EXPECT_EQ(Sub(bp), 0);
  EXPECT_EQ(Sub(Mount()), 2);  // the halt stance
  wr8(t + kObjFrame, 19);
  FrameAll();
  EXPECT_EQ(Sub(b), 2);
  EXPECT_EQ(Sub(Mount()), 0);
}

TEST_F(GuardianBase, ThePartsRideTheirCarriersAndTakeNoHits) {
  ToFight();
  const uint32_t m = Mount(), mp = Part(cedar_gd_mount_part_run), bp = Part(cedar_gd_base_part_run);
  EXPECT_EQ(rd8(mp + kObjCollide), 0);
  EXPECT_EQ(rd8(bp + kObjCollide), 0);
  EXPECT_EQ(rd8(Base() + kObjCollide), 15);
  EXPECT_EQ(rd8(m + kObjCollide), 8);
  for (int pattern = 0; pattern < 4; ++pattern) {
    FrameAll();
    EXPECT_EQ(X(bp), X(Base()));
    EXPECT_EQ(Y(bp), Y(Base()));
    EXPECT_EQ(X(m), X(Base()));
    EXPECT_EQ(Y(m) - Y(Base()), cg::cedar_gd_mount_offsets[Pattern(Base())][1]);
    // The mount's pattern of this frame places its part the next.
    wr8(m + kObjFrame, uint8_t(pattern));
    wr8(m + kObjTimer, 100);
    FrameAll();
    EXPECT_EQ(X(mp) - X(m), cg::cedar_gd_mount_part_offsets[pattern][0]) << pattern;
    EXPECT_EQ(Y(mp) - Y(m), cg::cedar_gd_mount_part_offsets[pattern][1]) << pattern;
  }
  EXPECT_EQ(X(mp) - X(m), 24);
}

TEST_F(GuardianBase, ShotsTakeTheBasesPointsButOnlyTheCoreEndsIt) {
  ToFight();
  const uint32_t b = Base();
  wr8(b + kObjHits, 0);
  for (int i = 0; i < 200; ++i) FrameAll();
  EXPECT_EQ(rd8(b + kObjStep), 2);
}

TEST_F(GuardianBase, OnTheCoresDeathEveryMemberBurstsAndFallsAndTheBaseDropsTheFlyingItem) {
  ToFight();
  const uint32_t b = Base(), m = Mount(), mp = Part(cedar_gd_mount_part_run), bp = Part(cedar_gd_base_part_run);
  limit_[kPoolD] = 0;
  wr8(Core() + kObjHits, 0);
  RunAllUntil([b] { return rd8(b + kObjStep) == 4; });
  EXPECT_EQ(rd8(b + kBaseDeath), 128);
  // The base stands 128 frames, then 17 bursts while it flickers.
  const int stood = RunAllUntil([b] { return Sub(b) == 2; });
  EXPECT_EQ(stood, 128);
  int bursts = 0, frames = 0, flicker = 0;
  uint32_t seen_list = rd32(b + kBaseBurstList);
  while (rd8(b + kObjStep) == 4) {
    FrameAll();
    ++frames;
    if (rd32(b + kBaseBurstList) != seen_list) {
      ++bursts;
      seen_list = rd32(b + kBaseBurstList);
    }
    flicker += (rd8(b + kBaseDeath) & 2) != 0;
  }
  EXPECT_EQ(bursts, 17);
  EXPECT_EQ(frames, 1 + 8 * 3 + 4 * 11 + 2 * 2);
  EXPECT_GT(flicker, 10);
  // Pool D empty: the base waits, unseen and still counted.
  const uint8_t count = Count(kGuardType);
  for (int i = 0; i < 50; ++i) FrameAll();
  EXPECT_EQ(rd8(b + kObjStep), 6);
  EXPECT_GE(Count(kGuardType), 1);
  EXPECT_LE(Count(kGuardType), count);
  limit_.erase(kPoolD);
  const int16_t bx = X(b), by = Y(b);
  FrameAll();
  EXPECT_TRUE(Freed(b));
  uint32_t item = 0;
  for (int k = 0; k < kCedarPools[kPoolD].count; ++k)
    if (rd8(cedar_pool_object(kPoolD, k) + kObjState) == kObjActive) item = cedar_pool_object(kPoolD, k);
  ASSERT_NE(item, 0u);
  EXPECT_EQ(rd8(item + kObjType), 3);
  EXPECT_EQ(rd8(item + kObjOwnRoutine), 1);
  EXPECT_EQ(X(item), bx);
  EXPECT_EQ(Y(item), by + 16);
  // The mount and the mount part fell below 96; the base part went; all counted out.
  RunAllUntil([] { return Count(kGuardType) == 0; });
  EXPECT_EQ(Count(kGuardType), 0);
  for (uint32_t o : {m, mp, bp}) EXPECT_TRUE(Freed(o));
}

TEST_F(GuardianBase, TheMountAndItsPartBurstThenFallBelow96HalfAPixelFasterEachFrame) {
  struct Case {
    CedarRoutine run;
    int before_fall;  // frames of the death before the fall
  };
  for (Case c : {Case{cedar_gd_mount_run, 1 + 64 + 64}, Case{cedar_gd_mount_part_run, 1 + 64 + 32}}) {
    SCOPED_TRACE(c.before_fall);
    coretest::Reset();
    SetUp();
    ToFight();
    const uint32_t o = Part(c.run);
    wr8(Core() + kObjHits, 0);
    FrameAll();
    const int n = RunAllUntil([o] { return St(o) == 4 && Sub(o) == 4; });
    EXPECT_EQ(n, c.before_fall);
    EXPECT_GE(Running(kPoolA, cedar_burst_run).size(), 4u);
    const int32_t y0 = int32_t(rd32(o + kObjY));
    FrameAll();
    EXPECT_EQ(int32_t(rd32(o + kObjY)), y0 - 0x18000);
    FrameAll();
    EXPECT_EQ(int32_t(rd32(o + kObjY)), y0 - 0x18000 - 0x20000);
    RunAllUntil([o] { return St(o) == 6; });
    EXPECT_LT(Y(o), 96);
  }
}

// Until the members they read are set up, the others hold still: no move,
// no draw (in the title sequence every placement starts at once).
TEST_F(GuardianBase, MembersHoldStillUntilTheOnesTheyReadAreSetUp) {
  PlaceMember(cedar_gd_core_setup, 5234);
  PlaceMember(cedar_gd_mount_part_setup, 5234);
  PlaceMember(cedar_gd_base_part_setup, 5234);
  PlaceMember(cedar_gd_base_part_setup, 5234);
  PlaceMember(cedar_gd_base_part_setup, 5234);
  EXPECT_EQ(Count(kGuardType), 6);
  const uint32_t t = Turret();
  const int16_t x = X(t), y = Y(t);
  for (int i = 0; i < 100; ++i) FrameAll();
  EXPECT_EQ(CallsTo("cedar_obj_draw"), 0);
  EXPECT_EQ(X(t), x);
  EXPECT_EQ(Y(t), y);
  EXPECT_EQ(Sub(t), 0);
  // The base and mount come: the guardian goes on from there.
  PlaceMember(cedar_gd_base_setup, 4704);
  EXPECT_LT(RunAllUntil([] { return rd8(Core() + kObjStep) == 2; }), 400);
}

TEST_F(GuardianBase, APatternPastAnOffsetTableLeavesTheMemberWhereItIs) {
  ToFight();
  const uint32_t m = Mount(), b = Base();
  FrameAll();
  const int16_t x = X(m), y = Y(m);
  wr8(b + kObjFrame, 6);
  wr8(b + kObjTimer, 100);
  wr16(b + kObjX + 2, uint16_t(X(b) - 1));
  FrameAll();
  EXPECT_EQ(X(m), x);
  EXPECT_EQ(Y(m), y);
  EXPECT_EQ(rd8(m + kObjStep), 2);
}

}  // namespace
