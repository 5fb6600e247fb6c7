// The option screen's items: the levels held at their ends (no change
// sound), the switches the other way round, the banner cleared by item 4,
// the cursor's wrap at 9 or, after an ending, 10, the music test's wrap and
// its track, the level bars' lit blocks.
#include <gtest/gtest.h>

#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/hud_banners.h"
#include "titles/damson/flow/option_screen.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/tests/damson_fixture.h"

namespace {

struct OptionScreenFixture : ::testing::Test {
  void SetUp() override {
    option_screen = OptionScreen{1, 1, 0};
    endings_seen_word = 0;
    text_sprites_clear();
  }
  void TearDown() override { endings_seen_word = 0; }
  static uint8_t& Byte(int n) { return settings.live.options.byte(n); }
};

TEST_F(OptionScreenFixture, LevelsStopAtTheirEndsWithoutTheChangeSound) {
  struct Case {
    int item, byte, start, step, after;
    bool sound;
  } cases[] = {
      {1, kOptByteA, 7, +1, 7, false}, {1, kOptByteA, 0, -1, 0, false}, {1, kOptByteA, 3, +1, 4, true},
      {6, kOptByteE, 8, +1, 8, false}, {7, kOptByteF, 0, -1, 0, false}, {7, kOptByteF, 5, -1, 4, true},
  };
  for (const Case& c : cases) {
    Byte(c.byte) = uint8_t(c.start);
    option_screen.change_sound = 1;
    option_item_run(c.item, c.step);
    EXPECT_EQ(Byte(c.byte), c.after) << c.item << " " << c.start;
    EXPECT_EQ(option_screen.change_sound != 0, c.sound) << c.item << " " << c.start;
  }
}

TEST_F(OptionScreenFixture, SwitchesRunOppositeToTheLevels) {
  struct Case {
    int item, byte;
  } cases[] = {{2, kOptByteB}, {3, kOptVersusList}, {4, kOptByteD}, {10, kOptByteG}};
  for (const Case& c : cases) {
    Byte(c.byte) = 1;
    option_item_run(c.item, +1);
    EXPECT_EQ(Byte(c.byte), 0) << c.item;
    option_item_run(c.item, +1);
    EXPECT_EQ(Byte(c.byte), 0) << c.item;  // held at 0
    option_item_run(c.item, -1);
    EXPECT_EQ(Byte(c.byte), 1) << c.item;
  }
}

TEST_F(OptionScreenFixture, TurningItemFourOnClearsTheBanner) {
  Byte(kOptByteD) = 0;
  hud_banners[0] = BannerRecord{1, 0, 30};
  option_toggle_c(-1);
  EXPECT_EQ(Byte(kOptByteD), 1);
  EXPECT_EQ(hud_banners[0].code, -1);
  // Already on: nothing cleared.
  hud_banners[0] = BannerRecord{1, 0, 30};
  option_toggle_c(-1);
  EXPECT_EQ(hud_banners[0].code, 1);
}

TEST_F(OptionScreenFixture, TheCursorWrapsAtNineOrAfterAnEndingAtTen) {
  EXPECT_EQ(option_cursor_step(1, -1), 9);
  EXPECT_EQ(option_cursor_step(9, +1), 1);
  endings_seen_word = 1;
  EXPECT_EQ(option_cursor_step(1, -1), 10);
  EXPECT_EQ(option_cursor_step(9, +1), 10);
  EXPECT_EQ(option_cursor_step(10, +1), 1);
}

TEST_F(OptionScreenFixture, TheMusicTestWrapsOverItsTracks) {
  option_screen.cursor = 1;
  option_screen.music = 45;
  option_music_test(+1);
  EXPECT_EQ(option_screen.music, 1);
  option_music_test(-1);
  EXPECT_EQ(option_screen.music, 45);
}

TEST_F(OptionScreenFixture, LevelBarsLightTheirBlocks) {
  Byte(kOptByteA) = 0;
  Byte(kOptByteE) = 0;
  Byte(kOptByteF) = 8;
  EXPECT_EQ(option_bar_lit(1), 1);  // blocks 0 to the value
  EXPECT_EQ(option_bar_lit(6), 0);  // blocks 0 to the value - 1
  EXPECT_EQ(option_bar_lit(7), 8);
}

TEST_F(OptionScreenFixture, ItemTenAndItsLabelOnlyAfterAnEnding) {
  Byte(kOptByteG) = 1;
  options_draw_all(1);
  int before = 0;
  for (const TextSprite& e : text_layer.sprites) before += e.page != 0;
  endings_seen_word = 1;
  options_draw_all(1);
  int after = 0;
  for (const TextSprite& e : text_layer.sprites) after += e.page != 0;
  // The label "ARRANGED" (8 letters) and "ON".
  EXPECT_EQ(after - before, 10);
}

}  // namespace
