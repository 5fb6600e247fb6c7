// The file loader and the pack file: lookups, piecewise reads, the drive's
// hiccups, and pack files that are not well formed.
#include <gtest/gtest.h>

#include <cstring>

#include "console/kernel.h"
#include "platform/io_host.h"
#include "platform/kern.h"
#include "shell/files/file_loader.h"
#include "shell/files/pack_file.h"
#include "shell/files/pack_format.h"
#include "shell/system/startup.h"
#include "shell/tests/support.h"
#include "tools/packfile/packfile.h"

namespace {

using shelltest::Diagnostics;
using shelltest::RunInKernel;
using shelltest::TempDisc;

// Byte i is seed + 7 * i, cut to eight bits. As 7 is odd, no value comes twice within 256 bytes,
// so data read from an offset that is wrong by less than 256 does not compare equal.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t(seed + i * 7);
  return v;
}

// Builds the pack image in memory with DATA as the name of its root, which is why the lookups
// below put "DATA/" before the names listed here. The two files called LOADING.AIM differ in size,
// 300 and 20, so a returned size tells which one was found. The test of bad packs expects LOADING
// to be the first directory record, so keep it there when adding files.
std::vector<uint8_t> SamplePack() {
  std::vector<packfile::Entry> files = {
      {"LOADING/LOADING.AIM", Pattern(300, 1)},
      {"TOP.MES", Pattern(10, 2)},
      {"WINDOW/USA/KYARAMOJI.AIM", Pattern(64, 3)},
      {"MES/LOADING.AIM", Pattern(20, 4)},  // same name, another folder
  };
  std::vector<uint8_t> pack;
  std::string err;
  EXPECT_TRUE(packfile::Build("DATA", files, pack, err)) << err;
  return pack;
}

const std::string kPackPath = "PSP_GAME/USRDIR/DATA.DPC";

class PackFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Pack and loader state outlives a test, so both are put back here. The closing runs inside a
    // kernel run of its own, and the loader's reset comes last, once no slot is open.
    RunInKernel([] {
      ClosePackFileForTests();
      for (int i = 0; i < kFileLoaderSlots; ++i) CloseFile(i);
    });
    FileLoaderResetForTests();
  }
  // Opens the pack of `disc` inside a run and runs `body`.
  void WithPack(std::function<void()> body) {
    // A failed ASSERT here only returns from WithPack; the test that called it goes on. The
    // lambdas take their captures by reference, which holds because the run ends before this call
    // returns.
    ASSERT_EQ(RunInKernel([&] {
                CreateUmdIoSema();
                ClosePackFileForTests();  // a fresh start, its faults reported again
                OpenPackFile("DATA.DPC");
                body();
              }),
              0);
  }
  // The test framework builds a new fixture for each test, so files written by one test are not on
  // the disc of the next.
  TempDisc disc;
};

TEST_F(PackFileTest, LookupsFindTheSameEntryWhateverTheSpelling) {
  disc.Write(kPackPath, SamplePack());
  WithPack([] {
    ASSERT_TRUE(PackFileIsOpen());
    std::vector<uint8_t> a(300), b(300);
    ForgetPackEntry();
    // A null buffer asks for the size only and leaves the read position alone: the next call, with
    // no forgetting between, still gets all 300 bytes. A length of 0 with a buffer reads the whole
    // file.
    EXPECT_EQ(ReadPackFile("data\\loading\\loading.aim", nullptr, 0), 300);
    EXPECT_EQ(ReadPackFile("data\\loading\\loading.aim", a.data(), 0), 300);
    // Without this the second spelling could be answered from the remembered entry, and the search
    // itself would go untested.
    ForgetPackEntry();
    EXPECT_EQ(ReadPackFile("DATA/LOADING/LOADING.AIM", b.data(), 0), 300);
    EXPECT_EQ(a, Pattern(300, 1));
    EXPECT_EQ(b, a);

    // A root file, and a file two folders deep.
    ForgetPackEntry();
    EXPECT_EQ(ReadPackFile("DATA/TOP.MES", nullptr, 0), 10);
    ForgetPackEntry();
    std::vector<uint8_t> deep(64);
    EXPECT_EQ(ReadPackFile("DATA/WINDOW/USA/KYARAMOJI.AIM", deep.data(), 0), 64);
    EXPECT_EQ(deep, Pattern(64, 3));

    // Names that are not there.
    for (const char* p : {"OTHER/TOP.MES", "DATA/NONE/LOADING.AIM", "DATA/TOP.ME", "DATA/TOP.MESS",
                          "DATA/LOADING/", "DATATOP.MES", "DAT/TOP.MES"}) {
      // A remembered TOP.MES would also answer for OTHER/TOP.MES, since folders are not compared,
      // so each wrong name has to start from nothing.
      ForgetPackEntry();
      EXPECT_EQ(ReadPackFile(p, nullptr, 0), 0) << p;
    }
  });
}

TEST_F(PackFileTest, AThreePartPathGoesThroughTheRootADirectoryAndOneOfItsFiles) {
  disc.Write(kPackPath, SamplePack());
  WithPack([] {
    const struct {
      const char* path;
      int size;
    } cases[] = {
        {"DATA/LOADING/LOADING.AIM", 300},
        {"DATA/MES/LOADING.AIM", 20},
        {"DATA/LOADINGS/LOADING.AIM", 0},  // only begins with a directory's name
        {"DATA/LOAD/LOADING.AIM", 0},
        {"DATA/LOADING/LOADING.AI", 0},    // a prefix of a stored name
        {"DATA/LOADING/LOADING.AIMS", 0},
        {"DATA/TOP.MES/LOADING.AIM", 0},   // a file is no directory
        {"DATAS/LOADING/LOADING.AIM", 0},  // not the root's name
        {"LOADING/LOADING.AIM", 0},
        {"DATA/WINDOW/LOADING.AIM", 0},    // a directory of the root, not the file's
    };
    for (const auto& c : cases) {
      // The first two cases share their last name. With the entry of the first still remembered,
      // the second could give 300 where 20 is due.
      ForgetPackEntry();
      EXPECT_EQ(FindPackEntry(c.path, nullptr, 0), c.size) << c.path;
    }
  });
}

TEST_F(PackFileTest, PiecesContinueWhereThePreviousReadStopped) {
  disc.Write(kPackPath, SamplePack());
  WithPack([] {
    const std::vector<uint8_t> whole = Pattern(300, 1);
    // The three sizes add up to the file's 300 bytes, so the reads start at 0, 32 and 132 and the
    // last one ends exactly at the end.
    uint8_t head[32], mid[100], tail[168];
    ForgetPackEntry();
    EXPECT_EQ(ReadPackFile("DATA/LOADING/LOADING.AIM", head, sizeof head), 32);
    EXPECT_EQ(ReadPackFile("DATA/LOADING/LOADING.AIM", mid, sizeof mid), 100);
    EXPECT_EQ(ReadPackFile("DATA/LOADING/LOADING.AIM", tail, sizeof tail), 168);
    EXPECT_EQ(std::memcmp(head, whole.data(), 32), 0);
    EXPECT_EQ(std::memcmp(mid, whole.data() + 32, 100), 0);
    EXPECT_EQ(std::memcmp(tail, whole.data() + 132, 168), 0);

    // The remembered entry goes by its last name only: forgetting it first
    // finds the other folder's file of the same name.
    ForgetPackEntry();
    EXPECT_EQ(ReadPackFile("DATA/MES/LOADING.AIM", nullptr, 0), 20);
    // The size query just above has made the MES file the remembered entry, so the seek and the
    // read after it work on that file.
    EXPECT_GT(SeekPackFile("DATA/MES/LOADING.AIM", 4), 4);
    uint8_t four[4];
    EXPECT_EQ(ReadPackFile("DATA/MES/LOADING.AIM", four, 4), 4);
    // Byte 4 of this pattern is 4 + 4 * 7 = 32. A value of 4 would mean that the read began at the
    // start in spite of the seek.
    EXPECT_EQ(four[0], Pattern(20, 4)[4]);
  });
}

TEST_F(PackFileTest, AMissingPackIsNotOpenAndReadsGiveNothing) {
  // Set up ahead of WithPack because the messages checked below are raised while the pack is being
  // opened.
  Diagnostics diag;
  WithPack([] {
    EXPECT_FALSE(PackFileIsOpen());
    EXPECT_EQ(ReadPackFile("DATA/TOP.MES", nullptr, 0), 0);
  });
  EXPECT_TRUE(diag.Contains("OpenFile Failed!!"));
  EXPECT_TRUE(diag.Contains("DATA.DPC: cannot be opened")) << diag.text();
}

// Each case damages a fresh copy of a good pack. Faults in the root or a cut image stop the pack
// from opening at all; faults inside one listing or record let it open and show only when that
// file is looked up, leaving the other files readable.
TEST_F(PackFileTest, BadPackFilesAreRefusedWithADiagnostic) {
  const std::vector<uint8_t> good = SamplePack();
  // The first directory record starts at byte 272 and holds its listing's position at +260, that
  // is at byte 532. The position counts from the start of the image, so the cases use it directly
  // as an index: the counts lie at `listing` and the first file record at `listing + 8`.
  uint32_t listing = packfmt::Le32(&good[272 + 260]);  // LOADING's listing
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
    bool opens;       // the directory itself is taken
    const char* diag;
  };
  const Case cases[] = {
      {"truncated pack", [](std::vector<uint8_t>& p) { p.resize(600); }, false, "DATA.DPC: "},
      {"shorter than the root", [](std::vector<uint8_t>& p) { p.resize(100); }, false, "DATA.DPC: "},
      {"root counts past the image",
       [](std::vector<uint8_t>& p) { packfmt::PutLe32(&p[264], 0x00FFFFFF); }, false, "DATA.DPC: "},
      {"listing offset past the image",
       [](std::vector<uint8_t>& p) { packfmt::PutLe32(&p[272 + 260], 0xFFFFFFF0u); }, true, "outside the directory"},
      {"listing counts past the image",
       [listing](std::vector<uint8_t>& p) { packfmt::PutLe32(&p[listing], 0x10000000); }, true,
       "outside the directory"},
      {"file data past the end",
       [listing](std::vector<uint8_t>& p) { packfmt::PutLe32(&p[listing + 8 + 264], 0x7FFFFF00); }, true,
       "past the end of the file"},
      {"name without a NUL",
       [listing](std::vector<uint8_t>& p) { std::memset(&p[listing + 8], 'A', 256); }, true, ""},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> p = good;
    c.spoil(p);
    disc.Write(kPackPath, p);
    Diagnostics diag;
    WithPack([&] {
      EXPECT_EQ(PackFileIsOpen(), c.opens) << c.what;
      // The fill differs from the file's first byte, which is 1, so a refused read that still
      // copied data would be noticed.
      std::vector<uint8_t> buf(300, 0xEE);
      ForgetPackEntry();
      EXPECT_EQ(ReadPackFile("DATA/LOADING/LOADING.AIM", buf.data(), 0), 0) << c.what;
      EXPECT_EQ(buf[0], 0xEE) << c.what;
      // Everything else of a taken directory is still found.
      if (c.opens) {
        ForgetPackEntry();
        EXPECT_EQ(ReadPackFile("DATA/TOP.MES", nullptr, 0), 10) << c.what;
      }
      ClosePackFileForTests();
    });
    EXPECT_TRUE(diag.Contains(c.diag)) << c.what << ": " << diag.text();
  }
}

TEST_F(PackFileTest, FileLoaderHasThreeSlots) {
  disc.Write("PSP_GAME/USRDIR/A.BIN", Pattern(16, 0));
  WithPack([] {
    int h[3];
    // No pack is written in this test, so none of the slots is taken beforehand. The lowest free
    // slot is handed out: 0, 1, 2, then -1 when all are in use, and 1 again once that one is
    // closed.
    for (int& x : h) x = OpenFileByPath("a.bin");
    EXPECT_EQ(h[0], 0);
    EXPECT_EQ(h[2], 2);
    EXPECT_EQ(OpenFileByPath("a.bin"), -1);
    CloseFile(1);
    EXPECT_EQ(OpenFileByPath("a.bin"), 1);
    uint8_t b;
    // A bad handle is answered, not followed: reads give 0 and seeks give -1, whether the number
    // is out of range or names a closed slot.
    EXPECT_EQ(ReadFile(7, &b, 1), 0);  // not a handle
    EXPECT_EQ(SeekFile(-1, 0), -1);
    CloseFile(0);
    EXPECT_EQ(ReadFile(0, &b, 1), 0);  // closed
  });
}

TEST_F(PackFileTest, AReadErrorReopensAndGoesOnWhereItStopped) {
  disc.Write("PSP_GAME/USRDIR/A.BIN", Pattern(64, 9));
  WithPack([] {
    int h = OpenFileByPath("A.BIN");
    uint8_t first[10], rest[54];
    EXPECT_EQ(ReadFile(h, first, 10), 10);
    // The errors are set after the first read so that the position is 10 when they strike. A
    // reopened file starts at 0, so the loader has to seek back to 10; otherwise the rest would
    // begin with 9 again instead of 9 + 10 * 7 = 79.
    pf::io::ScriptReadErrors(2, sce_err::kErrnoIo);
    EXPECT_EQ(ReadFile(h, rest, 54), 54);
    std::vector<uint8_t> all(first, first + 10);
    all.insert(all.end(), rest, rest + 54);
    EXPECT_EQ(all, Pattern(64, 9));
    // 10 + 54 bytes were delivered, and the failed attempts must not have moved the position.
    EXPECT_EQ(FileLoaderSlotState(h).position, 64u);
    EXPECT_EQ(GetFileSize(h), 64u);
  });
}

// After the shut-down a caller parks; only a caller that holds the disc
// semaphore gives it back, so whoever holds it keeps it.
TEST_F(PackFileTest, ShutDownParksCallersWithoutFreeingAnotherThreadsSemaphore) {
  disc.Write("PSP_GAME/USRDIR/A.BIN", Pattern(8, 0));
  int after_park = 0;
  SceKernelSemaInfo info{};
  ASSERT_EQ(RunInKernel([&] {
              CreateUmdIoSema();
              // The file is opened before the shut-down, since a loader call made after it would
              // park this thread too.
              int h = OpenFileByPath("A.BIN");
              ShutDownFileLoader();
              // The holder is started before the reader and at the same priority, so that it has
              // the semaphore by the time the reader parks.
              shelltest::SpawnThread("holder", 20, [] {
                UmdIoLock();
                sceKernelDelayThread(100000);
                UmdIoUnlock();
              });
              shelltest::SpawnThread("reader", 20, [&, h] {
                uint8_t b;
                ReadFile(h, &b, 1);
                // Reached only if ReadFile returns, so the count stays 0 while the reader is
                // parked.
                ++after_park;
              });
              // Half of the holder's 100000 us sleep, so the status is taken while the semaphore
              // is still held.
              sceKernelDelayThread(50000);  // the holder sleeps with the semaphore
              // The kernel call expects the caller to fill in the structure's size first.
              info.size = sizeof info;
              sceKernelReferSemaStatus(UmdIoSemaId(), &info);
              // The parked reader never finishes, so the run has to be stopped by hand; the 0 is
              // what RunInKernel then returns.
              pf::kern::StopRun(0);
            }),
            0);
  EXPECT_EQ(after_park, 0);
  // A count above 0 would mean that the parking reader had released a semaphore it did not hold.
  EXPECT_EQ(info.currentCount, 0);
}

}  // namespace
