// DAMSON's build of the port graphics, as pixel probes and counters on
// crafted ordering tables: its grid, pages and CLUTs, the links of its
// chains, its texture coordinates, draw areas, flip and present.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ptr32.h"
#include "portlayer/damson_build.h"
#include "portlayer/gfx_ext.h"
#include "portlayer/tests/port_support.h"
#include "shell/graphics/list_object.h"
#include "shell/graphics/sprite.h"
#include "shell/tests/support.h"

namespace {

using namespace porttest;

// Texel u of every row of page 0 (video memory 64..127) is u & 15; colour k
// of the CLUT at (0, 490) is a colour of its own.
uint16_t Colour(int k) { return uint16_t((k * 2 + 1) | (31 - k) << 5 | (k * 7 % 32) << 10); }

void PageZeroAndClut() {
  static uint16_t image[kPagePixels];
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      uint16_t v = 0;
      for (int k = 0; k < 4; ++k) v = uint16_t(v | ((4 * x + k) & 15) << (4 * k));
      image[y * kPageWidth + x] = v;
    }
  }
  const VramRect r = {64, 0, kPageWidth, kPageHeight};
  vram_load_image_x64(&r, image);
  uint16_t colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = k == 0 ? 0 : Colour(k % 16);
  gpu_load_clut_x64(colours, 0, 490);
}

class DamsonBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePortBuild(kDamsonBuild);
    ResetDamsonBuildForTests();
    PortPacketAreas().Add(PacketSpaceBase(), PacketSpaceBytes());
  }
  void TearDown() override {
    ResetDamsonBuildForTests();
    UsePortBuild(kCedarBuild);
  }
  // A DAMSON frame: the table drawn, then the frame end's flip.
  static void Frame(const void* chain) {
    gpu_draw_ot_x64(chain);
    DrawEnv env = gpu_current_draw_env();
    gpu_put_draw_env_x64(&env);
  }
  static void Envs() { PutEnvs(384, 240, VramRect{0, 0, 384, 240}); }
};

uint32_t Link(const void* to, uint32_t top) { return top << 24 | (pf::Addr32(to) & 0xFFFFFFu); }
void SetLink(void* packet, uint32_t link) { std::memcpy(packet, &link, 4); }

TEST_F(DamsonBuildTest, GridPagesAndColourTables) {
  const struct {
    int32_t mode, blend, x, y;
    uint16_t word;
  } pages[] = {
      {0, 0, 64, 0, 0},     {0, 0, 1023, 256, 30}, {1, 2, 640, 256, 0xC0 | 25},
      {0, 0, 127, 255, 0},  {0, 0, 32, 0, kNoPage}, {0, 0, 64, 512, kNoPage},
  };
  for (const auto& p : pages) EXPECT_EQ(gpu_get_tpage_x64(p.mode, p.blend, p.x, p.y), p.word) << p.x << " " << p.y;
  EXPECT_EQ(gpu_get_clut_x64(0, 490), 0);
  EXPECT_EQ(gpu_get_clut_x64(240, 505), 255);
  EXPECT_EQ(SwizzledOffset(9, 3), 89);
  // 256 colours whose ids would leave 0-255 load nothing.
  std::vector<uint16_t> white(256, 0x7FFF);
  for (auto [x, y] : {std::pair{16, 505}, {0, 489}, {0, 100}}) gpu_load_clut_x64(white.data(), x, y);
  EXPECT_EQ(std::vector<uint16_t>(damson_vram.cluts, damson_vram.cluts + 256 * 16), std::vector<uint16_t>(4096, 0));
  gpu_load_clut_x64(white.data(), 0, 505);
  EXPECT_EQ(clut_colours(255)[15], 0xFFFF);
}

TEST_F(DamsonBuildTest, UploadsLandSwizzledAndReadBackAcrossPageBorders) {
  const uint16_t two[2] = {0x1234, 0xABCD};
  const VramRect at93 = {64 + 9, 3, 2, 1};
  vram_load_image_x64(&at93, two);
  EXPECT_EQ(damson_vram.pages[89], 0x1234) << "pixel (9, 3) of page 0 at halfword 89";
  EXPECT_EQ(damson_vram.pages[90], 0xABCD);
  // A rectangle over six pages, from a source at an odd address.
  std::vector<uint8_t> bytes(1 + 100 * 20 * 2);
  for (size_t i = 1; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 37 + i / 200);
  const VramRect big = {100, 250, 100, 20};
  vram_load_image_x64(&big, bytes.data() + 1);
  std::vector<uint8_t> back(100 * 20 * 2);
  vram_store_image_x64(&big, reinterpret_cast<uint16_t*>(back.data()));
  EXPECT_EQ(back, std::vector<uint8_t>(bytes.begin() + 1, bytes.end()));
  // Left of column 64 there is no grid: that part is left out.
  const uint16_t row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const VramRect left = {60, 300, 8, 1};
  vram_load_image_x64(&left, row);
  uint16_t got[8];
  vram_store_image_x64(&left, got);
  EXPECT_EQ(std::vector<uint16_t>(got, got + 8), (std::vector<uint16_t>{0, 0, 0, 0, 5, 6, 7, 8}));
  EXPECT_EQ(damson_vram.pages[16 * kPagePixels + SwizzledOffset(0, 44)], 5);
}

TEST_F(DamsonBuildTest, BandedUploadsTurnEachBandUpsideDown) {
  // Two bands of 16 rows and three rows over: row j of band i holds 100 i + j.
  std::vector<uint16_t> image(4 * 35);
  for (int r = 0; r < 35; ++r)
    for (int c = 0; c < 4; ++c) image[size_t(r) * 4 + size_t(c)] = uint16_t(100 * (r / 16) + r % 16 + 1);
  const VramRect rect = {200, 10, 4, 35};
  vram_load_image_banded_x64(&rect, image.data());
  std::vector<uint16_t> back(4 * 35);
  vram_store_image_x64(&rect, back.data());
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 16; ++j) EXPECT_EQ(back[size_t(16 * i + 15 - j) * 4], 100 * i + j + 1) << i << " " << j;
  }
  EXPECT_EQ(back[32 * 4], 0) << "the rows past the last band are not copied";
}

TEST_F(DamsonBuildTest, A4BitQuadReachesThePagesRightEdge) {
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    PageZeroAndClut();
    PrimPolyFT4* q = New<PrimPolyFT4>();
    prim_set_poly_ft4(q);
    q->head.code = 0x2D;
    q->x0 = 0, q->y0 = 0, q->u0 = 0, q->v0 = 0;
    q->x1 = 256, q->y1 = 0, q->u1 = 255, q->v1 = 0;
    q->x2 = 0, q->y2 = 8, q->u2 = 0, q->v2 = 8;
    q->x3 = 256, q->y3 = 8, q->u3 = 255, q->v3 = 8;
    q->clut = 0;
    q->tpage = gpu_get_tpage_x64(0, 0, 64, 0);
    prim_term(q);
    Frame(q);
    for (int x : {1, 2, 100, 254, 255}) EXPECT_EQ(FramePixel(x, 4), Colour(x & 15)) << x;
    EXPECT_EQ(FramePixel(256, 4), 0) << "the quad ends at the page's right edge";
  }));
}

TEST_F(DamsonBuildTest, CountedLinksFollowTheHighByteAndEndOutsideTheWorkMemory) {
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    // Two rectangles; the first's link has a count of 5 in its top byte.
    PrimTile* red = Rect(10, 10, 8, 8, 200, 0, 0);
    PrimTile* green = Rect(30, 10, 8, 8, 0, 200, 0);
    SetLink(red, Link(green, 5));
    prim_term(green);
    Frame(red);
    EXPECT_EQ(FramePixel(12, 12), 0x001F);
    EXPECT_EQ(FramePixel(32, 12), 0x03E0);
    // A top byte of 0x80 ends the walk.
    SetLink(red, Link(green, 0x80));
    Frame(red);
    EXPECT_EQ(FramePixel(12, 12), 0x001F);
    EXPECT_EQ(FramePixel(32, 12), 0);
  }));
}

TEST_F(DamsonBuildTest, AChainOfTwoThreeAndNineWordPacketsReachesTheScreenWhole) {
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    PageZeroAndClut();
    // The text layer's forms: a draw mode (2 words) before a 16 x 16 sprite
    // (3 words), a sized glyph's quad (9 words); each link carries the
    // packet's length in words above the next packet's 24-bit address.
    uint32_t* table = NewTable(3);
    PrimDrawMode* mode = DrawMode(gpu_get_tpage_x64(0, 0, 64, 0));
    PrimSprtFixed* sprite = New<PrimSprtFixed>();
    prim_set_sprt16(sprite);
    sprite->head.code = 0x7D;
    sprite->x = 20, sprite->y = 20, sprite->u = 16, sprite->v = 0, sprite->clut = 0;
    PrimPolyFT4* quad = Quad(60, 20, 16, 16, 0, 0, 0, gpu_get_tpage_x64(0, 0, 64, 0), 0x2D);
    PrimDrawMode* mode2 = DrawMode(gpu_get_tpage_x64(0, 0, 64, 0));
    PrimSprtFixed* sprite2 = New<PrimSprtFixed>();
    *sprite2 = *sprite;
    sprite2->x = 100;
    SetLink(mode, Link(sprite, 2));
    SetLink(sprite, Link(quad, 3));
    SetLink(quad, Link(mode2, 9));
    SetLink(mode2, Link(sprite2, 2));
    SetLink(sprite2, table[1]);
    table[2] = pf::Addr32(mode);
    Frame(&table[2]);
    for (int x : {21, 61, 101}) EXPECT_EQ(FramePixel(x + 2, 25), Colour(3)) << x;
    EXPECT_EQ(GetPortWalkEnds().outside, 0u);
  }));
}

TEST_F(DamsonBuildTest, ALinkOutsideThePacketAreasOrACycleEndsTheWalkWithOneReport) {
  static uint8_t elsewhere[64];  // static data, but no packet area
  shelltest::Diagnostics diag;
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    PrimTile* red = Rect(10, 10, 8, 8, 200, 0, 0);
    SetLink(red, Link(elsewhere, 5));
    Frame(red);
    Frame(red);
    EXPECT_EQ(FramePixel(12, 12), 0x001F) << "what came before is drawn";
    EXPECT_EQ(GetPortWalkEnds().outside, 2u);
    // A packet whose link word fits the area but whose body does not.
    PrimTile* last = static_cast<PrimTile*>(
        static_cast<void*>(static_cast<uint8_t*>(PacketSpaceBase()) + PacketSpaceBytes() - 8));
    std::memset(static_cast<void*>(last), 0, 8);
    last->head.code = 0x60;
    SetLink(red, Link(last, 5));
    Frame(red);
    EXPECT_EQ(GetPortWalkEnds().outside, 3u);
    std::memset(static_cast<void*>(last), 0, 8);
    SetLink(red, Link(red, 5));
    Frame(red);
    EXPECT_EQ(GetPortWalkEnds().too_long, 1u);
  }));
  EXPECT_EQ(diag.text().find("outside the packet areas"), diag.text().rfind("outside the packet areas"));
  EXPECT_TRUE(diag.Contains("a cycle"));
}

TEST_F(DamsonBuildTest, DrawAreasWrapAt240LinesAndEightBitQuadsAreLeftOut) {
  shelltest::Diagnostics diag;
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    PageZeroAndClut();
    PrimDrawArea* area = New<PrimDrawArea>();
    const VramRect r = {0, 250, 384, 100};
    prim_set_draw_area(area, &r);
    PrimPolyFT4* eight = Quad(0, 0, 16, 16, 0, 0, 0, gpu_get_tpage_x64(1, 0, 64, 0), 0x2D);
    prim_set_next(area, eight);
    prim_term(eight);
    Frame(area);
    EXPECT_EQ(gpu_current_draw_env().clip.y, 10);
    EXPECT_EQ(GetDrawDrops().eight_bit, 2u) << "both pieces of its split";
    EXPECT_EQ(GetDrawCounters().quads, 0u);
    DrawEnv env{};
    gpu_set_env_rect(&env, 0, -250, 384, 240);
    gpu_put_draw_env_x64(&env);
    EXPECT_EQ(gpu_current_draw_env().clip.y, -10);
  }));
  EXPECT_TRUE(diag.Contains("8-bit textured quad")) << diag.text();
}

TEST_F(DamsonBuildTest, TheFlipAlwaysSwapsAndClearsWhatTheGameHasStoppedShowing) {
  const struct {
    const char* what;
    int32_t wallpaper_set, display, end_request;
    bool picture, wallpaper;
  } cases[] = {
      {"shown", 0, 1, 0, true, false},
      {"display off, no wallpaper: cleared", 0, 0, 0, false, false},
      {"the game has ended: cleared", 0, 1, 1, false, false},
      {"display off with a wallpaper: the walk is left out, the wallpaper stays", 1, 0, 0, false, true},
      {"a wallpaper, shown", 1, 1, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    static int32_t end_request;
    end_request = c.end_request;
    DamsonDisplayHooks hooks;
    hooks.end_request = &end_request;
    SetDamsonDisplayHooks(hooks);
    ASSERT_TRUE(RunPort({0, 0, c.wallpaper_set}, [&] {
      Envs();
      gpu_set_disp_mask_x64(c.display);
      PrimTile* red = Rect(0, 0, 384, 240, 200, 0, 0);
      prim_term(red);
      const uint32_t before = ShownBufferAddress();
      Frame(red);
      EXPECT_NE(ShownBufferAddress(), before) << "swapped";
      const shelltest::Picture s = Shown();
      EXPECT_EQ(s.At(240, 136) == 0xFF0000FFu, c.picture) << std::hex << s.At(240, 136);
      EXPECT_EQ(s.At(10, 136) != 0xFF000000u, c.wallpaper) << std::hex << s.At(10, 136);
    }));
  }
}

TEST_F(DamsonBuildTest, DisplayEnvironmentsOfTheSameSizeTakeNothing) {
  ASSERT_TRUE(RunPort({}, [] {
    DispEnv a{};
    gpu_set_env_rect(&a, 0, 240, 384, 240);
    gpu_put_disp_env_x64(&a);
    DispEnv b = a;
    b.display.y = 0;
    gpu_put_disp_env_x64(&b);
    EXPECT_EQ(gpu_current_disp_env().display.y, 240);
    // DAMSON's crop: 384 x 240 less 12 and 8 lines is 384 x 220, placed 362 wide.
    EXPECT_EQ(gpu_placement().x0, 59);
  }));
}

// A 640 x 480 display is larger than the frame buffer's picture: it is
// drawn at half size, whole, and placed as a 320 x 240 one; the next
// display of the usual size draws one to one again.
TEST_F(DamsonBuildTest, A640By480DisplayIsDrawnWholeAtHalfSize) {
  ASSERT_TRUE(RunPort({}, [] {
    PutEnvs(640, 480, VramRect{0, 0, 640, 480});
    PrimTile* red = Rect(600, 440, 8, 8, 200, 0, 0);
    prim_term(red);
    Frame(red);
    EXPECT_EQ(FramePixel(301, 221), 0x001F) << "the bottom right corner's rectangle";
    EXPECT_EQ(FramePixel(305, 221), 0) << "4 pixels wide";
    const ScreenRect half = gpu_placement();
    PutEnvs(320, 240, VramRect{0, 0, 320, 240});
    EXPECT_EQ(gpu_placement().x0, half.x0);
    EXPECT_EQ(gpu_placement().y0, half.y0);
    PrimTile* green = Rect(30, 10, 8, 8, 0, 200, 0);
    prim_term(green);
    Frame(green);
    EXPECT_EQ(FramePixel(37, 12), 0x03E0);
  }));
}

// The extended-graphics calls against a build whose tables run forward:
// priority 1 in front in the last entry, 2^n behind all in entry 0.
GfxOrderingTable PortTable(int32_t length) {
  GfxOrderingTable t{};
  t.length = uint32_t(length);
  t.entries = static_cast<uint32_t*>(PacketSpace(size_t(4) << length));
  gfx_set_work_base(PacketSpace(48000));
  gfx_clear_ot(0, 0, &t);
  return t;
}

GfxSpriteRecord PortSprite(int16_t x, uint8_t u) {
  GfxSpriteRecord s{};
  s.x = x, s.y = 30, s.w = 16, s.h = 16;
  s.tpage = gpu_get_tpage_x64(0, 0, 64, 0);
  s.u = u, s.v = 0;
  s.clut_x = 0, s.clut_y = 490;
  s.r = s.g = s.b = 128;
  return s;
}

TEST_F(DamsonBuildTest, PortSpritesGoIntoTheirPrioritysEntryTheFirstInFront) {
  ResetGfxForTests();
  ASSERT_TRUE(RunPort({}, [] {
    Envs();
    PageZeroAndClut();
    GfxOrderingTable t = PortTable(3);
    EXPECT_EQ(t.walk_start.get(), t.entries.get());
    const GfxSpriteRecord front = PortSprite(20, 3), back = PortSprite(28, 5);
    gfx_sort_sprite(&front, &t, 1);
    gfx_sort_sprite(&back, &t, 8);
    const uint8_t* work = static_cast<const uint8_t*>(gfx_get_work_base());
    EXPECT_EQ(t.entries.get()[7], pf::Addr32(work));
    EXPECT_EQ(t.entries.get()[0], pf::Addr32(work + sizeof(PrimPolyFT4)));
    gfx_sort_sprite(&front, &t, 9);  // outside the table: left out
    gfx_sort_sprite(&front, &t, 0);
    EXPECT_EQ(gfx_work_offset(), 2 * sizeof(PrimPolyFT4));
    gfx_draw_ot(&t);
    DrawEnv env = gpu_current_draw_env();
    gpu_put_draw_env_x64(&env);
    EXPECT_EQ(FramePixel(30, 32), Colour((3 + 10) & 15)) << "entry 7 over entry 0";
    EXPECT_EQ(FramePixel(40, 32), Colour((5 + 12) & 15));
    // The middle of the display as the draw offset.
    gfx_def_disp_buff(0, 0, 0, 0);
    gfx_set_graph_size(64, 32, 0, 0, 0);
    gfx_set_offset_center();
    gfx_clear_ot(0, 0, &t);
    gfx_sort_sprite(&front, &t, 1);
    gfx_draw_ot(&t);
    gpu_put_draw_env_x64(&env);
    EXPECT_EQ(FramePixel(20 + 32 + 1, 30 + 16 + 1), Colour(4));
    gpu_set_draw_offset(0, 0);
  }));
}

TEST_F(DamsonBuildTest, PortBoxesAreFlatQuadsWithTheirBlendsDrawModeBeforeThem) {
  ResetGfxForTests();
  const struct {
    uint32_t attribute;
    uint8_t code;
    int32_t mode_word;  // -1: no draw-mode packet
  } cases[] = {
      {0x40000000u, 0x2A, 0x00},  // semi-transparent: 50 %
      {0x60000000u, 0x28, 0x40},  // blend 2: subtracted through the draw mode
      {0x50000000u, 0x28, 0x20},  // blend 1: opaque
      {0x00000000u, 0x28, -1},
      {0x20000000u, 0x28, -1},    // a blend without bit 30 is not used
  };
  for (const auto& c : cases) {
    ResetPackets();
    GfxOrderingTable t = PortTable(2);
    GfxBoxRecord box{c.attribute, 5, 6, 10, 20, 1, 2, 3, 0};
    gfx_sort_box_fill(&box, &t, 1);
    const uint8_t* work = static_cast<const uint8_t*>(gfx_get_work_base());
    EXPECT_EQ(gfx_work_offset(), c.mode_word < 0 ? 24u : 36u) << std::hex << c.attribute;
    // The walk meets the draw mode (added last) first, then the box.
    const uint32_t first = t.entries.get()[3];
    if (c.mode_word >= 0) {
      ASSERT_EQ(first, pf::Addr32(work + 24));
      PrimDrawMode m;
      std::memcpy(&m, work + 24, sizeof m);
      EXPECT_EQ(m.head.code, 0x88);
      EXPECT_EQ(m.tpage, c.mode_word);
      EXPECT_EQ(m.head.link.raw(), pf::Addr32(work));
    } else {
      EXPECT_EQ(first, pf::Addr32(work));
    }
    PrimPolyF4 f;
    std::memcpy(&f, work, sizeof f);
    EXPECT_EQ(f.head.code, c.code) << std::hex << c.attribute;
    EXPECT_EQ(f.x3, 15);
    EXPECT_EQ(f.y3, 26);
    EXPECT_EQ(f.head.b, 3);
  }
}

// The present: the screen fade and the shell's sprites (the fade on the
// top layer, over them), then the wireless windows, then the sprites the
// windows put, over the fade.
uint16_t g_hook_frames = 0;
void NoticeStep() {
  ++g_hook_frames;
  SpriteRectFlat r{};
  SetStandardHeader(r, kPrimRectFlat);
  r.x = 200, r.y = 100, r.width = 40, r.height = 40, r.color = 0xFF00FF00u;
  shelltest::CommitPrim(2, r);
}

TEST_F(DamsonBuildTest, ThePresentDrawsTheFadeTheSpritesTheWindowsAndTheirSprites) {
  DamsonDisplayHooks hooks;
  hooks.notice_update = NoticeStep;
  SetDamsonDisplayHooks(hooks);
  ASSERT_TRUE(RunPort({0, 2, 0}, [] {
    Envs();
    FadeOverShellSprite();
    PrimTile* black = Rect(0, 0, 384, 240, 0, 0, 0);
    prim_term(black);
    Frame(black);
    const shelltest::Picture s = Shown();
    ExpectFadeOverShellSprite(s, 100, 200);
    EXPECT_EQ(s.At(210, 110), 0xFF00FF00u) << "the window's sprite over both";
    EXPECT_EQ(g_hook_frames, 1);
  }));
}

}  // namespace
