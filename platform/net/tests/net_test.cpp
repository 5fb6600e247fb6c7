// Several consoles in one process, each thread on its own node: ad hoc
// control, matching and links as the modules use them.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/kernel.h"
#include "console/net.h"
#include "platform/kern.h"
#include "platform/net_host.h"
#include "platform/sysparam_host.h"
#include "net/udp_peers.h"
#include "net/wire.h"
#include "net_consoles.h"
#include "service_test.h"
#include "temp_dir.h"

namespace {

using pf::kern::Now;

struct Seen {
  uint64_t at;
  int event;
  int error;
  std::vector<uint8_t> opt;
  int peer;  // matching: the peer's node
};

// What each node's handlers saw.
std::vector<Seen> g_ctl[32];
std::vector<Seen> g_match[32];

void CtlHandler(int event, int error, void* arg) {
  g_ctl[reinterpret_cast<intptr_t>(arg)].push_back(Seen{Now(), event, error, {}, -1});
}

void MatchHandler(int, int event, unsigned char* mac, int optlen, void* opt) {
  int node = pf::kern::CurrentNode();
  const uint8_t* o = static_cast<const uint8_t*>(opt);
  g_match[node].push_back(Seen{Now(), event, 0, std::vector<uint8_t>(o, o + optlen), mac[5]});
}

int CountOf(const std::vector<Seen>& v, int event) {
  int n = 0;
  for (auto& s : v) n += s.event == event;
  return n;
}

const Seen* First(const std::vector<Seen>& v, int event) {
  for (auto& s : v) {
    if (s.event == event) return &s;
  }
  return nullptr;
}

// Starts a console thread on `node`.
SceUID SpawnOn(int node, std::function<void()> body, int prio = 40) {
  svctest::Bodies().push_back(std::move(body));
  int index = int(svctest::Bodies().size() - 1);
  SceUID id = sceKernelCreateThread("node", svctest::ThreadEntry, prio, 0x8000, 0, nullptr);
  pf::kern::SetThreadNode(id, node);
  sceKernelStartThread(id, sizeof index, &index);
  return id;
}

// Runs `body` on a thread of `node` and waits until it has run.
void RunOn(int node, std::function<void()> body) {
  bool done = false;
  SpawnOn(node, [&done, body = std::move(body)] {
    body();
    done = true;
  });
  while (!done) sceKernelDelayThread(1000);
}

// The calling thread's console joins `group` and waits for the connect event.
void Join(const char* group = "GROUP1") {
  int node = pf::kern::CurrentNode();
  productStruct product{0, {'Q', 'X', 'W', 'V', '4', '8', '2', '6', '1'}, {}};
  ASSERT_EQ(sceNetInit(0x40000, 30, 0, 30, 0), 0);
  ASSERT_EQ(sceNetAdhocInit(), 0);
  ASSERT_EQ(sceNetAdhocctlInit(0x2000, 36, &product), 0);
  ASSERT_GE(sceNetAdhocctlAddHandler(CtlHandler, reinterpret_cast<void*>(intptr_t(node))), 0);
  ASSERT_EQ(sceNetAdhocctlConnect(group), 0);
  while (CountOf(g_ctl[node], PSP_ADHOCCTL_EVENT_CONNECT) == 0) sceKernelDelayThread(10000);
}

class Net : public testing::Test {
 protected:
  void SetUp() override {
    for (auto& v : g_ctl) v.clear();
    for (auto& v : g_match) v.clear();
    svctest::Bodies().clear();
    pf::net::SetRendezvousDir("");
    pf::net::SetFaults({});
  }
  // Runs `main` as node 0 and ends the run when it returns.
  void RunConsoles(std::function<void()> main) {
    int status = svctest::RunOnThread([&] {
      main();
      sceKernelExitGame();
    });
    EXPECT_EQ(status, 0);
  }
};

TEST_F(Net, ControlConnectGivesEventOneOnEachAndNamesThePeers) {
  RunConsoles([] {
    pf::sysparam::SetNodeNickname(1, "one");
    pf::sysparam::SetNodeNickname(2, std::string(127, 'x'));
    bool done[3] = {};
    for (int n = 1; n <= 2; ++n) SpawnOn(n, [&done, n] { Join(); done[n] = true; });
    Join();
    while (!done[1] || !done[2]) sceKernelDelayThread(10000);
    for (int n = 0; n < 3; ++n) {
      ASSERT_EQ(g_ctl[n].size(), 1u) << n;
      EXPECT_EQ(g_ctl[n][0].event, PSP_ADHOCCTL_EVENT_CONNECT);
    }
    sceKernelDelayThread(100000);
    unsigned char mac1[6], mac2[6], own[6];
    sceNetGetLocalEtherAddr(own);
    EXPECT_EQ(own[0], 0x02);
    EXPECT_EQ(own[5], 0);
    std::memcpy(mac1, own, 6);
    mac1[5] = 1;
    std::memcpy(mac2, own, 6);
    mac2[5] = 2;
    char nick[130];
    std::memset(nick, 0x55, sizeof nick);
    ASSERT_EQ(sceNetAdhocctlGetNameByAddr(mac1, nick), 0);
    EXPECT_STREQ(nick, "one");
    ASSERT_EQ(sceNetAdhocctlGetNameByAddr(mac2, nick), 0);
    EXPECT_EQ(std::string(nick), std::string(127, 'x'));
    EXPECT_EQ(nick[128], 0x55);  // 128 bytes written, no more
    EXPECT_EQ(sceNetAdhocctlGetNameByAddr(own, nick), sce_err::kAdhocNoEntry);
    char text[18];
    ASSERT_EQ(sceNetEtherNtostr(mac2, text), 0);
    EXPECT_STREQ(text, "02:00:00:00:00:02");
    SceNetAdhocctlParams params;
    ASSERT_EQ(sceNetAdhocctlGetParameter(&params), 0);
    EXPECT_EQ(std::string(params.name, 6), "GROUP1");
    EXPECT_EQ(params.channel, 1);

    // A fourth console scans: one group, as a proper list.
    bool scanned = false;
    SpawnOn(3, [&scanned] {
      productStruct product{0, {'Q', 'X', 'W', 'V', '4', '8', '2', '6', '1'}, {}};
      sceNetInit(0x40000, 30, 0, 30, 0);
      sceNetAdhocInit();
      ASSERT_EQ(sceNetAdhocctlInit(0x2000, 36, &product), 0);
      sceNetAdhocctlAddHandler(CtlHandler, reinterpret_cast<void*>(intptr_t(3)));
      ASSERT_EQ(sceNetAdhocctlScan(), 0);
      while (CountOf(g_ctl[3], PSP_ADHOCCTL_EVENT_SCAN) == 0) sceKernelDelayThread(10000);
      int len = 0;
      ASSERT_EQ(sceNetAdhocctlGetScanInfo(&len, nullptr), 0);
      EXPECT_EQ(len, int(sizeof(SceNetAdhocctlScanInfo)));
      SceNetAdhocctlScanInfo info[2];
      std::memset(info, 0x77, sizeof info);
      len = sizeof info;
      ASSERT_EQ(sceNetAdhocctlGetScanInfo(&len, info), 0);
      EXPECT_EQ(len, int(sizeof(SceNetAdhocctlScanInfo)));
      EXPECT_EQ(info[0].next, 0u);
      EXPECT_EQ(std::string(info[0].name, 6), "GROUP1");
      EXPECT_EQ(info[0].channel, 1);
      EXPECT_EQ(info[1].next, 0x77777777u);  // nothing past the list
      scanned = true;
    });
    while (!scanned) sceKernelDelayThread(10000);

    ASSERT_EQ(sceNetAdhocctlDisconnect(), 0);
    sceKernelDelayThread(10000);
    EXPECT_EQ(g_ctl[0].back().event, PSP_ADHOCCTL_EVENT_DISCONNECT);
    EXPECT_EQ(sceNetAdhocctlGetParameter(&params), sce_err::kAdhocctlDisconnected);
    pf::net::SetWlanSwitch(0, false);
    EXPECT_EQ(sceWlanGetSwitchState(), 0);
    EXPECT_EQ(sceNetAdhocctlConnect("GROUP1"), sce_err::kAdhocctlWlanSwitchOff);
  });
}

// Matching with a host (node 0) and clients 1 and 2, as the lobby uses it.
TEST_F(Net, MatchingEventsCarryTheOptionData) {
  RunConsoles([] {
    unsigned char host_mac[6] = {2, 0, 0, 0, 0, 0};
    unsigned char c1[6] = {2, 0, 0, 0, 0, 1};
    unsigned char c2[6] = {2, 0, 0, 0, 0, 2};
    int ids[3] = {};
    bool ready[3] = {};
    auto start = [&ids, &ready](int node, int mode) {
      Join();
      ASSERT_EQ(sceNetAdhocMatchingInit(0x8000), 0);
      EXPECT_EQ(sceNetAdhocMatchingInit(0x8000), sce_err::kMatchingAlreadyInitialized);
      ids[node] = sceNetAdhocMatchingCreate(mode, 16, 1, 2048, 1000000, 500000, 5, 400000, MatchHandler);
      ASSERT_GT(ids[node], 0);
      ASSERT_EQ(sceNetAdhocMatchingStart(ids[node], 16, 8192, 16, 0, 0, nullptr), 0);
      ready[node] = true;
    };
    for (int n = 1; n <= 2; ++n) SpawnOn(n, [&start, n] { start(n, PSP_ADHOC_MATCHING_MODE_CLIENT); });
    start(0, PSP_ADHOC_MATCHING_MODE_HOST);
    while (!ready[1] || !ready[2]) sceKernelDelayThread(10000);
    sceKernelDelayThread(1500000);
    for (int n = 1; n <= 2; ++n) {
      ASSERT_GE(CountOf(g_match[n], PSP_ADHOC_MATCHING_EVENT_HELLO), 1) << n;
      EXPECT_EQ(First(g_match[n], PSP_ADHOC_MATCHING_EVENT_HELLO)->peer, 0);
    }

    // Client 1 asks; the host accepts with 8 bytes; both are established.
    RunOn(1, [&] {
      EXPECT_EQ(sceNetAdhocMatchingSelectTarget(ids[1], host_mac, 0, nullptr), 0);
      EXPECT_EQ(sceNetAdhocMatchingSelectTarget(ids[1], host_mac, 0, nullptr), sce_err::kMatchingRequestInProgress);
    });
    sceKernelDelayThread(100000);
    const Seen* req = First(g_match[0], PSP_ADHOC_MATCHING_EVENT_REQUEST);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->peer, 1);
    EXPECT_EQ(sceNetAdhocMatchingSelectTarget(ids[0], c2, 0, nullptr), sce_err::kMatchingUnknownTarget);
    unsigned char accept[8] = {'3', '3', '3', '3', '4', '4', '5', '5'};
    ASSERT_EQ(sceNetAdhocMatchingSelectTarget(ids[0], c1, 8, accept), 0);
    sceKernelDelayThread(100000);
    const Seen* acc = First(g_match[1], PSP_ADHOC_MATCHING_EVENT_ACCEPT);
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->opt, std::vector<uint8_t>(accept, accept + 8));
    EXPECT_EQ(CountOf(g_match[1], PSP_ADHOC_MATCHING_EVENT_ESTABLISHED), 1);
    EXPECT_EQ(CountOf(g_match[0], PSP_ADHOC_MATCHING_EVENT_ESTABLISHED), 1);

    // The host's cancel with the 14-byte start message: event 3 with it.
    unsigned char start_msg[14] = {1, 1, 2, 0, 0, 0, 0, 1};
    ASSERT_EQ(sceNetAdhocMatchingCancelTargetWithOpt(ids[0], c1, 14, start_msg), 0);
    sceKernelDelayThread(100000);
    const Seen* leave = First(g_match[1], PSP_ADHOC_MATCHING_EVENT_LEAVE);
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->opt, std::vector<uint8_t>(start_msg, start_msg + 14));

    // Client 2 asks and withdraws: event 5 on the host.
    RunOn(2, [&] {
      EXPECT_EQ(sceNetAdhocMatchingSelectTarget(ids[2], host_mac, 0, nullptr), 0);
      sceKernelDelayThread(100000);
      EXPECT_EQ(sceNetAdhocMatchingCancelTarget(ids[2], host_mac), 0);
    });
    sceKernelDelayThread(100000);
    const Seen* cancel = First(g_match[0], PSP_ADHOC_MATCHING_EVENT_CANCEL);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->peer, 2);

    // Client 2 asks again and is refused: event 4 with the refusal.
    RunOn(2, [&] {
      EXPECT_EQ(sceNetAdhocMatchingSelectTarget(ids[2], host_mac, 0, nullptr), 0);
    });
    sceKernelDelayThread(100000);
    unsigned char refusal[14] = {0xFF};
    ASSERT_EQ(sceNetAdhocMatchingCancelTargetWithOpt(ids[0], c2, 14, refusal), 0);
    sceKernelDelayThread(100000);
    const Seen* deny = First(g_match[2], PSP_ADHOC_MATCHING_EVENT_DENY);
    ASSERT_NE(deny, nullptr);
    EXPECT_EQ(deny->opt, std::vector<uint8_t>(refusal, refusal + 14));

    // Client 2 asks again and goes silent: the host's event 8 comes after
    // five keep-alive intervals without a word.
    RunOn(2, [&] {
      EXPECT_EQ(sceNetAdhocMatchingSelectTarget(ids[2], host_mac, 0, nullptr), 0);
    });
    sceKernelDelayThread(100000);
    pf::net::SetWlanSwitch(2, false);
    uint64_t silent_from = Now();
    sceKernelDelayThread(4000000);
    const Seen* timeout = First(g_match[0], PSP_ADHOC_MATCHING_EVENT_TIMEOUT);
    ASSERT_NE(timeout, nullptr);
    EXPECT_EQ(timeout->peer, 2);
    EXPECT_GE(timeout->at - silent_from, 2500000u - 600000u);
    EXPECT_LE(timeout->at - silent_from, 2500000u + 600000u);

    // Client 1 stops: the host hears its goodbye.
    RunOn(1, [&] {
      EXPECT_EQ(sceNetAdhocMatchingStop(ids[1]), 0);
      EXPECT_EQ(sceNetAdhocMatchingDelete(ids[1]), 0);
      EXPECT_EQ(sceNetAdhocMatchingTerm(), 0);
    });
    sceKernelDelayThread(100000);
    const Seen* bye = First(g_match[0], PSP_ADHOC_MATCHING_EVENT_BYE);
    ASSERT_NE(bye, nullptr);
    EXPECT_EQ(bye->peer, 1);
  });
}

// A client leaves with its goodbye lost and comes back at once, with a new
// context whose messages count from 1 again: the host takes the old one as
// gone (event 10 for one it was established with) and hears the new one's
// request, whether it had taken or refused the old one.
TEST_F(Net, AClientBackAfterItsGoodbyeWasLostIsHeard) {
  RunConsoles([] {
    unsigned char host_mac[6] = {2, 0, 0, 0, 0, 0};
    unsigned char c1[6] = {2, 0, 0, 0, 0, 1};
    int host = 0, client = 0;
    const auto start = [](int mode) {
      sceNetAdhocMatchingInit(0x8000);
      const int id = sceNetAdhocMatchingCreate(mode, 16, 1, 2048, 1000000, 500000, 5, 400000, MatchHandler);
      EXPECT_EQ(sceNetAdhocMatchingStart(id, 16, 8192, 16, 0, 0, nullptr), 0);
      return id;
    };
    RunOn(1, [&] { Join(); });
    Join();
    host = start(PSP_ADHOC_MATCHING_MODE_HOST);
    for (const bool accepted : {true, false}) {
      g_match[0].clear();
      RunOn(1, [&] {
        client = start(PSP_ADHOC_MATCHING_MODE_CLIENT);
        sceKernelDelayThread(1100000);  // a hello
        EXPECT_EQ(sceNetAdhocMatchingSelectTarget(client, host_mac, 0, nullptr), 0);
      });
      sceKernelDelayThread(100000);
      ASSERT_EQ(CountOf(g_match[0], PSP_ADHOC_MATCHING_EVENT_REQUEST), 1) << accepted;
      if (accepted) {
        ASSERT_EQ(sceNetAdhocMatchingSelectTarget(host, c1, 0, nullptr), 0);
      } else {
        ASSERT_EQ(sceNetAdhocMatchingCancelTarget(host, c1), 0);
      }
      sceKernelDelayThread(100000);
      EXPECT_EQ(CountOf(g_match[0], PSP_ADHOC_MATCHING_EVENT_ESTABLISHED), accepted ? 1 : 0);
      RunOn(1, [&] {
        pf::net::Faults all_lost;
        all_lost.loss = 1;
        pf::net::SetFaults(all_lost);
        sceNetAdhocMatchingStop(client);
        pf::net::SetFaults({});
        sceNetAdhocMatchingDelete(client);
        sceNetAdhocMatchingTerm();
        client = start(PSP_ADHOC_MATCHING_MODE_CLIENT);
        sceKernelDelayThread(1100000);
        EXPECT_EQ(sceNetAdhocMatchingSelectTarget(client, host_mac, 0, nullptr), 0);
      });
      sceKernelDelayThread(1000000);
      EXPECT_EQ(CountOf(g_match[0], PSP_ADHOC_MATCHING_EVENT_BYE), accepted ? 1 : 0) << accepted;
      EXPECT_EQ(CountOf(g_match[0], PSP_ADHOC_MATCHING_EVENT_REQUEST), 2) << accepted;
      EXPECT_EQ(CountOf(g_match[0], PSP_ADHOC_MATCHING_EVENT_TIMEOUT), 0) << accepted;
      RunOn(1, [&] {
        sceNetAdhocMatchingStop(client);
        sceNetAdhocMatchingDelete(client);
        sceNetAdhocMatchingTerm();
      });
      sceKernelDelayThread(100000);
    }
  });
}

TEST_F(Net, SeventeenthHostIsIgnoredByAClientOfSixteenPeers) {
  RunConsoles([] {
    int ready = 0;
    for (int n = 1; n <= 17; ++n) {
      SpawnOn(n, [&ready] {
        Join();
        sceNetAdhocMatchingInit(0x8000);
        int id = sceNetAdhocMatchingCreate(PSP_ADHOC_MATCHING_MODE_HOST, 16, 1, 2048, 1000000, 500000, 5, 400000,
                                           MatchHandler);
        ASSERT_EQ(sceNetAdhocMatchingStart(id, 16, 8192, 16, 0, 0, nullptr), 0);
        ready++;
      });
    }
    while (ready < 17) sceKernelDelayThread(10000);
    Join();
    sceNetAdhocMatchingInit(0x8000);
    int id = sceNetAdhocMatchingCreate(PSP_ADHOC_MATCHING_MODE_CLIENT, 16, 1, 2048, 1000000, 500000, 5, 400000,
                                       MatchHandler);
    ASSERT_EQ(sceNetAdhocMatchingStart(id, 16, 8192, 16, 0, 0, nullptr), 0);
    sceKernelDelayThread(3000000);
    std::vector<int> hosts;
    for (auto& s : g_match[0]) {
      if (s.event == PSP_ADHOC_MATCHING_EVENT_HELLO &&
          std::find(hosts.begin(), hosts.end(), s.peer) == hosts.end()) {
        hosts.push_back(s.peer);
      }
    }
    EXPECT_EQ(hosts.size(), 16u);
  });
}

// Node 0 listens on port 1, node 1 opens a link to it.
struct LinkPair {
  int listen_id = 0, accepted = 0, opened = 0;
};

void OpenLinkPair(LinkPair& lp, unsigned bufsize, unsigned rexmt = 150000, int count = 50) {
  unsigned char own[6] = {2, 0, 0, 0, 0, 0};
  bool done = false;
  SpawnOn(1, [&lp, &done, bufsize, rexmt, count] {
    Join();
    unsigned char me[6] = {2, 0, 0, 0, 0, 1};
    unsigned char to[6] = {2, 0, 0, 0, 0, 0};
    // Refused until the peer listens.
    for (;;) {
      lp.opened = sceNetAdhocPtpOpen(me, 0, to, 1, bufsize, rexmt, count, 0);
      ASSERT_GT(lp.opened, 0);
      if (sceNetAdhocPtpConnect(lp.opened, 5000000, 0) == 0) break;
      sceNetAdhocPtpClose(lp.opened, 0);
      sceKernelDelayThread(1000);
    }
    done = true;
  });
  Join();
  lp.listen_id = sceNetAdhocPtpListen(own, 1, bufsize, rexmt, count, 5, 0);
  ASSERT_GT(lp.listen_id, 0);
  unsigned char peer[6];
  unsigned short port = 0;
  lp.accepted = sceNetAdhocPtpAccept(lp.listen_id, peer, &port, 5000000, 0);
  ASSERT_GT(lp.accepted, 0);
  EXPECT_EQ(peer[5], 1);
  EXPECT_NE(port, 0);
  while (!done) sceKernelDelayThread(1000);
}

// Sends `total` bytes of a pattern in chunks of `chunk`, and receives as
// many with a buffer of `rbuf`, noting receives that end inside a chunk
// (split) and that span two chunks (coalesced).
struct StreamCheck {
  bool ok = true;
  size_t got = 0;
  int split = 0, coalesced = 0;
};

uint8_t Pattern(size_t i, int salt) { return uint8_t((i * 131 + (i >> 9) + salt) & 0xFF); }

void SendAll(int id, size_t total, size_t chunk, int salt) {
  std::vector<uint8_t> buf(chunk);
  size_t at = 0;
  while (at < total) {
    size_t n = std::min(chunk, total - at);
    for (size_t i = 0; i < n; ++i) buf[i] = Pattern(at + i, salt);
    size_t off = 0;
    while (off < n) {
      int len = int(n - off);
      int r = sceNetAdhocPtpSend(id, buf.data() + off, &len, 1000000, 0);
      if (r == sce_err::kAdhocWouldBlock || r == sce_err::kAdhocTimeout) continue;
      ASSERT_EQ(r, 0);
      off += size_t(len);
    }
    at += n;
  }
  ASSERT_EQ(sceNetAdhocPtpFlush(id, 0, 0), 0);
}

void ReceiveAll(int id, size_t total, size_t chunk, size_t rbuf, int salt, StreamCheck& out) {
  std::vector<uint8_t> buf(rbuf);
  while (out.got < total) {
    int len = int(rbuf);
    int r = sceNetAdhocPtpRecv(id, buf.data(), &len, 2000000, 0);
    ASSERT_EQ(r, 0) << "after " << out.got;
    for (int i = 0; i < len; ++i) out.ok &= buf[size_t(i)] == Pattern(out.got + size_t(i), salt);
    size_t end = out.got + size_t(len);
    if (end % chunk) out.split++;
    if (out.got / chunk != (end - 1) / chunk) out.coalesced++;
    out.got = end;
  }
}

TEST_F(Net, LinksCarryAMegabyteEachWayIntactUnderLossDuplicationAndReordering) {
  pf::net::Faults f;
  f.loss = 0.1;
  f.dup = 0.1;
  f.reorder = 0.1;
  f.partial = 0.2;
  f.wouldblock = 0.1;
  f.seed = 7;
  pf::net::SetFaults(f);
  constexpr size_t kTotal = 1 << 20;
  StreamCheck at0, at1;
  RunConsoles([&] {
    LinkPair lp;
    OpenLinkPair(lp, 8192, 20000, 50);
    bool done1 = false;
    SpawnOn(1, [&] {
      SpawnOn(1, [&] { SendAll(lp.opened, kTotal, 700, 1); });
      ReceiveAll(lp.opened, kTotal, 900, 1000, 2, at1);
      done1 = true;
    });
    SpawnOn(0, [&] { SendAll(lp.accepted, kTotal, 900, 2); });
    ReceiveAll(lp.accepted, kTotal, 700, 1000, 1, at0);
    while (!done1) sceKernelDelayThread(10000);
  });
  for (StreamCheck* c : {&at0, &at1}) {
    EXPECT_TRUE(c->ok);
    EXPECT_EQ(c->got, kTotal);
    EXPECT_GT(c->split, 0);
    EXPECT_GT(c->coalesced, 0);
  }
  pf::net::Counters n = pf::net::GetCounters();
  EXPECT_GT(n.lost, 100u);
  EXPECT_GT(n.duplicated, 100u);
  EXPECT_GT(n.reordered, 100u);
  EXPECT_GT(n.retransmits, 100u);
}

// A window wider than what one console may have on its way at once (a
// delay holds every segment in the air): the rest of the burst is dropped
// and counted, and the link still delivers every byte.
TEST_F(Net, ABurstBeyondWhatANodeMayHaveOnItsWayIsCutAndTheLinkRecovers) {
  pf::net::Faults f;
  f.delay_ms = 20;
  pf::net::SetFaults(f);
  constexpr size_t kTotal = 512 * 1024;
  StreamCheck got;
  RunConsoles([&] {
    LinkPair lp;
    OpenLinkPair(lp, kTotal, 50000, 50);
    SpawnOn(1, [&] { SendAll(lp.opened, kTotal, kTotal, 3); });
    ReceiveAll(lp.accepted, kTotal, kTotal, kTotal, 3, got);
  });
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.got, kTotal);
  EXPECT_GT(pf::net::GetCounters().dropped_full, 100u);
}

// Faults with a starting vertical blank leave what goes before it alone:
// the beacons of two consoles in a group all arrive until then, and none
// after it under total loss.
TEST_F(Net, FaultsStartAtTheirVerticalBlank) {
  pf::net::Faults f;
  f.loss = 1;
  f.from_vblank = 120;
  pf::net::SetFaults(f);
  pf::net::Counters before{}, after{};
  RunConsoles([&] {
    SpawnOn(1, [] { Join(); });
    Join();
    while (pf::kern::VblankCount() < 110) sceKernelDelayThread(10000);
    before = pf::net::GetCounters();
    while (pf::kern::VblankCount() < 240) sceKernelDelayThread(10000);
    after = pf::net::GetCounters();
  });
  EXPECT_GT(before.delivered, 2u);
  EXPECT_EQ(before.lost, 0u);
  EXPECT_GT(after.lost, 2u);
  EXPECT_EQ(after.delivered, before.delivered + (after.sent - before.sent) - (after.lost - before.lost));
}

TEST_F(Net, LinkCallsRefuseWrongAddressesAndTimeOutAtTheirVirtualTimes) {
  RunConsoles([] {
    bool joined = false;
    SpawnOn(1, [&joined] { Join(); joined = true; });
    Join();
    while (!joined) sceKernelDelayThread(1000);
    unsigned char own[6] = {2, 0, 0, 0, 0, 0};
    unsigned char one[6] = {2, 0, 0, 0, 0, 1};
    unsigned char absent[6] = {2, 0, 0, 0, 0, 9};
    // Listening or opening as another console, or to oneself, is refused.
    EXPECT_EQ(sceNetAdhocPtpListen(one, 1, 1024, 150000, 50, 5, 0), sce_err::kAdhocInvalidAddr);
    EXPECT_EQ(sceNetAdhocPtpOpen(one, 0, own, 1, 1024, 150000, 50, 0), sce_err::kAdhocInvalidAddr);
    EXPECT_EQ(sceNetAdhocPtpOpen(own, 0, own, 1, 1024, 150000, 50, 0), sce_err::kAdhocInvalidAddr);
    EXPECT_EQ(sceNetAdhocPtpOpen(own, 0, one, 0, 1024, 150000, 50, 0), sce_err::kAdhocInvalidPort);
    // Nobody listens on node 1: the connect is refused.
    int id = sceNetAdhocPtpOpen(own, 0, one, 1, 1024, 150000, 50, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(sceNetAdhocPtpConnect(id, 5000000, 0), sce_err::kAdhocConnectionRefused);
    EXPECT_EQ(sceNetAdhocPtpClose(id, 0), 0);
    EXPECT_EQ(sceNetAdhocPtpClose(id, 0), sce_err::kAdhocInvalidSocketId);

    // Time-outs: an accept of 10 s, a connect to a console that is not there.
    int l = sceNetAdhocPtpListen(own, 1, 1024, 150000, 50, 5, 0);
    ASSERT_GT(l, 0);
    EXPECT_EQ(sceNetAdhocPtpListen(own, 1, 1024, 150000, 50, 5, 0), sce_err::kAdhocPortInUse);
    unsigned char mac[6];
    unsigned short port;
    uint64_t t0 = Now();
    EXPECT_EQ(sceNetAdhocPtpAccept(l, mac, &port, 10000000, 0), sce_err::kAdhocTimeout);
    EXPECT_EQ(Now() - t0, 10000000u);
    EXPECT_EQ(sceNetAdhocPtpAccept(l, mac, &port, 0, 1), sce_err::kAdhocWouldBlock);
    EXPECT_EQ(sceNetAdhocPtpSend(l, mac, nullptr, 0, 1), sce_err::kAdhocInvalidArg);
    int six = 6;
    EXPECT_EQ(sceNetAdhocPtpSend(l, mac, &six, 0, 1), sce_err::kAdhocNotConnected);
    int gone = sceNetAdhocPtpOpen(own, 0, absent, 1, 1024, 150000, 50, 0);
    ASSERT_GT(gone, 0);
    t0 = Now();
    EXPECT_EQ(sceNetAdhocPtpConnect(gone, 5000000, 0), sce_err::kAdhocTimeout);
    EXPECT_EQ(Now() - t0, 5000000u);
    EXPECT_EQ(sceNetAdhocPtpConnect(gone, 0, 1), sce_err::kAdhocWouldBlock);
    // With 4 retries of 150 ms the link gives up after the fifth interval.
    int brief = sceNetAdhocPtpOpen(own, 0, absent, 1, 1024, 150000, 4, 0);
    t0 = Now();
    EXPECT_EQ(sceNetAdhocPtpConnect(brief, 0, 0), sce_err::kAdhocTimeout);
    EXPECT_EQ(Now() - t0, 5 * 150000u);
  });
}

TEST_F(Net, LinkReceiveAndSendWaitOrReportAtOnce) {
  RunConsoles([] {
    LinkPair lp;
    OpenLinkPair(lp, 1024);
    uint8_t buf[2048] = {};
    int len = sizeof buf;
    uint64_t t0 = Now();
    EXPECT_EQ(sceNetAdhocPtpRecv(lp.accepted, buf, &len, 5000000, 0), sce_err::kAdhocTimeout);
    EXPECT_EQ(Now() - t0, 5000000u);
    len = 16;
    EXPECT_EQ(sceNetAdhocPtpRecv(lp.accepted, buf, &len, 0, 1), sce_err::kAdhocWouldBlock);
    len = 0;
    EXPECT_EQ(sceNetAdhocPtpRecv(lp.accepted, buf, &len, 0, 1), sce_err::kAdhocInvalidDatalen);
    len = 16;
    EXPECT_EQ(sceNetAdhocPtpRecv(lp.accepted, reinterpret_cast<void*>(uintptr_t{0x1000}), &len, 0, 1),
              sce_err::kAdhocInvalidArg);
    EXPECT_EQ(sceNetAdhocPtpRecv(77, buf, &len, 0, 1), sce_err::kAdhocInvalidSocketId);
    // The send buffer takes 1024 bytes; the peer reads nothing, so its
    // window closes too: a non-blocking send then would block.
    len = 2048;
    ASSERT_EQ(sceNetAdhocPtpSend(lp.accepted, buf, &len, 0, 1), 0);
    EXPECT_EQ(len, 1024);
    sceKernelDelayThread(10000);
    len = 2048;
    ASSERT_EQ(sceNetAdhocPtpSend(lp.accepted, buf, &len, 0, 1), 0);
    EXPECT_EQ(len, 1024);
    len = 10;
    EXPECT_EQ(sceNetAdhocPtpSend(lp.accepted, buf, &len, 0, 1), sce_err::kAdhocWouldBlock);
    EXPECT_EQ(sceNetAdhocPtpFlush(lp.accepted, 0, 1), sce_err::kAdhocWouldBlock);
    t0 = Now();
    EXPECT_EQ(sceNetAdhocPtpSend(lp.accepted, buf, &len, 200, 0), sce_err::kAdhocTimeout);
    EXPECT_EQ(Now() - t0, 200u);
    // The peer closes: what was sent can still be read, then "disconnected".
    bool closed = false;
    SpawnOn(1, [&] {
      EXPECT_EQ(sceNetAdhocPtpSend(lp.opened, "bye", &(len = 3), 0, 0), 0);
      EXPECT_EQ(sceNetAdhocPtpClose(lp.opened, 0), 0);
      closed = true;
    });
    while (!closed) sceKernelDelayThread(1000);
    len = sizeof buf;
    ASSERT_EQ(sceNetAdhocPtpRecv(lp.accepted, buf, &len, 1000000, 0), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), size_t(len)), "bye");
    len = sizeof buf;
    EXPECT_EQ(sceNetAdhocPtpRecv(lp.accepted, buf, &len, 1000000, 0), sce_err::kAdhocDisconnected);
    pf::net::SetWlanSwitch(0, false);
    EXPECT_EQ(sceNetAdhocPtpRecv(lp.accepted, buf, &len, 0, 1), sce_err::kAdhocctlWlanSwitchOff);
  });
}

// The wall clock in microseconds.
uint64_t WallMicros() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}

// Bytes as another process sends them: the datagram, then the sender's
// clock (8 bytes, little-endian).
std::vector<uint8_t> WithClock(std::vector<uint8_t> bytes, uint64_t clock) {
  for (int i = 0; i < 8; ++i) bytes.push_back(uint8_t(clock >> (8 * i)));
  return bytes;
}

// A socket of the test's own in the rendezvous folder, sending raw bytes to
// node 0 as if from another process, whose clock follows the wall unless
// the sender gives one.
class RawPeer {
 public:
  RawPeer(const std::string& dir, const std::string& name) : path_(dir + "/" + name), to_(dir + "/n0.sock") {
    fd_ = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path_.c_str(), sizeof a.sun_path - 1);
    unlink(path_.c_str());
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  }
  ~RawPeer() {
    close(fd_);
    unlink(path_.c_str());
  }
  void Send(const std::vector<uint8_t>& datagram) {
    const std::vector<uint8_t> bytes = WithClock(datagram, WallMicros());
    EXPECT_EQ(Try(bytes, 0), ssize_t(bytes.size()));
  }
  // Waits at most `us` for room in the console's queue: false when it stayed full.
  bool TrySend(const std::vector<uint8_t>& datagram, int us, uint64_t clock = 0) {
    timeval tv{0, us};
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    const std::vector<uint8_t> bytes = WithClock(datagram, clock != 0 ? clock : WallMicros());
    return Try(bytes, us ? 0 : MSG_DONTWAIT) == ssize_t(bytes.size());
  }
  // The bytes as they are, without a clock.
  void SendBare(const std::vector<uint8_t>& bytes) { EXPECT_EQ(Try(bytes, 0), ssize_t(bytes.size())); }

 private:
  ssize_t Try(const std::vector<uint8_t>& bytes, int flags) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, to_.c_str(), sizeof a.sun_path - 1);
    return sendto(fd_, bytes.data(), bytes.size(), flags, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  std::string path_, to_;
  int fd_ = -1;
};

// The header of a datagram node `node` sends to every console of GROUP1.
pf::net::wire::Header GroupHeaderFrom(int node) {
  pf::net::wire::Header h;
  h.src[0] = 2;
  h.src[5] = uint8_t(node);
  std::memset(h.dst, 0xFF, 6);
  std::memcpy(h.group, "GROUP1\0\0", 8);
  h.channel = 1;
  return h;
}

std::vector<uint8_t> BeaconFrom(int node, const char* nick) {
  const pf::net::wire::Header h = GroupHeaderFrom(node);
  pf::net::wire::Beacon b;
  b.nick_len = uint8_t(std::strlen(nick));
  std::memcpy(b.nickname, nick, b.nick_len);
  return pf::net::wire::Encode(h, b);
}

TEST_F(Net, DatagramsFromOtherProcessesAreCheckedBeforeUse) {
  std::string dir = testsupport::TempDir() + "net_raw_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  pf::net::SetRendezvousDir(dir);
  pf::net::Counters c{};
  RunConsoles([&] {
    Join();
    RawPeer five(dir, "n5.sock");
    RawPeer stranger(dir, "stranger.sock");
    five.Send(std::vector<uint8_t>(10, 0));                       // short
    five.SendBare(std::vector<uint8_t>(5, 0));                    // no room for the clock
    five.Send(std::vector<uint8_t>(pf::net::wire::kMaxDatagram + 100, 0));  // oversized
    five.Send(BeaconFrom(7, "liar"));                             // claims another node
    stranger.Send(BeaconFrom(5, "stranger"));                     // not a console's socket
    std::vector<uint8_t> bad = BeaconFrom(5, "x");
    bad[pf::net::wire::kHeaderSize + 1] = 100;                    // nickname longer than the datagram
    five.Send(bad);
    five.Send(BeaconFrom(5, "five"));
    sceKernelDelayThread(50000);
    unsigned char mac5[6] = {2, 0, 0, 0, 0, 5}, mac7[6] = {2, 0, 0, 0, 0, 7};
    char nick[128];
    ASSERT_EQ(sceNetAdhocctlGetNameByAddr(mac5, nick), 0);
    EXPECT_STREQ(nick, "five");
    EXPECT_EQ(sceNetAdhocctlGetNameByAddr(mac7, nick), sce_err::kAdhocNoEntry);
    c = pf::net::GetCounters();
  });
  EXPECT_EQ(c.dropped_short, 2u);
  EXPECT_EQ(c.dropped_oversized, 1u);
  EXPECT_EQ(c.dropped_unknown, 2u);
  EXPECT_EQ(c.dropped_bad, 1u);
  EXPECT_FALSE(std::filesystem::exists(dir + "/n0.sock"));  // gone with the run
  std::filesystem::remove_all(dir);
}

// Pointers and lengths outside what the caller may pass are refused.
TEST_F(Net, CallsRefuseMemoryOutsideTheModuleAndLengthsOverTheirLimits) {
  RunConsoles([] {
    void* bad = reinterpret_cast<void*>(uintptr_t{0x1000});
    auto* bad_u8 = static_cast<unsigned char*>(bad);
    productStruct wrong_type{3, {}, {}};
    EXPECT_EQ(sceNetAdhocctlInit(0x2000, 36, static_cast<productStruct*>(bad)), sce_err::kAdhocctlInvalidArg);
    EXPECT_EQ(sceNetAdhocctlInit(0x2000, 36, &wrong_type), sce_err::kAdhocctlInvalidArg);
    productStruct product{0, {'Q'}, {}};
    EXPECT_EQ(sceNetAdhocctlInit(0x100, 36, &product), sce_err::kAdhocctlStacksizeTooShort);
    Join();
    char nick[128];
    unsigned char mac[6] = {2, 0, 0, 0, 0, 1};
    int len = 64;
    struct {
      const char* what;
      int got, want;
    } cases[] = {
        {"name of a bad address", sceNetAdhocctlGetNameByAddr(bad_u8, nick), sce_err::kAdhocctlInvalidArg},
        {"name into a bad buffer", sceNetAdhocctlGetNameByAddr(mac, static_cast<char*>(bad)),
         sce_err::kAdhocctlInvalidArg},
        {"scan info into a bad buffer",
         sceNetAdhocctlGetScanInfo(&len, static_cast<SceNetAdhocctlScanInfo*>(bad)), 0 /* empty list */},
        {"scan size into a bad word", sceNetAdhocctlGetScanInfo(static_cast<int*>(bad), nullptr),
         sce_err::kAdhocctlInvalidArg},
        {"join a bad record", sceNetAdhocctlJoin(static_cast<SceNetAdhocctlScanInfo*>(bad)),
         sce_err::kAdhocctlInvalidArg},
        {"group name with a blank", sceNetAdhocctlConnect("A B"), sce_err::kAdhocctlInvalidArg},
        {"own address into a bad buffer", sceNetGetLocalEtherAddr(bad_u8), sce_err::kNetInvalidArg},
        {"text into a bad buffer", sceNetEtherNtostr(mac, static_cast<char*>(bad)), sce_err::kNetInvalidArg},
        {"listen as a bad address", sceNetAdhocPtpListen(bad_u8, 1, 1024, 1, 1, 1, 0), sce_err::kAdhocInvalidArg},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

    ASSERT_EQ(sceNetAdhocMatchingInit(0x8000), 0);
    int id = sceNetAdhocMatchingCreate(PSP_ADHOC_MATCHING_MODE_HOST, 16, 1, 2048, 1000000, 500000, 5, 400000,
                                       MatchHandler);
    ASSERT_GT(id, 0);
    EXPECT_EQ(sceNetAdhocMatchingCreate(4, 16, 2, 2048, 1, 1, 1, 1, nullptr), sce_err::kMatchingInvalidMode);
    EXPECT_EQ(sceNetAdhocMatchingCreate(1, 17, 2, 2048, 1, 1, 1, 1, nullptr), sce_err::kMatchingInvalidMaxnum);
    EXPECT_EQ(sceNetAdhocMatchingCreate(1, 16, 1, 2048, 1, 1, 1, 1, nullptr), sce_err::kMatchingPortInUse);
    EXPECT_EQ(sceNetAdhocMatchingCreate(1, 16, 2, 50, 1, 1, 1, 1, nullptr), sce_err::kMatchingRxbufTooShort);
    EXPECT_EQ(sceNetAdhocMatchingStart(id, 16, 8192, 16, 0, 4096, nick), sce_err::kMatchingInvalidOptlen);
    EXPECT_EQ(sceNetAdhocMatchingStart(id, 16, 8192, 16, 0, 8, bad), sce_err::kMatchingInvalidArg);
    ASSERT_EQ(sceNetAdhocMatchingStart(id, 16, 8192, 16, 0, 0, nullptr), 0);
    EXPECT_EQ(sceNetAdhocMatchingSelectTarget(id, mac, -1, nullptr), sce_err::kMatchingInvalidOptlen);
    EXPECT_EQ(sceNetAdhocMatchingSelectTarget(id, mac, 4000, nick), sce_err::kMatchingInvalidOptlen);
    EXPECT_EQ(sceNetAdhocMatchingSelectTarget(id, mac, 14, bad), sce_err::kMatchingInvalidArg);
    EXPECT_EQ(sceNetAdhocMatchingCancelTargetWithOpt(id, bad_u8, 0, nullptr), sce_err::kMatchingInvalidArg);
    EXPECT_EQ(sceNetAdhocMatchingSelectTarget(id + 5, mac, 0, nullptr), sce_err::kMatchingInvalidId);
    EXPECT_EQ(sceNetAdhocMatchingDelete(id), sce_err::kMatchingIsRunning);
  });
}

// A request whose opener never confirms the acceptance (a late copy of one
// it gave up) is neither handed out nor kept in the backlog.
TEST_F(Net, AListenerHandsOutOnlyLinksTheOpenerConfirmed) {
  std::string dir = testsupport::TempDir() + "net_syn_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  pf::net::SetRendezvousDir(dir);
  RunConsoles([&] {
    Join();
    unsigned char own[6] = {2, 0, 0, 0, 0, 0};
    int listener = sceNetAdhocPtpListen(own, 1, 1024, 10000, 3, 1, 0);
    ASSERT_GT(listener, 0);
    RawPeer five(dir, "n5.sock");
    pf::net::wire::Header h;
    h.src[0] = 2;
    h.src[5] = 5;
    h.dst[0] = 2;
    std::memcpy(h.group, "GROUP1\0\0", 8);
    h.channel = 1;
    pf::net::wire::Ptp syn;
    syn.type = pf::net::wire::kPSyn;
    syn.src_port = 0x8000;
    syn.dst_port = 1;
    syn.src_conn = 77;
    syn.wnd = 1024;
    five.Send(pf::net::wire::Encode(h, syn));
    sceKernelDelayThread(5000);
    unsigned char mac[6];
    unsigned short port;
    EXPECT_EQ(sceNetAdhocPtpAccept(listener, mac, &port, 0, 1), sce_err::kAdhocWouldBlock);
    // A real console asks while the unanswered one still fills the backlog.
    SpawnOn(1, [] {
      Join();
      unsigned char me[6] = {2, 0, 0, 0, 0, 1}, to[6] = {2, 0, 0, 0, 0, 0};
      int id = sceNetAdhocPtpOpen(me, 0, to, 1, 1024, 10000, 50, 0);
      EXPECT_EQ(sceNetAdhocPtpConnect(id, 2000000, 0), 0);
    });
    int id = sceNetAdhocPtpAccept(listener, mac, &port, 2000000, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(mac[5], 1);
  });
  std::filesystem::remove_all(dir);
}

// Five requests whose opener falls silent before it confirms fill a
// listener's backlog of five; once the link time-out has passed they make
// room, and a console that asks then is let in.
TEST_F(Net, RequestsLeftUnconfirmedLeaveTheBacklogAfterTheConnectTimeOut) {
  RunConsoles([] {
    Join();
    unsigned char own[6] = {2, 0, 0, 0, 0, 0};
    const int listener = sceNetAdhocPtpListen(own, 1, 1024, 150000, 50, 5, 0);
    ASSERT_GT(listener, 0);
    RunOn(5, [] {
      Join();
      unsigned char me[6] = {2, 0, 0, 0, 0, 5}, to[6] = {2, 0, 0, 0, 0, 0};
      for (int i = 0; i < 5; ++i) EXPECT_GT(sceNetAdhocPtpOpen(me, 0, to, 1, 1024, 150000, 50, 0), 0);
      pf::net::SetWlanSwitch(5, false);
    });
    sceKernelDelayThread(5100000);
    bool linked = false;
    SpawnOn(1, [&linked] {
      Join();
      unsigned char me[6] = {2, 0, 0, 0, 0, 1}, to[6] = {2, 0, 0, 0, 0, 0};
      const int id = sceNetAdhocPtpOpen(me, 0, to, 1, 1024, 150000, 50, 0);
      linked = sceNetAdhocPtpConnect(id, 1000000, 0) == 0;
    });
    unsigned char mac[6];
    unsigned short port;
    const int id = sceNetAdhocPtpAccept(listener, mac, &port, 1000000, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(mac[5], 1);
    sceKernelDelayThread(10000);
    EXPECT_TRUE(linked);
  });
}

double WallSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// With a group open to other processes, waiting takes wall time once the
// clock has run its lead (0.1 s) past the last word from another process;
// without one (or with the network inside the process) the clock jumps.
TEST_F(Net, IdleTimeFollowsTheWallClockOnlyWhileASessionWithOtherProcessesIsOpen) {
  std::string dir = testsupport::TempDir() + "net_pace_" + std::to_string(getpid());
  for (bool rendezvous : {false, true}) {
    pf::net::SetRendezvousDir(rendezvous ? dir : "");
    double open_wait = 0, closed_wait = 0;
    RunConsoles([&] {
      Join();
      double t0 = WallSeconds();
      sceKernelDelayThread(1000000);
      open_wait = WallSeconds() - t0;
      sceNetAdhocctlDisconnect();
      t0 = WallSeconds();
      sceKernelDelayThread(30000000);
      closed_wait = WallSeconds() - t0;
    });
    if (rendezvous) {
      EXPECT_GE(open_wait, 0.89);
    } else {
      EXPECT_LT(open_wait, 0.1);
    }
    EXPECT_LT(closed_wait, 1.0) << rendezvous;
  }
  std::filesystem::remove_all(dir);
}

// Other processes that send from host threads of the test: with `pause_us`
// 0 each puts its next datagram into the console's queue as soon as there is
// room. They count what they got into it.
class Flood {
 public:
  Flood(const std::string& dir, int first_node, int senders, int pause_us) {
    for (int k = 0; k < senders; ++k) {
      threads_.emplace_back([this, dir, node = first_node + k, pause_us] {
        RawPeer peer(dir, "n" + std::to_string(node) + ".sock");
        const std::vector<uint8_t> beacon = BeaconFrom(node, "flood");
        while (!stop_) {
          if (peer.TrySend(beacon, pause_us ? 0 : 20000)) sent_++;
          if (pause_us) usleep(useconds_t(pause_us));
        }
      });
    }
  }
  ~Flood() {
    stop_ = true;
    for (auto& t : threads_) t.join();
  }
  uint64_t sent() const { return sent_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> sent_{0};
  std::vector<std::thread> threads_;
};

std::vector<uint8_t> HelloFrom(int node) {
  const pf::net::wire::Header h = GroupHeaderFrom(node);
  pf::net::wire::Matching m;
  m.port = 1;
  m.type = pf::net::wire::kMHello;
  m.mode = PSP_ADHOC_MATCHING_MODE_HOST;
  m.context = 1;
  m.hello_us = 1000000;
  return pf::net::wire::Encode(h, m);
}

// Datagrams from other processes are read a few at a time, the rest while
// the clock moves on: ten hellos waiting at once reach the matching
// handler at two moments; and a console under a flood goes on with its own
// work and takes what it reads.
TEST_F(Net, AFloodIsReadAFewDatagramsAtATimeWhileTheClockRunsOn) {
  std::string dir = testsupport::TempDir() + "net_flood_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  pf::net::SetRendezvousDir(dir);
  double took = 0;
  uint64_t sent = 0;
  RunConsoles([&] {
    Join();
    sceNetAdhocMatchingInit(0x8000);
    const int id = sceNetAdhocMatchingCreate(PSP_ADHOC_MATCHING_MODE_CLIENT, 16, 1, 2048, 0, 500000, 5, 400000,
                                             MatchHandler);
    ASSERT_EQ(sceNetAdhocMatchingStart(id, 16, 8192, 16, 0, 0, nullptr), 0);
    {
      std::vector<std::unique_ptr<RawPeer>> hosts;
      for (int n = 5; n < 15; ++n) {
        hosts.push_back(std::make_unique<RawPeer>(dir, "n" + std::to_string(n) + ".sock"));
        hosts.back()->Send(HelloFrom(n));
      }
      sceKernelDelayThread(10000);
    }
    std::map<uint64_t, int> at;
    for (const Seen& e : g_match[0]) at[e.at] += e.event == PSP_ADHOC_MATCHING_EVENT_HELLO;
    int hellos = 0, most = 0;
    for (const auto& [time, n] : at) {
      hellos += n;
      most = std::max(most, n);
    }
    EXPECT_EQ(hellos, 10);
    EXPECT_LE(most, 8);

    const double t0 = WallSeconds();
    Flood flood(dir, 5, 4, 0);
    while (flood.sent() < 1000 && WallSeconds() - t0 < 5) sceKernelDelayThread(1000);
    // 100 ms of the console's time while the flood goes on.
    const double t1 = WallSeconds();
    for (int i = 0; i < 100 && WallSeconds() - t1 < 5; ++i) sceKernelDelayThread(1000);
    took = WallSeconds() - t1;
    sent = flood.sent();
  });
  EXPECT_GE(sent, 1000u);
  EXPECT_LT(took, 2.0);
  EXPECT_GT(pf::net::GetCounters().delivered, 1000u);
  std::filesystem::remove_all(dir);
}

// Two other processes: one keeps talking, the other has fallen silent.
// The clock still runs no more than its lead past the silent one's last
// word, so a wait for it takes its time in wall time.
TEST_F(Net, APeerThatFellSilentHoldsTheClockWhileAnotherTalks) {
  std::string dir = testsupport::TempDir() + "net_silent_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  pf::net::SetRendezvousDir(dir);
  double waited = 0;
  RunConsoles([&] {
    Join();
    RawPeer quiet(dir, "n6.sock");
    quiet.Send(BeaconFrom(6, "quiet"));
    Flood talker(dir, 5, 1, 1000);
    sceKernelDelayThread(10000);
    const double t0 = WallSeconds();
    sceKernelDelayThread(1000000);
    waited = WallSeconds() - t0;
  });
  EXPECT_GE(waited, 0.85);
  std::filesystem::remove_all(dir);
}

// Another process that keeps talking for a second of wall time, a word a
// millisecond: while its clock stands (a console that waits on this one's
// word answers without its clock moving on), a wait of 0.5 s on the console
// takes its time in wall time past the lead, as on the console, where the
// time a peer takes passes for both (every word used to let the clock run
// on by the lead at once); a clock that went back (a new module on that
// node) is taken as a new start and holds nothing back.
TEST_F(Net, APeerWhoseClockStandsHoldsTheClockToTheWallWhileItTalks) {
  struct Case {
    const char* what;
    bool stands;
    double least, most;
  };
  for (const Case& k : {Case{"its clock stands", true, 0.3, 10}, Case{"its clock went back", false, 0, 0.6}}) {
    std::string dir = testsupport::TempDir() + "net_stands_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    pf::net::SetRendezvousDir(dir);
    double waited = 0;
    RunConsoles([&] {
      Join();
      std::atomic<bool> talked{false};
      std::thread talker([&] {
        RawPeer peer(dir, "n5.sock");
        const std::vector<uint8_t> beacon = BeaconFrom(5, "talker");
        // A first word from far on; then either that clock again, or one
        // from 1 on that follows the wall.
        const uint64_t far = 3000000, t0 = WallMicros();
        peer.TrySend(beacon, 20000, far);
        talked = true;
        while (WallMicros() - t0 < 1000000) {
          peer.TrySend(beacon, 20000, k.stands ? far : 1 + WallMicros() - t0);
          usleep(1000);
        }
      });
      while (!talked) std::this_thread::yield();
      sceKernelDelayThread(10000);
      const double t0 = WallSeconds();
      sceKernelDelayThread(500000);
      waited = WallSeconds() - t0;
      talker.join();
    });
    EXPECT_GE(waited, k.least) << k.what;
    EXPECT_LT(waited, k.most) << k.what;
    std::filesystem::remove_all(dir);
  }
}

// A UDP socket of the test's own at 127.0.0.1, as a console of another
// machine would send from.
class UdpPeer {
 public:
  UdpPeer() {
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), len), 0);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~UdpPeer() { close(fd_); }
  std::string Name() const { return "127.0.0.1:" + std::to_string(port_); }
  // A console's datagram goes with the sender's clock, an announcement as it is.
  void SendTo(int port, const std::vector<uint8_t>& datagram) {
    const std::vector<uint8_t> bytes =
        pf::net::udp::IsAnnouncement(datagram.data(), datagram.size()) ? datagram : WithClock(datagram, WallMicros());
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    EXPECT_EQ(sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a),
              ssize_t(bytes.size()));
  }
  // What has come: the announcements, and the consoles' datagrams.
  void Read(int& announcements, int& datagrams) {
    uint8_t buf[8192];
    for (ssize_t n; (n = recv(fd_, buf, sizeof buf, 0)) >= 0;) {
      (pf::net::udp::IsAnnouncement(buf, size_t(n)) ? announcements : datagrams)++;
    }
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

std::vector<uint8_t> Announcement(int node) {
  pf::net::udp::Announcement a;
  a.flags = pf::net::udp::kAnswerMe;
  a.node = uint8_t(node);
  a.instance = 77;
  return pf::net::udp::Encode(a);
}

// Over UDP a console hears only the peers it was given, takes a node only
// from the peer that announced it, and sends its own datagrams only to the
// peers whose nodes it knows.
TEST_F(Net, OverUdpANodeIsTakenOnlyFromThePeerItAnnouncedFrom) {
  UdpPeer a, b, stranger;
  std::string err;
  // A port found free can be taken by a test beside this one before the
  // console binds it: take another then.
  int port = 0;
  for (int tries = 0; tries < 8 && port == 0; ++tries) {
    const std::vector<int> ports = testsupport::FreeUdpPorts(1);
    ASSERT_EQ(ports.size(), 1u);
    if (pf::net::UseUdp(uint16_t(ports[0]), {a.Name(), b.Name()}, err)) port = ports[0];
  }
  ASSERT_NE(port, 0) << err;
  pf::net::Counters c{};
  int a_said = 0, a_got = 0, b_said = 0, b_got = 0;
  RunConsoles([&] {
    Join();
    stranger.SendTo(port, Announcement(5));
    stranger.SendTo(port, BeaconFrom(5, "stranger"));
    a.SendTo(port, BeaconFrom(5, "early"));  // no announcement introduced node 5
    a.SendTo(port, Announcement(5));
    a.SendTo(port, BeaconFrom(5, "five"));
    b.SendTo(port, BeaconFrom(5, "liar"));   // node 5 from another peer
    b.SendTo(port, Announcement(5));         // ignored: a speaks for node 5
    b.SendTo(port, BeaconFrom(5, "liar"));
    std::vector<uint8_t> odd = Announcement(6);
    odd[5] = 0x40;
    a.SendTo(port, odd);
    sceKernelDelayThread(50000);
    unsigned char mac5[6] = {2, 0, 0, 0, 0, 5};
    char nick[128];
    ASSERT_EQ(sceNetAdhocctlGetNameByAddr(mac5, nick), 0);
    EXPECT_STREQ(nick, "five");
    c = pf::net::GetCounters();
    // The console's beacons go to a, whose node it knows, and never to b.
    sceKernelDelayThread(600000);
    a.Read(a_said, a_got);
    b.Read(b_said, b_got);
  });
  EXPECT_EQ(c.dropped_stranger, 2u);
  EXPECT_EQ(c.dropped_unknown, 4u);
  EXPECT_EQ(c.dropped_bad, 1u);
  EXPECT_EQ(c.delivered, 1u);
  EXPECT_GE(a_said, 2) << "node 0 came on the air, then answered";
  EXPECT_GE(b_said, 2);
  EXPECT_GE(a_got, 1);
  EXPECT_EQ(b_got, 0);
}

TEST(NetFaults, OptionTextIsParsedAndCheckedItemByItem) {
  pf::net::Faults f;
  std::string err;
  ASSERT_TRUE(pf::net::ParseFaults("loss=0.1,dup=0.05,reorder=0.2,delay=30,partial=0.5,wouldblock=0.25,seed=9,from=2000", f, err))
      << err;
  EXPECT_DOUBLE_EQ(f.loss, 0.1);
  EXPECT_DOUBLE_EQ(f.dup, 0.05);
  EXPECT_DOUBLE_EQ(f.reorder, 0.2);
  EXPECT_EQ(f.delay_ms, 30u);
  EXPECT_DOUBLE_EQ(f.partial, 0.5);
  EXPECT_DOUBLE_EQ(f.wouldblock, 0.25);
  EXPECT_EQ(f.seed, 9u);
  EXPECT_EQ(f.from_vblank, 2000u);
  // The seed and the first vertical blank are whole numbers up to 64 bits.
  ASSERT_TRUE(pf::net::ParseFaults("seed=18446744073709551615,from=0", f, err)) << err;
  EXPECT_EQ(f.seed, 18446744073709551615u);
  EXPECT_EQ(f.from_vblank, 0u);
  for (const char* bad : {"loss=2", "loss", "jitter=1", "delay=-1", "delay=1.5", "dup=x", "from=-1", "from=0.5",
                          "seed=1e20", "seed=inf", "seed=nan", "seed=18446744073709551616", "seed=", "seed= 1",
                          "seed=+1", "from=1e3", "from=3000x"}) {
    err.clear();
    EXPECT_FALSE(pf::net::ParseFaults(bad, f, err)) << bad;
    EXPECT_NE(err.find(bad), std::string::npos) << err;
  }
}

}  // namespace
