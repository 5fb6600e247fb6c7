// The memory stick and the savedata utility's drivers: questions and
// answers, error numbers from the stick's states, start refusals, the size
// query's passes, bounded parameters and the insertion watch.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/display.h"
#include "platform/memory_map.h"
#include "platform/memstick.h"
#include "shell/save/memory_stick.h"
#include "shell/save/savedata_keys.h"
#include "shell/system/system_data.h"
#include "shell/tests/save_fixture.h"
#include "shell/netplay/wireless.h"

namespace {

using shelltest::SaveTest;

// Steps the utility until the operation has ended; the statuses seen.
std::vector<int32_t> StepToEnd(int32_t answer = -1) {
  std::vector<int32_t> seen;
  // The status is read before the frame is stepped and equal neighbours are stored once, so the
  // list holds the order of changes and not the number of frames. The 100-frame limit ends the
  // loop for an operation that does not finish. If the status is 0 on entry, the list comes back
  // empty.
  for (int frame = 0; frame < 100 && SavedataGetStatus() != 0; ++frame) {
    int32_t s = SavedataGetStatus();
    if (seen.empty() || seen.back() != s) seen.push_back(s);
    // With the default of -1 a question is left open, so a caller that expects one must pass an
    // answer. The return value is ignored, as the question may still be showing in a later frame
    // and takes one answer only.
    if ((s & kSdQuestionBit) && answer >= 0) SavedataAnswer(answer);
    if (s & kSdResultBit) SavedataAcknowledge();
    sceDisplayWaitVblankStart();
    RunUtilityDialogStep();
  }
  return seen;
}

// The system-data entry's parameters, as the request layer fills them.
void Params(uint32_t kind, const char* file = "SAVE.DAT") {
  SavedataResetParams();
  SavedataSetGameName("QXWV48261");
  SavedataSetSaveName("E000");
  SavedataSetFileName(file);
  SavedataSetIcon(GetSaveIcon(), GetSaveIconSize());
  SavedataSetKey(SystemDataKey());
  // Static, so the bytes are still there after Params returns, while the operation runs over the
  // following frames. The first three are 1, 2, 3 and the other 297 are zero.
  static const uint8_t data[300] = {1, 2, 3};
  SavedataSetData(data, sizeof data);
  SavedataSetMode(kind);
}

using MemoryStick = SaveTest;

TEST_F(MemoryStick, TheAutomaticSaveAsksAndTakesOnlyFittingAnswers) {
  Run([&] {
    EXPECT_EQ(SavedataAnswer(0), -1);  // -2 after start-up: nothing is asked yet
    Params(kSdAskedSave);
    ASSERT_EQ(SavedataStart(), 0);
    // Steps by hand and stops at the question, since the calls below need the utility waiting
    // there. After 20 frames without a question the loop gives up and the next check ends the
    // test.
    for (int i = 0; i < 20 && SavedataGetStatus() != kSdAskCreate; ++i) {
      sceDisplayWaitVblankStart();
      RunUtilityDialogStep();
    }
    ASSERT_EQ(SavedataGetStatus(), kSdAskCreate);  // no entry yet
    EXPECT_EQ(SavedataAcknowledge(), -1);
    EXPECT_EQ(SavedataAnswer(2), -1);
    EXPECT_EQ(SavedataAnswer(0), 0);
    EXPECT_EQ(SavedataAnswer(1), -1);  // one answer a question
    // No answer is passed because the accepted 0 above already counts. The status still reads
    // kSdAskCreate until the next step, which is why the list begins with it.
    std::vector<int32_t> seen = StepToEnd();
    EXPECT_EQ(seen, (std::vector<int32_t>{kSdAskCreate, kSdStatusSaving, kSdSaved}));
    EXPECT_EQ(SavedataGetError(), 0);

    // The entry now exists: the other question; no ends it with error 1.
    Params(kSdAskedSave);
    ASSERT_EQ(SavedataStart(), 0);
    seen = StepToEnd(1);
    EXPECT_EQ(seen, (std::vector<int32_t>{kSdStatusRunning, kSdAskOverwrite}));
    EXPECT_EQ(SavedataGetError(), kSdErrCancelled);
    EXPECT_EQ(SavedataGetStatus(), 0);
  });
}

TEST_F(MemoryStick, TheAutomaticLoadLoadsUnlessTheEntryIsSurelyMissing) {
  struct Case {
    const char* what;
    bool saved_first;
    bool stick;
    std::vector<int32_t> seen;
    int32_t error;
  };
  const Case cases[] = {  // in this order: the stick keeps what was saved
      {"no entry: asks", false, true, {kSdStatusRunning, kSdAskNoData}, kSdErrNoData},
      {"entry there", true, true, {kSdStatusRunning, kSdStatusLoading, kSdLoaded}, 0},
      // A stick that cannot tell is no proof that the entry is missing: the
      // load runs and reports what it found.
      {"stat fails", true, false, {kSdStatusRunning, kSdStatusLoading, kSdLoadFailed}, kSdErrNoStick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the stick state left by the case before; saved entries are not undone, so the case
    // without an entry has to come first.
    pf::memstick::Reset();
    Run([&] {
      if (c.saved_first) {
        Params(kSdAutoSave);
        ASSERT_EQ(SavedataStart(), 0);
        StepToEnd();
        ASSERT_EQ(SavedataGetError(), 0);
      }
      // Pulled out only after the save has ended, so the entry exists but can no longer be looked
      // up. That is the difference between kSdErrNoStick here and kSdErrNoData in the first case.
      if (!c.stick) pf::memstick::SetInserted(false);
      Params(kSdAskedLoad);
      SavedataSetIcon(nullptr, 0);  // a load has no icon of its own to fill
      ASSERT_EQ(SavedataStart(), 0);
      EXPECT_EQ(StepToEnd(0), c.seen);
      EXPECT_EQ(SavedataGetError(), c.error);
    });
  }
}

// The order of the cases matters: the three failing saves come before the delete that expects
// kSdErrNoData, so they must have left no entry behind, and the one successful save comes last.
TEST_F(MemoryStick, UtilityResultsBecomeErrorNumbers) {
  struct Case {
    const char* what;
    uint32_t kind;
    void (*stick)();
    int32_t error;
  };
  const Case cases[] = {
      {"no entry to load", kSdAutoLoad, [] {}, kSdErrNoData},
      {"no stick for a load", kSdAutoLoad, [] { pf::memstick::SetInserted(false); }, kSdErrNoStick},
      {"no stick for a save", kSdAutoSave, [] { pf::memstick::SetInserted(false); }, kSdErrNoStick},
      {"no stick for a delete", kSdAutoDelete, [] { pf::memstick::SetInserted(false); }, kSdErrNoStick},
      {"no stick for a size query", kSdSizes, [] { pf::memstick::SetInserted(false); }, kSdErrNoStick},
      {"full stick", kSdAutoSave, [] { pf::memstick::SetFull(true); }, kSdErrNoSpace},
      {"write-protected stick", kSdAutoSave, [] { pf::memstick::SetWriteProtected(true); }, kSdErrProtected},
      {"nothing to delete", kSdAutoDelete, [] {}, kSdErrNoData},
      {"saved", kSdAutoSave, [] {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pf::memstick::Reset();
    Run([&] {
      c.stick();
      Params(c.kind);
      ASSERT_EQ(SavedataStart(), 0);
      StepToEnd();
      EXPECT_EQ(SavedataGetError(), c.error);
    });
  }
  // A load with another key than the save's finds damaged data.
  pf::memstick::Reset();
  // Saves and loads under the same names, so the entry is found and only the key differs. The key
  // is replaced after Params, which sets the system data's one.
  Run([&] {
    Params(kSdAutoSave);
    ASSERT_EQ(SavedataStart(), 0);
    StepToEnd();
    Params(kSdAutoLoad);
    SavedataSetKey(CheckpointKey());
    ASSERT_EQ(SavedataStart(), 0);
    StepToEnd();
    EXPECT_EQ(SavedataGetError(), kSdErrBroken);
  });
}

TEST_F(MemoryStick, RefusedStartsStartNothingAndSayWhy) {
  Run([&] {
    Params(kSdAutoSave);
    ASSERT_EQ(SavedataStart(), 0);
    StepToEnd();
    ASSERT_EQ(SavedataGetError(), 0);

    const uint8_t zero[16] = {};
    Params(kSdAutoLoad);
    SavedataSetKey(zero);
    EXPECT_EQ(SavedataStart(), -1);
    EXPECT_EQ(SavedataGetError(), kSdErrParams);  // not the last operation's 0
    EXPECT_EQ(GetUtilityDialogKind(), 0);
    Params(kSdAutoSave);
    SavedataSetKey(zero);
    EXPECT_EQ(SavedataStart(), -1);

    Params(kSdNone);
    EXPECT_EQ(SavedataStart(), -1);
    EXPECT_EQ(SavedataGetError(), kSdErrType);

    // The busy state is faked by a request that is not stepped; ClearUtilityDialog takes it back
    // at the end.
    RequestUtilityDialog(4);  // another utility dialog is up
    Params(kSdAutoSave);
    EXPECT_EQ(SavedataStart(), -1);
    EXPECT_EQ(SavedataGetError(), kSdErrBusy);
    ClearUtilityDialog();
  });
}

// Without an entry the query ends with kSdErrNoData, so the save in between is what lets the
// second query succeed and end on kSdSized.
TEST_F(MemoryStick, TheSizeQueryRunsTwoPasses) {
  Run([&] {
    Params(kSdSizes);
    ASSERT_EQ(SavedataStart(), 0);
    StepToEnd();
    EXPECT_EQ(SavedataGetError(), kSdErrNoData);  // no entry: the query fails

    Params(kSdAutoSave);
    ASSERT_EQ(SavedataStart(), 0);
    StepToEnd();
    Params(kSdSizes);
    ASSERT_EQ(SavedataStart(), 0);
    std::vector<int32_t> seen = StepToEnd();
    EXPECT_EQ(seen.back(), kSdSized);
    EXPECT_EQ(SavedataGetError(), 0);
    EXPECT_EQ(SavedataGetNeededSpace(), 0);  // room enough, and no error
  });
}

TEST_F(MemoryStick, FileExistsLooksAtTheEntrysFile) {
  {
    pf::HostHeapScope host;
    // The entry's directory is the game name joined to the save name: QXWV48261 and E000, as
    // Params sets them, give QXWV48261E000.
    std::filesystem::create_directories(root() + "/PSP/SAVEDATA/QXWV48261E000");
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before the run looks for it.
    std::ofstream(root() + "/PSP/SAVEDATA/QXWV48261E000/SAVE.DAT") << "x";
  }
  Run([&] {
    Params(kSdAutoLoad);
    EXPECT_EQ(SavedataFileExists(), 1);
    SavedataSetFileName("OTHER.DAT");
    EXPECT_EQ(SavedataFileExists(), 0);
    EXPECT_EQ(CheckSystemSaveFile(), 1);  // with the system data's own names
    // The file is still on the stick; the flag alone turns the answer to 0.
    SingletonUse<CSystemData>()->play_word4 = 1;
    EXPECT_EQ(CheckSystemSaveFile(), 0);
    pf::memstick::SetInserted(false);
    // A missing stick gives -1, not 0, so the result cannot be treated as a plain yes or no.
    EXPECT_EQ(SavedataFileExists(), -1);
  });
}

TEST_F(MemoryStick, StringFieldsAreCutToTheirFields) {
  Run([&] {
    std::string longer(3000, 'A');
    SavedataResetParams();
    // Set before the overlong game name: saveName lies behind gameName in the structure, so a copy
    // running past its field would damage E000.
    SavedataSetSaveName("E000");
    SavedataSetGameName(longer.c_str());
    SavedataSetFileName(longer.c_str());
    SavedataSetTexts(longer.c_str(), longer.c_str(), longer.c_str());
    const SceUtilitySavedataParam& p = SavedataParamsForTests();
    // strnlen stops at the field's size, so a field without its terminator would give sizeof
    // instead of sizeof - 1 and fail here.
    EXPECT_EQ(strnlen(p.gameName, sizeof p.gameName), sizeof p.gameName - 1);
    EXPECT_STREQ(p.saveName, "E000");
    EXPECT_EQ(strnlen(p.fileName, sizeof p.fileName), sizeof p.fileName - 1);
    EXPECT_EQ(std::string(p.sfoParam.title), std::string(127, 'A'));
    EXPECT_EQ(std::string(p.sfoParam.detail), std::string(1023, 'A'));
    // parentalLevel follows detail in the structure, so 0 here shows that the 1023 characters and
    // their terminator stayed inside.
    EXPECT_EQ(p.sfoParam.parentalLevel, 0);
    SavedataSetFileName(nullptr);  // no text leaves the field
    EXPECT_EQ(strnlen(p.fileName, sizeof p.fileName), sizeof p.fileName - 1);
  });
}

TEST_F(MemoryStick, InsertionIsWatchedOnlyWhileWatchingIsOn) {
  Run([&] {
    EXPECT_EQ(IsMemoryStickInserted(), 1);
    pf::memstick::SetInserted(false);
    EXPECT_EQ(IsMemoryStickInserted(), 0);
    // The watch follows the callback's argument and not the stick itself: the stick is already
    // out, yet 1 counts as inserted and 2 as removed.
    MemoryStickCallback(1, 1, nullptr);
    EXPECT_EQ(MsInsertedWhileWatching(), 1);
    MemoryStickCallback(1, 2, nullptr);
    EXPECT_EQ(MsInsertedWhileWatching(), 0);
    MemoryStickCallback(1, 1, nullptr);
    MsAckInserted();
    EXPECT_EQ(MsInsertedWhileWatching(), 0);
    MsStopWatch();
    MemoryStickCallback(1, 1, nullptr);
    EXPECT_EQ(MsInsertedWhileWatching(), 0);
    // The test began with watching on, so it is left on.
    MsStartWatch();
  });
}

}  // namespace
