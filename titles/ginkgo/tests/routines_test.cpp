// The object routines SEQUOIA's program runs with GINKGO's values: the
// diver's height taken whole, a big enemy's 8 hits after a lost life, the
// formations of events 12, 78 and 83 with delays 0, 16, 32, ..., the bonus
// target's 64-hit segments, the escort's groups without their small
// objects, and the energy warning's end that stops every effect once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ptr32.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/small_plane_data.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/enemies/big_enemies.h"
#include "titles/sequoia/enemies/bonus_target.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/enemies/small_planes.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/tests/enemy_fixture.h"

namespace {

class GinkgoRoutines : public seqtest::EnemyTest {
 protected:
  static bool Playing(const SequoiaObject& o, const uint8_t* script) {
    return sequoia_obj_cur_script[sequoia_obj_index(&o)].raw() == pf::Addr32(script);
  }
  // The calls equal to `call`, or to it after a frame's number.
  static size_t Count(const std::vector<std::string>& calls, const std::string& call) {
    return size_t(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
      return c == call || (c.size() > call.size() && c.ends_with(": " + call));
    }));
  }
};

TEST_F(GinkgoRoutines, TheDiverTakesItsHeightOverThePlayerWhole) {
  const uint8_t* leave = sequoia_small_plane_data_of_program.leave;
  struct Case {
    uint8_t player_y;
    std::vector<uint8_t> heights;
    int32_t leaves_at;  // -1: it keeps diving
  };
  // 200 and 130 above go on diving (a signed byte would wrap them); 39
  // above leaves; below the player it leaves too.
  const Case cases[] = {{20, {220, 150, 59}, 2}, {40, {168, 80}, -1}, {100, {90}, 0}};
  for (const Case& c : cases) {
    SetUp();
    Player(0, 128, c.player_y);
    SequoiaObject& o = Fire(125);
    o.work[4] = 2, o.work[1] = 8;
    int32_t left = -1;
    for (size_t n = 0; n < c.heights.size() && left < 0; ++n) {
      o.y = c.heights[n];
      sequoia_cur_obj = &o;
      sequoia_small_plane_step(256);
      if (Playing(o, leave)) left = int32_t(n);
    }
    EXPECT_EQ(left, c.leaves_at) << int(c.player_y);
  }
}

TEST_F(GinkgoRoutines, TheTriosTurnsTakeTheirPlainForms) {
  const SequoiaSmallPlaneData& d = sequoia_small_plane_data_of_program;
  struct Case {
    int32_t routine;
    uint8_t player_x, player_y, y, drop;
    const uint8_t* script;
  };
  // 261: high with the player from y 160, else straight whatever the aim.
  // 263: the dive while the player's y + 40 (a byte) is below the plane's,
  // else the side rule (the player to the left: its left turn).
  const Case cases[] = {
      {261, 30, 100, 200, 0, d.straight[0]}, {261, 220, 100, 200, 1, d.straight[1]},
      {261, 128, 170, 200, 0, d.high[0]},    {263, 128, 40, 100, 1, d.dive[1]},
      {263, 60, 40, 80, 0, d.turn_left[0]},  {263, 60, 230, 100, 0, d.dive[0]},
  };
  for (const Case& c : cases) {
    SetUp();
    Player(0, c.player_x, c.player_y);
    SequoiaObject& o = Fire(31);
    o.x = 128, o.y = c.y, o.drop = c.drop, o.work[3] = 0;
    sequoia_cur_obj = &o;
    sequoia_small_plane_step(c.routine);
    EXPECT_TRUE(Playing(o, c.script)) << c.routine << " player " << int(c.player_x) << "," << int(c.player_y);
  }
}

TEST_F(GinkgoRoutines, TheBonusTargetsShotsComeFromBelowItAndItsAimedShotReloadsIn60) {
  Fire(133);
  SequoiaObject& o = *sequoia_cur_obj;
  o.x = 120, o.y = 150, o.attr = 0;
  o.work[1] = 1, o.work[2] = 0;
  sequoia_cur_obj = &o;
  sequoia_bonus_segment_step();
  ASSERT_EQ(ShotsLive(), 5);
  for (const SequoiaObject* shot : Shots()) EXPECT_EQ(shot->y, uint8_t(o.y - 8));
  // The aimed shot toward a player right or left below it.
  bool fired = false;
  for (int32_t x = 0; x < 256 && !fired; x += 8) {
    ClearShots();
    Player(0, uint8_t(x), 40);
    o.work[1] = 100, o.work[2] = 1;
    o.hit_w = 16, o.hit_h = 64;
    sequoia_cur_obj = &o;
    sequoia_bonus_segment_step();
    if (ShotsLive() == 1) {
      fired = true;
      EXPECT_EQ(o.work[2], 60) << x;
    }
  }
  EXPECT_TRUE(fired);
}

TEST_F(GinkgoRoutines, ABigEnemyKeeps8HitsAfterALostLife) {
  Fire(25);
  SequoiaObject& a = *sequoia_big_anchor(1);
  ASSERT_EQ(a.drop, 3);
  const SequoiaSmallPlaneData& d = sequoia_small_plane_data_of_program;
  for (int32_t life = 3; life >= 1; --life) {
    a.hp = 0;
    sequoia_cur_obj = &a;
    sequoia_big_enemy_step(284);
    EXPECT_EQ(a.hp, life > 1 ? 8 : 0) << life;
    EXPECT_TRUE(Playing(a, life > 1 ? d.big_hit : d.big_destroyed)) << life;
  }
}

TEST_F(GinkgoRoutines, TheGroupSpawnersMembersStart16FramesApart) {
  Player(1, 64, 40);
  struct Case {
    int32_t event, step;
  };
  const Case cases[] = {{12, 16}, {78, 16}, {83, 16}, {39, 6}, {13, 16}, {143, 8}};
  for (const Case& c : cases) {
    sequoia_obj_clear_all();
    Player(0, 128, 40), Player(1, 64, 40);
    Fire(c.event);
    int32_t k = 0;
    for (int32_t i = kGeneral; i < kGeneral + 16; ++i) {
      if (R(i).kind == kKindFree) continue;
      EXPECT_EQ(R(i).timer, c.step * k) << c.event << " member " << k;
      ++k;
    }
    EXPECT_EQ(k, 8) << c.event;
  }
}

TEST_F(GinkgoRoutines, ABonusTargetsSegmentStartsWith64Hits) {
  Fire(133);
  SequoiaObject& o = *sequoia_cur_obj;
  ASSERT_EQ(o.work[0], 3);
  sequoia_bonus_segment_destroyed();
  EXPECT_EQ(o.work[0], 2);
  EXPECT_EQ(o.hp, 64);
}

TEST_F(GinkgoRoutines, TheEscortsGroupsComeWithoutSmallObjects) {
  static constexpr uint8_t kList[] = {240, 0x90, 0, 255};
  SequoiaProgramTables tables{};
  SequoiaStageData stages{};
  seqtest::FreshPlay(&tables, &stages);
  sequoia_playing = 1;
  stages.escorts[3] = kList;
  SequoiaObjectData objects = *tables.objects;
  SequoiaTemplate escort = *objects.escort;
  escort.image[1] = 0;  // attribute 0: on the screen, where SEQUOIA's brings four
  objects.escort = &escort;
  tables.objects = &objects;
  SequoiaObject& ship = R(70);
  ship.kind = 1, ship.x = 100, ship.y = 250, ship.attr = 0;
  sequoia_ship_record = &ship;
  sequoia_ship_index = 3;
  sequoia_stage = 4;
  const std::vector<std::string> calls = seqtest::CallsOfTasks({{3, sequoia_escort_spawner}}, 10);
  sequoia_tables_in_use = nullptr;
  EXPECT_EQ(R(86).attr, 0);
  int32_t smalls = 0;
  for (int32_t i = kGeneral; i < kGeneral + 16; ++i) smalls += R(i).kind != 0;
  EXPECT_EQ(smalls, 0);
  EXPECT_EQ(Count(calls, "SePlayAuto(14)"), 1u);  // sound 15 for the group
  EXPECT_EQ(Count(calls, "SePlayAuto(28)"), 1u);  // sound 29 at the end
}

TEST_F(GinkgoRoutines, TheWarningsEndStopsEveryEffectOnce) {
  SequoiaPlayer& p = sequoia_player(0);
  p.energy = 10;
  sequoia_warning_loop = 0;
  // Stop-all stops effect 0 (code 1); the warning's own stop does not.
  const std::vector<std::string> calls = seqtest::CallsOf([&] {
    sequoia_warning_step();
    sequoia_warning_step();
    p.energy = 40;
    for (int32_t n = 0; n < 5; ++n) sequoia_warning_step();
  });
  EXPECT_EQ(Count(calls, "SePlayAuto(9)"), 1u);
  EXPECT_EQ(Count(calls, "SeStopById(0)"), 1u);
  // No warning: no stops.
  const std::vector<std::string> quiet = seqtest::CallsOf([] {
    for (int32_t n = 0; n < 5; ++n) sequoia_warning_step();
  });
  EXPECT_EQ(Count(quiet, "SeStopById(0)"), 0u);
}

}  // namespace
