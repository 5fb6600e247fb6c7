/*
 * Keeps the upkeep the characters share: the marks set on the current player and the tables of
 * slot words. fgt_table_make builds a table from nothing, while fgt_data_put overwrites five data
 * words of one that exists, so it has to run second. fgt_cpu_tables_set bypasses both and writes
 * into a side's own slots. The marks, the report and that setter find their player through
 * cur_work(), which must be a player's record when they are called.
 */
#include "titles/damson/fighters/fighter_common.h"

#include <algorithm>
#include <initializer_list>

#include "shell/system/debug_print.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

void fgt_frame_marks() {
  PlayerWork& p = *AsPlayer(cur_work());
  WorkRecord& w = p.work;
  w.active = w.visible = 1;
  w.side = p.side;
  w.camera = 0;
  w.palette = p.side == 0 ? 1 : 16;
  // With no frame loaded yet there is no crouch byte to read, so the posture falls back to 0.
  p.posture = w.frame_ptr.get() != nullptr ? w.frame_ptr.get()[kFrameCrouch] : 0;
}

void fgt_bad_state(const char* what, unsigned value) {
  // One flag serves both sides and every kind of state: after the first report later ones are
  // silent, but plr_frame() still runs on each call.
  static bool reported = false;
  if (!reported) FaultPrint("side %d: %s %u has no routine; the player stands\n", int(AsPlayer(cur_work())->side), what, value);
  reported = true;
  plr_frame();
}

CharacterTable fgt_table_make(const FighterSlots& s) {
  CharacterTable t{};
  for (int slot : {0, 12, 13, 14}) fgt_table_put(t, slot, s.init);
  fgt_table_put(t, kSlotAttackCheck, s.stand_check);
  fgt_table_put(t, kSlotCrouchAttackCheck, s.crouch_check);
  fgt_table_put(t, kSlotJumpAttackCheck, s.air_check);
  if (s.command_check != nullptr) fgt_table_put(t, kSlotSpecialCheck, s.command_check);
  else fgt_table_put(t, kSlotSpecialCheck, s.init);
  fgt_table_put(t, kSlotFrameHook, s.frame_hook);
  fgt_table_put(t, kSlotSpecialState, s.command_run);
  fgt_table_put(t, kSlotAttackState, s.attack_run);
  fgt_table_put(t, kSlotRoundOverPose, s.victory_run);
  t.words[kSlotThrowBoxes] = s.throw_boxes;
  t.words[kSlotHoldOffsets] = s.holds != nullptr ? pf::Ptr32<const void>(s.holds) : pf::Ptr32<const void>(&kCommonHoldOffsets);
  t.words[kSlotAnimationTable] = s.anim_table;
  t.words[kSlotCharacter] = s.body;
  t.words[kSlotSecondCharacter] = s.body;
  if (s.effect_anims != nullptr) t.words[kSlotEffectAnimations] = s.effect_anims;
  else fgt_table_put(t, kSlotEffectAnimations, s.init);
  return t;
}

void fgt_data_put(CharacterTable& t, const FighterData& d) {
  // No default replaces a null member here; all five words are overwritten with what `d` holds.
  t.words[kSlotThrowBoxes] = d.throw_boxes;
  t.words[kSlotHoldOffsets] = d.holds;
  t.words[kSlotAnimationTable] = d.anim_table;
  t.words[kSlotCharacter] = d.body;
  t.words[kSlotSecondCharacter] = d.body_alt;
}

void fgt_cpu_tables_set(const void* anim_table, const void* shot_anims) {
  // The mask keeps the index at 0 or 1 whatever the side byte holds.
  SideRoutineSlots& s = side_routine_slots()[AsPlayer(cur_work())->side & 1];
  s.slots[kSlotAnimationTable] = anim_table;
  s.slots[kSlotEffectAnimations] = shot_anims;
}
