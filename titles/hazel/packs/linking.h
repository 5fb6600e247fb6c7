// The routine table and the linking of the program data. The play code
// names its routines by their program addresses; at every game start, on a
// fresh copy of the program data, three passes replace the addresses they
// find with the row's number within its part of the table, and the play
// code's dispatchers call a part's row by that number. A number read from
// the program data is checked against its part before anything is called.
#pragma once

#include <cstdint>

#include "platform/ptr32.h"
#include "titles/hazel/data/routine_addresses.h"

struct HazelRoutineRow {
  pf::RoutineRef<void()> routine;
  uint16_t address;
  uint16_t zero;
};
static_assert(sizeof(HazelRoutineRow) == 8);
// The 155 rows and the end row (routine all bits set, address 0).
extern const HazelRoutineRow (&kHazelRoutineTable)[kHazelRoutineRows + 1];

// Region A, 0x4041 up to 0x62A7: two bytes a step (the byte at 0x6232 is
// passed over alone, a three-byte control sequence 0x40, {0 or 0x80}, {< 8}
// as a whole); regions B (0x2CCD-0x9DE6) and C (0x9DE8-0xB93E): byte by
// byte, a value followed by three zero bytes.
void hazel_link_routines_a();
void hazel_link_routines_b();
void hazel_link_routines_c();
// 0x26EA at program addresses 0x267E, 0x269E and 0x26A6.
void hazel_program_patch_pointers();
// The 52 bytes from 0x2375 become the blank tile.
void hazel_program_blank_text();
// What every game start makes of the program data: PACKPS2.BIN's entry 2
// copied to program address 0, linked by the three passes, patched and its
// text blanked.
void hazel_program_prepare();

// Calls row `number` of `part` (0 A, 1 B, 2 C); a number outside its part
// is reported (once a part) and nothing is called. False then.
bool hazel_call_routine(int32_t part, uint16_t number);
// Row `number` of part A started as a task in `slot`; a number outside the
// part is reported as the call's is and nothing starts. False then.
bool hazel_start_routine_task(int32_t slot, uint16_t number);
// The number of such reports so far (tests).
uint32_t hazel_refused_routine_calls();
// The routine of row `number` of `part`, to start as a task (null outside
// the part).
void (*hazel_routine_entry(int32_t part, uint16_t number))();

// The routine of rows 88 and 89, which change nothing.
void hazel_routine_nothing();
