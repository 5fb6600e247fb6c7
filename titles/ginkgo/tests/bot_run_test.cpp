// The whole game of ginkgo_bot: SEQUOIA's program's player of ours under
// GINKGO's record, his energy kept (the stick's BOT.TXT), plays the sixteen
// stages to the ending and the initials entry. He meets each stage's fleet
// with its flash, the formation phase, and holds the hidden weapon command
// in his second stage and lets it go. Two runs on fresh sticks show the
// same frames and say the same lines; a contact sheet of the game against
// tests/goldens/ginkgo_whole_game_sheet.png (GINKGO_GOLDEN_UPDATE=1
// rewrites it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "titles/sequoia/tests/game_lines.h"
#include "whole_runs.h"

namespace {

using seqtest::GameLines;
using seqtest::Next;
using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Quoted;
using testsupport::Scratch;

constexpr int kFrames = 88000;

testsupport::ShellResult RunBot(const Scratch& s, const std::string& options) {
  return testsupport::RunShell(Quoted(kTestBin + "/ginkgo_bot") + " --headless --disc " + Quoted(kBin + "/../test_disc") +
                                   " --memstick " + s.Arg("ms") + " " + options,
                               s.dir + "/stderr.txt");
}

std::string Frame(const Scratch& s, int n) {
  char name[40];
  std::snprintf(name, sizeof name, "/frames/frame_%06d.png", n);
  return s.dir + name;
}

// The vertical blank a "... at N" line names.
int AtBlank(const std::string& line) { return std::stoi(line.substr(line.rfind(' ') + 1)); }

TEST(GinkgoBot, TheWholeGameIsPlayedThroughTheSixteenStagesToTheEndingAndTheInitials) {
  Scratch s("first"), t("second");
  for (const Scratch* m : {&s, &t}) {
    std::filesystem::create_directories(m->dir + "/ms");
    std::ofstream(m->dir + "/ms/BOT.TXT") << "energy kept from position 1\n";
  }
  std::filesystem::create_directories(s.dir + "/frames");
  const auto a = RunBot(s, "--frames " + std::to_string(kFrames) + " --frame-hash --log - --dump " + s.Arg("frames") +
                               " --dump-every 250");
  ASSERT_EQ(a.status, 0) << a.err;
  const auto b = RunBot(t, "--frames " + std::to_string(kFrames) + " --picture-hash --log -");
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> hashes = testsupport::FrameHashes(a.out);
  ASSERT_EQ(hashes.size(), size_t(kFrames));
  std::vector<std::string> pictures = testsupport::FramesOfPictures(b.out, hashes.size());
  const size_t first = size_t(std::find_if(pictures.begin(), pictures.end(), [](auto& h) { return !h.empty(); }) -
                              pictures.begin());
  ASSERT_LT(first, 10u);
  EXPECT_EQ(std::vector<std::string>(hashes.begin() + long(first), hashes.end()),
            std::vector<std::string>(pictures.begin() + long(first), pictures.end()));
  EXPECT_EQ(GameLines(a.out), GameLines(b.out));
  const std::vector<std::string> l = GameLines(a.out);
  // The sixteen stages in order, each begun by its fleet's flash, their
  // results but the last's.
  size_t at = 0;
  for (int stage = 0; stage < 16; ++stage) {
    const std::string n = std::to_string(stage);
    at = Next(l, "stage " + n + " start", at);
    ASSERT_LT(at, l.size()) << stage;
    EXPECT_LT(Next(l, "stage " + n + " flashes at", at), Next(l, "stage " + n + " end", at)) << stage;
    if (stage < 15) {
      EXPECT_LT(Next(l, "results of position " + n, at), l.size()) << stage;
    }
  }
  EXPECT_LT(Next(l, "formation phase at"), l.size());
  // The command held: weapon 16 while it is, gone the frame it is let go.
  const size_t held = Next(l, "command held at"), given = Next(l, "weapon 16 at", held);
  const size_t gone = Next(l, "weapon 16 gone at", given);
  ASSERT_LT(gone, l.size());
  EXPECT_LE(AtBlank(l[given]) - AtBlank(l[held]), 6);
  EXPECT_NEAR(AtBlank(l[gone]) - AtBlank(l[held]), 120, 6);
  // The ending with its 74 records and sounds 50, 47 and 40, the initials.
  const size_t ending = Next(l, "ending", at);
  ASSERT_LT(ending, l.size());
  EXPECT_LT(Next(l, "ending shows 74 objects", ending), l.size());
  const size_t s50 = Next(l, "ending sound 50", ending), s47 = Next(l, "ending sound 47", s50);
  EXPECT_LT(Next(l, "ending sound 40", s47), l.size());
  const size_t initials = Next(l, "initials at", ending), over = Next(l, "game over at", initials);
  ASSERT_LT(over, l.size());
  EXPECT_EQ(l[over].find(", best 0"), std::string::npos) << l[over];
  // The contact sheet: every 2,500th frame of the game, and the attract's
  // ranking after it.
  int frames = 0, over_at = -1, ranking_at = -1;
  std::istringstream in(a.out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("frame ", 0) == 0) ++frames;
    if (line.rfind("bot: game over", 0) == 0) over_at = frames;
    // The first past the shell's end-of-game screens.
    if (over_at >= 0 && ranking_at < 0 && frames > over_at + 1000 && line == "sequoia: ranking") ranking_at = frames + 1;
  }
  ASSERT_GT(ranking_at, 0);
  ASSERT_LT((ranking_at + 250 + 249) / 250 * 250, kFrames);
  std::vector<std::string> shown;
  for (int f = 2500; f < over_at; f += 2500) shown.push_back(Frame(s, f));
  shown.push_back(Frame(s, (ranking_at + 250 + 249) / 250 * 250));
  const std::string sheet = s.dir + "/whole_game_sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 9, shown, 0, s.dir + "/sheet.txt", 4), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/ginkgo_whole_game_sheet.png",
                                  "GINKGO_GOLDEN_UPDATE", "ginkgo_whole_game_sheet");
}

}  // namespace
