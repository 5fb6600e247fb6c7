// DAMSON's adapters to the shell: the settings blocks of the three versions
// in the save data's record area with their settings classes (the module
// makes only the DAMSON class), the checkpoint state of a running
// one-player game, the title interfaces of wireless play, the score records
// and the option set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/menus/option_category.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_controller.h"
#include "shell/title/record_area.h"
#include "shell/title/title_info.h"
#include "shell/title/title_settings.h"
#include "titles/damson/system/settings_tables.h"

// ---- The settings blocks ---------------------------------------------------------------

// A version's block (584 bytes of the record area): the shell's head, then
// the version's tables. The layout is the save format's.
struct DamsonSettingsBlock {
  TitleSettingsBlock head;
  OptionTable options;
  RankingTable rankings[3];  // by game level
  ButtonTables buttons;
  uint16_t played_chars;  // bit c: character c was chosen in a game
  uint8_t unused[2];
};
static_assert(sizeof(DamsonSettingsBlock) == 584);
static_assert(offsetof(DamsonSettingsBlock, options) == 280 && offsetof(DamsonSettingsBlock, rankings) == 332 &&
              offsetof(DamsonSettingsBlock, buttons) == 476);

// The blocks of module versions 0 (NORMAL), 1 (ASPEN) and 2 (DAMSON).
inline constexpr size_t kDamsonBlockOffsets[3] = {kRecordAreaDamsonNormal.offset, kRecordAreaDamsonAspen.offset,
                                                   kRecordAreaDamson.offset};
static_assert(sizeof(DamsonSettingsBlock) <= kRecordAreaDamson.size);
DamsonSettingsBlock& VersionBlock(int32_t version);
// The block of a title number (13, 14, 15; any other number: DAMSON's).
DamsonSettingsBlock& TitleBlock(int32_t title);

// The default tables (every version the same).
OptionTable DefaultOptionTable();
RankingTable DefaultRankingTable(int32_t version);
ButtonTables DefaultButtonTables();
inline constexpr int32_t kDefaultButtonWords[8] = {5, 2, 0, 0, 1, 3, 6, 4};

// Whether a block's own bytes are in the ranges the game indexes tables
// with: button words 0-8, the game level 0-2, the option bytes' choices.
bool DamsonBlockValid(const DamsonSettingsBlock& block);
// True once the block's version class has set it up: every reset writes the
// default rankings and scores only rise, so a block never set up holds no
// ranking score.
bool DamsonBlockEverReset(const DamsonSettingsBlock& block);
bool DamsonPlayerRecordValid(const TitlePlayerRecord& record);
bool DamsonOptionTableValid(const OptionTable& options);
// The versus records' handicap (0-7, the handicap factors) and character
// (0-11, the per-character tables).
inline constexpr uint8_t kMaxHandicap = 7, kVersusCharacters = 12;
bool DamsonButtonTablesValid(const ButtonTables& tables);

// A side's 8 action masks in `options` from a player record's assignment
// words (words out of range assign nothing).
void BuildActionMasks(OptionTable& options, int32_t side, const TitlePlayerRecord& record);

// The ranking rows of the shell's table (3 levels x 5 rows) from a block.
void RankingRows(const DamsonSettingsBlock& block, uint8_t* table);

// A version's settings class. The class of the module record's own version
// (DAMSON's in DAMSON's module, ASPEN's in ASPEN's) also moves its block to
// and from the game's store of that version and names the unlock switches;
// the others only reset and report their block.
class CVersionSettings : public CTitleSettings {
 public:
  explicit CVersionSettings(int32_t version) : version_(version) {}
  DamsonSettingsBlock& Block() { return VersionBlock(version_); }
  bool OwnVersion() const;

  void ResetGameSettings() override;
  void ResetRecordTable(int32_t table) override;
  void RefreshGame() override {}
  void StoreFromGame() override;
  void LoadIntoGame() override;
  TitleSettingsBlock* GetSettingsBlock() override { return &Block().head; }
  void ResetPlayerButtons(int32_t player) override;
  void ApplyPlayerButtons(int32_t side) override;
  void GetRankings(uint8_t* table) override { RankingRows(Block(), table); }
  int32_t GetProgressFlag() override { return Block().options.byte(kOptSoundRemix); }
  // Kind 0 and 4: the first of the versions' switches 20, 22, 24 (21, 23,
  // 25) that is on; or, by the module record, the own version's pair
  // whatever it holds. -1 otherwise.
  int32_t GetUnlockIndex(int32_t kind) override;
  void ApplyUnlocks() override;
  int32_t GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) override;
  // A block from save data with a byte out of range is refused whole: it
  // takes the defaults.
  void CheckOwnSettings() override;

 protected:
  int32_t version_;
};

class CNormalVersionSettings : public CVersionSettings {
 public:
  CNormalVersionSettings() : CVersionSettings(0) {}
};
class CAspenVersionSettings : public CVersionSettings {
 public:
  CAspenVersionSettings() : CVersionSettings(1) {}
};
class CDamsonVersionSettings : public CVersionSettings {
 public:
  CDamsonVersionSettings() : CVersionSettings(2) {}
};

// The module's settings adapter: the class of the record's own version.
CTitleSettings* GetDamsonSettings();
void DeleteDamsonSettings();
// Unless the attract plays, character chr's bit (0-15) in the own version's
// block's played characters.
void chars_played_mark(int32_t chr);

// The wallpaper set of the running version's block (the display's hook).
int32_t GetWallpaperSetPort();

// ---- The checkpoint ----------------------------------------------------------------------

class CDamsonCheckpoint : public CCheckpointState {
 public:
  static constexpr int32_t kRecordBytes = 304;

  void InitBuffer() override;
  int32_t Capture() override;
  // 0, or -1 when the record is refused (nothing written).
  int32_t Restore() override;
  void RestoreSystemState() override;
  void ApplyOptions() override;

  int16_t kept_cpu_level = 0;
};
CCheckpointState* CreateDamsonCheckpoint();
// Why a record cannot be restored, or null when it can.
const char* damson_checkpoint_fault(const uint8_t* record);

// ---- Wireless play ----------------------------------------------------------------------

// The net settings block: orientation, size mode, game level, time limit.
inline constexpr int32_t kNetSettingsBytes = 12;
inline constexpr int32_t kPlayerBlockBytes = 88;

// A side's action masks from its player record in the module version's
// block, through that version's store, into the live table.
void ApplyVersionButtons(int32_t side);

// What DAMSON's title interfaces share: the net settings block, the
// peers' player records (checked before they are applied), no ranking.
class CDamsonInfoBase : public CTitleInfo {
 public:
  CDamsonInfoBase();
  int32_t GetSettingsSize() override { return kNetSettingsBytes; }
  int32_t GetPlayerRecordSize() override { return kPlayerBlockBytes; }
  uint8_t* GetPlayerRecord(int32_t n) override;
  int32_t GetRankingSize() override { return 0; }
  uint8_t* GetRanking(int32_t) override { return nullptr; }
  void MergeRanking(int32_t) override {}
  void ApplyRanking() override {}
  bool CheckSettings(const uint8_t* block) override;
  bool CheckPlayerRecord(const uint8_t* record) override;

  uint8_t peers[3][kPlayerBlockBytes];
};

class CDamsonTitleInfo : public CDamsonInfoBase {
 public:
  CDamsonTitleInfo();
  void ApplyGameLevel() override {}
  uint8_t* PackSettings() override;
  void ApplySettings() override;
  void SaveLocalState() override;
  void RestoreLocalState() override;
  void ApplyPlayerRecord(int32_t n) override;

  DamsonSettingsBlock copies[3];
};
CTitleInfo* CreateDamsonTitleInfo();

// One version's title interface (none is made by this module).
class CVersionTitleInfo : public CDamsonInfoBase {
 public:
  explicit CVersionTitleInfo(int32_t version);
  void ApplyGameLevel() override;
  uint8_t* PackSettings() override;
  void ApplySettings() override;
  void SaveLocalState() override;
  void RestoreLocalState() override;
  void ApplyPlayerRecord(int32_t n) override;

  int32_t version;
  DamsonSettingsBlock copy;
};
CTitleInfo* GetNormalVersionTitleInfo();
CTitleInfo* GetAspenVersionTitleInfo();
CTitleInfo* GetDamsonVersionTitleInfo();
// A new title interface of the module record's own version (a module of
// one version's TitleConfig: the shell destroys it after a wireless game).
CTitleInfo* CreateOwnVersionTitleInfo();

// ---- Scores and options ------------------------------------------------------------------

// The score record; `source` picks the store whose button tables hold a
// wireless game's score (-1 the linked-play tables, else a version store).
class CDamsonScoreRecord : public CScoreRecord {
 public:
  explicit CDamsonScoreRecord(int32_t source = -1) : source_(source) {}
  void ComputeResult(int32_t* bonus) override;
  uint32_t GetScore() override;
  uint32_t GetRoundScore() override;
  int32_t GetRoundScoreBonus(uint32_t score) override;

 private:
  int32_t source_;
};
class CDamsonScoreRecordAlt1 : public CDamsonScoreRecord {
 public:
  CDamsonScoreRecordAlt1() : CDamsonScoreRecord(0) {}
};
class CDamsonScoreRecordAlt2 : public CDamsonScoreRecord {
 public:
  CDamsonScoreRecordAlt2() : CDamsonScoreRecord(1) {}
};
CScoreRecord* CreateDamsonScoreRecord();
// The score record of a module of one version: its wireless score is in
// the own version's store (the NORMAL or ASPEN record, DAMSON's otherwise).
CScoreRecord* CreateOwnVersionScoreRecord();
// The local side's score as the result screens read it (at most 99999990).
uint32_t damson_parse_score(int32_t source);

class DamsonOptionCategory : public OptionCategory {
 public:
  explicit DamsonOptionCategory(int32_t title);
  void Load() override;
  void Store(bool write) override;
  void GetPreset(int32_t level) override;
  int32_t* GetKindMask() override { return &kind_mask; }
  void GetDifficulty(int32_t& value, int32_t& choices) override;
  int32_t GetTimeLimit() override { return values[1] == 1 ? 1 : 0; }
  bool IsSoundRemix() override { return values[2] == 1; }
  void GetKindInfo(int32_t kind, int32_t& index, int32_t& choices) override;

  int32_t kind_mask = kOptionDifficulty | kOptionTimeLimit | kOptionSoundRemix;
  int32_t title;
};
OptionCategory* OptionEntryInitPort(int32_t title);
OptionCategory* CreateDamsonOptionCategory();
// The client's options after the host's record table: the option set of
// the record's entry kind with SOUND REMIX off, then (DAMSON's module) the
// DAMSON block's options into every version's store.
void OptionPageBuildPort();
