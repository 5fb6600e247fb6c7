// The test rounds' plain fighter: a fighter of ours that the rounds whose
// pad scripts were written around its moves bind in place of a character
// (damson_moves, and the human side of damson_cpu): attack checks that start
// a punch or kick of the pressed strength, standing, crouched or in the air
// (the common groups' attacks, whose boxes bring the standard reactions,
// the trip, the hop, the launch and the crumple), a heavy kick that knocks
// a near opponent down, no special move, the common frame marks, a win pose
// (group 28) and twelve throw boxes reaching in front (boxes 1-3 down from
// a jump as well), over the common data.
#pragma once

#include <cstdint>

#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/fighters/fighter_common.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace damsontest::plain {

inline constexpr uint16_t kAttackButtons = 0x80 | 0x10 | 0x04 | 0x40 | 0x20 | 0x08;

inline PlayerWork& Me() { return *AsPlayer(cur_work()); }


inline uint8_t StartAttack(uint8_t first_group) {
  PlayerWork& p = Me();
  if ((p.pad_pressed & kAttackButtons) == 0 || plr_attack_decode(p.pad_pressed) == 0) return 0;
  ++round_state.attack_tries;
  // The standing groups hold two sequences a strength.
  const uint8_t s = p.attack_strength % 3;
  anim_set(uint8_t(first_group + p.attack_is_kick), first_group == 32 ? uint8_t(s * 2) : s);
  return 1;
}
inline uint8_t StandAttackCheck() { return StartAttack(32); }
inline uint8_t CrouchAttackCheck() { return StartAttack(34); }
inline int8_t JumpAttackCheck() {
  PlayerWork& p = Me();
  if (p.attacking != 0 || (p.pad_pressed & kAttackButtons) == 0 || plr_attack_decode(p.pad_pressed) == 0) return 0;
  anim_set(36, uint8_t(p.attack_strength % 3 * 2));
  return 1;
}
inline uint8_t SpecialCheck() { return 0; }

// Shown in its side's colours on the fight's layer.
inline void FrameHook() { fgt_frame_marks(); }

inline void SpecialState(int32_t, int32_t, WorkRecord*) { plr_frame(); }

// The attack to its last frame (the plain fighter's runs on through the
// hit pause). The standing heavy kick knocks a near opponent down on its
// strike frame.
inline void AttackState(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  anim_step();
  const PlayerWork* o = p.opponent.get();
  if ((p.work.frame_attr & 0xFF) == 1 && p.work.frame_changed != 0 && p.posture == 0 && p.attack_is_kick != 0 &&
      p.attack_strength == 2 && o != nullptr && o->work.routine1 != 10 && o->air_state == 0 && p.opp_distance <= 40) {
    plr_hit_apply_set(0, p.work.facing, 3);
  }
  if (p.work.frame_attr < 0 && p.work.frame_timer == 1) plr_frame_select();
}

// The win pose: the round's pose flag, group 28, pose_done on its last
// frame.
inline void WinPose() {
  PlayerWork& p = Me();
  if (p.work.routine3 == 0) {
    p.work.routine3 = 1;
    round_state.win_pose = 1;  // the stages' crowds cheer
    anim_set(28, 0);
    return;
  }
  anim_step();
  if (p.work.frame_attr < 0) p.pose_done = 1;
}

inline constexpr int8_t kThrowBoxes[12][4] = {{0, 50, 36, 24}, {0, 30, 36, 60}, {0, 30, 36, 60}, {0, 30, 36, 60},
                                             {0, 50, 36, 24}, {0, 50, 36, 24}, {0, 50, 36, 24}, {0, 50, 36, 24},
                                             {0, 50, 36, 24}, {0, 50, 36, 24}, {0, 50, 36, 24}, {0, 50, 36, 24}};

template <typename F>
void Put(CharacterTable& t, int slot, F* routine) {
  t.words[slot] = pf::Ptr32<const void>::FromRaw(pf::RoutineRef<F>(routine).raw());
}

// Its table: the routines above, the common data, `init` in the init's
// slots.
inline CharacterTable Table(void (*init)()) {
  CharacterTable t{};
  for (int slot : {0, 12, 13, 14}) Put(t, slot, init);
  Put<SlotCheck>(t, kSlotAttackCheck, StandAttackCheck);
  Put<SlotCheck>(t, kSlotCrouchAttackCheck, CrouchAttackCheck);
  Put<SlotAirCheck>(t, kSlotJumpAttackCheck, JumpAttackCheck);
  Put<SlotCheck>(t, kSlotSpecialCheck, SpecialCheck);
  Put<SlotHook>(t, kSlotFrameHook, FrameHook);
  Put<SlotState>(t, kSlotSpecialState, SpecialState);
  Put<SlotState>(t, kSlotAttackState, AttackState);
  Put<SlotHook>(t, kSlotRoundOverPose, WinPose);
  t.words[kSlotThrowBoxes] = kThrowBoxes;
  t.words[kSlotHoldOffsets] = &kCommonHoldOffsets;
  t.words[kSlotAnimationTable] = common_animation_table();
  t.words[kSlotCharacter] = &kCommonCharacter;
  t.words[kSlotSecondCharacter] = &kCommonCharacter;
  t.words[kSlotArmour] = &kCommonCharacter;
  return t;
}

}  // namespace damsontest::plain
