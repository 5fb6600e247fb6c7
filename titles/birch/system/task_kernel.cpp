/*
 * Runs the game's tasks cooperatively from a fixed table of slots, each with its own thread and
 * stack. A scheduler pass does the frame work when its divider has run out, checks for a soft
 * reset, then hands control to the runnable slots in ascending order. A task keeps control until
 * it sleeps, yields or exits; these store the slot's new state, and the first two its stack
 * pointer, before switching back. Create, kill, suspend and wake only edit a slot's record, which
 * the scheduler acts on when it next reaches that slot.
 */
#include "titles/birch/system/task_kernel.h"

#include <cstring>

#include "shell/menus/ingame_menu.h"
#include "shell/netplay/wireless.h"
#include "shell/sound/sound.h"
#include "titles/birch/birch.h"
#include "translate68k/board/board_input.h"
#include "translate68k/board/board_video.h"
#include "translate68k/runtime/instr.h"
#include "translate68k/runtime/task_thread.h"

BirchKernel birch_kernel;

namespace {

constexpr uint32_t kSlotBytes = sizeof(BirchTaskSlot);
constexpr uint32_t kAllRegisters = 0xFFFE;  // d0-d7 and a0-a6
constexpr uint8_t kFramePasses = 4;         // passes between two frame works

int SlotNumber(uint32_t addr) { return int((addr - Addr(birch_kernel.slots)) / kSlotBytes); }

// The slot at a byte offset of d0, or null outside the table.
BirchTaskSlot* SlotAtOffset(uint32_t d0) {
  // Only the low word of d0 counts. An offset that falls inside a slot is refused as well as one
  // past the table, so callers must test for null.
  const uint32_t offset = d0 & 0xFFFF;
  if (offset % kSlotBytes != 0 || offset / kSlotBytes >= kBirchTaskSlots) return nullptr;
  return &birch_kernel.slots[offset / kSlotBytes];
}

BirchTaskSlot& Current() { return birch_kernel.slots[SlotNumber(birch_kernel.current)]; }

// The frame work of every fifth pass.
void FrameWork() {
  NetFrameStep();
  PollWirelessEntryResult();
  const int32_t joined = birch_kernel.joined_players;
  if (joined > 0) {
    birch_kernel.joined_players = 0;
    birch_clear_play_state();
    birch_sys.random_index = uint8_t(GetSessionCounter());
    const uint32_t a5 = BirchA5();
    // With joined at 2, (2 << 2) - 1 is 7, so bits 0 to 2 are set and the count below becomes 3.
    wr8(a5 + birch::kPlayersIn, rd8(a5 + birch::kPlayersIn) | ((2u << joined) - 1));
    wr8(a5 + birch::kPlayerCount, uint32_t(joined + 1));
  }
  board_update_input_ports();
  birch_vblank();
  board_render_frame();
}

// The scheduler's turn of one slot in state 4 or more.
void Dispatch(int n) {
  BirchTaskSlot& s = birch_kernel.slots[n];
  birch_kernel.current = Addr(&s);
  birch_kernel.scheduler_sp = cpu.sp2;
  birch_kernel.scheduler_a0 = cpu.a0;
  birch_kernel.scheduler_counter = uint32_t(n);
  switch (s.state) {
    case kBirchTaskReady:
      s.state = kBirchTaskRunning;
      [[fallthrough]];
    case kBirchTaskRunning:
      cpu.sp2 = s.saved_sp;
      task_thread_switch(n);
      break;
    case kBirchTaskNew: {
      s.state = kBirchTaskRunning;
      cpu.a4 = birch_task_stack_top(n);
      cpu.sp2 = cpu.a4;
      // The byte given to create in d1 reaches the new task in d0; the word stays in d2.
      set_b(cpu.d0, s.param_byte);
      set_w(cpu.d2, s.param_word);
      task_thread_start(n, s.entry.get());
      break;
    }
    default:
      break;  // only 4, 8 and 12 are ever stored at or above 4
  }
}

}  // namespace

int32_t birch_soft_reset_requested() { return GetResetRequest(); }

// Slot n's stack lies above the scheduler's; stacks grow down from their top.
uint32_t birch_task_stack_top(int n) { return Addr(birch_kernel.stacks[0]) + uint32_t(n + 2) * kBirchTaskStackBytes; }

// ---- Task side ------------------------------------------------------------------------

void birch_task_create() { birch_task_create_slot(); }
void birch_task_exit() { birch_task_exit_now(); }
void birch_task_kill() { birch_task_kill_slot(); }
void birch_task_yield() { birch_task_yield_now(); }
void birch_task_suspend() { birch_task_suspend_slot(); }
void birch_task_wake() { birch_task_wake_slot(); }

void birch_task_create_slot() {
  BirchTaskSlot* s = SlotAtOffset(cpu.d0);
  // A busy slot is left as it is, parameters and all.
  if (s == nullptr || s->state != kBirchTaskFree) return;
  s->state = kBirchTaskNew;
  s->count = 0;
  s->entry = RoutineRef68k::FromRaw(cpu.a0);
  s->param_byte = uint8_t(cpu.d1);
  s->param_word = uint16_t(cpu.d2);
}

void birch_task_exit_now() {
  cpu.sp2 += 6;
  BirchTaskSlot& s = Current();
  s.state = kBirchTaskFree;
  s.count = 0;
  birch_task_to_scheduler();
  // An ended task's thread does not come back.
  task_thread_error();
}

void birch_task_kill_slot() {
  BirchTaskSlot* s = SlotAtOffset(cpu.d0);
  if (s != nullptr) s->state = kBirchTaskFree;
}

void birch_task_sleep() {
  // The registers go onto the task's stack before saved_sp is taken, so the pointer Dispatch
  // restores is the one the pop below needs. Yield saves no registers.
  movem_push_l(kAllRegisters);
  BirchTaskSlot& s = Current();
  // Only the low byte counts: 256 becomes 0, and 0 suspends the task until a wake instead of
  // starting a countdown.
  const uint8_t frames = uint8_t(cpu.d0);
  s.state = frames != 0 ? kBirchTaskSleeping : kBirchTaskSuspended;
  s.count = frames;
  s.saved_sp = cpu.sp2;
  birch_task_to_scheduler();
  movem_pop_l(kAllRegisters);
}

void birch_task_yield_now() {
  BirchTaskSlot& s = Current();
  s.state = kBirchTaskReady;
  s.count = 0;
  s.saved_sp = cpu.sp2;
  birch_task_to_scheduler();
}

void birch_task_suspend_slot() {
  BirchTaskSlot* s = SlotAtOffset(cpu.d0);
  if (s == nullptr) return;
  s->state = kBirchTaskSuspended;
  s->count = 0;
}

void birch_task_wake_slot() {
  BirchTaskSlot* s = SlotAtOffset(cpu.d0);
  if (s == nullptr) return;
  s->state = kBirchTaskReady;
  s->count = uint8_t(cpu.d1);
}

void birch_task_to_scheduler() {
  const int n = SlotNumber(birch_kernel.current);
  // The caller must have stored the new state already, because it is read here and handed to the
  // thread switch.
  const uint8_t state = birch_kernel.slots[n].state;
  cpu.a0 = birch_kernel.scheduler_a0;
  cpu.sp2 = birch_kernel.scheduler_sp;
  task_thread_return(n, state);
}

// ---- Main thread ----------------------------------------------------------------------

void birch_task_kernel_start() {
  cpu.sp2 = Addr(birch_kernel.stacks[1]);
  cpu.a5 = BirchA5();
  birch_create(0, birch_main_task);
  birch_run_scheduler();
}

void birch_run_scheduler() {
  while (birch_scheduler_pass()) {
  }
}

bool birch_scheduler_pass() {
  SoundFadeStep();
  if (birch_kernel.frame_divider != 0) {
    birch_kernel.frame_divider--;
  } else {
    (birch_kernel.frame_work != nullptr ? birch_kernel.frame_work : FrameWork)();
    birch_kernel.frame_divider = kFramePasses;
  }
  // Tested before the slots so that no task gets a turn in this pass after a request; false ends
  // the run loop, and birch_task_kernel_start returns.
  if (birch_soft_reset_requested() != 0) {
    birch_soft_reset();
    return false;
  }
  // States are read as the loop reaches them: a task created in slot 6 by slot 3 starts in this
  // pass, but one created in slot 2 waits for the next.
  for (int n = 0; n < kBirchTaskSlots; ++n) {
    cpu.a0 = Addr(&birch_kernel.slots[n]);
    if (birch_kernel.slots[n].state >= kBirchTaskReady) Dispatch(n);
  }
  return true;
}

void birch_task_sleep_tick() {
  for (BirchTaskSlot& s : birch_kernel.slots) {
    if (s.state != kBirchTaskSleeping) continue;
    s.count = uint8_t(s.count - 1);
    if (s.count == 0) s.state = kBirchTaskReady;
  }
}

void birch_create(int slot, Routine entry, uint32_t byte, uint32_t word) {
  cpu.d0 = uint32_t(slot) * kSlotBytes;
  cpu.a0 = RoutineRef68k(entry).raw();
  cpu.d1 = byte;
  cpu.d2 = word;
  birch_task_create();
}

void birch_kill(int slot) {
  cpu.d0 = uint32_t(slot) * kSlotBytes;
  birch_task_kill();
}

void birch_sleep(uint32_t frames) {
  cpu.d0 = frames;
  birch_task_sleep();
}

void birch_kernel_reset() {
  // The frame work routine is carried across the wipe; with a null one the scheduler would fall
  // back to FrameWork.
  const Routine frame_work = birch_kernel.frame_work;
  birch_kernel = BirchKernel{};
  birch_kernel.frame_work = frame_work;
  task_thread_reset();
}
