// The screen KAURI and LARCH share, over KAURI's build: the record's values
// and CLUT ids, the line table, the layers' draw areas, the fade, TIM images
// onto texture pages, the text planes' layouts, the cell map and the column
// map.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "portlayer/kauri_build.h"
#include "portlayer/port_screen.h"
#include "portlayer/text_planes.h"
#include "portlayer/tests/port_support.h"

namespace {

// The tests write straight into global state (the screen record, the text planes, video memory),
// so the fixture resets it around each test and hands the Cedar build back at the end for tests
// that follow in the same program.
class X384Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePortBuild(kKauriBuild);
    ResetKauriBuildForTests();
    ResetPortScreenForTests();
    ResetTextPlanesForTests();
  }
  void TearDown() override {
    ResetKauriBuildForTests();
    ResetOtDrawForTests();
    ResetPortScreenForTests();
    UsePortBuild(kCedarBuild);
  }
};

TEST_F(X384Screen, KaurisRecordAndItsClutIds) {
  const PortBuild& k = kKauriBuild;
  EXPECT_EQ(k.grid_x, 320);
  EXPECT_EQ(k.row_slots, 11);
  EXPECT_EQ(k.pages, x320_vram.pages);
  EXPECT_EQ(k.clut_x, 384);
  EXPECT_EQ(k.clut_y, 0);
  EXPECT_EQ(k.clut_ids, 160);
  EXPECT_EQ(k.engine_cluts, nullptr) << "colours as converted, no gamma";
  EXPECT_EQ(k.area_wrap, 256);
  EXPECT_EQ(k.flip, gpu_flip_x320);
  EXPECT_EQ(k.overlays, gpu_overlays_sp);
  EXPECT_FALSE(k.screens_stop_vblank);
  EXPECT_EQ(kCedarBuild.clut_x, 0) << "the other records keep their x origin";
  // The expected ids fit (x - 384) / 16 + 16 * y: x 624, y 3 gives 15 + 48 = 63. Left of the
  // origin the division rounds toward zero, so 383 still gives 0, while 368 on row 1 gives -1 + 16
  // = 15.
  const struct {
    int32_t x, y;
    uint16_t id;
  } ids[] = {{383, 0, 0}, {384, 0, 0}, {400, 0, 1}, {624, 3, 63}, {384, 10, 160}, {368, 1, 15}};
  for (const auto& c : ids) EXPECT_EQ(gpu_get_clut_x384(c.x, c.y), c.id) << c.x << ", " << c.y;
  // A 256-colour table at row 9 fills ids 144-159; row 10 is past the cache.
  uint16_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = uint16_t(i);
  // The first id is 9 * 16 = 144. Each id holds 16 colours, so the last entry of id 159 is colour
  // 255, stored with bit 15 set, while colour 0 stays 0. Ids end at 159, and 160 has no colours.
  EXPECT_EQ(gpu_load_clut256_x384(colours, 384, 9), 144);
  EXPECT_EQ(clut_colours(159)[15], 0x8000 | 255);
  EXPECT_EQ(clut_colours(144)[0], 0);
  EXPECT_EQ(clut_colours(160), nullptr);
  // Clearing video memory has to empty the cached colours too: this entry held 0x80FF until now.
  gpu_clear_vram_x384();
  EXPECT_EQ(clut_colours(159)[15], 0);
  // The batch drops id 160 and keeps the index.
  PrimPolyFT4 q{};
  prim_set_poly_ft4(&q);
  q.tpage = gpu_get_tpage_x320(0, 0, 384, 0);
  q.clut = 160;
  gpu_batch_reset();
  // The drop counter is compared with its value before the call, so drops counted earlier do not
  // matter.
  const uint32_t before = GetDrawDrops().bad_clut;
  EXPECT_EQ(gpu_batch_textured_quad_x384(&q, 3, 0), 3);
  EXPECT_EQ(GetDrawDrops().bad_clut, before + 1);
}

TEST_F(X384Screen, TheCropPerOrientation) {
  // The four values go in as 5, 7, 6 and 9, all different, so one left untouched can be told from
  // one written. Orientations 0 and 2 write left 0 and right 96; orientation 1 writes nothing, and
  // top and bottom keep their values throughout.
  const struct {
    int32_t orientation;
    int32_t left, top, right, bottom;
  } cases[] = {{0, 0, 7, 96, 9}, {1, 5, 7, 6, 9}, {2, 0, 7, 96, 9}};
  for (const auto& c : cases) {
    int32_t l = 5, t = 7, r = 6, b = 9;
    kauri_display_crop(c.orientation, &l, &t, &r, &b);
    EXPECT_EQ(std::vector<int32_t>({l, t, r, b}), std::vector<int32_t>({c.left, c.top, c.right, c.bottom}))
        << c.orientation;
  }
}

TEST_F(X384Screen, TheLineTablesBordersAndBands) {
  // The top band is 8 + d, not under 0; the bottom one starts at 232 + d, not past 240, and takes
  // what is left up to 240. So d = 9 gives 17, 240 and 0, and d = -9 gives 0, 223 and 17.
  const struct {
    int32_t d;
    int16_t top, start, bottom;
  } borders[] = {{9, 17, 240, 0}, {-9, 0, 223, 17}, {0, 8, 232, 8}, {-8, 0, 224, 16}, {8, 16, 240, 0}};
  for (const auto& c : borders) {
    gpu_build_line_table(c.d);
    const PortScreen& s = port_screen();
    EXPECT_EQ(std::vector<int16_t>({s.top_band, s.bottom_start, s.bottom_band}),
              std::vector<int16_t>({c.top, c.start, c.bottom}))
        << c.d;
  }
  auto at = [](int32_t i) {
    const LineMove& m = port_screen().lines[i];
    return std::vector<int16_t>({m.source_y, m.height, m.dest_y});
  };
  gpu_build_line_table(0);
  EXPECT_EQ(at(0), std::vector<int16_t>({62, 1, 63}));
  EXPECT_EQ(at(1), std::vector<int16_t>({61, 1, 62}));
  // Eight bands of 7, 4, 3, 2, 2, 2, 1 and 1 moves, then the second part.
  EXPECT_EQ(at(21), std::vector<int16_t>({0, 7, 8}));
  // From here each move goes 8 lines on in the source and 7 on the screen, leaving out one line in
  // eight. 22 moves later that is 72 + 176 = 248 and 71 + 154 = 225, whose 7 lines end at 232,
  // where the bottom band starts for offset 0.
  EXPECT_EQ(at(22), std::vector<int16_t>({72, 7, 71}));
  EXPECT_EQ(at(23), std::vector<int16_t>({80, 7, 78}));
  EXPECT_EQ(at(44), std::vector<int16_t>({248, 7, 225}));
  // Far up, the first band starts under 0: the second part alone, its
  // first steps skipped, a step above the top cut, then the filler.
  gpu_build_line_table(-10);
  EXPECT_EQ(at(0), std::vector<int16_t>({0 - (-2), -2 + 7, 0})) << "b = -2 gives a cut band";
  EXPECT_EQ(at(44), std::vector<int16_t>({255, 1, 254}));
  // An offset a card record could hold fills the table and stops at its end.
  for (int32_t d : {19, 24, 120}) {
    // The first source line keeps following 8 * d + 62 however large the offset, 214 for 19 and
    // 1022 for 120, and entry 44 must still get its ordinary height.
    gpu_build_line_table(d);
    EXPECT_EQ(at(0)[0], 8 * d + 62) << d;
    EXPECT_EQ(at(44)[1], line_table_step(44)) << d;
  }
}

TEST_F(X384Screen, ALayersDrawAreaFollowsTheOffsetTheScreenAndTheBuffer) {
  // The area is moved by the offset, cut to the 320 x 240 screen, then put 256 lines down for
  // buffer 1. With dx -10 the left edge is cut at 0 and 310 columns remain. With dy -4 in buffer
  // 1, y 8 becomes 4 + 256 = 260, or 264 when offset_y is false; x moves either way.
  const struct {
    int32_t dx, dy, buffer;
    VramRect in;
    bool offset_y;
    VramRect out;
  } cases[] = {
      {0, 0, 0, {57, 0, 196, 256}, true, {57, 0, 196, 240}},
      {0, 0, 1, {0, 0, 320, 240}, true, {0, 256, 320, 240}},
      {-10, 4, 0, {0, 0, 320, 240}, true, {0, 4, 310, 236}},
      {10, -4, 1, {0, 8, 320, 224}, true, {10, 260, 310, 224}},
      {10, -4, 1, {0, 8, 320, 224}, false, {10, 264, 310, 224}},
      {0, 0, 0, {32, 0, 320, 240}, true, {32, 0, 288, 240}},
  };
  for (const auto& c : cases) {
    PortScreen& s = port_screen();
    s.width = 320, s.height = 240;
    s.display_x = c.dx, s.display_y = c.dy, s.buffer = c.buffer;
    PrimDrawArea p{};
    layer_set_clip_area(&p, c.in, c.offset_y);
    EXPECT_EQ(p.head.code, kPrimDrawArea);
    EXPECT_EQ(std::vector<int16_t>({p.x, p.y, p.w, p.h}), std::vector<int16_t>({c.out.x, c.out.y, c.out.w, c.out.h}))
        << c.in.x << " " << c.dx << " " << c.dy << " " << c.buffer;
  }
}

int32_t g_frames = 0;
std::vector<int32_t> g_levels;
// Stands in for the frame renderer and notes the level each frame would be drawn with, so the
// order of stepping and drawing can be checked.
int32_t CountFrame() {
  g_levels.push_back(port_screen().fade_level);
  return ++g_frames;
}

TEST_F(X384Screen, AFadeRendersAFrameAStepAndOneMoreAtBlack) {
  // From 0 by -16 the first step goes undrawn, frames show -32, -48 and so on to -255 at the
  // fifteenth, and one more follows at black. From -255 by 16 the fifteenth frame reaches 0 and is
  // the last. A fade that arrives with its first step draws nothing, even at black.
  const struct {
    int32_t from, step, frames, to;
  } cases[] = {{0, -16, 16, -255}, {-255, 16, 15, 0}, {-100, 255, 0, 0}, {0, -255, 0, -255}, {-8, 8, 0, 0}};
  for (const auto& c : cases) {
    screen_fade_bind(nullptr, CountFrame);
    port_screen().fade_level = c.from;
    g_frames = 0;
    g_levels.clear();
    screen_fade(c.step);
    EXPECT_EQ(g_frames, c.frames) << c.from << " " << c.step;
    EXPECT_EQ(port_screen().fade_level, c.to) << c.from << " " << c.step;
  }
  port_screen().fade_level = 0;
  g_levels.clear();
  screen_fade(-16);
  EXPECT_EQ(g_levels.front(), -32) << "the first step is applied without a frame";
  EXPECT_EQ(g_levels[14], -255);
  EXPECT_EQ(g_levels[15], -255);
  port_screen().fade_level = -300;
  EXPECT_EQ(screen_fade_clamp(), 0);
  port_screen().fade_level = 0;
  EXPECT_EQ(screen_fade_clamp(), 128);
}

// A 4-bit TIM of w x h pixels whose pixel k is base + k.
alignas(4) uint8_t g_tims[4096];
// Here w counts 16-bit words. The pixels start at byte 20, after the 12 bytes of words and the
// rectangle, and the result is the offset just past the image, where another can follow: 4 x 2
// ends at 36. length_cut lowers only the stated length; the pixels are still written whole.
size_t PutTim(size_t at, int16_t w, int16_t h, uint16_t base, uint32_t length_cut = 0) {
  uint8_t* p = g_tims + at;
  const uint32_t words[] = {0x10, 0x0, 12 + uint32_t(w * h * 2) - length_cut};
  std::memcpy(p, words, 12);
  const int16_t rect[] = {0, 0, w, h};
  std::memcpy(p + 12, rect, 8);
  for (int32_t k = 0; k < w * h; ++k) {
    const uint16_t v = uint16_t(base + k);
    std::memcpy(p + 20 + 2 * k, &v, 2);
  }
  return at + 20 + size_t(w * h * 2);
}

TEST_F(X384Screen, ATimRunLandsOnItsPagesAndADamagedImageLoadsNothing) {
  const size_t second = PutTim(0, 4, 2, 0x100);
  const size_t end = PutTim(second, 2, 2, 0x200);
  const char* why = nullptr;
  // Page 27 is column 11 of the lower row, so its origin is (704, 256), and the offset (4, 16)
  // puts the first pixel at (708, 272). The image's own rectangle says (0, 0) and gives only the
  // size.
  const uint8_t* next = tim_load_at_tpage(g_tims, end, 27, 4, 16, &why);
  ASSERT_EQ(next, g_tims + second);
  EXPECT_EQ(why, nullptr);
  // The pointer returned by the first load is the start of the second image, so a run is loaded by
  // passing it on with the bytes that remain.
  EXPECT_EQ(tim_load_at_tpage(next, end - second, 14, 0, 0, &why), g_tims + end);
  auto pixel = [](int32_t x, int32_t y) {
    uint16_t v = 0;
    const VramRect r{int16_t(x), int16_t(y), 1, 1};
    vram_store_image(&r, &v);
    return v;
  };
  EXPECT_EQ(pixel(11 * 64 + 4, 256 + 16), 0x100);
  EXPECT_EQ(pixel(11 * 64 + 7, 256 + 17), 0x107);
  EXPECT_EQ(pixel(14 * 64 + 1, 1), 0x203);
  // Each case goes just over one limit: 35 bytes left for an image of 36, a length 2 bytes under
  // its pixels, 62 + 4 words on a page 64 wide, 255 + 2 lines on one 256 high.
  const struct {
    const char* what;
    size_t left;
    int32_t dx, dy;
    int16_t w, h;
    uint32_t cut;
    const char* says;
  } bad[] = {
      {"cut short", 20 + 8 * 2 - 1, 0, 0, 4, 2, 0, "does not fit the bytes left"},
      {"short of its rectangle", 4096, 0, 0, 4, 2, 2, "short of its rectangle"},
      {"past the page's side", 4096, 62, 0, 4, 2, 0, "leaves its texture page"},
      {"past the page's foot", 4096, 0, 255, 4, 2, 0, "leaves its texture page"},
      {"a header alone", 7, 0, 0, 4, 2, 0, "does not fit"},
  };
  for (const auto& c : bad) {
    ResetKauriBuildForTests();
    PutTim(0, c.w, c.h, 0x300, c.cut);
    // Cleared for each case, so a reason left by the one before cannot pass for this one's.
    why = nullptr;
    EXPECT_EQ(tim_load_at_tpage(g_tims, c.left, 6, c.dx, c.dy, &why), nullptr) << c.what;
    ASSERT_NE(why, nullptr) << c.what;
    EXPECT_NE(std::string(why).find(c.says), std::string::npos) << c.what << ": " << why;
    EXPECT_EQ(pixel(6 * 64, 0), 0) << c.what;
  }
}

TEST_F(X384Screen, TextCellsTakeEachPlanesLayout) {
  PortScreen& s = port_screen();
  // Under bases 0 and 1, planes 0 and 1 are turned: y becomes the column and the row counts back
  // from 31 or 29 by mode, so (2, 5) in mode 6 lands on column 5, row 27. Plane 2, and every plane
  // shown with base 2, stays upright. Positions outside are clamped to 0..39, not dropped.
  const struct {
    int32_t base, mode, plane, x, y;
    int32_t at_x, at_y;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 31}, {1, 1, 1, 0, 0, 0, 31}, {1, 3, 0, 0, 0, 0, 29}, {0, 5, 1, 0, 0, 0, 29},
      {0, 6, 0, 2, 5, 5, 27}, {0, 0, 2, 3, 4, 3, 4},  {2, 2, 0, 3, 4, 3, 4},  {2, 3, 1, 45, -2, 39, 0},
      {0, 4, 0, 40, 50, 39, 0},
  };
  for (const auto& c : cases) {
    ResetTextPlanesForTests();
    s.base_mode = c.base, s.mode = c.mode;
    const uint32_t cell = text_put_cell(c.x, c.y, 0x41, 3, c.plane);
    EXPECT_EQ(cell, 0x30041u);
    EXPECT_EQ(text_planes.cells[0][c.plane][c.at_y * kPlaneSide + c.at_x], 0x30041u)
        << c.base << " " << c.mode << " " << c.plane << " (" << c.x << ", " << c.y << ")";
  }
  // The arcade form: character bits 8-9 from the attribute's top bits, the
  // palette from its low four, and its bit 5 kept as bit 31, or bit 30 turned.
  s.base_mode = 2;
  text_planes_select(1);
  // 0xE5 has top bits 3, bit 5 set and palette 5, which gives 0x300 + 0x12, 0x50000 and bit 31.
  // Below, 0x25 under base 0 has top bits 0 and its bit 5 goes to bit 30.
  EXPECT_EQ(text_put_attr(1, 1, 0x12, 0xE5, 2), 0x80050312u);
  EXPECT_EQ(text_planes.cells[1][2][41], 0x80050312u);
  s.base_mode = 0;
  EXPECT_EQ(text_put_attr(1, 1, 0x12, 0x25, 0), 0x40050012u);
  EXPECT_EQ(text_put_cell(0, 0, 1, 1, 3), 0u) << "no plane 3";
  // Clearing fills both sets, not just the one selected, and selects set 0 again; 1599 is the last
  // of the 40 x 40 cells.
  text_planes_clear(32);
  EXPECT_EQ(text_planes.set, 0);
  EXPECT_EQ(text_planes.cells[1][2][1599], 32u);
}

TEST_F(X384Screen, TheCellMapAndTheColumnMap) {
  const uint16_t source[] = {2, 4, 6, 8, 10, 12};
  // Source values are halved and the 3 goes into the upper half. Columns 62, 63 and 64 take 1, 2
  // and 3; as 64 falls onto 63, the 3 overwrites the 2.
  cell_map_fill(62, 1, 3, 2, source, 3);
  EXPECT_EQ(cell_map[1 * 64 + 62], 0x30001u);
  EXPECT_EQ(cell_map[1 * 64 + 63], 0x30003u) << "x 64 is clamped onto 63";
  EXPECT_EQ(cell_map[2 * 64 + 62], 0x30004u);
  cell_map_set(-4, 70, 9);
  EXPECT_EQ(cell_map[63 * 64], 9u);
  // Two tables and the record after them. Table 1 shows rows 0..39 x 8 on
  // lines 10.., flag -1 on even rows, but no line shows row 16; table 2
  // shows nothing, so every search ends at 240, which reads the next
  // record: table 2's first flag for table 1, the record after for table 2.
  static int16_t records[(2 * 240 + 1) * 3];
  std::memset(records, 0, sizeof records);
  // The second value of a record is the position its line shows. It cannot stay zero, which would
  // match row 0, so each line gets -1, which matches no row.
  for (int32_t line = 0; line < 240; ++line) {
    records[line * 3 + 1] = -1;
    records[(240 + line) * 3 + 1] = -1;
  }
  for (int32_t row = 0; row < 40; ++row) {
    if (row == 16) continue;
    records[(10 + row * 5) * 3 + 1] = int16_t(row * 8);
    records[(10 + row * 5) * 3 + 2] = int16_t(row % 2 == 0 ? -1 : 1);
  }
  records[240 * 3 + 2] = 77;
  const ColumnTables tables{records, 2};
  EXPECT_EQ(column_map_build(tables, 1), 40);
  EXPECT_EQ(column_map.rows[1].line, 15);
  EXPECT_EQ(column_map.rows[2].flag, -1);
  EXPECT_EQ(column_map.rows[16].line, 240);
  EXPECT_EQ(column_map.rows[16].flag, 77) << "line 240 reads the next table's first flag";
  EXPECT_EQ(column_map.rows[17].line, 95) << "the next search starts at line 0";
  EXPECT_EQ(column_map_build(tables, 1), 0) << "the table in force";
  // Choosing table 0 builds nothing but forgets the table in force, so table 1 is built anew
  // afterwards.
  EXPECT_EQ(column_map_build(tables, 0), 0);
  EXPECT_EQ(column_map.set, 0);
  EXPECT_EQ(column_map_build(tables, 1), 40) << "after 0 it builds again";
  EXPECT_EQ(column_map_build(tables, 2), 40);
  EXPECT_EQ(column_map.rows[0].line, 240);
  EXPECT_EQ(column_map.rows[0].flag, 0) << "the record after the last table";
}

}  // namespace
