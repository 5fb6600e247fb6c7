// JUNIPER benchmark: the whole module headless through its attract cycle
// (the title sequence and fade-in, a demo over the scrolling scenery, the
// title scene) in five rounds of a fresh process each, against real time,
// in the normal view (the port record's default screen mode), then in the
// scaled full view and the rotated view (the port record's screen mode
// set before the start-up applies it, as juniper_driven does); then a game
// in the normal view, played on the pad, among the enemies; then the
// busiest play frame (nine enemies, six bullets, the four-slot group, three
// large enemies and the item, with the text layer full, kept so between
// frames): the module's, through its render, and the program's frame alone
// on one core.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "console/display.h"
#include "console/kernel.h"
#include "no_options.h"
#include "bench/module_rounds.h"
#include "bench/per_second.h"
#include "shell/title/title_settings.h"
#include "titles/juniper/data/rom_image.h"
#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/system/commands.h"
#include "titles/juniper/system/frame.h"
#include "titles/juniper/port/main_loop.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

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

// An object of a set at slot address `slot` and sprite `sprite`, active,
// of `kind` at (p, q), unless it already is.
void Keep(uint16_t slot, uint16_t sprite, uint8_t kind, uint8_t p, uint8_t q) {
  if (z80mem.rd8(slot) == 0xFF) return;
  for (int d = 0; d < 16; ++d) z80mem.wr8(uint16_t(slot + d), 0);
  z80mem.wr8(slot, 0xFF);
  z80mem.wr8(uint16_t(slot + 5), kind);
  z80mem.wr8(uint16_t(slot + 10), 2);
  z80mem.wr8(uint16_t(slot + 14), 0x20);
  z80mem.wr8(uint16_t(sprite + 2), p);
  z80mem.wr8(uint16_t(sprite + 3), q);
}

// The busiest play frame's objects, made again where one has gone: the
// ship kept alive, every object set full, the text layer's cells all taken.
void KeepBusy() {
  if (z80mem.rd8(jram::kPlayerObject) == 0x3F) z80mem.wr8(jram::kPlayerObject, 0xFF);
  for (int k = 0; k < 9; ++k) {
    Keep(uint16_t(jram::kEnemies + 16 * k), uint16_t(jram::kEnemySprites + 4 * k), uint8_t(k % 5),
         uint8_t(0x20 + 0x16 * k), uint8_t(0x70 + 0x0C * k));
  }
  for (int k = 0; k < 6; ++k) {
    const uint16_t bullet = uint16_t(jram::kBullets + 16 * k);
    if (z80mem.rd8(bullet) != 0xFF) {
      Keep(bullet, uint16_t(jram::kBulletSprites + 4 * k), 0, uint8_t(0x28 + 0x20 * k), 0xD0);
      z80mem.wr8(uint16_t(bullet + 8), 0xFF);  // a pixel a frame down
    }
  }
  for (int i = 0; i < 3; ++i) {
    const uint16_t large = uint16_t(jram::kLargeEnemies + 16 * i);
    if (z80mem.rd8(large) != 0xFF) {
      Keep(large, uint16_t(jram::kLargeSprites + 8 * i), uint8_t(i), uint8_t(0x30 + 0x40 * i), 0xC0);
      z80mem.wr8(uint16_t(large + 11), uint8_t(i));
      z80mem.wr8(uint16_t(large + 10), 5);
    }
  }
  for (int i = 0; i < 4; ++i) {
    Keep(uint16_t(jram::kGroup + 16 * i), uint16_t(jram::kGroupSprites + 4 * i), uint8_t(i % 2 == 0 ? 2 : 7),
         uint8_t(0x30 + 0x30 * i), 0xA0);
  }
  Keep(jram::kItemObject, jram::kItemSprite, 4, 0x80, 0xB0);
  for (uint16_t cell = jram::kTextCodes; cell < jram::kTextCodes + 0x400; ++cell) {
    z80mem.wr8(cell, uint8_t('A' + cell % 26));
    z80mem.wr8(uint16_t(cell + jram::kAttributeOffset), uint8_t(cell % 16));
  }
}

// Once a game is in play, between every two frames.
int KeepBusyThread(SceSize, void*) {
  for (;;) {
    sceDisplayWaitVblankStart();
    if (z80mem.rd8(jram::kMainState) == jram::kStatePlay && z80mem.rd8(jram::kSubState) == 4) KeepBusy();
  }
  return 0;
}

// The program alone: a game's play frame at stage 2, section 18 (the boss's
// section, with its orbiters and the group around the boss), kept busy,
// each frame the program's routine and its command step.
void ProgramFrame() {
  CreateTitleSettings();
  z80 = Z80Cpu{};
  z80mem = Z80Memory(kJuniperRomImage);
  for (uint16_t port = jram::kPortSystem; port <= jram::kSwitchesB; ++port) z80mem.wr8(port, 0xFF);
  juniper_power_up();
  z80mem.wr8(jram::kMainState, jram::kStatePlay);
  z80mem.wr8(jram::kSubState, 4);
  z80mem.wr8(jram::kLives, 3);
  z80mem.wr8(jram::kStage, 2);
  z80mem.wr8(jram::kSection, 18);
  z80mem.wr8(jram::kShipSprite, 2);
  z80mem.wr8(jram::kShipSprite + 2, 128);
  z80mem.wr8(jram::kShipSprite + 3, 48);
  juniper_wave_reset();
  juniper_stage_setup();
  constexpr int kFrames = 20000;
  const double cpu0 = CpuSeconds();
  const double rate = PerSecond(kFrames, [] {
    KeepBusy();
    juniper_game_step();
    juniper_command_step();
  });
  const double cpu = CpuSeconds() - cpu0;
  std::printf("the busiest play frame, the program alone: %.0f frames/s (%.0fx real time, %.0fx by processor time)\n",
              rate, rate * modulebench::kFrameSeconds, kFrames / cpu * modulebench::kFrameSeconds);
}

int BusyMain(int argc, char** argv) {
  const SceUID t = sceKernelCreateThread("BENCH_BUSY", KeepBusyThread, 0x77, 0x4000, 0, nullptr);
  sceKernelStartThread(t, 0, nullptr);
  return juniper_main(argc, argv);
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
      "how much faster than real time its title sequence, demo and title scene run, a game, and its busiest play "
      "frame.";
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
  // over the scrolling stage among the enemies.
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
  if (!modulebench::Run("juniper", MainInMode, kNeeded, game, pads)) return 1;
  const std::vector<modulebench::Window> busy = {
      {600, 1800, "the busiest play frame: 9 enemies, 6 bullets, the group, 3 large enemies, the item, the text layer full"}};
  if (!modulebench::Run("juniper", BusyMain, kNeeded, busy, "@200\n3 start\n@260\n3 cross\n")) return 1;
  ProgramFrame();
  return 0;
}
