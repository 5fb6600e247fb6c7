// Enemy types 11 (the hawk), 12 (the watchtower) and 13 (the acrobat), run
// through the object type table on a board of their own: the hawk's hits,
// dives, order of checks, wraps and remains; the tower's thresholds,
// flash, period, hold, debris, popup, rubble and release; the acrobat's
// entry styles, leap spots, windows, retreat, grab, flinches and knives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "titles/birch/board/board_memory.h"
#include "titles/birch/enemies/enemy_types.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::en;
using namespace birchtest;

// The random index such that the next bytes drawn match (mask, value) in
// order.
void NextBytes(std::initializer_list<std::pair<uint32_t, uint32_t>> wanted) {
  // Each of the 256 starts is tried in turn, and the run may cross the end of the table because
  // every step masks the index with 255. A pair of {0, 0} matches any byte, so a caller uses it to
  // skip a draw it does not care about.
  const uint8_t* table = birch_random_table();
  for (uint32_t k = 0; k < 256; ++k) {
    uint32_t i = k;
    bool ok = true;
    for (const auto& [mask, value] : wanted) ok = ok && (table[i++ & 255] & mask) == value;
    if (ok) {
      // The index is stored one short of the match, since a draw steps the index before it reads.
      // A run found at 0 therefore stores 255, which wraps back to 0 on the next draw.
      birch_sys.random_index = uint8_t(k - 1);
      return;
    }
  }
  // FAIL returns from this helper only. The calling test runs on with the old random index, so
  // later failures in the same test may be mere consequences of this one.
  FAIL() << "no run of random bytes as wanted";
}

// Drives one enemy at a time by calling its type's routine directly, without the kernel. Tests
// with a table of cases call SetUp again at the head of each case, on top of the call gtest makes,
// so SetUp has to stay repeatable and must rebuild everything a case may have changed.
class BirchEnemies11To13 : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshBoard();
    birch_obj_pools_init();
    // Zeroed with the board so that a case can demand an exact count of reports and not just an
    // increase.
    birch_enemy_diag = {};
    for (uint32_t i = 0; i < 32; ++i) wr16(A5(kCmdQueue + 2 * i), 0xFFFF);
    wr16(A5(kAggressionPeriod), 1000);
    wr8(A5(kPlayerCount), 1);
    wr8(A5(kStage), 1);
    EnemiesTarget();
  }
  // An enemy as a stage event leaves it in pool A, after its first pass.
  uint32_t Enemy(uint32_t type, uint32_t mode, int32_t x = 300, int32_t z = 60, uint32_t variant = 0) {
    // The allocator answers in cpu.a1. Pool A needs a free object here, which holds after SetUp
    // because the tests place one enemy per board.
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    wr8(o + kStatus, 1);
    // A reused record can still hold its last user's bytes, so the state is cleared by hand before
    // the first pass. The word write clears the byte after kRoutine as well.
    wr16(o + kRoutine, 0);
    wr16(o + kWork4, 0);
    wr8(o + kType, type);
    wr8(o + kVariant, variant);
    wr8(o + kSubvariant, mode);
    wr8(o + kFacing, 0x20);
    wr16(o + kXi, uint32_t(x));
    wr16(o + kZi, uint32_t(z));
    // This pass runs the enemy's set-up, so a test that counts passes starts after it. An enemy
    // whose style is refused may already be released when the function returns, which is why some
    // tests check Free straight away.
    Pass(o);
    return o;
  }
  // The routine takes its object from a0 and the board's base from a5, so both are loaded for
  // every call. Helpers such as FreeAllC leave a0 pointing elsewhere. The type byte indexes the
  // table directly.
  static void Pass(uint32_t o) {
    cpu.a5 = BirchA5();
    cpu.a0 = o;
    BirchObjTypeTable[rd8(o + kType)]();
  }
  // A non-zero in_pool entry means the object is back in its pool. The array holds pool A from 0,
  // pool B from 16 and pool C from 32, so this index is right only for objects of pool A.
  static bool Free(uint32_t o) { return birch_obj_diag.in_pool[(o - A5(kPoolA)) / kObjectBytes] != 0; }
  // Pool C's objects in use of a type, in slot order.
  static std::vector<uint32_t> PoolC(uint32_t type) {
    // The in_pool test is needed beside the type test, since a released record can keep its old
    // type byte and would otherwise be counted.
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < 30; ++i) {
      const uint32_t c = A5(kPoolC) + i * kObjectBytes;
      if (birch_obj_diag.in_pool[32 + i] == 0 && rd8(c + kType) == type) v.push_back(c);
    }
    return v;
  }
  // Gives every used object back through the game's own release, which keeps the pool's
  // bookkeeping in step. Tests call it between passes so that what they find afterwards was made
  // by the latest pass alone, and so that the pool does not run dry.
  static void FreeAllC() {
    for (uint32_t i = 0; i < 30; ++i)
      if (birch_obj_diag.in_pool[32 + i] == 0) {
        cpu.a0 = A5(kPoolC) + i * kObjectBytes;
        birch_obj_free_c();
      }
  }
  // kCmdWrite is a byte offset into a queue of words, hence the step of 2. Writing 0 to it
  // discards the commands so far, which tests do just before the pass they measure.
  static std::vector<uint16_t> Commands() {
    std::vector<uint16_t> v;
    for (uint32_t i = 0; i < rd16(A5(kCmdWrite)); i += 2) v.push_back(rd16(A5(kCmdQueue + i)));
    return v;
  }
  // A player's blow that leaves the enemy at `vitality`.
  static void Blow(uint32_t o, uint32_t vitality, uint32_t effect = 1) {
    // Only kVitality changes here. The enemy notices the blow on its next pass, by the difference
    // from kVitalityShown, so a test that wants another starting value writes both fields first
    // and then calls this.
    wr16(o + kVitality, vitality);
    wr16(o + kHitter, BirchHandleOf(PlayerRecord(0)));
    wr8(o + kPlayerRef, 0);
    wr8(o + kEffect, effect);
  }
  // A hawk in high flight facing right at X and Y 96, its target at
  // `target_x`.
  uint32_t HawkInFlight(int32_t x, int32_t target_x) {
    // Enemy leaves the hawk facing left (0x20), so facing and direction are turned to the right (0
    // and 8) before a second pass. The hawk has had two passes on return, so its X need not be
    // exactly the one given.
    wr16(PlayerRecord(0) + kXi, uint32_t(target_x));
    const uint32_t o = Enemy(11, 3, x);
    wr8(o + kFacing, 0);
    wr8(o + kDirection, 8);
    Pass(o);
    return o;
  }
  // The frame counter's step of a game pass, then the object's pass.
  static void GamePass(uint32_t o) {
    // Pass alone leaves the frame counter where it is, which suits tests that fix its parity by
    // hand. This one is for sequences that depend on the counter moving. The byte wraps from 255
    // to 0.
    wr8(A5(kGameFrameCounter), rd8(A5(kGameFrameCounter)) + 1);
    Pass(o);
  }
  // Positions are signed words. Without the sign extension an X of -36 would read as 65500 and the
  // comparisons would go wrong.
  static int32_t X(uint32_t o) { return sx16(rd16(o + kXi)); }
  static int32_t Y(uint32_t o) { return sx16(rd16(o + kYi)); }
  static int32_t Z(uint32_t o) { return sx16(rd16(o + kZi)); }
};

// ---- Type 11 ----------------------------------------------------------------------------

TEST_F(BirchEnemies11To13, Type11AnyHitToZeroDefeatsItAnyOtherOnlySparks) {
  struct Case {
    uint32_t before, after;
    bool reaction;  // a throw's reaction flag with the hit
    bool defeated, spark;
  };
  // The vitality after the blow decides: 5 to 0 defeats just as 1 to 0 does. With the reaction
  // flag set, 5 to 3 sparks but does not interrupt the flight, and 1 to 1 does nothing because no
  // vitality was lost.
  for (const Case& c : {Case{1, 0, false, true, true}, Case{1, 1, true, false, false}, Case{5, 3, true, false, true},
                        Case{5, 0, false, true, true}}) {
    SetUp();
    const uint32_t o = HawkInFlight(100, 300);
    wr16(o + kVitality, c.before);
    wr16(o + kVitalityShown, c.before);
    Blow(o, c.after, 7);  // effect 7: the hawk sparks all the same
    wr8(o + kInReaction, c.reaction ? 1 : 0);
    wr8(o + kReaction, 4);
    Pass(o);
    // Routine 2 is the enemy in play and routine 4 its defeat.
    EXPECT_EQ(rd8(o + kRoutine), c.defeated ? 4 : 2) << c.before << " to " << c.after;
    EXPECT_EQ(PoolC(2).size(), c.spark ? 1u : 0u) << c.before << " to " << c.after;
    if (!c.defeated) {
      EXPECT_EQ(rd8(o + kSub), 2) << "the flight goes on";
    }
  }
}

TEST_F(BirchEnemies11To13, Type11DivesAtMostOncePerCrossingAndAgainAfterAWrap) {
  // Passing its target (X 300 + 16) with a column of dives: it dives once.
  const uint32_t o = HawkInFlight(320, 300);
  // The low four bits of the byte pick the column, and column 0 is a dive. The byte at +191 then
  // counts the attack.
  NextBytes({{15, 0}});
  Pass(o);
  EXPECT_EQ(rd8(o + kSub), 4);
  EXPECT_EQ(rd8(o + 191), 1);
  // A crossing decided against the dive does not decide again.
  SetUp();
  const uint32_t n = HawkInFlight(320, 300);
  // Mask 6 with value 6 accepts columns 6, 7, 14 and 15, which do not dive. The decision sets
  // +188, and the five passes show that the mark holds: later random bytes are not consulted while
  // it is set.
  NextBytes({{6, 6}});
  for (int pass = 0; pass < 5; ++pass) Pass(n);
  EXPECT_EQ(rd8(n + kSub), 2);
  EXPECT_EQ(rd8(n + 188), 1);
  // The wrap begins a new crossing.
  wr16(n + kYi, 200);
  // Y 200 is past the wrap line of 192, so this pass sends the hawk back from the other side and
  // clears +188.
  Pass(n);
  EXPECT_EQ(rd8(n + 188), 0);
  EXPECT_EQ(rd8(n + kFacing), 0x20);
}

TEST_F(BirchEnemies11To13, Type11ChecksRunWrapTurnDiveSoADiveOnATurnsPassWins) {
  struct Case {
    uint32_t dive_column;
    uint32_t state;
  };
  // Near the right edge on a frame that may turn: the turn starts, then the
  // dive check (the target passed) decides.
  for (const Case& c : {Case{0, 4}, Case{6, 10}}) {
    SetUp();
    const uint32_t o = HawkInFlight(360, 100);
    wr8(o + kFrameB39, 1);
    // One byte is drawn before the dive check reads its own, so the column is asked of the second
    // byte. With column 0 the dive's state 4 replaces the turn's state 10; with column 6 the turn
    // stands.
    NextBytes({{0, 0}, {15, c.dive_column}});
    Pass(o);
    EXPECT_EQ(rd8(o + kSub), c.state) << c.dive_column;
  }
}

TEST_F(BirchEnemies11To13, Type11TurnReversesOnceAtItsCueAndFliesOn) {
  const uint32_t o = HawkInFlight(360, 100);
  wr8(o + 188, 1);  // decided on this crossing: no dive
  wr8(o + kFrameB39, 1);
  Pass(o);
  ASSERT_EQ(rd8(o + kSub), 10);
  EXPECT_EQ(rd32(o + kStepTable), BirchStepTable(8));
  int flips = 0, passes = 0;
  uint32_t facing = rd8(o + kFacing);
  // The limit of 100 lets a turn that never finishes fail the state check below and not hang the
  // run.
  for (; passes < 100 && rd8(o + kSub) == 10; ++passes) {
    Pass(o);
    // Each pass is compared with the one before it, so a facing that flipped and flipped back
    // would count as two and could not hide behind a correct final value.
    if (rd8(o + kFacing) != facing) ++flips;
    facing = rd8(o + kFacing);
  }
  EXPECT_EQ(rd8(o + kSub), 2);
  EXPECT_EQ(flips, 1);
  EXPECT_EQ(rd8(o + kFacing), 0x20);
  EXPECT_EQ(rd8(o + kDirection), 24);
  EXPECT_EQ(rd8(o + 188), 0) << "a new crossing";
  EXPECT_EQ(rd32(o + kStepTable), BirchStepTable(12));
}

TEST_F(BirchEnemies11To13, Type11WrapsAtY192AndLeavesAfterFiveAttacks) {
  struct Case {
    int32_t y;
    uint32_t attacks;
    uint32_t routine;
    int32_t x, new_y;
  };
  // Y 192 wraps and 191 does not. With five attacks counted at +191 the same Y 192 leads to
  // routine 6, the departure. A new_y of -1 means that the position is not checked.
  for (const Case& c : {Case{192, 4, 2, 480, 99}, Case{191, 4, 2, 100, -1}, Case{192, 5, 6, 100, -1}}) {
    SetUp();
    const uint32_t o = HawkInFlight(100, 300);
    wr16(o + kYi, uint32_t(c.y));
    wr8(o + 191, c.attacks);
    wr8(o + kFrameB39, 2);  // no bobbing, no turn this far left
    const int32_t x0 = X(o);
    Pass(o);
    EXPECT_EQ(rd8(o + kRoutine), c.routine) << c.y << " " << c.attacks;
    if (c.new_y < 0) continue;
    EXPECT_EQ(Y(o), c.new_y);
    EXPECT_EQ(rd8(o + kFacing), 0x20) << "comes back the other way";
    // The wrap puts the hawk at the right edge and the same pass moves it, so the test gives a
    // range: below 480 and more than 300 beyond the old X, which was near 100.
    EXPECT_LT(X(o), c.x) << "from the right edge, stepping left";
    EXPECT_GT(X(o), x0 + 300);
  }
}

TEST_F(BirchEnemies11To13, Type11LeavesWhereItsStyleEnds) {
  struct Case {
    uint32_t style;
    uint32_t free_c;     // pool C's free objects
    int max_passes;      // freed within them (0: still in play after 60)
    size_t perches;      // style 7's perch objects (types 42 and 43)
    const char* what;
  };
  const Case cases[] = {
      {4, 30, 200, 0, "the sweep climbs back out past height 160"},
      {7, 0, 1, 0, "the flutter without its first perch object"},
      {7, 1, 0, 1, "the flutter with its first perch object only"},
      {6, 30, 400, 0, "the cruise reaches the screen's edge"},
  };
  for (const Case& c : cases) {
    SetUp();
    // Drains pool C down to the count wanted. With free_c 1, 29 objects are taken, so the first
    // perch object finds a place and the second does not.
    for (uint32_t i = c.free_c; i < 30; ++i) birch_obj_alloc_c();
    wr16(PlayerRecord(0) + kXi, 260);
    const uint32_t o = Enemy(11, c.style, 300, 60);
    wr16(o + kZi, 100);  // the sweep's height comes in its Z
    int passes = 0;
    // Free is tested before each pass because a released record must not be run again. The flutter
    // without its first perch object may already be gone after the set-up pass, in which case the
    // loop does not run at all.
    for (; passes < (c.max_passes != 0 ? c.max_passes : 60) && !Free(o); ++passes) Pass(o);
    EXPECT_EQ(Free(o), c.max_passes != 0) << c.what << " after " << passes;
    EXPECT_EQ(PoolC(42).size() + PoolC(43).size(), c.perches) << c.what;
  }
}

TEST_F(BirchEnemies11To13, Type11FallsAndLeavesItsRemainsAndFourSmallObjects) {
  // Both variants are run because variant 0 alone could not tell a copied variant from a field
  // that was merely left at zero.
  for (uint32_t variant : {0u, 1u}) {
    SetUp();
    const uint32_t o = Enemy(11, 2, 200, 60, variant);
    Blow(o, 0);
    Pass(o);
    EXPECT_EQ(PoolC(44).size(), 4u) << "the four small objects of the launch";
    EXPECT_EQ(PoolC(9).size(), 1u) << "its item";
    int pass = 0;
    for (; pass < 400 && !Free(o); ++pass) Pass(o);
    EXPECT_TRUE(Free(o));
    const std::vector<uint32_t> remains = PoolC(31);
    ASSERT_EQ(remains.size(), 1u);
    EXPECT_EQ(rd8(remains[0] + kVariant), variant);
    EXPECT_EQ(rd8(remains[0] + kSubvariant), 0);
  }
}

TEST_F(BirchEnemies11To13, Type11LyingBlinksOnEvenPassesAndVanishingOnOdd) {
  struct Case {
    uint32_t state, counter;
    bool drawn;
  };
  for (const Case& c : {Case{4, 0, true}, Case{4, 1, false}, Case{6, 1, true}, Case{6, 0, false}}) {
    SetUp();
    const uint32_t o = Enemy(11, 2, 200);
    Blow(o, 0);
    Pass(o);
    wr8(o + kSub, c.state);
    // Twenty ticks left on the frame keep the state from ending during the pass, so only the
    // counter's parity affects the result.
    wr16(o + kFrameTime, 20);
    wr8(A5(kGameFrameCounter), c.counter);
    // Cleared first, so that a non-zero value afterwards can only come from a draw in this pass.
    wr8(o + kVisible, 0);
    Pass(o);
    EXPECT_EQ(rd8(o + kVisible) != 0, c.drawn) << c.state << " " << c.counter;
    EXPECT_EQ(rd8(o + kSub), c.state);
  }
}

TEST_F(BirchEnemies11To13, Type11AwardCountsTheDefeatAndScoresByTheHittersRow) {
  struct Case {
    uint32_t row;
    std::vector<uint16_t> commands;
  };
  // The row is read from +223 of the player who struck the blow. Going from row 0 to row 3 raises
  // the low byte of the last two commands by 0x30, from 0x0C to 0x3C.
  for (const Case& c : {Case{0, {0x0720, 0x080C, 0x090C}}, Case{3, {0x0760, 0x083C, 0x093C}}}) {
    SetUp();
    wr8(PlayerRecord(0) + 223, c.row);
    const uint32_t o = HawkInFlight(100, 300);
    // Drops whatever the set-up queued, so the comparison covers the award alone.
    wr16(A5(kCmdWrite), 0);
    Blow(o, 0);
    Pass(o);
    EXPECT_EQ(Commands(), c.commands) << c.row;
    EXPECT_EQ(rd8(PlayerRecord(0) + 235), 1);
    EXPECT_TRUE(Requested(57));
  }
}

TEST_F(BirchEnemies11To13, Type11RestingWaitsTwoHundredFiftySixPassesFromItsSetUp) {
  wr16(PlayerRecord(0) + kXi, 900);  // no one near
  // The record keeps what its last user left in +182.
  birch_obj_alloc_a();
  const uint32_t used = cpu.a1;
  wr8(used + 182, 5);
  cpu.a0 = used;
  birch_obj_free_a();
  const uint32_t o = Enemy(11, 1);
  // The test rests on the pool handing back the record just released. With any other record the
  // leftover 5 at +182 would not be there, and the wait would prove nothing about the set-up.
  ASSERT_EQ(o, used);
  int passes = 0;
  while (rd8(o + kSub) == 0 && passes < 1000) {
    Pass(o);
    ++passes;
  }
  EXPECT_EQ(passes, 256);
  EXPECT_EQ(rd8(o + kSub), 6);
}

TEST_F(BirchEnemies11To13, ScreenClearsDefeatTheHawkAndTheAcrobatWithoutScore) {
  struct Case {
    uint32_t type;
    uint8_t flag_a, flag_b;
    uint32_t drop;  // the pool C type dropped; 0 none
    size_t small;   // the hawk's small objects (type 44)
  };
  // Either flag alone is enough. For the hawk, value 2 in the first flag drops nothing and leaves
  // the four small objects of a normal defeat, while the clears that drop something leave eight.
  for (const Case& c : {Case{11, 1, 0, 8, 8}, Case{11, 2, 0, 0, 4}, Case{11, 0, 1, 7, 8}, Case{13, 1, 0, 9, 0},
                        Case{13, 2, 0, 0, 0}, Case{13, 0, 1, 7, 0}}) {
    SetUp();
    const uint32_t o = Enemy(c.type, c.type == 11 ? 2 : 0);
    wr8(o + kGrab, 1);
    wr16(A5(kCmdWrite), 0);
    wr8(A5(kSweepFlag), c.flag_a);
    wr8(A5(kSweepFlag2), c.flag_b);
    Pass(o);
    const std::string what = std::to_string(c.type) + " " + std::to_string(c.flag_a) + std::to_string(c.flag_b);
    EXPECT_EQ(rd8(o + kRoutine), 4) << what;
    EXPECT_TRUE(Commands().empty()) << what;
    if (c.drop != 0) {
      EXPECT_EQ(PoolC(c.drop).size(), 1u) << what;
    }
    // Sums the three possible drops, so a second drop of another type fails even when the expected
    // one is present.
    EXPECT_EQ(PoolC(8).size() + PoolC(7).size() + PoolC(9).size(), c.drop == 0 ? 0u : 1u) << what;
    EXPECT_EQ(PoolC(44).size(), c.small) << what;
    if (c.type == 13) {
      EXPECT_EQ(rd8(o + kGrab), 0) << "a held player is let go";
    }
  }
}

// ---- Type 12 ----------------------------------------------------------------------------

class BirchTower : public BirchEnemies11To13 {
 protected:
  // The screen hold is set before the tower exists, because the tower ignores hits and does not
  // count its period without it. The sounds are cleared afterwards so that later checks see only
  // what the test's own passes request.
  uint32_t Tower() {
    wr8(A5(kScreenLock), 1);
    const uint32_t o = Enemy(12, 0, 240, 60);
    g_sound.clear();
    return o;
  }
};

TEST_F(BirchTower, ItsPartsStandAtTheirOffsetsAsFarAsThePoolsGo) {
  struct Part {
    uint32_t pool, type;  // pool C or B
    int32_t dx, dy, dz;
  };
  const Part kParts[3] = {{kPoolC, 36, 0, 0, 28}, {kPoolC, 37, 104, 97, -45}, {kPoolB, 15, -72, 48, 12}};
  for (uint32_t free_c : {30u, 1u, 0u}) {
    SetUp();
    for (uint32_t i = free_c; i < 30; ++i) birch_obj_alloc_c();
    const uint32_t o = Tower();
    size_t placed = 0;
    for (const Part& p : kParts) {
      uint32_t found = 0;
      for (uint32_t i = 0; i < (p.pool == kPoolC ? 30u : 16u); ++i) {
        const uint32_t r = A5(p.pool) + i * kObjectBytes;
        // The type alone does not tie a part to this tower, so the handle in kWork58 is compared
        // too.
        if (rd8(r + kType) == p.type && rd16(r + kWork58) == BirchHandleOf(o)) found = r;
      }
      if (found == 0) continue;
      ++placed;
      EXPECT_EQ(X(found) - X(o), p.dx) << p.type;
      EXPECT_EQ(Y(found) - Y(o), p.dy) << p.type;
      EXPECT_EQ(Z(found) - Z(o), p.dz) << p.type;
    }
    // An empty pool leaves out that part and every one after it.
    EXPECT_EQ(placed, free_c >= 2 ? 3u : free_c) << free_c;
  }
}

TEST_F(BirchTower, ThresholdsThrowBurstsAndLowerByFiftyAHit) {
  struct Case {
    uint32_t from, to, threshold, next;
    size_t bursts;
  };
  // A hit from 260 to 240 crosses 250 and lowers the threshold to 200. A hit from 260 to 190
  // passes both 250 and 200, yet it still lowers the threshold only once and throws only one set
  // of five. Standing at exactly 250 without a loss triggers nothing.
  for (const Case& c : {Case{260, 240, 250, 200, 5}, Case{260, 190, 250, 200, 5}, Case{300, 280, 250, 250, 0},
                        Case{250, 250, 250, 250, 0}}) {
    SetUp();
    const uint32_t o = Tower();
    wr16(o + kVitality, c.from);
    wr16(o + kVitalityShown, c.from);
    wr16(o + 184, c.threshold);
    Blow(o, c.to);
    Pass(o);
    EXPECT_EQ(rd16(o + 184), c.next) << c.from << " to " << c.to;
    EXPECT_EQ(PoolC(40).size(), c.bursts) << c.from << " to " << c.to;
    EXPECT_EQ(rd8(o + 186), c.bursts != 0 ? 1 : 0);
  }
}

TEST_F(BirchTower, TheFlashAfterACrossingThrowsDebrisOnItsEvenPasses) {
  const uint32_t o = Tower();
  wr16(o + kVitality, 260);
  wr16(o + kVitalityShown, 260);
  wr8(o + kInReaction, 1);
  Blow(o, 240);
  Pass(o);
  FreeAllC();
  std::vector<uint32_t> counts;
  for (int pass = 0; pass < 18; ++pass) {
    // Read before the pass, this is the value the timer will have once the pass has counted it
    // down.
    const uint32_t left = rd16(o + kTimer) - 1;
    Pass(o);
    // Zero is even too, but it belongs to the pass that ends the flash and throws nothing, so it
    // is excluded here.
    if (left != 0 && left % 2 == 0) {
      const std::vector<uint32_t> debris = PoolC(2);
      ASSERT_EQ(debris.size(), 1u) << left;
      counts.push_back(left);
    } else {
      EXPECT_TRUE(PoolC(2).empty()) << left;
    }
    FreeAllC();
  }
  EXPECT_EQ(counts, (std::vector<uint32_t>{16, 14, 12, 10, 8, 6, 4, 2}));
  EXPECT_EQ(rd8(o + 186), 0) << "the flash's end clears the debris flag";
}

TEST_F(BirchTower, ThePeriodSignalsEvery420PassesWithTheWarning300In) {
  const uint32_t o = Tower();
  int warned = -1, ended = -1;
  for (int pass = 1; pass <= 420; ++pass) {
    Pass(o);
    if (warned < 0 && rd8(o + 179) != 0) {
      warned = pass;
      EXPECT_TRUE(Requested(44));
    }
    if (ended < 0 && rd8(o + 178) != 0) ended = pass;
  }
  EXPECT_EQ(warned, 300);
  EXPECT_EQ(ended, 420);
  // The countdown is reloaded on the very pass that ends it, so the next period loses no pass.
  EXPECT_EQ(rd16(o + 180), 420);
}

TEST_F(BirchTower, TheHitOnThePassThatEndsAPeriodIsTakenOnTheNext) {
  const uint32_t o = Tower();
  // One pass remains, so this pass ends the period and does not compare the vitality. The blow is
  // not lost: kVitality keeps its 390 until the next pass brings kVitalityShown down from 400.
  wr16(o + 180, 1);
  Blow(o, 390);
  Pass(o);
  EXPECT_EQ(rd8(o + 178), 1);
  EXPECT_EQ(rd16(o + kVitalityShown), 400) << "not looked at";
  EXPECT_EQ(rd8(o + 177), 0);
  Pass(o);
  EXPECT_EQ(rd16(o + kVitalityShown), 390);
  EXPECT_EQ(rd8(o + 177), 1);
}

TEST_F(BirchTower, BeforeTheScreenHoldNothingHappens) {
  // Enemy is called directly because Tower would set the screen hold.
  const uint32_t o = Enemy(12, 0, 240, 60);
  for (int pass = 0; pass < 30; ++pass) {
    wr8(o + kVisible, 0);
    Blow(o, 380);
    Pass(o);
    EXPECT_EQ(rd8(o + kVisible), 0);
    EXPECT_EQ(rd16(o + kVitalityShown), 400);
    EXPECT_EQ(rd16(o + 180), 420);
  }
  // The blow of 380 has been waiting in kVitality, so the first pass under the hold takes it.
  wr8(A5(kScreenLock), 1);
  Pass(o);
  EXPECT_EQ(rd16(o + kVitalityShown), 380);
}

TEST_F(BirchTower, CollapseDebrisStaysAtItsNineSpotsAndThePopupAtTheTower) {
  const uint32_t o = Tower();
  // Points the register at another player's record, so that a popup placed from a stale a6 would
  // appear away from the tower and fail the checks below.
  cpu.a6 = PlayerRecord(2);  // whatever the register held
  wr16(o + kVitality, 10);
  wr16(o + kVitalityShown, 10);
  Blow(o, 0, 7);
  Pass(o);
  const std::vector<uint32_t> popups = PoolC(15);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(X(popups[0]), X(o));
  EXPECT_EQ(Z(popups[0]), Z(o) - 2);
  EXPECT_EQ(rd8(o + kStatus), 3);
  FreeAllC();
  constexpr int kSpots[9][3] = {{-16, 48, 4}, {-15, 44, -5}, {-11, 54, 6},  {-18, 48, -7}, {-13, 40, 8},
                                {-11, 48, -4}, {-10, 52, 5}, {-20, 56, -6}, {-16, 50, 7}};
  int sparks = 0;
  while (rd8(o + kSub) == 0) {
    GamePass(o);
    // The debris is measured on the pass that made it and then freed, so it has no later pass in
    // which to drift from its spot. The check asks that each piece lies on one of the nine spots,
    // not that all nine are used.
    for (uint32_t c : PoolC(2)) {
      const int d[3] = {X(c) - X(o), Y(c) - Y(o), Z(c) - Z(o)};
      EXPECT_TRUE(std::any_of(std::begin(kSpots), std::end(kSpots),
                              [&](const int(&s)[3]) { return s[0] == d[0] && s[1] == d[1] && s[2] == d[2]; }))
          << d[0] << " " << d[1] << " " << d[2];
      ++sparks;
    }
    FreeAllC();
  }
  EXPECT_EQ(sparks, 59);
}

TEST_F(BirchTower, SinkingLeavesRubbleAtItsMapOffsetsAndReleasesItself) {
  const uint32_t map = BirchImageAddr(kScroll2Map);
  // The map is filled with a marker word, so each word that differs afterwards was written by the
  // tower. Nothing the rubble writes equals the marker.
  for (uint32_t at = 0; at < kMapBytes; at += 2) wr16(map + at, 0xFFFF);
  const uint32_t o = Tower();
  wr8(A5(kBanner), 1);
  wr8(PlayerRecord(1) + 204, 3);
  wr16(A5(4500), 5);
  Blow(o, 0);
  int pass = 0;
  for (; pass < 2000 && !Free(o); ++pass) GamePass(o);
  ASSERT_TRUE(Free(o));
  std::map<uint32_t, uint16_t> changed;
  for (uint32_t at = 0; at < kMapBytes; at += 2)
    if (rd16(map + at) != 0xFFFF) changed[at] = rd16(map + at);
  std::map<uint32_t, uint16_t> expected;
  // Sixteen words in a 4 by 4 block, from 14506 to 15094, plus the three below make 19. The two
  // maps are compared whole, so one stray write anywhere else fails the test.
  for (uint32_t c = 0; c < 4; ++c)
    for (uint32_t r = 0; r < 4; ++r) expected[14506 + 132 * c + 64 * r] = 0x3FF;
  for (uint32_t at : {15034u, 15098u, 15162u}) expected[at] = 0x9BFF;
  EXPECT_EQ(changed, expected);
  EXPECT_EQ(rd8(A5(kBanner)), 0);
  EXPECT_EQ(rd8(PlayerRecord(1) + 204), 0);
  EXPECT_EQ(rd16(A5(4500)), 0) << "the hit lists emptied";
  const std::vector<uint32_t> sounds = Sounds();
  // Must be a fatal check, since the next line steps back two places from the end of the vector.
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(std::vector<uint32_t>(sounds.end() - 2, sounds.end()), (std::vector<uint32_t>{44, 3}));
  EXPECT_EQ(birch_obj_diag.free_refusals, 0u);
}

// ---- Type 13 ----------------------------------------------------------------------------

TEST_F(BirchEnemies11To13, Type13StylesOutsideTheirConditionsAreReleasedUndrawn) {
  struct Case {
    uint32_t style, players;
    int8_t level_now, level_start;
    bool released;
    uint32_t becomes;
  };
  // Style 5 is released with one player and kept with two. Style 6 is released with one and, with
  // three, goes on as mode 2. Style 7 becomes mode 4, while style 3 keeps its own number.
  for (const Case& c : {Case{5, 1, 0, 0, true, 0}, Case{6, 1, 0, 0, true, 0}, Case{4, 2, 3, 3, true, 0},
                        Case{4, 1, 15, 20, false, 0}, Case{4, 1, 4, 3, false, 0}, Case{5, 2, 0, 0, false, 0},
                        Case{6, 3, 0, 0, false, 2}, Case{7, 1, 0, 0, false, 4}, Case{3, 1, 0, 0, false, 3}}) {
    SetUp();
    wr8(A5(kPlayerCount), c.players);
    wr8(A5(kLevel1Now), uint8_t(c.level_now));
    wr8(A5(kLevel1Start), uint8_t(c.level_start));
    const uint32_t o = Enemy(13, c.style);
    EXPECT_EQ(Free(o), c.released) << c.style << " " << c.players;
    EXPECT_EQ(rd8(o + kVisible), 0) << "never drawn on its first pass: style " << c.style;
    if (!c.released) {
      EXPECT_EQ(rd8(o + kSubvariant), c.becomes) << c.style;
    }
  }
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
}

TEST_F(BirchEnemies11To13, Type13LeapLandsBesideItsTargetMirroredIntoTheScreen) {
  struct Case {
    int32_t scroll, target_x;
    uint32_t target_facing;
    bool in_play;
    uint32_t column;  // of BirchEnemy13LeapChoice's first row
    int32_t x, z;
  };
  const Case cases[] = {
      {0, 200, 0, true, 0, 104, 72},      // spot 0: (-96, 12)
      {0, 200, 0x20, true, 0, 296, 72},   // the target faces left: +96
      {0, 60, 0, true, 0, 156, 72},       // -36 lies off the screen: mirrored
      {100, 450, 0x20, true, 6, 354, 72},  // spot 4 (96, 12), the target facing left
      {0, 200, 0, false, 3, 232, 56},     // spot 3 (40, 0), no target: scroll + 192 + 40, Z 56
      {0, 200, 0, false, 1, 96, 44},      // spot 1 (-96, -12)
  };
  for (const Case& c : cases) {
    SetUp();
    wr8(A5(kStage), 1);  // the stage look 0: the first row
    wr16(A5(kCameraX), uint32_t(c.scroll));
    const uint32_t p = PlayerRecord(0);
    wr16(p + kXi, uint32_t(c.target_x));
    wr8(p + kFacing, c.target_facing);
    wr8(p + kStatus, c.in_play ? 1 : 0);
    // The first pair skips one draw, and the low five bits of the next byte pick the column.
    // Column and spot numbers differ: column 6 gives spot 4.
    NextBytes({{0, 0}, {31, c.column}});
    const uint32_t o = Enemy(13, 2, c.scroll + 300);
    Pass(o);
    // For the target at 60, 60 - 96 = -36 is left of the screen, so the offset is reversed: 60 +
    // 96 = 156. Without a target, spot 1 gives 0 + 192 - 96 = 96 and Z 56 - 12 = 44.
    EXPECT_EQ(X(o), c.x) << c.target_x << " column " << c.column;
    EXPECT_EQ(Z(o), c.z) << c.target_x << " column " << c.column;
    EXPECT_EQ(rd8(o + kSub), 6);
  }
}

// The move state about to decide toward the player at dx, dz.
void DecideNext(uint32_t o, int32_t dx, int32_t dz) {
  // The player is placed relative to the acrobat's present position, so the acrobat must exist and
  // have its place before this is called.
  wr16(PlayerRecord(0) + kXi, uint32_t(sx16(rd16(o + kXi)) + dx));
  wr16(PlayerRecord(0) + kZi, uint32_t(sx16(rd16(o + kZi)) + dz));
  wr8(PlayerRecord(0) + kFacing, dx > 0 ? 0x20 : 0);  // facing the acrobat
  wr8(o + kSub, 2);
  wr8(o + kStep4, 0);
  wr8(o + kVisible, 1);
  wr8(o + 176, 100);
  // One pass left on the move's timer makes the very next pass the one that decides.
  wr8(o + 177, 1);
}

TEST_F(BirchEnemies11To13, Type13CloseWindowAndTheRetreatRunAlongX) {
  struct Case {
    int32_t dx;
    uint32_t column, state, direction, timer;
    const char* what;
  };
  // The last two cases share column 6 and differ by a single pixel, so the window's edge alone
  // separates standing from approaching. A direction or timer of 0 means that the value is not
  // checked.
  const Case cases[] = {
      {60, 5, 2, 24, 22, "retreat facing right runs toward -X"},
      {-40, 5, 2, 8, 22, "retreat facing left runs toward +X"},
      {-48, 6, 12, 0, 0, "dx -48 lies in the close window: it stands"},
      {-49, 6, 2, 0, 13, "dx -49 lies out: the fast approach"},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Enemy(13, 0, 300);
    wr8(o + kVisible, 1);
    DecideNext(o, c.dx, 0);
    NextBytes({{31, c.column}});
    Pass(o);
    EXPECT_EQ(rd8(o + kSub), c.state) << c.what;
    if (c.direction != 0) {
      EXPECT_EQ(rd8(o + kDirection), c.direction) << c.what;
    }
    if (c.timer != 0) {
      EXPECT_EQ(rd8(o + 177), c.timer) << c.what;
    }
  }
}

TEST_F(BirchEnemies11To13, Type13GrabClosesOnlyOnALivePlayerNotGuardingIt) {
  // The hitter is a function of the enemy because the guarding case needs the acrobat's facing,
  // which is known only once it has been created. The function also puts the player into its
  // guard.
  struct Case {
    const char* what;
    std::function<uint16_t(uint32_t)> hitter;
    bool grips;
  };
  const Case cases[] = {
      {"a player", [](uint32_t) { return uint16_t(BirchHandleOf(PlayerRecord(0))); }, true},
      {"a player guarding toward it",
       [](uint32_t o) {
         wr8(PlayerRecord(0) + kAttackId, 14);
         wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing) ^ 0x20);
         return uint16_t(BirchHandleOf(PlayerRecord(0)));
       },
       false},
      {"a pool object", [](uint32_t) { return uint16_t(BirchHandleOf(A5(kPoolB))); }, false},
      {"a freed record", [](uint32_t) { return uint16_t(BirchHandleOf(PlayerRecord(2))); }, false},
  };
  for (const Case& c : cases) {
    SetUp();
    // Marks the pool B record as live, so that it is refused for not being a player and not for
    // being empty.
    wr8(A5(kPoolB), 1);
    const uint32_t o = Enemy(13, 0, 300);
    wr8(o + kSub, 4);
    wr8(o + kStep4, 0);
    wr8(o + kGrab, 1);
    wr16(o + kHitter, c.hitter(o));
    Pass(o);
    EXPECT_EQ(rd8(o + kStep4) == 2, c.grips) << c.what;
    // A grip stays in state 4 at step 2, while a refused one goes on to state 8. The grip also
    // writes the acrobat's handle into the player's record at +216.
    EXPECT_EQ(rd8(o + kSub), c.grips ? 4 : 8) << c.what;
    if (c.grips) {
      EXPECT_EQ(rd16(PlayerRecord(0) + 216), BirchHandleOf(o));
      EXPECT_EQ(rd8(PlayerRecord(0) + kEarlyPass), 1);
    }
  }
}

TEST_F(BirchEnemies11To13, Type13HoldTurnsAboutOnceWithItsPlayerAndLetsGo) {
  const uint32_t o = Enemy(13, 0, 300);
  // Close behind a player who faces away from it: the grab's reach.
  DecideNext(o, 60, 0);
  // DecideNext leaves a player on the right facing left, toward the acrobat, so the facing is
  // overwritten to turn the player's back to it.
  wr8(PlayerRecord(0) + kFacing, 0);
  Pass(o);
  ASSERT_EQ(rd8(o + kSub), 4);
  // The reach touches the player.
  wr8(o + kGrab, 1);
  wr16(o + kHitter, BirchHandleOf(PlayerRecord(0)));
  Pass(o);
  ASSERT_EQ(rd8(o + kStep4), 2);
  int flips = 0, passes = 0, let_go = -1;
  for (; passes < 200 && rd8(o + kStep4) == 2; ++passes) {
    const uint32_t facing = rd8(o + kFacing);
    Pass(o);
    flips += rd8(o + kStep4) == 2 && rd8(o + kFacing) != facing;  // the decision after may face its target
    if (let_go < 0 && rd8(o + kGrab) == 0) let_go = passes;
  }
  EXPECT_NE(rd8(o + kStep4), 2) << "the hold ends in a decision";
  EXPECT_EQ(flips, 1);
  EXPECT_GE(let_go, 0);
  // The last pass of the loop has index passes - 1, so the grip has to open at least one pass
  // before the hold ends.
  EXPECT_LT(let_go, passes - 1) << "the grip opens at its release frame, before the hold's end";
  const std::vector<uint32_t> sounds = Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 66u), 1);
}

TEST_F(BirchEnemies11To13, Type13FlinchByStunBandsAndInTheAirALaunch) {
  // The weight alternates between the bands: 18 and up is heavy, 15 to 17 light, 12 to 14 heavy,
  // and 11 or less light. In the air the stun does not matter: even 0 gives the heavy code, and
  // the reaction becomes 4.
  struct Case {
    uint32_t stun;
    bool airborne;
    uint32_t reaction;
    uint32_t code;  // the flinch's frame code: 16 light, 17 heavy
  };
  // Variant 0's limits: 18, 15, 12.
  for (const Case& c : {Case{18, false, 0, 17}, Case{17, false, 0, 16}, Case{15, false, 0, 16},
                        Case{14, false, 0, 17}, Case{12, false, 0, 17}, Case{11, false, 0, 16},
                        Case{0, true, 4, 17}}) {
    SetUp();
    const uint32_t o = Enemy(13, 0, 300);
    wr8(o + kStun, c.stun);
    wr8(o + kAirborne, c.airborne ? 1 : 0);
    Blow(o, 30);
    // Starts from 0 so that a reaction of 4 can only have been set by the pass.
    wr8(o + kReaction, 0);
    wr8(o + kInReaction, 1);
    wr8(o + kStep5, 0);
    Pass(o);
    EXPECT_EQ(rd8(o + kReaction), c.reaction) << c.stun;
    EXPECT_EQ(rd8(o + kAttackId), c.code) << c.stun;
  }
}

TEST_F(BirchEnemies11To13, Type13RestsAfterGettingUpOnlyOnTheScreen) {
  for (bool seen : {true, false}) {
    SetUp();
    const uint32_t o = Enemy(13, 0, 300);
    Pass(o);  // walking in
    wr8(o + kSub, 14);
    wr8(o + kStep4, 2);
    // A long rest is still to run. On the screen it counts down from 100 to 99, while off the
    // screen the state is left at once with the rest unspent.
    wr8(o + 179, 100);
    wr8(o + kVisible, seen ? 1 : 0);
    wr8(o + 176, 100);
    Pass(o);
    EXPECT_EQ(rd8(o + kSub) == 14, seen) << seen;
    if (seen) {
      EXPECT_EQ(rd8(o + 179), 99);
    }
  }
}

TEST_F(BirchEnemies11To13, Type13KnivesLeaveFromTheirSpotsAtTheirSpeeds) {
  struct Case {
    uint32_t facing;
    bool flat;
    int32_t dx, vx, gravity;
    uint32_t variant, damage;
  };
  // Facing left mirrors both the starting offset and the speed and leaves the gravity alone. The
  // flat throw starts 64 in front; the other starts 20 behind and moves that way too. Damage goes
  // with the variant, 16 for 0 and 18 for 1.
  for (const Case& c : {Case{0, true, 64, 0x32000, -0x3800, 0, 16}, Case{0x20, true, -64, -0x32000, -0x3800, 1, 18},
                        Case{0, false, -20, -0x16000, -0x5800, 0, 16}, Case{0x20, false, 20, 0x16000, -0x5800, 1, 18}}) {
    SetUp();
    const uint32_t o = Enemy(13, 0, 300, 60, c.variant);
    Pass(o);  // walking in: an animation runs
    wr8(o + kFacing, c.facing);
    if (c.flat) {
      // The throw at its release frame's last tick.
      wr8(o + kSub, 10);
      wr8(o + kFrameB38, 0);
      wr8(o + kFrameB39, 2);
      wr16(o + kFrameTime, 1);
    } else {
      // The aim's last pass with the target off its lane.
      wr8(o + kSub, 8);
      wr8(o + kStep4, 2);
      wr8(o + kTimer, 1);
      wr16(PlayerRecord(0) + kZi, 90);
      // Puts the player on the side the acrobat faces, left of 300 for 0x20 and right of it for 0.
      wr16(PlayerRecord(0) + kXi, c.facing != 0 ? 200 : 400);
    }
    wr8(o + 176, 100);
    const int32_t x0 = X(o);
    Pass(o);
    uint32_t knife = 0;
    for (uint32_t i = 0; i < 16; ++i)
      if (birch_obj_diag.in_pool[16 + i] == 0) knife = A5(kPoolB) + i * kObjectBytes;
    // Fatal, because the reads below would otherwise take 0 as the knife's address.
    ASSERT_NE(knife, 0u) << c.flat;
    EXPECT_EQ(rd8(knife + kType), 1);
    EXPECT_EQ(X(knife) - x0, c.dx) << c.flat << c.facing;
    EXPECT_EQ(Y(knife), 48);
    EXPECT_EQ(int32_t(rd32(knife + kVx)), c.vx);
    EXPECT_EQ(int32_t(rd32(knife + kGravity)), c.gravity);
    EXPECT_EQ(rd8(knife + kDamage), c.damage);
  }
}

TEST_F(BirchEnemies11To13, ABadStyleOrVariantReleasesTheEnemyWithOneReport) {
  struct Case {
    uint32_t type, mode, variant;
  };
  for (const Case& c : {Case{11, 9, 0}, Case{11, 0, 2}, Case{13, 8, 0}, Case{13, 0, 2}}) {
    SetUp();
    const uint32_t o = Enemy(c.type, c.mode, 300, 60, c.variant);
    // Up to three more passes are allowed because a bad variant or style need not be met on the
    // set-up pass. The loop stops at the release, so the count of one report is not raised by
    // running a freed record.
    for (int pass = 0; pass < 3 && !Free(o); ++pass) Pass(o);
    EXPECT_TRUE(Free(o)) << c.type << " " << c.mode << " " << c.variant;
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u) << c.type << " " << c.mode << " " << c.variant;
  }
}

}  // namespace
