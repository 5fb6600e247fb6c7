// Enemy type 15, the lord of the fifth stage's keep: what its fight
// (type15.cpp) and its reactions and fall (type15_defeat.cpp) share.
#pragma once

#include <cstdint>

#include "titles/birch/enemies/enemy_frame.h"

namespace birch::en::t15 {

// Fields of type 15 (+46/+47 the rumble's timers while it waits unseen).
inline constexpr uint32_t kRumble = 46, kShakes = 47;
inline constexpr uint32_t kReactTimer = 176, kWalkTimer = 177, kGuardTimer = 178, kStance = 179;
inline constexpr uint32_t kStancePending = 180, kStanceSub = 181, kReinforceAt = 182, kStanceAt = 184;
inline constexpr uint32_t kParryCount = 186, kParrying = 187;
// +46 again in the reactions and the fall: the shudder's and the lie's count.
inline constexpr uint32_t kCount46 = 46;

// The sub-states that the reactions come back to.
inline constexpr uint32_t kSubWalk = 2, kSubGettingUp = 22;

enum Anim : uint32_t {
  kWalkRelaxed, kWalkReady, kStandRelaxed, kStandReady, kWindUp, kReturn, kHeavyBlow, kGrabbing, kLeapCrouch,
  kLeapFlight, kLeapLanding, kFlinch, kKnockdown, kKnockUp, kGetUp, kLying, kAnimCount
};
// The frame codes of the walks and the stands (stance 0, then 1).
inline constexpr uint32_t kWalkCodes[2] = {32, 33}, kStandCodes[2] = {34, 35};

void Play(uint32_t o, Anim a);
// The decision step (+3 is 2 on every entry).
void Decide(uint32_t o);
// One frame's screen shake, unless one is pending already.
void Quake();
// The reaction that a hit (or the reaction flag) starts: +96, then +5.
void React(uint32_t o);
// The defeat (vitality 0) and the wipe steps of variant 0.
void DefeatStart(uint32_t o);
void WipeSteps(uint32_t o);
// The award of the defeat, once: the commands of the killer's triple (its
// +28 held to 0-2), the entries by its run and the variant.
void Award(uint32_t o);

const EnemyType& Type15();
extern const EnemyStep kDefeatSteps[7];

}  // namespace birch::en::t15

void birch_t15_run();
