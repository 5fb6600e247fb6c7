// Whole runs of the juniper module on the demo disc: the attract cycle
// (the title sequence, the fade-in, a demo over the scrolling scenery, the
// ranking, the title scene and back) the same in two runs, against its
// golden contact sheet (JUNIPER_GOLDEN_UPDATE=1 rewrites it), with the
// title scene's sound; a disc without the picture set or without the
// second sound module, on which the module still runs its cycle. And runs
// of juniper_driven, whose driver brings the ship's hits and the points
// JUNIPER IV's enemies will: the attract in the scaled full view and the
// rotated view, the restarts into another mode with the rotation notice, a
// one-player game from the start confirmation through its name entry to the
// result pages and the ranking, a two-player game's turns, the checkpoint
// the stage's end saves and a game resumed from it, and the pause menu's
// quit back to the menu program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/wav_file.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::kBin;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = kBin + "/../disc";
const std::string kTestBin = AC_TEST_BIN_DIR;
const std::string kGoldens = AC_GOLDEN_DIR;
// The whole attract cycle: the title sequence, the fade-in, the first demo
// until its ship is lost, the scroll-out, the title scene and its restart.
constexpr int kCycleFrames = 2400;

std::string RunModule(const Scratch& s, const std::string& disc, const std::string& options) {
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/juniper") + " --headless --disc " + Quoted(disc) + " --memstick " + s.Arg("ms") + " " + options,
      s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

TEST(JuniperModule, TheAttractCycleTheSameInTwoRunsAgainstItsGolden) {
  Scratch s;
  const std::string options = "--frames " + std::to_string(kCycleFrames) + " --frame-hash";
  const std::string first =
      RunModule(s, kDisc, options + " --dump " + s.Arg("frames") + " --dump-every 60 --audio-out " + s.Arg("audio.wav"));
  fs::remove_all(s.dir + "/ms");
  fs::create_directories(s.dir + "/ms");
  const std::string second = RunModule(s, kDisc, options);
  const std::vector<std::string> hashes = FrameHashes(first);
  ASSERT_EQ(hashes.size(), size_t(kCycleFrames));
  EXPECT_EQ(hashes, FrameHashes(second));
  EXPECT_EQ(first.find("error:"), std::string::npos) << first;
  // The picture changes as the cycle goes on: no frozen screen.
  std::vector<std::string> distinct(hashes.begin(), hashes.end());
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_GT(distinct.size(), 100u);
  const std::vector<std::string> frames = testsupport::DumpedFrames(s.dir + "/frames");
  ASSERT_EQ(frames.size(), size_t(kCycleFrames / 60));
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 8, frames, 0, s.dir + "/sheet.txt"), 0);
  testsupport::ExpectSameAsGolden(sheet, kGoldens + "/juniper_attract.png", "JUNIPER_GOLDEN_UPDATE",
                                  "the attract cycle");
  // The title scene's explosion sounds.
  pf::Pcm wav;
  std::string error;
  ASSERT_TRUE(pf::ReadWav(s.dir + "/audio.wav", wav, error)) << error;
  size_t sounding = 0;
  for (int16_t v : wav.samples) sounding += v != 0;
  EXPECT_GT(sounding, 0u);
}

TEST(JuniperModule, WithoutAFileOfTheDiscTheCycleRunsOn) {
  const struct {
    const char* file;
  } cases[] = {
      {"PSP_GAME/USRDIR/JUNIPER/PSX_DATA/PICTURES.DAT"},
      {"PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX"},  // the second sound module
  };
  for (const auto& c : cases) {
    Scratch s;
    const std::string disc = s.dir + "/disc";
    testsupport::LinkDisc(kDisc, disc);
    ASSERT_TRUE(fs::remove(disc + "/" + c.file)) << c.file;
    const std::string out = RunModule(s, disc, "--frames 600 --frame-hash");
    EXPECT_EQ(FrameHashes(out).size(), 600u) << c.file;
    EXPECT_NE(out.find(c.file), std::string::npos) << c.file << ": the missing file is reported";
  }
}

// A run of juniper_driven with the driver's steps `drive` and the pads of
// `input`; its output.
std::string RunDriven(const Scratch& s, const std::string& drive, const std::string& input, const std::string& options) {
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  std::ofstream(s.dir + "/input.txt") << input;
  const testsupport::ShellResult r = testsupport::RunShell(Quoted(kTestBin + "/juniper_driven") + " --headless --disc " +
                                                               Quoted(kDisc) + " --memstick " + s.Arg("ms") +
                                                               " --input " + s.Arg("input.txt") + " " + options,
                                                           s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

std::string Frame(const Scratch& s, int n) {
  char name[40];
  std::snprintf(name, sizeof name, "/frames/frame_%06d.png", n);
  return s.dir + name;
}

// A dumped frame as RGBA.
std::vector<uint32_t> PngFrame(const std::string& png) {
  std::vector<uint32_t> rgba;
  int w = 0, h = 0;
  std::string err;
  EXPECT_TRUE(pf::ReadPng(png, rgba, w, h, err)) << png << ": " << err;
  return rgba;
}

// The attract cycle in the scaled full view and in the rotated view, as
// the port record names them at the start: the same twice, against each
// mode's golden contact sheet.
TEST(JuniperDriven, TheAttractCycleInEachModeTheSameTwiceAgainstItsGolden) {
  for (const int mode : {0, 2}) {
    Scratch s;
    const std::string m = std::to_string(mode);
    const std::string drive = "0 1 record " + m + "\n0 2 record " + m + "\n0 100 mode\n";
    const std::string options = "--frames " + std::to_string(kCycleFrames) + " --frame-hash";
    const std::string first = RunDriven(s, drive, "", options + " --dump " + s.Arg("frames") + " --dump-every 60");
    const std::vector<std::string> modes = Lines(first, "mode");
    ASSERT_EQ(modes.size(), 1u) << first;
    EXPECT_EQ(modes[0], "100 active=" + m + " option=" + m + " fade=128");
    const std::string second = RunDriven(s, drive, "", options);
    const std::vector<std::string> hashes = FrameHashes(first);
    ASSERT_EQ(hashes.size(), size_t(kCycleFrames));
    EXPECT_EQ(hashes, FrameHashes(second)) << "mode " << mode;
    const std::string sheet = s.dir + "/sheet.png";
    ASSERT_EQ(testsupport::ContactSheet(sheet, 8, testsupport::DumpedFrames(s.dir + "/frames"), 0, s.dir + "/sheet.txt"), 0);
    testsupport::ExpectSameAsGolden(sheet, kGoldens + "/juniper_attract_mode" + m + ".png", "JUNIPER_GOLDEN_UPDATE",
                                    "the attract cycle in mode " + m);
  }
}

// From the scaled full view a restart into the rotated view shows the
// notice, which a button held through it does not end but a new press
// does; the rebuild follows. A restart back into the scaled full view
// rebuilds at once. The start-up's calls come in their order.
TEST(JuniperDriven, RestartsIntoAnotherModeAndTheRotationNotice) {
  Scratch s;
  const std::string drive =
      "0 1 record 0\n0 2 record 0\n0 100 startup\n0 100 launch\n0 290 mode\n0 300 option 2\n0 300 restart\n"
      "0 480 mode\n0 700 mode\n0 900 option 0\n0 900 restart\n0 960 mode\n";
  // Circle held from before the restart until frame 500, then cross.
  const std::string input = "@280\n220 circle\n@520\n3 cross\n";
  const std::string out = RunDriven(s, drive, input, "--frames 1000 --dump " + s.Arg("frames") + " --dump-every 30");
  const std::vector<std::string> startup = Lines(out, "startup");
  ASSERT_EQ(startup.size(), 1u) << out;
  EXPECT_EQ(startup[0],
            "NetModulesLoad; StartupRestore; loading frame; gpu_reset_graph 3; loading frame; loading frame; port reset; "
            "pad_init; loading frame; SoundInit; loading frame; sound bank; settings apply; loading frame; render setup; "
            "loading frame; EndLoadingScreen");
  EXPECT_EQ(Lines(out, "launch"), std::vector<std::string>{"start=1 exit=0"});
  const std::vector<std::string> modes = Lines(out, "mode");
  const std::vector<std::string> want = {
      "290 active=0 option=0 fade=128",
      "480 active=0 option=2 fade=128",  // the notice waits through the held circle
      "700 active=2 option=2 fade=128",  // after the new press, rebuilt
      "960 active=0 option=0 fade=128",  // no notice on the way back
  };
  EXPECT_EQ(modes, want) << out;
  testsupport::CheckGoldenFrame(kGoldens + "/juniper_rotation_notice.png", "JUNIPER_GOLDEN_UPDATE",
                                PngFrame(Frame(s, 480)), {});
}

// Presses of `button` from `frame` on, `gap` frames apart; the frame after.
int Presses(std::string& input, int frame, const char* button, int count, int gap = 6) {
  for (int i = 0; i < count; ++i, frame += gap) input += "@" + std::to_string(frame) + "\n2 " + button + "\n";
  return frame;
}

// The one-player game's script: START in the title sequence opens the
// start confirmation, whose new game credits and starts the play. The ship
// banks and scrolls right, fires three shots, launches a bomb and goes
// left; three hits' points bring 150000 (stored 015000, the shown score
// ends in a fixed 0) and a bonus ship, and four hits end
// the game. Its score ranks first: the name "AB" is typed on the pad and
// the entry ended on the letter that ends it. The result pages count and
// close, the system data's entry is made, and the attract's ranking shows
// the new name.
const char* const kOnePlayerDrive =
    "0 300 state\n0 405 ship\n0 440 ship\n0 455 ship\n0 475 ship\n0 525 ship\n0 600 ship\n"
    "0 620 points 19\n0 621 points 19\n0 622 points 19\n0 650 play\n"
    "0 700 hit\n0 760 play\n0 1000 hit\n0 1300 hit\n0 1600 hit\n0 1650 play\n0 1880 ranking\n0 2100 results\n"
    "0 2100 state\n0 3420 ranking\n0 3420 state\n0 3420 screens\n";
std::string OnePlayerInput() {
  std::string input = "@200\n3 start\n@260\n3 cross\n@400\n40 right\n@450\n2 cross\n@470\n2 cross\n"
                      "@490\n2 cross\n@520\n2 circle\n@560\n40 left\n";
  int frame = Presses(input, 1830, "right", 2);
  frame = Presses(input, frame, "cross", 1);
  frame = Presses(input, frame, "right", 3);
  frame = Presses(input, frame, "cross", 1);
  Presses(input, frame, "cross", 1);
  return input + "@2850\n2 cross\n@3150\n2 right\n@3160\n2 cross\n";
}
constexpr int kOnePlayerFrames = 3440;
constexpr int kNameEntryFrame = 1880, kRankingFrame = 3420;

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
  ASSERT_EQ(play.size(), 3u) << out;
  EXPECT_NE(play[0].find(" lives=4 stage=0 section=4 stock=5 ship=ff scores=015000/000000 top=015000 "),
            std::string::npos)
      << play[0];  // the first threshold's ship; one bomb launched
  EXPECT_NE(play[1].find(" sub=3 player=0 lives=3 "), std::string::npos) << play[1];  // the next turn's READY
  EXPECT_NE(play[2].find(" sub=5 player=0 lives=0 "), std::string::npos) << play[2];  // the game's over
  const std::vector<std::string> ranking = Lines(out, "ranking");
  const std::string want_ranking = "015000:AB........ 005000:JUNIPER... 004890:PILOT..... 004370:WING...... 003800:SKY.......";
  EXPECT_EQ(ranking, (std::vector<std::string>{want_ranking, want_ranking})) << out;
  // The result pages take JUNIPER's score (the shown one, ten times the
  // stored digits); their first value is a twentieth of it.
  EXPECT_EQ(Lines(out, "results"), std::vector<std::string>{"best=150000 first=7500"}) << out;
  EXPECT_EQ(Lines(out, "state")[1], "2100 main=1 sub=0 credits=00");
  EXPECT_EQ(Lines(out, "state")[2], "3420 main=1 sub=1 credits=00");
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
// the turns alternate at every lost ship, each player's score and block its
// own; the first whose ships are gone is skipped; the second's last ship
// ends the game.
TEST(JuniperDriven, ATwoPlayerGamesTurnsAlternate) {
  Scratch s;
  std::string drive = "0 300 two\n0 500 points 8\n";
  for (int k = 0; k < 6; ++k) {
    const int at = 600 + 300 * k;
    drive += "0 " + std::to_string(at - 10) + " play\n0 " + std::to_string(at) + " hit\n";
  }
  drive += "0 2500 state\n";
  const std::string out = RunDriven(s, drive, "", "--frames 2510");
  const std::vector<std::string> play = Lines(out, "play");
  ASSERT_EQ(play.size(), 6u) << out;
  const char* const want[6] = {
      " sub=4 player=0 lives=3 stage=0 section=4 stock=6 ship=ff scores=000100/000000 top=005000 blocks=3/3",
      " sub=4 player=1 lives=3 stage=0 section=4 stock=6 ship=ff scores=000100/000000 top=005000 blocks=2/3",
      " sub=4 player=0 lives=2 stage=0 section=4 stock=6 ship=ff scores=000100/000000 top=005000 blocks=2/2",
      " sub=4 player=1 lives=2 stage=0 section=4 stock=6 ship=ff scores=000100/000000 top=005000 blocks=1/2",
      " sub=4 player=0 lives=1 stage=0 section=4 stock=6 ship=ff scores=000100/000000 top=005000 blocks=1/1",
      " sub=4 player=1 lives=1 stage=0 section=4 stock=6 ship=ff scores=000100/000000 top=005000 blocks=0/1",
  };
  for (int k = 0; k < 6; ++k) EXPECT_NE(play[size_t(k)].find(want[k]), std::string::npos) << play[size_t(k)];
  EXPECT_EQ(Lines(out, "state"), std::vector<std::string>{"2500 main=1 sub=0 credits=00"}) << out;
}

// The stage's end asks for the checkpoint save (request 11); with no entry
// on the stick yet the checkpoint screen asks, and its save (right onto
// yes, cross) keeps the game's state, which goes on. The next start loads
// the entry, and the start confirmation's first item resumes the game from
// it: stage 1 with the score and the ships the checkpoint held.
TEST(JuniperDriven, TheStagesEndSavesACheckpointAndAGameResumesFromIt) {
  Scratch s;
  const std::string drive =
      "1 500 points 18\n1 600 hit\n1 9250 play\n1 9500 play\n1 9600 play\n1 9600 checkpoint\n1 9600 screens\n"
      "1 9610 end\n"
      "2 20 load\n2 150 checkpoint\n2 600 play\n2 600 checkpoint\n2 600 screens\n";
  const std::string first = RunDriven(s, drive, "@200\n3 start\n@260\n3 cross\n@9380\n2 right\n@9390\n2 cross\n",
                                      "--frames 9700");
  const std::vector<std::string> play = Lines(first, "play");
  ASSERT_EQ(play.size(), 3u) << first;
  EXPECT_NE(play[0].find(" lives=2 stage=0 section=4 stock=6 ship=ff scores=001000/"), std::string::npos) << play[0];
  EXPECT_NE(play[2].find(" sub=4 player=0 lives=2 stage=1 section=0 stock=6 ship=ff scores=001000/"), std::string::npos)
      << play[2];
  // The game went on after the save: its frame counter moves.
  EXPECT_NE(play[1].substr(play[1].find("counter=")), play[2].substr(play[2].find("counter=")));
  EXPECT_EQ(Lines(first, "checkpoint"), std::vector<std::string>{"used=1 pending=0"}) << first;
  EXPECT_EQ(Lines(first, "screens"), std::vector<std::string>{"5 11 17"}) << first;
  ASSERT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E001/SAVE.DAT"));

  const std::string second = RunDriven(s, drive, "@200\n3 start\n@260\n3 cross\n", "--frames 700");
  EXPECT_EQ(Lines(second, "checkpoint"), (std::vector<std::string>{"used=1 pending=0", "used=1 pending=1"}))
      << second;
  const std::vector<std::string> resumed = Lines(second, "play");
  ASSERT_EQ(resumed.size(), 1u) << second;
  EXPECT_NE(resumed[0].find(" sub=4 player=0 lives=2 stage=1 section=0 stock=6 ship=ff scores=001000/000000 top=005000 "),
            std::string::npos)
      << resumed[0];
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

}  // namespace
