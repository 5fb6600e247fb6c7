// ilex_bot: ILEX's module with a player of ours at the first pad, who reads
// the work-RAM image and presses as a person would: START and then the
// confirmation on the title, and in a stage right along the ground, a
// throw at an enemy ahead at his height, a jump before a pit or a wall he
// stands against. It says what it sees in the module's log (--log FILE,
// '-' standard output), one line each, "ilex_bot: WHAT FRAME ..."
// (titles/ilex/tests/game_watch.h: the armour knocked off, the killing
// blow, deaths, kills, releases, scores, extends, the hurry tune, each
// stage's start). The game runs as in build/bin/ilex otherwise; the player
// is a console thread above the game's, woken by each vertical blank, that
// looks at the image the last frame left and gives the pad its sample for
// the next (after the host's own, which it replaces).
#include <cstdint>
#include <string>

#include "console/ctrl.h"
#include "console/display.h"
#include "console/kernel.h"
#include "platform/ctrl_host.h"
#include "platform/module.h"
#include "shell/system/debug_print.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/tests/game_watch.h"

namespace {

using namespace ilexmap;
namespace pl = ilexplayer;

// The console's buttons (the default keys: circle throws, cross jumps).
constexpr uint32_t kStart = PSP_CTRL_START, kRight = PSP_CTRL_RIGHT, kCircle = PSP_CTRL_CIRCLE, kCross = PSP_CTRL_CROSS;
constexpr int kBotPriority = 0x18;  // above the game's main thread (32)

uint32_t g_held = 0;
int g_frame = 0;
// The furthest x of this life and when it was reached: no progress for 16
// frames means something stands in the way.
int32_t g_best_x = -1;
int g_best_at = 0;

// Whether the background holds a floor at world (x, y): the cell's floor
// height (from bank 4 of the ROM store, whatever the window shows) is not
// 0, as the floor probe reads it.
bool FloorAt(uint32_t x, uint32_t y) {
  const uint32_t row = (16 * ((y >> 8) & 1) + (255 - (y & 0xFF)) / 16) & 31, column = (x / 16) & 31;
  const uint32_t tile = 0x2800 + 32 * column + row;
  if ((ilex_rd8(tile + 0x400) & 0xC0) != 0) return false;
  const uint32_t index = (uint32_t(ilex_rd8(tile)) + 0x80) & 0xFF;
  return ilex_ram.banks[4][ilexrom::kFloorHeights - kIlexWindow + index] != 0;
}

// A live enemy ahead of the player (the way he faces) within 150 pixels
// and at about his height.
bool EnemyAhead() {
  const int32_t px = int16_t(ilex_rd16(pl::kRecord + pl::kX)), py = int16_t(ilex_rd16(pl::kRecord + pl::kY));
  const int32_t side = ilex_rd8(pl::kRecord + pl::kFacingSide) == 2 ? -1 : 1;
  for (uint32_t n = 1; n <= ilexenemy::kSlots; ++n) {
    const uint32_t r = ilexenemy::SlotHandle(n) - 16;
    if ((ilex_rd8(r + ilexenemy::kActive) & ilex_rd8(r + ilexenemy::kVisible) & 1) == 0) continue;
    if (ilex_rd8(r + ilexenemy::kState) >= 2) continue;
    const int32_t dx = (int16_t(ilex_rd16(r + ilexenemy::kX)) - px) * side;
    const int32_t dy = int16_t(ilex_rd16(r + ilexenemy::kY)) - py;
    if (dx > 0 && dx < 150 && dy > -24 && dy < 24) return true;
  }
  return false;
}

// What a person would hold this frame.
uint32_t Decide() {
  const uint8_t mode = ilex_rd8(kGameMode);
  if (mode != 2) {
    // On the title: START, then the start confirmation's first choice (the
    // game's frames stand while it is open).
    static int pressed_at = -1000;
    const int since = g_frame - pressed_at;
    if (since >= 60 && since < 63) return kCross;
    if (since < 180 || mode != 1 || ilex_rd8(kModeStep) != 1) return 0;
    pressed_at = g_frame;
    return kStart;
  }
  const bool playing = ilex_rd8(kSubStep) == 1 && ilex_rd8(pl::kRecord + pl::kActive) != 0 &&
                       ilex_rd8(kPlayerDead) == 0 && ilex_rd8(pl::kRecord + pl::kState) != 0;
  if (!playing) {
    g_best_x = -1;
    return 0;
  }
  uint32_t held = kRight;
  const uint16_t x = ilex_rd16(pl::kRecord + pl::kX), y = ilex_rd16(pl::kRecord + pl::kY);
  if (int32_t(x) > g_best_x) {
    g_best_x = x;
    g_best_at = g_frame;
  }
  const bool stuck = g_frame - g_best_at >= 16;
  const bool on_foot = ilex_rd8(pl::kRecord + pl::kState) == 1 && ilex_rd8(pl::kRecord + pl::kStep) == 0;
  // A throw at an enemy ahead: pressed anew, so every other frame.
  if (EnemyAhead() && ilex_rd8(pl::kRecord + pl::kThrowTimer) < 6 && (g_held & kCircle) == 0) held |= kCircle;
  // A jump before a pit (no floor a body ahead) or against a wall.
  if (on_foot && (g_held & kCross) == 0 && (!FloorAt(x + 28u, y - 17u) || stuck)) held |= kCross;
  return held;
}

int BotThread(SceSize, void*) {
  for (g_frame = 1;; ++g_frame) {
    sceDisplayWaitVblankStart();
    for (const std::string& line : ilexwatch::Changes(g_frame)) DebugPrint("ilex_bot: %s\n", line.c_str());
    g_held = Decide();
    pf::ctrl::PadState pad;
    pad.buttons = g_held;
    pf::ctrl::Sample(pad);
  }
  return 0;
}

int BotMain(int argc, char* argv[]) {
  const SceUID thread = sceKernelCreateThread("ILEX_BOT", BotThread, kBotPriority, 0x10000, 0, nullptr);
  sceKernelStartThread(thread, 0, nullptr);
  return ilex_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"ilex_bot", BotMain};
