// The glyph pages agree with the shell's glyph-size table: every glyph's ink
// lies inside its box, and every glyph with a character shows some.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/graphics/aim_format.h"
#include "tools/glyphpages/glyphpages.h"

namespace {

// Builds each page in memory from the default font, reads it back through the shell's AIM header
// code and compares every cell with GlyphSizeTable. The second test looks at the table alone and
// needs no font.
TEST(GlyphPages, EveryGlyphLiesInsideItsBox) {
  for (int page = 0; page < kGlyphPages; ++page) {
    std::vector<uint8_t> aim;
    std::string err;
    // Stops here on failure, since the header and pixel reads below need a complete image.
    ASSERT_TRUE(glyphpages::BuildPage(glyphpages::kDefaultFont, page, aim, err)) << err;
    const AimHeader h = aimfmt::ReadHeader(aim.data());
    ASSERT_EQ(aimfmt::CheckHeader(h), nullptr);
    EXPECT_EQ(h.format, 5);
    EXPECT_EQ(h.clut_entries, 256);
    const uint8_t* px = aim.data() + aimfmt::kHeaderBytes;
    for (int g = 0; g < 256; ++g) {
      const GlyphSize box = GlyphSizeTable[page][g];
      int ink = 0, outside = 0;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          // Pixel (3, 2) of glyph 17 is in row 16 + 2 and column 16 + 3, at 18 * 256 + 19 = 4627.
          const uint8_t v = px[size_t((g / 16) * 16 + y) * 256 + size_t((g % 16) * 16 + x)];
          if (v == 0) continue;
          ++ink;
          outside += x >= box.width || y >= box.height;
        }
      }
      EXPECT_EQ(outside, 0) << "page " << page << " glyph " << g;
      // Glyphs without a box are exempt because BuildPage skips them.
      if (glyphpages::CharOf(page, g) != 0 && box.width > 0) {
        EXPECT_GT(ink, 0) << "page " << page << " glyph " << g;
      }
    }
  }
}

TEST(GlyphPages, TheTableKeepsItsFixedSizes) {
  // Each entry is page, glyph, width, height.
  const int fixed[][4] = {{0, 1, 13, 10}, {0, 2, 3, 15}, {0, 34, 12, 15}, {0, 35, 9, 15}, {0, 36, 10, 15},
                          {0, 18, 6, 14}, {1, 0, 12, 16}, {1, 6, 8, 16}, {1, 11, 11, 8}, {1, 12, 13, 14}};
  for (auto f : fixed) {
    EXPECT_EQ(GlyphSizeTable[f[0]][f[1]].width, f[2]) << f[0] << ":" << f[1];
    EXPECT_EQ(GlyphSizeTable[f[0]][f[1]].height, f[3]) << f[0] << ":" << f[1];
  }
  for (int g = 0; g < 256; ++g) {
    EXPECT_GE(GlyphSizeTable[0][g].width, 3);
    EXPECT_LE(GlyphSizeTable[0][g].width, 16);
    EXPECT_GE(GlyphSizeTable[0][g].height, 2);
    EXPECT_LE(GlyphSizeTable[0][g].height, 16);
    // Page 1 has symbols only for glyphs 0-12.
    if (g > 12) {
      EXPECT_EQ(GlyphSizeTable[1][g].width, 0);
    }
  }
}

}  // namespace
