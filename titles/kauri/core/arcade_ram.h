// KAURI's image of the arcade machine's memory from 0xC000 to 0xFFFF: the
// input ports, output registers, tile RAM, work RAM, object records and
// sprite table, addressed by the arcade program's own addresses
// (core/ram_map.h names them).
#pragma once

#include <cstdint>

inline constexpr uint32_t kArcadeBase = 0xC000;
inline constexpr uint32_t kArcadeBytes = 0x4000;

extern uint8_t ArcadeRam[kArcadeBytes];

// A break of the program's own invariants (an address below the image, a
// command, mode or sub-mode it has no routine for): named with the routine
// and the value on standard error, and the module ends with status 3.
[[noreturn]] void kauri_halt(const char* routine, const char* what, uint32_t value);

// The index of an arcade address: its low 16 bits less 0xC000. An address
// below 0xC000 is an invariant break.
// Inline: the renderers and the object code take it for every byte.
inline uint32_t arcade_addr(uint32_t address) {
  const uint32_t a = address & 0xFFFF;
  if (a < kArcadeBase) [[unlikely]] kauri_halt("arcade_addr", "an address below 0xC000:", a);
  return a - kArcadeBase;
}
inline uint8_t& arcade_byte(uint32_t address) { return ArcadeRam[arcade_addr(address)]; }

// Work-RAM words, low byte first; both bytes through the address check, so
// a word at 0xFFFF breaks the invariant at its second byte.
inline uint16_t arcade_read_word(uint32_t address) {
  return uint16_t(ArcadeRam[arcade_addr(address)] | ArcadeRam[arcade_addr(address + 1)] << 8);
}
inline void arcade_write_word(uint16_t value, uint32_t address) {
  ArcadeRam[arcade_addr(address)] = uint8_t(value);
  ArcadeRam[arcade_addr(address + 1)] = uint8_t(value >> 8);
}
