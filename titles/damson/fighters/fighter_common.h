// What the characters' code shares besides the framework: a routine word
// put into a character table, the player control's per-frame marks every
// character's frame hook keeps first, and the report of a routine byte with
// no routine.
#pragma once

#include <cstdint>

#include "titles/damson/fighters/character_tables.h"
#include "platform/ptr32.h"

// `routine` into word `slot` of the table.
template <typename F>
void fgt_table_put(CharacterTable& t, int slot, F* routine) {
  t.words[slot] = pf::Ptr32<const void>::FromRaw(pf::RoutineRef<F>(routine).raw());
}

// The marks the player control keeps of every fighter each frame
// (visibility, the side's palette, the posture of the frame).
void fgt_frame_marks();

// A state byte with no routine: reported once, and the player stands.
void fgt_bad_state(const char* what, unsigned value);
