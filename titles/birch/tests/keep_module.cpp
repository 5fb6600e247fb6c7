// birch_keep: a test module, BIRCH with a watcher that brings the first
// player of a credited game two bird men (enemy type 16: one flying in
// from the right, one perched ahead) and, once the screen locks at a wave,
// the keep's lord (type 15, variant 1), since the placeholder stages bring
// neither. Our player (birch_bot) plays the game. At each vertical blank,
// before any thread runs:
// - once player 1 is in play on foot, the bird men are made in pool A:
//   "keep test: birds at N" (N the blank);
// - the first time a bird man dives, "keep test: dive at N";
// - once the screen is locked, the lord is made 400 px right of the
//   scroll, where it waits unseen: "keep test: lord at N"; when it walks
//   in and opens to hits, "keep test: lord open at N", and from then on
//   player 1 is kept at his full vitality; its first heavy blow, "keep test:
//   blow at N"; its first loss of vitality, "keep test: lord hit at N,
//   vitality V", after which it is left 40 so that the fight ends soon;
//   its fall, "keep test: lord down at N"; the round won, "keep test:
//   round won at N".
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
uint32_t g_lord = 0;
bool g_birds = false, g_dive = false, g_open = false, g_blow = false, g_hit = false, g_down = false, g_won = false;

uint32_t Player() { return BirchA5() + kPlayers; }
int32_t ScrollX() { return sx16(rd16(BirchA5() + kCameraX)); }

// An enemy of pool A as a stage event makes it; 0 when the pool is empty.
uint32_t Make(uint32_t type, uint32_t variant, uint32_t entry, int32_t dx, uint32_t z) {
  const CpuState saved = cpu;
  birch_obj_alloc_a();
  const uint32_t o = cpu.d0 == 0 ? cpu.a1 : 0;
  cpu = saved;
  if (o == 0) return 0;
  wr8(o + kStatus, 1);
  wr16(o + kRoutine, 0);
  wr16(o + kWork4, 0);
  wr8(o + kType, type);
  wr8(o + kVariant, variant);
  wr8(o + kSubvariant, entry);
  wr8(o + kDirection, 24);
  wr8(o + kFacing, 0x20);
  wr16(o + kXi, uint32_t(ScrollX() + dx));
  wr16(o + kZi, z);
  return o;
}

bool OnFoot(uint32_t p) {
  return rd8(BirchA5() + kGameKind) == 2 && rd8(p + kStatus) == 1 && rd8(p + chr::kTopState) == 2 &&
         rd8(p + kCarrier) == 0 && rd16(BirchA5() + chr::kStageTransition) == 0;
}

void Watch() {
  ++g_blanks;
  const uint32_t p = Player(), a5 = BirchA5();
  if (!g_birds) {
    if (!OnFoot(p)) return;
    g_birds = true;
    Make(16, 0, 4, 420, rd16(p + kZi));
    Make(16, 1, 1, 300, 80);
    DebugPrint("keep test: birds at %d\n", g_blanks);
    return;
  }
  if (!g_dive) {
    for (uint32_t k = 0; k < 16; ++k) {
      const uint32_t o = a5 + kPoolA + k * kObjectBytes;
      if (rd8(o + kStatus) != 0 && rd8(o + kType) == 16 && rd8(o + kSubroutine) == 18) {
        g_dive = true;
        DebugPrint("keep test: dive at %d\n", g_blanks);
      }
    }
  }
  if (g_lord == 0) {
    if (rd8(a5 + kScreenLock) == 0 || !OnFoot(p)) return;
    g_lord = Make(15, 1, 0, 400, rd16(p + kZi));
    if (g_lord != 0) DebugPrint("keep test: lord at %d\n", g_blanks);
    return;
  }
  if (!g_won && rd8(a5 + 4296) != 0) {
    g_won = true;
    DebugPrint("keep test: round won at %d\n", g_blanks);
  }
  if (rd8(g_lord + kType) != 15 || rd8(g_lord + kStatus) == 0) return;
  if (!g_open && rd8(g_lord + kStatus) == 1) {
    g_open = true;
    DebugPrint("keep test: lord open at %d\n", g_blanks);
  }
  if (g_open && !g_down && rd8(p + kStatus) == 1 && rd16(p + kVitality) != 0)
    wr16(p + kVitality, rd16(p + kVitalityMax));
  if (!g_down && rd8(g_lord + kRoutine) == 4) {
    g_down = true;
    DebugPrint("keep test: lord down at %d\n", g_blanks);
  }
  if (!g_blow && rd8(g_lord + kSubroutine) == 4) {
    g_blow = true;
    DebugPrint("keep test: blow at %d\n", g_blanks);
  }
  if (!g_hit && rd16(g_lord + kVitality) < rd16(g_lord + kVitalityMax)) {
    g_hit = true;
    DebugPrint("keep test: lord hit at %d, vitality %d\n", g_blanks, rd16(g_lord + kVitality));
    wr16(g_lord + kVitality, 40);
    wr16(g_lord + kVitalityShown, 40);
  }
}

int32_t OnVblank(int32_t, void*) {
  Watch();
  birchtest::BotStep();
  return 0;
}

int KeepMain(int argc, char* argv[]) {
  birchtest::BotStart(true);
  return birchtest::RunWatched(argc, argv, OnVblank);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_keep", KeepMain};
