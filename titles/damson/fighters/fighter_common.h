// What the characters' code shares besides the framework: a character
// table made from its routines and data, the player control's per-frame
// marks every character's frame hook keeps first, the report of a routine
// byte with no routine, and the computer sides' tables.
#pragma once

#include <cstdint>
#include <vector>

#include "titles/damson/fighters/character_tables.h"
#include "platform/ptr32.h"
#include "titles/damson/work/animation.h"

struct WorkRecord;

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

// A character's slot routines and data words, for its table of a version.
struct FighterSlots {
  void (*init)();
  uint8_t (*stand_check)();
  uint8_t (*crouch_check)();
  int8_t (*air_check)();
  uint8_t (*command_check)();  // null: the init (a version without the buffer)
  void (*frame_hook)();
  void (*command_run)(int32_t, int32_t, WorkRecord*);
  void (*attack_run)(int32_t, int32_t, WorkRecord*);
  void (*victory_run)();
  const void* throw_boxes;
  const void* anim_table;
  const void* body;
  const void* effect_anims;  // null: the init (slot 17 not read)
  const void* holds = nullptr;  // null: the plain fighter's hold table
};
// The 18 words: the init in its own slots, the routines, the data.
CharacterTable fgt_table_make(const FighterSlots& s);
// A character's data words (slots 9, 10, 11, 15 and 16) put into a table.
struct FighterData {
  const void* throw_boxes;
  const void* holds;
  const void* anim_table;
  const void* body;
  const void* body_alt;
};
void fgt_data_put(CharacterTable& t, const FighterData& d);

// A computer side's slots 11 and 17 for a character whose DAMSON routines
// its module calls: the character's DAMSON animation table, whose groups
// hold the module's moves as well as the character's, and its shots'.
void fgt_cpu_tables_set(const void* anim_table, const void* shot_anims);
