/*
 * Fills in or retires the object record in work RAM that a1 points to, adjusting a per-type live
 * count (39 up, 47 down); the retire tests the record before changing anything.
 */
#include "titles/cedar/machine/objects.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/stage/stage.h"

namespace {

constexpr int kType39 = 39, kType47 = 47;

void Count(int type, int step) { wr8(cedar_type_count(type), uint32_t(rd8(cedar_type_count(type)) + step)); }

}  // namespace

void cedar_obj_setup39() {
  const uint32_t o = cedar_cpu.a1;
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjFlags, 0x62);
  wr8(o + kObjCollide, 8);
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjBox, 11);
  Count(kType39, 1);
  wr8(o + kObjType, kType39);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjHits, 4);
  // +44 held the pending set-up routine until now; from here it is the animation script.
  wr32(o + kObjScript, Addr(cedar_anim_obj39));
  wr32(o + kObjFrames, Addr(cedar_frames_obj39));
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_catcher39));
  wr8(o + kObjMotion, rd8(cedar_wram(kWrPlayerMotion)));
  wr8(o + kObjSide, 0);
  wr8(o + kObjCountdown, 16);
  // The move step adds speed x 256 to the 16.16 position: 128 x 256 = 0x8000, half a unit.
  wr16(o + kObjSpeedY, 128);
  wr16(o + kObjSpeedX, 0);
  wr16(o + kObjRoutineOffset, 0);
}

void cedar_obj_retire_e() {
  const uint32_t o = cedar_cpu.a1;
  const CedarObjPool& e = kCedarPools[kPoolE];
  // A second retire would push the object on pool E's stack again and hand
  // it out twice.
  if (rd8(o + kObjState) == 0) {
    DebugPrint("cedar_obj_retire_e: the object at 0x%08x is already free; it is left alone\n", unsigned(o));
    return;
  }
  // 60 free records fill pool E's stack, so another push would land outside it.
  if (rd8(o + kObjPool) == 'E' && rd8(cedar_wram(e.free_count)) >= e.count) {
    DebugPrint("cedar_obj_retire_e: pool E is full; the object at 0x%08x is left alone\n", unsigned(o));
    return;
  }
  cedar_step47_release();
  wr8(o + kObjState, kObjRetiring);
  // Type 47's count, whatever the object's own type.
  Count(kType47, -1);
  // Comes last: the return clears the word at +8, leaving the state 0 that the first check looks
  // for.
  cedar_obj_free_e();
}
