// KAURI's data files and graphics set-up: the SLD packer's stream unpacked
// by the port layer, the 18 images and 10 colour tables on their pages and
// rows, and a damaged or oversized ZENBU3.SLD reported with the set-up
// going on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "portlayer/kauri_build.h"
#include "portlayer/port_screen.h"
#include "shell/tests/support.h"
#include "titles/kauri/port/graphics.h"
#include "titles/kauri/port/render.h"
#include "titles/kauri/port/screen.h"
#include "tools/kauri_data/kauri_data.h"

namespace {

using kauridata::Bytes;

class KauriGraphics : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePortBuild(kKauriBuild);
    ResetKauriBuildForTests();
    ResetPortScreenForTests();
    ResetKauriScreenForTests();
    kauri_files_bind();
  }
  void TearDown() override {
    file_table_bind(nullptr, 0);
    ResetKauriBuildForTests();
    UsePortBuild(kCedarBuild);
  }
  static uint16_t Pixel(int32_t x, int32_t y) {
    uint16_t v = 0;
    const VramRect r{int16_t(x), int16_t(y), 1, 1};
    vram_store_image(&r, &v);
    return v;
  }
  void LoadZenbu3(const Bytes& file) {
    disc_.Write("PSP_GAME/USRDIR/KAURI/PSX_DATA/ZENBU3.SLD", file);
    shelltest::RunInKernel([] { load_file_entry(1, 1); });
  }
  shelltest::TempDisc disc_;
  shelltest::Diagnostics diag_;
};

TEST_F(KauriGraphics, ThePackersStreamUnpacksToWhatItPacked) {
  const std::vector<Bytes> inputs = {
      {},
      {7},
      Bytes(5000, 0xAB),
      kauridata::GraphicsRun(kauridata::Look::kCoordinates),
  };
  for (const Bytes& raw : inputs) {
    const Bytes packed = kauridata::SldPack(raw);
    Bytes out(raw.size() + 32);
    SldStop stop = SldStop::kFull;
    const uint8_t* end = sld_decode(packed.data(), int32_t(packed.size()), out.data(), out.size(), &stop);
    EXPECT_EQ(stop, SldStop::kDone) << raw.size();
    out.resize(size_t(end - out.data()));
    EXPECT_EQ(out, raw) << raw.size();
    if (raw.size() > 1000) {
      EXPECT_LT(packed.size(), raw.size() / 2) << raw.size();
    }
  }
}

TEST_F(KauriGraphics, TheImagesAndTablesLandOnTheirPagesAndRows) {
  LoadZenbu3(kauridata::Zenbu3(kauridata::Look::kCoordinates));
  const KauriGraphicsResult r = kauri_graphics_init();
  EXPECT_EQ(r.images, 18);
  EXPECT_EQ(r.why, nullptr);
  EXPECT_EQ(diag_.text(), "");
  // Each group's first image: its page's corner, 16 texels (4 pixels) in
  // and 16 lines down for the tiles, sprites and characters; the colour of
  // the first character or tile is its number's (2 + n % 12) in every
  // texel of its first column.
  const struct {
    int32_t page, dx, dy;
    int32_t first;  // the number shown at its corner, -1 nothing (character 0 of the cell map)
  } pages[] = {{27, 4, 16, 0}, {28, 4, 16, 784}, {6, 4, 16, 0}, {11, 4, 16, 5 * 196}, {22, 4, 16, 0}, {14, 0, 0, -1}};
  for (const auto& p : pages) {
    const int32_t x = (p.page & 15) * 64 + p.dx, y = ((p.page & 16) ? 256 : 0) + p.dy;
    const uint16_t c = p.first < 0 ? 0 : uint16_t(2 + p.first % 12);
    EXPECT_EQ(Pixel(x, y), uint16_t(c | c << 4 | c << 8 | c << 12)) << p.page;
  }
  EXPECT_EQ(Pixel(11 * 64 + 3, 256 + 16), 0) << "left of the characters' image";
  // The tables: the text's at rows 3 and 4, the background's at 2, the
  // sprites' at 0, the cell map's at 5-9, the overlay's at 1.
  const struct {
    int32_t row, table;
  } rows[] = {{3, 0}, {4, 1}, {2, 2}, {0, 3}, {5, 4}, {9, 8}, {1, 9}};
  for (const auto& t : rows) {
    const uint16_t* c = clut_colours(gpu_get_clut_x384(384 + 16 * 3, t.row));
    ASSERT_NE(c, nullptr);
    for (int32_t k = 0; k < 16; ++k) {
      const uint16_t want = kKauriColourTables[size_t(t.table)][size_t(48 + k)];
      EXPECT_EQ(c[k], want != 0 ? uint16_t(want | 0x8000) : 0) << t.row << " " << k;
    }
  }
  EXPECT_EQ(kauri_palettes.text[17], gpu_get_clut_x384(400, 4));
  EXPECT_EQ(kauri_palettes.cells[5], 160) << "row 10: past the cache";
  EXPECT_EQ(kauri_palettes.sprites[2], 2);
}

TEST_F(KauriGraphics, ADamagedOrOversizedFileIsReportedAndTheSetUpGoesOn) {
  Bytes run = kauridata::GraphicsRun(kauridata::Look::kCoordinates);
  Bytes cut(run.begin(), run.begin() + 5 * (20 + 60 * 240 * 2) + 100);
  const struct {
    const char* what;
    Bytes file;
    int32_t images;
    const char* says;
  } cases[] = {
      {"cut in the sixth image", kauridata::SldPack(cut), 5, "image 6 (page 6, byte 144100"},
      {"longer than its buffer", Bytes(kKauriLoadBuffer + 1, 0xFF), 0,
       "ZENBU3.SLD: 196609 bytes do not fit its 196608-byte buffer"},
      {"a token before the start", {0x00, 0x0F, 0x10}, 0, "reaches before the unpacked data"},
  };
  for (const auto& c : cases) {
    SetUp();
    diag_.Clear();
    LoadZenbu3(c.file);
    const KauriGraphicsResult r = kauri_graphics_init();
    EXPECT_EQ(r.images, c.images) << c.what;
    EXPECT_TRUE(diag_.Contains(c.says)) << c.what << ": " << diag_.text();
    // The colour tables load all the same.
    EXPECT_NE(clut_colours(48)[2], 0) << c.what;
  }
}

}  // namespace
