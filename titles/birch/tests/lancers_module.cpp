// birch_lancers: a test module, BIRCH with a watcher that brings the first
// player of a credited game a patrol rider (enemy type 21, riding in from
// the right) and a lancer (type 6, walking in), since the one-player waves
// bring neither. At each vertical blank, before any thread runs:
// - once player 1 is in play on foot, both are made in pool A and the
//   console prints "lancer test: spawned at N" (N the blank);
// - the first time the rider charges, "lancer test: charge at N";
// - the first time a rider's charge or blow reaches the player, "lancer
//   test: rider hit at N";
// - when the rider leaves its mount alive, "lancer test: rider off at N".
#include "platform/module.h"
#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/tests/bot_player.h"
#include "titles/birch/tests/watched_module.h"
#include "translate68k/runtime/cpu_state.h"

namespace {

using namespace birch;
using namespace birch::obj;

int g_blanks = 0;
uint32_t g_rider = 0, g_lancer = 0;
bool g_charged = false, g_hit = false, g_off = false;

uint32_t Player() { return BirchA5() + kPlayers; }

// An enemy of pool A as a stage event makes it; 0 when the pool is empty.
uint32_t Make(uint32_t type, uint32_t mode, uint32_t mount, int32_t dx) {
  const CpuState saved = cpu;
  birch_obj_alloc_a();
  const uint32_t o = cpu.d0 == 0 ? cpu.a1 : 0;
  cpu = saved;
  if (o == 0) return 0;
  const uint32_t p = Player();
  wr8(o + kStatus, 1);
  wr16(o + kRoutine, 0);
  wr16(o + kWork4, 0);
  wr8(o + kType, type);
  wr8(o + kVariant, 0);
  wr8(o + kSubvariant, mode);
  wr8(o + kDirection, mount);
  wr8(o + kFacing, 0x20);
  wr16(o + kXi, uint32_t(int32_t(rd16(BirchA5() + 4978)) + dx));
  wr32(o + kZ, rd32(p + kZ));
  return o;
}

void Watch() {
  ++g_blanks;
  const uint32_t p = Player();
  if (g_rider == 0) {
    // Once the player is in play on foot (our player keeps him busy, so
    // he seldom stands idle).
    if (rd8(BirchA5() + kGameKind) != 2 || rd8(p + kStatus) != 1 || rd8(p + chr::kTopState) != 2 ||
        rd8(p + kCarrier) != 0 || rd16(BirchA5() + chr::kStageTransition) != 0)
      return;
    g_rider = Make(21, 1, 1, 300);
    g_lancer = Make(6, 0, 0, 340);
    DebugPrint("lancer test: spawned at %d\n", g_blanks);
    return;
  }
  const bool riding = rd8(g_rider + kStatus) != 0 && rd8(g_rider + kCarrier) == 1;
  if (riding && !g_charged && rd8(g_rider + kSubroutine) == 14) {
    g_charged = true;
    DebugPrint("lancer test: charge at %d\n", g_blanks);
  }
  if (riding && !g_hit && rd8(g_rider + 98) != 0) {
    g_hit = true;
    DebugPrint("lancer test: rider hit at %d\n", g_blanks);
  }
  if (!g_off && rd8(g_rider + kStatus) != 0 && rd8(g_rider + kRoutine) == 2 && rd8(g_rider + kCarrier) == 0 &&
      rd8(g_rider + kType) == 21) {
    g_off = true;
    DebugPrint("lancer test: rider off at %d\n", g_blanks);
  }
  return;
}

// Our player of the whole-module runs fights them (and what the stage
// brings), so the run does not hang on the stage's content.
int32_t OnVblank(int32_t, void*) {
  Watch();
  birchtest::BotStep();
  return 0;
}

int LancersMain(int argc, char* argv[]) {
  birchtest::BotStart(true);
  return birchtest::RunWatched(argc, argv, OnVblank);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_lancers", LancersMain};
