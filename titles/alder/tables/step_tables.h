// The program's step tables: one table of {dx, dy} words in 1/256 pixel a
// frame per direction, one table per speed, where the speed is the dy of
// the straight-down entry (0x200 = 2 pixels a frame down). 32-direction
// tables (0 down, 8 right, 16 up, 24 left) and 16-direction tables (0 down,
// 4 right, 8 up, 12 left); the horizontal entries are 8/7 of the vertical.
// Objects keep the native address of their table in +0x30.
#pragma once

#include <cstdint>

struct StepTable32 {
  int16_t step[32][2];
};
struct StepTable16 {
  int16_t step[16][2];
};
static_assert(sizeof(StepTable32) == 0x80 && sizeof(StepTable16) == 0x40);

// The circle tables: for each of 256 angles (0 down, 64 right, 128 up, 192
// left) the {dx, dy} offset of a point of the circle in 1/256 pixel. An
// object may also step along them as 256-direction step tables.
struct CircleTable {
  int16_t step[256][2];
};
struct CircleTables {
  CircleTable radius6, radius32, radius40;
};
extern const CircleTables alder_circle_tables;

// The speeds the program holds: every multiple of 0x10 from 0x10 to 0x800.
inline constexpr uint32_t kStepSpeedUnit = 0x10, kStepSpeeds = 128;

// The table of a speed (a multiple of 0x10 up to 0x800; anything else is a
// fault of the caller's data, reported in debug builds).
uint32_t alder_step_table32(uint32_t speed);
uint32_t alder_step_table16(uint32_t speed);
// The directions a table has, less one (15 for a 16-direction table, 63
// for a row of the 64-direction velocity table, 255 for a circle table,
// else 31): a direction byte is masked with it before the table is read.
uint32_t alder_step_table_mask(uint32_t table);
