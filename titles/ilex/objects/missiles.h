// ILEX's missiles: the six records (handles 0x13D0 + 32k) of the enemies'
// shots and thrown objects, each of a missile kind 0-11 (its `type`,
// chosen by the launcher); their walk, their step by state (set-up by
// kind, flight, one frame, release), and their two collision tests: against
// the player's shots and against the player.
#pragma once

#include <cstdint>

namespace ilexmissile {

inline constexpr uint32_t kMissiles = 6, kFirstHandle = 0x13D0, kRecordBytes = 32;
inline constexpr uint32_t kKinds = 12;
// The record's speed row (kinds 8 and 10) and velocity table.
inline constexpr uint32_t kSpeedRow = 22, kVelocities = 12;
constexpr uint32_t Handle(uint32_t k) { return kFirstHandle + kRecordBytes * k; }

}  // namespace ilexmissile

void MissilePoolFrame();
void ilex_missile_step(uint32_t handle);
// The kind's velocity table into the record; returns the kind's script
// (for kinds started by facing, its table of scripts by facing).
uint32_t MissileTables(uint32_t handle);
void MissileStartScript(uint32_t handle);
void MissileSetScript(uint32_t handle);
void MissileFly(uint32_t handle);
// Odd frames: the missiles against the player's shots, then against the
// player.
void ilex_missile_shot_test();
void ilex_missile_contact_test();
