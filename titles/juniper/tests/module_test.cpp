// Whole runs of the juniper module on the demo disc: the attract cycle
// (the title sequence, the fade-in, a demo over the scrolling scenery, the
// ranking, the title scene and back) the same in two runs, against its
// golden contact sheet (JUNIPER_GOLDEN_UPDATE=1 rewrites it), with the
// title scene's sound; and a disc without the picture set, on which the
// module still runs its cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

TEST(JuniperModule, WithoutThePictureSetTheCycleRunsOn) {
  Scratch s;
  const std::string disc = s.dir + "/disc";
  testsupport::LinkDisc(kDisc, disc);
  fs::remove(disc + "/PSP_GAME/USRDIR/JUNIPER/PSX_DATA/PICTURES.DAT");
  const std::string out = RunModule(s, disc, "--frames 600 --frame-hash");
  EXPECT_EQ(FrameHashes(out).size(), 600u);
}

}  // namespace
