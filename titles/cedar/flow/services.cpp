/*
 * Small helpers that take their arguments and leave their results in the shared cedar_cpu
 * registers, in the manner of 68000 routines. The fixed-length fills and clears load a counter
 * register and run one common loop; a0 must be set beforehand and moves past the run, so calls can
 * be chained. The sleeps pass their length in d0's low byte to cedar_task_sleep, so a caller must
 * not keep a value there.
 */
#include "titles/cedar/flow/services.h"

#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

constexpr uint32_t kWrSleepSetting = 0x633;

void Sleep(uint32_t frames) {
  set_b(cedar_cpu.d0, frames);
  cedar_task_sleep_d0();
}

void Repeat(uint32_t frames) {
  // The count is taken before the first Sleep overwrites d0's low byte. A count of 3 sleeps three
  // times; 0 sleeps once, as the decrement gives -1 and the signed test ends the loop.
  uint32_t n = cedar_cpu.d0;
  do {
    Sleep(frames);
  } while (--n != 0 && int32_t(n) > 0);
}

void FillWords(uint32_t count) {
  // The loop runs d1 + 1 times, so 4 words need d1 = 3.
  set_w(cedar_cpu.d1, count - 1);
  cedar_fill_words();
}

void ClearLongs(uint32_t count) {
  set_w(cedar_cpu.d1, count - 1);
  cedar_clear_longs();
}

void ClearBytes(uint32_t count) {
  set_w(cedar_cpu.d0, count - 1);
  cedar_clear_bytes();
}

// Whether the object's integer position plus the margins lies within the
// spans, unsigned.
bool InView(uint32_t mx, uint32_t sx, uint32_t my, uint32_t sy) {
  const uint32_t o = cedar_cpu.a1;
  // The 16-bit wrap lets one unsigned compare test both edges. With margin 96 and span 576,
  // offsets -96 to 480 pass, while -97 becomes 0xffff and fails.
  const uint32_t dx = (rd16(o + kObjX + 2) - rd16(cedar_wram(kWrCameraX + 2)) + mx) & 0xffff;
  const uint32_t dy = (rd16(o + kObjY + 2) - rd16(cedar_wram(kWrCameraY + 2)) + my) & 0xffff;
  // d0.w receives the y term even when x alone has already failed.
  set_w(cedar_cpu.d0, dy);
  return dx <= sx && dy <= sy;
}

void Flags(uint8_t next) {
  CedarCpuState& c = cedar_cpu;
  // The old byte must reach d6 before the write below replaces it. The callers work out next from
  // d0 before this call, so overwriting d0 afterwards is harmless to the result.
  set_b(c.d6, rd8(cedar_wram(kWrSysFlags)));
  wr8(cedar_wram(kWrSysFlags), next);
  set_b(c.d0, next);
}

}  // namespace

void cedar_task_sleep_d0() { cedar_task_sleep(); }

void cedar_task_sleep_frame() {
  // Bit 7 of switch 2 or bit 5 of switch 0 shortens the sleep from 6 to 1.
  const bool one = (cedar_setting_switch(2) & 0x80) != 0 || (cedar_setting_switch(0) & 0x20) != 0;
  Sleep(one ? 1 : 6);
}

void cedar_task_sleep_2() { Sleep(2); }
void cedar_task_sleep_3() { Sleep(3); }
void cedar_task_sleep_6() { Sleep(6); }
void cedar_task_sleep_12() { Sleep(12); }
void cedar_task_sleep_18() { Sleep(18); }
void cedar_task_sleep_24() { Sleep(24); }
void cedar_task_sleep_30() { Sleep(30); }
void cedar_task_sleep_44() { Sleep(44); }
void cedar_task_sleep_60() { Sleep(60); }
void cedar_task_sleep_120() { Sleep(120); }
void cedar_task_sleep_180() { Sleep(180); }
void cedar_task_sleep_240() { Sleep(240); }
void cedar_task_sleep_300() {
  // Only d0's low byte carries the length, so 300 would arrive as 44; hence two sleeps.
  Sleep(240);
  Sleep(60);
}
void cedar_task_sleep_6n() { Repeat(6); }
void cedar_task_sleep_60n() { Repeat(60); }

void cedar_task_sleep_setting() {
  if ((cedar_setting_switch(0) & 0x10) != 0 && rd8(cedar_wram(kWrSleepSetting)) == 0) {
    // This can still sleep 6, since cedar_task_sleep_frame makes its own choice from the switches.
    cedar_task_sleep_frame();
  } else {
    Sleep(6);
  }
}

void cedar_sysflags_set() { Flags(uint8_t(rd8(cedar_wram(kWrSysFlags)) | cedar_cpu.d0)); }
void cedar_sysflags_clear() { Flags(uint8_t(rd8(cedar_wram(kWrSysFlags)) & ~cedar_cpu.d0)); }

void cedar_snd_ring_reset() {
  CedarCpuState& c = cedar_cpu;
  wr16(cedar_wram(kWrRingRead), 0);
  wr16(cedar_wram(kWrRingWrite), 0);
  c.a0 = cedar_wram(kWrRing);
  set_w(c.d0, 0xffff);
  // Fills the 16 ring words with 0xffff from a0, and changes a0 and d1 on the way.
  cedar_fill_words16();
  cedar_snd_push_240();
}
void cedar_snd_ring_reset_b() { cedar_snd_ring_reset(); }

void cedar_fill_words() {
  CedarCpuState& c = cedar_cpu;
  // Only d1's low word counts: 0 writes one word and 0xffff writes 65536, so an empty run cannot
  // be asked for.
  for (uint32_t n = (c.d1 & 0xffff) + 1; n != 0; --n, c.a0 += 2) wr16(c.a0, c.d0);
  set_w(c.d1, 0xffff);
}
void cedar_fill_words_d1() { cedar_fill_words(); }
void cedar_clear_words() {
  cedar_cpu.d0 = 0;
  cedar_fill_words();
}
void cedar_fill_words4() { FillWords(4); }
void cedar_fill_words8() { FillWords(8); }
void cedar_fill_words16() { FillWords(16); }
void cedar_fill_words32() { FillWords(32); }
void cedar_fill_words64() { FillWords(64); }

void cedar_clear_longs() {
  CedarCpuState& c = cedar_cpu;
  c.d0 = 0;
  for (uint32_t n = (c.d1 & 0xffff) + 1; n != 0; --n, c.a0 += 4) wr32(c.a0, 0);
  set_w(c.d1, 0xffff);
}
void cedar_clear_longs_d1() { cedar_clear_longs(); }
void cedar_clear_longs2() { ClearLongs(2); }
void cedar_clear_longs4() { ClearLongs(4); }
void cedar_clear_longs6() { ClearLongs(6); }
void cedar_clear_longs8() { ClearLongs(8); }
void cedar_clear_longs16() { ClearLongs(16); }
void cedar_clear_obj96() { ClearLongs(24); }
void cedar_clear_longs32() { ClearLongs(32); }
void cedar_clear_longs48() { ClearLongs(48); }
void cedar_clear_longs64() { ClearLongs(64); }

void cedar_clear_bytes() {
  CedarCpuState& c = cedar_cpu;
  // Here d0 is the counter, not d1 as in the word and longword loops.
  for (uint32_t n = (c.d0 & 0xffff) + 1; n != 0; --n, ++c.a0) wr8(c.a0, 0);
  set_w(c.d0, 0xffff);
}
void cedar_clear_bytes3() { ClearBytes(3); }
void cedar_clear_bytes5() { ClearBytes(5); }
void cedar_clear_bytes7() { ClearBytes(7); }
void cedar_clear_bytes9() { ClearBytes(9); }
void cedar_clear_bytes11() { ClearBytes(11); }
void cedar_clear_bytes13() { ClearBytes(13); }
void cedar_clear_bytes15() { ClearBytes(15); }
void cedar_clear_bytes17() { ClearBytes(17); }
void cedar_clear_bytes19() { ClearBytes(19); }

void cedar_obj_near_view() {
  if (!InView(96, 576, 64, 512)) wr8(cedar_cpu.a1 + kObjStep, 6);
}

void cedar_obj_far_view() {
  if (!InView(608, 1600, 608, 1600)) wr8(cedar_cpu.a1 + kObjStep, 6);
}

void cedar_stack_reset() {
  cedar_cpu.a7 = cedar_wram(0) - 0x1a2;
  cedar_set_sr(0x2000);
}

void cedar_stack_switch() {
  CedarCpuState& c = cedar_cpu;
  // a7 has to be kept before the next line replaces it. Masking sr then drops the supervisor bit
  // (0x2000) directly, without going through cedar_set_sr.
  c.ssp = c.a7;  // the holder of the supervisor stack while in user mode
  c.a7 = rd32(cedar_wram(kWrSavedStack));
  c.sr &= 0x00ff;
}
