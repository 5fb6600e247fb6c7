/*
 * Packs raw bytes into a block in memory: the unpacked size goes first, low byte first, then
 * lzss::Parse splits the data into literals and back references, whose bytes are appended behind
 * it.
 */
#include "tools/cedar_data/lz_pack.h"

#include "tools/lzss/lzss.h"

namespace cedardata {
namespace {

// Both forms reach 2047 units back into a window that starts cleared.
constexpr int kWindow = 2047;

}  // namespace

std::vector<uint8_t> PackBytes(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out(4);
  const uint32_t n = uint32_t(raw.size());
  for (int k = 0; k < 4; ++k) out[size_t(k)] = uint8_t(n >> (8 * k));
  const std::vector<uint32_t> data(raw.begin(), raw.end());
  lzss::EmitBytes(lzss::Parse(data, {kWindow, 3, 34, true}), out, [&out](int length, int distance) {
    // The length less 3 fills the low five bits (34 gives 31), the distance's low three bits the
    // rest: length 3, distance 10 gives 0x40, 0x01.
    out.push_back(uint8_t((length - 3) | (distance & 7) << 5));
    out.push_back(uint8_t(distance >> 3));
  });
  return out;
}

std::vector<uint8_t> PackWords(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out(4);
  const uint32_t n = uint32_t(raw.size());
  for (int k = 0; k < 4; ++k) out[size_t(k)] = uint8_t(n >> (8 * k));
  std::vector<uint32_t> data((raw.size() + 1) / 2);
  for (size_t i = 0; i < raw.size(); ++i) data[i / 2] |= uint32_t(raw[i]) << (8 * (i % 2));
  auto word = [&out](uint32_t w) {
    out.push_back(uint8_t(w));
    out.push_back(uint8_t(w >> 8));
  };
  lzss::Emit(
      lzss::Parse(data, {kWindow, 2, 33, true}),
      [&out, &word] {
        // The flag word is kept by index, not by pointer, since later pushes can move the buffer
        // before its bits are set.
        word(0);
        return out.size() - 2;
      },
      [&out, &word](size_t flag_at, int bit, uint32_t v) {
        out[flag_at] = uint8_t(out[flag_at] | 1 << bit);
        word(v);
      },
      [&word](int length, int distance) { word(uint32_t(length - 2) | uint32_t(distance) << 5); });
  return out;
}

}  // namespace cedardata
