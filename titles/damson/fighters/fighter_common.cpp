#include "titles/damson/fighters/fighter_common.h"

#include <algorithm>
#include <initializer_list>

#include "shell/system/debug_print.h"
#include "titles/damson/draw/work_sprites.h"
#include "titles/damson/fighters/c3_c5_pictures.h"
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
  t.words[kSlotHoldOffsets] = fgt_plain_table().words[kSlotHoldOffsets];
  t.words[kSlotAnimationTable] = s.anim_table;
  t.words[kSlotCharacter] = s.body;
  t.words[kSlotSecondCharacter] = s.body;
  if (s.effect_anims != nullptr) t.words[kSlotEffectAnimations] = s.effect_anims;
  else fgt_table_put(t, kSlotEffectAnimations, s.init);
  return t;
}

void fgt_data_put(CharacterTable& t, const FighterData& d) {
  t.words[kSlotThrowBoxes] = d.throw_boxes;
  t.words[kSlotHoldOffsets] = d.holds;
  t.words[kSlotAnimationTable] = d.anim_table;
  t.words[kSlotCharacter] = d.body;
  t.words[kSlotSecondCharacter] = d.body_alt;
}

FighterFrame fgt_frame_make(uint16_t pattern, const FrameCell& c) {
  // Body boxes 1-3, weak point, attack, push, the spark's layer, then the
  // crouching mark (bytes 8-23).
  constexpr uint8_t kUp[16] = {1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  constexpr uint8_t kLow[16] = {4, 4, 3, 4, 0, 1, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  FighterFrame f{};
  f.timer = c.time;
  f.attribute = c.attr;
  f.pattern = c.picture >= 0 ? uint16_t(kMovePictureFirst + c.picture) : pattern;
  f.jump = c.jump;
  for (int i = 0; i < 16; ++i) f.rest[i] = c.crouching ? kLow[i] : kUp[i];
  f.rest[kFrameAttack - 8] = c.attack;
  if (c.parts != 0) {
    f.rest[kFramePartWord - 8] = uint8_t(c.parts);
    f.rest[kFramePartWord - 7] = uint8_t(c.parts >> 8);
  }
  return f;
}

FighterAnimations::FighterAnimations(int groups, std::vector<FrameCells> (*lists)(int group),
                                     uint16_t (*picture)(int group))
    : frames_(size_t(groups)), sequences_(size_t(groups) * kSequences), groups_(size_t(groups)) {
  using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
  const auto* plain = static_cast<const Groups*>(standin_animation_table());
  for (int g = 0; g < groups && g < kStandinGroups; ++g) groups_[size_t(g)] = plain[g];
  for (int g = 32; g < groups; ++g) {
    const std::vector<FrameCells> q = lists(g);
    if (q.empty()) continue;
    std::vector<FighterFrame>& list = frames_[size_t(g)];
    std::vector<size_t> starts;
    for (const FrameCells& cells : q) {
      starts.push_back(list.size());
      for (const FrameCell& c : cells) list.push_back(fgt_frame_make(picture(g), c));
    }
    list.push_back(FighterFrame{});  // what a look past the last frame reads
    pf::Ptr32<const FighterFrame>* seq = &sequences_[size_t(g) * kSequences];
    for (int s = 0; s < kSequences; ++s) seq[s] = &list[starts[std::min(size_t(s), starts.size() - 1)]];
    groups_[size_t(g)] = seq;
  }
}

void fgt_cpu_tables_set(const void* anim_table, const void* shot_anims) {
  SideRoutineSlots& s = side_routine_slots()[AsPlayer(cur_work())->side & 1];
  s.slots[kSlotAnimationTable] = anim_table;
  s.slots[kSlotEffectAnimations] = shot_anims;
}
