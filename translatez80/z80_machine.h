// The machine that translated Z80 routines share: the register record
// `Z80Cpu`, the 64 KB image `Z80Memory` and the accessors every routine,
// instruction helper and port frame reaches them by.
//
// Rules of translated Z80 code (every translated Z80 title follows them):
// - One native routine per Z80 routine, `void name()`: values pass in the
//   registers as the Z80 code passed them, and a routine answers yes by
//   leaving the Z flag set. CALL, RST, RET, JP, JR and their conditional
//   forms are native calls, returns and branches; return addresses never go
//   to the Z80 stack, which holds only what PUSH stores. A DJNZ loop calls
//   `z80_djnz` and repeats while Z is 0. DI, EI and NOP are nothing.
// - Flags: only the instruction helpers (z80_helpers.h) write Z, C and H.
//   Routines read Z and C (`z80.zf`, `z80.cf`: NZ is zf == 0, C is cf == 1)
//   and cannot assign a flag. The flags are bytes, 0 or 1, ready for a
//   one-byte compare; S, P/V and N do not exist.
// - Memory is reached through `z80mem`'s accessors and the stack and index
//   helpers below. They take 16-bit addresses, so every address a routine
//   computes wraps mod 65536 inside the image; no routine keeps a pointer
//   into it. Words are little-endian, the high byte at (X + 1) mod 65536.
// - Plain moves between registers and memory may be written inline or made
//   through the load helpers: moves touch no flag, so both are the same.
// - A jump table is a table of routines (`Z80Routine`), entered with the
//   index the Z80 code used.
//
// The runtime declares the image; the title defines `z80mem` with its ROM
// image as initialised data (and a test with its own fixture).
#pragma once

#include <cstddef>
#include <cstdint>

// A translated Z80 routine.
using Z80Routine = void (*)();

// A flag byte (0 or 1). Everyone reads it; only the instruction helpers
// write it (through a writer of theirs), and a whole register record may be
// copied.
class Z80Flag {
 public:
  constexpr Z80Flag() = default;
  constexpr Z80Flag(const Z80Flag&) = default;
  constexpr operator uint8_t() const { return v_; }

 private:
  friend struct Z80Cpu;
  friend struct Z80FlagWriter;
  Z80Flag& operator=(const Z80Flag&) = default;
  uint8_t v_ = 0;
};

// The Z80's registers, in the record's order. B, C, D, E, H and L are the
// halves of their pairs (the high byte first in the name: B is BC's high
// byte); an 8-bit operation on a half never carries into the other.
// F holds packed flags only for PUSH AF and POP AF: bit 1 Z, bit 2 C.
struct Z80Cpu {
  uint8_t a = 0;
  uint8_t f = 0;
  uint16_t bc = 0, de = 0, hl = 0, ix = 0, iy = 0, sp = 0;
  uint8_t a_alt = 0;
  uint16_t bc_alt = 0, de_alt = 0, hl_alt = 0;
  Z80Flag hf;  // half carry: read by the decimal adjusts alone
  Z80Flag zf, cf;
  Z80Flag zf_alt, cf_alt;

  constexpr uint8_t b() const { return uint8_t(bc >> 8); }
  constexpr uint8_t c() const { return uint8_t(bc); }
  constexpr uint8_t d() const { return uint8_t(de >> 8); }
  constexpr uint8_t e() const { return uint8_t(de); }
  constexpr uint8_t h() const { return uint8_t(hl >> 8); }
  constexpr uint8_t l() const { return uint8_t(hl); }
  constexpr void set_b(uint8_t v) { bc = Hi(bc, v); }
  constexpr void set_c(uint8_t v) { bc = Lo(bc, v); }
  constexpr void set_d(uint8_t v) { de = Hi(de, v); }
  constexpr void set_e(uint8_t v) { de = Lo(de, v); }
  constexpr void set_h(uint8_t v) { hl = Hi(hl, v); }
  constexpr void set_l(uint8_t v) { hl = Lo(hl, v); }

 private:
  static constexpr uint16_t Hi(uint16_t pair, uint8_t v) { return uint16_t((pair & 0x00FF) | (v << 8)); }
  static constexpr uint16_t Lo(uint16_t pair, uint8_t v) { return uint16_t((pair & 0xFF00) | v); }
};
static_assert(offsetof(Z80Cpu, f) == 1);
static_assert(offsetof(Z80Cpu, sp) == 12);
static_assert(offsetof(Z80Cpu, a_alt) == 14);
static_assert(offsetof(Z80Cpu, hl_alt) == 20);
static_assert(offsetof(Z80Cpu, hf) == 22);
static_assert(offsetof(Z80Cpu, cf_alt) == 26);
static_assert(sizeof(Z80Cpu) == 28);

inline constexpr uint32_t kZ80MemoryBytes = 0x10000;

// The Z80 address space: address X is byte X. The accessors compose words
// from two bytes each because the second byte of a word at 0xFFFF is at
// 0x0000.
class Z80Memory {
 public:
  constexpr Z80Memory() = default;
  // The image with `image` at address 0 and zeros above it.
  template <size_t N>
  constexpr explicit Z80Memory(const uint8_t (&image)[N]) {
    static_assert(N <= kZ80MemoryBytes);
    for (size_t i = 0; i < N; ++i) bytes_[i] = image[i];
  }

  constexpr uint8_t rd8(uint16_t a) const { return bytes_[a]; }
  constexpr void wr8(uint16_t a, uint8_t v) { bytes_[a] = v; }
  constexpr uint16_t rd16(uint16_t a) const { return uint16_t(bytes_[a] | bytes_[uint16_t(a + 1)] << 8); }
  constexpr void wr16(uint16_t a, uint16_t v) {
    bytes_[a] = uint8_t(v);
    bytes_[uint16_t(a + 1)] = uint8_t(v >> 8);
  }

 private:
  uint8_t bytes_[kZ80MemoryBytes] = {};
};

// The one register record (zero at load) and the one image of the module.
extern Z80Cpu z80;
extern Z80Memory z80mem;

// The address (X+d) of an index register X and a displacement d.
constexpr uint16_t Z80Indexed(uint16_t x, int d) { return uint16_t(x + d); }

// PUSH: the high byte at SP - 1, the low byte at SP - 2, then SP - 2.
inline void Z80PushWord(uint16_t v) {
  z80mem.wr8(uint16_t(z80.sp - 1), uint8_t(v >> 8));
  z80mem.wr8(uint16_t(z80.sp - 2), uint8_t(v));
  z80.sp = uint16_t(z80.sp - 2);
}

// POP: the low byte from SP, the high byte from SP + 1, then SP + 2. A stack
// popped more often than pushed reads what lies above it.
inline uint16_t Z80PopWord() {
  const uint16_t v = z80mem.rd16(z80.sp);
  z80.sp = uint16_t(z80.sp + 2);
  return v;
}
