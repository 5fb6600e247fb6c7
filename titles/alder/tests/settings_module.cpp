// alder_settings: a module that plays the part of a player who set ALDER's
// display options in the menus: it starts the shell as a title does, sets
// ALDER's settings block to the 1:1 picture with the first wallpaper set,
// and returns to the menu program, which hands the block to the next title.
//   frontend alder_settings alder -- [options]
// It carries ALDER's title (its configuration and classes).
#include "platform/module.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "shell/title/title_settings.h"

namespace {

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

const pf::ModuleInfo pf::kModuleInfo = {"alder_settings", SettingsMain};
