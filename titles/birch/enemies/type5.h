// Enemy type 5, the mounted captain: a round boss of pool A that fights on
// foot and rides one of the mounts of the auxiliary array. Its foot form
// (type5.cpp) and its mounted form (type5_mounted.cpp) hand the object to
// each other through the routines below.
#pragma once

#include <array>
#include <cstdint>

#include "titles/birch/enemies/boss.h"

namespace birch::en {

// Fields of type 5 beyond the frame's.
inline constexpr uint32_t k5Timer = 46, k5TurnTimer = 47, k5Search = 176, k5JumpKind = 178;
inline constexpr uint32_t k5Threshold = 184, k5Turns = 188, k5BoxTimer = 189, k5CloseTried = 190;
inline constexpr uint32_t k5Cooldown = 191;
// The mount state +92 (0 on foot, 2 jumping on, 1 riding) and the mount's
// handle +60.
inline constexpr uint32_t k5Riding = 92, k5Mount = 60;
// The mounts' pool id.
inline constexpr uint32_t kPoolIdMount = 3;

using Row16 = std::array<uint8_t, 16>;
using Row32 = std::array<uint8_t, 32>;

// The frontal-hit counter by vitality (81 or more, 41-80, 40 or less).
extern const std::array<Row16, 3> BirchEnemy5CounterOdds;
extern const std::array<std::array<uint16_t, 4>, 4> BirchEnemy5Thresholds;
// A hit that took the vitality below the threshold +184 links: the link
// moves on (at most one a hit); false too when the link names no entry.
bool Enemy5ThresholdPassed(uint32_t o);
// Near and far actions: rows 0-3 by aggression level with the target on
// foot, 4-7 with it mounted.
extern const std::array<Row32, 8> BirchEnemy5NearActions;
extern const std::array<Row32, 8> BirchEnemy5FarActions;
extern const Row32 BirchEnemy5LineMoves;
extern const Row32 BirchEnemy5WideMoves;
// Sub-state codes 28-36 (the off-screen attacks' starts).
extern const Row16 BirchEnemy5OffscreenAttacks;
extern const Row16 BirchEnemy5GuardTimes;
extern const Row32 BirchEnemy5ChargeChoices;
struct ShockwaveSpot {
  uint8_t delay, facing;
};
extern const std::array<ShockwaveSpot, 10> BirchEnemy5ShockwaveSpots;

// The mount at a rider's +60 while it is an active mount of the
// auxiliary array ridden by (or claimed for) this rider; 0 otherwise.
uint32_t Enemy5Mount(uint32_t o);
// A mount of the auxiliary array at a handle (0 when the handle names
// none).
uint32_t MountRecord(uint32_t handle);

}  // namespace birch::en

// The entry of BirchObjTypeTable 5.
void birch_enemy5_entry();
// What the mounted form calls of the foot form (a0 = the enemy).
void birch_enemy_set_offsets();
void birch_enemy_reset_state();
void birch_enemy_launch_back();
void birch_enemy5_defeat_start();
void birch_enemy5_load_tables();
// The mounted form (type5_mounted.cpp).
void birch_enemy5_mounted_entry();
void birch_enemy5_mounted_setup();
