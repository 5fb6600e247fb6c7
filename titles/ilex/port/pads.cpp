/*
 * Keeps a state word and two motor timers per pad and turns the raw pad buffers into the input
 * word. pad_init_ilex has to come first, since it binds the buffers the rest reads. After that
 * pad_state_step_ilex refreshes the state words, which decide whether a vibration request is
 * accepted, and counts the motors down.
 */
#include "titles/ilex/port/pads.h"

#include <cstring>

#include "portlayer/pad.h"
#include "shell/input/pad.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"

namespace {

IlexPadState g_pads;
PadBuffer* g_buffers[2] = {nullptr, nullptr};

constexpr int32_t kStable = 6;
constexpr int32_t kFound = 2;
constexpr uint32_t kNoLimit = 0xFFFF;
constexpr uint32_t kLastTypeBit = 0x400000;  // bit 22
constexpr uint8_t kActuatorDefaults[4] = {0, 0, 0, 0};

int Pad(int32_t port) { return port == 0 ? 0 : 1; }
uint32_t MotorBit(int32_t motor) { return motor == 0 ? kIlexPadMotor0 : kIlexPadMotor1; }

// Type byte 0x41 has high nibble 4 and gives bit 19; an unbound buffer counts as type 0 and gives
// bit 15.
uint32_t TypeBit(int pad) {
  const PadBuffer* b = g_buffers[pad];
  return 1u << (15 + ((b != nullptr ? b->type : 0) >> 4));
}

void WriteDefaults(int pad) {
  if (g_pads.actuators[pad] != nullptr) std::memcpy(g_pads.actuators[pad], kActuatorDefaults, 4);
}

// A motor's start or stop into the actuator buffer: 2 with the stable state
// seen, else 1 (the buffer gets its defaults).
int32_t Drive(int pad, int32_t motor, int32_t level) {
  if (!(g_pads.state[pad] & kIlexPadStable)) {
    WriteDefaults(pad);
    return 1;
  }
  if (g_pads.actuators[pad] != nullptr) {
    // Motor 0 is only on or off, so level 180 is stored as 1; motor 1 stores the level itself, 160
    // as 160.
    g_pads.actuators[pad][motor == 0 ? 0 : 1] = uint8_t(level == 0 ? 0 : motor == 0 ? 1 : level);
  }
  return 2;
}

void StopMotors(int pad) {
  for (int32_t motor = 0; motor < 2; ++motor) Drive(pad, motor, 0);
}

void UpdateState(int pad) {
  uint32_t& s = g_pads.state[pad];
  const int32_t status = PadStatusStub();
  const uint32_t type = TypeBit(pad);
  if (status == 0) {
    s = (s | kIlexPadLost) & ~kIlexPadAligned;
    StopMotors(pad);
  }
  // Nothing is rebuilt while status and type both stay the same, so the actuator bits found
  // earlier remain.
  if (status == g_pads.last_status[pad] && (s & type)) return;
  g_pads.last_status[pad] = status;
  if (!(s & type)) {
    StopMotors(pad);
    // This also clears kIlexPadAligned, so a new pad type has to be aligned again.
    s &= ~0x3FFu;
  }
  // Status 6 sets 1 << 6 = 0x40, which is kIlexPadStable. The actuator bits drop out here and are
  // worked out again below.
  s = type | (1u << status) | (s & kIlexPadAligned);
  if (status == kStable || (status == kFound && (s & kLastTypeBit))) {
    s |= PadTypeStub() != 0 ? kIlexPadBothActuators : kIlexPadActuators;
    if ((status & 6) && !(s & kIlexPadAligned) && ReturnOne() != 0) s |= kIlexPadAligned;
  }
}

void StepTimers(int pad) {
  for (int32_t motor = 0; motor < 2; ++motor) {
    uint32_t& word = g_pads.motors[pad][motor];
    if (!(g_pads.state[pad] & MotorBit(motor)) || (word & 0xFFFF) == kNoLimit) continue;
    // Only the low half counts: level 160 for 8 frames is 0x00A00008 and stops the motor on the
    // eighth step.
    if ((--word & 0xFFFF) != 0) continue;
    g_pads.state[pad] &= ~MotorBit(motor);
    word = 0;
    Drive(pad, motor, 0);
  }
}

}  // namespace

void pad_init_ilex(uint8_t* pad0, uint8_t* pad1, uint8_t* actuators0, uint8_t* actuators1) {
  // The port layer fills each buffer's first 8 bytes.
  g_buffers[0] = reinterpret_cast<PadBuffer*>(pad0);
  g_buffers[1] = reinterpret_cast<PadBuffer*>(pad1);
  pad_init(g_buffers[0], g_buffers[1]);
  // Wipes the whole record, so the actuator pointers and the enable flags have to be set after it.
  g_pads = IlexPadState{};
  g_pads.actuators[0] = actuators0;
  g_pads.actuators[1] = actuators1;
  g_pads.enabled[0] = g_pads.enabled[1] = 1;
}

uint32_t pad_read_word_ilex() {
  uint32_t word = 0;
  for (int pad = 0; pad < 2; ++pad) {
    const PadBuffer* b = g_buffers[pad];
    if (b == nullptr || b->status != 0) continue;
    // The buffer holds 0 for a pressed button: high 0xF7 and low 0xFF invert to 0x0800, which the
    // second pad shifts to 0x08000000.
    const uint32_t held = ~(uint32_t(b->buttons_high) << 8 | b->buttons_low) & 0xFFFF;
    word |= held << (16 * pad);
  }
  return word;
}

uint32_t pad_type_flags_ilex(int32_t port) { return g_pads.state[Pad(port)] & kIlexPadTypeBits; }

void pad_state_step_ilex() {
  if (!pad_take_refresh()) return;
  for (int pad = 0; pad < 2; ++pad) UpdateState(pad);
  for (int pad = 0; pad < 2; ++pad) StepTimers(pad);
}

int32_t pad_set_vibration_ilex(int32_t port, int32_t motor, int32_t frames, int32_t level) {
  const int pad = Pad(port);
  const int32_t m = motor == 0 ? 0 : 1;
  if (!(g_pads.state[pad] & kIlexPadBothActuators) || g_pads.enabled[pad] == 0) return 0;
  g_pads.motors[pad][m] = uint32_t(level) << 16 | (uint32_t(frames) & 0xFFFF);
  g_pads.state[pad] |= MotorBit(m);
  return Drive(pad, m, level);
}

void pad_vibration_enable_ilex(int32_t port) { g_pads.enabled[Pad(port)] = 1; }
void pad_vibration_disable_ilex(int32_t port) { g_pads.enabled[Pad(port)] = 0; }

void ilex_vibration_pattern(int32_t mode, int32_t pattern) {
  IlexPadState& p = g_pads;
  if (mode == 0) {
    // A count of 1 lets the first step fire on the next mode 1 call made during a game.
    p.counter = 1;
    p.step = pattern == 0 ? kIlexVibration0 : kIlexVibration1;
    p.active = true;
    return;
  }
  if (ilex_rd8(ilexmap::kInGame) == 0 || !p.active) return;
  // Tested before the countdown, so the pattern ends on the call after its last step, and that
  // step's motor runs out on its own timer.
  if (p.step[0] == 0xFF) {
    p.active = false;
    return;
  }
  if (--p.counter != 0) return;
  // Steps store the level before the frames, so the two are swapped for the call. In pattern 0
  // motor 0 gets level 180 for 10 frames, and motor 1 follows ten calls later.
  pad_set_vibration_ilex(ilex_rd8(ilexmap::kPlayerNo) * 16, p.step[0], p.step[2], p.step[1]);
  p.counter = p.step[2];
  p.step += 3;
}

const IlexPadState& ilex_pads() { return g_pads; }

void ilex_pads_reset_for_tests() {
  g_pads = IlexPadState{};
  g_buffers[0] = g_buffers[1] = nullptr;
}
