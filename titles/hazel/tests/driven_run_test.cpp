// The hazel_driven module's whole run, as a player meets HAZEL: the logo,
// the title with its blinking text, the ranking panel and the coin task's
// credits; the options screen with every item changed (the sound test
// playing tunes), the key configuration, the notice of the turned screen
// and both screens again in the rotated layout; a one-player game started
// from the title through the stage flow, where the driver marks
// the ship hit: the lost ship, the continue countdown running out, the end
// screens saving the settings, the title; the quit, and the settings read
// back at the next start through frontend's hand-over and at a start of
// its own from the save. Two runs show the same frames; the options and key
// configuration match their goldens in both layouts, the run its contact
// sheet, and the sound test and the menus' sounds are in the WAV.
// HAZEL_GOLDEN_UPDATE=1 rewrites the golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/wav_file.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kBin;
using testsupport::Quoted;

const std::string kDisc = kBin + "/../test_disc";
const std::string kGolden = AC_GOLDEN_DIR;
constexpr const char* kUpdate = "HAZEL_GOLDEN_UPDATE";

// The player's presses, frame by frame.
std::string Presses() {
  struct Press {
    int frame;
    const char* buttons;
  };
  const Press presses[] = {
      // The title: SQUARE opens the options.
      {150, "square"},
      // PLAYER 3 -> 4 -> 1 (stock 0); SOUND TEST 01 played, 02 played and
      // stopped; both volumes down; SCREEN MODE to TYPE3; REMIX and
      // VIBRATION on.
      {220, "right"}, {240, "right"}, {260, "down"}, {280, "right"}, {300, "cross"}, {420, "right"}, {440, "cross"},
      {560, "triangle"}, {620, "down"}, {640, "left"}, {660, "down"}, {680, "left"}, {700, "down"}, {720, "right"},
      {740, "down"}, {760, "right"}, {780, "down"}, {800, "right"},
      // KEY CONFIG: player 1's circle to R-SHOT-L, cross round to none.
      {820, "down"}, {840, "cross"}, {880, "right"}, {900, "down"}, {920, "left"}, {960, "start"},
      // MEMORY CARD, then START: the notice, a button, the title turned.
      {1020, "down"}, {1040, "cross"}, {1080, "start"}, {1200, "cross"},
      // The options and the key configuration in the rotated layout; the
      // screen mode back to TYPE2 and START.
      {1400, "square"}, {1480, "down"}, {1500, "down"}, {1520, "down"}, {1540, "down"}, {1560, "down"},
      {1580, "down"}, {1600, "down"}, {1620, "cross"}, {1700, "start"}, {1760, "up"}, {1780, "up"}, {1800, "up"},
      {1820, "left"}, {1860, "start"},
      // START on the title, a new game.
      {2000, "start"}, {2060, "cross"},
      // The end screens: the results, then yes to the new save.
      {3300, "cross"}, {3360, "cross"}, {3420, "cross"}, {3480, "cross"}, {3540, "cross"}, {3600, "cross"},
      {3660, "cross"}, {3720, "cross"}, {3780, "cross"}, {3840, "cross"}, {3900, "cross"}, {4300, "left"},
      {4330, "cross"},
      // TRIANGLE on the title: the quit.
      {4500, "triangle"},
  };
  std::string text;
  for (const Press& p : presses) text += "@" + std::to_string(p.frame) + "\n3 " + p.buttons + "\n";
  return text;
}

// The driver's steps: the ship hit, the state now and then; the options at
// the second and third starts.
std::string DriverSteps() {
  // The ship no enemy can take; the driver's hit takes it.
  std::string steps = "1 2070 invincible 1\n1 2300 hit 0\n";
  for (int f : {100, 400, 1100, 1300, 1500, 2100, 2500, 2800, 3400}) steps += "1 " + std::to_string(f) + " state\n";
  steps += "1 1100 options\n2 250 options\n2 260 end\n3 100 sysload\n3 400 options\n3 410 end\n";
  return steps;
}

std::string Frame(const std::string& dir, int n) {
  char file[64];
  std::snprintf(file, sizeof file, "/frame_%06d.png", n);
  return dir + file;
}

struct Runs {
  testsupport::ShellResult chain, alone;
};

Runs RunAll(const std::string& dir, bool outputs) {
  fs::create_directories(dir + "/ms");
  fs::create_directories(dir + "/frames");
  std::ofstream(dir + "/ms/DRIVE.TXT") << DriverSteps();
  std::ofstream(dir + "/input.txt") << Presses();
  std::string first = " --start-option 1 --input=" + Quoted(dir + "/input.txt");
  if (outputs) {
    first += " --start-option 1 --dump=" + Quoted(dir + "/frames") + " --start-option 1 --dump-every=20" +
             " --start-option 1 --audio-out=" + Quoted(dir + "/a.wav");
  }
  const std::string module = " -- --headless --disc " + Quoted(kDisc) + " --memstick " + Quoted(dir + "/ms") +
                             " --frames 5000 --frame-hash --log -";
  Runs r;
  r.chain = testsupport::RunShell(testsupport::Frontend() + " --max-changes 2 --work " + Quoted(dir + "/work") +
                                      first + " hazel_driven hazel_driven" + module,
                                  dir + "/stderr.txt");
  r.alone = testsupport::RunShell(Quoted(testsupport::kTestBin + "/hazel_driven") + " --headless --disc " +
                                      Quoted(kDisc) + " --memstick " + Quoted(dir + "/ms") + " --frames 600 --log -",
                                  dir + "/stderr_alone.txt");
  return r;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The mean magnitude of the WAV's samples between two frames.
double Loudness(const pf::Pcm& wav, int from_frame, int to_frame) {
  const size_t from = size_t(from_frame) * 44100 / 60 * 2, to = std::min(wav.samples.size(), size_t(to_frame) * 44100 / 60 * 2);
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += std::abs(int(wav.samples[i]));
  return to > from ? sum / double(to - from) : 0;
}

TEST(HazelDriven, TheFrontEndAGameLostToTheTitleAndTheSettingsReadBack) {
  testsupport::Scratch s;
  Runs runs[2];
  std::thread second([&] { runs[1] = RunAll(s.dir + "/b", false); });
  runs[0] = RunAll(s.dir + "/a", true);
  second.join();
  for (const Runs& r : runs) {
    ASSERT_EQ(r.chain.status, 0) << r.chain.err;
    ASSERT_EQ(r.alone.status, 0) << r.alone.err;
  }
  const std::string& out = runs[0].chain.out;
  EXPECT_EQ(testsupport::FrameHashes(out), testsupport::FrameHashes(runs[1].chain.out));

  // The title counts credits; the options open over it.
  const std::vector<std::string> states = testsupport::Lines(out, "state");
  EXPECT_TRUE(Has(states, "100 running=0 lives=0,0 credits=2 title=1 options=0")) << out;
  EXPECT_TRUE(Has(states, "400 running=0 lives=0,0 credits=9 title=0 options=1")) << out;
  // Every item changed.
  EXPECT_TRUE(Has(testsupport::Lines(out, "options"), "1100 stock=0 mode=2 remix=1 vibration=1 music=7 effects=7 map=24144444/21200000")) << out;
  // The title again in the turned screen, then the rotated options.
  EXPECT_TRUE(Has(states, "1300 running=0 lives=0,0 credits=9 title=1 options=0")) << out;
  EXPECT_TRUE(Has(states, "1500 running=0 lives=0,0 credits=9 title=0 options=1")) << out;
  // A one-player game of one ship; hit, its countdown runs, then the title.
  EXPECT_TRUE(Has(states, "2100 running=128 lives=1,0 credits=9 title=0 options=0")) << out;
  EXPECT_TRUE(Has(states, "2500 running=128 lives=1,0 credits=9 title=0 options=0 countdown=")) << out;
  EXPECT_TRUE(Has(states, "2800 running=128 lives=1,0 credits=9 title=0 options=0 countdown=")) << out;
  EXPECT_TRUE(Has(states, "3400 running=0")) << out;
  EXPECT_NE(states, std::vector<std::string>{});
  const std::vector<std::string> lines = testsupport::Lines(out, "hazel:");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "a game starts"), 1) << out;
  // The settings the end screens saved, through the hand-over and loaded
  // from the save: stock, the turned screen left, remix, vibration,
  // volumes, the key configuration; after the hand-over player 1's map is
  // the shell's button assignment again.
  EXPECT_TRUE(fs::exists(s.dir + "/a/ms/PSP/SAVEDATA"));
  const std::string kept = "stock=0 mode=1 remix=1 vibration=1 music=7 effects=7 map=";
  EXPECT_TRUE(Has(testsupport::Lines(out, "options"), "250 " + kept + "10144444/21200000")) << out;
  EXPECT_TRUE(Has(testsupport::Lines(runs[0].alone.out, "options"), "400 " + kept + "24144444/21200000"))
      << runs[0].alone.out;

  // The screens against their goldens, and the run's sheet.
  const std::string frames = s.dir + "/a/frames";
  struct Golden {
    int frame;
    const char* name;
  };
  for (const Golden& g : {Golden{1060, "hazel_options"}, Golden{940, "hazel_keyconfig"},
                          Golden{1460, "hazel_options_rotated"}, Golden{1680, "hazel_keyconfig_rotated"}}) {
    testsupport::ExpectSameAsGolden(Frame(frames, g.frame), kGolden + "/" + g.name + ".png", kUpdate, g.name);
  }
  std::vector<std::string> sheet_frames;
  for (int f : {20, 120, 140, 380, 600, 940, 1060, 1160, 1300, 1460, 1680, 2040, 2200, 2320, 2500, 3040, 3420, 4480})
    sheet_frames.push_back(Frame(frames, f));
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 6, sheet_frames, 0, s.dir + "/sheet.txt", 4), 0);
  testsupport::ExpectSameAsGolden(sheet, kGolden + "/hazel_run.png", kUpdate, "the run's sheet");

  // The sound test's two tunes and the menu sounds sound.
  pf::Pcm wav;
  std::string error;
  ASSERT_TRUE(pf::ReadWav(s.dir + "/a/a.wav", wav, error)) << error;
  EXPECT_GT(Loudness(wav, 220, 240), 10.0) << "the menu sound";
  EXPECT_GT(Loudness(wav, 330, 420), 50.0) << "the first tune";
  EXPECT_GT(Loudness(wav, 470, 560), 50.0) << "the second tune";
}

}  // namespace
