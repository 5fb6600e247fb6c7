// LARCH's item containers, their items and the bonus target: a container
// the stage script places opens, once shot, into the item it holds; a bonus
// target crosses the playfield, worth points when shot down.
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"
#include "titles/larch/data/programs.h"

// Containers 1-16 (index 0-15), each holding its item (14: nothing).
inline constexpr int32_t kLarchContainers = 16;
inline const LarchObject* const kLarchContainerTemplates = &kLarchTemplates[kTplContainer1];
inline const LarchObject& kLarchBonusTargetTemplate = kLarchTemplates[kTplBonusTarget];

// The container's death program's routine: the item in its place, or gone.
int32_t larch_open_container(LarchObject& container);
void larch_spawn_bonus_target();
