#include "titles/kauri/core/arcade_ram.h"

#include <cstdlib>

#include "shell/system/debug_print.h"

uint8_t ArcadeRam[kArcadeBytes];

uint32_t arcade_addr(uint32_t address) {
  const uint32_t a = address & 0xFFFF;
  if (a < kArcadeBase) {
    FaultPrint("KAURI: arcade address 0x%04X lies below 0xC000; the program stops\n", unsigned(a));
    std::abort();
  }
  return a - kArcadeBase;
}
