// STAND-IN for ALDER's player records until they are built: the score
// additions of both players (score, display, high score, extra lives) and
// the queueing of the players' objects, as the rest of the program calls
// them.
#include <cstring>

#include "titles/alder/object_library.h"
#include "titles/alder/text_layer.h"
#include "titles/alder/texts.h"
#include "translate68k/instr.h"

namespace {

void AddScore(uint32_t record, uint32_t column) {
  const uint32_t a6 = cpu.a6;
  cpu.a6 = cpu.a5 + record;
  wr32(cpu.a6 + 0x1ec, cpu.d1);
  cpu.flag_x = 0;
  for (uint32_t i = 0; i < 4; ++i) abcd(Mem(cpu.a6 + 0x1ec + i), Mem(cpu.a6 + kScoreField + i));
  if (cpu.flag_x) wr32(cpu.a6 + kScoreField, 0x99999999);
  cpu.a0 = TextCell(column, 3);
  cpu.a2 = cpu.a6 + kScoreField;
  alder_draw_bcd8_or_zero();
  if (rd32(cpu.a6 + kScoreField) >= rd32(cpu.a5 + kHighScore)) {
    wr32(cpu.a5 + kHighScore, rd32(cpu.a6 + kScoreField));
    cpu.a0 = TextCell(20, 3);
    cpu.a2 = cpu.a5 + kHighScore;
    cpu.d3 = 1;
    alder_draw_bcd8();
  }
  alder_extra_life_check();
  cpu.a6 = a6;
}

}  // namespace

void alder_add_score_p1() { AddScore(kPlayer1, 2); }
void alder_add_score_p2() { AddScore(kPlayer2, 38); }

void alder_draw_players_entry() {
  if (rd16(cpu.a5 + kGameState) >= 6) return;
  for (uint32_t record : {kPlayer1, kPlayer2}) {
    cpu.a6 = cpu.a5 + record;
    alder_obj_draw_if_visible();
  }
}
