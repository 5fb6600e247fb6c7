// Stand-in until CEDAR programs III and IV replace it (place_types.h).
#include "titles/cedar/standins/place_types.h"

#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/items/items.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/stage/surface.h"

void cedar_place_type_standin() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t letter = rd8(o + kObjPool);
  for (int p = kPoolA; p <= kPoolE; ++p)
    if (letter == uint8_t(kCedarPools[p].letter)) cedar_pool_return(kCedarPools[p], o);
}

void cedar_container_spot_start() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  set_w(c.d5, rd16(o + kObjX + 2));
  set_w(c.d6, rd16(o + kObjY + 2));
  cedar_spawn_c_at();
  cedar_stage::FreeByLetter(o);
}

