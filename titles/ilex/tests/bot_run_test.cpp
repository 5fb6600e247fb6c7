// Whole games of ilex_bot (titles/ilex/tests/bot_module.cpp), who plays
// from the title as a person would: the opening, the first stage (its
// start list, the generators' waves, a guardian beaten; the bobbers, the
// hopper and the brute said as each first comes, the diver in the second
// stage, a sheet of them against its golden), its clear (the
// walk to the exit, the key, the gate, the clear text and bonus), the
// checkpoint's question, the map screen and the second stage; his deaths,
// the game over with its name entry and the continue screen; a run that starts at stage 5 with weapon 2 and goes
// back to stage 4; a run from stage 6 through the ending to the next
// loop's opening; the lamp and the turrets met in the caves; a checkpoint
// taken at the first stage's end resumed
// after the leave to the menu program and the relaunch through frontend. Each the same in two runs (what he says, the frames),
// against goldens. ILEX_GOLDEN_UPDATE=1 rewrites the golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "titles/ilex/tests/bot_runs.h"
#include "titles/ilex/tests/ilex_runs.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::kTestBin;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;
using ilexruns::Frame;
using botruns::BotRun;
using botruns::FirstFrame;
using botruns::RunBot;
using botruns::Said;

using botruns::kDisc;
const std::string kGoldens = AC_GOLDEN_DIR;

TEST(IlexBot, AWholeGameFromTheOpeningThroughTheFirstClearToTheGameOverTheNameEntryAndTheContinue) {
  Scratch s;
  const std::string asks = "score 12000\ncontinues 1\n";
  const BotRun first = RunBot(s, asks, 19000, " --dump " + s.Arg("frames") + " --dump-every 20");
  // The opening, then the first stage: its list, the generators' leapers
  // (type 9) twice in waves of two, the jumping guardian (type 8) killed on
  // his first life, the clear.
  ASSERT_FALSE(first.said.empty());
  EXPECT_EQ(first.said.front(), "opening 509 n=0");
  EXPECT_EQ(FirstFrame(first, "stage"), 986);
  int generated = 0;
  for (const std::string& l : Said(first, "kill")) generated += l.find("type=9 ") != std::string::npos;
  EXPECT_GE(generated, 4);
  const int clear = FirstFrame(first, "clear");
  ASSERT_GT(clear, 0);
  EXPECT_GT(FirstFrame(first, "dead"), clear);
  EXPECT_NE(std::find(first.said.begin(), first.said.end(), "kill " + std::to_string(clear - 87) + " type=8 slot=8"),
            first.said.end());
  // The second stage after the map screen; its deaths, the game over, the
  // name entry, the continue taken; the continued game's lives lost there
  // too, the second game over and its offer (which he lets run out).
  const int second = FirstFrame(first, "stage", clear);
  const std::vector<std::string> stages = Said(first, "stage");
  EXPECT_NE(std::find(stages.begin(), stages.end(), "stage " + std::to_string(second) + " n=1"), stages.end());
  EXPECT_EQ(Said(first, "over").size(), 2u);
  EXPECT_EQ(Said(first, "continue").size(), 2u);
  EXPECT_EQ(Said(first, "dead").size(), 7u);
  EXPECT_GT(FirstFrame(first, "dead", FirstFrame(first, "continue")), 0);
  EXPECT_EQ(Said(first, "clear").size(), 1u);
  const BotRun again = RunBot(s, asks, 19000);
  EXPECT_EQ(first.said, again.said);
  EXPECT_EQ(first.hashes, again.hashes);

  auto at20 = [](int f) { return f - f % 20; };
  // The gate opened by the clear text, the map screen, the name entry
  // with three letters, the continue screen's count.
  testsupport::ExpectSameAsGolden(Frame(s, at20(clear + 260)), kGoldens + "/ilex_stage_clear.png", "ILEX_GOLDEN_UPDATE",
                                  "the stage clear: the gate open, the clear text");
  testsupport::ExpectSameAsGolden(Frame(s, at20(second - 220)), kGoldens + "/ilex_map_screen.png", "ILEX_GOLDEN_UPDATE",
                                  "the map screen before the second stage");
  const int cont = FirstFrame(first, "continue");
  testsupport::ExpectSameAsGolden(Frame(s, at20(cont - 40)), kGoldens + "/ilex_bot_name_entry.png", "ILEX_GOLDEN_UPDATE",
                                  "the name entry with three letters");
  testsupport::ExpectSameAsGolden(Frame(s, at20(cont + 60)), kGoldens + "/ilex_continue.png", "ILEX_GOLDEN_UPDATE",
                                  "the continue screen's count");
  // The ordinary types of the first two stages (the leaper risen from its
  // mound), each said as it first
  // comes into view: a sheet of each seen, a second later, and its own
  // first kill exploding (the divers fly off unshot).
  std::vector<std::string> foes;
  for (int type : {1, 2, 4, 5, 9}) {
    int at = -1;
    for (const std::string& l : Said(first, "seen"))
      if (l.find(" type=" + std::to_string(type)) != std::string::npos) at = std::stoi(l.substr(5));
    ASSERT_GT(at, 0) << type;
    foes.push_back(Frame(s, at20(at + 30)));
    foes.push_back(Frame(s, at20(at + 90)));
    for (const std::string& l : Said(first, "kill")) {
      const int f = std::stoi(l.substr(5));
      if (f < at || l.find(" type=" + std::to_string(type) + " ") == std::string::npos) continue;
      foes.push_back(Frame(s, at20(f + 10)));
      break;
    }
  }
  ASSERT_EQ(testsupport::ContactSheet(s.dir + "/foes.png", 3, foes, 0, s.dir + "/foes.txt", 2), 0);
  testsupport::ExpectSameAsGolden(s.dir + "/foes.png", kGoldens + "/ilex_foes.png", "ILEX_GOLDEN_UPDATE",
                                  "the bobber, the diver, the hopper, the brute and the leaper in play, those shot exploding");
  const std::string sheet_dir = testsupport::kBin + "/../run/ilex_bot_game";
  fs::create_directories(sheet_dir);
  std::vector<std::string> frames = testsupport::DumpedFrames(s.dir + "/frames");
  std::vector<std::string> every;
  for (size_t i = 25; i < frames.size(); i += 8) every.push_back(frames[i]);
  EXPECT_EQ(testsupport::ContactSheet(sheet_dir + "/contact_sheet.png", 10, every, 0, s.dir + "/sheet.txt"), 0);
}

// With his lives and armour kept and the guardians sought out, he plays
// the whole game in one run, each stage cleared by its guardian's kill (the
// jumpers of stages 0-4, the last guardian, the castle's flier; the clear
// 86 or 87 frames after it): the key of the town's clear landing on his
// ground so that the caves follow, the fire fields' key taken up on its
// pillar, the climbs' keys up their ladders; in the second climb he shoots
// the flier that carries the axe, takes it and holds it to the last
// guardian, which yields to nothing else; then the ending, the next loop's
// opening and its first stage. On the way he meets every enemy type but
// 15 (which no stage places), the thrower (type 7) where his throws wore
// down the castle hall's standing block. The same in two runs.
TEST(IlexBot, WithLivesAndArmourKeptHePlaysAllSevenStagesTakesTheAxeAndReachesTheNextLoop) {
  Scratch s;
  const std::string asks = "lives 3\narmour 1\nfight 1\n";
  const int frames = 34000;
  const BotRun first = RunBot(s, asks, frames);
  struct Stage {
    int type, gap;  // the guardian whose kill clears it, the clear's frames after it
  } stages[] = {{8, 87}, {8, 87}, {8, 87}, {8, 87}, {8, 87}, {13, 86}, {6, 87}};
  int from = 0;
  for (int stage = 0; stage < 7; ++stage) {
    const int entry = FirstFrame(first, "stage", from);
    ASSERT_GT(entry, 0) << stage;
    EXPECT_NE(std::find(first.said.begin(), first.said.end(), "stage " + std::to_string(entry) + " n=" + std::to_string(stage)),
              first.said.end());
    const int clear = FirstFrame(first, "clear", entry);
    ASSERT_GT(clear, 0) << stage;
    int kill = -1;
    const std::string type = " type=" + std::to_string(stages[stage].type) + " ";
    for (const std::string& l : Said(first, "kill"))
      if (l.find(type) != std::string::npos && std::stoi(l.substr(5)) > entry) kill = kill < 0 ? std::stoi(l.substr(5)) : kill;
    EXPECT_EQ(kill, clear - stages[stage].gap) << stage;
    if (stage == 5) {
      // The axe taken in this stage, before the last guardian's kill, and
      // held to it.
      int axe = -1, held = -1;
      for (const std::string& l : Said(first, "weapon")) {
        const int at = std::stoi(l.substr(7));
        if (at < entry || at > kill) continue;
        held = std::stoi(l.substr(l.find(" w=") + 3));
        if (held == 3 && axe < 0) axe = at;
      }
      EXPECT_GT(axe, entry);
      EXPECT_EQ(held, 3);
    }
    from = clear;
  }
  const int ending = FirstFrame(first, "ending", from);
  ASSERT_GT(ending, from);
  const int opening = FirstFrame(first, "opening", ending);
  ASSERT_GT(opening, ending);
  const int next = FirstFrame(first, "stage", opening);
  EXPECT_NE(std::find(first.said.begin(), first.said.end(), "stage " + std::to_string(next) + " n=0"), first.said.end());
  std::set<int> met;
  for (const std::string& l : Said(first, "seen")) met.insert(std::stoi(l.substr(l.find(" type=") + 6)));
  for (int type = 0; type <= 18; ++type) EXPECT_TRUE(type == 15 || met.count(type)) << "never met type " << type;
  const BotRun again = RunBot(s, asks, frames);
  EXPECT_EQ(first.said, again.said);
  EXPECT_EQ(first.hashes, again.hashes);
}

// From a later stage, with lives and armour kept and the guardian sought
// out, he kills its guardian himself, the clear 87 frames later: the
// first climb's jumper (type 8; in its clear up the ladder to the key on
// the floor above, then stage 5), the castle's flier (type 6, after the
// hall's standing block worn down; the ending, the next loop's opening and
// its first stage); the same in two runs.
TEST(IlexBot, WithLivesAndArmourKeptHeKillsTheFirstClimbsJumperAndTheCastlesFlier) {
  struct Case {
    int stage, frames, type, slot, next;
  } cases[] = {{4, 7200, 8, 4, 5}, {6, 6800, 6, 1, 0}};
  for (const Case& c : cases) {
    Scratch s;
    const std::string asks = "stage " + std::to_string(c.stage) + "\nlives 3\narmour 1\nfight 1\n";
    const BotRun first = RunBot(s, asks, c.frames);
    const int clear = FirstFrame(first, "clear");
    ASSERT_GT(clear, 0) << c.stage;
    EXPECT_NE(std::find(first.said.begin(), first.said.end(), "clear " + std::to_string(clear) + " n=" + std::to_string(c.stage)),
              first.said.end());
    const std::string kill = "kill " + std::to_string(clear - 87) + " type=" + std::to_string(c.type) + " slot=" + std::to_string(c.slot);
    EXPECT_NE(std::find(first.said.begin(), first.said.end(), kill), first.said.end()) << kill;
    const int ending = FirstFrame(first, "ending", clear);
    if (c.stage == 6) {
      ASSERT_GT(ending, clear);
      EXPECT_GT(FirstFrame(first, "opening", ending), ending);
    } else {
      EXPECT_EQ(ending, -1);
    }
    const int next = FirstFrame(first, "stage", clear);
    EXPECT_NE(std::find(first.said.begin(), first.said.end(), "stage " + std::to_string(next) + " n=" + std::to_string(c.next)),
              first.said.end()) << c.stage;
    const BotRun again = RunBot(s, asks, c.frames);
    EXPECT_EQ(first.said, again.said) << c.stage;
    EXPECT_EQ(first.hashes, again.hashes) << c.stage;
  }
}

// Stage 5 cleared with weapon 2: message 50, then stage 4 again.
TEST(IlexBot, StageFiveClearedWithWeaponTwoSendsTheGameBackToStageFour) {
  Scratch s;
  const std::string asks = "stage 5\nweapon 2\nbeat 4\n";
  const BotRun first = RunBot(s, asks, 2400);
  const std::vector<std::string> stages = Said(first, "stage");
  ASSERT_GE(stages.size(), 2u);
  EXPECT_NE(stages[0].find(" n=5"), std::string::npos) << stages[0];
  EXPECT_NE(stages[1].find(" n=4"), std::string::npos) << stages[1];
  const int clear = FirstFrame(first, "clear");
  ASSERT_GT(clear, 0);
  EXPECT_GT(FirstFrame(first, "stage", clear) - clear, 240);  // the message's 240 frames and the set-up
  EXPECT_EQ(first.said, RunBot(s, asks, 2400).said);
}

// Stage 6 entered by the second opening; its guardian beaten: message 44,
// the ending's scene and texts, then stage 0 with the next loop's opening.
TEST(IlexBot, StageSixsClearRunsTheEndingAndTheNextLoopsOpening) {
  Scratch s;
  const std::string asks = "stage 6\nbeat 6\n";
  const BotRun first = RunBot(s, asks, 5200, " --dump " + s.Arg("frames") + " --dump-every 20");
  const int clear = FirstFrame(first, "clear"), ending = FirstFrame(first, "ending");
  ASSERT_GT(clear, 0);
  ASSERT_GE(ending, clear + 300);  // message 44's 300 frames
  const std::vector<std::string> openings = Said(first, "opening");
  ASSERT_EQ(openings.size(), 2u);
  EXPECT_GT(FirstFrame(first, "opening", ending), ending + 1140);  // the three texts' waits
  const BotRun again = RunBot(s, asks, 5200);
  EXPECT_EQ(first.said, again.said);
  EXPECT_EQ(first.hashes, again.hashes);
  testsupport::ExpectSameAsGolden(Frame(s, ending - ending % 20 + 1000), kGoldens + "/ilex_ending.png",
                                  "ILEX_GOLDEN_UPDATE", "the ending's scene, the hearts rising");
}

// The caves (stage 2) hold the lamp, the turrets and the carrier, and from
// their sixth screen the wave fliers: he says when each first comes into
// view; a sheet of them in play (seen, attacking, exploding) against its
// golden; the same in two runs. (Lives and armour kept and fighting as in
// the whole game: a plain walk dies at the caves' pits before the fliers.)
TEST(IlexBot, InTheCavesHeMeetsTheLampTheTurretsTheCarrierAndTheWaveFlierAndSaysSo) {
  Scratch s;
  const std::string asks = "stage 2\nlives 3\narmour 1\nfight 1\n";
  const BotRun first = RunBot(s, asks, 3600, " --dump " + s.Arg("frames") + " --dump-every 10");
  std::vector<int> seen;
  for (int type : {14, 16, 18, 0, 3}) {
    int at = -1;
    for (const std::string& l : Said(first, "seen"))
      if (l.find(" type=" + std::to_string(type)) != std::string::npos) at = std::stoi(l.substr(5));
    EXPECT_GT(at, 0) << type;
    seen.push_back(at);
  }
  const BotRun again = RunBot(s, asks, 3600);
  EXPECT_EQ(first.said, again.said);
  EXPECT_EQ(first.hashes, again.hashes);
  auto at10 = [](int f) { return f - f % 10; };
  std::vector<std::string> shots;
  for (size_t k = 0; k < seen.size(); ++k) {
    const int kill = FirstFrame(first, "kill", seen[k]);
    shots.push_back(Frame(s, at10(seen[k] + 30)));
    if (kill > 0) shots.push_back(Frame(s, at10(kill + 10)));
  }
  const std::string sheet = s.dir + "/fixed_enemies.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, shots, 0, s.dir + "/sheet.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, kGoldens + "/ilex_lamp_turrets.png", "ILEX_GOLDEN_UPDATE",
                                  "the lamp, the turrets, the carrier and the wave flier in view, those shot exploding");
}

// A run for a sheet, dumped every tenth frame, and the same in a second
// run; `At` names the dumped frame of a frame (the tenth at or before it).
struct SheetRun {
  BotRun run;
  std::string dir;
  std::string At(int frame) const {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", frame - frame % 10);
    return dir + name;
  }
};
SheetRun RunForSheet(const Scratch& s, const std::string& asks, int frames, const std::string& name) {
  SheetRun r{RunBot(s, asks, frames, " --dump " + s.Arg(name) + " --dump-every 10"), s.dir + "/" + name};
  const BotRun again = RunBot(s, asks, frames);
  EXPECT_EQ(r.run.said, again.said) << asks;
  EXPECT_EQ(r.run.hashes, again.hashes) << asks;
  return r;
}
// The frame of the first line `what FRAME type=TYPE...` (a kill's or a
// release's slot after it), or -1.
int FirstOfType(const BotRun& run, const std::string& what, int type) {
  const std::string t = " type=" + std::to_string(type);
  for (const std::string& l : Said(run, what)) {
    const size_t at = l.find(t);
    if (at != std::string::npos && (at + t.size() == l.size() || l[at + t.size()] == ' ')) return std::stoi(l.substr(what.size() + 1));
  }
  return -1;
}

// The guardians' fights: the flier over the castle's hall (stage 6), and
// from the climbs' tops (his start moved there) the segmented creature
// with the jumper beside it, which he kills (stage 4), and the last
// guardian behind its shield with its escort (stage 5): a sheet of each in
// view, a few seconds on, and its first kill or his first blow, against
// its golden; the same in two runs.
TEST(IlexBot, TheGuardiansFightsOnASheet) {
  Scratch s;
  struct Fight {
    std::string asks;
    int frames;
    std::vector<int> types;
  } fights[] = {{"stage 6\n", 3000, {6}}, {"stage 4\ntop 1\n", 1700, {12, 8}}, {"stage 5\ntop 1\nweapon 3\n", 1700, {13}}};
  std::vector<std::string> shots;
  for (size_t k = 0; k < std::size(fights); ++k) {
    const Fight& f = fights[k];
    const SheetRun r = RunForSheet(s, f.asks, f.frames, "frames" + std::to_string(k));
    const int seen = FirstOfType(r.run, "seen", f.types[0]);
    ASSERT_GT(seen, 0) << f.asks;
    for (int later : {30, 120}) shots.push_back(r.At(seen + later));
    int end = -1;
    for (const std::string& l : r.run.said) {
      const bool kill = l.rfind("kill ", 0) == 0 && l.find(" type=" + std::to_string(f.types.back()) + " ") != std::string::npos;
      if (kill || l.rfind("blow ", 0) == 0) {
        end = std::stoi(l.substr(5));
        break;
      }
    }
    ASSERT_GT(end, seen) << f.asks;
    shots.push_back(r.At(end + 10));
  }
  const std::string sheet = s.dir + "/guardians.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, shots, 0, s.dir + "/sheet.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, kGoldens + "/ilex_guardians.png", "ILEX_GOLDEN_UPDATE",
                                  "the flier, the segmented creature with the jumper and the last guardian in their fights");
}

// The thrower, the leaper, the climber and the dropper in play, with lives
// and armour kept and fighting as in the whole game: in the castle's hall
// his throws wear the standing block down and at its fifteenth hit the
// thrower (type 7) comes out where it stands, blinks, throws its spell at
// him and is shot; the first stage's leapers (type 9) rise from their
// mounds; the fire fields' climber (type 10) and droppers (type 11) by its
// start. A sheet of each soon after it is seen, just before his first
// kill of it and that kill exploding, against its golden; each run the
// same twice.
TEST(IlexBot, TheThrowerOutOfAWornBlockTheLeaperTheClimberAndTheDropperOnASheet) {
  Scratch s;
  struct Run {
    std::string asks;
    int frames;
    std::vector<int> types;
  } runs[] = {{"stage 6\n", 2600, {7}}, {"", 2200, {9}}, {"stage 3\n", 1700, {10, 11}}};
  std::vector<std::string> shots;
  for (size_t k = 0; k < std::size(runs); ++k) {
    const Run& run = runs[k];
    const SheetRun r = RunForSheet(s, run.asks + "lives 3\narmour 1\nfight 1\n", run.frames, "frames" + std::to_string(k));
    for (int type : run.types) {
      const int seen = FirstOfType(r.run, "seen", type);
      ASSERT_GT(seen, 0) << type;
      int kill = -1;
      for (const std::string& l : Said(r.run, "kill"))
        if (kill < 0 && std::stoi(l.substr(5)) > seen && l.find(" type=" + std::to_string(type) + " ") != std::string::npos)
          kill = std::stoi(l.substr(5));
      ASSERT_GT(kill, seen) << type;
      for (int at : {seen + 30, kill - 10, kill + 10}) shots.push_back(r.At(at));
    }
  }
  const std::string sheet = s.dir + "/types.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, shots, 0, s.dir + "/sheet.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, kGoldens + "/ilex_thrower_leaper_climber_dropper.png", "ILEX_GOLDEN_UPDATE",
                                  "the thrower out of the worn block, the leaper, the climber and the dropper in play, each shot exploding");
}

// The first stage's clear saves the checkpoint (yes); in the second stage
// the pause menu's RETURN TO MENU keeps the game and saves; frontend
// starts the module again with the hand-over, the start confirmation
// offers the checkpoint first and its resume starts stage 1, no opening.
TEST(IlexBot, ACheckpointTakenAtTheFirstStagesEndResumesAfterARelaunchThroughFrontend) {
  Scratch s;
  fs::create_directories(s.dir + "/ms");
  fs::create_directories(s.dir + "/work");
  std::ofstream(s.dir + "/ms/BOT.TXT") << "leave 6400\n";
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(testsupport::kBin + "/frontend") + " --bin-dir " + Quoted(kTestBin) + " --work " + s.Arg("work") +
          " ilex_bot ilex_bot --start-option 2 --frames=1200 -- --headless --disc " + Quoted(kDisc) + " --memstick " +
          s.Arg("ms") + " --frames 8000 --log -",
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::vector<std::string>> starts;
  std::istringstream out(r.out);
  for (std::string l; std::getline(out, l);) {
    if (l.rfind("frontend: menu program -> ilex_bot", 0) == 0) starts.emplace_back();
    if (l.rfind("ilex_bot: ", 0) == 0 && !starts.empty()) starts.back().push_back(l.substr(10));
  }
  ASSERT_EQ(starts.size(), 2u) << r.out << r.err;
  EXPECT_NE((r.out + r.err).find("ilex_bot -> the menu program"), std::string::npos) << r.err;
  EXPECT_NE((r.out + r.err).find("with the hand-over image"), std::string::npos) << r.err;
  BotRun first{starts[0], {}}, second{starts[1], {}};
  EXPECT_GT(FirstFrame(first, "clear"), 0);
  EXPECT_EQ(Said(first, "stage").back().substr(Said(first, "stage").back().find(" n=")), " n=1");
  ASSERT_FALSE(second.said.empty());
  EXPECT_TRUE(Said(second, "opening").empty());
  ASSERT_FALSE(Said(second, "stage").empty());
  EXPECT_EQ(Said(second, "stage").front().substr(Said(second, "stage").front().find(" n=")), " n=1");
}

}  // namespace
