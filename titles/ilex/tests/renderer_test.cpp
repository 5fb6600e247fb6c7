// ILEX's renderer, read back as the packets it sorted (in the order the
// ordering table draws them): the three layers' cells and sprites, their
// sheets and palettes, the priorities, the busiest frame; and the picture
// loaders' checks.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "platform/ptr32.h"
#include "portlayer/ilex_build.h"
#include "portlayer/vram.h"
#include "shell/tests/support.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/image_layout.h"
#include "titles/ilex/port/disc.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/renderer.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexmap;

// One sorted packet: a textured quad or a box.
struct Packet {
  bool box;
  int x, y, u, v, clut, tpage;
};

class IlexRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ResetIlexBuildForTests();
    UsePortBuild(kIlexBuild);
    ilex_frames_register();
    // An empty screen: no text, no sprites, the background on sheet 2
    // (which Quads() leaves out).
    ilex_fill(kTextLayer, 0x400, 0x20);
    ilex_fill(kTextAttributes, 0x400, 0);
    ilex_fill(kSpriteList, 512, kHiddenSprite);
    ilex_fill(kBackgroundAttributes, 0x400, 0x80);
    Scroll(0, 300);
    ilex_init_prim_templates();
  }
  static void Scroll(int x, int y) {
    ilex_wr8(kBgScrollX, uint32_t(x));
    ilex_wr8(kBgScrollX + 1, uint32_t(x) >> 8);
    ilex_wr8(kBgScrollY, uint32_t(y));
    ilex_wr8(kBgScrollY + 1, uint32_t(y) >> 8);
  }
  // Renders and walks the table from entry 0: the packets in draw order.
  static std::vector<Packet> Render() {
    ilex_select_frame_buffer();
    ilex_render_screen();
    IlexFrameRecord& f = ilex_current_frame();
    const uint32_t first = pf::Addr32(f.packets), end = first + sizeof f.packets;
    std::vector<Packet> out;
    uint32_t at = pf::Addr32(&f.table[0]);
    for (int guard = 0; guard < 5000 && at != 0 && at != 0xFFFFFFFFu; ++guard) {
      const uint8_t* p = pf::FromAddr32<const uint8_t>(at);
      if (at >= first && at < end) {
        // A flat box is shorter than a textured quad, and the area's last
        // packet may be one: read no further than the area.
        PrimPolyFT4 q{};
        std::memcpy(&q, p, std::min<size_t>(sizeof q, end - at));
        const bool box = (q.head.code & 0xFC) == kPrimPolyF4;
        out.push_back({box, q.x0, q.y0, box ? 0 : q.u0, box ? 0 : q.v0, box ? 0 : q.clut, box ? 0 : q.tpage});
      }
      uint32_t link;
      std::memcpy(&link, p, 4);
      at = link;
    }
    return out;
  }
  // The quads but the background cells of sheet 2.
  static std::vector<Packet> Quads() {
    std::vector<Packet> q;
    for (const Packet& p : Render()) {
      if (!p.box && p.tpage != Page(384, 0)) q.push_back(p);
    }
    return q;
  }
  static int Clut(int x, int y) { return y * 20 + x / 16 - 9600; }
  static int Page(int x, int y) { return gpu_get_tpage(0, 0, x, y); }
};

TEST_F(IlexRenderer, TextCellsTheirGlyphsPalettesAndPages) {
  struct Case {
    uint8_t code, attribute;
    bool drawn;
    int u, v, clut_row, page_y;
  };
  const Case cases[] = {
      {0x20, 0x00, false, 0, 0, 0, 0},
      {0x20, 0x40, true, 0, 16 + 128, 480, 0},  // a space with bit 6 shows
      {0x41, 0x02, true, 8, 32, 482, 0},
      {0x07, 0x1F, true, 56, 0, 495, 256},
  };
  for (const Case& c : cases) {
    SetUp();
    ilex_wr8(kTextLayer + 33, c.code);  // column 1, row 1
    ilex_wr8(kTextAttributes + 33, c.attribute);
    const std::vector<Packet> q = Quads();
    ASSERT_EQ(q.size(), c.drawn ? 1u : 0u) << int(c.code);
    if (!c.drawn) continue;
    EXPECT_EQ(q[0].x, 8);
    EXPECT_EQ(q[0].y, 8);
    EXPECT_EQ(q[0].u, c.u);
    EXPECT_EQ(q[0].v, c.v);
    EXPECT_EQ(q[0].clut, Clut(928, c.clut_row));
    EXPECT_EQ(q[0].tpage, Page(704, c.page_y));
  }
}

TEST_F(IlexRenderer, SpritesPositionsSheetsPalettesAndTheRemap) {
  struct Case {
    const char* name;
    uint8_t code, attribute, y, x;
    bool drawn;
    int sx, sy, u, v, clut_row, page_x, page_y;
  };
  const Case cases[] = {
      {"plain", 0x23, 0x10, 100, 50, true, 50, 100, 48, 32, 481, 640, 0},
      {"x bit 8 above 128", 0x00, 0x01, 100, 200, true, -56, 100, 0, 0, 480, 640, 0},
      {"x bit 8 below 128", 0x00, 0x01, 100, 20, true, 276, 100, 0, 0, 480, 640, 0},
      {"hidden", 0x00, 0x00, 0xF8, 20, false, 0, 0, 0, 0, 0, 0, 0},
      {"y above 240", 0x00, 0x00, 0xF5, 20, true, 20, -11, 0, 0, 480, 640, 0},
      {"sheet 8, lower page", 0x11, 0x84, 0, 0, true, 0, 0, 16, 16, 480, 512, 256},
      {"codes 0x42-0x4F on sheet 0", 0x4F, 0x30, 0, 0, true, 0, 0, 240, 64, 485, 640, 0},
      {"0x42 on sheet 1 keeps its row", 0x42, 0x70, 0, 0, true, 0, 0, 32, 64, 483, 576, 0},
      {"remapped pair 3", 0x6F, 0x08, 0, 0, true, 0, 0, 128 + 48, 0, 480, 704, 0},
      {"remapped pair 17", 0x95, 0x08, 0, 0, true, 0, 0, 128 + 16, 32, 480, 704, 0},
      {"remapped pair 1", 0xB7, 0x48, 0, 0, true, 0, 0, 128 + 16, 0, 480, 704, 0},
      // Listed only with other attribute high bits: its own sheet.
      {"listed with other high bits", 0xB7, 0x08, 0, 0, true, 0, 0, 112, 0xB0, 480, 640, 0},
      {"bit 3, not listed", 0x12, 0x08, 0, 0, true, 0, 0, 32, 16, 480, 640, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const uint8_t entry[4] = {c.code, c.attribute, c.y, c.x};
    ilex_copy_in(kSpriteList + 8, entry, 4);
    const std::vector<Packet> q = Quads();
    ASSERT_EQ(q.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    EXPECT_EQ(q[0].x, c.sx);
    EXPECT_EQ(q[0].y, c.sy);
    EXPECT_EQ(q[0].u, c.u);
    EXPECT_EQ(q[0].v, c.v);
    EXPECT_EQ(q[0].clut, Clut(912, c.clut_row));
    EXPECT_EQ(q[0].tpage, Page(c.page_x, c.page_y));
  }
}

TEST_F(IlexRenderer, BackgroundCellsScrollAndWrap) {
  // Scroll x 500: column 0 at X = 0 - 500 + 512 = 12; rows from y 0.
  Scroll(500, 0);
  ilex_fill(kBackgroundAttributes, 0x400, 0);
  ilex_wr8(kBackground + 0, 0x35);
  ilex_wr8(kBackgroundAttributes + 0, 0x53);  // sheet 1, lower page, row 3
  bg_clut_x = 784;
  bg_clut_y = 482;
  std::vector<Packet> q = Quads();
  // 17 columns (12 - 16 x 1 = -4 ... 252) x 16 rows.
  EXPECT_EQ(q.size(), 16u * 17u);
  bool found = false;
  for (const Packet& p : q) {
    if (p.x != 12 || p.y != 0) continue;
    found = true;
    EXPECT_EQ(p.u, 80);
    EXPECT_EQ(p.v, 0x30);
    EXPECT_EQ(p.clut, Clut(784, 485));
    EXPECT_EQ(p.tpage, Page(320, 256));
  }
  EXPECT_TRUE(found);
  // Scroll y 300: rows 19-31 from Y = -12 on; nothing past 255.
  Scroll(0, 300);
  for (const Packet& p : Quads()) {
    EXPECT_GE(p.y, -15);
    EXPECT_LT(p.y, 256);
  }
  // The game's y scroll is its camera's y negated in 16 bits: -1 (0xFFFF)
  // moves row 0 one line down, -256 (0xFF00) shows rows 16-31 from Y 0.
  for (const auto& [scroll, row, y] : std::vector<std::tuple<int, int, int>>{{0xFFFF, 0, 1}, {0xFF00, 16, 0}, {0xFF00, 31, 240}}) {
    Scroll(0, scroll);
    bool drawn = false;
    for (const Packet& p : Quads()) drawn |= p.x == 0 && p.y == y;
    EXPECT_TRUE(drawn) << std::hex << scroll << " row " << row;
  }
}

TEST_F(IlexRenderer, PrioritiesBoxesThenTextThenSpritesThenTiles) {
  Scroll(0, 0);
  ilex_fill(kBackground, 0x400, 0x01);
  ilex_fill(kBackgroundAttributes, 0x400, 0);
  ilex_wr8(kBackgroundAttributes + 1, 0x08);  // column 0, row 1 in front of the sprites
  ilex_wr8(kTextLayer, 0x41);
  const uint8_t sprites[8] = {0x00, 0x00, 50, 50, 0x01, 0x00, 60, 60};
  ilex_copy_in(kSpriteList, sprites, 8);
  const std::vector<Packet> all = Render();
  ASSERT_EQ(all.size(), 2u + 1u + 2u + 256u);
  // Drawn last is on top: the table draws from entry 0 up, so the order is
  // tiles behind (5), sprites (4), text and front tiles (3), boxes (1).
  EXPECT_TRUE(all[all.size() - 1].box && all[all.size() - 2].box);
  EXPECT_EQ(all[all.size() - 1].y + all[all.size() - 2].y, 0 + 240);
  auto index = [&](int x, int y, int u) {
    for (size_t i = 0; i < all.size(); ++i) {
      if (!all[i].box && all[i].x == x && all[i].y == y && all[i].u == u) return int(i);
    }
    return -1;
  };
  const int text = index(0, 0, 8), front = index(0, 16, 16), sprite0 = index(50, 50, 0), sprite1 = index(60, 60, 16),
            tile = index(16, 0, 16);
  ASSERT_GE(text, 0);
  ASSERT_GE(front, 0);
  ASSERT_GE(tile, 0);
  EXPECT_GT(text, sprite0);
  EXPECT_GT(front, sprite0);
  // Sprite entry 0 over entry 1.
  EXPECT_GT(sprite0, sprite1);
  EXPECT_GT(sprite1, tile);
}

TEST_F(IlexRenderer, TheBusiestFrameFitsThePacketAreaWhole) {
  static_assert(kIlexFramePackets == 1443);
  Scroll(8, 8);
  ilex_fill(kTextLayer, 0x400, 0x41);
  for (uint32_t e = 0; e < 128; ++e) {
    const uint8_t entry[4] = {uint8_t(e), 0, uint8_t(e), uint8_t(e)};
    ilex_copy_in(kSpriteList + 4 * e, entry, 4);
  }
  const std::vector<Packet> all = Render();
  EXPECT_EQ(all.size(), 1443u);
  EXPECT_EQ(gfx_work_offset(), uint32_t(kIlexPacketAreaBytes));
}

TEST_F(IlexRenderer, ThePalettesUsedShareNoId) {
  std::set<int> ids;
  int used = 0;
  auto add = [&](int x, int y) {
    ids.insert(Clut(x, y));
    ++used;
  };
  for (int n = 0; n < 16; ++n) add(928, 480 + n);             // text
  for (int n = 0; n < 4; ++n) add(912, 480 + n);              // sprites
  add(912, 485);                                              // codes 0x42-0x4F
  for (int n = 0; n < 8; ++n) add(768, 480 + n);              // background
  add(ilexdata::kSplashClutX, ilexdata::kSplashClutY);        // the splash
  EXPECT_EQ(int(ids.size()), used);
  EXPECT_EQ(Clut(768, 496), 368);
  EXPECT_EQ(Clut(928, 481), 78);
  for (int id : ids) EXPECT_LT(id, kIlexClutIds);
}

TEST_F(IlexRenderer, PictureLoadersCheckWhatTheReadFilledAndReportTheSectors) {
  shelltest::TempDisc disc;
  ilextest::WriteImage(disc);
  shelltest::Diagnostics diag;
  alignas(4) static uint8_t load[ilexdata::kSectorBytes * 16];
  ASSERT_EQ(shelltest::RunInKernel([] {
              static CdRequest records[48];
              CdQueueInit(48, records);
              EXPECT_EQ(ilex_load_tim_buffer(load, 0), -1);
              // The sprite sheet from sectors 809-823: loaded whole.
              ASSERT_EQ(ReadCdSectors(load, 15, ilex_cd_key(kIlexImageEntry), 809), 0);
              EXPECT_EQ(ilex_load_tim_buffer(load, 1), 0);
              uint16_t pixel = 0;
              const VramRect one = {ilexdata::kSpriteSheetX, 20, 1, 1};
              vram_store_image(&one, &pixel);
              const std::vector<uint8_t>& image = ilextest::ImageSectors();
              const size_t at = 809 * ilexdata::kSectorBytes + 20 + 20 * 64 * 2;
              EXPECT_EQ(pixel, uint16_t(image[at] | image[at + 1] << 8));
              // A pixel block longer than what the read filled: nothing.
              ReadCdSectors(load, 1, ilex_cd_key(kIlexImageEntry), 809);
              vram_store_image(&one, &pixel);
              const uint16_t before = pixel;
              std::memset(load + 20 + 20 * 128, 0x5A, 2);
              ilex_load_tim_buffer(load, 1);
              vram_store_image(&one, &pixel);
              EXPECT_EQ(pixel, before);
              // A rectangle off the grid.
              ReadCdSectors(load, 15, ilex_cd_key(kIlexImageEntry), 809);
              const int16_t off[2] = {1020, 0};
              std::memcpy(load + 12, off, 4);
              ilex_load_tim_buffer(load, 1);
              // Palette rows past what was filled.
              ReadCdSectors(load, 1, ilex_cd_key(kIlexImageEntry), 484);
              const int16_t tall = 600;
              std::memcpy(load + 18, &tall, 2);
              ilex_load_palette_rows(load, 1);
            }),
            0);
  EXPECT_TRUE(diag.Contains("TIM picture in sectors 809-809 of ILEX_USA_DAT.GZ: TIM picture 0: a block's length runs past"));
  EXPECT_TRUE(diag.Contains("sectors 809-823 of ILEX_USA_DAT.GZ: TIM picture 0: the image rectangle lies outside"));
  EXPECT_TRUE(diag.Contains("palette record in sectors 484-484"));
}

}  // namespace
