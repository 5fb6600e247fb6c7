// Enemy types 3 (the brawler and its boss), 4 and 10 and the tethered
// companions 19 and 20, run through the object type table on a board of
// their own: their windows and bands as tables of cases, the guard, the
// boss's fight to the round's end, the entry modes that need more players,
// the volley thrower, and the companions' strikes, items and exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "titles/birch/enemies/enemy_types.h"
#include "titles/birch/enemies/type3.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::en;
using namespace birchtest;

// Objects are run through BirchObjTypeTable by their type byte, as one pass each, on a board with
// a single player. New builds an enemy and runs its set-up pass; DecideNext or Blow then prepares
// a decision or a hit, NextRandom fixes the draw, and Run lets the enemy act on it. Many tests
// sweep all 16 values of a draw and compare the set of columns that lead to a guard or a roll,
// which pins the odds exactly. The companion tests instead write their parent's record by hand and
// run only the companion. The two constants are byte offsets into a player's record.
constexpr uint32_t kPlRoundDoneByte = 221, kPlBoss = 225;

class BirchEnemyTypes3To10 : public ::testing::Test {
 protected:
  // Loops call this again for each case, so a pool filled or a player moved by one case does not
  // reach the next. Player 1 is put at X 160, to the left of an enemy at the default X 200.
  void SetUp() override {
    FreshBoard();
    birch_obj_pools_init();
    birch_enemy_diag = {};
    for (uint32_t i = 0; i < 32; ++i) wr16(A5(kCmdQueue + 2 * i), 0xFFFF);
    wr16(A5(kAggressionPeriod), 1000);
    wr8(A5(kPlayerCount), 1);
    wr8(A5(kStage), 1);
    Player(0, 160, 60);
  }
  // A player in play and in action at X, Z.
  uint32_t Player(uint32_t i, int32_t x, int32_t z) {
    const uint32_t p = PlayerRecord(i);
    wr8(p + kStatus, 1);
    wr8(p + kRoutine, 2);
    wr8(p + kPlSlot, i);
    wr16(p + kVitality, 80);
    wr16(p + kXi, uint32_t(x));
    wr16(p + kZi, uint32_t(z));
    return p;
  }
  // An object of pool A as a stage event leaves it, then its first pass.
  uint32_t New(uint32_t type, uint32_t variant, uint32_t mode, int32_t x = 200, int32_t z = 60) {
    // The routine and the work byte are cleared as words, so the byte after each is cleared too.
    // The set-up pass may release the object again; its address is returned all the same, so tests
    // of refused entries ask Free before reading the record.
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    wr8(o + kStatus, 1);
    wr16(o + kRoutine, 0);
    wr16(o + kWork4, 0);
    wr8(o + kType, type);
    wr8(o + kVariant, variant);
    wr8(o + kSubvariant, mode);
    wr16(o + kXi, uint32_t(x));
    wr16(o + kZi, uint32_t(z));
    wr16(o + kTarget, BirchHandleOf(PlayerRecord(0)));
    Run(o);
    return o;
  }
  // The type is looked up at every pass, and both registers are set each time because the handlers
  // take their base and their object from them.
  static void Run(uint32_t o) {
    cpu.a5 = BirchA5();
    cpu.a0 = o;
    BirchObjTypeTable[rd8(o + kType)]();
  }
  static void NextRandom(uint32_t mask, uint32_t value) { SeedNextRandom(mask, value); }
  // The flag is nonzero while a record lies unused in its pool. The index comes from the distance
  // to the start of pool A, so this holds for pool A's objects only.
  bool Free(uint32_t o) const { return birch_obj_diag.in_pool[(o - A5(kPoolA)) / kObjectBytes] != 0; }
  // Pool C's objects in use, by type.
  std::multiset<uint32_t> PoolC() const {
    // The flags of the three pools follow one another: 0 to 15 for pool A, 16 to 31 for pool B and
    // from 32 on for pool C, whose 30 records are read here. A multiset keeps duplicates, so two
    // items of one type count as two.
    std::multiset<uint32_t> v;
    for (uint32_t i = 0; i < 30; ++i)
      if (birch_obj_diag.in_pool[32 + i] == 0) v.insert(rd8(A5(kPoolC) + i * kObjectBytes + kType));
    return v;
  }
  // A blow of player `i` that leaves the enemy at `vitality`.
  void Blow(uint32_t o, uint32_t vitality, uint32_t kind = 1, uint32_t i = 0) {
    // Sets the vitality after the blow and who dealt it, but leaves the shown vitality alone. The
    // enemy's next pass finds the loss from the two and either takes it over or gives it back.
    wr16(o + kVitality, vitality);
    wr16(o + kHitter, BirchHandleOf(PlayerRecord(i)));
    wr8(o + kPlayerRef, i);
    wr8(o + kAttackKind, kind);
    wr8(o + kEffect, 1);
  }
  // The walk state, deciding on its next pass, toward the player at dx, dz.
  void DecideNext(uint32_t o, int32_t dx, int32_t dz) {
    // Moves the player and not the enemy, so dx and dz are exact distances from wherever the
    // set-up pass left the enemy. Byte 177 at 1 makes the walk run out in the next pass.
    wr16(PlayerRecord(0) + kXi, uint32_t(S16(o, kXi) + dx));
    wr16(PlayerRecord(0) + kZi, uint32_t(S16(o, kZi) + dz));
    wr8(o + kSub, 2);
    wr8(o + kStep4, 0);
    wr8(o + 176, 100);  // no random reaction on the way
    wr8(o + 177, 1);
  }
};

// ---- Type 3 -----------------------------------------------------------------------------

TEST_F(BirchEnemyTypes3To10, Type3DecisionWindows) {
  // The cases sit on either side of each window's edge: 143 and 144 in X, 23 and 24, then 8 and 9
  // in depth. The attack window is not symmetric, since 8 is inside it and -8 is not. A mask of 0
  // marks a decision that must not use a random number at all.
  struct Case {
    int32_t dx, dz;
    uint32_t mask, value;  // the decision's random draw
    uint32_t sub, timer, timer_value;
    const char* what;
  };
  const Case cases[] = {
      {144, 0, 0, 0, 2, 177, 3, "dx 144: the far approach"},
      {143, 0, 15, 4, 16, 178, 40, "dx 143: the lane choice (its wait of 40)"},
      {100, 23, 15, 2, 16, 178, 12, "dz 23: the middle choice (its wait of 12)"},
      {100, 24, 15, 2, 2, 177, 11, "dz 24: the lane choice (its walk of 11)"},
      {80, 8, 31, 0, 4, 4, 0, "dz 8: an attack (the combo)"},
      {80, 9, 31, 0, 2, 177, 7, "dz 9: the middle choice (its walk of 7)"},
      {80, -8, 31, 0, 2, 177, 7, "dz -8: the middle choice"},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = New(3, 0, 0);
    DecideNext(o, c.dx, c.dz);
    // Taken before any seeding, so that in the case without a draw an unchanged index proves that
    // none was made.
    const uint8_t before = birch_sys.random_index;
    if (c.mask != 0) NextRandom(c.mask, c.value);
    Run(o);
    EXPECT_EQ(rd8(o + kSub), c.sub) << c.what;
    EXPECT_EQ(rd8(o + c.timer), c.timer_value) << c.what;
    if (c.mask == 0) {
      EXPECT_EQ(birch_sys.random_index, before) << c.what;
    }
  }
}

// A blow that landed leads to the next step, 0 to 2 and 2 to 4. A miss drops the combo and returns
// to the walk at step 0.
TEST_F(BirchEnemyTypes3To10, Type3ComboEndsAfterItsFirstMissedBlow) {
  struct Case {
    uint32_t step;
    bool landed;
    uint32_t sub, next_step;
  };
  // The player far away: a decision is the far approach.
  for (const Case& c : {Case{0, true, 4, 2}, Case{0, false, 2, 0}, Case{2, true, 4, 4}, Case{2, false, 2, 0}}) {
    SetUp();
    const uint32_t o = New(3, 0, 0);
    Player(0, 600, 60);
    wr8(o + kSub, 4);
    wr8(o + kStep4, c.step);
    // The state is set by hand, so the animation must be the one belonging to that step; the end
    // of the blow is read from it.
    Anim(o, t3::AnimChain(0, c.step == 0 ? t3::kBlow1 : t3::kBlow2));
    // Stops one pass short of the animation's end, so that the Run below is the pass that sees it
    // finish and looks at whether the blow connected.
    for (int i = 0; i < 100 && !(LastFrame38(o) && FrameEnds(o)); ++i) Tick(o);
    wr8(o + kConnected, c.landed ? 1 : 0);
    Run(o);
    EXPECT_EQ(rd8(o + kSub), c.sub) << c.step << c.landed;
    EXPECT_EQ(rd8(o + kStep4), c.next_step) << c.step << c.landed;
  }
}

// The band goes by the vitality left after the blow: 40 left from 45 guards on column 8, while 41
// left from 46 guards on 4 and 10. For variant 1 the number of players matters too, with 81 left
// guarding on column 4 for one player and on 8 for three.
TEST_F(BirchEnemyTypes3To10, Type3GuardsFrontalBlowsByVitalityBand) {
  struct Case {
    uint32_t variant, players, vitality;
    std::set<uint32_t> columns;
  };
  const Case cases[] = {
      {0, 1, 81, {}},       {0, 1, 80, {4, 10}}, {0, 1, 41, {4, 10}}, {0, 1, 40, {8}},
      {1, 1, 81, {4}},      {1, 3, 81, {8}},     {1, 1, 60, {8, 12}},
  };
  for (const Case& c : cases) {
    std::set<uint32_t> guarded;
    for (uint32_t column = 0; column < 16; ++column) {
      SetUp();
      wr8(A5(kPlayerCount), c.players);
      const uint32_t o = New(3, c.variant, 0);
      wr8(PlayerRecord(0) + kFacing, 0x20);  // face to face
      // Five more than what is left, so that each blow has a loss to refuse.
      wr16(o + kVitalityShown, c.vitality + 5);
      Blow(o, c.vitality);
      NextRandom(15, column);
      Run(o);
      if (rd8(o + kSub) == 22) guarded.insert(column);
    }
    EXPECT_EQ(guarded, c.columns) << "variant " << c.variant << " at " << c.vitality;
  }
}

// With 80 left and column 4 drawn, a frontal blow of kind 1 would be guarded. Each case changes
// just one of these conditions, so that condition alone must stop the guard.
TEST_F(BirchEnemyTypes3To10, Type3NeverGuardsAThrowABlowFromBehindOrWhileLocked) {
  struct Case {
    uint32_t kind, player_facing, lock;
    const char* what;
  };
  for (const Case& c : {Case{11, 0x20, 0, "attack kind 11"}, Case{1, 0, 0, "from behind"},
                        Case{1, 0x20, 136, "the guard lock"}}) {
    SetUp();
    const uint32_t o = New(3, 0, 0);
    wr8(PlayerRecord(0) + kFacing, c.player_facing);
    wr8(o + t3::kGuardLock, c.lock);
    Blow(o, 80, c.kind);
    NextRandom(15, 4);  // a guarding column
    Run(o);
    EXPECT_NE(rd8(o + kSub), 22) << c.what;
    // The shown vitality has come down to the real one, so the blow was paid for.
    EXPECT_EQ(rd16(o + kVitalityShown), 80) << c.what;
  }
}

// The guard is settled before the death: at 0 left, column 8 still guards, the 30 comes back and
// the enemy stays in routine 2 instead of falling in routine 4. The hitter's score row and chain
// are reset as well.
TEST_F(BirchEnemyTypes3To10, Type3AGuardedKillingBlowCostsNothingAndResetsTheHittersRow) {
  const uint32_t o = New(3, 0, 0);
  const uint32_t p = PlayerRecord(0);
  wr8(p + kFacing, 0x20);
  wr8(p + kPlScoreRow, 3);
  wr16(o + kVitalityShown, 30);
  Blow(o, 0);
  NextRandom(15, 8);
  Run(o);
  EXPECT_EQ(rd16(o + kVitality), 30);
  EXPECT_EQ(rd8(o + kStatus), 3);
  EXPECT_EQ(rd8(o + kSub), 22);
  EXPECT_EQ(rd8(p + kPlScoreRow), 0);
  EXPECT_EQ(rd8(p + kPlChain), 255);
  EXPECT_EQ(rd8(o + kRoutine), 2);
}

TEST_F(BirchEnemyTypes3To10, Type3BossEntryBringsThreeCompanionsWhenPoolAHasThem) {
  for (bool pool_full : {false, true}) {
    SetUp();
    Player(0, 600, 60);  // out of its reach: it waits in its taunt
    const uint32_t boss = New(3, 1, 0, 300, 70);
    // The boss already holds one of the 16 records, so the last of these calls asks an empty pool.
    // The pool has to be filled here, between the boss's set-up and its second pass, since that
    // second pass is the one that brings the companions.
    if (pool_full)
      for (int i = 0; i < 16; ++i) birch_obj_alloc_a();
    Run(boss);
    std::vector<std::pair<int32_t, int32_t>> places;
    for (uint32_t i = 0; i < 16; ++i) {
      const uint32_t c = A5(kPoolA) + i * kObjectBytes;
      if (birch_obj_diag.in_pool[i] != 0 || rd8(c + kType) != 20) continue;
      EXPECT_EQ(rd16(c + kWork58), BirchHandleOf(boss));
      places.push_back({S16(c, kXi) - 300, S16(c, kZi) - 70});
    }
    // Sorted because the places matter and not which record each companion got.
    std::sort(places.begin(), places.end());
    const std::vector<std::pair<int32_t, int32_t>> expected = {{-72, 4}, {-58, -14}, {-54, 14}};
    const std::vector<std::pair<int32_t, int32_t>> none;
    EXPECT_EQ(places, pool_full ? none : expected);
    EXPECT_EQ(rd8(boss + kStep4), 2) << "the boss enters either way";
  }
}

// The boss of stage 2 against one player: reinforcements at 120, 80 and
// 40, a hit from 125 to 30 moving the threshold only once; its fall clears
// the field and stops the clock; it rises, walks, plays its finale (the
// round won), and ends the round once every player in play has finished
// its own: once, however long its passes go on.
TEST_F(BirchEnemyTypes3To10, Type3BossFightRaisesItsFlagsInOrderAndEndsTheRoundOnce) {
  wr8(A5(kStage), 1);
  wr8(A5(kRound), 0);
  BirchRouteCounter = 2;
  const uint32_t boss = New(3, 1, 0, 200, 60);
  EXPECT_EQ(rd16(boss + kVitality), 160);
  EXPECT_EQ(rd16(boss + t3::kThreshold), 120);
  EXPECT_EQ(rd8(A5(kBanner)), 1);
  std::vector<std::string> flags;
  // Reinforcements are listed each time they are called, with the threshold as it stands after its
  // move: "reinforce 80" is the hit that passed 120. The other flags stay set, so they are noted
  // only when first seen, and the list gives their order.
  auto watch = [&] {
    if (rd8(A5(kReinforce)) != 0) {
      flags.push_back("reinforce " + std::to_string(rd16(boss + t3::kThreshold)));
      wr8(A5(kReinforce), 0);  // the stage's reinforcement takes it
    }
    auto once = [&](const std::string& name, bool set) {
      if (set && std::find(flags.begin(), flags.end(), name) == flags.end()) flags.push_back(name);
    };
    once("field cleared", rd8(A5(kSweepFlag)) == 2);
    once("clock stopped", rd8(A5(kClockStop)) != 0);
    once("round won", rd8(A5(kRoundWon)) != 0);
    once("round ended", rd8(A5(kRound)) != 0);
  };
  // Throws (kind 11), which the boss never guards.
  for (uint32_t vitality : {125u, 30u, 20u, 10u, 0u}) {
    Blow(boss, vitality, 11);
    Run(boss);
    watch();
    if (vitality == 125) {
      EXPECT_EQ(rd16(boss + t3::kThreshold), 120);
    }
    if (vitality == 30) {
      EXPECT_EQ(rd16(boss + t3::kThreshold), 80) << "one move for one hit";
    }
  }
  EXPECT_EQ(rd8(boss + kRoutine), 4);
  EXPECT_EQ(rd8(PlayerRecord(0) + kPlBoss), 1);
  // The limit ends the loop if the boss never reaches state 16, and the assertion after it then
  // fails.
  for (int pass = 0; pass < 1200 && rd8(boss + kSub) != 16; ++pass) {
    Run(boss);
    watch();
  }
  ASSERT_EQ(rd8(boss + kSub), 16);
  for (int pass = 0; pass < 20; ++pass) Run(boss);
  EXPECT_EQ(rd8(A5(kRound)), 0) << "waits for the players' round end";
  wr8(PlayerRecord(0) + kPlRoundDoneByte, 1);
  // Far more passes than the round end needs. A second one would show in the round, which must be
  // 1, and in the route counter, which must go from 2 to 1 only.
  for (int pass = 0; pass < 50; ++pass) {
    Run(boss);
    watch();
  }
  EXPECT_EQ(flags, (std::vector<std::string>{"reinforce 80", "reinforce 40", "reinforce 0", "field cleared",
                                             "clock stopped", "round won", "round ended"}));
  EXPECT_EQ(rd8(A5(kRound)), 1);
  EXPECT_EQ(rd16(A5(kFlowState)), 14);
  EXPECT_EQ(BirchRouteCounter, 1);
}

// ---- Type 4 ------------------------------------------------------------------------------

TEST_F(BirchEnemyTypes3To10, Type4EntryModesOfMorePlayers) {
  // Modes 8 and 9 are refused with one player and otherwise turn into 3 and 4, five less. Modes 10
  // to 12 turn into 8 to 10, two less, and do so even with a single player, apart from 11, which
  // is tried with two.
  struct Case {
    uint32_t mode, players;
    bool released;
    uint32_t becomes;
  };
  const Case cases[] = {{8, 1, true, 0},  {9, 1, true, 0},  {8, 2, false, 3},  {9, 3, false, 4},
                        {10, 1, false, 8}, {11, 2, false, 9}, {12, 1, false, 10}, {3, 1, false, 3}};
  for (const Case& c : cases) {
    SetUp();
    wr8(A5(kPlayerCount), c.players);
    const uint32_t o = New(4, 0, c.mode);
    EXPECT_EQ(Free(o), c.released) << c.mode << " with " << c.players;
    if (!c.released) {
      EXPECT_EQ(rd8(o + kSubvariant), c.becomes) << c.mode;
    }
  }
}

// The set-up pass and the first Run come before the count, and that Run is the first of the 130
// unseen passes; the loop covers the other 129. Both variants get 8, so the vitality here does not
// depend on the variant.
TEST_F(BirchEnemyTypes3To10, Type4LateWalkerIsUnseenFor130PassesWithVitality8) {
  for (uint32_t variant : {0u, 3u}) {
    SetUp();
    const uint32_t o = New(4, variant, 12);
    Run(o);
    EXPECT_EQ(rd16(o + kVitality), 8);
    for (int pass = 0; pass < 129; ++pass) {
      Run(o);
      ASSERT_EQ(rd8(o + kVisible), 0) << pass;
    }
    Run(o);
    EXPECT_EQ(rd8(o + kVisible), 1);
  }
}

// One fixed draw is used for all the distances, so a different outcome can only come from the
// window. 111 falls to the far actions and 112 to the lane moves; 72 is still far and 71 is close.
TEST_F(BirchEnemyTypes3To10, Type4DecisionWindows) {
  struct Case {
    int32_t dx;
    uint32_t sub, timer, value;
  };
  // Column 1 of the draw: far action 4 (a walk of 7), lane move 0 (the far
  // approach, 5), close action 4 (a wait of 60).
  for (const Case& c : {Case{111, 2, 177, 7}, Case{112, 2, 177, 5}, Case{72, 2, 177, 7}, Case{71, 14, 178, 60}}) {
    SetUp();
    const uint32_t o = New(4, 0, 5);
    DecideNext(o, c.dx, 0);
    NextRandom(31, 1);
    Run(o);
    EXPECT_EQ(rd8(o + kSub), c.sub) << c.dx;
    EXPECT_EQ(rd8(o + c.timer), c.value) << c.dx;
  }
}

// The player is straight in front or behind in depth, with dx 0. Directions 8 and 24 run right and
// left, as type 10's charge shows, so 4 and 20 each lie between the depth and a side, and the
// facing has to agree with that side.
TEST_F(BirchEnemyTypes3To10, Type4AngledChargeNeverRunsStraightAlongTheDepth) {
  struct Case {
    int32_t dz;
    uint32_t direction, facing;
  };
  for (const Case& c : {Case{40, 4, 0}, Case{-40, 20, 0x20}}) {
    SetUp();
    const uint32_t o = New(4, 0, 5);
    DecideNext(o, 0, c.dz);
    NextRandom(15, 7);  // lane move 2
    Run(o);
    EXPECT_EQ(rd8(o + kSub), 12) << c.dz;
    EXPECT_EQ(rd8(o + kDirection), c.direction) << c.dz;
    EXPECT_EQ(rd8(o + kFacing), c.facing) << c.dz;
  }
}

// The band changes between 19 and 20: 10 of the 16 columns roll below it and 6 from 20 on.
TEST_F(BirchEnemyTypes3To10, Type4LandingRollsMoreOftenBelow20) {
  for (const auto& [vitality, rolls] : {std::pair{19u, 10}, std::pair{20u, 6}}) {
    int rolled = 0;
    for (uint32_t column = 0; column < 16; ++column) {
      SetUp();
      const uint32_t o = New(4, 3, 5);
      wr16(o + kVitality, vitality);
      wr16(o + kVitalityShown, vitality);
      wr8(o + kInReaction, 1);
      wr8(o + kReaction, 4);
      wr8(o + kStep5, 4);
      wr32(o + kY, 0);
      // Height 0 and a speed of one pixel downward, in 16.16 fixed point, make the next pass the
      // one that lands, and so the one that draws for the roll.
      wr32(o + kVy, uint32_t(-0x10000));
      NextRandom(15, column);
      Run(o);
      if (rd8(o + kStep5) == 8) ++rolled;
    }
    EXPECT_EQ(rolled, rolls) << vitality;
  }
}

// Variant 3 drops type 8 for a hitter at 20, while variant 0 drops type 9 for the same hitter.
// Column 31 drops neither, so a drop also depends on the draw.
TEST_F(BirchEnemyTypes3To10, Type4DropsByVariantAndTheHittersVitality) {
  struct Case {
    uint32_t variant, hitter_vitality, kind, column;
    uint32_t type;  // the pool C type dropped, 0 none
  };
  // Kind 5 takes row 2 of action table 2: columns 0-11 give the first word.
  const Case cases[] = {{3, 20, 5, 0, 8}, {3, 20, 5, 31, 0}, {0, 20, 5, 0, 9}, {2, 80, 5, 0, 9}};
  for (const Case& c : cases) {
    SetUp();
    wr16(PlayerRecord(0) + kVitality, c.hitter_vitality);
    const uint32_t o = New(4, c.variant, 5);
    Blow(o, 0, c.kind);
    wr8(o + kEffect, 7);
    NextRandom(31, c.column);
    Run(o);
    const auto pool_c = PoolC();
    // Both item types are counted together, so a wrong item or a second one fails here. Other
    // objects in pool C are left out of the count.
    EXPECT_EQ(pool_c.count(8) + pool_c.count(9), c.type != 0 ? 1u : 0u) << c.variant << " " << c.column;
    if (c.type != 0) {
      EXPECT_EQ(pool_c.count(c.type), 1u) << c.variant;
    }
  }
}

// ---- Type 10 -----------------------------------------------------------------------------

TEST_F(BirchEnemyTypes3To10, Type10GuardsOnlyAt20OrLess) {
  for (const auto& [vitality, columns] : {std::pair{21u, std::set<uint32_t>{}}, std::pair{20u, std::set<uint32_t>{6, 10}}}) {
    std::set<uint32_t> guarded;
    for (uint32_t column = 0; column < 16; ++column) {
      SetUp();
      const uint32_t o = New(10, 0, 3);
      wr8(o + kSub, 2);
      wr8(PlayerRecord(0) + kFacing, 0x20);
      Blow(o, vitality);
      NextRandom(15, column);
      Run(o);
      if (rd8(o + kSub) == 18) {
        guarded.insert(column);
        EXPECT_EQ(rd16(o + kVitality), 24);
      }
    }
    EXPECT_EQ(guarded, columns) << vitality;
  }
}

// Every stun from 0 to 30 is tried, so the bands are exact within that range: 15 and 16 are heavy,
// 17 to 24 are light again, and 25 up to the last one tried are heavy.
TEST_F(BirchEnemyTypes3To10, Type10FlinchIsHeavyInItsTwoBands) {
  std::vector<uint32_t> heavy;
  for (uint32_t stun = 0; stun <= 30; ++stun) {
    SetUp();
    const uint32_t o = New(10, 0, 3);
    wr8(o + kInReaction, 1);
    wr8(o + kReaction, 0);
    wr8(o + kStep5, 0);
    wr8(o + kStun, stun);
    Run(o);
    if (rd8(o + kAttackId) == 17) heavy.push_back(stun);
  }
  EXPECT_EQ(heavy, (std::vector<uint32_t>{15, 16, 25, 26, 27, 28, 29, 30}));
}

// At 49 or -50 the first pass already changes to the skid, step 4. With the target 400 away the
// skid is never reached, and the timer of 50 ends the run after exactly 50 passes.
TEST_F(BirchEnemyTypes3To10, Type10ChargeSkidsNearTheTargetAndRunsAtMost50Passes) {
  struct Case {
    int32_t dx;
    int passes;  // until it leaves the charge's run
    uint32_t step;
  };
  for (const Case& c : {Case{49, 1, 4}, Case{-50, 1, 4}, Case{400, 50, 0}}) {
    SetUp();
    const uint32_t o = New(10, 0, 3);
    Player(0, 200 + c.dx, 60);
    wr8(o + kSub, 10);
    wr8(o + kStep4, 2);
    wr8(o + 177, 50);
    SetStepTable(o, 12);
    // The charge must already point at the target: 8 is right and 24 is left.
    wr8(o + kDirection, c.dx > 0 ? 8 : 24);
    int passes = 0;
    while (passes < 60 && rd8(o + kSub) == 10 && rd8(o + kStep4) == 2) {
      Run(o);
      ++passes;
    }
    EXPECT_EQ(passes, c.passes) << c.dx;
    EXPECT_EQ(rd8(o + kStep4), c.step) << c.dx;
  }
}

// The advance runs forward and the back step backward: toward -X (24)
// when the move is against the facing's side.
TEST_F(BirchEnemyTypes3To10, Type10AdvanceAndBackStepRunAlongX) {
  struct Case {
    int32_t dx, dz;
    uint32_t mask, value, direction, timer;
    const char* what;
  };
  // The advance goes toward the player, 8 with the player on the right, and the back step goes
  // away from it, 24 for the same side. The masks differ, 15 and 31, because the two moves come
  // from draws of different width.
  const Case cases[] = {
      {60, 15, 15, 15, 8, 49, "advance facing right"},   {-60, 15, 15, 15, 24, 49, "advance facing left"},
      {40, 0, 31, 4, 24, 9, "back step facing right"},   {-40, 0, 31, 4, 8, 9, "back step facing left"},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = New(10, 0, 3);
    DecideNext(o, c.dx, c.dz);
    NextRandom(c.mask, c.value);
    Run(o);
    EXPECT_EQ(rd8(o + kDirection), c.direction) << c.what;
    EXPECT_EQ(rd8(o + 177), c.timer) << c.what;
    EXPECT_EQ(rd32(o + kStepTable), BirchStepTable(12)) << c.what;
  }
}

TEST_F(BirchEnemyTypes3To10, Type10VolleyThrowerIsNeverSeenThrowsAcrossTheDepthAndLeaves) {
  const uint32_t o = New(10, 0, 8, 420, 60);
  std::vector<int32_t> zs;
  int pass = 0;
  for (; pass < 400 && !Free(o); ++pass) {
    Run(o);
    EXPECT_EQ(rd8(o + kVisible), 0);
    if (!Free(o)) {
      EXPECT_EQ(rd8(o + kStatus), 3);
    }
    // Each thrown object is noted and freed in the pass it appears. That way it is not counted
    // again in the next pass, and pool B has room for the following volley.
    for (uint32_t i = 0; i < 16; ++i) {
      if (birch_obj_diag.in_pool[16 + i] != 0) continue;
      const uint32_t b = A5(kPoolB) + i * kObjectBytes;
      // The objects are stored one less in depth than the line they are thrown at, so 31 stands
      // for 32.
      zs.push_back(S16(b, kZi) + 1);
      cpu.a0 = b;
      birch_obj_free_b();
    }
  }
  EXPECT_TRUE(Free(o));
  std::vector<int32_t> expected;
  for (int volley = 0; volley < 4; ++volley)
    for (int32_t z : {32, 48, 64, 80}) expected.push_back(z);
  EXPECT_EQ(zs, expected);
}

// Styles 9 and 10 turn into 1 and 2, eight less, when there are enough players. Styles 11 and 14
// turn into 5 and 8, six less, even with one player, and also set byte 180.
TEST_F(BirchEnemyTypes3To10, Type10StylesNineAndTenNeedMorePlayers) {
  struct Case {
    uint32_t style, players;
    bool released;
    uint32_t becomes, pairs;
  };
  for (const Case& c : {Case{9, 1, true, 0, 0}, Case{10, 1, true, 0, 0}, Case{9, 2, false, 1, 0},
                        Case{10, 3, false, 2, 0}, Case{11, 1, false, 5, 1}, Case{14, 1, false, 8, 1}}) {
    SetUp();
    wr8(A5(kPlayerCount), c.players);
    const uint32_t o = New(10, 0, c.style);
    EXPECT_EQ(Free(o), c.released) << c.style;
    if (c.released) continue;
    EXPECT_EQ(rd8(o + kSubvariant), c.becomes) << c.style;
    EXPECT_EQ(rd8(o + 180), c.pairs) << c.style;
  }
}

// ---- Stage data out of range and stale links ----------------------------------------------

TEST_F(BirchEnemyTypes3To10, ABadByteOfStageDataReleasesTheEnemyWithOneReport) {
  struct Case {
    uint32_t type, variant, mode;
  };
  for (const Case& c : {Case{3, 2, 0}, Case{3, 0, 3}, Case{4, 4, 0}, Case{4, 0, 13}, Case{10, 0, 15}, Case{10, 2, 0}}) {
    SetUp();
    const uint32_t o = New(c.type, c.variant, c.mode);
    for (int pass = 0; pass < 3 && !Free(o); ++pass) Run(o);
    EXPECT_TRUE(Free(o)) << c.type << " " << c.variant << " " << c.mode;
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u) << c.type;
  }
}

// ---- The companions ------------------------------------------------------------------------

class BirchCompanions : public BirchEnemyTypes3To10 {
 protected:
  // A parent of `type` (not run here) and its companion, linked both ways
  // as the creators link them (type 3 keeps no link back).
  std::pair<uint32_t, uint32_t> Pair(uint32_t parent_type, uint32_t companion_type, uint32_t variant = 0) {
    // The companion's set-up pass runs inside New, before the links are written, so it has no
    // parent yet. The parent is never run, so its fields keep what the test writes.
    birch_obj_alloc_a();
    const uint32_t parent = cpu.a1;
    wr8(parent + kStatus, 1);
    wr8(parent + kType, parent_type);
    wr8(parent + kSub, 0);
    wr16(parent + kTarget, BirchHandleOf(PlayerRecord(0)));
    const uint32_t c = New(companion_type, variant, 0, 150, 60);
    wr16(c + kWork58, BirchHandleOf(parent));
    if (companion_type == 19) wr16(parent + kWork58, BirchHandleOf(c));
    return {parent, c};
  }
  // A companion takes a strike by reading its parent's record: an attack box together with a frame
  // that has one tick left.
  static void Strike(uint32_t parent) {
    wr16(parent + kAttackBox, 4);
    wr16(parent + kFrameTime, 1);
  }
};

// Type 19 takes eleven strikes with a hurt animation and stays in routine 2; the twelfth sends it
// flying in routine 4. Type 20 flies at the first, so its loop never enters the check for the hurt
// state.
TEST_F(BirchCompanions, Type19TakesElevenStrikesThenFliesType20TheFirst) {
  for (const auto& [type, strikes] : {std::pair{19u, 12}, std::pair{20u, 1}}) {
    SetUp();
    const auto [parent, c] = Pair(type == 19 ? 6 : 3, type);
    for (int k = 1; k <= strikes; ++k) {
      Strike(parent);
      Run(c);
      if (k < strikes) {
        EXPECT_EQ(rd8(c + kRoutine), 2) << type << " strike " << k;
        EXPECT_EQ(rd8(c + kSub), 4) << "a hurt animation";
      }
    }
    EXPECT_EQ(rd8(c + kRoutine), 4) << type;
    EXPECT_EQ(rd8(c + kAirborne), 1);
    EXPECT_EQ(rd16(c + kHitter), BirchHandleOf(parent));
  }
}

// The speed is the same for either facing: -0x2E000 is 2.875 pixels a pass to the left. Type 19
// needs byte 47 at 1 here for a single strike to be enough.
TEST_F(BirchCompanions, ACompanionSentFlyingAlwaysFliesLeft) {
  for (uint32_t type : {19u, 20u})
    for (uint32_t facing : {0u, 0x20u}) {
      SetUp();
      const auto [parent, c] = Pair(type == 19 ? 9 : 3, type);
      wr8(c + kFacing, facing);
      wr8(c + 47, 1);
      Strike(parent);
      Run(c);
      EXPECT_EQ(int32_t(rd32(c + kVx)), -0x2E000) << type << " facing " << facing;
    }
}

TEST_F(BirchCompanions, Type19LeavesWithAnItemOnlyWhenItsParentIsHitOrFalls) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*change)(uint32_t parent);
    uint32_t target_vitality;
    uint32_t item;  // pool C type, 0 none
  };
  const Case cases[] = {
      {"parent reacts, its target at 19", [](uint32_t p) { wr8(p + kInReaction, 1); }, 19, 6},
      {"parent reacts, its target at 20", [](uint32_t p) { wr8(p + kInReaction, 1); }, 20, 8},
      {"parent falls", [](uint32_t p) { wr8(p + kStatus, 3); }, 80, 8},
      {"parent turns to other business", [](uint32_t p) { wr8(p + kSub, 2); }, 19, 0},
      {"parent gone", [](uint32_t p) { wr8(p + kType, 4); }, 19, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // The parent's target is player 2; the hitter (player 1) keeps 80.
    Player(1, 100, 60);
    wr16(PlayerRecord(1) + kVitality, c.target_vitality);
    const auto [parent, comp] = Pair(6, 19);
    wr16(parent + kTarget, BirchHandleOf(PlayerRecord(1)));
    c.change(parent);
    Run(comp);
    // The companion leaves in all five cases; what differs is the item. 19 left on the parent's
    // target gives type 6 and 20 gives type 8, while a parent that only changes its state or its
    // type gives nothing.
    EXPECT_EQ(rd8(comp + kRoutine), 4) << c.what;
    // Seeded after the pass that starts the exit, so the draw is fixed for the passes in which the
    // item is made.
    NextRandom(15, 0);
    for (int pass = 0; pass < 30; ++pass) Run(comp);
    const auto pool_c = PoolC();
    EXPECT_EQ(pool_c.size(), c.item != 0 ? 1u : 0u) << c.what;
    if (c.item != 0) {
      EXPECT_EQ(pool_c.count(c.item), 1u) << c.what;
    }
  }
}

TEST_F(BirchCompanions, Type20RunsOffRightAt3PixelsAPassAndLeavesPastTheScreen) {
  wr16(A5(kCameraX), 100);
  const auto [parent, c] = Pair(3, 20);
  wr8(parent + kInReaction, 1);
  Run(c);
  // The parent is quiet again, yet the companion has to go on leaving: the exit, once begun, is
  // not taken back.
  wr8(parent + kInReaction, 0);
  EXPECT_EQ(rd8(c + kSub), 6);
  int32_t x = S16(c, kXi);
  int passes = 0;
  while (!Free(c) && passes < 200) {
    Run(c);
    ++passes;
    if (!Free(c)) {
      EXPECT_EQ(S16(c, kXi), x + 3);
      x = S16(c, kXi);
    }
  }
  EXPECT_TRUE(Free(c));
  // The last X seen in use is within one step of 3 of the screen's right edge at 100 + 416 = 516.
  // It is neither released while a further step would still be inside, nor kept for more than a
  // step beyond.
  EXPECT_GT(x, 100 + 416 - 3);
  EXPECT_LE(x, 100 + 416 + 3);
}

}  // namespace
