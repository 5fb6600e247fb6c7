// Stream files: the slot table, chunked reads through the bounce buffer,
// reopening at the stored position after disc errors, waiting for the drive,
// and the shut-down that stops late callers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/errors.h"
#include "console/io.h"
#include "console/kernel.h"
#include "platform/io_host.h"
#include "platform/kern.h"
#include "platform/umd_host.h"
#include "shell/graphics/loading_screen.h"
#include "shell/system/startup.h"
#include "shell/files/stream_file.h"
#include "shell/tests/support.h"

namespace {

// The bytes of i * 7 alone repeat every 256, so i >> 9 is added to make blocks differ: byte 0 is
// 0, byte 512 is 1 and byte 8192 is 16. A chunk stored 512 bytes off its place therefore fails the
// comparison. The whole pattern repeats only after 131072 bytes.
std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t(i * 7 + (i >> 9));
  return v;
}

// Gives each test its own disc folder with one file of 500000 bytes, and keeps the same bytes in
// data_ to compare reads against.
class StreamFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = Pattern(500000);
    disc_.Write("PSP_GAME/USRDIR/DATA/BIG.BIN", data_);
  }
  static constexpr const char* kBig = "disc0:/PSP_GAME/USRDIR/DATA/BIG.BIN";
  shelltest::TempDisc disc_;
  std::vector<uint8_t> data_;
};

TEST_F(StreamFileTest, OpenChecksPrefixPathLengthAndFreeSlots) {
  shelltest::RunInKernel([&] {
    CreateUmdIoSema();
    EXPECT_EQ(StreamFileOpen("ms0:/PSP_GAME/USRDIR/DATA/BIG.BIN", 0, 0), -1);
    EXPECT_EQ(StreamFileOpen(nullptr, 0, 0), -1);
    // 307 characters with the prefix. It is refused with -1 like a bad prefix, while a path that
    // is well formed but missing gives the drive's own error code.
    std::string long_path = "disc0:/" + std::string(300, 'A');
    EXPECT_EQ(StreamFileOpen(long_path.c_str(), 0, 0), -1);
    EXPECT_EQ(StreamFileOpen("disc0:/PSP_GAME/USRDIR/DATA/NONE.BIN", 0, 0), sce_err::kErrnoNotFound);
    // The missing file left its slot free: all eight open.
    std::vector<int> slots;
    for (int i = 0; i < kStreamFileSlots; ++i) slots.push_back(StreamFileOpen(kBig, 0, 0));
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // The table is full, so this fails for want of a slot and not for its prefix: the same path
    // opens once slot 3 is free, and gets that very slot.
    EXPECT_EQ(StreamFileOpen("host0:/PSP_GAME/USRDIR/DATA/BIG.BIN", 0, 0), -1);
    EXPECT_EQ(StreamFileClose(3), 0);
    EXPECT_EQ(StreamFileOpen("host0:/PSP_GAME/USRDIR/DATA/BIG.BIN", 0, 0), 3);
    for (int s : slots) StreamFileClose(s);
    EXPECT_EQ(StreamFileClose(-1), -1);
    EXPECT_EQ(StreamFileClose(8), -1);
  });
}

TEST_F(StreamFileTest, ReadsInChunksAndRecoversFromAReadError) {
  shelltest::RunInKernel([&] {
    CreateUmdIoSema();
    int s = StreamFileOpen(kBig, 0, 0);
    ASSERT_GE(s, 0);
    std::vector<uint8_t> got(data_.size());
    ASSERT_EQ(StreamFileRead(s, got.data(), 100), 100);
    // A bad stretch: the file is reopened at byte 100 and the read goes on.
    pf::io::ScriptReadErrors(2, sce_err::kErrnoIo);
    // 100 + 499900 is the whole file, so the count must be complete despite the two scripted
    // errors. Comparing the whole buffer then shows that the reopen neither repeated nor skipped a
    // byte.
    EXPECT_EQ(StreamFileRead(s, got.data() + 100, 499900), 499900);
    EXPECT_EQ(got, data_);
    EXPECT_EQ(StreamFileRead(s, got.data(), 10), 0);  // at the end
    EXPECT_EQ(StreamFileSeek(s, -1000, PSP_SEEK_END), 499000);
    // From 499000 only 1000 bytes are left, so a request for 5000 comes back short and is no
    // error.
    EXPECT_EQ(StreamFileRead(s, got.data(), 5000), 1000);
    EXPECT_EQ(StreamFileSeek(s, 4, PSP_SEEK_SET), 4);
    EXPECT_EQ(StreamFileRead(s, got.data(), 1), 1);
    EXPECT_EQ(got[0], data_[4]);
    StreamFileClose(s);
    // A closed slot reads as 0 bytes, just like the end of a file, whereas a seek on it gives -1.
    // Only a slot number outside the table makes the read itself return -1.
    EXPECT_EQ(StreamFileRead(s, got.data(), 1), 0);
    EXPECT_EQ(StreamFileSeek(s, 0, PSP_SEEK_SET), -1);
    EXPECT_EQ(StreamFileRead(-2, got.data(), 1), -1);
  });
}

TEST_F(StreamFileTest, AsyncReadsAdvanceTheStoredPosition) {
  shelltest::RunInKernel([&] {
    int s = StreamFileOpen(kBig, 0, 0);
    std::vector<uint8_t> got(8192);
    ASSERT_EQ(StreamFileReadAsync(s, got.data(), 4096), 0);
    SceInt64 n = -1;
    // A poll gives 1 while the read is under way; the loop ends on another result, and n then
    // holds the byte count.
    int polls = 0;
    while (StreamFilePollAsync(s, &n) == 1) ++polls;
    EXPECT_GT(polls, 0);  // the read takes time on the clock
    EXPECT_EQ(n, 4096);
    // No seek comes between the two reads, so this one depends on the first having moved the
    // position to 4096.
    ASSERT_EQ(StreamFileReadAsync(s, got.data() + 4096, 4096), 0);
    EXPECT_EQ(StreamFileWaitAsync(s, &n), 0);
    EXPECT_EQ(n, 4096);
    EXPECT_EQ(std::vector<uint8_t>(data_.begin(), data_.begin() + 8192), got);
    // A reopen after an error restores the position the async reads left.
    pf::io::ScriptReadErrors(1, sce_err::kErrnoIo);
    // The reopen must seek to 8192, where the byte is 16. A position that missed both async reads
    // would give byte 0, which is 0, and one that missed the second would give byte 4096, which is
    // 8.
    uint8_t b = 0;
    EXPECT_EQ(StreamFileRead(s, &b, 1), 1);
    EXPECT_EQ(b, data_[8192]);
    StreamFileClose(s);
    // A closed slot polls as 1, the same as a read still under way, so a loop that waits for
    // another value must not outlive the slot.
    EXPECT_EQ(StreamFilePollAsync(s, &n), 1);
  });
}

TEST_F(StreamFileTest, OpenWaitsForTheDriveInTenMillisecondSteps) {
  shelltest::RunInKernel([&] {
    pf::umd::ScriptNotReady(3);
    uint64_t t0 = pf::kern::Now();
    int s = StreamFileOpen(kBig, 0, 0);
    EXPECT_GE(s, 0);
    // The bound is a single step of 10000 microseconds, although three refusals are scripted, so
    // the test does not fix how many of them one open meets.
    EXPECT_GE(pf::kern::Now() - t0, 10000u);
    StreamFileClose(s);
  });
}

TEST_F(StreamFileTest, OpenDrawsALoadingFrameWhileTheLoadingScreenRuns) {
  shelltest::RunInKernel([&] {
    ResetLoadingScreenForTests();
    StreamFileClose(StreamFileOpen(kBig, 0, 0));  // no loading screen yet: nothing drawn
    EXPECT_FALSE(GetLoadingScreenState().display_up);
    SetLoadingProgressStep(0.25f);
    DrawLoadingScreen();
    StreamFileClose(StreamFileOpen(kBig, 0, 0));
    // Two frames of 0.25 each: one from DrawLoadingScreen and one from the open. After
    // EndLoadingScreen a further open must leave the value at 0.5.
    EXPECT_FLOAT_EQ(GetLoadingScreenState().progress, 0.5f);
    EndLoadingScreen();
    StreamFileClose(StreamFileOpen(kBig, 0, 0));
    EXPECT_FLOAT_EQ(GetLoadingScreenState().progress, 0.5f);
    ResetLoadingScreenForTests();
  });
}

TEST_F(StreamFileTest, ShutdownClosesSlotsAndStopsLateCallers) {
  bool reached_after = false;
  int status = shelltest::RunInKernel([&] {
    CreateUmdIoSema();
    int s = StreamFileOpen(kBig, 0, 0);
    ASSERT_GE(s, 0);
    int open_before = pf::io::OpenDescriptors();
    // The slot number is copied because it is a local of the body, while reached_after lives in
    // the test's own frame and can be read after the run. The delay of 1000 microseconds puts the
    // read after the shutdown.
    shelltest::SpawnThread("late", 40, [&, s] {
      sceKernelDelayThread(1000);
      uint8_t b;
      StreamFileRead(s, &b, 1);
      reached_after = true;
    });
    StreamFileShutdown();
    // One slot was open, so exactly one descriptor must be gone.
    EXPECT_EQ(pf::io::OpenDescriptors(), open_before - 1);
    sceKernelDelayThread(5000);
    pf::kern::StopRun(0);  // the late reader sleeps for good
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(reached_after);
}

}  // namespace
