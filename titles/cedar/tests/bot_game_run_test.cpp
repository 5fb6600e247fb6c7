// cedar_bot plays CEDAR from the attract by his own rules on the tests'
// disc, one run with no stage chosen (BOT.TXT only keeps his lives from
// the first stage on): the attract, the shell's start confirmation, then
// the first lap in the game's order, each stage begun and cleared in turn
// (stage 0 by its guardian, 1 and 3 on their flying items, 5 from its
// first area over the trigger zone on the path into the arena, 7 on its
// type-71 boss's item), the lap end and the second lap's stage 0. The
// frames come from his logged lines; a contact sheet of the lap as he
// plays it against its golden; two runs give the same frames.
//
// CEDAR_GOLDEN_UPDATE=1 rewrites the golden from the current run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Scratch;

constexpr int kFrames = 46000;

std::string RunBot(const Scratch& s, const std::string& options) {
  std::ofstream(s.dir + "/ms/BOT.TXT") << "keep_lives_from 0\n";
  return cedarrun::RunBot(s, kFrames, "--frame-hash " + options);
}

// What happened in his log, in its order: a "stage S area A", "stage S
// begun", "stage S cleared" or "laps done L" line (other lines left out).
struct Event {
  std::string what;
  int frame = 0;
};

std::vector<Event> Events(const std::vector<std::string>& bot) {
  std::vector<Event> out;
  for (const std::string& line : bot) {
    int a = 0, b = 0, at = 0;
    char word[16] = {};
    if (std::sscanf(line.c_str(), "stage %d area %d at %d", &a, &b, &at) == 3)
      out.push_back({"stage " + std::to_string(a) + " area " + std::to_string(b), at});
    else if (std::sscanf(line.c_str(), "stage %d %15s at %d", &a, word, &at) == 3)
      out.push_back({"stage " + std::to_string(a) + " " + word, at});
    else if (std::sscanf(line.c_str(), "laps done %d at %d", &a, &at) == 2)
      out.push_back({"laps done " + std::to_string(a), at});
  }
  return out;
}

// The frame of the first event `what` at or after `from`, or 0.
int At(const std::vector<Event>& events, const std::string& what, int from = 0) {
  for (const Event& e : events)
    if (e.what == what && e.frame >= from) return e.frame;
  return 0;
}

TEST(CedarBotGame, FromTheAttractHePlaysTheFirstLapInOrderIntoTheSecondTheSameInTwoRuns) {
  Scratch s;
  const std::string first = RunBot(s, "");
  const std::vector<std::string> bot = Lines(first, "bot:");
  ASSERT_FALSE(bot.empty()) << first;
  const std::vector<Event> events = Events(bot);
  // The first lap's stages in the game's order, each begun (stage 0 comes
  // straight from the start confirmation: its area line) and cleared
  // before the next; stage 5 enters its arena (area 1) before its clear.
  const std::vector<std::string> order = {
      "stage 0 area 0", "stage 0 cleared", "stage 1 begun",  "stage 1 cleared", "stage 3 begun",   "stage 3 cleared",
      "stage 5 begun",  "stage 5 area 1",  "stage 5 cleared", "stage 7 begun",  "stage 7 cleared", "laps done 1",
      "stage 0 begun"};
  std::vector<int> at;
  int last = 0;
  for (const std::string& what : order) {
    const int f = At(events, what, last);
    ASSERT_GT(f, last) << what << " after frame " << last << "\n" << first;
    at.push_back(f);
    last = f;
  }
  // Nothing else is begun or cleared between: no stage out of turn, no
  // stage played twice.
  for (const Event& e : events) {
    if (e.frame > last || (e.what.find(" begun") == std::string::npos && e.what.find(" cleared") == std::string::npos))
      continue;
    bool listed = false;
    for (size_t k = 0; k < order.size(); ++k) listed |= order[k] == e.what && at[k] == e.frame;
    EXPECT_TRUE(listed) << e.what << " at " << e.frame;
  }
  // He plays on past the start confirmation to the end with no game over.
  for (const std::string& line : bot) EXPECT_EQ(line.find("game over"), std::string::npos) << line;
  std::printf("the first lap: stage 0 at %d, lap end at %d, the second lap's stage 0 begun at %d\n", at[0], at[11],
              at[12]);

  // The second run dumps the frames the sheet shows: each stage's first
  // screen and the frame before its clear (stage 5's arena too), the lap
  // end's scene and the second lap's first screen.
  const std::vector<int> shown = {at[0] + 120, at[1] - 10, at[2] + 60,  at[3] - 10, at[4] + 60,  at[5] - 10,
                                  at[6] + 60,  at[7] + 120, at[8] - 10, at[9] + 60, at[10] - 10, at[11] + 400,
                                  at[12] + 60};
  std::string list;
  for (int f : shown) list += (list.empty() ? "" : ",") + std::to_string(f);
  Scratch again("again");
  fs::create_directories(again.dir + "/frames");
  const std::string second = RunBot(again, "--dump " + again.Arg("frames") + " --dump-at " + list);
  const std::vector<std::string> hashes = FrameHashes(first);
  EXPECT_EQ(hashes.size(), size_t(kFrames));
  EXPECT_EQ(hashes, FrameHashes(second)) << "two runs differ";
  const std::vector<std::string> dumped = testsupport::DumpedFrames(again.dir + "/frames");
  ASSERT_EQ(dumped.size(), shown.size()) << list;
  const std::string sheet_dir = testsupport::kBin + "/../run/cedar_bot_lap";
  fs::create_directories(sheet_dir);
  ASSERT_EQ(testsupport::ContactSheet(sheet_dir + "/contact_sheet.png", 4, dumped, 0, again.dir + "/sheet.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet_dir + "/contact_sheet.png", std::string(AC_GOLDEN_DIR) + "/cedar_bot_lap.png",
                                  "CEDAR_GOLDEN_UPDATE", "the first lap as cedar_bot plays it");
}

}  // namespace
