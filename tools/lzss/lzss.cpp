/*
 * Turns units into literals and back references, taking the longest match found at each place
 * without looking ahead. Parse() asks the Matcher for a match, writes one token and then enters
 * each unit it passed, so that later places can refer to them.
 */
#include "tools/lzss/lzss.h"

#include <algorithm>

namespace lzss {
namespace {

// Bounds the time spent on repetitive data; a longer match beyond this many candidates is missed,
// but the tokens stay correct.
constexpr int kChain = 96;  // candidates tried a position

// Earlier places by the hash of their first `key` units, the preamble's
// zeros included.
struct Matcher {
  std::vector<uint32_t> units;  // the preamble, then the data
  int window, key;
  // `head` has the latest place for each hash and `prev` the one before it with the same hash; -1
  // ends the chain.
  std::vector<int> head, prev;

  Matcher(const std::vector<uint32_t>& data, const Form& form)
      : units(form.zero_preamble ? size_t(form.window) : 0u, 0),
        window(form.window),
        key(form.min_length),
        head(1 << 16, -1) {
    units.insert(units.end(), data.begin(), data.end());
    prev.assign(units.size(), -1);
  }
  uint32_t Hash(int i) const {
    uint32_t h = 2166136261u;
    for (int k = 0; k < key; ++k) {
      // Past the end 0x10000 is hashed, a value no 16-bit unit has.
      h = (h ^ (size_t(i + k) < units.size() ? units[size_t(i + k)] : 0x10000u)) * 16777619u;
    }
    return h & 0xffff;
  }
  void Insert(int i) {
    const uint32_t h = Hash(i);
    prev[size_t(i)] = head[h];
    head[h] = i;
  }
  // The longest match at i of at most `limit` units: its length and distance.
  void Best(int i, int limit, int& length, int& distance) const {
    length = 0;
    distance = 0;
    int tries = 0;
    // Chains run from near to far, so the first place outside the window ends the search.
    for (int j = head[Hash(i)]; j >= 0 && i - j <= window && tries < kChain; j = prev[size_t(j)], ++tries) {
      // The match may run past i into itself: a run of equal units becomes a reference of distance
      // 1.
      int n = 0;
      while (n < limit && units[size_t(j + n)] == units[size_t(i + n)]) ++n;
      // Only a longer match replaces the best, so the nearest wins a tie.
      if (n > length) {
        length = n;
        distance = i - j;
        if (n == limit) break;
      }
    }
  }
};

}  // namespace

std::vector<Token> Parse(const std::vector<uint32_t>& data, const Form& form) {
  Matcher m(data, form);
  const int start = form.zero_preamble ? form.window : 0;
  for (int i = 0; i < start; ++i) m.Insert(i);
  const int end = int(m.units.size());
  std::vector<Token> tokens;
  for (int i = start; i < end;) {
    int length = 0, distance = 0;
    m.Best(i, std::min(form.max_length, end - i), length, distance);
    if (length >= form.min_length) {
      tokens.push_back(Token{false, 0, length, distance});
      for (int k = 0; k < length; ++k) m.Insert(i + k);
      i += length;
    } else {
      tokens.push_back(Token{true, m.units[size_t(i)]});
      m.Insert(i);
      ++i;
    }
  }
  return tokens;
}

}  // namespace lzss
