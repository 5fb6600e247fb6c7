// ALDER's adapters to the shell (see settings_adapter.cpp and
// checkpoint_state.cpp): the settings adapter over ALDER's settings block,
// the checkpoint state of a running game, and the score digits and ranking
// names the shell's screens show.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/save/save_controller.h"
#include "shell/title/record_area.h"
#include "shell/title/title_info.h"
#include "shell/title/title_settings.h"

// The game options between the settings block and the game: 1 extend
// setting, 2 lives index, 3 difficulty (index 0 is not used).
extern int32_t alder_shell_settings[4];
// 1: the music plays the remixed tracks.
extern uint8_t alder_sound_remix;

// ALDER's settings block, at this byte of the system save data's record area.
inline constexpr size_t kAlderBlockOffset = kRecordAreaAlder.offset;
inline constexpr size_t kAlderBlockBytes = kRecordAreaAlder.size;
inline constexpr size_t kAlderDifficulty = 280, kAlderLives = 281, kAlderExtend = 282, kAlderRemix = 283;
inline constexpr size_t kAlderRankings = 284;  // three ranking images of 160 bytes, one per game level

// The game's settings values read from saved or received data, brought into
// the ranges the game's tables have (out of range: the default).
uint8_t AlderDifficultyInRange(uint32_t v);  // 0-7, default 7
uint8_t AlderLivesInRange(uint32_t v);       // 0-7, default 1
uint8_t AlderExtendInRange(uint32_t v);      // 0-3, default 0

class CAlderTitleSettings : public CTitleSettings {
 public:
  uint8_t* Bytes();
  // The ranking image of a game level (Normal for a level out of range).
  uint8_t* Ranking(uint32_t level);

  void ResetGameSettings() override;
  void ResetRecordTable(int32_t table) override;
  void RefreshGame() override {}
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

// Made on the first call and kept; null when it could not be made.
CTitleSettings* GetModuleTitleSettings();
void DeleteModuleTitleSettings();

// The running game's state in a 120-byte block: the first player's state,
// the extend scores, settings and ALDER's three cheat switches.
class CAlderCheckpointState : public CCheckpointState {
 public:
  static constexpr int32_t kBlockBytes = 120;

  void InitBuffer() override;
  int32_t Capture() override;
  int32_t Restore() override;
  void RestoreSystemState() override;
  void ApplyOptions() override;

  uint8_t saved_lives = 0;       // the game's lives index before a resume
  uint8_t saved_difficulty = 0;  // and its difficulty
};
// A new checkpoint state with its buffer (null when it could not be made).
CCheckpointState* CreateAlderCheckpointState();

// A ranking row's three initials as 16-bit character codes and a 0 code.
void UnpackRankingName(uint8_t* out, const uint8_t* row);
