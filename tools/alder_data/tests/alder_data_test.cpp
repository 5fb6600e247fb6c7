#include "tools/alder_data/alder_data.h"

#include <gtest/gtest.h>

#include "platform/byte_order.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/large_enemies/large_enemy_looks.h"

namespace {

using alder_data::Page;

Page Numbered() {
  Page p(256 * 256);
  for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t((i * 7 + i / 256) & 15);
  return p;
}

// File offset of a pixel pair as the loader's conversion reads it back.
TEST(AlderDataPages, PackedTilesLandWhereTheLoaderPutsThem) {
  const Page p = Numbered();
  const std::vector<uint8_t> f16 = alder_data::PackPage16(p), f32 = alder_data::PackPage32(p);
  ASSERT_EQ(f16.size(), 0x8000u);
  ASSERT_EQ(f32.size(), 0x8000u);
  for (int t : {0, 1, 17, 255})
    for (int r : {0, 15})
      for (int b : {0, 7}) {
        const size_t page_byte = size_t((t / 16) * 16 + r) * 128 + (t % 16) * 8 + b;
        EXPECT_EQ(f16[size_t(t) * 128 + r * 8 + b], uint8_t(p[2 * page_byte] | p[2 * page_byte + 1] << 4));
      }
  for (int t : {0, 9, 63})
    for (int r : {0, 31})
      for (int b : {0, 15}) {
        const size_t page_byte = size_t((t / 8) * 32 + r) * 128 + (t % 8) * 16 + b;
        EXPECT_EQ(f32[size_t(t) * 512 + r * 16 + b], uint8_t(p[2 * page_byte] | p[2 * page_byte + 1] << 4));
      }
  EXPECT_EQ(alder_data::UnpackPage16(f16.data()), p);
}

TEST(AlderDataPages, TextCharactersSitAtTheirCodes) {
  const Page p0 = alder_data::ScrollPage(0);
  // 'A' = 0x41: cell 0x20 (column 0, row 2), bottom half; ink in its left 8 columns only.
  int ink = 0, right = 0;
  for (int y = 40; y < 48; ++y)
    for (int x = 0; x < 16; ++x) {
      if (p0[size_t(y) * 256 + x] == 1) (x < 8 ? ink : right) += 1;
    }
  EXPECT_GT(ink, 10);
  EXPECT_EQ(right, 0);
  // A tile of a later page shows its page number in its label colour.
  const Page p9 = alder_data::ScrollPage(9);
  int label = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) label += p9[size_t(y) * 256 + x] == 2;
  EXPECT_GT(label, 10);
}

uint32_t Be32(const std::vector<uint8_t>& im, uint32_t at) { return pf::Be32(&im.at(at)); }
uint16_t Be16(const std::vector<uint8_t>& im, uint32_t at) { return pf::Be16(&im.at(at)); }

TEST(AlderDataImage, PalettesAndPatternsFromTheSources) {
  std::vector<uint8_t> im;
  std::string err;
  ASSERT_TRUE(alder_data::BuildProgramImage("2 3 123 456 789 abc def 000 111 222 333 444 555 666 777 888 999\n",
                                            "5 0x1101 1 2 3 4  0x0100 -16 -16  0x0101 16 0\n", im, err))
      << err;
  ASSERT_EQ(im.size(), alder::kImageBytes);
  const uint32_t block2 = Be32(im, alder::kEntryPaletteTable + 8) - alder::kImageBase;
  EXPECT_EQ(Be16(im, block2 + 3 * 32 + 0), 0x123);
  EXPECT_EQ(Be16(im, block2 + 3 * 32 + 28), 0x999);
  const uint32_t table = Be32(im, alder::kPatternTableLong) - alder::kImageBase;
  const uint32_t rec = Be32(im, table + 5 * 4) - alder::kImageBase;
  EXPECT_EQ(Be16(im, rec), 2);           // pieces
  EXPECT_EQ(Be16(im, rec + 4), 0x1101);  // attribute
  EXPECT_EQ(Be16(im, rec + 10), 1);      // hit box from +0xa for format 0
  EXPECT_EQ(Be16(im, rec + 20), 0x0100);
  EXPECT_EQ(Be16(im, rec + 22), 0x0101);
  const uint32_t offs = Be32(im, rec + 6) - alder::kImageBase;
  EXPECT_EQ(int16_t(Be16(im, offs)), -16);
  EXPECT_EQ(int16_t(Be16(im, offs + 6)), 0);
  // Pattern numbers without a record point at an empty one.
  EXPECT_EQ(Be16(im, Be32(im, table + 4) - alder::kImageBase), 0);

  const std::vector<uint8_t> rom = alder_data::RomFile(im);
  EXPECT_EQ(rom[0], im[1]);
  EXPECT_EQ(rom[1], im[0]);

  EXPECT_FALSE(alder_data::BuildProgramImage("7 0 000\n", "", im, err));
  EXPECT_FALSE(alder_data::BuildProgramImage("0 0 000 fff\n", "", im, err));
  EXPECT_FALSE(alder_data::BuildProgramImage("0 0 000 000 000 000 000 000 000 000 000 000 000 000 000 000 000\n",
                                             std::to_string(alder::kPatternCount) + " 0 0 0 0 0\n", im, err));
}

// The screen data: stage map pages column after column, palette sets in
// blocks of 1024 bytes; every entry and colour tells where it came from, and
// no two colours of the sets are alike.
TEST(AlderDataImage, ScreenDataShowsWhereItCameFrom) {
  std::vector<uint8_t> im;
  std::string err;
  ASSERT_TRUE(
      alder_data::BuildProgramImage("0 0 000 111 222 333 444 555 666 777 888 999 aaa bbb ccc ddd eee\n", "", im, err))
      << err;
  const uint32_t l2 = Be32(im, alder::kLayer2Pages) - alder::kImageBase;
  const uint32_t l3 = Be32(im, alder::kLayer3Pages) - alder::kImageBase;
  // Page 0x70, column 9, row 4 of layer 2; page 0x10, column 5, row 6 of layer 3.
  const uint32_t e2 = l2 + 0x70 * 1024 + (9 * 16 + 4) * 4, e3 = l3 + 0x10 * 256 + (5 * 8 + 6) * 4;
  EXPECT_EQ(Be16(im, e2), (1 + 0x70 % 47) << 8 | 4 << 4 | 9);
  EXPECT_EQ(Be16(im, e2 + 2), 0x70 << 7 | (0x70 & 31));
  EXPECT_EQ(Be16(im, e3), (1 + 0x10 % 23) << 6 | 6 << 3 | 5);
  EXPECT_EQ(Be16(im, e3 + 2), 0x10 << 7 | 0x10);
  const uint32_t sets[4] = {alder::kPaletteSetA, alder::kPaletteSetB, alder::kPaletteSetC, alder::kPaletteSetD};
  std::vector<bool> seen(65536);
  for (int s = 0; s < 4; ++s) {
    const uint32_t at = Be32(im, sets[s]) - alder::kImageBase;
    for (int b = 0; b < alder_data::kPaletteSetBlocks; ++b)
      for (int i = 0; i < 512; ++i) {
        const uint16_t c = Be16(im, at + uint32_t(b) * 1024 + 2 * uint32_t(i));
        ASSERT_EQ(c, alder_data::CoordinateColour(s, b, i));
        ASSERT_FALSE(seen[c]) << s << " " << b << " " << i;
        seen[c] = true;
      }
  }
  // Set A's first block is stored at full brightness, set D's later ones darker.
  EXPECT_EQ(alder_data::CoordinateColour(0, 0, 5) >> 12, 15);
  EXPECT_EQ(alder_data::CoordinateColour(3, 23, 5) >> 12, 1);
  const uint32_t boxes = Be32(im, alder::kBoxNumberTable) - alder::kImageBase;
  for (uint32_t n = 0; n < alder::kPatternCount; ++n) ASSERT_EQ(im[boxes + n], 0);
}

}  // namespace

namespace {

// The large enemies' pictures: every line builds, a picture's attachment
// points lie behind its record's header, and its tiles are drawn.
TEST(AlderDataImage, LargeEnemyPicturesCarryTheirAttachmentPoints) {
  std::vector<uint8_t> im;
  std::string err;
  ASSERT_TRUE(alder_data::BuildProgramImage("0 0 000 111 222 333 444 555 666 777 888 999 aaa bbb ccc ddd eee\n",
                                            alder_data::LargeEnemyPatternsText(), im, err))
      << err;
  const uint32_t table = Be32(im, alder::kPatternTableLong) - alder::kImageBase;
  // The train's engine: four pairs (eight words) behind its 20-byte header.
  const uint32_t engine = Be32(im, table + 4 * alder_large::kTrainEngine) - alder::kImageBase;
  EXPECT_EQ(Be16(im, engine), 1u);
  EXPECT_EQ(Be16(im, engine + 18), 4u);
  EXPECT_EQ(int16_t(Be16(im, engine + 20)), -32);
  EXPECT_EQ(int16_t(Be16(im, engine + 22)), -24);
  const uint32_t tile = Be16(im, engine + 20 + 16);
  alder_data::Page page;
  ASSERT_TRUE(alder_data::LargeEnemyPage(int(tile >> 8), page));
  int drawn = 0;
  for (uint8_t v : page) drawn += v != 15;
  EXPECT_GT(drawn, 1000);
  // Every number of a role names a record of its own look.
  for (uint32_t f = 0; f < 25; ++f) EXPECT_NE(Be32(im, table + 4 * (alder_large::kExplosionFrames + f)), 0u);
  // The pages hold every look: the last one drawn has its record too.
  EXPECT_NE(Be32(im, table + 4 * (alder_large::kS7Flame + 3)), 0u);
  EXPECT_FALSE(alder_data::BuildProgramImage("0 0 000 000 000 000 000 000 000 000 000 000 000 000 000 000 000\n",
                                             "600 0 0 0 0 0 @1 0x100 0 0\n", im, err));
  EXPECT_FALSE(alder_data::BuildProgramImage("0 0 000 000 000 000 000 000 000 000 000 000 000 000 000 000 000\n",
                                             "600 f2 0 0 0 0 0 @1,2 0x100 0 0\n", im, err));
}

}  // namespace
