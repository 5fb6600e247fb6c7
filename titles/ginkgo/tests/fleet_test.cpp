// GINKGO's stage start: the fleet's five groups from the table's rows 5
// down to 1, each second line the first's 16 pixels higher; 120 frames,
// then layer B flashing between 0xD100 and 0xD500 while SEQUOIA's spawn
// lists run; at the end layer B at 0xD500, the flash task gone, the events
// free and the craft at their start places. And routine 0's one animation.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "titles/ginkgo/flow/fleet_sequence.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/play_start.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"

namespace {

SequoiaObject& R(int32_t i) { return *sequoia_obj_record(i); }

class GinkgoFleet : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshPlay();
    sequoia_playing = 1;
    for (int32_t p = 0; p < 2; ++p) {
      SequoiaPlayer& pl = sequoia_player(p);
      sequoia_player_start_image(p, pl);
      pl.x = 30, pl.y = 30;  // moved off its place
    }
  }
};

TEST_F(GinkgoFleet, TheFleetFlashesLayerBAndEndsWithTheCraftOnTheDeck) {
  EXPECT_EQ(kSequoiaModule.stage_start_sequence, ginkgo_fleet_sequence);
  sequoia_event_hold = 0xFFFF;
  std::map<uint16_t, std::vector<int32_t>> clock;  // layer B position -> frames
  int32_t flash_on = -1, ended = -1;
  seqtest::RunTasks({{1, ginkgo_fleet_sequence}}, 200, [&](int32_t frame) {
    clock[sequoia_stage_pos].push_back(frame);
    if (flash_on < 0 && sequoia_task_slots[2].state != kSequoiaTaskFree) flash_on = frame;
    if (ended < 0 && sequoia_task_slots[1].state == kSequoiaTaskFree) ended = frame;
  });
  // The groups: rows 5 down to 1 in allocation order (area 1's four, then
  // area 2's first).
  const int32_t firsts[kGinkgoFleetRows] = {kBigArea1, kBigArea1 + 4, kBigArea1 + 8, kBigArea1 + 12, kBigArea1 + 16};
  for (int32_t n = 0; n < kGinkgoFleetRows; ++n) {
    const SequoiaObject* g = &R(firsts[n]);
    const uint8_t(&row)[3] = ginkgo_fleet_table[kGinkgoFleetRows - 1 - n];
    EXPECT_EQ(g[0].x, row[0]) << n;
    EXPECT_EQ(g[1].x, uint8_t(row[0] + 16)) << n;
    EXPECT_EQ(g[2].x, g[0].x) << n;
    EXPECT_EQ(g[3].x, g[1].x) << n;
    EXPECT_EQ(g[2].code, g[0].code) << n;
    EXPECT_EQ(g[2].y, uint8_t(g[0].y + 16)) << n;
    EXPECT_EQ(g[3].y, uint8_t(g[1].y + 16)) << n;
  }
  // 120 frames, then the flash on odd and even frames until the lists end.
  EXPECT_EQ(flash_on, 121);
  ASSERT_GT(ended, flash_on);
  EXPECT_FALSE(clock[0xD100].empty());
  for (const int32_t f : clock[0xD100]) {
    EXPECT_GE(f, flash_on);
    EXPECT_LT(f, ended);
  }
  EXPECT_EQ(sequoia_stage_pos, 0xD500);
  EXPECT_EQ(sequoia_task_slots[2].state, kSequoiaTaskFree);
  EXPECT_EQ(sequoia_event_hold, 0);
  for (int32_t p = 0; p < 2; ++p) {
    const SequoiaPlayer& pl = sequoia_player(p);
    EXPECT_EQ(pl.x, 104) << p;
    EXPECT_EQ(pl.y, p == 0 ? 80 : 64) << p;
    EXPECT_EQ(pl.attr & 0x10, 0) << p;
  }
}

TEST_F(GinkgoFleet, Routine0WalksTheStepDelayTableAndHoldsItsLastStep) {
  EXPECT_EQ(sequoia_obj_routine(0), ginkgo_fleet_animate);
  sequoia_obj_alloc_group4();
  SequoiaObject& o = *sequoia_cur_obj;
  sequoia_obj_from_template(&o, *sequoia_object_data().start_group);
  o.work[0] = 3;
  std::vector<int32_t> advanced;  // calls after which the step moved on
  for (int32_t n = 1; n <= 260; ++n) {
    const uint8_t step = o.work[1];
    sequoia_cur_obj = &o;
    ginkgo_fleet_animate();
    if (o.work[1] != step) advanced.push_back(n);
  }
  // The first delay 3, then the table's 40, 30, 30, 30, 30; the last step
  // holds.
  EXPECT_EQ(advanced, (std::vector<int32_t>{3, 43, 73, 103, 133}));
  EXPECT_EQ(o.work[1], kGinkgoFleetSteps - 1);
}

}  // namespace
