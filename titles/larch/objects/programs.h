// LARCH's programs that chain steps name (a chain's link is an index into
// this table, which lies in one array so that program P + 1 follows P).
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"

enum LarchProgramId : uint32_t {
  kProgContainer,
  kProgBonusTarget,
  kProgItemSpeed,
  kProgItemShotA,
  kProgItemShotB,
  kProgItemShip,
  kProgItemShield,
  kProgItemClear,
  kProgItemBonus1000,
  kProgItemBonus2000,
  kProgItemBonus254,
  kProgItemBonus216,
  kProgItemBonus182,
  kProgItemPowerLoss,
  kProgItemBonus199,
  kLarchProgramCount,
};
extern const MotionProgram kLarchPrograms[kLarchProgramCount];
