// The instruction helpers `Z80Helpers`: one routine per Z80 instruction form
// with a data effect, named z80_ and the mnemonic with its operands ((HL)
// hl_ind, (BC) bc_ind, (DE) de_ind, (nn) nn_ind, (IX+d) ixd, (IY+d) iyd, an
// immediate n or nn, the bit number as a digit, AF' af_alt): z80_cp_n,
// z80_add_hl_de, z80_bit_7_iyd, z80_ld_ixd_n. The forms the program never
// calls exist too, so the next Z80 title finds them. They are the only code
// that writes the flags. The list of members is z80_family.h.
//
// Arguments: an immediate n first (only its low 8 bits count), a
// displacement d (added to IX or IY mod 65536, so -1 is the byte below), an
// address or value nn; LD (X+d),n takes d, then n. None returns anything.
//
// Effects (A and v the values before; Z is "the result is 0"):
// - ADD, ADC, SUB, SBC: A = A + v (+ C), A - v (- C); C the carry out of bit
//   7 or the borrow. CP: the flags of SUB, A kept (Z: A = v, C: A < v). The
//   _hc forms also set H, the carry out of bit 3 or the borrow from bit 4;
//   the others leave H.
// - AND, XOR, OR: C = 0. INC, DEC and z80_djnz (DEC B): Z only, C and H kept.
// - z80_daa_add after an _hc addition: + 6 when H or the low nibble is 10 or
//   more, then + 0x60 when C was set (C stays) or the high nibble is 0xA or
//   more (C set). z80_daa_sub after z80_sub_n_hc: - 6 when H, - 0x60 when C;
//   C and H kept. Both set Z.
// - z80_cpl (no flag), z80_neg (C = A was not 0), z80_scf, z80_ccf.
// - z80_rlca, z80_rrca, z80_rla, z80_rra keep Z; RLC, RRC, RL, RR, SLA, SRA,
//   SRL of an operand set Z from the result. C takes the bit shifted out.
// - BIT b,v: Z = bit b is 0. RES and SET change no flag.
// - Loads, 16-bit increments and decrements, PUSH and POP (but POP AF) and
//   the exchanges change no flag. ADD rr,rr': C only. ADC HL,rr and
//   SBC HL,rr: Z and C. z80_push_af packs F = Z << 1 | C << 2 and pushes A,
//   F; z80_pop_af takes Z and C back from F. z80_ex_af_af_alt swaps A, Z and
//   C with A', Z', C' (not H, not F).
// - z80_ldi moves (HL) to (DE), HL + 1, DE + 1, BC - 1; z80_ldir repeats it
//   until BC is 0 (BC = 0 moves 65,536 bytes; with DE = HL + 1 the first
//   byte fills the range); z80_lddr goes downward.
// - z80_nop, z80_di, z80_ei, z80_jp_ix (the routine makes its jump) and
//   z80_ld_r_r do nothing.
#pragma once

#include <cstdint>

#include "translatez80/z80_family.h"
#include "translatez80/z80_machine.h"

#define Z80_DECLARE_HELPER(group, name, params, effect) void name params;
Z80_FAMILY(Z80_DECLARE_HELPER)
#undef Z80_DECLARE_HELPER
