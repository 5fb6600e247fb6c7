// Instruction helpers: the 68000 instructions that translated code does not
// open-code. Each works on `cpu` and on native memory.
#pragma once

#include <cstdint>

#include "translate68k/runtime/cpu_state.h"

// MOVEM through sp2. Mask bits 1-7 are a6 ... a0, bits 8-15 are d7 ... d0
// (bit 0 is ignored). A push takes the bits from 1 up, each `sp2 -= 4` and a
// 32-bit store; the pop of the same mask takes them back from bit 15 down.
// The _w forms push data registers' low halves sign-extended and pop only
// the low halves; the _l forms move all 32 bits. Flags are left alone.
void movem_push_w(uint32_t mask);
void movem_push_l(uint32_t mask);
void movem_pop_w(uint32_t mask);
void movem_pop_l(uint32_t mask);

// Condition codes from a mask: bit 0 carry, bit 2 zero, bit 3 negative,
// bit 4 extend. ccr_and clears the flags whose bits are clear; ccr_or sets
// those whose bits are set (zero wins over negative).
inline constexpr uint32_t kCcrC = 0x01, kCcrZ = 0x04, kCcrN = 0x08, kCcrX = 0x10;
void ccr_set(uint32_t mask);
void ccr_and(uint32_t mask);
void ccr_or(uint32_t mask);

// Rotations through X of the 8-, 16- or 32-bit value at `p` (a data
// register's low part or memory in native order). The count is taken as
// ((count - 1) mod 8) + 1, so 0 rotates by 8 and 9 by 1. Carry and extend
// take the last bit shifted out; `result` the new value.
void roxl_b(void* p, int32_t count);
void roxl_w(void* p, int32_t count);
void roxl_l(void* p, int32_t count);
void roxr_b(void* p, int32_t count);
void roxr_w(void* p, int32_t count);
void roxr_l(void* p, int32_t count);

// Packed-BCD byte arithmetic with extend, nibbles taken as they are.
// abcd: dst = src + dst + X; sbcd: dst = dst - src - X; both set carry and
// extend on a decimal carry or borrow, and leave Z for the last byte only.
// nbcd: byte = 0 - byte - X; carry and extend, `result` untouched.
void abcd(const uint8_t* src, uint8_t* dst);
void sbcd(const uint8_t* src, uint8_t* dst);
void nbcd(const void* unused, uint8_t* p);

// A 32-bit move as two 16-bit halves, the first half first (the halves of
// a long at a 2-byte aligned place).
void move_l_halves(void* dst, const void* src);
