// What the wireless service's files share: node addresses, the datagram
// transport, the service threads that call the modules' handlers, and
// checks of the memory a caller passes.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "console/net.h"
#include "net/wire.h"
#include "platform/kern.h"
#include "platform/module_memory.h"
#include "platform/net_host.h"

namespace pf::net {

using Mac = std::array<uint8_t, 6>;
inline constexpr Mac kBroadcast = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr int kMaxNode = 255;

inline Mac NodeMac(int node) { return Mac{0x02, 0, 0, 0, 0, uint8_t(node)}; }
// The node of a MAC address of ours, or -1.
inline int MacNode(const uint8_t* m) {
  return (m[0] == 0x02 && m[1] == 0 && m[2] == 0 && m[3] == 0 && m[4] == 0) ? m[5] : -1;
}
inline Mac ToMac(const uint8_t* m) { return Mac{m[0], m[1], m[2], m[3], m[4], m[5]}; }

// Memory the module passes: `n` bytes at p, all in module memory.
inline bool Readable(const void* p, size_t n) { return p && InModuleMemory(p, n ? n : 1); }

// ---- Transport --------------------------------------------------------------

// Receives a datagram that passed the header checks, on the kernel side.
using Receiver = void (*)(int node, const wire::Header& h, const uint8_t* body, size_t len);
void SetReceiver(uint8_t kind, Receiver r);

// A node joins or leaves the air. Only attached nodes send and receive.
void Attach(int node);
void Detach(int node);
bool Attached(int node);
bool WlanOn(int node);

// Sends a whole datagram from `node` (its header names the destination).
void Send(int node, std::vector<uint8_t> datagram);

// What keeps a node's network busy: while any of these is open in a process
// that meets others through a rendezvous folder, idle time follows the wall
// clock (see net_host.h).
enum Session : unsigned { kSessionGroup = 1, kSessionMatching = 2, kSessionLink = 4 };
void SetSession(int node, Session what, bool open);

// Fault choices, from the run's seeded generator.
const Faults& ActiveFaults();
bool Chance(double p);
uint64_t RandomBelow(uint64_t n);
Counters& Count();

// Called at the end of every run (each service resets its state).
void AtRunEnd(void (*fn)());
// Every call that makes state for a run calls this first.
void UseInRun();
// State a service keeps for each node, dropped at the end of every run.
template <typename T>
class PerNode {
 public:
  T& At(int node) {
    UseInRun();
    AtRunEnd(Clear);
    return Map()[node];
  }
  T* Find(int node) {
    auto it = Map().find(node);
    return it == Map().end() ? nullptr : &it->second;
  }

 private:
  static std::map<int, T>& Map() {
    static std::map<int, T> m;
    return m;
  }
  static void Clear() { Map().clear(); }
};

// Told when a test turns a node's wireless switch.
void OnSwitchChange(void (*fn)(int node, bool on));

// ---- Service threads ----------------------------------------------------------

// One queued call of a module's handler, with its arguments.
struct HandlerCall {
  void (*invoke)(const HandlerCall& c) = nullptr;
  void* fn = nullptr;
  void* arg = nullptr;
  int a = 0, b = 0;
  Mac mac{};
  std::vector<uint8_t> data;  // module heap: handlers may keep reading it during the call
};

// A console thread of a service (the control service's, a matching context's
// event thread) that makes the queued handler calls in order.
class ServiceThread {
 public:
  // Returns the thread id or the kernel's error.
  static std::shared_ptr<ServiceThread> Start(const char* name, int prio, int stack, SceUID* result);
  void Post(HandlerCall call);
  // Ends the thread when it next runs; calls not yet made are dropped. Safe
  // from the thread itself (in a handler).
  void Stop();

 private:
  static constexpr size_t kMaxQueued = 1024;
  static int Entry(SceSize args, void* argp);
  std::deque<HandlerCall> queue_;
  kern::WaitQueue wait_;
  bool stop_ = false;
  std::shared_ptr<ServiceThread> self_;  // keeps it alive while the thread runs
};

}  // namespace pf::net
