// Enemy type 16, the bird man: what its fight (type16.cpp) and its
// reactions, recovery and defeat (type16_defeat.cpp) share.
#pragma once

#include <cstdint>

#include "titles/birch/enemies/enemy_frame.h"

namespace birch::en::t16 {

// Fields of type 16.
inline constexpr uint32_t kReactTimer = 177, kWalkTimer = 178, kWaitTimer = 179, kRecoverDelay = 180;
inline constexpr uint32_t kHoldOff = 183, kStarted = 185, kQuickRecover = 186, kPatrolLife = 187;
inline constexpr uint32_t kSubWalk = 2, kSubWait = 6, kSubRecover = 8;
// The frame code of the walk.
inline constexpr uint32_t kWalkCode = 35;

enum Anim : uint32_t {
  kPerchA, kPerchB, kWalk, kFlight, kPause, kAttackA, kAttackB, kFlinchHeavy, kFlinchLight, kKnockBack, kKnockdown,
  kLying, kRecover1, kRecover2, kRecover3, kAnimCount
};

void Play(uint32_t o, Anim a);
uint32_t AnimRecord(Anim a);
// The decision step.
void Decide(uint32_t o);

const EnemyType& Type16();
// The reactions (+96), the recovery (sub-state 8) and the defeat's steps.
extern const EnemyStep kReactions[3];
void Recover(const EnemyType& t, uint32_t o);
extern const EnemyStep kDefeatSteps[4];
uint32_t DefeatAnim(uint32_t which);

}  // namespace birch::en::t16

void birch_t16_run();
