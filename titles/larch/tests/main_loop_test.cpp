// LARCH's port state and the end-of-game check: the resets by phase, the
// quit latch, the requests that start a new cycle (the request that leaves
// is the whole runs'), and the switch bytes from the settings.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/menus/ingame_menu.h"
#include "titles/larch/core/work.h"
#include "titles/larch/port/input.h"
#include "titles/larch/port/main_loop.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/port/sound.h"
#include "titles/larch/adapters/title_classes.h"
#include "titles/larch/flow/flow.h"
#include "titles/larch/tests/larch_support.h"

namespace {

// The two request flags belong to the shell's menu, so they are cleared here by hand; one left set
// would be served by the next test's check.
class LarchMain : public larchtest::LarchTest {
 protected:
  void TearDown() override {
    GameResetRequest = 0;
    ReturnToTitleFlag = 0;
    larchtest::LarchTest::TearDown();
  }
};

// The phases run one after another on the same state, so their order matters: restart_flag has to
// survive 1 and -7 before phase 0 clears it.
TEST_F(LarchMain, ThePortResetsByPhase) {
  larch_settings[larchset::kStartMode] = 2;
  larch_port.restart_flag = 1;
  larch_port.run_state = 4;
  larch_port.tick_enabled = 1;
  larch_port.port_timers[3] = 9;
  larch_work.name_entry = 82;
  larch_flags.game_running = 1;
  larch_sound.pending[4] = 5;
  larch_port_reset(1);
  EXPECT_EQ(larch_port.restart_flag, 1) << "a new cycle keeps the flag";
  EXPECT_EQ(larch_port.start_mode, 2);
  EXPECT_EQ(larch_port.run_state, 0);
  EXPECT_EQ(larch_port.tick_enabled, 0);
  EXPECT_EQ(larch_port.port_timers[3], 0);
  EXPECT_EQ(larch_port.flow_mark, 255);
  EXPECT_EQ(larch_port.flow_count, 1);
  EXPECT_EQ(larch_work.name_entry, 0);
  EXPECT_EQ(larch_flags.game_running, 0);
  EXPECT_EQ(larch_sound.pending[4], 0);
  larch_port_reset(-7);  // below -2: as 1
  EXPECT_EQ(larch_port.restart_flag, 1);
  larch_port_reset(0);
  EXPECT_EQ(larch_port.restart_flag, 0);
  // -1 and -2 move the ranking; -1 also the top score and both scores.
  for (int k = 0; k < 80; ++k) larch_settings[larchset::kRanking + k] = uint8_t(k % 10);
  larch_work.scores[0][7] = 5;
  larch_port_reset(-1);
  // The ranking's rows are 16 bytes wide, so [1][2] is byte 18 of the settings' copy, filled above
  // with 18 % 10 = 8. The top score's byte 7 is likewise 7.
  EXPECT_EQ(larch_work.ranking[1][2], 8);
  EXPECT_EQ(larch_work.top_score[7], 7);
  EXPECT_EQ(larch_work.scores[0][7], 0);
  larch_work.ranking[4][15] = 42;
  larch_port_reset(-2);
  // Phase -2 moves the ranking the other way, from the work area to the settings: [4][15] is byte
  // 4 * 16 + 15 = 79.
  EXPECT_EQ(larch_settings[larchset::kRanking + 79], 42);
}

TEST_F(LarchMain, AServedRequestStartsANewCycleWithTheTitleFlagRunState2OrAPendingRestart) {
  const struct {
    int32_t to_title, run_state, pending;
  } cases[] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 1}, {1, 2, 1}};
  for (const auto& c : cases) {
    // A served request leaves quit_latch at -1, which would hold back the next row's check, so
    // each row starts from a full reset. The recorder is made after it and counts only the check's
    // own calls.
    larchtest::ResetAll();
    larchtest::SoundCalls calls;
    GameResetRequest = 1;
    ReturnToTitleFlag = c.to_title;
    larch_port.run_state = int16_t(c.run_state);
    larch_flags.restart_pending = c.pending;
    larch_flags.intro_showing = 1;
    EXPECT_TRUE(larch_end_of_game_check());
    EXPECT_EQ(GameResetRequest, 0);
    EXPECT_EQ(ReturnToTitleFlag, 0);
    EXPECT_EQ(larch_port.quit_latch, -1);
    EXPECT_EQ(larch_flags.intro_showing, 0);
    // A pending restart is kept only for run state 2 without the title flag. The row {1, 2, 1} has
    // both, so the title flag decides and 0 is expected.
    EXPECT_EQ(larch_flags.restart_pending, c.to_title != 0 || c.run_state != 2 ? 0 : c.pending);
    EXPECT_EQ(calls.Of("BgmStop").size(), 1u) << "the music stopped";
    EXPECT_EQ(calls.Of("SeStopVoice").size(), 34u) << "the 34 codes keyed off";
  }
}

// Releasing the latch takes a frame of its own: the check that finds the buttons let go sets the
// latch to 0 and still returns false, leaving the request for the next call.
TEST_F(LarchMain, TheQuitLatchHoldsUntilNeitherPadHoldsStartAndSelect) {
  larch_port.quit_latch = -1;
  larch_pad_records[1].buttons = 0x3000;
  GameResetRequest = 1;
  larch_port.run_state = 2;
  EXPECT_FALSE(larch_end_of_game_check());
  EXPECT_EQ(larch_port.quit_latch, -1);
  EXPECT_EQ(GameResetRequest, 1) << "nothing else this frame";
  larch_pad_records[1].buttons = 0x1000;  // start alone
  EXPECT_FALSE(larch_end_of_game_check());
  EXPECT_EQ(larch_port.quit_latch, 0);
  EXPECT_EQ(GameResetRequest, 1);
  EXPECT_TRUE(larch_end_of_game_check()) << "the next frame serves it";
  GameResetRequest = 0;
  // Serving the request set the latch to -1 again, so this call is the one that releases it.
  EXPECT_FALSE(larch_end_of_game_check());
}

TEST_F(LarchMain, TheSwitchBytesComeFromTheDifficultyExtendAndContinueSettings) {
  const struct {
    uint8_t difficulty, extend, continues, a, b;
  } cases[] = {{3, 3, 0, 0xCC, 0xBF}, {1, 0, 1, 0xFD, 0xFF}, {0, 1, 2, 0xEE, 0xBC}, {2, 2, 3, 0xDF, 0xFF}};
  // There is no reset between rows, so the bytes have to be written whole: the bits that the first
  // row clears in 0xCC must be set again for 0xFD in the second.
  for (const auto& c : cases) {
    larch_settings[larchset::kDifficulty] = c.difficulty;
    larch_settings[larchset::kExtend] = c.extend;
    larch_settings[larchset::kContinue] = c.continues;
    larch_switches_from_settings();
    EXPECT_EQ(larch_work.switches_a, c.a) << int(c.difficulty) << "/" << int(c.extend);
    EXPECT_EQ(larch_work.switches_b, c.b) << int(c.continues);
    // The control bits are active low, so 0xFF means that nothing is held.
    EXPECT_EQ(larch_work.controls_p1, 0xFF);
  }
}

}  // namespace
