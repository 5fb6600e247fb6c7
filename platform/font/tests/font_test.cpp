// The system font library: metrics of a Latin and a Japanese character,
// glyph images with their pen position and clip, the alternative character,
// the module's memory callbacks and bad handles.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/font.h"

namespace {

int g_allocs = 0;
void* Alloc(void*, SceSize size) {
  ++g_allocs;
  return ::operator new(size);
}
void Free(void*, void* p) {
  --g_allocs;
  ::operator delete(p);
}

class Font : public testing::Test {
 protected:
  void SetUp() override {
    SceFontNewLibParams params{};
    params.numFonts = 1;
    params.allocFunc = Alloc;
    params.freeFunc = Free;
    SceInt32 err = -1;
    lib_ = sceFontNewLib(&params, &err);
    ASSERT_NE(lib_, nullptr);
    ASSERT_EQ(err, 0);
    SceFontStyle style{};
    style.fontH = 10.125f;
    int index = sceFontFindOptimumFont(lib_, &style, &err);
    ASSERT_GE(index, 0);
    font_ = sceFontOpen(lib_, index, 0, &err);
    ASSERT_NE(font_, nullptr) << "error " << std::hex << err;
  }
  void TearDown() override {
    EXPECT_EQ(sceFontClose(font_), 0);
    EXPECT_EQ(sceFontDoneLib(lib_), 0);
    EXPECT_EQ(g_allocs, 0);  // what the library took from the module, it gave back
  }
  SceFontCharInfo Info(unsigned code) {
    SceFontCharInfo ci{};
    EXPECT_EQ(sceFontGetCharInfo(font_, code, &ci), 0);
    return ci;
  }
  SceFontLibHandle lib_ = nullptr;
  SceFontHandle font_ = nullptr;
};

// A 64 x 32 8-bit image in module memory, with a guard row after it.
struct Image {
  Image() : pixels(new uint8_t[64 * 33]) { std::memset(pixels, 0, 64 * 33); }
  SceFontGlyphImage At(int x, int y) const {
    return SceFontGlyphImage{SCE_FONT_PIXELFORMAT_8, x * 64, y * 64, 64, 32, 64, 0, pixels};
  }
  int Inked(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pixels[y * 64 + x] != 0;
    return n;
  }
  uint8_t* pixels;
};

TEST_F(Font, LatinAndJapaneseMetricsArePlausibleAndStable) {
  SceFontInfo fi;
  ASSERT_EQ(sceFontGetFontInfo(font_, &fi), 0);
  EXPECT_GE(fi.maxGlyphHeight, 15);
  EXPECT_LE(fi.maxGlyphHeight, 18);
  EXPECT_GT(fi.maxGlyphAscenderI, 12 * 64);
  EXPECT_LT(fi.maxGlyphAscenderI, 16 * 64);

  SceFontCharInfo a = Info('A');
  EXPECT_EQ(a.sfp26AdvanceH, 8 * 64);  // half width
  EXPECT_GE(a.bitmapWidth, 5u);
  EXPECT_LE(a.bitmapWidth, 9u);
  EXPECT_GE(a.bitmapHeight, 9u);
  EXPECT_LE(a.bitmapHeight, 13u);
  EXPECT_GE(a.bitmapTop, int(a.bitmapHeight) - 1);  // stands on the baseline
  SceFontCharInfo g = Info('g');
  EXPECT_LT(g.bitmapTop, int(g.bitmapHeight));  // hangs below it

  SceFontCharInfo nichi = Info(0x65E5);  // the kanji for "day"
  EXPECT_EQ(nichi.sfp26AdvanceH, 16 * 64);  // full width
  EXPECT_GE(nichi.bitmapWidth, 9u);
  EXPECT_LE(nichi.bitmapWidth, 15u);
  EXPECT_GE(nichi.bitmapHeight, 12u);
  EXPECT_LE(nichi.bitmapHeight, 16u);

  // The same answers every time, and the same pixels.
  Image one, two;
  SceFontGlyphImage i1 = one.At(3, 2), i2 = two.At(3, 2);
  ASSERT_EQ(sceFontGetCharGlyphImage(font_, 0x65E5, &i1), 0);
  SceFontCharInfo again = Info(0x65E5);
  EXPECT_EQ(std::memcmp(&again, &nichi, sizeof nichi), 0);
  ASSERT_EQ(sceFontGetCharGlyphImage(font_, 0x65E5, &i2), 0);
  EXPECT_EQ(std::memcmp(one.pixels, two.pixels, 64 * 32), 0);
}

TEST_F(Font, AGlyphLandsAtItsPenPositionInsideItsClip) {
  SceFontCharInfo ci = Info('M');
  Image img;
  SceFontGlyphImage gi = img.At(10, 4);
  ASSERT_EQ(sceFontGetCharGlyphImage(font_, 'M', &gi), 0);
  int w = int(ci.bitmapWidth), h = int(ci.bitmapHeight);
  EXPECT_GT(img.Inked(10, 4, 10 + w, 4 + h), w * h / 4);
  EXPECT_EQ(img.Inked(0, 0, 64, 32) - img.Inked(10, 4, 10 + w, 4 + h), 0);  // nothing outside its bitmap

  // Clipped to its left half; and placed across the image's edge, cut there.
  Image half;
  gi = half.At(10, 4);
  ASSERT_EQ(sceFontGetCharGlyphImage_Clip(font_, 'M', &gi, 0, 0, 10 + w / 2, 32), 0);
  EXPECT_EQ(half.Inked(10 + w / 2, 0, 64, 32), 0);
  EXPECT_GT(half.Inked(10, 4, 10 + w / 2, 4 + h), 0);
  Image edge;
  gi = edge.At(60, 28);
  ASSERT_EQ(sceFontGetCharGlyphImage(font_, 'M', &gi), 0);
  for (int x = 0; x < 64; ++x) ASSERT_EQ(edge.pixels[32 * 64 + x], 0);  // the guard row
}

TEST_F(Font, MissingCharactersDrawAsTheAlternativeOne) {
  const unsigned kMissing = 0xE123;  // private use: not in the font
  ASSERT_EQ(sceFontSetAltCharacterCode(lib_, 0x25A1), 0);
  SceFontCharInfo alt = Info(0x25A1), missing = Info(kMissing);
  EXPECT_EQ(std::memcmp(&alt, &missing, sizeof alt), 0);
  EXPECT_GT(alt.bitmapWidth, 0u);
}

TEST_F(Font, BadHandlesAndBuffersAreRefused) {
  SceInt32 err = 0;
  EXPECT_EQ(sceFontOpen(lib_, 1, 0, &err), nullptr);
  EXPECT_EQ(err, sce_err::kFontInvalidParameter);
  EXPECT_EQ(sceFontOpen(lib_, 0, 0, &err), nullptr);  // one font allowed, and open
  EXPECT_EQ(err, sce_err::kFontTooManyOpenFonts);
  EXPECT_EQ(sceFontSetAltCharacterCode(reinterpret_cast<SceFontLibHandle>(&err), 0x25A1), sce_err::kFontInvalidLibId);
  SceFontCharInfo ci;
  EXPECT_EQ(sceFontGetCharInfo(reinterpret_cast<SceFontHandle>(&err), 'A', &ci), sce_err::kFontInvalidParameter);
  EXPECT_EQ(sceFontNewLib(nullptr, &err), nullptr);
  // An image that says it is larger than module memory allows.
  uint8_t local[64];
  SceFontGlyphImage gi{SCE_FONT_PIXELFORMAT_8, 0, 0, 8, 8, 8, 0, local};
  EXPECT_EQ(sceFontGetCharGlyphImage(font_, 'A', &gi), sce_err::kFontInvalidParameter);
}

}  // namespace
