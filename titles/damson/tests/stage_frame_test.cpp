// The stage frame: the main layer's start-up and its following of the
// fighters within the stage's limits, layers 1 and 2 by their modes, the
// per-stage tables read only for the stages they hold.
#include <gtest/gtest.h>

#include <vector>

#include "shell/tests/support.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/bg_pieces.h"
#include "titles/damson/draw/line_scroll.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"

namespace {

constexpr int32_t kOne = 0x10000;

class StageFrameTest : public ::testing::Test {
 protected:
  StageFrameTest() {
    damsontest::ResetGameRecords();
    stage_data = StageData{};
    stage_data.built = 1;  // no tiles to build: the fighters' files stay unread
    bg_pieces = BgPieces{};
    line_scroll_task = LineScrollTask{};
    for (PlayerWork& p : player_works) p = PlayerWork{};
    bg_view.layer_order = 0;
  }
  // The stage's start-up (four frames) from its start scroll.
  static void Start(int16_t stage) {
    stage_state.stage = stage;
    stage_work_clear();
    stage_start_scroll();
    for (int f = 0; f < 4; ++f) stage_frame();
  }
  static void Fighters(int32_t x0, int32_t x1, int32_t y = 40) {
    player_works[0].work.set_x_int(x0);
    player_works[1].work.set_x_int(x1);
    for (PlayerWork& p : player_works) p.work.set_y_int(y);
  }
  // The main layer's scroll x after each of `frames` frames.
  static std::vector<int> Scrolls(int frames) {
    std::vector<int> v;
    for (int f = 0; f < frames; ++f) {
      stage_frame();
      v.push_back(bg_layers[0].scroll_x);
    }
    return v;
  }
};

TEST_F(StageFrameTest, TheStartUpLoadsTheStagesSettingsAndThenRuns) {
  Fighters(448 + 100, 448 + 200);
  stage_state.stage = 2;
  stage_work_clear();
  stage_start_scroll();
  EXPECT_EQ(bg_layers[0].scroll_x, 448);
  for (int f = 0; f < 3; ++f) {
    stage_frame();
    EXPECT_EQ(game_state.fight_started, 0) << f;
  }
  stage_frame();
  EXPECT_EQ(game_state.fight_started, 1);
  EXPECT_EQ(bg_layers[0].routine, 1);
  EXPECT_EQ(bg_layers[2].routine, 1) << "layers 1 and 2 take their four frames too";
  EXPECT_EQ(bg_view.layer_order, 0x3210);
  EXPECT_EQ(stage_state.scroll_x_min, 256);
  EXPECT_EQ(stage_state.scroll_x_max, 640);
  EXPECT_EQ(stage_state.ground_height, 40);
  EXPECT_EQ(bg_layers[1].x_mode, 2);
  EXPECT_EQ(bg_layers[2].y_mode, 1);
  EXPECT_EQ(bg_view.tile16_x, 0);
  stage_frame();
  EXPECT_EQ(bg_view.tile16_x, 448 - 256) << "published by its first running frame";
}

TEST_F(StageFrameTest, TheMainLayerFollowsTheFightersAtMostSixPixelsAFrame) {
  struct Case {
    const char* what;
    int32_t x0, x1;
    std::vector<int> scrolls;
    int16_t from = 448;
  };
  const Case cases[] = {
      // (L + R) / 2 - 192 = 426: 6 a frame, then the rest.
      {"300 apart: centred", 448 + 20, 448 + 320, {442, 436, 430, 426, 426}},
      {"400 apart: left where it is", 448 + 0, 448 + 400, {448, 448, 448}},
      {"between screen x 64 and 320: still", 448 + 100, 448 + 200, {448, 448}},
      {"past x 320: to its right", 448 + 250, 448 + 330, {454, 458, 458}},
      {"past the x maximum: held there", 640 + 200, 640 + 380, {640, 640}, 640},
  };
  for (const Case& c : cases) {
    Start(2);
    bg_layers[0].scroll_x = c.from;
    Fighters(c.x0, c.x1);
    EXPECT_EQ(Scrolls(int(c.scrolls.size())), c.scrolls) << c.what;
  }
  // Half widths widen the fighters' extents.
  Start(2);
  Fighters(448 + 100, 448 + 300);
  for (PlayerWork& p : player_works) p.half_width = 40;
  EXPECT_EQ(Scrolls(1), std::vector<int>{448 + 6}) << "their extents 280 apart: centred";
  // On stages 12-15 the main layer does not follow sideways.
  for (int16_t stage : {12, 13, 14, 15}) {
    Start(stage);
    const int16_t x = bg_layers[0].scroll_x;
    Fighters(x + 300, x + 370);
    EXPECT_EQ(Scrolls(2), (std::vector<int>{x, x})) << stage;
    EXPECT_EQ(stage_state.scroll_x_max, 0);
  }
}

TEST_F(StageFrameTest, TheMainLayerRisesTwoAFrameToTheHighestFighterUpToItsBound) {
  Start(2);
  Fighters(448 + 100, 448 + 200, 200);
  std::vector<int> heights;
  for (int f = 0; f < 10; ++f) {
    stage_frame();
    heights.push_back(bg_layers[0].scroll_y);
  }
  EXPECT_EQ(heights, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 16, 16})) << "(168 - 40) / 8";
  EXPECT_EQ(bg_view.tile16_y, -16);
  // On the ground (or its byte set) it comes down again; holds keep it.
  player_works[0].camera_ground = 1;
  player_works[1].work.set_y_int(40);
  stage_frame();
  EXPECT_EQ(bg_layers[0].scroll_y, 14);
  EXPECT_EQ(bg_layers[0].y_dir, 8);
  for (int hold = 0; hold < 3; ++hold) {
    bg_layers[2].hold = hold == 0;
    round_state.hold_order = hold == 1;
    bg_ground_offset = hold == 2 ? 3 : 0;
    stage_frame();
    EXPECT_EQ(bg_layers[0].scroll_y, 14) << hold;
  }
  bg_ground_offset = 0;
}

// Layers 1 and 2 by their modes, one running frame after the main layer
// moved by (6, 2).
TEST_F(StageFrameTest, LayersOneAndTwoFollowTheMainLayerByTheirModes) {
  struct Case {
    int layer;
    uint8_t x_mode, y_mode;
    int32_t x, y;  // 16.16 before the frame
    int32_t want_x, want_y;
  };
  const int32_t d = 2 * kOne;
  // The main layer at 448 + 6: the profile's offsets are A(n) = 192 + n x
  // (448 - 454) x 630 / 65536 (stage 2: layer 1's 40, layer 2's 24).
  const int32_t a1 = line_scroll_a(40, line_scroll_slope(454)), a2 = line_scroll_a(24, line_scroll_slope(454));
  const Case cases[] = {
      {1, 0, 0, 0, 0, 454 * kOne + a1 - 192 * kOne, 0},
      {1, 1, 1, 1279 * kOne + 0xC000, 5 * kOne, 1280 * kOne - 512 * kOne, 2 * kOne},
      {1, 2, 2, 767 * kOne + 0xC000, 0, 256 * kOne, d / 2},
      {1, 3, 3, 100 * kOne, 0, 704 * kOne, d + d / 4},
      {1, 4, 4, 0, 0, 454 * kOne + a1 - 192 * kOne, d + d / 8},
      {1, 0, 5, 0, 0, 454 * kOne + a1 - 192 * kOne, d - d / 8},
      {1, 0, 6, 0, 0, 454 * kOne + a1 - 192 * kOne, d / 2 + d / 4},
      {1, 0, 7, 0, 0, 454 * kOne + a1 - 192 * kOne, d},
      {2, 0, 2, 0, 0, 454 * kOne + a2 - 192 * kOne, d / 2 + d / 4},
      {2, 1, 3, 0, 0, 448 * kOne, d / 2},
      {2, 1, 4, 0, 0, 448 * kOne, d - d / 8},
      {2, 1, 5, 0, 0, 448 * kOne, d + d / 4},
      {2, 1, 6, 0, 0, 448 * kOne, 2 * kOne},
      {2, 1, 1, 0, 0, 448 * kOne, 2 * kOne},
  };
  for (const Case& c : cases) {
    Start(2);
    Fighters(448 + 100, 448 + 200);
    stage_frame();  // layers 1 and 2 running, the main layer still
    BgLayer& r = bg_layers[c.layer];
    r.x_mode = c.x_mode, r.y_mode = c.y_mode;
    r.set_x(c.x), r.set_y(c.y);
    Fighters(448 + 250, 448 + 330, 40 + 16);
    stage_frame();
    ASSERT_EQ(bg_layers[0].scroll_x, 454);
    ASSERT_EQ(bg_layers[0].y_step, 2);
    EXPECT_EQ(r.x(), c.want_x) << "layer " << c.layer << " x mode " << int(c.x_mode);
    EXPECT_EQ(r.y(), c.want_y) << "layer " << c.layer << " y mode " << int(c.y_mode);
    const int16_t drawn_x = c.layer == 1 ? bg_view.strip_x : bg_view.tile32_x;
    EXPECT_EQ(drawn_x, int16_t((c.want_x >> 16) - 256));
  }
  // Held, a layer keeps its drawn place; on a bonus stage mode 3 keeps x.
  Start(2);
  stage_frame();
  bg_layers[2].hold = 1;
  const int16_t kept = bg_view.tile32_x;
  Fighters(448 + 250, 448 + 330);
  stage_frame();
  EXPECT_EQ(bg_view.tile32_x, kept);
}

TEST_F(StageFrameTest, TheFreezeHoldsEveryLayerOnlyWithAllLayersShown) {
  Start(2);
  game_state.layer_mask = 15;
  stage_frame_freeze_bg();
  for (const BgLayer& r : bg_layers) EXPECT_EQ(r.hold, 1);
  Start(2);
  game_state.layer_mask = 14;
  stage_frame_freeze_bg();
  for (const BgLayer& r : bg_layers) EXPECT_EQ(r.hold, 0);
}

TEST_F(StageFrameTest, AStageThePerStageTablesDoNotHoldChangesNothing) {
  Start(2);
  bg_view.layer_order = 0x1234;
  stage_state.stage = 15;
  stage_layer_order_load();
  EXPECT_EQ(bg_view.layer_order, 0x1234) << "stage 15 keeps its order";
  stage_limits_load();
  EXPECT_EQ(stage_state.scroll_x_max, 0);
  stage_state.stage = 16;
  const BgLayer before = bg_layers[1];
  stage_start_scroll();
  stage_modes_load();
  stage_limits_load();
  stage_layer_order_load();
  EXPECT_EQ(bg_layers[1].scroll_x, before.scroll_x);
  EXPECT_EQ(bg_layers[1].x_mode, before.x_mode);
  EXPECT_EQ(stage_state.scroll_x_max, 0);
  EXPECT_EQ(bg_view.layer_order, 0x1234);
}

}  // namespace
