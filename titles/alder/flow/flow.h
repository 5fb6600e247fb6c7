// The game flow's routines as its files share them: task bodies, flow steps
// and the play frame.
#pragma once

#include "titles/alder/alder.h"

void alder_boot_task();
void alder_attract_entry();
void alder_attract_step();
void alder_attract_message();
void alder_attract_cycle_begin();
void alder_intro_begin();
void alder_stage_demo_prepare();
void alder_ranking_begin();
void alder_attract_cycle_end();
void alder_credit_begin();
void alder_credit_step();
void alder_credit_arm();
void alder_game_start();
void alder_game_start_tail();
void alder_attract_restart();

void alder_play_step();
void alder_play_fade_in();
void alder_flow_play_frame();
void alder_play_frame_driver();
void alder_flow_state_dispatch();
void alder_play_watch();
void alder_all_down();
void alder_continue_frame();
void alder_continue_next();
void alder_continue_tick();
void alder_continue_step();
void alder_continue_expired_frame();
void alder_continue_expired_next();
void alder_game_over_check();
void alder_restart_wait_enter();
void alder_restart_or_wait();
void alder_restart_wait_next();
void alder_play_restart();
void alder_game_over_begin();
void alder_game_over_frame();
void alder_game_over_next();
void alder_game_over_end();
void alder_flow_effects_frame();
void alder_flow_effects_tail();
void alder_ending_next();
void alder_flow_ending_frame();
void alder_flow_ending_next();

// The continuation records of the two flows as the current object (a6).
inline void alder_on_attract_record() { cpu.a6 = cpu.a5 + kAttractFlow; }
inline void alder_on_play_record() { cpu.a6 = cpu.a5 + kPlayFlow; }
// Arms the current object's record: `next` after one frame.
inline void alder_arm_1(Routine next) {
  alder_timer_next = next;
  alder_timer_set_1();
}
// Sound code requests of the flows.
inline void alder_flow_sound(uint32_t code) {
  cpu.d0 = code;
  alder_sound_play();
}
