// The driver's count of the flyers, thrower pairs, segmented creatures,
// gunners, type-100 blocks and riders (driven_module.cpp's "flock" line
// and its snapon kinds 13-18).
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/objects/pools.h"

// Calls f(object, pool, routine) for each object of pools A-E in play
// (taken and set up).
template <typename F>
void EachObjectInPlay(F f) {
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      if (rd8(o + kObjState) == 0 || rd8(o + kObjState) == kObjSetupPending) continue;
      f(o, k, rd32(o + kObjRoutine));
    }
}

// Prints "flock FRAME flyers=N flyers7=N anchors=N partners=N creatures=N
// segments=N gunners=N bodies=N blocks=N riders=N guards=N lobs=N volleys=N
// pairshots=N gunshots=N passed=P".
void PrintFlock(int frame);
// Whether the snapon kind k (13-18) is due: a first-variant flyer in view
// (13), a second-variant one (14), a thrower pair's partner (15), five
// creature segments (16), a gunner with a shot out (17), a rider riding
// (18), each in view.
bool FlockDue(int kind);
