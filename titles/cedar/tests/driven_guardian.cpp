// The "guardian" line (driven_guardian.h).
#include "titles/cedar/tests/driven_guardian.h"

#include <cstdio>

#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/enemies/guardian.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"

// Builds one status line from two sources: the member addresses kept in work RAM, and a scan of
// pools A, B and D that counts effects, bursts, pieces and flying items. It reads and prints but
// writes nothing to the objects. A member whose address is 0 has its fields printed as 0, so a 0/0
// pair can mean an absent member as well as one at step 0.
void cedar_driven_print_guardian(int frame) {
  auto of = [](uint32_t wr) { return rd32(cedar_wram(wr)); };
  auto st = [](uint32_t o) { return o == 0 ? 0 : int(rd8(o + kObjStep)); };
  auto sub = [](uint32_t o) { return o == 0 ? 0 : int(rd8(o + kObjStep + 1)); };
  const uint32_t core = of(kWrGdCore), turret = of(kWrGdTurret), base = of(kWrGdBase), mount = of(kWrGdMount);
  int fx = 0, bursts = 0, pieces = 0, flyers = 0;
  for (int pool : {kPoolA, kPoolB, kPoolD})
    for (int i = 0; i < kCedarPools[pool].count; ++i) {
      const uint32_t o = cedar_pool_object(pool, i);
      // Skipped before the routine is read, so that a routine address left in a free record is not
      // counted.
      if (rd8(o + kObjState) == 0) continue;
      const uint32_t r = rd32(o + kObjRoutine);
      fx += r == cedar_routine_addr(cedar_gd_fx_drop_run) || r == cedar_routine_addr(cedar_gd_fx_still_run) ||
            r == cedar_routine_addr(cedar_gd_fx_small_run);
      bursts += r == cedar_routine_addr(cedar_burst_run);
      pieces += r == cedar_routine_addr(cedar_gd_piece_run) || r == cedar_routine_addr(cedar_g4_piece_run);
      // Type 3 counts in pool D alone; the same type byte in pool A or B adds nothing.
      flyers += pool == kPoolD && rd8(o + kObjType) == 3;
    }
  std::printf("guardian %d members=%d core=%d/%d hp=%d turret=%d/%d pattern=%d base=%d/%d x=%d mount=%d/%d fx=%d "
              "bursts=%d pieces=%d flyer=%d\n",
              frame, int(rd8(cedar_wram(kCedarTypeCounts + kGuardType))), st(core), sub(core),
              core == 0 ? 0 : int(rd8(core + kObjHits)), st(turret), sub(turret),
              turret == 0 ? 0 : int(rd8(turret + kObjFrame)), st(base), sub(base),
              base == 0 ? 0 : int(int16_t(rd16(base + kObjX + 2))), st(mount), sub(mount), fx, bursts, pieces, flyers);
}
