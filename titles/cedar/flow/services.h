// The program's small services over the registers: the task sleeps of
// fixed frame counts, the system flag byte, the word fills and the long and
// byte clears, and the far view test (the frame sleep, the ring reset and
// the near view test are neighbours.h's).
#pragma once

#include <cstdint>

// d0 frames (its low byte), the common tail of the sleeps.
void cedar_task_sleep_d0();
void cedar_task_sleep_2();
void cedar_task_sleep_3();
void cedar_task_sleep_6();
void cedar_task_sleep_12();
void cedar_task_sleep_18();
void cedar_task_sleep_24();
void cedar_task_sleep_30();
void cedar_task_sleep_44();
void cedar_task_sleep_60();
void cedar_task_sleep_120();
void cedar_task_sleep_180();
void cedar_task_sleep_240();
void cedar_task_sleep_300();   // 240, then 60
void cedar_task_sleep_6n();    // 6, d0 times (at least once)
void cedar_task_sleep_60n();   // 60, d0 times (at least once)
// cedar_task_sleep_frame when bit 4 of the first setting byte is set and
// work RAM +0x633 is 0, else 6 frames.
void cedar_task_sleep_setting();

// The system flag byte (+0x66c) with d0's low byte ORed in or cleared: d6's
// low byte := the old value, d0's low byte := the new.
void cedar_sysflags_set();
void cedar_sysflags_clear();
inline constexpr uint32_t kWrSysFlags = 0x66c;
void cedar_snd_ring_reset_b();

// d0.w into d1 + 1 (or the named count of) words from a0; a0 ends behind
// the run, d1.w at 0xffff.
void cedar_fill_words();
void cedar_fill_words_d1();
void cedar_fill_words4();
void cedar_fill_words8();
void cedar_fill_words16();
void cedar_fill_words32();
void cedar_fill_words64();
// d0 := 0, then d1 + 1 words cleared from a0 (cedar_fill_words).
void cedar_clear_words();
// d0 := 0, then d1 + 1 (or the named count of) longwords cleared from a0;
// a0 ends behind the run.
void cedar_clear_longs();
void cedar_clear_longs_d1();
void cedar_clear_longs2();
void cedar_clear_longs4();
void cedar_clear_longs6();
void cedar_clear_longs8();
void cedar_clear_longs16();
void cedar_clear_obj96();
void cedar_clear_longs32();
void cedar_clear_longs48();
void cedar_clear_longs64();
// d0 + 1 (or the named count of) bytes cleared from a0; a0 ends behind the
// run, d0.w at 0xffff.
void cedar_clear_bytes();
void cedar_clear_bytes3();
void cedar_clear_bytes5();
void cedar_clear_bytes7();
void cedar_clear_bytes9();
void cedar_clear_bytes11();
void cedar_clear_bytes13();
void cedar_clear_bytes15();
void cedar_clear_bytes17();
void cedar_clear_bytes19();

// +64 := 6 unless x - scroll x + 608 and y - scroll y + 608 (unsigned
// 16-bit) are both at most 1600.
void cedar_obj_far_view();

// The stack helpers (nothing calls them). The reset: a7 := 0x1a2 below the
// work RAM, then sr 0x2000 by cedar_set_sr. The switch to user mode: a7
// into the supervisor stack's holder, a7 := the saved program stack (work
// RAM +0x10c), sr's high byte cleared without a swap.
inline constexpr uint32_t kWrSavedStack = 0x10c;
void cedar_stack_reset();
void cedar_stack_switch();
