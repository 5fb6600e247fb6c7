// The wave schedulers' record lists (list A kinds 74 and 75): native data of
// the program, spawn records behind a wait or a trigger word.
#pragma once

#include <cstdint>

// A spawn record as the program reads it (12 bytes, native words).
struct WaveRecord {
  int16_t x, y;
  uint8_t list;       // 0 or 4 none, 8 E, 12 C, 16 D, 20 B, 24 A, 28 F
  uint8_t condition;  // 0 always; bit 2: both players only; else: not both
  uint16_t kind;      // kind in the high byte, sub-kind in the low
  uint8_t level;      // minimum difficulty level (low 5 bits)
  uint8_t param_3d;
  int16_t param_4e;
};
static_assert(sizeof(WaveRecord) == 12);

// An entry: a wait in frames (kind 74; 0x0fff starts the list again) or a
// trigger of the second stage progress word (kind 75), then its record; a
// word of 0xffff ends the list.
struct WaveEntry {
  uint16_t word;
  WaveRecord record;
};
static_assert(sizeof(WaveEntry) == 14);

inline constexpr uint16_t kWaveRestart = 0x0fff, kWaveEnd = 0xffff;

struct WaveList {
  const WaveEntry* entries;
  uint32_t count;  // with the closing entry
};
inline constexpr uint32_t kTimedWaveLists = 12, kTriggeredWaveLists = 7;
extern const WaveList alder_timed_wave_lists[kTimedWaveLists];
extern const WaveList alder_triggered_wave_lists[kTriggeredWaveLists];
// The tables the schedulers read (the lists above; tests give their own).
extern const WaveList* alder_timed_waves;
extern const WaveList* alder_triggered_waves;
