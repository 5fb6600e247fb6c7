// LARCH benchmark: the whole module headless through its attract (the
// title with its logo, score lines and ranking, the tour of the ten stage
// pictures, the demonstration) in five rounds of a fresh process each,
// against real time; then a game's stage 1 (the rider weaving and firing
// among the containers and groups), and its busiest play frame: every small
// record and the seven groups alive, four shot pairs in flight through them,
// the ship in its shield form, kept so between frames; and again with a
// boss (the stage 10 boss, its fans among the small records) and the eight
// scripted records kept busy too.
#include <cstdio>
#include <string>

#include "console/display.h"
#include "console/kernel.h"
#include "no_options.h"
#include "bench/larch_busy.h"
#include "bench/module_rounds.h"
#include "titles/larch/core/work.h"
#include "titles/larch/enemies/bosses.h"
#include "titles/larch/port/main_loop.h"
#include "titles/larch/ship/ship.h"

namespace {

using larchbench::Busy;

bool g_with_boss = false;

// What has gone made again: the small records, the groups and the shots;
// the ship kept alive in its shield form.
void KeepBusy() {
  LarchWork& w = larch_work;
  for (int32_t i = kSmallFirst; i < kSmallFirst + kSmallCount; ++i) {
    if (w.objects[i].state == 0) Busy(w.objects[i], uint8_t(20 + 12 * i), uint8_t(60 + 7 * i), 0);
  }
  for (int32_t g = 0; g < kGroupCount; ++g) {
    LarchObject* lead = &w.objects[kGroupFirst + 4 * g];
    if (lead->state != 0) continue;
    Busy(*lead, uint8_t(16 + 28 * g), uint8_t(120 + 9 * g), 4);
    for (int32_t k = 1; k < 4; ++k) lead[k].state = 1;
  }
  for (int32_t s = kShotFirst; s < kShotFirst + 2 * kShotPairs; ++s) {
    LarchObject& shot = w.objects[s];
    if (shot.state != 0) continue;
    shot.state = kStateActive;
    shot.x = uint8_t(w.objects[kShip].x + 8 * ((s - kShotFirst) & 1));
    shot.y = uint8_t(w.objects[kShip].y + 16 + 24 * ((s - kShotFirst) / 2));
    shot.counter_a = 16;
    shot.pattern = 184;
  }
  if (g_with_boss) {
    if (w.objects[kBossGroup].state == 0) larch_boss6a_spawn();
    // Its stock kept, so that it never ends.
    w.objects[kBossGroup].counter_a = 4;
    for (int32_t i = kScriptedFirst; i < kScriptedFirst + kScriptedCount; ++i) {
      if (w.objects[i].state == 0) Busy(w.objects[i], uint8_t(30 + 20 * (i - kScriptedFirst)), 200, 0);
    }
  }
  w.invulnerable = 2;
  if (w.shield == 0 && w.control_lock == 0) {
    w.shield = 3;
    larch_ship_shield_form();
  }
  w.shield = 3;
}

// Once the ride is on, between every two frames.
int KeepBusyThread(SceSize, void*) {
  for (;;) {
    sceDisplayWaitVblankStart();
    const LarchWork& w = larch_work;
    if (w.in_play != 0 && w.script_mode == 128 && w.objects[kShip].state == kStateActive) KeepBusy();
  }
  return 0;
}

int BusyMain(int argc, char** argv) {
  const SceUID t = sceKernelCreateThread("BENCH_BUSY", KeepBusyThread, 0x77, 0x4000, 0, nullptr);
  sceKernelStartThread(t, 0, nullptr);
  return larch_main(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the LARCH module headless through its attract, a game's stage 1 and its busiest play frame, in "
      "rounds of a fresh process each, and says how much faster than real time they run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_larch", kSummary, status)) return status;
  const char* kNeeded = "PSP_GAME/USRDIR/LARCH/PSX_DATA/KQ_CHARS.SLD";
  const std::vector<modulebench::Window> attract = {
      {100, 390, "the title: logo, score lines, ranking"},
      {400, 1290, "the tour of the ten stage pictures, the prompt blinking"},
      {1660, 2150, "the demonstration"},
  };
  if (!modulebench::Run("larch", larch_main, kNeeded, attract)) return 1;
  // START in the title, the start confirmation's new game, then the rider
  // weaving and firing across stage 1.
  std::string pads = "@200\n3 start\n@300\n3 cross\n@1200\n";
  for (int f = 1200; f < 2000; f += 60) pads += "30 left up cross\n30 right down square\n";
  const std::vector<modulebench::Window> play = {{1200, 2000, "a game's stage 1: the rider among containers and groups"}};
  if (!modulebench::Run("larch", larch_main, kNeeded, play, pads)) return 1;
  const std::vector<modulebench::Window> busy = {
      {1300, 2000, "the busiest play frame: 16 small objects, 7 groups, 4 shot pairs, the shield form"}};
  if (!modulebench::Run("larch", BusyMain, kNeeded, busy, "@200\n3 start\n@300\n3 cross\n")) return 1;
  g_with_boss = true;
  const std::vector<modulebench::Window> boss = {
      {1300, 2000, "the busiest frame with a boss: its fans, 7 groups, 16 small and 8 scripted records, 4 shot pairs"}};
  return modulebench::Run("larch", BusyMain, kNeeded, boss, "@200\n3 start\n@300\n3 cross\n") ? 0 : 1;
}
