// STAND-INS, as weak definitions, for routines and variables of parts of
// ALDER's program that are not built yet and that the scene sequencer, the
// scenes call or rely on: list A's layer fill and group spawn, the item
// gauge display and the large enemies' scroll velocities. Each keeps the
// contract its callers rely on; the real definitions replace them when their
// parts land.
#include "titles/alder/neighbours.h"
#include "titles/alder/object_library.h"
#include "titles/alder/scene.h"
#include "titles/alder/text_layer.h"
#include "titles/alder/texts.h"

#define WEAK __attribute__((weak))

// ---- List A (effects) ------------------------------------------------------------------

// Kind 48 is not built: the group takes no objects, as when list A is full.
WEAK void alder_spawn_a48_group() {}

// The ending's background: the first 0x1820 bytes of the text layer's map.
WEAK void alder_fill_layer_pattern() {
  for (uint32_t at = 0; at < 0x1820; at += 4) PutTextCell(WorkRamAddr(kWorkRamScroll1) + at, 3148, 0);
}

// The title picture's tile lists are game data we do not have yet.
WEAK void alder_put_tile_lists2() {}

WEAK void alder_se_112() {
  cpu.d0 = 112;
  alder_sound_play();
}

// ---- Bonus items and large enemies ------------------------------------------------------------

// The gauge's values are the bonus items'; nothing to show without them.
WEAK void alder_item_gauge_show() {}

