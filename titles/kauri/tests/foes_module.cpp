// kauri_foes: a test module, KAURI with a watcher beside it that stands one
// enemy beside the player in a quiet stretch of the course. ms0:/FOE.TXT
// names it, one line:
//   typed K [X]      a typed object of kind K (its record's x byte X, by
//                    default 40 to the right of the player) 90 ahead (the
//                    crossing and descending vehicles at the top)
//   soldier K [S]    a soldier of kind K 40 to the right and 70 ahead,
//                    following script S of the list below (kinds 0, 1, 8)
//   hit N            N frames after it stands, the object is struck
// Once the player stands in play the schedules and the soldier sources are
// held off, the object is placed, and the console prints "foes: typed K at
// N" (or soldier); the player is kept standing.
//
// The scripts: 0 the trucks' drop, 1-3 the squad's, 4 and on the waves'.
#include <cstdio>
#include <cstring>
#include <string>

#include "console/display.h"
#include "console/kernel.h"
#include "platform/module.h"
#include "tests/support/module_driver.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/enemy_data.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/port/startup.h"

namespace {

using namespace kobj;

char g_what[16] = {};
int g_kind = -1, g_extra = 0, g_hit = -1;
int g_placed_at = -1;

void Read() {
  std::string text;
  if (!moduledriver::ReadStickFile("ms0:/FOE.TXT", text)) return;
  moduledriver::ForEachLine(text, [](const std::string& line) {
    char word[16] = {};
    int a = 0, b = 0;
    const int n = std::sscanf(line.c_str(), "%15s %i %i", word, &a, &b);
    if (n >= 2 && std::strcmp(word, "hit") == 0) {
      g_hit = a;
    } else if (n >= 2) {
      std::snprintf(g_what, sizeof g_what, "%s", word);
      g_kind = a;
      g_extra = n >= 3 ? b : 0;
    }
  });
}

int32_t Script(int n) {
  if (n == 0) return kauri::kDropScripts[0];
  if (n <= 3) {
    const int32_t member = kauri::kSquadTable[0] + 12 * (n - 1);
    return int32_t(kauri::kSquadBytes[member + 4] | kauri::kSquadBytes[member + 5] << 8);
  }
  return kauri::kWaveVariants[0][(n - 4) % 8] + 2;
}

uint32_t Place() {
  const uint8_t px = arcade_byte(kplayer::kX), py = arcade_byte(kplayer::kY);
  const KauriCurrentKeeper keep;
  if (std::strcmp(g_what, "typed") == 0) {
    kauri_cur = klist::kTyped;
    // The crossing and descending vehicles come only from the screen's top.
    const uint8_t distance = g_kind >= 43 && g_kind <= 45 ? 250 : uint8_t(py + 90);
    kauri_spawn_typed(8, uint8_t(g_extra != 0 ? g_extra : px + 40), 0xFE40, uint16_t(g_kind << 8 | distance),
                      uint16_t(g_extra));
    return klist::kTyped;
  }
  const KauriObject s{klist::kSoldiers};
  s[kState] = kActive;
  s[kX] = s[kCandX] = uint8_t(px + 40);
  s[kY] = s[kCandY] = uint8_t(py + 70);
  s[kKind] = uint8_t(g_kind);
  s[kDirection] = s[kFacing] = 192;
  s[kSpeed] = 1;
  s[kSub] = s[kTimer] = s[kBlocking] = 0;
  s[kSlot] = 1;
  kauri_cur = s.at;
  kauri_set_velocity();
  kauri_script_set(Script(g_extra));
  return s.at;
}

uint32_t g_object = 0;

int Watch(SceSize, void*) {
  for (int blank = 1;; ++blank) {
    sceDisplayWaitVblankStart();
    if (g_kind < 0) continue;
    const bool in_play = arcade_byte(kram::kMainMode) == 3 && arcade_byte(kram::kSubMode) == 4;
    if (!in_play) continue;
    // The quiet stretch: nothing scheduled comes, no soldier source runs.
    kauri_spawn_index = kauri::kSpawnListCount - 1;
    arcade_byte(0xE055) = 255;
    arcade_byte(0xE0BB) = 0;
    if (arcade_byte(kplayer::kState) == kStruck) arcade_byte(kplayer::kState) = kActive;
    if (g_placed_at < 0 && arcade_byte(kplayer::kState) == kActive) {
      for (uint32_t k = 0; k < 8; ++k) arcade_byte(klist::kTyped + 32 * k) = arcade_byte(klist::kSoldiers + 32 * k) = 0;
      g_object = Place();
      g_placed_at = blank;
      std::printf("foes: %s %d at %d\n", g_what, g_kind, blank);
      std::fflush(stdout);
    }
    if (g_placed_at >= 0 && g_hit >= 0 && blank == g_placed_at + g_hit && arcade_byte(g_object) == kActive) {
      arcade_byte(g_object) = kStruck;
    }
  }
  return 0;
}

int FoesMain(int argc, char* argv[]) {
  Read();
  const SceUID t = sceKernelCreateThread("KAURI_FOES", Watch, 0x77, 0x10000, 0, nullptr);
  sceKernelStartThread(t, 0, nullptr);
  return kauri_main(argc, argv);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"kauri_foes", FoesMain};
