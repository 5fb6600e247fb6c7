// The runner's audio output: --audio-out writes what the module played, at
// the place on the clock where it played, the same in every run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/memory_map.h"
#include "platform/wav_file.h"
#include "shell_run.h"
#include "temp_dir.h"

namespace {

// The runs' files, in a folder that goes when the test ends.
class AudioRun : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::MakeTempDir("audio_run_");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Temp(const std::string& name) const { return dir_ + "/" + name; }
  struct RunResult {
    int status = -1;
    std::string out;
    std::vector<uint8_t> wav;
  };
  RunResult RunModule(const std::string& tag) const;

 private:
  std::string dir_;
};

AudioRun::RunResult AudioRun::RunModule(const std::string& tag) const {
  pf::HostHeapScope host;
  std::string wav = Temp(tag + ".wav");
  std::filesystem::create_directories(Temp("disc"));
  const testsupport::ShellResult s = testsupport::RunShell(
      testsupport::Quoted(std::string(AC_TEST_BIN_DIR) + "/audio_testmod") + " --headless --disc " +
          testsupport::Quoted(Temp("disc")) + " --memstick " + testsupport::Quoted(Temp("ms")) +
          " --frames 40 --frame-hash --audio-out " + testsupport::Quoted(wav),
      Temp(tag + ".err"));
  RunResult r;
  r.status = s.status;
  r.out = s.out;
  std::ifstream f(wav, std::ios::binary);
  r.wav.assign(std::istreambuf_iterator<char>(f), {});
  return r;
}

TEST_F(AudioRun, AudioOutIsWhatPlayedWhereItPlayedAndRepeats) {
  RunResult a = RunModule("a");
  RunResult b = RunModule("b");
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.wav, b.wav);
  EXPECT_NE(a.out.find("\naudio "), std::string::npos);
  pf::Pcm pcm;
  std::string error;
  ASSERT_TRUE(pf::ParseWav(a.wav.data(), a.wav.size(), pcm, error)) << error;
  EXPECT_EQ(pcm.channels, 2u);
  EXPECT_EQ(pcm.rate, 44100u);
  // The header's sizes hold the whole file.
  EXPECT_EQ(a.wav.size(), pf::kWavHeaderBytes + pcm.samples.size() * 2);
  EXPECT_EQ(pf::Le32(&a.wav[4]), a.wav.size() - 8);
  // The run lasts 30 vertical blanks: its sound, silence included, as long.
  EXPECT_EQ(pcm.frames(), 30ull * 1001000 / 60 * 44100 / 1000000);
  auto Sample = [&](size_t frame, int side) { return pcm.samples.at(frame * 2 + size_t(side)); };
  // The ramp twice from the start.
  EXPECT_EQ(Sample(0, 0), 0);
  EXPECT_EQ(Sample(511, 1), 511 * 16);
  EXPECT_EQ(Sample(512 + 100, 0), 100 * 16);
  EXPECT_EQ(Sample(1024, 0), 0);
  // The level on the left only, from vertical blank 10 on.
  size_t at = 10ull * 1001000 / 60 * 44100 / 1000000;
  EXPECT_EQ(Sample(at - 1, 0), 0);
  EXPECT_EQ(Sample(at + 1, 0), 3000);
  EXPECT_EQ(Sample(at + 1, 1), 0);
  EXPECT_EQ(Sample(at + 512, 0), 0);
}

}  // namespace
