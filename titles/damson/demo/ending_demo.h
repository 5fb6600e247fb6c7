// The ending demonstration after a won game: the winning character performs
// its ending action on a backdrop of its own for 900 frames between two
// watchers, then the picture fades out. One step of the endings' flow, run
// once a frame from its game task.
#pragma once

#include <cstdint>

// The ending flow's counters in the flow state.
uint16_t& ending_flow_sub();   // the ending flow's step
uint16_t& ending_flow_sub2();  // this demonstration's own step
uint16_t& ending_flow_timer2();

inline constexpr int32_t kEndingDemoFrames = 900;

// Runs step ending_flow_sub2 (0-2) of the demonstration.
void flow_step3_run();
// The winner's fighter graphics and the two backdrop works.
void ending_demo_load();
// The ending's effect routines, run by eff_run_selected_routines.
void eff_state_run_scaled();  // 87, the performer
void eff_state_run_f();       // 88, the watchers
void eff_state_run_e();       // 114, the backdrop works

// A character's extra palette into the start of bank 7: a count, then that
// many 16-colour groups; no more than the bank's 16 groups are copied.
void ending_extra_palette(const uint16_t* table);
