// Whole runs of damson_versus, DAMSON's module with game task 0 at the
// versus mode's task, both pads played by the module: the select (grid and
// list screens by settings byte C), a drawn match fought again, a won
// match, the result screen and back to a new select; of damson_modes; and of
// damson_title_menu, the title menu left alone, its games and its exit.
//
// DAMSON_GOLDEN_UPDATE=1 rewrites the golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/wav_file.h"
#include "titles/damson/tests/golden_frames.h"
#include "titles/damson/tests/test_module_run.h"
#include "whole_runs.h"

namespace {

using testsupport::Scratch;

constexpr int kFrames = 3400, kDumpEvery = 10;

// The module's "<tag> <event> F" lines: event to its first frame.
std::map<std::string, int> Events(const std::string& out, const char* tag = "versus") {
  std::map<std::string, int> e;
  for (const std::string& line : testsupport::Lines(out, tag)) {
    const size_t space = line.rfind(' ');
    if (space == std::string::npos || line.find(" sum ") != std::string::npos) continue;
    e.emplace(line.substr(0, space), std::stoi(line.substr(space + 1)));
  }
  return e;
}

// The first dumped frame at or after `v` plus `later`.
int Dumped(int v, int later) { return (v + later + kDumpEvery - 1) / kDumpEvery * kDumpEvery; }

// Both runs of `module` side by side, the second dumping its frames: both
// end well with the same frame hashes; the first's output.
std::string RunTwice(const Scratch& s, const std::string& module, int frames, const std::string& input) {
  std::filesystem::create_directories(s.dir + "/frames");
  testsupport::ShellResult a, b;
  std::thread ta([&] { a = damsontest::RunTestModule(module, s, "ms", frames, input); });
  std::thread tb([&] {
    b = damsontest::RunTestModule(module, s, "ms2", frames,
                                  input + " --dump " + s.Arg("frames") + " --dump-every " + std::to_string(kDumpEvery));
  });
  ta.join();
  tb.join();
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> hashes = testsupport::FrameHashes(a.out);
  EXPECT_EQ(hashes.size(), size_t(frames));
  EXPECT_EQ(hashes, testsupport::FrameHashes(b.out)) << "two runs differ";
  return a.out;
}

void RunTheMatch(const char* list, const std::string& select_golden, const std::string& result_golden) {
  Scratch s(std::string("versus") + list);
  // The wireless lobby the task opens is left with BACK: the match is the
  // two pads'.
  std::ofstream(s.dir + "/pad.txt") << "@60\n2 circle\n";
  // The module reads the screen's form from its environment.
  setenv("DAMSON_VERSUS_LIST", list, 1);
  const std::string out = RunTwice(s, "damson_versus", kFrames, "--frame-hash --input " + s.Arg("pad.txt"));
  const std::map<std::string, int> e = Events(out);
  for (const char* event : {"select", "settings", "fight 1", "fight 2", "replay", "fight 3", "result", "again"}) {
    ASSERT_EQ(e.count(event), 1u) << event << "\n" << out.substr(0, 600);
  }
  // The drawn match's two rounds, then the same match fought again from its
  // first round, then the result screen and a new select.
  EXPECT_LT(e.at("fight 1"), e.at("fight 2"));
  EXPECT_LT(e.at("fight 2"), e.at("replay"));
  EXPECT_LT(e.at("replay"), e.at("fight 3"));
  EXPECT_LT(e.at("fight 3"), e.at("result"));
  EXPECT_LT(e.at("result"), e.at("again"));
  damsontest::CheckGolden(s.dir, Dumped(e.at("settings"), 60), select_golden);
  damsontest::CheckGolden(s.dir, Dumped(e.at("result"), 60), result_golden);
}

TEST(DamsonVersus, AGridSelectADrawnMatchFoughtAgainAndTheResultScreen) {
  RunTheMatch("0", "damson_versus_grid", "damson_versus_result");
}

TEST(DamsonVersus, TheListSelectOfSettingsByteC) { RunTheMatch("1", "damson_versus_list", "damson_versus_result_list"); }

}  // namespace

namespace {

// Mode 3's training menu records 300 fight frames of side 0 and plays them
// back with the fighters where they were frame for frame; back at the
// select the run turns to mode 2, whose lost match brings its message (the
// ending's flow, which in mode 2 goes on to its finale, the cast roll), the
// retry question (answered NO) and the farewell.
TEST(DamsonModes, ARecordingPlayedBackTheLostMatchTheRetryAndTheExit) {
  Scratch s("modes");
  const std::string out = RunTwice(s, "damson_modes", 12000, "--frame-hash");
  const std::map<std::string, int> e = Events(out, "modes");
  const char* order[] = {"select", "menu 1", "record", "menu 2", "replay", "menu 3", "lost", "retry", "exit"};
  for (size_t i = 0; i < std::size(order); ++i) {
    ASSERT_EQ(e.count(order[i]), 1u) << order[i] << "\n" << out.substr(0, 800);
    if (i > 0) {
      EXPECT_LT(e.at(order[i - 1]), e.at(order[i])) << order[i];
    }
  }
  const std::vector<std::string> sums = testsupport::Lines(out, "modes record sum");
  const std::vector<std::string> replays = testsupport::Lines(out, "modes replay sum");
  ASSERT_EQ(sums.size(), 1u);
  ASSERT_EQ(replays.size(), 1u);
  EXPECT_EQ(sums[0], replays[0]) << "the playback did not put the fighters where the recording had them";
  damsontest::CheckGolden(s.dir, Dumped(e.at("menu 1"), 30), "damson_training_menu");
  damsontest::CheckGolden(s.dir, Dumped(e.at("retry"), 40), "damson_retry_question");
}

}  // namespace

namespace {

// The title menu as a mode's end leaves task 0 (no start request of the
// shell pending), on damson_title_menu, whose module plays side 0's pad by
// the course in DAMSON_TITLE_COURSE.
std::map<std::string, int> TitleCourse(const Scratch& s, const char* course, int frames, const std::string& more = "") {
  setenv("DAMSON_TITLE_COURSE", course, 1);
  std::string out;
  if (more.empty()) {
    out = RunTwice(s, "damson_title_menu", frames, "--frame-hash");
  } else {
    std::filesystem::create_directories(s.dir + "/frames");
    const auto r = damsontest::RunTestModule("damson_title_menu", s, "ms", frames,
                                             "--log - --dump " + s.Arg("frames") + " --dump-every 1 " + more);
    EXPECT_EQ(r.status, 0) << r.err;
    out = r.out + r.err;
  }
  unsetenv("DAMSON_TITLE_COURSE");
  std::map<std::string, int> e = Events(out, "title");
  e.emplace("relaunch came back", out.find("d:\\default.xbe: the relaunch came back") != std::string::npos ? 1 : 0);
  return e;
}

// Left alone the menu starts the attract after its idle count, counted
// again from the cursor's move; the menu's entries are readable.
TEST(DamsonTitleMenu, TheMenuShowsAndLeftAloneStartsTheAttract) {
  Scratch s("title_idle");
  const std::map<std::string, int> e = TitleCourse(s, "idle", 1900);
  ASSERT_EQ(e.count("menu 1"), 1u);
  ASSERT_EQ(e.count("cursor 2"), 1u);
  ASSERT_EQ(e.count("task demo"), 1u);
  // The restart is seen in the schedule after the count's last frame.
  EXPECT_EQ(e.at("task demo") - e.at("cursor 2"), 1500 + 1);
  damsontest::CheckGolden(s.dir, Dumped(e.at("menu 1"), 30), "damson_title_menu");
}

// The first entry starts the one-player game (its select, then the round),
// the second the versus task.
TEST(DamsonTitleMenu, ItsEntriesStartTheOnePlayerAndTheVersusGames) {
  Scratch a("title_arcade");
  const std::map<std::string, int> arcade = TitleCourse(a, "arcade", 1000);
  ASSERT_EQ(arcade.count("task one_player"), 1u);
  ASSERT_EQ(arcade.count("fight"), 1u);
  EXPECT_LT(arcade.at("task one_player"), arcade.at("fight"));
  EXPECT_EQ(arcade.count("task versus"), 0u);
  Scratch v("title_versus");
  const std::map<std::string, int> versus = TitleCourse(v, "versus", 400);
  ASSERT_EQ(versus.count("cursor 2"), 1u);
  ASSERT_EQ(versus.count("task versus"), 1u);
  EXPECT_LT(versus.at("cursor 2"), versus.at("task versus"));
}

// Up on the first entry wraps to the exit; its relaunch comes back on this
// system, and the menu shows again, drawn, its cursor sound heard.
TEST(DamsonTitleMenu, TheExitComesBackToTheMenuWithItsPictureAndSound) {
  Scratch s("title_exit");
  const std::map<std::string, int> e = TitleCourse(s, "exit", 400, "--audio-out " + s.Arg("a.wav"));
  ASSERT_EQ(e.count("cursor 5"), 1u);
  EXPECT_EQ(e.at("relaunch came back"), 1);
  ASSERT_EQ(e.count("menu 2"), 1u);
  ASSERT_EQ(e.count("cursor 2"), 1u);
  EXPECT_LT(e.at("menu 2"), e.at("cursor 2"));
  EXPECT_GT(damsontest::Lit(s.dir + "/frames", e.at("menu 2") + 5, 0, 0, 480, 272), 2000);
  std::ifstream in(s.dir + "/a.wav", std::ios::binary);
  const std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)), {});
  pf::Pcm pcm;
  std::string err;
  ASSERT_TRUE(pf::ParseWav(wav.data(), wav.size(), pcm, err)) << err;
  const auto at = [&](int v) { return std::min(size_t(double(v) * 1001.0 / 60000.0 * pcm.rate), pcm.frames()); };
  double sum = 0;
  for (size_t i = at(e.at("cursor 2")) * pcm.channels; i < at(e.at("cursor 2") + 20) * pcm.channels; ++i) {
    sum += std::abs(pcm.samples[i]);
  }
  EXPECT_GT(sum, 0.0) << "the cursor's sound after the return";
}

}  // namespace

namespace {

// The wireless game's select on damson_link_select: both sides choose (side
// 0 with an attack button in its colour, side 1 with START on the last name,
// so in the other colour), each decided 45 frames after its choice, then the
// stage's wait and the end.
TEST(DamsonLinkSelect, BothSidesChooseAndTheScreenEnds) {
  Scratch s("link_select");
  const std::string out = RunTwice(s, "damson_link_select", 300, "--frame-hash");
  const std::map<std::string, int> e = Events(out, "link");
  for (const char* event : {"choosing", "decided 0", "decided 1", "done"}) {
    ASSERT_EQ(e.count(event), 1u) << event << "\n" << out.substr(0, 600);
  }
  EXPECT_LT(e.at("decided 0"), e.at("decided 1"));
  EXPECT_LT(e.at("decided 1"), e.at("done"));
  EXPECT_NE(out.find("link side 0 character 1 colour 0"), std::string::npos) << out.substr(0, 600);
  EXPECT_NE(out.find("link side 1 character 8 colour 1"), std::string::npos) << out.substr(0, 600);
  damsontest::CheckGolden(s.dir, Dumped(e.at("decided 0"), 0), "damson_link_select");
}

}  // namespace

namespace {

// The linked match's flow on one console: the select over the three pages,
// the options (speed 11, one round), a knock-out, the result screen and the
// match's end.
TEST(DamsonLink, TheSelectTheOptionsAFightAtSpeedElevenAndTheResultScreen) {
  Scratch s("link");
  const std::string out = RunTwice(s, "damson_link", 1500, "--frame-hash");
  const std::map<std::string, int> e = Events(out, "link");
  const char* order[] = {"select", "options", "fight", "result", "end"};
  for (size_t i = 0; i < std::size(order); ++i) {
    ASSERT_EQ(e.count(order[i]), 1u) << order[i] << "\n" << out.substr(0, 800);
    if (i > 0) {
      EXPECT_LT(e.at(order[i - 1]), e.at(order[i])) << order[i];
    }
  }
  // The pick stores the sides' versions (side 0 DAMSON, side 1 ASPEN), and
  // each side counts its match into its side's set of its version.
  EXPECT_EQ(testsupport::Lines(out, "link versions"), std::vector<std::string>{"2 1"});
  EXPECT_EQ(testsupport::Lines(out, "link count sets"), std::vector<std::string>{"0 0 1 0 1 0"});
  damsontest::CheckGolden(s.dir, Dumped(e.at("select"), 30), "damson_link_match_select");
  damsontest::CheckGolden(s.dir, Dumped(e.at("options"), 190), "damson_link_options");
  damsontest::CheckGolden(s.dir, Dumped(e.at("result"), 50), "damson_link_result");
}

}  // namespace

namespace {

// The option screen: each item visited, the level lowered, the first
// switch turned on by left, the music test on by two, START; the settings'
// second copy holds the changes once the screen has returned.
TEST(DamsonOptions, TheItemsChangeAndTheSecondCopyTakesThem) {
  Scratch s("options");
  const std::string out = RunTwice(s, "damson_options", 600, "--frame-hash");
  const std::vector<std::string> left = testsupport::Lines(out, "options left");
  ASSERT_EQ(left.size(), 1u) << out.substr(0, 800);
  EXPECT_NE(left[0].find("A 2 B 1"), std::string::npos) << left[0];
  const std::map<std::string, int> e = Events(out, "options");
  ASSERT_EQ(e.count("cursor 7"), 1u);
  damsontest::CheckGolden(s.dir, Dumped(e.at("cursor 7"), 30), "damson_options");
}

}  // namespace

namespace {

// The option screen reached from the title menu: the level lowered there is
// the level of a new start after the return to the menu program, in one
// frontend chain (the second start is cut once its menu shows).
TEST(DamsonTitleMenu, TheOptionScreensChangeIsKeptAcrossTheMenuProgram) {
  Scratch s("title_options");
  std::filesystem::create_directories(s.dir + "/ms");
  setenv("DAMSON_TITLE_COURSE", "options", 1);
  const auto r = testsupport::RunShell(
      testsupport::Frontend() + " --work " + s.Arg("work") +
          " damson_title_menu damson_title_menu --start-option 2 --frames=60 -- --headless --disc " +
          testsupport::Quoted(testsupport::kBin + "/../test_disc") + " --memstick " + s.Arg("ms") + " --frames 900",
      s.dir + "/stderr.txt");
  unsetenv("DAMSON_TITLE_COURSE");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> changes = testsupport::Lines(r.out, "frontend:");
  ASSERT_EQ(changes.size(), 4u) << r.out;
  EXPECT_EQ(changes[1].rfind("damson_title_menu -> the menu program", 0), 0u) << changes[1];
  EXPECT_EQ(changes[2].rfind("menu program -> damson_title_menu (\"Return\"", 0), 0u) << changes[2];
  const std::map<std::string, int> e = Events(r.out, "title");
  ASSERT_EQ(e.count("cursor 4"), 1u) << r.out;  // the option screen's entry
  const std::vector<std::string> levels = testsupport::Lines(r.out, "title level");
  ASSERT_EQ(levels.size(), 2u) << r.out;
  EXPECT_EQ(levels[0].rfind("3 ", 0), 0u) << levels[0];
  EXPECT_EQ(levels[1].rfind("2 ", 0), 0u) << "the second start: " << levels[1];
}

}  // namespace
