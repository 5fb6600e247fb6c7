// Whole runs of the ginkgo module on the tests' disc: it starts from its own
// data folder, shows the title, the ranking and the demo at SEQUOIA's
// timings, two runs give the same frames, and a missing start image on the
// disc is skipped; ginkgo_driven's stage select and pause menu in screen
// modes 0 and 2; two ginkgo_net consoles play a wireless game of one
// stage. The pictures are held against their golden images in
// tests/goldens (GINKGO_GOLDEN_UPDATE=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "net_consoles.h"
#include "titles/sequoia/tests/program_net_runs.h"
#include "whole_runs.h"

namespace {

using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = kBin + "/../test_disc";

testsupport::ShellResult RunGinkgo(const Scratch& s, const std::string& disc, const std::string& options,
                                   const std::string& module = kBin + "/ginkgo", const std::string& env = "") {
  return testsupport::RunShell(env + Quoted(module) + " --headless --disc " + Quoted(disc) + " --memstick " +
                                   s.Arg("ms") + " " + options,
                               s.dir + "/stderr.txt");
}

// The frame at which each line of the game program was said, in order.
std::vector<std::pair<std::string, int>> Said(const std::string& out) {
  return testsupport::SaidAtFrames(out, "sequoia: ");
}

int At(const std::vector<std::pair<std::string, int>>& said, const std::string& what, int nth = 0) {
  for (const auto& [line, frame] : said) {
    if (line == what && nth-- == 0) return frame;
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

// A one-player game from the title: GINKGO's stage 0 (its own lists),
// ended short of its rate into the landing and its second pass, then its
// results and stage 1 by the counter.
TEST(GinkgoModule, AOnePlayerGameClearsStage0IntoStage1) {
  Scratch s;
  std::ofstream(s.dir + "/pads.txt") << "@300\n3 start\n@360\n3 cross\n";
  const auto r = RunGinkgo(s, kDisc, "--frames 9600 --frame-hash --log - --input " + s.Arg("pads.txt"));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto said = Said(r.out);
  const int start = At(said, "stage 0 start"), results = At(said, "results of position 0");
  const int next = At(said, "stage 1 start");
  EXPECT_GT(start, 360);
  EXPECT_GT(At(said, "stage 0 end, result 1"), start);
  EXPECT_GT(results, start);
  EXPECT_GT(next, results);
  EXPECT_EQ(At(said, "results of position 1"), -1);
}

// A game started at stage 15 (the stage select from the highest stage 15,
// craft that are never hit) clears it into the ending instead of results:
// its sounds 50, 47 and the closing 40 (never SEQUOIA's 44 and 51), 840
// frames and the typing between the first two, its seven pages of 180
// frames, the 240 and 60 and the 300 frames before the last, and then the
// title again.
TEST(GinkgoModule, AGameAtStage15ClearsIntoTheEndingWithItsSoundsAndTiming) {
  Scratch s;
  std::ofstream(s.dir + "/pads.txt") << "@300\n3 start\n@360\n3 cross\n@420\n3 cross\n@500\n3 start\n";
  const auto r = RunGinkgo(s, kDisc, "--frames 10000 --frame-hash --log - --input " + s.Arg("pads.txt"),
                           kTestBin + "/ginkgo_driven", "SEQUOIA_UNHIT=1 SEQUOIA_BEST_STAGE=15 ");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto said = Said(r.out);
  const int start = At(said, "stage 15 start"), ending = At(said, "ending");
  ASSERT_GT(start, 500);
  ASSERT_GT(ending, start);
  EXPECT_EQ(At(said, "results of position 15"), -1);
  const auto sounds = testsupport::SaidAtFrames(r.out, "driven: ");
  const int first = At(sounds, "ending sound 50"), second = At(sounds, "ending sound 47");
  const int closing = At(sounds, "ending sound 40");
  EXPECT_EQ(At(sounds, "ending sound 44"), -1);
  EXPECT_EQ(At(sounds, "ending sound 51"), -1);
  // Each of the texts' glyphs takes 3 frames to type: the first two texts
  // hold 34, the other twenty 218 (titles/ginkgo/data/play_texts.cpp).
  EXPECT_NEAR(first - ending, 60, 2);
  EXPECT_EQ(second - first, 120 + 120 + 300 + 300 + 3 * 34);
  const int pages = 24 + 300 + 6 + 180 + 6 * 180 + 6 + 240 + 60 + 300;
  EXPECT_EQ(closing - second, pages + 3 * 218);
  EXPECT_GT(At(said, "title", 1), closing);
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

// The driven module's game start: the stage select from the highest stage
// 3, left to 2, start; L and R held lose the pad, the game pauses, and a
// button opens its pause menu.
constexpr const char* kDriven = "@300\n3 start\n@360\n3 cross\n@420\n3 cross\n@460\n3 left\n@500\n3 start\n"
                                "@1400\n30 l r\n@1460\n3 cross\n";

void CheckGolden(const Scratch& s, int n, const std::string& name) {
  char frame[40];
  std::snprintf(frame, sizeof frame, "/frames/frame_%06d.png", n);
  testsupport::ExpectSameAsGolden(s.dir + frame, std::string(AC_GOLDEN_DIR) + "/" + name + ".png",
                                  "GINKGO_GOLDEN_UPDATE", name);
}

TEST(GinkgoModule, TheStageSelectAndThePauseMenuInScreenModes0And2) {
  for (const int mode : {0, 2}) {
    Scratch s;
    std::ofstream(s.dir + "/pads.txt") << kDriven;
    const auto r = RunGinkgo(s, kDisc, "--frames 1500 --frame-hash --log -" + Dumps(s, 10) + " --input " + s.Arg("pads.txt"),
                             kTestBin + "/ginkgo_driven", "SEQUOIA_SCREEN_MODE=" + std::to_string(mode) + " ");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto said = Said(r.out);
    EXPECT_GT(At(said, "game of player set 0"), 360) << mode;
    // The stage counter is the chosen stage.
    EXPECT_GT(At(said, "stage 2 start"), 500) << mode;
    if (mode == 0) CheckGolden(s, 480, "ginkgo_stage_select");
    CheckGolden(s, 1490, "ginkgo_pause_menu_mode" + std::to_string(mode));
  }
}

// The picture at which each line of the game program was said: the count
// of the last picture line before it ("picture N BLANK HASH"; a console
// waiting for the other holds its frame for blanks, not for pictures).
std::vector<std::pair<std::string, int>> SaidAtPictures(const std::string& out) {
  std::vector<std::pair<std::string, int>> said;
  std::istringstream in(out);
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("picture ", 0) == 0) {
      std::istringstream p(line.substr(8));
      p >> count;
    } else if (line.rfind("sequoia: ", 0) == 0) {
      said.push_back({line.substr(9), count});
    }
  }
  return said;
}

// Two consoles meet in the lobby and play a wireless game, their craft
// never hit: it starts at stage counter 2, and when that one stage is
// cleared (short of its rate: the landing, its second pass) the game ends
// within 6 frames on both, with both scores recorded; the next pass then
// opens the shell's end-of-game screens.
TEST(GinkgoNet, AWirelessGameEndsWhenItsOneStageIsCleared) {
  Scratch s;
  const int frames = seqnet::kLobbyEnd + 14000;
  for (int n : {1, 2}) {
    const std::string k = std::to_string(n);
    std::filesystem::create_directories(s.dir + "/ms" + k);
    std::ofstream(s.dir + "/ms" + k + "/LOBBY.TXT") << seqnet::Pads(n);
    std::ofstream(s.dir + "/ms" + k + "/PLAY.TXT") << "unhit\n";
  }
  const testsupport::Meeting meet = testsupport::Meeting::Folder(s.dir + "/net");
  const std::string cmd = seqnet::Console(s, "ginkgo_net", 1, frames, meet, true) + " & ( for i in $(seq 1200); do " +
                          meet.OnTheAir(1, s.dir + "/out1") + " && break; sleep 0.05; done; " +
                          seqnet::Console(s, "ginkgo_net", 2, frames, meet, true) + " ) & wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const testsupport::NodeRun a = testsupport::ReadNodeRun(s.dir, 1), b = testsupport::ReadNodeRun(s.dir, 2);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  for (const testsupport::NodeRun* r : {&a, &b}) {
    const auto said = SaidAtPictures(r->out);
    const int setup = At(said, "wireless play set up"), start = At(said, "stage 2 start");
    ASSERT_GT(setup, 0) << r->out.substr(0, 3000);
    ASSERT_GT(start, setup);
    const int cleared = At(said, "the linked game's stage 2 is cleared"), ends = At(said, "the link ends");
    ASSERT_GT(cleared, start);
    EXPECT_GE(ends, cleared);
    EXPECT_LE(ends - cleared, 7);
    EXPECT_EQ(At(said, "results of position 2"), -1);
    // The scores recorded, then the next pass's end-of-game screens (the
    // results' pages).
    const size_t end = r->out.find("sequoia: the link ends");
    const size_t scores = r->out.find("net test: link ended, scores ", end);
    ASSERT_NE(scores, std::string::npos);
    unsigned s1 = 0, s2 = 0;
    EXPECT_EQ(std::sscanf(r->out.c_str() + scores, "net test: link ended, scores %u %u", &s1, &s2), 2);
    EXPECT_GT(s1, 0u);
    // (The scores' line comes from the vertical-blank watcher, whose order
    // against the game's own lines the machine's load decides.)
    EXPECT_NE(r->out.find("sequoia: pass 2", end), std::string::npos);
    EXPECT_NE(r->out.find("LoadfromPackFile : R_SCORE.BG", end), std::string::npos);
  }
}

}  // namespace
