// birch_boss: a test module, BIRCH with a watcher that sends a round boss at
// the first player of a credited game, whom our player plays
// (bot_player.h), in a stage of the game's start instead of its own (the
// runs are short and the boss counter of a known stage). At each vertical
// blank, before the host samples the pad:
// - with ms0:/BOSS.BIN (bytes: type, variant, entry mode, direction byte),
//   once player 1 stands idle in play in the first stage's last round (a
//   boss closes its stage), that enemy is taken from pool A as a stage
//   event makes it, 170 px to his right on his lane; the console
//   prints "boss test: placed at N" (N the blank); type 8, which waits
//   unseen for its stage's far scroll position and leaps in from beyond
//   it, comes at X 2200 in the third stage's last round, where the
//   credited game starts, once the field has scrolled to X 1500;
// - from then on player 1's vitality is kept as it was (the fight always
//   ends with the boss's defeat);
// - it prints "boss test: banner at N" when the boss's banner shows,
//   "boss test: round won at N, counter C" when the round-won byte is set
//   (C the stage's boss counter), "boss test: carried F at N" as its
//   carried flag changes (1 riding, 0 on foot), "boss test: first pool B
//   type T at N" as the boss's shots and summons first appear, and "boss
//   test: released at
//   N, counter C" when the boss's record is free again.
#include "console/io.h"
#include "platform/module.h"
#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/enemies/boss.h"
#include "titles/birch/tests/bot_player.h"
#include "titles/birch/tests/watched_module.h"
#include "translate68k/runtime/cpu_state.h"

namespace {

using namespace birch;
using namespace birch::obj;

int g_blanks = 0;
uint8_t g_boss[4] = {};
int g_boss_bytes = 0;
uint32_t g_o = 0;
int g_vitality = -1;
uint32_t g_riding = 0;  // the boss's carried flag as last seen
uint32_t g_pool_b = 0;  // pool B's types seen
bool g_banner = false, g_won = false, g_released = false, g_leapt = false;

uint32_t Player() { return BirchA5() + kPlayers; }

void Place(uint32_t p) {
  // The program's registers belong to the task the blank interrupted.
  const CpuState saved = cpu;
  cpu.a5 = BirchA5();
  birch_obj_alloc_a();
  const uint32_t o = cpu.d0 == 0 ? cpu.a1 : 0;
  cpu = saved;
  if (o == 0) return;
  wr8(o + kRoutine, 0);
  wr8(o + kType, g_boss[0]);
  wr8(o + kVariant, g_boss[1]);
  wr8(o + kSubvariant, g_boss[2]);
  wr8(o + kDirection, g_boss_bytes >= 4 ? g_boss[3] : 24);
  wr8(o + kFacing, 0x20);
  // Type 8 stands beyond the field's far end until it leaps in.
  wr32(o + kX, g_boss[0] == 8 ? 2200u << 16 : rd32(p + kX) + (170u << 16));
  wr32(o + kZ, rd32(p + kZ));
  wr8(o + kStatus, 1);
  g_o = o;
  g_vitality = sx16(rd16(p + kVitality));
  DebugPrint("boss test: placed at %d\n", g_blanks);
}

int32_t OnVblank(int32_t, void*) {
  ++g_blanks;
  const uint32_t a5 = BirchA5(), p = Player();
  // Type 8 waits unseen for its stage's far scroll position, which the
  // third stage's last round reaches: its credited game starts there, and
  // it comes once the field has scrolled near its place (a live enemy
  // ahead holds the scroll).
  const bool brute = g_boss[0] == 8;
  if (brute && !g_leapt && rd8(a5 + kGameKind) == 2 && rd16(a5 + kFlowState) == 6 && rd8(a5 + kStage) == 0) {
    wr8(a5 + kStage, 2);
    wr8(a5 + kRound, 3);
    g_leapt = true;
  }
  // A boss closes a stage: the others come in the first stage's last round.
  const bool near = !brute || birchtest::ScrollX() >= 1500;
  if (g_boss_bytes >= 3 && g_o == 0 && rd8(a5 + kRound) == (brute ? 3 : 1) && near && birchtest::IdleOnFoot(p)) Place(p);
  if (g_o != 0 && !g_released) {
    if (rd8(p + kStatus) == 1) wr16(p + kVitality, uint32_t(g_vitality));
    // The brute's fight outlasts the round's clock: it keeps a minute.
    if (g_boss[0] == 8 && rd8(a5 + kPlayTime + 2) == 0) wr8(a5 + kPlayTime + 2, 1);
    if (!g_banner && rd8(a5 + 21560) != 0) {
      g_banner = true;
      DebugPrint("boss test: banner at %d\n", g_blanks);
    }
    if (!g_won && rd8(a5 + en::kRoundWon) != 0) {
      g_won = true;
      DebugPrint("boss test: round won at %d, counter %d\n", g_blanks, int(birch_stage_boss_count));
    }
    if (rd8(g_o + kStatus) != 0 && rd8(g_o + kCarrier) != g_riding) {
      g_riding = rd8(g_o + kCarrier);
      DebugPrint("boss test: carried %u at %d\n", g_riding, g_blanks);
    }
    for (uint32_t i = 0; i < 16; ++i) {
      const uint32_t b = a5 + kPoolB + i * kObjectBytes, type = rd8(b + kType);
      if (rd8(b + kStatus) == 0 || type >= 32 || (g_pool_b & (1u << type)) != 0) continue;
      g_pool_b |= 1u << type;
      DebugPrint("boss test: first pool B type %u at %d\n", type, g_blanks);
    }
    if (rd8(g_o + kStatus) == 0) {
      g_released = true;
      DebugPrint("boss test: released at %d, counter %d\n", g_blanks, int(birch_stage_boss_count));
    }
  }
  birchtest::BotStep();
  return 0;
}

int BossMain(int argc, char* argv[]) {
  const SceUID fd = sceIoOpen("ms0:/BOSS.BIN", PSP_O_RDONLY, 0);
  if (fd >= 0) {
    g_boss_bytes = sceIoRead(fd, g_boss, sizeof g_boss);
    sceIoClose(fd);
  }
  birchtest::BotStart(true);
  return birchtest::RunWatched(argc, argv, OnVblank);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_boss", BossMain};
