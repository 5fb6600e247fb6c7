// Kernel services: threads, semaphores, event flags, callbacks, interrupts,
// partition memory, modules, system time and cache control.
//
// Our declarations, with the call names, arguments and results the modules use.
#pragma once

#include "console/errors.h"
#include "console/types.h"
#include "platform/ptr32.h"

// ---- Threads --------------------------------------------------------------

using SceKernelThreadEntry = int (*)(SceSize args, void* argp);

struct SceKernelThreadOptParam {
  SceSize size;
  SceUID stackMpid;
};

// Thread status bits (SceKernelThreadInfo::status).
enum : int {
  // Each state is a separate bit, so test with `&`: a thread both waiting and suspended reads 4 |
  // 8 = 12, which equals none of these values. The wait types below are plain numbers instead, to
  // be compared with `==`.
  PSP_THREAD_RUNNING = 1,
  PSP_THREAD_READY = 2,
  PSP_THREAD_WAITING = 4,
  PSP_THREAD_SUSPEND = 8,
  PSP_THREAD_STOPPED = 16,  // dormant
  PSP_THREAD_KILLED = 32,
};

// Wait types (SceKernelThreadInfo::waitType).
enum : int {
  PSP_WAIT_NONE = 0,
  PSP_WAIT_SLEEP = 1,
  PSP_WAIT_DELAY = 2,
  PSP_WAIT_SEMA = 3,
  PSP_WAIT_EVENTFLAG = 4,
  PSP_WAIT_THREAD_END = 9,
  PSP_WAIT_OTHER = 20,  // a service of the platform: vblank, audio, disc...
};

// Status records are the console's, byte for byte (32-bit addresses). The
// caller sets `size` to the size it knows; a size of 0 gets nothing.
struct SceKernelThreadInfo {
  SceSize size;
  char name[32];
  SceUInt attr;
  int status;
  // Held as a 32-bit reference to keep the console's layout; an 8-byte host pointer here would
  // push the later fields out of place.
  pf::RoutineRef<int(SceSize, void*)> entry;
  pf::Ptr32<void> stack;
  int stackSize;
  pf::Ptr32<void> gpReg;
  int initPriority;
  int currentPriority;
  int waitType;
  SceUID waitId;
  int wakeupCount;
  int exitStatus;
  // Starts at offset 84, so its type may not need 8-byte alignment. A plain 64-bit integer would
  // move to offset 88 and grow the record from 104 to 112 bytes.
  SceKernelSysClock runClocks;
  SceUInt intrPreemptCount;
  SceUInt threadPreemptCount;
  SceUInt releaseCount;
};
static_assert(sizeof(SceKernelThreadInfo) == 104);

SceUID sceKernelCreateThread(const char* name, SceKernelThreadEntry entry, int initPriority,
                             int stackSize, SceUInt attr, SceKernelThreadOptParam* option);
int sceKernelDeleteThread(SceUID thid);
int sceKernelStartThread(SceUID thid, SceSize arglen, void* argp);
int sceKernelExitThread(int status);
int sceKernelExitDeleteThread(int status);
int sceKernelTerminateThread(SceUID thid);
int sceKernelTerminateDeleteThread(SceUID thid);
int sceKernelSleepThread();
// The CB form of a wait lets the thread's notified callbacks run while it waits. A thread that
// uses just the plain forms has to call sceKernelCheckCallback, or its notifications stay pending.
int sceKernelSleepThreadCB();
int sceKernelWakeupThread(SceUID thid);
int sceKernelCancelWakeupThread(SceUID thid);
int sceKernelSuspendThread(SceUID thid);
int sceKernelResumeThread(SceUID thid);
// The timeout is passed through a non-const pointer, so the call is able to change it. Set the
// variable afresh before each wait.
int sceKernelWaitThreadEnd(SceUID thid, SceUInt* timeout);
int sceKernelWaitThreadEndCB(SceUID thid, SceUInt* timeout);
int sceKernelDelayThread(SceUInt delay);
int sceKernelDelayThreadCB(SceUInt delay);
int sceKernelChangeThreadPriority(SceUID thid, int priority);
int sceKernelRotateThreadReadyQueue(int priority);
int sceKernelReleaseWaitThread(SceUID thid);
int sceKernelGetThreadId();
int sceKernelGetThreadCurrentPriority();
int sceKernelGetThreadExitStatus(SceUID thid);
int sceKernelReferThreadStatus(SceUID thid, SceKernelThreadInfo* info);

// ---- Semaphores -----------------------------------------------------------

enum : SceUInt { PSP_SEMA_ATTR_FIFO = 0, PSP_SEMA_ATTR_PRIORITY = 0x100 };

struct SceKernelSemaOptParam {
  SceSize size;
};

struct SceKernelSemaInfo {
  SceSize size;
  char name[32];
  SceUInt attr;
  int initCount;
  int currentCount;
  int maxCount;
  int numWaitThreads;
};
static_assert(sizeof(SceKernelSemaInfo) == 56);

SceUID sceKernelCreateSema(const char* name, SceUInt attr, int initVal, int maxVal,
                           SceKernelSemaOptParam* option);
int sceKernelDeleteSema(SceUID semaid);
// Adds `signal` to the count. With a count of 1 and a maximum of 2, signalling 2 would make 3,
// which is refused with kSemaOverflow.
int sceKernelSignalSema(SceUID semaid, int signal);
int sceKernelWaitSema(SceUID semaid, int signal, SceUInt* timeout);
int sceKernelWaitSemaCB(SceUID semaid, int signal, SceUInt* timeout);
int sceKernelPollSema(SceUID semaid, int signal);
int sceKernelCancelSema(SceUID semaid, int setCount, int* numWaitThreads);
int sceKernelReferSemaStatus(SceUID semaid, SceKernelSemaInfo* info);

// ---- Event flags ----------------------------------------------------------

enum : int { PSP_EVENT_WAITSINGLE = 0, PSP_EVENT_WAITMULTIPLE = 0x200 };
enum : SceUInt {
  // This is zero, so it can't be tested with `&`; AND is simply the absence of PSP_EVENT_WAITOR.
  // With pattern 0x1, a wait for 0x3 is met under OR but not under AND. The clear flags are added
  // to either, as in 0x01 | 0x20 = 0x21.
  PSP_EVENT_WAITAND = 0x00,
  PSP_EVENT_WAITOR = 0x01,
  // With pattern 0x7 and a wait for 0x3, this leaves 0, while PSP_EVENT_WAITCLEAR leaves 0x4 for
  // other waiters.
  PSP_EVENT_WAITCLEARALL = 0x10,  // clear every bit when the wait is satisfied
  PSP_EVENT_WAITCLEAR = 0x20,     // clear the waited bits when the wait is satisfied
};

struct SceKernelEventFlagOptParam {
  SceSize size;
};

struct SceKernelEventFlagInfo {
  SceSize size;
  char name[32];
  SceUInt attr;
  SceUInt initPattern;
  SceUInt currentPattern;
  int numWaitThreads;
};
static_assert(sizeof(SceKernelEventFlagInfo) == 52);

// PSP_EVENT_WAITMULTIPLE belongs in `attr` here, not in the `wait` argument of the wait calls.
SceUID sceKernelCreateEventFlag(const char* name, int attr, int bits,
                                SceKernelEventFlagOptParam* opt);
int sceKernelDeleteEventFlag(SceUID evid);
int sceKernelSetEventFlag(SceUID evid, SceUInt bits);
// The argument is a keep mask: to clear bit 0x2 from pattern 0x7, pass ~0x2, which leaves 0x5.
// Passing 0x2 would leave 0x2 and drop the rest.
int sceKernelClearEventFlag(SceUID evid, SceUInt bits);  // keeps the bits set in `bits`
int sceKernelWaitEventFlag(SceUID evid, SceUInt bits, SceUInt wait, SceUInt* outBits,
                           SceUInt* timeout);
int sceKernelWaitEventFlagCB(SceUID evid, SceUInt bits, SceUInt wait, SceUInt* outBits,
                             SceUInt* timeout);
int sceKernelPollEventFlag(SceUID evid, SceUInt bits, SceUInt wait, SceUInt* outBits);
int sceKernelReferEventFlagStatus(SceUID evid, SceKernelEventFlagInfo* info);

// ---- Callbacks ------------------------------------------------------------

using SceKernelCallbackFunction = int (*)(int arg1, int arg2, void* common);

struct SceKernelCallbackInfo {
  SceSize size;
  char name[32];
  SceUID threadId;
  pf::RoutineRef<int(int, int, void*)> callback;
  pf::Ptr32<void> common;
  int notifyCount;
  int notifyArg;
};
static_assert(sizeof(SceKernelCallbackInfo) == 56);

SceUID sceKernelCreateCallback(const char* name, SceKernelCallbackFunction func, void* arg);
int sceKernelDeleteCallback(SceUID cb);
// Notifications merge until the callback runs: two calls with 5 and then 7 give one run with a
// count of 2 and the argument 7.
int sceKernelNotifyCallback(SceUID cb, int arg2);
int sceKernelCancelCallback(SceUID cb);
int sceKernelGetCallbackCount(SceUID cb);
int sceKernelCheckCallback();
int sceKernelReferCallbackStatus(SceUID cb, SceKernelCallbackInfo* info);
int sceKernelRegisterExitCallback(SceUID cb);

// ---- Interrupts -----------------------------------------------------------

enum : int { PSP_VBLANK_INT = 30 };

// A sub-interrupt handler is called as int handler(int subIntNo, void* arg).
using SceKernelSubIntrHandler = int (*)(int sub, void* arg);

// The handler comes as void*, so the compiler can't check its signature against
// SceKernelSubIntrHandler. Registering doesn't enable it; sceKernelEnableSubIntr does that.
int sceKernelRegisterSubIntrHandler(int intno, int no, void* handler, void* arg);
int sceKernelReleaseSubIntrHandler(int intno, int no);
int sceKernelEnableSubIntr(int intno, int no);
int sceKernelDisableSubIntr(int intno, int no);
// Keep the returned flags and hand them to sceKernelCpuResumeIntr. In nested sections, resume in
// reverse order, so that the inner one restores the suspended state and the outer one the original
// state.
unsigned int sceKernelCpuSuspendIntr();
void sceKernelCpuResumeIntr(unsigned int flags);
int sceKernelIsCpuIntrEnable();

// ---- Partition memory -----------------------------------------------------

enum : int {
  PSP_SMEM_Low = 0,
  PSP_SMEM_High = 1,
  PSP_SMEM_Addr = 2,
};

// Returns a block id or a negative error, not an address. Check it, then get the memory from
// sceKernelGetBlockHeadAddr, and keep the id for sceKernelFreePartitionMemory.
SceUID sceKernelAllocPartitionMemory(SceUID partitionid, const char* name, int type, SceSize size,
                                     void* addr);
int sceKernelFreePartitionMemory(SceUID blockid);
void* sceKernelGetBlockHeadAddr(SceUID blockid);
SceSize sceKernelMaxFreeMemSize();
// The sum of the free blocks, which one allocation may not be able to use: free blocks of 2 MB and
// 3 MB total 5 MB, but sceKernelMaxFreeMemSize gives 3 MB.
SceSize sceKernelTotalFreeMemSize();

// ---- Modules --------------------------------------------------------------

struct SceKernelLMOption {
  SceSize size;
  SceUID mpidtext;
  SceUID mpiddata;
  SceUInt flags;
  char position;
  char access;
  char creserved[2];
};
static_assert(sizeof(SceKernelLMOption) == 20);

struct SceKernelSMOption {
  SceSize size;
  SceUID mpidstack;
  SceSize stacksize;
  int priority;
  SceUInt attribute;
};

SceUID sceKernelLoadModule(const char* path, int flags, SceKernelLMOption* option);
// Takes the id from sceKernelLoadModule. The module's own result goes to `status`, apart from the
// call's return value. Stop a started module before unloading it.
int sceKernelStartModule(SceUID modid, SceSize argsize, void* argp, int* status,
                         SceKernelSMOption* option);
int sceKernelStopModule(SceUID modid, SceSize argsize, void* argp, int* status,
                        SceKernelSMOption* option);
int sceKernelUnloadModule(SceUID modid);

// ---- Time and caches ------------------------------------------------------

int sceKernelGetSystemTime(SceKernelSysClock* time);
// The low 32 bits of a microsecond count, which wrap after about 71.6 minutes. Unsigned
// subtraction still measures shorter spans across the wrap: 0x10 - 0xFFFFFFF0 = 0x20, or 32
// microseconds.
SceUInt32 sceKernelGetSystemTimeLow();
SceInt64 sceKernelGetSystemTimeWide();

void sceKernelDcacheWritebackAll();
void sceKernelDcacheWritebackInvalidateAll();
void sceKernelDcacheWritebackRange(const void* p, unsigned int size);
void sceKernelDcacheWritebackInvalidateRange(const void* p, unsigned int size);
// Invalidating without writeback discards cached writes that haven't reached memory, including
// neighbouring data that shares a cache line with either end of the range.
void sceKernelDcacheInvalidateRange(const void* p, unsigned int size);

// ---- Switches --------------------------------------------------------------

// The development board's GPI switch word; a retail console reads 0.
unsigned int sceKernelGetGPI();

// ---- Program end (the loader's other calls are in console/loader.h) -------

void sceKernelExitGame();
