// KAURI's boot, attract and game start, run frame by frame through the
// main loop's pass on the port's display: the cycle's length, the blink,
// the column maps of layout 0, the return to the title's entry, START and
// the new-game request; the start screen's pages; and the start-up's first
// mode change.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/menus/ingame_menu.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/system/singleton.h"
#include "titles/kauri/flow/start_screen.h"
#include "titles/kauri/adapters/title_classes.h"
#include "titles/kauri/tests/game_support.h"
#include "tools/kauri_data/kauri_data.h"

namespace {

using kaurigame::KauriGame;
using namespace kram;

class KauriAttract : public KauriGame {
 protected:
  // The module's state after start-up and init, on the display.
  static void Start() {
    kauri_files_bind();
    kauri_graphics_init();
    text_planes_clear(32);
    set_screen_mode(8);
    Init();
  }
  static uint8_t Sub() { return arcade_byte(kSubMode); }
  static uint8_t Mode() { return arcade_byte(kMainMode); }
};

TEST_F(KauriAttract, TheCycleRunsThroughItsSubModesAndComesBack) {
  OnDisplay([] {
    Start();
    kauri_main_pass();  // the boot
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(Sub(), 0);
    std::vector<uint8_t> subs;
    int32_t passes = 0;
    for (; passes < 2000; ++passes) {
      if (subs.empty() || subs.back() != Sub()) subs.push_back(Sub());
      kauri_main_pass();
      if (Sub() == 0 && passes > 10) break;
    }
    EXPECT_EQ(subs, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    // 3 x 256 frames of waiting and the passes of sub-modes 0, 1, 2, 6 and
    // 7; the fade-in of sub-mode 3 renders inside its pass.
    EXPECT_EQ(passes + 1, 3 * 256 + 5);
  });
}

TEST_F(KauriAttract, TheBlinkShowsItsRecordSixteenFramesOfThirtyTwo) {
  for (const uint8_t text : {0, 8}) {
    kaurigame::ResetGame();
    Init();
    arcade_byte(kMainMode) = 1;
    arcade_byte(kSubMode) = 3;
    arcade_byte(kAttractText) = text;
    std::vector<int> shown;
    for (int32_t frame = 0; frame < 64; ++frame) {
      arcade_byte(kFrameCounter) = uint8_t(frame);
      arcade_byte(kSubModeTimer) = 100;
      kauri_attract_mode();
      main_loop_commands();
      shown.push_back(Code(0, 0, 14, 7) == 'P' ? 1 : 0);
    }
    for (int32_t frame = 0; frame < 64; ++frame) EXPECT_EQ(shown[size_t(frame)], (frame / 16) % 2 == 0 ? 1 : 0) << frame;
    kauri_attract_mode();
    arcade_byte(kFrameCounter) = 0;
    arcade_byte(kSubModeTimer) = 100;
    kauri_attract_mode();
    main_loop_commands();
    EXPECT_EQ(Cell(0, 0, 14, 7) >> 16, text != 0 ? 2u : 1u) << "record 22 or 6";
  }
}

TEST_F(KauriAttract, LayoutZeroGetsItsColumnMapsAndTheOthersOnlyMoveOn) {
  for (const int32_t index : {0, 2}) {
    kaurigame::ResetGame();
    Init();
    kauri_screen_index = index;
    column_map.set = 0;
    arcade_byte(kMainMode) = 1;
    arcade_byte(kSubMode) = 6;
    kauri_attract_mode();
    EXPECT_EQ(column_map.set, index == 0 ? 3 : 0);
    EXPECT_EQ(Sub(), 7);
    kauri_attract_mode();
    EXPECT_EQ(column_map.set, index == 0 ? 2 : 0);
    EXPECT_EQ(Sub(), 0);
  }
}

TEST_F(KauriAttract, AReturnToTheTitleEntersAtTheRankingAndJoinsTheCycle) {
  OnDisplay([] {
    Start();
    kauri_return_to_title();
    EXPECT_EQ(Sub(), 8);
    kauri_main_pass();
    EXPECT_EQ(Sub(), 9);
    EXPECT_EQ(arcade_read_word(kSavedMapPosition), 0x1F00);
    EXPECT_EQ(Code(0, 0, 19, 8), '1') << "the ranking at once";
    kauri_main_pass();
    EXPECT_EQ(Sub(), 5);
  });
}

// The first request waiting in the in-game menu's queue (-1 none), cleared.
int32_t TakeRequest() {
  SingletonUse<CInGameMenu> menu;
  const int32_t id = menu->requestQueue[0];
  for (int32_t& slot : menu->requestQueue) slot = -1;
  return id;
}

bool PauseBlocked(int32_t player) {
  SingletonUse<CInGameMenu> menu;
  return (menu->pauseBlock >> player & 1) != 0;
}

TEST_F(KauriAttract, StartOpensThePauseMenuOnlyInTheWaitingSubModes) {
  std::vector<int> opened;
  OnDisplay([&opened] {
    for (uint8_t sub = 0; sub <= 7; ++sub) {
      Start();
      kauri_main_pass();
      TakeRequest();
      arcade_byte(kSubMode) = sub;
      arcade_byte(kSubModeTimer) = 100;
      Hold(0, 0);
      Hold(0, 0x0800);
      kauri_frame_irq();
      if (TakeRequest() == 5) opened.push_back(sub);
    }
  });
  EXPECT_EQ(opened, (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(KauriAttract, ANewGameRequestStartsThePlayAfterTheStepOfItsFrame) {
  OnDisplay([] {
    Start();
    kauri_main_pass();
    arcade_byte(kSubMode) = 4;
    arcade_byte(kSubModeTimer) = 1;
    SetMenuBlock(0, -1);
    ASSERT_TRUE(PauseBlocked(0));
    StartModeRequest = 0;
    kauri_frame_irq();
    // Sub-mode 4 ran its step (the ranking) and then the start watch.
    EXPECT_EQ(Mode(), 2);
    EXPECT_EQ(kauri_start_request, 1);
    EXPECT_EQ(kauri_commands.entries[kauri_commands.write - 2], 0x09);
    main_loop_commands();
    kauri_frame_irq();
    EXPECT_EQ(Mode(), 3);
    EXPECT_EQ(Sub(), 0);
    EXPECT_EQ(kauri_start_request, 0);
    EXPECT_EQ(StartModeRequest, -1);
    EXPECT_FALSE(PauseBlocked(0)) << "the pause menu open again";
    EXPECT_EQ(arcade_byte(kTwoPlayers), 0);
    EXPECT_EQ(kauri_menu_player, 1);
  });
}

TEST_F(KauriAttract, AfterStartUpAnyModeSetsTheDisplayUp) {
  for (int32_t mode = 0; mode <= 7; ++mode) {
    kaurigame::ResetGame();
    port_screen().width = 1;
    set_screen_mode(8);
    set_screen_mode(mode);
    EXPECT_EQ(port_screen().mode, mode);
    EXPECT_EQ(kauri_screen.game_x, kKauriModes[mode].game_x) << mode;
    // Mode 5 keeps the buffers it finds.
    EXPECT_EQ(port_screen().width, mode == 5 ? 1 : kKauriModes[mode].width) << mode;
  }
}

}  // namespace

// The start screen: the game start enters it with the switch on and a
// limit; the first page's second choice starts in area 0 without the
// second page; the first choice's page steps the area 0..limit with
// wrapping and START plays from it.
TEST_F(KauriAttract, TheStartScreenChoosesTheAreaTheGameStartsIn) {
  OnDisplay([] {
    for (const int32_t choice : {1, 0}) {
      kaurigame::ResetGame();
      Start();
      kauri_store()[kauristore::kSpare] = 1;
      kauri_setting(kSetStartLimit) = 3;
      kauri_game_start_mode();
      ASSERT_EQ(Mode(), 6);
      std::vector<uint8_t> subs;
      auto step = [&](uint16_t buttons) {
        Hold(0, 0);  // what the fade's frames read is let go first
        Hold(0, buttons);
        subs.push_back(Sub());
        kauri_start_screen_mode();
      };
      step(0);
      EXPECT_EQ(kauri_resume_area, 3) << "the start value begins at the limit";
      step(0);
      step(0);
      if (choice == 1) step(0x2000);  // right: the second choice
      EXPECT_EQ(kauri_start_choice, choice);
      step(0x0040);  // cross
      EXPECT_EQ(kauri_sound_pending[kauri::kEffectVoices[31]], 32) << "effect 31 asked for";
      if (choice == 0) {
        EXPECT_EQ(Sub(), 3);
        step(0);
        EXPECT_EQ(Code(1, 0, 12, 7), 'P') << "the second page's prompt";
        step(0x2000);  // right wraps the limit to 0
        EXPECT_EQ(kauri_resume_area, 0);
        step(0);
        step(0x8000);  // left wraps 0 to the limit
        EXPECT_EQ(kauri_resume_area, 3);
        step(0);
        step(0x8000);
        EXPECT_EQ(kauri_resume_area, 2);
        step(0);
        step(0x0800);  // START
        EXPECT_EQ(subs, (std::vector<uint8_t>{0, 1, 14, 2, 3, 4, 4, 4, 4, 4, 4, 4}));
      } else {
        EXPECT_EQ(subs, (std::vector<uint8_t>{0, 1, 14, 2, 2}));
      }
      ASSERT_EQ(Sub(), 15);
      kauri_start_screen_mode();
      EXPECT_EQ(Mode(), 3);
      EXPECT_EQ(Sub(), 0);
      EXPECT_EQ(kauri_resume_area, choice == 1 ? 0 : 2);
      EXPECT_EQ(kauri_start_request, 0);
    }
  });
}

// A pending resume at the game start takes the loaded checkpoint back (its
// area, score and lives) and leaves the block as it was loaded, where a
// capture would have written the attract's state over it.
TEST_F(KauriAttract, APendingResumeTakesItsCheckpointBack) {
  OnDisplay([] {
    Start();
    CSaveController* sc = CSaveController::Acquire();
    sc->state_object = CreateKauriCheckpointState();
    const std::vector<uint8_t> block = kauridata::CheckpointBlock();
    std::memcpy(sc->state_object->state_buffer, block.data(), block.size());
    RequestCheckpointResume();
    kauri_game_start_mode();
    EXPECT_EQ(std::vector<uint8_t>(sc->state_object->state_buffer, sc->state_object->state_buffer + 96), block)
        << "the loaded block kept";
    EXPECT_EQ(IsCheckpointResumePending(), 1);
    EXPECT_EQ(kauri_resume_area, 2);
    EXPECT_EQ(arcade_byte(kCurrent), 3);
    EXPECT_EQ(arcade_byte(0xEE92), 0x23);
    EXPECT_EQ(Mode(), 3) << "play";
    ClearCheckpointResume();
    sc->state_object->Release();
    sc->state_object = nullptr;
    CSaveController::Release();
  });
}
