// SEQUOIA's swooping fliers: where each event places them, the homing turn
// toward the nearer player and its switch between two players, the curves'
// chance shots only at their named directions, the 2 x 2 plane's circle,
// and the divers' start delays.
#include "titles/sequoia/enemies/fliers.h"

#include <gtest/gtest.h>

#include <set>

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/enemy_fixture.h"

namespace {


class SequoiaFliers : public seqtest::EnemyTest {
 protected:
  static void Step(SequoiaObject& o, int32_t id) {
    sequoia_cur_obj = &o;
    sequoia_flier_step(id);
  }
};

TEST_F(SequoiaFliers, EventsPlaceTheirKindsWithDirectionAndWork) {
  struct Case {
    int32_t event;
    uint8_t x, y, dir, kind, hp, box, points;
  };
  const Case cases[] = {
      {72, 240, 144, 16, 16, 1, 7, 23},  {71, 0, 144, 16, 16, 1, 7, 23},    {76, 240, 128, 0, 16, 1, 7, 23},
      {227, 240, 240, 16, 16, 1, 7, 23}, {190, 240, 176, 20, 16, 1, 7, 23}, {164, 64, 0, 0, 16, 1, 7, 23},
      {229, 224, 255, 16, 16, 1, 7, 23}, {246, 232, 96, 24, 32, 5, 10, 71}, {245, 240, 96, 8, 32, 5, 10, 71},
  };
  for (const Case& c : cases) {
    SetUp();
    Fire(c.event);
    const SequoiaObject& o = *sequoia_cur_obj;
    EXPECT_EQ(o.x, c.x) << c.event;
    EXPECT_EQ(o.y, c.y) << c.event;
    EXPECT_EQ(o.work[0], c.dir) << c.event;
    EXPECT_EQ(o.kind, c.kind) << c.event;
    EXPECT_EQ(o.hit_flags, 3) << c.event;
    EXPECT_EQ(o.hp, c.hp) << c.event;
    EXPECT_EQ(o.hit_w, c.box) << c.event;
    EXPECT_EQ(o.points, c.points) << c.event;
  }
}

TEST_F(SequoiaFliers, HomingTurnFacingKeepsFacingAwayTurnsPlusOne) {
  // The player straight up the field from the flier: t = 0.
  struct Case {
    uint8_t dir;
    int32_t turn;
  };
  const Case cases[] = {{0, 0}, {16, 1}, {28, 1}, {4, -1}, {15, -1}, {17, 1}};
  for (const Case& c : cases) {
    SequoiaObject o{};
    o.x = 128, o.y = 0, o.work[0] = c.dir;
    EXPECT_EQ(sequoia_flier_homing_turn(o), c.turn) << int(c.dir);
    EXPECT_EQ(o.work[0], (c.dir + c.turn) & 31);
  }
}

TEST_F(SequoiaFliers, WithTwoPlayersTheTargetSwitchesToTheNearer) {
  // Facing down the field at (128, 200): player 1 below to the right,
  // player 2 below to the left; the one higher by 32 or more is taken.
  Player(0, 220, 40);
  Player(1, 36, 120);
  SequoiaObject o{};
  o.x = 128, o.y = 200, o.work[0] = 16;
  EXPECT_EQ(sequoia_flier_homing_turn(o), 1);  // toward player 2, on the left
  sequoia_player(0).y = 160;
  o.work[0] = 16;
  EXPECT_EQ(sequoia_flier_homing_turn(o), -1);  // toward player 1, on the right
}

TEST_F(SequoiaFliers, CurvesFireOnlyAtTheirNamedDirections) {
  struct Case {
    int32_t event, routine;
    std::set<int32_t> dirs;
  };
  const Case cases[] = {{72, 562, {20}}, {71, 562, {12}}, {76, 563, {28, 12, 8}}, {75, 563, {4, 8, 12}}};
  for (const Case& c : cases) {
    SetUp();
    Fire(c.event);
    SequoiaObject& o = *sequoia_cur_obj;
    o.x = 128, o.y = 160;
    std::set<int32_t> fired;
    for (int32_t k = 0; k < 200 && o.work[1] != 0; ++k) {
      // Every chance passes, so each shot shows where one was taken.
      sequoia_rand_bytes[2] = 0;
      const bool curving = o.work[1] == 1;
      const int32_t before = ShotsLive();
      Step(o, c.routine);
      if (ShotsLive() > before) {
        EXPECT_TRUE(curving) << c.event;
        fired.insert(o.work[0]);
      }
    }
    EXPECT_EQ(fired, c.dirs) << c.event;
  }
}

TEST_F(SequoiaFliers, PlaneFliesElevenTicksStraightThenAFullCircle) {
  Fire(246);
  SequoiaObject& g = *sequoia_cur_obj;
  g.x = 128, g.y = 160;
  int32_t ticks = 0;
  while (g.work[2] == 0 && ticks < 50) Step(g, 788), ++ticks;
  EXPECT_EQ(ticks, 11);
  EXPECT_EQ(g.work[0], 24);
  int32_t turns = 0;
  while (g.work[2] == 1 && turns < 50) Step(g, 788), ++turns;
  EXPECT_EQ(turns, 32);
  EXPECT_EQ(g.work[0], 24);
}

TEST_F(SequoiaFliers, DiversTakeTheirStartDelaysUncountedAndPullOutBelowThePlayer) {
  sequoia_pool_limit = 0;  // the counted allocator is full; the divers are not counted
  Fire(231);
  const uint8_t delays[7] = {21, 18, 15, 12, 9, 6, 0}, xs[7] = {62, 83, 102, 50, 69, 88, 56};
  for (int32_t k = 0; k < 7; ++k) {
    EXPECT_EQ(R(kGeneral + k).timer, delays[k]);
    EXPECT_EQ(R(kGeneral + k).x, xs[k]);
    EXPECT_EQ(R(kGeneral + k).work[0], 14);
  }
  SequoiaObject& d = R(kGeneral + 6);
  d.y = 30;  // below the player: it pulls out at once
  const uint8_t work1 = d.work[1];
  Step(d, 789);
  EXPECT_EQ(d.work[1], work1 - 1);
  EXPECT_EQ(d.work[3], 255);
}

}  // namespace
