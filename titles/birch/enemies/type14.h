// Enemy type 14, the general: a round boss of pool A that fights on foot
// (type14.cpp: set-up, guard, reactions and the scripted defeat;
// type14_moves.cpp: its moves, decisions, attacks and missiles) and may
// begin its fight in the saddle (type14_mounted.cpp, over the mounted
// frame). The forms hand the object to each other through the routines
// below.
#pragma once

#include <array>
#include <cstdint>

#include "titles/birch/enemies/boss.h"

namespace birch::en::t14 {

// Fields of type 14 on foot.
inline constexpr uint32_t kTimer = 46, kReactClock = 176, kChain = 178, kThreshold = 180, kSpecial = 186;
// In the saddle: the flinch timer, the rider attack's cooldown.
inline constexpr uint32_t kFlinchTime = 179, kCooldown = 190, kWork185 = 185;
// The mount's handle and the riding flag.
inline constexpr uint32_t kMount = 60, kRiding = 92;

// Frame codes (+40) the states read: the walk, the hit-proof spin, and the
// classes a guard never blocks in (the swing and the stomp's leap).
inline constexpr uint32_t kWalkCode = 33, kProofCode = 45, kSwingCode = 8, kLeapCode = 17;
// A target's frame code that the close choice answers from its second set.
inline constexpr uint32_t kTargetLeapCode = 17;
// The rider's guard pose (the dismount's frames).
inline constexpr uint32_t kGuardPose = 51;

using Row16 = std::array<uint8_t, 16>;
using Row32 = std::array<uint8_t, 32>;
// Banded tables: rows A0, A1, B0, B1, C0, C1 (band by the vitality: 121 or
// more, 81-120, 80 or less; the digit is the variant).
using Banded = std::array<Row16, 6>;

extern const uint16_t BirchEnemy14Thresholds[4];
extern const int32_t BirchEnemy14KnockSpeeds[8];
extern const int32_t BirchEnemy14JumpSpeeds[8];
extern const Banded BirchEnemy14GuardTable, BirchEnemy14LaunchTable, BirchEnemy14RecoverTable,
    BirchEnemy14CounterTable, BirchEnemy14SpecialTable;
extern const std::array<Row32, 10> BirchEnemy14CloseActions;
extern const std::array<Row32, 5> BirchEnemy14LaneActions;
extern const std::array<Row32, 2> BirchEnemy14OffLaneActions, BirchEnemy14FarActions;
struct EndingSpot {
  uint8_t z, timer, facing;
};
extern const std::array<EndingSpot, 8> BirchEnemy14EndingSpots;
// Rows 36 and 37 of the shared hit and stun tables, rows 32 and 33 of the
// stun limits; type 14 links the second of each whatever its variant.
extern const uint8_t BirchEnemy14HitRows[2][32], BirchEnemy14StunRows[2][32];
extern const uint8_t BirchEnemy14LimitRows[2][3];
// The saddle's rows (the strike of the rider, code 0, and of the mount, 16).
extern const uint8_t BirchRider14HitRow[32], BirchRider14StunRow[32];

// The band of a vitality: 0 at 121 or more, 1 at 81-120, 2 at 80 or less.
uint32_t Band14(uint32_t vitality);
// birch_enemy14_band_pick: the byte of a banded table for the object's
// vitality and variant at a random column.
uint8_t BandPick(uint32_t o, const Banded& table);

// The general's values for the frame's dispatch checks and release.
const EnemyType& Type14Values();
// Shared between the foot form's files.
void Play(uint32_t o, uint32_t anim);
enum Anim14 : uint32_t {
  kWalk, kStanding, kEntrance, kAttackA, kAttackB, kAttackC, kAttackD, kPushBack, kGuard, kLanding, kJump,
  kBackJump, kSpin, kSpring, kFlinchA, kFlinchB, kKnockBack, kLaunch, kDown, kAnimCount
};
uint32_t FootChain(uint32_t anim);
void BackToMoving(uint32_t o);
void Move(uint32_t o);
void Wait(uint32_t o);
void Stand(uint32_t o, uint32_t passes, uint32_t chain);
void CloseChoice(uint32_t o);
void DepthRun(uint32_t o);
void StartState(uint32_t o, uint32_t state);
void FanShot(uint32_t o, uint32_t chain);
void AttackA(uint32_t o, uint32_t chain);
void BackJump(uint32_t o);
void CounterLeap(uint32_t o);
// The states of +3 (0-32) in type14_moves.cpp; false for a byte outside.
bool RunState(uint32_t o);
bool JumpStep(uint32_t o);
void Shake();
void Finish(uint32_t o);
void Loaded(uint32_t o);
// The target at +160 into a6 (player 1 while it names no player).
uint32_t TargetOf(uint32_t o);
// A free mount within the landing spot's reach, or 0.
uint32_t MountUnderfoot(uint32_t o);

}  // namespace birch::en::t14

// Entry 14 of BirchObjTypeTable.
void birch_enemy14_entry();
// The routines the forms call of each other (a0 = the enemy).
void birch_t14_climb();       // a2 = the free mount it landed on
void birch_t14_defeat();
void birch_t14_jump_off();
void birch_t14_reset_foot();
void birch_t14_set_offsets();
void birch_enemy14_launch();
void birch_rider14_update();
void birch_rider14_start();
// The props of the saddle's entrance (0: none).
extern uint16_t birch_rider14_props[2];
// Set by the jump off the mount until it lands: that landing climbs
// nothing.
extern uint8_t birch_t14_jumping_off;
