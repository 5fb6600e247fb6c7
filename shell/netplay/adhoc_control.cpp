/*
 * Brings the network stack and the ad hoc control service up and down, and enters, leaves or waits
 * on groups, through one shared state record. The service calls AdhocctlHandler, which stores the
 * error code and sets an event bit; requests made here then poll those bits with a bounded wait.
 * Initialisation has to come first because it registers the handler, without which the bits never
 * change. Termination removes the handler and then ends the layers from the top down.
 */
#include "shell/netplay/adhoc_control.h"

#include <cstring>
#include <new>

#include "console/kernel.h"
#include "console/net.h"
#include "console/sysparam.h"
#include "shell/netplay/net_console.h"

namespace {

constexpr SceUInt kLookUs = 1000000;
constexpr SceUInt kTermRetryUs = 10000;

AdhocctlState& Ctl() { return Net().adhocctl; }

productStruct g_normal_product{0, {'Q', 'X', 'W', 'V', '4', '8', '2', '6', '1'}, {0, 0, 0}};
productStruct g_sharing_product{2, {'0', '0', '0', '0', '0', '0', '0', '0', '1'}, {0, 0, 0}};

// Waits once a second until `bit` or the error bit is set: 1 for the bit,
// 0 for the error or when the service stayed silent too long.
int32_t WaitFor(uint32_t bit) {
  const AdhocctlState& s = Ctl();
  for (int32_t look = 0;; ++look) {
    const uint32_t f = s.event_flags.load();
    // The wanted bit is tested first, so success wins when both bits appeared between two looks.
    if (f & bit) return 1;
    if (f & kAdhocctlErrorBit) return 0;
    // The limit is checked after the flags are read: with 30 looks allowed, the flags are read 31
    // times around 30 sleeps.
    if (look >= kAdhocctlWaitLooks) return 0;
    sceKernelDelayThread(kLookUs);
  }
}

// Each layer gets its own tries: 200 tries 10 ms apart make about two seconds before giving up.
bool Retry(int (*call)()) {
  for (int32_t t = 0; t < kAdhocctlTermTries; ++t) {
    if (call() >= 0) return true;
    sceKernelDelayThread(kTermRetryUs);
  }
  return false;
}

int32_t BringUp(productStruct* product) {
  AdhocctlState& s = Ctl();
  // Has to precede the handler's registration; cleared later, it could wipe an event that the
  // service's thread had just reported.
  s.event_flags.store(0);
  if (sceNetInit(0x40000, 30, 0, 30, 0) < 0) return 0;
  if (sceNetAdhocInit() < 0) {
    sceNetTerm();
    return 0;
  }
  if (sceNetAdhocctlInit(0x80000, 36, product) < 0) {
    sceNetAdhocTerm();
    sceNetTerm();
    return 0;
  }
  const int id = sceNetAdhocctlAddHandler(AdhocctlHandler, &s);
  if (id < 0) {
    sceNetAdhocctlTerm();
    sceNetAdhocTerm();
    sceNetTerm();
    return 0;
  }
  s.handler_id = id;
  return 1;
}

using ConnectCall = int (*)(const char*);

int32_t ConnectWith(ConnectCall call, const char* name) {
  // Cleared before the call because the service may answer before the call returns, and clearing
  // afterwards could lose that answer.
  Ctl().event_flags.store(0);
  if (call(name) < 0) return 0;
  return WaitFor(kAdhocctlConnectedBit);
}

}  // namespace

void AdhocctlHandler(int event, int error, void* arg) {
  if (event < 0 || event > 4 || arg == nullptr) return;
  AdhocctlState& s = *static_cast<AdhocctlState*>(arg);
  // Stored before the bit is set, so a waiter woken by a new error bit reads the code that belongs
  // to it.
  s.error_code.store(event == PSP_ADHOCCTL_EVENT_ERROR ? error : 0);
  s.event_flags.fetch_or(1u << event);
}

int32_t AdhocctlInit() { return BringUp(&g_normal_product); }
int32_t AdhocctlInitForSharing() { return BringUp(&g_sharing_product); }

int32_t AdhocctlTerm() {
  AdhocctlState& s = Ctl();
  if (s.handler_id == -1) return 1;
  sceNetAdhocctlDelHandler(s.handler_id);
  s.handler_id = -1;
  // Every layer is ended, whichever fails.
  const bool ctl = Retry(sceNetAdhocctlTerm);
  const bool adhoc = Retry(sceNetAdhocTerm);
  const bool net = Retry(sceNetTerm);
  const bool ok = ctl && adhoc && net;
  s.event_flags.store(0);
  return ok ? 1 : 0;
}

int32_t AdhocctlConnect(const char* name) { return ConnectWith(sceNetAdhocctlConnect, name); }

int32_t AdhocctlCreate(const char* name) {
  if (ConnectWith(sceNetAdhocctlCreate, name) != 1) return 0;
  SceNetAdhocctlParams* scratch = new (std::nothrow) SceNetAdhocctlParams{};
  // The parameters are read and dropped. A failed allocation only skips the read; the group exists
  // by then, so the result stays 1.
  if (scratch != nullptr) sceNetAdhocctlGetParameter(scratch);
  delete scratch;
  return 1;
}

int32_t AdhocctlScanJoin(const char* name) {
  int channel = 0;
  sceUtilityGetSystemParamInt(PSP_SYSTEMPARAM_ID_INT_ADHOC_CHANNEL, &channel);
  if (sceNetAdhocctlScan() < 0) return 0;
  if (WaitFor(kAdhocctlScanBit) != 1) return 0;
  int size = 0;
  // With no buffer the call only reports the bytes needed; the second call below fills the list.
  if (sceNetAdhocctlGetScanInfo(&size, nullptr) < 0 || size <= 0) return 0;
  // Rounds up to whole entries, so the buffer is never smaller than `size`: one byte more than two
  // entries gives three.
  const size_t count = (size_t(size) + sizeof(SceNetAdhocctlScanInfo) - 1) / sizeof(SceNetAdhocctlScanInfo);
  SceNetAdhocctlScanInfo* list = new (std::nothrow) SceNetAdhocctlScanInfo[count]{};
  if (list == nullptr) return 0;
  if (sceNetAdhocctlGetScanInfo(&size, list) < 0) {
    delete[] list;
    return 0;
  }
  // The entries are linked by their 32-bit address; a link that leaves the
  // buffer we were given ends the walk.
  const SceNetAdhocctlScanInfo* chosen = nullptr;
  const SceNetAdhocctlScanInfo* e = list;
  // At most `count` steps are taken, so links that form a ring cannot keep the walk going.
  for (size_t guard = 0; e != nullptr && guard < count; ++guard) {
    // A set channel of 0 accepts a group on any channel. Names are compared over eight characters
    // at most, because a full name has no terminator.
    if (e->mode == 0 && std::strncmp(e->name, name, 8) == 0 && (channel == 0 || channel == e->channel)) {
      chosen = e;
      break;
    }
    const uintptr_t next = e->next;
    e = nullptr;
    if (next >= 4096) {
      for (size_t i = 0; i < count; ++i) {
        if (reinterpret_cast<uintptr_t>(&list[i]) == next) e = &list[i];
      }
    }
  }
  if (chosen == nullptr) {
    delete[] list;
    return 0;
  }
  // `chosen` points into `list`, so the list can be freed only after this call.
  const int r = sceNetAdhocctlJoin(const_cast<SceNetAdhocctlScanInfo*>(chosen));
  delete[] list;
  if (r < 0) return 0;
  return WaitFor(kAdhocctlConnectedBit);
}

int32_t AdhocctlDisconnect() {
  AdhocctlState& s = Ctl();
  // Not being connected counts as success, since there is nothing to leave.
  if ((s.event_flags.load() & kAdhocctlConnectedBit) == 0) return 1;
  if (sceNetAdhocctlDisconnect() < 0) return 0;
  for (int32_t look = 0;; ++look) {
    const uint32_t f = s.event_flags.load();
    if (f & kAdhocctlDisconnectedBit) return 1;
    if (s.handler_id < 0 || (f & kAdhocctlErrorBit) || look >= kAdhocctlWaitLooks) return 0;
    sceKernelDelayThread(kLookUs);
  }
}

void AdhocctlDisconnectNoWait() {
  AdhocctlState& s = Ctl();
  if ((s.event_flags.load() & kAdhocctlConnectedBit) == 0) return;
  // Drops the connected bit with the rest, so the looks below see only events that follow this
  // point.
  s.event_flags.store(0);
  if (sceNetAdhocctlDisconnect() < 0) return;
  // Looks again a few times without sleeping; the service answers on its
  // own thread, so these looks cannot see it on a single core.
  for (int32_t look = 0; look < kAdhocctlWaitLooks; ++look) {
    if (s.event_flags.load() & (kAdhocctlDisconnectedBit | kAdhocctlErrorBit)) return;
  }
}

int32_t AdhocctlWaitFlags(uint32_t mask) {
  const AdhocctlState& s = Ctl();
  for (int32_t look = 0;; ++look) {
    const uint32_t f = s.event_flags.load();
    // Every bit of the mask has to be present; with a mask of 10, bit 2 alone keeps the wait going
    // until bit 8 arrives too.
    if ((f & mask) == mask) return 1;
    if (f & kAdhocctlErrorBit) return s.error_code.load();
    if (look >= kAdhocctlWaitLooks) return 0;
    sceKernelDelayThread(kLookUs);
  }
}

int32_t GetAdhocctlError() {
  const AdhocctlState& s = Ctl();
  return (s.event_flags.load() & kAdhocctlErrorBit) ? s.error_code.load() : 1;
}
