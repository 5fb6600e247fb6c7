// Stand-in until the later families and the player's and layers' parts
// are built (place_types.h).
#include "titles/cedar/standins/place_types.h"

#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/pools.h"

void cedar_place_type_standin() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t letter = rd8(o + kObjPool);
  for (int p = kPoolA; p <= kPoolE; ++p)
    if (letter == uint8_t(kCedarPools[p].letter)) cedar_pool_return(kCedarPools[p], o);
}

void cedar_event_standin() {
  wr8(cedar_cpu.a1 + kTrigState, 0);
  cedar_obj_free_h();
}

#define CEDAR_TYPE_STANDIN(name) \
  void name() { cedar_place_type_standin(); }
CEDAR_TYPE_STANDIN(cedar_stand_block_start)
CEDAR_TYPE_STANDIN(cedar_pod_start)
CEDAR_TYPE_STANDIN(cedar_leaper_start)
CEDAR_TYPE_STANDIN(cedar_swing_setup)
CEDAR_TYPE_STANDIN(cedar_nest_setup)
CEDAR_TYPE_STANDIN(cedar_circler_start)
CEDAR_TYPE_STANDIN(cedar_hazard52_start)
CEDAR_TYPE_STANDIN(cedar_zone_setup)
CEDAR_TYPE_STANDIN(cedar_hazard_setup)
#undef CEDAR_TYPE_STANDIN
