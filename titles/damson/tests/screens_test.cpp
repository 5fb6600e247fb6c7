// The helpers of DAMSON's screens and its main loop, on their records: the
// brightness ramp, layer 2's wrap, the main loop's request words, upload
// queue and wireless entry result, the settings apply and save-image restore, the pause menu's steps,
// the button configuration and the typewriter.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "portlayer/damson_build.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_notice.h"
#include "shell/netplay/net_settings.h"
#include "shell/tests/support.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/screens/button_config.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/screens/pause_menu.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

TEST(DamsonScreens, BrightnessRampsToItsGoalAndClamps) {
  struct Case {
    int16_t from;
    int32_t target, speed;
    std::vector<int16_t> levels;  // after each call
    std::vector<uint8_t> results;
  };
  const Case cases[] = {
      {200, 0, 4, {168, 128, 128}, {uint8_t(-32), uint8_t(-32), 0}},
      {0, 1, 2, {127, 254, 255}, {127, 127, 127}},
      {128, -1, 1, {0, 0}, {uint8_t(-128), 0}},
      {50, 0, 0, {50}, {0}},
  };
  for (const Case& c : cases) {
    brightness = Brightness{c.from, 0, 0, 99};
    for (size_t i = 0; i < c.levels.size(); ++i) {
      EXPECT_EQ(screen_bright_ramp(c.target, c.speed), c.results[i]) << c.from << " call " << i;
      EXPECT_EQ(brightness.level, c.levels[i]) << c.from << " call " << i;
    }
  }
  // A target of 2 keeps the goal and step it had.
  brightness = Brightness{100, 255, 20, 1};
  screen_bright_ramp(2, 4);
  EXPECT_EQ(brightness.goal, 255);
  EXPECT_EQ(brightness.level, 120);
}

TEST(DamsonScreens, LayerTwoWrapsItsScroll) {
  for (const auto& [y, want] : {std::pair<int16_t, int16_t>{-4, -4}, {96, 0}, {100, 4}, {95, 95}}) {
    bg_layers[2].scroll_y = y;
    bg_layer2_layout_wrap_at(0);
    EXPECT_EQ(bg_layers[2].scroll_y, want) << y;
  }
  bg_layers[2].scroll_y = -4;
  bg_layer2_layout_wrap_at(96);
  EXPECT_EQ(bg_layers[2].scroll_y, 92);
}

TEST(DamsonMainLoop, TheReleaseHandshakeClearsTheSecondWordBeforeItIsLookedAt) {
  main_requests = MainRequests{};
  main_requests.release_handshake = 2;
  main_requests.second_handshake = 2;
  main_requests.hold_b = 1;
  main_requests.phase = 1;
  main_requests_serve();
  EXPECT_EQ(main_requests.release_handshake, 1);
  EXPECT_EQ(main_requests.second_handshake, 0);
  EXPECT_EQ(main_requests.phase, 1) << "the second word was 0 when its turn came";
  EXPECT_EQ(main_requests.hold_b, 0);
  main_requests.second_handshake = 2;
  main_requests.phase_end = 1;
  main_requests_serve();
  EXPECT_EQ(main_requests.second_handshake, 1);
  EXPECT_EQ(main_requests.phase, 0);
  EXPECT_EQ(main_requests.phase_end, 0);
}

TEST(DamsonMainLoop, TheUploadQueueUploadsInOrderAndEmpties) {
  static uint16_t pixels[8][16];
  vram_upload_queue = VramUploadQueue{};
  for (int i = 0; i < 8; ++i) {
    for (uint16_t& p : pixels[i]) p = uint16_t(0x100 + i);
    // All on one rectangle: the last one stays.
    vram_upload_queue.entries[i] = VramUploadEntry{pixels[i], 640, 300, 4, 4, 0, {}};
  }
  vram_upload_queue.count = 8;
  vram_upload_flush();
  EXPECT_EQ(vram_upload_queue.count, 0);
  uint16_t back[16] = {};
  const VramRect r = {640, 300, 4, 4};
  vram_store_image_x64(&r, back);
  for (uint16_t p : back) EXPECT_EQ(p, 0x107);
  vram_upload_flush();  // empty: nothing
  vram_store_image_x64(&r, back);
  EXPECT_EQ(back[0], 0x107);
}

// A linked match the net notice finished marked the restart; the frame
// whose end request ends the cycle takes the marker back, a frame that goes
// on leaves it.
TEST(DamsonMainLoop, TheCycleEndTakesBackTheRestartMarkOfAFinishedNotice) {
  ASSERT_EQ(shelltest::RunInKernel([] {
              main_requests = MainRequests{};
              main_requests.cycle_word = 7;
              GameRestartMarker = 1;
              EXPECT_FALSE(main_cycle_end_check());
              EXPECT_EQ(GameRestartMarker, 1);
              EXPECT_EQ(main_requests.cycle_word, 7);
              main_requests.end_request = 1;
              EXPECT_TRUE(main_cycle_end_check());
              EXPECT_EQ(GameRestartMarker, 0);
              EXPECT_EQ(main_requests.cycle_end & 1, 1);
              EXPECT_EQ(main_requests.cycle_word, 0);
              main_requests = MainRequests{};
            }),
            0);
}

// A positive entry result starts the match: its fields cleared, the random
// state seeded from the link's counter, the exchange held. A negative one
// ends the cycle. Either word is taken once.
TEST(DamsonMainLoop, AnEntryResultStartsTheMatchOrEndsTheCycle) {
  ASSERT_EQ(shelltest::RunInKernel([] {
              NetConsole& n = Net();
              for (int i = 0; i < 5; ++i) NextSessionCounter();
              main_requests = MainRequests{};
              n.proto.hold = 0;
              n.session.entry_sign = 1;
              player_works[0].guard = 5;
              player_works[1].hit_kind_in = 3;
              game_state.rand_state = 1;
              random_draws.count = 9;
              main_entry_result_step();
              EXPECT_EQ(game_state.rand_state, uint16_t(GetSessionCounter()));
              EXPECT_NE(game_state.rand_state, 1);
              EXPECT_EQ(player_works[0].guard, 0);
              EXPECT_EQ(player_works[1].hit_kind_in, 0);
              EXPECT_EQ(random_draws.count, 0u);
              EXPECT_EQ(n.proto.hold, 1);
              EXPECT_EQ(n.session.entry_sign, 0);
              EXPECT_EQ(main_requests.end_request, 0);

              n.proto.hold = 0;
              n.session.entry_sign = -1;
              game_state.rand_state = 1;
              main_entry_result_step();
              EXPECT_EQ(main_requests.end_request, 1);
              EXPECT_EQ(n.session.entry_sign, 0);
              EXPECT_EQ(n.proto.hold, 0);
              EXPECT_EQ(game_state.rand_state, 1);
              main_requests = MainRequests{};
            }),
            0);
}

class DamsonSettings : public ::testing::Test {
 protected:
  DamsonSettings() {
    settings = SettingsStores{};
    card_screen_state = 0;
  }
};

TEST_F(DamsonSettings, ApplyKeepsTheLiveMasksAndSharesTheScreenPosition) {
  version_module_set(1);
  for (int v = 0; v < 3; ++v) {
    settings.versions[v].options.masks[0][0] = uint16_t(0x1000 + v);
    settings.versions[v].options.byte(kOptSoundRemix) = uint8_t(10 + v);
    settings.versions[v].ranking.entries[0].score = uint32_t(500 + v);
  }
  settings.versions[1].options.byte(kOptScreenX) = 7;
  settings.versions[1].options.byte(kOptScreenY) = uint8_t(-3);
  settings.live.options.masks[0][0] = 0x0080;
  settings.live.options.masks[1][7] = 0x0002;
  settings_apply();
  EXPECT_EQ(settings.live.options.masks[0][0], 0x0080);
  EXPECT_EQ(settings.live.options.masks[1][7], 0x0002);
  EXPECT_EQ(settings.live.options.byte(kOptSoundRemix), 11);
  EXPECT_EQ(settings.linked_options.byte(kOptSoundRemix), 11);
  EXPECT_EQ(settings.live.ranking.entries[0].score, 501u);
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(settings.versions[v].options.byte(kOptScreenX), 7) << v;
    EXPECT_EQ(int8_t(settings.versions[v].options.byte(kOptScreenY)), -3) << v;
  }
  EXPECT_EQ(Scratch().ofs_x, 7);
  EXPECT_EQ(Scratch().ofs_y, 3);
  version_module_set(2);
}

TEST_F(DamsonSettings, ARestoreInCardState4KeepsTheLinkedPlayCopy) {
  SaveImage image{};
  image.versions[2].options.byte(kOptSoundRemix) = 9;
  image.linked_options.byte(kOptSoundRemix) = 5;
  image.linked_buttons.sides[0].matches_won = 0x55;
  for (const auto& [state, linked_copied] : {std::pair<uint8_t, bool>{0, true}, {4, false}}) {
    settings = SettingsStores{};
    card_screen_state = state;
    save_image_restore(image, 0);  // index 0: the DAMSON block
    EXPECT_EQ(DamsonStore().options.byte(kOptSoundRemix), 9) << int(state);
    EXPECT_EQ(settings.linked_buttons.sides[0].matches_won, linked_copied ? 0x55 : 0) << int(state);
  }
}

// The pause menu, one step a call with the pausing side's presses.
class DamsonPause : public ::testing::Test {
 protected:
  DamsonPause() {
    pause_state = PauseState{};
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    text_sprites_clear();
  }
  void Press(uint16_t buttons) {
    pad_states[0].pressed = buttons;
    pause_screen_step();
  }
  void OpenMenu(uint8_t game_mode) {
    game_settings.game_mode = game_mode;
    game_state.paused_side = 1;
    Press(0);
    Press(kPadSelect);
    ASSERT_EQ(pause_state.step, 2);
  }
};

TEST_F(DamsonPause, NothingPausedTouchesNothing) {
  const PauseState before = pause_state;
  EXPECT_EQ(pause_screen_step(), 0);
  EXPECT_EQ(std::memcmp(&before, &pause_state, sizeof before), 0);
}

TEST_F(DamsonPause, TheCursorWrapsOverItsModesRows) {
  for (const auto& [mode, rows] : {std::pair<uint8_t, int>{0, 3}, {3, 4}}) {
    OpenMenu(mode);
    for (int i = 1; i <= rows; ++i) {
      Press(kPadDown);
      EXPECT_EQ(pause_state.cursor, i % rows) << int(mode);
    }
    Press(kPadUp);
    EXPECT_EQ(pause_state.cursor, rows - 1) << int(mode);
    pause_state = PauseState{};
  }
}

// The cursor off the first item marks the fight as not counting; back on
// it, and every opening of the pause, clear the mark.
TEST_F(DamsonPause, TheCursorOffTheFirstItemMarksTheFightAsNotCounting) {
  OpenMenu(0);
  EXPECT_EQ(game_state.demo_fight, 0);
  Press(kPadDown);
  EXPECT_EQ(game_state.demo_fight, 1);
  Press(kPadDown);
  EXPECT_EQ(game_state.demo_fight, 1);
  Press(kPadDown);
  EXPECT_EQ(pause_state.cursor, 0);
  EXPECT_EQ(game_state.demo_fight, 0);
  Press(kPadUp);
  EXPECT_EQ(game_state.demo_fight, 1);
  pause_state.step = 0;
  Press(0);
  EXPECT_EQ(game_state.demo_fight, 0);
}

TEST_F(DamsonPause, TheQuitQuestionClosesOnEitherAnswerInState1AndQuitsInState2) {
  OpenMenu(0);
  Press(kPadDown);
  Press(kPadDown);
  ASSERT_EQ(pause_state.cursor, 2);
  for (uint16_t answer : {kPadCross, kPadTriangle}) {
    Press(kPadCross);
    EXPECT_EQ(pause_state.question, 1);
    Press(answer);
    EXPECT_EQ(pause_state.question, 0) << answer;
  }
  Press(kPadCross);
  Press(kPadUp);
  EXPECT_EQ(pause_state.question, 2);
  Press(kPadTriangle);
  EXPECT_EQ(pause_state.question, 0) << "cancel in state 2 closes it";
  EXPECT_EQ(game_state.link_end, 0);
}

// The fight's pause step: while a side holds the pause it runs the menu and
// answers 1; once the pause is let go it closes the menu still open (its
// texts cleared, the step back to 0) and answers 0, as it does with none.
TEST_F(DamsonPause, TheFightsPauseStepClosesAMenuLeftOpenOnceThePauseIsLetGo) {
  game_state.paused_side = 1;
  EXPECT_EQ(pause_screen_step_b(), 1);
  pad_states[0].pressed = kPadSelect;
  EXPECT_EQ(pause_screen_step_b(), 1);
  ASSERT_EQ(pause_state.step, 2);
  ASSERT_NE(text_layer.sprites[220].page, 0);
  game_state.paused_side = 0;
  pad_states[0].pressed = 0;
  EXPECT_EQ(pause_screen_step_b(), 0);
  EXPECT_EQ(pause_state.step, 0);
  EXPECT_EQ(text_layer.sprites[220].page, 0);
  EXPECT_EQ(pause_screen_step_b(), 0);
}

// The button configuration on the live masks: right steps a button's action
// up, left down, through "unassigned" between 7 and 0.
TEST(DamsonButtonConfig, ButtonsStepThroughTheActionsAndSidesStayApart) {
  settings = SettingsStores{};
  OptionTable& o = settings.live.options;
  button_config = ButtonConfigState{};
  button_config.cursor[0] = 2;  // pad bit 0x04
  o.masks[0][7] = 0x04;
  button_config_input(0, kPadRight);
  EXPECT_EQ(o.masks[0][7], 0);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(o.masks[0][k] & 0x04, 0) << k;
  button_config_input(0, kPadRight);
  EXPECT_EQ(o.masks[0][0], 0x04);
  button_config_input(0, kPadLeft);
  button_config_input(0, kPadLeft);
  EXPECT_EQ(o.masks[0][7], 0x04);
  // Right with down only moves the cursor.
  button_config_input(0, kPadRight | kPadDown);
  EXPECT_EQ(button_config.cursor[0], 3);
  EXPECT_EQ(o.masks[0][7], 0x04);
  // Side 1 moves its own cursor and masks.
  button_config_input(1, kPadUp);
  EXPECT_EQ(button_config.cursor[1], 7);
  EXPECT_EQ(button_config.cursor[0], 3);
  button_config_input(1, kPadRight);
  EXPECT_EQ(o.masks[1][0], 0x02);
  EXPECT_EQ(o.masks[0][0], 0);
}

// A typed record: entry 10, a header, two glyphs and the end.
TEST(DamsonTypewriter, OneCharacterAStepThenFinished) {
  text_sprites_clear();
  ScreenStepRecord screen{};
  const uint8_t record[] = {10, 20, 30, 1, 'A', 'B', 0xD2};
  const int shown[] = {1, 2, 2};
  for (int step = 0; step < 3; ++step) {
    text_sprites_put_partial(screen, record, 1, 22);
    int n = 0;
    for (int e = 10; e < 14; ++e) n += text_layer.sprites[e].page != 0;
    EXPECT_EQ(n, shown[step]) << step;
    EXPECT_EQ(screen.type_finished, step == 2 ? 1 : 0) << step;
  }
  // Spaces take a step and no entry, a '/' one step to its new header, a
  // big glyph one step and four entries.
  text_sprites_clear();
  screen = ScreenStepRecord{};
  const uint8_t lines[] = {0, 0, 0, 1, ' ', '/', 50, 60, 1, 0xF0, 0xD2};
  for (int step = 0; step < 3; ++step) text_sprites_put_partial(screen, lines, 1, 22);
  int n = 0;
  for (int e = 0; e < 8; ++e) n += text_layer.sprites[e].page != 0;
  EXPECT_EQ(n, 4);
  EXPECT_EQ(text_layer.sprites[0].y, 256 - 60 + 8);
  EXPECT_EQ(screen.type_finished, 0);
}

// The typewriter types every third call, or on every call with the quick
// text byte set.
TEST(DamsonTypewriter, TheQuickTextByteTypesOnEveryCall) {
  const uint8_t record[] = {0, 20, 30, 1, 'A', 'B', 'C', 'D', 'E', 'F', 0xD2};
  for (const auto& [quick, typed] : {std::pair<uint8_t, int>{0, 2}, {1, 6}}) {
    game_state.quick_text = quick;
    ScreenStepRecord screen{};
    for (int call = 0; call < 6; ++call) text_type_out(screen, record, 1);
    EXPECT_EQ(screen.wait, typed) << int(quick);
  }
  game_state.quick_text = 0;
}

TEST(DamsonTextWriters, ACodeListWordBelow256DrawsOnPageFlags28) {
  text_sprites_clear();
  const uint16_t codes[] = {5, 0x0041, 0x0142, 0};
  text_sprites_put_codes(10, 20, 30, codes, 12);
  EXPECT_EQ(text_layer.sprites[30].page, text_page_byte(28));
  EXPECT_EQ(text_layer.sprites[31].page, text_page_byte(29));
  EXPECT_EQ(text_layer.sprites[31].x, 22);
}

}  // namespace
