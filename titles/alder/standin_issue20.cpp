// STAND-INS, as weak definitions, for routines and variables of parts of
// ALDER's program that are not built yet and that the scene sequencer, the
// scenes call or rely on: list A's text-layer fills, group spawn and stage
// title (kind 6), the item gauge display and the large enemies' scroll
// velocities. Each keeps the contract its callers rely on;
// the real definitions replace them when their parts land.
#include "titles/alder/neighbours.h"
#include "titles/alder/object_library.h"
#include "titles/alder/scene.h"
#include "titles/alder/text_layer.h"
#include "titles/alder/texts.h"

#define WEAK __attribute__((weak))

// ---- List A (effects) ------------------------------------------------------------------

// Kind 48 is not built: the group takes no objects, as when list A is full.
WEAK void alder_spawn_a48_group() {}

// Rows 8-23 of the text layer's upper half (8-27 outside play), all 64
// columns, to tile 32.
WEAK void alder_clear_text_rows() {
  const uint32_t last = rd16(cpu.a5 + kGameState) == 3 ? 23 : 27;
  for (uint32_t column = 0; column < 64; ++column)
    for (uint32_t row = 8; row <= last; ++row) PutTextCell(TextCell(column, row), 32, 0);
}

// Three areas of 24 rows in tile 1100, attribute 17 (the intro's frames).
WEAK void alder_fill_three_areas() {
  for (uint32_t area = 0; area < 3; ++area)
    for (uint32_t column = area * 16; column < area * 16 + 14; ++column)
      for (uint32_t row = 4; row < 28; ++row) PutTextCell(TextCell(column, row), 1100, 17);
}

// The ending's background: the first 0x1820 bytes of the text layer's map.
WEAK void alder_fill_layer_pattern() {
  for (uint32_t at = 0; at < 0x1820; at += 4) PutTextCell(WorkRamAddr(kWorkRamScroll1) + at, 3148, 0);
}

// d4 + 1 rows of d5 + 1 cells from a1, codes counting on from d2; each row
// starts 15 columns left of the last cell, one row down.
WEAK void alder_fill_tile_block() {
  for (uint32_t row = 0; row <= (cpu.d4 & 0xffff); ++row) {
    for (uint32_t column = 0; column <= (cpu.d5 & 0xffff); ++column) {
      PutTextCell(cpu.a1, cpu.d2, cpu.d6);
      cpu.d2 = (cpu.d2 + 1) & 0xffff;
      cpu.a1 += kTextColumnBytes;
    }
    cpu.a1 = cpu.a1 - 16 * kTextColumnBytes + 4;
  }
}

// The stage title (kind 6): the scroll stays frozen while it shows, two
// seconds here, and goes when it ends; then the object is freed.
WEAK void alder_kind_a6() {
  if (rd8(cpu.a6 + kObjState) == 0) {
    wr8(cpu.a6 + kObjState, 2);
    wr16(cpu.a6 + 0x20, 120);
    return;
  }
  const uint32_t left = (rd16(cpu.a6 + 0x20) - 1) & 0xffff;
  wr16(cpu.a6 + 0x20, left);
  if (left != 0) return;
  alder_scroll_frozen = 0;
  alder_obj_free_a();
}

// The title picture's tile lists are game data we do not have yet.
WEAK void alder_put_tile_lists2() {}

WEAK void alder_se_112() {
  cpu.d0 = 112;
  alder_sound_play();
}

// ---- Bonus items and large enemies ------------------------------------------------------------

// The gauge's values are the bonus items'; nothing to show without them.
WEAK void alder_item_gauge_show() {}

WEAK int32_t alder_boss_scroll_vx;
WEAK int32_t alder_boss_scroll_vy;
