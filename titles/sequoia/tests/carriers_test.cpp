// SEQUOIA's carriers and their craft: the hatch cycle's launches and rest,
// the launch a carrier above the field skips but counts, the craft kept
// without collisions until their flying routines, the type 0 craft's
// return over the top, the deck rows' and top fliers' placing, and the
// 2 x 2 craft that never turns upward.
#include "titles/sequoia/enemies/carriers.h"

#include <gtest/gtest.h>

#include <vector>

#include "titles/sequoia/data/carrier_data.h"
#include "titles/sequoia/enemies/fliers.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/enemy_fixture.h"

namespace {

const SequoiaCarrierData& Data() { return sequoia_carrier_data_of_program; }

class SequoiaCarriers : public seqtest::EnemyTest {
 protected:
  static void Step(SequoiaObject& o, int32_t id) {
    sequoia_cur_obj = &o;
    sequoia_craft_step(id);
  }
  // The general records of kind 16: the single craft launched.
  static std::vector<SequoiaObject*> Craft() {
    std::vector<SequoiaObject*> v;
    for (int32_t i = kGeneral; i < kGeneral + 16; ++i)
      if (R(i).kind == 16) v.push_back(&R(i));
    return v;
  }
  // Frames of the carrier's hatch, with the frames at which a craft left.
  static std::vector<int32_t> Launches(SequoiaObject& carrier, int32_t frames) {
    std::vector<int32_t> at;
    size_t had = Craft().size();
    for (int32_t f = 0; f < frames; ++f) {
      sequoia_cur_obj = &carrier;
      sequoia_group_step(&carrier);
      if (Craft().size() != had) at.push_back(f), had = Craft().size();
    }
    return at;
  }
};

TEST_F(SequoiaCarriers, EventsPlaceTheCarrierWithItsLaunchType) {
  const int32_t cases[][3] = {{285, 73, 3}, {174, 80, 1}, {108, 112, 0}, {211, 112, 2}, {111, 121, 0}, {235, 169, 3}};
  for (const auto& c : cases) {
    SetUp();
    sequoia_side_x = 8;
    SequoiaObject& g = Fire(c[0]);
    EXPECT_EQ(g.kind, 33) << c[0];
    EXPECT_EQ(g.hp, 24) << c[0];
    EXPECT_EQ(g.points, 79) << c[0];
    EXPECT_EQ(g.x, c[1] - 8) << c[0];
    EXPECT_EQ(g.work[2], c[2]) << c[0];
    EXPECT_EQ(g.work[0], 6) << c[0];
    EXPECT_EQ((&g)[2].y, uint8_t(g.y - 16)) << c[0];
  }
}

TEST_F(SequoiaCarriers, OneCraftEachThirtyFrameCycleAndARestOfSixtyAfterFour) {
  SequoiaObject& g = Fire(108);
  const std::vector<int32_t> at = Launches(g, 400);
  ASSERT_GE(at.size(), 6u);
  EXPECT_EQ(at[1] - at[0], 30);
  EXPECT_EQ(at[2] - at[1], 30);
  EXPECT_EQ(at[3] - at[2], 30);
  EXPECT_EQ(at[4] - at[3], 90);  // the cycle and the rest
  EXPECT_EQ(at[5] - at[4], 30);
  // Each from (x + 8, y - 8) of the carrier.
  EXPECT_EQ(Craft()[0]->x, g.x + 8);
}

TEST_F(SequoiaCarriers, ACarrierAboveTheFieldSkipsTheLaunchButCountsIt) {
  SequoiaObject& g = Fire(108);
  g.y = 40;  // top row at 296, bottom at 280: above the field
  sequoia_group_rows(&g);
  g.work[0] = 5;
  sequoia_cur_obj = &g;
  sequoia_carrier_step();
  EXPECT_TRUE(Craft().empty());
  EXPECT_EQ(g.work[1], 1);
  EXPECT_EQ(g.work[0], 0);
}

TEST_F(SequoiaCarriers, FleeingEnemiesTakeTheCarrierDown) {
  SequoiaObject& g = Fire(108);
  g.work[0] = 5;
  sequoia_enemies_flee = 1;
  sequoia_special_killer = 2;
  sequoia_cur_obj = &g;
  sequoia_carrier_step();
  sequoia_enemies_flee = 0;
  EXPECT_TRUE(Craft().empty());
  EXPECT_EQ(g.killer, 2);
  const int32_t i = sequoia_obj_index(&g);
  EXPECT_EQ(sequoia_obj_cur_script[i].raw(), sequoia_obj_death_script[i].raw());
}

TEST_F(SequoiaCarriers, CraftHaveNoCollisionsUntilTheirFlyingRoutine) {
  struct Case {
    int32_t type, first, flying;
  };
  const Case cases[] = {{0, 557, 559}, {1, 588, 590}, {2, 0, 565}, {3, 0, 575}};
  for (const Case& c : cases) {
    SetUp();
    sequoia_cur_obj = sequoia_obj_record(kGeneral + 15);
    ASSERT_TRUE(sequoia_launch(c.type, 100, 120)) << c.type;
    SequoiaObject& o = c.type == 1 ? *sequoia_obj_record(kBigArea1) : *Craft()[0];
    EXPECT_EQ(o.hit_flags, 4) << c.type;
    if (c.first != 0) {
      Step(o, c.first);
      EXPECT_EQ(o.hit_flags, 0) << c.type;
    }
    Step(o, c.flying);
    EXPECT_EQ(o.hit_flags, 3) << c.type;
  }
}

TEST_F(SequoiaCarriers, TypeZeroComesBackOverTheTopAtATablePosition) {
  SequoiaObject& o = R(kGeneral);
  for (const uint8_t r : {0, 5, 0x1F, 0xFE}) {
    o.y = 250, o.work[0] = 2;
    sequoia_rand_bytes[2] = r;
    Step(o, 558);
    EXPECT_EQ(o.y, 255);
    EXPECT_EQ(o.work[0], 16);
    EXPECT_EQ(o.x, Data().returns0[r & 15][0]) << int(r);
    EXPECT_EQ(o.work[1], Data().returns0[r & 15][1]) << int(r);
    EXPECT_EQ(sequoia_rand_bytes[2], uint8_t(r - 103));
  }
  // Below 250 it climbs on, the last phase held past the table's end.
  o.y = 100, o.work[0] = kCraftPhases - 1, o.work[1] = 1;
  Step(o, 558);
  EXPECT_EQ(o.work[0], kCraftPhases - 1);
  EXPECT_EQ(o.work[1], 0);
}

TEST_F(SequoiaCarriers, DeckRowsTakeOffInTheirOrderAfterTheirDelays) {
  Fire(207);
  const std::vector<SequoiaObject*> c = Craft();
  ASSERT_EQ(c.size(), 6u);
  const uint8_t delays[3] = {65, 33, 1};
  for (int32_t n = 0; n < 6; ++n) {
    EXPECT_EQ(c[size_t(n)]->x, n % 2 ? 192 : 176) << n;
    EXPECT_EQ(c[size_t(n)]->timer, delays[n / 2]) << n;
    EXPECT_EQ(c[size_t(n)]->work[1], 5 - n) << n;
    EXPECT_EQ(c[size_t(n)]->hit_flags, 0) << n;
  }
  // 566 makes it a deck target; 567 waits out work[1], then takes off.
  SequoiaObject& o = *c[4];
  Step(o, 566);
  EXPECT_EQ(o.hit_flags, 4);
  Step(o, 567);
  EXPECT_EQ(o.work[1], 0);
  EXPECT_EQ(o.hit_flags, 4);
  Step(o, 567);
  EXPECT_EQ(o.hit_flags, 3);
  EXPECT_EQ(o.work[1], 6);
}

TEST_F(SequoiaCarriers, TopFliersTurnEveryTickAboveDifficultyEight) {
  for (const uint8_t level : {8, 9}) {
    SetUp();
    sequoia_difficulty_level = level;
    Fire(253);
    int32_t n = 0;
    const uint8_t xs[3] = {160, 184, 208}, delays[3] = {0, 6, 12};
    for (int32_t i = kSecondPool; i < kSecondPool + kSecondPoolSize && n < 3; ++i) {
      if (R(i).kind != 16) continue;
      EXPECT_EQ(R(i).x, xs[n]);
      EXPECT_EQ(R(i).timer, delays[n]);
      EXPECT_EQ(R(i).y, 255);
      EXPECT_EQ(R(i).hit_flags, 3);
      EXPECT_EQ(R(i).work[1], 10);
      EXPECT_EQ(R(i).work[2], level > 8 ? 0 : 1);
      ++n;
    }
    EXPECT_EQ(n, 3);
  }
  sequoia_difficulty_level = 0;
}

TEST_F(SequoiaCarriers, TheTwoByTwoCraftNeverTurnsToFlyUpward) {
  // d, the group's y, where the player lies (t), and d after 592.
  struct Case {
    uint8_t d, y, px, py, after;
  };
  const Case cases[] = {
      {8, 20, 220, 120, 8},     // up-right, t below 8: 7 would fly upward, held
      {23, 20, 20, 120, 23},    // up-left, t above 23: 24 is not below 24, held
      {16, 200, 220, 10, 15},   // down-right: t below 16, d - 1
      {16, 200, 20, 10, 17},    // down-left: d + 1
      {9, 200, 120, 10, 10},    // straight down from the right of 8: d + 1
  };
  for (const Case& c : cases) {
    SetUp();
    Player(0, c.px, c.py);
    SequoiaObject* g = sequoia_obj_record(kBigArea1);
    sequoia_obj_from_template(g, *Data().launch[1]);
    g->x = 120, g->y = c.y, g->work[0] = c.d;
    sequoia_group_rows(g);
    Step(*g, 592);
    EXPECT_EQ(g->work[0], c.after) << int(c.d) << " " << int(c.px);
  }
}

}  // namespace
