// Pad scripts of two ALDER consoles that start one wireless game as players
// do (node 1 hosts, node 2 joins), for runs of two console processes.
#pragma once

#include <sstream>
#include <string>

namespace alderrun {

// The vertical blank of the lobby's last press (the linked game starts at
// about 1300).
inline constexpr int kLobbyEnd = 2000;
// Both consoles are in the game by then, even on a loaded machine, where the
// lobby's waits in wall time take more vertical blanks: where datagram loss
// may start.
inline constexpr int kInGame = kLobbyEnd + 1000;

// From power-on to the linked game: START on the title twice, the start
// confirmation's second choice (wireless play), then on the entry screen
// the host picks hosting, keeps the options, lets the client in (left moves
// to yes) and starts; the client picks joining and asks the first host
// listed. The client rests a while once it has picked joining, so that its
// host list shows the host before it asks. Ends at `@kLobbyEnd`.
inline std::string LobbyPads(int node) {
  std::ostringstream o;
  o << "@200\n3 start\n@400\n3 start\n@440\n2 down\n@460\n2 cross\n@560\n";
  for (int v = 560; v < kLobbyEnd; v += 12) {
    if (node == 2 && v == 572) {
      o << "@740\n";
      v = 740;
    }
    o << (node == 1 ? "2 left\n4\n2 cross\n4\n" : "2 down\n4\n2 cross\n4\n");
  }
  o << "@" << kLobbyEnd << "\n";
  return o.str();
}

// The lobby, then a pattern of moves and shots until `vblanks`. No up or
// down in play: a player asked to join again after losing the last ship
// answers with the first choice, so the game goes on.
inline std::string LinkedGamePads(int node, int vblanks) {
  const char* ahead = node == 1 ? "right" : "left";
  const char* back = node == 1 ? "left" : "right";
  std::ostringstream o;
  o << LobbyPads(node);
  for (int v = kLobbyEnd; v < vblanks; v += 160)
    o << "40 " << ahead << " cross\n40 " << back << "\n40 cross\n40 " << back << " cross\n";
  return o.str();
}

}  // namespace alderrun
