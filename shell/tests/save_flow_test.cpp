// The system-data save flow through the stick's states, and the game
// program's restart and checkpoint hooks.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs.h"
#include "platform/memstick.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/memory_stick.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "shell/save/savedata.h"
#include "shell/system/system_data.h"
#include "shell/tests/save_fixture.h"
#include "shell/title/title_settings.h"

namespace {

using shelltest::SaveTest;
using F = CSystemDataSaveFlow;

// Steps the flow (as its screen does, a frame at a time) until it shows a
// window that waits for the player, or has finished; the states it went
// through.
std::vector<int32_t> StepToWindow(F& flow, int32_t choice = F::kNothing) {
  std::vector<int32_t> states{flow.state};
  flow.choice = choice;
  for (int frame = 0; frame < 3000; ++frame) {
    flow.Step();
    if (flow.state != states.back()) states.push_back(flow.state);
    int32_t w = flow.GetWindowKind();
    if (w == F::kWindowYesNo || w == F::kWindowOk || w == F::kWindowFinished) break;
    shelltest::SaveFrame();
  }
  return states;
}

using SaveFlow = SaveTest;

TEST_F(SaveFlow, AFirstSaveAsksThenOpensTheUtilitysOwnDialog) {
  Run([&] {
    F flow;
    flow.Start();
    EXPECT_EQ(flow.message_slot, 2);
    EXPECT_EQ(StepToWindow(flow), (std::vector<int32_t>{0, 3}));  // no entry yet
    int32_t slot, message;
    flow.GetMessage(&slot, &message);
    EXPECT_EQ(message, 6);
    flow.choice = F::kOk;  // not an answer to a yes/no window
    flow.Step();
    EXPECT_EQ(flow.state, 3);
    EXPECT_EQ(flow.choice, F::kNothing);
    EXPECT_EQ(StepToWindow(flow, F::kYes), (std::vector<int32_t>{3, 15, 16, 18}));
    EXPECT_FALSE(SaveFile("E000").empty());

    F again;  // the entry is there now: an automatic save
    again.Start();
    EXPECT_EQ(StepToWindow(again), (std::vector<int32_t>{0, 1, 18}));
  });
}

TEST_F(SaveFlow, TheStickDecidesTheWindow) {
  struct Case {
    const char* what;
    bool entry;  // the entry is on the stick first
    void (*stick)();
    std::vector<int32_t> states;
  };
  const Case cases[] = {
      {"no stick", false, [] { pf::memstick::SetInserted(false); }, {0, 2}},
      {"full, with the entry", true, [] { pf::memstick::SetFull(true); }, {0, 1, 5}},
      {"write-protected", true, [] { pf::memstick::SetWriteProtected(true); }, {0, 1, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pf::memstick::Reset();
    Run([&] {
      if (c.entry) {
        SavedataRequest r;
        shelltest::RunRequest(r, kReqSystemAutoSave);
      }
      c.stick();
      F flow;
      flow.Start();
      EXPECT_EQ(StepToWindow(flow), c.states);
    });
  }
}

TEST_F(SaveFlow, AFullStickOffersTheDeleteDialog) {
  Run([&] {
    shelltest::WriteEntry("E001", shelltest::MakeImage({}));  // something the delete dialog can offer
    pf::memstick::SetFull(true);
    std::string err;
    ASSERT_TRUE(pf::utility::SetDialogScript("savedata cancel\n", err)) << err;
    F flow;
    flow.Start();
    EXPECT_EQ(StepToWindow(flow), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(StepToWindow(flow, F::kYes), (std::vector<int32_t>{3, 5}));  // not enough room
    // Yes opens the utility's delete dialog; backing out of it ends at the
    // question whether to go on without saving.
    EXPECT_EQ(StepToWindow(flow, F::kYes), (std::vector<int32_t>{5, 17, 10}));
    EXPECT_EQ(StepToWindow(flow, F::kYes), (std::vector<int32_t>{10, 12}));
    EXPECT_EQ(StepToWindow(flow, F::kYes), (std::vector<int32_t>{12, 13}));
    SetSettingsResetFlag(1);
    EXPECT_EQ(StepToWindow(flow, F::kOk), (std::vector<int32_t>{13, 18}));
    EXPECT_EQ(GetSettingsResetFlag(), 0);
  });
}

TEST_F(SaveFlow, AStickInsertedBeforeTheStartAsksFirst) {
  Run([&] {
    MemoryStickCallback(1, 1, nullptr);
    F flow;
    flow.Start();
    EXPECT_EQ(flow.state, 14);
    EXPECT_EQ(flow.GetWindowKind(), F::kWindowYesNo);
    EXPECT_EQ(StepToWindow(flow, F::kYes), (std::vector<int32_t>{14, 0, 3}));
    EXPECT_EQ(MsInsertedWhileWatching(), 0);
  });
}

TEST_F(SaveFlow, TheRestartHookPostsTheEndOfGameScreensOnce) {
  Run([&] {
    SingletonUse<CInGameMenu> menu;
    SingletonUse<CPlayStats> stats;
    stats->scoreRecord = new CScoreRecord();
    SetGameEndedFlag();
    OnGameRestart();
    EXPECT_EQ(menu->requestQueue[0], 7);
    EXPECT_EQ(menu->holdFrames[0], 30);
    EXPECT_EQ(GameEndedFlag(), 0);
    OnGameRestart();
    EXPECT_EQ(menu->requestQueue[1], -1);

    // Without a score record, a title whose settings were reset asks to save.
    stats->DropScoreRecord();
    SetSettingsResetFlag(1);
    SetGameEndedFlag();
    OnGameRestart();
    EXPECT_EQ(menu->requestQueue[1], 10);

    SetSettingsResetFlag(0);
    PostScreenRequest11();
    EXPECT_EQ(menu->requestQueue[2], -1);
    SetSettingsResetFlag(1);
    PostScreenRequest11();
    EXPECT_EQ(menu->requestQueue[2], 11);
  });
}

}  // namespace
