// Whole runs of spmod, the single-player form on ILEX's port graphics: its
// picture with the border wallpaper, START opening the shell's pause menu
// over the frozen picture while the port's vertical blank keeps running,
// the menu's reset raising the reset request, and two runs showing the same
// frames. SPMOD_GOLDEN_UPDATE=1 rewrites the golden image.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image_file.h"
#include "tools/aimwrite/aimwrite.h"
#include "tools/packfile/packfile.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Scratch;

const std::string kTestDisc = testsupport::kBin + "/../test_disc";

// ILEX's two border wallpapers, tiles of diagonal bands a person can tell
// apart (green and gold; violet and teal).
std::vector<uint8_t> Wallpaper(uint32_t a, uint32_t b) {
  std::vector<uint32_t> rgba(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) rgba[size_t(y * 32 + x)] = ((x + y) / 8) % 2 ? a : b;
  aimwrite::Image image;
  std::vector<uint8_t> out;
  std::string err;
  EXPECT_TRUE(aimwrite::FromRgba(rgba, 32, 32, 3, image, err)) << err;
  EXPECT_TRUE(aimwrite::Encode(image, out, err)) << err;
  return out;
}

// The tests' disc with the test's ILEX wallpapers in its pack.
void MakeDisc(const Scratch& s) {
  const std::string disc = s.dir + "/disc";
  testsupport::LinkDisc(kTestDisc, disc);
  const std::string pack_path = disc + "/PSP_GAME/USRDIR/DATA.DPC";
  std::ifstream in(kTestDisc + "/PSP_GAME/USRDIR/DATA.DPC", std::ios::binary);
  const std::vector<uint8_t> pack((std::istreambuf_iterator<char>(in)), {});
  std::vector<packfile::Listed> listed;
  std::string err;
  ASSERT_TRUE(packfile::List(pack.data(), pack.size(), listed, err)) << err;
  std::vector<packfile::Entry> files;
  for (const packfile::Listed& l : listed) {
    const std::string path = l.path.substr(l.path.find('/') + 1);
    // The disc's own ILEX wallpapers give way to the test's.
    if (path == "WALL/USA/ILEX.AIM" || path == "WALL/USA/ILEX_2.AIM") continue;
    files.push_back({path, std::vector<uint8_t>(pack.begin() + l.offset, pack.begin() + l.offset + l.size)});
  }
  files.push_back({"WALL/USA/ILEX.AIM", Wallpaper(0xFF40A060u, 0xFF30C0E0u)});
  files.push_back({"WALL/USA/ILEX_2.AIM", Wallpaper(0xFFB04080u, 0xFF909020u)});
  std::vector<uint8_t> out;
  ASSERT_TRUE(packfile::Build("DATA", files, out, err)) << err;
  fs::remove(pack_path);
  std::ofstream(pack_path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
}

testsupport::ShellResult SpMod(const Scratch& s, const std::string& options) {
  return testsupport::RunShell(testsupport::Quoted(testsupport::kTestBin + "/spmod") + " --headless --disc " +
                                   s.Arg("disc") + " --memstick " + s.Arg("ms") + " " + options,
                               s.dir + "/stderr.txt");
}

std::vector<uint32_t> Dumped(const Scratch& s, int v) { return testsupport::DumpedFrame(s.dir + "/frames", v); }

// START at frame 60 opens the pause menu; its fifth item (reset), then the
// question's first answer.
constexpr const char* kScript =
    "@60\n3 start\n"
    "@200\n2 down\n8\n2 down\n8\n2 down\n8\n2 down\n"
    "@260\n3 cross\n@320\n2 left\n@340\n3 cross\n";

TEST(SpMod, ThePauseMenuStandsOverThePictureWhileTheVerticalBlankRunsAndItsResetIsRaised) {
  Scratch s("spmod");
  ASSERT_NO_FATAL_FAILURE(MakeDisc(s));
  fs::create_directories(s.dir + "/frames");
  std::ofstream(s.dir + "/input.txt") << kScript;
  const std::string options = "--frames 420 --frame-hash --input " + s.Arg("input.txt");
  const testsupport::ShellResult a = SpMod(s, options + " --dump " + s.Arg("frames") + " --dump-every 10");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(testsupport::Lines(a.out, "spmod:"), std::vector<std::string>{"shell form single-player, port build ILEX"});
  // The picture with the wallpaper in its borders before the menu, the
  // menu over it after.
  const std::vector<uint32_t> before = Dumped(s, 50), menu = Dumped(s, 150);
  ASSERT_EQ(before.size(), size_t(480 * 272));
  ASSERT_EQ(menu.size(), before.size());
  EXPECT_NE(before[size_t(136 * 480 + 20)], 0xFF000000u) << "the wallpaper";
  EXPECT_NE(before, menu);
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/sp_pause_menu.png", "SPMOD_GOLDEN_UPDATE", menu, {});
  // The menu stands over the frozen picture until the script moves on.
  const std::vector<std::string> hashes = testsupport::FrameHashes(a.out);
  ASSERT_EQ(hashes.size(), 420u);
  EXPECT_EQ(hashes[100], hashes[190]);
  // The reset ends the menu; every blank under it reached the game's
  // vertical-blank routine.
  const std::vector<std::string> resets = testsupport::Lines(a.out, "reset");
  ASSERT_EQ(resets.size(), 1u) << a.out;
  int frame = 0, vblanks = 0, menu_vblanks = 0;
  ASSERT_EQ(std::sscanf(resets[0].c_str(), "frame=%d vblanks=%d menu_vblanks=%d", &frame, &vblanks, &menu_vblanks), 3);
  EXPECT_GT(frame, 40);
  EXPECT_LT(frame, 80) << "the game's frames stood still under the menu";
  EXPECT_GT(menu_vblanks, 340 - 60 - 10);
  EXPECT_GT(vblanks, 340);
  // The same frames again.
  const testsupport::ShellResult b = SpMod(s, options);
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(b.out), hashes);
}

}  // namespace
