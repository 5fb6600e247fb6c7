// The whole one-player game on damson_game's played course, on the title
// side (a disc without the version modules' markers): the referee plays the
// player's pad and decides no fight but the bonus stage's. Found from its
// lines: the first match of three rounds (won, lost standing off while the
// shots clash, won), the second lost by knock-outs, the continue, the
// challenger on the second pad: a round lost on the clock, one won on the
// clock and one by a knock-out; a match won after it, the bonus stage, the
// ending and the attract. Two runs give the same frames; the second dumps
// the frames of the first shot clash, the player's first throw and win pose
// (golden images) and of the course's steps (the contact sheet
// damson_whole_game_sheet, left in build/run/damson_whole_game/).
// DAMSON_GOLDEN_UPDATE=1 rewrites the goldens.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "whole_runs.h"
#include "titles/damson/tests/golden_frames.h"
#include "titles/damson/tests/title_side.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Quoted;
using testsupport::Scratch;

// The title side's start (the linked match's quit, the attract) and a new
// game with character 0.
constexpr const char* kToTheAttract = "@1651\n2 start\n@1709\n2 cross\n@1769\n2 cross\n";
constexpr const char* kNewGame = "@2700\n2 start\n@2760\n2 cross\n@3230\n2 cross\n";
constexpr int kFrames = 42000;
// The clash's frame shown: its spark a little grown.
constexpr int kClashShown = 2;

testsupport::ShellResult PlayedRun(const Scratch& s, const std::string& disc, const std::string& more) {
  std::ofstream(s.dir + "/pad.txt") << std::string(damsontest::kMatchThenQuit) + kToTheAttract + kNewGame;
  fs::create_directories(s.dir + "/ms");
  return testsupport::RunShell("DAMSON_REFEREE_COURSE=played " + Quoted(testsupport::kTestBin + "/damson_game") +
                                   " --headless --disc " + Quoted(disc) + " --memstick " + s.Arg("ms") + " --frames " +
                                   std::to_string(kFrames) + " --frame-hash --log - --input " + s.Arg("pad.txt") + more,
                               s.dir + "/stderr.txt");
}

// The frame of the referee's first line "<what> at F" from `from` on, or -1.
int At(const std::vector<std::string>& lines, const std::string& what, int from = 0) {
  for (const std::string& l : lines) {
    if (l.rfind(what + " at ", 0) != 0) continue;
    const int f = std::atoi(l.c_str() + what.size() + 4);
    if (f >= from) return f;
  }
  return -1;
}

TEST(DamsonGame, TheWholeOnePlayerGamePlayedOnThePadToTheEndingAndTheAttract) {
  Scratch s("whole_game");
  const std::string disc = damsontest::DiscWithoutVersionModules(s);
  const testsupport::ShellResult a = PlayedRun(s, disc, "");
  ASSERT_EQ(a.status, 0) << a.err;
  const std::vector<std::string> lines = testsupport::Lines(a.out, "referee:");

  // The course: each round's plan and end, told as won or lost and how.
  std::vector<std::string> course;
  std::vector<int> ends;
  for (const std::string& l : lines) {
    int f = 0, v0 = 0, v1 = 0, clock = 0;
    if (std::sscanf(l.c_str(), "round over at %d: vitality %d and %d, clock %d", &f, &v0, &v1, &clock) == 4) {
      const bool won = v1 < 0 || (v0 >= 0 && v0 > v1);
      course.push_back(std::string(won ? "won" : "lost") + (clock == 0 ? " on the clock" : " by a knock-out"));
      ends.push_back(f);
    } else if (l.rfind("match ", 0) == 0 || l.rfind("START on the second pad", 0) == 0 || l.rfind("continue question", 0) == 0 ||
               l == "side 1 knocked out on stage 12" || l.rfind("flow 3 ", 0) == 0 || l.rfind("flow 5 ", 0) == 0 ||
               l.rfind("flow -1 stage 8", 0) == 0) {
      course.push_back(l.substr(0, l.find(" at ")));
    }
  }
  const std::vector<std::string> want = {
      "match 1: fighting", "won by a knock-out", "match 1: standing off", "lost by a knock-out",
      "match 1: fighting", "won by a knock-out",
      "match 2: standing off", "lost by a knock-out", "match 2: standing off", "lost by a knock-out",
      "continue question", "match 3: fighting", "START on the second pad",
      "match 4: the challenger's one hit, then away to the clock", "lost on the clock",
      "match 4: one hit, then away to the clock", "won on the clock",
      "match 4: fighting", "won by a knock-out",
      "match 5: fighting", "won by a knock-out", "match 5: fighting", "won by a knock-out",
      "side 1 knocked out on stage 12",  // the bonus stage: the rest marked beaten
      "flow 3 stage 16 bonus 0",         // the ending
      "flow 5 stage 8 bonus 0", "flow -1 stage 8 bonus 0",  // the end of the game, the attract
  };
  ASSERT_EQ(course, want) << a.out;
  // A knocked-out side stays finished: no state byte past its table.
  EXPECT_EQ(a.out.find("has no routine"), std::string::npos);

  // The first shot clash, the player's first throw and win pose, the
  // rounds' ends, the continue, the challenger's select, the ending and the
  // attract.
  const int clashed = At(lines, "shots clash"), thrown = At(lines, "the player throws"),
            posed = At(lines, "the player's win pose");
  ASSERT_GT(clashed, 0);
  ASSERT_GT(thrown, 0);
  ASSERT_GT(posed, 0);
  std::vector<int> sheet = {clashed + kClashShown, thrown + 6, posed + 30};
  for (int f : ends) sheet.push_back(f);
  const int question = At(lines, "continue question");
  const int challenger = At(lines, "step 6.3", At(lines, "START on the second pad", question));
  const int ending = At(lines, "step 3.1", challenger);
  const int attract = At(lines, "step -1", ending);
  for (int f : {question, challenger, ending, attract}) ASSERT_GT(f, 0);
  for (int f : {question + 30, challenger + 60, ending + 300, attract + 60}) sheet.push_back(f);
  std::string at;
  for (int f : sheet) at += (at.empty() ? "" : ",") + std::to_string(f);

  Scratch again("whole_game_again");
  fs::create_directories(again.dir + "/frames");
  const testsupport::ShellResult b = PlayedRun(again, disc, " --dump " + again.Arg("frames") + " --dump-at " + at);
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> h1 = testsupport::FrameHashes(a.out), h2 = testsupport::FrameHashes(b.out);
  ASSERT_EQ(h1.size(), size_t(kFrames));
  EXPECT_EQ(h1, h2) << "two runs differ";

  damsontest::CheckGolden(again.dir, clashed + kClashShown, "damson_game_shot_clash");
  damsontest::CheckGolden(again.dir, thrown + 6, "damson_game_throw");
  damsontest::CheckGolden(again.dir, posed + 30, "damson_game_win_pose");
  std::vector<std::string> shown;
  for (int f : sheet) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", f);
    shown.push_back(again.dir + "/frames" + name);
  }
  const std::string sheet_dir = testsupport::kBin + "/../run/damson_whole_game";
  fs::create_directories(sheet_dir);
  const std::string png = sheet_dir + "/contact_sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(png, 6, shown, 0, again.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(png, std::string(AC_GOLDEN_DIR) + "/damson_whole_game_sheet.png", "DAMSON_GOLDEN_UPDATE",
                                  "the whole game looks different");
}

}  // namespace
