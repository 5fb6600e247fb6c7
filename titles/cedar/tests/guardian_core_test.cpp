// The guardians' cores on guardian_fixture.h: the start's exchange of the
// placed object, the gathering of six, the hits and their flash, the
// launch waits as bytes, a launch without pool B, the death at once, the
// stage-group-4 core's score, and the start with pool A empty.
#include "titles/cedar/data/guardian_data.h"
#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/tests/guardian_fixture.h"

namespace {

using namespace guardtest;
namespace cg = cedar_guardian;

class GuardianCore : public Guardian {};

TEST_F(GuardianCore, TheCoreIsTheHigherObjectHoldingThePlacementAndA1ComesBackAsPlaced) {
  struct Case {
    bool placed_first;  // the placed object below the one its start takes
  };
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.placed_first);
    coretest::Reset();
    SetUp();
    const uint32_t gap = c.placed_first ? 0 : Place(kPoolA, nullptr, 0, 0);
    const uint32_t placed = Place(kPoolA, nullptr, 5234, 112);
    if (gap != 0) {
      // Freed: the start takes the record below the placed one.
      std::memset(Mem(gap), 0, kCedarObjectBytes);
      wr8(gap + kObjPool, 'A');
    }
    wr8(placed + kObjSize, 2);
    wr8(placed + kObjType, 0xff);
    wr8(placed + kObjState, 0);
    cedar_cpu.a1 = placed;
    cedar_gd_core_setup();
    EXPECT_EQ(cedar_cpu.a1, placed);
    const uint32_t core = Core(), turret = Turret();
    EXPECT_GT(core, turret);
    EXPECT_EQ(c.placed_first ? turret : core, placed);
    EXPECT_EQ(X(core), 5234);
    EXPECT_EQ(Y(core), 112);
    EXPECT_EQ(rd8(core + kObjSize), 2);
    EXPECT_EQ(rd8(core + kObjHits), 22);
    EXPECT_EQ(rd32(core + kObjRoutine), RoutineAt(cedar_gd_core_run));
    EXPECT_EQ(rd32(turret + kObjRoutine), RoutineAt(cedar_gd_turret_run));
    EXPECT_EQ(Count(kGuardType), 2);
  }
}

TEST_F(GuardianCore, ItFightsOnlyOnceSixMembersLiveAndTheTurretHasOpened) {
  PlaceMember(cedar_gd_base_setup, 4704);
  PlaceMember(cedar_gd_core_setup, 5234);
  PlaceMember(cedar_gd_mount_part_setup, 5234);
  EXPECT_EQ(Count(kGuardType), 5);
  for (int i = 0; i < 600; ++i) FrameAll();
  EXPECT_EQ(rd8(Core() + kObjStep), 0);
  EXPECT_EQ(Sub(Core()), 0);
  EXPECT_EQ(Sub(Turret()), 0);
  PlaceMember(cedar_gd_base_part_setup, 5234);
  EXPECT_EQ(Count(kGuardType), 6);
  // 60 frames' wait, 32 and the fire of 40 + 96: the fight starts as
  // the turret settles.
  const int n = RunAllUntil([] { return rd8(Core() + kObjStep) == 2; });
  EXPECT_EQ(n, 229);
  EXPECT_EQ(Sub(Turret()), 10);
  EXPECT_EQ(rd8(Core() + kCoreLaunching), 1);
}

TEST_F(GuardianCore, EachHitSoundsOnceAndRestartsTheFlashAndAllPointsAtOnceGoStraightToTheDeath) {
  ToFight();
  const uint32_t core = Core();
  ClearSounds();
  wr8(core + kObjHits, 21);
  FrameAll();
  EXPECT_EQ(SoundsOf(103), 1);
  EXPECT_EQ(rd8(core + kCoreFlash), 15);
  EXPECT_EQ(rd8(core + kCoreHits), 1);
  for (int i = 0; i < 10; ++i) FrameAll();
  EXPECT_EQ(SoundsOf(103), 1);
  wr8(core + kObjHits, 20);
  FrameAll();
  EXPECT_EQ(SoundsOf(103), 2);
  EXPECT_EQ(rd8(core + kCoreFlash), 15);
  for (int i = 0; i < 15; ++i) FrameAll();
  EXPECT_EQ(rd8(core + kCoreFlash), 0);

  ClearSounds();
  wr8(core + kObjHits, 0);
  FrameAll();
  EXPECT_EQ(rd8(core + kObjStep), 4);
  EXPECT_EQ(SoundsOf(103), 0);
  EXPECT_EQ(SoundsOf(87), 1);
  EXPECT_EQ(SoundsOf(244), 1);
  EXPECT_TRUE(scores_.empty());  // the first stage's core scores nothing itself
}

TEST_F(GuardianCore, TheWaitAfterALaunchIsAByteSumByForm) {
  struct Case {
    bool g4;
    uint8_t variant;
    int16_t rank;
    uint16_t random;
    uint8_t wait;
  };
  const Case cases[] = {
      {false, 0, 120, 0, 17},    // 32 - 15
      {false, 0, 0, 3, 104},     // 96 + 8
      {true, 0, 120, 0, 32},     // the table alone
      {true, 0x20, 120, 3, 134},  // 144 - 10
      {true, 0x20, 0, 12, 17},   // 9 + 8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.g4 << " " << int(c.variant) << " " << c.rank << " " << c.random);
    coretest::Reset();
    SetUp();
    uint32_t core = 0;
    if (c.g4) {
      core = BuildPair(c.variant);
      RunAllUntil([&] { return rd8(core + kObjStep) == 2; });
    } else {
      ToFight();
      core = Core();
    }
    Rank(c.rank);
    wr16(cedar_wram(kWrRandom), c.random);
    SetSub(core, 4);
    wr8(core + kCoreLaunchWait, 1);
    FrameAll();
    EXPECT_EQ(Sub(core), 2);
    EXPECT_EQ(rd8(core + kCoreLaunchWait), c.wait);
    EXPECT_EQ(rd8(core + kCoreLaunching), 0);
  }
}

// After a launch the core rests 27 frames, a stage-group-4 core with
// variant bit 4 60; its turret starts from aim 3 with that bit, else 1.
TEST_F(GuardianCore, ALaunchRestsTwentySevenFramesOrSixtyWithVariantBitFour) {
  struct Case {
    bool g4;
    uint8_t variant, rest;
  };
  for (Case c : {Case{false, 0, 27}, Case{true, 0x21, 27}, Case{true, 0x30, 60}}) {
    SCOPED_TRACE(int(c.variant));
    coretest::Reset();
    SetUp();
    uint32_t core = 0;
    if (c.g4) {
      core = BuildPair(c.variant);
      const uint32_t turret = rd32(core + kCoreTurret);
      FrameAll();
      EXPECT_NE(rd8(turret + kTurretAim), c.variant & 0x10 ? 3 : 1);  // a new aim drawn away from it
      RunAllUntil([&] { return rd8(core + kObjStep) == 2; });
    } else {
      ToFight();
      core = Core();
    }
    SetSub(core, 2);
    wr8(core + kCoreLaunchWait, 1);
    FrameAll();
    EXPECT_EQ(Sub(core), 4);
    EXPECT_EQ(rd8(core + kCoreLaunchWait), c.rest);
    EXPECT_EQ(Running(kPoolB, c.g4 ? cedar_g4_piece_run : cedar_gd_piece_run).size(), 1u);
  }
}

TEST_F(GuardianCore, ALaunchWithPoolBEmptyHasRaisedTheFlagAndComesAgainAfterTheNextWait) {
  ToFight();
  const uint32_t core = Core();
  SetSub(core, 2);
  wr8(core + kCoreLaunching, 0);
  wr8(core + kCoreLaunchWait, 1);
  limit_[kPoolB] = 0;
  FrameAll();
  EXPECT_EQ(Sub(core), 2);
  EXPECT_EQ(rd8(core + kCoreLaunching), 1);
  EXPECT_EQ(rd8(core + kCoreLaunchWait), 27);
  for (int i = 0; i < 27; ++i) FrameAll();
  EXPECT_EQ(rd8(core + kCoreLaunching), 2);
  limit_.erase(kPoolB);
  for (int i = 0; i < 27; ++i) FrameAll();
  EXPECT_EQ(Sub(core), 4);
  EXPECT_EQ(rd8(core + kCoreLaunching), 3);
  EXPECT_EQ(Running(kPoolB, cedar_gd_piece_run).size(), 1u);
}

TEST_F(GuardianCore, TheStageGroupFourCoreScores26OnceOrTwiceUnderUnlockableZero) {
  for (bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked);
    coretest::Reset();
    SetUp();
    cedartest::g_unlocked = unlocked;
    const uint32_t core = BuildPair(0x21);
    EXPECT_EQ(rd8(core + kObjHits), 16);
    RunAllUntil([&] { return rd8(core + kObjStep) == 2; });
    wr8(core + kObjHits, 0);
    FrameAll();
    EXPECT_EQ(rd8(core + kObjStep), 4);
    EXPECT_EQ(scores_, unlocked ? std::vector<uint16_t>({26, 26}) : std::vector<uint16_t>({26}));
    for (int i = 0; i < 100; ++i) FrameAll();
    EXPECT_EQ(scores_.size(), unlocked ? 2u : 1u);
  }
}

TEST_F(GuardianCore, TheCoresDeathShowsTwentyEightFramesThenSixBurstsAndItGoes) {
  ToFight();
  const uint32_t core = Core();
  wr8(core + kObjHits, 0);
  FrameAll();
  const int shown = RunAllUntil([&] { return Sub(core) == 2; });
  EXPECT_EQ(shown, 28);
  RunAllUntil([&] { return rd8(core + kObjStep) == 6; });
  const std::vector<uint32_t> bursts = Running(kPoolA, cedar_burst_run);
  EXPECT_EQ(bursts.size(), 6u);
  FrameAll();
  EXPECT_TRUE(Freed(core));
  EXPECT_EQ(Count(kGuardType), 5);
  // Its bursts still alive stay where it last was: its freed record, taken
  // again and moved, does not move them.
  std::vector<std::pair<int, int>> at;
  for (uint32_t b : bursts) at.emplace_back(int(X(b)), int(Y(b)));
  wr16(core + kObjX + 2, uint16_t(X(core) + 300));
  wr16(core + kObjY + 2, uint16_t(Y(core) - 100));
  FrameAll();
  for (size_t k = 0; k < bursts.size(); ++k) {
    EXPECT_EQ(rd32(bursts[k] + kBurstOwner), 0u) << k;
    EXPECT_EQ(std::make_pair(int(X(bursts[k])), int(Y(bursts[k]))), at[k]) << k;
  }
}

TEST_F(GuardianCore, AStageGroupFourCoreFollowsItsTurretMirroredByVariantBitZero) {
  for (uint8_t variant : {0x30, 0x21}) {
    SCOPED_TRACE(int(variant));
    coretest::Reset();
    SetUp();
    const uint32_t core = BuildPair(variant), turret = rd32(core + kCoreTurret);
    EXPECT_EQ(rd8(core + kObjFlags), variant & 1 ? 164 : 100);
    EXPECT_EQ(rd8(turret + kObjFlags), variant & 1 ? 164 : 100);
    RunAllUntil([&] { return rd8(core + kObjStep) == 2; });
    for (int i = 0; i < 40; ++i) {
      FrameAll();
      const uint8_t pattern = Pattern(turret);
      ASSERT_LT(pattern, 22);
      const int dx = cg::cedar_core_offsets[pattern][0];
      EXPECT_EQ(X(core) - X(turret), variant & 1 ? -dx : dx);
      EXPECT_EQ(Y(core) - Y(turret), cg::cedar_core_offsets[pattern][1]);
    }
    // The turret stands where the pair was placed.
    EXPECT_EQ(X(turret), 1336);
    EXPECT_EQ(Y(turret), 1192);
  }
}

// With pool A empty the start leaves the placement waiting, to be tried
// again (a guardian not built would hold its other members for ever).
TEST_F(GuardianCore, AStartWithPoolAEmptyLeavesThePlacementWaitingForAnother) {
  for (CedarRoutine start : {cedar_gd_core_setup, cedar_g4_core_setup, cedar_gd_base_setup}) {
    coretest::Reset();
    SetUp();
    Take(kPoolA);
    const uint32_t placed = cedar_cpu.a0;
    wr8(placed + kObjType, 0xff);
    wr8(placed + kObjState, 0);
    limit_[kPoolA] = 1;
    cedar_cpu.a1 = placed;
    start();
    EXPECT_EQ(rd8(placed + kObjState), kObjSetupPending);
    EXPECT_EQ(Count(kGuardType), 0);
    limit_.erase(kPoolA);
    wr8(placed + kObjState, 0);
    cedar_cpu.a1 = placed;
    start();
    EXPECT_EQ(Count(kGuardType), 2);
  }
}

}  // namespace
