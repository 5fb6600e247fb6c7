// Whole-module runs of ALDER's game with the driver beside it (the
// alder_driven module), through the menu program's stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "golden.h"
#include "shell_run.h"
#include "titles/alder/tests/module_run.h"
#include "tools/aimwrite/aimwrite.h"

namespace {

using alderrun::kBin;
using alderrun::kDisc;
using alderrun::Lines;
using alderrun::ReadFrame;
using alderrun::Scratch;

// Runs the driven module `starts` times through the menu program's stand-in,
// with the driver's steps and the pad's script (the same for every start).
testsupport::ShellResult Drive(const Scratch& s, int starts, const std::string& steps, const std::string& input,
                               const std::string& options) {
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << steps;
  std::ofstream(s.dir + "/input.txt") << input;
  std::string modules;
  for (int i = 0; i < starts; ++i) modules += " alder_driven";
  return testsupport::RunShell(kBin + "/frontend --work " + s.dir + "/work" + modules + " -- --headless --disc " +
                                   kDisc + " --memstick " + s.dir + "/ms --input " + s.dir + "/input.txt " + options,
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
// tally pays its bonus and between stages the save side's checkpoint check
// saves the game's state. The second start, with other options, loads the
// checkpoint and asks to resume it; a coin and START on the pad begin the
// new game, which takes the credit and resumes the checkpoint: the state
// captured then is the same block, its play time run on.
TEST(AlderGame, CoinRankingStartAndCheckpointAcrossARestart) {
  Scratch s;
  std::string steps = "1 50 options 2 3 1\n1 100 coinage 0\n";
  for (int place = 0; place < 5; ++place) steps += "1 4100 cells 6 " + std::to_string(8 + 4 * place) + " 36\n";
  steps +=
      "1 4380 cells 35 29 10\n1 4380 state\n1 4400 coin\n1 4430 cells 35 29 10\n1 4430 state\n1 4440 start\n"
      "1 4460 state\n1 4460 records\n1 4460 cells 35 29 10\n1 4650 switches 0xef 0xff\n1 4655 switches 0xff 0xff\n"
      "1 5550 state\n1 5550 records\n1 5550 block\n1 5560 quit\n"
      "2 5 options 5 0 2\n2 10 load\n2 100 coinage 0\n2 120 resume\n2 130 coin\n2 160 state\n2 200 cells 35 29 10\n"
      "2 400 state\n2 410 capture\n2 420 quit\n";
  const testsupport::ShellResult r = Drive(s, 2, steps, "@170\n3 start\n", "--frames 6000");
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
  EXPECT_NE(states[2].find("game=3 p1=14 p2=0 started=1 scene=1 "), std::string::npos) << states[2];
  EXPECT_NE(states[3].find("game=3 p1=14 p2=0 started=1 scene=2 "), std::string::npos) << states[3];
  EXPECT_NE(states[4].find("credits=1 game=2 "), std::string::npos) << states[4];
  EXPECT_NE(states[5].find("credits=0 game=3 p1=14 p2=0 started=1 scene=2 "), std::string::npos) << states[5];

  // Both records as the start leaves them: player 1 in play, player numbers
  // 0 and 1, each record's partner word the other record's short address,
  // the per-stage values, no score; the lives a game gives from lives index 3.
  const std::vector<std::string> records = Lines(r.out, "records");
  ASSERT_EQ(records.size(), 2u) << r.out;
  EXPECT_EQ(records[0],
            "frame=4460 state=0e/00 number=00/01 partner=8cd8/8708 stage=01/01 score=00000000/00000000 lives=4");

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
// spawn schedule sends in and collects it, then is hit: the stock goes down
// and the ship flies in again.
TEST(AlderGame, AScriptedGameFliesInFiresCollectsAndLosesALife) {
  Scratch s;
  const std::string steps =
      "1 50 coinage 0\n1 100 coin\n1 140 start\n1 180 ship 0\n1 240 ship 0\n1 300 shots\n1 370 shots\n"
      "1 760 ship 0\n1 800 hit 0\n1 810 ship 0\n1 880 ship 0\n1 940 ship 0\n";
  const testsupport::ShellResult r = Drive(s, 1, steps, "@240\n20 down\n@260\n120 cross\n", "--frames 960");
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
  // The item: 100 points and one point of the gauge.
  EXPECT_NE(ships[2].find("y=124 "), std::string::npos) << ships[2];
  EXPECT_NE(ships[2].find(" score=00000100 gauge=1"), std::string::npos) << ships[2];
  // The hit: death, then the entry again with one ship fewer in stock.
  EXPECT_NE(ships[3].find(" state=4 "), std::string::npos) << ships[3];
  EXPECT_NE(ships[4].find(" state=0 sub=4 "), std::string::npos) << ships[4];
  EXPECT_NE(ships[4].find(" stock=1 "), std::string::npos) << ships[4];
  EXPECT_NE(ships[5].find("player=14 state=2 "), std::string::npos) << ships[5];
}

// ---- The continue sequence and the staff roll, with golden pictures ----------------------------

// A whole frame against its golden picture in tests/goldens;
// ALDER_GOLDEN_UPDATE=1 rewrites the picture from the run.
void CheckGoldenFrame(const std::string& name, const std::vector<uint32_t>& frame) {
  constexpr int kW = 480, kH = 272;
  ASSERT_EQ(frame.size(), size_t(kW * kH)) << name << ": no frame";
  const std::string path = std::string(AC_GOLDEN_DIR) + "/" + name + ".png";
  if (std::getenv("ALDER_GOLDEN_UPDATE") != nullptr) testsupport::WriteRgbaPng(path, kW, kH, frame);
  std::vector<uint32_t> golden;
  int w = 0, h = 0;
  std::string err;
  ASSERT_TRUE(aimwrite::ReadPng(path, golden, w, h, err)) << name << ": " << err;
  ASSERT_EQ(w, kW);
  ASSERT_EQ(h, kH);
  int differ = 0;
  for (size_t i = 0; i < frame.size(); ++i) differ += (golden[i] & 0xFFFFFF) != (frame[i] & 0xFFFFFF);
  EXPECT_EQ(differ, 0) << name << ": pixels differ from the golden picture";
}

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

  CheckGoldenFrame("alder_continue_panels", ReadFrame(s.dir + "/ms/SNAP1.RAW"));
  CheckGoldenFrame("alder_staff_roll", ReadFrame(s.dir + "/ms/SNAP2.RAW"));
}

}  // namespace
