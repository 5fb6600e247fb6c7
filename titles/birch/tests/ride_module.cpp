// birch_ride: a test module, BIRCH with a watcher that brings the first
// player of a credited game a mount, since a one-player game's first stage brings none
// (a horse, or with ms0:/MOUNT.BIN the species its byte says, 1 the boar).
// At each vertical blank, before any thread runs:
// - once player 1 stands idle in play, on foot and not blinking, a free
//   mount stands beside him (the boarding check then links him to it)
//   and the console prints "ride test: mount at N, character C" (N the
//   blank, C his character);
// - when he rides it it prints "ride test: ridden at N, x X" (the mount's
//   X);
// - when he has left it, "ride test: left at N, x X, mount gait G, variant
//   V, rider height H" (the mount's X and state, and the rider's height
//   above the mount as the ride ended).
#include "console/io.h"
#include "platform/module.h"
#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/mount.h"
#include "titles/birch/players/players.h"
#include "titles/birch/tests/watched_module.h"
#include "translate68k/runtime/cpu_state.h"

namespace {

using namespace birch;
using namespace birch::obj;

int g_blanks = 0;
uint8_t g_species = 0;
enum class Ride { kNone, kPlaced, kRidden, kLeft } g_ride = Ride::kNone;

uint32_t Mount() { return BirchA5() + kAuxObjects; }

// A mount standing where a stage event's would stand after its run-in.
void PlaceMount(uint32_t p) {
  const uint32_t m = Mount();
  for (uint32_t i = 0; i < kObjectBytes; ++i) wr8(m + i, 0);
  wr8(m + kStatus, 1);
  wr8(m + kSubvariant, 0);
  wr8(m + kType, g_species);
  wr8(m + kRoutine, 2);
  wr8(m + kFacing, 0x20);
  wr32(m + kX, rd32(p + kX) + (24u << 16));
  wr32(m + kZ, rd32(p + kZ));
  wr8(m + kWork44, 24);
  birch_palette_row_load(24, BirchMountPalettes[0]);
  DebugPrint("ride test: mount at %d, character %d\n", g_blanks, rd8(p + pl::kCharacter));
}

int32_t OnVblank(int32_t, void*) {
  ++g_blanks;
  const uint32_t p = birchtest::FirstPlayer(), m = Mount();
  switch (g_ride) {
    case Ride::kNone:
      if (birchtest::IdleOnFoot(p)) {
        PlaceMount(p);
        g_ride = Ride::kPlaced;
      }
      break;
    case Ride::kPlaced:
      if (rd8(p + kCarrier) == 1 && birch_rider_mount(p) == m) {
        DebugPrint("ride test: ridden at %d, x %d\n", g_blanks, sx16(rd16(m + kXi)));
        g_ride = Ride::kRidden;
      }
      break;
    case Ride::kRidden:
      if (rd8(p + kCarrier) == 0) {
        DebugPrint("ride test: left at %d, x %d, mount gait %u, variant %u, rider height %d\n", g_blanks,
                   sx16(rd16(m + kXi)), rd8(m + chr::kRideState), rd8(m + kVariant),
                   sx16(rd16(p + kYi)) - sx16(rd16(m + kYi)));
        g_ride = Ride::kLeft;
      }
      break;
    case Ride::kLeft: break;
  }
  return 0;
}

int RideMain(int argc, char* argv[]) {
  const SceUID fd = sceIoOpen("ms0:/MOUNT.BIN", PSP_O_RDONLY, 0);
  if (fd >= 0) {
    uint8_t species = 0;
    if (sceIoRead(fd, &species, 1) == 1 && species < 2) g_species = species;
    sceIoClose(fd);
  }
  return birchtest::RunWatched(argc, argv, OnVblank);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_ride", RideMain};
