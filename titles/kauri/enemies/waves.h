// KAURI's soldier sources, run once an in-game frame after the typed
// objects: the position-ordered waves, the squads the section parameters
// call for, and single extra soldiers (wanderers, lobbers, grenadiers)
// whenever no wave is due; the runner choice every placed soldier passes
// through; and the game's random source.
#pragma once

#include <cstdint>

namespace kwave {
inline constexpr uint32_t kEnemies = 0xE055, kAreaEnd = 0xE09F, kStillToCome = 0xE0A0, kVariant = 0xE0A9,
                          kSquad = 0xE0BA, kRepeats = 0xE0BB, kLimit = 0xE0F4, kInterval = 0xE0F5, kCount = 0xE0F6,
                          kQuiet = 0xE0F8, kExtraKind = 0xE0FA, kRunner = 0xE0FC, kExitWalk = 0xE11A;
inline constexpr uint32_t kHistory = 0xEEC0;
}  // namespace kwave

void kauri_soldier_sources();
void kauri_wave_check();
void kauri_wave_place(int32_t variant, uint8_t distance);
void kauri_wave_next();
void kauri_extra_soldier();
void kauri_squad_spawn();
// Whether the current soldier's candidate position is blocked.
bool kauri_spawn_blocked();
void kauri_runner_choice();
// A byte of the random history 0xEEC0-0xEEC9 and its seed.
uint8_t kauri_random();
void kauri_random_seed();

// The wave index (stops at the last record) and the squad's next member.
extern int32_t kauri_wave_index;
extern int32_t kauri_squad_member;
