// sequoia_net: the sequoia module for the runs of two linked consoles as
// processes. With ms0:/OWN.BIN (an 80-byte ranking, then the word of
// player 1's circle button) the console starts with that ranking in every
// record table and that button word; a watcher at each vertical blank says,
// at the first blank of the wireless game, what the exchange gave the game:
// "net test: level L flags F", "net test: ranking" with the five entries'
// scores and names, "net test: circle P1 P2" (both players' circle codes),
// "net test: counters FRAME TICKS random R0 .. R7".
#include <cstdio>
#include <cstring>

#include "console/io.h"
#include "console/kernel.h"
#include "platform/module.h"
#include "shell/netplay/net_session.h"
#include "shell/system/debug_print.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"
#include "titles/sequoia/text/option_record.h"

namespace {

constexpr int kOwnBlanks = 100;
uint8_t g_own[81];
bool g_have_own = false;
int g_blanks = 0;
bool g_said = false;

void SayGame() {
  const SequoiaSettingsBlock& b = SequoiaBlock();
  DebugPrint("net test: level %d flags %d\n", int(b.head.game_level), int(sequoia_game_options & 0x0F));
  const uint8_t* table = b.record_tables[b.head.game_level <= 2 ? b.head.game_level : 0];
  char line[160];
  int n = std::snprintf(line, sizeof line, "net test: ranking");
  for (int e = 0; e < 5; ++e) {
    n += std::snprintf(line + n, sizeof line - size_t(n), " %u", unsigned(GetRecordEntryScore(table, e)));
    uint8_t name[4];
    sequoia_name_to_glyphs(name, table + 16 * e + 8);
    n += std::snprintf(line + n, sizeof line - size_t(n), " %s", reinterpret_cast<const char*>(name));
  }
  DebugPrint("%s\n", line);
  DebugPrint("net test: circle %d %d\n", int(sequoia_key_code(0, 0)), int(sequoia_key_code(1, 0)));
  DebugPrint("net test: counters %u %d random %d %d %d %d %d %d %d %d\n", unsigned(sequoia_frame_counter),
             int(sequoia_task_ticks), sequoia_rand_bytes[0], sequoia_rand_bytes[1], sequoia_rand_bytes[2],
             sequoia_rand_bytes[3], sequoia_rand_bytes[4], sequoia_rand_bytes[5], sequoia_rand_bytes[6],
             sequoia_rand_bytes[7]);
}

int OnVblank(int, void*) {
  ++g_blanks;
  if (g_have_own && g_blanks <= kOwnBlanks) {
    SequoiaSettingsBlock& b = SequoiaBlock();
    for (auto& table : b.record_tables) std::memcpy(table, g_own, 80);
    b.head.players[0].buttons[6] = g_own[80];
    std::memcpy(sequoia_ranking, g_own, 80);
    std::memcpy(sequoia_ranking_backup, g_own, 80);
  }
  if (!g_said && IsNetGame() && sequoia_net_game != 0) {
    SayGame();
    g_said = true;
  }
  return 0;
}

int NetMain(int argc, char* argv[]) {
  const SceUID fd = sceIoOpen("ms0:/OWN.BIN", PSP_O_RDONLY, 0);
  if (fd >= 0) {
    g_have_own = sceIoRead(fd, g_own, sizeof g_own) == int(sizeof g_own);
    sceIoClose(fd);
  }
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(OnVblank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
  return sequoia_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"sequoia_net", NetMain};
