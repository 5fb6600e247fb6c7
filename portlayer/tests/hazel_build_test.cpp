// HAZEL's build of the port graphics: its crop, its frame finish that flips
// first, its ordering-table reset, the environments' set-up calls, and the
// area masks of a title that draws with a draw offset, painted once for
// draw-area packets that change nothing.
#include <gtest/gtest.h>

#include <vector>

#include "portlayer/gfx_ext.h"
#include "portlayer/hazel_build.h"
#include "portlayer/ot_draw.h"
#include "portlayer/tests/port_support.h"

namespace {

using namespace porttest;

class HazelBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePortBuild(kHazelBuild);
    ResetX320BuildForTests();
    ResetGfxForTests();
    PortPacketAreas().Add(PacketSpaceBase(), PacketSpaceBytes());
  }
  void TearDown() override {
    ResetX320BuildForTests();
    ResetGfxForTests();
    gpu_set_draw_offset(0, 0);
    UsePortBuild(kCedarBuild);
  }
};

TEST_F(HazelBuildTest, TheCropHides16ColumnsLeft4RowsBelowAnd80RightUnlessTheOrientationIs1) {
  struct Case {
    int32_t orientation, right;
  };
  for (const Case& c : {Case{0, 80}, Case{1, 0}, Case{2, 80}, Case{3, 80}}) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    hazel_display_crop(c.orientation, &left, &top, &right, &bottom);
    EXPECT_EQ((std::vector<int32_t>{left, top, right, bottom}), (std::vector<int32_t>{16, 0, c.right, 4}))
        << c.orientation;
  }
  EXPECT_EQ(kHazelBuild.grid_x, 320);
  EXPECT_EQ(kHazelBuild.clut_y, 480);
  EXPECT_EQ(kHazelBuild.area_wrap, 240);
  EXPECT_FALSE(kHazelBuild.present_restarts_list);
  EXPECT_TRUE(kX320Build.present_restarts_list);
}

TEST_F(HazelBuildTest, TheOrderingTableResetClearsBackwardAndStartsTheWalkAtTheLastEntry) {
  static uint32_t table[32];
  static uint8_t work[256];
  GfxOrderingTable d{};
  d.length = 5;
  d.entries = table;
  gfx_set_work_base(work);
  GfxSpriteRecord s{};
  s.w = s.h = 8;
  gfx_sort_sprite(&s, &d, 1);
  EXPECT_GT(gfx_work_offset(), 0u);
  hazel_ot_reset(&d);
  EXPECT_EQ(d.walk_start.get(), &table[31]);
  EXPECT_EQ(table[0], 0u);
  EXPECT_EQ(table[31], pf::Addr32(&table[30]));
  EXPECT_EQ(gfx_work_offset(), 0u);
}

TEST_F(HazelBuildTest, TheEnvironmentsOriginAndTheirSetUp) {
  ASSERT_TRUE(RunPort({}, [] {
    gfx_set_graph_size(320, 240, 0, 0, 4);
    gfx_set_env_origin(12, 34, 99);
    EXPECT_EQ(gfx_disp_env().display.x, 12);
    EXPECT_EQ(gfx_draw_env().clip.y, 34);
    gfx_put_disp_draw_envs();
    EXPECT_EQ(gpu_current_draw_env().clip.x, 12);
    EXPECT_EQ(gpu_current_disp_env().display.w, 320);
  }));
}

// A frame finished without a table is shown at the start of the next
// finish: the finish flips first, then presents into the next buffer.
TEST_F(HazelBuildTest, AFinishedFrameIsShownAtTheStartOfTheNextFinish) {
  ASSERT_TRUE(RunPort({}, [] {
    PutEnvs(320, 240, VramRect{0, 0, 320, 240});
    PrimTile* red = Rect(0, 0, 320, 240, 200, 0, 0);
    prim_term(red);
    gpu_draw_ot_x320(red);  // drawn and shown at its end
    const shelltest::Picture shown_red = Shown();
    FillFrame(0x03E0);  // green in the emulated frame buffer
    gpu_finish_frame_hazel();
    EXPECT_NE(Shown().At(240, 136), 0xFF00FF00u) << "shown before its present";
    gpu_finish_frame_hazel();
    EXPECT_EQ(Shown().At(240, 136) & 0xFF00FF00u, 0xFF00FF00u) << "the last finish's picture";
    (void)shown_red;
  }));
}

// The masks around a draw area lie where the area does in the frame buffer,
// whatever the draw offset moves the packets by.
TEST_F(HazelBuildTest, TheAreaMasksIgnoreTheDrawOffset) {
  ASSERT_TRUE(RunPort({}, [] {
    PutEnvs(320, 240, VramRect{0, 0, 320, 240});
    gpu_set_draw_offset(160, 120);
    // A white screen from a rectangle at the offset's origin, then the area.
    PrimTile* white = Rect(-160, -120, 320, 240, 255, 255, 255);
    auto* area = New<PrimDrawArea>();
    const VramRect r{16, 0, 288, 240};
    prim_set_draw_area(area, &r);
    prim_set_next(area, white);
    prim_term(white);
    gpu_draw_ot_x320(area);
    EXPECT_NE(FramePixel(100, 100), 0);
    EXPECT_NE(FramePixel(200, 200), 0);
    EXPECT_EQ(FramePixel(8, 100), 0);
    EXPECT_EQ(FramePixel(310, 100), 0);
  }));
}

// A frame of three draw areas with a white screen drawn after each (over
// the masks' places too), a subtractive draw mode before the third when
// `subtract`, the second area moved by `moved` rows: under `build`, the
// frame buffer's pixels (alpha bit too) and the flat sets drawn.
struct MaskedFrame {
  std::vector<uint16_t> pixels;
  uint32_t flat_sets = 0;
};
MaskedFrame DrawMaskedFrame(const PortBuild& build, bool subtract, int16_t moved) {
  UsePortBuild(build);
  MaskedFrame f;
  EXPECT_TRUE(RunPort({}, [&] {
    PutEnvs(320, 240, VramRect{16, 0, 304, 240});
    void* last = nullptr;
    void* first = nullptr;
    auto link = [&](void* p) {
      if (last != nullptr) prim_set_next(last, p);
      else first = p;
      last = p;
    };
    for (int i = 0; i < 3; ++i) {
      auto* area = New<PrimDrawArea>();
      const VramRect r{16, int16_t(i == 1 ? moved : 0), 304, 240};
      prim_set_draw_area(area, &r);
      link(area);
      if (i == 2 && subtract) link(DrawMode(64));
      link(Rect(0, 0, 480, 256, 255, 255, 255, uint8_t(0x60 | (i == 2 ? 2 : 0))));
    }
    prim_term(last);
    gpu_draw_ot_x320(first);
    f.flat_sets = GetDrawCounters().flat_sets;
    for (int32_t y = 0; y < 256; ++y) {
      for (int32_t x = 0; x < 480; ++x) f.pixels.push_back(FramePixel(x, y));
    }
  }));
  return f;
}

TEST_F(HazelBuildTest, AnAreaPacketThatChangesNothingPaintsNoMasksAndTheFrameIsTheSame) {
  PortBuild every = kHazelBuild;
  every.masks_when_area_changes = false;
  struct Case {
    bool subtract;
    int16_t moved;
  };
  for (const Case& c : {Case{false, 0}, Case{true, 0}, Case{false, 8}, Case{true, 8}}) {
    const MaskedFrame once = DrawMaskedFrame(kHazelBuild, c.subtract, c.moved);
    const MaskedFrame all = DrawMaskedFrame(every, c.subtract, c.moved);
    EXPECT_TRUE(once.pixels == all.pixels) << "subtract " << c.subtract << " moved " << c.moved;
    EXPECT_LT(once.flat_sets, all.flat_sets) << "subtract " << c.subtract << " moved " << c.moved;
  }
  UsePortBuild(kHazelBuild);
}

}  // namespace
