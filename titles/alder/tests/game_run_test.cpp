// Whole-module runs of ALDER's game with the driver beside it (the
// alder_driven module), started by `frontend` as the menu program would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "golden.h"
#include "shell_run.h"
#include "titles/alder/tests/module_run.h"
#include "platform/image_file.h"

namespace {

using alderrun::ContactSheet;
using alderrun::DumpedFrames;
using alderrun::kBin;
using alderrun::kDemoDisc;
using alderrun::kTestBin;
using alderrun::kDisc;
using alderrun::Lines;
using alderrun::ReadFrame;
using alderrun::Scratch;

// The golden pictures of these runs, one book for the whole test program
// (an update rewrites goldens.txt from every check of the run).
testsupport::GoldenBook& Goldens() {
  static testsupport::GoldenBook book(std::string(ALDER_GOLDEN_DIR) + "/goldens.txt", "ALDER",
                                      "# Golden pictures of ALDER's whole-module runs: name hash scene\n");
  return book;
}

// An "effects" line as the kind and each object's sub-kind, x, y and
// visible byte ("K sub:x:y:visible ...").
std::string Placed(const std::string& effects) {
  std::istringstream in(effects);
  std::string frame, kind, o;
  in >> frame >> kind;
  std::string out = kind.substr(kind.find('=') + 1);
  while (in >> o) {
    std::vector<std::string> f;
    std::istringstream fields(o);
    for (std::string v; std::getline(fields, v, '/');) f.push_back(v);
    if (f.size() == 6) out += " " + f[0] + ":" + f[4] + ":" + f[5] + ":" + f[3];
  }
  return out;
}

// Runs the driven module `starts` times through `frontend`,
// with the driver's steps and the pad's script (the same for every start).
testsupport::ShellResult Drive(const Scratch& s, int starts, const std::string& steps, const std::string& input,
                               const std::string& options) {
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << steps;
  std::ofstream(s.dir + "/input.txt") << input;
  std::string modules;
  for (int i = 0; i < starts; ++i) modules += " alder_driven";
  return testsupport::RunShell(alderrun::Frontend() + " --work " + s.Arg("work") + modules +
                                   " -- --headless --disc " + testsupport::Quoted(kDisc) + " --memstick " + s.Arg("ms") +
                                   " --input " + s.Arg("input.txt") + " " + options,
                               s.dir + "/stderr.txt");
}

// The text-layer cells a first-table message leaves: its characters are the
// tile codes, with the message's attribute.
std::string TextCells(int column, int row, const std::string& text, int attribute) {
  std::ostringstream o;
  o << column << ' ' << row;
  for (char c : text) o << ' ' << std::hex << int(c) << ':' << attribute;
  return o.str();
}

// The cells of a ranking line as the ranking table draws it, from column 6
// to 41 (place emblem, initials, score, stage emblem), for a factory row.
std::string RankingLine(int place, const char* initials, const char* score) {
  static const int kEmblem[5] = {0x80, 0x84, 0x88, 0x8c, 0xa0};
  static const int kColour[5] = {0x0f, 0x06, 0x07, 0x08, 0x09};
  static const int kDigit[10] = {0x00, 0x02, 0x04, 0x06, 0x08, 0x20, 0x22, 0x24, 0x26, 0x28};
  std::vector<std::string> cells(36, "20:0");  // columns 6-41
  const auto put = [&](int column, int code, int attribute) {
    std::ostringstream o;
    o << std::hex << code << ':' << attribute;
    cells[size_t(column - 6)] = o.str();
  };
  for (int c = 0; c < 4; ++c) put(6 + c, 0x400 + kEmblem[place] + c, kColour[place]);
  for (int i = 0; i < 3; ++i) {
    const int letter = 0x300 + (initials[i] - 'A') % 8 * 2 + (initials[i] - 'A') / 8 * 0x20;
    put(12 + 2 * i, letter, 5);
    put(13 + 2 * i, letter + 1, 5);
  }
  bool started = false;
  for (int i = 0; i < 8; ++i) {
    const int d = score[i] - '0';
    started = started || d != 0;
    if (!started) continue;
    put(20 + 2 * i, 0x380 + kDigit[d], 10);
    put(21 + 2 * i, 0x381 + kDigit[d], 10);
  }
  for (int c = 0; c < 4; ++c) put(38 + c, 0x400 + c, 0x0b);  // stage 1
  std::ostringstream o;
  o << 6 << ' ' << 8 + 4 * place;
  for (const std::string& c : cells) o << ' ' << c;
  return o.str();
}

// The first start: the attract cycle's ranking shows the factory rankings.
// With a counting coinage set, a coin brings the credit screen with the
// credit line and its count. The start confirmation there begins a game with
// the options set before it and both players' records set up; the setting
// switch that ends each stage makes the first stage end, the stage-clear
// tally pays its bonus and between stages the save side's checkpoint check,
// finding no entry, brings the checkpoint screen, whose save keeps the
// game's state. The second start, with other options, loads the
// checkpoint and asks to resume it; a coin and START on the pad begin the
// new game, which takes the credit and resumes the checkpoint: the state
// captured then is the same block, its play time run on.
TEST(AlderGame, CoinRankingStartAndCheckpointAcrossARestart) {
  Scratch s;
  std::string steps = "1 50 options 2 3 1\n1 100 coinage 0\n";
  for (int place = 0; place < 5; ++place) steps += "1 4100 cells 6 " + std::to_string(8 + 4 * place) + " 36\n";
  steps +=
      "1 4380 cells 35 29 10\n1 4380 state\n1 4400 coin\n1 4430 cells 35 29 10\n1 4430 state\n1 4440 start\n"
      "1 4500 state\n1 4500 records\n1 4500 cells 35 29 10\n1 4650 switches 0xef 0xff\n1 4655 switches 0xff 0xff\n"
      "1 5550 state\n1 5550 records\n1 5550 block\n1 5560 quit\n"
      "2 5 options 5 0 2\n2 10 load\n2 100 coinage 0\n2 120 resume\n2 130 coin\n2 160 state\n2 200 cells 35 29 10\n"
      "2 400 state\n2 410 capture\n2 420 quit\n";
  // Cross takes the start confirmation's first item (a new game); after the
  // first stage the checkpoint check finds no entry, and the checkpoint
  // screen's question (save it?) is answered yes.
  const testsupport::ShellResult r =
      Drive(s, 2, steps, "@170\n3 start\n@4470\n2 cross\n@5200\n2 right\n@5210\n2 cross\n", "--frames 6000");
  ASSERT_EQ(r.status, 0) << r.out << r.err;

  const std::vector<std::string> cells = Lines(r.out, "cells");
  ASSERT_EQ(cells.size(), 9u) << r.out;
  const char* const kInitials[5] = {"ALD", "ERR", "OAK", "ELM", "ASH"};
  const char* const kScores[5] = {"00050000", "00031000", "00010000", "00007000", "00004200"};
  for (int place = 0; place < 5; ++place) EXPECT_EQ(cells[size_t(place)], RankingLine(place, kInitials[place], kScores[place]));
  // The credit line: the message, then the count's digit at column 44.
  const auto credit_line = [](int count) {
    return TextCells(35, 29, "CREDITS  ", 1) + " 3" + char('0' + count) + ":1";
  };
  EXPECT_NE(cells[5], credit_line(1));
  EXPECT_EQ(cells[6], credit_line(1));  // the credit screen
  EXPECT_EQ(cells[7], credit_line(1));  // in play: the start confirmation takes no credit
  EXPECT_EQ(cells[8], credit_line(0));  // in play: START on the pad took it

  const std::vector<std::string> states = Lines(r.out, "state");
  ASSERT_EQ(states.size(), 6u) << r.out;
  EXPECT_NE(states[0].find("credits=0 game=8 "), std::string::npos) << states[0];  // the attract introduction
  EXPECT_NE(states[1].find("credits=1 game=2 "), std::string::npos) << states[1];  // the credit screen
  // The credit left lets the second player join: that record waits for its
  // start button.
  EXPECT_NE(states[2].find("game=3 p1=14 p2=2 started=1 scene=1 "), std::string::npos) << states[2];
  EXPECT_NE(states[3].find("game=3 p1=14 p2=2 started=1 scene=2 "), std::string::npos) << states[3];
  EXPECT_NE(states[4].find("credits=1 game=2 "), std::string::npos) << states[4];
  EXPECT_NE(states[5].find("credits=0 game=3 p1=14 p2=0 started=1 scene=2 "), std::string::npos) << states[5];

  // Both records as the start leaves them: player 1 in play (player 2 may
  // join), player numbers
  // 0 and 1, each record's partner word the other record's short address,
  // the per-stage values, no score; the lives a game gives from lives index 3.
  const std::vector<std::string> records = Lines(r.out, "records");
  ASSERT_EQ(records.size(), 2u) << r.out;
  EXPECT_EQ(records[0],
            "frame=4500 state=0e/02 number=00/01 partner=8cd8/8708 stage=01/01 score=00000000/00000000 lives=4");

  const std::vector<std::string> blocks = Lines(r.out, "block");
  ASSERT_EQ(blocks.size(), 2u) << r.out;
  EXPECT_EQ(blocks[0].size(), 240u);
  // The options of the coin's game (difficulty 2, lives index 3, extend
  // setting 1), not the resuming start's.
  EXPECT_EQ(blocks[0].substr(168, 4), "0302") << blocks[0];
  EXPECT_EQ(blocks[0].substr(200, 18), "020000000300000001") << blocks[0];
  EXPECT_EQ(blocks[0].substr(172, 4), "0200") << blocks[0];  // stage 2
  // Player 1's score as the record holds it: the stage-clear bonus. No boss
  // came in to restart the boss timer, so it still counts the attract
  // demonstrations' gameplay frames: the grade of 3600 frames or more.
  EXPECT_NE(records[1].find(" score=00020000/00000000 "), std::string::npos) << records[1];
  EXPECT_EQ(blocks[0].substr(184, 8), "00000200") << blocks[0];
  // The resumed game captures the same block, but for its play time
  // (bytes 16-23), which runs on from the one it was saved with.
  const auto play_time = [](const std::string& block) {
    uint64_t t = 0;
    for (int i = 7; i >= 0; --i) t = t << 8 | std::stoul(block.substr(size_t(32 + 2 * i), 2), nullptr, 16);
    return t;
  };
  EXPECT_GT(play_time(blocks[0]), 0u);
  EXPECT_GT(play_time(blocks[1]), play_time(blocks[0]));
  EXPECT_EQ(blocks[1].substr(0, 32) + blocks[1].substr(48), blocks[0].substr(0, 32) + blocks[0].substr(48));
}

// A scripted game: the ship flies in from the left, fires (pod shots, then
// the charge shot from the held button), moves down into the bonus item the
// spawn schedule sends in once the stage's presentation has let the stage
// scroll, and collects it, then is hit: the stock goes down and the ship
// flies in again. The ship blinks (and cannot be hit) while the first
// wave's flyers pass it, so the item reaches it.
TEST(AlderGame, AScriptedGameFliesInFiresCollectsAndLosesALife) {
  Scratch s;
  const std::string steps =
      "1 50 coinage 0\n1 100 coin\n1 140 start\n1 210 ship 0\n1 270 ship 0\n1 330 shots\n1 400 shots\n"
      "1 1150 shield 0 255\n"
      "1 1390 ship 0\n1 1430 hit 0\n1 1440 ship 0\n1 1510 ship 0\n1 1570 ship 0\n";
  // Cross takes the start confirmation's first item (a new game): the game
  // begins some 30 frames after the confirmation was posted.
  const testsupport::ShellResult r =
      Drive(s, 1, steps, "@156\n2 cross\n@270\n20 down\n@290\n120 cross\n", "--frames 1590");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> ships = Lines(r.out, "ship"), shots = Lines(r.out, "shots");
  ASSERT_EQ(ships.size(), 6u) << r.out;
  ASSERT_EQ(shots.size(), 2u) << r.out;
  // Flying in: entry state 0, sub-state 4, from x 32 by 3 a frame; then play.
  // (The frame the game starts on depends on the start screens, so the test
  // takes the position the ship has reached, not a fixed one.)
  EXPECT_NE(ships[0].find("player=14 state=0 sub=4 x="), std::string::npos) << ships[0];
  EXPECT_NE(ships[0].find(" y=64 "), std::string::npos) << ships[0];
  const int entry_x = std::stoi(ships[0].substr(ships[0].find(" x=") + 3));
  EXPECT_GT(entry_x, 32);
  EXPECT_LT(entry_x, 161);
  EXPECT_EQ((entry_x - 32) % 3, 0) << ships[0];
  EXPECT_NE(ships[1].find("state=2 sub=0 x=161 "), std::string::npos) << ships[1];
  EXPECT_NE(ships[1].find(" stock=2 weapon=1 pod=14/3 level=1 "), std::string::npos) << ships[1];
  // Firing: straight pod shots, and the charge shot after 30 held frames.
  EXPECT_NE(shots[0].find(" k13="), std::string::npos) << shots[0];
  EXPECT_NE(shots[1].find(" k10=1 "), std::string::npos) << shots[1];
  // The items: by then it has taken three (a point of the gauge each) and,
  // with the flyers it rammed while blinking, 500 points.
  EXPECT_NE(ships[2].find("y=124 "), std::string::npos) << ships[2];
  EXPECT_NE(ships[2].find(" score=00000500 gauge=3"), std::string::npos) << ships[2];
  // The hit: death, then the entry again with one ship fewer in stock.
  EXPECT_NE(ships[3].find(" state=4 "), std::string::npos) << ships[3];
  EXPECT_NE(ships[4].find(" state=0 sub=4 "), std::string::npos) << ships[4];
  EXPECT_NE(ships[4].find(" stock=1 "), std::string::npos) << ships[4];
  EXPECT_NE(ships[5].find("player=14 state=2 "), std::string::npos) << ships[5];
}

// Stage 1 past its first waves: the spawn schedule brings the armoured
// carrier (a body and nine parts) and the fortress (a base, its parts, a
// launcher and its hatch), whose launcher releases diving flyers, and then
// the other later small enemies as list C has room. Two runs show the same
// frames; the frames every 50 make a contact sheet (kept in
// build/run/alder_stage1_enemies/).
TEST(AlderGame, StageOneBringsTheArmouredCarrierAndTheFortress) {
  Scratch s;
  std::string steps = "0 50 coinage 0\n0 100 coin\n0 140 start\n";
  for (int f = 1630; f <= 2330; f += 100) steps += "0 " + std::to_string(f) + " enemies\n";
  // Cross takes the start confirmation's new game.
  const std::string input = "@156\n2 cross\n";
  const std::string options = "--frames 2430 --frame-hash --dump " + s.Arg("frames") + " --dump-every 50";
  const testsupport::ShellResult a = Drive(s, 1, steps, input, options);
  ASSERT_EQ(a.status, 0) << a.out << a.err;
  std::filesystem::remove(s.dir + "/ms/DRIVE.RUN");
  const testsupport::ShellResult b = Drive(s, 1, steps, input, "--frames 2430 --frame-hash");
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> ha = Lines(a.out, "frame"), hb = Lines(b.out, "frame");
  ASSERT_EQ(ha.size(), 2430u);
  EXPECT_EQ(ha, hb);
  const std::vector<std::string> enemies = Lines(a.out, "enemies");
  ASSERT_EQ(enemies.size(), 8u) << a.out;
  // Before position 700 neither is there; the carrier comes whole, the
  // fortress (base sub-kind 2) with its armour, launcher, hatch and two
  // fixed pieces, and the launcher's flyers follow.
  EXPECT_EQ(enemies[0].find(" c51="), std::string::npos) << enemies[0];
  EXPECT_NE(enemies[1].find(" c51=10"), std::string::npos) << enemies[1];
  EXPECT_NE(enemies[1].find(" c56=6"), std::string::npos) << enemies[1];
  EXPECT_NE(enemies[2].find(" c45="), std::string::npos) << enemies[2];
  int later_kinds = 0;
  for (const char* kind : {" c43=", " c54=", " c62=", " c63=", " c57=", " c35="}) {
    later_kinds += std::any_of(enemies.begin(), enemies.end(),
                               [&](const std::string& e) { return e.find(kind) != std::string::npos; });
  }
  std::string seen;
  for (const std::string& e : enemies) seen += e + '\n';
  EXPECT_GE(later_kinds, 5) << seen;
  // The contact sheet.
  const std::vector<std::string> frames = DumpedFrames(s.dir + "/frames");
  ASSERT_EQ(frames.size(), 48u);
  const std::string out = kBin + "/../run/alder_stage1_enemies";
  std::filesystem::create_directories(out);
  ASSERT_EQ(ContactSheet(out + "/contact_sheet.png", 8, frames, 28, s.dir + "/sheet.txt"), 0);
  EXPECT_GT(std::filesystem::file_size(out + "/contact_sheet.png"), 1000u);
}

// A scripted game meets the large enemies where the spawn lists place them:
// stage 1's gunship (kind 14, a body and five parts) at scroll position
// 1408 and, once the stage-end switch has closed stage 1, stage 2's flame
// fortress (kind 11) at 1376. Each holds the scroll for its fight. The
// frames of both encounters make a contact sheet (kept in
// build/run/alder_large_enemies/).
TEST(AlderGame, AScriptedGameMeetsStageOneAndStageTwosLargeEnemies) {
  Scratch s;
  std::string steps = "0 40 options 0 7 0\n0 50 coinage 0\n0 100 coin\n0 140 start\n";
  steps += "0 2880 switches 0xef 0xff\n0 2885 switches 0xff 0xff\n";
  for (int f = 2000; f <= 6500; f += 50) steps += "0 " + std::to_string(f) + " enemies\n0 " + std::to_string(f) + " large\n";
  // Cross takes the start confirmation's new game; after stage 1, yes
  // (left, cross) to the question that offers to create the checkpoint.
  const testsupport::ShellResult r =
      Drive(s, 1, steps, "@156\n2 cross\n@3460\n2 left\n@3470\n2 cross\n", "--frames 7000 --dump " + s.Arg("frames") + " --dump-every 50");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> enemies = Lines(r.out, "enemies"), large = Lines(r.out, "large");
  ASSERT_EQ(large.size(), enemies.size());
  // The first sample that shows a kind, and the next one.
  const auto first = [&](const std::string& kind) {
    for (size_t i = 0; i + 1 < large.size(); ++i)
      if (large[i].find("kinds=" + kind) != std::string::npos) return i;
    return large.size();
  };
  const size_t gunship = first("14,"), fortress = first("11,");
  ASSERT_LT(gunship, large.size()) << r.out;
  ASSERT_LT(fortress, large.size()) << r.out;
  EXPECT_GT(gunship, 0u) << "not there before its position";
  EXPECT_NE(enemies[gunship].find(" scene=1 progress=1408"), std::string::npos) << enemies[gunship];
  EXPECT_NE(large[gunship].find("frozen=1 kinds=14,14,14,14,14,14,"), std::string::npos) << large[gunship];
  EXPECT_NE(enemies[gunship + 1].find(" scene=1 progress=1408"), std::string::npos) << "the scroll waits";
  EXPECT_NE(enemies[fortress].find(" scene=2 progress=1376"), std::string::npos) << enemies[fortress];
  EXPECT_NE(large[fortress].find("frozen=1 kinds=11,11,11,11,11,11,11,11,11,11,11,11,11,11,"), std::string::npos)
      << large[fortress];
  EXPECT_NE(enemies[fortress + 1].find(" scene=2 progress=1376"), std::string::npos) << "the scroll waits";
  // The contact sheet: eight frames of each encounter.
  const auto frame_of = [](const std::string& line) { return std::stoi(line.substr(line.find("frame=") + 6)); };
  std::string command = testsupport::Quoted(kBin + "/contact_sheet") + " ";
  const std::string out = kBin + "/../run/alder_large_enemies";
  std::filesystem::create_directories(out);
  command += testsupport::Quoted(out + "/contact_sheet.png") + " 8";
  for (const size_t at : {gunship, fortress}) {
    for (int f = frame_of(large[at]); f < frame_of(large[at]) + 400; f += 50) {
      char name[32];
      std::snprintf(name, sizeof name, "/frame_%06d.png", f);
      ASSERT_TRUE(std::filesystem::exists(s.dir + "/frames" + name)) << name;
      command += " " + testsupport::Quoted(s.dir + "/frames" + name);
    }
  }
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_GT(std::filesystem::file_size(out + "/contact_sheet.png"), 1000u);
}

// Scene 5's boss in a scripted game: the stage-end switch closes stages 1
// to 4, the driver's shots end the armoured crawler and then each form of
// the boss in turn (the first form's core, a rear target of the second, the
// third's mode guns and core, the fourth's core, the final form); each form
// steers the scroll and makes the next, and the last one sends the player
// on to the stage clear. Two runs, side by side, show the same frames; the
// frames of the fight make a contact sheet (kept in
// build/run/alder_scene5_boss/).
TEST(AlderGame, AScriptedGameFightsSceneFivesBossToTheStageClear) {
  Scratch s;
  std::string steps = "0 40 options 0 7 0\n0 50 coinage 0\n0 100 coin\n0 140 start\n";
  // The pad takes the start confirmation's new game (cross) and answers yes
  // (left, cross) when stage 1's end offers to create the checkpoint; the
  // driver's later steps come that much later.
  const std::string input = "@156\n2 cross\n@1030\n2 left\n@1040\n2 cross\n";
  constexpr int kLate = 200;
  steps += "0 330 switches 0xef 0xff\n0 335 switches 0xff 0xff\n";
  for (int f : {1000 + kLate, 1700 + kLate, 2400 + kLate})
    steps += "0 " + std::to_string(f) + " switches 0xef 0xff\n0 " + std::to_string(f + 5) + " switches 0xff 0xff\n";
  struct Window {
    int from, to;
    const char* target;
  };
  for (const Window& w : {Window{3000, 6000, "12 0"}, Window{11700, 12000, "22 2"}, Window{12600, 13000, "24 10"},
                          Window{13100, 13400, "25 12"}, Window{13250, 13600, "25 6"}, Window{13900, 14300, "26 6"},
                          Window{14500, 14800, "19 0"}})
    for (int f = w.from + kLate; f <= w.to + kLate; f += 10) steps += "0 " + std::to_string(f) + " kill " + w.target + "\n";
  for (int f = 10000 + kLate; f <= 14900 + kLate; f += 100) steps += "0 " + std::to_string(f) + " boss\n";
  steps += "0 " + std::to_string(14950 + kLate) + " state\n";
  constexpr int kFrames = 14960 + kLate;
  // Each run on a memory stick of its own (a stage clear saves a checkpoint).
  const auto run = [&](const std::string& name, const std::string& extra) {
    const std::string dir = s.dir + "/" + name;
    std::filesystem::create_directories(dir + "/ms");
    std::ofstream(dir + "/ms/DRIVE.TXT") << steps;
    std::ofstream(dir + "/input.txt") << input;
    return testsupport::RunShell(alderrun::Frontend() + " --work " + testsupport::Quoted(dir + "/work") +
                                     " alder_driven -- --headless --disc " + testsupport::Quoted(kDisc) +
                                     " --memstick " + testsupport::Quoted(dir + "/ms") + " --input " +
                                     testsupport::Quoted(dir + "/input.txt") + " --frames " +
                                     std::to_string(kFrames) + " --frame-hash" + extra,
                                 dir + "/stderr.txt");
  };
  testsupport::ShellResult a, b;
  std::thread second([&] { b = run("b", ""); });
  a = run("a", " --dump " + testsupport::Quoted(s.dir + "/frames") + " --dump-every 200");
  second.join();
  ASSERT_EQ(a.status, 0) << a.out << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> ha = Lines(a.out, "frame"), hb = Lines(b.out, "frame");
  ASSERT_EQ(ha.size(), size_t(kFrames));
  EXPECT_EQ(ha, hb);
  // The forms come in their order, each while the scene is 5, and the
  // player reaches the stage's end (state 18).
  const std::vector<std::string> boss = Lines(a.out, "boss");
  std::vector<int> order;
  for (const std::string& line : boss) {
    for (int kind : {22, 24, 25, 26, 19}) {
      if (line.find("," + std::to_string(kind) + ":0:") == std::string::npos &&
          line.find("=" + std::to_string(kind) + ":0:") == std::string::npos)
        continue;
      if (std::find(order.begin(), order.end(), kind) == order.end()) {
        order.push_back(kind);
        EXPECT_NE(line.find(" scene=5 "), std::string::npos) << line;
      }
    }
  }
  EXPECT_EQ(order, (std::vector<int>{22, 24, 25, 26, 19})) << a.out;
  const std::vector<std::string> states = Lines(a.out, "state");
  ASSERT_EQ(states.size(), 1u) << a.out;
  EXPECT_NE(states[0].find(" p1=18 "), std::string::npos) << states[0];
  // The first form takes the scroll to 6248 and sways it near 5440.
  EXPECT_TRUE(std::any_of(boss.begin(), boss.end(),
                          [](const std::string& l) { return l.find(" scroll=6248,54") != std::string::npos; }));
  // The contact sheet: the fight, every 200 frames.
  std::string command = testsupport::Quoted(kBin + "/contact_sheet") + " ";
  const std::string out = kBin + "/../run/alder_scene5_boss";
  std::filesystem::create_directories(out);
  command += testsupport::Quoted(out + "/contact_sheet.png") + " 8";
  for (int f = 11200 + kLate; f <= 14800 + kLate; f += 200) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", f);
    ASSERT_TRUE(std::filesystem::exists(s.dir + "/frames" + name)) << name;
    command += " " + testsupport::Quoted(s.dir + "/frames" + name);
  }
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_GT(std::filesystem::file_size(out + "/contact_sheet.png"), 1000u);
}

// A whole game on the demo disc with the pad's script: the attract cycle, a
// coin's credit and START into stage 1; an enemy of the first wave flies
// into the ship, two more ships are lost (the driver's hits stand in for
// enemies the placeholder stage no longer sends) and the countdown starts;
// a second coin and START take the continue, which the score's last two
// digits count; three more ships lost, the countdown runs out, the game is
// over and the score enters the ranking as "ADA", which the attract cycle's
// ranking then shows. Two runs print the same frames and sound. A contact
// sheet of the run (every 60th frame) is left under build/run for people.
TEST(AlderGame, AWholeGameFromTheAttractCycleToTheNameEntry) {
  Scratch s;
  std::ofstream(s.dir + "/ms/DRIVE.TXT")
      << "0 50 coinage 0\n0 400 coin\n0 1850 hit 0\n0 2050 hit 0\n0 2200 coin\n0 2500 hit 0\n0 2700 hit 0\n"
         "0 2900 hit 0\n0 450 state\n0 600 state\n0 1590 ship 0\n0 2220 state\n0 2320 state\n0 2320 records\n"
         "0 3050 state\n0 4000 state\n0 4000 cells 1 2 12\n0 4100 state\n0 4100 cells 1 2 12\n0 4300 state\n"
         "0 4300 cells 6 16 36\n";
  // START on the credit screen; down into the first wave; START in the
  // countdown; in the name entry: A, right three times to D, A, END.
  std::ofstream(s.dir + "/input.txt") << "@500\n3 start\n@1250\n20 down\n@2250\n3 start\n@3980\n2 cross\n2\n2 right\n"
                                         "2\n2 right\n2\n2 right\n2\n2 cross\n2\n2 cross\n2\n2 cross\n";
  const std::string sheet_dir = kBin + "/../run/alder_whole_game";
  std::filesystem::remove_all(sheet_dir);
  std::filesystem::create_directories(sheet_dir + "/frames");
  const auto run = [&](const std::string& extra) {
    std::filesystem::remove(s.dir + "/ms/DRIVE.RUN");
    return testsupport::RunShell(testsupport::Quoted(kTestBin + "/alder_driven") + " --headless --disc " +
                                     testsupport::Quoted(kDisc) + " --memstick " + s.Arg("ms") + " --input " +
                                     s.Arg("input.txt") + " --frames 4350 --frame-hash" + extra,
                                 s.dir + "/stderr.txt");
  };
  const testsupport::ShellResult a = run(" --dump " + testsupport::Quoted(sheet_dir + "/frames") + " --dump-every 60");
  const testsupport::ShellResult b = run("");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(a.out, b.out);  // every frame, the driver's looks and the audio

  const std::vector<std::string> states = Lines(a.out, "state");
  ASSERT_EQ(states.size(), 8u) << a.out;
  EXPECT_NE(states[0].find("credits=1 game=2 p1=0 "), std::string::npos) << states[0];  // the credit screen
  EXPECT_NE(states[1].find("credits=0 game=3 p1=14 p2=0 started=1 scene=1 "), std::string::npos) << states[1];
  // The last ship lost: the game stops for the countdown; the coin lets the
  // second player's record wait for its start button meanwhile.
  EXPECT_NE(states[2].find("credits=1 game=4 p1=4 p2=2 "), std::string::npos) << states[2];
  EXPECT_NE(states[3].find("credits=0 game=3 p1=14 p2=0 "), std::string::npos) << states[3];  // continued
  EXPECT_NE(states[4].find("game=4 p1=4 "), std::string::npos) << states[4];
  EXPECT_NE(states[5].find("game=5 p1=8 "), std::string::npos) << states[5];  // game over: the name entry
  EXPECT_NE(states[6].find("game=5 p1=0 "), std::string::npos) << states[6];  // stored: the player has left
  EXPECT_NE(states[7].find("game=1 "), std::string::npos) << states[7];       // the attract cycle's ranking
  // The first ship is lost to an enemy, whose points it earns.
  const std::vector<std::string> ships = Lines(a.out, "ship");
  ASSERT_EQ(ships.size(), 1u);
  EXPECT_NE(ships[0].find(" state=4 "), std::string::npos) << ships[0];
  EXPECT_NE(ships[0].find(" score=00000100 "), std::string::npos) << ships[0];
  const std::vector<std::string> records = Lines(a.out, "records");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].find(" score=00007901/"), std::string::npos) << records[0];  // one continue
  // The panel in the entry (rank 3's emblem, A, D, the third slot blinking),
  // then " GAMEOVER   "; the ranking's third line holds the new entry.
  const std::vector<std::string> cells = Lines(a.out, "cells");
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0], "1 2 488:7 489:7 48a:7 48b:7 300:5 301:5 306:5 307:5 cee:5 cef:5 20:0 20:0");
  EXPECT_EQ(cells[1], "1 2 20:5 86:1 80:1 8c:1 84:1 8e:1 a5:1 84:1 a1:1 20:5 20:5 20:5");
  EXPECT_EQ(cells[2], RankingLine(2, "ADA", "00012201"));

  const std::vector<std::string> frames = DumpedFrames(sheet_dir + "/frames");
  ASSERT_GT(frames.size(), 50u);
  EXPECT_EQ(ContactSheet(sheet_dir + "/contact_sheet.png", 10, frames, 0, s.dir + "/sheet.txt"), 0);
  EXPECT_TRUE(std::filesystem::exists(sheet_dir + "/contact_sheet.png"));
}

// A game started from the pad opens stage 1 with its presentation: the
// message window, the stage title, the speakers' portraits and the story's
// first message typed into the window (the placeholder texts of message set
// 1, half-width); when it has ended the text is cleared and the stage
// scrolls. One frame of it is a golden picture.
TEST(AlderGame, TheFirstStageOpensWithItsPresentationThenScrolls) {
  Scratch s;
  std::filesystem::create_directories(s.dir + "/frames");
  const std::string steps =
      "1 760 cells 0 18 2\n1 760 cells 16 14 14\n1 760 cells 14 18 15\n1 760 effects 30\n1 760 effects 6\n"
      "1 760 position\n1 1430 effects 6\n1 1430 cells 14 18 2\n1 1430 position\n";
  // Cross takes the start confirmation's new game: the game begins some 40
  // frames after the start.
  const testsupport::ShellResult r = Drive(s, 1, steps, "@200\n3 start\n@400\n3 start\n@430\n2 cross\n",
                                           "--frames 1440 --dump " + s.Arg("frames") + " --dump-every 760");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> cells = Lines(r.out, "cells");
  ASSERT_EQ(cells.size(), 4u) << r.out;
  EXPECT_EQ(cells[0], "0 18 44c:11 44d:11");  // the window's blank blocks
  EXPECT_EQ(cells[1], "16 14 344:a 345:a 346:a 347:a 300:a 301:a 30c:a 30d:a 308:a 309:a 44c:a 44d:a 382:a 383:a");
  EXPECT_EQ(cells[2], "14 18 a3:11 87:11 88:11 a2:11 44c:11 88:11 a2:11 44c:11 82:11 8e:11 8c:11 8c:11 80:11 8d:11 83:11");
  EXPECT_EQ(cells[3], "14 18 20:0 20:0");  // cleared when the presentation ends
  const std::vector<std::string> effects = Lines(r.out, "effects");
  ASSERT_EQ(effects.size(), 3u) << r.out;
  EXPECT_EQ(Placed(effects[0]), "30 6:56:136:1 0:64:144:1");  // the two portraits, shown
  EXPECT_EQ(Placed(effects[1]).substr(0, 4), "6 0:");        // the presentation,
  EXPECT_EQ(Placed(effects[1]).substr(Placed(effects[1]).size() - 2), ":0");  // never drawn itself
  EXPECT_EQ(Placed(effects[2]), "6");                         // gone
  const std::vector<std::string> positions = Lines(r.out, "position");
  ASSERT_EQ(positions.size(), 2u) << r.out;
  EXPECT_EQ(positions[0], "frame=760 x2=0");  // the view waits for the presentation
  EXPECT_NE(positions[1], "frame=1430 x2=0");

  std::vector<uint32_t> rgba;
  int w = 0, h = 0;
  std::string err;
  ASSERT_TRUE(pf::ReadPng(s.dir + "/frames/frame_000760.png", rgba, w, h, err)) << err;
  Goldens().Check("stage1_presentation", "stage 1's window, title, portraits and first message, frame 760", w, h, rgba);
}

// ---- The continue sequence and the staff roll, with golden pictures ----------------------------

// The first start loses its last ship (the player's record set out of play)
// and the continue panels come in while the countdown runs. The second
// start clears stage 7 (through the stage-clear switch) and plays the
// ending up to its staff roll.
TEST(AlderGame, TheContinuePanelsAfterTheLastShipAndTheStaffRollOfTheEnding) {
  Scratch s;
  const std::string steps =
      "0 100 coinage 0\n0 130 coin\n0 400 state\n"
      "1 600 poke8 0x708 4\n1 700 state\n1 1500 effects 62\n1 1500 snap 1\n1 1510 quit\n"
      "2 450 poke16 0xa0 7\n2 455 switches 0xef 0xff\n2 460 switches 0xff 0xff\n2 1500 state\n"
      "2 3990 effects 21\n2 3990 snap 2\n";
  const testsupport::ShellResult r = Drive(s, 2, steps, "@170\n3 start\n", "--frames 4000");
  ASSERT_EQ(r.status, 0) << r.err;

  const std::vector<std::string> states = Lines(r.out, "state");
  ASSERT_EQ(states.size(), 4u) << r.out;
  EXPECT_NE(states[0].find("game=3 p1=14 "), std::string::npos) << states[0];
  EXPECT_NE(states[1].find("game=4 p1=4 "), std::string::npos) << states[1];  // the continue countdown
  EXPECT_NE(states[3].find("game=6 p1=14 p2=0 started=1 scene=8 "), std::string::npos) << states[3];  // the ending

  const std::vector<std::string> effects = Lines(r.out, "effects");
  ASSERT_EQ(effects.size(), 2u) << r.out;
  // The four panels at their places, each a quarter of the screen (in the
  // list's slot order).
  std::istringstream panels(effects[0]);
  std::vector<std::string> words((std::istream_iterator<std::string>(panels)), {});
  ASSERT_EQ(words.size(), 6u) << effects[0];
  EXPECT_EQ(words[0] + " " + words[1], "frame=1500 kind=62");
  std::sort(words.begin() + 2, words.end());
  EXPECT_EQ(std::vector<std::string>(words.begin() + 2, words.end()),
            (std::vector<std::string>{"0/0/0/1/64/16", "1/0/0/1/272/16", "2/0/0/1/64/128", "3/0/0/1/272/128"}));
  // The staff roll on its way (it draws nothing itself: it scrolls layer 1).
  EXPECT_EQ(effects[1].rfind("frame=3990 kind=21 0/2/0/0/0/", 0), 0u) << effects[1];

  constexpr int kW = 480, kH = 272;
  const std::vector<uint32_t> panel_frame = ReadFrame(s.dir + "/ms/SNAP1.RAW"), roll_frame = ReadFrame(s.dir + "/ms/SNAP2.RAW");
  ASSERT_EQ(panel_frame.size(), size_t(kW * kH));
  ASSERT_EQ(roll_frame.size(), size_t(kW * kH));
  Goldens().Check("continue_panels", "the four continue panels in the countdown", kW, kH, panel_frame);
  Goldens().Check("staff_roll", "the ending's staff roll on its way", kW, kH, roll_frame);
}

// ---- Each stage played to its end -------------------------------------------------------------------

// A stage played as a player plays it, without the stage-clear switch: the
// driver keeps the ship shielded and shoots down each large enemy and
// guardian the stage brings (those that hold the view among them) as soon
// as it fights, and the stage must end (the player at the stage's end) and
// the next one begin (after stage 7, the ending) within its frame budget.
// The game starts at the stage by ending stage 1 as the stage before it.
struct StageRun {
  int stage, frames;
  std::vector<const char*> kills;  // kind and part byte
};

void PrintTo(const StageRun& r, std::ostream* os) { *os << "stage " << r.stage; }

class AlderStage : public testing::TestWithParam<StageRun> {};

TEST_P(AlderStage, IsPlayedToItsEndWithoutTheSwitch) {
  const StageRun& p = GetParam();
  Scratch s;
  std::string steps = "0 100 coinage 0\n0 130 coin\n";
  if (p.stage > 1) {
    steps += "1 450 poke16 0xa0 " + std::to_string(p.stage - 1) + "\n";
    steps += "1 455 switches 0xef 0xff\n1 460 switches 0xff 0xff\n";
  }
  for (int f = 500; f <= p.frames; f += 50) {
    const std::string at = "1 " + std::to_string(f) + " ";
    if (f % 200 == 100) steps += at + "shield 0 255\n";
    if (f % 100 == 0) steps += at + "state\n";
    for (const char* k : p.kills) steps += at + "kill " + k + "\n";
  }
  const testsupport::ShellResult r = Drive(s, 1, steps, "@170\n3 start\n", "--frames " + std::to_string(p.frames));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string here = " scene=" + std::to_string(p.stage) + " ";
  const std::string next = p.stage < 7 ? "game=3 p1=14 p2=0 started=1 scene=" + std::to_string(p.stage + 1) + " "
                                       : "game=6 p1=14 p2=0 started=1 scene=8 ";
  bool played = false, ended = false, went_on = false;
  for (const std::string& line : Lines(r.out, "state")) {
    played = played || line.find("game=3 p1=14 p2=0 started=1" + here) != std::string::npos;
    ended = ended || (played && line.find("p1=18") != std::string::npos && line.find(here) != std::string::npos);
    went_on = went_on || (ended && line.find(next) != std::string::npos);
  }
  EXPECT_TRUE(played) << r.out;
  EXPECT_TRUE(ended) << r.out;
  EXPECT_TRUE(went_on) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    EveryStage, AlderStage,
    testing::Values(StageRun{1, 7000, {"14 0", "5 0"}}, StageRun{2, 7500, {"11 0", "5 0"}},
                    StageRun{3, 10500, {"13 0", "5 0"}}, StageRun{4, 10500, {"15 0", "6 0", "5 0"}},
                    StageRun{5, 12500, {"12 0", "22 2", "24 10", "25 12", "25 6", "26 6", "19 0"}},
                    StageRun{6, 14000, {"7 0", "14 0", "18 0"}}, StageRun{7, 13500, {"5 0", "14 0", "9 2"}}),
    [](const testing::TestParamInfo<StageRun>& i) { return "Stage" + std::to_string(i.param.stage); });

// ---- A whole game through every stage ------------------------------------------------------------

// A game on the demo disc from the attract cycle through the seven stages
// (each ended by the stage-clear switch, stage 4 once the train's turrets
// have fired at the ship; the pad takes the start confirmation, creates the
// checkpoint at stage 1's end and climbs and dives under the train's shots)
// to the ending, its name entry ("ADA" on the pad) and the attract cycle's
// ranking, which holds the new entry. Two runs show the same frames; the
// first leaves a contact sheet (every 600th frame, and stage 4's fight
// every 50th, at half size) in build/run/alder_every_stage/.
TEST(AlderGame, AWholeGameThroughEveryStageToTheEndingAndItsNameEntry) {
  Scratch s;
  std::string steps = "0 40 options 0 7 0\n0 50 coinage 0\n0 100 coin\n0 140 start\n";
  for (int f : {330, 1200, 1900, 4400, 5100, 5800, 6500})
    steps += "0 " + std::to_string(f) + " switches 0xef 0xff\n0 " + std::to_string(f + 5) + " switches 0xff 0xff\n";
  for (int f : {300, 1100, 1800, 2500, 5000, 5700, 6400, 7100, 11450, 12000})
    steps += "0 " + std::to_string(f) + " state\n";
  for (int f = 4000; f <= 4350; f += 25) steps += "0 " + std::to_string(f) + " eshots\n";
  for (int place = 0; place < 5; ++place) steps += "0 12000 cells 6 " + std::to_string(8 + 4 * place) + " 36\n";
  const std::string input =
      "@156\n2 cross\n@1030\n2 left\n@1040\n2 cross\n@4130\n40 up\n@4260\n45 down\n"
      "@11460\n2 cross\n2\n2 right\n2\n2 right\n2\n2 right\n2\n2 cross\n2\n2 cross\n2\n2 cross\n";
  constexpr int kFrames = 12100;
  const std::string sheet_dir = kBin + "/../run/alder_every_stage";
  std::filesystem::remove_all(sheet_dir);
  std::filesystem::create_directories(sheet_dir + "/frames");
  const auto run = [&](const std::string& name, const std::string& extra) {
    const std::string dir = s.dir + "/" + name;
    std::filesystem::create_directories(dir + "/ms");
    std::ofstream(dir + "/ms/DRIVE.TXT") << steps;
    std::ofstream(dir + "/input.txt") << input;
    return testsupport::RunShell(alderrun::Frontend() + " --work " + testsupport::Quoted(dir + "/work") +
                                     " alder_driven -- --headless --disc " + testsupport::Quoted(kDemoDisc) +
                                     " --memstick " + testsupport::Quoted(dir + "/ms") + " --input " +
                                     testsupport::Quoted(dir + "/input.txt") + " --frames " + std::to_string(kFrames) +
                                     " --frame-hash" + extra,
                                 dir + "/stderr.txt");
  };
  testsupport::ShellResult a, b;
  std::thread second([&] { b = run("b", ""); });
  a = run("a", " --dump " + testsupport::Quoted(sheet_dir + "/frames") + " --dump-every 50");
  second.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> ha = Lines(a.out, "frame"), hb = Lines(b.out, "frame");
  ASSERT_EQ(ha.size(), size_t(kFrames));
  EXPECT_EQ(ha, hb);

  // The train's turrets fire in stage 4's fight.
  const std::vector<std::string> shots = Lines(a.out, "eshots");
  EXPECT_TRUE(std::any_of(shots.begin(), shots.end(),
                          [](const std::string& l) { return l.find(" scene=4 ") != std::string::npos && l.find(" d24=") != std::string::npos; }))
      << a.out;
  std::vector<std::string> sheet;
  for (const std::string& f : DumpedFrames(sheet_dir + "/frames")) {
    const int n = std::stoi(f.substr(f.size() - 10, 6));
    if (n % 600 == 0 || (n >= 4100 && n <= 4350)) sheet.push_back(f);
  }
  EXPECT_EQ(ContactSheet(sheet_dir + "/contact_sheet.png", 8, sheet, 0, s.dir + "/sheet.txt", 2), 0);

  const std::vector<std::string> states = Lines(a.out, "state");
  ASSERT_EQ(states.size(), 10u) << a.out;
  for (int stage = 1; stage <= 7; ++stage) {
    EXPECT_NE(states[size_t(stage - 1)].find("game=3 p1=14 p2=2 started=1 scene=" + std::to_string(stage) + " "),
              std::string::npos)
        << states[size_t(stage - 1)];
  }
  EXPECT_NE(states[7].find("game=6 p1=14 "), std::string::npos) << states[7];  // the ending
  EXPECT_NE(states[8].find("game=7 p1=8 "), std::string::npos) << states[8];   // its name entry
  EXPECT_NE(states[9].find("game=1 p1=0 "), std::string::npos) << states[9];   // the attract ranking
  const std::vector<std::string> cells = Lines(a.out, "cells");
  ASSERT_EQ(cells.size(), 5u) << a.out;
  EXPECT_EQ(std::count_if(cells.begin(), cells.end(),
                          [](const std::string& c) { return c.find(" 300:5 301:5 306:5 307:5 300:5 301:5 ") != std::string::npos; }),
            1)
      << a.out;
}

}  // namespace
