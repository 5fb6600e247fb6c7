// Whole runs of the ginkgo module on the tests' disc: it starts from its own
// data folder, shows the title, the ranking and the demo at SEQUOIA's
// timings, two runs give the same frames, and a missing start image on the
// disc is skipped. The title's picture is held against its golden image in
// tests/goldens (GINKGO_GOLDEN_UPDATE=1 rewrites it).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "whole_runs.h"

namespace {

using testsupport::kBin;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = kBin + "/../test_disc";

testsupport::ShellResult RunGinkgo(const Scratch& s, const std::string& disc, const std::string& options) {
  return testsupport::RunShell(Quoted(kBin + "/ginkgo") + " --headless --disc " + Quoted(disc) + " --memstick " +
                                   s.Arg("ms") + " " + options,
                               s.dir + "/stderr.txt");
}

// The frame at which each line of the game program was said, in order.
std::vector<std::pair<std::string, int>> Said(const std::string& out) {
  return testsupport::SaidAtFrames(out, "sequoia: ");
}

int At(const std::vector<std::pair<std::string, int>>& said, const std::string& what) {
  for (const auto& [line, frame] : said) {
    if (line == what) return frame;
  }
  return -1;
}

std::string Dumps(const Scratch& s, int every) {
  std::filesystem::create_directories(s.dir + "/frames");
  return " --dump " + s.Arg("frames") + " --dump-every " + std::to_string(every);
}

TEST(GinkgoModule, StartsDrawsItsTitleAndAttractAndTwoRunsShowTheSameFrames) {
  Scratch s;
  const std::string options = "--frames 1000 --frame-hash --log -";
  const auto a = RunGinkgo(s, kDisc, options + Dumps(s, 100));
  ASSERT_EQ(a.status, 0) << a.err;
  const auto b = RunGinkgo(s, kDisc, options);
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> hashes = testsupport::FrameHashes(a.out);
  ASSERT_EQ(hashes.size(), 1000u);
  EXPECT_EQ(hashes, testsupport::FrameHashes(b.out));
  // The sound comes from GINKGO's own folder.
  EXPECT_EQ(a.out.find("/SEQUOIA/"), std::string::npos);
  const auto said = Said(a.out);
  const int title = At(said, "title");
  EXPECT_GE(title, 7);
  EXPECT_LE(title, 60);
  EXPECT_NEAR(At(said, "demo") - At(said, "ranking"), 480, 2);
  EXPECT_NE(hashes[1], hashes[299]);
  EXPECT_NE(testsupport::DumpedFrame(s.dir + "/frames", 300), testsupport::DumpedFrame(s.dir + "/frames", 700));
  testsupport::ExpectSameAsGolden(s.dir + "/frames/frame_000300.png",
                                  std::string(AC_GOLDEN_DIR) + "/ginkgo_title.png", "GINKGO_GOLDEN_UPDATE",
                                  "ginkgo_title");
}

TEST(GinkgoModule, AStartImageMissingFromTheDiscIsSkippedAndTheGameGoesOn) {
  Scratch s;
  const std::string disc = s.dir + "/disc";
  testsupport::LinkDisc(kDisc, disc);
  const std::string font = disc + "/PSP_GAME/USRDIR/GINKGO/PSX_DATA/YVCHAR7.DEE";
  std::filesystem::remove(font);
  const auto r = RunGinkgo(s, disc, "--frames 400 --log -");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_GT(At(Said(r.out), "title"), 0);
}

}  // namespace
