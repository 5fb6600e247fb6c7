// The descriptions of the built enemy types, for the tests and the type
// table.
#pragma once

#include "titles/birch/enemies/enemy_frame.h"

namespace birch::en {

extern const EnemyType kEnemy0;
extern const EnemyType kEnemy1;
extern const EnemyType kEnemy2;
extern const EnemyType kEnemy3;
extern const EnemyType kEnemy4;
extern const EnemyType kEnemy10;
extern const EnemyType kEnemy11;
extern const EnemyType kEnemy12;
extern const EnemyType kEnemy13;

}  // namespace birch::en
