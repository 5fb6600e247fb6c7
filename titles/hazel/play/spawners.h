// The second half of HAZEL's enemy code: the spawners of single enemies the
// stage scripts and the wave scripts call, the turret with its three-bullet
// shot, the hunter, and the three eight-member formations with their
// member routine of five states. Every spawner takes a free record (none:
// nothing is placed and no counter changes), copies its template, counts
// the spawn and sets its fields; the spawn cycle (0xE023) picks x from the
// spawner's x table.
#pragma once

#include <cstdint>

// Rows 57-61: a special object (4 records from 0xF380), template by row.
void hazel_spawn_special(int32_t row);
// The wave scripts' and stage loops' spawners (32 records from 0xF400).
void hazel_spawn_drop_a();
void hazel_spawn_drop_b();
void hazel_spawn_entering();
void hazel_spawn_plain();
void hazel_spawn_hunter();

// Row 87: the turret at IX turns towards its aim a step at a time and fires
// when it points at it; HL = the entry of its direction.
void hazel_turret_step();
// Row 90: +17 counted down; HL = 0x7D40 while it runs, 0x7D59 at 0.
void hazel_countdown_path();
// Row 91: the hunter's wait, then its dash at the player.
void hazel_hunter_step();
// The three-bullet shot of the object at IX (kind 64 by its direction, any
// other by its aim).
void hazel_turret_fire();

// The formations' starts (layout 0, and 153 for the alt entries).
void hazel_formation_start(int32_t set, uint8_t layout);
void hazel_formation_a_start();
void hazel_formation_a_start_alt();
void hazel_formation_b_start();
void hazel_formation_b_start_alt();
void hazel_formation_c_start();
void hazel_formation_c_start_alt();
// Rows 101-115: set `set`'s state `state` for the member at IX.
void hazel_formation_state(int32_t set, int32_t state);
// The member routine of the set by the state selector.
void hazel_formation_step(int32_t set);
