// The walker troop and the rising hazard on the enemy fixture: the
// generators' limits by rank, one generator a form, the kind cycle, the
// quick starts, the side table (and its count past the table), the stage-5
// ledge hop, the landing slot, the linger, the wall's stop and hops, the
// kill with its corpse, debris and score, the off-screen removal, posts
// and placed walkers with their limit, the placement bytes past the
// tables, the hazard's rest, rise, hang and shortened wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "shell/tests/support.h"
#include "titles/cedar/data/walker_data.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/tests/enemy_fixture.h"

namespace {

namespace wd = cedar_walker_data;

class CedarWalkers : public cedartest::EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    gen_ = cedar_wram(kWrPoolH);
    wr16(cedar_wram(kWrPlayerX), 500);
    wr16(cedar_wram(kWrPlayerY), 300);
    coretest::Hook("cedar_obj_free_h", [this] { ++freed_h_; });
    coretest::Hook("cedar_obj_free_a", [this] { ++freed_a_; });
    coretest::Hook("cedar_obj_on_screen2", [this] { set_w(cedar_cpu.d0, on_screen_ ? 255 : 0); });
    for (const char* ch : {"cedar_rand_chan2", "cedar_rand_chan3", "cedar_rand_chan5"}) {
      coretest::Hook(ch, [this] {
        uint32_t v = 0;
        if (!rand_.empty()) {
          v = rand_.front();
          rand_.pop_front();
        }
        cedar_cpu.d0 = v;
      });
    }
  }
  static uint8_t W8(uint32_t at) { return rd8(cedar_wram(at)); }
  static void Set8(uint32_t at, uint8_t v) { wr8(cedar_wram(at), v); }
  // A walker of kind k at (x, y) running the step table's entry `entry`.
  uint32_t Walker(char kind, int16_t x, int16_t y, uint8_t entry = 3) {
    Take(kPoolA);
    const uint32_t o = cedar_cpu.a0;
    wr8(o + kObjState, kObjActive);
    wr8(o + kWalkerKind, uint8_t(kind));
    wr32(o + kObjRoutine, cedar_routine_addr(cedar_walker_run));
    wr32(o + kWalkerSteps, Addr(&cedar_walker_step_table[entry]));
    wr16(o + kObjX + 2, uint16_t(x));
    wr16(o + kObjY + 2, uint16_t(y));
    cedar_cpu.a1 = o;
    return o;
  }
  CedarRoutine Named(uint32_t o, uint32_t field) {
    cedar_cpu.a1 = o;
    return cedar_obj_routine(field);
  }
  shelltest::Diagnostics said_;
  uint32_t gen_ = 0;
  int freed_h_ = 0, freed_a_ = 0;
  bool on_screen_ = true;
  std::deque<uint32_t> rand_;
};

TEST_F(CedarWalkers, TheGeneratorsKeepTheRanksWalkersOut) {
  const struct {
    int16_t rank;
    int a, b;
  } cases[] = {{32, 2, 0}, {40, 3, 1}, {120, 4, 2}};
  for (const auto& k : cases) {
    for (bool second : {false, true}) {
      SetUp();
      Rank(k.rank);
      SCOPED_TRACE(testing::Message() << "rank " << k.rank << (second ? " second form" : " first form"));
      cedar_cpu.a1 = gen_;
      second ? cedar_walker_gen_b_start() : cedar_walker_gen_a_start();
      for (int t = 0; t < 10; ++t) {
        cedar_cpu.a1 = gen_;
        cedar_routine_at(rd32(gen_ + kTrigValue))();
      }
      EXPECT_EQ(W8(kWrWalkerLive), second ? k.b : k.a);
      EXPECT_EQ(rd32(cedar_wram(kWrWalkerGenObj)), gen_);
    }
  }
  // A second generator of a form gives itself back.
  SetUp();
  cedar_cpu.a1 = gen_;
  cedar_walker_gen_a_start();
  cedar_cpu.a1 = gen_ + 32;
  cedar_walker_gen_a_start();
  EXPECT_EQ(freed_h_, 1);
  EXPECT_EQ(rd32(cedar_wram(kWrWalkerGenObj)), gen_);
}

TEST_F(CedarWalkers, TheKindCycleAndTheQuickStarts) {
  const struct {
    uint8_t count;
    char kind;
  } cases[] = {{0, 'A'}, {1, 'B'}, {23, 'A'}, {24, 'A'}, {25, 'B'}};
  for (const auto& k : cases) {
    SetUp();
    Set8(kWrWalkerCount, k.count);
    cedar_cpu.a1 = gen_;
    cedar_walker_spawn();
    EXPECT_EQ(rd8(cedar_cpu.a0 + kWalkerKind), k.kind) << int(k.count);
    EXPECT_EQ(rd8(cedar_cpu.a0 + kObjState), kObjNextPass);
  }
  SetUp();
  Rank(40);
  Set8(kWrWalkerQuick, 2);
  Set8(kWrWalkerCount, 3);
  for (int n = 0; n < 3; ++n) {
    cedar_cpu.a1 = gen_;
    cedar_walker_spawn();
    EXPECT_EQ(rd16(cedar_cpu.a0 + kWalkerWait), n < 2 ? 0 : wd::cedar_walker_delays_ab[5][3]) << n;
  }
  EXPECT_EQ(W8(kWrWalkerQuick), 0);
  EXPECT_EQ(wd::cedar_walker_delays_ab[5][3], 40);
  EXPECT_EQ(wd::cedar_walker_delays_ab[12][6], 78);
  EXPECT_EQ(wd::cedar_walker_delays_ab[15][0], 25);
}

// Row by the record's count, column by channel 1's counter; once a walker
// came from the left the rest of the cycle comes from the right. Counts
// of 5 and more (two walkers picking before either emerged) start again.
TEST_F(CedarWalkers, TheSideTableAndACountPastItsRows) {
  const struct {
    uint8_t count, side, random;
    uint8_t answer, count_after, side_after;
  } cases[] = {
      {0, 0x40, 7, 0x80, 0, 0x80}, {0, 0x40, 6, 0x40, 0, 0x40}, {2, 0x40, 1, 0x80, 2, 0x80},
      {4, 0x40, 0, 0x80, 4, 0x80}, {3, 0x80, 3, 0x40, 3, 0x80}, {5, 0x80, 7, 0x80, 0, 0x80},
      {6, 0x80, 6, 0x40, 0, 0x40}, {9, 0x80, 7, 0x80, 0, 0x80},
  };
  for (const auto& k : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "count " << int(k.count) << " random " << int(k.random));
    const uint32_t o = Walker('B', 0, 0);
    Set8(kWrWalkerSideB, k.count);
    Set8(kWrWalkerSideB + 1, k.side);
    Set8(kWrRandom + 1, k.random);
    cedar_cpu.a1 = o;
    cedar_walker_pick_side();
    EXPECT_EQ(uint8_t(cedar_cpu.d0), k.answer);
    EXPECT_EQ(W8(kWrWalkerSideB), k.count_after);
    EXPECT_EQ(W8(kWrWalkerSideB + 1), k.side_after);
  }
}

TEST_F(CedarWalkers, OnStageFiveAWalkerAtALedgeHopsByItsMotion) {
  for (uint8_t motion : {161, 97}) {
    SetUp();
    Set8(kWrStage, 5);
    const uint32_t o = Walker('C', 2030, 1850);
    wr8(o + kObjFlags, motion);
    wr16(o + kObjSpeedX, 0x100);
    cedar_walker_run();
    EXPECT_EQ(S16(o + kObjSpeedY), motion == 161 ? 1024 : 0) << int(motion);
    EXPECT_EQ(S16(o + kObjSpeedX), motion == 161 ? 512 : 0x100);
  }
}

TEST_F(CedarWalkers, ADroppingWalkerRightOfThePlayerNeverTakesTheLastRightSlot) {
  const uint32_t o = Walker('A', 0, 0, 1);
  Set8(kWrWalkerLastSlotR, 3);
  Set8(kWrRandom + 1, 0);  // row 0, column 0: right
  rand_ = {0, 8, 1};       // slots 3, 3, then 1
  cedar_walker_run();
  EXPECT_EQ(rd8(o + kWalkerSlot), 1);
  EXPECT_EQ(S16(o + kObjX + 2), 500 + 192);
  EXPECT_EQ(rd8(o + kObjFlags), 98);
  EXPECT_EQ(rd32(o + kWalkerEmerge), cedar_routine_addr(cedar_walker_emerge_right));
  EXPECT_EQ(rd16(o + kObjMotionWord), kCedarContactLandB);
  EXPECT_EQ(S16(o + kObjSpeedY), -1920);
}

// Toward +x it lingers from the player's x + 24: 40 frames for an even
// nibble, 20 for an odd one; its march's end stops it and sends it off.
TEST_F(CedarWalkers, AWalkerLingersPastThePlayerThenStopsAndLeaves) {
  for (uint32_t nibble : {6u, 7u}) {
    SetUp();
    const uint32_t o = Walker('A', 524, 300);
    wr16(o + kObjSpeedX, 256);
    wr16(o + kWalkerMarch, 100);
    rand_ = {nibble};
    cedar_walker_march_tick();
    EXPECT_EQ(Named(o, kObjSecondRoutine), cedar_walker_linger_tick);
    EXPECT_EQ(rd16(o + kWalkerMarch), nibble == 6 ? 39 : 19);
  }
  SetUp();
  const uint32_t o = Walker('A', 100, 300);
  wr16(o + kObjSpeedX, 256);
  wr16(o + kWalkerMarch, 100);
  cedar_walker_wall_stop();
  EXPECT_EQ(rd16(o + kWalkerMarch), 0);
  EXPECT_EQ(rd8(o + kObjCollide), 132);
  cedar_cpu.a1 = o;
  cedar_walker_march_tick();
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script_continue);
  EXPECT_EQ(cedar_cpu.a0, Addr(wd::walker_leaving));
  EXPECT_EQ(rd8(o + kObjControl), kCtlScript);
}

// 'A' and 'B' stop at a wall except on stage 5, where they hop; 'C'-'F'
// always hop; a hop that lost its x speed stops them at the next wall.
TEST_F(CedarWalkers, WallsStopOrHopByKindAndStageAndAHopThatLostItsSpeedStops) {
  const struct {
    char kind;
    uint8_t stage, entry;
    CedarRoutine wall;
  } cases[] = {{'A', 0, 4, cedar_walker_wall_stop}, {'A', 5, 4, cedar_walker_wall_hop},
               {'F', 0, 28, cedar_walker_wall_hop},  {'C', 0, 21, cedar_walker_wall_hop}};
  for (const auto& k : cases) {
    SetUp();
    Set8(kWrStage, k.stage);
    const uint32_t o = Walker(k.kind, 100, 300, k.entry);
    cedar_walker_run();
    EXPECT_EQ(Named(o, kObjLandRoutine), k.wall) << k.kind << int(k.stage);
  }
  SetUp();
  const uint32_t o = Walker('C', 600, 300, 22);
  wr8(o + kObjFlags, 97);
  wr16(o + kObjSpeedX, uint16_t(-300));
  cedar_walker_wall_hop();
  EXPECT_EQ(S16(o + kObjSpeedX), -486);
  EXPECT_EQ(S16(o + kObjSpeedY), 1216);
  EXPECT_EQ(rd16(o + kObjMotionWord), kCedarContactAirLeft);
  wr16(o + kObjSpeedX, 0);  // the hop met the wall again
  cedar_walker_run();
  EXPECT_EQ(rd8(o + kWalkerHopped), 1);
  cedar_walker_hop_land();
  EXPECT_EQ(Named(o, kObjLandRoutine), cedar_walker_wall_stop);
  EXPECT_EQ(S16(o + kObjSpeedX), -300);
}

TEST_F(CedarWalkers, AKillScoresWithTheCorpseAndItsDebrisAndSlowsTheGenerator) {
  for (bool unlocked : {false, true}) {
    SetUp();
    cedartest::g_unlocked = unlocked;
    cedar_cpu.a1 = gen_;
    cedar_walker_gen_a_start();
    const uint32_t o = Walker('A', 448, 300);
    wr8(o + kObjFlags, 97);
    cedar_walker_hit();
    EXPECT_EQ(scores_, std::vector<uint16_t>(unlocked ? 2 : 1, 4));
    EXPECT_EQ(rd8(gen_ + 9), 60);
    EXPECT_EQ(cedar_cpu.a0, Addr(wd::walker_death));
    const uint32_t corpse = cedar_pool_object(kPoolA, next_[0] - 1);
    EXPECT_EQ(S16(corpse + kObjY + 2), 292);
    EXPECT_EQ(rd8(corpse + kObjCountdown), 4);
    EXPECT_EQ(Named(corpse, kObjRoutineOffset), cedar_walker_debris_spawn);
    cedar_cpu.a1 = corpse;
    cedar_walker_debris_spawn();
    // Facing +x (161, bit 6 clear) the pieces fly toward -x.
    const uint32_t a = cedar_pool_object(kPoolA, next_[0] - 2), b = cedar_pool_object(kPoolA, next_[0] - 1);
    EXPECT_EQ(S16(a + kObjSpeedX), -448);
    EXPECT_EQ(S16(a + kObjSpeedY), 512);
    EXPECT_EQ(S16(b + kObjSpeedX), -204);
    EXPECT_EQ(S16(b + kObjSpeedY), 460);
    EXPECT_EQ(S16(b + kObjAccelY), -102);
  }
  // Struck with its power spent exactly it lives on, struck.
  SetUp();
  const uint32_t o = Walker('A', 448, 300);
  wr8(o + kObjCollide, 0x20 | 7);
  cedar_walker_hit();
  EXPECT_TRUE(scores_.empty());
  EXPECT_EQ(rd32(o + kObjScript), Addr(wd::walker_struck));
  EXPECT_EQ(rd8(o + kObjCollide), 5);
}

TEST_F(CedarWalkers, OffScreenTheDroppingWalkersRaiseTheQuickCountTheOthersNot) {
  for (bool quick : {true, false}) {
    SetUp();
    on_screen_ = false;
    Set8(kWrWalkerLive, 2);
    Walker('A', 0, 0);
    cedar_cpu.d7 = 0;
    quick ? cedar_walker_offscreen_tick_q() : cedar_walker_offscreen_tick();
    EXPECT_EQ(W8(kWrWalkerLive), 1);
    EXPECT_EQ(W8(kWrWalkerQuick), quick ? 1 : 0);
    EXPECT_EQ(rd8(cedar_cpu.a1 + kObjState) & kObjRetiring, kObjRetiring);
  }
}

// A post makes a walker while it is seen and fewer than 3 live, and waits
// 240 frames either way (unseen it makes none); a placed walker with 3 out stays pending; a kind
// past 'F' makes nothing, said once.
TEST_F(CedarWalkers, PostsAndPlacedWalkersHoldAtThreeAndKindsPastTheListsMakeNothing) {
  const struct {
    uint8_t visible, live;
    int made;
  } posts[] = {{1, 2, 1}, {1, 3, 0}, {0, 2, 0}};
  for (const auto& k : posts) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "visible " << int(k.visible) << ", " << int(k.live) << " out");
    const uint32_t post = Walker('D', 700, 320, kWalkerPostSteps + 1);
    wr8(post + kObjVisible, k.visible);
    Set8(kWrWalkerLive, k.live);
    const int before = next_[0];
    cedar_walker_run();
    EXPECT_EQ(next_[0] - before, k.made);
    EXPECT_EQ(rd16(post + kWalkerWait), 240);
    EXPECT_EQ(rd8(post + kWalkerStep), 0);
    if (k.made != 0) {
      const uint32_t w = cedar_pool_object(kPoolA, before);
      EXPECT_EQ(rd8(w + kWalkerKind), 'D');
      EXPECT_EQ(rd32(w + kWalkerSteps), Addr(&cedar_walker_step_table[kWalkerPostWalkerSteps]));
    }
  }
  SetUp();
  Set8(kWrWalkerLive, 3);
  const uint32_t placed = Walker('F', 0, 0);
  wr8(placed + kObjState, 0);
  cedar_walker_placed_setup();
  EXPECT_EQ(rd8(placed + kObjState) & kObjSetupPending, kObjSetupPending);
  SetUp();
  said_.Clear();
  for (char kind : {'G', '@'}) {
    Walker(kind, 0, 0);
    cedar_walker_post_setup();
  }
  EXPECT_EQ(freed_a_, 2);
  EXPECT_LE(std::count(said_.text().begin(), said_.text().end(), '\n'), 1);
}

// Every kind reads word 0 of its rank's row.
TEST_F(CedarWalkers, EveryPlacedKindWaitsWordZeroOfItsRow) {
  Rank(120);
  for (char kind : {'C', 'D', 'E', 'F'}) {
    const uint32_t o = Walker(kind, 0, 0);
    cedar_walker_delay_cde();
    EXPECT_EQ(rd16(o + kWalkerWait), 100) << kind;
  }
  EXPECT_EQ(wd::cedar_walker_delays_cde[0][2], 321);
  EXPECT_EQ(wd::cedar_walker_delays_cde[15][3], 80);
}

// 'A' rests nothing before it rises, 'C' 30; 'C' hangs 150, and a shot
// during the hang takes one frame off it and does no damage.
TEST_F(CedarWalkers, TheRisingHazardRestsRisesAndHangsByVariant) {
  for (char v : {'A', 'C'}) {
    SetUp();
    const uint32_t o = Walker(v, 300, 400);
    wr8(o + kObjHits, 3);
    cedar_hopper_setup();
    EXPECT_EQ(rd16(o + obj_saved_speed_x), 400);
    EXPECT_EQ(S16(o + kObjAccelY), -133);
    wr16(o + kObjY + 2, 200);  // landed
    cedar_cpu.a1 = o;
    cedar_hopper_rest();
    EXPECT_EQ(rd8(o + kObjCountdown), v == 'A' ? 0 : 30);
    EXPECT_EQ(Named(o, kObjRoutineOffset), cedar_hopper_jump);
    cedar_cpu.a1 = o;
    cedar_hopper_jump();
    EXPECT_EQ(S16(o + kObjSpeedY), 256);
    wr16(o + kObjY + 2, 400);
    cedar_cpu.a1 = o;
    cedar_hopper_rise();
    EXPECT_EQ(rd8(o + kObjCountdown), v == 'A' ? 60 : 150);
    EXPECT_EQ(rd8(o + kObjState) & kObjHeld, kObjHeld);
    cedar_cpu.a1 = o;
    cedar_hopper_struck();
    EXPECT_EQ(rd8(o + kObjCountdown), v == 'A' ? 59 : 149);
    EXPECT_EQ(rd8(o + kObjHits), 3);
    // Rest, jump, rise and the struck wait: none of its own routines
    // retires it or gives it back.
    EXPECT_EQ(rd8(o + kObjState) & kObjRetiring, 0);
    EXPECT_EQ(freed_a_, 0);
  }
  SetUp();
  said_.Clear();
  Walker('E', 0, 0);
  cedar_hopper_setup();
  EXPECT_EQ(freed_a_, 1);
}

}  // namespace
