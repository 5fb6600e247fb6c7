/*
 * Gives the save tests a stick directory on the host, a kernel run that starts from reset shell
 * state, and bounded loops that advance frames until the save code comes to rest. SetUp() points
 * the stick at a temporary directory, and Run() resets the shared singletons before it calls the
 * test body. WriteEntry() goes through the savedata calls, while SaveFile() and StickFiles() read
 * the host files directly. MakeImage() and Checkpoints() work as a pair: one fills each block with
 * a single byte, the other reports that byte per title.
 */
#include "shell/tests/save_fixture.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>

#include "console/display.h"
#include "platform/dialogs.h"
#include "platform/io_paths.h"
#include "platform/memory_map.h"
#include "platform/memstick.h"
#include "shell/system/checksum.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/memory_stick.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/save/savedata_keys.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/title/title_settings.h"
#include "shell/netplay/wireless.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace shelltest {

void SaveTest::SetUp() {
  pf::HostHeapScope host;
  root_ = testsupport::MakeTempDir("shell_save_");
  // A fatal failure here ends SetUp() before the stick is pointed at an empty path, and the test
  // body is skipped.
  ASSERT_FALSE(root_.empty());
  pf::io::SetMemstickRoot(root_);
  pf::memstick::Reset();
  pf::utility::ResetDialogsForTests();
}

void SaveTest::TearDown() {
  pf::HostHeapScope host;
  pf::utility::ResetDialogsForTests();
  pf::memstick::Reset();
  fs::remove_all(root_);
}

void SaveTest::Run(std::function<void()> body) {
  RunInKernel([&] {
    CreateTitleSettings();
    MemoryStickInit();
    ClearUtilityDialog();
    {
      SingletonUse<CSystemData> sd;
      CSystemData fresh;
      CMemoryStream s;
      // The shared system data takes its starting values from a newly constructed object, passed
      // through a stream.
      s.WriteObject(fresh);
      sd->Load(s);
      sd->game_level = 0;
      sd->play_state = CSystemData::kSinglePlayer;
      sd->play_word4 = 0;
    }
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    ResetTitleSettings();
    ClearCheckpointImage();
    std::memset(TestGameState(), 0, kTestStateBytes);
    TestRestoreSystemStateCalls() = 0;
    {
      SingletonUse<CSaveController> sc;
      sc->state = CSaveController::kIdle;
      sc->error = 0;
      sc->inserted_during_check = 0;
      sc->ResetResume();
      // Must follow ClearCheckpointImage(), so that the controller loads the cleared image and no
      // earlier test's checkpoints.
      sc->LoadImage(CheckpointImage());
    }
    {
      SingletonUse<CInGameMenu> menu;
      for (int32_t& id : menu->requestQueue) id = -1;
      while (menu->topLevel >= 0) menu->CloseTopScreen();
      for (int32_t& h : menu->holdFrames) h = 0;
    }
    if (CPlayStats* ps = CPlayStats::Existing()) ps->DropScoreRecord();
    shelltest::WatchOpenedScreens();
    body();
  });
}

std::map<std::string, std::vector<uint8_t>> SaveTest::StickFiles() const {
  pf::HostHeapScope host;
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& e : fs::recursive_directory_iterator(root_)) {
    if (e.is_regular_file()) files[fs::relative(e.path(), root_).string()] = ReadHostFile(e.path().string());
  }
  return files;
}

std::vector<uint8_t> SaveTest::SaveFile(const std::string& entry) const {
  pf::HostHeapScope host;
  return ReadHostFile(root_ + "/PSP/SAVEDATA/QXWV48261" + entry + "/SAVE.DAT");
}

void GameFrame() {
  RunInGameMenu();
  sceDisplayWaitVblankStart();
  RunUtilityDialogStep();
}

// Settled means eight idle frames in a row, as one busy frame restarts the count: busy up to frame
// 4 and idle from 5 gives true at frame 12. An error still held by the controller counts as busy.
bool PlayUntilSettled() {
  int idle = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    GameFrame();
    SingletonUse<CSaveController> sc;
    SingletonUse<CInGameMenu> menu;
    bool busy = sc->state != 0 || sc->busy || sc->error != 0 || menu->requestQueue[0] != -1 || menu->topLevel >= 0 ||
                GetUtilityDialogKind() != 0;
    idle = busy ? 0 : idle + 1;
    if (idle == 8) return true;
  }
  return false;
}

// Updates the controller without RunInGameMenu(), so a screen request it leaves stays queued for
// the test to find.
void SaveFrame() {
  sceDisplayWaitVblankStart();
  RunUtilityDialogStep();
  SingletonUse<CSaveController> sc;
  sc->Update();
}

// Ignores the controller's error, so a failed operation also ends the wait and the caller checks
// the error itself.
bool UntilControllerIdle() {
  for (int frame = 0; frame < 3000; ++frame) {
    {
      SingletonUse<CSaveController> sc;
      if (sc->state == 0 && !sc->busy && GetUtilityDialogKind() == 0) return true;
    }
    SaveFrame();
  }
  return false;
}

void RunRequest(SavedataRequest& r, int32_t kind, int32_t answer) {
  r.Arm(kind);
  for (int frame = 0; frame < 3000; ++frame) {
    int32_t s = SavedataGetStatus();
    if (s & kSdQuestionBit) r.answer = answer;
    // Comes after the question's answer, so 2 wins if both bits are set.
    if (s & kSdResultBit) r.answer = 2;
    if (RunSavedataRequest(&r) == 0) return;
    SaveFrame();
  }
  ADD_FAILURE() << "request of kind " << kind << " never ended";
}

void WriteEntry(const char* entry, const std::vector<uint8_t>& bytes) {
  SavedataResetParams();
  SavedataSetGameName("QXWV48261");
  SavedataSetSaveName(entry);
  SavedataSetFileName("SAVE.DAT");
  SavedataSetIcon(GetSaveIcon(), GetSaveIconSize());
  SavedataSetKey(std::strcmp(entry, "E000") == 0 ? SystemDataKey() : CheckpointKey());
  SavedataSetData(bytes.data(), uint32_t(bytes.size()));
  SavedataSetMode(kSdAutoSave);
  ASSERT_EQ(SavedataStart(), 0);
  for (int frame = 0; frame < 100 && SavedataGetStatus() != 0; ++frame) {
    sceDisplayWaitVblankStart();
    RunUtilityDialogStep();
  }
  ASSERT_EQ(SavedataGetError(), 0);
}

// Maps a title to its fill byte and size; the sizes must fit behind the directory together. Unused
// titles get the running offset too: with only title 5 at 64 bytes, titles 0 to 5 share the first
// offset and 6 onwards lie 64 bytes further.
std::vector<uint8_t> MakeImage(const std::map<int, std::pair<uint8_t, uint32_t>>& blocks) {
  std::vector<uint8_t> image(kCheckpointImageBytes);
  CheckpointDirectory dir{};
  uint32_t at = kCheckpointDirectoryBytes;
  for (int t = 0; t < kTitleCount; ++t) {
    dir.records[t].offset = at;
    auto b = blocks.find(t);
    if (b == blocks.end()) continue;
    dir.records[t].used = 1;
    dir.records[t].size = b->second.second;
    std::memset(&image[at], b->second.first, b->second.second);
    at += b->second.second;
  }
  dir.total = at;
  // Covers the blocks alone, so the sum can be stored in the directory itself.
  dir.checksum = InternetChecksum(&image[kCheckpointDirectoryBytes], at - kCheckpointDirectoryBytes);
  std::memcpy(image.data(), &dir, sizeof dir);
  return image;
}

std::map<int, int> Checkpoints(const std::vector<uint8_t>& image) {
  std::map<int, int> m;
  if (image.size() != kCheckpointImageBytes) return m;
  CheckpointDirectory dir;
  std::memcpy(&dir, image.data(), sizeof dir);
  for (int t = 0; t < kTitleCount; ++t) {
    if (dir.records[t].used == 1 && dir.records[t].offset < image.size()) m[t] = image[dir.records[t].offset];
  }
  return m;
}

}  // namespace shelltest
