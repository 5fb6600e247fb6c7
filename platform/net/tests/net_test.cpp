// Several consoles in one process, each thread on its own node: ad hoc
// control, matching and links as the modules use them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "console/kernel.h"
#include "console/net.h"
#include "platform/kern.h"
#include "platform/net_host.h"
#include "platform/sysparam_host.h"
#include "service_test.h"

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
    bool step = false;
    SpawnOn(1, [&] {
      EXPECT_EQ(sceNetAdhocMatchingSelectTarget(ids[1], host_mac, 0, nullptr), 0);
      EXPECT_EQ(sceNetAdhocMatchingSelectTarget(ids[1], host_mac, 0, nullptr), sce_err::kMatchingRequestInProgress);
      step = true;
    });
    while (!step) sceKernelDelayThread(1000);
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
    step = false;
    SpawnOn(2, [&] {
      EXPECT_EQ(sceNetAdhocMatchingSelectTarget(ids[2], host_mac, 0, nullptr), 0);
      sceKernelDelayThread(100000);
      EXPECT_EQ(sceNetAdhocMatchingCancelTarget(ids[2], host_mac), 0);
      step = true;
    });
    while (!step) sceKernelDelayThread(1000);
    sceKernelDelayThread(100000);
    const Seen* cancel = First(g_match[0], PSP_ADHOC_MATCHING_EVENT_CANCEL);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->peer, 2);

    // Client 2 asks again and goes silent: the host's event 8 comes after
    // five keep-alive intervals without a word.
    step = false;
    SpawnOn(2, [&] {
      EXPECT_EQ(sceNetAdhocMatchingSelectTarget(ids[2], host_mac, 0, nullptr), 0);
      step = true;
    });
    while (!step) sceKernelDelayThread(1000);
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
    step = false;
    SpawnOn(1, [&] {
      EXPECT_EQ(sceNetAdhocMatchingStop(ids[1]), 0);
      EXPECT_EQ(sceNetAdhocMatchingDelete(ids[1]), 0);
      EXPECT_EQ(sceNetAdhocMatchingTerm(), 0);
      step = true;
    });
    while (!step) sceKernelDelayThread(1000);
    sceKernelDelayThread(100000);
    const Seen* bye = First(g_match[0], PSP_ADHOC_MATCHING_EVENT_BYE);
    ASSERT_NE(bye, nullptr);
    EXPECT_EQ(bye->peer, 1);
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

}  // namespace
