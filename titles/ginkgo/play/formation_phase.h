// GINKGO's choice of a big formation in the formation phase (the record's
// timed_formation): in wireless play always the table's first, otherwise
// the low two bits of the module's generator of the C library's form.
#pragma once

#include <cstdint>

int32_t ginkgo_timed_formation(uint8_t random);

// The module's generator: the C library's usual linear congruential form,
// 0-32767, seeded with 1 at load (every run draws the same sequence), and
// its seed.
int32_t ginkgo_rand();
void ginkgo_srand(uint32_t seed);
