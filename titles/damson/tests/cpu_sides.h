// The computer modules' tests' two sides: the engine on, the game state
// cleared, both records facing each other on the ground with full vitality
// at level 31 (side 0 the one the tests drive).
#pragma once

#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/player_work.h"

inline void cpu_test_sides_reset() {
  for (PlayerWork& p : player_works) p = PlayerWork{};
  cpu_engine = CpuEngine{};
  game_state = GameState{};
  game_state.rand_state = 0x2b51;
  stage_state.stage = 4;
  round_state.round_result = 0;
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p.side = uint8_t(side);
    p.opponent = &player_works[side ^ 1];
    p.half_width = 20;
    p.work.active = 1;
    p.work.set_y_int(40);
    p.vitality = p.vitality_shown = 144;
    p.body_w = 20;
    p.body_h = 50;
    p.level = 31;
    p.work.version = 2;
  }
}
