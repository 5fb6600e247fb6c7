// SEQUOIA's stage events: the ground's wrap and holds, the event list's
// firing by the clock (one a cycle, the list's end, ids past the table),
// the control events' values, the formation register, reset and rearm,
// and the speed-up ramp.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/objects/items.h"
#include "titles/sequoia/play/control_events.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"

namespace {

std::vector<int32_t> g_fired;
void Fired() { g_fired.push_back(sequoia_event_id); }

class SequoiaEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshGame();
    sequoia_obj_clear_all();
    sequoia_players_point();
    for (SequoiaRoutine& r : events_) r = Fired;
    tables_ = sequoia_program_tables;
    tables_.stage_events = events_;
    tables_.stage_event_count = 5;
    sequoia_tables_in_use = &tables_;
    g_fired.clear();
    sequoia_event_offset = 0;
    sequoia_event_hold = sequoia_ground_hold = 0;
    sequoia_event_divider = sequoia_ground_divider = 0;
    sequoia_event_count = sequoia_ground_count = 0;
    sequoia_scroll_mode = 0;
    sequoia_stage_end_pos = 0xFFFF;
  }
  void TearDown() override {
    sequoia_tables_in_use = nullptr;
    sequoia_event_list = nullptr;
    sequoia_event_list_bytes = 0;
  }
  void List(const std::vector<uint8_t>& bytes) {
    list_ = bytes;
    sequoia_event_list = list_.data();
    sequoia_event_list_bytes = int32_t(list_.size());
  }
  SequoiaRoutine events_[5];
  SequoiaProgramTables tables_{};
  std::vector<uint8_t> list_;
};

TEST_F(SequoiaEvents, TheGroundWrapsItsLow12BitsAndKeepsItsHigh4) {
  const std::vector<std::pair<uint16_t, uint16_t>> cases = {
      {0x9000, 0x9001}, {0x9EFE, 0x9EFF}, {0x9EFF, 0x9000}, {0xFEFF, 0xF000}, {0x0123, 0x0124}};
  for (const auto& [from, to] : cases) EXPECT_EQ(sequoia_ground_step(from), to) << std::hex << from;
}

TEST_F(SequoiaEvents, EventsFireByTheClockOneACycleAndStopAtTheListsEnd) {
  // Events 1 at 0x1010, 2 at 0x1010, 3 at 0x1120, then id 7 (past the
  // table) at 0x1121.
  List({0x10, 0x10, 1, 0, 0, 0, 0x10, 0x10, 2, 0, 0, 0, 0x20, 0x11, 3, 0, 0, 0, 0x21, 0x11, 7, 0, 0, 0});
  sequoia_scroll_mode = 2;  // the clock stands: only the list moves
  sequoia_stage_pos = 0x100F;
  sequoia_stage_events_step();
  EXPECT_TRUE(g_fired.empty());
  // The clock's high byte and a lower low byte of the entry: it fires, and
  // the entry behind it one cycle later.
  sequoia_scroll_mode = 0;
  sequoia_stage_pos = 0x1020;
  sequoia_event_divider = 200;  // the clock waits too
  sequoia_stage_events_step();
  EXPECT_EQ(g_fired, (std::vector<int32_t>{1}));
  sequoia_stage_events_step();
  EXPECT_EQ(g_fired, (std::vector<int32_t>{1, 2}));
  // A higher high byte waits.
  sequoia_stage_events_step();
  EXPECT_EQ(g_fired.size(), 2u);
  // A jump past both: they catch up one a cycle; id 7 fires nothing and the
  // list's end stops the reading.
  sequoia_stage_pos = 0x11FF;
  for (int32_t i = 0; i < 5; ++i) sequoia_stage_events_step();
  EXPECT_EQ(g_fired, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(sequoia_event_offset, 24);
}

TEST_F(SequoiaEvents, TheEventHoldStopsTheClockWhileTheGroundKeepsItsOwn) {
  struct Case {
    uint16_t event_hold, ground_hold;
    uint8_t ground_divider;
    int32_t cycles;
    uint16_t clock_moves, ground_moves;
  };
  const Case cases[] = {
      {0, 0, 0, 6, 6, 6},
      {0xFFFF, 0, 0, 6, 0, 6},
      {0xFFFF, 0, 1, 6, 0, 3},
      {0, 0xFF00, 0, 6, 6, 0},
      {3, 2, 0, 6, 3, 4},
  };
  for (const Case& c : cases) {
    sequoia_event_hold = c.event_hold, sequoia_ground_hold = c.ground_hold;
    sequoia_ground_divider = c.ground_divider;
    sequoia_ground_count = sequoia_event_count = 0;
    sequoia_stage_pos = 0x2000, sequoia_ground_pos = 0x9000;
    for (int32_t i = 0; i < c.cycles; ++i) sequoia_stage_events_step();
    EXPECT_EQ(sequoia_stage_pos - 0x2000, c.clock_moves) << c.event_hold << "/" << c.ground_hold;
    EXPECT_EQ(sequoia_ground_pos - 0x9000, c.ground_moves) << c.event_hold << "/" << c.ground_hold;
  }
}

TEST_F(SequoiaEvents, TheControlEventsSetTheirValuesInOrder) {
  const int32_t shot_ids[17] = {7, 17, 28, 84, 33, 85, 136, 56, 105, 65, 119, 146, 172, 159, 182, 233, 127};
  for (int32_t n = 0; n < 17; ++n) EXPECT_EQ(sequoia_shot_limit_of(shot_ids[n]), n);
  const int32_t pool_ids[13] = {8, 18, 29, 93, 134, 118, 161, 158, 181, 254, 225, 242, 34};
  for (int32_t n = 0; n < 13; ++n) EXPECT_EQ(sequoia_pool_size_of(pool_ids[n]), 4 + n);
  const int32_t drop_ids[7] = {26, 88, 38, 169, 142, 77, 11};
  for (int32_t n = 0; n < 7; ++n) EXPECT_EQ(sequoia_formation_drop_of(drop_ids[n]), 241 + n);
  EXPECT_EQ(sequoia_shot_limit_of(9), -1);
  // The limit with the difficulty's offset, clamped to 0..16.
  const int32_t limits[][3] = {{5, 2, 7}, {15, 3, 16}, {1, -4, 0}, {16, 0, 16}};
  for (const auto& l : limits) {
    sequoia_difficulty_offset = int8_t(l[1]);
    sequoia_shot_limit_set(l[0]);
    EXPECT_EQ(sequoia_shot_limit, l[2]) << l[0] << "+" << l[1];
  }
  sequoia_difficulty_offset = 0;
}

TEST_F(SequoiaEvents, TheFormationRegisterCountsMembersAndTheSecondPassBringsBackTheMarked) {
  const SequoiaTemplate& tpl = *sequoia_item_templates[4];  // hp 2
  sequoia_formation_reset();
  for (int32_t i = 0; i < 6; ++i) EXPECT_TRUE(sequoia_formation_register(tpl, &sequoia_objects.records[46 + i]));
  EXPECT_EQ(sequoia_formation_count, 6);
  EXPECT_EQ(sequoia_weight_spawned, 12);
  EXPECT_EQ(sequoia_objects.records[50].formation, 5);
  // Members 1, 2, 4 and 6 destroyed; 3 and 5 left alive.
  for (int32_t i : {1, 2, 4, 6}) sequoia_formation_table[i] = 0;
  sequoia_formation_rearm();
  // ⌈4 / 2⌉ marked: the first zero from the front, then the last from the back.
  EXPECT_EQ(std::vector<int>(sequoia_formation_table + 1, sequoia_formation_table + 7),
            (std::vector<int>{255, 0, 2, 0, 2, 255}));
  EXPECT_EQ(sequoia_second_pass, 1);
  // The second pass: a declined member's index is still used.
  std::vector<bool> spawned;
  for (int32_t i = 0; i < 6; ++i) spawned.push_back(sequoia_formation_register(tpl, &sequoia_objects.records[100]));
  EXPECT_EQ(spawned, (std::vector<bool>{true, false, true, false, true, true}));
  EXPECT_EQ(sequoia_formation_count, 6);
  sequoia_task_kill(7);
}

TEST_F(SequoiaEvents, RegisteringPastTheTablesEndWritesNothing) {
  const SequoiaTemplate& tpl = *sequoia_item_templates[4];
  sequoia_formation_reset();
  sequoia_formation_count = 47;
  // Spawned uncounted: no entry, no weight.
  EXPECT_TRUE(sequoia_formation_register(tpl, &sequoia_objects.records[46]));
  EXPECT_EQ(sequoia_objects.records[46].formation, 0);
  EXPECT_EQ(sequoia_weight_spawned, 0);
  sequoia_second_pass = 1;
  sequoia_formation_count = 47;
  EXPECT_FALSE(sequoia_formation_register(tpl, &sequoia_objects.records[47]));
}

TEST_F(SequoiaEvents, TheSpeedUpRampStepsTheDividerDownWithItsSleeps) {
  std::vector<std::pair<int32_t, int32_t>> changes;  // {frame, divider}
  int32_t last = -1;
  seqtest::RunTasks({{2, sequoia_speed_up_ramp}}, 400, [&](int32_t frame) {
    if (sequoia_event_divider != last) changes.push_back({frame, sequoia_event_divider});
    last = sequoia_event_divider;
  });
  ASSERT_EQ(changes.size(), 5u);
  const int32_t dividers[5] = {5, 4, 3, 2, 1};
  const int32_t gaps[4] = {192, 90, 32, 24};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(changes[i].second, dividers[i]);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(changes[i + 1].first - changes[i].first, gaps[i]) << i;
}

// The placeholder stage data keeps the lists' forms: every event id has a
// routine of the table; each stage's first pass reaches its stage change
// (event 42) at its end position and ends with a stop (63); the second pass
// follows from the rearm (64) at stage x 2048 + 1, where a landing puts the
// clock, up to its own stop; the side-scroll and escort lists end with 255,
// and the demo's script ends with an entry of a 0 byte.
TEST_F(SequoiaEvents, TheStageListsKeepTheirForms) {
  const SequoiaStageData& d = sequoia_stages;
  const SequoiaProgramTables& t = sequoia_program_tables;
  const uint8_t played[10] = {1, 2, 4, 5, 6, 8, 11, 13, 14, 15};
  for (const uint8_t stage : played) {
    const SequoiaStageLists& s = d.stages[stage];
    ASSERT_NE(s.events, nullptr) << int(stage);
    ASSERT_EQ(s.event_bytes % 6, 0) << int(stage);
    std::vector<std::pair<int32_t, int32_t>> events;  // {position, id}
    for (int32_t at = 0; at < s.event_bytes; at += 6) {
      const int32_t id = s.events[at + 2] | s.events[at + 3] << 8;
      ASSERT_LT(id, t.stage_event_count) << int(stage);
      EXPECT_NE(t.stage_events[id], nullptr) << int(stage) << " id " << id;
      events.push_back({s.events[at] | s.events[at + 1] << 8, id});
    }
    std::vector<size_t> stops, changes;
    size_t rearm = 0;
    for (size_t i = 0; i < events.size(); ++i) {
      if (events[i].second == 63) stops.push_back(i);
      if (events[i].second == 42) changes.push_back(i);
      if (events[i].second == 64) rearm = i;
    }
    ASSERT_EQ(stops.size(), 2u) << int(stage);
    ASSERT_EQ(changes.size(), 2u) << int(stage);
    EXPECT_EQ(stops[1], events.size() - 1) << int(stage);
    EXPECT_EQ(rearm, stops[0] + 1) << int(stage);
    EXPECT_EQ(events[rearm].first, stage * 2048 + 1) << int(stage);
    for (const size_t c : changes) EXPECT_EQ(events[c].first, s.end_pos) << int(stage);
    // Within each part of the list the positions only rise; a boss
    // section's entries lie at its own clock.
    for (size_t i = 1; i < events.size(); ++i) {
      if (i == rearm || events[i - 1].first >> 8 == 0xD5 || events[i - 1].first >> 8 == 0xD1) continue;
      if (events[i - 1].first >= 0xE000 || events[i].first >= 0xE000) continue;
      EXPECT_GE(events[i].first, events[i - 1].first) << int(stage) << " entry " << i;
    }
    // Stage 1 begins at 0xD1xx (its clock from 0xD0FF), the others at
    // 0xD5xx, where a later position, a resume and the next stage begin.
    EXPECT_EQ(s.events[1], stage == 1 ? 0xD1 : 0xD5) << int(stage);
    EXPECT_NE(s.shadows, nullptr) << int(stage);
    int32_t entries = 0;
    while (s.side[3 * entries] != 255) ASSERT_LT(++entries, 64) << int(stage);
  }
  // The ten stages bring every enemy kind: each family's spawns, the
  // eighteen gun kinds' (but the two without an event), the big enemies,
  // the bomber, the carriers and the bonus targets with their markers.
  std::set<int32_t> fired;
  for (const uint8_t stage : played)
    for (int32_t at = 0; at < d.stages[stage].event_bytes; at += 6)
      fired.insert(d.stages[stage].events[at + 2] | d.stages[stage].events[at + 3] << 8);
  for (const int32_t id : {46, 69, 9, 122, 125, 94, 20, 25, 337, 338, 244, 243, 58, 104, 313, 286, 331, 272,
                           273, 304, 312, 131, 57, 302, 328, 321, 320, 271, 39, 12, 143, 83, 170, 89, 72, 76,
                           227, 192, 228, 246, 231, 232, 79, 96, 193, 167, 19, 335, 137, 285, 174, 207, 252,
                           132, 133, 249, 250, 296, 297, 61})
    EXPECT_EQ(fired.count(id), 1u) << id;
  for (const uint8_t* escort : d.escorts) {
    int32_t entries = 0;
    while (escort[3 * entries] != 255) ASSERT_LT(++entries, 64);
  }
  int32_t entry = 0;
  for (; entry * 3 < d.demo_input_bytes; ++entry)
    if (d.demo_input[3 * entry + 1] == 0 || d.demo_input[3 * entry + 2] == 0) break;
  EXPECT_LT(entry * 3, d.demo_input_bytes);
  EXPECT_EQ(d.demo_events[1], 0xA0);
}

}  // namespace
