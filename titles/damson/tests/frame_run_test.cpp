// Whole runs of damson_frame, the test module of DAMSON's frame: headless
// with an input script it shows the same frames on two runs, its pictures
// (text and picture at full brightness, a fade half-way, the rotated
// screen) match the golden images in tests/goldens, its notes reach the
// audio output, and the damaged picture of its tree is reported by name
// while the run goes on. DAMSON_GOLDEN_UPDATE=1 rewrites the golden images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "golden.h"
#include "platform/image_file.h"
#include "whole_runs.h"
#include "titles/damson/tests/golden_frames.h"
#include "tools/audio_input/audio_input.h"

namespace {

using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Scratch;

// The tests' disc, which holds the module's data tree.
const std::string kDisc = kBin + "/../test_disc";

testsupport::ShellResult FrameModule(const Scratch& s, const std::string& options) {
  return testsupport::RunShell(testsupport::Quoted(kTestBin + "/damson_frame") + " --headless --disc " +
                                   testsupport::Quoted(kDisc) + " --memstick " + s.Arg("ms") + " " + options,
                               s.dir + "/stderr.txt");
}

std::vector<std::string> FrameLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("frame ", 0) == 0 || line.rfind("audio ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

void CheckGolden(const Scratch& s, int v, const std::string& name) { damsontest::CheckGolden(s.dir, v, name); }

// The pad: the eight note buttons half a second apart (cross, circle, square,
// triangle, L, R, up, down: the scale from C), then SELECT four times,
// which steps the screen to the rotated one, 362 wide.
std::string Script() {
  std::ostringstream in;
  const char* notes[8] = {"cross", "circle", "square", "triangle", "l", "r", "up", "down"};
  for (int i = 0; i < 8; ++i) in << "@" << 200 + 30 * i << "\n3 " << notes[i] << "\n";
  for (int i = 0; i < 4; ++i) in << "@" << 450 + 30 * i << "\n3 select\n";
  return in.str();
}

// The note of each stretch of sound in the output, by its zero crossings.
std::vector<double> Notes(const tools::Pcm& pcm) {
  std::vector<double> notes;
  const size_t frames = pcm.frames();
  size_t i = 0;
  while (i < frames) {
    while (i < frames && pcm.samples[i * pcm.channels] == 0) ++i;
    const size_t start = i;
    size_t crossings = 0, last_sound = i;
    for (; i < frames && i - last_sound < 2000; ++i) {
      const int16_t a = pcm.samples[i * pcm.channels], b = i + 1 < frames ? pcm.samples[(i + 1) * pcm.channels] : 0;
      if (a != 0) last_sound = i;
      if ((a < 0) != (b < 0)) ++crossings;
    }
    const double seconds = double(last_sound - start) / pcm.rate;
    if (seconds > 0.05) notes.push_back(double(crossings) / 2.0 / seconds);
  }
  return notes;
}

TEST(DamsonFrame, TwoRunsShowTheSameFramesWhichMatchTheGoldenImages) {
  Scratch s("damson");
  std::filesystem::create_directories(s.dir + "/frames");
  std::ofstream(s.dir + "/input.txt") << Script();
  const std::string options = "--frames 600 --frame-hash --input " + s.Arg("input.txt");
  const testsupport::ShellResult a =
      FrameModule(s, options + " --dump " + s.Arg("frames") + " --dump-every 10 --audio-out " + s.Arg("a.wav"));
  ASSERT_EQ(a.status, 0) << a.err;
  const testsupport::ShellResult b = FrameModule(s, options);
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> frames = FrameLines(a.out);
  EXPECT_EQ(frames.size(), 601u);
  EXPECT_EQ(frames, FrameLines(b.out));
  // The damaged picture is reported by name, and the run goes on.
  EXPECT_NE(a.err.find("loadd.tim: not a whole TIM picture"), std::string::npos) << a.err;
  CheckGolden(s, 150, "damson_frame_full");
  CheckGolden(s, 260, "damson_frame_fade");
  CheckGolden(s, 590, "damson_frame_rotated");
  // The eight notes, in the order they were keyed.
  tools::Pcm pcm;
  std::string err;
  ASSERT_TRUE(tools::LoadPcm(s.dir + "/a.wav", pcm, err)) << err;
  const std::vector<double> notes = Notes(pcm);
  const double scale[8] = {262, 294, 330, 349, 392, 440, 494, 523};
  ASSERT_EQ(notes.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(notes[size_t(i)], scale[i], scale[i] * 0.03) << "note " << i;
}

// START opens the memory-card screens over the frame: their menu, and a
// load without a card ending in its message.
TEST(DamsonFrame, TheMemoryCardScreensOpenAndALoadWithoutACardEndsInItsMessage) {
  Scratch s("card");
  std::filesystem::create_directories(s.dir + "/frames");
  std::ofstream(s.dir + "/input.txt") << "@100\n3 start\n@200\n3 down\n@230\n3 cross\n@260\n3 left\n@290\n3 cross\n";
  const testsupport::ShellResult r = FrameModule(
      s, "--frames 360 --input " + s.Arg("input.txt") + " --dump " + s.Arg("frames") + " --dump-every 10");
  ASSERT_EQ(r.status, 0) << r.err;
  CheckGolden(s, 220, "damson_card_menu");
  CheckGolden(s, 350, "damson_card_message");
}

}  // namespace
