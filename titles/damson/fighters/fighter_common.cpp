#include "titles/damson/fighters/fighter_common.h"

#include <algorithm>
#include <initializer_list>

#include "shell/system/debug_print.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

void fgt_frame_marks() {
  if (auto hook = pf::RoutineRef<SlotHook>::FromRaw(fgt_plain_table().words[kSlotFrameHook].raw())) hook();
}

void fgt_bad_state(const char* what, unsigned value) {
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
  t.words[kSlotHoldOffsets] = s.holds != nullptr ? pf::Ptr32<const void>(s.holds) : fgt_plain_table().words[kSlotHoldOffsets];
  t.words[kSlotAnimationTable] = s.anim_table;
  t.words[kSlotCharacter] = s.body;
  t.words[kSlotSecondCharacter] = s.body;
  if (s.effect_anims != nullptr) t.words[kSlotEffectAnimations] = s.effect_anims;
  else fgt_table_put(t, kSlotEffectAnimations, s.init);
  return t;
}

void fgt_cpu_tables_set(int32_t character, const void* own_groups, int32_t groups, const void* shot_anims) {
  using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
  constexpr int kMaxGroups = 64, kVictoryGroup = 40;
  static Groups tables[kFighterCharacters][kMaxGroups];
  const uint32_t c = uint32_t(character) < uint32_t(kFighterCharacters) ? uint32_t(character) : 0u;
  Groups* t = tables[c];
  if (t[0].get() == nullptr) {
    const auto* own = static_cast<const Groups*>(own_groups);
    const auto* cpu = static_cast<const Groups*>(standin_cpu_animation_table(int32_t(c)));
    for (int g = 0; g < groups && g < kMaxGroups; ++g) t[g] = g < kStandinGroups && g != kVictoryGroup ? cpu[g] : own[g];
  }
  SideRoutineSlots& s = side_routine_slots()[AsPlayer(cur_work())->side & 1];
  s.slots[kSlotAnimationTable] = t;
  s.slots[kSlotEffectAnimations] = shot_anims;
}
