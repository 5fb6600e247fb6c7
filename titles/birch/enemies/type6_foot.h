// Enemy types 6 and 21 on foot: what the module's two files share
// (type6.cpp: the tables, animations, moves, decisions, main pass and
// set-up; type6_states.cpp: the states the sub-state, reaction and defeat
// bytes run): the animation roles and the steps each calls of the other.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "titles/birch/enemies/enemy_frame.h"
#include "titles/birch/enemies/type6.h"

namespace birch::en::t21::foot {

using namespace birch::obj;

// The animations' roles: each kind's chain of each (type6.cpp).
enum Role : uint32_t {
  kWalk, kStance, kReady, kGuardUp, kGuardPose, kPunchA, kPunchB, kJumpKick, kKickLanding, kStumble, kLeap,
  kBigLeap, kBigLeapLanding, kTaunt, kBlock, kLightHold, kHeavyHold, kKnock, kLaunch, kHighLaunch, kStagger, kLie,
  kLieHigh, kGetUp, kStand, kJumpOn, kDefeatFall, kDefeatLie, kRoles
};

// ---- type6.cpp -------------------------------------------------------------------------------

void Play(uint32_t o, Role r);
void Walking(uint32_t o);  // the walk, unless it plays already
bool LastFrame(uint32_t o);
void Advance(uint32_t o);  // the tick and the draw
uint32_t Variant(uint32_t o);
uint32_t Kind(uint32_t o);
uint32_t TargetOf(uint32_t o);
void Swing(uint32_t o, uint32_t sound);
void RandomOffsets(uint32_t o);
void Retarget(uint32_t o);
void EndReaction(uint32_t o, std::initializer_list<uint32_t> fields);
void DecideNow(uint32_t o);
bool KnockOut(uint32_t o);
void AfterAttack(uint32_t o);
bool Trudge(uint32_t o, uint32_t timer);
void SetOff(uint32_t o);
void StartState(uint32_t o, uint32_t sub, Role r);
void JumpKick(uint32_t o, bool high);
void Leap(uint32_t o, bool big, int32_t vy, uint32_t quarters);
void Approach(const EnemyType&, uint32_t o);

// ---- type6_states.cpp ------------------------------------------------------------------------

void Taunt(uint32_t o);
void Block(uint32_t o);
void React(uint32_t o);
void StartMount(uint32_t o, uint32_t m);
void FreeClaimedMount(uint32_t o);
uint32_t NoDefeatAnim(uint32_t);
extern const EnemyStep kSubstates[13];
extern const EnemyStep kReactions[4];
extern const EnemyStep kDefeat[3];

}  // namespace birch::en::t21::foot
