// birch_lancers: a test module, BIRCH with a watcher that brings the first
// player of a credited game a patrol rider (enemy type 21, riding in from
// the right) and a lancer (type 6, walking in) at the game's start (the
// stages bring them from the fourth on). At each vertical blank, before
// any thread runs:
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

namespace {

using namespace birch;
using namespace birch::obj;

int g_blanks = 0;
uint32_t g_rider = 0, g_lancer = 0;
bool g_charged = false, g_hit = false, g_off = false;

void Watch() {
  ++g_blanks;
  const uint32_t p = birchtest::FirstPlayer();
  if (g_rider == 0) {
    // Once the player is in play on foot (our player keeps him busy, so
    // he seldom stands idle).
    if (!birchtest::InPlayOnFoot(p)) return;
    // Direction byte 1: the rider comes in the saddle.
    g_rider = birchtest::MakeFoeOnLane({21, 0, 1, 1}, birchtest::ScrollX() + 300, p);
    g_lancer = birchtest::MakeFoeOnLane({6, 0, 0, 0}, birchtest::ScrollX() + 340, p);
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
int LancersMain(int argc, char* argv[]) { return birchtest::RunPlayed(argc, argv, Watch); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_lancers", LancersMain};
