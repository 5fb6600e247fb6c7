// CEDAR's pad library of the earlier console, over the port pad layer's two
// buffers: connection events once a game-loop pass, the 32-bit input word of
// both ports, the extended pad data, and the vibration motors (actuators)
// with timed commands. The handheld has one pad and no motors, so the
// library runs against the pad entries' fixed answers, with the states and
// timings the program expects.
//
// The game thread's changes of a port's state, timers and actuator block are
// made with the vertical-blank work held off: CEDAR's vertical-blank
// callback sends actuator commands too.
#pragma once

#include <cstdint>

#include "portlayer/pad.h"
#include "shell/input/pad.h"

// Bits of a port's state word.
enum : uint32_t {
  kPadStateReady = 0x40,      // 1 << status 6
  kPadStateRemoved = 0x100,
  kPadStateAligned = 0x200,
  kPadStateMotor0 = 0x400,
  kPadStateMotor1 = 0x800,
  kPadStateActuators = 0x1000,
  kPadStateSecondActuator = 0x2000,
  kPadStateKinds = 0x7F8000,  // 1 << (15 + pad kind)
};

using CedarPadEventCallback = void (*)();

// The actuator alignment (motor 0 driven by data byte 0, motor 1 by byte 1),
// and the blocks written into a port's actuator data while its pad is not
// ready.
inline constexpr uint8_t kCedarPadAlignTable[6] = {0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr uint8_t kCedarPadBlockOn[4] = {0x40, 0x01, 0x00, 0x00};
inline constexpr uint8_t kCedarPadBlockOff[4] = {0x40, 0x00, 0x00, 0x00};

void cedar_pad_lib_init(PadBuffer* buffer0, PadBuffer* buffer1, uint8_t* actuators0, uint8_t* actuators1);
void cedar_pad_lib_stop();
void cedar_pad_set_event_callback(CedarPadEventCallback callback);
// Clears `bits` of the event byte (0x01 port 0 changed, 0x10 port 1) and
// returns what remains.
uint32_t cedar_pad_take_events(uint32_t bits);
// Any non-zero low byte of `port` is port 1.
void cedar_pad_actuator_enable(int32_t port);
void cedar_pad_actuator_disable(int32_t port);
// A timed command for `motor` of `port`: `frames` (0xFFFF: until stopped)
// at `level` (0 stops it). 0 when refused, else the motor handler's result.
int cedar_pad_set_actuator(int32_t port, int32_t motor, int32_t frames, int32_t level);
// Once a game-loop pass: the event byte.
uint32_t cedar_pad_update();
uint32_t cedar_pad_state_word(int32_t port);
uint32_t cedar_pad_type_bits(int32_t port);
// Both ports' buttons, held = 1: port 0 in the low half, port 1 in the high.
uint32_t cedar_pad_read_word();
// The extended data of port 0x00 or 0x10 by its pad kind, or by `kind`; -1
// for any other port.
int32_t cedar_pad_ext_data(int32_t port);
int32_t cedar_pad_ext_data_as(int32_t port, int32_t kind);
// The actuator timers of a port: level << 16 | frames left.
uint32_t cedar_pad_motor_timer(int32_t port, int32_t motor);

// The status query the update asks of each port: the pad entry's fixed
// answer (6, ready) unless a test scripts another. Null puts it back.
void cedar_pad_set_status_query(int (*query)(int32_t port));

// The motor handlers.
int cedar_pad_motor_on(int32_t port, int32_t motor);
int cedar_pad_motor_off(int32_t port, int32_t motor);

// The program's name for the layer's pad_is_pressed.
inline bool cedar_pad_any_pressed(int32_t port, uint32_t mask) { return pad_is_pressed(port, mask); }
// The shell menus' hold masks (HoldInputUntilReleased, ClearInputHold).
inline void cedar_pad_flag_set(uint32_t mask, int32_t player) { HoldInputUntilReleased(mask, player); }
inline void cedar_pad_flag_clear(int32_t player) { ClearInputHold(player); }
