// Stand-ins until KAURI V (the title hooks, the start screen, the ranking's
// name entry and the helicopter): the settings adapter over KAURI's part of
// the shell's settings store, a checkpoint state that captures nothing, a
// score record, main mode 6, the ranking check and the name entry's
// sub-modes, and the helicopter's drop-off and pick-up.
#pragma once

#include <cstdint>

class CTitleSettings;
class CCheckpointState;
class CScoreRecord;

CTitleSettings* GetKauriSettings();
void DeleteKauriSettings();
CCheckpointState* CreateKauriCheckpointState();
CScoreRecord* CreateKauriScoreRecord();

// KAURI's part of the store after its TitleSettingsBlock: DIFFICULTY to
// SCREEN MODE, both key sets, SOUND REMIX, the rapid-shot rate and the
// start-screen limit, three record tables of 130 bytes, the two volumes and
// the spare byte, the start-screen switch.
namespace kauristore {
inline constexpr int32_t kOptions = 0, kKeys1 = 6, kKeys2 = 14, kRemix = 22, kTables = 25, kSoundVolume = 415,
                         kSeVolume = 416, kSpare = 417, kBytes = 418;
}  // namespace kauristore
uint8_t* kauri_store();
// The store's last byte: 1 lets the game start offer the start screen.
int32_t kauri_start_screen_switch();

// The ranking check: 0xE0A6 = 8, no rank. The name entry's start, and play
// sub-modes 9 (the entry) and 10 (the ranking's wait), which go on to the
// continue offer.
void kauri_ranking_check();
void kauri_name_entry_start();
void kauri_name_entry_mode();
void kauri_ranking_wait_mode();
// The helicopter (0xE160): the drop-off fades the picture in and leaves
// 0xE160 at 0, so the player comes in at once; the pick-up leaves it at 0
// and carries the map on, so a fortress area goes straight on to the next.
void kauri_heli_drop_start();
void kauri_heli_drop_step();
void kauri_heli_pickup_start();
void kauri_heli_pickup_step();
