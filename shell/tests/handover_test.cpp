// The hand-over block: its place and checksum, the start-up restore, and
// blocks that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <utility>

#include "console/ge.h"
#include "console/kernel.h"
#include "platform/byte_order.h"
#include "platform/exec_record.h"
#include "platform/loader_host.h"
#include "shell/system/checksum.h"
#include "shell/system/handover.h"
#include "shell/menus/ingame_menu.h"
#include "shell/files/pack_file.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/save/savedata.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"

namespace {

using shelltest::Diagnostics;
using shelltest::RunInKernel;
using shelltest::TempDisc;

// Carries a hand-over block through video memory from one module's state to the next and checks
// what the start-up makes of it. HandOver builds the block and returns the argument that goes with
// it, a test keeps or spoils the two, and Start runs the restore. When the start-up launches
// another program instead, ExecRecord reads back what was launched. System data, title area and
// checkpoint image are shared by the whole process, so tests snapshot them, overwrite them and
// compare them after Start.
constexpr uint32_t kN = 1744 + 18364;

// Compares system data by its serialised bytes, so a difference in something WriteObject leaves
// out would not show and needs a check of its own.
std::vector<uint8_t> FormOf(CSystemData& sd) {
  CMemoryStream s;
  s.WriteObject(sd);
  return std::vector<uint8_t>(s.GetBuffer().data(), s.GetBuffer().data() + s.GetBuffer().size());
}

uint8_t* Edram() { return static_cast<uint8_t*>(sceGeEdramGetAddr()); }

// Sends program starts to a record file in a temporary folder and undoes process-wide changes
// afterwards. The hand-over block is a singleton, so a corrupted mark set by one test would still
// be there for the next.
class HandoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exec_out_ = disc_.root() + "/exec.rec";
    pf::loader::SetExecOut(exec_out_);
    // Clears the full 2 MiB, so that a restore cannot succeed on a block left by an earlier test.
    std::memset(Edram(), 0, 0x200000);
  }
  void TearDown() override {
    pf::loader::SetExecOut("");
    RunInKernel([] { ClosePackFileForTests(); });
    SingletonUse<CHandoverBlock> hb;
    // The mark is held both in the block object and in its header, and clearing one leaves the
    // other set.
    hb->corrupted = 0;
    hb->header.corrupted = 0;
  }

  // StartupRestore with the argument block as the loader cuts it; false
  // when it started another program instead.
  static bool Start(std::vector<uint8_t> args) {
    const shelltest::StartResult r = shelltest::StartFromArgs(std::move(args));
    EXPECT_EQ(r.status, 0);
    return r.went_on;
  }

  // Writes a hand-over as the previous module would and returns its "Return"
  // argument block.
  std::vector<uint8_t> HandOver() {
    std::vector<uint8_t> arg;
    RunInKernel([&] {
      uint32_t len = 0;
      uint8_t* a = BuildHandover(&len);
      // Copies the bytes out, so that a test can spoil or shorten its argument without touching
      // the buffer BuildHandover returned.
      arg.assign(a, a + len);
    });
    return arg;
  }

  bool ExecRecord(pf::exec::Record& rec) {
    std::vector<uint8_t> bytes = shelltest::ReadHostFile(exec_out_);
    std::string err;
    // Removing the file makes a record count once. In the loop over refused blocks, a case that
    // launched nothing would otherwise pass on the record of the case before.
    std::filesystem::remove(exec_out_);
    return !bytes.empty() && pf::exec::Decode(bytes.data(), bytes.size(), rec, err);
  }

  TempDisc disc_;
  std::string exec_out_;
};

TEST_F(HandoverTest, BlockLiesBelowTheTopWithItsHeaderAndChecksum) {
  std::vector<uint8_t> arg = HandOver();
  // Ten bytes: "Return" in 0 to 5, its terminator in 6, the checksum in 7 and 8 with the low byte
  // first, and a zero in 9.
  ASSERT_EQ(arg.size(), 10u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(arg.data())), "Return");
  EXPECT_EQ(arg[9], 0);
  uint16_t checksum = pf::Le16(&arg[7]);
  // The block ends at 0x1E0000 and is 20108 bytes (0x4E8C) long, so it starts at offset 0x1DB174.
  const uint8_t* block = Edram() + 0x1E0000 - kN;
  EXPECT_EQ(VerifyInternetChecksum(block, kN, checksum), 1);
  int32_t title;
  // The header lies directly below the block: 20116 - 20108 leaves 8 bytes, with the title number
  // in the first four and the corrupted mark from the fifth.
  std::memcpy(&title, Edram() + 0x1E0000 - 20116, 4);
  EXPECT_EQ(title, kTestTitleNumber);
  EXPECT_EQ(Edram()[0x1E0000 - 20116 + 4], 0);  // not corrupted
  EXPECT_EQ(block[240], 0x9E);  // the form's art count
}

// Puts recognisable values in the system data, title area and checkpoint image, hands them over,
// wipes all three and expects Start to bring them back.
TEST_F(HandoverTest, ReturnRestoresWhatThePreviousModuleHandedOver) {
  std::vector<uint8_t> written, area, image;
  SystemStatsHeader header;
  {
    SingletonUse<CSystemData> sd;
    sd->raw.total = 123456789;
    sd->collectibles.art[100] = 1;
    sd->collectibles.switches.data()[35] = 1;
    sd->title_options[kTitleAlder][2] = 4;
    sd->stats_header.title_bytes[3] = 8;
    sd->title_words[5] = 55;
    written = FormOf(*sd);
    header = sd->stats_header;
  }
  // The pattern wraps at 256 (i = 86 gives 258, stored as 2) and neighbouring bytes always differ,
  // so a restore shifted by one byte would fail the comparison.
  for (size_t i = 0; i < kTitleAreaBytes; ++i) TitleArea()[i] = uint8_t(i * 3);
  // Settings in their ranges, as a module stores them.
  TitleSettingsBlock* block = reinterpret_cast<TitleSettingsBlock*>(TitleArea() + kTestBlockOffset);
  // The settings go in after the pattern, which covers the whole area and would overwrite them if
  // it came second.
  block->orientation = 2;
  block->size_mode = 1;
  block->game_level = 1;  // Hard
  TestOwnByte() = 5;
  const float factor = 0.5f;
  std::memcpy(TitleArea() + kTitleAreaBgmVolumeFactor, &factor, 4);
  std::memcpy(TitleArea() + kTitleAreaSeVolumeFactor, &factor, 4);
  // Two titles' checkpoints, and bytes past the blocks.
  for (size_t i = 0; i < kCheckpointImageBytes; ++i) CheckpointImage()[i] = uint8_t(i);
  CheckpointDirectory dir{};
  // Only used records move the offset on. With D for the directory size, titles 0 to 3 get D,
  // titles 4 to 9 get D + 40 and later ones D + 140, which is also the total; the checksum then
  // covers 140 bytes.
  uint32_t at = kCheckpointDirectoryBytes;
  for (int t = 0; t < kTitleCount; ++t) {
    dir.records[t].offset = at;
    if (t == 3 || t == 9) {
      dir.records[t].used = 1;
      dir.records[t].size = t == 3 ? 40 : 100;
      dir.records[t].game_level = 1;
      at += dir.records[t].size;
    }
  }
  dir.total = at;
  dir.checksum = InternetChecksum(CheckpointImage() + kCheckpointDirectoryBytes, at - kCheckpointDirectoryBytes);
  std::memcpy(CheckpointImage(), &dir, sizeof dir);
  {
    // As this module's start-up took it.
    SingletonUse<CSaveController> sc;
    sc->LoadImage(CheckpointImage());
  }
  // The snapshots are taken after LoadImage, so they hold whatever state it leaves, and that is
  // the state handed over.
  area.assign(TitleArea(), TitleArea() + kTitleAreaBytes);
  image.assign(CheckpointImage(), CheckpointImage() + kCheckpointImageBytes);
  std::vector<uint8_t> arg = HandOver();

  // The next module starts from fresh values.
  {
    SingletonUse<CSystemData> sd;
    CSystemData fresh;
    CMemoryStream s;
    s.WriteObject(fresh);
    // Loading the form of a fresh object resets what the form carries. The stats header and the
    // title word are cleared by hand, as the test checks them apart from the form.
    sd->Load(s);
    std::memset(&sd->stats_header, 0, sizeof sd->stats_header);
    sd->title_words[5] = 0;
  }
  // With both areas zeroed, a later match can only come from the block in video memory.
  std::memset(TitleArea(), 0, kTitleAreaBytes);
  std::memset(CheckpointImage(), 0, kCheckpointImageBytes);

  ASSERT_TRUE(Start(arg));
  SingletonUse<CSystemData> sd;
  EXPECT_EQ(FormOf(*sd), written);
  EXPECT_EQ(std::memcmp(&sd->stats_header, &header, sizeof header), 0);
  EXPECT_EQ(sd->title_words[5], 55);
  EXPECT_EQ(sd->launched_by_menu, 1);
  EXPECT_EQ(sd->play_state, CSystemData::kNoGame);
  EXPECT_EQ(GetTitleGameLevel(), 1);
  EXPECT_EQ(std::vector<uint8_t>(CheckpointImage(), CheckpointImage() + kCheckpointImageBytes), image);
  EXPECT_EQ(std::memcmp(TitleArea(), area.data(), kTitleAreaBytes), 0);
}

// A refused block restarts the menu program with "Reboot" and changes
// nothing the module keeps.
TEST_F(HandoverTest, RefusedBlocksRebootTheMenuProgramAndChangeNothing) {
  struct Case {
    const char* what;
    // Spoils the block in video memory; may change the checksum argument.
    std::function<void(uint8_t* block, std::vector<uint8_t>& arg)> spoil;
  };
  // Overwrites bytes 7 and 8 of the argument, just past the terminator of "Return".
  auto set_checksum = [](std::vector<uint8_t>& arg, uint16_t c) {
    pf::PutLe16(&arg[7], c);
  };
  // The cases that call set_checksum do so after spoiling the block, so argument and block agree
  // and a plain mismatch cannot be the ground for refusal. The others break that agreement or cut
  // the argument short.
  const Case cases[] = {
      {"all zero", [&](uint8_t* b, std::vector<uint8_t>& arg) {
         std::memset(b, 0, kN);
         set_checksum(arg, InternetChecksum(b, kN));
       }},
      {"wrong checksum", [&](uint8_t*, std::vector<uint8_t>& arg) { arg[7] ^= 1; }},
      {"changed byte", [&](uint8_t* b, std::vector<uint8_t>&) { b[500] ^= 0x40; }},
      {"huge vector length", [&](uint8_t* b, std::vector<uint8_t>& arg) {
         // Sets all 32 bits of the count at offset 240. As the checksum is made to match, the
         // length itself has to be refused.
         b[240] = 0xFF, b[241] = 0xFF, b[242] = 0xFF, b[243] = 0xFF;
         set_checksum(arg, InternetChecksum(b, kN));
       }},
      {"form of another length", [&](uint8_t* b, std::vector<uint8_t>& arg) {
         // A block written with a 10-entry art vector: 404 bytes shorter.
         std::vector<uint8_t> other(b + 404, b + kN);
         std::memset(b, 0, kN);
         std::memcpy(b + 404, other.data(), other.size());
         b[404 + 240] = 10, b[404 + 241] = 0;
         set_checksum(arg, InternetChecksum(b, kN));
       }},
      {"checksum byte missing", [&](uint8_t*, std::vector<uint8_t>& arg) { arg.resize(7); }},
  };
  for (const Case& c : cases) {
    // Each case needs a new block, because the one before was spoilt in place.
    std::vector<uint8_t> arg = HandOver();
    c.spoil(Edram() + 0x1E0000 - kN, arg);
    std::vector<uint8_t> form, area, image;
    {
      SingletonUse<CSystemData> sd;
      // This and the two bytes below are set after the hand-over was built, so the first case's
      // block lacks them and a partly applied block would show.
      sd->collectibles.music[7] = 1;  // what this module holds
      form = FormOf(*sd);
    }
    TitleArea()[5] = 0x5A;
    CheckpointImage()[5] = 0xA5;
    area.assign(TitleArea(), TitleArea() + kTitleAreaBytes);
    image.assign(CheckpointImage(), CheckpointImage() + kCheckpointImageBytes);

    Diagnostics diag;
    EXPECT_FALSE(Start(arg)) << c.what;
    // The text is matched letter for letter, so its spelling has to stay the same as in the
    // start-up code.
    EXPECT_TRUE(diag.Contains("Waring : Receive Data Is Corrupted!\n")) << c.what;
    pf::exec::Record rec;
    ASSERT_TRUE(ExecRecord(rec)) << c.what;
    EXPECT_EQ(rec.path, kMenuProgramPath) << c.what;
    // The argument includes its terminator, seven bytes in all.
    EXPECT_EQ(rec.args, (std::vector<uint8_t>{'R', 'e', 'b', 'o', 'o', 't', 0})) << c.what;
    SingletonUse<CSystemData> sd;
    EXPECT_EQ(FormOf(*sd), form) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(TitleArea(), TitleArea() + kTitleAreaBytes), area) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(CheckpointImage(), CheckpointImage() + kCheckpointImageBytes), image)
        << c.what;
    SingletonUse<CHandoverBlock> hb;
    EXPECT_EQ(hb->corrupted, 1) << c.what;
    // Cleared within the loop too, since the next case expects to find 1 and would accept a mark
    // left over from this one.
    hb->corrupted = 0;
    hb->header.corrupted = 0;
  }
}

TEST_F(HandoverTest, RebootAndOtherArgumentsStartWithoutABlock) {
  for (const char* a : {"Reboot", "Other", ""}) {
    // The 0x77 fill makes sure that the defaults and zeros checked below were written by this
    // start and not left from before.
    std::memset(TitleArea(), 0x77, kTitleAreaBytes);
    std::memset(CheckpointImage(), 0x77, kCheckpointImageBytes);
    ASSERT_TRUE(Start(shelltest::ArgBlock(a))) << a;
    SingletonUse<CSystemData> sd;
    EXPECT_EQ(sd->launched_by_menu, std::string(a) == "Reboot" ? 1 : 0) << a;
    EXPECT_EQ(GetSettingsResetFlag(), 1) << a;
    EXPECT_EQ(GetTitleGameLevel(), 0) << a;
    EXPECT_EQ(GetScreenSizeMode(), 2) << a;
    EXPECT_EQ(CheckpointImage()[0], 0) << a;
    EXPECT_EQ(CheckpointImage()[4095], 0) << a;
    // No record is expected, so the contents do not matter; the temporary just gives ExecRecord an
    // object to refer to until the statement ends.
    EXPECT_FALSE(ExecRecord(*std::make_unique<pf::exec::Record>())) << a;
  }
}

TEST_F(HandoverTest, RebootDiscStartsTheBootProgramWithCallbacksHeld) {
  bool went_on = false;
  ASSERT_EQ(RunInKernel([&] {
              CreateCBWatchThread();
              // Gives the callback thread 20 ms to run before the reboot. RebootDisc must not
              // return, which went_on shows by staying false.
              sceKernelDelayThread(20000);
              RebootDisc();
              went_on = true;
            }),
            0);
  EXPECT_FALSE(went_on);
  EXPECT_TRUE(CallbacksHeld());
  pf::exec::Record rec;
  ASSERT_TRUE(ExecRecord(rec));
  EXPECT_EQ(rec.path, kBootProgramPath);
  EXPECT_TRUE(rec.args.empty());
}

TEST_F(HandoverTest, ExitRequestEndsTheProgramBeforeTheNextScreen) {
  bool went_on = false;
  ASSERT_EQ(RunInKernel([&] {
              SingletonUse<CInGameMenu> menu;
              EXPECT_EQ(menu->OpenNextScreen(), 0);  // nothing queued
              // Posts 1 to 11 into ten slots, so slot 9 ends up holding 10.
              for (int i = 0; i < 11; ++i) PostScreenRequest(i + 1);  // the eleventh is dropped
              EXPECT_EQ(menu->requestQueue[9], 10);
              EXPECT_EQ(menu->OpenNextScreen(), 1);
              SingletonUse<CSystemData> sd;
              sd->exit_request = 1;
              menu->OpenNextScreen();
              went_on = true;
            }),
            0);
  EXPECT_FALSE(went_on);
  pf::exec::Record rec;
  EXPECT_FALSE(ExecRecord(rec));  // exiting starts no program
  SingletonUse<CSystemData> sd;
  // The system data and the menu outlive the test, so the exit request, the queued ids (-1 marks a
  // free slot) and the open screens are all undone here.
  sd->exit_request = 0;
  SingletonUse<CInGameMenu> menu;
  for (int32_t& id : menu->requestQueue) id = -1;
  while (menu->topLevel >= 0) menu->CloseTopScreen();
}

}  // namespace
