// LARCH's spawner families: each one routine with a position word (x in
// the high byte, y in the low one) as argument, placing a group from its
// template; none places anything while the script fast-forwards or when no
// group is free.
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"

// A free group from `templ` at the position, registered; null when none.
LarchObject* larch_place_group(const LarchObject& templ, uint16_t position);
// Installs a group's first program.
void larch_group_start(LarchObject& lead, const MotionProgram& program);

// The riders (kinds 0x20 and 0x21) and their entry variants (0x30, 0x31).
void larch_spawn_kind20(uint16_t position);
void larch_spawn_kind21(uint16_t position);
void larch_spawn_kind30(uint16_t position);
void larch_spawn_kind31(uint16_t position);
// The thrower and the ground troops.
void larch_spawn_kind23(uint16_t position);
void larch_spawn_kind40(uint16_t position);
void larch_spawn_kind41_n(uint16_t position);
void larch_spawn_kind41_m(uint16_t position);
void larch_spawn_kind42_n(uint16_t position);
void larch_spawn_kind42_m(uint16_t position);
void larch_spawn_kind43(uint16_t position);
