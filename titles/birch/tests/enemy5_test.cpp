// Enemy type 5, on foot and in the saddle: its tables, the counter of
// frontal hits, the thresholds, the mount search and the jump onto a mount,
// the slam's shock waves, the throws and launches, the mounted form's
// vitality, flinch and knock-off, its parked entry and far choice, the
// links it follows only while they lead back, and the fight to the round
// end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/type5.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/mount.h"
#include "titles/birch/players/players.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::en;
using namespace birchtest;

// Each test writes fields straight into an object's record in the emulated memory, runs
// birch_enemy5_entry on it pass by pass and reads the fields back. Foot and Rider build the two
// forms and run their set-up pass; Hit, Frontal and Seed only prepare state, which takes effect at
// the next Pass. A Seed therefore has to come directly before the pass whose draw it fixes, after
// every pass that might draw first. Tests that loop over cases call SetUp again for each one,
// because gtest runs it once per test, and pools, diagnostics and player would otherwise carry
// over from the case before.
constexpr uint32_t kGait = birch::chr::kRideState;

template <size_t N>
uint32_t Count(const std::array<uint8_t, N>& row, uint8_t value) {
  return uint32_t(std::count(row.begin(), row.end(), value));
}

class BirchEnemy5 : public ::testing::Test {
 protected:
  // Puts one player at X 120, Z 60, facing right (0). A foot enemy at the default X 200 facing
  // left (0x20) is thus face to face with it, so tests that must not be countered turn the player
  // first.
  void SetUp() override {
    FreshBoard();
    birch_obj_pools_init();
    birch_enemy_diag = {};
    birch_stage_boss_count = 2;
    for (uint32_t i = 0; i < 32; ++i) wr16(A5(kCmdQueue + 2 * i), 0xFFFF);
    wr16(A5(kAggressionPeriod), 1000);
    wr8(A5(kPlayerCount), 1);
    wr8(A5(kStage), 1);
    wr16(A5(kCameraX), 0);
    const uint32_t p = PlayerRecord(0);
    wr8(p + kStatus, 1);
    wr16(p + kVitality, 80);
    wr16(p + kXi, 120);
    wr16(p + kZi, 60);
    wr8(p + kFacing, 0);
  }
  // A type 5 on foot after its first pass, placed at X, Z 60, facing left,
  // walking with its search delay running.
  uint32_t Foot(int32_t x = 200) {
    // The allocator hands the new record's address back in cpu.a1. It is copied at once because
    // later calls reuse the registers. X, Z and facing are written after the set-up pass, so a
    // test starts from them whatever that pass left there.
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    wr8(o + kType, 5);
    wr8(o + kDirection, 0);
    Pass(o);
    wr16(o + kXi, uint32_t(x));
    wr16(o + kZi, 60);
    wr8(o + kFacing, 0x20);
    return o;
  }
  // A type 5 made mounted by a stage event (direction byte nonzero).
  uint32_t Rider(uint32_t variant, uint32_t entry, int32_t x = 200) {
    // Unlike Foot, the position is written before the set-up pass, so the set-up already works
    // from it. That pass also makes the mount, which the tests then find as Mount(0). The entry
    // argument goes into the subvariant byte and selects the entry mode.
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    wr8(o + kType, 5);
    wr8(o + kVariant, variant);
    wr8(o + kSubvariant, entry);
    wr8(o + kDirection, 2);
    wr16(o + kXi, uint32_t(x));
    wr16(o + kZi, 60);
    Pass(o);
    return o;
  }
  static uint32_t Mount(uint32_t i = 0) { return A5(kAuxObjects + i * kObjectBytes); }
  // A riderless mount standing at X, Z 60, visible.
  static uint32_t FreeMount(int32_t x, uint32_t i = 0) {
    // Variant 0 with no link means nobody owns the mount; the tests below see 2 once it is claimed
    // and 1 while it is ridden.
    const uint32_t m = Mount(i);
    wr8(m + kStatus, 1);
    wr8(m + kVisible, 1);
    wr8(m + kRoutine, 2);
    wr8(m + kPoolId, kPoolIdMount);
    wr8(m + kVariant, 0);
    wr8(m + kGait, 0);
    wr8(m + kWork4, 2);
    wr16(m + kXi, uint32_t(x));
    wr16(m + kZi, 60);
    return m;
  }
  // The entry function takes no argument: it works on the record whose address is in a0, so a0 has
  // to be set again before every call.
  static void Pass(uint32_t o) {
    cpu.a0 = o;
    birch_enemy5_entry();
  }
  static void Passes(uint32_t o, int n) {
    for (int i = 0; i < n; ++i) Pass(o);
  }
  // The hit pass's writes for a blow of player 1.
  static void Hit(uint32_t o, uint32_t vitality, uint32_t kind = 3, uint32_t reaction = 0, uint32_t stun = 0) {
    // Only the current vitality is lowered. The shown vitality keeps its old value, and the
    // difference between the two is the blow's cost, which a counter can give back. Tests that
    // need a certain loss therefore set kVitalityShown before calling this.
    wr16(o + kVitality, vitality);
    wr16(o + kHitter, BirchHandleOf(PlayerRecord(0)));
    wr8(o + kPlayerRef, 0);
    wr8(o + kEffect, 1);
    wr8(o + kAttackKind, kind);
    wr8(o + kStun, stun);
    wr8(o + kInReaction, 1);
    wr8(o + kStep5, 0);
    wr8(o + kReaction, reaction);
  }
  // Facing is the single bit 0x20, so the exclusive or gives the opposite side: an enemy at 0x20
  // (left) gets a player at 0 (right).
  static void Frontal(uint32_t o) { wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing) ^ 0x20); }
  // The random index set so that draw number `draw` (1 the next) gives
  // `value` in the bits of `mask`.
  static void Seed(uint32_t draw, uint32_t value, uint32_t mask = 15) {
    // The assertion leaves only this helper when it fails; the failure is recorded and the calling
    // test goes on.
    ASSERT_TRUE(SeedRandom(draw, value, mask)) << "no random index gives " << value;
  }
  // Each delay is packed with its facing above it, so one number identifies a wave: delay 13
  // facing left is 0x200D. Records with status 0 are skipped, so what is left in an unused slot is
  // not counted.
  static uint32_t PoolBOfType(uint32_t type, std::vector<uint32_t>* delays = nullptr) {
    uint32_t n = 0;
    for (uint32_t i = 0; i < 16; ++i) {
      const uint32_t r = A5(kPoolB + i * kObjectBytes);
      if (rd8(r + kStatus) == 0 || rd8(r + kType) != type) continue;
      ++n;
      if (delays != nullptr) delays->push_back(rd8(r + k5Timer) | (rd8(r + kFacing) << 8));
    }
    return n;
  }
};

// ---- Tables ---------------------------------------------------------------------------------

TEST_F(BirchEnemy5, TablesGivenAsCountsHoldTheirCounts) {
  struct Row {
    const uint8_t* data;
    size_t size;
    std::vector<std::pair<uint8_t, uint32_t>> counts;
  };
  // The tables are taken by reference because Row keeps only a pointer to their data. Taken by
  // value, the pointer would refer to a copy that is gone when the lambda returns.
  auto row = [](const auto& r, std::vector<std::pair<uint8_t, uint32_t>> c) { return Row{r.data(), r.size(), c}; };
  const std::vector<Row> rows = {
      row(BirchEnemy5NearActions[0], {{0, 6}, {2, 6}, {4, 6}, {6, 2}, {8, 4}, {10, 7}, {12, 1}}),
      row(BirchEnemy5NearActions[2], {{0, 8}, {2, 6}, {4, 8}, {6, 2}, {8, 5}, {10, 2}, {12, 1}}),
      row(BirchEnemy5NearActions[3], {{0, 8}, {2, 6}, {4, 8}, {6, 2}, {8, 5}, {10, 2}, {12, 1}}),
      row(BirchEnemy5NearActions[5], {{0, 4}, {2, 4}, {4, 6}, {6, 10}, {8, 6}, {10, 1}, {12, 1}}),
      row(BirchEnemy5FarActions[1], {{0, 6}, {2, 8}, {4, 4}, {6, 5}, {8, 7}, {10, 2}}),
      row(BirchEnemy5FarActions[6], {{0, 3}, {2, 12}, {4, 4}, {6, 10}, {8, 3}, {10, 0}}),
      row(BirchEnemy5LineMoves, {{0, 27}, {2, 3}, {4, 1}, {6, 1}}),
      row(BirchEnemy5WideMoves, {{0, 26}, {2, 2}, {4, 2}, {6, 2}}),
      row(BirchEnemy5OffscreenAttacks, {{28, 4}, {30, 4}, {32, 3}, {34, 4}, {36, 1}}),
      row(BirchEnemy5GuardTimes, {{60, 4}, {20, 5}, {90, 4}, {0, 3}}),
      row(BirchEnemy5ChargeChoices, {{0, 8}, {2, 6}, {4, 10}, {6, 4}, {8, 4}}),
  };
  // Only the listed values are counted, but the counts of a row add up to 32, or to 16 for the
  // offscreen attacks and guard times. A row of that length therefore has no room for another
  // value.
  for (size_t r = 0; r < rows.size(); ++r)
    for (const auto& [value, count] : rows[r].counts)
      EXPECT_EQ(std::count(rows[r].data, rows[r].data + rows[r].size, value), count) << "row " << r << " value " << int(value);
  // The counter odds keep their given rows and order.
  for (uint32_t r = 0; r < 3; ++r)
    for (uint32_t c = 0; c < 16; ++c) EXPECT_EQ(BirchEnemy5CounterOdds[r][c], c >= 12 - 2 * r ? 1 : 0) << r << "," << c;
  // Packed in the same way as in PoolBOfType, delay low and facing above it, so that the slam test
  // can compare the waves made with this list.
  std::vector<uint32_t> spots;
  for (const ShockwaveSpot& s : BirchEnemy5ShockwaveSpots) spots.push_back(s.delay | s.facing << 8);
  EXPECT_EQ(spots, (std::vector<uint32_t>{1, 4, 7, 10, 13, 0x2001, 0x2004, 0x2007, 0x200A, 0x200D}));
}

// ---- Set-up and hits -----------------------------------------------------------------------------

TEST_F(BirchEnemy5, EntersFromTheRightWithItsBannerAndFullVitality) {
  const uint32_t o = Foot();
  EXPECT_EQ(rd8(o + kPoolId), 6);
  EXPECT_EQ(rd16(o + kVitality), 200);
  EXPECT_EQ(rd8(o + k5Search), 60);
  EXPECT_EQ(std::abs(int16_t(rd16(o + kApproachDx))), 128);
  // The field holds the address of the current threshold, not its value; it moves along the row as
  // thresholds are passed.
  EXPECT_EQ(rd32(o + k5Threshold), Addr(&BirchEnemy5Thresholds[0][0]));
  EXPECT_EQ(rd8(o + kSub), 2);
  EXPECT_EQ(rd8(o + k5Timer), 4);
  const uint8_t* name = birch_enemy_name_record(6, 5) + 6;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name), 8), "CAPTAIN/");
}

// The blow leaves 30, in the lowest band, where half of the 16 random columns would otherwise give
// a counter. Running all the columns shows that the exemption, and not a lucky draw, lets the blow
// through.
TEST_F(BirchEnemy5, FrontalHitsOfCodes8And16InTheAirOrOfKind11AreNeverCountered) {
  enum Kind { kSlamFrame, kChargeFrame, kAir, kKind11 };
  for (Kind k : {kSlamFrame, kChargeFrame, kAir, kKind11}) {
    for (uint32_t column = 0; column < 16; ++column) {
      SetUp();
      const uint32_t o = Foot();
      wr16(o + kVitality, 40);
      wr16(o + kVitalityShown, 40);
      Frontal(o);
      if (k == kSlamFrame) wr8(o + kAttackId, 8);
      if (k == kChargeFrame) wr8(o + kAttackId, 16);
      if (k == kAir) wr8(o + kAirborne, 1);
      Hit(o, 30, k == kKind11 ? 11 : 3);
      Seed(1, column);
      Pass(o);
      EXPECT_EQ(rd16(o + kVitality), 30u) << k << " column " << column;
    }
  }
}

// All 16 columns are tried for each vitality, so the count is the exact odds. The band follows the
// vitality left after the blow: with 40 left from 45 the enemy counters 8 times in 16, while 45
// itself would belong to the band of 6.
TEST_F(BirchEnemy5, CounterOddsFollowTheVitalityAndACounterCostsNothing) {
  struct Case {
    uint32_t vitality, countered;
  };
  for (const Case& c : {Case{81, 4}, Case{80, 6}, Case{41, 6}, Case{40, 8}}) {
    uint32_t countered = 0;
    for (uint32_t column = 0; column < 16; ++column) {
      SetUp();
      const uint32_t o = Foot();
      wr16(o + kVitalityShown, c.vitality + 5);
      Frontal(o);
      Hit(o, c.vitality);
      Seed(1, column);
      Pass(o);
      // A counter restores the vitality from before the blow, which is the shown value, so
      // equality with c.vitality + 5 is the mark of a countered hit.
      if (rd16(o + kVitality) == c.vitality + 5) {
        ++countered;
        // Nothing lost, the hop back started with the status 3.
        EXPECT_EQ(rd8(o + kStatus), 3);
        EXPECT_EQ(rd8(o + kSub), 20);
        EXPECT_EQ(rd8(o + kInReaction), 0);
      }
    }
    EXPECT_EQ(countered, c.countered) << c.vitality;
  }
}

// Passing a threshold raises the reinforcement flag and moves the pointer one entry on. 140 makes
// 100 the next threshold, 120 is still above it, and 10 is below both 100 and 50 but moves the
// pointer only to 50.
TEST_F(BirchEnemy5, AHitBelowAThresholdCallsReinforcementsOnce) {
  const uint32_t o = Foot();
  wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing));  // from behind: never countered
  wr16(o + kVitality, 160);
  wr16(o + kVitalityShown, 160);
  Hit(o, 140);
  Pass(o);
  EXPECT_EQ(rd8(A5(kReinforce)), 1);
  EXPECT_EQ(rd16(rd32(o + k5Threshold)), 100u);
  // Nothing in this test takes the flag, so it is cleared by hand; otherwise the earlier call
  // would look like a second one.
  wr8(A5(kReinforce), 0);
  wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing));
  Hit(o, 120);
  Pass(o);
  EXPECT_EQ(rd8(A5(kReinforce)), 0);
  // One big hit passes one threshold only.
  wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing));
  Hit(o, 10);
  Pass(o);
  EXPECT_EQ(rd16(rd32(o + k5Threshold)), 50u);
}

// ---- Mounts --------------------------------------------------------------------------------------

TEST_F(BirchEnemy5, AMountTargetIsDecidedOnInItsOwnBox) {
  // A player on the line within 144 is found only by the box's inner
  // choices; out of the box type 5 turns toward the mount and walks.
  struct Case {
    // The box is not symmetric: it runs from -192 to 191, both included. The pairs -192 and -193,
    // and 191 and 192, sit on either side of each edge.
    int32_t dx;
    bool inner;
  };
  for (const Case& c : {Case{-192, true}, Case{191, true}, Case{192, false}, Case{-193, false}}) {
    SetUp();
    const uint32_t o = Foot(400);
    const uint32_t m = FreeMount(400 + c.dx);
    wr16(PlayerRecord(0) + kXi, 400 - 100);
    wr16(o + kTarget, BirchHandleOf(m));
    wr8(o + k5Search, 5);
    // A timer of 1 runs out in the coming pass, so the decision falls in that pass, while the
    // search delay of 5 has not yet run down.
    wr8(o + k5Timer, 1);
    wr8(o + kSub, 2);
    Pass(o);
    EXPECT_EQ(rd16(o + kTarget), c.inner ? BirchHandleOf(PlayerRecord(0)) : BirchHandleOf(m)) << c.dx;
  }
}

TEST_F(BirchEnemy5, FindsAFreeMountJumpsOnAndRides) {
  const uint32_t o = Foot(300);
  const uint32_t m = FreeMount(290);
  // With the delay at 1 the mount search comes due on the very next pass.
  wr8(o + k5Search, 1);
  int passes = 0;
  // The riding byte goes from 0 through 2, the jump, to 1, in the saddle. The limit of 600 passes
  // keeps a jump that never finishes from hanging the test; the assertion after the loop reports
  // it.
  while (rd8(o + k5Riding) != 1 && passes++ < 600) {
    Pass(o);
    if (rd8(o + k5Riding) == 2) {
      EXPECT_EQ(rd8(m + kVariant), 2);  // claimed
    }
  }
  ASSERT_EQ(rd8(o + k5Riding), 1);
  EXPECT_EQ(rd8(m + kVariant), 1);
  // The link must hold in both directions: the mount names its rider and the rider its mount. A
  // rider whose mount does not name it back is put on foot, as the stale link test shows.
  EXPECT_EQ(rd16(m + kLink), BirchHandleOf(o));
  EXPECT_EQ(rd16(o + k5Mount), BirchHandleOf(m));
  EXPECT_EQ(rd8(o + kSubvariant), 2);
  EXPECT_EQ(rd8(o + kStatus), 1);
  EXPECT_EQ(rd16(o + kXi), rd16(m + kXi));
  EXPECT_EQ(rd8(rd32(o + kHitRow)), 10);  // the saddle's blow
  // From the next pass the mounted form runs it and the mount follows.
  Passes(o, 20);
  EXPECT_EQ(rd8(o + k5Riding), 1);
  // Passes runs the rider alone. The mount has its own routine, so it is run by hand here before
  // the two positions are compared.
  cpu.a0 = m;
  birch_mount_run();
  EXPECT_EQ(rd16(m + kXi), rd16(o + kXi));
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
  EXPECT_EQ(birch_enemy_diag.bad_links, 0u);
}

// The mount stands exactly where the enemy does and the search is due at once, so only the
// variant, 1 ridden or 2 claimed, can keep the enemy from taking it.
TEST_F(BirchEnemy5, AMountClaimedOrRiddenIsNotJumpedOn) {
  for (uint32_t variant : {1u, 2u}) {
    SetUp();
    const uint32_t o = Foot(300);
    const uint32_t m = FreeMount(300);
    wr8(m + kVariant, variant);
    wr8(o + k5Search, 1);
    Passes(o, 30);
    EXPECT_EQ(rd8(o + k5Riding), 0) << variant;
    EXPECT_EQ(rd8(m + kVariant), variant);
  }
}

// ---- Actions -------------------------------------------------------------------------------------

TEST_F(BirchEnemy5, TheSlamSendsShockWavesToBothSidesAsFarAsPoolBGoes) {
  // Pool B has 16 records and a full slam wants 10 waves. With 10 taken only 6 are left, and with
  // 16 taken there are none; the slam itself still goes ahead, as the checks on state 12 and its
  // box timer show.
  struct Case {
    uint32_t taken, made;
  };
  for (const Case& c : {Case{0, 10}, Case{10, 6}, Case{16, 0}}) {
    SetUp();
    for (uint32_t i = 0; i < c.taken; ++i) birch_obj_alloc_b();
    const uint32_t o = Foot();
    wr8(o + kSub, 4);
    wr8(o + k5Timer, 1);
    wr16(PlayerRecord(0) + kXi, 200 - 40);  // within 88: the pause ends in the slam
    Pass(o);
    std::vector<uint32_t> delays;
    EXPECT_EQ(PoolBOfType(21, &delays), c.made) << c.taken;
    EXPECT_EQ(rd8(o + kSub), 12);
    EXPECT_EQ(rd8(o + k5BoxTimer), 19);
    if (c.made == 10) {
      // Sorted so that the order of the pool's slots does not matter. The table has the same five
      // delays for both facings, so with its facings turned round it gives the same sorted list.
      std::sort(delays.begin(), delays.end());
      // Facing left, the table's facings are turned round.
      EXPECT_EQ(delays, (std::vector<uint32_t>{1, 4, 7, 10, 13, 0x2001, 0x2004, 0x2007, 0x200A, 0x200D}));
    }
  }
}

// Of the stuns tried, 13, 15 and 19 launch, while 12, 16 and 18 do not, so the launching bands
// have a gap between them. A launch changes reaction 2 to 4, rises at 5.0 instead of 4.375 and
// uses up the stun; otherwise the stun stays in its byte.
TEST_F(BirchEnemy5, AThrowLaunchesByTheStunBands) {
  struct Case {
    uint32_t stun;
    bool launched;
  };
  for (const Case& c : {Case{12, false}, Case{13, true}, Case{15, true}, Case{16, false}, Case{18, false},
                        Case{19, true}}) {
    SetUp();
    const uint32_t o = Foot();
    wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing));
    Hit(o, 150, 3, 2, c.stun);
    Pass(o);
    EXPECT_EQ(rd8(o + kReaction), c.launched ? 4 : 2) << c.stun;
    EXPECT_EQ(int32_t(rd32(o + kVy)), c.launched ? Fx(5.0) : Fx(4.375));
    EXPECT_EQ(rd8(o + kStun), c.launched ? 0u : c.stun);
  }
}

// The target is 40 away in depth but at most one pixel away in X, so an aim taken from the
// distances alone would leave almost no sideways speed. The jump still has to move a full pixel a
// pass toward the side it faces.
TEST_F(BirchEnemy5, AJumpAimedAlongZStillMovesAlongX) {
  for (bool left : {false, true}) {
    SetUp();
    const uint32_t o = Foot(200);
    // Straight down the depth, a pixel to the side it faces.
    wr16(PlayerRecord(0) + kXi, left ? 199 : 200);
    wr16(PlayerRecord(0) + kZi, 20);
    wr8(o + kFacing, left ? 0x20 : 0);
    wr8(o + kSub, 14);
    wr8(o + kStep4, 2);
    // One tick left on the frame makes the take-off, which picks the speeds, happen in the coming
    // pass.
    wr16(o + kFrameTime, 1);
    Pass(o);
    ASSERT_EQ(rd8(o + kStep4), 4);
    EXPECT_EQ(int32_t(rd32(o + kVx)), left ? Fx(-1.0) : Fx(1.0));
    const uint32_t x = rd32(o + kX);
    Pass(o);
    EXPECT_EQ(int32_t(rd32(o + kX) - x), left ? Fx(-1.0) : Fx(1.0));
  }
}

// ---- The mounted form -------------------------------------------------------------------------

TEST_F(BirchEnemy5, RiderVitalityAndThresholdsByVariantAndPlayers) {
  // The thresholds are three quarters, a half and a quarter of the full vitality: 280 gives 210,
  // 140 and 70.
  struct Case {
    uint32_t variant, players, vitality;
    std::array<uint16_t, 3> thresholds;
  };
  for (const Case& c : {Case{0, 1, 200, {150, 100, 50}}, Case{1, 1, 240, {180, 120, 60}},
                        Case{0, 2, 280, {210, 140, 70}}, Case{1, 3, 320, {240, 160, 80}}}) {
    SetUp();
    // The player count has to be in place before Rider, whose set-up pass derives the vitality
    // from it.
    wr8(A5(kPlayerCount), c.players);
    const uint32_t o = Rider(c.variant, 2);
    EXPECT_EQ(rd16(o + kVitality), c.vitality);
    EXPECT_EQ(rd8(o + k5Riding), 1);
    const uint32_t link = rd32(o + k5Threshold);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(rd16(link + 2 * i), c.thresholds[i]) << c.variant << "/" << c.players;
  }
  // With one player: below 150, 100 and 50 it calls, one threshold a hit.
  SetUp();
  const uint32_t o = Rider(0, 2);
  std::vector<uint32_t> calls;
  // 160 is above 150 and calls nobody. 149 passes 150; 20 is under both 100 and 50 but passes only
  // 100; 10 then passes 50; at 5 no threshold is left.
  for (uint32_t v : {160u, 149u, 20u, 10u, 5u}) {
    wr8(A5(kReinforce), 0);
    Hit(o, v, 3, 0);
    // Clearing the reaction leaves only the loss of vitality, so no flinch or knock-off comes
    // between the hits.
    wr8(o + kInReaction, 0);
    Pass(o);
    calls.push_back(rd8(A5(kReinforce)));
  }
  EXPECT_EQ(calls, (std::vector<uint32_t>{0, 1, 1, 1, 0}));
}

TEST_F(BirchEnemy5, AGradedHitFlinchesTheRiderOrKnocksItOff) {
  // The stun decides whether a throw unseats the rider: variant 0 holds on up to 18 and falls at
  // 19, variant 1 holds on up to 36 and falls at 37.
  struct Case {
    uint32_t variant, stun;
    bool off;
  };
  for (const Case& c : {Case{0, 18, false}, Case{0, 19, true}, Case{0, 0, false}, Case{1, 36, false},
                        Case{1, 37, true}}) {
    SetUp();
    const uint32_t o = Rider(c.variant, 2);
    const uint32_t m = Mount();
    // Starts the mount in another gait, so that the 4 read after the knock-off must have been
    // written by it.
    wr8(m + kGait, 1);
    const uint32_t y = rd16(o + kYi);
    Hit(o, 150, 3, 2, c.stun);
    Pass(o);
    SCOPED_TRACE(c.stun);
    if (c.off) {
      // The mount freed and rearing, the rider on foot 48 up and launched.
      EXPECT_EQ(rd8(o + k5Riding), 0);
      EXPECT_EQ(rd16(o + k5Mount), 0u);
      EXPECT_EQ(rd8(m + kVariant), 0);
      EXPECT_EQ(rd16(m + kLink), 0u);
      EXPECT_EQ(rd8(m + kGait), 4);
      EXPECT_EQ(rd8(o + kReaction), 4);
      EXPECT_EQ(rd8(o + kStep5), 2);
      EXPECT_EQ(rd8(o + kStun), 0);
      EXPECT_EQ(rd8(o + k5Search), 60);
      EXPECT_EQ(rd16(o + kYi), y + 48);
      // The foot form takes it over: it flies and lands.
      int passes = 0;
      while (rd8(o + kStep5) == 2 && passes++ < 200) Pass(o);
      EXPECT_EQ(rd8(o + kStep5), 4);
    } else {
      EXPECT_EQ(rd8(o + k5Riding), 1);
      EXPECT_EQ(rd8(o + kReaction), 0);
      EXPECT_EQ(rd8(o + kStep5), 2);
      EXPECT_EQ(rd8(o + 180), 12);
    }
  }
}

// The limit counts on the left only: a player 161 to the left is ignored, one at 160 wakes the
// rider, and one anywhere to its right at X 400 does too. The 400 passes are longer than the park
// timer of 300, so the case at scroll 383 also shows that the timer does not run there.
TEST_F(BirchEnemy5, AParkedRiderWaitsForAPlayerWithin160ToItsLeft) {
  struct Case {
    int32_t scroll, player_x;
    bool attacks;
  };
  for (const Case& c : {Case{0, 200 - 161, false}, Case{0, 200 - 160, true}, Case{0, 400, true},
                        Case{383, 0, false}}) {
    SetUp();
    wr16(A5(kCameraX), uint32_t(c.scroll));
    const uint32_t o = Rider(0, 1, 200);
    wr16(PlayerRecord(0) + kXi, uint32_t(c.player_x));
    Passes(o, 400);
    EXPECT_EQ(rd8(o + kSub) != 0, c.attacks) << c.scroll << " " << c.player_x;
  }
  // From scroll X 384 the park timer runs out after 300 passes.
  SetUp();
  wr16(A5(kCameraX), 384);
  const uint32_t o = Rider(0, 1, 800);
  // The player is 406 to the left, well out of reach, so only the timer can end the wait.
  wr16(PlayerRecord(0) + kXi, 384 + 10);
  Passes(o, 299);
  EXPECT_EQ(rd8(o + kSub), 0);
  Pass(o);
  EXPECT_EQ(rd8(o + kSub), 8);
}

TEST_F(BirchEnemy5, TheRandomReactionIsTriedOnceEvery180FarChoices) {
  const uint32_t o = Rider(0, 2, 200);
  // The player far off the line: every decision is a far choice.
  wr16(PlayerRecord(0) + kXi, 360);
  wr16(PlayerRecord(0) + kZi, 200);
  wr8(o + kFacing, 0);
  // Each pass one far choice (two when a reaction's follow-up decides
  // again at once).
  std::vector<uint32_t> reset_at;
  // State, timer, position and facing are put back each time, so every pass begins at the same
  // decision. Byte 176 counts down from one choice to the next, and a rise means that it was
  // loaded again.
  for (uint32_t pass = 1; pass <= 400; ++pass) {
    wr8(o + kSub, 2);
    wr8(o + k5Timer, 1);
    wr16(o + kXi, 200);
    wr8(o + kFacing, 0);
    const uint32_t before = rd8(o + 176);
    Pass(o);
    if (rd8(o + 176) > before) reset_at.push_back(pass);
  }
  ASSERT_EQ(reset_at.size(), 2u);
  EXPECT_EQ(reset_at[0], 180u);
  // A pass that makes two choices takes two off the count, so the second reload can come a pass
  // sooner than 360.
  EXPECT_GE(reset_at[1], 359u);
}

// ---- Links, dispatches and the defeat ---------------------------------------------------------

TEST_F(BirchEnemy5, AStaleMountLinkPutsTheRiderOnFootAndLeavesTheMount) {
  enum Stale { kInactive, kNotLinkedBack, kNotAMount };
  for (Stale s : {kInactive, kNotLinkedBack, kNotAMount}) {
    SetUp();
    const uint32_t o = Rider(0, 2);
    const uint32_t m = Mount();
    if (s == kInactive) wr8(m + kStatus, 0);
    if (s == kNotLinkedBack) wr16(m + kLink, BirchHandleOf(PlayerRecord(1)));
    if (s == kNotAMount) wr16(o + k5Mount, BirchHandleOf(PlayerRecord(0)));
    // Read after the tampering above, since one of the cases changes the link itself.
    const uint32_t link = rd16(m + kLink), variant = rd8(m + kVariant);
    Pass(o);
    EXPECT_EQ(rd8(o + k5Riding), 0) << s;
    EXPECT_EQ(rd8(o + kReaction), 4);
    EXPECT_EQ(rd16(m + kLink), link);
    EXPECT_EQ(rd8(m + kVariant), variant);
    EXPECT_EQ(birch_enemy_diag.bad_links, 1u);
    Passes(o, 5);
    EXPECT_EQ(rd8(o + kRoutine), 2);
  }
}

TEST_F(BirchEnemy5, AMountMadeUnderARiderCarriesTheMountsPoolIdAtOnce) {
  const uint32_t m = Mount();
  // Cleared first, so the id checked below can only come from the rider's set-up.
  wr8(m + kPoolId, 0);
  const uint32_t o = Rider(0, 2);
  EXPECT_EQ(rd8(m + kPoolId), kPoolIdMount);
  // The first pass after the set-up keeps riding (the link is whole).
  Pass(o);
  EXPECT_EQ(rd8(o + k5Riding), 1);
  EXPECT_EQ(birch_enemy_diag.bad_links, 0u);
}

// The release takes two passes: the first, far outside the screen, moves the routine to 6, and the
// second frees the record together with its mount. If the mount stayed, it would keep a link to a
// freed rider.
TEST_F(BirchEnemy5, ARiderCulledFarOffFreesItsMount) {
  const uint32_t o = Rider(0, 2);
  const uint32_t m = Mount();
  wr16(o + kXi, 2000);
  Hit(o, 190, 3, 0);
  Pass(o);
  EXPECT_EQ(rd8(o + kRoutine), 6);
  Pass(o);
  EXPECT_EQ(rd8(o + kStatus), 0);
  EXPECT_EQ(rd8(m + kStatus), 0);
  EXPECT_EQ(rd16(m + kLink), 0u);
}

// Running such a byte through a dispatch table would read past its entries, so the enemy is
// released instead and counted once. An odd value such as 3 is refused as well, since the valid
// states go in steps of two.
TEST_F(BirchEnemy5, BytesOutsideTheirTablesReleaseTheEnemyOnce) {
  struct Case {
    uint32_t at, value;
  };
  for (const Case& c : {Case{kRoutine, 8}, Case{kSub, 24}, Case{kSub, 38}, Case{kSub, 3}}) {
    SetUp();
    const uint32_t o = Foot();
    wr8(o + c.at, c.value);
    wr8(o + kInReaction, 0);
    Pass(o);
    EXPECT_EQ(rd8(o + kStatus), 0) << c.at << "=" << c.value;
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u);
  }
  // A mounted form's entry mode past its table releases it with its mount.
  SetUp();
  const uint32_t o = Rider(0, 3);
  Pass(o);
  EXPECT_EQ(rd8(o + kStatus), 0);
  EXPECT_EQ(rd8(Mount() + kStatus), 0);
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u);
}

// Both forms must reach the same end. The mounted one is first taken off its mount, which is left
// without a rider, and from there the defeat runs as on foot.
TEST_F(BirchEnemy5, TheDefeatRunsToTheRoundEndOnceAndCountsTheBossTwice) {
  for (bool mounted : {false, true}) {
    SetUp();
    // The counter is a signed byte: the second count takes it below 0.
    birch_stage_boss_count = 1;
    const uint32_t o = mounted ? Rider(0, 2) : Foot();
    const uint32_t round = rd8(A5(kRound));
    wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing));
    Hit(o, 0, 11);
    Pass(o);
    EXPECT_EQ(rd8(A5(kSweepFlag)), 2);
    EXPECT_EQ(rd8(A5(kClockStop)), 1);
    EXPECT_EQ(rd8(PlayerRecord(0) + kPlBossSlayer), 1);
    EXPECT_EQ(rd8(o + k5Riding), 0);
    if (mounted) {
      EXPECT_EQ(rd8(Mount() + kVariant), 0);
    }
    int passes = 0;
    while (rd8(A5(kRoundWon)) == 0 && passes++ < 1000) Pass(o);
    EXPECT_EQ(rd8(A5(kRoundWon)), 1);
    // The round is won but not over: it waits for the player's own round end flag, so 100 more
    // passes change nothing. Once the flag is set, another 100 passes raise the round by one and
    // no more.
    Passes(o, 100);
    EXPECT_EQ(rd8(A5(kRound)), round);
    wr8(PlayerRecord(0) + birch::pl::kRoundEndDone, 1);
    Passes(o, 100);
    EXPECT_EQ(rd8(A5(kRound)), round + 1);
    EXPECT_EQ(birch_stage_boss_count, 0);
    // The release counts the boss down once more.
    wr8(o + kRoutine, 6);
    Pass(o);
    EXPECT_EQ(birch_stage_boss_count, -1);
    EXPECT_EQ(rd8(o + kStatus), 0);
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
  }
}

}  // namespace
