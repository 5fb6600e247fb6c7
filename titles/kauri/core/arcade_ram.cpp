#include "titles/kauri/core/arcade_ram.h"

#include "platform/kern.h"

uint8_t ArcadeRam[kArcadeBytes];

void kauri_halt(const char* routine, const char* what, uint32_t value) {
  pf::kern::Fatal("KAURI: %s: %s 0x%X; the program stops", routine, what, unsigned(value));
}

uint32_t arcade_addr(uint32_t address) {
  const uint32_t a = address & 0xFFFF;
  if (a < kArcadeBase) kauri_halt("arcade_addr", "an address below 0xC000:", a);
  return a - kArcadeBase;
}

uint16_t arcade_read_word(uint32_t address) {
  return uint16_t(ArcadeRam[arcade_addr(address)] | ArcadeRam[arcade_addr(address + 1)] << 8);
}

void arcade_write_word(uint16_t value, uint32_t address) {
  ArcadeRam[arcade_addr(address)] = uint8_t(value);
  ArcadeRam[arcade_addr(address + 1)] = uint8_t(value >> 8);
}
