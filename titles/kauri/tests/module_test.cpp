// Whole runs of the kauri module on the demo disc: the attract in each of
// the three layouts (SCREEN MODE 1, 2 and 3 in the hand-over's settings) the
// same in two runs, against golden images of its three screens and a
// contact sheet (KAURI_GOLDEN_UPDATE=1 rewrites them); with kauri_driven, a
// game from the start confirmation to its end and the end-of-game screens,
// the pause menu's restart back to the ranking, and the start-up's and the
// quit's steps; the start confirmation's leave to the menu program, from
// which frontend starts the module again; and the files it needs missing or
// refused, with the module running on.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/wav_file.h"
#include "shell/system/handover.h"
#include "shell/title/record_area.h"
#include "shell/title/title_settings.h"
#include "titles/damson/tests/title_side.h"
#include "titles/kauri/tests/module_runs.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;
using namespace kauriruns;

// The start confirmation from the attract, its second item (the return to
// the menu program) and yes.
constexpr const char* kLeave = "@200\n3 start\n@260\n3 down\n@280\n3 cross\n@340\n3 left\n@350\n3 cross\n";

// The hand-over of a leave, with KAURI's SCREEN MODE set to `mode`, as the
// runner's --args and --edram files in the scratch folder.
void HandOverWithScreenMode(const Scratch& s, int mode) {
  WriteText(s.dir + "/leave.txt", kLeave);
  const testsupport::ShellResult r =
      RunModule(s, kBin + "/kauri", kDisc, "--frames 700 --input " + s.Arg("leave.txt") + " --exec-out " + s.Arg("exec.bin"));
  ASSERT_EQ(r.status, 0) << r.err;
  pf::exec::Record rec;
  ASSERT_TRUE(damsontest::ExecRecord(s.dir + "/exec.bin", rec));
  const uint32_t n = damsontest::HandoverBytes(rec);
  ASSERT_NE(n, 0u);
  uint8_t* const block = rec.vram.data() + kHandoverTop - n;
  uint8_t* const part =
      rec.vram.data() + kHandoverTop - kHandoverExtraBytes + kHandoverTitleArea + kRecordAreaKauri.offset;
  uint8_t* const screen_mode = part + sizeof(TitleSettingsBlock) + 5;
  ASSERT_EQ(*screen_mode, 2) << "the default";
  *screen_mode = uint8_t(mode);
  pf::PutLe16(&rec.args[7], InternetChecksum(block, n));
  std::ofstream(s.dir + "/args.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(rec.args.data()), std::streamsize(rec.args.size()));
  std::ofstream(s.dir + "/edram.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(rec.vram.data()), std::streamsize(rec.vram.size()));
}

// The attract's three screens: the course with the bonus text and the
// notice, the logo, the ranking.
constexpr int kAttractFrames = 800;
constexpr int kScreens[3] = {150, 400, 650};
const char* const kScreenNames[3] = {"course", "logo", "ranking"};

TEST(KauriModule, TheAttractInEachLayoutTheSameTwiceAgainstItsGoldens) {
  std::vector<std::string> sheet_frames;
  Scratch sheet_dir("sheet");
  for (int mode = 1; mode <= 3; ++mode) {
    Scratch s("layout" + std::to_string(mode));
    HandOverWithScreenMode(s, mode);
    const std::string options = "--frames " + std::to_string(kAttractFrames) + " --frame-hash --args " +
                                s.Arg("args.bin") + " --edram " + s.Arg("edram.bin");
    const testsupport::ShellResult a =
        RunModule(s, kBin + "/kauri", kDisc, options + " --dump " + s.Arg("frames") + " --dump-every 50");
    ASSERT_EQ(a.status, 0) << a.err;
    const testsupport::ShellResult b = RunModule(s, kBin + "/kauri", kDisc, options);
    ASSERT_EQ(b.status, 0) << b.err;
    const std::vector<std::string> hashes = FrameHashes(a.out);
    ASSERT_EQ(hashes.size(), size_t(kAttractFrames));
    EXPECT_EQ(hashes, FrameHashes(b.out)) << "layout " << mode;
    EXPECT_EQ(a.err.find("KAURI"), std::string::npos) << a.err;
    for (int k = 0; k < 3; ++k) {
      const std::string name = "kauri_attract_" + std::to_string(mode) + "_" + kScreenNames[k];
      testsupport::ExpectSameAsGolden(Frame(s, "frames", kScreens[k]), kGoldens + "/" + name + ".png",
                                      "KAURI_GOLDEN_UPDATE", name);
      const std::string kept = sheet_dir.dir + "/" + name + ".png";
      fs::copy_file(Frame(s, "frames", kScreens[k]), kept);
      sheet_frames.push_back(kept);
    }
  }
  const std::string sheet = sheet_dir.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, sheet_frames, 0, sheet_dir.dir + "/sheet.txt"), 0);
  testsupport::ExpectSameAsGolden(sheet, kGoldens + "/kauri_attract_sheet.png", "KAURI_GOLDEN_UPDATE", "the sheet");
}

// START in the attract opens the start confirmation; its new game starts
// the play, whose last life lost ends the game: the continue offer counts
// down untaken, and the shell's end-of-game screens come at the attract's
// next start; answered, the attract goes on. The area's music sounds.
TEST(KauriModule, AGameFromTheStartConfirmationToItsEndScreens) {
  Scratch s;
  std::string input = "@200\n3 start\n@260\n3 cross\n";
  input += EndScreensAnswers(2070);
  const std::string out = Driven(s, "0 250 state\n0 800 state\n0 870 lives 1\n0 920 strike\n0 1030 state\n"
                                    "0 1370 state\n0 1870 screens\n0 1970 state\n0 1970 screens\n0 2770 state\n",
                                 input, "--frames 2780 --audio-out " + s.Arg("audio.wav"));
  const std::vector<std::string> want = {"250 main=1 sub=3", "800 main=3 sub=4", "1030 main=3 sub=8",
                                         "1370 main=3 sub=11", "1970 main=1 sub=1", "2770 main=1 sub=4"};
  EXPECT_EQ(States(out), want) << out;
  const std::vector<std::string> screens = Lines(out, "screens");
  ASSERT_EQ(screens.size(), 2u) << out;
  EXPECT_EQ(screens[0], "5") << "the start confirmation";
  EXPECT_EQ(screens[1], "5 7 8") << "the end-of-game screens";
  pf::Pcm wav;
  std::string error;
  ASSERT_TRUE(pf::ReadWav(s.dir + "/audio.wav", wav, error)) << error;
  size_t sounding = 0;
  for (size_t k = size_t(300) * wav.rate / 60 * wav.channels; k < size_t(800) * wav.rate / 60 * wav.channels; ++k) {
    sounding += wav.samples[k] != 0;
  }
  EXPECT_GT(sounding, size_t(400) * wav.rate / 60) << "the area's music";
}

// The pause menu's restart in a game (taken while the helicopter brings the
// player in) returns to the title: the ranking at once (sub-modes 8 and 9),
// then the attract's cycle from sub-mode 5.
TEST(KauriModule, ThePauseMenusRestartReturnsToTheRanking) {
  Scratch s;
  std::string input = "@200\n3 start\n@260\n3 cross\n@400\n3 start\n";
  for (int f = 460; f <= 490; f += 10) input += "@" + std::to_string(f) + "\n3 down\n";
  input += "@500\n3 cross\n@560\n3 left\n@570\n3 cross\n" + EndScreensAnswers(700).substr(13);
  const std::string out = Driven(s, "0 450 state\n0 600 state\n0 1200 state\n0 1200 screens\n", input,
                                 "--frames 1210 --dump " + s.Arg("frames") + " --dump-every 600");
  const std::vector<std::string> want = {"450 main=3 sub=3", "600 main=1 sub=8", "1200 main=1 sub=5"};
  EXPECT_EQ(States(out), want) << out;
  EXPECT_EQ(Lines(out, "screens"), std::vector<std::string>{"5 0 18 10"}) << "the pause menu, its question, the save";
}

// With no hand-over the module starts on the default system data (SCREEN
// MODE 2: the second layout); the start-up's steps come in their order, and
// a quit from the attract shuts down once and relaunches the menu program.
TEST(KauriModule, StartUpAndTheQuitsShutDownInTheirOrder) {
  Scratch s;
  const std::string out =
      Driven(s, "0 100 steps\n0 100 state\n0 300 quit\n", "",
             "--frames 600 --log " + s.Arg("log.txt") + " --exec-out " + s.Arg("exec.bin"));
  const std::vector<std::string> steps = Lines(out, "steps");
  ASSERT_EQ(steps.size(), 1u) << out;
  EXPECT_EQ(steps[0],
            "CreateCBWatchThread; LoadSystemModules; StartupRestore; DrawLoadingScreen; DrawLoadingScreen; SoundInit; "
            "DrawLoadingScreen; load KAURI.PCM; snd_vab_open_head; DrawLoadingScreen; load ZENBU3.SLD; "
            "gpu_reset_graph 3; card_init_header; pad_init_buffers; gpu_set_vsync_callback; DrawLoadingScreen; "
            "kauri_graphics_init; RunInGameMenu; EndLoadingScreen");
  EXPECT_EQ(States(out), std::vector<std::string>{"100 main=1 sub=3"});
  EXPECT_NE(out.find("index=1"), std::string::npos) << out;
  std::ifstream in(s.dir + "/log.txt");
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  const std::vector<std::string> shut = Lines(log, "steps");
  ASSERT_EQ(shut.size(), 1u) << log;
  EXPECT_EQ(shut[0].substr(shut[0].find("shut down")), "shut down; ShutdownDisplayPort; SoundTerm; UnloadSystemModules");
  pf::exec::Record rec;
  ASSERT_TRUE(damsontest::ExecRecord(s.dir + "/exec.bin", rec));
  EXPECT_NE(damsontest::HandoverBytes(rec), 0u);
}

// The start confirmation's return to the menu program relaunches it with
// "Return" and the hand-over; frontend starts the module again from it.
TEST(KauriModule, LeavingRelaunchesTheMenuProgramAndFrontendStartsTheModuleAgain) {
  Scratch s;
  WriteText(s.dir + "/leave.txt", kLeave);
  WriteText(s.dir + "/again.txt", "");
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/frontend") + " --bin-dir " + Quoted(kBin) + " --work " + Quoted(s.dir) +
          " kauri kauri --start-option 2 --input=" + s.Arg("again.txt") + " -- --headless --frames 700 --disc " +
          Quoted(kDisc) + " --memstick " + s.Arg("ms") + " --input " + s.Arg("leave.txt"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out + r.err, "frontend:");
  ASSERT_GE(lines.size(), 3u) << r.out << r.err;
  EXPECT_NE(lines[1].find("kauri -> the menu program (disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX, \"Return\""),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("menu program -> kauri (\"Return\""), std::string::npos) << lines[2];
  EXPECT_NE((r.out + r.err).find("kauri: ended at vblank 700 with status 0"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Corrupted"), std::string::npos) << r.err;
}

// A missing or oversized graphics file, a missing or refused sound bank:
// each reported with its name and reason; the module runs on, the memory
// stick as it was.
TEST(KauriModule, MissingOrRefusedFilesAreReportedAndTheModuleRunsOn) {
  const struct {
    const char* what;
    const char* file;
    int action;  // 0 remove, 1 oversize, 2 garble
    const char* message;
  } cases[] = {
      {"no graphics", "ZENBU3.SLD", 0, "ZENBU3.SLD: cannot be opened"},
      {"oversized graphics", "ZENBU3.SLD", 1, "ZENBU3.SLD: 196609 bytes do not fit its 196608-byte buffer"},
      {"no bank", "KAURI.PCM", 0, "KAURI.PCM: cannot be opened"},
      {"refused bank", "KAURI.PCM", 2, "KAURI.PCM: not a sound bank of this system"},
  };
  for (const auto& c : cases) {
    Scratch s(c.what[0] == 'n' ? "missing" : "refused");
    const std::string disc = s.dir + "/disc";
    testsupport::LinkDisc(kDisc, disc);
    const std::string path =
        testsupport::OwnDiscFile(kDisc, disc, std::string("PSP_GAME/USRDIR/KAURI/PSX_DATA/") + c.file);
    if (c.action == 0) fs::remove(path);
    if (c.action == 1) fs::resize_file(path, 196609);
    if (c.action == 2) WriteText(path, std::string(4096, 'x'));
    const testsupport::ShellResult r = RunModule(s, kBin + "/kauri", disc, "--frames 600 --frame-hash");
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(FrameHashes(r.out).size(), 600u) << c.what;
    EXPECT_TRUE(fs::is_empty(s.dir + "/ms")) << c.what;
  }
}

}  // namespace
