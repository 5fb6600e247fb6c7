// Whole-module runs of CEDAR's stages' small placed objects as the stages'
// placement lists bring them, on the tests' disc: stage 0's cue and its
// bridge of planks, which fall in order once the hero has crossed and move
// the stage on to its next area; stage 1's scenery and tread platforms;
// stage 5's sinking column, which carries the hero down, and its push
// zones; stage 3's rising floor, which carries the hero up with the view;
// stage 9's sinking platforms and its bridge, which the boss's fight
// collapses.
//
// CEDAR_GOLDEN_UPDATE=1 rewrites the golden images from the current run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image_file.h"
#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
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
using cedarrun::At;
using cedarrun::D;
using cedarrun::kRestart;
using cedarrun::N;
using cedarrun::WalkLine;
using cedarrun::WalkLines;

// One line of the driver's "placed" step.
struct PlacedLine {
  int frame = 0, stage = 0, cue = 0, deco = 0, treads = 0, zones = 0, column = 0, sinkers = 0, bridge = 0, x = 0, y = 0,
      area = 0, floor_state = -1, floor_y = 0, floor_objects = 0, on_floor = 0, camera = 0, platforms = 0, riding = 0, props = 0, solids = 0, stacks = 0,
      ledges = 0, lungers = 0, lungers_seen = 0;
  std::string planks, links, sinking, touched, met;
};
std::vector<PlacedLine> PlacedLines(const std::string& out) {
  std::vector<PlacedLine> v;
  for (const std::string& line : Lines(out, "placed")) {
    PlacedLine p;
    char planks[16] = {}, links[16] = {}, sinking[16] = {}, touched[8] = {}, met[8] = {};
    EXPECT_EQ(std::sscanf(line.c_str(),
                          "%d stage=%d cue=%d planks=%15s deco=%d treads=%d zones=%d column=%d sinkers=%d bridge=%d "
                          "links=%15s sinking=%15s x=%d y=%d area=%d floor=%d,%d,%d,%d camera=%d platforms=%d,%d "
                          "touched=%7s props=%d blocks=%d,%d,%d lungers=%d,%d met=%7s",
                          &p.frame, &p.stage, &p.cue, planks, &p.deco, &p.treads, &p.zones, &p.column, &p.sinkers,
                          &p.bridge, links, sinking, &p.x, &p.y, &p.area, &p.floor_state, &p.floor_y, &p.floor_objects,
                          &p.on_floor, &p.camera, &p.platforms, &p.riding, touched, &p.props, &p.solids,
                          &p.stacks, &p.ledges, &p.lungers, &p.lungers_seen, met),
              30)
        << line;
    p.planks = planks;
    p.links = links;
    p.sinking = sinking;
    p.touched = touched;
    p.met = met;
    v.push_back(p);
  }
  return v;
}

// The dumped frame `frame` of the run against golden `name`.
void CheckDumpedFrame(const Scratch& s, int frame, const std::string& name) {
  int w = 0, h = 0;
  std::vector<uint32_t> rgba;
  std::string err;
  char file[64];
  std::snprintf(file, sizeof file, "/frames/frame_%06d.png", frame);
  ASSERT_TRUE(pf::ReadPng(s.dir + file, rgba, w, h, err)) << err;
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/" + name + ".png", "CEDAR_GOLDEN_UPDATE", rgba, {});
}

// The frames a demo-disc run dumped, from the `first` on, on a contact
// sheet at half size, `columns` a row, at build/run/NAME.
void HalfSizeSheet(const Scratch& demo, const std::string& name, int columns, size_t first) {
  const std::string dir = kBin + "/../run/" + name;
  fs::create_directories(dir);
  EXPECT_EQ(testsupport::ContactSheet(dir + "/contact_sheet.png", columns, testsupport::DumpedFrames(demo.dir + "/frames"),
                                      first, demo.dir + "/sheet.txt", 2),
            0);
}

std::string RunDriven(const Scratch& s, const std::string& options, const std::string& disc = kDisc) {
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(testsupport::kTestBin + "/cedar_driven") + " --headless --disc " + Quoted(disc) + " --memstick " + s.Arg("ms") +
          " " + options,
      s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

// A new game walked right with a jump now and then through stage 0 past
// its bridge of planks; then the driver brings stage 1, walked the same
// way. The cue stands from the stage's start (the new game's start-list
// cue plays beside it at first); the ten planks rest until
// the hero has reached x 2888, then count down together and leave in the
// order of their countdowns (planks 1 to 9, plank 0 last, 256 frames
// on), the last moving stage 0 on to its next area; stage 1 shows its
// scenery and its three tread platforms. Two runs give the same frames;
// a contact sheet of both stages on the demo disc.
TEST(CedarMachinery, StageZerosCueAndPlanksAndStageOnesSceneryAndTreadsTheSameInTwoRuns) {
  Scratch s;
  constexpr int kFrames = F(3400), kStageOne = F(2450);
  // Jumping on over the planks (nothing strikes him), 3000 frames.
  const std::string input = kStartGame + "@" + std::to_string(400 + kLater) + "\n" + cedarrun::JumpingFire(75);
  std::ofstream(s.dir + "/input.txt") << input;
  std::string drive = "0 1 guardat 0 100000\n0 " + std::to_string(kStageOne) + " stage 1\n";
  for (int f = F(520); f < kFrames; f += 2) drive += "0 " + std::to_string(f) + " placed\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  const std::string options = "--frames " + std::to_string(kFrames) + " --frame-hash --input " + s.Arg("input.txt");
  const std::string first = RunDriven(s, options);
  const std::string second = RunDriven(s, options);
  const std::vector<std::string> hashes = FrameHashes(first);
  ASSERT_EQ(hashes.size(), size_t(kFrames));
  EXPECT_EQ(hashes, FrameHashes(second));

  const std::vector<PlacedLine> lines = PlacedLines(first);
  ASSERT_FALSE(lines.empty());
  // Stage 0: the cue from the start, and beside it at first the new
  // game's start-list cue, which plays at once and goes; the planks by
  // their states.
  EXPECT_EQ(lines.front().stage, 0);
  EXPECT_EQ(lines.front().cue, 2);
  const auto one_cue = std::find_if(lines.begin(), lines.end(), [](const PlacedLine& p) { return p.cue == 1; });
  ASSERT_NE(one_cue, lines.end());
  EXPECT_LT(one_cue->frame - lines.front().frame, 40);
  EXPECT_TRUE(std::all_of(one_cue, lines.end(), [](const PlacedLine& p) { return p.stage != 0 || p.cue == 1; }));
  int all_resting = -1, counting = -1, moved_on = -1;
  std::vector<int> left(10, -1);
  for (const PlacedLine& p : lines) {
    if (p.stage != 0) break;
    if (all_resting < 0 && p.planks == "rrrrrrrrrr") all_resting = p.frame;
    if (counting < 0 && p.planks.find('c') != std::string::npos) {
      counting = p.frame;
      // All at once, once the hero has crossed to x 2888.
      EXPECT_EQ(p.planks, "cccccccccc");
      EXPECT_GE(p.x, 2888);
    }
    if (moved_on < 0 && p.area == 1) moved_on = p.frame;
    for (int k = 0; k < 10; ++k)
      if (left[size_t(k)] < 0 && p.planks[size_t(k)] == 'l') left[size_t(k)] = p.frame;
  }
  ASSERT_GT(all_resting, 0);
  ASSERT_GT(counting, all_resting);
  EXPECT_EQ(moved_on, counting) << "plank 9 moves the stage to its next area as the countdowns start";
  for (int k = 1; k < 9; ++k) EXPECT_LE(left[size_t(k)], left[size_t(k) + 1]) << k;
  EXPECT_GT(left[1], counting);
  ASSERT_GT(left[0], left[9]);
  EXPECT_NEAR(left[0] - counting, 256, 2);
  // Stage 1: its scenery (the still and the animated piece) and its three
  // tread platforms.
  int deco = 0, treads = 0;
  bool one = false;
  for (const PlacedLine& p : lines) {
    if (p.frame < kStageOne || p.stage != 1) continue;
    one = true;
    deco = std::max(deco, p.deco);
    treads = std::max(treads, p.treads);
  }
  EXPECT_TRUE(one);
  EXPECT_EQ(deco, 2);
  EXPECT_EQ(treads, 3);

  // The same run on the demo disc, every 40th frame on a contact sheet at
  // half size, for a person to read the planks and the treads.
  Scratch demo;
  std::ofstream(demo.dir + "/input.txt") << input;
  std::ofstream(demo.dir + "/ms/DRIVE.TXT") << "0 " + std::to_string(kStageOne) + " stage 1\n";
  RunDriven(demo, "--frames " + std::to_string(kFrames) + " --input " + demo.Arg("input.txt") + " --dump " +
                      demo.Arg("frames") + " --dump-every 40",
            kBin + "/../disc");
  HalfSizeSheet(demo, "cedar_machinery", 8, 20);
}

// Stage 5 (the driver brings it): the hero walks right with a jump now
// and then, is put above the column past the stage's cliff, lands on its
// top block and stands; the column sinks and carries him down to its head at the
// ground, which holds him and, some frames on, throws him off (the
// release), and he walks on through the fourteen push zones, which push
// him along while he walks with their direction and hold him back while
// he walks against it. Two runs give the same frames; a golden of the
// column carrying him down.
TEST(CedarMachinery, StageFivesColumnCarriesTheHeroDownAndItsZonesPushHimTheSameInTwoRuns) {
  Scratch s;
  constexpr int kFrames = F(4400), kStage = F(700);
  std::string input = kStartGame + "@" + std::to_string(400 + kLater) + "\n";
  for (int k = 0; k < 8; ++k) input += "50 right\n10 right cross\n";
  input += "16 right\n500\n";
  for (int k = 0; k < 60; ++k) input += "50 right\n10 right cross\n";
  std::ofstream(s.dir + "/input.txt") << input;
  // His jump does not reach the column's top (the stand-in hero's higher
  // one did): while he stands (from frame F(1076)) the driver puts him
  // beside it past the stage's cliff, in steps the view follows, and once
  // he is down there, above it.
  constexpr int kColumnX = 4150;
  std::string drive = "0 1 guardat 0 100000\n0 " + std::to_string(kStage) + " stage 5\n";
  for (int k = 0, x = 580; x < kColumnX - 50 + 180; ++k, x += 180)
    drive += "0 " + std::to_string(F(1080 + 2 * k)) + " place " + std::to_string(std::min(x, kColumnX - 50)) + "\n";
  drive += "0 " + std::to_string(F(1400)) + " place " + std::to_string(kColumnX) + " 110\n";
  for (int f = kStage; f < kFrames; ++f) drive += "0 " + std::to_string(f) + " placed\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  const std::string options = "--frames " + std::to_string(kFrames) + " --frame-hash --input " + s.Arg("input.txt");
  const std::string first = RunDriven(s, options + " --dump " + s.Arg("frames") + " --dump-from " +
                                             std::to_string(F(1000)) + " --dump-every 2");
  const std::string second = RunDriven(s, options);
  EXPECT_EQ(FrameHashes(first), FrameHashes(second));

  const std::vector<PlacedLine> lines = PlacedLines(first);
  // The landing: the hero at the column's top, the column's three
  // objects (head, block, top block) out.
  size_t landed = 0;
  while (landed < lines.size() && !(lines[landed].stage == 5 && lines[landed].column == 3 && lines[landed].y > 95 &&
                                    lines[landed].x > kColumnX - 30 && lines[landed].x < kColumnX + 30))
    ++landed;
  ASSERT_LT(landed, lines.size());
  // The ride down: his x held, his y falling to the ground, the blocks
  // that passed the head gone.
  size_t held = landed;
  while (held + 1 < lines.size() && lines[held + 1].x != lines[held].x) ++held;
  size_t down = held;
  while (down + 1 < lines.size() && lines[down].y > 40 && lines[down + 1].x == lines[held].x &&
         lines[down + 1].y <= lines[down].y)
    ++down;
  EXPECT_LE(lines[down].y, 40);
  EXPECT_GT(lines[down].frame - lines[landed].frame, 60);
  int mid = -1;
  for (size_t i = held; i <= down && mid < 0; ++i)
    if (lines[i].y <= 70 && lines[i].frame % 2 == 0) mid = lines[i].frame;
  ASSERT_GT(mid, 0);
  // Held at the head, then let go as a striking object lets him go: his
  // life's end, a hop up from where he stands.
  size_t thrown = down;
  while (thrown < lines.size() && lines[thrown].y <= lines[down].y) ++thrown;
  ASSERT_LT(thrown, lines.size());
  EXPECT_NEAR(lines[thrown].x, lines[down].x, 2);
  EXPECT_GT(lines[thrown].frame - lines[down].frame, 70);
  EXPECT_EQ(lines[thrown].column, 1) << "the blocks gone, the head stays";
  // The zones (the stage from its start again): all fourteen out; walking
  // right through them he moves by more than his walk's pixel or two a
  // frame in some (with him) and by less in others (against him).
  int zones = 0, faster = 0, slower = 0;
  for (size_t i = thrown + 1; i < lines.size(); ++i) {
    zones = std::max(zones, lines[i].zones);
    const int dx = lines[i].x - lines[i - 1].x;
    if (lines[i].x < 1000 || lines[i].frame != lines[i - 1].frame + 1) continue;
    faster += dx > 2;
    slower += dx == 0;
  }
  EXPECT_EQ(zones, 14);
  EXPECT_GT(faster, 0);
  EXPECT_GT(slower, 0);

  CheckDumpedFrame(s, mid, "cedar_column_ride");
}

// The final stage: the driver brings it; its four sinking platforms
// stand at the start and the collapsing bridge's fifteen links after them.
// The hero drops onto the platforms (the stage's floor, 27 above their
// place and 39 above the bridge's), walks on over the bridge standing
// with the shot's button held, and the type-73 boss's fight names the
// links' group: links 0-2 wait their delay, shake, crumble and settle,
// while the platforms, from the first to the fourth, sink away. The
// boss's destruction leaves every link to its contact only. Two runs give
// the same frames; a golden of the bridge's first links gone.
TEST(CedarMachinery, StageNinesPlatformsSinkAndTheBossFightCollapsesItsBridgeTheSameInTwoRuns) {
  Scratch s;
  constexpr int kOpening = 260, kArena = F(700), kFrames = F(1450), kDumpFrom = F(1100);
  // In to x 246, where his shots reach the core; a second standing
  // there before he fires on, so that the settled links show before the
  // destruction.
  std::ofstream(s.dir + "/input.txt") << kStartGame + "@" + std::to_string(400 + kLater) + "\n" +
                                             std::to_string(228 + kOpening) + " right\n60\n" + cedarrun::Firing(5000);
  std::string drive = "0 " + std::to_string(kArena) + " stage 9\n";
  for (int f = kArena; f < kFrames; ++f) drive += "0 " + std::to_string(f) + " placed\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  const std::string options = "--frames " + std::to_string(kFrames) + " --frame-hash --input " + s.Arg("input.txt");
  const std::string first =
      RunDriven(s, options + " --dump " + s.Arg("frames") + " --dump-from " + std::to_string(kDumpFrom) + " --dump-every 1");
  const std::string second = RunDriven(s, options);
  EXPECT_EQ(FrameHashes(first), FrameHashes(second));

  std::vector<PlacedLine> lines;
  for (const PlacedLine& p : PlacedLines(first))
    if (p.stage == 9) lines.push_back(p);
  ASSERT_FALSE(lines.empty());
  // All out once the stage's first group is placed: fifteen links and
  // four platforms resting.
  const auto out = std::find_if(lines.begin(), lines.end(), [](const PlacedLine& p) { return p.bridge == 1; });
  ASSERT_NE(out, lines.end());
  const auto all = std::find_if(out, lines.end(), [](const PlacedLine& p) { return p.sinkers == 4; });
  ASSERT_NE(all, lines.end());
  EXPECT_EQ(all->links, std::string(15, 'r'));
  EXPECT_EQ(all->sinking, "rrrr");
  // The hero on the floor they make, over the platforms and then the bridge.
  bool on_platforms = false, on_bridge = false;
  for (const PlacedLine& p : lines) {
    on_platforms = on_platforms || (p.y == 71 && p.x < 96 && p.sinking == "rrrr");
    on_bridge = on_bridge || (p.y == 71 && p.x >= 112 && p.links[0] == 'r');
  }
  EXPECT_TRUE(on_platforms);
  EXPECT_TRUE(on_bridge);
  // The platforms sink by their numbers, each after the one before.
  int sinks[4] = {}, gone[4] = {};
  for (const PlacedLine& p : lines) {
    for (int k = 0; k < 4; ++k) {
      if (sinks[k] == 0 && p.sinking[size_t(k)] == 's') sinks[k] = p.frame;
      if (sinks[k] != 0 && gone[k] == 0 && p.sinking[size_t(k)] == '-') gone[k] = p.frame;
    }
  }
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_GT(sinks[k], all->frame);
    EXPECT_GT(gone[k], sinks[k]);
    if (k > 0) {
      EXPECT_GT(sinks[k], sinks[k - 1]);
    }
  }
  // The fight's group: links 0-2 together through their delay, shaking
  // and crumbling; links 0 and 1 settle, link 2 waits for link 3, which
  // this fight leaves whole with the others.
  const auto named = std::find_if(lines.begin(), lines.end(), [](const PlacedLine& p) { return p.links[0] == 'd'; });
  ASSERT_NE(named, lines.end());
  EXPECT_EQ(named->links, "ddd" + std::string(12, 'r'));
  const auto settled = std::find_if(named, lines.end(), [](const PlacedLine& p) { return p.links.substr(0, 3) == "xxw"; });
  ASSERT_NE(settled, lines.end()) << "links 0 and 1 never settled";
  for (const char state : {'s', 'c'}) {
    EXPECT_TRUE(std::any_of(named, settled, [state](const PlacedLine& p) { return p.links.substr(0, 3) == std::string(3, state); }))
        << state;
  }
  for (auto p = named; p != settled; ++p) EXPECT_EQ(p->links.substr(3), std::string(12, 'r')) << p->frame;
  // The destruction: every link to its contact only.
  const auto done = std::find_if(settled, lines.end(), [](const PlacedLine& p) { return p.links == std::string(15, 'o'); });
  ASSERT_NE(done, lines.end());
  // The picture: links 0 and 1 settled, their pieces gone.
  const int shot = settled->frame + 2;
  ASSERT_GE(shot, kDumpFrom);
  ASSERT_LT(shot, done->frame);
  CheckDumpedFrame(s, shot, "cedar_bridge_collapse");
}

// Stage 9 again, the hero standing on the bridge without firing, so that
// the boss's fight goes on: once its group has settled links 0 and 1,
// the driver names the groups of links 3 to 7 one by one, 40 frames
// apart, as the boss's aimed shots report their slots. Each collapses in
// turn (link 2 settling as link 3 begins to collapse) and settles, the links
// beyond stay, and the hero stands on them all along. Two runs give the
// same frames; a golden of the bridge half collapsed.
TEST(CedarMachinery, StageNinesBridgeCollapsesByTheGroupsNamedLinkByLinkTheSameInTwoRuns) {
  Scratch s;
  constexpr int kOpening = 260, kArena = F(700), kFrames = F(1700);
  std::ofstream(s.dir + "/input.txt") << kStartGame + "@" + std::to_string(400 + kLater) + "\n" +
                                             std::to_string(300 + kOpening) + " right\n5000\n";
  // Walked in against the screen's bound (352 from the view's left), he
  // stands over link 7: the driver puts him on link 9, where the stand-in
  // hero's bound of ours let him walk; nothing of the boss strikes him
  // there.
  std::string drive = "0 1 guardat 0 100000\n0 " + std::to_string(kArena) + " stage 9\n0 " + std::to_string(F(1250)) +
                      " place 392\n";
  for (int f = kArena; f < kFrames; ++f) drive += "0 " + std::to_string(f) + " placed\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  const std::string options = "--frames " + std::to_string(kFrames) + " --frame-hash --input " + s.Arg("input.txt");
  const auto stage9 = [](const std::string& out) {
    std::vector<PlacedLine> v;
    for (const PlacedLine& p : PlacedLines(out))
      if (p.stage == 9) v.push_back(p);
    return v;
  };
  const std::vector<PlacedLine> fight = stage9(RunDriven(s, options));
  const auto settled = std::find_if(fight.begin(), fight.end(), [](const PlacedLine& p) { return p.links.substr(0, 3) == "xxw"; });
  ASSERT_NE(settled, fight.end());
  EXPECT_EQ(settled->links.substr(3), std::string(12, 'r'));

  for (int k = 0; k < 5; ++k)
    drive += "0 " + std::to_string(settled->frame + 40 * (k + 1)) + " collapse " + std::to_string(4 + k) + " 1\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  const std::string first =
      RunDriven(s, options + " --dump " + s.Arg("frames") + " --dump-from " + std::to_string(settled->frame) + " --dump-every 1");
  EXPECT_EQ(FrameHashes(first), FrameHashes(RunDriven(s, options)));
  const std::vector<PlacedLine> lines = stage9(first);
  // Each named link shakes after its naming and settles after the one
  // before it; link 2 waits until link 3 collapses.
  int shook[8] = {}, down[8] = {};
  for (const PlacedLine& p : lines) {
    if (p.frame < settled->frame) continue;
    for (int l = 2; l < 8; ++l) {
      if (shook[l] == 0 && p.links[size_t(l)] == 's') shook[l] = p.frame;
      if (down[l] == 0 && p.links[size_t(l)] == 'x') down[l] = p.frame;
    }
    EXPECT_EQ(p.links.substr(8), std::string(7, 'r')) << p.frame;
    EXPECT_EQ(p.y, 71) << p.frame;
  }
  for (int l = 3; l < 8; ++l) {
    SCOPED_TRACE(l);
    EXPECT_GT(shook[l], settled->frame + 40 * (l - 2));
    EXPECT_GT(down[l], shook[l]);
    if (l > 3) {
      EXPECT_GT(down[l], down[l - 1]);
    }
  }
  EXPECT_GE(down[2], shook[3]);
  // The picture: links 0-7 settled, their pieces gone.
  const auto half = std::find_if(lines.begin(), lines.end(), [](const PlacedLine& p) { return p.links == "xxxxxxxxrrrrrrr"; });
  ASSERT_NE(half, lines.end());
  CheckDumpedFrame(s, half->frame + 2, "cedar_bridge_half");
}

// Stage 3's first section, which the driver brings: the rising floor, the
// section's first object, takes its twelve pieces and holds itself 48
// above the view's bottom as the view rises from y 0; the hero lands on
// its top, 39 above it, and rides it up. At scroll y 1536 it moves the
// stage on to its second section and stops rising, while the view goes
// on to the step stretch's height; the hero walks on past its end, and it
// leaves with its pieces once it lies 256 behind the view; the scroll
// props up the rise go as the view's bottom reaches them, the ledge and
// the stack and solid blocks once it has passed them. Past the
// platforms' drop point he stops on the ground: a platform of the
// section's spawner (the first 60 frames after its start, then 138 and
// 108 by turns) boards him and carries him to switch station 3, which
// lets him go and sets its touched flag. Two runs give the same frames;
// goldens of the floor half way up and of the platform with its rider at
// the station.
TEST(CedarMachinery, StageThreesFloorRisesWithTheViewAndAPlatformCarriesTheHeroToAStationTheSameInTwoRuns) {
  Scratch s;
  constexpr int kStage = F(700), kWalk = kStage + 700, kFrames = F(3600);
  // He walks right with a jump every 60 frames from kWalk to `to`, then
  // stands.
  const auto input = [&](int to) {
    std::string in = kStartGame + "@" + std::to_string(kWalk) + "\n";
    for (int f = kWalk; f < to; f += 60) {
      in += std::to_string(std::min(50, to - f)) + " right\n";
      if (to - f > 50) in += std::to_string(std::min(10, to - f - 50)) + " right cross\n";
    }
    return in + "5000\n";
  };
  std::ofstream(s.dir + "/input.txt") << input(kFrames);
  // The moving bridge would carry him into its head's crush zone, switch
  // station 0 holds a player on the ground there, and his jumps would
  // board a passing platform short of x 3560: the driver puts him past.
  std::string drive = "0 " + std::to_string(kStage) + " stage 3\n0 " + std::to_string(kStage) + " skip 3 2290 2520\n0 " +
                      std::to_string(kStage) + " skip 3 3500 3580\n";
  for (int f = kStage; f < kFrames; ++f) drive += "0 " + std::to_string(f) + " placed\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  const std::string options = "--frames " + std::to_string(kFrames) + " --frame-hash --input " + s.Arg("input.txt");
  // From the floor's first step (it is placed while the stage's set-up
  // still sleeps its frame, not yet run).
  const auto stage3 = [](const std::string& out) {
    std::vector<PlacedLine> v;
    for (const PlacedLine& p : PlacedLines(out))
      if (p.stage == 3 && (p.floor_state > 0 || !v.empty())) v.push_back(p);
    return v;
  };
  const std::vector<PlacedLine> lines = stage3(RunDriven(s, options));
  ASSERT_FALSE(lines.empty());
  // The section starts at the bottom with the floor and its pieces.
  EXPECT_LT(lines.front().camera, 64);
  EXPECT_EQ(lines.front().floor_objects, 13);
  // Rising: 48 above the view's bottom, the hero carried 39 above it.
  const auto risen = std::find_if(lines.begin(), lines.end(), [](const PlacedLine& p) { return p.floor_state == 4; });
  ASSERT_NE(risen, lines.end());
  int carried = 0, mid = 0;
  for (auto p = lines.begin(); p != risen; ++p) {
    EXPECT_EQ(p->floor_state, 2) << p->frame;
    // (Or a frame behind, when the view moved after the objects' pass.)
    EXPECT_TRUE(p->floor_y - p->camera == 48 || p->floor_y - p->camera == 48 - 4) << p->frame;
    EXPECT_EQ(p->area, 0) << p->frame;
    if (p->on_floor != 0) {
      EXPECT_EQ(p->y, p->floor_y + 39) << p->frame;
      ++carried;
    }
    if (mid == 0 && p->camera >= 768) mid = p->frame;
  }
  EXPECT_GT(carried, 300);
  ASSERT_GT(mid, 0);
  // The three scroll props up the rise (at y 500, 900 and 1300) come one
  // by one as the view nears them, each gone once the view's bottom is
  // within 8 of it.
  int props = 0;
  for (auto p = lines.begin(); p != risen; ++p) {
    props += p != lines.begin() && p->props > std::prev(p)->props;
    EXPECT_LE(p->props, 1) << p->frame;
    if (p->camera + 8 >= 1300 + 16) {  // (it takes three frames to go)
      EXPECT_EQ(p->props, 0) << p->frame;
    }
  }
  EXPECT_EQ(props, 3);
  // The ledge, the stack block and the solid block up the rise come and go
  // with the view.
  for (int PlacedLine::*blocks : {&PlacedLine::ledges, &PlacedLine::stacks, &PlacedLine::solids}) {
    EXPECT_TRUE(std::any_of(lines.begin(), risen, [&](const PlacedLine& p) { return p.*blocks == 1; }));
    EXPECT_EQ((*risen).*blocks, 0);
  }
  // Risen at scroll y 1536: the second section, the floor held there while
  // the view goes on to the stretch's height.
  EXPECT_GE(risen->camera, 1536);
  EXPECT_LT(std::prev(risen)->camera, 1536);
  EXPECT_EQ(risen->area, 1);
  for (auto p = risen; p != lines.end() && p->floor_state == 4; ++p) EXPECT_EQ(p->floor_y, risen->floor_y) << p->frame;
  // Left behind, the floor goes with its pieces.
  const auto gone = std::find_if(risen, lines.end(), [](const PlacedLine& p) { return p.floor_state < 0; });
  ASSERT_NE(gone, lines.end());
  EXPECT_EQ(gone->floor_objects, 0);
  EXPECT_GT(gone->x, 1920 + 256);

  // The second run: he stops on the ground (he stands a pixel above its
  // top) past x 3560, the view still at the stretch's height.
  const auto stop = std::find_if(gone, lines.end(), [](const PlacedLine& p) { return p.x >= 3560 && p.y == 1601; });
  ASSERT_NE(stop, lines.end());
  EXPECT_EQ(stop->camera, 1560);
  std::ofstream(s.dir + "/input.txt") << input(stop->frame);
  const std::string second = RunDriven(s, options);
  const std::vector<PlacedLine> still = stage3(second);
  const auto boarded = std::find_if(still.begin(), still.end(), [&](const PlacedLine& p) {
    return p.frame > stop->frame && p.riding == 1;
  });
  ASSERT_NE(boarded, still.end());
  EXPECT_EQ(boarded->y, 1650);
  const auto touched = std::find_if(boarded, still.end(), [](const PlacedLine& p) { return p.touched == "0001"; });
  ASSERT_NE(touched, still.end());
  EXPECT_TRUE(std::all_of(boarded, touched, [](const PlacedLine& p) { return p.riding == 1 && p.y == 1650; }));
  // (The station's box lies left of its place.)
  EXPECT_LT(std::abs(touched->x - 3800), 64) << touched->x;

  // The third run, with the pictures: the same frames.
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive + "0 " + std::to_string(mid) + " snap 1\n0 " +
                                                std::to_string(touched->frame) + " snap 2\n";
  EXPECT_EQ(FrameHashes(RunDriven(s, options)), FrameHashes(second));
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/cedar_floor_rise.png", "CEDAR_GOLDEN_UPDATE",
                                testsupport::ReadFrame(s.dir + "/ms/SNAP1.RAW"), {});
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/cedar_platform_station.png", "CEDAR_GOLDEN_UPDATE",
                                testsupport::ReadFrame(s.dir + "/ms/SNAP2.RAW"), {});
}

// Stage 3's first section, which the driver brings at kRiseStage, the
// hero standing, with the placed line every frame: the run's input, drive
// and options, and the first frame the floor carries him (0: never).
constexpr int kRiseStage = F(700);
struct RiseRun {
  std::string input, drive, options;
  int carried = 0;
};
RiseRun StartRise(const Scratch& s, int frames) {
  RiseRun r;
  r.input = kStartGame + "@" + std::to_string(kRiseStage) + "\n5000\n";
  std::ofstream(s.dir + "/input.txt") << r.input;
  r.drive = "0 " + std::to_string(kRiseStage) + " stage 3\n";
  for (int f = kRiseStage; f < frames; ++f) r.drive += "0 " + std::to_string(f) + " placed\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << r.drive;
  r.options = "--frames " + std::to_string(frames) + " --input " + s.Arg("input.txt");
  for (const PlacedLine& p : PlacedLines(RunDriven(s, r.options))) {
    if (p.stage == 3 && p.floor_state == 2 && p.on_floor != 0) {
      r.carried = p.frame;
      break;
    }
  }
  return r;
}

// The hero's strikes this life by frame, from the driver's "walk" lines.
std::vector<std::pair<int, int>> Hurts(const std::string& out) {
  std::vector<std::pair<int, int>> v;
  for (const std::string& line : Lines(out, "walk")) {
    int frame = 0, hurts = 0;
    const size_t at = line.find("hurts=");
    EXPECT_NE(at, std::string::npos) << line;
    if (at == std::string::npos) continue;
    EXPECT_EQ(std::sscanf(line.c_str(), "%d", &frame), 1) << line;
    EXPECT_EQ(std::sscanf(line.c_str() + at, "hurts=%d", &hurts), 1) << line;
    v.emplace_back(frame, hurts);
  }
  return v;
}

// Stage 3's first section (the driver brings it) through the lungers'
// area: once the floor carries the hero, the driver puts him between the
// lungers' two columns, at x 1100 (the view follows him, over x
// 908-1291), and the floor carries him up through them. While the view's
// lower left corner lies in the area of their event (scroll y 480-936) a
// wave comes every 90 frames from the columns' points: the lungers show,
// push out toward each other and pull back, and go; one strikes the hero.
// Two runs give the same frames; a contact sheet of the rise through them
// on the demo disc.
TEST(CedarMachinery, StageThreesRiseCarriesTheHeroThroughTheLungerWavesTheSameInTwoRuns) {
  Scratch s;
  constexpr int kFrames = F(1350);
  const RiseRun rise = StartRise(s, kFrames);
  ASSERT_GT(rise.carried, 0);
  const std::string& drive = rise.drive;
  const std::string& options = rise.options;
  // To x 1100 in steps the view can follow.
  std::string place;
  for (int k = 0, x = 380; k < 5; ++k, x = std::min(x + 180, 1100))
    place += "0 " + std::to_string(rise.carried + 10 + 2 * k) + " place " + std::to_string(x) + "\n";
  std::string walks;
  for (int f = rise.carried; f < kFrames; ++f) walks += "0 " + std::to_string(f) + " walk\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive + place + walks;
  const std::string first = RunDriven(s, options + " --frame-hash");
  EXPECT_EQ(FrameHashes(first), FrameHashes(RunDriven(s, options + " --frame-hash")));

  std::vector<PlacedLine> lines;
  for (const PlacedLine& p : PlacedLines(first))
    if (p.stage == 3 && p.frame >= rise.carried) lines.push_back(p);
  ASSERT_FALSE(lines.empty());
  // The waves: each begins with the view in the area; 90 frames apart.
  std::vector<int> waves;
  bool seen = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    const PlacedLine& p = lines[i];
    seen = seen || p.lungers_seen > 0;
    if (p.lungers <= lines[i - 1].lungers) continue;
    waves.push_back(p.frame);
    EXPECT_GE(p.camera, 480) << p.frame;
    EXPECT_LE(p.camera, 936 + 4) << p.frame;
    // (Until a lunger strikes him.)
    if (waves.size() == 1) {
      EXPECT_EQ(p.x, 1100) << p.frame;
    }
  }
  ASSERT_GE(waves.size(), 2u);
  for (size_t i = 1; i < waves.size(); ++i) EXPECT_EQ(waves[i] - waves[i - 1], 91) << i;
  EXPECT_TRUE(seen);
  // Every lunger goes again: none is left once the view has passed.
  EXPECT_EQ(lines.back().lungers, 0);
  EXPECT_GT(lines.back().camera, 936 + 256);
  // One strikes him on his way up among them.
  const std::vector<std::pair<int, int>> hurts = Hurts(first);
  const auto struck = std::find_if(hurts.begin(), hurts.end(), [](const std::pair<int, int>& h) { return h.second > 0; });
  ASSERT_NE(struck, hurts.end());
  EXPECT_GT(struck->first, waves.front());
  EXPECT_EQ(hurts.front().second, 0);

  // The same run on the demo disc, every 10th frame of the waves on a
  // contact sheet at half size, for a person to read the lungers.
  Scratch demo;
  std::ofstream(demo.dir + "/input.txt") << rise.input;
  std::ofstream(demo.dir + "/ms/DRIVE.TXT") << "0 " + std::to_string(kRiseStage) + " stage 3\n" + place;
  RunDriven(demo, "--frames " + std::to_string(waves.back() + 100) + " --input " + demo.Arg("input.txt") + " --dump " +
                      demo.Arg("frames") + " --dump-from " + std::to_string(waves.front()) + " --dump-every 10",
            kBin + "/../disc");
  HalfSizeSheet(demo, "cedar_lungers", 6, 0);
}


// Stage 3's rise again: once the floor carries the hero, the driver puts
// him under the ledge, then under the stack block, and the floor carries
// him up into each from below; in his second life, under the solid block.
// The ledge takes him onto its top and holds him until it leaves the view;
// the stack block, reached in its middle, breaks and lets him go, which
// ends his life; the solid block, reached at its lower edge, pushes him
// back down for a frame and lets him pass (our hero's box has no height
// of its own). Two runs give the same frames; a contact sheet on the demo
// disc.
TEST(CedarMachinery, StageThreesRiseCarriesTheHeroIntoItsLedgeStackBlockAndSolidBlockTheSameInTwoRuns) {
  Scratch s;
  const RiseRun rise = StartRise(s, F(1900));
  ASSERT_GT(rise.carried, 0);
  const std::string& options = rise.options;
  // Under the ledge (x 300, y 700) and the stack block (100, 1000), each
  // well before the floor brings him to it.
  const int at = rise.carried;
  std::string place = "0 " + std::to_string(at + 8) + " place 300\n0 " + std::to_string(at + 168) + " place 100\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << rise.drive + place;
  std::vector<PlacedLine> lines;
  for (const PlacedLine& p : PlacedLines(RunDriven(s, options)))
    if (p.stage == 3 && p.frame > at + 8 && p.floor_state == 2) lines.push_back(p);
  ASSERT_FALSE(lines.empty());
  const auto find = [&](auto from, auto&& pred) { return std::find_if(from, lines.end(), pred); };
  // The ledge holds him, then leaves the view (his body box, 32 high,
  // meets it from below a few frames before his feet would).
  const auto held = find(lines.begin(), [](const PlacedLine& p) { return p.met[0] == 'h'; });
  ASSERT_NE(held, lines.end());
  EXPECT_EQ(held->x, 300);
  const auto ledge_gone = find(held, [](const PlacedLine& p) { return p.met[0] == '-'; });
  ASSERT_NE(ledge_gone, lines.end());
  EXPECT_LT(ledge_gone->frame - held->frame, 24);
  // The stack block breaks and lets him go: his life ends, and the section
  // starts again with him at the start place (192).
  const auto broke = find(ledge_gone, [](const PlacedLine& p) { return p.met[1] == 'b'; });
  ASSERT_NE(broke, lines.end());
  EXPECT_EQ(broke->x, 100);
  EXPECT_EQ(broke->on_floor, 1);
  const auto again = find(broke, [](const PlacedLine& p) { return p.x == 192 && p.y < 100; });
  ASSERT_NE(again, lines.end());
  EXPECT_LT(again->frame - broke->frame, 100);
  // The floor carries him again: under the solid block (340, 1400) as long
  // after as the first life's place would have been.
  const auto carried = find(again, [&](const PlacedLine& p) { return p.on_floor != 0 && p.frame > again->frame + 8; });
  ASSERT_NE(carried, lines.end());
  const int second_life = carried->frame, held_at = held->frame;
  place += "0 " + std::to_string(second_life + 278) + " place 340\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << rise.drive + place;
  const std::string first = RunDriven(s, options + " --frame-hash");
  EXPECT_EQ(FrameHashes(first), FrameHashes(RunDriven(s, options + " --frame-hash")));
  lines.clear();
  for (const PlacedLine& p : PlacedLines(first))
    if (p.stage == 3 && p.frame > second_life && p.floor_state == 2) lines.push_back(p);
  ASSERT_FALSE(lines.empty());
  // The solid block holds him below the floor's top for a frame, and he
  // passes it where he stands.
  const auto pushed = find(lines.begin(), [](const PlacedLine& p) { return p.met[2] == 'r' && p.x == 340 && p.y < p.floor_y + 39; });
  ASSERT_NE(pushed, lines.end());
  const auto solid_gone = find(pushed, [](const PlacedLine& p) { return p.met[2] == '-'; });
  ASSERT_NE(solid_gone, lines.end());
  for (auto p = pushed; p != solid_gone; ++p) EXPECT_EQ(p->x, 340) << p->frame;
  EXPECT_EQ(std::next(pushed)->y, std::next(pushed)->floor_y + 39);

  // The same run on the demo disc, every 8th frame from the ledge on, on
  // a contact sheet at half size.
  Scratch demo;
  std::ofstream(demo.dir + "/input.txt") << rise.input;
  std::ofstream(demo.dir + "/ms/DRIVE.TXT") << "0 " + std::to_string(kRiseStage) + " stage 3\n" + place;
  RunDriven(demo, "--frames " + std::to_string(solid_gone->frame) + " --input " + demo.Arg("input.txt") + " --dump " +
                      demo.Arg("frames") + " --dump-from " + std::to_string(held_at - 16) + " --dump-every 8",
            kBin + "/../disc");
  HalfSizeSheet(demo, "cedar_rise_blocks", 6, 0);
}

// The step stage (stage 3, which the driver brings after a life's
// restart), walked with jumps:
// the bridge's leader catches the hero and its links travel on, going one
// by one at x 2344; the emitters' rows unfold and fold (type 55's nine
// steps again and again), the hero rides a step of type 59's row, small
// pool-F objects are stopped or boarded and carried, and at x 4048 the
// stop flag is set. Two runs give the same frames; goldens of the bridge
// and of the rows. In a third, standing on that row's step, he is carried
// by switch station 3, which lets him go and sets its touched flag.
TEST(CedarModule, TheStepStagesRowsBridgeAndStationsTheSameInTwoRuns) {
  Scratch s;
  constexpr int kFrames = F(2900) + kRestart, kRows = F(2300) + kRestart;
  // The jumps keep their phase to the stage's start: the opening's frames
  // and the frame the stage's set-up sleeps walk without a jump (a new
  // press would end the opening); to frame `to`, then standing.
  const auto input = [&](int to) {
    std::string in = kStartGame + At(400) + "30 right\n12 right cross\n30 right\n12 right cross\n30 right\n6 right cross\n" +
                     std::to_string(kRestart + 1) + " right\n6 right cross\n";
    int f = 400 + kLater + 127 + kRestart;
    for (int i = 3; i < 80 && f + 42 <= to; ++i, f += 42) in += "30 right\n12 right cross\n";
    return in + (f < to ? std::to_string(to - f) + " right\n" : "") + "5000\n";
  };
  std::ofstream(s.dir + "/input.txt") << input(kFrames);
  // The bridge carries him toward its head's crush zone and switch station
  // 0 holds a player on the ground: the driver puts him past both, and
  // past type 59's crusher onto its row's steps, which his jump does not
  // reach from the ground.
  std::string drive = D(700, "stage 3 1") + D(700, "skip 3 2290 2520") + D(700, "skip 3 3560 3700 1660") + "0 " +
                      std::to_string(kRows) + " snap 2\n";
  for (int f = 700; f < kFrames; ++f) drive += "0 " + std::to_string(f) + " steps\n0 " + std::to_string(f) + " walk\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  const std::string options =
      "--frames " + std::to_string(kFrames) + " --frame-hash --input " + s.Arg("input.txt") + " --dump " + s.Arg("frames") +
      " --dump-every 25";
  const std::string first = RunDriven(s, options);
  HalfSizeSheet(s, "cedar_steps", 10, 36);
  // The second run's snap of the bridge: 30 frames after the leader
  // caught him in the first.
  const std::vector<std::string> caught = Lines(first, "steps");
  const auto ride = std::find_if(caught.begin(), caught.end(), [](const std::string& l) { return l.find(" moving=1 ") != std::string::npos; });
  ASSERT_NE(ride, caught.end());
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive + "0 " + std::to_string(std::stoi(*ride) + 30) + " snap 1\n";
  const std::string second = RunDriven(s, options);
  for (const auto& [n, name] : {std::pair{1, "cedar_step_bridge"}, std::pair{2, "cedar_step_rows"}})
    testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/" + name + ".png", "CEDAR_GOLDEN_UPDATE",
                                  testsupport::ReadFrame(s.dir + "/ms/SNAP" + std::to_string(n) + ".RAW"), {});
  EXPECT_EQ(FrameHashes(first), FrameHashes(second));
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  // A third run: put on the row there, he stands, and its step carries
  // him to switch station 3, which lets him go.
  const std::vector<WalkLine> walk = WalkLines(first);
  const auto there = std::find_if(walk.begin(), walk.end(), [](const WalkLine& w) { return w.stage == 3 && w.x >= 3560; });
  ASSERT_NE(there, walk.end());
  std::ofstream(s.dir + "/input.txt") << input(there->frame);
  const std::vector<std::string> boarded = Lines(RunDriven(s, options), "steps");

  const std::vector<std::string> steps = Lines(first, "steps");
  ASSERT_EQ(steps.size(), size_t(kFrames - 700));
  int links = 0, fewest = 99, most56 = 0, folds = 0, last56 = 0, moving = 0;
  bool rode = false, stopped = false, ended = false, pebbles_stopped = false, pebbles_carried = false;
  for (const std::string& line : steps) {
    int t[11] = {};
    char cycle[16] = {};
    int r[5] = {};
    int m = 0, frame = 0;
    ASSERT_EQ(std::sscanf(line.c_str(),
                          "%d t55=%d t56=%d t57=%d t58=%d t59=%d t60=%d t54=%d t46=%d t47=%d t43=%d t45=%d ride=%d,%d,%d,%d,%d "
                          "cycle=%15s moving=%d",
                          &frame, &t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &t[8], &t[9], &t[10], &r[0], &r[1],
                          &r[2], &r[3], &r[4], cycle, &m),
              19)
        << line;
    const std::string flags = cycle;
    if (m != 0 && moving == 0) moving = frame;
    if (moving != 0) {
      links = std::max(links, t[9]);
      fewest = std::min(fewest, t[9]);
    }
    if (t[1] < 100) {
      most56 = std::max(most56, t[1]);
      if (t[1] < last56) ++folds;
      last56 = t[1];
    }
    for (int k : r) rode = rode || k != 0;
    unsigned out = 0, halted = 0, carried = 0, released = 0;
    const size_t at = line.find("pebbles=");
    ASSERT_NE(at, std::string::npos) << line;
    ASSERT_EQ(std::sscanf(line.c_str() + at, "pebbles=%u,%u,%u,%u", &out, &halted, &carried, &released), 4) << line;
    pebbles_stopped = pebbles_stopped || halted > 0;
    pebbles_carried = pebbles_carried || carried > 0;
    ended = ended || flags[8] == '1';
  }
  for (const std::string& line : boarded) {
    const size_t at = line.find(" cycle=");
    ASSERT_NE(at, std::string::npos) << line;
    stopped = stopped || line.substr(at + 11, 4).find('1') != std::string::npos;
  }
  EXPECT_GT(moving, 0) << "the leader caught the hero";
  EXPECT_EQ(links, 25) << "the head and its 24 links";
  EXPECT_LT(fewest, 5) << "the links went at x 2344";
  EXPECT_EQ(most56, 9);
  EXPECT_GT(folds, 8) << "the rows fold again";
  EXPECT_TRUE(rode);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(ended);
  // The small pool-F objects of ours: some stopped by the steps, some boarded and carried.
  EXPECT_TRUE(pebbles_stopped);
  EXPECT_TRUE(pebbles_carried);
}

}  // namespace
