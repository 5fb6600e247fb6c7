// Whole runs of damson_practice, DAMSON's module with a practice round in
// place of its flow: 300 fight frames recorded from side 0's pad, then the
// round again with the recording played back into that side.
//
// DAMSON_GOLDEN_UPDATE=1 rewrites the golden images.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "titles/damson/tests/golden_frames.h"
#include "titles/damson/tests/test_module_run.h"
#include "whole_runs.h"

namespace {

using testsupport::Scratch;

constexpr int kRecorded = 300;
// The run keeps every 5th frame; the module starts both fights on a
// multiple of 10.
constexpr int kDumpEvery = 5;
// Where the label says which of the two plays (RECORDING, PLAYBACK).
const testsupport::Rect kLabel = {70, 10, 210, 38};

// Pixels of two frames that differ outside the label (all of them when a
// frame is missing).
int DifferOutsideTheLabel(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.empty() || a.size() != b.size()) return testsupport::kFrameW * testsupport::kFrameH;
  int differ = 0;
  for (int y = 0; y < testsupport::kFrameH; ++y) {
    for (int x = 0; x < testsupport::kFrameW; ++x) {
      const size_t i = size_t(y * testsupport::kFrameW + x);
      differ += !kLabel.Contains(x, y) && a[i] != b[i];
    }
  }
  return differ;
}

TEST(DamsonPractice, AReplayShowsTheRecordedFightFrameForFrame) {
  Scratch s("practice");
  // From the fight's start: walk up to the dummy, punch, kick, crouch and
  // kick, punch again, back off.
  std::ofstream(s.dir + "/pad.txt") << "@505\n60 right\n@570\n2 square\n@595\n2 cross\n@615\n2 square\n"
                                       "@625\n20 down\n@650\n2 cross\n@675\n2 triangle\n@705\n30 left\n"
                                       "@745\n2 square\n";
  const std::string frames = s.dir + "/frames";
  std::filesystem::create_directories(frames);
  const auto r = damsontest::RunTestModule("damson_practice", s, "ms", 1540,
                                            "--frame-hash --input " + s.Arg("pad.txt") + " --dump " +
                                                testsupport::Quoted(frames) + " --dump-every " +
                                                std::to_string(kDumpEvery));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = testsupport::Lines(r.out, "practice");
  ASSERT_EQ(lines.size(), 3u) << r.out.substr(0, 400);
  ASSERT_EQ(lines[0].rfind("record ", 0), 0u);
  ASSERT_EQ(lines[1].rfind("replay ", 0), 0u);
  EXPECT_EQ(lines[2], "done");
  const int record = std::stoi(lines[0].substr(7)), replay = std::stoi(lines[1].substr(7));
  ASSERT_LT(record, 505) << "the presses fall into the recording";
  const std::vector<std::string> hashes = testsupport::FrameHashes(r.out);
  ASSERT_GE(int(hashes.size()), replay + kRecorded);
  ASSERT_EQ((replay - record) % kDumpEvery, 0);
  // The replayed frames are the recorded ones but for the label, which says
  // which of the two plays.
  int compared = 0;
  std::set<std::string> pictures;
  for (int k = 0; k < kRecorded; ++k) {
    pictures.insert(hashes[size_t(record - 1 + k)]);
    if ((record + k) % kDumpEvery != 0) continue;
    ++compared;
    const std::vector<uint32_t> recorded = damsontest::DumpedFrame(frames, record + k);
    EXPECT_EQ(DifferOutsideTheLabel(recorded, damsontest::DumpedFrame(frames, replay + k)), 0) << "fight frame " << k;
  }
  EXPECT_EQ(compared, kRecorded / kDumpEvery);
  // The fight moved: the walk, the strikes and the knock-backs.
  EXPECT_GT(pictures.size(), 60u);
  // The labels, readable over the stage.
  const int shown = record + kDumpEvery * 10 - record % kDumpEvery;
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/damson_practice_recording.png", "DAMSON_GOLDEN_UPDATE",
                                damsontest::DumpedFrame(frames, shown), {kLabel});
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/damson_practice_playback.png", "DAMSON_GOLDEN_UPDATE",
                                damsontest::DumpedFrame(frames, shown + replay - record), {kLabel});
}

}  // namespace
