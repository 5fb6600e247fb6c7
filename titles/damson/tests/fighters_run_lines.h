// The lines damson_fighters prints a frame, as the whole runs of its
// characters read them: per side "fs" (routine0-3, attack kind and
// sequence, a shot out, the command move byte, vitality), the effects the
// round counts (character 6's paths, character 10's pieces), the
// companion's arrival and the step marks; the first frame of a round where
// a condition holds; two runs of the module and the contact sheet of the
// marks' frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "golden_frames.h"
#include "test_module_run.h"
#include "whole_runs.h"

namespace fightersrun {

struct Side {
  int r0 = 0, r1 = 0, r2 = 0, r3 = 0, kind = 0, seq = 0, shot = 0, move = 0, vitality = 0;
};
struct FrameLine {
  int frame = 0, round = 0, paths = 0, pieces = 0;
  Side side[2];
};
struct RunLines {
  std::vector<FrameLine> lines;
  std::vector<std::pair<std::string, int>> marks;
  int arrival = -1;
};

inline RunLines Parse(const std::string& out) {
  RunLines r;
  std::istringstream in(out);
  int round = 0;
  for (std::string line; std::getline(in, line);) {
    int a = 0, b = 0;
    if (std::sscanf(line.c_str(), "round %d", &a) == 1) {
      round = a;
    } else if (std::sscanf(line.c_str(), "fgt %d", &a) == 1) {
      r.lines.push_back(FrameLine{a, round, 0, 0, {}});
    } else if (!r.lines.empty() && std::sscanf(line.c_str(), "paths %d", &a) == 1) {
      r.lines.back().paths = a;
    } else if (!r.lines.empty() && std::sscanf(line.c_str(), "pieces %d", &a) == 1) {
      r.lines.back().pieces = a;
    } else if (!r.lines.empty() && line.rfind("fs ", 0) == 0) {
      Side s;
      int n = 0;
      if (std::sscanf(line.c_str(), "fs %d %d %d %d %d %d %d %d %d %d", &n, &s.r0, &s.r1, &s.r2, &s.r3, &s.kind, &s.seq,
                      &s.shot, &s.move, &s.vitality) == 10) {
        r.lines.back().side[n & 1] = s;
      }
    } else if (std::sscanf(line.c_str(), "arrival %d", &a) == 1) {
      r.arrival = a;
    } else if (std::sscanf(line.c_str(), "mark %d %n", &a, &b) == 1) {
      r.marks.emplace_back(line.substr(size_t(b)), a);
    }
  }
  return r;
}

// The first frame of `round` from `from` on where `pred` holds, or -1.
template <typename P>
int First(const RunLines& r, int round, int from, P pred) {
  for (const FrameLine& l : r.lines) {
    if (l.round == round && l.frame >= from && pred(l)) return l.frame;
  }
  return -1;
}

// Two runs of damson_fighters (the sticks' FIGHTERS.TXT, if any), the first
// dumping every `dump_every` frames into the scratch folder's frames/: both
// end well with the same hashes and reach their end. The first's output
// ("" when a run failed).
inline std::string RunTwiceOn(const testsupport::Scratch& s, int frames, int dump_every) {
  std::filesystem::create_directories(s.dir + "/frames");
  testsupport::ShellResult a, b;
  std::thread ta([&] {
    a = damsontest::RunTestModule("damson_fighters", s, "ms", frames,
                                  "--frame-hash --dump " + s.Arg("frames") + " --dump-every " + std::to_string(dump_every));
  });
  std::thread tb([&] { b = damsontest::RunTestModule("damson_fighters", s, "ms2", frames, "--frame-hash"); });
  ta.join();
  tb.join();
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  const bool done = !testsupport::Lines(a.out, "fighters done").empty();
  EXPECT_TRUE(done) << a.out.substr(0, 2000);
  return a.status == 0 && b.status == 0 && done ? a.out : std::string();
}

// The same with both sticks' FIGHTERS.TXT naming `rounds`.
inline std::string RunTwice(const testsupport::Scratch& s, const std::string& rounds, int frames, int dump_every) {
  for (const char* stick : {"ms", "ms2"}) {
    std::filesystem::create_directories(s.dir + "/" + stick);
    std::ofstream(s.dir + "/" + stick + "/FIGHTERS.TXT") << rounds;
  }
  return RunTwiceOn(s, frames, dump_every);
}

// The contact sheet of the marks' frames (`columns` wide, left in
// build/run/<run>/) against the golden `golden` (DAMSON_GOLDEN_UPDATE=1
// rewrites it).
inline void MarksSheet(const RunLines& r, const testsupport::Scratch& s, const std::string& run, int columns,
                       const std::string& golden, const char* what, int dump_every) {
  std::vector<std::string> shown;
  for (const auto& [label, frame] : r.marks) {
    EXPECT_EQ(frame % dump_every, 0) << label;
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", frame);
    shown.push_back(s.dir + "/frames" + name);
  }
  const std::string sheet_dir = testsupport::kBin + "/../run/" + run;
  std::filesystem::create_directories(sheet_dir);
  const std::string sheet = sheet_dir + "/contact_sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, columns, shown, 0, s.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/" + golden, "DAMSON_GOLDEN_UPDATE", what);
}

}  // namespace fightersrun
