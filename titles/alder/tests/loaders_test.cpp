// The board loaders: tile pages of both layouts land where the board glue
// reads them, page numbers wrap and stop at the stores' ends, and the
// program image comes back in the 68000's byte order.
#include "translate68k/board/board_loaders.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/tests/alder_test_support.h"
#include "tools/alder_data/alder_data.h"
#include "translate68k/board/board_video.h"

namespace {

// The page as the glue reads it: rows of 128 bytes, the left pixel of each
// byte in the low nibble.
std::vector<uint8_t> Texels(const alder_data::Page& page) {
  std::vector<uint8_t> t(0x8000);
  for (size_t i = 0; i < t.size(); ++i) t[i] = uint8_t(page[2 * i] | page[2 * i + 1] << 4);
  return t;
}

bool Equal(const TilePage& p, const std::vector<uint8_t>& texels) {
  return std::equal(texels.begin(), texels.end(), p.texels);
}

class AlderLoaders : public ::testing::Test {
 protected:
  AlderLoaders() {
    ObjectPages = {new TilePage[alder::kObjectPageCount](), alder::kObjectPageCount};
    ScrollPages = {new TilePage[alder::kScrollPageCount](), alder::kScrollPageCount};
  }
  ~AlderLoaders() override {
    delete[] ObjectPages.pages;
    delete[] ScrollPages.pages;
    ObjectPages = {};
    ScrollPages = {};
  }
};

TEST_F(AlderLoaders, ObjectPagesWrapAndStopAtTheStoresEnd) {
  std::vector<uint8_t> source;
  for (int p : {5, 6}) {
    const std::vector<uint8_t> b = alder_data::PackPage16(alder_data::ObjectPage(p));
    source.insert(source.end(), b.begin(), b.end());
  }
  board_load_gfx_pages(source.data(), 256 + 5, 256 + 7);
  EXPECT_TRUE(Equal(ObjectPages.pages[5], Texels(alder_data::ObjectPage(5))));
  EXPECT_TRUE(Equal(ObjectPages.pages[6], Texels(alder_data::ObjectPage(6))));
  // The last chunk of AZQ2.BIN: page 242 is the store's last.
  board_load_gfx_pages(source.data(), 242, 244);
  EXPECT_TRUE(Equal(ObjectPages.pages[242], Texels(alder_data::ObjectPage(5))));
  // An empty range changes nothing.
  board_load_gfx_pages(source.data(), 9, 9);
  board_load_gfx_pages(source.data(), 10, 9);
  EXPECT_EQ(ObjectPages.pages[9].texels[0], 0);
}

TEST_F(AlderLoaders, ScrollPagesSwitchTo32x32Tiles) {
  std::vector<uint8_t> source;
  for (int p : {63, 64}) {
    const alder_data::Page page = alder_data::ScrollPage(p);
    const std::vector<uint8_t> b = p < 64 ? alder_data::PackPage16(page) : alder_data::PackPage32(page);
    source.insert(source.end(), b.begin(), b.end());
  }
  board_load_gfx_pages2(source.data(), 63, 65, alder::kScrollSwitchPage, alder::kScrollSwitchCount);
  EXPECT_TRUE(Equal(ScrollPages.pages[63], Texels(alder_data::ScrollPage(63))));
  EXPECT_TRUE(Equal(ScrollPages.pages[64], Texels(alder_data::ScrollPage(64))));
  // Pages past the store are read and dropped.
  board_load_gfx_pages2(source.data(), 88, 90, alder::kScrollSwitchPage, alder::kScrollSwitchCount);
}

TEST(AlderProgramImage, WordsComeBackBigEndian) {
  svctest::Roots roots;
  roots.Put("disc/ROM.BIN", std::string("\x12\x34\x56\x78\x9a\xbc", 6));
  EXPECT_EQ(svctest::RunOnThread([] {
              uint8_t buffer[8] = {};
              EXPECT_EQ(board_load_program_rom("disc0:/ROM.BIN", buffer, 6), 6);
              EXPECT_EQ(buffer[0], 0x34);
              EXPECT_EQ(buffer[1], 0x12);
              EXPECT_EQ(rd16be(Addr(buffer)), 0x3412);  // the file's first bytes read little-endian
              EXPECT_EQ(buffer[5], 0x9a);
              // A size of 0 reads to the end; the count tells a short file.
              uint8_t all[8] = {};
              EXPECT_EQ(board_load_rom_file("disc0:/ROM.BIN", all, 2, 0), 4);
              EXPECT_EQ(all[0], 0x56);
              EXPECT_EQ(board_load_rom_file("disc0:/ROM.BIN", all, 0, 8), 6);
              EXPECT_LT(board_load_rom_file("disc0:/NONE.BIN", all, 0, 8), 0);
              pf::kern::StopRun(0);
            }),
            0);
}

}  // namespace
