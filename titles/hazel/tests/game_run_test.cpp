// Whole games on hazel_driven, played from the pad. A one-player game that
// flies and fires (the driver holds the ship invincible): stage 1's
// sections and its boss section ended at the path's end, the checkpoint
// the shell asks for taken; stage 2's boss shot down (the defeat flash,
// the stage clear's bonus, the next stage's number); in stage 3 the driver
// sets a score just under the counter stop, an award passes it and the
// game ends at once; the name typed on the pad, the results and the save,
// the title with the new ranking and the attract's demo. Two runs give the
// same frames; the boss fight and the name entry match their goldens, the
// game its sheet. A second run has the driver bring every spawner's
// enemies, the stage objects (turrets among them), the formations and the
// large families onto the screen, for a sheet of them.
// HAZEL_GOLDEN_UPDATE=1 rewrites the golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kTestBin;
using testsupport::Quoted;

const std::string kDisc = testsupport::kBin + "/../test_disc";
const std::string kGolden = AC_GOLDEN_DIR;
constexpr const char* kUpdate = "HAZEL_GOLDEN_UPDATE";
constexpr int kGameFrames = 18000;

// Three frames of fire, three without, the ship moving a third of the time.
void Fly(std::string& pad, int from, int to) {
  static const char* const kMoves[4] = {" right", " left", " up", " down"};
  for (int f = from; f < to; f += 6) {
    const std::string move = (f / 120) % 3 == 0 ? kMoves[(f / 120) % 4] : "";
    pad += "3 cross" + move + "\n3" + move + "\n";
  }
}

std::string GamePad() {
  // START, the start confirmation.
  std::string pad = "@200\n2 start\n@260\n2 cross\n";
  Fly(pad, 262, 5800);
  // Stage 1's end: yes, a checkpoint.
  pad += "@5900\n3 left\n@5920\n3 cross\n@6000\n";
  Fly(pad, 6000, 12000);
  // The name entry from A: H, A, Z, E, L, then the end cell.
  pad += "@14100\n";
  const std::string keys = std::string("right right right right right right right cross ") +
                           "left left left left left left left cross down down right right right right right cross " +
                           "up up left cross down left left left cross down down down right right right right";
  for (size_t at = 0; at < keys.size();) {
    size_t end = keys.find(' ', at);
    if (end == std::string::npos) end = keys.size();
    pad += "2 " + keys.substr(at, end - at) + "\n6\n";
    at = end + 1;
  }
  pad += "@14600\n2 cross\n";
  // The results' pages, then yes to the new save.
  for (int f = 15000; f < 15700; f += 60) pad += "@" + std::to_string(f) + "\n3 cross\n";
  pad += "@15760\n3 left\n@15800\n3 cross\n";
  return pad;
}

std::string GameSteps() {
  std::string steps = "1 265 invincible 1\n1 11000 score 0 99990\n";
  for (int f = 100; f < kGameFrames; f += 100) steps += "1 " + std::to_string(f) + " play\n";
  steps += "1 " + std::to_string(kGameFrames - 10) + " state\n";
  return steps;
}

std::string Frame(const std::string& dir, int n) {
  char file[64];
  std::snprintf(file, sizeof file, "/frame_%06d.png", n);
  return dir + file;
}

testsupport::ShellResult RunDriven(const std::string& dir, const std::string& pad, const std::string& steps,
                                   int frames, int every) {
  fs::create_directories(dir + "/ms");
  fs::create_directories(dir + "/frames");
  std::ofstream(dir + "/ms/DRIVE.TXT") << steps;
  std::ofstream(dir + "/pad.txt") << pad;
  return testsupport::RunShell(Quoted(kTestBin + "/hazel_driven") + " --headless --disc " + Quoted(kDisc) +
                                   " --memstick " + Quoted(dir + "/ms") + " --input " + Quoted(dir + "/pad.txt") +
                                   " --frames " + std::to_string(frames) + " --dump " + Quoted(dir + "/frames") +
                                   " --dump-every " + std::to_string(every) + " --frame-hash --log -",
                               dir + "/stderr.txt");
}

// A "play" line's fields by name.
struct Play {
  int frame = 0;
  std::map<std::string, std::string> f;
  long Num(const std::string& k) const {
    auto it = f.find(k);
    return it == f.end() ? -1 : std::atol(it->second.c_str());
  }
};

std::vector<Play> Plays(const std::string& out) {
  std::vector<Play> plays;
  for (const std::string& line : testsupport::Lines(out, "play")) {
    Play p;
    p.frame = std::atoi(line.c_str());
    for (size_t at = line.find(' '); at != std::string::npos;) {
      const size_t end = line.find(' ', at + 1);
      const std::string word = line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
      const size_t eq = word.find('=');
      if (eq != std::string::npos) p.f[word.substr(0, eq)] = word.substr(eq + 1);
      at = end;
    }
    plays.push_back(p);
  }
  return plays;
}

TEST(HazelGame, StagesABossShotDownTheCounterStopTheNameEntryAndTheTitle) {
  testsupport::Scratch s;
  testsupport::ShellResult runs[2];
  std::thread second([&] { runs[1] = RunDriven(s.dir + "/b", GamePad(), GameSteps(), kGameFrames, 500); });
  runs[0] = RunDriven(s.dir + "/a", GamePad(), GameSteps(), kGameFrames, 100);
  second.join();
  for (const auto& r : runs) ASSERT_EQ(r.status, 0) << r.err;
  const std::string& out = runs[0].out;
  EXPECT_EQ(testsupport::FrameHashes(out), testsupport::FrameHashes(runs[1].out));
  const std::vector<Play> plays = Plays(out);
  ASSERT_FALSE(plays.empty()) << out;

  const auto any = [&](auto&& pred) { return std::any_of(plays.begin(), plays.end(), pred); };
  const auto first = [&](auto&& pred) { return std::find_if(plays.begin(), plays.end(), pred); };
  // Stage 1: its scroll sections, its boss section, no fall: the boss left
  // at its path's end.
  EXPECT_TRUE(any([](const Play& p) { return p.Num("stage") == 1 && p.Num("mode") == 64 && p.Num("scroll") > 0; }));
  EXPECT_TRUE(any([](const Play& p) { return p.Num("stage") == 1 && p.Num("mode") == 32 && p.Num("boss") != 0; }));
  EXPECT_FALSE(any([](const Play& p) { return p.Num("stage") == 1 && p.Num("defeat") != 0; }));
  // Stage 2: the boss falls (the flash's countdown runs), then the stage
  // clear's bonus before stage 3.
  const auto fall = first([](const Play& p) { return p.Num("stage") == 2 && p.Num("defeat") != 0; });
  ASSERT_NE(fall, plays.end()) << out;
  const auto third = first([](const Play& p) { return p.Num("stage") == 3; });
  ASSERT_NE(third, plays.end()) << out;
  EXPECT_GT(third->Num("score"), fall->Num("score")) << "the stage clear's bonus";
  // The counter stop: the score and the high score at its value, the game
  // over at once, the name in first place.
  const auto stop = first([](const Play& p) { return p.Num("score") == 99999; });
  ASSERT_NE(stop, plays.end()) << out;
  EXPECT_EQ(stop->Num("high"), 99999);
  EXPECT_EQ(stop->Num("stage"), 3);
  const Play& last = plays.back();
  EXPECT_EQ(last.Num("game"), 0);
  EXPECT_EQ(last.f.at("ranking"), "99999,500,400,300,200");
  EXPECT_EQ(last.f.at("names").substr(0, 8), "HAZEL...");
  // Back at the title, whose attract runs the demo's sections.
  EXPECT_TRUE(any([&](const Play& p) { return p.frame > stop->frame && p.Num("game") == 0 && p.Num("scroll") > 100; }));
  const std::vector<std::string> states = testsupport::Lines(out, "state");
  ASSERT_EQ(states.size(), 1u) << out;
  EXPECT_NE(states[0].find("running=0"), std::string::npos) << states[0];
  const std::vector<std::string> said = testsupport::Lines(out, "hazel:");
  EXPECT_EQ(std::count(said.begin(), said.end(), "a game starts"), 1) << out;
  EXPECT_GE(std::count(said.begin(), said.end(), "the title"), 2) << out;

  const std::string frames = s.dir + "/a/frames";
  testsupport::ExpectSameAsGolden(Frame(frames, 9800), kGolden + "/hazel_boss.png", kUpdate, "the boss fight");
  testsupport::ExpectSameAsGolden(Frame(frames, 14500), kGolden + "/hazel_name_entry.png", kUpdate, "the name entry");
  std::vector<std::string> sheet_frames;
  for (int f : {1000, 2000, 4500, 5900, 7000, 9800, 9900, 10200, 11700, 14500, 15200, 15900, 16900, 17500})
    sheet_frames.push_back(Frame(frames, f));
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 7, sheet_frames, 0, s.dir + "/sheet.txt"), 0);
  testsupport::ExpectSameAsGolden(sheet, kGolden + "/hazel_game.png", kUpdate, "the game's sheet");
}

TEST(HazelGame, EverySpawnersEnemiesTheStageObjectsTheFormationsAndTheLargeFamilies) {
  testsupport::Scratch s;
  // The driver's acts, 150 frames apart in a game of a ship left still:
  // the ten spawners, the five stage objects (two each) and the boss's
  // parts, the six large families (two members each).
  const std::vector<std::vector<std::string>> acts = {
      {"spawn 0"}, {"spawn 1"}, {"spawn 2"}, {"spawn 3"}, {"spawn 4"},
      {"spawn 5"}, {"spawn 6"}, {"spawn 7"}, {"spawn 8"}, {"spawn 9"},
      {"place 0 60", "place 0 150"}, {"place 1 60", "place 1 150"}, {"place 2 60", "place 2 150"},
      {"place 3 60", "place 3 150"}, {"place 4 60", "place 4 150"}, {"place 5 100", "place 6 100", "place 7 100"},
      {"call 64", "call 65"}, {"call 66", "call 67"}, {"call 70", "call 71"},
      {"call 74", "call 75"}, {"call 78", "call 79"}, {"call 82", "call 83"}};
  std::string steps = "1 265 invincible 1\n";
  std::vector<int> shots;
  int f = 400;
  for (const auto& act : acts) {
    for (const std::string& a : act) steps += "1 " + std::to_string(f) + " " + a + "\n";
    steps += "1 " + std::to_string(f + 60) + " play\n";
    shots.push_back(f + 60);
    f += 150;
  }
  const auto r = RunDriven(s.dir, "@200\n2 start\n@260\n2 cross\n", steps, f, 10);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Play> plays = Plays(r.out);
  ASSERT_EQ(plays.size(), acts.size()) << r.out;
  // Each act put its enemies on the screen; the families are large.
  for (size_t i = 0; i < acts.size(); ++i) {
    EXPECT_GT(plays[i].Num("objects") + plays[i].Num("large"), 0) << acts[i][0];
    if (acts[i][0].rfind("call", 0) == 0) {
      EXPECT_GT(plays[i].Num("large"), 0) << acts[i][0];
    }
  }
  std::vector<std::string> sheet_frames;
  for (int shot : shots) sheet_frames.push_back(Frame(s.dir + "/frames", shot));
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 6, sheet_frames, 0, s.dir + "/sheet.txt", 3), 0);
  testsupport::ExpectSameAsGolden(sheet, kGolden + "/hazel_enemies.png", kUpdate, "the enemies' sheet");
}

}  // namespace
