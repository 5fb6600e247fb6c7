// The random channels and the record copies.
//
// Channel n (0-7) is the counter byte at work RAM +0x1300 + n: in play it
// yields its counter into d0's low byte (the rest of d0 kept) and steps it
// by 3, so it visits all 256 values before it repeats; while the title
// sequence's flag (+0xd040) is set every channel yields the generator's
// next byte instead, d1's low word kept, the counters untouched.
#pragma once

#include <cstdint>

void cedar_rand_chan1();
void cedar_rand_chan3();
void cedar_rand_chan4();
void cedar_rand_chan5();
void cedar_rand_chan6();
void cedar_rand_chan7();
// cedar_rand_next with d1's low word kept.
void cedar_rand_next_keep_d1();
// d0.w + 1 longwords from a1 to a0, ascending; a0 and a1 kept, d0.w ends
// at 0xffff.
void cedar_copy_longs();
// The first 64 bytes of a1 to a0 (cedar_copy_obj96 the whole 96).
void cedar_copy_obj64();
