/*
 * Decodes the raw pad buffers into a record for each port and slot, and steps vibration patterns
 * through a replaceable library of pad calls. pad_read_ports fills the records, pad_read_frame
 * builds each player's remapped buttons on top of them, and the vibration calls share the same
 * records. Starting a pattern only marks the record; pad_vib_step has to be called regularly to
 * hand the motors over and advance the steps. pad_init_buffers comes first, since it sets the
 * markers for no pattern.
 */
#include "titles/kauri/port/pads.h"

#include <cstring>

#include "shell/system/debug_print.h"

KauriPads kauri_pads;

namespace {

int32_t PortState(int32_t) { return 6; }
int32_t PortType(int32_t) { return 4; }
int32_t PortActuators(int32_t) { return 2; }
void PortSetMotors(int32_t, const uint8_t*) {}
int32_t PortSendAlign(int32_t, const uint8_t*) { return 0; }

const KauriPadLibrary* g_library = &kPortPadLibrary;
bool g_told_pattern = false;

// Pad bit -> game bit, in the order they are tested.
constexpr uint16_t kButtonTable[14][2] = {
    {0x1000, 0x1000}, {0x4000, 0x2000}, {0x8000, 0x4000}, {0x2000, 0x8000}, {0x0020, 0x0400},
    {0x0080, 0x0200}, {0x0040, 0x0100}, {0x0010, 0x0080}, {0x0004, 0x0040}, {0x0001, 0x0020},
    {0x0008, 0x0010}, {0x0002, 0x0008}, {0x0800, 0x0800}, {0x0100, 0x0004},
};

bool GoodPattern(int32_t pattern) { return pattern >= 0 && pattern < kVibPatterns; }

// The buffer's bytes as the console lays them.
void BufferBytes(int32_t port, uint8_t (&out)[34]) { std::memcpy(out, &kauri_pads.buffers[port], sizeof out); }

// A pad reporting no actuators gets 0x40 and an on/off flag. Otherwise a step drives one motor:
// the small one on or off by the level's lowest bit, the big one at the full level.
void SetMotorsFromStep(KauriPadRecord& r, int32_t pad_id, const VibStep& e) {
  if (g_library->actuators(pad_id) == 0) {
    r.small_motor = 0x40;
    r.big_motor = e.level != 0 ? 1 : 0;
  } else if (e.motor != 0) {
    r.big_motor = 0;
    r.small_motor = e.level & 1;
  } else {
    r.small_motor = 0;
    r.big_motor = e.level;
  }
}

// A looping pattern is noted as the place to come back to after a one-shot pattern; pattern 12
// wipes the note, 255 standing for none.
void Remember(KauriPadRecord& r, int32_t pattern, int32_t step) {
  if (kVibPatternTable[pattern].loop != 0) {
    r.return_pattern = int16_t(pattern);
    r.restart_step = int16_t(step);
  }
  if (pattern == 12) r.return_pattern = r.restart_step = 255;
}

// vib_state 1 waits to hand the motors over and 2 runs the steps; 0 and 3 do nothing here.
void VibStepOne(int32_t pad_id) {
  KauriPadRecord& r = pad_record(pad_id);
  if (r.vib_state == 1) {
    if (r.state == 6) {
      const uint8_t motors[2] = {r.small_motor, r.big_motor};
      g_library->set_motors(pad_id, motors);
      if (g_library->send_align(pad_id, r.align) == 1) r.vib_state = 2;
    } else if (r.state == 2) {
      const uint8_t motors[2] = {r.small_motor, r.big_motor};
      g_library->set_motors(pad_id, motors);
      r.vib_state = 2;
    }
    return;
  }
  if (r.vib_state != 2) return;
  // A duration of 255 holds the step until the timer is set anew. A duration of 3 counts down over
  // three calls and the fourth moves on.
  if (r.step_timer == 255) return;
  if (r.step_timer > 0) {
    --r.step_timer;
    return;
  }
  const VibPattern& p = kVibPatternTable[r.pattern];
  if (r.step < kVibSteps - 1 && p.steps[r.step].duration != 0) {
    pad_vib_set_level(pad_id, r.pattern, r.step + 1);
    ++r.step;
    return;
  }
  int32_t next = -1, step = 0;
  if (p.loop != 0 && GoodPattern(r.return_pattern)) {
    next = r.return_pattern;
    step = kVibPatternTable[next].restart;
  } else if (r.return_pattern == 255 || r.restart_step == 255 || !GoodPattern(r.return_pattern)) {
    pad_vib_set_level(pad_id, 12, 0);
    r.pattern = 12;
    r.step = 0;
    r.vib_state = 0;
    r.start_lock = 0;
    return;
  } else {
    // A one-shot pattern has ended over a looping one, which resumes at the step it had reached.
    next = r.return_pattern;
    step = r.restart_step;
  }
  if (step >= kVibSteps) step = 0;
  pad_vib_set_level(pad_id, next, step);
  r.pattern = int16_t(next);
  r.step = int16_t(step);
}

}  // namespace

const KauriPadLibrary kPortPadLibrary = {PortState, PortType, PortActuators, PortSetMotors, PortSendAlign};

void kauri_pad_library(const KauriPadLibrary* library) { g_library = library != nullptr ? library : &kPortPadLibrary; }

KauriPadRecord& pad_record(int32_t pad_id) { return kauri_pads.records[(pad_id >> 4) & 1][pad_id & 3]; }

void pad_init_buffers() {
  pad_init(&kauri_pads.buffers[0].head, &kauri_pads.buffers[1].head);
  for (auto& port : kauri_pads.records) {
    for (KauriPadRecord& r : port) {
      r.step = 255;
      r.restart_step = 255;
      r.pattern = 12;
      r.return_pattern = 255;
      r.vib_state = 0;
      r.start_lock = 0;
    }
  }
}

// Values 81 to 175 count as centred. Bits are cleared when pushed, as in the pad's own bytes: (0,
// 128) gives 0x7F, (128, 128) gives 0xFF.
uint8_t pad_stick_to_buttons(const uint8_t* stick) {
  uint8_t r = 0xFF;
  if (stick[0] <= 80) r &= uint8_t(~0x80);
  if (stick[1] >= 176) r &= uint8_t(~0x40);
  if (stick[0] >= 176) r &= uint8_t(~0x20);
  if (stick[1] <= 80) r &= uint8_t(~0x10);
  return r;
}

void pad_act_align_init(uint8_t* buffer, int32_t pad_id) {
  std::memset(buffer, 0xFF, 6);
  const int32_t n = g_library->actuators(pad_id);
  for (int32_t k = 0; k < n && k < 6; ++k) buffer[k] = uint8_t(k);
}

void pad_read_ports() {
  for (int32_t port = 0; port < 2; ++port) {
    uint8_t bytes[34];
    BufferBytes(port, bytes);
    const bool adapter = bytes[1] == 0x80;
    kauri_pads.adapters[port] = adapter ? 1 : 0;
    for (int32_t slot = 0; slot < 4; ++slot) {
      const int32_t id = port << 4 | slot;
      KauriPadRecord& r = pad_record(id);
      r.state = uint8_t(g_library->state(id));
      r.type = uint8_t(g_library->type(id));
      if (r.type == 5) {
        r.previous = r.current = r.edges = 0;
      } else {
        // Compares the two earlier readings before the new one is stored, so a button's edge shows
        // on the call after the one that first reads it held.
        r.edges = uint16_t(r.current & ~r.previous);
        r.previous = r.current;
        // Behind an adapter each slot has 8 bytes after a 2-byte head: slot 3 starts at 26 and its
        // last byte is 33, the end of the buffer.
        const uint8_t* data = adapter ? bytes + 2 + 8 * slot : bytes;
        uint8_t high = data[2];
        if (r.type == 7 && r.analog_mode == 1) {
          // A stick off centre replaces the four direction bits and keeps the other four; a
          // centred one leaves the direction buttons in force.
          const uint8_t directions = pad_stick_to_buttons(data + 6);
          if (directions != 0xFF) high = uint8_t((high & 0x0F) | (directions & 0xF0));
        }
        r.current = uint16_t(~(high << 8 | data[3]));
      }
      pad_act_align_init(r.align, id);
      // A pad that came back gets its actuators set up again, once.
      if (r.state == 1 && r.vib_state == 2) {
        r.refresh_done = 2;
      } else if ((r.state == 6 || r.state == 2) && r.refresh_done == 2) {
        pad_vib_refresh(id);
        r.refresh_done = 1;
      }
    }
  }
}

uint16_t pad_player_buttons(int32_t player) {
  const uint16_t current = pad_record(player != 0 ? 0x10 : 0x00).current;
  uint16_t game = 0;
  for (const auto& row : kButtonTable) {
    if (current & row[0]) game = uint16_t(game | row[1]);
  }
  return game;
}

void pad_read_frame() {
  pad_read_ports();
  for (int32_t p = 0; p < 2; ++p) {
    KauriPlayerPad& pl = kauri_pads.players[p];
    const uint16_t held = pad_player_buttons(p);
    pl.previous = pl.held;
    pl.held = held;
    // Taken from this call's reading, unlike the records' edges.
    pl.pressed = uint16_t(held & ~pl.previous);
    pl.released = uint16_t(pl.previous & ~held);
    pl.absent = pad_record(p != 0 ? 0x10 : 0x00).state != 0 ? 0 : 255;
  }
}

// Changes neither r.step nor r.pattern, so callers store those themselves; an out-of-range pattern
// or step leaves the record as it was.
void pad_vib_set_level(int32_t pad_id, int32_t pattern, int32_t step) {
  if (!GoodPattern(pattern) || step < 0 || step >= kVibSteps) return;
  KauriPadRecord& r = pad_record(pad_id);
  const VibStep& e = kVibPatternTable[pattern].steps[step];
  SetMotorsFromStep(r, pad_id, e);
  r.step_timer = e.duration;
  Remember(r, pattern, step);
}

void pad_vib_begin(int32_t pad_id, int32_t pattern) {
  if (!GoodPattern(pattern)) return;
  KauriPadRecord& r = pad_record(pad_id);
  pad_vib_set_level(pad_id, pattern, 0);
  r.step = 0;
  r.pattern = int16_t(pattern);
  r.vib_state = 1;
}

void pad_vib_start(int32_t pad_id, int32_t lock, int32_t pattern) {
  if (!GoodPattern(pattern)) {
    if (!g_told_pattern) FaultPrint("vibration: no pattern %d (0-13); nothing started\n", int(pattern));
    g_told_pattern = true;
    return;
  }
  KauriPadRecord& r = pad_record(pad_id);
  // A nonzero lock refuses later starts until VibStepOne runs out of patterns and clears it; a
  // pattern started with lock 0 can be replaced.
  if (r.start_lock != 0) return;
  r.start_lock = uint8_t(lock);
  pad_vib_begin(pad_id, pattern);
}

void pad_vib_stop(int32_t pad_id) {
  KauriPadRecord& r = pad_record(pad_id);
  r.small_motor = r.big_motor = 0;
  r.vib_state = 3;
}

// Rebuilds the motors from the step in progress without reloading its timer, then goes through
// vib_state 1 so that they are handed over again.
void pad_vib_refresh(int32_t pad_id) {
  KauriPadRecord& r = pad_record(pad_id);
  if (!GoodPattern(r.pattern) || r.step < 0 || r.step >= kVibSteps) return;
  const VibStep& e = kVibPatternTable[r.pattern].steps[r.step];
  if (r.state == 6) {
    SetMotorsFromStep(r, pad_id, e);
  } else if (r.state == 2) {
    r.small_motor = 0x40;
    r.big_motor = e.level & 1;
  }
  if (kVibPatternTable[r.pattern].loop != 0 && r.pattern != 12) {
    r.return_pattern = r.pattern;
    r.restart_step = r.step;
  } else {
    r.return_pattern = r.restart_step = 255;
  }
  r.vib_state = 1;
}

void pad_vib_step() {
  for (int32_t port = 0; port < 2; ++port) {
    for (int32_t slot = 0; slot < 4; ++slot) VibStepOne(port << 4 | slot);
  }
}

void ResetKauriPadsForTests() {
  // Leaves pattern 0 and step 0 in the records, not the 12 and 255 markers that pad_init_buffers
  // writes.
  std::memset(&kauri_pads, 0, sizeof kauri_pads);
  g_library = &kPortPadLibrary;
  g_told_pattern = false;
}
