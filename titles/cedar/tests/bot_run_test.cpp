// cedar_bot plays CEDAR from its attract on the tests' disc: he starts a
// game through the shell's start screen and plays stage 0 to its
// guardian's end and the clear, headless the same in two runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/tests/run_script.h"
#include "titles/cedar/tests/watch_lines.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Scratch;

using cedarrun::GuardLine;
using cedarrun::GuardLines;
using cedarrun::ItemObject;
using cedarrun::ItemsLine;
using cedarrun::ItemsLines;
using cedarrun::RunBot;

// The frame of the first of his lines that starts with `what` ("stage 0
// cleared" and the like), or -1.
int LineAt(const std::vector<std::string>& bot, const std::string& what) {
  for (const std::string& line : bot)
    if (line.rfind(what + " at ", 0) == 0) return std::atoi(line.c_str() + what.size() + 4);
  return -1;
}

// From the attract, his lives kept from stage 0 on and watching (the
// driver's guardian and items lines every frame of play), he plays stage
// 0 by his own rules: the guardian gathers, the turret opens the fight
// with its effects, the base walks and halts, the core launches pieces and
// his shots wear it down; the members die with their bursts, the base
// drops the flying item, which flies its arc to the stage's target with
// its message blinking; he takes it, the clear walk follows and stage 1
// opens. Every frame found from the lines; the same in two runs.
TEST(CedarBot, FromTheAttractHeBringsStageZerosGuardianDownAndClearsTheStageTheSameInTwoRuns) {
  constexpr int kFrames = 8200, kTarget = 5216;
  Scratch s;
  std::ofstream(s.dir + "/ms/BOT.TXT") << "keep_lives_from 0\nwatch\n";
  const std::string first = RunBot(s, kFrames, "--frame-hash");
  const std::vector<std::string> bot = Lines(first, "bot:");
  ASSERT_FALSE(bot.empty()) << first;
  EXPECT_EQ(bot.front().substr(0, 17), "stage 0 area 0 at") << bot.front();
  const int cleared = LineAt(bot, "stage 0 cleared"), one = LineAt(bot, "stage 1 area 0");
  ASSERT_GT(cleared, 0) << first;
  ASSERT_GT(one, cleared);

  // The fight, each event at its first frame.
  const std::vector<GuardLine> g = GuardLines(first);
  const cedarrun::GuardEvents e = cedarrun::FindGuardEvents(g);
  const int gathered = e.gathered, opening = e.opening, fight = e.fight, walked = e.walked, halted = e.halted,
            launched = e.launched, hit = e.hit, dying = e.dying, item = e.item;
  ASSERT_GT(gathered, 0);
  EXPECT_GT(opening, gathered);
  EXPECT_GE(e.most_fx, 20) << "the opening's fire, an effect every other frame";
  EXPECT_GT(fight, opening);
  EXPECT_GT(walked, fight);
  EXPECT_GT(halted, fight);
  EXPECT_GT(launched, fight);
  EXPECT_GT(hit, fight) << "his shots reach the core";
  EXPECT_GT(dying, hit);
  EXPECT_LE(e.low, 4) << "worn down by his shots, not gone at once";
  EXPECT_GE(e.most_bursts, 8);
  EXPECT_GE(item - dying, 128 + 73) << "the base's 128 frames and its bursts, then the item";
  EXPECT_LT(item, cleared);

  // The hero never past the base once it walks; the flying item's arc:
  // the straight part covers the distance to the target in 64 frames, 33
  // frames of rise; its message blinks while it flies and waits; the
  // pick-up, the clear walk with the pad no longer his, stage 1.
  const std::vector<ItemsLine> v = ItemsLines(first);
  for (const ItemsLine& l : v) {
    const auto at = std::find_if(g.begin(), g.end(), [&](const GuardLine& k) { return k.frame == l.frame; });
    if (at != g.end() && at->base == 2 && l.frame > walked) {
      EXPECT_LE(l.x, at->x + 2) << l.frame;
    }
  }
  const auto flyer = [](const ItemsLine& l) { return l.Find(3, 0); };
  const auto start = std::find_if(v.begin(), v.end(), [&](const ItemsLine& l) { return flyer(l) != nullptr; });
  ASSERT_LT(start + 64, v.end());
  const int x = flyer(*start)->x;
  for (const int n : {16, 32, 48, 64}) {
    const ItemObject* o = flyer(*(start + n));
    ASSERT_NE(o, nullptr) << n;
    const int dx = (kTarget - x) * n;
    EXPECT_EQ(o->x, x + (dx >= 0 ? dx / 64 : -((-dx + 63) / 64))) << n;
  }
  const auto falling = std::find_if(start, v.end(), [&](const ItemsLine& l) { return flyer(l) && flyer(l)->sub == 2; });
  EXPECT_EQ(falling - start, 33);
  const auto picked = std::find_if(start, v.end(), [](const ItemsLine& l) { return l.taken != 0; });
  ASSERT_LT(picked + 2, v.end());
  int blinks = 0;
  for (auto l = start + 1; l != picked; ++l) blinks += l->text != (l - 1)->text;
  EXPECT_GE(blinks, 2 * ((picked - start) / 8)) << "its message shown and hidden every fourth frame";
  EXPECT_EQ(picked->taken, 1);
  EXPECT_EQ((picked + 1)->taken, 2);
  EXPECT_EQ((picked + 2)->game, 255);
  EXPECT_EQ(flyer(*(picked + 2)), nullptr);
  EXPECT_LT(picked->frame, cleared);
  // The clear: he stands in his pose a while, then walks on to the right
  // by himself, the game state at 255; then the stage's end.
  const auto moved = std::find_if(picked, v.end(), [&](const ItemsLine& l) { return l.x != picked->x; });
  ASSERT_NE(moved, v.end());
  EXPECT_GE(moved->frame - picked->frame, 60) << "the clear pose";
  const auto at_end = std::find_if(moved, v.end(), [&](const ItemsLine& l) { return l.frame >= cleared; });
  ASSERT_NE(at_end, v.end());
  EXPECT_GE(at_end->x - picked->x, 32) << "the clear walk";
  for (auto l = picked + 2; l != at_end; ++l) EXPECT_EQ(l->game, 255) << l->frame;
  // Stage 1's opening, then his play there from the stage's start.
  const auto in_one = std::find_if(at_end, v.end(), [&](const ItemsLine& l) { return l.frame >= one; });
  ASSERT_NE(in_one, v.end());
  EXPECT_LT(in_one->x, 300);

  // Again on a fresh memory stick (the checkpoint offer he answers yes
  // saves on his).
  Scratch again;
  std::ofstream(again.dir + "/ms/BOT.TXT") << "keep_lives_from 0\nwatch\n";
  EXPECT_EQ(FrameHashes(first), FrameHashes(RunBot(again, kFrames, "--frame-hash")));
}

// One game from the attract, his lives kept from stage 0 on, by his own
// rules: stage 0 to its guardian's end and clear, stage 1 through its
// flyers, gunners and lifts to its flying item and clear, stage 3's
// opening; the same frames in two runs.
TEST(CedarBot, FromTheAttractHeClearsStagesZeroAndOneInOneGameTheSameInTwoRuns) {
  constexpr int kFrames = 16500;
  std::vector<std::vector<std::string>> hashes;
  for (int run = 0; run < 2; ++run) {
    Scratch s;
    std::ofstream(s.dir + "/ms/BOT.TXT") << "keep_lives_from 0\n";
    const std::string out = RunBot(s, kFrames, "--frame-hash");
    const std::vector<std::string> bot = Lines(out, "bot:");
    int last = 0;
    for (const char* step : {"stage 0 area 0", "stage 0 cleared", "stage 1 area 0", "stage 1 cleared", "stage 3 area 0"}) {
      const int at = LineAt(bot, step);
      EXPECT_GT(at, last) << step << "\n" << out;
      last = std::max(last, at);
    }
    hashes.push_back(FrameHashes(out));
    EXPECT_EQ(hashes.back().size(), size_t(kFrames));
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

// BOT.TXT's start-at-stage line: the game's first stage is the step
// stage's second section; a bad line is refused with its reason and the
// run goes on.
TEST(CedarBot, StartsAtTheStageBotTxtAsksForAndRefusesABadLine) {
  Scratch s;
  std::ofstream(s.dir + "/ms/BOT.TXT") << "start_at_stage 3 1\nstart_at_stage 12\nkeep_lives_from 3\n";
  const std::vector<std::string> bot = Lines(RunBot(s, 2500), "bot:");
  ASSERT_GE(bot.size(), 2u);
  EXPECT_EQ(bot[0].substr(0, 30), "BOT.TXT line 2 refused: start_") << bot[0];
  EXPECT_EQ(bot[1].substr(0, 17), "stage 3 area 1 at") << bot[1];
  for (const std::string& line : bot) EXPECT_NE(line.rfind("stage 0 ", 0), 0u) << line;
}

// Unstruck and pressing on (right, jumping and firing in the air), from
// stage 1 (BOT.TXT's start_at_stage: stage 0 closes on its guardian, which
// his press-on play does not bring down; the whole-module runs bring it
// down by the driver) he plays stage 1 to its flying item's clear and on
// into stage 3; the same frames in two runs (each on a fresh memory stick:
// the checkpoint offer he answers saves there).
TEST(CedarBot, PressingOnUnstruckHeClearsStageOneIntoStageThreeTheSameInTwoRuns) {
  constexpr int kFrames = 5500;
  std::vector<std::vector<std::string>> hashes;
  for (int run = 0; run < 2; ++run) {
    Scratch s;
    std::ofstream(s.dir + "/ms/BOT.TXT") << "start_at_stage 1\nunstruck\npress_on\n";
    const std::string out = RunBot(s, kFrames, "--frame-hash");
    const std::vector<std::string> bot = Lines(out, "bot:");
    std::vector<std::string> steps;
    for (const std::string& line : bot)
      if (line.find(" cleared at ") != std::string::npos || line.find(" area 0 at ") != std::string::npos)
        steps.push_back(line.substr(0, line.find(" at ")));
    const std::vector<std::string> expected = {"stage 1 area 0", "stage 1 cleared", "stage 3 area 0"};
    ASSERT_GE(steps.size(), expected.size()) << out;
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + long(expected.size())), expected);
    hashes.push_back(FrameHashes(out));
    EXPECT_EQ(hashes.back().size(), size_t(kFrames));
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

// From stage 5 (BOT.TXT's start_at_stage, his lives kept there), by his
// own rules: over the first area's high ground, where the item container
// opens at his touch and he breaks the container it drops, whose creature
// spits its ring at him, which meets him and changes his form; through
// the rising hazards, the push zones, the troop over its ledges (drawn on
// the high ground, he hops onto them), the thrower pairs and gunners, down
// the cliff, shooting the grabbers, past the segmented creature, over the
// trigger zone on the path (x 4280), whose catch would end his life, on to
// the area's end and into the second, the arena; where he stood, from his
// "at" lines, and what met him, from his notes, on his first life; the
// same frames in two runs.
TEST(CedarBot, ByHisOwnRulesHePlaysStageFivesFirstAreaToItsEndTheSameInTwoRuns) {
  constexpr int kFrames = 6000, kCliff = 3520, kHigh = 1800, kEnd = 5100;
  Scratch s;
  std::ofstream(s.dir + "/ms/BOT.TXT") << "start_at_stage 5\nkeep_lives_from 5\nreport_every 25\n";
  const std::string first = RunBot(s, kFrames, "--frame-hash");
  const std::vector<std::string> bot = Lines(first, "bot:");
  ASSERT_FALSE(bot.empty()) << first;
  EXPECT_EQ(bot.front().substr(0, 17), "stage 5 area 0 at") << bot.front();
  int furthest_high = 0, lowest_past_cliff = 100000, furthest = 0, last_x = 0, next_life = kFrames, over_ledges = 0;
  int arena = 0;
  for (const std::string& line : bot) {
    int at = 0, x = 0, y = 0, stage = 0;
    if (std::sscanf(line.c_str(), "stage 5 area 1 at %d", &at) == 1) {
      arena = at;
      break;
    }
    if (std::sscanf(line.c_str(), "at %d x %d y %d stage %d", &at, &x, &y, &stage) != 4) continue;
    if (x < last_x - 1000) {  // his next life
      next_life = at;
      break;
    }
    last_x = x;
    EXPECT_EQ(stage, 5) << line;
    if (y >= kHigh) furthest_high = std::max(furthest_high, x);
    if (x > kCliff) lowest_past_cliff = std::min(lowest_past_cliff, y);
    // Over the troop's ledges he is on them or above, never in them.
    for (const auto& ledge : cedar_walk::kLedgeX)
      if (x >= ledge[0] && x < ledge[1]) {
        ++over_ledges;
        EXPECT_GE(y, cedar_walk::kLedgeTopY) << line;
      }
    furthest = std::max(furthest, x);
  }
  std::printf("stage 5: on the high ground to x %d, past the cliff down to y %d, on to x %d\n", furthest_high,
              lowest_past_cliff, furthest);
  EXPECT_GE(furthest_high, kCliff - 40) << "over the high ground to the cliff";
  EXPECT_GE(over_ledges, 1) << "onto the ledges";
  EXPECT_LE(lowest_past_cliff, 60) << "down the cliff";
  EXPECT_GE(furthest, kEnd) << "over the trigger zone on the path (x 4280) to the area's end";
  EXPECT_GT(arena, 0) << "into the arena on his first life";
  EXPECT_EQ(next_life, kFrames) << "no life lost on the way";
  // His notes in their order, each on his first life; the ring's meeting
  // changes his form within a frame or two.
  int last = 0;
  for (const char* note : {"item container opened", "container broken", "dropped creature out", "ring out", "ring met"}) {
    const int at = LineAt(bot, note);
    EXPECT_GT(at, last) << note;
    EXPECT_LT(at, next_life) << note;
    last = std::max(last, at);
  }
  // The frame of a line starting with `what`.
  const auto frame_of = [](const std::string& line, const char* what) {
    return line.rfind(what, 0) == 0 ? std::atoi(line.c_str() + line.rfind(" at ") + 4) : -1;
  };
  const int met = LineAt(bot, "ring met");
  int form = -1, grabbers = 0;
  for (const std::string& line : bot) {
    if (const int at = frame_of(line, "form "); at >= met && form < 0) form = at;
    const int at = frame_of(line, "score type 94 ");
    grabbers += at > 0 && at < next_life;
  }
  EXPECT_GE(form, met) << "the ring's hit weakens or changes him";
  EXPECT_LE(form, met + 2);
  EXPECT_GE(grabbers, 2) << "he shoots the grabbers where his way goes";
  EXPECT_EQ(FrameHashes(first), FrameHashes(RunBot(s, kFrames, "--frame-hash")));
}

}  // namespace
