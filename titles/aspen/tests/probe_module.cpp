// aspen_probe: a test module, the aspen module with a watcher that asks at
// set vertical blanks for what nothing of ASPEN's program asks yet, as the
// file ms0:/PROBE.TXT says (one request a line):
// - "gallery": the display-mode byte set before the flow entry reads it (the
//   title screen first);
// - "relaunch N": at blank N the relaunch request of the title menu's
//   eighth entry (which ASPEN's title flow sets, not built yet);
// - "reset N": at blank N the scratchpad's reset word;
// - "wallpaper N": the ASPEN block's wallpaper set N from the first blank on,
//   as a player's settings handed over by the menu program would give it.
#include <cstdio>
#include <cstring>

#include "console/io.h"
#include "console/kernel.h"
#include "platform/module.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/scratch_work.h"

namespace {

bool g_gallery = false;
int g_relaunch_at = -1, g_reset_at = -1, g_wallpaper = -1;
int g_blanks = 0;

int OnVblank(int, void*) {
  ++g_blanks;
  if (g_gallery && Scratch().flow_started == 0) main_requests.start_at_title = 1;
  if (g_blanks == g_relaunch_at) main_requests.relaunch_request = 1;
  if (g_blanks == g_reset_at) Scratch().reset_request = 1;
  if (g_wallpaper >= 0) VersionBlock(1).head.wallpaper_set = g_wallpaper;
  return 0;
}

void ReadRequests() {
  const SceUID fd = sceIoOpen("ms0:/PROBE.TXT", PSP_O_RDONLY, 0);
  if (fd < 0) return;
  char text[256] = {};
  const int n = sceIoRead(fd, text, sizeof text - 1);
  sceIoClose(fd);
  if (n <= 0) return;
  for (char* line = text; line != nullptr && *line != '\0';) {
    char* next = std::strchr(line, '\n');
    if (next != nullptr) *next++ = '\0';
    int at = 0;
    if (std::strcmp(line, "gallery") == 0) g_gallery = true;
    else if (std::sscanf(line, "relaunch %d", &at) == 1) g_relaunch_at = at;
    else if (std::sscanf(line, "reset %d", &at) == 1) g_reset_at = at;
    else if (std::sscanf(line, "wallpaper %d", &at) == 1) g_wallpaper = at;
    line = next;
  }
}

int ProbeMain(int argc, char* argv[]) {
  ReadRequests();
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(OnVblank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
  return damson_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"aspen_probe", ProbeMain};
