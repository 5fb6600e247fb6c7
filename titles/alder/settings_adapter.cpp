// STAND-IN for ALDER's settings adapter until it is built with the
// checkpoint state: the block's place and defaults, and the three game
// options between the block and the game. Rankings, buttons and unlocks do
// not travel yet.
#include <cstring>

#include "shell/save_buffers.h"
#include "shell/title_settings.h"
#include "titles/alder/settings_adapter.h"

int32_t alder_shell_settings[4];

namespace {

// ALDER's block lies at this byte of the system save data's record area.
constexpr size_t kBlockOffset = 11140;
constexpr size_t kDifficulty = 280, kLives = 281, kExtend = 282, kRemix = 283;

class CAlderTitleSettings : public CTitleSettings {
 public:
  uint8_t* Bytes() { return TitleArea() + kBlockOffset; }

  void ResetGameSettings() override {
    Bytes()[kDifficulty] = 7;
    Bytes()[kLives] = 1;
    Bytes()[kExtend] = 0;
    Bytes()[kRemix] = 0;
  }
  void ResetRecordTable(int32_t) override {}
  void RefreshGame() override {}
  void StoreFromGame() override {
    Bytes()[kDifficulty] = uint8_t(alder_shell_settings[3]);
    Bytes()[kLives] = uint8_t(alder_shell_settings[2]);
    Bytes()[kExtend] = uint8_t(alder_shell_settings[1]);
  }
  void LoadIntoGame() override {
    alder_shell_settings[3] = Bytes()[kDifficulty];
    alder_shell_settings[2] = Bytes()[kLives];
    alder_shell_settings[1] = Bytes()[kExtend];
  }
  TitleSettingsBlock* GetSettingsBlock() override { return reinterpret_cast<TitleSettingsBlock*>(Bytes()); }
  void ResetPlayerButtons(int32_t) override {}
  void ApplyPlayerButtons(int32_t) override {}
  void GetRankings(uint8_t*) override {}
  int32_t GetProgressFlag() override { return Bytes()[kRemix]; }
  int32_t GetUnlockIndex(int32_t kind) override { return kind == 0 ? 34 : kind == 13 ? 35 : kind == 5 ? 36 : -1; }
  void ApplyUnlocks() override {}
  // The game indexes its tables with these bytes.
  void CheckOwnSettings() override {
    if (Bytes()[kDifficulty] > 7) Bytes()[kDifficulty] = 7;
    if (Bytes()[kLives] > 7) Bytes()[kLives] = 1;
    if (Bytes()[kExtend] > 3) Bytes()[kExtend] = 0;
    if (Bytes()[kRemix] > 1) Bytes()[kRemix] = 1;
  }
};

CAlderTitleSettings* g_settings = nullptr;

}  // namespace

CTitleSettings* GetModuleTitleSettings() {
  if (g_settings == nullptr) g_settings = new CAlderTitleSettings();
  return g_settings;
}

void DeleteModuleTitleSettings() {
  delete g_settings;
  g_settings = nullptr;
}
