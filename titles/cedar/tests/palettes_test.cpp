// The palette loads (counts of 0 and below, a load running into the next
// group, loads that would fall outside palette memory), the plane clears
// and the hexadecimal cells.
#include <gtest/gtest.h>

#include <vector>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/graphics/palettes.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

// A word that still reads 0xeeee after a load was not written, since the source holds 0x1000 to
// 0x13ff and never that value.
class Palettes : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    // 64 palettes of colours that tell their place, in pool A's records.
    for (uint32_t i = 0; i < 64 * 16; ++i) wr16(source_ + 2 * i, 0x1000 + i);
    // The fill starts 32 bytes before palette memory and ends 32 bytes after its fourth group, so
    // a palette's worth of words on either side shows a load that strays.
    for (uint32_t i = 0; i < 4 * kCedarPaletteGroupBytes + 64; i += 2) wr16(cedar_image_addr(kCedarPaletteMemory - 32 + i), 0xeeee);
    cedar_cpu.a0 = source_;
  }
  // The colour word w of palette p of group g.
  static uint32_t Colour(int g, int p, int w) {
    // The sum is signed so that w may be -1, the word before a palette: group 2, palette 4, w -1
    // is byte 2048 + 128 - 2 = 2174, the end of palette 3.
    return rd16(cedar_image_addr(uint32_t(int32_t(kCedarPaletteMemory) + 1024 * g + 32 * p + 2 * w)));
  }
  static uint32_t Mask() { return rd16(cedar_wram(kWrPaletteChanged)); }
  const uint32_t source_ = cedar_pool_object(kPoolA, 0);
};

TEST_F(Palettes, ALoadCopiesItsPalettesAndMarksOnlyItsGroup) {
  struct Case {
    const char* what;
    CedarRoutine load;
    int16_t d0, d1;
    int group, first, words;  // words copied from the first palette on
  };
  const Case cases[] = {
      {"group 3 whole", cedar_pal_load_group3, 0, 0, 3, 0, 32 * 16},
      {"part 0 of 2 at 5", cedar_pal_load_part0, 2, 5, 0, 5, 32},
      {"g2 at 4, 1", cedar_pal_load_g2_at4, 1, 0, 2, 4, 16},
      {"a count of 0: one pass", cedar_pal_load_g0_at23, 0, 0, 0, 23, 4},
      {"a count below 0: one pass", cedar_pal_load_part3, -3, 7, 3, 7, 4},
      {"part 1 from 31 into group 2", cedar_pal_load_part1, 2, 31, 1, 31, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The set-up runs again to lay the 0xeeee fill anew; colours copied by the case before could
    // otherwise pass for this one's.
    SetUp();
    // The cast leaves the high half of d0 at 0: -3 goes in as 0x0000fffd, so the load can see a
    // count below 0 only in the signed low word.
    cedar_cpu.d0 = uint16_t(c.d0);
    cedar_cpu.d1 = uint16_t(c.d1);
    c.load();
    // The mask has one bit even when the copy runs on: two palettes from 31 of group 1 fill
    // palette 0 of group 2 as well, yet the mask is 2 and not 6.
    EXPECT_EQ(Mask(), 1u << c.group);
    EXPECT_EQ(Colour(c.group, c.first, 0), 0x1000u);
    EXPECT_EQ(Colour(c.group, c.first, c.words - 1), 0x1000u + uint32_t(c.words) - 1);
    // The word after the last one copied keeps the fill. One pass writes 4 words, so after a count
    // of 0 words 0 to 3 of palette 23 are new and word 4 is not.
    EXPECT_EQ(Colour(c.group, c.first, c.words), 0xeeeeu);
    EXPECT_EQ(Colour(c.group, c.first, -1), 0xeeeeu);
    EXPECT_EQ(cedar_cpu.a0, source_);
  }
}

TEST_F(Palettes, ALoadWritesNothingOutsidePaletteMemory) {
  struct Case {
    const char* what;
    CedarRoutine load;
    int16_t d0, d1;
    int last_group, last_palette;  // the last palette written
  };
  // Two palettes from 31 of group 3 end one past the memory, two from -1 start one before it, and
  // 200 from group 3's first leave 168 over. The part that fits must still be copied.
  for (const Case& c : {Case{"group 3 from 31, 2", cedar_pal_load_part3, 2, 31, 3, 31},
                        Case{"group 0 from -1, 2", cedar_pal_load_part0, 2, -1, 0, 0},
                        Case{"group 3 from 0, 200", cedar_pal_load_part3, 200, 0, 3, 31}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    cedar_cpu.d0 = uint16_t(c.d0);
    cedar_cpu.d1 = uint16_t(c.d1);
    c.load();
    // One message covers the whole load, however many palettes fall outside.
    EXPECT_EQ(Said(), 1u);
    EXPECT_NE(Colour(c.last_group, c.last_palette, 15), 0xeeeeu);
    // The words on either side of palette memory are untouched.
    EXPECT_EQ(rd16(cedar_image_addr(kCedarPaletteMemory - 2)), 0xeeeeu);
    EXPECT_EQ(rd16(cedar_image_addr(kCedarPaletteMemory + 4 * kCedarPaletteGroupBytes)), 0xeeeeu);
  }
}

TEST_F(Palettes, ThePlaneClearsCoverTheirBlocksAndWrapByTheirPages) {
  struct Case {
    const char* what;
    CedarRoutine clear;
    // d1 packs the height in its high half and the width in its low half. Sizes are cut to whole
    // blocks with at least one: on the first plane 8 wide and 40 high is one block by two, and a
    // block there has 4 cells.
    uint32_t d0, d1;
    uint32_t base, cells;  // cells cleared
    uint16_t code;
  };
  const Case cases[] = {
      {"first plane, 8 x 40", cedar_plane1_clear_area, 0, 40u << 16 | 8, 0x28000, 2 * 4, 0x5000},
      {"first plane screen", cedar_plane1_clear_screen, 0, 0, 0x28000, 24 * 16 * 4, 0x5000},
      {"second plane, 48 x 16", cedar_plane2_clear_area, 0, 16u << 16 | 48, 0x2c000, 3, 0},
      {"second plane screen", cedar_plane2_clear_screen, 0, 0, 0x2c000, 24 * 16, 0},
      {"third plane, 10 x 10", cedar_plane3_clear_area, 0, 10u << 16 | 10, 0x30000, 1, 0},
      {"third plane screen", cedar_plane3_clear_screen, 0, 0, 0x30000, 15 * 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fill covers the three planes, 0x4000 bytes each from 0x28000, with a value that is
    // neither clear code.
    for (uint32_t i = 0; i < 0xc000; i += 2) wr16(cedar_wram(0x28000 + i), 0x7777);
    CedarCpuState& r = cedar_cpu;
    r.d0 = c.d0;
    r.d1 = c.d1;
    r.d2 = 0x2222;
    r.a0 = 0xa0a0;
    c.clear();
    EXPECT_EQ(r.d1, c.d1);
    EXPECT_EQ(r.d2, 0x2222u);
    EXPECT_EQ(r.a0, 0xa0a0u);
    uint32_t cleared = 0;
    // A cell is two words, the code and then 0; both must match, so a half-written cell is not
    // counted.
    for (uint32_t i = 0; i < 0x4000; i += 4) {
      if (rd16(cedar_wram(c.base + i)) == c.code && rd16(cedar_wram(c.base + i + 2)) == 0) ++cleared;
    }
    EXPECT_EQ(cleared, c.cells);
  }
  // On the first plane x 0x1f8 is on the second page; the next block, x
  // 0x208, on the first again.
  for (uint32_t i = 0; i < 0x4000; i += 2) wr16(cedar_wram(0x28000 + i), 0x7777);
  cedar_cpu.d0 = 0x1f8;
  cedar_cpu.d1 = 16u << 16 | 32;
  cedar_plane1_clear_area();
  // Cells are 8 pixels wide and pages 256: 0x1f8 is column 63, so column 31 of the second page, 31
  // * 4 = 0x7c. 0x208 wraps at 512 to column 1, offset 4.
  EXPECT_EQ(rd16(cedar_wram(0x28000 + 0x2000 + 0x7c)), 0x5000u);
  EXPECT_EQ(rd16(cedar_wram(0x28000 + 0x04)), 0x5000u);
  cedar_cpu.d0 = 0x1f8;
  cedar_plane1_cell_offset();
  EXPECT_EQ(cedar_cpu.d1, 0x2000u + 0x7cu);
}

TEST_F(Palettes, TheHexCellsWriteTwoDigitsAByte) {
  const uint32_t at = cedar_pool_object(kPoolB, 0);
  cedar_cpu.a0 = at;
  cedar_cpu.d0 = 0x5678abcd;
  cedar_cpu.d1 = 0x30;
  cedar_hex_cells();
  std::vector<uint32_t> cells;
  for (uint32_t i = 0; i < 16; i += 2) cells.push_back(rd16(at + i));
  // Only the low word abcd shows: a gives 0x30 + 0xa = 0x3a, b gives 0x3b under 0x4800, and a pair
  // of 0 digits stands before each byte's pair.
  EXPECT_EQ(cells, (std::vector<uint32_t>{0x30, 0x4830, 0x3a, 0x483b, 0x30, 0x4830, 0x3c, 0x483d}));
  // a0 is left behind the last cell, so a following call would carry on from there.
  EXPECT_EQ(cedar_cpu.a0, at + 16);
  EXPECT_EQ(cedar_cpu.d0, 0x5678abcdu);
}

}  // namespace
