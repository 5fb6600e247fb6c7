// The rotating terrain guns' data: each kind's template (routine 296 has
// a second, counted one), its 16 direction scripts (3 pose scripts for the
// three-pose kinds) and routine 775's muzzle table (placeholder data of
// ours: data/README.md).
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

inline constexpr int32_t kSequoiaGunKinds = 18;

struct SequoiaGunData {
  const SequoiaTemplate* templates[kSequoiaGunKinds];
  const SequoiaTemplate* counted296;
  const uint8_t* scripts[kSequoiaGunKinds][16];
  int8_t pair_muzzles[32][2];
};
extern const SequoiaGunData sequoia_gun_data_of_program;
// The kind's index of a routine id (294-303, 768-775), or -1.
int32_t sequoia_gun_kind_of(int32_t routine);
// Every template, for the data check.
extern const SequoiaTemplate* const sequoia_gun_templates[kSequoiaGunKinds + 1];
