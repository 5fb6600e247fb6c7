// Wireless benchmark: link round trips per second between two console
// processes, records per second through a ring of three (each console
// sends to the next and checks what the previous one sends), and two ALDER
// and two DAMSON consoles that meet in the lobby and play one wireless game;
// the round trips and the ALDER pair both in a rendezvous folder and over
// UDP on the loopback interface.
//
// The ALDER pair is timed from what the consoles print as they go: the
// lobby until both have started the linked game (its waits follow the wall
// clock, as the consoles' time-outs need), and the game in lock-step from
// then until the first console reaches its frame limit, as game frames (new
// pictures) against the wall clock. The other console is stopped then: it
// would only wait for its silent peer. The DAMSON pair likewise, with each
// console's frames against its own processor time too.
// Runs the test module's wireless modes; prints one line per measure, and
// each measure's rounds with -v.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/support/net_consoles.h"
#include "platform/command_line.h"
#include "tests/support/temp_dir.h"
#include "titles/alder/tests/net_pads.h"
#include "titles/damson/tests/net_pads.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 3;
constexpr double kVblankHz = 59.94;

std::string Line(const std::string& out, const std::string& start) {
  size_t at = out.find(start);
  if (at == std::string::npos) return "(missing)";
  size_t end = out.find('\n', at);
  return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// What one ALDER console showed, timed by the bench.
struct Console {
  pid_t pid = -1;
  int out = -1;
  std::string pending;
  double started = -1;   // "net: linked game starts"
  double ended = -1;     // its output closed: the frame limit
  long pictures = 0;     // new pictures since the linked start
  double cpu_at_start = 0, cpu = 0;  // processor seconds, at the later start and when the first ended
};

// Processor seconds (user and system) a running process has used.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t paren = stat.rfind(')');
  if (paren == std::string::npos) return 0;
  std::istringstream rest(stat.substr(paren + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

struct PairRun {
  bool ok = false;
  double lobby = 0;        // seconds until both had started the linked game
  double lockstep = 0;     // seconds from then until the first one ended
  long frames = 0;         // the frames (new pictures) that one showed meanwhile
  double cpu[2] = {};      // each console's processor seconds meanwhile
};

pid_t Spawn(const std::vector<std::string>& args, const std::string& dir, int* out) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, (dir + "/err").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  posix_spawn_file_actions_addclose(&fa, fds[1]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  *out = fds[0];
  return pid;
}

// Reads the consoles' output as it comes, timing their lines, until `until`
// of them have ended; stops the others then.
void Watch(std::vector<Console>& c, size_t until, Clock::time_point t0,
           const std::function<void(Console&, const std::string&)>& take) {
  char buf[65536];
  for (size_t ended = 0; ended < until;) {
    std::vector<pollfd> fds;
    std::vector<Console*> of;
    for (Console& k : c) {
      if (k.out < 0) continue;
      fds.push_back(pollfd{k.out, POLLIN, 0});
      of.push_back(&k);
    }
    if (fds.empty() || poll(fds.data(), fds.size(), 60000) <= 0) break;
    for (size_t f = 0; f < fds.size(); ++f) {
      if (!(fds[f].revents & (POLLIN | POLLHUP))) continue;
      Console& k = *of[f];
      const ssize_t got = read(k.out, buf, sizeof buf);
      if (got <= 0) {
        close(k.out);
        k.out = -1;
        k.ended = Seconds(t0);
        ++ended;
        continue;
      }
      k.pending.append(buf, size_t(got));
      for (size_t nl; (nl = k.pending.find('\n')) != std::string::npos;) {
        take(k, k.pending.substr(0, nl));
        k.pending.erase(0, nl + 1);
      }
    }
  }
  for (Console& k : c) k.cpu = CpuSeconds(k.pid) - k.cpu_at_start;
  for (Console& k : c) {
    if (k.out >= 0) {
      kill(k.pid, SIGTERM);
      close(k.out);
    }
    waitpid(k.pid, nullptr, 0);
  }
}

// Module `module` (of the programs a user runs) on node `node` until
// vertical blank `vblanks`, with these pads (and `faults` from ALDER's game
// on).
Console StartConsole(const char* module, const std::string& work, int node, int vblanks, const std::string& pads,
                     const char* faults, const testsupport::Meeting& meet) {
  const std::string bin = std::string(AC_BIN_DIR) + "/" + module, disc = std::string(AC_BIN_DIR) + "/../disc";
  const std::string k = std::to_string(node);
  std::ofstream(work + "/pad" + k) << pads;
  std::vector<std::string> args = {bin,      "--headless", "--disc", disc, "--memstick", work + "/ms" + k,
                                   "--node", k,            "--input", work + "/pad" + k, "--frames",
                                   std::to_string(vblanks), "--picture-hash", "--log", "-"};
  const std::vector<std::string> net = meet.Words(size_t(node - 1));
  args.insert(args.end(), net.begin(), net.end());
  if (*faults) {
    args.push_back("--net-faults");
    args.push_back(std::string(faults) + ",from=" + std::to_string(alderrun::kInGame) + ",seed=" + k);
  }
  Console c;
  c.pid = Spawn(args, work, &c.out);
  return c;
}

// Two consoles of `module` meet in the lobby through their pads (`pads` of
// the node) and play until vertical blank `vblanks` in lock-step (with
// `faults` once both are in the game), in a rendezvous folder or, with
// `udp`, over UDP at 127.0.0.1.
PairRun LinkedPair(const char* module, const std::function<std::string(int)>& pads, const std::string& work,
                   int vblanks, const char* faults, bool udp = false) {
  pf::HostHeapScope host;
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  const testsupport::Meeting meet =
      udp ? testsupport::Meeting::Udp("127.0.0.1", 2) : testsupport::Meeting::Folder(work + "/net");
  const auto t0 = Clock::now();
  std::vector<Console> c;
  for (int n = 1; n <= 2; ++n) c.push_back(StartConsole(module, work, n, vblanks, pads(n), faults, meet));
  // The first one at its frame limit ends the game for the other.
  Watch(c, 1, t0, [&](Console& k, const std::string& line) {
    if (line == "net: linked game starts") {
      k.started = Seconds(t0);
      k.pictures = 0;
      if (c[0].started >= 0 && c[1].started >= 0) {
        for (Console& both : c) both.cpu_at_start = CpuSeconds(both.pid);
      }
    } else if (k.started >= 0 && line.rfind("picture ", 0) == 0) {
      ++k.pictures;
    }
  });
  PairRun run;
  const Console& first = c[0].ended >= 0 && (c[1].ended < 0 || c[0].ended <= c[1].ended) ? c[0] : c[1];
  if (c[0].started < 0 || c[1].started < 0 || first.ended < 0) return run;
  run.ok = true;
  run.lobby = std::max(c[0].started, c[1].started);
  run.lockstep = first.ended - run.lobby;
  run.frames = first.pictures;
  for (int i = 0; i < 2; ++i) run.cpu[i] = c[i].cpu;
  std::filesystem::remove_all(work);
  return run;
}

// One ALDER console alone, whose pads start a game of its own where the
// pair's choose wireless play, then play as the pair's do: its frames from
// the lobby's end on, against the wall clock.
PairRun AlderAlone(const std::string& work, int vblanks) {
  pf::HostHeapScope host;
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  // The start confirmation's first choice: no move down to the second.
  const std::string linked = alderrun::LinkedGamePads(1, vblanks), down = "@440\n2 down\n";
  const size_t at = linked.find(down);
  if (at == std::string::npos) return PairRun{};
  const std::string pads = linked.substr(0, at) + linked.substr(at + down.size());
  const auto t0 = Clock::now();
  std::vector<Console> c = {
      StartConsole("alder", work, 1, vblanks, pads, "", testsupport::Meeting::Folder(work + "/net"))};
  Watch(c, 1, t0, [&](Console& k, const std::string& line) {
    long n = 0, vblank = 0;
    if (std::sscanf(line.c_str(), "picture %ld %ld", &n, &vblank) != 2) return;
    if (k.started < 0 && vblank >= alderrun::kLobbyEnd) {
      k.started = Seconds(t0);
      k.cpu_at_start = CpuSeconds(k.pid);
    }
    if (k.started >= 0) ++k.pictures;
  });
  PairRun run;
  if (c[0].started < 0 || c[0].ended < 0) return run;
  run.ok = true;
  run.lockstep = c[0].ended - c[0].started;
  run.frames = c[0].pictures;
  run.cpu[0] = c[0].cpu;
  std::filesystem::remove_all(work);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  bool verbose = false;
  {
    pf::cli::Parser cli("bench_net",
                        "Measures link round trips between two console processes, records through a ring of three, "
                        "two ALDER consoles and two DAMSON consoles that meet in the lobby and play in lock-step.");
    cli.Flag("-v", verbose, "each measure's rounds too");
    if (int status; !cli.Parse(argc, argv, status)) return status;
  }
  std::string bin = std::string(AC_TEST_BIN_DIR) + "/testmod";
  std::string work = testsupport::TempDir() + "bench_net_";
  work += std::to_string(getpid());
  auto ping = testsupport::RunConsoles(bin, work, 2, "netping", 20000, "");
  std::printf("two processes, one link: %s\n", Line(ping[1].out, "link round trips").c_str());
  ping = testsupport::RunConsoles(bin, work, 2, "netping", 20000, "", "127.0.0.1");
  std::printf("two processes, one link over UDP: %s\n", Line(ping[1].out, "link round trips").c_str());
  for (const char* faults : {"", "loss=0.1"}) {
    auto ring = testsupport::RunConsoles(bin, work, 3, "netring", 200000, faults);
    bool ok = ring[0].status == 0 && ring[1].status == 0 && ring[2].status == 0;
    std::printf("three-console ring%s: %s (node 0)%s\n", *faults ? " with 10% loss" : "",
                Line(ring[0].out, "ring records per second").c_str(), ok ? "" : " FAILED");
  }
  constexpr int kVblanks = alderrun::kLobbyEnd + 7200;  // the lobby, then two minutes of play
  const auto rate = [](const PairRun& r) { return r.frames / kVblankHz / r.lockstep; };
  // The median round by its rate of play.
  const auto median = [&](std::vector<PairRun>& runs) -> const PairRun& {
    std::sort(runs.begin(), runs.end(), [&](const PairRun& a, const PairRun& b) { return rate(a) < rate(b); });
    return runs[runs.size() / 2];
  };
  for (const char* faults : {"", "loss=0.1"}) {
    for (bool udp : {false, true}) {
      std::vector<PairRun> runs;
      for (int r = 0; r < kRounds; ++r) {
        const PairRun run = LinkedPair(
            "alder", [&](int n) { return alderrun::LinkedGamePads(n, kVblanks); }, work, kVblanks, faults, udp);
        if (verbose) {
          std::printf("  round %d: lobby %.1f s, %ld frames in lock-step in %.2f s (processor %.2f s and %.2f s)%s\n",
                      r + 1, run.lobby, run.frames, run.lockstep, run.cpu[0], run.cpu[1], run.ok ? "" : " FAILED");
        }
        if (run.ok) runs.push_back(run);
      }
      const std::string with = std::string(udp ? " over UDP" : " in a folder") + (*faults ? " with 10% loss" : "");
      if (runs.size() != size_t(kRounds)) {
        std::printf("two ALDER consoles%s: FAILED (%zu of %d rounds)\n", with.c_str(), size_t(kRounds) - runs.size(),
                    kRounds);
        continue;
      }
      const PairRun& m = median(runs);
      std::printf(
          "two ALDER consoles%s: lobby %.1f s; lock-step %ld frames in %.2f s, %.1f times real time (median of %d)\n",
          with.c_str(), m.lobby, m.frames, m.lockstep, rate(m), kRounds);
    }
  }
  // DAMSON's linked match (the stand-in's figures stand, its timer runs).
  {
    constexpr int kDamsonVblanks = damsonrun::kLobbyEnd + 7200;
    std::vector<PairRun> runs;
    for (int r = 0; r < kRounds; ++r) {
      const PairRun run = LinkedPair("damson", damsonrun::LobbyPads, work, kDamsonVblanks, "");
      if (verbose) {
        std::printf("  round %d: lobby %.1f s, %ld frames in lock-step in %.2f s (processor %.2f s and %.2f s)%s\n",
                    r + 1, run.lobby, run.frames, run.lockstep, run.cpu[0], run.cpu[1], run.ok ? "" : " FAILED");
      }
      if (run.ok) runs.push_back(run);
    }
    if (runs.size() != size_t(kRounds)) {
      std::printf("two DAMSON consoles: FAILED (%zu of %d rounds)\n", size_t(kRounds) - runs.size(), kRounds);
    } else {
      const PairRun& m = median(runs);
      const double seconds = m.frames / kVblankHz;
      std::printf("two DAMSON consoles: lobby %.1f s; lock-step %ld frames in %.2f s, %.1f times real time; "
                  "processor %.2f s and %.2f s, %.0f and %.0f times real time (median of %d)\n",
                  m.lobby, m.frames, m.lockstep, rate(m), m.cpu[0], m.cpu[1], seconds / m.cpu[0],
                  seconds / m.cpu[1], kRounds);
    }
  }
  std::vector<PairRun> alone;
  for (int r = 0; r < kRounds; ++r) {
    const PairRun run = AlderAlone(work, kVblanks);
    if (verbose) {
      std::printf("  round %d: %ld frames in %.2f s (processor %.2f s)%s\n", r + 1, run.frames, run.lockstep, run.cpu[0],
                  run.ok ? "" : " FAILED");
    }
    if (run.ok) alone.push_back(run);
  }
  if (alone.size() == size_t(kRounds)) {
    const PairRun& m = median(alone);
    std::printf("one ALDER console playing the same way alone: %ld frames in %.2f s, %.1f times real time (median of %d)\n",
                m.frames, m.lockstep, rate(m), kRounds);
  } else {
    std::printf("one ALDER console playing alone: FAILED\n");
  }
  std::filesystem::remove_all(work);
  return 0;
}
