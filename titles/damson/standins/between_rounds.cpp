// Stand-in for DAMSON's between-round screens and continue screen, which
// replaces this file: the screens between rounds only move the flow on.
#include "titles/damson/select_screens.h"

#include "titles/damson/one_player.h"
#include "titles/damson/round_screens.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/standins/round_game.h"

namespace {
void NextStep2() { ++flow_state.step2; }
void NextMatch() { flow_state.step2 = flow_state.step3 = 0; }
}  // namespace

void flow_wait_step() { NextStep2(); }
void flow_round_end() { flow_state.step2 = 3; flow_state.step3 = 0; }
void round_start_run() {
  round_begin();
  plr_round_start_place();
  NextStep2();
}
void next_round_run() { flow_state.step2 = 3; }
void flow_substep_run() {
  round_timer_tick();
  NextMatch();
}
void flow_substep_run_b() { NextMatch(); }
void ending_step() { msg_screen_step(); }
void game_end_run() { screen_layers_draw(); }
void challenger_run() { flow_state.step1 = 2; NextMatch(); }
void link_result_run() { ++flow_state.step1; NextMatch(); }
void continue_step_run() { ++flow_state.step1; NextMatch(); }
void win_quote_pick() { screen_steps.win_quote = uint8_t(16 + game_record.winner_chr); }
