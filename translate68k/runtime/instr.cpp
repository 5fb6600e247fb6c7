/*
 * Carries out 68000 instructions on the shared `cpu` record and native memory: register-list
 * moves, flag masks, rotations through X and packed-decimal arithmetic. The sized entry points
 * only fix the width for one shared body. Flags persist in `cpu` between calls, so a rotation or
 * decimal step takes in the X left by the one before, and call order matters.
 */
#include "translate68k/runtime/instr.h"

#include <cstring>

namespace {

// MOVEM order: bits 1-7 name a6 ... a0, bits 8-15 d7 ... d0.
uint32_t CpuState::* const kAddressRegs[8] = {&CpuState::a0, &CpuState::a1, &CpuState::a2, &CpuState::a3,
                                               &CpuState::a4, &CpuState::a5, &CpuState::a6, &CpuState::a7};
uint32_t CpuState::* const kDataRegs[8] = {&CpuState::d0, &CpuState::d1, &CpuState::d2, &CpuState::d3,
                                            &CpuState::d4, &CpuState::d5, &CpuState::d6, &CpuState::d7};

// The tables ascend while mask bits descend, so the index is reversed: bit 1 gives a6, bit 7 a0,
// bit 8 d7 and bit 15 d0.
uint32_t& MaskReg(int bit) { return bit < 8 ? cpu.*kAddressRegs[7 - bit] : cpu.*kDataRegs[15 - bit]; }

// sp2 points at the last value pushed, so it moves down before the store; Pop reads first, then
// moves up.
void Push(uint32_t v) {
  cpu.sp2 -= 4;
  wr32(cpu.sp2, v);
}
uint32_t Pop() {
  const uint32_t v = rd32(cpu.sp2);
  cpu.sp2 += 4;
  return v;
}

void MovemPush(uint32_t mask, bool longs) {
  for (int bit = 1; bit < 16; ++bit) {
    if (!(mask & (1u << bit))) continue;
    const uint32_t v = MaskReg(bit);
    // Word pushes still fill a 4-byte slot: d0 = 0x12348000 is stored as 0xFFFF8000. Address
    // registers go whole, since they hold native addresses.
    Push(bit < 8 || longs ? v : uint32_t(sx16(v)));
  }
}

void MovemPop(uint32_t mask, bool longs) {
  for (int bit = 15; bit >= 1; --bit) {
    if (!(mask & (1u << bit))) continue;
    const uint32_t v = Pop();
    // A word pop keeps the data register's present upper half, not the one it had at the push.
    if (bit < 8 || longs) MaskReg(bit) = v;
    else set_w(MaskReg(bit), v);
  }
}

uint64_t Load(const void* p, int width) {
  switch (width) {
    case 8: return *static_cast<const uint8_t*>(p);
    case 16: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    default: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

void Store(void* p, int width, uint64_t v) {
  switch (width) {
    case 8: *static_cast<uint8_t*>(p) = uint8_t(v); break;
    case 16: {
      const uint16_t w = uint16_t(v);
      std::memcpy(p, &w, 2);
      break;
    }
    default: {
      const uint32_t w = uint32_t(v);
      std::memcpy(p, &w, 4);
      break;
    }
  }
}

int32_t SignExtend(uint64_t v, int width) {
  if (width == 8) return sx8(uint32_t(v));
  if (width == 16) return sx16(uint32_t(v));
  return int32_t(uint32_t(v));
}

// Unsigned arithmetic lets count 0 wrap, giving 8. The result, 1 to 8, never exceeds the width, so
// no shift in the rotations goes negative.
int RotateCount(int32_t count) { return int((uint32_t(count) - 1) & 7) + 1; }

void SetCarryExtend(uint64_t bit) {
  cpu.flag_x = uint32_t(bit & 1);
  cpu.flag_c = (bit & 1) ? -1 : 0;
}

// The value and X form a (width + 1)-bit ring.
void Roxl(void* p, int32_t count, int width) {
  const int n = RotateCount(count);
  const uint64_t mask = (uint64_t{1} << width) - 1;
  const uint64_t v = Load(p, width);
  // With width 8, v = 0x81, X = 1 and n = 1, this gives 0x03 and carry 1.
  const uint64_t r = ((v << n) | (uint64_t{cpu.flag_x} << (n - 1)) | (v >> (width + 1 - n))) & mask;
  // Must follow the computation of r, which still needs the old X.
  SetCarryExtend(v >> (width - n));
  Store(p, width, r);
  cpu.result = SignExtend(r, width);
}

void Roxr(void* p, int32_t count, int width) {
  const int n = RotateCount(count);
  const uint64_t mask = (uint64_t{1} << width) - 1;
  const uint64_t v = Load(p, width);
  // With width 8, v = 0x81, X = 0 and n = 2, this gives 0xA0 and carry 0.
  const uint64_t r = ((v >> n) | (uint64_t{cpu.flag_x} << (width - n)) | (v << (width + 1 - n))) & mask;
  SetCarryExtend(v >> (n - 1));
  Store(p, width, r);
  cpu.result = SignExtend(r, width);
}

int Dec(uint8_t b) { return (b >> 4) * 10 + (b & 15); }
uint8_t Packed(int d) { return uint8_t((d / 10) * 16 + d % 10); }

}  // namespace

void movem_push_w(uint32_t mask) { MovemPush(mask, false); }
void movem_push_l(uint32_t mask) { MovemPush(mask, true); }
void movem_pop_w(uint32_t mask) { MovemPop(mask, false); }
void movem_pop_l(uint32_t mask) { MovemPop(mask, true); }

void ccr_set(uint32_t mask) {
  cpu.flag_c = (mask & kCcrC) ? -1 : 0;
  // A result of 1 stands for neither zero nor negative.
  cpu.result = (mask & kCcrZ) ? 0 : ((mask & kCcrN) ? -1 : 1);
  cpu.flag_x = (mask & kCcrX) ? 1 : 0;
}

void ccr_and(uint32_t mask) {
  if (!(mask & kCcrC)) cpu.flag_c = 0;
  // N and Z live in one value: clearing the one that is set leaves both clear,
  // clearing one that is already clear keeps the other.
  if ((!(mask & kCcrN) && cpu.result < 0) || (!(mask & kCcrZ) && cpu.result == 0)) cpu.result = 1;
  if (!(mask & kCcrX)) cpu.flag_x = 0;
}

void ccr_or(uint32_t mask) {
  if (mask & kCcrC) cpu.flag_c = -1;
  if (mask & kCcrN) cpu.result = -1;
  if (mask & kCcrZ) cpu.result = 0;
  if (mask & kCcrX) cpu.flag_x = 1;
}

void roxl_b(void* p, int32_t count) { Roxl(p, count, 8); }
void roxl_w(void* p, int32_t count) { Roxl(p, count, 16); }
void roxl_l(void* p, int32_t count) { Roxl(p, count, 32); }
void roxr_b(void* p, int32_t count) { Roxr(p, count, 8); }
void roxr_w(void* p, int32_t count) { Roxr(p, count, 16); }
void roxr_l(void* p, int32_t count) { Roxr(p, count, 32); }

void abcd(const uint8_t* src, uint8_t* dst) {
  // Adds in plain decimal: 0x58 + 0x67 with X clear is 125, stored as 0x25 with carry set.
  int s = Dec(*src) + Dec(*dst) + int(cpu.flag_x);
  const bool carry = s >= 100;
  if (carry) s -= 100;
  cpu.flag_x = carry ? 1 : 0;
  cpu.flag_c = carry ? -1 : 0;
  cpu.result = s == 0 ? 0 : 1;
  *dst = Packed(s);
}

void sbcd(const uint8_t* src, uint8_t* dst) {
  int d = Dec(*dst) - Dec(*src) - int(cpu.flag_x);
  if (d < 0) {
    // 0x12 - 0x34 with X clear is -22, which becomes 78 with a borrow.
    d += 100;
    cpu.flag_x = 1;
    cpu.flag_c = -1;
    cpu.result = -1;
  } else {
    cpu.flag_x = 0;
    cpu.flag_c = 0;
    cpu.result = d == 0 ? 0 : 1;
  }
  *dst = Packed(d);
}

void nbcd(const void*, uint8_t* p) {
  // Zero with X clear stays zero without a borrow; with X set it becomes 99 and borrows.
  int d = 0 - Dec(*p) - int(cpu.flag_x);
  const bool borrow = d < 0;
  if (borrow) d += 100;
  cpu.flag_x = borrow ? 1 : 0;
  cpu.flag_c = borrow ? -1 : 0;
  *p = Packed(d);
}

// The second half is read after the first is stored, so when dst is src + 2 the first half ends up
// in both places.
void move_l_halves(void* dst, const void* src) {
  uint8_t* d = static_cast<uint8_t*>(dst);
  const uint8_t* s = static_cast<const uint8_t*>(src);
  uint8_t half[2];
  std::memcpy(half, s, 2);
  std::memcpy(d, half, 2);
  std::memcpy(half, s + 2, 2);
  std::memcpy(d + 2, half, 2);
}
