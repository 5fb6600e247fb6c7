// The datagram layer under the wireless services: nodes of this process
// reach each other through the kernel's timed events, other processes
// through Unix datagram sockets in the rendezvous folder. Faults for tests
// are applied here, to every datagram a node of this process sends.
#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <string>

#include "net/net_internal.h"

namespace pf::net {
namespace {

// Air time between two nodes of one process.
constexpr uint64_t kLocalLatencyUs = 100;
// What a flood of datagrams may take: the reads from the sockets in one
// stretch of the clock (the rest wait in the sockets, whose senders find
// them full, while the clock moves on), and the deliveries to one node (or,
// for other processes, from it) not yet made; beyond those they are
// dropped, as a full receiver would.
constexpr int kReadsPerStretch = 8;
constexpr uint64_t kStretchUs = 100;
constexpr size_t kPendingPerNode = 256;

struct Local {
  bool attached = false;
  int fd = -1;
  unsigned sessions = 0;
  size_t pending = 0;
};

struct Pending {
  int from = -1;
  int to = -1;            // a local node, or -1: send to other processes
  std::vector<uint8_t> bytes;
  kern::EventHandle event = 0;
};

struct State {
  std::string dir;
  Faults faults;
  bool run_begun = false;
  uint64_t rng = 1;
  Counters counters{};
  std::map<int, Local> locals;
  std::set<int> wlan_off;
  void (*on_switch)(int node, bool on) = nullptr;
  std::list<Pending> pending;
  Receiver receivers[wire::kPtp + 1] = {};
  std::vector<void (*)()> resets;
  std::string warned;
};

State& S() {
  static State s;
  return s;
}

uint64_t NextRandom() {
  uint64_t z = (S().rng += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t WallUs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}

std::string SocketPath(int node) { return S().dir + "/n" + std::to_string(node) + ".sock"; }

// The node whose socket file is `name` ("n<k>.sock"), or -1.
int NodeOfSocketName(const char* name) {
  if (name[0] != 'n' || !std::isdigit(static_cast<unsigned char>(name[1]))) return -1;
  char* end = nullptr;
  long k = std::strtol(name + 1, &end, 10);
  if (std::strcmp(end, ".sock") != 0 || k < 0 || k > kMaxNode) return -1;
  return int(k);
}

void RunEnd();

}  // namespace

void UseInRun() {
  State& s = S();
  if (s.run_begun) return;
  s.run_begun = true;
  s.counters = Counters{};
  s.rng = s.faults.seed;
  kern::AtRunEnd(RunEnd);
}

namespace {

void Deliver(int to, int from, const uint8_t* p, size_t n) {
  State& s = S();
  wire::Header h;
  const uint8_t* body = nullptr;
  size_t len = 0;
  switch (wire::ParseHeader(p, n, h, &body, &len)) {
    case wire::Verdict::kShort: s.counters.dropped_short++; return;
    case wire::Verdict::kOversized: s.counters.dropped_oversized++; return;
    case wire::Verdict::kBad: s.counters.dropped_bad++; return;
    case wire::Verdict::kOk: break;
  }
  int src = MacNode(h.src);
  Mac dst = ToMac(h.dst);
  if (src < 0 || src != from || src == to || (dst != kBroadcast && dst != NodeMac(to))) {
    s.counters.dropped_unknown++;
    return;
  }
  auto it = s.locals.find(to);
  if (it == s.locals.end() || !it->second.attached || !WlanOn(to)) return;  // not on the air
  s.counters.delivered++;
  if (Receiver r = s.receivers[h.kind]) r(to, h, body, len);
}

void SendToSocket(int from, int to, const std::vector<uint8_t>& bytes) {
  State& s = S();
  auto it = s.locals.find(from);
  if (it == s.locals.end() || it->second.fd < 0) return;
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::string path = SocketPath(to);
  std::memcpy(a.sun_path, path.c_str(), std::min(path.size() + 1, sizeof a.sun_path));
  // A full queue or a vanished console is a lost datagram, as on the air.
  (void)sendto(it->second.fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
               reinterpret_cast<sockaddr*>(&a), socklen_t(sizeof a));
}

void SendRemote(int from, const std::vector<uint8_t>& bytes) {
  State& s = S();
  const uint8_t* dst = bytes.data() + 14;
  if (ToMac(dst) != kBroadcast) {
    int to = MacNode(dst);
    if (to >= 0 && !s.locals.count(to)) SendToSocket(from, to, bytes);
    return;
  }
  DIR* d = opendir(s.dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    int k = NodeOfSocketName(e->d_name);
    if (k >= 0 && !s.locals.count(k)) SendToSocket(from, k, bytes);
  }
  closedir(d);
}

void OnPending(void* ctx);

// The node a pending datagram counts against: its receiver in this
// process, else its sender.
int Owner(const Pending& p) { return p.to >= 0 ? p.to : p.from; }

// Takes a datagram on its way at `at`; false (dropped and counted) when its
// node has all it may have pending.
bool Hold(Pending&& p, uint64_t at) {
  State& s = S();
  Local& l = s.locals[Owner(p)];
  if (l.pending >= kPendingPerNode) {
    s.counters.dropped_full++;
    return false;
  }
  l.pending++;
  s.pending.push_back(std::move(p));
  Pending& q = s.pending.back();
  q.event = kern::ScheduleEvent(at, OnPending, &q);
  return true;
}

void OnPending(void* ctx) {
  State& s = S();
  auto* p = static_cast<Pending*>(ctx);
  for (auto it = s.pending.begin(); it != s.pending.end(); ++it) {
    if (&*it != p) continue;
    Pending mine = std::move(*it);
    s.pending.erase(it);
    auto l = s.locals.find(Owner(mine));
    if (l != s.locals.end() && l->second.pending > 0) l->second.pending--;
    if (mine.to >= 0) {
      Deliver(mine.to, mine.from, mine.bytes.data(), mine.bytes.size());
    } else {
      SendRemote(mine.from, mine.bytes);
    }
    return;
  }
}

void Schedule(int from, int to, const std::vector<uint8_t>& bytes, uint64_t delay) {
  Hold(Pending{from, to, bytes, 0}, kern::Now() + delay);
}

void Route(int from, const std::vector<uint8_t>& bytes, uint64_t delay) {
  State& s = S();
  Mac dst = ToMac(bytes.data() + 14);
  for (auto& [node, l] : s.locals) {
    if (node == from || !l.attached) continue;
    if (dst == kBroadcast || dst == NodeMac(node)) Schedule(from, node, bytes, kLocalLatencyUs + delay);
  }
  if (s.dir.empty()) return;
  if (delay == 0) {
    SendRemote(from, bytes);
  } else {
    Schedule(from, -1, bytes, delay);
  }
}

// The node whose socket in our folder sent from `a`, or -1.
int SenderNode(const sockaddr_un& a, socklen_t alen) {
  const std::string& dir = S().dir;
  if (alen <= offsetof(sockaddr_un, sun_path)) return -1;
  const size_t len = strnlen(a.sun_path, std::min<size_t>(sizeof a.sun_path, alen - offsetof(sockaddr_un, sun_path)));
  if (len <= dir.size() + 1 || dir.compare(0, std::string::npos, a.sun_path, dir.size()) != 0 ||
      a.sun_path[dir.size()] != '/') {
    return -1;
  }
  const std::string name(a.sun_path + dir.size() + 1, len - dir.size() - 1);
  return name.find('/') == std::string::npos ? NodeOfSocketName(name.c_str()) : -1;
}

// Reads up to `budget` datagrams the sockets hold into `out` (as deliveries
// still to make); returns how many it read.
int Drain(std::vector<Pending>& out, int budget) {
  State& s = S();
  static uint8_t buf[wire::kMaxDatagram + 1];
  int reads = 0;
  for (auto& [node, l] : s.locals) {
    if (l.fd < 0) continue;
    while (reads < budget) {
      sockaddr_un a{};
      socklen_t alen = sizeof a;
      ssize_t n = recvfrom(l.fd, buf, sizeof buf, MSG_DONTWAIT | MSG_TRUNC, reinterpret_cast<sockaddr*>(&a), &alen);
      if (n < 0) break;
      ++reads;
      if (size_t(n) > wire::kMaxDatagram) {
        s.counters.dropped_oversized++;
        continue;
      }
      // The sender is who its socket's name says, and only a socket of our folder.
      const int from = SenderNode(a, alen);
      if (from < 0 || s.locals.count(from)) {
        s.counters.dropped_unknown++;
        continue;
      }
      out.push_back(Pending{from, node, std::vector<uint8_t>(buf, buf + n), 0});
    }
  }
  return reads;
}

bool Pacing() {
  for (auto& [node, l] : S().locals) {
    if (l.fd >= 0 && l.sessions) return true;
  }
  return false;
}

// How far the clock may run ahead of the wall clock past the last word of
// each other process (node) heard lately. Consoles that keep talking (a game
// in lock-step) run as fast as the slowest of them; one whose peers fall
// silent waits in wall time after this lead, so its time-outs mean what
// they mean on the console, even while another peer keeps talking.
constexpr uint64_t kLeadUs = 100000;
// A peer silent this long (wall time) no longer holds the clock back while
// others talk: longer than any time-out the consoles give a silent peer.
constexpr uint64_t kForgetUs = 10000000;

// The clock and the wall when a process was heard.
struct Heard {
  uint64_t clock = 0;
  uint64_t wall = 0;
};
struct Pace {
  bool on = false;
  Heard start;                  // when pacing began
  std::map<int, Heard> heard;   // by node
  uint64_t stretch = 0;  // the clock when `reads` began
  int reads = 0;
  std::vector<pollfd> fds;
  std::vector<Pending> got;
};
Pace g_pace;

// The clock may reach this now.
uint64_t Limit() {
  const uint64_t wall = WallUs();
  const auto reach = [wall](const Heard& h) { return h.clock + (wall - h.wall) + kLeadUs; };
  const Heard* latest = &g_pace.start;
  uint64_t limit = ~uint64_t{0};
  for (const auto& [node, h] : g_pace.heard) {
    if (h.wall >= latest->wall) latest = &h;
    if (wall - h.wall <= kForgetUs) limit = std::min(limit, reach(h));
  }
  // All silent: the last word heard holds it.
  return limit == ~uint64_t{0} ? reach(*latest) : limit;
}

uint64_t Idle(uint64_t now, uint64_t next) {
  State& s = S();
  Pace& p = g_pace;
  p.fds.clear();
  for (auto& [node, l] : s.locals) {
    if (l.fd >= 0) p.fds.push_back(pollfd{l.fd, POLLIN, 0});
  }
  if (p.fds.empty()) return next;
  const bool pace = Pacing();
  if (!pace) {
    p.on = false;
    p.heard.clear();
  } else if (!p.on) {
    p.on = true;
    p.start = Heard{now, WallUs()};
  }
  if (now - p.stretch >= kStretchUs || now < p.stretch) {
    p.stretch = now;
    p.reads = 0;
  }
  std::vector<Pending>& got = p.got;
  got.clear();
  bool waited = false;
  for (;;) {
    p.reads += Drain(got, kReadsPerStretch - p.reads);
    if (!got.empty()) break;
    // A stretch that has read all it may lets the clock on to its end,
    // when what waits in the sockets is read.
    if (p.reads >= kReadsPerStretch) next = std::min(next, p.stretch + kStretchUs);
    if (!pace) break;
    const uint64_t may = Limit();
    if (may >= next) break;
    const uint64_t left = next - may;
    timespec ts{time_t(left / 1000000u), long(left % 1000000u) * 1000};
    if (p.reads < kReadsPerStretch) {
      ppoll(p.fds.data(), p.fds.size(), &ts, nullptr);
    } else {
      nanosleep(&ts, nullptr);
    }
    waited = true;
  }
  if (got.empty()) return next;
  // What came while the clock waited for the wall arrives as far as the wall
  // has let it go; what was there already, at once.
  const uint64_t at = waited ? std::min(std::max(now, Limit()), next) : now;
  if (pace) {
    const uint64_t wall = WallUs();
    for (const Pending& d : got) p.heard[d.from] = Heard{at, wall};
  }
  for (Pending& d : got) Hold(std::move(d), at);
  got.clear();
  return at;
}

void CloseSocket(Local& l, int node) {
  if (l.fd < 0) return;
  close(l.fd);
  l.fd = -1;
  unlink(SocketPath(node).c_str());
}

void OpenSocket(Local& l, int node) {
  State& s = S();
  if (s.dir.empty() || l.fd >= 0) return;
  std::string path = SocketPath(node);
  sockaddr_un a{};
  if (path.size() + 1 > sizeof a.sun_path) {
    if (s.warned != path) std::fprintf(stderr, "net: socket path too long, staying in this process: %s\n", path.c_str());
    s.warned = path;
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(s.dir, ec);
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  a.sun_family = AF_UNIX;
  std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
  // A socket file nobody answers on was left by a console that ended
  // without closing; one that answers belongs to a console still running.
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), socklen_t(sizeof a)) == 0) {
    std::fprintf(stderr, "net: node %d is already on the air in %s; this one stays in its process\n", node,
                 s.dir.c_str());
    close(fd);
    return;
  }
  unlink(path.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), socklen_t(sizeof a)) != 0) {
    std::fprintf(stderr, "net: cannot bind %s: %s\n", path.c_str(), std::strerror(errno));
    close(fd);
    return;
  }
  int size = 1 << 20;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  l.fd = fd;
  kern::SetIdleHook(Idle);
}

void RunEnd() {
  State& s = S();
  g_pace.on = false;
  g_pace.heard.clear();
  for (auto fn : s.resets) fn();
  for (auto& [node, l] : s.locals) CloseSocket(l, node);
  s.locals.clear();
  s.wlan_off.clear();
  s.pending.clear();
  s.run_begun = false;
  kern::SetIdleHook(nullptr);
}

}  // namespace

void SetReceiver(uint8_t kind, Receiver r) {
  if (kind <= wire::kPtp) S().receivers[kind] = r;
}

void AtRunEnd(void (*fn)()) {
  auto& v = S().resets;
  if (std::find(v.begin(), v.end(), fn) == v.end()) v.push_back(fn);
}

void Attach(int node) {
  UseInRun();
  Local& l = S().locals[node];
  l.attached = true;
  OpenSocket(l, node);
}

void Detach(int node) {
  auto it = S().locals.find(node);
  if (it == S().locals.end()) return;
  it->second.attached = false;
  it->second.sessions = 0;
  CloseSocket(it->second, node);
}

bool Attached(int node) {
  auto it = S().locals.find(node);
  return it != S().locals.end() && it->second.attached;
}

bool WlanOn(int node) { return !S().wlan_off.count(node); }

void Send(int node, std::vector<uint8_t> datagram) {
  State& s = S();
  if (!Attached(node) || !WlanOn(node) || datagram.size() < wire::kHeaderSize) return;
  s.counters.sent++;
  const Faults& f = s.faults;
  if (Chance(f.loss)) {
    s.counters.lost++;
    return;
  }
  int copies = 1;
  if (Chance(f.dup)) {
    copies = 2;
    s.counters.duplicated++;
  }
  for (int i = 0; i < copies; ++i) {
    uint64_t delay = uint64_t(f.delay_ms) * 1000u;
    if (Chance(f.reorder)) {
      // Held back long enough for the next datagrams to pass it.
      s.counters.reordered++;
      delay += 500 + RandomBelow(3000);
    }
    if (i > 0) delay += 50 + RandomBelow(500);
    Route(node, datagram, delay);
  }
}

void SetSession(int node, Session what, bool open) {
  auto it = S().locals.find(node);
  if (it == S().locals.end()) return;
  if (open) {
    it->second.sessions |= what;
  } else {
    it->second.sessions &= ~unsigned(what);
  }
}

const Faults& ActiveFaults() { return S().faults; }

bool Chance(double p) {
  if (p <= 0 || kern::VblankCount() < S().faults.from_vblank) return false;
  return double(NextRandom() >> 11) * (1.0 / 9007199254740992.0) < p;
}

uint64_t RandomBelow(uint64_t n) { return n ? NextRandom() % n : 0; }

Counters& Count() { return S().counters; }

// ---- Host API -------------------------------------------------------------------

void SetRendezvousDir(const std::string& dir) {
  std::string d = dir;
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  S().dir = d;
}

void SetFaults(const Faults& faults) { S().faults = faults; }

bool ParseFaults(const std::string& text, Faults& out, std::string& error) {
  Faults f;
  size_t at = 0;
  while (at < text.size()) {
    size_t comma = text.find(',', at);
    std::string item = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    at = comma == std::string::npos ? text.size() : comma + 1;
    size_t eq = item.find('=');
    if (eq == std::string::npos) {
      error = "--net-faults: '" + item + "' is not key=value";
      return false;
    }
    std::string key = item.substr(0, eq);
    std::string value = item.substr(eq + 1);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(value.c_str(), &end);
    bool number = !value.empty() && !*end && !errno && v >= 0;
    bool prob = number && v <= 1;
    if (key == "loss" && prob) {
      f.loss = v;
    } else if (key == "dup" && prob) {
      f.dup = v;
    } else if (key == "reorder" && prob) {
      f.reorder = v;
    } else if (key == "partial" && prob) {
      f.partial = v;
    } else if (key == "wouldblock" && prob) {
      f.wouldblock = v;
    } else if (key == "delay" && number && v <= 60000 && v == double(uint32_t(v))) {
      f.delay_ms = uint32_t(v);
    } else if (key == "seed" || key == "from") {
      // Whole numbers, read as such: a double would round the large ones and
      // could not be converted back for those past 64 bits.
      uint64_t n = 0;
      const char* last = value.data() + value.size();
      auto [stop, ec] = std::from_chars(value.data(), last, n);
      if (value.empty() || ec != std::errc() || stop != last) {
        error = "--net-faults: bad item '" + item + "' (" + key + " takes a whole number from 0 to 18446744073709551615)";
        return false;
      }
      (key == "seed" ? f.seed : f.from_vblank) = n;
    } else {
      error = "--net-faults: bad item '" + item +
              "' (loss, dup, reorder, partial, wouldblock take 0 to 1; delay milliseconds; seed a number; "
              "from a vertical blank)";
      return false;
    }
  }
  out = f;
  return true;
}

void SetWlanSwitch(int node, bool on) {
  UseInRun();
  if (on == WlanOn(node)) return;
  if (on) {
    S().wlan_off.erase(node);
  } else {
    S().wlan_off.insert(node);
  }
  if (S().on_switch) S().on_switch(node, on);
}

void OnSwitchChange(void (*fn)(int node, bool on)) { S().on_switch = fn; }

Counters GetCounters() { return S().counters; }

}  // namespace pf::net
