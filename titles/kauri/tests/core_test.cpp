// KAURI's game core: init and the options it derives, the command queue,
// the frame routine's timers, inputs, reset check and mode dispatch, the
// return to the title, and the breaks of the program's own invariants,
// which end the module with their message.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/save/save_flow.h"
#include "titles/kauri/tests/game_support.h"

namespace {

using kaurigame::KauriGame;
using namespace kram;

TEST_F(KauriGame, InitClearsTheImageAndDerivesTheSettings) {
  arcade_byte(kMainMode) = 0x40;
  arcade_byte(0xE123) = 9;
  kauri_setting(kSetExtend) = 6;
  kauri_setting(kSetDifficulty) = 1;
  kauri_setting(kSetRemix) = 1;
  kauri_setting(kSetDisplayX) = uint8_t(-5);
  kauri_setting(kSetDisplayY) = 7;
  Init();
  EXPECT_EQ(arcade_byte(kMainMode), 0);
  EXPECT_EQ(arcade_byte(0xE123), 0);
  EXPECT_EQ(arcade_byte(kControl), 0x10);
  EXPECT_EQ(arcade_byte(0xD800), 0xF8);
  EXPECT_EQ(arcade_byte(0xDBFF), 0xF8);
  EXPECT_EQ(arcade_byte(0xDC00), 0);
  // The switch bytes at 0xFF: the coin settings 1, three lives, the rest 0.
  for (uint32_t a = kCoinsA1; a <= kCoinsB2; ++a) EXPECT_EQ(arcade_byte(a), 1) << std::hex << a;
  EXPECT_EQ(arcade_byte(kStartLives), 3);
  for (const uint32_t a : {kUpright, kSwitchesA67, kSwitchesB1, kSwitchesB4}) EXPECT_EQ(arcade_byte(a), 0) << std::hex << a;
  // EXTEND 6: the first bonus at 40000, then every 100000; DIFFICULTY
  // picks the other attract text; the remix option the louder music.
  EXPECT_EQ(arcade_byte(kFirstBonus), 4);
  EXPECT_EQ(arcade_byte(kBonusInterval), 0x10);
  EXPECT_EQ(arcade_byte(kAttractText), 8);
  EXPECT_EQ(kauri_music.volume, 0x7F);
  // The top score and the ranking from the settings' ranking.
  EXPECT_EQ(arcade_byte(kTopScore), kauri::kDefaultRanking[0]);
  EXPECT_EQ(arcade_byte(kTopScore + 1), kauri::kDefaultRanking[1]);
  EXPECT_EQ(std::memcmp(&arcade_byte(kRanking), kauri::kDefaultRanking, 130), 0);
  EXPECT_EQ(port_screen().display_x, -5);
  EXPECT_EQ(port_screen().display_y, 7);
  // SCREEN MODE 2: index 1, its mode set and then left unset; the queues empty.
  EXPECT_EQ(kauri_screen_index, 1);
  EXPECT_EQ(port_screen().mode, 8);
  EXPECT_EQ(port_screen().base_mode, 1);
  EXPECT_EQ(kauri_commands.entries[0], 0xFF);
  EXPECT_EQ(kauri_sound_ring.codes[0], 0xFF);
  EXPECT_EQ(text_planes.set, 0);
  EXPECT_EQ(Code(1, 0, 5, 5), 0x20);
}

TEST_F(KauriGame, ThePostedCommandRunsWithItsCodeAndParameterAndTheQueueLosesItsOldest) {
  Init();
  arcade_byte(kFirstBonus) = 0;
  kauri_post_command(0x0E15);
  main_loop_commands();
  EXPECT_EQ(arcade_byte(kCommandCode), 14);
  EXPECT_EQ(arcade_byte(kCommandParameter), 0x15);
  // 33 shot tests in one frame: the 33rd overwrites the first, so 32 run,
  // the 33rd first.
  arcade_byte(kShotTests) = 0;
  for (uint16_t k = 0; k < 33; ++k) kauri_post_command(uint16_t(0x0C00 | k));
  main_loop_commands();
  EXPECT_EQ(arcade_byte(kShotTests), 256 - 32);
  EXPECT_EQ(arcade_byte(kCommandParameter), 31);
  EXPECT_EQ(kauri_commands.entries[kauri_commands.read], 0xFF);
}

TEST_F(KauriGame, TheFrameRoutineKeepsItsTimersAndInputsUnlessTheSwitchStopsIt) {
  Init();
  arcade_byte(kMainMode) = 1;
  arcade_byte(kSubMode) = 5;
  arcade_byte(kSubModeTimer) = 100;
  kauri_wait_timer = 2;
  arcade_byte(kPortPlayer1) = uint8_t(~0x11);  // right and fire
  arcade_byte(kPortSystem) = uint8_t(~0x01);
  for (int k = 0; k < 3; ++k) kauri_frame_irq();
  EXPECT_EQ(kauri_wait_timer, 0);
  EXPECT_EQ(arcade_byte(kFrameCounter), 3);
  EXPECT_EQ(arcade_byte(kPlayer1In), 0x11);
  EXPECT_EQ(arcade_byte(kHistory1), 0x07);      // right on the last three frames
  EXPECT_EQ(arcade_byte(kHistory1 + 4), 0x07);  // fire
  EXPECT_EQ(arcade_byte(kHistory1 + 1), 0);
  EXPECT_EQ(arcade_byte(kStartHistory), 0x07);
  // The second control set is player 2's port while 0xE029 is 0.
  EXPECT_EQ(arcade_byte(kHistory2), 0);
  EXPECT_EQ(arcade_byte(kSubModeTimer), 97);  // the attract's timer, by the mode routine
  // Bit 6 of switches A at 0: the timers still count, the counter and the
  // mode routine stop.
  arcade_byte(kSwitchesA) = 0xBF;
  kauri_wait_timer = 5;
  kauri_frame_irq();
  EXPECT_EQ(kauri_wait_timer, 4);
  EXPECT_EQ(arcade_byte(kFrameCounter), 3);
  EXPECT_EQ(arcade_byte(kSubModeTimer), 97);
  // The picture turn: switches B's bit 5, inverted for player 2's turn.
  arcade_byte(kSwitchesA) = 0xFF;
  arcade_byte(kOutputControl) = 0x15;
  kauri_frame_irq();
  EXPECT_EQ(arcade_byte(kOutputControl), 0x95);
  arcade_byte(kTurnForPlayer2) = 1;
  kauri_frame_irq();
  EXPECT_EQ(arcade_byte(kOutputControl), 0x15);
}

TEST_F(KauriGame, AResetIsServedOnceWhileItStandsAndAReturnToTheTitleRestartsTheAttract) {
  OnDisplay([] {
    kauri_files_bind();
    kauri_graphics_init();
    Init();
    kauri_attract_start = 0x1F00;
    SetGameEndedFlag();
    const auto play = [] {
      arcade_byte(kMainMode) = 3;
      arcade_byte(kSubMode) = 4;
    };
    play();
    GameResetRequest = 1;
    kauri_frame_irq();
    EXPECT_EQ(GameResetRequest, 0);
    EXPECT_EQ(arcade_byte(kMainMode), 1);
    EXPECT_EQ(arcade_byte(kSubMode), 8);
    EXPECT_EQ(arcade_read_word(kSavedMapPosition), 0x1F00);
    EXPECT_EQ(kauri_commands.entries[kauri_commands.write - 2], 0x0F) << "the background's restart is posted";
    EXPECT_EQ(GameEndedFlag(), 0) << "the end-of-game screens were posted";
    // On the next frame too: the latch holds it off.
    play();
    GameResetRequest = 1;
    kauri_frame_irq();
    EXPECT_EQ(arcade_byte(kMainMode), 3);
    // A frame without one, then one again: served.
    kauri_frame_irq();
    GameResetRequest = 1;
    kauri_frame_irq();
    EXPECT_EQ(arcade_byte(kMainMode), 1);
    // The pause menu's restart sets the flag: served in any mode.
    kauri_frame_irq();
    arcade_byte(kMainMode) = 0;
    GameResetRequest = 1;
    ReturnToTitleFlag = 1;
    kauri_frame_irq();
    EXPECT_EQ(ReturnToTitleFlag, 0);
    EXPECT_EQ(arcade_byte(kSubMode), 8);
    // An attract start position other than the attract's three and 0x1C00
    // restarts at the first.
    kauri_attract_start = 0x1234;
    kauri_return_to_title();
    EXPECT_EQ(arcade_read_word(kSavedMapPosition), 0x0800);
  });
}

// The quit's hook stands for the shut-down and the relaunch: it ends the
// test's process with the value it was given.
TEST_F(KauriGame, AResetWithoutTheFlagInTheAttractQuits) {
  EXPECT_EXIT(
      {
        kauri_set_quit_hook([](int32_t value) { std::_Exit(value == 0 ? 7 : 8); });
        Init();
        arcade_byte(kMainMode) = 1;
        GameResetRequest = 1;
        porttest::RunPort({}, [] { kauri_frame_irq(); });
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(7), "");
}

TEST_F(KauriGame, EachBreakOfTheProgramsInvariantsEndsTheModuleWithItsMessage) {
  EXPECT_EXIT(arcade_addr(0xBFFF), ::testing::ExitedWithCode(3), "arcade_addr: an address below 0xC000: 0xBFFF");
  EXPECT_EQ(arcade_addr(0x1C005), 5u) << "the low 16 bits";
  EXPECT_EXIT(arcade_write_word(1, 0xFFFF), ::testing::ExitedWithCode(3), "arcade_addr: an address below 0xC000: 0x0");
  EXPECT_EXIT(
      {
        kauri_post_command(0x1100);
        main_loop_commands();
      },
      ::testing::ExitedWithCode(3), "main_loop_commands: no command 0x11");
  const struct {
    uint8_t mode, sub;
    const char* message;
  } modes[] = {
      {13, 0, "kauri_frame_irq: no routine for main mode 0xD"},
      {4, 0, "kauri_frame_irq: no routine for main mode 0x4"},
      {1, 10, "kauri_frame_irq: no attract sub-mode 0xA"},
      {3, 12, "kauri_frame_irq: no play sub-mode 0xC"},
      {0, 4, "kauri_frame_irq: no boot sub-mode 0x4"},
  };
  for (const auto& m : modes) {
    EXPECT_EXIT(
        {
          arcade_byte(kSwitchesA) = 0xFF;
          arcade_byte(kMainMode) = m.mode;
          arcade_byte(kSubMode) = m.sub;
          kauri_frame_irq();
        },
        ::testing::ExitedWithCode(3), m.message);
  }
}

}  // namespace
