// Whole runs of the damson module: the loading screen and the wireless entry
// screen, a cancel that starts the DAMSON version's module with a hand-over
// (and frontend starting it again from that record), and, on a disc without
// the version modules, the relaunch coming back into the linked match (the
// pause menu, the button configuration, quit) and on to the title side, the
// attract (title, demonstration, ranking) and a one-player game started from
// it, the extras with the viewer's whole picture, and the screen adjustment;
// on the tests' module damson_extras the music player heard playing a track;
// on the tests' module damson_game a whole one-player game to its end,
// another one with a draw game and the three bonus stages, and a checkpoint
// of it resumed after the return to the menu program.
// Bad input: a missing file the game needs, a damaged hand-over block.
// DAMSON_GOLDEN_UPDATE=1 rewrites the golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/exec_record.h"
#include "platform/image_file.h"
#include "platform/wav_file.h"
#include "shell/system/checksum.h"
#include "whole_runs.h"
#include "titles/damson/tests/golden_frames.h"
#include "titles/damson/tests/title_side.h"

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

bool ExecRecord(const Scratch& s, pf::exec::Record& rec) { return damsontest::ExecRecord(s.dir + "/exec.bin", rec); }

using damsontest::HeaderTitle;

void CheckGolden(const Scratch& s, int v, const std::string& name) { damsontest::CheckGolden(s.dir, v, name); }

int Lit(const Scratch& s, int v, int x0, int y0, int x1, int y1) {
  return damsontest::Lit(s.dir + "/frames", v, x0, y0, x1, y1);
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

using damsontest::DiscWithoutVersionModules;
using damsontest::kMatchThenQuit;

// On a disc without the version modules the relaunch comes back: the next
// cycle runs the linked match, its pause menu and button configuration, and
// after quit the title side with the version set-up's program data.
TEST(DamsonModule, WithoutTheVersionModulesTheGameGoesOnToTheMatchAndTheTitle) {
  Scratch s;
  const std::string disc = DiscWithoutVersionModules(s);
  const std::string pad = Script(s, std::string(kMatchThenQuit) +
                                 "@1900\n2 start\n"                        // the main menu
                                 "@1920\n2 down\n@1960\n2 up\n"          // its strips scroll
                                 "@2000\n2 cross\n@2060\n2 cross\n");     // a game of NORMAL
  const std::string options = "--frames 2300 --frame-hash --log -" + pad;
  const auto r = Damson(s, disc, options + Dumps(s) + " --dump-every 10");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(s.dir + "/exec.bin"));
  EXPECT_NE(r.err.find(std::string(kDamsonModule) + ": not on the disc"), std::string::npos) << r.err;
  CheckGolden(s, 1250, "damson_pause_menu");
  CheckGolden(s, 1300, "damson_button_config");
  // The match before the pause, the title after quitting (its text over the
  // darkened picture) and the menu's strip: all drawn.
  EXPECT_GT(Lit(s, 1180, 0, 0, 480, 272), 20000);
  EXPECT_GT(Lit(s, 1800, 0, 0, 480, 272), 1500);
  CheckGolden(s, 1800, "damson_title");
  CheckGolden(s, 1910, "damson_main_menu");
  CheckGolden(s, 1930, "damson_main_menu_scroll");
  // The version selection: its panels slide in, then the first is chosen.
  // The three panels stand behind the labels (the frame's own text draw
  // leaves them linked).
  CheckGolden(s, 2020, "damson_mode_panels_arrive");
  CheckGolden(s, 2050, "damson_mode_panels");
  EXPECT_GT(Lit(s, 2050, 0, 0, 480, 272), 60000);
  // The version chosen ends the title: the attract's version set-up loads
  // NORMAL's programs.
  const size_t title = r.out.find("frame 2061 ");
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
                                 "@1900\n2 start\n@1920\n2 down\n@1950\n2 down\n"  // the extras item
                                 "@1980\n2 cross\n@2120\n2 r\n@2200\n2 cross\n"  // open, turn, view
                                 "@2400\n2 right\n@2600\n2 triangle\n@2800\n2 start\n");
  const auto r = Damson(s, disc, "--frames 2950 --log -" + pad + Dumps(s) + " --dump-every 10");
  ASSERT_EQ(r.status, 0) << r.err;
  CheckGolden(s, 2070, "damson_extras_page");
  // The viewer's 640 x 480 picture, shown whole at half size.
  CheckGolden(s, 2360, "damson_viewer");
  // The viewer's picture, the page again after it, and the title after the
  // menu closed: all drawn.
  for (const int v : {2360, 2760, 2940}) EXPECT_GT(Lit(s, v, 0, 0, 480, 272), 20000) << v;
}

// The music player of the extras (on damson_extras, whose DAMSON page has it
// unlocked): the pages turn to it, it opens in silence, cross plays the
// first track's stream, triangle stops it and the silence comes back.
TEST(DamsonModule, TheMusicPlayerPlaysATrackUntilCancelled) {
  Scratch s;
  const std::string pad = Script(s,
                                 "@200\n2 r\n@300\n2 r\n@400\n2 right\n@420\n2 down\n"  // DAMSON's page, the player
                                 "@440\n2 cross\n@600\n2 cross\n@720\n2 triangle\n");   // open, play, stop
  const auto r = testsupport::RunShell(Quoted(testsupport::kTestBin + "/damson_extras") + " --headless --disc " +
                                           Quoted(kDisc) + " --memstick " + s.Arg("ms") + " --frames 900" + pad +
                                           " --audio-out " + s.Arg("a.wav"),
                                       s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(s.dir + "/a.wav", std::ios::binary);
  const std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)), {});
  pf::Pcm pcm;
  std::string err;
  ASSERT_TRUE(pf::ParseWav(wav.data(), wav.size(), pcm, err)) << err;
  // The mean loudness of vertical blanks [from, to); the menu's sounds have
  // died away 120 blanks after their press.
  auto level = [&](int from, int to) {
    const auto at = [&](int v) { return std::min(size_t(double(v) * 1001.0 / 60000.0 * pcm.rate), pcm.frames()); };
    double sum = 0;
    for (size_t i = at(from) * pcm.channels; i < at(to) * pcm.channels; ++i) sum += std::abs(pcm.samples[i]);
    return sum / double(std::max<size_t>(1, (at(to) - at(from)) * pcm.channels));
  };
  EXPECT_EQ(level(570, 600), 0.0) << "the player opens in silence";
  EXPECT_GT(level(650, 720), 1000.0) << "the track plays";
  EXPECT_EQ(level(850, 900), 0.0) << "stopped";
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
                                 "@1900\n2 start\n@1920\n2 up\n@1960\n2 cross\n"  // the screen adjustment
                                 "@2100\n2 left\n@2110\n2 left\n@2120\n2 left\n@2130\n2 up\n@2140\n2 up\n"
                                 "@2200\n2 start\n");
  const auto r = Damson(s, disc, "--frames 2360" + pad + Dumps(s) + " --dump-every 50");
  ASSERT_EQ(r.status, 0) << r.err;
  const int grid_before = FirstLitColumn(s, 2050, 0, 272), grid_after = FirstLitColumn(s, 2150, 0, 272);
  // The menu's heading, before and after.
  const int menu_before = FirstLitColumn(s, 1950, 80, 104), menu_after = FirstLitColumn(s, 2350, 80, 104);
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
constexpr const char* kToTheAttract = "@1651\n2 start\n@1709\n2 cross\n@1769\n2 cross\n";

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
  const auto a = run(s, 6100, to_the_attract, "attract");
  ASSERT_EQ(a.status, 0) << a.err;
  // START on the attract's title, the start confirmation's new game (the
  // one-player game, with no menu after it), the select (KAITO) and the
  // round's start.
  Scratch g("game");
  const auto b =
      run(g, 4100, to_the_attract + "@2700\n2 start\n@2760\n2 cross\n@3200\n2 right\n@3230\n2 cross\n", "game");
  ASSERT_EQ(b.status, 0) << b.err;
  const auto golden = [&](const std::string& dir, int v, const std::string& name) {
    damsontest::CheckGolden(sheet_dir + "/" + dir, v, name);
  };
  golden("attract", 2400, "damson_attract_title");
  golden("attract", 4300, "damson_demo_select");
  golden("attract", 6000, "damson_ranking");
  golden("game", 3100, "damson_select");
  golden("game", 4000, "damson_round");
  std::vector<std::string> frames = testsupport::DumpedFrames(sheet_dir + "/attract/frames");
  const std::vector<std::string> game = testsupport::DumpedFrames(sheet_dir + "/game/frames");
  frames.insert(frames.end(), game.begin() + 27, game.end());
  EXPECT_EQ(testsupport::ContactSheet(sheet_dir + "/contact_sheet.png", 10, frames, 10, s.dir + "/sheet.txt"), 0);

  // Up to the first difference in their presses both runs show the same
  // frames.
  const std::vector<std::string> h1 = testsupport::FrameHashes(a.out), h2 = testsupport::FrameHashes(b.out);
  ASSERT_GT(h1.size(), 2300u);
  ASSERT_GT(h2.size(), 2300u);
  EXPECT_TRUE(std::equal(h1.begin(), h1.begin() + 2700, h2.begin()));
}

}  // namespace

namespace {

// The one-player game from the attract's START to its end, on the test
// module whose referee chooses the rounds' ends and plays the second pad
// (two rounds a match, each opening with the round call): the first match
// won, the second lost (the continue screen, START continues, the select
// again), a challenger joining on the second pad and losing its match, two
// matches more, the bonus stage after the third opponent beaten (its round
// starts with no map, versus screen or stage load), whose win leaves every
// opponent beaten: the ending, the end of the game and the attract again,
// whose ranking holds the game's score.
// After the first match the shell asks whether to create the checkpoint
// (yes: it is saved); after the ending the results and the question of the
// save data (yes): the referee answers them on the shell's pad.
constexpr const char* kNewGame = "@2700\n2 start\n@2760\n2 cross\n@3200\n2 right\n@3230\n2 cross\n";  // the select

// The referee's lines that tell the game's course, in order (without the
// bonus stage's steps, the fights' beginnings and hits, the frames of the
// flow's steps, the shell's screens and the attract's steps, and the slow
// motion of the computer's own heavy hits).
std::vector<std::string> Course(const std::string& out) {
  std::vector<std::string> lines;
  for (const std::string& l : testsupport::Lines(out, "referee:")) {
    bool left_out = l.find("bonus step") != std::string::npos;
    for (const char* p : {"fight on", "hits:", "computer level", "computer module", "continue question", "step ", "screen ", "attract step",
                          "hit lands", "the player's vitality kept"}) {
      left_out = left_out || l.rfind(p, 0) == 0;
    }
    // The knock-out's long slow motion by its rate: the frames left when
    // the referee first sees it depend on the game speed's extra steps.
    if (l.rfind("slow motion", 0) == 0) {
      left_out = true;
      if (l.find(" at one in 3") != std::string::npos) lines.push_back("slow motion at one in 3");
    }
    if (!left_out) lines.push_back(l);
  }
  return lines;
}

// The frame of the `nth` (from 0) referee line "<what> at F" of a run, or
// -1 (reported).
int At(const std::string& out, const std::string& what, size_t nth = 0) {
  for (const std::string& l : testsupport::Lines(out, "referee:")) {
    if (l.rfind(what + " at ", 0) != 0) continue;
    if (nth-- == 0) return std::atoi(l.c_str() + what.size() + 4);
  }
  ADD_FAILURE() << "no " << what << " in the run";
  return -1;
}
// The first frame from `v` on that a run dumping every `every` frames shows.
int Dumped(int v, int every) { return (v + every - 1) / every * every; }

TEST(DamsonModule, AOnePlayerGameThroughContinueChallengerBonusAndEndingBackToTheAttract) {
  const std::string sheet_dir = kBin + "/../run/damson_one_player_game";
  fs::remove_all(sheet_dir);
  fs::create_directories(sheet_dir + "/frames");
  Scratch s;
  const std::string disc = DiscWithoutVersionModules(s);
  const std::string pad = Script(s, std::string(kMatchThenQuit) + kToTheAttract + kNewGame);
  const auto run = [&](const Scratch& at, int frames, const std::string& more) {
    return testsupport::RunShell(Quoted(testsupport::kTestBin + "/damson_game") + " --headless --disc " +
                                     Quoted(disc) + " --memstick " + at.Arg("ms") + " --frames " +
                                     std::to_string(frames) + " --frame-hash --log -" + pad + more,
                                 at.dir + "/stderr.txt");
  };
  const auto r = run(s, 29600, " --dump " + Quoted(sheet_dir + "/frames") + " --dump-every 100");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> want = {
      "flow 1 stage 3 bonus 0",  // the opponent map after the select
      "flow 2 stage 3 bonus 0",
      "side 1 knocked out on stage 3",  // two rounds won a match
      "slow motion at one in 3",
      "low-vitality music on stage 3",
      "time runs out on stage 3",       // a draw at equal vitality
      "side 1 knocked out on stage 3",
      "side 0 knocked out on stage 4",
      "side 0 knocked out on stage 4",
      "flow 4 stage 4 bonus 0",  // the continue screen
      "flow 6 stage 4 bonus 0",  // the select again
      "flow 2 stage 4 bonus 0",
      "START on the second pad",
      "flow 6 stage 4 bonus 0",  // the challenger
      "flow 2 stage 4 bonus 0",
      "side 1 knocked out on stage 4",
      "side 1 knocked out on stage 4",
      "side 1 knocked out on stage 5",
      "side 1 knocked out on stage 5",
      "side 1 knocked out on stage 12",  // the bonus stage after the third opponent
      "flow 3 stage 16 bonus 0",         // the ending (its data load takes stage number 8)
      "flow 5 stage 8 bonus 0",          // the end of the game
      "flow 0 stage 8 bonus 0",
      "flow -1 stage 8 bonus 0",  // the attract
  };
  // Up to the return to the attract (its demonstration's end shows steps of
  // its own).
  std::vector<std::string> course = Course(r.out);
  const auto back = std::find(course.begin(), course.end(), want.back());
  if (back != course.end()) course.erase(back + 1, course.end());
  ASSERT_GE(course.size(), want.size()) << r.out;
  EXPECT_EQ(std::vector<std::string>(course.end() - long(want.size()), course.end()), want);
  // The bonus stage's round set-up goes on to its round start in three
  // frames: the map and the versus screen take one frame each, unshown.
  const std::vector<std::string> bonus = testsupport::Lines(r.out, "referee: bonus step");
  const auto at = [&](int step) {
    for (const std::string& l : bonus) {
      int n = 0, f = 0;
      if (std::sscanf(l.c_str(), "%d at %d", &n, &f) == 2 && n == step) return f;
    }
    return -1;
  };
  ASSERT_GT(at(0), 0) << r.out;
  EXPECT_EQ(at(3) - at(0), 4);
  // The sound log: effects of the select bank (168 on) and of the combat
  // banks (102-167) were keyed.
  const std::vector<std::string> sound_log = testsupport::Lines(r.out, "sound log: effect");
  std::vector<int> keyed;
  for (const std::string& l : sound_log) keyed.push_back(std::atoi(l.c_str()));
  const auto any_in = [&](int from, int to) {
    return std::any_of(keyed.begin(), keyed.end(), [&](int e) { return e >= from && e < to; });
  };
  EXPECT_TRUE(any_in(168, 256) && any_in(102, 168)) << testing::PrintToString(sound_log);
  // The checkpoint and the save data on the stick.
  EXPECT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E001/SAVE.DAT"));
  EXPECT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E000/SAVE.DAT"));
  // The player's hits land: hit sparks in every fight but the drawn round's
  // and the two against the challenger, who stands off out of reach, the
  // hit side's vitality lowered. A bonus stage's fight is against its
  // objects, which strike no sparks, so it is left out.
  std::vector<std::string> hits;
  int stage = -1;
  for (const std::string& l : testsupport::Lines(r.out, "referee:")) {
    std::sscanf(l.c_str(), "fight on stage %d", &stage);
    if (l.rfind("hits:", 0) == 0 && stage < 12) hits.push_back(l.substr(6));
  }
  ASSERT_GE(hits.size(), 10u) << r.out;
  int sparked = 0;
  for (const std::string& l : hits) {
    int sparks = 0, vit0 = 0, vit1 = 0;
    unsigned kinds = 0;
    ASSERT_EQ(std::sscanf(l.c_str(), "%d sparks (types %x), vitality %d and %d", &sparks, &kinds, &vit0, &vit1), 4) << l;
    if (sparks > 0) {
      ++sparked;
      EXPECT_LT(std::min(vit0, vit1), 144) << l;
    }
  }
  EXPECT_GE(sparked, int(hits.size()) - 3) << testing::PrintToString(hits);
  // The computer level moves with the game's course.
  std::set<std::string> levels;
  for (const std::string& l : testsupport::Lines(r.out, "referee: computer level")) levels.insert(l);
  EXPECT_GT(levels.size(), 2u) << testing::PrintToString(levels);
  // The attract's ranking after the game (in its demonstration's part): the
  // game's score over the ones already there.
  const int after_game = At(r.out, "step -1", 1);
  size_t demos = 0;
  for (const std::string& l : testsupport::Lines(r.out, "referee: attract step 5 at")) demos += std::atoi(l.c_str()) < after_game;
  damsontest::CheckGolden(sheet_dir, Dumped(At(r.out, "attract step 5", demos) + 1868, 100), "damson_ranking_after_game");
  // From the attract's START on.
  const std::vector<std::string> frames = testsupport::DumpedFrames(sheet_dir + "/frames");
  EXPECT_EQ(testsupport::ContactSheet(sheet_dir + "/contact_sheet.png", 10, frames, 22, s.dir + "/sheet.txt"), 0);

  // Another run shows the same frames (up to the continue countdown); its
  // frames, every fourth dumped, catch the moments the sheet's every
  // hundredth misses: the first round's call over the status display, the
  // first fight's first hit spark on the computer's chest, the win quote,
  // the opponent map, the continue screen and the loser's continue
  // countdown from the side entry.
  // Their frames come from the first run's events: the first fight's
  // start, its first landed hit, the first match's end, the checkpoint's
  // question and the continue screen's quote.
  const int fight = At(r.out, "step 2.5"), hit = At(r.out, "hit lands"), won = At(r.out, "step 2.9");
  const int checkpoint = At(r.out, "screen 17 opens"), continue_screen = At(r.out, "step 4.3");
  ASSERT_GT(fight, 0);
  Scratch again("again");
  fs::create_directories(again.dir + "/frames");
  const auto r2 = run(again, continue_screen + 344, " --dump " + Quoted(again.dir + "/frames") + " --dump-every 4");
  ASSERT_EQ(r2.status, 0) << r2.err;
  damsontest::CheckGolden(again.dir, Dumped(fight - 139, 4), "damson_round_call");
  damsontest::CheckGolden(again.dir, Dumped(hit + 4, 4), "damson_hit_spark");
  damsontest::CheckGolden(again.dir, Dumped(won + 89, 4), "damson_win_quote");
  damsontest::CheckGolden(again.dir, Dumped(checkpoint + 309, 4), "damson_opponent_map");
  damsontest::CheckGolden(again.dir, Dumped(continue_screen + 200, 4), "damson_continue");
  // The loser's continue countdown from the side entry, on the one frame
  // it shows before the referee's START (nine frames into the question).
  const std::vector<std::string> question = testsupport::Lines(r.out, "referee: continue question at");
  ASSERT_FALSE(question.empty()) << r.out;
  const int countdown = std::atoi(question.front().c_str()) + 9;
  Scratch third("countdown");
  fs::create_directories(third.dir + "/frames");
  const auto r3 = run(third, countdown + 1, " --dump " + Quoted(third.dir + "/frames") + " --dump-every " +
                                                std::to_string(countdown));
  ASSERT_EQ(r3.status, 0) << r3.err;
  damsontest::CheckGolden(third.dir, countdown, "damson_continue_countdown");
  const std::vector<std::string> h1 = testsupport::FrameHashes(r.out), h2 = testsupport::FrameHashes(r2.out);
  ASSERT_GE(h1.size(), h2.size());
  ASSERT_GT(h2.size(), size_t(continue_screen));
  EXPECT_TRUE(std::equal(h2.begin(), h2.end(), h1.begin()));
}

}  // namespace

namespace {

// The third course: the player loses the first match and continues, loses
// the next and lets the countdown run out. A flash's colour lies on the
// background layer on its first frame and two, six and ten frames later:
// the continue's white one, then the game over's red one (the layers
// shaken), after which the loser's picture turns grey step by step while
// the game's end counts down. Two runs show the same frames.
TEST(DamsonModule, AContinueAndAGameOverShowTheirFlashesAndTheGreyingOfTheLosersPicture) {
  Scratch s;
  const std::string disc = DiscWithoutVersionModules(s);
  const std::string pad =
      Script(s, std::string(kMatchThenQuit) + kToTheAttract + "@2700\n2 start\n@2760\n2 cross\n@3200\n2 right\n@3230\n2 cross\n");
  const auto run = [&](const Scratch& at, const std::string& dumps) {
    return testsupport::RunShell("DAMSON_REFEREE_COURSE=game_over " + Quoted(testsupport::kTestBin + "/damson_game") +
                                     " --headless --disc " + Quoted(disc) + " --memstick " + at.Arg("ms") +
                                     " --frames 11000 --frame-hash --log -" + dumps + pad,
                                 at.dir + "/stderr.txt");
  };
  const auto r = run(s, "");
  ASSERT_EQ(r.status, 0) << r.err;
  // The course, each event's frame apart (the flashes' frames are read from
  // it below).
  std::vector<std::string> course = Course(r.out);
  int white_at = -1, over_at = -1;
  for (std::string& l : course) {
    const size_t at = l.find(" at ");
    if (at == std::string::npos) continue;
    const int frame = std::atoi(l.c_str() + at + 4);
    if (l.rfind("white flash", 0) == 0 && white_at < 0) white_at = frame;
    if (l.rfind("game over phase 1", 0) == 0) over_at = frame;
    l.erase(at);
  }
  const std::vector<std::string> tail = {
      "side 0 knocked out on stage 3", "low-vitality music on stage 3", "side 0 knocked out on stage 3",
      "flow 4 stage 3 bonus 0",        "white flash",                   "flow 6 stage 3 bonus 0",
      "flow 2 stage 3 bonus 0",        "side 0 knocked out on stage 3", "side 0 knocked out on stage 3",
      "flow 4 stage 3 bonus 0",        "flow 5 stage 3 bonus 0",        "game over phase 1",
      "game over phase 2"};
  const auto from = std::find(course.begin(), course.end(), tail.front());
  ASSERT_NE(from, course.end()) << r.out;
  EXPECT_EQ(std::vector<std::string>(from, std::min(course.end(), from + long(tail.size()))), tail) << r.out;
  ASSERT_GT(white_at, 0);
  ASSERT_GT(over_at, white_at);
  // A flash's work comes a referee's frame before the display's 24 frames
  // of start-up lag; its colour then shows on its first frame and two, six
  // and ten frames later. The second run dumps every frame from just before
  // the continue's flash.
  constexpr int kShown = 24;
  const int white_shown = white_at + kShown, red_shown = over_at + kShown;
  Scratch again("again");
  fs::create_directories(again.dir + "/frames");
  const auto r2 = run(again, " --dump " + Quoted(again.dir + "/frames") + " --dump-from " + std::to_string(white_shown - 12));
  ASSERT_EQ(r2.status, 0) << r2.err;
  const auto flashed = [&](int first, int last, uint32_t (*lit)(uint32_t)) {
    std::vector<int> v;
    for (int f = first; f <= last; ++f) {
      const std::vector<uint32_t> px = damsontest::DumpedFrame(again.dir + "/frames", f);
      if (std::count_if(px.begin(), px.end(), lit) > 10000) v.push_back(f);
    }
    return v;
  };
  const auto white = [](uint32_t p) -> uint32_t { return (p & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p >> 16 & 0xFF) > 200; };
  const auto red = [](uint32_t p) -> uint32_t { return (p & 0xFF) > 150 && (p >> 8 & 0xFF) < 60 && (p >> 16 & 0xFF) < 60; };
  const auto four = [](int f) { return std::vector<int>{f, f + 2, f + 6, f + 10}; };
  EXPECT_EQ(flashed(white_shown - 12, white_shown + 22, white), four(white_shown));
  EXPECT_EQ(flashed(red_shown - 12, red_shown + 22, red), four(red_shown));
  CheckGolden(again, white_shown + 2, "damson_continue_flash");
  CheckGolden(again, red_shown - 120, "damson_game_over_countdown");
  CheckGolden(again, red_shown + 2, "damson_game_over_flash");
  CheckGolden(again, red_shown + 110, "damson_game_over_grey");
  const std::vector<std::string> h1 = testsupport::FrameHashes(r.out), h2 = testsupport::FrameHashes(r2.out);
  ASSERT_GT(h1.size(), 7900u);
  EXPECT_EQ(h1, h2);
}

// The referee's other course on damson_game, to the ending: the first
// match's first round won, three rounds drawn by time over at equal low
// vitality (one win each after round 3, both at match point), so round 4's
// draw ends the game as a draw game with both sides reset; the continue,
// the select again, and then every opponent beaten, with the bonus stages
// after the 3rd, 6th and 9th. Two runs show the same frames.
TEST(DamsonModule, AOnePlayerGameWithADrawGameAndTheThreeBonusStages) {
  Scratch s;
  const std::string disc = DiscWithoutVersionModules(s);
  const std::string pad = Script(s, std::string(kMatchThenQuit) + kToTheAttract +
                                        kNewGame);
  const auto run = [&](const Scratch& at) {
    return testsupport::RunShell("DAMSON_REFEREE_COURSE=draws_and_bonuses " +
                                     Quoted(testsupport::kTestBin + "/damson_game") + " --headless --disc " +
                                     Quoted(disc) + " --memstick " + at.Arg("ms") +
                                     " --frames 49000 --frame-hash --log -" + pad,
                                 at.dir + "/stderr.txt");
  };
  const auto r = run(s);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> want = {
      "flow 1 stage 3 bonus 0",
      "flow 2 stage 3 bonus 0",
      "round 0, round wins 0 and 0",
      "side 1 knocked out on stage 3",
      "round 1, round wins 1 and 0",
      "time runs out on stage 3",
      "round 2, round wins 1 and 0",
      "time runs out on stage 3",
      "round 3, round wins 1 and 1",  // both at match point
      "time runs out on stage 3",
      "a draw game, both sides reset (human 0 and 0)",
      "flow 4 stage 3 bonus 0",  // the continue screen
      "flow 6 stage 3 bonus 0",  // the select again
      "flow 2 stage 3 bonus 0",
  };
  // Every match after it won in two rounds; the bonus stages (one round
  // each, stage 13's ended by its objects running out) after the 3rd, 6th
  // and 9th opponent beaten, then the ending.
  for (const int stage : {3, 4, 5, 12, 6, 7, 0, 13, 1, 2, 10, 14, 11, 9, 8}) {
    const std::string on = " on stage " + std::to_string(stage);
    want.push_back("round 0, round wins 0 and 0");
    if (stage == 13) {
      want.push_back("stage 13's objects run out");
    } else if (stage >= 12) {
      want.push_back("side 1 knocked out" + on);
    } else {
      want.insert(want.end(), {"side 1 knocked out" + on, "round 1, round wins 1 and 0", "side 1 knocked out" + on});
    }
  }
  want.push_back("flow 3 stage 16 bonus 0");  // the ending
  std::vector<std::string> course = Course(r.out);
  course.erase(std::remove_if(course.begin(), course.end(),
                              [](const std::string& l) {
                                return l.rfind("low-vitality", 0) == 0 || l.rfind("slow motion", 0) == 0;
                              }),
               course.end());
  const auto from = std::find(course.begin(), course.end(), want.front());
  ASSERT_NE(from, course.end()) << r.out;
  // Up to the ending (the flow goes on after it in the frames left).
  const auto ending = std::find(from, course.end(), want.back());
  EXPECT_EQ(std::vector<std::string>(from, ending == course.end() ? ending : ending + 1), want) << r.out;
  // Each bonus stage's round set-up reaches its round start with no map,
  // versus screen or stage load.
  EXPECT_EQ(testsupport::Lines(r.out, "referee: bonus step 3 at").size(), 3u) << r.out;

  Scratch again("again");
  const auto r2 = run(again);
  ASSERT_EQ(r2.status, 0) << r2.err;
  const std::vector<std::string> h1 = testsupport::FrameHashes(r.out), h2 = testsupport::FrameHashes(r2.out);
  ASSERT_GT(h1.size(), 40000u);
  EXPECT_EQ(h1, h2);
}

}  // namespace

namespace {

// The one-player game through its list of opponents, the computer losing
// every round (the referee's course every_opponent: no continue, no
// opponent marked beaten): the fights meet each of the twelve characters,
// each fought by the computer module of that character (the module whose
// init holds the computer side's slots as the fight begins), and two runs
// side by side show the same frames. The run ends a little after the last
// character's first fight, which comes at about 41600.
TEST(DamsonModule, TheOnePlayerGameMeetsEveryComputerCharacterEachWithItsOwnModule) {
  Scratch s;
  const std::string disc = DiscWithoutVersionModules(s);
  const std::string pad = Script(s, std::string(kMatchThenQuit) + kToTheAttract + kNewGame);
  const auto console = [&](const std::string& name) {
    fs::create_directories(s.dir + "/" + name);
    return "DAMSON_REFEREE_COURSE=every_opponent " + Quoted(testsupport::kTestBin + "/damson_game") +
           " --headless --disc " + Quoted(disc) + " --memstick " + s.Arg(name) +
           " --frames 44000 --frame-hash --log -" + pad + " >" + s.Arg(name + "/out") + " 2>" + s.Arg(name + "/err") +
           "; echo $? >" + s.Arg(name + "/status");
  };
  ASSERT_EQ(std::system(("(" + console("a") + ") & (" + console("b") + ") & wait").c_str()), 0);
  const auto read = [&](const std::string& file) {
    std::ifstream in(s.dir + "/" + file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string out = read("a/out");
  ASSERT_EQ(read("a/status"), "0\n") << read("a/err");
  ASSERT_EQ(read("b/status"), "0\n") << read("b/err");
  // Each fight but a bonus stage's: the opponent, then the module that runs it.
  std::set<int> met;
  int opponent = -1;
  for (const std::string& l : testsupport::Lines(out, "referee:")) {
    int stage = 0, player = 0, module = -1, character = -1;
    unsigned score = 0;
    if (std::sscanf(l.c_str(), "fight on stage %d: %d (score %u) against %d", &stage, &player, &score, &opponent) == 4) {
      if (stage >= 12) opponent = -1;
      continue;
    }
    if (std::sscanf(l.c_str(), "computer module %d runs side 1 (character %d, computer)", &module, &character) != 2) continue;
    EXPECT_EQ(character, opponent) << l;
    EXPECT_EQ(module, character) << l;
    met.insert(module);
  }
  EXPECT_EQ(met, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << out;
  // No continue: the computer lost every round.
  EXPECT_EQ(testsupport::Lines(out, "referee: continue question").size(), 0u);
  const std::vector<std::string> h1 = testsupport::FrameHashes(out), h2 = testsupport::FrameHashes(read("b/out"));
  ASSERT_EQ(h1.size(), 44000u);
  EXPECT_EQ(h1, h2);
}

}  // namespace

namespace {

// The one-player game saves its checkpoint after the first match; in the
// second match's first fight the player returns to the menu program (the
// referee's course: the pause menu's RETURN TO MENU, yes, no checkpoint
// over the saved one, the system data saved), which starts the module
// again with the hand-over. There, the title's START offers the
// checkpoint's Continue, which brings the saved game back without the
// select: the opponent map, then the same fight on the same stage against
// the same opponent with the same score.
TEST(DamsonModule, ACheckpointIsResumedAtTheStartAfterTheReturnToTheMenuProgram) {
  Scratch s;
  const std::string disc = DiscWithoutVersionModules(s);
  const std::string to_the_title = std::string(kMatchThenQuit) + kToTheAttract;
  std::ofstream(s.dir + "/first.txt") << to_the_title + kNewGame;
  std::ofstream(s.dir + "/second.txt") << to_the_title + "@2700\n2 start\n@2760\n2 cross\n";
  fs::create_directories(s.dir + "/frames");
  const auto r = testsupport::RunShell(
      "DAMSON_REFEREE_COURSE=quit_in_second_fight " + testsupport::Frontend() + " --work " + s.Arg("work") + " damson_game damson_game" + " --start-option 2 --input=" +
          s.Arg("second.txt") + " --start-option 2 --frames=4000 --start-option 2 --dump=" + s.Arg("frames") +
          " -- --headless --disc " + Quoted(disc) + " --memstick " + s.Arg("ms") +
          " --frames 8700 --log - --dump-every 50 --input " + s.Arg("first.txt"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const size_t relaunch = r.out.find("frontend: menu program -> damson_game (\"Return\" checksum");
  ASSERT_NE(relaunch, std::string::npos) << r.out;
  // The referee's lines without the computer level's and the frames'.
  const auto referee = [](const std::string& out) {
    std::vector<std::string> lines;
    for (const std::string& l : testsupport::Lines(out, "referee:")) {
      bool left_out = false;
      for (const char* p : {"computer level", "computer module", "step ", "screen ", "attract step", "hit lands", "START on the shell",
                            "the player's vitality kept"}) {
        left_out = left_out || l.rfind(p, 0) == 0;
      }
      if (!left_out) lines.push_back(l);
    }
    return lines;
  };
  const std::vector<std::string> first = referee(r.out.substr(0, relaunch));
  const std::vector<std::string> second = referee(r.out.substr(relaunch));
  // The first start: the first match won, the checkpoint saved, the second
  // match's fight begun when the player leaves.
  ASSERT_FALSE(first.empty());
  const std::string second_fight = first.back();
  EXPECT_EQ(second_fight.rfind("fight on stage 4: 1 (score ", 0), 0u) << r.out;
  EXPECT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E001/SAVE.DAT"));
  // The second start: from the attract straight to the map and that fight.
  const std::vector<std::string> want = {"flow -1 stage 0 bonus 0", "flow 0 stage 4 bonus 0", "flow 1 stage 4 bonus 0",
                                         "flow 2 stage 4 bonus 0", second_fight};
  ASSERT_GE(second.size(), want.size()) << r.out;
  EXPECT_EQ(std::vector<std::string>(second.begin() + 1, second.begin() + 1 + long(want.size())), want) << r.out;
  // What the player sees: Continue offered first, and the resumed fight
  // with its score.
  CheckGolden(s, 2750, "damson_start_continue");
  CheckGolden(s, 3450, "damson_resumed_fight");
}

}  // namespace
