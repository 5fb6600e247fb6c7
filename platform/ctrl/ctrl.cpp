// The pad: a ring of the last 64 samples, the latch and the sampling
// settings. Samples come from the host once per vertical blank.
#include "console/ctrl.h"

#include <algorithm>
#include <cstring>

#include "platform/ctrl_host.h"
#include "io/service.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "platform/power_host.h"

namespace pf::ctrl {
namespace {

constexpr int kRing = 64;

// Everything is in one value, so Reset is a single assignment. `samples` only grows during a run:
// modulo kRing it gives the slot to write next, and the newest sample is at samples - 1.
struct State {
  SceCtrlData ring[kRing] = {};
  uint64_t samples = 0;    // taken this run
  uint64_t last_read = 0;  // sample count at the last buffer read
  int cycle = 0;
  int mode = PSP_CTRL_MODE_DIGITAL;
  int idle_reset = -1;
  int idle_back = -1;
  // Buttons as last stored in the ring, after HOLD has hidden the others; Sample finds the edges
  // against them.
  uint32_t prev_buttons = 0;
  uint32_t make = 0;
  uint32_t brk = 0;
  int latch_samples = 0;
};

State g;
// Has Reset run at the end of the run, so samples and settings do not reach the next one.
void Hook() { io::ResetAtRunEnd(Reset); }

SceCtrlData Neutral() {
  SceCtrlData d{};
  d.TimeStamp = uint32_t(kern::Now());
  d.Lx = d.Ly = 128;
  return d;
}

// Copies the newest n samples, oldest first, in the asked logic.
void CopyNewest(SceCtrlData* out, int n, bool negative) {
  for (int i = 0; i < n; ++i) {
    // Needs n to be at most kRing and at most g.samples, which the callers ensure. With 70 samples
    // and n = 3 the indices are 67 to 69, in slots 3 to 5.
    uint64_t index = g.samples - uint64_t(n) + uint64_t(i);
    SceCtrlData d = g.ring[index % kRing];
    if (negative) d.Buttons = ~d.Buttons;
    std::memcpy(out + i, &d, sizeof d);
  }
}

// Neither waits nor moves `last_read`, so a later Read still returns the same samples as new.
int Peek(SceCtrlData* data, int count, bool negative) {
  if (!data) return sce_err::kInvalidPointer;
  if (count < 1) return sce_err::kInvalidSize;
  io::PollGuard();
  if (g.samples == 0) {
    SceCtrlData d = Neutral();
    if (negative) d.Buttons = ~d.Buttons;
    std::memcpy(data, &d, sizeof d);
    return 1;
  }
  int n = int(std::min<uint64_t>({uint64_t(count), uint64_t(kRing), g.samples}));
  CopyNewest(data, n, negative);
  return n;
}

int Read(SceCtrlData* data, int count, bool negative) {
  if (!data) return sce_err::kInvalidPointer;
  if (count < 1) return sce_err::kInvalidSize;
  Hook();
  if (g.samples == g.last_read && kern::InThread()) {
    // The host samples at each vertical blank, before its waiters wake.
    int r = kern::WaitVblank(false);
    if (r < 0) return r;
  }
  if (g.samples == g.last_read) return Peek(data, 1, negative);  // no sampling host
  // If more are new than asked for, the newest win and the older ones are passed over: with 5 new
  // and a count of 2, the last two are returned and `last_read` moves past all five.
  int n = int(std::min<uint64_t>({uint64_t(count), uint64_t(kRing), g.samples - g.last_read}));
  CopyNewest(data, n, negative);
  g.last_read = g.samples;
  return n;
}

// Returns the number of samples since the last reset. Make and break gather edges over that time,
// press and release show only the newest sample. A reset leaves `prev_buttons` alone, so a button
// still held does not count as pressed again.
int Latch(SceCtrlLatch* latch, bool reset) {
  if (!latch) return sce_err::kInvalidPointer;
  uint32_t now = g.samples ? g.ring[(g.samples - 1) % kRing].Buttons : 0;
  latch->uiMake = g.make;
  latch->uiBreak = g.brk;
  latch->uiPress = now;
  latch->uiRelease = ~now;
  int n = g.latch_samples;
  if (reset) {
    g.make = g.brk = 0;
    g.latch_samples = 0;
  }
  return n;
}

}  // namespace

void Sample(const PadState& state) {
  Hook();
  bool hold = (state.buttons & PSP_CTRL_HOLD) != 0;
  power::SetHoldSwitch(hold);
  SceCtrlData d{};
  d.TimeStamp = uint32_t(kern::Now());
  // HOLD hides the other buttons, so the latch sees a held button released now and pressed again
  // once HOLD is off.
  d.Buttons = hold ? uint32_t(PSP_CTRL_HOLD) : state.buttons;
  // The mode counts when the sample is taken; changing it later does not alter samples in the
  // ring.
  bool analog = g.mode == PSP_CTRL_MODE_ANALOG && !hold;
  d.Lx = analog ? state.lx : 128;
  d.Ly = analog ? state.ly : 128;
  g.ring[g.samples % kRing] = d;
  g.samples++;
  // From CROSS to CIRCLE, make gains CIRCLE and break gains CROSS. `prev_buttons` must change only
  // after both lines.
  g.make |= d.Buttons & ~g.prev_buttons;
  g.brk |= g.prev_buttons & ~d.Buttons;
  g.prev_buttons = d.Buttons;
  g.latch_samples++;
}

uint64_t SampleCount() { return g.samples; }

void Reset() { g = State{}; }

}  // namespace pf::ctrl

using namespace pf::ctrl;

int sceCtrlSetSamplingCycle(int cycle) {
  // Takes 0 or 5555 to 20000; a refused value leaves the old one in place.
  if (cycle != 0 && (cycle < 5555 || cycle > 20000)) return sce_err::kInvalidValue;
  Hook();
  int prev = g.cycle;
  g.cycle = cycle;
  return prev;
}

int sceCtrlGetSamplingCycle(int* cycle) {
  if (!cycle) return sce_err::kInvalidPointer;
  *cycle = g.cycle;
  return 0;
}

int sceCtrlSetSamplingMode(int mode) {
  if (mode != PSP_CTRL_MODE_DIGITAL && mode != PSP_CTRL_MODE_ANALOG) return sce_err::kInvalidMode;
  Hook();
  int prev = g.mode;
  g.mode = mode;
  return prev;
}

int sceCtrlGetSamplingMode(int* mode) {
  if (!mode) return sce_err::kInvalidPointer;
  *mode = g.mode;
  return 0;
}

int sceCtrlPeekBufferPositive(SceCtrlData* data, int count) { return Peek(data, count, false); }
int sceCtrlPeekBufferNegative(SceCtrlData* data, int count) { return Peek(data, count, true); }
int sceCtrlReadBufferPositive(SceCtrlData* data, int count) { return Read(data, count, false); }
int sceCtrlReadBufferNegative(SceCtrlData* data, int count) { return Read(data, count, true); }

int sceCtrlPeekLatch(SceCtrlLatch* latch) { return Latch(latch, false); }
int sceCtrlReadLatch(SceCtrlLatch* latch) { return Latch(latch, true); }

int sceCtrlSetIdleCancelThreshold(int idlereset, int idleback) {
  // Both values are checked before either is stored, so a refused call changes nothing.
  if (idlereset < -1 || idlereset > 128 || idleback < -1 || idleback > 128) return sce_err::kInvalidValue;
  g.idle_reset = idlereset;
  g.idle_back = idleback;
  return 0;
}

int sceCtrlGetIdleCancelThreshold(int* idlereset, int* idleback) {
  // Either pointer may be null and is then skipped.
  if (idlereset) *idlereset = g.idle_reset;
  if (idleback) *idleback = g.idle_back;
  return 0;
}
