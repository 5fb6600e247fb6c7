// The memory stick's state: what the device-control calls report and what
// the savedata dialogs honour. Tests (and the host) change it; a change
// notifies the callbacks the module registered for the stick.
#pragma once

#include <cstdint>

#include "console/types.h"

namespace pf::memstick {

struct Status {
  bool inserted = true;
  bool write_protected = false;
  bool full = false;                  // no room for anything new
  uint64_t capacity = 1ull << 30;     // bytes the stick holds in all
};

const Status& Get();

// Each change notifies the registered callbacks with the console's event
// argument (1 inserted, 2 removed) when insertion changes.
void SetInserted(bool inserted);
void SetWriteProtected(bool on);
void SetFull(bool full);
void SetCapacity(uint64_t bytes);
void Reset();  // inserted, writable, not full: the state a run starts in

// Callbacks registered through the stick's device control.
int RegisterCallback(SceUID cb);
int UnregisterCallback(SceUID cb);

// Console event arguments of the stick callback.
inline constexpr int kEventInserted = 1;
inline constexpr int kEventRemoved = 2;

}  // namespace pf::memstick
