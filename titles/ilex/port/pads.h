// ILEX's pad emulation: the console pad library's calls over the two pad
// buffers the port layer fills (portlayer/pad.h fills the first 8 of each
// 34-byte buffer), the input word of the frame loop, a state word per pad,
// the vibration motors and the two vibration patterns. The motors end in
// two 4-byte actuator buffers that nothing reads here; the start-up leaves
// vibration disabled on both pads and nothing enables it again, so every
// vibration request answers 0 and the motors stay idle.
//
// State word bits: 6 the library's state 6 (stable) seen; 8 the pad lost;
// 9 the actuators aligned; 10, 11 motors 0 and 1 running; 12-13 actuator
// support (0x3000 with actuators, else 0x1000); one of 15-22: 15 + the high
// nibble of the buffer's type byte.
#pragma once

#include <cstdint>

inline constexpr int32_t kIlexPadBufferBytes = 34;
inline constexpr int32_t kIlexActuatorBytes = 4;

enum : uint32_t {
  kIlexPadStable = 0x40,
  kIlexPadLost = 0x100,
  kIlexPadAligned = 0x200,
  kIlexPadMotor0 = 0x400,
  kIlexPadMotor1 = 0x800,
  kIlexPadActuators = 0x1000,
  kIlexPadBothActuators = 0x3000,
  kIlexPadTypeBits = 0x7F8000,
};

// The patterns: 3-byte steps {motor, level, frames} ended by 0xFF.
inline constexpr uint8_t kIlexVibration0[] = {0, 180, 10, 1, 160, 8, 0xFF};
inline constexpr uint8_t kIlexVibration1[] = {0, 240, 16, 1, 0, 10, 1, 100, 8, 1, 120, 8, 1, 140, 8, 1, 160, 8, 0xFF};

// Binds the pad buffers (the port layer's pad_init), hands the actuator
// buffers over, clears the state words and enables vibration on both pads.
void pad_init_ilex(uint8_t* pad0, uint8_t* pad1, uint8_t* actuators0, uint8_t* actuators1);
// Both pads' buttons, 1 = pressed: the first pad's in bits 0-15, the
// second's in 16-31; a pad whose status byte is not 0 gives 0.
uint32_t pad_read_word_ilex();
// Port 0 the first pad, any other the second: the state word's type bit.
uint32_t pad_type_flags_ilex(int32_t port);
// The vertical blank's step: nothing unless the port layer refilled the
// pads since the last step; the state words, then the motors' timers.
void pad_state_step_ilex();
// 0 when the pad has no actuator support or its vibration is disabled, else
// what the motor's start (2) or stop gives.
int32_t pad_set_vibration_ilex(int32_t port, int32_t motor, int32_t frames, int32_t level);
void pad_vibration_enable_ilex(int32_t port);
void pad_vibration_disable_ilex(int32_t port);
// Mode 0 starts pattern `pattern` (replacing a running one); mode 1 runs
// one step, only while a game is played.
void ilex_vibration_pattern(int32_t mode, int32_t pattern);

struct IlexPadState {
  uint32_t state[2] = {};
  uint32_t motors[2][2] = {};  // level << 16 | frames left (0xFFFF no limit)
  uint8_t enabled[2] = {};
  int32_t last_status[2] = {};
  uint8_t* actuators[2] = {};
  // The pattern.
  int32_t counter = 0;
  const uint8_t* step = nullptr;
  bool active = false;
};
const IlexPadState& ilex_pads();
void ilex_pads_reset_for_tests();
