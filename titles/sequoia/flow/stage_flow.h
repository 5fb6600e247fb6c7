// The sequences around a stage on task 1: the stage start (stage event 1)
// with its objects, the stage end and its clear scroll or landing, the
// results with their bonuses and the step to the next stage; and the
// ending on task 0 with its objects on task 3.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The stage number of each stage position (then 255, never read: the last
// position runs the ending), and each stage number's {maximum energy,
// refill steps, refill steps of the second pass}.
extern const uint8_t sequoia_stage_order[11];
extern const uint8_t sequoia_stage_params[18][3];
// Layer A's start position of each stage position after a clear.
extern const uint16_t sequoia_layer_a_starts[10];
// The bonus of a rate class (normal and second pass), 8 digits.
extern const uint8_t sequoia_rate_bonus[2][6][8];
// The rate class of a clear rate: 0 below 60, 1-4 for 60-69 .. 90-99, 5 for
// 100.
int32_t sequoia_rate_class(int32_t rate);

// Stage event 1 (task 1 with the record's stage start sequence) and
// SEQUOIA's sequence; its two spawn lists, one entry of each a frame until
// either ends.
void sequoia_stage_start_event();
void sequoia_stage_start_sequence();
void sequoia_stage_start_lists();
// The stage start objects' script-call routines 0-2, or none.
SequoiaRoutine sequoia_stage_object_routine(int32_t id);

// Called by the craft code once a stage: the scroll stops and task 1 runs
// the clear scroll or the landing.
void sequoia_stage_end();
void sequoia_stage_clear_scroll();
void sequoia_stage_end_landing();
void sequoia_player_landing(int32_t player);
// The results, their bonuses and the step to the next position (task 1);
// the ending after the last.
[[noreturn]] void sequoia_next_stage();
// The option record's best stage position raised to the current one, and
// the unlock byte set past the module's threshold.
void sequoia_progress_record();

// Task 0's ending, task 3's steps of its objects, and its picture of the
// module's count of records.
void sequoia_ending();
void sequoia_ending_objects();
void sequoia_ending_setup();
// The first record of the ending's picture.
inline constexpr int32_t kEndingFirstRecord = 28;
