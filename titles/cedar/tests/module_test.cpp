// Whole-module runs of CEDAR on the tests' disc: the start-up to the
// stand-in program's title and walk, the same frames in two runs; the pause
// menu over the frozen walk; a quit in the walk, which shows "NOW LOADING."
// and starts the program again; a quit on the title, which leaves for the
// menu program with the hand-over; and damaged start-up files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_file.h"
#include "platform/wav_file.h"
#include "golden.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::kBin;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = kBin + "/../test_disc";
const std::string kData = "PSP_GAME/USRDIR/cedar/PSX_DATA/";

// The pad: START on the title at frame 200, the confirmation's first item
// (a new game) at 300, then the walk: right, with a jump now and then.
std::string WalkScript(int walk_frames = 600) {
  std::string s = "@200\n3 start\n@300\n3 cross\n@400\n";
  for (int f = 0; f < walk_frames; f += 60) s += "50 right\n10 right cross\n";
  return s;
}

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
// The title's big name in the font's gold (the coded background of the
// tests' disc has no green in the sky's palette).
int TitleGold(const std::vector<uint32_t>& rgba, int w) { return Above(rgba, w, {140, 50, 340, 110}, 60, 60, 0); }

TEST(CedarModule, StartsUpAndRunsTheTitleAndTheWalkTheSameInTwoRuns) {
  Scratch s;
  WriteText(s.dir + "/walk.txt", WalkScript(1200));
  const std::string options = "--frames 1800 --frame-hash --input " + s.Arg("walk.txt");
  const std::string first = RunModule(s, kBin + "/cedar", options + " --dump " + s.Arg("frames") + " --dump-every 60 --audio-out " +
                                                s.Arg("audio.wav"));
  fs::remove_all(s.dir + "/ms");
  fs::create_directories(s.dir + "/ms");
  const std::string second = RunModule(s, kBin + "/cedar", options);
  const std::vector<std::string> hashes = FrameHashes(first);
  ASSERT_EQ(hashes.size(), 1800u);
  EXPECT_EQ(hashes, FrameHashes(second));
  EXPECT_EQ(Lines(first, "audio"), Lines(second, "audio"));
  // The title's clouds drift (until START brings the confirmation up); the
  // walk moves on.
  EXPECT_NE(hashes[60], hashes[90]);
  EXPECT_NE(hashes[700], hashes[760]);
  const std::string sheet_dir = kBin + "/../run/cedar_whole_run";
  fs::create_directories(sheet_dir);
  EXPECT_EQ(testsupport::ContactSheet(sheet_dir + "/contact_sheet.png", 6, testsupport::DumpedFrames(s.dir + "/frames"), 0,
                                      s.dir + "/sheet.txt"),
            0);
  // The title's big name reads in the font's gold, and the walk's does not
  // show it.
  int w = 0, h = 0;
  const std::vector<uint32_t> title = Png(s.dir + "/frames/frame_000180.png", w, h);
  ASSERT_EQ(w, 480);
  EXPECT_GT(TitleGold(title, w), 100);
  EXPECT_EQ(TitleGold(Png(s.dir + "/frames/frame_000600.png", w, h), w), 0);
  // Music from the title on, and effects in the walk.
  pf::Pcm pcm;
  std::string err;
  ASSERT_TRUE(pf::ReadWav(s.dir + "/audio.wav", pcm, err)) << err;
  auto loud = [&pcm](double from, double to) {
    int most = 0;
    const size_t end = std::min(pcm.samples.size(), size_t(to * pcm.rate) * pcm.channels);
    for (size_t i = size_t(from * pcm.rate) * pcm.channels; i < end; ++i) most = std::max(most, std::abs(int(pcm.samples[i])));
    return most;
  };
  EXPECT_GT(loud(2, 3), 1000);   // the title's tune
  EXPECT_GT(loud(10, 12), 1000);  // the walk's
}

// The walk through stage 0 to past x 4980: its scenery streams in (the
// sky's page from x 500, the land's from x 2880), the same in two runs,
// and the stage never waits for a read.
TEST(CedarModule, TheWalkStreamsItsSceneryInWithoutWaitingTheSameInTwoRuns) {
  Scratch s;
  WriteText(s.dir + "/walk.txt", WalkScript(2900));
  std::string drive;
  for (int f = 420; f < 3300; f += 30) drive += "0 " + std::to_string(f) + " pages\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string options = "--frames 3300 --frame-hash --input " + s.Arg("walk.txt");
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
  EXPECT_EQ(changes, (std::vector<std::string>{"x 500: 14", "x 2900: 8 12", "x 3500: 5 9 10 11 12 13 14 15", "x 4700: 14",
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

// One line of the driver's "walk" step, parsed.
struct WalkLine {
  int frame = 0, x = 0, camera = 0, sky = 0, time = 0, lives = 0, area = 0, triggers = 0;
  unsigned score = 0;
  int used[5] = {};
};
std::vector<WalkLine> WalkLines(const std::string& out) {
  std::vector<WalkLine> lines;
  for (const std::string& line : Lines(out, "walk")) {
    WalkLine w;
    EXPECT_EQ(std::sscanf(line.c_str(), "%d x=%d camera=%d sky=%d time=%d lives=%d score=%u area=%d used=%d,%d,%d,%d,%d triggers=%d",
                          &w.frame, &w.x, &w.camera, &w.sky, &w.time, &w.lives, &w.score, &w.area, &w.used[0], &w.used[1],
                          &w.used[2], &w.used[3], &w.used[4], &w.triggers),
              14)
        << line;
    lines.push_back(w);
  }
  return lines;
}

// The walk on the program's core: the hero walks right for 1000 frames and
// then stands. The camera follows him, the sky drifts by its controller's
// speed, creatures come from spawn records and triggers, the score grows by
// the way; standing, the stage's time runs out, which ends a life and
// starts the stage again with the score kept.
TEST(CedarModule, TheWalkRunsOnTheProgramsCoreAndATimeOutEndsALife) {
  Scratch s;
  std::string input = "@200\n3 start\n@300\n3 cross\n@400\n";
  for (int f = 0; f < 1000; f += 60) input += "50 right\n10 right cross\n";
  WriteText(s.dir + "/walk.txt", input);
  std::string drive;
  for (int f = 500; f <= 1400; f += 100) drive += "0 " + std::to_string(f) + " walk\n";
  for (int f = 4600; f <= 5750; f += 50) drive += "0 " + std::to_string(f) + " walk\n";
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  const std::string out =
      RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames 5800 --input " + s.Arg("walk.txt"));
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
  // The time runs out: a life less, the stage from its start, the score kept.
  const auto restart = std::find_if(walk.begin() + 10, walk.end(), [](const WalkLine& w) { return w.lives == 2; });
  ASSERT_NE(restart, walk.end());
  ASSERT_NE(restart, walk.begin() + 10);
  const WalkLine& before = *(restart - 1);
  EXPECT_EQ(before.lives, 3);
  EXPECT_LE(before.time, 1);
  EXPECT_EQ(restart->x, 40);
  EXPECT_EQ(restart->camera, 0);
  EXPECT_GE(restart->time, 79);
  EXPECT_EQ(restart->score, walk[9].score);
}

TEST(CedarModule, StartOpensThePauseMenuOverTheFrozenWalk) {
  Scratch s;
  WriteText(s.dir + "/pause.txt", WalkScript(120) + "@640\n3 start\n");
  const std::string out = RunModule(s, kBin + "/cedar", "--frames 760 --frame-hash --input " + s.Arg("pause.txt"));
  const std::vector<std::string> hashes = FrameHashes(out);
  ASSERT_EQ(hashes.size(), 760u);
  // The menu opens over the picture, then stands: the walk is frozen.
  EXPECT_NE(hashes[630], hashes[700]);
  EXPECT_EQ(hashes[700], hashes[759]);
}

// The pause menu's reset (its fifth item) and the question's first answer.
std::string QuitInTheWalk() {
  return WalkScript(120) +
         "@650\n3 start\n@700\n2 down\n8\n2 down\n8\n2 down\n8\n2 down\n@760\n3 cross\n@800\n2 left\n@820\n3 cross\n"
         // The next pass asks about the save the game's end wants: yes.
         "@1000\n2 left\n@1010\n3 cross\n";
}

TEST(CedarModule, AQuitInTheWalkShowsNowLoadingAndStartsTheProgramAgain) {
  Scratch s;
  WriteText(s.dir + "/quit.txt", QuitInTheWalk());
  WriteText(s.dir + "/ms/DRIVE.TXT", "0 600 state\n0 900 state\n0 1690 state\n");
  const std::string out = RunModule(s, testsupport::kTestBin + "/cedar_driven", "--frames 1700 --input " + s.Arg("quit.txt") + " --dump " +
                                                   s.Arg("frames") + " --dump-every 10");
  // In the walk; after the quit, the pass over and the next one's start-up
  // asking about the save; the next pass on its title.
  EXPECT_EQ(Lines(out, "state"), (std::vector<std::string>{"600 mode=32 exit=0 pause=0 game=1",
                                                           "900 mode=34 exit=3 pause=0 game=1",
                                                           "1690 mode=32 exit=0 pause=255 game=0"}));
  // "NOW LOADING." in the middle of a black screen.
  int w = 0, h = 0;
  const std::vector<uint32_t> loading = Png(s.dir + "/frames/frame_000850.png", w, h);
  EXPECT_GT(Above(loading, w, {170, 115, 310, 145}, 90, 90, 90), 40);
  EXPECT_EQ(Above(loading, w, {0, 0, 480, 100}, 20, 20, 20), 0);
  EXPECT_GT(TitleGold(Png(s.dir + "/frames/frame_001690.png", w, h), w), 100);
}

TEST(CedarModule, AQuitOnTheTitleLeavesForTheMenuProgramWithTheHandOver) {
  Scratch s;
  WriteText(s.dir + "/ms/DRIVE.TXT", "0 230 quit\n");
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/frontend") + " --bin-dir " + Quoted(testsupport::kTestBin) + " --work " + Quoted(s.dir) +
          " cedar_driven cedar_driven -- --headless --frames 400 --disc " + Quoted(kDisc) + " --memstick " + s.Arg("ms"),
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s;
    const std::string disc = s.dir + "/disc";
    testsupport::LinkDisc(kDisc, disc);
    c.damage(testsupport::OwnDiscFile(kDisc, disc, c.file));
    const testsupport::ShellResult r = testsupport::RunShell(
        Quoted(kBin + "/cedar") + " --headless --frames 300 --disc " + Quoted(disc) + " --memstick " + s.Arg("ms"),
        s.dir + "/stderr.txt");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    // Nothing was saved.
    EXPECT_FALSE(fs::exists(s.dir + "/ms/PSP/SAVEDATA"));
  }
}

}  // namespace
