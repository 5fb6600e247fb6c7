// Whole runs of the sequoia module on the tests' disc: the loading screen,
// the title, the ranking, the demo and the title scroll at their
// timings, the same frames on two runs; START on the title opens the start
// confirmation, whose first item counts a credit and starts player 1's
// game, and whose second opens the wireless entry with SEQUOIA's lobby
// form; START during the demo resets to the title; the display input moves
// the score panel out of and back into the layout. Runs of sequoia_driven:
// the title in each screen mode, the stage select, the game's pause menu,
// its key configuration and quit question, against the golden images in
// tests/goldens (SEQUOIA_GOLDEN_UPDATE=1 rewrites them). Two sequoia_net
// consoles meet, exchange their settings, score blocks and rankings, and
// set wireless play up in the same frame with the same counters and random
// bytes; two play a game in step, one craft continuing through the join
// handshake, the other's player quitting, and the host records both scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "net_consoles.h"
#include "program_net_runs.h"
#include "platform/image_file.h"
#include "titles/sequoia/tests/whole_game.h"
#include "whole_runs.h"

namespace {

using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = kBin + "/../test_disc";

testsupport::ShellResult RunModule(const Scratch& s, const std::string& module, const std::string& options,
                             const std::string& env = "") {
  return testsupport::RunShell(env + Quoted(module) + " --headless --disc " + Quoted(kDisc) + " --memstick " +
                                   s.Arg("ms") + " " + options,
                               s.dir + "/stderr.txt");
}

std::string Script(const Scratch& s, const std::string& pads) {
  std::ofstream(s.dir + "/pads.txt") << pads;
  return " --input " + s.Arg("pads.txt");
}

// The frame (the count of frame lines before it, plus one) at which each
// line beginning "sequoia: " was said, in order.
std::vector<std::pair<std::string, int>> Said(const std::string& out) {
  return testsupport::SaidAtFrames(out, "sequoia: ");
}

// The frame of the nth saying of `what` (-1: never).
int At(const std::vector<std::pair<std::string, int>>& said, const std::string& what, int nth = 0) {
  for (const auto& [line, frame] : said) {
    if (line == what && nth-- == 0) return frame;
  }
  return -1;
}

std::vector<uint32_t> Picture(const std::string& png) {
  std::vector<uint32_t> rgba;
  int w = 0, h = 0;
  std::string error;
  EXPECT_TRUE(pf::ReadPng(png, rgba, w, h, error)) << png << ": " << error;
  return rgba;
}

int Lit(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += (px[size_t(y) * testsupport::kFrameW + size_t(x)] & 0xFFFFFF) != 0;
  }
  return n;
}

std::string Frame(const Scratch& s, int n) {
  char name[40];
  std::snprintf(name, sizeof name, "/frames/frame_%06d.png", n);
  return s.dir + name;
}

void CheckGolden(const Scratch& s, int n, const std::string& name) {
  testsupport::ExpectSameAsGolden(Frame(s, n), std::string(AC_GOLDEN_DIR) + "/" + name + ".png",
                                  "SEQUOIA_GOLDEN_UPDATE", name);
}

std::string Dumps(const Scratch& s, int every) {
  std::filesystem::create_directories(s.dir + "/frames");
  return " --dump " + s.Arg("frames") + " --dump-every " + std::to_string(every);
}

TEST(SequoiaModule, TheAttractRunsAtItsTimingsAndTwoRunsShowTheSameFrames) {
  Scratch s;
  const std::string options = "--frames 2700 --frame-hash --log -";
  const auto a = RunModule(s, kBin + "/sequoia", options + Dumps(s, 100));
  ASSERT_EQ(a.status, 0) << a.err;
  const auto b = RunModule(s, kBin + "/sequoia", options);
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out));
  const auto said = Said(a.out);
  // Boot (6 frames), the title and the ranking; 180 + 300 frames later the
  // demo, which ends when a craft flies into a big formation and is shot
  // down, before its input script's 1,188 frames: after the explosion's
  // 117 frames the title scroll; its script (87 frames) and 120 + 300 more,
  // then the ranking again.
  const int title = At(said, "title");
  const int ranking = At(said, "ranking");
  const int demo = At(said, "demo");
  const int scroll = At(said, "title scroll");
  const int again = At(said, "ranking", 1);
  int down = At(said, "player 1 shot down");
  if (down < 0) down = At(said, "player 2 shot down");
  // After the loading screen's frames and the boot's 6.
  EXPECT_GE(title, 7);
  EXPECT_LE(title, 60);
  EXPECT_NEAR(ranking, title, 1);
  EXPECT_NEAR(demo - ranking, 480, 2);
  ASSERT_GT(down, demo);
  EXPECT_LT(down - demo, 1188);
  EXPECT_NEAR(scroll - down, 117, 2);
  EXPECT_NEAR(again - scroll, 87 + 420, 3);
  // The loading screen comes before the title.
  const std::vector<std::string> hashes = testsupport::FrameHashes(a.out);
  ASSERT_GT(hashes.size(), 300u);
  EXPECT_NE(hashes[1], hashes[299]);
  const auto titled = Picture(Frame(s, 300));
  const auto demoed = Picture(Frame(s, (demo / 100 + 2) * 100));
  EXPECT_GT(Lit(titled, 0, 0, 480, 272), 20000);
  EXPECT_NE(titled, demoed);
  // The demo plays the play task over its list from 0xA000: the take-off
  // at once, the music, then items, targets and small enemies.
  EXPECT_EQ(At(said, "event 2 at A001"), At(said, "event 93 at A000") + 2);
  for (const char* event : {"event 120 at A002", "event 126 at A010", "event 54 at A020", "event 128 at A030",
                            "event 68 at A038", "event 91 at A048"}) {
    EXPECT_GT(At(said, event), demo) << event;
    EXPECT_LT(At(said, event), scroll) << event;
  }
  // The craft fly by the demo's input over the scrolling stage, among the
  // objects the events brought; one of them burns out under a formation.
  CheckGolden(s, 1300, "sequoia_demo");
  EXPECT_NE(Picture(Frame(s, 1200)), Picture(Frame(s, 1300)));
}

TEST(SequoiaModule, TheConfirmationsFirstItemStartsPlayer1sGameThroughTheCreditTask) {
  Scratch s;
  const auto r = RunModule(s, kBin + "/sequoia", "--frames 900 --frame-hash --log -" + Script(s, "@300\n3 start\n@360\n3 cross\n"));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto said = Said(r.out);
  const int credit = At(said, "credit screen"), game = At(said, "game of player set 0");
  // Once the confirmation has closed.
  EXPECT_GE(credit, 360);
  EXPECT_LE(credit, 390);
  EXPECT_NEAR(game, credit, 1);
  // The play start turns into the event phase: stage 1's list from the
  // clock's 0xD0FF, its stage start holding the events, then the take-off.
  EXPECT_NEAR(At(said, "event 44 at D100"), game, 2);
  EXPECT_NEAR(At(said, "stage 1 start"), game, 4);
  EXPECT_GT(At(said, "event 2 at D508"), At(said, "stage 1 start") + 240);
}

TEST(SequoiaModule, StartDuringTheDemoResetsToTheTitle) {
  Scratch s;
  const auto r = RunModule(s, kBin + "/sequoia", "--frames 900 --frame-hash --log -" + Script(s, "@700\n3 start\n"));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto said = Said(r.out);
  ASSERT_GT(At(said, "demo"), 0);
  ASSERT_LT(At(said, "demo"), 700);
  const int pass = At(said, "pass 2");
  EXPECT_GE(pass, 700);
  EXPECT_LE(pass, 706);
  EXPECT_GT(At(said, "title", 1), pass);
}

TEST(SequoiaModule, TheWirelessItemOpensTheEntryWithTheTurnableLobby) {
  Scratch s;
  const auto r = RunModule(s, kBin + "/sequoia",
                     "--frames 560 --log -" + Dumps(s, 20) +
                         Script(s, "@300\n3 start\n@340\n3 down\n@360\n3 cross\n@480\n3 cross\n"));
  ASSERT_EQ(r.status, 0) << r.err;
  // The host's rules: the level, DIFFICULTY, the cheat, the screen's
  // direction and size.
  CheckGolden(s, 560, "sequoia_lobby_rules");
}

TEST(SequoiaModule, TheDisplayInputTakesTheScorePanelOutOfTheLayoutAndBack) {
  Scratch s;
  const auto r = RunModule(s, kBin + "/sequoia",
                     "--frames 520 --frame-hash --log -" + Dumps(s, 10) + Script(s, "@400\n2 select\n@460\n2 select\n"));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto said = Said(r.out);
  EXPECT_NEAR(At(said, "layout for orientation 0"), 402, 2);
  EXPECT_NEAR(At(said, "layout for orientation 1"), 462, 2);
  // The panel's "HIGH" lies right of the play area in orientation 1 only.
  EXPECT_NE(Picture(Frame(s, 390)), Picture(Frame(s, 440)));
}

// ---- sequoia_driven ----------------------------------------------------------------------------

TEST(SequoiaModule, TheTitleShowsInEachScreenMode) {
  for (int mode = 0; mode < 3; ++mode) {
    Scratch s("mode" + std::to_string(mode));
    const auto r = RunModule(s, kTestBin + "/sequoia_driven", "--frames 300" + Dumps(s, 300),
                       "SEQUOIA_SCREEN_MODE=" + std::to_string(mode) + " ");
    ASSERT_EQ(r.status, 0) << r.err;
    CheckGolden(s, 300, "sequoia_title_mode" + std::to_string(mode));
  }
}

// START and cross start a game: the stage select asks (YES), the choice
// goes from the best position 3 to 2, START; in the game, once the craft
// has taken off, L and R lose the pad: the pause; cross its menu;
// CONTROLLER SETTING; a code changed; the quit question on YES ends the
// game into a second pass.
constexpr const char* kDriven =
    "@300\n3 start\n@360\n3 cross\n@420\n3 cross\n@460\n3 left\n@500\n3 start\n@1400\n30 l r\n@1460\n3 cross\n"
    "@1500\n3 down\n@1520\n3 cross\n@1560\n3 right\n@1640\n3 start\n@1660\n3 start\n@1700\n3 down\n"
    "@1720\n3 cross\n@1760\n3 down\n@1780\n3 cross\n";

TEST(SequoiaModule, TheStageSelectPauseMenuKeyConfigurationAndQuit) {
  Scratch s;
  const auto r = RunModule(s, kTestBin + "/sequoia_driven", "--frames 1860 --frame-hash --log -" + Dumps(s, 10) +
                                                           Script(s, kDriven));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto said = Said(r.out);
  EXPECT_GT(At(said, "game of player set 0"), 360);
  // The stage select's choice, position 2: stage 4.
  EXPECT_GT(At(said, "stage 4 start"), 500);
  EXPECT_NEAR(At(said, "pass 2"), 1781, 3);
  CheckGolden(s, 480, "sequoia_stage_select");
  CheckGolden(s, 1490, "sequoia_pause_menu");
  CheckGolden(s, 1580, "sequoia_key_config");
  CheckGolden(s, 1770, "sequoia_quit_question");
}

// A game quit on the game's pause menu: the next pass begins with the
// shell's end-of-game screens (the results, the save question, yes), and
// when they close the pass's frames show its own pictures again (the
// credit screen over the title's logo), not the last picture of the game.
TEST(SequoiaModule, AfterTheEndOfGameScreensTheNextPassDrawsItsOwnFrames) {
  Scratch s;
  const std::string quit =
      "@300\n3 start\n@360\n3 cross\n@420\n3 cross\n@460\n3 left\n@500\n3 start\n@1400\n30 l r\n@1460\n3 cross\n"
      "@1500\n3 down\n@1520\n3 down\n@1540\n3 cross\n@1580\n3 down\n@1600\n3 cross\n@1900\n3 start\n@1960\n3 cross\n"
      "@2200\n3 left\n@2220\n3 cross\n";
  const auto r = RunModule(s, kTestBin + "/sequoia_driven", "--frames 2400 --frame-hash --log -" + Script(s, quit));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto said = Said(r.out);
  const int pass = At(said, "pass 2"), credit = At(said, "credit screen", 1);
  ASSERT_GT(pass, 1500);
  ASSERT_GT(credit, pass);
  const std::vector<std::string> hashes = testsupport::FrameHashes(r.out);
  ASSERT_GT(int(hashes.size()), credit + 20);
  EXPECT_NE(hashes[size_t(credit + 20)], hashes[size_t(pass - 2)]);
}

// A game at position 2 (stage 4) runs to its stage end (nothing is shot
// down: the rate falls short, the craft land for the stage's second pass
// and then go on), the results and the shell's question that creates the
// checkpoint (yes). In the next stage
// the shell's pause menu returns to the menu program (yes, no results over
// the checkpoint, the system data saved). Started again by the menu
// program, the start confirmation offers the checkpoint first, and the game
// resumes at the next position (stage 5) with the score the results gave.
constexpr const char* kToTheCheckpoint =
    "@300\n3 start\n@360\n3 cross\n@420\n3 cross\n@460\n3 left\n@500\n3 start\n"  // position 2
    "@5480\n3 left\n@5500\n3 cross\n"                                             // create the checkpoint
    "@5880\n3 start\n@5920\n2 down\n@5930\n2 down\n@5940\n2 down\n@5950\n2 down\n@5960\n2 down\n@5980\n3 cross\n"
    "@6080\n3 left\n@6100\n3 cross\n@6220\n3 cross\n@6380\n3 left\n@6400\n3 cross\n";  // to the menu program

TEST(SequoiaModule, ACheckpointSavedAtPosition2IsOfferedByTheNextStartAndResumesThere) {
  Scratch s;
  std::ofstream(s.dir + "/first.txt") << kToTheCheckpoint;
  std::ofstream(s.dir + "/second.txt") << "@300\n3 start\n@360\n3 cross\n";
  std::filesystem::create_directories(s.dir + "/frames");
  const auto r = testsupport::RunShell(
      testsupport::Frontend() + " --work " + s.Arg("work") + " sequoia_driven sequoia_driven" +
          " --start-option 2 --input=" + s.Arg("second.txt") + " --start-option 2 --frames=900" +
          " --start-option 2 --log=- --start-option 2 --frame-hash" +
          " --start-option 2 --dump=" + s.Arg("frames") + " --start-option 2 --dump-every=50" +
          " -- --headless --disc " + Quoted(kDisc) + " --memstick " + s.Arg("ms") + " --frames 6780 --log -" +
          " --frame-hash --input " + s.Arg("first.txt"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const size_t relaunch = r.out.find("frontend: sequoia_driven -> the menu program");
  ASSERT_NE(relaunch, std::string::npos) << r.out;
  const auto first = Said(r.out.substr(0, relaunch)), second = Said(r.out.substr(relaunch));
  ASSERT_GT(At(first, "stage 4 start"), 0);
  EXPECT_GT(At(first, "stage 4 end, result 1"), At(first, "stage 4 start"));
  EXPECT_GT(At(first, "stage 5 start"), At(first, "results of position 2"));
  EXPECT_TRUE(std::filesystem::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E001/SAVE.DAT"));
  // The second start: no stage select, straight to position 3.
  EXPECT_GT(At(second, "game of player set 0"), 300);
  EXPECT_NEAR(At(second, "stage 5 start"), At(second, "game of player set 0"), 4);
  EXPECT_EQ(At(second, "stage 4 start"), -1);
  CheckGolden(s, 350, "sequoia_start_continue");
  CheckGolden(s, 900, "sequoia_resumed_stage");
}

// The items and targets of the stage events, a row of each one's frames:
// the drops' ten items, the buoy, boat and mine targets, the special item,
// the small enemy, the bonus tokens, the blasts and the shots; the
// carrier's hatch opening, its craft's frames and the bomber's blocks.
TEST(SequoiaModule, TheItemsAndTargetsContactSheet) {
  Scratch s;
  const auto r = RunModule(s, kTestBin + "/sequoia_driven", "--frames 80" + Dumps(s, 20), "SEQUOIA_OBJECTS=sheet ");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Picture(Frame(s, 60)), Picture(Frame(s, 80)));  // laid out still
  CheckGolden(s, 80, "sequoia_objects_sheet");
}

// The players' craft: its banks, firing, with its shadow, on the deck and
// unfolding its wings, the somersault's poses and block, the wing craft and
// their explosion, the shots of the patterns (the beams in their three
// colours), the shot-down blast, the stage change's climb and its 3 x 2
// block.
TEST(SequoiaModule, ThePlayersContactSheet) {
  Scratch s;
  const auto r = RunModule(s, kTestBin + "/sequoia_driven", "--frames 80" + Dumps(s, 20), "SEQUOIA_OBJECTS=players ");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Picture(Frame(s, 60)), Picture(Frame(s, 80)));  // laid out still
  CheckGolden(s, 80, "sequoia_players_sheet");
}

// ---- sequoia_foes ------------------------------------------------------------------------------

// The enemy kinds stood before the player one at a time, each 50 frames
// after it came: the small planes (column, placed turner, trio, loopers,
// wing, chain, wave), the big enemies (event 25's, the turning enemy, the
// rotator), the sixteen terrain gun kinds with events, the formation and
// swooping fliers, the large planes, the bomber, the scenery, the carriers
// with their craft, and the bonus target with its markers.
TEST(SequoiaFoes, EachEnemyKindStandsBeforeThePlayerForTheirContactSheet) {
  Scratch s;
  const char* kKinds =
      "46\n69\n9\n122\n125\n94\n20\n25\n337\n244\n"
      "58\n104\n313\n286\n331\n272\n273\n304\n312\n131\n57\n302\n328\n321\n320\n271\n"
      "39\n12\n143\n83\n170\n89\n72\n76\n227\n192\n228\n246\n231\n"
      "79\n96\n19\n193\n167\n335\n137\n200\n285\n174\n108\n211\n207\n252\n132 133\n";
  std::filesystem::create_directories(s.dir + "/ms");
  std::ofstream(s.dir + "/ms/FOES.TXT") << kKinds;
  const auto r = RunModule(s, kTestBin + "/sequoia_foes",
                           "--frames 6200 --frame-hash --log -" + Dumps(s, 10) + Script(s, "@300\n3 start\n@360\n3 cross\n"));
  ASSERT_EQ(r.status, 0) << r.err;
  // The frame of each kind's coming, counted as Said counts.
  std::vector<int> came;
  std::istringstream in(r.out);
  int frames = 0;
  bool done = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("frame ", 0) == 0) ++frames;
    if (line.rfind("foes: kind ", 0) == 0) came.push_back(frames + 1);
    if (line.rfind("foes: done", 0) == 0) done = true;
  }
  ASSERT_EQ(came.size(), 54u) << r.out.substr(0, 2000);
  EXPECT_TRUE(done);
  // The play area's upper part of each (x 100-303, y 0-203), halved by
  // 2 x 2 means, nine a row.
  constexpr int kX = 100, kSide = 204, kCell = kSide / 2, kColumns = 9;
  const int rows = int(came.size() + kColumns - 1) / kColumns;
  std::vector<uint32_t> sheet(size_t(kColumns * kCell) * size_t(rows * kCell), 0xFF000000u);
  for (size_t k = 0; k < came.size(); ++k) {
    const std::vector<uint32_t> px = Picture(Frame(s, (came[k] + 50) / 10 * 10));
    ASSERT_EQ(px.size(), size_t(testsupport::kFrameW) * testsupport::kFrameH);
    const int ox = int(k % kColumns) * kCell, oy = int(k / kColumns) * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        uint32_t sum[4] = {};
        for (int d = 0; d < 4; ++d) {
          const uint32_t c = px[size_t(2 * y + d / 2) * testsupport::kFrameW + size_t(kX + 2 * x + d % 2)];
          for (int ch = 0; ch < 4; ++ch) sum[ch] += (c >> (8 * ch)) & 255;
        }
        uint32_t c = 0;
        for (int ch = 0; ch < 4; ++ch) c |= (sum[ch] / 4) << (8 * ch);
        sheet[size_t(oy + y) * size_t(kColumns * kCell) + size_t(ox + x)] = c;
      }
  }
  const std::string png = s.dir + "/foes_sheet.png";
  ASSERT_TRUE(pf::WritePng(png, sheet.data(), kColumns * kCell, rows * kCell));
  testsupport::ExpectSameAsGolden(png, std::string(AC_GOLDEN_DIR) + "/sequoia_foes_sheet.png",
                                  "SEQUOIA_GOLDEN_UPDATE", "sequoia_foes_sheet");
}

// ---- sequoia_bot ------------------------------------------------------------------------------

// The lines of the bot and of the game, and the search along them
// (game_lines.h).
using seqtest::GameLines;
using seqtest::Next;

// A one-player game played by a player of ours to its game over: the craft
// takes off, flies and fires each weapon it picks up, loops, makes its
// special attack and spins from a hit; stage 1's large ship is beaten: the
// somersault, the drift (scroll mode 1), the explosion (2), the escort's
// end and the fly off; the results with their refill, the taxi to the deck
// and the next stage; shot down, it continues and re-enters; shot down
// again, the countdown runs out, the game over and the initials. Two runs
// show the same frames.
TEST(SequoiaBot, AOnePlayerGameIsPlayedToTheInitialsByAPlayerOfOurs) {
  // Each run on a memory stick of its own: the first saves its checkpoint.
  Scratch s("first"), t("second");
  const std::string options = "--frames 8200 --frame-hash --log -";
  const auto a = RunModule(s, kTestBin + "/sequoia_bot", options);
  ASSERT_EQ(a.status, 0) << a.err;
  const auto b = RunModule(t, kTestBin + "/sequoia_bot", options);
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out));
  const std::vector<std::string> l = GameLines(a.out);
  const size_t takeoff = Next(l, "state 14 to 16"), flying = Next(l, "state 16 to 2", takeoff);
  ASSERT_LT(flying, l.size());
  // Each weapon picked up is fired.
  for (size_t i = Next(l, "weapon "); i < l.size(); i = Next(l, "weapon ", i + 1)) {
    const std::string w = l[i].substr(7, l[i].find(' ', 7) - 7);
    EXPECT_LT(Next(l, "fired weapon " + w + " ", i), l.size()) << l[i];
  }
  EXPECT_LT(Next(l, "fired weapon 0 "), l.size());
  const size_t loop = Next(l, "loop", flying);
  EXPECT_LT(Next(l, "state 2 to 10", loop), Next(l, "ship beaten"));
  EXPECT_LT(Next(l, "special "), l.size());
  EXPECT_LT(Next(l, "spin"), l.size());
  // The large ship of stage 1.
  const size_t beaten = Next(l, "ship beaten");
  ASSERT_LT(beaten, l.size());
  EXPECT_EQ(Next(l, "scroll mode 1", beaten - 1), beaten + 1);
  const size_t somersault = Next(l, "state 2 to 10", beaten - 1);
  EXPECT_LE(somersault, beaten + 1);
  const size_t explodes = Next(l, "scroll mode 2", beaten);
  const size_t flies_off = Next(l, "state 2 to 12", explodes);
  const size_t end1 = Next(l, "stage 1 end, result 0", flies_off);
  ASSERT_LT(end1, l.size());
  EXPECT_LT(Next(l, "state 10 to 2", somersault), flies_off);
  // The results, their refill, the taxi and the next stage.
  const size_t results = Next(l, "results of position 0", end1);
  EXPECT_LT(Next(l, "refill from", results), Next(l, "stage 2 start"));
  EXPECT_LT(Next(l, "taxi at", results), Next(l, "stage 2 start"));
  const size_t stage2 = Next(l, "stage 2 start", results);
  ASSERT_LT(stage2, l.size());
  // Shot down, a continue, the re-entry; shot down again, the game over.
  const size_t down = Next(l, "state 2 to 4", stage2);
  const size_t cont = Next(l, "continue", down);
  const size_t reentry = Next(l, "state 0 to 6", cont);
  EXPECT_LT(Next(l, "state 6 to 2", reentry), l.size());
  const size_t down2 = Next(l, "state 2 to 4", reentry);
  const size_t initials = Next(l, "initials at", down2);
  const size_t over = Next(l, "game over at", initials);
  ASSERT_LT(over, l.size()) << a.out.substr(0, 4000);
  // The credit's best (the score before the continue) entered as BOT.
  EXPECT_EQ(l[over].find(", best 0"), std::string::npos) << l[over];
}

// The whole game played by the player of ours with his energy kept from
// the first position on (the stick's BOT.TXT): the ten stage positions one
// after the other, every enemy kind met, the ending with its picture of 82
// objects and its sounds 50, 44 and 51, the initials entry and the
// attract's ranking with his entry; a contact sheet of every 1,000th frame
// and the ranking's. Two runs, each on a fresh memory stick, show the same
// frames and say the same lines whatever they capture: the first hashes
// every frame and dumps, the second hashes only new pictures.
TEST(SequoiaBot, TheWholeGameIsPlayedThroughTheTenPositionsToTheEndingAndTheRanking) {
  Scratch s("first"), t("second");
  for (const Scratch* m : {&s, &t}) {
    std::filesystem::create_directories(m->dir + "/ms");
    std::ofstream(m->dir + "/ms/BOT.TXT") << "energy kept from position 1\n";
  }
  const auto a = RunModule(s, kTestBin + "/sequoia_bot", "--frames 52000 --frame-hash --log -" + Dumps(s, 250));
  ASSERT_EQ(a.status, 0) << a.err;
  const auto b = RunModule(t, kTestBin + "/sequoia_bot", "--frames 52000 --picture-hash --log -");
  ASSERT_EQ(b.status, 0) << b.err;
  seqtest::ExpectSameFramesAndLines(a.out, b.out, 52000);
  const std::vector<std::string> l = GameLines(a.out);
  size_t at = 0;
  for (const char* stage : {"1", "2", "4", "5", "6", "8", "11", "13", "14", "15"}) {
    at = Next(l, std::string("stage ") + stage + " start", at);
    ASSERT_LT(at, l.size()) << stage;
  }
  for (int position = 0; position < 9; ++position)
    EXPECT_LT(Next(l, "results of position " + std::to_string(position)), l.size()) << position;
  // Every kind: each family's events, each gun kind with an event, the big
  // enemies, the bomber, the carriers and the bonus targets.
  for (const int id : {46, 69, 9, 122, 125, 94, 20, 25, 337, 338, 244, 243, 58, 104, 313, 286, 331, 272, 273, 304,
                       312, 131, 57, 302, 328, 321, 320, 271, 39, 12, 143, 83, 170, 89, 72, 76, 227, 192, 228,
                       246, 231, 232, 79, 96, 193, 167, 19, 335, 137, 285, 174, 207, 252, 132, 133, 249, 250, 296,
                       297})
    EXPECT_LT(Next(l, "meets event " + std::to_string(id) + " "), l.size()) << id;
  seqtest::ExpectTheEndingToTheGameOver(l, at, 82, {50, 44, 51});
  // The frame of the attract's last ranking after the game (past the
  // shell's end-of-game screens), its frame lines counted.
  int frames = 0, over_at = -1, ranking_at = -1;
  std::istringstream in(a.out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("frame ", 0) == 0) ++frames;
    if (line.rfind("bot: game over", 0) == 0) over_at = frames;
    if (over_at >= 0 && line == "sequoia: ranking") ranking_at = frames + 1;
  }
  ASSERT_GT(ranking_at, over_at + 1000);
  std::vector<std::string> shown;
  for (int f = 1000; f < over_at; f += 1000) shown.push_back(Frame(s, f));
  shown.push_back(Frame(s, (ranking_at + 250 + 249) / 250 * 250));
  const std::string sheet = s.dir + "/whole_game_sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 9, shown, 0, s.dir + "/sheet.txt", 4), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/sequoia_whole_game_sheet.png",
                                  "SEQUOIA_GOLDEN_UPDATE", "sequoia_whole_game_sheet");
}

// ---- Two consoles ------------------------------------------------------------------------------

using seqnet::kLobbyEnd;
using seqnet::Pads;

// An 80-byte ranking of five {score, name} entries, then player 1's circle
// word.
std::string Own(std::vector<std::pair<uint32_t, const char*>> rows, uint8_t circle) {
  std::string b(81, '\0');
  for (size_t i = 0; i < rows.size(); ++i) {
    uint32_t v = rows[i].first;
    for (int d = 7; d >= 0; --d, v /= 10) b[16 * i + size_t(d)] = char(v % 10);
    for (size_t k = 0; k < 3; ++k) b[16 * i + 8 + k] = char(rows[i].second[k] - 'A' + 10);
    for (size_t k = 11; k < 16; ++k) b[16 * i + k] = 36;
  }
  b[80] = char(circle);
  return b;
}

std::string Console(const Scratch& s, int n, int frames, const testsupport::Meeting& meet, bool live = false) {
  return seqnet::Console(s, "sequoia_net", n, frames, meet, live);
}

std::vector<std::string> NetLines(const std::string& out) {
  std::vector<std::string> v;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("net test: ", 0) == 0) v.push_back(line);
  }
  return v;
}

// The pictures shown between the linked game's start and the set-up of
// wireless play.
long PicturesBeforeSetUp(const std::string& out) {
  std::istringstream in(out);
  long n = -1;
  for (std::string line; std::getline(in, line);) {
    if (line == "net: linked game starts") n = 0;
    else if (line == "sequoia: wireless play set up") return n;
    else if (n >= 0 && line.rfind("picture ", 0) == 0) ++n;
  }
  return -2;
}

TEST(SequoiaNet, TwoConsolesExchangeTheirBlocksAndSetPlayUpInTheSameFrame) {
  Scratch s;
  const int frames = 3000;
  for (int n : {1, 2}) {
    const std::string k = std::to_string(n);
    std::filesystem::create_directories(s.dir + "/ms" + k);
    std::ofstream(s.dir + "/pad" + k) << Pads(n);
  }
  std::ofstream(s.dir + "/ms1/OWN.BIN", std::ios::binary)
      << Own({{50000, "HOS"}, {40000, "HHH"}, {30000, "HOA"}, {2000, "HOB"}, {1000, "HOC"}}, 1);
  std::ofstream(s.dir + "/ms2/OWN.BIN", std::ios::binary)
      << Own({{45000, "CLI"}, {35000, "CCC"}, {25000, "CLA"}, {3000, "CLB"}, {500, "CLC"}}, 3);
  const testsupport::Meeting meet = testsupport::Meeting::Folder(s.dir + "/net");
  const std::string cmd = Console(s, 1, frames, meet) + " & ( for i in $(seq 1200); do " +
                          meet.OnTheAir(1, s.dir + "/out1") + " && break; sleep 0.05; done; " +
                          Console(s, 2, frames, meet) + " ) & wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const testsupport::NodeRun a = testsupport::ReadNodeRun(s.dir, 1), b = testsupport::ReadNodeRun(s.dir, 2);
  ASSERT_EQ(testsupport::LinkedRunTrouble(a), "");
  ASSERT_EQ(testsupport::LinkedRunTrouble(b), "");
  // Both play the host's level with the merged ranking, and each console's
  // player 2 has the client's circle (word 3: M.CRASH, code 2).
  const std::vector<std::string> want = {
      "net test: level 1 flags 9",
      "net test: ranking 50000 HOS 45000 CLI 40000 HHH 35000 CCC 30000 HOA",
      "net test: circle 0 2",
      "net test: counters 1 0 random 2 6 10 14 22 26 34 38",
  };
  EXPECT_EQ(NetLines(a.out), want) << a.out.substr(0, 3000);
  EXPECT_EQ(NetLines(b.out), want) << b.out.substr(0, 3000);
  EXPECT_NE(a.out.find("sequoia: game of player set 2"), std::string::npos);
  EXPECT_NE(b.out.find("sequoia: game of player set 2"), std::string::npos);
  EXPECT_EQ(PicturesBeforeSetUp(a.out), PicturesBeforeSetUp(b.out));
  EXPECT_GE(PicturesBeforeSetUp(a.out), 0);
}

// The pictures a console showed from its line `from` on (the first line
// that begins so) to its line `to`, a picture shown again counted once.
std::vector<std::string> PicturesBetween(const std::string& out, const std::string& from, const std::string& to) {
  std::vector<std::string> v;
  std::istringstream in(out);
  bool on = false;
  for (std::string line; std::getline(in, line);) {
    if (!on && line.rfind(from, 0) == 0) on = true;
    else if (on && line.rfind(to, 0) == 0) break;
    if (!on || line.rfind("picture ", 0) != 0) continue;
    std::istringstream p(line.substr(8));
    std::string count, vblank, hash;
    p >> count >> vblank >> hash;
    if (v.empty() || v.back() != hash) v.push_back(hash);
  }
  return v;
}

// The first line of `out` that begins with `start` ("" when none).
std::string LineOf(const std::string& out, const std::string& start) {
  size_t at = out.rfind(start, 0) == 0 ? 0 : out.find("\n" + start);
  if (at == std::string::npos) return "";
  if (at != 0) ++at;
  return out.substr(at, out.find('\n', at) - at);
}

// Two consoles play a game of two in lock-step: the same pictures from the
// wireless game's start. Player 1's craft is lost: its countdown asks the
// wireless layer to join, the notice opens on the host's console, JOIN, and
// the craft re-enters. Player 2's craft is lost: QUIT on the client's
// notice; when its countdown and game over have run, the client leaves the
// linked game, and the host sees the link end with both players' scores
// recorded.
TEST(SequoiaNet, TwoConsolesPlayAGameInStepWithAJoinAndAQuit) {
  Scratch s;
  // Each console ends its run itself once its linked game has ended; the
  // count of blanks is a bound only (waiting for the other console costs
  // blanks as the machine's load has it).
  const int frames = kLobbyEnd + 40000;
  // Rankings of high scores, so that the quitting player's game over takes
  // no initials.
  const std::string own = Own({{90000, "AAA"}, {80000, "BBB"}, {70000, "CCC"}, {60000, "DDD"}, {59000, "EEE"}}, 1);
  for (int n : {1, 2}) {
    const std::string k = std::to_string(n);
    std::filesystem::create_directories(s.dir + "/ms" + k);
    std::ofstream(s.dir + "/ms" + k + "/LOBBY.TXT") << Pads(n);
    std::ofstream(s.dir + "/ms" + k + "/PLAY.TXT") << "down 0 1500\ndown 1 3300\n" << (n == 2 ? "notice quit\n" : "");
    std::ofstream(s.dir + "/ms" + k + "/OWN.BIN", std::ios::binary) << own;
  }
  const testsupport::Meeting meet = testsupport::Meeting::Folder(s.dir + "/net");
  const std::string cmd = Console(s, 1, frames, meet, true) + " & ( for i in $(seq 1200); do " +
                          meet.OnTheAir(1, s.dir + "/out1") + " && break; sleep 0.05; done; " +
                          Console(s, 2, frames, meet, true) + " ) & wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const testsupport::NodeRun a = testsupport::ReadNodeRun(s.dir, 1), b = testsupport::ReadNodeRun(s.dir, 2);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  // Both shot down in step, with the same scores.
  for (const char* down : {"net test: player 1 down", "net test: player 2 down"}) {
    ASSERT_NE(LineOf(a.out, down), "") << down;
    EXPECT_EQ(LineOf(a.out, down), LineOf(b.out, down));
  }
  // The join handshake on the host's console, the client's quit on its own.
  EXPECT_NE(a.out.find("net test: notice join"), std::string::npos);
  EXPECT_EQ(a.out.find("net test: notice quit"), std::string::npos);
  EXPECT_NE(b.out.find("net test: notice quit"), std::string::npos);
  const size_t joined = a.out.find("net test: notice join");
  EXPECT_LT(a.out.find("net: notice opens"), joined);
  // The craft back in play after the notice, in the same frame on both.
  const std::string back = LineOf(a.out, "net test: player 1 in play");
  EXPECT_LT(a.out.find("net: notice closed", joined), a.out.find(back));
  EXPECT_NE(back, "");
  EXPECT_EQ(back, LineOf(b.out, "net test: player 1 in play"));
  // The same pictures on both from the game's start until the host's notice
  // opened (a notice is a window of its own console).
  const std::vector<std::string> pa = PicturesBetween(a.out, "sequoia: wireless play set up", "net: notice opens");
  const std::vector<std::string> pb = PicturesBetween(b.out, "sequoia: wireless play set up", "net test: player 1 down");
  ASSERT_GT(pa.size(), 1000u);
  ASSERT_GE(pb.size(), pa.size() - 700);
  for (size_t g = 0; g < std::min(pa.size(), pb.size()); ++g) ASSERT_EQ(pa[g], pb[g]) << "picture " << g + 1;
  // The client leaves; the host sees the link end with both players' scores
  // as they were when their craft were lost.
  const std::string ended = LineOf(a.out, "net test: link ended");
  ASSERT_NE(ended, "") << a.out.substr(a.out.size() > 3000 ? a.out.size() - 3000 : 0);
  unsigned s1 = 0, s2 = 0;
  ASSERT_EQ(std::sscanf(ended.c_str(), "net test: link ended, scores %u %u", &s1, &s2), 2) << ended;
  const std::string d2 = LineOf(a.out, "net test: player 2 down");
  EXPECT_EQ(s2, unsigned(std::stoul(d2.substr(d2.rfind(' ') + 1))));
  EXPECT_GT(s1, 0u) << LineOf(a.out, "net test: player 1 down") << "\n" << back;
}

}  // namespace
