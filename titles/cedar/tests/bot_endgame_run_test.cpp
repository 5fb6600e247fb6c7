// cedar_bot at the game's end by his own rules on the tests' disc, started
// late by BOT.TXT: on the final stage in mode 6 he fires at the type-73
// boss's core until it is destroyed, stands as it falls (the stage end's
// controller takes the pad), then the ending, the thirteen cast screens,
// the game over with his name entered in the ranking, and the attract
// again; at stage 7's end the lap end and the second lap, or in mode 6
// after the second lap the final stage at once. Headless, the same frames
// in two runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Scratch;

std::string PlayBot(const Scratch& s, const std::string& bot, int frames) {
  std::ofstream(s.dir + "/ms/BOT.TXT") << bot;
  return cedarrun::RunBot(s, frames, "--frame-hash");
}

// The frame a logged line "bot: WHAT at N" first gives, or 0.
int At(const std::vector<std::string>& bot, const std::string& what) {
  for (const std::string& line : bot)
    if (line.rfind(what + " at ", 0) == 0) return std::atoi(line.c_str() + what.size() + 4);
  return 0;
}

// The first "stage S begun at N" line after frame `after`: S and N, or -1.
std::pair<int, int> BegunAfter(const std::vector<std::string>& bot, int after) {
  for (const std::string& line : bot) {
    int stage = 0, at = 0;
    if (std::sscanf(line.c_str(), "stage %d begun at %d", &stage, &at) == 2 && at > after) return {stage, at};
  }
  return {-1, -1};
}

TEST(CedarBotEndgame, HeBringsTheFinalBossDownAndTheEndingCastAndHisRankedNameFollow) {
  // The points of the stages before (his late start), so that the end's
  // score ranks.
  const std::string bot = "start_at_stage 9\nstart_mode 6\nstart_score 20000\nkeep_lives_from 9\n";
  Scratch s;
  const std::string first = PlayBot(s, bot, 13000);
  const std::vector<std::string> log = Lines(first, "bot:");
  const int core = At(log, "type-73 core out"), destroyed = At(log, "type-73 boss destroyed");
  ASSERT_NE(core, 0) << first;
  ASSERT_GT(destroyed, core) << first;
  // Mode 6's shots did it: he kept the mode.
  for (const std::string& line : log) EXPECT_NE(line.rfind("mode 6 to", 0), 0u) << line;
  // He stood as it fell: the controller took the pad, the ending cleared
  // the stage.
  const int taken = At(log, "pad taken"), cleared = At(log, "stage 9 cleared");
  EXPECT_GT(taken, destroyed);
  EXPECT_GT(cleared, taken);
  // The thirteen cast screens in order, each with its stage's scene (the
  // arena's on stage 5, the guardians' on stage 7 among them).
  const int stages[13] = {0, 1, 1, 1, 3, 0, 1, 3, 5, 7, 9, 10, 0};
  int last = cleared;
  for (int k = 0; k < 13; ++k) {
    const int at = At(log, "cast screen " + std::to_string(k) + " stage " + std::to_string(stages[k]));
    EXPECT_GT(at, last) << "cast screen " << k;
    last = at;
  }
  // The game over: his name in the ranking, then the attract.
  const int entry = At(log, "name entry"), ranking = At(log, "ranking, name BOT");
  EXPECT_GT(entry, last);
  EXPECT_GT(ranking, entry);
  int over = 0;
  unsigned score = 0;
  for (const std::string& line : log) std::sscanf(line.c_str(), "game over at %d, score %u", &over, &score);
  EXPECT_GT(over, ranking);
  EXPECT_GT(score, 20000u);
  Scratch again;
  EXPECT_EQ(FrameHashes(first), FrameHashes(PlayBot(again, bot, 13000)));
}

// Stage 7 cleared as he stands in play there: after the first lap the lap
// end and stage 0 again (his mode 6 kept through it); after the second in
// mode 6 the final stage at once, without the lap end's scene; after the
// second in another mode the lap end and stage 7 once more.
TEST(CedarBotEndgame, StageSevensEndLeadsOnByTheLapsDoneAndHisMode) {
  const struct {
    const char* name;
    int lap, mode, laps, next;
  } cases[] = {
      {"first lap", 0, 6, 1, 0},
      {"second lap in mode 6", 1, 6, 2, 9},
      {"second lap in mode 0", 1, 0, 2, 7},
  };
  int lap_end = 0, straight_on = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s;
    const std::string out = PlayBot(s,
                                "start_at_stage 7\nstart_cleared\nkeep_lives_from 7\nstart_lap " + std::to_string(c.lap) +
                                    "\nstart_mode " + std::to_string(c.mode) + "\n",
                                2500);
    const std::vector<std::string> log = Lines(out, "bot:");
    const int cleared = At(log, "stage 7 cleared");
    ASSERT_NE(cleared, 0) << out;
    EXPECT_GT(At(log, "laps done " + std::to_string(c.laps)), cleared);
    const auto [next, begun] = BegunAfter(log, cleared);
    EXPECT_EQ(next, c.next) << out;
    // The flow keeps his mode from one lap to the next.
    for (const std::string& line : log) {
      if (line.rfind("mode " + std::to_string(c.mode) + " to", 0) == 0) {
        EXPECT_GT(std::atoi(line.c_str() + line.rfind(' ')), begun) << line;
      }
    }
    (c.next == 9 ? straight_on : lap_end) = begun - cleared;
  }
  // The lap end's scene takes its time; the final stage comes without it.
  EXPECT_LT(2 * straight_on, lap_end);
}

// Stage 0 of the second lap after the lap end, and the second lap's stage
// 1 to its clear (its quake's push shortens his jumps: none of its mode
// items lies where the quake shakes): in another mode he walks onto the
// mode items on his way (his mode changes), in mode 6 he passes them by
// (jumped over, no jump that comes down on one): he keeps it.
TEST(CedarBotEndgame, InModeSixHePassesByTheModeItemsHeTakesInAnotherMode) {
  const struct {
    const char* what;
    const char* bot;
    int frames;
    int stage;  // the stage played, begun after stage 7's clear (0) or from the start to its clear
  } kCases[] = {
      {"stage 0 after the lap end", "start_at_stage 7\nstart_cleared\nkeep_lives_from 7\n", 3500, 0},
      {"the second lap's stage 1", "start_at_stage 1\nstart_lap 1\nkeep_lives_from 1\n", 8500, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    int changes[2] = {0, 0};
    for (int mode : {0, 6}) {
      SCOPED_TRACE(mode);
      Scratch s;
      const std::string out = PlayBot(s, c.bot + std::string("start_mode ") + std::to_string(mode) + "\n", c.frames);
      const std::vector<std::string> log = Lines(out, "bot:");
      int from = 0, to = c.frames;
      if (c.stage == 0) {
        const auto [stage, begun] = BegunAfter(log, At(log, "stage 7 cleared"));
        ASSERT_EQ(stage, 0) << out;
        from = begun;
      } else {
        to = At(log, "stage " + std::to_string(c.stage) + " cleared");
        ASSERT_GT(to, 0) << out;
      }
      for (const std::string& line : log) {
        const int at = std::atoi(line.c_str() + line.rfind(' '));
        if (line.rfind("mode ", 0) == 0 && at > from && at <= to) ++changes[mode != 0];
      }
    }
    EXPECT_GE(changes[0], 2);
    EXPECT_EQ(changes[1], 0);
  }
}

}  // namespace
