// The hit checks' tables (titles/damson/player/hit_tables.h's layouts),
// placeholder values of ours, and the source the module compiles them from.
#pragma once

#include <string>

#include "titles/damson/player/hit_tables.h"

namespace damson_data {

struct HitTables {
  FighterTables tables;
  uint8_t defence[kFighterCharacters][kDamageColumns];
};
HitTables MakeHitTables();
std::string HitTablesSource(const HitTables& t);

}  // namespace damson_data
