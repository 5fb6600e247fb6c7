// alder_net: ALDER's module with a driver that starts a two-player wireless
// game the way the wireless entry screen ends one, for runs of two consoles
// as processes (--node 1 hosts, --node 2 joins). The lobby is not there
// yet: the driver takes the match as decided (each knows the other's
// address from its node) and does what the entry screen does after it: the
// game holds, the consoles link up and exchange their settings, and the
// entry result lets both games start a wireless game from the same state.
//
// The driver prints "netstart vblank=N" when the game goes on linked (or
// "netstart failed"), then "netlost message=M vblank=N" when the link-loss
// window shows and "netend state=S vblank=N" when the wireless game is over.
// From the start on, every new picture the game shows is printed as
// "game G vblank=N HASH" (G counts the pictures from 1): the consoles wait
// for each other's records, so they show their pictures at different
// vertical blanks, but the same picture for the same G, except while a
// console shows a window of its own (the notice that asks its player to
// join or quit, the link-loss window): those pictures end in " window".
//
// ms0:/NET.TXT may give "start F": the vertical blank of the start (120),
// and then "lobby": the consoles meet through the wireless entry screen
// instead, which the pads (the run's input scripts) reach as a player
// does, through the start confirmation's wireless choice, and whose panels
// they answer; the driver waits from that vertical blank on for the screen
// to open and notes the linked start once it has left its result. The first settled picture of the lobby's list with someone in
// it (the host's entry list, the client's host list) is written as RGBA to
// ms0:/LOBBY.RGBA.
#include <cstdio>
#include <cstring>

#include "console/display.h"
#include "console/io.h"
#include "console/kernel.h"
#include "console/net.h"
#include "platform/kern.h"
#include "platform/module.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/scroll_tiles.h"
#include "shell/netplay/lobby_panels.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless_entry.h"
#include "shell/netplay/wireless.h"
#include "shell/system/system_data.h"
#include "titles/alder/alder.h"

namespace {

SceUID g_main = -1;
int g_start = 120;
bool g_lobby = false;
bool g_counting = false;
void* g_shown = nullptr;
unsigned g_pictures = 0;
bool g_window = false;  // a window of this console's own at the last blank
int g_list_blanks = 0;  // blanks in a row the lobby's list has been settled with someone in it
bool g_list_written = false;

void LoadOptions() {
  const SceUID fd = sceIoOpen("ms0:/NET.TXT", PSP_O_RDONLY, 0);
  if (fd < 0) return;
  char text[128] = {};
  const int n = sceIoRead(fd, text, sizeof text - 1);
  sceIoClose(fd);
  char mode[16] = {};
  if (n > 0) std::sscanf(text, "start %d %15s", &g_start, mode);
  g_lobby = std::strcmp(mode, "lobby") == 0;
}

void Say(const char* what, int value) {
  if (value >= 0) {
    std::printf("%s=%d vblank=%llu\n", what, value, static_cast<unsigned long long>(pf::kern::VblankCount()));
  } else {
    std::printf("%s vblank=%llu\n", what, static_cast<unsigned long long>(pf::kern::VblankCount()));
  }
  std::fflush(stdout);
}

// The lobby's list on the entry screen, opened, with its first row taken:
// the entry list on the host, the host list on the client. The screen's
// wallpaper is held still from its first blank on: it shows through the
// panels, and where it had drifted to would tell when the other console's
// messages came, not what the lists show.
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

// The shown picture as RGBA (R | G << 8 | B << 16 | A << 24), 480 x 272.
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
        const uint32_t p = uint32_t(b[0] | b[1] << 8);
        line[x] = expand5(p & 31) | expand5(p >> 5 & 31) << 8 | expand5(p >> 10 & 31) << 16;
      }
      line[x] |= 0xFF000000u;
    }
    sceIoWrite(fd, line, sizeof line);
  }
  sceIoClose(fd);
}

// At each vertical blank, before any thread runs: a new picture is one whose
// buffer was not shown at the previous blank; it is complete, as the game
// draws only into the buffer not shown.
int OnVblank(int, void*) {
  void* top = nullptr;
  int width = 0, format = 0;
  sceDisplayGetFrameBuf(&top, &width, &format, PSP_DISPLAY_SETBUF_IMMEDIATE);
  const bool fresh = top != g_shown;
  g_shown = top;
  // The picture was drawn before this blank: a window that closed since
  // may still be on it.
  const NetConsole& c = Net();
  const bool window = c.notice.IsOpen() != 0 || c.notice.IsAnimating() != 0 || c.error_box.IsOpened() != 0 ||
                      c.error_box.IsAnimating() != 0;
  const bool on_picture = window || g_window;
  g_window = window;
  // The list's picture at its third settled blank: the first ones may
  // still show the frame before it filled.
  if (g_lobby && !g_list_written && top != nullptr) {
    g_list_blanks = ListSettled() ? g_list_blanks + 1 : 0;
    if (g_list_blanks == 3) {
      WritePicture("ms0:/LOBBY.RGBA", static_cast<const uint8_t*>(top), width, format);
      g_list_written = true;
    }
  }
  if (!g_counting || !fresh || top == nullptr) return 0;
  const int bytes = format == PSP_DISPLAY_PIXEL_FORMAT_8888 ? 4 : 2;
  uint64_t h = 14695981039346656037ull;
  const auto* rows = static_cast<const uint8_t*>(top);
  for (int y = 0; y < 272; ++y) {
    const uint8_t* row = rows + size_t(y) * size_t(width) * size_t(bytes);
    for (int x = 0; x < 480 * bytes; ++x) h = (h ^ row[x]) * 1099511628211ull;
  }
  std::printf("game %u vblank=%llu %016llx%s\n", ++g_pictures, static_cast<unsigned long long>(pf::kern::VblankCount()),
              static_cast<unsigned long long>(h), on_picture ? " window" : "");
  std::fflush(stdout);  // a test watches the output while the run goes on
  return 0;
}

// What the lobby leaves when host and client have matched: the host holds
// its member with the start message sent, the client the host's message.
void TakeMatch(int32_t index, const uint8_t* host, const uint8_t* client) {
  ResetMatchingPeers();
  MatchingState& m = Net().matching;
  std::memcpy(m.player_macs[0], host, 6);
  std::memcpy(m.player_macs[1], client, 6);
  std::memset(m.player_macs[2], 0, 6);
  BuildGameGroupId(host, m.group_id);
  NetSystemData().local_player = index;
  if (index == 0) {
    if (MatchingPeerEntry* e = MatchingListAdd(m.members, client, "")) e->state = kMatchStartSent;
  } else {
    m.client_count = 1;
    m.own.assigned = index;
    m.own.state = kMatchEstablished;
  }
}

int Watch();

// The entry screen's work once the match is decided.
bool LinkUp() {
  uint8_t own[6];
  sceNetGetLocalEtherAddr(own);
  const int32_t index = own[5] == 1 ? 0 : 1;
  uint8_t host[6] = {2, 0, 0, 0, 0, 1}, client[6] = {2, 0, 0, 0, 0, 2};
  SaveTitleStateForNet();
  if (AdhocStart() != 1) return false;
  TakeMatch(index, host, client);
  const int32_t clients = index == 0 ? StartNetGameAsHost() : StartNetGameAsClient();
  int32_t cheats = 0;
  return clients == 1 && ExchangeGameSettings(1, cheats) == 1 && ExchangeStartData(1) == 1;
}

// Through the lobby: the game program opens the entry screen, which runs
// in its frame and leaves the player count; true when the game is linked.
bool ThroughTheLobby() {
  while (IsWirelessEntryOpen(kRequestWirelessEntry) == 0 && wireless_entry_result == 0) sceKernelDelayThread(20000);
  while (IsWirelessEntryOpen(kRequestWirelessEntry) != 0) sceKernelDelayThread(20000);
  return IsNetGame() != 0;
}

int Driver(SceSize, void*) {
  while (pf::kern::VblankCount() < uint64_t(g_start)) sceDisplayWaitVblankStart();
  if (g_lobby) {
    const bool linked = ThroughTheLobby();
    Say(linked ? "netstart" : "netstart failed", -1);
    g_counting = linked;
    if (!linked) return 0;
    return Watch();
  }
  // The game holds inside its frame, as under the entry screen's modal loop.
  sceKernelSuspendThread(g_main);
  const bool linked = LinkUp();
  if (linked) {
    SetWirelessEntryResult(2);
    Say("netstart", -1);
    g_counting = true;
  } else {
    ResetNetLinkState();
    FinishWirelessEntry();
    SetWirelessEntryResult(0);
    Say("netstart failed", -1);
  }
  sceKernelResumeThread(g_main);
  if (!linked) return 0;
  return Watch();
}

int Watch() {
  // Watches the game by time, not by frame: a thread that waits for frames
  // would keep the clock from following the wall while the game waits for
  // its peer.
  NetConsole& c = Net();
  bool lost = false;
  for (;;) {
    sceKernelDelayThread(20000);
    if (!lost && c.error_box.window != nullptr && c.error_box.IsOpened()) {
      lost = true;
      Say("netlost message", c.error_box.message);
    }
    if (!IsNetGame()) {
      Say("netend state", GetPlayState());
      return 0;
    }
  }
}

int NetMain(int argc, char* argv[]) {
  g_main = sceKernelGetThreadId();
  LoadOptions();
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(OnVblank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
  const SceUID driver = sceKernelCreateThread("ALDER_NET_DRIVER", Driver, 0x77, 0x10000, 0, nullptr);
  sceKernelStartThread(driver, 0, nullptr);
  return alder_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"alder_net", NetMain};
