// HAZEL's own menus on the machine a game start leaves: the options
// screen's cursor, the sound test and the music it stops, the effect
// volume, the screen mode's notice on leaving, the key configuration's
// functions, the button functions the input ignores, and the logo passed
// over once after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portlayer/sound_bank.h"
#include "shell/sound/sound_manager.h"
#include "titles/hazel/front/front_end.h"
#include "titles/hazel/front/menus.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/render/input.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/tests/play_fixture.h"
#include "tools/hazel_data/hazel_data.h"

namespace {

using hazeltest::InGame;
using hazeltest::Passes;

constexpr uint16_t kUp = 0x1000, kRight = 0x2000, kDown = 0x4000, kLeft = 0x8000, kStart = 0x0800, kCross = 0x0040;

class HazelMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    hazeltest::RecordSoundCalls(&calls_);
  }
  void TearDown() override {
    hazeltest::RecordSoundCalls(nullptr);
  }
  // The options screen opened and faded in.
  static void OpenOptions() {
    hazel_task_create(hazel_play::kStageSlot, hazel_options_task, 0);
    Passes(40);
  }
  // One press of player 1's buttons, and the frames after it.
  static void Press(uint16_t buttons, int32_t frames_after = 1) {
    Passes(1, [&](int32_t) { hazel_input.players[0].plain_pressed = buttons; });
    Passes(frames_after);
  }
  std::vector<std::string> Music() const {
    std::vector<std::string> v;
    for (const std::string& c : calls_) {
      if (c.rfind("Bgm", 0) == 0) v.push_back(c);
    }
    return v;
  }
  std::vector<std::string> calls_;
};

TEST_F(HazelMenus, TheCursorWrapsAroundTheNineItems) {
  InGame([] {
    OpenOptions();
    EXPECT_EQ(hazel_menu.item, 0);
    Press(kUp);
    EXPECT_EQ(hazel_menu.item, 8);
    Press(kDown);
    EXPECT_EQ(hazel_menu.item, 0);
    Press(kDown);
    Press(kDown);
    EXPECT_EQ(hazel_menu.item, 2);
  });
}

TEST_F(HazelMenus, LeavingTheSoundTestFadesItsTuneOutAndStopsItFirst) {
  InGame([this] {
    OpenOptions();
    Press(kDown);
    Press(kRight);  // number 1: code 33
    Press(kCross, 40);
    const std::vector<std::string> started = Music();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back(), "BgmPlay(1)");
    EXPECT_GT(hazel_sound_words.fade_level, 0);
    calls_.clear();
    Press(kDown, 0);
    // The cursor waits for the fade.
    EXPECT_EQ(hazel_menu.item, 1);
    Passes(30);
    EXPECT_EQ(hazel_sound_words.fade_level, 0);
    EXPECT_EQ(hazel_menu.item, 2);
    EXPECT_EQ(Music(), std::vector<std::string>{"BgmStop()"});
  });
}

TEST_F(HazelMenus, TheEffectVolumeChangesOnlyTheStoredValue) {
  const std::vector<uint8_t> bank = hazel_data::Ps2Entries()[0];
  InGame([&] {
    hazel_sound_words.bank_id = int16_t(snd_vab_open_head(bank.data(), uint32_t(bank.size())));
    OpenOptions();
    for (int i = 0; i < 3; ++i) Press(kDown);
    calls_.clear();
    Press(kLeft);
    EXPECT_EQ(hazel_live_options.effect_volume, 3);
    const std::vector<std::string> at3 = calls_;
    calls_.clear();
    Press(kRight);
    Press(kRight);
    EXPECT_EQ(hazel_live_options.effect_volume, 5);
    // The menu sound alone, at the same level each time.
    ASSERT_FALSE(at3.empty());
    EXPECT_EQ(std::vector<std::string>(calls_.begin(), calls_.begin() + long(at3.size())), at3);
    // The music volume goes to the mixer.
    Press(kUp);
    Press(kRight);
    EXPECT_EQ(hazel_live_options.music_volume, 5);
    EXPECT_EQ(hazel_sound_words.mixer_left, 5 * 15);
  });
}

TEST_F(HazelMenus, ScreenMode2ChosenInAHorizontalModeShowsTheNoticeBeforeTheGameGoesOn) {
  InGame([] {
    hazel_live_options.display_mode = 1;
    OpenOptions();
    for (int i = 0; i < 4; ++i) Press(kDown);
    Press(kRight);
    EXPECT_EQ(hazel_live_options.display_mode, 2);
    Press(kStart, 150);
    // The notice waits for a button; the game's tasks are not back yet.
    EXPECT_EQ(hazel_front.front_busy, 1);
    EXPECT_EQ(hazel_tasks.slots[hazel_play::kTitleSlot].state, kHazelTaskFree);
    Press(kCross, 80);
    EXPECT_EQ(hazel_front.front_busy, 0);
    EXPECT_TRUE(hazel_tasks.slots[hazel_play::kCoinSlot].entry == hazel_coin_task);
    EXPECT_EQ(hazel_render.display_width, 256);
  });
  InGame([] {
    // Leaving in the mode it opened with: no notice.
    hazel_live_options.display_mode = 1;
    OpenOptions();
    Press(kStart, 150);
    EXPECT_EQ(hazel_front.front_busy, 0);
    EXPECT_EQ(hazel_render.display_width, 320);
    EXPECT_EQ(hazel_front.options_open, 0);
  });
}

TEST_F(HazelMenus, TheKeyConfigurationStepsEachPlayersFunctionsWithAWrap) {
  InGame([] {
    for (auto& map : hazel_live_options.buttons) {
      for (uint16_t& f : map) f = 4;
    }
    hazel_live_options.buttons[1][2] = 0;
    hazel_task_create(11, hazel_keyconfig_task, 0);
    Passes(2);
    Press(kRight);
    EXPECT_EQ(hazel_live_options.buttons[0][0], 0);
    // Player 2 on its own row: two down, left.
    Passes(1, [](int32_t) { hazel_input.players[1].plain_pressed = kDown; });
    Passes(1, [](int32_t) { hazel_input.players[1].plain_pressed = kDown; });
    Passes(1, [](int32_t) { hazel_input.players[1].plain_pressed = kLeft; });
    EXPECT_EQ(hazel_live_options.buttons[1][2], 4);
    Press(kLeft);
    EXPECT_EQ(hazel_live_options.buttons[0][0], 4);
    // START ends it after 31 more frames.
    Press(kStart, 30);
    EXPECT_NE(hazel_tasks.slots[11].state, kHazelTaskFree);
    Passes(2);
    EXPECT_EQ(hazel_tasks.slots[11].state, kHazelTaskFree);
  });
}

TEST_F(HazelMenus, ButtonFunctionsTwoAndThreeDriveNothing) {
  // Cross (the map's second button) held and pressed with each function.
  for (uint16_t f = 0; f <= 4; ++f) {
    uint16_t map[8] = {4, f, 4, 4, 4, 4, 4, 4};
    int16_t rapid[2] = {};
    const uint8_t port = hazel_input_map(kCross, kCross, map, rapid, 0);
    const uint8_t active = uint8_t(~port);
    EXPECT_EQ((active & 0x10) != 0, f == 0) << f;
    EXPECT_EQ((active & 0x20) != 0, f == 1) << f;
  }
}

TEST_F(HazelMenus, TheLogoIsPassedOverOnceAfterARestart) {
  for (int16_t skip : {1, 0}) {
    InGame([&] {
      hazel_front.skip_logo = skip;
      hazel_task_create(hazel_play::kStageSlot, hazel_logo_task, 0);
      bool logo = false;
      for (int32_t frames = 0; hazel_tasks.slots[hazel_play::kTitleSlot].state == kHazelTaskFree && frames < 200; ++frames) {
        Passes(1);
        logo = logo || hazel_tasks.slots[13].entry == hazel_fade_out_from_task;
      }
      EXPECT_EQ(logo, skip == 0) << skip;
      EXPECT_EQ(hazel_front.skip_logo, 0);
      EXPECT_TRUE(hazel_tasks.slots[hazel_play::kTitleSlot].entry == hazel_title_task);
    });
  }
}

}  // namespace
