// Stand-in until CEDAR program IV replaces this file: the area tracking's
// cedar_area_passed, which what guards a stretch of the stage (the type-81
// crawlers, the type-100 blocks) waits for to go. Ours: a marker placed at
// the stretch's end by our list (its type entry past the table's own),
// unseen in pool C, sets it once the hero reaches its x and goes back to
// its pool.
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace {

CedarCpuState& C() { return cedar_cpu; }

void StretchEndMain() {
  const uint32_t o = C().a1;
  if (int16_t(rd16(cedar_wram(kWrPlayerX))) < int16_t(rd16(o + kObjX + 2))) return;
  wr8(cedar_wram(kWrAreaPassed), 1);
  cedar_obj_free_c();
}

}  // namespace

void cedar_walk_stretch_end_setup() {
  const uint32_t o = C().a1;
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjKind, 'C');
  wr32(o + kObjRoutine, cedar_routine_addr(StretchEndMain));
  wr16(o + kObjRoutineOffset, 0);
}
