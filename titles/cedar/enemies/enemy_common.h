// What the enemy families' routines share: the rank's table index, the
// family counters, the score award with its double under unlockable 0,
// speeds and accelerations cleared.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/objects.h"

namespace cedar_enemy {

// rank / 8 (arithmetic), kept to the tables' 16 entries.
int RankIndex();
// The family counter of `type` up or down by one (a byte).
void CountUp(uint8_t type);
void CountDown(uint8_t type);
// Score code `code` for the current player, twice while unlockable 0 is on
// (asked of UnlockableOn, the shell's IsUnlockableOn unless a test puts
// its own).
void AwardKill(uint16_t code);
extern bool (*UnlockableOn)(int32_t kind);
// A drop of the object a1 (its dropper, kept): a take of `alloc`'s pool,
// then `setup` with a1 = the new object and a2 = the dropper; nothing
// with the pool empty.
void DropFrom(CedarRoutine alloc, CedarRoutine setup);
// The current object's speeds and accelerations := 0.
void Stop(uint32_t o);
// Sets and clears bits of a byte field.
inline void SetBits(uint32_t at, uint8_t bits) { wr8(at, rd8(at) | bits); }
inline void ClearBits(uint32_t at, uint8_t bits) { wr8(at, rd8(at) & uint8_t(~bits)); }
inline int16_t I16(uint32_t at) { return int16_t(rd16(at)); }

}  // namespace cedar_enemy
