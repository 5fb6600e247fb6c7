#include "titles/damson/fighters/fighter_common.h"

#include "shell/system/debug_print.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

void fgt_frame_marks() {
  if (auto hook = pf::RoutineRef<SlotHook>::FromRaw(fgt_plain_table().words[kSlotFrameHook].raw())) hook();
}

void fgt_bad_state(const char* what, unsigned value) {
  static bool reported = false;
  if (!reported) FaultPrint("side %d: %s %u has no routine; the player stands\n", int(AsPlayer(cur_work())->side), what, value);
  reported = true;
  plr_frame();
}
