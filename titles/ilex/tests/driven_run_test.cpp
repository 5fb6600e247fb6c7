// Whole runs of ilex_driven (titles/ilex/tests/driven_module.cpp): with the
// test switch on, the service screens: the settings page with both pads'
// live input bits and the sound test, then, after both STARTs, the grid
// page, the same frames in two runs. ILEX_GOLDEN_UPDATE=1 rewrites the
// golden images.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::kTestBin;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = testsupport::kBin + "/../disc";
const std::string kGoldens = AC_GOLDEN_DIR;

std::string Frame(const Scratch& s, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "/frames/frame_%06d.png", n);
  return s.dir + name;
}

// One start of ilex_driven with the driver's steps and the pad script.
std::string RunDriven(const Scratch& s, const std::string& drive, const std::string& input, const std::string& options) {
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  fs::remove(s.dir + "/ms/DRIVE.RUN");
  std::ofstream(s.dir + "/input.txt") << input;
  const testsupport::ShellResult r =
      testsupport::RunShell(Quoted(kTestBin + "/ilex_driven") + " --headless --disc " + Quoted(kDisc) + " --memstick " +
                                s.Arg("ms") + " --input " + s.Arg("input.txt") + " " + options,
                            s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

// The sound test's code moved right nine times from 0 (past 9 and 10)
// and played with the first button; then both pads hold up and the second
// button (the live bits); then both STARTs, held: one page change.
TEST(IlexDriven, TheTestSwitchShowsTheSettingsPageWithLiveBitsAndTheSoundTestThenTheGrid) {
  Scratch s;
  std::string input = "@300\n";
  for (int i = 0; i < 9; ++i) input += "2 right\n8\n";
  input += "@500\n2 circle\n@600\n60 up cross r\n@700\n60 start r\n";
  const std::string drive = "0 1 test\n0 100 sounds\n0 200 service\n0 590 sounds\n0 590 service\n0 790 service\n";
  const std::string options = "--frames 800 --frame-hash";
  const std::string first = RunDriven(s, drive, input, options + " --dump " + s.Arg("frames") + " --dump-every 10");
  EXPECT_EQ(Lines(first, "service"),
            (std::vector<std::string>{"200 mode=3 page=0 step=5 code=0", "590 mode=3 page=0 step=5 code=11",
                                      "790 mode=3 page=1 step=5 code=0"}))
      << first;
  // The first button plays the code, after a stop of what sounds.
  EXPECT_EQ(Lines(first, "sounds"), std::vector<std::string>{"590 63 255 0 255 11"}) << first;
  const std::vector<std::string> hashes = FrameHashes(first);
  ASSERT_EQ(hashes.size(), 800u);
  EXPECT_EQ(hashes, FrameHashes(RunDriven(s, drive, input, options)));
  testsupport::ExpectSameAsGolden(Frame(s, 650), kGoldens + "/ilex_service_settings.png", "ILEX_GOLDEN_UPDATE",
                                  "the settings page with both pads' bits");
  testsupport::ExpectSameAsGolden(Frame(s, 780), kGoldens + "/ilex_service_grid.png", "ILEX_GOLDEN_UPDATE",
                                  "the grid page");
  // The bits follow the pads: nothing held on the page before.
  EXPECT_NE(hashes[560], hashes[649]);
}

}  // namespace
