// birch_net: a test module, BIRCH with a watcher for the runs of three
// consoles as processes. At each vertical blank, before any thread runs:
// - once the attract runs (blank 300), the console takes the ranking of
//   ms0:/OWN.BIN (600 bytes), as a player who played before;
// - the host's player waits on the entry list until both clients are listed
//   before he starts (a decide press on a list with one client would start
//   a game of two);
// - at the first blank of the wireless game with the three players in, the
//   console writes what it plays with to ms0:/JOINED.BIN: the settings
//   block's level, difficulty, copy and stock, the game's live difficulty,
//   copy and stock (bytes 4-6), then at 16 the agreed session counter
//   (u16), the random index byte and the live ranking;
// - in the character select of the wireless game it prints "net test:
//   roulette of N" as a roulette of N candidates begins and "net test:
//   characters a b c" with the settled characters when the select ends;
// - with ms0:/LEAVE.BIN (u32 n), n blanks after that the console raises the
//   reset request, as the pause menu's reset would: its game program
//   restarts and leaves the linked game;
// - with ms0:/QUIT.BIN (u32 n), n frames of the game task after the three
//   players are in and their character select is over (the same game frame
//   on every console, however long each waited for its peers), the third
//   player is down with no life left, as
//   after a last blow; on his own console, once the net notice asks him to
//   continue or quit, he moves to the quit (the pad's next decide answers);
// - every console says when its link changes, with the players' states
//   ("net test: link of N, player states A B C").
#include <cstring>

#include "console/io.h"
#include "console/kernel.h"
#include "platform/byte_order.h"
#include "platform/module.h"
#include "shell/menus/ingame_menu.h"
#include "shell/system/debug_print.h"
#include "shell/netplay/lobby_panels.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "shell/netplay/wireless_entry.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/birch/adapters/title_classes.h"
#include "titles/birch/birch.h"
#include "titles/birch/board/board_memory.h"
#include "titles/birch/tests/watched_module.h"
#include "platform/kern.h"
#include "translate68k/runtime/cpu_state.h"

namespace {

constexpr int kHead = 16;

uint8_t g_own[kBirchRankingBytes];
bool g_have_own = false;
int g_blanks = 0;
bool g_joined = false;
// Blanks after the three players are in at which this console restarts its
// game program (ms0:/LEAVE.BIN, u32), 0 for never.
uint32_t g_leave_after = 0;
int g_linked_at = -1;
bool g_selecting = false;
uint32_t g_select_sub = 0;
// Game frames after the three players are in at which the third player
// goes down (ms0:/QUIT.BIN, u32), 0 for never.
uint32_t g_quit_after = 0;
uint32_t g_game_frames = 0;
uint8_t g_game_counter = 0;
bool g_downed = false;
bool g_quit_chosen = false;
int32_t g_link_type = 0;

bool ReadFile(const char* path, uint8_t* to, int bytes) {
  const SceUID fd = sceIoOpen(path, PSP_O_RDONLY, 0);
  if (fd < 0) return false;
  const int n = sceIoRead(fd, to, SceSize(bytes));
  sceIoClose(fd);
  return n == bytes;
}

void WriteFile(const char* path, const uint8_t* from, int bytes) {
  const SceUID fd = sceIoOpen(path, PSP_O_WRONLY | PSP_O_CREAT | PSP_O_TRUNC, 0777);
  if (fd < 0) return;
  sceIoWrite(fd, from, SceSize(bytes));
  sceIoClose(fd);
}

uint8_t* Block() { return reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()); }

// The player's own ranking (from games he played before) in every level's
// place of the block and in the game.
void TakeOwn() {
  uint8_t* block = Block();
  if (block == nullptr) return;
  for (size_t level = 0; level < 3; ++level)
    std::memcpy(block + kBirchRankings + level * kBirchRankingBytes, g_own, kBirchRankingBytes);
  std::memcpy(birch_live_ranking, g_own, kBirchRankingBytes);
}

void WriteJoined() {
  uint8_t out[kHead + 3 + kBirchRankingBytes] = {};
  const uint8_t* block = Block();
  if (block == nullptr) return;
  out[0] = block[offsetof(TitleSettingsBlock, game_level)];
  std::memcpy(out + 1, block + kBirchDifficulty, 3);
  out[4] = uint8_t(birch_settings.difficulty);
  out[5] = uint8_t(birch_settings.difficulty_copy);
  out[6] = uint8_t(birch_settings.player_stock);
  pf::PutLe16(out + kHead, uint16_t(GetSessionCounter()));
  out[kHead + 2] = birch_sys.random_index;
  std::memcpy(out + kHead + 3, birch_live_ranking, kBirchRankingBytes);
  WriteFile("ms0:/JOINED.BIN", out, int(sizeof out));
}

// The host's decide on the entry list counts once the list is full.
void HostWaitsForBoth() {
  CInGameMenu* menu = CInGameMenu::Existing();
  if (menu == nullptr) return;
  auto* screen = static_cast<CWirelessEntryScreen*>(menu->screens[CInGameMenu::kWirelessEntry]);
  if (screen == nullptr || screen->entry_list == nullptr) return;
  screen->entry_list->confirm = screen->entry_list->IsEntryListFull() ? 0x10000u : 0u;
}

// The game task counts its frames in work RAM: this sees every count once,
// between two frames of the game, and its state there is the same on every
// console of the linked game.
void ThirdPlayerQuits() {
  const uint32_t a5 = BirchA5();
  const uint8_t counter = uint8_t(rd8(a5 + birch::kGameFrameCounter));
  // The frames of the character select do not count: the player records
  // are its cursors until the game start makes them players.
  if (rd16(a5 + birch::kFlowState) > 2) g_game_frames += uint8_t(counter - g_game_counter);
  g_game_counter = counter;
  if (!g_downed && g_game_frames >= g_quit_after) {
    const uint32_t p = a5 + birch::kPlayers + 2 * birch::kPlayerBytes;
    wr8(p + birch::kPlLives, 0);
    wr16(p + birch::kPlVitality, 0);
    g_downed = true;
    DebugPrint("net test: player 3 down\n");
  }
  CNetNoticeWindow& notice = Net().notice;
  if (g_downed && !g_quit_chosen && GetOwnPlayerIndex() == 2 && notice.IsOpen()) {
    notice.cursor = 1;
    g_quit_chosen = true;
  }
}

int OnVblank(int, void*) {
  ++g_blanks;
  if (g_blanks == 300 && g_have_own) TakeOwn();
  HostWaitsForBoth();
  if (!g_joined && IsNetGame() && rd8(BirchA5() + birch::kPlayerCount) == 3) {
    WriteJoined();
    g_joined = true;
    g_linked_at = g_blanks;
    g_game_counter = uint8_t(rd8(BirchA5() + birch::kGameFrameCounter));
  }
  if (g_quit_after != 0 && g_linked_at >= 0) ThirdPlayerQuits();
  if (Net().proto.link_type != g_link_type) {
    g_link_type = Net().proto.link_type;
    const int32_t* states = NetSystemData().play_words;
    DebugPrint("net test: link of %d, player states %d %d %d\n", int(g_link_type), int(states[0]), int(states[1]),
               int(states[2]));
  }
  // The character select: each roulette as it begins, and the characters
  // it settled when the game flow moves on.
  const uint32_t a5 = BirchA5();
  const bool selecting = rd16(a5 + birch::kFlowState) == 2 && IsNetGame();
  const uint32_t sub = rd16(a5 + birch::kFlowSubState);
  if (selecting && sub == 6 && g_select_sub != 6) DebugPrint("net test: roulette of %d\n", birch_select.last + 1);
  if (g_selecting && !selecting)
    DebugPrint("net test: characters %d %d %d\n", BirchSelectedChars[0], BirchSelectedChars[1], BirchSelectedChars[2]);
  g_selecting = selecting;
  g_select_sub = selecting ? sub : 0;
  if (g_leave_after != 0 && g_linked_at >= 0 && g_blanks - g_linked_at == int(g_leave_after)) {
    DebugPrint("net test: leaving\n");
    SetResetRequest();
  }
  return 0;
}

int NetMain(int argc, char* argv[]) {
  g_have_own = ReadFile("ms0:/OWN.BIN", g_own, int(kBirchRankingBytes));
  uint8_t leave[4];
  if (ReadFile("ms0:/LEAVE.BIN", leave, 4)) g_leave_after = pf::Le32(leave);
  if (ReadFile("ms0:/QUIT.BIN", leave, 4)) g_quit_after = pf::Le32(leave);
  return birchtest::RunWatched(argc, argv, OnVblank);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_net", NetMain};
