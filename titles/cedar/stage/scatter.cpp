// The stage end's scatter (type 106: its manager and pieces) and
// controller (type 107), both plain pool-E objects dispatching on +64.
#include "titles/cedar/stage/scatter.h"

#include "titles/cedar/data/scatter_data.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
using namespace cedar_scatter;

// A pool-E object made a plain one of `type` running `routine`; d0 = 0
// and nothing made when the pool is empty.
void SpawnPlain(uint8_t type, CedarRoutine routine) {
  // The allocator returns the new object in a0 and its success in the low word of d0. The caller's
  // a1 is restored before the test, so it survives the empty-pool return too.
  const uint32_t a1 = cedar_cpu.a1;
  cedar_obj_alloc_e();
  cedar_cpu.a1 = a1;
  if ((cedar_cpu.d0 & 0xffff) == 0) return;
  const uint32_t o = cedar_cpu.a0;
  // Counted only once an object is in hand, so the type's count matches the live objects; Retire
  // takes the same one off again.
  cs::CountType(type, 1);
  wr8(o + kObjState, kObjActive);
  wr32(o + kObjRoutine, cedar_routine_addr(routine));
  wr16(o + kObjRoutineOffset, 0);
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjType, type);
}

void Retire(uint8_t type) {
  cs::CountType(type, -1);
  cedar_obj_free_e();
}
// Dispatch handles states 0, 2, 4 and 6 in turn, so an object sent to 4 passes through here and is
// freed by Retire on a later call.
void ToEnd() { cs::SetState(cedar_cpu.a1, 6); }

// ---- The manager ----

void Start() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr8(o + kObjCountdown, kRunFrames);
  wr8(o + kLast, 0);
}

void Count() {
  const uint32_t o = cedar_cpu.a1;
  // The run count is tested first and ends the manager whatever the wave is doing. The last mark
  // must be set before the spawn call, which reads it from the manager to make the single closing
  // piece.
  if (cs::CountDown(o + kObjCountdown)) {
    wr8(o + kLast, 1);
    cedar_t106_spawn_set();
    cs::SetState(o, 4);
    return;
  }
  // One call loads the gap and the next 38 count it down, so a wave takes 39 calls. Waves leave on
  // calls 39 and 78, and the run count of 80 ends the manager before a third.
  if (cs::Sub(o) == 0) {
    wr8(o + kWaveWait, kWaveGap);
    cs::SetSub(o, 2);
  } else if (cs::CountDown(o + kWaveWait)) {
    cs::SetSub(o, 0);
    cedar_t106_spawn_set();
  }
}

// ---- The pieces ----

void Place() {
  const uint32_t o = cedar_cpu.a1;
  // The piece stays undrawn in sub 0 until its start delay runs out, which staggers a wave. The
  // set-up below happens on the call after that and puts the sub back to 0 for Fly.
  if (cs::Sub(o) == 0) {
    if (cs::CountDown(o + kObjCountdown)) cs::SetSub(o, 2);
    return;
  }
  cs::SetSub(o, 0);
  cs::SetState(o, 2);
  wr16(o + kPathStep, 0);
  wr16(o + kObjSpeedX, 0);
  wr16(o + kObjSpeedY, 0);
  wr8(o + kObjKind, 'A');
  wr32(o + kObjFrames, Addr(cedar_frames_t106));
  const uint8_t n = rd8(o + kPieceNumber);
  wr8(o + kObjFlags, cedar_t106_facing[n]);
  wr16(o + kObjX + 2, uint16_t(cedar_t106_start_pos[n][0]));
  wr16(o + kObjY + 2, uint16_t(cedar_t106_start_pos[n][1]));
  const uint32_t looks = Addr(cedar_t106_looks);
  // The table opens with 16-bit offsets counted from its own start, so look 3 reads the word at +6
  // and adds it to the table's address.
  wr32(o + kObjScript, looks + rd16(looks + 2u * rd8(o + kLook)));
  cedar_anim2_restart();
}

void Fly() {
  const uint32_t o = cedar_cpu.a1;
  // Sub 0 loads a step's time and direction and sub 2 counts it down. The object moves on both, so
  // a step with time 10 moves it on 11 calls.
  if (cs::Sub(o) == 0) {
    cs::SetSub(o, 2);
    // The last step (255 frames) ends every path above the view long
    // before its row runs out; the row's last column holds past it.
    const uint32_t step = rd16(o + kPathStep) < kPathSteps ? rd16(o + kPathStep) : kPathSteps - 1;
    // Both step tables are flat, one row of kPathSteps entries for each piece number: piece 2 at
    // step 3 reads entry 2 * kPathSteps + 3.
    const uint32_t k = kPathSteps * rd8(o + kPieceNumber) + step;
    wr8(o + kObjCountdown, cedar_t106_step_time[k]);
    const CedarDirVector& v = cedar_dir32_speed[cedar_t106_step_dir[k]];
    wr16(o + kObjSpeedX, uint16_t(v[0]));
    wr16(o + kObjSpeedY, uint16_t(v[1]));
  } else if (cs::CountDown(o + kObjCountdown)) {
    wr16(o + kPathStep, rd16(o + kPathStep) + 1u);
    cs::SetSub(o, 0);
  }
  cedar_obj_move();
  cedar_cpu.a1 = o;
  cedar_anim2_step();
  cs::Draw(o);
  // The y word is read unsigned, so a negative y also passes this test: -1 reads as 65535.
  if (!cs::Beat(cedar_cpu.d7, 3) || rd16(o + kObjY + 2) <= 256) return;
  // Only the closing piece carries the last mark. The pieces of the waves retire without raising
  // the end signal or hiding the player.
  if (rd8(o + kLast) != 0) {
    wr8(cedar_wram(kWrEndSignal), 1);
    wr8(cedar_wram(cedar_players::kWrPlayerHidden), 1);
  }
  cs::SetState(o, 4);
}

// ---- The controller ----

void ControlStart() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr8(o + kObjCountdown, kHoldFrames);
  // The task's number goes in d0 and its routine in a0, and both must be set before the create
  // call.
  set_w(cedar_cpu.d0, kEndTask);
  cedar_cpu.a0 = cedar_routine_addr(cedar_ending_task);
  cedar_task_create();
}

void ControlWait() {
  const uint32_t o = cedar_cpu.a1;
  switch (cs::Sub(o)) {
    case 0:
      // The player stands (on the ground or a carrier).
      if ((rd8(cedar_player() + kObjState) & 0x10) == 0) return;
      // Nothing here takes the hook out again, so the pad stays off through the 60-count hold and
      // the wait for the closing task.
      wr32(cedar_wram(cedar_players::kWrInputHook), cedar_routine_addr(cedar_players::cedar_input_hands_off));
      cs::SetSub(o, 2);
      return;
    case 2:
      if (cs::CountDown(o + kObjCountdown)) cs::SetSub(o, 4);
      return;
    default:
      if (rd8(cedar_wram(kWrEndTaskDone)) == 0) return;
      wr8(cedar_wram(cedar_players::kWrStageEnd), 1);
      cs::SetState(o, 4);
      return;
  }
}

}  // namespace

void cedar_spawn_type106() { SpawnPlain(kScatterType, cedar_t106_run); }
void cedar_spawn_type107() { SpawnPlain(kControllerType, cedar_t107_run); }

void cedar_t106_run() {
  cs::Dispatch(cedar_cpu.a1, {Start, Count, ToEnd, [] { Retire(kScatterType); }});
}

void cedar_t106_spawn_set() {
  const uint32_t m = cedar_cpu.a1;
  for (uint8_t i = 0; i < kPieces; ++i) {
    cedar_obj_alloc_e();
    cedar_cpu.a1 = m;
    // An empty pool just loses this piece of a wave. For the closing piece the test comes before
    // the break, so the loop tries again, up to kPieces times in all.
    if ((cedar_cpu.d0 & 0xffff) == 0) continue;
    const uint32_t o = cedar_cpu.a0;
    cs::CountType(kScatterType, 1);
    cedar_spawn_mark_new();
    wr32(o + kObjRoutine, cedar_routine_addr(cedar_t106_part_run));
    wr16(o + kObjRoutineOffset, 0);
    wr8(o + kObjOwnRoutine, 1);
    wr8(o + kObjType, kScatterType);
    wr8(o + kPieceNumber, i);
    if (rd8(m + kLast) != 0) {
      wr8(o + kLook, kLastLook);
      // The closing piece replaces the loop's number with its own, which selects its start place,
      // facing and path row.
      wr8(o + kPieceNumber, kLastPiece);
      wr8(o + kLast, 1);
      wr8(o + kObjCountdown, kLastDelay);
      break;
    }
    uint8_t look;
    // Three random bits give 0 to 7. Values from kPieces up are drawn again rather than wrapped,
    // so no look comes up more often than another.
    do {
      cedar_rand_next();
      look = uint8_t(cedar_cpu.d0 & 7);
    } while (look >= kPieces);
    wr8(o + kLook, look);
    // The delays run 1, 5, 10, 15, 20, 25. The first is 1 because 5 * 0 would start the countdown
    // from zero.
    wr8(o + kObjCountdown, i == 0 ? 1 : uint8_t(5 * i));
    cedar_cpu.a1 = m;
  }
  cedar_cpu.a1 = m;
}

void cedar_t106_part_run() {
  cs::Dispatch(cedar_cpu.a1, {Place, Fly, ToEnd, [] { Retire(kScatterType); }});
}

void cedar_t107_run() {
  cs::Dispatch(cedar_cpu.a1, {ControlStart, ControlWait, ToEnd, [] { Retire(kControllerType); }});
}
