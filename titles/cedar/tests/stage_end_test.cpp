// The stage-end decision over the active player's record and the saved
// progress pair in CEDAR's settings block.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/save/save_flow.h"
#include "shell/title/title_settings.h"
#include "titles/cedar/adapters/settings.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

class StageEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    cedartest::ResetMachine();
    CreateTitleSettings();
    ResetTitleSettings();
  }
  void TearDown() override { ClearCheckpointResume(); }
};

// The stage-end decision on the active player's record and the saved
// progress pair: a row each, with a checkpoint resume pending where a lap
// ends (so no lap-end sequence starts; the resume's own path).
TEST_F(StageEnd, TheStageEndFollowsTheOrderTheLapsAndTheProgressRules) {
  const struct {
    uint8_t stage, laps, mode, refusals, progress, lap_cleared;
    int32_t result;
    uint8_t next, laps_after, refusals_after, progress_after, lap_cleared_after;
  } kCases[] = {
      {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0},  // stage 0's set 0: progress 1
      {3, 0, 0, 0, 1, 0, 1, 5, 0, 0, 3, 0},  // stage 3's set 2: progress 3
      {5, 0, 0, 0, 3, 0, 1, 7, 0, 0, 4, 0},  // stage 5's set 3: progress 4
      {5, 0, 0, 0, 4, 0, 1, 7, 0, 0, 4, 0},  // 4 and up: kept
      {1, 0, 0, 0, 0, 1, 1, 3, 0, 0, 0, 1},  // a lap cleared before, first lap: kept
      {1, 1, 0, 0, 0, 1, 1, 3, 1, 0, 2, 1},  // ... but raised in the second lap
      {7, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 1},  // the first lap's end: lap flag set, progress 0
      {7, 0, 0, 0, 3, 1, 0, 0, 1, 0, 4, 1},  // a lap cleared before: progress 4
      {7, 1, 6, 0, 2, 1, 0, 9, 2, 0, 5, 1},  // second lap in mode 6: the final stage
      {7, 1, 0, 0, 4, 1, 0, 7, 2, 1, 4, 1},  // else stage 7 again
      {7, 2, 0, 2, 5, 1, 0, 7, 3, 2, 5, 1},  // the refusals stop at 2; progress 5 kept
      {9, 1, 6, 0, 5, 1, 2, 9, 1, 0, 5, 1},  // the final stage cleared
  };
  uint8_t* progress = cedar_saved_progress();
  ASSERT_NE(progress, nullptr);
  for (const auto& c : kCases) {
    SCOPED_TRACE(int(c.stage) * 100 + c.laps * 10 + c.mode);
    cedartest::ResetMachine();
    const uint32_t p = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p);
    wr8(p + kPlStage, c.stage);
    wr8(p + kPlArea, 1);
    wr16(p + kObjX + 2, 500);
    wr8(p + kPlSecondRank, c.laps);
    wr8(p + kPlMode, c.mode);
    wr8(p + kPlStateByte, c.refusals);
    progress[0] = c.progress;
    progress[1] = c.lap_cleared;
    cedar_hold_off_count = 0;
    RequestCheckpointResume();
    EXPECT_EQ(cedar_stage_end(), c.result);
    ClearCheckpointResume();
    EXPECT_EQ(rd8(p + kPlStage), c.next);
    EXPECT_EQ(rd8(p + kPlSecondRank), c.laps_after);
    EXPECT_EQ(rd8(p + kPlStateByte), c.refusals_after);
    EXPECT_EQ(progress[0], c.progress_after);
    EXPECT_EQ(progress[1], c.lap_cleared_after);
    EXPECT_EQ(rd8(p + kPlArea), 0);
    // The re-entry reset puts him at the next stage's start place; the
    // final stage's clear leaves his place cleared.
    int16_t x = 0, y = 0;
    if (c.result != 2) cedar_players::cedar_player_start_place(c.next, 0, &x, &y);
    EXPECT_EQ(int16_t(rd16(p + kObjX + 2)), x);
    EXPECT_EQ(cedar_hold_state, 255);
    EXPECT_EQ(cedar_task_live_mask & (1u << 2), 0u);  // no lap-end sequence
  }
}

}  // namespace
