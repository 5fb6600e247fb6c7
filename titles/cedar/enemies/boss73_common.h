// What the type-73 boss's routines share: the boss block's places, the
// family counters, the scripts' loads and steps.
#pragma once

#include <cstdint>

#include "titles/cedar/data/boss_data.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace cedar_boss {

inline int16_t I16(uint32_t at) { return int16_t(rd16(at)); }
inline int16_t X(uint32_t o) { return I16(o + kObjX + 2); }
inline int16_t Y(uint32_t o) { return I16(o + kObjY + 2); }
inline void Place(uint32_t o, int16_t x, int16_t y) {
  wr16(o + kObjX + 2, uint32_t(x));
  wr16(o + kObjY + 2, uint32_t(y));
}
inline uint8_t Block(uint32_t at) { return uint8_t(rd8(cedar_wram(at))); }
inline void SetBlock(uint32_t at, uint32_t v) { wr8(cedar_wram(at), v); }
inline uint32_t Part(uint32_t at) { return rd32(cedar_wram(at)); }
inline bool Finished() { return Block(kWrFinished) != 0; }
inline bool Destroyed() { return Block(kWrDestroyed) != 0; }
inline void Count(uint8_t type, int step) { wr8(cedar_type_count(type), uint32_t(rd8(cedar_type_count(type)) + step)); }
inline void NextState(uint32_t o) { wr8(o + kObjStep, rd8(o + kObjStep) + 2u); }
inline uint8_t Tick(uint32_t o) {
  const uint8_t t = rd8(o + kObjCountdown) - 1u;
  wr8(o + kObjCountdown, t);
  return t;
}
// The script loaded and restarted (the second stepper).
inline void Load(uint32_t o, const uint8_t* script) {
  wr32(o + kObjScript, Addr(script));
  cedar_cpu.a1 = o;
  cedar_anim2_restart();
  cedar_cpu.a1 = o;
}
inline void StepAndDraw(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_anim2_step();
  cedar_cpu.a1 = o;
  cedar_obj_draw();
  cedar_cpu.a1 = o;
}
// A random nibble of channel 0 or 2.
inline uint8_t Nibble(bool channel2) {
  if (channel2) {
    cedar_rand_chan2();
  } else {
    cedar_rand_chan0();
  }
  return uint8_t(cedar_cpu.d0 & 15);
}
inline bool Bit(uint16_t mask, uint8_t n) { return (mask >> (n & 15)) & 1; }
// The part's common set-up fields: +8, +10, +38, +60, +48 and the counter.
void PartCommon(uint32_t o);
// A debris, muzzle or shot's end: its counter and its pool's free routine.
void RetireToPool(uint32_t o, uint8_t type);

}  // namespace cedar_boss
