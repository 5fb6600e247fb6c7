// A headless run of one of DAMSON's test modules on the tests' disc, for the
// whole-run tests of damson_frame_test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "whole_runs.h"

namespace damsontest {

// `module` (a test module's name) for `frames` vertical blanks with the
// memory stick `stick` in the scratch folder (made when missing) and the
// options `more`; its error output in the folder's stderr_<stick>.txt.
inline testsupport::ShellResult RunTestModule(const std::string& module, const testsupport::Scratch& s,
                                              const std::string& stick, int frames, const std::string& more) {
  std::filesystem::create_directories(s.dir + "/" + stick);
  return testsupport::RunShell(testsupport::Quoted(testsupport::kTestBin + "/" + module) + " --headless --disc " +
                                   testsupport::Quoted(testsupport::kBin + "/../test_disc") + " --memstick " +
                                   s.Arg(stick) + " --frames " + std::to_string(frames) + " " + more,
                               s.dir + "/stderr_" + stick + ".txt");
}

// Two runs of `module` side by side, the second dumping every `dump_every`
// frames into the folder's frames/: both end well, each frame has its hash
// and the two runs' hashes are the same. The frame of the module's
// "<tag> scene F" line, or -1 (reported) when it printed none.
struct TwoRuns {
  std::vector<std::string> hashes;
  int scene = -1;
};
inline TwoRuns RunTwiceToTheScene(const std::string& module, const testsupport::Scratch& s, int frames,
                                  int dump_every, const std::string& tag) {
  std::filesystem::create_directories(s.dir + "/frames");
  testsupport::ShellResult a, b;
  std::thread ta([&] { a = RunTestModule(module, s, "ms", frames, "--frame-hash"); });
  std::thread tb([&] {
    b = RunTestModule(module, s, "ms2", frames,
                      "--dump " + s.Arg("frames") + " --dump-every " + std::to_string(dump_every) + " --frame-hash");
  });
  ta.join();
  tb.join();
  TwoRuns r;
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(b.status, 0) << b.err;
  r.hashes = testsupport::FrameHashes(a.out);
  EXPECT_EQ(r.hashes.size(), size_t(frames));
  EXPECT_EQ(r.hashes, testsupport::FrameHashes(b.out)) << "two runs differ";
  const std::vector<std::string> lines = testsupport::Lines(a.out, tag);
  EXPECT_EQ(lines.size(), 1u) << a.out.substr(0, 400);
  if (lines.size() != 1 || std::sscanf(lines[0].c_str(), "scene %d", &r.scene) != 1) r.scene = -1;
  if (r.hashes.size() != size_t(frames)) r.scene = -1;
  return r;
}

// Two runs of `module` side by side, the second also dumping into the
// folder's frames/ with the options `dump`: both end well and show the same
// frames. The first run's result.
inline testsupport::ShellResult RunTwiceTheSame(const std::string& module, const testsupport::Scratch& s, int frames,
                                                const std::string& dump) {
  std::filesystem::create_directories(s.dir + "/frames");
  testsupport::ShellResult a, b;
  std::thread ta([&] { a = RunTestModule(module, s, "ms", frames, "--frame-hash"); });
  std::thread tb([&] { b = RunTestModule(module, s, "ms2", frames, "--frame-hash --dump " + s.Arg("frames") + " " + dump); });
  ta.join();
  tb.join();
  EXPECT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  return a;
}

// A contact sheet of the frames the folder's frames/ holds from `first` to
// before `end`, every `step`th, left in build/run/<name>/contact_sheet.png.
inline void RunContactSheet(const testsupport::Scratch& s, int first, int end, int step, const std::string& name) {
  std::vector<std::string> sheet;
  for (int f = first; f < end; f += step) {
    char file[64];
    std::snprintf(file, sizeof file, "/frames/frame_%06d.png", f);
    sheet.push_back(s.dir + file);
  }
  const std::string dir = testsupport::kBin + "/../run/" + name;
  std::filesystem::create_directories(dir);
  EXPECT_EQ(testsupport::ContactSheet(dir + "/contact_sheet.png", 10, sheet, 0, s.dir + "/sheet.txt"), 0);
}

}  // namespace damsontest
