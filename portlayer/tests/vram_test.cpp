// The emulated video memory: uploads split at page borders and read back
// across them, the grid's edges, texture-page words and CLUT ids with their
// conversion and range, TIM descriptions, and the two titles' rules of the
// checked TIM walk.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "portlayer/port_build.h"
#include "portlayer/tim_chain.h"
#include "portlayer/vram.h"
#include "shell/system/debug_print.h"

namespace {

std::vector<std::string> g_said;
void Keep(const char* text) { g_said.emplace_back(text); }

class VramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int32_t p = 0; p < kCedarBuild.page_slots; ++p) std::memset(vram_page_address(p), 0, kPagePixels * 2);
    g_said.clear();
    SetDiagnosticSink(Keep);
  }
  void TearDown() override { SetDiagnosticSink(nullptr); }
};

uint16_t PagePixel(int32_t page, int32_t col, int32_t row) { return vram_page_address(page)[row * kPageWidth + col]; }

// Source pixel (c, r) of a w-wide image: never 0, tells its place.
uint16_t Source(int32_t c, int32_t r) { return uint16_t(0x8000 | r << 8 | c); }

std::vector<uint16_t> Image(int32_t w, int32_t h) {
  std::vector<uint16_t> v(size_t(w) * size_t(h));
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c) v[size_t(r * w + c)] = Source(c, r);
  return v;
}

TEST_F(VramTest, AnUploadSplitsAtPageBordersAndReadsBackAcrossThem) {
  const VramRect rect = {300, 250, 100, 20};
  const std::vector<uint16_t> image = Image(100, 20);
  EXPECT_EQ(vram_load_image(&rect, image.data()), 0);
  // Six pieces: rows 250-255 of pages 0, 1, 2 and rows 0-13 of pages 12, 13, 14.
  struct Piece {
    int32_t page, col0, col1, row0, row1, x, y;  // in-page columns and rows; the piece's first video-memory pixel
  } pieces[] = {
      {0, 44, 63, 250, 255, 300, 250}, {1, 0, 63, 250, 255, 320, 250}, {2, 0, 15, 250, 255, 384, 250},
      {12, 44, 63, 0, 13, 300, 256},   {13, 0, 63, 0, 13, 320, 256},   {14, 0, 15, 0, 13, 384, 256},
  };
  int32_t written = 0;
  for (int32_t p = 0; p < 24; ++p) {
    for (int32_t row = 0; row < kPageHeight; ++row) {
      for (int32_t col = 0; col < kPageWidth; ++col) {
        const Piece* in = nullptr;
        for (const Piece& c : pieces) {
          if (c.page == p && col >= c.col0 && col <= c.col1 && row >= c.row0 && row <= c.row1) in = &c;
        }
        const uint16_t want = in ? Source(in->x + col - in->col0 - 300, in->y + row - in->row0 - 250) : 0;
        ASSERT_EQ(PagePixel(p, col, row), want) << "page " << p << " (" << col << ", " << row << ")";
        written += in != nullptr;
      }
    }
  }
  EXPECT_EQ(written, 100 * 20);
  std::vector<uint16_t> back(100 * 20, 1);
  EXPECT_EQ(vram_store_image(&rect, back.data()), 0);
  EXPECT_EQ(back, image);
  EXPECT_TRUE(g_said.empty());
  // gpu_load_tpage takes its width in 4-bit texels.
  const uint16_t word = gpu_load_tpage(Image(10, 2).data(), 1, 0, 640, 0, 40, 2);
  EXPECT_EQ(word, 0x80 | 6);
  EXPECT_EQ(PagePixel(6, 9, 1), Source(9, 1));
  EXPECT_EQ(PagePixel(6, 10, 1), 0);
}

TEST_F(VramTest, TheGridsEdgesKeepUploadsReadsAndMovesInside) {
  // Columns left of the grid and rows below it are left out, and said once.
  const VramRect left = {240, 510, 20, 4};
  const std::vector<uint16_t> image = Image(20, 4);
  vram_load_image(&left, image.data());
  ASSERT_EQ(g_said.size(), 1u);
  EXPECT_NE(g_said[0].find("(240, 510, 20, 4)"), std::string::npos) << g_said[0];
  EXPECT_EQ(PagePixel(12, 0, 254), Source(16, 0));
  EXPECT_EQ(PagePixel(12, 3, 255), Source(19, 1));
  // Wholly outside: nothing is written anywhere.
  const VramRect outside = {0, 0, 64, 64};
  vram_load_image(&outside, Image(64, 64).data());
  EXPECT_EQ(g_said.size(), 2u);
  for (int32_t p = 0; p < 12; ++p) EXPECT_EQ(PagePixel(p, 0, 0), 0) << p;
  // A read-back reaching outside gives 0 there.
  std::vector<uint16_t> back(20 * 4, 7);
  vram_store_image(&left, back.data());
  EXPECT_EQ(back[0], 0);
  EXPECT_EQ(back[16], Source(16, 0));
  EXPECT_EQ(back[20 + 19], Source(19, 1));
  EXPECT_EQ(back[2 * 20 + 16], 0);  // row 512
  // A move within the grid may cross page borders; a move whose destination
  // leaves the grid moves only what lands inside.
  const VramRect from = {256, 510, 4, 2};
  EXPECT_EQ(gpu_move_image(&from, 318, 300), 0);
  EXPECT_EQ(PagePixel(12, 62, 44), Source(16, 0));
  EXPECT_EQ(PagePixel(12, 63, 44), Source(17, 0));
  EXPECT_EQ(PagePixel(13, 0, 44), Source(18, 0));
  EXPECT_EQ(PagePixel(13, 1, 45), Source(19, 1));
  EXPECT_EQ(PagePixel(12, 61, 44), 0);
  const size_t said = g_said.size();
  gpu_move_image(&from, 1022, 0);
  EXPECT_EQ(g_said.size(), said + 1);
  EXPECT_EQ(PagePixel(11, 62, 0), Source(16, 0));
  EXPECT_EQ(PagePixel(11, 63, 1), Source(17, 1));
}

TEST_F(VramTest, TexturePageWordsAndTheMarkerPage) {
  struct Case {
    int32_t mode, blend, x, y;
    uint16_t word;
  } cases[] = {
      {1, 0, 640, 256, 0x92}, {0, 0, 256, 0, 0},     {0, 3, 1023, 511, 0x60 | 23}, {2, 1, 319, 255, 0x100 | 0x20 | 0},
      // Outside the grid: the page that names none, never an alias.
      {0, 0, 192, 0, kNoPage}, {0, 0, 192, 256, kNoPage}, {0, 0, 255, 0, kNoPage}, {1, 2, 1024, 0, 0x80 | 0x40 | kNoPage},
      {0, 0, 256, 512, kNoPage}, {0, 0, 300, -1, kNoPage},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gpu_get_tpage(c.mode, c.blend, c.x, c.y), c.word) << c.x << "," << c.y;
  }
  EXPECT_FALSE(PageExists(kCedarBuild, kNoPage));
  EXPECT_FALSE(PageExists(kCedarBuild, 24));
  EXPECT_TRUE(PageExists(kCedarBuild, 23));
  EXPECT_EQ(vram_page_address(kNoPage), nullptr);
}

TEST_F(VramTest, ClutIdsConversionAndRange) {
  struct Id {
    int32_t x, y;
    uint16_t id;
  } ids[] = {{0, 464, 0}, {16, 464, 1}, {0, 465, 20}, {304, 527, 1279}, {0, 463, uint16_t(-20)}, {0, 0, uint16_t(-9280)}};
  for (const Id& c : ids) EXPECT_EQ(gpu_get_clut(c.x, c.y), c.id) << c.x << "," << c.y;

  uint16_t out[20] = {};
  const uint16_t in[20] = {0, 1, 0x7FFF, 0x8000, 0x8123, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 9, 9, 9, 9};
  out[16] = 0x4444;
  clut_convert(out, in, 20);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0x8001);
  EXPECT_EQ(out[2], 0xFFFF);
  EXPECT_EQ(out[3], 0x8000);
  EXPECT_EQ(out[4], 0x8123);
  EXPECT_EQ(out[16], 0x4444);  // the remainder is left

  uint16_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = uint16_t(i * 3);
  EXPECT_EQ(gpu_load_clut256(colours, 0, 480), 320);
  EXPECT_EQ(clut_colours(320)[0], 0);
  EXPECT_EQ(clut_colours(320)[1], 0x8003);
  EXPECT_EQ(clut_colours(335)[15], 0x8000 | 255 * 3);
  EXPECT_EQ(gpu_load_clut16(colours + 16, 16, 464), 1);
  EXPECT_EQ(clut_colours(1)[0], 0x8000 | 48);
  EXPECT_TRUE(g_said.empty());
  // Outside the cache nothing is written, and it is said.
  const uint16_t before = clut_colours(1279)[15];
  EXPECT_EQ(gpu_load_clut256(colours, 16 * 15, 527), 1279 - 4);  // ids 1275-1290
  EXPECT_EQ(gpu_load_clut16(colours, 320, 527), 1280);
  EXPECT_EQ(gpu_load_clut16(colours, 0, 400), uint16_t(-1280));
  EXPECT_EQ(clut_colours(1279)[15], before);
  EXPECT_EQ(g_said.size(), 3u);
  EXPECT_EQ(clut_colours(1280), nullptr);
}

TEST_F(VramTest, TimDescriptions) {
  // A 4-bit TIM with a 44-byte CLUT block (16 colours), then one without a
  // CLUT block (flag bit 3 clear).
  alignas(4) uint8_t tim[128] = {};
  const uint32_t with[3] = {0x10, 0x08, 44};
  std::memcpy(tim, with, sizeof with);
  tim_open(tim);
  TimImage d{};
  EXPECT_EQ(tim_read(&d), &d);
  EXPECT_EQ(d.mode, 0u);
  EXPECT_EQ(d.clut_rect.raw(), pf::Addr32(tim + 12));
  EXPECT_EQ(d.clut.raw(), pf::Addr32(tim + 20));
  EXPECT_EQ(d.image_rect.raw(), pf::Addr32(tim + 56));
  EXPECT_EQ(d.image.raw(), pf::Addr32(tim + 64));
  const uint32_t without[2] = {0x10, 0x02};
  std::memcpy(tim, without, sizeof without);
  tim_open(tim);
  tim_read(&d);
  EXPECT_EQ(d.mode, 2u);
  EXPECT_FALSE(d.clut_rect);
  EXPECT_FALSE(d.clut);
  EXPECT_EQ(d.image_rect.raw(), pf::Addr32(tim + 12));
  EXPECT_EQ(d.image.raw(), pf::Addr32(tim + 20));
}

// Image 0's pixel block holds one pixel (length 14, not a multiple of
// four): CEDAR's walk looks for the next image 4 bytes past ILEX's. Each
// walk finds the second image only where its own rule puts it.
TEST_F(VramTest, TimWalksFindTheNextImageByTheirTitlesRules) {
  auto image = [](std::vector<uint8_t>& out, int16_t x, uint16_t pixel) {
    const size_t at = out.size();
    out.resize(at + 22);
    pf::PutLe32(&out[at], 0x10);
    pf::PutLe32(&out[at + 4], 2);  // 16-bit, no colour block
    pf::PutLe32(&out[at + 8], 14);
    const int16_t rect[4] = {x, 0, 1, 1};
    std::memcpy(&out[at + 12], rect, sizeof rect);
    pf::PutLe16(&out[at + 20], pixel);
  };
  struct Case {
    const char* name;
    bool ilex_layout;  // the second image where ILEX's rule looks, else where CEDAR's does
    int32_t cedar_loads, ilex_loads;
  };
  const Case cases[] = {{"laid out for CEDAR", false, 2, 1}, {"laid out for ILEX", true, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> chain;
    // ILEX's next image starts over the last pixel: a pixel 0x0010 and two
    // zero bytes read as its id word.
    image(chain, 256, c.ilex_layout ? 0x10 : 0x7FFF);
    chain.resize(chain.size() - 2);
    if (!c.ilex_layout) chain.resize(chain.size() + 4);
    image(chain, 257, 0x1234);
    alignas(4) static uint8_t data[64];
    std::memcpy(data, chain.data(), chain.size());
    EXPECT_EQ(tim_chain_load(data, 2, uint32_t(chain.size()), kCedarTimWalk).loaded, c.cedar_loads);
    EXPECT_EQ(tim_chain_load(data, 2, uint32_t(chain.size()), kIlexTimWalk).loaded, c.ilex_loads);
  }
  // A length that is a multiple of four: both walks agree.
  std::vector<uint8_t> even;
  for (int16_t x : {256, 258}) {
    const size_t at = even.size();
    even.resize(at + 24);
    pf::PutLe32(&even[at], 0x10);
    pf::PutLe32(&even[at + 4], 2);
    pf::PutLe32(&even[at + 8], 16);
    const int16_t rect[4] = {x, 0, 2, 1};
    std::memcpy(&even[at + 12], rect, sizeof rect);
  }
  alignas(4) static uint8_t data[64];
  std::memcpy(data, even.data(), even.size());
  EXPECT_EQ(tim_chain_load(data, 2, uint32_t(even.size()), kCedarTimWalk).loaded, 2);
  EXPECT_EQ(tim_chain_load(data, 2, uint32_t(even.size()), kIlexTimWalk).loaded, 2);
}

}  // namespace
