// SEQUOIA's classes of the shell's title interfaces: the settings adapter
// over SEQUOIA's settings block, the checkpoint state of a running game, the
// title interface of wireless play, the score record and the option set.
// Blocks that come from save data, a hand-over or another console are
// checked before the game sees them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "shell/menus/play_stats.h"
#include "shell/title/port_title_forms.h"
#include "shell/title/record_area.h"
#include "shell/title/title_info.h"
#include "shell/title/title_settings.h"

// SEQUOIA's settings block in the record area: the shell's head (its game
// level byte SEQUOIA's game level, 0-2, which picks the record table), then
// the option record's bytes, three record tables (a ranking of 5 entries of
// 16 bytes and 16 more bytes each), the key configuration, the three
// further bytes (vibration, music volume, effect volume) and the
// stage-select flag.
struct SequoiaSettingsBlock {
  TitleSettingsBlock head;
  uint8_t kept, game_flags, setting, unlock, remix, screen_mode, free_play, best_stage;
  uint8_t record_tables[3][96];
  uint8_t key_config[16];
  uint8_t extras[3];
  uint8_t stage_select;
};
static_assert(sizeof(SequoiaSettingsBlock) == 596);
static_assert(offsetof(SequoiaSettingsBlock, kept) == 280 && offsetof(SequoiaSettingsBlock, record_tables) == 288);
static_assert(offsetof(SequoiaSettingsBlock, key_config) == 576 && offsetof(SequoiaSettingsBlock, extras) == 592);
static_assert(offsetof(SequoiaSettingsBlock, stage_select) == 595);
static_assert(sizeof(SequoiaSettingsBlock) <= kRecordAreaSequoia.size);

inline constexpr int32_t kSequoiaTableBytes = 96;
inline constexpr int32_t kScoreBlockBytes = 88;
inline constexpr int32_t kCheckpointBytes = 104;

// The module's block (at the record's place in the record area).
SequoiaSettingsBlock& SequoiaBlock();
// The default ranking (80 bytes): 00020000, 00015000, 00010000, 00007000,
// 00005000 with our names and five blanks each.
extern const std::array<uint8_t, 80> sequoia_default_ranking;
inline constexpr uint8_t kDefaultKeyConfig[8] = {1, 0, 1, 2, 5, 5, 5, 5};
// The game's function code of a shell assignment word: 1 SHOT 0, 2 LOOP 1,
// 3 M.CRASH 2, 4 weapon cycle 6, anything else 5.
uint8_t sequoia_function_of_word(int32_t word);
// Why a block cannot be the game's (null: it can).
const char* sequoia_block_fault(const SequoiaSettingsBlock& block);
// Why a 104-byte checkpoint cannot be restored (null: it can).
const char* sequoia_checkpoint_fault(const uint8_t* state);
// Four glyph codes of a ranking name's three codes, the last 0.
void sequoia_name_to_glyphs(uint8_t* out, const uint8_t* codes);
// The 8 digits of entry i of a record table as a number.
uint32_t GetRecordEntryScore(const uint8_t* table, int32_t i);
// Every digit of a ranking's five entries in 0-9.
bool sequoia_ranking_digits_valid(const uint8_t* ranking);

class CSequoiaSettings : public CPortTitleSettings {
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
  // A block whose own bytes the game would index with out of range is
  // refused whole for the defaults (reported once).
  void CheckOwnSettings() override;
};
CTitleSettings* GetSequoiaSettings();
void DeleteSequoiaSettings();

class CSequoiaCheckpointState : public CPortCheckpointState {
 public:
  int32_t Capture() override;
  // 0, or -1 when the state is refused (nothing written).
  int32_t Restore() override;
  void RestoreSystemState() override;
  void ApplyOptions() override;

  uint8_t saved_options = 0;
};
CCheckpointState* CreateSequoiaCheckpoint();

class CSequoiaTitleInfo : public CTitleInfo {
 public:
  CSequoiaTitleInfo();
  void ApplyGameLevel() override;
  int32_t GetSettingsSize() override { return kPackedSettingsBytes; }
  uint8_t* PackSettings() override;
  void ApplySettings() override;
  // Slot 9: the score tables kept for the game.
  void SaveLocalState() override;
  // Slot 10: the own settings back around the game's ranking and record.
  void RestoreLocalState() override;
  int32_t GetPlayerRecordSize() override { return kScoreBlockBytes; }
  uint8_t* GetPlayerRecord(int32_t n) override;
  void ApplyPlayerRecord(int32_t n) override;
  int32_t GetRankingSize() override { return kSequoiaTableBytes; }
  uint8_t* GetRanking(int32_t n) override;
  void MergeRanking(int32_t n) override;
  void ApplyRanking() override;
  bool CheckSettings(const uint8_t* block) override;
  bool CheckRanking(const uint8_t* ranking) override;

  uint8_t block_backup[sizeof(SequoiaSettingsBlock)];
  uint8_t score_blocks[3][kScoreBlockBytes];
  uint8_t ranking_slots[3][kSequoiaTableBytes];
  uint8_t merged[kSequoiaTableBytes];
};
CTitleInfo* CreateSequoiaTitleInfo();

class CSequoiaScoreRecord : public CScoreRecord {
 public:
  void ComputeResult(int32_t* bonus) override;
  uint32_t GetScore() override;
};
CScoreRecord* CreateSequoiaScoreRecord();
// The local player's score, at most 99999990; 0 (reported) for a local
// player neither 0 nor 1.
uint32_t sequoia_parse_score();

class SequoiaOptionCategory : public PortOptionCategory {
 public:
  SequoiaOptionCategory();
  void Store(bool write) override;
};
OptionCategory* CreateSequoiaOptionCategory();
