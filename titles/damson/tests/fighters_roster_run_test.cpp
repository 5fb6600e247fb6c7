// The roster of damson_fighters: every character in each of its three
// versions plays a round of its script, and the contact sheet shows a move of
// each (DAMSON, ASPEN, NORMAL; two characters a row), found from the
// module's lines: the middle of the side's longest command move, else of its
// longest attack. NORMAL 8-11 start nothing: their cells are the walk and the
// guard of their NORMAL rounds. The sheet matches its golden
// (DAMSON_GOLDEN_UPDATE=1 rewrites it; it is left in
// build/run/damson_fighters_roster/ to look at).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "fighters_run_lines.h"

namespace {

using testsupport::Scratch;

constexpr int kDumpEvery = 10;
constexpr int kNormal = 0, kAspen = 1, kDamson = 2;

struct Round {
  int character[2], version[2];
  const char* tag;
};

// Three runs, side by side; each covers a third of the roster.
const std::vector<std::vector<Round>> kRuns = {
    {{{0, 4}, {kDamson, kNormal}, ""}, {{0, 4}, {kAspen, kDamson}, ""}, {{0, 4}, {kNormal, kAspen}, ""},
     {{1, 2}, {kDamson, kAspen}, " c1"}, {{1, 2}, {kAspen, kDamson}, " c1"}, {{1, 2}, {kNormal, kNormal}, " n12"}},
    {{{3, 5}, {kDamson, kDamson}, ""}, {{3, 5}, {kNormal, kAspen}, ""}, {{3, 5}, {kAspen, kNormal}, ""},
     {{6, 7}, {kDamson, kDamson}, ""}, {{7, 7}, {kAspen, kNormal}, ""}, {{6, 7}, {kAspen, kDamson}, ""},
     {{6, 7}, {kNormal, kAspen}, ""}},
    {{{8, 9}, {kDamson, kDamson}, ""}, {{8, 9}, {kAspen, kAspen}, ""}, {{8, 9}, {kNormal, kNormal}, ""},
     {{10, 11}, {kDamson, kAspen}, ""}, {{10, 11}, {kAspen, kDamson}, ""}, {{10, 11}, {kNormal, kNormal}, ""}},
};
constexpr int kFrames[3] = {9000, 12000, 12000};

// The dumped frame nearest the middle of the side's longest command move in
// `round`, else of its longest attack; -1 when it does neither.
int MoveFrame(const fightersrun::RunLines& r, int round, int side) {
  for (int routine : {6, 5}) {
    int best = -1, best_length = 0;
    for (int start = 0;;) {
      start = fightersrun::First(r, round, start, [&](const fightersrun::FrameLine& l) { return l.side[side].r1 == routine; });
      if (start < 0) break;
      int end = fightersrun::First(r, round, start, [&](const fightersrun::FrameLine& l) { return l.side[side].r1 != routine; });
      if (end < 0) end = start + 1;
      const int middle = (start + end) / 2 / kDumpEvery * kDumpEvery;
      if (middle >= start && end - start > best_length) best = middle, best_length = end - start;
      start = end;
    }
    if (best >= 0) return best;
  }
  return -1;
}

// The frame of the mark `label` within `round`, or -1.
int MarkIn(const fightersrun::RunLines& r, int round, const std::string& label) {
  for (const auto& [name, frame] : r.marks) {
    if (name != label) continue;
    for (const fightersrun::FrameLine& l : r.lines) {
      if (l.frame == frame) {
        if (l.round == round) return frame;
        break;
      }
    }
  }
  return -1;
}

TEST(DamsonFighters, TheRosterSheetShowsEveryCharacterInEachVersion) {
  Scratch s("fighters_roster");
  std::vector<fightersrun::RunLines> lines(kRuns.size());
  std::vector<testsupport::ShellResult> results(kRuns.size());
  std::vector<std::thread> threads;
  for (size_t n = 0; n < kRuns.size(); ++n) {
    const std::string stick = "ms" + std::to_string(n);
    std::filesystem::create_directories(s.dir + "/" + stick);
    std::filesystem::create_directories(s.dir + "/frames" + std::to_string(n));
    std::string file;
    for (const Round& r : kRuns[n]) {
      file += "round " + std::to_string(r.character[0]) + " " + std::to_string(r.version[0]) + " " +
              std::to_string(r.character[1]) + " " + std::to_string(r.version[1]) + r.tag + "\n";
    }
    std::ofstream(s.dir + "/" + stick + "/FIGHTERS.TXT") << file;
    threads.emplace_back([&, n, stick] {
      results[n] = damsontest::RunTestModule("damson_fighters", s, stick, kFrames[n],
                                             "--dump " + s.Arg("frames" + std::to_string(n)) + " --dump-every " +
                                                 std::to_string(kDumpEvery));
    });
  }
  for (std::thread& t : threads) t.join();
  for (size_t n = 0; n < kRuns.size(); ++n) {
    ASSERT_EQ(results[n].status, 0) << results[n].err;
    ASSERT_FALSE(testsupport::Lines(results[n].out, "fighters done").empty()) << "run " << n;
    lines[n] = fightersrun::Parse(results[n].out);
  }

  // Each cell: the run, round and side where the character plays that version.
  std::vector<std::string> shown;
  for (int c = 0; c < 12; ++c) {
    for (int v : {kDamson, kAspen, kNormal}) {
      SCOPED_TRACE("character " + std::to_string(c) + " version " + std::to_string(v));
      int frame = -1;
      size_t run = 0;
      for (size_t n = 0; n < kRuns.size() && frame < 0; ++n) {
        for (size_t k = 0; k < kRuns[n].size() && frame < 0; ++k) {
          const Round& r = kRuns[n][k];
          for (int side = 0; side < 2 && frame < 0; ++side) {
            if (r.character[side] != c || r.version[side] != v) continue;
            run = n;
            if (v == kNormal && c >= 8) {
              // They start nothing: side 0's guard, side 1's walk.
              EXPECT_EQ(fightersrun::First(lines[n], int(k), 0, [&](const fightersrun::FrameLine& l) { return l.side[side].r1 == 6; }), -1);
              frame = MarkIn(lines[n], int(k), side == 0 ? "normal guard" : "normal walk");
            } else {
              frame = MoveFrame(lines[n], int(k), side);
            }
          }
        }
      }
      ASSERT_GE(frame, 0);
      ASSERT_EQ(frame % kDumpEvery, 0);
      char name[32];
      std::snprintf(name, sizeof name, "/frame_%06d.png", frame);
      shown.push_back(s.dir + "/frames" + std::to_string(run) + name);
    }
  }
  const std::string sheet_dir = testsupport::kBin + "/../run/damson_fighters_roster";
  std::filesystem::create_directories(sheet_dir);
  const std::string sheet = sheet_dir + "/contact_sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 6, shown, 0, s.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/damson_fighters_roster_sheet.png",
                                  "DAMSON_GOLDEN_UPDATE", "the roster looks different");
}

}  // namespace
