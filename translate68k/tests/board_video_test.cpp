// The board video glue: palette conversion, the object expansion and its
// bound, the drawing order and priority bands, row scroll, cells naming
// pages outside their stores, the screen-size rectangles and the border
// wallpaper, and a golden scene of the whole frame.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/display.h"
#include "platform/memory_map.h"
#include "console/gu.h"
#include "shell/graphics/display_frame.h"
#include "shell/graphics/list_object.h"
#include "shell/save/save_buffers.h"
#include "shell/tests/draw_support.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"
#include "tests/support/golden.h"
#include "translate68k/board/board_video.h"
#include "translate68k/tests/test_board.h"

namespace {

using namespace testboard;

constexpr int kPages = 4;
TilePage g_object_pages[kPages];
TilePage g_scroll_pages[kPages];

// Page p's texel (x, y): 1-14 in 8-pixel squares, so cells show where they
// come from; never the transparent 15.
void FillPages() {
  for (int p = 0; p < kPages; ++p) {
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; x += 2) {
        auto texel = [&](int xx) { return uint8_t(1 + (xx / 8 + y / 8 * 3 + p * 5) % 14); };
        g_object_pages[p].texels[y * 128 + x / 2] = uint8_t(texel(x) | texel(x + 1) << 4);
        g_scroll_pages[p].texels[y * 128 + x / 2] = uint8_t(texel(255 - x) | texel(254 - x) << 4);
      }
    }
  }
}

// A board with every register set as the game sets it, blank maps, bright
// palettes and no objects.
void ResetBoard(uint16_t layer_control) {
  std::memset(ram, 0, kRamBytes);
  std::memset(io, 0, kIoBytes);
  board_glue_reset();
  board_set_blank_tiles(0x20, 0x1000, 0x1000);
  FillPages();
  ObjectPages = {g_object_pages, kPages};
  ScrollPages = {g_scroll_pages, kPages};
  wr32(Reg(kObjectBase), Ram(kObjectTable));
  wr32(Reg(kScrollBase), Ram(kScroll[0]));
  wr32(Reg(kScrollBase + 4), Ram(kScroll[1]));
  wr32(Reg(kScrollBase + 8), Ram(kScroll[2]));
  wr32(Reg(kPaletteBase), Ram(kPalette));
  wr16(Reg(kLayerControl), layer_control);
  for (uint32_t k = 0; k < 3; ++k) {
    wr16(Reg(kScrollPosition + 4 * k), 0xFFC0);  // map column 0 at the picture's left
    wr16(Reg(kScrollPosition + 4 * k + 2), 0xFFF0);
  }
  const uint32_t blanks[3] = {0x20, 0x1000, 0x1000};
  const uint32_t bases[3] = {kScroll[0], kScroll[1], kScroll[2]};
  for (int k = 0; k < 3; ++k) {
    for (uint32_t e = 0; e < 0x4000; e += 4) wr16(Ram(bases[k] + e), blanks[k]);
  }
  for (uint32_t b = 0; b < 4; ++b) {
    for (uint32_t q = 0; q < 32; ++q) {
      for (uint32_t c = 0; c < 16; ++c) {
        const uint32_t word = 0xF000 | ((c + b * 3) & 15) << 8 | ((q * 5 + c * 2) & 15) << 4 | ((b * 5 + q + c) & 15);
        wr16(Ram(kPalette + b * 0x400 + q * 32 + c * 2), word);
      }
    }
  }
  wr16(Ram(kObjectTable + 2), 0x8000);  // an empty object table
}

void SetObject(int index, int x, int y, int priority, uint32_t page, uint32_t col, uint32_t row, uint32_t attr) {
  const uint32_t e = Ram(kObjectTable + uint32_t(index) * 8);
  wr16(e, uint32_t(x & 0x3FF) | uint32_t(priority) << 13);
  wr16(e + 2, uint32_t(y & 0x3FF));
  wr16(e + 4, page << 8 | row << 4 | col);
  wr16(e + 6, attr);
  wr16(e + 10, 0x8000);  // the next entry ends the table
}

// Scroll layer k's map entry at column c, row r.
void SetCell(int k, uint32_t c, uint32_t r, uint32_t code, uint32_t attr) {
  static const uint32_t bases[3] = {kScroll[0], kScroll[1], kScroll[2]};
  static const uint32_t col_bytes[3] = {128, 64, 32}, rows[3] = {32, 16, 8}, block[3] = {0x2000, 0x1000, 0x800};
  const uint32_t e = Ram(bases[k - 1] + c * col_bytes[k - 1] + (r % rows[k - 1]) * 4 + (r / rows[k - 1]) * block[k - 1]);
  wr16(e, code);
  wr16(e + 2, attr);
}

// Renders one board frame in a kernel run with a pack file holding the
// wallpaper; the picture and the shown screen.
struct Frame {
  shelltest::Picture picture;  // 384 x 224
  shelltest::Picture screen;   // 480 x 272
};

uint32_t WallColor(int x, int y) { return ((x / 4 + y / 4) & 1) ? 0xFF2060A0u : 0xFF80C040u; }

Frame Render(int32_t size_mode = 0, int32_t wallpaper_set = 1, void (*before)() = nullptr) {
  static void (*s_before)() = nullptr;
  s_before = before;
  std::memset(TitleArea(), 0, kTitleAreaBytes);
  CreateTitleSettings();
  SetScreenSizeMode(size_mode);
  SetWallpaperSet(wallpaper_set);
  Frame f;
  const std::vector<uint8_t> wall = shelltest::MakeAim(3, 16, 16, WallColor);
  EXPECT_TRUE(shelltest::WithPack({{"WALL/USA/ALDER.AIM", wall}}, [&] {
    InitDisplay();
    if (s_before) s_before();
    board_render_frame();
    f.picture = shelltest::ReadPicture(kPictureBufferOffset, 0, 0, kPictureWidth, kPictureHeight);
    void* top = nullptr;
    sceDisplayGetFrameBuf(&top, nullptr, nullptr, PSP_DISPLAY_SETBUF_NEXTFRAME);  // the one just swapped in
    const uintptr_t a = reinterpret_cast<uintptr_t>(top);
    f.screen = shelltest::ReadPicture(uint32_t(a >= pf::kVramBase ? a - pf::kVramBase : a));
    ShutdownDisplay();
  }));
  DestroyTitleSettings();
  return f;
}

constexpr uint32_t kBlack = 0xFF000000u;

bool Blank(const shelltest::Picture& p, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (p.At(x, y) != kBlack) return false;
  return true;
}

void GoldenScene() {
  ResetBoard(0x12C2 | 0x0E);
  for (uint32_t c = 0; c < 48; ++c) SetCell(1, c, c % 28, 0x0200 + c, c & 3);  // text layer diagonal
  for (uint32_t c = 0; c < 24; ++c)
    for (uint32_t r = 0; r < 14; ++r) SetCell(2, c, r, 0x0100 + ((c + r) & 0x3F), (c + r) & 0x1F);
  for (uint32_t c = 0; c < 12; ++c)
    for (uint32_t r = 0; r < 7; ++r) SetCell(3, c, r, uint32_t(2 << 6) + ((c * 3 + r) & 63), 0x20 * (c & 3) + r);
  wr16(Reg(kScrollPosition + 4), 0xFFC0 + 5);  // scroll 2 moved by (5, 3)
  wr16(Reg(kScrollPosition + 6), 0xFFF0 + 3);
  SetObject(0, 64 + 40, 16 + 30, 0, 1, 2, 3, 0x2100 | 9);      // 2 x 3 cells
  SetObject(1, 64 + 200, 16 + 100, 6, 2, 0, 0, 0x1300 | 0x20);  // 4 x 2, mirrored
  SetObject(2, 64 + 300, 16 + 180, 1, 0, 5, 5, 0x40 | 4);       // flipped vertically
}

// First in the file: the graphics engine keeps a colour-table cache from one
// run to the next in a process, so the golden frame is taken in the first.
TEST(BoardVideo, GoldenSceneOfTheWholeFrame) {
  testsupport::GoldenBook book(std::string(T68K_GOLDEN_DIR) + "/goldens.txt", "T68K",
                               "# Golden pictures of the board glue's tests: name hash scene\n");
  Frame framed = Render(0, 1, GoldenScene);
  book.Check("board_mode0_wallpaper", "layers and objects, 362-wide filtered picture, border wallpaper", 480, 272,
             framed.screen.rgba);
  book.Check("board_picture", "the off-screen picture of the same scene", kPictureWidth, kPictureHeight,
             framed.picture.rgba);
  // The border is the wallpaper's; the picture fills its rectangle.
  EXPECT_NE(framed.screen.At(10, 100), kBlack);
  EXPECT_NE(framed.screen.At(470, 100), kBlack);
}

TEST(BoardVideo, PaletteWordsBecomeEngineColours) {
  ResetBoard(0);
  wr16(Ram(kPalette + 0x400 * 2 + 5 * 32 + 3 * 2), 0x8F00);  // bank 2, palette 5, colour 3
  wr16(Ram(kPalette + 7 * 2), 0x7F84);
  wr16(Ram(kPalette + 15 * 2), 0xFFFF);
  board_upload_palettes();
  EXPECT_EQ(board_glue.palettes[2][5][3], 0xF008);  // 15 x 8 div 15 = 8 red
  EXPECT_EQ(board_glue.palettes[0][0][7], 0xF137);  // 15*7/15, 8*7/15, 4*7/15
  for (int b = 0; b < 4; ++b)
    for (int q = 0; q < 32; ++q) EXPECT_EQ(board_glue.palettes[b][q][15], 0) << b << "/" << q;
  // A word changed since the last upload is converted again, in any
  // palette; after a reset of the glue every colour is, words unchanged.
  for (const auto [bank, palette, colour] : {std::array{2, 5, 3}, std::array{3, 31, 14}, std::array{0, 0, 0}}) {
    wr16(Ram(kPalette + 0x400 * uint32_t(bank) + uint32_t(palette) * 32 + uint32_t(colour) * 2), 0xF123);
    board_upload_palettes();
    EXPECT_EQ(board_glue.palettes[bank][palette][colour], 0xF321) << bank << "/" << palette << "/" << colour;
  }
  EXPECT_EQ(board_glue.palettes[0][0][7], 0xF137);
  board_glue_reset();
  board_upload_palettes();
  EXPECT_EQ(board_glue.palettes[2][5][3], 0xF321);
  EXPECT_EQ(board_glue.palettes[0][0][7], 0xF137);
}

TEST(BoardVideo, ObjectBlocksExpandIntoBoundedRecords) {
  ResetBoard(0);
  wr16(Ram(kObjectTable + 2), 0x8000);
  board_build_sprites();
  EXPECT_EQ(board_glue.sprite_record_count, 0);

  // A 3 x 2 block flipped both ways: cell (i, j) lands mirrored.
  SetObject(0, 100, 50, 5, 2, 15, 15, 0x1200 | 0x60 | 7);
  board_build_sprites();
  ASSERT_EQ(board_glue.sprite_record_count, 6);
  const SpriteRecord& first = board_glue.records[0];  // i = 0, j = 0
  EXPECT_EQ(first.x, 100 + 2 * 16);
  EXPECT_EQ(first.y, 50 + 16);
  EXPECT_EQ(first.u, 15 * 16);
  EXPECT_EQ(first.v, 15 * 16);
  EXPECT_EQ(first.page, 2);
  EXPECT_EQ(first.flags, 3u);
  EXPECT_EQ(first.priority, 5);
  EXPECT_EQ(first.palette, 7);
  const SpriteRecord& wrapped = board_glue.records[1];  // i = 0, j = 1: below the page
  EXPECT_EQ(wrapped.v, 0);
  EXPECT_EQ(wrapped.page, 3);
  EXPECT_EQ(board_glue.records[2].u, 0);  // i = 1: the column wraps in the page
  EXPECT_EQ(board_glue.records[2].page, 2);

  // Four 16 x 16 blocks: 256 records each, cut at 900 in all.
  for (int i = 0; i < 4; ++i) SetObject(i, 0, 0, 0, 0, 0, 0, 0xFF00);
  board_build_sprites();
  EXPECT_EQ(board_glue.sprite_record_count, kMaxSpriteRecords);
  // A table without an end marker stops at 900 records too.
  for (int i = 0; i < kMaxSpriteRecords; ++i) SetObject(i, 0, 0, 0, 0, 0, 0, 0);
  wr16(Ram(kObjectTable + 8 * kMaxSpriteRecords + 2), 0);
  board_build_sprites();
  EXPECT_EQ(board_glue.sprite_record_count, kMaxSpriteRecords);
}

TEST(BoardVideo, ObjectsBeforeScrollOneAreDrawnOnce) {
  // Drawing order objects, scroll 1, scroll 2, scroll 3, as ALDER sets it:
  // scroll 1 splits nothing, so the objects are drawn in one pass.
  static const uint16_t kOrder = 0 << 6 | 1 << 8 | 2 << 10 | 3 << 12 | 0x02;
  Render(0, 0, [] {
    ResetBoard(kOrder);
    SetObject(0, 64, 16, 5, 0, 0, 0, 2);
  });
  EXPECT_EQ(board_glue.after_objects_layer, 1);
  EXPECT_EQ(board_glue.object_pass, 1);
}

TEST(BoardVideo, LayerOrderSplitsObjectsIntoPriorityBands) {
  // Drawing order objects, scroll 2, scroll 1, scroll 3; only scroll 2 on.
  static const uint16_t kOrder = 0 << 6 | 2 << 8 | 1 << 10 | 3 << 12 | 0x04;
  Frame f = Render(0, 0, [] {
    ResetBoard(kOrder);
    SetCell(2, 0, 0, 0x0101, 1);  // page 1, two cells of scroll 2
    SetCell(2, 1, 0, 0x0101, 1);
    SetObject(0, 64 + 0, 16, 3, 0, 0, 0, 2);   // under scroll 2
    SetObject(1, 64 + 16, 16, 4, 0, 0, 0, 2);  // over it
  });
  EXPECT_EQ(board_glue.after_objects_layer, 2);
  EXPECT_EQ(board_glue.object_pass, 2);
  const uint32_t scroll = f.picture.At(0, 0);
  EXPECT_NE(scroll, kBlack);
  EXPECT_NE(f.picture.At(16, 0), scroll);  // the object of priority 4 covers its cell
  // Same texel position, same page colours: the covered object left no mark.
  Frame alone = Render(0, 0, [] {
    ResetBoard(kOrder);
    SetCell(2, 0, 0, 0x0101, 1);
  });
  EXPECT_EQ(alone.picture.At(0, 0), scroll);
}

TEST(BoardVideo, CellsNamingPagesOutsideTheStoresDrawNothing) {
  Frame f = Render(0, 0, [] {
    ResetBoard(0x12C2 | 0x0E);
    SetObject(0, 64, 16, 0, 7, 0, 0, 0);         // object page 7 of 4
    SetCell(2, 4, 0, uint32_t(9 << 8), 0);       // scroll 2 page 9
    SetCell(3, 2, 0, uint32_t(200 << 6), 0);     // scroll 3 page 200
    SetCell(1, 20, 0, uint32_t(0x3F << 9), 0);   // scroll 1 page 63
    SetCell(1, 21, 0, uint32_t(1 << 9), 0);      // a page in the store, for contrast
  });
  EXPECT_TRUE(Blank(f.picture, 0, 0, 16, 16));
  EXPECT_TRUE(Blank(f.picture, 64, 0, 16, 16));
  EXPECT_TRUE(Blank(f.picture, 64, 32, 32, 32) && Blank(f.picture, 96, 0, 32, 32));
  EXPECT_TRUE(Blank(f.picture, 160, 0, 8, 8));
  EXPECT_FALSE(Blank(f.picture, 168, 0, 8, 8));
}

TEST(BoardVideo, RowScrollDrawsStripsOfEqualShift) {
  Frame f = Render(0, 0, [] {
    ResetBoard(3 << 6 | 2 << 8 | 0 << 10 | 1 << 12 | 0x04);
    wr16(Reg(kVideoControl), 1);
    wr16(Reg(kRowScrollStart), 0);
    wr32(Ram(kRowScroll), Ram(kRowScroll));  // the table's first word holds its address
    const int16_t shifts[4] = {4, 4, 4, 8};
    for (uint32_t line = 0; line < 4; ++line) wr16(Ram(kRowScroll + (16 + line) * 2), uint16_t(shifts[line]));
    SetCell(2, 1, 0, 0x0100, 0);  // at x 16
    SetCell(2, 1, 1, 0x0100, 0);  // the row below: no shift
  });
  // Lines 0-2 start at x 12, line 3 at x 8, lines 4-15 at x 16.
  for (int y = 0; y < 3; ++y) {
    EXPECT_FALSE(Blank(f.picture, 12, y, 1, 1)) << y;
    EXPECT_TRUE(Blank(f.picture, 28, y, 1, 1)) << y;
  }
  EXPECT_FALSE(Blank(f.picture, 8, 3, 1, 1));
  EXPECT_TRUE(Blank(f.picture, 24, 3, 1, 1));
  EXPECT_TRUE(Blank(f.picture, 15, 4, 1, 12));
  EXPECT_FALSE(Blank(f.picture, 16, 4, 1, 12));
  EXPECT_FALSE(Blank(f.picture, 16, 16, 16, 16));  // the next row of cells is whole
  EXPECT_TRUE(Blank(f.picture, 12, 16, 4, 16));
}

TEST(BoardVideo, ScreenSizeModesAndWallpaper) {
  // Mode 1: the picture 1:1 at (48, 24), unfiltered.
  Frame one = Render(1, 1, GoldenScene);
  for (int y = 0; y < kPictureHeight; y += 7)
    for (int x = 0; x < kPictureWidth; x += 5)
      ASSERT_EQ(one.screen.At(48 + x, 24 + y), one.picture.At(x, y)) << x << "," << y;
  EXPECT_NE(one.screen.At(20, 10), kBlack);  // wallpaper around it
  // Mode 2 fills the screen; no wallpaper either way.
  Frame full = Render(2, 1, GoldenScene);
  EXPECT_EQ(full.screen.At(0, 0), full.picture.At(0, 0));
  // Wallpaper set 0: a black border.
  Frame plain = Render(0, 0, GoldenScene);
  EXPECT_TRUE(Blank(plain.screen, 0, 0, 59, 272));
  EXPECT_TRUE(Blank(plain.screen, 421, 0, 59, 272));
}

TEST(BoardVideo, SmallDisplayRoutines) {
  board_glue_reset();
  SetDisplayOffsets(-5, 44);
  int32_t mx = -1, my = -1;
  GetDisplayOffsets(&mx, &my);
  EXPECT_EQ(mx, 0);
  EXPECT_EQ(my, 30);
  EXPECT_EQ(GetMaxDisplayOffset(), 30);
  std::memset(TitleArea(), 0, kTitleAreaBytes);
  CreateTitleSettings();
  SetScreenSizeMode(1);
  float x = 480, y = 136;
  ScaleToScreenRect(&x, &y);
  EXPECT_FLOAT_EQ(x, 432);
  EXPECT_FLOAT_EQ(y, 136);
  SetWallpaperSet(1);
  EXPECT_STREQ(GetWallpaperFileName(), "DATA/WALL/USA/ALDER.AIM");
  SetWallpaperSet(2);
  EXPECT_STREQ(GetWallpaperFileName(), "DATA/WALL/USA/ALDER_2.AIM");
  DestroyTitleSettings();
}

}  // namespace

namespace {

// Every cell of the three layers drawn, each with a palette of its own, and
// 225 blocks of objects: more than the board's share of a list holds.
void OverfullScene() {
  ResetBoard(0x12C2 | 0x0E);
  const uint32_t shifts[3] = {9, 8, 6};
  for (int k = 1; k <= 3; ++k)
    for (uint32_t c = 0; c < 64; ++c)
      for (uint32_t r = 0; r < 64; ++r) SetCell(k, c, r, ((c + r) % 200 + 1) % (kPages << shifts[k - 1]), (c + r) % 31);
  for (int i = 0; i < 225; ++i) SetObject(i, 64 + i, 16 + i % 200, 0, uint32_t(i % kPages), 0, 0, 0x1100 | uint32_t(i % 32));
}

// Busy layers that fit: the text layer's band, scroll 2 moved, with holes
// (its texels are all opaque), row-scrolled in its first rows, scroll 3 whole, their cells on every page
// in a few palettes (scroll 3 in more pairs of page and palette than a
// layer's gathering holds) and every flip, changing from cell to cell, and
// objects over them.
void BusyScene() {
  ResetBoard(0x12C2 | 0x0E);
  for (uint32_t c = 0; c < 64; ++c)
    for (uint32_t r = 0; r < 64; ++r) {
      if ((c + r) % 7 < 2) SetCell(1, c, r, ((c * 3 + r) % 400 + 1) % (kPages << 9), ((c + r) % 3) | ((c & 3) << 5));
      if ((c * 2 + r) % 5 > 1) SetCell(2, c, r, ((c + 2 * r) % 300 + 1) % (kPages << 8), ((c / 2 + r) % 4) | ((r & 3) << 5));
      SetCell(3, c, r, ((c / 4 + r) % kPages) << 6 | (c * 5 + r) % 64, ((c + r * 13) % 32) | (((c + r) & 3) << 5));
    }
  wr16(Reg(kScrollPosition + 4), 0xFFC0 + 5);
  wr16(Reg(kScrollPosition + 6), 0xFFF0 + 3);
  wr16(Reg(kVideoControl), 1);
  wr16(Reg(kRowScrollStart), 0);
  wr32(Ram(kRowScroll), Ram(kRowScroll));
  for (uint32_t line = 0; line < 40; ++line) wr16(Ram(kRowScroll + (16 + line) * 2), uint16_t((line / 3) % 4 * 3));
  for (int i = 0; i < 12; ++i) SetObject(i, 64 + i * 30, 16 + i * 15, i % 8, uint32_t(i % kPages), 1, 2, 0x1100 | uint32_t(i * 0x20 + i));
}

// Through board_render_frame, grouped or in each layer's own order: the
// picture and the cells the list dropped.
std::pair<std::vector<uint32_t>, uint32_t> Drawn(void (*scene)(), bool grouped) {
  board_group_grid_cells(grouped);
  Frame f = Render(0, 0, scene);
  board_group_grid_cells(true);
  return {f.picture.rgba, board_glue.dropped_cells};
}

TEST(BoardVideo, GroupedGridCellsDrawWhatTheLayersOwnOrderDraws) {
  for (auto scene : {GoldenScene, BusyScene}) {
    const auto grouped = Drawn(scene, true), own = Drawn(scene, false);
    EXPECT_TRUE(grouped.first == own.first);
    EXPECT_EQ(grouped.second, 0u);
    EXPECT_EQ(own.second, 0u);
  }
  // Too busy for the list: grouped layers leave the ones after them more of
  // it, so fewer cells are dropped, never more.
  const auto grouped = Drawn(OverfullScene, true), own = Drawn(OverfullScene, false);
  EXPECT_GT(grouped.second, 0u);
  EXPECT_LE(grouped.second, own.second);
}

TEST(BoardVideo, AFrameBusierThanTheDisplayListDropsCellsInsteadOfOverrunningIt) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              InitDisplay();
              OverfullScene();
              board_read_layer_order();
              board_begin_frame();
              board_upload_palettes();
              board_build_sprites();
              for (int p = 0; p < 4; ++p) board_glue.layers[(0x12C2 >> (6 + 2 * p)) & 3](p);
              board_flush_cells();
              EXPECT_GT(board_glue.dropped_cells, 0u);
              EXPECT_LE(sceGuCheckList(), 0x18000);  // the board's share of the list
              board_present_screen(kPictureWidth, kPictureHeight);
              board_end_frame();
              EXPECT_EQ(GetScreenFade() != nullptr, true);  // the shell's data after the lists is intact
              ShutdownDisplay();
            }),
            0);
}

}  // namespace
