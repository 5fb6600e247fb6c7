// alder_lobby: a test module, ALDER with a watcher that takes one picture of
// the wireless entry screen for the lobby's golden test. The screen's
// wallpaper drifts behind its panels, and where it had drifted to when the
// other console's messages came would tell when they came, not what the
// lists show: the watcher holds it still from the screen's first blank on.
// The first settled picture of the lobby's list with someone in it (the
// host's entry list, the client's host list) is written as RGBA
// (R | G << 8 | B << 16 | A << 24, 480 x 272) to ms0:/LOBBY.RGBA.
#include <cstring>

#include "console/display.h"
#include "console/io.h"
#include "console/kernel.h"
#include "platform/byte_order.h"
#include "platform/module.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/scroll_tiles.h"
#include "shell/netplay/lobby_panels.h"
#include "shell/netplay/wireless_entry.h"
#include "titles/alder/alder.h"

namespace {

int g_list_blanks = 0;  // blanks in a row the lobby's list has been settled with someone in it
bool g_list_written = false;

// The lobby's list on the entry screen, opened, with its first row taken:
// the entry list on the host, the host list on the client.
bool ListSettled() {
  CInGameMenu* menu = CInGameMenu::Existing();
  if (menu == nullptr) return false;
  auto* screen = static_cast<CWirelessEntryScreen*>(menu->screens[CInGameMenu::kWirelessEntry]);
  if (screen == nullptr) return false;
  if (screen->logo != nullptr) screen->logo->speed = Vec3{};
  if (screen->ready == 0) return false;
  if (screen->state == 3) return screen->entry_list != nullptr && screen->entry_list->HasEntry(0) != 0;
  if (screen->state == 10) return screen->host_list != nullptr && screen->host_list->HasHost(0) != 0;
  return false;
}

void WritePicture(const char* path, const uint8_t* rows, int width, int format) {
  const SceUID fd = sceIoOpen(path, PSP_O_WRONLY | PSP_O_CREAT | PSP_O_TRUNC, 0777);
  if (fd < 0) return;
  static uint32_t line[480];
  const auto expand5 = [](uint32_t v) { return (v << 3) | (v >> 2); };
  for (int y = 0; y < 272; ++y) {
    for (int x = 0; x < 480; ++x) {
      if (format == PSP_DISPLAY_PIXEL_FORMAT_8888) {
        std::memcpy(&line[x], rows + (size_t(y) * size_t(width) + size_t(x)) * 4, 4);
      } else {
        const uint8_t* b = rows + (size_t(y) * size_t(width) + size_t(x)) * 2;
        const uint32_t p = pf::Le16(b);
        line[x] = expand5(p & 31) | expand5(p >> 5 & 31) << 8 | expand5(p >> 10 & 31) << 16;
      }
      line[x] |= 0xFF000000u;
    }
    sceIoWrite(fd, line, sizeof line);
  }
  sceIoClose(fd);
}

// At each vertical blank, before any thread runs. The list's picture is
// taken at its third settled blank: the first ones may still show the frame
// before it filled.
int OnVblank(int, void*) {
  if (g_list_written) return 0;
  void* top = nullptr;
  int width = 0, format = 0;
  sceDisplayGetFrameBuf(&top, &width, &format, PSP_DISPLAY_SETBUF_IMMEDIATE);
  g_list_blanks = ListSettled() ? g_list_blanks + 1 : 0;
  if (g_list_blanks == 3 && top != nullptr) {
    WritePicture("ms0:/LOBBY.RGBA", static_cast<const uint8_t*>(top), width, format);
    g_list_written = true;
  }
  return 0;
}

int LobbyMain(int argc, char* argv[]) {
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(OnVblank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
  return alder_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"alder_lobby", LobbyMain};
