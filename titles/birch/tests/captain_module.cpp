// birch_captain: a test module, BIRCH with a watcher that sends enemy type
// 5 in the saddle at the first player of a credited game at its start
// (the stages bring him at the fourth's close). At each vertical blank,
// before any thread runs:
// - once player 1 stands idle in play, a type 5 is taken from pool A as a
//   stage event makes a mounted one (direction byte 2, entry 2), 140
//   pixels to his right: its set-up brings its mount; the console prints
//   "captain test: placed at N" (N the blank);
// - when it rides (its riding flag set and the mount linked back to it) it
//   prints "captain test: riding at N, x X, mount x M";
// - 60 blanks later, "captain test: still riding at N, x X, mount x M" (or
//   "off" when the ride has ended).
#include "platform/module.h"
#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/enemies/type5.h"
#include "titles/birch/players/character.h"
#include "titles/birch/tests/watched_module.h"
#include "translate68k/runtime/cpu_state.h"

namespace {

using namespace birch;
using namespace birch::obj;

int g_blanks = 0, g_riding_at = 0;
uint32_t g_captain = 0;
enum class Step { kNone, kPlaced, kRiding, kDone } g_step = Step::kNone;

void Place(uint32_t p) {
  // The program's registers belong to the task the blank interrupted.
  const CpuState saved = cpu;
  birch_obj_alloc_a();
  const uint32_t o = cpu.d0 == 0 ? cpu.a1 : 0;
  cpu = saved;
  if (o == 0) return;
  wr8(o + kType, 5);
  wr8(o + kVariant, 0);
  wr8(o + kSubvariant, 2);
  wr8(o + kDirection, 2);
  wr8(o + kStatus, 1);
  wr32(o + kX, rd32(p + kX) + (140u << 16));
  wr32(o + kZ, rd32(p + kZ));
  g_captain = o;
  DebugPrint("captain test: placed at %d\n", g_blanks);
}

bool Riding(uint32_t o) { return rd8(o + kCarrier) == 1 && en::Enemy5Mount(o) != 0; }

int32_t OnVblank(int32_t, void*) {
  ++g_blanks;
  const uint32_t p = birchtest::FirstPlayer(), o = g_captain, m = o != 0 ? en::Enemy5Mount(o) : 0;
  switch (g_step) {
    case Step::kNone:
      if (birchtest::IdleOnFoot(p)) {
        Place(p);
        g_step = Step::kPlaced;
      }
      break;
    case Step::kPlaced:
      if (Riding(o)) {
        DebugPrint("captain test: riding at %d, x %d, mount x %d\n", g_blanks, sx16(rd16(o + kXi)),
                   sx16(rd16(m + kXi)));
        g_riding_at = g_blanks;
        g_step = Step::kRiding;
      }
      break;
    case Step::kRiding:
      if (g_blanks == g_riding_at + 60) {
        DebugPrint("captain test: %s at %d, x %d, mount x %d\n", Riding(o) ? "still riding" : "off", g_blanks,
                   sx16(rd16(o + kXi)), sx16(rd16(m + kXi)));
        g_step = Step::kDone;
      }
      break;
    case Step::kDone: break;
  }
  return 0;
}

int CaptainMain(int argc, char* argv[]) { return birchtest::RunWatched(argc, argv, OnVblank); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_captain", CaptainMain};
