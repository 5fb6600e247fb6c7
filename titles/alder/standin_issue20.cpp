// STAND-INS, as weak definitions, for routines and variables of parts of
// ALDER's program that are not built yet and that the scene sequencer, the
// scenes call or rely on: the item gauge display and the large enemies'
// scroll velocities. Each keeps the contract its callers rely on; the real
// definitions replace them when their parts land.
#include "titles/alder/neighbours.h"
#include "titles/alder/object_library.h"
#include "titles/alder/scene.h"
#include "titles/alder/text_layer.h"
#include "titles/alder/texts.h"

#define WEAK __attribute__((weak))

// ---- Bonus items and large enemies ------------------------------------------------------------

// The gauge's values are the bonus items'; nothing to show without them.
WEAK void alder_item_gauge_show() {}

