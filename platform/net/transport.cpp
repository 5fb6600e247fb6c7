// The datagram layer under the wireless services: nodes of this process
// reach each other through the kernel's timed events, other processes
// through Unix datagram sockets in the rendezvous folder, or consoles of
// other machines over UDP at the addresses their players named. Faults for
// tests are applied here, to every datagram a node of this process sends.
#include <dirent.h>
#include <netdb.h>
#include <netinet/in.h>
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
#include <random>
#include <set>
#include <string>

#include "net/net_internal.h"
#include "net/udp_peers.h"
#include "platform/byte_order.h"
#include "platform/host_sinks.h"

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
  uint64_t clock = 0;     // from another process: its clock when it sent it
};

// Between processes a datagram goes as on the air followed by its sender's
// clock (8 bytes), by which the receiver paces its own (Idle).
constexpr size_t kClockBytes = 8;
constexpr size_t kMaxBetweenProcesses = wire::kMaxDatagram + kClockBytes;

// Over UDP: the one port of this process and what it knows of the named
// peers. Each attached node is announced to every named address once a
// second (wall time) and when it comes on the air; an announcement that
// asks for an answer gets one at once, at most every 100 ms an address.
constexpr uint64_t kAnnounceEveryUs = 1000000;
constexpr uint64_t kAnswerGapUs = 100000;

struct Udp {
  int fd = -1;
  bool v6 = false;
  uint16_t port = 0;
  std::vector<std::string> names;  // the peers as the player named them
  udp::AddressBook book;
  uint64_t instance = 0;
  uint64_t next_announce = 0;
  std::set<udp::Endpoint> heard;              // addresses an announcement came from
  std::map<udp::Endpoint, uint64_t> answered;  // when each was last answered
  std::set<std::pair<int, int>> told;         // (node, peer) claims of one node already said
  bool told_self = false;
};

struct State {
  std::string dir;
  Udp udp;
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

// Checks a datagram's framing; what it refuses is counted.
bool Framed(const uint8_t* p, size_t n, wire::Header& h, const uint8_t** body, size_t* len) {
  Counters& c = S().counters;
  switch (wire::ParseHeader(p, n, h, body, len)) {
    case wire::Verdict::kShort: c.dropped_short++; return false;
    case wire::Verdict::kOversized: c.dropped_oversized++; return false;
    case wire::Verdict::kBad: c.dropped_bad++; return false;
    case wire::Verdict::kOk: return true;
  }
  return false;
}

void Deliver(int to, int from, const uint8_t* p, size_t n) {
  State& s = S();
  wire::Header h;
  const uint8_t* body = nullptr;
  size_t len = 0;
  if (!Framed(p, n, h, &body, &len)) return;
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

// ---- UDP ----------------------------------------------------------------------

bool UdpOn() { return S().udp.fd >= 0; }

void SendUdp(const udp::Endpoint& to, const std::vector<uint8_t>& bytes) {
  Udp& u = S().udp;
  sockaddr_storage a;
  const socklen_t alen = udp::ToSockaddr(to, u.v6, a);
  if (alen == 0) return;
  // A full queue or a machine out of reach is a lost datagram, as on the air.
  (void)sendto(u.fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&a), alen);
}

// Tells the console at `to` that `node` is here.
void Announce(int node, const udp::Endpoint& to) {
  Udp& u = S().udp;
  udp::Announcement a;
  a.flags = u.heard.count(to) ? 0 : udp::kAnswerMe;
  a.node = uint8_t(node);
  a.instance = u.instance;
  SendUdp(to, udp::Encode(a));
}

// Announces the nodes of this process that are on the air to `to`, or to
// every address of every named peer.
void AnnounceNodes(const udp::Endpoint* to) {
  State& s = S();
  for (auto& [node, l] : s.locals) {
    if (!l.attached || !WlanOn(node)) continue;
    if (to) {
      Announce(node, *to);
      continue;
    }
    for (const auto& peer : s.udp.book.Peers()) {
      for (const udp::Endpoint& e : peer) Announce(node, e);
    }
  }
}

// Datagrams to every console go to each address that speaks for a node;
// one to a node, to its address. Nothing goes to an address no node
// announced from.
void SendRemoteUdp(const std::vector<uint8_t>& bytes) {
  State& s = S();
  const uint64_t wall = WallUs();
  const uint8_t* dst = bytes.data() + 14;
  if (ToMac(dst) == kBroadcast) {
    for (const udp::Endpoint& e : s.udp.book.Bound(wall)) SendUdp(e, bytes);
    return;
  }
  const int to = MacNode(dst);
  if (to < 0 || s.locals.count(to)) return;
  if (const udp::Endpoint* e = s.udp.book.AddressOf(to, wall)) SendUdp(*e, bytes);
}

void OnAnnouncement(const udp::Endpoint& from, int peer, const uint8_t* p, size_t n) {
  State& s = S();
  Udp& u = s.udp;
  udp::Announcement a;
  if (!udp::ParseAnnouncement(p, n, a)) {
    s.counters.dropped_bad++;
    return;
  }
  if (a.instance == u.instance) {
    if (!u.told_self) {
      std::fprintf(stderr, "net: the peer %s is this console itself: name the other console's address and port "
                   "with --net-peer\n", u.names[size_t(peer)].c_str());
    }
    u.told_self = true;
    return;
  }
  u.heard.insert(from);
  const uint64_t wall = WallUs();
  if (s.locals.count(a.node)) {
    // Two consoles that claim one node: each says so, and neither takes
    // the other's datagrams.
    s.counters.dropped_unknown++;
    if (u.told.insert({a.node, peer}).second) {
      std::fprintf(stderr, "net: node %d is claimed by this console and by the console at %s (--net-peer %s): "
                   "give each console its own --node; until then neither takes the other's datagrams\n",
                   a.node, from.Text().c_str(), u.names[size_t(peer)].c_str());
    }
  } else if (u.book.Announced(from, a.node, wall) == udp::AddressBook::Heard::kIgnored) {
    s.counters.dropped_unknown++;
  }
  if (a.flags & udp::kAnswerMe) {
    auto [it, first] = u.answered.try_emplace(from, wall);
    if (first || wall - it->second >= kAnswerGapUs) {
      it->second = wall;
      AnnounceNodes(&from);
    }
  }
}

void SendRemote(int from, const std::vector<uint8_t>& datagram) {
  State& s = S();
  std::vector<uint8_t> bytes(datagram.size() + kClockBytes);
  std::copy(datagram.begin(), datagram.end(), bytes.begin());
  PutLe64(bytes.data() + datagram.size(), kern::Now());
  if (UdpOn()) {
    SendRemoteUdp(bytes);
    return;
  }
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
  if (s.dir.empty() && !UdpOn()) return;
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

// Takes the sender's clock off the end of `n` bytes that came from another
// process; false (counted) when they are too few to hold it.
bool TakeClock(const uint8_t* p, size_t& n, uint64_t& clock) {
  if (n < kClockBytes) {
    S().counters.dropped_short++;
    return false;
  }
  n -= kClockBytes;
  clock = Le64(p + n);
  return true;
}

// Reads up to `budget` datagrams from the UDP port into `out`, as Drain
// does. Only a named peer is heard; a datagram that claims a node is taken
// only from the peer that node announced from.
int DrainUdp(std::vector<Pending>& out, int budget) {
  State& s = S();
  Udp& u = s.udp;
  static uint8_t buf[kMaxBetweenProcesses + 1];
  int reads = 0;
  while (reads < budget) {
    sockaddr_storage a{};
    socklen_t alen = sizeof a;
    const ssize_t n = recvfrom(u.fd, buf, sizeof buf, MSG_DONTWAIT | MSG_TRUNC, reinterpret_cast<sockaddr*>(&a), &alen);
    if (n < 0) break;
    ++reads;
    udp::Endpoint from;
    const int peer = udp::FromSockaddr(a, alen, from) ? u.book.PeerOf(from) : -1;
    if (peer < 0) {
      s.counters.dropped_stranger++;
      continue;
    }
    if (size_t(n) > kMaxBetweenProcesses) {
      s.counters.dropped_oversized++;
      continue;
    }
    if (udp::IsAnnouncement(buf, size_t(n))) {
      OnAnnouncement(from, peer, buf, size_t(n));
      continue;
    }
    size_t size = size_t(n);
    uint64_t clock = 0;
    if (!TakeClock(buf, size, clock)) continue;
    wire::Header h;
    const uint8_t* body = nullptr;
    size_t len = 0;
    if (!Framed(buf, size, h, &body, &len)) continue;
    const int node = MacNode(h.src);
    if (node < 0 || s.locals.count(node) || !u.book.Admit(from, node, WallUs())) {
      s.counters.dropped_unknown++;
      continue;
    }
    const Mac dst = ToMac(h.dst);
    bool taken = false;
    for (auto& [to, l] : s.locals) {
      if (dst != kBroadcast && dst != NodeMac(to)) continue;
      out.push_back(Pending{node, to, std::vector<uint8_t>(buf, buf + size), 0, clock});
      taken = true;
    }
    if (!taken) s.counters.dropped_unknown++;
  }
  return reads;
}

// Reads up to `budget` datagrams the sockets hold into `out` (as deliveries
// still to make); returns how many it read.
int Drain(std::vector<Pending>& out, int budget) {
  State& s = S();
  static uint8_t buf[kMaxBetweenProcesses + 1];
  int reads = 0;
  for (auto& [node, l] : s.locals) {
    if (l.fd < 0) continue;
    while (reads < budget) {
      sockaddr_un a{};
      socklen_t alen = sizeof a;
      ssize_t n = recvfrom(l.fd, buf, sizeof buf, MSG_DONTWAIT | MSG_TRUNC, reinterpret_cast<sockaddr*>(&a), &alen);
      if (n < 0) break;
      ++reads;
      if (size_t(n) > kMaxBetweenProcesses) {
        s.counters.dropped_oversized++;
        continue;
      }
      // The sender is who its socket's name says, and only a socket of our folder.
      const int from = SenderNode(a, alen);
      if (from < 0 || s.locals.count(from)) {
        s.counters.dropped_unknown++;
        continue;
      }
      size_t size = size_t(n);
      uint64_t clock = 0;
      if (!TakeClock(buf, size, clock)) continue;
      out.push_back(Pending{from, node, std::vector<uint8_t>(buf, buf + size), 0, clock});
    }
  }
  if (UdpOn() && reads < budget) reads += DrainUdp(out, budget - reads);
  return reads;
}

bool Pacing() {
  const bool udp = UdpOn();
  for (auto& [node, l] : S().locals) {
    if ((l.fd >= 0 || (udp && l.attached)) && l.sessions) return true;
  }
  return false;
}

// The announcements of every second.
void AnnounceWhenDue() {
  Udp& u = S().udp;
  const uint64_t wall = WallUs();
  if (wall < u.next_announce) return;
  u.next_announce = wall + kAnnounceEveryUs;
  AnnounceNodes(nullptr);
}

// How far the clock may run ahead of each other process (node) heard
// lately, past a base that follows that one's clock (HeardNow), plus the
// wall time since its last word. Consoles that keep talking (a game in
// lock-step) run as fast as the slowest of them, and one that waits on
// another's word runs its clock on no faster than that one's clock and the
// wall (before, every word let it run on a lead past its own clock); one
// whose peers fall silent waits in wall time after this lead, so its
// time-outs mean what they mean on the console, even while another peer
// keeps talking.
constexpr uint64_t kLeadUs = 100000;
// A peer silent this long (wall time) no longer holds the clock back while
// others talk: longer than any time-out the consoles give a silent peer.
constexpr uint64_t kForgetUs = 10000000;

// When a process was heard: where our clock may stand by it (the base the
// lead and the wall time since are added to), the wall, and the sender's
// clock.
struct Heard {
  uint64_t clock = 0;
  uint64_t wall = 0;
  uint64_t theirs = 0;
};

// A word from a process at our clock `at`, its sender's clock `theirs`.
// The base moves on by what the sender's clock and the wall moved since its
// last word, never past our own clock: a word that only answers (the
// sender's clock has stood) lets no more than the wall time pass. The first
// word, one after a long silence and one whose clock went back (a new
// module on that node) take our clock.
Heard HeardNow(const Heard* before, uint64_t at, uint64_t wall, uint64_t theirs) {
  Heard h{at, wall, theirs};
  if (before != nullptr && theirs >= before->theirs && wall - before->wall <= kForgetUs) {
    h.clock = std::min(at, before->clock + (theirs - before->theirs) + (wall - before->wall));
  }
  return h;
}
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
  if (UdpOn()) p.fds.push_back(pollfd{s.udp.fd, POLLIN, 0});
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
    if (UdpOn()) AnnounceWhenDue();
    p.reads += Drain(got, kReadsPerStretch - p.reads);
    if (!got.empty()) break;
    // A stretch that has read all it may lets the clock on to its end,
    // when what waits in the sockets is read.
    if (p.reads >= kReadsPerStretch) next = std::min(next, p.stretch + kStretchUs);
    if (!pace) break;
    const uint64_t may = Limit();
    if (may >= next) break;
    // Over UDP the wait ends in time for the next announcements.
    const uint64_t left = std::min(next - may, UdpOn() ? kAnnounceEveryUs : ~uint64_t{0});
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
    for (const Pending& d : got) {
      const auto it = p.heard.find(d.from);
      p.heard[d.from] = HeardNow(it == p.heard.end() ? nullptr : &it->second, at, wall, d.clock);
    }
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
  if (s.dir.empty() || l.fd >= 0 || UdpOn()) return;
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

void CloseUdp() {
  Udp& u = S().udp;
  if (u.fd >= 0) close(u.fd);
  u = Udp{};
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
  CloseUdp();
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
  State& s = S();
  Local& l = s.locals[node];
  const bool was = l.attached;
  l.attached = true;
  OpenSocket(l, node);
  if (UdpOn() && !was) {
    kern::SetIdleHook(Idle);
    if (WlanOn(node)) AnnounceNodes(nullptr);
    char line[80];
    std::snprintf(line, sizeof line, "net: node %d on the air at UDP port %u", node, unsigned(s.udp.port));
    LogDebug(line);
  }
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

namespace {

// Opens UDP port `port` on every address: IPv6 taking IPv4 too, or IPv4
// alone where the host has no IPv6. -1 with the reason in `error`.
int OpenUdpPort(uint16_t port, bool& v6, std::string& error) {
  const auto taken = [&] {
    error = "UDP port " + std::to_string(port) +
            " is taken by another program (another console on this machine?): start this console with another "
            "--net udp:PORT and give the other player that port";
    return -1;
  };
  int fd = socket(AF_INET6, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd >= 0) {
    int off = 0;
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(port);
    a.sin6_addr = in6addr_any;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      v6 = true;
      return fd;
    }
    const int err = errno;
    close(fd);
    if (err == EADDRINUSE) return taken();
  }
  fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("cannot open a UDP socket: ") + std::strerror(errno);
    return -1;
  }
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    const int err = errno;
    close(fd);
    if (err == EADDRINUSE) return taken();
    error = "cannot open UDP port " + std::to_string(port) + ": " + std::strerror(err) +
            (err == EACCES ? " (ports below 1024 are the system's: take one from 1024 to 65535)" : "");
    return -1;
  }
  v6 = false;
  return fd;
}

// The addresses `text` names that a socket of the family `v6` reaches.
bool Resolve(const std::string& text, bool v6, std::vector<udp::Endpoint>& out, std::string& error) {
  std::string host;
  uint16_t port = 0;
  if (!udp::ParseHostPort(text, host, port, error)) {
    error = "--net-peer " + error;
    return false;
  }
  addrinfo hints{};
  hints.ai_family = v6 ? AF_UNSPEC : AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int r = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (r != 0) {
    error = "cannot find the peer '" + host + "' (--net-peer " + text + "): " + gai_strerror(r) +
            "; name the other machine by its address on your network (as 192.168.1.20:" + std::to_string(port) +
            ") or by a name this machine knows";
    return false;
  }
  for (const addrinfo* i = found; i; i = i->ai_next) {
    sockaddr_storage a{};
    if (i->ai_addrlen > sizeof a) continue;
    std::memcpy(&a, i->ai_addr, i->ai_addrlen);
    udp::Endpoint e;
    if (udp::FromSockaddr(a, i->ai_addrlen, e) && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
  }
  freeaddrinfo(found);
  if (out.empty()) {
    error = "the peer '" + host + "' (--net-peer " + text + ") has no address this machine can reach";
    return false;
  }
  return true;
}

}  // namespace

bool CheckPeerName(const std::string& text, std::string& error) {
  std::string host;
  uint16_t port = 0;
  return udp::ParseHostPort(text, host, port, error);
}

bool UseUdp(uint16_t port, const std::vector<std::string>& peers, std::string& error) {
  CloseUdp();
  if (peers.empty()) {
    error = "--net udp:" + std::to_string(port) +
            " names no peer: add --net-peer HOST:PORT for each console to play with (its machine's address and the "
            "port its --net udp: took)";
    return false;
  }
  bool v6 = false;
  const int fd = OpenUdpPort(port, v6, error);
  if (fd < 0) return false;
  Udp u;
  for (const std::string& text : peers) {
    std::vector<udp::Endpoint> addresses;
    if (!Resolve(text, v6, addresses, error)) {
      close(fd);
      return false;
    }
    u.book.AddPeer(addresses);
    u.names.push_back(text);
  }
  int size = 1 << 20;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  u.fd = fd;
  u.v6 = v6;
  u.port = port;
  // Nonzero, and new in every process: a console that hears itself knows it.
  std::random_device rd;
  u.instance = (uint64_t(rd()) << 32 | rd()) | 1;
  S().udp = std::move(u);
  return true;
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
