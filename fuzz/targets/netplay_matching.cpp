// The lobby's matching layer of the shell: its host and client handlers fed
// the events a matching service gives (any event number, from a console it
// knows or not, with any option data: a start message, a group name or
// other bytes), between the lobby glue's operations and waits. The console
// is node 0 in GROUP1 with a matching context of its own; nodes 1 and 2 are
// in the group (their nicknames known), node 3 is not. Everything runs on
// the virtual clock.
//
// The input: a byte of set-up (bit 0 the client's role, else the host's;
// bit 1 three players, else two), then steps, each a byte (its kind,
// modulo 3) and its arguments:
//   0 event: u8 event, u8 sender (1-3), u8 option length (modulo 40) and
//     the bytes
//   1 operation: u8 which (modulo 16), u8 argument
//   2 wait u8 times 10 ms
#include <cstdlib>
#include <cstring>

#include "console/kernel.h"
#include "console/net.h"
#include "fuzz/fuzz.h"
#include "fuzz/net_nodes.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "shell/system/system_data.h"

namespace {

constexpr int kMaxSteps = 300;

void Event(fuzz::Input& in, bool client) {
  const int event = in.U8();
  unsigned char mac[6] = {2, 0, 0, 0, 0, uint8_t(1 + in.U8() % 3)};
  uint8_t opt[40];
  const int len = in.U8() % int(sizeof opt);
  for (int i = 0; i < len; ++i) opt[i] = in.U8();
  const MatchingState& m = Net().matching;
  if (client) {
    MatchingClientHandler(m.id, event, mac, len, len ? opt : nullptr);
  } else {
    MatchingHostHandler(m.id, event, mac, len, len ? opt : nullptr);
  }
}

void Operation(fuzz::Input& in) {
  const int which = in.U8() % 16;
  const int32_t n = in.U8() % 4;
  switch (which) {
    case 0: AcceptJoiningPeer(); break;
    case 1: RequestJoinHost(n); break;
    case 2: RefuseClient(); break;
    case 3: MatchingSendStart(n); break;
    case 4: CancelPendingPeers(); break;
    case 5: CancelAllPeers(); break;
    case 6: CancelJoinRequest(); break;
    case 7: CheckMatchingTimeouts(); break;
    case 8: MatchingCheckAcceptTimeout(); break;
    case 9: TakeMatchingCancelFlag(); break;
    case 10: TakeMatchingLeftIndex(); break;
    case 11: TakeAssignedPlayerIndex(); break;
    case 12: GetJoinAnswer(); break;
    case 13: MatchingCancelJoined(); break;
    default: {
      // What the lobby's panels show: every name a terminated string.
      for (const char* name : {GetHostName(n), GetJoiningHostName(), GetClientName(n)}) {
        if (name != nullptr && std::strlen(name) > 127) std::abort();
      }
      break;
    }
  }
  const MatchingState& m = Net().matching;
  if (m.client_count < 0 || m.client_count > 2 || m.own.assigned < -1 || m.own.assigned > 2) std::abort();
  if (CountPeerEntries(-1) > MatchingList::kNodes || CountMemberEntries(-1) > MatchingList::kNodes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::net::RunConsoles(data, size, [](fuzz::Input& in) {
    const uint8_t setup = in.U8();
    const bool client = setup & 1;
    fuzz::net::JoinOthers(2);
    if (fuzz::net::JoinGroup()) {
      sceKernelDelayThread(600000);  // the others' beacons: their nicknames
      MatchingInit();
      if (MatchingCreate(client ? 1 : 0, (setup & 2) ? 3 : 2) == 1) {
        for (int step = 0; step < kMaxSteps && in.left() > 0; ++step) {
          switch (in.U8() % 3) {
            case 0: Event(in, client); break;
            case 1: Operation(in); break;
            default: sceKernelDelayThread(SceUInt(in.U8()) * 10000); break;
          }
        }
      }
      StopMatching();
    }
    fuzz::net::LeaveGroup();
    fuzz::net::LeaveOthers(2);
  });
  return 0;
}
