// The enemy frame over a small type of the tests' own (its values told
// apart from every table the frame reads), then the enemy types built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_frame.h"
#include "titles/birch/enemies/enemy_types.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::en;
using namespace birchtest;
namespace sp = birch::sprites;

// ---- A type of the tests' own --------------------------------------------------------------

constexpr uint16_t kVit[2] = {40, 56};
constexpr int16_t kOffX[2][16] = {{88, -88, 88, -88, 88, 88, 88, -88, -88, 88, -88, 88, 88, -88, 88, 88}, {}};
constexpr int16_t kOffZ[2][16] = {{40, -40, 40, -40, 40, 40, 40, -40, -40, 40, -40, 40, 40, -40, 40, 40}, {}};
constexpr uint8_t kHit[2][32] = {{14}, {18}};
constexpr uint8_t kStunRows[2][32] = {{6}, {9}};
constexpr uint8_t kLimits[2][3] = {{24, 21, 17}, {45, 33, 29}};
// The high byte of a drop word shows up later as the type of the object made in pool C: 0x0800
// gives type 8, 0x0900 type 9 and kSweepB's 0x0700 type 7. Distinct types let a test tell which
// table was read.
constexpr uint16_t kLow[2][4] = {{0x0800, 0, 0, 0}, {0x0802, 0, 0, 0}};
constexpr uint16_t kHigh[2][4] = {{0x0900, 0, 0, 0}, {0x0902, 0, 0, 0}};
constexpr uint16_t kSweepA[2] = {0x0901, 0x0900};
constexpr uint16_t kSweepB[2] = {0x0700, 0x0700};
// Rows go by the hitter's score row, columns by the enemy's variant. The fixture passes the first
// row's address, so row 3, variant 1 is the eighth byte: 208 here and 140 in kScore2.
constexpr uint8_t kScore1[4][2] = {{60, 96}, {96, 140}, {116, 132}, {140, 208}};
constexpr uint8_t kScore2[4][2] = {{32, 60}, {60, 96}, {84, 116}, {96, 140}};

// SetUp clears both counters. They let a test show that a substate or reaction handler ran, or
// that a refused dispatch reached neither.
uint32_t g_substate_runs, g_reaction_runs;
void CountSub(const EnemyType&, uint32_t) { ++g_substate_runs; }
void CountReaction(const EnemyType&, uint32_t) { ++g_reaction_runs; }
// State bytes step by 2, so these two entries answer kSub 0 and 2, and the three reactions answer
// kReaction 0, 2 and 4. The next even value, or an odd one, has no entry.
constexpr EnemyStep kSubs[2] = {CountSub, CountSub};
constexpr EnemyStep kReacts[3] = {CountReaction, CountReaction, CountReaction};
// In routine 4 the substate byte selects from this list by twos: 0 launch, 2 fall, 4 slide, 6
// vanish.
constexpr EnemyStep kDefeat[4] = {birch_enemy_defeat_launch, birch_enemy_defeat_fall, birch_enemy_defeat_slide,
                                  birch_enemy_defeat_vanish};
// One held frame of 8 passes for each of the defeat's animations.
uint32_t DefeatAnims(uint32_t which) {
  // The storage is static because the returned addresses point into it and enemies keep using them
  // after the call. The chains are written once, on the first call.
  static uint8_t area[128];
  static const std::array<uint32_t, 3> chains = [] {
    ChainWriter w(area, sizeof area, EnemyFigureAttribute(7), kEnemyFigurePartList);
    uint32_t c[3];
    // The three chains differ in their last byte, 50, 51 and 52, so they can be told apart;
    // otherwise they are alike.
    for (uint32_t i = 0; i < 3; ++i) c[i] = w.Chain({{0x0406, 8, 0, 0, uint8_t(50 + i)}}, ChainEnd::kHold, kMark39);
    return std::to_array(c);
  }();
  // The remainder keeps a larger selector inside the array; 3 wraps to chain 0.
  return chains[which % 3];
}

const EnemyType kFixture = {
    .type = 0, .variants = 2, .vitality = kVit, .offsets_x = kOffX, .offsets_z = kOffZ,
    .hit_rows = kHit, .stun_rows = kStunRows, .limit_rows = kLimits,
    .spark_variant = 0, .spark_dx = 8, .spark_dy = 32, .spark_sound = 59, .defeat_sound = 52,
    .sound_after_award = false, .award_counts = false, .step_speed = 7, .short_main = false,
    .drop_table_low = 7, .drop_table_high = 7, .drops_low = kLow, .drops_high = kHigh,
    .sweep_a = kSweepA, .sweep_b = kSweepB, .score_first = kScore1[0], .score_second = kScore2[0],
    .substates = kSubs, .substate_count = 2, .reactions = kReacts, .reaction_count = 3,
    .defeat = kDefeat, .defeat_count = 4,
    .model = {0x38000, -0x3800, 0x28000, 1, true, true, 4, kAnimDefeatLying},
    .defeat_anim = DefeatAnims, .init_own = nullptr, .init_after = nullptr, .per_pass = nullptr,
    .guard = nullptr,
};

// ---- The board ---------------------------------------------------------------------------------

class BirchEnemyFrame : public ::testing::Test {
 protected:
  // Tests with a case table also call this by hand at the top of their loop, so it has to reset
  // whatever a case can leave behind: pools, queues, the diagnostics and the two counters.
  void SetUp() override {
    FreshBoard();
    birch_obj_pools_init();
    birch_enemy_diag = {};
    g_substate_runs = g_reaction_runs = 0;
    // 0xFFFF matches none of the award words the tests expect, so an unwritten slot cannot pass
    // for a posted command.
    for (uint32_t i = 0; i < 32; ++i) wr16(A5(kCmdQueue + 2 * i), 0xFFFF);
    wr16(A5(kAggressionPeriod), 100);
    // Player 1 in play, the hitter.
    wr8(PlayerRecord(0) + kStatus, 1);
    // 80 lies above the 20 at which the drops change tables, so a test that wants the low table
    // has to lower it.
    wr16(PlayerRecord(0) + kVitality, 80);
    wr16(PlayerRecord(0) + kXi, 160);
    wr16(PlayerRecord(0) + kZi, 60);
  }
  // A null sd_ means Unlock was not called and there is nothing to undo. The pointer is not
  // cleared here, so a test that calls TearDown itself must null it, or the framework's own call
  // would release the data a second time.
  void TearDown() override {
    if (sd_ != nullptr) {
      CSystemData::Release();
      DestroyTitleSettings();
    }
  }
  // An enemy from pool A, initialised.
  uint32_t Enemy(uint32_t variant = 0) {
    // The allocator leaves the new record's address in cpu.a1. It must be copied before the next
    // allocation overwrites it.
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    // Variant, position and target are written before the entry call because this first pass is
    // the one that initialises the record, picking its table rows by variant.
    wr8(o + kVariant, variant);
    wr16(o + kXi, 200);
    wr16(o + kZi, 60);
    wr16(o + kTarget, BirchHandleOf(PlayerRecord(0)));
    birch_enemy_entry(kFixture, o);
    return o;
  }
  // A player's blow as the hit pass leaves it.
  void Hit(uint32_t o, uint32_t vitality, uint32_t effect = 1, uint32_t player = 0) {
    wr16(o + kVitality, vitality);
    wr16(o + kHitter, BirchHandleOf(PlayerRecord(player)));
    wr8(o + kPlayerRef, player);
    wr8(o + kEffect, effect);
  }
  void Unlock(bool on) {
    // The settings exist before the system data is acquired, and TearDown undoes the two in the
    // reverse order.
    CreateTitleSettings();
    ResetTitleSettings();
    sd_ = CSystemData::Acquire();
    sd_->collectibles.switches.data()[47] = on ? 1 : 0;
  }
  std::vector<uint16_t> Commands() {
    std::vector<uint16_t> v;
    // The write position counts bytes, not words: three posted awards leave it at 6, hence the
    // step of 2.
    for (uint32_t i = 0; i < rd16(A5(kCmdWrite)); i += 2) v.push_back(rd16(A5(kCmdQueue + i)));
    return v;
  }
  std::vector<uint16_t> Sounds() {
    std::vector<uint16_t> v;
    for (uint32_t i = 0; i < rd16(A5(kSoundWrite)); i += 2) v.push_back(rd16(A5(kSoundRing + i)));
    return v;
  }
  // Pool C's objects in use, by type.
  std::vector<uint32_t> PoolC() {
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < 30; ++i)
      if (birch_obj_diag.in_pool[32 + i] == 0) v.push_back(rd8(A5(kPoolC) + i * kObjectBytes + kType));
    return v;
  }
  // Valid for a pool A address only, since the index is worked out from that pool's base.
  bool Free(uint32_t o) { return birch_obj_diag.in_pool[(o - A5(kPoolA)) / kObjectBytes] != 0; }
  CSystemData* sd_ = nullptr;
};

TEST_F(BirchEnemyFrame, InitialiseSetsTheTablesVitalityAndAggression) {
  // Variant 1 is used so that a read of row 0 would show: vitality 56 rather than 40, level limit
  // 3 rather than 2.
  const uint32_t o = Enemy(1);
  EXPECT_EQ(rd8(o + kRoutine), 2);
  EXPECT_EQ(rd8(o + kStatus), 1);
  EXPECT_EQ(rd16(o + kVitality), 56);
  EXPECT_EQ(rd16(o + kVitalityShown), 56);
  EXPECT_EQ(rd8(o + kLevel), 1);
  EXPECT_EQ(rd8(o + kLevelLimit), 3);
  EXPECT_EQ(rd16(o + kLevelPeriod), 100);
  EXPECT_EQ(rd32(o + kHitRow), Addr(kHit[1]));
  EXPECT_EQ(rd32(o + kLimitRow), Addr(kLimits[1]));
  EXPECT_EQ(rd32(o + kStepTable), BirchStepTable(7));
}

TEST_F(BirchEnemyFrame, AggressionNeverPassesVariantPlusTwo) {
  for (uint32_t variant = 0; variant < 2; ++variant) {
    const uint32_t o = Enemy(variant);
    // 1000 passes are many times the period of 100, so the level has had time to run into its
    // limit, 2 for variant 0 and 3 for variant 1. Testing for equality also shows that it does
    // rise.
    for (int pass = 0; pass < 1000; ++pass) birch_enemy_entry(kFixture, o);
    EXPECT_EQ(rd8(o + kLevel), variant + 2);
  }
}

TEST_F(BirchEnemyFrame, AKillingHitAwardsInTheHittersOrderAndReturnsTheEnemy) {
  struct Case {
    uint8_t player, row, variant;
    std::vector<uint16_t> commands;
    bool popup;
  };
  // The high byte of a command is 7 plus the player's index, the low byte the points. Player index
  // 1 on row 2, variant 0, posts 0x0874 (116 from kScore1) first, then 84 (0x54) from kScore2 for
  // the other two, in index order for this hitter.
  const Case cases[] = {
      {0, 0, 0, {0x073C, 0x0820, 0x0920}, false},
      {1, 2, 0, {0x0874, 0x0754, 0x0954}, true},
      {2, 3, 1, {0x09D0, 0x088C, 0x078C}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    wr8(PlayerRecord(c.player) + kStatus, 1);
    wr8(PlayerRecord(c.player) + kPlScoreRow, c.row);
    const uint32_t o = Enemy(c.variant);
    Hit(o, 0, 1, c.player);
    birch_enemy_entry(kFixture, o);
    EXPECT_EQ(Commands(), c.commands) << int(c.player);
    EXPECT_EQ(rd8(PlayerRecord(c.player) + kPlDefeatCount), 1);
    EXPECT_EQ(rd8(o + kRoutine), 4);
    EXPECT_EQ(rd8(o + kStatus), 3);
    const auto pool_c = PoolC();
    // Type 15 in pool C is the popup.
    EXPECT_EQ(std::count(pool_c.begin(), pool_c.end(), 15u), c.popup ? 1 : 0);
    // The defeat runs to its end and gives the record back.
    for (int pass = 0; pass < 600 && !Free(o); ++pass) birch_enemy_entry(kFixture, o);
    // The bound of 600 passes turns a defeat that never ends into a failure here instead of a
    // hang.
    EXPECT_TRUE(Free(o));
    EXPECT_EQ(rd8(o + kStatus), 0);
  }
}

TEST_F(BirchEnemyFrame, AwardsArePostedTwiceOnlyWithTheUnlockAndARunningGame) {
  struct Case {
    bool unlock;
    uint8_t running;
    size_t commands;
  };
  // One award makes three words, one per player. The count doubles to 6 only with the switch on
  // and kRunningGame at 2; either one alone leaves it at 3.
  for (const Case& c : {Case{false, 0, 3}, Case{false, 2, 3}, Case{true, 0, 3}, Case{true, 2, 6}}) {
    SetUp();
    Unlock(c.unlock);
    wr8(A5(kRunningGame), c.running);
    const uint32_t o = Enemy();
    Hit(o, 0);
    birch_enemy_entry(kFixture, o);
    EXPECT_EQ(Commands().size(), c.commands) << c.unlock << int(c.running);
    // Releasing inside the loop lets the next case create the settings afresh. Nulling the pointer
    // afterwards keeps the framework's final TearDown from releasing them again.
    TearDown();
    sd_ = nullptr;
  }
}

TEST_F(BirchEnemyFrame, SparksAndSoundsOfAHit) {
  struct Case {
    uint8_t effect;
    uint16_t vitality;
    std::vector<uint16_t> sounds;
    size_t sparks;
  };
  const Case cases[] = {
      {1, 20, {59, 45}, 1},
      {7, 20, {45}, 0},   // no spark and no spark sound
      {7, 0, {52}, 0},    // the defeat's sound only
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Enemy();
    // Both facings start at 0, so the 0x20 checked below can only come from the turn made while
    // the hit is handled.
    wr8(o + kFacing, 0);
    wr8(PlayerRecord(0) + kFacing, 0);
    Hit(o, c.vitality, c.effect);
    wr8(o + kInReaction, 1);
    birch_enemy_entry(kFixture, o);
    EXPECT_EQ(Sounds(), c.sounds);
    const auto pool_c = PoolC();
    EXPECT_EQ(size_t(std::count(pool_c.begin(), pool_c.end(), 2u)), c.sparks);
    EXPECT_EQ(rd8(o + kFacing), 0x20);  // turned to the hitter either way
    // A hit that leaves vitality runs the reaction once. A killing hit goes to the defeat instead,
    // although kInReaction is set.
    EXPECT_EQ(g_reaction_runs, c.vitality != 0 ? 1u : 0u);
  }
}

TEST_F(BirchEnemyFrame, DropsByTheHittersVitalityAndTheSweeps) {
  // Attack kind 9 takes row 2 of action table 7: the first word, the item.
  struct Case {
    int16_t hitter_vitality;
    uint8_t sweep, sweep2;
    std::vector<uint32_t> pool_c;  // types made, sparks aside
    size_t commands;
  };
  // Hitter vitality 19 reads kLow (type 8) and 20 reads kHigh (type 9). Sweep flag 1 drops from
  // kSweepA, flag 2 drops nothing, and the second flag drops from kSweepB; none of the sweeps
  // posts an award.
  const Case cases[] = {
      {19, 0, 0, {8}, 3}, {20, 0, 0, {9}, 3},
      {20, 1, 0, {9}, 0}, {20, 2, 0, {}, 0}, {20, 0, 1, {7}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    wr16(PlayerRecord(0) + kVitality, uint32_t(c.hitter_vitality));
    const uint32_t o = Enemy();
    // Sweep cases keep vitality at 40, so the sweep and not the blow causes the defeat. Effect 7
    // makes no spark, which leaves the drop alone in pool C.
    Hit(o, c.sweep || c.sweep2 ? 40 : 0, 7);
    wr8(o + kAttackKind, 9);
    wr8(A5(kSweepFlag), c.sweep);
    wr8(A5(kSweepFlag2), c.sweep2);
    birch_enemy_entry(kFixture, o);
    EXPECT_EQ(PoolC(), c.pool_c) << c.hitter_vitality << int(c.sweep) << int(c.sweep2);
    EXPECT_EQ(Commands().size(), c.commands);
    EXPECT_EQ(rd8(o + kRoutine), 4);
  }
}

TEST_F(BirchEnemyFrame, TheVanishStateBlinksAndEndsOnItsFrameTime) {
  const uint32_t o = Enemy();
  wr8(o + kRoutine, 4);
  wr8(o + kSub, 6);
  // Counted down once a pass: 5 becomes 1 after the four passes below, and the fifth pass ends the
  // state.
  wr16(o + kFrameTime, 5);
  std::vector<int> drawn;
  for (uint32_t pass = 0; pass < 4; ++pass) {
    wr8(A5(kPassCounter), pass);
    // The draw count adds up over the passes, so the difference tells whether this one drew. With
    // the counter at 0 to 3, the odd passes draw.
    const uint32_t before = rd8(A5(kDrawCount));
    birch_enemy_entry(kFixture, o);
    drawn.push_back(int(rd8(A5(kDrawCount)) - int(before)));
  }
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_FALSE(Free(o));
  birch_enemy_entry(kFixture, o);  // the duration is 1 now
  EXPECT_TRUE(Free(o));
}

TEST_F(BirchEnemyFrame, ByteOutsideItsTableReleasesTheEnemyWithOneReport) {
  struct Case {
    uint32_t field;
    uint8_t value;
  };
  // Two kinds of bad byte are tried: one past the end (kSub 4 with two entries, kReaction 6 with
  // three, kVariant 2 with two) and an odd one, which falls between entries.
  const Case cases[] = {{kRoutine, 8}, {kRoutine, 3}, {kSub, 4}, {kSub, 1}, {kReaction, 6}, {kVariant, 2}};
  for (const Case& c : cases) {
    SetUp();
    // A bad variant has to be in place before the initialising pass, so this case takes a raw
    // record. The others spoil a record that is already initialised.
    const uint32_t o = c.field == kVariant ? ([&] {
      birch_obj_alloc_a();
      return cpu.a1;
    })()
                                           : Enemy();
    wr8(o + c.field, c.value);
    // The reaction byte is looked up only while this flag is set; without it the bad value would
    // go unnoticed.
    if (c.field == kReaction) wr8(o + kInReaction, 1);
    birch_enemy_entry(kFixture, o);
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u) << c.field << " " << int(c.value);
    EXPECT_TRUE(Free(o));
    EXPECT_EQ(g_substate_runs + g_reaction_runs, 0u);
  }
}

TEST_F(BirchEnemyFrame, AHitterLinkThatLeadsNowhereIsNotFollowed) {
  struct Case {
    uint16_t handle;
    bool counted;
  };
  const uint32_t player = BirchHandleOf(PlayerRecord(0));
  const Case cases[] = {{uint16_t(player), true}, {0, false}, {uint16_t(player + 2), false},
                        {uint16_t(BirchHandleOf(PlayerRecord(1))), false}};  // player 2 is not present
  for (const Case& c : cases) {
    SetUp();
    wr8(PlayerRecord(0) + kFacing, 0);
    const uint32_t o = Enemy();
    Hit(o, 0);
    // Only the handle that Hit wrote is replaced; the player byte stays 0. That separates what
    // follows the link, the defeat count and the turn, from the score, which goes by the byte.
    wr16(o + kHitter, c.handle);
    birch_enemy_entry(kFixture, o);
    EXPECT_EQ(rd8(PlayerRecord(0) + kPlDefeatCount), c.counted ? 1 : 0) << c.handle;
    EXPECT_EQ(rd8(o + kFacing), c.counted ? 0x20 : 0);
    EXPECT_EQ(Commands().size(), 3u);  // the score goes to the player byte's player all the same
  }
}

TEST_F(BirchEnemyFrame, AnObjectThatStrikesAllEnemiesIsNoPlayerToCountOrScoreFor) {
  // The hitter a pool C object (the hit on all enemies names it): its
  // neighbour's bytes past its 192 stay as they were, the award takes row 0.
  birch_obj_alloc_c();
  const uint32_t bomb = cpu.a1;
  // The object is live, so it is refused for not being a player and not for being free.
  wr8(bomb + kStatus, 1);
  wr8(bomb + kPlDefeatCount, 0);  // byte 43 of the next record
  // If this row were believed, the first award would be 140 (0x8C) from row 3 instead of row 0's
  // 60 (0x3C).
  wr8(bomb + kPlScoreRow, 3);
  const uint32_t o = Enemy();
  Hit(o, 0, 7);
  wr16(o + kHitter, BirchHandleOf(bomb));
  birch_enemy_entry(kFixture, o);
  EXPECT_EQ(rd8(bomb + kPlDefeatCount), 0);
  EXPECT_EQ(Commands(), (std::vector<uint16_t>{0x073C, 0x0820, 0x0920}));
}

TEST_F(BirchEnemyFrame, APartnerIsFollowedOnlyWhenLiveOfItsTypeAndLinkedBack) {
  struct Case {
    const char* what;
    bool zero, active, linked;
    uint8_t type;
    bool followed;
  };
  // Each refused case breaks a single condition and keeps the others true, so a failure names the
  // check that went missing.
  const Case cases[] = {
      {"linked", false, true, true, 20, true},     {"no handle", true, true, true, 20, false},
      {"free", false, false, true, 20, false},     {"another type", false, true, true, 19, false},
      {"not linked back", false, true, false, 20, false},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Enemy();
    birch_obj_alloc_a();
    const uint32_t p = cpu.a1;
    wr8(p + kStatus, c.active ? 1 : 0);
    wr8(p + kType, c.type);
    wr16(p + kWork58, c.linked ? BirchHandleOf(o) : 0);
    const uint32_t got = Partner(o, c.zero ? 0 : BirchHandleOf(p), 20, kWork58);
    EXPECT_EQ(got, c.followed ? p : 0u) << c.what;
  }
  // A handle inside a record or outside the pools leads nowhere.
  const uint32_t o = Enemy();
  EXPECT_EQ(Partner(o, BirchHandleOf(A5(kPoolA)) + 2, 20, kWork58), 0u);
  EXPECT_EQ(Partner(o, BirchHandleOf(PlayerRecord(0)), 20, kWork58), 0u);
}

// An entry is 4 bytes, X word then Z word, with speed in quarters. Speed 7 is 1.75, so direction 8
// has X 256 * 1.75 = 448 and direction 0 has Z 128 * 1.75 = 224. Diagonals are not multiples of
// the rounded 1.0 entry: at 2.0 X is 361, not 360.
TEST(BirchStepTables, TheFamilyBySpeed) {
  struct Case {
    uint32_t quarters;
    int16_t x8, z0, x4, z4;
  };
  // 1.0: direction 8 = (256, 0), 0 = (0, 128), 4 = (180, 90).
  const Case cases[] = {{4, 256, 128, 180, 90}, {8, 512, 256, 361, 180}, {7, 448, 224, 315, 157}, {192, 12288, 6144, 8664, 4320}};
  for (const Case& c : cases) {
    const uint32_t t = BirchStepTable(c.quarters);
    // A speed outside the family yields 0, so the address is checked before anything is read
    // through it.
    ASSERT_NE(t, 0u);
    EXPECT_EQ(int16_t(rd16(t + 4 * 8)), c.x8);
    EXPECT_EQ(int16_t(rd16(t + 2)), c.z0);
    EXPECT_EQ(int16_t(rd16(t + 4 * 4)), c.x4);
    EXPECT_EQ(int16_t(rd16(t + 4 * 4 + 2)), c.z4);
    EXPECT_EQ(int16_t(rd16(t + 4 * 24)), -c.x8);
  }
  EXPECT_EQ(BirchStepTable(13), 0u);  // 3.25 is not in the family
}

}  // namespace

// ---- The types -------------------------------------------------------------------------------

namespace types {

// The random index whose next byte has these low bits (mask 15 or 31).
void NextRandom(uint32_t value, uint32_t mask) {
  // The consumer steps the index before it reads, so the index is left one short of the wanted
  // byte; the & 255 lets 255 lead to entry 0. Only the next pick is fixed, so call this right
  // before the deciding pass. FAIL marks the test but returns from this helper alone.
  for (uint32_t i = 0; i < 256; ++i)
    if ((birch_random_table()[(i + 1) & 255] & mask) == value) {
      birch_sys.random_index = uint8_t(i);
      return;
    }
  FAIL() << value;
}

class BirchEnemyTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshBoard();
    birch_obj_pools_init();
    birch_enemy_diag = {};
    // A long period keeps the aggression level from rising during these short tests.
    wr16(A5(kAggressionPeriod), 1000);
    const uint32_t p = PlayerRecord(0);
    wr8(p + kStatus, 1);
    wr16(p + kVitality, 80);
    wr16(p + kXi, 200);
    wr16(p + kZi, 60);
  }
  // An enemy of a type from pool A, initialised at (x, z), entry mode `mode`.
  uint32_t Enemy(const EnemyType& t, int32_t x, int32_t z, uint32_t mode = 2) {
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    // Type and entry mode are written before the first pass, which initialises the record.
    wr8(o + kType, t.type);
    wr8(o + kSubvariant, mode);
    wr16(o + kXi, uint32_t(x));
    wr16(o + kZi, uint32_t(z));
    wr16(o + kTarget, BirchHandleOf(PlayerRecord(0)));
    birch_enemy_entry(t, o);
    return o;
  }
  // A pass of the walk state on which the walk timer runs out: the decision.
  void Decide(const EnemyType& t, uint32_t o, uint32_t timer) {
    // Substate 2, step 0 is the walk. A timer of 1 runs out on this pass. The timer's field
    // depends on the type: kW178 for kEnemy0 and kEnemy2, kW177 for kEnemy1.
    wr8(o + kSub, 2);
    wr8(o + kStep4, 0);
    wr8(o + timer, 1);
    birch_enemy_entry(t, o);
  }
  uint32_t Tile(uint32_t o) { return rd16(rd32(o + kFrame) + 14); }
  bool Free(uint32_t o) { return birch_obj_diag.in_pool[(o - A5(kPoolA)) / kObjectBytes] != 0; }
};

TEST_F(BirchEnemyTypes, Type0DecisionWindows) {
  struct Case {
    int32_t dx, dz;
    uint32_t random, mask;  // the decision's random pick
    uint8_t sub, timer;     // +3 and the walk timer +178 after it
    uint32_t step;          // the step table taken (quarters), 0 to skip
  };
  const Case cases[] = {
      {143, 0, 3, 15, 6, 0, 0},     // the middle range: a move of the table (a wait)
      {144, 0, 3, 15, 2, 9, 6},     // beyond it: the far approach
      {-144, 0, 3, 15, 6, 0, 0},    // -144 is inside (a wait)
      {-145, 0, 3, 15, 2, 9, 6},
      {50, 12, 6, 31, 6, 0, 0},     // dz 12: in the attack lane (an attack table's wait)
      {50, 13, 6, 15, 2, 7, 6},     // dz 13: the lane moves (a walk)
      {20, 11, 0, 15, 2, 31, 6},    // close, dz 11: backs off at 1.5
      {20, 12, 0, 15, 2, 31, 7},    // close, dz 12: out of the back-off window, along X at 1.75
  };
  for (const Case& c : cases) {
    SetUp();
    // The player stands at (200, 60), so dx and dz are target minus enemy: dx 143 puts the enemy
    // at x 57, dx -145 at x 345.
    const uint32_t o = Enemy(kEnemy0, 200 - c.dx, 60 - c.dz);
    NextRandom(c.random, c.mask);
    Decide(kEnemy0, o, kW178);
    EXPECT_EQ(rd8(o + kSub), c.sub) << c.dx << "," << c.dz;
    if (c.timer != 0) {
      EXPECT_EQ(rd8(o + kW178), c.timer) << c.dx << "," << c.dz;
    }
    if (c.step != 0) {
      EXPECT_EQ(rd32(o + kStepTable), BirchStepTable(c.step)) << c.dx << "," << c.dz;
    }
  }
}

TEST_F(BirchEnemyTypes, Type0StunAgainstItsLimits) {
  // Variant 0's limits 24, 21, 17: heavy at 24 and above and in 17-20.
  struct Case {
    uint8_t stun;
    bool heavy;
  };
  // The values sit on both sides of each limit: 23 and 21 are light between two heavy ranges, 20
  // and 17 are heavy, and 16 is light again.
  const Case cases[] = {{24, true}, {30, true}, {23, false}, {21, false}, {20, true}, {17, true}, {16, false}, {0, false}};
  for (const Case& c : cases) {
    for (uint8_t reaction : {0, 2}) {
      SetUp();
      const uint32_t o = Enemy(kEnemy0, 100, 60);
      wr8(o + kStun, c.stun);
      wr8(o + kInReaction, 1);
      wr8(o + kReaction, reaction);
      wr8(o + kStep5, 0);
      birch_enemy_entry(kEnemy0, o);
      if (reaction == 0) {
        EXPECT_EQ(Tile(o), sp::FoeTile(0, c.heavy ? sp::kFoeHeavy : sp::kFoeFlinch)) << int(c.stun);
      } else {
        // The knock-back: a launch (airborne, the stun cleared) or a slide.
        EXPECT_EQ(rd8(o + kAirborne), c.heavy ? 1 : 0) << int(c.stun);
        EXPECT_EQ(rd8(o + kStep5), c.heavy ? 4 : 2);
        EXPECT_EQ(rd8(o + kStun), c.heavy ? 0 : c.stun);
      }
    }
  }
}

TEST_F(BirchEnemyTypes, Type1DecisionWindows) {
  struct Case {
    int32_t dx, dz;
    uint32_t random, mask;
    uint8_t sub, wait, walk;  // +3, the wait +178 and the walk timer +177 after it
  };
  // The lane takes dz -7 to 8 and the close range still holds dx -16, so neither edge is mirrored.
  // The length of the wait, 40 or 50, tells which table was read.
  const Case cases[] = {
      {50, 8, 5, 31, 10, 40, 0},   // dz 8: the attack table (its wait of 40)
      {50, 9, 5, 15, 10, 50, 0},   // dz 9: the lane moves (their wait of 50)
      {50, -7, 5, 31, 10, 40, 0},
      {50, -8, 5, 15, 10, 50, 0},
      {-16, 0, 5, 31, 2, 0, 23},   // dx -16: close, backs off
      {-17, 0, 5, 31, 10, 40, 0},  // dx -17: the attack table
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Enemy(kEnemy1, 200 - c.dx, 60 - c.dz);
    NextRandom(c.random, c.mask);
    Decide(kEnemy1, o, kW177);
    EXPECT_EQ(rd8(o + kSub), c.sub) << c.dx << "," << c.dz;
    if (c.sub == 10) {
      EXPECT_EQ(rd8(o + kW178), c.wait) << c.dx << "," << c.dz;
    } else {
      EXPECT_EQ(rd8(o + kW177), c.walk) << c.dx << "," << c.dz;
    }
  }
}

TEST_F(BirchEnemyTypes, Type1RushStrikesAgainOnlyWhenItsFirstBlowConnected) {
  for (bool connected : {false, true}) {
    SetUp();
    // The target far off: a decision only walks.
    wr16(PlayerRecord(0) + kXi, 600);
    const uint32_t o = Enemy(kEnemy1, 300, 60);
    wr8(o + kSub, 6);
    wr8(o + kStep4, 0);
    wr8(o + kW177, 1);
    birch_enemy_entry(kEnemy1, o);  // attack B starts
    ASSERT_EQ(rd8(o + kStep4), 2);
    int pass = 0;
    for (; pass < 100 && rd8(o + kStep4) == 2; ++pass) {
      // The connection is flagged only while the attack box is out, the time at which a real blow
      // could land.
      if (connected && rd16(o + kAttackBox) != 0) wr8(o + kConnected, 1);
      birch_enemy_entry(kEnemy1, o);
    }
    ASSERT_LT(pass, 100);
    // Substate 4 is the second blow; 2 is a return to the walk.
    EXPECT_EQ(rd8(o + kSub), connected ? 4 : 2) << connected;
  }
}

TEST_F(BirchEnemyTypes, AFlinchInTheAirBecomesALaunch) {
  struct Case {
    const EnemyType* type;
    uint32_t field;  // what puts it in the air
    uint32_t value;
    uint32_t vy;     // the launch's Y speed
  };
  const Case cases[] = {{&kEnemy1, kAirborne, 1, 0x49000}, {&kEnemy2, kYi, 12, 0x3A000}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Enemy(*c.type, 100, 60);
    // Height is cleared first, so just the field under test puts the enemy in the air: the
    // airborne flag for kEnemy1, a height of 12 for kEnemy2.
    wr16(o + kYi, 0);
    if (c.field == kYi) wr16(o + kYi, c.value);
    else wr8(o + c.field, c.value);
    wr8(o + kInReaction, 1);
    wr8(o + kReaction, 0);
    wr8(o + kStep5, 0);
    birch_enemy_entry(*c.type, o);
    EXPECT_EQ(rd8(o + kReaction), 4) << int(c.type->type);
    EXPECT_EQ(rd32(o + kVy), c.vy);
    EXPECT_EQ(rd8(o + kStep5), 2);
  }
}

TEST_F(BirchEnemyTypes, Type2BackOffWindow) {
  struct Case {
    int32_t dx;
    uint8_t sub, timer;
  };
  // Column 3 of the attack table: the grab.
  const Case cases[] = {{30, 2, 15}, {31, 12, 0}, {-32, 2, 15}, {-33, 12, 0}};
  // The back-off covers dx -32 to 30 and walks for 15 passes at 5 quarters, 1.25. One unit further
  // on either side, the same random pick leads to the grab, substate 12.
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Enemy(kEnemy2, 200 - c.dx, 60);
    wr8(o + kFacing, rd8(o + 188));  // no turn on the way
    NextRandom(3, 31);
    Decide(kEnemy2, o, kW178);
    EXPECT_EQ(rd8(o + kSub), c.sub) << c.dx;
    if (c.sub == 2) {
      EXPECT_EQ(rd8(o + kW178), c.timer);
      EXPECT_EQ(rd32(o + kStepTable), BirchStepTable(5));
    }
  }
}

TEST_F(BirchEnemyTypes, Type2GrabsOnlyAPlayerItsBlowSeized) {
  struct Case {
    int link;  // 0 none, 1 player 1, 2 player 2 (not in play), 3 a pool A record
    bool grabs;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{3, false}}) {
    SetUp();
    const uint32_t o = Enemy(kEnemy2, 150, 60);
    const uint32_t other = Enemy(kEnemy2, 300, 60);
    // The last link names a live enemy, so a valid handle is not enough: it must belong to a
    // player in play.
    const uint32_t links[4] = {0, BirchHandleOf(PlayerRecord(0)), BirchHandleOf(PlayerRecord(1)), BirchHandleOf(other)};
    wr8(o + kSub, 12);
    wr8(o + kGrab, 1);
    wr16(o + kHitter, links[c.link]);
    birch_enemy_entry(kEnemy2, o);
    EXPECT_EQ(rd8(o + kSub), c.grabs ? 14 : 12) << c.link;
    // A grab is recorded on both sides: the enemy moves on to substate 14, while the player gets
    // the enemy's handle and its own grab flag.
    EXPECT_EQ(rd16(PlayerRecord(0) + kPlGrabber), c.grabs ? BirchHandleOf(o) : 0u);
    EXPECT_EQ(rd8(PlayerRecord(0) + kGrab), c.grabs ? 1 : 0);
  }
}

TEST_F(BirchEnemyTypes, Type2DeathBurstAsFarAsPoolCGoes) {
  struct Case {
    uint32_t free;
    std::vector<int32_t> xs;
  };
  // The pieces appear at the enemy's x, then 32 to the right, then 32 to the left. With two
  // records left the last is dropped, and with none the defeat still moves on to substate 6.
  const Case cases[] = {{30, {100, 132, 68}}, {2, {100, 132}}, {0, {}}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Enemy(kEnemy2, 100, 60);
    std::vector<uint32_t> taken;
    while (rd8(A5(kPoolFreeCounts + 2)) > c.free) {
      birch_obj_alloc_c();
      // Type 99 keeps the fillers from being counted as burst pieces, which are type 31.
      wr8(cpu.a1 + kType, 99);
    }
    wr8(o + kRoutine, 4);
    wr8(o + kSub, 4);
    wr16(o + kFrameTime, 2);
    birch_enemy_entry(kEnemy2, o);
    std::vector<int32_t> xs;
    // Pool C hands out its highest record first, so walking down gives the pieces in the order
    // they were made.
    for (uint32_t i = 30; i-- > 0;) {
      const uint32_t r = A5(kPoolC) + i * kObjectBytes;
      if (birch_obj_diag.in_pool[32 + i] == 0 && rd8(r + kType) == 31) xs.push_back(int16_t(rd16(r + kXi)));
    }
    EXPECT_EQ(xs, c.xs) << c.free;
    EXPECT_EQ(rd8(o + kSub), 6);
    EXPECT_EQ(rd8(o + kStatus), 1);  // a defeated wrestler stays open to hits
  }
}

TEST_F(BirchEnemyTypes, Type2StuntRunnerFallsToAnyHit) {
  const uint32_t o = Enemy(kEnemy2, 100, 60, 4);
  // Entry mode 4 starts with vitality 1 under a maximum of 8, so a single point of damage is
  // enough.
  EXPECT_EQ(rd16(o + kVitalityMax), 8);
  EXPECT_EQ(rd16(o + kVitality), 1);
  wr16(o + kVitality, 0);
  wr16(o + kHitter, BirchHandleOf(PlayerRecord(0)));
  birch_enemy_entry(kEnemy2, o);
  EXPECT_EQ(rd8(o + kRoutine), 4);
  EXPECT_EQ(rd8(PlayerRecord(0) + kPlDefeatCount), 1);  // counted by the award
}

TEST_F(BirchEnemyTypes, AnEntryModeOutsideItsTableReleasesTheEnemy) {
  struct Case {
    const EnemyType* type;
    uint8_t mode;
    bool refused;
  };
  // For each type the last accepted mode is paired with the one after it: 6 and 7, 9 and 10, 5 and
  // 6.
  const Case cases[] = {{&kEnemy0, 6, false}, {&kEnemy0, 7, true},  {&kEnemy1, 9, false},
                        {&kEnemy1, 10, true}, {&kEnemy2, 5, false}, {&kEnemy2, 6, true}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Enemy(*c.type, 100, 60, c.mode);
    birch_enemy_entry(*c.type, o);
    // Two passes have run by now, the first inside Enemy, and the count is still 1: a refused mode
    // is reported once.
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, c.refused ? 1u : 0u) << int(c.type->type) << " " << int(c.mode);
    EXPECT_EQ(Free(o), c.refused);
  }
}

TEST_F(BirchEnemyTypes, AWalkerWhoseTargetIsNotInPlayTakesTheNearestPlayer) {
  // Player 2 in play further off; the target handle names player 1 (in play
  // or not), nothing, or an enemy.
  struct Case {
    int target;  // 0 none, 1 player 1, 2 a pool A record
    bool p1_in_play;
    uint32_t chosen;
  };
  // From x 100, player 1 at 200 is nearer than player 2 at 400, so an empty handle picks player 1
  // while in play. Otherwise the choice falls to player 2.
  const Case cases[] = {{1, true, 0}, {1, false, 1}, {0, false, 1}, {2, false, 1}, {0, true, 0}};
  for (const EnemyType* t : {&kEnemy0, &kEnemy1, &kEnemy2}) {
    for (const Case& c : cases) {
      SetUp();
      wr8(PlayerRecord(0) + kStatus, c.p1_in_play ? 1 : 0);
      wr8(PlayerRecord(1) + kStatus, 1);
      wr16(PlayerRecord(1) + kXi, 400);
      wr16(PlayerRecord(1) + kZi, 60);
      const uint32_t o = Enemy(*t, 100, 60);
      const uint32_t handles[3] = {0, BirchHandleOf(PlayerRecord(0)), BirchHandleOf(A5(kPoolA + 5 * kObjectBytes))};
      // This comes after Enemy, which has already pointed the target at player 1.
      wr16(o + kTarget, handles[c.target]);
      wr8(o + kSub, 2);
      wr8(o + (t == &kEnemy1 ? kW177 : kW178), 20);  // no decision on this pass
      birch_enemy_entry(*t, o);
      EXPECT_EQ(rd16(o + kTarget), BirchHandleOf(PlayerRecord(c.chosen))) << int(t->type) << " " << c.target;
    }
  }
}

TEST_F(BirchEnemyTypes, AnEnemyThatLeavesLetsGoOfAHeldPlayer) {
  const uint32_t o = Enemy(kEnemy2, 100, 60);
  wr8(o + kGrab, 1);
  // Routine 6 gives the record back in one pass without going through the defeat, so the grab flag
  // must be cleared on this path too.
  wr8(o + kRoutine, 6);
  birch_enemy_entry(kEnemy2, o);
  EXPECT_TRUE(Free(o));
  EXPECT_EQ(rd8(o + kGrab), 0);
}

}  // namespace types
