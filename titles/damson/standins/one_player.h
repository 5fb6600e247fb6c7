// Stand-in for DAMSON's one-player task and flow steps, which replaces this
// file and one_player.cpp: the position record every screen shares
// (FlowState).
#pragma once

#include <cstddef>
#include <cstdint>

struct FlowState {
  uint16_t step0, step1, step2, step3, step4, step5;
  uint16_t spare0;
  uint16_t timer0, timer1, timer2, timer3, timer4, timer5;
  uint16_t spare1;
  uint32_t frame_count;
  uint32_t reserved;
};
static_assert(sizeof(FlowState) == 36);
static_assert(offsetof(FlowState, frame_count) == 28);

extern FlowState flow_state;
