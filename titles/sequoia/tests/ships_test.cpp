// SEQUOIA's large ships: the kinds' events and routine ids, the core's
// spawn, its armed check, a core beaten low that sinks off under the
// craft's somersault before it explodes, one beaten high that explodes at
// once, the escort tasks they start; and the explosion burst's pieces.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"

namespace {

SequoiaObject& R(int32_t i) { return *sequoia_obj_record(i); }

class SequoiaShips : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshPlay();
    sequoia_playing = 1;
    sequoia_ship_armed = sequoia_ship_beaten = sequoia_enemies_flee = 0;
    sequoia_weight_destroyed = sequoia_weight_spawned = 0;
    sequoia_scroll_mode = 0;
    sequoia_event_hold = sequoia_ground_hold = 0;
    sequoia_event_divider = 1;
    sequoia_event_list = nullptr;
    sequoia_event_list_bytes = 0;
    sequoia_side_list = nullptr;
    sequoia_side_x = 0;
    sequoia_stage_end_pos = 0xFFFF;
    sequoia_pool_limit = 16;
    sequoia_input_p1 = sequoia_input_p2 = 0xFF;
  }
  void TearDown() override {
    sequoia_ship_armed = sequoia_ship_beaten = sequoia_enemies_flee = 0;
    sequoia_scroll_mode = 0;
  }
  // A kind's core spawned, then placed on the field at y.
  static SequoiaObject& Core(int32_t kind, uint8_t y) {
    sequoia_ship_spawn(kind, 100);
    SequoiaObject& c = R(kBigArea1);
    c.attr = 0, c.y = y;
    SequoiaObject* g = &c;
    g[2].attr = 0, g[2].y = uint8_t(y - 16);
    return c;
  }
  // Group steps until the main routine's first check (after its 8-frame
  // step).
  static void FirstCheck(SequoiaObject& core) {
    for (int32_t f = 0; f < 9; ++f) sequoia_group_step(&core);
  }
  static void Cycle(SequoiaObject& core) {
    sequoia_player_state_run(0);
    if (core.kind != kKindFree) sequoia_group_step(&core);
    sequoia_stage_events_step();
  }
};

TEST_F(SequoiaShips, EachKindsEventsAndRoutineIdsReachTheOneSetOfRoutines) {
  for (int32_t id = 517; id <= 556; ++id) EXPECT_NE(sequoia_program_tables.routines[74 + id - 512], nullptr) << id;
  EXPECT_EQ(sequoia_ship_routine(516), nullptr);
  EXPECT_EQ(sequoia_ship_routine(557), nullptr);
  struct Case {
    int32_t event, kind;
    uint8_t x;
  };
  const Case cases[] = {{61, 0, 45}, {112, 1, 149}, {157, 2, 139}, {280, 2, 107}, {220, 3, 114}, {262, 4, 112},
                        {309, 4, 48}, {332, 5, 128}, {179, 6, 45}, {238, 7, 192}, {289, 7, 96}};
  for (const Case& c : cases) {
    sequoia_obj_clear_all();
    sequoia_players_point();
    sequoia_side_x = 5;
    sequoia_event_id = c.event;
    ASSERT_NE(sequoia_program_tables.stage_events[c.event], nullptr) << c.event;
    sequoia_program_tables.stage_events[c.event]();
    const SequoiaObject* g = &R(kBigArea1);
    // Above the field at 272, its bottom row at 256, x by the side scroll.
    EXPECT_EQ(g[0].kind, 32) << c.event;
    EXPECT_EQ(g[0].x, uint8_t(c.x - 5)) << c.event;
    EXPECT_EQ(g[0].y, 16);
    EXPECT_EQ(g[0].attr & 0x10, 0x10);
    EXPECT_EQ(g[2].y, 0);
    EXPECT_EQ(g[2].attr & 0x10, 0x10);
    EXPECT_EQ(g[0].hp, 64);
    EXPECT_EQ(g[0].hit_flags, kGroundBound);
    // The main script shows the kind's core code.
    sequoia_group_step(&R(kBigArea1));
    EXPECT_EQ(g[0].code, sequoia_ship_data_of_program.kinds[c.kind].core) << c.event;
  }
}

TEST_F(SequoiaShips, UnarmedTheCoreNeverBecomesHittable) {
  SequoiaObject& c = Core(0, 200);
  sequoia_weight_spawned = 3;
  bool hittable = false;
  for (int32_t f = 0; f < 400; ++f) {
    sequoia_group_step(&c);
    hittable = hittable || (c.hit_flags & kShootable) != 0;
  }
  EXPECT_FALSE(hittable);
  // Equal totals beat nothing unarmed either.
  sequoia_weight_spawned = 0;
  for (int32_t f = 0; f < 40; ++f) sequoia_group_step(&c);
  EXPECT_EQ(sequoia_ship_beaten, 0);
  // Armed, it opens now and then, by the rotating byte.
  sequoia_ship_armed = 1;
  sequoia_weight_spawned = 3;
  int32_t open = 0;
  for (int32_t f = 0; f < 400; ++f) {
    sequoia_group_step(&c);
    open += (c.hit_flags & kShootable) != 0;
  }
  EXPECT_GT(open, 0);
  EXPECT_LT(open, 400);
}

TEST_F(SequoiaShips, ABeatenLowCoreSinksOffUnderTheSomersaultThenExplodesAt176) {
  SequoiaPlayer& p = sequoia_player(0);
  p.number = 0, p.state = kPlayerPlaying, p.x = 100, p.y = 60, p.energy = 64;
  sequoia_player_part(p, 2).y = sequoia_player_part(p, 3).y = 255;
  sequoia_player(1).state = kPlayerAbsent;
  SequoiaObject& c = Core(0, 64);
  sequoia_ship_armed = 1;
  // The main routine's first check: the totals are equal.
  FirstCheck(c);
  EXPECT_EQ(sequoia_ship_beaten, 1);
  EXPECT_EQ(sequoia_enemies_flee, 1);
  EXPECT_EQ(sequoia_scroll_mode, 1);
  EXPECT_EQ(sequoia_event_divider, 0);
  EXPECT_EQ(p.state, kPlayerSpecial);
  // The escort keeps coming while it sinks.
  EXPECT_EQ(sequoia_task_contexts[3].entry.get(), sequoia_escort_spawner_repeat);
  sequoia_task_kill(3);
  int32_t exploded_at = -1, block = 0;
  for (int32_t f = 0; f < 600 && p.state == kPlayerSpecial; ++f) {
    Cycle(c);
    if (exploded_at < 0 && sequoia_scroll_mode == 2) exploded_at = c.y;
    if (sequoia_player_part(p, 2).code == 0x4C) ++block;
  }
  // The watch every 8 frames sees 176 at the latest then.
  EXPECT_GE(exploded_at, 176);
  EXPECT_LT(exploded_at, 176 + 8);
  EXPECT_EQ(block, 240);
  EXPECT_EQ(p.state, kPlayerPlaying);
  // The explosion's smoke starts the escort's single run.
  for (int32_t f = 0; f < 60; ++f) sequoia_group_step(&c);
  EXPECT_EQ(sequoia_task_contexts[3].entry.get(), sequoia_escort_spawner);
  sequoia_task_kill(3);
}

TEST_F(SequoiaShips, ACoreBeatenAt150ExplodesAtOnce) {
  SequoiaPlayer& p = sequoia_player(0);
  p.number = 0, p.state = kPlayerPlaying;
  SequoiaObject& c = Core(0, 150);
  c.killer = 2;
  sequoia_ship_armed = 1;
  FirstCheck(c);
  EXPECT_EQ(sequoia_ship_beaten, 1);
  EXPECT_EQ(sequoia_scroll_mode, 2);
  EXPECT_EQ(sequoia_event_divider, 1);
  EXPECT_EQ(sequoia_special_killer, 2);
  // No escort from the beaten routine, no somersault; the explosion's
  // first blast (0x40) shows.
  EXPECT_EQ(sequoia_task_slots[3].state, kSequoiaTaskFree);
  EXPECT_EQ(p.state, kPlayerPlaying);
  EXPECT_EQ(c.code, 0x40);
  EXPECT_EQ(c.attr & 0xEF, 0x29);
  // Its burst spreads from (x + 8, y - 16).
  EXPECT_EQ(R(kGeneral).x, 108);
  EXPECT_EQ(R(kGeneral).y, 134);
  // Shot away (its death script), a core low on the field sinks off.
  sequoia_obj_clear_all();
  sequoia_players_point();
  sequoia_ship_beaten = 0;
  sequoia_scroll_mode = 0;
  SequoiaObject& low = Core(5, 100);  // kind 5 explodes at once from 112
  low.hit_flags = kGroundBound | kShootable;
  sequoia_cur_obj = &low;
  sequoia_group_destroyed();
  sequoia_group_step(&low);
  EXPECT_EQ(sequoia_ship_beaten, 1);
  EXPECT_EQ(sequoia_scroll_mode, 1);
  sequoia_task_kill(3);
}

TEST_F(SequoiaShips, AFullGeneralPoolGivesFewerBurstPiecesInOrder) {
  for (int32_t free_records = 0; free_records <= 4; ++free_records) {
    sequoia_obj_clear_all();
    sequoia_players_point();
    for (int32_t i = 0; i < 16 - free_records; ++i) R(kGeneral + i).kind = 1;
    sequoia_rand_bytes[1] = 0;  // no bonus object this burst
    SequoiaObject* current = &R(kBigArea1);
    sequoia_cur_obj = current;
    sequoia_explosion_burst(80, 90);
    EXPECT_EQ(sequoia_cur_obj, current);  // the caller's record again
    for (int32_t k = 0; k < free_records; ++k) {
      SequoiaObject& d = R(kGeneral + 16 - free_records + k);
      EXPECT_EQ(d.kind, 16) << free_records;
      EXPECT_EQ(d.x, 80);
      EXPECT_EQ(sequoia_obj_cur_script[sequoia_obj_index(&d)].raw(), sequoia_ship_data_of_program.debris[k].start.raw())
          << free_records << " piece " << k;
    }
    // A full pool ends the burst before the rotating byte moves.
    EXPECT_EQ(sequoia_rand_bytes[1], free_records == 4 ? 119 : 0) << free_records;
  }
}

TEST_F(SequoiaShips, TheBonusObjectComesOnOneBurstInSixteen) {
  int32_t bonuses = 0;
  for (int32_t b = 0; b < 64; ++b) {
    sequoia_obj_clear_pools();
    sequoia_explosion_burst(80, 90);
    for (int32_t i = kGeneral; i < kGeneral + 16; ++i) bonuses += R(i).points == 143;
  }
  EXPECT_EQ(bonuses, 4);
}

}  // namespace
