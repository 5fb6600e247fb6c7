// The contact sheet's watcher: a credited game taken to stage 3's first
// round, whose first player stands where he entered (the field stays put),
// and at fixed vertical blanks of play the watcher empties pools B and C
// and puts a set of objects in, each a few frames before a frame the sheet
// dumps:
// - set 0, as play begins (beside the stage's own wagon under its sign):
//   the 64-byte stage object that drops a row of stage weights;
// - set 1: a row of each item type (large and small food, large and small
//   treasure, the special items), every variant;
// - set 2: two barriers and two containers, one of each broken (the
//   barrier by the player's blow, which the pad gives, the container as
//   the hit check leaves a struck one), dust, a sparkle, score figures and
//   an explosion;
// - set 3: pool B's thrown, spreading and homing shots;
// - set 4: its eruptions and falling strikes, the crate, a carrier's load
//   and a drone.
// It prints "sheet test: set N at B" as it puts set N in (B the blank).
// With birch_sheet_keep_busy, it instead fills every free record of pools
// B and C every blank of play, and keeps the player's vitality full.
#include <array>

#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/objects/object_library.h"
#include "titles/birch/tests/sheet_scene.h"
#include "titles/birch/tests/stage_three.h"
#include "titles/birch/tests/watched_module.h"
#include "translate68k/runtime/cpu_state.h"

namespace {

using namespace birch;
using namespace birch::obj;

enum Pool : uint8_t { kB, kC };

struct Spawn {
  Pool pool;
  uint8_t type, variant, subvariant, status;
  int16_t x, z, y;
  uint8_t facing = 0;
};

bool g_busy = false;
int g_blanks = 0, g_play = 0;
bool g_staged = false;

uint32_t A5() { return BirchA5(); }

uint32_t Make(const Spawn& s) {
  birchtest::KeepRegisters keep;
  if (s.pool == kB) birch_obj_alloc_b();
  else birch_obj_alloc_c();
  if (cpu.d0 != 0) return 0;
  const uint32_t o = cpu.a1;
  wr8(o + kStatus, s.status);
  wr8(o + kType, s.type);
  wr8(o + kVariant, s.variant);
  wr8(o + kSubvariant, s.subvariant);
  wr8(o + kFacing, s.facing);
  wr32(o + kX, uint32_t(s.x) << 16);
  wr32(o + kY, uint32_t(s.y) << 16);
  wr32(o + kZ, uint32_t(s.z) << 16);
  return o;
}

// Frees every record of a pool that is in use.
void EmptyPool(uint32_t (*record)(uint32_t), uint32_t records, void (*free)()) {
  for (uint32_t i = 0; i < records; ++i) {
    const uint32_t o = record(i);
    if (rd8(o + kStatus) == 0) continue;
    wr8(o + kStatus, 0);
    wr16(o + kRoutine, 0);
    wr16(o + kWork4, 0);
    cpu.a0 = o;
    free();
  }
}

void Empty() {
  birchtest::KeepRegisters keep;
  EmptyPool(birchtest::PoolC, 30, birch_obj_free_c);
  EmptyPool(birchtest::PoolB, 16, birch_obj_free_b);
}

uint32_t Player() { return A5() + kPlayers; }
int16_t PlayerX() { return int16_t(rd16(Player() + kXi)); }
int16_t PlayerZ() { return int16_t(rd16(Player() + kZi)); }

// Set 1: the items, a row a type.
void Items() {
  constexpr uint8_t kVariants[5] = {5, 7, 4, 6, 7};
  for (uint8_t t = 0; t < 5; ++t)
    for (uint8_t v = 0; v < kVariants[t]; ++v)
      Make({kC, uint8_t(6 + t), v, 0, 3, int16_t(160 + 34 * v), int16_t(8 + 22 * (4 - t)), 0});
}

uint32_t g_struck_container = 0;

// Set 2: the breakables, the player's blow ready for the first barrier.
void Breakables() {
  const int16_t x = PlayerX(), z = PlayerZ();
  Make({kC, 5, 0, 1, 1, int16_t(x + 40), z, 0});
  Make({kC, 5, 0, 1, 1, 300, 96, 0});
  g_struck_container = Make({kC, 11, 0, 0, 1, 200, 64, 0});
  Make({kC, 11, 0, 0, 1, 250, 64, 0});
  // The short effects beside the barrel and in front.
  const Spawn kEffects[] = {
      {kC, 13, 0, 0, 3, 300, 50, 0}, {kC, 13, 1, 0, 3, 330, 50, 0}, {kC, 14, 0, 0, 3, 365, 50, 0},
      {kC, 15, 4, 0, 3, 270, 22, 0}, {kC, 15, 20, 0, 3, 305, 22, 0},
  };
  for (const Spawn& e : kEffects) Make(e);
}

// The hit check's record of a blow on the container.
// And an explosion going off.
void StrikeContainer() {
  Make({kC, 31, 0, 0, 3, 352, 22, 0});
  if (g_struck_container == 0) return;
  wr8(g_struck_container + kHitTaken, 1);
  wr8(g_struck_container + kHitKind, 1);
  g_struck_container = 0;
}

// Set 3: pool B's thrown, spreading and homing shots, aimed at the player.
void Thrown() {
  const Spawn kShots[] = {
      {kB, 0, 0, 0, 1, 200, 30, 40},   // a lobbed rock
      {kB, 1, 0, 0, 1, 240, 70, 30},   // a spell shot in an arc
      {kB, 3, 0, 0, 1, 280, 30, 30},   // a straight dagger
      {kB, 3, 1, 0, 1, 320, 70, 40},   // an axe in an arc
      {kB, 10, 0, 0, 1, 380, 46, 20, 0x20},  // a wave shot
      {kB, 14, 0, 0, 1, 380, 90, 30, 0x20},  // a homing shot
      {kB, 8, 0, 0, 3, 250, 90, 60},   // a cluster shell
      {kB, 9, 0, 0, 3, 300, 96, 40},   // a shard
  };
  for (const Spawn& s : kShots) Make(s);
}

// Set 4: the eruptions, the falling strikes, the crate, load and drone.
void Strikes() {
  const Spawn kShots[] = {
      {kB, 2, 0, 0, 1, 160, 90, 0},     // a flame row
      {kB, 12, 0, 0, 1, 240, 60, 0},    // marching pillars
      {kB, 18, 0, 0, 3, 300, 40, 100},  // a meteor
      {kB, 20, 0, 0, 1, 330, 60, 100},  // a bolt
      {kB, 4, 0, 0, 1, 200, 40, 100},   // a crate
      {kB, 16, 0, 0, 1, 290, 90, 140},  // a load
      {kB, 15, 0, 0, 1, 340, 96, 60},   // a drone
  };
  for (const Spawn& s : kShots) Make(s);
}

// The busy scene's mix, taken in turn for every free record.
constexpr std::array<Spawn, 10> kBusyC = {{
    {kC, 6, 0, 0, 3, 0, 0, 0}, {kC, 13, 0, 0, 3, 0, 0, 0}, {kC, 14, 0, 0, 3, 0, 0, 0}, {kC, 15, 8, 0, 3, 0, 0, 0},
    {kC, 31, 0, 0, 3, 0, 0, 0}, {kC, 7, 3, 0, 3, 0, 0, 0}, {kC, 9, 2, 0, 3, 0, 0, 0}, {kC, 13, 1, 0, 3, 0, 0, 0},
    {kC, 8, 1, 0, 3, 0, 0, 0}, {kC, 31, 1, 0, 3, 0, 0, 0},
}};
constexpr std::array<Spawn, 6> kBusyB = {{
    {kB, 3, 0, 0, 1, 0, 0, 30}, {kB, 10, 0, 0, 1, 0, 0, 20}, {kB, 18, 0, 0, 3, 0, 0, 120},
    {kB, 0, 0, 0, 1, 0, 0, 40}, {kB, 3, 1, 0, 1, 0, 0, 30}, {kB, 14, 0, 0, 1, 0, 0, 30},
}};
uint32_t g_turn = 0;

void KeepBusy() {
  const uint32_t a5 = A5();
  wr16(Player() + kPlVitality, 80);
  for (uint32_t n = 0; rd8(a5 + kPoolFreeCounts + 2) != 0 && n < 30; ++n, ++g_turn) {
    Spawn s = kBusyC[g_turn % kBusyC.size()];
    s.x = int16_t(160 + (g_turn * 37) % 300);
    s.z = int16_t(24 + (g_turn * 23) % 100);
    Make(s);
  }
  for (uint32_t n = 0; rd8(a5 + kPoolFreeCounts + 1) != 0 && n < 16; ++n, ++g_turn) {
    Spawn s = kBusyB[g_turn % kBusyB.size()];
    s.x = int16_t(200 + (g_turn * 41) % 260);
    s.z = int16_t(24 + (g_turn * 29) % 100);
    Make(s);
  }
}

// Set 0: the stage object that drops a row of four weights.
void Weights() {
  birchtest::KeepRegisters keep;
  birch_obj_alloc_small();
  if (cpu.d0 != 0) return;
  wr8(cpu.a1 + kStatus, 1);
  wr8(cpu.a1 + kType, 10);
}

// The sets by blank of play, and what the watcher does then.
struct Cue {
  int after;
  int set;
  void (*act)();
};
const Cue kCues[] = {
    {4, 0, Weights},
    {200, 1, [] { Empty(); Items(); }},
    {250, 2, [] { Empty(); Breakables(); }},
    {256, -1, StrikeContainer},
    {312, 3, [] { Empty(); Thrown(); }},
    {330, 4, [] { Empty(); Strikes(); }},
};

int32_t OnVblank(int32_t, void*) {
  ++g_blanks;
  if (!g_staged) {
    g_staged = birchtest::TakeToStageThree();
    return 0;
  }
  if (g_play == 0) {
    if (birchtest::InPlay()) g_play = g_blanks;
    return 0;
  }
  if (g_busy) {
    KeepBusy();
    return 0;
  }
  for (const Cue& c : kCues) {
    if (g_blanks != g_play + c.after) continue;
    c.act();
    if (c.set >= 0) DebugPrint("sheet test: set %d at %d\n", c.set, g_blanks);
  }
  return 0;
}

}  // namespace

void birch_sheet_keep_busy(bool busy) { g_busy = busy; }

int birch_sheet_main(int argc, char* argv[]) { return birchtest::RunWatched(argc, argv, OnVblank); }
