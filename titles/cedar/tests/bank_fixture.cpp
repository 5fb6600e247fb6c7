/*
 * Builds packed program data in the image from a test's lists of items, and fills and reads back
 * video memory. Each table is written as a count, a list of offsets and the packed blocks; the
 * whole is then checked and relocated, in that order, since the check reads offsets. The tagged
 * bytes serve as items that can be recognised.
 */
#include "titles/cedar/tests/bank_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/machine/machine.h"
#include "tools/cedar_data/lz_pack.h"

namespace cedartest {

void InstallProgramData(const std::vector<Table>& tables) {
  uint8_t* data = cedar_image() + kCedarProgramData;
  std::memset(data, 0, kCedarProgramDataBytes);
  for (size_t t = 0; t < tables.size() && t < kCedarRomTables; ++t) {
    uint8_t* table = data + (kCedarRomTableOffsets[t] - kCedarProgramData);
    const uint32_t n = uint32_t(tables[t].size());
    table[2] = uint8_t(n), table[3] = uint8_t(n >> 8);
    uint32_t at = 0;  // from the end of the offsets
    uint8_t* items = table + 4 + 4 * n;
    for (uint32_t k = 0; k < n; ++k) {
      // An entry without an item keeps this -1 and takes no room.
      uint32_t offset = 0xFFFFFFFFu;
      if (tables[t][k]) {
        const Bytes block = cedardata::PackBytes(*tables[t][k]);
        // Offsets count from the end of the offset list, and four zero bytes precede each block:
        // after a 10-byte block at 0 the next is at 14.
        offset = at;
        std::memcpy(items + at + 4, block.data(), block.size());
        at += 4 + uint32_t(block.size());
      }
      for (int i = 0; i < 4; ++i) table[4 + 4 * k + uint32_t(i)] = uint8_t(offset >> (8 * i));
    }
  }
  int table = 0;
  int32_t entry = 0;
  if (const char* why = cedar_rom_fault(data, kCedarProgramDataBytes, &table, &entry)) {
    ADD_FAILURE() << "the fixture's table " << table << ", entry " << entry << ": " << why;
  }
  cedar_rom_relocate(data, cedar_image_addr(kCedarProgramData));
}

// Byte 25 equals byte 1, and every 384 bytes the pattern moves up by one.
Bytes Tagged(uint32_t n, uint8_t tag) {
  Bytes b(n);
  // Rows of 24 bytes that repeat, so that the tables' items pack small.
  for (uint32_t i = 0; i < n; ++i) b[i] = uint8_t(tag ^ ((i % 24) * 9 + i / 384));
  return b;
}

Bytes Vram(int16_t x, int16_t y, int16_t w, int16_t h) {
  std::vector<uint16_t> words(size_t(w) * size_t(h));
  const VramRect r = {x, y, w, h};
  vram_store_image(&r, words.data());
  Bytes b;
  for (uint16_t v : words) b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
  return b;
}

void VramFill(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t byte) {
  std::vector<uint16_t> words(size_t(w) * size_t(h), uint16_t(byte | byte << 8));
  const VramRect r = {x, y, w, h};
  vram_load_image(&r, words.data());
}

}  // namespace cedartest
