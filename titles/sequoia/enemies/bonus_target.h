// The segmented bonus target of the scroll-script sequences: a target of 3,
// 4 or 5 segments that fires volleys and curving shots while its scroll
// script plays; each segment shot away counts the segments down (the
// markers show them), the last starts the ending climb and scores the
// shoot-down rate by the seconds it took, and at 51 seconds it gives up
// and the stage is failed with a retry.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The target's segments left. The marker events leave 16, which no order
// number matches, until the target's start sets the count.
extern uint8_t sequoia_segment_count;

// The routine of a routine id 292 or 293 or the start event of an event id
// (133, 250, 297), or none.
SequoiaRoutine sequoia_bonus_target_routine(int32_t id);
SequoiaRoutine sequoia_bonus_target_event(int32_t id);

// Events 133, 250 and 297: the scroll script of flag 1, 2 or 3 and the
// target of flag + 2 segments.
void sequoia_bonus_target_start();
// Routine 292, each pass of the segment script.
void sequoia_bonus_segment_step();
// Routine 293, a segment shot away.
void sequoia_bonus_segment_destroyed();
// The segment texts: the marks of `segments` left after the block cleared.
void sequoia_segment_texts(int32_t segments);
