// Whole runs of the damson module: the loading screen and the wireless entry
// screen, a cancel that starts the DAMSON version's module with a hand-over
// (and frontend starting it again from that record), and, on a disc without
// the version modules, the relaunch coming back into the linked match (the
// pause menu, the button configuration, quit) and on to the title side, the
// attract (title, demonstration, ranking) and a one-player game started from
// it, the extras with the viewer's whole picture, and the screen adjustment.
// Bad input: a missing file the game needs, a damaged hand-over block.
// DAMSON_GOLDEN_UPDATE=1 rewrites the golden images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/exec_record.h"
#include "platform/image_file.h"
#include "shell/system/checksum.h"
#include "whole_runs.h"
#include "titles/damson/tests/golden_frames.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kBin;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = kBin + "/../test_disc";
constexpr const char* kDamsonModule = "disc0:/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX";

testsupport::ShellResult Damson(const Scratch& s, const std::string& disc, const std::string& options) {
  return testsupport::RunShell(Quoted(kBin + "/damson") + " --headless --disc " + Quoted(disc) + " --memstick " +
                                   s.Arg("ms") + " --exec-out " + s.Arg("exec.bin") + " " + options,
                               s.dir + "/stderr.txt");
}

std::string Script(const Scratch& s, const std::string& text) {
  std::ofstream(s.dir + "/pad.txt") << text;
  return " --input " + s.Arg("pad.txt");
}

bool ExecRecord(const Scratch& s, pf::exec::Record& rec) {
  std::ifstream in(s.dir + "/exec.bin", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::string err;
  return !bytes.empty() && pf::exec::Decode(bytes.data(), bytes.size(), rec, err);
}

// The hand-over header's title number: the 8-byte header lies right before
// the block that ends at 0x1E0000 and whose checksum the argument carries.
int32_t HeaderTitle(const pf::exec::Record& rec) {
  const uint16_t checksum = uint16_t(pf::Le16(&rec.args[7]));
  for (uint32_t n = 18364; n < 0x40000; n += 4) {
    const uint8_t* block = rec.vram.data() + 0x1E0000 - n;
    // Zero words at the block's start would match shorter lengths too: the
    // header is the first place with a number before it.
    if (VerifyInternetChecksum(block, n, checksum) == 1 && block[-4] == 0 && pf::Le32(block - 8) != 0) {
      return int32_t(pf::Le32(block - 8));
    }
  }
  return -1;
}

void CheckGolden(const Scratch& s, int v, const std::string& name) { damsontest::CheckGolden(s.dir, v, name); }

// Pixels of the frame that are not black.
int Lit(const Scratch& s, int v, int x0, int y0, int x1, int y1) {
  char file[64];
  std::snprintf(file, sizeof file, "/frames/frame_%06d.png", v);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  std::string err;
  if (!pf::ReadPng(s.dir + file, px, w, h, err) || w != testsupport::kFrameW || h != testsupport::kFrameH) {
    ADD_FAILURE() << file << ": " << err;
    return -1;
  }
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += (px[size_t(y) * testsupport::kFrameW + x] & 0xFFFFFF) != 0;
  }
  return n;
}

std::string Dumps(const Scratch& s) {
  fs::create_directories(s.dir + "/frames");
  return " --dump " + s.Arg("frames");
}

TEST(DamsonModule, TheEntryScreensCancelStartsTheDamsonModuleWhichFrontendStartsAgain) {
  Scratch s;
  const auto r = Damson(s, kDisc, "--frames 400 --log -" + Script(s, "@200\n2 circle\n") + Dumps(s));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("damson: module version 2, title number 15"), std::string::npos);
  // The loading screen's caption at the bottom, then the entry screen.
  EXPECT_GT(Lit(s, 10, 288, 240, 480, 272), 100);
  EXPECT_EQ(Lit(s, 10, 0, 0, 480, 200), 0);
  CheckGolden(s, 150, "damson_entry_screen");
  pf::exec::Record rec;
  ASSERT_TRUE(ExecRecord(s, rec));
  EXPECT_EQ(rec.path, kDamsonModule);
  ASSERT_EQ(rec.args.size(), 10u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.args.data())), "Return");
  EXPECT_EQ(rec.args[9], 0);
  EXPECT_EQ(HeaderTitle(rec), 32);

  // frontend takes the record: damson again, from the hand-over.
  Scratch f("frontend");
  const auto fr = testsupport::RunShell(Quoted(kBin + "/frontend") + " --max-changes 2 --work " + f.Arg("work") +
                                            " damson -- --headless --disc " + Quoted(kDisc) + " --memstick " +
                                            f.Arg("ms") + " --frames 400 --log -" + Script(f, "@200\n2 circle\n"),
                                        f.dir + "/stderr.txt");
  ASSERT_EQ(fr.status, 0) << fr.err;
  EXPECT_NE(fr.out.find("frontend: damson -> damson (" + std::string(kDamsonModule) + ", \"Return\" checksum"),
            std::string::npos)
      << fr.out;
  // The second start restored the block (no reboot of the menu program) and
  // counts as DAMSON: its header said 32.
  EXPECT_EQ(testsupport::Lines(fr.out, "damson: module version").size(), 2u) << fr.out;
  EXPECT_EQ(fr.out.find("Receive Data Is Corrupted"), std::string::npos);
  EXPECT_EQ(fr.out.find("module version -1, title number 15") != std::string::npos, true) << fr.out;
}

// The tests' disc without the version modules' markers: the relaunch comes
// back to this module.
std::string DiscWithoutVersionModules(const Scratch& s) {
  const std::string disc = s.dir + "/disc";
  testsupport::LinkDisc(kDisc, disc);
  fs::remove(disc + "/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX");
  return disc;
}

// The linked match's pause, its button configuration and the quit to the
// title side.
constexpr const char* kMatchThenQuit =
    "@200\n2 circle\n"                                             // leave the entry screen
    "@400\n2 start\n@430\n2 select\n"                              // pause, the menu
    "@450\n2 down\n@470\n2 cross\n"                                // the button configuration
    "@560\n2 start\n"                                              // back to the menu
    "@600\n2 down\n@620\n2 cross\n@640\n2 up\n@660\n2 cross\n";  // quit

// On a disc without the version modules the relaunch comes back: the next
// cycle runs the linked match, its pause menu and button configuration, and
// after quit the title side with the version set-up's program data.
TEST(DamsonModule, WithoutTheVersionModulesTheGameGoesOnToTheMatchAndTheTitle) {
  Scratch s;
  const std::string disc = DiscWithoutVersionModules(s);
  const std::string pad = Script(s, std::string(kMatchThenQuit) +
                                 "@1100\n2 start\n"                        // the main menu
                                 "@1120\n2 down\n@1160\n2 up\n"          // its strips scroll
                                 "@1200\n2 cross\n@1260\n2 cross\n");     // a game of NORMAL
  const std::string options = "--frames 1500 --frame-hash --log -" + pad;
  const auto r = Damson(s, disc, options + Dumps(s) + " --dump-every 10");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(s.dir + "/exec.bin"));
  EXPECT_NE(r.err.find(std::string(kDamsonModule) + ": not on the disc"), std::string::npos) << r.err;
  CheckGolden(s, 450, "damson_pause_menu");
  CheckGolden(s, 500, "damson_button_config");
  // The match before the pause, the title after quitting (its text over the
  // darkened picture) and the menu's strip: all drawn.
  EXPECT_GT(Lit(s, 380, 0, 0, 480, 272), 20000);
  EXPECT_GT(Lit(s, 1000, 0, 0, 480, 272), 1500);
  CheckGolden(s, 1000, "damson_title");
  CheckGolden(s, 1110, "damson_main_menu");
  CheckGolden(s, 1130, "damson_main_menu_scroll");
  // The version chosen ends the title: the attract's version set-up loads
  // NORMAL's programs.
  const size_t title = r.out.find("frame 1261 ");
  ASSERT_NE(title, std::string::npos);
  const std::string after = r.out.substr(title);
  for (const char* n : {"program data 8\n", "program data 5\n", "program data 15\n"}) {
    EXPECT_NE(after.find(std::string("damson: ") + n), std::string::npos) << n;
  }

  Scratch again("again");
  const auto r2 = Damson(again, disc, options);
  EXPECT_EQ(testsupport::FrameHashes(r2.out), testsupport::FrameHashes(r.out));
}

// After the linked match's quit, the main menu's third item opens the
// extras: the pages slide in, turn on the shoulder button, a picture opens
// in the viewer and goes back, and START closes the menu to the title.
TEST(DamsonModule, TheExtrasMenuSlidesTurnsShowsAPictureAndCloses) {
  Scratch s;
  const std::string disc = DiscWithoutVersionModules(s);
  const std::string pad = Script(s, std::string(kMatchThenQuit) +
                                 "@1100\n2 start\n@1120\n2 down\n@1150\n2 down\n"  // the extras item
                                 "@1180\n2 cross\n@1320\n2 r\n@1400\n2 cross\n"  // open, turn, view
                                 "@1600\n2 right\n@1800\n2 triangle\n@2000\n2 start\n");
  const auto r = Damson(s, disc, "--frames 2150 --log -" + pad + Dumps(s) + " --dump-every 10");
  ASSERT_EQ(r.status, 0) << r.err;
  CheckGolden(s, 1270, "damson_extras_page");
  // The viewer's 640 x 480 picture, shown whole at half size.
  CheckGolden(s, 1560, "damson_viewer");
  // The viewer's picture, the page again after it, and the title after the
  // menu closed: all drawn.
  for (const int v : {1560, 1960, 2140}) EXPECT_GT(Lit(s, v, 0, 0, 480, 272), 20000) << v;
}

// The first column from the left with a lit pixel in rows y0..y1.
int FirstLitColumn(const Scratch& s, int v, int y0, int y1) {
  for (int x = 0; x < testsupport::kFrameW; ++x) {
    if (Lit(s, v, x, y0, x + 1, y1) > 0) return x;
  }
  return -1;
}

// The main menu's last item, the screen adjustment: left three times and
// up twice move its grid right and, after START, the menu with it.
TEST(DamsonModule, TheScreenAdjustmentMovesThePicture) {
  Scratch s;
  const std::string disc = DiscWithoutVersionModules(s);
  const std::string pad = Script(s, std::string(kMatchThenQuit) +
                                 "@1100\n2 start\n@1120\n2 up\n@1160\n2 cross\n"  // the screen adjustment
                                 "@1300\n2 left\n@1310\n2 left\n@1320\n2 left\n@1330\n2 up\n@1340\n2 up\n"
                                 "@1400\n2 start\n");
  const auto r = Damson(s, disc, "--frames 1560" + pad + Dumps(s) + " --dump-every 50");
  ASSERT_EQ(r.status, 0) << r.err;
  const int grid_before = FirstLitColumn(s, 1250, 0, 272), grid_after = FirstLitColumn(s, 1350, 0, 272);
  // The menu's heading, before and after.
  const int menu_before = FirstLitColumn(s, 1150, 80, 104), menu_after = FirstLitColumn(s, 1550, 80, 104);
  EXPECT_GT(grid_before, 0);
  EXPECT_GT(grid_after, grid_before) << "the grid moves right";
  EXPECT_GT(menu_before, 0);
  EXPECT_GT(menu_after, menu_before) << "the menu keeps the new position";
}

TEST(DamsonModule, BadInputEndsOrRebootsAndKeepsTheSavedFiles) {
  struct Case {
    const char* what;
    const char* missing;  // a file of the disc taken away
    bool title_side;      // the version modules taken away too: the relaunch comes back
    bool damaged_block;   // started with "Return" and no block
    int status;
    const char* err;
    const char* exec;  // the program started, or null
  };
  const Case cases[] = {
      {"the fighters' common palettes missing", "PSP_GAME/USRDIR/KVX/PSX_DATA/DAMSON/MAIN/PLXXC.COL", true, false,
       1, "plxxc.col", nullptr},
      {"a platform module missing", "PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX", false, false, 0,
       "the platform module disc0:/PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX did not start", kDamsonModule},
      {"a damaged hand-over block", nullptr, false, true, 0, "", "disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX"},
  };
  for (const Case& c : cases) {
    Scratch s;
    const std::string disc = s.dir + "/disc";
    testsupport::LinkDisc(kDisc, disc);
    if (c.missing != nullptr) {
      ASSERT_TRUE(fs::remove(disc + "/" + c.missing)) << c.what;
    }
    if (c.title_side) fs::remove(disc + "/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX");
    const std::string save = s.dir + "/ms/PSP/SAVEDATA/KEEP/DATA.BIN";
    fs::create_directories(fs::path(save).parent_path());
    std::ofstream(save, std::ios::binary) << "saved before";
    std::string options = "--frames 400" + Script(s, "@200\n2 circle\n");
    if (c.damaged_block) {
      std::ofstream(s.dir + "/args.bin", std::ios::binary) << std::string("Return\0\x34\x12\0", 10);
      options += " --args " + s.Arg("args.bin");
    }
    const auto r = Damson(s, disc, options);
    EXPECT_EQ(r.status, c.status) << c.what << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.what << r.err;
    pf::exec::Record rec;
    if (c.exec != nullptr) {
      ASSERT_TRUE(ExecRecord(s, rec)) << c.what;
      EXPECT_EQ(rec.path, c.exec) << c.what;
      if (c.damaged_block) {
        EXPECT_EQ(rec.args, (std::vector<uint8_t>{'R', 'e', 'b', 'o', 'o', 't', 0})) << c.what;
      }
    } else {
      EXPECT_FALSE(ExecRecord(s, rec)) << c.what;
    }
    std::ifstream in(save, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "saved before") << c.what;
  }
}

}  // namespace

namespace {

// After kMatchThenQuit: on the title START opens the main menu, whose first
// item opens the version selection; a game of NORMAL ends the title, and
// NORMAL's attract runs. The title draws a random number each frame, so the
// frame of START chooses the attract's demonstration.
constexpr const char* kToTheAttract = "@1102\n2 start\n@1160\n2 cross\n@1220\n2 cross\n";

TEST(DamsonModule, TheAttractCyclesAndStartLeadsToAOnePlayerGame) {
  const std::string sheet_dir = kBin + "/../run/damson_attract_and_game";
  fs::remove_all(sheet_dir);
  fs::create_directories(sheet_dir + "/attract/frames");
  fs::create_directories(sheet_dir + "/game/frames");
  Scratch s;
  const std::string disc = s.dir + "/disc";
  testsupport::LinkDisc(kDisc, disc);
  fs::remove(disc + "/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX");
  const auto run = [&](const Scratch& at, int frames, const std::string& presses, const std::string& dumps) {
    return Damson(at, disc, "--frames " + std::to_string(frames) + " --frame-hash" + Script(at, presses) + " --dump " +
                                Quoted(sheet_dir + "/" + dumps + "/frames") + " --dump-every 100");
  };
  const std::string to_the_attract = std::string(kMatchThenQuit) + kToTheAttract;
  // A whole attract: the title, the demonstration (its select and round on
  // recorded input), the ranking.
  const auto a = run(s, 5300, to_the_attract, "attract");
  ASSERT_EQ(a.status, 0) << a.err;
  // START on the attract's title, the start confirmation's new game (the
  // one-player game, with no menu after it), the select (KAITO) and the
  // round's start.
  Scratch g("game");
  const auto b =
      run(g, 3300, to_the_attract + "@1900\n2 start\n@1960\n2 cross\n@2400\n2 right\n@2430\n2 cross\n", "game");
  ASSERT_EQ(b.status, 0) << b.err;
  const auto golden = [&](const std::string& dir, int v, const std::string& name) {
    damsontest::CheckGolden(sheet_dir + "/" + dir, v, name);
  };
  golden("attract", 3500, "damson_demo_select");
  golden("attract", 5200, "damson_ranking");
  golden("game", 2300, "damson_select");
  golden("game", 3200, "damson_round");
  std::vector<std::string> frames = testsupport::DumpedFrames(sheet_dir + "/attract/frames");
  const std::vector<std::string> game = testsupport::DumpedFrames(sheet_dir + "/game/frames");
  frames.insert(frames.end(), game.begin() + 19, game.end());
  EXPECT_EQ(testsupport::ContactSheet(sheet_dir + "/contact_sheet.png", 10, frames, 10, s.dir + "/sheet.txt"), 0);

  // Up to the first difference in their presses both runs show the same
  // frames.
  const std::vector<std::string> h1 = testsupport::FrameHashes(a.out), h2 = testsupport::FrameHashes(b.out);
  ASSERT_GT(h1.size(), 1900u);
  ASSERT_GT(h2.size(), 1900u);
  EXPECT_TRUE(std::equal(h1.begin(), h1.begin() + 1900, h2.begin()));
}

}  // namespace
