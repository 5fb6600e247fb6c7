// Whole-module runs of shellmod started by the menu-program stand-in: the
// hand-over carries the system data from one start to the next, a corrupted
// image sends the module back to the menu program with "Reboot", and
// "Reboot" starts without a block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/exec_record.h"
#include "platform/memory_map.h"
#include "shell_run.h"
#include "temp_dir.h"
#include "shell/system/checksum.h"
#include "shell/tests/save_fixture.h"
#include "shell/tests/support.h"
#include "tools/packfile/packfile.h"

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               std::streamsize(bytes.size()));
}

// A path as one word of a command.
std::string Q(const fs::path& path) { return testsupport::Quoted(path.string()); }

class ShellModTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::HostHeapScope host;
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(testsupport::TempDir()) / ("shellmod_" + std::string(t->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::path usr = dir_ / "disc/PSP_GAME/USRDIR";
    // The platform modules, and the menu program the module starts.
    for (const char* m : {"KMODULE/SC_SASCORE.PRX", "KMODULE/AUDIOCODEC.PRX", "MODULE/LIBATRAC3PLUS.PRX",
                          "FRONTEND/FRONTEND.PRX"}) {
      WriteBytes(usr / m, {'x'});
    }
    std::vector<uint8_t> pack;
    std::string err;
    ASSERT_TRUE(packfile::Build("DATA", {{"SHELLMOD/HELLO.TXT", {'h', 'i'}}}, pack, err)) << err;
    WriteBytes(usr / "DATA.DPC", pack);
    fs::create_directories(dir_ / "ms");
  }
  void TearDown() override {
    pf::HostHeapScope host;
    fs::remove_all(dir_);
  }

  // Runs frontend with the titles and its own options; returns its output.
  std::string Frontend(const std::string& options, int* status = nullptr) {
    std::string cmd = Q(std::string(AC_BIN_DIR) + "/frontend") + " --bin-dir " + Q(AC_TEST_BIN_DIR) + " --work " +
                      Q(dir_ / "work") + " " + options +
                      " -- --headless --disc " + Q(dir_ / "disc") + " --memstick " + Q(dir_ / "ms") +
                      module_options_;
    testsupport::ShellResult r = testsupport::RunShell(cmd, (dir_ / "stderr.txt").string());
    if (status) *status = r.status;
    return r.out;
  }

  // The values of `key` on the lines that begin with `what`.
  static std::vector<std::string> Values(const std::string& out, const std::string& what, const std::string& key) {
    std::vector<std::string> v;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(what + " ", 0) != 0) continue;
      size_t at = line.find(" " + key + "=");
      if (at == std::string::npos) continue;
      at += key.size() + 2;
      v.push_back(line.substr(at, line.find(' ', at) - at));
    }
    return v;
  }

  // The exec record the last module of a chain left, with its image.
  pf::exec::Record LastRecord() {
    pf::HostHeapScope host;
    std::vector<uint8_t> bytes = shelltest::ReadHostFile((dir_ / "work/exec.bin").string());
    pf::exec::Record rec;
    std::string err;
    EXPECT_TRUE(pf::exec::Decode(bytes.data(), bytes.size(), rec, err)) << err;
    return rec;
  }

  fs::path dir_;
  std::string module_options_;  // more options for every module
};

TEST_F(ShellModTest, ReturnRestoresWhatThePreviousStartHandedOver) {
  int status = -1;
  std::string out = Frontend("shellmod shellmod shellmod", &status);
  ASSERT_EQ(status, 0) << out;
  std::vector<std::string> start = Values(out, "start", "state");
  std::vector<std::string> handed = Values(out, "handover", "state");
  std::vector<std::string> launched = Values(out, "start", "launched");
  ASSERT_EQ(start.size(), 3u) << out;
  ASSERT_EQ(handed.size(), 3u) << out;
  EXPECT_EQ(launched, (std::vector<std::string>{"0", "1", "1"}));
  EXPECT_EQ(start[1], handed[0]);
  EXPECT_EQ(start[2], handed[1]);
  EXPECT_NE(start[1], start[2]);
  EXPECT_EQ(Values(out, "start", "total"), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_NE(out.find("pack 2 hi"), std::string::npos) << out;
  EXPECT_NE(out.find("\"Return\" checksum"), std::string::npos) << out;
}

TEST_F(ShellModTest, ACorruptedImageRestartsTheMenuProgramWithReboot) {
  std::string first = Frontend("shellmod");
  pf::exec::Record rec = LastRecord();
  ASSERT_EQ(rec.args.size(), 10u);
  ASSERT_EQ(rec.vram.size(), pf::exec::kVramImageSize);
  char checksum[16];
  std::snprintf(checksum, sizeof checksum, "0x%04x", unsigned(rec.args[7]) | unsigned(rec.args[8]) << 8);
  std::vector<uint8_t> image = rec.vram;
  image[0x1E0000 - 1000] ^= 0x10;  // one bit of the block
  WriteBytes(dir_ / "bad_edram.bin", image);

  std::string out = Frontend(std::string("--arg return:") + checksum + " --edram " + Q(dir_ / "bad_edram.bin") +
                             " shellmod shellmod");
  EXPECT_TRUE(Values(out, "start", "state").size() == 1) << out;  // only the start after "Reboot"
  EXPECT_NE(out.find("shellmod -> the menu program (disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX, \"Reboot\")"),
            std::string::npos)
      << out;
  EXPECT_EQ(Values(out, "start", "launched"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Values(out, "start", "total"), (std::vector<std::string>{"0"}));
}

TEST_F(ShellModTest, RebootStartsWithoutABlock) {
  std::string fresh = Frontend("shellmod");
  pf::exec::Record rec = LastRecord();
  WriteBytes(dir_ / "edram.bin", rec.vram);
  // A good image beside "Reboot" is not looked at.
  std::string out = Frontend("--arg reboot --edram " + Q(dir_ / "edram.bin") + " shellmod");
  EXPECT_EQ(Values(out, "start", "launched"), (std::vector<std::string>{"1"})) << out;
  EXPECT_EQ(Values(out, "start", "total"), (std::vector<std::string>{"0"})) << out;
  EXPECT_EQ(Values(out, "start", "state"), Values(fresh, "start", "state")) << out;
}

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// Save data across restarts: each run is a cold start of one module that
// plays the steps of SHELLMOD.TXT (see shellmod.cpp) against the same stick.
class ShellModSaveTest : public ShellModTest {
 protected:
  std::string Run(const std::string& module, const std::string& steps) {
    std::ofstream(dir_ / "disc/PSP_GAME/USRDIR/SHELLMOD.TXT") << steps;
    int status = -1;
    std::string out = Frontend(module, &status);
    EXPECT_EQ(status, 0) << out;
    return out;
  }
  std::vector<uint8_t> SaveFile(const char* entry) {
    pf::HostHeapScope host;
    return shelltest::ReadHostFile((dir_ / "ms/PSP/SAVEDATA" / (std::string("QXWV48261") + entry) / "SAVE.DAT").string());
  }
};

TEST_F(ShellModSaveTest, SystemDataSavedThenLoadedBackAfterARestart) {
  // The player backs out of the utility's save dialog once; the flow asks
  // again and the second dialog saves.
  std::ofstream(dir_ / "dialogs.txt") << "savedata cancel\n";
  module_options_ = " --dialog-script " + Q(dir_ / "dialogs.txt");
  std::string first = Run("shellmod", "sysdata 77\npost 10\nprint\n");
  std::vector<uint8_t> file = SaveFile("E000");
  ASSERT_GT(file.size(), 14216u) << first;
  // The area's checksum was taken with its own field zeroed.
  uint16_t stored = pf::Le16(&file[14212]);
  file[14212] = file[14213] = 0;
  EXPECT_EQ(InternetChecksum(file.data(), 14214), stored);

  module_options_.clear();
  std::string second = Run("shellmod", "print\npost 15\nprint\n");
  std::vector<std::string> sys = Values(second, "data", "sys"), area = Values(second, "data", "area");
  ASSERT_EQ(sys.size(), 2u) << second;
  EXPECT_NE(sys[0], Values(first, "data", "sys").at(0));
  EXPECT_EQ(sys[1], Values(first, "data", "sys").at(0));
  EXPECT_EQ(area[1], Values(first, "data", "area").at(0));
  EXPECT_EQ(Values(second, "data", "err").back(), "0");
}

TEST_F(ShellModSaveTest, CheckpointSavedThenResumedAfterARestart) {
  // No checkpoint entry yet: the start-up check fails and the checkpoint
  // error screen, answered yes (save it), saves the captured game.
  Run("shellmod", "play\nstate 0x5a\ncheck\n");
  EXPECT_EQ(shelltest::Checkpoints(SaveFile("E001")), (std::map<int, int>{{17, 0x5a}}));
  std::string out = Run("shellmod", "play\nstate 0x11\nprint\npost 12\nresume\nprint\n");
  std::vector<std::string> state = Values(out, "data", "state");
  ASSERT_EQ(state.size(), 2u) << out;
  EXPECT_EQ(state[0], Repeat("11", 48));
  EXPECT_EQ(state[1], Repeat("5a", 48));
  // Taken back, the checkpoint is no damaged data.
  EXPECT_EQ(Values(out, "data", "err").back(), "0") << out;
}

TEST_F(ShellModSaveTest, ASecondTitlesCheckpointSurvivesTheFirstTitlesCheckAndSave) {
  Run("shellmod_t5", "play\nstate 0x33\ncheck\n");
  // A cold start of the other title: its image knows nothing of title 5.
  // The checkpoint screen, asked for again, saves once more (try again).
  Run("shellmod", "play\nstate 0x44\ncheck\nanswer 1\npost 17\n");
  EXPECT_EQ(shelltest::Checkpoints(SaveFile("E001")), (std::map<int, int>{{5, 0x33}, {17, 0x44}}));
  std::string out = Run("shellmod_t5", "play\npost 12\nresume\nprint\n");
  EXPECT_EQ(Values(out, "data", "state"), (std::vector<std::string>{Repeat("33", 48)})) << out;
  EXPECT_EQ(Values(out, "data", "err"), (std::vector<std::string>{"0"})) << out;
}

}  // namespace
