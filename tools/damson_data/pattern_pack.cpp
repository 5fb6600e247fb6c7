/*
 * Packs 16-bit words into literals and back references, up to sixteen items under each flag word.
 * PatternStream greedily takes the longest match it finds at each position, with hash chains of
 * word pairs giving the candidates, and Writer lays the items out. Offset 0 stands for a run of
 * zeros.
 */
#include "tools/damson_data/pattern_pack.h"

#include <algorithm>
#include <array>

namespace damson_data {
namespace {

constexpr uint32_t kWindow = 2047;
constexpr uint32_t kLongest = 65535;
constexpr uint32_t kShortForm = 31;  // the longest length of the one-word form
constexpr int kChainSteps = 128;     // candidates looked at a position
constexpr uint32_t kHashBits = 14;

uint32_t Hash(uint16_t a, uint16_t b) { return (uint32_t(a) * 40503u ^ uint32_t(b) * 2654435761u) >> (32 - kHashBits); }

// Collects items under their flag words.
struct Writer {
  std::vector<uint16_t> out;
  size_t flag_at = 0;
  int items = 16;
  void Item(bool reference) {
    if (items == 16) {
      flag_at = out.size();
      out.push_back(0);
      items = 0;
    }
    // The first item takes the top bit. An index is kept, not a pointer, because out may
    // reallocate as it grows.
    if (reference) out[flag_at] = uint16_t(out[flag_at] | 0x8000u >> items);
    ++items;
  }
  void Literal(uint16_t w) {
    Item(false);
    out.push_back(w);
  }
  void Reference(uint32_t offset, uint32_t length) {
    Item(true);
    // Length 5 at offset 3 packs to 5 << 11 | 3 = 0x2803; the long form's first word has its top
    // five bits clear.
    if (length >= 1 && length <= kShortForm) {
      out.push_back(uint16_t(length << 11 | offset));
    } else {
      out.push_back(uint16_t(offset));
      out.push_back(uint16_t(length));
    }
  }
};

}  // namespace

std::vector<uint16_t> PatternStream(const std::vector<uint16_t>& words) {
  const uint32_t n = uint32_t(words.size());
  std::vector<int32_t> head(size_t(1) << kHashBits, -1), prev(n, -1);
  auto insert = [&](uint32_t i) {
    if (i + 1 >= n) return;
    const uint32_t h = Hash(words[i], words[i + 1]);
    prev[i] = head[h];
    head[h] = int32_t(i);
  };
  Writer w;
  uint32_t i = 0;
  while (i < n) {
    const uint32_t limit = std::min(kLongest, n - i);
    uint32_t zeros = 0;
    while (zeros < limit && words[i + zeros] == 0) ++zeros;
    uint32_t best = zeros, best_offset = 0;
    if (i + 1 < n) {
      int32_t j = head[Hash(words[i], words[i + 1])];
      for (int step = 0; j >= 0 && step < kChainSteps && i - uint32_t(j) <= kWindow; ++step, j = prev[size_t(j)]) {
        // A match may run on past i, so a reader must copy forward, word by word.
        uint32_t len = 0;
        while (len < limit && words[uint32_t(j) + len] == words[i + len]) ++len;
        if (len > best) best = len, best_offset = i - uint32_t(j);
        if (best == limit) break;
      }
    }
    if (best < 2) {
      w.Literal(words[i]);
      insert(i++);
      continue;
    }
    w.Reference(best_offset, best);
    // Covered positions join the chains too, so later matches can start inside this one.
    for (uint32_t k = 0; k < best; ++k) insert(i++);
  }
  w.Reference(0, 0);  // the end mark: two zero words
  return w.out;
}

}  // namespace damson_data
