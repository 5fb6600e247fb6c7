// A whole game of ilex_bot to its end and past it: his deaths, the game
// over with its name entry (ABC), the continue's offer let run out, the end
// screens passed, and the attract's ranking holding ABC and his score at
// the top; the same in two runs, against a golden.
#include <gtest/gtest.h>

#include <string>

#include "titles/ilex/tests/bot_runs.h"
#include "titles/ilex/tests/ilex_runs.h"
#include "whole_runs.h"

namespace {

using botruns::FirstFrame;
using botruns::Said;

TEST(IlexBot, AGameOverWithNoContinueEndsInTheAttractsRankingHoldingTheNewScore) {
  testsupport::Scratch s;
  const std::string asks = "score 12000\ncontinues 0\n";
  const botruns::BotRun first = botruns::RunBot(s, asks, 16300, " --dump " + s.Arg("frames") + " --dump-every 20");
  const int over = FirstFrame(first, "over"), offer = FirstFrame(first, "continue"), ranking = FirstFrame(first, "ranking");
  ASSERT_GT(over, 0);
  EXPECT_EQ(Said(first, "over").size(), 1u);
  EXPECT_GT(offer, over);  // the name entry between
  // The offer's ten counts, the end screens, the title's 1500 frames.
  EXPECT_GT(ranking, offer + 640 + 1500);
  EXPECT_EQ(Said(first, "stage").size(), 5u);  // the first stage once, the second four times; no game after the last
  const botruns::BotRun again = botruns::RunBot(s, asks, 16300);
  EXPECT_EQ(first.said, again.said);
  EXPECT_EQ(first.hashes, again.hashes);
  testsupport::ExpectSameAsGolden(ilexruns::Frame(s, ranking - ranking % 20 + 120),
                                  std::string(AC_GOLDEN_DIR) + "/ilex_bot_ranking.png", "ILEX_GOLDEN_UPDATE",
                                  "the ranking with ABC and his score first");
}

}  // namespace
