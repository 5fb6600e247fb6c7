/*
 * Fills a character table whose routine slots do nothing, so a character without fighting code can
 * still be run through the same slots as the others. The caller supplies the set-up routine, the
 * check routine and the data.
 */
#include "titles/damson/fighters/normal_tables.h"

#include "titles/damson/fighters/fighter_common.h"
#include "titles/damson/player/routine_slots.h"

namespace {

// The do-nothing routine in the forms of the slots that are not checks.
int8_t AirNothing() { return 0; }
// The slots differ in signature, so each form needs its own empty routine.
void HookNothing() {}
void StateNothing(int32_t, int32_t, WorkRecord*) {}

}  // namespace

CharacterTable fgt_normal_table_make(void (*init)(), uint8_t (*nothing)(), const NormalData& data) {
  CharacterTable t{};
  fgt_table_put(t, 0, init);
  // The casts give the list a single element type, which the braced loop needs.
  for (int slot : {int(kSlotAttackCheck), int(kSlotCrouchAttackCheck), int(kSlotSpecialCheck), 12, 13, 14, int(kSlotArmour)}) {
    fgt_table_put(t, slot, nothing);
  }
  fgt_table_put(t, kSlotJumpAttackCheck, AirNothing);
  fgt_table_put(t, kSlotFrameHook, HookNothing);
  fgt_table_put(t, kSlotSpecialState, StateNothing);
  fgt_table_put(t, kSlotAttackState, StateNothing);
  fgt_table_put(t, kSlotRoundOverPose, fgt_pose_done_set);
  t.words[kSlotThrowBoxes] = data.throw_boxes;
  t.words[kSlotHoldOffsets] = data.holds;
  t.words[kSlotAnimationTable] = data.anim_table;
  t.words[kSlotCharacter] = data.body;
  t.words[kSlotSecondCharacter] = data.body_alt;
  return t;
}
