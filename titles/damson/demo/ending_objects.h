// The works that move in the character endings: effect routines 36 and 37
// (a table of kinds each, most a four-state table of their own) and 45 (the
// companion that a descending figure lets drop), run by the message
// screen's pass over the effect works.
#pragma once

#include <cstdint>

struct WorkRecord;

void ending_obj36_run();
void ending_obj37_run();
void ending_obj45_run();

// Adds the work to the draw lists while it is within 640 of its camera's
// x (less 128), else hides it.
void ending_obj_show(WorkRecord* w);

// The per-routine words: 36/0 the bounce speed and acceleration (16.16),
// 36/6 the form, 37/15 the bobs left, 45 the release signal and the landed
// mark; 36/0's base.
int32_t ending_word(const WorkRecord* w);
int32_t ending_word2(const WorkRecord* w);
void set_ending_word(WorkRecord* w, int32_t v);
void set_ending_word2(WorkRecord* w, int32_t v);
int16_t ending_base(const WorkRecord* w);
