// The stages' line scroll: the profiles' lines and values from layer 0's
// scroll, the task's steps and the stages without a profile.
#include <algorithm>

#include <gtest/gtest.h>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/bg_pieces.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/line_scroll.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"

namespace {

// The marker for an entry nobody wrote. The values expected here are small whole numbers such as
// 192 or 168, so 0x7777 (30583) can't be mistaken for a filled line.
constexpr int16_t kUnset = 0x7777;
constexpr int C = kLineScrollCentre;

// GoogleTest builds a new fixture for each test, so the globals are reset and both tables marked
// unset once per test, not before each Profile call.
class LineScrollTest : public ::testing::Test {
 protected:
  LineScrollTest() {
    damsontest::ResetGameRecords();
    bg_pieces = BgPieces{};
    for (BgLayer& r : bg_layers) r = BgLayer{};
    line_scroll_task = LineScrollTask{};
    flow_state = FlowState{};
    draw_buffers.index = 0;
    for (auto& buffer : bg_pieces.line_scroll) std::fill(std::begin(buffer), std::end(buffer), kUnset);
  }
  // The current buffer's table after the profile of `stage` at `scroll_x`.
  const int16_t* Profile(int16_t stage, int16_t scroll_x) {
    stage_state.stage = stage;
    bg_layers[0].scroll_x = scroll_x;
    line_scroll_profile(line_scroll_task);
    // This points at the live table, which the next call writes over in place.
    return bg_pieces.line_scroll[draw_buffers.index & 1];
  }
};

TEST_F(LineScrollTest, ALevelScrollGivesTheCentreValueOnEveryFilledLine) {
  for (int16_t stage = 0; stage <= 11; ++stage) {
    const int16_t* t = Profile(stage, 448);
    // Entry C + 40 is left out because the stages differ there: stage 0 fills it and stage 2 does
    // not.
    for (int e = 0; e <= C + 39; ++e) EXPECT_EQ(t[e], 192) << "stage " << stage << " entry " << e;
    EXPECT_TRUE(t[C + 41] == kUnset) << stage;  // nothing past the floor's last line
  }
}

TEST_F(LineScrollTest, ProfilesFollowTheSlopeOfLayer0sScroll) {
  EXPECT_EQ(line_scroll_slope(384), 40320);
  const int32_t d = 40320;
  // 16.16 fixed point: 0xC00000 is 192.0 and each line adds one slope. For n = -39 that is
  // 12582912 - 1572480 = 11010432, whose whole part is 168.
  auto v = [&](int32_t n) { return int16_t((0xC00000 + n * d) >> 16); };
  struct Case {
    int16_t stage;
    int entry;
    int16_t value;
  };
  // The kUnset row has to run before stage 0's rows, since stage 0 fills C + 40 and the table
  // isn't cleared between cases.
  const Case cases[] = {
      {2, C + 39, 168},        // v(-39)
      {2, C + 40, kUnset},     // the floor ends at k 39
      {2, C - 24, v(24)},      {2, C - 25, v(40)},   {2, 0, v(40)},
      {0, C + 11, v(-11)},     {0, C + 12, v(-12)},  {0, C + 39, v(-12)}, {0, C + 40, v(64)},
      {0, 16, v(57)},          {0, 17, v(40)},       // entry 16 set again after the wall's run
      {1, C - 62, v(25)},      {1, C - 76, v(39)},   {1, C - 169, v(39)}, {1, 0, v(-8)},
      {3, C - 153, v(25)},     {3, 0, v(-38)},       {4, C + 16, v(-16)}, {4, C - 41, v(56)},
      {8, C - 100, v(72)},     {8, 0, v(-8)},        {10, C - 20, v(13)}, {10, C - 25, v(57)},
      {11, C - 75, v(16)},     {11, C - 76, v(48)},  {7, C - 41, v(40)},
  };
  for (const Case& c : cases) EXPECT_EQ(Profile(c.stage, 384)[c.entry], c.value) << "stage " << c.stage << " entry " << c.entry;
}

TEST_F(LineScrollTest, ProfilesLeaveTheirTwoValuesAndStage10ItsFloorShift) {
  const int32_t d = line_scroll_slope(300);
  // Unlike the table's entries, the two kept values hold their fraction, so nothing is shifted
  // away here.
  auto a = [&](int32_t n) { return int32_t(0xC00000 + n * d); };
  struct Case {
    int16_t stage;
    int32_t profile_a, profile_b;
  };
  const Case cases[] = {{0, a(72), a(56)}, {6, a(-24) + 0x1000000, a(66)}, {9, a(24), a(-24)}, {10, a(93), a(35)}};
  for (const Case& c : cases) {
    Profile(c.stage, 300);
    EXPECT_EQ(line_scroll_task.profile_a, c.profile_a) << c.stage;
    EXPECT_EQ(line_scroll_task.profile_b, c.profile_b) << c.stage;
  }
  // Stage 10 is the last case of the loop, so the task still holds its values: the shift is the
  // whole part of its profile_b less 256.
  EXPECT_EQ(line_scroll_task.floor_shift, (a(35) >> 16) - 256);
}

TEST_F(LineScrollTest, StagesWithoutAProfileFillNothing) {
  for (int16_t stage : {12, 13, 14, 15, 16, -1}) {
    // A marker that a profile's run would replace.
    line_scroll_task.profile_a = 5;
    const int16_t* t = Profile(stage, 384);
    EXPECT_TRUE(std::all_of(t, t + kLineScrollLines, [](int16_t e) { return e == kUnset; })) << stage;
    EXPECT_EQ(line_scroll_task.profile_a, 5) << stage;
  }
}

TEST_F(LineScrollTest, TheTaskSetsUpThenKeepsTheLastFourScrollsAndFillsTheCurrentBuffer) {
  stage_state.stage = 2;
  bg_line_scroll_step();  // set-up only
  EXPECT_EQ(line_scroll_task.state, 1);
  EXPECT_EQ(bg_pieces.line_scroll[0][C], kUnset);
  // Run i writes slot i % 4 and then steps the phase, so the fifth run wraps round and puts 404
  // over the 400 in slot 0.
  const int16_t phases[] = {1, 2, 3, 0, 1};
  for (int i = 0; i < 5; ++i) {
    bg_layers[0].scroll_x = int16_t(400 + i);
    bg_layers[0].scroll_y = int16_t(10 + i);
    // Alternating the index shows that each run fills the buffer current at that moment.
    draw_buffers.index = i & 1;
    bg_line_scroll_step();
    EXPECT_EQ(line_scroll_task.phase, phases[i]) << i;
    EXPECT_EQ(line_scroll_task.x_history[i % 4], 400 + i) << "the slot before the increment, run " << i;
    EXPECT_EQ(line_scroll_task.scroll_y_copy, 10 + i);
    EXPECT_EQ(bg_pieces.line_scroll[i & 1][C + 39], line_scroll_v(-39, line_scroll_slope(400 + i))) << i;
  }
  // The ending's steps with the stage rectangles among the works: no run.
  stage_state.stage_rects_front = 1;
  // The phase moves once per run, so a phase still at 1 proves the step was skipped. With step2
  // back at 0 it runs again, though stage_rects_front is still set.
  flow_state.step1 = 3;
  flow_state.step2 = 1;
  bg_line_scroll_step();
  EXPECT_EQ(line_scroll_task.phase, 1);
  flow_state.step2 = 0;
  bg_line_scroll_step();
  EXPECT_EQ(line_scroll_task.phase, 2);
}

}  // namespace
