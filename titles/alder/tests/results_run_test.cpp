// The end of an ALDER game through the shell's screens, in whole-module runs
// of the driven module with a scripted pad: the checkpoint kept between
// stages, the button screen from the pause menu, the game over with its
// silent save, the result pages, the system-data save, and in later runs
// the saves read back through the shell, one of them made unreadable.
//
// ALDER_GOLDEN_UPDATE=1 rewrites the golden images from the current run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "golden.h"
#include "shell_run.h"
#include "platform/image_file.h"
#include "titles/alder/tests/module_run.h"

namespace {

using alderrun::kBin;
using alderrun::kDisc;
using alderrun::Lines;
using alderrun::ReadFrame;
using alderrun::Scratch;

using alderrun::Rect;

void CheckGolden(const std::string& name, const std::vector<uint32_t>& frame, const std::vector<Rect>& rects) {
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/" + name + ".png", "ALDER_GOLDEN_UPDATE", frame, rects);
}

testsupport::ShellResult Start(const Scratch& s, const std::string& input, int frames) {
  std::ofstream(s.dir + "/input.txt") << input;
  return testsupport::RunShell(alderrun::Frontend() + " --work " + s.Arg("work") +
                                   " alder_driven -- --headless --disc " + testsupport::Quoted(kDisc) + " --memstick " +
                                   s.Arg("ms") + " --input " + s.Arg("input.txt") + " --frames " +
                                   std::to_string(frames),
                               s.dir + "/stderr.txt");
}

// The first start: a game with a cleared stage (its checkpoint check finds no
// entry and the checkpoint screen saves the game, answered yes), a look at
// the button screen through the pause menu, then the player's last ship is
// lost. The game over clears the game's checkpoint and saves the entry
// without a word; the result pages count the game's bonuses into coins; the
// player closes them and, the settings being new, the system-data save asks
// to create its entry (yes). The second start loads the system data and the
// checkpoint entry through the shell: the totals of the first, and no
// checkpoint of the ended game. The third start finds the checkpoint entry
// damaged on purpose: the checkpoint check brings up the checkpoint screen,
// whose save (yes) makes the entry readable again.
TEST(AlderResults, GameOverResultsAndSavesReadBackAndADamagedCheckpoint) {
  Scratch s;
  std::ofstream(s.dir + "/ms/DRIVE.TXT")
      << "1 650 switches 0xef 0xff\n1 655 switches 0xff 0xff\n1 1720 snap 1\n1 2000 down\n1 4450 snap 2\n"
         "1 5100 totals\n1 5100 screens\n"
         "2 40 sysload\n2 300 totals\n2 310 load\n2 500 checkpoint\n2 500 screens\n"
         "3 500 check\n3 900 load\n3 1050 checkpoint\n3 1050 screens\n";
  std::string input =
      // The game: START twice, cross on the confirmation's new game.
      "@200\n3 start\n@400\n3 start\n@430\n2 cross\n"
      // The checkpoint screen: right onto yes, cross.
      "@1450\n2 right\n@1460\n2 cross\n"
      // The pause menu's fourth item, the buttons; circle leaves, START goes on.
      "@1600\n3 start\n@1630\n2 down\n@1640\n2 down\n@1650\n2 down\n@1660\n2 cross\n@1740\n2 circle\n@1800\n3 start\n"
      // The results, closed; the system-data save's question: yes.
      "@4500\n2 cross\n@4900\n2 right\n@4910\n2 cross\n";
  const testsupport::ShellResult first = Start(s, input, 5200);
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  // The confirmation, the checkpoint check and its screen, the pause menu,
  // the buttons, the game over, the results and the system-data save, and no
  // save question.
  EXPECT_EQ(Lines(first.out, "screens"), std::vector<std::string>{"4 11 17 0 1 7 8 10"}) << first.out;
  const std::vector<std::string> totals = Lines(first.out, "totals");
  ASSERT_EQ(totals.size(), 1u) << first.out;
  // One game played, coins earned.
  EXPECT_NE(totals[0].find(" plays=1 "), std::string::npos) << totals[0];
  EXPECT_EQ(totals[0].find("coins=0 "), std::string::npos) << totals[0];
  const std::string savedata = s.dir + "/ms/PSP/SAVEDATA/QXWV48261";
  ASSERT_TRUE(std::filesystem::exists(savedata + "E000/SAVE.DAT"));
  ASSERT_TRUE(std::filesystem::exists(savedata + "E001/SAVE.DAT"));
  // The button screen over the dimmed game (its window and the guide bar),
  // and a result page once every page has counted.
  CheckGolden("button_config", ReadFrame(s.dir + "/ms/SNAP1.RAW"), {{114, 40, 366, 192}, {0, 248, 480, 272}});
  CheckGolden("result_page", ReadFrame(s.dir + "/ms/SNAP2.RAW"), {});

  const testsupport::ShellResult second = Start(s, "", 600);
  ASSERT_EQ(second.status, 0) << second.out << second.err;
  EXPECT_EQ(Lines(second.out, "totals"), totals) << second.out;
  EXPECT_EQ(Lines(second.out, "checkpoint"), std::vector<std::string>{"used=0"}) << second.out;
  EXPECT_EQ(Lines(second.out, "screens"), std::vector<std::string>{"15 12"}) << second.out;

  {
    // Damage the checkpoint entry's data.
    const std::string path = savedata + "E001/SAVE.DAT";
    std::vector<char> bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 200u);
    for (size_t i = 100; i < 200; ++i) bytes[i] = char(bytes[i] ^ 0x5a);
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
  const testsupport::ShellResult third =
      Start(s, "@200\n3 start\n@400\n3 start\n@430\n2 cross\n@700\n2 right\n@710\n2 cross\n", 1100);
  ASSERT_EQ(third.status, 0) << third.out << third.err;
  EXPECT_EQ(Lines(third.out, "screens"), std::vector<std::string>{"4 11 17 12"}) << third.out;
  EXPECT_EQ(Lines(third.out, "checkpoint"), std::vector<std::string>{"used=1"}) << third.out;
}

}  // namespace
