// The sprite patterns' compressed form written (the program's decoder,
// titles/damson/draw/pattern_lz.h, reads it back in either direction).
#pragma once

#include <cstdint>
#include <vector>

namespace damson_data {

// A pattern of 16-bit words as the compressed stream: runs of zero words
// and repeats of the last 2047 words as back-references (the one-word form
// up to 31 words, the two-word form for longer ones), the rest literals,
// then the end mark.
std::vector<uint16_t> PatternStream(const std::vector<uint16_t>& words);

}  // namespace damson_data
