// The whole runs' lines of a game: what the player of ours and the game
// program said ("bot: " and "sequoia: " taken off; the program's event
// lines left out), and the search along them.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace seqtest {

inline std::vector<std::string> GameLines(const std::string& out) {
  std::vector<std::string> v;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("bot: ", 0) == 0) v.push_back(line.substr(5));
    else if (line.rfind("sequoia: ", 0) == 0 && line.find("event ") == std::string::npos) v.push_back(line.substr(9));
  }
  return v;
}

// The first line from `from` on that begins with `what`; lines.size() when
// none does.
inline size_t Next(const std::vector<std::string>& lines, const std::string& what, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(what, 0) == 0) return i;
  return lines.size();
}

}  // namespace seqtest
