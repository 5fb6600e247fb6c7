// The machine that translated 68000 routines share: the register record, the
// emulated memory and the accessors every routine reads and writes it with.
//
// Rules of translated code (every translated title follows them alike):
// - One native routine per 68000 entry point, `void name()`: no arguments, no
//   result. Everything passes through `cpu` and memory. A routine that falls
//   into the next one ends with a call of it.
// - A subroutine call is a native call; return addresses are not pushed on
//   the emulated stack. Data goes through `a7`, or through `sp2` (MOVEM
//   helpers and task switches).
// - Registers hold 32-bit values. An address register holds the native
//   address of what it points at (module code and data lie below 4 GB).
// - Memory is reached only through the accessors below: rd8/rd16/rd32 and
//   wr8/wr16/wr32 in native (little-endian) order for data the program reads
//   whole, and the ...be forms for words that the program also reads by
//   their bytes (those keep the 68000's byte order). No pointer casts.
// - A jump table is a table of routine pointers (`Routine`), entered with
//   the index the 68000 code used.
// - Flags: after an operation store its result, sign-extended from its
//   width, in `result` (N is result < 0, Z is result == 0). Store `flag_c`
//   (0 or -1) and `flag_x` (0 or 1) only where a later instruction reads
//   them. V is not kept: after a compare or subtraction whose signed outcome
//   is tested, store the negated result when it overflowed, so that
//   result < 0 reads "less than".
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/byte_order.h"
#include "platform/ptr32.h"

// A translated routine, and a routine reference as byte-exact records hold it.
using Routine = void (*)();
using RoutineRef68k = pf::RoutineRef<void()>;

struct CpuState {
  uint32_t a0, a1, a2, a3, a4, a5, a6, a7;  // a5 = work-RAM base, a7 = main stack
  uint32_t d0, d1, d2, d3, d4, d5, d6, d7;
  uint32_t sp2;     // the stack of the MOVEM helpers and task switches (grows down)
  int32_t result;   // lazy N and Z
  uint32_t flag_x;  // 0 or 1
  int32_t flag_c;   // 0 or -1
};
static_assert(sizeof(CpuState) == 80);
static_assert(offsetof(CpuState, d0) == 32);
static_assert(offsetof(CpuState, sp2) == 64);
static_assert(offsetof(CpuState, flag_c) == 76);

// The one register record of the module (zero at start).
extern CpuState cpu;

// ---- Addresses and memory ---------------------------------------------------

// The 32-bit address of native memory, and back.
inline uint32_t Addr(const void* p) { return pf::Addr32(p); }
inline uint8_t* Mem(uint32_t addr) { return pf::FromAddr32<uint8_t>(addr); }

inline uint8_t rd8(uint32_t a) { return *Mem(a); }
inline void wr8(uint32_t a, uint32_t v) { *Mem(a) = uint8_t(v); }

inline uint16_t rd16(uint32_t a) {
  uint16_t v;
  std::memcpy(&v, Mem(a), 2);
  return v;
}
inline void wr16(uint32_t a, uint32_t v) {
  const uint16_t w = uint16_t(v);
  std::memcpy(Mem(a), &w, 2);
}
inline uint32_t rd32(uint32_t a) {
  uint32_t v;
  std::memcpy(&v, Mem(a), 4);
  return v;
}
inline void wr32(uint32_t a, uint32_t v) { std::memcpy(Mem(a), &v, 4); }

// The 68000's byte order: the high byte at the lower address.
inline uint16_t rd16be(uint32_t a) { return pf::Be16(Mem(a)); }
inline void wr16be(uint32_t a, uint32_t v) { pf::PutBe16(Mem(a), v); }
inline uint32_t rd32be(uint32_t a) { return pf::Be32(Mem(a)); }
inline void wr32be(uint32_t a, uint32_t v) { pf::PutBe32(Mem(a), v); }

// Sign extension from a width, as `result` takes it.
inline int32_t sx8(uint32_t v) { return int32_t(int8_t(uint8_t(v))); }
inline int32_t sx16(uint32_t v) { return int32_t(int16_t(uint16_t(v))); }

// Byte and word writes into a data register leave the other bits.
inline void set_b(uint32_t& reg, uint32_t v) { reg = (reg & 0xFFFFFF00u) | (v & 0xFFu); }
inline void set_w(uint32_t& reg, uint32_t v) { reg = (reg & 0xFFFF0000u) | (v & 0xFFFFu); }

// The work-RAM offset (from a5) of a 68000 displacement d from a5.
constexpr uint32_t A5Offset(int32_t d) { return uint32_t(d) & 0xFFFFu; }
