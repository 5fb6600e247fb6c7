// SEQUOIA's spine: the module's main routine runs its passes on the tests'
// disc while a watcher acts at vertical blanks: a 300-frame sleep across a
// pause, a reset raised while paused, the reset's jump with another task
// runnable, a restart pass that keeps the start images, wireless play's
// ticks, the redraw after a display change. The credit task's coin step
// and its 1800-frame time-out run on the kernel with a clock of their own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "portlayer/x320_build.h"
#include "shell/menus/ingame_menu.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/data/front_texts.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

// The tasks' bodies take no arguments, so they share these with the watcher: the blank it last
// saw, the blank at which Sleeper woke, and Runner's count, where -1 keeps Runner from counting.
int32_t g_vblank = 0;
int32_t g_woke = 0;
int32_t g_after_jump = 0;

void Sleeper() {
  sequoia_task_sleep(300);
  g_woke = g_vblank;
  sequoia_task_end();
}

// Stays runnable, giving up the processor on every pass; counts its passes
// after the frame update took the reset request, while the main routine's
// clean-up has not run yet.
void Runner() {
  for (;;) {
    // The request is back at 0 and the restart flag not yet set only between the frame update's
    // reset and the clean-up, but also before any reset. The third test keeps the count off until
    // the watcher arms it.
    if (GameResetRequest == 0 && sequoia_restart == 0 && g_after_jump >= 0) ++g_after_jump;
    sequoia_task_schedule();
  }
}

// Counts the frame update's passes in wireless play.
std::vector<uint32_t> g_counts;
void Counter() {
  for (;;) {
    // One entry for each time the task runs. The sleep of 0 gives way until the next pass, so
    // neighbouring entries are one pass apart.
    g_counts.push_back(sequoia_frame_counter);
    sequoia_task_sleep(0);
  }
}

TEST(SequoiaMain, APauseStopsTimeForTheSleepingTasks) {
  // The run without a pause gives the figure to compare with: started at 100, the sleep of 300
  // ends near 400. A pause from 150 to 200 adds its 50 blanks, near 450, and 520 blanks leave room
  // for both.
  for (const bool pause : {false, true}) {
    g_woke = 0;
    std::vector<int32_t> paused_ticks;
    const int status = seqtest::RunMain(520, [&](int32_t v) {
      g_vblank = v;
      if (v == 100) sequoia_task_start(12, Sleeper);
      if (pause && v == 150) sequoia_game_options &= uint8_t(~kGameRuns);
      // Sampling starts a few blanks after the pause is set, which gives it time to take hold.
      if (pause && v > 152 && v < 200) paused_ticks.push_back(sequoia_task_ticks);
      if (pause && v == 200) sequoia_game_options |= kGameRuns;
    });
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(g_woke, pause ? 450 : 400, 2) << pause;
    // In the run without a pause the list is empty and this loop checks nothing.
    for (int32_t t : paused_ticks) EXPECT_EQ(t, paused_ticks.front());
  }
}

TEST(SequoiaMain, AResetRaisedWhilePausedResetsOnTheNextFrame) {
  int32_t reset_at = 0;
  seqtest::RunMain(160, [&](int32_t v) {
    if (v == 100) sequoia_game_options &= uint8_t(~kGameRuns);
    if (v == 110) GameResetRequest = 1;
    // Only the first blank with the flag is kept. The lower bound below therefore fails both for a
    // restart before the request and for none at all, which leaves 0.
    if (reset_at == 0 && sequoia_restart == 1) reset_at = v;
  });
  EXPECT_GE(reset_at, 110);
  EXPECT_LE(reset_at, 111);
  EXPECT_EQ(GameResetRequest, 0);
}

TEST(SequoiaMain, ARunnableTaskRunsOneMorePassBeforeTheMainRoutinesCleanUp) {
  g_after_jump = -1;
  seqtest::RunMain(140, [&](int32_t v) {
    if (v == 120) {
      sequoia_task_start(12, Runner);
      // The count is armed and the request raised in the same call, before the next frame. With a
      // frame between them, Runner would also count passes from before the reset.
      g_after_jump = 0;
      GameResetRequest = 1;
    }
  });
  EXPECT_EQ(g_after_jump, 1);
}

TEST(SequoiaMain, ARestartPassKeepsTheStartImagesAndBlocksPlayer1sPauseMenu) {
  const uint16_t kept = 0x5A5A;
  uint16_t seen = 0;
  uint32_t blocked = 0;
  int32_t restarted = 0;
  seqtest::RunMain(260, [&](int32_t v) {
    if (v == 150) {
      // The mark goes into video memory just before the reset. It is read back 100 blanks later,
      // so a restart pass that loaded the images again would have overwritten it.
      x320_vram.pages[0] = kept;
      GameResetRequest = 1;
    }
    // The flag alone is not enough: slot 10 must hold a task too before the menu's block is read.
    // Without a menu the block counts as 0, and the last check fails.
    if (restarted == 0 && sequoia_restart == 1 && sequoia_task_in_use(10)) {
      restarted = v;
      blocked = CInGameMenu::Existing() ? CInGameMenu::Existing()->pauseBlock : 0;
    }
    if (v == 250) seen = x320_vram.pages[0];
  });
  EXPECT_GT(restarted, 150);
  EXPECT_EQ(seen, kept);
  EXPECT_EQ(blocked & 1u, 1u);
}

TEST(SequoiaMain, TheVerticalBlankCountsOutsideWirelessPlayOnly) {
  seqtest::FreshGame();
  for (const int32_t state : {CSystemData::kSinglePlayer, CSystemData::kNetRunning}) {
    {
      // The braces end this use of the system data before the callback is called.
      SingletonUse<CSystemData> sd;
      sd->play_state = state;
    }
    // The callback is called directly, with no main routine running. From 10 and 0 a counting
    // blank gives 11 and 1, and wireless play leaves both as they are.
    sequoia_frame_counter = 10;
    sequoia_task_ticks = 0;
    sequoia_task_enabled = 1;
    sequoia_game_options |= kGameRuns;
    EXPECT_EQ(sequoia_vblank_callback(0, nullptr), 1);
    const bool counts = state != CSystemData::kNetRunning;
    EXPECT_EQ(sequoia_frame_counter, counts ? 11u : 10u);
    EXPECT_EQ(sequoia_task_ticks, counts ? 1 : 0);
  }
  // No ticks while the game is paused or the scheduler is off.
  {
    SingletonUse<CSystemData> sd;
    sd->play_state = CSystemData::kNoGame;
  }
  // Each of the two calls below takes away one condition and keeps the other, so a tick from
  // either would show in the single check at the end.
  sequoia_task_ticks = 0;
  sequoia_game_options &= uint8_t(~kGameRuns);
  sequoia_vblank_callback(0, nullptr);
  sequoia_game_options |= kGameRuns;
  sequoia_task_enabled = 0;
  sequoia_vblank_callback(0, nullptr);
  EXPECT_EQ(sequoia_task_ticks, 0);
}

TEST(SequoiaMain, InWirelessPlayTheFrameUpdateAdvancesTheCountersOnceAPass) {
  g_counts.clear();
  seqtest::RunMain(140, [&](int32_t v) {
    SingletonUse<CSystemData> sd;
    if (v == 100) {
      sd->play_state = CSystemData::kNetRunning;
      sequoia_task_start(12, Counter);
    }
    if (v == 130) {
      // Counter is killed before the play state goes back, so no entry is taken under the other
      // way of counting.
      sequoia_task_kill(12);
      sd->play_state = CSystemData::kNoGame;
    }
  });
  // Makes sure that the loop below has entries to compare, as an empty list would pass it.
  ASSERT_GT(g_counts.size(), 5u);
  for (size_t i = 1; i < g_counts.size(); ++i) EXPECT_EQ(g_counts[i], g_counts[i - 1] + 1) << i;
}

TEST(SequoiaMain, ADisplayChangeRedrawsTheHeadsTopScoreAndStockMarks) {
  std::vector<uint8_t> panel_heads, panel_top, stock;
  seqtest::RunMain(140, [&](int32_t v) {
    if (v == 100) {
      SetScreenOrientation(0);
      sequoia_status_redraw();
      // The maps are 32 cells wide, so a step of 32 goes one row down. The codes 10 to 16 make a
      // column that can be recognised in the panel map after the change.
      for (int32_t i = 0; i < 7; ++i) sequoia_text_map[kHeadTextCells[0] + 32 * i] = uint8_t(10 + i);
      sequoia_playing = 1;
      sequoia_special_stock = 3;
      SetScreenOrientation(1);
      gpu_title_display_changed(1);
    }
    // Two blanks after the change, so the main routine has had time to redraw.
    if (v == 102) {
      for (int32_t i = 0; i < 7; ++i) panel_heads.push_back(sequoia_panel_map[kHeadPanelCells[0] + 32 * i]);
      for (int32_t i = 3; i < 8; ++i) panel_top.push_back(sequoia_panel_map[19 + 32 * i]);
      // 60 is 32 + 28, so these are rows 1 to 4 of column 28. A stock of 3 fills three of them and
      // leaves the fourth blank.
      for (int32_t i = 0; i < 4; ++i) stock.push_back(sequoia_text_map[60 + 32 * i]);
      sequoia_playing = 0;
    }
  });
  EXPECT_EQ(panel_heads, (std::vector<uint8_t>{10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(panel_top, (std::vector<uint8_t>{2, 0, 0, 0, 0}));
  EXPECT_EQ(stock, (std::vector<uint8_t>{27, 27, 27, kBlank}));
  EXPECT_EQ(sequoia_display_change, -1);
}

// ---- The credit task ---------------------------------------------------------------------------

TEST(SequoiaCredits, ACoinCountsOncePerPressAndCreditsStopAt9) {
  seqtest::FreshGame();
  struct Step {
    bool coin;
    uint8_t credits;
  };
  // From 7 the first press gives 8 and holding it adds nothing. After a release the next press
  // gives 9, and the one after that is refused at the limit.
  sequoia_credits = 7;
  const Step steps[] = {{true, 8}, {true, 8}, {true, 8}, {false, 8}, {true, 9}, {false, 9}, {true, 9}, {false, 9}};
  for (const Step& s : steps) {
    // A coin is a cleared bit, so 255 means that nothing is pressed.
    sequoia_start_bits = s.coin ? uint8_t(~kStartCoin) : 255;
    sequoia_coin_slot_step();
    EXPECT_EQ(sequoia_credits, s.credits);
  }
}

TEST(SequoiaCredits, TheCreditScreenTimesOutAfter1800FramesWithoutAButton) {
  seqtest::FreshGame();
  sequoia_credits = 1;
  sequoia_credit_logic = 1;
  sequoia_playing = 0;
  static int32_t restarted_at = 0;
  // The variable is static so that the lambda can use it without a capture. It keeps its value
  // between runs of the test and is therefore zeroed here.
  restarted_at = 0;
  seqtest::RunTasks({{4, sequoia_credit_task}}, 4000, [](int32_t frame) {
    sequoia_start_bits = 255;
    // The single press at frame 1000 starts the wait again: the time-out comes at 1000 + 1800 =
    // 2800 and not at 1800, well inside the 4000 frames allowed.
    sequoia_pad_words[0] = frame == 1000 ? uint32_t(kPadCross) : 0u;
    if (frame == 2) {
      EXPECT_EQ(sequoia_playing, 255);
      EXPECT_EQ(sequoia_pause_state, 4);
    }
    // A task in slot 0 is the sign of the time-out. Stop does not return, so the frame has to be
    // stored before it.
    if (sequoia_task_in_use(0) && restarted_at == 0) {
      restarted_at = frame;
      seqtest::Stop();
    }
  });
  EXPECT_NEAR(restarted_at, 1000 + 1800, 2);
  EXPECT_EQ(sequoia_credits, 0);
}

}  // namespace
