// The tables of the type-73 boss: its parts' places, routines and
// variants, the hands' pauses and strikes, the turrets' postures, the
// cannons' aim, the core's thresholds, the volleys' families and the
// debris. The numbers and masks are the game's; the scripts, the offset,
// slot, delay, speed and debris tables are ours.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

namespace cedar_boss {

inline constexpr uint8_t kBossType = 73, kVolleyType = 102, kDebrisType = 105, kParts = 9;

// The boss block (work RAM).
enum : uint32_t {
  kWrHandL = 55288, kWrHandR = 55292, kWrArmL = 55296, kWrArmR = 55300,
  kWrArmMoveL = 55304, kWrArmMoveR = 55308,  // {x, y} of the last frame
  kWrTurn = 55312, kWrTurnBefore = 55313, kWrHandCycle = 55314,
  kWrTurretL = 55316, kWrSignalL = 55320, kWrAwakeL = 55321, kWrCannonL = 55322,
  kWrShotCounter = 55326, kWrShotLevel = 55327, kWrSlotReport = 55328, kWrSlotReport2 = 55329,
  kWrAimSlots = 55332,  // 12 bytes
  kWrLeftStarting = 55350, kWrCore = 55352, kWrDestroyed = 55356,
  kWrTurretR = 55358, kWrSignalR = 55362, kWrAwakeR = 55363, kWrCannonR = 55364,
  kWrFinished = 55368,
};
inline constexpr int kAimSlots = 12;

// ---- Construction, hands, arms and platforms ----------------------------------------

extern const uint8_t cedar_boss73_part_variants[kParts];
inline constexpr uint16_t kPauseMask = 0x4C92, kTurnMask = 0x5555, kStrikeAMask = 0xA2A4, kStrikeCMask = 0xABB6;
inline constexpr uint8_t kPauseShort = 100, kPauseLong = 160, kStrikeFrames = 100;
inline constexpr uint8_t kTargetHigh = 12, kTargetLow = 8;
struct Offset {
  int16_t x, y;
};
inline constexpr int kArmOffsets = 8;
extern const Offset cedar_boss73_arm_offsets[kArmOffsets];  // by hand pattern - 8 (or - 64)
inline constexpr Offset kHandPlace[2] = {{368, 104}, {400, 104}};
// The platforms' box against the player's: half width + 20, half height
// + 8 (left) or + 16 (right), the push margin and the strike's reach.
inline constexpr int16_t kPlatformWiden = 20, kPlatformHeights[2] = {8, 16}, kPushMargin = 20, kStrikeReach = 15;

// ---- Turrets, cannons and core ------------------------------------------------------

inline constexpr Offset kTurretPlace[2] = {{336, 192}, {432, 192}}, kCorePlace = {384, 208};
extern const uint8_t cedar_boss73_posture_next[4][16];
extern const int8_t cedar_boss73_aim_jitter[16];
extern const uint8_t cedar_boss73_turret_delay[16];  // by game record word +112 / 8
inline constexpr uint16_t kAimLowMask = 0x64A2, kAimHighMask = 0x4934;
inline constexpr uint8_t kCoreHits = 14, kCoreEarly = 9, kCoreLate = 3, kCoreHurtFrames = 80, kCoreEndFrames = 84;
inline constexpr uint16_t kCoreScore = 20;
inline constexpr uint8_t kTurretPatternBase = 13;
inline constexpr int kCannonOffsets = 4;
extern const Offset cedar_boss73_cannon_offsets[2][kCannonOffsets];  // by the turret's pattern - 13
// The aim slot by side, turret posture / 2 and aim (0 none; else the
// slot's byte at +55332 + slot - 1).
extern const uint8_t cedar_boss73_aim_slot[2][4][16];
inline constexpr int16_t kCoreLeftX = 320, kCoreRightX = 448;

// ---- Volleys and debris --------------------------------------------------------------

// A volley family: the muzzle's delay and place, the release rule, the
// shots' speeds and scripts, the contact frame, the slot report.
struct Volley {
  uint8_t delay;
  bool needs_three;       // released only while pool B has three free
  bool by_aim;            // speeds and scripts by the cannon's aim (else by rank, straight down)
  uint8_t contact_frame;  // (frame counter + d7) AND 3 on which a shot tests the player
  bool reports_slot;
};
extern const Volley kVolleyA, kVolleyB, kVolleyC;
// Start delays by shot number, five tables by game record word +112 / 8.
extern const uint8_t cedar_boss73_shot_delays[5][3];
uint8_t DelayTable(uint16_t rank);
extern const int16_t cedar_boss73_speed_a[16];    // family A's y speed by +80 / 8
struct Speed {
  int16_t x, y;
};
extern const Speed cedar_boss73_speed_aim[16][3];  // families B and C by aim and shot
extern const Offset cedar_boss73_muzzle[2][16];    // by side and aim
inline constexpr uint16_t kSmallDebrisMask = 0x1244;
inline constexpr uint8_t kLargeLife = 30, kSmallLife = 15, kDebrisWaves = 7, kDebrisPerWave = 19, kWaveFrames = 10;
struct DebrisSpot {
  int16_t x, y;
  uint16_t mask;
};
extern const DebrisSpot cedar_boss73_debris_lists[kDebrisWaves][kDebrisPerWave];

// ---- Scripts and the shared frame table (ours) ---------------------------------------

extern const uint8_t* const cedar_boss73_shared;
extern const uint8_t cedar_boss73_hand_rest[], cedar_boss73_strike_a[], cedar_boss73_strike_b[],
    cedar_boss73_strike_c[], cedar_boss73_strike_d[], cedar_boss73_arm_script[];
extern const uint8_t cedar_boss73_turret_rest[], cedar_boss73_turret_wake[], cedar_boss73_turret_second[];
extern const uint8_t* const cedar_boss73_posture_scripts[4][16];
extern const uint8_t cedar_boss73_cannon_rest[], cedar_boss73_cannon_ready[], cedar_boss73_cannon_aim[],
    cedar_boss73_cannon_fire[], cedar_boss73_cannon_loop[];
extern const uint8_t* const cedar_boss73_cannon_scripts[16];
extern const uint8_t cedar_boss73_core_side[], cedar_boss73_core_front[], cedar_boss73_core_hurt[],
    cedar_boss73_core_death[];
extern const uint8_t cedar_boss73_muzzle_script[], cedar_boss73_debris_large[], cedar_boss73_debris_small[];
extern const uint8_t* const cedar_boss73_shot_scripts[3];

}  // namespace cedar_boss
