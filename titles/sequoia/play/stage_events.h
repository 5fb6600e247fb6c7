// SEQUOIA's stage events: the event phase's ground and stage scroll and
// the firing of the stage's event list, the control events that set the
// limits, the formation table with its register, reset and rearm, and the
// scroll speed-up ramp.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The stage's event list: 6-byte entries {u16 position, u16 event id, layer
// byte, unread byte}, in position order; the read position, in bytes.
extern const uint8_t* sequoia_event_list;
extern int32_t sequoia_event_list_bytes;
extern int32_t sequoia_event_offset;
extern uint16_t sequoia_stage_end_pos;
extern uint8_t sequoia_ground_moved;
extern uint8_t sequoia_ground_count, sequoia_event_count;  // the dividers' counters

// The formation table's tallies.
extern uint8_t sequoia_formation_count;
extern uint16_t sequoia_weight_spawned;
extern uint8_t sequoia_second_pass;
extern uint8_t sequoia_formation_drop;
extern int8_t sequoia_difficulty_offset;

// One event phase without its chain: the ground's step, the stage step and
// at most one event.
void sequoia_stage_events_step();
// The ground's position one step on: the low 12 bits run 0x000..0xEFF.
uint16_t sequoia_ground_step(uint16_t pos);

// The control events' values by event id, or -1.
int32_t sequoia_shot_limit_of(int32_t id);
int32_t sequoia_pool_size_of(int32_t id);
int32_t sequoia_formation_drop_of(int32_t id);
// The shot-limit event's limit n + the difficulty offset, clamped to 0..16.
void sequoia_shot_limit_set(int32_t n);

// A formation member from the template into the record; false when the
// second pass declines it (its entry is 0).
bool sequoia_formation_register(const SequoiaTemplate& tpl, SequoiaObject* record);
void sequoia_formation_reset();
// Marks half the destroyed members (rounded up) to return, alternately
// from the front and the back, and starts the second pass.
void sequoia_formation_rearm();

// The speed-up ramp's body: event dividers 5, 4, 3, 2, 1 with their sleeps.
void sequoia_speed_up_ramp();
// The id of the event being fired; the event id's routine of the control
// events, or none.
extern int32_t sequoia_event_id;
SequoiaRoutine sequoia_control_event(int32_t id);
