// One console's link layer against a linked pair: node 0 listens, node 1
// opens, and then the input is a script of steps: segments as if node 1 sent
// them beside its own (type, flags, the link's ports and tokens or others,
// sequence, acknowledgement, window, selective acknowledgements and data),
// sends and receives of either console, and waits. Everything runs on the
// virtual clock.
//
// A step is a byte (its kind, modulo 6) and its arguments:
//   0 segment: type, flags, which (bit 0 the sender's token, 1 the
//     receiver's, 2 the ports are the link's; bit 3 adds 2^40 to the
//     numbers), u16 seq, u16 ack, u16 window, sacks (count modulo 5, each
//     u16 start past seq and u8 length), u8 data length and the data
//   1 node 0 sends u8 bytes, 2 node 0 receives up to u8 bytes
//   3 node 1 sends u8 bytes, 4 node 1 receives up to u8 bytes
//   5 both wait u8 milliseconds
#include <cstring>
#include <vector>

#include "console/kernel.h"
#include "console/net.h"
#include "fuzz/fuzz.h"
#include "fuzz/net_nodes.h"
#include "net/wire.h"

namespace {

using namespace pf::net::wire;

constexpr unsigned kBuffer = 1024;
constexpr unsigned kRexmtUs = 20000;
constexpr int kRexmts = 20;
constexpr int kMaxSteps = 200;
// What the service gives the first link of each console: its token, and the
// opener's port.
constexpr uint32_t kFirstToken = 1;
constexpr uint16_t kOpenerPort = 0x8000;
constexpr uint16_t kListenPort = 1;


void Segment(fuzz::Input& in) {
  Ptp s;
  s.type = in.U8();
  s.flags = in.U8();
  const uint8_t which = in.U8();
  const uint64_t far = (which & 8) ? uint64_t{1} << 40 : 0;
  s.src_conn = (which & 1) ? kFirstToken : in.U32();
  s.dst_conn = (which & 2) ? kFirstToken : in.U32();
  s.src_port = (which & 4) ? kOpenerPort : in.U16();
  s.dst_port = (which & 4) ? kListenPort : in.U16();
  s.seq = in.U16() + far;
  s.ack = in.U16() + far;
  s.wnd = in.U16();
  s.nsack = uint8_t(in.U8() % (kMaxSacks + 1));
  for (int i = 0; i < s.nsack; ++i) {
    s.sack[i][0] = s.seq + in.U16();
    s.sack[i][1] = s.sack[i][0] + 1 + in.U8();
  }
  uint8_t data[256];
  s.datalen = in.U8();
  for (int i = 0; i < s.datalen; ++i) data[i] = in.U8();
  s.data = data;
  fuzz::net::SendAs(1, Encode(fuzz::net::HeaderOf(1, 0), s));
}

// On a console's thread: its bytes are in module memory.
void Transfer(int socket, bool send, int n) {
  uint8_t bytes[256];
  if (n <= 0) return;
  int len = n;
  if (send) {
    for (int i = 0; i < n; ++i) bytes[i] = uint8_t(i * 7);
    sceNetAdhocPtpSend(socket, bytes, &len, 0, 1);
  } else {
    sceNetAdhocPtpRecv(socket, bytes, &len, 0, 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::net::RunConsoles(data, size, [](fuzz::Input& in) {
    fuzz::net::LinkedPair p;
    if (fuzz::net::LinkNodes(p, kBuffer, kRexmtUs, kRexmts)) {
      for (int step = 0; step < kMaxSteps && in.left() > 0; ++step) {
        switch (in.U8() % 6) {
          case 0: Segment(in); break;
          case 1: Transfer(p.accepted, true, in.U8()); break;
          case 2: Transfer(p.accepted, false, in.U8()); break;
          case 3: {
            const int n = in.U8();
            fuzz::net::OnNode(1, [&] { Transfer(p.opened, true, n); });
            break;
          }
          case 4: {
            const int n = in.U8();
            fuzz::net::OnNode(1, [&] { Transfer(p.opened, false, n); });
            break;
          }
          default: sceKernelDelayThread(SceUInt(in.U8()) * 1000); break;
        }
      }
      sceKernelDelayThread(1000);
    }
    fuzz::net::UnlinkNodes(p);
  });
  return 0;
}
