// At each vertical blank, before any thread runs (our player, birch_bot's,
// plays):
// - once player 1 is in play on foot, a type 18 of variant 1 walks in
//   from the right, a type 9 of variant 2 drops in before him and the
//   boss (type 9, variant 4) walks in behind them; the console prints
//   "knives test: placed at N" (N the blank);
// - player 1's vitality is kept as it was then, so that the fight goes on
//   to the boss's fall whatever the blows he takes;
// - "knives test: phase P at N" as the boss arms each phase, "knives test:
//   defeated at N" when it falls, "knives test: round won at N" and
//   "knives test: round ends at N" when the round is counted.
#include "titles/birch/tests/knives.h"

#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/players/character.h"
#include "titles/birch/tests/bot_player.h"
#include "titles/birch/tests/watched_module.h"

namespace {

using namespace birch;
using namespace birch::obj;

int g_blanks = 0, g_vitality = -1;
uint32_t g_boss = 0;
uint8_t g_phase = 254, g_round = 0;
bool g_defeated = false, g_won = false, g_ended = false;

void Watch() {
  ++g_blanks;
  const uint32_t p = birchtest::FirstPlayer(), a5 = BirchA5();
  if (g_boss == 0) {
    if (!birchtest::InPlayOnFoot(p)) return;
    const int32_t scroll = birchtest::ScrollX();
    birchtest::MakeFoeOnLane({18, 1, 0}, scroll + 360, p);
    birchtest::MakeFoeOnLane({9, 2, 7}, scroll + 250, p);
    g_boss = birchtest::MakeFoeOnLane({9, 4, 0}, scroll + 420, p);
    g_vitality = rd16(p + kVitality);
    g_round = rd8(a5 + kRound);
    DebugPrint("knives test: placed at %d\n", g_blanks);
    return;
  }
  if (g_vitality > 0 && rd8(p + kStatus) != 0) wr16(p + kVitality, uint32_t(g_vitality));
  const uint32_t o = g_boss;
  if (rd8(o + kStatus) != 0 && rd8(o + kType) == 9 && rd8(o + 186) != g_phase && !g_defeated) {
    g_phase = rd8(o + 186);
    DebugPrint("knives test: phase %d at %d\n", g_phase, g_blanks);
  }
  if (!g_defeated && rd8(o + kRoutine) == 4) {
    g_defeated = true;
    DebugPrint("knives test: defeated at %d\n", g_blanks);
  }
  if (g_defeated && !g_won && rd8(a5 + 4296) != 0) {
    g_won = true;
    DebugPrint("knives test: round won at %d\n", g_blanks);
  }
  if (g_won && !g_ended && rd8(a5 + kRound) != g_round) {
    g_ended = true;
    DebugPrint("knives test: round ends at %d\n", g_blanks);
  }
}

}  // namespace

int birch_knives_main(int argc, char* argv[]) { return birchtest::RunPlayed(argc, argv, Watch); }
