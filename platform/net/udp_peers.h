// What the UDP medium decides about who is who: the peers a player named,
// the announcements a console sends them, and which address speaks for
// which node. Nothing here touches a socket, so the tests and the fuzz
// target drive it with addresses and times of their own.
//
// A console announces each of its nodes to every named peer, once a second
// and when it comes on the air; a node is bound to the peer it first
// announced from, and only that peer's datagrams may claim it. A peer is
// one name the player gave: all the addresses it resolved to (a name with an
// IPv6 and an IPv4 address) speak for it, so two machines that reach each
// other by different families still agree on who is who.
#pragma once

#include <sys/socket.h>

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pf::net::udp {

// An IPv6 address (an IPv4 one mapped, ::ffff:a.b.c.d) and a port.
struct Endpoint {
  std::array<uint8_t, 16> ip{};
  uint16_t port = 0;

  // a.b.c.d:port, `addr` as 0xaabbccdd.
  static Endpoint V4(uint32_t addr, uint16_t port);
  bool IsV4() const;
  // "127.0.0.1:5000", "[::1]:5000".
  std::string Text() const;
  auto operator<=>(const Endpoint&) const = default;
};

// The endpoint of a socket address (IPv4 or IPv6); false for another family.
bool FromSockaddr(const sockaddr_storage& a, socklen_t len, Endpoint& out);
// The socket address to send to `e` from a socket of the family `v6`
// (IPv4 endpoints mapped for an IPv6 socket); 0 when that socket cannot
// reach it (an IPv6 endpoint from an IPv4 socket).
socklen_t ToSockaddr(const Endpoint& e, bool v6, sockaddr_storage& out);

// Reads "HOST:PORT" or "[IPV6]:PORT" (PORT 1 to 65535). False with the
// reason in `error`.
bool ParseHostPort(const std::string& text, std::string& host, uint16_t& port, std::string& error);

// ---- Announcements ------------------------------------------------------------

// "PFU1", version 1, flags, node, 0, the sender's instance (64 bits, new in
// every process, so that a console that hears itself knows it); 16 bytes,
// little-endian. Console datagrams start "PFN1", so the two never mix.
inline constexpr uint32_t kAnnounceMagic = 0x31554650u;
inline constexpr size_t kAnnouncementSize = 16;
enum AnnounceFlags : uint8_t { kAnswerMe = 1 };  // the sender has not heard from us yet

struct Announcement {
  uint8_t flags = 0;
  uint8_t node = 0;
  uint64_t instance = 0;
};

// Whether the datagram is one (by its magic): never handed on as a console's.
bool IsAnnouncement(const uint8_t* p, size_t n);
bool ParseAnnouncement(const uint8_t* p, size_t n, Announcement& out);
std::vector<uint8_t> Encode(const Announcement& a);

// ---- Who speaks for whom --------------------------------------------------------

// How long a bound node may be silent before its address is freed: the
// time-out the games give a silent link.
inline constexpr uint64_t kSilenceUs = 5000000;

class AddressBook {
 public:
  // A named peer: the addresses one name resolved to. Returns its number.
  int AddPeer(const std::vector<Endpoint>& addresses);
  // The named peer that has `e`, or -1.
  int PeerOf(const Endpoint& e) const;
  const std::vector<std::vector<Endpoint>>& Peers() const { return peers_; }

  enum class Heard {
    kBound,    // the node is bound to the sender now
    kKept,     // it already was
    kIgnored,  // another peer speaks for it, or the sender is not a named peer
  };
  // An announcement of `node` from `from` at `now` (microseconds, never
  // going back).
  Heard Announced(const Endpoint& from, int node, uint64_t now);
  // Whether a datagram that claims `node`, from `from`, is taken.
  bool Admit(const Endpoint& from, int node, uint64_t now);
  // Where datagrams to `node` go; null while no address speaks for it.
  const Endpoint* AddressOf(int node, uint64_t now) const;
  // The addresses of the nodes bound now, each once: where datagrams to
  // every console go.
  std::vector<Endpoint> Bound(uint64_t now) const;

 private:
  struct Binding {
    int peer = -1;
    Endpoint to;  // the address it announced from
    uint64_t heard = 0;
  };
  static bool Live(const Binding& b, uint64_t now) { return now < b.heard || now - b.heard < kSilenceUs; }
  std::vector<std::vector<Endpoint>> peers_;
  std::map<int, Binding> bound_;
};

}  // namespace pf::net::udp
