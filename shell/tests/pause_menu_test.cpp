// The pause menu in the modal loop, driven by a script of player 0's
// buttons and seen through the recording sprite manager; and the answers it
// carries out when its message boxes close.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/exec_record.h"
#include "platform/loader_host.h"
#include "platform/memstick.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/pause_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/system/handover.h"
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

constexpr uint32_t kUp = 0x1, kDown = 0x2, kStart = 0x4000, kDecide = 0x10000, kCancel = 0x20000;
constexpr int kOpening = 10;  // frames of the window's opening

class PauseMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateTitleSettings();
    ResetTitleSettings();
    SetSettingsResetFlag(0);
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    pf::memstick::Reset();
    sc->ResetResume();
    sc->directory.records[kTestTitleNumber].used = 0;
  }
  void TearDown() override {
    shelltest::ResetMenus(CSystemData::kNoGame);
    pf::memstick::Reset();
    sc->directory.records[kTestTitleNumber].used = 0;
  }

  // Opens the pause menu with START during a game and plays the script
  // (player 0's buttons, one word a frame, after the window has opened);
  // the menu must close by the script's end.
  void Play(const std::vector<uint32_t>& script) {
    Menus().input.assign(kOpening, 0);
    // Each press, then time for a window to close, another screen to come
    // and go, and the window to open again.
    for (uint32_t bits : script) {
      Menus().input.push_back(bits);
      Menus().input.insert(Menus().input.end(), 25, 0);
    }
    ASSERT_EQ(RunInKernel([&] {
                stats->BeginGame();
                shelltest::InstallMenuFrames();
                shelltest::Hold(kStart);
                RunInGameMenu();
              }),
              0);
  }
  // The restart hook that follows a game's end clears its flag.
  static void EndGameHooks() { ASSERT_TRUE(shelltest::WithPack({{"NONE.TXT", {1}}}, [] { OnGameRestart(); })); }
  // The pause menu's item drawn selected (orange capsule) in a frame, -1
  // when none.
  static int Selected(const SpriteFrame& f) {
    const std::vector<Prim>& p = f.layers[1];
    for (size_t i = 0; i < p.size(); ++i) {
      if (p[i].uv[0].u == 200 && p[i].w == 12 && p[i].x == 132 + 30) return (p[i].y - 36 - 30) / 20;
    }
    return -1;
  }

  SingletonUse<CInGameMenu> menu;
  SingletonUse<CSystemData> sd;
  SingletonUse<CPlayStats> stats;
  SingletonUse<CSaveController> sc;
};

TEST_F(PauseMenuTest, StartOpensTheMenuOverTheGameAndStartContinues) {
  const int32_t voice = SingletonUse<CMenuSound>()->nextVoice;
  Play({kStart});
  EXPECT_EQ(shelltest::Opened(), std::vector<int32_t>{0});
  EXPECT_EQ(menu->topLevel, -1);
  const auto& frames = Menus().frames;
  // Ten frames of opening, one with the parts built, one reading START, ten
  // of closing: the window is hidden in the last three.
  ASSERT_EQ(frames.size(), size_t(kOpening + 2 + 10));
  const Prim& dim = frames[0].layers[1][0];
  EXPECT_EQ(dim.w, 480);
  EXPECT_EQ(dim.h, 272);
  EXPECT_EQ(dim.color, 0xAA000000u);
  // Open: the box (132, 36) 216 x 160 with its plate, six capsules and the
  // guide bar; the texts at scale 0.7, black, on layer 2.
  const SpriteFrame& open = frames[kOpening];
  const std::vector<Prim>& p = open.layers[1];
  ASSERT_EQ(p.size(), 1u + 11 + 2 + 6 * 3 + 3 + 1);
  EXPECT_EQ(p[1].x, 132 + 14);  // centre fill
  EXPECT_EQ(p[1].y, 36 + 2);
  EXPECT_EQ(p[1].w, 216 - 28);
  EXPECT_EQ(p[1].h, 160 - 4);
  EXPECT_EQ(p[14].x, 132 + 30);  // item 0's left cap
  EXPECT_EQ(p[14].y, 36 + 30);
  EXPECT_EQ(Selected(open), 0);
  EXPECT_EQ(p[32].y, 248);  // the bar
  EXPECT_TRUE(frames.back().layers[1].size() == 1u);  // only the dim overlay: the box has gone
  // The confirming press does not reach the game; the sounds of opening and
  // continuing played on the rotation; the timer runs again.
  EXPECT_EQ(BoardPad().hold_masks[0] & 0x60, 0x60);
  EXPECT_EQ(SingletonUse<CMenuSound>()->nextVoice, 3 + (voice - 3 + 2) % 20);
  EXPECT_EQ(stats->timerStopped, 0);
}

TEST_F(PauseMenuTest, TheCursorWrapsAndASettingsScreenReopensOnItsItem) {
  Play({kUp, kDown, kDown, kDecide, kCancel, kStart});
  EXPECT_EQ(shelltest::Opened(), (std::vector<int32_t>{0, 3}));
  const auto& frames = Menus().frames;
  std::vector<int> selected;  // -1: no list shown
  for (const SpriteFrame& f : frames) {
    const int s = Selected(f);
    if (selected.empty() || selected.back() != s) selected.push_back(s);
  }
  // Item 1 again when the menu comes back from the screen display.
  EXPECT_EQ(selected, (std::vector<int>{-1, 0, 5, 0, 1, -1, 1, -1}));
}

TEST_F(PauseMenuTest, WithoutSavesFiveItemsInAShorterWindow) {
  sd->play_word4 = 1;
  Play({kUp, kStart});
  const auto& frames = Menus().frames;
  const SpriteFrame& open = frames[kOpening];
  EXPECT_EQ(open.layers[1][1].h, 135 - 4 + 1);  // 135 drawn 136 high
  int selected = -1;
  for (const SpriteFrame& f : frames) selected = std::max(selected, Selected(f));
  EXPECT_EQ(selected, 4);  // up from the first item: the last of five
}

TEST_F(PauseMenuTest, ResetAsksAndResetsOnYesOnly) {
  Menus().answers = {0, 1};  // the first question: no; the second: yes
  Play({kUp, kUp, kDecide, kDecide});
  EXPECT_EQ(shelltest::Opened(), (std::vector<int32_t>{0, 18, 18}));
  EXPECT_EQ(GameResetRequest, 1);
  EXPECT_EQ(GameRestartMarker, 1);
  EXPECT_EQ(stats->scoreRecord, nullptr);  // the abandoned game leaves no result
  EXPECT_EQ(GameEndedFlag(), 1);
  EXPECT_EQ(menu->holdFrames[0], 30);
  EXPECT_EQ(menu->pauseBlock, 3u);
  EXPECT_EQ(menu->topLevel, -1);
  EndGameHooks();
}

TEST_F(PauseMenuTest, QuitAnswersLeadToTheRightQuestions) {
  struct Case {
    const char* what;
    int32_t choice, answer;
    bool stick, resumed, checkpoint, settings_reset;
    int32_t posted, next_choice;
    bool game_ends;
  };
  const Case cases[] = {
      {"yes, no checkpoint", 5, 1, true, false, false, false, 20, 8, false},
      {"yes, a checkpoint", 5, 1, true, false, true, false, 19, 8, false},
      {"yes, resumed without a stick", 5, 1, false, true, false, false, 21, 9, false},
      {"yes, without a stick, not resumed", 5, 1, false, false, false, false, 20, 8, false},
      {"no", 5, 0, true, false, false, false, -1, 5, false},
      {"no to the stick question", 9, 0, false, true, false, false, 22, 5, false},
      {"yes to the checkpoint question", 8, 1, true, false, false, false, -1, 8, true},
      {"no to the checkpoint question, settings reset", 8, 0, true, false, false, true, 10, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    sc->saved_game_level = c.resumed ? 0 : 3;
    sc->directory.records[kTestTitleNumber].used = c.checkpoint ? 1 : 0;
    SetSettingsResetFlag(c.settings_reset ? 1 : 0);
    TestScore() = 4200;
    int32_t took = -1;
    CPauseMenuScreen pause;
    ASSERT_TRUE(shelltest::WithPack({{"NONE.TXT", {1}}}, [&] {
      pf::memstick::SetInserted(c.stick);  // a run starts with a stick in
      stats->BeginGame();
      pause.choice = c.choice;
      pause.step = 1;
      menu->answer = c.answer;
      took = pause.TakeAnswer();
    }));
    EXPECT_EQ(took, c.choice == 5 && c.answer != 1 ? 0 : 1);
    EXPECT_EQ(menu->answer, -1);
    EXPECT_EQ(menu->requestQueue[0], c.posted);
    EXPECT_EQ(pause.choice, c.next_choice);
    EXPECT_EQ(GameResetRequest, c.game_ends ? 1 : 0);
    EXPECT_EQ(GameRestartMarker, 0);  // ending a game is no restart
    EXPECT_EQ(pause.step, c.game_ends ? 2 : 1);
    EXPECT_EQ(sd->return_flag, c.game_ends || c.settings_reset ? 1 : 0);
    if (c.game_ends) {
      EXPECT_EQ(stats->scoreRecord->bestScore[0], 4200u);  // the own score taken before the end
      EXPECT_EQ(menu->holdFrames[0], 1);
      EXPECT_EQ(menu->pauseBlock, 3u);
      EndGameHooks();
    }
  }
  SetSettingsResetFlag(0);
}

TEST_F(PauseMenuTest, QuittingWithoutAGameRelaunchesTheMenuProgram) {
  shelltest::TempDisc disc;
  const std::string exec_out = disc.root() + "/exec.rec";
  pf::loader::SetExecOut(exec_out);
  bool went_on = false;
  ASSERT_EQ(RunInKernel([&] {
              CPauseMenuScreen pause;
              pause.choice = CPauseMenuScreen::kQuit;
              menu->answer = 1;
              pause.TakeAnswer();
              went_on = true;
            }),
            0);
  pf::loader::SetExecOut("");
  EXPECT_FALSE(went_on);
  pf::exec::Record rec;
  const std::vector<uint8_t> bytes = shelltest::ReadHostFile(exec_out);
  std::string err;
  ASSERT_TRUE(!bytes.empty() && pf::exec::Decode(bytes.data(), bytes.size(), rec, err)) << err;
  EXPECT_EQ(rec.path, kMenuProgramPath);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.args.data())), "Return");
}

TEST_F(PauseMenuTest, DirectionsFollowTheLayout) {
  const MenuDirectionBits normal = GetMenuDirectionBits(0), turned = GetMenuDirectionBits(1),
                          other = GetMenuDirectionBits(2);
  EXPECT_EQ(std::vector<uint32_t>({normal.up, normal.down, normal.right, normal.left}),
            std::vector<uint32_t>({1, 2, 8, 4}));
  EXPECT_EQ(std::vector<uint32_t>({turned.up, turned.down, turned.right, turned.left}),
            std::vector<uint32_t>({8, 4, 2, 1}));
  EXPECT_EQ(other.up | other.down | other.right | other.left, 0u);
}

}  // namespace
