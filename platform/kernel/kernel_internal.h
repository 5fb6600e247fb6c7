// Kernel state shared by the kernel's source files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "console/errors.h"
#include "console/kernel.h"
#include "platform/kern.h"

namespace pf::kern {

enum class ObjKind : uint8_t { Thread, Sema, EventFlag, Callback, MemBlock, Module };

struct KObject {
  SceUID uid = 0;
  ObjKind kind;
  char name[32] = {};
  explicit KObject(ObjKind k) : kind(k) {}
  virtual ~KObject() = default;
};

enum class TState : uint8_t { Dormant, Ready, Running, Waiting, Suspended, WaitSuspended };

struct Callback;

struct Thread : KObject {
  Thread() : KObject(ObjKind::Thread) {}

  SceUInt attr = 0;
  int node = 0;             // the wireless console the thread belongs to
  int init_prio = 0;
  int prio = 0;
  SceKernelThreadEntry entry = nullptr;
  int stack_request = 0;   // the size the module asked for
  uint8_t* stack = nullptr;
  size_t stack_size = 0;   // host stack size
  void* sp = nullptr;      // saved context while not running
  void* asan_fake_stack = nullptr;
  TState state = TState::Dormant;
  bool zombie = false;      // exited and deleted itself; its stack goes at the next switch

  // Start arguments, copied to the top of the stack at start.
  SceSize arglen = 0;
  void* argp = nullptr;

  // Ready queue links.
  Thread* rq_prev = nullptr;
  Thread* rq_next = nullptr;

  // The current wait.
  WaitQueue* wq = nullptr;
  Thread* wq_prev = nullptr;
  Thread* wq_next = nullptr;
  int wait_type = 0;
  SceUID wait_id = 0;
  const char* wait_what = "";
  bool wait_done = false;
  bool wait_interrupted = false;  // left its wait to run callbacks
  bool wait_cb = false;
  int wait_result = 0;
  EventHandle timer = 0;
  uintptr_t wait_arg[4] = {};

  int wakeup_count = 0;
  int exit_status = 0;
  uint32_t release_count = 0;
  uint32_t preempt_count = 0;

  std::vector<Callback*> callbacks;  // owned, in creation order
  int callbacks_pending = 0;
  WaitQueue end_waiters;
};

struct Callback : KObject {
  Callback() : KObject(ObjKind::Callback) {}
  Thread* owner = nullptr;
  SceKernelCallbackFunction func = nullptr;
  void* common = nullptr;
  int notify_count = 0;
  int notify_arg = 0;
};

struct Sema : KObject {
  Sema() : KObject(ObjKind::Sema) {}
  SceUInt attr = 0;
  int init = 0;
  int count = 0;
  int max = 0;
  uint32_t cancels = 0;  // reaches waiters that were out running callbacks
  WaitQueue waiters;
};

struct EventFlag : KObject {
  EventFlag() : KObject(ObjKind::EventFlag) {}
  SceUInt attr = 0;
  SceUInt init = 0;
  SceUInt bits = 0;
  WaitQueue waiters;
};

struct MemBlock : KObject {
  MemBlock() : KObject(ObjKind::MemBlock) {}
  void* ptr = nullptr;
  SceSize size = 0;
};

struct Module : KObject {
  Module() : KObject(ObjKind::Module) {}
  std::string path;
  bool started = false;
  bool stopped = false;
};

struct SubIntr {
  void* handler = nullptr;
  void* arg = nullptr;
  bool registered = false;
  bool enabled = false;
};

// Object table.
SceUID AddObject(KObject* o, const char* name);
KObject* FindObject(SceUID uid);
template <typename T>
T* Find(SceUID uid, ObjKind k) {
  KObject* o = FindObject(uid);
  return (o && o->kind == k) ? static_cast<T*>(o) : nullptr;
}
// WaitDesc::requeue for a wait on object `Ctx::id`: its queue while the
// object lives, the wait-deleted error once it is gone.
template <typename T, ObjKind K, WaitQueue T::*Queue, typename Ctx>
WaitQueue* QueueOfWaitedObject(void* ctx, int* error) {
  T* o = Find<T>(static_cast<Ctx*>(ctx)->id, K);
  if (!o) {
    *error = sce_err::kWaitDelete;
    return nullptr;
  }
  return &(o->*Queue);
}
void RemoveObject(SceUID uid);  // deletes the object
void DetachObject(SceUID uid);  // takes it out of the table without deleting it
const std::map<SceUID, KObject*>& Objects();

// Scheduling, for the kernel's own files.
void MakeReady(Thread* t);
void Preempt();
void RunCallbacksOf(Thread* t);
bool ThreadHasPendingCallbacks(const Thread* t);
bool WakeForCallbacks(Thread* t);  // true when it left its wait
Thread* Self();

// Thread creation and start for the kernel itself (the run's main thread):
// the start takes a host argument block without checking its address.
SceUID CreateThreadInternal(const char* name, SceKernelThreadEntry entry, int prio, int stack,
                            SceUInt attr);
int StartThreadInternal(SceUID thid, SceSize arglen, const void* argp);

// Between sceKernelCpuSuspendIntr and the matching resume.
bool InterruptsSuspended();

// Runs the calling thread's notified callbacks: a ...CB wait that ends at
// once still runs them.
void RunPendingCallbacks();

// Copies a status record to the caller's, whose first word is the size the
// caller knows: a size of 0 gets nothing, a larger one gets our record.
void CopyStatusRecord(void* info, const void* record, SceSize record_size);

// Vertical-blank sub-interrupts (interrupt 30).
inline constexpr int kSubInterrupts = 32;
SubIntr* SubInterrupt(int intno, int no);
bool AnyEnabledVblankHandler();

// User memory the kernel hands out (partition blocks, thread stacks at the
// size asked for), held to the console's budget. Reserve returns false when
// `bytes` do not fit in what is left.
bool ReserveUserMemory(uint64_t bytes);
void ReleaseUserMemory(uint64_t bytes);
uint64_t PartitionPeakBytes();

// Called between runs: drops all objects of the previous run.
void FreeThreadStack(Thread* t);
void ResetObjects();
void ResetSync();
void ResetMisc();

}  // namespace pf::kern
