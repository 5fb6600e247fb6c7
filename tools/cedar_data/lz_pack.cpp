#include "tools/cedar_data/lz_pack.h"

#include <algorithm>

namespace cedardata {
namespace {

constexpr int kWindow = 2047;
constexpr int kChain = 96;  // candidates tried a position

// A greedy packer over units (bytes or words) with a chain of earlier
// places by the hash of their first `key` units. Units before the start
// read as 0, as the unpackers give them, so a stream may open with a
// reference into them.
struct Matcher {
  std::vector<uint32_t> units;  // kWindow zeros, then the data
  int min, max, key;
  std::vector<int> head, prev;

  Matcher(const std::vector<uint32_t>& data, int min_len, int max_len)
      : units(kWindow, 0), min(min_len), max(max_len), key(min_len), head(1 << 16, -1), prev() {
    units.insert(units.end(), data.begin(), data.end());
    prev.assign(units.size(), -1);
    for (int i = 0; i < kWindow; ++i) Insert(i);
  }
  uint32_t Hash(int i) const {
    uint32_t h = 2166136261u;
    for (int k = 0; k < key; ++k) h = (h ^ (size_t(i + k) < units.size() ? units[size_t(i + k)] : 0x10000u)) * 16777619u;
    return h & 0xffff;
  }
  void Insert(int i) {
    const uint32_t h = Hash(i);
    prev[size_t(i)] = head[h];
    head[h] = i;
  }
  // The longest match at i (of at most `limit` units): its length and
  // distance.
  void Best(int i, int limit, int& length, int& distance) const {
    length = 0;
    distance = 0;
    int tries = 0;
    for (int j = head[Hash(i)]; j >= 0 && i - j <= kWindow && tries < kChain; j = prev[size_t(j)], ++tries) {
      int n = 0;
      while (n < limit && units[size_t(j + n)] == units[size_t(i + n)]) ++n;
      if (n > length) {
        length = n;
        distance = i - j;
        if (n == limit) break;
      }
    }
  }
};

// The stream of either form: `put` writes a unit (byte or word) at the end,
// `patch` sets a flag unit's bit.
template <class Put, class Flag, class Ref>
void Pack(const std::vector<uint32_t>& data, int min_len, int max_len, Put put, Flag open_flags, Ref reference) {
  Matcher m(data, min_len, max_len);
  const int end = int(m.units.size());
  int flag_bit = 8;
  size_t flag_at = 0;
  for (int i = kWindow; i < end;) {
    if (flag_bit == 8) {
      flag_at = open_flags();
      flag_bit = 0;
    }
    int length = 0, distance = 0;
    m.Best(i, std::min(max_len, end - i), length, distance);
    if (length >= min_len) {
      reference(length, distance);
      for (int k = 0; k < length; ++k) m.Insert(i + k);
      i += length;
    } else {
      put(flag_at, flag_bit, m.units[size_t(i)]);
      m.Insert(i);
      ++i;
    }
    ++flag_bit;
  }
}

}  // namespace

std::vector<uint8_t> PackBytes(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out(4);
  const uint32_t n = uint32_t(raw.size());
  for (int k = 0; k < 4; ++k) out[size_t(k)] = uint8_t(n >> (8 * k));
  const std::vector<uint32_t> data(raw.begin(), raw.end());
  Pack(
      data, 3, 34,
      [&out](size_t flag_at, int bit, uint32_t v) {
        out[flag_at] = uint8_t(out[flag_at] | 1 << bit);
        out.push_back(uint8_t(v));
      },
      [&out] {
        out.push_back(0);
        return out.size() - 1;
      },
      [&out](int length, int distance) {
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
  Pack(
      data, 2, 33,
      [&out, &word](size_t flag_at, int bit, uint32_t v) {
        out[flag_at] = uint8_t(out[flag_at] | 1 << bit);
        word(v);
      },
      [&out, &word] {
        word(0);
        return out.size() - 2;
      },
      [&word](int length, int distance) { word(uint32_t(length - 2) | uint32_t(distance) << 5); });
  return out;
}

}  // namespace cedardata
