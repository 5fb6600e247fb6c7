// Whole runs of the ilex module on the demo disc: the attract's minute (the
// splash, the title, the ranking, a demonstration, and the loop again), the
// same frames in two runs, against goldens, with a contact sheet; a game
// from the start confirmation (its opening and stage, effects and
// music, the pause menu over the frozen play and its reset: the restart's
// 30 blank frames, then the title); a leave through the start
// confirmation, which relaunches the menu program with the hand-over, and
// frontend starting the module again; a start whose hand-over holds the
// rotated display mode, which shows the title turned; and damaged data
// images. ILEX_GOLDEN_UPDATE=1 rewrites the golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/image_file.h"
#include "platform/wav_file.h"
#include "shell/system/handover.h"
#include "shell/title/record_area.h"
#include "shell/title/title_settings.h"
#include "exec_records.h"
#include "tools/tool_files/tool_files.h"
#include "titles/ilex/tests/ilex_runs.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::kBin;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = kBin + "/../disc";
const std::string kImage = "PSP_GAME/USRDIR/ILEX/PSX_DATA/ILEX_USA_DAT.GZ";
const std::string kGoldens = AC_GOLDEN_DIR;
const std::string kTestDir = ILEX_TEST_DIR;

// The attract's frames: the splash at full brightness, the title, the
// ranking, a frame of the first demonstration.
constexpr int kSplashFrame = 300, kTitleFrame = 800, kRankingFrame = 2050, kDemoFrame = 2710;

// START on the title, a new game; after the opening the hero walks
// right, throws (circle) and jumps (cross) short of the first pit; START in
// play (the pause menu), its reset answered yes, the save question yes.
const char kPlayScript[] =
    "@800\n3 start\n@900\n3 cross\n@1420\n40 right\n3 circle\n20 right\n3 cross\n30 left\n3 circle\n"
    "@1560\n3 start\n@1620\n3 down\n@1630\n3 down\n@1640\n3 down\n@1650\n3 down\n@1660\n3 cross\n"
    "@1720\n3 left\n@1730\n3 cross\n@1860\n3 left\n@1870\n3 cross\n";

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string RunModule(const Scratch& s, const std::string& disc, const std::string& options, int* status = nullptr) {
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/ilex") + " --headless --disc " + Quoted(disc) + " --memstick " + s.Arg("ms") + " " + options,
      s.dir + "/stderr.txt");
  if (status != nullptr) *status = r.status;
  else EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

using ilexruns::Frame;
using ilexruns::Lit;

TEST(IlexModule, TheAttractsMinuteShowsTheSplashTitleRankingAndDemonstrationTheSameInTwoRuns) {
  Scratch s;
  const std::string options = "--frames 3600 --frame-hash";
  const std::string first = RunModule(s, kDisc, options + " --dump " + s.Arg("frames") + " --dump-every 10");
  const std::vector<std::string> hashes = FrameHashes(first);
  ASSERT_EQ(hashes.size(), 3600u);
  EXPECT_EQ(hashes, FrameHashes(RunModule(s, kDisc, options)));
  EXPECT_EQ(first.find("error:"), std::string::npos) << first;
  testsupport::ExpectSameAsGolden(Frame(s, kSplashFrame), kGoldens + "/ilex_splash.png", "ILEX_GOLDEN_UPDATE", "the splash");
  testsupport::ExpectSameAsGolden(Frame(s, kTitleFrame), kGoldens + "/ilex_title.png", "ILEX_GOLDEN_UPDATE",
                                  "the title with its texts and background");
  testsupport::ExpectSameAsGolden(Frame(s, kRankingFrame), kGoldens + "/ilex_ranking.png", "ILEX_GOLDEN_UPDATE",
                                  "the ranking of ten entries");
  testsupport::ExpectSameAsGolden(Frame(s, kDemoFrame), kGoldens + "/ilex_demo.png", "ILEX_GOLDEN_UPDATE",
                                  "a frame of the demonstration");
  // The splash fades in from black and out again; the title stands; the
  // demonstration moves.
  EXPECT_EQ(Lit(Frame(s, 40), 0, 0, 480, 272, 8), 0);
  EXPECT_GT(Lit(Frame(s, kSplashFrame), 0, 0, 480, 272, 40), 30000);
  EXPECT_EQ(hashes[kTitleFrame - 1], hashes[kTitleFrame + 299]);
  EXPECT_NE(hashes[kDemoFrame - 1], hashes[kDemoFrame + 99]);
  // A contact sheet of the minute for people to look at.
  const std::string sheet_dir = kBin + "/../run/ilex_attract";
  fs::create_directories(sheet_dir);
  std::vector<std::string> frames = testsupport::DumpedFrames(s.dir + "/frames");
  std::vector<std::string> every;
  for (size_t i = 5; i < frames.size(); i += 6) every.push_back(frames[i]);
  EXPECT_EQ(testsupport::ContactSheet(sheet_dir + "/contact_sheet.png", 10, every, 0, s.dir + "/sheet.txt"), 0);
}

TEST(IlexModule, ANewGameRunsItsOpeningAndStageThePauseMenuAndItsResetTheSameInTwoRuns) {
  Scratch s;
  WriteText(s.dir + "/play.txt", kPlayScript);
  const std::string options = "--frames 2260 --frame-hash --input " + s.Arg("play.txt");
  const std::string first =
      RunModule(s, kDisc, options + " --dump " + s.Arg("frames") + " --dump-every 10 --audio-out " + s.Arg("audio.wav"));
  fs::remove_all(s.dir + "/ms");
  fs::create_directories(s.dir + "/ms");
  const std::string second = RunModule(s, kDisc, options);
  const std::vector<std::string> hashes = FrameHashes(first);
  ASSERT_EQ(hashes.size(), 2260u);
  EXPECT_EQ(hashes, FrameHashes(second));
  EXPECT_EQ(Lines(first, "audio"), Lines(second, "audio"));
  EXPECT_EQ(first.find("error:"), std::string::npos) << first;
  // The opening scene, then the stage; the pause menu over the frozen play.
  testsupport::ExpectSameAsGolden(Frame(s, 1080), kGoldens + "/ilex_opening.png", "ILEX_GOLDEN_UPDATE", "the opening scene");
  testsupport::ExpectSameAsGolden(Frame(s, 1610), kGoldens + "/ilex_pause_menu.png", "ILEX_GOLDEN_UPDATE",
                                  "the pause menu over the play");
  EXPECT_NE(hashes[1440], hashes[1500]);
  EXPECT_EQ(hashes[1590], hashes[1600]);
  // After the reset and the save: 30 blank passes, then the title.
  int blank_from = -1;
  for (int f = 1880; f < 2110 && blank_from < 0; f += 10) {
    if (Lit(Frame(s, f), 112, 16, 368, 256, 8) == 0) blank_from = f;
  }
  ASSERT_GT(blank_from, 0);
  EXPECT_EQ(Lit(Frame(s, blank_from + 20), 112, 16, 368, 256, 8), 0);
  EXPECT_GT(Lit(Frame(s, 2250), 0, 0, 480, 272, 40), 10000);
  // The ready jingle and the stage's tune, and the effects in the play.
  pf::Pcm pcm;
  std::string err;
  ASSERT_TRUE(pf::ReadWav(s.dir + "/audio.wav", pcm, err)) << err;
  auto loud = [&pcm](double from, double to) {
    int most = 0;
    const size_t end = std::min(pcm.samples.size(), size_t(to * pcm.rate) * pcm.channels);
    for (size_t i = size_t(from * pcm.rate) * pcm.channels; i < end; ++i) most = std::max(most, std::abs(int(pcm.samples[i])));
    return most;
  };
  EXPECT_LT(loud(12.0, 13.0), 200);  // the title is silent
  EXPECT_GT(loud(16.0, 23.0), 1000);  // the game's tunes and effects
  // The game's codes as heard: the run's audio hash against its golden.
  const std::vector<std::string> audio = Lines(first, "audio");
  ASSERT_EQ(audio.size(), 1u);
  const std::string golden = kTestDir + "/audio_golden.txt";
  if (std::getenv("ILEX_GOLDEN_UPDATE") != nullptr) WriteText(golden, "audio" + audio[0] + "\n");
  std::string want;
  ASSERT_TRUE(toolfiles::ReadFile(golden, want));
  EXPECT_EQ(want, "audio" + audio[0] + "\n") << "the audio changed (ILEX_GOLDEN_UPDATE=1 rewrites its golden)";
  const std::string sheet_dir = kBin + "/../run/ilex_whole_run";
  fs::create_directories(sheet_dir);
  std::vector<std::string> frames = testsupport::DumpedFrames(s.dir + "/frames");
  std::vector<std::string> every;
  for (size_t i = 80; i < frames.size(); i += 4) every.push_back(frames[i]);
  EXPECT_EQ(testsupport::ContactSheet(sheet_dir + "/contact_sheet.png", 8, every, 0, s.dir + "/sheet.txt"), 0);
}

TEST(IlexModule, LeavingRelaunchesTheMenuProgramWithTheHandOverAndFrontendStartsItAgain) {
  Scratch s;
  WriteText(s.dir + "/leave.txt", "@800\n3 start\n@860\n3 down\n@880\n3 cross\n@940\n3 left\n@950\n3 cross\n");
  WriteText(s.dir + "/again.txt", "");
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/frontend") + " --bin-dir " + Quoted(kBin) + " --work " + Quoted(s.dir) + " ilex ilex --start-option 2 --input=" +
          s.Arg("again.txt") + " -- --headless --frames 1100 --disc " + Quoted(kDisc) + " --memstick " + s.Arg("ms") +
          " --input " + s.Arg("leave.txt"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out + r.err, "frontend:");
  ASSERT_GE(lines.size(), 3u) << r.out << r.err;
  EXPECT_NE(lines[1].find("ilex -> the menu program (disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX, \"Return\""), std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("menu program -> ilex (\"Return\""), std::string::npos) << lines[2];
  // The second start ran its frames and took the hand-over as sound.
  EXPECT_NE((r.out + r.err).find("ilex: ended at vblank 1100 with status 0"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Corrupted"), std::string::npos) << r.err;
}

// A leave hands the settings block over to the next start; there it is
// given the rotated display mode (orientation 2, size mode 0), and two
// starts with it show the same frames, the title turned a quarter.
TEST(IlexModule, AStartInTheRotatedDisplayModeShowsTheTitleTurned) {
  Scratch s;
  WriteText(s.dir + "/leave.txt", "@800\n3 start\n@860\n3 down\n@880\n3 cross\n@940\n3 left\n@950\n3 cross\n");
  RunModule(s, kDisc, "--frames 1100 --input " + s.Arg("leave.txt") + " --exec-out " + s.Arg("exec.bin"));
  pf::exec::Record rec;
  ASSERT_TRUE(testsupport::ExecRecord(s.dir + "/exec.bin", rec));
  const uint32_t n = testsupport::HandoverBytes(rec);
  ASSERT_NE(n, 0u);
  uint8_t* const block = rec.vram.data() + kHandoverTop - n;
  uint8_t* const head = rec.vram.data() + kHandoverTop - kHandoverExtraBytes + kHandoverTitleArea + kRecordAreaIlex.offset;
  ASSERT_EQ(pf::Le32(head + offsetof(TitleSettingsBlock, orientation)), 3u);  // the module's own mode
  pf::PutLe32(head + offsetof(TitleSettingsBlock, orientation), 2);
  pf::PutLe32(head + offsetof(TitleSettingsBlock, size_mode), 0);
  pf::PutLe16(&rec.args[7], InternetChecksum(block, n));
  {
    std::ofstream(s.dir + "/args.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(rec.args.data()), std::streamsize(rec.args.size()));
    std::ofstream(s.dir + "/edram.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(rec.vram.data()), std::streamsize(rec.vram.size()));
  }
  const std::string options =
      "--frames 800 --frame-hash --args " + s.Arg("args.bin") + " --edram " + s.Arg("edram.bin");
  const std::string first = RunModule(s, kDisc, options + " --dump " + s.Arg("frames") + " --dump-every 800");
  EXPECT_EQ(first.find("Corrupted"), std::string::npos) << first;
  const std::vector<std::string> hashes = FrameHashes(first);
  ASSERT_EQ(hashes.size(), 800u);
  EXPECT_EQ(hashes, FrameHashes(RunModule(s, kDisc, options)));
  testsupport::ExpectSameAsGolden(Frame(s, 800), kGoldens + "/ilex_title_rotated.png", "ILEX_GOLDEN_UPDATE",
                                  "the title in the rotated display mode");
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> damage;
  const char* reason;
};

const Damage kDamages[] = {
    {"Missing", [](const std::string& p) { fs::remove(p); }, "ILEX_USA_DAT.GZ is missing"},
    {"LargerThanTheReadBuffer", [](const std::string& p) { fs::resize_file(p, 1048577); },
     "ILEX_USA_DAT.GZ is larger than the 1048576-byte read buffer"},
    {"NotGzip", testsupport::Randomise, "ILEX_USA_DAT.GZ does not inflate"},
    {"InflatingShort",
     [](const std::string& p) {
       fs::remove(p);
       toolfiles::WriteIfChanged(p, toolfiles::Gzip(std::vector<uint8_t>(882 * 2048, 0x11)));
     },
     "ILEX_USA_DAT.GZ inflates to fewer bytes than its 883 sectors"},
};

class IlexDamagedImage : public testing::TestWithParam<Damage> {};

TEST_P(IlexDamagedImage, EndsWithTheFileAndTheReasonNamedAndNothingSaved) {
  const Damage& c = GetParam();
  const Scratch s("ilex_disc");
  const std::string disc = s.dir + "/disc";
  testsupport::LinkDisc(kDisc, disc);
  c.damage(testsupport::OwnDiscFile(kDisc, disc, kImage));
  int status = 0;
  const std::string out = RunModule(s, disc, "--frames 300", &status);
  EXPECT_EQ(status, 3) << out;
  EXPECT_NE(out.find(c.reason), std::string::npos) << out;
  EXPECT_TRUE(fs::is_empty(s.dir + "/ms")) << "something was saved";
}

INSTANTIATE_TEST_SUITE_P(Cases, IlexDamagedImage, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });

}  // namespace
