// The test module's wireless modes: consoles (one per process, --node 0, 1,
// 2) meet in a lobby, match (node 0 hosts), link in a ring and pass numbered
// records along it; or two consoles bounce a message over one link.
//
//   netring RECORDS    every console sends RECORDS records to the next one
//                      and checks those of the previous one
//   netping ROUNDS     node 1 sends, node 0 answers, ROUNDS times
#include "tests/testmod/netring.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "console/kernel.h"
#include "console/net.h"
#include "platform/kern.h"

namespace {

constexpr unsigned kRexmtUs = 20000;  // short: the faults of the tests lose one datagram in ten
// At 20 ms apart, 250 tries span five seconds, the same as the connect and send timeouts below.
constexpr int kRexmtCount = 250;
constexpr unsigned kBuf = 8192;

// Bit n is set once control event n has come. Bits pile up until ConnectGroup clears them. It is
// volatile because WaitFor's conditions poll it while the handler sets it.
volatile uint32_t g_ctl_flags = 0;
int g_events[11] = {};
unsigned char g_peer_mac[3][6];
// Zero means that no start message has come, so the host numbers the clients from 1.
int g_start_index = 0;
int g_requests[3] = {};

void CtlHandler(int event, int, void*) {
  // Event 1 sets the value 2, which Connected tests; event 2 sets 4, which Match awaits after it
  // disconnects.
  if (event >= 0 && event <= 4) g_ctl_flags = g_ctl_flags | (1u << event);
}

void MatchHandler(int, int event, unsigned char* mac, int optlen, void* opt) {
  if (event < 1 || event > 10) return;
  g_events[event]++;
  int node = mac[5];
  // The last byte of an address is the node number. The range check keeps it inside g_requests,
  // and only clients 1 and 2 count.
  if (event == PSP_ADHOC_MATCHING_EVENT_REQUEST && node >= 1 && node <= 2) g_requests[node] = 1;
  if (event == PSP_ADHOC_MATCHING_EVENT_HELLO && node == 0) std::memcpy(g_peer_mac[0], mac, 6);
  // The host's start message arrives as the option data of a leave event: byte 0 is the receiver's
  // index, bytes 2-7 and 8-13 are the addresses of nodes 1 and 2.
  if (event == PSP_ADHOC_MATCHING_EVENT_LEAVE && optlen == 14) {
    const uint8_t* m = static_cast<const uint8_t*>(opt);
    g_start_index = int8_t(m[0]);
    std::memcpy(g_peer_mac[1], m + 2, 6);
    std::memcpy(g_peer_mac[2], m + 8, 6);
  }
}

// Polls every 10 ms up to 6000 times, about a minute, then ends the run with status 1. The
// condition is a plain function pointer, so a lambda passed here can't capture and has to read
// globals.
void WaitFor(bool (*ready)(), const char* what) {
  for (int i = 0; i < 6000 && !ready(); ++i) sceKernelDelayThread(10000);
  if (!ready()) {
    std::printf("timed out waiting for %s\n", what);
    pf::kern::StopRunFromThread(1);
  }
}

bool Connected() { return g_ctl_flags & 2; }

void ConnectGroup(const char* name) {
  // Must come before the connect: a connected bit left from an earlier group would end the wait at
  // once.
  g_ctl_flags = 0;
  if (sceNetAdhocctlConnect(name) < 0) pf::kern::StopRunFromThread(1);
  WaitFor(Connected, "the group");
}

// The control handler has to be in place before ConnectGroup, since only it sets the flags that
// the waits poll.
void BringUp() {
  productStruct product{0, {'Q', 'X', 'W', 'V', '4', '8', '2', '6', '1'}, {}};
  sceNetInit(0x40000, 30, 0, 30, 0);
  sceNetAdhocInit();
  sceNetAdhocctlInit(0x2000, 36, &product);
  sceNetAdhocctlAddHandler(CtlHandler, nullptr);
}

int OwnNode() {
  unsigned char mac[6];
  sceNetGetLocalEtherAddr(mac);
  return mac[5];
}

// The lobby: the host takes both clients and sends each its start message.
void Match(int own) {
  ConnectGroup("RINGLOBY");
  sceNetAdhocMatchingInit(0x8000);
  int id = sceNetAdhocMatchingCreate(own == 0 ? PSP_ADHOC_MATCHING_MODE_HOST : PSP_ADHOC_MATCHING_MODE_CLIENT, 16,
                                     1, 2048, 1000000, 500000, 5, 400000, MatchHandler);
  sceNetAdhocMatchingStart(id, 16, 8192, 16, 0, 0, nullptr);
  // As it stands this is the host's address, which a client selects; the host puts 1 and 2 in the
  // last byte to reach its clients.
  unsigned char mac[6] = {2, 0, 0, 0, 0, 0};
  if (own == 0) {
    WaitFor([] { return g_requests[1] && g_requests[2]; }, "both requests");
    unsigned char group[8] = {'R', 'I', 'N', 'G', 'G', 'A', 'M', 'E'};
    for (int n = 1; n <= 2; ++n) {
      mac[5] = uint8_t(n);
      sceNetAdhocMatchingSelectTarget(id, mac, 8, group);
    }
    WaitFor([] { return g_events[PSP_ADHOC_MATCHING_EVENT_ESTABLISHED] >= 2; }, "both clients");
    for (int n = 1; n <= 2; ++n) {
      // For node 1 this is index 1, then the addresses ending in 1 and 2. The length of 14 and the
      // offsets must match what MatchHandler reads.
      unsigned char start[14] = {uint8_t(n), 2, 2, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 2};
      mac[5] = uint8_t(n);
      sceNetAdhocMatchingCancelTargetWithOpt(id, mac, 14, start);
    }
    // A client says goodbye once it has its start message; a goodbye can be
    // lost, so the host waits no longer than the start messages could take.
    for (int i = 0; i < 400 && g_events[PSP_ADHOC_MATCHING_EVENT_BYE] < 2; ++i) sceKernelDelayThread(10000);
  } else {
    WaitFor([] { return g_events[PSP_ADHOC_MATCHING_EVENT_HELLO] > 0; }, "the host");
    while (sceNetAdhocMatchingSelectTarget(id, mac, 0, nullptr) < 0) sceKernelDelayThread(100000);
    WaitFor([] { return g_start_index != 0; }, "the start message");
    if (g_start_index != own) pf::kern::StopRunFromThread(1);
  }
  sceNetAdhocMatchingStop(id);
  sceNetAdhocMatchingDelete(id);
  sceNetAdhocMatchingTerm();
  sceNetAdhocctlDisconnect();
  // The lobby has to be left before ConnectGroup clears the flags for the next group.
  WaitFor([] { return (g_ctl_flags & 4) != 0; }, "the lobby's end");
  ConnectGroup("RINGGAME");
}

// Returns a connected link or ends the run. The peer may not be listening yet, so each failed try
// closes its socket and a new one is opened after 10 ms.
int OpenTo(int own, int peer) {
  unsigned char me[6] = {2, 0, 0, 0, 0, uint8_t(own)}, to[6] = {2, 0, 0, 0, 0, uint8_t(peer)};
  for (int tries = 0; tries < 3000; ++tries) {
    // Port 1 is where the listeners of NetRing and NetPing wait.
    int id = sceNetAdhocPtpOpen(me, 0, to, 1, kBuf, kRexmtUs, kRexmtCount, 0);
    if (id > 0 && sceNetAdhocPtpConnect(id, 5000000, 0) == 0) return id;
    if (id > 0) sceNetAdhocPtpClose(id, 0);
    sceKernelDelayThread(10000);
  }
  std::printf("no link to %d\n", peer);
  pf::kern::StopRunFromThread(1);
}

int AcceptFrom(int listener, int peer) {
  unsigned char mac[6];
  unsigned short port;
  int id = sceNetAdhocPtpAccept(listener, mac, &port, 30000000, 0);
  // The id is tested first, so the address is looked at only after a successful accept.
  if (id <= 0 || mac[5] != peer) {
    std::printf("no link from %d (0x%08x)\n", peer, unsigned(id));
    pf::kern::StopRunFromThread(1);
  }
  return id;
}

// A call may take only part of the data: len goes in as the bytes offered and comes back as the
// bytes taken, and the loop moves on by that much.
bool SendAll(int id, const uint8_t* p, int n) {
  while (n > 0) {
    int len = n;
    int r = sceNetAdhocPtpSend(id, p, &len, 5000000, 0);
    // A full buffer or a timeout is no failure here: the same bytes are offered again, with len
    // set afresh from n, however long it takes.
    if (r == sce_err::kAdhocWouldBlock || r == sce_err::kAdhocTimeout) continue;
    if (r < 0) {
      std::printf("send failed: 0x%08x\n", unsigned(r));
      return false;
    }
    p += len;
    n -= len;
  }
  return true;
}

// Collects exactly n bytes, since a record may arrive in pieces. Unlike in SendAll, a timeout
// counts as failure, so ten seconds of silence end the transfer.
bool RecvAll(int id, uint8_t* p, int n) {
  while (n > 0) {
    int len = n;
    int r = sceNetAdhocPtpRecv(id, p, &len, 10000000, 0);
    if (r < 0) {
      std::printf("receive failed: 0x%08x\n", unsigned(r));
      return false;
    }
    p += len;
    n -= len;
  }
  return true;
}

// Travels as raw memory, 16 bytes without padding, so every console must use the same layout.
struct Record {
  uint32_t magic, from, seq, check;
};

// NetRing sets these three before it starts the sender thread, which takes its work from them.
int g_next_link = -1;
int g_records = 0;
int g_own = 0;

int SenderThread(SceSize, void*) {
  Record batch[64];
  for (int seq = 0; seq < g_records;) {
    int n = 0;
    // Fills up to 64 records per send: 100 records go out as 64 and then 36, or 1024 and 576
    // bytes.
    for (; n < 64 && seq < g_records; ++n, ++seq) {
      batch[n] = Record{0x52494E47u, uint32_t(g_own), uint32_t(seq), uint32_t(seq) * 2654435761u ^ uint32_t(g_own)};
    }
    if (!SendAll(g_next_link, reinterpret_cast<uint8_t*>(batch), n * int(sizeof(Record)))) return 1;
  }
  sceNetAdhocPtpFlush(g_next_link, 0, 0);
  return 0;
}

double Seconds(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

}  // namespace

int NetRing(int records) {
  BringUp();
  int own = g_own = OwnNode();
  if (own > 2) return 1;
  Match(own);
  // Node 0 has next 1 and prev 2, node 1 has 2 and 0, node 2 has 0 and 1.
  int next = (own + 1) % 3, prev = (own + 2) % 3;
  unsigned char me[6] = {2, 0, 0, 0, 0, uint8_t(own)};
  int listener = sceNetAdhocPtpListen(me, 1, kBuf, kRexmtUs, kRexmtCount, 5, 0);
  int to_prev, from_next;
  // Node 0 accepts first while the others open first. So 0 takes 1's link, 1 can then take 2's,
  // and 2 takes 0's; if all began with the same step, they could wait on each other in a circle.
  if (own == 0) {
    from_next = AcceptFrom(listener, next);
    to_prev = OpenTo(own, prev);
  } else {
    to_prev = OpenTo(own, prev);
    from_next = AcceptFrom(listener, next);
  }
  // Records go to the next console over the link it accepted from us.
  (void)to_prev;
  g_next_link = from_next;
  g_records = records;
  auto t0 = std::chrono::steady_clock::now();
  // Sending needs its own thread: if every console sent all its records before reading, the
  // buffers around the ring could fill and stop them all.
  SceUID sender = sceKernelCreateThread("ring_sender", SenderThread, 40, 0x4000, 0, nullptr);
  sceKernelStartThread(sender, 0, nullptr);
  int bad = 0;
  Record r;
  for (int seq = 0; seq < records; ++seq) {
    if (!RecvAll(to_prev, reinterpret_cast<uint8_t*>(&r), sizeof r)) {
      std::printf("link from %d lost at record %d\n", prev, seq);
      return 1;
    }
    // Wrong records are counted and the run goes on. The sequence number must equal the loop's
    // count, so one missing record makes all later ones bad.
    if (r.magic != 0x52494E47u || r.from != uint32_t(prev) || r.seq != uint32_t(seq) ||
        r.check != (uint32_t(seq) * 2654435761u ^ uint32_t(prev))) {
      bad++;
    }
  }
  // Gives the sender's return value, 0 or 1, and makes sure that it is done with its link before
  // the links are closed.
  int status = sceKernelWaitThreadEnd(sender, nullptr);
  double secs = Seconds(t0);
  std::printf("ring node %d records %d bad %d sender %d\n", own, records, bad, status);
  std::printf("ring records per second %.0f\n", records / secs);
  // Leave the links once every console has its records.
  sceKernelDelayThread(200000);
  sceNetAdhocPtpClose(to_prev, 0);
  sceNetAdhocPtpClose(from_next, 0);
  sceNetAdhocPtpClose(listener, 0);
  sceNetAdhocctlDisconnect();
  sceNetAdhocctlTerm();
  return bad == 0 && status == 0 ? 0 : 1;
}

int NetPing(int rounds) {
  BringUp();
  int own = OwnNode();
  ConnectGroup("PINGPONG");
  unsigned char me[6] = {2, 0, 0, 0, 0, uint8_t(own)};
  uint8_t msg[16] = {};
  int link;
  if (own == 0) {
    int listener = sceNetAdhocPtpListen(me, 1, kBuf, kRexmtUs, kRexmtCount, 5, 0);
    link = AcceptFrom(listener, 1);
    for (int i = 0; i < rounds; ++i) {
      // Echoes all 16 bytes unchanged, which brings the round number back to the sender.
      if (!RecvAll(link, msg, sizeof msg) || !SendAll(link, msg, sizeof msg)) return 1;
    }
    // The flush and the pause give the last answer time to go out before the process ends.
    sceNetAdhocPtpFlush(link, 0, 0);
    sceKernelDelayThread(200000);
    return 0;
  }
  link = OpenTo(own, 0);
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    std::memcpy(msg, &i, sizeof i);
    int back = -1;
    if (!SendAll(link, msg, sizeof msg) || !RecvAll(link, msg, sizeof msg)) return 1;
    std::memcpy(&back, msg, sizeof back);
    // Only one message is under way at a time, so the answer must carry this round's number.
    if (back != i) return 1;
  }
  std::printf("link round trips per second %.0f\n", rounds / Seconds(t0));
  return 0;
}
