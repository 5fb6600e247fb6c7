// ILEX's title classes: the settings adapter (made on first use) between the
// shell's settings block and ILEX's option record and work-RAM image, the
// 96-byte checkpoint state and the score record of the result screens.
#pragma once

#include <cstdint>

#include "shell/menus/play_stats.h"
#include "shell/save/save_controller.h"
#include "shell/title/port_title_forms.h"
#include "shell/title/title_settings.h"

struct IlexSettingsBlock;

class CIlexSettings : public CTitleSettings {
 public:
  CIlexSettings();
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

  IlexSettingsBlock& Block();
  // The ranking block of a game level (a level above 2 names level 0's).
  uint8_t* Ranking(uint32_t level);
};

// The checkpoint's layout after the play statistics' 72 bytes.
namespace ilexcheck {
inline constexpr int32_t kBytes = CSingleCheckpointState::kStateBytes;
inline constexpr uint32_t kStage = 72, kEndingStep = 73, kDifficulty = 74, kScore = 75, kWeapon = 79, kPlayerNo = 80,
                          kLives = 81, kNextExtend = 82, kExtendStep = 84, kDifficultyCopy = 85, kLivesOption = 86,
                          kUnlocks = 87;
}  // namespace ilexcheck

class CIlexCheckpointState : public CSingleCheckpointState {
 public:
  int32_t Capture() override;
  int32_t Restore() override;
  void RestoreSystemState() override;
  void ApplyOptions() override;

  uint8_t kept_difficulty = 0;
  uint8_t kept_player_no = 0;
};
// Whether a 96-byte state holds only what the game can have written.
bool IlexCheckpointValid(const uint8_t* block);

class CIlexScoreRecord : public CScoreRecord {
 public:
  void ComputeResult(int32_t* bonus) override;
  uint32_t GetScore() override;
};
// The local player's score as a number, at most 99999990; 0 (reported) for
// a player number other than 0 or 1.
uint32_t ilex_parse_score();

// The default ranking block: ten entries of 10000 points.
void IlexDefaultRanking(uint8_t* block);
// Whether a ranking block's links are the ten entry addresses in some order.
bool IlexRankingLinksValid(const uint8_t* block);

CTitleSettings* GetIlexSettings();
void DeleteIlexSettings();
CCheckpointState* CreateIlexCheckpointState();
CScoreRecord* CreateIlexScoreRecord();
