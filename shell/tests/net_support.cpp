/*
 * Runs up to three consoles as threads of one kernel and gives the wireless tests the steps to
 * link them and play frames. RunConsoles makes a Console for each node, starts the other nodes'
 * threads and runs node 0's body on its own thread; code in a body finds its Console through the
 * current node. Play goes through InputStep and Render, which are also hooked into the net step,
 * so that held frames keep queueing input. Meet is the barrier between consoles, and each body
 * ends in one. The Consoles outlive the run, so a test can read their notes until the next
 * RunConsoles deletes them.
 */
#include "shell/tests/net_support.h"

#include <cstring>
#include <memory>

#include "console/display.h"
#include "console/kernel.h"
#include "console/net.h"
#include "platform/kern.h"
#include "platform/net_host.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "shell/tests/support.h"

namespace nettest {
namespace {

Console* g_consoles[kNodes] = {};
std::vector<std::function<void()>> g_bodies;
// Arrivals at each meeting, indexed by its number in the run; a run has room for 64, the closing
// one included.
int g_meetings[64];
// The number of the next meeting for each node.
int g_phase[kNodes];

int NodeEntry(SceSize args, void* argp) {
  const int node = args == sizeof(int) ? *static_cast<int*>(argp) : 0;
  BindNetSystemData(&ConsoleOf(node).data);
  g_bodies[size_t(node)]();
  // Holds every console until all bodies have returned, so node 0 does not go on to remove the
  // hooks while another still plays. Bodies must make equal numbers of Meet calls, since this one
  // is matched by its number too.
  Meet(int(g_bodies.size()));
  return 0;
}

void InputStep() {
  Console& k = Me();
  if (k.before_input) k.before_input();
  if (IsNetGame()) {
    const int32_t own = GetOwnPlayerIndex();
    const uint16_t w = k.script ? k.script(own, k.frame) : kNone;
    QueueLocalInput(NetFrameRecord{int16_t(w), 0, 0, kNetKindInput});
    QueueLocalInput(NetFrameRecord{int16_t(GetOwnControlWord()), int16_t(GetOwnHandshakeWord()), 0, kNetKindControl});
  }
  // Cleared after queueing, so a word set by before_input goes out in one control record only.
  ClearOwnControlWord();
  ClearOwnHandshakeWord();
}

void Render() {
  UpdateNetNoticeWindow();
  DrawNetNoticeWindow();
  UpdateNetErrorWindow();
  DrawNetErrorWindow();
  if (Me().on_render) Me().on_render();
  sceDisplayWaitVblankStart();
}

void HeldRender() {
  ++Me().held_frames;
  Render();
}

}  // namespace

Console& ConsoleOf(int node) { return *g_consoles[node]; }
Console& Me() { return ConsoleOf(pf::kern::CurrentNode()); }

void MacOf(int node, uint8_t* mac) {
  const uint8_t m[6] = {2, 0, 0, 0, 0, uint8_t(node)};
  for (int i = 0; i < 6; ++i) mac[i] = m[i];
}

// The player fills the top four bits and the frame the low twelve, so the frame part repeats after
// 4096. Player 1 at frame 3 gives 0x1003 ^ 0x0A50 = 0x1A53. Players 0 to 2 can never produce
// kNone.
uint16_t ScriptWord(int32_t player, int frame) { return uint16_t((player << 12 | (frame & 0xFFF)) ^ 0x0A50); }

int RunConsoles(const std::vector<std::function<void()>>& bodies) {
  for (Console*& c : g_consoles) {
    delete c;
    c = nullptr;
  }
  g_bodies = bodies;
  for (int& m : g_meetings) m = 0;
  for (int& p : g_phase) p = 0;
  return shelltest::RunInKernel([] {
    for (size_t n = 0; n < g_bodies.size(); ++n) {
      g_consoles[n] = new Console();
      g_consoles[n]->node = int(n);
    }
    SetNetFrameHooks(NetFrameHooks{InputStep, HeldRender, nullptr});
    static int args[kNodes];
    for (size_t n = 1; n < g_bodies.size(); ++n) {
      args[n] = int(n);
      const SceUID id = sceKernelCreateThread("console", NodeEntry, 32, 0x10000, 0, nullptr);
      // The node is set before the start, because NodeEntry's body finds its Console and MAC by
      // it.
      pf::kern::SetThreadNode(id, int(n));
      sceKernelStartThread(id, sizeof(int), &args[n]);
    }
    int zero = 0;
    NodeEntry(sizeof zero, &zero);
    SetNetFrameHooks(NetFrameHooks{});
  });
}

// Polls with a delay so that the other threads can run. Counting by phase lets the same consoles
// meet repeatedly without resetting a counter.
void Meet(int count) {
  int& phase = g_phase[pf::kern::CurrentNode()];
  ++g_meetings[phase];
  while (g_meetings[phase] < count) sceKernelDelayThread(1000);
  ++phase;
}

void FakeMatchedGame(int32_t own, int32_t clients, const uint8_t* const macs[3]) {
  ResetMatchingPeers();
  MatchingState& m = Net().matching;
  for (int p = 0; p < 3; ++p) {
    if (macs[p]) {
      std::memcpy(m.player_macs[p], macs[p], 6);
    } else {
      std::memset(m.player_macs[p], 0, 6);
    }
  }
  if (macs[0]) BuildGameGroupId(macs[0], m.group_id);
  NetSystemData().local_player = own;
  m.client_count = 0;
  if (own == 0) {
    for (int p = 1; p <= clients && p < 3; ++p) {
      static const uint8_t none[6] = {};
      // A client without a known address is still listed, with an all-zero MAC, so the list has
      // the expected number of members.
      MatchingPeerEntry* e = MatchingListAdd(m.members, macs[p] ? macs[p] : none, "");
      if (e) e->state = kMatchStartSent;
    }
  } else {
    m.client_count = clients;
    m.own.assigned = own;
    m.own.state = kMatchEstablished;
  }
}

bool StartGame(int32_t own, int32_t clients) {
  if (AdhocStart() != 1) return false;
  uint8_t m[3][6];
  const uint8_t* macs[3] = {};
  for (int p = 0; p < 3; ++p) {
    MacOf(p, m[p]);
    if (p <= clients) macs[p] = m[p];
  }
  FakeMatchedGame(own, clients, macs);
  const int32_t n = own == 0 ? StartNetGameAsHost() : StartNetGameAsClient();
  return n == clients;
}

int OpenLinkToHost(int32_t own) {
  if (AdhocStart() != 1) return -1;
  uint8_t host[6], me[6];
  MacOf(0, host);
  MacOf(own, me);
  const uint8_t* macs[3] = {host, own == 1 ? me : nullptr, nullptr};
  FakeMatchedGame(own, 1, macs);
  if (ConnectGameGroup() != 1) return -1;
  for (int i = 0; i < 100; ++i) {
    // A socket whose connect failed is closed and a new one opened, up to 100 times, as the host
    // may not be listening yet.
    const int s = sceNetAdhocPtpOpen(me, 0, host, 1, 1024, 150000, 50, 0);
    if (s > 0 && sceNetAdhocPtpConnect(s, 1000000, 0) == 0) return s;
    if (s > 0) sceNetAdhocPtpClose(s, 0);
    sceKernelDelayThread(100000);
  }
  return -1;
}

void CloseLinkToHost(int socket) {
  sceNetAdhocPtpClose(socket, 0);
  AdhocctlDisconnect();
  AdhocctlTerm();
}

int32_t PlayFrame() {
  Console& k = Me();
  // Own records are queued before any are read, and the net step comes last, after the frame is
  // recorded and rendered.
  InputStep();
  std::array<uint16_t, 3> s;
  for (int p = 0; p < 3; ++p) {
    const NetFrameRecord* r = GetPlayerFrameRecord(p);
    s[size_t(p)] = r && r->kind == kNetKindInput ? uint16_t(r->input) : kNone;
  }
  k.seen.push_back(s);
  if (k.game_step) k.game_step();
  ++k.frame;
  Render();
  const int32_t r = NetFrameStep();
  k.results.push_back(r);
  return r;
}

void PlayFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    const int32_t r = PlayFrame();
    if (r == 11 || r == 12) return;
  }
}

}  // namespace nettest
