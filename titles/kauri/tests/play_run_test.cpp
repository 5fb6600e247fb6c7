// Whole runs of kauri_driven that play, each twice with the same frame
// hashes, on the demo disc and a pad's script: a game from the first area
// (walking, pushing the screen up, a grenade that fells a tree for points,
// a soldier placed in the shots' way and struck, a bullet placed that kills
// the player, and the restart at the restart table's position); an
// ordinary area's end (the gate, the walk out, the typed message, the
// bonus, the checkpoint's question); a fortress area's end with the
// helicopter's pick-up and the congratulations' countdown; the game over
// with the continue taken, then without it, back to the attract; a ranked
// score's name entry typed on the pad and the ranking after it. Golden
// images (KAURI_GOLDEN_UPDATE=1 rewrites them): an area's start, a death,
// the gate walk, the congratulations, the helicopter landing, the name
// entry and the ranking after it, and a contact
// sheet of the eight areas.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "titles/kauri/tests/module_runs.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace kauriruns;
using testsupport::FrameHashes;

// The start confirmation's new game.
constexpr const char* kStart = "@200\n3 start\n@260\n3 cross\n";

// A driven run twice, the second with the frames' hashes compared; the
// first's play lines by frame and its dumped frames.
struct PlayRun {
  std::string out;
  std::map<int, std::string> play;  // frame -> the line after "play "
};
PlayRun Twice(const Scratch& s, const std::string& drive, const std::string& input, int frames,
              const std::string& dump_every = "10") {
  const std::string options = "--frames " + std::to_string(frames) + " --frame-hash";
  PlayRun r;
  r.out = Driven(s, drive, input, options + " --dump " + s.Arg("frames") + " --dump-every " + dump_every);
  fs::remove_all(s.dir + "/ms/PSP");
  const std::string again = Driven(s, drive, input, options);
  const std::vector<std::string> a = FrameHashes(r.out), b = FrameHashes(again);
  EXPECT_EQ(a.size(), size_t(frames));
  EXPECT_EQ(a, b) << "two runs, one picture";
  EXPECT_EQ(r.out.find("KAURI:"), std::string::npos) << r.out;
  for (const std::string& line : Lines(r.out, "play")) {
    const size_t space = line.find(' ');
    r.play[std::stoi(line.substr(0, space))] = line;
  }
  return r;
}

int Hex(const std::string& v) { return v.empty() ? -1 : std::stoi(v, nullptr, 16); }
int Number(const std::string& v) { return v.empty() ? -1 : std::stoi(v); }

std::string Plays(std::initializer_list<int> frames) {
  std::string d;
  for (const int f : frames) d += "0 " + std::to_string(f) + " play\n";
  return d;
}

void Golden(const Scratch& s, int frame, const std::string& name) {
  testsupport::ExpectSameAsGolden(Frame(s, "frames", frame), kGoldens + "/" + name + ".png", "KAURI_GOLDEN_UPDATE", name);
}

TEST(KauriPlayRun, AGameFromTheFirstAreaWalksShootsThrowsAndRestartsAfterABulletsHit) {
  Scratch s;
  std::string input = kStart;
  // Right to a tree, a grenade at it (circle), two bursts of fire (cross),
  // then up the road.
  input += "@800\n75 right\n2 circle\n40\n2 cross\n20\n2 cross\n60 up\n100 up left\n2 up cross\n200 up\n2 circle\n100 up\n";
  const std::string drive = "0 1 peace\n0 1110 soldier 121 150\n0 1410 bullet 121 130\n" +
                            Plays({790, 870, 910, 930, 950, 1100, 1140, 1170, 1410, 1510, 1570, 1770});
  const PlayRun r = Twice(s, drive, input, 1780);
  const auto at = [&r](int f) { return r.play.count(f) ? r.play.at(f) : std::string(); };
  EXPECT_EQ(Field(at(790), "sub"), "4") << at(790);
  EXPECT_EQ(Field(at(790), "player"), "121,55,255");
  EXPECT_GE(Number(Field(at(870), "player").substr(0, 3)), 200) << "walked right";
  EXPECT_EQ(Field(at(910), "stock"), "05") << "a grenade thrown";
  EXPECT_EQ(Field(at(950), "score"), "000040") << "the tree's bonus and its own points: " << at(950);
  EXPECT_EQ(Number(Field(at(950), "targets")), Number(Field(at(870), "targets")) - 1);
  EXPECT_GT(Hex(Field(at(1170), "map")), 0x80) << "the screen pushed up";
  EXPECT_EQ(Field(at(1100), "soldiers"), "0/0");
  EXPECT_EQ(Field(at(1140), "soldiers"), "0/1") << "the soldier in the shots' way struck: " << at(1140);
  EXPECT_EQ(Field(at(1410), "bullets"), "1");
  EXPECT_GE(Hex(Field(at(1410), "map")), 0x180) << at(1410);
  EXPECT_EQ(Field(at(1510), "bullets"), "0") << "spent on the player";
  EXPECT_LT(Number(Field(at(1510), "player").substr(7)), 63) << "dying: " << at(1510);
  // The death: 70 frames, then the area starts again at the restart position.
  EXPECT_EQ(Field(at(1570), "sub"), "2") << at(1570);
  EXPECT_EQ(Field(at(1570), "map"), "0180");
  EXPECT_EQ(Field(at(1570), "lives"), "2");
  EXPECT_EQ(Field(at(1770), "sub"), "4");
  EXPECT_EQ(Field(at(1770), "player"), "121,55,255");
  Golden(s, 790, "kauri_play_area_start");
  Golden(s, 1520, "kauri_play_death");
}

TEST(KauriPlayRun, AnOrdinaryAreaEndsThroughItsGateWithItsMessageAndBonus) {
  Scratch s;
  const std::string input = std::string(kStart) + "@600\n300 up\n" + CheckpointAnswer(2200) + "@2260\n40 up\n";
  const std::string drive = "0 1 peace\n0 360 area 0 0x640\n" + Plays({790, 1100, 1220, 1300, 1800, 2150, 2300});
  const PlayRun r = Twice(s, drive, input, 2310);
  const auto at = [&r](int f) { return r.play.count(f) ? r.play.at(f) : std::string(); };
  EXPECT_EQ(Field(at(790), "end"), "0");
  EXPECT_EQ(Field(at(1100), "end"), "1") << "the scroll stopped at the page's end: " << at(1100);
  EXPECT_EQ(Field(at(1100), "map"), "0700");
  EXPECT_EQ(Field(at(1220), "player").substr(0, 3), "128") << "through the gate: " << at(1220);
  EXPECT_EQ(Field(at(1300), "sub"), "6") << at(1300);
  EXPECT_EQ(Field(at(1800), "sub"), "6") << "the music holds the wait: " << at(1800);
  EXPECT_EQ(Field(at(1800), "exit"), "1");
  EXPECT_EQ(Field(at(2150), "sub"), "4") << at(2150);
  EXPECT_EQ(Field(at(2150), "area"), "1");
  EXPECT_EQ(Field(at(2150), "map"), "0800");
  EXPECT_EQ(Field(at(2150), "score"), "000500") << "5000 points";
  EXPECT_NE(Field(at(2300), "player"), "121,55,255") << "the game goes on after the checkpoint";
  EXPECT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA")) << "the checkpoint saved";
  Golden(s, 1220, "kauri_play_gate_walk");
}

// A fortress area's end: the player walks to the centre and parks, the
// helicopter lands by him and takes him aboard, the congratulations blink
// while the map scrolls on for 640 frames under it, then the map is carried
// to the other half, where it lands again, lets the figure jump out and
// flies off; the next area starts there.
TEST(KauriPlayRun, AFortressAreaEndsWithTheHelicoptersPickUpAndTheNextStartsOnTheOtherHalf) {
  Scratch s;
  const std::string input = std::string(kStart) + "@600\n300 up\n";
  const std::string drive = "0 1 peace\n0 360 area 3 0x1E40\n" + Plays({1100, 1400, 1480, 1540, 1780, 1840, 2440, 2500, 2680});
  const PlayRun r = Twice(s, drive, input, 2690);
  const auto at = [&r](int f) { return r.play.count(f) ? r.play.at(f) : std::string(); };
  EXPECT_EQ(Field(at(1100), "map"), "1f00");
  EXPECT_EQ(Field(at(1100), "end"), "1");
  EXPECT_EQ(Field(at(1400), "player").substr(0, 3), "128") << "the last area's walk out: " << at(1400);
  EXPECT_EQ(Field(at(1480), "sub"), "6") << at(1480);
  EXPECT_EQ(Field(at(1480), "heli"), "255/0") << "the helicopter comes in";
  EXPECT_EQ(Field(at(1540), "player"), "120,104,254") << "parked at the centre";
  EXPECT_EQ(Field(at(1780), "player"), "120,104,0") << "aboard: " << at(1780);
  EXPECT_EQ(Field(at(1840), "heli"), "255/6") << "hovering while the map is carried";
  EXPECT_GT(Hex(Field(at(1780), "map")), 0x1F00) << "the map scrolls on";
  EXPECT_EQ(Field(at(2440), "map"), "4000") << "carried: " << at(2440);
  EXPECT_EQ(Field(at(2500), "heli").substr(0, 4), "255/") << at(2500);
  EXPECT_EQ(Field(at(2680), "heli"), "0/13") << "gone";
  EXPECT_EQ(Field(at(2680), "sub"), "4") << at(2680);
  EXPECT_EQ(Field(at(2680), "area"), "4");
  EXPECT_EQ(Field(at(2680), "map"), "4000");
  EXPECT_EQ(Field(at(2680), "score"), "000500");
  EXPECT_EQ(Field(at(2680), "player"), "121,55,255");
  Golden(s, 1840, "kauri_play_congratulations");
  Golden(s, 2500, "kauri_play_helicopter_landing");
}

TEST(KauriPlayRun, TheGameOverContinuesThenEndsInTheAttract) {
  Scratch s;
  std::string input = std::string(kStart) + "@1470\n3 start\n";
  input += EndScreensAnswers(2970);
  const std::string drive = "0 870 lives 1\n0 920 strike\n0 1030 state\n0 1460 state\n0 1480 state\n" +
                            Plays({1480, 1770}) + "0 1770 lives 1\n0 1820 strike\n0 2320 state\n0 2920 state\n0 3670 state\n";
  const PlayRun r = Twice(s, drive, input, 3680, "100");
  const auto at = [&r](int f) { return r.play.count(f) ? r.play.at(f) : std::string(); };
  EXPECT_EQ(States(r.out), (std::vector<std::string>{"1030 main=3 sub=8", "1460 main=3 sub=11", "1480 main=3 sub=2",
                                                     "2320 main=3 sub=11", "2920 main=1 sub=1", "3670 main=1 sub=4"}))
      << r.out;
  EXPECT_EQ(Field(at(1480), "lives"), "3");
  EXPECT_EQ(Field(at(1480), "area"), "0");
  EXPECT_EQ(Field(at(1480), "score"), "000000");
  EXPECT_EQ(Field(at(1770), "sub"), "4");
}

// A game over with a score of 70000: the name entry, typed on the pad (A,
// two steps right C, two more E, cross for each), ends with the third
// letter; the ranking then shows "ACE" third and waits before the continue
// offer. Goldens: the entry with its letters flashing, the ranking after.
TEST(KauriPlayRun, AGameOverWithARankedScoreTakesTheNameFromThePad) {
  Scratch s;
  const std::string input = std::string(kStart) + "@1260\n2 cross\n20\n16 right\n2 cross\n20\n16 right\n2 cross\n";
  std::string drive = "0 1 peace\n0 800 lives 1\n0 800 poke 0xEE92 0x70\n0 820 strike\n0 1240 state\n0 1250 state\n"
                      "0 1470 state\n0 1880 state\n";
  const PlayRun r = Twice(s, drive, input, 1890);
  EXPECT_EQ(States(r.out), (std::vector<std::string>{"1240 main=3 sub=8", "1250 main=3 sub=9", "1470 main=3 sub=10",
                                                     "1880 main=3 sub=11"}))
      << r.out;
  Golden(s, 1340, "kauri_name_entry");
  Golden(s, 1500, "kauri_name_entry_ranking");
}

// Each area at one of its features (walls, the river, pits, fortress
// walls, hedges and houses, the bridges), in a sheet a person can look at.
TEST(KauriPlayRun, TheEightAreasInASheet) {
  Scratch s;
  const int kInside[8] = {0x0580, 0x0940, 0x1240, 0x1DC0, 0x4340, 0x4B00, 0x5200, 0x5C00};
  std::string drive = "0 1 peace\n";
  for (int a = 0; a < 8; ++a) {
    drive += "0 " + std::to_string(360 + 260 * a) + " area " + std::to_string(a) + " " + std::to_string(kInside[a]) + "\n";
  }
  const int frames = 360 + 260 * 8;
  Driven(s, drive, kStart, "--frames " + std::to_string(frames) + " --dump " + s.Arg("frames") + " --dump-every 10");
  std::vector<std::string> shots;
  for (int a = 0; a < 8; ++a) shots.push_back(Frame(s, "frames", 360 + 260 * a + 250));
  const std::string sheet = s.dir + "/areas.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 4, shots, 0, s.dir + "/sheet.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, kGoldens + "/kauri_play_areas_sheet.png", "KAURI_GOLDEN_UPDATE", "the areas");
}

}  // namespace
