/*
 * Runs the game's tasks in turn: the main loop's sweep walks the slot table and hands control to
 * the thread of each slot that is ready, and gets it back when that task yields. A task that gives
 * up control first records in its slot how it wants to go on, because the yield passes that state
 * to the thread side and the next sweep decides by it. All sides share the one `cpu` register set,
 * so dispatch keeps the sweep's a0 and d0 in alder_tasks and the yield puts them back. The table
 * has to be cleared before the free-slot stack is filled, and `current` is meaningful only once a
 * slot has been dispatched.
 */
#include "titles/alder/board/alder_task.h"

#include <algorithm>
#include <cstring>

#include "translate68k/runtime/task_thread.h"

AlderTaskState alder_tasks;

namespace {

constexpr uint32_t kSlotBytes = sizeof(TaskSlot);
constexpr uint32_t kTagFlag = 0x82E9;    // a5 offset: tag of alder_task_kill_by_tag
constexpr uint32_t kTickFlag = 0x82F3;   // a5 offset: cleared by every tick

// Takes an address inside the table and does not check it. 0x60 bytes past the start gives 0x60 /
// 32 = slot 3.
int SlotNumber(uint32_t addr) { return int((addr - Addr(alder_tasks.slots)) / kSlotBytes); }

// The slot at a byte offset of d0, or null outside the table.
TaskSlot* SlotAtOffset(uint32_t d0) {
  // Only the low word of d0 counts. 0x100 gives slot 8; 0x110 is no multiple of 32 and 0x200 would
  // be slot 16, so both give null.
  const uint32_t offset = d0 & 0xFFFF;
  if (offset % kSlotBytes != 0 || offset / kSlotBytes >= kTaskSlots) return nullptr;
  return &alder_tasks.slots[offset / kSlotBytes];
}

TaskSlot& Current() { return alder_tasks.slots[SlotNumber(alder_tasks.current)]; }

// Splits the word by shifts, so the result does not depend on the host's byte order: 0x0105 is
// state 1 with 5 frames.
void SetStateWord(TaskSlot& s, uint32_t word) {
  s.state = uint8_t(word >> 8);
  s.frames = uint8_t(word);
}

// Offsets 16-31 and the state byte.
void ClearSlot(TaskSlot& s) {
  // stack_top is left alone, as it is in Create, so the slot keeps its stack for the next task.
  s.arg1 = 0;
  s.arg2 = 0;
  std::memset(s.owned, 0, sizeof s.owned);
  s.state = kTaskFree;
}

// Nothing runs yet. The task starts when a sweep next reaches the slot, which is still in the
// current pass if the slot lies further on.
void Create(TaskSlot& s) {
  SetStateWord(s, kTaskNew << 8);
  s.entry = RoutineRef68k::FromRaw(cpu.a0);
  s.arg1 = uint16_t(cpu.d1);
  s.arg2 = uint16_t(cpu.d2);
}

[[noreturn]] void EndCurrent(bool free_slot) {
  cpu.sp2 += 6;
  cpu.d0 = 0;
  TaskSlot& s = Current();
  // Clearing and pushing come before the yield, which reads the state to pass on and does not
  // return here.
  ClearSlot(s);
  if (free_slot) alder_task_free_push(Addr(&s));
  alder_task_yield();
  // A task thread that ends does not come back here.
  task_thread_error();
}

// Indexed by state / 4 - 1: woken 4 is entry 0, running 8 entry 1, new 12 entry 2.
const Routine kDispatchTable[3] = {alder_task_resume_woken, alder_task_resume, alder_task_first_start};

// The body each slot's task went on as.
Routine g_continued_bodies[kTaskSlots];

// The thread entry takes no argument, so the body is looked up by the current slot.
void ContinuedTaskEntry() { alder_task_body(g_continued_bodies[SlotNumber(alder_tasks.current)]); }

}  // namespace

// This zeroes each stack_top too, so the stacks have to be assigned afterwards.
void alder_task_table_clear() { alder_tasks = AlderTaskState{}; }

void alder_task_free_init() {
  alder_tasks.free_count = 0;
  for (int n = kTaskSlots - 1; n >= kFirstDynamicSlot; --n) alder_task_free_push(alder_task_slot_addr(n));
}

void alder_task_free_push(uint32_t slot) {
  // The arcade program pushes without a test (every end, kill and reset adds
  // slots and nothing pops them); a full stack or a slot already on it would
  // run the stack over its place or hand one slot out twice.
  const int count = alder_tasks.free_count;
  if (count >= kFreeSlotCapacity) return;
  for (int i = kFreeSlotCapacity - count; i < kFreeSlotCapacity; ++i) {
    if (alder_tasks.free_slots[i] == slot) return;
  }
  // The stack fills from the end: the first push goes to index 63, the eighth to 56.
  alder_tasks.free_slots[kFreeSlotCapacity - 1 - count] = slot;
  alder_tasks.free_count = uint16_t(count + 1);
}

void alder_task_sweep() {
  cpu.a0 = alder_task_slot_addr(0);
  for (int counter = kTaskSlots - 1; counter >= 0; --counter) {
    // d0 is set afresh from the native counter in each round, while a0 is stepped on from the
    // value the yield restored.
    cpu.d0 = uint32_t(counter);
    if (rd8(cpu.a0) >= kTaskWoken) alder_task_dispatch();
    cpu.a0 += kSlotBytes;
  }
}

void alder_task_dispatch() {
  alder_tasks.main_d0 = cpu.d0;
  alder_tasks.main_a0 = cpu.a0;
  alder_tasks.current = cpu.a0;
  const uint32_t state = rd8(cpu.a0);
  // Only 4, 8 and 12 are ever stored at or above 4.
  if (state % 4 != 0 || state < 4 || state > 12) return;
  kDispatchTable[state / 4 - 1]();
}

void alder_task_resume_woken() {
  wr8(cpu.a0, kTaskRunning);
  alder_task_resume();
}

// sp2 has to be back before the switch, as the task goes on at once with it. The slot number comes
// from the counter: d0 = 12 is slot 15 - 12 = 3.
void alder_task_resume() {
  cpu.sp2 = rd32(cpu.a0 + offsetof(TaskSlot, saved_sp2));
  task_thread_switch(int32_t(kTaskSlots - 1 - (cpu.d0 & 0xFFFF)));
}

void alder_task_first_start() {
  wr8(cpu.a0, kTaskRunning);
  const uint32_t entry = rd32(cpu.a0 + offsetof(TaskSlot, entry));
  cpu.a1 = entry;
  cpu.a4 = rd32(cpu.a0 + offsetof(TaskSlot, stack_top));
  cpu.sp2 = cpu.a4;
  cpu.result = 0;
  task_thread_start(int32_t(kTaskSlots - 1 - (cpu.d0 & 0xFFFF)), RoutineRef68k::FromRaw(entry).get());
}

// Callers set the slot's state first. A plain yield leaves it at 8, so the next sweep resumes the
// task.
void alder_task_yield() {
  cpu.a0 = alder_tasks.main_a0;
  cpu.d0 = alder_tasks.main_d0;
  const TaskSlot& s = Current();
  task_thread_return(SlotNumber(alder_tasks.current), s.state);
}

void alder_task_sleep() {
  TaskSlot& s = Current();
  const uint32_t word = cpu.d0 & 0xFFFF;
  // d0 = 5 gives 0x0105, asleep for 5 frames; d0 = 0 gives 0x0200, waiting with no count. Bits 8
  // to 15 of d0 also land in the state byte and have to be 0.
  SetStateWord(s, (cpu.d0 & 0xFF) == 0 ? (word | (kTaskWaiting << 8)) : (word | (kTaskSleeping << 8)));
  s.saved_sp2 = cpu.sp2;
  alder_task_yield();
}

void alder_task_wait_frames() {
  // Other tasks overwrite `cpu` during the sleep, so each slot has its own save area; 15 minus the
  // counter is the slot number.
  TaskRegisterSave& save = alder_tasks.saves[kTaskSlots - 1 - (alder_tasks.main_d0 & 0xF)];
  const uint32_t d[8] = {cpu.d0, cpu.d1, cpu.d2, cpu.d3, cpu.d4, cpu.d5, cpu.d6, cpu.d7};
  const uint32_t a[7] = {cpu.a0, cpu.a1, cpu.a2, cpu.a3, cpu.a4, cpu.a5, cpu.a6};
  std::memcpy(save.d, d, sizeof d);
  std::memcpy(save.a, a, sizeof a);
  alder_task_sleep();
  cpu.d0 = save.d[0], cpu.d1 = save.d[1], cpu.d2 = save.d[2], cpu.d3 = save.d[3];
  cpu.d4 = save.d[4], cpu.d5 = save.d[5], cpu.d6 = save.d[6], cpu.d7 = save.d[7];
  cpu.a0 = save.a[0], cpu.a1 = save.a[1], cpu.a2 = save.a[2], cpu.a3 = save.a[3];
  cpu.a4 = save.a[4], cpu.a5 = save.a[5], cpu.a6 = save.a[6];
}

void alder_task_create() {
  TaskSlot* s = SlotAtOffset(cpu.d0);
  if (s != nullptr && s->state == kTaskFree) Create(*s);
}

// Unlike alder_task_create this does not ask for a free slot: a task already there is replaced by
// the new entry.
void alder_task_create_any() {
  TaskSlot* s = SlotAtOffset(cpu.d0);
  if (s != nullptr) Create(*s);
}

void alder_task_alloc() {
  if (alder_tasks.free_count == 0) return;
  // With 8 slots free the top is index 56. An empty stack returned above without telling the
  // caller.
  const int top = kFreeSlotCapacity - alder_tasks.free_count;
  TaskSlot& s = alder_tasks.slots[SlotNumber(alder_tasks.free_slots[top])];
  alder_tasks.free_count--;
  SetStateWord(s, kTaskNew << 8);
  s.entry = RoutineRef68k::FromRaw(cpu.a0);
  s.arg1 = uint16_t(cpu.d1);
  // d0 carries no slot offset here, so it supplies arg2, where Create takes d2.
  s.arg2 = uint16_t(cpu.d0);
}

// Leaves the free-slot stack as it is; a slot that came from alder_task_alloc goes back through
// alder_task_end_free.
void alder_task_end() { EndCurrent(false); }
void alder_task_end_free() { EndCurrent(true); }

void alder_task_kill() {
  TaskSlot* s = SlotAtOffset(cpu.d0);
  if (s == nullptr || s->state == kTaskFree) return;
  cpu.d1 = 0;
  ClearSlot(*s);
}

void alder_task_kill_dynamic() {
  for (int n = kFirstDynamicSlot; n < kTaskSlots; ++n) {
    TaskSlot& s = alder_tasks.slots[n];
    if (s.state == kTaskFree) continue;
    ClearSlot(s);
    alder_task_free_push(Addr(&s));
  }
}

void alder_task_free_sort() {
  const int count = alder_tasks.free_count;
  if (count < 2) return;
  uint32_t* stack = alder_tasks.free_slots + (kFreeSlotCapacity - count);
  // Ascending order puts the lowest address on top, so the lowest free slot is handed out next.
  std::sort(stack, stack + count);
}

void alder_task_kill_by_tag() {
  const uint8_t tag = rd8(cpu.a5 + kTagFlag);
  if (tag == 0) return;
  // The tag is used up before the search, so one that matches no slot is dropped. At most one
  // task, the lowest match, is ended.
  wr8(cpu.a5 + kTagFlag, 0);
  for (int n = kFirstDynamicSlot; n < kTaskSlots; ++n) {
    TaskSlot& s = alder_tasks.slots[n];
    if (s.state == kTaskFree || s.owned[2] != tag) continue;
    ClearSlot(s);
    alder_task_free_push(Addr(&s));
    return;
  }
}

void alder_task_yield_ready() {
  TaskSlot& s = Current();
  // Woken, not waiting, so the task runs again on the next pass without a wake.
  s.state = kTaskWoken;
  s.saved_sp2 = cpu.sp2;
  alder_task_yield();
}

void alder_task_set_waiting() {
  TaskSlot* s = SlotAtOffset(cpu.d0);
  if (s != nullptr) SetStateWord(*s, kTaskWaiting << 8);
}

void alder_task_wake() {
  TaskSlot* s = SlotAtOffset(cpu.d0);
  if (s == nullptr) return;
  s->state = kTaskWoken;
  s->frames = uint8_t(cpu.d1);
}

void alder_task_tick_sleepers() {
  wr8(cpu.a5 + kTickFlag, 0);
  for (TaskSlot& s : alder_tasks.slots) {
    if (s.state != kTaskSleeping) continue;
    // A sleep of 5 ends on the fifth tick. A sleeping slot starts with at least 1 frame, because
    // alder_task_sleep turns 0 into waiting.
    s.frames = uint8_t(s.frames - 1);
    if (s.frames == 0) s.state = kTaskWoken;
  }
}

void alder_task_frame_tick() { alder_task_tick_sleepers(); }

void alder_set_int_mask() {
  // Edits the status word on top of the a7 stack; bits 8 to 10 are the 68000 interrupt mask. A
  // nonzero low byte of d0 turns 0x2000 into 0x2600, and zero turns 0x2700 into 0x2000.
  uint32_t sr = rd16(cpu.a7);
  if (cpu.d0 & 0xFF) sr |= 0x0600;
  else sr &= ~0x0700u;
  wr16(cpu.a7, sr);
}

void alder_task_body(Routine body) {
  for (;;) body();
}

void alder_continue_as(Routine body) {
  const int n = SlotNumber(alder_tasks.current);
  // Stored first, since the call below does not return and the new thread reads it.
  g_continued_bodies[n] = body;
  task_thread_continue(n, ContinuedTaskEntry);
}
