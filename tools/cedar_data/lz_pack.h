// Packers of CEDAR's two LZ forms (titles/cedar/graphics/lz.h): a block is the
// output size and the stream the module's unpackers read back.
#pragma once

#include <cstdint>
#include <vector>

namespace cedardata {

// The byte form: a 32-bit size, then flag bytes, literal bytes and
// two-byte references (3-34 bytes back up to 2047 bytes).
std::vector<uint8_t> PackBytes(const std::vector<uint8_t>& raw);
// The word form: the size as two 16-bit words, then flag words, literal
// words and reference words (2-33 words back up to 2047 words). An odd
// size packs a last word whose high byte is 0.
std::vector<uint8_t> PackWords(const std::vector<uint8_t>& raw);

}  // namespace cedardata
