// alder_settings: a module that plays the part of a player who set ALDER's
// display options in the menus: it starts the shell as a title does, sets
// ALDER's settings block to the 1:1 picture with the first wallpaper set,
// and returns to the menu program, which hands the block to the next title.
//   frontend alder_settings alder -- [options]
#include "platform/module.h"
#include "shell/handover.h"
#include "shell/save_buffers.h"
#include "shell/sound_config.h"
#include "shell/startup.h"
#include "shell/title_config.h"
#include "shell/title_settings.h"

namespace {

// ALDER's block in the record area of the system data.
constexpr size_t kBlockOffset = 11140;

class Settings : public CTitleSettings {
 public:
  void ResetGameSettings() override {}
  void ResetRecordTable(int32_t) override {}
  void RefreshGame() override {}
  void StoreFromGame() override {}
  void LoadIntoGame() override {}
  TitleSettingsBlock* GetSettingsBlock() override {
    return reinterpret_cast<TitleSettingsBlock*>(TitleArea() + kBlockOffset);
  }
  void ResetPlayerButtons(int32_t) override {}
  void ApplyPlayerButtons(int32_t) override {}
  void GetRankings(uint8_t*) override {}
  int32_t GetProgressFlag() override { return 0; }
  int32_t GetUnlockIndex(int32_t) override { return -1; }
  void ApplyUnlocks() override {}
};

Settings* g_settings = nullptr;
CTitleSettings* Get() {
  if (g_settings == nullptr) g_settings = new Settings();
  return g_settings;
}
void Delete() {
  delete g_settings;
  g_settings = nullptr;
}

SystemModuleRecord g_modules[] = {
    {"disc0:/PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", -1, 1},
};

int SettingsMain(int argc, char* argv[]) {
  CreateCBWatchThread();
  LoadSystemModules();
  StartupRestore(argc, argv);
  SetScreenOrientation(0);
  SetScreenSizeMode(1);
  SetWallpaperSet(1);
  RelaunchMenuProgram();
  return 0;
}

}  // namespace

const TitleConfig kTitleConfig = {17, g_modules, 1, Get, Delete};
const TitleSoundConfig kTitleSoundConfig = {};
const pf::ModuleInfo pf::kModuleInfo = {"alder_settings", SettingsMain};
