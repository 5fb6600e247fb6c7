// The pad buffers read into the players' button words once a frame, and the
// vibration patterns stepped into each player's actuator bytes. This build
// has no vibration output: the patterns run as state only.
#pragma once

#include <cstdint>

struct PadBuffer;

// A pattern: three arrays of eight steps (type 0 or 1, level, time in
// frames).
struct SequoiaVibrationPattern {
  uint8_t type[8];
  uint8_t level[8];
  uint8_t time[8];
};
static_assert(sizeof(SequoiaVibrationPattern) == 24);
inline constexpr int32_t kVibrationPatterns = 9;
extern const SequoiaVibrationPattern sequoia_vibration_patterns[kVibrationPatterns];

// A player's 16-byte state: active, the pattern's number (1-9), frame
// counter and step.
struct SequoiaVibration {
  int32_t active;
  int32_t pattern;
  int32_t counter;
  int32_t step;
};
static_assert(sizeof(SequoiaVibration) == 16);
extern SequoiaVibration sequoia_vibration[2];
// Motor A, motor B and a pad-status flag of each port (5 bytes each).
extern uint8_t sequoia_actuators[2][5];
// Bit 1 for port 0's data, bit 2 for port 1's.
extern uint32_t sequoia_pad_presence;

// Port 0 into player 1's word, port 16 into player 2's: 1 when the buffer
// held data; a buffer without data goes to the pad-loss pause instead.
int32_t sequoia_pad_read(int32_t port, const PadBuffer* buffer);
// Both states cleared, both pads read.
void sequoia_pad_read_both();

// Pattern n (1-9) for the player: pattern n is row n - 1 of the table; any
// other n starts nothing.
void sequoia_vibration_start(int32_t pattern, int32_t player);
void sequoia_vibration_damage(int32_t player);
// Whether the player's pattern n runs.
bool sequoia_vibration_is(int32_t pattern, int32_t player);
void sequoia_vibration_down(int32_t player);
void sequoia_vibration_loop(int32_t player);
void sequoia_vibration_special(int32_t pattern, int32_t player);
void sequoia_vibration_stage_end();
