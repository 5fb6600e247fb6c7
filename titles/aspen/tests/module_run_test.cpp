// Whole runs of the aspen module: on the demo disc the loading screen, the
// ASPEN version's title and attract and a one-player game started from the
// title, the same on two runs, with a contact sheet; on the tests' module
// aspen_probe the title and attract with the ASPEN wallpaper, the gallery
// that the display-mode byte shows first, the relaunch of DELUXE.PRX, which
// comes back on the demo disc and leaves an exec record on the tests' disc
// (whose DELUXE.PRX frontend does not run), and the reset word restarting
// the game; a chain in which DAMSON's module, handed aspen's block,
// relaunches the ASPEN version's module and frontend starts aspen from
// DAMSON's hand-over; a damaged hand-over block. ASPEN_GOLDEN_UPDATE=1
// rewrites the golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/exec_record.h"
#include "shell/system/checksum.h"
#include "titles/damson/tests/golden_frames.h"
#include "titles/damson/tests/title_side.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using damsontest::ExecRecord;
using damsontest::HeaderTitle;
using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDemoDisc = kBin + "/../disc";
const std::string kTestDisc = kBin + "/../test_disc";
constexpr const char* kDeluxe = "disc0:/PSP_GAME/USRDIR/KVX/DELUXE.PRX";
constexpr const char* kAspenModule = "disc0:/PSP_GAME/USRDIR/KVX/KVXASPEN.PRX";

// A run of `program` (the aspen module, or a tests' module of it) headless
// with the scratch folder's memory stick and exec record.
testsupport::ShellResult Start(const Scratch& s, const std::string& program, const std::string& disc,
                             const std::string& options) {
  return testsupport::RunShell(Quoted(program) + " --headless --disc " + Quoted(disc) + " --memstick " + s.Arg("ms") +
                                   " --exec-out " + s.Arg("exec.bin") + " " + options,
                               s.dir + "/stderr.txt");
}

std::string Script(const Scratch& s, const std::string& text) {
  std::ofstream(s.dir + "/pad.txt") << text;
  return " --input " + s.Arg("pad.txt");
}

// What aspen_probe is asked to set (its PROBE.TXT on the memory stick).
void Probe(const Scratch& s, const std::string& requests) { std::ofstream(s.dir + "/ms/PROBE.TXT") << requests; }

std::string Dumps(const Scratch& s, int every) {
  fs::create_directories(s.dir + "/frames");
  return " --dump " + s.Arg("frames") + " --dump-every " + std::to_string(every);
}

int Lit(const Scratch& s, int v, int x0, int y0, int x1, int y1) {
  return damsontest::Lit(s.dir + "/frames", v, x0, y0, x1, y1);
}

void CheckGolden(const Scratch& s, int v, const std::string& name) {
  damsontest::CheckGolden(s.dir, v, name, "ASPEN_GOLDEN_UPDATE");
}

// On the title START opens the main menu, whose first item starts a
// one-player game; cross in the select takes the fighter under the cursor.
constexpr const char* kOnePlayerGame = "@951\n2 start\n@1051\n2 cross\n@1251\n2 cross\n";

TEST(AspenModule, TheTitleSideAndAOnePlayerGameOnTheDemoDisc) {
  Scratch s;
  const std::string options = "--frames 2251 --frame-hash --log -" + Script(s, kOnePlayerGame);
  const auto r = Start(s, kBin + "/aspen", kDemoDisc, options + Dumps(s, 10));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("aspen: module version -1, title number 14"), std::string::npos) << r.out;
  // The ASPEN version's programs, no version module started.
  for (const char* n : {"program data 4\n", "program data 14\n", "program data 7\n", "program data 11\n"}) {
    EXPECT_NE(r.out.find(std::string("damson: ") + n), std::string::npos) << n;
  }
  EXPECT_FALSE(fs::exists(s.dir + "/exec.bin"));
  // The loading screen's caption at the bottom, then the opening, the
  // title, the main menu, the select and the fight.
  EXPECT_GT(Lit(s, 10, 288, 240, 480, 272), 100);
  EXPECT_EQ(Lit(s, 10, 0, 0, 480, 200), 0);
  EXPECT_GT(Lit(s, 450, 0, 0, 480, 272), 20000);
  CheckGolden(s, 850, "aspen_title");
  CheckGolden(s, 1010, "aspen_main_menu");
  CheckGolden(s, 1350, "aspen_select");
  CheckGolden(s, 2150, "aspen_fight");
  const std::vector<std::string> frames = testsupport::DumpedFrames(s.dir + "/frames");
  ASSERT_EQ(testsupport::ContactSheet(s.dir + "/sheet.png", 10, frames, 0, s.dir + "/sheet.txt", 8), 0);
  EXPECT_TRUE(fs::exists(s.dir + "/sheet.png"));

  Scratch again("again");
  const auto r2 = Start(again, kBin + "/aspen", kDemoDisc, "--frames 2251 --frame-hash --log -" +
                                                             Script(again, kOnePlayerGame));
  ASSERT_EQ(r2.status, 0) << r2.err;
  EXPECT_EQ(testsupport::FrameHashes(r2.out), testsupport::FrameHashes(r.out));
}

// With a player's wallpaper set (as a hand-over from the menu program gives
// it), SELECT steps the screen size mode off the full screen, and the title
// and the attract show the ASPEN wallpaper beside the picture; the module
// never switched it off.
TEST(AspenModule, TheTitleAndTheAttractShowTheAspenWallpaper) {
  Scratch s;
  Probe(s, "wallpaper 1\n");
  const auto r = Start(s, kTestBin + "/aspen_probe", kDemoDisc, "--frames 2550" + Script(s, "@771\n2 select\n") +
                                                                 Dumps(s, 50));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lit(s, 750, 0, 0, 40, 272), 0) << "the full screen: no wallpaper";
  EXPECT_GT(Lit(s, 850, 0, 0, 40, 272), 2000) << "the wallpaper at the left";
  CheckGolden(s, 850, "aspen_title_wallpaper");
  CheckGolden(s, 2500, "aspen_attract_wallpaper");
}

// The display-mode byte set at the start (by the probe, as the port's
// display-mode check sets it) shows the gallery first: the ASPEN version's
// title line over the gallery's picture; when its time runs out, the
// opening and the attract.
TEST(AspenModule, TheDisplayModeByteShowsTheGalleryFirst) {
  Scratch s;
  Probe(s, "gallery\n");
  const auto r = Start(s, kTestBin + "/aspen_probe", kDemoDisc, "--frames 2450" + Dumps(s, 100));
  ASSERT_EQ(r.status, 0) << r.err;
  CheckGolden(s, 300, "aspen_gallery");
  EXPECT_GT(Lit(s, 2400, 0, 0, 480, 272), 20000) << "the opening after the gallery";
}

// The relaunch request (the title menu's eighth entry, set here by the
// probe) starts DELUXE.PRX in that frame's pass. On the demo disc it is not
// there: the relaunch comes back once, said, and the game goes on. On the
// tests' disc, which carries its marker, the module ends with an exec
// record naming it and aspen's hand-over (its header 14), and frontend says
// that it is not a module of this system and goes back to the menu program.
TEST(AspenModule, TheRelaunchOfDeluxeComesBackOrLeavesAnExecRecord) {
  Scratch s;
  Probe(s, "relaunch 700\n");
  const auto r = Start(s, kTestBin + "/aspen_probe", kDemoDisc, "--frames 900" + Dumps(s, 100));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(s.dir + "/exec.bin"));
  EXPECT_EQ(testsupport::Lines(r.err, std::string("error: ") + kDeluxe + ": not on the disc").size(), 1u) << r.err;
  EXPECT_EQ(testsupport::Lines(r.err, std::string("error: ") + kDeluxe + ": the relaunch came back;").size(), 1u)
      << r.err;
  EXPECT_GT(Lit(s, 800, 0, 0, 480, 272), 1000) << "the game went on";

  Scratch t("tests_disc");
  Probe(t, "relaunch 700\n");
  const auto rt = Start(t, kTestBin + "/aspen_probe", kTestDisc, "--frames 900");
  ASSERT_EQ(rt.status, 0) << rt.err;
  pf::exec::Record rec;
  ASSERT_TRUE(ExecRecord(t.dir + "/exec.bin", rec));
  EXPECT_EQ(rec.path, kDeluxe);
  ASSERT_EQ(rec.args.size(), 10u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.args.data())), "Return");
  EXPECT_EQ(HeaderTitle(rec), 14);

  Scratch f("frontend");
  Probe(f, "relaunch 700\n");
  const auto fr = testsupport::RunShell(testsupport::Frontend() + " --work " + f.Arg("work") +
                                            " aspen_probe -- --headless --disc " + Quoted(kTestDisc) +
                                            " --memstick " + f.Arg("ms") + " --frames 900",
                                        f.dir + "/stderr.txt");
  ASSERT_EQ(fr.status, 0) << fr.out << fr.err;
  EXPECT_NE(fr.err.find(std::string("frontend: ") + kDeluxe + " is not a module of this system; back to the menu "
                                                              "program"),
            std::string::npos)
      << fr.err;
}

// The leftmost column with a lit pixel of a dumped frame; -1 when none.
int FirstLitColumn(const std::string& frames, int v) {
  const std::vector<uint32_t> px = damsontest::DumpedFrame(frames, v);
  for (int x = 0; x < 480 && !px.empty(); ++x) {
    for (int y = 0; y < 272; ++y) {
      if ((px[size_t(y) * 480 + x] & 0xFFFFFF) != 0) return x;
    }
  }
  return -1;
}

// The reset word of the scratchpad (which nothing of the game sets yet:
// the probe does) leaves the frame loop through the reset path, and the
// outer loop starts again with the game's initialisation (program data 9,
// then the ASPEN version's 4 and 14); the game goes on.
TEST(AspenModule, TheResetWordRestartsTheGameFromItsInitialisation) {
  Scratch s;
  Probe(s, "reset 800\n");
  const auto r = Start(s, kTestBin + "/aspen_probe", kDemoDisc, "--frames 1400 --log -" + Dumps(s, 100));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string init = "damson: program data 9\ndamson: program data 4\ndamson: program data 14\n";
  const size_t first = r.out.find(init);
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_NE(r.out.find(init, first + init.size()), std::string::npos) << r.out;
  EXPECT_GT(Lit(s, 1300, 0, 0, 480, 272), 20000) << "the game after the reset";
}

// DAMSON's module started with aspen's hand-over (header 14) runs the
// ASPEN version; the cancel on its entry screen ends the cycle with the
// relaunch of the ASPEN version's module, which frontend starts as aspen,
// with DAMSON's hand-over (header 32): the mode-3 flag set, title 14. The
// screen position of DAMSON's block (set here in the block handed to
// DAMSON's module) comes with it: aspen's picture stands 12 pixels to the
// right of where the same chain puts it without.
TEST(AspenModule, DamsonsModuleInTheAspenVersionHandsOverToAspen) {
  Scratch s;
  Probe(s, "relaunch 700\n");
  ASSERT_EQ(Start(s, kTestBin + "/aspen_probe", kTestDisc, "--frames 900").status, 0);
  pf::exec::Record rec;
  ASSERT_TRUE(ExecRecord(s.dir + "/exec.bin", rec));
  const uint32_t n = damsontest::HandoverBytes(rec);
  ASSERT_NE(n, 0u);
  uint8_t* block = rec.vram.data() + 0x1E0000 - n;
  // The record area's ASPEN block: the second name of its first ranking
  // ("JOE") lies 344 bytes into it. DAMSON's block follows it, 584 bytes on,
  // with its screen position's x 320 bytes in.
  static constexpr uint8_t kJoe[4] = {'J' + 64, 'O' + 64, 'E' + 64, 0};
  uint8_t* joe = std::search(block, block + n, std::begin(kJoe), std::end(kJoe));
  ASSERT_NE(joe, block + n);
  uint8_t* const damson_screen_x = joe - 344 + 584 + 320;
  const std::string first = s.dir + "/first.txt";
  std::ofstream(first) << "@200\n2 circle\n";
  std::vector<int> columns;
  std::string out;
  for (int8_t x : {0, 12}) {
    *damson_screen_x = uint8_t(x);
    const uint16_t checksum = InternetChecksum(block, n);
    const std::string work = s.dir + "/work" + std::to_string(x);
    fs::create_directories(work + "/frames");
    {
      std::ofstream edram(work + "/edram.bin", std::ios::binary);
      edram.write(reinterpret_cast<const char*>(rec.vram.data()), std::streamsize(rec.vram.size()));
    }
    const auto r = testsupport::RunShell(
        Quoted(kBin + "/frontend") + " --max-changes 2 --work " + Quoted(work) + " --arg return:" +
            std::to_string(checksum) + " --edram " + Quoted(work + "/edram.bin") + " damson --start-option 1 --input=" +
            Quoted(first) + " --start-option 2 --dump=" + Quoted(work + "/frames") +
            " --start-option 2 --dump-every=100 -- --headless --disc " + Quoted(kDemoDisc) + " --memstick " +
            s.Arg("ms") + " --frames 1000 --log -",
        s.dir + "/stderr.txt");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    columns.push_back(FirstLitColumn(work + "/frames", 900));
    out = r.out;
  }
  const auto& r = out;
  EXPECT_EQ(columns[1], columns[0] + 15) << columns[0];
  EXPECT_NE(r.find("damson: module version 1, title number 14"), std::string::npos) << r;
  EXPECT_NE(r.find("frontend: damson -> aspen (" + std::string(kAspenModule) + ", \"Return\" checksum"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("aspen: the hand-over came from title 32: mode 3"), std::string::npos) << r;
  EXPECT_NE(r.find("aspen: module version -1, title number 14"), std::string::npos) << r;
  EXPECT_EQ(r.find("Receive Data Is Corrupted"), std::string::npos);
}

// A damaged hand-over block reboots the menu program; what was saved stays.
TEST(AspenModule, ADamagedHandOverRebootsTheMenuProgramAndKeepsTheSavedFiles) {
  Scratch s;
  const std::string save = s.dir + "/ms/PSP/SAVEDATA/KEEP/DATA.BIN";
  fs::create_directories(fs::path(save).parent_path());
  std::ofstream(save, std::ios::binary) << "saved before";
  std::ofstream(s.dir + "/args.bin", std::ios::binary) << std::string("Return\0\x34\x12\0", 10);
  const auto r = Start(s, kBin + "/aspen", kDemoDisc, "--frames 300 --args " + s.Arg("args.bin"));
  ASSERT_EQ(r.status, 0) << r.err;
  pf::exec::Record rec;
  ASSERT_TRUE(ExecRecord(s.dir + "/exec.bin", rec));
  EXPECT_EQ(rec.path, "disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX");
  EXPECT_EQ(rec.args, (std::vector<uint8_t>{'R', 'e', 'b', 'o', 'o', 't', 0}));
  std::ifstream in(save, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "saved before");
}

}  // namespace
