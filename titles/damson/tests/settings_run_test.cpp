// DAMSON's settings kept across starts, in one frontend chain: on the title
// side the player switches the sound output mode and moves the screen, plays,
// and returns to the menu program from the shell's pause menu, saving the
// system data on the way; the menu program starts the module again with the
// hand-over, whose cycle end starts the DAMSON version's module with it in
// turn; that third start shows both settings.
//
// DAMSON_GOLDEN_UPDATE=1 rewrites the golden image.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "titles/damson/tests/golden_frames.h"
#include "titles/damson/tests/title_side.h"
#include "whole_runs.h"

namespace {

using testsupport::Quoted;
using testsupport::Scratch;

// The DAMSON block's shared option bytes in the record area: the sound
// output mode and the screen position (x, y).
constexpr size_t kDamsonOptions = 10104 + 280;
constexpr size_t kSoundOutput = kDamsonOptions + 34, kScreenX = kDamsonOptions + 40, kScreenY = kDamsonOptions + 41;
constexpr size_t kRecordAreaBytes = 14216;

// The first start, after the linked match: in the main menu up twice to the
// sound item, which cross switches to mono; down to the screen adjustment:
// left three times and up twice; then the version selection (NORMAL), the
// attract's START and a new game; in its select START opens the shell's pause
// menu, whose return to the menu (yes) asks for no checkpoint (no) and for
// the new system data (yes).
constexpr const char* kFirstStart =
    "@1900\n2 start\n@1920\n2 up\n@1960\n2 up\n@2000\n2 cross\n"
    "@2040\n2 down\n@2080\n2 cross\n"
    "@2200\n2 left\n@2210\n2 left\n@2220\n2 left\n@2230\n2 up\n@2240\n2 up\n@2300\n2 start\n"
    "@2450\n2 down\n@2490\n2 cross\n@2550\n2 cross\n"
    "@3501\n2 start\n@3561\n2 cross\n"
    "@3751\n3 start\n@3801\n2 up\n@3821\n2 cross\n@3871\n2 left\n@3891\n2 cross\n@3951\n2 cross\n"
    "@4051\n2 left\n@4071\n2 cross\n";

// The third start, after the linked match: the main menu up twice to the
// sound item (frame 1990); then the screen adjustment, whose pattern stands
// where the saved position puts it (frame 2290) until triangle puts the
// position back to 0 (frame 2320).
constexpr const char* kThirdStart =
    "@1900\n2 start\n@1920\n2 up\n@1960\n2 up\n"
    "@2040\n2 down\n@2080\n2 cross\n@2300\n2 triangle\n@2350\n2 start\n";

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// Of the lit pixels of `moved`, how many stand `dx` right and `dy` down of the
// same colour in `at_rest`; and how many there are.
std::pair<int, int> MovedPixels(const std::vector<uint32_t>& moved, const std::vector<uint32_t>& at_rest, int dx,
                                int dy) {
  constexpr int kW = testsupport::kFrameW, kH = testsupport::kFrameH;
  int same = 0, lit = 0;
  for (int y = 0; y < kH && !moved.empty() && !at_rest.empty(); ++y) {
    for (int x = 0; x < kW; ++x) {
      const uint32_t c = moved[size_t(y * kW + x)];
      if ((c & 0xFFFFFF) == 0) continue;
      ++lit;
      const int fx = x - dx, fy = y - dy;
      same += fx >= 0 && fx < kW && fy >= 0 && fy < kH && at_rest[size_t(fy * kW + fx)] == c;
    }
  }
  return {same, lit};
}

TEST(DamsonSettings, TheSoundModeAndScreenPositionSavedAreKeptAcrossTheMenuProgramAndTheVersionSwitch) {
  Scratch s;
  const std::string disc = damsontest::DiscWithoutVersionModules(s);
  std::ofstream(s.dir + "/first.txt") << damsontest::kMatchThenQuit << kFirstStart;
  std::ofstream(s.dir + "/second.txt") << "@200\n2 circle\n";
  std::ofstream(s.dir + "/third.txt") << damsontest::kMatchThenQuit << kThirdStart;
  const std::string frames = s.dir + "/frames";
  std::filesystem::create_directories(frames);
  // The second start runs on the disc with the version modules, so its
  // cycle end starts the DAMSON version's module.
  const auto r = testsupport::RunShell(
      Quoted(testsupport::kBin + "/frontend") + " --work " + s.Arg("work") +
          " damson damson --start-option 2 --disc=" + Quoted(damsontest::kTestDisc) + " --start-option 2 --input=" +
          Quoted(s.dir + "/second.txt") + " --start-option 2 --frames=400 --start-option 3 --input=" +
          Quoted(s.dir + "/third.txt") + " --start-option 3 --frames=2330 --start-option 3 --dump=" + Quoted(frames) +
          " -- --headless --disc " + Quoted(disc) + " --memstick " + s.Arg("ms") + " --frames 4250 --input " +
          s.Arg("first.txt") + " --dump-every 10",
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> changes = testsupport::Lines(r.out, "frontend:");
  const std::vector<std::string> want = {
      "menu program -> damson (no argument)",
      "damson -> the menu program (disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX, \"Return\"",
      "menu program -> damson (\"Return\"",
      "damson -> damson (disc0:/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX, \"Return\"",
      "damson -> exit (the game ended)",
  };
  ASSERT_EQ(changes.size(), want.size()) << r.out;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(changes[i].rfind(want[i], 0), 0u) << changes[i];

  // The system data on the stick: mono, x 3 (left three times), y 2 (up
  // twice).
  const std::vector<uint8_t> save = ReadAll(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E000/SAVE.DAT");
  ASSERT_GE(save.size(), kRecordAreaBytes);
  EXPECT_EQ(save[kSoundOutput], 1);
  EXPECT_EQ(save[kScreenX], 3);
  EXPECT_EQ(save[kScreenY], 2);
  // The version switch's hand-over (the third start's image) carries the
  // same record area: it ends the block, before the checkpoint image and
  // the per-title flags, at the block's end 0x1E0000.
  const std::vector<uint8_t> image = ReadAll(s.dir + "/work/edram.bin");
  ASSERT_GE(image.size(), size_t(0x1E0000));
  const size_t area = 0x1E0000 - 24 - 4096 - kRecordAreaBytes;
  EXPECT_TRUE(std::equal(save.begin(), save.begin() + long(kRecordAreaBytes), image.begin() + long(area)));

  // The third start's menu shows the sound item on mono, the screen
  // adjustment its pattern 3 pixels right and 2 up of where it stands at 0.
  damsontest::CheckGolden(s.dir, 1990, "damson_settings_kept_menu");
  const std::vector<uint32_t> saved = damsontest::DumpedFrame(frames, 2290);
  const std::vector<uint32_t> zero = damsontest::DumpedFrame(frames, 2320);
  const auto [same, lit] = MovedPixels(saved, zero, 3, -2);
  EXPECT_GT(lit, 10000);
  // A few of the pattern's pixels are cut at the picture's edge.
  EXPECT_GE(same * 100, lit * 99) << same << " of " << lit;
  EXPECT_LT(MovedPixels(saved, zero, 0, 0).first * 2, lit);
}

}  // namespace
