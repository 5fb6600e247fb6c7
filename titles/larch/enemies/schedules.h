// LARCH's spawn schedules: a task (slot 2) that every 18 frames sets the
// bullet limit of its current pair and, while fewer enemies than the pair's
// threshold live, calls the next of its 16 spawn routines; and the phase
// task (slot 4) that moves on to the next, harder pair every 480 frames,
// the eighth staying in force.
#pragma once

#include <cstdint>

// A spawn position word: x in the high byte, y in the low one.
inline constexpr uint16_t LarchPosition(uint8_t x, uint8_t y) { return uint16_t(x << 8 | y); }
// T1-T7 along the top edge, L1-L7 and R1-R7 up the sides (k 1-7).
inline constexpr uint16_t LarchTop(int32_t k) { return LarchPosition(uint8_t(16 + 32 * (k - 1)), 255); }
inline constexpr uint16_t LarchLeft(int32_t k) { return LarchPosition(0, uint8_t(32 * k)); }
inline constexpr uint16_t LarchRight(int32_t k) { return LarchPosition(232, uint8_t(32 * k)); }

// A spawner family: one routine with the position as argument.
using LarchSpawner = void (*)(uint16_t position);
struct LarchSpawnEntry {
  LarchSpawner family;
  uint16_t position;
};
// Eight pairs {bullet limit, threshold}, pair 0 first.
struct SpawnScheduleBlock {
  uint8_t pairs[8][2];
};
inline constexpr int32_t kLarchSchedules = 12;
extern const SpawnScheduleBlock kLarchScheduleBlocks[kLarchSchedules];
extern const LarchSpawnEntry kLarchScheduleTables[kLarchSchedules][16];

// The schedule loop of block and table (never returns: ended from outside).
[[noreturn]] void SpawnSchedule(const SpawnScheduleBlock& block, const LarchSpawnEntry (&table)[16]);
[[noreturn]] void larch_schedule_phase_task();
// Schedule i's task entry.
[[noreturn]] void larch_schedule(int32_t i);
// The live enemies the schedules count: kinds 32-79, modulo 256.
uint8_t larch_schedule_live();
