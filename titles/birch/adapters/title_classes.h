// BIRCH's classes of the shell's title interfaces: the settings adapter
// (game settings, the three rankings, button defaults, the unlocks), the
// title interface of wireless play (settings and the ranking exchange), the
// checkpoint state of a running game, the option set and the score record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/menus/option_category.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_controller.h"
#include "shell/title/record_area.h"
#include "shell/title/title_info.h"
#include "shell/title/title_settings.h"

// BIRCH's settings block, at this byte of the system save data's record
// area: the common head, four setting bytes, then a ranking for each game
// level.
inline constexpr size_t kBirchBlockOffset = kRecordAreaBirch.offset;
inline constexpr size_t kBirchBlockBytes = kRecordAreaBirch.size;
inline constexpr size_t kBirchDifficulty = 280, kBirchDifficultyCopy = 281, kBirchStock = 282, kBirchRemix = 283;
inline constexpr size_t kBirchRankings = 284;
inline constexpr size_t kBirchRankingBytes = 600;
inline constexpr size_t kBirchRankingEntries = 50;
inline constexpr size_t kBirchEntryBytes = 12;
static_assert(kBirchRankings + 3 * kBirchRankingBytes == kBirchBlockBytes);

// The live ranking the game copies to and from work RAM.
extern uint8_t birch_live_ranking[kBirchRankingBytes];
// The ranking of a fresh game: 80000 down to 31000, places 1-50.
void BirchDefaultRanking(uint8_t* ranking);
// Whether a ranking can be shown and merged: every entry's score digits
// BCD, its place digits 0-9, its name codes even and at most 60, its
// character 0-2 and its level 0-15.
bool BirchRankingValid(const uint8_t* ranking);
// An entry's score value: its eight BCD digits as a number.
uint32_t BirchRankingScore(const uint8_t* entry);

class CBirchTitleSettings : public CTitleSettings {
 public:
  uint8_t* Bytes();
  // The ranking of a game level (Normal for a level out of range).
  uint8_t* Ranking(uint32_t level);

  void ResetGameSettings() override;
  void ResetRecordTable(int32_t table) override;
  void RefreshGame() override {}
  void StoreFromGame() override;
  void LoadIntoGame() override;
  TitleSettingsBlock* GetSettingsBlock() override;
  void ResetPlayerButtons(int32_t player) override;
  void ApplyPlayerButtons(int32_t) override {}
  void GetRankings(uint8_t* table) override;
  int32_t GetProgressFlag() override;
  int32_t GetUnlockIndex(int32_t kind) override;
  void ApplyUnlocks() override;
  int32_t GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) override;
  // The settings in their ranges, and a ranking that cannot be shown
  // replaced by the default one.
  void CheckOwnSettings() override;
};

// Made on the first call and kept; null when it could not be made.
CTitleSettings* GetBirchTitleSettings();
void DeleteBirchTitleSettings();
// The music's remix setting.
bool BirchRemixOn();

class CBirchTitleInfo : public CTitleInfo {
 public:
  static constexpr int32_t kSettingsBufferBytes = kPackedSettingsBytes;
  static constexpr int32_t kScoreBlockBytes = 88;

  CBirchTitleInfo();

  void ApplyGameLevel() override;
  int32_t GetSettingsSize() override { return kSettingsBufferBytes; }
  uint8_t* PackSettings() override;
  void ApplySettings() override;
  void SaveLocalState() override;
  void RestoreLocalState() override;
  int32_t GetPlayerRecordSize() override { return kScoreBlockBytes; }
  uint8_t* GetPlayerRecord(int32_t n) override;
  void ApplyPlayerRecord(int32_t n) override;
  int32_t GetRankingSize() override { return int32_t(kBirchRankingBytes); }
  uint8_t* GetRanking(int32_t n) override;
  void MergeRanking(int32_t n) override;
  void ApplyRanking() override;
  // A settings block with BIRCH's level, difficulty, copy and stock in
  // range and display modes the shell knows; a ranking as BirchRankingValid.
  bool CheckSettings(const uint8_t* block) override;
  bool CheckRanking(const uint8_t* ranking) override;

  uint8_t block_copy[kBirchBlockBytes];
  uint8_t score_blocks[3][kScoreBlockBytes];
  uint8_t received[3][kBirchRankingBytes];
  uint8_t merged[kBirchRankingBytes];
};
CTitleInfo* CreateBirchTitleInfo();

// The running game's state in 120 bytes: the play statistics, the stage and
// the first player's state, the DIP switches, settings and cheat switches.
class CBirchCheckpointState : public CCheckpointState {
 public:
  static constexpr int32_t kBlockBytes = 120;

  void InitBuffer() override;
  int32_t Capture() override;
  // A state that cannot be the game's is refused (-1) and changes nothing.
  int32_t Restore() override;
  void RestoreSystemState() override;
  void ApplyOptions() override;

  uint8_t kept_dip_b = 0;
  uint8_t kept_dip_c = 0;
};
CCheckpointState* CreateBirchCheckpointState();
// Whether a 120-byte state can be restored.
bool BirchCheckpointValid(const uint8_t* block);

class BirchOptionCategory : public OptionCategory {
 public:
  void Load() override;
  void Store(bool write) override;
  void GetPreset(int32_t level) override;
  int32_t* GetKindMask() override { return &kindMask; }
  void GetDifficulty(int32_t& value, int32_t& choices) override;
  void GetPlayerStock(int32_t& stock, int32_t& choices) override;
  bool IsSoundRemix() override;
  void GetKindInfo(int32_t kind, int32_t& index, int32_t& choices) override;

  int32_t kindMask = kOptionDifficulty | kOptionPlayer | kOptionSoundRemix;
};
OptionCategory* CreateBirchOptionCategory();

// The system data's local player's score as a number, at most 99999990;
// 0 for a player number outside 0-2.
uint32_t parse_score();

class CBirchScoreRecord : public CScoreRecord {
 public:
  uint32_t GetScore() override;
};
CScoreRecord* CreateBirchScoreRecord();
