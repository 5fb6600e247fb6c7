// KAURI's soldier kinds and placed kinds told apart in whole-module runs:
// the test module kauri_foes stands one beside the player of a game on the
// demo disc, and a contact sheet keeps one frame of each, in their states
// (KAURI_GOLDEN_UPDATE=1 rewrites them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Scratch;

const std::string kDemoDisc = kBin + "/../disc";

struct Case {
  std::string foe;  // FOE.TXT
  int frame;        // the frame the sheet keeps, a multiple of 10
};

void SheetOfCases(const std::vector<Case>& cases, int columns, const std::string& golden, const std::string& what) {
  Scratch s;
  std::vector<testsupport::ShellResult> runs(cases.size());
  std::vector<std::thread> threads;
  std::ofstream(s.dir + "/pad") << "@200\n3 start\n@260\n3 cross\n";
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string k = std::to_string(i), stick = "ms" + k;
    fs::create_directories(s.dir + "/" + stick);
    fs::create_directories(s.dir + "/frames" + k);
    std::ofstream(s.dir + "/" + stick + "/FOE.TXT") << cases[i].foe << "\n";
    threads.emplace_back([&, i, k, stick] {
      runs[i] = testsupport::RunShell(testsupport::Quoted(kTestBin + "/kauri_foes") + " --headless --disc " +
                                          testsupport::Quoted(kDemoDisc) + " --memstick " + s.Arg(stick) + " --frames " +
                                          std::to_string(cases[i].frame) + " --log - --input " + s.Arg("pad") +
                                          " --dump " + s.Arg("frames" + k) + " --dump-every 10",
                                      s.dir + "/stderr_" + stick + ".txt");
    });
  }
  for (std::thread& t : threads) t.join();
  std::vector<std::string> frames;
  for (size_t i = 0; i < cases.size(); ++i) {
    const testsupport::ShellResult& r = runs[i];
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = testsupport::Lines(r.out, "foes:");
    ASSERT_EQ(lines.size(), 1u) << cases[i].foe << ": " << r.out;
    EXPECT_EQ(r.out.find("KAURI:"), std::string::npos) << r.out;
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", cases[i].frame);
    frames.push_back(s.dir + "/frames" + std::to_string(i) + name);
  }
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, columns, frames, 0, s.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/" + golden, "KAURI_GOLDEN_UPDATE", what);
}

// Left to right, top to bottom: the scripted kinds 0 (a wave's soldier)
// and 1 (the squad's), the enterers 2 and 7, the wanderer 3, the lobber 4
// throwing, the grenadier 5, the idler 6, the truck's soldier 8 leaping,
// kind 9 from a door, the runner 10, and a soldier struck.
TEST(KauriFoesModule, TheSoldierKindsSheet) {
  SheetOfCases({{"soldier 0 4", 870},
                {"soldier 1 1", 870},
                {"soldier 2", 870},
                {"soldier 7", 870},
                {"soldier 3", 870},
                {"soldier 4\nhit 1000", 890},
                {"soldier 5", 870},
                {"soldier 6", 870},
                {"soldier 8 0", 840},
                {"soldier 9", 830},
                {"soldier 10", 840},
                {"soldier 2\nhit 10", 840}},
               4, "kauri_soldiers_sheet.png", "a soldier kind looks different");
}

// The placed kinds built here: the snipers (0, 47), the drifters (1 struck
// at once without a kind 2, and 2), the emplacement (3), the tank (5), the
// truck (10) and the gun carrier (11), the soldier door (18), the armoured
// vehicle (31), the gate (40), the crossing and descending vehicles (43,
// 44, 45), the riflemen in cover (14, 46), the grenadiers (25, 42), the
// twin-gun post (23), the gun turret (38), the gunner on his tower on
// either side (39), the sliding gate (20), the scenery pieces (26, 27, 34,
// 37), the soldier hatch (33), a supply crate (35), the barracks gate (41);
// struck: the sniper's smoke,
// the emplacement's wreck and the truck's large explosion.
TEST(KauriFoesModule, ThePlacedKindsSheet) {
  SheetOfCases({{"typed 0", 850},
                {"typed 47", 850},
                {"typed 1", 820},
                {"typed 2 0x52", 890},
                {"typed 3", 870},
                {"typed 5", 870},
                {"typed 10", 890},
                {"typed 11", 890},
                {"typed 18", 870},
                {"typed 31", 930},
                {"typed 40", 870},
                {"typed 43 0x41", 850},
                {"typed 44", 830},
                {"typed 45", 830},
                {"typed 14", 890},
                {"typed 46", 910},
                {"typed 25 0xC0", 890},
                {"typed 42 0xC0", 890},
                {"typed 23", 870},
                {"typed 38", 870},
                {"typed 39 0x21", 870},
                {"typed 39 0xC8", 870},
                {"typed 20", 870},
                {"typed 26", 870},
                {"typed 27", 870},
                {"typed 34", 870},
                {"typed 37", 870},
                {"typed 33", 890},
                {"typed 35 0x41", 870},
                {"typed 41 0x30", 890},
                {"typed 0\nhit 20", 830},
                {"typed 3\nhit 20", 830},
                {"typed 10\nhit 20", 830}},
               6, "kauri_placed_kinds_sheet.png", "a placed kind looks different");
}

}  // namespace
