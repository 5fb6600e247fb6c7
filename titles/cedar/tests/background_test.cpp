// The background map's cell addressing, the solid test, the probe points
// and the two layer probes, on a map of the tests' own.
#include <gtest/gtest.h>

#include <cstring>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/objects/background.h"
#include "titles/cedar/objects/boxes.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

class Background : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    std::memset(Mem(cedar_image_addr(kCedarPlane2)), 0, kCedarPlaneBytes);
    // The probes' shapes, as the stage's reset points at them.
    wr32(cedar_wram(kWrBgShapes), Addr(cedar_bg_shape_table));
  }
  // The attribute word of the cell at (u, v).
  static void Cell(uint32_t u, uint32_t v, uint16_t attribute) {
    cedar_cpu.d0 = u << 16 | v;
    cedar_bg_cell_offset();
    wr16(cedar_image_addr(kCedarPlane2 + (cedar_cpu.d1 & 0xffff) + 2), attribute);
  }
};

TEST_F(Background, TheCellOffsetsAndTheSolidTestsMirroredRow) {
  struct Case {
    uint32_t u, v, offset;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0x3ff, 0x3ff, 0x3ffc}, Case{16, 0, 64}, Case{0, 16, 4}, Case{0, 256, 0x1000}}) {
    cedar_cpu.d0 = c.u << 16 | c.v;
    cedar_cpu.d2 = 0x2222;
    cedar_bg_cell_offset();
    EXPECT_EQ(cedar_cpu.d1 & 0xffff, c.offset) << c.u << "," << c.v;
    EXPECT_EQ(cedar_cpu.d0, c.u << 16 | c.v);
    EXPECT_EQ(cedar_cpu.d2, 0x2222u);
  }
  // y 0 reads the row of v 1023; the shape is the attribute's top six bits.
  Cell(40, 1023, 3 << 10 | 0x1f);
  cedar_cpu.a1 = 0x1234;
  cedar_cpu.d0 = (40u | 0x400) << 16 | 0;
  cedar_bg_cell_solid();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 3u);
  EXPECT_EQ(cedar_cpu.a1, 0x1234u);
  cedar_cpu.d0 = 40u << 16 | 16;
  cedar_bg_cell_solid();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
}

TEST_F(Background, TheProbePointsMoveOneHalfByTheBoxsExtents) {
  alignas(2) static const uint8_t kBox[4] = {0, 0, 6, 9};
  struct Case {
    const char* what;
    void (*probe)();
    bool swapped;
    uint32_t d0;
  };
  const Case cases[] = {
      {"lo +", cedar_probe_lo_plus, false, 0xaaaa0000u | (0x0200 + 6)},
      {"lo -", cedar_probe_lo_minus, false, 0xaaaa0000u | (0x0200 - 6)},
      {"hi +", cedar_probe_hi_plus, false, (0x0100u + 9) << 16 | 0xbbbb},
      {"hi -", cedar_probe_hi_minus, false, (0x0100u - 9) << 16 | 0xbbbb},
      {"hi + swapped", cedar_probe_hi_plus_swapped, true, (0x0100u + 9) << 16 | 0xbbbb},
      {"hi - swapped", cedar_probe_hi_minus_swapped, true, (0x0100u - 9) << 16 | 0xbbbb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cedar_cpu.a4 = Addr(kBox);
    cedar_cpu.d6 = c.swapped ? 0x02000100u : 0x01000200u;
    cedar_cpu.d0 = c.swapped ? 0xbbbbaaaau : 0xaaaabbbbu;
    if (c.probe == cedar_probe_lo_plus || c.probe == cedar_probe_lo_minus) cedar_cpu.d0 = 0xaaaabbbbu;
    c.probe();
    EXPECT_EQ(cedar_cpu.d0, c.d0);
    EXPECT_EQ(cedar_cpu.d6, 0x01000200u);
  }
}

TEST_F(Background, TheLayerProbesTakeTheFlagOfTheFirstSceneryCell) {
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  // The centre (104, 216): v = 1024 - 216 = 808, the probes at v 825, u
  // 112 and 104 (cells apart).
  struct Case {
    const char* what;
    uint16_t at_side, at_centre;
    uint8_t state, want;
  };
  const Case cases[] = {
      {"both clear: kept", 0, 0, 0x81, 0x80},          {"both clear: kept clear", 0, 0, 0x01, 0},
      {"the side's layer flag", 0x200, 0, 0x01, 0x80}, {"the side's scenery without it", 1 << 10, 0x200, 0x81, 0},
      {"the centre's layer flag", 0, 0x200, 0x01, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    cedar_cpu.a1 = o;
    wr16(o + kObjX + 2, 104);
    wr16(o + kObjY + 2, 200);
    wr8(o + kObjFlags, 0x60);
    wr8(o + kObjBoxKind, 40);  // {16, 0, 16, 8}: the lower edge at the feet
    Cell(112, 825, c.at_side);
    Cell(104, 825, c.at_centre);
    wr8(o + kObjState, c.state);
    cedar_obj_bg_layer();
    EXPECT_EQ(rd8(o + kObjState), (c.state & 0x7fu) | c.want);
    EXPECT_EQ(cedar_cpu.d1 & 0xff, c.want);
    // The raised-floor bit of the same cells, cleared where they are clear.
    wr8(o + kObjState, c.state);
    cedar_cpu.a1 = o;
    cedar_obj_floor_bit();
    EXPECT_EQ(rd8(o + kObjState), (c.state & 0x7fu) | ((c.at_side | c.at_centre) == 0 ? 0u : c.want));
  }
  // The player's own box: x offset 0, y offset 0, extents 0 and 4.
  const uint32_t p = cedar_pool_object(kPoolE, 0);
  wr32(cedar_wram(kWrPlayerRecord), p);
  wr16(p + kObjX + 2, 300);
  wr16(p + kObjY + 2, 100);
  for (uint32_t f : {28u, 29u, 30u}) wr8(p + f, 0);
  wr8(p + 31, 4);
  wr8(p + kObjState, 0x80);
  cedar_player_bg_layer();
  EXPECT_EQ(cedar_cpu.d1 & 0xff, 0x80u);
  Cell(296, 925, 1 << 10);  // v = 1024 - (100 - 1)
  cedar_player_bg_layer();
  EXPECT_EQ(cedar_cpu.d1 & 0xff, 0u);
  EXPECT_EQ(rd8(p + kObjState), 0x80u);
}

TEST_F(Background, ThePushOutLiftsAnObjectOutOfTheSceneryUnderItsBox) {
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  struct Case {
    const char* what;
    uint16_t shape;  // of the cells at rows v 816-831 (y 193-208) and above
    int rows;        // full rows of cells above them
    int16_t x, y;    // the object's feet
    int16_t y_after;
    uint32_t d0, visible;
  };
  const Case cases[] = {
      {"free cells: one pass, nothing added", 0, 0, 104, 200, 200, 1, 1},
      {"a full cell: just above its top", 1, 0, 104, 200, 209, 1, 1},
      {"a slope rising to the left: just above its surface there", 3, 0, 108, 200, 205, 1, 1},
      {"a column of full cells: off the screen", 1, 60, 104, 200, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    cedar_cpu.a1 = o;
    wr16(cedar_wram(kWrCameraX + 2), 0);
    wr16(cedar_wram(kWrCameraY + 2), 0);
    wr16(o + kObjX + 2, uint16_t(c.x));
    wr16(o + kObjY + 2, uint16_t(c.y));
    wr8(o + kObjFlags, 0x60);
    wr8(o + kObjBoxKind, 40);  // {16, 0, 16, 8}: the probes at the feet, x - 8 and x + 8
    wr8(o + kObjSize, 0);
    for (uint32_t u : {96u, 112u}) {
      Cell(u, 816, uint16_t(c.shape << 10));
      for (int r = 1; r <= c.rows; ++r) Cell(u, uint32_t(816 - 16 * r) & 0x3ff, 1 << 10);
    }
    cedar_cpu.d0 = 0xdead0000;
    cedar_obj_bg_push_out();
    if (c.visible) {
      EXPECT_EQ(int16_t(rd16(o + kObjY + 2)), c.y_after);
    }
    EXPECT_EQ(rd8(o + kObjVisible), c.visible);
    EXPECT_EQ((cedar_cpu.d0 & 0xffff) == 1, c.d0 == 1);
    EXPECT_EQ(Said(), 0u);
  }
}

}  // namespace
