// Whole-module runs of ALDER's game with the driver beside it (the
// alder_driven module), through the menu program's stand-in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell_run.h"
#include "titles/alder/tests/module_run.h"

namespace {

using alderrun::kBin;
using alderrun::kDisc;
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

// The lines of the output that begin with `what`, without it.
std::vector<std::string> Lines(const std::string& out, const std::string& what) {
  std::vector<std::string> v;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(what + " ", 0) == 0) v.push_back(line.substr(what.size() + 1));
  return v;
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
// captured then is the same block.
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
  EXPECT_EQ(blocks[1], blocks[0]);
}

// Large enemies in a game: the driver places stage 1's and stage 2's as the
// stage placement would. They run, stop the scroll and carry their parts
// in the running module, with its data checks and drawing.
TEST(AlderGame, PlacedLargeEnemiesRunInAStage) {
  Scratch s;
  const std::string steps =
      "1 100 coinage 0\n1 200 coin\n1 240 start\n1 500 place 14 0 448 128\n1 502 large\n1 800 large\n"
      "1 810 place 11 0 480 176\n1 812 large\n";
  const testsupport::ShellResult r = Drive(s, 1, steps, "", "--frames 1000");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> large = Lines(r.out, "large");
  ASSERT_EQ(large.size(), 3u) << r.out;
  EXPECT_EQ(large[0], "frame=502 frozen=1 kinds=14,14,14,14,14,14,");
  EXPECT_EQ(large[1], "frame=800 frozen=1 kinds=14,14,14,14,14,14,") << "still fighting";
  EXPECT_NE(large[2].find("11,11,11,11,11,11,11,11,11,"), std::string::npos) << large[2];
}

}  // namespace
