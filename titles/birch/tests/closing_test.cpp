// The last round of the last stage and the ending after it, played on the
// demo disc by our player in the test module birch_closing: the round's
// fort under its storm (the misc array's show and the torches' palette)
// and the general who closes it, its stage clear, the ending's ceremony
// with the player stepping up to the elder, the name entry, the staff
// roll's pictures and the closing picture;
// the same frames in two runs, and two contact sheets against their
// goldens (BIRCH_GOLDEN_UPDATE=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Scratch;

const std::string kDemoDisc = testsupport::kBin + "/../disc";
constexpr int kEvery = 50;

// The first blank after `after` that a "closing test:" line names (the
// number after " at "), or -1.
int At(const std::vector<std::string>& lines, const std::string& what, int after = -1) {
  for (const std::string& line : lines) {
    if (line.rfind(what + " at ", 0) != 0) continue;
    const int n = std::atoi(line.c_str() + what.size() + 4);
    if (n > after) return n;
  }
  return -1;
}

// The first dumped frame at or after blank n (frames every kEvery from
// kEvery on).
std::string FrameAt(const std::vector<std::string>& dumped, int n) {
  const size_t i = size_t((n + kEvery - 1) / kEvery) - 1;
  return i < dumped.size() ? dumped[i] : std::string();
}

TEST(BirchClosing, TheLastRoundsStormAndTheEndingsCeremonyToTheClosingPicture) {
  Scratch s;
  fs::create_directories(s.dir + "/ms2");
  fs::create_directories(s.dir + "/frames");
  // The general closes the round, whom our player beats only with his
  // vitality kept.
  for (const char* stick : {"ms", "ms2"})
    std::ofstream(s.dir + "/" + stick + "/BOT.TXT") << "start_at_stage 7 6\nstop_after_game 120\nkeep_vitality_from 7 6\n";
  auto run = [&s](const std::string& stick, const std::string& more) {
    return testsupport::RunShell(testsupport::Quoted(testsupport::kTestBin + "/birch_closing") + " --headless --disc " +
                                     testsupport::Quoted(kDemoDisc) + " --memstick " + s.Arg(stick) +
                                     " --frames 34000 --frame-hash --log - " + more,
                                 s.dir + "/stderr_" + stick + ".txt");
  };
  testsupport::ShellResult a, b;
  std::thread other([&] { b = run("ms2", ""); });
  a = run("ms", "--dump " + s.Arg("frames") + " --dump-every " + std::to_string(kEvery));
  other.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";

  const std::vector<std::string> lines = testsupport::Lines(a.out, "closing test:");
  const int last_round = At(lines, "last round"), storm = At(lines, "scroll 1280");
  ASSERT_GT(last_round, 0) << a.out;
  ASSERT_GT(storm, last_round) << a.out;
  // The ending's steps in their order, the choice (cue 0) before the
  // script's end (cue 1), and our player (character 0, pressing as he
  // plays) at the centre and back home before it.
  std::vector<int> steps;
  for (int step = 0; step <= 20; step += 2) steps.push_back(At(lines, "ending step " + std::to_string(step)));
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i], steps[i - 1]) << "step " << 2 * i << "\n" << a.out;
  const int choice = At(lines, "cue 0", steps[2]), script_end = At(lines, "cue 1");
  const int at_centre = At(lines, "taker 0 claim 1"), back = At(lines, "taker 128 claim 2");
  EXPECT_GT(choice, steps[3]);
  EXPECT_GT(at_centre, choice);
  EXPECT_GT(back, at_centre);
  EXPECT_GT(script_end, back);
  EXPECT_EQ(steps[4], script_end + 1);  // the flow goes on at the cue
  EXPECT_NE(a.out.find("bot: game over"), std::string::npos);

  const std::vector<std::string> dumped = testsupport::DumpedFrames(s.dir + "/frames");
  ASSERT_GT(dumped.size(), size_t(steps[10] / kEvery));
  // The fort's storm: four frames from scroll 1280 on, 50 apart.
  const std::string storm_sheet = s.dir + "/storm.png";
  std::vector<std::string> storm_frames;
  for (int i = 0; i < 4; ++i) storm_frames.push_back(FrameAt(dumped, storm + kEvery * i));
  ASSERT_EQ(testsupport::ContactSheet(storm_sheet, 2, storm_frames, 0, s.dir + "/storm_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(storm_sheet, std::string(AC_GOLDEN_DIR) + "/birch_storm_sheet.png",
                                  "BIRCH_GOLDEN_UPDATE", "the last round's storm changed");
  // The ceremony: the elder's words, the choice, the hero at the centre,
  // the cheer at the script's end; a staff-roll picture and the closing
  // picture.
  const std::string ending_sheet = s.dir + "/ending.png";
  const std::vector<std::string> ending_frames = {
      FrameAt(dumped, steps[3] + 150), FrameAt(dumped, choice + 60),   FrameAt(dumped, at_centre + 150),
      FrameAt(dumped, script_end + 40), FrameAt(dumped, steps[8] + 1100), FrameAt(dumped, steps[9] + 120)};
  ASSERT_EQ(testsupport::ContactSheet(ending_sheet, 3, ending_frames, 0, s.dir + "/ending_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(ending_sheet, std::string(AC_GOLDEN_DIR) + "/birch_ending_sheet.png",
                                  "BIRCH_GOLDEN_UPDATE", "the ending changed");
}

}  // namespace
