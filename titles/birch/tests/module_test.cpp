// Whole-module runs of build/bin/birch: the start through the loading
// screen into the attract cycle, whose screens switch at their timings (the
// black frames between them show it), its sound, two runs alike, the pause
// button on the title restarting at the logo; and the demo disc's contact
// sheet of the title, the logo and a profile against its golden
// (BIRCH_GOLDEN_UPDATE=1 rewrites it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/byte_order.h"
#include "platform/image_file.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::kBin;
using testsupport::Scratch;

const std::string kTestDisc = kBin + "/../test_disc";
const std::string kDemoDisc = kBin + "/../disc";

testsupport::ShellResult Birch(const Scratch& s, const std::string& options, const std::string& disc = kTestDisc) {
  return testsupport::RunShell(testsupport::Quoted(kBin + "/birch") + " --headless --disc " + testsupport::Quoted(disc) +
                                   " --memstick " + s.Arg("ms") + " " + options,
                               s.dir + "/stderr.txt");
}

// The hash of the black screen. The frames before the module sets its first
// frame buffer are no picture; the first picture it shows is black.
const std::string& Black(const std::vector<std::string>& hashes) {
  size_t first = 0;
  while (first + 1 < hashes.size() && hashes[first] == hashes.front()) ++first;
  return hashes[first];
}

// The first frames (from 1) of the runs of two or more black frames.
std::vector<int> BlackRuns(const std::vector<std::string>& hashes) {
  const std::string& black = Black(hashes);
  std::vector<int> starts;
  for (size_t i = 1; i < hashes.size(); ++i) {
    if (hashes[i] == black && hashes[i - 1] != black && i + 1 < hashes.size() && hashes[i + 1] == black)
      starts.push_back(int(i) + 1);
  }
  return starts;
}

TEST(BirchModule, TheAttractCycleRunsAtItsTimingsWithSoundAndRepeats) {
  Scratch s;
  const testsupport::ShellResult a = Birch(s, "--frames 7200 --frame-hash --audio-out " + s.Arg("a.wav"));
  const testsupport::ShellResult b = Birch(s, "--frames 1500 --frame-hash");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> hashes = FrameHashes(a.out);
  ASSERT_EQ(hashes.size(), 7200u);
  const std::vector<std::string> again = FrameHashes(b.out);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), hashes.begin())) << "two runs differ";
  // After the loading screen: the title (with its scroll-in and shakes),
  // then each screen's fade-out and blank frames before the next: the logo
  // 342 frames, the profile 430, the two demo plays 576 and 1311, the
  // ranking 562; then the second cycle's story.
  const std::vector<int> runs = BlackRuns(hashes);
  ASSERT_GE(runs.size(), 8u);
  std::vector<int> lengths;
  for (size_t i = 1; i + 1 < runs.size() && lengths.size() < 6; ++i) lengths.push_back(runs[i + 1] - runs[i]);
  EXPECT_EQ(lengths, (std::vector<int>{342, 430, 576, 1311, 562, 9})) << runs[1];
  // The title's frames change every frame of its scroll-in.
  int changes = 0;
  for (int f = runs[0] + 150; f < runs[0] + 450; ++f) changes += hashes[size_t(f)] != hashes[size_t(f - 1)];
  EXPECT_GT(changes, 280);
  // The title's rumble, the logo's chime and the ranking's music are heard
  // (the attract asks for little else).
  std::ifstream wav(s.dir + "/a.wav", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(wav)), {});
  size_t sounding = 0;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) sounding += bytes[i] != 0 || bytes[i + 1] != 0;
  EXPECT_GT(sounding, bytes.size() / 40);
}

// The share of near-black pixels in the play field's rows of a dumped frame.
double BlackShare(const std::string& png) {
  std::vector<uint32_t> rgba;
  int w = 0, h = 0;
  std::string error;
  if (!pf::ReadPng(png, rgba, w, h, error) || h < 200) return -1;
  int n = 0, black = 0;
  for (int y = 40; y < 200; y += 4)
    for (int x = 0; x < w; x += 4, ++n) {
      const uint32_t p = rgba[size_t(y) * size_t(w) + size_t(x)];
      black += (p & 0xF0) == 0 && (p & 0xF000) == 0 && (p & 0xF00000) == 0;
    }
  return double(black) / n;
}

// A one-player game from the start menu (START on the logo, then its first
// item) on the stand-in stage, the player striking and walking: stages 1
// and 2 each end in the tally on a black field, stage 3 in the extra scene
// and then its tally; between them the rounds are played. Two runs alike.
TEST(BirchModule, AGameFromTheStartMenuPlaysThreeStagesWithTheirTallies) {
  Scratch s;
  {
    std::ofstream script(s.dir + "/game.txt");
    script << "@800\n3 start\n@880\n3 cross\n@1000\n";
    for (int i = 0; i < 400; ++i) script << "3 square\n5\n3 right\n3 square\n5\n3 cross\n5\n3 left\n";
  }
  fs::create_directories(s.dir + "/frames");
  const testsupport::ShellResult a = Birch(s, "--frames 7600 --frame-hash --input " + s.Arg("game.txt") + " --dump " +
                                                  s.Arg("frames") + " --dump-every 100");
  // The second run on a memory stick of its own: the first saves.
  const testsupport::ShellResult b = testsupport::RunShell(
      testsupport::Quoted(kBin + "/birch") + " --headless --disc " + testsupport::Quoted(kTestDisc) + " --memstick " +
          s.Arg("ms2") + " --frames 2500 --frame-hash --input " + s.Arg("game.txt"),
      s.dir + "/stderr2.txt");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> ha = FrameHashes(a.out), hb = FrameHashes(b.out);
  ASSERT_EQ(hb.size(), 2500u);
  EXPECT_TRUE(std::equal(hb.begin(), hb.end(), ha.begin())) << "two runs differ";
  // The dumped frames from 1000 on: the runs of mostly black ones (the
  // tallies and the scene; a fade's all-black frames are not counted).
  const std::vector<std::string> frames = testsupport::DumpedFrames(s.dir + "/frames");
  ASSERT_EQ(frames.size(), 76u);
  std::vector<int> runs;
  std::vector<double> lightest;  // per run: its lightest frame's black share
  int played = 0;
  bool in_run = false;
  for (size_t i = 10; i < frames.size(); ++i) {
    const double share = BlackShare(frames[i]);
    const bool dark = share >= 0.7 && share < 0.97;
    played += share >= 0 && share < 0.3;
    if (dark && !in_run) runs.push_back(0), lightest.push_back(1.0);
    if (dark) ++runs.back(), lightest.back() = std::min(lightest.back(), share);
    in_run = dark || (in_run && share >= 0.97);
  }
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_GE(runs[0], 3);
  EXPECT_GE(runs[1], 3);
  // The extra scene before the third tally: a longer run (one frame in a
  // hundred is sampled, so a tally's own length varies by one), and the
  // scene's figures lighter than a tally's black field.
  EXPECT_GE(runs[2], runs[0] + 1);
  EXPECT_GE(runs[2], runs[1] + 2);
  EXPECT_GE(lightest[0], 0.9);
  EXPECT_LT(lightest[2], 0.9);
  EXPECT_GT(played, 40);
}

// A whole game on the stand-in stages, the player walking, striking and
// jumping (jumps give the letters and answer the save question): the
// seven stages, the ending with its name entry, the game over that saves,
// and the attract, whose ranking comes first and shows the new entry
// blinking. The save data holds the new first place; two runs alike.
TEST(BirchModule, AWholeGameEndsInTheEndingAndTheRankingShowsTheNewEntry) {
  Scratch s;
  {
    std::ofstream script(s.dir + "/game.txt");
    script << "@800\n3 start\n@880\n3 cross\n@1000\n";
    for (int i = 0; i < 1200; ++i) script << "3 square\n5\n3 right\n3 square\n5\n3 cross\n5\n3 left\n";
  }
  constexpr int kFrames = 23900;
  auto run = [&](const std::string& stick) {
    return testsupport::RunShell(testsupport::Quoted(kBin + "/birch") + " --headless --disc " +
                                     testsupport::Quoted(kTestDisc) + " --memstick " + s.Arg(stick) + " --frames " +
                                     std::to_string(kFrames) + " --frame-hash --input " + s.Arg("game.txt"),
                                 s.dir + "/stderr_" + stick + ".txt");
  };
  testsupport::ShellResult a, b;
  std::thread other([&] { b = run("ms2"); });
  a = run("ms");
  other.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> ha = FrameHashes(a.out), hb = FrameHashes(b.out);
  ASSERT_EQ(ha.size(), size_t(kFrames));
  EXPECT_EQ(ha, hb) << "two runs differ";
  // The blink: pictures that alternate every two frames (the highlighted
  // line's colours), for about the 180 frames of one new entry, after the
  // game.
  int alternating = 0;
  for (size_t i = 21000; i < ha.size(); ++i) alternating += ha[i] == ha[i - 4] && ha[i] != ha[i - 2];
  EXPECT_GE(alternating, 170);
  EXPECT_LE(alternating, 200);
  // The saved ranking: the default first place (80000, ARD, level 12) now
  // second, under a new first place flagged new.
  std::ifstream save(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E000/SAVE.DAT", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(save)), {});
  const std::vector<uint8_t> second = {0x00, 0x00, 0x08, 0x00, 0, 34, 6, 0, 12, 0, 2, 0};
  const auto at = std::search(bytes.begin(), bytes.end(), second.begin(), second.end());
  ASSERT_NE(at, bytes.end());
  ASSERT_GE(at - bytes.begin(), 12);
  const uint8_t* first = &*(at - 12);
  EXPECT_GT(pf::Le32(first), 0x80000u);
  EXPECT_EQ(first[9], 0);
  EXPECT_EQ(first[10], 1);
  EXPECT_EQ(first[11], 1);
}

// START (the pause button) on the title restarts the attract at the logo:
// from a few frames after the press the run shows the logo screen frame for
// frame as the attract's own turn to it does.
TEST(BirchModule, APausePressOnTheTitleRestartsAtTheLogo) {
  Scratch s;
  std::ofstream(s.dir + "/pause.txt") << "@300\n3 start\n";
  const testsupport::ShellResult normal = Birch(s, "--frames 1100 --frame-hash");
  const testsupport::ShellResult pressed = Birch(s, "--frames 700 --frame-hash --input " + s.Arg("pause.txt"));
  ASSERT_EQ(normal.status, 0) << normal.err;
  ASSERT_EQ(pressed.status, 0) << pressed.err;
  const std::vector<std::string> a = FrameHashes(normal.out), b = FrameHashes(pressed.out);
  const std::vector<int> runs = BlackRuns(a);
  ASSERT_GE(runs.size(), 3u);
  // The normal run's logo: from the end of the title's blank frames on.
  size_t logo = size_t(runs[1]);
  while (a[logo] == Black(a)) ++logo;
  size_t start = 300;
  while (start < b.size() && b[start] != a[logo]) ++start;
  ASSERT_LT(start, 320u);
  for (size_t i = 0; i < 300; ++i) ASSERT_EQ(b[start + i], a[logo + i]) << i;
}

// The demo disc's look: the title at the end of its scroll-in, the logo and
// the first profile.
TEST(BirchModule, TheContactSheetShowsTheTitleTheLogoAndAProfile) {
  Scratch s;
  fs::create_directories(s.dir + "/frames");
  const testsupport::ShellResult r =
      Birch(s, "--frames 1260 --dump " + s.Arg("frames") + " --dump-every 315", kDemoDisc);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string sheet = s.dir + "/sheet.png";
  const std::vector<std::string> frames = testsupport::DumpedFrames(s.dir + "/frames");
  ASSERT_EQ(frames.size(), 4u);
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, frames, 1, s.dir + "/sheet_err.txt"), 0);
  const std::string golden = std::string(AC_GOLDEN_DIR) + "/birch_attract_sheet.png";
  if (std::getenv("BIRCH_GOLDEN_UPDATE") != nullptr) fs::copy_file(sheet, golden, fs::copy_options::overwrite_existing);
  std::vector<uint32_t> want, got;
  int w = 0, h = 0, gw = 0, gh = 0;
  std::string err;
  ASSERT_TRUE(pf::ReadPng(golden, want, w, h, err)) << err;
  ASSERT_TRUE(pf::ReadPng(sheet, got, gw, gh, err)) << err;
  ASSERT_EQ(gw, w);
  ASSERT_EQ(gh, h);
  EXPECT_EQ(got, want) << "the demo disc's attract screens changed: see " << sheet;
}

}  // namespace
