// Whole runs of damson_fighters, a round of DAMSON character 0 against
// NORMAL character 4 on their own code: two headless runs give the same
// frames; found from the module's line a frame, the two shots clash and
// spark, side 0 rushes and lunges, each side throws the other, side 1 is
// knocked out and side 0 takes its victory pose; a contact sheet of the
// steps matches its golden (DAMSON_GOLDEN_UPDATE=1 rewrites it; the sheet is
// left in build/run/damson_fighters/ to look at). Rounds named on the memory
// stick put every other character and version on the plain fighter.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

TEST(DamsonFighters, CharactersZeroAndFourShootRushLungeThrowAndKnockOut) {
  Scratch s("fighters");
  const std::string frames = s.dir + "/frames";
  std::filesystem::create_directories(frames);
  testsupport::ShellResult a, b;
  std::thread ta([&] {
    a = damsontest::RunTestModule("damson_fighters", s, "ms", kFrames,
                                  "--frame-hash --dump " + s.Arg("frames") + " --dump-every " + std::to_string(kDumpEvery));
  });
  std::thread tb([&] { b = damsontest::RunTestModule("damson_fighters", s, "ms2", kFrames, "--frame-hash"); });
  ta.join();
  tb.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  ASSERT_FALSE(testsupport::Lines(a.out, "fighters done").empty()) << a.out.substr(0, 2000);
  std::vector<std::pair<std::string, int>> marks;
  const std::vector<FrameLine> lines = FrameLines(a.out, marks);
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
  // The contact sheet of the steps.
  std::vector<std::string> shown;
  for (const auto& [label, frame] : marks) {
    EXPECT_EQ(frame % kDumpEvery, 0) << label;
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", frame);
    shown.push_back(frames + name);
  }
  const std::string sheet_dir = testsupport::kBin + "/../run/damson_fighters";
  std::filesystem::create_directories(sheet_dir);
  const std::string sheet = sheet_dir + "/contact_sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 4, shown, 0, s.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/damson_fighters_c0_c4_sheet.png",
                                  "DAMSON_GOLDEN_UPDATE", "characters 0 and 4 look different");
}

}  // namespace

namespace {

// Every other character and version plays a round (characters 6 and 7 on
// their own code, the rest as the plain fighter): it attacks, and knocks its
// opponent out, but NORMAL characters 8-11, which never attack (their
// opponents stay up).
TEST(DamsonFighters, EveryOtherCharacterAndVersionPlaysARoundAsThePlainFighter) {
  Scratch s("fighters_others");
  std::string file;
  std::vector<std::pair<int, int>> sides;
  for (int c : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) {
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
