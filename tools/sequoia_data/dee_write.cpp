/*
 * Builds a DEE file in memory: a 12-byte header with little-endian sizes, then the content, either
 * as it is or LZSS-packed by DeePack.
 */
#include "tools/lzss/lzss.h"
#include "tools/sequoia_data/sequoia_data.h"

namespace sequoia_data {

std::vector<uint8_t> DeePack(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out;
  const std::vector<uint32_t> units(raw.begin(), raw.end());
  lzss::EmitBytes(lzss::Parse(units, {4096, 2, 17, false}), out, [&out](int length, int distance) {
    // Length 2-17 fits the low 4 bits and distance 1-4096 the upper 12: length 5 at distance 300
    // gives 0x12B3, stored as B3 12.
    const uint32_t w = uint32_t(length - 2) | uint32_t(distance - 1) << 4;
    out.push_back(uint8_t(w));
    out.push_back(uint8_t(w >> 8));
  });
  return out;
}

std::vector<uint8_t> DeeFile(const std::vector<uint8_t>& content, bool packed) {
  const std::vector<uint8_t> data = packed ? DeePack(content) : content;
  std::vector<uint8_t> out;
  auto put32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  // The unpacked size, even when the data is packed.
  put32(uint32_t(content.size()));
  put32(uint32_t(data.size()));  // the stored length, which the reader does not read
  out.push_back(packed ? 1 : 0);
  out.push_back(0);
  out.push_back(0);
  out.push_back(0);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace sequoia_data
