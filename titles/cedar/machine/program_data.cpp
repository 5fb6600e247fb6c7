// The program data image's seven tables: their check against the data
// read from the disc, and their relocation into item addresses.
#include <cstdint>

#include "platform/byte_order.h"
#include "titles/cedar/graphics/lz.h"
#include "titles/cedar/machine/machine.h"

namespace {

using pf::Le16;
using pf::Le32;
using pf::PutLe32;

uint32_t TableStart(int t) { return kCedarRomTableOffsets[t] - kCedarProgramData; }
// A table's entries run at most up to the next table.
uint32_t TableLimit(int t, uint32_t bytes) {
  const uint32_t next = t + 1 < kCedarRomTables ? TableStart(t + 1) : kCedarProgramDataBytes;
  return next < bytes ? next : bytes;
}
// Where trial unpacks go: as large as the largest item's buffer.
constexpr uint32_t LargestItem() {
  uint32_t most = 0;
  for (uint32_t c : kCedarRomItemCapacity) most = c > most ? c : most;
  return most;
}
uint8_t g_trial[LargestItem()];

}  // namespace

const char* cedar_rom_fault(const uint8_t* data, uint32_t bytes, int* table, int32_t* entry) {
  if (bytes > kCedarProgramDataBytes) bytes = kCedarProgramDataBytes;
  for (int t = 0; t < kCedarRomTables; ++t) {
    *table = t;
    *entry = -1;
    const uint32_t start = TableStart(t);
    const uint32_t limit = TableLimit(t, bytes);
    if (uint64_t(start) + 4 > limit) return "its header lies past the program data";
    const uint32_t n = Le16(data + start + 2);
    const uint64_t items = uint64_t(start) + 4 + 4 * uint64_t(n);
    if (items > limit) return "its entry count runs past the table's room";
    for (uint32_t k = 0; k < n; ++k) {
      const uint32_t o = Le32(data + start + 4 + 4 * k);
      if (t == kCedarRomTableNoItem && o == 0xFFFFFFFFu) continue;
      *entry = int32_t(k);
      if (items + o >= bytes) return "the entry's item lies past the program data";
      // The block follows the item's unused first word; it must unpack into
      // its buffer from the bytes there are.
      const uint64_t block = items + o + 4;
      if (block >= bytes) return "the entry's packed block lies past the program data";
      if (const char* why = cedar_lz_unpack(data + block, uint32_t(bytes - block), g_trial, kCedarRomItemCapacity[t])) {
        return why;
      }
    }
  }
  return nullptr;
}

void cedar_rom_relocate(uint8_t* data, uint32_t base) {
  for (int t = 0; t < kCedarRomTables; ++t) {
    uint8_t* table = data + TableStart(t);
    const uint32_t n = Le16(table + 2);
    const uint32_t items = base + TableStart(t) + 4 + 4 * n;
    for (uint32_t k = 0; k < n; ++k) {
      uint8_t* e = table + 4 + 4 * k;
      const uint32_t o = Le32(e);
      if (t == kCedarRomTableNoItem && o == 0xFFFFFFFFu) continue;
      PutLe32(e, items + o);
    }
  }
}

