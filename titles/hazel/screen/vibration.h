// The pad-vibration patterns and the wireless entry step of HAZEL's game
// side. The vibration levels go to the port layer's actuator operation,
// which does nothing in this build: what the patterns leave is the state
// below, step by step.
#pragma once

#include <cstdint>

// One step of a pattern: the pair (a, b) for the first actuator kind, held
// `frames` frames.
struct HazelVibrationStep {
  uint8_t a, b;
  uint16_t frames;
};
struct HazelVibrationPattern {
  const HazelVibrationStep* steps;
  int32_t count;
  int32_t loop_from;   // -1: once; else the steps from here repeat forever
  bool both_players;
};
// Patterns 0-9 (10-15 have none).
extern const HazelVibrationPattern kHazelVibrationPatterns[10];

// For the other actuator kind a step whose b is not 0 is (64, 1), any other
// (0, 0).
HazelVibrationStep hazel_vibration_other_kind(const HazelVibrationStep& s);

// n frames of the player's pair: (a, b) with the first actuator kind, (0,
// 0) with the second, else (c, d); a frame's wait a step.
void hazel_vibration_set(int32_t player, int32_t a, int32_t b, int32_t c, int32_t d, uint16_t frames);
// The same for both output pairs, (0, 0) for a player whose vibration byte
// (player record +8) is 0.
void hazel_vibration_both(int32_t a, int32_t b, int32_t c, int32_t d, uint16_t frames);
// Task: 20 frames of (1, 120), or (64, 1), for the player of its argument.
void hazel_vibration_pulse_task();
void hazel_vibration_off(int32_t player);
// Both pairs 0, the vibration tasks of slots 7-10 killed.
void hazel_vibration_stop();
// Task: the pattern of the argument's low four bits for the player of bits
// 8 and up; it ends at once outside a game or with the vibration option
// off, and a pattern's end clears the player's output.
void hazel_vibration_task();

// ---- The wireless entry --------------------------------------------------------------------

void hazel_net_entry_mode(int32_t mode);
// Once a frame while the title waits for players: the shell's settled entry,
// the entry screen's result, and the pad edges that post request 4.
void hazel_net_entry_step();
// Waits a frame at a time until the start count is not 0; `arg`, with 16
// in wireless mode 1 and 17 in mode 2.
int32_t hazel_start_select(int32_t arg);
