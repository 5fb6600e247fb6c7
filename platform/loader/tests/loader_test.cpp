// The program loader: the exec record it leaves, and the record's checks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/kernel.h"
#include "console/loader.h"
#include "platform/byte_order.h"
#include "platform/exec_record.h"
#include "platform/loader_host.h"
#include "platform/memory_map.h"
#include "service_test.h"

namespace {

using svctest::RunOnThread;

// Checks that sceKernelLoadExec either leaves a full exec record and ends the run with status 0,
// or returns an error and writes nothing, and that the decoder refuses damaged records. The loader
// tests put files under their own roots, make the call inside RunOnThread and judge the status it
// returns. The output path set through SetExecOut outlives a test, so the tests that set it empty
// it again. ReadBytes gives an empty vector for a file that cannot be opened, which then fails to
// decode.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(Loader, LoadExecWritesTheRecordAndEndsTheRunWithStatusZero) {
  svctest::Roots roots;
  roots.Put("disc/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX", "menu");
  std::string out = roots.base() + "/exec.bin";
  pf::loader::SetExecOut(out);
  // Stays false only if the call never comes back to the thread body.
  bool ran_on = false;
  int status = RunOnThread([&] {
    std::memset(pf::Vram(), 0, pf::kVramSize);
    // Marks the last four bytes of video memory, so an image cut short or taken from the wrong
    // place is noticed.
    std::memcpy(pf::Vram() + pf::kVramSize - 4, "TAIL", 4);
    // Holds data after a zero byte: all 10 bytes must arrive, which fails if the block is copied
    // as a C string.
    static const char kArgs[10] = {'R', 'e', 't', 'u', 'r', 'n', 0, 0x3B, 0x00, 0};
    SceKernelLoadExecParam p{};
    p.size = sizeof p;
    p.args = sizeof kArgs;
    p.argp = const_cast<char*>(kArgs);
    EXPECT_EQ(sceKernelLoadExec("disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX", &p), 0);
    ran_on = true;
  });
  pf::loader::SetExecOut("");
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(ran_on);
  std::vector<uint8_t> bytes = ReadBytes(out);
  pf::exec::Record r;
  std::string error;
  ASSERT_TRUE(pf::exec::Decode(bytes.data(), bytes.size(), r, error)) << error;
  EXPECT_EQ(r.path, "disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX");
  EXPECT_EQ(r.args, (std::vector<uint8_t>{'R', 'e', 't', 'u', 'r', 'n', 0, 0x3B, 0x00, 0}));
  // Has to stop the test on a mismatch, because the next line reads four bytes back from the end
  // of the image.
  ASSERT_EQ(r.vram.size(), pf::kVramSize);
  EXPECT_EQ(std::memcmp(r.vram.data() + pf::kVramSize - 4, "TAIL", 4), 0);
}

TEST(Loader, WithoutExecOutTheRunStillEndsWithStatusZero) {
  svctest::Roots roots;
  roots.Put("disc/PSP_GAME/SYSDIR/BOOT.BIN", "boot");
  testing::internal::CaptureStderr();
  int status = RunOnThread([] {
    sceKernelLoadExec("disc0:/PSP_GAME/SYSDIR/BOOT.BIN", nullptr);
    // Reached only if the call returns, which it must not do even when there is nowhere to write
    // the record.
    ADD_FAILURE() << "LoadExec returned";
  });
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 0);
  EXPECT_NE(err.find("no --exec-out"), std::string::npos) << err;
}

TEST(Loader, BadCallsAreRefusedAndTheModuleRunsOn) {
  svctest::Roots roots;
  // Makes the folder but no file in it, which sets up both the missing program and the path that
  // is not a regular file.
  std::filesystem::create_directories(roots.disc() + "/PSP_GAME/USRDIR/KVX");
  std::string out = roots.base() + "/exec.bin";
  pf::loader::SetExecOut(out);
  int status = RunOnThread([] {
    // A program that is not on the disc, or a folder, does not start.
    EXPECT_EQ(sceKernelLoadExec("disc0:/PSP_GAME/USRDIR/KVX/KVXNORMAL.PRX", nullptr), sce_err::kErrnoNotFound);
    EXPECT_EQ(sceKernelLoadExec("disc0:/PSP_GAME/USRDIR/KVX", nullptr), sce_err::kErrnoNotFound);
    SceKernelLoadExecParam p{};
    p.size = sizeof p;
    p.args = 4;
    // The parameters are checked before the file is looked for, so X.PRX need not exist for these
    // two errors to appear.
    EXPECT_EQ(sceKernelLoadExec("disc0:/X.PRX", &p), sce_err::kIllegalAddress);  // no block
    // One byte over the limit; the length is refused before any of the block is read.
    p.args = pf::exec::kMaxArgs + 1;
    p.argp = pf::Vram();
    EXPECT_EQ(sceKernelLoadExec("disc0:/X.PRX", &p), sce_err::kIllegalArgument);
    EXPECT_EQ(sceKernelLoadExec("nowhere:/X.PRX", nullptr), sce_err::kNoSuchDevice);
    EXPECT_EQ(sceKernelLoadExec("disc0:/../X.PRX", nullptr), sce_err::kErrnoNotFound);
    EXPECT_EQ(sceKernelLoadExec(nullptr, nullptr), sce_err::kIllegalAddress);
  });
  pf::loader::SetExecOut("");
  EXPECT_EQ(status, 0);
  // None of the refused calls may leave a record behind, although an output path was set.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(ExecRecord, RoundTripsAndRefusesEveryBrokenForm) {
  pf::exec::Record r;
  r.path = "disc0:/PSP_GAME/USRDIR/KVX/KVXASPEN.PRX";
  r.args = {'R', 'e', 'b', 'o', 'o', 't', 0};
  r.vram.assign(pf::exec::kVramImageSize, 0xAB);
  std::vector<uint8_t> good;
  ASSERT_TRUE(pf::exec::Encode(r, good));
  pf::exec::Record back;
  std::string error;
  ASSERT_TRUE(pf::exec::Decode(good.data(), good.size(), back, error)) << error;
  EXPECT_EQ(back.path, r.path);
  EXPECT_EQ(back.args, r.args);
  EXPECT_EQ(back.vram, r.vram);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // Patches one little-endian header field in a fresh copy, so each case has a single defect. The
  // huge lengths would wrap in 32-bit sums: 0xFFFFFFF0 plus 0x20 gives 0x10.
  auto with = [&](size_t off, uint32_t v) {
    std::vector<uint8_t> b = good;
    pf::PutLe32(&b[off], v);
    return b;
  };
  std::vector<Case> cases = {
      {"empty", {}, "truncated"},
      {"half a header", std::vector<uint8_t>(good.begin(), good.begin() + 10), "truncated"},
      {"cut in the image", std::vector<uint8_t>(good.begin(), good.end() - 1), "truncated"},
      {"a byte too many", [&] { auto b = good; b.push_back(0); return b; }(), "too long"},
      {"magic", [&] { auto b = good; b[0] = 'X'; return b; }(), "magic"},
      {"path length 0", with(8, 0), "path length"},
      {"huge path length", with(8, 0xFFFFFFF0u), "path length"},
      {"huge argument length", with(12, 0xFFFFFFFFu), "argument block length"},
      {"odd image length", with(16, 12345), "image length"},
      {"reserved", with(20, 1), "reserved"},
  };
  for (const Case& c : cases) {
    pf::exec::Record out;
    std::string e;
    EXPECT_FALSE(pf::exec::Decode(c.bytes.data(), c.bytes.size(), out, e)) << c.what;
    // The message is compared too, so a record refused for some other reason does not pass as this
    // case.
    EXPECT_NE(e.find(c.message), std::string::npos) << c.what << ": " << e;
  }
}

}  // namespace
