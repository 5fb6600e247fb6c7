// cedar_bot plays CEDAR as a whole game from the attract by his own rules
// on the tests' disc, one run with no stage chosen (BOT.TXT only ends the
// run a while after the game): the attract, the shell's start
// confirmation, the first lap in the game's order, each stage begun and
// cleared in turn (stage 0 by its guardian, 1 and 3 on their flying items,
// 5 from its first area over the trigger zone on the path into the arena,
// 7 on its type-71 boss's item), the lap end, the second lap, after which
// mode 6 (his from the first lap's stage 1 on, kept from then on) takes
// him straight on to the final stage, its type-73 boss destroyed as he
// stands on what carries him, the ending, the thirteen cast screens, the
// game over with his name in the ranking and the attract again. The frames come from his logged lines; a contact sheet of the
// game as he plays it against its golden; two runs give the same frames.
//
// CEDAR_GOLDEN_UPDATE=1 rewrites the golden from the current run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

// The run ends kAfterGame frames after the game over (BOT.TXT), well
// inside kMostFrames.
constexpr int kMostFrames = 170000, kAfterGame = 400;

std::string RunBot(const Scratch& s, const std::string& options) {
  std::ofstream(s.dir + "/ms/BOT.TXT") << "stop_after_game " << kAfterGame << "\n";
  return cedarrun::RunBot(s, kMostFrames, "--frame-hash " + options);
}

// A logged line "bot: WHAT at N..." as WHAT and N.
struct Event {
  std::string what;
  int frame = 0;
};

std::vector<Event> Events(const std::vector<std::string>& bot) {
  std::vector<Event> out;
  for (const std::string& line : bot) {
    const size_t at = line.rfind(" at ");
    if (at != std::string::npos) out.push_back({line.substr(0, at), std::atoi(line.c_str() + at + 4)});
  }
  return out;
}

// The frame of the first event `what` after `from`, or 0.
int After(const std::vector<Event>& events, const std::string& what, int from) {
  for (const Event& e : events)
    if (e.what == what && e.frame > from) return e.frame;
  return 0;
}

TEST(CedarBotGame, FromTheAttractHePlaysTheWholeGameToTheAttractAgainTheSameInTwoRuns) {
  Scratch s;
  const std::string first = RunBot(s, "");
  const std::vector<std::string> bot = Lines(first, "bot:");
  ASSERT_FALSE(bot.empty()) << first;
  const std::vector<Event> events = Events(bot);
  // The game's course in its order, each event after the one before.
  const std::vector<std::string> lap = {"stage 0 cleared", "stage 1 begun",  "stage 1 cleared", "stage 3 begun",
                                        "stage 3 cleared", "stage 5 begun",  "stage 5 area 1",  "stage 5 cleared",
                                        "stage 7 begun",   "stage 7 cleared"};
  std::vector<std::string> course = {"stage 0 area 0"};
  course.insert(course.end(), lap.begin(), lap.end());
  course.insert(course.end(), {"laps done 1", "stage 0 begun"});
  course.insert(course.end(), lap.begin(), lap.end());
  course.insert(course.end(), {"laps done 2", "stage 9 begun", "type-73 boss destroyed", "pad taken", "stage 9 cleared"});
  const int cast_stages[13] = {0, 1, 1, 1, 3, 0, 1, 3, 5, 7, 9, 10, 0};
  for (int k = 0; k < 13; ++k)
    course.push_back("cast screen " + std::to_string(k) + " stage " + std::to_string(cast_stages[k]));
  course.insert(course.end(), {"name entry", "ranking, name BOT", "game over"});
  std::vector<int> at;
  int last = 0;
  for (const std::string& what : course) {
    const int f = After(events, what, last);
    ASSERT_GT(f, last) << what << " after frame " << last << "\n" << first;
    at.push_back(f);
    last = f;
  }
  const auto frame_of = [&](const std::string& what, int nth = 0) {
    for (size_t k = 0; k < course.size(); ++k)
      if (course[k] == what && nth-- == 0) return at[k];
    return 0;
  };
  // No stage is begun or cleared out of that course: none out of turn,
  // none played again (the second lap's stage 7 once, in mode 6).
  for (const Event& e : events) {
    if (e.what.rfind("stage ", 0) != 0 ||
        (e.what.find(" begun") == std::string::npos && e.what.find(" cleared") == std::string::npos))
      continue;
    bool listed = false;
    for (size_t k = 0; k < course.size(); ++k) listed |= course[k] == e.what && at[k] == e.frame;
    EXPECT_TRUE(listed) << e.what << " at " << e.frame;
  }
  // The final stage comes straight after the second lap's stage 7 (mode 6:
  // no lap-end scene). He keeps mode 6 from the first time he has it (in
  // the first lap) to the final stage's end.
  const int nine = frame_of("stage 9 begun"), seven = frame_of("stage 7 cleared", 1);
  const int seven_begun = frame_of("stage 7 begun", 1);
  EXPECT_LT(nine - seven, 300) << "no lap end's scene before the final stage";
  // At the second lap's rank he walks nearer to a pair's core his fire does
  // not wound: that stage 7 takes him about 17,800 frames in mode 6, not 59,000.
  EXPECT_LT(seven - seven_begun, 32000);
  int six = 0;
  for (const Event& e : events)
    if (six == 0 && e.what.rfind("mode ", 0) == 0 && e.what.size() > 5 && e.what.substr(e.what.size() - 5) == " to 6")
      six = e.frame;
  ASSERT_GT(six, 0) << "never in mode 6";
  EXPECT_LT(six, frame_of("laps done 1")) << "mode 6 first in the second lap";
  for (const Event& e : events)
    if (e.frame > six && e.frame < frame_of("stage 9 cleared")) {
      EXPECT_NE(e.what.rfind("mode 6 to", 0), 0u) << e.what << " at " << e.frame;
    }
  // His score ranks: the game over's line gives it.
  unsigned score = 0;
  int over = 0;
  for (const std::string& line : bot) std::sscanf(line.c_str(), "game over at %d, score %u", &over, &score);
  EXPECT_GT(score, 100000u);
  const std::vector<std::string> hashes = FrameHashes(first);
  std::printf("the whole game: the first stage at %d, mode 6 from %d, the lap end at %d, the second lap's stage 7 at "
              "%d-%d, the final stage at %d, the game over at %d, score %u; the run %zu frames\n",
              at[0], six, frame_of("laps done 1"), seven_begun, seven, nine, over, score, hashes.size());
  EXPECT_GE(hashes.size(), size_t(over + kAfterGame));
  EXPECT_LT(hashes.size(), size_t(over + kAfterGame + 8));

  // The second run dumps the frames the sheet shows: the first lap's
  // stages' first screens and the frames before their clears (stage 5's
  // arena too), the lap end's scene, the second lap's first screen, the
  // final boss, the ending, the arena's cast screen, the name entry, the
  // ranking and the attract again.
  std::vector<int> shown = {at[0] + 120};
  for (size_t k = 1; k <= lap.size(); ++k) shown.push_back(at[k] + (course[k].find("cleared") != std::string::npos ? -10 : 60));
  shown.insert(shown.end(), {frame_of("laps done 1") + 400, frame_of("stage 0 begun") + 60,
                             frame_of("type-73 boss destroyed") - 20, frame_of("pad taken") + 1200,
                             frame_of("cast screen 8 stage 5") + 240, frame_of("name entry") + 40,
                             frame_of("ranking, name BOT") + 30, over + kAfterGame - 10});
  std::string list;
  for (int f : shown) list += (list.empty() ? "" : ",") + std::to_string(f);
  Scratch again("again");
  fs::create_directories(again.dir + "/frames");
  const std::string second = RunBot(again, "--dump " + again.Arg("frames") + " --dump-at " + list);
  EXPECT_EQ(hashes, FrameHashes(second)) << "two runs differ";
  const std::vector<std::string> dumped = testsupport::DumpedFrames(again.dir + "/frames");
  ASSERT_EQ(dumped.size(), shown.size()) << list;
  const std::string sheet_dir = testsupport::kBin + "/../run/cedar_game";
  fs::create_directories(sheet_dir);
  ASSERT_EQ(testsupport::ContactSheet(sheet_dir + "/contact_sheet.png", 4, dumped, 0, again.dir + "/sheet.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet_dir + "/contact_sheet.png", std::string(AC_GOLDEN_DIR) + "/cedar_game_sheet.png",
                                  "CEDAR_GOLDEN_UPDATE", "the whole game as cedar_bot plays it");
}

}  // namespace
