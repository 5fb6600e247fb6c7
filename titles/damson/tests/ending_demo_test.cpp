// The ending demonstration, its steps run as the ending flow runs them: it
// ends exactly when the fade that starts at frame 900 has ended; the
// performer's end signal and its colours; the extra palette's copy stays
// inside bank 7.
#include <gtest/gtest.h>

#include <vector>

#include "titles/damson/demo/ending_demo.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/tests/standing_fighter.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"

namespace {

class DamsonEnding : public damsontest::DiscFixture {};

struct Seen {
  int fade_started = -1, fade_ended = -1, step_done = -1;
  int8_t signal_at_end = 0;
  int16_t scene_set = 0;
};
Seen g_seen;

void EndingSteps() {
  g_seen = Seen{};
  flow_state = FlowState{};
  for (int f = 0; f < 1200 && ending_flow_sub() == 0; ++f) {
    const uint16_t before = ending_flow_sub2();
    if (g_seen.fade_started >= 0 && g_seen.fade_ended < 0 && game_state.fade_busy == 0) g_seen.fade_ended = f;
    flow_step3_run();
    if (f == 0) g_seen.scene_set = stage_state.scene_set;
    if (before == 1 && ending_flow_sub2() == 2) g_seen.fade_started = f;
    if (ending_flow_sub() == 1) g_seen.step_done = f;
    gtask_wait(1);
  }
  g_seen.signal_at_end = stage_state.effects_signal;
  gtask_wait(100000);
}

// Step 0 on frame 0, 900 frames of the scene, then the fade at speed 3; the
// first frame that finds the fade over the flow goes on to its next step.
// The world reset leaves the fighter on palette 0: the winner's colours
// (side 1's, bank 7's first 16) are copied there.
TEST_F(DamsonEnding, TheDemonstrationEndsExactlyWhenTheFadeFromFrame900Ends) {
  stage_state.ending_char = 3;
  stage_state.last_winner_side = 1;
  player_works[1].side = 1;
  player_works[1].character = 3;
  StandingFighterBind(1);  // the winner's fighter, bound by the game before
  // The fighters' colours, every one of them known.
  for (uint32_t i = 0; i < kFighterPaletteBytes / 2; ++i) fighter_palette_buffer[i] = uint16_t(0x1000 + i);
  fighter_palette_bytes = int32_t(kFighterPaletteBytes);
  RunTask(EndingSteps, 1400);
  EXPECT_EQ(player_works[1].work.palette, 0);
  EXPECT_NE(palettes.source.bank(7)[1], 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(palettes.source.bank(6)[i], palettes.source.bank(7)[i]) << i;
  EXPECT_EQ(g_seen.scene_set, 18);
  EXPECT_EQ(g_seen.fade_started, 900);
  ASSERT_GT(g_seen.fade_ended, 900);
  EXPECT_EQ(g_seen.step_done, g_seen.fade_ended);
  EXPECT_EQ(ending_flow_sub2(), 0);
}

// A count of extra groups above the bank's 16 copies 16 groups and leaves
// the bank after it alone.
TEST_F(DamsonEnding, TheExtraPaletteCopiesAtMostTheSixteenGroupsOfBank7) {
  std::vector<uint16_t> table(1 + 20 * 16, 0x1234);
  table[0] = 20;
  std::fill_n(palettes.source.bank(8), 16, uint16_t(0x0042));
  ending_extra_palette(table.data());
  EXPECT_EQ(palettes.source.bank(7)[255], 0x1234);
  EXPECT_EQ(palettes.source.bank(8)[0], 0x0042);
  table[0] = 2;
  std::fill_n(table.begin() + 1, 32, uint16_t(0x0777));
  ending_extra_palette(table.data());
  EXPECT_EQ(palettes.source.bank(7)[31], 0x0777);
  EXPECT_EQ(palettes.source.bank(7)[32], 0x1234);
}

}  // namespace
