// What the step stage's routines share: signed reads, the 16-bit window
// test of the carriers, moves by a speed, the pool-F scan and the family
// counters.
#pragma once

#include <cstdint>

#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"

namespace cedar_stage {

inline int16_t I16(uint32_t at) { return int16_t(rd16(at)); }
inline int16_t X(uint32_t o) { return I16(o + kObjX + 2); }
inline int16_t Y(uint32_t o) { return I16(o + kObjY + 2); }
inline int16_t PlayerCopyX() { return I16(cedar_wram(kWrPlayerX)); }
inline int16_t PlayerCopyY() { return I16(cedar_wram(kWrPlayerY)); }
inline uint8_t AirState() { return rd8(cedar_wram(kWrPlayerMotion)); }

// d lies in -w.lo .. +w.hi, tested as the unsigned 16-bit d + lo <= lo + hi.
inline bool In(int32_t d, Window w) { return uint16_t(d + w.lo) <= uint16_t(w.lo + w.hi); }
// |d| <= r on 16-bit words.
inline bool Near(int32_t d, int16_t r) { return In(d, Window{r, r}); }

// The 32-bit coordinate at `at` moved by a speed (speed x 256).
inline void MoveBy(uint32_t at, int16_t speed) { wr32(at, rd32(at) + uint32_t(int32_t(speed) * 256)); }
inline void MoveObject(uint32_t o, int16_t sx, int16_t sy) {
  MoveBy(o + kObjX, sx);
  MoveBy(o + kObjY, sy);
}

inline void CountType(uint8_t type, int step) {
  wr8(cedar_type_count(type), uint32_t(rd8(cedar_type_count(type)) + step));
}

// Pool F's objects as the carriers walk them: counted while any of run
// flags 0, 3 and 4 is set, up to the used count (and never past the
// array's 18 slots); `examine` gets those with bit 0.
template <typename F>
void ScanPoolF(F&& examine) {
  const uint32_t used = rd8(cedar_wram(kCedarPoolFUsed));
  uint32_t seen = 0;
  for (uint32_t k = 0; k < kCedarPoolFCount && seen < used; ++k) {
    const uint32_t f = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * k);
    const uint8_t state = rd8(f + kObjState);
    if (!(state & (kObjActive | kObjRetiring | kObjNextPass))) continue;
    ++seen;
    if (state & kObjActive) examine(f);
  }
}

// Sub-kind s in a kind's mask (bit 7 standing for 8 and above).
inline bool SubKindIn(uint8_t mask, uint8_t s) { return (mask >> (s < 8 ? s : 7)) & 1; }

// The game record's player routine := the struck routine.
void StrikePlayer();

// The carriers' steps over a kind's constants, the current object (a1)
// the carrier: what cedar_step_ride and the others run for its type.
void RideStep(const CarrierKind& k);
void Rider2Step(const CarrierKind& k);
void CarryStep(const CarrierKind& k);
void Release(const CarrierKind& k, uint32_t carrier);
void RetireStep(const CarrierKind& k);

}  // namespace cedar_stage
