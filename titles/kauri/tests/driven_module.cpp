// kauri_driven: KAURI's module with a driver beside it, for whole-module
// runs that need what the pad cannot give or see. The game runs as in
// build/bin/kauri, its start-up's and shut-down's steps logged; the driver
// is a console thread of lower priority that acts between frames, once per
// vertical blank.
//
// Its steps come from ms0:/DRIVE.TXT, one a line, RUN FRAME COMMAND
// (tests/support/module_driver.h; RUN 0: every start):
//   state    prints "state FRAME main=M sub=S index=I score=SSSSSS"
//   screens  prints "screens ..." (the ids of the shell's screens opened so far)
//   steps    prints "steps ..." (the start-up's steps so far)
//   quit     the shell's reset request without the return to the title, as
//            the end of a game leaves it (in the attract: the game's quit)
// The shut-down's steps go to the runner's log ("steps ...").
#include <cstdio>
#include <string>
#include <vector>

#include "platform/module.h"
#include "shell/menus/ingame_menu.h"
#include "tests/support/module_driver.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/port/startup.h"

namespace {

using moduledriver::Step;
std::vector<int32_t> g_opened;

void Act(const Step& s, int frame) {
  using namespace kram;
  if (s.command == "state") {
    std::printf("state %d main=%d sub=%d index=%d score=%02x%02x%02x\n", frame, int(ArcadeRam[arcade_addr(kMainMode)]),
                int(ArcadeRam[arcade_addr(kSubMode)]), int(kauri_screen_index), unsigned(arcade_byte(kScore1)),
                unsigned(arcade_byte(kScore1 + 1)), unsigned(arcade_byte(kScore1 + 2)));
  } else if (s.command == "screens") {
    std::printf("screens");
    for (int32_t id : g_opened) std::printf(" %d", int(id));
    std::printf("\n");
  } else if (s.command == "steps") {
    std::printf("steps %s\n", kauri_step_log().c_str());
  } else if (s.command == "quit") {
    GameResetRequest = 1;
    ReturnToTitleFlag = 0;
  }
  std::fflush(stdout);
}

int DrivenMain(int argc, char* argv[]) {
  kauri_log_steps(true);
  SetScreenOpenObserver([](int32_t id) { g_opened.push_back(id); });
  moduledriver::StartDriver("KAURI_DRIVER", {Act, nullptr, nullptr});
  return kauri_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"kauri_driven", DrivenMain};
