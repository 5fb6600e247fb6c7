// Stand-in until ILEX VII (enemy types 4 and 5; the carrier 0, the
// bobber 1, the diver 2, the wave flier 3, the lamp 14 and the turrets 16
// to 18 are built), which
// replaces these type routines: each sets its enemy up with a kind and its
// picture, walks it towards the player and removes it when far off
// (enemy_standin.h); type 5 keeps 3 hit points and counts as a large enemy.
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/standins/enemy_standin.h"

namespace {

constexpr IlexStandInEnemy kWalker = {3, true, 0, false, nullptr};

}  // namespace

void ilex_enemy_type_4(uint32_t handle) { ilex_standin_enemy(handle, kWalker); }
void ilex_enemy_type_5(uint32_t handle) { ilex_standin_enemy(handle, {3, true, 3, true, nullptr}); }
