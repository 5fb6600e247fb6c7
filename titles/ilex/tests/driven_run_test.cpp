// Whole runs of ilex_driven (titles/ilex/tests/driven_module.cpp): with the
// test switch on, the service screens (the settings page with both pads'
// live input bits and the sound test, then, after both STARTs, the grid
// page, the same frames in two runs); a game's end whose score ranks, its
// name entry, the end screens and the save, then the module's own leave
// from the title, through frontend: the volumes, keys and the new entry
// are there after the relaunch and after a fresh start that loads the
// save; a damaged settings block on the memory stick; the demonstration
// step by step; a game of the real player against the first stage's enemies
// (the kill, its explosion and points, the extend, the armour knocked off
// and the death at the second hit, the stage clock's hurry tune and its
// death at 0), the same frames in two runs; the player's poses from the
// data's tables. ILEX_GOLDEN_UPDATE=1 rewrites the golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "titles/ilex/tests/ilex_runs.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::kTestBin;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = testsupport::kBin + "/../disc";
const std::string kGoldens = AC_GOLDEN_DIR;

using ilexruns::Frame;
using ilexruns::Lit;

// One start of ilex_driven with the driver's steps and the pad script.
std::string RunDriven(const Scratch& s, const std::string& drive, const std::string& input, const std::string& options) {
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  fs::remove(s.dir + "/ms/DRIVE.RUN");
  std::ofstream(s.dir + "/input.txt") << input;
  const testsupport::ShellResult r =
      testsupport::RunShell(Quoted(kTestBin + "/ilex_driven") + " --headless --disc " + Quoted(kDisc) + " --memstick " +
                                s.Arg("ms") + " --input " + s.Arg("input.txt") + " " + options,
                            s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

// The sound test's code moved right nine times from 0 (past 9 and 10)
// and played with the first button; then both pads hold up and the second
// button (the live bits); then both STARTs, held: one page change.
TEST(IlexDriven, TheTestSwitchShowsTheSettingsPageWithLiveBitsAndTheSoundTestThenTheGrid) {
  Scratch s;
  std::string input = "@300\n";
  for (int i = 0; i < 9; ++i) input += "2 right\n8\n";
  input += "@500\n2 circle\n@600\n60 up cross r\n@700\n60 start r\n";
  const std::string drive = "0 1 test\n0 100 sounds\n0 200 service\n0 590 sounds\n0 590 service\n0 790 service\n";
  const std::string options = "--frames 800 --frame-hash";
  const std::string first = RunDriven(s, drive, input, options + " --dump " + s.Arg("frames") + " --dump-every 10");
  EXPECT_EQ(Lines(first, "service"),
            (std::vector<std::string>{"200 mode=3 page=0 step=5 code=0", "590 mode=3 page=0 step=5 code=11",
                                      "790 mode=3 page=1 step=5 code=0"}))
      << first;
  // The first button plays the code, after a stop of what sounds.
  EXPECT_EQ(Lines(first, "sounds"), std::vector<std::string>{"590 63 255 0 255 11"}) << first;
  const std::vector<std::string> hashes = FrameHashes(first);
  ASSERT_EQ(hashes.size(), 800u);
  EXPECT_EQ(hashes, FrameHashes(RunDriven(s, drive, input, options)));
  testsupport::ExpectSameAsGolden(Frame(s, 650), kGoldens + "/ilex_service_settings.png", "ILEX_GOLDEN_UPDATE",
                                  "the settings page with both pads' bits");
  testsupport::ExpectSameAsGolden(Frame(s, 780), kGoldens + "/ilex_service_grid.png", "ILEX_GOLDEN_UPDATE",
                                  "the grid page");
  // The bits follow the pads: nothing held on the page before.
  EXPECT_NE(hashes[560], hashes[649]);
}

// A frontend chain of `starts` starts of ilex_driven with the pad script
// `input` and the driver's steps `drive` (both for every start).
testsupport::ShellResult Chain(const Scratch& s, int starts, const std::string& input, const std::string& drive,
                               const std::string& options) {
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  std::ofstream(s.dir + "/input.txt") << input;
  std::string modules;
  for (int i = 0; i < starts; ++i) modules += " ilex_driven";
  return testsupport::RunShell(testsupport::Frontend() + " --work " + s.Arg("work") + modules + " -- --headless --disc " +
                                   Quoted(kDisc) + " --memstick " + s.Arg("ms") + " --input " + s.Arg("input.txt") + " " +
                                   options,
                               s.dir + "/stderr.txt");
}

// The first start: the volumes and keys set (as the shell's screens leave
// them), START on the title and a new game, a score of 123450, the last
// life lost in the stage; the score ranks first: the name entry takes A,
// C and E from the grid; the continue runs out, the attract's reset shows
// the end screens (the results, the save's question answered yes); on the
// title a quit request leaves for the menu program, which starts the
// module again: the settings are back. A third start, without a
// hand-over, has the defaults until it loads the system data from the
// save.
TEST(IlexDriven, AGamesRankedScoreVolumesAndKeysSurviveTheSaveTheModulesLeaveAndAFreshStart) {
  Scratch s;
  const std::string input =
      "@800\n3 start\n@900\n3 cross\n@1905\n3 right\n@1925\n3 cross\n@1945\n3 right\n@1965\n3 right\n@1985\n3 cross\n"
      "@2005\n3 right\n@2025\n3 right\n@2045\n3 cross\n@3355\n3 circle\n@3455\n3 cross\n@3555\n3 cross\n"
      "@3755\n3 left\n@3775\n3 cross\n";
  const testsupport::ShellResult r =
      Chain(s, 2, input,
            "1 980 volume 3 5\n1 990 keys 2 1 2 0\n1 1155 score 123450\n1 1455 over\n1 1855 player\n1 2655 player\n"
            "1 4555 quit\n2 60 settings\n2 61 end\n",
            "--frames 4955 --dump " + s.Arg("frames") + " --dump-every 50");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // The name entry, then the continue screen.
  EXPECT_EQ(Lines(r.out, "player"), (std::vector<std::string>{"1855 mode=2 step=3 sub=1 x=64 y=63 lives=0 camera=0,0 stage=0",
                                                                "2655 mode=2 step=4 sub=1 x=64 y=63 lives=0 camera=0,0 stage=0"}))
      << r.out;
  testsupport::ExpectSameAsGolden(Frame(s, 2050), kGoldens + "/ilex_name_entry.png", "ILEX_GOLDEN_UPDATE",
                                  "the name entry with ACE entered");
  // The game's end: the continue's countdown (dark), then the attract's
  // reset shows the end screens (the results' white pages).
  EXPECT_LT(Lit(Frame(s, 2950), 0, 0, 480, 272, 200), 480 * 272 / 8);
  EXPECT_GT(Lit(Frame(s, 3300), 0, 0, 480, 272, 200), 480 * 272 / 2);
  // The module's own leave: the menu program, then the module again.
  const std::vector<std::string> hops = Lines(r.out + r.err, "frontend:");
  ASSERT_GE(hops.size(), 3u) << r.out << r.err;
  EXPECT_NE(hops[1].find("ilex_driven -> the menu program (disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX, \"Return\""),
            std::string::npos)
      << hops[1];
  EXPECT_NE(hops[2].find("menu program -> ilex_driven (\"Return\""), std::string::npos) << hops[2];
  const std::string saved =
      "music=3 effect=5 options=1,1,3,3,24,24,0,0 keys=21200000 ranks=ACE:123450,ILX:10000,OAK:10000 "
      "/,ILX:10000,OAK:10000,ASH:10000 /,ILX:10000,OAK:10000,ASH:10000";
  EXPECT_EQ(Lines(r.out, "settings"), std::vector<std::string>{saved}) << r.out;
  fs::remove(s.dir + "/ms/DRIVE.RUN");
  const testsupport::ShellResult fresh =
      Chain(s, 1, "", "1 30 settings\n1 40 sysload\n1 300 settings\n1 301 end\n", "--frames 400");
  ASSERT_EQ(fresh.status, 0) << fresh.out << fresh.err;
  const std::vector<std::string> settings = Lines(fresh.out, "settings");
  ASSERT_EQ(settings.size(), 2u) << fresh.out;
  EXPECT_NE(settings[0].find("music=8 effect=8 "), std::string::npos) << settings[0];
  EXPECT_EQ(settings[1], saved);
}

// A save whose ILEX block holds what no run of the game writes (a ranking
// whose links name no entry, a difficulty of 9, an effect volume of 12, no
// lives) comes back with those parts at their defaults and the rest of it
// (the music volume, the keys, the other rankings) as it was.
TEST(IlexDriven, ADamagedBlockOnTheStickGivesTheDefaultsAndKeepsTheRest) {
  Scratch s;
  const std::string drive =
      "1 60 volume 3 5\n1 61 keys 2 1 2 0\n1 62 damage\n1 70 syssave\n1 490 settings\n1 491 end\n"
      "2 40 sysload\n2 400 settings\n2 401 end\n";
  const testsupport::ShellResult saved = Chain(s, 1, "@200\n3 left\n@220\n3 cross\n", drive, "--frames 600");
  ASSERT_EQ(saved.status, 0) << saved.out << saved.err;
  const std::vector<std::string> before = Lines(saved.out, "settings");
  ASSERT_EQ(before.size(), 1u) << saved.out;
  EXPECT_NE(before[0].find("effect=12 options=9,1,0,"), std::string::npos) << before[0];
  const testsupport::ShellResult loaded = Chain(s, 1, "", drive, "--frames 600");
  ASSERT_EQ(loaded.status, 0) << loaded.out << loaded.err;
  EXPECT_EQ(Lines(loaded.out, "settings"),
            std::vector<std::string>{"music=3 effect=8 options=1,1,3,3,24,24,0,0 keys=21200000 "
                                     "ranks=ILX:10000,OAK:10000,ASH:10000 /,ILX:10000,OAK:10000,ASH:10000 "
                                     "/,ILX:10000,OAK:10000,ASH:10000"})
      << loaded.out;
  EXPECT_NE(loaded.err.find("the stored ranking 1 is damaged"), std::string::npos) << loaded.err;
}

// The first demonstration (stream 2 by the frame count's high byte then):
// the camera's scroll-in at the hero's start on screen 11, the recorded
// input walking him left, message 46 shown and erased every 32 frames, and
// after its 900 frames the attract's loop from the title again.
TEST(IlexDriven, TheDemonstrationScrollsInWalksTheRecordedInputBlinksItsMessageAndTheLoopGoesOn) {
  Scratch s;
  std::string drive = "0 2240 player\n0 2300 player\n0 2600 player\n0 3200 player\n";
  for (int f = 2400; f <= 2500; f += 20) drive += "0 " + std::to_string(f) + " text 15\n";
  const std::string out = RunDriven(s, drive, "", "--frames 3300");
  EXPECT_EQ(Lines(out, "player"), (std::vector<std::string>{"2240 mode=1 step=3 sub=0 x=2944 y=64 lives=3 camera=2816,0 stage=0",
                                                           "2300 mode=1 step=3 sub=1 x=2942 y=63 lives=3 camera=2814,0 stage=0",
                                                           "2600 mode=1 step=3 sub=1 x=2627 y=67 lives=3 camera=2559,0 stage=0",
                                                           "3200 mode=1 step=1 sub=2 x=2974 y=63 lives=3 camera=2846,0 stage=0"}))
      << out;
  const std::string shown = "|           PUSH START           |", erased = "|                                |";
  std::vector<std::string> rows;
  for (const std::string& line : Lines(out, "text")) rows.push_back(line.substr(line.find('|')));
  EXPECT_EQ(rows, (std::vector<std::string>{shown, shown, erased, shown, shown, erased})) << out;
}
// The hero walks right, jumps the first pit, waits for the first bobber
// and throws (the kill, its kill sound and 200 points: with the score set
// to 19,800 the first extend, at exactly 20,000); he climbs the ladder to
// the plank, walks off its end and falls, crouches, jumps onto the hill,
// where a bobber knocks his armour off and, once his blinking ends, the
// next one kills him. On the next life the clock, set to 20 seconds, starts the hurry tune
// at 15 and kills him at 0.
TEST(IlexDriven, AGameOfTheRealPlayerKillsExtendsLosesItsArmourDiesByEnemyAndByTheClockTheSameTwice) {
  Scratch s;
  const std::string input =
      "@800\n3 start\n@900\n3 cross\n@1384\n150 right\n1 right cross\n130 right\n100\n1 circle\n40 right\n110 up\n"
      "130 right\n40 down\n60 right\n1 right cross\n60 right\n";
  std::string drive = "1 1355 watch\n1 1385 sounds\n1 1434 score 19800\n1 1794 sounds\n1 2734 sounds\n1 3234 clock 20\n"
                      "1 3235 sounds\n1 3634 sounds\n1 4634 sounds\n";
  for (int f : {1434, 1554, 1766, 1834, 2034, 2064, 2319}) drive += "1 " + std::to_string(f) + " hero\n";
  const std::string options = "--frames 4734 --frame-hash";
  const std::string first = RunDriven(s, drive, input, options + " --dump " + s.Arg("frames") + " --dump-every 5");
  const std::vector<std::string> events = {
      "stage 1397 n=0",  "score 1434 19800", "kill 1773 type=1 slot=1", "score 1774 20000", "extend 1775 lives=4",
      "gone 1794 type=1 slot=1", "armour 2313 x=829", "blow 2473 x=774", "dead 2578 lives=4", "stage 3041 n=0",
      "hurry 3527 clock=15", "blow 4487 x=64", "dead 4546 lives=3"};
  std::vector<std::string> seen;
  for (const char* w : {"stage", "score", "kill", "extend", "gone", "armour", "blow", "dead", "hurry"})
    for (const std::string& line : Lines(first, w)) seen.push_back(std::string(w) + " " + line);
  std::sort(seen.begin(), seen.end(), [](const std::string& a, const std::string& b) {
    return std::stoi(a.substr(a.find(' ') + 1)) < std::stoi(b.substr(b.find(' ') + 1));
  });
  EXPECT_EQ(seen, events) << first;
  // Standing, in the jump, throwing, on the ladder, falling, crouched,
  // knocked back with the armour still on.
  EXPECT_EQ(Lines(first, "hero"), (std::vector<std::string>{"1434 state=1 step=0 crouch=0 ladder=0 throw=0 armour=0",
                                                           "1554 state=2 step=1 crouch=0 ladder=0 throw=0 armour=0",
                                                           "1766 state=1 step=0 crouch=0 ladder=0 throw=14 armour=0",
                                                           "1834 state=1 step=0 crouch=0 ladder=1 throw=0 armour=0",
                                                           "2034 state=1 step=1 crouch=0 ladder=0 throw=0 armour=0",
                                                           "2064 state=1 step=0 crouch=1 ladder=0 throw=0 armour=0",
                                                           "2319 state=3 step=2 crouch=0 ladder=0 throw=0 armour=0"}))
      << first;
  // The jump, landing and throw; the kill sound 20 (spaced) and the extend's
  // 55; the bobbers' wander sound 36, the hit's 1, the death tune; the
  // ready tunes; the hurry tune; the death tune of the time-out; and the
  // first stage's brute's throws (6, spaced) from its place ahead.
  EXPECT_EQ(Lines(first, "sounds"), (std::vector<std::string>{"1794 4 6 255 5 36 6 255 6 255 20 255 55",
                                                             "2734 4 36 5 36 1 5 63 0 49 5 63 48", "3235 41 6 255",
                                                             "3634 6 255 24 6 255",
                                                             "4634 6 255 6 255 6 255 6 255 6 255 63 0 49"}))
      << first;
  const std::vector<std::string> hashes = FrameHashes(first);
  ASSERT_EQ(hashes.size(), 4734u);
  EXPECT_EQ(hashes, FrameHashes(RunDriven(s, drive, input, options)));
  testsupport::ExpectSameAsGolden(Frame(s, 1780), kGoldens + "/ilex_explosion.png", "ILEX_GOLDEN_UPDATE",
                                  "a bobber's explosion");
  testsupport::ExpectSameAsGolden(Frame(s, 2335), kGoldens + "/ilex_armour_off.png", "ILEX_GOLDEN_UPDATE",
                                  "the hit knocking the armour off in four pieces");
}

// The poses of the data's tables shown by the driver, three pages of 15:
// armoured, in the tunic, the death's and the altered form's.
TEST(IlexDriven, ThePlayersPosesInBothArmourStatesAndTheAlteredForm) {
  Scratch s;
  std::string drive;
  for (int page = 0; page < 3; ++page) drive += "1 " + std::to_string(1455 + 10 * page) + " poses " + std::to_string(page) + "\n";
  RunDriven(s, drive, "@800\n3 start\n@900\n3 cross\n", "--frames 1485 --dump " + s.Arg("frames") + " --dump-every 5");
  const std::string sheet = s.dir + "/poses.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, {Frame(s, 1460), Frame(s, 1470), Frame(s, 1480)}, 0,
                                      s.dir + "/sheet.txt", 2),
            0);
  testsupport::ExpectSameAsGolden(sheet, kGoldens + "/ilex_poses.png", "ILEX_GOLDEN_UPDATE", "the player's poses");
}

}  // namespace
