// The board input glue: pad to input word to port byte, the shared start
// bits, the rotated screen, the HOLD switch and held buttons.
#include <gtest/gtest.h>

#include <cstring>

#include "console/ctrl.h"
#include "shell/input/pad.h"
#include "shell/system/power.h"
#include "shell/save/save_buffers.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_session.h"
#include "shell/title/title_settings.h"
#include "translate68k/board/board_input.h"
#include "translate68k/tests/test_board.h"

namespace {

using namespace testboard;

uint8_t& Io(uint32_t off) { return io[off]; }

// Start-up's set-up of the ports, then `body` in a kernel run.
void WithPorts(int32_t local_player, int32_t screen_mode, void (*body)()) {
  static void (*s_body)() = nullptr;
  s_body = body;
  std::memset(TitleArea(), 0, kTitleAreaBytes);
  CreateTitleSettings();
  {
    SingletonUse<CSystemData> data;
    data->local_player = local_player;
    data->play_words[0] = data->play_words[1] = data->play_words[2] = 0;
    data->SetScreenMode(screen_mode);
  }
  std::memset(io, 0, kIoBytes);
  board_input_reset();
  EXPECT_EQ(shelltest::RunInKernel([] {
              board_set_input_ports(&Io(kPort1), &Io(kPort2), &Io(kPort3));
              Io(kStartPort) = 0;
              s_body();
            }),
            0);
  SingletonUse<CSystemData> data;
  data->local_player = 0;
  data->SetScreenMode(0);
  DestroyTitleSettings();
}

void Frame(uint32_t buttons, uint8_t lx = 128, uint8_t ly = 128) {
  shelltest::SamplePad(buttons, lx, ly);
  board_update_input_ports();
}

TEST(BoardInput, NothingPressedReadsAllHighAndStartBitsReleased) {
  WithPorts(0, 0, [] {
    Frame(0);
    EXPECT_EQ(Io(kPort1), 0xFF);
    EXPECT_EQ(Io(kPort2), 0xFF);
    EXPECT_EQ(Io(kPort3), 0xFF);
    EXPECT_EQ(Io(kStartPort) & 3, 3);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(board_get_input_word(n), 0xFFFFu);
  });
}

TEST(BoardInput, CrossAndRightOfPlayerOne) {
  WithPorts(0, 0, [] {
    Frame(PSP_CTRL_CROSS | PSP_CTRL_RIGHT);
    EXPECT_EQ(board_get_input_word(0), 0xDFBFu);
    EXPECT_EQ(Io(kPort1), 0xDE);
    EXPECT_EQ(board_input.port_copies[0], 0xDE);
    EXPECT_EQ(Io(kPort2), 0xFF);  // the pad drives the local player only
    // The stick gives the same bits as the direction pad.
    Frame(0, 128, 0);
    EXPECT_EQ(board_get_input_word(0), 0xEFFFu);
    EXPECT_EQ(Io(kPort1), 0xF7);
    // The next frame builds the word afresh.
    Frame(0);
    EXPECT_EQ(Io(kPort1), 0xFF);
  });
}

TEST(BoardInput, StartOfPlayerTwoGoesToTheSharedPortOnly) {
  WithPorts(1, 0, [] {
    Frame(PSP_CTRL_START);
    EXPECT_EQ(board_get_input_word(1), 0xF7FFu);
    EXPECT_EQ(Io(kStartPort) & 3, 1);  // bit 1 clear (pressed), bit 0 released
    EXPECT_EQ(Io(kPort2), 0xFF);
    Frame(0);
    EXPECT_EQ(Io(kStartPort) & 3, 3);
  });
}

TEST(BoardInput, RotatedScreenTurnsTheDirectionPad) {
  WithPorts(0, 2, [] {
    const struct {
      uint32_t button;
      uint8_t port;
    } cases[] = {{PSP_CTRL_UP, 0xFD}, {PSP_CTRL_RIGHT, 0xF7}, {PSP_CTRL_DOWN, 0xFE}, {PSP_CTRL_LEFT, 0xFB}};
    for (auto& c : cases) {
      Frame(c.button);
      EXPECT_EQ(Io(kPort1), c.port) << std::hex << c.button;
    }
  });
}

TEST(BoardInput, HoldSwitchGivesNoInputAndEndsHolds) {
  WithPorts(0, 0, [] {
    CPowerControl* power = CPowerControl::Acquire();
    BoardPad().hold_masks[0] = 0x0040;
    power->hold = 1;
    Frame(PSP_CTRL_CROSS);
    EXPECT_EQ(board_get_input_word(0), 0xFFFFu);
    EXPECT_EQ(BoardPad().input_flags[0], 0);
    EXPECT_EQ(BoardPad().hold_masks[0], 0);
    power->hold = 0;
    CPowerControl::Release();
  });
}

TEST(BoardInput, AButtonHeldWhenAMenuClosedReadsReleasedUntilLetGo) {
  WithPorts(0, 0, [] {
    HoldInputUntilReleased(0x0040 | 0x2000, 0);  // cross and right
    Frame(PSP_CTRL_CROSS | PSP_CTRL_RIGHT);
    EXPECT_EQ(Io(kPort1), 0xFF);
    Frame(PSP_CTRL_CROSS);  // right let go: its hold ends
    EXPECT_EQ(Io(kPort1), 0xFF);
    Frame(PSP_CTRL_CROSS | PSP_CTRL_RIGHT);
    EXPECT_EQ(Io(kPort1), 0xFE);  // right counts again, cross is still held
    Frame(0);
    Frame(PSP_CTRL_CROSS);
    EXPECT_EQ(Io(kPort1), 0xDF);
  });
}

TEST(BoardInput, PlayersWhoAreOutReadNoInput) {
  WithPorts(0, 0, [] {
    for (int32_t state : {3, 4, 2}) {
      {
        SingletonUse<CSystemData> data;
        data->play_words[0] = state;
      }
      Frame(PSP_CTRL_CROSS);
      EXPECT_EQ(Io(kPort1), 0xFF) << state;
    }
    SingletonUse<CSystemData> data;
    data->play_words[0] = 0;
  });
}

// BIRCH's pad step merges three players; outside wireless play only the
// local player has input, and a join asked by the link word presses the
// start button for one frame.
TEST(BoardInput, ThreePlayersTheLocalOneAloneAndAJoinPressForOneFrame) {
  WithPorts(2, 0, [] {
    board_input.players = 3;
    Frame(PSP_CTRL_CROSS);
    EXPECT_EQ(board_get_input_word(2), 0xFFBFu);
    EXPECT_EQ(Io(kPort3), 0xDF);
    for (int n = 0; n < 2; ++n) EXPECT_EQ(board_get_input_word(n), 0xFFFFu) << n;
    EXPECT_EQ(Io(kPort1), 0xFF);
    EXPECT_EQ(Io(kPort2), 0xFF);
    // While the own join waits for the other consoles the press is held.
    *NetLinkWord(2) = 10;
    Frame(0);
    EXPECT_EQ(board_get_input_word(2), 0xF7FFu);  // 0xFFF7 as the pad layer builds it
    EXPECT_EQ(*NetLinkWord(2), 10);
    Net().session.join_requests[2] = 0;
    Frame(0);
    EXPECT_EQ(board_get_input_word(2), 0xF7FFu);
    EXPECT_EQ(*NetLinkWord(2), 0);
    Frame(0);
    EXPECT_EQ(board_get_input_word(2), 0xFFFFu);
    Net().session.join_requests[2] = 3;
    board_input.players = 2;
  });
  WithPorts(0, 0, [] {
    board_input.players = 3;
    Frame(PSP_CTRL_CROSS);
    EXPECT_EQ(board_get_input_word(0), 0xFFBFu);
    for (int n = 1; n < 3; ++n) EXPECT_EQ(board_get_input_word(n), 0xFFFFu) << n;
    EXPECT_EQ(Io(kPort3), 0xFF);
    board_input.players = 2;
  });
}

}  // namespace
