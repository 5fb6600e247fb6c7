// KAURI's pads: the two console-format pad buffers turned each frame into
// eight pad records (two ports of four slots; pad id port << 4 | slot) and
// two player records with held, pressed and released buttons in the game's
// bit layout, and timed vibration patterns on each slot's actuators.
//
// The earlier console's pad queries and actuator calls are entries of a
// table (KauriPadLibrary): the port's answer the pad state 6 and type 4 (so
// the analog path never runs), two actuators, and 0 from the actuator
// calls; tests put a scripted pad library in their place.
#pragma once

#include <cstdint>

#include "portlayer/pad.h"

struct KauriPadLibrary {
  int32_t (*state)(int32_t pad_id);           // 6 stable, 2 ready, 1 finding out, 0 none
  int32_t (*type)(int32_t pad_id);            // 4 plain, 5 none, 7 analog
  int32_t (*actuators)(int32_t pad_id);       // the actuator count
  void (*set_motors)(int32_t pad_id, const uint8_t* values);  // the two motor values
  int32_t (*send_align)(int32_t pad_id, const uint8_t* align);  // 1 when done
};
extern const KauriPadLibrary kPortPadLibrary;
// The table the layer calls (null: the port's).
void kauri_pad_library(const KauriPadLibrary* library);

struct KauriPadRecord {
  uint16_t previous, current, edges;
  uint8_t state, type;
  int16_t analog_mode;
  uint8_t small_motor, big_motor;
  uint8_t step_timer;
  int16_t step, restart_step, pattern, return_pattern;
  uint8_t vib_state;  // 0 off, 1 starting, 2 running, 3 stopped by request
  uint8_t start_lock;
  uint8_t align[6];
  uint8_t refresh_done;
  uint8_t last_state;  // the state the query gave last (to see a pad come back)
};

struct KauriPlayerPad {
  uint8_t absent;  // 255 while the pad's state is 0
  uint16_t held, previous, pressed, released;
};

// The console's 34-byte buffer: the part the pad layer fills, then the
// slots of a multi-pad adapter ({status, type, two button bytes, four stick
// bytes} each, from byte 2).
struct KauriPadBuffer {
  PadBuffer head;
  uint8_t rest[26];
};
static_assert(sizeof(KauriPadBuffer) == 34);

struct KauriPads {
  KauriPadBuffer buffers[2];  // one after the other
  KauriPadRecord records[2][4];
  KauriPlayerPad players[2];
  uint8_t adapters[2];  // a multi-pad adapter on the port at the last read
};
extern KauriPads kauri_pads;

KauriPadRecord& pad_record(int32_t pad_id);

void pad_init_buffers();
void pad_read_frame();
void pad_read_ports();
uint16_t pad_player_buttons(int32_t player);
uint8_t pad_stick_to_buttons(const uint8_t* stick);
void pad_act_align_init(uint8_t* buffer, int32_t pad_id);

// The vibration patterns: 14 rows of {loop flag, restart step, 32 steps of
// {motor, level, duration}}.
inline constexpr int32_t kVibPatterns = 14;
inline constexpr int32_t kVibSteps = 32;
struct VibStep {
  uint8_t motor, level, duration;
};
struct VibPattern {
  uint8_t loop, restart;
  VibStep steps[kVibSteps];
};
static_assert(sizeof(VibPattern) == 98);
extern const VibPattern kVibPatternTable[kVibPatterns];

// A pattern outside 0-13 is refused (nothing changes; reported once).
void pad_vib_start(int32_t pad_id, int32_t lock, int32_t pattern);
void pad_vib_begin(int32_t pad_id, int32_t pattern);
void pad_vib_set_level(int32_t pad_id, int32_t pattern, int32_t step);
void pad_vib_stop(int32_t pad_id);
void pad_vib_refresh(int32_t pad_id);
void pad_vib_step();

// Records and players back to zero, the port's library (tests).
void ResetKauriPadsForTests();
