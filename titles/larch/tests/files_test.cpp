// LARCH's data files and stage banks from tools/larch_data's files: where
// the blocks' and banks' images land, which loads unpack, and what a file,
// a bank number or a packed extent that does not fit is refused with.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "portlayer/larch_build.h"
#include "portlayer/vram.h"
#include "service_test.h"
#include "shell/tests/support.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/files.h"
#include "titles/larch/tests/larch_support.h"
#include "tools/larch_data/larch_data.h"

namespace {

using larchdata::Page;

// A 4-bit texel of an earlier-console page as the emulated video memory holds it.
uint8_t Texel(int32_t page, int32_t u, int32_t v) {
  const VramRect r{int16_t((page & 15) * 64 + u / 4), int16_t(((page & 16) ? 256 : 0) + v), 1, 1};
  uint16_t word = 0;
  vram_store_image(&r, &word);
  return uint8_t((word >> (4 * (u % 4))) & 15);
}

// How many texels of a picture differ from what page `page` holds from
// texel (x0, y0), over a spread of probes.
int Differ(const Page& p, int32_t page, int32_t x0, int32_t y0) {
  int differ = 0;
  for (int y = 0; y < p.h; y += 7) {
    for (int x = 0; x < p.w; x += 5) differ += Texel(page, x0 + x, y0 + y) != p.px[size_t(y) * size_t(p.w) + size_t(x)];
  }
  return differ;
}

// Whether a page holds anything in the probes.
bool Blank(int32_t page) {
  for (int y = 0; y < 256; y += 3) {
    for (int x = 0; x < 256; x += 3) {
      if (Texel(page, x, y) != 0) return false;
    }
  }
  return true;
}

class LarchFiles : public larchtest::LarchTest {
 protected:
  void SetUp() override {
    larchtest::LarchTest::SetUp();
    larchtest::LoadDataArea();
  }
  shelltest::Diagnostics diag_;
};

TEST_F(LarchFiles, TheBlocksAndBankZeroLandOnTheirPagesAtTheirOffsets) {
  larch_gfx_setup();
  const std::vector<Page> sprites = larchdata::SpritePages(), chars = larchdata::CharacterPages();
  for (int k = 0; k < 10; ++k) EXPECT_EQ(Differ(sprites[size_t(k)], 6 + k, 8, 8), 0) << "sprite page " << 6 + k;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Differ(chars[size_t(k)], 29 + k, 4, 4), 0) << "character page " << 29 + k;
  EXPECT_EQ(Differ(larchdata::PlanePage(), 27, 0, 0), 0);
  const std::vector<Page> bank0 = larchdata::BankPages(0);
  EXPECT_EQ(Differ(bank0[0], 22, 8, 8), 0);
  EXPECT_EQ(Differ(bank0[1], 23, 8, 8), 0);
  EXPECT_TRUE(Blank(24)) << "no stage bank yet";
  // The colour tables' ids: sprites row 0, background row 2, characters
  // rows 3-5, the plane rows 6-10 at x 384.
  EXPECT_EQ(larch_palettes.sprites[5], 5);
  EXPECT_EQ(larch_palettes.background[15], 47);
  EXPECT_EQ(larch_palettes.chars[0], 48);
  EXPECT_EQ(larch_palettes.chars[47], 95);
  EXPECT_EQ(larch_palettes.plane[4], 160);
  EXPECT_EQ(diag_.text(), "");
}

TEST_F(LarchFiles, AStageBankLoadsOnlyWhenItChangesBankZeroEveryTime) {
  larch_load_stage_bank(3);
  larch_load_stage_bank(3);
  EXPECT_EQ(larch_file_counts().unpacked, 1);
  EXPECT_EQ(larch_file_counts().uploaded, 2);
  larch_load_stage_bank(0);
  larch_load_stage_bank(0);
  EXPECT_EQ(larch_file_counts().unpacked, 3) << "bank 0 every time";
  EXPECT_EQ(larch_loaded_bank, 0);
  larch_load_stage_bank(3);
  EXPECT_EQ(larch_file_counts().unpacked, 4) << "bank 0 in between made bank 3 the other";
  // Bank 5 overwrites pages 24-26; bank 0's pages 22 and 23 keep theirs.
  larch_load_stage_bank(5);
  const std::vector<Page> bank0 = larchdata::BankPages(0), bank5 = larchdata::BankPages(5);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Differ(bank5[size_t(k)], 24 + k, 8, 8), 0) << "page " << 24 + k;
  EXPECT_EQ(Differ(bank0[0], 22, 8, 8), 0);
  EXPECT_EQ(Differ(bank0[1], 23, 8, 8), 0);
  EXPECT_EQ(larch_loaded_bank, 5);
}

TEST_F(LarchFiles, BanksOutsideTheTableAndPackedBytesPastTheLoadedOnesAreRefused) {
  larch_load_stage_bank(4);
  larch_load_stage_bank(11);
  larch_load_stage_bank(-1);
  EXPECT_EQ(larch_loaded_bank, 4);
  EXPECT_EQ(larch_file_counts().unpacked, 1);
  EXPECT_TRUE(diag_.Contains("no stage bank 11")) << diag_.text();
  EXPECT_TRUE(diag_.Contains("no stage bank -1")) << diag_.text();
  // A short character file: bank 3 lies past what was loaded.
  larch_file_table()[1].loaded_size = 0x20000;
  larch_load_stage_bank(3);
  EXPECT_EQ(larch_file_counts().unpacked, 1);
  EXPECT_TRUE(diag_.Contains("bank 3 lies past the 131072 bytes loaded")) << diag_.text();
  EXPECT_EQ(larch_loaded_bank, 3) << "the number is taken all the same";
}

TEST_F(LarchFiles, UnpackingStopsAtTheWorkBufferAndABadImageStopsItsRun) {
  std::vector<uint8_t> chars = larchtest::CharsFileBytes();
  // Block A: eight literals, then copy tokens of 18 bytes for the whole
  // slot, far more than the work buffer holds.
  uint8_t* a = chars.data() + larchdisc::kBlockA.offset;
  a[0] = 0xFF;
  for (int k = 1; k <= 8; ++k) a[k] = 0;
  for (uint32_t k = 9; k + 17 <= larchdisc::kBlockA.length; k += 17) {
    a[k] = 0;
    for (int t = 0; t < 8; ++t) a[k + 1 + 2 * t] = 0x0F, a[k + 2 + 2 * t] = 1;
  }
  larchtest::LoadDataArea(chars);
  larch_unpack_entry(larchdisc::kBlockA, larchdisc::kBlockAPage, 2, 8, "block A");
  EXPECT_TRUE(diag_.Contains("pass the destination's 393216 bytes")) << diag_.text();
  EXPECT_TRUE(diag_.Contains("block A, image 1 of 10")) << diag_.text();
  EXPECT_TRUE(Blank(6));
}

TEST(LarchFileTable, AFileLongerThanItsRoomIsRefusedAndItsPlaceKept) {
  larchtest::ResetAll();
  svctest::Roots roots;
  roots.Put("disc/PSP_GAME/USRDIR/LARCH/PSX_DATA/LARCH.SND", std::string(larchdisc::kDataAreaBytes + 1, 'S'));
  roots.Put("disc/PSP_GAME/USRDIR/LARCH/PSX_DATA/KQ_CHARS.SLD", std::string(1000, 'C'));
  shelltest::Diagnostics diag;
  larch_data_area[0] = 0x5A;
  ASSERT_EQ(svctest::RunOnThread([] {
              larch_files_bind();
              load_file_entry(0, 0);
              load_file_entry(1, 0);
            }),
            0);
  EXPECT_EQ(larch_file_table()[0].loaded_size, 0);
  EXPECT_EQ(larch_data_area[0], 0x5A) << "the destination as a missing file's";
  EXPECT_TRUE(diag.Contains("LARCH.SND: 447249 bytes do not fit its 447248-byte buffer")) << diag.text();
  EXPECT_EQ(larch_file_table()[1].loaded_size, 1000);
  EXPECT_EQ(larch_data_area[larchdisc::kCharsAt], 'C');
  larchtest::ResetAll();
  UsePortBuild(kCedarBuild);
}

}  // namespace
