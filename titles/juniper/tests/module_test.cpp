// Whole runs of the juniper module on the demo disc: the attract cycle
// (the title sequence, the fade-in, a demo over the scrolling scenery, the
// ranking, the title scene and back) the same in two runs, against its
// golden contact sheet (JUNIPER_GOLDEN_UPDATE=1 rewrites it), with the
// title scene's sound; a disc without the picture set or without the
// second sound module, on which the module still runs its cycle. And runs
// of juniper_modes: the attract in the scaled full view and the rotated
// view, the restarts into another mode with the rotation notice, a game
// from the start confirmation to the shell's end-of-game screen, and the
// pause menu's quit back to the menu program.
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

// A run of juniper_modes with the driver's steps `drive` and the pads of
// `input`; its output.
std::string RunModes(const Scratch& s, const std::string& drive, const std::string& input, const std::string& options) {
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  std::ofstream(s.dir + "/input.txt") << input;
  const testsupport::ShellResult r = testsupport::RunShell(Quoted(kTestBin + "/juniper_modes") + " --headless --disc " +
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
TEST(JuniperModes, TheAttractCycleInEachModeTheSameTwiceAgainstItsGolden) {
  for (const int mode : {0, 2}) {
    Scratch s;
    const std::string m = std::to_string(mode);
    const std::string drive = "0 1 record " + m + "\n0 2 record " + m + "\n0 100 mode\n";
    const std::string options = "--frames " + std::to_string(kCycleFrames) + " --frame-hash";
    const std::string first = RunModes(s, drive, "", options + " --dump " + s.Arg("frames") + " --dump-every 60");
    const std::vector<std::string> modes = Lines(first, "mode");
    ASSERT_EQ(modes.size(), 1u) << first;
    EXPECT_EQ(modes[0], "100 active=" + m + " option=" + m + " fade=128");
    const std::string second = RunModes(s, drive, "", options);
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
TEST(JuniperModes, RestartsIntoAnotherModeAndTheRotationNotice) {
  Scratch s;
  const std::string drive =
      "0 1 record 0\n0 2 record 0\n0 100 startup\n0 100 launch\n0 290 mode\n0 300 option 2\n0 300 restart\n"
      "0 480 mode\n0 700 mode\n0 900 option 0\n0 900 restart\n0 960 mode\n";
  // Circle held from before the restart until frame 500, then cross.
  const std::string input = "@280\n220 circle\n@520\n3 cross\n";
  const std::string out = RunModes(s, drive, input, "--frames 1000 --dump " + s.Arg("frames") + " --dump-every 30");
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

// START in the title sequence opens the start confirmation; its new game
// credits and starts the play, whose end brings the shell's end-of-game
// screen.
TEST(JuniperModes, AGameFromTheStartConfirmationEndsOnTheShellsScreen) {
  Scratch s;
  const std::string drive = "0 190 state\n0 300 state\n0 300 screens\n0 1100 screens\n0 1250 state\n0 1250 screens\n";
  const std::string out = RunModes(s, drive, "@200\n3 start\n@260\n3 cross\n", "--frames 1260");
  const std::vector<std::string> states = Lines(out, "state");
  const std::vector<std::string> want_states = {"190 main=1 sub=1 credits=00", "300 main=3 sub=0 credits=03",
                                                "1250 main=1 sub=0 credits=03"};
  EXPECT_EQ(states, want_states) << out;
  const std::vector<std::string> screens = Lines(out, "screens");
  const std::vector<std::string> want_screens = {"5", "5", "5 10"};  // the confirmation, then the end screen
  EXPECT_EQ(screens, want_screens) << out;
}

// The pause menu's quit in a game, answered yes, then the settings saved:
// the module returns to the menu program with the hand-over, and frontend
// starts it again with it.
TEST(JuniperModes, ThePauseMenusQuitReturnsToTheMenuProgramWithTheHandOver) {
  Scratch s;
  std::ofstream(s.dir + "/input.txt") << "@200\n3 start\n@260\n3 cross\n@500\n3 start\n@540\n2 up\n@570\n2 cross\n"
                                         "@600\n2 right\n@610\n2 cross\n@760\n2 left\n@770\n2 cross\n@830\n2 cross\n"
                                         "@900\n2 cross\n";
  std::ofstream(s.dir + "/again.txt") << "";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << "2 10 screens\n";
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/frontend") + " --bin-dir " + Quoted(kTestBin) + " --work " + Quoted(s.dir) +
          " juniper_modes juniper_modes --start-option 2 --input=" + s.Arg("again.txt") +
          " -- --headless --frames 1200 --disc " + Quoted(kDisc) + " --memstick " + s.Arg("ms") + " --input " +
          s.Arg("input.txt"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out + r.err, "frontend:");
  ASSERT_GE(lines.size(), 3u) << r.out << r.err;
  EXPECT_NE(lines[1].find("juniper_modes -> the menu program (disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX, \"Return\""),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("menu program -> juniper_modes (\"Return\""), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("with the hand-over image"), std::string::npos) << lines[2];
}

}  // namespace
