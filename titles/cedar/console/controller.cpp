/*
 * Tracks two pad ports and turns each pass's status answers into state words, event bits and
 * actuator bytes. cedar_pad_lib_init has to run first, because it clears the shared g_pad and
 * hands each port its pad buffer and actuator bytes. cedar_pad_update then drives everything: it
 * asks for both statuses, rebuilds the states that changed, and counts down the motor timers.
 * Motor commands store a timer and go through the same on and off handlers that the update uses to
 * stop motors. The input readers work straight from the pad buffers and do not depend on the state
 * word.
 */
#include "titles/cedar/console/controller.h"

#include "platform/byte_order.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/console/vblank_hold.h"

namespace {

struct Port {
  PadBuffer* buffer = nullptr;
  uint8_t* actuators = nullptr;  // 4 bytes: the motors' levels, then the fixed blocks' bytes
  uint32_t state = 0;
  uint8_t enabled = 0;
  uint32_t timers[2] = {0, 0};  // level << 16 | frames left
  // The answer of the previous pass, which UpdatePort compares with the new one to skip an
  // unchanged port.
  int32_t last_status = 0;
};

struct Library {
  Port ports[2];
  // Bits collect here across passes until cedar_pad_take_events clears them; the update returns
  // them without clearing.
  uint32_t events = 0;
  CedarPadEventCallback callback = nullptr;
};
Library g_pad;

constexpr int32_t kStatusReady = 6;
constexpr int32_t kStatusFound = 2;
constexpr int kAnalogKind = 7;
constexpr uint32_t kTimerForever = 0xFFFF;
constexpr uint32_t kEventBits[2] = {0x01, 0x10};

void EmptyEvents() {}

int FixedStatus(int32_t) { return PadStatusStub(); }
// Lives outside g_pad, so a new cedar_pad_lib_init keeps a scripted query. The setter swaps null
// for FixedStatus, which lets the update call it unchecked.
int (*g_status_query)(int32_t port) = FixedStatus;

// Port 0x00 is port 0; any other low byte is port 1.
int PortIndex(int32_t port) { return (port & 0xFF) != 0 ? 1 : 0; }
int MotorIndex(int32_t motor) { return motor == 0 ? 0 : 1; }
uint32_t MotorBit(int32_t motor) { return motor == 0 ? kPadStateMotor0 : kPadStateMotor1; }

int Kind(const PadBuffer* b) { return b != nullptr ? b->type >> 4 : 0; }
// Kind 7 gives bit 22 (0x400000) and kind 0 bit 15 (0x8000), the two ends of kPadStateKinds.
uint32_t KindBit(int kind) { return 1u << (15 + kind); }

void WriteBlock(Port& p, const uint8_t (&block)[4]) {
  if (p.actuators == nullptr) return;
  for (int i = 0; i < 4; ++i) p.actuators[i] = block[i];
}

// The index 0 or 1 can be passed where 0x00 or 0x10 is also accepted, because PortIndex maps any
// non-zero low byte to 1.
void MotorsOff(int port) {
  cedar_pad_motor_off(port, 0);
  cedar_pad_motor_off(port, 1);
}

// Runs down the timers of motors whose state bit is set. A command of 2 frames goes 2, 1, 0 over
// two passes and the motor is stopped on the third.
void StepTimers(int port) {
  Port& p = g_pad.ports[port];
  for (int motor = 0; motor < 2; ++motor) {
    if (!(p.state & MotorBit(motor))) continue;
    uint32_t& t = p.timers[motor];
    const uint32_t frames = t & 0xFFFF;
    if (frames == kTimerForever) continue;
    if (frames > 0) {
      // The frame half is above zero here, so the decrement cannot borrow from the level in the
      // upper half.
      --t;
      continue;
    }
    p.state &= ~MotorBit(motor);
    t = 0;
    cedar_pad_motor_off(port, motor);
  }
}

// Works out a port's new state from its status answer; the caller must still hold the old answer
// in last_status.
void UpdatePort(int port, int32_t answer) {
  Port& p = g_pad.ports[port];
  const int kind = Kind(p.buffer);
  if (answer == 0) {
    p.state |= kPadStateRemoved;
    g_pad.events |= kEventBits[port];
    p.state &= ~kPadStateAligned;
    MotorsOff(port);
    // Runs inside the update's vertical-blank hold, before this port's state is rebuilt.
    if (g_pad.callback != nullptr) g_pad.callback();
  }
  // Nothing changed: the state stays as it is, with its motor bits, so running timers go on.
  if (answer == p.last_status && (p.state & KindBit(kind))) return;
  if (!(p.state & KindBit(kind))) {
    MotorsOff(port);
    // Clears the status, removed and aligned bits, so the rebuild below cannot carry the alignment
    // over to a pad of another kind.
    p.state &= ~0x3FFu;
  }
  // The motor bits are dropped here, which also ends their timers, since StepTimers skips a motor
  // without its bit. Answer 6 with kind 7 gives 0x400040 before the actuator bits.
  p.state = (1u << answer) | KindBit(kind) | (p.state & kPadStateAligned);
  if (answer == kStatusReady || (answer == kStatusFound && (p.state & KindBit(kAnalogKind)))) {
    p.state |= PadTypeStub() != 0 ? kPadStateActuators | kPadStateSecondActuator : kPadStateActuators;
    // Aligning the motors with kCedarPadAlignTable answers done at once.
    if ((answer & 6) && !(p.state & kPadStateAligned) && ReturnOne() != 0) p.state |= kPadStateAligned;
  }
}

uint32_t PortWord(const PadBuffer* b) {
  // Buttons are active low, so all ones means nothing held; cedar_pad_read_word inverts this to 0.
  if (b == nullptr || b->status != 0) return 0xFFFF;
  return uint32_t(b->buttons_high) << 8 | b->buttons_low;
}

uint32_t BigEndianData(const PadBuffer* b) {
  return pf::Be32(b->analog);
}

}  // namespace

void cedar_pad_lib_init(PadBuffer* buffer0, PadBuffer* buffer1, uint8_t* actuators0, uint8_t* actuators1) {
  pad_init(buffer0, buffer1);
  cedar_pad_start_stub();
  cedar_pad_act_block_stub(0x00, actuators0, 4);
  cedar_pad_act_block_stub(0x10, actuators1, 4);
  CedarVblankHold hold;
  g_pad = Library{};
  g_pad.callback = EmptyEvents;
  g_pad.ports[0].buffer = buffer0;
  g_pad.ports[1].buffer = buffer1;
  g_pad.ports[0].actuators = actuators0;
  g_pad.ports[1].actuators = actuators1;
  g_pad.ports[0].enabled = g_pad.ports[1].enabled = 1;
}

void cedar_pad_set_status_query(int (*query)(int32_t port)) { g_status_query = query != nullptr ? query : FixedStatus; }

void cedar_pad_lib_stop() { cedar_pad_stop_stub(); }

void cedar_pad_set_event_callback(CedarPadEventCallback callback) { g_pad.callback = callback; }

uint32_t cedar_pad_take_events(uint32_t bits) {
  g_pad.events &= ~bits;
  return g_pad.events;
}

void cedar_pad_actuator_enable(int32_t port) { g_pad.ports[PortIndex(port)].enabled = 1; }
void cedar_pad_actuator_disable(int32_t port) { g_pad.ports[PortIndex(port)].enabled = 0; }

int cedar_pad_set_actuator(int32_t port, int32_t motor, int32_t frames, int32_t level) {
  const int index = PortIndex(port);
  CedarVblankHold hold;
  Port& p = g_pad.ports[index];
  if (!(p.state & (kPadStateActuators | kPadStateSecondActuator)) || p.enabled == 0) return 0;
  // Must be stored before the motor is switched on, because cedar_pad_motor_on takes motor 1's
  // level from the timer. Level 0x80 for 30 frames is stored as 0x80001E.
  p.timers[MotorIndex(motor)] = (uint32_t(level) & 0xFF) << 16 | (uint32_t(frames) & 0xFFFF);
  p.state |= MotorBit(motor);
  return level == 0 ? cedar_pad_motor_off(index, motor) : cedar_pad_motor_on(index, motor);
}

int cedar_pad_motor_on(int32_t port, int32_t motor) {
  Port& p = g_pad.ports[PortIndex(port)];
  if (!(p.state & kPadStateReady)) {
    WriteBlock(p, kCedarPadBlockOn);
    return 1;
  }
  const int m = MotorIndex(motor);
  // Motor 0 is only on or off, so its level is ignored; motor 1 gets the level byte of its timer.
  if (p.actuators != nullptr) p.actuators[m] = m == 0 ? 1 : uint8_t(p.timers[m] >> 16);
  return 2;
}

int cedar_pad_motor_off(int32_t port, int32_t motor) {
  const int index = PortIndex(port);
  Port& p = g_pad.ports[index];
  if (!(p.state & kPadStateReady)) WriteBlock(p, kCedarPadBlockOff);
  else if (p.actuators != nullptr) p.actuators[MotorIndex(motor)] = 0;
  return index;
}

uint32_t cedar_pad_update() {
  // Without a pending pad pass the timers do not advance either, so frames count handled passes,
  // not calls.
  if (PadTakePending() == 0) return g_pad.events;
  const int32_t answers[2] = {g_status_query(0x00), g_status_query(0x10)};
  CedarVblankHold hold;
  for (int port = 0; port < 2; ++port) UpdatePort(port, answers[port]);
  // Recorded only after both ports have been compared with their old answers.
  for (int port = 0; port < 2; ++port) g_pad.ports[port].last_status = answers[port];
  for (int port = 0; port < 2; ++port) StepTimers(port);
  return g_pad.events;
}

uint32_t cedar_pad_state_word(int32_t port) { return g_pad.ports[PortIndex(port)].state; }

uint32_t cedar_pad_type_bits(int32_t port) { return cedar_pad_state_word(port) & kPadStateKinds; }

uint32_t cedar_pad_read_word() {
  return ~(PortWord(g_pad.ports[1].buffer) << 16 | PortWord(g_pad.ports[0].buffer));
}

int32_t cedar_pad_ext_data(int32_t port) {
  if (port != 0x00 && port != 0x10) return -1;
  const PadBuffer* b = g_pad.ports[PortIndex(port)].buffer;
  return cedar_pad_ext_data_as(port, b != nullptr ? (b->type >> 4) & 7 : 0);
}

int32_t cedar_pad_ext_data_as(int32_t port, int32_t kind) {
  if (port != 0x00 && port != 0x10) return -1;
  const PadBuffer* b = g_pad.ports[PortIndex(port)].buffer;
  if (b == nullptr) return 0;
  const bool valid = b->status == 0;
  switch (kind) {
    case 1:
      // Bytes 0x12 and 0x34 give 0x1234FFFF: the low half is filled with ones, and the sum stays
      // below bit 24, so it never disturbs the first byte.
      return valid ? int32_t(uint32_t(b->analog[0]) << 24 | ((uint32_t(b->analog[1]) << 16) + 0xFFFF)) : 0xFFFF;
    case 2: return int32_t(valid ? BigEndianData(b) : 0x80000000u);
    case 5:
    // Without valid data each of the four bytes reads 0x80, the middle of its range.
    case 7: return int32_t(valid ? BigEndianData(b) : 0x80808080u);
    case 6: return valid ? int32_t(BigEndianData(b)) : 0;
    default: return 0;  // kinds 0, 3 and 4 carry no extended data
  }
}

uint32_t cedar_pad_motor_timer(int32_t port, int32_t motor) { return g_pad.ports[PortIndex(port)].timers[MotorIndex(motor)]; }
