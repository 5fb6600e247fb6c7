// What the wireless fuzz targets share: consoles as nodes of one kernel (no
// other process, so everything runs on the virtual clock), in one group, and
// datagrams sent as if from one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "net/wire.h"

namespace fuzz {
class Input;
}

namespace fuzz::net {

// Runs `body` as node 0 of a fresh kernel, on the network inside this
// process without faults, with the input copied into module memory.
void RunConsoles(const uint8_t* data, size_t size, const std::function<void(Input& in)>& body);

// Runs `body` on a new thread of `node` and waits until it has returned.
void OnNode(int node, std::function<void()> body);
// The calling thread's console brings up the network and joins GROUP1; false
// when that failed.
bool JoinGroup();
// The calling thread's console leaves its group and takes the network down.
void LeaveGroup();
// Nodes 1 to `last` join GROUP1, or leave it.
void JoinOthers(int last);
void LeaveOthers(int last);
// Node 0 (the calling thread's, in GROUP1) listens on port 1 and node 1
// joins the group and opens a link to it: the link's socket on each side and
// the listener's, with the given buffer and retransmission; false when it
// did not come up.
struct LinkedPair {
  int listener = -1, accepted = -1, opened = -1;
};
bool LinkNodes(LinkedPair& p, unsigned buffer, unsigned rexmt_us, int rexmts);
// Closes what LinkNodes opened, and both consoles leave the group.
void UnlinkNodes(const LinkedPair& p);
// The header `from` puts on what it sends to `to` in GROUP1.
pf::net::wire::Header HeaderOf(int from, int to);
// Sends a whole datagram as `from` sends its own (it must have joined).
void SendAs(int from, std::vector<uint8_t> datagram);

}  // namespace fuzz::net
