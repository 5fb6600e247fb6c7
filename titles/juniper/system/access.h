// The small accessors JUNIPER's translated routines share: bytes of the
// image, of the object at IX and of the sprite at IY, 8.8 positions made of
// an integer byte and a fraction byte kept apart, the state timer's count,
// a routine's answer in Z, and the command post with its D and E.
#pragma once

#include <cstdint>

#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_helpers.h"
#include "translatez80/z80_machine.h"

namespace jz {

inline uint8_t Rd(uint16_t a) { return z80mem.rd8(a); }
inline void Wr(uint16_t a, uint8_t v) { z80mem.wr8(a, v); }
inline uint8_t Ix(int d) { return z80mem.rd8(Z80Indexed(z80.ix, d)); }
inline void SetIx(int d, uint8_t v) { z80mem.wr8(Z80Indexed(z80.ix, d), v); }
inline uint8_t Iy(int d) { return z80mem.rd8(Z80Indexed(z80.iy, d)); }
inline void SetIy(int d, uint8_t v) { z80mem.wr8(Z80Indexed(z80.iy, d), v); }

// An 8.8 position: its integer byte at `whole`, its fraction at `fraction`.
inline uint16_t Position(uint16_t whole, uint16_t fraction) { return uint16_t(Rd(whole) << 8 | Rd(fraction)); }
inline void SetPosition(uint16_t whole, uint16_t fraction, uint16_t v) {
  Wr(whole, uint8_t(v >> 8));
  Wr(fraction, uint8_t(v));
}
// Adds an 8.8 step (wrapping at 16 bits) and returns the new position.
inline uint16_t Move(uint16_t whole, uint16_t fraction, uint16_t step) {
  const uint16_t v = uint16_t(Position(whole, fraction) + step);
  SetPosition(whole, fraction, v);
  return v;
}

// The state timer 0xE025 counts down by one; true when it reaches 0.
inline bool TimerDown() {
  const uint8_t t = uint8_t(Rd(jram::kStateTimer) - 1);
  Wr(jram::kStateTimer, t);
  return t == 0;
}

// A = v and Z set when it is 0: a routine's yes is ReportZero(0).
inline void ReportZero(uint8_t v) {
  z80.a = v;
  z80_and_a();
}

// Queues command d with argument e.
inline void Post(uint8_t d, uint8_t e) {
  z80.set_d(d);
  z80.set_e(e);
  juniper_post_command();
}

}  // namespace jz
