// The guardians' turrets on guardian_fixture.h: the opening attack's
// timing and its effects (kinds, places, the list going on at entry 23),
// the new aim never the current one, the pause while the core launches,
// the re-aim after two hits in a hold, the death's fall, and the
// stage-group-4 event once both marked pairs have fallen.
#include <algorithm>

#include "titles/cedar/data/burst_data.h"
#include "titles/cedar/data/guardian_data.h"
#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/tests/guardian_fixture.h"

namespace {

using namespace guardtest;
namespace cg = cedar_guardian;

class GuardianTurret : public Guardian {
 protected:
  static std::vector<uint32_t> Debris() {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolB].count; ++k)
      if (rd8(cedar_pool_object(kPoolB, k) + kObjType) == 104) out.push_back(cedar_pool_object(kPoolB, k));
    return out;
  }
  // The first-stage turret aiming, turning (sub-state 0) toward `aim`.
  uint32_t Aiming(uint8_t aim) {
    ToFight();
    const uint32_t t = Turret();
    RunAllUntil([t] { return rd8(t + kObjStep) == 2; });
    wr8(Core() + kCoreLaunching, 0);
    wr8(t + kTurretAim, aim);
    SetSub(t, 0);
    return t;
  }
};

TEST_F(GuardianTurret, TheOpeningWaitsSixtyFramesOrThePlayerAtX5056) {
  for (int16_t player_x : {4950, 5056}) {
    coretest::Reset();
    SetUp();
    Player(player_x, 112);
    Build();
    const uint32_t t = Turret();
    const int n = RunAllUntil([t] { return Sub(t) == 6; });
    EXPECT_EQ(n, player_x >= 5056 ? 2 + 32 : 1 + 60 + 32) << player_x;
    EXPECT_EQ(X(t), X(Mount()) - 36);
    EXPECT_EQ(Y(t), Y(Mount()));
  }
}

TEST_F(GuardianTurret, ItsFireThrowsAnEffectEveryOtherFrameByTheListsKindsGoingOnAtEntryTwentyThree) {
  Build();
  const uint32_t t = Turret();
  RunAllUntil([t] { return Sub(t) == 6; });
  const int16_t tx = X(t), ty = Y(t);
  std::vector<uint32_t> drops, stills;
  int frames = 0;
  while (Sub(t) == 6 || Sub(t) == 8) {
    FrameAll();
    ++frames;
    // The mount stands still: no base walks yet.
    for (uint32_t o : Running(kPoolA, cedar_gd_fx_drop_run))
      if (std::find(drops.begin(), drops.end(), o) == drops.end()) drops.push_back(o);
    for (uint32_t o : Running(kPoolA, cedar_gd_fx_still_run))
      if (std::find(stills.begin(), stills.end(), o) == stills.end()) stills.push_back(o);
    if (frames == 1) {
      // Entry 0 at the turret + (8, 48); the falling effect's first frame
      // (it lies above the turret: the same pass) puts its trail at its
      // place + (16, 16).
      ASSERT_EQ(drops.size(), 1u);
      EXPECT_EQ(X(drops[0]), tx + 8);
      EXPECT_EQ(Y(drops[0]), ty + 48);
      ASSERT_EQ(Running(kPoolA, cedar_gd_fx_small_run).size(), 1u);
      const uint32_t s = Running(kPoolA, cedar_gd_fx_small_run)[0];
      EXPECT_EQ(X(s), tx + 8 + 16);
      EXPECT_EQ(Y(s), ty + 48 + 16);
    }
    if (frames == 17) {
      // Entry 8: the first still effect, at the turret + (80, 8).
      ASSERT_EQ(stills.size(), 1u);
      EXPECT_EQ(X(stills[0]), tx + 80);
      EXPECT_EQ(Y(stills[0]), ty + 8);
    }
  }
  EXPECT_EQ(frames, 40 + 96);
  // 68 effects: entries 0-34, 23-34 twice and 23-31, the next one 32
  // (the records are reused as the first ones end, so the counts below
  // are of the kinds' records seen).
  const uint32_t at = rd32(t + kTurretList), list = Addr(cedar_burst::cedar_gd_turret_fx_list);
  EXPECT_EQ((at - list) / 6, 32u);
  EXPECT_GE(stills.size(), 10u);
  EXPECT_GE(drops.size(), 20u);
}

TEST_F(GuardianTurret, ANewAimIsNeverTheCurrentOne) {
  struct Case {
    uint8_t aim, random, next;
  };
  for (Case c : {Case{1, 1, 2}, Case{3, 7, 0}, Case{0, 2, 2}, Case{2, 0x41, 1}}) {
    coretest::Reset();
    SetUp();
    const uint32_t t = Aiming(c.aim);
    SetSub(t, 2);
    wr8(t + kTurretCountdown, 1);
    Set8(kWrRandom + 1, c.random);
    FrameAll();
    EXPECT_EQ(rd8(t + kTurretAim), c.next) << int(c.aim) << " " << int(c.random);
    EXPECT_EQ(Sub(t), 0);
  }
}

TEST_F(GuardianTurret, WhileTheCoreLaunchesATurningTurretPausesTwentySevenFrames) {
  const uint32_t t = Aiming(3);
  wr8(Core() + kCoreLaunching, 1);
  const uint8_t pattern = Pattern(t);
  FrameAll();
  EXPECT_EQ(Sub(t), 4);
  wr8(Core() + kCoreLaunching, 0);
  for (int i = 0; i < 26; ++i) FrameAll();
  EXPECT_EQ(Sub(t), 4);
  EXPECT_EQ(Pattern(t), pattern);
  FrameAll();
  EXPECT_EQ(Sub(t), 0);
  EXPECT_EQ(rd8(t + kTurretAim), 3);
}

TEST_F(GuardianTurret, TwoHitsInAHoldReAimAtOnceAndClearTheCoresCount) {
  const uint32_t t = Aiming(1);
  SetSub(t, 2);
  wr8(t + kTurretCountdown, 64);
  wr8(Core() + kCoreHits, 1);
  FrameAll();
  EXPECT_EQ(Sub(t), 2);
  EXPECT_EQ(rd8(t + kTurretCountdown), 63);
  wr8(Core() + kCoreHits, 2);
  FrameAll();
  EXPECT_EQ(Sub(t), 0);
  EXPECT_NE(rd8(t + kTurretAim), 1);
  EXPECT_EQ(rd8(Core() + kCoreHits), 0);
}

TEST_F(GuardianTurret, ItStopsAtItsAimsPatternAndHoldsSixtyFourFrames) {
  const uint32_t t = Aiming(0);
  // From aim 1 toward aim 0: down to pattern 6.
  wr32(t + kObjScript, Addr(cg::cedar_gd_turret_scripts.from1_down));
  wr8(t + kObjTimer, 0);
  const int n = RunAllUntil([t] { return Sub(t) == 2; }, 200);
  EXPECT_LT(n, 200);
  EXPECT_EQ(Pattern(t), cg::cedar_turret_aim_pattern[0]);
  for (int i = 0; i < 63; ++i) FrameAll();
  EXPECT_EQ(Sub(t), 2);
  EXPECT_EQ(Pattern(t), 6);
}

TEST_F(GuardianTurret, OnItsCoresDeathItBurstsThenFallsBelow128) {
  const uint32_t t = Aiming(1);
  wr8(Core() + kObjHits, 0);
  FrameAll();  // the core, above the turret, dies after it has run
  FrameAll();
  EXPECT_EQ(St(t), 4);
  const int shown = RunAllUntil([t] { return Sub(t) == 2; });
  EXPECT_EQ(shown, 32);
  RunAllUntil([t] { return Sub(t) == 4; });
  EXPECT_GE(Running(kPoolA, cedar_burst_run).size(), 3u);
  const int16_t y = Y(t);
  FrameAll();
  EXPECT_EQ(Y(t), y - 2);  // 1.5 down from a whole pixel
  RunAllUntil([t] { return St(t) == 6; });
  EXPECT_LT(Y(t), 128);
}

TEST_F(GuardianTurret, TheStageGroupFourEventComesOnlyOnceBothMarkedPairsHaveFallen) {
  const uint32_t a = BuildPair(0x21, 1336), other = BuildPair(0x20, 1500), b = BuildPair(0x30, 1672);
  for (uint32_t core : {a, other, b}) {
    const uint32_t t = rd32(core + kCoreTurret);
    EXPECT_EQ(rd32(t + kTurretCore), core);
    EXPECT_EQ(rd8(t + kObjSize), 2);
  }
  RunAllUntil([&] { return St(a) == 2 && St(b) == 2 && St(other) == 2; });
  auto fall = [this](uint32_t core) {
    const uint32_t t = rd32(core + kCoreTurret);
    wr8(core + kObjHits, 0);
    RunAllUntil([t] { return St(t) == 4 && Sub(t) == 4; });
  };
  fall(other);
  fall(a);
  EXPECT_EQ(W8(kWrG4Fallen), 1);
  EXPECT_EQ(W8(kWrG4Event), 0);
  EXPECT_TRUE(Debris().empty());
  fall(b);
  EXPECT_EQ(W8(kWrG4Fallen), 2);
  EXPECT_EQ(W8(kWrG4Event), 1);
  const auto debris = Debris();
  ASSERT_FALSE(debris.empty());
  for (uint32_t d : debris) {
    EXPECT_NEAR(X(d), 1672, 200);
    EXPECT_NEAR(Y(d), 1192, 200);
  }
}

}  // namespace
