// The kernel's object table: ids of threads, semaphores, event flags,
// callbacks, memory blocks and modules.
#include <cstring>

#include "kernel/kernel_internal.h"
#include "platform/memory_map.h"

namespace pf::kern {
namespace {

std::map<SceUID, KObject*> g_objects;
// Ids look like the console's: positive, distinct, never reused in a run.
SceUID g_next_uid = 0x04000001;

}  // namespace

SceUID AddObject(KObject* o, const char* name) {
  o->uid = g_next_uid;
  g_next_uid += 0x10;
  std::strncpy(o->name, name ? name : "", sizeof o->name - 1);
  o->name[sizeof o->name - 1] = 0;
  g_objects[o->uid] = o;
  return o->uid;
}

KObject* FindObject(SceUID uid) {
  auto it = g_objects.find(uid);
  return it == g_objects.end() ? nullptr : it->second;
}

void RemoveObject(SceUID uid) {
  auto it = g_objects.find(uid);
  if (it == g_objects.end()) return;
  KObject* o = it->second;
  g_objects.erase(it);
  delete o;
}

void DetachObject(SceUID uid) { g_objects.erase(uid); }

const std::map<SceUID, KObject*>& Objects() { return g_objects; }

void FreeThreadStack(Thread* t) {
  if (!t->stack) return;
  ArenaFree(t->stack);
  ArenaAdjustAccounting(int64_t(t->stack_size - size_t(t->stack_request)));
  ReleaseUserMemory(uint64_t(t->stack_request));
  t->stack = nullptr;
}

void ResetObjects() {
  for (auto& [uid, o] : g_objects) {
    if (o->kind == ObjKind::Thread) {
      FreeThreadStack(static_cast<Thread*>(o));
    } else if (o->kind == ObjKind::MemBlock) {
      ArenaFree(static_cast<MemBlock*>(o)->ptr);
    }
    delete o;
  }
  g_objects.clear();
  g_next_uid = 0x04000001;
}

}  // namespace pf::kern
