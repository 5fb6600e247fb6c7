// The small stage objects' records (titles/birch/data/stage_objects.cpp):
// a 32-bit address of a wave table (32-bit addresses of wave lists) or of
// a group list, and a word: the first wave index in its high byte and the
// wave count in its low byte, or the timed spawner's group count.
#pragma once

#include <cstdint>

struct BirchSpawnerRecord {
  uint32_t list;
  uint16_t word;
};

// The wave spawner's seven records, each three waves from index 0.
extern const BirchSpawnerRecord kBirchSpawnerRecords[7];
// The rising gate's two variants and the timed spawner's.
extern const BirchSpawnerRecord kBirchRisingGateVariants[2];
extern const BirchSpawnerRecord kBirchTimedSpawnerVariants[1];

// The stage gate's variants: the scroll position at which it becomes live,
// the background block's columns - 1 and rows - 1, and its cell list (two
// words a cell, column by column: a cell code offset from 0x4C00 and
// attribute bits).
struct BirchGateVariant {
  uint16_t trigger, columns, rows;
  uint32_t cells;
};
extern const BirchGateVariant kBirchGateVariants[6];
