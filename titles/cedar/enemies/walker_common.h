// What the walker troop's files share (enemies/walkers.h): work RAM and
// field access, the places the walkers read, the family's routine ids,
// the new walker's fields.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"

namespace cedar_walkers {

inline uint8_t W8(uint32_t at) { return rd8(cedar_wram(at)); }
inline void Set8(uint32_t at, uint32_t v) { wr8(cedar_wram(at), v); }
inline int16_t X(uint32_t o) { return int16_t(rd16(o + obj_x + 2)); }
inline int16_t Y(uint32_t o) { return int16_t(rd16(o + obj_y + 2)); }
inline void SetX(uint32_t o, int32_t v) { wr16(o + obj_x + 2, uint32_t(v)); }
inline void SetY(uint32_t o, int32_t v) { wr16(o + obj_y + 2, uint32_t(v)); }
inline int16_t ScrollX() { return int16_t(rd16(cedar_wram(kWrCameraX + 2))); }
inline int16_t ScrollY() { return int16_t(rd16(cedar_wram(kWrCameraY + 2))); }
inline int16_t PlayerX() { return int16_t(rd16(cedar_wram(kWrPlayerX))); }
inline int16_t PlayerY() { return int16_t(rd16(cedar_wram(kWrPlayerY))); }
inline int RankWord() {
  const int r = int16_t(rd16(cedar_game_record(kGrRank)));
  return r < 0 ? 0 : r;
}
// The current object's (a1) field names the family routine r.
inline void NameRoutine(uint32_t field, CedarRoutine r) { cedar_obj_set_routine(field, r); }
inline void Bits(uint32_t o, uint32_t f, uint8_t set) { wr8(o + f, rd8(o + f) | set); }
inline void ClearBits(uint32_t o, uint32_t f, uint8_t clear) { wr8(o + f, rd8(o + f) & ~uint32_t(clear)); }
inline void NextStep(uint32_t o) { wr8(o + 64, rd8(o + 64) + 1u); }

// A kind letter 'A'-'F' (else one report: the placement makes nothing).
bool KindKnown(uint32_t o);
// +70 := the step table's entry.
void Steps(uint32_t o, uint8_t entry);
// What every new walker, post and piece takes: family 0, kind 'C', d0 0,
// speeds, accelerations and +32 cleared, the frame table, the code
// cedar_walker_run with the state routine its own.
void NewWalkerFields(uint32_t o);

}  // namespace cedar_walkers
