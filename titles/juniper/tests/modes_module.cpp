// juniper_modes: JUNIPER's module with a driver beside it, for whole-module
// runs in the screen modes the port record can hold and for the restarts
// into another mode that the options ask for. The game runs as in
// build/bin/juniper; the driver is a console thread of lower priority that
// acts between frames, once per vertical blank, and the start-up's calls
// are logged.
//
// The driver's steps come from ms0:/DRIVE.TXT, one a line, RUN FRAME
// COMMAND [ARGUMENT...] (tests/support/module_driver.h; RUN 0: every start):
//   record N   the port record's screen-mode option := N (before the
//              start-up applies the record: the module starts in mode N)
//   option N   the port's screen-mode option := N, as the options leave it
//   restart    the shell's restart request, as the pause menu's confirmed
//              reset leaves it
//   mode       prints "mode FRAME active=A option=O fade=F"
//   startup    prints "startup " and the start-up's calls in order
//   launch     prints "launch start=S exit=E"
//   state      prints "state FRAME main=M sub=S credits=C"
//   screens    prints "screens ..." (the ids of the screens opened so far)
//   end        ends the module
#include <cstdio>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/kernel.h"
#include "platform/module.h"
#include "shell/menus/ingame_menu.h"
#include "tests/support/module_driver.h"
#include "titles/juniper/port/main_loop.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

namespace {

using moduledriver::Step;
std::vector<Step>* g_steps = nullptr;
int g_run = 0;
std::vector<int32_t> g_opened;

void Run(const Step& s, int frame) {
  if (s.command == "record") {
    juniper_port_record.screen_mode = int16_t(s.args[0]);
    juniper_port_record.sum = juniper_record_sum(juniper_port_record);
  } else if (s.command == "option") {
    juniper_screen_option = uint16_t(s.args[0]);
  } else if (s.command == "restart") {
    GameResetRequest = 1;
    ReturnToTitleFlag = 1;
  } else if (s.command == "mode") {
    std::printf("mode %d active=%d option=%d fade=%d\n", frame, int(juniper_screen_mode), int(juniper_screen_option),
                int(juniper_fade_level));
  } else if (s.command == "startup") {
    std::printf("startup %s\n", juniper_startup_log());
  } else if (s.command == "launch") {
    std::printf("launch start=%d exit=%d\n", int(juniper_launch_record.start_mode),
                int(juniper_launch_record.exit_value));
  } else if (s.command == "state") {
    std::printf("state %d main=%d sub=%d credits=%02x\n", frame, int(z80mem.rd8(jram::kMainState)),
                int(z80mem.rd8(jram::kSubState)), unsigned(z80mem.rd8(jram::kCredits)));
  } else if (s.command == "screens") {
    std::printf("screens");
    for (int32_t id : g_opened) std::printf(" %d", int(id));
    std::printf("\n");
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

int ModesMain(int argc, char* argv[]) {
  g_run = moduledriver::CountRun();
  g_steps = new std::vector<Step>(moduledriver::LoadSteps());
  juniper_log_startup(true);
  SetScreenOpenObserver([](int32_t id) { g_opened.push_back(id); });
  const SceUID driver = sceKernelCreateThread("JUNIPER_DRIVER", Driver, 0x77, 0x10000, 0, nullptr);
  sceKernelStartThread(driver, 0, nullptr);
  return juniper_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"juniper_modes", ModesMain};
