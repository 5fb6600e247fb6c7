// Execution contexts on stacks of our own: the switch under every console
// thread, and under the coroutine task schedulers of some game programs.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" void ac_ctx_switch(void** save_sp, void* load_sp);
extern "C" void ac_ctx_trampoline();

namespace pf {

using ContextEntry = void (*)(void* arg);

// Prepares a fresh context on [stack, stack + size) that runs entry(arg) when
// first switched to. entry must never return. Returns the context's stack
// pointer, for ac_ctx_switch.
inline void* MakeContext(void* stack, size_t size, ContextEntry entry, void* arg) {
  uintptr_t top = (reinterpret_cast<uintptr_t>(stack) + size) & ~uintptr_t{15};
  // Frame popped by ac_ctx_switch: control words, r15 r14 r13 r12 rbx rbp, ret.
  // After the ret the stack pointer is `top` (16-aligned); the trampoline's
  // call then enters the callee with rsp % 16 == 8, as the ABI wants.
  uint64_t* sp = reinterpret_cast<uint64_t*>(top);
  *--sp = reinterpret_cast<uint64_t>(&ac_ctx_trampoline);  // ret
  *--sp = 0;                                               // rbp
  *--sp = 0;                                               // rbx
  *--sp = reinterpret_cast<uint64_t>(entry);               // r12
  *--sp = reinterpret_cast<uint64_t>(arg);                 // r13
  *--sp = 0;                                               // r14
  *--sp = 0;                                               // r15
  // MXCSR default (all exceptions masked, round to nearest) and the x87
  // control word default (0x037F).
  *--sp = uint64_t{0x1F80} | (uint64_t{0x037F} << 32);
  return sp;
}

}  // namespace pf
