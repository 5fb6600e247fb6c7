// Whole-module runs of stage 5's type-94 grabbers on the tests' disc: the
// hero, put at x 3300 and walking right without firing (nothing of the
// families striking him), wakes the lurker and walks into the active
// grabber's mouth: it holds him and the grab kills him. Once more with the
// holding grabber's hit points gone a few frames into the hold (the
// driver's step: its own shot test is off while it holds): it dies, the
// hold ends, and he walks on with his lives. The driver's "grabber94"
// lines count them every frame; the frames are found from those lines; a
// golden image of the hold and a golden contact sheet of the grab, two
// runs give the same frames.
//
// CEDAR_GOLDEN_UPDATE=1 rewrites the golden image from the current run.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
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
using cedarrun::PlayAt;

struct GrabberLine {
  int frame = 0, grabbers = 0, alert = 0, seen = 0, dying = 0, held = 0, holding = 0, shots = 0, lives = 0;
};
std::vector<GrabberLine> GrabberLines(const std::string& out) {
  std::vector<GrabberLine> lines;
  for (const std::string& line : Lines(out, "grabber94")) {
    GrabberLine g;
    if (std::sscanf(line.c_str(), "%d grabbers=%d alert=%d seen=%d dying=%d held=%d holding=%d shots=%d lives=%d",
                    &g.frame, &g.grabbers, &g.alert, &g.seen, &g.dying, &g.held, &g.holding, &g.shots, &g.lives) == 9)
      lines.push_back(g);
  }
  return lines;
}
// The first line at or after `from` where `is` holds, or nullptr.
template <typename Is>
const GrabberLine* First(const std::vector<GrabberLine>& lines, size_t from, Is is) {
  for (size_t k = from; k < lines.size(); ++k)
    if (is(lines[k])) return &lines[k];
  return nullptr;
}
size_t IndexOf(const std::vector<GrabberLine>& lines, const GrabberLine* g) { return size_t(g - lines.data()); }

// Stage 5 from x 3300, walking right, unstruck; `once` the driver's
// lines besides.
std::string Walk(const Scratch& s, const std::string& options, const std::string& once = "") {
  return PlayAt(s, 5, 3300, F(2400), options, "grabber94", "0 1 guardat 0 100000\n" + once, "3000 right\n");
}

TEST(CedarGrabber94, InStageFiveAGrabHoldsTheHeroAndKillsHimTheSameInTwoRuns) {
  Scratch s;
  const std::vector<GrabberLine> lines = GrabberLines(Walk(s, ""));
  ASSERT_FALSE(lines.empty());
  const GrabberLine* alert = First(lines, 0, [](const GrabberLine& g) { return g.alert > 0; });
  ASSERT_NE(alert, nullptr) << "no grabber woke";
  const GrabberLine* grab = First(lines, 0, [](const GrabberLine& g) { return g.holding == 1; });
  ASSERT_NE(grab, nullptr) << "no grab";
  EXPECT_LT(alert->frame, grab->frame);
  EXPECT_EQ(grab->held, 1);
  const int lives = grab->lives;
  // He stays held until the grab's closing picture kills him.
  const GrabberLine* dead = First(lines, IndexOf(lines, grab), [lives](const GrabberLine& g) { return g.lives < lives; });
  ASSERT_NE(dead, nullptr) << "the grab never killed him";
  EXPECT_EQ(dead->lives, lives - 1);
  for (size_t k = IndexOf(lines, grab); k < IndexOf(lines, dead); ++k) EXPECT_EQ(lines[k].holding, 1) << lines[k].frame;
  // The picture 12 frames into the hold, and two runs the same; the grab
  // on a contact sheet: the grabber waking, the hero walking up, the
  // grab, the hold, its closing and his death.
  const std::map<int, int> sheet =
      cedarrun::SheetSnaps({{grab->frame + 12, 1}},
                           {alert->frame, (alert->frame + grab->frame) / 2, grab->frame,
                            (grab->frame + 12 + dead->frame) / 2, dead->frame - 4, dead->frame},
                           2);
  const std::string snap = cedarrun::SnapLines(sheet, 1);
  Scratch a, b;
  const std::string first = Walk(a, "--frame-hash", snap);
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/cedar_grabber94_hold.png", "CEDAR_GOLDEN_UPDATE",
                                testsupport::ReadFrame(a.dir + "/ms/SNAP1.RAW"), {});
  cedarrun::CheckHalfSheet(cedarrun::ReadSnaps(a, sheet), "cedar_grabber94_sheet", 4);
  EXPECT_EQ(FrameHashes(first), FrameHashes(Walk(b, "--frame-hash", snap)));
}

TEST(CedarGrabber94, AGrabberKilledWhileHoldingGivesTheHeroBackTheSameInTwoRuns) {
  Scratch s;
  const std::string out = Walk(s, "--frame-hash", "0 1 grabber94kill 8\n");
  const std::vector<GrabberLine> lines = GrabberLines(out);
  const GrabberLine* grab = First(lines, 0, [](const GrabberLine& g) { return g.holding == 1; });
  ASSERT_NE(grab, nullptr) << "no grab";
  const int lives = grab->lives;
  EXPECT_EQ(grab->dying, 0);
  // Its death ends the hold at once: the pad back, the grabber in its
  // burst; he walks on with his lives until a grabber he passes (one
  // facing on) takes him from behind.
  const GrabberLine* freed = First(lines, IndexOf(lines, grab), [](const GrabberLine& g) { return g.holding == 0; });
  ASSERT_NE(freed, nullptr);
  EXPECT_EQ(freed->held, 0);
  EXPECT_EQ(freed->dying, 1);
  EXPECT_LE(freed->frame - grab->frame, 10);
  const GrabberLine* next = First(lines, IndexOf(lines, freed), [](const GrabberLine& g) { return g.holding == 1; });
  const size_t until = next == nullptr ? lines.size() : IndexOf(lines, next);
  EXPECT_GE(int(until - IndexOf(lines, freed)), 30);
  for (size_t k = IndexOf(lines, freed); k < until; ++k) EXPECT_EQ(lines[k].lives, lives) << lines[k].frame;
  // Scored once (300 points, code 10) after the grab.
  int scored = 0;
  for (const std::string& line : Lines(out.substr(out.find(std::to_string(grab->frame) + " grabbers=")), "score"))
    scored += line.find("code=10 points=300") != std::string::npos;
  EXPECT_EQ(scored, 1);
  Scratch again;
  EXPECT_EQ(FrameHashes(out), FrameHashes(Walk(again, "--frame-hash", "0 1 grabber94kill 8\n")));
}

}  // namespace
