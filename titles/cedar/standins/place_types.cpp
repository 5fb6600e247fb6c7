// Stand-in until CEDAR program IV replaces it (place_types.h).
#include "titles/cedar/standins/place_types.h"

#include "titles/cedar/machine/objects.h"
#include "titles/cedar/objects/pools.h"

void cedar_place_type_standin() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t letter = rd8(o + kObjPool);
  for (int p = kPoolA; p <= kPoolE; ++p)
    if (letter == uint8_t(kCedarPools[p].letter)) cedar_pool_return(kCedarPools[p], o);
}
