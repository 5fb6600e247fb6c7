// LARCH's four extend tables (placeholder data of ours): the 8-digit scores
// at which a player gains a ship, in ascending order. Each list ends with an
// entry that is never passed: the award gives no ship there and leaves the
// pointer on it, so `next_extend` never runs past its list.
#pragma once

#include <cstdint>

struct LarchExtendTable {
  const uint8_t (*scores)[8];
  int32_t entries;  // the last is the stop entry
};
inline constexpr int32_t kLarchExtendTables = 4;
extern const LarchExtendTable kLarchExtends[kLarchExtendTables];

// The table the switch byte chooses: (NOT switches_a) AND 3.
const LarchExtendTable& larch_extend_table(uint8_t switches_a);
// Whether `entry` is a table's stop entry.
bool larch_extend_is_stop(const uint8_t* entry);
