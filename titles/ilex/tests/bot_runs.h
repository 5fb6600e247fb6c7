// What the whole runs of ilex_bot share: one run on a fresh memory stick
// and what he said in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "whole_runs.h"

namespace botruns {

inline const std::string kDisc = testsupport::kBin + "/../disc";

struct BotRun {
  std::vector<std::string> said;   // "WHAT FRAME ..." without the prefix
  std::vector<std::string> hashes;
};

// One run of the bot on a fresh memory stick with `asks` as its BOT.TXT.
inline BotRun RunBot(const testsupport::Scratch& s, const std::string& asks, int frames, const std::string& dump = "") {
  std::filesystem::remove_all(s.dir + "/ms");
  std::filesystem::create_directories(s.dir + "/ms");
  std::ofstream(s.dir + "/ms/BOT.TXT") << asks;
  const testsupport::ShellResult r = testsupport::RunShell(
      testsupport::Quoted(testsupport::kTestBin + "/ilex_bot") + " --headless --disc " + testsupport::Quoted(kDisc) + " --memstick " + s.Arg("ms") +
          " --frames " + std::to_string(frames) + " --frame-hash --log -" + dump,
      s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ((r.out + r.err).find("error:"), std::string::npos) << r.out + r.err;
  return {testsupport::Lines(r.out, "ilex_bot:"), testsupport::FrameHashes(r.out)};
}

// The lines that begin with `what`, in order.
inline std::vector<std::string> Said(const BotRun& run, const std::string& what) {
  std::vector<std::string> v;
  for (const std::string& l : run.said)
    if (l.rfind(what + " ", 0) == 0) v.push_back(l);
  return v;
}
// The frame of the first line that begins with `what` (after `from`).
inline int FirstFrame(const BotRun& run, const std::string& what, int from = 0) {
  for (const std::string& l : run.said) {
    if (l.rfind(what + " ", 0) != 0) continue;
    const int f = std::stoi(l.substr(what.size() + 1));
    if (f >= from) return f;
  }
  return -1;
}

}  // namespace botruns
