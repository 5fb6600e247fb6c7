// STAND-IN for ALDER's large enemies (list B and the auxiliary list) until
// they are built: no large enemy appears.
#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"

void alder_list_b_update() {}
void alder_kind2_state_clear() {}
void alder_set_palette_colour() { wr16(WorkRamAddr(kWorkRamPalette) + 2, 0xf458); }
