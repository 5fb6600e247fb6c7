// The timed parts of a stage on the kernel's side tasks: the timed spawner
// of big formations, a large enemy's escort, the scroll scripts the object
// pass steps, and the stage sequences (task 3) with their typewriter text
// and the shoot-down rate and comment.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The timed spawner (task 3): for 30 seconds a big formation whenever an
// area's anchor is free and the cooldown has run out.
void sequoia_timed_spawner();
extern uint8_t sequoia_timed_frames, sequoia_timed_seconds, sequoia_timed_cooldown;
// The formation the timed spawner takes now: 0 in a wireless game, else
// the random byte's low two bits.
int32_t sequoia_timed_formation(uint8_t random);
// Big formation 0-3 over the whole area of the anchor, its first row's
// attribute in every row (the timed spawner's and its stage events').
void sequoia_big_formation_spawn(SequoiaObject* anchor, int32_t formation);

// The escort of the large enemy sequoia_ship_record along list
// sequoia_ship_index (0-8): groups placed by its entries, with the list
// started over (repeat) or ended by the final piece.
void sequoia_escort_spawner_repeat();
void sequoia_escort_spawner();
void sequoia_escort_spawner_run(bool repeat);

// The scroll script: its flag (1-3, bit 7 the ending climb, bit 6 beside
// it), the step being played, its frames left, the frame and seconds
// counters and the steps of the climb.
extern uint8_t sequoia_scroll_flag;
extern const uint8_t* sequoia_scroll_step;
extern uint8_t sequoia_scroll_count;
extern uint8_t sequoia_scroll_frames, sequoia_scroll_seconds;
extern uint8_t sequoia_scroll_climb;
// The calls of the scroll script's counting steps.
extern uint8_t sequoia_scroll_calls;
// A scroll-script event's part of its start: the flag and the script, the
// segment texts, the event hold, the counters cleared.
void sequoia_scroll_script_begin(uint8_t flag, const uint8_t* script);
// One step of the scroll script (the object pass's, while the flag is
// nonzero and no special attack runs).
void sequoia_scroll_script_step();

// Starts task 3 with the stage sequence of sequoia_stage_seq (0-5; any
// other runs none).
void sequoia_stage_task_start();
void sequoia_stage_sequences();
// A text record typed out: sound 19 and 3 frames a glyph but blanks and
// 254, sound 17 and 12 frames after a line ending in 254.
void sequoia_text_typewriter(const uint8_t* record);
// The comment record of a rate: the stage result clears the rate first.
const uint8_t* sequoia_rate_comment();
// The shoot-down rate in three cells (kept in sequoia_rate_cells), the
// percent glyph and the closing text.
extern uint8_t sequoia_rate_cells[3];
void sequoia_rate_display();
