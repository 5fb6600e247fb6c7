// Whole runs of sequoia_frame, the test module of SEQUOIA's frame on the
// tests' disc: headless with an input script it shows the same frames on two
// runs; its pictures upright, in orientation 1 with the crop and under the
// shell's screen display screen match the golden images in tests/goldens
// (SEQUOIA_GOLDEN_UPDATE=1 rewrites them); the display input's change into
// orientation 1 reaches the title; a game reset starts a pass again; and a
// damaged start image ends the module with its name and reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "whole_runs.h"

namespace {

using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Scratch;

const std::string kDisc = kBin + "/../test_disc";

testsupport::ShellResult FrameModule(const Scratch& s, const std::string& disc, const std::string& options) {
  return testsupport::RunShell(testsupport::Quoted(kTestBin + "/sequoia_frame") + " --headless --disc " +
                                   testsupport::Quoted(disc) + " --memstick " + s.Arg("ms") + " " + options,
                               s.dir + "/stderr.txt");
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void CheckGolden(const Scratch& s, int v, const std::string& name) {
  char file[64];
  std::snprintf(file, sizeof file, "/frames/frame_%06d.png", v);
  testsupport::ExpectSameAsGolden(s.dir + file, std::string(AC_GOLDEN_DIR) + "/" + name + ".png",
                                  "SEQUOIA_GOLDEN_UPDATE", name);
}

// Upright until SELECT turns the screen to orientation 1; CIRCLE opens the
// screen display screen, CIRCLE again closes it; TRIANGLE resets the game.
constexpr const char* kScript = "@150\n3 select\n@250\n3 circle\n@330\n3 circle\n@400\n3 triangle\n";

TEST(SequoiaFrame, TwoRunsShowTheSameFramesWhichMatchTheGoldenImages) {
  Scratch s("sequoia");
  std::filesystem::create_directories(s.dir + "/frames");
  std::ofstream(s.dir + "/input.txt") << kScript;
  const std::string options = "--frames 460 --frame-hash --input " + s.Arg("input.txt");
  const testsupport::ShellResult a =
      FrameModule(s, kDisc, options + " --log " + s.Arg("log.txt") + " --dump " + s.Arg("frames") + " --dump-every 10");
  ASSERT_EQ(a.status, 0) << a.err;
  const testsupport::ShellResult b = FrameModule(s, kDisc, options);
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> frames = testsupport::FrameHashes(a.out);
  EXPECT_EQ(frames.size(), 460u);
  EXPECT_EQ(frames, testsupport::FrameHashes(b.out));
  // The plane and the sea move, the text blinks.
  EXPECT_NE(frames[120], frames[121]);
  CheckGolden(s, 120, "sequoia_frame_upright");
  CheckGolden(s, 200, "sequoia_frame_rotated");
  CheckGolden(s, 300, "sequoia_frame_screen");
  // The title heard of the one change into orientation 1; the reset
  // started the second pass.
  const std::string log = ReadText(s.dir + "/log.txt");
  EXPECT_EQ(testsupport::Lines(log, "display"), (std::vector<std::string>{"1"})) << log;
  EXPECT_EQ(testsupport::Lines(log, "pass"), (std::vector<std::string>{"1", "2"})) << log;
}

TEST(SequoiaFrame, ADamagedStartImageEndsTheModuleWithItsNameAndReason) {
  Scratch s("damaged");
  const std::string disc = s.dir + "/disc";
  testsupport::LinkDisc(kDisc, disc);
  const std::string path =
      testsupport::OwnDiscFile(kDisc, disc, "PSP_GAME/USRDIR/SEQUOIA/PSX_DATA/SCRLL2.DEE");
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  const testsupport::ShellResult r = FrameModule(s, disc, "--frames 200");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("SEQUOIA/PSX_DATA/SCRLL2.DEE: its packed data ends before the"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("SEQUOIA: 1 start image was refused; the game cannot go on without them"), std::string::npos)
      << r.err;
}

}  // namespace
