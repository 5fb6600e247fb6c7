// Stand-ins until KAURI V (the title hooks and the start screen): the
// settings adapter over KAURI's part of the shell's settings store, a
// checkpoint state that captures nothing, a score record, and main mode 6.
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
