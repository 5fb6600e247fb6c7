// KAURI's frame input: the pads into the arcade's ports, the key tables'
// fire and grenade with the rapid-fire pulse, player 2's pad, and the
// frame interrupt that holds the frame routine and the render off.
#include <gtest/gtest.h>

#include <vector>

#include "shell/title/title_settings.h"
#include "titles/kauri/tests/game_support.h"

namespace {

using kaurigame::KauriGame;
using namespace kram;

constexpr uint16_t kUp = 0x1000, kRight = 0x2000, kLeft = 0x8000, kStart = 0x0800, kCircle = 0x0020,
                   kCross = 0x0040, kSquare = 0x0080;

void RapidFire(int32_t player, int32_t on) {
  CreateTitleSettings();
  GetTitleSettingsBlock()->players[player].rapid_fire = on;
}

TEST_F(KauriGame, ThePadsBecomeTheActiveLowPorts) {
  const struct {
    uint16_t p1, p2;
    uint8_t system, player1, player2;
  } cases[] = {
      {0, 0, 0xFF, 0xFF, 0xFF},
      {kStart, kStart, 0xFC, 0xFF, 0xFF},
      {uint16_t(kRight | kLeft), 0, 0xFF, 0xFC, 0xFF},  // both reach the game pressed
      {kUp, kStart, 0xFD, 0xF7, 0xFF},
      {kCircle, kCross, 0xFF, 0xEF, 0xDF},  // the default keys: circle fires, cross throws
      {kSquare, 0, 0xFF, 0xEF, 0xFF},
  };
  for (const auto& c : cases) {
    Hold(0, c.p1);
    Hold(1, c.p2);
    kauri_read_pads();
    EXPECT_EQ(arcade_byte(kPortSystem), c.system) << c.p1 << " " << c.p2;
    EXPECT_EQ(arcade_byte(kPortPlayer1), c.player1) << c.p1;
    EXPECT_EQ(arcade_byte(kPortPlayer2), c.player2) << c.p2;
  }
  EXPECT_EQ(kauri_contact_enabled, 1);
}

TEST_F(KauriGame, RapidFirePulsesOnlyInTheInGameFrame) {
  RapidFire(0, 1);
  const struct {
    uint8_t sub;
    std::vector<int> fires;
  } cases[] = {{4, {1, 7, 13}}, {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}};
  for (const auto& c : cases) {
    ResetKauriInputForTests();
    arcade_byte(kSubMode) = c.sub;
    std::vector<int> fires;
    for (int frame = 1; frame <= 13; ++frame) {
      Hold(0, kCircle);
      kauri_read_pads();
      if ((arcade_byte(kPortPlayer1) & 0x10) == 0) fires.push_back(frame);
    }
    EXPECT_EQ(fires, c.fires) << int(c.sub);
    EXPECT_EQ(kauri_setting(kSetRapidRate), 12);
  }
  // The counter outlives a mode change; a release clears it, so a new
  // press fires at once.
  arcade_byte(kSubMode) = 4;
  Hold(0, kCircle);
  kauri_read_pads();
  const uint8_t counter = kauri_fire_counters[0][0];
  arcade_byte(kMainMode) = 1;
  EXPECT_EQ(kauri_fire_counters[0][0], counter);
  Hold(0, 0);
  kauri_read_pads();
  EXPECT_EQ(kauri_fire_counters[0][0], 0);
  // A grenade button never pulses: bit 5 on every held frame; without rapid
  // fire the rate byte holds 0.
  RapidFire(0, 0);
  for (int frame = 0; frame < 8; ++frame) {
    Hold(0, uint16_t(kCross | kCircle));
    kauri_read_pads();
    EXPECT_EQ(arcade_byte(kPortPlayer1) & 0x30, 0) << frame;
  }
  EXPECT_EQ(kauri_setting(kSetRapidRate), 0);
}

TEST_F(KauriGame, PlayerTwosPadFollowsTheAdapterUntilItIsLocked) {
  kauri_pads.adapters[0] = 1;
  kauri_read_pads();
  EXPECT_EQ(kauri_pad_ids[1], 0x01);
  kauri_pads.adapters[0] = 0;
  kauri_read_pads();
  EXPECT_EQ(kauri_pad_ids[1], 0x10);
  kauri_p2_pad_locked = 1;
  kauri_pads.adapters[0] = 1;
  kauri_read_pads();
  EXPECT_EQ(kauri_pad_ids[1], 0x10);
}

TEST_F(KauriGame, WhileTheInterruptIsOffOnlyThePortsChange) {
  Init();
  kauri_irq_off();
  Hold(0, kStart);
  kauri_frame_input();
  EXPECT_EQ(arcade_byte(kPortSystem), 0xFE);
  EXPECT_EQ(arcade_byte(kFrameCounter), 0);
  EXPECT_EQ(kauri_render_counts().drawn[kLayerBackground], 0);
  // With it on, the frame is drawn, the outputs copied and the routine run;
  // the waiting routine's current object survives it.
  OnDisplay([] {
    kauri_files_bind();
    kauri_graphics_init();
    set_screen_mode(2);
    kauri_irq_on();
    arcade_byte(kScrollLow) = 0x35;
    arcade_byte(kScrollHigh) = 0x03;
    arcade_byte(kOutputControl) = 0x42;
    post_sound_command(0x2D);
    kauri_cur = 0xE140;
    kauri_spr = 0xFF38;
    kauri_frame_input();
  });
  EXPECT_EQ(arcade_byte(kFrameCounter), 1);
  EXPECT_EQ(kauri_render_counts().drawn[kLayerBackground], 289);
  EXPECT_EQ(arcade_byte(kScroll1Low), 0x35);
  EXPECT_EQ(arcade_byte(kScroll1High), 0x01);
  EXPECT_EQ(arcade_byte(kControl), 0x42);
  EXPECT_EQ(arcade_byte(kControlCopy), 0x42);
  EXPECT_EQ(arcade_byte(kLastSound), 0x2D);
  EXPECT_EQ(kauri_cur, 0xE140u);
  EXPECT_EQ(kauri_spr, 0xFF38u);
  // Bit 6 of switches A at 0: the frame counter stops, the render and the
  // sound go on.
  OnDisplay([] {
    kauri_files_bind();
    kauri_graphics_init();
    set_screen_mode(2);
    arcade_byte(kSwitchesA) = 0xBF;
    post_sound_command(0x2E);
    kauri_frame_input();
  });
  EXPECT_EQ(kauri_render_counts().drawn[kLayerBackground], 289);
  EXPECT_EQ(arcade_byte(kLastSound), 0x2E);
  EXPECT_EQ(arcade_byte(kFrameCounter), 1);
}

}  // namespace
