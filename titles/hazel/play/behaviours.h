// The first half of HAZEL's object code: the spawners of enemy groups and
// large enemies the stage scripts call, and the steps the motion scripts
// call (routines that count down and name the next motion entry), with the
// large enemies' movers and timer. Each takes IX = the object (or none)
// and, as a motion routine, leaves the next entry's address in HL.
#pragma once

#include <cstdint>

// A free record of `count` from `first` takes the template and the spawn is
// counted, IX the record; false when none is free (IX as it was).
bool hazel_place_counted(uint16_t first, uint8_t count, uint16_t templ);

// Rows 62 and 63: eight objects of a group, when its wave word is 0.
void hazel_spawn_group_a();
void hazel_spawn_group_b();
// Rows 64-85: the large enemy of the row (its template, code, places and
// next address); HL = 0 when no large slot is free.
void hazel_spawn_large(int32_t row);
// The four quarters from the first (codes, places, the quarters' state 1),
// the spawn counted, sound 12.
void hazel_spawn_large_common();
// The formation (template 0x81F1, kind counters 0xE44A) and the opening
// group (ours, 0xE44E): eight members placed by the spawn cycle.
void hazel_spawn_formation();
void hazel_spawn_opening_group();

// Rows 92-100, 134, 135: the countdown, small-enemy and group-member steps
// and the players' entry countdowns.
void hazel_countdown_step(int32_t row);
void hazel_small_step(int32_t row);
void hazel_group_member_step();
void hazel_entry_countdown_p1();
void hazel_entry_countdown_p2();

// Rows 136 and 150-154: a large family's mover; 137-148: the twelve
// steps (each leaving 0xA1BE + 9 n); 149: the step counter.
void hazel_large_mover(int32_t row);
void hazel_large_step(int32_t n);
void hazel_large_step_counter();
// While 0xE013 is above 0xE4FE: the object's +17 counted down, and at 0 set
// again and a shot fired from a free bullet record.
void hazel_large_timer();

// One aimed bullet from the object at IX when a bullet may come (the
// bullets under the limit, no ship close): the direction in +25.
void hazel_enemy_bullet(uint16_t template_address);
