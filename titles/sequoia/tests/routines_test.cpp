// SEQUOIA's small building blocks on the program's own data: the page-0
// routines, the enemy shot spawners and their refusals, the muzzle offsets,
// the lead turn, the bonus-target and item events, and the ending's
// objects.
#include <gtest/gtest.h>

#include <vector>

#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/objects/items.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/objects/routines.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"

namespace {

SequoiaObject& R(int32_t i) { return *sequoia_obj_record(i); }
const SequoiaObjectData& Data() { return sequoia_object_data(); }

// The script playing in record i: the step its side table names next.
const uint8_t* Playing(int32_t i) { return pf::FromAddr32<const uint8_t>(sequoia_obj_cur_script[i].raw()); }

class SequoiaRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshGame();
    sequoia_obj_clear_all();
    sequoia_players_point();
    sequoia_shot_block = 0;
    sequoia_shot_limit = 16;
    sequoia_pool_limit = 16;
    sequoia_shot_set = 0;
    sequoia_ship_beaten = 0;
  }
  // A live record at (x, y) made current.
  static SequoiaObject& Live(int32_t i, uint8_t x, uint8_t y) {
    SequoiaObject& o = R(i);
    o = SequoiaObject{};
    o.kind = 1, o.x = x, o.y = y;
    sequoia_cur_obj = &o;
    return o;
  }
  static void Run(int32_t id) { sequoia_obj_routine(uint16_t(id))(); }
};

TEST_F(SequoiaRoutines, ThePageZeroRoutinesTurnTheRecordAndStartTheirScripts) {
  struct Case {
    int32_t id;
    uint8_t hit_flags, item, points;
  };
  const Case cases[] = {{4, 1, 2, 103}, {6, 5, 11, 111}, {7, 5, 12, 95}, {8, 1, 13, 103}, {9, 5, 0, 79}};
  for (const Case& c : cases) {
    SequoiaObject& o = Live(50, 100, 120);
    Run(c.id);
    EXPECT_EQ(o.hit_flags, c.hit_flags) << c.id;
    EXPECT_EQ(o.item, c.item) << c.id;
    EXPECT_EQ(o.points, c.points) << c.id;
    EXPECT_EQ(Playing(50), Data().fixed4) << c.id;
  }
  // 10, 11 and 18: player 2's kill picks the second script, the killer
  // cleared; 14 and 15 on a group; 15 with its burst from y 8 on.
  for (const int32_t id : {10, 11}) {
    for (const uint8_t killer : {1, 2}) {
      SequoiaObject& o = Live(50, 100, 120);
      o.killer = killer;
      Run(id);
      EXPECT_EQ(o.killer, 0);
      const uint8_t* const* scripts = id == 10 ? Data().death10 : Data().death11;
      EXPECT_EQ(Playing(50), scripts[killer == 2 ? 1 : 0]) << id;
    }
  }
  SequoiaObject& g = Live(62, 100, 120);
  g.killer = 2;
  Run(14);
  EXPECT_EQ(Playing(62), Data().death14[1]);
  SequoiaObject& big = Live(66, 100, 120);
  big.killer = 1;
  Run(18);
  EXPECT_EQ(Playing(66), Data().death18[0]);
  // 23: the big object's high script from y 152, else the low one.
  for (const uint8_t y : {151, 152}) {
    Live(66, 100, y);
    Run(23);
    EXPECT_EQ(Playing(66), y >= 152 ? Data().big_high : Data().big_low);
  }
}

TEST_F(SequoiaRoutines, ABeatenShipEndsTheRecordsOfRoutines12To17) {
  for (const uint8_t beaten : {0, 1}) {
    sequoia_ship_beaten = beaten;
    SequoiaObject& o = Live(50, 100, 120);
    Run(12);
    EXPECT_EQ(o.kind, beaten ? 0 : 1);
    SequoiaObject& g = Live(62, 100, 120);
    R(63).x = 116;
    Run(16);
    EXPECT_EQ(g.kind, beaten ? 0 : 1);
    EXPECT_EQ(R(63).x, beaten ? 0 : 116);
    if (!beaten) {
      EXPECT_EQ(Playing(62), Data().fixed16);
    }
  }
}

TEST_F(SequoiaRoutines, TheCountdownLoopsWhileItsCounterRuns) {
  SequoiaObject& o = Live(50, 100, 120);
  Run(20);  // work[1] + 1, five loops
  EXPECT_EQ(o.work[0], 5);
  EXPECT_EQ(o.work[1], 1);
  std::vector<const uint8_t*> played;
  for (int32_t k = 0; k < 5; ++k) {
    Run(19);
    played.push_back(Playing(50));
  }
  // Four more loops, then the second rule's end (work[1] is set).
  EXPECT_EQ(played, (std::vector<const uint8_t*>{Data().loop, Data().loop, Data().loop, Data().loop,
                                                 Data().loop_end2}));
  Run(22);
  EXPECT_EQ(o.work[1], 0);
  EXPECT_EQ(o.work[0], 255);
  o.work[0] = 1;
  Run(19);
  EXPECT_EQ(Playing(50), Data().loop_end);
}

TEST_F(SequoiaRoutines, TheWanderHopsFifteenTimesAndLeaves) {
  SequoiaObject& o = Live(50, 100, 120);
  sequoia_wander_byte = 3;
  Run(5);
  EXPECT_EQ(sequoia_wander_byte, 3 + 119);
  EXPECT_EQ(o.x, Data().wander_positions[3][0]);
  EXPECT_EQ(o.y, Data().wander_positions[3][1]);
  EXPECT_EQ(o.work[1], 1);
  EXPECT_EQ(Playing(50), Data().wander);
  o.work[1] = 15;
  Run(5);
  EXPECT_EQ(Playing(50), Data().wander_leave);
}

TEST_F(SequoiaRoutines, TheCurvingShotGoesStraightForItsDelayThenTurnsAFullCircle) {
  Live(80, 100, 150).kind = 0;
  SequoiaObject* shooter = &Live(50, 100, 150);
  SequoiaObject* s = sequoia_obj_spawn_curving_shot_14(6, shooter);
  ASSERT_NE(s, sequoia_obj_scratch);
  EXPECT_EQ(s->work[0], 14);
  EXPECT_EQ(s->work[1], 6);
  // Its first step plays on the next frame: the straight script of
  // direction 6.
  const int32_t i = sequoia_obj_index(s);
  EXPECT_EQ(Playing(i) + 7, Data().shot_scripts[2 + 3]);
  sequoia_cur_obj = s;
  s->work[0] = 1;
  Run(24);
  EXPECT_EQ(s->work[0], 0);
  EXPECT_EQ(Playing(i), Data().shot_scripts[2 + 3]);
  Run(24);
  EXPECT_EQ(Playing(i), Data().shot_scripts[18 + 3]);
  // Each turn steps the direction by 2; after 31 the final script.
  Run(25);
  EXPECT_EQ(s->work[1], 8);
  EXPECT_EQ(s->work[2], 1);
  EXPECT_EQ(Playing(i), Data().shot_scripts[18 + 4]);
  s->work[2] = 31;
  Run(25);
  EXPECT_EQ(Playing(i), Data().curve_final);
}

TEST_F(SequoiaRoutines, TheShotSpawnersRefuseAndHandBackTheScratchRecord) {
  SequoiaObject& single = Live(50, 100, 150);
  // Shots blocked, a shooter below the screen, no free shot record: the
  // scratch record, whose writes no pass steps.
  sequoia_shot_block = 5;
  SequoiaObject* s = sequoia_obj_spawn_shot(true, 0, &single);
  EXPECT_EQ(s, sequoia_obj_scratch);
  s->x = 77;
  for (int32_t k = 0; k < 16; ++k) EXPECT_EQ(R(k).kind, 0);
  sequoia_shot_block = 0;
  single.attr = 0x10;
  EXPECT_EQ(sequoia_obj_spawn_shot(true, 0, &single), sequoia_obj_scratch);
  single.attr = 0;
  sequoia_shot_limit = 0;
  EXPECT_EQ(sequoia_obj_spawn_shot(true, 0, &single), sequoia_obj_scratch);
  sequoia_shot_limit = 16;
  // A spawned shot plays its set's script of the direction from the next
  // frame.
  sequoia_shot_set = 2;
  s = sequoia_obj_spawn_shot(true, 9, &single);
  ASSERT_EQ(s, &R(0));
  EXPECT_EQ(Playing(0) + 7, Data().shot_sets[2][9]);
  // The group shot: refused below y 40 or with the second row below the
  // screen; the pattern also for n past 12.
  SequoiaObject& group = Live(62, 100, 39);
  EXPECT_EQ(sequoia_group_spawn_shot(true, 4, &group), sequoia_obj_scratch);
  EXPECT_EQ(sequoia_group_spawn_shot_pattern(3, &group), sequoia_obj_scratch);
  group.y = 40;
  R(64).attr = 0x10;
  EXPECT_EQ(sequoia_group_spawn_shot(true, 4, &group), sequoia_obj_scratch);
  R(64).attr = 0;
  EXPECT_EQ(sequoia_group_spawn_shot_pattern(13, &group), sequoia_obj_scratch);
  s = sequoia_group_spawn_shot(true, 4, &group);
  ASSERT_NE(s, sequoia_obj_scratch);
  EXPECT_EQ(s->hp, 2);
  EXPECT_EQ(Playing(sequoia_obj_index(s)) + 7, Data().shot_scripts[34 + 2]);
  s = sequoia_group_spawn_shot_pattern(12, &group);
  ASSERT_NE(s, sequoia_obj_scratch);
  EXPECT_EQ(s->hp, 1);
  EXPECT_EQ(Playing(sequoia_obj_index(s)) + 7, Data().shot_scripts[50 + 12]);
}

TEST_F(SequoiaRoutines, TheMuzzleTakesItsTableByTheShootersKind) {
  SequoiaObject& shooter = Live(50, 100, 150);
  SequoiaObject shot{};
  for (const uint8_t kind : {0x01, 0x11}) {
    shooter.kind = kind;
    shooter.work[0] = 8;  // to the right
    sequoia_shot_muzzle(&shooter, &shot);
    EXPECT_EQ(shot.x, kind & 0x10 ? 116 : 108);
    EXPECT_EQ(shot.y, 150);
    shooter.work[0] = 16;  // down
    sequoia_shot_muzzle(&shooter, &shot);
    EXPECT_EQ(shot.x, 100);
    EXPECT_EQ(shot.y, kind & 0x10 ? 134 : 142);
  }
}

TEST_F(SequoiaRoutines, TheLeadTurnAimsTwoStepsTowardTheJoystick) {
  SequoiaPlayer& p = sequoia_player(0);
  p.state = kPlayerPlaying, p.x = 100, p.y = 40;
  sequoia_player(1).state = kPlayerAbsent;
  SequoiaObject& o = Live(50, 100, 150);
  struct Case {
    uint8_t input;  // active low
    uint8_t aim, aim_after;
  };
  // Right (8) from aim 0 turns up by 2; left (24) from 0 down by 2; none
  // and the opposite direction leave it.
  const Case cases[] = {{0xFE, 0, 2}, {0xFD, 0, 30}, {0xFF, 5, 5}, {0xFB, 0, 0}};
  for (const Case& c : cases) {
    sequoia_input_p1 = c.input;
    o.aim = c.aim;
    o.work[0] = c.aim_after;
    EXPECT_EQ(sequoia_turn_decision_lead(&o), 0) << int(c.input);
    EXPECT_EQ(o.aim, c.aim_after) << int(c.input);
  }
  // The decision is the plain one with the aim for the target.
  sequoia_input_p1 = 0xFF;
  o.aim = 20;
  o.work[0] = 10;
  EXPECT_EQ(sequoia_turn_decision_lead(&o), sequoia_turn_decision_of(20, 10));
}

TEST_F(SequoiaRoutines, TheItemAndTargetEventsPlaceTheirTemplatesByEventId) {
  struct Case {
    int32_t id;
    uint8_t x, hit_flags, hp;
  };
  const Case cases[] = {{54, 32, 6, 11},  {101, 208, 6, 11}, {35, 48, 6, 11},  {176, 88, 6, 11},
                        {263, 120, 6, 11}, {91, 136, 2, 10}, {255, 48, 2, 10}, {336, 88, 2, 10},
                        {266, 120, 2, 10}, {201, 168, 2, 10}, {139, 192, 2, 10}, {126, 32, 5, 1},
                        {82, 64, 5, 1},   {14, 192, 5, 1},   {123, 208, 5, 1},  {128, 0, 3, 1}};
  for (const Case& c : cases) {
    sequoia_obj_clear_pools();
    sequoia_event_id = c.id;
    sequoia_item_event(c.id)();
    const SequoiaObject& o = R(kGeneral);
    EXPECT_EQ(o.x, c.x) << c.id;
    EXPECT_EQ(o.hit_flags, c.hit_flags) << c.id;
    EXPECT_EQ(o.hp, c.hp) << c.id;
  }
  EXPECT_EQ(R(kGeneral).y, 16);
  // The special item: pickup effect 14, points 55.
  sequoia_obj_clear_pools();
  sequoia_event_id = 126;
  sequoia_item_event(126)();
  EXPECT_EQ(R(kGeneral).item & 15, 14);
  EXPECT_EQ(R(kGeneral).points, 55);
  // 129 only with both players present; 36 only above 7 credits.
  for (const uint8_t both : {0, 1}) {
    sequoia_obj_clear_pools();
    sequoia_player(0).state = kPlayerPlaying;
    sequoia_player(1).state = both ? kPlayerDeck : kPlayerAbsent;
    sequoia_item_event(129)();
    EXPECT_EQ(R(kGeneral).x, both ? 240 : 0);
    EXPECT_EQ(R(kGeneral).kind != 0, both == 1);
  }
  for (const uint8_t credits : {7, 8}) {
    sequoia_obj_clear_pools();
    sequoia_credits = credits;
    sequoia_item_event(36)();
    EXPECT_EQ(R(kGeneral).kind != 0, credits == 8);
  }
}

TEST_F(SequoiaRoutines, TheEndingsObjectsTakeTheirRecordsOfTheSecondPool) {
  sequoia_ending_object_a();
  EXPECT_EQ(R(110).code, Data().ending_a->image[0]);
  sequoia_ending_object_b();
  EXPECT_EQ(R(110).code, Data().ending_b->image[0]);
  R(117).attr = R(123).attr = R(125).attr = 0x0F;
  sequoia_ending_group();
  const SequoiaObject& first = R(115);
  for (const int32_t i : {117, 123, 125}) EXPECT_EQ(R(i).attr, first.attr) << i;
  EXPECT_EQ(R(117).y, uint8_t(first.y - 16));
  EXPECT_EQ(R(123).y, uint8_t(first.y - 32));
}

}  // namespace
