// STAND-IN for ALDER's large enemies (list B and the auxiliary list) until
// they are built: no large enemy appears.
#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"

void alder_list_b_update() {}
uint8_t alder_boss_flags[2];

void alder_set_palette_colour() { wr16(WorkRamAddr(kWorkRamPalette) + 2, 0xf458); }
