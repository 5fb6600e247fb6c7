// hazel_driven: HAZEL's module with a driver beside it, for whole-module
// runs that need what the pad cannot give. The game runs as in
// build/bin/hazel; the driver is a console thread of lower priority that
// acts between frames, once per vertical blank, while no game task runs.
//
// The driver's steps come from ms0:/DRIVE.TXT, one a line, RUN FRAME
// COMMAND [ARGUMENT...] (tests/support/module_driver.h; RUN 0: every start):
//   hit P      player P's ship (0 or 1) is hit: it explodes and is gone
//   options    prints "options FRAME stock=S mode=M remix=R vibration=V
//              music=M effects=E map=B0B1..B7/B0..B7" (the live record)
//   state      prints "state FRAME running=R lives=L,L credits=C title=T
//              options=O countdown=DD" (the game-in-progress byte, both
//              players' lives, the credits, whether the title task and the
//              options screen run, player 1's continue countdown cells)
//   sysload    the system data is loaded from its entry (request 15)
//   end        ends the module (the chain of starts ends with it)
#include <cstdio>
#include <vector>

#include "console/display.h"
#include "console/kernel.h"
#include "platform/module.h"
#include "shell/menus/ingame_menu.h"
#include "tests/support/module_driver.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/front/menus.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/standins/hazel_three.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

namespace {

using moduledriver::Step;
std::vector<Step>* g_steps = nullptr;
int g_run = 0;

void PrintOptions(int frame) {
  const HazelOptionRecord& o = hazel_live_options;
  std::printf("options %d stock=%d mode=%d remix=%d vibration=%d music=%d effects=%d map=", frame, int(o.ship_stock),
              int(o.display_mode), int(o.remix), int(o.vibration), int(o.music_volume), int(o.effect_volume));
  for (int p = 0; p < 2; ++p) {
    for (uint16_t f : o.buttons[p]) std::printf("%d", int(f));
    std::printf(p == 0 ? "/" : "\n");
  }
}

void PrintState(int frame) {
  const HazelWorkImage& w = hazel_work;
  const HazelTaskRecord& title = hazel_tasks.slots[hazel_play::kTitleSlot];
  std::printf("state %d running=%d lives=%d,%d credits=%d title=%d options=%d countdown=%d%d\n", frame,
              int(w.Read8(hazel_addr::kGameRunning)), int(w.Read8(hazel_play::kPlayer1 + hazel_play::kLives)),
              int(w.Read8(hazel_play::kPlayer2 + hazel_play::kLives)), int(w.Read8(hazel_play::kCredits + 2)),
              title.entry == hazel_title_task && title.state != kHazelTaskFree ? 1 : 0, int(hazel_front.options_open),
              int(w.Read8(hazel_program::kCountdownCell1)), int(w.Read8(hazel_program::kCountdownCell1 + 1)));
}

void Run(const Step& s, int frame) {
  if (s.command == "hit") {
    hazel_ship_explode(s.args[0]);
  } else if (s.command == "options") {
    PrintOptions(frame);
  } else if (s.command == "state") {
    PrintState(frame);
  } else if (s.command == "sysload") {
    PostScreenRequest(15);
  } else if (s.command == "end") {
    std::fflush(stdout);
    sceKernelExitGame();
  }
  std::fflush(stdout);
}

int Driver(SceSize, void*) {
  for (int frame = 1;; ++frame) {
    sceDisplayWaitVblankStart();
    for (const Step& s : *g_steps) {
      if (s.Due(g_run, frame)) Run(s, frame);
    }
  }
  return 0;
}

int DrivenMain(int argc, char* argv[]) {
  g_run = moduledriver::CountRun();
  g_steps = new std::vector<Step>(moduledriver::LoadSteps());
  const SceUID driver = sceKernelCreateThread("HAZEL_DRIVER", Driver, 0x77, 0x10000, 0, nullptr);
  sceKernelStartThread(driver, 0, nullptr);
  return hazel_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"hazel_driven", DrivenMain};
