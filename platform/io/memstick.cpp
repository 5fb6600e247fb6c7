/*
 * Keeps the state of the one memory stick and the list of callbacks told when it goes in or out.
 * Only a real change of the inserted flag notifies them; the other setters store values that
 * callers read through Get.
 */
#include "platform/memstick.h"

#include <algorithm>
#include <vector>

#include "console/errors.h"
#include "console/kernel.h"

namespace pf::memstick {
namespace {

Status g_status;
std::vector<SceUID> g_callbacks;

void Notify(int event) {
  // A callback deleted since it was registered is dropped quietly.
  std::vector<SceUID> cbs = g_callbacks;
  // Walks a copy, because UnregisterCallback erases from g_callbacks and would invalidate the
  // loop's iterators.
  for (SceUID cb : cbs) {
    if (sceKernelNotifyCallback(cb, event) == sce_err::kUnknownCallback) UnregisterCallback(cb);
  }
}

}  // namespace

const Status& Get() { return g_status; }

void SetInserted(bool inserted) {
  if (g_status.inserted == inserted) return;
  g_status.inserted = inserted;
  Notify(inserted ? kEventInserted : kEventRemoved);
}

void SetWriteProtected(bool on) { g_status.write_protected = on; }
void SetFull(bool full) { g_status.full = full; }
void SetCapacity(uint64_t bytes) { g_status.capacity = bytes; }

void Reset() {
  g_status = Status{};
  g_callbacks.clear();
}

int RegisterCallback(SceUID cb) {
  // Registering the same callback twice succeeds and still gives one notification per event.
  if (std::find(g_callbacks.begin(), g_callbacks.end(), cb) == g_callbacks.end()) g_callbacks.push_back(cb);
  return 0;
}

int UnregisterCallback(SceUID cb) {
  auto it = std::find(g_callbacks.begin(), g_callbacks.end(), cb);
  if (it == g_callbacks.end()) return sce_err::kInvalidArgument;
  g_callbacks.erase(it);
  return 0;
}

}  // namespace pf::memstick
