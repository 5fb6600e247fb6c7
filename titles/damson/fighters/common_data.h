// The fighters' common data, placeholders of ours in the fighters' layouts:
// the frame record's bytes, the poses the common frames draw (a stance, a
// crouch, two guards, a punch and a kick), the box lists every character's
// box record starts from, the one-entry hold lists, the computer's dice
// table of slot 32, the per-character record of each version, and the
// animation table of the states every character shares (groups 0-31 and
// the spare groups a character's description leaves; common_groups.cpp).
// (The hit checks' tables are player/hit_tables.h's.)
#pragma once

#include <cstdint>

#include "titles/damson/player/hit_tables.h"

// A fighter frame record (24 bytes): its time, attribute, pattern (the
// frame of the fighter's bank) and jump, then 8-13 the indexes of body boxes
// 1-3, the weak point, the attack and the push box, 14 the spark's layer, 17
// the guard type, 18 crouching, 20 the ground tiles' mosaic entry, 21 the
// damage-factor class.
inline constexpr int kFrameBytes = 24;
enum : int { kFrameBody = 8, kFrameWeak = 11, kFrameAttack = 12, kFramePush = 13, kFrameLayer = 14,
             kFrameGuardType = 17, kFrameCrouch = 18, kFrameFactor = 21 };

// The poses: stance, crouch, the two guards, a punch and a kick (each out,
// striking and back), the first pictures of every fighter's bank.
enum : int { kFrameStand, kFrameCrouchStill, kFrameGuardStand, kFrameGuardCrouch, kFramePunchWind,
             kFramePunchOut, kFramePunchBack, kFrameKickWind, kFrameKickOut, kFrameKickBack, kPoseFrames };
// A blank record follows the last, which a look at the next frame reads.
extern const uint8_t kPoseFrameData[kPoseFrames + 1][kFrameBytes];
// The common boxes: body (4 bytes: x, y up from the feet, half-width,
// half-height), attack (12 bytes: the punches and kicks by strength, whose
// reactions are the standard ones, the hop, the launch, the crumple and the
// trip), push; record 0 of each unused.
extern const uint8_t kCommonBodyBoxes[5][4];
extern const uint8_t kCommonAttackBoxes[9][12];
extern const uint8_t kCommonPushBoxes[2][4];

// The per-character 32-byte record of a fighter version (DAMSON's a table of
// its own, NORMAL's and ASPEN's one shared), placeholder bytes.
const uint8_t* fighter_char_data(int32_t version, int32_t character);

// The hold offsets of the characters without hold lists of their own
// (every victim the same one entry), the box record over the common boxes,
// and the computer's table of slot 32 (level rows rising, the random rows
// small).
struct HoldOffsetTable;
struct CharacterRecord;
extern const HoldOffsetTable kCommonHoldOffsets;
extern const CharacterRecord kCommonCharacter;
extern const int8_t kFighterCpuTable[512];
// The common states' animation table: 48 groups of 8 sequences, group g
// drawn by the bank's picture kCommonGroupPictures + g, which shows its
// number; groups 32-44 a plain set of attacks, which a character's own moves replace.
inline constexpr int kCommonGroups = 48, kCommonGroupPictures = kPoseFrames;
const void* common_animation_table();
