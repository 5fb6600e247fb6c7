// Whole-module runs of CEDAR's multi-part and single enemies as the
// stages bring them, on the tests' disc: stage 7's crawler zones and placed crawlers
// winding across the screen and its three ring cores entering and
// attacking with their orbiting parts; stage 5's jointed arms swinging
// out and firing; stage 3's chains. The hero walks right firing. Golden
// images of a crawler in a turn, a core's attack, an arm swung out and a
// chain following its head, each taken at the first frame the driver
// sees it. Stage 0's pods, leaper and container with its drop, stage 1's
// swinging object with its ring guards and its nest.
//
// CEDAR_GOLDEN_UPDATE=1 rewrites the golden images from the current run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::kBin;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

using cedarrun::F;
using cedarrun::kBoot;
using cedarrun::kDisc;
using cedarrun::kLater;
using cedarrun::kStartGame;
using cedarrun::MultiPartLine;
using cedarrun::MultiPartLines;
using cedarrun::N;

using cedarrun::CheckSnap;
using cedarrun::RunDriven;

// A new game brought to `stage` by the driver, the hero jumping right and
// firing (for `walks` of 60 frames, then standing and firing); the
// multi-part enemies counted every frame and the steps
// `snaps` (snaps armed, counts; one a line) given every frame too, and the
// driver's lines `once` besides. The pads' pattern starts at frame
// `first` (past the boot's frames). `course` makes the walk's pads for its
// frames instead of the jumps: each 60 frames a jump and a half firing in
// the air.
using Course = std::string (*)(int frames);
std::string JumpsFiring(int frames) { return cedarrun::JumpingFire(frames / 40); }
// Attacks with up held, one every 4 frames: his shots go straight up.
std::string FiringUp(int frames) { return cedarrun::Firing(frames, "up", 4); }
std::string Play(const Scratch& s, int stage, int frames, const std::string& snaps, const std::string& options,
                 const std::string& disc = kDisc, int walks = 1000, const std::string& once = "", int first = 400,
                 Course course = JumpsFiring) {
  std::string input = kStartGame + "@" + std::to_string(first + kLater) + "\n";
  input += course(std::min(frames, walks * 60));
  input += cedarrun::Firing(frames);
  std::ofstream(s.dir + "/input.txt") << input;
  // Stage 7: up its ladders, past its type-81 crawlers (ended in their
  // fight).
  const bool high = stage == cedar_walk::kHighStage;
  std::string drive = "0 " + N(700) + " stage " + std::to_string(stage) + "\n" + (high ? cedarrun::UpStageSevensLadders() : "");
  for (int f = F(700); f < frames; ++f) {
    drive += "0 " + std::to_string(f) + " multipart\n";
    if (high) drive += "0 " + std::to_string(f) + " crawler81kill\n";
    std::istringstream steps(snaps);
    for (std::string step; std::getline(steps, step);)
      if (!step.empty()) drive += "0 " + std::to_string(f) + " " + step.substr(step.find_first_not_of(' ')) + "\n";
  }
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive + once;
  return RunDriven(s, "--frames " + std::to_string(frames) + " " + options + " --input " + s.Arg("input.txt"), disc);
}

// The same play on the demo disc, every `every`th frame from `from` on a
// contact sheet at half size in run/`name`/, for a person to read.
void DemoSheet(int stage, int frames, int from, int every, const std::string& name, int walks = 1000,
               const std::string& once = "", int first = 400, Course course = JumpsFiring) {
  Scratch demo;
  Play(demo, stage, frames, "", "--dump " + demo.Arg("frames") + " --dump-from " + N(from) + " --dump-every " +
       std::to_string(every), kBin + "/../disc", walks, once, first, course);
  const std::string dir = kBin + "/../run/" + name;
  std::filesystem::create_directories(dir);
  EXPECT_EQ(testsupport::ContactSheet(dir + "/contact_sheet.png", 8, testsupport::DumpedFrames(demo.dir + "/frames"), 20,
                                      demo.dir + "/sheet.txt", 2),
            0);
}

// Stage 7: the zones' crawlers and the placed ones come and turn; the
// three ring cores enter once the hero passes x 2352, no more than two
// fighting at once, and attack. Two runs give the same frames.
TEST(CedarMultiPart, StageSevensCrawlersWindAndItsRingCoresEnterAndAttackTheSameInTwoRuns) {
  Scratch s;
  constexpr int kFrames = F(4600);
  const std::string first = Play(s, 7, kFrames, " snapon 0 1\n", "--frame-hash");
  CheckSnap(s, 1, "cedar_crawler_turn");
  const std::vector<MultiPartLine> lines = MultiPartLines(first);
  ASSERT_FALSE(lines.empty());
  int heads = 0, turning = 0, fighting = 0, cores = 0;
  for (const MultiPartLine& m : lines) {
    heads = std::max(heads, m.heads);
    turning = std::max(turning, m.turning);
    fighting = std::max(fighting, m.fighting);
    cores = std::max(cores, m.cores);
  }
  EXPECT_GE(heads, 2) << "the zones keep crawlers coming";
  EXPECT_GT(turning, 0);
  EXPECT_EQ(cores, 3);
  EXPECT_EQ(fighting, 2) << "two at a time";
  // The second run on a fresh memory stick (the first one's save flow
  // wrote to its own).
  std::filesystem::remove_all(s.dir + "/ms");
  std::filesystem::create_directories(s.dir + "/ms");
  const std::string second = Play(s, 7, kFrames, " snapon 0 1\n", "--frame-hash");
  const std::vector<std::string> a = FrameHashes(first), b = FrameHashes(second);
  ASSERT_EQ(a.size(), b.size());
  const auto differ = std::mismatch(a.begin(), a.end(), b.begin());
  EXPECT_EQ(differ.first, a.end()) << "first differs at frame " << (differ.first - a.begin());

  // The same run on the demo disc, every 40th frame of stage 7 on a
  // contact sheet at half size, for a person to read.
  DemoSheet(7, kFrames, 800, 40, "cedar_multipart");
}

TEST(CedarMultiPart, StageSevensRingCoreAttacksWithItsPartsOrbiting) {
  Scratch s;
  // Past the entry x the hero stands and fires while the cores come.
  // (The pads' pattern from frame 399: the hero's jumps where a core's
  // attack meets them.)
  const std::string out = Play(s, 7, F(5000), " snapon 2 2\n", "", kDisc, 29, "", 399);
  ASSERT_FALSE(Lines(out, "snapon").empty()) << "no core attacked";
  CheckSnap(s, 2, "cedar_ring_attack");
}

// Stage 5: the arms' roots wait for the view, their hands swing out and
// track the hero.
TEST(CedarMultiPart, StageFivesArmsSwingOutAndTrackTheHero) {
  Scratch s;
  const std::string out = Play(s, 5, F(3400), " snapon 1 3\n", "");
  int arms = 0, out_hands = 0;
  for (const MultiPartLine& m : MultiPartLines(out)) {
    arms = std::max(arms, m.arms);
    out_hands = std::max(out_hands, m.out);
  }
  EXPECT_GE(arms, 1);
  EXPECT_GE(out_hands, 1);
  ASSERT_FALSE(Lines(out, "snapon").empty());
  CheckSnap(s, 3, "cedar_arm_out");
}

// Stage 3, the step stage: over the stretch x 2500-3400 its chain zones of
// variants 0 and 2 keep a chain each coming, which falls to the stage's
// ground and winds along behind its head. The hero walks into the
// stretch (to about x 2900) and stands there firing: the picture is of a
// chain strung out well inside the view.
TEST(CedarMultiPart, TheStepStagesChainZonesBringChainsFollowingTheirHeads) {
  Scratch s;
  // The moving bridge would carry him into its head's crush zone and
  // switch station 0 holds a player on the ground: the driver puts him
  // past both into the chains' stretch, at x 2900, and back there every
  // 50 frames (the platforms would carry him on).
  std::string on = "0 " + N(700) + " skip 3 2290 2900\n";
  for (int f = 2400; f < F(4000); f += 50) on += "0 " + std::to_string(f) + " place 2900\n";
  const std::string out = Play(s, 3, F(4000), " snapon 3 4\n", "", kDisc, 30, on);
  int chains = 0;
  for (const MultiPartLine& m : MultiPartLines(out)) chains = std::max(chains, m.chains);
  EXPECT_GE(chains, 1);
  ASSERT_FALSE(Lines(out, "snapon").empty());
  CheckSnap(s, 4, "cedar_chain_follow");
  // On the demo disc, every 20th frame over the chains' stretch on a
  // contact sheet at half size.
  DemoSheet(3, F(4000), 2200, 20, "cedar_chains", 30, on);
}

// The single enemies' counts of the driver's "foes" lines (of stage
// `stage` only, when given): the most of each kind at once.
std::map<std::string, int> MostFoes(const std::string& out, int stage = -1) {
  std::map<std::string, int> most;
  for (const std::string& line : Lines(out, "foes")) {
    if (stage >= 0 && line.find(" stage=" + std::to_string(stage) + " ") == std::string::npos) continue;
    std::istringstream in(line);
    std::string field;
    in >> field;
    while (in >> field) {
      const size_t eq = field.find('=');
      if (eq == std::string::npos) continue;
      int& m = most[field.substr(0, eq)];
      m = std::max(m, std::stoi(field.substr(eq + 1)));
    }
  }
  return most;
}

// The scores the driver saw added for the single enemies, in order: the
// kind, the code, the points added and the table's, and the frame of the
// foes line before it.
struct Score {
  std::string kind;
  int code = 0, points = 0, due = 0, frame = 0;
};
std::vector<Score> FoeScores(const std::string& out) {
  std::vector<Score> v;
  std::istringstream in(out);
  int frame = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("foes ", 0) == 0) frame = std::stoi(line.substr(5));
    char kind[32] = {};
    Score sc;
    if (std::sscanf(line.c_str(), "score kind=%31s code=%d points=%d due=%d", kind, &sc.code, &sc.points, &sc.due) != 4 ||
        std::string(kind) == "-")
      continue;
    sc.kind = kind;
    sc.frame = frame;
    v.push_back(sc);
  }
  return v;
}

// Stage 0's placed pods, leaper and container (its drop the creature)
// come as the hero walks firing (low jumps, and one back after each
// stride: the pods wake as he passes and pace behind him) and his shots
// kill the leaper and both pods for their scores, the same in two runs; a picture of a pod's launch and a contact
// sheet of the stage; stage 1's swinging object
// comes with its ring guards, and its nest.
TEST(CedarFoes, StageZerosPodsLeaperAndContainerAndStageOnesSwingGuardsAndNestComeInPlay) {
  Scratch s;
  constexpr int kFrames = F(4000);
  // The pads' pattern from frame 399: his shots meet the leaper and the
  // pods.
  const std::string first = Play(s, 0, kFrames, "foes\nsnapon 7 8\n", "--frame-hash", kDisc, 1000, "", 399, cedarrun::LowWalkFiringBack);
  std::map<std::string, int> most = MostFoes(first, 0);
  for (const char* kind : {"pods", "leapers", "containers", "creatures"}) EXPECT_GE(most[kind], 1) << "stage 0: " << kind;
  // The hero's shots kill the leaper: score code 8, the table's points
  // added, and its seven fragments out the next frame; and both pods,
  // score code 4 each.
  const std::vector<Score> scores = FoeScores(first);
  const auto leaper = std::find_if(scores.begin(), scores.end(), [](const Score& sc) { return sc.kind == "leapers"; });
  ASSERT_NE(leaper, scores.end());
  EXPECT_EQ(leaper->code, 8);
  EXPECT_EQ(leaper->points, leaper->due);
  EXPECT_GT(leaper->due, 0);
  const std::vector<std::string> foes = Lines(first, "foes");
  const auto next = std::find_if(foes.begin(), foes.end(),
                                 [&](const std::string& l) { return std::stoi(l) == leaper->frame + 1; });
  ASSERT_NE(next, foes.end());
  EXPECT_NE(next->find(" fragments=7 "), std::string::npos) << *next;
  int pods_killed = 0;
  for (const Score& sc : scores) {
    if (sc.kind != "pods") continue;
    ++pods_killed;
    EXPECT_EQ(sc.code, 4);
    EXPECT_EQ(sc.points, sc.due);
    EXPECT_GT(sc.due, 0);
  }
  EXPECT_EQ(pods_killed, 2) << "both of stage 0's pods";
  EXPECT_EQ(scores.size(), 3u) << "the leaper and the two pods";
  std::filesystem::remove_all(s.dir + "/ms");
  std::filesystem::create_directories(s.dir + "/ms");
  const std::string second = Play(s, 0, kFrames, "foes\nsnapon 7 8\n", "--frame-hash", kDisc, 1000, "", 399, cedarrun::LowWalkFiringBack);
  EXPECT_EQ(FrameHashes(first), FrameHashes(second));
  // The picture of a pod's launch: its wide fans just out.
  ASSERT_FALSE(Lines(second, "snapon").empty());
  CheckSnap(s, 8, "cedar_pod_launch");
  DemoSheet(0, kFrames, 1000, 40, "cedar_foes_stage0", 1000, "", 399, cedarrun::LowWalkFiringBack);

  Scratch one;
  most = MostFoes(Play(one, 1, F(3000), " foes\n", ""));
  EXPECT_EQ(most["swings"], 1);
  EXPECT_GE(most["guards"], 2);
  EXPECT_EQ(most["nests"], 1);
}

// Stage 0's standable block, over the path near the stage's end: the
// driver brings the hero there and lets him fall onto it from above; he
// stands on it. A contact sheet of his fall and stand on the demo disc.
TEST(CedarFoes, StageZerosStandableBlockBearsTheHeroDroppedOntoIt) {
  Scratch s;
  const std::string on = "0 " + N(700) + " skip 0 0 4880\n" + cedarrun::D(1300, "place 5000 185");
  const std::vector<std::string> foes = Lines(Play(s, 0, F(1500), "foes\n", "", kDisc, 0, on), "foes");
  ASSERT_FALSE(foes.empty());
  int blocks = 0, landed = 0;
  for (const std::string& line : foes) {
    blocks = std::max(blocks, MostFoes("foes " + line)["blocks"]);
    if (line.find(" onblock=1") != std::string::npos && landed == 0) landed = std::stoi(line);
  }
  EXPECT_EQ(blocks, 1);
  EXPECT_GT(landed, F(1300)) << "he lands on it";
  EXPECT_NE(foes.back().find(" onblock=1"), std::string::npos) << "and stays: " << foes.back();
  DemoSheet(0, F(1500), 1280, 8, "cedar_stand_block", 0, on);
}

// Stage 1's events: side flyers as the camera crosses x 1300-1900, then
// the quake with its debris and, while it shakes, the loopers; the ring
// guards' fan when the hero's shots hit them; his shots kill flyers for
// their score. Pictures of the fan and of the debris falling.
TEST(CedarFoes, StageOnesEventsBringSideFlyersTheQuakeItsDebrisAndLoopers) {
  Scratch s;
  constexpr int kFrames = F(3300);
  // The pads' pattern from frame 430: a swing of his meets a flyer.
  const std::string out = Play(s, 1, kFrames, " foes\n", "", kDisc, 1000, "", 430);
  std::map<std::string, int> most = MostFoes(out);
  EXPECT_GE(most["flyers"], 1);
  EXPECT_EQ(most["quake"], 1);
  EXPECT_GE(most["debris"], 12);
  EXPECT_GE(most["loopers"], 2);
  EXPECT_GE(most["guardshots"], 3) << "the guards' fan";
  // The loopers come only while the quake shakes.
  for (const std::string& line : Lines(out, "foes"))
    if (line.find(" loopers=0 ") == std::string::npos) {
      EXPECT_NE(line.find("quake=1"), std::string::npos) << line;
      break;
    }
  // The hero's shots kill flyers, each for score code 4 and its points.
  int flyers_killed = 0;
  for (const Score& sc : FoeScores(out)) {
    if (sc.kind != "flyers") continue;
    ++flyers_killed;
    EXPECT_EQ(sc.code, 4);
    EXPECT_EQ(sc.points, sc.due);
    EXPECT_GT(sc.due, 0);
  }
  EXPECT_GE(flyers_killed, 1);

  Scratch fan;
  Play(fan, 1, kFrames, " snapon 5 5\n", "");
  CheckSnap(fan, 5, "cedar_guards_fan");
  Scratch debris;
  Play(debris, 1, kFrames, " snapon 4 6\n", "");
  CheckSnap(debris, 6, "cedar_quake_debris");
  DemoSheet(1, kFrames, 1200, 40, "cedar_foes_stage1");
}

// Stage 5: a trigger zone on the path catches the hero (the release and
// the byte the opening keeps at 255 set again) and ends; a hazard box
// further on; scenery, the
// one placed left of x 2688 gone once the view has reached that x (it
// looks one frame in 64).
const std::string kPastGrabbers = "0 1 skip 5 3420 3900\n";
TEST(CedarFoes, StageFivesZoneCatchesTheHeroAndItsHazardBoxAndSceneryComeInPlay) {
  Scratch s;
  // Put past the grabbers (x 3500-3820), whose grab ends a life.
  const std::string out = Play(s, 5, F(3400), "foes\nwalk\n", "", kDisc, 1000, kPastGrabbers);
  const std::map<std::string, int> most = MostFoes(out, 5);
  EXPECT_EQ(most.at("zones"), 1);
  EXPECT_EQ(most.at("boxes"), 1);
  EXPECT_EQ(most.at("scenery"), 1);
  std::map<int, int> camera;
  for (const std::string& line : Lines(out, "walk")) {
    int frame = 0, x = 0, c = 0;
    if (std::sscanf(line.c_str(), "%d x=%d camera=%d", &frame, &x, &c) == 3) camera[frame] = c;
  }
  const std::vector<std::string> foes = Lines(out, "foes");
  int caught = 0, zone_seen = 0, scenery_gone = 0;
  bool scenery_seen = false, stopped = true;
  for (const std::string& line : foes) {
    if (line.find(" stage=5 ") == std::string::npos) continue;
    const int frame = std::stoi(line);
    const bool zone = line.find(" zones=1 ") != std::string::npos, stop = line.find(" stop=255 ") != std::string::npos;
    if (zone) zone_seen = frame;
    // Set again after the opening: the zone's catch, which ends it.
    if (stop && !stopped) {
      EXPECT_EQ(caught, 0) << line;
      EXPECT_TRUE(zone) << line;
      caught = frame;
    }
    stopped = stop;
    const bool scenery = line.find(" scenery=1 ") != std::string::npos;
    if (scenery) scenery_seen = true;
    if (scenery_seen && !scenery && scenery_gone == 0) scenery_gone = frame;
  }
  EXPECT_GT(caught, 0);
  EXPECT_EQ(zone_seen, caught) << "the zone is gone the frame after its catch";
  ASSERT_GT(scenery_gone, 0);
  EXPECT_GE(camera[scenery_gone], 2688);
  EXPECT_LT(camera[scenery_gone - 64], 2688);
  DemoSheet(5, F(3400), 1800, 40, "cedar_foes_stage5", 1000, kPastGrabbers);
}

// The swooping bomber, which nothing in play launches yet, launched by the
// driver low in the view in stage 0's walk: it climbs and curves over,
// drops its row of four bombs at once and then single ones, and leaves the
// view; its bombs end on the ground or shot.
TEST(CedarFoes, ATestsLaunchOfTheBomberDropsItsRowThenSingleBombsAndLeaves) {
  Scratch s;
  const std::string launch = "0 " + N(1336) + " bomber 100 40 0\n";
  const std::string out = Play(s, 0, F(1700), "foes\n", "", kDisc, 1000, launch);
  ASSERT_EQ(Lines(out, "bomber"), std::vector<std::string>{"launched=1"});
  int out_at = 0, row_at = 0, most = 0, left_at = 0, over_at = 0, last = 0;
  for (const std::string& line : Lines(out, "foes")) {
    const int frame = std::stoi(line);
    const std::map<std::string, int> n = MostFoes("foes " + line);
    const int bombers = n.at("bombers"), bombs = n.at("bombs");
    if (bombers == 1 && out_at == 0) out_at = frame;
    if (bombs > 0 && row_at == 0) {
      row_at = frame;
      EXPECT_EQ(bombs, 4) << "the row comes at once";
    }
    most = std::max(most, bombs);
    if (out_at != 0 && bombers == 0 && left_at == 0) left_at = frame;
    if (left_at != 0 && last > 0 && bombs == 0 && over_at == 0) over_at = frame;
    last = bombs;
  }
  ASSERT_GT(out_at, 0);
  EXPECT_GT(row_at, out_at);
  EXPECT_GT(most, 4) << "single bombs after the row";
  EXPECT_GT(left_at, row_at);
  EXPECT_GT(over_at, left_at);
  DemoSheet(0, F(1700), 1252, 4, "cedar_bomber", 1000, launch);
}

// Stage 3's first section: descenders released above the view as it rises
// with the floor, a circler and a spinning hazard up the rise; the hero
// stands on the floor firing after a few steps, and his shots kill
// descenders for their score; in a second run his shots up kill the
// circler for its. A picture of a descender in its flight at
// him, well inside the view.
TEST(CedarFoes, TheRiseBringsDescendersACirclerAndAHazard) {
  Scratch s;
  const std::string out = Play(s, 3, F(2000), "foes\nsnapon 6 7\n", "", kDisc, 6);
  std::map<std::string, int> most = MostFoes(out, 3);
  EXPECT_GE(most["descenders"], 2);
  EXPECT_EQ(most["circlers"], 1);
  EXPECT_EQ(most["hazards"], 1);
  EXPECT_GE(most["diving"], 1);
  // His shots kill descenders: score code 4 each, the table's points.
  const std::vector<Score> scores = FoeScores(out);
  EXPECT_FALSE(scores.empty());
  for (const Score& sc : scores) {
    EXPECT_EQ(sc.kind, "descenders");
    EXPECT_EQ(sc.code, 4);
    EXPECT_EQ(sc.points, sc.due);
  }
  // The circler: the driver puts the hero under its path as the stage
  // comes and he fires upward while the floor carries him up to it (he
  // kills it from anywhere in x 296-318); two hits kill it, score code 4
  // and the table's points.
  Scratch up;
  const std::vector<Score> circler =
      FoeScores(Play(up, 3, F(1300), "foes\n", "", kDisc, 1000, cedarrun::D(760, "place 308"), 400, FiringUp));
  ASSERT_EQ(circler.size(), 1u);
  EXPECT_EQ(circler[0].kind, "circlers");
  EXPECT_EQ(circler[0].code, 4);
  EXPECT_EQ(circler[0].points, circler[0].due);
  EXPECT_GT(circler[0].due, 0);
  ASSERT_FALSE(Lines(out, "snapon").empty());
  CheckSnap(s, 7, "cedar_descender_dive");
  DemoSheet(3, F(2000), 800, 20, "cedar_foes_rise", 6);
}

}  // namespace
