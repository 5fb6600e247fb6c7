// Stand-in until DAMSON's round flow, objects and effects replace it and
// round_game.cpp: the round's set-up and checks, the stand-in fighters (two
// figures a character and colour, walking by the mapped pads), the HUD's bars
// and marks, the win and versus screens, the
// computer-level calls (counted only) and the ending's caption, keeping the
// contracts the one-player flow relies on. The figures stand on the main
// background layer: they walk within the screen, jump (up on the ground)
// and the camera follows them.
#pragma once

#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/work/work_record.h"

// The stage, the figures and the bars asked for this frame, after the text
// layer (the screen layers' emit calls it).
void round_game_emit();
void hiscore_name_draw();
void hud_vitality_bars();
void hud_wins_draw();
void hud_frame();

void round_begin();
void round_sides_init();
// The opponent order: eight orders by rand8 & 7, remembered for a resume.
void round_mode_setup();
void plr_round_start_place();
// Ends a round by the timer or a side's vitality below 0; sets the next
// steps.
void round_flow_check();
void round_end_step();
void round_intro_step();
void flow_step_run_next();
// The next stage of the game's list (won ones skipped), the bonus stage
// inserted by the bonus table.
void round_timer_tick();
// Bonus table pairs {count, stage}, ended by 255.
extern const uint8_t kBonusTable[7];

void plr_run_both();
void shot_run_all();
int32_t pause_screen_step_b();

// The computer level's calls, counted.
struct CpuLevelCalls {
  int32_t adjustments;
  int32_t ticks;
  int32_t points;
};
extern CpuLevelCalls cpu_level_calls;
void cpu_level_add_by_index();
void cpu_level_add_by_index_b();
void cpu_level_add_by_ratio();
void cpu_level_add_by_count();
void cpu_level_adjust();
void cpu_level_sub_random();
void cpu_level_time_tick();

void demo_step_run_b();
void flow_wait_step_b();
void round_end_substep();
void msg_screen_step();

// The title's pieces: a 64-colour palette and 17 works of routine 112.
void versus_effects_spawn();
