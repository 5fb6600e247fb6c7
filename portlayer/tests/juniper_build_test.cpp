// JUNIPER's build of the port graphics: the x320 grid and CLUT area with
// CLUTs drawn as loaded (no gamma), 240-line wraps, ILEX's single-player
// frame, JUNIPER's crop, and the single-player ordering-table draw's walk
// past a packet it does not know.
#include <gtest/gtest.h>

#include "portlayer/juniper_build.h"
#include "portlayer/tests/port_support.h"

namespace {

using namespace porttest;

class JuniperBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePortBuild(kJuniperBuild);
    ResetX320BuildForTests();
    PortPacketAreas().Add(PacketSpaceBase(), PacketSpaceBytes());
  }
  void TearDown() override {
    ResetX320BuildForTests();
    ResetOtDrawForTests();
    UsePortBuild(kCedarBuild);
  }
};

uint16_t TpageOf(int32_t page) { return gpu_get_tpage_x320(0, 0, 320 + (page % 11) * 64, (page / 11) * 256); }

TEST_F(JuniperBuildTest, TheX320ValuesWithIlexsSinglePlayerFrame) {
  const PortBuild& j = kJuniperBuild;
  EXPECT_EQ(j.grid_x, 320);
  EXPECT_EQ(j.row_slots, 11);
  EXPECT_EQ(j.page_slots, 22);
  EXPECT_EQ(j.pages, x320_vram.pages);
  EXPECT_EQ(j.clut_y, 480);
  EXPECT_EQ(j.cluts_per_row, 20);
  EXPECT_EQ(j.clut_ids, 640);
  EXPECT_EQ(j.engine_cluts, nullptr) << "CLUTs reach the engine as loaded";
  EXPECT_EQ(j.area_wrap, 240);
  EXPECT_EQ(j.flip, gpu_flip_x320);
  EXPECT_EQ(j.walk_runs, gpu_walk_runs_x320);
  EXPECT_EQ(j.overlays, gpu_overlays_sp);
  EXPECT_FALSE(j.finish_flips);
  EXPECT_TRUE(j.present_restarts_list);
  EXPECT_TRUE(j.present_always_clears);
  EXPECT_EQ(j.wallpaper_frames, 0);
  EXPECT_FALSE(j.screens_stop_vblank);
  // The page word and the CLUT ids.
  EXPECT_EQ(gpu_get_tpage_x320(1, 2, 960, 256), 1 << 7 | 2 << 5 | 21);
  EXPECT_EQ(gpu_get_tpage_x320(0, 0, 576, 0), 4);
  EXPECT_EQ(gpu_get_clut_y480(64, 488), 8 * 20 + 4);
  EXPECT_EQ(gpu_get_clut_y480(304, 511), 639);
}

TEST_F(JuniperBuildTest, TheCropLeavesTopAndBottomAsTheyAre) {
  const struct {
    int32_t orientation;
    int32_t left, top, right, bottom;
  } cases[] = {{0, 16, 7, 80, 9}, {1, 16, 7, -1, 9}, {2, 16, 7, 80, 9}};
  for (const auto& c : cases) {
    int32_t left = -1, top = 7, right = -1, bottom = 9;
    juniper_display_crop(c.orientation, &left, &top, &right, &bottom);
    EXPECT_EQ(left, c.left) << c.orientation;
    EXPECT_EQ(top, c.top) << c.orientation;
    EXPECT_EQ(right, c.right) << c.orientation;
    EXPECT_EQ(bottom, c.bottom) << c.orientation;
  }
}

// A packet of a code the draw does not know flushes the pending quads and
// forgets the batch; the walk goes on to the next packet. CLUT colours come
// out as loaded, and a draw area's y wraps at 240 lines.
TEST_F(JuniperBuildTest, AnUnknownPacketOnlyFlushesAndTheWalkGoesOn) {
  ASSERT_TRUE(RunPort({}, [] {
    PutEnvs(320, 240, VramRect{0, 0, 320, 240});
    CountingPage(0, 0);
    FillY480Cluts();
    PrimPolyFT4* first = Quad(10, 10, 16, 8, 0, 0, 5, TpageOf(0));
    PrimTile* odd = Rect(0, 0, 4, 4, 0, 0, 0, 0x20);  // no code of the table
    PrimPolyFT4* second = Quad(40, 10, 16, 8, 0, 0, 5, TpageOf(0));
    PrimDrawArea* area = New<PrimDrawArea>();
    const VramRect r = {0, 250, 320, 100};
    prim_set_draw_area(area, &r);
    prim_set_next(first, odd);
    prim_set_next(odd, second);
    prim_set_next(second, area);
    prim_term(area);
    gpu_draw_ot_sp(first);
    for (int k = 1; k < 16; ++k) {
      EXPECT_EQ(FramePixel(10 + k, 12), Y480Colour(5, k)) << k;
      EXPECT_EQ(FramePixel(40 + k, 12), Y480Colour(5, k)) << k;
    }
    EXPECT_EQ(GetDrawCounters().batches, 2u) << "the unknown packet ended the first batch";
    EXPECT_EQ(gpu_current_draw_env().clip.y, 10) << "250 mod 240";
  }));
}

}  // namespace
