// STAND-IN for the rest of ALDER's players: the hit list, join and continue,
// keeping the contracts the game flow relies on, until that part of the
// program is built. No one is hit, joins or continues.
#include <cstring>

#include "shell/netplay/wireless.h"
#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/stage_flow.h"

uint8_t alder_join_request;
AlderStageNatives alder_stage_natives;

void alder_build_hit_list() { wr16(cpu.a5 + 0xa10c, 0); }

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
