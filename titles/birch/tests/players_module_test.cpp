// Whole-module runs of BIRCH's players, told from what the game writes: the
// test module birch_watch prints what player 1's record and the game flow
// do (watch_module.cpp) and, with BOT.TXT, lets our player play
// (bot_player.h); birch_ride stands a mount beside the player. A
// one-player game walks in, fights (chains, jumps, guards), levels up by
// its score, walks at the rounds' ends, and is knocked out by the
// enemies down to the continue countdown and the game over, after which
// the attract shows its ranking first; two runs of it show the same
// frames. The attract's profile and story move their puppets. A contact
// sheet shows the three characters on foot and riding the two kinds of
// mount (BIRCH_GOLDEN_UPDATE=1 rewrites it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Scratch;

const std::string kTestDisc = kBin + "/../test_disc";
const std::string kDemoDisc = kBin + "/../disc";

// `program` headless on `disc` with the memory stick `stick` of the scratch
// folder.
testsupport::ShellResult Headless(const Scratch& s, const std::string& program, const std::string& stick,
                                  const std::string& disc, const std::string& options) {
  return testsupport::RunShell(testsupport::Quoted(program) + " --headless --disc " + testsupport::Quoted(disc) +
                                   " --memstick " + s.Arg(stick) + " " + options,
                               s.dir + "/stderr_" + stick + ".txt");
}

// A line of birch_watch: what it says, the blank it was seen at and what
// follows the blank ("top 2 at 1414, x 128": "top 2", 1414, "x 128").
struct Event {
  std::string what;
  int at = 0;
  std::string rest;
};

std::vector<Event> Events(const std::string& out) {
  std::vector<Event> events;
  for (const std::string& line : testsupport::Lines(out, "watch:")) {
    const size_t at = line.find(" at ");
    if (at == std::string::npos) continue;
    Event e;
    e.what = line.substr(0, at);
    e.at = std::atoi(line.c_str() + at + 4);
    const size_t comma = line.find(", ", at);
    if (comma != std::string::npos) e.rest = line.substr(comma + 2);
    events.push_back(e);
  }
  return events;
}

// The number after `key` in `text` (hexadecimal with base 16), or -1.
long Field(const std::string& text, const std::string& key, int base = 10) {
  const size_t at = text.find(key + " ");
  return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + key.size() + 1, nullptr, base);
}

bool Starts(const Event& e, const std::string& head) { return e.what.rfind(head, 0) == 0; }

// The one-player game: our player (birch_bot's, whom birch_watch runs
// with ms0:/BOT.TXT) plays stages 1 and 2 from the start menu as a person
// would, fighting in chains; from 15 seconds into stage 3 (its barriers
// broken) the pad only walks right, guards (attack with the direction away
// from the facing) and jumps, and then only walks and jumps, which the
// enemies soon end. The run ends 1300 frames after the game over, in the
// attract's ranking.
const std::string kBot = "then_in_round 3 1 900\nstop_after_game 1300\n";
std::string PassivePad() {
  std::string pad;
  for (int i = 0; i < 400; ++i) pad += "40 right\n" + std::string(i < 40 ? "2 square left\n30\n" : "") + "10\n2 cross\n8\n";
  return pad;
}

// The game, from the start menu to the attract's ranking after its game
// over, as birch_watch saw it; and its first frames again, in a second run.
TEST(BirchPlayersModule, AOnePlayerGameFightsLevelsUpAndIsKnockedOutToTheGameOver) {
  Scratch s;
  constexpr int kFrames = 60000, kAgain = 6000;  // kFrames: a bound, the bot ends the run
  for (const char* stick : {"ms", "ms2"}) {
    fs::create_directories(s.dir + "/" + stick);
    std::ofstream(s.dir + "/" + stick + "/BOT.TXT") << kBot;
    std::ofstream(s.dir + "/" + stick + "/THEN.TXT") << PassivePad();
  }
  testsupport::ShellResult plain;
  std::thread other([&] {
    plain = Headless(s, kTestBin + "/birch_watch", "ms2", kTestDisc,
                     "--frames " + std::to_string(kAgain) + " --frame-hash");
  });
  const testsupport::ShellResult r =
      Headless(s, kTestBin + "/birch_watch", "ms", kTestDisc, "--frames " + std::to_string(kFrames) + " --frame-hash --log -");
  other.join();
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::vector<std::string> hashes = FrameHashes(r.out), again = FrameHashes(plain.out);
  ASSERT_LT(hashes.size(), size_t(kFrames));
  ASSERT_EQ(again.size(), size_t(kAgain));
  EXPECT_TRUE(std::equal(again.begin(), again.end(), hashes.begin())) << "two runs differ";

  const std::vector<Event> events = Events(r.out);
  // Each walk-in (the entry after the start or a round's end, from X 0)
  // reaches X 128 exactly; the drop-ins after a knock-out start elsewhere.
  int walk_ins = 0, last_top0_x = -1;
  std::vector<int> actions;
  for (const Event& e : events) {
    if (e.what == "top 0") last_top0_x = int(Field(e.rest, "x"));
    if (e.what == "top 2" && last_top0_x == 0) {
      ++walk_ins;
      EXPECT_EQ(Field(e.rest, "x"), 128) << "the walk-in at " << e.at;
    }
    if (Starts(e, "action ")) actions.push_back(std::atoi(e.what.c_str() + 7));
  }
  EXPECT_GE(walk_ins, 4);
  // The chain's attacks 1, 2 and 3 on hits, jumps and guards.
  const std::vector<int> chain = {2, 4, 6};
  EXPECT_NE(std::search(actions.begin(), actions.end(), chain.begin(), chain.end()), actions.end());
  EXPECT_GE(std::count(actions.begin(), actions.end(), 14), 10) << "jumps";
  EXPECT_GE(std::count(actions.begin(), actions.end(), 16), 10) << "guards";

  // The level goes up once the score passes the first threshold (12000).
  const auto level = std::find_if(events.begin(), events.end(), [](const Event& e) { return e.what == "level 1"; });
  ASSERT_NE(level, events.end());
  EXPECT_GE(Field(level->rest, "score", 16), 0x12000);
  // The round-end walks of stages 1 and 2.
  std::vector<long> walk_stages;
  for (const Event& e : events)
    if (e.what == "round-end walk") walk_stages.push_back(Field(e.rest, "stage"));
  EXPECT_EQ(std::count(walk_stages.begin(), walk_stages.end(), 0), 3);
  EXPECT_EQ(std::count(walk_stages.begin(), walk_stages.end(), 1), 3);

  // After the first walk-in: a knock-out for each life he has (the life
  // taken in stage 2 counts), each ending in a drop-in with a life fewer,
  // the last out of play; then the countdown 9 to 0, the game over, and the
  // attract, its ranking first.
  std::vector<std::string> course;
  bool playing = false;
  for (const Event& e : events) {
    playing = playing || e.what == "top 2";
    if (!playing) continue;
    if (e.what == "top 4" || e.what == "top 6" || Starts(e, "lives ") || Starts(e, "continue ") ||
        e.what == "game over" || Starts(e, "attract "))
      course.push_back(e.what);
  }
  int lives = 2;
  while (!course.empty() && Starts(Event{course.front(), 0, ""}, "lives ")) {
    lives = std::atoi(course.front().c_str() + 6);
    course.erase(course.begin());
  }
  EXPECT_GE(lives, 2);
  std::vector<std::string> expected;
  for (int left = lives - 1; left >= 0; --left) expected.insert(expected.end(), {"top 4", "lives " + std::to_string(left)});
  expected.insert(expected.end(), {"top 4", "top 6"});
  for (int d = 9; d >= 0; --d) expected.push_back("continue " + std::to_string(d));
  expected.insert(expected.end(), {"game over", "attract 0", "attract 16"});
  EXPECT_EQ(course, expected);
}

// The attract's figures: the profile's puppet walks in from X 416.0 at
// -1.5 a tick, makes 72 steps and stops at 309 to level up, then at 234; in
// the next cycle's story the second hero stands at 224, looks back there
// (the story's first animation, pose 26) and walks at 200 (the second, pose
// 24), and the other two walk in and stand at 240 and 288.
TEST(BirchPlayersModule, TheAttractsPuppetsWalkInAndStopAtTheirPlaces) {
  Scratch s;
  const testsupport::ShellResult r = Headless(s, kTestBin + "/birch_watch", "ms", kTestDisc, "--frames 5100 --log -");
  ASSERT_EQ(r.status, 0) << r.err;
  struct Seen {
    int attract;
    std::string what;
    int at;
    long x;
  };
  std::vector<Seen> puppets;
  int attract = -1;
  for (const Event& e : Events(r.out)) {
    if (Starts(e, "attract ")) attract = std::atoi(e.what.c_str() + 8);
    if (Starts(e, "puppet ")) puppets.push_back({attract, e.what, e.at, Field(e.rest, "x")});
  }
  // The profile (attract state 10).
  std::vector<Seen> profile, story;
  for (const Seen& p : puppets) (p.attract == 10 ? profile : story).push_back(p);
  ASSERT_GE(profile.size(), 4u);
  EXPECT_EQ(profile[0].x, 416);
  const auto stop = [&](const char* phase) {
    return std::find_if(profile.begin(), profile.end(),
                        [&](const Seen& p) { return p.what.find(phase) != std::string::npos; });
  };
  const auto first = stop("phase 2"), second = stop("phase 4");
  ASSERT_NE(first, profile.end());
  ASSERT_NE(second, profile.end());
  EXPECT_EQ(first->x, 309);
  EXPECT_EQ(first->at - profile[0].at, 73) << "72 steps and the stop";
  EXPECT_EQ(second->x, 234);
  // The story (attract state 6): where each hero stands last.
  long last_x[3] = {-1, -1, -1};
  std::vector<std::pair<int, long>> hero;  // the second hero's poses and places
  for (const Seen& p : story) {
    EXPECT_EQ(p.attract, 6);
    const int who = std::atoi(p.what.c_str() + 7) % 3;
    last_x[who] = p.x;
    if (who == 1) hero.emplace_back(std::atoi(p.what.c_str() + p.what.find("pose ") + 5), p.x);
  }
  EXPECT_EQ(last_x[0], 240);
  EXPECT_EQ(last_x[2], 288);
  const std::vector<std::pair<int, long>> expected = {{23, 224}, {26, 224}, {24, 200}};
  EXPECT_EQ(hero, expected);
}

// The three characters, each with a mount of its own (a horse, a boar, a
// horse): birch_ride stands the mount beside the player, who jumps onto it
// and rides it away. The sheet's rows: each character jumping over his
// standing mount (frame 1700), and riding it (frame 1800), on the demo
// disc.
TEST(BirchPlayersModule, TheContactSheetShowsTheThreeCharactersAndTheMounts) {
  Scratch s;
  std::vector<std::string> top, bottom;
  std::vector<testsupport::ShellResult> runs(3);
  std::vector<std::thread> threads;
  for (int c = 0; c < 3; ++c) {
    const std::string k = std::to_string(c), stick = "ms" + k;
    fs::create_directories(s.dir + "/" + stick);
    fs::create_directories(s.dir + "/frames" + k);
    const char species = char(c % 2);
    std::ofstream(s.dir + "/" + stick + "/MOUNT.BIN", std::ios::binary).write(&species, 1);
    // The select's cursor moves right once for each character past the first.
    std::string pad = "@800\n3 start\n@880\n3 cross\n";
    for (int i = 1; i <= c; ++i) pad += "@" + std::to_string(900 + 20 * i) + "\n2 right\n";
    pad += "@960\n3 square\n@1680\n2 cross\n@1780\n40 right\n";
    std::ofstream(s.dir + "/pad" + k) << pad;
    threads.emplace_back([&, c, k, stick] {
      runs[size_t(c)] = Headless(s, kTestBin + "/birch_ride", stick, kDemoDisc,
                            "--frames 1800 --log - --input " + s.Arg("pad" + k) + " --dump " + s.Arg("frames" + k) +
                                " --dump-every 100");
    });
  }
  for (std::thread& t : threads) t.join();
  for (int c = 0; c < 3; ++c) {
    const testsupport::ShellResult& r = runs[size_t(c)];
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = testsupport::Lines(r.out, "ride test:");
    ASSERT_EQ(lines.size(), 2u) << r.out;
    int placed = 0, character = -1, ridden = 0;
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "mount at %d, character %d", &placed, &character), 2) << lines[0];
    ASSERT_EQ(std::sscanf(lines[1].c_str(), "ridden at %d", &ridden), 1) << lines[1];
    EXPECT_EQ(character, c);
    EXPECT_LT(placed, 1700) << "the mount stands before the first frame";
    EXPECT_GT(ridden, 1700) << "and is boarded between the two";
    EXPECT_LT(ridden, 1800);
    const std::string frames = s.dir + "/frames" + std::to_string(c);
    top.push_back(frames + "/frame_001700.png");
    bottom.push_back(frames + "/frame_001800.png");
  }
  std::vector<std::string> all = top;
  all.insert(all.end(), bottom.begin(), bottom.end());
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, all, 0, s.dir + "/sheet_err.txt", 1), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/birch_players_sheet.png",
                                  "BIRCH_GOLDEN_UPDATE", "the characters or the mounts look different");
}

}  // namespace
