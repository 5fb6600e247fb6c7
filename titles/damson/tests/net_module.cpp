// damson_net and damson_net_normal: test modules, DAMSON's program as the
// DAMSON version's module carries it (DAMSON_NET_VERSION 2) and as the
// NORMAL version's would (0: NORMAL's game programs, a fresh start as
// NORMAL), for the runs of two linked consoles as processes. A watcher, at
// each vertical blank before any thread runs:
// - until blank 180 (the entry screen is up, its option panel built), with
//   ms0:/UPRIGHT.BIN, holds DAMSON's screen at the first orientation (0), as
//   a player's saved settings would: the lobby's option panel then offers
//   DAMSON's TIME LIMIT row;
// - at the first blank of a linked match in a wireless game, says the time
//   limit the match plays with (the linked-play option the exchange gave
//   it): "net test: linked time limit N";
// - in a linked match, says both sides' vitality whenever either changes
//   ("net test: vitality A B") and, once, that the result screen began
//   ("net test: result screen"), that both players are choosing whether to
//   play on ("net test: both players choosing") and that the result screen
//   went on to its end ("net test: result screen left").
#include "console/io.h"
#include "console/kernel.h"
#include "platform/module.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "shell/system/debug_print.h"
#include "shell/title/title_numbers.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/tests/net_player.h"

#if DAMSON_NET_VERSION == 0
const DamsonModuleRecord kModuleRecord = {
    .game_programs = {5, 15},
    .test_program = 9,
    .title_numbers = {kTitleDamsonNormal, kTitleDamsonAspen, kTitleDamson},
    .other_title_number = kTitleDamsonNormal,
    .fresh_start_version = 0,
    .version_modules = {"disc0:/PSP_GAME/USRDIR/KVX/KVXNORMAL.PRX", "disc0:/PSP_GAME/USRDIR/KVX/KVXASPEN.PRX",
                        "disc0:/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX"},
};
#define DAMSON_NET_NAME "damson_net_normal"
#else
#define DAMSON_NET_NAME "damson_net"
#endif

namespace {

constexpr int kOptTimeLimit = 35;
int g_blanks = 0;
bool g_upright = false;
bool g_said = false;
bool g_result = false;
bool g_choosing = false;
bool g_left = false;
int16_t g_vitality[2] = {144, 144};
constexpr uint16_t kResultStep = 2, kResultRunStep = 2;

int OnVblank(int, void*) {
  ++g_blanks;
  if (g_blanks <= 180 && g_upright) VersionBlock(2).head.orientation = 0;
  if (!g_said && IsNetGame() && settings.live.options.byte(kOptLinkedPlay) == 2) {
    DebugPrint("net test: linked time limit %d\n", int(settings.live.options.byte(kOptTimeLimit)));
    g_said = true;
  }
  if (IsNetGame() && game_state.link_game != 0 &&
      (player_works[0].vitality != g_vitality[0] || player_works[1].vitality != g_vitality[1])) {
    g_vitality[0] = player_works[0].vitality;
    g_vitality[1] = player_works[1].vitality;
    DebugPrint("net test: vitality %d %d\n", int(g_vitality[0]), int(g_vitality[1]));
  }
  if (!g_result && IsNetGame() && game_state.link_game != 0 && flow_state.step1 == kResultStep) {
    DebugPrint("net test: result screen\n");
    g_result = true;
  }
  // Player state 2: the player has to answer join or quit.
  const CSystemData& sd = NetSystemData();
  if (!g_choosing && IsNetGame() && game_state.link_game != 0 && sd.play_words[0] == 2 && sd.play_words[1] == 2) {
    DebugPrint("net test: both players choosing\n");
    g_choosing = true;
  }
  if (g_result && !g_left && (flow_state.step1 != kResultStep || flow_state.step2 > kResultRunStep)) {
    DebugPrint("net test: result screen left\n");
    g_left = true;
  }
  return 0;
}

int NetMain(int argc, char* argv[]) {
  SceIoStat st;
  g_upright = sceIoGetstat("ms0:/UPRIGHT.BIN", &st) >= 0;
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(OnVblank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
  net_player_start();
  return damson_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {DAMSON_NET_NAME, NetMain};
