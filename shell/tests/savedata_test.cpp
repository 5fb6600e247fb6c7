// The savedata requests and the two save images: the system data's round
// trip and its detail text, loaded saves that are refused whole, checkpoint
// directories that are broken, request kinds, play states and the keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "platform/memstick.h"
#include "shell/system/checksum.h"
#include "shell/save/memory_stick.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/save/savedata.h"
#include "shell/save/savedata_keys.h"
#include "shell/system/system_data.h"
#include "shell/tests/save_fixture.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "shell/netplay/wireless.h"

namespace {

using shelltest::Checkpoints;
using shelltest::MakeImage;
using shelltest::RunRequest;
using shelltest::SaveTest;
using shelltest::WriteEntry;

// Writes the object into a temporary stream and copies the bytes out, so the result stays valid
// after the stream is gone and two states can be compared byte by byte.
std::vector<uint8_t> FormOf(CSystemData& sd) {
  CMemoryStream s;
  s.WriteObject(sd);
  return std::vector<uint8_t>(s.GetBuffer().data(), s.GetBuffer().data() + s.GetBuffer().size());
}

// What a system-data load may change: the form and the title area.
struct Kept {
  // The form holds the serialized CSystemData and the area holds the raw title bytes. They are
  // kept apart because TitleArea() is read here as memory of its own, not through the form.
  std::vector<uint8_t> form, area;
  static Kept Now() {
    SingletonUse<CSystemData> sd;
    return {FormOf(*sd), std::vector<uint8_t>(TitleArea(), TitleArea() + kTitleAreaBytes)};
  }
  // The default comparison needs both vectors equal in length and content, so one changed byte in
  // either half makes two snapshots differ.
  bool operator==(const Kept&) const = default;
};

// Marks several parts of the state with values that depend on v, which must be a valid art index.
// Play(21) sets art[21], switch 21 and the byte to 21 % 8 = 5. Nothing is cleared first, so a
// following Play(40) adds art[40] and switch 40, while the title option becomes 40 and the byte 0.
void Play(int32_t v) {
  SingletonUse<CSystemData> sd;
  sd->raw.total = uint64_t(v);
  sd->collectibles.art[v] = 1;
  sd->collectibles.switches.data()[v % 53] = 1;
  sd->title_options[kTitleAlder][1] = v;
  TestOwnByte() = uint8_t(v % 8);
}

using Savedata = SaveTest;

TEST_F(Savedata, SystemDataComesBackAsItWasSaved) {
  Run([&] {
    Play(21);
    SavedataRequest r;
    RunRequest(r, kReqSystemAutoSave);
    ASSERT_EQ(SavedataGetError(), 0);
    // Taken once the save has finished, so a change the request itself makes to the state would
    // count as part of the expected result.
    Kept saved = Kept::Now();
    // Moves the live state away from the saved one. Without this step a load that did nothing
    // would still pass the comparison below.
    Play(40);
    RunRequest(r, kReqSystemAutoLoad);
    EXPECT_EQ(SavedataGetError(), 0);
    EXPECT_EQ(r.loaded, 1);
    EXPECT_TRUE(Kept::Now() == saved);
  });
}

TEST_F(Savedata, TheDetailTextCountsTheCollectibles) {
  Run([&] {
    {
      SingletonUse<CSystemData> sd;
      // An art entry already set here would be counted, and the first expected text needs all
      // three counts at zero.
      sd->collectibles.art[0] = 0;
    }
    PrepareSystemDataSave();
    // Counts are padded to two columns and totals to three, hence the gaps in " 0/ 53". The
    // percentage is padded too, so 0% and 10% end in the same column.
    EXPECT_STREQ(SavedataParamsForTests().sfoParam.detail,
                 "Collectibles unlocked    0%\nART:  0/414\nMUSIC:  0/428\nCHEAT:  0/ 53");
    {
      SingletonUse<CSystemData> sd;
      // The total is 414 + 428 + 53 = 895, so 90 entries give 9000 / 895 = 10.05, shown as 10%.
      for (int i = 0; i < 90; ++i) sd->collectibles.art[i] = 1;  // 90 of 895: 10.05...
    }
    PrepareSystemDataSave();
    EXPECT_STREQ(SavedataParamsForTests().sfoParam.detail,
                 "Collectibles unlocked   10%\nART: 90/414\nMUSIC:  0/428\nCHEAT:  0/ 53");
    EXPECT_STREQ(SavedataParamsForTests().sfoParam.savedataTitle, "SYSTEM DATA");
  });
}

// A loaded system-data save that is not whole is broken data: nothing of
// it is applied, and nothing on the stick changes.
TEST_F(Savedata, BadSystemDataSavesAreBrokenDataAndChangeNothing) {
  // Each spoil function gets a complete, valid save file and damages it in one way, so a refusal
  // can be traced to that damage.
  struct Case {
    const char* what;
    void (*spoil)(std::vector<uint8_t>& file);
  };
  const Case cases[] = {
      {"checksum mismatch", [](std::vector<uint8_t>& f) { f[5000] ^= 0x20; }},
      {"larger than the save buffer", [](std::vector<uint8_t>& f) { f.resize(40000, 0x5A); }},
      {"cut short", [](std::vector<uint8_t>& f) { f.resize(kTitleAreaBytes + 100); }},
      {"form refused", [](std::vector<uint8_t>& f) {
         // The form follows the title area in the file. Lengths are stored low byte first, so two
         // low bytes of 0xFF make a length of at least 65535, and the stream refuses a vector
         // longer than what it has left.
         f[kTitleAreaBytes + 240] = 0xFF;  // the art vector's length
         f[kTitleAreaBytes + 241] = 0xFF;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared outside the run because the last comparison is made after the run has ended.
    std::map<std::string, std::vector<uint8_t>> before;
    Run([&] {
      Play(33);
      SavedataRequest r;
      RunRequest(r, kReqSystemAutoSave);
      std::vector<uint8_t> file = SaveFile("E000");
      ASSERT_GT(file.size(), kTitleAreaBytes);
      c.spoil(file);
      WriteEntry("E000", file);
      // Taken after the spoiled file is in place, so a load that repaired, rewrote or deleted it
      // would show up as a difference.
      before = StickFiles();
      // The file was saved with the title option at 33 and the live state now has 12, so even a
      // partly applied load would change the snapshot.
      Play(12);
      Kept kept = Kept::Now();
      for (int32_t kind : {kReqSystemLoad, kReqSystemAutoLoad}) {
        RunRequest(r, kind);
        EXPECT_EQ(SavedataGetError(), kSdErrBroken);
        EXPECT_EQ(r.loaded, 0);
        EXPECT_TRUE(Kept::Now() == kept);
      }
    });
    EXPECT_EQ(StickFiles(), before);
  }
}

// A checkpoint entry whose directory does not describe its blocks is
// broken data wherever it is loaded; the start-up check then writes nothing.
TEST_F(Savedata, BrokenCheckpointDirectoriesAreBrokenData) {
  // The checksum covers only the bytes after the directory, up to total. The flag asks for it to
  // be computed again after the damage, so that the record cases are refused for their offsets or
  // sizes and not for the checksum.
  struct Case {
    const char* what;
    void (*spoil)(CheckpointDirectory& d);
    bool recompute_checksum;
  };
  const Case cases[] = {
      {"block inside the directory", [](CheckpointDirectory& d) { d.records[5].offset = 100; }, true},
      {"block past the total", [](CheckpointDirectory& d) { d.records[5].size = 3000; }, true},
      {"total past the image", [](CheckpointDirectory& d) { d.total = 5000; }, false},
      {"own block of another size", [](CheckpointDirectory& d) { d.records[kTitleAlder].size = 40; }, true},
      {"checksum mismatch", [](CheckpointDirectory& d) { d.checksum ^= 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::vector<uint8_t>> before;
    Run([&] {
      std::vector<uint8_t> image = MakeImage({{5, {0x55, 64}}, {17, {0x77, kTestStateBytes}}});
      CheckpointDirectory d;
      // The directory is edited in a local copy and copied back below, which avoids treating a
      // byte buffer as a struct in place.
      std::memcpy(&d, image.data(), sizeof d);
      c.spoil(d);
      // The size test keeps the checksum from reading beyond the vector when a case sets a total
      // larger than the image.
      if (c.recompute_checksum && d.total <= image.size()) {
        d.checksum = InternetChecksum(&image[kCheckpointDirectoryBytes], d.total - kCheckpointDirectoryBytes);
      }
      std::memcpy(image.data(), &d, sizeof d);
      WriteEntry("E001", image);
      before = StickFiles();
      std::memset(TestGameState(), 0x11, kTestStateBytes);
      // A copy of the checkpoint image in memory. The refused load must leave it as it is, with no
      // block from the stick mixed in.
      std::vector<uint8_t> own(CheckpointImage(), CheckpointImage() + kCheckpointImageBytes);

      SavedataRequest r;
      RunRequest(r, kReqCheckpointImageLoad);
      EXPECT_EQ(SavedataGetError(), kSdErrBroken);
      EXPECT_EQ(std::vector<uint8_t>(CheckpointImage(), CheckpointImage() + kCheckpointImageBytes), own);

      SingletonUse<CSaveController> sc;
      RunRequest(r, kReqCheckpointLoad);
      // The controller can still be working when the request has finished, so its error may be
      // read only once it is idle.
      ASSERT_TRUE(shelltest::UntilControllerIdle());
      EXPECT_EQ(sc->error, kSdErrBroken);
      EXPECT_EQ(sc->HasTitleCheckpoint(), 0);
      sc->TakePendingState();  // as the selection screen does

      RunRequest(r, kReqCheckpointStartupCheck);
      ASSERT_TRUE(shelltest::UntilControllerIdle());
      EXPECT_EQ(sc->error, kSdErrBroken);
      // The controller is shared, so the expected error is cleared and not left standing when the
      // run ends.
      sc->error = 0;
    });
    EXPECT_EQ(StickFiles(), before);
  }
}

// An entry missing its data file, its record or both reaches the shell as
// the utility answers: "no file" when only the data file is gone (the
// checkpoint error screen then takes it as an error of its own, not as
// damaged data), damaged data without the record. The questioning load
// looks for the data file first and finds no data. Nothing is written.
TEST_F(Savedata, EntriesMissingTheirFilesLoadAsTheUtilityAnswers) {
  // The three results belong, in order, to the plain system load, the auto load and the checkpoint
  // start-up check.
  struct Case {
    const char* what;
    std::vector<const char*> removed;
    int32_t load, asked_load, startup_check;
  };
  const Case cases[] = {
      {"data file gone", {"SAVE.DAT"}, kSdErrNoDisc, kSdErrNoData, kSdErrNoDisc},
      {"record gone", {"PARAM.BIN"}, kSdErrBroken, kSdErrBroken, kSdErrBroken},
      {"both gone", {"SAVE.DAT", "PARAM.BIN"}, kSdErrBroken, kSdErrNoData, kSdErrBroken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::vector<uint8_t>> before;
    Run([&] {
      SavedataRequest r;
      RunRequest(r, kReqSystemAutoSave);
      // The system entry E000 comes from a real save and the checkpoint entry E001 is written
      // directly. Both must exist in full before the loop below removes files from them.
      WriteEntry("E001", MakeImage({{17, {0x77, kTestStateBytes}}}));
      for (const char* entry : {"E000", "E001"}) {
        for (const char* f : c.removed) {
          const std::string path = root() + "/PSP/SAVEDATA/QXWV48261" + entry + "/" + f;
          // A wrong path would leave the entry whole and the case would test nothing, so a failed
          // removal stops the run.
          ASSERT_EQ(std::remove(path.c_str()), 0) << path;
        }
      }
      before = StickFiles();
      RunRequest(r, kReqSystemLoad);
      EXPECT_EQ(SavedataGetError(), c.load);
      EXPECT_EQ(r.loaded, 0);
      RunRequest(r, kReqSystemAutoLoad);
      EXPECT_EQ(SavedataGetError(), c.asked_load);
      EXPECT_EQ(r.loaded, 0);

      SingletonUse<CSaveController> sc;
      RunRequest(r, kReqCheckpointStartupCheck);
      ASSERT_TRUE(shelltest::UntilControllerIdle());
      EXPECT_EQ(sc->error, c.startup_check);
      sc->error = 0;
    });
    EXPECT_EQ(StickFiles(), before);
  }
}

// Besides the error, the phase must be back at 0, which is how a finished request looks here.
// Play(7) and Play(8) differ in every marked field; the byte, for example, goes from 7 to 0.
TEST_F(Savedata, KindsEightAndNineFinishLikeTheOthers) {
  Run([&] {
    Play(7);
    SavedataRequest r;
    RunRequest(r, kReqSystemAskedSave, 0);
    EXPECT_EQ(SavedataGetError(), 0);
    EXPECT_EQ(r.phase, 0);
    Kept saved = Kept::Now();
    Play(8);
    RunRequest(r, kReqSystemAskedLoad, 0);
    EXPECT_EQ(r.phase, 0);
    EXPECT_TRUE(Kept::Now() == saved);
  });
}

TEST_F(Savedata, WirelessPlayAndNoGameSkipRequests) {
  Run([&] {
    SavedataRequest r;
    for (int32_t state : {CSystemData::kNetRunning, CSystemData::kNetEnded}) {
      for (int32_t kind : {kReqSystemAutoSave, kReqCheckpointLoad, kReqSystemSizeQuery}) {
        SingletonUse<CSystemData>()->play_state = state;
        r.Arm(kind);
        // The very first call returns 0 with the status and the dialog kind still 0, so the
        // request was dropped without starting the utility.
        EXPECT_EQ(RunSavedataRequest(&r), 0);
        EXPECT_EQ(SavedataGetStatus(), 0);
        EXPECT_EQ(GetUtilityDialogKind(), 0);
      }
    }
    SingletonUse<CSystemData>()->play_state = CSystemData::kNoGame;
    r.Arm(kReqCheckpointStartupCheck);
    EXPECT_EQ(RunSavedataRequest(&r), 0);
    SingletonUse<CSystemData>()->play_state = CSystemData::kSinglePlayer;
    r.Arm(kReqCheckpointStartupCheck);
    // The first call returns 1 and the second 0, yet the controller is then still in its start-up
    // check. The end of a request therefore does not mean the end of the controller's work, which
    // is waited for before the run ends.
    EXPECT_EQ(RunSavedataRequest(&r), 1);  // the controller goes on alone
    EXPECT_EQ(RunSavedataRequest(&r), 0);
    EXPECT_EQ(SingletonUse<CSaveController>()->state, CSaveController::kStartupCheck);
    EXPECT_TRUE(shelltest::UntilControllerIdle());
  });
}

TEST_F(Savedata, LoadingThisTitlesCheckpointKeepsTheOthers) {
  Run([&] {
    WriteEntry("E001", MakeImage({{3, {0x33, 20}}, {17, {0x77, kTestStateBytes}}}));
    // Memory holds titles 5 and 17, the stick 3 and 17, with different fill bytes for 17. The
    // result must take 17 from the stick (0x77), keep 5 from memory and leave out 3.
    std::vector<uint8_t> own = MakeImage({{5, {0x55, 64}}, {17, {0x71, kTestStateBytes}}});
    std::memcpy(CheckpointImage(), own.data(), own.size());
    SavedataRequest r;
    RunRequest(r, kReqCheckpointTitleLoad);
    ASSERT_EQ(SavedataGetError(), 0);
    std::vector<uint8_t> image(CheckpointImage(), CheckpointImage() + kCheckpointImageBytes);
    EXPECT_EQ(Checkpoints(image), (std::map<int, int>{{5, 0x55}, {17, 0x77}}));
    // Replacing a block must also leave a directory that still passes the full check, with 17 at
    // its expected size.
    EXPECT_TRUE(CheckCheckpointDirectory(image.data(), uint32_t(image.size()), 17, kTestStateBytes));
  });
}

TEST_F(Savedata, TheKeysComeFromTheSettingsAndStayOnlyForTheOperation) {
  shelltest::Diagnostics diag;
  Run([&] {
    for (const uint8_t* key : {SystemDataKey(), CheckpointKey()}) {
      EXPECT_NE(std::memcmp(key, std::vector<uint8_t>(16).data(), 16), 0);
    }
    // The system key has four lowercase letters and the checkpoint key three nonzero bytes; the
    // rest of the 16 bytes must be zero in both.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SystemDataKey()[i] >= 'a' && SystemDataKey()[i] <= 'z');
    for (int i = 0; i < 3; ++i) EXPECT_NE(CheckpointKey()[i], 0);
    for (int i = 4; i < 16; ++i) EXPECT_EQ(SystemDataKey()[i], 0);
    for (int i = 3; i < 16; ++i) EXPECT_EQ(CheckpointKey()[i], 0);
    SavedataRequest r;
    RunRequest(r, kReqSystemAutoSave);
    RunRequest(r, kReqCheckpointAutoSave);
    // The shared parameters outlive the requests, so after both saves their key field must have
    // been cleared again.
    const uint8_t* key = SavedataParamsForTests().key;
    EXPECT_EQ(std::memcmp(key, std::vector<uint8_t>(16).data(), 16), 0);
  });
  std::string a(reinterpret_cast<const char*>(SystemDataKey()), 4);
  // Checked after the run, so that everything it reported is included; the key's letters must not
  // appear in that text.
  EXPECT_EQ(diag.text().find(a), std::string::npos);
}

}  // namespace
