// What KAURI's whole-module runs share: the demo disc and the goldens, a
// run of the kauri module or of kauri_driven (its driver's steps and the
// pad's script), a dumped frame, the state lines, the shell's questions
// after a game and the checkpoint's question at a new area.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "whole_runs.h"

namespace kauriruns {

using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

inline const std::string kDisc = kBin + "/../disc";
inline const std::string kGoldens = AC_GOLDEN_DIR;

inline void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

inline testsupport::ShellResult RunModule(const Scratch& s, const std::string& module, const std::string& disc,
                                          const std::string& options) {
  return testsupport::RunShell(Quoted(module) + " --headless --disc " + Quoted(disc) + " --memstick " + s.Arg("ms") +
                                   " " + options,
                               s.dir + "/stderr.txt");
}

inline std::string Frame(const Scratch& s, const std::string& folder, int n) {
  char name[40];
  std::snprintf(name, sizeof name, "/frame_%06d.png", n);
  return s.dir + "/" + folder + name;
}

// A run of kauri_driven with the driver's steps and the pads' script; its
// output.
inline std::string Driven(const Scratch& s, const std::string& drive, const std::string& input,
                          const std::string& options) {
  WriteText(s.dir + "/ms/DRIVE.TXT", drive);
  WriteText(s.dir + "/input.txt", input);
  const testsupport::ShellResult r =
      RunModule(s, kTestBin + "/kauri_driven", kDisc, "--input " + s.Arg("input.txt") + " " + options);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

// The state lines' sub-mode and main mode at the frames asked for.
inline std::vector<std::string> States(const std::string& out) {
  std::vector<std::string> v;
  for (const std::string& line : Lines(out, "state")) v.push_back(line.substr(0, line.find(" index")));
  return v;
}

// A field of a play line ("map", "score" ...).
inline std::string Field(const std::string& line, const std::string& name) {
  const size_t at = line.find(" " + name + "=");
  if (at == std::string::npos) return "";
  const size_t from = at + name.size() + 2;
  return line.substr(from, line.find(' ', from) - from);
}

// The shell's questions after a game when no save data is found: its
// results (START), then no new save data, give up saving, sure.
inline std::string EndScreensAnswers(int from) {
  const auto at = [from](int f) { return "@" + std::to_string(from + f) + "\n"; };
  return at(0) + "3 start\n" + at(200) + "3 cross\n" + at(260) + "3 left\n" + at(270) + "3 cross\n" + at(320) +
         "3 left\n" + at(330) + "3 cross\n" + at(400) + "3 cross\n";
}

// The checkpoint's question at a new area with none on the stick yet: yes
// (right onto it, cross), which saves it.
inline std::string CheckpointAnswer(int at) {
  return "@" + std::to_string(at) + "\n2 right\n@" + std::to_string(at + 10) + "\n2 cross\n";
}

}  // namespace kauriruns
