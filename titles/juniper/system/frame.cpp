// The per-frame routine, the attract's state routine and the power-up.
#include "titles/juniper/system/frame.h"

#include <iterator>

#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/flow/attract.h"
#include "titles/juniper/flow/play.h"
#include "titles/juniper/port/fades.h"
#include "titles/juniper/port/render.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_helpers.h"

using namespace jram;

namespace {

const Z80Routine kMainStates[4] = {juniper_boot_step, juniper_attract_step, juniper_game_start, juniper_play_step};

// The attract's sub-states 0-22; 23 and above have no routine.
const Z80Routine kAttractStates[23] = {
    juniper_attract_title,    juniper_attract_fade_in,  juniper_attract_reset, juniper_attract_demo_select,
    juniper_attract_ready,    juniper_attract_demo_play, juniper_attract_demo_end, juniper_attract_scroll_out,
    juniper_title_enter,      juniper_title_fly,        juniper_title_formation, juniper_title_hold,
    juniper_title_animate,    juniper_title_three,      juniper_title_approach, juniper_title_hit,
    juniper_title_burst,      juniper_title_slide,      juniper_title_duel,     juniper_title_burst2,
    juniper_title_drift,      juniper_title_exit,       juniper_attract_restart,
};

// The prompt of the demo play, by display layout.
const char* const kPressStart[3] = {"088096PRESS START BUTTON@", "060084PRESS START BUTTON@",
                                    "148048PRESS START BUTTON@"};
constexpr int32_t kPressStartColour = 11;

// The port's flash of the background for 2 frames after the palette bank
// changes, in the demo play and in the game; 128 otherwise.
void background_flash() {
  const uint8_t state = z80mem.rd8(kMainState);
  const uint8_t bank = z80mem.rd8(kPaletteBank);
  const bool flashes = (state == kStateAttract && z80mem.rd8(kSubState) == 5) || state == kStatePlay;
  if (!flashes) {
    juniper_last_palette_bank = bank;
    juniper_flash_frames = 0;
    juniper_background_level = 128;
  } else {
    if (bank != juniper_last_palette_bank) {
      juniper_last_palette_bank = bank;
      juniper_flash_frames = 2;
    }
    if (juniper_flash_frames != 0) {
      --juniper_flash_frames;
      juniper_background_level = (bank & 7) * 24 + 56;
    } else {
      juniper_background_level = 128;
    }
  }
  juniper_apply_background_brightness();
}

// Fills BC + 1 bytes from HL with A.
void fill() {
  z80mem.wr8(z80.hl, z80.a);
  z80.de = uint16_t(z80.hl + 1);
  z80_ldir();
}

// An empty ring of BC + 1 bytes at HL, its write pointer at `pointers` and
// its read pointer after it, both at the start.
void set_up_ring(uint16_t pointers) {
  z80_ld_nn_ind_hl(pointers);
  z80_ld_nn_ind_hl(uint16_t(pointers + 2));
  z80.a = 0xFF;
  fill();
}

// A pair of setting bytes (HL = the table, A = the index): E to the byte
// at the first address given, D to the second; a second byte of 0 (no
// credits) sets free play.
void coinage(uint16_t coins, uint16_t credits) {
  juniper_table_word();
  z80mem.wr8(coins, z80.e());
  z80.a = z80.d();
  z80mem.wr8(credits, z80.a);
  z80_and_a();
  if (z80.zf) z80mem.wr8(kFreePlay, 0xFF);
}

}  // namespace

void juniper_game_step() {
  juniper_stream_fade_in();
  background_flash();
  if (juniper_rapid_fire_cooldown >= 7) juniper_rapid_fire_cooldown = 5;
  if (juniper_rapid_fire_cooldown != 0) --juniper_rapid_fire_cooldown;

  z80.a = z80mem.rd8(kPendingRows);
  z80_and_a();
  if (!z80.zf) juniper_flush_row();

  z80.a = z80mem.rd8(kCocktailFlip);  // the flip into bit 7
  z80_and_n(1);
  z80_rrca();
  z80.set_b(z80.a);
  z80.a = z80mem.rd8(kControlShadow);
  z80_and_n(0x7F);
  z80_add_a_b();
  z80mem.wr8(kControlShadow, z80.a);
  juniper_copy_video_registers();

  z80_ld_hl_nn(kFrameCounter);
  z80_inc_hl_ind();
  juniper_coin_step();

  z80_ld_hl_nn(kPortSystem);  // the inputs, 1 = pressed
  z80_ld_de_nn(kInputSystem);
  z80.set_b(3);
  do {
    z80.a = z80mem.rd8(z80.hl);
    z80_cpl();
    z80mem.wr8(z80.de, z80.a);
    ++z80.hl;
    ++z80.de;
    z80_djnz();
  } while (!z80.zf);

  // The input history: byte k takes bit k of the control byte of the
  // player at the controls.
  z80.a = z80mem.rd8(kCocktailFlip);
  z80_bit_0_a();
  z80.a = z80mem.rd8(kInputPlayer1);
  if (!z80.zf) z80.a = z80mem.rd8(kInputPlayer2);
  z80.set_c(z80.a);
  z80_ld_hl_nn(kInputHistory);
  z80.set_b(6);
  do {
    z80_rr_c();
    z80_rl_hl_ind();
    ++z80.hl;
    z80_djnz();
  } while (!z80.zf);

  z80_ld_hl_nn_ind(kScrollY);
  z80mem.wr8(kScrollYLow, z80.l());
  z80.a = z80.h();
  z80_and_n(1);
  z80mem.wr8(kScrollYHigh, z80.a);
  z80_ld_hl_nn_ind(kScrollX);
  z80mem.wr8(kScrollXLow, z80.l());
  z80.a = z80.h();
  z80_and_n(1);
  z80mem.wr8(kScrollXHigh, z80.a);

  z80.a = z80mem.rd8(kMainState);
  z80_cp_n(4);
  if (z80.cf) kMainStates[z80.a]();

  // The stack's repair: left unbalanced by other than whole pages, it goes
  // back to its top.
  if ((z80.sp & 0xFF) != 0) z80.sp = kStackTop;
}

void juniper_attract_step() {
  z80.a = z80mem.rd8(kSubState);
  z80_cp_n(5);
  if (z80.zf) {
    z80.a = z80mem.rd8(kFrameCounter);
    z80_and_n(0x10);
    if (!z80.zf) {
      if (juniper_screen_mode == 2) {
        juniper_print_menu_line_rotated(kPressStartColour, kPressStart[2]);
      } else {
        juniper_print_menu_line(kPressStartColour, kPressStart[juniper_screen_mode == 0 ? 0 : 1]);
      }
    }
  }
  z80.a = z80mem.rd8(kSubState);
  z80_cp_n(std::size(kAttractStates));
  if (z80.cf) kAttractStates[z80.a]();
  juniper_attract_start_check();
}

void juniper_power_up() {
  z80.sp = kStackTop;
  z80_ld_hl_nn(kWorkRam);
  z80.bc = kWorkRamBytes - 1;
  z80_xor_a();
  fill();
  z80_ld_hl_nn(kTextCodes);
  z80.bc = 0x3FF;
  z80.a = 0x20;
  fill();
  z80_ld_hl_nn(kTextAttributes);
  z80.bc = 0x3FF;
  z80.a = 0x01;
  fill();

  z80_ld_hl_nn(kCommandRing);
  z80.bc = kCommandRingEnd - 1;
  set_up_ring(kCommandWrite);
  z80_ld_hl_nn(kSoundRing);
  z80.bc = kSoundRingBytes - 1;
  set_up_ring(kSoundWrite);

  juniper_clear_sprites();
  juniper_music_end();
  z80_xor_a();
  z80mem.wr8(kCocktailFlip, z80.a);
  z80mem.wr8(kPaletteShadow, 0x0F);
  z80mem.wr8(kPowerUpBytes, 0x40);
  z80mem.wr8(kPowerUpBytes + 1, 0x40);

  // Switches A: start lives, coinage A, coinage B.
  z80.a = z80mem.rd8(kSwitchesA);
  z80_cpl();
  z80.set_c(z80.a);
  z80_and_n(3);
  z80_ld_hl_nn(jrom::kStartLivesTable);
  juniper_table_byte();
  z80mem.wr8(kStartLives, z80.a);
  z80.a = z80.c();
  z80_rrca();
  z80_rrca();
  z80_and_n(7);
  z80_ld_hl_nn(jrom::kCoinagePairs);
  coinage(kCoinsPerUnitA, kCreditsPerUnitA);
  z80.a = z80.c();
  z80_rlca();
  z80_rlca();
  z80_rlca();
  z80_and_n(7);
  z80_ld_hl_nn(jrom::kCoinagePairs);
  coinage(kCoinsPerUnitB, kCreditsPerUnitB);

  // Switches B: the cabinet (its bit as it stands) and the bonuses.
  z80.a = z80mem.rd8(kSwitchesB);
  z80_and_n(0x80);
  z80mem.wr8(kCocktailCabinet, z80.a);
  z80.a = z80mem.rd8(kSwitchesB);
  z80_cpl();
  z80_rrca();
  z80_rrca();
  z80_rrca();
  z80_rrca();
  z80_and_n(7);
  z80_ld_hl_nn(jrom::kBonusPairs);
  juniper_table_word();
  z80mem.wr8(kFirstBonus, z80.e());
  z80mem.wr8(kSecondBonus, z80.d());
}
