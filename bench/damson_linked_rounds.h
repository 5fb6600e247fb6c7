// Two linked DAMSON consoles for bench_damson: processes of the tests'
// damson_net (the host, node 1) and damson_net_normal (the client, node 2)
// meeting in a rendezvous folder of their own and playing a whole linked
// match through the tests' scripted players (ms0:/PLAY.TXT). Each round of
// each console is timed from what the console prints: its new pictures from
// the round's fight line to its round-over line, against the processor time
// the console's threads took meanwhile (the scheduler's nanoseconds from
// /proc at its ticks, clock ticks where those are not kept), so that the other console's
// waits and the lobby's wall-clock waits are left out. The match is played
// several times, each in fresh processes, and each console's round is
// reported by its best and its slowest run, and by the sum of its five-second
// stretches' best runs.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/temp_dir.h"
#include "titles/damson/tests/net_pads.h"

extern char** environ;

namespace damsonbench {

// The process's processor time by its clock ticks (user and system).
inline double ProcessTicksSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t paren = stat.rfind(')');
  if (paren == std::string::npos) return 0;
  std::istringstream rest(stat.substr(paren + 2));
  std::string field;
  unsigned long long ticks = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stoull(field);
  }
  return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// The process's processor time: the scheduler's run time of each of its
// threads in nanoseconds (a round lasts a few hundred milliseconds, which
// clock ticks of 10 ms measure to a few per cent only); the ticks when the
// kernel keeps no such numbers. A thread that ended meanwhile is not
// counted, so a round is timed only by threads that outlive it (the
// console's threads live as long as the module).
inline double ProcessSeconds(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  unsigned long long ns = 0;
  bool any = false;
  for (const auto& t : std::filesystem::directory_iterator(tasks, ec)) {
    std::ifstream in(t.path() / "schedstat");
    unsigned long long run = 0;
    if (in >> run) {
      ns += run;
      any = any || run > 0;
    }
  }
  return any ? double(ns) * 1e-9 : ProcessTicksSeconds(pid);
}

struct LinkedConsole {
  pid_t pid = -1;
  int out = -1;
  std::string pending;
  long pictures = 0;
  bool done = false;
  // Per round: the pictures at its fight and at its end.
  struct Round {
    long from = -1, to = -1;
  };
  std::vector<Round> rounds;
  // The kernel brings a running thread's run time up to date at its
  // scheduler's ticks only (4 ms here), so the time read while a console
  // runs is up to a tick old: the console's time is known at the ticks. A
  // tick fell between two reads of the pipe (about a millisecond apart)
  // when the time read changed; the console had then shown about the mean
  // of the two reads' pictures. These points, from the linked start on.
  struct Sample {
    double pictures;
    double cpu;
  };
  std::vector<Sample> samples;
  long read_pictures = 0;  // at the last read
  double read_cpu = -1;
};

// After a read of the console's pipe: a point where its time moved on.
inline void TakeSample(LinkedConsole& c) {
  const double cpu = ProcessSeconds(c.pid);
  if (cpu != c.read_cpu) c.samples.push_back({0.5 * double(c.read_pictures + c.pictures), cpu});
  c.read_pictures = c.pictures;
  c.read_cpu = cpu;
}

// The console's processor seconds when it had shown `pictures`, between the
// points either side of it.
inline double CpuAtPicture(const std::vector<LinkedConsole::Sample>& s, long pictures) {
  const double p = double(pictures);
  const auto after = std::lower_bound(s.begin(), s.end(), p,
                                      [](const LinkedConsole::Sample& k, double at) { return k.pictures < at; });
  if (after == s.end()) return s.empty() ? 0.0 : s.back().cpu;
  if (after == s.begin() || after->pictures == p) return after->cpu;
  const auto before = after - 1;
  return before->cpu + (after->cpu - before->cpu) * (p - before->pictures) / (after->pictures - before->pictures);
}

// The processor seconds of pictures `from` to `to`.
inline double CpuSeconds(const LinkedConsole& c, long from, long to) {
  return CpuAtPicture(c.samples, to) - CpuAtPicture(c.samples, from);
}

// The processor seconds of a round's stretches of `frames` pictures each
// (the last one shorter).
inline std::vector<double> StretchSeconds(const LinkedConsole& c, const LinkedConsole::Round& r, long frames) {
  std::vector<double> seconds;
  for (long at = r.from; at < r.to; at += frames) seconds.push_back(CpuSeconds(c, at, std::min(at + frames, r.to)));
  return seconds;
}

// One console of `module` on `node`, its standard output a pipe.
inline LinkedConsole StartLinked(const std::string& module, const std::string& dir, int node, int vblanks) {
  const std::string k = std::to_string(node);
  std::vector<std::string> args = {std::string(AC_TEST_BIN_DIR) + "/" + module,
                                   "--headless", "--disc", std::string(AC_BIN_DIR) + "/../disc", "--memstick",
                                   dir + "/ms" + k, "--net", dir + "/net", "--node", k, "--input", dir + "/pad" + k,
                                   "--frames", std::to_string(vblanks), "--picture-hash", "--log", "-"};
  int fds[2];
  LinkedConsole c;
  if (pipe(fds) != 0) return c;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, (dir + "/err" + k).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  posix_spawn_file_actions_addclose(&fa, fds[1]);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&c.pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  c.out = fds[0];
  return c;
}

// A line of the console's output: pictures counted, rounds timed.
inline void TakeLine(LinkedConsole& c, const std::string& line) {
  if (line == "net: linked game starts") {
    c.pictures = c.read_pictures = 0;
    c.samples.clear();
  }
  if (line.rfind("picture ", 0) == 0) ++c.pictures;
  if (line.rfind("net play: ", 0) != 0) return;
  if (line.find(": fight, ") != std::string::npos) {
    c.rounds.push_back({c.pictures, -1});
  } else if (line.find(": round over") != std::string::npos && !c.rounds.empty()) {
    c.rounds.back().to = c.pictures;
  } else if (line.find("match over") != std::string::npos) {
    c.done = true;
  }
}

// One match of PLAY.TXT `play` ("C0 V0 C1 V1 [speed N]") on the two
// consoles, each console's rounds timed; empty when it could not start.
inline std::vector<LinkedConsole> LinkedMatch(const std::string& play) {
  const std::string dir = testsupport::MakeTempDir("bench_damson_net_");
  if (dir.empty()) return {};
  constexpr int kVblanks = 40000;
  for (int n : {1, 2}) {
    const std::string k = std::to_string(n);
    std::filesystem::create_directories(dir + "/ms" + k);
    std::ofstream(dir + "/ms" + k + "/PLAY.TXT") << play << "\n";
    std::ofstream(dir + "/pad" + k) << damsonrun::LobbyPads(n);
  }
  std::vector<LinkedConsole> c;
  c.push_back(StartLinked("damson_net", dir, 1, kVblanks));
  // The client once the host is on the air, as the tests start them.
  for (int i = 0; i < 1200 && !std::filesystem::exists(dir + "/net/n1.sock"); ++i) usleep(50000);
  c.push_back(StartLinked("damson_net_normal", dir, 2, kVblanks));
  char buf[65536];
  while (!(c[0].done && c[1].done)) {
    std::vector<pollfd> fds;
    for (LinkedConsole& k : c) fds.push_back(pollfd{k.out, POLLIN, 0});
    if (poll(fds.data(), fds.size(), 60000) <= 0) break;
    bool ended = false;
    for (size_t i = 0; i < c.size(); ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t got = read(c[i].out, buf, sizeof buf);
      if (got <= 0) {
        ended = true;
        continue;
      }
      c[i].pending.append(buf, size_t(got));
      for (size_t nl; (nl = c[i].pending.find('\n')) != std::string::npos;) {
        TakeLine(c[i], c[i].pending.substr(0, nl));
        c[i].pending.erase(0, nl + 1);
      }
      TakeSample(c[i]);
    }
    if (ended) break;
    // Lines gather in the pipes for a millisecond: a console whose line
    // finds its pipe empty wakes this reader, a cost of the bench's own (a
    // few per cent of a linked console's frame) that a console writing to a
    // terminal or a file does not pay. A tick's point is placed to within
    // half the pictures of a millisecond, so a round of a few hundred
    // milliseconds' processor time is timed to well under one per cent.
    usleep(1000);
  }
  for (LinkedConsole& k : c) {
    if (k.pid > 0) kill(k.pid, SIGTERM);
    if (k.out >= 0) close(k.out);
    if (k.pid > 0) waitpid(k.pid, nullptr, 0);
  }
  std::filesystem::remove_all(dir);
  return c;
}

// The match of `play` played `matches` times, each console's rounds printed
// by their best and slowest run against the console's processor time, `what`
// naming the match. False when a match did not come to its end, or played
// other rounds than the first (the match is the same each time).
inline bool LinkedRounds(const std::string& play, const std::string& what, int matches = 5) {
  // A round's stretches of five seconds of play: the machine's other loads
  // slow a console in bursts of a fraction of a second (on one processor,
  // with no switch, migration or fault in the round: from outside this
  // system), so each stretch's best run of the matches says more of the
  // round's own cost than the best whole run does.
  constexpr long kStretch = 300;
  struct Seen {
    long frames = -1;
    double best = 0, slowest = 0;
    std::vector<double> stretches;  // each stretch's fewest seconds
    double StretchesX() const {
      double sum = 0;
      for (double t : stretches) sum += t;
      return sum > 0 ? double(frames) / 60.0 / sum : 0.0;
    }
  };
  size_t rounds = 0;
  std::vector<std::vector<Seen>> seen(2);
  int ended = 0;
  bool ok = true;
  for (int m = 0; m < matches; ++m) {
    const std::vector<LinkedConsole> c = LinkedMatch(play);
    bool match_ok = c.size() == 2 && !c[0].rounds.empty();
    if (match_ok && rounds == 0) {
      rounds = c[0].rounds.size();
      for (std::vector<Seen>& s : seen) s.resize(rounds);
    }
    for (size_t i = 0; match_ok && i < c.size(); ++i) {
      match_ok = c[i].done && c[i].rounds.size() == rounds;
    }
    ok = ok && match_ok;
    if (!match_ok) continue;
    ++ended;
    for (size_t i = 0; i < 2; ++i) {
      for (size_t r = 0; r < rounds; ++r) {
        const LinkedConsole::Round& k = c[i].rounds[r];
        const double seconds = CpuSeconds(c[i], k.from, k.to);
        const double x = seconds > 0 ? double(k.to - k.from) / 60.0 / seconds : 0.0;
        Seen& s = seen[i][r];
        if (s.frames >= 0 && s.frames != k.to - k.from) ok = false;  // not the same match
        s.frames = k.to - k.from;
        s.best = std::max(s.best, x);
        s.slowest = s.slowest == 0 ? x : std::min(s.slowest, x);
        const std::vector<double> t = StretchSeconds(c[i], k, kStretch);
        if (s.stretches.empty()) s.stretches = t;
        for (size_t j = 0; j < t.size() && j < s.stretches.size(); ++j) s.stretches[j] = std::min(s.stretches[j], t[j]);
      }
    }
  }
  const char* const names[2] = {"the DAMSON host", "the NORMAL client"};
  for (size_t i = 0; i < 2; ++i) {
    std::string each;
    for (const Seen& s : seen[i]) {
      char part[128];
      std::snprintf(part, sizeof part, "%s%ld frames %.0fx (slowest %.0fx; each 5 s stretch's best %.0fx)",
                    each.empty() ? "" : "; ", s.frames, s.best, s.slowest, s.StretchesX());
      each += part;
    }
    std::printf("damson: %s, %s, each round against its processor time, best of %d matches: %s%s\n", what.c_str(),
                names[i], ended, each.c_str(), ok ? "" : " (FAILED: a match did not end, or not as the others)");
  }
  return ok;
}

}  // namespace damsonbench
