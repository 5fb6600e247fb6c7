// XXH3's 64-bit hash of a picture's rows read where they lie: the value the
// library gives for the rows' bytes one after another, without copying them
// together first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pf::display {

// Whether MaskedRowsHash can run here (it takes AVX2, and AVX-512 where
// the processor has it).
bool MaskedRowsHashReady();
// False: AVX2 even where AVX-512 is there (tests compare the two).
void MaskedRowsHashWidest(bool avx512);

// XXH3_64bits_withSeed(seed) of `rows` rows of `row_bytes` bytes each (a
// multiple of 64, more than 240 bytes in all) lying `stride` bytes apart,
// each 64-bit word of them ANDed with `keep` first.
uint64_t MaskedRowsHash(const uint8_t* base, size_t stride, size_t row_bytes, int rows, uint64_t keep,
                        uint64_t seed);

}  // namespace pf::display
