// STAND-INS, as weak definitions, for routines and variables of parts of
// ALDER's program that are not built yet and that the scene sequencer, the
// scenes and the ranking entry call or rely on: list A's text-layer fills,
// group spawn and stage title (kind 6), the item gauge display, the large
// enemies' scroll velocities, the join machine's waits and game over, and
// the play statistics' progress record. Each keeps the contract its callers
// rely on; the real definitions replace them when their parts land.
#include "titles/alder/neighbours.h"
#include "titles/alder/object_library.h"
#include "titles/alder/ranking.h"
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


// ---- Join machine -------------------------------------------------------------------------------

WEAK Routine alder_join_next;

// The routine goes into the record's +0x7e/+0x80 as its 32-bit reference,
// low half first.
WEAK void alder_join_wait_set() {
  const uint32_t ref = RoutineRef68k(alder_join_next).raw();
  wr16(cpu.a6 + 0x7c, cpu.d0);
  wr16(cpu.a6 + 0x7e, ref & 0xffff);
  wr16(cpu.a6 + 0x80, ref >> 16);
}

WEAK void alder_join_wait_1() {
  cpu.d0 = 1;
  alder_join_wait_set();
}

WEAK void alder_join_wait_tick() {
  const uint32_t left = rd16(cpu.a6 + 0x7c);
  if (left == 0) return;
  wr16(cpu.a6 + 0x7c, left - 1);
  if (left != 1) return;
  wr16(cpu.a6 + 0x82, rd16(cpu.a6 + 0x82) + 1);
  alder_join_next = nullptr;
  RoutineRef68k::FromRaw(rd16(cpu.a6 + 0x7e) | uint32_t(rd16(cpu.a6 + 0x80)) << 16).get()();
}

namespace {

void GameOverEnd() {
  wr32(cpu.a6 + kScoreField, 0);
  wr32(cpu.a6 + 0x1ec, 0);
  wr8(cpu.a6, 0);
}

}  // namespace

// " GAMEOVER " in the player's panel for 90 frames, then the score is
// cleared and the player leaves.
WEAK void alder_game_over_show() {
  const uint32_t a6 = cpu.a6;
  cpu.d0 = 10 + (rd8(cpu.a6 + 0x1a) != 0 ? 1 : 0);
  alder_print_message_b();
  cpu.a6 = a6;
  wr8(cpu.a6 + 0x6a, 1);
  alder_join_next = GameOverEnd;
  cpu.d0 = 90;
  alder_join_wait_set();
}

// ---- Play statistics ----------------------------------------------------------------------------

WEAK void RecordPlayerProgress(int32_t) {}
