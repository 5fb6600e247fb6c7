// The port titles' forms of the shell's steps, on a title with their values:
// the display-change notice of the display input, the screen display
// screen and the start and end of a wireless game; the start confirmations
// on the play state alone; the vertical blank stopped under the shell's
// screens; the held frames of wireless play drawn by the x320 frame finish;
// the quit request that keeps the notice's owner.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/net_host.h"
#include "portlayer/pad.h"
#include "portlayer/tests/port_support.h"
#include "portlayer/tests/x320_test_title.h"
#include "portlayer/x320_build.h"
#include "shell/input/pad.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "shell/system/system_data.h"
#include "shell/tests/menu_support.h"
#include "shell/tests/net_support.h"
#include "shell/tests/support.h"
#include "shell/title/title_info.h"
#include "shell/title/title_settings.h"

namespace {

using nettest::ConsoleOf;
using nettest::Me;
using x320test::DisplayChanges;

constexpr uint32_t kRight = 0x8, kDecide = 0x10000, kCancel = 0x20000, kDisplay = 0x8000;

class X320Forms : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePortBuild(kX320Build);
    ResetX320BuildForTests();
    porttest::UseScreen({});
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    DisplayChanges().clear();
  }
  void TearDown() override {
    shelltest::ResetMenus(CSystemData::kNoGame);
    DestroyTitleSettings();
    ResetX320BuildForTests();
    UsePortBuild(kCedarBuild);
  }
};

TEST_F(X320Forms, TheDisplayInputTellsTheGameWhenOrientationOneBeginsOrEnds) {
  const struct {
    int32_t orientation, size;
    int32_t to_orientation, to_size;
    std::vector<int32_t> told;
  } cases[] = {
      {0, 0, 1, 1, {1}},  // mode 0, size 0 -> mode 1, size 1, value 1
      {1, 1, 0, 1, {0}},
      {0, 1, 2, 2, {}},
      {2, 1, 1, 0, {1}},
      {2, 0, 2, 1, {}},
      {3, 0, 3, 1, {}},
  };
  for (const auto& c : cases) {
    SetScreenOrientation(c.orientation);
    SetScreenSizeMode(c.size);
    DisplayChanges().clear();
    shelltest::Hold(kDisplay);
    CycleDisplayMode();
    shelltest::Hold(0);
    EXPECT_EQ(GetScreenOrientation(), c.to_orientation) << c.orientation << " " << c.size;
    EXPECT_EQ(GetScreenSizeMode(), c.to_size) << c.orientation << " " << c.size;
    EXPECT_EQ(DisplayChanges(), c.told) << c.orientation << " " << c.size;
  }
}

// The screen display screen tells the game when it has closed, by the
// orientation it opened with.
TEST_F(X320Forms, TheScreenDisplayScreenTellsTheGameAsItCloses) {
  const struct {
    int32_t orientation;
    uint32_t last;  // decide, or cancel (the old values back)
    std::vector<int32_t> told;
  } cases[] = {{0, kDecide, {1}}, {1, kDecide, {0}}, {2, kDecide, {}}, {0, kCancel, {}}};
  for (const auto& c : cases) {
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    SetScreenOrientation(c.orientation);
    SetScreenSizeMode(0);
    DisplayChanges().clear();
    // Told in the frame its closing ends, not before.
    std::vector<size_t> told_at;
    shelltest::Menus().observe = [&] {
      if (told_at.size() < DisplayChanges().size()) told_at.push_back(shelltest::Menus().frames.size());
    };
    shelltest::Menus().input.insert(shelltest::Menus().input.end(), 12, 0);
    shelltest::Menus().input.insert(shelltest::Menus().input.end(), {kRight, 0, c.last});
    shelltest::Menus().input.insert(shelltest::Menus().input.end(), 16, 0);
    ASSERT_EQ(shelltest::RunInKernel([] {
                shelltest::InstallMenuFrames();
                PostScreenRequest(kRequestDisplayConfig);
                RunInGameMenu();
              }),
              0);
    EXPECT_EQ(DisplayChanges(), c.told) << c.orientation;
    if (!told_at.empty()) {
      EXPECT_GT(told_at[0], 16u) << "after the closing animation";
    }
  }
}

// The start confirmations wait for no game to be played, not for the last
// game's score record to be gone.
TEST_F(X320Forms, AStartConfirmationOpensOnTheLastGamesScoreRecord) {
  ASSERT_EQ(shelltest::RunInKernel([] {
              SingletonUse<CSystemData> sd;
              SingletonUse<CPlayStats> stats;
              SingletonUse<CInGameMenu> menu;
              CScoreRecord left;
              stats->scoreRecord = &left;
              for (int32_t state : {CSystemData::kSinglePlayer, CSystemData::kNoGame}) {
                sd->play_state = state;
                menu->QueueScreenRequest(kRequestConfirmFirst);
                EXPECT_EQ(menu->OpenNextScreen(), 1);
                EXPECT_EQ(menu->topLevel, state == CSystemData::kNoGame ? 0 : -1) << state;
              }
              EXPECT_EQ(menu->screenStack[0].id, kRequestConfirmFirst);
              menu->CloseTopScreen();
              stats->scoreRecord = nullptr;
            }),
            0);
}

// Under the pause menu the game's vertical-blank routine does not run; it
// runs again from the first frame after the last screen closed (the blanks
// watched by porttest::WatchBlanks: START opens the menu and, pressed
// again, closes it).
TEST_F(X320Forms, UnderTheShellsScreensTheGamesVerticalBlankRoutineDoesNotRun) {
  ASSERT_TRUE(porttest::RunWatchedFrames(gpu_draw_ot_x320, [] { EXPECT_TRUE(gpu_vsync_handler_installed()); }));
  // One stretch of blanks without the handler, the menu's; the game counted
  // every other blank and none of those.
  const std::vector<porttest::WatchedBlank>& blanks = porttest::WatchedBlanks();
  int stretches = 0, without = 0;
  for (size_t i = 1; i < blanks.size(); ++i) {
    const porttest::WatchedBlank& b = blanks[i];
    EXPECT_EQ(b.ticks - blanks[i - 1].ticks, b.installed ? 1 : 0) << "blank " << i;
    if (!b.installed) ++without;
    if (!b.installed && blanks[i - 1].installed) ++stretches;
  }
  EXPECT_EQ(stretches, 1);
  EXPECT_GT(without, 20);
  ASSERT_FALSE(blanks.empty());
  EXPECT_TRUE(blanks.back().installed);
}

// A title interface whose settings block is the screen mode: the host's is
// orientation 1, and applying a block turns the screen (the module's one
// screen mode, which both consoles of the test share).
class ModeTitle : public CTitleInfo {
 public:
  explicit ModeTitle(int32_t mode = 0) : own(mode) {}
  void ApplyGameLevel() override {}
  int32_t GetSettingsSize() override { return 4; }
  uint8_t* PackSettings() override {
    block[0] = uint8_t(own);
    return block;
  }
  void ApplySettings() override { NetSystemData().SetScreenMode(block[0]); }
  void SaveLocalState() override { kept = NetSystemData().GetScreenMode(); }
  void RestoreLocalState() override { NetSystemData().SetScreenMode(kept); }
  int32_t GetPlayerRecordSize() override { return 4; }
  uint8_t* GetPlayerRecord(int32_t) override { return block; }
  void ApplyPlayerRecord(int32_t) override {}
  int32_t GetRankingSize() override { return 4; }
  uint8_t* GetRanking(int32_t) override { return block; }
  void MergeRanking(int32_t) override {}
  void ApplyRanking() override {}
  int32_t own;
  uint8_t block[4] = {};
  int32_t kept = 0;
};

// The end of a wireless game: told only when the title's own state brings
// orientation 1 back or takes it away.
TEST_F(X320Forms, AWirelessGameThatEndsWithTheScreenItHadTellsNothing) {
  const struct {
    int32_t during, own;
    std::vector<int32_t> told;
  } cases[] = {{1, 1, {}}, {0, 0, {}}, {1, 0, {0}}, {2, 1, {1}}};
  for (const auto& c : cases) {
    DisplayChanges().clear();
    ASSERT_EQ(shelltest::RunInKernel([&] {
                ModeTitle* t = new ModeTitle;
                t->kept = c.own;
                Net().title = t;
                NetSystemData().SetScreenMode(c.during);
                FinishNetGameState();
                EXPECT_EQ(NetSystemData().GetScreenMode(), c.own);
                delete t;
              }),
              0);
    EXPECT_EQ(DisplayChanges(), c.told) << c.during << " " << c.own;
  }
}

// The settings exchange: the client, which kept orientation 0 as the entry
// started, takes the host's orientation 1 with the first block and is told
// so; the host, whose screen was 1 already, is told nothing (it applies its
// block once the client has acknowledged it).
TEST_F(X320Forms, TheHostsSettingsTurningTheScreenAreToldAsTheyAreApplied) {
  x320test::DisplayChangeSink() = [](int32_t v) { Me().notes.push_back(v); };
  pf::net::SetRendezvousDir("");
  pf::net::SetFaults({});
  SetScreenOrientation(0);
  const auto console = [](int32_t own) {
    ModeTitle* t = new ModeTitle(own == 0 ? 1 : 0);
    Net().title = t;
    Net().kept_screen_mode = t->own;
    ASSERT_TRUE(nettest::StartGame(own, 1));
    nettest::Meet(2);
    int32_t choice = 0;
    EXPECT_EQ(ExchangeGameSettings(1, choice), 1);
    EXPECT_EQ(NetSystemData().GetScreenMode(), 1);
    nettest::Meet(2);
    StopNetProtocol();
    Net().title = nullptr;
    delete t;
  };
  EXPECT_EQ(nettest::RunConsoles({[&] { console(0); }, [&] { console(1); }}), 0);
  x320test::DisplayChangeSink() = nullptr;
  EXPECT_EQ(ConsoleOf(0).notes, std::vector<int64_t>{});
  EXPECT_EQ(ConsoleOf(1).notes, std::vector<int64_t>{1});
}

// The own player's quit request keeps the notice's owner and sends no
// input of its own.
TEST_F(X320Forms, TheOwnQuitRequestMakesTheNoticeItsOwn) {
  ASSERT_EQ(shelltest::RunInKernel([] {
              CSystemData& sd = NetSystemData();
              sd.play_state = CSystemData::kNetRunning;
              sd.local_player = 1;
              Net().proto.own.store(1);
              *NetLinkWord(1) = kNetControlQuit;
              SetNetNoticeOwner(-1);
              EXPECT_EQ(ProcessNetQuitRequest(1), 1);
              EXPECT_EQ(GetNetNoticeOwner(), 1);
              EXPECT_EQ(sd.play_words[1], 3);
              sd.play_state = CSystemData::kNoGame;
              sd.local_player = 0;
              sd.play_words[1] = 0;
              Net().proto.own.store(0);
              *NetLinkWord(1) = 0;
              SetNetNoticeOwner(-1);
            }),
            0);
}

}  // namespace
