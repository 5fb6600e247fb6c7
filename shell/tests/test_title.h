// A small title for the shell's tests: its settings adapter keeps the
// settings block in the title area and counts the calls the shell makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"

inline constexpr int32_t kTestTitleNumber = kTitleAlder;
// Where the test title keeps its settings block: its title's (ALDER's)
// place in the record area.
inline constexpr size_t kTestBlockOffset = kRecordAreaAlder.offset;

class TestTitleSettings : public CTitleSettings {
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
  int32_t GetProgressFlag() override { return progress_flag; }
  int32_t GetUnlockIndex(int32_t kind) override;
  void ApplyUnlocks() override;
  int32_t GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) override;
  void CheckOwnSettings() override;

  int32_t progress_flag = 0;
  uint32_t button_flags = 4;
  // The functions the title names (CONTROLS.MES numbers).
  std::vector<uint8_t> button_functions = {1, 22, 23};
};

// The title's own byte after the common block: 0-7.
uint8_t& TestOwnByte();

// Calls the shell made into the adapter, in order ("LoadIntoGame", ...).
std::vector<std::string>& TestTitleCalls();
// When set, the title makes no settings object.
void SetTestTitleWithoutSettings(bool without);
TestTitleSettings* TestSettingsObject();

// The three ranking tables the title gives (420 bytes; empty: a table whose
// first digit is 9), the score of its score record, and how many score
// records were deleted.
std::vector<uint8_t>& TestRankingTable();
uint32_t& TestScore();
int32_t& TestScoreRecordsDeleted();

// The game state the test title's checkpoint captures and restores, and
// how often its system-data parts were restored.
inline constexpr int32_t kTestStateBytes = 48;
uint8_t* TestGameState();
int32_t& TestRestoreSystemStateCalls();
