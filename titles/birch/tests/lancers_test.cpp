// Enemy types 6 and 21, on foot and riding: the tables given as counts,
// blocks and the guard, the jump kick, the launch odds, the companion of
// the waiting mode, the climb onto a mount and the ways off it, the
// riders' vitality, palettes, wipe and charge, and the bytes and links
// that stage data or other objects give them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/boss.h"
#include "titles/birch/enemies/type6.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/mount.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::en;
using namespace birch::en::t21;
using namespace birchtest;
namespace t21 = birch::en::t21;

// The tests use this one offset in two records: in the mount's, where climbing on writes 5 and a
// knock-off 4, and in the rider's own, where a charge writes 1.
constexpr uint32_t kRideCommand = birch::chr::kRideState;

// "code:count ..." of a row, codes rising.
std::string Counts(const uint8_t* row, size_t n) {
  // The map sorts its keys, so codes come out rising and a code that never occurs is left out. The
  // string pins how often a code occurs, not in which column.
  std::map<int, int> m;
  for (size_t i = 0; i < n; ++i) ++m[row[i]];
  std::string s;
  for (const auto& [code, count] : m) s += (s.empty() ? "" : " ") + std::to_string(code) + ":" + std::to_string(count);
  return s;
}


uint32_t Mount(uint32_t i) { return A5(kAuxObjects + i * kObjectBytes); }

// Gives a test an emptied board and drives enemies by hand, one Pass per frame, so that the fields
// a blow or a link needs can be written between two passes.
class BirchLancers : public ::testing::Test {
 protected:
  // Many tests call this again inside their loops, so that a case can't inherit the pools, mounts
  // or guard state of the one before.
  void SetUp() override {
    FreshBoard();
    birch_obj_pools_init();
    // Tests compare these counters with exact values, such as one bad dispatch, so they must start
    // from zero after each reset.
    birch_enemy_diag = {};
    wr16(A5(kAggressionPeriod), 1000);
    wr8(A5(kPlayerCount), 1);
    EnemiesTarget();
  }
  // An enemy from pool A after its first pass.
  uint32_t Enemy(uint32_t type, uint32_t variant = 0, uint32_t mode = 0, uint32_t x = 300, uint32_t mount = 0) {
    // The allocator hands back the record's address in cpu.a1, which has to be read before other
    // calls reuse the register. The fields below must be in place before Pass, as the first pass
    // sets the enemy up from them.
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    wr8(o + kType, type);
    wr8(o + kVariant, variant);
    wr8(o + kSubvariant, mode);
    // The direction byte doubles as the mount request: 1 asks to come in the saddle, 0 on foot.
    wr8(o + kDirection, mount);
    wr8(o + kFacing, 0x20);
    wr16(o + kXi, x);
    wr16(o + kZi, 60);
    Pass(o);
    return o;
  }
  // A mount standing free at X, Z 60.
  uint32_t FreeMount(uint32_t i, uint32_t x) {
    const uint32_t m = Mount(i);
    wr8(m + kStatus, 1);
    wr8(m + kVisible, 1);
    wr8(m + kPoolId, 3);
    // A mount's variant byte says who has it: 0 free, 2 claimed by an enemy still jumping at it, 1
    // ridden.
    wr8(m + kVariant, 0);
    wr8(m + kRideCommand, 0);
    wr16(m + kXi, x);
    wr16(m + kZi, 60);
    return m;
  }
  static void Pass(uint32_t o) {
    // The entry routine takes its object from cpu.a0, not from an argument.
    cpu.a0 = o;
    birch_enemy21_entry();
  }
  static void Passes(uint32_t o, int n) {
    for (int i = 0; i < n; ++i) Pass(o);
  }
  static int Until(uint32_t o, const std::function<bool()>& done, int limit = 400) {
    return PassesUntil([o] { Pass(o); }, done, limit);
  }
  // The hit pass's writes for a blow of player 1.
  static void Hit(uint32_t o, uint32_t vitality, uint32_t reaction = 0, uint32_t effect = 1, uint32_t kind = 3) {
    // This is what the blow leaves, not what it costs: Hit(o, 40) on an enemy at 56 is a blow of
    // 16. A blocked hit puts the earlier figure back.
    wr16(o + kVitality, vitality);
    wr16(o + kHitter, BirchHandleOf(PlayerRecord(0)));
    wr8(o + kPlayerRef, 0);
    wr8(o + kEffect, effect);
    wr8(o + kAttackKind, kind);
    wr8(o + kInReaction, 1);
    // The step goes back to 0 so that the reaction starts from its beginning, even if an earlier
    // one had left it further on.
    wr8(o + kStep5, 0);
    wr8(o + kReaction, reaction);
  }
  // A hit counts as frontal by the two facings, not by position: flipping bit 0x20 makes the
  // player look against the enemy. Call it after the passes that may turn the enemy round.
  static void Frontal(uint32_t o) { wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing) ^ 0x20); }
  static void FromBehind(uint32_t o) { wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing)); }
  // The random index set so that draw number `draw` gives `column` in the
  // low bits of `mask`.
  static void Seed(uint32_t draw, uint32_t column, uint32_t mask = 15) {
    // Tries each of the 256 start indices, draws `draw` bytes and looks at the last one, left in
    // cpu.d0. The index is then put back to the start, so that the code under test draws the same
    // bytes again. It must draw exactly draw - 1 bytes before the one that matters.
    for (uint32_t start = 0; start < 256; ++start) {
      birch_sys.random_index = uint8_t(start);
      for (uint32_t i = 0; i < draw; ++i) birch_rand_byte();
      if ((cpu.d0 & mask) == column) {
        birch_sys.random_index = uint8_t(start);
        return;
      }
    }
    // FAIL returns from this helper only. The test is marked failed but runs on with an index that
    // does not give the wanted column.
    FAIL() << "no random index gives column " << column;
  }
  // A rider of a type on mount 0, set up mounted (entry 2, just mounted).
  uint32_t Rider(uint32_t type, uint32_t variant, uint32_t x = 150) { return Enemy(type, variant, 2, x, 1); }
};

// ---- Tables given as counts ------------------------------------------------------------------

TEST_F(BirchLancers, TheTablesGivenAsCountsHoldTheirCounts) {
  // The first index is the kind, 0 for type 6 and 1 for type 21. In foot the second is near or
  // far, and rows 4 to 7 form the second block of four.
  const ChoiceTables& t = kChoices;
  struct Case {
    const char* name;
    const uint8_t* row;
    size_t n;
    const char* counts;
  };
  // A count is the weight of a code, as a random column picks it. In the first row code 10 fills
  // 14 of 32 columns, and 3 + 2 + 7 + 6 + 14 make up the 32.
  const Case cases[] = {
      {"6 near row 0", t.foot[0][0][0], 32, "0:3 2:2 4:7 8:6 10:14"},
      {"6 near row 3", t.foot[0][0][3], 32, "0:6 2:2 4:12 6:3 8:6 10:3"},
      {"6 near second row 0", t.foot[0][0][4], 32, "0:6 2:1 6:1 8:4 10:20"},
      {"6 near second row 3", t.foot[0][0][7], 32, "2:4 4:3 6:4 8:7 10:14"},
      {"6 far row 0", t.foot[0][1][0], 32, "0:2 2:1 4:3 6:1 8:23 14:2"},
      {"6 far row 2", t.foot[0][1][2], 32, "0:4 2:3 4:3 6:3 8:13 14:6"},
      {"6 far second row 2", t.foot[0][1][6], 32, "0:1 2:5 4:5 6:6 8:5 10:10"},
      {"6 near mounted row 3", t.mounted[0][0][3], 32, "2:14 4:7 6:5 8:4 10:2"},
      {"6 far mounted row 1", t.mounted[0][1][1], 32, "2:3 6:1 8:10 12:5 14:10 16:3"},
      {"21 near row 2", t.foot[1][0][2], 32, "4:7 8:5 10:8 12:4 14:8"},
      {"21 near second row 1", t.foot[1][0][5], 32, "0:4 2:2 4:1 6:2 8:5 10:18"},
      {"21 far row 0", t.foot[1][1][0], 32, "4:3 6:2 8:17 16:5 18:2 20:3"},
      {"21 far second row 3", t.foot[1][1][7], 32, "0:1 2:6 4:5 6:5 8:4 10:11"},
      {"21 near mounted row 0", t.mounted[1][0][0], 32, "4:6 8:4 10:8 12:2 14:12"},
      {"21 far mounted row 3", t.mounted[1][1][3], 32, "4:6 6:5 16:5 18:5 20:11"},
      {"6 line variant 0", t.line[0][0], 16, "0:8 2:2 4:1 6:5"},
      {"6 line variant 1", t.line[0][1], 16, "0:8 2:1 4:1 6:6"},
      {"21 line variant 0", t.line[1][0], 16, "0:9 2:4 6:2 10:1"},
      {"21 line variant 1", t.line[1][1], 16, "0:8 2:3 6:2 8:1 10:2"},
      {"21 line mounted variant 0", t.line[1][2], 16, "0:8 2:3 6:2 8:1 10:2"},
      {"21 line mounted variant 1", t.line[1][3], 16, "0:6 2:2 6:3 8:2 10:3"},
      {"6 wide variant 0", t.wide[0][0], 16, "0:14 2:2"},
      {"6 wide variant 1", t.wide[0][1], 16, "0:15 2:1"},
      {"21 wide variant 0", t.wide[1][0], 16, "0:14 2:1 4:1"},
      {"21 wide variant 1", t.wide[1][1], 16, "0:13 2:1 4:2"},
      {"get-up variant 0", t.get_up[0], 16, "16:1 32:1 64:8 128:6"},
      {"get-up variant 1", t.get_up[1], 16, "16:3 32:4 64:6 128:3"},
      {"launch at 40 or more", t.launch[0], 16, "0:10 1:6"},
      {"launch below 40", t.launch[1], 16, "0:12 2:4"},
      {"block variant 0 at 60", t.block[1][0], 16, "0:16"},
      {"block variant 1 at 81 or more", t.block[0][1], 16, "0:16"},
      {"block variant 1 at 60", t.block[1][1], 16, "0:15 1:1"},
      {"block variant 1 at 40", t.block[2][1], 16, "0:15 1:1"},
      {"rider off-line variant 0", kRiderOffLine[0].data(), 16, "0:6 2:2 4:2 6:6"},
      {"rider off-line variant 1", kRiderOffLine[1].data(), 16, "0:6 2:1 4:2 6:7"},
      {"rider far variant 0", kRiderFar[0].data(), 32, "0:26 2:2 4:1 6:3"},
      {"rider far variant 1", kRiderFar[1].data(), 32, "0:26 2:1 4:1 6:4"},
      {"rider near variant 0", kRiderNear[0].data(), 32, "0:6 2:2 4:3 6:8 8:4 10:9"},
      {"rider near variant 1", kRiderNear[1].data(), 32, "0:7 2:2 4:3 6:9 8:5 10:6"},
      {"rider middle variant 0", kRiderMiddle[0].data(), 32, "0:3 2:3 4:3 6:8 8:10 10:5"},
      {"rider middle variant 1", kRiderMiddle[1].data(), 32, "0:4 2:4 4:3 6:5 8:9 10:7"},
  };
  for (const Case& c : cases) EXPECT_EQ(Counts(c.row, c.n), c.counts) << c.name;
  // The second blocks are the same for both kinds.
  EXPECT_EQ(0, std::memcmp(t.foot[0][0][4], t.foot[1][0][4], 4 * 32));
  // The four rows of 32 bytes lie one after the other, so a compare of 128 bytes from row 4 covers
  // rows 4 to 7.
  EXPECT_EQ(0, std::memcmp(t.foot[0][1][4], t.foot[1][1][4], 4 * 32));
  // The riders' rows run in column ranges: variant 0's near row holds 6 in
  // columns 11-18.
  EXPECT_EQ(kRiderNear[0][10], 4);
  // The counts alone would not notice shuffled columns, so the edges are pinned too. Codes 0, 2
  // and 4 take 6 + 2 + 3 = 11 columns, 0 to 10, and the eight 6s follow.
  EXPECT_EQ(kRiderNear[0][11], 6);
  EXPECT_EQ(kRiderNear[0][18], 6);
  EXPECT_EQ(kRiderNear[0][19], 8);
}

// ---- Set-up ----------------------------------------------------------------------------------

TEST_F(BirchLancers, VitalityAndPaletteComeByTypeAndVariant) {
  struct Case {
    uint32_t type, variant, vitality;
    uint8_t palette;
  };
  for (const Case& c : {Case{6, 0, 56, kPalettes[0]}, Case{6, 1, 72, kPalettes[0]}, Case{21, 0, 56, kPalettes[1]},
                        Case{21, 1, 56, kPalettes[1]}}) {
    SetUp();
    const uint32_t o = Enemy(c.type, c.variant);
    EXPECT_EQ(rd16(o + kVitality), c.vitality) << c.type << "/" << c.variant;
    EXPECT_EQ(rd16(o + kVitalityMax), c.vitality);
    EXPECT_EQ(rd8(o + kKind), c.type == 21 ? 1 : 0);
    // The set-up pass has run in Enemy. This second pass is a normal frame, after which the low
    // five bits of the attribute must hold the palette.
    Pass(o);
    EXPECT_EQ(rd8(o + kAttribute) & 0x1F, c.palette) << "every frame draws in the kind's palette";
  }
}

// ---- Blocks ------------------------------------------------------------------------------------

TEST_F(BirchLancers, VariantZeroBlocksOnlyUnderItsGuardAndTheLockLetsTheNextHitLand) {
  // No guard: no frontal hit is blocked by chance, whatever the column.
  for (uint32_t column = 0; column < 16; ++column) {
    SetUp();
    const uint32_t o = Enemy(6, 0, 4);
    Frontal(o);
    // Tries all 16 columns of a block row, so the test does not hang on one lucky draw.
    Seed(1, column);
    Hit(o, 50);
    Pass(o);
    EXPECT_EQ(rd16(o + kVitality), 50) << column;
    // State 18 is the block, so both checks together say that the hit landed and was not blocked.
    EXPECT_NE(rd8(o + kSub), 18);
  }
  // Under the guard the frontal hit costs nothing, then the lock lets the
  // next one land; from behind the guard never blocks.
  SetUp();
  uint32_t o = Enemy(6, 0, 4);
  wr8(o + kGuard, 136);
  Frontal(o);
  Hit(o, 40);
  Pass(o);
  EXPECT_EQ(rd16(o + kVitality), 56);
  // The block itself sets the lock. While it is not zero, the next frontal hit gets through, so a
  // guarding enemy can't block without end.
  EXPECT_EQ(rd8(o + kBlockLock), 88);
  EXPECT_EQ(rd8(o + kSub), 18);
  EXPECT_EQ(rd8(o + kStatus), 3);
  EXPECT_TRUE(Requested(61));
  // The block left the status at 3. The test puts back 1, the value for an enemy open to hits,
  // instead of waiting for the block to end.
  wr8(o + kStatus, 1);
  // The guard is raised again so that only the lock can explain why the second hit lands.
  wr8(o + kGuard, 136);
  Hit(o, 40);
  Pass(o);
  EXPECT_EQ(rd16(o + kVitality), 40) << "the lock lets the next frontal hit land";
  // The lock serves for a single hit: the one it lets through clears it.
  EXPECT_EQ(rd8(o + kBlockLock), 0);

  SetUp();
  o = Enemy(6, 0, 4);
  wr8(o + kGuard, 136);
  FromBehind(o);
  Hit(o, 40);
  Pass(o);
  EXPECT_EQ(rd16(o + kVitality), 40);
}

TEST_F(BirchLancers, VariantOneBlocksByChanceOnlyBelow81) {
  struct Case {
    uint32_t vitality, column;
    bool blocked;
  };
  // The row is picked by the vitality the blow leaves. In the second case the enemy goes from 90
  // to 80 and does block, though 90 would pick the row for 81 or more, which holds no block. Below
  // 81 one column of 16 blocks, and the cases show it is column 0.
  for (const Case& c : {Case{90, 0, false}, Case{80, 0, true}, Case{80, 1, false}, Case{40, 0, true},
                        Case{40, 9, false}}) {
    SetUp();
    const uint32_t o = Enemy(21, 1, 4);
    wr16(o + kVitality, c.vitality + 10);
    // Hit overwrites kVitality, so the figure before the blow stays only here. A block has to
    // bring it back, as the last check of the loop expects.
    wr16(o + kVitalityShown, c.vitality + 10);
    Frontal(o);
    Seed(1, c.column);
    Hit(o, c.vitality);
    Pass(o);
    EXPECT_EQ(rd8(o + kSub) == 18, c.blocked) << c.vitality << " column " << c.column;
    EXPECT_EQ(rd16(o + kVitality), c.blocked ? c.vitality + 10 : c.vitality);
  }
}

TEST_F(BirchLancers, ABlockedKillingBlowKeepsTheVitalityAndBreaksTheHittersChain) {
  const uint32_t o = Enemy(6, 0, 4);
  const uint32_t p = PlayerRecord(0);
  wr8(p + kPlScoreRow, 3);
  wr8(p + kPlChain, 7);
  wr8(o + kGuard, 136);
  Frontal(o);
  // A blow that leaves 0 would kill. The enemy must stay in routine 2 with its 56 points, so the
  // block has to be settled before the death is.
  Hit(o, 0);
  Pass(o);
  EXPECT_EQ(rd16(o + kVitality), 56);
  EXPECT_EQ(rd8(o + kRoutine), 2);
  // The chain byte goes from 7 to 255, not to 0, while the score row goes back to 0.
  EXPECT_EQ(rd8(p + kPlChain), 255);
  EXPECT_EQ(rd8(p + kPlScoreRow), 0);
}

TEST_F(BirchLancers, StandingGuardBlocksEveryFrontalHitUntilAPlayerComesNear) {
  // The player 300 px away: whenever the hit comes, it is blocked.
  for (int waited : {1, 6, 40}) {
    SetUp();
    wr16(PlayerRecord(0) + kXi, 600);
    // Variant 0 has no block by chance, so a block here can come only from the standing guard of
    // mode 3.
    const uint32_t o = Enemy(6, 0, 3);
    Passes(o, waited);
    EXPECT_EQ(rd8(o + kSub), 0);
    Frontal(o);
    Hit(o, 30);
    Pass(o);
    EXPECT_EQ(rd8(o + kSub), 18) << waited;
    EXPECT_EQ(rd16(o + kVitality), 56);
  }
  // Within 100 px it leaves its post for a guard wait.
  SetUp();
  wr16(PlayerRecord(0) + kXi, 240);
  const uint32_t o = Enemy(6, 0, 3);
  Pass(o);
  // On foot state 14 is the guard wait. For a rider the same number is the charge, so a state
  // number has to be read together with kCarrier.
  EXPECT_EQ(rd8(o + kSub), 14);
}

// ---- Jump kick and launches ------------------------------------------------------------------

TEST_F(BirchLancers, AMissedJumpKickStumblesHopsBackAndLandsOneThatConnectsLands23Further) {
  for (bool connects : {false, true}) {
    SetUp();
    const uint32_t o = Enemy(6, 0, 4);
    wr8(o + kFacing, 0);
    JumpKickStart(o, false);
    EXPECT_EQ(rd8(o + kSub), 8);
    // Step 2 is the flight of the kick. A miss goes on through 4, the stumble, 6, the hop back,
    // and 8, the landing.
    ASSERT_LT(Until(o, [o] { return rd8(o + kStep4) == 2; }), 100);
    uint32_t before = 0;
    int passes = 0;
    while (rd8(o + kStep4) == 2 && passes++ < 200) {
      // Set before each pass of the flight, as the test does not know beforehand which pass will
      // be the landing.
      if (connects) wr8(o + kConnected, 1);
      // Taken again before each pass, so after the loop it holds the X from just before the
      // landing pass, and the difference is that one pass's move.
      before = rd32(o + kX);
      Pass(o);
    }
    if (connects) {
      // Its step of 1.0 and 23 px on (the decision that follows on the same
      // pass may take a first walking step of up to 3 px).
      EXPECT_NEAR((int32_t(rd32(o + kX)) - int32_t(before)) / 65536.0, 24.0, 3.0) << "lands 23 px on";
      EXPECT_NE(rd8(o + kSub), 8);
      continue;
    }
    // X is 16.16 fixed point, so 0x10000 is the normal flight step of 1.0 px with no extra shift
    // added.
    EXPECT_EQ(rd32(o + kX), before + 0x10000) << "a miss lands where it falls";
    EXPECT_EQ(rd8(o + kStep4), 4) << "stumbles";
    ASSERT_LT(Until(o, [o] { return rd8(o + kStep4) == 6; }), 50);
    // Facing 0 moves towards rising X, so a hop back has a negative speed.
    EXPECT_EQ(int32_t(rd32(o + kVx)), -Fx(2.25)) << "hops back";
    EXPECT_EQ(rd8(o + kAirborne), 1);
    ASSERT_LT(Until(o, [o] { return rd8(o + kStep4) == 8; }), 100);
    EXPECT_EQ(rd8(o + kAirborne), 0);
    ASSERT_LT(Until(o, [o] { return rd8(o + kSub) != 8; }), 100) << "then decides";
  }
}

TEST_F(BirchLancers, BelowFortyNoHighLaunchOnTheGroundAtFortyNoStagger) {
  // The limit lies between these two. The enemy starts from 56 both times, so it is the vitality
  // left by the blow that picks the row.
  for (uint32_t vitality : {39u, 40u}) {
    for (uint32_t column = 0; column < 16; ++column) {
      SetUp();
      const uint32_t o = Enemy(6, 0, 4);
      FromBehind(o);
      Seed(1, column);
      Hit(o, vitality, 4, 7);
      Pass(o);
      const uint32_t step = rd8(o + kStep5);
      const uint8_t code = kChoices.launch[vitality < 40 ? 1 : 0][column];
      // Codes 0, 1 and 2 lead to steps 2, 4 and 6. Step 4 is the high launch and step 6 the
      // stagger, so the row below 40 never gives 4 and the other never gives 6.
      EXPECT_EQ(step, code == 0 ? 2u : code == 1 ? 4u : 6u) << vitality << " column " << column;
      EXPECT_NE(step, vitality < 40 ? 4u : 6u);
    }
  }
  // Already in the air, a stagger code launches high.
  const uint32_t o = Enemy(6, 0, 4);
  // From behind, so that no block can come between the hit and its launch.
  FromBehind(o);
  wr8(o + kAirborne, 1);
  Seed(1, 15);
  Hit(o, 30, 4, 7);
  Pass(o);
  EXPECT_EQ(rd8(o + kStep5), 4);
}

// ---- The companion of the waiting mode --------------------------------------------------------

TEST_F(BirchLancers, WaitingBehindACompanionMakesItAndItsPropLinkedBack) {
  const uint32_t o = Enemy(6, 0, 6);
  Pass(o);
  const uint32_t c = BirchHandleAddr(rd16(o + kCompanion));
  ASSERT_NE(rd16(o + kCompanion), 0);
  EXPECT_EQ(rd8(c + kType), 19);
  EXPECT_EQ(rd8(c + kStatus), 1);
  EXPECT_EQ(rd8(c + kVariant), 0);
  // The companion stands 58 px to the left of the enemy, at X 242. The prop shares that X but lies
  // one step of Z away, at 59.
  EXPECT_EQ(rd16(c + kXi), 300 - 58);
  EXPECT_EQ(rd16(c + kZi), 60);
  EXPECT_EQ(rd16(c + kCompanion), BirchHandleOf(o));
  // The prop of pool C.
  bool prop = false;
  for (uint32_t i = 0; i < 30; ++i) {
    const uint32_t q = A5(kPoolC + i * kObjectBytes);
    if (rd8(q + kStatus) != 0 && rd8(q + kType) == 12) {
      prop = true;
      EXPECT_EQ(rd8(q + kVariant), 3);
      EXPECT_EQ(rd16(q + kXi), 300 - 58);
      EXPECT_EQ(rd16(q + kYi), 76);
      EXPECT_EQ(rd16(q + kZi), 59);
      // The prop names the waiting enemy as its partner, not the companion.
      EXPECT_EQ(rd16(q + kCompanion), BirchHandleOf(o));
    }
  }
  EXPECT_TRUE(prop);
  // It swings on until the companion falls; a companion that does not name
  // it back is not followed.
  Passes(o, 5);
  EXPECT_EQ(rd8(o + kSub), 0);
  // Routine 4 is the fall. With the link back cleared, the enemy must not act on it: it stays in
  // state 0 and the bad link is counted. Once the link is mutual again, the same fall makes it
  // leave.
  wr8(c + kRoutine, 4);
  wr16(c + kCompanion, 0);
  Pass(o);
  EXPECT_EQ(rd8(o + kSub), 0);
  EXPECT_GT(birch_enemy_diag.bad_links, 0u);
  wr16(c + kCompanion, BirchHandleOf(o));
  Pass(o);
  EXPECT_EQ(rd8(o + kSub), 2) << "leaves when its companion falls";
}

TEST_F(BirchLancers, WaitingWithMoreThanFiveObjectsInUseTheEnemyLeavesAtOnce) {
  for (int i = 0; i < 6; ++i) {
    birch_obj_alloc_a();
    // A status other than 0 marks the record as in use, so the next allocation takes another one.
    // Six of them pass the limit of five without counting the enemy itself.
    wr8(cpu.a1 + kStatus, 1);
  }
  const uint32_t o = Enemy(21, 0, 6);
  Pass(o);
  EXPECT_EQ(rd8(o + kStatus), 0);
}

// ---- Climbing on and off ---------------------------------------------------------------------

TEST_F(BirchLancers, AnEnemyClimbsOntoAFreeMountAndIsKnockedOffItOnFoot) {
  const uint32_t m = FreeMount(0, 310);
  const uint32_t o = Enemy(6, 0, 4, 300);
  // A delay of 1 runs out on the next pass, and state 2 is the walk from which an enemy may climb
  // on. The mount is 10 px away, so the jump starts at once.
  wr8(o + kMountDelay, 1);
  wr8(o + kSub, 2);
  wr8(o + kWalkTimer, 50);
  Pass(o);
  EXPECT_EQ(rd16(o + kMount), BirchHandleOf(m));
  EXPECT_EQ(rd8(m + kVariant), 2) << "claimed";
  // kCarrier is 0 on foot, 2 during the jump at a mount and 1 in the saddle.
  ASSERT_LT(Until(o, [o] { return rd8(o + kCarrier) == 1; }), 200);
  EXPECT_EQ(rd8(m + kVariant), 1);
  EXPECT_EQ(rd16(m + kLink), BirchHandleOf(o));
  EXPECT_EQ(rd8(m + kRideCommand), 5);
  // Mode 2 is the one that an enemy set up as a rider from the start has too.
  EXPECT_EQ(rd8(o + kSubvariant), 2);
  EXPECT_EQ(rd8(o + kStatus), 1);
  Passes(o, 3);
  EXPECT_EQ(rd8(o + kCarrier), 1);
  // A blow that knocks it off: the mount is free and rears, the rider falls
  // from 48 px up and goes on on foot.
  wr8(m + kRideCommand, 1);
  // With the height zeroed, the Y above 40 found after the blow can come only from the saddle's 48
  // px. The bound of 40 leaves room for a first step of falling.
  wr32(o + kY, 0);
  FromBehind(o);
  Hit(o, 40, 4, 7);
  Pass(o);
  EXPECT_EQ(rd8(o + kCarrier), 0);
  EXPECT_EQ(rd16(o + kMount), 0);
  EXPECT_EQ(rd8(m + kVariant), 0);
  EXPECT_EQ(rd16(m + kLink), 0);
  EXPECT_EQ(rd8(m + kRideCommand), 4);
  EXPECT_GT(int16_t(rd16(o + kYi)), 40);
  EXPECT_EQ(rd8(o + kReaction), 4);
  EXPECT_EQ(rd8(o + kStep5), 2);
  ASSERT_LT(Until(o, [o] { return rd8(o + kSub) == 16; }), 200) << "lands and gets up on foot";
}

TEST_F(BirchLancers, AScreenClearDuringTheJumpFreesTheClaimedMount) {
  const uint32_t m = FreeMount(0, 310);
  const uint32_t o = Enemy(21, 0, 4, 300);
  wr8(o + kMountDelay, 1);
  wr8(o + kSub, 2);
  Pass(o);
  ASSERT_EQ(rd8(m + kVariant), 2);
  // The flag comes while the mount is claimed but not yet ridden. If the claim were kept, the
  // mount would stay at 2 with nobody coming for it.
  wr8(A5(kSweepFlag), 1);
  Pass(o);
  EXPECT_EQ(rd8(m + kVariant), 0);
  EXPECT_EQ(rd8(o + kRoutine), 4);
}

TEST_F(BirchLancers, AJumpOntoAMountThatIsGoneIsCalledOff) {
  const uint32_t m = FreeMount(0, 310);
  const uint32_t o = Enemy(6, 0, 4, 300);
  wr8(o + kMountDelay, 1);
  wr8(o + kSub, 2);
  Pass(o);
  // Reaction 6 is the jump at the mount. These two checks make sure that the mount goes away in
  // the middle of it.
  ASSERT_EQ(rd8(o + kReaction), 6);
  ASSERT_EQ(rd8(o + kCarrier), 2);
  wr8(m + kStatus, 0);
  Pass(o);
  EXPECT_EQ(rd8(o + kCarrier), 0);
  EXPECT_EQ(rd8(o + kInReaction), 0);
  EXPECT_EQ(rd8(o + kStatus), 1) << "open to hits again";
  EXPECT_EQ(rd16(o + kMount), 0);
  EXPECT_GT(birch_enemy_diag.bad_links, 0u);
}

TEST_F(BirchLancers, RidersTakeTheirVitalityAndPaletteAndStartOnFootWithNoMountFree) {
  struct Case {
    uint32_t type, variant, vitality;
  };
  // Only type 6, variant 1 differs from its figure on foot: 112 in the saddle against 72.
  for (const Case& c : {Case{6, 0, 56}, Case{6, 1, 112}, Case{21, 0, 56}, Case{21, 1, 56}}) {
    SetUp();
    const uint32_t o = Rider(c.type, c.variant);
    EXPECT_EQ(rd8(o + kCarrier), 1);
    EXPECT_EQ(rd16(o + kVitality), c.vitality) << c.type << "/" << c.variant;
    EXPECT_EQ(rd8(o + t21::kPalette), kPalettes[c.type == 21 ? 1 : 0]);
    Pass(o);
    EXPECT_EQ(rd8(o + kAttribute) & 0x1F, kPalettes[c.type == 21 ? 1 : 0]);
  }
  // Both mounts taken: on foot.
  SetUp();
  wr8(Mount(0), 1);
  wr8(Mount(1), 1);
  const uint32_t o = Rider(21, 0);
  // Asking for a saddle when none is free does not release the enemy. It starts in routine 2 like
  // one that walked in.
  EXPECT_EQ(rd8(o + kCarrier), 0);
  EXPECT_EQ(rd8(o + kRoutine), 2);
}

TEST_F(BirchLancers, TheFirstWipeFlagUnseatsEveryRiderInTheSameFrame) {
  // The two riders take one mount each, so the wipe has to free both.
  const uint32_t a = Rider(6, 0, 150), b = Rider(21, 1, 250);
  Passes(a, 2);
  Passes(b, 2);
  wr8(A5(kSweepFlag), 1);
  Pass(a);
  Pass(b);
  for (uint32_t o : {a, b}) {
    EXPECT_EQ(rd8(o + kCarrier), 0);
    EXPECT_EQ(rd8(o + kRoutine), 4);
  }
  for (uint32_t i : {0u, 1u}) {
    EXPECT_EQ(rd8(Mount(i) + kVariant), 0);
    EXPECT_EQ(rd16(Mount(i) + kLink), 0);
  }
}

TEST_F(BirchLancers, AChargeRunsThirtyFramesUnlessItConnects) {
  for (bool connects : {false, true}) {
    SetUp();
    const uint32_t o = Rider(21, 0, 100);
    wr8(o + kFacing, 0);
    RiderChargeStart(o);
    // State 14 is the charge only for a rider, and state 8, checked below, is its mount attack. On
    // foot the same numbers are the guard wait and the jump kick.
    EXPECT_EQ(rd8(o + kSub), 14);
    EXPECT_EQ(rd8(o + kRideCommand), 1);
    const uint32_t x0 = rd32(o + kX);
    if (connects) {
      // Five passes are far short of thirty, so the charge can end here only because it connected.
      Passes(o, 5);
      wr8(o + kConnected, 1);
      Pass(o);
      EXPECT_EQ(rd8(o + kSub), 8) << "a mount attack follows";
      EXPECT_EQ(rd8(o + kRideCommand), 4);
      continue;
    }
    Passes(o, 29);
    EXPECT_EQ(rd8(o + kSub), 14);
    // The charge runs at an even 3.5 px a pass, here 29 * 3.5 = 101.5 px. The 30th pass is checked
    // apart, as it already leaves the charge.
    EXPECT_EQ(rd32(o + kX), x0 + 29 * uint32_t(Fx(3.5)));
    Pass(o);
    EXPECT_NE(rd8(o + kSub), 14) << "ends on the 30th";
  }
}

TEST_F(BirchLancers, ARiderLeavingThePlayAreaTakesItsMountAlong) {
  // Mode 1 is the ride in from the right. It sets its own X, so the 150 given here has no effect.
  const uint32_t o = Enemy(21, 0, 1, 150, 1);
  EXPECT_EQ(rd16(o + kXi), 456) << "rides in from the right, inside the limit";
  EXPECT_EQ(rd8(o + kCarrier), 1);
  Pass(o);
  EXPECT_EQ(rd8(o + kRoutine), 2);
  // 512 is past the limit that the entry at 456 keeps inside. The mount goes on the pass that
  // notices it, the rider's own record one pass later.
  wr16(o + kXi, 512);
  Pass(o);
  EXPECT_EQ(rd8(o + kRoutine), 6);
  EXPECT_EQ(rd8(o + kCarrier), 0);
  EXPECT_EQ(rd8(Mount(0) + kStatus), 0);
  Pass(o);
  EXPECT_EQ(rd8(o + kStatus), 0) << "freed on foot";
}

// ---- Bytes from stage data and links ---------------------------------------------------------

TEST_F(BirchLancers, BytesOutsideTheirTablesReleaseTheEnemy) {
  struct Case {
    const char* what;
    std::function<uint32_t()> make;
    int passes;  // after the first
  };
  // The enemies are made by functions, not here, because each must be allocated after the SetUp of
  // its own round.
  const Case cases[] = {
      {"variant 2", [this] { return Enemy(6, 2); }, 0},
      {"entry mode 12", [this] { return Enemy(6, 0, 12); }, 1},
      {"routine byte 8", [this] {
         const uint32_t o = Enemy(6, 0, 4);
         wr8(o + kRoutine, 8);
         return o;
       }, 1},
      {"reaction 8", [this] {
         const uint32_t o = Enemy(21, 0, 4);
         wr8(o + kInReaction, 1);
         wr8(o + kReaction, 8);
         return o;
       }, 1},
      // The rider and its mount leave; the next pass frees the rider.
      {"rider entry 3", [this] { return Enemy(21, 0, 3, 150, 1); }, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = c.make();
    Passes(o, c.passes);
    EXPECT_EQ(rd8(o + kStatus), 0) << c.what;
    EXPECT_EQ(rd8(Mount(0) + kStatus), 0) << c.what;
    // Exactly one report: the bad byte must be counted once and not again on the way out.
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u) << c.what;
  }
}

TEST_F(BirchLancers, AStaleMountLinkUnseatsTheRiderAndLeavesTheMountAlone) {
  const uint32_t o = Rider(6, 0);
  const uint32_t m = BirchHandleAddr(rd16(o + kMount));
  // The mount now names someone else.
  wr16(m + kLink, BirchHandleOf(PlayerRecord(0)));
  Pass(o);
  EXPECT_EQ(rd8(o + kCarrier), 0);
  EXPECT_EQ(rd16(o + kMount), 0);
  // The mount belongs to someone else by now, so neither its status nor its link may change. Only
  // the rider drops its side, and it falls with reaction 4 as after a knock-off.
  EXPECT_EQ(rd8(m + kStatus), 1);
  EXPECT_EQ(rd16(m + kLink), BirchHandleOf(PlayerRecord(0)));
  EXPECT_EQ(rd8(o + kReaction), 4);
}

// ---- A fight --------------------------------------------------------------------------------

// A rider and a lancer against a player who strikes the nearer one now and
// then, with the mounts' own routine running after them: every choice,
// move and reaction they come to keeps to its tables, the links between
// riders and mounts stay mutual, and every enemy that leaves frees its
// record and its mount.
TEST_F(BirchLancers, ARiderAndALancerFightAPlayerWithinTheirTablesAndLinks) {
  for (uint32_t seed : {3u, 77u, 190u}) {
    SetUp();
    birch_sys.random_index = uint8_t(seed);
    // Seeds 3 and 77 give variant 1 and 190 gives variant 0, so both kinds of rider row come into
    // play.
    const uint32_t rider = Enemy(21, seed & 1, 2, 250, 1);
    const uint32_t lancer = Enemy(6, 1, 0, 40);
    ASSERT_EQ(rd8(rider + kCarrier), 1);
    std::map<uint32_t, int> rider_states, lancer_states;
    for (int pass = 0; pass < 3000; ++pass) {
      for (uint32_t o : {rider, lancer}) {
        if (rd8(o + kStatus) == 0) continue;
        Pass(o);
        // A rider that has lost its mount is counted with the lancer, because from then on its
        // state numbers are those of an enemy on foot.
        std::map<uint32_t, int>& states = o == rider && rd8(o + kCarrier) == 1 ? rider_states : lancer_states;
        states[rd8(o + kSub)]++;
      }
      for (uint32_t i : {0u, 1u}) {
        if (rd8(Mount(i) + kStatus) == 0) continue;
        // The mounts run after the enemies of the same pass, so they see the commands their riders
        // have just given.
        cpu.a0 = Mount(i);
        birch_mount_run();
      }
      // The player strikes the nearer enemy from its side every 45 passes.
      if (pass % 45 == 44) {
        uint32_t best = 0;
        int32_t d = 1 << 20;
        for (uint32_t o : {rider, lancer}) {
          const int32_t dist = std::abs(int16_t(rd16(o + kXi)) - 200);
          // Only an enemy that is open to hits and in its normal routine is struck. Above 8 points
          // a blow of 6 leaves at least 3, so these blows never kill.
          if (rd8(o + kStatus) == 1 && rd8(o + kRoutine) == 2 && rd16(o + kVitality) > 8 && dist < d) {
            best = o;
            d = dist;
          }
        }
        // The reaction goes round 0, 2, 4: pass 44 gives 0, pass 89 gives 2, pass 134 gives 4.
        if (best != 0) Hit(best, rd16(best + kVitality) - 6, (pass / 45) % 3 * 2, 1);
      }
      for (uint32_t o : {rider, lancer}) {
        if (rd8(o + kCarrier) != 1) continue;
        const uint32_t m = BirchHandleAddr(rd16(o + kMount));
        // Checked on each pass, as a link broken for a moment and mended later would not show at
        // the end.
        ASSERT_EQ(rd16(m + kLink), BirchHandleOf(o)) << "pass " << pass;
        ASSERT_EQ(rd8(m + kVariant), 1) << "pass " << pass;
      }
      ASSERT_EQ(birch_enemy_diag.bad_dispatch, 0u) << "seed " << seed << " pass " << pass;
    }
    // These floors keep the test from passing on a fight in which hardly anything happened.
    EXPECT_GE(rider_states.size(), 3u) << "seed " << seed;
    EXPECT_GE(lancer_states.size(), 5u) << "seed " << seed;
    for (uint32_t o : {rider, lancer}) {
      if (rd8(o + kStatus) == 0) {
        EXPECT_EQ(rd8(o + kCarrier), 0);
      }
    }
    // (A mount switched off with its rider keeps its last link until it is
    // taken again.)
    for (uint32_t i : {0u, 1u}) {
      // This checks the links from the mount's side: a mount in use and not free must lead to a
      // living rider in the saddle.
      if (rd8(Mount(i) + kStatus) == 0 || rd8(Mount(i) + kVariant) == 0) continue;
      const uint32_t r = BirchHandleAddr(rd16(Mount(i) + kLink));
      EXPECT_TRUE(rd8(r + kStatus) != 0 && rd8(r + kCarrier) == 1) << "a ridden mount has its rider";
    }
  }
}

}  // namespace
