// Whole runs of the juniper module on the demo disc: the attract cycle
// (the title sequence, the fade-in, a demo over the scrolling scenery among
// its enemies, the ranking, the title scene and back) the same in two runs,
// against its golden contact sheet (JUNIPER_GOLDEN_UPDATE=1 rewrites it),
// with the title scene's sound; a disc without the picture set or without
// the second sound module, on which the module still runs its cycle. And
// runs of juniper_driven (tests/driven_module.cpp): the attract in the
// scaled full view and the rotated view, its three demos, each ship lost to
// the enemies, the restarts into another mode with the rotation notice.
// The games are in game_runs_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/wav_file.h"
#include "titles/juniper/tests/module_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace juniperruns;
// The whole attract cycle: the title sequence, the fade-in, the first demo
// until its ship is lost, the scroll-out, the title scene and its restart.
constexpr int kCycleFrames = 2400;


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

// The attract's three demos, at stages 0, 1 and 2, among their enemies:
// each demo's single ship is lost to an enemy or its bullet (the title
// scene's own end of its ship in between marks nothing), the same in two
// runs.
TEST(JuniperDriven, TheAttractsThreeDemosEndAmongTheEnemies) {
  constexpr int kThreeDemos = 5800;
  Scratch s;
  const std::string first = RunDriven(s, "0 1 watch 0\n", "", "--frames " + std::to_string(kThreeDemos) + " --frame-hash");
  std::vector<std::string> demos;
  for (const std::string& hit : Lines(first, "shiphit")) {
    if (hit.find(" by none ") == std::string::npos) demos.push_back(hit.substr(hit.find(" by ")));
  }
  EXPECT_EQ(demos.size(), 3u) << first;
  for (size_t k = 0; k < demos.size(); ++k) {
    EXPECT_NE(demos[k].find(" main=1 stage=" + std::to_string(k)), std::string::npos) << demos[k];
    const std::string by = demos[k].substr(4, demos[k].find(' ', 4) - 4);
    EXPECT_TRUE(by == "enemy" || by == "bullet" || by == "large" || by == "group") << demos[k];
  }
  EXPECT_GE(Lines(first, "met enemy").size(), 5u) << first;
  fs::remove_all(s.dir + "/ms");
  fs::create_directories(s.dir + "/ms");
  const std::string second = RunDriven(s, "0 1 watch 0\n", "", "--frames " + std::to_string(kThreeDemos) + " --frame-hash");
  EXPECT_EQ(FrameHashes(first), FrameHashes(second));
  EXPECT_EQ(FrameHashes(first).size(), size_t(kThreeDemos));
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

}  // namespace
