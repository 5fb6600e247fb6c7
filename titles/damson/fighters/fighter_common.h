// What the characters' code shares besides the framework: a character
// table made from its routines and data, the player control's per-frame
// marks every character's frame hook keeps first, the report of a routine
// byte with no routine, and the placeholder animation tables' frames.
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
};
// The 18 words: the init in its own slots, the routines, the data (the
// plain fighter's hold offsets).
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

// A frame of ours in the placeholder data: time, attribute (mark, closing),
// jump, the attack box it shows and a crouching body.
struct FrameCell {
  uint16_t time;
  int16_t attr;
  int16_t jump = 0;
  uint8_t attack = 0;
  bool crouching = false;
  int8_t picture = -1;  // one of the character's own move pictures; -1 the group's
  uint16_t parts = 0;   // the attached parts' word (0: no part drawn with the frame)
};
using FrameCells = std::vector<FrameCell>;
inline constexpr int16_t kFrameClose = int16_t(0x8000);
FighterFrame fgt_frame_make(uint16_t pattern, const FrameCell& c);

// An animation table of `groups` groups: the plain fighter's, and from 32
// on the character's own where `lists` gives sequences (a group's every
// sequence past its last is its last), each frame drawn by `picture`.
class FighterAnimations {
 public:
  static constexpr int kSequences = 9;
  FighterAnimations(int groups, std::vector<FrameCells> (*lists)(int group), uint16_t (*picture)(int group));
  const void* table() const { return groups_.data(); }

 private:
  std::vector<std::vector<FighterFrame>> frames_;
  std::vector<pf::Ptr32<const FighterFrame>> sequences_;
  std::vector<pf::Ptr32<const pf::Ptr32<const FighterFrame>>> groups_;
};
