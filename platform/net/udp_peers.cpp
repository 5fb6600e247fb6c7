// Named peers, their announcements and the rule of who speaks for a node.
#include "net/udp_peers.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/byte_order.h"

namespace pf::net::udp {
namespace {

// Turns socket addresses and HOST:PORT text into one 16-byte endpoint form, reads and writes
// announcements, and keeps the table of which peer holds which node. IPv4 addresses are stored
// mapped, so a sender compares equal to its named address whether it arrived through an IPv4 or an
// IPv6 socket. An announcement from a named peer creates a binding, Admit refreshes it for later
// datagrams, and AddressOf and Bound read it. The caller passes the time in, so all calls must use
// one clock.
constexpr uint8_t kV4Prefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

}  // namespace

Endpoint Endpoint::V4(uint32_t addr, uint16_t port) {
  Endpoint e;
  std::memcpy(e.ip.data(), kV4Prefix, sizeof kV4Prefix);
  e.ip[12] = uint8_t(addr >> 24);
  e.ip[13] = uint8_t(addr >> 16);
  e.ip[14] = uint8_t(addr >> 8);
  e.ip[15] = uint8_t(addr);
  e.port = port;
  return e;
}

bool Endpoint::IsV4() const { return std::memcmp(ip.data(), kV4Prefix, sizeof kV4Prefix) == 0; }

std::string Endpoint::Text() const {
  char addr[INET6_ADDRSTRLEN] = {};
  // The 8 extra bytes hold two brackets, a colon and five port digits; INET6_ADDRSTRLEN already
  // counts the NUL.
  char text[INET6_ADDRSTRLEN + 8] = {};
  if (IsV4()) {
    inet_ntop(AF_INET, ip.data() + 12, addr, sizeof addr);
    std::snprintf(text, sizeof text, "%s:%u", addr, unsigned(port));
  } else {
    inet_ntop(AF_INET6, ip.data(), addr, sizeof addr);
    std::snprintf(text, sizeof text, "[%s]:%u", addr, unsigned(port));
  }
  return text;
}

// The length is checked before the cast, so a truncated address is refused and `out` stays as it
// was.
bool FromSockaddr(const sockaddr_storage& a, socklen_t len, Endpoint& out) {
  if (a.ss_family == AF_INET && len >= socklen_t(sizeof(sockaddr_in))) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(a);
    out = Endpoint::V4(ntohl(in.sin_addr.s_addr), ntohs(in.sin_port));
    return true;
  }
  if (a.ss_family == AF_INET6 && len >= socklen_t(sizeof(sockaddr_in6))) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(a);
    std::memcpy(out.ip.data(), in6.sin6_addr.s6_addr, 16);
    out.port = ntohs(in6.sin6_port);
    return true;
  }
  return false;
}

socklen_t ToSockaddr(const Endpoint& e, bool v6, sockaddr_storage& out) {
  out = sockaddr_storage{};
  if (v6) {
    auto& in6 = reinterpret_cast<sockaddr_in6&>(out);
    in6.sin6_family = AF_INET6;
    in6.sin6_port = htons(e.port);
    std::memcpy(in6.sin6_addr.s6_addr, e.ip.data(), 16);
    return socklen_t(sizeof in6);
  }
  if (!e.IsV4()) return 0;
  auto& in = reinterpret_cast<sockaddr_in&>(out);
  in.sin_family = AF_INET;
  in.sin_port = htons(e.port);
  // The ip bytes are already in network order, so they are copied without htonl; only the port
  // needs swapping.
  std::memcpy(&in.sin_addr.s_addr, e.ip.data() + 12, 4);
  return socklen_t(sizeof in);
}

bool ParseHostPort(const std::string& text, std::string& host, uint16_t& port, std::string& error) {
  const auto refuse = [&](const std::string& why) {
    error = "'" + text + "' " + why;
    return false;
  };
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F) {
      return refuse("is not HOST:PORT (a name or address, a colon, a port)");
    }
  }
  size_t colon = std::string::npos;
  if (!text.empty() && text[0] == '[') {
    const size_t close = text.find(']');
    if (close == std::string::npos || close == 1) return refuse("has no IPv6 address in its brackets ([::1]:5000)");
    if (close + 1 >= text.size() || text[close + 1] != ':') return refuse("needs a port after the brackets ([::1]:5000)");
    // For "[::1]:5000" close is 4, so host is "::1" and colon is 5.
    host = text.substr(1, close - 1);
    colon = close + 1;
  } else {
    colon = text.rfind(':');
    if (colon == std::string::npos) return refuse("needs a port: HOST:PORT");
    host = text.substr(0, colon);
    if (host.empty()) return refuse("needs a host before its port: HOST:PORT");
    // "::1:5000" splits at its last colon and leaves "::1", where address and port can't be told
    // apart without brackets.
    if (host.find(':') != std::string::npos) return refuse("is an IPv6 address: put it in brackets ([::1]:5000)");
  }
  const std::string digits = text.substr(colon + 1);
  uint32_t n = 0;
  // Five digits at most keep n within 99999, so the sum can't overflow; 70000 gets through here
  // and is refused by the range check below.
  if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return refuse("needs a port from 1 to 65535 after its colon");
  }
  for (char c : digits) n = n * 10 + uint32_t(c - '0');
  if (n == 0 || n > 65535) return refuse("needs a port from 1 to 65535 after its colon");
  port = uint16_t(n);
  return true;
}

// ---- Announcements ------------------------------------------------------------

bool IsAnnouncement(const uint8_t* p, size_t n) { return n >= 4 && Le32(p) == kAnnounceMagic; }

bool ParseAnnouncement(const uint8_t* p, size_t n, Announcement& out) {
  // The size test comes first because the reads after it rely on all 16 bytes being there.
  if (n != kAnnouncementSize || Le32(p) != kAnnounceMagic || p[4] != 1 || p[7] != 0) return false;
  // Any flag bit other than kAnswerMe refuses the whole announcement, before `out` is written.
  if (p[5] & ~kAnswerMe) return false;
  out.flags = p[5];
  out.node = p[6];
  out.instance = Le64(p + 8);
  return true;
}

std::vector<uint8_t> Encode(const Announcement& a) {
  std::vector<uint8_t> b(kAnnouncementSize, 0);
  PutLe32(b.data(), kAnnounceMagic);
  b[4] = 1;
  b[5] = a.flags;
  b[6] = a.node;
  PutLe64(b.data() + 8, a.instance);
  return b;
}

// ---- Who speaks for whom --------------------------------------------------------

int AddressBook::AddPeer(const std::vector<Endpoint>& addresses) {
  peers_.push_back(addresses);
  return int(peers_.size() - 1);
}

int AddressBook::PeerOf(const Endpoint& e) const {
  for (size_t i = 0; i < peers_.size(); ++i) {
    if (std::find(peers_[i].begin(), peers_[i].end(), e) != peers_[i].end()) return int(i);
  }
  return -1;
}

AddressBook::Heard AddressBook::Announced(const Endpoint& from, int node, uint64_t now) {
  const int peer = PeerOf(from);
  if (peer < 0) return Heard::kIgnored;
  auto it = bound_.find(node);
  if (it != bound_.end() && Live(it->second, now)) {
    if (it->second.peer != peer) return Heard::kIgnored;
    // Only the time is renewed: `to` keeps the address that made the binding, even if the peer now
    // announces from another of its addresses.
    it->second.heard = now;
    return Heard::kKept;
  }
  // Reached when the node is unbound or its binding has expired, so a different named peer can
  // take it over. A node last heard at 1000000 is still held at 5999999 and free at 6000000.
  bound_[node] = Binding{peer, from, now};
  return Heard::kBound;
}

// Unlike Announced, this never creates a binding: a node must announce itself before its datagrams
// are taken. Each one admitted restarts the silence period.
bool AddressBook::Admit(const Endpoint& from, int node, uint64_t now) {
  auto it = bound_.find(node);
  if (it == bound_.end()) return false;
  if (!Live(it->second, now)) {
    bound_.erase(it);
    return false;
  }
  if (PeerOf(from) != it->second.peer) return false;
  it->second.heard = now;
  return true;
}

// The pointer leads into bound_, so use it before the next Announced or Admit, which may overwrite
// or erase the entry.
const Endpoint* AddressBook::AddressOf(int node, uint64_t now) const {
  auto it = bound_.find(node);
  return it != bound_.end() && Live(it->second, now) ? &it->second.to : nullptr;
}

std::vector<Endpoint> AddressBook::Bound(uint64_t now) const {
  std::vector<Endpoint> out;
  for (const auto& [node, b] : bound_) {
    // Nodes announced from the same address would otherwise have each broadcast sent there twice.
    if (Live(b, now) && std::find(out.begin(), out.end(), b.to) == out.end()) out.push_back(b.to);
  }
  return out;
}

}  // namespace pf::net::udp
