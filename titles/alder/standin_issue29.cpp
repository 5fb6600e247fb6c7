// STAND-INS, as weak definitions, until their owners land: the large
// enemies' program variables that list A's scenery and waves and list D's
// counted shot read or write (the return counter of list B kind 15, the
// drift switch of list B kind 11, the escort stop flag the large enemies
// set when their fight is over).
#include "titles/alder/effects/effects.h"
#include "titles/alder/list_b_services.h"

#define WEAK __attribute__((weak))

WEAK uint8_t alder_return_counter;
WEAK uint8_t alder_drift_switch;
WEAK uint8_t alder_escort_stop;
