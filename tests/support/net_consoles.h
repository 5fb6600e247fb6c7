// Runs consoles as processes of the test module, side by side, meeting in a
// rendezvous folder of their own or over UDP on the loopback interface: for
// the wireless tests and benchmark.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/memory_map.h"
#include "shell_run.h"

namespace testsupport {

struct ConsoleRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// `n` UDP ports of this machine that are free now, for IPv6 and IPv4 alike:
// the system picks them (port 0), so tests running side by side never take
// the same ones.
inline std::vector<int> FreeUdpPorts(int n) {
  std::vector<int> fds, ports;
  for (int i = 0; i < n; ++i) {
    int fd = socket(AF_INET6, SOCK_DGRAM, 0);
    sockaddr_storage a{};
    socklen_t alen = 0;
    if (fd >= 0) {
      int off = 0;
      setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
      auto& a6 = reinterpret_cast<sockaddr_in6&>(a);
      a6.sin6_family = AF_INET6;
      a6.sin6_addr = in6addr_any;
      alen = sizeof a6;
    } else {
      fd = socket(AF_INET, SOCK_DGRAM, 0);
      auto& a4 = reinterpret_cast<sockaddr_in&>(a);
      a4.sin_family = AF_INET;
      alen = sizeof a4;
    }
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), alen) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &alen) != 0) {
      if (fd >= 0) close(fd);
      break;
    }
    fds.push_back(fd);
    ports.push_back(ntohs(a.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(a).sin6_port
                                                  : reinterpret_cast<sockaddr_in&>(a).sin_port));
  }
  for (int fd : fds) close(fd);
  return ports;
}

// Whether this machine has the IPv6 loopback address, ::1.
inline bool HasIpv6Loopback() {
  const int fd = socket(AF_INET6, SOCK_DGRAM, 0);
  if (fd < 0) return false;
  sockaddr_in6 a{};
  a.sin6_family = AF_INET6;
  a.sin6_addr = in6addr_loopback;
  const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(fd);
  return ok;
}

// Where consoles meet: `udp_host` empty, the rendezvous folder `dir`;
// else over UDP on this machine's loopback address `udp_host` ("127.0.0.1",
// "[::1]"), console k on ports[k], naming all the others.
struct Meeting {
  std::string dir;
  std::string udp_host;
  std::vector<int> ports;

  static Meeting Folder(const std::string& dir) { return Meeting{dir, "", {}}; }
  static Meeting Udp(const std::string& host, int consoles) { return Meeting{"", host, FreeUdpPorts(consoles)}; }
  bool udp() const { return !udp_host.empty(); }
  // The options of console k, word by word.
  std::vector<std::string> Words(size_t k) const {
    if (!udp()) return {"--net", dir};
    std::vector<std::string> w = {"--net", "udp:" + std::to_string(ports.at(k))};
    for (size_t i = 0; i < ports.size(); ++i) {
      if (i != k) w.insert(w.end(), {"--net-peer", udp_host + ":" + std::to_string(ports[i])});
    }
    return w;
  }
  // The same as words of a shell command, each after a space.
  std::string Options(size_t k) const {
    std::string o;
    for (const std::string& w : Words(k)) {
      o += ' ';
      o += Quoted(w);
    }
    return o;
  }
  // A shell test that holds once node `node` is on the air: its socket is in
  // the folder, or (over UDP) its log `out` says so.
  std::string OnTheAir(int node, const std::string& out) const {
    const std::string n = std::to_string(node);
    if (!udp()) return "[ -S " + Quoted(dir + "/n" + n + ".sock") + " ]";
    return "grep -q '^net: node " + n + " on the air' " + Quoted(out) + " 2>/dev/null";
  }
};

// Starts `nodes` consoles (nodes 0..nodes-1) of `bin` in `mode` with its
// count, each with `faults` (may be empty), meeting in a rendezvous folder
// of their own or, with `udp_host`, over UDP there; waits for all of them
// and returns what each printed and its exit status. `work` is a fresh
// folder.
inline std::vector<ConsoleRun> RunConsoles(const std::string& bin, const std::string& work, int nodes,
                                           const std::string& mode, int count, const std::string& faults,
                                           const std::string& udp_host = "") {
  pf::HostHeapScope host;
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work + "/disc");
  {
    std::ofstream args(work + "/args", std::ios::binary);
    args << mode << '\0' << count;
  }
  const Meeting meet = udp_host.empty() ? Meeting::Folder("net") : Meeting::Udp(udp_host, nodes);
  std::ostringstream cmd;
  cmd << "cd " << Quoted(work) << " && {";
  for (int n = 0; n < nodes; ++n) {
    const std::string k = std::to_string(n);
    cmd << " ( timeout 300 " << Quoted(bin) << " --headless --disc disc --memstick ms" << k << meet.Options(size_t(n))
        << " --node " << k << " --args args";
    if (!faults.empty()) cmd << " --net-faults " << faults;
    cmd << " >out" << k << " 2>err" << k << "; echo $? >status" << k << " ) &";
  }
  cmd << " wait; }";
  std::vector<ConsoleRun> runs(static_cast<size_t>(nodes));
  if (std::system(cmd.str().c_str()) != 0) return runs;
  for (int n = 0; n < nodes; ++n) {
    std::string s = std::to_string(n);
    runs[size_t(n)].out = ReadWhole(work + "/out" + s);
    runs[size_t(n)].err = ReadWhole(work + "/err" + s);
    std::string st = ReadWhole(work + "/status" + s);
    runs[size_t(n)].status = st.empty() ? -1 : std::stoi(st);
  }
  return runs;
}

// The shell command that waits (two minutes at most) until node `node` of
// `dir` (its output in out<node>, the process id of its time limit in
// pid<node>) has shown `pictures` pictures of the linked game, then kills
// that console.
inline std::string KillOnceShown(const std::string& dir, int node, int pictures) {
  const std::string n = std::to_string(node), script = dir + "/shown" + n;
  {
    std::ofstream awk(script);
    awk << "/^net: linked game starts$/ { on = 1 }\n"
           "on && /^picture / { k++ }\n"
           "END { exit k < "
        << pictures << " }\n";
  }
  return "for i in $(seq 2400); do awk -f " + Quoted(script) + " " + Quoted(dir + "/out" + n) +
         " 2>/dev/null && break; sleep 0.05; done; pkill -KILL -P \"$(cat " + Quoted(dir + "/pid" + n) + ")\"";
}

// What the wireless layer complained of on a console's standard error (a
// node claimed twice, a peer that is the console itself, a port it could
// not take): its lines, or nothing.
inline std::string NetComplaints(const std::string& err) {
  std::istringstream in(err);
  std::string said;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("net: ", 0) == 0 || line.find(": net: ") != std::string::npos) said += line + "\n";
  }
  return said;
}

// What one console of a linked game printed with --picture-hash --log -
// (files out<node>, err<node> and status<node> of `dir`): each new picture
// and the wireless layer's events. Pictures and events count from the
// linked game's start; an event's place is the number of pictures shown
// before it.
struct NetPicture {
  long vblank = 0;
  std::string hash;
  bool window = false;  // a window of that console's own was on it
};

struct NodeRun {
  int status = -1;
  std::string out, err;
  bool started = false;
  long lost = -1;  // the link-loss window, and its message
  long lost_message = -1;
  long end = -1;  // the linked game's end
  std::vector<NetPicture> pictures;
  // The vertical blank of the first picture at or after place `at`.
  long VblankAt(long at) const { return at < long(pictures.size()) ? pictures[size_t(at)].vblank : -1; }
  // The pictures it showed before it saw its peer go or its linked game end.
  long Shown() const {
    long stop = long(pictures.size());
    if (lost >= 0) stop = std::min(stop, lost);
    if (end >= 0) stop = std::min(stop, end);
    return stop;
  }
};

// What kept a console from playing a linked game to its frame limit
// untroubled (an exit status, the wireless layer's complaints, no linked
// start), or nothing.
inline std::string LinkedRunTrouble(const NodeRun& r) {
  if (r.status != 0) return "status " + std::to_string(r.status) + "\n" + r.err;
  if (!NetComplaints(r.err).empty()) return NetComplaints(r.err);
  if (!r.started) return "no linked start\n" + r.out.substr(0, 2000);
  return "";
}

inline NodeRun ReadNodeRun(const std::string& dir, int node) {
  NodeRun r;
  const std::string n = std::to_string(node);
  r.out = testsupport::ReadWhole(dir + "/out" + n);
  r.err = testsupport::ReadWhole(dir + "/err" + n);
  const std::string st = testsupport::ReadWhole(dir + "/status" + n);
  r.status = st.empty() ? -1 : std::atoi(st.c_str());
  // A window's last step may be on the picture after it has gone.
  bool window = false, closing = false;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    const long place = long(r.pictures.size());
    int message = 0;
    if (line == "net: linked game starts") {
      r.started = true;
      r.pictures.clear();
    } else if (line == "net: notice opens") {
      window = true;
    } else if (std::sscanf(line.c_str(), "net: link lost, message %d", &message) == 1) {
      window = true;
      if (r.lost < 0) {
        r.lost = place;
        r.lost_message = message;
      }
    } else if (line.rfind("net: ", 0) == 0 && line.ends_with(" closed")) {
      window = false;
      closing = true;
    } else if (line == "net: linked game over") {
      if (r.end < 0) r.end = place;
    } else if (r.started && line.rfind("picture ", 0) == 0) {
      std::istringstream p(line.substr(8));
      long count = 0;
      NetPicture pic;
      p >> count >> pic.vblank >> pic.hash;
      pic.window = window || closing;
      closing = false;
      r.pictures.push_back(pic);
    }
  }
  return r;
}

// How the pictures of consoles compare with the first one's from the
// linked start, as far as all showed them before one saw a peer go or its
// linked game end. A picture with a console's own window on it (a link
// notice, a lost link's message), or next to one (it may show the window's
// first or last step), is that console's own: those are left out.
struct Compared {
  long common = 0;   // pictures all showed
  long differ = 0;   // of those compared, the ones that differ
  long first = -1;   // the first that differs, from 1
  int node = -1;     // the console (its place in the list) whose picture did
  long windows = 0;  // left out
};

inline Compared ComparePictures(const std::vector<const NodeRun*>& runs) {
  Compared c;
  if (runs.empty()) return c;
  c.common = runs[0]->Shown();
  for (const NodeRun* r : runs) c.common = std::min(c.common, r->Shown());
  const auto own_window = [&](long g) {
    for (long n = std::max(0L, g - 1); n <= std::min(c.common - 1, g + 1); ++n)
      for (const NodeRun* r : runs)
        if (r->pictures[size_t(n)].window) return true;
    return false;
  };
  for (long g = 0; g < c.common; ++g) {
    if (own_window(g)) {
      ++c.windows;
      continue;
    }
    for (size_t k = 1; k < runs.size(); ++k) {
      if (runs[k]->pictures[size_t(g)].hash == runs[0]->pictures[size_t(g)].hash) continue;
      ++c.differ;
      if (c.first < 0) c.first = g + 1, c.node = int(k);
      break;
    }
  }
  return c;
}

}  // namespace testsupport
