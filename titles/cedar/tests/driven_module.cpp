// cedar_driven: CEDAR's module with a driver beside it, for whole-module
// runs that need what the pad cannot give on the stand-in program's title:
// a quit request outside a game. The game runs as in build/bin/cedar; the
// driver is a console thread of lower priority that acts between frames,
// once per vertical blank.
//
// The driver's steps come from ms0:/DRIVE.TXT, one a line, FRAME COMMAND:
//   quit    the shell's game-reset request, as the pause menu's reset and
//           quit pages leave it
//   state   prints "state FRAME mode=M exit=E pause=P game=G" (the
//           game-state word, the exit word, the pause state, and whether a
//           game is played)
#include <cstdio>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/io.h"
#include "console/kernel.h"
#include "platform/module.h"
#include "shell/menus/ingame_menu.h"
#include "titles/cedar/frame.h"
#include "titles/cedar/machine.h"
#include "titles/cedar/tasks.h"

namespace {

struct Step {
  int frame;
  std::string command;
};
std::vector<Step>* g_steps = nullptr;

void LoadSteps() {
  g_steps = new std::vector<Step>();
  const SceUID fd = sceIoOpen("ms0:/DRIVE.TXT", PSP_O_RDONLY, 0);
  if (fd < 0) return;
  std::string text;
  char buf[256];
  for (int n; (n = sceIoRead(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
  sceIoClose(fd);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    int frame = 0;
    char command[32] = {};
    if (std::sscanf(line.c_str(), "%d %31s", &frame, command) == 2) g_steps->push_back({frame, command});
  }
}

int Driver(SceSize, void*) {
  for (int frame = 1;; ++frame) {
    sceDisplayWaitVblankStart();
    for (const Step& s : *g_steps) {
      if (s.frame != frame) continue;
      if (s.command == "quit") {
        GameResetRequest = 1;
      } else if (s.command == "state") {
        std::printf("state %d mode=%d exit=%d pause=%d game=%d\n", frame, int(cedar_program_mode),
                    int(cedar_scheduler_state), int(cedar_pause_state), int(rd8(cedar_wram(kWrInGame))));
        std::fflush(stdout);
      }
    }
  }
  return 0;
}

int DrivenMain(int argc, char* argv[]) {
  LoadSteps();
  const SceUID driver = sceKernelCreateThread("CEDAR_DRIVER", Driver, 0x77, 0x10000, 0, nullptr);
  sceKernelStartThread(driver, 0, nullptr);
  return cedar_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"cedar_driven", DrivenMain};
