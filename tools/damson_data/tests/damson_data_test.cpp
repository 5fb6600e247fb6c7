// DAMSON's placeholder data: the font pages hold glyphs at the codes the
// game writes and nothing where it writes blanks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/ending_layout.h"
#include "tools/damson_data/font.h"
#include "titles/damson/effects/bank_items.h"
#include "titles/damson/effects/continue_pictures.h"
#include "titles/damson/effects/decor_tiles.h"
#include "tools/damson_data/banks.h"
#include "tools/damson_data/decor_art.h"
#include "tools/damson_data/kvx_tree.h"
#include "tools/damson_data/ending_art.h"
#include "tools/damson_data/ending_files.h"
#include "tools/damson_data/opening_art.h"
#include "titles/damson/system/demo_layout.h"
#include "tools/damson_data/stages.h"

namespace {

int Inked(const pixelart::Picture& page, int code) {
  int n = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) n += page.Get((code & 15) * 16 + x, (code >> 4) * 16 + y) != pixelart::kClear ? 1 : 0;
  }
  return n;
}

TEST(DamsonFont, GlyphsStandAtTheCodesTheGameWrites) {
  const pixelart::Picture text = damson_data::FontPage(28), mark = damson_data::FontPage(29),
                          icons = damson_data::FontPage(30);
  const struct {
    const pixelart::Picture* page;
    int code;
    bool inked;
  } cases[] = {
      {&text, 'A' + 64, true},  {&text, 0x70, true},  {&text, 0x79, true},  {&text, 96, false},
      {&text, 0xC0, true},      {&text, 84 + 9, true}, {&text, 1, true},    {&text, 28, true},
      {&text, 34, true},        {&text, 0, true},     {&text, 208, true},   {&text, 223, true},
      {&text, 224, false},      {&text, 225, true},   {&text, 226, false},  {&text, 228, true},
      {&text, 95, true},        {&text, 229, false},  {&mark, 48, true},
      {&mark, 49, true},        {&mark, 47, false},   {&icons, 208, true},  {&icons, 211, true},
      {&icons, 212, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Inked(*c.page, c.code) > 0, c.inked) << c.code;
  // The versus portraits: each character's 32 x 32 at its cell of page 29,
  // the select face made smaller in its indices (opaque: its panel fills
  // the cells), nothing in the cells between them.
  for (int c = 0; c < damson_layout::kCharacters; ++c) {
    const int cell = damson_layout::VsPortraitCell(c);
    for (int k : {0, 1, 16, 17}) EXPECT_EQ(Inked(mark, cell + k), 256) << c;
    EXPECT_EQ(mark.Get((cell & 15) * 16 + 16, (cell >> 4) * 16 + 16),
              damson_data::VsPortrait(c).Get(16, 16)) << c;
  }
  EXPECT_EQ(Inked(mark, 46), 0);
  // The same glyph at its two codes: 'P' of "1P" and the letter P.
  EXPECT_EQ(Inked(text, 0x90), Inked(text, 'P' + 64));
  // The versus screens' frame at cell 80: a 15 x 8 border, clear inside
  // (the portraits it is scaled over show through) and nothing else there.
  EXPECT_EQ(Inked(text, 80), 2 * 15 + 2 * 6);
  EXPECT_EQ(text.Get(7, 83), pixelart::kClear);
  EXPECT_NE(text.Get(14, 87), pixelart::kClear);
}

// The menu font file: two raw pages in the option screen's layout, the
// letters at the codes the screen's records write (blanks clear), the
// marks page's block and marker, each page with nothing of the other's.
TEST(DamsonFont, TheMenuFontHoldsItsLettersAndMarksWhereTheOptionScreenReadsThem) {
  namespace l = damson_layout;
  const std::vector<uint8_t> b = damson_data::MenuFontFile();
  ASSERT_EQ(b.size(), size_t(l::kMenuFontFileBytes));
  const auto inked = [&b](int page, int code) {
    int n = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const int tx = (code & 15) * 16 + x, ty = (code >> 4) * 16 + y;
        n += (b[size_t(page * l::kMenuFontFileBytes / l::kMenuFontPages + ty * 128 + tx / 2)] >> (tx & 1) * 4 & 15) != 0;
      }
    }
    return n;
  };
  const struct {
    int page, code;
    bool ink;
  } cases[] = {{0, 'A' + 64, true},        {0, 'Z' + 64, true},         {0, '0' + 64, true},
               {0, '>' + 64, true},        {0, ' ' + 64, false},        {0, l::kMenuBarCode, false},
               {1, l::kMenuBarCode, true}, {1, l::kMenuMarkerCode, true}, {1, 'A' + 64, false}};
  for (const auto& c : cases) EXPECT_EQ(inked(c.page, c.code) > 0, c.ink) << c.page << " " << c.code;
  // The bar's block: a solid 10 x 12 and its outline along the edges.
  EXPECT_EQ(inked(1, l::kMenuBarCode), 10 * 12 + 2 * (10 + 12));
}

TEST(DamsonFont, APageIsA4BitTimAtItsPlaceWithoutATable) {
  const std::vector<uint8_t> tim = damson_data::FontPageTim(29);
  ASSERT_EQ(tim.size(), 8 + 12 + 128 * 256u);
  EXPECT_EQ(tim[4], 0) << "4-bit, no table";
  EXPECT_EQ(pf::Le32(&tim[8]), 12 + 128 * 256u);
  EXPECT_EQ(pf::Le16(&tim[12]), 832);
  EXPECT_EQ(pf::Le16(&tim[14]), 256);
  EXPECT_EQ(pf::Le16(&tim[16]), 64);
}

// The gallery's pieces fill the three places the title uploads them to,
// whole: the blocks are counted in words of video memory.
TEST(DamsonData, TheGalleryPiecesHoldTheWordsTheTitleUploads) {
  const std::vector<uint8_t> pieces = damson_data::GalleryPieces();
  EXPECT_EQ(pieces.size(), size_t(damson_layout::kGalleryPieceWords) * 2);
  // The band's dots under the title begin a 64-word line after the column.
  const size_t band = size_t(68 * 32 + 64 * 256) * 2;
  ASSERT_GT(pieces.size(), band + 3 * 128 + 1);
  EXPECT_EQ(pieces[band + 3 * 128 + 1], 0xE0) << "texel 3 of line 3";
  // The column is also the versus result's three record panels, each
  // from texel 5 of its first line (6, 88, 172) in its border's index 4.
  const size_t column = size_t(68 * 32) * 2;
  for (int v : {6, 88, 172}) EXPECT_EQ(pieces[column + size_t(v) * 128 + 2] >> 4, 4) << v;
}

// The select screens' and the title's files are as long as the places the
// program reads their blocks from; each picture is drawn (not all clear)
// and the faces each have their own colours.
TEST(DamsonData, TheSelectAndTitleDataFillTheirLayouts) {
  namespace l = damson_layout;
  const std::vector<uint8_t> sel = damson_data::SelectData(), kanji = damson_data::KanjiData();
  const std::vector<uint8_t> title = damson_data::TitleData();
  ASSERT_EQ(sel.size(), size_t(l::kSelectFileBytes));
  EXPECT_EQ(kanji.size(), size_t(l::kKanjiFileBytes));
  ASSERT_EQ(title.size(), size_t(l::kTitleFileBytes));
  const auto drawn = [](const uint8_t* p, int32_t bytes) {
    return std::any_of(p, p + bytes, [](uint8_t b) { return b != 0; });
  };
  EXPECT_TRUE(drawn(sel.data() + l::kSelectTilePages, l::kTilePageBytes)) << "the backdrop's tiles";
  EXPECT_TRUE(drawn(sel.data() + l::kSelectMap, l::PictureBytes(l::kSelectMapW, l::kSelectMapH)));
  for (int c = 0; c < l::kCharacters; ++c) {
    EXPECT_TRUE(drawn(sel.data() + l::kSelectFaces + c * l::kFaceBytes, l::kFaceBytes)) << c;
    // Face c's clothes (colour 8 of its palette) differ from face c + 1's.
    const size_t at = size_t(2 * (1024 + 16 * c + 8));
    if (c + 1 < l::kCharacters) {
      EXPECT_NE(pf::Le16(&sel[at]), pf::Le16(&sel[at + 32])) << c;
    }
  }
  EXPECT_TRUE(drawn(kanji.data(), l::kFrameBytes));
  EXPECT_TRUE(drawn(title.data() + l::kTitleTilePages, l::kTilePageBytes)) << "the sky's tiles";
  EXPECT_TRUE(drawn(title.data() + l::kTitleTilePages + l::kTitlePages16 * l::kTilePageBytes, l::kTilePageBytes))
      << "the ground's tiles";
}

}  // namespace

namespace {

// The hit sparks of types 0-2 are drawn in a side's tinted palette (11 or
// 14 of the text banks, 52 for the second variant): every colour index the
// spark pictures take must be a colour there, and the letters' 1-4 stay.
TEST(DamsonData, TheHitSparksTintedPalettesHoldTheSparksColours) {
  constexpr int kSparkIndices[] = {7, 9, 11, 12};
  for (const int stage : {0, 12}) {
    const std::vector<uint8_t> file = damson_data::StageScreenFile(stage);
    const auto colour = [&](int palette, int i) { return pf::Le16(file.data() + 2 * (256 * 6 + 16 * palette + i)); };
    for (const int palette : {11, 14}) {
      for (const int i : kSparkIndices) EXPECT_NE(colour(palette, i), 0) << stage << " " << palette << " " << i;
      for (int i = 1; i <= 4; ++i) EXPECT_EQ(colour(palette, i), colour(10, i)) << palette << " " << i;
    }
    EXPECT_NE(colour(11, 11), colour(14, 11)) << "the sides' sparks differ";
  }
  const std::vector<uint16_t> second = damson_data::SparkTintColours(2);
  for (const int i : kSparkIndices) EXPECT_NE(second[size_t(i)], 0) << i;
}

}  // namespace

namespace {

// Every stage's image records: the decorations' page is uploaded once, onto
// a page no other record of the stage covers; every look's tiles carry ink,
// and the large target's cells lie past them.
TEST(DamsonDecorPage, EachStageUploadsItAloneAndEveryLookIsDrawn) {
  using namespace damson_layout;
  for (int stage = 0; stage < 15; ++stage) {
    const std::vector<uint8_t> file = damson_data::StageScreenFile(stage);
    const uint8_t* head = file.data() + kStageDataAt;
    int on_page = 0;
    for (int i = 0; i < kStageImageRecords; ++i) {
      const uint8_t* r = head + kSdImages + kStageImageRecordBytes * i;
      if (r[kSiFlag] == 0) break;
      const int x = pf::Le16(r + kSiX), y = pf::Le16(r + kSiY), w = pf::Le16(r + kSiW) / 4;
      if (x < decor_tiles::kPageX + 64 && x + w > decor_tiles::kPageX && y == decor_tiles::kPageY) ++on_page;
    }
    EXPECT_EQ(on_page, 1) << stage;
  }
  const pixelart::Picture page = damson_data::DecorPagePicture();
  for (const decor_tiles::LookDef& d : decor_tiles::kLookDefs) {
    int inked = 0;
    const int per_row = 256 / d.size;
    for (int k = 0; k < d.columns * d.rows; ++k) {
      const int t = d.first + k, u = d.size * (t % per_row), v = d.size * (t / per_row);
      for (int y = 0; y < d.size; ++y) {
        for (int x = 0; x < d.size; ++x) inked += page.Get(u + x, v + y) != pixelart::kClear ? 1 : 0;
      }
    }
    EXPECT_GT(inked, d.size * d.size / 4) << d.first;
  }
  // The target's cells of the effects' bank lie past the tiles, and the page
  // carries them as they are.
  const pixelart::Picture cells = damson_data::BonusCells();
  int before = 0, after = 0, carried = 0;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const bool ink = cells.Get(x, y) != pixelart::kClear;
      ((y / 16) * 16 + x / 16 < decor_tiles::kFirstBonusCell ? before : after) += ink ? 1 : 0;
      carried += ink && page.Get(x, y) == cells.Get(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(before, 0);
  EXPECT_GT(after, 3 * 128 * 32);
  EXPECT_EQ(carried, after);
}



// The opening's files: each in the opening layout; every quad of the object
// file reads a rectangle inside one page that the object or scroll file
// uploads, and the stills cover the still's place with their colours.
struct Uploaded {
  int x, y, w, h;  // video memory, w in 16-bit words
};
std::vector<Uploaded> OpeningPictures(const std::vector<uint8_t>& f) {
  namespace l = damson_layout;
  std::vector<Uploaded> out;
  EXPECT_TRUE(std::equal(l::kOpeningFileTag, l::kOpeningFileTag + 4, f.begin()));
  uint32_t at = pf::Le32(&f[l::kOpPictures]);
  const uint32_t n = pf::Le16(&f[at]);
  at += 2;
  for (uint32_t i = 0; i < n; ++i) {
    const Uploaded u{pf::Le16(&f[at]), pf::Le16(&f[at + 2]), pf::Le16(&f[at + 4]), pf::Le16(&f[at + 6])};
    EXPECT_LE(u.w, 64);  // a page at a time
    EXPECT_EQ(u.x % 64 + u.w <= 64, true);
    out.push_back(u);
    at += 8 + uint32_t(u.w * u.h * 2);
  }
  // The pictures end the file, or come before the grid bank's tables.
  const uint32_t grid = pf::Le32(&f[l::kOpGrid]);
  if (grid == 0) {
    EXPECT_EQ(at, f.size());
  } else {
    EXPECT_LE(at, pf::Le32(&f[grid]));
  }
  return out;
}

TEST(DamsonData, TheOpeningsQuadsLieOnItsUploadedPagesAndTheStillsOnTheirPlace) {
  namespace l = damson_layout;
  const std::vector<uint8_t> objects = damson_data::OpeningObjectFile(), scroll = damson_data::OpeningScrollFile();
  std::vector<Uploaded> pages = OpeningPictures(objects);
  const std::vector<Uploaded> more = OpeningPictures(scroll);
  pages.insert(pages.end(), more.begin(), more.end());
  ASSERT_EQ(pf::Le32(&objects[l::kOpQuadCount]), uint32_t(l::kOpeningQuads));
  EXPECT_EQ(pf::Le32(&objects[l::kOpColourCount]), uint32_t(l::kOpeningColourCount));
  const uint8_t* q = &objects[pf::Le32(&objects[l::kOpQuads])];
  for (int i = 0; i < l::kOpeningQuads; ++i, q += l::kQuadRecordBytes) {
    const int x = 64 * (q[0] & 15), y = (q[0] & 16) ? 256 : 0, w = pf::Le16(q + 2), h = pf::Le16(q + 4);
    EXPECT_LE(q[6] + w, 256) << i;
    EXPECT_LE(q[7] + h, 256) << i;
    const bool on = std::any_of(pages.begin(), pages.end(), [&](const Uploaded& u) {
      return u.x == x && u.y == y && u.w == 64 && u.h == 256;
    });
    EXPECT_TRUE(on) << "quad " << i << " on the page at " << x << ", " << y;
  }
  // The stills' two files: each still its two pictures covering its place
  // and its 16 colours.
  for (int file = 0; file < 2; ++file) {
    const std::vector<uint8_t> stills = damson_data::OpeningStillsFile(l::kOpeningStillsFirst[file], l::kOpeningStillsIn[file]);
    EXPECT_EQ(pf::Le32(&stills[l::kOpColourCount]), uint32_t(16 * l::kOpeningStillsIn[file])) << file;
    const std::vector<Uploaded> pictures = OpeningPictures(stills);
    ASSERT_EQ(pictures.size(), size_t(l::kOpeningStillPictures * l::kOpeningStillsIn[file])) << file;
    for (int s = 0; s < l::kOpeningStillsIn[file]; ++s) {
      int words = 0;
      for (int i = 0; i < l::kOpeningStillPictures; ++i) {
        const Uploaded& u = pictures[size_t(l::kOpeningStillPictures * s + i)];
        EXPECT_EQ(u.x, l::kOpeningStillX + words) << file << " " << s;
        EXPECT_EQ(u.y, l::kOpeningStillY) << file << " " << s;
        EXPECT_EQ(u.h, l::kOpeningStillH) << file << " " << s;
        words += u.w;
      }
      EXPECT_EQ(words * 4, l::kOpeningStillW) << file << " " << s;
    }
  }
  // The stage screen ends before op00.psr's place (the whole opening run
  // shows its layers pass their check).
  EXPECT_LE(damson_data::OpeningScreenFile().size(), size_t(l::kOpeningScreenBytesMax));
}

// The ending's backdrops: the four items' cells lie on the three pages the
// shared backdrop and a character's page fill (the plate's and watchers'
// tiles inside the character's 128 x 64 picture); twelve characters'
// pictures and colours follow the two shared pages.
TEST(DamsonData, TheEndingBackdropsItemsReadTheirCellsFromTheUploadedPages) {
  namespace l = damson_layout;
  const std::vector<uint8_t> f = damson_data::EndingBackdropFile();
  const std::vector<Uploaded> pictures = OpeningPictures(f);
  ASSERT_EQ(pictures.size(), size_t(2 + 12));
  EXPECT_EQ(pf::Le32(&f[l::kOpColourCount]), uint32_t(12 * l::kEndingColoursPerCharacter));
  const uint8_t* words = &f[pf::Le32(&f[l::kOpGrid])];
  ASSERT_EQ(pf::Le32(words + 4), uint32_t(l::kEndingItems));
  const uint8_t* cells = &f[pf::Le32(words + 16)];
  for (uint32_t c = 0; c < pf::Le32(words + 20); ++c) {
    const int x = 64 * (cells[2 * c] & 15), u = (cells[2 * c + 1] & 15) * 16, v = cells[2 * c + 1] & 0xF0;
    const bool on = std::any_of(pictures.begin(), pictures.end(), [&](const Uploaded& p) {
      return p.x == x && p.y == 0 && u + 16 <= 4 * p.w && v + 16 <= p.h;
    });
    EXPECT_TRUE(on) << "cell " << c;
  }
}

// The cast roll draws from its own pattern file: its items must show what the
// effects' bank shows under the same numbers (the roll's shapes and the prop
// among them), in the file's fixed layout.
TEST(DamsonData, TheCastRollsPatternFileShowsTheEffectsBanksFirstItems) {
  namespace l = damson_layout;
  const std::vector<uint8_t> common = damson_data::CommonPatternFile();
  const std::vector<uint8_t> cast = damson_data::CastPatternFile();
  const uint8_t* words = &common[size_t(l::kCpGridBanks) + 4 * size_t(l::kCpGridWords)];
  const uint8_t* items = &common[pf::Le32(words)];
  const uint8_t* masks = &common[pf::Le32(words + 8)];
  const uint8_t* cells = &common[pf::Le32(words + 16)];
  ASSERT_GE(cast.size(), size_t(l::kCastCells));
  ASSERT_GE(pf::Le32(words + 4), l::kCastItemCount);
  uint32_t cast_cell_count = 0;
  for (uint32_t i = 0; i < l::kCastItemCount; ++i) {
    const uint8_t* a = items + 12 * i;
    const uint8_t* b = &cast[l::kCastItems + 12 * i];
    EXPECT_TRUE(std::equal(a, a + 6, b) && a[10] == b[10]) << "item " << i;
    const uint32_t n = uint32_t(a[0]) * a[1];
    uint32_t ca = pf::Le16(a + 8), cb = pf::Le16(b + 8);
    for (uint32_t c = 0; c < n; ++c) {
      const uint32_t wa = pf::Le32(masks + 4 * (pf::Le16(a + 6) + c / 32));
      ASSERT_LT(pf::Le16(b + 6) + c / 32, l::kCastMaskWords) << "item " << i;
      const uint32_t wb = pf::Le32(&cast[l::kCastMasks + 4 * (pf::Le16(b + 6) + c / 32)]);
      const bool on = (wa >> (31 - c % 32) & 1) != 0;
      ASSERT_EQ(on, (wb >> (31 - c % 32) & 1) != 0) << "item " << i << " cell " << c;
      if (!on) continue;
      ASSERT_LT(l::kCastCells + 2 * cb + 1, cast.size());
      EXPECT_EQ(pf::Le16(cells + 2 * ca), pf::Le16(&cast[l::kCastCells + 2 * cb])) << "item " << i << " cell " << c;
      ++ca, ++cb;
    }
    cast_cell_count = std::max(cast_cell_count, cb);
  }
  EXPECT_EQ(cast.size(), size_t(l::kCastCells) + 2 * cast_cell_count);
  // The other families' pictures the roll draws are among the file's items:
  // the breakable prop's five and the hit sparks of types 1 and 4.
  for (uint32_t i = bank_items::kProp; i < bank_items::kCastPicturesEnd; ++i) {
    EXPECT_NE(cast[l::kCastItems + 12 * i], 0) << "item " << i;
  }
}

// The grid of an ending file: `items` pictures, each cell of each on the
// image data's pages (item i's on page page_of(i)) and showing drawn texels
// there.
template <class PageOf>
void ExpectGridOnItsPages(const std::vector<uint8_t>& f, uint32_t items_wanted, PageOf page_of, const char* what) {
  namespace l = damson_layout;
  ASSERT_EQ(f.size(), size_t(l::kEndingBlocksAt) + size_t(l::kEndingBlocks) * l::kEndingBlockStride) << what;
  const uint8_t* masks = &f[l::kEndingImageBytes];
  const uint8_t* items = masks + l::kEndingMaskBytes;
  const uint8_t* cells = items + l::kEndingItemBytes;
  for (uint32_t i = 0; i < items_wanted; ++i) {
    const uint8_t* it = items + 12 * i;
    const uint32_t n = uint32_t(it[0]) * it[1];
    ASSERT_GT(n, 0u) << what << " item " << i;
    uint32_t cell = pf::Le16(it + 8), shown = 0;
    for (uint32_t c = 0; c < n; ++c) {
      const uint32_t word_at = 4 * (pf::Le16(it + 6) + c / 32);
      ASSERT_LT(word_at, l::kEndingMaskBytes);
      if ((pf::Le32(masks + word_at) >> (31 - c % 32) & 1) == 0) continue;
      ASSERT_LT(2 * cell + 1, l::kEndingCellBytes);
      const uint8_t page = cells[2 * cell], tile = cells[2 * cell + 1];
      ASSERT_EQ(page, page_of(i)) << what << " item " << i;
      const uint8_t* texels = &f[size_t(page - 0x18) * 256 * 128];
      bool drawn = false;
      for (int y = 0; y < 16 && !drawn; ++y) {
        for (int x = 0; x < 8 && !drawn; ++x) drawn = texels[128 * ((tile & 0xF0) + y) + 8 * (tile & 15) + x] != 0;
      }
      EXPECT_TRUE(drawn) << what << " item " << i << " cell " << c;
      ++cell, ++shown;
    }
    EXPECT_GT(shown, 0u) << what << " item " << i;
  }
}

// The final screen's file: six pictures, the first column's on page 24 and
// the second's on page 25 (where the ending's image data goes); each
// character's ending file: the objects' sixteen pictures on page 24 with
// its tiles.
TEST(DamsonData, TheEndingFilesPicturesLieOnTheirImageDatasPages) {
  ExpectGridOnItsPages(damson_data::FinalScreenFile(), 6, [](uint32_t i) { return i < 3 ? 0x18 : 0x19; }, "final");
  for (int c = 0; c < 8; ++c) {
    const std::string what = "ending " + std::to_string(c);
    ExpectGridOnItsPages(damson_data::EndingFile(c), 16, [](uint32_t) { return 0x18; }, what.c_str());
  }
}

}  // namespace
