// KAURI's enemy soldiers: the eight records at 0xE600, three sprites each
// from 0xFED8 + 12 x slot. Every in-game frame the soldier step runs each
// one's behaviour by kind (+19), moves it to its candidate position unless
// scenery or a ground target blocks it, draws its walking figure, and plays
// the death of a struck one (state 63, left by the shot and blast tests).
// Kinds 0, 1 and 8 follow scripts of headings and commands; kinds 4, 5 and
// 9 and a script's throw action throw grenades.
#pragma once

#include <cstdint>

namespace ksoldier {
// Fields beyond the common record's.
// (+17 blocking, +19 kind and +21 timer: the common record's names.)
inline constexpr uint32_t kDrawn = 18, kAction = 20, kAux = 22, kFlag = 23, kUntested = 24, kSide = 25, kPhase = 31;
inline constexpr uint8_t kDrawnBit = 0x10;
inline constexpr uint32_t kEnemyCount = 0xE055, kGateSignal = 0xE094;
}  // namespace ksoldier

// Every in-game frame: 0xE055 recounted from the busy slots, then each slot
// alive or dying stepped.
void kauri_step_soldiers();
void kauri_soldier_alive();
void kauri_soldier_dying();
// In the frames where the frame counter's low four bits meet the slot's
// phase (+31): the enemy fire's result; otherwise those four bits.
uint8_t kauri_soldier_maybe_fire();
// The move to the candidate position: 0 accepted, 1 a ground target
// blocks, the bitmap bit when the map blocks; kind's low four bits for a
// kind with bit 7.
uint8_t kauri_soldier_collide();
void kauri_soldier_figure(uint8_t collision);
// The idle picture's step of kinds 6 and 9.
void kauri_idle_picture_step();

// ---- Scripts and throws ---------------------------------------------------------------

// A script is an offset into the module's script data (data/enemy_data.h);
// one per soldier slot, set by whoever places a scripted soldier.
int32_t kauri_script_get();
void kauri_script_set(int32_t script);
// Kinds 0, 1 and 8.
void kauri_soldier_scripted();
// One script item; true when the interpreter stops for this frame.
bool kauri_script_step();
// The script byte at an offset; 0xFF outside the script data.
uint8_t kauri_script_byte(int32_t at);
// The current soldier lobs a grenade (typed kind 13) into the first free of
// the typed slots 7 down to 3; nothing when all are busy.
void kauri_throw_object();
// A velocity that brings the current object to the player's position in
// 128 frames (+21 = 128).
void kauri_aim_velocity();
// Entry +21 / 8 of `pictures` ({layout, three tiles}), drawn with the
// attribute; bit 4 of +18 set.
void kauri_picture_by_timer(const uint8_t (*pictures)[4], uint32_t count, uint8_t attribute);
void kauri_soldier_lobber();
void kauri_soldier_grenadier();
void kauri_soldier_kind9();

// The colour attribute of a soldier kind (0-11; kinds above as 11's).
uint8_t kauri_soldier_colour(uint8_t kind);
// The points index of a soldier kind (0-15).
extern const uint8_t kSoldierPoints[16];
// The 8 slots' scripts (tests read and set them).
extern int32_t kauri_scripts[8];
