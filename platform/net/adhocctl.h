// What the matching and link services need of ad hoc control.
#pragma once

#include "net/net_internal.h"

namespace pf::net {

// Whether a datagram comes from the node's own group (name and channel).
bool InGroup(int node, const wire::Header& h);
// A header from `node` to `to` in its group; false while it has none.
bool GroupHeader(int node, const Mac& to, wire::Header& h);

// Whether the node's ad hoc sockets are up (sceNetAdhocInit).
bool AdhocUp(int node);
// The receivers of the matching and link services.
void RegisterMatchingReceiver();
void RegisterLinkReceiver();

// Link service: closes every link of a node (sceNetAdhocTerm).
void CloseAllLinks(int node);

}  // namespace pf::net
