// Whole runs of the larch module on the demo disc: the attract
// (the title with its logo, score lines and ranking, the blinking prompt,
// the tour of the ten stage pictures with their music) the same in two runs
// against its golden contact sheet, with sound; the attract in display modes
// 0, 1 and 2, which the hand-over's settings (as a system save restores
// them) choose, against their goldens; damaged and missing data files. And
// runs of larch_driven: the start-up's calls in order; START's start
// confirmation, the play (a golden frame of the stage) and the
// end-of-game screens its end brings on the next cycle; the pause menu
// opened during a fade, on the fading task's thread; the pause menu's reset
// starting a new cycle; an end-of-game request outside a game leaving
// through the shut-down; the pause menu's quit relaunching the menu program
// with the hand-over, from which frontend starts the module again. And
// larch_foes's families and bosses for their contact sheets.
// LARCH_GOLDEN_UPDATE=1 rewrites the goldens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/image_file.h"
#include "platform/wav_file.h"
#include "shell/system/handover.h"
#include "shell/title/record_area.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "titles/damson/tests/title_side.h"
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
const char* const kUpdate = "LARCH_GOLDEN_UPDATE";
// The first cycle's attract: the fade out and in, the title's five seconds,
// the tour of the ten pictures, and the title again.
constexpr int kAttractFrames = 1320;

std::string RunLarch(const Scratch& s, const std::string& disc, const std::string& options, int want_status = 0) {
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/larch") + " --headless --disc " + Quoted(disc) + " --memstick " + s.Arg("ms") + " " + options,
      s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, want_status) << r.err;
  return r.out + r.err;
}

std::string RunDriven(const Scratch& s, const std::string& drive, const std::string& input, const std::string& options) {
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  std::ofstream(s.dir + "/input.txt") << input;
  const testsupport::ShellResult r = testsupport::RunShell(Quoted(kTestBin + "/larch_driven") + " --headless --disc " +
                                                               Quoted(kDisc) + " --memstick " + s.Arg("ms") +
                                                               " --input " + s.Arg("input.txt") + " " + options,
                                                           s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

std::string Frame(const Scratch& s, const std::string& folder, int n) {
  char name[40];
  std::snprintf(name, sizeof name, "/frame_%06d.png", n);
  return s.dir + "/" + folder + name;
}

std::vector<uint32_t> PngFrame(const std::string& png) {
  std::vector<uint32_t> rgba;
  int w = 0, h = 0;
  std::string err;
  EXPECT_TRUE(pf::ReadPng(png, rgba, w, h, err)) << png << ": " << err;
  return rgba;
}

// "state" steps every `step` frames from `from` to `to`.
std::string States(int from, int to, int step) {
  std::string drive;
  for (int f = from; f <= to; f += step) drive += "0 " + std::to_string(f) + " state\n";
  return drive;
}
// Whether a new cycle began with the restart flag set: a state of cycle 2
// with the flag, and after it one where the cycle's game flow took it.
bool NewCycleWithTheRestartFlag(const std::vector<std::string>& states) {
  bool flagged = false;
  for (const std::string& s : states) {
    if (s.find("cycles=2 ") == std::string::npos) continue;
    if (s.find(" restart=1 ") != std::string::npos) flagged = true;
    if (flagged && s.find(" restart=0 ") != std::string::npos) return true;
  }
  return false;
}

// START in the title opens the start confirmation; its new game starts the
// play.
const char* const kStartGame = "@200\n3 start\n@300\n3 cross\n";
// The pause menu's items, down from CONTINUE: 4 RESET GAME, 5 RETURN TO MENU.
std::string PauseItem(int frame, int downs) {
  std::string s = "@" + std::to_string(frame) + "\n3 start\n";
  for (int k = 0; k < downs; ++k) s += "@" + std::to_string(frame + 60 + 20 * k) + "\n3 down\n";
  return s + "@" + std::to_string(frame + 60 + 20 * downs + 20) + "\n3 cross\n";
}
// The quit: RETURN TO MENU, its confirmation, no checkpoint, the system
// data's save.
std::string QuitInput() {
  return std::string(kStartGame) + PauseItem(500, 5) +
         "@740\n3 left\n@760\n3 cross\n@840\n3 cross\n@960\n3 right\n@980\n3 cross\n";
}

TEST(LarchModule, TheAttractTheSameInTwoRunsAgainstItsGolden) {
  Scratch s;
  const std::string options = "--frames " + std::to_string(kAttractFrames) + " --frame-hash";
  const std::string first =
      RunLarch(s, kDisc, options + " --dump " + s.Arg("frames") + " --dump-every 60 --audio-out " + s.Arg("audio.wav"));
  fs::remove_all(s.dir + "/ms");
  fs::create_directories(s.dir + "/ms");
  const std::string second = RunLarch(s, kDisc, options);
  const std::vector<std::string> hashes = FrameHashes(first);
  ASSERT_EQ(hashes.size(), size_t(kAttractFrames));
  EXPECT_EQ(hashes, FrameHashes(second));
  EXPECT_EQ(first.find("error:"), std::string::npos) << first;
  std::vector<std::string> distinct(hashes.begin(), hashes.end());
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_GT(distinct.size(), 60u) << "the fades, the prompt's blink and the tour's pictures";
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 6, testsupport::DumpedFrames(s.dir + "/frames"), 0, s.dir + "/sheet.txt"), 0);
  testsupport::ExpectSameAsGolden(sheet, kGoldens + "/larch_attract.png", kUpdate, "the attract");
  // A copy for people to look at.
  fs::create_directories(kBin + "/../run/larch");
  fs::copy_file(sheet, kBin + "/../run/larch/attract_sheet.png", fs::copy_options::overwrite_existing);
  // The tour's sound at each picture.
  pf::Pcm wav;
  std::string error;
  ASSERT_TRUE(pf::ReadWav(s.dir + "/audio.wav", wav, error)) << error;
  const size_t tour = size_t(11.0 * wav.rate) * wav.channels;
  size_t sounding = 0;
  for (size_t i = tour; i < wav.samples.size(); ++i) sounding += wav.samples[i] != 0;
  EXPECT_GT(sounding, (wav.samples.size() - tour) / 100);
}

// The leave's exec record of larch_driven: a hand-over of the fresh start's
// settings.
bool LeaveRecord(const Scratch& s, pf::exec::Record& rec) {
  RunDriven(s, "0 100 request 0\n", "", "--frames 300 --exec-out " + s.Arg("exec.bin"));
  return damsontest::ExecRecord(s.dir + "/exec.bin", rec);
}

// A start from the hand-over with LARCH's start display mode `mode` (its
// settings image's byte 944, the record's options[3]), the shell's
// orientation the port titles' default (1: no side crop, nothing turned by
// the shell): the title and two of the tour's pictures.
TEST(LarchModule, TheAttractInEachDisplayModeTheHandOverChoosesAgainstItsGolden) {
  Scratch s;
  pf::exec::Record rec;
  ASSERT_TRUE(LeaveRecord(s, rec));
  const uint32_t n = damsontest::HandoverBytes(rec);
  ASSERT_NE(n, 0u);
  uint8_t* const block = rec.vram.data() + kHandoverTop - n;
  uint8_t* const area = rec.vram.data() + kHandoverTop - kHandoverExtraBytes + kHandoverTitleArea;
  uint8_t* const head = area + kRecordAreaLarch.offset;
  ASSERT_EQ(head[283], 1) << "the default start mode";
  for (const int mode : {0, 1, 2}) {
    ASSERT_EQ(pf::Le32(head + offsetof(TitleSettingsBlock, orientation)), 1u);
    head[283] = uint8_t(mode);
    pf::PutLe16(&rec.args[7], InternetChecksum(block, n));
    std::ofstream(s.dir + "/args.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(rec.args.data()), std::streamsize(rec.args.size()));
    std::ofstream(s.dir + "/edram.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(rec.vram.data()), std::streamsize(rec.vram.size()));
    const std::string folder = "mode" + std::to_string(mode);
    const std::string out = RunLarch(s, kDisc,
                                     "--frames 800 --args " + s.Arg("args.bin") + " --edram " + s.Arg("edram.bin") +
                                         " --dump " + s.Arg(folder) + " --dump-every 20");
    EXPECT_EQ(out.find("Corrupted"), std::string::npos) << out;
    const std::string sheet = s.dir + "/" + folder + ".png";
    ASSERT_EQ(testsupport::ContactSheet(sheet, 3, {Frame(s, folder, 240), Frame(s, folder, 520), Frame(s, folder, 780)}, 0,
                                        s.dir + "/sheet.txt", 2),
              0);
    testsupport::ExpectSameAsGolden(sheet, kGoldens + "/larch_attract_mode" + std::to_string(mode) + ".png", kUpdate,
                                    "the attract in mode " + std::to_string(mode));
  }
}

TEST(LarchModule, ADamagedCharacterFileOrAMissingSoundFileIsReportedAndTheModuleRunsOn) {
  const struct {
    const char* file;
    uintmax_t keep;  // bytes kept of it, 0: the file removed
    const char* reported;
  } cases[] = {
      {"PSP_GAME/USRDIR/LARCH/PSX_DATA/KQ_CHARS.SLD", 0x30000, "block A lies past the 196608 bytes loaded"},
      {"PSP_GAME/USRDIR/LARCH/PSX_DATA/LARCH.SND", 0, "LARCH.SND: cannot be opened"},
  };
  for (const auto& c : cases) {
    Scratch s;
    const std::string disc = s.dir + "/disc";
    testsupport::LinkDisc(kDisc, disc);
    const std::string path = disc + "/" + c.file;
    if (c.keep == 0) {
      ASSERT_TRUE(fs::remove(path));
    } else {
      const std::string from = fs::read_symlink(path).string();
      fs::remove(path);
      fs::copy_file(from, path);
      fs::resize_file(path, c.keep);
    }
    const std::string out = RunLarch(s, disc, "--frames 600 --frame-hash");
    EXPECT_EQ(FrameHashes(out).size(), 600u) << c.file;
    EXPECT_NE(out.find(c.reported), std::string::npos) << out;
  }
}

TEST(LarchDriven, TheStartUpsCallsComeInTheirOrder) {
  Scratch s;
  const std::string out = RunDriven(s, "0 100 startup\n0 100 state\n", "", "--frames 110");
  EXPECT_EQ(Lines(out, "startup"),
            std::vector<std::string>{
                "CreateCBWatchThread; NetModulesLoad; StartupRestore; loading frame; loading frame; SoundInit; loading "
                "frame; load_file_entry 0; sound bank; load_file_entry 1; larch_init; loading frame; loading frame; tile "
                "maps; line table; graphics set-up; text rows 0; RunInGameMenu; EndLoadingScreen"})
      << out;
  // By then the title has faded in over stage 1's ground, in mode 1.
  EXPECT_EQ(Lines(out, "state"), std::vector<std::string>{"100 cycles=1 run=0 restart=0 mode=1 play=0 pending=0 fade=0 "
                                                          "bank=1 scroll=1a00"})
      << out;
}

// START in the title brings the start confirmation and its new game: the
// opening, stage 1's introduction and play; three ships lost (the driver
// hits them), each but the last restarted at the checkpoint (its banner
// against a golden frame); GAME OVER, no
// ranking for a score of 0, the continue offer let run out; then the
// attract from its first restart point, whose restart brings the
// end-of-game screens (LARCH has no score record, so no result pages: the
// system data's save).
TEST(LarchDriven, TheStartConfirmationsGameRunsToItsEndAndTheEndScreens) {
  Scratch s;
  const std::string drive = "0 400 state\n0 1250 play\n0 1300 hit\n0 1450 play\n0 1700 hit\n0 2100 hit\n0 2250 play\n" +
                            States(3250, 3400, 10) + "0 3500 screens\n";
  const std::string input = std::string(kStartGame) + "@1250\n60 left\n";
  const std::string out = RunDriven(s, drive, input, "--frames 3510 --dump " + s.Arg("frames") + " --dump-every 10");
  const std::vector<std::string> state = Lines(out, "state"), play = Lines(out, "play");
  ASSERT_GT(state.size(), 2u) << out;
  ASSERT_EQ(play.size(), 3u) << out;
  EXPECT_NE(state[0].find("cycles=1 run=2 restart=0 mode=1 play=128"), std::string::npos) << state[0];
  EXPECT_NE(play[0].find("lives=3 stage=1 smode=128 ff=0 ship=128"), std::string::npos) << play[0];
  EXPECT_NE(play[1].find("lives=2 stage=1 smode=128 ff=83 ship=0"), std::string::npos) << "the replay: " << play[1];
  EXPECT_NE(play[2].find("lives=0"), std::string::npos) << play[2];
  bool attract = false;
  for (const std::string& line : state) attract |= line.find("cycles=1 run=0 restart=0 mode=1 play=0") != std::string::npos;
  EXPECT_TRUE(attract) << "the attract again in the same cycle: " << out;
  EXPECT_EQ(Lines(out, "screens"), (std::vector<std::string>{"5@user_main 10@user_main"})) << out;
  testsupport::CheckGoldenFrame(kGoldens + "/larch_stage.png", kUpdate, PngFrame(Frame(s, "frames", 1250)), {});
  // The restart at the checkpoint with its banner showing.
  testsupport::CheckGoldenFrame(kGoldens + "/larch_restart_banner.png", kUpdate, PngFrame(Frame(s, "frames", 1460)), {});
}

// A game's end fades out on the slot-0 task before the attract: a pause
// menu opened by START during the fade runs there, closes with START, and
// the fade goes on.
TEST(LarchDriven, APauseMenuOpenedDuringAFadeRunsOnTheFadingTasksThread) {
  Scratch s;
  const std::string drive = "0 1300 hit\n0 1700 hit\n0 2100 hit\n0 3338 state\n0 3600 state\n0 3650 screens\n";
  const std::string input = std::string(kStartGame) + "@3340\n3 start\n@3440\n3 start\n";
  const std::string out = RunDriven(s, drive, input, "--frames 3660");
  const std::vector<std::string> state = Lines(out, "state");
  ASSERT_EQ(state.size(), 2u) << out;
  EXPECT_EQ(state[0].find("fade=0 "), std::string::npos) << "fading: " << state[0];
  EXPECT_NE(state[1].find("fade=-255 "), std::string::npos) << "faded out: " << state[1];
  EXPECT_EQ(Lines(out, "screens"), std::vector<std::string>{"5@user_main 0@larch_task0 10@user_main"}) << out;
}

// A shield item at the ship in stage 1: the shield call, the carrier, the
// docking (the ship back in the shield form, shield 3, against its golden
// frame), then the groups' contacts take its points and break it (the ship
// hidden and locked while it undocks), and the ship rides on.
TEST(LarchDriven, AShieldItemDocksTheCarrierAndTheShieldBreaks) {
  Scratch s;
  std::string drive = "0 1260 item 5\n";
  for (int f = 1260; f <= 3000; f += 20) drive += "0 " + std::to_string(f) + " play\n";
  const std::string out = RunDriven(s, drive, kStartGame, "--frames 3010 --dump " + s.Arg("frames") + " --dump-every 20");
  const std::vector<std::string> play = Lines(out, "play");
  ASSERT_EQ(play.size(), 88u) << out;
  // Docked: the ship in the shield form.
  EXPECT_NE(play[8].find("shield=3"), std::string::npos) << play[8];
  testsupport::CheckGoldenFrame(kGoldens + "/larch_shield_form.png", kUpdate, PngFrame(Frame(s, "frames", 1420)), {});
  EXPECT_NE(play[0].find("shield=0"), std::string::npos) << play[0];
  int docked = -1, broken = -1, rides = -1;
  for (int k = 0; k < int(play.size()); ++k) {
    if (docked < 0 && play[k].find("lock=0 shield=3") != std::string::npos) docked = k;
    if (docked >= 0 && broken < 0 && play[k].find("x=0 ") != std::string::npos &&
        play[k].find("lock=204 shield=0") != std::string::npos) {
      broken = k;
    }
    if (broken >= 0 && rides < 0 && play[k].find("ship=128") != std::string::npos &&
        play[k].find("lock=0 shield=0") != std::string::npos) {
      rides = k;
    }
  }
  EXPECT_GE(docked, 1) << out;
  EXPECT_GT(broken, docked) << out;
  EXPECT_GT(rides, broken) << out;
}

// A score of 2000 (a bonus item's), equal to the fifth entry, ranks above
// it: after GAME OVER the name entry, three letters taken with CROSS at the
// grid's first cell, and the old fifth entry is out (against its golden
// frame of the entry).
TEST(LarchDriven, TheRankingEntryTakesThePadsLetters) {
  Scratch s;
  const std::string drive = "0 1260 item 8\n0 1300 hit\n0 1700 hit\n0 2100 hit\n0 2900 ranking\n";
  const std::string input = std::string(kStartGame) + "@2650\n3 cross\n@2700\n3 cross\n@2750\n3 cross\n";
  const std::string out = RunDriven(s, drive, input, "--frames 2910 --dump " + s.Arg("frames") + " --dump-every 40");
  EXPECT_EQ(Lines(out, "ranking"),
            std::vector<std::string>{"00010000:___A_C_E 00008000:___K_I_D 00006000:___D_O_C 00004000:___J_I_M "
                                     "00002000:___A_A_A"})
      << out;
  testsupport::CheckGoldenFrame(kGoldens + "/larch_name_entry.png", kUpdate, PngFrame(Frame(s, "frames", 2720)), {});
}

// A game through the ten stages with the ship kept alive and each boss shot
// down as it comes: each stage's schedule (stage 8's started while its
// background moves) and boss in turn, then the ending,
// which ends the game without a continue offer. A second run on a fresh
// stick of its own shows the same frames throughout.
TEST(LarchDriven, AGameRidesThroughTheTenStagesToTheEnding) {
  Scratch s, again;
  std::string drive;
  constexpr int kFrames = 36000;
  for (int f = 1000; f <= kFrames; ++f) {
    drive += "0 " + std::to_string(f) + " alive\n";
    if (f % 400 == 0) drive += "0 " + std::to_string(f) + " boss\n";
    if (f % 500 == 0) drive += "0 " + std::to_string(f) + " play\n0 " + std::to_string(f) + " state\n";
    if (f % 50 == 0) drive += "0 " + std::to_string(f) + " tasks\n";
  }
  // Each stage's introduction asks for the checkpoint: answered yes (right
  // onto it, cross) whenever it is up.
  std::string input = kStartGame;
  for (int f = 3000; f <= kFrames; f += 100) {
    input += "@" + std::to_string(f) + "\n1 right\n@" + std::to_string(f + 10) + "\n1 cross\n";
  }
  const std::string options = "--frame-hash --frames " + std::to_string(kFrames + 10);
  const std::string out = RunDriven(s, drive, input, options);
  const std::vector<std::string> hashes = FrameHashes(out);
  ASSERT_EQ(hashes.size(), size_t(kFrames + 10));
  // The checkpoints' screens and saves included.
  EXPECT_EQ(FrameHashes(RunDriven(again, drive, input, options)), hashes);
  const std::vector<std::string> play = Lines(out, "play"), state = Lines(out, "state");
  ASSERT_EQ(play.size(), size_t((kFrames - 1000) / 500 + 1)) << out;
  auto field = [](const std::string& line, const std::string& name) {
    const size_t at = line.find(name + "=") + name.size() + 1;
    return line.substr(at, line.find(' ', at) - at);
  };
  // The stages in turn, each ridden and cleared; stage 6's halts wait.
  std::vector<int> stages;
  bool halted = false;
  size_t attract = 0;
  for (size_t k = 0; k < play.size(); ++k) {
    if (field(state[k], "play") == "0") {
      attract = k;
      break;
    }
    const int stage = std::stoi(field(play[k], "stage"));
    if (stages.empty() || stages.back() != stage) stages.push_back(stage);
    halted = halted || (stage == 6 && field(play[k], "smode") == "32");
  }
  EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << out;
  EXPECT_TRUE(halted) << "stage 6's halts";
  // Each stage's schedule runs on slot 2; stage 8's starts while the
  // background still rides on (by 16 lines or more), where the others'
  // start about when it stops.
  std::vector<int> scheduled;
  int stage8_start = -1, stage8_last = -1;
  for (const std::string& line : Lines(out, "tasks")) {
    if (field(line, "slot2") == "0") continue;
    const int stage = std::stoi(field(line, "stage"));
    if (scheduled.empty() || scheduled.back() != stage) scheduled.push_back(stage);
    if (stage != 8) continue;
    const int scroll = std::stoi(field(line, "scroll"), nullptr, 16);
    if (stage8_start < 0) stage8_start = scroll;
    stage8_last = std::max(stage8_last, scroll);
  }
  EXPECT_EQ(std::set<int>(scheduled.begin(), scheduled.end()), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << out;
  EXPECT_GE(stage8_last - stage8_start, 16) << "stage 8's schedule while its background moves";
  // The ending: the game over without a continue (no ships given again),
  // then the attract.
  ASSERT_GT(attract, 0u) << out;
  EXPECT_EQ(field(play[attract - 1], "cleared"), "1") << "the game reported cleared: " << play[attract - 1];
  EXPECT_EQ(field(play[attract - 1], "lives"), "0") << play[attract - 1];
  EXPECT_EQ(field(play[attract - 1], "stage"), "10") << play[attract - 1];
  EXPECT_GT(field(play[attract - 1], "score"), "00020000") << play[attract - 1];
}

// Every family and the ten bosses, each stood before the ship by larch_foes
// in a game of its own (the schedules' and the script's enemies cleared
// away), a frame of each a moment after: two contact sheets against their
// goldens. The last family frame has the riders' first group placed at the
// top's middle.
TEST(LarchFoes, EveryFamilyAndBossInTheirPoses) {
  Scratch s;
  std::ofstream(s.dir + "/input.txt") << kStartGame;
  int shots = 0;
  auto shot = [&](const std::string& foe, int frame) {
    Scratch run("foes");
    std::ofstream(run.dir + "/ms/FOE.TXT") << foe << "\n";
    const testsupport::ShellResult r = testsupport::RunShell(
        Quoted(kTestBin + "/larch_foes") + " --headless --disc " + Quoted(kDisc) + " --memstick " + run.Arg("ms") +
            " --input " + s.Arg("input.txt") + " --frames " + std::to_string(frame + 1) + " --dump " +
            run.Arg("frames") + " --dump-every 20",
        run.dir + "/stderr.txt");
    EXPECT_EQ(r.status, 0) << foe << ": " << r.err;
    const std::string to = s.dir + "/shot" + std::to_string(shots++) + ".png";
    fs::copy_file(Frame(run, "frames", frame), to);
    return to;
  };
  std::vector<std::string> foes, bosses;
  for (int n = 0; n < 12; ++n) foes.push_back(shot("family " + std::to_string(n), 1340));
  foes.push_back(shot("family 0 128 255", 1340));
  for (int b = 1; b <= 10; ++b) bosses.push_back(shot("boss " + std::to_string(b), 1380));
  const std::string foe_sheet = s.dir + "/foes.png", boss_sheet = s.dir + "/bosses.png";
  ASSERT_EQ(testsupport::ContactSheet(foe_sheet, 7, foes, 0, s.dir + "/foes.txt"), 0);
  ASSERT_EQ(testsupport::ContactSheet(boss_sheet, 5, bosses, 0, s.dir + "/bosses.txt"), 0);
  testsupport::ExpectSameAsGolden(foe_sheet, kGoldens + "/larch_foes.png", kUpdate, "the families");
  testsupport::ExpectSameAsGolden(boss_sheet, kGoldens + "/larch_bosses.png", kUpdate, "the bosses");
}

// Stage 1 ridden to its boss with the ship kept alive, the boss's last hit:
// the stage clear (the controls locked, its emblem and bonus, against its
// golden frame), then stage 2's introduction, which posts the checkpoint
// save (request 11). With no checkpoint on the stick the checkpoint screen
// (17) asks, and holds the game until it is answered, on a fresh stick and
// on one that holds the system data alike: its window takes the pad once it
// has opened, and its yes (right onto it, cross) writes the checkpoint; the
// game goes on into stage 2. The next start loads the checkpoint (request
// 12) and the start confirmation's game resumes it: stage 2 on its bank
// with the ships and the score the checkpoint held. Its no (cross on the
// label it starts on), then giving the save up, lets the game go on with
// nothing written.
TEST(LarchDriven, TheBossesEndClearsTheStageAndStage2sIntroductionSavesACheckpointAGameResumes) {
  struct Case {
    bool system_data, yes;
  };
  for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
    const bool system_data = c.system_data;
    SCOPED_TRACE(std::string(system_data ? "a stick with the system data" : "a fresh stick") + (c.yes ? ", yes" : ", no"));
    Scratch s;
    if (system_data) {
      RunDriven(s, "", QuitInput(), "--frames 1100");
      ASSERT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E000/SAVE.DAT"));
    }
    std::string drive;
    // The boss's final program runs 141 frames before the stage clear.
    for (int f = 1000; f <= 3070; ++f) drive += "0 " + std::to_string(f) + " alive\n";
    drive += "0 2900 boss\n0 3070 play\n0 3820 play\n0 4420 play\n0 4470 play\n0 4470 screens\n0 4470 checkpoint\n";
    const std::string answer = c.yes ? "@3920\n1 right\n@3930\n1 cross\n"
                                     : "@3920\n1 cross\n@3980\n1 right\n@3990\n1 cross\n@4050\n1 right\n@4060\n"
                                       "1 cross\n@4120\n1 cross\n";
    const std::string out = RunDriven(s, drive, std::string(kStartGame) + answer,
                                      "--frames 4480 --dump " + s.Arg("frames") + " --dump-every 50");
    const std::vector<std::string> play = Lines(out, "play");
    ASSERT_EQ(play.size(), 4u) << out;
    EXPECT_NE(play[0].find("stage=1 smode=64 ff=0 ship=0 x=0 y=0 lock=88"), std::string::npos) << play[0];
    // Under the checkpoint screen: stage 2's introduction, its controls locked.
    EXPECT_NE(play[1].find("lives=3 stage=2 smode=64 ff=0 ship=128 x=112 y=24 lock=202"), std::string::npos) << play[1];
    // The game went on after the save: the section rides, its scroll moves.
    for (int k : {2, 3}) {
      EXPECT_NE(play[size_t(k)].find("lives=3 stage=2 smode=128 ff=0 ship=128"), std::string::npos) << play[size_t(k)];
    }
    auto field = [](const std::string& line, const std::string& name) {
      const size_t at = line.find(name + "=") + name.size() + 1;
      return line.substr(at, line.find(' ', at) - at);
    };
    EXPECT_NE(field(play[2], "scroll"), field(play[3], "scroll"));
    const std::string saved = field(play[1], "score");
    EXPECT_GT(saved, "00000000") << play[1];
    EXPECT_EQ(Lines(out, "screens"), std::vector<std::string>{"5@user_main 11@user_main 17@user_main"}) << out;
    EXPECT_EQ(Lines(out, "checkpoint"), std::vector<std::string>{c.yes ? "used=1 pending=0" : "used=0 pending=0"})
        << out;
    EXPECT_EQ(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E001/SAVE.DAT"), c.yes);
    if (!c.yes) continue;
    if (!system_data) {
      testsupport::CheckGoldenFrame(kGoldens + "/larch_stage_clear.png", kUpdate, PngFrame(Frame(s, "frames", 3400)), {});
    }

    std::string again = "0 20 load\n0 150 checkpoint\n0 1000 play\n0 1000 state\n0 1000 screens\n";
    for (int f = 300; f <= 1000; ++f) again += "0 " + std::to_string(f) + " alive\n";
    const std::string second = RunDriven(s, again, kStartGame, "--frames 1010");
    EXPECT_EQ(Lines(second, "checkpoint"), std::vector<std::string>{"used=1 pending=0"}) << second;
    const std::vector<std::string> resumed = Lines(second, "play"), state = Lines(second, "state");
    ASSERT_EQ(resumed.size(), 1u) << second;
    ASSERT_EQ(state.size(), 1u) << second;
    EXPECT_NE(resumed[0].find("lives=3 stage=2 smode=128 ff=0 ship=128"), std::string::npos) << resumed[0];
    EXPECT_EQ(field(resumed[0], "score"), saved) << resumed[0];
    EXPECT_NE(state[0].find(" play=128 pending=0 fade=0 bank=2 "), std::string::npos) << state[0];
    EXPECT_EQ(Lines(second, "screens"), std::vector<std::string>{"12@larch_task0 5@user_main"}) << second;
  }
}

// START during the continue's countdown: three ships again, the turn
// restarted at the checkpoint and the ride on.
// With switches_b's bit 6 clear (continue setting 2: 0xBC) no continue is
// offered: the same START finds the attract.
TEST(LarchDriven, AContinueDuringTheCountdownRidesOnWithThreeShips) {
  for (const bool offered : {true, false}) {
    Scratch s;
    const std::string drive = std::string(offered ? "" : "0 1000 switches 188\n") +
                              "0 1300 hit\n0 1700 hit\n0 2100 hit\n0 2690 play\n0 3000 play\n0 3000 state\n";
    const std::string out = RunDriven(s, drive, std::string(kStartGame) + "@2700\n3 start\n", "--frames 3010");
    const std::vector<std::string> play = Lines(out, "play"), state = Lines(out, "state");
    ASSERT_EQ(play.size(), 2u) << out;
    ASSERT_EQ(state.size(), 1u) << out;
    EXPECT_NE(play[0].find("lives=0 "), std::string::npos) << play[0];
    if (offered) {
      EXPECT_NE(play[1].find("lives=3 stage=1 smode=128 ff=0 ship=128"), std::string::npos) << play[1];
    } else {
      EXPECT_NE(play[1].find("lives=0 "), std::string::npos) << play[1];
      EXPECT_NE(state[0].find(" play=0 "), std::string::npos) << "the attract: " << state[0];
    }
  }
}

// The driver's stage step: the start confirmation's game taken as the
// resume of a checkpoint block of stage 3, which the game start restores:
// the ride is on in stage 3 on its bank, three ships, no score.
TEST(LarchDriven, AGameStartedAtAStageThroughACheckpointsResume) {
  Scratch s;
  std::string drive = "0 310 stage 3\n";
  for (int f = 320; f <= 1300; ++f) drive += "0 " + std::to_string(f) + " alive\n";
  drive += "0 1300 play\n0 1300 state\n";
  const std::string out = RunDriven(s, drive, kStartGame, "--frames 1310");
  const std::vector<std::string> play = Lines(out, "play"), state = Lines(out, "state");
  ASSERT_EQ(play.size(), 1u) << out;
  ASSERT_EQ(state.size(), 1u) << out;
  EXPECT_NE(play[0].find("lives=3 stage=3 smode=128 ff=0 ship=128"), std::string::npos) << play[0];
  EXPECT_NE(state[0].find(" play=128 pending=0 fade=0 bank=3 "), std::string::npos) << state[0];
}

// Stage 2's first section ridden out (started there by the driver, the ship
// kept alive): the interlude's canyon scrolls from 0xFC00 to 0xF2xx with its
// riders (against its golden frame), the script halted; then the ride goes
// on where the section ended.
TEST(LarchDriven, Stage2sInterludeRidesBetweenItsSections) {
  Scratch s;
  std::string drive = "0 310 stage 2\n";
  for (int f = 320; f <= 1700; ++f) drive += "0 " + std::to_string(f) + " alive\n";
  for (int f = 1000; f <= 1700; f += 50) drive += "0 " + std::to_string(f) + " play\n";
  const std::string out = RunDriven(s, drive, kStartGame, "--frames 1710 --dump " + s.Arg("frames") + " --dump-every 50");
  const std::vector<std::string> play = Lines(out, "play");
  ASSERT_EQ(play.size(), 15u) << out;
  auto scroll = [](const std::string& line) { return std::stoul(line.substr(line.find("scroll=") + 7), nullptr, 16); };
  int first = -1, last = -1;
  unsigned before = 0;
  for (int k = 0; k < int(play.size()); ++k) {
    if (scroll(play[k]) >= 0xF200) {
      EXPECT_NE(play[k].find("stage=2 smode=64 "), std::string::npos) << "the script halted: " << play[k];
      if (first < 0) first = k;
      if (last >= 0) {
        EXPECT_LT(scroll(play[k]), scroll(play[last])) << play[k];
      }
      last = k;
    } else if (first < 0) {
      before = unsigned(scroll(play[k]));
    }
  }
  ASSERT_GE(first, 1) << out;
  ASSERT_LT(last, int(play.size()) - 1) << out;
  EXPECT_GE(last - first, 6) << "about 430 frames";
  EXPECT_NE(play[size_t(last + 1)].find("stage=2 smode=128 ff=0 ship=128"), std::string::npos) << play[size_t(last + 1)];
  EXPECT_GE(scroll(play[size_t(last + 1)]), before - 256) << "back where the section ended";
  EXPECT_LT(scroll(play[size_t(last + 1)]), 0x2200u);
  testsupport::CheckGoldenFrame(kGoldens + "/larch_interlude.png", kUpdate, PngFrame(Frame(s, "frames", 1350)), {});
}

TEST(LarchDriven, ThePauseMenusResetStartsANewCycleWithTheRestartFlag) {
  Scratch s;
  const std::string input = std::string(kStartGame) + PauseItem(500, 4) + "@700\n3 left\n@720\n3 cross\n";
  const std::string out = RunDriven(s, "0 690 state\n" + States(700, 760, 2) + "0 800 screens\n", input, "--frames 810");
  const std::vector<std::string> state = Lines(out, "state");
  ASSERT_GT(state.size(), 2u) << out;
  EXPECT_NE(state[0].find("cycles=1 run=2"), std::string::npos) << state[0];
  EXPECT_TRUE(NewCycleWithTheRestartFlag(state)) << out;
  // The restarted cycle's attract skips the fade out.
  for (const std::string& line : state) EXPECT_NE(line.find(" fade=0 "), std::string::npos) << line;
  EXPECT_EQ(Lines(out, "screens"), std::vector<std::string>{"5@user_main 0@user_main 18@user_main 10@user_main"}) << out;
}

// A request with the return flag 0, run state 0 (the attract) and no
// restart pending (the title's first seconds): the shut-down and the
// relaunch of the menu program with the hand-over.
TEST(LarchDriven, AnEndOfGameRequestOutsideAGameLeavesThroughTheShutDown) {
  Scratch s;
  pf::exec::Record rec;
  ASSERT_TRUE(LeaveRecord(s, rec));
  EXPECT_EQ(rec.path, "disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX");
  ASSERT_GE(rec.args.size(), 7u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.args.data()), 6), std::string("Return", 6));
  EXPECT_NE(damsontest::HandoverBytes(rec), 0u);
  EXPECT_EQ(damsontest::HeaderTitle(rec), kTitleLarch);
}

TEST(LarchModule, ThePauseMenusQuitRelaunchesTheMenuProgramAndFrontendStartsTheModuleAgain) {
  Scratch s;
  std::ofstream(s.dir + "/leave.txt") << QuitInput();
  std::ofstream(s.dir + "/again.txt") << "";
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/frontend") + " --bin-dir " + Quoted(kBin) + " --work " + Quoted(s.dir) +
          " larch larch --start-option 2 --input=" + s.Arg("again.txt") + " -- --headless --frames 1300 --disc " +
          Quoted(kDisc) + " --memstick " + s.Arg("ms") + " --input " + s.Arg("leave.txt"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out + r.err, "frontend:");
  ASSERT_GE(lines.size(), 3u) << r.out << r.err;
  EXPECT_NE(lines[1].find("larch -> the menu program (disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX, \"Return\""),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("menu program -> larch (\"Return\""), std::string::npos) << lines[2];
  EXPECT_NE((r.out + r.err).find("larch: ended at vblank 1300 with status 0"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Corrupted"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E000/SAVE.DAT")) << "the quit saved the system data";
}

// The ranking entry typed on the pad, a continue, and the pause menu's quit
// to the menu program; frontend starts the module again, whose title shows
// the new name (its ranking line and a golden frame of the title).
TEST(LarchModule, TheNewNameIsShownAfterARelaunchThroughFrontend) {
  Scratch s;
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << "1 1260 item 8\n1 1300 hit\n1 1700 hit\n1 2100 hit\n2 10 ranking\n2 310 end\n";
  std::ofstream(s.dir + "/leave.txt") << std::string(kStartGame) +
                                             "@2650\n3 cross\n@2700\n3 cross\n@2750\n3 cross\n@2960\n3 start\n" +
                                             PauseItem(3200, 5) +
                                             "@3440\n3 left\n@3460\n3 cross\n@3540\n3 cross\n@3660\n3 right\n"
                                             "@3680\n3 cross\n";
  std::ofstream(s.dir + "/again.txt") << "";
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/frontend") + " --bin-dir " + Quoted(kTestBin) + " --work " + Quoted(s.dir) +
          " larch_driven larch_driven --start-option 2 --input=" + s.Arg("again.txt") + " --start-option 2 --dump=" +
          s.Arg("frames") + " --start-option 2 --dump-every=100 -- --headless --frames 4000 --disc " + Quoted(kDisc) +
          " --memstick " + s.Arg("ms") + " --input " + s.Arg("leave.txt"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string out = r.out + r.err;
  const std::vector<std::string> lines = Lines(out, "frontend:");
  ASSERT_GE(lines.size(), 3u) << out;
  EXPECT_NE(lines[2].find("menu program -> larch_driven (\"Return\""), std::string::npos) << lines[2];
  EXPECT_EQ(Lines(out, "ranking"),
            std::vector<std::string>{"00010000:___A_C_E 00008000:___K_I_D 00006000:___D_O_C "
                                     "00004000:___J_I_M 00002000:___A_A_A"})
      << out;
  testsupport::CheckGoldenFrame(kGoldens + "/larch_relaunch_title.png", kUpdate, PngFrame(Frame(s, "frames", 300)), {});
}

}  // namespace
