// The x320 build of the port graphics, as its numbers, the grid's pages and
// CLUTs, the page cache, and pixel probes and counters on crafted ordering
// tables: the walk, the flip, the present and the crop.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/ge.h"
#include "platform/memory_map.h"
#include "portlayer/tests/port_support.h"
#include "portlayer/x320_build.h"
#include "shell/graphics/display_frame.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_notice.h"
#include "shell/netplay/net_windows.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"

namespace {

using namespace porttest;

// Page p's pixel (x, y) as uploaded: its page, column and row, so that a
// pixel read back tells where it came from.
uint16_t GridPixel(int32_t p, int32_t x, int32_t y) { return uint16_t(p << 11 | (x & 63) << 5 | (y & 31)); }

void FillGrid() {
  static uint16_t image[kPagePixels];
  for (int32_t p = 0; p < kX320Pages; ++p) {
    for (int32_t y = 0; y < kPageHeight; ++y)
      for (int32_t x = 0; x < kPageWidth; ++x) image[y * kPageWidth + x] = GridPixel(p, x, y);
    const VramRect r = {int16_t(320 + (p % 11) * 64), int16_t((p / 11) * 256), kPageWidth, kPageHeight};
    vram_load_image_x320(&r, image);
  }
}

uint16_t PageAt(int32_t page, int32_t x, int32_t y) { return x320_vram.pages[page * kPagePixels + y * 64 + x]; }

class X320Test : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePortBuild(kX320Build);
    ResetX320BuildForTests();
    PortPacketAreas().Add(PacketSpaceBase(), PacketSpaceBytes());
  }
  void TearDown() override {
    ResetX320BuildForTests();
    UsePortBuild(kCedarBuild);
  }
  // A 320 x 240 display, its draw area the same.
  static void Envs() { PutEnvs(320, 240, VramRect{0, 0, 320, 240}); }
};

TEST_F(X320Test, PagesAndColourTablesByTheirNumbers) {
  const struct {
    int32_t mode, blend, x, y;
    uint16_t word;
  } pages[] = {
      {0, 0, 320, 0, 0},
      {1, 2, 960, 256, 213},  // 1 << 7 | 2 << 5 | 21
      {0, 0, 1023, 511, 21},
      {0, 0, 383, 255, 0},
      {0, 0, 384, 0, 1},
      {2, 0, 320, 256, 0x100 | 11},
      // Left of column 320 there are no pages (truncation would put 257-319 on page 0).
      {0, 0, 319, 0, kNoPage},
      {0, 0, 257, 100, kNoPage},
      {0, 0, 0, 0, kNoPage},
      {0, 0, 320, 512, kNoPage},
  };
  for (const auto& p : pages) {
    EXPECT_EQ(gpu_get_tpage_x320(p.mode, p.blend, p.x, p.y), p.word) << p.x << " " << p.y;
  }
  const struct {
    int32_t x, y;
    uint16_t id;
  } cluts[] = {{0, 480, 0}, {304, 511, 639}, {16, 480, 1}, {0, 481, 20}, {15, 480, 0}};
  for (const auto& c : cluts) EXPECT_EQ(gpu_get_clut_y480(c.x, c.y), c.id) << c.x << " " << c.y;
  EXPECT_EQ(gpu_get_clut_y480(0, 479), uint16_t(-20)) << "a row before 480: an id outside the cache";
}

TEST_F(X320Test, UploadsSplitAtPageBordersAndKeepToTheGrid) {
  // Width 100 at x 350: 34 columns on page 0, 64 on page 1, 2 on page 2.
  std::vector<uint16_t> row(100);
  for (int i = 0; i < 100; ++i) row[size_t(i)] = uint16_t(1000 + i);
  const VramRect r = {350, 10, 100, 1};
  vram_load_image_x320(&r, row.data());
  EXPECT_EQ(PageAt(0, 29, 10), 0);
  EXPECT_EQ(PageAt(0, 30, 10), 1000);
  EXPECT_EQ(PageAt(0, 63, 10), 1033);
  EXPECT_EQ(PageAt(1, 0, 10), 1034);
  EXPECT_EQ(PageAt(1, 63, 10), 1097);
  EXPECT_EQ(PageAt(2, 0, 10), 1098);
  EXPECT_EQ(PageAt(2, 1, 10), 1099);
  EXPECT_EQ(PageAt(2, 2, 10), 0);
  std::vector<uint16_t> back(100);
  vram_store_image_x320(&r, back.data());
  EXPECT_EQ(back, row);
  // A 40-wide row from column 300 writes from column 320 on; rows past 511
  // are left out.
  shelltest::Diagnostics diag;
  const VramRect left = {300, 20, 40, 1};
  vram_load_image_x320(&left, row.data());
  EXPECT_EQ(PageAt(0, 0, 20), 1020);
  EXPECT_EQ(PageAt(0, 19, 20), 1039);
  EXPECT_EQ(PageAt(0, 20, 20), 0);
  const uint16_t column[4] = {7, 8, 9, 10};
  const VramRect low = {400, 510, 1, 4};
  vram_load_image_x320(&low, column);
  EXPECT_EQ(PageAt(12, 16, 254), 7);
  EXPECT_EQ(PageAt(12, 16, 255), 8);
  EXPECT_TRUE(diag.Contains("outside the texture pages")) << diag.text();
  // A band of 16 rows arrives bottom row first.
  std::vector<uint16_t> band(2 * 16);
  for (int j = 0; j < 16; ++j) band[size_t(2 * j)] = band[size_t(2 * j + 1)] = uint16_t(j + 1);
  const VramRect banded = {640, 32, 2, 16};
  vram_load_image_banded_x320(&banded, band.data());
  EXPECT_EQ(PageAt(5, 0, 47), 1);
  EXPECT_EQ(PageAt(5, 1, 32), 16);
  // A texture page's width is in 4-bit texels whatever its mode: 64 of
  // them are 16 pixels, for an 8-bit or a 16-bit page too.
  const std::vector<uint16_t> ones(64, 0x1111);
  for (int32_t mode = 0; mode < 3; ++mode) {
    const int16_t at = int16_t(100 + mode);
    EXPECT_EQ(gpu_load_tpage_x320(ones.data(), mode, 0, 448, at, 64, 1), mode << 7 | 2);
    EXPECT_EQ(PageAt(2, 15, at), 0x1111) << mode;
    EXPECT_EQ(PageAt(2, 16, at), 0) << mode;
  }
  vram_clear_x320();
  EXPECT_EQ(PageAt(2, 15, 100), 0);
  EXPECT_EQ(PageAt(0, 30, 10), 0);
}

TEST_F(X320Test, TheDisplayCopyAndTheClutMoveStayInsideTheirBuffers) {
  FillGrid();
  uint16_t* frame = reinterpret_cast<uint16_t*>(pf::Vram() + kPictureBufferOffset);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 512; ++x) frame[y * 512 + x] = uint16_t(y << 9 | x);
  // Rows of 512 pixels; the part past the frame buffer's right and bottom
  // edges is left out.
  const VramPoint from = {500, 250};
  const VramRect to = {400, 100, 20, 10};
  vram_copy_from_display_x320(&from, &to);
  EXPECT_EQ(PageAt(1, 16, 100), uint16_t(250 << 9 | 500));
  EXPECT_EQ(PageAt(1, 27, 105), uint16_t(255 << 9 | 511));
  EXPECT_EQ(PageAt(1, 28, 105), GridPixel(1, 28, 105)) << "column 512 of the frame buffer is not there";
  EXPECT_EQ(PageAt(1, 16, 106), GridPixel(1, 16, 106)) << "nor row 256";
  const VramPoint origin = {0, 0};
  const VramRect across = {300, 0, 30, 1};
  vram_copy_from_display_x320(&origin, &across);
  EXPECT_EQ(PageAt(0, 0, 0), 20) << "frame column 20 lands on column 320";
  EXPECT_EQ(PageAt(0, 9, 0), 29);
  // CLUTs: 16 colours at a time, the rest of n left as it was.
  uint16_t colours[20], out[20];
  for (int k = 0; k < 20; ++k) colours[k] = uint16_t(k), out[k] = 0xAAAA;
  clut_convert_x320(out, colours, 20);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[15], 0x800F);
  EXPECT_EQ(out[16], 0xAAAA);
  EXPECT_EQ(out[19], 0xAAAA);
  FillY480Cluts();
  const uint16_t kept = x320_vram.cluts[625 * 16 + 1];
  std::vector<uint16_t> white(256, 0x7FFF);
  for (auto [x, y] : {std::pair{80, 511}, {0, 479}, {304, 511}}) gpu_load_clut256_y480(white.data(), x, y);
  EXPECT_EQ(x320_vram.cluts[625 * 16 + 1], kept) << "256 colours from id 625 would leave the cache";
  EXPECT_EQ(gpu_load_clut256_y480(white.data(), 0, 510), 600);
  EXPECT_EQ(clut_colours(615)[15], 0xFFFF);
  // A move converts the colours again, whole CLUTs, inside the cache only.
  const VramRect two = {0, 480, 32, 1};
  gpu_move_clut_y480(&two, 32, 480);
  EXPECT_EQ(clut_colours(2)[3], clut_colours(0)[3]);
  EXPECT_EQ(clut_colours(3)[15], clut_colours(1)[15]);
  EXPECT_EQ(clut_colours(4)[1], uint16_t(Y480Colour(4, 1) | 0x8000));
  const uint16_t last = clut_colours(639)[1];
  gpu_move_clut_y480(&two, 304, 511);  // ids 639 and 640
  EXPECT_EQ(clut_colours(639)[1], last);
  const VramRect from_outside = {0, 479, 16, 1};
  gpu_move_clut_y480(&from_outside, 0, 480);
  EXPECT_EQ(clut_colours(0)[1], uint16_t(Y480Colour(0, 1) | 0x8000));
}

TEST_F(X320Test, ThePageCacheHoldsSixteenPagesInTurn) {
  FillGrid();
  EXPECT_EQ(vram_page_cache_slot_count(), 0);
  vram_page_cache_upload(3);
  EXPECT_EQ(vram_page_cache_lookup(3), nullptr) << "no slots before the set-up";
  vram_init_edram_pages();
  ASSERT_EQ(vram_page_cache_slot_count(), 16);
  uint8_t* first = static_cast<uint8_t*>(sceGeEdramGetAddr()) + 0x17C000;
  const auto slot = [&](int k) { return reinterpret_cast<uint16_t*>(first + k * 0x8000); };
  for (int p = 0; p < 16; ++p) vram_page_cache_upload(p);
  for (int p = 0; p < 16; ++p) EXPECT_EQ(vram_page_cache_lookup(p), slot(p)) << p;
  EXPECT_EQ(slot(15)[5 * 64 + 7], GridPixel(15, 7, 5)) << "the page's copy";
  // A page again takes its own slot; a new one the next in turn, cycling.
  vram_page_cache_upload(4);
  vram_page_cache_upload(16);
  EXPECT_EQ(vram_page_cache_lookup(16), slot(0));
  EXPECT_EQ(vram_page_cache_lookup(0), nullptr);
  vram_page_cache_upload(17);
  EXPECT_EQ(vram_page_cache_lookup(17), slot(1));
  EXPECT_EQ(vram_page_address(17), slot(1));
  EXPECT_EQ(vram_page_address(0), x320_vram.pages) << "a page without a slot is bound from the grid";
  vram_page_cache_drop(17);
  EXPECT_EQ(vram_page_address(17), x320_vram.pages + 17 * kPagePixels);
  // Pages that do not exist are not copied.
  vram_page_cache_upload(22);
  vram_page_cache_upload(-1);
  EXPECT_EQ(vram_page_cache_lookup(22), nullptr);
  vram_page_cache_upload(18);
  EXPECT_EQ(vram_page_cache_lookup(18), slot(2)) << "the turn goes on past the dropped slot";
}

TEST_F(X320Test, ABoundPageIsItsCachedCopy) {
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    CountingPage(0);
    FillY480Cluts();
    EXPECT_EQ(vram_page_cache_slot_count(), 16) << "the display's set-up made the slots";
    vram_page_cache_upload(0);
    std::memset(x320_vram.pages, 0, 64 * 2);  // row 0 of the grid's page 0 changes later
    PrimPolyFT4* q = Quad(0, 0, 16, 1, 0, 0, 5, gpu_get_tpage_x320(0, 0, 320, 0));
    prim_term(q);
    gpu_draw_ot_x320(q);
    EXPECT_EQ(FramePixel(3, 0), Y480Colour(5, 3)) << "the copy in its slot was drawn";
  }));
}

TEST_F(X320Test, TheWalkDrawsQuadsOfIdsBelow640AndWrapsDrawAreasAt240Lines) {
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    CountingPage(0);
    FillY480Cluts();
    const uint16_t tpage = gpu_get_tpage_x320(0, 0, 320, 0);
    PrimPolyFT4* drawn = Quad(10, 10, 16, 8, 0, 0, 639, tpage);
    PrimPolyFT4* dropped = Quad(40, 10, 16, 8, 0, 0, 640, tpage);
    PrimDrawArea* area = New<PrimDrawArea>();
    const VramRect r = {0, 250, 320, 100};
    prim_set_draw_area(area, &r);
    prim_set_next(drawn, dropped);
    prim_set_next(dropped, area);
    prim_term(area);
    gpu_draw_ot_x320(drawn);
    EXPECT_EQ(FramePixel(13, 12), Y480Colour(639, 3));
    EXPECT_EQ(FramePixel(43, 12), 0);
    EXPECT_EQ(GetDrawDrops().bad_clut, 1u);
    EXPECT_EQ(gpu_current_draw_env().clip.y, 10) << "250 mod 240";
    // C's remainder: -5 stays -5; the area call masks and advances the flat index by 4.
    PrimDrawArea negative{};
    const VramRect n = {0, -5, 320, 100};
    prim_set_draw_area(&negative, &n);
    EXPECT_EQ(prim_apply_draw_area_240(&negative, 7), 11);
    EXPECT_EQ(gpu_current_draw_env().clip.y, -5);
    DrawEnv env{};
    gpu_set_env_rect(&env, 0, 250, 320, 240);
    EXPECT_EQ(gpu_put_draw_env_240(&env), &env);
    EXPECT_EQ(gpu_current_draw_env().clip.y, 10);
    gpu_set_env_rect(&env, 0, -250, 320, 240);
    gpu_put_draw_env_240(&env);
    EXPECT_EQ(gpu_current_draw_env().clip.y, -10);
    EXPECT_EQ(gpu_put_draw_env_240(nullptr), nullptr);
    PrimDrawEnv de{};
    de.head.code = kPrimDrawEnv;
    de.tpage = 0x25, de.x = 0, de.y = 245, de.w = 320, de.h = 240;
    EXPECT_EQ(prim_apply_draw_env_240(3, &de), 3);
    EXPECT_EQ(gpu_current_draw_env().clip.y, 5);
    EXPECT_EQ(gpu_current_draw_env().tpage, 0x25);
  }));
}

// The dispatch: a move-image packet is passed over within a batch; any code
// the table does not name ends the batch, whose next quad starts a new one.
TEST_F(X320Test, AMoveImageIsPassedOverAndAnUnknownCodeEndsTheBatch) {
  const struct {
    uint8_t code;
    uint32_t batches;
  } cases[] = {{kPrimMoveImage, 1}, {0x20, 2}, {0x8C, 2}, {0x00, 2}};
  for (const auto& c : cases) {
    ASSERT_TRUE(RunPort({}, [&] {
      Envs();
      CountingPage(0);
      FillY480Cluts();
      const uint16_t tpage = gpu_get_tpage_x320(0, 0, 320, 0);
      PrimPolyFT4* a = Quad(0, 0, 8, 8, 0, 0, 2, tpage);
      PrimMoveImage* between = New<PrimMoveImage>();
      between->head.code = c.code;
      PrimPolyFT4* b = Quad(20, 0, 8, 8, 0, 0, 2, tpage);
      prim_set_next(a, between);
      prim_set_next(between, b);
      prim_term(b);
      gpu_draw_ot_x320(a);
      EXPECT_EQ(GetDrawCounters().batches, c.batches) << std::hex << int(c.code);
      EXPECT_EQ(GetDrawCounters().clut_loads, 1u) << "the CLUT loaded stays loaded for the frame";
      EXPECT_EQ(FramePixel(23, 2), Y480Colour(2, 3)) << std::hex << int(c.code);
    }));
  }
}

TEST_F(X320Test, ALinkOutsideThePacketAreasOrACycleEndsTheWalkWithOneReport) {
  static uint8_t elsewhere[64];  // static data, but no packet area
  shelltest::Diagnostics diag;
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    PrimTile* red = Rect(10, 10, 8, 8, 200, 0, 0);
    prim_set_next(red, elsewhere);
    gpu_draw_ot_x320(red);
    gpu_draw_ot_x320(red);
    EXPECT_EQ(FramePixel(12, 12), 0x001F) << "what came before is drawn";
    EXPECT_EQ(GetPortWalkEnds().outside, 2u);
    prim_set_next(red, red);
    gpu_draw_ot_x320(red);
    EXPECT_EQ(GetPortWalkEnds().too_long, 1u);
    EXPECT_EQ(FramePixel(12, 12), 0x001F);
  }));
  EXPECT_EQ(diag.text().find("outside the packet areas"), diag.text().rfind("outside the packet areas"));
  EXPECT_TRUE(diag.Contains("a cycle")) << diag.text();
}

// A link is followed only to a node its area holds whole: a packet cut by
// its area's end, however far in, ends the walk as a link outside would.
TEST_F(X320Test, ALinkIsFollowedOnlyToAPacketItsAreaHoldsWhole) {
  const struct {
    uint32_t held;  // the second packet's bytes inside its area
    bool drawn;
  } cases[] = {{sizeof(PrimTile), true}, {sizeof(PrimTile) - 1, false}, {8, false}, {7, false}, {4, false}, {3, false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(RunPort({}, [&] {
      Envs();
      PrimTile* red = Rect(10, 10, 8, 8, 200, 0, 0);
      PrimTile* green = Rect(30, 10, 8, 8, 0, 200, 0);
      prim_set_next(red, green);
      prim_term(green);
      ResetPacketAreasForTests();
      PortPacketAreas().Add(red, sizeof *red);
      PortPacketAreas().Add(green, c.held);
      gpu_draw_ot_x320(red);
      EXPECT_EQ(FramePixel(12, 12), 0x001F) << c.held;
      EXPECT_EQ(FramePixel(32, 12) != 0, c.drawn) << c.held;
      EXPECT_EQ(GetPortWalkEnds().outside, c.drawn ? 0u : 1u) << c.held;
    }));
  }
}

// Runs of empty table entries are passed over in a step: the same pixels,
// batches and walk ends as visiting each entry, for tables cleared either
// way, a cycle among entries and a table past its packet area's end.
TEST_F(X320Test, EmptyTableEntriesArePassedOverAsIfEachWereVisited) {
  enum Kind { kReverse, kForward, kEntryCycle, kPastTheArea };
  for (const Kind kind : {kReverse, kForward, kEntryCycle, kPastTheArea}) {
    struct Walked {
      DrawCounters counters;
      PortWalkEnds ends;
      shelltest::Picture picture;
    } walked[2];
    for (int pass = 0; pass < 2; ++pass) {
      PortBuild build = kX320Build;
      if (pass == 1) build.pass_empty_entries = nullptr;
      ASSERT_TRUE(RunPort({}, [&] {
        UsePortBuild(build);
        Envs();
        CountingPage(0);
        FillY480Cluts();
        constexpr int32_t kEntries = 300;
        uint32_t* table = NewTable(kEntries);
        if (kind == kForward) ot_clear(table, kEntries);
        const uint16_t tpage = gpu_get_tpage_x320(0, 0, 320, 0);
        // Quads of one page and CLUT in entries apart (each entry ends a
        // batch), two in one entry (one batch), a rectangle.
        ot_add_prim(&table[7], Quad(0, 0, 8, 8, 0, 0, 2, tpage));
        ot_add_prim(&table[150], Quad(20, 0, 8, 8, 8, 0, 2, tpage));
        ot_add_prim(&table[151], Quad(40, 0, 8, 8, 16, 0, 2, tpage));
        ot_add_prim(&table[151], Quad(60, 0, 8, 8, 24, 0, 2, tpage));
        ot_add_prim(&table[290], Rect(80, 0, 8, 8, 0, 200, 0));
        // Quads 5, 6 and 7 entries apart: the runs between them end at
        // every place within a step of four entries.
        for (int32_t k = 0; k < 4; ++k) {
          ot_add_prim(&table[221 + k * (k + 9) / 2], Quad(int16_t(20 * k), 8, 8, 8, uint8_t(8 * k), 8, 2, tpage));
        }
        if (kind == kEntryCycle) table[100] = pf::Addr32(&table[101]);
        ResetPacketAreasForTests();
        const uint8_t* end = static_cast<const uint8_t*>(PacketSpaceBase()) + PacketSpaceBytes();
        if (kind == kPastTheArea) {
          PortPacketAreas().Add(table, 200 * 4);
          PortPacketAreas().Add(&table[210], size_t(end - reinterpret_cast<const uint8_t*>(&table[210])));
        } else {
          PortPacketAreas().Add(PacketSpaceBase(), PacketSpaceBytes());
        }
        gpu_draw_ot_x320(kind == kForward ? &table[0] : &table[kEntries - 1]);
        walked[pass] = {GetDrawCounters(), GetPortWalkEnds(), FramePicture(100, 16)};
        UsePortBuild(kX320Build);
      }));
    }
    EXPECT_EQ(walked[0].counters.batches, walked[1].counters.batches) << kind;
    EXPECT_EQ(walked[0].counters.quads, walked[1].counters.quads) << kind;
    EXPECT_EQ(walked[0].ends.outside, walked[1].ends.outside) << kind;
    EXPECT_EQ(walked[0].ends.too_long, walked[1].ends.too_long) << kind;
    EXPECT_EQ(walked[0].picture.rgba, walked[1].picture.rgba) << kind;
    EXPECT_EQ(walked[0].counters.batches, kind == kEntryCycle ? 6u : kind == kPastTheArea ? 4u : 7u) << kind;
    EXPECT_EQ(walked[0].ends.too_long, kind == kEntryCycle ? 1u : 0u);
    EXPECT_EQ(walked[0].ends.outside, kind == kPastTheArea ? 1u : 0u);
  }
}

TEST_F(X320Test, SkippedFramesAndAnOffDisplayAreDrawnButNotShown) {
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    PrimTile* red = Rect(0, 0, 320, 240, 200, 0, 0);
    prim_term(red);
    gpu_draw_ot_x320(red);
    // Two frames to skip: the next two flips clear without a swap, the
    // third swaps.
    gpu_set_frame_skip(2);
    std::vector<bool> swapped;
    for (int f = 0; f < 3; ++f) {
      const uint32_t before = ShownBufferAddress();
      gpu_draw_ot_x320(red);
      swapped.push_back(ShownBufferAddress() != before);
    }
    EXPECT_EQ(swapped, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(gpu_frame_skip(), 0);
    // Display mask 0: the packets are drawn all the same, nothing is shown.
    gpu_set_disp_mask(0);
    PrimTile* green = Rect(0, 0, 320, 240, 0, 200, 0);
    prim_term(green);
    const uint32_t before = ShownBufferAddress();
    gpu_draw_ot_x320(green);
    EXPECT_EQ(FramePixel(100, 100), 0x03E0);
    EXPECT_EQ(ShownBufferAddress(), before);
    gpu_set_disp_mask(1);
    gpu_draw_ot_x320(green);
    EXPECT_NE(ShownBufferAddress(), before);
  }));
}

// The wallpaper in every frame, the screen cleared in every frame: a border
// the wallpaper no longer covers is black, where a build that clears only
// without a wallpaper set would show the old wallpaper of that buffer.
TEST_F(X320Test, TheWallpaperIsDrawnInEveryFrameAndTheScreenClearedInEach) {
  ASSERT_TRUE(RunPort({0, 0, 1}, [] {
    Envs();
    PrimTile* red = Rect(0, 0, 320, 240, 200, 0, 0);
    prim_term(red);
    for (int f = 1; f <= 6; ++f) {
      gpu_draw_ot_x320(red);
      EXPECT_EQ(gpu_wallpaper_level(), f);
      EXPECT_NE(Shown().At(10, 136), 0xFF000000u) << "frame " << f;
    }
    gpu_set_wallpaper_enabled(0);
    for (int f = 0; f < 2; ++f) {
      gpu_draw_ot_x320(red);
      EXPECT_EQ(Shown().At(10, 136), 0xFF000000u) << f;
    }
    gpu_set_wallpaper_enabled(1);
    // A frame without a table shows the last picture with the wallpaper.
    const uint32_t before = ShownBufferAddress();
    gpu_finish_frame_x320();
    EXPECT_NE(ShownBufferAddress(), before);
    EXPECT_NE(Shown().At(10, 136), 0xFF000000u);
    EXPECT_EQ(Shown().At(240, 136), 0xFF0000FFu) << "the last picture";
  }));
  // Full screen: no wallpaper.
  ASSERT_TRUE(RunPort({0, 2, 1}, [] {
    Envs();
    PrimTile* red = Rect(0, 0, 320, 240, 200, 0, 0);
    prim_term(red);
    for (int f = 0; f < 3; ++f) gpu_draw_ot_x320(red);
    EXPECT_EQ(gpu_wallpaper_level(), 0);
  }));
}

// SEQUOIA's crop: 18 columns on the left, 81 on the right unless the
// orientation is 1; the screen's left edge shows column 18.
TEST_F(X320Test, TheCropHidesEighteenColumnsLeftAndEightyOneRight) {
  const struct {
    int32_t orientation;
    int32_t x0;
  } cases[] = {{0, 138}, {1, 101}};
  for (const auto& c : cases) {
    ASSERT_TRUE(RunPort({c.orientation, 0, 0}, [&] {
      Envs();
      EXPECT_EQ(gpu_placement().x0, c.x0) << c.orientation;
      PrimTile* red = Rect(0, 0, 18, 240, 200, 0, 0);
      PrimTile* green = Rect(18, 0, 284, 240, 0, 200, 0);
      prim_set_next(red, green);
      prim_term(green);
      gpu_draw_ot_x320(red);
      const uint32_t edge = Shown().At(gpu_placement().x0 + 1, 136);
      EXPECT_EQ(edge & 0xFF, 0u) << std::hex << edge;
      EXPECT_GT(edge >> 8 & 0xFF, 0x80u) << std::hex << edge;
    }));
  }
  int32_t l = -1, t = -1, r = -1, b = -1;
  sequoia_display_crop(2, &l, &t, &r, &b);
  EXPECT_EQ(l, 18);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(r, 81);
  EXPECT_EQ(b, 0);
}

// The present's overlays: the fade over the picture, the shell's sprites
// under it, then the wireless windows' step (an error window opens over a
// few presented frames); a redraw under a shell screen runs none of them.
TEST_F(X320Test, ThePresentDrawsTheFadeTheSpritesAndTheWindowsAndARedrawNone) {
  ASSERT_TRUE(RunPort({0, 2, 0}, [] {
    Envs();
    PrimTile* black = Rect(0, 0, 320, 240, 0, 0, 0);
    prim_term(black);
    FadeOverShellSprite();
    OpenNetErrorWindow(0);
    CLobbyMessageBox& box = Net().error_box;
    gpu_draw_ot_x320(black);
    ExpectFadeOverShellSprite(Shown(), 20, 20);
    EXPECT_TRUE(box.IsAnimating());
    // Redraws: the window stands still and the picture is shown alone (a
    // redraw's picture is shown by the next one's flip).
    for (int i = 0; i < 6; ++i) gpu_redraw_frame();
    EXPECT_TRUE(box.IsAnimating());
    EXPECT_EQ(Shown().At(20, 20), 0xFF000000u) << std::hex << Shown().At(20, 20);
    for (int i = 0; i < 8; ++i) gpu_draw_ot_x320(black);
    EXPECT_FALSE(box.IsAnimating());
    EXPECT_TRUE(box.IsOpened());
    box.ReleaseWindow();
  }));
}

}  // namespace
