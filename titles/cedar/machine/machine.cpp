/*
 * Holds the emulated processor's registers, its memory image and the reset of its work RAM.
 * Register saves go through a7, so they land on whichever stack cedar_set_sr or the caller has
 * made current. The work-RAM reset ends by creating the boot task and dropping to user mode.
 */
#include "titles/cedar/machine/machine.h"

#include <cstring>
#include <initializer_list>

#include "titles/cedar/program.h"
#include "titles/cedar/machine/tasks.h"

CedarCpuState cedar_cpu;
CedarIoBlock cedar_io_block;

namespace {

constexpr uint32_t kImageAlign = 0x10000;
// Zeroed module data, so the rounded-up base is the same in every run.
alignas(16) uint8_t g_image_block[kCedarImageBytes + kImageAlign];

void Push(uint32_t v) {
  cedar_cpu.a7 -= 4;
  wr16(cedar_cpu.a7, v);
  wr16(cedar_cpu.a7 + 2, v >> 16);
}

uint32_t Pop() {
  const uint32_t v = rd32(cedar_cpu.a7);
  cedar_cpu.a7 += 4;
  return v;
}

}  // namespace

uint8_t* cedar_image() {
  const uintptr_t a = reinterpret_cast<uintptr_t>(g_image_block);
  // The outer modulo gives 0 for an already aligned block; a remainder of 0x1230 moves the base up
  // by 0xedd0. The extra kImageAlign bytes leave room for this.
  return g_image_block + ((kImageAlign - a % kImageAlign) % kImageAlign);
}

void cedar_regs_push_all() {
  CedarCpuState& c = cedar_cpu;
  for (uint32_t v : {c.d0, c.d1, c.d2, c.d3, c.d4, c.d5, c.d6, c.d7, c.a0, c.a1, c.a2, c.a3, c.a4, c.a5}) Push(v);
}

void cedar_regs_pop_all() {
  CedarCpuState& c = cedar_cpu;
  for (uint32_t* r : {&c.a5, &c.a4, &c.a3, &c.a2, &c.a1, &c.a0, &c.d7, &c.d6, &c.d5, &c.d4, &c.d3, &c.d2, &c.d1, &c.d0}) {
    *r = Pop();
  }
}

// a7 is exchanged with the saved pointers only when bit 0x2000 changes; a change of mask level
// alone leaves the stacks as they are.
void cedar_set_sr(uint32_t v) {
  CedarCpuState& c = cedar_cpu;
  const bool was = (c.sr & 0x2000) != 0, now = (v & 0x2000) != 0;
  if (was && !now) {
    c.ssp = c.a7;
    c.a7 = c.usp;
  } else if (!was && now) {
    c.usp = c.a7;
    c.a7 = c.ssp;
  }
  c.sr = uint16_t(v);
}

// ---- Work-RAM reset ----------------------------------------------------------------------

const uint16_t kCedarRateTable[kCedarRateWords] = {
    0x0101, 0x0102, 0x0103, 0x0104, 0x0106, 0x0201, 0x0301, 0x0401,  //
    0,      1,      2,      3,      4,      5,      6,      7,       8,  9,  10, 11,
    12,     13,     14,     15,     16,     17,     18,     19,      20, 21, 22, 23};

void cedar_apply_switches() {
  const uint32_t s = ~uint32_t(rd16(cedar_io(kIoSetting0))) & 0x3f;
  wr16(cedar_wram(kWrCoinRate1), kCedarRateTable[2 * (s & 7)]);
  // The second field is advanced by one and wraps: 0 picks table entry 2, while 7 picks entry 0.
  wr16(cedar_wram(kWrCoinRate2), kCedarRateTable[((s + 8) & 0x38) / 4]);
}

void cedar_work_ram_init() {
  std::memset(cedar_image() + kCedarWorkRam, 0, kCedarWorkRamBytes);
  uint8_t sw = uint8_t(~rd8(cedar_io(kIoSwitchHigh)));
  if (sw == 0) sw = uint8_t(~rd8(cedar_io(kIoSwitchLow)));
  if ((sw & 0x38) == 0x38) wr8(cedar_wram(kWrSwitchMark), 1);
  cedar_apply_switches();
  cedar_snd_ring_reset();
  wr8(cedar_wram(kWrInitMark), 0xff);
  set_b(cedar_cpu.d0, 0);
  cedar_cpu.a0 = cedar_routine_addr(cedar_boot_task);
  cedar_task_create();
  // Comes last: it switches to the user stack and lowers the mask level to 0, which lets the
  // vertical-blank routine run.
  cedar_set_sr(0x2000);
}
