// The players' records (two of 0x5d0 bytes in work RAM: the player object,
// the ship and the attached objects, the score): the score additions with
// the high score, and the order in which the players' objects are queued
// for drawing. The player behaviour itself belongs to the stage flow.
#include "titles/alder/objects/object_library.h"
#include "titles/alder/players/player_records.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"
#include "translate68k/runtime/instr.h"

namespace {

constexpr uint32_t kPoints = 0x1ec;  // in a record: the points being added

void AddTo(uint32_t record, uint32_t column) {
  const uint32_t a6 = cpu.a6;
  cpu.a0 = TextCell(column, 3);
  cpu.a6 = cpu.a5 + record;
  alder_score_add_redraw();
  cpu.a6 = a6;
}

}  // namespace

void alder_add_score_p1() { AddTo(kPlayer1, 2); }
void alder_add_score_p2() { AddTo(kPlayer2, 38); }

// a6 = the record, a0 = its score's place in the text layer, d1 = points.
void alder_score_add_redraw() {
  const uint32_t a6 = cpu.a6;
  wr32(cpu.a6 + kPoints, cpu.d1);
  alder_score_add_bcd();
  // A carry past the eighth digit leaves the score at its most.
  if (cpu.flag_c != 0) wr32(cpu.a2, 0x99999999);
  cpu.d3 = 1;
  alder_draw_bcd8_or_zero();
  alder_hiscore_update();
  alder_extra_life_check();
  cpu.a6 = a6;
}

// The points' four digit pairs onto the score's, from the lowest pair up.
void alder_score_add_bcd() {
  wr32(cpu.a6 + kPoints, cpu.d1);
  cpu.a2 = cpu.a6 + kScoreField;
  cpu.flag_x = 0;
  for (uint32_t i = 0; i < 4; ++i) abcd(Mem(cpu.a6 + kPoints + i), Mem(cpu.a2 + i));
}

// A score equal to the high score is copied and drawn too.
void alder_hiscore_update() {
  const uint32_t score = rd32(cpu.a6 + kScoreField);
  if (score < rd32(cpu.a5 + kHighScore)) return;
  wr32(cpu.a5 + kHighScore, score);
  cpu.a0 = TextCell(20, 3);
  cpu.a2 = cpu.a5 + kHighScore;
  cpu.d3 = 1;
  alder_draw_bcd8();
}

void alder_draw_players_entry() { alder_draw_players(); }

// Within a draw bucket the earlier object is drawn first.
void alder_draw_players() {
  if (rd16(cpu.a5 + kGameState) >= 6) return;
  static constexpr uint32_t kPairs[] = {kPlayerHead, kPlayerAttached1, kPlayerAttached8, kPlayerShip,
                                        kPlayerAttached7};
  for (uint32_t part : kPairs) {
    for (uint32_t record : {kPlayer1, kPlayer2}) {
      cpu.a6 = cpu.a5 + record + part;
      alder_obj_draw_if_visible();
    }
  }
  for (uint32_t record : {kPlayer1, kPlayer2}) {
    for (uint32_t k = 0; k < 5; ++k) {
      cpu.a6 = cpu.a5 + record + kPlayerAttached2 + k * kPlayerObjectBytes;
      alder_obj_draw_if_visible();
    }
  }
}
