// JUNIPER's title classes: the settings adapter (made on first use) between
// the shell's settings block with JUNIPER's store behind it and the port
// record and the program's memory, the 104-byte checkpoint state and the
// score record of the result screens.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/menus/play_stats.h"
#include "shell/save/save_controller.h"
#include "shell/title/port_title_forms.h"
#include "shell/title/record_area.h"
#include "shell/title/title_settings.h"
#include "titles/juniper/data/store_layout.h"

// JUNIPER's part of the system data: the shell's block, then its store.
struct JuniperSettingsBlock {
  TitleSettingsBlock head;  // its game level (0-2) chooses the ranking table
  JuniperTitleStore store;
};
static_assert(offsetof(JuniperSettingsBlock, store) == kJuniperStoreAt);
// 523 bytes, and the store's padding to its 16-bit words.
static_assert(sizeof(JuniperSettingsBlock) == kJuniperBlockBytes && kJuniperBlockBytes == 524 &&
              kJuniperBlockBytes <= kRecordAreaJuniper.size);
static_assert(CPortCheckpointState::kStateBytes == kJuniperCheckpointBytes);
// Whether every score byte of a ranking table is BCD.
bool JuniperRankingValid(const uint8_t* table);
// The 16-bit wrapping sum of the block's first 520 bytes.
uint16_t JuniperCheckValue(const JuniperSettingsBlock& block);

class CJuniperSettings : public CPortTitleSettings {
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

  static JuniperSettingsBlock& Block();
  // The ranking table of the block's game level.
  static uint8_t* Ranking();
};

class CJuniperCheckpointState : public CPortCheckpointState {
 public:
  int32_t Capture() override;
  int32_t Restore() override;
  void RestoreSystemState() override;
};
// What is wrong with a 104-byte state (null when it holds only what the
// game can have written).
const char* JuniperCheckpointFault(const uint8_t* state);

class CJuniperScoreRecord : public CScoreRecord {
 public:
  void ComputeResult(int32_t* bonus) override;
  uint32_t GetScore() override;
};
// The local player's score as a number, at most 99999990; 0 (reported) for
// a player number other than 0 or 1.
uint32_t juniper_parse_score();

// The cheat switches the title keeps (kinds 0 and 7).
inline constexpr int32_t kJuniperSwitches[2] = {37, 38};

CTitleSettings* GetJuniperSettings();
void DeleteJuniperSettings();
CCheckpointState* CreateJuniperCheckpointState();
CScoreRecord* CreateJuniperScoreRecord();
