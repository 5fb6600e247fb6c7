// The double of modes 1 and 6: a pool-G object with its own overlay as
// companion, which comes out beside the player swaying, then for 361
// frames replays his movements 40 frames late from a trail of 42 entries
// (work RAM +0xd268: his y and x, or his speeds while airborne, his input
// byte and his run state), and fires when he fires.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

// Fields of the double.
enum : uint32_t {
  kDbReplayMode = 66,  // 0-5: ground, firing, air, entering a climb, climbing, leaving a climb
  kDbSeq = 72,
  kDbSeqMode = 73,
  kDbSeqLast = 74,
  kDbSeqIndex = 75,
  kDbBackPose = 76,
  kDbBackSeq = 77,
  kDbPose = 78,
  kDbLastPose = 79,
  kDbSway = 80,
  kDbStepRoutine = 82,  // 32-bit
  kDbCount = 86,        // 16-bit: the sway leg's frames, then the replay's
  kDbCompanion = 88,    // 32-bit
  kDbBlink = 92,        // 16-bit
};

// The trail's entry k: its y word, x word, input byte and run-state byte.
uint32_t cedar_trail_entry(int k);

void cedar_double();
void cedar_double_companion();
void cedar_double_trail_fill();
void cedar_double_trail_update();
void cedar_double_trail_record();
void cedar_double_place();
void cedar_double_place_walk();
void cedar_double_place_y();
void cedar_double_fly();
void cedar_double_scroll_carry();
void cedar_double_seq_start();
// d0.w 1 when the sequence has ended (a forward step from its last index
// too: the sequences without an end mark would run into the next data).
void cedar_double_seq_step();
// d1 = a y distance: d0 = the probe point's pair, d1 = its cell's first
// word AND 0x3fff.
void cedar_double_probe();
void cedar_double_probe_a();
void cedar_double_probe_b();
void cedar_double_probe_c();
void cedar_double_sway_out();

// The replayed actions (double_replay.cpp): the sub-mode handlers by
// +66, and the step routine of the replay.
inline constexpr int kDoubleReplayModes = 6;
extern const CedarRoutine cedar_double_replay_handlers[kDoubleReplayModes];
void cedar_double_ground_act();
