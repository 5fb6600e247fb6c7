// The whole game of ginkgo_bot: SEQUOIA's program's player of ours under
// GINKGO's record, his energy kept (the stick's BOT.TXT), plays the sixteen
// stages to the ending and the initials entry. He meets each stage's fleet
// with its flash, the formation phase, and holds the hidden weapon command
// in his second stage and lets it go. Two runs on fresh sticks show the
// same frames and say the same lines; a contact sheet of the game against
// tests/goldens/ginkgo_whole_game_sheet.png (GINKGO_GOLDEN_UPDATE=1
// rewrites it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "titles/sequoia/tests/whole_game.h"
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
  seqtest::ExpectSameFramesAndLines(a.out, b.out, size_t(kFrames));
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
  // The ending with its 74 records and sounds 50, 47 and 40, the initials;
  // the contact sheet of every 2,500th frame and the ranking after.
  seqtest::ExpectTheEndingToTheGameOver(l, at, 74, {50, 47, 40});
  seqtest::ExpectTheWholeGameSheet(a.out, s.dir, 2500, kFrames, "ginkgo_whole_game_sheet", "GINKGO_GOLDEN_UPDATE");
}

}  // namespace
