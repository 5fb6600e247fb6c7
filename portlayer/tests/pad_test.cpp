// The port pad layer: the buffers before the first update, the button word
// from the pad and the stick (turned with the screen), held-back buttons,
// the HOLD switch, the other port and the pressed test.
#include <gtest/gtest.h>

#include <cstring>

#include "console/ctrl.h"
#include "portlayer/pad.h"
#include "shell/input/pad.h"
#include "shell/input/pad_step.h"
#include "shell/save/save_buffers.h"
#include "shell/system/power.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"

namespace {

PadBuffer* g_buffers;  // two, in module memory

// The title's settings and screen mode, both buffers bound, then `body` in a
// kernel run.
void WithPads(int32_t screen_mode, void (*body)()) {
  static void (*s_body)() = nullptr;
  s_body = body;
  std::memset(TitleArea(), 0, kTitleAreaBytes);
  CreateTitleSettings();
  {
    SingletonUse<CSystemData> data;
    data->local_player = 0;
    data->SetScreenMode(screen_mode);
  }
  pad_layer_reset();
  BoardPad() = BoardPadState{};
  EXPECT_EQ(shelltest::RunInKernel([] {
              g_buffers = new PadBuffer[2];
              pad_init(&g_buffers[0], &g_buffers[1]);
              s_body();
              delete[] g_buffers;
            }),
            0);
  SingletonUse<CSystemData> data;
  data->SetScreenMode(0);
  DestroyTitleSettings();
  pad_layer_reset();
}

// One frame of the shell's pad step: the handheld read, both ports refilled.
void Frame(uint32_t buttons, uint8_t lx = 128, uint8_t ly = 128) {
  shelltest::SamplePad(buttons, lx, ly);
  UpdatePadInput();
}

uint16_t Word(int port) { return uint16_t(g_buffers[port].buttons_high << 8 | g_buffers[port].buttons_low); }

TEST(PortPad, BeforeTheFirstUpdateNoPadAnswers) {
  WithPads(0, [] {
    for (int port = 0; port < 2; ++port) {
      EXPECT_EQ(g_buffers[port].status, 0xFF);
      EXPECT_EQ(g_buffers[port].type, 0);
      EXPECT_EQ(Word(port), 0xFFFF);
      for (uint8_t a : g_buffers[port].analog) EXPECT_EQ(a, 0x80);
    }
    EXPECT_FALSE(pad_take_refresh());
    Frame(0);
    // The refresh flag reads once.
    EXPECT_TRUE(pad_take_refresh());
    EXPECT_FALSE(pad_take_refresh());
  });
}

TEST(PortPad, DirectionsTurnWithTheScreen) {
  struct Case {
    int32_t screen_mode;
    uint32_t buttons;
    uint8_t lx, ly;
    uint16_t word;
  };
  static const Case kCases[] = {
      {0, PSP_CTRL_UP | PSP_CTRL_LEFT, 128, 128, 0x6FFF},
      {2, PSP_CTRL_UP | PSP_CTRL_LEFT, 128, 128, 0x3FFF},
      {0, PSP_CTRL_START | PSP_CTRL_CROSS, 128, 128, 0xF7BF},
      {0, 0, 64, 192, 0xFFFF},  // neither left nor down yet
      {0, 0, 63, 193, 0x3FFF},  // left and down
      {2, 0, 63, 128, 0xBFFF},  // the stick's left turned too
  };
  for (const Case& c : kCases) {
    static const Case* s_case;
    s_case = &c;
    WithPads(c.screen_mode, [] {
      Frame(s_case->buttons, s_case->lx, s_case->ly);
      EXPECT_EQ(Word(0), s_case->word) << std::hex << s_case->buttons << " mode " << s_case->screen_mode;
      EXPECT_EQ(g_buffers[0].status, 0);
      EXPECT_EQ(g_buffers[0].type, 0x41);
    });
  }
}

TEST(PortPad, AHeldBackButtonReadsReleasedUntilOneUpdateFindsItReleased) {
  WithPads(0, [] {
    HoldInputUntilReleased(0x0040, 0);  // cross
    Frame(PSP_CTRL_CROSS);
    EXPECT_EQ(Word(0), 0xFFFF);
    Frame(PSP_CTRL_CROSS);
    EXPECT_EQ(Word(0), 0xFFFF);
    Frame(0);
    Frame(PSP_CTRL_CROSS);
    EXPECT_EQ(Word(0), 0xFFBF);
  });
}

TEST(PortPad, PressedTestsBothPortsAndAnswersTrueForOthers) {
  WithPads(0, [] {
    Frame(PSP_CTRL_CROSS);
    EXPECT_TRUE(pad_is_pressed(0, 0x0840));  // start or cross
    EXPECT_FALSE(pad_is_pressed(0, 0x0800));
    EXPECT_FALSE(pad_is_pressed(1, 0xFFFF));
    EXPECT_TRUE(pad_is_pressed(2, 1));
    EXPECT_FALSE(pad_is_pressed(2, 0));
    // The other port: a digital pad with nothing held.
    EXPECT_EQ(g_buffers[1].status, 0);
    EXPECT_EQ(g_buffers[1].type, 0x41);
    EXPECT_EQ(Word(1), 0xFFFF);
  });
}

TEST(PortPad, TheHoldSwitchGivesNoButtons) {
  WithPads(0, [] {
    CPowerControl* power = CPowerControl::Acquire();
    power->hold = 1;
    Frame(PSP_CTRL_CROSS | PSP_CTRL_UP);
    EXPECT_EQ(Word(0), 0xFFFF);
    EXPECT_EQ(BoardPad().input_flags[0], 0);
    power->hold = 0;
    Frame(PSP_CTRL_CROSS);
    EXPECT_EQ(Word(0), 0xFFBF);
    EXPECT_EQ(BoardPad().input_flags[0], 1);
    CPowerControl::Release();
  });
}

}  // namespace
