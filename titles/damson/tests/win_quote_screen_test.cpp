// The win-quote screen's steps after a one-player match: the bonus stage's
// way straight to the leaving step, the quote held 300 frames once typed
// and the fade let in, the wait for the fade and the five frames to leave.
#include <algorithm>

#include <gtest/gtest.h>

#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/screens/win_quote_screen.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

struct WinQuoteFixture : ::testing::Test {
  void SetUp() override {
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    flow_state.step2 = 1;
    for (PlayerWork& p : player_works) p = PlayerWork{};
    player_works[1].side = 1;
    game_state.sides_playing = 1;
    game_settings.game_mode = 1;  // no post-match request: only the steps are looked at
    obj_pools_init();
    draw_buffers_init();
    text_sprites_clear();
    screen_steps = ScreenStepRecord{};
    screen_steps.win_quote = 0xFF;  // names no message: typed at once
  }
};

// Runs the step until the flow's sub-step changes; the frames it took.
int Until(void (*step)(), int limit = 400) {
  const uint8_t at = flow_state.step3;
  for (int n = 1; n <= limit; ++n) {
    step();
    if (flow_state.step3 != at) return n;
  }
  return -1;
}

TEST_F(WinQuoteFixture, AfterABonusStageTheScreenLeavesInFiveFramesWithNothingSpawned) {
  game_state.post_bonus = 1;
  flow_state.step3 = 2;
  winquote_setup();
  EXPECT_EQ(flow_state.step3, 6);
  EXPECT_EQ(flow_state.timer3, 5);
  EXPECT_EQ(effect_slots.free_count, kEffectWorks);
  EXPECT_EQ(Until(winquote_leave), 5);
  EXPECT_EQ(flow_state.step3, 0);
  EXPECT_EQ(flow_state.step2, 0);
}

TEST_F(WinQuoteFixture, TheTypedQuoteIsHeld300FramesOnceNoFadeRunsThenTheFadeIsAwaited) {
  flow_state.step3 = 3;
  // Typed, but the screen still fading in: the hold waits.
  game_state.fade_busy = 1;
  winquote_type();
  EXPECT_EQ(flow_state.step3, 3);
  game_state.fade_busy = 0;
  winquote_type();
  ASSERT_EQ(flow_state.step3, 4);
  EXPECT_EQ(flow_state.timer3, 300);
  EXPECT_EQ(Until(winquote_hold), 300);
  EXPECT_NE(game_state.fade_busy, 0);  // its end starts the fade-out
  // The skip step goes on only once the fade is over, with five frames to
  // leave and the layers shown again.
  game_state.fast_forward = 1;
  winquote_skip();
  EXPECT_EQ(flow_state.step3, 5);
  game_state.fade_busy = 0;
  winquote_skip();
  EXPECT_EQ(flow_state.step3, 6);
  EXPECT_EQ(flow_state.timer3, 5);
  EXPECT_EQ(game_state.fast_forward, 0);
  EXPECT_EQ(Until(winquote_leave), 5);
  EXPECT_EQ(flow_state.step2, 0);
}

}  // namespace

// The face pointers: three by side at its loaded face data, in the second
// data bank outside link play and in the first in it.
TEST_F(WinQuoteFixture, TheSixFacePointersAreEachSidesLoadedFaceDataAndItsAttributeTables) {
  round_end.winner_char = 1;
  round_end.loser_char = 9;
  for (const uint8_t mode : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(mode));
    game_state.bank_mode = mode;
    screen_steps = ScreenStepRecord{};
    winquote_face_pointers();
    const uint8_t* first = data_banks.bank[0] + 0x40000 + (mode == 1 ? 0 : kDataBankBytes);
    const uint8_t* want[6] = {first,          first + 120,          first + 408,
                              first + 0x8000, first + 0x8000 + 40, first + 0x8000 + 136};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(screen_steps.graphics[i].get(), want[i]) << i;
  }
}

// The screen's colours: the 528 after the select data's maps, over banks 6
// and 7 and bank 8's first palette, and not a colour further.
TEST_F(WinQuoteFixture, TheScreensColoursAreThe528AfterTheSelectDatasMaps) {
  game_state.bank_mode = 0;
  uint8_t* from = file_list_destination(select_data_list()[0]) + damson_layout::kSelectQuoteColours;
  for (int i = 0; i < damson_layout::kSelectQuoteColourCount; ++i) {
    from[2 * i] = uint8_t(i);
    from[2 * i + 1] = uint8_t(i >> 8 | 0x40);
  }
  std::fill_n(palettes.source.bank(6), 3 * kBankColours, uint16_t(0x7FFF));
  winquote_screen_colours();
  const uint16_t* bank6 = palettes.source.bank(6);
  for (const int i : {0, 255, 256, 511, 512, 527}) EXPECT_EQ(bank6[i], uint16_t(i | 0x4000)) << i;
  EXPECT_EQ(bank6[528], 0x7FFF);
}
