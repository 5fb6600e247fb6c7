// GINKGO's menu texts and screens under its record: the 12-pixel font's
// mapping ("abi" among them: 41, 121, 42), the key configuration's wrap
// 0-5 in its record's key rows, the pause menu's places by screen mode,
// and the stage select's wraps over its record's highest stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "titles/sequoia/flow/attract.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/render/draw_buffers.h"
#include "titles/ginkgo/screens/menu_text.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

TEST(GinkgoMenuText, EachCharacterTakesItsGlyph) {
  const struct {
    int32_t ch, glyph;
  } cases[] = {{'A', 0},   {'Z', 25},  {'?', 26},  {'-', 27},  {'.', 28},  {'0', 30},  {'9', 39},
               {'@', 40},  {'k', 40},  {'a', 41},  {'i', 42},  {'b', 121}, {'h', 127}, {'j', 129},
               {'l', 131}, {126, 149}, {127, 150}, {128, 151}, {138, 161}, {139, 139}, {'!', '!'}};
  for (const auto& c : cases) EXPECT_EQ(ginkgo_menu_glyph12(c.ch), c.glyph) << c.ch;
  // The record's writer draws them.
  seqtest::FreshGame();
  sequoia_menu_count = 0;
  sequoia_menu_text12(10, 20, 0, "abi");
  ASSERT_EQ(sequoia_menu_count, 3);
  EXPECT_EQ(sequoia_menu_items[0].glyph, 41);
  EXPECT_EQ(sequoia_menu_items[1].glyph, 121);
  EXPECT_EQ(sequoia_menu_items[2].glyph, 42);
}

class GinkgoScreens : public ::testing::Test {
 protected:
  void SetUp() override { seqtest::FreshGame(); }
  void TearDown() override { SequoiaBlock().stage_select = 0; }
  static void Pause(uint32_t w1, uint32_t w2 = 0) { sequoia_pause_menu(w1, w2); }
};

TEST_F(GinkgoScreens, AKeyEntryOf5RaisedBecomes0AndOf0LoweredBecomes5InTheRecordsRows) {
  // Player 1's circle at 5, player 2's circle at 0, in GINKGO's rows from
  // byte 541 of the slot.
  sequoia_option_record[541] = 5;
  sequoia_option_record[549] = 0;
  sequoia_pause_state = 1;
  sequoia_pause_cursor[kCursorMenu] = 1;
  Pause(kPadCross);
  ASSERT_EQ(sequoia_pause_state, 2);
  Pause(kPadRight, kPadLeft);
  EXPECT_EQ(sequoia_option_record[541], 0);
  EXPECT_EQ(sequoia_option_record[549], 5);
  Pause(0, 0);
  Pause(kPadLeft, kPadRight);
  EXPECT_EQ(sequoia_option_record[541], 5);
  EXPECT_EQ(sequoia_option_record[549], 0);
  Pause(kPadStart, 0);
  EXPECT_EQ(sequoia_pause_state, 1);
}

TEST_F(GinkgoScreens, ThePauseMenuPlacesItsItemsByTheScreenModeInTheRecord) {
  struct Case {
    uint8_t screen_mode;
    int x, y;  // CONTINUE's first letter
    int header_x, header_y;
  };
  const Case cases[] = {{2, 192, 80, 224, 80}, {0, 128, 112, 128, 80}, {1, 128, 112, 128, 80}};
  for (const Case& c : cases) {
    sequoia_option_record[442] = c.screen_mode;
    sequoia_menu_count = 0;
    sequoia_pause_cursor[kCursorMenu] = 0;
    sequoia_pause_owner = 1;
    sequoia_pause_main_draw();
    // "2P PAUSE" (7 items), then "CONTINUE".
    ASSERT_GT(sequoia_menu_count, 15);
    EXPECT_EQ(sequoia_menu_items[0].glyph, 2) << int(c.screen_mode);
    EXPECT_EQ(sequoia_menu_items[0].x, c.header_x) << int(c.screen_mode);
    EXPECT_EQ(sequoia_menu_items[0].y, c.header_y) << int(c.screen_mode);
    EXPECT_EQ(sequoia_menu_items[7].x, c.x) << int(c.screen_mode);
    EXPECT_EQ(sequoia_menu_items[7].y, c.y) << int(c.screen_mode);
  }
}

TEST_F(GinkgoScreens, WithHighestStage3TheChoiceWrapsBetween0And3AndWith0ThereIsNoSelect) {
  sequoia_option_record[444] = 3;
  SequoiaBlock().stage_select = 1;
  sequoia_start_set = 0;
  static std::vector<int> shown;
  shown.clear();
  // YES, then right from 3: 0, left: 3, left: 2, start.
  static const uint32_t script[] = {0, kPadCross, 0, kPadRight, 0, kPadLeft, 0, kPadLeft, 0, kPadStart};
  static int32_t done_at = 0;
  done_at = 0;
  seqtest::RunTasks({{0,
                      [] {
                        sequoia_stage_select();
                        done_at = 1;
                        seqtest::Stop();
                      }}},
                    40, [&](int32_t frame) {
                      if (frame <= 10) sequoia_pad_words[0] = script[frame - 1];
                      if (sequoia_pause_state == 9 && (shown.empty() || shown.back() != sequoia_stage_choice()))
                        shown.push_back(sequoia_stage_choice());
                    });
  EXPECT_EQ(done_at, 1);
  EXPECT_EQ(shown, (std::vector<int>{3, 0, 3, 2}));
  EXPECT_EQ(sequoia_stage_choice(), 2);
  // Without a highest stage the select does not appear.
  sequoia_option_record[444] = 0;
  sequoia_stage_select_latch = 0;
  sequoia_stage_select();
  EXPECT_EQ(sequoia_stage_choice(), 0);
  EXPECT_EQ(sequoia_stage_select_latch, 0);
}

// A 12-pixel glyph turned for screen mode 2 keeps its last texture row
// (SEQUOIA's quad stops a row short).
TEST_F(GinkgoScreens, ATurnedTwelvePixelGlyphKeepsItsLastRow) {
  sequoia_option_record[442] = 2;
  sequoia_game_options &= uint8_t(~kGameRuns);  // menu texts show while paused
  sequoia_menu_count = 0;
  sequoia_menu_text12(100, 100, 0, "A");
  ASSERT_EQ(sequoia_menu_count, 1);
  sequoia_draw_menu_text(sequoia_draw_current);
  const std::vector<const PrimPolyFT4*> quads = seqtest::Linked(*sequoia_draw_current, 0);
  ASSERT_FALSE(quads.empty());
  const PrimPolyFT4& q = *quads.back();
  EXPECT_EQ(q.v0 - q.v1, 12);
  EXPECT_EQ(q.u2 - q.u0, 12);
}

// The ranking's texts take the same records in every screen mode.
TEST_F(GinkgoScreens, TheRankingTakesOneSetOfTextsInEveryScreenMode) {
  std::vector<uint8_t> maps[3];
  for (uint8_t mode = 0; mode < 3; ++mode) {
    sequoia_option_record[442] = mode;
    std::memset(sequoia_text_map, 36, sizeof sequoia_text_map);
    sequoia_ranking_text();
    maps[mode].assign(sequoia_text_map, sequoia_text_map + sizeof sequoia_text_map);
  }
  EXPECT_EQ(maps[2], maps[1]);
  EXPECT_EQ(maps[0], maps[1]);
}

}  // namespace
