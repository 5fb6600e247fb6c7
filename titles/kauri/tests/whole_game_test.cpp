// A whole KAURI game and what the save data keeps of it, through frontend:
// the eight areas with the helicopter's drop-off at the start and its
// pick-ups at the fortress areas, the game cleared after the eighth, the
// game over's name entry typed on the pad and the ranking after it, the
// shell's result pages with KAURI's score and the system data's save; then
// the quit to the menu program, which starts the kauri module again: its
// attract's ranking shows the new name, as does a start without the
// hand-over once it loads the save. Twice, with the same frame hashes;
// golden images of the result page and the relaunched ranking, and contact
// sheets of the whole game, the helicopter's phases and the name entry
// (KAURI_GOLDEN_UPDATE=1 rewrites them). Also a new area's checkpoint save
// and a game resumed from it, and a system save whose start-screen switch
// and limit open the start screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "titles/kauri/tests/module_runs.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace kauriruns;
using testsupport::FrameHashes;

std::string At(int frame, const std::string& what) { return "@" + std::to_string(frame) + "\n" + what; }
std::string Up(int from, int to) { return At(from, std::to_string(to - from) + " up\n"); }

// The game's pad: the start confirmation's new game, up the road from the
// drop-off (each area a short walk from its end: the driver's hurry), yes to
// the first checkpoint's question (none on the stick yet; the later areas'
// saves ask nothing), the name entry's A, C and E, then the result page
// closed (START) and yes to the new save data.
std::string GamePad() {
  return At(200, "3 start\n") + At(260, "3 cross\n") + Up(800, 2538) + At(2540, "2 right\n10\n2 cross\n") +
         Up(2560, 15400) + At(15860, "2 cross\n20\n16 right\n2 cross\n20\n16 right\n2 cross\n") + At(18000, "3 start\n") +
         At(18260, "2 right\n") + At(18270, "2 cross\n");
}

// The driver: no enemies, each area hurried; at the eighth's end the last
// life struck; the quit from the attract after the save.
std::string GameDrive() {
  std::string d = "1 1 peace\n1 1 hurry\n1 15300 results\n1 15400 lives 1\n1 15420 strike\n1 17950 results\n"
                  "1 18100 screens\n1 18700 quit\n";
  for (const int f : {15850, 16100, 16500, 17100}) d += "1 " + std::to_string(f) + " state\n";
  for (int f = 50; f < 17000; f += 50) d += "1 " + std::to_string(f) + " play\n";
  return d;
}

// kauri_driven's game, then the kauri module a player runs, one after the
// other through frontend (both in one folder); the first start's frames
// dumped every 10, the second's every 50 when `dump`.
testsupport::ShellResult Chain(const Scratch& s, bool dump) {
  fs::create_directories(s.dir + "/bin");
  if (!fs::exists(s.dir + "/bin/kauri")) {
    fs::create_symlink(kTestBin + "/kauri_driven", s.dir + "/bin/kauri_driven");
    fs::create_symlink(kBin + "/kauri", s.dir + "/bin/kauri");
  }
  fs::remove_all(s.dir + "/ms");
  fs::create_directories(s.dir + "/ms");
  WriteText(s.dir + "/ms/DRIVE.TXT", GameDrive());
  WriteText(s.dir + "/input.txt", GamePad());
  std::string starts = " --start-option 1 --input=" + s.Arg("input.txt") + " --start-option 1 --frames=19000";
  if (dump) {
    starts += " --start-option 1 --dump=" + s.Arg("game") + " --start-option 1 --dump-every=10 --start-option 2 --dump=" +
              s.Arg("again") + " --start-option 2 --dump-every=50";
  }
  return testsupport::RunShell(Quoted(kBin + "/frontend") + " --bin-dir " + s.Arg("bin") + " --work " + s.Arg("work") +
                                   " kauri_driven kauri" + starts + " -- --headless --disc " + Quoted(kDisc) +
                                   " --memstick " + s.Arg("ms") + " --frames 700 --frame-hash",
                               s.dir + "/stderr.txt");
}

void Sheet(const Scratch& s, const std::string& name, const std::string& folder, std::initializer_list<int> frames) {
  std::vector<std::string> shots;
  for (const int f : frames) shots.push_back(Frame(s, folder, f));
  const std::string sheet = s.dir + "/" + name + ".png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 4, shots, 0, s.dir + "/sheet.txt", 2), 0) << name;
  testsupport::ExpectSameAsGolden(sheet, kGoldens + "/" + name + ".png", "KAURI_GOLDEN_UPDATE", name);
}

TEST(KauriWholeGame, EightAreasTheNameEntryTheResultsAndTheRankingAfterARelaunch) {
  Scratch s;
  const testsupport::ShellResult a = Chain(s, true);
  ASSERT_EQ(a.status, 0) << a.err;
  const std::string out = a.out + a.err;
  EXPECT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E000/SAVE.DAT")) << "the system data saved";
  // A start without the hand-over loads the system data from the save
  // (request 15): its attract's ranking is the relaunched one.
  const std::string fresh = Driven(s, "2 20 sysload\n2 400 screens\n", "", "--frames 700 --dump " + s.Arg("fresh") +
                                                                             " --dump-every 50");
  EXPECT_EQ(Lines(fresh, "screens"), std::vector<std::string>{"15"}) << fresh;
  const testsupport::ShellResult b = Chain(s, false);
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> hashes = FrameHashes(a.out);
  EXPECT_EQ(hashes.size(), size_t(18707 + 700));
  EXPECT_EQ(hashes, FrameHashes(b.out)) << "two runs, one picture";
  EXPECT_EQ(out.find("KAURI:"), std::string::npos) << out;

  // Each area played and ended: the ordinary ones through their gates, the
  // fortress areas (3 and 7) with the pick-up that carries the map to the
  // other half; the drop-off at the start.
  std::map<int, std::string> play;
  for (const std::string& line : Lines(out, "play")) play[std::stoi(line)] = line;
  std::set<std::string> areas_played, ordinary_ends, pick_ups, carried;
  for (const auto& [frame, line] : play) {
    const std::string sub = Field(line, "sub"), area = Field(line, "area"), heli = Field(line, "heli");
    if (sub == "4") areas_played.insert(area);
    if (sub == "6" && heli.substr(0, 2) == "0/") ordinary_ends.insert(area);
    if (sub == "6" && heli.substr(0, 4) == "255/") pick_ups.insert(area);
    if (sub == "6" && heli == "255/7") carried.insert(area + ":" + Field(line, "map"));
  }
  EXPECT_EQ(Field(play[400], "heli"), "255/0") << "the drop-off: " << play[400];
  EXPECT_EQ(areas_played, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(ordinary_ends, (std::set<std::string>{"0", "1", "2", "4", "5", "6"}));
  EXPECT_EQ(pick_ups, (std::set<std::string>{"3", "7"}));
  EXPECT_EQ(carried, (std::set<std::string>{"3:4000", "7:0000"}));
  // Cleared after the eighth area; the game over at the ninth ranks 40000
  // fifth (above the equal score), the entry, the ranking's wait, the
  // continue offer let run out, the attract; the result page's score, and
  // the screens: the start confirmation, a checkpoint request at each new
  // area (the first saved), the results and the save.
  const std::vector<std::string> results = Lines(out, "results");
  ASSERT_EQ(results.size(), 2u) << out;
  EXPECT_EQ(results[0].substr(0, 15), "15300 cleared=1") << results[0];
  EXPECT_EQ(results[1], "17950 cleared=1 score=40000 rank=0 clears=1");
  EXPECT_EQ(States(out), (std::vector<std::string>{"15850 main=3 sub=9", "16100 main=3 sub=10", "16500 main=3 sub=11",
                                                   "17100 main=1 sub=1"}));
  EXPECT_EQ(Lines(out, "screens"), std::vector<std::string>{"5 11 17 11 11 11 11 11 11 11 7 8"});
  const std::vector<std::string> changes = Lines(out, "frontend:");
  ASSERT_EQ(changes.size(), 4u) << out;
  EXPECT_NE(changes[1].find("kauri_driven -> the menu program"), std::string::npos) << changes[1];
  EXPECT_NE(changes[2].find("menu program -> kauri (\"Return\""), std::string::npos) << changes[2];
  EXPECT_NE(changes[2].find("with the hand-over image"), std::string::npos) << changes[2];

  testsupport::ExpectSameAsGolden(Frame(s, "game", 18000), kGoldens + "/kauri_whole_game_results.png",
                                  "KAURI_GOLDEN_UPDATE", "the result page");
  testsupport::ExpectSameAsGolden(Frame(s, "again", 650), kGoldens + "/kauri_relaunch_ranking.png", "KAURI_GOLDEN_UPDATE",
                                  "the ranking after the relaunch");
  testsupport::ExpectSameAsGolden(Frame(s, "fresh", 650), kGoldens + "/kauri_relaunch_ranking.png", "KAURI_GOLDEN_UPDATE",
                                  "the ranking loaded from the save");
  Sheet(s, "kauri_whole_game_sheet", "game",
        {1000, 2900, 4500, 7450, 8500, 10200, 11800, 14500, 15300, 15950, 16100, 18000});
  Sheet(s, "kauri_helicopter_sheet", "game", {400, 600, 700, 760, 7200, 7450, 8050, 8150});
  Sheet(s, "kauri_name_entry_sheet", "game", {15860, 15880, 15900, 15920, 15940, 15960, 16100, 16500});
}

// A new area asks for the checkpoint save (request 11); yes saves it, with
// the lives and score the driver set before it. The next start loads it
// (request 12, as the menu program's continue asks), and the start
// confirmation's new game resumes it: the second area from its start, with
// the checkpoint's score and lives (and the bonus life the driver's score
// had passed without it).
TEST(KauriWholeGame, ANewAreasCheckpointIsSavedAndAGameResumesFromIt) {
  Scratch s;
  const std::string drive =
      "1 1 peace\n1 1 hurry\n1 2000 lives 2\n1 2000 poke 0xEE92 0x20\n1 2600 play\n1 2600 checkpoint\n1 2650 screens\n"
      "2 20 load\n2 150 checkpoint\n2 300 play\n2 800 play\n2 800 checkpoint\n2 800 screens\n";
  const std::string first =
      Driven(s, drive, At(200, "3 start\n") + At(260, "3 cross\n") + Up(800, 2538) + At(2540, "2 right\n10\n2 cross\n"),
             "--frames 2700");
  const std::vector<std::string> saved = Lines(first, "play");
  ASSERT_EQ(saved.size(), 1u) << first;
  EXPECT_EQ(Field(saved[0], "area"), "1") << saved[0];
  EXPECT_EQ(Field(saved[0], "lives"), "2") << saved[0];
  EXPECT_EQ(Field(saved[0], "score"), "002500") << "the area's bonus after the driver's 20000: " << saved[0];
  EXPECT_EQ(Lines(first, "checkpoint"), std::vector<std::string>{"used=1 pending=0"}) << first;
  EXPECT_EQ(Lines(first, "screens"), std::vector<std::string>{"5 11 17"}) << first;
  ASSERT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E001/SAVE.DAT"));

  const std::string second = Driven(s, drive, At(200, "3 start\n") + At(260, "3 cross\n"), "--frames 900");
  EXPECT_EQ(second.find("KAURI:"), std::string::npos) << "the block taken: " << second;
  EXPECT_EQ(Lines(second, "checkpoint"), (std::vector<std::string>{"used=1 pending=0", "used=1 pending=1"})) << second;
  EXPECT_EQ(Lines(second, "screens"), std::vector<std::string>{"12 5"}) << second;
  const std::vector<std::string> resumed = Lines(second, "play");
  ASSERT_EQ(resumed.size(), 2u) << second;
  for (const std::string& line : resumed) {
    EXPECT_EQ(Field(line, "area"), "1") << line;
    EXPECT_EQ(Field(line, "map"), "0800") << "the area's start: " << line;
    EXPECT_EQ(Field(line, "lives"), "3") << "its two and the bonus life its score had passed: " << line;
    EXPECT_EQ(Field(line, "score"), "002500") << line;
  }
  EXPECT_EQ(Field(resumed[1], "sub"), "4") << "played after the drop-off: " << resumed[1];
}

// A system save whose KAURI part has the start-screen switch 1 and the
// limit 5 (set by the driver, saved with request 10: yes to new save data);
// the next start loads it (request 15) and the start confirmation's new
// game opens the start screen: its first choice, the second page with the
// start value at the limit, right three times (5, wrapping to 0, 1, 2) and
// START: the game starts in area 2, brought in by the helicopter. Twice
// with the same hashes; goldens of the two pages.
TEST(KauriWholeGame, ASavedStartScreenSwitchAndLimitOpenTheStartScreen) {
  Scratch s;
  std::string drive = "1 100 setting 808 5\n1 100 store 417 1\n1 110 sysave\n1 500 screens\n";
  for (const int run : {2, 3}) {
    const std::string r = std::to_string(run) + " ";
    drive += r + "20 sysload\n" + r + "300 screens\n" + r + "350 state\n" + r + "450 state\n" + r + "1000 play\n";
  }
  const std::string saved = Driven(s, drive, At(300, "2 right\n") + At(310, "2 cross\n"), "--frames 600");
  EXPECT_EQ(Lines(saved, "screens"), std::vector<std::string>{"10"}) << saved;
  ASSERT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E000/SAVE.DAT"));

  const std::string pad = At(200, "3 start\n") + At(260, "3 cross\n") + At(400, "2 cross\n") + At(440, "2 right\n") +
                          At(460, "2 right\n") + At(480, "2 right\n") + At(560, "2 start\n");
  const std::string options = "--frames 1100 --frame-hash";
  const std::string out = Driven(s, drive, pad, options + " --dump " + s.Arg("frames") + " --dump-every 10");
  const std::string again = Driven(s, drive, pad, options);
  EXPECT_EQ(FrameHashes(out).size(), 1100u);
  EXPECT_EQ(FrameHashes(out), FrameHashes(again)) << "two runs, one picture";
  EXPECT_EQ(out.find("KAURI:"), std::string::npos) << out;
  EXPECT_EQ(Lines(out, "screens"), std::vector<std::string>{"15 5"}) << "the load, the start confirmation";
  EXPECT_EQ(States(out), (std::vector<std::string>{"350 main=6 sub=2", "450 main=6 sub=4"})) << out;
  const std::vector<std::string> play = Lines(out, "play");
  ASSERT_EQ(play.size(), 1u) << out;
  EXPECT_EQ(Field(play[0], "area"), "2") << play[0];
  EXPECT_EQ(Field(play[0], "map"), "1000") << "the area's start: " << play[0];
  EXPECT_EQ(Field(play[0], "heli").substr(0, 4), "255/") << "the drop-off: " << play[0];
  testsupport::ExpectSameAsGolden(Frame(s, "frames", 350), kGoldens + "/kauri_start_screen_1.png", "KAURI_GOLDEN_UPDATE",
                                  "the start screen's first page");
  testsupport::ExpectSameAsGolden(Frame(s, "frames", 540), kGoldens + "/kauri_start_screen_2.png", "KAURI_GOLDEN_UPDATE",
                                  "the start screen's second page, area 2 chosen");
}

}  // namespace
