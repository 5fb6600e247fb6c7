// CEDAR's adapters to the shell (settings_adapter.cpp, checkpoint_state.cpp,
// score_record.cpp): the settings adapter between CEDAR's settings block
// (in the save data's record area) and the program's live settings, the
// checkpoint state of a running game, and the score the result screens
// read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/menus/play_stats.h"
#include "shell/save/save_controller.h"
#include "shell/title/record_area.h"
#include "shell/title/title_settings.h"

// CEDAR's block, at this byte of the record area: the shell's head
// (TitleSettingsBlock), then CEDAR's own bytes. The block lies raw in the
// save data, so this layout is the save format's.
inline constexpr size_t kCedarBlockOffset = kRecordAreaCedar.offset;
struct CedarOwnSettings {
  uint8_t options[8];            // option bytes 0-7 of CedarOptionBlock
  uint8_t furthest_progress[2];  // signed 16-bit, -1 none
  uint8_t unused0[2];
  uint8_t rankings[3][140];      // the ranking records of game levels 0-2
  uint8_t music_volume;          // signed bytes, 0-8
  uint8_t effect_volume;
  uint8_t program_buttons[2][8]; // players 1 and 2: 0 none, 1-3 a function
  uint8_t progress[3];           // the program's own
  uint8_t unused1[8];
  uint8_t remix;                 // the sound-remix flag, 0/1
};
inline constexpr size_t kCedarOwnOffset = sizeof(TitleSettingsBlock);
inline constexpr size_t kCedarBlockBytes = kCedarOwnOffset + sizeof(CedarOwnSettings);
inline constexpr size_t kCedarOptionBytes = kCedarOwnOffset + offsetof(CedarOwnSettings, options);
inline constexpr size_t kCedarFurthestProgress = kCedarOwnOffset + offsetof(CedarOwnSettings, furthest_progress);
inline constexpr size_t kCedarRankings = kCedarOwnOffset + offsetof(CedarOwnSettings, rankings);
inline constexpr size_t kCedarMusicVolume = kCedarOwnOffset + offsetof(CedarOwnSettings, music_volume);
inline constexpr size_t kCedarEffectVolume = kCedarOwnOffset + offsetof(CedarOwnSettings, effect_volume);
inline constexpr size_t kCedarProgramButtons = kCedarOwnOffset + offsetof(CedarOwnSettings, program_buttons);
inline constexpr size_t kCedarProgressBytes = kCedarOwnOffset + offsetof(CedarOwnSettings, progress);
inline constexpr size_t kCedarRemix = kCedarOwnOffset + offsetof(CedarOwnSettings, remix);
static_assert(kCedarOptionBytes == 280 && kCedarFurthestProgress == 288 && kCedarRankings == 292);
static_assert(kCedarMusicVolume == 712 && kCedarEffectVolume == 713);
static_assert(kCedarProgramButtons == 714 && kCedarProgramButtons + 8 == 722);
static_assert(kCedarProgressBytes == 730 && kCedarRemix == 741 && kCedarBlockBytes == 742);
static_assert(kCedarBlockBytes <= kRecordAreaCedar.size);

// The option bytes' and the button tables' defaults.
inline constexpr uint8_t kCedarDefaultOptions[8] = {1, 1, 3, 3, 24, 24, 0, 0};
inline constexpr uint8_t kCedarDefaultProgramButtons[8] = {1, 2, 1, 0, 0, 0, 0, 0};

// Brings option bytes 0-7 and the furthest progress (16 bits, little-endian)
// of a stored copy into the program's ranges: what is out of range takes
// its default.
void cedar_options_into_range(uint8_t* options, uint8_t* progress);

// The music player's sound-remix flag.
extern uint8_t cedar_sound_remix;

class CCedarSettings : public CTitleSettings {
 public:
  uint8_t* Bytes();
  CedarOwnSettings& Own();
  // The ranking record of a game level (Normal's for a level out of range).
  uint8_t* Ranking(uint32_t level);
  // RefreshGame's work: 1 when the level's record was the default record.
  int32_t RefreshRanking();

  void ResetGameSettings() override;
  void ResetRecordTable(int32_t table) override;
  void RefreshGame() override { RefreshRanking(); }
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

// A player's program button table (players 0 and 1) in the settings block:
// one byte a program button, 0 none, 1-3 a function; null without a block.
const uint8_t* cedar_program_buttons(int32_t player);
// The saved progress byte and the lap-cleared flag (the first two of the
// block's own progress bytes), or null without a block.
uint8_t* cedar_saved_progress();

// Made on the first call and kept; null when it could not be made.
CTitleSettings* GetCedarSettings();
void DeleteCedarSettings();

// A ranking name's character as the shell's screens show it.
uint16_t CedarNameCode(uint8_t c);

// The running game in a 96-byte record: the play statistics, the player
// object's fields, the setting switch, two option bytes and cheat switches
// 3-5 (layout in checkpoint_state.cpp).
class CCedarCheckpoint : public CCheckpointState {
 public:
  static constexpr int32_t kRecordBytes = 96;

  void InitBuffer() override;
  int32_t Capture() override;
  // 0, or -1 when the record is refused (nothing written).
  int32_t Restore() override;
  void RestoreSystemState() override;
  void ApplyOptions() override;

  uint8_t kept_switch = 0;  // the setting-switch byte, from RestoreSystemState to ApplyOptions
};
CCheckpointState* CreateCedarCheckpoint();
// Why a record cannot be restored, or null when it can.
const char* cedar_checkpoint_fault(const uint8_t* record);
// The program's player object (96 bytes in work RAM), or 0 when the
// address the program keeps for it names none.
uint32_t cedar_player_object();

class CCedarScoreRecord : public CScoreRecord {
 public:
  // The base's bonuses, and the title value: the best score / 10.
  void ComputeResult(int32_t* bonus) override;
  uint32_t GetScore() override;
};
CScoreRecord* CreateCedarScoreRecord();
// The local player's score (players 0 and 1), at most 99999990; 0 when it
// cannot be read.
uint32_t cedar_parse_score();
// Four BCD bytes (most significant first) as a number, at most 99999990.
uint32_t cedar_bcd_score(const uint8_t* bcd);
