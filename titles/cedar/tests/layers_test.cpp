// The background layers' set-up over a small stage of the tests' own, and
// the scroll step's choice of the display word and the status form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/tests/bot_play.h"
#include "titles/cedar/graphics/palettes.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/stage/layers.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/pool_fixture.h"
#include "tools/cedar_data/cedar_data.h"

namespace {

class CedarLayers : public cedartest::PoolsBuilt {
 protected:
  static constexpr uint32_t kWidth = 16, kHeight = 8;  // entry 10
  void SetUp() override {
    PoolsBuilt::SetUp();
    wr8(cedar_wram(kWrStage), 10);
    // Page (row, column) shows block (row x 16 + column) mod 40 (its
    // graphics number one more); layer 1's display mode is the row.
    for (uint32_t row = 0; row < kHeight; ++row)
      for (uint32_t col = 0; col < kWidth; ++col) {
        const uint32_t e = 0x1d5c00 + 2 * (row * kWidth + col);
        wr8(cedar_image_addr(e), (row * kWidth + col) % 40 + 1);
        wr8(cedar_image_addr(e + 1), row);
        wr8(cedar_image_addr(0x1d5800 + row * kWidth + col), 1);
        wr8(cedar_image_addr(0x1d6400 + row * kWidth + col), 2);
      }
    // A cell's entry names its block, column and row.
    for (uint32_t b = 0; b < 40; ++b)
      for (uint32_t c = 0; c < 24; ++c)
        for (uint32_t r = 0; r < 16; ++r) wr32(cedar_image_addr(0x1d7000 + 1536 * b + 64 * c + 4 * r), Code(b, c, r));
    for (uint32_t c = 0; c < 24; ++c)
      for (uint32_t r = 0; r < 16; ++r) wr16(cedar_image_addr(0x1d6800 + 32 * c + 2 * r), 16 * ((c + r) % 57));
  }
  static uint32_t Code(uint32_t block, uint32_t c, uint32_t r) { return block << 10 | c << 5 | r; }
  static uint32_t Tile1(uint32_t x, uint32_t r) {
    x &= 0x3ff;
    r &= 0x3ff;
    return rd32(cedar_image_addr(0x1ec000 + (r & 0x300) * 16 + (r & 0xf0) / 4 + (x & 0x3f0) * 4));
  }
  // Whether the set-up layer 1's shapes make world pixel (x, y) solid.
  static bool Solid(uint32_t x, uint32_t y) {
    const uint32_t r = (0u - y - 1) & 0x3ff, shape = Tile1(x, r) >> 26;
    if (shape == 0) return false;
    const uint8_t strip = cedar_stage_shapes[(shape - 1) * 8 + (r & 8) / 2 + (x & 0xc) / 4];
    return (strip >> (r & 7) & 1) != 0;
  }
  // Stage 0's step file set up with the view at its stretch.
  static void SetUpStretch() {
    const std::vector<uint8_t> step = cedardata::StepFile(kCedarStepFile[0]);
    ASSERT_EQ(cedar_stage_areas_copy(step.data(), uint32_t(step.size())), nullptr);
    wr8(cedar_wram(kWrStage), 0);
    Scroll1(uint16_t(cedar_walk::kStretchX), 0);
    cedar_layers_setup();
  }
  static void Scroll1(uint16_t x, uint16_t y) {
    wr16(cedar_wram(0x6a0), x);
    wr16(cedar_wram(0x6aa), y);
  }
};

TEST_F(CedarLayers, TheStageTablesAndTheDisplayModes) {
  for (int e = 0; e < kCedarStageEntries; ++e) {
    SCOPED_TRACE(e);
    for (const uint8_t* t : {cedar_stage_table1, cedar_stage_table2, cedar_stage_table3}) {
      EXPECT_EQ(t[8 * e], e == 10 ? 16u : 128u);
      EXPECT_EQ(t[8 * e + 1], 8u);
      EXPECT_EQ(t[8 * e + 2] | t[8 * e + 3] << 8, 0);
    }
    EXPECT_EQ(cedar_stage_table1[8 * e + 4] | cedar_stage_table1[8 * e + 5] << 8, 0x400 * e);
    EXPECT_EQ(cedar_stage_table2[8 * e + 4] | cedar_stage_table2[8 * e + 5] << 8, 0x200 * e);
    EXPECT_EQ(cedar_stage_table3[8 * e + 4] | cedar_stage_table3[8 * e + 5] << 8, 0x400 * e);
  }
  const struct {
    int from, to;
    uint16_t word;
  } modes[] = {{0, 0, 0x0B4E},  {1, 1, 0x12CC},  {2, 2, 0x06CE},  {3, 3, 0x0B4E},  {4, 4, 0x0986},  {5, 5, 0x09CA},
               {6, 6, 0x18CC},  {7, 7, 0x094E},  {8, 8, 0x0B4C},  {9, 9, 0x0A4E},  {10, 11, 0x054E}, {12, 12, 0x12CC},
               {13, 14, 0x12CE}, {15, 15, 0x054E}, {16, 16, 0x0B4E}, {17, 17, 0x138C}, {18, 33, 0x154C}, {34, 34, 0x348C},
               {35, 63, 0x154E}};
  for (const auto& m : modes)
    for (int n = m.from; n <= m.to; ++n) EXPECT_EQ(display_mode_table[n], m.word) << n;
}

TEST_F(CedarLayers, TheWrapTheDivisionAndThePagePosition) {
  const struct {
    uint32_t d1, d2, want;
  } wraps[] = {{0xff00u << 16 | 0xff01, 0x1000u << 16 | 0x0800, 0xef00u << 16 | 0x0701},
               {0x1000u << 16 | 0x07ff, 0x1000u << 16 | 0x0800, 0x0000u << 16 | 0x07ff},
               {0xffffu << 16 | 0x2000, 0x1800u << 16 | 0x0800, 0x17ffu << 16 | 0x1800}};
  for (const auto& w : wraps) {
    cedar_cpu.d1 = w.d1;
    cedar_cpu.d2 = w.d2;
    cedar_wrap_pair();
    EXPECT_EQ(cedar_cpu.d1, w.want) << std::hex << w.d1;
    EXPECT_EQ(cedar_cpu.d2, w.d2);
  }
  cedar_cpu.d4 = 0xabcdffff;
  cedar_div384();
  EXPECT_EQ(cedar_cpu.d4, 255u << 16 | 170);
  cedar_cpu.d1 = 1000u << 16 | 700;
  cedar_scroll_page_pos();
  EXPECT_EQ(rd16(cedar_wram(kWrPageRow)), 2u);
  EXPECT_EQ(rd16(cedar_wram(kWrPageY)), 700u - 512);
  EXPECT_EQ(rd16(cedar_wram(kWrPageColumn)), 2u);
  EXPECT_EQ(rd16(cedar_wram(kWrPageX)), 1000u - 768);
}

TEST_F(CedarLayers, TheSetUpFillsEachLayerFromItsPagesAndLoadsThePalettes) {
  Scroll1(0, 0);
  wr16(cedar_wram(kWrPaletteChanged), 0);
  cedar_layers_setup();
  // Its words.
  EXPECT_EQ(rd16(cedar_wram(0x742)), kWidth);
  EXPECT_EQ(rd16(cedar_wram(0x72a)), kWidth * 384);
  EXPECT_EQ(rd16(cedar_wram(0x724)), kHeight * 256);
  EXPECT_EQ(rd16(cedar_wram(0x730)), (kHeight - 1) * kWidth);
  EXPECT_EQ(rd16(cedar_wram(0x6fc)), uint32_t(-64) & 0x3ff);
  EXPECT_EQ(rd16(cedar_wram(0x6fe)), (255u & 0x3ff) ^ 0x3ff);
  EXPECT_EQ(rd32(cedar_wram(0x70e)), Addr(cedar_stage_table1) + 80);
  // Map y 1023 is page row 3's last cell row: the column runs down the
  // pages from there, row 3's cells 15..0, row 2's, ..., and its 65th cell,
  // 1024 pixels on, comes from the last page row (7) and replaces the
  // first.
  const uint32_t b3 = (3 * kWidth) % 40, b2 = (2 * kWidth) % 40, b7 = (7 * kWidth) % 40;
  EXPECT_EQ(Tile1(0, 16), Code(b3, 0, 14));
  EXPECT_EQ(Tile1(0, 256), Code(b2, 0, 15));
  EXPECT_EQ(Tile1(0, 0), Code(b7, 0, 15));
  EXPECT_EQ(Tile1(16 * 23, 16), Code(b3, 23, 14));
  EXPECT_EQ(Tile1(16 * 24, 16), Code(b3 + 1, 0, 14));
  // The palettes: groups 1, 3, 2 and 0 from the block's four places, at
  // entry 10's offsets (0x200 x 10 for layer 2, 0x400 x 10 for 1 and 3).
  EXPECT_EQ(rd16(cedar_wram(kWrPaletteChanged)) & 15, 15u);
  const struct {
    uint32_t group, from;
  } sources[] = {{1, 0x1400}, {3, 0x4200 + 0x2800}, {2, 0x1600 + 0x2800}, {0, 0x6e00 + 0x2800}};
  for (const auto& p : sources) {
    SCOPED_TRACE(p.group);
    EXPECT_EQ(std::memcmp(Mem(cedar_image_addr(kCedarPaletteMemory + 1024 * p.group)), cedar_stage_palette_block() + p.from, 1024),
              0);
  }
  // Layer 2: its block numbers' records at +0, +4, +0x80, +0x84.
  const uint32_t t2 = cedar_image_addr(0x1e8000);
  bool any = false;
  for (uint32_t i = 0; i < 0x4000; i += 4) any |= rd32(t2 + i) != 0;
  EXPECT_TRUE(any);
}

TEST_F(CedarLayers, GraphicsNumbersZeroAndOneAndTheRightEdgeOfEntryTen) {
  // Numbers 0 and 1 both select block 0.
  wr8(cedar_image_addr(0x1d5c00 + 2 * (3 * kWidth)), 0);
  Scroll1(0, 0);
  cedar_layers_setup();
  EXPECT_EQ(Tile1(0, 16), Code(0, 0, 14));
  wr8(cedar_image_addr(0x1d5c00 + 2 * (3 * kWidth)), 1);
  cedar_layers_setup();
  EXPECT_EQ(Tile1(0, 16), Code(0, 0, 14));
  // Starting in the row's last page, the fill goes on with its first.
  Scroll1(uint16_t(384 * (kWidth - 1)), 0);
  cedar_layers_setup();
  EXPECT_EQ(Tile1(384 * (kWidth - 1), 16), Code((3 * kWidth + 15) % 40, 0, 14));
  EXPECT_EQ(Tile1(384 * kWidth, 16), Code(0, 0, 14));  // page (3, 0), number 1 above
}

// After each move the refresh leaves every layer's tile RAM as a set-up
// at the new position builds it: columns and rows taken in one by one, a
// move of a window or more in one fill, across the map's right edge and
// its top and bottom; a move within a cell fills nothing.
TEST_F(CedarLayers, TheRefreshTakesInTheCrossedColumnsAndRowsAsTheSetUpWouldBuildThem) {
  for (uint32_t i = 0; i < 0x2000; i += 4) wr32(cedar_image_addr(0x1e6000 + i), 0x80000 | i);
  for (uint32_t row = 0; row < kHeight; ++row)
    for (uint32_t col = 0; col < kWidth; ++col) wr8(cedar_image_addr(0x1d6400 + row * kWidth + col), (row + col) % 20);
  const struct {
    int dx, dy;
  } moves[] = {{16, 0}, {5, 0}, {-40, 0}, {0, 16}, {0, 3}, {0, -50}, {7, 9}, {-300, 260}, {1100, -5},
               {0, 1100}, {-5000, -3000}, {384 * 14, 0}, {400, 17}, {-1, -1}, {33, 40}};
  for (int layer = 0; layer < 3; ++layer) {
    SCOPED_TRACE(layer);
    const CedarLayer& l = cedar_layers[layer];
    uint16_t x = 100, y = 20;
    for (int i = 0; i < 3; ++i) {
      wr16(cedar_wram(cedar_layers[i].scroll_x), x);
      wr16(cedar_wram(cedar_layers[i].scroll_y), y);
    }
    cedar_layers_setup();
    for (const auto& m : moves) {
      SCOPED_TRACE(testing::Message() << m.dx << "," << m.dy);
      const uint16_t nx = uint16_t(x + m.dx), ny = uint16_t(y + m.dy);
      wr16(cedar_wram(l.scroll_x), nx);
      wr16(cedar_wram(l.scroll_y), ny);
      const auto cell = [&l](int v) { return (v + 0x10000) / int(l.step); };
      const int k = int(l.map_y_offset);
      EXPECT_EQ(cedar_layer_refresh(layer), cell(nx) != cell(x) || cell(ny + k) != cell(y + k));
      EXPECT_EQ(rd16(cedar_wram(l.reg_x)), nx);
      EXPECT_EQ(rd16(cedar_wram(l.reg_y)), ny);
      const std::vector<uint8_t> got(Mem(cedar_image_addr(l.tiles)), Mem(cedar_image_addr(l.tiles)) + 0x4000);
      cedar_layers_setup();
      EXPECT_EQ(std::memcmp(got.data(), Mem(cedar_image_addr(l.tiles)), 0x4000), 0);
      x = nx, y = ny;
    }
  }
}

TEST_F(CedarLayers, TheLayerDataIsReadByValue) {
  Scroll1(0, 0);
  // A graphics number whose block lies past the image: empty cells.
  wr8(cedar_image_addr(0x1d5c00 + 2 * (3 * kWidth)), 250);
  // A layer-2 block number past the 57 records: empty tiles.
  wr16(cedar_image_addr(0x1d6800), 57 * 16);
  cedar_layers_setup();
  EXPECT_EQ(Tile1(0, 16), 0u);
  EXPECT_EQ(Said(), 2u);
  // A stage past the tables builds nothing.
  std::memset(Mem(cedar_image_addr(0x1ec000)), 0xaa, 4);
  wr8(cedar_wram(kWrStage), 11);
  said_.Clear();
  cedar_layers_setup();
  EXPECT_EQ(rd32(cedar_image_addr(0x1ec000)), 0xaaaaaaaau);
  EXPECT_EQ(Said(), 1u);
}

TEST_F(CedarLayers, TheScrollStepSetsTheDisplayWordAndChoosesTheStatusForm) {
  Scroll1(0, 0);
  cedar_layers_setup();
  wr8(cedar_wram(kWrPlayFlag), 0xff);
  // With the title sequence's word set a change of form draws nothing (the
  // status display is still to come).
  wr8(cedar_wram(kWrSetupAnywhere), 1);
  const uint32_t form = cedar_wram(kWrStatusForm), control = cedar_wram(kWrLayerControl);
  // Map y 0 + the screen: page row 0, mode 0 (0x0B4E, bit 1: the sprite form).
  const struct {
    uint8_t stage, mode_row;
    uint8_t form_before, form_after;
  } cases[] = {{0, 0, 254, 1}, {0, 0, 0, 1}, {0, 0, 1, 1}, {5, 0, 254, 0}, {9, 2, 1, 0}, {0, 8, 254, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.stage) << " " << int(c.mode_row) << " " << int(c.form_before));
    wr8(cedar_wram(kWrStage), c.stage);
    for (uint32_t col = 0; col < kWidth; ++col) wr8(cedar_image_addr(0x1d5c00 + 2 * col + 1), c.mode_row);
    wr8(form, c.form_before);
    wr16(control, 0x8000);
    wr16(cedar_wram(0x6f6), 0x1234);
    cedar_scroll_update();
    EXPECT_EQ(rd16(control), 0x400eu | display_mode_table[c.mode_row]);
    EXPECT_EQ(rd8(form), c.form_after);
    EXPECT_EQ(rd16(cedar_wram(0x6f6)), c.form_after == 0 && c.form_before != 0 ? 0xffc0u : 0x1234u);
    EXPECT_EQ(rd16(cedar_wram(kWrLayer1PrevX)), 0u);
  }
  // An unchanged word changes nothing, even with the form not chosen.
  wr8(form, 254);
  cedar_scroll_update();
  EXPECT_EQ(rd8(form), 254u);
  // The play flag clear: the word only.
  wr16(control, 0);
  wr8(cedar_wram(kWrPlayFlag), 0);
  cedar_scroll_update();
  EXPECT_NE(rd16(control), 0u);
  EXPECT_EQ(rd8(form), 254u);
  // A display-mode number past the table leaves the word as it is.
  wr8(cedar_wram(kWrPlayFlag), 0xff);
  for (uint32_t col = 0; col < kWidth; ++col) wr8(cedar_image_addr(0x1d5c00 + 2 * col + 1), 64);
  wr16(control, 0x1111);
  said_.Clear();
  cedar_scroll_update();
  EXPECT_EQ(rd16(control), 0x1111u);
  EXPECT_EQ(rd8(form), 254u);
}

// A step file's areas: each copied to its place after its length is
// checked against the file and the place; a damaged file copies nothing.
TEST_F(CedarLayers, TheStepFilesAreasAreCopiedOnlyWhenTheyHoldTogether) {
  const auto record = [](std::vector<uint8_t>& f, uint8_t area, uint32_t length, uint8_t fill) {
    f.insert(f.end(), {area, 0, 0, 0, uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)});
    f.insert(f.end(), length, fill);
  };
  const auto file = [&](std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> f = {'L', 'A', 'Y', 'R'};
    for (const auto& p : parts) f.insert(f.end(), p.begin(), p.end());
    return f;
  };
  const auto one = [&](uint8_t area, uint32_t length, uint8_t fill) {
    std::vector<uint8_t> f;
    record(f, area, length, fill);
    return f;
  };
  const std::vector<uint8_t> end = {255, 0, 0, 0, 0, 0, 0, 0};
  wr32(cedar_wram(kWrBgShapes), 0);
  const std::vector<uint8_t> good = file({one(kAreaPageMap1, 2048, 0x11), one(kAreaShapes, 504, 0xf0), end});
  EXPECT_EQ(cedar_stage_areas_copy(good.data(), uint32_t(good.size())), nullptr);
  EXPECT_EQ(rd8(cedar_image_addr(0x1d5c00 + 2047)), 0x11u);
  EXPECT_EQ(rd8(cedar_image_addr(0x1d5800)), 1u);  // layer 2's map: not in the file, kept
  EXPECT_EQ(rd32(cedar_wram(kWrBgShapes)), Addr(cedar_stage_shapes));
  EXPECT_EQ(cedar_stage_shapes[503], 0xf0u);
  const struct {
    const char* what;
    std::vector<uint8_t> f;
  } bad[] = {
      {"no mark", {'S', 'T', 'E', 'P', 255, 0, 0, 0, 0, 0, 0, 0}},
      {"an unknown area", file({one(kAreaPageMap2, 4, 0x22), one(7, 1, 0), end})},
      {"past its place", file({one(kAreaPageMap2, 4, 0x22), one(kAreaPages2, 0x801, 0), end})},
      {"no end", file({one(kAreaPageMap2, 4, 0x22)})},
      {"past the file", file({one(kAreaPageMap2, 4, 0x22), {kAreaPages3, 0, 0, 0, 16, 0, 0, 0, 1, 2}})},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(cedar_stage_areas_copy(c.f.data(), uint32_t(c.f.size())), nullptr);
    EXPECT_EQ(rd8(cedar_image_addr(0x1d5800)), 1u);  // nothing of it copied
  }
}

}  // namespace

// The builder's step files, each set up for its first stage (STEP26's
// also for entry 10): every cell of layer 1 carries a shape exactly where
// ground (the path, the earth, a slope's edge) is drawn; ladders are drawn
// without one but for their solid top cell; each course has pits, walls
// and ladders somewhere along it, but no pit where the runs walk (to the
// goal and a view past it) other than stage 0's stretch's, and its
// ground's surface where the walk has it (40, the step stage's 1600). STEP26's first pages are the title's night scene, whose row-0
// pages (the arena's) are solid up to the walk's ground. Over stage 5's
// ground at x 3456-4223 the boss arena's arch is drawn with no shape at
// all (the arch surface object carries the hero there).
TEST_F(CedarLayers, TheBuildersStepFilesLayGroundWhereItIsDrawn) {
  const auto ground = [](uint16_t code) {
    return (code >= 0xc20 && code <= 0xc24) || code == 0xc03 || code == 0xc04;
  };
  for (int set : {0, 1, 3, 5, 7, 9, 10}) {
    SCOPED_TRACE(set);
    const std::vector<uint8_t> step = cedardata::StepFile(kCedarStepFile[set == 10 ? 9 : set]);
    ASSERT_EQ(cedar_stage_areas_copy(step.data(), uint32_t(step.size())), nullptr);
    wr8(cedar_wram(kWrStage), uint8_t(set));
    const uint32_t surface = set == 3 ? 1600 : 40;
    const bool night = set == 9 || set == 10;
    int pits = 0, ladders = 0, walls = 0, walked_pits = 0;
    // The course's pages in turn, the screen's bottom 16 under the surface.
    for (uint32_t x0 = 0; x0 < (set == 10 ? 16u : 48u) * 384; x0 += 1024) {
      Scroll1(uint16_t(x0), uint16_t(surface - 16));
      cedar_layers_setup();
      for (uint32_t x = 0; x < 1024; x += 16) {
        bool solid_at_surface = false;
        int column_ladders = 0, column_solid_above = 0;
        for (uint32_t y = surface - 16; y < surface + 240; y += 16) {
          const uint32_t r = (0u - y - 1) & 0x3ff;  // map y up, tile rows down
          const uint32_t cell = Tile1(x0 + x, r);
          const uint16_t code = uint16_t(cell), shape = uint16_t(cell >> 26);
          // A ladder's top cell is solid, its others not.
          const bool arena = set == 5 && x0 + x >= 3456 && x0 + x < 4224 && y >= surface + 16;
          if (arena) {
            EXPECT_EQ(shape, 0) << std::hex << "x " << x0 + x << " y " << y;
          } else if (!night && (code < 1984 || code > 2047)) {
            EXPECT_EQ(shape != 0, ground(code)) << std::hex << "x " << x0 + x << " y " << y << " code " << code;
          }
          if (code >= 1984 && code <= 2047) ++column_ladders;
          if (y == surface - 16 && shape != 0) solid_at_surface = true;
          if (y >= surface + 48 && shape == 1) ++column_solid_above;
        }
        if (!solid_at_surface) ++pits;
        if (!solid_at_surface && x0 + x < uint32_t(cedar_walk::kGoalX + 2 * 384)) ++walked_pits;
        if (column_ladders != 0) ++ladders;
        if (column_solid_above != 0) ++walls;
      }
    }
    // The course's first page is flat: solid up to the surface, air above.
    Scroll1(0, uint16_t(surface - 16));
    cedar_layers_setup();
    for (uint32_t x : {0u, 100u, 383u}) {
      EXPECT_TRUE(Solid(x, surface - 1)) << x;
      EXPECT_FALSE(Solid(x, surface)) << x;
    }
    EXPECT_EQ(walked_pits, set == 0 ? cedar_walk::kStretchPitWidth / 16 : 0);
    if (night) continue;
    EXPECT_GT(pits, 0);
    EXPECT_GT(ladders, 0);
    EXPECT_GT(walls, 0);
  }
}

// Stage 0's stretch: steps of 2 pixels, a gentle slope (2 a strip) up to
// a raised floor with a wall on it higher than a step, the slope down, a
// drop, the pit; on the next page a ladder of both halves (its ends'
// cells marked by the ladder codes, its top cell solid) up to a ledge (the
// upper half of its cells, air under it).
TEST_F(CedarLayers, StageZerosStretchHasStepsSlopesAFloorAWallAPitAndALadderToALedge) {
  namespace w = cedar_walk;
  ASSERT_NO_FATAL_FAILURE(SetUpStretch());
  // The ground's surface at x: the first free pixel up from the bottom (0
  // a pit).
  const auto surface = [](uint32_t x) {
    uint32_t y = 0;
    while (y < 160 && Solid(x, y)) ++y;
    return y;
  };
  const struct {
    uint32_t dx, surface;
  } cells[] = {{8, 40},   {24, 42},  {40, 44},  {56, 46},  {72, 48},  {82, 50},  {94, 56},  {98, 58},
               {110, 64}, {120, 64}, {168, 80}, {184, 80}, {200, 64}, {226, 64}, {238, 58}, {242, 56},
               {254, 50}, {264, 48}, {280, 40}, {290, 0},  {312, 0},  {334, 0},  {338, 40}, {383, 40}};
  for (const auto& c : cells) EXPECT_EQ(surface(w::kStretchX + c.dx), c.surface) << c.dx;
  EXPECT_EQ(surface(w::kStretchPitX - 1), 40u);
  EXPECT_EQ(surface(w::kStretchPitX), 0u);
  EXPECT_EQ(surface(w::kStretchPitX + w::kStretchPitWidth), 40u);
  // The ladder's halves from the ground to the ledge's row, their codes
  // marking its foot and top cells only; the ledge to its right.
  for (uint32_t y = 48; y < 176; y += 16) {
    const uint32_t r = (0u - y - 1) & 0x3ff;
    const bool end = y == 48 || y == 160;
    EXPECT_EQ(Tile1(w::kStretchLadderX, r) & 0xffff, end ? 0x7c0u : 0x7a0u) << y;
    EXPECT_EQ(Tile1(w::kStretchLadderX + 16, r) & 0xffff, end ? 0x7e0u : 0x7b0u) << y;
    EXPECT_EQ(Solid(w::kStretchLadderX + 8, y), y == 160) << y;
  }
  EXPECT_FALSE(Solid(w::kStretchLadderX + 8, 176));
  for (uint32_t dx : {40u, 100u, 170u}) {
    EXPECT_TRUE(Solid(w::kStretchLadderX + dx, 175)) << dx;
    EXPECT_FALSE(Solid(w::kStretchLadderX + dx, 176)) << dx;
    EXPECT_FALSE(Solid(w::kStretchLadderX + dx, 167)) << dx;
    EXPECT_EQ(surface(w::kStretchLadderX + dx), 40u) << dx;
  }
}

// The test player's ladder rule on the stretch's ladder: at its foot he
// climbs (the way goes on above to its top cell); a step before it he
// walks on.
TEST_F(CedarLayers, TheTestPlayerClimbsTheStretchsLadder) {
  namespace w = cedar_walk;
  ASSERT_NO_FATAL_FAILURE(SetUpStretch());
  const uint32_t p = cedar_wram(kWrPlayer1);
  std::fill(Mem(p), Mem(p) + 96, uint8_t(0));
  wr32(cedar_wram(kWrPlayerRecord), p);
  wr8(p + cedar_players::kPlrMotion, 0x81);
  wr16(p + cedar_players::kPlrY + 2, 41);
  wr16(p + cedar_players::kPlrX + 2, uint16_t(w::kStretchLadderX + 16));
  EXPECT_EQ(cedartest::CedarBotChoice(0), cedartest::kBotUp);
  wr16(p + cedar_players::kPlrX + 2, uint16_t(w::kStretchLadderX - 8));
  EXPECT_EQ(cedartest::CedarBotChoice(0), cedartest::kBotRight);
}

// The blank set-up on the task layer: the display word keeps bit 15 and
// sets bit 14, the task sleeps one frame for the display to take it, then
// the layers are built as the set-up alone builds them.
int g_blank_before = -1, g_blank_after = -1;
void BlankSetUpTask() {
  cedartest::TaskStack(0);
  cedar_setting_switch(2) = 0x80;  // the frame sleep of one frame
  wr8(cedar_wram(kWrStage), 10);
  wr16(cedar_wram(0x6a0), 200);
  wr16(cedar_wram(0x6aa), 40);
  wr16(cedar_wram(kWrLayerControl), 0x9234);
  std::memset(cedar_image() + 0x1ec000, 0xff, 0x4000);
  g_blank_before = cedartest::Frame();
  cedar_display_blank_setup();
  g_blank_after = cedartest::Frame();
  for (;;) cedartest::Sleep(1);
}

TEST_F(CedarLayers, TheBlankSetUpMarksTheDisplayWordSleepsAFrameThenBuildsTheLayers) {
  ASSERT_EQ(cedartest::RunScheduler({{0, BlankSetUpTask}}, cedartest::SchedulerRun{4}), 0);
  EXPECT_EQ(g_blank_after - g_blank_before, 1);
  EXPECT_EQ(rd16(cedar_wram(kWrLayerControl)), 0xc000u);
  const std::vector<uint8_t> built(cedar_image() + 0x1ec000, cedar_image() + 0x1f0000);
  EXPECT_NE(built, std::vector<uint8_t>(0x4000, 0xff));
  std::memset(cedar_image() + 0x1ec000, 0xff, 0x4000);
  cedar_layers_setup();
  EXPECT_EQ(built, std::vector<uint8_t>(cedar_image() + 0x1ec000, cedar_image() + 0x1f0000));
}

namespace {

// Stage 5's second area on page row 0: flat ground laid only where the
// first area's course leaves a page of x 2688-4991 empty (a page it draws
// stays, display mode and all); the arena's two pages appended, drawn with
// no shape anywhere over their ground.
TEST(CedarArenaPages, TheSecondAreaGetsGroundWhereTheRowIsEmptyAndTheArenaNoShapes) {
  constexpr size_t kBlock = 24 * 16 * 4;
  std::vector<uint8_t> map1(2048, 0), pages1(2 * kBlock, 0);
  // Block 1: flat ground, the path's top in cell row 2.
  for (int c = 0; c < 24; ++c)
    for (int r = 0; r <= 2; ++r) pages1[kBlock + size_t(64 * c + 4 * r)] = 0x20, pages1[kBlock + size_t(64 * c + 4 * r + 3)] = 4;
  map1[2 * 8] = 7, map1[2 * 8 + 1] = 0;  // a page the course draws
  cedardata::ArenaPages(map1, pages1, false);
  for (int c = 0; c < 128; ++c) {
    SCOPED_TRACE(c);
    const uint8_t want = c == 8 ? 7 : (c >= 7 && c <= 12) ? 2 : 0;
    EXPECT_EQ(map1[size_t(2 * c)], want);
    EXPECT_EQ(map1[size_t(2 * c + 1)], c >= 7 && c <= 12 && c != 8 ? 1 : 0);
  }
  EXPECT_EQ(pages1.size(), 2 * kBlock);
  cedardata::ArenaPages(map1, pages1, true);
  ASSERT_EQ(pages1.size(), 4 * kBlock);
  EXPECT_EQ(map1[2 * 9], 3);
  EXPECT_EQ(map1[2 * 10], 4);
  int drawn = 0;
  for (size_t b = 2; b < 4; ++b)
    for (int c = 0; c < 24; ++c)
      for (int r = 3; r < 16; ++r) {
        const uint8_t* cell = &pages1[b * kBlock + size_t(64 * c + 4 * r)];
        if ((cell[0] | cell[1]) == 0) continue;
        ++drawn;
        EXPECT_EQ(cell[3] >> 2, 0) << b << " " << c << " " << r;
      }
  EXPECT_GT(drawn, 0);
}

}  // namespace
