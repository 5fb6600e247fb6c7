// STAND-IN for ALDER's scene palette events and vertical-blank transfers
// until they are built: no transfer is requested, so none is carried out.
#include <cstring>

#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"

void alder_vblank_transfers() {}

// The 40 transfer slots and the scene-event record.
void alder_scene_state_clear() { std::memset(Mem(cpu.a5 + 0x770c), 0, 207 * 4); }
