// STAND-IN for ALDER's player control, player shots, bonus items, join and
// continue, keeping the contracts the game flow relies on, until that part
// of the program is built: in play the players' ships move with their
// inputs. No one is hit, joins or continues.
#include <cstring>

#include "shell/netplay/wireless.h"
#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/stage_flow.h"

uint8_t alder_scene_freeze;
uint8_t alder_join_request;
uint16_t alder_shot_hold;
AlderStageNatives alder_stage_natives;

void alder_scene_extra() {}

// a6 = a player record: its ship follows the player's input bits.
void alder_player_control() {
  const uint32_t record = cpu.a6;
  const bool second = record == cpu.a5 + kPlayer2;
  wr8(record + 0x02, 1);
  wr8(record + 0x03, 0);
  const uint8_t input = rd8(cpu.a5 + (second ? 0x01e6 : 0x01e7));
  wr8(record + 0x58, input);
  wr8(record + 0x59, rd8(cpu.a5 + (second ? 0x01e0 : 0x01e1)));
  wr8(record + 0x5e, 0);
  if (rd8(record) != 14 || rd16(cpu.a5 + kGameState) != 3) {
    wr8(record + 0x01, 0);
    return;
  }
  int32_t x = int16_t(rd16(record + 0x0a)), y = int16_t(rd16(record + 0x0e));
  if (rd8(record + 0x01) == 0) {
    wr8(record + 0x01, 1);
    wr8(record + 0x11, 20);
    x = second ? 320 : 192;
    y = 200;
    cpu.d0 = (second ? 2 : 1) * 4;
    alder_anim_load_pattern();
    cpu.a6 = record;
  }
  // Port bits: 0 right, 1 left, 2 down, 3 up.
  if (input & 0x01) x += 2;
  if (input & 0x02) x -= 2;
  if (input & 0x04) y += 2;
  if (input & 0x08) y -= 2;
  x = x < 80 ? 80 : x > 432 ? 432 : x;
  y = y < 32 ? 32 : y > 224 ? 224 : y;
  wr16(record + 0x0a, uint32_t(x));
  wr16(record + 0x0e, uint32_t(y));
}

void alder_player_aux_update() {}
void alder_list_e_update() {}
void alder_list_f_update() {}
void alder_build_hit_list() { wr16(cpu.a5 + 0xa10c, 0); }
void alder_item_chain_reset() {
  alder_stage_natives.item_chain = 0;
  alder_stage_natives.item_limit = 20;
}
void alder_item_state_clear() { std::memset(alder_stage_natives.item_state, 0, sizeof alder_stage_natives.item_state); }
void alder_draw_stock_empty() {}
void alder_draw_stock_p1() {}
void alder_draw_stock_p2() {}
void alder_draw_player1_attachment() {}
void alder_draw_player2_attachment() {}

void alder_query_player_flags() {
  const uint8_t* r = alder_stage_natives.player_requests;
  cpu.d0 = r[1] == 1 ? 2 : r[0] == 1 ? 1 : 0;
}

void alder_query_link_flags() {
  const uint8_t* l = alder_stage_natives.link_bytes;
  const uint8_t net = IsNetGame() != 0;
  cpu.d0 = l[1] != net ? 2 : l[0] != net ? 1 : 0;
}

// The join task: watches for joins; the stand-in only takes the requests.
void alder_join_task() {
  for (;;) {
    alder_join_request = 0;
    alder_wait_frames(1);
  }
}
