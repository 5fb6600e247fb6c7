// The savedata utility over a scratch memory stick: round trips, atomic
// writes, stick states, keys, broken saves, bad blocks and the list dialogs.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/utility.h"
#include "platform/dialogs.h"
#include "platform/io_paths.h"
#include "platform/memory_map.h"
#include "platform/memstick.h"
#include "service_test.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The bytes not listed are zero, so both keys are a full 16 bytes long and differ from the first
// byte on.
constexpr uint8_t kKeyA[16] = {'w', 'x', 'y', 'z'};
constexpr uint8_t kKeyB[16] = {7, 8, 9};
// Larger than the biggest save made here, 40000 bytes, so a load is never short of room.
constexpr SceSize kBufSize = 64 * 1024;

// A parameter block as the shell fills it, with its buffers; allocated from
// the module heap so that its 32-bit pointer fields hold.
struct Block {
  SceUtilitySavedataParam p;
  uint8_t data[kBufSize];
  uint8_t icon[256];
  // Twice the size of the icon that is saved, so a load that reports the buffer's size in place of
  // the file's is noticed.
  uint8_t icon_back[512];
  // Fixed-width names lying one after another; saveNameList points at the first, and slots a test
  // does not fill stay empty strings.
  char list[4][kSavedataNameSize];
  SceUtilitySavedataMsFreeInfo ms_free;
  SceUtilitySavedataMsDataInfo ms_data;
  SceUtilitySavedataUsedDataInfo utility_data;
};

// Gives each test its own empty stick folder, builds parameter blocks, and drives a request
// through the dialog's whole life. Blocks belong to the fixture and live until TearDown, so a test
// may go on reading one after its dialog has ended.
class Savedata : public testing::Test {
 protected:
  void SetUp() override {
    root_ = testsupport::MakeTempDir("pf_savedata_");
    ASSERT_FALSE(root_.empty());
    pf::io::SetMemstickRoot(root_);
    // Stick state and dialog state are global to the process, so a full, removed or protected
    // stick and unused answers of an earlier test have to be reset here.
    pf::memstick::Reset();
    pf::utility::ResetDialogsForTests();
  }
  void TearDown() override {
    for (Block* b : blocks_) delete b;
    fs::remove_all(root_);
  }

  Block& NewBlock(int mode, const char* save = "E000", const uint8_t* key = kKeyA) {
    // The parentheses zero the whole block. Tests rely on it: an untouched data buffer reads 0,
    // dataSize is 0 until set, and optional pointers are null.
    Block* b = new Block();
    blocks_.push_back(b);
    SceUtilitySavedataParam& p = b->p;
    p.base.size = kSavedataParamSize;
    p.base.language = 1;
    p.mode = mode;
    std::strcpy(p.gameName, "QXWV48261");
    std::strcpy(p.saveName, save);
    std::strcpy(p.fileName, "SAVE.DAT");
    p.dataBuf = b->data;
    p.dataBufSize = kBufSize;
    std::memcpy(p.key, key, 16);
    return *b;
  }

  // A save block carrying `n` bytes of `seed`-derived data and an icon.
  Block& SaveBlock(int mode, uint8_t seed, uint32_t n = 3000, const char* save = "E000", const uint8_t* key = kKeyA) {
    Block& b = NewBlock(mode, save, key);
    // Byte i is seed + 7i modulo 256: seed 11 gives 11, 18, 25 and so on. Expected() repeats the
    // formula, so the two must change together.
    for (uint32_t i = 0; i < n; ++i) b.data[i] = uint8_t(seed + i * 7);
    b.p.dataSize = n;
    // Runs from 0x89 up through 0xff and wraps, so the last of the 256 bytes is 0x88.
    for (size_t i = 0; i < sizeof b.icon; ++i) b.icon[i] = uint8_t(0x89 + i);
    b.p.icon0FileData.buf = b.icon;
    b.p.icon0FileData.bufSize = sizeof b.icon;
    b.p.icon0FileData.size = sizeof b.icon;
    std::strcpy(b.p.sfoParam.title, "Hollowmere");
    std::strcpy(b.p.sfoParam.savedataTitle, "SYSTEM DATA");
    std::strcpy(b.p.sfoParam.detail, "line one\nline two");
    b.p.sfoParam.parentalLevel = 5;
    return b;
  }

  // Polls once a frame as the shell does, checking the life cycle; returns
  // the block's result.
  int Run(Block& b) {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(sceUtilitySavedataInitStart(&b.p), 0);
    std::vector<int> seen;
    // A full life takes five polls; the limit lets a stuck dialog fail the comparison below and
    // not hang.
    for (int frame = 0; frame < 10; ++frame) {
      int s = sceUtilitySavedataGetStatus();
      seen.push_back(s);
      if (s == PSP_UTILITY_DIALOG_VISIBLE) {
        // The update returns 0 even when the save or load itself fails; that outcome arrives in
        // base.result.
        EXPECT_EQ(sceUtilitySavedataUpdate(1), 0);
      } else if (s == PSP_UTILITY_DIALOG_QUIT) {
        EXPECT_EQ(sceUtilitySavedataShutdownStart(), 0);
      }
      if (s == PSP_UTILITY_DIALOG_NONE) break;
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0}));
    return b.p.base.result;
  }

  // The folder is the game name followed directly by the save name, so E000 becomes QXWV48261E000.
  fs::path SaveDir(const std::string& save = "E000") { return fs::path(root_) / "PSP/SAVEDATA" / ("QXWV48261" + save); }

  std::vector<uint8_t> Expected(uint8_t seed, uint32_t n = 3000) {
    std::vector<uint8_t> v(n);
    for (uint32_t i = 0; i < n; ++i) v[i] = uint8_t(seed + i * 7);
    return v;
  }

  // Loads E000 (or `save`) and returns the result; the data lands in `out`.
  int Load(std::vector<uint8_t>& out, const char* save = "E000", const uint8_t* key = kKeyA) {
    Block& b = NewBlock(PSP_UTILITY_SAVEDATA_AUTOLOAD, save, key);
    int r = Run(b);
    // A failed load gives an empty vector, so bytes in the buffer cannot be mistaken for loaded
    // data.
    out.assign(b.data, b.data + (r == 0 ? b.p.dataSize : 0));
    return r;
  }

  // Every entry under the stick's SAVEDATA folder, hidden ones included.
  std::vector<std::string> SavedataEntries() {
    std::vector<std::string> names;
    fs::path dir = fs::path(root_) / "PSP/SAVEDATA";
    // Before the first save the folder may not exist; that counts as no entries.
    if (fs::exists(dir)) {
      for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    }
    // Directory order is unspecified, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_;
  std::vector<Block*> blocks_;
};

TEST_F(Savedata, DialogStepsOncePerPollAndAdmitsOneDialogAtATime) {
  Block& b = SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 1);
  ASSERT_EQ(sceUtilitySavedataInitStart(&b.p), 0);
  // One slot serves all dialog kinds: while this one is open, a second savedata dialog and a
  // message dialog are both refused, and asking for the message dialog's status reports the wrong
  // type.
  EXPECT_EQ(sceUtilitySavedataInitStart(&b.p), sce_err::kUtilityInvalidStatus);
  SceUtilityMsgDialogParams msg{};
  msg.base.size = sizeof msg;
  EXPECT_EQ(sceUtilityMsgDialogInitStart(&msg), sce_err::kUtilityInvalidStatus);
  EXPECT_EQ(sceUtilityMsgDialogGetStatus(), sce_err::kUtilityWrongType);
  // Out of step: shutting down before the dialog has quit.
  EXPECT_EQ(sceUtilitySavedataShutdownStart(), sce_err::kUtilityInvalidStatus);
  // Reading the status returns the present one and then moves on, so the first read gives INIT and
  // the next VISIBLE. VISIBLE waits for an update, and QUIT for a shutdown.
  EXPECT_EQ(sceUtilitySavedataGetStatus(), PSP_UTILITY_DIALOG_INIT);
  EXPECT_EQ(sceUtilitySavedataGetStatus(), PSP_UTILITY_DIALOG_VISIBLE);
  EXPECT_EQ(sceUtilitySavedataGetStatus(), PSP_UTILITY_DIALOG_VISIBLE);  // stays until updated
  EXPECT_FALSE(fs::exists(SaveDir()));  // the work happens in the update
  EXPECT_EQ(sceUtilitySavedataUpdate(1), 0);
  EXPECT_TRUE(fs::exists(SaveDir()));
  EXPECT_EQ(sceUtilitySavedataGetStatus(), PSP_UTILITY_DIALOG_QUIT);
  EXPECT_EQ(sceUtilitySavedataShutdownStart(), 0);
  EXPECT_EQ(sceUtilitySavedataGetStatus(), PSP_UTILITY_DIALOG_FINISHED);
  EXPECT_EQ(sceUtilitySavedataGetStatus(), PSP_UTILITY_DIALOG_NONE);
  EXPECT_EQ(sceUtilityMsgDialogInitStart(&msg), 0);  // the slot is free again

  // The message dialog just started holds the slot, so it is cleared before the checks of bad
  // arguments, which would otherwise meet a busy slot.
  pf::utility::ResetDialogsForTests();
  b.p.base.size = 1500;
  EXPECT_EQ(sceUtilitySavedataInitStart(&b.p), sce_err::kUtilityInvalidParamSize);
  EXPECT_EQ(sceUtilitySavedataInitStart(nullptr), sce_err::kUtilityInvalidParamAddr);
}

// An update blocks its caller a while, as the console's dialog does: a
// ready thread of the caller's priority runs during it.
TEST_F(Savedata, AnUpdateLetsEqualThreadsRun) {
  Block& b = SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 1);
  // Static, because the thread bodies are lambdas without captures and can reach only static or
  // global objects.
  static Block* block;
  static std::vector<std::string> log;
  block = &b;
  // Static contents survive a repeated run of the test.
  log.clear();
  svctest::RunOnThread([] {
    ASSERT_EQ(sceUtilitySavedataInitStart(&block->p), 0);
    // Two reads are enough: the first gives INIT, the second VISIBLE.
    while (sceUtilitySavedataGetStatus() != PSP_UTILITY_DIALOG_VISIBLE) {
    }
    // The peer logs before the caller only if the update gives up the processor; an update that
    // returned without waiting would log "caller" first.
    svctest::Spawn("peer", 32, [] { log.push_back("peer"); });
    EXPECT_EQ(sceUtilitySavedataUpdate(1), 0);
    log.push_back("caller");
    EXPECT_EQ(sceUtilitySavedataGetStatus(), PSP_UTILITY_DIALOG_QUIT);
    EXPECT_EQ(sceUtilitySavedataShutdownStart(), 0);
  });
  EXPECT_EQ(log, (std::vector<std::string>{"peer", "caller"}));
}

TEST_F(Savedata, SaveThenLoadRoundTripsDataTextsAndIconAndKeepsTheKeyOutOfTheFiles) {
  ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 11)), 0);
  EXPECT_TRUE(fs::is_regular_file(SaveDir() / "SAVE.DAT"));
  EXPECT_TRUE(fs::is_regular_file(SaveDir() / "ICON0.PNG"));
  // The only entry left is the save's own folder, since the listing would show hidden or temporary
  // ones too.
  EXPECT_EQ(SavedataEntries(), std::vector<std::string>{"QXWV48261E000"});  // no staging left

  Block& l = NewBlock(PSP_UTILITY_SAVEDATA_AUTOLOAD);
  // The icon is loaded into a separate buffer, so the bytes checked below must come from the stick
  // and not from a block that was saved.
  l.p.icon0FileData.buf = l.icon_back;
  l.p.icon0FileData.bufSize = sizeof l.icon_back;
  ASSERT_EQ(Run(l), 0);
  EXPECT_EQ(l.p.dataSize, 3000u);
  EXPECT_EQ(std::vector<uint8_t>(l.data, l.data + 3000), Expected(11));
  EXPECT_STREQ(l.p.sfoParam.title, "Hollowmere");
  EXPECT_STREQ(l.p.sfoParam.savedataTitle, "SYSTEM DATA");
  EXPECT_STREQ(l.p.sfoParam.detail, "line one\nline two");
  EXPECT_EQ(l.p.sfoParam.parentalLevel, 5);
  // The size reported is that of the stored icon, not the 512 bytes of room offered.
  ASSERT_EQ(l.p.icon0FileData.size, 256u);
  EXPECT_EQ(l.icon_back[0], 0x89);
  EXPECT_EQ(l.icon_back[255], uint8_t(0x89 + 255));

  // A second save replaces the first.
  ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 22, 100)), 0);
  std::vector<uint8_t> got;
  ASSERT_EQ(Load(got), 0);
  // The new save is shorter, 100 bytes after 3000, so anything left of the old data would show in
  // the length.
  EXPECT_EQ(got, Expected(22, 100));

  for (auto& e : fs::directory_iterator(SaveDir())) {
    std::ifstream f(e.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), {});
    // Searches each file of the save for all 16 key bytes. The length is passed because the key
    // contains zero bytes, which would end a C string early.
    EXPECT_EQ(bytes.find(std::string(reinterpret_cast<const char*>(kKeyA), 16)), std::string::npos)
        << e.path() << " holds the key";
  }
}

TEST_F(Savedata, AWriteCutHalfwayLeavesThePreviousSaveLoadable) {
  ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 1)), 0);
  // The cut falls halfway through the 3000 data bytes. The fault has to end with the save it
  // breaks, because the save with seed 3 below succeeds without anything clearing it.
  pf::utility::SetSaveWriteFault(1500);
  EXPECT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 2)), sce_err::kSavedataSaveAccessError);
  std::vector<uint8_t> got;
  ASSERT_EQ(Load(got), 0);
  // Seed 1 is the save from before the cut; seed 2 here would mean that the failed write had
  // reached the real folder.
  EXPECT_EQ(got, Expected(1));

  // The half-written copy does not stand in the way of the next save.
  ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 3)), 0);
  ASSERT_EQ(Load(got), 0);
  EXPECT_EQ(got, Expected(3));
  // The unfinished copy has been removed or reused, as the listing includes hidden entries.
  EXPECT_EQ(SavedataEntries(), std::vector<std::string>{"QXWV48261E000"});
}

TEST_F(Savedata, StickStatesGiveTheirResultAndWriteNothing) {
  struct Case {
    const char* name;
    void (*set)();
    int save, load, del, sizes;
  };
  // A removed stick fails all four requests, a full or small one only the save, and a
  // write-protected one the save and the delete. Small means four 32 KB clusters, while the new
  // save alone needs five: two for 40000 bytes of data and one each for icon, record and folder.
  const Case cases[] = {
      {"removed", [] { pf::memstick::SetInserted(false); }, sce_err::kSavedataSaveNoMs, sce_err::kSavedataLoadNoMs,
       sce_err::kSavedataDeleteNoMs, sce_err::kSavedataSizesNoMs},
      {"full", [] { pf::memstick::SetFull(true); }, sce_err::kSavedataSaveNoSpace, 0, 0, 0},
      {"small", [] { pf::memstick::SetCapacity(4 * 32768); }, sce_err::kSavedataSaveNoSpace, 0, 0, 0},
      {"write-protected", [] { pf::memstick::SetWriteProtected(true); }, sce_err::kSavedataSaveMsProtected, 0,
       sce_err::kSavedataDeleteMsProtected, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's state would block the setup save below, so the stick is reset and
    // emptied first.
    pf::memstick::Reset();
    fs::remove_all(fs::path(root_) / "PSP");
    ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 1, 3000, "E001")), 0);  // something to load
    c.set();
    EXPECT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 2, 40000)), c.save);
    EXPECT_FALSE(fs::exists(SaveDir()));
    // A refused save leaves no folder of its own, finished or partial, and does not touch the save
    // already there.
    EXPECT_EQ(SavedataEntries(), std::vector<std::string>{"QXWV48261E001"});
    std::vector<uint8_t> got;
    EXPECT_EQ(Load(got, "E001"), c.load);
    Block& sizes = NewBlock(PSP_UTILITY_SAVEDATA_SIZES, "E001");
    // Only the free-space record is asked for, so on a stick that is present the query has no
    // missing save to report.
    sizes.p.msFree = &sizes.ms_free;
    EXPECT_EQ(Run(sizes), c.sizes);
    // Comes last, because where it succeeds it removes the save that the load needs.
    EXPECT_EQ(Run(NewBlock(PSP_UTILITY_SAVEDATA_AUTODELETE, "E001")), c.del);
  }
}

TEST_F(Savedata, AStickPulledWhileTheDialogRunsReportsItRemoved) {
  Block& b = SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 1);
  ASSERT_EQ(sceUtilitySavedataInitStart(&b.p), 0);
  // The stick was there when the dialog started, so the result is the eject error and not the "no
  // stick" error that a save started without a stick gets.
  pf::memstick::SetInserted(false);
  EXPECT_EQ(sceUtilitySavedataGetStatus(), PSP_UTILITY_DIALOG_INIT);
  EXPECT_EQ(sceUtilitySavedataGetStatus(), PSP_UTILITY_DIALOG_VISIBLE);
  EXPECT_EQ(sceUtilitySavedataUpdate(1), 0);
  EXPECT_EQ(b.p.base.result, sce_err::kSavedataSaveEjectMs);
  EXPECT_TRUE(SavedataEntries().empty());
}

TEST_F(Savedata, ALoadWithAnotherKeyIsRefusedAndLeavesTheBufferAlone) {
  ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 5)), 0);
  const uint8_t kNoKey[16] = {};
  for (const uint8_t* key : {kKeyB, kNoKey}) {
    Block& l = NewBlock(PSP_UTILITY_SAVEDATA_AUTOLOAD, "E000", key);
    EXPECT_EQ(Run(l), sce_err::kSavedataLoadDataBroken);
    // The block starts zeroed, and seed 5 would put 5 in the first byte and 6 in byte 2999 (5 +
    // 2999 * 7 = 20998, modulo 256), so zeros at both ends mean that nothing was copied before the
    // refusal.
    EXPECT_EQ(l.data[0], 0);
    EXPECT_EQ(l.data[2999], 0);
  }
  std::vector<uint8_t> got;
  // The refused loads did not harm the save: its own key still opens it.
  EXPECT_EQ(Load(got, "E000", kKeyA), 0);
  EXPECT_EQ(got, Expected(5));
}

TEST_F(Savedata, DamagedSavesLoadAsBrokenDataAndMissingOnesAsNoData) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path& dir);
    int load;
  };
  // The data file is 3000 bytes long, so growing it to 3001 checks that even one extra byte counts
  // as damage. Only a missing folder means "no data"; the other damage leaves a save that is there
  // but broken.
  const Case cases[] = {
      {"data file cut short", [](const fs::path& d) { fs::resize_file(d / "SAVE.DAT", 1000); },
       sce_err::kSavedataLoadDataBroken},
      {"data file grown", [](const fs::path& d) { fs::resize_file(d / "SAVE.DAT", 3001); },
       sce_err::kSavedataLoadDataBroken},
      {"data byte changed",
       [](const fs::path& d) {
         // Opened for both reading and writing so that the file is not truncated, and only one
         // byte differs.
         std::fstream f(d / "SAVE.DAT", std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(17);
         // With seed 9, byte 17 was 9 + 17 * 7 = 128, or 0x80, so writing 0x5a does change it.
         f.put('\x5a');
       },
       sce_err::kSavedataLoadDataBroken},
      {"record cut short", [](const fs::path& d) { fs::resize_file(d / "PARAM.BIN", 100); },
       sce_err::kSavedataLoadDataBroken},
      {"data file a link", [](const fs::path& d) {
         fs::remove(d / "SAVE.DAT");
         // The link leads to a file outside the save folder; the load must refuse it and not
         // return that file's contents.
         fs::create_symlink("/etc/passwd", d / "SAVE.DAT");
       }, sce_err::kSavedataLoadDataBroken},
      {"folder gone", [](const fs::path& d) { fs::remove_all(d); }, sce_err::kSavedataLoadNoData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Saves afresh for each case, which also shows that a save can be written over the damage done
    // by the case before.
    ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 9)), 0);
    c.damage(SaveDir());
    std::vector<uint8_t> got;
    EXPECT_EQ(Load(got), c.load);
  }
}

// A save whose data file is gone but whose record is there answers "no
// file"; without its record it is broken, whatever else is left.
TEST_F(Savedata, MissingFilesOfASaveAnswerPerLoadMode) {
  struct Case {
    const char* name;
    // Empty means that the save stays whole and the load asks for a file name it does not have.
    std::vector<const char*> removed;
    int load;
  };
  const Case cases[] = {
      {"data file gone", {"SAVE.DAT"}, sce_err::kSavedataLoadNoFile},
      {"record gone", {"PARAM.BIN"}, sce_err::kSavedataLoadDataBroken},
      {"both gone, the icon left", {"SAVE.DAT", "PARAM.BIN"}, sce_err::kSavedataLoadDataBroken},
      {"nothing gone, another file asked for", {}, sce_err::kSavedataLoadNoFile},
  };
  for (int mode : {PSP_UTILITY_SAVEDATA_AUTOLOAD, PSP_UTILITY_SAVEDATA_LOAD, PSP_UTILITY_SAVEDATA_LISTLOAD}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode);
      // Starts from nothing, so a file removed in the last case cannot affect this one.
      fs::remove_all(SaveDir());
      ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 9)), 0);
      for (const char* f : c.removed) ASSERT_TRUE(fs::remove(SaveDir() / f));
      // The list mode takes its save from the list, not from saveName; with no scripted answer the
      // dialog confirms the one entry shown.
      Block& b = NewBlock(mode, mode == PSP_UTILITY_SAVEDATA_LISTLOAD ? "" : "E000");
      if (mode == PSP_UTILITY_SAVEDATA_LISTLOAD) {
        std::strcpy(b.list[0], "E000");
        b.p.saveNameList = b.list[0];
      }
      if (c.removed.empty()) std::strcpy(b.p.fileName, "OTHER.DAT");
      EXPECT_EQ(Run(b), c.load);
      // A load that fails must not report a size, even when the record that could supply it is
      // intact.
      EXPECT_EQ(b.p.dataSize, 0u);
    }
  }
}

TEST_F(Savedata, BadNamesInTheBlockAreRefusedAndWriteNothing) {
  struct Case {
    const char* name;
    void (*spoil)(SceUtilitySavedataParam& p);
  };
  // Filling the 20-byte save name or the 13-byte game name leaves no terminator, so the length
  // must be checked within the field. "param.bin" is refused although the record is PARAM.BIN, so
  // case is ignored there. The last case claims 65537 bytes in a buffer of 65536.
  const Case cases[] = {
      {"save name fills its field", [](SceUtilitySavedataParam& p) { std::memset(p.saveName, 'A', 20); }},
      {"game name fills its field", [](SceUtilitySavedataParam& p) { std::memset(p.gameName, 'Q', 13); }},
      {"save name leaves the folder", [](SceUtilitySavedataParam& p) { std::strcpy(p.saveName, "/../../x"); }},
      {"game name is a dot name", [](SceUtilitySavedataParam& p) { std::strcpy(p.gameName, ".."); }},
      {"empty save name", [](SceUtilitySavedataParam& p) { p.saveName[0] = 0; }},
      {"empty file name", [](SceUtilitySavedataParam& p) { p.fileName[0] = 0; }},
      {"file name of the record", [](SceUtilitySavedataParam& p) { std::strcpy(p.fileName, "param.bin"); }},
      {"data larger than its buffer", [](SceUtilitySavedataParam& p) { p.dataSize = p.dataBufSize + 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Block& b = SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 1);
    c.spoil(b.p);
    // Run expects the start to succeed, so a bad name is reported as the dialog's result and not
    // as an error of InitStart.
    EXPECT_EQ(Run(b), sce_err::kSavedataSaveParam);
    EXPECT_TRUE(SavedataEntries().empty());
  }
  Block& l = NewBlock(PSP_UTILITY_SAVEDATA_AUTOLOAD);
  std::memset(l.p.saveName, 'A', 20);
  // The same fault in a load gives the load's own parameter error.
  EXPECT_EQ(Run(l), sce_err::kSavedataLoadParam);
}

TEST_F(Savedata, PointersOutsideModuleMemoryFailTheRequestAndWriteNothing) {
  // Unmapped, and a buffer that starts in video memory but runs past its end.
  const uint32_t kUnmapped = 0x00001000u;
  // Just 16 bytes before the end of video memory: the first byte is valid but a longer buffer runs
  // out, so testing the start address alone would let it through.
  const uint32_t kVramTail = pf::kVramBase + pf::kVramSize - 16;
  auto raw = [](uint32_t a) { return pf::FromAddr32<uint8_t>(a); };
  struct Case {
    const char* name;
    int mode;
    int32_t want;
    // The bad pointer is a parameter because lambdas without captures are what converts to a plain
    // function pointer.
    void (*spoil)(Block& b, uint8_t* bad);
  };
  // Each case spoils one pointer, and the expected code follows the kind of request: save, load,
  // delete or sizes.
  const Case cases[] = {
      {"save data buffer", PSP_UTILITY_SAVEDATA_AUTOSAVE, sce_err::kSavedataSaveParam,
       [](Block& b, uint8_t* bad) { b.p.dataBuf = bad; }},
      {"save icon buffer", PSP_UTILITY_SAVEDATA_AUTOSAVE, sce_err::kSavedataSaveParam,
       [](Block& b, uint8_t* bad) { b.p.icon0FileData.buf = bad; }},
      {"save name list", PSP_UTILITY_SAVEDATA_LISTSAVE, sce_err::kSavedataSaveParam,
       [](Block& b, uint8_t* bad) { b.p.saveNameList = reinterpret_cast<char*>(bad); }},
      {"load data buffer", PSP_UTILITY_SAVEDATA_AUTOLOAD, sce_err::kSavedataLoadParam,
       [](Block& b, uint8_t* bad) { b.p.dataBuf = bad; }},
      {"load icon buffer", PSP_UTILITY_SAVEDATA_AUTOLOAD, sce_err::kSavedataLoadParam,
       [](Block& b, uint8_t* bad) {
         b.p.icon0FileData.buf = bad;
         b.p.icon0FileData.bufSize = 256;
       }},
      {"load name list", PSP_UTILITY_SAVEDATA_LISTLOAD, sce_err::kSavedataLoadParam,
       [](Block& b, uint8_t* bad) { b.p.saveNameList = reinterpret_cast<char*>(bad); }},
      {"delete name list", PSP_UTILITY_SAVEDATA_LISTDELETE, sce_err::kSavedataDeleteParam,
       [](Block& b, uint8_t* bad) { b.p.saveNameList = reinterpret_cast<char*>(bad); }},
      {"free-space record", PSP_UTILITY_SAVEDATA_SIZES, sce_err::kSavedataSizesParam,
       [](Block& b, uint8_t* bad) { b.p.msFree = reinterpret_cast<SceUtilitySavedataMsFreeInfo*>(bad); }},
      {"used-space record", PSP_UTILITY_SAVEDATA_SIZES, sce_err::kSavedataSizesParam,
       [](Block& b, uint8_t* bad) { b.p.utilityData = reinterpret_cast<SceUtilitySavedataUsedDataInfo*>(bad); }},
      {"save's size record", PSP_UTILITY_SAVEDATA_SIZES, sce_err::kSavedataSizesParam,
       [](Block& b, uint8_t* bad) { b.p.msData = reinterpret_cast<SceUtilitySavedataMsDataInfo*>(bad); }},
  };
  ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 1)), 0);  // something for loads and deletes to find
  const std::vector<std::string> before = SavedataEntries();
  for (uint32_t where : {kUnmapped, kVramTail}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (where == kUnmapped ? ", unmapped" : ", past video memory"));
      // The block names E001, which does not exist, so a save that got through would add an entry
      // to the listing; the list modes are given E000, which does exist.
      Block& b = SaveBlock(c.mode, 2, 3000, "E001");
      std::strcpy(b.list[0], "E000");
      b.p.saveNameList = b.list[0];
      // Every optional record is valid before one is spoiled, so the failure can only come from
      // the pointer under test.
      b.p.msFree = &b.ms_free;
      b.p.utilityData = &b.utility_data;
      b.p.msData = &b.ms_data;
      c.spoil(b, raw(where));
      EXPECT_EQ(Run(b), c.want);
      EXPECT_EQ(SavedataEntries(), before);
      // Still zero even when another record is the bad one, so the pointers are all checked before
      // the free-space record is written.
      EXPECT_EQ(b.ms_free.clusterSize, 0);  // no record filled either
    }
  }
  // When the parameter block itself runs out of mapped memory there is nowhere to store a result,
  // so InitStart returns the error directly.
  EXPECT_EQ(sceUtilitySavedataInitStart(reinterpret_cast<SceUtilitySavedataParam*>(raw(kVramTail))),
            sce_err::kUtilityInvalidParamAddr);
}

TEST_F(Savedata, ListDialogsShowTheListsOrderAndTakeTheScriptedEntry) {
  ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 40, 10, "E002")), 0);
  ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 20, 10, "E000")), 0);
  std::string err;
  // One answer for each of the three list loads below, in order: the second entry, the default
  // entry, and an entry past the end.
  ASSERT_TRUE(pf::utility::SetDialogScript("savedata select 1\nsavedata confirm\nsavedata select 2\n", err)) << err;

  // The list order, with the entries that have no save left out: E002, E000.
  auto list_load = [&]() -> Block& {
    Block& b = NewBlock(PSP_UTILITY_SAVEDATA_LISTLOAD, "");
    // E001 has no save and is dropped, so entry 0 is E002 and entry 1 is E000; numbers count the
    // entries shown, not the list's slots.
    std::strcpy(b.list[0], "E002");
    std::strcpy(b.list[1], "E001");
    std::strcpy(b.list[2], "E000");
    b.p.saveNameList = b.list[0];
    return b;
  };
  Block& second = list_load();
  ASSERT_EQ(Run(second), 0);
  // The dialog writes the chosen name back into the block, which is how the caller learns what was
  // loaded.
  EXPECT_STREQ(second.p.saveName, "E000");
  EXPECT_EQ(std::vector<uint8_t>(second.data, second.data + 10), Expected(20, 10));
  Block& first = list_load();
  ASSERT_EQ(Run(first), 0);
  EXPECT_STREQ(first.p.saveName, "E002");
  EXPECT_EQ(std::vector<uint8_t>(first.data, first.data + 10), Expected(40, 10));
  Block& beyond = list_load();
  // Entry 2 would be E000 by slot number, but past the two shown it ends as a cancel.
  EXPECT_EQ(Run(beyond), PSP_UTILITY_DIALOG_RESULT_CANCEL);  // only two shown

  // The delete dialog offers the game's saves in name order.
  ASSERT_TRUE(pf::utility::SetDialogScript("savedata select 0", err)) << err;
  // No list is given here. E002 was saved first, yet entry 0 is E000, so the order comes from the
  // names and not from the time of saving.
  Block& del = NewBlock(PSP_UTILITY_SAVEDATA_DELETE, "");
  ASSERT_EQ(Run(del), 0);
  EXPECT_STREQ(del.p.saveName, "E000");
  EXPECT_EQ(SavedataEntries(), std::vector<std::string>{"QXWV48261E002"});
}

TEST_F(Savedata, AScriptedCancelEndsTheDialogWithTheCancelResult) {
  std::string err;
  // One cancel is for the save and one for the load. The automatic save between them must not use
  // up an answer, or the load would find the queue empty and confirm.
  ASSERT_TRUE(pf::utility::SetDialogScript("savedata cancel\nsavedata cancel\n", err)) << err;
  EXPECT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_SAVE, 1)), PSP_UTILITY_DIALOG_RESULT_CANCEL);
  EXPECT_TRUE(SavedataEntries().empty());
  ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 1)), 0);  // automatic: asks nothing
  Block& l = NewBlock(PSP_UTILITY_SAVEDATA_LOAD);
  EXPECT_EQ(Run(l), PSP_UTILITY_DIALOG_RESULT_CANCEL);
  // Seed 1 would have put 1 here, so the cancelled load did not touch the buffer.
  EXPECT_EQ(l.data[0], 0);
  // Answers used up: the dialogs confirm.
  EXPECT_EQ(Run(NewBlock(PSP_UTILITY_SAVEDATA_LOAD)), 0);
}

TEST_F(Savedata, SizeQueryReportsFreeSpaceTheSavesSizeAndANewSavesSize) {
  // 40000 bytes take two 32 KB clusters, so the cluster counts below tell rounding up from
  // rounding down.
  ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 1, 40000)), 0);
  for (const char* save : {"E000", "E009"}) {
    SCOPED_TRACE(save);
    Block& b = NewBlock(PSP_UTILITY_SAVEDATA_SIZES);
    // The size of a save not yet made; it feeds the utility_data figures, while ms_data names an
    // existing save to measure.
    b.p.dataSize = 100;
    b.p.msFree = &b.ms_free;
    b.p.utilityData = &b.utility_data;
    b.p.msData = &b.ms_data;
    std::strcpy(b.ms_data.gameName, "QXWV48261");
    std::strcpy(b.ms_data.saveName, save);
    bool exists = std::strcmp(save, "E000") == 0;
    // A missing save gives the "no data" result, yet the free-space and new-save records are still
    // filled, as the checks below hold in both rounds.
    EXPECT_EQ(Run(b), exists ? 0 : sce_err::kSavedataSizesNoData);
    EXPECT_EQ(b.ms_free.clusterSize, 32768);
    // A cluster is 32768 bytes, so each free one counts for 32 KB.
    EXPECT_EQ(b.ms_free.freeSpaceKB, b.ms_free.freeClusters * 32);
    // 1 GB less the save (data 2, icon 1, record 1, folder 1) and PSP/SAVEDATA.
    EXPECT_EQ(b.ms_free.freeClusters, 32768 - 5 - 2);
    // 100 bytes of data, the record and the folder.
    EXPECT_EQ(b.utility_data.usedClusters, 3);
    // Three clusters of 32 KB. The block carries no icon, so none is counted.
    EXPECT_EQ(b.utility_data.usedSpaceKB, 96);
    EXPECT_STREQ(b.utility_data.usedSpaceStr, "96 KB");
    // The five are those taken off the free space above; for the missing save the count stays 0.
    EXPECT_EQ(b.ms_data.info.usedClusters, exists ? 5 : 0);
  }
}

TEST_F(Savedata, AutoDeleteRemovesTheSaveOnce) {
  ASSERT_EQ(Run(SaveBlock(PSP_UTILITY_SAVEDATA_AUTOSAVE, 1)), 0);
  EXPECT_EQ(Run(NewBlock(PSP_UTILITY_SAVEDATA_AUTODELETE)), 0);
  EXPECT_TRUE(SavedataEntries().empty());
  // The second delete finds nothing and says so with the delete's own code, while the load below
  // reports the same absence with the load's.
  EXPECT_EQ(Run(NewBlock(PSP_UTILITY_SAVEDATA_AUTODELETE)), sce_err::kSavedataDeleteNoData);
  std::vector<uint8_t> got;
  EXPECT_EQ(Load(got), sce_err::kSavedataLoadNoData);
}

}  // namespace
