// The confirmation of a game start in the modal loop, driven by a script of
// player 0's buttons; its questions are answered on the pad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exec_record.h"
#include "platform/loader_host.h"
#include "shell/graphics/anim_sprite.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/menu_parts.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_controller.h"
#include "shell/sound/sound_manager.h"
#include "shell/system/system_data.h"
#include "shell/tests/menu_support.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/title/title_settings.h"

namespace {

using shelltest::Menus;
using shelltest::RunInKernel;

// One bit per button, as the input script holds them; a word of 0 is a frame with nothing pressed.
constexpr uint32_t kUp = 0x1, kDown = 0x2, kDecide = 0x10000, kCancel = 0x20000;

// Fixture that runs the confirmation screen inside the real modal loop. A test fills the input
// script with Presses, runs the loop with Play, then checks the requested start mode, the play
// state and the music flag. These are partly globals that outlive a test, so SetUp and TearDown
// both put them back.
class ConfirmScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateTitleSettings();
    ResetTitleSettings();
    shelltest::ResetMenus(CSystemData::kNoGame);
    StartModeRequest = -1;
    sc->directory.records[kTestTitleNumber].used = 0;
    // Set by hand, with no track started, so that a test can tell a start, which clears it, from a
    // cancel, which leaves it.
    Sound().playing = 1;  // the title's music
  }
  void TearDown() override {
    StartModeRequest = -1;
    sc->directory.records[kTestTitleNumber].used = 0;
    Sound().playing = 0;
    shelltest::ResetMenus(CSystemData::kNoGame);
  }
  // Presses after the frame has opened, each followed by time for a
  // question to come and go and the frame to open again.
  static void Presses(const std::vector<uint32_t>& bits) {
    // Twelve idle frames come first, then each press is one frame followed by 30 idle ones. Three
    // presses therefore fall on frames 12, 43 and 74, counted from 0.
    Menus().input.assign(12, 0);
    for (uint32_t b : bits) {
      Menus().input.push_back(b);
      Menus().input.insert(Menus().input.end(), 30, 0);
    }
  }
  // Runs request 4 + variant; the codes of the items and the frame's height
  // are taken once the list is up.
  void Play(int32_t variant) {
    codes.clear();
    height = 0;
    Menus().observe = [&] {
      auto* c = static_cast<CConfirmScreen*>(menu->screens[CInGameMenu::kConfirm]);
      // The screen and its list do not exist in the first frames, so the observer waits for them.
      // Once codes is filled it stops, so a list that reopens after a question is not added again.
      if (c == nullptr || c->items == nullptr || !codes.empty()) return;
      for (int32_t k = 0; k < c->items->count; ++k) codes.push_back(c->items->items[k].messageNumber);
      c->window->GetRect(nullptr, nullptr, nullptr, &height);
    };
    ASSERT_EQ(RunInKernel([&] {
                shelltest::InstallMenuFrames();
                // The request has to be posted before the loop starts, since RunInGameMenu returns
                // only when the menu has closed. Variant 2 is request 6.
                PostScreenRequest(4 + variant);
                RunInGameMenu();
              }),
              0);
    EXPECT_EQ(menu->topLevel, -1);
  }

  // SetUp and TearDown already use the save controller, so these are members: they exist before
  // SetUp and until after TearDown.
  SingletonUse<CInGameMenu> menu;
  SingletonUse<CSystemData> sd;
  SingletonUse<CPlayStats> stats;
  SingletonUse<CSaveController> sc;
  std::vector<int32_t> codes;
  int height = 0;
};

TEST_F(ConfirmScreenTest, ItemsByVariantCheckpointAndSaves) {
  struct Case {
    const char* what;
    int32_t variant;
    bool checkpoint, no_save;
    std::vector<int32_t> codes;
    int height;
  };
  // A checkpoint puts code 10 at the top of the list. The height follows the variant and not the
  // number of items: variant 1 is 90 high with three items and with two.
  const Case cases[] = {
      {"variant 0", 0, false, false, {7, 8, 5}, 110},
      {"variant 1 with a checkpoint", 1, true, false, {10, 7, 5}, 90},
      {"variant 1 without", 1, false, false, {7, 5}, 90},
      {"variant 2 without saves", 2, true, true, {10, 27, 9, 28, 29, 31}, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one fixture, so what the previous run left in the menus is cleared first.
    shelltest::ResetMenus(CSystemData::kNoGame);
    sc->directory.records[kTestTitleNumber].used = c.checkpoint ? 1 : 0;
    sd->play_word4 = c.no_save ? 1 : 0;
    Presses({kCancel});
    Play(c.variant);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(height, c.height);
    // Cancel closes without a start: the music plays on.
    EXPECT_EQ(StartModeRequest, -1);
    EXPECT_EQ(Sound().playing, 1);
    EXPECT_EQ(sd->play_state, CSystemData::kNoGame);
  }
}

TEST_F(ConfirmScreenTest, NewGameWithoutACheckpointStartsAtOnce) {
  Presses({kDecide});
  Play(0);
  // Only request 4 was opened, so no question came between the press and the start.
  EXPECT_EQ(shelltest::Opened(), std::vector<int32_t>{4});
  EXPECT_EQ(StartModeRequest, 0);
  EXPECT_EQ(sd->play_state, CSystemData::kSinglePlayer);
  EXPECT_NE(stats->scoreRecord, nullptr);
  EXPECT_EQ(Sound().playing, 0);
}

TEST_F(ConfirmScreenTest, NewGameOverACheckpointAsksFirst) {
  sc->directory.records[kTestTitleNumber].used = 1;
  // Item 7 is the second; no keeps the checkpoint and the list comes back
  // on it, yes starts anew.
  Menus().answers = {0, 1};
  // With a checkpoint the list starts with 10 and 7, so one step down reaches 7. The second decide
  // has no step before it and works only if the cursor is still on 7 after the no.
  Presses({kDown, kDecide, kDecide});
  Play(0);
  EXPECT_EQ(shelltest::Opened(), (std::vector<int32_t>{4, 24, 24}));
  EXPECT_EQ(StartModeRequest, 0);
  // The yes has dropped the checkpoint; after the no alone it would still be there.
  EXPECT_EQ(sc->HasTitleCheckpoint(), 0);
  EXPECT_NE(stats->scoreRecord, nullptr);
  EXPECT_EQ(Sound().playing, 0);
}

TEST_F(ConfirmScreenTest, ContinueFromTheCheckpointAndTheOtherModes) {
  struct Case {
    const char* what;
    int32_t variant;
    std::vector<uint32_t> presses;
    int32_t mode, play_state;
    bool game;
  };
  // The checkpoint makes code 10 the first item of each list, and steps count from there: three
  // downs in variant 2 pass 27 and 9 to reach 28. Two ups wrap to the last item and then reach 31,
  // which is not last when saves are on.
  const Case cases[] = {
      {"continue", 0, {kDecide}, 6, CSystemData::kSinglePlayer, true},
      {"up from the first item is the last, down wraps back", 1, {kUp, kDown, kDecide}, 6,
       CSystemData::kSinglePlayer, true},
      {"code 8", 0, {kDown, kDown, kDecide}, 2, CSystemData::kNoGame, false},
      {"code 28", 2, {kDown, kDown, kDown, kDecide}, 3, CSystemData::kSinglePlayer, false},
      {"code 31", 2, {kUp, kUp, kDecide}, 5, CSystemData::kNoGame, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shelltest::ResetMenus(CSystemData::kNoGame);
    StartModeRequest = -1;
    sc->directory.records[kTestTitleNumber].used = 1;
    // A pending resume from the row before would otherwise spoil the check on resume_pending.
    sc->ResetResume();
    Presses(c.presses);
    Play(c.variant);
    EXPECT_EQ(StartModeRequest, c.mode);
    EXPECT_EQ(sd->play_state, c.play_state);
    // A score record exists only where a game begins in this process flow: mode 3 sets the
    // single-player state and still has none.
    EXPECT_EQ(stats->scoreRecord != nullptr, c.game);
    EXPECT_EQ(sc->resume_pending, c.mode == 6 ? 1 : 0);
    sc->ResetResume();
  }
}

TEST_F(ConfirmScreenTest, ReturnAsksThenRelaunchesTheMenuProgram) {
  shelltest::TempDisc disc;
  const std::string exec_out = disc.root() + "/exec.rec";
  pf::loader::SetExecOut(exec_out);
  // Item 5 is the last: no, then yes.
  Menus().answers = {0, 1};
  // Up from the first item wraps to the last, code 5. The no brings the list back on that item, so
  // the second decide asks again.
  Presses({kUp, kDecide, kDecide});
  Menus().observe = nullptr;
  ASSERT_EQ(RunInKernel([&] {
              shelltest::InstallMenuFrames();
              PostScreenRequest(4);
              RunInGameMenu();
            }),
            0);
  pf::loader::SetExecOut("");
  EXPECT_EQ(shelltest::Opened(), (std::vector<int32_t>{4, 22, 22}));
  pf::exec::Record rec;
  // The relaunch is recorded in a host file, which is read once the kernel run is over.
  const std::vector<uint8_t> bytes = shelltest::ReadHostFile(exec_out);
  std::string err;
  ASSERT_TRUE(!bytes.empty() && pf::exec::Decode(bytes.data(), bytes.size(), rec, err)) << err;
  // The argument block is read as a C string, so the comparison covers its bytes up to the first
  // zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.args.data())), "Return");
}

}  // namespace
