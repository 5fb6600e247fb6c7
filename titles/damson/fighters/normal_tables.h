// The NORMAL tables of the characters with no NORMAL fighting code: every
// routine slot holds the character's do-nothing routine (in each slot's
// form), the round-won pose ends at once so the round can end, and the data
// slots hold the character's NORMAL data.
#pragma once

#include <cstdint>

#include "titles/damson/fighters/character_tables.h"

struct NormalData {
  const void* throw_boxes;
  const void* holds;
  const void* anim_table;
  const void* body;
  const void* body_alt;
};
// The 18 words: `init` in slot 0, `nothing` (its do-nothing routine, which
// answers 0) in slots 1-7, 12-14 and 17, the pose's end in slot 8.
CharacterTable fgt_normal_table_make(void (*init)(), uint8_t (*nothing)(), const NormalData& data);
