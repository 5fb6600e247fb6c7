// Whole-module runs of build/bin/birch: the start through the loading
// screen into the attract cycle, whose screens switch at their timings (the
// black frames between them show it), its sound, two runs alike, the pause
// button on the title restarting at the logo; one-player games, played by
// the test module birch_bot, through the stages with their barriers and
// items and through the whole game, and a checkpoint resumed at the next
// start after the return to the menu program; a mount ridden and left
// (through the test module birch_ride); and the demo disc's contact sheets of
// the title, the logo and a profile, and of stage 1, against their goldens
// (BIRCH_GOLDEN_UPDATE=1 rewrites them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/byte_order.h"
#include "platform/image_file.h"
#include "titles/birch/tests/bot_runs.h"
#include "whole_runs.h"

namespace {

// The third stage closes on a boss, whom our test player does not beat
// alone, nor the crowds of the later stages: from that round on his
// vitality is kept (the runs that play past it are about the stages, the
// ending and the ranking, not about his fighting).
const std::string kBossHelp = "keep_vitality_from 3 4\n";

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::kBin;
using testsupport::Scratch;
using birchtest::BotCommand;
using birchtest::BotFrame;
using birchtest::BotOptions;

const std::string kTestDisc = kBin + "/../test_disc";
const std::string kDemoDisc = kBin + "/../disc";

testsupport::ShellResult Birch(const Scratch& s, const std::string& options, const std::string& disc = kTestDisc) {
  return testsupport::RunShell(testsupport::Quoted(kBin + "/birch") + " --headless --disc " + testsupport::Quoted(disc) +
                                   " --memstick " + s.Arg("ms") + " " + options,
                               s.dir + "/stderr.txt");
}

// The hash of the black screen. The frames before the module sets its first
// frame buffer are no picture; the first picture it shows is black.
const std::string& Black(const std::vector<std::string>& hashes) {
  size_t first = 0;
  while (first + 1 < hashes.size() && hashes[first] == hashes.front()) ++first;
  return hashes[first];
}

// The first frames (from 1) of the runs of two or more black frames.
std::vector<int> BlackRuns(const std::vector<std::string>& hashes) {
  const std::string& black = Black(hashes);
  std::vector<int> starts;
  for (size_t i = 1; i < hashes.size(); ++i) {
    if (hashes[i] == black && hashes[i - 1] != black && i + 1 < hashes.size() && hashes[i + 1] == black)
      starts.push_back(int(i) + 1);
  }
  return starts;
}

TEST(BirchModule, TheAttractCycleRunsAtItsTimingsWithSoundAndRepeats) {
  Scratch s;
  const testsupport::ShellResult a = Birch(s, "--frames 7200 --frame-hash --audio-out " + s.Arg("a.wav"));
  const testsupport::ShellResult b = Birch(s, "--frames 1500 --frame-hash");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> hashes = FrameHashes(a.out);
  ASSERT_EQ(hashes.size(), 7200u);
  const std::vector<std::string> again = FrameHashes(b.out);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), hashes.begin())) << "two runs differ";
  // After the loading screen: the title (with its scroll-in and shakes),
  // then each screen's fade-out and blank frames before the next: the logo
  // 342 frames, the profile 430, the two demo plays 576 and 1311, the
  // ranking 562; then the second cycle's story.
  const std::vector<int> runs = BlackRuns(hashes);
  ASSERT_GE(runs.size(), 8u);
  std::vector<int> lengths;
  for (size_t i = 1; i + 1 < runs.size() && lengths.size() < 6; ++i) lengths.push_back(runs[i + 1] - runs[i]);
  EXPECT_EQ(lengths, (std::vector<int>{342, 430, 576, 1311, 562, 9})) << runs[1];
  // The title is animated: its lightning flashes, and its scroll-in moves
  // the picture every frame of its climbs, the last of them 120 frames long
  // with the cloud sinking away on the far layer.
  int changes = 0, climb = 0, longest = 0;
  for (int f = runs[0] + 200; f < runs[0] + 520; ++f) {
    const bool changed = hashes[size_t(f)] != hashes[size_t(f - 1)];
    changes += changed;
    climb = changed ? climb + 1 : 0;
    longest = std::max(longest, climb);
  }
  EXPECT_GT(changes, 180);
  EXPECT_GE(longest, 115);
  // The title's rumble, the logo's chime and the ranking's music are heard
  // (the attract asks for little else).
  std::ifstream wav(s.dir + "/a.wav", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(wav)), {});
  size_t sounding = 0;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) sounding += bytes[i] != 0 || bytes[i + 1] != 0;
  EXPECT_GT(sounding, bytes.size() / 40);
}

// The share of near-black pixels in the play field's rows of a dumped frame.
double BlackShare(const std::string& png) {
  std::vector<uint32_t> rgba;
  int w = 0, h = 0;
  std::string error;
  if (!pf::ReadPng(png, rgba, w, h, error) || h < 200) return -1;
  int n = 0, black = 0;
  for (int y = 40; y < 200; y += 4)
    for (int x = 0; x < w; x += 4, ++n) {
      const uint32_t p = rgba[size_t(y) * size_t(w) + size_t(x)];
      black += (p & 0xF0) == 0 && (p & 0xF000) == 0 && (p & 0xF00000) == 0;
    }
  return double(black) / n;
}

// A contact sheet against its golden (BIRCH_GOLDEN_UPDATE=1 rewrites it).
void ExpectGolden(const std::string& sheet, const std::string& name, const std::string& what) {
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/" + name, "BIRCH_GOLDEN_UPDATE", what);
}

// The pad of a one-player game from the start menu (START on the logo,
// then its first item, then the first character confirmed on the select):
// the player walks right and strikes a chain, turns and strikes one behind
// him, and jumps, `cycles` rounds of 93-95 frames from frame 1000. For the
// pictures of fixed frames; the games whose course matters are played by
// birch_bot.
std::string GamePad(int cycles) {
  std::string pad = "@800\n3 start\n@880\n3 cross\n@960\n3 square\n@1000\n";
  const std::string chain = "2 square\n4\n2 square\n4\n2 square\n4\n2 square\n6\n";
  for (int i = 0; i < cycles; ++i)
    pad += "34 right\n" + chain + "2 left\n" + chain + "2 cross\n" + std::to_string(3 + i % 3) + "\n";
  return pad;
}

// A one-player game: stage 1 through its route screen and stage entry,
// the field following the player to each wave and to its end, where the
// round-end controller closes the rounds; stages 1 and 2 each end in the
// tally on a black field; between them the rounds are played against the
// built foot fighters. Two runs alike.
TEST(BirchModule, AGameFromTheStartMenuPlaysTheFirstTwoStagesWithTheirTallies) {
  Scratch s;
  fs::create_directories(s.dir + "/frames");
  const testsupport::ShellResult a = testsupport::RunShell(
      BotCommand(s, "ms", "stop_at_stage 3\n",
                 "--frames 20000 --frame-hash --log - --dump " + s.Arg("frames") + " --dump-every 100"),
      s.dir + "/stderr.txt");
  // The second run on a memory stick of its own (the first saves), through
  // stage 1 with its breakables and items.
  const testsupport::ShellResult b = testsupport::RunShell(
      BotCommand(s, "ms2", "stop_at_stage 2\n", "--frames 20000 --frame-hash"), s.dir + "/stderr2.txt");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> ha = FrameHashes(a.out), hb = FrameHashes(b.out);
  ASSERT_LT(hb.size(), ha.size());
  EXPECT_TRUE(std::equal(hb.begin(), hb.end(), ha.begin())) << "two runs differ";
  const int stage1 = BotFrame(a.out, "stage 1 round 1"), stage2 = BotFrame(a.out, "stage 2 round 1");
  const int stage3 = BotFrame(a.out, "stage 3 round 1");
  ASSERT_GT(stage1, 0) << a.out.substr(0, 2000);
  ASSERT_GT(stage2, stage1);
  EXPECT_EQ(hb.size(), size_t(stage2)) << "the second run ends as stage 2 begins";
  ASSERT_EQ(size_t(stage3), ha.size()) << "the run ends as stage 3 begins";
  // The dumped frames from stage 1's play on: the runs of mostly black ones
  // (the tallies; a fade's all-black frames are not counted).
  const std::vector<std::string> frames = testsupport::DumpedFrames(s.dir + "/frames");
  ASSERT_EQ(frames.size(), size_t(stage3 / 100));
  std::vector<int> runs;
  int played = 0;
  bool in_run = false;
  for (size_t i = size_t(stage1 / 100); i < frames.size(); ++i) {
    const double share = BlackShare(frames[i]);
    const bool dark = share >= 0.7 && share < 0.97;
    played += share >= 0 && share < 0.3;
    if (dark && !in_run) runs.push_back(0);
    if (dark) ++runs.back();
    in_run = dark || (in_run && share >= 0.97);
  }
  // A round change may be caught dark in one dump; the tallies last.
  runs.erase(std::remove_if(runs.begin(), runs.end(), [](int n) { return n < 3; }), runs.end());
  EXPECT_EQ(runs.size(), 2u) << ::testing::PrintToString(runs);
  EXPECT_GT(played, 60);
  // The enemies met: the soldier, runner, grappler, light soldier and
  // thrower (types 0-2, 4, 10); their defeats leave score figures (pool C
  // type 15).
  std::vector<int> enemies, pool_c;
  int lost = 0;
  for (const std::string& line : testsupport::Lines(a.out, "bot:")) {
    int type = 0, before = 0, after = 0;
    if (std::sscanf(line.c_str(), "first enemy type %d", &type) == 1) enemies.push_back(type);
    if (std::sscanf(line.c_str(), "first pool C type %d", &type) == 1) pool_c.push_back(type);
    if (std::sscanf(line.c_str(), "lives %d to %d", &before, &after) == 2) lost += after < before;
  }
  for (int type : {0, 1, 2, 4, 10})
    EXPECT_NE(std::find(enemies.begin(), enemies.end(), type), enemies.end()) << "enemy type " << type << " never met";
  EXPECT_NE(std::find(pool_c.begin(), pool_c.end(), 15), pool_c.end()) << "no score figures";
  EXPECT_EQ(lost, 0) << "the first stages cost the player no life";
  // The field scrolls: few of stage 1's frames a second apart look alike.
  int alike = 0, compared = 0;
  for (size_t f = size_t(stage1) + 100; f + 60 < size_t(stage2) - 600; f += 60) alike += ha[f] == ha[f + 60], ++compared;
  EXPECT_GT(compared, 20);
  EXPECT_LT(alike, compared / 5);
}

// The first rounds of stages 1-3 place palisades and barrels: the player
// breaks them (dust flies) and takes what they leave, food or treasure
// that scores at his full vitality (score figures rise) and a life.
TEST(BirchModule, BarriersAndContainersBreakIntoItemsThatThePlayerTakes) {
  Scratch s;
  const testsupport::ShellResult r =
      testsupport::RunShell(BotCommand(s, "ms", "stop_at_stage 4\n" + kBossHelp, "--frames 34000 --log -"), s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GT(BotFrame(r.out, "stage 4 round 1"), 0) << r.out;
  // Pool C's types as they first appear: the barrier (5), the container
  // (11), the items (6-10), dust (13) and score figures (15).
  std::vector<int> types;
  int took = 0, lives_up = 0;
  for (const std::string& line : testsupport::Lines(r.out, "bot:")) {
    int type = 0, before = 0, after = 0;
    if (std::sscanf(line.c_str(), "first pool C type %d", &type) == 1) types.push_back(type);
    took += line.rfind("took item ", 0) == 0;
    if (std::sscanf(line.c_str(), "lives %d to %d", &before, &after) == 2) lives_up += after == before + 1;
  }
  for (int type : {5, 11, 7, 8, 9, 10, 13, 15})
    EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << "pool C type " << type << " never shown";
  EXPECT_GE(took, 6);
  EXPECT_GE(lives_up, 1) << "the life in stage 2's barrel";
}

// A mount ridden and left: the test module stands a free mount beside the
// first player of a credited game (a one-player game's first stage brings none); he
// jumps onto it, rides it to the right and leaves it with attack and jump
// pressed together, and the mount bolts.
TEST(BirchModule, APlayerRidesAMountAndLeavesIt) {
  Scratch s;
  std::ofstream(s.dir + "/ride.txt") << "@800\n3 start\n@880\n3 cross\n@960\n3 square\n"
                                        "@1680\n2 cross\n@1780\n40 right\n@1830\n2 square cross\n";
  const testsupport::ShellResult r = testsupport::RunShell(
      testsupport::Quoted(testsupport::kTestBin + "/birch_ride") + " --headless --disc " +
          testsupport::Quoted(kTestDisc) + " --memstick " + s.Arg("ms") + " --frames 1900 --log - --input " +
          s.Arg("ride.txt"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = testsupport::Lines(r.out, "ride test:");
  ASSERT_EQ(lines.size(), 3u) << r.out;
  int placed = 0, ridden = 0, left = 0, x_on = 0, x_off = 0, gait = -1, variant = -1, height = 0;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "mount at %d", &placed), 1) << lines[0];
  ASSERT_EQ(std::sscanf(lines[1].c_str(), "ridden at %d, x %d", &ridden, &x_on), 2) << lines[1];
  ASSERT_EQ(std::sscanf(lines[2].c_str(), "left at %d, x %d, mount gait %d, variant %d, rider height %d", &left,
                        &x_off, &gait, &variant, &height),
            5)
      << lines[2];
  EXPECT_LT(placed, 1680) << "the mount stands before the jump";
  EXPECT_GT(ridden, 1680);
  EXPECT_LT(ridden, 1780);
  EXPECT_GE(left, 1830);
  EXPECT_LT(left, 1840) << "left on the press";
  EXPECT_GT(x_off - x_on, 60) << "carried to the right";
  EXPECT_EQ(gait, 7) << "the mount bolts";
  EXPECT_EQ(variant, 0) << "and is free";
  EXPECT_GE(height, 48) << "the rider leaves from the saddle";
}

// Enemy type 5 in the saddle: the test module sends one, as a stage event
// makes a mounted one, at the first player of a credited game; its set-up
// brings its mount, which carries it about the field.
TEST(BirchModule, ACaptainRidesInOnItsMount) {
  Scratch s;
  std::ofstream(s.dir + "/game.txt") << "@800\n3 start\n@880\n3 cross\n@960\n3 square\n";
  const testsupport::ShellResult r = testsupport::RunShell(
      testsupport::Quoted(testsupport::kTestBin + "/birch_captain") + " --headless --disc " +
          testsupport::Quoted(kTestDisc) + " --memstick " + s.Arg("ms") + " --frames 1800 --log - --input " +
          s.Arg("game.txt"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = testsupport::Lines(r.out, "captain test:");
  ASSERT_EQ(lines.size(), 3u) << r.out;
  int placed = 0, riding = 0, later = 0, x1 = 0, m1 = 0, x2 = 0, m2 = 0;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "placed at %d", &placed), 1) << lines[0];
  ASSERT_EQ(std::sscanf(lines[1].c_str(), "riding at %d, x %d, mount x %d", &riding, &x1, &m1), 3) << lines[1];
  ASSERT_EQ(std::sscanf(lines[2].c_str(), "still riding at %d, x %d, mount x %d", &later, &x2, &m2), 3) << lines[2];
  EXPECT_EQ(riding, placed + 1) << "in the saddle from its first pass";
  EXPECT_EQ(m1, x1);
  EXPECT_EQ(m2, x2) << "the mount follows its rider";
  EXPECT_NE(x2, x1) << "and the rider moves about";
  EXPECT_EQ(r.out.find("outside its table"), std::string::npos) << r.out;
}

// A patrol rider and a lancer (enemy types 6 and 21) against the first
// player, whom our player plays (the test module brings them, the
// one-player waves do not): the rider charges from the saddle and is
// knocked off by the player's blows; two runs alike.
TEST(BirchModule, APatrolRiderChargesAndALancerFightsThePlayer) {
  Scratch s;
  auto run = [&](const std::string& ms) {
    return testsupport::RunShell(testsupport::Quoted(testsupport::kTestBin + "/birch_lancers") + " --headless --disc " +
                                     testsupport::Quoted(kTestDisc) + " --memstick " + s.Arg(ms) +
                                     " --frames 4600 --frame-hash --log -",
                                 s.dir + "/stderr_" + ms + ".txt");
  };
  const testsupport::ShellResult a = run("ms"), b = run("ms2");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(FrameHashes(a.out), FrameHashes(b.out)) << "two runs differ";
  const std::vector<std::string> lines = testsupport::Lines(a.out, "lancer test:");
  int spawned = 0, charged = 0, off = 0;
  for (const std::string& l : lines) {
    std::sscanf(l.c_str(), "spawned at %d", &spawned);
    std::sscanf(l.c_str(), "charge at %d", &charged);
    std::sscanf(l.c_str(), "rider off at %d", &off);
  }
  ASSERT_GT(spawned, 0) << a.out;
  EXPECT_GT(charged, spawned) << "the rider charges";
  EXPECT_GT(off, charged) << "and is knocked off";
}

// The round bosses closing the first stage (the test module birch_boss
// sends one at our player in its last round and keeps his vitality): the
// brawlers' chief with its escorts (type 3's variant 1), the captain riding
// in (type 5), who is knocked off and jumps back onto his mount and slams
// shock waves along the ground, and the warlord (type 7), who summons and
// leaps away under its falling summons, and, in the third stage's last
// round, the brute (type 8), who leaps in among its props once the field
// has scrolled to its place. Each shows its banner at once, falls to the
// player's blows (score figures rise), wins the round and moves the round
// counter to the stage's end, counting the stage's bosses down by one; the
// next stage follows. The chief's fight twice alike.
TEST(BirchModule, TheBossesOfAStagesLastRoundFallAndTheRoundCounterMovesOnce) {
  Scratch s;
  struct Boss {
    std::string bytes;  // BOSS.BIN: type, variant, entry mode, direction
    const char* what;
    std::vector<int> pool_b;  // its shots and summons
    int stage = 1, last_round = 2, bosses = 2;  // its stage, that stage's last round and bosses
  };
  const Boss bosses[] = {{std::string("\x03\x01\x00\x18", 4), "the chief", {}},
                         {std::string("\x05\x00\x02\x02", 4), "the captain", {21}},
                         {std::string("\x07\x00\x00\x18", 4), "the warlord", {6, 7}},
                         {std::string("\x08\x00\x00\x18", 4), "the brute", {}, 3, 4, 3},
                         {std::string("\x03\x01\x00\x18", 4), "the chief again", {}}};
  constexpr size_t kRuns = std::size(bosses);
  std::vector<testsupport::ShellResult> runs(kRuns);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < kRuns; ++i) {
    const std::string stick = "ms" + std::to_string(i);
    fs::create_directories(s.dir + "/" + stick);
    std::ofstream(s.dir + "/" + stick + "/BOSS.BIN", std::ios::binary) << bosses[i].bytes;
    threads.emplace_back([&, i, stick] {
      runs[i] = testsupport::RunShell(testsupport::Quoted(testsupport::kTestBin + "/birch_boss") + " " +
                                          birchtest::BotOptions(s, stick,
                                                                "stop_at_stage " + std::to_string(bosses[i].stage + 1) + "\n",
                                                                "--frames 30000 --frame-hash --log -"),
                                      s.dir + "/stderr_" + stick + ".txt");
    });
  }
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < kRuns; ++i) {
    const testsupport::ShellResult& r = runs[i];
    const char* what = bosses[i].what;
    ASSERT_EQ(r.status, 0) << what << r.err;
    const std::vector<std::string> lines = testsupport::Lines(r.out, "boss test:");
    int placed = -1, banner = -1, won = -1, released = -1, counter_won = -1, counter_released = -1;
    std::vector<int> carried, pool_b;
    for (const std::string& l : lines) {
      int flag = 0;
      if (std::sscanf(l.c_str(), "carried %d", &flag) == 1) carried.push_back(flag);
      if (std::sscanf(l.c_str(), "first pool B type %d", &flag) == 1) pool_b.push_back(flag);
      std::sscanf(l.c_str(), "placed at %d", &placed);
      std::sscanf(l.c_str(), "banner at %d", &banner);
      std::sscanf(l.c_str(), "round won at %d, counter %d", &won, &counter_won);
      std::sscanf(l.c_str(), "released at %d, counter %d", &released, &counter_released);
    }
    const Boss& b = bosses[i];
    const std::string stage = "stage " + std::to_string(b.stage) + " round ";
    ASSERT_GT(placed, BotFrame(r.out, stage + std::to_string(b.last_round))) << what << r.out;
    EXPECT_LE(banner - placed, 2) << what << ": the banner from the start";
    ASSERT_GT(won, placed) << what << ": the boss falls";
    const int stage_end = BotFrame(r.out, stage + std::to_string(b.last_round + 1)),
              next = BotFrame(r.out, "stage " + std::to_string(b.stage + 1) + " round 1");
    EXPECT_GT(stage_end, won) << what << ": the round counter reaches the stage's end";
    if (b.stage == 1) {
      EXPECT_EQ(BotFrame(r.out, "stage 1 round 4"), -1) << what << ": and moves once";
    }
    EXPECT_GT(next, stage_end) << what;
    EXPECT_EQ(counter_won, b.bosses) << what << ": the stage's bosses, loaded at its set-up";
    EXPECT_EQ(counter_released, b.bosses - 1) << what << ": counted down once";
    EXPECT_GT(BotFrame(r.out, "first pool C type 15"), 0) << what << ": score figures";
    EXPECT_EQ(r.out.find("outside its table"), std::string::npos) << what;
    for (int type : bosses[i].pool_b)
      EXPECT_NE(std::find(pool_b.begin(), pool_b.end(), type), pool_b.end()) << what << ": pool B type " << type;
    // The captain rides in, is knocked off, jumps onto the free mount and
    // rides again.
    if (bosses[i].bytes[0] == 5) {
      const std::vector<int> ride = {1, 0, 2, 1};
      EXPECT_NE(std::search(carried.begin(), carried.end(), ride.begin(), ride.end()), carried.end())
          << ::testing::PrintToString(carried);
    }
  }
  EXPECT_EQ(FrameHashes(runs[0].out), FrameHashes(runs[4].out)) << "two runs of the chief's fight differ";
}

// The demo disc's look of stage 1: its route screen, the play field with the
// player, a wave and the panels, and the field further on.
TEST(BirchModule, TheStageSheetShowsTheRouteScreenAndThePlayField) {
  Scratch s;
  std::ofstream(s.dir + "/game.txt") << GamePad(60);
  fs::create_directories(s.dir + "/frames");
  const testsupport::ShellResult r = Birch(
      s, "--frames 4500 --input " + s.Arg("game.txt") + " --dump " + s.Arg("frames") + " --dump-every 50", kDemoDisc);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string sheet = s.dir + "/sheet.png";
  const std::vector<std::string> dumped = testsupport::DumpedFrames(s.dir + "/frames");
  ASSERT_EQ(dumped.size(), 90u);
  // Frames 1150 (the route screen, after the character select), 1500,
  // 2500, 3500 and 4500 (the first wave's soldier and runner at the player,
  // the soldier's name in the banner).
  const std::vector<std::string> frames = {dumped[22], dumped[29], dumped[49], dumped[69], dumped[89]};
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, frames, 0, s.dir + "/sheet_err.txt", 2), 0);
  ExpectGolden(sheet, "birch_stage_sheet.png", "stage 1 on the demo disc changed");
}

// The stage and round (from 1) of each boss whose fall wins its round in
// the whole game.
const std::pair<int, int> kBossRounds[] = {{3, 4}, {4, 2}, {5, 1}, {6, 1}, {6, 2}, {7, 6}};

// After the game: the frames to the attract's title (which follows the
// save, the results and the ranking), and then the return to the menu
// program from it: START (back to the logo), START on the logo (the start
// confirmation), its last item and yes.
constexpr int kAfterGame = 1600;
const std::string kReturnFromTitle = "@400\n3 start\n@560\n3 start\n@660\n3 down\n@680\n3 down\n@700\n3 cross\n"
                                     "@760\n3 left\n@780\n3 cross\n";

// A whole game: the seven stages (the fourth's first round closed by its
// wagon and the send-off), the ending with its name entry, the game over
// that saves, and the attract, whose ranking comes first and shows
// the new entry blinking. The save data holds the new first place; two
// runs alike. In the second run the player then returns to the menu
// program, and the module's next start, with the hand-over, on an
// untouched pad, shows the new ranking in its attract.
TEST(BirchModule, AWholeGameEndsInTheEndingAndTheRankingShowsTheNewEntry) {
  Scratch s;
  constexpr int kSecondFrames = 3400;  // through the attract's ranking
  fs::create_directories(s.dir + "/second");
  fs::create_directories(s.dir + "/fresh");
  std::ofstream(s.dir + "/untouched.txt") << "";
  const std::string a_command =
      BotCommand(s, "ms", "stop_after_game " + std::to_string(kAfterGame) + "\n" + kBossHelp,
                 "--frames 160000 --frame-hash --log -");
  const std::string b_command =
      testsupport::Frontend() + " --work " + s.Arg("work") + " birch_bot birch_bot --start-option 2 --input=" +
      s.Arg("untouched.txt") + " --start-option 2 --frames=" + std::to_string(kSecondFrames) +
      " --start-option 2 --dump=" + s.Arg("second") + " -- " +
      BotOptions(s, "ms2", "then_after_game " + std::to_string(kAfterGame) + "\n" + kBossHelp,
                 "--frames 160000 --frame-hash --dump-every " + std::to_string(kSecondFrames));
  std::ofstream(s.dir + "/ms2/THEN.TXT") << kReturnFromTitle;
  testsupport::ShellResult a, b, fresh;
  std::thread other([&] { b = testsupport::RunShell(b_command, s.dir + "/stderr_ms2.txt"); });
  a = testsupport::RunShell(a_command, s.dir + "/stderr_ms.txt");
  fresh = testsupport::RunShell(testsupport::Quoted(kBin + "/birch") + " --headless --disc " +
                                    testsupport::Quoted(kTestDisc) + " --memstick " + s.Arg("ms3") + " --frames " +
                                    std::to_string(kSecondFrames) + " --frame-hash --dump " + s.Arg("fresh") +
                                    " --dump-every " + std::to_string(kSecondFrames),
                                s.dir + "/stderr_fresh.txt");
  other.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.out << b.err;
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  const size_t relaunch = b.out.find("frontend: menu program -> birch_bot (\"Return\" checksum");
  ASSERT_NE(relaunch, std::string::npos) << b.out;
  const int over = BotFrame(a.out, "game over");
  ASSERT_GT(over, 30000) << a.out;
  // Every enemy type comes into the one-player game, and the bosses whose
  // fall wins their round fall: the brawlers' chief, the captain, the
  // lord, the warlord and the general close their stages, the brute the
  // sixth stage's first round.
  // On the way: the captain is knocked out of the saddle and jumps onto a
  // free mount (carried 2) to ride on, the patrol rider is knocked off, the
  // warlord summons (pool B types 6 and 7), and the general dismounts.
  std::vector<int> met, shots;
  std::vector<std::pair<int, int>> won;
  std::vector<int> carried[26];
  for (const std::string& line : testsupport::Lines(a.out, "bot:")) {
    int type = 0, at = 0, stage = 0, round = 0, flag = 0;
    if (std::sscanf(line.c_str(), "first enemy type %d", &type) == 1) met.push_back(type);
    if (std::sscanf(line.c_str(), "first pool B type %d", &type) == 1) shots.push_back(type);
    if (std::sscanf(line.c_str(), "enemy type %d carried %d", &type, &flag) == 2 && type >= 0 && type < 26)
      carried[type].push_back(flag);
    if (std::sscanf(line.c_str(), "round won at %d, stage %d round %d", &at, &stage, &round) == 3)
      won.emplace_back(stage, round);
  }
  for (int type = 0; type <= 25; ++type)
    EXPECT_NE(std::find(met.begin(), met.end(), type), met.end()) << "enemy type " << type << " never met";
  for (const std::pair<int, int>& boss : kBossRounds)
    EXPECT_NE(std::find(won.begin(), won.end(), boss), won.end())
        << "no boss fell in stage " << boss.first << " round " << boss.second;
  const std::vector<int> remount = {0, 2, 1};
  EXPECT_NE(std::search(carried[5].begin(), carried[5].end(), remount.begin(), remount.end()), carried[5].end())
      << ::testing::PrintToString(carried[5]);
  for (int type : {21, 14})
    EXPECT_NE(std::find(carried[type].begin(), carried[type].end(), 0), carried[type].end()) << "type " << type;
  for (int type : {6, 7}) EXPECT_NE(std::find(shots.begin(), shots.end(), type), shots.end()) << "pool B type " << type;
  // The knife fighters' boss, never culled, holds the seventh stage's fourth
  // round (whose clock runs out into the hurry-up's fighters) until it
  // falls and vanishes.
  const int hurry = BotFrame(a.out, "first enemy type 25 at"), fifth = BotFrame(a.out, "stage 7 round 5");
  EXPECT_GT(hurry, BotFrame(a.out, "stage 7 round 4"));
  EXPECT_GT(fifth, hurry);
  // The bosses who call in reinforcements (the lord, the brute, the warlord
  // and the blademaster) let out their round's soldier waves one a call,
  // and every soldier of a wave comes into play: two, then none (that
  // wave's soldiers come only to more players), then three.
  constexpr int kSoldiers[3] = {2, 0, 3};
  int calls[3] = {};
  for (const std::string& line : testsupport::Lines(a.out, "bot:")) {
    int wave = -1, brought = -1;
    if (std::sscanf(line.c_str(), "wave call %d at %*d brings %d soldiers", &wave, &brought) != 2) continue;
    ASSERT_TRUE(wave >= 0 && wave < 3) << line;
    ++calls[wave];
    EXPECT_EQ(brought, kSoldiers[wave]) << line;
  }
  EXPECT_GE(calls[2], 4) << "every boss who calls calls a third time";
  const std::vector<std::string> ha = FrameHashes(a.out);
  std::vector<std::string> hb = FrameHashes(b.out.substr(0, relaunch));
  ASSERT_EQ(ha.size(), size_t(over + kAfterGame));
  ASSERT_GT(hb.size(), ha.size());
  hb.resize(ha.size());
  EXPECT_EQ(ha, hb) << "two runs differ";
  // The blink: pictures that alternate every two frames (the highlighted
  // line's colours), for about the 180 frames of one new entry, after the
  // game.
  int alternating = 0;
  for (size_t i = size_t(over); i < ha.size(); ++i) alternating += ha[i] == ha[i - 4] && ha[i] != ha[i - 2];
  EXPECT_GE(alternating, 170);
  EXPECT_LE(alternating, 200);
  // The saved ranking: the default first place (80000, ARD, level 12) now
  // second, under a new first place flagged new.
  std::ifstream save(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E000/SAVE.DAT", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(save)), {});
  const std::vector<uint8_t> second = {0x00, 0x00, 0x08, 0x00, 0, 34, 6, 0, 12, 0, 2, 0};
  const auto at = std::search(bytes.begin(), bytes.end(), second.begin(), second.end());
  ASSERT_NE(at, bytes.end());
  ASSERT_GE(at - bytes.begin(), 12);
  const uint8_t* first = &*(at - 12);
  EXPECT_GT(pf::Le32(first), 0x80000u);
  EXPECT_EQ(first[9], 0);
  EXPECT_EQ(first[10], 1);
  EXPECT_EQ(first[11], 1);

  // The second start's attract shows what a fresh start's shows (after the
  // loading screen) until the ranking: from the black frame before it on,
  // every frame differs, and the top line holds another first place.
  const std::vector<std::string> restarted = FrameHashes(b.out.substr(relaunch)), plain = FrameHashes(fresh.out);
  ASSERT_EQ(restarted.size(), size_t(kSecondFrames));
  ASSERT_EQ(plain.size(), size_t(kSecondFrames));
  size_t ranking = 100;
  while (ranking < plain.size() && restarted[ranking] == plain[ranking]) ++ranking;
  ASSERT_LT(ranking, plain.size() - 20) << "the second start shows the default ranking";
  EXPECT_EQ(plain[ranking - 1], Black(plain));
  int differ = 0;
  for (size_t i = ranking; i < plain.size(); ++i) differ += restarted[i] != plain[i];
  EXPECT_EQ(differ, int(plain.size() - ranking));
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%06d.png", kSecondFrames);
  std::vector<uint32_t> shown, fresh_shown;
  int w = 0, h = 0;
  std::string err;
  ASSERT_TRUE(pf::ReadPng(s.dir + "/second" + name, shown, w, h, err)) << err;
  ASSERT_TRUE(pf::ReadPng(s.dir + "/fresh" + name, fresh_shown, w, h, err)) << err;
  int top_line = 0;
  for (int y = 28; y < 54; ++y)
    for (int x = 180; x < 380; ++x) top_line += shown[size_t(y * w + x)] != fresh_shown[size_t(y * w + x)];
  EXPECT_GT(top_line, 200);
}

// The whole game on the demo disc, as a person sees it: each boss in its
// fight, from the brawlers' chief to the general mounted and on foot, and
// the ending's crowd, narration and closing picture, in a contact sheet
// against its golden. Each picture is a dumped frame (every 200th) at a
// fixed distance from a line of the test player's: an enemy type's first
// coming, or the game's end.
TEST(BirchModule, TheWholeGameSheetShowsEachBossInItsFightAndTheEnding) {
  Scratch s;
  fs::create_directories(s.dir + "/frames");
  const testsupport::ShellResult r = testsupport::RunShell(
      BotCommand(s, "ms", "stop_after_game 10\n" + kBossHelp,
                 "--frames 160000 --log - --dump " + s.Arg("frames") + " --dump-every 200", kDemoDisc),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  struct Picture {
    const char* line;
    int after;
  };
  constexpr Picture kPictures[] = {
      {"first enemy type 3 at", 875},     // the brawlers' chief
      {"first enemy type 5 at", 657},     // the captain in the saddle
      {"first enemy type 15 at", 3367},   // the lord, walked in
      {"first enemy type 8 at", 2380},    // the brute among his props
      {"first enemy type 7 at", 2292},    // the warlord
      {"first enemy type 12 at", 846},    // the watchtower
      {"first enemy type 25 at", -100},   // the blademaster's fight, in the hurry-up
      {"first enemy type 14 at", 2116},   // the general in the saddle
      {"first enemy type 14 at", 6400},   // ... and on foot
      {"game over at", -13010},           // the ending's crowd
      {"game over at", -5010},            // its narration
      {"game over at", -410},             // its closing picture
  };
  std::vector<std::string> frames;
  for (const Picture& p : kPictures) {
    const int at = BotFrame(r.out, p.line);
    ASSERT_GT(at, 0) << p.line;
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", (at + p.after) / 200 * 200);
    frames.push_back(s.dir + "/frames" + name);
  }
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 4, frames, 0, s.dir + "/sheet_err.txt", 2), 0);
  ExpectGolden(sheet, "birch_whole_game_sheet.png", "the whole game on the demo disc changed");
}

// A one-player game whose checkpoint is saved as stage 2 begins; in stage 2
// the player pauses, returns to the menu program (keeping the checkpoint,
// and creating the system data a fresh stick lacks), and the menu program
// starts the module again with the hand-over. There START on the logo
// offers CONTINUE FROM SAVE first, and taking it brings the game back in
// stage 2 with the saved score.
TEST(BirchModule, ACheckpointIsResumedAtTheStartAfterTheReturnToTheMenuProgram) {
  Scratch s;
  // Five seconds into stage 2 (the checkpoint's question answered yes):
  // START, the pause menu's return item, yes, and the questions after it.
  std::string then = "@1\n3 start\n";
  for (int frame = 41; frame <= 121; frame += 20) then += "@" + std::to_string(frame) + "\n2 down\n";
  then += "@161\n2 cross\n@261\n2 left\n@281\n2 cross\n@421\n2 cross\n@541\n2 left\n@561\n2 cross\n";
  const std::string first = BotOptions(s, "ms", "then_in_round 2 1 300\n", "--frames 20000 --log -");
  std::ofstream(s.dir + "/ms/THEN.TXT") << then;
  std::ofstream(s.dir + "/second.txt") << "@800\n3 start\n@880\n3 cross\n";
  fs::create_directories(s.dir + "/second");
  const testsupport::ShellResult r = testsupport::RunShell(
      testsupport::Frontend() + " --work " + s.Arg("work") + " birch_bot birch_bot --start-option 2 --input=" +
          s.Arg("second.txt") + " --start-option 2 --frames=1300 --start-option 2 --dump=" + s.Arg("second") +
          " --start-option 2 --dump-every=50 -- " + first,
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  ASSERT_NE(r.out.find("frontend: menu program -> birch_bot (\"Return\" checksum"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E001/SAVE.DAT"));
  EXPECT_TRUE(fs::exists(s.dir + "/ms/PSP/SAVEDATA/QXWV48261E000/SAVE.DAT"));
  // The start confirmation, the resumed game's stage caption and its field
  // with the score.
  const std::string sheet = s.dir + "/sheet.png", at = s.dir + "/second/frame_00";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, {at + "0850.png", at + "1000.png", at + "1300.png"}, 0,
                                      s.dir + "/sheet_err.txt", 2),
            0);
  ExpectGolden(sheet, "birch_checkpoint_resume.png", "the resumed start changed");
}

// START (the pause button) on the title restarts the attract at the logo:
// from a few frames after the press the run shows the logo screen frame for
// frame as the attract's own turn to it does.
TEST(BirchModule, APausePressOnTheTitleRestartsAtTheLogo) {
  Scratch s;
  std::ofstream(s.dir + "/pause.txt") << "@300\n3 start\n";
  const testsupport::ShellResult normal = Birch(s, "--frames 1100 --frame-hash");
  const testsupport::ShellResult pressed = Birch(s, "--frames 700 --frame-hash --input " + s.Arg("pause.txt"));
  ASSERT_EQ(normal.status, 0) << normal.err;
  ASSERT_EQ(pressed.status, 0) << pressed.err;
  const std::vector<std::string> a = FrameHashes(normal.out), b = FrameHashes(pressed.out);
  const std::vector<int> runs = BlackRuns(a);
  ASSERT_GE(runs.size(), 3u);
  // The normal run's logo: from the end of the title's blank frames on.
  size_t logo = size_t(runs[1]);
  while (a[logo] == Black(a)) ++logo;
  size_t start = 300;
  while (start < b.size() && b[start] != a[logo]) ++start;
  ASSERT_LT(start, 320u);
  for (size_t i = 0; i < 300; ++i) ASSERT_EQ(b[start + i], a[logo + i]) << i;
}

// The demo disc's look: the title at the end of its scroll-in, the logo and
// the first profile.
TEST(BirchModule, TheContactSheetShowsTheTitleTheLogoAndAProfile) {
  Scratch s;
  fs::create_directories(s.dir + "/frames");
  const testsupport::ShellResult r =
      Birch(s, "--frames 1260 --dump " + s.Arg("frames") + " --dump-every 315", kDemoDisc);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string sheet = s.dir + "/sheet.png";
  const std::vector<std::string> frames = testsupport::DumpedFrames(s.dir + "/frames");
  ASSERT_EQ(frames.size(), 4u);
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, frames, 1, s.dir + "/sheet_err.txt"), 0);
  ExpectGolden(sheet, "birch_attract_sheet.png", "the demo disc's attract screens changed");
}

}  // namespace
