/*
 * Loads trigger records from block lists into pool H and runs the action of those whose rectangle
 * holds the camera position. Each cedar_trigger_pass first lets cedar_trigger_load take at most
 * one block, then walks the pool, running a record, leaving it alone or checking whether it can be
 * freed. The load's state, block count and next address live in work RAM, so a list is taken in
 * over many passes, paced by the script's progress. Loading begins only when the state word is 0,
 * and 4 means the list is finished or there was none.
 */
#include "shell/system/debug_print.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/neighbours.h"

namespace {

// Six words, two bytes and a 32-bit value index at offset 14.
constexpr uint32_t kEntryBytes = 18;
constexpr uint16_t kLoadStart = 0, kLoading = 2, kLoadDone = 4;

uint16_t W(uint32_t at) { return uint16_t(rd16(cedar_wram(at))); }
void SetW(uint32_t at, uint32_t v) { wr16(cedar_wram(at), v); }

// The list the loader starts from, or 0 when there is none.
uint32_t FirstBlock() {
  if (W(kWrSetupAnywhere) != 0) {
    const uint8_t screen = rd8(cedar_wram(kWrTitleScreen));
    // Selections go in steps of 4 with 0 for none: 4 is list 0, 8 is list 1.
    const uint8_t select = screen < kCedarSceneScreens ? cedar_scene_trigger_select[screen] : 0;
    if (select == 0) return 0;
    // The count starts at 2 here and at 0 for a stage list. With progress 0 a stage list may load
    // two blocks at once, while a scene list waits for progress 1.
    SetW(kWrTriggerBlocks, 2);
    return Addr(cedar_scene_trigger_lists[(select - 4) / 4]);
  }
  const uint32_t n = W(kWrTriggerSelect) / 4;
  if (n >= uint32_t(kCedarTriggerLists)) {
    DebugPrint("cedar_trigger_load: trigger list %u is outside the table; none is loaded\n", unsigned(n));
    return 0;
  }
  SetW(kWrTriggerBlocks, 0);
  return Addr(cedar_trigger_lists[n]);
}

// One entry into a record of pool H; false when the pool is empty. An
// entry whose value index lies outside cedar_trigger_values is not loaded.
bool LoadEntry(uint32_t e) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t index = rd32(e + 14);
  if (index >= uint32_t(kCedarTriggerValues)) {
    DebugPrint("cedar_trigger_load: value %u is outside the value table; the entry is not loaded\n", unsigned(index));
    // True, so that the block's later entries are still loaded; false stops the block.
    return true;
  }
  cedar_obj_alloc_h();
  if ((c.d0 & 0xffff) == 0) return false;
  const uint32_t r = c.a0;
  wr8(r + kTrigState, 1);
  wr16(r + kTrigLeft, rd16(e));
  wr16(r + kTrigWidth, rd16(e + 2));
  wr16(r + kTrigBottom, rd16(e + 4));
  wr16(r + kTrigHeight, rd16(e + 6));
  wr8(r + kTrigLeave, rd8(e + 8));
  wr8(r + kTrigDelay, rd8(e + 9));
  wr8(r + kTrigDelayStart, rd8(e + 9));
  wr16(r + kTrigSection, rd16(e + 10));
  wr16(r + kTrigAction, rd16(e + 12));
  wr32(r + kTrigValue, cedar_trigger_values[index]);
  return true;
}

void LoadBlock() {
  const uint32_t block = rd32(cedar_wram(kWrTriggerNext));
  // The block's first word is its entry count less one: 2 means three entries, -1 none.
  const int32_t n = int16_t(rd16(block)) + 1;
  for (int32_t i = 0; i < n; ++i) {
    if (!LoadEntry(block + 2 + kEntryBytes * uint32_t(i))) break;
  }
  // Worked out from the count, not from what was loaded, so the list stays in step when the pool
  // runs out; the entries left over are not tried again. Three entries put the end at block + 56.
  // A zero word there means another block follows it.
  const uint32_t end = block + 2 + kEntryBytes * uint32_t(n > 0 ? n : 0);
  if (rd16(end) != 0) {
    SetW(kWrTriggerState, kLoadDone);
    return;
  }
  SetW(kWrTriggerBlocks, W(kWrTriggerBlocks) + 1u);
  wr32(cedar_wram(kWrTriggerNext), end + 2);
}

void Free(uint32_t r) {
  wr8(r + kTrigState, 0);
  cedar_cpu.a1 = r;
  cedar_obj_free_h();
}

// The leave check by kind / 2: 0 passed going right, 1 far to the left, 2-3
// passed going up, 4 an earlier section (else as 0), 5 another section (else
// as 1), others never.
void LeaveCheck(uint32_t r) {
  const uint32_t cx = W(kWrCameraX + 2), cy = W(kWrCameraY + 2);
  const uint32_t left = rd16(r + kTrigLeft), width = rd16(r + kTrigWidth);
  const uint32_t bottom = rd16(r + kTrigBottom), height = rd16(r + kTrigHeight);
  uint32_t kind = rd8(r + kTrigLeave);
  const int32_t section = int16_t(rd16(r + kTrigSection)), word = int16_t(W(kWrSectionWord));
  // Kinds 8 to 11 compare sections once; a record that stays is rewritten to kind 0 or 2 and from
  // then on is judged by position alone.
  if (kind / 2 == 4) {
    if (section < word) return Free(r);
    wr8(r + kTrigLeave, kind = 0);
  } else if (kind / 2 == 5) {
    if (section != word) return Free(r);
    wr8(r + kTrigLeave, kind = 2);
  }
  switch (kind / 2) {
    case 0:
      // With left 100 and width 50 the record goes once the camera is past 726. The sums are
      // 32-bit, so they do not wrap at 65536.
      if (left + width + 576 < cx) Free(r);
      break;
    case 1:
      if (left >= cx + 576) Free(r);
      break;
    case 2:
    case 3:
      if (bottom + height + 256 < cy) Free(r);
      break;
    default:
      break;
  }
}

void Run(uint32_t r) {
  CedarCpuState& c = cedar_cpu;
  // A delay of 3 lets three calls count down and the fourth act, after which the count is
  // reloaded; 0 acts on every call.
  const uint8_t delay = rd8(r + kTrigDelay);
  if (delay != 0) {
    wr8(r + kTrigDelay, delay - 1u);
    return;
  }
  c.a1 = r;
  switch (rd16(r + kTrigAction) / 4) {
    case 0: cedar_routine_at(rd32(r + kTrigValue))(); break;
    case 3: cedar_event_looper_spawn(); break;
    case 4: cedar_gen38_step(); break;
    default: break;
  }
  wr8(r + kTrigDelay, rd8(r + kTrigDelayStart));
}

}  // namespace

void cedar_trigger_load() {
  if (W(kWrTriggerState) == kLoadStart) {
    SetW(kWrTriggerState, kLoading);
    const uint32_t first = FirstBlock();
    if (first == 0) {
      SetW(kWrTriggerState, kLoadDone);
      return;
    }
    wr32(cedar_wram(kWrTriggerNext), first);
  }
  // Keeps loading up to two blocks ahead of the script's progress.
  if (W(kWrTriggerState) == kLoading && W(kWrTriggerBlocks) < uint32_t(W(kWrScriptProgress)) + 2) LoadBlock();
}

void cedar_trigger_pass() {
  cedar_trigger_load();
  const uint32_t cx = W(kWrCameraX + 2), cy = W(kWrCameraY + 2);
  const uint8_t frame = rd8(cedar_wram(kWrFrameCounter));
  // In address order, the staggering index counting down from 15.
  for (uint32_t k = 0; k < kCedarTriggerRecords; ++k) {
    // Spreads the leave checks: the first record has 15 and is due when the frame counter is 17,
    // 49 and so on, once in 32 frames.
    const uint32_t i = kCedarTriggerRecords - 1 - k;
    const uint32_t r = cedar_wram(kWrPoolH) + kCedarTriggerRecordBytes * k;
    const uint8_t state = rd8(r + kTrigState);
    if (state == 0) continue;
    // A state other than 0 or 1 runs wherever the camera is, and gets no leave check.
    if (state != 1) {
      Run(r);
      continue;
    }
    // The 16-bit wrap lets one comparison test both edges: with left 100 and width 50, camera 150
    // gives 50, inside, and camera 90 gives 65526, outside.
    const uint32_t dx = (cx - rd16(r + kTrigLeft)) & 0xffff, dy = (cy - rd16(r + kTrigBottom)) & 0xffff;
    if (dx <= rd16(r + kTrigWidth) && dy <= rd16(r + kTrigHeight)) Run(r);
    else if (((frame + i) & 31) == 0) LeaveCheck(r);
  }
}
