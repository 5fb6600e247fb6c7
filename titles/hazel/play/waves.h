// The play code's rows of the routine table that HAZEL's stage scripts
// start as tasks: the wave scripts (rows 2-20), the stage loops (21-24, 33,
// 34), the stage script (25-32), the boss rows (36-39, 86), the release
// count (40) and the task ends (35, 38); and the small-spawn entries of the
// motion scripts (rows 116-133). Beside them the small routines they share:
// short waits and the spawn tests.
#pragma once

#include <cstdint>

#include "titles/hazel/system/task_kernel.h"

// The routine of a play row (null for a row the play code of this file
// does not give).
HazelTaskEntry hazel_play_row(int32_t row);

// The boss's third wait: 30 frames at a time until its first part is
// gone, then row 86's.
void hazel_boss_wait_first_part();

// The packed word of wave-script row 2-20 (0 for another row).
uint16_t hazel_wave_word(int32_t row);
// A wave script's body: the opening formation when the low nibble is set,
// then for ever the three kinds' spawns below their limits.
void hazel_wave_script(uint16_t word);
// The wave's three limits (kinds 1, 2, 3), each non-zero one raised by 1
// with two players.
void hazel_wave_limits(uint16_t word, uint8_t limits[3]);

// The address a small-spawn row 116-133 leaves in HL.
uint16_t hazel_small_spawn_next(int32_t row);

void hazel_wait_1();
void hazel_wait_2();
void hazel_wait_3();
// 1 when the bullet count (0xE4FC) is below the limit (0xE012) and the
// position test passes.
int32_t hazel_spawn_allowed();
// 0 while the bomb cooldown runs or a player in play is within 40 of the
// object at IX; else 1 when its y is 16-223.
int32_t hazel_spawn_position_ok();
// Six bytes of the spawn table at IY (the spawn cycle's row) into the
// object's x, y, +24, +25 and next routine.
void hazel_spawn_from_table();
