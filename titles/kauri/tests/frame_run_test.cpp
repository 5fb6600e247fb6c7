// Whole runs of kauri_frame, the test module of KAURI's port, on the tests'
// disc: the screen modes, a fade and an offset on the pad the same in two
// runs, against golden images of modes 0, 1, 2, 3, 6 and 7, mode 4 in its
// fade and mode 6 with an offset's bands, and against a golden contact
// sheet (KAURI_GOLDEN_UPDATE=1 rewrites them); music and effects heard in
// its sound; a damaged or oversized ZENBU3.SLD reported with the run going
// on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/wav_file.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = kBin + "/../test_disc";
const std::string kGoldens = AC_GOLDEN_DIR;

testsupport::ShellResult FrameModule(const Scratch& s, const std::string& disc, const std::string& options) {
  return testsupport::RunShell(Quoted(kTestBin + "/kauri_frame") + " --headless --disc " + Quoted(disc) +
                                   " --memstick " + s.Arg("ms") + " " + options,
                               s.dir + "/stderr.txt");
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Frame(const Scratch& s, int n) {
  char file[48];
  std::snprintf(file, sizeof file, "/frames/frame_%06d.png", n);
  return s.dir + file;
}

// Mode 2 at the start; RIGHT steps to 3, 4, 5, 6 (where SQUARE puts the
// offset on and off), 7, 0 and 1; CROSS fades out and in; TRIANGLE and
// CIRCLE play music and effects.
constexpr const char* kScript =
    "@50\n2 right\n@100\n2 right\n@150\n2 right\n@200\n2 right\n@250\n2 square\n@300\n2 square\n@320\n2 right\n"
    "@370\n2 right\n@420\n2 right\n@470\n2 cross\n@530\n2 triangle\n@560\n2 circle\n@580\n2 circle\n@600\n2 triangle\n";
constexpr int kFrames = 660;

TEST(KauriFrame, ModesFadesAndAnOffsetTheSameTwiceAgainstTheirGoldens) {
  Scratch s("kauri");
  fs::create_directories(s.dir + "/frames");
  std::ofstream(s.dir + "/input.txt") << kScript;
  const std::string options = "--frames " + std::to_string(kFrames) + " --frame-hash --input " + s.Arg("input.txt");
  const testsupport::ShellResult a = FrameModule(s, kDisc,
                                                 options + " --log " + s.Arg("log.txt") + " --dump " + s.Arg("frames") +
                                                     " --dump-every 10 --audio-out " + s.Arg("audio.wav"));
  ASSERT_EQ(a.status, 0) << a.err;
  const testsupport::ShellResult b = FrameModule(s, kDisc, options);
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> hashes = testsupport::FrameHashes(a.out);
  EXPECT_EQ(hashes.size(), size_t(kFrames));
  EXPECT_EQ(hashes, testsupport::FrameHashes(b.out));
  EXPECT_EQ(a.err.find("KAURI"), std::string::npos) << a.err;
  const std::string log = ReadText(s.dir + "/log.txt");
  EXPECT_EQ(testsupport::Lines(log, "mode"), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "0", "1"})) << log;
  EXPECT_EQ(testsupport::Lines(log, "offset"), (std::vector<std::string>{"14", "0"})) << log;
  EXPECT_EQ(testsupport::Lines(log, "music"), (std::vector<std::string>{"21", "31"})) << log;
  EXPECT_EQ(testsupport::Lines(log, "effect"), (std::vector<std::string>{"2", "5"})) << log;
  const struct {
    int frame;
    const char* golden;
  } goldens[] = {
      {40, "kauri_frame_mode2"},       {90, "kauri_frame_mode3"},        {120, "kauri_frame_mode4_fade"},
      {240, "kauri_frame_mode6"},      {280, "kauri_frame_mode6_offset"}, {360, "kauri_frame_mode7"},
      {410, "kauri_frame_mode0"},      {460, "kauri_frame_mode1"},
  };
  for (const auto& g : goldens) {
    testsupport::ExpectSameAsGolden(Frame(s, g.frame), kGoldens + "/" + g.golden + ".png", "KAURI_GOLDEN_UPDATE",
                                    g.golden);
  }
  // The picture moves on in every mode: the scroll and the sprites.
  EXPECT_NE(hashes[40], hashes[41]);
  EXPECT_NE(hashes[240], hashes[241]);
  std::vector<std::string> sheet_frames;
  for (int f = 30; f <= kFrames; f += 30) sheet_frames.push_back(Frame(s, f));
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 6, sheet_frames, 0, s.dir + "/sheet.txt"), 0);
  testsupport::ExpectSameAsGolden(sheet, kGoldens + "/kauri_frame_sheet.png", "KAURI_GOLDEN_UPDATE", "the sheet");
  // The music and the effects sound.
  pf::Pcm wav;
  std::string error;
  ASSERT_TRUE(pf::ReadWav(s.dir + "/audio.wav", wav, error)) << error;
  const size_t from = size_t(530) * wav.rate / 60 * wav.channels;
  size_t sounding = 0;
  for (size_t k = from; k < wav.samples.size(); ++k) sounding += wav.samples[k] != 0;
  EXPECT_GT(sounding, wav.samples.size() / 20);
}

TEST(KauriFrame, ADamagedOrOversizedGraphicsFileIsReportedAndTheRunGoesOn) {
  const struct {
    const char* what;
    uintmax_t size;  // 0: half the file, else this size
    const char* message;
  } cases[] = {
      {"damaged", 0, "ZENBU3.SLD: image"},
      {"oversized", 196609, "bytes do not fit its 196608-byte buffer"},
  };
  for (const auto& c : cases) {
    Scratch s(c.what);
    const std::string disc = s.dir + "/disc";
    testsupport::LinkDisc(kDisc, disc);
    const std::string path = testsupport::OwnDiscFile(kDisc, disc, "PSP_GAME/USRDIR/KAURI/PSX_DATA/ZENBU3.SLD");
    fs::resize_file(path, c.size != 0 ? c.size : fs::file_size(path) / 2);
    const testsupport::ShellResult r = FrameModule(s, disc, "--frames 120 --frame-hash");
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(testsupport::FrameHashes(r.out).size(), 120u) << c.what;
  }
}

}  // namespace
