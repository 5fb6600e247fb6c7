// Whole-module runs of birch_bot, the module played by our player, who reads
// the game's state each frame (titles/birch/tests/bot_module.cpp says what
// it does, what BOT.TXT sets and what it prints), on the tests' disc.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "whole_runs.h"

namespace birchtest {

// birch_bot's options with its settings `bot` in <stick>/BOT.TXT (lines
// such as "stop_at_stage 3"); with --log - it says what it saw ("bot: ...").
// The tests' disc, or `disc` (the demo disc, for pictures).
inline std::string BotOptions(const testsupport::Scratch& s, const std::string& stick, const std::string& bot,
                              const std::string& options, const std::string& disc = {}) {
  std::filesystem::create_directories(s.dir + "/" + stick);
  std::ofstream(s.dir + "/" + stick + "/BOT.TXT") << bot;
  return "--headless --disc " + testsupport::Quoted(disc.empty() ? testsupport::kBin + "/../test_disc" : disc) +
         " --memstick " + s.Arg(stick) + " " + options;
}

inline std::string BotCommand(const testsupport::Scratch& s, const std::string& stick, const std::string& bot,
                              const std::string& options, const std::string& disc = {}) {
  return testsupport::Quoted(testsupport::kTestBin + "/birch_bot") + " " + BotOptions(s, stick, bot, options, disc);
}

// The frame of the first bot line that starts with `what` ("stage 2 round
// 1", "game over"), -1 when there is none.
inline int BotFrame(const std::string& out, const std::string& what) {
  for (const std::string& line : testsupport::Lines(out, "bot:")) {
    const size_t at = line.find(" at ");
    if (line.rfind(what, 0) == 0 && at != std::string::npos) return std::atoi(line.c_str() + at + 4);
  }
  return -1;
}

}  // namespace birchtest
