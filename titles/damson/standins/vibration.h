// Stand-in for DAMSON's controller vibration, which replaces this file and
// vibration.cpp: the two pads' records (50 bytes each; slot k's set-up-done
// flag at byte 10 k + 5) and the calls the frame end, the loaders and the
// main loop make; no motor moves in this system.
#pragma once

#include <cstdint>

struct VibrationRecord {
  uint8_t bytes[50];
};
extern VibrationRecord vib_records[2];

// The per-frame step of a pad's vibration (port 0 or 16).
void vib_step(int32_t port);
// Clears both records.
void vib_records_clear();
void vib_reset();
// Slot 0's set-up-done flag of a record.
inline uint8_t& vib_setup_done(int32_t record) { return vib_records[record].bytes[5]; }
