// Coins and credits: the two coin counters' pulses, the credits a start
// confirmed in the shell's screen brings, and the start button that opens
// that screen (or restarts the attract).
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_helpers.h"

using namespace jram;

namespace {

// A coin counter's pulse (HL = its timer, the pending count after it; B its
// output bit, C its timer's start and D the count at which the output
// drops): high from the start, low from the drop, the next pulse when the
// timer is out.
void coin_counter() {
  z80.a = z80mem.rd8(z80.hl);
  z80_and_a();
  if (!z80.zf) {
    z80_dec_a();
    z80mem.wr8(z80.hl, z80.a);
    z80_cp_n(z80.d());
    if (z80.zf) {
      z80.a = z80.b();
      z80_cpl();
      z80.set_e(z80.a);
      z80.a = z80mem.rd8(kControlShadow);
      z80_and_e();
      z80mem.wr8(kControlShadow, z80.a);
    }
    z80.a = z80mem.rd8(z80.hl);
    z80_and_a();
    if (!z80.zf) return;
  }
  ++z80.hl;  // pulses pending
  z80.a = z80mem.rd8(z80.hl);
  z80_and_a();
  if (z80.zf) return;
  z80_dec_hl_ind();
  --z80.hl;
  z80mem.wr8(z80.hl, z80.c());
  z80.a = z80mem.rd8(kControlShadow);
  z80_or_b();
  z80mem.wr8(kControlShadow, z80.a);
}

// The credits + C, in BCD; nothing at 0x63 or more (the byte compared as
// it is). Outside play the credit text is redrawn.
void raise_credits() {
  z80.a = z80mem.rd8(kCredits);
  z80_cp_n(0x63);
  if (!z80.cf) return;
  z80_add_a_c_hc();
  z80_daa_add();
  z80mem.wr8(kCredits, z80.a);
  z80.a = z80mem.rd8(kMainState);
  z80_cp_n(kStatePlay);
  if (z80.zf) return;
  z80_ld_d_n(6);
  z80_ld_e_n(0);
  juniper_post_command();
}

bool ChoicePending() { return StartModeRequest != -1; }

// START newly pressed on either pad: the attract after its title sequence
// starts over; any other state but play opens the start confirmation.
void start_button() {
  if (((juniper_pad_pressed[0] | juniper_pad_pressed[1]) & kPadStart) == 0) return;
  z80.a = z80mem.rd8(kMainState);
  z80_cp_n(kStateAttract);
  if (z80.zf) {
    z80.a = z80mem.rd8(kSubState);
    z80_cp_n(2);
    if (!z80.cf) {
      juniper_restart_request = 255;
      return;
    }
  } else {
    z80_cp_n(kStatePlay);
    if (z80.zf) return;
  }
  PostScreenRequestByMenuCode(0);
}

}  // namespace

void juniper_coin_step() {
  z80.a = z80mem.rd8(kFreePlay);
  z80_and_a();
  if (!z80.zf) return;
  z80_ld_hl_nn(kCoin1Timer);
  z80.bc = 0x013F;  // bit 0, 63 frames
  z80_ld_d_n(31);
  coin_counter();
  z80_ld_hl_nn(kCoin2Timer);
  z80.bc = 0x027F;  // bit 1, 127 frames
  z80_ld_d_n(63);
  coin_counter();

  if (!ChoicePending()) {
    start_button();
    return;
  }
  // The first coin routine: a coin on counter 1 towards the next unit.
  z80_ld_hl_nn(kCoin1Pending);
  z80_inc_hl_ind();
  z80_ld_hl_nn(kCoinsCounted);
  z80_inc_hl_ind();
  z80.a = z80mem.rd8(z80.hl);
  z80_ld_hl_nn(kCoinsPerUnitB);
  z80_cp_hl_ind();
  if (!z80.cf) {
    z80_xor_a();
    z80mem.wr8(kCoinsCounted, z80.a);
    z80.set_c(z80mem.rd8(kCreditsPerUnitB));
    raise_credits();
  }
  // The second: a coin on counter 2 and one credit.
  z80_ld_hl_nn(kCoin2Pending);
  z80_inc_hl_ind();
  z80.set_c(1);
  raise_credits();
}
