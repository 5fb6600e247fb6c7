// The stage guardians (type 14, all plain objects of family 14): the
// first stage's six members (base with its mount, core with its turret,
// the mount part and the base part) that gather, fight while the core
// launches pieces and the turret aims, and fall apart when the core dies;
// and stage group 4's core and turret pairs. The core takes the damage and
// launches (guardian_core.cpp, the pieces guardian_pieces.cpp); the
// turret's pattern steers the core (guardian_turret.cpp, with the opening
// attack's effects); the base walks its stretch and holds the player back
// (guardian_base.cpp, with the mount and the attached parts). Every dying
// member bursts through burst.h's lists.
#pragma once

#include <cstdint>

// Work RAM: the first-stage members (32-bit each), in the stage's work so
// the stage reset clears them; and two bytes of ours (no part of the
// program we have names them), cleared with the stage too: the
// stage-group-4 pairs fallen, and the event once both have fallen.
enum : uint32_t {
  kWrGdCore = 0xd568,
  kWrGdBase = 0xd56c,
  kWrGdMount = 0xd570,
  kWrGdTurret = 0xd574,
  kWrG4Fallen = 0xd5f8,
  kWrG4Event = 0xd5f9,
};

inline constexpr uint8_t kGuardType = 14;
inline constexpr uint8_t kGuardMembers = 6;

// Core fields.
enum : uint32_t {
  kCorePose = 80,       // 0-2; 255 loads the pose's script again
  kCoreLaunchWait = 82,
  kCoreCountdown = 83,
  kCoreHpSeen = 96,
  kCoreFlash = 97,
  kCoreLaunching = 98,  // read by the turret
  kCoreHits = 99,       // the turret clears it after 2
  kCoreBurstList = 100, // 32-bit
  kCoreBurstWait = 104,
  kCoreTurret = 112,    // stage group 4: 32-bit
};
// Piece fields.
enum : uint32_t {
  kPiecePose = 80,
  kPieceRowTime = 83,   // signed: a negative one never runs out; the fade's countdown
  kPieceSpeedX = 84,    // 16.16
  kPieceSpeedY = 88,
  kPieceCore = 116,     // stage group 4: 32-bit
};
// Turret fields.
enum : uint32_t {
  kTurretCountdown = 80,
  kTurretAim = 81,
  kTurretList = 82,     // 32-bit: the effect list, then the burst list
  kTurretListWait = 86,
  kTurretCore = 116,    // stage group 4: 32-bit
};
// The 16.16 fall speed of a falling member (+20, low half first).
inline constexpr uint32_t kGuardFallSpeed = 20;
// Base fields.
enum : uint32_t {
  kBaseHome = 80,       // 16-bit
  kBaseSpeed = 82,      // 16.16
  kBaseFacing = 86,     // 0 toward smaller x, 4 toward larger x
  kBasePauses = 87,
  kBaseLeg = 88,        // 16-bit
  kBasePause = 90,
  kBaseDeath = 91,
  kBaseBurstList = 96,  // 32-bit
};
// Mount fields; the mount part's and the base part's countdown at +80.
enum : uint32_t {
  kMountBurstList = 80,
  kMountCountdown = 84,
  kMountBurstWait = 85,
  kPartCountdown = 80,
  kMountPartBurstWait = 81,
  kMountPartBurstList = 82,
};

// Start routines (a1 = the placed object).
void cedar_gd_core_setup();
void cedar_g4_core_setup();
void cedar_gd_base_setup();
void cedar_gd_mount_part_setup();
void cedar_gd_base_part_setup();
// a0 = the new object, a1 = the core.
void cedar_gd_turret_setup();
void cedar_g4_turret_setup();
void cedar_gd_piece_setup();
void cedar_g4_piece_setup();
// a0 = the mount, from the base's start.
void cedar_gd_mount_setup();
// a0 = a new pool-A object, a1 = the turret (the parent effect), a5 = {dx, dy}.
void cedar_gd_fx_drop_setup();
void cedar_gd_fx_small_setup();
void cedar_gd_fx_still_setup();

// Per-frame routines (a1 = the object).
void cedar_gd_core_run();
void cedar_g4_core_run();
void cedar_gd_piece_run();
void cedar_g4_piece_run();
void cedar_gd_turret_run();
void cedar_g4_turret_run();
void cedar_gd_fx_drop_run();
void cedar_gd_fx_small_run();
void cedar_gd_fx_still_run();
void cedar_gd_base_run();
void cedar_gd_mount_run();
void cedar_gd_mount_part_run();
void cedar_gd_base_part_run();
