// Stand-in: BIRCH's title settings adapter (the game settings and the
// players' buttons; no rankings yet).
#pragma once

#include <cstdint>

#include "shell/title/title_settings.h"

class CBirchTitleSettings : public CTitleSettings {
 public:
  uint8_t* Bytes();

  void ResetGameSettings() override;
  void ResetRecordTable(int32_t) override {}
  void RefreshGame() override {}
  void StoreFromGame() override;
  void LoadIntoGame() override;
  TitleSettingsBlock* GetSettingsBlock() override;
  void ResetPlayerButtons(int32_t player) override;
  void ApplyPlayerButtons(int32_t) override {}
  void GetRankings(uint8_t* table) override;
  int32_t GetProgressFlag() override;
  int32_t GetUnlockIndex(int32_t) override { return -1; }
  void ApplyUnlocks() override {}
  int32_t GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) override;
  void CheckOwnSettings() override;
};

// Made on the first call and kept; null when it could not be made.
CTitleSettings* GetBirchTitleSettings();
void DeleteBirchTitleSettings();
// The music's remix setting.
bool BirchRemixOn();
