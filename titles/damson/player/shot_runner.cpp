/*
 * Keeps the shot routine table in the scratch block and runs the active shot slots through it by
 * routine_no, setting the slot number and the current shot before each call.
 */
#include "titles/damson/player/shot_runner.h"

#include "shell/system/debug_print.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"

uint8_t shot_index = 0;

void shot_routine_set(int32_t n, void (*routine)()) {
  // A number outside 0-15 is dropped and the table stays as it was.
  if (n < 0 || n >= kShotRoutines) return;
  Scratch().shot_routines[n] = pf::Ptr32<const void>::FromRaw(pf::RoutineRef<void()>(routine).raw());
}

void shot_run_all() {
  // The slot is counted here, apart from the pool's free count that the
  // routines move.
  for (int slot = 0; slot < kShotWorks; ++slot) {
    shot_index = uint8_t(slot);
    WorkRecord& w = shot_works[slot];
    if (w.active == 0) continue;
    set_cur_shot(&w);
    if (const WorkRecord* owner = w.owner.get()) w.version = owner->version;
    const pf::RoutineRef<void()> r =
        w.routine_no < kShotRoutines ? pf::RoutineRef<void()>::FromRaw(Scratch().shot_routines[w.routine_no].raw())
                                     : pf::RoutineRef<void()>(nullptr);
    if (!r) {
      static bool reported = false;
      if (!reported) FaultPrint("shot %d: routine %u has no entry\n", slot, unsigned(w.routine_no));
      reported = true;
      continue;
    }
    r();
  }
  // One past the last slot, so the index names no shot between runs.
  shot_index = kShotWorks;
}
