// The effect blocks' runner, routine table and windows by type (fx_blocks.h).
#include "titles/cedar/screens/fx_blocks.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/neighbours.h"

namespace {
// For kPlain, x from 32 left of the scroll position to 416 right of it is inside. At -33 the sum
// is -1, which as an unsigned 16-bit number is 65535 and fails the span test.
constexpr CedarFxWindow kPlain = {32, 448, 16, 288}, kWide = {128, 640, 64, 384}, kPath = {40, 464, 16, 288},
                        kWalker = {32, 448, 32, 320};
}  // namespace

const CedarFxWindow& cedar_fx_window(uint8_t type) {
  switch (type) {
    case 4: return kWide;
    case 11: return kPath;
    case 20: return kWalker;
    default: return kPlain;
  }
}

// An entry's position is its type number, which spawners pass as a plain number: CountStep's type
// 10 must stay the countdown digit.
const CedarRoutine cedar_fx_routines[kFxTypes] = {
    cedar_fx_leader_jump,  cedar_fx_hop_then_task, cedar_fx_follower_bob,    cedar_fx_follower_flip,
    cedar_fx_stepper_rumble, cedar_fx_stage_marker, cedar_fx_countdown,     cedar_fx_countdown,
    cedar_fx_countdown,    cedar_fx_still_pair,    cedar_fx_countdown_digit, cedar_fx_path_trio,
    cedar_fx_oneshot,      cedar_fx_walk_then_wait, cedar_fx_sway_rise,      cedar_fx_runner_exit,
    cedar_fx_launch_orbit, cedar_fx_drift_left,    cedar_fx_waiter_wake,     cedar_fx_companion,
    cedar_fx_script_walker, cedar_fx_still,
};

namespace {
// The last block said to have a type past the table, so that one such
// block is said once, not every frame.
uint32_t said_block = 0, said_type = 0;
}  // namespace

void cedar_fx_run_all() { cedar_fx_run_table(cedar_fx_routines); }

void cedar_fx_run_table(const CedarRoutine* routines) {
  CedarCpuState& c = cedar_cpu;
  c.a5 = cedar_wram(kWrFxBlocks);
  for (set_w(c.d7, kFxBlockCount - 1);; c.a5 += kFxBlockBytes) {
    // The test is made as the pass reaches each block, so a block made active at a higher address
    // still runs in this pass, one at a lower address in the next.
    if (rd8(c.a5 + kFxActive) != 0) {
      const uint32_t type = rd8(c.a5 + kFxType);
      if (type < kFxTypes) {
        c.d0 = type;
        c.a0 = cedar_routine_addr(routines[type]);
        routines[type]();
      } else if (said_block != c.a5 || said_type != type) {
        said_block = c.a5, said_type = type;
        DebugPrint("cedar_fx_run_all: the block at 0x%08x has type %u, past the routine table; not run\n",
                   unsigned(c.a5), unsigned(type));
      }
    }
    // Tested before the decrement, so 47 down to 0 makes 48 rounds.
    if ((c.d7 & 0xffff) == 0) break;
    set_w(c.d7, (c.d7 & 0xffff) - 1);
  }
}

void cedar_fx_by_state(CedarRoutine setup, CedarRoutine run) {
  // Read once, so a set-up that writes state 2 gets its first run step on the next call, and one
  // that leaves 0 or 1 is called again.
  const uint8_t state = rd8(cedar_cpu.a5 + kFxState);
  if (state < 2) setup();
  else if (state < 4) run();
  else if (state < 8) cedar_block_free();
}

void cedar_fx_start(uint32_t table, uint8_t n) {
  cedar_cpu.a0 = table;
  set_b(cedar_cpu.d0, n);
  cedar_fx_anim_set();
}

void cedar_fx_start_at(uint32_t anim) {
  const uint32_t b = cedar_cpu.a5;
  wr32(b + kFxAnim, anim);
  // A timer of 1 makes the record at `anim` due in the tick that follows.
  wr16(b + kFxTimer, 1);
  cedar_fx_anim_tick();
}

uint32_t cedar_fx_spawn(uint8_t active, uint8_t type, int32_t x, int32_t y) {
  CedarCpuState& c = cedar_cpu;
  cedar_block_alloc();
  // A non-zero low word means no block was taken. Callers must check for the 0 returned before
  // they write further fields.
  if ((c.d0 & 0xffff) != 0) return 0;
  const uint32_t b = c.a4;
  wr8(b + kFxActive, active);
  wr8(b + kFxType, type);
  // Sets just the integer word of the 16.16 place, cut to 16 bits.
  cedar_fx_set_x(b, x);
  cedar_fx_set_y(b, y);
  return b;
}
