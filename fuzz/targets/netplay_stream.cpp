// The shell's readers of what a peer sends in a wireless game, through that
// peer's receive buffer: the frame records (ProcessReceivedRecords) and the
// checksummed blocks (ReceiveNetBlock) of the settings exchange and of the
// start data, with ALDER's title interface checking and taking what they
// carry. The console is player 0 or 1 of a two-player game; its link to the
// other is real (what it sends goes there), and a thread of the target plays
// the receive thread's part: whenever the buffer is handed back (receive
// state 0) it adds the input's next piece and hands it over (state 1), or
// reports a receive error (-1). Everything runs on the virtual clock.
//
// The input: a byte of mode (bit 0 the console is player 1, else player 0;
// bit 1 frame records, else the settings exchange and the start data),
// then pieces, each a byte of length (0: a receive error) and the bytes.
#include <cstring>

#include "console/kernel.h"
#include "console/net.h"
#include "fuzz/fuzz.h"
#include "fuzz/net_nodes.h"
#include "platform/kern.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "titles/alder/adapters/title_info_alder.h"

namespace {

constexpr int kFrames = 200;

struct Feed {
  fuzz::Input* in = nullptr;
  int32_t from = 0;  // the peer whose buffer is fed
  bool run = true;
  bool ended = false;
};

int FeedEntry(SceSize, void* argp) {
  Feed& f = **static_cast<Feed**>(argp);
  NetConsole& c = Net();
  NetPeerEntry& p = c.peers[f.from];
  NetBuffer& buf = c.receive_buffers[f.from];
  while (f.run) {
    if (p.receive_state.load() == 0 && f.in->left() > 0) {
      const int len = f.in->U8();
      if (len == 0) {
        buf.position = buf.length = 0;
        RecordNetError(f.from, int32_t(0x80410707));
        p.receive_state.store(-1);
      } else {
        // As a receive does: what is left moves to the front, the piece
        // goes behind it as far as there is room.
        const int32_t left = buf.length - buf.position;
        if (left > 0) std::memmove(buf.data, buf.data + buf.position, size_t(left));
        buf.position = 0;
        buf.length = left > 0 ? left : 0;
        for (int i = 0; i < len; ++i) {
          const uint8_t b = f.in->U8();
          if (buf.length < NetBuffer::kBytes) buf.data[buf.length++] = b;
        }
        p.receive_state.store(1);
      }
    }
    sceKernelDelayThread(500);
  }
  f.ended = true;
  return 0;
}

// The other end of the link takes whatever comes, so that sends go through.
struct Sink {
  int socket = -1;
  bool run = true;
  bool ended = false;
};

int SinkEntry(SceSize, void* argp) {
  Sink& s = **static_cast<Sink**>(argp);
  uint8_t buf[1024];
  while (s.run) {
    int len = sizeof buf;
    sceNetAdhocPtpRecv(s.socket, buf, &len, 0, 1);
    sceKernelDelayThread(1000);
  }
  s.ended = true;
  return 0;
}

// Starts `entry` with a pointer to `arg` on a thread of `node`.
template <class T>
void Start(const char* name, int node, int (*entry)(SceSize, void*), T* arg) {
  const SceUID id = sceKernelCreateThread(name, entry, 20, 0x4000, 0, nullptr);
  pf::kern::SetThreadNode(id, node);
  sceKernelStartThread(id, sizeof arg, &arg);
}

// The link of a game the lobby settled: the peer's entry linked on the
// console's socket.
void Linked(int32_t own, int32_t peer, int socket) {
  NetSystemData().local_player = own;
  uint8_t mac[6] = {2, 0, 0, 0, 0, uint8_t(peer)};
  RegisterNetPeer(mac, peer);
  NetPeerEntry& p = Net().peers[peer];
  p.socket = socket;
  p.state = kPeerLinked;
}

// The records of a game whose queues were just primed.
void Records(int32_t own, int32_t peer) {
  NetProtocolState& s = Net().proto;
  NetInputQueue& mine = Net().player_queues[own];
  int32_t wait = 0;
  for (int i = 0; i < kFrames * 4; ++i) {
    // The own records, as the exchange takes them when it sends them.
    if (uint8_t(mine.Newest() - s.current_frame) < 8) {
      mine.Push(NetFrameRecord{int16_t(i), 0, uint8_t(mine.Newest() + 1), kNetKindInput});
    }
    if (!ProcessReceivedRecords(peer, wait)) break;
    s.current_frame = uint8_t(s.current_frame + 1);
    if (GetPlayerFrameRecord(own) == nullptr || GetPlayerFrameRecord(peer) == nullptr) {
      s.current_frame = uint8_t(s.current_frame - 1);
    }
    sceKernelDelayThread(200);
  }
  StopNetProtocol();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  shelltest::Diagnostics quiet;
  fuzz::net::RunConsoles(data, size, [](fuzz::Input& in) {
    const uint8_t mode = in.U8();
    const int32_t own = mode & 1, peer = 1 - own;
    fuzz::net::LinkedPair link;
    if (fuzz::net::LinkNodes(link, 1024, 150000, 50)) {
      Sink sink;
      sink.socket = link.opened;
      Start("sink", 1, SinkEntry, &sink);
      CAlderTitleInfo title;
      if (mode & 2) {
        StartNetProtocol(1);
        Linked(own, peer, link.accepted);
        PrimeInputQueues();
      } else {
        Net().title = &title;
        title.SaveLocalState();
        Linked(own, peer, link.accepted);
      }
      Feed feed;
      feed.in = &in;
      feed.from = peer;
      Start("feed", 0, FeedEntry, &feed);
      int32_t choice = 1;
      if (mode & 2) {
        Records(own, peer);
      } else if (ExchangeGameSettings(1, choice) == 1) {
        ExchangeStartData(1);
      }
      Net().title = nullptr;
      ResetNetPeers();
      feed.run = sink.run = false;
      while (!feed.ended || !sink.ended) sceKernelDelayThread(1000);
    }
    fuzz::net::UnlinkNodes(link);
  });
  return 0;
}
