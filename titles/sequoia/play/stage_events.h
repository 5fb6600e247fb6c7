// SEQUOIA's stage events: the event phase's ground, side and stage scroll
// and the firing of the stage's event list, and the formation table with
// its register, reset and rearm.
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
// The stage's side-scroll list: 3-byte entries {count, step, vertical hold},
// count 255 ending it; the entry's count left, its step and hold, and the
// read position in bytes.
extern const uint8_t* sequoia_side_list;
extern uint8_t sequoia_side_count;
extern int8_t sequoia_side_step;
extern uint8_t sequoia_side_hold;
extern int32_t sequoia_side_offset;
void sequoia_side_scroll_clear();

// A tally of the formation table in the module's width (16 or 8 bits).
uint16_t sequoia_tally(int32_t value);
// The formation table's tallies.
extern uint8_t sequoia_formation_count;
extern uint16_t sequoia_weight_spawned;
extern uint8_t sequoia_second_pass;
extern uint8_t sequoia_formation_drop;

// One event phase without its chain: the ground's step, the stage step and
// at most one event.
void sequoia_stage_events_step();
// The ground's position one step on: the low 12 bits run 0x000..0xEFF.
uint16_t sequoia_ground_step(uint16_t pos);

// A formation member from the template into the record; false when the
// second pass declines it (its entry is 0).
bool sequoia_formation_register(const SequoiaTemplate& tpl, SequoiaObject* record);
void sequoia_formation_reset();
// Marks half the destroyed members (rounded up) to return, alternately
// from the front and the back, and starts the second pass.
void sequoia_formation_rearm();

// The id of the event being fired.
extern int32_t sequoia_event_id;
// The stage's lists (events, side scroll, end position) for a stage number,
// read from the start (a stage outside the table has none).
void sequoia_stage_lists_select(int32_t stage);
// The attract demo's event list, read from the start, without side scroll.
void sequoia_demo_lists_select();
// The selected lists' shadow map (2048 rows of the scroll map, a bit a
// 32-pixel column), or none.
extern const uint8_t* sequoia_shadow_rows_in_use;
const uint8_t* sequoia_stage_shadows();
