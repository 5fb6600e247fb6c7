// KAURI's image of the arcade machine's memory from 0xC000 to 0xFFFF: the
// input ports, output registers, tile RAM, work RAM, object records and
// sprite table, addressed by the arcade program's own addresses.
#pragma once

#include <cstdint>

inline constexpr uint32_t kArcadeBase = 0xC000;
inline constexpr uint32_t kArcadeBytes = 0x4000;

extern uint8_t ArcadeRam[kArcadeBytes];

// The index of an arcade address: its low 16 bits less 0xC000. An address
// below 0xC000 is a break of the program's own invariants: it stops there.
uint32_t arcade_addr(uint32_t address);
inline uint8_t& arcade_byte(uint32_t address) { return ArcadeRam[arcade_addr(address)]; }
