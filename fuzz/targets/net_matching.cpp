// One console's matching context (host, client or peer to peer, as the
// first byte says) among three other consoles of its group, fed a script:
// matching messages as if they sent them (type, mode, sequence number,
// context, hello interval and option data, up to past what the context
// takes), its own calls with option data, and waits that let its timers
// (hellos, keep-alives, retransmissions) run. Its handler reads every
// event's option data. Everything runs on the virtual clock.
//
// A step is a byte (its kind, modulo 4) and its arguments:
//   0 message: u8 sender (1-3), type, mode, u8 sequence number, u8 context
//     (0-3: one of four), u32 hello interval, u16 option length (modulo 600)
//     and the option bytes
//   1 select: u8 peer (1-3), u8 option length and the bytes
//   2 cancel: u8 peer, u8 option length and the bytes
//   3 wait u8 (modulo 64) times 10 ms
#include <cstring>
#include <vector>

#include "console/kernel.h"
#include "console/net.h"
#include "fuzz/fuzz.h"
#include "fuzz/net_nodes.h"
#include "net/wire.h"

namespace {

using namespace pf::net::wire;

constexpr int kRxBuffer = 512;
constexpr int kMaxSteps = 200;
constexpr uint16_t kPort = 1;

volatile uint32_t g_seen = 0;

void Handler(int, int event, unsigned char* mac, int optlen, void* opt) {
  uint32_t sum = uint32_t(event) + (mac ? mac[5] : 0u);
  const uint8_t* p = static_cast<const uint8_t*>(opt);
  for (int i = 0; p != nullptr && i < optlen; ++i) sum += p[i];
  g_seen = g_seen + sum;
}

void Message(fuzz::Input& in) {
  Matching m;
  const int from = 1 + in.U8() % 3;
  m.port = kPort;
  m.type = in.U8();
  m.mode = in.U8();
  m.seq = in.U8();
  m.context = 0x1000u + in.U8() % 4;
  m.hello_us = in.U32();
  uint8_t opt[600];
  m.optlen = uint16_t(in.U16() % sizeof opt);
  for (int i = 0; i < m.optlen; ++i) opt[i] = in.U8();
  m.opt = opt;
  fuzz::net::SendAs(from, Encode(fuzz::net::HeaderOf(from, 0), m));
}

// On the console's thread: the option data is in module memory.
void Call(fuzz::Input& in, int id, bool select) {
  unsigned char mac[6] = {2, 0, 0, 0, 0, uint8_t(1 + in.U8() % 3)};
  uint8_t opt[256];
  const int len = in.U8();
  for (int i = 0; i < len; ++i) opt[i] = in.U8();
  if (select) {
    sceNetAdhocMatchingSelectTarget(id, mac, len, len ? opt : nullptr);
  } else {
    sceNetAdhocMatchingCancelTargetWithOpt(id, mac, len, len ? opt : nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::net::RunConsoles(data, size, [](fuzz::Input& in) {
    const int mode = PSP_ADHOC_MATCHING_MODE_HOST + in.U8() % 3;
    fuzz::net::JoinOthers(3);
    if (fuzz::net::JoinGroup() && sceNetAdhocMatchingInit(0x8000) == 0) {
      const int id = sceNetAdhocMatchingCreate(mode, 3, kPort, kRxBuffer, 200000, 100000, 3, 50000, Handler);
      if (id > 0 && sceNetAdhocMatchingStart(id, 16, 0x2000, 16, 0, 0, nullptr) == 0) {
        for (int step = 0; step < kMaxSteps && in.left() > 0; ++step) {
          switch (in.U8() % 4) {
            case 0: Message(in); break;
            case 1: Call(in, id, true); break;
            case 2: Call(in, id, false); break;
            default: sceKernelDelayThread(SceUInt(in.U8() % 64) * 10000); break;
          }
          sceKernelDelayThread(200);  // what was sent arrives
        }
        sceNetAdhocMatchingStop(id);
      }
      if (id > 0) sceNetAdhocMatchingDelete(id);
      sceNetAdhocMatchingTerm();
    }
    fuzz::net::LeaveGroup();
    fuzz::net::LeaveOthers(3);
  });
  return 0;
}
