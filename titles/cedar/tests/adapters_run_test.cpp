// CEDAR's adapters in whole-module runs of the driven module through
// frontend: settings and a ranking the stand-in program set, kept by the
// shell's save flow and the hand-over; a checkpoint taken in the walk and
// resumed after a relaunch; the button screen's functions with and without
// cheat 5; and a save of another build with bytes out of range.
//
// CEDAR_GOLDEN_UPDATE=1 rewrites the golden images from the current run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "whole_runs.h"

namespace {

using testsupport::kBin;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = kBin + "/../test_disc";

// One frontend chain of `starts` starts of the driven module with the pad
// script `input` and the driver's steps `drive` (both for every start).
testsupport::ShellResult Chain(const Scratch& s, int starts, const std::string& input, const std::string& drive, int frames) {
  std::ofstream(s.dir + "/input.txt") << input;
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  std::string modules;
  for (int i = 0; i < starts; ++i) modules += " cedar_driven";
  return testsupport::RunShell(testsupport::Frontend() + " --work " + s.Arg("work") + modules + " -- --headless --disc " +
                                   Quoted(kDisc) + " --memstick " + s.Arg("ms") + " --input " + s.Arg("input.txt") +
                                   " --frames " + std::to_string(frames),
                               s.dir + "/stderr.txt");
}

// The pad of a new game: START in the opening story (the title screen
// comes), START once its prompt shows, the start screen's first item (a
// new game, or the checkpoint's resume when there is one) and cross past
// the pre-stage screen, after the start task's frames (kBoot). The walk's
// play starts at about frame 520 of the attract loop.
constexpr int kBoot = 64;
std::string N(int f) { return std::to_string(f + kBoot); }
const std::string kStartGame =
    "@" + N(100) + "\n2 start\n@" + N(300) + "\n3 start\n@" + N(360) + "\n3 cross\n@" + N(460) + "\n3 cross\n";
// The frames the start task, the attract loop and the pre-stage screen add
// before the walk.
constexpr int kLater = 180 + kBoot;
// Frame `f` of a pass after a game's end: its start task's frames too.
std::string Next(int f) { return std::to_string(f + 2 * kBoot); }
std::string At(int frame, int later = kLater) { return "@" + std::to_string(frame + later) + "\n"; }
std::string Step(int run, int frame, const std::string& what, int later = kLater) {
  return std::to_string(run) + " " + std::to_string(frame + later) + " " + what + "\n";
}

// The volumes are set in the first start; the walk goes on (the shot's
// button held) to where no enemy comes, the score is set to 41000 and the
// hero, down to his last life, stands until the time runs out: the game
// over's ranking takes the score at rank 1, the
// others moving down, under the name entered on the grid (Y, O, U and the
// end key); the ranking and the closing follow, and the next pass shows
// the shell's end screens: the results (their rank page places the score
// first among CEDAR's records, closed with cross) and the system-data
// save's question (yes). On the title screen (START in the story) the
// module returns to the menu program, which starts it again with the
// hand-over: the settings are back. A third start, without a hand-over,
// has the defaults until it loads the system data from the save.
TEST(CedarAdapters, SettingsAndARankingSurviveTheSaveAndARelaunch) {
  Scratch s;
  std::string input = kStartGame + At(400) + "1000 right circle\n";
  int frame = 5800 + kBoot;
  for (const char* button : {"up", "up", "left", "left", "left", "left", "left", "cross", "up", "cross", "down", "left",
                             "left", "left", "left", "cross", "down", "down", "left", "cross"}) {
    input += "@" + std::to_string(frame) + "\n2 " + button + "\n";
    frame += 6;
  }
  // The results' two pages, the save's question and START in the story.
  input += "@" + Next(7300) + "\n2 cross\n@" + Next(7805) + "\n2 left\n@" + Next(7810) + "\n2 cross\n@" + Next(8050) +
           "\n2 left\n@" + Next(8060) + "\n2 cross\n@" + Next(8300) + "\n2 start\n";
  const testsupport::ShellResult r = Chain(s, 2, input,
                                           "1 " + N(100) + " volume 3 5\n1 " + N(1700) + " score 41000\n1 " + N(1710) +
                                               " lives 1\n1 " + Next(8400) + " results\n1 " + Next(8400) + " screens\n1 " +
                                               Next(8500) + " quit\n2 60 settings\n2 61 end\n",
                                           8800 + 2 * kBoot);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(Lines(r.out, "screens"), std::vector<std::string>{"5 7 8 10"}) << r.out;
  EXPECT_EQ(Lines(r.out, "results"), std::vector<std::string>{"rank=1 title=4100"}) << r.out;
  const std::string saved =
      "music=3 effect=5 level=0 options=1,1,3,3,24,24,0,0 progress=0 buttons=12100000/12100000 pointers=ok "
      "ranks=YOU:41000,ASH:35000,ELM:30000,OAK:25000,FIR:20000";
  EXPECT_EQ(Lines(r.out, "settings"), std::vector<std::string>{saved}) << r.out;
  bool saved_entry = false;
  for (const auto& e : std::filesystem::directory_iterator(s.dir + "/ms/PSP/SAVEDATA")) {
    const std::string name = e.path().filename().string();
    saved_entry |= name.size() > 4 && name.substr(name.size() - 4) == "E000" && std::filesystem::exists(e.path() / "SAVE.DAT");
  }
  EXPECT_TRUE(saved_entry);

  const testsupport::ShellResult fresh = Chain(s, 1, "", "3 30 settings\n3 40 sysload\n3 300 settings\n3 301 end\n", 400);
  ASSERT_EQ(fresh.status, 0) << fresh.out << fresh.err;
  const std::vector<std::string> settings = Lines(fresh.out, "settings");
  ASSERT_EQ(settings.size(), 2u) << fresh.out;
  EXPECT_NE(settings[0].find("music=8 effect=8 "), std::string::npos) << settings[0];
  EXPECT_NE(settings[0].find("YEW:15000"), std::string::npos) << settings[0];
  EXPECT_EQ(settings[1], saved);
}

// A checkpoint offer in the walk (request 11) finds no checkpoint and saves
// one (yes); the pause menu's reset ends the game, whose next pass saves
// the system data (yes), and the title returns to the menu program. The
// second start offers the checkpoint first; its resume restores the
// player's fields, ends the saved stage at once and starts the next one
// after its opening (a new capture gives the same record but for the play
// time and the stage). The first game
// plays its pre-stage screen through (a press there would be one more in
// the resumed game, which has none); the resume starts at once.
TEST(CedarAdapters, ACheckpointTakenInTheWalkResumesAfterARelaunch) {
  Scratch s;
  constexpr int kFirst = 780 + kBoot, kResumed = 60 + kBoot;
  const auto at = [](int frame) { return At(frame, kFirst); };
  // The next pass's answers after its start task's frames.
  const std::string input = "@" + N(100) + "\n2 start\n@" + N(300) + "\n3 start\n@" + N(360) + "\n3 cross\n" + at(400) +
                            "200 right\n" + at(750) + "2 left\n" + at(760) + "2 cross\n" + at(850) + "3 start\n" + at(900) +
                            "2 down\n8\n2 down\n8\n2 down\n8\n2 down\n" + at(960) + "3 cross\n" + at(1000 + kBoot) +
                            "2 left\n" + at(1020 + kBoot) + "3 cross\n" + at(1200 + kBoot) + "2 left\n" + at(1210 + kBoot) +
                            "3 cross\n";
  const testsupport::ShellResult r =
      Chain(s, 2, input,
            Step(1, 600, "check", kFirst) + Step(1, 800, "block", kFirst) + Step(1, 800, "player", kFirst) +
                Step(1, 1600 + kBoot, "quit", kFirst) + Step(2, 700, "player", kResumed) + Step(2, 700, "walk", kResumed) +
                Step(2, 700, "capture", kResumed) + Step(2, 701, "screens", kResumed) + Step(2, 702, "end", kResumed),
            2000 + kBoot + kFirst);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> players = Lines(r.out, "player"), blocks = Lines(r.out, "block");
  ASSERT_EQ(players.size(), 2u) << r.out;
  ASSERT_EQ(blocks.size(), 2u) << r.out;
  // The resume ends the saved stage at once: the next stage (1) follows
  // its opening, all else as it was saved.
  EXPECT_EQ(players[0].substr(0, 2), "00");
  EXPECT_EQ("01" + players[0].substr(2), players[1]);
  // The hero was on his way: his score is not 0, and he had taken the
  // first mode item (mode 1, the record's byte 75); the next stage starts
  // with that score and that mode.
  EXPECT_NE(players[0].substr(14, 8), "00000000");
  EXPECT_EQ(players[0].substr(6, 2), "01");
  const std::vector<std::string> walk = Lines(r.out, "walk");
  ASSERT_EQ(walk.size(), 1u) << r.out;
  EXPECT_NE(walk[0].find(" x=40 camera=0 "), std::string::npos) << walk[0];
  EXPECT_NE(walk[0].find(" stage=1 "), std::string::npos) << walk[0];
  EXPECT_NE(walk[0].find(" mode=1"), std::string::npos) << walk[0];
  // Bytes 16-23 are the play timer's, which ran on; byte 72 the stage.
  ASSERT_EQ(blocks[0].size(), 192u);
  EXPECT_EQ(blocks[0].substr(0, 32), blocks[1].substr(0, 32));
  EXPECT_EQ(blocks[0].substr(48, 96) + "01" + blocks[0].substr(146), blocks[1].substr(48));
  // The shell's start screen (request 5).
  EXPECT_EQ(Lines(r.out, "screens"), std::vector<std::string>{"5"}) << r.out;
}

// The pause menu's button screen in the walk: the two functions, then,
// with cheat 5 unlocked and on, the third.
TEST(CedarAdapters, TheButtonScreenOffersTwoFunctionsOrThreeWithCheatFive) {
  Scratch s;
  const std::string input = kStartGame + At(500) + "3 start\n" + At(550) + "2 down\n8\n2 down\n8\n2 down\n" + At(600) +
                            "2 cross\n" + At(720) + "2 circle\n" + At(800) + "2 cross\n" + At(950) + "2 circle\n" + At(1000) +
                            "3 start\n";
  const testsupport::ShellResult r = Chain(
      s, 1, input, Step(0, 700, "snap 1") + Step(0, 760, "cheat5") + Step(0, 900, "snap 2") + Step(0, 1050, "screens"), 1100 + kLater);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(Lines(r.out, "screens"), std::vector<std::string>{"5 0 1 1"}) << r.out;
  // The window and the guide bar over the dimmed walk.
  const std::vector<testsupport::Rect> window = {{114, 40, 366, 192}, {0, 248, 480, 272}};
  for (int snap : {1, 2}) {
    SCOPED_TRACE(snap);
    testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/cedar_buttons_" + std::to_string(snap + 1) + ".png",
                                  "CEDAR_GOLDEN_UPDATE", testsupport::ReadFrame(s.dir + "/ms/SNAP" + std::to_string(snap) + ".RAW"),
                                  window);
  }
}

// A hand-over from another build: the live settings out of range, the level
// byte 7, a program button table out of range, and a ranking the player
// changed whose pointers name another memory. The next start has every
// value in range, valid pointers, and the changed ranking and in-range
// settings kept.
TEST(CedarAdapters, ASaveOfAnotherBuildComesBackInRangeWithNothingLost) {
  Scratch s;
  const testsupport::ShellResult r = Chain(s, 2, "", "1 100 foreign\n2 60 settings\n2 61 end\n", 600);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(Lines(r.out, "settings"),
            std::vector<std::string>{"music=8 effect=8 level=0 options=2,1,3,5,24,24,1,0 progress=-1 "
                                     "buttons=12100000/12100000 pointers=ok "
                                     "ranks=NEW:40000,ASH:35000,ELM:30000,FIR:20000,YEW:15000"})
      << r.out;
}

}  // namespace
