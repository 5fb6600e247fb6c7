/*
 * Runs fuzz bodies against several consoles simulated as nodes of one kernel. RunConsoles starts
 * the kernel, and OnNode carries work to another node by way of a thread made for it. The group
 * and link helpers act on the calling thread's node, so reaching another console means wrapping
 * them in OnNode, as LinkNodes and JoinOthers do. JoinGroup learns that it is connected through
 * g_connected, which CtlHandler sets.
 */
#include "fuzz/net_nodes.h"

#include <cstring>

#include "console/kernel.h"
#include "console/net.h"
#include "fuzz/fuzz.h"
#include "net/net_internal.h"
#include "platform/kern.h"
#include "platform/net_host.h"
#include "shell/tests/support.h"

namespace fuzz::net {
namespace {

// One flag per node, indexed by the low eight bits of its number, so nodes 1 and 257 would share a
// flag.
volatile uint32_t g_connected[256];

void CtlHandler(int event, int, void* arg) {
  if (event == PSP_ADHOCCTL_EVENT_CONNECT) g_connected[reinterpret_cast<uintptr_t>(arg) & 0xFF] = 1;
}

struct Job {
  std::function<void()> body;
  bool done = false;
};

int JobEntry(SceSize, void* argp) {
  // The argument block holds a Job pointer, not the Job itself, hence the double indirection.
  Job* job = *static_cast<Job**>(argp);
  job->body();
  job->done = true;
  return 0;
}

}  // namespace

void RunConsoles(const uint8_t* data, size_t size, const std::function<void(Input& in)>& body) {
  const ModuleCopy copy(data, size);
  pf::net::SetRendezvousDir("");
  pf::net::SetFaults({});
  shelltest::RunInKernel([&] {
    Input in(copy.data(), copy.size());
    body(in);
  });
}

void OnNode(int node, std::function<void()> body) {
  // The job, and whatever the body captures by reference from the caller, live on waiting stacks,
  // so this function must not return before done is set.
  Job job{std::move(body), false};
  Job* at = &job;
  const SceUID id = sceKernelCreateThread("fuzz node", JobEntry, 32, 0x10000, 0, nullptr);
  // Set between creation and start, so that the body runs on its node from the beginning.
  pf::kern::SetThreadNode(id, node);
  sceKernelStartThread(id, sizeof at, &at);
  while (!job.done) sceKernelDelayThread(1000);
  sceKernelWaitThreadEnd(id, nullptr);
  sceKernelDeleteThread(id);
}

bool JoinGroup() {
  const int node = pf::kern::CurrentNode();
  // Cleared first, or a flag left by an earlier join would pass for this one.
  g_connected[node & 0xFF] = 0;
  productStruct product{0, {'Q', 'X', 'W', 'V', '4', '8', '2', '6', '1'}, {}};
  if (sceNetInit(0x40000, 30, 0, 30, 0) < 0 || sceNetAdhocInit() < 0 || sceNetAdhocctlInit(0x2000, 36, &product) < 0) {
    return false;
  }
  if (sceNetAdhocctlAddHandler(CtlHandler, reinterpret_cast<void*>(uintptr_t(node))) < 0) return false;
  if (sceNetAdhocctlConnect("GROUP1") < 0) return false;
  // Waits at most 100 * 10000 microseconds, one second, for the handler.
  for (int i = 0; i < 100 && !g_connected[node & 0xFF]; ++i) sceKernelDelayThread(10000);
  return g_connected[node & 0xFF] != 0;
}

void LeaveGroup() {
  sceNetAdhocctlDisconnect();
  sceNetAdhocctlTerm();
  sceNetAdhocTerm();
  sceNetTerm();
}

bool LinkNodes(LinkedPair& p, unsigned buffer, unsigned rexmt_us, int rexmts) {
  unsigned char m0[6] = {2, 0, 0, 0, 0, 0}, m1[6] = {2, 0, 0, 0, 0, 1};
  if (!JoinGroup()) return false;
  p.listener = sceNetAdhocPtpListen(m0, 1, buffer, rexmt_us, rexmts, 5, 0);
  bool opened = false;
  OnNode(1, [&] {
    if (!JoinGroup()) return;
    p.opened = sceNetAdhocPtpOpen(m1, 0, m0, 1, buffer, rexmt_us, rexmts, 0);
    opened = p.opened > 0 && sceNetAdhocPtpConnect(p.opened, 1000000, 0) == 0;
  });
  // OnNode has returned by now, so node 1's connect is already over and a link that came up is
  // waiting at the listener.
  unsigned char mac[6];
  unsigned short port = 0;
  p.accepted = sceNetAdhocPtpAccept(p.listener, mac, &port, 1000000, 0);
  return opened && p.accepted > 0;
}

void UnlinkNodes(const LinkedPair& p) {
  sceNetAdhocPtpClose(p.accepted, 0);
  sceNetAdhocPtpClose(p.listener, 0);
  OnNode(1, [&] {
    sceNetAdhocPtpClose(p.opened, 0);
    LeaveGroup();
  });
  LeaveGroup();
}

void JoinOthers(int last) {
  for (int node = 1; node <= last; ++node) OnNode(node, [] { JoinGroup(); });
}

void LeaveOthers(int last) {
  for (int node = 1; node <= last; ++node) OnNode(node, [] { LeaveGroup(); });
}

pf::net::wire::Header HeaderOf(int from, int to) {
  pf::net::wire::Header h;
  // Addresses are 2, 0, 0, 0, 0, node, as in LinkNodes: from = 1 gives the bytes of m1.
  h.src[0] = 2;
  h.src[5] = uint8_t(from);
  h.dst[0] = 2;
  h.dst[5] = uint8_t(to);
  std::memcpy(h.group, "GROUP1\0\0", 8);
  h.channel = 1;
  return h;
}

void SendAs(int from, std::vector<uint8_t> datagram) { pf::net::Send(from, std::move(datagram)); }

}  // namespace fuzz::net
