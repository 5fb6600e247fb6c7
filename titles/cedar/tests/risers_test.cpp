// Stage 5's riser master and risers on foe_fixture.h (channels 0 and 2
// given by the test, the move step by the speeds, the shots' hits through
// the collision tests): the waits after the quake, the tokens, the picks
// by the four rows, the scan of ten spots, a riser placed near the found
// spot; a riser's emergence, drift by its script at the rank's speed, the
// jump's double fall step, the landing, the run toward the player, the
// drop off the arch's end; its death, its leave at phase 2, and the
// script reader's cut.
#include <deque>

#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/tests/arena_fixture.h"

namespace {

using namespace arenatest;
namespace ca = cedar_arena;

class Risers : public ArenaFoes {
 protected:
  void SetUp() override {
    ArenaFoes::SetUp();
    Camera(3500, 0);
    Player(3700, 120);
    Rank(40);
    chan0_.clear();
    chan2_.clear();
    hits_ = 0;
    Hook("cedar_rand_chan0", [this] { set_b(cedar_cpu.d0, Next(chan0_)); });
    Hook("cedar_rand_chan2", [this] { set_b(cedar_cpu.d0, Next(chan2_)); });
    MoveBySpeeds();
    Hook("cedar_obj_collide", [this] {
      if (hits_ == 0) return;
      --hits_;
      const uint32_t o = cedar_cpu.a1;
      wr8(o + obj_hit_flags, rd8(o + obj_hit_flags) | 0x10);
      wr8(o + obj_hp, 0);
    });
    Set8(kWrRiserTokens, 3);
  }
  static uint8_t Next(std::deque<uint8_t>& q) {
    if (q.empty()) return 0;
    const uint8_t v = q.front();
    q.pop_front();
    return v;
  }
  uint32_t Master() {
    const uint32_t m = Place(kPoolA, cedar_riser_master_setup, 3072, 256);
    Set8(kWrArenaPhase, kPhaseQuake);
    Run(m);
    Set8(kWrArenaPhase, kPhaseFight);
    Run(m);
    return m;
  }
  void Run(uint32_t m, int frames = 1) {
    for (int k = 0; k < frames; ++k) Frame(cedar_riser_master, m);
  }
  static std::vector<uint32_t> RisersOut() { return OfType(kPoolC, ca::kRiserType); }
  // A riser of spot s as the master leaves it.
  uint32_t Riser(uint8_t spot, int16_t x = 0, int16_t y = 0) {
    const uint32_t r = Place(kPoolC, nullptr, x != 0 ? x : ca::cedar_riser_spots[spot].x,
                             y != 0 ? y : ca::cedar_riser_spots[spot].y, spot);
    wr8(r + obj_state, kObjActive);
    wr8(r + obj_family, ca::kRiserType);
    wr8(r + obj_hit_flags, 6);
    wr8(cedar_type_count(ca::kRiserType), 1);
    Set8(kWrRiserTokens, 2);
    return r;
  }
  void Tick(uint32_t r, int frames = 1) {
    for (int k = 0; k < frames; ++k) Frame(cedar_riser, r);
  }
  // Emerged: the frames until it is live.
  int Emerge(uint32_t r) {
    int n = 0;
    while (St(r) == 0 && n < 200) {
      Tick(r);
      ++n;
    }
    return n;
  }
  static int16_t Vx(uint32_t o) { return int16_t(rd16(o + obj_speed_x)); }
  static int16_t Vy(uint32_t o) { return int16_t(rd16(o + obj_speed_y)); }

  std::deque<uint8_t> chan0_, chan2_;
  int hits_ = 0;
};

TEST_F(Risers, TheFirstWaitAfterTheQuakeIs60ThenTheyAlternateAndATokenIsNeeded) {
  const uint32_t m = Master();
  EXPECT_EQ(St(m), 2u);
  std::vector<int> waits;
  for (int k = 0; k < 3; ++k) {
    Run(m);
    int n = 0;
    while (Sub(m) == 2 && n < 100) {
      Run(m);
      ++n;
    }
    waits.push_back(n);
    EXPECT_EQ(Sub(m), 4u);
    SetSub(m, 0);
  }
  EXPECT_EQ(waits, (std::vector<int>{60, 30, 60}));
  EXPECT_EQ(W8(kWrRiserTokens), 3u) << "taken when a riser is placed";
  Set8(kWrRiserTokens, 0);
  Run(m, 300);
  EXPECT_EQ(St(m), 2u) << "no riser while three are out";
  Set8(kWrArenaPhase, kPhaseClosed);
  Set8(kWrRiserTokens, 1);
  Run(m, 100);
  EXPECT_EQ(Sub(m), 6u);
  EXPECT_TRUE(RisersOut().empty());
}

TEST_F(Risers, ThePicksTakeTheFourRowsInTurnAndTheScanFindsTheFirstSpotPastTheTarget) {
  const uint32_t m = Master();
  // From x 3700: row 0's byte 3 and row 1's are code 0 (-192: spot 0 at
  // 3568 is past 3508); row 2's byte 9 and row 3's byte 0 code 4 (+32:
  // spot 4 at 3776 is the first past 3732).
  struct Case {
    uint8_t nibble;
    int16_t offset;
  } const cases[] = {{3, -192}, {3, -192}, {9, 32}, {0, 32}};
  const uint8_t want_spot[4] = {0, 0, 4, 4};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    SetSt(m, 4);
    SetSub(m, 0);
    chan0_ = {cases[k].nibble};
    Run(m);
    EXPECT_EQ(int16_t(rd16(m + kRiserMTargetX)), 3700 + cases[k].offset);
    EXPECT_EQ(rd8(m + kRiserMRow), uint8_t(16 * ((k + 1) & 3)));
    int n = 0;
    while (Sub(m) == 2 && n < 20) {
      Run(m);
      ++n;
    }
    EXPECT_EQ(rd8(m + kRiserMScan), 4 * want_spot[k]);
    EXPECT_EQ(n, want_spot[k] + 1) << "a spot a frame";
  }
  // Row 0 again; a target past spot 9 (4000) wraps to a new pick.
  SetSt(m, 4);
  SetSub(m, 0);
  Player(4100, 120);
  chan0_ = {15};
  Run(m);
  ASSERT_EQ(rd16(m + kRiserMTargetX), 4132u);
  int n = 0;
  while (Sub(m) == 2 && n < 20) {
    Run(m);
    ++n;
  }
  EXPECT_EQ(n, 10);
  EXPECT_EQ(Sub(m), 0u);
}

TEST_F(Risers, ARiserComesOutAtTheFoundSpotOrOneOfTheNextThreeAndTakesAToken) {
  const uint32_t m = Master();
  struct Case {
    uint8_t scan, draw, spot;
  } const cases[] = {{4 * 2, 0, 2}, {4 * 2, 3, 5}, {4 * 9, 3, 12}, {4 * 0, 1, 1}};
  int out = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.spot));
    Set8(kWrRiserTokens, 3);
    SetSt(m, 4);
    SetSub(m, 4);
    wr8(m + kRiserMScan, c.scan);
    chan2_ = {c.draw};
    Run(m);
    ++out;
    const std::vector<uint32_t> r = RisersOut();
    ASSERT_EQ(int(r.size()), out);
    const uint32_t n = r.back();
    EXPECT_EQ(rd8(n + obj_variant), c.spot);
    EXPECT_EQ(X(n), ca::cedar_riser_spots[c.spot].x);
    EXPECT_EQ(Y(n), ca::cedar_riser_spots[c.spot].y);
    EXPECT_EQ(rd8(n + obj_hit_flags), 6u);
    EXPECT_EQ(rd8(n + obj_kind), 'A');
    EXPECT_EQ(rd8(n + obj_hitbox_kind), 186u);
    EXPECT_EQ(rd32(n + obj_code), RoutineAt(cedar_riser));
    EXPECT_EQ(W8(kWrRiserTokens), 2u);
    EXPECT_EQ(St(m), 2u);
  }
  EXPECT_EQ(Count(ca::kRiserType), 4u);
  // With pool C empty it tries again next frame, the token kept.
  limit_[kPoolC] = out + 1;
  SetSt(m, 4);
  SetSub(m, 4);
  Set8(kWrRiserTokens, 3);
  Run(m, 5);
  EXPECT_EQ(Sub(m), 4u);
  EXPECT_EQ(W8(kWrRiserTokens), 3u);
}

TEST_F(Risers, ARiserEmergesIn69FramesThenDriftsAtTheRanksSpeed) {
  struct Case {
    int16_t rank;
    int circle;
  } const cases[] = {{40, 1}, {120, 4}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    SetUp();
    Rank(c.rank);
    const uint32_t r = Riser(0);
    Tick(r);
    EXPECT_EQ(Sounds(), std::vector<uint16_t>{126});
    EXPECT_EQ(Script(r), Addr(ca::cedar_script_riser_emerge));
    EXPECT_EQ(rd8(r + obj_hp), 1u);
    EXPECT_EQ(Emerge(r), 69);
    EXPECT_EQ(St(r), 2u);
    EXPECT_EQ(X(r), 3568) << "still while it emerges";
    chan0_ = {0};  // spot 0's first start: (30, 60)
    Tick(r);
    EXPECT_EQ(rd8(r + kRiserDir), 30u);
    EXPECT_EQ(Script(r), Addr(ca::cedar_riser_anims[30]));
    EXPECT_EQ(Vx(r), ca::cedar_riser_speeds[size_t(c.circle)][30][0]);
    EXPECT_EQ(Vy(r), ca::cedar_riser_speeds[size_t(c.circle)][30][1]);
    EXPECT_EQ(Sub(r), 2u);
  }
  EXPECT_EQ(ca::cedar_riser_speeds[1][0][1], 51) << "rank 40: radius 51";
  EXPECT_EQ(ca::cedar_riser_speeds[4][0][1], 153) << "rank 120: radius 153";
}

TEST_F(Risers, StartScripts68And178KeepTheEmergeScriptAndTheStartReplaysIt) {
  struct Case {
    uint8_t spot, draw;
    uint16_t start;
  } const cases[] = {{3, 1, 68}, {7, 1, 178}, {3, 0, 54}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    SetUp();
    const uint32_t r = Riser(c.spot);
    Tick(r);
    Emerge(r);
    chan0_ = {c.draw};
    Tick(r);
    EXPECT_EQ(rd16(r + kRiserNext), c.start + 2u);
    const bool up = ca::cedar_riser_scripts[c.start] == 0;
    EXPECT_EQ(Script(r), up ? Addr(ca::cedar_script_riser_emerge) : Addr(ca::cedar_riser_anims[31]));
    EXPECT_EQ(CallsTo("cedar_anim_restart"), 2) << "the emergence's and the start's";
  }
}

// From the jump state at spot 1 (x 3616, under arch index 12, 128): the
// double fall step up through the surface, 3 frames landed, the run to the
// player's side on the surface, the drop at the arch's end, freed below 16.
TEST_F(Risers, AJumpingRiserRisesTwiceItsSpeedLandsRunsToThePlayerAndDropsOffTheArch) {
  for (bool player_right : {true, false}) {
    SCOPED_TRACE(player_right);
    SetUp();
    Player(player_right ? 3900 : 3600, 120);
    const uint32_t r = Riser(1, 3616, 100);
    SetSt(r, 2);
    SetSub(r, 4);
    wr16(r + obj_speed_y, 256);  // one pixel a frame
    Tick(r);
    EXPECT_EQ(Y(r), 102) << "two fall steps";
    int frames = 1;
    while (rd8(r + obj_substate2) == 0 && frames < 100) {
      Tick(r);
      ++frames;
    }
    EXPECT_EQ(Y(r), 130) << "above 128";
    Tick(r);  // lands, then a fall step at its run speed
    EXPECT_EQ(Sub(r), 6u);
    EXPECT_EQ(Vx(r), player_right ? 307 : -307);
    EXPECT_EQ(Vy(r), 0);
    EXPECT_EQ(rd8(r + kRiserDir), player_right ? 8u : 24u);
    EXPECT_EQ(Script(r), Addr(ca::cedar_riser_anims[player_right ? 8 : 24]));
    Tick(r, 3);
    EXPECT_EQ(Sub(r), 8u);
    Player(player_right ? 3500 : 4000, 120);  // where he was at the landing
    int run = 0;
    while (Sub(r) == 8 && run < 1000) {
      Tick(r);
      ++run;
      if (Sub(r) == 8) {
        const uint16_t d = uint16_t(X(r) - 3520);
        EXPECT_EQ(Y(r), ca::cedar_arch_heights[d >> 3]);
      }
    }
    EXPECT_EQ(Sub(r), 10u);
    EXPECT_EQ(Vx(r), 0);
    EXPECT_EQ(Vy(r), -1280);
    EXPECT_TRUE(player_right ? X(r) > 4080 : X(r) < 3520);
    while (St(r) == 2) Tick(r);
    EXPECT_LT(Y(r), 16);
    EXPECT_EQ(St(r), 6u);
    Tick(r);
    EXPECT_TRUE(Freed(r));
    EXPECT_EQ(W8(kWrRiserTokens), 3u);
    EXPECT_EQ(Count(ca::kRiserType), 0u);
    EXPECT_TRUE(scores_.empty());
  }
}

TEST_F(Risers, ARiserOutsideTheArchAtItsJumpDropsAtOnce) {
  for (int16_t x : {3519, 4081, 4200}) {
    SCOPED_TRACE(x);
    SetUp();
    const uint32_t r = Riser(9, x, 60);
    SetSt(r, 2);
    SetSub(r, 4);
    wr16(r + obj_speed_y, 64);
    Tick(r);
    EXPECT_EQ(Sub(r), 10u);
    EXPECT_EQ(Vy(r), -1280);
  }
  const uint32_t r = Riser(9, 4080, 60);
  SetSt(r, 2);
  SetSub(r, 4);
  Tick(r);
  EXPECT_EQ(Sub(r), 4u) << "4080 is on the arch";
}

TEST_F(Risers, AHitKillsItWithABurstScoreAndSound127AndPhaseTwoTakesItUnscored) {
  for (bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked);
    SetUp();
    cedartest::g_unlocked = unlocked;
    const uint32_t r = Riser(2);
    Tick(r);
    Emerge(r);
    hits_ = 1;
    int n = 0;
    while (St(r) == 2 && n < 10) {
      Tick(r);
      ++n;
    }
    ASSERT_EQ(St(r), 4u);
    Tick(r);
    EXPECT_EQ(scores_, unlocked ? (std::vector<uint16_t>{4, 4}) : std::vector<uint16_t>{4});
    EXPECT_EQ(rd32(r + obj_frames), Addr(ca::cedar_frames_riser_burst));
    EXPECT_EQ(Script(r), Addr(ca::cedar_script_riser_burst));
    EXPECT_EQ(Sounds().back(), 127u);
    int burst = 0;
    while (St(r) == 4 && burst < 100) {
      Tick(r);
      ++burst;
    }
    EXPECT_EQ(burst, 30);
    Tick(r);
    EXPECT_TRUE(Freed(r));
    EXPECT_EQ(W8(kWrRiserTokens), 3u);
  }
  SetUp();
  const uint32_t r = Riser(4);
  Tick(r);
  Emerge(r);
  Tick(r, 5);
  Set8(kWrArenaPhase, kPhaseClosed);
  Tick(r, 2);
  EXPECT_TRUE(Freed(r));
  EXPECT_TRUE(scores_.empty());
}

TEST_F(Risers, TheScriptReaderJumpsSetsTheStateAndCutsARunThatReachesNoDirection) {
  const uint32_t r = Riser(0);
  // A jump to a direction entry, then a state entry.
  alignas(2) const uint8_t good[] = {0x80, 0, 6, 0, 7, 9, 5, 3, 0x81, 1, 2, 4};
  wr16(r + kRiserNext, 0);
  ca::RiserScriptStep(r, good, sizeof good);
  EXPECT_EQ(rd8(r + kRiserDir), 5u);
  EXPECT_EQ(rd8(r + kRiserTicks), 3u);
  EXPECT_EQ(rd16(r + kRiserNext), 8u);
  EXPECT_EQ(Script(r), Addr(ca::cedar_riser_anims[5]));
  for (int k = 0; k < 3; ++k) ca::RiserScriptStep(r, good, sizeof good);
  EXPECT_EQ(rd8(r + kRiserTicks), 0u);
  ca::RiserScriptStep(r, good, sizeof good);
  EXPECT_EQ(St(r), 2u);
  EXPECT_EQ(Sub(r), 4u);
  EXPECT_EQ(rd16(r + kRiserNext), 8u) << "kept";
  // Jumps round in a ring, or out of the table: cut, nothing changed.
  alignas(2) const uint8_t ring[] = {0x80, 0, 4, 0, 0x80, 0, 0, 0};
  for (uint16_t from : {uint16_t(0), uint16_t(300)}) {
    SetSt(r, 2);
    SetSub(r, 2);
    wr16(r + kRiserNext, from);
    ca::RiserScriptStep(r, ring, sizeof ring);
    EXPECT_EQ(rd16(r + kRiserNext), from);
    EXPECT_EQ(Sub(r), 2u);
    EXPECT_EQ(rd8(r + kRiserDir), 5u);
  }
}

}  // namespace
