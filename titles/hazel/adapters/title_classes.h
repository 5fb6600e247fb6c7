// HAZEL's classes of the shell's title interfaces: the settings adapter over
// HAZEL's part of the record area and the game's option records, the
// checkpoint state of a running game, the option set (PLAYER and SOUND
// REMIX), the score record and the title interface of wireless play.
// Whatever comes from a save, a hand-over or another console is checked
// before the game sees it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/menus/play_stats.h"
#include "shell/title/port_title_forms.h"
#include "shell/title/title_info.h"
#include "titles/hazel/adapters/record_area.h"
#include "titles/hazel/system/work_memory.h"

// The module's part of the record area.
HazelRecordPart& HazelPart();
// The 16-bit sum of the part's first 332 bytes, each byte unsigned.
uint16_t hazel_settings_sum332(const HazelRecordPart& part);
// Table `level` of the part (Normal for a level out of range).
uint8_t* hazel_level_table(HazelRecordPart& part, int32_t level);

// The score's eight digits (g0-g7) as the shell's: g2-g7, 0, 0; 9999999 and
// a 0 when g1 is not 0 (g0 is not read).
void hazel_score_digits_to_shell(uint8_t out[8], const uint8_t digits[8]);
uint32_t hazel_ranking_row_score(const uint8_t* row);
// The eight name characters as 16-bit font codes, and a ninth cell of 0; a
// character of no code leaves its cell.
void hazel_name_to_glyphs(uint16_t out[9], const uint8_t name[8]);
// The default table: no last scores, the factory ranking.
void hazel_default_table(uint8_t table[kHazelTableBytes]);
// Every score digit of the table (the last scores and the ranking's) 0-9.
bool hazel_table_digits_valid(const uint8_t* table);
// The cheat switches HAZEL's unlocks name (unlock kinds 0, 1 and 7).
inline constexpr int32_t kHazelUnlockSwitches[3] = {39, 40, 41};
// The pad buttons' extra functions of the stick words, by player (from
// ApplyPlayerButtons, kept across soft restarts).
extern uint16_t hazel_extra_buttons[2][4];

class CHazelSettings : public CPortTitleSettings {
 public:
  void ResetGameSettings() override;
  void ResetRecordTable(int32_t table) override;
  void RefreshGame() override {}
  void StoreFromGame() override;
  void LoadIntoGame() override;
  TitleSettingsBlock* GetSettingsBlock() override;
  void ResetPlayerButtons(int32_t player) override;
  // Players 0 and 1 only: the live record and the settings image hold two
  // maps.
  void ApplyPlayerButtons(int32_t player) override;
  void GetRankings(uint8_t* table) override;
  int32_t GetProgressFlag() override;
  int32_t GetUnlockIndex(int32_t kind) override;
  void ApplyUnlocks() override;
  int32_t GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) override;
  // The part's bytes back in the ranges the game indexes with.
  void CheckOwnSettings() override;
};
CTitleSettings* GetHazelSettings();
void DeleteHazelSettings();

// The 104-byte state of a running game.
enum : int32_t {
  kHazelCheckpointStats = 0,
  kHazelCheckpointStage = 72,
  kHazelCheckpointScore = 80,
  kHazelCheckpointBombs = 88,
  kHazelCheckpointLives = 89,
  kHazelCheckpointExtend = 90,
  kHazelCheckpointWeapon = 92,
  kHazelCheckpointHalfRate = 94,
  kHazelCheckpointStock = 96,
  kHazelCheckpointCheats = 98,
};
// Why a state cannot go back into the game (null: it can).
const char* hazel_checkpoint_fault(const uint8_t* state);

class CHazelCheckpointState : public CPortCheckpointState {
 public:
  int32_t Capture() override;
  // 0, or -1 when the state is refused (nothing written).
  int32_t Restore() override;
  void RestoreSystemState() override;
  void ApplyOptions() override {}
};
CCheckpointState* CreateHazelCheckpoint();

class CHazelScoreRecord : public CScoreRecord {
 public:
  uint32_t GetScore() override;
};
CScoreRecord* CreateHazelScoreRecord();
// The local player's score as the shell's digits' number (at most
// 99999990); 0, reported, for a local player neither 0 nor 1.
uint32_t hazel_parse_score();

class HazelOptionCategory : public PortOptionCategory {
 public:
  HazelOptionCategory();
  void Store(bool write) override;
  void GetPlayerStock(int32_t& stock, int32_t& choices) override;
};
OptionCategory* CreateHazelOptionCategory();

// The 12 settings bytes of wireless play: {u16 game level, u16 ship stock
// option, u32 screen orientation, u32 screen size mode}.
inline constexpr int32_t kHazelSettingsBytes = 12;
inline constexpr int32_t kHazelScoreBlockBytes = 88;

class CHazelTitleInfo : public CTitleInfo {
 public:
  CHazelTitleInfo();
  void ApplyGameLevel() override;
  int32_t GetSettingsSize() override { return kHazelSettingsBytes; }
  uint8_t* PackSettings() override;
  void ApplySettings() override;
  void SaveLocalState() override;
  void RestoreLocalState() override;
  int32_t GetPlayerRecordSize() override { return kHazelScoreBlockBytes; }
  uint8_t* GetPlayerRecord(int32_t n) override;
  void ApplyPlayerRecord(int32_t n) override;
  int32_t GetRankingSize() override { return kHazelTableBytes; }
  uint8_t* GetRanking(int32_t n) override;
  void MergeRanking(int32_t n) override;
  void ApplyRanking() override;
  bool CheckSettings(const uint8_t* block) override;
  bool CheckRanking(const uint8_t* ranking) override;

  HazelRecordPart part_copy;
  uint8_t score_blocks[3][kHazelScoreBlockBytes];
  uint8_t peer_tables[3][kHazelTableBytes];
  uint8_t own_table[kHazelTableBytes];
};
CTitleInfo* CreateHazelTitleInfo();
