// LARCH's texts: the run-length code, the digits with their skipped leading
// zeros and the trailing 0, the status and stock icons' counts, the logo's
// mark, the clears, the ranking entry's panels, and the two that wait: the
// reveal (silent with text_quiet) and the wait of 0 seconds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "portlayer/text_planes.h"
#include "titles/larch/core/work.h"
#include "titles/larch/data/tables.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/tests/larch_support.h"
#include "titles/larch/text/text.h"

namespace {

using larchtest::Pass;
using larchtest::RunPasses;

class LarchTexts : public larchtest::LarchTest {
 protected:
  void SetUp() override {
    larchtest::LarchTest::SetUp();
    larch_set_display_mode(2);  // upright: a place (x, y) is column x, row y
    larch_tile_maps_reset();
  }
  // The codes of layout 0 along row `y` from column `x`, n cells ('.' for a blank).
  static std::string Row(int32_t x, int32_t y, int n, int32_t layout = 0) {
    std::string s;
    for (int k = 0; k < n; ++k) {
      // A cell holds its code in the low 16 bits and its colour above them; the tests read the
      // colour with >> 16.
      const uint32_t code = larch_text_get(x, y + k, layout) & 0xFFFF;
      // Codes 0-9 print as digits and 10-35 as letters, so 20 shows as K; codes from 37 up print
      // as the character of that value, which is how icon codes come out as t, u or q.
      s += code == kLarchBlank ? '.' : (code < 10 ? char('0' + code) : (code < 36 ? char('A' + code - 10) : char(code)));
    }
    return s;
  }
};

TEST_F(LarchTexts, DigitsSkipLeadingZerosAndEndInA0AndZeroDrawsNothing) {
  const LarchPlace at = {{20, 21, 22}, {4, 5, 6}};
  const uint8_t score[8] = {0, 0, 0, 0, 0, 1, 2, 3};
  // The pointer skips the first of the eight digits and leaves 0 0 0 0 1 2 3, so the 1 lands on
  // cell 4 and the fixed 0 on cell 7.
  larch_draw_digits(score + 1, at, 2);
  EXPECT_EQ(Row(20, 4, 8), "....1230");
  EXPECT_EQ(Row(21, 5, 8, 1), "....1230");
  EXPECT_EQ(larch_text_get(20, 8, 0) >> 16, 2u);
  const uint8_t zero[8] = {};
  const LarchPlace other = {{10, 11, 12}, {4, 4, 4}};
  // A K is put down beforehand, since an empty row could not tell a draw that does nothing from
  // one that writes blanks.
  larch_text_put(12, 4, 20, 0, 2);
  larch_draw_digits(zero + 1, other, 2);
  EXPECT_EQ(Row(12, 4, 8, 2), "K.......") << "the cells keep what they held";
}

TEST_F(LarchTexts, BlocksTakeTheirRunLengthCodesLineByLine) {
  // The codes make two lines of five: 10, three 11s and 12 fill the first; 255, 0 swallows its 13,
  // so the second begins with 14 and 15.
  static const uint8_t kCodes[] = {10, 255, 3, 11, 12, 255, 0, 13, 14, 15, 36, 36, 36};
  const TextBlock b = {2, 20, 3, 5, 2, 4, 0, kCodes};
  larch_draw_block(b, 0);
  EXPECT_EQ(Row(20, 3, 5), "ABBBC");
  EXPECT_EQ(Row(19, 3, 5), "EF...") << "a run of 0 is none; the next line one lower in x";
  EXPECT_EQ(larch_text_get(20, 3, 0) >> 16, 4u);
  larch_erase_block(b, 0);
  EXPECT_EQ(Row(20, 3, 5), ".....");
}

TEST_F(LarchTexts, StatusIconsShowUpToFiveAndTheStockUpToEight) {
  const struct {
    uint8_t lives, speed;
    const char* lives_row;
  } cases[] = {{7, 9, "ttttt."}, {1, 0, "......"}, {3, 2, "tt...."}};
  // Going from 7 lives to 1 also shows that a redraw removes earlier icons: the status text is
  // drawn first and has to blank their cells.
  for (const auto& c : cases) {
    larch_work.player.lives = c.lives;
    larch_work.player.power_speed = c.speed;
    larch_draw_status_icons();
    const LarchPlace& at = kLarchStatusPlaces[0];
    EXPECT_EQ(Row(at.x[0], at.y[0], 6), c.lives_row) << int(c.lives);
    EXPECT_EQ(Row(kLarchStatusPlaces[1].x[0], kLarchStatusPlaces[1].y[0], 5), std::string(std::min<int>(c.speed, 5), 'u') + std::string(5 - std::min<int>(c.speed, 5), '.'));
  }
  // Ten is cut to 8 items of three cells, 24 cells in all; the later draw with 1 must leave a
  // blank where the second item began.
  larch_work.objects[kBossGroup].counter_a = 10;
  larch_draw_stock_icons();
  const LarchPlace& s = kLarchStockPlace;
  EXPECT_EQ(Row(s.x[0], s.y[0], 24), "qrsqrsqrsqrsqrsqrsqrsqrs");
  larch_work.objects[kBossGroup].counter_a = 1;
  larch_draw_stock_icons();
  EXPECT_EQ(Row(s.x[0], s.y[0], 4), "qrs.");
}

TEST_F(LarchTexts, TheLogoEndsInItsMarkAndTheClearBlanksEveryLayer) {
  larch_draw_title_logo();
  const LarchPlace& at = kLarchLogoPlace;
  EXPECT_EQ(larch_text_get(at.x[0], at.y[0], 0) & 0xFFFF, 256u + kLarchLogoCodes[0][0]);
  EXPECT_EQ(larch_text_get(at.x[0] - 4, at.y[0] + 25, 0), (154u << 16) | 524u);
  EXPECT_EQ(larch_text_get(at.x[0] - 4, at.y[0] + 27, 0), (155u << 16) | 526u);
  EXPECT_EQ(larch_text_get(at.x[0] - 5, at.y[0] + 26, 0), (150u << 16) | 528u);
  larch_work.entry_cells[0] = 5;
  // The grid's second half holds colours, so its last cell must come back as 0 and not as the
  // blank code.
  larch_work.entry_cells[kEntryCells + 895] = 7;
  larch_clear_text();
  for (int l = 0; l < 3; ++l) {
    // The clear fills the set that text_planes.set selects; reading set 0 relies on that being the
    // current one.
    for (uint32_t c : text_planes.cells[0][l]) ASSERT_EQ(c, kLarchBlank);
  }
  EXPECT_EQ(larch_work.entry_cells[0], kLarchBlankCode);
  EXPECT_EQ(larch_work.entry_cells[kEntryCells + 895], 0);
}

TEST_F(LarchTexts, PanelsGoIntoTheEntryGridColumnByColumn) {
  static const uint8_t kCodes[] = {1, 2, 3, 4, 5, 6};
  // Codes 1-3 go to 100, 132 and 164, then codes 4-6 to 99, 131 and 163.
  larch_draw_panel(LarchPanel{100, 3, 2, 9, kCodes});
  // Each column (index - 1 a column) takes `width` rows 32 apart.
  EXPECT_EQ(larch_work.entry_cells[100], 1);
  EXPECT_EQ(larch_work.entry_cells[132], 2);
  EXPECT_EQ(larch_work.entry_cells[164], 3);
  EXPECT_EQ(larch_work.entry_cells[99], 4);
  EXPECT_EQ(larch_work.entry_cells[163], 6);
  EXPECT_EQ(larch_work.entry_cells[kEntryCells + 163], 9);
}

// The task bodies are lambdas without captures, so the pass in which they finish comes out through
// this variable.
int g_done = 0;

TEST_F(LarchTexts, ARevealWaitsAfterEachVisibleCharacterAndIsSilentWithTextQuiet) {
  for (const uint8_t quiet : {0, 1}) {
    // The second round needs a fresh state: the ring's write index is compared with absolute
    // values, and cells left by the first reveal would satisfy the Row checks by themselves.
    larchtest::ResetAll();
    larch_set_display_mode(2);
    larch_tile_maps_reset();
    larch_work.text_quiet = quiet;
    g_done = 0;
    ASSERT_EQ(RunPasses(20, [] {
                co_task_start(0, [] {
                  static const uint8_t kCodes[] = {10, 36, 11, 12};
                  static const LarchText kText = {{3, 20, 2, 4, 1, 1, 0, kCodes},
                                                  {3, 21, 2, 4, 1, 1, 0, kCodes},
                                                  {3, 19, 2, 4, 1, 1, 0, kCodes}};
                  larch_reveal_text(kText);
                  // The reveal starts in pass 1, and three waits of 3 frames bring it to pass 10.
                  g_done = Pass();
                  for (;;) co_task_wait(1);
                });
              }),
              0);
    EXPECT_EQ(g_done, 10) << "three visible characters of 3 frames each, the blank none";
    EXPECT_EQ(Row(20, 2, 4), "A.BC");
    EXPECT_EQ(Row(21, 2, 4, 1), "A.BC");
    EXPECT_EQ(larch_work.ring.write, quiet != 0 ? 0 : 3) << "code 2 for each visible character";
  }
}

TEST_F(LarchTexts, AWaitOf0SecondsIs256) {
  g_done = 0;
  // 256 waits of 60 frames are 15360, counted from pass 1, so the end falls on pass 15361; the
  // five extra passes make sure it is reached.
  ASSERT_EQ(RunPasses(256 * 60 + 5, [] {
              co_task_start(0, [] {
                larch_wait_seconds(0);
                g_done = Pass();
                for (;;) co_task_wait(100);
              });
            }),
            0);
  EXPECT_EQ(g_done, 1 + 256 * 60);
}

}  // namespace
