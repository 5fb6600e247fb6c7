// Message texts: loading message files, measuring, aligning, wrapping, the
// three scales, the rotated layout, formatted strings and bad files.
#include <gtest/gtest.h>

#include "shell/text/message.h"
#include "shell/tests/draw_support.h"
#include "shell/tests/support.h"
#include "tools/mestool/meswrite.h"

namespace {

using shelltest::Diagnostics;
using shelltest::LayerPrims;

// Turns the tool's text form into the bytes of a message file. A parse failure is recorded with
// EXPECT because a function that returns a value cannot use ASSERT, so whatever was parsed is
// still encoded and returned.
std::vector<uint8_t> Mes(const std::string& text) {
  std::vector<meswrite::Codes> m;
  std::string err;
  EXPECT_TRUE(meswrite::Parse(text, m, err)) << err;
  return meswrite::Encode(m);
}

// The test messages, one a line.
const char* const kText =
    "AB\\nC\n"              // 0
    "0000000000\\n00\n"     // 1: a 100-pixel line and a 20-pixel one
    "ABC\n"                 // 2
    "1\n"                   // 3
    "A\\x0305B\n"           // 4: a glyph of a page that does not exist
    "\n";                   // 5: empty

class MessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shelltest::ResetDrawing();
    // The load runs inside the callback, while the pack is in place; the tests afterwards work
    // from what slot 0 keeps.
    ASSERT_TRUE(shelltest::WithPack({{"MESSAGE/USA/TEST.MES", Mes(kText)}}, [&] { mes->FixLoad(0, "TEST.MES"); }));
    ASSERT_EQ(mes->slots[0].count, 6);
  }
  void TearDown() override { shelltest::ResetDrawing(); }
  SingletonUse<CMessageManager> mes;
};

TEST_F(MessageTest, MeasuresLinesAndWholeMessages) {
  int w = 0, h = 0;
  mes->Measure(0, 0, &w, &h, -1);
  EXPECT_EQ(w, 21);  // A 12 + B 9
  EXPECT_EQ(h, 30);  // 15 + 15
  // The last argument is not a cap on glyphs: the first two, A and B, would give 21 again. With -1
  // the whole message is measured.
  mes->Measure(0, 0, &w, &h, 2);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(mes->CountLines(0, 0), 2);
  mes->Measure(0, 5, &w, &h, -1);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  mes->Measure(7, 0, &w, nullptr, -1);  // an empty slot measures nothing
  EXPECT_EQ(w, 0);
}

TEST_F(MessageTest, ScaleLevels) {
  mes->SetScaleLevel(1);
  EXPECT_FLOAT_EQ(mes->scale, 0.7f);
  // After level 5 the scale is still 0.7, and the draw below counts on it.
  mes->SetScaleLevel(5);
  EXPECT_FLOAT_EQ(mes->scale, 0.7f);
  mes->Draw(0, 2, 10, 20, 1, 0xffffffffu, -1, 0);
  const auto p = LayerPrims(1);
  ASSERT_EQ(p.size(), 3u);
  // 8.4 is cut to 8, so B starts at 10 + 8 = 18.
  EXPECT_EQ(p[0].w, 8);  // 12 x 0.7
  EXPECT_EQ(p[1].x, 18);
  EXPECT_EQ(p[0].uv[1].u - p[0].uv[0].u, 12);  // the whole glyph, scaled
  mes->SetScaleLevel(2);
  EXPECT_FLOAT_EQ(mes->scale, 1.25f);
}

TEST_F(MessageTest, EachLineIsAlignedOnItsOwn) {
  mes->Draw(0, 1, 240, 50, 1, 0xffffffffu, -1, 1);
  auto p = LayerPrims(1);
  ASSERT_EQ(p.size(), 12u);
  // Alignment 1 centres each line on x = 240: the 100-pixel line starts at 240 - 50 = 190, the
  // 20-pixel one, whose first glyph is p[10], at 240 - 10 = 230.
  EXPECT_EQ(p[0].x, 190);
  EXPECT_EQ(p[10].x, 230);
  // Drawn lines are 16 apart (50 + 16), although Measure counts 15 for each line.
  EXPECT_EQ(p[10].y, 66);
  // Emptied so that the indices below count from the second draw's first glyph.
  SingletonUse<CSpriteMng>()->ClearPrimBuffer();
  mes->Draw(0, 1, 240, 50, 1, 0xffffffffu, -1, 2);
  p = LayerPrims(1);
  // Alignment 2 ends each line at x = 240: the long one starts at 240 - 100 = 140, and the last
  // 10-pixel zero of the short one at 230.
  EXPECT_EQ(p[0].x, 140);
  EXPECT_EQ(p[11].x, 230);
}

TEST_F(MessageTest, LineSpacingAndWrapping) {
  mes->SetLineSpacing(0.5f);
  mes->Draw(0, 0, 0, 0, 1, 0xffffffffu, -1, 0);
  auto p = LayerPrims(1);
  ASSERT_EQ(p.size(), 3u);
  // The spacing is a share of the 16-pixel line step: 16 x 1.5 = 24.
  EXPECT_EQ(p[2].y, 24);
  // Back to 0, or the wrapped lines below would be 24 apart instead of 16.
  mes->SetLineSpacing(0);
  SingletonUse<CSpriteMng>()->ClearPrimBuffer();
  // The width limit is 20: A and B together need 12 + 9 = 21, so the break falls before B, while B
  // and C fit on one line.
  mes->DrawWrapped(0, 2, 5, 7, 20, 2, 0xffffffffu, -1);
  p = LayerPrims(2);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].y, 7);  // A
  EXPECT_EQ(p[1].x, 5);  // B starts the second line
  EXPECT_EQ(p[1].y, 23);
  EXPECT_EQ(p[2].x, 14);  // C beside it
  EXPECT_EQ(p[2].y, 23);
}

TEST_F(MessageTest, RotatedLayoutTurnsEachGlyph) {
  mes->display_mode = 1;
  mes->Draw(0, 2, 100, 50, 1, 0xffffffffu, -1, 0);
  const auto p = LayerPrims(1);
  ASSERT_EQ(p.size(), 3u);
  // The text's y becomes a distance from the right edge of the 480-pixel screen: 480 - 50 - 15 =
  // 415. The text's x becomes the screen's y, and the glyph's width and height change places.
  EXPECT_EQ(p[0].x, 415);
  EXPECT_EQ(p[0].y, 100);
  EXPECT_EQ(p[0].w, 15);
  EXPECT_EQ(p[0].h, 12);
  EXPECT_EQ(p[0].flips, kFlipTurn);
  EXPECT_EQ(p[1].y, 112);  // the pen moves down the turned screen
}

TEST_F(MessageTest, FormattedStringsAndPitch) {
  mes->DrawFormat(30, 5, 10, 3, 0xffffffffu, "%d", 1);
  auto p = LayerPrims(3);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].x, 32);  // the 6-pixel one, centred in its 10-pixel cell
  // Glyph 18 lies in column 2 of a page 16 glyphs across, so its u is 32.
  EXPECT_EQ(p[0].uv[0].u, 16 * (18 % 16));
  EXPECT_EQ(mes->MeasureFormat("A B"), 12 + 8 + 9);
  SingletonUse<CSpriteMng>()->ClearPrimBuffer();
  mes->DrawFormatCentered(0, 0, 0, 3, 0xffffffffu, "%c", 'A' - 30);  // byte - 1 is glyph 34
  p = LayerPrims(3);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].w, 12);
  SingletonUse<CSpriteMng>()->ClearPrimBuffer();
  mes->DrawFormatRotated(100, 100, 0, 3, 0xffffffffu, 180.0f, "AB");
  p = LayerPrims(3);
  ASSERT_EQ(p.size(), 2u);
  // Half a turn about the string's centre (110.5, 108): A's top-left lands
  // at its bottom-right.
  EXPECT_EQ(p[0].corners[0].x, 121);
  // The turn mirrors (100, 100) through the centre: 2 x 110.5 - 100 = 121 and 2 x 108 - 100 = 116.
  EXPECT_EQ(p[0].corners[0].y, 116);
}

TEST_F(MessageTest, UnknownPagesDrawAsBlanksAndEmptyMessagesNothing) {
  mes->Draw(0, 4, 0, 0, 1, 0xffffffffu, -1, 0);
  const auto p = LayerPrims(1);
  // Three glyph codes give two primitives: the unknown one adds none but still moves the pen by 8,
  // and Measure counts the same 8.
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].x, 12 + 8);
  int w = 0;
  mes->Measure(0, 4, &w, nullptr, -1);
  EXPECT_EQ(w, 12 + 8 + 9);
  // Three ways to have nothing to draw: an empty message, an index past the six messages, and a
  // slot that was not loaded.
  mes->Draw(0, 5, 0, 0, 2, 0xffffffffu, -1, 0);
  mes->Draw(0, 99, 0, 0, 2, 0xffffffffu, -1, 0);
  mes->Draw(9, 0, 0, 0, 2, 0xffffffffu, -1, 0);
  EXPECT_TRUE(LayerPrims(2).empty());

  Diagnostics diag;
  // Only 0 and 1 are used as layouts in these tests; 2 is reported and draws nothing.
  mes->display_mode = 2;
  mes->Draw(0, 0, 0, 0, 2, 0xffffffffu, -1, 0);
  EXPECT_TRUE(diag.Contains("CMessageManager::Draw() _displaymode Error!!"));
  EXPECT_TRUE(LayerPrims(2).empty());
}

TEST_F(MessageTest, SlotsAndBadFiles) {
  // Counts and lengths that pass the file's end.
  std::vector<uint8_t> claims = Mes("AB\n");
  claims[0] = 200;  // 200 messages in a file that holds one
  std::vector<uint8_t> long_msg = Mes("AB\n");
  long_msg[4] = 0xff;  // a length far past the end
  std::vector<uint8_t> cut = Mes("ABC\n");
  // The stated length stays at three glyphs while the bytes behind it are gone.
  cut.resize(cut.size() - 3);
  Diagnostics diag;
  std::vector<int> loads;
  ASSERT_TRUE(shelltest::WithPack({{"MESSAGE/USA/CLAIMS.MES", claims},
                                   {"MESSAGE/USA/LONG.MES", long_msg},
                                   {"MESSAGE/USA/CUT.MES", cut},
                                   {"MESSAGE/USA/OK.MES", Mes("A\n")}},
                                  [&] {
                                    mes->FixLoad(1, "CLAIMS.MES");
                                    mes->FixLoad(2, "LONG.MES");
                                    mes->FixLoad(3, "CUT.MES");
                                    EXPECT_EQ(mes->Load("MISSING.MES"), -1);
                                    // Load takes the slots from 4 to 9 in order, so six loads
                                    // succeed and the seventh gets -1. It does not fall back on
                                    // slots 1 to 3, though the bad files left them empty.
                                    for (int i = 0; i < 7; ++i) loads.push_back(mes->Load("OK.MES"));
                                    // Slot 4 is in Load's range and already filled. FixLoad
                                    // answers failure with 0, unlike Load's -1.
                                    EXPECT_EQ(mes->FixLoad(4, "OK.MES"), 0);
                                  }));
  EXPECT_TRUE(diag.Contains("MES DATA/MESSAGE/USA/CLAIMS.MES: message count beyond the file"));
  EXPECT_TRUE(diag.Contains("LONG.MES: message length beyond the file"));
  EXPECT_TRUE(diag.Contains("CUT.MES: message length beyond the file"));
  EXPECT_TRUE(diag.Contains("OK.MES FixLoad Error"));
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(mes->slots[s].entries, nullptr) << s;
  EXPECT_EQ(loads, (std::vector<int>{4, 5, 6, 7, 8, 9, -1}));
  // This frees what Load filled and leaves slot 0, which FixLoad filled.
  mes->Unload(CMessageManager::kAllLoaded);
  for (int s = 4; s < 10; ++s) EXPECT_EQ(mes->slots[s].entries, nullptr);
  EXPECT_NE(mes->slots[0].entries, nullptr);
  // No expectation follows: the test asks only that an index below the slots returns.
  mes->Unload(-3);
}

}  // namespace
