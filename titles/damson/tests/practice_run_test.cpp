// Whole runs of damson_practice, DAMSON's module with a practice round in
// place of its flow: 300 fight frames recorded from side 0's pad, then the
// round again with the recording played back into that side.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "whole_runs.h"

namespace {

using testsupport::kTestBin;
using testsupport::Scratch;

const std::string kDisc = testsupport::kBin + "/../test_disc";
constexpr int kRecorded = 300;

TEST(DamsonPractice, AReplayShowsTheRecordedFightFrameForFrame) {
  Scratch s("practice");
  // From the fight's start: walk up to the dummy, punch, kick, crouch and
  // kick, punch again, back off.
  std::ofstream(s.dir + "/pad.txt") << "@380\n60 right\n@445\n2 square\n@470\n2 cross\n@490\n2 square\n"
                                       "@500\n20 down\n@525\n2 cross\n@550\n2 triangle\n@580\n30 left\n"
                                       "@620\n2 square\n";
  const auto r = testsupport::RunShell(testsupport::Quoted(kTestBin + "/damson_practice") + " --headless --disc " +
                                           testsupport::Quoted(kDisc) + " --memstick " + s.Arg("ms") +
                                           " --frames 1330 --frame-hash --input " + s.Arg("pad.txt"),
                                       s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = testsupport::Lines(r.out, "practice");
  ASSERT_EQ(lines.size(), 3u) << r.out.substr(0, 400);
  ASSERT_EQ(lines[0].rfind("record ", 0), 0u);
  ASSERT_EQ(lines[1].rfind("replay ", 0), 0u);
  EXPECT_EQ(lines[2], "done");
  const int record = std::stoi(lines[0].substr(7)), replay = std::stoi(lines[1].substr(7));
  ASSERT_LT(record, 380) << "the presses fall into the recording";
  const std::vector<std::string> hashes = testsupport::FrameHashes(r.out);
  ASSERT_GE(int(hashes.size()), replay + kRecorded);
  int differ = 0;
  std::set<std::string> pictures;
  for (int k = 0; k < kRecorded; ++k) {
    differ += hashes[size_t(record - 1 + k)] != hashes[size_t(replay - 1 + k)];
    pictures.insert(hashes[size_t(record - 1 + k)]);
  }
  EXPECT_EQ(differ, 0);
  // The fight moved: the walk, the strikes and the knock-backs.
  EXPECT_GT(pictures.size(), 60u);
}

}  // namespace
