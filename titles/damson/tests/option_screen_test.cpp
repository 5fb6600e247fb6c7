// The option screen's items: the levels held at their ends (no change
// sound), the switches the other way round, the banner cleared by item 4,
// the cursor's wrap at 9 or, after an ending, 10, the music test's wrap and
// its track on the confirm button with byte G held at 0 and its stop, the
// level bars' lit blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/hud_banners.h"
#include "shell/sound/sound_manager.h"
#include "titles/damson/flow/option_screen.h"
#include "titles/damson/sound/stream_music.h"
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

// The facade's music calls, each with byte G as it stood at the call.
struct MusicCall {
  std::string name;
  int32_t track;
  int byte_g;
};
std::vector<MusicCall> g_music_calls;

TEST_F(OptionScreenFixture, TheConfirmButtonPlaysTheTrackBeforeTheNumberAndTheOtherStops) {
  SetSoundCallObserver([](const SoundCall& c) {
    const std::string name = c.name;
    if (name == "BgmPlay" || name == "BgmStop") g_music_calls.push_back({name, c.a, int(Byte(kOptByteG))});
  });
  Byte(kOptSoundRemix) = 0;  // the standard set: track index i is track 33 + i
  Byte(kOptByteG) = 1;
  struct Case {
    int cursor, music;
    uint16_t pressed;
    std::vector<std::string> calls;
    int32_t track;
  } cases[] = {
      {5, 1, 0x0040, {"BgmPlay"}, 33},  // number 1 is track index 0
      {5, 12, 0x0040, {"BgmPlay"}, 44},
      {5, 12, 0x0010, {"BgmStop"}, -1},
      {4, 12, 0x0040, {}, -1},  // the cursor elsewhere: nothing
      {5, 12, 0x0020, {}, -1},
  };
  for (const Case& c : cases) {
    g_music_calls.clear();
    option_screen.cursor = c.cursor;
    option_screen.music = c.music;
    pad_states[0].pressed = c.pressed;
    option_music_test(0);
    pad_states[0].pressed = 0;
    std::vector<std::string> names;
    for (const MusicCall& m : g_music_calls) names.push_back(m.name);
    EXPECT_EQ(names, c.calls) << c.cursor << " " << c.music << " " << c.pressed;
    for (const MusicCall& m : g_music_calls) {
      if (m.name != "BgmPlay") continue;
      EXPECT_EQ(m.track, c.track) << c.music;
      EXPECT_EQ(m.byte_g, 0) << "byte G is 0 while the track starts";
    }
    EXPECT_EQ(Byte(kOptByteG), 1) << "and back afterwards";
  }
  SetSoundCallObserver(nullptr);
  xa_control(4, 0);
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

// Every text of the screen is drawn whole from the menu font's pages: the
// letters (labels, switch texts, the music digits, the frame's title) on
// the letters' page, the bars' blocks and the two markers on the marks'
// page, no two texts sharing an entry.
TEST_F(OptionScreenFixture, EveryTextIsDrawnWholeFromTheMenuFont) {
  endings_seen_word = 1;
  for (int n : {kOptByteB, int(kOptVersusList), kOptByteD, kOptByteG}) Byte(n) = 1;
  options_draw_all(1);
  const uint8_t letters = uint8_t(text_page_word(0x09)), marks = uint8_t(text_page_word(0x0A));
  int on_letters = 0, on_marks = 0, other = 0;
  for (const TextSprite& e : text_layer.sprites) {
    if (e.page == 0) continue;
    (e.page == letters ? on_letters : e.page == marks ? on_marks : other) += 1;
  }
  // Ten labels (84 letters and blanks), four "ON", two digits, "OPTIONS".
  EXPECT_EQ(on_letters, 84 + 4 * 2 + 2 + 7);
  EXPECT_EQ(on_marks, 3 * 8 + 2);
  EXPECT_EQ(other, 0);
}

}  // namespace
