// Whole-module runs of CEDAR on the tests' disc: the start-up through the
// attract loop's opening story and title screen to the stand-in program's
// walk, the same frames in two runs; the pause
// menu over the frozen walk; a quit in the walk, which shows "NOW LOADING."
// and starts the program again; a quit on the title, which leaves for the
// menu program with the hand-over; and damaged start-up files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_file.h"
#include "platform/wav_file.h"
#include "titles/cedar/data/stage_load_data.h"
#include "golden.h"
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
const std::string kData = "PSP_GAME/USRDIR/cedar/PSX_DATA/";

// The pad: a new game, then the walk from frame 560: right, with a jump
// now and then.
std::string WalkScript(int walk_frames = 600) {
  std::string s = kStartGame + At(400);
  for (int f = 0; f < walk_frames; f += 60) s += "50 right\n10 right cross\n";
  return s;
}
// A new game, then right with the shot's button held (a shot every 12
// frames) from frame 580.
std::string FiringWalk(int walk_frames) { return kStartGame + At(400) + std::to_string(walk_frames) + " right circle\n"; }
// The frames the two stages' walk to the goal (stage 0's to its stage-end
// item, stage 7's) took, against one walk's.
constexpr int kStage7Later = 2879;
// The frames the stage opening adds before the final stage's play (with
// its longer entry).
constexpr int kOpening = 260;
// The boss's arena, the final stage, in a game's first stage (the driver's
// stage step at frame 700): in to x 246 (kArenaWalk frames), where his
// shots reach the core, standing and firing until the core is destroyed,
// then on as the walk to the goal went on after it (409 frames of right
// with the shot's button); the ending comes this much earlier than it
// came after that walk.
constexpr int kArenaWalk = 228 + kOpening;
constexpr int kArenaFrame = 700 + kBoot, kBossBeaten = 1008 + kOpening;
// The ending's waiter wakes the ending 854 frames after it comes (after
// the script walker's three legs and its own walk), where the pictures of
// ours that stood for the blocks woke it after 240.
constexpr int kWaiterLater = 854 - 240;
// The boss's finished flag comes from the scatter's last piece (out of the
// view about 175 frames after the scatter starts), where a count of ours
// that stood for it set it after 96.
constexpr int kScatterLater = 175 - 96;
constexpr int kEndingLater = kStage7Later + kBossBeaten - 6171 + kWaiterLater + kBoot + kScatterLater;
std::string BossInput() {
  return kStartGame + At(400) + std::to_string(kArenaWalk) + " right\n" + cedarrun::Firing(kBossBeaten - 880 - kOpening + 409);
}
std::string ArenaStep() { return "0 " + std::to_string(kArenaFrame) + " stage 9\n"; }

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A run of `program` (a path) on the tests' disc with the scratch folder's
// memory stick: what it printed on both outputs.
std::string RunModule(const Scratch& s, const std::string& program, const std::string& options, int* status = nullptr) {
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(program) + " --headless --disc " + Quoted(kDisc) + " --memstick " + s.Arg("ms") + " " + options,
      s.dir + "/stderr.txt");
  if (status != nullptr) *status = r.status;
  else EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

// The dumped frame `f` of the run (the dumps fall on multiples of their
// step).
std::string Frame(const Scratch& s, int f) {
  char name[32];
  std::snprintf(name, sizeof name, "/frames/frame_%06d.png", f);
  return s.dir + name;
}

std::vector<uint32_t> Png(const std::string& path, int& w, int& h) {
  std::vector<uint32_t> rgba;
  std::string err;
  EXPECT_TRUE(pf::ReadPng(path, rgba, w, h, err)) << path << ": " << err;
  return rgba;
}

// How many pixels of the rectangle have every channel above `r`, `g`, `b`.
int Above(const std::vector<uint32_t>& rgba, int w, const testsupport::Rect& rect, uint32_t r, uint32_t g, uint32_t b) {
  int n = 0;
  for (int y = rect.y0; y < rect.y1; ++y)
    for (int x = rect.x0; x < rect.x1; ++x) {
      const uint32_t p = rgba[size_t(y) * size_t(w) + size_t(x)];
      n += (p & 0xff) > r && (p >> 8 & 0xff) > g && (p >> 16 & 0xff) > b;
    }
  return n;
}
// The title screen's logo in its colours (the walk's coded background on
// the tests' disc has no green in the sky's palette).
int TitleGold(const std::vector<uint32_t>& rgba, int w) { return Above(rgba, w, {140, 50, 340, 110}, 60, 60, 0); }

TEST(CedarModule, StartsUpAndRunsTheAttractAndTheWalkTheSameInTwoRuns) {
  Scratch s;
  WriteText(s.dir + "/walk.txt", WalkScript(1200));
  const std::string options = "--frames " + N(1980) + " --frame-hash --input " + s.Arg("walk.txt");
  const std::string first = RunModule(s, kBin + "/cedar", options + " --dump " + s.Arg("frames") + " --dump-every 60 --audio-out " +
                                                s.Arg("audio.wav"));
  fs::remove_all(s.dir + "/ms");
  fs::create_directories(s.dir + "/ms");
  const std::string second = RunModule(s, kBin + "/cedar", options);
  const std::vector<std::string> hashes = FrameHashes(first);
  ASSERT_EQ(hashes.size(), size_t(F(1980)));
  EXPECT_EQ(hashes, FrameHashes(second));
  EXPECT_EQ(Lines(first, "audio"), Lines(second, "audio"));
  // The title's logo slides in (START in the story brought the title
  // screen at once); the walk moves on.
  EXPECT_NE(hashes[F(120)], hashes[F(150)]);
  EXPECT_NE(hashes[F(880)], hashes[F(940)]);
  const std::string sheet_dir = kBin + "/../run/cedar_whole_run";
  fs::create_directories(sheet_dir);
  EXPECT_EQ(testsupport::ContactSheet(sheet_dir + "/contact_sheet.png", 6, testsupport::DumpedFrames(s.dir + "/frames"), 0,
                                      s.dir + "/sheet.txt"),
            0);
  // The title's logo reads in its colours, and the walk's does not show
  // it (only its objects' few cells of those colours).
  int w = 0, h = 0;
  const std::vector<uint32_t> title = Png(Frame(s, 300), w, h);
  ASSERT_EQ(w, 480);
  const int gold = TitleGold(title, w);
  EXPECT_GT(gold, 1000);
  EXPECT_LT(TitleGold(Png(Frame(s, 840), w, h), w), gold / 4);
  // No music in the attract loop; the walk's.
  pf::Pcm pcm;
  std::string err;
  ASSERT_TRUE(pf::ReadWav(s.dir + "/audio.wav", pcm, err)) << err;
  auto loud = [&pcm](double from, double to) {
    int most = 0;
    const size_t end = std::min(pcm.samples.size(), size_t(to * pcm.rate) * pcm.channels);
    for (size_t i = size_t(from * pcm.rate) * pcm.channels; i < end; ++i) most = std::max(most, std::abs(int(pcm.samples[i])));
    return most;
  };
  EXPECT_LT(loud(0.5 + kBoot / 60.0, 4.5 + kBoot / 60.0), 1000);  // the story and the title screen
  EXPECT_GT(loud(12 + kBoot / 60.0, 14 + kBoot / 60.0), 1000);   // the walk's
}

// The walk through stage 0 to past x 4980 (short of its stage-end item):
// its scenery streams in (the sky's page from x 500, the land's from x
// 2880), the same in two runs, and the stage never waits for a read.
TEST(CedarModule, TheWalkStreamsItsSceneryInWithoutWaitingTheSameInTwoRuns) {
  Scratch s;
  // Right, firing once, jumps on the way (a jump goes a little faster
  // than the walk), a stop at x 2885 while the land's pages come in, so
  // that the step after them finds him short of x 2900; nothing strikes
  // him.
  const auto jumps = [](int n) {
    std::string j;
    for (int k = 0; k < n; ++k) j += "38 right cross\n2 right\n";
    return j;
  };
  WriteText(s.dir + "/walk.txt",
            kStartGame + At(400) + "200 right circle\n" + jumps(16) + "782 right\n30\n700 right\n" + jumps(8) + "1100 right\n");
  std::string drive = "0 1 guardat 0 100000\n" + cedarrun::PastStageZerosPit();
  // On the dumped frames (multiples of 30).
  for (int f = 420; f < 3300; f += 30) drive += "0 " + std::to_string(f + kLater - kLater % 30) + " pages\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string options = "--frames " + std::to_string(3300 + kLater) + " --frame-hash --input " + s.Arg("walk.txt");
  const std::string first =
      RunModule(s, testsupport::kTestBin + "/cedar_driven", options + " --dump " + s.Arg("frames") + " --dump-every 30");
  const std::string second = RunModule(s, testsupport::kTestBin + "/cedar_driven", options);
  EXPECT_EQ(FrameHashes(first), FrameHashes(second));
  const std::vector<std::string> pages = Lines(first, "pages");
  ASSERT_EQ(pages, Lines(second, "pages"));
  ASSERT_EQ(pages.size(), 96u);
  // Each line: frame, x=, pause=, then the 16 pages' hashes.
  struct Step {
    int frame, x, pause;
    std::vector<std::string> hashes;
  };
  std::vector<Step> steps;
  for (const std::string& line : pages) {
    std::istringstream in(line);
    Step st;
    std::string x, pause;
    in >> st.frame >> x >> pause;
    st.x = std::stoi(x.substr(2));
    st.pause = std::stoi(pause.substr(6));
    for (std::string h; in >> h;) st.hashes.push_back(h);
    ASSERT_EQ(st.hashes.size(), 16u) << line;
    steps.push_back(st);
  }
  EXPECT_GT(steps.back().x, 4980);
  // Which pages changed between steps, by the hero's place.
  std::vector<std::string> changes;
  int before_b = -1, after_b = -1, before_a = -1, after_a = -1;
  for (size_t i = 1; i < steps.size(); ++i) {
    EXPECT_NE(steps[i].pause, 3) << "frame " << steps[i].frame;
    std::string changed;
    for (int p = 0; p < 16; ++p) {
      if (steps[i].hashes[size_t(p)] != steps[i - 1].hashes[size_t(p)]) changed += " " + std::to_string(p);
    }
    if (changed.empty()) continue;
    changes.push_back("x " + std::to_string(steps[i].x / 100 * 100) + ":" + changed);
    if (before_b < 0) before_b = steps[i - 1].frame, after_b = steps[i].frame;
    else if (before_a < 0 && steps[i].x >= 2880) before_a = steps[i - 1].frame, after_a = steps[i].frame;
  }
  // The pages (A page numbers) as the hero reaches their places: B
  // sequence 0 (the sky, A page 14) from x 500; A sequence 1 (pages 8 and
  // 12, the land) from x 2880; A sequence 2 from x 3536 and right after it
  // sequence 4 from the same file; the one-shot at x 4750 (B page 6); B
  // sequence 2 (B pages 6 and 7) from x 4900.
  EXPECT_EQ(changes, (std::vector<std::string>{"x 500: 14", "x 2800: 8 12", "x 3500: 5 9 10 11 12 13 14 15", "x 4700: 14",
                                               "x 4900: 14 15"}));
  ASSERT_GE(before_a, 0);
  testsupport::GoldenBook book(std::string(CEDAR_GOLDEN_DIR) + "/stream_goldens.txt", "CEDAR_STREAM",
                               "# Golden pictures of CEDAR's streamed stage on the tests' disc: name hash what\n");
  const struct {
    const char* name;
    const char* what;
    int frame;
  } shots[] = {{"before_b0", "the walk before B sequence 0", before_b},
               {"after_b0", "the sky of B sequence 0 streamed in", after_b},
               {"before_a1", "the walk before A sequence 1", before_a},
               {"after_a1", "the land of A sequence 1 streamed in", after_a}};
  for (const auto& shot : shots) {
    char name[64];
    std::snprintf(name, sizeof name, "/frames/frame_%06d.png", shot.frame);
    int w = 0, h = 0;
    const std::vector<uint32_t> rgba = Png(s.dir + name, w, h);
    book.Check(shot.name, shot.what, w, h, rgba);
  }
}


// The walk on the program's core: the hero walks right for 1000 frames and
// then stands. The camera follows him, the sky drifts by its controller's
// speed, creatures come from spawn records and triggers, the score grows by
// the way; standing, the stage's time runs out, which ends a life and
// starts the stage again with the score kept.
TEST(CedarModule, TheWalkRunsOnTheProgramsCoreAndATimeOutEndsALife) {
  Scratch s;
  // The walk's pad ends before the last of the first ten lines, so its
  // score is the stage's last.
  WriteText(s.dir + "/walk.txt", WalkScript(960));
  // Nothing strikes him on his way: he walks on at the view's front.
  std::string drive = "0 1 guardat 0 100000\n";
  for (int f = 500; f <= 1400; f += 100) drive += "0 " + std::to_string(f + kLater) + " walk\n";
  for (int f = 4600; f <= 5750; f += 50) drive += "0 " + std::to_string(f + kLater) + " walk\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string out = RunModule(s, testsupport::kTestBin + "/cedar_driven",
                                    "--frames " + std::to_string(5800 + kLater) + " --input " + s.Arg("walk.txt"));
  const std::vector<WalkLine> walk = WalkLines(out);
  ASSERT_EQ(walk.size(), 10u + 24u);
  int most[5] = {};
  for (size_t i = 0; i < 10; ++i) {
    const WalkLine& w = walk[i];
    SCOPED_TRACE(w.frame);
    EXPECT_EQ(w.camera, w.x - 192);
    // A thousand points a hundred pixels of new ground, and stomps.
    EXPECT_GE(w.score, unsigned(w.x / 100 * 1000));
    if (i > 0) {
      EXPECT_GT(w.x, walk[i - 1].x);
      EXPECT_EQ(w.sky - walk[i - 1].sky, 25);  // layer C at a quarter of a pixel a frame
      EXPECT_LT(w.time, walk[i - 1].time);
    }
    for (int k = 0; k < 5; ++k) most[k] = std::max(most[k], w.used[k]);
    EXPECT_GT(w.triggers, 0);
  }
  // Slimes and floaters (A), birds (B), beetles and stones (C), gems (E).
  EXPECT_GT(most[0], 0);
  EXPECT_GT(most[1], 0);
  EXPECT_GT(most[2], 0);
  EXPECT_GT(most[4], 0);
  // The time runs out: a life less, the stage opening's scroll, then the
  // stage from its start, the score kept.
  const auto down = std::find_if(walk.begin() + 10, walk.end(), [](const WalkLine& w) { return w.lives == 2; });
  ASSERT_NE(down, walk.end());
  ASSERT_NE(down, walk.begin() + 10);
  EXPECT_EQ((down - 1)->lives, 3);
  EXPECT_LE((down - 1)->time, 1);
  const auto restart = std::find_if(down, walk.end(), [](const WalkLine& w) { return w.x == 40; });
  ASSERT_NE(restart, walk.end());
  // The opening's view scrolls from the title stage's start.
  EXPECT_TRUE(std::any_of(down, restart, [&](const WalkLine& w) { return w.camera < (down - 1)->camera; }));
  EXPECT_EQ(restart->x, 40);
  EXPECT_EQ(restart->camera, 0);
  EXPECT_GE(restart->time, 79);
  EXPECT_EQ(restart->score, walk[9].score);
}

// The frame the driver's "snap N" step wrote, against its golden picture in
// tests/goldens/ (CEDAR_GOLDEN_UPDATE=1 writes them anew).
void CheckSnap(const Scratch& s, int n, const std::string& golden) {
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/" + golden + ".png", "CEDAR_GOLDEN_UPDATE",
                                testsupport::ReadFrame(s.dir + "/ms/SNAP" + std::to_string(n) + ".RAW"), {});
}
// A contact sheet of the run's dumped frames, for a person to read, in
// build/run/NAME/contact_sheet.png.
// From the dumped frame `first` on, each a 1/scale thumbnail.
void Sheet(const Scratch& s, const std::string& name, int columns, size_t first = 0, int scale = 4) {
  const std::string dir = kBin + "/../run/" + name;
  fs::create_directories(dir);
  EXPECT_EQ(testsupport::ContactSheet(dir + "/contact_sheet.png", columns, testsupport::DumpedFrames(s.dir + "/frames"), first,
                                      s.dir + "/sheet.txt", scale),
            0);
}

// One line of the driver's "front" step: the front end's state words.
struct FrontLine {
  int frame = 0, state = 0, sub = 0, timer = 0, rank = 0, sub2 = 0;
};
std::vector<FrontLine> FrontLines(const std::string& out) {
  std::vector<FrontLine> lines;
  for (const std::string& line : Lines(out, "front")) {
    FrontLine f;
    EXPECT_EQ(std::sscanf(line.c_str(), "%d state=%d sub=%d timer=%d rank=%d sub2=%d", &f.frame, &f.state, &f.sub, &f.timer,
                          &f.rank, &f.sub2),
              6)
        << line;
    lines.push_back(f);
  }
  return lines;
}
// Runs of equal values of `key` over the lines: {value, frames}.
template <typename Key>
std::vector<std::pair<int, int>> Runs(const std::vector<FrontLine>& lines, Key key) {
  std::vector<std::pair<int, int>> runs;
  for (const FrontLine& f : lines) {
    if (runs.empty() || runs.back().first != key(f)) runs.push_back({key(f), 0});
    ++runs.back().second;
  }
  return runs;
}

// The attract loop: one cycle with the frames its timers give (the
// start-up 2, the title scene's set-up 1, the waits 17, the opening
// story's scenes, the title screen 1 + 5 + 56 + 1500, the ranking 181,
// the demo's 1200 frames of play after its stage is prepared, the cycle's
// end 1), then the next from the start-up (the first pass's start-up
// takes the module's loading too). The story's scenes as their steps give
// them: scene A 1 + 30 + 1 + 1 + 300 + 1 + 240 + 1 (its first step and its
// last sub-step take a frame each), B 364, C 282.
TEST(CedarModule, TheAttractCycleRunsItsStatesForTheirFrames) {
  Scratch s;
  std::string drive;
  for (int f = 1; f <= 5100; ++f) drive += "0 " + N(f) + " front\n";
  // A story scene (B, the village), the title screen with its notice,
  // scene D's six orbiting blocks.
  drive += "0 " + N(1000) + " snap 1\n0 " + N(2100) + " snap 2\n0 " + N(1600) + " snap 3\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string out =
      RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames " + N(5100) + " --dump " + s.Arg("frames") + " --dump-every 60");
  CheckSnap(s, 1, "cedar_story_scene");
  CheckSnap(s, 2, "cedar_title_screen");
  CheckSnap(s, 3, "cedar_story_orbits");
  Sheet(s, "cedar_attract", 10);
  const std::vector<FrontLine> lines = FrontLines(out);
  const auto states = Runs(lines, [](const FrontLine& f) { return f.state; });
  // The first pass's start-up ends inside a frame: the title scene's
  // set-up shows for one and the first wait a frame shorter.
  ASSERT_EQ(states.size(), 16u);
  const int story = states[3].second, demo = states[9].second;
  EXPECT_EQ((std::vector<std::pair<int, int>>(states.begin() + 1, states.end() - 1)),
            (std::vector<std::pair<int, int>>{{2, 1}, {4, 16}, {6, story}, {8, 17}, {10, 1562}, {12, 17}, {14, 181}, {16, 17},
                                              {18, demo}, {20, 17}, {22, 1}, {0, 2}, {2, 1}, {4, 17}}));
  std::vector<FrontLine> in_story, in_demo;
  bool story_over = false;
  for (const FrontLine& f : lines) {
    story_over = story_over || (!in_story.empty() && f.state != 6);
    if (!story_over && f.state == 6) in_story.push_back(f);
    if (f.state == 18 && f.sub == 2 && f.timer < 1200) in_demo.push_back(f);
  }
  const auto scenes = Runs(in_story, [](const FrontLine& f) { return f.sub; });
  ASSERT_EQ(scenes.size(), 7u);
  EXPECT_EQ(scenes[1], std::make_pair(4, 575));
  EXPECT_EQ(scenes[2], std::make_pair(8, 364));
  EXPECT_EQ(scenes[3], std::make_pair(12, 282));
  // Scene D: 1 + up to 31 frames to the first block's turn + five more
  // blocks 32 frames apart + 180 (+ 1); scene E: 1 + 80 + the frames its
  // runner takes to wait its turn and leave the view, whose end signals
  // the scene.
  EXPECT_EQ(scenes[4].first, 16);
  EXPECT_GE(scenes[4].second, 1 + 160 + 180);
  EXPECT_LE(scenes[4].second, 1 + 31 + 160 + 181);
  EXPECT_EQ(scenes[5], std::make_pair(20, 216));
  // The demo's play: its timer from 1199 down to 1.
  EXPECT_EQ(in_demo.size(), 1199u);
}

// The program mode as the hand-over or the shell leave it: 35 starts the
// attract loop at the demo and becomes 32; 34 in the story sends it to the
// title screen and becomes 32 (in 32 START on the title screen counts only
// once its prompt shows); in 33 a START press sets 8 and ends the
// scheduler, and the program, as the end of one cycle does (mode 5). The
// modes are set before the loop's start-up step (frame 53 after the start
// task's).
TEST(CedarModule, TheProgramModesStartTheDemoGoToTheTitleOrEndTheViewing) {
  Scratch s;
  WriteText(s.dir + "/ms/DRIVE.TXT", "0 " + N(52) + " mode 35\n0 " + N(56) + " front\n0 " + N(56) + " state\n0 " + N(300) +
                                         " mode 34\n0 " + N(302) + " front\n0 " + N(302) + " state\n");
  std::string out = RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames " + N(310));
  EXPECT_EQ(Lines(out, "front"), (std::vector<std::string>{N(56) + " state=18 sub=2 timer=1200 rank=0 sub2=0",
                                                           N(302) + " state=10 sub=2 timer=56 rank=0 sub2=0"}));
  EXPECT_EQ(Lines(out, "state"),
            (std::vector<std::string>{N(56) + " mode=32 exit=0 pause=255 game=0", N(302) + " mode=32 exit=0 pause=255 game=0"}));
  WriteText(s.dir + "/ms/DRIVE.TXT", "0 " + N(52) + " mode 33\n0 " + N(202) + " state\n");
  WriteText(s.dir + "/start.txt", "@" + N(200) + "\n2 start\n");
  out = RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames " + N(300) + " --input " + s.Arg("start.txt"));
  EXPECT_EQ(Lines(out, "state"), std::vector<std::string>{N(202) + " mode=8 exit=1 pause=255 game=0"});
  EXPECT_NE(out.find("ended at vblank " + N(208)), std::string::npos) << out;
  // START in the demo brings the title screen too.
  std::string demo = "0 " + N(52) + " mode 35\n";
  for (int f = 140; f <= 400; ++f) demo += "0 " + N(f) + " front\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", demo);
  WriteText(s.dir + "/start.txt", "@" + N(200) + "\n2 start\n");
  out = RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames " + N(400) + " --input " + s.Arg("start.txt"));
  // The demo (state 18) from frame 140, the title screen (10) from the
  // frame after the press.
  EXPECT_EQ(Runs(FrontLines(out), [](const FrontLine& f) { return f.state; }),
            (std::vector<std::pair<int, int>>{{18, 62}, {10, 198}}));
  // In the normal mode START in the story brings the title screen; there
  // START before its prompt (108 frames after the notice) does nothing,
  // after it the shell's start screen opens.
  WriteText(s.dir + "/ms/DRIVE.TXT", "0 " + N(260) + " screens\n0 " + N(320) + " screens\n");
  WriteText(s.dir + "/start.txt", "@" + N(100) + "\n2 start\n@" + N(200) + "\n2 start\n@" + N(300) + "\n2 start\n");
  out = RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames " + N(330) + " --input " + s.Arg("start.txt"));
  // None at frame 260, the start screen at 320.
  EXPECT_NE(out.find("screens\nscreens 5\n"), std::string::npos) << out;
  // Without START, the end of one cycle sets 5 and ends the program.
  // The cycle's last wait, found by its timer: the program ends ten frames
  // after the wait's timer 2, in the wait.
  std::string cycle = "0 " + N(52) + " mode 33\n";
  for (int f = 4900; f <= 5100; ++f) cycle += "0 " + N(f) + " front\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", cycle);
  out = RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames " + N(5200));
  const std::vector<FrontLine> end = FrontLines(out);
  const auto two = std::find_if(end.begin(), end.end(), [](const FrontLine& f) { return f.state == 20 && f.timer == 2; });
  ASSERT_NE(two, end.end()) << out;
  EXPECT_EQ(two->sub, 2);
  EXPECT_EQ(two->rank, 0);
  EXPECT_EQ(two->sub2, 0);
  EXPECT_NE(out.find("ended at vblank " + std::to_string(two->frame + 10)), std::string::npos) << out;
}

// A new game's pre-stage screen played to its end (no button skips it):
// the scene list's twelve blocks act (the leader and its two followers
// walking in step and jumping, the cart with its hop and rest, the
// stepping bird, the stills), headless the same in two runs; a golden of
// it and a contact sheet. The cart's palette task is made in a free slot.
TEST(CedarModule, ThePreStageScreensTwelveBlocksActTheSameInTwoRuns) {
  Scratch s;
  WriteText(s.dir + "/start.txt", "@" + N(100) + "\n2 start\n@" + N(300) + "\n3 start\n@" + N(360) + "\n3 cross\n");
  WriteText(s.dir + "/ms/DRIVE.TXT", "0 " + N(640) + " snap 1\n");
  const std::string options =
      "--frames " + N(1200) + " --frame-hash --input " + s.Arg("start.txt") + " --dump " + s.Arg("frames") + " --dump-every 20";
  const std::string first = RunModule(s, testsupport::kTestBin + "/cedar_driven", options);
  CheckSnap(s, 1, "cedar_prestage_screen");
  Sheet(s, "cedar_prestage", 10, 18);
  // The cart made the palette task in a free slot: the attract killed it
  // before the screen, the screen kills it at its end.
  EXPECT_EQ(first.find("cedar_task_create: task"), std::string::npos) << first;
  EXPECT_EQ(FrameHashes(first), FrameHashes(RunModule(s, testsupport::kTestBin + "/cedar_driven", options)));
}

// A game over by time-out with a score of 30000, equal to the stored rank
// 2's (the hero walks to where no enemy comes and stands there): the
// wait's 60 frames before the time-out picture and its 272 (then four
// frames of sleep); the name entry, untouched, times out 1344 frames after
// it starts; the new entry takes rank 2 above the equal score (rank index
// 3) with a blank name, and its row shows 40 frames, then blinks 16 off and
// 32 on for the ranking's 320 frames (then four of sleep); the closing
// follows, and the shell's results place the score second; the music
// codes come in their order.
TEST(CedarModule, TheGameOverRanksAnEqualScoreAboveAndItsNameEntryTimesOut) {
  Scratch s;
  WriteText(s.dir + "/start.txt", FiringWalk(1000));
  // The score first (it earns an extra life), then the last life.
  std::string drive = D(1700, "score 30000") + D(1800, "lives 1") + D(8100, "settings") + D(8100, "results");
  for (int f = 5300; f <= 7500; ++f) drive += D(f, "front");
  for (int f = 5000; f <= 8100; ++f) drive += D(f, "sounds");
  // The name entry, the ranking with the new row shown, the closing's
  // countdown at its digit 5 (the time-out's down, the player's own, ends
  // the life 50 frames sooner than the pause of ours that stood for it).
  drive += D(5950, "snap 1") + D(7050, "snap 2") + D(7671, "snap 3");
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string out = RunModule(s, testsupport::kTestBin + "/cedar_driven",
                                    "--frames " + N(8200) + " --input " + s.Arg("start.txt") + " --dump " + s.Arg("frames") + " --dump-every 60");
  CheckSnap(s, 1, "cedar_name_entry");
  CheckSnap(s, 2, "cedar_ranking");
  CheckSnap(s, 3, "cedar_countdown");
  Sheet(s, "cedar_gameover", 10);
  const std::vector<FrontLine> lines = FrontLines(out);
  const auto steps = Runs(lines, [](const FrontLine& f) { return f.state * 100 + f.sub; });
  ASSERT_GE(steps.size(), 11u);
  EXPECT_EQ((std::vector<std::pair<int, int>>(steps.begin() + 1, steps.begin() + 11)),
            (std::vector<std::pair<int, int>>{
                {0, 2}, {2, 61}, {4, 276}, {200, 1}, {400, 1}, {402, 1344}, {404, 5}, {600, 1}, {602, 324}, {800, 1}}));
  std::vector<FrontLine> ranking;
  for (const FrontLine& f : lines) {
    if (f.state == 6 && f.sub == 2) ranking.push_back(f);
    if (f.state == 4) {
      EXPECT_EQ(f.rank, 3);
    }
  }
  const auto blinks = Runs(ranking, [](const FrontLine& f) { return f.sub2; });
  EXPECT_EQ((std::vector<std::pair<int, int>>(blinks.begin(), blinks.begin() + 5)),
            (std::vector<std::pair<int, int>>{{0, 40}, {2, 16}, {0, 32}, {2, 16}, {0, 32}}));
  EXPECT_EQ(Lines(out, "settings"),
            std::vector<std::string>{"music=8 effect=8 level=0 options=1,1,3,3,24,24,0,0 progress=0 buttons=12100000/12100000 "
                                     "pointers=ok ranks=ASH:35000,   :30000,ELM:30000,OAK:25000,FIR:20000"});
  EXPECT_EQ(Lines(out, "results"), std::vector<std::string>{"rank=2 title=3000"});
  // The music in order: the death's tune (8) and the stop at the player's
  // down, the stop at the
  // task's start, the stop and code 1 of the game over, 4 in the name
  // entry and 6 on the ranking (rank 2), 11 in the closing, whose countdown ends it through the finish and its
  // 241 (the effects of the creatures around the hero left out).
  std::vector<int> codes;
  for (const std::string& line : Lines(out, "sounds")) {
    std::istringstream in(line);
    int frame = 0, code = 0;
    in >> frame;
    while (in >> code) {
      if (code < 32 || code >= 240) codes.push_back(code);
    }
  }
  ASSERT_GE(codes.size(), 8u);
  EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 8), (std::vector<int>{8, 240, 240, 240, 1, 4, 6, 11}));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 241), 1);
}

// A game over without a time-out: the hero, on his last life, stands at
// the stage's start, where the soldiers' shots take his three hearts (the
// 600 frames after each strike nothing of theirs strikes him again). The
// game over waits its 272 frames (then four of sleep) after a one-frame
// delay, without the time-out picture; with the walk's own score, below
// all five ranks, it goes straight to the closing: no name entry or
// ranking screen, the ranking unchanged.
TEST(CedarModule, AGameOverWithoutATimeOutWaits272FramesAndALowScoreGoesStraightToTheClosing) {
  Scratch s;
  WriteText(s.dir + "/start.txt", kStartGame);
  // His last life ends once the families have struck him twice.
  std::string drive = "0 900 lives 1\n0 900 dieafter 2\n0 4500 settings\n";
  for (int f = 600; f <= 4500; ++f) drive += "0 " + std::to_string(f) + " front\n";
  for (int f = 600; f <= 4500; f += 50) drive += "0 " + std::to_string(f) + " walk\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string out = RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames 4550 --input " + s.Arg("start.txt"));
  // The game over (0) with its start (2 frames), the delay's one frame and
  // the wait, its rank check (2) from the start, the closing (8), then the
  // attract (0 again).
  const std::vector<FrontLine> lines = FrontLines(out);
  const auto over = std::find_if(lines.begin(), lines.end(), [](const FrontLine& f) { return f.state == 0; });
  ASSERT_NE(over, lines.end());
  // The families had struck the hero twice before his life ended, well
  // within the stage's time.
  const std::vector<WalkLine> walk = WalkLines(out);
  const auto before = std::find_if(walk.rbegin(), walk.rend(), [&](const WalkLine& w) { return w.frame < over->frame; });
  ASSERT_NE(before, walk.rend());
  EXPECT_EQ(before->lives, 1);
  EXPECT_GE(before->hurts, 2);
  EXPECT_GT(before->time, 10);
  const auto steps = Runs(lines, [](const FrontLine& f) { return f.state * 100 + f.sub; });
  ASSERT_GE(steps.size(), 4u);
  EXPECT_EQ((std::vector<std::pair<int, int>>(steps.begin() + 1, steps.begin() + 4)),
            (std::vector<std::pair<int, int>>{{0, 2}, {2, 1}, {4, 276}}));
  const auto states = Runs(lines, [](const FrontLine& f) { return f.state; });
  std::vector<int> order;
  for (const auto& st : states) order.push_back(st.first);
  EXPECT_EQ(order, (std::vector<int>{10, 0, 2, 8, 0}));
  ASSERT_EQ(states.size(), 5u);
  EXPECT_EQ(states[2].second, 5);  // the rank check's frame and the clearing's four
  EXPECT_EQ(Lines(out, "settings"),
            std::vector<std::string>{"music=8 effect=8 level=0 options=1,1,3,3,24,24,0,0 progress=0 buttons=12100000/12100000 "
                                     "pointers=ok ranks=ASH:35000,ELM:30000,OAK:25000,FIR:20000,YEW:15000"});
}

// One line of the driver's "boss" step.
struct BossLine {
  int frame = 0, parts = 0, turn = 0, volleys = 0, core = 0, phase = 0, destroyed = 0, debris = 0, finished = 0, level = 0;
};
std::vector<BossLine> BossLines(const std::string& out) {
  std::vector<BossLine> lines;
  for (const std::string& line : Lines(out, "boss")) {
    BossLine b;
    EXPECT_EQ(std::sscanf(line.c_str(), "%d parts=%d turn=%d volleys=%d core=%d phase=%d destroyed=%d debris=%d finished=%d level=%d",
                          &b.frame, &b.parts, &b.turn, &b.volleys, &b.core, &b.phase, &b.destroyed, &b.debris, &b.finished,
                          &b.level),
              10)
        << line;
    lines.push_back(b);
  }
  return lines;
}

// The type-73 boss beaten in its arena: the ending plays ("CONGRATURATION"
// and its three pages), the stage start leaves its play and runs the
// thirteen cast screens, each played for its time and then captioned
// behind the letterbox, the display's gamma 1.22 on screens 0 and 12 and
// 1.133 on the others; no hidden pages (their buttons are not held at the
// finish); the next loop's cut-scene sets the completion byte, and the
// final stage's clear runs the game over.
TEST(CedarModule, TheBeatenBossPlaysTheEndingTheCastScreensAndTheGameOver) {
  Scratch s;
  constexpr int kLast = 13500 + kEndingLater, kFight = 1500;
  WriteText(s.dir + "/goal.txt", BossInput());
  const auto at = [](int frame) { return std::to_string(frame + kEndingLater); };
  // The ending's title page, 899 frames after the boss's finished flag,
  // which a first run of the fight finds.
  std::string fight = ArenaStep();
  for (int f = kArenaFrame; f < kArenaFrame + kFight; ++f) fight += "0 " + std::to_string(f) + " boss\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", fight);
  const std::vector<BossLine> boss = BossLines(RunModule(
      s, testsupport::kTestBin + "/cedar_driven", "--frames " + std::to_string(kArenaFrame + kFight) + " --input " + s.Arg("goal.txt")));
  const auto finished = std::find_if(boss.begin(), boss.end(), [](const BossLine& b) { return b.finished != 0; });
  ASSERT_NE(finished, boss.end());
  fs::remove_all(s.dir + "/ms");
  fs::create_directories(s.dir + "/ms");
  // The first cast screen's caption behind its letterbox, 3505 frames after it.
  std::string drive = "0 1 loader\n" + ArenaStep() + "0 " + std::to_string(finished->frame + 899) + " snap 1\n0 " +
                      std::to_string(finished->frame + 3505) + " snap 2\n0 " + at(13490) + " state\n";
  for (int f = 3000 + kEndingLater - kStage7Later; f <= kLast; f += 20) drive += "0 " + std::to_string(f) + " sequence\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string out = RunModule(s, testsupport::kTestBin + "/cedar_driven",
                                    "--frames " + std::to_string(kLast) + " --input " + s.Arg("goal.txt") + " --dump " +
                                        s.Arg("frames") + " --dump-every 100");
  struct Seq {
    int frame, screen, state, sub, done, hidden, gamma;
  };
  std::vector<Seq> seq;
  for (const std::string& line : Lines(out, "sequence")) {
    Seq q{};
    ASSERT_EQ(std::sscanf(line.c_str(), "%d screen=%d state=%d sub=%d done=%d hidden=%d gamma=%d", &q.frame, &q.screen, &q.state,
                          &q.sub, &q.done, &q.hidden, &q.gamma),
              7)
        << line;
    seq.push_back(q);
  }
  // Each screen's gamma at the end of its play: entry 16 of the table is
  // 18 for 1.22, 17 for 1.133.
  std::vector<int> gamma(13, -1);
  for (const Seq& q : seq) {
    if (q.state == 2 && q.sub == 2 && q.screen < 13) gamma[size_t(q.screen)] = q.gamma;
    EXPECT_EQ(q.hidden, 0);
  }
  EXPECT_EQ(gamma, (std::vector<int>{18, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 18}));
  // The finish, the cut-scene running (0) and over (1), and only then the
  // sequence's state back at 0.
  std::vector<std::pair<int, int>> end;
  for (const Seq& q : seq) {
    if (q.frame >= 12000 + kEndingLater && (end.empty() || end.back() != std::make_pair(q.state, q.done))) {
      end.push_back({q.state, q.done});
    }
  }
  EXPECT_EQ(end, (std::vector<std::pair<int, int>>{{2, 1}, {4, 1}, {4, 0}, {4, 1}, {0, 1}}));
  // Each cast screen loads its asset row from the disc: its step file, its
  // two images as they are, its stage record's sound data, whose records
  // it copies.
  std::vector<std::string> rows;
  const std::vector<std::string> loader = Lines(out, "loader");
  for (size_t i = 0; i < loader.size(); ++i) {
    if (loader[i].rfind("read ", 0) != 0 || loader[i].find(": 128 sectors") == std::string::npos) continue;
    const int first = std::atoi(loader[i].c_str() + 5);
    if (first < 3691 || (first - 3691) % 256 != 0 || i + 6 >= loader.size()) continue;
    const int row = (first - 3691) / 256;
    const uint32_t* f = kCedarStageRecord[kCedarStageAssetRow[row].index];
    EXPECT_EQ(loader[i - 1], "step " + std::string(kCedarStageAssetRow[row].step.name) + ": " +
                                 std::to_string(kCedarStageAssetRow[row].step.sectors) + " sectors");
    const std::vector<std::string> want = {"image 384 0 256 512", "read " + std::to_string(first + 128) + ": 128 sectors",
                                           "image 640 0 256 512",
                                           "read " + std::to_string(f[0]) + ": " + std::to_string(f[1] - f[0]) + " sectors",
                                           "unpack " + std::to_string(f[0]) + " to 0x140000", "copy 4736 records"};
    EXPECT_EQ(std::vector<std::string>(loader.begin() + long(i) + 1, loader.begin() + long(i) + 7), want) << "row " << row;
    rows.push_back(std::to_string(row));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
  // The final stage cleared: the game-over task runs.
  EXPECT_EQ(Lines(out, "state"), std::vector<std::string>{at(13490) + " mode=32 exit=0 pause=255 game=1"});
  CheckSnap(s, 1, "cedar_ending_title");
  CheckSnap(s, 2, "cedar_cast_screen");
  Sheet(s, "cedar_ending", 10);
}

// The same fight with the hidden pages' combination held as the cast
// screens finish (both fire buttons with up and left): the hidden-text
// flag is set at the finish, the three pages take their 401 frames of
// sleep and their writing before the next loop's cut-scene starts, and
// the sequence goes back to play once the cut-scene is over.
TEST(CedarModule, TheCombinationAtTheFinishShowsTheHiddenPagesBeforeTheCutScene) {
  Scratch s;
  constexpr int kFinish = 12700 + kEndingLater, kLast = 14800 + kEndingLater;
  WriteText(s.dir + "/goal.txt",
            BossInput() + "@" + std::to_string(kFinish) + "\n260 up left cross square circle triangle\n");
  std::string drive = ArenaStep();
  for (int f = kFinish - 100; f <= kLast; ++f) drive += "0 " + std::to_string(f) + " sequence\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string out =
      RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames " + std::to_string(kLast) + " --input " + s.Arg("goal.txt"));
  // The frame each (state, done, hidden) first shows.
  std::vector<std::pair<int, std::string>> changes;
  for (const std::string& line : Lines(out, "sequence")) {
    int frame = 0, state = 0, done = 0, hidden = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d screen=%*d state=%d sub=%*d done=%d hidden=%d", &frame, &state, &done, &hidden), 4)
        << line;
    const std::string what = std::to_string(state) + "," + std::to_string(done) + "," + std::to_string(hidden);
    if (changes.empty() || changes.back().second != what) changes.push_back({frame, what});
  }
  ASSERT_EQ(changes.size(), 6u);
  std::vector<std::string> order;
  for (const auto& c : changes) order.push_back(c.second);
  // Playing the last screen, finishing, the pages, the cut-scene, over, play.
  EXPECT_EQ(order, (std::vector<std::string>{"2,1,0", "4,1,0", "4,1,1", "4,0,1", "4,1,1", "0,1,1"}));
  EXPECT_GE(changes[3].first - changes[2].first, 401);
}

// One line of the driver's "families" step: each key's count.
struct FamiliesLine {
  int frame = 0;
  std::map<std::string, int> counts;
};
std::vector<FamiliesLine> FamiliesLines(const std::string& out) {
  std::vector<FamiliesLine> lines;
  for (const std::string& line : Lines(out, "families")) {
    std::istringstream in(line);
    FamiliesLine f;
    in >> f.frame;
    for (std::string kv; in >> kv;) {
      const size_t eq = kv.find('=');
      if (eq != std::string::npos) f.counts[kv.substr(0, eq)] = std::stoi(kv.substr(eq + 1));
    }
    lines.push_back(f);
  }
  return lines;
}

// The enemy families in a game of the stand-in, the hero standing to let
// them come and walking on with the shot's button held: in stage 0 the
// hoppers (a special one throwing), the walkers with a rider, their shots,
// the gunner's volley, the fan thrower's fans, flyers of both forms and the
// items; the stage-end item brings stage 1 with its drifters, then the
// driver stage 7 with its own soldiers, thrower and flyers in the stage-7
// look. The hero's shots hit and kill them, with their scores
// and sounds. Headless, two runs give the same frames; goldens of soldiers
// throwing, a flyer wave and a gunner's volley; a contact sheet of the run
// on the demo disc, for a person to read the families.
TEST(CedarModule, TheFamiliesComeAndTheHerosShotsKillThemTheSameInTwoRuns) {
  Scratch s;
  // Stand among the soldiers, walk up to the gunner and watch a volley,
  // walk on firing, stand before the thrower, fire on to the stage's end
  // (its guardian brought down by the driver, he is put on the flying
  // item it drops), decline the checkpoint offer (right, cross, again and
  // again until it shows), walk into stage 1 and fire on (the button
  // pressed anew) through it and stage 7, which the driver brings.
  std::string answers;
  for (int k = 0; k < 30; ++k) answers += "2 right\n8\n2 cross\n38\n";
  const std::string input = kStartGame + At(400) + "94 right\n406\n176 right\n624\n" + cedarrun::LowJumpingFire(1196 / 40) +
                            "250\n" + cedarrun::JumpingFire(1454 / 40) + answers + "400 right\n10\n" +
                            cedarrun::LowWalkFiring(4090);
  constexpr int kFrames = F(10000), kThrowing = F(1160), kVolley = F(1855), kSeven = F(7000);
  // The throw's snap (1) and the flyer wave's (2) at frames the first
  // run's events find.
  const auto drive = [&](int wave, int throwing) {
    std::string d = "0 1 guardat 0 100000\n" + cedarrun::PastStageZerosPit() + "0 " + std::to_string(kVolley) + " snap 3\n0 " + std::to_string(kSeven) + " stage 7\n";
    if (throwing > 0) d += "0 " + std::to_string(throwing) + " snap 1\n";
    if (wave > 0) d += "0 " + std::to_string(wave) + " snap 2\n";
    for (int f = F(520); f < kFrames; ++f) d += "0 " + std::to_string(f) + " families\n0 " + std::to_string(f) + " sounds\n";
    for (int f = F(520); f < kFrames; f += 50) d += "0 " + std::to_string(f) + " walk\n";
    for (int f = F(3000); f < kSeven; f += 10) d += "0 " + std::to_string(f) + " gdhit 22\n0 " + std::to_string(f) + " toitem\n";
    // Up stage 7's ladders, past its type-81 crawlers (ended in their fight).
    d += cedarrun::UpStageSevensLadders();
    for (int f = kSeven; f < kFrames; f += 10) d += "0 " + std::to_string(f) + " crawler81kill\n";
    return d;
  };
  WriteText(s.dir + "/input.txt", input);
  WriteText(s.dir + "/ms/DRIVE.TXT", drive(0, 0));
  const std::string options = "--frames " + std::to_string(kFrames) + " --frame-hash --input " + s.Arg("input.txt");
  const std::string first = RunModule(s, testsupport::kTestBin + "/cedar_driven", options);
  CheckSnap(s, 3, "cedar_gunner_volley");

  // The most of each kind at once, by stage; the snaps' frames show theirs.
  const std::vector<FamiliesLine> families = FamiliesLines(first);
  std::map<std::string, int> most[8];
  // The type-38 flyers released (their count up from the frame before)
  // by stage, and those of the variant generator (its attach flag set).
  int released[8] = {}, released_variant[8] = {};
  // The wave: the first frame of stage 0's variant generator with the
  // most of its flyers out at once.
  int wave = 0, wave_flyers = 0;
  // The throw: the first frame from kThrowing on with a soldier throwing.
  int throwing = 0;
  for (size_t i = 0; i < families.size(); ++i) {
    const FamiliesLine& f = families[i];
    const int stage = f.counts.at("stage");
    ASSERT_TRUE(stage == 0 || stage == 1 || stage == 7) << f.frame;
    for (const auto& [key, n] : f.counts) most[stage][key] = std::max(most[stage][key], n);
    if (throwing == 0 && f.frame >= kThrowing && f.counts.at("throwing") > 0) throwing = f.frame;
    if (f.frame == kVolley) {
      EXPECT_GE(f.counts.at("volley"), 2);
    }
    const int flyers = f.counts.at("flyers"), attach = f.counts.at("attach");
    if (i > 0 && families[i - 1].counts.at("stage") == stage && flyers > families[i - 1].counts.at("flyers")) {
      ++released[stage];
      released_variant[stage] += attach;
    }
    if (stage == 0 && attach != 0 && flyers > wave_flyers) {
      wave = f.frame;
      wave_flyers = flyers;
    }
  }
  for (const char* key : {"hoppers", "special", "walkers", "riders", "throwing", "shots", "gunners", "volley", "throwers",
                          "fans", "flyers", "attach", "items"}) {
    EXPECT_GT(most[0][key], 0) << "stage 0: " << key;
  }
  EXPECT_GT(most[1]["drifters"], 0) << "stage 1's drifters";
  EXPECT_GE(most[0]["hoppers"], 3);
  EXPECT_EQ(most[0]["fans"], 3);
  // Both of stage 0's generators let their flyers out again and again. How
  // many fly at once rests on the heights the random channels draw, which
  // any object more or less in the stage moves: one at the hero's height
  // meets his shots and dies within a few frames.
  EXPECT_GE(released[0], 4);
  EXPECT_GE(released_variant[0], 2);
  EXPECT_GE(released[7], 2);
  ASSERT_GT(wave, 0) << "stage 0's variant generator let no flyer out";
  ASSERT_GT(throwing, 0) << "no soldier threw from frame " << kThrowing << " on";
  for (const char* key : {"hoppers", "special", "walkers", "riders", "throwers", "flyers", "flyers7", "attach", "items"}) {
    EXPECT_GT(most[7][key], 0) << "stage 7: " << key;
  }
  // The gunners stand in stage 0's table, the strip object in the final
  // stage's.
  EXPECT_EQ(most[0]["flyers7"], 0);
  for (const char* key : {"gunners", "strips"}) EXPECT_EQ(most[7][key], 0) << "stage 7: " << key;
  EXPECT_EQ(most[0]["strips"], 0);

  // The second run on a fresh memory stick (the first one's save flow
  // wrote to its own), with the wave's snap.
  fs::remove_all(s.dir + "/ms");
  fs::create_directories(s.dir + "/ms");
  WriteText(s.dir + "/ms/DRIVE.TXT", drive(wave, throwing));
  const std::string second = RunModule(s, testsupport::kTestBin + "/cedar_driven", options);
  CheckSnap(s, 1, "cedar_soldiers_throwing");
  CheckSnap(s, 2, "cedar_flyer_wave");
  const std::vector<std::string> hashes = FrameHashes(first);
  ASSERT_EQ(hashes.size(), size_t(kFrames));
  EXPECT_EQ(hashes, FrameHashes(second));

  // The hero's shots (48-50: modes 0, 1, 3, 4; mode 6's only with its set asked
  // for), hits leaving hit points (103), kills (106), landings (89), items (101).
  std::map<int, int> sounds;
  for (const std::string& line : Lines(first, "sounds")) {
    std::istringstream in(line);
    int frame = 0, code = 0;
    in >> frame;
    while (in >> code) ++sounds[code];
  }
  EXPECT_GT(sounds[48] + sounds[49] + sounds[50], 0);
  for (int code : {89, 101, 103}) EXPECT_GT(sounds[code], 0) << code;
  EXPECT_GE(sounds[106], 8);
  // Stage 0 to its end, then stage 1 from its start, then stage 7; the
  // kills and items scored beyond the way's points (a thousand a hundred
  // pixels, each stage's way its own).
  const std::vector<WalkLine> walk = WalkLines(first);
  const auto one = std::find_if(walk.begin(), walk.end(), [](const WalkLine& w) { return w.stage == 1 && w.x < 200; });
  const auto seven = std::find_if(walk.begin(), walk.end(), [](const WalkLine& w) { return w.stage == 7; });
  ASSERT_NE(one, walk.end());
  ASSERT_NE(seven, walk.end());
  ASSERT_LT(one, seven);
  const auto last0 = std::find_if(walk.begin(), walk.end(), [](const WalkLine& w) { return w.stage != 0; }) - 1;
  EXPECT_GT(last0->x, 5000);
  const unsigned way = unsigned(last0->x / 100 + (seven - 1)->x / 100 + walk.back().x / 100) * 1000;
  EXPECT_GT(walk.back().score, way + 300u * unsigned(sounds[106]));

  // The same run on the demo disc, every 60th frame of the game on a
  // contact sheet at half size.
  Scratch demo;
  WriteText(demo.dir + "/input.txt", input);
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/cedar") + " --headless --disc " + Quoted(kBin + "/../disc") + " --memstick " + demo.Arg("ms") +
          " --frames " + std::to_string(kFrames) + " --input " + demo.Arg("input.txt") + " --dump " + demo.Arg("frames") +
          " --dump-every 60",
      demo.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  Sheet(demo, "cedar_families", 8, 10, 2);
}

TEST(CedarModule, StartOpensThePauseMenuOverTheFrozenWalk) {
  Scratch s;
  WriteText(s.dir + "/pause.txt", WalkScript(120) + At(640) + "3 start\n");
  const std::string out = RunModule(s, kBin + "/cedar", "--frames " + N(940) + " --frame-hash --input " + s.Arg("pause.txt"));
  const std::vector<std::string> hashes = FrameHashes(out);
  ASSERT_EQ(hashes.size(), size_t(F(940)));
  // The menu opens over the picture, then stands: the walk is frozen.
  EXPECT_NE(hashes[F(810)], hashes[F(880)]);
  EXPECT_EQ(hashes[F(880)], hashes[F(939)]);
}

// The pause menu's reset (its fifth item) and the question's first answer.
std::string QuitInTheWalk() {
  return WalkScript(120) + At(650) + "3 start\n" + At(700) + "2 down\n8\n2 down\n8\n2 down\n8\n2 down\n" + At(760) +
         "3 cross\n" + At(800) + "2 left\n" + At(820) +
         "3 cross\n"
         // The next pass asks about the save the game's end wants: yes
         // (after its start task's frames too).
         + At(1000 + kBoot) + "2 left\n" + At(1010 + kBoot) + "3 cross\n";
}

TEST(CedarModule, AQuitInTheWalkShowsNowLoadingAndStartsTheProgramAgain) {
  Scratch s;
  WriteText(s.dir + "/quit.txt", QuitInTheWalk());
  // The second pass runs its start task too.
  constexpr int kSecond = F(1870) + kBoot;
  WriteText(s.dir + "/ms/DRIVE.TXT", D(780, "state") + D(1080, "state") + "0 " + std::to_string(kSecond) + " state\n");
  const std::string out = RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames " + std::to_string(kSecond + 10) +
                                                   " --input " + s.Arg("quit.txt") + " --dump " + s.Arg("frames") + " --dump-from " + N(1000) + " --dump-every 2");
  // In the walk; after the quit, the pass over and the next one's start-up
  // asking about the save; the next pass, after a restart, on its title
  // screen.
  EXPECT_EQ(Lines(out, "state"), (std::vector<std::string>{N(780) + " mode=32 exit=0 pause=0 game=1",
                                                           N(1080) + " mode=34 exit=3 pause=0 game=1",
                                                           std::to_string(kSecond) + " mode=32 exit=0 pause=255 game=0"}));
  // "NOW LOADING." in the middle of a black screen.
  int w = 0, h = 0;
  const std::vector<uint32_t> loading = Png(Frame(s, F(1030)), w, h);
  EXPECT_GT(Above(loading, w, {170, 115, 310, 145}, 90, 90, 90), 40);
  EXPECT_EQ(Above(loading, w, {0, 0, 480, 100}, 20, 20, 20), 0);
  EXPECT_GT(TitleGold(Png(Frame(s, kSecond), w, h), w), 100);
}

TEST(CedarModule, AQuitOnTheTitleLeavesForTheMenuProgramWithTheHandOver) {
  Scratch s;
  // START in the story brings the title screen, where a quit leaves.
  WriteText(s.dir + "/ms/DRIVE.TXT", D(230, "quit"));
  WriteText(s.dir + "/title.txt", "@" + N(100) + "\n2 start\n");
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/frontend") + " --bin-dir " + Quoted(testsupport::kTestBin) + " --work " + Quoted(s.dir) +
          " cedar_driven cedar_driven -- --headless --frames " + N(400) + " --disc " + Quoted(kDisc) + " --memstick " + s.Arg("ms") +
          " --input " + s.Arg("title.txt"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out, "frontend:");
  ASSERT_GE(lines.size(), 3u) << r.out;
  EXPECT_NE(lines[1].find("cedar_driven -> the menu program (disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX, \"Return\""),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("menu program -> cedar_driven (\"Return\""), std::string::npos) << lines[2];
  // The second start took the hand-over as sound.
  EXPECT_EQ(r.err.find("Corrupted"), std::string::npos) << r.err;
}

TEST(CedarModule, MissingOrDamagedStartUpFilesEndTheStartWithTheirNames) {
  struct Case {
    const char* name;
    std::string file;
    void (*damage)(const std::string& path);
    std::string reason;
    int frames = 300;
  };
  const Case cases[] = {
      {"a missing program data image", kData + "PAL_USA/CZQ0000.DAT", [](const std::string& p) { fs::remove(p); },
       "CZQ0000.DAT is missing"},
      {"a short sound bank", kData + "PAL_USA/CZQ010F.DAT", [](const std::string& p) { fs::resize_file(p, 4096); },
       "CZQ010F.DAT is shorter than what is read"},
      {"a program data table that runs past the data", kData + "PAL_USA/CZQ0000.DAT",
       [](const std::string& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(0x1972d8 - 0x180000 + 2);
         f.put(char(0xff)).put(char(0x7f));
       },
       "CZQ0000.DAT is damaged: table 4 (at 0x1972d8)"},
      // The title screens' first packed image (the attract's start-up loads
      // it), its size word past the unpack area, or short of its picture.
      {"a screen image larger than its area", kData + "PAL_USA/CZQ0DF5.DAT",
       [](const std::string& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4);
         f.put(char(0)).put(char(0)).put(char(0x40)).put(char(0));
       },
       "CZQ0DF5.DAT is damaged:"},
      {"a screen image short of its picture", kData + "PAL_USA/CZQ0DF5.DAT",
       [](const std::string& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4);
         f.put(char(16)).put(char(0)).put(char(0)).put(char(0));
       },
       "CZQ0DF5.DAT is damaged: it unpacks to 16 bytes, fewer than the 262144 it must give"},
      // Stage 0's first image, which the attract's demo loads.
      {"a stage image short of its picture", kData + "PAL_USA/CZQ038E.DAT",
       [](const std::string& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4);
         f.put(char(16)).put(char(0)).put(char(0)).put(char(0));
       },
       "CZQ038E.DAT is damaged: it unpacks to 16 bytes, fewer than the 262144 it must give", 4000},
      // Stage 0's step file, its first layer area longer than its place.
      {"a step file's area past its place", kData + "STEP21.BIN",
       [](const std::string& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(8);
         f.put(char(1)).put(char(8));
       },
       "PSX_DATA/STEP21.BIN is damaged: an area is longer than its place", 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s;
    const std::string disc = s.dir + "/disc";
    testsupport::LinkDisc(kDisc, disc);
    c.damage(testsupport::OwnDiscFile(kDisc, disc, c.file));
    const testsupport::ShellResult r = testsupport::RunShell(
        Quoted(kBin + "/cedar") + " --headless --frames " + std::to_string(c.frames) + " --disc " + Quoted(disc) +
            " --memstick " + s.Arg("ms"),
        s.dir + "/stderr.txt");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    // Nothing was saved.
    EXPECT_FALSE(fs::exists(s.dir + "/ms/PSP/SAVEDATA"));
  }
}

// The boss's arena (the final stage, which the driver brings in a game's
// first stage): the stage event builds the type-73 boss, its hands take turns,
// its cannons and core fire their volleys, the hero walks in firing and
// his shots wear the core down through its phases; its destruction starts
// seven waves of 19 debris, the boss finished flag ends every part and the
// debris, the ending follows (the cast screens), then the game over ends
// the game. Headless, two runs give the same frames; goldens of the fight
// with its volleys and of the destruction; a contact sheet of the run.
TEST(CedarModule, TheBossFightsIsDestroyedAndTheEndingFollowsTheSameInTwoRuns) {
  Scratch s;
  constexpr int kArena = F(700), kFight = F(905) + kOpening, kFrames = F(3700) + kWaiterLater + kOpening + kScatterLater;
  // In, then standing with the shot's button held.
  WriteText(s.dir + "/input.txt", kStartGame + At(400) + std::to_string(kArenaWalk) + " right\n" + cedarrun::Firing(5000));
  std::string drive = "0 " + std::to_string(kArena) + " stage 9\n0 " + std::to_string(kFight) + " snap 1\n";
  for (int f = kArena; f < kFrames; ++f) drive += "0 " + std::to_string(f) + " boss\n";
  drive += "0 " + std::to_string(kFrames - 1) + " state\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string options = "--frames " + std::to_string(kFrames) + " --frame-hash --input " + s.Arg("input.txt") +
                              " --dump " + s.Arg("frames") + " --dump-every 25";
  const std::string first = RunModule(s, testsupport::kTestBin + "/cedar_driven", options);
  CheckSnap(s, 1, "cedar_boss_volleys");
  Sheet(s, "cedar_boss", 10, 28);
  const std::vector<BossLine> boss = BossLines(first);
  // The second run's snap: the debris flying, 45 frames after the
  // destruction the first one logged.
  const auto blown = std::find_if(boss.begin(), boss.end(), [](const BossLine& b) { return b.destroyed != 0; });
  ASSERT_NE(blown, boss.end());
  WriteText(s.dir + "/ms/DRIVE.TXT", drive + "0 " + std::to_string(blown->frame + 45) + " snap 2\n");
  const std::string second = RunModule(s, testsupport::kTestBin + "/cedar_driven", options);
  CheckSnap(s, 2, "cedar_boss_destroyed");
  EXPECT_EQ(FrameHashes(first), FrameHashes(second));

  ASSERT_EQ(boss.size(), size_t(kFrames - kArena));
  BossLine most;
  int destroyed = 0, finished = 0, turns = 0, fired = 0, low = 14;
  for (const BossLine& b : boss) {
    most.parts = std::max(most.parts, b.parts);
    most.debris = std::max(most.debris, b.debris);
    most.phase = std::max(most.phase, b.phase);
    if (b.turn != 0) ++turns;
    if (b.volleys > 0 && b.destroyed == 0) ++fired;
    if (b.core > 0 && b.destroyed == 0) low = std::min(low, b.core);
    if (b.destroyed != 0 && destroyed == 0) destroyed = b.frame;
    if (b.finished != 0 && finished == 0) finished = b.frame;
  }
  // The nine parts, the two platforms and the controller for a frame.
  EXPECT_EQ(most.parts, 12);
  EXPECT_GT(turns, 0);
  EXPECT_GT(fired, 0);
  EXPECT_GE(most.phase, 2) << "the core answered below 9";
  EXPECT_LT(low, 9);
  ASSERT_GT(destroyed, 0);
  EXPECT_EQ(most.debris, 7 * 19);
  // The scatter 84 frames after the destruction, its last piece out of the
  // view about 175 frames later.
  ASSERT_GT(finished, destroyed);
  EXPECT_GE(finished - destroyed, 84 + 170);
  for (const BossLine& b : boss) {
    if (b.frame >= finished + 4) {
      EXPECT_EQ(b.parts, 0) << b.frame;
      EXPECT_EQ(b.debris, 0) << b.frame;
    }
  }
  // The ending and its cast screens over, the final stage's clear ends
  // the game through the game over: the attract loop plays again.
  const std::vector<std::string> state = Lines(first, "state");
  ASSERT_EQ(state.size(), 1u);
  EXPECT_NE(state[0].find(" game=0"), std::string::npos) << state[0];
}

// A plain game: stage 0 to its guardian, brought down by the driver, and
// the flying item it drops ("STAGE CLEAR"), the checkpoint offer declined
// (right, cross), then stage 1's opening (the title stage's view
// scrolling on) and stage 1 from its start, the next of the stage order,
// with the score and lives kept. A golden of the opening (the stage
// marker's map over the scrolling view), snapped in a second run 40
// frames after the first walk line of stage 1.
TEST(CedarModule, APlainGameTakesStageOnesOpeningAfterStageZerosEnd) {
  // Right and cross, again and again (`answers` times): the offer's NO
  // taken once it shows. A cross in the opening ends it, so a second run
  // (on a stick of its own, as the first run's was) gives only the answers
  // the first run's stage 0 saw.
  constexpr int kAnswersFrom = 400 + cedarrun::kLater + 70 * 40, kAnswerFrames = 50;
  const auto pad = [](int answers) {
    std::string keys = kStartGame + At(400) + cedarrun::JumpingFire(70);
    for (int k = 0; k < answers; ++k) keys += "2 right\n8\n2 cross\n38\n";
    return keys + "400 right\n";
  };
  Scratch s, second;
  WriteText(s.dir + "/input.txt", pad(20));
  // Nothing strikes him on his way, and he is put past stage 0's pit; the
  // guardian's core loses its points as it starts to fight, and once the
  // flying item it drops has landed he is put on it.
  std::string drive = D(1, "guardat 0 100000") + cedarrun::PastStageZerosPit();
  for (int f = 3000; f < 5100; f += 10) drive += D(f, "walk") + D(f, "gdhit 22") + D(f, "toitem");
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string run = testsupport::kTestBin + "/cedar_driven", frames = "--frames " + N(5100) + " --input ";
  const std::vector<WalkLine> first = WalkLines(RunModule(s, run, frames + s.Arg("input.txt")));
  const auto first_one = std::find_if(first.begin(), first.end(), [](const WalkLine& w) { return w.stage == 1; });
  ASSERT_NE(first_one, first.end());
  ASSERT_NE(first_one, first.begin());
  // The answers whose cross came while the first run still played stage 0.
  int answers = 0;
  while (answers < 20 && kAnswersFrom + kAnswerFrames * answers + 10 <= (first_one - 1)->frame) ++answers;
  WriteText(second.dir + "/input.txt", pad(answers));
  WriteText(second.dir + "/ms/DRIVE.TXT", drive + "0 " + std::to_string(first_one->frame + 40) + " snap 1\n");
  const std::vector<WalkLine> walk = WalkLines(RunModule(second, run, frames + second.Arg("input.txt")));
  CheckSnap(second, 1, "cedar_stage_opening");
  ASSERT_EQ(walk.size(), 210u);
  const auto one = std::find_if(walk.begin(), walk.end(), [](const WalkLine& w) { return w.stage == 1; });
  ASSERT_NE(one, walk.end());
  EXPECT_EQ(one->frame, first_one->frame);
  ASSERT_NE(one, walk.begin());
  const WalkLine& end = *(one - 1);
  EXPECT_EQ(end.stage, 0);
  EXPECT_GT(end.x, 5100);
  // The stage end's reset puts him at stage 1's start place (192); the
  // opening scrolls its view.
  const auto start = std::find_if(one, walk.end(), [](const WalkLine& w) { return w.x == 40; });
  ASSERT_NE(start, walk.end());
  EXPECT_TRUE(std::all_of(one, start, [](const WalkLine& w) { return w.x == 192; }));
  EXPECT_TRUE(std::any_of(one, start, [](const WalkLine& w) { return w.camera > 100; }));
  EXPECT_EQ(start->camera, 0);
  EXPECT_GE(start->time, 79);
  EXPECT_EQ(start->lives, end.lives);
  EXPECT_GE(start->score, end.score);
}

// The first lap's end: stage 7 (which the driver brings) to its type-71
// boss's flying item, the checkpoint offer declined, then the lap-end scene (task 2: the
// messenger with the lap-end pictures, this task asleep until it wakes
// it) and stage 0 of the second lap at once, without an opening. A golden
// of the lap-end scene.
TEST(CedarModule, TheFirstLapsEndPlaysTheLapEndSceneAndTheSecondLapStartsAtStageZero) {
  Scratch s;
  // The offer declined by right and cross again and again until it shows.
  std::string answers;
  for (int k = 0; k < 30; ++k) answers += "2 right\n8\n2 cross\n38\n";
  WriteText(s.dir + "/input.txt", kStartGame + At(400) + cedarrun::JumpingFire(74) + answers);
  // Nothing strikes him on his way to the item.
  std::string drive = D(1, "guardat 0 100000") + D(700, "stage 7") + D(4284, "snap 1") + D(5500, "player");
  for (int f = 3400; f < 5500; f += 20) drive += D(f, "walk");
  // Up stage 7's ladders, past its type-81 crawlers (ended in their fight);
  // its type-71 boss brought down as it fights, and he is put on the flying
  // item it leaves.
  drive += cedarrun::UpStageSevensLadders();
  for (int f = 700; f < 5500; f += 10) drive += D(f, "crawler81kill") + D(f, "boss71hit 1") + D(f, "toitem 7");
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string out = RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames " + N(5510) + " --input " + s.Arg("input.txt"));
  CheckSnap(s, 1, "cedar_lap_end");
  const std::vector<WalkLine> walk = WalkLines(out);
  ASSERT_EQ(walk.size(), 105u);
  const auto cleared = std::find_if(walk.begin(), walk.end(), [](const WalkLine& w) { return w.x == 0; });
  const auto zero = std::find_if(walk.begin(), walk.end(), [](const WalkLine& w) { return w.stage == 0; });
  ASSERT_NE(cleared, walk.end());
  ASSERT_NE(zero, walk.end());
  ASSERT_LT(cleared, zero);
  EXPECT_EQ((cleared - 1)->stage, 7);
  // The view stands through the offer and the scene: no opening scrolls.
  EXPECT_TRUE(std::all_of(cleared, zero, [&](const WalkLine& w) { return w.camera == cleared->camera; }));
  EXPECT_EQ(zero->x, 40);
  // Stage 0 with one lap completed (the record's second byte).
  const std::vector<std::string> player = Lines(out, "player");
  ASSERT_EQ(player.size(), 1u);
  EXPECT_EQ(player[0].substr(0, 4), "0001") << player[0];
}

// A lap of the game flow after an attract cycle: the hero walks firing
// with jumps (whose presses also take the checkpoint offers and end the
// openings) through stages 0, 1, 3, 5 and 7 (with stage 3's chains, stage
// 5's arms and its second area's arena, whose targets the driver brings
// down, stage 7's crawlers and ring cores and its type-71 boss, which the
// driver brings down too, to its flying item), the lap-end scene, and
// stage 0 of the second lap. A contact sheet of the lap, every 120th frame.
TEST(CedarModule, ALapRunsTheStagesOfTheOrderIntoTheSecondLap) {
  Scratch s;
  std::string input = "@" + N(5100) + "\n2 start\n@" + N(5300) + "\n3 start\n@" + N(5360) + "\n3 cross\n@" + N(5460) +
                      "\n3 cross\n@" + N(5580) + "\n";
  for (int i = 0; i < 320; ++i) input += "50 right circle\n10 right cross\n";
  WriteText(s.dir + "/input.txt", input);
  // Unstruck, and put past stage 3's bridge, station 0 and crusher and stage 5's grabbers and zone (they end lives);
  // stage 0's guardian brought down as it starts to fight, and he is put on the flying item it drops.
  std::string drive = D(1, "loader") + D(1, "guardat 0 100000") + D(1, "skip 3 2290 2520") + D(1, "skip 3 3560 3700") +
                      D(1, "skip 5 3420 3900") + D(1, "skip 5 4120 4360");
  for (int f = 5500; f < 25200; f += 100) drive += D(f, "walk") + D(f, "multipart");
  for (int f = 5500; f < 12000; f += 10) drive += D(f, "gdhit 22") + D(f, "toitem");
  // Stage 5's arena (its second area): each open target loses its hit
  // points, and he is put on the flying item the closing drops.
  for (int f = 17000; f < 22000; f += 10) drive += D(f, "arenahit 4") + D(f, "toitem 5");
  // Up stage 7's ladders, past its type-81 crawlers (ended in their fight);
  // its type-71 boss brought down as it fights, and he is put on the flying
  // item it leaves.
  drive += cedarrun::UpStageSevensLadders();
  for (int f = 5500; f < 24000; f += 10) drive += D(f, "crawler81kill") + D(f, "boss71hit 1") + D(f, "toitem 7");
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string out =
      RunModule(s, testsupport::kTestBin + "/cedar_driven",
                "--frames " + N(25200) + " --input " + s.Arg("input.txt") + " --dump " + s.Arg("frames") + " --dump-every 120");
  const std::vector<WalkLine> walk = WalkLines(out);
  ASSERT_EQ(walk.size(), 197u);
  std::vector<int> stages;
  for (const WalkLine& w : walk)
    if (stages.empty() || stages.back() != w.stage) stages.push_back(w.stage);
  EXPECT_EQ(stages, (std::vector<int>{0, 1, 3, 5, 7, 0}));
  // Stage 5 goes on from its first area into its second (the arena) and
  // from there into stage 7, no life taken on the way in.
  const auto in = [&](int stage, int area) {
    return std::find_if(walk.begin(), walk.end(), [=](const WalkLine& w) { return w.stage == stage && w.area == area; });
  };
  const auto arena = in(5, 1);
  ASSERT_NE(arena, walk.end());
  ASSERT_NE(arena, walk.begin());
  EXPECT_EQ((arena - 1)->stage, 5);
  EXPECT_EQ((arena - 1)->area, 0);
  EXPECT_GE(arena->lives, (arena - 1)->lives);
  EXPECT_LT(arena, in(7, 0));
  // The multi-part enemies in their stages: stage 3's chains, stage 5's
  // arms, stage 7's crawlers and ring cores.
  const std::vector<cedarrun::MultiPartLine> multipart = cedarrun::MultiPartLines(out);
  ASSERT_EQ(multipart.size(), walk.size());
  int chains3 = 0, arms5 = 0, heads7 = 0, cores7 = 0;
  for (size_t i = 0; i < walk.size(); ++i) {
    const cedarrun::MultiPartLine& m = multipart[i];
    if (walk[i].stage == 3) chains3 = std::max(chains3, m.chains);
    if (walk[i].stage == 5) arms5 = std::max(arms5, m.arms);
    if (walk[i].stage == 7) heads7 = std::max(heads7, m.heads), cores7 = std::max(cores7, m.cores);
  }
  EXPECT_GT(chains3, 0);
  EXPECT_GT(arms5, 0);
  EXPECT_GT(heads7, 0);
  EXPECT_GT(cores7, 0);
  EXPECT_EQ(walk.back().x < 1000 && walk.back().lives > 0, true) << walk.back().frame;
  // Each stage of the order came from its data set's files on the disc:
  // its two images unpacked and uploaded, its sound data and step file.
  const std::vector<std::string> loader = Lines(out, "loader");
  const auto T = [](uint32_t v) { return std::to_string(v); };
  std::vector<int> loaded;
  for (size_t i = 0; i < loader.size(); ++i) {
    for (int set : {0, 1, 3, 5, 7}) {
      const uint32_t* f = kCedarStageRecord[set];
      if (loader[i] != "read " + T(f[3]) + ": " + T(f[4] - f[3]) + " sectors") continue;
      const std::vector<std::string> want = {
          "unpack " + T(f[3]) + " to 0x140000",
          "image 384 0 256 512",
          "read " + T(f[4]) + ": " + T(f[5] - f[4]) + " sectors",
          "unpack " + T(f[4]) + " to 0x140000",
          "image 640 0 256 512",
          "read " + T(f[0]) + ": " + T(f[1] - f[0]) + " sectors",
          "step " + std::string(kCedarStepFile[set].name) + ": " + T(kCedarStepFile[set].sectors) + " sectors",
          "unpack " + T(f[0]) + " to 0x1d5000"};
      ASSERT_LE(i + want.size(), loader.size() - 1);
      EXPECT_EQ(std::vector<std::string>(loader.begin() + long(i) + 1, loader.begin() + long(i + 1 + want.size())), want)
          << "set " << set;
      if (loaded.empty() || loaded.back() != set) loaded.push_back(set);
    }
  }
  EXPECT_EQ(loaded, (std::vector<int>{0, 1, 3, 5, 7, 0}));
  Sheet(s, "cedar_lap", 12, 45);
}

// The catchers' stretches (stage 1's second section, which the driver
// brings): walking into
// the stretch of the variant-0 catcher the hero is drifted towards its
// home (128), it reaches out for him, seizes him within 40 pixels of its
// home, pulls and holds him, and his life ends: the stage starts again
// with a life less. A golden of the reach.
TEST(CedarModule, ACatcherDriftsReachesAndSeizesTheHeroAndHisLifeEnds) {
  Scratch s;
  constexpr int kFrames = F(2160) + kRestart, kReach = F(1655) + kRestart;
  WriteText(s.dir + "/input.txt", kStartGame + At(400) + "3000 right\n");
  std::string drive = D(700, "stage 1 1") + "0 " + std::to_string(kReach) + " snap 1\n";
  for (int f = 700; f < kFrames; ++f) drive += "0 " + std::to_string(f) + " catchers\n0 " + std::to_string(f) + " walk\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string out =
      RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames " + std::to_string(kFrames) + " --input " + s.Arg("input.txt"));
  CheckSnap(s, 1, "cedar_catcher_reach");
  const std::vector<std::string> catchers = Lines(out, "catchers"), walk = Lines(out, "walk");
  ASSERT_EQ(catchers.size(), walk.size());
  bool drifted = false, reached = false, seized = false;
  int lost = 0;
  for (size_t i = 0; i < catchers.size(); ++i) {
    const std::string& c = catchers[i];
    if (c.find("drift=128 ") != std::string::npos) drifted = true;
    int x = 0, y = 0, routine = 0, sub = 0, reach = 0;
    const size_t first = c.find(' ');
    if (std::sscanf(c.c_str() + first, " %d,%d,%d,%d,%d", &x, &y, &routine, &sub, &reach) == 5) {
      if (reach == 1 && sub == 6) reached = true;
      if (routine == 4) seized = true;
    }
    if (lost == 0 && c.find("lost=1") != std::string::npos && i > 100) lost = int(i);
  }
  EXPECT_TRUE(drifted);
  EXPECT_TRUE(reached);
  EXPECT_TRUE(seized);
  ASSERT_GT(lost, 0);
  // The stage again from its start, a life less.
  const std::string& after = walk.back();
  EXPECT_NE(after.find(" lives=2 "), std::string::npos) << after;
  EXPECT_NE(after.find(" stage=1 "), std::string::npos) << after;
}

// ---- The player's mode actions ----------------------------------------------------------------

// One line of the driver's "actions" step.
struct ActionsLine {
  int frame, t, hold, active, bank, f, g, six, mode, present, double_x, x, struck;
  unsigned score;
  int pose, shots;
};
std::vector<ActionsLine> ActionsLines(const std::string& out) {
  std::vector<ActionsLine> v;
  for (const std::string& line : Lines(out, "actions")) {
    ActionsLine a{};
    if (std::sscanf(line.c_str(), "%d t=%d hold=%d active=%d bank=%d f=%d g=%d six=%d mode=%d double=%d,%d x=%d struck=%d score=%u pose=%d shots=%d",
                    &a.frame, &a.t, &a.hold, &a.active, &a.bank, &a.f, &a.g, &a.six, &a.mode, &a.present, &a.double_x, &a.x,
                    &a.struck, &a.score, &a.pose, &a.shots) == 16) {
      v.push_back(a);
    }
  }
  return v;
}

// The seven actions asked for in turn in stage 0's walk among the families
// (the driver sets the mode and the request byte, by the frames since the
// walk's start): each holds the player, brings its objects out, asks for
// its bank slot 2 set and releases him; their objects strike; the double
// replays a walk with jumps, a crouch and shots beside the player.
TEST(CedarModule, TheSevenModeActionsPlayInTheWalkAndStrikeTheSameInTwoRuns) {
  Scratch s;
  struct Act {
    int at, mode, snap_after;
    const char* golden;
  };
  const Act acts[] = {{80, 2, 36, "cedar_action_burst"},     {300, 0, 50, "cedar_action_column"},
                      {520, 3, 40, "cedar_action_heads"},    {820, 4, 20, "cedar_action_overlays"},
                      {980, 5, 14, "cedar_action_body"},     {1300, 1, 200, "cedar_action_double"},
                      {1800, 6, 60, "cedar_action_double6"}};
  constexpr int kFrames = F(2850);
  // Right to the families, then short walks; while the first double
  // replays, a walk, two jumps, a crouch and shots.
  std::string input = kStartGame + At(400) + "200 right\n";
  for (int k = 0; k < 20; ++k) input += "40\n20 right\n";
  input += "30 right\n10 right cross\n40\n30 down\n20 circle\n40 left\n12 cross\n30 right circle\n60\n";
  for (int k = 0; k < 20; ++k) input += "40\n20 left\n";
  WriteText(s.dir + "/input.txt", input);
  std::string drive;
  for (int k = 0; k < 7; ++k) {
    drive += D(400, "at " + std::to_string(acts[k].at) + " " + std::to_string(acts[k].mode));
    drive += D(400, "snapat " + std::to_string(acts[k].at + acts[k].snap_after) + " " + std::to_string(10 + k));
  }
  // The doubles replay undisturbed: a strike of the hero would end them.
  drive += D(400, "guardat 1300 2200") + D(700, "lives 9");
  for (int f = F(400); f < kFrames; ++f) drive += "0 " + std::to_string(f) + " actions\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string options = "--frames " + std::to_string(kFrames) + " --frame-hash --input " + s.Arg("input.txt") +
                              " --dump " + s.Arg("frames") + " --dump-every 20";
  const std::string first = RunModule(s, testsupport::kTestBin + "/cedar_driven", options);
  for (int k = 0; k < 7; ++k) CheckSnap(s, 10 + k, acts[k].golden);
  Sheet(s, "cedar_mode_actions", 10, 30);
  const std::string second = RunModule(s, testsupport::kTestBin + "/cedar_driven", options);
  EXPECT_EQ(FrameHashes(first), FrameHashes(second));

  const std::vector<ActionsLine> lines = ActionsLines(first);
  ASSERT_FALSE(lines.empty());
  unsigned scored = 0;
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(acts[k].golden);
    const int end = k + 1 < 7 ? acts[k + 1].at : kFrames;
    int held = 0, released = -1, most_f = 0, most_g = 0, most_six = 0, present = 0, beside = 0;
    std::set<int> banks;
    unsigned score_held = 0, last_score = 0;
    bool was_held = false;
    std::set<int> poses;
    int shots = 0;
    for (const ActionsLine& a : lines) {
      if (a.t <= acts[k].at || a.t >= end) continue;
      // Points while he stands held come from the action's strikes.
      if (a.hold != 0 && was_held) score_held += a.score - last_score;
      was_held = a.hold != 0;
      last_score = a.score;
      if (a.hold != 0) ++held;
      if (a.hold == 0 && held > 0 && released < 0) released = a.t - acts[k].at;
      most_f = std::max(most_f, a.f);
      most_g = std::max(most_g, a.g);
      most_six = std::max(most_six, a.six);
      if (a.hold != 0 || a.active != 0) banks.insert(a.bank);
      if (a.present == 255) {
        poses.insert(a.pose);
        shots = std::max(shots, a.shots);
        ++present;
        beside += std::abs(a.double_x - a.x) <= 48;
      }
    }
    scored += score_held;
    EXPECT_GT(held, 0);
    EXPECT_GT(released, 0) << "the player is released";
    // Bank slot 2 takes the action's set (the walk's milestones use it too).
    const int want_bank[7] = {1, 2, 4, 5, 3, 0, 0};
    if (want_bank[k] != 0) {
      EXPECT_TRUE(banks.count(want_bank[k]));
    }
    switch (acts[k].mode) {
      case 2: EXPECT_EQ(most_f, 1 + 12) << "the lantern and twelve flyers"; break;
      case 0: EXPECT_GE(most_f, 1 + 12); break;
      case 3: EXPECT_EQ(most_f, 1 + 10); break;
      case 4: EXPECT_GE(most_f, 1 + 1); break;
      case 5: EXPECT_GE(most_six, 1); break;
      default:
        EXPECT_GE(most_g, 2) << "the double and its companion";
        EXPECT_GT(present, 20);
        EXPECT_GT(beside, present / 2);
        if (acts[k].mode == 1) {
          EXPECT_GT(present, 300);
          EXPECT_TRUE(poses.count(1) && poses.count(2) && (poses.count(3) || poses.count(4))) << "walks, crouches, jumps";
          EXPECT_GT(shots, 0) << "fires with the player";
        }
        break;
    }
  }
  EXPECT_GT(scored, 0u) << "the actions' objects strike the families";
}

}  // namespace
