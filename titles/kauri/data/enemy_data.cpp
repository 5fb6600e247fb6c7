#include "titles/kauri/data/enemy_data.h"

namespace kauri {

#include "kauri_enemy_data.inc"

}  // namespace kauri
