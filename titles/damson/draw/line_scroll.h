// The stages' line scroll: once a fight frame the line-scroll task fills
// the current draw buffer's line-scroll table (bg_pieces.line_scroll) from
// layer 0's horizontal scroll by the stage's profile, so the floor below
// the centre line and the walls above it shift in perspective, then the
// pieces are placed from it (bg_line_scroll_update).
#pragma once

#include <cstdint>

inline constexpr int kLineScrollCentre = 216;

// The task (a stage record, cleared with the stage's records).
struct LineScrollTask {
  int8_t state;            // 0: set up on the next step; 1: run
  int16_t scroll_y_copy;   // layer 0's scroll_y of the last run
  int32_t profile_a;       // 16.16 values the profile leaves for the layout
  int32_t profile_b;
  int16_t x_history[4];    // layer 0's scroll_x of the last four runs
  int16_t phase;           // 0-3: the history slot written next
  int16_t floor_shift;     // stage 10: the strip layer's lower rows' shift
};
extern LineScrollTask line_scroll_task;

// The profile's arithmetic: the slope d = (448 - scroll_x) x 630 (16.16),
// A(n) = 0xC00000 + n x d and the line value v(n) = A(n) >> 16.
int32_t line_scroll_slope(int32_t scroll_x);
inline int32_t line_scroll_a(int32_t n, int32_t slope) { return int32_t(0xC00000u + uint32_t(n) * uint32_t(slope)); }
inline int32_t line_scroll_v(int32_t n, int32_t slope) { return line_scroll_a(n, slope) >> 16; }

// One step of the task, unless the stage rectangles are drawn with the
// works during the ending's steps (flow top 3, flow step nonzero).
void bg_line_scroll_step();
void line_scroll_init(LineScrollTask& task);
void line_scroll_run(LineScrollTask& task);
// Fills the current buffer's table by the stage's profile (stages 12-14:
// none; a stage past 14 fills nothing, reported once).
void line_scroll_profile(LineScrollTask& task);
