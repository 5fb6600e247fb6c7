// The versus mode's select screens, its result screen's table and greying,
// and the training menu of modes 2 and 3: their tables, the sides' choices
// and the rows' limits, the greying step, the capped counts, the cursor
// that passes an empty recording and the option a playback brings back.
#include <gtest/gtest.h>

#include <set>

#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/mode3_task.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/practice.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/versus_select.h"
#include "titles/damson/flow/versus_task.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"

namespace {

struct VersusTaskFixture : ::testing::Test {
  void SetUp() override {
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    vs_screen = VsScreen{};
    versus_select = VersusSelectState{};
    for (int s = 0; s < 2; ++s) {
      player_works[s] = PlayerWork{};
      player_works[s].side = uint8_t(s);
      player_works[s].human = 1;
    }
    button_tables_reset();
    text_sprites_clear();
  }
  // One frame of side `side`'s grid step with `pressed` new buttons.
  static void Step(int side, uint16_t pressed) {
    player_works[side].pad_pressed = pressed;
    player_works[side].pad_held = pressed;
    versus_side_update(side);
    player_works[side].pad_pressed = player_works[side].pad_held = 0;
  }
};

TEST_F(VersusTaskFixture, TheOrderTablesAreEachOthersInverses) {
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(kVersusListChar[kVersusListPos[c]], c);
    EXPECT_EQ(kVersusGridChar[kVersusGridCell[c]], c);
  }
  for (int s = 0; s < 13; ++s) EXPECT_EQ(kStageAtChoice[kStageChoiceIndex[s]], s);
  EXPECT_EQ(kStageAtChoice[12], 12);  // random, last
}

TEST_F(VersusTaskFixture, TheRandomStageIsAlwaysAStageOfTheTwelve) {
  std::set<int> seen;
  game_state.rand_state = 0x5A3C;
  for (int i = 0; i < 2000; ++i) {
    const int s = random_stage_pick();
    ASSERT_GE(s, 0);
    ASSERT_LE(s, 11);
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), 12u);
}

TEST_F(VersusTaskFixture, TheSettingsRowsHoldOrWrapAtTheirEnds) {
  struct Case {
    int row, start, step, after;
    bool changed;
  } cases[] = {
      {0, 7, +1, 7, false}, {0, 0, -1, 0, false}, {0, 3, +1, 4, true},  // handicap held in 0-7
      {1, 3, +1, 1, true},  {1, 1, -1, 3, true},                        // rounds wrap 1-3
      {2, 12, +1, 0, true}, {2, 0, -1, 12, true},                       // the stage choice wraps 0-12
  };
  for (const Case& c : cases) {
    if (c.row == 0) settings.live.buttons.sides[0].handicap = uint8_t(c.start);
    if (c.row == 1) game_settings.rounds_setting = uint8_t(c.start);
    if (c.row == 2) versus_select.stage_choice = uint8_t(c.start);
    EXPECT_EQ(versus_row_change(0, c.row, c.step), c.changed) << c.row << " " << c.start;
    const int after = c.row == 0   ? settings.live.buttons.sides[0].handicap
                      : c.row == 1 ? game_settings.rounds_setting
                                   : versus_select.stage_choice;
    EXPECT_EQ(after, c.after) << c.row << " " << c.start;
  }
}

TEST_F(VersusTaskFixture, TheSecondSideOnTheSameCharacterAndColourTakesTheOther) {
  // Side 1 starts on character 4; up takes it to 0, side 0's character.
  player_works[0].character = 0;
  player_works[1].character = 4;
  Step(1, kPadUp);
  EXPECT_EQ(player_works[1].character, 0);
  EXPECT_EQ(settings.live.buttons.sides[1].vs_character, 0);
  Step(0, kPadCross);  // an attack button: colour 0
  EXPECT_EQ(player_works[0].colour, 0);
  Step(1, kPadCross);
  EXPECT_EQ(player_works[1].colour, 1);
  // The decision counts 90 frames later; the side then waits 48.
  EXPECT_EQ(player_works[1].confirm_timer, kDecideFrames);
  for (int i = 0; i < kDecideFrames; ++i) Step(1, 0);
  EXPECT_EQ(player_works[1].ready, 1);
  EXPECT_EQ(player_works[1].ready_countdown, kLockFrames);
  // The cursor does not move once decided; circle held takes the choice back.
  Step(1, kPadRight);
  EXPECT_EQ(player_works[1].character, 0);
  Step(1, kPadCircle);
  EXPECT_EQ(player_works[1].ready, 0);
  EXPECT_EQ(player_works[1].colour, 0);
}

TEST_F(VersusTaskFixture, TheGridCursorWrapsOverItsRowsAndColumns) {
  struct Case {
    uint8_t from;
    uint16_t press;
    uint8_t to;
  } cases[] = {{0, kPadUp, 10}, {10, kPadDown, 0}, {0, kPadLeft, 3}, {3, kPadRight, 0}, {4, kPadDown, 10}};
  for (const Case& c : cases) {
    player_works[0] = PlayerWork{};
    player_works[0].character = c.from;
    Step(0, c.press);
    EXPECT_EQ(player_works[0].character, c.to) << int(c.from);
  }
}

TEST(VersusGreying, TheFallGrowsWithTheDistanceAndTwelveTakesTwo) {
  const int fall[16] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3};
  for (int d = 0; d < 16; ++d) EXPECT_EQ(pal_grey_fall(d), fall[d]) << d;
}

TEST(VersusGreying, AStepRaisesTheLowestAndLowersTheOthersTowardIt) {
  // Halved: top 15, middle 0, low 4.
  uint16_t c[16] = {uint16_t(30 << 10 | 0 << 5 | 8), uint16_t(0x8000 | 10 << 10 | 10 << 5 | 10)};
  pal_grey_block(c);
  // The middle rises to 1; the top (14 above) falls by 3, the low (3 above) by 1.
  EXPECT_EQ(c[0], uint16_t(12 << 11 | 1 << 6 | 3 << 1));
  // Equal halves are left as they were, bit 15 too.
  EXPECT_EQ(c[1], uint16_t(0x8000 | 10 << 10 | 10 << 5 | 10));
  // Forty steps make any colour grey, no component below 0.
  uint16_t d[16] = {0x7C00, 0x03E0, 0x001F, 0x7FE0, 0x1234};
  for (int i = 0; i < 40; ++i) pal_grey_block(d);
  for (int i = 0; i < 5; ++i) {
    const int a = d[i] >> 11 & 15, b = d[i] >> 6 & 15, l = d[i] >> 1 & 15;
    EXPECT_TRUE(a == b && b == l) << i << " " << std::hex << d[i];
  }
}

TEST_F(VersusTaskFixture, ARecordCountOfAHundredShowsNinetyNine) {
  uint8_t* wins = versus_count_table(0, player_works[0].work.version, 0);
  ASSERT_NE(wins, nullptr);
  wins[0] = 100;
  wins[1] = 99;
  versus_records_draw();
  // Rows of characters 0 and 1: side 0's wins are their first two entries.
  const TextSprite* row0 = &text_layer.sprites[300];
  const TextSprite* row1 = &text_layer.sprites[312];
  EXPECT_EQ(row0[0].code, row1[0].code);
  EXPECT_EQ(row0[1].code, row1[1].code);
}

TEST(VersusRoundPhase, OnlyGameModeThreesFightHasPhases) {
  struct Case {
    uint8_t mode;
    uint16_t step0, step1, step2;
    int phase;
  } cases[] = {{3, 1, 1, 2, 0}, {3, 1, 1, 3, 1}, {3, 1, 1, 7, 2}, {1, 1, 1, 7, 0}, {3, 1, 2, 7, 0}, {3, 0, 1, 7, 0}};
  for (const Case& c : cases) {
    game_settings.game_mode = c.mode;
    flow_state = FlowState{};
    flow_state.step0 = c.step0;
    flow_state.step1 = c.step1;
    flow_state.step2 = c.step2;
    EXPECT_EQ(vs_round_phase(), c.phase) << int(c.mode) << " " << c.step2;
  }
  game_settings.game_mode = 0;
}

TEST(VersusRecordsReset, TheDefaultBlockGoesIntoAllFiveSets) {
  settings.live.buttons.sides[0].matches_won = 7;
  settings.versions[1].buttons.sides[1].vs_character = 9;
  settings.linked_buttons.sides[0].handicap = 0;
  button_tables_reset();
  for (const ButtonTables* t : {&settings.live.buttons, &settings.versions[0].buttons, &settings.versions[1].buttons,
                                &settings.versions[2].buttons, &settings.linked_buttons}) {
    EXPECT_EQ(t->sides[0].matches_won, 0);
    EXPECT_EQ(t->sides[0].handicap, 3);
    EXPECT_EQ(t->sides[1].handicap, 3);
    EXPECT_EQ(t->sides[0].vs_character, 0);
    EXPECT_EQ(t->sides[1].vs_character, 4);
  }
}

TEST(TrainingMenu, WithoutARecordingTheCursorNeverStopsOnPlayback) {
  for (int step : {-1, +1}) {
    uint8_t row = 0;
    for (int i = 0; i < 20; ++i) {
      row = training_menu_row_step(row, step, false);
      EXPECT_NE(row, 2);
    }
  }
  EXPECT_EQ(training_menu_row_step(1, +1, false), 3);
  EXPECT_EQ(training_menu_row_step(3, -1, false), 1);
  EXPECT_EQ(training_menu_row_step(1, +1, true), 2);
  EXPECT_EQ(training_menu_row_step(0, -1, true), 4);
  EXPECT_EQ(training_menu_row_step(4, +1, true), 0);
}

TEST(TrainingMenu, APlaybackTakesTheRecordingsOptionAndThenTheOneBefore) {
  mode3 = Mode3State{};
  game_state.dummy_action = 2;
  training_menu_take(1);
  EXPECT_EQ(game_state.practice_option, 1);
  EXPECT_EQ(practice.record[0], 2);
  game_state.dummy_action = 0;
  training_menu_take(2);
  EXPECT_EQ(game_state.practice_option, 2);
  EXPECT_EQ(game_state.dummy_action, 2);
  EXPECT_EQ(mode3.training_option_restore, 1);
  training_option_restore_take();
  EXPECT_EQ(game_state.dummy_action, 0);
  EXPECT_EQ(mode3.training_option_restore, 0);
  training_menu_take(0);
  EXPECT_EQ(game_state.practice_option, 0);
}

// Mode 3's select, once a choice is made, plays the game without the
// closing fight a game before may have left asked for.
TEST_F(VersusTaskFixture, ModeThreesSelectClearsTheClosingFight) {
  game_settings.game_mode = 3;
  stage_state.finale_fight = 1;
  mode3_select_take();
  EXPECT_EQ(flow_state.step1, 1);
  EXPECT_EQ(stage_state.finale_fight, 0);
}

}  // namespace
