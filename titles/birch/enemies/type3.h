// Enemy type 3, what its two files share: its work fields, animations and
// the routines the hits and reactions hand over to.
#pragma once

#include <array>
#include <cstdint>

#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/enemy_types.h"
#include "titles/birch/enemies/types.h"

namespace birch::en::t3 {

// Work fields.
inline constexpr uint32_t kReactionTimer = 176, kWalkTimer = 177, kWaitTimer = 178, kStanceTime = 179;
inline constexpr uint32_t kTurnPending = 180, kCounterArmed = 181, kGuardLock = 182, kHitterAirborne = 183;
inline constexpr uint32_t kThreshold = 184;  // word: the boss's next reinforcement call
// The player record's character.
inline constexpr uint32_t kPlCharacter = 176;

// Frame codes the states test.
inline constexpr uint32_t kCodeWalk = 32, kCodeSidestep = 42, kCodeRun = 44, kCodeTaunt = 39;

enum Clip : uint32_t {
  kIdle, kWalk, kSidestep, kRun, kTaunt, kBlow1, kBlow2, kBlow3, kBlow4, kBlow5, kGrabAnim, kRush,
  kGuard, kLightFlinch, kHeavyFlinch, kSlideBack, kLaunch, kLying, kGetUp, kStance, kStanceEnd,
  kVanish, kBossRise, kBossWalk, kBossFinale, kAnimCount
};
// The chains by variant (the boss has colours of its own).
uint32_t AnimChain(uint32_t variant, Clip a);
inline void StartAnim(uint32_t o, Clip a) { Anim(o, AnimChain(rd8(o + kVariant), a)); }

extern const EnemyStep kSubstates[14];

// +3 := 2 and the decision of this pass.
void Decide(uint32_t o);
void Retarget(uint32_t o);
void PickAttack(uint32_t o);
void ComboEnd(uint32_t o);
void LaneChange(uint32_t o);
void Grab(uint32_t o);
void StanceStart(uint32_t o);
// The guard slide (state 22).
void GuardState(uint32_t o);

}  // namespace birch::en::t3
