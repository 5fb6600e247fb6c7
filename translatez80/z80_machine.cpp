// The register record of the module; the title defines its image.
#include "translatez80/z80_machine.h"

Z80Cpu z80;
