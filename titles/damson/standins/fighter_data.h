// Stand-in until DAMSON's fighters replace it and fighter_data.cpp (their
// data): the stand-in fighters' frames and boxes: standing, crouching, a
// punch and a kick. (The hit checks' tables are player/hit_tables.h's.)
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

// The stand-in fighters' frames: stance, crouch, the two guards, a punch
// and a kick (each out, striking and back).
enum : int { kFrameStand, kFrameCrouchStill, kFrameGuardStand, kFrameGuardCrouch, kFramePunchWind,
             kFramePunchOut, kFramePunchBack, kFrameKickWind, kFrameKickOut, kFrameKickBack, kStandinFrames };
// A blank record follows the last, which a look at the next frame reads.
extern const uint8_t kStandinFrameData[kStandinFrames + 1][kFrameBytes];
// Their boxes: body (4 bytes: x, y up from the feet, half-width,
// half-height), attack (12 bytes: the punches and kicks by strength, whose
// reactions are the standard ones, the hop, the launch, the crumple and the
// trip), push; record 0 of each unused.
extern const uint8_t kStandinBodyBoxes[5][4];
extern const uint8_t kStandinAttackBoxes[9][12];
extern const uint8_t kStandinPushBoxes[2][4];

// The per-character 32-byte record of a fighter version (DAMSON's a table of
// its own, NORMAL's and ASPEN's one shared), placeholder bytes.
const uint8_t* fighter_char_data(int32_t version, int32_t character);

// The stand-in fighters' tables in the forms of the sides' routine slots: a
// throw box, the hold offsets (every character the same), the character
// record of their box tables, the computer's table (level rows rising, the
// random rows small) and an animation table whose every group and sequence
// is the stance.
// Twelve throw boxes (the computer modules name boxes 0-11).
extern const int8_t kStandinThrowBoxes[12][4];
// A computer module's throw boxes: character 11's boxes 1 and 2 reach in
// front from above (its air grab and grab dive); the others the plain
// fighter's.
const int8_t* standin_cpu_throw_boxes(int32_t character);
struct HoldOffsetTable;
struct CharacterRecord;
extern const HoldOffsetTable kStandinHoldOffsets;
extern const CharacterRecord kStandinCharacter;
extern const int8_t kStandinCpuTable[512];
// The animation table of slot 11: 48 groups of 8 sequences, group g drawn
// by the bank's frame kStandinGroupPictures + g (plain_fighter.cpp).
inline constexpr int kStandinGroups = 48, kStandinGroupPictures = kStandinFrames;
const void* standin_animation_table();
// A computer module's table: characters 8-11 start groups of their own
// (32-44: their attacks, throws and specials, each numbered by its
// picture); the others the plain fighter's.
const void* standin_cpu_animation_table(int32_t character);
// The plain fighter's routine slots 1-8.
struct SideRoutineSlots;
void standin_routines_fill(SideRoutineSlots& s);
// The side's slots filled with them (the fighters' init).
void standin_slots_fill(int32_t side);
