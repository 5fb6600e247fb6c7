// The instruction helpers as one list: every member with its group, its
// name, its parameters and what it does, made from one form per operation
// and operand kind. z80_helpers.h declares the members from it,
// z80_helpers.cpp defines them, and a test counts them.
//
//   Z80_FAMILY(M) calls M(group, name, (parameters), effect) for each member.
//
// The effect names the operand objects of z80_helpers.cpp (`Z80_OPND_b`,
// `Z80_R16_hl`); only the definitions expand it.
#pragma once

// Parameters of a helper by operand: an immediate n, a displacement d, an
// address nn; the others take none.
#define Z80_PARAMS_b ()
// A form finds an operand's list by pasting its name onto Z80_PARAMS_, so an operand used with
// such a form needs an entry here; without one the pasted name stays in the output unexpanded. The
// parentheses are part of the value: they make it a usable parameter list and keep it a single
// macro argument when it reaches M.
#define Z80_PARAMS_c ()
#define Z80_PARAMS_d ()
#define Z80_PARAMS_e ()
#define Z80_PARAMS_h ()
#define Z80_PARAMS_l ()
#define Z80_PARAMS_a ()
// The address comes from a register pair at run time, so nothing is passed: z80_add_a_hl_ind() is
// called the same way as z80_add_a_b().
#define Z80_PARAMS_hl_ind ()
#define Z80_PARAMS_bc_ind ()
#define Z80_PARAMS_de_ind ()
// An address is uint16_t while n and d are int; the tests' Invoke overloads tell the two
// one-argument signatures apart by that type.
#define Z80_PARAMS_nn_ind (uint16_t nn)
// n may be wider than a byte, with the low 8 bits counting: LD (IY+d),n with 0x1C3 stores 0xC3.
#define Z80_PARAMS_n (int n)
// d is signed and the sum wraps at 64 KB: IX 0 with d -1 reaches 0xFFFF, and an index of 0xFFF0
// with d 0x7F reaches 0x006F.
#define Z80_PARAMS_ixd (int d)
#define Z80_PARAMS_iyd (int d)

// The operands a form runs over. F(M, g, p, op, operand): p is the name's
// start, op the operation.
#define Z80_EACH_R7(F, M, g, p, op) \
  F(M, g, p, op, b) F(M, g, p, op, c) F(M, g, p, op, d) F(M, g, p, op, e) F(M, g, p, op, h) F(M, g, p, op, l) \
  F(M, g, p, op, a)
// The order b, c, d, e, h, l, (HL), a is that of the Z80's 3-bit operand field, 0 to 7, which puts
// hl_ind at 6. It also sets the order of the members in the list.
#define Z80_EACH_R8(F, M, g, p, op)                                                                              \
  F(M, g, p, op, b) F(M, g, p, op, c) F(M, g, p, op, d) F(M, g, p, op, e) F(M, g, p, op, h) F(M, g, p, op, l) \
  F(M, g, p, op, hl_ind) F(M, g, p, op, a)
// For operations without an immediate form: INC, DEC, the rotates and shifts write their result
// back to the operand, and an n offers no place to store it. The single-bit operations run over
// the same ten operands through Z80_EACH_10_BIT.
#define Z80_EACH_10(F, M, g, p, op) Z80_EACH_R8(F, M, g, p, op) F(M, g, p, op, ixd) F(M, g, p, op, iyd)
// Adds n for operations that read the operand and leave their result in A or the flags, which
// gives z80_cp_n and z80_and_n. Eight operands from R8, one immediate and two indexed make 11.
#define Z80_EACH_11(F, M, g, p, op) Z80_EACH_R8(F, M, g, p, op) F(M, g, p, op, n) F(M, g, p, op, ixd) F(M, g, p, op, iyd)
// For operations that treat SP as a pair like the others: loads with nn or (nn), INC and DEC.
#define Z80_EACH_RR(F, M, g, p, op) \
  F(M, g, p, op, bc) F(M, g, p, op, de) F(M, g, p, op, hl) F(M, g, p, op, sp) F(M, g, p, op, ix) F(M, g, p, op, iy)
// ADC HL and SBC HL take no IX or IY source on the Z80, so the index registers are left out here.
// The destination HL is already in the name's start, z80_adc_hl or z80_sbc_hl.
#define Z80_EACH_RR4(F, M, g, p, op) F(M, g, p, op, bc) F(M, g, p, op, de) F(M, g, p, op, hl) F(M, g, p, op, sp)
// The Z80 has no push or pop of SP. AF is absent because its flags need PushAf and PopAf instead
// of a plain pair copy, so the family lists those two members separately.
#define Z80_EACH_STACK(F, M, g, p, op) \
  F(M, g, p, op, bc) F(M, g, p, op, de) F(M, g, p, op, hl) F(M, g, p, op, ix) F(M, g, p, op, iy)

// ---- The forms -------------------------------------------------------------

// An operation on one 8-bit operand: p_operand.
#define Z80_FORM_OP(M, g, p, op, o) M(g, p##_##o, Z80_PARAMS_##o, op(Z80_OPND_##o))
// The same, also recording the half carry: p_operand_hc.
#define Z80_FORM_HC(M, g, p, op, o) M(g, p##_##o##_hc, Z80_PARAMS_##o, op(Z80_OPND_##o))
// A single-bit operation: p_bit_operand.
#define Z80_FORM_BIT(M, g, p, op, o, bit) M(g, p##_##bit##_##o, Z80_PARAMS_##o, op<bit>(Z80_OPND_##o))
// The bit follows the operand as a sixth argument, so F has to be shaped like Z80_FORM_BIT; the
// five-argument forms do not fit here.
#define Z80_EACH_10_BIT(F, M, g, p, op, bit)                                                                  \
  F(M, g, p, op, b, bit) F(M, g, p, op, c, bit) F(M, g, p, op, d, bit) F(M, g, p, op, e, bit)             \
  F(M, g, p, op, h, bit) F(M, g, p, op, l, bit) F(M, g, p, op, hl_ind, bit) F(M, g, p, op, a, bit)        \
  F(M, g, p, op, ixd, bit) F(M, g, p, op, iyd, bit)
// Eight bits by ten operands give 80 members per operation, 240 for BIT, RES and SET together. The
// bit has to be a bare digit because it is pasted into the name as well as used as a template
// argument: 7 with hl_ind makes z80_bit_7_hl_ind, which runs TestBit<7>(Z80_OPND_hl_ind).
#define Z80_EACH_BIT(F, M, g, p, op)                                                                          \
  Z80_EACH_10_BIT(F, M, g, p, op, 0) Z80_EACH_10_BIT(F, M, g, p, op, 1) Z80_EACH_10_BIT(F, M, g, p, op, 2) \
  Z80_EACH_10_BIT(F, M, g, p, op, 3) Z80_EACH_10_BIT(F, M, g, p, op, 4) Z80_EACH_10_BIT(F, M, g, p, op, 5) \
  Z80_EACH_10_BIT(F, M, g, p, op, 6) Z80_EACH_10_BIT(F, M, g, p, op, 7)

// 8-bit loads: LD dst,src taking the source's parameters, or the
// destination's, and LD (X+d),n taking both.
#define Z80_LD_SRC(M, g, dst, src) M(g, z80_ld_##dst##_##src, Z80_PARAMS_##src, Load(Z80_OPND_##dst, Z80_OPND_##src))
// Needed when the destination carries the address: z80_ld_nn_ind_a takes nn. Z80_LD_SRC would take
// the empty list of a there and leave the member without its address.
#define Z80_LD_DST(M, g, dst, src) M(g, z80_ld_##dst##_##src, Z80_PARAMS_##dst, Load(Z80_OPND_##dst, Z80_OPND_##src))
// The caller leaves dst out of the seven sources. A register loaded from itself is made by
// Z80_FORM_LD_SAME, so naming it here too would define z80_ld_b_b twice; for hl_ind the Z80 has no
// such load at all. Eight rows of seven make 56 members.
#define Z80_LD_ROW(M, g, dst, s1, s2, s3, s4, s5, s6, s7)                                           \
  Z80_LD_SRC(M, g, dst, s1) Z80_LD_SRC(M, g, dst, s2) Z80_LD_SRC(M, g, dst, s3)                   \
  Z80_LD_SRC(M, g, dst, s4) Z80_LD_SRC(M, g, dst, s5) Z80_LD_SRC(M, g, dst, s6) Z80_LD_SRC(M, g, dst, s7)
// Ignores p and op, which is why the family passes them empty; they remain in the signature so
// that the Z80_EACH_ macros can call this like any other form. Operand b gives z80_ld_b_n(int n).
#define Z80_FORM_LD_N(M, g, p, op, o) Z80_LD_SRC(M, g, o, n)
// The index operand travels in the slot that other forms use for the name's start: ixd with
// operand b gives z80_ld_b_ixd(int d).
#define Z80_FORM_LD_FROM_X(M, g, x, op, o) Z80_LD_SRC(M, g, o, x)
// The mirror case, z80_ld_ixd_b(int d): the displacement belongs to the destination, hence
// Z80_LD_DST.
#define Z80_FORM_LD_TO_X(M, g, x, op, o) Z80_LD_DST(M, g, x, o)
// Written out because both operands need a value and the Z80_PARAMS_ lists hold one each. The
// displacement comes first, so z80_ld_iyd_n(0x7F, 0x1C3) has d 0x7F; both are int, and swapped
// arguments would still compile.
#define Z80_FORM_LD_X_N(M, g, x) M(g, z80_ld_##x##_n, (int d, int n), Load(Z80_OPND_##x, Z80_OPND_n))
// A register loaded from itself changes neither registers nor flags, yet the member exists so that
// a translated LD A,A has something to call. (void)0 keeps the effect a valid expression.
#define Z80_FORM_LD_SAME(M, g, p, op, o) M(g, z80_ld_##o##_##o, (), (void)0)

// 16-bit forms over a register pair.
#define Z80_FORM_LD16_NN(M, g, p, op, r) M(g, z80_ld_##r##_nn, (uint16_t nn), Z80_R16_##r = nn)
// wr16 stores the low byte at nn and the high byte at the next address, wrapping: 0xBBAA written
// at 0xFFFF puts 0xAA there and 0xBB at 0x0000.
#define Z80_FORM_LD16_TO_NN(M, g, p, op, r) M(g, z80_ld_nn_ind_##r, (uint16_t nn), z80mem.wr16(nn, Z80_R16_##r))
// Differs from z80_ld_hl_nn by the _ind suffix alone: this one reads the word stored at nn, the
// other takes nn itself as the value. Both have the same signature, so the compiler cannot catch a
// mix-up.
#define Z80_FORM_LD16_FROM_NN(M, g, p, op, r) M(g, z80_ld_##r##_nn_ind, (uint16_t nn), Z80_R16_##r = z80mem.rd16(nn))
// SP is fixed as the destination and just the source pair varies, so the family calls this
// directly for hl, ix and iy instead of through a Z80_EACH_ macro.
#define Z80_FORM_LD_SP(M, g, p, op, r) M(g, z80_ld_sp_##r, (), z80.sp = Z80_R16_##r)
// ADD dst,src: z80_add_dst_src; an operation on one pair: p_pair.
#define Z80_FORM_ADD16(M, g, dst, src) M(g, z80_add_##dst##_##src, (), Add16(Z80_R16_##dst, Z80_R16_##src))
// The third source is the destination itself, as on the Z80: the ix row gives z80_add_ix_ix and
// has no z80_add_ix_hl. Add16 then gets the same pair for both arguments, so it has to cope with
// its source changing as it writes the destination.
#define Z80_ADD16_ROW(M, g, dst) \
  Z80_FORM_ADD16(M, g, dst, bc) Z80_FORM_ADD16(M, g, dst, de) Z80_FORM_ADD16(M, g, dst, dst) Z80_FORM_ADD16(M, g, dst, sp)
// Serves operations that change the pair, such as Inc16 and Pop16, as well as those that read it,
// such as Push16 and Adc16; the pair is handed over by name, so z80_pop with hl becomes
// Pop16(Z80_R16_hl).
#define Z80_FORM_R16(M, g, p, op, r) M(g, p##_##r, (), op(Z80_R16_##r))

// ---- The family ------------------------------------------------------------

// Arithmetic, logic, increments, decimal adjust, accumulator, rotates,
// shifts and single bits (434 members).
#define Z80_FAMILY_ALU(M)                                                                   \
  Z80_EACH_11(Z80_FORM_OP, M, "8-bit arithmetic", z80_add_a, Add)                          \
  Z80_EACH_11(Z80_FORM_OP, M, "8-bit arithmetic", z80_adc_a, Adc)                          \
  Z80_EACH_11(Z80_FORM_OP, M, "8-bit arithmetic", z80_sub, Sub)                            \
  Z80_EACH_11(Z80_FORM_OP, M, "8-bit arithmetic", z80_sbc_a, Sbc)                          \
  Z80_EACH_11(Z80_FORM_OP, M, "8-bit arithmetic", z80_cp, Cp)                              \
  Z80_FORM_HC(M, "half-carry variants", z80_add_a, AddHc, e)                                \
  Z80_FORM_HC(M, "half-carry variants", z80_add_a, AddHc, n)                                \
  Z80_FORM_HC(M, "half-carry variants", z80_add_a, AddHc, c)                                \
  Z80_FORM_HC(M, "half-carry variants", z80_sub, SubHc, n)                                  \
  Z80_FORM_HC(M, "half-carry variants", z80_adc_a, AdcHc, d)                                \
  Z80_EACH_11(Z80_FORM_OP, M, "logic", z80_and, And)                                       \
  Z80_EACH_11(Z80_FORM_OP, M, "logic", z80_xor, Xor)                                       \
  Z80_EACH_11(Z80_FORM_OP, M, "logic", z80_or, Or)                                         \
  Z80_EACH_10(Z80_FORM_OP, M, "increment and decrement", z80_inc, Inc)                     \
  Z80_EACH_10(Z80_FORM_OP, M, "increment and decrement", z80_dec, Dec)                     \
  M("increment and decrement", z80_djnz, (), Dec(Z80_OPND_b))                              \
  M("decimal adjust", z80_daa_add, (), DaaAdd())                                           \
  M("decimal adjust", z80_daa_sub, (), DaaSub())                                           \
  M("accumulator", z80_cpl, (), Cpl())                                                     \
  M("accumulator", z80_neg, (), Neg())                                                     \
  M("accumulator", z80_scf, (), Scf())                                                     \
  M("accumulator", z80_ccf, (), Ccf())                                                     \
  M("accumulator rotates", z80_rlca, (), Rlc(Z80_OPND_a, kKeepZ))                          \
  M("accumulator rotates", z80_rrca, (), Rrc(Z80_OPND_a, kKeepZ))                          \
  M("accumulator rotates", z80_rla, (), Rl(Z80_OPND_a, kKeepZ))                            \
  M("accumulator rotates", z80_rra, (), Rr(Z80_OPND_a, kKeepZ))                            \
  Z80_EACH_10(Z80_FORM_OP, M, "rotates and shifts", z80_rlc, Rlc)                          \
  Z80_EACH_10(Z80_FORM_OP, M, "rotates and shifts", z80_rrc, Rrc)                          \
  Z80_EACH_10(Z80_FORM_OP, M, "rotates and shifts", z80_rl, Rl)                            \
  Z80_EACH_10(Z80_FORM_OP, M, "rotates and shifts", z80_rr, Rr)                            \
  Z80_EACH_10(Z80_FORM_OP, M, "rotates and shifts", z80_sla, Sla)                          \
  Z80_EACH_10(Z80_FORM_OP, M, "rotates and shifts", z80_sra, Sra)                          \
  Z80_EACH_10(Z80_FORM_OP, M, "rotates and shifts", z80_srl, Srl)                          \
  Z80_EACH_BIT(Z80_FORM_BIT, M, "bit test", z80_bit, TestBit)                              \
  Z80_EACH_BIT(Z80_FORM_BIT, M, "bit reset and set", z80_res, ResetBit)                    \
  Z80_EACH_BIT(Z80_FORM_BIT, M, "bit reset and set", z80_set, SetBit)

// Loads, 16-bit arithmetic, stack, exchanges, block moves and the members
// without an effect (182 members).
#define Z80_FAMILY_MOVE(M)                                                                  \
  Z80_LD_ROW(M, "8-bit loads", b, c, d, e, h, l, hl_ind, a)                                \
  Z80_LD_ROW(M, "8-bit loads", c, b, d, e, h, l, hl_ind, a)                                \
  Z80_LD_ROW(M, "8-bit loads", d, b, c, e, h, l, hl_ind, a)                                \
  Z80_LD_ROW(M, "8-bit loads", e, b, c, d, h, l, hl_ind, a)                                \
  Z80_LD_ROW(M, "8-bit loads", h, b, c, d, e, l, hl_ind, a)                                \
  Z80_LD_ROW(M, "8-bit loads", l, b, c, d, e, h, hl_ind, a)                                \
  Z80_LD_ROW(M, "8-bit loads", hl_ind, b, c, d, e, h, l, a)                                \
  Z80_LD_ROW(M, "8-bit loads", a, b, c, d, e, h, l, hl_ind)                                \
  Z80_EACH_R8(Z80_FORM_LD_N, M, "8-bit loads", , )                                         \
  Z80_LD_SRC(M, "8-bit loads", a, bc_ind)                                                  \
  Z80_LD_SRC(M, "8-bit loads", a, de_ind)                                                  \
  Z80_LD_SRC(M, "8-bit loads", a, nn_ind)                                                  \
  Z80_LD_DST(M, "8-bit loads", bc_ind, a)                                                  \
  Z80_LD_DST(M, "8-bit loads", de_ind, a)                                                  \
  Z80_LD_DST(M, "8-bit loads", nn_ind, a)                                                  \
  Z80_EACH_R7(Z80_FORM_LD_FROM_X, M, "8-bit loads", ixd, )                                 \
  Z80_EACH_R7(Z80_FORM_LD_TO_X, M, "8-bit loads", ixd, )                                   \
  Z80_FORM_LD_X_N(M, "8-bit loads", ixd)                                                   \
  Z80_EACH_R7(Z80_FORM_LD_FROM_X, M, "8-bit loads", iyd, )                                 \
  Z80_EACH_R7(Z80_FORM_LD_TO_X, M, "8-bit loads", iyd, )                                   \
  Z80_FORM_LD_X_N(M, "8-bit loads", iyd)                                                   \
  Z80_EACH_RR(Z80_FORM_LD16_NN, M, "16-bit loads", , )                                     \
  Z80_EACH_RR(Z80_FORM_LD16_TO_NN, M, "16-bit loads", , )                                  \
  Z80_EACH_RR(Z80_FORM_LD16_FROM_NN, M, "16-bit loads", , )                                \
  Z80_FORM_LD_SP(M, "16-bit loads", , , hl)                                                \
  Z80_FORM_LD_SP(M, "16-bit loads", , , ix)                                                \
  Z80_FORM_LD_SP(M, "16-bit loads", , , iy)                                                \
  Z80_ADD16_ROW(M, "16-bit add", hl)                                                       \
  Z80_ADD16_ROW(M, "16-bit add", ix)                                                       \
  Z80_ADD16_ROW(M, "16-bit add", iy)                                                       \
  Z80_EACH_RR4(Z80_FORM_R16, M, "16-bit add and subtract with carry", z80_adc_hl, Adc16) \
  Z80_EACH_RR4(Z80_FORM_R16, M, "16-bit add and subtract with carry", z80_sbc_hl, Sbc16) \
  Z80_EACH_RR(Z80_FORM_R16, M, "16-bit increment and decrement", z80_inc, Inc16)           \
  Z80_EACH_RR(Z80_FORM_R16, M, "16-bit increment and decrement", z80_dec, Dec16)           \
  Z80_EACH_STACK(Z80_FORM_R16, M, "stack", z80_push, Push16)                               \
  M("stack", z80_push_af, (), PushAf())                                                    \
  Z80_EACH_STACK(Z80_FORM_R16, M, "stack", z80_pop, Pop16)                                 \
  M("stack", z80_pop_af, (), PopAf())                                                      \
  M("exchanges", z80_ex_af_af_alt, (), ExAf())                                             \
  M("exchanges", z80_exx, (), Exx())                                                       \
  M("exchanges", z80_ex_de_hl, (), ExDeHl())                                               \
  M("block moves", z80_ldi, (), BlockMove(1, false))                                       \
  M("block moves", z80_ldir, (), BlockMove(1, true))                                       \
  M("block moves", z80_lddr, (), BlockMove(-1, true))                                      \
  M("no effect", z80_nop, (), (void)0)                                                     \
  M("no effect", z80_di, (), (void)0)                                                      \
  M("no effect", z80_ei, (), (void)0)                                                      \
  M("no effect", z80_jp_ix, (), (void)0)                                                   \
  Z80_EACH_R7(Z80_FORM_LD_SAME, M, "no effect", , )

// Expands to 434 + 182 = 616 members, the ALU half first, and tables built from the list keep that
// order. Nothing is put between members, so M has to supply its own comma or semicolon. An M that
// drops the effect, as the tests' table does, needs no operand objects in scope.
#define Z80_FAMILY(M) Z80_FAMILY_ALU(M) Z80_FAMILY_MOVE(M)
