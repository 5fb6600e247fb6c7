// JUNIPER benchmark: the whole module headless through its attract cycle
// (the title sequence and fade-in, a demo over the scrolling scenery, the
// title scene) in five rounds of a fresh process each, against real time,
// in the normal view (the port record's default screen mode), then in the
// scaled full view and the rotated view (the port record's screen mode
// set before the start-up applies it, as juniper_driven does); then a game
// in the normal view, played on the pad.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "console/display.h"
#include "console/kernel.h"
#include "no_options.h"
#include "bench/module_rounds.h"
#include "titles/juniper/port/main_loop.h"
#include "titles/juniper/port/record.h"

namespace {

int16_t g_mode = 1;

// Over the start-up's first two vertical blanks, between the settings'
// load and their application.
int SetMode(SceSize, void*) {
  for (int i = 0; i < 2; ++i) {
    sceDisplayWaitVblankStart();
    juniper_port_record.screen_mode = g_mode;
  }
  return 0;
}

// A step of the input script: `frames` frames of the buttons.
void Step(std::string& pads, int frames, const char* a, const char* b) {
  char line[40];
  std::snprintf(line, sizeof line, "%d %s %s\n", frames, a, b);
  pads += line;
}

int MainInMode(int argc, char** argv) {
  const SceUID t = sceKernelCreateThread("BENCH_MODE", SetMode, 0x77, 0x4000, 0, nullptr);
  sceKernelStartThread(t, 0, nullptr);
  return juniper_main(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the JUNIPER module headless through its attract cycle, in rounds of a fresh process each, and says "
      "how much faster than real time its title sequence, demo and title scene run, and a game.";
  if (int status; !bench::NoOptions(argc, argv, "bench_juniper", kSummary, status)) return status;
  const std::vector<modulebench::Window> windows = {
      {20, 600, "the title sequence and the fade-in (normal view)"},
      {700, 1500, "a demo over the scrolling scenery (normal view)"},
      {1700, 2300, "the title scene (normal view)"},
  };
  const char* kNeeded = "PSP_GAME/USRDIR/JUNIPER/PSX_DATA/PICTURES.DAT";
  if (!modulebench::Run("juniper", juniper_main, kNeeded, windows)) return 1;
  const std::vector<modulebench::Window> scaled = {
      {20, 600, "the title sequence and the fade-in (scaled full view)"},
      {700, 1500, "a demo over the scrolling scenery (scaled full view)"},
      {1700, 2300, "the title scene (scaled full view)"},
  };
  g_mode = 0;
  if (!modulebench::Run("juniper", MainInMode, kNeeded, scaled)) return 1;
  const std::vector<modulebench::Window> rotated = {
      {20, 600, "the title sequence and the fade-in (rotated view)"},
      {700, 1500, "a demo over the scrolling scenery (rotated view)"},
      {1700, 2300, "the title scene (rotated view)"},
  };
  g_mode = 2;
  if (!modulebench::Run("juniper", MainInMode, kNeeded, rotated)) return 1;
  // A game from the start confirmation: the ship weaves, fires and bombs
  // over the scrolling stage (no enemy comes in yet).
  std::string pads = "@200\n3 start\n@260\n3 cross\n@400\n";
  for (int f = 400; f < 1500; f += 80) {
    for (const char* side : {"right", "left"}) {
      for (int k = 0; k < 4; ++k) {
        Step(pads, 8, side, "");
        Step(pads, 2, side, (f / 80) % 5 == 0 && k == 0 ? "circle" : "cross");
      }
    }
  }
  const std::vector<modulebench::Window> game = {{400, 1500, "a game: the ship weaving, firing and bombing (normal view)"}};
  g_mode = 1;
  return modulebench::Run("juniper", MainInMode, kNeeded, game, pads) ? 0 : 1;
}
