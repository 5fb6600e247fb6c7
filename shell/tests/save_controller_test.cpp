// The save controller: the directory it builds, the pending copy of the
// selection screens, resumes, and the start-up check with what it keeps of
// other titles and the screen request it leaves on failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/memstick.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/memory_stick.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/save/savedata.h"
#include "shell/system/system_data.h"
#include "shell/tests/menu_support.h"
#include "shell/tests/save_fixture.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"

namespace {

using shelltest::Checkpoints;
using shelltest::MakeImage;
using shelltest::RunRequest;
using shelltest::SaveTest;
using shelltest::WriteEntry;

std::vector<uint8_t> Image() { return std::vector<uint8_t>(CheckpointImage(), CheckpointImage() + kCheckpointImageBytes); }

bool Queued(int32_t id) {
  SingletonUse<CInGameMenu> menu;
  return std::find(std::begin(menu->requestQueue), std::end(menu->requestQueue), id) != std::end(menu->requestQueue);
}

using SaveController = SaveTest;

TEST_F(SaveController, BuildingOnAClearedImageLaysOutThisTitleOnly) {
  Run([&] {
    std::memset(TestGameState(), 0x42, kTestStateBytes);
    SingletonUse<CSaveController> sc;
    sc->BuildDirectory();
    for (int t = 0; t < kTitleCount; ++t) {
      EXPECT_EQ(sc->directory.records[t].offset, t <= 17 ? 844u : 844u + kTestStateBytes) << t;
    }
    EXPECT_EQ(sc->directory.total, 844u + kTestStateBytes);
    EXPECT_EQ(Checkpoints(Image()), (std::map<int, int>{{17, 0x42}}));
    EXPECT_TRUE(CheckCheckpointDirectory(CheckpointImage(), kCheckpointImageBytes, 17, kTestStateBytes));
  });
}

// A handed-over image whose record of this title has the wrong size loses
// that record only: the other titles' checkpoints stay, in the image too.
TEST_F(SaveController, AnImageWithAWrongSizedOwnRecordKeepsTheOtherTitles) {
  Run([&] {
    const std::vector<uint8_t> image =
        MakeImage({{3, {0x33, 40}}, {9, {0x99, 100}}, {17, {0x77, kTestStateBytes + 4}}});
    std::memcpy(CheckpointImage(), image.data(), kCheckpointImageBytes);
    SingletonUse<CSaveController> sc;
    std::memset(sc->state_object->state_buffer, 0x11, kTestStateBytes);
    sc->LoadImage(CheckpointImage());
    EXPECT_EQ(sc->HasTitleCheckpoint(), 0);
    EXPECT_EQ(sc->state_object->state_buffer[0], 0x11);  // nothing taken
    EXPECT_EQ(Checkpoints(Image()), (std::map<int, int>{{3, 0x33}, {9, 0x99}}));
    EXPECT_TRUE(CheckCheckpointDirectory(CheckpointImage(), kCheckpointImageBytes, 17, kTestStateBytes));
    // This title's next checkpoint joins them.
    std::memset(TestGameState(), 0x42, kTestStateBytes);
    sc->BuildDirectory();
    EXPECT_EQ(Checkpoints(Image()), (std::map<int, int>{{3, 0x33}, {9, 0x99}, {17, 0x42}}));
  });
}

TEST_F(SaveController, ThePendingCopyGoesBackOrClearsTheRecord) {
  Run([&] {
    SingletonUse<CSaveController> sc;
    sc->error = 4;
    sc->TakePendingState();  // no checkpoint of this title
    EXPECT_EQ(sc->pending, nullptr);
    EXPECT_EQ(sc->error, 0);
    sc->CommitPendingState();
    EXPECT_EQ(sc->HasTitleCheckpoint(), 0);

    std::memset(TestGameState(), 0x31, kTestStateBytes);
    sc->BuildDirectory();
    sc->TakePendingState();
    ASSERT_NE(sc->pending, nullptr);
    std::memset(TestGameState(), 0x32, kTestStateBytes);
    sc->CaptureState();  // the game moves on
    sc->ClearTitleRecord();
    sc->CommitPendingState();
    EXPECT_EQ(sc->HasTitleCheckpoint(), 1);
    EXPECT_EQ(Checkpoints(Image()), (std::map<int, int>{{17, 0x31}}));
    EXPECT_TRUE(CheckCheckpointDirectory(CheckpointImage(), kCheckpointImageBytes, 17, kTestStateBytes));
  });
}

TEST_F(SaveController, AResumeAppliesTheCheckpointsLevelOnce) {
  Run([&] {
    SingletonUse<CSaveController> sc;
    SingletonUse<CSystemData> sd;
    SetTitleGameLevel(2);
    sd->game_level = 2;
    for (int w = 0; w < 7; ++w) sd->title_options[kTitleAlder][w] = 10 + w;
    sc->BuildDirectory();  // level Custom and its option words go with it
    SetTitleGameLevel(0);
    for (int w = 0; w < 7; ++w) sd->title_options[kTitleAlder][w] = -1;
    TestSettingsObject()->progress_flag = 1;

    sc->PrepareResume();
    EXPECT_EQ(sc->resume_pending, 1);
    EXPECT_EQ(GetTitleGameLevel(), 2);
    EXPECT_EQ(sc->saved_game_level, 0);
    EXPECT_EQ(sd->title_options[kTitleAlder][3], 1);  // ALDER's word 3: the progress flag
    EXPECT_EQ(sd->title_options[kTitleAlder][2], 12);
    EXPECT_EQ(TestRestoreSystemStateCalls(), 1);

    SetTitleGameLevel(1);
    sd->title_options[kTitleAlder][2] = 99;
    sc->PrepareResume();  // no reset between: the level and options stay
    EXPECT_EQ(GetTitleGameLevel(), 1);
    EXPECT_EQ(sd->title_options[kTitleAlder][2], 99);
    EXPECT_EQ(TestRestoreSystemStateCalls(), 2);
    sc->ResetResume();
    EXPECT_EQ(sc->saved_game_level, 3);
  });
}

// The title takes its checkpoint back: the game's state is the one
// captured, and nothing counts as damaged data.
TEST_F(SaveController, ACheckpointTheTitleTakesBackIsNoError) {
  Run([&] {
    SingletonUse<CSaveController> sc;
    std::memset(TestGameState(), 0x64, kTestStateBytes);
    sc->CaptureState();
    std::memset(TestGameState(), 0, kTestStateBytes);
    EXPECT_EQ(RestoreCheckpointState(), 0);
    EXPECT_EQ(sc->error, 0);
    EXPECT_EQ(TestGameState()[kTestStateBytes - 1], 0x64);
  });
}

TEST_F(SaveController, OperationKindsFollowTheState) {
  Run([&] {
    SingletonUse<CSaveController> sc;
    const std::pair<int32_t, uint32_t> cases[] = {{0, kSdNone}, {1, kSdAutoSave}, {2, kSdAutoLoad}, {3, kSdAutoLoad},
                                                  {4, kSdAutoDelete}, {5, kSdAutoLoad}, {6, kSdNone}};
    for (auto [state, kind] : cases) {
      sc->state = state;
      EXPECT_EQ(sc->GetSavedataKind(), kind) << state;
    }
    sc->state = 0;
  });
}

// The start-up check of a title whose image knows nothing of the others
// (no hand-over): their checkpoints on the stick are kept in the entry it
// writes back.
TEST_F(SaveController, TheStartupCheckKeepsOtherTitlesCheckpoints) {
  Run([&] {
    WriteEntry("E001", MakeImage({{5, {0x55, 64}}, {17, {0x70, kTestStateBytes}}, {18, {0x88, 30}}}));
    std::memset(TestGameState(), 0x71, kTestStateBytes);
    SavedataRequest r;
    RunRequest(r, kReqCheckpointStartupCheck);
    ASSERT_TRUE(shelltest::UntilControllerIdle());
    SingletonUse<CSaveController> sc;
    EXPECT_EQ(sc->error, 0);
    std::map<int, int> all{{5, 0x55}, {17, 0x71}, {18, 0x88}};
    EXPECT_EQ(Checkpoints(SaveFile("E001")), all);
    EXPECT_EQ(Checkpoints(Image()), all);
    EXPECT_TRUE(CheckCheckpointDirectory(CheckpointImage(), kCheckpointImageBytes, 17, kTestStateBytes));

    // This title's own save from the selection screen keeps them too.
    std::memset(TestGameState(), 0x72, kTestStateBytes);
    sc->BuildDirectory();
    RunRequest(r, kReqCheckpointAutoSave);
    EXPECT_EQ(Checkpoints(SaveFile("E001")), (std::map<int, int>{{5, 0x55}, {17, 0x72}, {18, 0x88}}));
  });
}

TEST_F(SaveController, FailuresOnTheStickAskForTheSelectionScreen) {
  struct Case {
    const char* what;
    void (*stick)();
    int32_t error;
  };
  const Case cases[] = {
      {"stick removed", [] { pf::memstick::SetInserted(false); }, kSdErrNoStick},
      {"stick full", [] { pf::memstick::SetFull(true); }, kSdErrNoSpace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pf::memstick::Reset();
    Run([&] {
      WriteEntry("E001", MakeImage({{17, {0x70, kTestStateBytes}}}));
      c.stick();
      SavedataRequest r;
      RunRequest(r, kReqCheckpointStartupCheck);
      ASSERT_TRUE(shelltest::UntilControllerIdle());
      SingletonUse<CSaveController> sc;
      EXPECT_EQ(sc->error, c.error);
      EXPECT_TRUE(Queued(17));
      // The checkpoint error screen opens at the next frame with the error;
      // the player gives the checkpoint up (after the missing stick's
      // confirmation: yes, yes, and the last confirmation), and the screen
      // takes the error on closing.
      std::deque<uint32_t>& in = shelltest::Menus().input;
      in.clear();
      const auto answer = [&](bool yes) {
        in.insert(in.end(), 14, 0);
        if (yes) in.insert(in.end(), {0xC, 0});
        in.push_back(0x10000);
      };
      if (c.error == kSdErrNoStick) answer(false);
      for (bool yes : {true, true, false}) answer(yes);
      in.insert(in.end(), 20, 0);
      shelltest::InstallMenuFrames(true);
      shelltest::GameFrame();
      SetModalFrameFinish(nullptr);
      ASSERT_FALSE(shelltest::Opened().empty());
      EXPECT_EQ(shelltest::Opened()[0], 17);
      EXPECT_EQ(sc->error, 0);
    });
  }
}

TEST_F(SaveController, AStickInsertedDuringTheCheckEndsIt) {
  Run([&] {
    WriteEntry("E001", MakeImage({{17, {0x70, kTestStateBytes}}}));
    std::vector<uint8_t> before = SaveFile("E001");
    SavedataRequest r;
    RunRequest(r, kReqCheckpointStartupCheck);
    MemoryStickCallback(1, 1, nullptr);
    ASSERT_TRUE(shelltest::UntilControllerIdle());
    SingletonUse<CSaveController> sc;
    EXPECT_EQ(sc->error, -1);
    EXPECT_EQ(SaveFile("E001"), before);  // nothing written back
    shelltest::SaveFrame();
    EXPECT_TRUE(Queued(17));
  });
}

}  // namespace
