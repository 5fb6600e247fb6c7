// The runner's audio output: --audio-out writes what the module played, at
// the place on the clock where it played, the same in every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/memory_map.h"
#include "shell_run.h"
#include "temp_dir.h"

namespace {

std::string Temp(const std::string& name) {
  return testsupport::TempDir() + "audio_run_" + std::to_string(getpid()) + "_" + name;
}

struct RunResult {
  int status = -1;
  std::string out;
  std::vector<uint8_t> wav;
};

RunResult RunModule(const std::string& tag) {
  pf::HostHeapScope host;
  std::string wav = Temp(tag + ".wav");
  std::filesystem::create_directories(Temp("disc"));
  const testsupport::ShellResult s = testsupport::RunShell(
      testsupport::Quoted(std::string(AC_BIN_DIR) + "/audio_testmod") + " --headless --disc " +
          testsupport::Quoted(Temp("disc")) + " --memstick " + testsupport::Quoted(Temp("ms")) +
          " --frame-hash --audio-out " + testsupport::Quoted(wav),
      Temp(tag + ".err"));
  RunResult r;
  r.status = s.status;
  r.out = s.out;
  std::ifstream f(wav, std::ios::binary);
  r.wav.assign(std::istreambuf_iterator<char>(f), {});
  return r;
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

int16_t Sample(const std::vector<uint8_t>& wav, size_t frame, int side) {
  int16_t v;
  std::memcpy(&v, wav.data() + 44 + frame * 4 + size_t(side) * 2, 2);
  return v;
}

TEST(AudioRun, AudioOutIsWhatPlayedWhereItPlayedAndRepeats) {
  RunResult a = RunModule("a");
  RunResult b = RunModule("b");
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.wav, b.wav);
  ASSERT_GT(a.wav.size(), 44u);
  EXPECT_NE(a.out.find("\naudio "), std::string::npos);
  // The run lasts 30 vertical blanks: its sound, silence included, as long.
  uint32_t frames = U32(a.wav, 40) / 4;
  EXPECT_EQ(U32(a.wav, 4), 36 + frames * 4);
  EXPECT_EQ(frames, 30ull * 1001000 / 60 * 44100 / 1000000);
  // The ramp twice from the start.
  EXPECT_EQ(Sample(a.wav, 0, 0), 0);
  EXPECT_EQ(Sample(a.wav, 511, 1), 511 * 16);
  EXPECT_EQ(Sample(a.wav, 512 + 100, 0), 100 * 16);
  EXPECT_EQ(Sample(a.wav, 1024, 0), 0);
  // The level on the left only, from vertical blank 10 on.
  size_t at = 10ull * 1001000 / 60 * 44100 / 1000000;
  EXPECT_EQ(Sample(a.wav, at - 1, 0), 0);
  EXPECT_EQ(Sample(a.wav, at + 1, 0), 3000);
  EXPECT_EQ(Sample(a.wav, at + 1, 1), 0);
  EXPECT_EQ(Sample(a.wav, at + 512, 0), 0);
}

}  // namespace
