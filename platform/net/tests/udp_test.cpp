// The UDP medium's rules without a socket: peer names, announcements, and
// which address speaks for which node as time passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/udp_peers.h"

namespace {

using namespace pf::net::udp;
using Heard = AddressBook::Heard;

constexpr uint64_t kSecond = 1000000;

const Endpoint kA = Endpoint::V4(0x7F000001, 5001);  // 127.0.0.1:5001
const Endpoint kB = Endpoint::V4(0x7F000001, 5002);
const Endpoint kStranger = Endpoint::V4(0x7F000001, 5003);

Endpoint Loopback6(uint16_t port) {
  Endpoint e;
  e.ip[15] = 1;
  e.port = port;
  return e;
}

AddressBook Book() {
  AddressBook b;
  b.AddPeer({kA});
  b.AddPeer({kB});
  return b;
}

TEST(UdpPeerNames, HostAndPortAreReadOrRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* host;  // null: refused
    uint16_t port;
    const char* why;
  };
  for (const Case& c : {
           Case{"127.0.0.1:5000", "127.0.0.1", 5000, ""},
           Case{"bob-pc.local:65535", "bob-pc.local", 65535, ""},
           Case{"[::1]:1", "::1", 1, ""},
           Case{"[fe80::1%eth0]:5000", "fe80::1%eth0", 5000, ""},
           Case{"::1:5000", nullptr, 0, "is an IPv6 address: put it in brackets"},
           Case{"host", nullptr, 0, "needs a port"},
           Case{":5000", nullptr, 0, "needs a host"},
           Case{"host:", nullptr, 0, "needs a port from 1 to 65535"},
           Case{"host:0", nullptr, 0, "needs a port from 1 to 65535"},
           Case{"host:65536", nullptr, 0, "needs a port from 1 to 65535"},
           Case{"host:000005000", nullptr, 0, "needs a port from 1 to 65535"},
           Case{"host:50x", nullptr, 0, "needs a port from 1 to 65535"},
           Case{"[::1]", nullptr, 0, "needs a port after the brackets"},
           Case{"[]:5000", nullptr, 0, "has no IPv6 address in its brackets"},
           Case{"[::1:5000", nullptr, 0, "has no IPv6 address in its brackets"},
           Case{"two words:5000", nullptr, 0, "is not HOST:PORT"},
           Case{"", nullptr, 0, "needs a port"},
       }) {
    std::string host, error;
    uint16_t port = 0;
    const bool ok = ParseHostPort(c.text, host, port, error);
    EXPECT_EQ(ok, c.host != nullptr) << c.text;
    if (ok) {
      EXPECT_EQ(host, c.host);
      EXPECT_EQ(port, c.port);
    } else {
      EXPECT_NE(error.find(c.why), std::string::npos) << c.text << ": " << error;
    }
  }
}

TEST(UdpPeerNames, EndpointsReadAsPeopleWriteThem) {
  EXPECT_EQ(kA.Text(), "127.0.0.1:5001");
  EXPECT_TRUE(kA.IsV4());
  EXPECT_EQ(Loopback6(5000).Text(), "[::1]:5000");
  EXPECT_FALSE(Loopback6(5000).IsV4());
  // An IPv4 address reaches a console through an IPv6 socket mapped, and
  // through an IPv4 socket as it is; an IPv6 one only through IPv6.
  sockaddr_storage a;
  Endpoint back;
  for (bool v6 : {false, true}) {
    const socklen_t len = ToSockaddr(kA, v6, a);
    ASSERT_NE(len, 0u);
    ASSERT_TRUE(FromSockaddr(a, len, back));
    EXPECT_EQ(back, kA);
  }
  EXPECT_EQ(ToSockaddr(Loopback6(1), false, a), 0u);
}

TEST(UdpAnnouncements, RoundTripAndAnythingElseIsRefused) {
  Announcement a;
  a.flags = kAnswerMe;
  a.node = 7;
  a.instance = 0x1122334455667788ull;
  const std::vector<uint8_t> d = Encode(a);
  ASSERT_EQ(d.size(), kAnnouncementSize);
  EXPECT_TRUE(IsAnnouncement(d.data(), d.size()));
  Announcement got;
  ASSERT_TRUE(ParseAnnouncement(d.data(), d.size(), got));
  EXPECT_EQ(got.flags, kAnswerMe);
  EXPECT_EQ(got.node, 7);
  EXPECT_EQ(got.instance, a.instance);
  // A console's datagram starts otherwise.
  const uint8_t console[] = {'P', 'F', 'N', '1', 1, 1};
  EXPECT_FALSE(IsAnnouncement(console, sizeof console));
  struct Damage {
    size_t at;
    uint8_t value;
  };
  for (Damage m : {Damage{0, 'Q'}, Damage{4, 2}, Damage{5, 2}, Damage{5, 0x80}, Damage{7, 1}}) {
    std::vector<uint8_t> bad = d;
    bad[m.at] = m.value;
    EXPECT_FALSE(ParseAnnouncement(bad.data(), bad.size(), got)) << m.at;
  }
  std::vector<uint8_t> longer = d;
  longer.push_back(0);
  EXPECT_FALSE(ParseAnnouncement(longer.data(), longer.size(), got));
  EXPECT_FALSE(ParseAnnouncement(d.data(), d.size() - 1, got));
  EXPECT_FALSE(IsAnnouncement(d.data(), 3));
}

// A node is bound to the peer it first announced from: a datagram that
// claims it from another address, or one that no announcement introduced,
// is refused.
TEST(UdpAddressBook, ADatagramClaimingABoundNodeFromAnotherAddressIsRefused) {
  AddressBook b = Book();
  EXPECT_FALSE(b.Admit(kA, 5, 0)) << "no announcement introduced node 5";
  EXPECT_EQ(b.Announced(kA, 5, 0), Heard::kBound);
  EXPECT_TRUE(b.Admit(kA, 5, 1));
  EXPECT_FALSE(b.Admit(kB, 5, 2));
  EXPECT_FALSE(b.Admit(kStranger, 5, 3));
  EXPECT_FALSE(b.Admit(kA, 6, 4)) << "node 6 was never announced";
  EXPECT_EQ(b.Announced(kStranger, 6, 5), Heard::kIgnored) << "not a named peer";
  ASSERT_NE(b.AddressOf(5, 6), nullptr);
  EXPECT_EQ(*b.AddressOf(5, 6), kA);
  EXPECT_EQ(b.AddressOf(6, 6), nullptr);
}

// Another peer's announcement for a bound node is ignored while the first
// keeps talking, by announcements or by datagrams.
TEST(UdpAddressBook, ASecondAnnouncementForABoundNodeIsIgnoredWhileTheFirstTalks) {
  AddressBook b = Book();
  EXPECT_EQ(b.Announced(kA, 5, 0), Heard::kBound);
  EXPECT_EQ(b.Announced(kB, 5, 4 * kSecond), Heard::kIgnored);
  EXPECT_TRUE(b.Admit(kA, 5, 4 * kSecond));
  EXPECT_EQ(b.Announced(kB, 5, 8 * kSecond), Heard::kIgnored);
  EXPECT_EQ(b.Announced(kA, 5, 8 * kSecond + kSecond / 2), Heard::kKept);
  EXPECT_EQ(b.Announced(kB, 5, 13 * kSecond), Heard::kIgnored);
  EXPECT_FALSE(b.Admit(kB, 5, 13 * kSecond));
  EXPECT_EQ(*b.AddressOf(5, 13 * kSecond), kA);
}

// Once the bound peer has been silent for the time-out its node is free:
// it is no one's, its old address no longer speaks for it, and the next
// announcement takes it.
TEST(UdpAddressBook, ASilentNodesAddressIsFreedAfterTheTimeOut) {
  AddressBook b = Book();
  EXPECT_EQ(b.Announced(kA, 5, kSecond), Heard::kBound);
  EXPECT_EQ(b.Announced(kA, 6, kSecond), Heard::kBound);
  EXPECT_TRUE(b.Admit(kA, 6, kSecond + kSilenceUs - 1));
  const uint64_t later = kSecond + kSilenceUs;
  EXPECT_EQ(b.AddressOf(5, later), nullptr);
  EXPECT_NE(b.AddressOf(6, later), nullptr) << "node 6 spoke since";
  EXPECT_EQ(b.Bound(later), std::vector<Endpoint>{kA});
  EXPECT_FALSE(b.Admit(kA, 5, later));
  EXPECT_EQ(b.Announced(kB, 5, later), Heard::kBound);
  EXPECT_TRUE(b.Admit(kB, 5, later + 1));
  EXPECT_FALSE(b.Admit(kA, 5, later + 1));
  EXPECT_EQ(*b.AddressOf(5, later + 1), kB);
  EXPECT_EQ(b.Bound(later + 1), (std::vector<Endpoint>{kB, kA}));
}

// A name that resolved to an IPv6 and an IPv4 address is one peer: a node
// announced from one may speak from the other, and its datagrams go where
// it announced from.
TEST(UdpAddressBook, EveryAddressOfOneNamedPeerSpeaksForItsNodes) {
  AddressBook b;
  const Endpoint v6 = Loopback6(5001);
  EXPECT_EQ(b.AddPeer({v6, kA}), 0);
  EXPECT_EQ(b.AddPeer({kB}), 1);
  EXPECT_EQ(b.PeerOf(kA), 0);
  EXPECT_EQ(b.PeerOf(v6), 0);
  EXPECT_EQ(b.PeerOf(kStranger), -1);
  EXPECT_EQ(b.Announced(v6, 3, 0), Heard::kBound);
  EXPECT_EQ(b.Announced(kA, 3, 1), Heard::kKept);
  EXPECT_TRUE(b.Admit(kA, 3, 2));
  EXPECT_FALSE(b.Admit(kB, 3, 2));
  EXPECT_EQ(*b.AddressOf(3, 2), v6);
}

}  // namespace
