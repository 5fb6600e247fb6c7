// Whole runs of damson_ending, the ending demonstration and the staff roll
// as the ending flow runs them: two headless runs give the same frames; the
// roll begins after the demonstration's 900 frames and its fade, and ends
// 20 lines (a line every 24 frames) later; the demonstration's scene and
// the roll at its end match their golden images (DAMSON_GOLDEN_UPDATE=1
// rewrites them); a contact sheet of both. Then the whole endings: every
// character's, the closing fight's pages and the cast roll, with golden
// contact sheets of the endings of characters 0-7, the final screen, the
// fight pages and the cast roll.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "golden_frames.h"
#include "test_module_run.h"
#include "whole_runs.h"

namespace {

using testsupport::Scratch;

constexpr int kFrames = 1560;

int FrameOf(const std::string& out, const std::string& tag) {
  const std::vector<std::string> l = testsupport::Lines(out, tag);
  return l.empty() ? -1 : std::atoi(l.front().c_str());
}

TEST(DamsonEndingRun, TheDemonstrationThenTheStaffRollTheSameOnTwoRuns) {
  Scratch s("ending");
  const testsupport::ShellResult a = damsontest::RunTwiceTheSame("damson_ending", s, kFrames, "--dump-every 2");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.err.find("nothing of it is used"), std::string::npos) << a.err;
  const int demo = FrameOf(a.out, "ending demo at"), roll = FrameOf(a.out, "staff roll at"),
            ended = FrameOf(a.out, "staff roll ended at");
  ASSERT_GT(demo, 0) << a.out.substr(0, 400);
  ASSERT_GT(roll, demo + 900);
  EXPECT_EQ(ended - roll, 20 * 24);
  ASSERT_LT(ended + 40, kFrames);
  const auto even = [](int f) { return f + (f & 1); };
  damsontest::CheckGolden(s.dir, even(demo + 450), "damson_ending_demo");
  damsontest::CheckGolden(s.dir, even(ended + 20), "damson_staff_roll");
  damsontest::RunContactSheet(s, even(demo), ended + 40, 60, "damson_ending");
}

}  // namespace

namespace {

// The last match and the whole ending of character c, on the tests' disc:
// the stick's ENDING.TXT names the character and the finale (fight, roll or
// joined: a side joined, none).
testsupport::ShellResult EndingRun(const Scratch& s, const std::string& stick, int c, const char* finale, int frames,
                                   const std::string& more) {
  std::filesystem::create_directories(s.dir + "/" + stick);
  {
    std::FILE* f = std::fopen((s.dir + "/" + stick + "/ENDING.TXT").c_str(), "w");
    std::fprintf(f, "%d %s\n", c, finale != nullptr ? finale : "joined");
    std::fclose(f);
  }
  return testsupport::RunShell(testsupport::Quoted(testsupport::kTestBin + "/damson_ending") +
                                   " --headless --disc " + testsupport::Quoted(testsupport::kBin + "/../test_disc") +
                                   " --memstick " + s.Arg(stick) + " --frames " + std::to_string(frames) + " " + more,
                               s.dir + "/stderr_" + stick + ".txt");
}

int StepAt(const std::string& out, int step) { return FrameOf(out, "ending step " + std::to_string(step) + " at"); }

// Every character's last match and ending play to their end (a side joined:
// no finale):
// the intro, the character's scenes, the closing steps with the
// demonstration; characters 8-11 play the one final screen, frame for frame
// as long. A contact sheet shows the endings of 0-7 in their scenes.
TEST(DamsonEndingRun, EveryCharactersEndingPlaysToItsEndAndTheGameGoesOn) {
  Scratch s("endings");
  std::filesystem::create_directories(s.dir + "/frames");
  constexpr int kRunFrames = 4800;
  std::vector<testsupport::ShellResult> runs(12);
  std::vector<std::thread> threads;
  for (int c = 0; c < 12; ++c) {
    threads.emplace_back([&, c] {
      const std::string frames = s.dir + "/frames" + std::to_string(c);
      std::filesystem::create_directories(frames);
      runs[size_t(c)] = EndingRun(s, "ms" + std::to_string(c), c, nullptr, kRunFrames,
                                  "--log - --dump " + testsupport::Quoted(frames) + " --dump-every 50");
    });
  }
  for (std::thread& t : threads) t.join();
  std::vector<std::string> sheet;
  for (int c = 0; c < 12; ++c) {
    const testsupport::ShellResult& r = runs[size_t(c)];
    ASSERT_EQ(r.status, 0) << c << r.err;
    const int intro = StepAt(r.out, 0), scenes = StepAt(r.out, 1), closing = StepAt(r.out, 2),
              over = FrameOf(r.out, "ending over at");
    ASSERT_GT(intro, 0) << c << r.out.substr(0, 400);
    // The round flow's last match won, the game took its winner's ending.
    const int match = FrameOf(r.out, "last match of " + std::to_string(c) + " at");
    EXPECT_GT(match, 0) << c;
    EXPECT_GT(FrameOf(r.out, "ending of " + std::to_string(c) + " at"), match) << c << r.out.substr(0, 400);
    EXPECT_LE(intro, scenes) << c;
    EXPECT_LT(scenes, closing) << c;
    // The closing steps: 300 and 60 frames, the fade, the demonstration's
    // 900 frames and its fade.
    EXPECT_GT(over - closing, 1260) << c;
    EXPECT_LT(over, kRunFrames) << c;
    EXPECT_EQ(StepAt(r.out, 3), -1) << c;  // no finale
    EXPECT_EQ(r.out.find("error:"), r.out.find("error: damson: a sprite slot")) << c << r.out;
    if (c >= 8) {
      EXPECT_EQ(closing - scenes, StepAt(runs[8].out, 2) - StepAt(runs[8].out, 1)) << c;
    }
    if (c < 8) {
      const int at = (scenes + (closing - scenes) / 2) / 50 * 50;
      char file[64];
      std::snprintf(file, sizeof file, "/frame_%06d.png", at);
      sheet.push_back(s.dir + "/frames" + std::to_string(c) + file);
    }
  }
  const std::string dir = testsupport::kBin + "/../run/damson_endings";
  std::filesystem::create_directories(dir);
  ASSERT_EQ(testsupport::ContactSheet(dir + "/contact_sheet.png", 4, sheet, 0, s.dir + "/sheet.txt"), 0);
  testsupport::ExpectSameAsGolden(dir + "/contact_sheet.png", std::string(AC_GOLDEN_DIR) + "/damson_endings_sheet.png",
                                  "DAMSON_GOLDEN_UPDATE", "an ending of characters 0-7 looks different");
  // The final screen of character 8, its pictures, figures and text lines
  // rolling, every 100 frames.
  std::vector<std::string> final_screen;
  const int from = (StepAt(runs[8].out, 1) + 99) / 100 * 100, to = StepAt(runs[8].out, 2);
  for (int f = from; f < to; f += 100) {
    char file[64];
    std::snprintf(file, sizeof file, "/frame_%06d.png", f);
    final_screen.push_back(s.dir + "/frames8" + file);
  }
  const std::string final_dir = testsupport::kBin + "/../run/damson_final_screen";
  std::filesystem::create_directories(final_dir);
  ASSERT_EQ(testsupport::ContactSheet(final_dir + "/contact_sheet.png", 5, final_screen, 0, s.dir + "/sheet8.txt"), 0);
  testsupport::ExpectSameAsGolden(final_dir + "/contact_sheet.png",
                                  std::string(AC_GOLDEN_DIR) + "/damson_final_screen_sheet.png", "DAMSON_GOLDEN_UPDATE",
                                  "the final screen looks different");
}

// The finales after an ending: the closing fight's four pages of 1128
// frames each from its set-up to its turn (after character 2's) and the cast roll of the twelve performers
// with its closing line (after character 5's), each the same frames on two
// runs, with a contact sheet.
TEST(DamsonEndingRun, TheClosingFightsPagesAndTheCastRollFollowTheEndingTheSameOnTwoRuns) {
  struct Case {
    const char* finale;
    int character;
    int frames;
    int at_least;  // the finale's frames
    int sheet_step;
    const char* sheet;
  };
  const Case cases[] = {{"fight", 2, 9800, 4 * 1128, 300, "damson_fight_pages"},
                        {"roll", 5, 9000, 12 * 200, 200, "damson_cast_roll"}};
  for (const Case& c : cases) {
    Scratch s(c.finale);
    std::filesystem::create_directories(s.dir + "/frames");
    testsupport::ShellResult a, b;
    std::thread ta([&] { a = EndingRun(s, "ms", c.character, c.finale, c.frames, "--log - --frame-hash"); });
    std::thread tb([&] {
      b = EndingRun(s, "ms2", c.character, c.finale, c.frames,
                    "--log - --frame-hash --dump " + s.Arg("frames") + " --dump-every 100");
    });
    ta.join();
    tb.join();
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << c.finale << ": two runs differ";
    const int finale = StepAt(a.out, 3), end = StepAt(a.out, 4);
    ASSERT_GT(finale, 0) << a.out.substr(0, 400);
    // The ending demonstration before the finale: its 900 frames and the
    // fade that starts at their end.
    const int demo = FrameOf(a.out, "ending demonstration at"), demo_over = FrameOf(a.out, "ending demonstration over at");
    EXPECT_GT(demo, 0) << c.finale;
    EXPECT_GT(demo_over - demo, 900) << c.finale;
    EXPECT_LT(demo_over - demo, 1000) << c.finale;
    EXPECT_LE(demo_over, finale) << c.finale;
    EXPECT_GT(end - finale, c.at_least) << c.finale;
    for (int p = 0; p < 4 && std::string(c.finale) == "fight"; ++p) {
      const std::string page = "fight page " + std::to_string(p);
      EXPECT_EQ(FrameOf(a.out, page + " turned at") - FrameOf(a.out, page + " at"), 1128) << page;
    }
    EXPECT_LT(end, c.frames) << c.finale;
    damsontest::RunContactSheet(s, (finale + 100) / 100 * 100, end, c.sheet_step, c.sheet);
    testsupport::ExpectSameAsGolden(testsupport::kBin + "/../run/" + c.sheet + "/contact_sheet.png",
                                    std::string(AC_GOLDEN_DIR) + "/" + c.sheet + "_sheet.png", "DAMSON_GOLDEN_UPDATE",
                                    std::string(c.finale) + " looks different");
  }
}

}  // namespace
