// The computer's level: a points account of 0-255 that events of the fight
// move up and down (the computer's blows and throws, time passing, the
// human's attack presses, each round's outcome, its time and hit ratio,
// continues, the next stage), kept inside a band chosen by the difficulty and
// the opponents beaten; the level 0-31 is the points / 8. A computer side's
// level is copied from it every frame.
#pragma once

#include <cstdint>

// Per difficulty (0-7) and opponents beaten (0-3, 4 and more): the band's
// minimum and maximum points.
extern const int16_t kCpuBands[8][5][2];

void cpu_level_update();
void cpu_level_max();
void cpu_level_periodic();
void cpu_level_event();
void cpu_level_add2();
void cpu_level_time_tick();
void cpu_level_add_by_index();
void cpu_level_add_by_index_b();
void cpu_level_add_by_count();
void cpu_level_adjust();
void cpu_level_add_by_ratio();
void cpu_level_sub_random();
void cpu_level_continue();
void cpu_level_continue_b();
// +8 points outside versus play, the level left as it was (nothing calls it).
void cpu_level_add8();
