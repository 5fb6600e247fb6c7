// Character 3's charge command readers (ASPEN and DAMSON form): hold a
// direction for the charge time, release it, then within the release window
// the go direction (toward alone for the punch command, up for the kick
// command) and a button of the reader's kind. The strength window after the
// go frame lets a strong button count for 8 frames, a medium one for 10 and
// a weak one for 12. The caller refuses a completed command (a shot in
// flight, the player blocked) by counting the window down.
#pragma once

#include <cstdint>

struct C3Reader {
  uint8_t step, charge, window, tick, stage;
};

struct C3ReaderInput {
  bool charging;        // the charge direction is held
  bool go;              // the go direction is found
  uint8_t pressed;      // the reader's buttons newly pressed
  uint8_t released;     // the reader's buttons released
};

// The buttons of a reader's kind: the weak and medium bits, the rest strong.
struct C3ButtonBits {
  uint8_t weak, medium;
};
constexpr C3ButtonBits kC3PunchBits{0x80, 0x10}, kC3KickBits{0x40, 0x20};

// The charge times of ASPEN and NORMAL by the round's charge level (0-3).
uint8_t c3_charge_time(uint8_t charge_level);
// DAMSON's charge times are constants.
constexpr uint8_t kC3DamsonPunchCharge = 60, kC3DamsonKickCharge = 65;

// One frame of a reader. Returns the strength (0-2) of a completed command
// for the caller's start test, or -1. `rand` is drawn only on the release
// frame, for the release window.
int8_t c3_reader_step(C3Reader& r, const C3ReaderInput& in, C3ButtonBits bits, uint8_t charge_time,
                      uint8_t (*rand)());
// A frame of the window without a usable button, or a refused command.
void c3_reader_count_down(C3Reader& r);
