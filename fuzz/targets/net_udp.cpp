// The UDP medium's reader: announcements, and the datagrams that claim a
// node, from the named peers or from a stranger as time goes on. The input
// is a run of records, each: who sent it (a byte: the first peer's IPv4 or
// IPv6 address, the second peer, a stranger), how much later (a byte, in
// 50 ms steps), its length (a byte) and its bytes; the whole input is also
// read as one announcement. A parsed announcement encodes back to its bytes;
// a node is taken only from the peer it is bound to, and only a named
// peer's address is ever where datagrams go.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz.h"
#include "net/net_internal.h"
#include "net/udp_peers.h"
#include "net/wire.h"
#include "platform/memory_map.h"

namespace {

using namespace pf::net;

void Check(bool ok) {
  if (!ok) std::abort();
}

void WholeAnnouncement(const uint8_t* data, size_t size) {
  udp::Announcement a;
  if (!udp::ParseAnnouncement(data, size, a)) return;
  Check(udp::IsAnnouncement(data, size));
  const std::vector<uint8_t> again = udp::Encode(a);
  Check(again.size() == size && std::equal(again.begin(), again.end(), data));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pf::HostHeapScope host;
  const fuzz::ModuleCopy copy(data, size);
  WholeAnnouncement(copy.data(), copy.size());

  udp::Endpoint v6;
  v6.ip[15] = 1;
  v6.port = 5001;
  const udp::Endpoint from[4] = {udp::Endpoint::V4(0x7F000001, 5001), v6, udp::Endpoint::V4(0x7F000001, 5002),
                                 udp::Endpoint::V4(0x7F000001, 5003)};
  udp::AddressBook book;
  book.AddPeer({from[0], from[1]});
  book.AddPeer({from[2]});
  uint64_t now = 0;
  for (size_t at = 0; at + 3 <= size;) {
    const udp::Endpoint& who = from[data[at] % 4];
    now += uint64_t(data[at + 1]) * 50000;
    const size_t len = std::min<size_t>(data[at + 2], size - at - 3);
    // The datagram exactly as long as it came, in a buffer of its own.
    const fuzz::ModuleCopy d(data + at + 3, len);
    at += 3 + len;
    const int peer = book.PeerOf(who);
    udp::Announcement a;
    if (udp::IsAnnouncement(d.data(), d.size())) {
      if (!udp::ParseAnnouncement(d.data(), d.size(), a)) continue;
      const auto heard = book.Announced(who, a.node, now);
      if (peer < 0) Check(heard == udp::AddressBook::Heard::kIgnored);
      if (heard == udp::AddressBook::Heard::kBound) Check(book.AddressOf(a.node, now) && *book.AddressOf(a.node, now) == who);
      continue;
    }
    wire::Header h;
    const uint8_t* body = nullptr;
    size_t body_len = 0;
    if (wire::ParseHeader(d.data(), d.size(), h, &body, &body_len) != wire::Verdict::kOk) continue;
    const int node = MacNode(h.src);
    if (node < 0 || !book.Admit(who, node, now)) continue;
    Check(peer >= 0);
    const udp::Endpoint* to = book.AddressOf(node, now);
    Check(to != nullptr && book.PeerOf(*to) == peer);
  }
  const std::vector<udp::Endpoint> bound = book.Bound(now);
  for (size_t i = 0; i < bound.size(); ++i) {
    Check(book.PeerOf(bound[i]) >= 0);
    Check(std::count(bound.begin(), bound.end(), bound[i]) == 1);
  }
  return 0;
}
