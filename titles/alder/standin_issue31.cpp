// STAND-INS until their owners land: the large-enemy kinds of list B that
// later parts of the program build (each frees its object, so no slot is
// kept for ever). Every definition is weak; the real one replaces it at
// link time.
#include "titles/alder/large_enemies/large_enemies.h"

#define ALDER_STANDIN __attribute__((weak))

#define ALDER_STANDIN_B(n) \
  ALDER_STANDIN void alder_kind_b##n() { alder_obj_free_b(); }
ALDER_STANDIN_B(7)
ALDER_STANDIN_B(18)
ALDER_STANDIN_B(19)
ALDER_STANDIN_B(22)
ALDER_STANDIN_B(23)
ALDER_STANDIN_B(24)
ALDER_STANDIN_B(25)
ALDER_STANDIN_B(26)
ALDER_STANDIN_B(27)
#undef ALDER_STANDIN_B
