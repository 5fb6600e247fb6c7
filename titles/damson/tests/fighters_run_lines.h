// The lines damson_fighters prints a frame, as the whole runs of its
// characters read them: per side "fs" (routine0-3, attack kind and
// sequence, a shot out, the command move byte, vitality), the effects the
// round counts (character 6's paths, character 10's pieces), the
// companion's arrival and the step marks; and the first frame of a round
// where a condition holds.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

}  // namespace fightersrun
