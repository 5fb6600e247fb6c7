// birch_keep: a test module, BIRCH with a watcher that brings the first
// player of a credited game two bird men (enemy type 16: one flying in
// from the right, one perched ahead) and, once the screen locks at a wave,
// the keep's lord (type 15, variant 1) in the first stage (the stages bring
// them in the fifth), the lord weakened after the first blow so that the
// run is short. Our player (birch_bot) plays the game. At each vertical blank,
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

namespace {

using namespace birch;
using namespace birch::obj;

int g_blanks = 0;
uint32_t g_lord = 0;
bool g_birds = false, g_dive = false, g_open = false, g_blow = false, g_hit = false, g_down = false, g_won = false;

void Watch() {
  ++g_blanks;
  const uint32_t p = birchtest::FirstPlayer(), a5 = BirchA5();
  if (!g_birds) {
    if (!birchtest::InPlayOnFoot(p)) return;
    g_birds = true;
    birchtest::MakeFoe({16, 0, 4}, birchtest::ScrollX() + 420, rd16(p + kZi));
    birchtest::MakeFoe({16, 1, 1}, birchtest::ScrollX() + 300, 80);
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
    if (rd8(a5 + kScreenLock) == 0 || !birchtest::InPlayOnFoot(p)) return;
    g_lord = birchtest::MakeFoe({15, 1, 0}, birchtest::ScrollX() + 400, rd16(p + kZi));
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

int KeepMain(int argc, char* argv[]) { return birchtest::RunPlayed(argc, argv, Watch); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_keep", KeepMain};
