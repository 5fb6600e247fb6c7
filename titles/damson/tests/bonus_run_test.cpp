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
#include "test_module_run.h"
#include "whole_runs.h"

namespace {

using testsupport::Scratch;

TEST(DamsonBonus, TheCarBreaksIntoPiecesAndTheTalliesPay) {
  Scratch s("bonus");
  // From the fight's start (frame 303, after the bonus stage's call):
  // strike the front box, walk on to the middle one, then to the rear one.
  std::ofstream(s.dir + "/pad.txt") << "@316\n2 square\n@341\n2 cross\n@366\n2 square\n@391\n2 cross\n"
                                       "@416\n30 right\n@451\n2 square\n@476\n2 cross\n@501\n2 square\n"
                                       "@526\n16 right\n@546\n2 square\n@571\n2 cross\n@596\n2 square\n"
                                       "@621\n2 cross\n";
  std::filesystem::create_directories(s.dir + "/frames");
  const auto r = damsontest::RunTestModule("damson_bonus", s, "ms", 1400,
                                            "--input " + s.Arg("pad.txt") + " --dump " + s.Arg("frames") +
                                                " --dump-every 2");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = testsupport::Lines(r.out, "bonus");
  ASSERT_EQ(lines.size(), 4u) << r.out.substr(0, 400);
  const auto at = [&](size_t i, const std::string& what) {
    EXPECT_EQ(lines[i].rfind(what + " ", 0), 0u) << lines[i];
    return std::stoi(lines[i].substr(what.size() + 1));
  };
  const int fight = at(0, "fight"), spark = at(1, "spark"), wrecked = at(2, "wrecked");
  EXPECT_EQ(fight, 304) << "the pad's presses are timed from it";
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
  damsontest::CheckGolden(s.dir, 350, "damson_bonus_spark");
  damsontest::CheckGolden(s.dir, 636, "damson_bonus_wrecked");
}

}  // namespace
