// STAND-IN of ALDER's join and continue: the native variables its routines
// keep (see stage_flow.cpp).
#pragma once

#include <cstdint>

struct AlderStageNatives {
  uint8_t player_requests[2];
  uint8_t link_bytes[2];
};
extern AlderStageNatives alder_stage_natives;
// Set by the board input when a join press is taken outside wireless play.
extern uint8_t alder_join_request;
