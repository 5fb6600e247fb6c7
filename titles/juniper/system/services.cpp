// The program's services: look-ups, the command post, the state moves and
// the frame routine's copies to the board.
#include "titles/juniper/system/services.h"

#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_helpers.h"

using namespace jram;

void juniper_add_a_to_hl() {
  z80_add_a_l();
  z80.set_l(z80.a);
  // The carry is still the one from the 8-bit addition. With HL = 0x10F0 and A = 0x20, L becomes
  // 0x10 and H goes up to 0x11.
  if (z80.cf) z80_inc_h();
}

void juniper_table_byte() {
  juniper_add_a_to_hl();
  z80.a = z80mem.rd8(z80.hl);
}

void juniper_table_word() {
  // The doubling keeps eight bits and the next addition replaces its carry, so the index must stay
  // below 128: 0x80 would double to 0 and read entry 0.
  z80_add_a_a();
  juniper_add_a_to_hl();
  z80.set_e(z80mem.rd8(z80.hl));
  ++z80.hl;
  z80.set_d(z80mem.rd8(z80.hl));
  ++z80.hl;
}

void juniper_post_command() {
  z80_push_hl();
  z80_ld_hl_nn_ind(kCommandWrite);
  z80mem.wr8(z80.hl, z80.d());
  z80_inc_l();
  z80mem.wr8(z80.hl, z80.e());
  z80_inc_l();
  z80.a = z80.l();
  z80_cp_n(kCommandRingEnd);
  // Entries are two bytes long, so the wrap is tested once, after a whole entry: one written at
  // 0xED3E fills 0xED3F too and the pointer returns to 0xED00.
  if (!z80.cf) z80.set_l(0);  // the high byte never moves
  z80_ld_nn_ind_hl(kCommandWrite);
  z80_pop_hl();
}

void juniper_next_main_state() {
  z80_xor_a();
  z80mem.wr8(kSubState, z80.a);
  z80_ld_hl_nn(kMainState);
  z80_inc_hl_ind();
}

void juniper_next_sub_state() {
  z80_ld_hl_nn(kSubState);
  z80_inc_hl_ind();
}

void juniper_flush_row() {
  z80_ld_hl_nn_ind(kPendingRowAddress);
  juniper_written_row = z80.hl;
  z80_dec_a();
  z80mem.wr8(kPendingRows, z80.a);
  z80.a = z80.h();
  z80_and_n(0xF0);
  z80_cp_n(0xD0);
  if (!z80.zf) return;  // outside video memory: counted off, not written
  // The block copy moves DE past the row, so the row's start is kept on the stack to reach its
  // attributes from.
  z80_push_hl();
  z80_ex_de_hl();
  z80_ld_hl_nn(kPendingRowCodes);
  z80.bc = kRowBytes;
  z80_ldir();
  z80_pop_hl();
  z80_ld_de_nn(kAttributeOffset);
  z80_add_hl_de();
  z80_ex_de_hl();
  z80_ld_hl_nn(kPendingRowAttributes);
  z80.bc = kRowBytes;
  z80_ldir();
}

void juniper_copy_video_registers() {
  z80mem.wr8(kOutput0, z80mem.rd8(kOutputShadows));
  z80mem.wr8(kOutput1, z80mem.rd8(kOutputShadows + 1));
  z80mem.wr8(kControlRegister, z80mem.rd8(kControlShadow));
  z80mem.wr8(kPaletteBank, z80mem.rd8(kPaletteShadow));
  z80_ld_hl_nn(kSprites);
  z80_ld_de_nn(kSpriteRam);
  z80.bc = kSpriteBytes;
  z80_ldir();
}

void juniper_clear_sprites() {
  z80.ix = kSprites;
  z80_ld_de_nn(4);
  z80.set_b(24);
  z80_xor_a();
  do {
    // Bytes 0 and 3 of each four-byte entry keep their values.
    z80mem.wr8(Z80Indexed(z80.ix, 1), z80.a);
    z80mem.wr8(Z80Indexed(z80.ix, 2), z80.a);
    z80_add_ix_de();
    z80_djnz();
  } while (!z80.zf);
}
