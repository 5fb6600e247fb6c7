// Timed continuations and the random bytes. A continuation is a routine to
// run after n frames, kept in an object's record (frame count +0x48, the
// routine's token +0x4a/+0x4c, expiry counter +0x4e) and counted down by the
// routine that owns the object, once per frame. The random bytes come from
// one seed word in work RAM that every object steps.
#include "titles/alder/alder.h"
#include "titles/alder/board/references.h"

Routine alder_timer_next = nullptr;
uint16_t alder_timer_entry = 0;

// The routine goes into the record as its token, low half first.
void alder_timer_set() {
  const uint32_t token = alder_routine_token(alder_timer_next);
  wr16(cpu.a6 + kTimer, cpu.d0);
  wr16(cpu.a6 + kRoutineLo, token & 0xffff);
  wr16(cpu.a6 + kRoutineHi, token >> 16);
}

void alder_timer_set_1() { cpu.d0 = 1; alder_timer_set(); }
void alder_timer_set_8() { cpu.d0 = 8; alder_timer_set(); }
void alder_timer_set_10() { cpu.d0 = 10; alder_timer_set(); }
void alder_timer_set_15() { cpu.d0 = 15; alder_timer_set(); }
void alder_timer_set_30() { cpu.d0 = 30; alder_timer_set(); }
void alder_timer_set_60() { cpu.d0 = 60; alder_timer_set(); }
void alder_timer_set_120() { cpu.d0 = 120; alder_timer_set(); }
void alder_timer_set_180() { set_w(cpu.d0, 180); alder_timer_set(); }
void alder_timer_set_240() { set_w(cpu.d0, 240); alder_timer_set(); }

// The caller goes on with its own work only when alder_timer_entry is 0.
// A token that names no routine (or none at all) disarms: the object
// carries on at its next frame as if nothing had been armed.
void alder_timer_wait() {
  uint32_t count = rd16(cpu.a6 + kTimer);
  alder_timer_entry = uint16_t(count);
  set_w(cpu.d0, count);
  cpu.result = sx16(count);
  if (count == 0) return;
  count = (count - 1) & 0xffff;
  wr16(cpu.a6 + kTimer, count);
  cpu.result = sx16(count);
  if (count != 0) return;
  const uint32_t token = rd16(cpu.a6 + kRoutineLo) | uint32_t(rd16(cpu.a6 + kRoutineHi)) << 16;
  const uint32_t expiries = rd16(cpu.a6 + kRepeat) + 1;
  wr16(cpu.a6 + kRepeat, expiries);
  cpu.flag_c = expiries > 0xffff ? -1 : 0;
  cpu.result = sx16(expiries);
  alder_timer_next = nullptr;
  if (const Routine next = alder_routine_of(token)) {
    cpu.a0 = Addr(reinterpret_cast<const void*>(next));
    next();
  }
}

// seed' = {high: t, low: low + t} with t = bits 8-15 of 3 x seed; the new
// low byte is the result.
void alder_random() {
  const uint32_t seed = uint32_t(rd8(cpu.a5 + kRandomSeed)) | uint32_t(rd8(cpu.a5 + kRandomSeed + 1)) << 8;
  set_w(cpu.d1, seed);
  const uint32_t t = ((3 * seed) & 0xffff) >> 8;
  const uint32_t low = (seed + t) & 0xff;
  wr8(cpu.a5 + kRandomSeed, low);
  wr8(cpu.a5 + kRandomSeed + 1, t);
  set_w(cpu.d0, low);
}

void alder_nop() {}
