// The runs of two linked consoles of SEQUOIA's program's tests' module of
// wireless play (sequoia_net, ginkgo_net): the lobby's pad script of each
// node, and a console's command.
#pragma once

#include <sstream>
#include <string>

#include "net_consoles.h"
#include "whole_runs.h"

namespace seqnet {

inline constexpr int kLobbyEnd = 2400;

inline std::string Pads(int node) {
  std::ostringstream o;
  o << "@300\n3 start\n@340\n3 down\n@360\n3 cross\n";
  int v = 620;
  // The host moves the level to Hard and keeps the rules, then lets the
  // client in and starts; the client joins and asks the first host listed.
  if (node == 1) o << "@480\n2 cross\n@560\n2 right\n@580\n2 cross\n@620\n";
  else o << "@520\n2 down\n@540\n2 cross\n@620\n";
  for (; v + 12 <= kLobbyEnd; v += 12) o << (node == 1 ? "2 left\n4\n2 cross\n4\n" : "2 down\n4\n2 cross\n4\n");
  o << "@" << kLobbyEnd << "\n";
  return o.str();
}

// Console n's command: with the pad script pad<n>, or (`live`) with the
// script on its stick that it plays itself before it plays the game.
inline std::string Console(const testsupport::Scratch& s, const std::string& module, int n, int frames,
                           const testsupport::Meeting& meet, bool live = false) {
  const std::string k = std::to_string(n);
  const std::string disc = testsupport::kBin + "/../test_disc";
  return "( timeout -s KILL 300 " + testsupport::Quoted(testsupport::kTestBin + "/" + module) + " --headless --disc " +
         testsupport::Quoted(disc) + " --memstick " + s.Arg("ms" + k) + meet.Options(size_t(n - 1)) + " --node " + k +
         (live ? std::string() : " --input " + s.Arg("pad" + k)) + " --frames " + std::to_string(frames) +
         " --picture-hash --log - >" + s.Arg("out" + k) + " 2>" + s.Arg("err" + k) + " & echo $! >" +
         s.Arg("pid" + k) + "; wait $!; echo $? >" + s.Arg("status" + k) + " )";
}

}  // namespace seqnet
