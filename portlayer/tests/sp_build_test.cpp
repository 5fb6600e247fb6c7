// ILEX's build of the port graphics, as its numbers, the grid's pages and
// CLUTs, and pixel probes and counters on crafted ordering tables: the
// batch's CLUTs through gamma, the data cache written back before a bind,
// the flip that counts skipped frames and always swaps, the walk under the
// display mask, and the single-player present.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "portlayer/ilex_build.h"
#include "portlayer/tests/port_support.h"
#include "shell/tests/support.h"

namespace {

using namespace porttest;

uint16_t PageAt(int32_t page, int32_t x, int32_t y) { return ilex_vram.pages[page * kPagePixels + y * 64 + x]; }

uint16_t TpageOf(int32_t page) { return gpu_get_tpage(0, 0, 256 + (page % 12) * 64, (page / 12) * 256); }

class IlexBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePortBuild(kIlexBuild);
    ResetIlexBuildForTests();
    PortPacketAreas().Add(PacketSpaceBase(), PacketSpaceBytes());
  }
  void TearDown() override {
    ResetIlexBuildForTests();
    ResetOtDrawForTests();
    UsePortBuild(kCedarBuild);
  }
  static void Envs() { PutEnvs(320, 240, VramRect{0, 0, 320, 240}); }
};

TEST_F(IlexBuildTest, CedarsGridWithTheX320ColourTables) {
  const struct {
    int32_t mode, blend, x, y;
    uint16_t word;
  } pages[] = {
      {0, 0, 256, 0, 0},
      {0, 0, 319, 255, 0},
      {0, 0, 320, 0, 1},
      {1, 2, 960, 256, 1 << 7 | 2 << 5 | 23},
      {0, 0, 1023, 511, 23},
      {2, 0, 256, 256, 0x100 | 12},
      {0, 0, 255, 0, kNoPage},
      {0, 0, 256, 512, kNoPage},
  };
  for (const auto& p : pages) EXPECT_EQ(gpu_get_tpage(p.mode, p.blend, p.x, p.y), p.word) << p.x << " " << p.y;
  const struct {
    int32_t x, y;
    uint16_t id;
  } cluts[] = {{0, 480, 0}, {304, 511, 639}, {16, 480, 1}, {0, 481, 20}};
  for (const auto& c : cluts) EXPECT_EQ(gpu_get_clut_y480(c.x, c.y), c.id) << c.x << " " << c.y;
  // The cache holds 640 ids: a 16-colour CLUT at id 639 is taken, none past it.
  FillY480Cluts();
  EXPECT_EQ(clut_colours(639)[1], uint16_t(Y480Colour(639, 1) | 0x8000));
  EXPECT_EQ(clut_colours(640), nullptr);
}

TEST_F(IlexBuildTest, UploadsSplitAtPageBordersAndTheClearZeroesGridAndCache) {
  // Width 100 at x 300: 20 columns on page 0 (from its column 44), 64 on
  // page 1, 16 on page 2.
  std::vector<uint16_t> row(100);
  for (int i = 0; i < 100; ++i) row[size_t(i)] = uint16_t(1000 + i);
  const VramRect r = {300, 10, 100, 1};
  vram_load_image_sp(&r, row.data());
  const struct {
    int32_t page, x;
    uint16_t pixel;
  } probes[] = {{0, 43, 0},    {0, 44, 1000}, {0, 63, 1019}, {1, 0, 1020}, {1, 63, 1083},
                {2, 0, 1084},  {2, 15, 1099}, {2, 16, 0}};
  for (const auto& p : probes) EXPECT_EQ(PageAt(p.page, p.x, 10), p.pixel) << p.page << " " << p.x;
  // A band of 16 rows arrives bottom row first.
  std::vector<uint16_t> band(2 * 16);
  for (int j = 0; j < 16; ++j) band[size_t(2 * j)] = band[size_t(2 * j + 1)] = uint16_t(j + 1);
  const VramRect banded = {640, 288, 2, 16};
  vram_load_image_banded_sp(&banded, band.data());
  EXPECT_EQ(PageAt(18, 0, 47), 1);
  EXPECT_EQ(PageAt(18, 1, 32), 16);
  // Left of column 256 there are no pages: a row from 250 writes from 256 on.
  shelltest::Diagnostics diag;
  const VramRect left = {250, 20, 10, 1};
  vram_load_image_sp(&left, row.data());
  EXPECT_EQ(PageAt(0, 0, 20), 1006);
  EXPECT_EQ(PageAt(0, 3, 20), 1009);
  EXPECT_TRUE(diag.Contains("outside the texture pages")) << diag.text();
  FillY480Cluts();
  vram_clear_sp();
  for (uint16_t p : ilex_vram.pages) ASSERT_EQ(p, 0);
  for (uint16_t c : ilex_vram.cluts) ASSERT_EQ(c, 0);
}

TEST_F(IlexBuildTest, AFlatQuadsVerticesCarryItsColourAndTheSemiTransparentAlpha) {
  PrimPolyF4 p{};
  p.head.r = 0x11, p.head.g = 0x22, p.head.b = 0x33, p.head.code = kPrimPolyF4;
  p.x0 = 1, p.y0 = 2, p.x1 = 30, p.y1 = 2, p.x2 = 1, p.y2 = 40, p.x3 = 30, p.y3 = 40;
  const struct {
    int32_t flags;
    uint32_t alpha;
  } cases[] = {{0, 0xFF}, {1, 0xFF}, {2, 0x80}, {3, 0x80}};
  gpu_set_draw_offset(5, 7);
  for (const auto& c : cases) {
    FlatVertex v[4];
    prim_f4_to_vertices_sp(v, &p, c.flags);
    for (const FlatVertex& f : v) {
      EXPECT_EQ(f.color, c.alpha << 24 | 0x332211u) << c.flags;
      EXPECT_EQ(f.z, 0xFFFF);
    }
    EXPECT_EQ(v[0].x, 6);
    EXPECT_EQ(v[3].y, 47);
  }
  gpu_set_draw_offset(0, 0);
}

// CLUT ids below 640 are drawn with their colours through the gamma table;
// 700 is dropped. Draw areas wrap at 256 lines.
TEST_F(IlexBuildTest, TheBatchDrawsClutsThroughGammaAndDropsIdsPastTheCache) {
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    CountingPage(0, 0);
    FillY480Cluts();
    clut_set_gamma_for_scene(0, 0);
    PrimPolyFT4* drawn = Quad(10, 10, 16, 8, 0, 0, 639, TpageOf(0));
    PrimPolyFT4* dropped = Quad(40, 10, 16, 8, 0, 0, 700, TpageOf(0));
    PrimDrawArea* area = New<PrimDrawArea>();
    const VramRect r = {0, 260, 320, 100};
    prim_set_draw_area(area, &r);
    prim_set_next(drawn, dropped);
    prim_set_next(dropped, area);
    prim_term(area);
    gpu_draw_ot(drawn);
    for (int k = 1; k < 16; ++k) {
      EXPECT_EQ(FramePixel(10 + k, 12), clut_gamma_color(Y480Colour(639, k)) & 0x7FFF) << k;
    }
    EXPECT_NE(clut_gamma_color(Y480Colour(639, 3)), Y480Colour(639, 3)) << "the table changes the colour probed";
    EXPECT_EQ(FramePixel(43, 12), 0);
    EXPECT_EQ(GetDrawDrops().bad_clut, 1u);
    EXPECT_EQ(gpu_current_draw_env().clip.y, 4) << "260 mod 256";
  }));
}

// The whole data cache is written back before each changed page is bound,
// and only then: a CLUT change alone binds nothing.
TEST_F(IlexBuildTest, TheWholeDataCacheIsWrittenBackBeforeAChangedPageIsBound) {
  const struct {
    std::vector<int32_t> pages, cluts;
    uint32_t binds;
  } cases[] = {
      {{0}, {3}, 1},
      {{0, 1}, {3, 3}, 2},
      {{0, 0}, {3, 4}, 1},
      {{0, 1, 1, 0}, {3, 3, 3, 3}, 3},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(RunPort({}, [&] {
      Envs();
      CountingPage(0, 0);
      CountingPage(1, 1);
      FillY480Cluts();
      PrimPolyFT4* first = nullptr;
      PrimPolyFT4* last = nullptr;
      for (size_t i = 0; i < c.pages.size(); ++i) {
        PrimPolyFT4* q = Quad(int16_t(20 * i), 0, 16, 8, 0, 0, uint16_t(c.cluts[i]), TpageOf(c.pages[i]));
        if (last != nullptr) prim_set_next(last, q);
        else first = q;
        last = q;
      }
      prim_term(last);
      gpu_draw_ot(first);
      EXPECT_EQ(GetDrawCounters().binds, c.binds) << c.pages.size();
      EXPECT_EQ(GetDrawCounters().cache_writebacks, c.binds) << c.pages.size();
      // Each quad shows its own page: page 1's texels are page 0's moved by one.
      for (size_t i = 0; i < c.pages.size(); ++i) {
        const int k = (3 + c.pages[i]) & 15;
        EXPECT_EQ(FramePixel(int32_t(20 * i) + 3, 2), Y480Colour(c.cluts[i], k)) << i;
      }
    }));
  }
  // CEDAR's build writes back the page's own bytes.
  UsePortBuild(kCedarBuild);
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    PrimPolyFT4* q = Quad(0, 0, 16, 8, 0, 0, 3, gpu_get_tpage(0, 0, 256, 0));
    prim_term(q);
    gpu_draw_ot(q);
    EXPECT_EQ(GetDrawCounters().binds, 1u);
    EXPECT_EQ(GetDrawCounters().cache_writebacks, 0u);
  }));
}

// The flip counts the frames to skip down and still swaps in each; under a
// shell screen (forced) it leaves the count. The display mask is not the
// flip's: with it at 0 the walk draws nothing, the screen is cleared and
// shown all the same.
TEST_F(IlexBuildTest, TheFlipCountsSkippedFramesDownAndAlwaysSwaps) {
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    PrimTile* red = Rect(0, 0, 320, 240, 200, 0, 0);
    prim_term(red);
    gpu_draw_ot(red);
    gpu_set_frame_skip(3);
    std::vector<int32_t> counts;
    for (int f = 0; f < 3; ++f) {
      const uint32_t before = ShownBufferAddress();
      gpu_vsync_flip_sp();
      EXPECT_NE(ShownBufferAddress(), before) << f;
      counts.push_back(gpu_frame_skip());
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{2, 1, 0}));
    gpu_set_frame_skip(2);
    gpu_redraw_frame();
    gpu_finish_list();  // the list the modal loop's next frame would go on with
    EXPECT_EQ(gpu_frame_skip(), 2) << "a redraw under a shell screen counts nothing down";
    gpu_set_frame_skip(0);
    // Display mask 0: nothing of the table is drawn, the frame is shown.
    gpu_set_disp_mask(0);
    PrimTile* green = Rect(0, 0, 320, 240, 0, 200, 0);
    prim_term(green);
    const uint32_t before = ShownBufferAddress();
    gpu_draw_ot(green);
    EXPECT_EQ(FramePixel(100, 100), 0);
    EXPECT_NE(ShownBufferAddress(), before);
    EXPECT_EQ(Shown().At(240, 136), 0xFF000000u);
    gpu_set_disp_mask(1);
    gpu_draw_ot(green);
    EXPECT_EQ(FramePixel(100, 100), 0x03E0);
    // A frame without a table swaps once: it does not flip before it draws.
    const uint32_t shown = ShownBufferAddress();
    gpu_finish_frame_sp();
    EXPECT_NE(ShownBufferAddress(), shown);
  }));
}

// The present clears in every frame and draws the wallpaper in every frame
// its conditions allow (a set chosen, size mode not 2, the flag on), then
// the fade and one pass of the sprite layers: no wireless windows.
TEST_F(IlexBuildTest, ThePresentClearsDrawsTheWallpaperAndOneSpritePassInEveryFrame) {
  const struct {
    Screen screen;
    int32_t enabled;
    bool wallpaper;
  } cases[] = {
      {{0, 0, 1}, 1, true},
      {{0, 1, 2}, 1, true},
      {{0, 0, 0}, 1, false},
      {{0, 2, 1}, 1, false},
      {{0, 0, 1}, 0, false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(RunPort(c.screen, [&] {
      Envs();
      gpu_set_wallpaper_enabled(c.enabled);
      PrimTile* black = Rect(0, 0, 320, 240, 0, 0, 0);
      prim_term(black);
      for (int f = 1; f <= 5; ++f) {
        FadeOverShellSprite();
        gpu_draw_ot(black);
        const std::string what = std::to_string(c.screen.size_mode) + " " + std::to_string(c.screen.wallpaper_set) +
                                 " " + std::to_string(c.enabled) + " frame " + std::to_string(f);
        EXPECT_EQ(gpu_wallpaper_level(), c.wallpaper ? f : 0) << what;
        const ScreenRect& p = gpu_placement();
        if (p.x0 > 0) {
          // The border: the wallpaper, or black when it is not drawn (the
          // screen is cleared in every frame, the other buffer's last
          // wallpaper with it).
          EXPECT_EQ(Shown().At(p.x0 / 2, 136) != 0xFF000000u, c.wallpaper) << what;
        }
        // The fade over the picture and the shell's sprite under it (the
        // wallpaper's draw takes the sprites put before the present).
        if (!c.wallpaper) ExpectFadeOverShellSprite(Shown(), p.x0 + 10, 20);
        const OverlayLog& log = gpu_overlay_log();
        EXPECT_EQ(std::vector<std::string>(log.steps, log.steps + log.count),
                  (std::vector<std::string>{"fade", "sprites"}))
            << what;
      }
      gpu_set_wallpaper_enabled(1);
    }));
  }
}

}  // namespace
