// Stage 5's chain master and launchers on foe_fixture.h (channel 2's
// numbers given by the test, the chain creatures let out counted by
// their heads): the launchers placed after
// the quake, the waits and launch waits by the rank, the tokens, the
// picks by row, the scan and its wrap, a pick on a triggered launcher and
// pick 14 tried again, and a launcher's opening, launch, relaunch, hold
// while claimed, closing and leave at phase 2.
#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/chain93.h"
#include "titles/cedar/tests/arena_fixture.h"

namespace {

using namespace arenatest;
namespace ca = cedar_arena;

class Launchers : public ArenaFoes {
 protected:
  void SetUp() override {
    ArenaFoes::SetUp();
    Camera(3500, 0);
    Player(3600, 104);
    Rank(40);
    RandomFrom("cedar_rand_chan2");
    Set8(kWrChainTokens, 2);
  }
  uint32_t Master() { return Place(kPoolA, cedar_chain_master_setup, 3072, 256); }
  void Run(uint32_t m, int frames = 1) {
    for (int k = 0; k < frames; ++k) Frame(cedar_chain_master, m);
  }
  // A master through the quake with its launchers placed.
  uint32_t Placed14() {
    const uint32_t m = Master();
    Set8(kWrArenaPhase, kPhaseQuake);
    Run(m);
    Set8(kWrArenaPhase, kPhaseFight);
    Run(m, 15);
    return m;
  }
  static std::vector<uint32_t> LaunchersPlaced() { return OfType(kPoolC, ca::kLauncherType); }
  // A launcher of number n, its first frame run.
  uint32_t Launcher(uint8_t n) {
    const uint32_t l = Place(kPoolC, nullptr, ca::cedar_launcher_spots[n].x, ca::cedar_launcher_spots[n].y, n);
    wr8(l + obj_state, kObjActive);
    wr8(l + obj_family, ca::kLauncherType);
    wr8(cedar_type_count(ca::kLauncherType), 1);
    Frame(cedar_launcher, l);
    return l;
  }
  static uint8_t Trigger(int n) { return W8(kWrLauncherTriggers + uint32_t(n)); }

  // The launchers of the chain creatures out: their heads' links.
  static std::vector<uint32_t> Launches() {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolA, k);
      if (rd8(o + obj_state) != 0 && rd32(o + obj_code) == RoutineAt(cedar_chain_head)) out.push_back(rd32(o + 76));
    }
    return out;
  }
};

TEST_F(Launchers, TheSetUpClearsTheTwoArraysAndTheLaunchersComeAfterTheQuakeOneAFrame) {
  for (uint32_t k = 0; k < 30; ++k) Set8(kWrLauncherClaims + k, 7);
  const uint32_t m = Master();
  for (uint32_t k = 0; k < 28; ++k) EXPECT_EQ(W8(kWrLauncherClaims + k), 0u) << k;
  EXPECT_EQ(W8(kWrArchZoneX), 7u) << "nothing past them";
  EXPECT_EQ(rd8(m + obj_family), ca::kLauncherType);
  Run(m, 5);
  EXPECT_EQ(Sub(m), 0u) << "waiting for the quake";
  Set8(kWrArenaPhase, kPhaseQuake);
  Run(m, 5);
  EXPECT_EQ(Sub(m), 2u) << "then for its end";
  Set8(kWrArenaPhase, kPhaseFight);
  Run(m);
  EXPECT_EQ(rd8(m + 79), 14u);
  limit_[kPoolC] = 4;  // the spent shot and three launchers
  Run(m, 6);
  EXPECT_EQ(LaunchersPlaced().size(), 3u);
  limit_.clear();
  Run(m, 11);
  const std::vector<uint32_t> l = LaunchersPlaced();
  ASSERT_EQ(l.size(), 14u);
  EXPECT_EQ(Count(ca::kLauncherType), 14u);
  for (int n = 0; n < 14; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(rd8(l[size_t(n)] + obj_variant), n);
    EXPECT_EQ(X(l[size_t(n)]), ca::cedar_launcher_spots[n].x);
    EXPECT_EQ(Y(l[size_t(n)]), ca::cedar_launcher_spots[n].y);
    EXPECT_EQ(rd8(l[size_t(n)] + obj_kind), 'B');
    EXPECT_EQ(rd8(l[size_t(n)] + obj_hit_flags), 4u);
    EXPECT_EQ(rd8(l[size_t(n)] + obj_hitbox_kind), 179u);
    EXPECT_EQ(rd32(l[size_t(n)] + obj_code), RoutineAt(cedar_launcher));
  }
  EXPECT_EQ(St(m), 2u);
}

TEST_F(Launchers, TheWaitsAlternateByTheRankAndEachTakesAToken) {
  struct Case {
    int16_t rank;
    int first, second;
  } const cases[] = {{40, 90, 60}, {120, 40, 10}, {64, 60, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    SetUp();
    Rank(c.rank);
    const uint32_t m = Placed14();
    std::vector<int> waits;
    int frames = 0;
    for (int k = 0; k < 2; ++k) {
      Run(m);  // the wait set
      frames = 0;
      while (Sub(m) == 2 && frames < 300) {
        Run(m);
        ++frames;
      }
      waits.push_back(frames);
      SetSub(m, 0);  // back to the wait, the token kept
    }
    EXPECT_EQ(waits, (std::vector<int>{c.first, c.second}));
    EXPECT_EQ(W8(kWrChainTokens), 0u);
  }
  // With no token the wait starts again; a token taken at phase 2 is kept.
  const uint32_t m = Placed14();
  Set8(kWrChainTokens, 0);
  Run(m, 200);
  EXPECT_EQ(St(m), 2u);
  Set8(kWrChainTokens, 1);
  while (Sub(m) != 4) Run(m);
  EXPECT_EQ(W8(kWrChainTokens), 0u);
  Set8(kWrArenaPhase, kPhaseClosed);
  Run(m, 3);
  EXPECT_EQ(Sub(m), 6u);
  EXPECT_EQ(St(m), 2u);
  EXPECT_EQ(W8(kWrChainTokens), 0u);
}

TEST_F(Launchers, TheFirstPickAims32RightOfThePlayerAndTheRowsThenAlternate) {
  const uint32_t m = Placed14();
  SetSt(m, 4);
  SetSub(m, 0);
  Player(3700, 104);
  randoms_ = {5, 2};  // any row-0 byte; then launcher + 2
  Run(m);
  EXPECT_EQ(rd16(m + kChainTargetX), 3732u);
  EXPECT_EQ(rd8(m + kChainRow), 16u);
  // The scan, one launcher a frame: launcher 5 (3744) is the first past it.
  int frames = 0;
  while (Sub(m) == 2 && frames < 30) {
    Run(m);
    ++frames;
  }
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(rd8(m + kChainScan), 5u);
  Run(m);
  EXPECT_EQ(Trigger(7), 1u);
  EXPECT_EQ(St(m), 2u);
  // The next pick reads row 1: byte 3 is code 0, -192.
  SetSt(m, 4);
  SetSub(m, 0);
  randoms_ = {3};
  Run(m);
  EXPECT_EQ(rd16(m + kChainTargetX), 3700u - 192);
  randoms_ = {12};  // row 0 again: +32
  SetSub(m, 0);
  Run(m);
  EXPECT_EQ(rd16(m + kChainTargetX), 3732u);
}

TEST_F(Launchers, ATargetAtOrPastLauncher13FindsNoneAndTheScanWrapsToANewTarget) {
  const uint32_t m = Placed14();
  SetSt(m, 4);
  SetSub(m, 0);
  Player(3960, 104);  // 3992: not below launcher 13's x
  randoms_ = {0, 0};
  Run(m);
  ASSERT_EQ(rd16(m + kChainTargetX), 3992u);
  int frames = 0;
  while (Sub(m) == 2 && frames < 30) {
    Run(m);
    ++frames;
  }
  EXPECT_EQ(frames, 14);
  EXPECT_EQ(Sub(m), 0u);
  Run(m);  // row 1, byte 0: -192
  EXPECT_EQ(rd16(m + kChainTargetX), 3960u - 192);
}

TEST_F(Launchers, APickOnATriggeredLauncherAndPick14AreTriedAgainEachFrame) {
  const uint32_t m = Placed14();
  SetSt(m, 4);
  SetSub(m, 4);
  wr8(m + kChainScan, 2);
  Set8(kWrLauncherTriggers + 3, 1);
  randoms_ = {1, 1, 2};
  Run(m);
  EXPECT_EQ(Sub(m), 4u);
  Run(m);
  EXPECT_EQ(Sub(m), 4u);
  Run(m);
  EXPECT_EQ(Trigger(4), 1u);
  EXPECT_EQ(St(m), 2u);
  // From launcher 13: 13 + 1 names no launcher, 13 + 2 and + 3 wrap to 1
  // and 2. The arch zone's word past the triggers is never read nor written.
  for (uint8_t low : {0, 0xC0}) {
    SCOPED_TRACE(low);
    SetSt(m, 4);
    SetSub(m, 4);
    wr8(m + kChainScan, 13);
    for (int n = 0; n < 14; ++n) Set8(kWrLauncherTriggers + uint32_t(n), 0);
    Set16(kWrArchZoneX, 0x0D00u | low);
    randoms_ = {1, 1, 2};
    Run(m, 2);
    EXPECT_EQ(Sub(m), 4u);
    EXPECT_EQ(rd16(cedar_wram(kWrArchZoneX)), 0x0D00u | low);
    Run(m);
    EXPECT_EQ(Trigger(1), 1u);
    EXPECT_EQ(St(m), 2u);
  }
}

TEST_F(Launchers, ATriggeredLauncherOpens40FramesLaunchesAfterTheRankWaitAndClosesOver90) {
  struct Case {
    int16_t rank;
    int wait;
  } const cases[] = {{40, 30}, {120, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    SetUp();
    Rank(c.rank);
    const uint32_t l = Launcher(6);
    EXPECT_EQ(St(l), 2u);
    EXPECT_EQ(rd32(l + obj_frames), Addr(ca::cedar_frames_launcher));
    for (int k = 0; k < 10; ++k) Frame(cedar_launcher, l);
    EXPECT_EQ(Sub(l), 0u) << "shut";
    Set8(kWrLauncherTriggers + 6, 1);
    Frame(cedar_launcher, l);
    EXPECT_EQ(Script(l), Addr(ca::cedar_script_launcher_open));
    int opening = 0;
    while (Sub(l) == 0 && opening < 100) {
      Frame(cedar_launcher, l);
      ++opening;
    }
    EXPECT_EQ(opening, 40);
    Frame(cedar_launcher, l);  // the trigger taken
    EXPECT_EQ(Trigger(6), 0u);
    int wait = 0;
    while (Launches().empty() && wait < 200) {
      Frame(cedar_launcher, l);
      ++wait;
    }
    EXPECT_EQ(wait, c.wait);
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Launches()[0], l);
    Frame(cedar_launcher, l);
    EXPECT_EQ(Sub(l), 4u) << "nothing claims it";
    Frame(cedar_launcher, l);
    EXPECT_EQ(Script(l), Addr(ca::cedar_script_launcher_close));
    int closing = 1;
    while (Sub(l) == 4 && closing < 200) {
      Frame(cedar_launcher, l);
      ++closing;
    }
    EXPECT_EQ(closing, 91);
    EXPECT_EQ(Sub(l), 0u);
  }
}

TEST_F(Launchers, AClaimedLauncherStaysOpenAndRelaunchesWhenTriggeredWhileOpen) {
  const uint32_t l = Launcher(9);
  Set8(kWrLauncherClaims + 9, 1);
  for (int k = 0; k < 42; ++k) Frame(cedar_launcher, l);
  EXPECT_EQ(Sub(l), 2u) << "opened for a head it never launched";
  for (int k = 0; k < 300; ++k) Frame(cedar_launcher, l);
  EXPECT_EQ(Sub(l), 2u);
  EXPECT_TRUE(Launches().empty());
  Set8(kWrLauncherTriggers + 9, 1);
  for (int k = 0; k < 40; ++k) Frame(cedar_launcher, l);
  EXPECT_EQ(Launches().size(), 1u);
  Set8(kWrLauncherTriggers + 9, 1);
  for (int k = 0; k < 40; ++k) Frame(cedar_launcher, l);
  EXPECT_EQ(Launches().size(), 2u) << "again, without closing";
  EXPECT_EQ(Sub(l), 2u);
  // Let go, it closes; a claim while closing opens it again.
  Set8(kWrLauncherClaims + 9, 0);
  for (int k = 0; k < 20; ++k) Frame(cedar_launcher, l);
  EXPECT_EQ(Sub(l), 4u);
  Set8(kWrLauncherClaims + 9, 2);
  Frame(cedar_launcher, l);
  EXPECT_EQ(Sub(l), 0u);
  Frame(cedar_launcher, l);
  EXPECT_EQ(Script(l), Addr(ca::cedar_script_launcher_open));
}

TEST_F(Launchers, AtPhaseTwoALauncherLeavesOnItsNextFrame) {
  const uint32_t l = Launcher(0);
  Set8(kWrArenaPhase, kPhaseClosed);
  Frame(cedar_launcher, l);
  EXPECT_EQ(St(l), 6u);
  Frame(cedar_launcher, l);
  EXPECT_TRUE(Freed(l));
  EXPECT_EQ(Count(ca::kLauncherType), 0u);
  EXPECT_TRUE(scores_.empty());
}

// With pool A empty every launch fails: the launcher carries on and the
// token it took stays taken, so two launches end the arena's chains.
TEST_F(Launchers, TwoFailedLaunchesEndTheChainsTheirTokensKept) {
  const uint32_t m = Placed14();
  limit_[kPoolA] = int(LiveIn(kPoolA).size());  // the master's alone
  randoms_ = {};
  int triggered = 0;
  for (int f = 0; f < 3000; ++f) {
    uint8_t before = 0;
    for (int n = 0; n < 14; ++n) before = uint8_t(before + Trigger(n));
    PassOf(kPoolA);
    PassOf(kPoolC);
    uint8_t after = 0;
    for (int n = 0; n < 14; ++n) after = uint8_t(after + Trigger(n));
    if (after > before) ++triggered;
  }
  EXPECT_EQ(triggered, 2);
  EXPECT_EQ(W8(kWrChainTokens), 0u);
  EXPECT_TRUE(Launches().empty());
  EXPECT_EQ(St(m), 2u) << "waiting for a token for good";
}

}  // namespace
