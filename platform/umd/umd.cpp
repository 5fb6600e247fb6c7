// The disc drive: a small state machine that is ready unless a test says
// otherwise. Scripted "not ready" lasts a number of state checks; threads
// waiting for a state check again every kWaitCheckUs of virtual time.
#include "console/umd.h"

#include <strings.h>

#include "io/service.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "platform/umd_host.h"

namespace pf::umd {
namespace {

struct State {
  bool present = true;
  bool activated = true;
  bool prohibit = false;
  int not_ready_checks = 0;
  int activate_failures = 0;
  int activate_error = 0;
  kern::WaitQueue waiters;
  bool recheck_scheduled = false;
  uint32_t cancels = 0;  // reaches waiters that were out running callbacks
};

State g;
void Hook() { io::ResetAtRunEnd(Reset); }

int Stat() {
  if (!g.present) return PSP_UMD_NOT_PRESENT;
  if (!g.activated) return PSP_UMD_PRESENT | PSP_UMD_INITED;
  if (g.not_ready_checks > 0) return PSP_UMD_PRESENT | PSP_UMD_INITING;
  return PSP_UMD_PRESENT | PSP_UMD_INITED | PSP_UMD_READY;
}

// Wakes the waiters whose state has come.
void ServeWaiters() {
  int s = Stat();
  kern::Thread* t = kern::FirstWaiter(g.waiters);
  bool woke = false;
  while (t) {
    kern::Thread* next = kern::NextWaiter(t);
    if (s & int(kern::WaitArg(t, 0))) woke |= kern::WakeNoSwitch(t, 0);
    t = next;
  }
  if (woke) kern::SwitchIfMoreUrgent();
}

// One look at the drive: a scripted start-up counts down.
void Check() {
  if (g.not_ready_checks > 0 && --g.not_ready_checks == 0) ServeWaiters();
}

// Only a scripted start-up changes by being looked at; every other change
// comes with a call that serves the waiters. So the drive is looked at again
// only while such a start-up runs, and a wait nothing can end stays a
// deadlock the kernel reports.
void ScheduleRecheck();

void Recheck(void*) {
  g.recheck_scheduled = false;
  if (g.waiters.empty()) return;
  Check();
  ScheduleRecheck();
}

void ScheduleRecheck() {
  if (g.recheck_scheduled || g.not_ready_checks == 0) return;
  g.recheck_scheduled = true;
  kern::ScheduleEvent(kern::Now() + kWaitCheckUs, Recheck, nullptr);
}

struct WaitCtx {
  int mask;
  uint32_t cancels;
};

bool StateCame(void* ctx) { return (Stat() & static_cast<WaitCtx*>(ctx)->mask) != 0; }

kern::WaitQueue* WaitAgain(void* ctx, int* error) {
  if (static_cast<WaitCtx*>(ctx)->cancels != g.cancels) {
    *error = sce_err::kWaitCancelled;
    return nullptr;
  }
  return &g.waiters;
}

int WaitImpl(int stat, const SceUInt* timeout, bool callbacks) {
  Hook();
  if ((Stat() & stat) != 0) return 0;
  if (!kern::InThread()) return sce_err::kIllegalContext;
  WaitCtx ctx{stat, g.cancels};
  kern::WaitArg(kern::CurrentThread(), 0) = uintptr_t(unsigned(stat));
  kern::WaitDesc desc;
  desc.what = "the disc drive";
  desc.timeout = timeout;
  desc.callbacks = callbacks;
  desc.retry = StateCame;
  desc.retry_ctx = &ctx;
  desc.requeue = WaitAgain;
  ScheduleRecheck();
  return kern::Wait(&g.waiters, desc);
}

bool IsDiscDrive(const char* drive) { return drive && strcasecmp(drive, "disc0:") == 0; }

}  // namespace

void ScriptNotReady(int polls) {
  Hook();
  g.not_ready_checks = polls > 0 ? polls : 0;
  ServeWaiters();
}

void ScriptActivateFailures(int count, int error) {
  Hook();
  g.activate_failures = count;
  g.activate_error = error;
}

void SetDiscPresent(bool present) {
  Hook();
  g.present = present;
  ServeWaiters();
}

bool DiscReady() { return (Stat() & PSP_UMD_READY) != 0; }

void Reset() { g = State{}; }

}  // namespace pf::umd

using namespace pf::umd;

int sceUmdCheckMedium() { return g.present ? 1 : 0; }

int sceUmdActivate(int, const char* drive) {
  Hook();
  if (!IsDiscDrive(drive)) return sce_err::kNoSuchDevice;
  if (g.activate_failures > 0) {
    --g.activate_failures;
    return g.activate_error;
  }
  if (!g.present) return sce_err::kErrnoNoMedium;
  g.activated = true;
  ServeWaiters();
  return 0;
}

int sceUmdDeactivate(int, const char* drive) {
  Hook();
  if (!IsDiscDrive(drive)) return sce_err::kNoSuchDevice;
  g.activated = false;
  return 0;
}

int sceUmdGetDriveStat() {
  Hook();
  int s = Stat();
  Check();
  return s;
}

int sceUmdWaitDriveStat(int stat) { return WaitImpl(stat, nullptr, false); }

int sceUmdWaitDriveStatWithTimer(int stat, SceUInt timeout) {
  return WaitImpl(stat, timeout ? &timeout : nullptr, false);
}

int sceUmdWaitDriveStatCB(int stat, SceUInt timeout) {
  return WaitImpl(stat, timeout ? &timeout : nullptr, true);
}

int sceUmdCancelWaitDriveStat() {
  g.cancels++;
  pf::kern::WakeAll(g.waiters, sce_err::kWaitCancelled);
  return 0;
}

int sceUmdReplaceProhibit() {
  g.prohibit = true;
  return 0;
}

int sceUmdReplacePermit() {
  g.prohibit = false;
  return 0;
}
