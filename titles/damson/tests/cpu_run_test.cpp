// Whole runs of damson_cpu, rounds against the computer opponent: a human
// side on a pad script against computer characters 0 and 4 (named by the
// memory stick's CPU.TXT), then a round of the two as computer sides; the
// same for characters 1 and 2, 3 and 5, 6 and 7. Two
// headless runs give the same frames; each computer character walks to its
// distances, jumps with an air attack, guards, throws, uses its four
// specials and chains; the round of two computer sides has both acting. A
// contact sheet of the two characters' specials matches its golden
// (DAMSON_GOLDEN_UPDATE=1 rewrites it; the sheet is left in
// build/run/damson_cpu/ to look at). Further runs: characters 1 and 2,
// characters 8-11, and rounds of two computer sides that meet every
// character once, with the sheet of the specials they used. The sheets'
// frames come from a third run that dumps only them (PNG writing, not the
// game, is what a run dumping every few frames spends its time on).
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "golden_frames.h"
#include "test_module_run.h"
#include "whole_runs.h"

namespace {

using testsupport::Scratch;

constexpr int kFrames = 6000;

struct Event {
  int frame, round, side;
  std::string what;
  int a = 0, b = 0, c = 0;
};

std::vector<Event> Events(const std::string& out) {
  std::vector<Event> events;
  std::istringstream in(out);
  int round = -1;
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    std::string head;
    l >> head;
    if (head == "round") {
      l >> round;
    } else if (head == "cpu") {
      Event e{};
      e.round = round;
      if (!(l >> e.frame >> e.side >> e.what)) continue;
      l >> e.a >> e.b >> e.c;
      events.push_back(e);
    }
  }
  return events;
}

// What a whole run's computer sides did, by round and side, and the first
// frame of each round's specials (round * 8 + special), the first run's
// frame hashes. An attack of kind 2 begun in the attack state (character
// 11's air grab) counts as "air grab".
struct Did {
  std::map<std::pair<int, int>, std::set<std::string>> did;
  std::map<int, int> special_frame;
  std::map<std::tuple<int, int, int>, int> side_special_frame;  // (round, side, special)
  std::vector<std::string> hashes;
};
Did RunRounds(Scratch& s, const std::string& rounds, int run_frames = kFrames) {
  for (const char* stick : {"ms", "ms2", "ms3"}) {
    std::filesystem::create_directories(s.dir + "/" + stick);
    std::ofstream(s.dir + "/" + stick + "/CPU.TXT") << rounds;
  }
  testsupport::ShellResult a, b;
  std::thread ta([&] { a = damsontest::RunTestModule("damson_cpu", s, "ms", run_frames, "--frame-hash"); });
  std::thread tb([&] { b = damsontest::RunTestModule("damson_cpu", s, "ms2", run_frames, "--frame-hash"); });
  ta.join();
  tb.join();
  Did d;
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  EXPECT_FALSE(testsupport::Lines(a.out, "cpu done").empty()) << a.out;
  d.hashes = testsupport::FrameHashes(a.out);
  for (const Event& e : Events(a.out)) {
    std::string what = e.what == "air" ? "air attack" : e.what;
    if (e.what == "chain") d.did[{e.round, e.side}].insert("chain");
    int special = -1;
    if (e.what == "attack") special = e.c;
    if (e.what == "attack" && e.a == 2) d.did[{e.round, e.side}].insert("air grab");
    if (e.what == "chain") special = e.a;
    if (special >= 0) {
      what = "special " + std::to_string(special);
      d.special_frame.emplace(e.round * 8 + special, e.frame);
      d.side_special_frame.emplace(std::make_tuple(e.round, e.side, special), e.frame);
    }
    d.did[{e.round, e.side}].insert(what);
    // An attack of kind 2 runs in the attack state: an air throw, a dive, a
    // jump attack that bounces.
    if (e.what == "attack" && e.a == 2) d.did[{e.round, e.side}].insert("attack in the air");
    if (e.what == "throw" && e.a == 1) d.did[{e.round, e.side}].insert("air throw");
  }
  return d;
}

// The frame `(f + 6) / every * every` of each special's first frame f in
// `at` (a few frames into the special), dumped by a third run of the same
// rounds into `dir`, whose frames up to the last dumped are the first
// run's; their files, in the order of `at`.
std::vector<std::string> DumpSpecials(Scratch& s, const Did& r, const std::vector<int>& at, int every,
                                      const std::string& dir) {
  std::vector<std::string> files;
  std::string list;
  int last = 0;
  for (const int f : at) {
    const int v = (f + 6) / every * every;
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", v);
    files.push_back(dir + name);
    list += (list.empty() ? "" : ",") + std::to_string(v);
    last = std::max(last, v);
  }
  if (files.empty()) return files;
  std::filesystem::create_directories(dir);
  const testsupport::ShellResult c =
      damsontest::RunTestModule("damson_cpu", s, "ms3", last, "--frame-hash --dump " + testsupport::Quoted(dir) + " --dump-at " + list);
  EXPECT_EQ(c.status, 0) << c.err;
  const std::vector<std::string> hashes = testsupport::FrameHashes(c.out);
  EXPECT_EQ(hashes.size(), size_t(last));
  EXPECT_TRUE(hashes.size() <= r.hashes.size() && std::equal(hashes.begin(), hashes.end(), r.hashes.begin()))
      << "the dumping run differs";
  return files;
}

TEST(DamsonCpu, TheComputerWalksJumpsGuardsThrowsUsesItsSpecialsAndChains) {
  Scratch s("cpu");
  // The human a character 2, whose attacks the computer guards.
  const Did r = RunRounds(s, "human 0 31 1500 2\nhuman 4 31 1500 2\nboth 0 4 31\n");
  const auto& did = r.did;
  const auto& special_frame = r.special_frame;
  for (int round : {0, 1}) {
    SCOPED_TRACE("character " + std::to_string(round == 0 ? 0 : 4));
    const std::set<std::string>& d = did.at({round, 1});
    for (const char* w : {"walk", "jump", "air attack", "guard", "throw", "shot", "special 0", "special 1",
                          "special 2", "special 3", "chain", "hit"}) {
      EXPECT_EQ(d.count(w), 1u) << w;
    }
    EXPECT_EQ(did.count({round, 0}), 0u) << "the human side is no computer";
  }
  for (int side : {0, 1}) {
    const std::set<std::string>& d = did.at({2, side});
    for (const char* w : {"walk", "guard", "reaction", "special 0", "chain"}) EXPECT_EQ(d.count(w), 1u) << side << w;
  }
  // The contact sheet: each character's four specials a few frames in.
  std::vector<int> at;
  for (int round : {0, 1}) {
    for (int special = 0; special < 4; ++special) {
      const auto it = special_frame.find(round * 8 + special);
      ASSERT_NE(it, special_frame.end()) << round << " " << special;
      at.push_back(it->second);
    }
  }
  const std::vector<std::string> shown = DumpSpecials(s, r, at, 2, s.dir + "/frames");
  const std::string sheet_dir = testsupport::kBin + "/../run/damson_cpu";
  std::filesystem::create_directories(sheet_dir);
  const std::string sheet = sheet_dir + "/contact_sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 4, shown, 0, s.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/damson_cpu_specials_0_4.png",
                                  "DAMSON_GOLDEN_UPDATE", "the computer's specials look different");
}

// A run of three rounds, computer characters `a` and `b` each against the
// human side, then against each other: what each did against the human,
// and both walking and using special 0 in the third round, the human
// `human_character` for `human_frames`. `humans`: each round's human in its
// place (its level, frames, character and pad script), with `more` frames
// besides.
void ExpectPairRun(const std::string& scratch, int a, int b, const std::vector<std::string> (&seen)[2],
                   int human_frames = 1500, int human_character = 0, const std::array<std::string, 2>& humans = {},
                   int more = 0) {
  Scratch s(scratch);
  const std::string ab = std::to_string(a) + " " + std::to_string(b);
  const std::string human = " 31 " + std::to_string(human_frames) + " " + std::to_string(human_character);
  const std::string& h0 = humans[0].empty() ? human : humans[0];
  const std::string& h1 = humans[1].empty() ? human : humans[1];
  const Did r = RunRounds(s, "human " + std::to_string(a) + h0 + "\nhuman " + std::to_string(b) + h1 + "\nboth " + ab +
                                 " 31\n", kFrames + 2 * (human_frames - 1500) + more);
  for (int round : {0, 1}) {
    SCOPED_TRACE("character " + std::to_string(round == 0 ? a : b));
    ASSERT_EQ(r.did.count({round, 1}), 1u);
    const std::set<std::string>& d = r.did.at({round, 1});
    for (const std::string& w : seen[round]) EXPECT_EQ(d.count(w), 1u) << w;
  }
  for (int side : {0, 1}) {
    ASSERT_EQ(r.did.count({2, side}), 1u);
    for (const char* w : {"walk", "special 0"}) EXPECT_EQ(r.did.at({2, side}).count(w), 1u) << side << w;
  }
}

TEST(DamsonCpu, Characters1And2UseTheirSpecialsThrowsAndAirAttacks) {
  ExpectPairRun("cpu12", 1, 2,
                {{"walk", "jump", "air attack", "guard", "special 0", "special 1", "special 2", "hit"},
                 {"walk", "jump", "air attack", "special 0", "special 2", "special 3", "hit"}},
                3000);
}

// Their air throws catch a human in the air at about their own height:
// character 3 a character 2 that jumps up whenever it stands near (in a
// longer round), 5 a character 6 on the pad script.
TEST(DamsonCpu, Characters3And5UseTheirSpecialsThrowsAndAirMoves) {
  ExpectPairRun("cpu35", 3, 5,
                {{"walk", "jump", "air attack", "attack in the air", "air throw", "shot", "special 0", "special 1",
                  "special 2", "chain", "throw", "hit"},
                 {"walk", "jump", "air attack", "attack in the air", "air throw", "shot", "special 0", "special 1",
                  "special 2", "throw", "hit"}},
                1500, 0, {" 31 3000 2 jumping 30 0", " 31 1500 6"}, 1500);
}

TEST(DamsonCpu, Characters6And7UseTheirSpecialsThrowsAndAirMoves) {
  ExpectPairRun("cpu67", 6, 7,
                {{"walk", "jump", "air attack", "special 0", "special 1", "special 2", "special 3", "throw", "hit"},
                 {"walk", "jump", "air attack", "attack in the air", "shot", "special 0", "special 1", "special 2",
                  "special 3", "chain", "throw", "hit"}},
                3000);
}

TEST(DamsonCpu, Characters8To11UseTheirSpecialsThrowsAndAirMoves) {
  // Each character's round against the human, then two rounds of two
  // computer sides (8 and 9, 11 and 10): what each did in its rounds.
  // Character 11's air grab catches a human character 1 that jumps up
  // whenever it stands near.
  Scratch s("cpu811");
  const Did r =
      RunRounds(s, "human 8 31\nhuman 9 31\nhuman 10 31\nhuman 11 31 1500 1 jumping 60 0\nboth 8 9 31\nboth 11 10 31\n",
                12400);
  const struct {
    int character, human_round;
    std::pair<int, int> both;  // (round, side)
    std::vector<std::string> seen;
  } characters[] = {
      {8, 0, {4, 0}, {"walk", "jump", "air attack", "throw", "special 0", "special 1", "special 2", "special 3", "hit"}},
      {9, 1, {4, 1}, {"jump", "air attack", "throw", "shot", "special 0", "special 1", "special 2", "special 3",
                      "special 4", "hit"}},
      {10, 2, {5, 1}, {"walk", "jump", "air attack", "throw", "special 0", "special 1", "special 2", "special 3",
                       "hit"}},
      {11, 3, {5, 0}, {"walk", "jump", "air grab", "throw", "special 0", "special 1", "special 2", "special 3",
                       "special 4", "hit"}},
  };
  for (const auto& c : characters) {
    SCOPED_TRACE("character " + std::to_string(c.character));
    std::set<std::string> d;
    for (const std::pair<int, int>& at : {std::pair<int, int>{c.human_round, 1}, c.both}) {
      ASSERT_EQ(r.did.count(at), 1u) << at.first << " " << at.second;
      d.insert(r.did.at(at).begin(), r.did.at(at).end());
    }
    for (const std::string& w : c.seen) EXPECT_EQ(d.count(w), 1u) << w;
  }
}

TEST(DamsonCpu, ARoundOfTwoComputerSidesMeetsEveryCharacterAndTheirSpecialsSheet) {
  // Six rounds of two computer sides, each character once: every side
  // walks and attacks. The contact sheet: the specials each character used,
  // a few frames in, by character and special.
  Scratch s("cpuall");
  const Did r = RunRounds(s, "both 0 1 31\nboth 2 3 31\nboth 4 5 31\nboth 6 7 31\nboth 8 9 31\nboth 10 11 31\n",
                          12300);
  std::vector<int> at;
  for (int character = 0; character < 12; ++character) {
    const int round = character / 2, side = character % 2;
    SCOPED_TRACE("character " + std::to_string(character));
    ASSERT_EQ(r.did.count({round, side}), 1u);
    const std::set<std::string>& d = r.did.at({round, side});
    EXPECT_EQ(d.count("walk"), 1u);
    EXPECT_EQ(d.count("attack") + d.count("special 0") > 0, true);
    for (int special = 0; special < 8; ++special) {
      const auto it = r.side_special_frame.find(std::make_tuple(round, side, special));
      if (it != r.side_special_frame.end()) at.push_back(it->second);
    }
  }
  const std::vector<std::string> shown = DumpSpecials(s, r, at, 4, s.dir + "/frames");
  const std::string sheet_dir = testsupport::kBin + "/../run/damson_cpu";
  std::filesystem::create_directories(sheet_dir);
  const std::string sheet = sheet_dir + "/specials_sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 6, shown, 0, s.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/damson_cpu_specials_sheet.png",
                                  "DAMSON_GOLDEN_UPDATE", "the computer characters' specials look different");
}

}  // namespace
