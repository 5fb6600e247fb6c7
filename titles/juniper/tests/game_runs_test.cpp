// Whole runs of juniper_driven (tests/driven_module.cpp) that play games
// among the enemies: a one-player game whose ships the enemies take, through
// its name entry to the result pages and the ranking; a two-player game's
// turns; the checkpoint the stage's end saves and a game resumed from it;
// the pause menu's quit back to the menu program; a whole game from stage 2
// that meets every kind of enemy, the large enemies, the group, the items
// and the bonus carrier, beats the boss and its second form, clears the
// game and goes on to its game over (a contact sheet of what it met against
// its golden); and the boss's section played from its start, the boss's
// two forms against their golden frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "titles/juniper/tests/module_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace juniperruns;

// Presses of `button` from `frame` on, `gap` frames apart; the frame after.
int Presses(std::string& input, int frame, const char* button, int count, int gap = 6) {
  for (int i = 0; i < count; ++i, frame += gap) input += "@" + std::to_string(frame) + "\n2 " + button + "\n";
  return frame;
}

// The one-player game's script: START in the title sequence opens the
// start confirmation, whose new game credits and starts the play. The ship
// banks and scrolls right, fires three shots, launches a bomb and goes
// left; three hits' points (the driver's) bring 150000 (stored 015000, the
// shown score ends in a fixed 0) and a bonus ship; then it stays where it
// is and the enemies take its four ships, adding the points of each they
// crash. Its score ranks first: the name "AB" is typed on the pad and the
// entry ended on the letter that ends it. The result pages count and
// close, the system data's entry is made, and the attract's ranking shows
// the new name.
const char* const kOnePlayerDrive =
    "0 300 watch 0\n0 300 state\n0 405 ship\n0 440 ship\n0 455 ship\n0 475 ship\n0 525 ship\n0 600 ship\n"
    "0 620 points 19\n0 621 points 19\n0 622 points 19\n0 650 play\n"
    "0 2400 play\n0 2580 ranking\n0 2800 results\n0 2800 state\n0 4120 ranking\n0 4120 state\n0 4120 screens\n";
std::string OnePlayerInput() {
  std::string input = "@200\n3 start\n@260\n3 cross\n@400\n40 right\n@450\n2 cross\n@470\n2 cross\n"
                      "@490\n2 cross\n@520\n2 circle\n@560\n40 left\n";
  int frame = Presses(input, 2526, "right", 2);
  frame = Presses(input, frame, "cross", 1);
  frame = Presses(input, frame, "right", 3);
  frame = Presses(input, frame, "cross", 1);
  Presses(input, frame, "cross", 1);
  return input + "@3546\n2 cross\n@3846\n2 right\n@3856\n2 cross\n";
}
constexpr int kOnePlayerFrames = 4140;
constexpr int kNameEntryFrame = 2580, kRankingFrame = 4120;

TEST(JuniperDriven, AOnePlayerGameToItsNameEntryTheResultsAndTheRanking) {
  Scratch s;
  const std::string input = OnePlayerInput();
  const std::string options = "--frames " + std::to_string(kOnePlayerFrames) + " --frame-hash";
  const std::string out = RunDriven(s, kOnePlayerDrive, input, options + " --dump " + s.Arg("frames") + " --dump-every 20");
  EXPECT_EQ(Lines(out, "state")[0], "300 main=3 sub=3 credits=03") << out;
  // Held right the ship banks to its end and the field scrolls; its shots
  // fly one by one; the bomb is out; then left brings the bank over.
  const std::vector<std::string> ship = Lines(out, "ship");
  const std::vector<std::string> want_ship = {
      "405 p=133 q=48 bank=-15 shots=0 bomb=00 scroll=4",  "440 p=168 q=48 bank=-63 shots=0 bomb=00 scroll=37",
      "455 p=168 q=48 bank=-48 shots=1 bomb=00 scroll=37", "475 p=168 q=48 bank=-28 shots=2 bomb=00 scroll=37",
      "525 p=168 q=48 bank=0 shots=1 bomb=ff scroll=37",    "600 p=128 q=48 bank=62 shots=0 bomb=00 scroll=0",
  };
  EXPECT_EQ(ship, want_ship) << out;
  const std::vector<std::string> play = Lines(out, "play");
  ASSERT_EQ(play.size(), 2u) << out;
  EXPECT_NE(play[0].find(" lives=4 stage=0 section=4 stock=5 ship=ff scores=015000/000000 top=015000 "),
            std::string::npos)
      << play[0];  // the first threshold's ship; one bomb launched
  EXPECT_NE(play[1].find(" sub=5 player=0 lives=0 "), std::string::npos) << play[1];  // the game's over
  // The enemies took the four ships; each turn after a loss begins with a
  // ship less.
  const std::vector<std::string> hits = Lines(out, "shiphit");
  ASSERT_EQ(hits.size(), 4u) << out;
  for (const std::string& hit : hits) EXPECT_EQ(hit.find(" by none "), std::string::npos) << hit;
  const std::vector<std::string> turns = Lines(out, "turn");
  ASSERT_EQ(turns.size(), 4u) << out;
  for (size_t k = 1; k < turns.size(); ++k) EXPECT_EQ(Field(turns[k], "lives"), std::to_string(4 - k)) << turns[k];
  const std::vector<std::string> ranking = Lines(out, "ranking");
  const std::string score = Field(play[1], "scores").substr(0, 6);
  EXPECT_GT(score, "015000");  // the crashed enemies' points
  const std::string want_ranking =
      score + ":AB........ 005000:JUNIPER... 004890:PILOT..... 004370:WING...... 003800:SKY.......";
  EXPECT_EQ(ranking, (std::vector<std::string>{want_ranking, want_ranking})) << out;
  // The result pages take JUNIPER's score (the shown one, ten times the
  // stored digits); their first value is a twentieth of it.
  const int shown = std::stoi(score) * 10;
  EXPECT_EQ(Lines(out, "results"),
            std::vector<std::string>{"best=" + std::to_string(shown) + " first=" + std::to_string(shown / 20)})
      << out;
  EXPECT_EQ(Lines(out, "state")[1], "2800 main=1 sub=0 credits=00");
  EXPECT_EQ(Lines(out, "state")[2], "4120 main=1 sub=1 credits=00");
  // The confirmation, the game over, the results and the system data's
  // save.
  EXPECT_EQ(Lines(out, "screens"), std::vector<std::string>{"5 7 8 10"}) << out;

  fs::remove_all(s.dir + "/ms");
  fs::create_directories(s.dir + "/ms");
  EXPECT_EQ(FrameHashes(out), FrameHashes(RunDriven(s, kOnePlayerDrive, input, options)));
  testsupport::CheckGoldenFrame(kGoldens + "/juniper_name_entry.png", "JUNIPER_GOLDEN_UPDATE",
                                PngFrame(Frame(s, kNameEntryFrame)), {});
  testsupport::CheckGoldenFrame(kGoldens + "/juniper_ranking.png", "JUNIPER_GOLDEN_UPDATE",
                                PngFrame(Frame(s, kRankingFrame)), {});
  std::vector<std::string> frames = testsupport::DumpedFrames(s.dir + "/frames");
  std::vector<std::string> sheet_frames;
  for (size_t i = 14; i < frames.size(); i += 6) sheet_frames.push_back(frames[i]);  // every 120 frames from 300
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 8, sheet_frames, 0, s.dir + "/sheet.txt"), 0);
  testsupport::ExpectSameAsGolden(sheet, kGoldens + "/juniper_game.png", "JUNIPER_GOLDEN_UPDATE", "a one-player game");
}

// A two-player game (the second start button, which the driver gives):
// the turns alternate at every ship the enemies take, each player's score
// and block its own; the first whose ships are gone is skipped; the
// second's last ship ends the game.
TEST(JuniperDriven, ATwoPlayerGamesTurnsAlternate) {
  Scratch s;
  const std::string drive = "0 300 watch 0\n0 300 two\n0 500 points 8\n0 4500 state\n";
  const std::string out = RunDriven(s, drive, "", "--frames 4510");
  const std::vector<std::string> turns = Lines(out, "turn");
  ASSERT_EQ(turns.size(), 6u) << out;
  const char* const want[6][2] = {{"0", "3"}, {"1", "3"}, {"0", "2"}, {"1", "2"}, {"0", "1"}, {"1", "1"}};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(Field(turns[size_t(k)], "player"), want[k][0]) << turns[size_t(k)];
    EXPECT_EQ(Field(turns[size_t(k)], "lives"), want[k][1]) << turns[size_t(k)];
  }
  const std::vector<std::string> hits = Lines(out, "shiphit");
  ASSERT_EQ(hits.size(), 6u) << out;
  for (const std::string& hit : hits) EXPECT_EQ(hit.find(" by none "), std::string::npos) << hit;
  EXPECT_EQ(Lines(out, "state"), std::vector<std::string>{"4500 main=1 sub=0 credits=00"}) << out;
}

// The stage's end asks for the checkpoint save (request 11); with no entry
// on the stick yet the checkpoint screen asks, and its save (right onto
// yes, cross) keeps the game's state, which goes on. The next start loads
// the entry, and the start confirmation's first item resumes the game from
// it: stage 1 with the score and the ships the checkpoint held.
TEST(JuniperDriven, TheStagesEndSavesACheckpointAndAGameResumesFromIt) {
  Scratch s;
  // The ship is kept alive through the stage but for the driver's hit; the
  // stage ends at frame 9260, and its checkpoint screen holds the game.
  const std::string drive =
      "1 300 guard 1\n1 500 points 18\n1 600 hit\n1 9250 play\n1 9300 play\n1 9600 play\n1 9600 checkpoint\n"
      "1 9600 screens\n1 9610 end\n"
      "2 20 load\n2 150 checkpoint\n2 400 play\n2 600 checkpoint\n2 600 screens\n";
  const std::string first = RunDriven(s, drive, "@200\n3 start\n@260\n3 cross\n@9380\n2 right\n@9390\n2 cross\n",
                                      "--frames 9700");
  const std::vector<std::string> play = Lines(first, "play");
  ASSERT_EQ(play.size(), 3u) << first;
  EXPECT_NE(play[0].find(" lives=2 stage=0 section="), std::string::npos) << play[0];
  EXPECT_NE(play[1].find(" sub=4 player=0 lives=2 stage=1 section=0 "), std::string::npos) << play[1];
  // The guarded ship crashed enemies for points beyond the driver's.
  const std::string saved = Field(play[1], "scores").substr(0, 6);
  EXPECT_GT(saved, "001000") << play[1];
  // The game went on after the save: its frame counter moves.
  EXPECT_NE(Field(play[1], "counter"), Field(play[2], "counter"));
  EXPECT_NE(play[2].find(" stage=1 section=0 "), std::string::npos) << play[2];
  EXPECT_EQ(Lines(first, "checkpoint"), std::vector<std::string>{"used=1 pending=0"}) << first;
  EXPECT_EQ(Lines(first, "screens"), std::vector<std::string>{"5 11 17"}) << first;
  ASSERT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E001/SAVE.DAT"));

  const std::string second = RunDriven(s, drive, "@200\n3 start\n@260\n3 cross\n", "--frames 700");
  EXPECT_EQ(Lines(second, "checkpoint"), (std::vector<std::string>{"used=1 pending=0", "used=1 pending=1"}))
      << second;
  const std::vector<std::string> resumed = Lines(second, "play");
  ASSERT_EQ(resumed.size(), 1u) << second;
  EXPECT_NE(resumed[0].find(" sub=4 player=0 lives=2 stage=1 section=0 "), std::string::npos) << resumed[0];
  EXPECT_EQ(Field(resumed[0], "scores").substr(0, 6), saved) << resumed[0];
  EXPECT_EQ(Lines(second, "screens"), std::vector<std::string>{"12 5"}) << second;
}

// The pause menu's quit in a game, answered yes; the quit game's game over
// and result pages, closed once they have counted; then the settings saved:
// the module returns to the menu program with the hand-over, and frontend
// starts it again with it.
TEST(JuniperDriven, ThePauseMenusQuitReturnsToTheMenuProgramWithTheHandOver) {
  Scratch s;
  std::ofstream(s.dir + "/input.txt") << "@200\n3 start\n@260\n3 cross\n@500\n3 start\n@540\n2 up\n@570\n2 cross\n"
                                         "@600\n2 right\n@610\n2 cross\n@760\n2 left\n@770\n2 cross\n@830\n2 cross\n"
                                         "@900\n2 cross\n@1700\n2 cross\n@2000\n2 right\n@2010\n2 cross\n";
  std::ofstream(s.dir + "/again.txt") << "";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << "2 10 screens\n";
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/frontend") + " --bin-dir " + Quoted(kTestBin) + " --work " + Quoted(s.dir) +
          " juniper_driven juniper_driven --start-option 2 --input=" + s.Arg("again.txt") +
          " -- --headless --frames 2400 --disc " + Quoted(kDisc) + " --memstick " + s.Arg("ms") + " --input " +
          s.Arg("input.txt"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out + r.err, "frontend:");
  ASSERT_GE(lines.size(), 3u) << r.out << r.err;
  EXPECT_NE(lines[1].find("juniper_driven -> the menu program (disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX, \"Return\""),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("menu program -> juniper_driven (\"Return\""), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("with the hand-over image"), std::string::npos) << lines[2];
}

// A whole game begun at stage 2 (begin), the ship kept alive (guard) until
// the boss's second form is beaten, firing as it weaves, going for the
// items (collect) and, once the boss has had its time, under it (follow),
// its score set just short of the bonus carrier's: it meets every kind of enemy (0-13 and the
// carrier 15), every formation base, the three large enemies and the boss's
// two forms, the group's kinds and the five items; the game is cleared and
// goes on until the enemies take every ship. The first sight of each,
// against the golden contact sheet.
TEST(JuniperDriven, AWholeGameMeetsEveryKindOfEnemy) {
  constexpr int kGameOver = 16400;
  Scratch s;
  const std::string drive =
      "0 250 begin 2 0\n0 300 guard 1\n0 300 watch 1\n0 300 collect 1\n0 400 score 0x014995\n0 9700 follow 1\n"
      "0 10000 guard 0\n0 " + std::to_string(kGameOver) + " play\n0 " + std::to_string(kGameOver) + " state\n";
  const std::string out = RunDriven(s, drive, "@200\n3 start\n@260\n3 cross\n" + WeaveAndFire(400, kGameOver),
                                    "--frames " + std::to_string(kGameOver + 10));
  auto met = [&](const std::string& what, int kind) {
    for (const std::string& line : Lines(out, "met " + what)) {
      if (line.rfind(std::to_string(kind) + " ", 0) == 0) return true;
    }
    return false;
  };
  for (int kind = 0; kind <= 15; ++kind) EXPECT_EQ(met("enemy", kind), kind != 14) << "enemy kind " << kind;
  for (int kind = 0; kind <= 4; ++kind) EXPECT_TRUE(met("large", kind)) << "large kind " << kind;
  for (int kind : {0, 1, 2, 3, 4, 7}) EXPECT_TRUE(met("group", kind)) << "group kind " << kind;
  for (int type = 0; type <= 4; ++type) EXPECT_TRUE(met("item", type)) << "item " << type;
  EXPECT_GE(Lines(out, "met formation").size(), 6u) << out;
  // Cleared once; the play went on: the boss's section runs its clock out
  // and the next ships are lost to the enemies, down to the last.
  const std::vector<std::string> cleared = Lines(out, "cleared");
  ASSERT_EQ(cleared.size(), 1u) << out;
  int after = 0;
  for (const std::string& turn : Lines(out, "turn")) after += std::stoi(turn) > std::stoi(cleared[0]);
  EXPECT_GE(after, 3) << out;
  const std::vector<std::string> end = Lines(out, "play");
  ASSERT_EQ(end.size(), 1u) << out;
  EXPECT_EQ(Field(end[0], "lives"), "0") << end[0];
  std::vector<std::string> pictures;
  const struct {
    const char* what;
    std::vector<int> kinds;
  } sheet[] = {
      {"enemy", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}}, {"large", {0, 1, 2, 3, 4}},
      {"group", {0, 1, 2, 3, 4, 7}}, {"item", {0, 1, 2, 3, 4}},
      {"formation", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
  };
  for (const auto& row : sheet) {
    for (int kind : row.kinds) {
      std::string png;
      if (DriverFieldAsPng(s, std::string("MET_") + row.what + "_" + std::to_string(kind), png)) pictures.push_back(png);
    }
  }
  EXPECT_GE(pictures.size(), 37u);
  const std::string contact = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(contact, 10, pictures, 0, s.dir + "/sheet.txt", 2), 0);
  testsupport::ExpectSameAsGolden(contact, kGoldens + "/juniper_enemies.png", "JUNIPER_GOLDEN_UPDATE",
                                  "what a whole game meets");
}

// The boss's section from its start, the ship kept alive under it: the
// boss comes (kind 3, with its orbiters and the group circling it), takes
// its six hits and comes back as its second form (kind 4), which takes six
// more; the game is cleared, a ship given, and the play goes on in the
// section. Both forms against their golden frames.
TEST(JuniperDriven, TheBossItsSecondFormAndTheGameCleared) {
  Scratch s;
  const std::string drive =
      "0 250 begin 2 18\n0 300 guard 1\n0 300 follow 1\n0 300 watch 1\n0 320 play\n0 900 play\n";
  const std::string out = RunDriven(s, drive, "@200\n3 start\n@260\n3 cross\n" + WeaveAndFire(400, 900), "--frames 910");
  const std::vector<std::string> first = Lines(out, "met large 3"), second = Lines(out, "met large 4");
  const std::vector<std::string> cleared = Lines(out, "cleared");
  ASSERT_EQ(first.size(), 1u) << out;
  ASSERT_EQ(second.size(), 1u) << out;
  ASSERT_EQ(cleared.size(), 1u) << out;
  EXPECT_LT(std::stoi(first[0]), std::stoi(second[0]));
  EXPECT_LT(std::stoi(second[0]), std::stoi(cleared[0]));
  EXPECT_EQ(Lines(out, "met enemy 10").size(), 1u) << out;  // the orbiters
  EXPECT_EQ(Lines(out, "met group 3").size(), 1u) << out;   // the group around the boss
  const std::vector<std::string> play = Lines(out, "play");
  ASSERT_EQ(play.size(), 2u) << out;
  EXPECT_NE(play[1].find(" sub=4 player=0 "), std::string::npos) << play[1];
  EXPECT_GT(std::stoi(Field(play[1], "lives")), std::stoi(Field(play[0], "lives"))) << play[1];
  EXPECT_NE(Field(play[1], "section"), "") << play[1];
  for (const char* form : {"MET_large_3", "MET_large_4"}) {
    testsupport::CheckGoldenFrame(kGoldens + "/juniper_boss_" + std::string(form).substr(10) + ".png",
                                  "JUNIPER_GOLDEN_UPDATE", testsupport::ReadFrame(s.dir + "/ms/" + form + ".RAW"), {});
  }
}

}  // namespace
