// Whole runs of damson_bonus, DAMSON's module with a one-player round on
// the bonus stage: the car broken by punches and kicks, with debris,
// sparks and the wrecked-object digits, then the round-end tallies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "golden_frames.h"
#include "whole_runs.h"

namespace {

using testsupport::kTestBin;
using testsupport::Scratch;

const std::string kDisc = testsupport::kBin + "/../test_disc";

TEST(DamsonBonus, TheCarBreaksIntoPiecesAndTheTalliesPay) {
  Scratch s("bonus");
  // From the fight's start (frame 127): strike the front box, walk on to
  // the middle one, then to the rear one.
  std::ofstream(s.dir + "/pad.txt") << "@140\n2 square\n@165\n2 cross\n@190\n2 square\n@215\n2 cross\n"
                                       "@240\n30 right\n@275\n2 square\n@300\n2 cross\n@325\n2 square\n"
                                       "@350\n16 right\n@370\n2 square\n@395\n2 cross\n@420\n2 square\n"
                                       "@445\n2 cross\n";
  std::filesystem::create_directories(s.dir + "/frames");
  const auto r = testsupport::RunShell(testsupport::Quoted(kTestBin + "/damson_bonus") + " --headless --disc " +
                                           testsupport::Quoted(kDisc) + " --memstick " + s.Arg("ms") +
                                           " --frames 1200 --input " + s.Arg("pad.txt") + " --dump " +
                                           s.Arg("frames") + " --dump-every 2",
                                       s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = testsupport::Lines(r.out, "bonus");
  ASSERT_EQ(lines.size(), 4u) << r.out.substr(0, 400);
  const auto at = [&](size_t i, const std::string& what) {
    EXPECT_EQ(lines[i].rfind(what + " ", 0), 0u) << lines[i];
    return std::stoi(lines[i].substr(what.size() + 1));
  };
  const int fight = at(0, "fight"), spark = at(1, "spark"), wrecked = at(2, "wrecked");
  EXPECT_EQ(fight, 128) << "the pad's presses are timed from it";
  EXPECT_GT(spark, fight);
  EXPECT_GT(wrecked, spark);
  std::istringstream tally(lines[3]);
  std::string word;
  unsigned frame = 0, score = 0, bonus = 0, wrecks = 0;
  tally >> word >> frame >> score >> bonus >> wrecks;
  // The bonus total: the time bonus in thousands, three broken boxes and
  // the hits that only damaged one; the tally pays it in hundreds on top of
  // the attacks' points.
  EXPECT_GE(bonus, 3 * 500u + 1000u);
  EXPECT_GT(score, bonus / 100 * 100);
  EXPECT_EQ(wrecks, 0u) << "a breakable object counts no wreck";
  damsontest::CheckGolden(s.dir, 174, "damson_bonus_spark");
  damsontest::CheckGolden(s.dir, 460, "damson_bonus_wrecked");
}

}  // namespace
