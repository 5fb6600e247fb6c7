// Timed continuations: a routine to run after n frames, kept in an object's
// record (timer +0x48, routine +0x4a/+0x4c, repeat counter +0x4e) and
// counted down by the task that owns the object, once per frame.
#include "titles/alder/alder.h"

Routine alder_continuation = nullptr;
uint16_t alder_last_timer = 0;

// The routine goes into the record as its 32-bit reference, low half first.
void alder_timer_set() {
  const uint32_t ref = RoutineRef68k(alder_continuation).raw();
  wr16(cpu.a6 + kTimer, cpu.d0);
  wr16(cpu.a6 + kRoutineLo, ref & 0xffff);
  wr16(cpu.a6 + kRoutineHi, ref >> 16);
}

void alder_timer_set_1() { cpu.d0 = 1; alder_timer_set(); }
void alder_timer_set_8() { cpu.d0 = 8; alder_timer_set(); }
void alder_timer_set_10() { cpu.d0 = 10; alder_timer_set(); }
void alder_timer_set_15() { cpu.d0 = 15; alder_timer_set(); }
void alder_timer_set_30() { cpu.d0 = 30; alder_timer_set(); }
void alder_timer_set_60() { cpu.d0 = 60; alder_timer_set(); }
void alder_timer_set_120() { cpu.d0 = 120; alder_timer_set(); }
void alder_timer_set_180() { cpu.d0 = 180; alder_timer_set(); }
void alder_timer_set_240() { cpu.d0 = 240; alder_timer_set(); }

void alder_timer_wait() {
  uint32_t timer = rd16(cpu.a6 + kTimer);
  alder_last_timer = uint16_t(timer);
  set_w(cpu.d0, timer);
  cpu.result = sx16(timer);
  if (timer == 0) return;
  timer = (timer - 1) & 0xffff;
  wr16(cpu.a6 + kTimer, timer);
  cpu.a7 += 4;  // the 68000 routine dropped its caller's return address here
  cpu.result = sx16(timer);
  if (timer != 0) return;
  const uint32_t count = rd16(cpu.a6 + kRepeat) + 1;
  wr16(cpu.a6 + kRepeat, count);
  cpu.flag_c = count > 0xffff ? -1 : 0;
  cpu.result = sx16(count);
  alder_continuation = nullptr;
  const uint32_t ref = rd16(cpu.a6 + kRoutineLo) | uint32_t(rd16(cpu.a6 + kRoutineHi)) << 16;
  RoutineRef68k::FromRaw(ref).get()();
}
