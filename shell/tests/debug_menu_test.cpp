// The debug menu: hidden hooks, and the panel that only GPI bit 7 shows.
#include <gtest/gtest.h>

#include "shell/debug_menu.h"
#include "shell/pad.h"
#include "shell/tests/draw_support.h"

namespace {

using shelltest::LayerPrims;

class DebugMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shelltest::ResetDrawing();
    g_debug_gpi_switches = 0;
    PlayerInput(0) = CPlayerInput{};
  }
  void TearDown() override {
    g_debug_gpi_switches = 0;
    PlayerInput(0) = CPlayerInput{};
    shelltest::ResetDrawing();
  }
  void Press(uint32_t bits) {
    PlayerInput(0).current = PlayerInput(0).pressed = bits;
    PlayerInput(0).repeat = 0;
  }
  bool AnyDrawn() {
    for (int l = 0; l < CSpriteMng::kLayers; ++l) {
      if (!LayerPrims(l).empty()) return true;
    }
    return false;
  }
};

TEST_F(DebugMenuTest, TheFrameHooksShowNothing) {
  g_debug_gpi_switches = 0x80;
  for (int i = 0; i < 3; ++i) {
    DebugMenuInit();
    DebugMenuUpdate();
    DebugMenuDraw();
    DebugMenuEndFrame();
  }
  EXPECT_FALSE(AnyDrawn());
}

TEST_F(DebugMenuTest, WithoutGpiBit7ThePanelStaysHiddenAndNoPageSwitches) {
  CDebugMenu menu;
  Press(0x8);  // right: would switch the highlighted page
  menu.Update();
  Press(0x2);
  menu.Update();
  menu.Draw();
  EXPECT_FALSE(AnyDrawn());
  for (const auto& e : menu.entries) EXPECT_EQ(e.page->on, 0) << e.name;

  // Bit 7 shows the panel; right switches the clock page on and off.
  g_debug_gpi_switches = 0x80;
  Press(0x8);
  menu.Update();
  EXPECT_EQ(menu.clock.on, 1);
  menu.Draw();
  EXPECT_EQ(LayerPrims(9).size(), 4u);  // the clock page's panel and the menu's
  Press(0x2);
  menu.Update();
  EXPECT_EQ(menu.cursor, 1);
  Press(0x8);
  menu.Update();
  EXPECT_EQ(menu.play_time.on, 1);
  EXPECT_EQ(menu.clock.on, 1);  // kind-1 pages stay on together
}

}  // namespace
