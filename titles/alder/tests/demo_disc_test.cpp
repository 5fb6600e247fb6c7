// The demo disc as a user meets it (build/disc, ALDER's look of
// tools/alder_data/game_look.h): its builders make the same bytes on every
// run, and the contact sheet of the README (scripts/demo_sheet.sh: the
// attract cycle, a started game, the pause menu) still shows what the
// golden one in tests/goldens shows (ALDER_GOLDEN_UPDATE=1 rewrites it), and
// its sound does not clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image_file.h"
#include "platform/wav_file.h"
#include "shell_run.h"
#include "titles/alder/tests/module_run.h"

namespace {

using alderrun::kBin;
using alderrun::kDemoDisc;
using alderrun::Scratch;

const std::string kData = ALDER_DATA_DIR;

std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DemoDisc, BuildersMakeTheSameBytesEveryTime) {
  Scratch s;
  for (const char* run : {"a", "b"}) {
    const testsupport::ShellResult r = testsupport::RunShell(
        testsupport::Quoted(kBin + "/alder_data") + " " + testsupport::Quoted(kData) + " " + s.Arg(run) + " " +
            s.Arg(std::string(run) + "_pack") + " && " + testsupport::Quoted(kBin + "/sound_data") + " music " +
            testsupport::Quoted(kData + "/music.txt") + " " + s.Arg(std::string(run) + ".dat") + " --table " +
            s.Arg(std::string(run) + ".inc"),
        s.dir + "/stderr.txt");
    ASSERT_EQ(r.status, 0) << r.err;
  }
  const std::string data = "/PSP_GAME/USRDIR/ALDER/PSX_DATA/";
  for (const char* name : {"AZQ0.BIN", "AZQ1.BIN", "AZQ2.BIN", "SCR_DATA.ROM"}) {
    const std::vector<char> a = Bytes(s.dir + "/a" + data + name);
    ASSERT_FALSE(a.empty()) << name;
    EXPECT_TRUE(a == Bytes(s.dir + "/b" + data + name)) << name << " differs between two runs";
    EXPECT_TRUE(a == Bytes(kDemoDisc + data + name)) << name << " differs from the demo disc's";
  }
  const std::vector<char> music = Bytes(s.dir + "/a.dat");
  EXPECT_TRUE(music == Bytes(s.dir + "/b.dat")) << "BGM.DAT differs between two runs";
  EXPECT_TRUE(music == Bytes(kDemoDisc + data + "BGM.DAT")) << "BGM.DAT differs from the demo disc's";
}

// Pixels of the fresh sheet that differ clearly from the golden one: a few
// where the game's objects move differently, not the whole picture.
TEST(DemoDisc, ContactSheetShowsWhatTheReadmeShows) {
  Scratch s;
  const std::string sheet = s.dir + "/sheet.png";
  const testsupport::ShellResult r = testsupport::RunShell(
      "AC_BIN=" + testsupport::Quoted(kBin) + " " +
          testsupport::Quoted(std::string(AC_SOURCE_DIR) + "/scripts/demo_sheet.sh") + " " + testsupport::Quoted(sheet),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string golden = std::string(AC_GOLDEN_DIR) + "/demo_contact_sheet.png";
  std::vector<uint32_t> want, got;
  ASSERT_NO_FATAL_FAILURE(testsupport::ReadSheetAndGolden(sheet, golden, "ALDER_GOLDEN_UPDATE", got, want));
  size_t differ = 0;
  for (size_t i = 0; i < want.size(); ++i)
    for (int shift : {0, 8, 16}) {
      const int a = int(want[i] >> shift & 255), b = int(got[i] >> shift & 255);
      if (std::abs(a - b) > 48) {
        ++differ;
        break;
      }
    }
  EXPECT_LT(differ, want.size() / 10) << "the contact sheet no longer shows the game of the README's picture "
                                      << "(scripts/demo_sheet.sh; ALDER_GOLDEN_UPDATE=1 rewrites it)";
}

// The sound of two attract cycles on the demo disc, through both stage
// demonstrations where the two ships fire and the enemies break up: the
// placeholder music and effects leave the mix headroom, so that no sample
// clips however many effects sound at once.
TEST(DemoDisc, TheAttractCyclesMixLeavesHeadroom) {
  Scratch s;
  const testsupport::ShellResult r = testsupport::RunShell(
      testsupport::Quoted(kBin + "/alder") + " --headless --disc " + testsupport::Quoted(kDemoDisc) +
          " --memstick " + s.Arg("ms") + " --frames 8400 --audio-out " + s.Arg("a.wav"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  pf::Pcm pcm;
  std::string error;
  ASSERT_TRUE(pf::ReadWav(s.dir + "/a.wav", pcm, error)) << error;
  int peak = 0;
  size_t clipped = 0;
  for (int16_t v : pcm.samples) {
    peak = std::max(peak, std::abs(int(v)));
    clipped += v >= 32767 || v <= -32767;
  }
  EXPECT_EQ(clipped, 0u);
  EXPECT_LE(peak, 29491) << "the mix peaks above -0.9 dB of full scale";
  EXPECT_GE(peak, 8192) << "the mix is hardly heard";
}

}  // namespace
