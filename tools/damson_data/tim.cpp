/*
 * Builds picture files in memory: values are appended byte by byte in little-endian order, so
 * neither struct padding nor the host's byte order reaches the output.
 */
#include "tools/damson_data/tim.h"

#include <cstddef>

namespace damson_data {
namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, uint16_t(v));
  Put16(out, uint16_t(v >> 16));
}
void PutRect(std::vector<uint8_t>& out, const TimRect& r) {
  for (int16_t v : {r.x, r.y, r.w, r.h}) Put16(out, uint16_t(v));
}

}  // namespace

std::vector<uint8_t> WriteTim(const Tim& tim) {
  std::vector<uint8_t> out;
  Put32(out, 0x10);
  Put32(out, uint32_t(tim.mode) | (tim.with_clut ? 8u : 0u));
  if (tim.with_clut) {
    // Sixteen colours give 12 + 2 * 16 = 44.
    Put32(out, uint32_t(12 + 2 * tim.colours.size()));
    PutRect(out, tim.clut);
    for (uint16_t c : tim.colours) Put16(out, c);
  }
  Put32(out, uint32_t(12 + tim.pixels.size()));
  PutRect(out, tim.image);
  out.insert(out.end(), tim.pixels.begin(), tim.pixels.end());
  return out;
}

std::vector<uint8_t> PackTexels(const std::vector<uint8_t>& texels, int mode) {
  if (mode != 0) return texels;
  // Two texels a byte, the left one in the low nibble.
  std::vector<uint8_t> out(texels.size() / 2);
  // Texels 3 and 10 become 0xA3. Only an index's low four bits survive, and the halved size leaves
  // out an unpaired last texel.
  for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t((texels[2 * i] & 15) | (texels[2 * i + 1] & 15) << 4);
  return out;
}

}  // namespace damson_data
