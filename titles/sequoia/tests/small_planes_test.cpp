// SEQUOIA's small planes and big enemies: the trio with a pending item,
// the chain in a full pool, the three-phase diver's leaving, the border
// turner's turn and shots, the big enemy's lives, the turning enemy's step
// walk kept inside its table, the rotator's phases, the bonus scroll
// scripts' counting steps, and every script of theirs through the data
// check.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ptr32.h"

#include "titles/sequoia/data/small_plane_data.h"
#include "titles/sequoia/enemies/big_enemies.h"
#include "titles/sequoia/enemies/small_planes.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/tests/enemy_fixture.h"
#include "titles/sequoia/text/game_helpers.h"

namespace {

constexpr uint8_t kFiller = 99;  // a record of another kind

class SequoiaSmallPlanes : public seqtest::EnemyTest {
 protected:
  static void Step(SequoiaObject& o, int32_t id) {
    sequoia_cur_obj = &o;
    if (id >= 280)
      sequoia_big_enemy_step(id);
    else
      sequoia_small_plane_step(id);
  }
  // The record plays the first step of the script.
  static bool Playing(const SequoiaObject& o, const uint8_t* script) {
    return sequoia_obj_cur_script[sequoia_obj_index(&o)].raw() == pf::Addr32(script);
  }
  static std::vector<SequoiaObject*> General() {
    std::vector<SequoiaObject*> v;
    for (int32_t i = kGeneral; i < kGeneral + 16; ++i)
      if (R(i).kind != kKindFree && R(i).kind != kFiller) v.push_back(&R(i));
    return v;
  }
};

TEST_F(SequoiaSmallPlanes, ATrioWithAPendingDropGivesItEveryMemberAndOnlyTheLastDestroyedDropsIt) {
  sequoia_class_counts[3] = 9;
  sequoia_formation_drop = 0xF4;
  Fire(31);
  const std::vector<SequoiaObject*> m = General();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(sequoia_class_counts[3], 3) << "cleared first, then one a member";
  EXPECT_EQ(sequoia_formation_drop, 0);
  const uint8_t* pairs = &sequoia_small_plane_data_of_program.trio_pairs[6][0];
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(m[k]->x, pairs[2 * k]);
    EXPECT_EQ(m[k]->timer, pairs[2 * k + 1]);
    EXPECT_EQ(m[k]->class_index, 3);
    EXPECT_EQ(m[k]->drop, 0xF4);
  }
  for (size_t k = 0; k < 3; ++k) {
    sequoia_cur_obj = m[k];
    sequoia_obj_destroyed();
    EXPECT_EQ(m[k]->drop, k == 2 ? 4 : 0xF4) << k;
  }
  // Without a pending drop the trio carries none and the counter is left.
  SetUp();
  sequoia_class_counts[1] = 9;
  Fire(9);
  ASSERT_EQ(General().size(), 3u);
  EXPECT_EQ(sequoia_class_counts[1], 9);
  for (SequoiaObject* o : General()) EXPECT_EQ(o->drop, 0);
}

TEST_F(SequoiaSmallPlanes, ATrioOrChainStopsAtItsFirstMemberWithoutARecordAndThePlacedStay) {
  struct Case {
    int32_t event, free_records, placed;
    uint8_t drop_after;
  };
  // A trio that stops leaves the drop pending; the chain has no drop.
  const Case cases[] = {{15, 2, 2, 0xF2}, {15, 3, 3, 0}, {94, 4, 4, 0xF2}, {95, 16, 7, 0xF2}};
  for (const Case& c : cases) {
    SetUp();
    for (int32_t i = kGeneral + c.free_records; i < kGeneral + 16; ++i) R(i).kind = kFiller;
    sequoia_formation_drop = 0xF2;
    Fire(c.event);
    const std::vector<SequoiaObject*> m = General();
    EXPECT_EQ(int32_t(m.size()), c.placed) << c.event;
    EXPECT_EQ(sequoia_formation_drop, c.drop_after) << c.event;
    if (c.event >= 94) {
      // Pairs 6 down to 0 of the side's table, side 0's members heading
      // 2 into their own script.
      const int32_t side = c.event - 94;
      for (size_t k = 0; k < m.size(); ++k) {
        EXPECT_EQ(m[k]->x, sequoia_small_plane_data_of_program.chain_pairs[side][6 - k][1]);
        EXPECT_EQ(m[k]->timer, sequoia_small_plane_data_of_program.chain_pairs[side][6 - k][0]);
        EXPECT_EQ(m[k]->work[1], side);
        EXPECT_EQ(m[k]->work[0], side == 0 ? 2 : 0);
      }
    }
  }
  // Events 27 and 99 in a one-player game only clear the pending drop.
  for (const int32_t event : {27, 99}) {
    SetUp();
    sequoia_formation_drop = 0xF3;
    Fire(event);
    EXPECT_TRUE(General().empty()) << event;
    EXPECT_EQ(sequoia_formation_drop, 0);
    SetUp();
    Player(1, 80, 40);
    Fire(event);
    EXPECT_EQ(General().size(), 3u) << event;
  }
}

TEST_F(SequoiaSmallPlanes, InPhase2TheDiverLeavesOnTheFirstCallLessThan40AboveThePlayer) {
  const uint8_t* leave = sequoia_small_plane_data_of_program.leave;
  struct Case {
    uint8_t player_y;
    std::vector<uint8_t> heights;  // the diver's y, call by call in phase 2
    int32_t leaves_at;             // -1: it keeps diving
  };
  // 40 above still dives; 39 leaves. 200 above is -56 as a signed byte:
  // it leaves at once.
  const Case cases[] = {{40, {120, 100, 80, 79, 60}, 3}, {40, {100, 90, 85}, -1}, {20, {220}, 0}};
  for (const Case& c : cases) {
    SetUp();
    Player(0, 128, c.player_y);
    SequoiaObject& o = Fire(125);
    o.work[4] = 2, o.work[1] = 8;
    int32_t left = -1;
    for (size_t n = 0; n < c.heights.size() && left < 0; ++n) {
      o.y = c.heights[n];
      Step(o, 256);
      if (Playing(o, leave))
        left = int32_t(n);
    }
    EXPECT_EQ(left, c.leaves_at) << int(c.player_y);
  }
  // Phases 0 and 1 replay their scripts for work[1] calls, then aim.
  SetUp();
  SequoiaObject& o = Fire(125);
  o.y = 200;
  const int32_t approach = o.work[1];
  for (int32_t n = 1; n < approach; ++n) Step(o, 256);
  EXPECT_EQ(o.work[4], 0);
  Step(o, 256);
  EXPECT_EQ(o.work[4], 1);
  EXPECT_EQ(o.work[1], 6);
  for (int32_t n = 0; n < 6; ++n) Step(o, 256);
  EXPECT_EQ(o.work[4], 2);
  EXPECT_EQ(o.work[1], 8);
  EXPECT_NE(sequoia_diver_script(sequoia_obj_index(&o)), nullptr);
}

TEST_F(SequoiaSmallPlanes, TheBorderTurnerTurnsTowardThePlayerAtTheBorderAndFiresAtMostSixTimes) {
  SequoiaObject& o = Fire(87);
  EXPECT_EQ(o.work[3], 16);
  int32_t shots = 0;
  // Held outside the box below the player's left: each turn ends facing
  // the aim with a shot; after six no turn starts.
  for (int32_t turn = 0; turn < 8; ++turn) {
    o.x = 30, o.y = uint8_t(turn & 1 ? 230 : 30), o.work[2] = 0;
    const int32_t before = ShotsLive();
    for (int32_t n = 0; n < 40 && (n == 0 || o.work[0] != 0); ++n) Step(o, 260);
    shots += ShotsLive() - before;
    if (turn < 6) {
      EXPECT_EQ(o.work[3], o.aim) << turn;
    }
    o.x = 128, o.y = 128;
    Step(o, 260);
    EXPECT_EQ(o.work[2], 0) << "inside the box the turn may start again";
  }
  EXPECT_EQ(shots, 6);
  EXPECT_EQ(o.work[1], 6);
}

TEST_F(SequoiaSmallPlanes, TheBigEnemyArrivesInThreeStretchesAndItsThirdLifePaysTheBonus) {
  Fire(25);
  SequoiaObject& a = *sequoia_big_anchor(1);
  ASSERT_EQ(a.kind, kBigAnchor);
  EXPECT_EQ(a.drop, 3);
  EXPECT_EQ(a.hit_flags, 0);
  for (const int32_t row : {2, 8, 10}) EXPECT_EQ((&a)[row].attr, a.attr) << row;
  EXPECT_EQ((&a)[8].y, uint8_t(a.y - 32));
  const SequoiaSmallPlaneData& d = sequoia_small_plane_data_of_program;
  a.attr &= ~0x10;
  for (const uint8_t y : {111, 112, 124, 136}) {
    a.y = y;
    Step(a, y < 112 ? 280 : y == 112 ? 280 : y == 124 ? 281 : 282);
  }
  EXPECT_EQ(a.hit_flags, 3);
  // The last stretch's end is the firing pattern's first path step.
  EXPECT_TRUE(Playing(a, d.big_path[1]));
  // Three destructions: 12 hit points again after the first two, the
  // bonus points on the last.
  for (int32_t life = 3; life >= 1; --life) {
    a.points = kPoints1000;
    Step(a, 284);
    EXPECT_EQ(a.drop, life - 1);
    EXPECT_EQ(a.points, life == 2 ? 95 : kPoints1000) << life;
    EXPECT_TRUE(Playing(a, life > 1 ? d.big_hit : d.big_destroyed)) << life;
  }
}

TEST_F(SequoiaSmallPlanes, TheFiringPatternsFanIsFiveShotsTwoApartFromBelowItsMiddle) {
  SequoiaObject& a = *sequoia_big_anchor(1);
  sequoia_big_formation_spawn(&a, 3);
  a.x = 128, a.y = 200, a.attr &= ~0x10, a.work[1] = 29;
  Player(0, 60, 40);
  std::vector<int32_t> dirs;
  for (int32_t n = 0; n < 8; ++n) {
    ClearShots();
    Step(a, 283);
    for (SequoiaObject* s : Shots()) {
      // From (x - 8, y - 48), and one step of its flight.
      EXPECT_NEAR(s->x, 120, 2);
      EXPECT_NEAR(s->y, 152, 2);
      dirs.push_back(a.work[4] - 2);
    }
  }
  const int32_t first = sequoia_dir_to_player(&a, nullptr);
  const int32_t w = first <= 12 ? 8 : first <= 19 ? first - 4 : 16;
  EXPECT_EQ(dirs, (std::vector<int32_t>{w, w + 2, w + 4, w + 6, w + 8}));
  // Near the player it holds its fire.
  a.work[1] = 29;
  Player(0, 110, 168);
  ClearShots();
  for (int32_t n = 0; n < 8; ++n) Step(a, 283);
  EXPECT_EQ(ShotsLive(), 0);
}

TEST_F(SequoiaSmallPlanes, TheTurningEnemysWalkStartsOverInsideItsTableAndItsSideTurnsByDrop) {
  for (const int32_t event : {337, 338}) {
    SetUp();
    Fire(event);
    SequoiaObject& a = *sequoia_big_anchor(1);
    ASSERT_EQ(a.kind, kBigAnchor) << event;
    a.y = 180;
    std::vector<int32_t> senses;
    int32_t restarts = 0;
    bool turning = false;
    for (int32_t n = 0; n < 4000; ++n) {
      const uint8_t before = a.work[0], step = a.work[2];
      Step(a, 286);
      ASSERT_LT(a.work[2], kSequoiaTurnSteps) << n;
      if (step == 0 && a.work[2] == kSequoiaTurnSteps - 1) ++restarts;
      const bool turned = before != a.work[0];
      if (turned && !turning) senses.push_back(((a.work[0] - before) & 31) == 1 ? 1 : -1);
      turning = turned;
    }
    // The first walk turns by its side, the next ones with drop 13 as side
    // 1 does; the last round ends in a final turn.
    EXPECT_GE(restarts, 2) << event;
    EXPECT_EQ(a.drop, 13) << event;
    ASSERT_GE(senses.size(), 2u);
    EXPECT_EQ(senses[0], event == 337 ? 1 : -1) << event;
  }
}

TEST_F(SequoiaSmallPlanes, TheRotatorTurnsUpHoldsTurnsDownAndSendsSidePlanesFromItsSecondWrap) {
  Fire(244);
  SequoiaObject& a = *sequoia_big_anchor(1);
  a.y = 160;
  std::vector<int32_t> phases;
  int32_t side = 0, wraps = 0;
  for (int32_t n = 0; n < 200; ++n) {
    const uint8_t before = a.work[0];
    const int32_t free_before = [] {
      int32_t k = 0;
      for (int32_t i = kSecondPool; i < kSecondPool + kSecondPoolSize; ++i) k += R(i).kind == kKindFree;
      return k;
    }();
    Step(a, 288);
    if (phases.empty() || phases.back() != a.work[2]) phases.push_back(a.work[2]);
    if (a.work[0] == 0 && before != 0) {
      ++wraps;
      int32_t free_after = 0;
      for (int32_t i = kSecondPool; i < kSecondPool + kSecondPoolSize; ++i) free_after += R(i).kind == kKindFree;
      side += free_before - free_after;
      EXPECT_EQ(free_before - free_after, wraps >= 2 ? 2 : 0) << wraps;
    }
  }
  EXPECT_EQ(std::vector<int32_t>(phases.begin(), phases.begin() + 5), (std::vector<int32_t>{0, 1, 2, 1, 0}));
  EXPECT_GT(side, 0);
}

TEST_F(SequoiaSmallPlanes, TheBonusScrollScriptsSwayUntilTheirCountingStepsPickTheClimb) {
  const SequoiaSmallPlaneData& d = sequoia_small_plane_data_of_program;
  for (const int32_t which : {0, 1}) {
    sequoia_scroll_script_begin(uint8_t(which + 1), d.scroll_loops[which][0]);
    const int32_t climb_at = which == 0 ? 11 : 7;
    for (int32_t n = 1; n <= climb_at; ++n) {
      sequoia_big_enemy_step(290 + which);
      EXPECT_EQ(sequoia_scroll_step, d.scroll_loops[which][n == climb_at ? 1 : 0]) << which << " " << n;
    }
  }
}

TEST_F(SequoiaSmallPlanes, EveryScriptOfTheirsEndsAndCallsOnlyRoutinesThatExist) {
  SequoiaProgramTables t = sequoia_program_tables;
  t.other_scripts = sequoia_small_plane_scripts;
  t.other_script_count = sequoia_small_plane_script_count;
  EXPECT_EQ(sequoia_program_data_check(t), 0);
  EXPECT_GT(sequoia_small_plane_script_count, 400);
}

}  // namespace
