// A whole-module run of the type-81 crawler on the tests' disc: in stage 7
// the driver makes a crawler of variant 2 in its arena, as the placement
// would; it blinks in, its arms lash their chains, the hero standing and
// firing kills it (1000 points), it bursts into its fragments, and then
// nothing of it is left. The driver's "crawler81" lines count it every
// frame; a golden image of a chain lashed out, two runs give the same
// frames, a golden contact sheet of the fight, and a contact sheet of it
// on the demo disc.
//
// CEDAR_GOLDEN_UPDATE=1 rewrites the golden image from the current run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "titles/cedar/tests/stage_runs.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Scratch;

using cedarrun::F;
using cedarrun::N;
using cedarrun::PlayAt;

struct CrawlerLine {
  int frame = 0, crawlers = 0, fighting = 0, seen = 0, hp = 0, arms = 0, limbs = 0, fragments = 0;
};
std::vector<CrawlerLine> CrawlerLines(const std::string& out) {
  std::vector<CrawlerLine> lines;
  for (const std::string& line : Lines(out, "crawler81")) {
    CrawlerLine c;
    if (std::sscanf(line.c_str(), "%d crawlers=%d fighting=%d seen=%d hp=%d arms=%d limbs=%d fragments=%d", &c.frame,
                    &c.crawlers, &c.fighting, &c.seen, &c.hp, &c.arms, &c.limbs, &c.fragments) == 8)
      lines.push_back(c);
  }
  return lines;
}

// Stage 7 with the hero put at x 1850, standing there, firing from about
// frame 1850 on; the crawler made 320 pixels into the view (in its arena,
// x 1914-2249) once he is there. The first arena's crawler, which wakes as
// he passes it on the high ground, is ended in its fight before that; the
// pair's stays waiting for him past x 2096.
constexpr int kMade = 1300;
std::string Fight(const Scratch& s, const std::string& options, const std::string& disc = cedarrun::kDisc,
                  const std::string& more = "") {
  std::string once = "0 " + N(kMade) + " crawler81at 320 2\n" + more;
  for (int f = 700; f < kMade; ++f) once += "0 " + N(f) + " crawler81kill\n";
  return PlayAt(s, 7, 1850, F(3000), options, "crawler81\nsnapon 21 5", once, "1200\n" + cedarrun::Firing(1500), "troop", 0,
                disc);
}

TEST(CedarCrawler81, InStageSevenItBlinksInLashesDiesToTheHerosShotsAndLeavesNothingTheSameInTwoRuns) {
  Scratch s;
  const std::string out = Fight(s, "--frame-hash");
  ASSERT_EQ(Lines(out, "crawler81at"), std::vector<std::string>{"made=1"});
  const std::vector<CrawlerLine> lines = CrawlerLines(out);
  ASSERT_FALSE(lines.empty());
  int came_at = 0, fighting_at = 0, died_at = 0, most_limbs = 0, most_fragments = 0, arms = 0, hp = 11;
  int bursting_at = 0, gone_at = 0;
  // The stage's own crawlers out before it came (the pair's, waiting for
  // the hero past x 2096).
  int before = 0;
  for (const CrawlerLine& c : lines)
    if (c.frame < F(kMade)) before = c.crawlers;
  for (const CrawlerLine& c : lines) {
    if (c.frame < F(kMade)) continue;
    if (c.crawlers == before + 1 && came_at == 0) came_at = c.frame;
    if (c.fighting == 1 && fighting_at == 0) fighting_at = c.frame;
    if (fighting_at != 0 && c.crawlers == before + 1 && c.fighting == 0 && died_at == 0) died_at = c.frame;
    most_limbs = std::max(most_limbs, c.limbs);
    if (c.fragments > most_fragments) bursting_at = c.frame;
    most_fragments = std::max(most_fragments, c.fragments);
    if (died_at != 0 && gone_at == 0 && c.crawlers - before + c.arms + c.limbs + c.fragments == 0) gone_at = c.frame;
    arms = std::max(arms, c.arms);
    if (c.crawlers == before + 1) hp = std::min(hp, c.hp);
  }
  ASSERT_NE(fighting_at, 0) << "it never fought";
  EXPECT_EQ(arms, 2);
  EXPECT_GE(most_limbs, 8);
  ASSERT_NE(died_at, 0) << "the hero's shots left it " << hp << " of its 11 hit points";
  EXPECT_EQ(most_fragments, 16);
  // Scored once after it came (1000 points; twice only with the
  // unlockable on).
  int scored = 0;
  std::istringstream lines_out(out.substr(out.find("crawler81at made=1")));
  for (std::string line; std::getline(lines_out, line);)
    scored += line.rfind("score ", 0) == 0 && line.find("code=26 points=1000") != std::string::npos;
  EXPECT_EQ(scored, 1);
  // Its burst and blink over, nothing of it is left.
  const CrawlerLine& last = lines.back();
  EXPECT_EQ(last.crawlers - before + last.arms + last.limbs + last.fragments, 0) << "at frame " << last.frame;
  ASSERT_FALSE(Lines(out, "snapon").empty()) << "no chain lashed out in view";
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/cedar_crawler81_lash.png", "CEDAR_GOLDEN_UPDATE",
                                testsupport::ReadFrame(s.dir + "/ms/SNAP5.RAW"), {});
  // Again, the same frames, with the fight on a contact sheet: the blink
  // in, the fight's start, the lash, the fight half way, the death, the
  // burst at its most fragments and the frame nothing is left.
  ASSERT_NE(gone_at, 0);
  const int lashed = std::atoi(Lines(out, "snapon").front().c_str());
  const std::map<int, int> sheet = cedarrun::SheetSnaps(
      {{lashed, 5}}, {came_at, fighting_at, (fighting_at + died_at) / 2, died_at, bursting_at, gone_at}, 6);
  Scratch again;
  EXPECT_EQ(FrameHashes(out), FrameHashes(Fight(again, "--frame-hash", cedarrun::kDisc, cedarrun::SnapLines(sheet, 6))));
  cedarrun::CheckHalfSheet(cedarrun::ReadSnaps(again, sheet), "cedar_crawler81_sheet", 4);

  // The same fight on the demo disc, every 24th frame from the crawler's
  // making to past its burst on a contact sheet at half size in
  // run/cedar_crawler81/, for a person to read.
  Scratch demo;
  Fight(demo, "--dump " + demo.Arg("frames") + " --dump-from " + N(1300) + " --dump-every 24",
        testsupport::kBin + "/../disc");
  const std::string dir = testsupport::kBin + "/../run/cedar_crawler81";
  std::filesystem::create_directories(dir);
  EXPECT_EQ(testsupport::ContactSheet(dir + "/contact_sheet.png", 8, testsupport::DumpedFrames(demo.dir + "/frames"), 0,
                                      demo.dir + "/sheet.txt", 2),
            0);
}

}  // namespace
