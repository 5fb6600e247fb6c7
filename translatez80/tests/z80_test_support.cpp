/*
 * Clears and seeds the global z80 and z80mem that the helpers work on, and expands the helper list
 * into a table searched by name, where one two-argument call shape covers helpers with zero to two
 * parameters.
 */
#include "translatez80/tests/z80_test_support.h"

#include <gtest/gtest.h>

// The tests' image: nothing at load.
Z80Memory z80mem;

namespace z80test {

void ResetMachine() {
  z80 = Z80Cpu{};
  z80mem = Z80Memory{};
}

void SetFlags(int z, int c, int h) {
  const uint8_t a = z80.a;
  const uint16_t de = z80.de;
  // Half carry goes first because the add also writes Z and C, which the next steps settle; with h
  // 0, 0x0F + 0 leaves H clear.
  z80.a = 0x0F;
  z80_add_a_n_hc(h);  // 0x0F + 1 carries out of bit 3
  z80.set_d(z ? 0 : 1);
  z80_bit_0_d();
  z80_scf();
  if (!c) z80_ccf();
  z80.a = a;
  z80.de = de;
}

namespace {

void Invoke(void (*f)(), int, int) { f(); }
void Invoke(void (*f)(int), int x, int) { f(x); }
void Invoke(void (*f)(uint16_t), int x, int) { f(uint16_t(x)); }
void Invoke(void (*f)(int, int), int x, int y) { f(x, y); }

#define Z80_TEST_MEMBER(group, name, params, effect) {group, #name, [](int x, int y) { Invoke(&name, x, y); }},
const Member kFamily[] = {Z80_FAMILY(Z80_TEST_MEMBER)};
#undef Z80_TEST_MEMBER

}  // namespace

const Member* Family(size_t& count) {
  count = std::size(kFamily);
  return kFamily;
}

const Member* Find(const std::string& name) {
  for (const Member& m : kFamily) {
    if (name == m.name) return &m;
  }
  return nullptr;
}

void Call(const std::string& name, int x, int y) {
  const Member* m = Find(name);
  ASSERT_NE(m, nullptr) << name << " is not a member";
  m->call(x, y);
}

}  // namespace z80test
