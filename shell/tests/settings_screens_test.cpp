// The pause menu's settings screens (button configuration, sound volume,
// screen display) in the modal loop, driven by a script of player 0's
// buttons and seen through the recording sprite manager.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "shell/menus/button_config_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/settings_screens.h"
#include "shell/sound/sound.h"
#include "shell/system/system_data.h"
#include "shell/tests/menu_support.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/title/title_settings.h"

namespace {

using shelltest::Menus;
using shelltest::Prim;
using shelltest::RunInKernel;
using shelltest::SpriteFrame;

constexpr uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kStickUp = 0x10, kCircle = 0x100,
                   kCross = 0x200, kStart = 0x4000, kDecide = 0x10000, kCancel = 0x20000;

class SettingsScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateTitleSettings();
    ResetTitleSettings();
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    TestSettingsObject()->button_flags = kButtonRowSecondExtra;  // the lock row alone
    SetScreenOrientation(0);
    SetScreenSizeMode(0);
  }
  void TearDown() override {
    TestSettingsObject()->button_flags = 4;
    SetScreenOrientation(0);
    SetScreenSizeMode(0);
    shelltest::ResetMenus(CSystemData::kNoGame);
  }
  // Presses, each followed by a frame with nothing held, after time for
  // the window to open.
  static void Presses(const std::vector<uint32_t>& bits) {
    Menus().input.insert(Menus().input.end(), 12, 0);
    for (uint32_t b : bits) Menus().input.insert(Menus().input.end(), {b, 0});
    Menus().input.insert(Menus().input.end(), 16, 0);
  }
  void Play(int32_t id) {
    ASSERT_EQ(RunInKernel([&] {
                shelltest::InstallMenuFrames();
                PostScreenRequest(id);
                RunInGameMenu();
              }),
              0);
    EXPECT_EQ(menu->topLevel, -1);
  }
  static TitlePlayerRecord& Own() { return GetTitleSettingsBlock()->players[0]; }

  SingletonUse<CInGameMenu> menu;
  SingletonUse<CMenuSystem> ms;
  SingletonUse<CSystemData> sd;
};

// ---- Buttons -----------------------------------------------------------------------------

// The icons of the button row (drawn at 0.8: 12 high), by cell.
std::vector<Prim> Icons(const SpriteFrame& f, int u) {
  std::vector<Prim> v;
  for (const Prim& p : f.layers[2]) {
    if (p.h == 12 && p.uv[0].u == u) v.push_back(p);
  }
  return v;
}

// The row of the selected capsule of the window at (114, 40), -1 when none.
int SelectedRow(const SpriteFrame& f) {
  for (const Prim& p : f.layers[1]) {
    if (p.uv[0].u == 200 && p.w == 12) return (p.y - 40 - 32) / 16;
  }
  return -1;
}

TEST_F(SettingsScreensTest, ButtonsAssignAFunctionUpToSixInputs) {
  TitlePlayerRecord& r = Own();
  for (int w : {0, 1, 4, 5, 6}) r.buttons[w] = 2;  // R, L, square, triangle, circle on row 1
  r.buttons[7] = 1;                               // cross on row 0
  r.extra[1] = 0;
  // Up five times from the exit row to function row 1; cross there, then
  // the stick (a seventh input of function 2, refused); START and decide.
  Presses({kUp, kUp, kUp, kUp, kUp, kCross, kStickUp, kStart, kDecide});
  const int32_t voice = SingletonUse<CMenuSound>()->nextVoice;
  Play(kRequestButtonConfig);
  EXPECT_EQ(r.buttons[7], 2);
  EXPECT_EQ(r.extra[1], 0);
  const auto& frames = Menus().frames;
  // The window: 252 x 152 about (240, 116), seven rows, the cursor on the
  // exit row once the parts are up.
  const SpriteFrame& open = frames[10];
  ASSERT_GE(open.layers[1].size(), 2u);
  EXPECT_EQ(open.layers[1][1].x, 114 + 14);
  EXPECT_EQ(open.layers[1][1].w, 252 - 28);
  EXPECT_EQ(open.layers[1][1].h, 152 - 4);
  EXPECT_EQ(SelectedRow(open), 6);
  std::vector<int> rows;
  for (const SpriteFrame& f : frames) {
    const int s = SelectedRow(f);
    if (s >= 0 && (rows.empty() || rows.back() != s)) rows.push_back(s);
  }
  EXPECT_EQ(rows, (std::vector<int>{6, 5, 4, 3, 2, 1, 6}));
  // Before the press the cross icon stands alone on row 0; after it, sixth
  // on row 1: the row's text area ends at 114 + 124 + 12 + 94, each icon 16
  // pixels further left in the order R, L, square, triangle, circle, cross.
  ASSERT_EQ(Icons(open, 40).size(), 1u);
  EXPECT_EQ(Icons(open, 40)[0].y, 40 + 32);
  size_t last_with_icons = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!Icons(frames[i], 40).empty()) last_with_icons = i;
  }
  const SpriteFrame& last = frames[last_with_icons];
  const int right = 114 + 124 + 12 + 94;
  const int cells_u[6] = {106, 80, 60, 0, 20, 40};  // R, L, square, triangle, circle, cross
  for (int k = 0; k < 6; ++k) {
    const std::vector<Prim> icon = Icons(last, cells_u[k]);
    ASSERT_EQ(icon.size(), 1u) << k;
    EXPECT_EQ(icon[0].x, right - 16 * (k + 1)) << k;
    EXPECT_EQ(icon[0].y, 40 + 48) << k;
  }
  // Moves (1) five times, two assignment attempts (10), leaving (2); START
  // on the way moved the cursor (1).
  EXPECT_EQ(SingletonUse<CMenuSound>()->nextVoice, 3 + (voice - 3 + 9) % 20);
}

TEST_F(SettingsScreensTest, ButtonsLockedPassOverTheFunctionRowsAndCancelRestores) {
  TitlePlayerRecord& r = Own();
  r.control_type = 1;  // the lock is on
  const TitlePlayerRecord before = r;
  // Down from the exit row (to the lock row), up (back to the exit row),
  // down, left (the lock goes off), then up: the function rows again; then
  // START and cancel: the record as it was.
  Presses({kDown, kUp, kDown, kLeft, kUp, kStart, kCancel});
  Play(kRequestButtonConfig);
  EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
  std::vector<int> rows;
  bool icons_while_locked = false, capsules_while_locked = false;
  for (const SpriteFrame& f : Menus().frames) {
    const int s = SelectedRow(f);
    if (s >= 0 && (rows.empty() || rows.back() != s)) rows.push_back(s);
    if (rows.size() >= 1 && rows.size() <= 3) {
      icons_while_locked = icons_while_locked || !Icons(f, 40).empty();
      for (const Prim& p : f.layers[1]) capsules_while_locked |= p.x == 114 + 124 && p.w == 12;
    }
  }
  EXPECT_EQ(rows, (std::vector<int>{6, 4, 6, 4, 3, 6}));
  EXPECT_FALSE(icons_while_locked);
  EXPECT_FALSE(capsules_while_locked);
}

TEST_F(SettingsScreensTest, ButtonsListHoldsTenFunctionsAndTheOwnPlayerIsOneOfThree) {
  // A title naming more functions than the screen holds gets ten rows of
  // them; a local player number out of range takes the last record.
  TestSettingsObject()->button_functions.assign(14, 1);
  sd->local_player = 7;
  CButtonConfigScreen screen;
  ASSERT_EQ(RunInKernel([&] { screen.Open(); }), 0);
  EXPECT_EQ(screen.functionCount, 10);
  EXPECT_EQ(screen.rowCount, 10 + 1 + 3);
  EXPECT_EQ(screen.record, &GetTitleSettingsBlock()->players[2]);
  TestSettingsObject()->button_functions = {1, 22, 23};
}

// ---- Sound volume ---------------------------------------------------------------------------

TEST_F(SettingsScreensTest, HoldingRightRaisesTheFactorWithASampleEveryFifteenFrames) {
  SetBgmVolumeFactorSetting(0.5f);
  SetSeVolumeFactorSetting(0.4f);
  struct Seen {
    float bgm;
    int32_t voice;
  };
  std::vector<Seen> seen;
  Menus().observe = [&] {
    auto* s = static_cast<CSoundConfigScreen*>(menu->screens[CInGameMenu::kSoundConfig]);
    if (s != nullptr) seen.push_back({s->bgmFactor, SingletonUse<CMenuSound>()->nextVoice});
  };
  Menus().input.assign(12, 0);
  Menus().input.insert(Menus().input.end(), 31, kRight);
  Presses({kDecide});
  Play(kRequestSoundConfig);
  std::vector<int> samples;
  int held = 0;
  float after30 = 0;
  for (size_t i = 1; i < seen.size(); ++i) {
    if (seen[i].bgm == seen[i - 1].bgm) continue;
    ++held;
    if (held == 30) after30 = seen[i].bgm;
    if (seen[i].voice != seen[i - 1].voice) samples.push_back(held);
  }
  EXPECT_EQ(held, 31);
  EXPECT_NEAR(after30, 0.80f, 1e-5);
  EXPECT_EQ(samples, (std::vector<int>{1, 16, 31}));
  // Decide stores both factors and hands them to the sound.
  EXPECT_NEAR(GetBgmVolumeFactorSetting(), 0.81f, 1e-5);
  EXPECT_NEAR(GetBgmVolumeFactor(), 0.81f, 1e-5);
  EXPECT_NEAR(GetSeVolumeFactor(), 0.4f, 1e-6);
  SetBgmVolumeFactorSetting(1.0f);
  SetSeVolumeFactorSetting(1.0f);
}

TEST_F(SettingsScreensTest, CancelLeavesTheStoredFactorsAsTheyWere) {
  SetBgmVolumeFactorSetting(0.3f);
  SetSeVolumeFactorSetting(0.2f);
  SetBgmVolumeFactor(0.3);
  SetSeVolumeFactor(0.2);
  // The effects row, held left below 0, then cancel.
  Menus().input.assign(12, 0);
  Menus().input.insert(Menus().input.end(), {kDown, 0});
  Menus().input.insert(Menus().input.end(), 40, kLeft);
  Presses({kCancel});
  Play(kRequestSoundConfig);
  EXPECT_NEAR(GetBgmVolumeFactorSetting(), 0.3f, 1e-6);
  EXPECT_NEAR(GetSeVolumeFactorSetting(), 0.2f, 1e-6);
  EXPECT_NEAR(GetSeVolumeFactor(), 0.2f, 1e-6);
  SetBgmVolumeFactorSetting(1.0f);
  SetSeVolumeFactorSetting(1.0f);
}

// ---- Screen display ---------------------------------------------------------------------------

TEST_F(SettingsScreensTest, DisplayValuesStepWithLeftAndRight) {
  struct Case {
    const char* what;
    int32_t orientation, size;
    std::vector<uint32_t> presses;
    std::vector<std::pair<int, int>> seen;  // orientation and size mode, each change
    int32_t rotated_after;
  };
  const Case cases[] = {
      {"right three times", 0, 0, {kRight, kRight, kRight, kDecide}, {{0, 0}, {1, 0}, {2, 0}, {0, 0}}, 0},
      {"left from 0", 0, 1, {kLeft, kDecide}, {{0, 1}, {2, 1}}, 1},
      // A loop that begins turned takes the turned layout's directions: the
      // pad's down is right, up is left, left is down.
      {"out of size 2 with the orientation", 2, 2, {kDown, kDecide}, {{2, 2}, {0, 0}}, 0},
      {"orientation 1 toggles the size", 1, 0, {kDown, kRight, kRight, kLeft, kDecide}, {{1, 0}, {1, 1}, {1, 0}, {1, 1}}, 0},
      {"orientation 2 cycles three sizes", 2, 0, {kLeft, kDown, kDown, kDown, kUp, kDecide},
       {{2, 0}, {2, 1}, {2, 2}, {2, 0}, {2, 2}}, 1},
      {"cancel restores both", 0, 1, {kRight, kDown, kRight, kCancel}, {{0, 1}, {1, 1}, {1, 0}, {0, 1}}, 0},
      {"fixed orientation: the size row alone", 3, 0, {kUp, kRight, kLeft, kDecide}, {{3, 0}, {3, 1}, {3, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    SetScreenOrientation(c.orientation);
    SetScreenSizeMode(c.size);
    std::vector<std::pair<int, int>> seen;
    Menus().observe = [&] {
      const std::pair<int, int> now{GetScreenOrientation(), GetScreenSizeMode()};
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    };
    Presses(c.presses);
    // Each settings screen runs in a loop that began in the normal layout.
    Play(kRequestDisplayConfig);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(ms->images.rotated, c.rotated_after);
  }
}

}  // namespace
