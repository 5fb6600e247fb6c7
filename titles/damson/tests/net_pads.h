// Pad scripts of two DAMSON consoles that meet on the wireless entry screen
// the module starts on, as players do (node 1 hosts, node 2 joins), for runs
// of two console processes.
#pragma once

#include <sstream>
#include <string>

namespace damsonrun {

// The vertical blank by which the pads have done their part in the lobby;
// the consoles meet at about 900 on an idle machine, later on a busy one,
// whose lobby waits in wall time take more blanks.
inline constexpr int kLobbyEnd = 2400;

// From power-on, on the entry screen: the host picks hosting, moves the
// first option row to the left (TIME LIMIT to OFF, when the screen is
// upright) and keeps the options, then lets the client in (left moves to
// yes) and starts; the client picks joining and asks the first host listed,
// resting a while first so that its list shows the host. Ends at
// `kLobbyEnd`.
inline std::string LobbyPads(int node) {
  std::ostringstream o;
  o << "@200\n";
  int v = 300;
  if (node == 1) {
    o << "2 cross\n@250\n2 left\n@270\n2 cross\n@300\n";
  } else {
    o << "@400\n";
    v = 400;
  }
  for (; v + 12 <= kLobbyEnd; v += 12) o << (node == 1 ? "2 left\n4\n2 cross\n4\n" : "2 down\n4\n2 cross\n4\n");
  o << "@" << kLobbyEnd << "\n";
  return o.str();
}

// The linked match's select from vertical blank `from` on (the select
// waits for its sides): node 2 moves right into the next page and back,
// both pick (node 2 the character node 1 took, so it gets the other
// colour), then node 1 moves to the game speed and raises it by two, to the
// rounds and lowers them to one, and starts the match. Each press is held
// a while so that a frame the exchange holds does not swallow it. Ends some
// 540 blanks later; the fight begins some 460 frames after the START.
inline std::string SelectPads(int node, int from) {
  std::ostringstream o;
  const auto press = [&](int at, const char* button) { o << "@" << from + at << "\n8 " << button << "\n"; };
  if (node == 2) {
    press(0, "up");     // side 1 from character 4 to 0's row
    press(40, "right");
    press(80, "left");
    press(120, "cross");
  } else {
    press(120, "cross");
    press(340, "down");   // the game speed
    press(370, "right");
    press(400, "right");
    press(430, "down");   // the time limit
    press(460, "down");   // the rounds
    press(490, "left");
    press(530, "start");
  }
  return o.str();
}

}  // namespace damsonrun
