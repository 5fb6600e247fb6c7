// Stand-in until ILEX VIII (enemy type 8, the jumping guardian; its flier,
// type 6, thrower, type 7, leaper, type 9, climber, type 10, dropper, type
// 11, segmented creature, type 12, and last guardian, type 13, are built),
// which replaces this type routine: the guardian 8 (kind 4) stands and
// takes 6 hits, counted as a large enemy.
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/standins/enemy_standin.h"

namespace {

using namespace ilexenemy;

constexpr uint8_t kGuardianHits = 6;

}  // namespace

void ilex_enemy_type_8(uint32_t handle) { ilex_standin_enemy(handle, {4, false, kGuardianHits, true, nullptr}); }
