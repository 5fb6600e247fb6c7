/*
 * Holds the arcade memory image and the fatal stop for broken invariants.
 */
#include "titles/kauri/core/arcade_ram.h"

#include "platform/kern.h"

uint8_t ArcadeRam[kArcadeBytes];

// The value is printed in hexadecimal, so command 17 appears as 0x11.
void kauri_halt(const char* routine, const char* what, uint32_t value) {
  pf::kern::Fatal("KAURI: %s: %s 0x%X; the program stops", routine, what, unsigned(value));
}
