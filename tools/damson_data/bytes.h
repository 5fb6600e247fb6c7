// Little-endian words into the data builders' byte vectors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace damson_data {

// Overwrites in place without growing the vector, so at + 1 must already be inside it; bits above
// 16 are dropped.
inline void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}
inline void Append16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// Low half first: 0x11223344 appends 44 33 22 11.
inline void Append32(std::vector<uint8_t>& b, uint32_t v) {
  Append16(b, v & 0xFFFF);
  Append16(b, v >> 16);
}
// Pads with zeros from the vector's start: size 5 grows to 8, while 0 or 8 stays.
inline void Align4(std::vector<uint8_t>& b) {
  while (b.size() % 4 != 0) b.push_back(0);
}

}  // namespace damson_data
