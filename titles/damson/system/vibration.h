// The controller vibration's bookkeeping: game events ask for a pattern on
// one or both pads (a code of the table below), a record per pad keeps the
// motor values and a countdown, and the frame end steps it. The motor
// values go to the port pad layer, which moves no motor here.
#pragma once

#include <cstdint>

#include "portlayer/pad.h"

// A multitap position's bytes of a pad's record.
struct VibSlot {
  uint8_t envelope;  // the envelope phase
  uint8_t motor_a;   // 0-255
  uint8_t motor_b;
  uint8_t setup_done;
  uint8_t active;
  uint8_t countdown;  // frames
  uint8_t priority;   // of the running code
  uint8_t spare[3];
};
static_assert(sizeof(VibSlot) == 10);

// One record a pad port (port 0: side 0's pad, port 16: side 1's).
struct VibrationRecord {
  uint8_t head[2];
  VibSlot slots[4];
  uint8_t tail[8];
};
static_assert(sizeof(VibrationRecord) == 50);
extern VibrationRecord vib_records[2];

// The code table: a priority, then the set for the side's own pad and the
// set for the other pad (kind 0 motor A, 1 motor B, 2 motor A and motor B
// at 1; the value; the frames).
struct VibSet {
  uint8_t kind, value, frames;
};
struct VibCode {
  uint8_t priority;
  VibSet a, b;
};
inline constexpr int kVibCodes = 10;
extern const VibCode kVibCodeTable[kVibCodes];
// The code every request becomes while a side's vitality is negative.
inline constexpr int32_t kVibKnockOut = 9;

// The skip byte: 1 skips the next request's other-pad set, 2 (a code with
// bit 7) skips it within this request.
extern uint8_t vib_skip;

// What the port pad layer answers: a pad mode (0: a pad without one), the
// pad's status (1 unplugged, 2 found, 6 ready) and whether it takes the
// actuator set-up. Fixed here; tests change them.
struct VibPadAnswers {
  int32_t mode;
  int32_t status;
  int32_t setup_accepted;
};
extern VibPadAnswers vib_pad_answers;

// Asks for `code` on the side's own pad (set A) and the other pad (set B)
// by the round's target pads; type 1 gives only the other pad's set of a
// side on both pads, type 2 only sets the skip byte. Returns the priority,
// or what the last start answered.
int32_t vib_request(int32_t side, int32_t code, int32_t type);
// Starts one pad's vibration; 1 when a slot started.
int32_t vib_pad_start(int32_t port, PadBuffer* buffer, int32_t kind, int32_t value, int32_t frames);
// A pad's step each frame (port 0 or 16).
void vib_pad_frame(int32_t port, PadBuffer* buffer);
// Set A of `code` on both pads, over running codes of lower priority.
void vib_both_start(int32_t code);
// Clears both records when either pad vibrates.
void vib_reset();
// Clears the values and flags of both records.
void vib_records_clear();
// Slot 0's set-up-done flag of a record.
inline uint8_t& vib_setup_done(int32_t record) { return vib_records[record].slots[0].setup_done; }
