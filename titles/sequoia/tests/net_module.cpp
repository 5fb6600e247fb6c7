// sequoia_net: the sequoia module for the runs of two linked consoles as
// processes. With ms0:/OWN.BIN (an 80-byte ranking, then the word of
// player 1's circle button) the console starts with that ranking in every
// record table and that button word; a watcher at each vertical blank says,
// at the first blank of the wireless game, what the exchange gave the game:
// "net test: level L flags F", "net test: ranking" with the five entries'
// scores and names, "net test: circle P1 P2" (both players' circle codes),
// "net test: counters FRAME TICKS random R0 .. R7".
//
// With ms0:/LOBBY.TXT (an input script) the console plays that script by
// its vertical blanks through the live pad, and once the script is over,
// presses as a player: fire in quick presses, and on its own notice the
// answer ms0:/PLAY.TXT names (join, or "notice quit"). Lines "down P F" of
// PLAY.TXT shoot player P's craft (0 or 1) down at game frame F: every
// console keeps them, so the consoles stay in step. It says "net test:
// player N down at F, score S" and "net test: notice join" or "quit" as it
// answers, "net test: player N in play at F" when such a craft is back,
// and when the linked game has ended, "net test: link ended, scores A B".
// A line "unhit" keeps every console's craft from being hit (the game
// options' two bits that let them be are kept clear).
//
// Built for SEQUOIA as sequoia_net and, with GINKGO's record, as
// ginkgo_net (SEQUOIA_NET_NAME names the module).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/ctrl.h"
#include "console/io.h"
#include "console/kernel.h"
#include "host/input.h"
#include "platform/module.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_notice.h"
#include "shell/netplay/net_session.h"
#include "shell/system/debug_print.h"
#include "tests/support/module_driver.h"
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

// ---- The game's player -------------------------------------------------------------------------

host::input::Script g_lobby;
bool g_have_lobby = false;
bool g_quit = false;
struct Down {
  int32_t player;
  uint32_t frame;
  bool done;
};
std::vector<Down> g_downs;
bool g_linked = false, g_ended = false, g_answering = false, g_unhit = false;
constexpr int kAfterEnd = 300;
int g_exit_at = 0;

uint32_t Pulse(uint32_t b) { return (g_blanks & 7) < 3 ? b : 0; }

uint32_t Score(int32_t player) {
  uint32_t v = 0;
  for (const uint8_t d : sequoia_player(player).score) v = v * 10 + d;
  return v;
}

// The own notice's answer: JOIN is its first choice, QUIT its second.
uint32_t AnswerNotice() {
  const int32_t want = g_quit ? 1 : 0;
  if (!g_answering) {
    g_answering = true;
    DebugPrint("net test: notice %s\n", g_quit ? "quit" : "join");
  }
  if (Net().notice.cursor != want) return Pulse(PSP_CTRL_DOWN);
  return Pulse(PSP_CTRL_CROSS);
}

// Fire while the own craft flies, a press every other game frame (by the
// game's frame counter, not the blanks: a loaded machine holds a frame for
// several blanks, and a blank-timed press could then meet the game's reads
// always held or always released); nothing while it is lost, so that its
// notice takes no press meant for the game.
uint32_t Play() {
  if (IsNetNoticeClosed() == 0) return AnswerNotice();
  g_answering = false;
  const bool flying = IsNetGame() && sequoia_player(GetOwnPlayerIndex()).state == kPlayerPlaying;
  return sequoia_playing == 1 && flying && (sequoia_frame_counter & 1) == 0 ? uint32_t(PSP_CTRL_CROSS) : 0u;
}

// The craft shot down at their game frames, on every console alike (the
// frame counter runs in step with the exchange).
void ShootDown() {
  if (!IsNetGame() || sequoia_playing != 1) return;
  for (Down& d : g_downs) {
    SequoiaPlayer& p = sequoia_player(d.player);
    if (d.done || sequoia_frame_counter < d.frame || p.state != kPlayerPlaying) continue;
    d.done = true;
    p.energy = 0;
    p.state = kPlayerDown;
    DebugPrint("net test: player %d down at %u, score %u\n", int(d.player) + 1, unsigned(sequoia_frame_counter),
               unsigned(Score(d.player)));
  }
}

// Says when a craft this module shot down is back in play (a continue or a
// join), on every console at the same game frame.
void NoteReentry() {
  static bool back[2] = {true, true};
  if (!IsNetGame() || sequoia_playing != 1) return;
  for (int32_t n = 0; n < 2; ++n) {
    const SequoiaPlayer& p = sequoia_player(n);
    if (p.state == kPlayerDown) back[n] = false;
    if (back[n] || p.state != kPlayerPlaying) continue;
    back[n] = true;
    DebugPrint("net test: player %d in play at %u\n", int(n) + 1, unsigned(sequoia_frame_counter));
  }
}

// Once the linked game has ended, the scores it recorded; the run ends a
// little later, so that the console leaves no time to chance.
void NoteLink() {
  if (IsNetGame() && sequoia_net_game != 0) g_linked = true;
  if (!g_linked || g_ended || IsNetGame()) return;
  g_ended = true;
  g_exit_at = g_blanks + kAfterEnd;
  uint32_t best[2] = {0, 0};
  if (CPlayStats* ps = CPlayStats::Existing(); ps != nullptr && ps->scoreRecord != nullptr) {
    best[0] = ps->scoreRecord->bestScore[0];
    best[1] = ps->scoreRecord->bestScore[1];
  }
  DebugPrint("net test: link ended, scores %u %u\n", unsigned(best[0]), unsigned(best[1]));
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
  if (g_have_lobby) {
    if (g_exit_at != 0 && g_blanks >= g_exit_at) {
      sceKernelExitGame();
      return 0;
    }
    if (g_unhit) sequoia_game_options = uint8_t(sequoia_game_options & ~0xA0);
    ShootDown();
    NoteReentry();
    NoteLink();
    pf::ctrl::PadState pad;
    if (uint64_t(g_blanks) < g_lobby.End()) pad = g_lobby.At(uint64_t(g_blanks));
    else pad.buttons = Play();
    host::input::SetLive(pad);
  }
  return 0;
}

int NetMain(int argc, char* argv[]) {
  const SceUID fd = sceIoOpen("ms0:/OWN.BIN", PSP_O_RDONLY, 0);
  if (fd >= 0) {
    g_have_own = sceIoRead(fd, g_own, sizeof g_own) == int(sizeof g_own);
    sceIoClose(fd);
  }
  std::string text, error;
  if (moduledriver::ReadStickFile("ms0:/LOBBY.TXT", text)) g_have_lobby = g_lobby.Parse(text, "LOBBY.TXT", error);
  if (!error.empty()) DebugPrint("net test: %s\n", error.c_str());
  if (moduledriver::ReadStickFile("ms0:/PLAY.TXT", text)) {
    moduledriver::ForEachLine(text, [](const std::string& line) {
      int player = 0;
      unsigned frame = 0;
      if (std::sscanf(line.c_str(), "down %d %u", &player, &frame) == 2) g_downs.push_back({player & 1, frame, false});
      if (line == "notice quit") g_quit = true;
      if (line == "unhit") g_unhit = true;
    });
  }
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(OnVblank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
  return sequoia_main(argc, argv);
}

}  // namespace

#ifndef SEQUOIA_NET_NAME
#define SEQUOIA_NET_NAME "sequoia_net"
#endif

const pf::ModuleInfo pf::kModuleInfo = {SEQUOIA_NET_NAME, NetMain};
