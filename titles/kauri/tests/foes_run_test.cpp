// KAURI's first two areas with their real schedule and waves, on the demo
// disc, the player walking up the road and firing, kept alive by the
// driver: the soldiers, the trucks, the gun carrier, the snipers and the
// armoured vehicle come, twice with the same frame hashes, with a contact
// sheet a person can look at (KAURI_GOLDEN_UPDATE=1 rewrites it).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "titles/kauri/tests/module_runs.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace kauriruns;
using testsupport::FrameHashes;

TEST(KauriFoesRun, TheFirstTwoAreasBringTheirSoldiersVehiclesAndSnipers) {
  Scratch s;
  std::string input = "@200\n3 start\n@260\n3 cross\n@800\n";
  for (int k = 0; k < 150; ++k) input += "18 up\n2 up cross\n";
  std::string drive = "0 1 guard\n0 2470 area 1 0x0900\n";
  for (int f = 870; f < 4470; f += 10) drive += "0 " + std::to_string(f) + " foes\n";
  const int frames = 4470;
  const std::string options = "--frames " + std::to_string(frames) + " --frame-hash";
  const std::string out = Driven(s, drive, input, options + " --dump " + s.Arg("frames") + " --dump-every 100");
  fs::remove_all(s.dir + "/ms/PSP");
  const std::string again = Driven(s, drive, input, options);
  EXPECT_EQ(FrameHashes(out), FrameHashes(again)) << "two runs, one picture";
  EXPECT_EQ(out.find("KAURI:"), std::string::npos) << out;
  std::set<int> typed, soldiers;
  for (const std::string& line : Lines(out, "foes")) {
    for (const char* field : {"typed=", "soldiers="}) {
      std::stringstream list(line.substr(line.find(field) + std::string(field).size()));
      std::string item;
      while (std::getline(list, item, ',') && !item.empty() && item[0] != ' ') {
        const size_t space = item.find(' ');
        if (space != std::string::npos) item = item.substr(0, space);
        if (item != "-") (field[0] == 't' ? typed : soldiers).insert(std::stoi(item));
      }
    }
  }
  EXPECT_FALSE(soldiers.empty());
  for (const int kind : {10, 11, 31}) EXPECT_TRUE(typed.count(kind)) << "kind " << kind;
  EXPECT_TRUE(typed.count(0) || typed.count(47)) << "a sniper";
  std::vector<std::string> shots;
  for (const int f : {1300, 1700, 2100, 2900, 3300, 3700, 4100, 4400}) shots.push_back(Frame(s, "frames", f));
  const std::string sheet = s.dir + "/foes.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 4, shots, 0, s.dir + "/sheet.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, kGoldens + "/kauri_foes_run_sheet.png", "KAURI_GOLDEN_UPDATE", "the foes");
}

}  // namespace
