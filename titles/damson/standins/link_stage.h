// Stand-in for DAMSON's round flow (its linked match and stage), which
// replaces this file and round_flow_link.cpp: the linked match's placeholder
// stage (a sky, a ground line and two standing figures in their versions'
// colours), linked into the frame as display layer 1 on the frames the
// stage is drawn.
#pragma once

#include <cstdint>

// The stage's table emptied; its packets are linked on the next frames that
// draw the stage.
void link_stage_clear();
// Links the stage's packets into `entry` when this frame drew it.
void link_stage_link(uint32_t* entry);
// The round timer shown over the stage (99 at the match's start).
struct LinkMatch {
  int32_t timer;
  int32_t frames;
};
extern LinkMatch link_match;
// 1 while the linked match runs (its stage is its own).
extern uint8_t link_match_running;
