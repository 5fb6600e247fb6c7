// SEQUOIA's menu texts and screens: both fonts' mappings, the pause menu
// (a held direction moves once, both players edit their keys at once, the
// quit resets the game as the shell's end request does) and the stage
// select, whose choice wraps between 0 and the best position.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/option_record.h"

namespace {

class SequoiaScreens : public ::testing::Test {
 protected:
  void SetUp() override { seqtest::FreshGame(); }
};

std::vector<int> Glyphs(int32_t from = 0) {
  std::vector<int> g;
  for (int32_t i = from; i < sequoia_menu_count; ++i) g.push_back(sequoia_menu_items[i].glyph);
  return g;
}

TEST_F(SequoiaScreens, BothFontsMapTheirCharactersAndASpaceAddsNoItem) {
  struct Case {
    bool twelve;
    const char* text;
    std::vector<int> glyphs;
  };
  const Case cases[] = {
      {false, "-.?09AZ", {55, 196, 104, 0, 9, 10, 35}},
      {false, "A B", {10, 11}},
      {false, "\xD9\xEA", {217, 234}},
      {true, "-.?09AZ", {27, 28, 26, 30, 39, 0, 25}},
      {true, "@k a~", {40, 40, 120, 149}},
      {true, "#", {35}},
  };
  for (const Case& c : cases) {
    sequoia_menu_count = 0;
    if (c.twelve) sequoia_menu_text12(10, 20, 0, c.text);
    else sequoia_menu_text8(10, 20, 0, c.text);
    EXPECT_EQ(Glyphs(), c.glyphs) << c.text;
  }
}

TEST_F(SequoiaScreens, ItemsAdvanceAlongXOrDownInScreenMode2AndButtonsTakeTheirColours) {
  struct Case {
    uint8_t screen_mode;
    bool twelve;
    int step_x, step_y;
  };
  const Case cases[] = {{1, false, 8, 0}, {2, false, 0, 8}, {0, true, 12, 0}, {2, true, 0, 12}};
  for (const Case& c : cases) {
    sequoia_option_byte(&SequoiaOptionRecord::screen_mode) = c.screen_mode;
    sequoia_menu_count = 0;
    if (c.twelve) sequoia_menu_text12(10, 20, 1, "A B");
    else sequoia_menu_text8(10, 20, 1, "A B");
    ASSERT_EQ(sequoia_menu_count, 2);
    EXPECT_EQ(sequoia_menu_items[1].x - sequoia_menu_items[0].x, 2 * c.step_x);
    EXPECT_EQ(sequoia_menu_items[1].y - sequoia_menu_items[0].y, 2 * c.step_y);
    EXPECT_EQ(sequoia_menu_items[0].font, c.twelve ? 1 : 0);
  }
  struct Button {
    char glyph;
    int bright, dim;
  };
  for (const Button& b : {Button{char(0xD9), 9, 10}, Button{char(0xEA), 5, 6}, Button{char(0xEB), 7, 8},
                          Button{char(0xEF), 2, 4}}) {
    const char text[2] = {b.glyph, '\0'};
    sequoia_menu_count = 0;
    sequoia_menu_text8(0, 0, 0, text);
    sequoia_menu_text8(0, 0, 1, text);
    EXPECT_EQ(sequoia_menu_items[0].colour, b.bright);
    EXPECT_EQ(sequoia_menu_items[1].colour, b.dim);
  }
}

// A frame of the pause menu with the two pad words.
void Pause(uint32_t w1, uint32_t w2 = 0) { sequoia_pause_menu(w1, w2); }

TEST_F(SequoiaScreens, AHeldDirectionMovesTheCursorOnce) {
  sequoia_pause_owner = 0;
  Pause(kPadCross);  // any change: the menu
  EXPECT_EQ(sequoia_pause_state, 1);
  for (int i = 0; i < 5; ++i) Pause(kPadDown);
  EXPECT_EQ(sequoia_pause_cursor[kCursorMenu], 1);
  Pause(0);
  Pause(kPadDown);
  Pause(0);
  Pause(kPadDown);  // wraps
  EXPECT_EQ(sequoia_pause_cursor[kCursorMenu], 0);
  Pause(kPadUp);
  EXPECT_EQ(sequoia_pause_cursor[kCursorMenu], 2);
  // Player 2's word does not act for player 1's pause.
  Pause(0, kPadDown);
  EXPECT_EQ(sequoia_pause_cursor[kCursorMenu], 2);
  // The header names the owner.
  sequoia_pause_state = 0;
  sequoia_pause_owner = 1;
  Pause(0, 0);
  EXPECT_EQ(Glyphs(), (std::vector<int>{2, 25, 25, 10, 30, 28, 14}));
}

TEST_F(SequoiaScreens, BothPlayersEditTheirKeysAtOnceAndStartLeaves) {
  sequoia_pause_state = 1;
  sequoia_pause_cursor[kCursorMenu] = 1;
  Pause(kPadCross);
  ASSERT_EQ(sequoia_pause_state, 2);
  Pause(kPadDown, kPadRight);  // player 1 to cross, player 2's circle 1 -> 2
  Pause(kPadRight, 0);         // player 1's cross 0 -> 1
  Pause(0, 0);
  Pause(kPadLeft, kPadLeft);   // player 1's cross 1 -> 0, player 2's circle 2 -> 1
  Pause(0, 0);
  Pause(kPadLeft, 0);          // 0 wraps to 5
  EXPECT_EQ(sequoia_key_code(0, 1), 5);
  EXPECT_EQ(sequoia_key_code(1, 0), 1);
  EXPECT_EQ(sequoia_pause_cursor[kCursorKeys1], 1);
  EXPECT_EQ(sequoia_pause_cursor[kCursorKeys2], 0);
  Pause(kPadStart, 0);
  EXPECT_EQ(sequoia_pause_state, 1);
}

TEST_F(SequoiaScreens, TheQuitEndsTheGameAsTheShellsEndRequestDoes) {
  static int32_t last_frame = 0;
  last_frame = 0;
  // QUIT opens the question on NO; down to YES and cross: the game ends and
  // the main routine takes over, long before the run's 100 frames.
  seqtest::RunTasks({{0,
                      [] {
                        sequoia_pause_state = 1;
                        sequoia_pause_cursor[kCursorMenu] = 2;
                        sequoia_pause_prev = 0;
                        const uint32_t steps[] = {kPadCross, kPadDown, 0, kPadCross};
                        for (uint32_t w : steps) {
                          sequoia_pause_menu(w, 0);
                          sequoia_task_sleep(1);
                        }
                        ADD_FAILURE() << "the quit came back";
                      }}},
                    100, [](int32_t frame) { last_frame = frame; });
  EXPECT_LT(last_frame, 10);
  EXPECT_EQ(GameEndedFlag(), 1);
  EXPECT_EQ(sequoia_pause_cursor[kCursorQuit], 0);
  // The next pass's restart takes the flag, as the main routine's does.
  shelltest::RunInKernel([] { OnGameRestart(); });
  EXPECT_EQ(GameEndedFlag(), 0);
}

TEST_F(SequoiaScreens, TheStageChoiceWrapsBetween0AndTheBestPosition) {
  sequoia_option_byte(&SequoiaOptionRecord::best_stage) = 3;
  SequoiaBlock().stage_select = 1;
  sequoia_start_set = 0;
  static std::vector<int> shown;
  shown.clear();
  // YES, then left from 3: 2, right twice: 3, 0, start.
  const uint32_t script[] = {0, kPadCross, 0, kPadLeft, 0, kPadRight, 0, kPadRight, 0, kPadStart};
  static int32_t done_at = 0;
  done_at = 0;
  seqtest::RunTasks({{0,
                      [] {
                        sequoia_stage_select();
                        shown.push_back(sequoia_stage_choice());
                        done_at = 1;
                        seqtest::Stop();
                      }}},
                    40, [&](int32_t frame) {
                      if (frame <= 10) sequoia_pad_words[0] = script[frame - 1];
                      if (sequoia_pause_state == 9) shown.push_back(sequoia_stage_choice());
                    });
  EXPECT_EQ(done_at, 1);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), 0);
  EXPECT_NE(std::find(shown.begin(), shown.end(), 3), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), 2), shown.end());
  EXPECT_EQ(sequoia_stage_select_latch, 1);
  SequoiaBlock().stage_select = 0;
}

TEST_F(SequoiaScreens, TheStageSelectRunsOnlyWithABestPositionAndTheFlag) {
  struct Case {
    uint8_t best, flag;
  };
  for (const Case& c : {Case{0, 1}, Case{4, 0}}) {
    sequoia_option_byte(&SequoiaOptionRecord::best_stage) = c.best;
    SequoiaBlock().stage_select = c.flag;
    sequoia_stage_select();
    EXPECT_EQ(sequoia_stage_choice(), 0);
    EXPECT_EQ(sequoia_stage_select_latch, 0);
  }
}

}  // namespace
