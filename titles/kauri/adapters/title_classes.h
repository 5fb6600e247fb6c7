// KAURI's title classes: the settings adapter between the shell's record
// (its settings block with KAURI's store behind it) and the game's settings
// image, the 96-byte checkpoint state of a running game, the score reader
// of the result screens; and the free routines around them: the store, the
// start-screen switch, the ranking names the shell shows, the score.
#pragma once

#include <cstdint>

#include "shell/menus/play_stats.h"
#include "shell/title/port_title_forms.h"

// KAURI's part of the store after its TitleSettingsBlock (whose game level,
// byte 272, is the record table index): DIFFICULTY to SCREEN MODE, both key
// sets, SOUND REMIX, the rapid-shot rate and the start-screen limit, three
// record tables of 130 bytes, the two volumes and the spare byte, the
// start-screen switch.
namespace kauristore {
inline constexpr int32_t kOptions = 0, kKeys1 = 6, kKeys2 = 14, kRemix = 22, kTables = 25, kSoundVolume = 415,
                         kSeVolume = 416, kSpare = 417, kBytes = 418;
inline constexpr int32_t kTableBytes = 130, kRankingBytes = 91;
}  // namespace kauristore
uint8_t* kauri_store();
// The store's last byte: 1 lets the game start offer the start screen.
int32_t kauri_start_screen_switch();

class CKauriSettings : public CPortTitleSettings {
 public:
  void ResetGameSettings() override;
  void ResetRecordTable(int32_t table) override;
  void RefreshGame() override;
  void StoreFromGame() override;
  void LoadIntoGame() override;
  TitleSettingsBlock* GetSettingsBlock() override;
  void ResetPlayerButtons(int32_t player) override;
  void ApplyPlayerButtons(int32_t player) override;
  void GetRankings(uint8_t* table) override;
  int32_t GetProgressFlag() override;
  int32_t GetUnlockIndex(int32_t kind) override;
  void ApplyUnlocks() override;
  int32_t GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) override;
  void CheckOwnSettings() override;
};

// The collectibles' switches the title keeps (unlock kinds 0 and 7).
inline constexpr int32_t kKauriSwitches[2] = {29, 30};
// The game's extra-key table of each player (from player record words
// 16-19).
extern uint8_t kauri_extra_keys[2][4];

// The checkpoint block:
//    0  72  the play statistics' state   72  2  0xEDA9, 0xEDA8
//   74   3  player 1's score (BCD)       77  4  0xEDA0, 0xE02C, 0xE026, 0xE028
//   81   3  0xEDA5-0xEDA7                84  4  the reset latch
//   88   2  settings bytes 784, 785      90  2  cheat switches 29 and 30
// Bytes 92-95 are not written.
namespace kauricp {
inline constexpr int32_t kAreaGrenades = 72, kScore = 74, kBytesA = 77, kBytesB = 81, kLatch = 84, kOptions = 88,
                         kSwitches = 90;
}  // namespace kauricp

class CKauriCheckpointState : public CSingleCheckpointState {
 public:
  int32_t Capture() override;
  // Checks the block whole first: a block the game cannot have written is
  // refused (reported, nothing taken).
  int32_t Restore() override;
  void RestoreSystemState() override;
  void ApplyOptions() override;

  uint8_t kept_attract_text = 0;  // 0xE02C, kept by RestoreSystemState
};
// What is wrong with a checkpoint block (null when the game can have written
// it).
const char* KauriCheckpointFault(const uint8_t* block);

class CKauriScoreRecord : public CScoreRecord {
 public:
  uint32_t GetScore() override;
};
// The finished game's score of the local player (0 for none), at most
// 99,999,990.
uint32_t kauri_parse_score();
// A ranking name's ten characters as 16-bit codes ("[" 46, "\" 130), the
// fourth 0 so that the shell shows three; returns 10.
int32_t kauri_name_to_glyphs(uint16_t* out, const uint8_t* name);

CTitleSettings* GetKauriSettings();
void DeleteKauriSettings();
CCheckpointState* CreateKauriCheckpointState();
CScoreRecord* CreateKauriScoreRecord();
