// Enemy types 6 and 21: one fighter in two colours (the lancer and the
// patrol rider), on foot and riding a mount. What the on-foot module, its
// mounted form and the tests share: the fields, the tables of the choices
// and the routines each side hands the object over with.
#pragma once

#include <array>
#include <cstdint>

#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/boss.h"
#include "titles/birch/enemies/enemy_frame.h"

namespace birch::en::t21 {

// Fields beyond the frame's.
inline constexpr uint32_t kPalette = 44, kTimerA = 46, kTimerB = 47, kCompanion = 58, kMount = 60;
inline constexpr uint32_t kMountDelay = 176, kWalkTimer = 177, kRest = 178, kGuardWait = 179, kGuard = 180;
inline constexpr uint32_t kKind = 181, kBlockLock = 182, kCircling = 183, kKnockOut = 184, kCircleX = 186;

// The palettes the two kinds draw with, and their pages of the object
// pages (on foot, mounted).
inline constexpr const uint8_t (&kPalettes)[2] = sprites::kLancerPalettes;
inline constexpr const uint32_t (&kFootPages)[2] = sprites::kLancerFootPages;
inline constexpr const uint32_t (&kRiderPages)[2] = sprites::kLancerRiderPages;

// The frame codes its animations carry: walking, the frame no block is
// made in (lying), and the attack codes of its blows (their hit and stun
// rows' columns).
inline constexpr uint8_t kCodeWalk = 32, kCodeLying = 46;
inline constexpr uint8_t kCodePunchA = 1, kCodePunchB = 9, kCodeKick = 17, kCodeLeap = 18, kCodeBigLeap = 20;

// ---- Tables ------------------------------------------------------------------------------------
// Tables given as counts per code are laid out code by code in rising
// order: the columns of the lowest code first (as runs, `Runs` of boss.h).

inline constexpr uint16_t kFootVitality[2] = {56, 72};
inline constexpr uint8_t kStunLimits[2][3] = {{45, 41, 39}, {75, 69, 65}};
// The choices' tables.
struct ChoiceTables {
  // The attack pickers [kind][near 0, far 1][row]: rows 0-3 (the aggression
  // levels) against a target on foot, rows 4-7 (the second block) against
  // one in frame 17 or 18; and against a mounted target [kind][near, far][level].
  uint8_t foot[2][2][8][32];
  uint8_t mounted[2][2][4][32];
  // Line moves [kind][variant, + 2 while the target rides]; type 6 has no
  // columns of its own for a mounted target and repeats its rows there.
  uint8_t line[2][4][16];
  uint8_t wide[2][2][16];       // [kind][variant]
  uint8_t get_up[2][16];        // [variant]
  uint8_t launch[2][16];        // [vitality 40 or more, below 40]
  // Block odds [band: 81 or more, 41-80, 40 or less][variant]: variant 1's
  // one chance in sixteen is column 0.
  uint8_t block[3][2][16];
};
extern const ChoiceTables kChoices;
// Patrol acts of entry modes 4 and 5: 0 nothing, 1 the ready pose, 2 the taunt.
extern const uint8_t BirchEnemy21PatrolActs[16];

// The mounted form's choice rows [variant]: off the line, far, near, middle.
extern const std::array<uint8_t, 16> kRiderOffLine[2];
extern const std::array<uint8_t, 32> kRiderFar[2];
extern const std::array<uint8_t, 32> kRiderNear[2];
extern const std::array<uint8_t, 32> kRiderMiddle[2];

// The type's description for the frame's shared pieces (award, drops,
// sweeps, defeat sequence, release).
extern const EnemyType kEnemy21;

// ---- Routines the mounted form and the tests use ---------------------------------------------

// The mount at +60 while the enemy jumps on or rides: an active object of
// the mounts' array; `linked` asks that it names the enemy back.
uint32_t MountOf(uint32_t o, bool linked);
// Starts an animation or advances it, then puts the enemy's palette into
// the attribute's low five bits.
void AnimStart(uint32_t o, uint32_t record);
void AnimTick(uint32_t o);
// The starts of two moves: the jump kick (low or high) on foot, and the
// charge of a rider.
void JumpKickStart(uint32_t o, bool high);
void RiderChargeStart(uint32_t o);

}  // namespace birch::en::t21

// The routines the Parts name (a0 = the enemy).
void birch_enemy6_entry();
void birch_enemy21_entry();
void birch_enemy_random_offsets();
void birch_enemy_load_variant_tables();
void birch_enemy21_launch_back();
void birch_enemy21_air_step();  // d0 = 0 landed, 1 airborne
void birch_enemy21_defeat_start();
void birch_enemy21_sweep_a();
void birch_enemy21_sweep_b();
// The mounted form (type6_mounted.cpp).
void birch_rider6_update();
void birch_rider6_start();
