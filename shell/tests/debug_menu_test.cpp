// The debug menu: hidden hooks, and the panel that only GPI bit 7 shows.
#include <gtest/gtest.h>

#include "shell/system/debug_menu.h"
#include "platform/kern.h"
#include "shell/graphics/list_object.h"
#include "shell/input/pad.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_console.h"
#include "shell/system/system_data.h"
#include "shell/tests/draw_support.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/adapters/net_form.h"

namespace {

using shelltest::LayerPrims;

// A title's hook that keeps the score the page writes back.
class KeepingHook : public CDebugTitleHook {
 public:
  explicit KeepingHook(int32_t start) : score(start) {}
  int32_t GetScore() override { return score; }
  void SetScore(int32_t v) override {
    score = v;
    ++writes;
  }
  int32_t score;
  int writes = 0;
};

KeepingHook* GiveHook(CDebugScorePage& page, int32_t score) {
  if (page.hook != nullptr) page.hook->DestroyObject(page.hook);
  auto* hook = new KeepingHook(score);
  page.hook = hook;
  return hook;
}

class DebugMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shelltest::ResetDrawing();
    pf::kern::SetGpiSwitches(0);
    PlayerInput(0) = CPlayerInput{};
  }
  void TearDown() override {
    pf::kern::SetGpiSwitches(0);
    for (int p = 0; p < 3; ++p) PlayerInput(p) = CPlayerInput{};
    sd_->play_state = CSystemData::kNoGame;
    sd_->local_player = 0;
    ps_->DropScoreRecord();
    ps_->playTimer.Set(0);
    ps_->playTimer.Pause();
    ps_->buttonPresses = 0;
    DeleteScreenFade();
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
  SingletonUse<CSystemData> sd_;
  SingletonUse<CPlayStats> ps_;
};

TEST_F(DebugMenuTest, TheFrameHooksShowNothing) {
  pf::kern::SetGpiSwitches(0x80);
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
  pf::kern::SetGpiSwitches(0x80);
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

TEST_F(DebugMenuTest, ScorePageStepsClampsAndWritesBackThroughTheHook) {
  struct Case {
    const char* name;
    int32_t state, local;
    uint32_t local_bits, p0_bits;  // held and pressed
    int32_t start, want;           // want < 0: nothing written
  } cases[] = {
      {"R alone steps 10", CSystemData::kSinglePlayer, 0, 0x2000 | 0x1, 0, 500, 510},
      {"L alone steps 1000", CSystemData::kSinglePlayer, 0, 0x1000 | 0x1, 0, 500, 1500},
      {"L and R step 100000", CSystemData::kSinglePlayer, 0, 0x3000 | 0x1, 0, 500, 100500},
      {"held without a direction", CSystemData::kSinglePlayer, 0, 0x2000, 0, 500, 500},
      {"clamped at 0", CSystemData::kSinglePlayer, 0, 0x1000 | 0x2, 0, 5, 0},
      {"clamped at the top", CSystemData::kSinglePlayer, 0, 0x3000 | 0x1, 0, 99950000, 99999990},
      // Up comes from the local player, down from player 0.
      {"down from player 0", CSystemData::kNetEnded, 1, 0x2000, 0x2, 500, 490},
      {"up from the local player", CSystemData::kNetEnded, 1, 0x2000 | 0x1, 0x1, 500, 510},
      {"no L or R", CSystemData::kSinglePlayer, 0, 0x1, 0, 500, -1},
      {"running wireless game", CSystemData::kNetRunning, 0, 0x2000 | 0x1, 0, 500, -1},
      {"no game", CSystemData::kNoGame, 0, 0x2000 | 0x1, 0, 500, -1},
  };
  for (const Case& c : cases) {
    for (int p = 0; p < 3; ++p) PlayerInput(p) = CPlayerInput{};
    sd_->play_state = c.state;
    sd_->local_player = c.local;
    PlayerInput(c.local).current = PlayerInput(c.local).pressed = c.local_bits;
    PlayerInput(0).current |= c.p0_bits;
    PlayerInput(0).pressed |= c.p0_bits;
    CDebugScorePage page;
    KeepingHook* hook = GiveHook(page, c.start);
    page.Update();
    EXPECT_EQ(hook->writes, c.want < 0 ? 0 : 1) << c.name;
    EXPECT_EQ(hook->score, c.want < 0 ? c.start : c.want) << c.name;
  }
}

// HAZEL's form steps by ten times the shell's, within 0-99999990.
TEST_F(DebugMenuTest, AFormsScaleStepsTheScorePageAndKeepsItsBounds) {
  struct Case {
    uint32_t bits;
    int32_t start, want;
  } cases[] = {{0x2000 | 0x1, 500, 600},           {0x1000 | 0x1, 500, 10500},
               {0x3000 | 0x1, 500, 1000500},        {0x3000 | 0x2, 500, 0},
               {0x3000 | 0x1, 99500000, 99999990}, {0x1000 | 0x2, 99999990, 99989990}};
  Net().form = &kHazelNetPlay;
  for (const Case& c : cases) {
    sd_->play_state = CSystemData::kSinglePlayer;
    Press(c.bits);
    CDebugScorePage page;
    KeepingHook* hook = GiveHook(page, c.start);
    page.Update();
    EXPECT_EQ(hook->score, c.want) << std::hex << c.bits << std::dec << " from " << c.start;
  }
  Net().form = &kTitleConfig.net_play;
}

TEST_F(DebugMenuTest, TintAndGammaPagesActOnlyWhileLIsHeld) {
  CreateScreenFade();
  CDebugRgbPage rgb;
  Press(0x2000 | 0x1);  // R and up, no L
  rgb.Update();
  EXPECT_EQ(rgb.red, 255);
  Press(0x1000 | 0x2000 | 0x1);  // bytes wrap
  rgb.Update();
  EXPECT_EQ(rgb.red, 0);
  EXPECT_EQ(rgb.green, 0);
  EXPECT_EQ(rgb.blue, 0);
  Press(0x1000 | 0x800 | 0x2);  // square: alpha alone
  rgb.Update();
  EXPECT_EQ(rgb.alpha, 255);
  EXPECT_EQ(rgb.red, 0);
  EXPECT_EQ(GetScreenFade()->color, 0u);
  EXPECT_EQ(GetScreenFade()->alpha.target, 255);
  Press(0x1000 | 0x400 | 0x1);  // triangle: green alone, shown as 0xAABBGGRR
  rgb.Update();
  EXPECT_EQ(GetScreenFade()->color, 0x000100u);

  CDebugRgbFloatPage rgb_float;
  Press(0x1000 | 0x100 | 0x2);  // circle and down: red alone, kept at 0
  for (int i = 0; i < 12; ++i) rgb_float.Update();
  EXPECT_FLOAT_EQ(rgb_float.red, 0.0f);
  EXPECT_FLOAT_EQ(rgb_float.green, 1.0f);

  CDebugGammaPage gamma;
  Press(0x1000 | 0x4);  // left: step x 10
  gamma.Update();
  EXPECT_FLOAT_EQ(gamma.step, 1.0f);
  Press(0x1000 | 0x2000 | 0x1);
  gamma.Update();
  EXPECT_FLOAT_EQ(gamma.gamma, 2.0f);
  Press(0x1000 | 0x2000 | 0x2);
  for (int i = 0; i < 3; ++i) gamma.Update();
  EXPECT_FLOAT_EQ(gamma.gamma, 0.0f);
  Press(0x2000 | 0x1);  // without L nothing moves
  gamma.Update();
  EXPECT_FLOAT_EQ(gamma.gamma, 0.0f);
}

TEST_F(DebugMenuTest, SwitchedOnScorePageUpdatesFromTheMenuAndDecideReopensTheChoice) {
  sd_->play_state = CSystemData::kSinglePlayer;
  CDebugMenu menu;
  KeepingHook* hook = GiveHook(menu.score, 700);
  pf::kern::SetGpiSwitches(0x80);
  Press(0x2);
  menu.Update();
  menu.Update();
  ASSERT_EQ(menu.cursor, 2);
  Press(0x4);  // left toggles as right does
  menu.Update();
  EXPECT_EQ(menu.score.on, 1);
  EXPECT_EQ(hook->writes, 0);  // switched on after the pages ran

  // The page runs with the panel hidden too; only switching needs bit 7.
  pf::kern::SetGpiSwitches(0);
  Press(0x2000 | 0x1 | 0x8);
  menu.Update();
  EXPECT_EQ(hook->score, 710);
  EXPECT_EQ(menu.score.on, 1);

  pf::kern::SetGpiSwitches(0x80);
  Press(0x10000);  // decide sets the result; the next update reopens the choice
  menu.Update();
  EXPECT_EQ(menu.result, 2);
  Press(0x1);
  menu.Update();
  EXPECT_EQ(menu.result, CDebugMenu::kEntries);
  EXPECT_EQ(menu.cursor, 2);
  menu.Update();
  EXPECT_EQ(menu.cursor, 1);
  Press(0x8);
  menu.Update();
  menu.Draw();
  EXPECT_EQ(menu.play_time.on, 1);
  EXPECT_EQ(menu.score.on, 1);  // a kind-1 page leaves the others alone
  EXPECT_EQ(LayerPrims(9).size(), 6u);  // two pages and the menu's panel
}

TEST_F(DebugMenuTest, PlayTimePageShowsTheTimerWhileAGameIsHeld) {
  CDebugPlayTimePage page;
  // 50h 07m 09s and a little, past 32 bits of microseconds.
  const uint64_t ticks = (50ull * 3600 + 7 * 60 + 9) * 1000000 + 999999;
  ps_->playTimer.Set(ticks);
  ps_->playTimer.Pause();
  ps_->buttonPresses = 1234;
  page.hours = 1, page.minutes = 2, page.seconds = 3;
  page.Draw();  // no score record: no game, the kept values stay
  EXPECT_EQ(page.hours, 1);
  EXPECT_EQ(page.minutes, 2);
  EXPECT_EQ(page.seconds, 3);
  ps_->scoreRecord = new CScoreRecord;
  page.Draw();
  EXPECT_EQ(page.hours, 50);
  EXPECT_EQ(page.minutes, 7);
  EXPECT_EQ(page.seconds, 9);
  ps_->DropScoreRecord();
  ps_->playTimer.Set(0);
  ps_->playTimer.Pause();
  page.Draw();
  EXPECT_EQ(page.hours, 50);
}

}  // namespace
