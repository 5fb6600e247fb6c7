// What the tests' records modules share: a title's module that plays the
// part of a player who changes the title's settings and ranking and saves
// them on the memory stick, so that runs of several titles on one stick
// show what each title finds of its own there. The title's own settings
// class does the work; the module has no game running.
//
// At each start it takes up the hand-over as a title does, loads the system
// data from the stick when the stick has it (as the start-up load does),
// then runs the steps of ms0:/DRIVE.TXT due at this start (module_driver.h;
// the frame number is not used):
//   set A B     the title's settings and its first ranking place from the
//               numbers A and B (the title says how), then into the game
//   save        saves the system data on the stick (questions answered yes)
//   print       prints "records NAME: ..." (what the title's block holds)
// and returns to the menu program with the hand-over.
#pragma once

#include <cstdio>
#include <string>

#include "console/display.h"
#include "shell/netplay/utility_dialog.h"
#include "shell/save/savedata.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "shell/title/title_settings.h"
#include "tests/support/module_driver.h"

namespace recordsmodule {

struct TitleRecords {
  const char* name;
  // Writes the title's settings and first ranking place into its block.
  void (*set)(int a, int b);
  // What the block holds, on one line.
  std::string (*describe)();
};

// One request run to its end, a frame at a time; false when it gave up.
inline bool RunRequest(int32_t kind) {
  SavedataRequest r;
  r.Arm(kind);
  for (int frame = 0; frame < 3000; ++frame) {
    if (RunSavedataRequest(&r) == 0) return true;
    sceDisplayWaitVblankStart();
    RunUtilityDialogStep();
  }
  return false;
}

inline int Main(int argc, char* argv[], const TitleRecords& title) {
  CreateCBWatchThread();
  LoadSystemModules();
  StartupRestore(argc, argv);
  const int run = moduledriver::CountRun();
  if (CheckSystemSaveFile() == 1 && !RunRequest(kReqSystemAutoLoad)) std::printf("records %s: load stuck\n", title.name);
  for (const moduledriver::Step& s : moduledriver::LoadSteps()) {
    if (s.run != 0 && s.run != run) continue;
    if (s.command == "set") {
      title.set(s.args[0], s.args[1]);
      RestoreTitleSettings();
    } else if (s.command == "save") {
      if (!RunRequest(kReqSystemAutoSave)) std::printf("records %s: save stuck\n", title.name);
    } else if (s.command == "print") {
      std::printf("records %s: %s\n", title.name, title.describe().c_str());
    }
    std::fflush(stdout);
  }
  RelaunchMenuProgram();
  return 0;
}

}  // namespace recordsmodule
