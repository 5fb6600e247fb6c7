// Whole runs of damson_fighters, a round of DAMSON character 0 against
// NORMAL character 4 on their own code: two headless runs give the same
// frames; found from the module's line a frame, the two shots clash and
// spark, side 0 rushes and lunges, each side throws the other, side 1 is
// knocked out and side 0 takes its victory pose; a contact sheet of the
// steps matches its golden (DAMSON_GOLDEN_UPDATE=1 rewrites it; the sheet is
// left in build/run/damson_fighters/ to look at). The same for characters 1
// and 2 (DAMSON against ASPEN, then NORMAL against NORMAL). Rounds named on
// the memory stick put every other character and version through the same
// steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fighters_run_lines.h"
#include "golden_frames.h"
#include "test_module_run.h"
#include "whole_runs.h"

namespace {

using testsupport::Scratch;

constexpr int kFrames = 1300, kDumpEvery = 10;

struct Side {
  int r0 = 0, r1 = 0, r2 = 0, r3 = 0, kind = 0, seq = 0, shot = 0, command = 0, vitality = 0, posed = 0;
};
struct FrameLine {
  int frame = 0;
  Side side[2];
  int sparks = 0;
  int round = 0;
  int mash[2] = {}, contact[2] = {};  // characters 1's and 2's
  int auras = 0;
};

std::vector<FrameLine> FrameLines(const std::string& out, std::vector<std::pair<std::string, int>>& marks) {
  std::vector<FrameLine> lines;
  std::istringstream in(out);
  int round = 0;
  for (std::string line; std::getline(in, line);) {
    int a = 0, b = 0;
    if (std::sscanf(line.c_str(), "round %d", &a) == 1) {
      round = a;
    } else if (std::sscanf(line.c_str(), "fgt %d", &a) == 1) {
      lines.push_back(FrameLine{a, {}, 0, round});
    } else if (!lines.empty() && std::sscanf(line.c_str(), "sparks %d", &a) == 1) {
      lines.back().sparks = a;
    } else if (!lines.empty() && std::sscanf(line.c_str(), "auras %d", &a) == 1) {
      lines.back().auras = a;
    } else if (int sd = 0, m = 0, c = 0, ch = 0;
               !lines.empty() && std::sscanf(line.c_str(), "c%d %d %d %d", &ch, &sd, &m, &c) == 4) {
      lines.back().mash[sd & 1] = m;
      lines.back().contact[sd & 1] = c;
    } else if (!lines.empty() && line.rfind("fs ", 0) == 0) {
      Side s;
      int n = 0;
      if (std::sscanf(line.c_str(), "fs %d %d %d %d %d %d %d %d %d %d %d", &n, &s.r0, &s.r1, &s.r2, &s.r3, &s.kind,
                      &s.seq, &s.shot, &s.command, &s.vitality, &s.posed) == 11) {
        lines.back().side[n & 1] = s;
      }
    } else if (std::sscanf(line.c_str(), "mark %d %n", &a, &b) == 1) {
      marks.emplace_back(line.substr(size_t(b)), a);
    }
  }
  return lines;
}

// The first frame from `from` on where `pred` holds, or -1.
template <typename P>
int First(const std::vector<FrameLine>& lines, int from, P pred) {
  for (const FrameLine& l : lines) {
    if (l.frame >= from && pred(l)) return l.frame;
  }
  return -1;
}

// Two runs of the module (the first dumping frames), the same frames; the
// frame lines and marks of the first.
std::vector<FrameLine> TwoRuns(Scratch& s, int frame_count, std::vector<std::pair<std::string, int>>& marks) {
  return FrameLines(fightersrun::RunTwiceOn(s, frame_count, kDumpEvery), marks);
}

// The same with both sticks' FIGHTERS.TXT naming `rounds`.
std::vector<FrameLine> TwoRunsOf(Scratch& s, const std::string& rounds, int frame_count,
                                 std::vector<std::pair<std::string, int>>& marks) {
  return FrameLines(fightersrun::RunTwice(s, rounds, frame_count, kDumpEvery), marks);
}

// The contact sheet of the marked frames against its golden.
void SheetOfMarks(const Scratch& s, const std::vector<std::pair<std::string, int>>& marks, const std::string& name,
                  const std::string& golden, const char* what) {
  std::vector<std::string> shown;
  for (const auto& [label, frame] : marks) {
    EXPECT_EQ(frame % kDumpEvery, 0) << label;
    char file[32];
    std::snprintf(file, sizeof file, "/frame_%06d.png", frame);
    shown.push_back(s.dir + "/frames" + file);
  }
  const std::string sheet_dir = testsupport::kBin + "/../run/damson_fighters";
  std::filesystem::create_directories(sheet_dir);
  const std::string sheet = sheet_dir + "/" + name;
  ASSERT_EQ(testsupport::ContactSheet(sheet, 4, shown, 0, s.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/" + golden, "DAMSON_GOLDEN_UPDATE", what);
}

TEST(DamsonFighters, CharactersZeroAndFourShootRushLungeThrowAndKnockOut) {
  Scratch s("fighters");
  std::vector<std::pair<std::string, int>> marks;
  const std::vector<FrameLine> lines = TwoRuns(s, kFrames, marks);
  ASSERT_FALSE(lines.empty());
  // Both shots in flight, then both gone with the cancel sparks.
  const int both = First(lines, 0, [](const FrameLine& l) { return l.side[0].shot == 1 && l.side[1].shot == 1; });
  ASSERT_GE(both, 0);
  const int clash = First(lines, both, [](const FrameLine& l) {
    return l.side[0].shot == 0 && l.side[1].shot == 0 && l.sparks == 2;
  });
  EXPECT_GE(clash, 0);
  EXPECT_LT(clash - both, 20);
  // Side 0's rush, then its lunge, each reaching side 1.
  const int rush = First(lines, clash, [](const FrameLine& l) { return l.side[0].r1 == 6 && l.side[0].command == 1; });
  ASSERT_GE(rush, 0);
  const int rush_hit = First(lines, rush, [](const FrameLine& l) { return l.side[1].r1 == 7; });
  const int lunge = First(lines, rush, [](const FrameLine& l) { return l.side[0].r1 == 6 && l.side[0].command == 2; });
  ASSERT_GE(lunge, 0);
  EXPECT_LT(rush_hit, lunge);
  const int lunge_hit = First(lines, lunge, [](const FrameLine& l) { return l.side[1].r1 == 7; });
  EXPECT_GE(lunge_hit, 0);
  // Side 0's throw (attack kind 3) puts side 1 in its hit state; then side
  // 1's kick throw side 0.
  const int throw0 = First(lines, lunge, [](const FrameLine& l) { return l.side[0].r1 == 5 && l.side[0].kind == 3; });
  ASSERT_GE(throw0, 0);
  EXPECT_GE(First(lines, throw0, [](const FrameLine& l) { return l.side[1].r1 == 10; }), 0);
  const int throw1 = First(lines, throw0, [](const FrameLine& l) { return l.side[1].r1 == 5 && l.side[1].kind == 3; });
  ASSERT_GE(throw1, 0);
  EXPECT_GE(First(lines, throw1, [](const FrameLine& l) { return l.side[0].r1 == 10; }), 0);
  // The knock-out and side 0's victory pose.
  const int out = First(lines, throw1, [](const FrameLine& l) { return l.side[1].r0 == 2; });
  ASSERT_GE(out, 0);
  EXPECT_GE(First(lines, out, [](const FrameLine& l) { return l.side[0].r1 == 8 && l.side[0].posed == 1; }), 0);
  SheetOfMarks(s, marks, "contact_sheet.png", "damson_fighters_c0_c4_sheet.png", "characters 0 and 4 look different");
}

// DAMSON character 1 against ASPEN character 2: side 0's charge rush
// rebounds off its hit, its rapid punches switch from weak to medium to
// strong with the aura drawn on them, its rising kick lands, its hold lets
// the mashing opponent go; then side 1's rush rebounds off its hit, its
// rapid punches switch from weak to strong, its hold springs off, and it
// wins the final battle's last round, its arrival turning it round.
// From `from` on: side 0 knocked out; side 1's pose waits for the
// arrival, which turns it.
void ExpectArrival(const std::vector<FrameLine>& lines, int from) {
  const int out = First(lines, from, [](const FrameLine& l) { return l.side[0].r0 == 2; });
  ASSERT_GE(out, 0);
  const int waits = First(lines, out, [](const FrameLine& l) { return l.side[1].r1 == 8 && l.side[1].r3 == 3; });
  ASSERT_GE(waits, 0);
  EXPECT_GE(First(lines, waits, [](const FrameLine& l) { return l.side[1].r1 == 8 && l.side[1].r3 == 4; }), 0);
}

TEST(DamsonFighters, CharactersOneAndTwoRushRapidPunchRiseHoldAndWin) {
  Scratch s("fighters_c1");
  std::vector<std::pair<std::string, int>> marks;
  const std::vector<FrameLine> lines = TwoRunsOf(s, "round 1 2 2 1 c1\n", 1900, marks);
  ASSERT_FALSE(lines.empty());
  auto in_move = [](const FrameLine& l, int command) { return l.side[0].r1 == 6 && l.side[0].command == command; };
  const int rush = First(lines, 0, [&](const FrameLine& l) { return in_move(l, 0); });
  ASSERT_GE(rush, 0);
  const int contact = First(lines, rush, [&](const FrameLine& l) { return in_move(l, 0) && l.contact[0] != 0; });
  ASSERT_GE(contact, 0);
  EXPECT_GE(First(lines, contact, [&](const FrameLine& l) { return in_move(l, 0) && l.side[0].r2 == 4; }), 0);
  EXPECT_GE(First(lines, rush, [](const FrameLine& l) { return l.side[1].r1 == 7; }), 0);
  // The rapid punches: weak, then medium, then strong in the one move, the
  // aura drawn on them and gone after.
  const int rapid = First(lines, contact, [&](const FrameLine& l) { return in_move(l, 1); });
  ASSERT_GE(rapid, 0);
  int last = rapid;
  for (int strength = 0; strength < 3; ++strength) {
    last = First(lines, last, [&](const FrameLine& l) { return in_move(l, 1) && l.mash[0] == strength; });
    EXPECT_GE(last, 0) << strength;
  }
  EXPECT_GE(First(lines, rapid, [&](const FrameLine& l) { return in_move(l, 1) && l.auras == 1; }), 0);
  const int rapid_end = First(lines, rapid, [&](const FrameLine& l) { return !in_move(l, 1); });
  ASSERT_GE(rapid_end, 0);
  EXPECT_EQ(First(lines, rapid_end, [](const FrameLine& l) { return l.auras != 0; }), -1);
  // The rising kick to its landing.
  const int rise = First(lines, rapid_end, [&](const FrameLine& l) { return in_move(l, 2); });
  ASSERT_GE(rise, 0);
  EXPECT_GE(First(lines, rise, [&](const FrameLine& l) { return in_move(l, 2) && l.side[0].r2 == 5; }), 0);
  // The hold throw lets go: side 1 knocked down.
  const int hold = First(lines, rise, [](const FrameLine& l) { return l.side[0].r1 == 5 && l.side[0].seq == 4; });
  ASSERT_GE(hold, 0);
  const int free = First(lines, hold, [](const FrameLine& l) { return l.side[0].r1 != 5; });
  ASSERT_GE(free, 0);
  EXPECT_LE(free - hold, 160);
  EXPECT_GE(First(lines, hold, [](const FrameLine& l) { return l.side[1].r1 == 7; }), 0);
  // Side 1's rush, rebounding off its hit.
  auto in_move1 = [](const FrameLine& l, int command) { return l.side[1].r1 == 6 && l.side[1].command == command; };
  const int rush1 = First(lines, free, [&](const FrameLine& l) { return in_move1(l, 0); });
  ASSERT_GE(rush1, 0);
  const int hit1 = First(lines, rush1, [&](const FrameLine& l) { return in_move1(l, 0) && l.contact[1] != 0; });
  ASSERT_GE(hit1, 0);
  EXPECT_GE(First(lines, hit1, [&](const FrameLine& l) { return in_move1(l, 0) && l.side[1].r2 == 3; }), 0);
  // Its rapid punches from weak to strong.
  const int rapid1 = First(lines, hit1, [&](const FrameLine& l) { return in_move1(l, 1) && l.mash[1] == 0; });
  ASSERT_GE(rapid1, 0);
  EXPECT_GE(First(lines, rapid1, [&](const FrameLine& l) { return in_move1(l, 1) && l.mash[1] == 2; }), 0);
  // Its hold springs off (routine3 2) and lets side 0 down.
  const int hold1 = First(lines, rapid1, [](const FrameLine& l) { return l.side[1].r1 == 5 && l.side[1].seq == 7; });
  ASSERT_GE(hold1, 0);
  const int spring = First(lines, hold1, [](const FrameLine& l) { return l.side[1].r1 == 5 && l.side[1].r3 == 2; });
  ASSERT_GE(spring, 0);
  EXPECT_LE(spring - hold1, 140);
  ExpectArrival(lines, spring);
  SheetOfMarks(s, marks, "contact_sheet_c1_c2.png", "damson_fighters_c1_c2_sheet.png", "characters 1 and 2 look different");
}

TEST(DamsonFighters, NormalCharactersOneAndTwoRushRapidPunchHoldAndWin) {
  // NORMAL's moves by number: character 1's rushes 29-31, rapid punches
  // 26-28, hold 32; character 2's rushes 35-37, rapid punches 31-33, hold 34.
  Scratch s("fighters_n12");
  std::vector<std::pair<std::string, int>> marks;
  const std::vector<FrameLine> lines = TwoRunsOf(s, "round 1 0 2 0 n12\n", 2100, marks);
  ASSERT_FALSE(lines.empty());
  auto move = [](const FrameLine& l, int side, int low, int high) {
    const Side& d = l.side[side];
    return d.r1 == 5 && d.seq >= low && d.seq <= high;
  };
  int at = 0;
  for (int side : {0, 1}) {
    SCOPED_TRACE("side " + std::to_string(side));
    const int rushes = side == 0 ? 29 : 35, rapids = side == 0 ? 26 : 31, hold = side == 0 ? 32 : 34;
    // The charge rush rebounds off its hit (step 3).
    const int rush = First(lines, at, [&](const FrameLine& l) { return move(l, side, rushes, rushes + 2); });
    ASSERT_GE(rush, 0);
    EXPECT_GE(First(lines, rush, [&](const FrameLine& l) { return move(l, side, rushes, rushes + 2) && l.side[side].r2 == 3; }), 0);
    EXPECT_GE(First(lines, rush, [&](const FrameLine& l) { return l.side[side ^ 1].r1 == 7; }), 0);
    // The rapid punches start weak and switch to strong in the one move.
    const int rapid = First(lines, rush, [&](const FrameLine& l) { return move(l, side, rapids, rapids); });
    ASSERT_GE(rapid, 0);
    const int strong = First(lines, rapid, [&](const FrameLine& l) { return move(l, side, rapids + 2, rapids + 2); });
    ASSERT_GE(strong, 0);
    EXPECT_EQ(First(lines, rapid, [&](const FrameLine& l) { return !move(l, side, rapids, rapids + 2); }) > strong, true);
    // The hold throw, both mashing, lets the opponent down.
    const int held = First(lines, strong, [&](const FrameLine& l) { return move(l, side, hold, hold); });
    ASSERT_GE(held, 0);
    const int free = First(lines, held, [&](const FrameLine& l) { return !move(l, side, hold, hold); });
    ASSERT_GE(free, 0);
    EXPECT_LE(free - held, 131);
    EXPECT_GE(First(lines, held, [&](const FrameLine& l) { return l.side[side ^ 1].r1 == 7; }), 0);
    at = free;
  }
  ExpectArrival(lines, at);
  SheetOfMarks(s, marks, "contact_sheet_n1_n2.png", "damson_fighters_n1_n2_sheet.png",
               "NORMAL characters 1 and 2 look different");
}

}  // namespace

namespace {

// Every other character and version plays a round on its own code: it
// attacks, and knocks its opponent out, but NORMAL characters 8-11, which
// never attack (their opponents stay up).
TEST(DamsonFighters, EveryOtherCharacterAndVersionPlaysARoundOnItsOwnCode) {
  Scratch s("fighters_others");
  std::string file;
  std::vector<std::pair<int, int>> sides;
  for (int c : {1, 2, 6, 7, 8, 9, 10, 11}) {
    for (int v = 0; v < 3; ++v) sides.emplace_back(c, v);
  }
  for (size_t i = 0; i + 1 < sides.size(); i += 2) {
    file += "round " + std::to_string(sides[i].first) + " " + std::to_string(sides[i].second) + " " +
            std::to_string(sides[i + 1].first) + " " + std::to_string(sides[i + 1].second) + "\n";
  }
  std::filesystem::create_directories(s.dir + "/ms");
  std::ofstream(s.dir + "/ms/FIGHTERS.TXT") << file;
  const testsupport::ShellResult a = damsontest::RunTestModule("damson_fighters", s, "ms", 20000, "");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_FALSE(testsupport::Lines(a.out, "fighters done").empty()) << a.out.substr(a.out.size() - 2000);
  std::vector<std::pair<std::string, int>> marks;
  const std::vector<FrameLine> lines = FrameLines(a.out, marks);
  for (size_t n = 0; n < sides.size() / 2; ++n) {
    const auto [c0, v0] = sides[2 * n];
    const auto [c1, v1] = sides[2 * n + 1];
    SCOPED_TRACE("round " + std::to_string(n) + ": " + std::to_string(c0) + " v" + std::to_string(v0) + " against " +
                 std::to_string(c1) + " v" + std::to_string(v1));
    bool attacked[2] = {}, out = false;
    for (const FrameLine& l : lines) {
      if (l.round != int(n)) continue;
      for (int side = 0; side < 2; ++side) attacked[side] |= l.side[side].r1 == 5;
      out |= l.side[1].r0 == 2;
    }
    const bool still0 = v0 == 0 && c0 >= 8;
    EXPECT_EQ(attacked[0], !still0);
    EXPECT_EQ(out, !still0);
    if (!(v1 == 0 && c1 >= 8)) {
      EXPECT_TRUE(attacked[1]);
    }
  }
}

}  // namespace

namespace {

// Characters 3 and 5 on their own code: DAMSON against DAMSON, then NORMAL
// character 3 against ASPEN character 5 in the last round before the final
// battle's ending, which the module's ending phase sets going. Two runs give
// the same frames; found from the module's lines: both DAMSON shots clash
// and spark, side 1 spins, spins in the air and kicks in a flurry, side 0
// kicks up and throws in the air, each side's round ends in a knock-out;
// NORMAL character 3 walks to its opponent and sets out the ending's three
// works. A contact sheet of the steps matches its golden.
TEST(DamsonFighters, CharactersThreeAndFiveShootSpinKickAndWalkToTheEnding) {
  Scratch s("fighters_c3_c5");
  constexpr int kRun = 2800;
  const std::string out = fightersrun::RunTwice(s, "round 3 2 5 2\nround 3 0 5 1\n", kRun, kDumpEvery);
  ASSERT_FALSE(out.empty());
  std::vector<std::pair<std::string, int>> marks;
  const std::vector<FrameLine> lines = FrameLines(out, marks);
  const auto in_round = [](int round, auto pred) { return [=](const FrameLine& l) { return l.round == round && pred(l); }; };
  // Round 0: the shot move (command 0) and the shot throw (command 2), both
  // shots, the clash with two sparks.
  const int both = First(lines, 0, in_round(0, [](const FrameLine& l) {
    return l.side[0].command == 0 && l.side[1].command == 2 && l.side[0].shot == 1 && l.side[1].shot == 1;
  }));
  ASSERT_GE(both, 0);
  const int clash = First(lines, both, [](const FrameLine& l) { return l.side[0].shot == 0 && l.side[1].shot == 0 && l.sparks == 2; });
  EXPECT_GE(clash, 0);
  const int spin = First(lines, clash, [](const FrameLine& l) { return l.side[1].r1 == 6 && l.side[1].command == 0; });
  ASSERT_GE(spin, 0);
  const int rapid = First(lines, spin, in_round(0, [](const FrameLine& l) { return l.side[1].r1 == 6 && l.side[1].command == 1; }));
  ASSERT_GE(rapid, 0);
  const int rising = First(lines, rapid, in_round(0, [](const FrameLine& l) { return l.side[0].r1 == 6 && l.side[0].command == 1; }));
  ASSERT_GE(rising, 0);
  const int air_throw = First(lines, rising, in_round(0, [](const FrameLine& l) { return l.side[0].r1 == 5 && l.side[0].kind == 2; }));
  ASSERT_GE(air_throw, 0);
  EXPECT_GE(First(lines, air_throw, [](const FrameLine& l) { return l.side[1].r1 == 10; }), 0) << "side 1 is thrown";
  for (int round : {0, 1}) {
    EXPECT_GE(First(lines, 0, in_round(round, [](const FrameLine& l) { return l.side[1].r0 == 2; })), 0) << round;
  }
  // The aerial spin and the ending's works, from the module's own line.
  int aerial = 0, arrivals = 0;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    int n = 0, m = 0;
    if (std::sscanf(line.c_str(), "c3c5 %d %d", &n, &m) == 2) arrivals = std::max(arrivals, n), aerial += m;
  }
  EXPECT_GT(aerial, 0) << "side 1 spins in the air";
  EXPECT_EQ(arrivals, 3) << "the ending's three works";
  // The contact sheet of the steps.
  std::vector<std::string> shown;
  for (const auto& [label, frame] : marks) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", frame);
    shown.push_back(s.dir + "/frames" + name);
  }
  const std::string sheet_dir = testsupport::kBin + "/../run/damson_fighters";
  std::filesystem::create_directories(sheet_dir);
  const std::string sheet = sheet_dir + "/contact_sheet_c3_c5.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 4, shown, 0, s.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/damson_fighters_c3_c5_sheet.png",
                                  "DAMSON_GOLDEN_UPDATE", "characters 3 and 5 look different");
}

}  // namespace
