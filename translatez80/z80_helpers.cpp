// The instruction helpers, defined from the family's list: each form is one
// operation template applied to an operand object.
#include "translatez80/z80_helpers.h"

// The helpers' access to the flags.
struct Z80FlagWriter {
  // Stores exactly 0 or 1 whatever the condition was. Adc adds the C byte as a number, and Rl, Rr
  // and PushAf shift flag bytes into place, so any other value would corrupt their results.
  static void Set(Z80Flag& f, bool v) { f.v_ = v ? 1 : 0; }
  static void Swap(Z80Flag& x, Z80Flag& y) {
    const uint8_t v = x.v_;
    x.v_ = y.v_;
    y.v_ = v;
  }
};

namespace {

using W = Z80FlagWriter;

// ---- Operands --------------------------------------------------------------

// The high and low halves of a register pair, A, a byte of the image, and an
// immediate value (never written).
struct High {
  // A reference to the live register pair, so a const operand passed by value still writes the
  // register itself.
  uint16_t& pair;
  uint8_t get() const { return uint8_t(pair >> 8); }
  void set(uint8_t v) const { pair = uint16_t((pair & 0x00FF) | (v << 8)); }
};
struct Low {
  uint16_t& pair;
  uint8_t get() const { return uint8_t(pair); }
  void set(uint8_t v) const { pair = uint16_t((pair & 0xFF00) | v); }
};
struct Acc {
  uint8_t get() const { return z80.a; }
  void set(uint8_t v) const { z80.a = v; }
};
struct Mem {
  // The address is taken when the operand is built, so a read and a later write through it reach
  // the same byte even if the pair changes in between.
  uint16_t at;
  uint8_t get() const { return z80mem.rd8(at); }
  void set(uint8_t v) const { z80mem.wr8(at, v); }
};
// Has no set(), so using an immediate as a destination fails to compile.
struct Imm {
  uint8_t v;
  uint8_t get() const { return v; }
};

#define Z80_OPND_b (High{z80.bc})
#define Z80_OPND_c (Low{z80.bc})
#define Z80_OPND_d (High{z80.de})
#define Z80_OPND_e (Low{z80.de})
#define Z80_OPND_h (High{z80.hl})
#define Z80_OPND_l (Low{z80.hl})
#define Z80_OPND_a (Acc{})
#define Z80_OPND_hl_ind (Mem{z80.hl})
#define Z80_OPND_bc_ind (Mem{z80.bc})
#define Z80_OPND_de_ind (Mem{z80.de})
// This macro and those using n or d name a parameter of the helper being defined, so they expand
// only where that parameter exists.
#define Z80_OPND_nn_ind (Mem{nn})
#define Z80_OPND_n (Imm{uint8_t(n)})
#define Z80_OPND_ixd (Mem{Z80Indexed(z80.ix, d)})
#define Z80_OPND_iyd (Mem{Z80Indexed(z80.iy, d)})

#define Z80_R16_bc z80.bc
#define Z80_R16_de z80.de
#define Z80_R16_hl z80.hl
#define Z80_R16_sp z80.sp
#define Z80_R16_ix z80.ix
#define Z80_R16_iy z80.iy

// ---- 8-bit arithmetic and logic ---------------------------------------------

void SetZ(uint8_t result) { W::Set(z80.zf, result == 0); }

// A + v + carry_in; H recorded only by the _hc forms.
void Addition(uint8_t v, unsigned carry_in, bool record_h) {
  // Widened so that the ninth bit survives: A = 0x3A plus 0xC6 gives r = 0x100, hence A = 0 with Z
  // and C set, and H set because 0xA + 0x6 reaches 0x10.
  const unsigned a = z80.a;
  if (record_h) W::Set(z80.hf, (a & 0x0F) + (v & 0x0F) + carry_in >= 0x10);
  const unsigned r = a + v + carry_in;
  z80.a = uint8_t(r);
  SetZ(z80.a);
  W::Set(z80.cf, r >= 0x100);
}

// A - v - borrow_in, kept in A unless it is a compare.
void Subtraction(uint8_t v, unsigned borrow_in, bool record_h, bool keep_a) {
  const unsigned a = z80.a;
  if (record_h) W::Set(z80.hf, (a & 0x0F) < (v & 0x0F) + borrow_in);
  const uint8_t r = uint8_t(a - v - borrow_in);
  // The right side is not cut to 8 bits: v = 0xFF with a borrow in makes 0x100, which exceeds
  // every A, so C is set although r equals A.
  W::Set(z80.cf, a < v + borrow_in);
  SetZ(r);
  if (!keep_a) z80.a = r;
}

template <class O> void Add(O o) { Addition(o.get(), 0, false); }
template <class O> void Adc(O o) { Addition(o.get(), z80.cf, false); }
template <class O> void Sub(O o) { Subtraction(o.get(), 0, false, false); }
template <class O> void Sbc(O o) { Subtraction(o.get(), z80.cf, false, false); }
template <class O> void Cp(O o) { Subtraction(o.get(), 0, false, true); }
template <class O> void AddHc(O o) { Addition(o.get(), 0, true); }
template <class O> void AdcHc(O o) { Addition(o.get(), z80.cf, true); }
template <class O> void SubHc(O o) { Subtraction(o.get(), 0, true, false); }

void Logic(uint8_t result) {
  z80.a = result;
  SetZ(result);
  W::Set(z80.cf, false);
}
template <class O> void And(O o) { Logic(uint8_t(z80.a & o.get())); }
template <class O> void Xor(O o) { Logic(uint8_t(z80.a ^ o.get())); }
template <class O> void Or(O o) { Logic(uint8_t(z80.a | o.get())); }

// 0xFF wraps to 0 and sets Z. On a register half the wrap stays inside it: incrementing B in BC =
// 0xFF12 leaves 0x0012.
template <class O> void Inc(O o) {
  const uint8_t v = uint8_t(o.get() + 1);
  o.set(v);
  SetZ(v);
}
template <class O> void Dec(O o) {
  const uint8_t v = uint8_t(o.get() - 1);
  o.set(v);
  SetZ(v);
}

void DaaAdd() {
  // H must come from an _hc addition: 0x19 + 0x28 leaves 0x41, whose low nibble looks decimal, and
  // only H causes the + 6 that makes 0x47.
  if (z80.hf || (z80.a & 0x0F) >= 10) z80.a = uint8_t(z80.a + 6);
  if (z80.cf) {
    z80.a = uint8_t(z80.a + 0x60);
  } else if ((z80.a >> 4) >= 0xA) {
    z80.a = uint8_t(z80.a + 0x60);
    W::Set(z80.cf, true);
  }
  SetZ(z80.a);
}

// The digits are not examined, only H and C from the subtraction: 0x42 - 0x15 leaves 0x2D with H
// set, and - 6 makes 0x27.
void DaaSub() {
  if (z80.hf) z80.a = uint8_t(z80.a - 6);
  if (z80.cf) z80.a = uint8_t(z80.a - 0x60);
  SetZ(z80.a);
}

void Cpl() { z80.a = uint8_t(~z80.a); }
void Neg() {
  // Only A = 0 leaves C clear; 0x80 negates to itself with C set.
  W::Set(z80.cf, z80.a != 0);
  z80.a = uint8_t(-z80.a);
  SetZ(z80.a);
}
void Scf() { W::Set(z80.cf, true); }
void Ccf() { W::Set(z80.cf, !z80.cf); }

// ---- Rotates, shifts and bits -------------------------------------------------

// The accumulator rotates keep Z; the others set it from the result.
constexpr bool kKeepZ = false;

// Callers compute the result and the outgoing bit as arguments, so Rl and Rr have already used the
// old C when it is replaced here.
template <class O> void Shifted(O o, uint8_t result, bool carry, bool set_z) {
  o.set(result);
  W::Set(z80.cf, carry);
  if (set_z) SetZ(result);
}
template <class O> void Rlc(O o, bool set_z = true) {
  const uint8_t v = o.get();
  // The shift is done in int and the cast drops bit 8: 0x81 gives 0x03 with C set.
  Shifted(o, uint8_t(v << 1 | v >> 7), v & 0x80, set_z);
}
template <class O> void Rrc(O o, bool set_z = true) {
  const uint8_t v = o.get();
  Shifted(o, uint8_t(v >> 1 | v << 7), v & 1, set_z);
}
template <class O> void Rl(O o, bool set_z = true) {
  const uint8_t v = o.get();
  Shifted(o, uint8_t(v << 1 | z80.cf), v & 0x80, set_z);
}
template <class O> void Rr(O o, bool set_z = true) {
  const uint8_t v = o.get();
  Shifted(o, uint8_t(v >> 1 | z80.cf << 7), v & 1, set_z);
}
template <class O> void Sla(O o) {
  const uint8_t v = o.get();
  Shifted(o, uint8_t(v << 1), v & 0x80, true);
}
template <class O> void Sra(O o) {
  const uint8_t v = o.get();
  // The byte is unsigned, so the shift brings in 0 and bit 7 has to be put back: 0x81 gives 0xC0
  // with C set.
  Shifted(o, uint8_t(v >> 1 | (v & 0x80)), v & 1, true);
}
template <class O> void Srl(O o) {
  const uint8_t v = o.get();
  Shifted(o, uint8_t(v >> 1), v & 1, true);
}

template <int B, class O> void TestBit(O o) { W::Set(z80.zf, (o.get() >> B & 1) == 0); }
template <int B, class O> void ResetBit(O o) { o.set(uint8_t(o.get() & ~(1 << B))); }
template <int B, class O> void SetBit(O o) { o.set(uint8_t(o.get() | 1 << B)); }

// ---- Loads, 16-bit arithmetic, stack, exchanges and blocks -------------------

template <class D, class S> void Load(D dst, S src) { dst.set(src.get()); }

// v is a copy, so adding a pair to itself works: 0x8000 doubled gives 0 with C set, and Z keeps
// its old value.
void Add16(uint16_t& dst, uint16_t v) {
  const uint32_t r = uint32_t(dst) + v;
  dst = uint16_t(r);
  W::Set(z80.cf, r >= 0x10000);
}
void Adc16(uint16_t v) {
  const uint32_t r = uint32_t(z80.hl) + v + z80.cf;
  z80.hl = uint16_t(r);
  W::Set(z80.zf, z80.hl == 0);
  W::Set(z80.cf, r >= 0x10000);
}
void Sbc16(uint16_t v) {
  // Held in 32 bits because 0xFFFF plus a borrow is 0x10000; cut to 16 bits it would be 0 and the
  // borrow would be missed.
  const uint32_t subtrahend = uint32_t(v) + z80.cf;
  // Must be taken before HL is overwritten. Subtracting HL from itself with C set borrows and
  // leaves 0xFFFF.
  const bool borrow = z80.hl < subtrahend;
  z80.hl = uint16_t(z80.hl - subtrahend);
  W::Set(z80.zf, z80.hl == 0);
  W::Set(z80.cf, borrow);
}
void Inc16(uint16_t& r) { r = uint16_t(r + 1); }
void Dec16(uint16_t& r) { r = uint16_t(r - 1); }

void Push16(uint16_t v) { Z80PushWord(v); }
void Pop16(uint16_t& r) { r = Z80PopWord(); }
void PushAf() {
  // F is not kept up to date by the flag writes, so it is rebuilt here: Z and C both set give
  // 0x06.
  z80.f = uint8_t(z80.zf << 1 | z80.cf << 2);
  Z80PushWord(uint16_t(z80.a << 8 | z80.f));
}
void PopAf() {
  const uint16_t v = Z80PopWord();
  z80.f = uint8_t(v);
  z80.a = uint8_t(v >> 8);
  // Z and C come from bits 1 and 2 of whatever low byte was popped, even one pushed from another
  // pair. H is not in F and stays as it was.
  W::Set(z80.zf, z80.f & 2);
  W::Set(z80.cf, z80.f & 4);
}

void ExAf() {
  const uint8_t a = z80.a;
  z80.a = z80.a_alt;
  z80.a_alt = a;
  W::Swap(z80.zf, z80.zf_alt);
  W::Swap(z80.cf, z80.cf_alt);
}
void Exchange(uint16_t& x, uint16_t& y) {
  const uint16_t v = x;
  x = y;
  y = v;
}
void Exx() {
  Exchange(z80.bc, z80.bc_alt);
  Exchange(z80.de, z80.de_alt);
  Exchange(z80.hl, z80.hl_alt);
}
void ExDeHl() { Exchange(z80.de, z80.hl); }

// One byte at a time, in order, so that an overlapping move repeats its
// first bytes; the registers are written back once.
void BlockMove(int step, bool repeat) {
  uint16_t hl = z80.hl, de = z80.de, bc = z80.bc;
  // BC is decremented before it is tested, so a count of 0 wraps to 0xFFFF and goes on.
  do {
    // Each write must land before the next read: HL = 0x4000, DE = 0x4001, BC = 3 copies the byte
    // at 0x4000 into 0x4001 to 0x4003, which a memmove would not do.
    z80mem.wr8(de, z80mem.rd8(hl));
    hl = uint16_t(hl + step);
    de = uint16_t(de + step);
    bc = uint16_t(bc - 1);
  } while (repeat && bc != 0);
  z80.hl = hl;
  z80.de = de;
  z80.bc = bc;
}

}  // namespace

// The effect text expands inside the body, where it sees the parameters and the templates above.
// The header declares from the same list, so declarations and definitions stay in step.
#define Z80_DEFINE_HELPER(group, name, params, effect) \
  void name params { effect; }
Z80_FAMILY(Z80_DEFINE_HELPER)
