// Whole runs of aspen_ending, DAMSON's endings with aspen's record and
// configuration, on the tests' disc: character 2's ending after a won
// fight and the closing fight's four pages, each 1200 frames from its
// set-up to its turn, with the staff roll over them; the same frames on two
// runs; ASPEN's one-row logo over page 0 is the golden image
// aspen_fight_page_logo (ASPEN_GOLDEN_UPDATE=1 rewrites it); a contact
// sheet of the ending and its pages in build/run/aspen_fight_pages/.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "titles/damson/tests/golden_frames.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Quoted;
using testsupport::Scratch;

int FrameOf(const std::string& out, const std::string& tag) {
  const std::vector<std::string> l = testsupport::Lines(out, tag);
  return l.empty() ? -1 : std::atoi(l.front().c_str());
}

testsupport::ShellResult EndingRun(const Scratch& s, const std::string& stick, int frames, const std::string& more,
                                   const std::string& module = "aspen_ending", const std::string& finale = "2 fight") {
  fs::create_directories(s.dir + "/" + stick);
  // The stick names the ending: "C FINALE", a character and its finale.
  {
    std::FILE* f = std::fopen((s.dir + "/" + stick + "/ENDING.TXT").c_str(), "w");
    std::fprintf(f, "%s\n", finale.c_str());
    std::fclose(f);
  }
  return testsupport::RunShell(Quoted(testsupport::kTestBin + "/" + module) + " --headless --disc " +
                                   Quoted(testsupport::kBin + "/../test_disc") + " --memstick " + s.Arg(stick) +
                                   " --frames " + std::to_string(frames) + " --log - --frame-hash " + more,
                               s.dir + "/stderr_" + stick + ".txt");
}

TEST(AspenEndingRun, TheClosingFightsFourPagesLast1200FramesEachTheSameOnTwoRuns) {
  Scratch s("aspen_fight");
  fs::create_directories(s.dir + "/frames");
  constexpr int kFrames = 11000;
  testsupport::ShellResult a, b;
  std::thread ta([&] { a = EndingRun(s, "ms", kFrames, ""); });
  std::thread tb([&] { b = EndingRun(s, "ms2", kFrames, "--dump " + s.Arg("frames") + " --dump-every 100"); });
  ta.join();
  tb.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  EXPECT_EQ(a.out.find("binds no fighter"), std::string::npos) << "the ASPEN version's fighters bound";
  const int finale = FrameOf(a.out, "ending step 3 at"), end = FrameOf(a.out, "ending step 4 at");
  ASSERT_GT(finale, 0) << a.out.substr(0, 400);
  for (int p = 0; p < 4; ++p) {
    const std::string page = "fight page " + std::to_string(p);
    const int from = FrameOf(a.out, page + " at");
    ASSERT_GT(from, finale) << page;
    EXPECT_EQ(FrameOf(a.out, page + " turned at") - from, 1200) << page;
  }
  EXPECT_GT(end - finale, 4 * 1200);
  ASSERT_LT(end, kFrames);
  EXPECT_NE(a.out.find("(roll glyphs left out: 0)"), std::string::npos) << "the roll's entries sufficed";
  // The logo a few seconds into page 0, risen over the picture.
  const int logo = (FrameOf(a.out, "fight page 0 at") + 200 + 99) / 100 * 100;
  damsontest::CheckGolden(s.dir, logo, "aspen_fight_page_logo", "ASPEN_GOLDEN_UPDATE");
  std::vector<std::string> sheet;
  for (int f = (FrameOf(a.out, "ending step 1 at") + 99) / 100 * 100; f < end; f += 300) {
    char file[64];
    std::snprintf(file, sizeof file, "/frames/frame_%06d.png", f);
    sheet.push_back(s.dir + file);
  }
  const std::string dir = testsupport::kBin + "/../run/aspen_fight_pages";
  fs::create_directories(dir);
  EXPECT_EQ(testsupport::ContactSheet(dir + "/contact_sheet.png", 8, sheet, 0, s.dir + "/sheet.txt"), 0);
}

// The cast roll after character 5's ending, its runner one presentation
// step a frame: the same frames on two runs, the roll to its end, longer
// than DAMSON's roll of the same performers (whose runner takes 13 steps in
// 10 frames); a contact sheet in build/run/aspen_cast_roll/.
TEST(AspenEndingRun, TheCastRollRunsOneStepAFrameTheSameOnTwoRuns) {
  Scratch s("aspen_roll");
  fs::create_directories(s.dir + "/frames");
  constexpr int kFrames = 10000;
  testsupport::ShellResult a, b, d;
  std::thread ta([&] { a = EndingRun(s, "ms", kFrames, "", "aspen_ending", "5 roll"); });
  std::thread tb([&] {
    b = EndingRun(s, "ms2", kFrames, "--dump " + s.Arg("frames") + " --dump-every 100", "aspen_ending", "5 roll");
  });
  std::thread td([&] { d = EndingRun(s, "ms3", kFrames, "", "damson_ending", "5 roll"); });
  ta.join();
  tb.join();
  td.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  ASSERT_EQ(d.status, 0) << d.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  const int finale = FrameOf(a.out, "ending step 3 at"), end = FrameOf(a.out, "ending step 4 at");
  const int damson_finale = FrameOf(d.out, "ending step 3 at"), damson_end = FrameOf(d.out, "ending step 4 at");
  ASSERT_GT(finale, 0) << a.out.substr(0, 400);
  ASSERT_GT(damson_finale, 0) << d.out.substr(0, 400);
  ASSERT_LT(end, kFrames);
  ASSERT_GT(damson_end, damson_finale);
  EXPECT_GT(end - finale, damson_end - damson_finale) << "one step a frame is the slower roll";
  std::vector<std::string> sheet;
  for (int f = (finale + 99) / 100 * 100; f < end; f += 200) {
    char file[64];
    std::snprintf(file, sizeof file, "/frames/frame_%06d.png", f);
    sheet.push_back(s.dir + file);
  }
  const std::string dir = testsupport::kBin + "/../run/aspen_cast_roll";
  fs::create_directories(dir);
  EXPECT_EQ(testsupport::ContactSheet(dir + "/contact_sheet.png", 8, sheet, 0, s.dir + "/sheet.txt"), 0);
}

}  // namespace
