/*
 * Keeps the score lists one decimal digit per byte, highest digit first, picks a list from two
 * switch bits and recognises a list's closing entry.
 */
#include "titles/larch/data/extends.h"

#include <iterator>

namespace {

// 20,000 then every 70,000; 30,000 and 100,000, then every 100,000;
// 50,000 and 200,000; 100,000 alone. The stop entry is 99999999.
constexpr uint8_t kTable0[][8] = {{0, 0, 0, 2, 0, 0, 0, 0}, {0, 0, 0, 7, 0, 0, 0, 0}, {0, 0, 1, 4, 0, 0, 0, 0},
                                  {0, 0, 2, 1, 0, 0, 0, 0}, {0, 0, 2, 8, 0, 0, 0, 0}, {9, 9, 9, 9, 9, 9, 9, 9}};
constexpr uint8_t kTable1[][8] = {{0, 0, 0, 3, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 2, 0, 0, 0, 0, 0},
                                  {0, 0, 3, 0, 0, 0, 0, 0}, {9, 9, 9, 9, 9, 9, 9, 9}};
constexpr uint8_t kTable2[][8] = {{0, 0, 0, 5, 0, 0, 0, 0}, {0, 0, 2, 0, 0, 0, 0, 0}, {9, 9, 9, 9, 9, 9, 9, 9}};
constexpr uint8_t kTable3[][8] = {{0, 0, 1, 0, 0, 0, 0, 0}, {9, 9, 9, 9, 9, 9, 9, 9}};

}  // namespace

// The row order is the index larch_extend_table computes, so moving a row changes what the
// switches select.
const LarchExtendTable kLarchExtends[kLarchExtendTables] = {
    {kTable0, int32_t(std::size(kTable0))},
    {kTable1, int32_t(std::size(kTable1))},
    {kTable2, int32_t(std::size(kTable2))},
    {kTable3, int32_t(std::size(kTable3))},
};

// The bits count inverted: 0xFF gives table 0, 0xFE table 1, 0xFC table 3; the mask keeps the
// index in range.
const LarchExtendTable& larch_extend_table(uint8_t switches_a) { return kLarchExtends[uint8_t(~switches_a) & 3]; }


bool larch_extend_is_stop(const uint8_t* entry) {
  for (const LarchExtendTable& t : kLarchExtends) {
    // Compares addresses, not digits, so a copy of 99999999 held elsewhere does not match.
    if (entry == t.scores[t.entries - 1]) return true;
  }
  return false;
}
