// Stand-in until ILEX VII and ILEX VIII (the enemy types): the one routine
// every stand-in type routine runs. It sets the enemy up with `kind` and
// its type's picture (the stand-ins' script table of the data image), its
// hit points where the type keeps them, a large enemy counted alive; once
// seen it walks towards the player (or stands, the guardians) and is
// removed when far off; it dies and leaves by the type table's steps, or
// by `own` for the types whose steps are their own.
#pragma once

#include <cstdint>

#include "titles/ilex/enemies/enemies.h"

struct IlexStandInEnemy {
  uint8_t kind;
  bool walks;
  uint8_t hit_points;  // 0: the type keeps none
  bool big;            // counted in big_alive while it lives
  const ilexenemy::IlexEnemyType* own;  // the dying and release of its own
};
void ilex_standin_enemy(uint32_t handle, const IlexStandInEnemy& how);
