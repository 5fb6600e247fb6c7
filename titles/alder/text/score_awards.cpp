// ALDER's score awards: points for a destroyed object go to the player who
// earned them (doubled by one of the shell's unlocks), extra lives when a
// score passes its thresholds, and the eight-digit packed-BCD drawer.
#include <cstring>

#include "shell/title/title_settings.h"
#include "titles/alder/objects/list_b_services.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"
#include "translate68k/runtime/instr.h"

namespace {

// Packed-BCD sum of two u32, digit pairs from the lowest byte up (a carry
// out of the top pair is dropped).
uint32_t BcdAdd(uint32_t a, uint32_t b) {
  uint8_t sum[4], add[4];
  std::memcpy(sum, &a, 4);
  std::memcpy(add, &b, 4);
  cpu.flag_x = 0;
  for (int i = 0; i < 4; ++i) abcd(&add[i], &sum[i]);
  uint32_t v;
  std::memcpy(&v, sum, 4);
  return v;
}

// The check against the player's next threshold: {next, after that, step}.
void ExtraLife(uint32_t extend, uint32_t stock, uint32_t sound, uint32_t sound_word, Routine redraw) {
  const uint32_t next = cpu.a5 + extend, after = next + 4, step = next + 8;
  if (rd32(cpu.a6 + kScoreField) < rd32(next)) return;
  wr32(next, rd32(after));
  wr32(after, BcdAdd(rd32(after), rd32(step)));
  const uint32_t a6 = cpu.a6;
  cpu.d1 = sound;
  cpu.d0 = 0;
  cpu.d2 = sound_word;
  cpu.d3 = 0;
  alder_sound_request();
  cpu.a6 = a6;
  wr8(cpu.a5 + stock, rd8(cpu.a5 + stock) + 1);
  redraw();
  cpu.a6 = a6;
}

}  // namespace

void alder_add_score() {
  if (IsUnlockableOn(0) && rd8(cpu.a5 + kAttractFlag) == 0 && alder_walk_flag != 0) {
    cpu.d1 = BcdAdd(cpu.d1, cpu.d1);
  }
  if (int16_t(rd16(cpu.a5 + kScene)) == 2 && alder_boss_time_over()) return;
  const bool second = rd8(cpu.a6 + 0x1a) != 0;
  if (rd8(cpu.a5 + (second ? kPlayer2 : kPlayer1)) != 14) return;
  if (second) alder_add_score_p2();
  else alder_add_score_p1();
}

void alder_extra_life_check() {
  if (rd8(cpu.a6 + 0x1a) != 0) return alder_extra_life_check_p2();
  ExtraLife(kExtendP1, kStockP1, 274, 0, alder_draw_stock_p1);
}

void alder_extra_life_check_p2() { ExtraLife(kExtendP2, kStockP1 + 1, 336, 0x2000, alder_draw_stock_p2); }

// Leading zero digits leave their cells; a zero draws one '0' in the last.
void alder_draw_bcd8() {
  const uint32_t value = rd32(cpu.a2);
  bool started = false;
  for (uint32_t i = 0; i < 8; ++i, cpu.a0 += kTextColumnBytes) {
    const uint32_t d = value >> (28 - 4 * i) & 15;
    started = started || d != 0 || i == 7;
    if (!started) continue;
    cpu.d0 = d;
    alder_put_digit_cell();
  }
}
