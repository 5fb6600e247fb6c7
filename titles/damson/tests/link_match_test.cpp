// The linked match's select and option screens and its speed step: the
// pages' cursor, the colour clash, the option rows and their limits, the
// stage pick, the decided sides' versions by the module record, the speed
// table's rows (11 taking row 10), the sprite list's bounded text.
#include <gtest/gtest.h>

#include <set>

#include "titles/aspen/aspen_record.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/link_match.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/versus_select.h"
#include "titles/damson/flow/versus_task.h"
#include "titles/damson/flow/vs_select.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

namespace {

struct LinkSelectFixture : ::testing::Test {
  void SetUp() override {
    damsontest::ResetGameRecords();
    vs_screen = VsScreen{};
    vs_options = VsOptions{};
    for (int s = 0; s < 2; ++s) {
      player_works[s] = PlayerWork{};
      player_works[s].side = uint8_t(s);
      player_works[s].human = 1;
      pad_states[s] = PadState{};
    }
    button_tables_reset();
    draw_buffers_init();
    text_sprites_clear();
    sprite_list_clear();
  }
  // One pick step of `side` with `pressed` new buttons.
  static void Pick(int side, uint16_t pressed) {
    player_works[side].pad_pressed = pressed;
    vs_pick_step(side);
    player_works[side].pad_pressed = 0;
  }
  // One frame of the select with side 0's new buttons `pressed`.
  static void Frame(uint16_t pressed) {
    pad_states[0].pressed = pad_states[0].held = pressed;
    vs_select_run();
    pad_states[0] = PadState{};
  }
};

TEST_F(LinkSelectFixture, TheCursorStepsOverThePagesEdges) {
  struct Case {
    uint8_t page, character;
    uint16_t press;
    uint8_t to_page, to_character;
  } cases[] = {
      {0, 3, kPadRight, 1, 0},   // page 0's column 3 to page 1's column 0
      {1, 0, kPadLeft, 0, 3},    // and back to page 0's last column
      {0, 4, kPadLeft, 2, 8},    // page 0's column 0 to page 2's column 5
      {2, 11, kPadRight, 0, 0},  // page 2's column 5 to page 0's column 0
      {1, 10, kPadDown, 1, 9},   // rows alternate
      {1, 9, kPadDown, 1, 10},
  };
  for (const Case& c : cases) {
    player_works[0] = PlayerWork{};
    player_works[0].work.version = c.page;
    player_works[0].character = c.character;
    Pick(0, c.press);
    EXPECT_EQ(player_works[0].work.version, c.to_page) << int(c.page) << " " << int(c.character);
    EXPECT_EQ(player_works[0].character, c.to_character) << int(c.page) << " " << int(c.character);
  }
}

TEST_F(LinkSelectFixture, TheSecondToPickTheSameCharacterAndColourGetsTheOther) {
  struct Case {
    uint8_t page, character, colour, other;
  } cases[] = {{1, 2, 0, 1}, {0, 2, 0, 1}, {2, 2, 2, 0}};
  for (const Case& c : cases) {
    for (PlayerWork& p : player_works) p.work.version = c.page, p.character = c.character, p.ready = 0, p.confirm_timer = 0;
    Pick(0, kPadCross);
    EXPECT_EQ(player_works[0].colour, c.colour) << int(c.page);
    Pick(1, kPadCross);
    EXPECT_EQ(player_works[1].colour, c.other) << int(c.page);
  }
}

// Both sides decided: DAMSON's record takes their pages' versions as the
// sides' version selections; ASPEN's, a module of one version, keeps them.
TEST_F(LinkSelectFixture, TheDecidedSidesVersionsAreStoredByTheRecord) {
  const uint32_t kept[2] = {version_selection[0], version_selection[1]};
  for (const DamsonModuleRecord* record : {&kModuleRecord, &kAspenRecord}) {
    module_record_for_tests = record;
    version_selection[0] = version_selection[1] = 1;
    vs_screen = VsScreen{};
    vs_screen.state = 1;
    for (int s = 0; s < 2; ++s) {
      player_works[s].human = 0;
      player_works[s].ready = 1;
      player_works[s].ready_countdown = 0;
    }
    player_works[0].work.version = 0;
    player_works[1].work.version = 2;
    Frame(0);
    EXPECT_EQ(vs_screen.state, 2);
    const bool stores = record == &kModuleRecord;
    EXPECT_EQ(version_selection[0], stores ? 0u : 1u);
    EXPECT_EQ(version_selection[1], stores ? 2u : 1u);
  }
  module_record_for_tests = nullptr;
  version_selection[0] = kept[0];
  version_selection[1] = kept[1];
}

TEST_F(LinkSelectFixture, TheOptionRowsKeepTheirRanges) {
  settings.live.buttons.sides[0].handicap = 7;
  EXPECT_FALSE(vs_option_change(0, 0, +1));
  EXPECT_EQ(settings.live.buttons.sides[0].handicap, 7);
  // The speed option's positions 5, 6 and 7 are speeds 7, 9 and 11.
  vs_options.speed_pos = 4;
  for (int want : {7, 9, 11}) {
    EXPECT_TRUE(vs_option_change(0, 1, +1));
    EXPECT_EQ(stage_state.game_speed, want);
    EXPECT_EQ(settings.live.options.byte(kOptVersusSpeed), want);
  }
  EXPECT_FALSE(vs_option_change(0, 1, +1));
  // A stored speed shows at its position.
  const int positions[12] = {0, 1, 2, 3, 4, 5, 5, 5, 6, 6, 7, 7};
  for (int speed = 0; speed < 12; ++speed) EXPECT_EQ(vs_speed_position(speed), positions[speed]) << speed;
  game_state.time_limit_on = 1;
  EXPECT_TRUE(vs_option_change(0, 2, -1));
  EXPECT_EQ(game_state.time_limit_on, 0);
  game_settings.rounds_setting = 3;
  vs_option_change(0, 3, +1);
  EXPECT_EQ(game_settings.rounds_setting, 1);
  vs_options.stage_pos = 12;
  vs_option_change(0, 4, +1);
  EXPECT_EQ(vs_options.stage_pos, 0);
}

TEST_F(LinkSelectFixture, TheRandomStageIsNeverPastTheTwelveStages) {
  game_state.rand_state = 0x3C5A;
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int s = vs_stage_pick(12);
    ASSERT_GE(s, 0);
    ASSERT_LE(s, 11);
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), 12u);
  EXPECT_EQ(vs_stage_pick(10), 10);
}

TEST_F(LinkSelectFixture, StartOnTheOptionsPicksTheStageAndLeaves) {
  vs_screen.state = 2;
  vs_screen.sub = 2;
  vs_options.stage_pos = 8;  // stage 10 in the step order
  Frame(kPadStart);
  EXPECT_EQ(vs_screen.state, 3);
  Frame(0);
  EXPECT_EQ(stage_state.stage, 10);
  Frame(0);
  EXPECT_EQ(vs_screen.state, 4);
  // Circle alone goes back to the picks, both taken back.
  vs_screen.state = 2;
  vs_screen.sub = 2;
  player_works[1].ready = 1;
  Frame(kPadCircle);
  EXPECT_EQ(vs_screen.state, 1);
  EXPECT_EQ(player_works[1].ready, 0);
}

TEST(LinkStagePick, APickOfThreeIsDrawnAgainUntilItIsZeroToTwo) {
  std::set<int> seen;
  for (uint16_t seed : {0x1234, 0x5A3C, 0x0F0F, 0x7777}) {
    game_state.rand_state = seed;
    for (int i = 0; i < 500; ++i) {
      const uint16_t before = game_state.rand_state;
      const int pick = link_stage_pick_draw();
      const uint16_t after = game_state.rand_state;
      // The same draws again: the pick is the first whose low bits are not 3.
      game_state.rand_state = before;
      int want;
      do {
        want = rand8() & 3;
      } while (want == 3);
      EXPECT_EQ(pick, want);
      EXPECT_EQ(game_state.rand_state, after);
      seen.insert(pick);
    }
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(LinkSpeed, TheSpeedRowsGiveTheirExtraSteps) {
  struct Case {
    int speed, steps;
  } cases[] = {{0, 0}, {1, 1}, {5, 5}, {9, 9}, {10, 10}, {11, 10}, {12, 10}};
  for (const Case& c : cases) {
    uint8_t phase = 0;
    int steps = 0;
    for (int f = 0; f < 10; ++f) steps += link_speed_step(c.speed, phase);
    EXPECT_EQ(steps, c.steps) << c.speed;
    EXPECT_EQ(phase, 0);
  }
  // Speed 5: every second frame.
  uint8_t phase = 0;
  for (int f = 0; f < 10; ++f) EXPECT_EQ(link_speed_step(5, phase), f % 2) << f;
}

TEST_F(LinkSelectFixture, TheSpriteListsTextStopsAtItsLastEntry) {
  // A run of 12 glyphs from entry 195: five are written, nothing past 199.
  RunText t = RunBuilder(195).Line(0, 100, 1, "ABCDEFGHIJKL").Done();
  sprite_list_text(t.bytes, 1);
  for (int i = 195; i < kSpriteListEntries; ++i) EXPECT_NE(sprite_list[i].sprite.page, 0) << i;
  EXPECT_EQ(sprite_list[194].sprite.page, 0);
  // The same bound on a list with an entry after its end.
  SpriteListEntry list[4] = {};
  RunText u = RunBuilder(1).Line(0, 100, 1, "ABCDEF").Done();
  text_runs_put(GlyphList{&list[0].sprite, sizeof(SpriteListEntry), 3, nullptr}, u.bytes, 1);
  EXPECT_NE(list[2].sprite.page, 0);
  EXPECT_EQ(list[3].sprite.page, 0);
  sprite_list_text(t.bytes, 0);
  for (int i = 195; i < kSpriteListEntries; ++i) EXPECT_EQ(sprite_list[i].sprite.page, 0) << i;
}

}  // namespace
