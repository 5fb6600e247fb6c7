// Short accessors of the player's routines over a1 = the player: his
// record's bytes and words, work RAM, the posture and the frame's input.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/players/mode_actions.h"

namespace cedar_players::plr {

inline uint32_t P() { return cedar_cpu.a1; }
inline uint8_t B(uint32_t f) { return rd8(P() + f); }
inline void SetB(uint32_t f, uint32_t v) { wr8(P() + f, v); }
inline int16_t W(uint32_t f) { return int16_t(rd16(P() + f)); }
inline void SetW(uint32_t f, int32_t v) { wr16(P() + f, uint16_t(v)); }
inline uint32_t Wram(uint32_t at) { return cedar_wram(at); }
inline void Posture(uint8_t v) { wr8(cedar_wram(kWrPlayerPose), v); }
inline uint8_t Input() { return rd8(cedar_wram(kWrPlayerInput)); }

}  // namespace cedar_players::plr
