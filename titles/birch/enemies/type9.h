// Enemy types 9 and 18: the knife fighter (variants 0-3) and its boss
// (variant 4). One module over the enemy frame; type 9's entry ticks the
// boss's banner first. type9.cpp holds the set-up, the main pass, the
// decisions and the entry modes; type9_states.cpp the behaviour states,
// reactions and defeat; type9_boss.cpp the boss's phases and its clock.
#pragma once

#include <cstdint>

#include "titles/birch/enemies/enemy_frame.h"

// The boss's repeat clock (module data beside work RAM): passes until the
// last phase repeats, and 88 once it has run (0 before).
struct BirchBossClockVars {
  uint16_t countdown;
  uint8_t repeat;
};
extern BirchBossClockVars BirchBossClock;

void birch_enemy9_run();
void birch_enemy18_run();

namespace birch::en::t9 {

// Fields of the module (BirchObject).
inline constexpr uint32_t kCount46 = 46, kCount47 = 47, kProp = 58, kPalette = 44;
inline constexpr uint32_t kReactCountdown = 176, kWalkTimer = 177, kWaitTimer = 178, kGetUpWait = 179;
inline constexpr uint32_t kLook = 180, kActionSet = 181, kFollowUp = 182, kGuardMark = 183, kDoubleLob = 184;
inline constexpr uint32_t kPhaseMark = 185, kPhase = 186, kThrowRun = 187, kWaveAt = 188, kPhaseAt = 190;
inline constexpr uint32_t kBossPool = 6;
inline constexpr uint8_t kArmed = 136, kRepeating = 88, kNoPhase = 254;
// Frame codes the module reads.
inline constexpr uint8_t kCodeWalk = 32, kCodeSlowWalk = 47, kCodeGetUp = 50;

// The animation sets by role.
enum Set : uint32_t {
  kWalk, kSlowWalk, kStand, kJumpForward, kJumpBack, kHopForward, kHopBack, kDropIn, kLanding, kSwingA, kSwingB,
  kSwingC, kKnifeThrow, kLob, kKick, kJumpAttack, kTaunt, kFlinchA, kFlinchB, kKnockUp, kLying, kGetUp, kHopBackSet,
  kDefeatPose, kSetCount
};
// A set's chain for a look (0, 1; 2 the boss's pictures); 0 outside.
uint32_t SetChain(Set s, uint32_t look);
// birch_enemy9_anim_select: the set's chain by the look +180 (the boss's
// own pictures for variant 4), then the palette +44 into the attribute.
void StartSet(uint32_t o, Set s);
// birch_enemy9_anim_tick: the tick, then the palette step.
void AnimTick(uint32_t o);

const EnemyType& Type9();
bool IsBoss(uint32_t o);
// birch_obj_face_target toward the target at +160 (a6 set from it first).
void Face(uint32_t o);

// A record of a pool (its allocation routine) with its status, type and
// variant and the routine bytes cleared, at the owner's place (X, Y and Z
// moved by dx, dy, dz); 0 when the pool is empty. a0 stays the owner.
uint32_t Spawn(uint32_t o, void (*alloc)(), uint32_t status, uint32_t type, uint32_t variant, int32_t dx = 0,
               int32_t dy = 0, int32_t dz = 0);
// A landing's sound and moving dust; the airborne flag down.
void Land(uint32_t o);

// The decision layer (type9.cpp).
void Decide(uint32_t o);  // +3 := 2 first
void birch_enemy9_decide(uint32_t o);
void birch_enemy9_pick_attack(uint32_t o);
void birch_enemy9_pick_mid(uint32_t o);
void birch_enemy9_pick_far(uint32_t o);
void birch_enemy9_do_action(uint32_t o, uint32_t code);
void birch_enemy9_approach_pick(uint32_t o);
void birch_enemy9_lane_pick(uint32_t o);
void birch_enemy9_back_off(uint32_t o);
void birch_enemy9_hop_to_centre(uint32_t o);
void birch_enemy9_leap_to_centre(uint32_t o);
void birch_enemy9_walk_step(uint32_t o);
void birch_enemy9_walk_anim(uint32_t o);
void birch_enemy9_slow_walk_anim(uint32_t o);
void EnterModes(const EnemyType& t, uint32_t o);
void WalkState(const EnemyType& t, uint32_t o);
void Release(const EnemyType& t, uint32_t o);

// The behaviour states, reactions and defeat (type9_states.cpp).
bool birch_enemy9_vert_fall(uint32_t o);  // true while in the air
void birch_enemy9_knock_up(uint32_t o);
void birch_enemy9_fall_down(uint32_t o);
void EndReaction(uint32_t o);
void DefeatStart(const EnemyType& t, uint32_t o);
extern const EnemyStep kStates[16];
extern const EnemyStep kReactions[3];
extern const EnemyStep kDefeat[9];

// The boss (type9_boss.cpp).
void birch_enemy9_check_reinforce(uint32_t o);
void birch_enemy9_check_phase(uint32_t o);
void birch_enemy9_phase(uint32_t o);
void PhaseState(const EnemyType& t, uint32_t o);
// The clock at the boss's set-up.
void ClockReset();

}  // namespace birch::en::t9
