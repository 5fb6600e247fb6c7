// Stand-in for two routines the players' objects call before the parts
// that own them land: the stage's background collision (nothing pushes;
// d0 = 0) and the marker that stands over a free mount (not shown).
#include "titles/birch/birch.h"
#include "titles/birch/players/mount.h"

void birch_bg_collide() { cpu.d0 = 0; }
void birch_spawn_type23_linked() {}
