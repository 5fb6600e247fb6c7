// The ordering-table draw on the headless engine: a table of scenes, each a
// few packets drawn by gpu_draw_ot and checked at chosen pixels of the
// emulated frame buffer against values worked out from the draw's rules
// (and by a golden hash); batching seen on the draw's counters; gamma; the
// flat ring; the busiest frame.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ge/engine.h"
#include "portlayer/display.h"
#include "portlayer/ot_draw.h"
#include "portlayer/port_build.h"
#include "portlayer/tests/busy_frame.h"
#include "portlayer/tests/port_support.h"
#include "portlayer/vram.h"
#include "shell/graphics/display_frame.h"
#include "tests/support/golden.h"

namespace {

using namespace porttest;

constexpr uint16_t kWhite = 0x7FFF;
constexpr uint16_t kGarbage = 0x7C1F;

uint16_t Rgb5(uint32_t r, uint32_t g, uint32_t b) { return uint16_t(r | g << 5 | b << 10); }

// What a texel of a 4-bit page shows through CLUT `clut` where the frame
// was `under`: colour 0 is never drawn.
uint16_t Tex4(int32_t page, int32_t u, int32_t v, int32_t clut, uint16_t under = 0) {
  const uint8_t k = Texel4(page, u, v);
  return k ? Shows(clut, k) : under;
}
// The same for an 8-bit page and a 256-colour CLUT from id `base`.
uint16_t Tex8(int32_t page, int32_t u, int32_t v, int32_t base, uint16_t under = 0) {
  const uint8_t k = Texel8(page, u, v);
  const uint16_t c = ClutPattern(base + k / 16, k % 16);
  return c ? uint16_t(c & 0x7FFF) : under;
}

// Hangs packets into an entry so that they are drawn in the order given.
void Chain(uint32_t* entry, std::initializer_list<void*> packets) {
  std::vector<void*> v(packets);
  for (auto it = v.rbegin(); it != v.rend(); ++it) ot_add_prim(entry, *it);
}

struct Check {
  int16_t x, y;
  uint16_t want;
};

// Within one step of each 5-bit channel: the 50 % blend of two colours.
bool Half(uint16_t got, uint16_t a, uint16_t b) {
  for (int s = 0; s < 15; s += 5) {
    const int want = (int((a >> s) & 31) + int((b >> s) & 31)) / 2;
    if (std::abs(int((got >> s) & 31) - want) > 1) return false;
  }
  return true;
}

struct Scene {
  const char* name;
  const char* what;
  uint16_t draw_mode;
  // Hangs the scene's packets into an 8-entry table; the checks.
  std::function<std::vector<Check>(uint32_t* table)> build;
  // Checks that need more than a pixel (the draw's state afterwards).
  std::function<void()> after = nullptr;
};

const Scene kScenes[] = {
    {"empty_table", "an empty table: cleared, masked, black", 0,
     [](uint32_t*) {
       return std::vector<Check>{{0, 0, 0}, {319, 239, 0}, {330, 10, 0}, {10, 245, 0}, {479, 255, 0}};
     }},
    {"flat_quads", "flat quads as stored; the raw bit changes nothing; 0x2A at 50 %", 0,
     [](uint32_t* t) {
       PrimPolyF4* a = New<PrimPolyF4>();
       prim_set_poly_f4(a);
       a->head.r = 200, a->head.g = 100, a->head.b = 40;
       // A slanted quad: its right edge runs from (50, 10) to (70, 50).
       a->x0 = 10, a->y0 = 10, a->x1 = 50, a->y1 = 10, a->x2 = 10, a->y2 = 50, a->x3 = 70, a->y3 = 50;
       PrimPolyF4* b = New<PrimPolyF4>();
       *b = *a;
       b->head.code = 0x29, b->head.r = 8, b->head.g = 16, b->head.b = 248;
       b->x0 = b->x2 = 80, b->x1 = b->x3 = 100;
       PrimPolyF4* c = New<PrimPolyF4>();
       *c = *a;
       c->head.code = 0x2A, c->head.r = 255, c->head.g = 0, c->head.b = 0;
       c->x0 = c->x2 = 130, c->x1 = c->x3 = 190, c->y0 = c->y1 = 20, c->y2 = c->y3 = 40;
       Chain(&t[7], {a, b, Rect(110, 10, 60, 40, 128, 128, 128), c});
       return std::vector<Check>{{20, 20, Rgb5(25, 12, 5)}, {55, 45, Rgb5(25, 12, 5)}, {55, 15, 0},
                                 {90, 30, Rgb5(1, 2, 31)},   {140, 30, Rgb5(31, 15, 15)},
                                 {180, 30, Rgb5(16, 0, 0)},  {120, 15, kWhite}};
     }},
    {"rectangles", "rectangles: components doubled, 128 and more 255; 0x62 at 50 %", 0,
     [](uint32_t* t) {
       Chain(&t[7], {Rect(10, 10, 30, 30, 63, 64, 200), Rect(50, 10, 30, 30, 10, 20, 30, 0x61),
                     Rect(90, 10, 60, 30, 128, 128, 128), Rect(100, 20, 70, 10, 0, 128, 255, 0x62)});
       return std::vector<Check>{{20, 20, Rgb5(15, 16, 31)}, {39, 39, Rgb5(15, 16, 31)}, {40, 40, 0},
                                 {60, 20, Rgb5(2, 5, 7)},    {120, 25, Rgb5(15, 31, 31)},
                                 {160, 25, Rgb5(0, 16, 16)}};
     }},
    {"textured_4bit", "4-bit quads: 0x2C, 0x2D raw at any colour, 0x2E and 0x2F not drawn; colour 0 not drawn", 0,
     [](uint32_t* t) {
       Chain(&t[7], {Rect(0, 60, 320, 50, 128, 128, 128), Quad(10, 10, 32, 32, 16, 8, 5, 1),
                     Quad(50, 10, 32, 32, 64, 64, 6, 1, 0x2D, 40), Quad(90, 10, 32, 32, 0, 0, 5, 1, 0x2E),
                     Quad(130, 10, 32, 32, 0, 0, 5, 1, 0x2F), Quad(10, 70, 64, 32, 100, 200, 7, 3)});
       std::vector<Check> c = {{100, 20, 0}, {140, 20, 0}};
       for (int16_t i : {0, 5, 31})
         for (int16_t j : {0, 17, 31}) {
           c.push_back({int16_t(10 + i), int16_t(10 + j), Tex4(1, 16 + i, 8 + j, 5)});
           c.push_back({int16_t(50 + i), int16_t(10 + j), Tex4(1, 64 + i, 64 + j, 6)});
         }
       // Over white: the texels of colour 0 leave it.
       for (int16_t i = 0; i < 64; ++i) c.push_back({int16_t(10 + i), 75, Tex4(3, 100 + i, 205, 7, kWhite)});
       return c;
     }},
    {"textured_8bit_split", "an 8-bit quad from u 100 to 200: texels 100-127 of page 12, then 0-71 of page 13", 0,
     [](uint32_t* t) {
       // A quad within its page adds a second piece of no width.
       Chain(&t[7], {Quad(20, 60, 100, 32, 100, 0, 320, 0x80 | 12), Quad(20, 100, 50, 16, 10, 0, 320, 0x80 | 12)});
       std::vector<Check> c = {{19, 70, 0}, {120, 70, 0}, {20, 100, Tex8(12, 10, 0, 320)},
                               {69, 115, Tex8(12, 59, 15, 320)}, {70, 100, 0}};
       for (int16_t j : {0, 9, 31}) {
         for (int16_t i : {0, 1, 27}) c.push_back({int16_t(20 + i), int16_t(60 + j), Tex8(12, 100 + i, j, 320)});
         for (int16_t i : {28, 29, 60, 99}) c.push_back({int16_t(20 + i), int16_t(60 + j), Tex8(13, i - 28, j, 320)});
       }
       return c;
     },
     [] { EXPECT_EQ(GetDrawCounters().quads, 4u); }},
    {"sprites", "sprites of every size on the draw mode's page, and raw; 0x66 at 50 %; 0x67, 0x76, 0x7E not drawn",
     2,
     [](uint32_t* t) {
       PrimSprt* raw = Sprite(50, 10, 24, 16, 64, 0, 8, 0x65);
       raw->head.r = 20;
       PrimSprtFixed* s8 = New<PrimSprtFixed>();
       prim_set_sprt8(s8);
       s8->head.r = s8->head.g = s8->head.b = 128;
       s8->x = 10, s8->y = 60, s8->u = 8, s8->v = 16, s8->clut = 9;
       PrimSprtFixed* s16 = New<PrimSprtFixed>();
       *s16 = *s8;
       prim_set_sprt16(s16);
       s16->x = 30;
       PrimSprtFixed* no8 = New<PrimSprtFixed>();
       *no8 = *s8;
       no8->head.code = 0x76, no8->x = 60;
       PrimSprtFixed* no16 = New<PrimSprtFixed>();
       *no16 = *s16;
       no16->head.code = 0x7E, no16->x = 80;
       // The raw forms at any colour.
       PrimSprtFixed* r8 = New<PrimSprtFixed>();
       *r8 = *s8;
       r8->head.code = 0x75, r8->head.r = r8->head.g = r8->head.b = 10, r8->y = 80;
       PrimSprtFixed* r16 = New<PrimSprtFixed>();
       *r16 = *r8;
       r16->head.code = 0x7D, r16->x = 30;
       PrimDrawMode* tpage = New<PrimDrawMode>();
       prim_set_draw_tpage(tpage, 0, 0, 0x22);
       Chain(&t[7], {Sprite(10, 10, 24, 16, 32, 40, 7), raw, Rect(90, 0, 60, 50, 128, 128, 128),
                     Sprite(100, 10, 24, 16, 32, 40, 7, 0x66), Sprite(130, 10, 16, 16, 0, 0, 7, 0x67), s8, s16,
                     no8, no16, r8, r16, tpage, Sprite(10, 100, 16, 16, 32, 40, 7)});
       std::vector<Check> c = {{140, 15, kWhite}, {65, 65, 0}, {85, 65, 0}};
       for (int16_t i : {0, 23})
         for (int16_t j : {0, 15}) {
           c.push_back({int16_t(10 + i), int16_t(10 + j), Tex4(2, 32 + i, 40 + j, 7)});
           c.push_back({int16_t(50 + i), int16_t(10 + j), Tex4(2, 64 + i, j, 8)});
         }
       for (int16_t i : {0, 7}) c.push_back({int16_t(10 + i), int16_t(60 + i), Tex4(2, 8 + i, 16 + i, 9)});
       for (int16_t i : {0, 15}) c.push_back({int16_t(30 + i), int16_t(60 + i), Tex4(2, 8 + i, 16 + i, 9)});
       for (int16_t i : {0, 7}) c.push_back({int16_t(10 + i), int16_t(80 + i), Tex4(2, 8 + i, 16 + i, 9)});
       for (int16_t i : {0, 15}) c.push_back({int16_t(30 + i), int16_t(80 + i), Tex4(2, 8 + i, 16 + i, 9)});
       // Blend 1 on a sprite without bit 1 is cleared: drawn opaque.
       c.push_back({15, 105, Tex4(2, 37, 45, 7)});
       return c;
     },
     [] {
       // 0x66: half the texel, half the white under it.
       for (int i = 0; i < 24; i += 3) {
         const uint8_t k = Texel4(2, 32 + i, 45);
         const uint16_t got = FramePixel(100 + i, 15);
         if (k == 0) EXPECT_EQ(got, kWhite) << i;
         else EXPECT_TRUE(Half(got, Shows(7, k), kWhite)) << i << ": " << got;
       }
     }},
    {"sprite_pages", "sprites past the page: u 200 on an 8-bit page from the next at 72; u 240 w 32 keeps its width",
     0x80 | 12,
     [](uint32_t* t) {
       Chain(&t[7], {Sprite(10, 10, 40, 16, 200, 0, 320), DrawMode(3), Sprite(10, 40, 32, 8, 240, 0, 10)});
       std::vector<Check> c = {{42, 44, 0}, {9, 44, 0}};
       for (int16_t i : {0, 1, 39})
         for (int16_t j : {0, 15}) c.push_back({int16_t(10 + i), int16_t(10 + j), Tex8(13, 72 + i, j, 320)});
       // Texels 240-255 stretched over 32 pixels: pixel i samples 240 + (i + 0.5) x 15 / 32.
       for (int16_t i : {0, 1, 16, 31})
         for (int16_t j : {0, 7}) {
           c.push_back({int16_t(10 + i), int16_t(40 + j), Tex4(3, 240 + int(std::floor((i + 0.5) * 15 / 32)), j, 10)});
         }
       return c;
     }},
    {"clut_out_of_cache", "a CLUT id of 1280 draws nothing and takes no vertex room", 0,
     [](uint32_t* t) {
       Chain(&t[7], {Quad(10, 10, 32, 32, 0, 0, 1280, 1), Quad(60, 10, 32, 32, 0, 0, 1279, 1)});
       return std::vector<Check>{{20, 20, 0}, {60, 10, Tex4(1, 0, 0, 1279)}, {91, 41, Tex4(1, 31, 31, 1279)}};
     },
     [] {
       EXPECT_EQ(GetDrawCounters().quads, 1u);
       // The walk's list (the present began the other).
       EXPECT_EQ(kCedarBuild.vertex_buffers[(CurrentDisplayList() ^ 1) & 1][0].x, 60);
     }},
    {"draw_area_packet", "a draw area at y -300 wraps to -44: the area's mask below starts at 196", 0,
     [](uint32_t* t) {
       PrimDrawArea* a = New<PrimDrawArea>();
       const VramRect r = {0, -300, 320, 240};
       prim_set_draw_area(a, &r);
       Chain(&t[7], {Rect(0, 0, 320, 240, 128, 128, 128), a});
       return std::vector<Check>{{10, 195, kWhite}, {10, 196, 0}, {319, 0, kWhite}};
     },
     [] { EXPECT_EQ(gpu_current_draw_env().clip.y, -44); }},
    {"draw_env_packet", "a draw environment at y 300 wraps to 44 and draws no masks of the area before it", 0,
     [](uint32_t* t) {
       PrimDrawArea* a = New<PrimDrawArea>();
       const VramRect r = {0, 0, 100, 100};
       prim_set_draw_area(a, &r);
       PrimDrawEnv* e = New<PrimDrawEnv>();
       e->head.code = 0x90;
       e->tpage = 5, e->x = 20, e->y = 300, e->w = 280, e->h = 200;
       Chain(&t[7], {a, Rect(0, 0, 320, 240, 128, 128, 128), e});
       return std::vector<Check>{{150, 60, kWhite}, {150, 43, 0}, {150, 44, kWhite}, {19, 60, 0},
                                 {20, 60, kWhite},  {299, 60, kWhite}, {300, 60, 0}};
     },
     [] {
       EXPECT_EQ(gpu_current_draw_env().clip.y, 44);
       EXPECT_EQ(gpu_current_draw_env().tpage, 5);
     }},
    {"four_masks", "the four masks of an area (32, 24, 256, 192)", 0,
     [](uint32_t* t) {
       PrimDrawArea* a = New<PrimDrawArea>();
       const VramRect r = {32, 24, 256, 192};
       prim_set_draw_area(a, &r);
       Chain(&t[7], {Rect(0, 0, 320, 240, 128, 128, 128), a});
       return std::vector<Check>{{100, 23, 0}, {100, 24, kWhite}, {100, 215, kWhite}, {100, 216, 0},
                                 {31, 100, 0},  {32, 100, kWhite}, {287, 100, kWhite}, {288, 100, 0}};
     },
     [] {
       // Above, below, right, left: 128 pixels beyond the area, the display's x and width.
       const VramRect want[4] = {{0, -128, 320, 152}, {0, 216, 320, 128}, {288, 24, 128, 192}, {-128, 24, 160, 192}};
       for (int i = 0; i < 4; ++i) {
         VramRect r;
         gpu_area_mask_rect(i, &r);
         EXPECT_TRUE(r.x == want[i].x && r.y == want[i].y && r.w == want[i].w && r.h == want[i].h)
             << i << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
       }
     }},
    {"blend_modes", "blend 2: destination x (1 - source colour) for flat quads and rectangles; 1 and 3 at 50 %", 0,
     [](uint32_t* t) {
       PrimPolyF4* f = New<PrimPolyF4>();
       prim_set_poly_f4(f);
       f->head.r = 64, f->head.g = 128, f->head.b = 0;
       f->x0 = f->x2 = 10, f->x1 = f->x3 = 40, f->y0 = f->y1 = 10, f->y2 = f->y3 = 40;
       PrimPolyF4* semi = New<PrimPolyF4>();
       *semi = *f;
       semi->head.code = 0x2A, semi->head.r = 255, semi->head.g = 0, semi->head.b = 0;
       semi->x0 = semi->x2 = 130, semi->x1 = semi->x3 = 160;
       Chain(&t[7], {Rect(0, 0, 320, 60, 128, 128, 128), DrawMode(0x40), f, Rect(50, 10, 30, 30, 32, 64, 128),
                     Sprite(90, 10, 16, 16, 0, 0, 11, 0x66), DrawMode(0x20), semi, DrawMode(0x60),
                     Rect(170, 10, 30, 30, 128, 0, 0, 0x62), Rect(210, 10, 30, 30, 0, 128, 0)});
       return std::vector<Check>{{20, 20, Rgb5(23, 15, 31)}, {60, 20, Rgb5(23, 15, 0)},
                                 {140, 20, Rgb5(31, 15, 15)}, {180, 20, Rgb5(31, 15, 15)},
                                 {220, 20, Rgb5(0, 31, 0)}};
     },
     [] {
       // A textured sprite with bit 1 keeps the 50 % blend whatever the blend bits.
       for (int i = 0; i < 16; i += 5) {
         const uint8_t k = Texel4(0, i, 5);
         const uint16_t got = FramePixel(90 + i, 15);
         if (k == 0) EXPECT_EQ(got, kWhite);
         else EXPECT_TRUE(Half(got, Shows(11, k), kWhite)) << i << ": " << got;
       }
     }},
    {"unhandled_codes", "codes the draw does not handle draw nothing", 0,
     [](uint32_t* t) {
       std::vector<Check> c;
       const uint8_t codes[] = {0x2B, 0x2E, 0x2F, 0x63, 0x67, 0x76, 0x77, 0x7E, 0x7F, 0x00, 0x81, 0xFF};
       for (size_t i = 0; i < sizeof codes; ++i) {
         const int16_t x = int16_t(10 + 24 * i);
         ot_add_prim(&t[7], Quad(x, 10, 16, 16, 0, 0, 2, 0, codes[i]));
         c.push_back({int16_t(x + 8), 18, 0});
       }
       return c;
     }},
    {"order_and_end", "A then B into one entry draws B first; a -1 link ends the walk", 0,
     [](uint32_t* t) {
       PrimTile* a = Rect(10, 10, 40, 40, 128, 0, 0);
       PrimTile* b = Rect(30, 30, 40, 40, 0, 128, 0);
       ot_add_prim(&t[6], a);
       ot_add_prim(&t[6], b);
       PrimTile* c = Rect(100, 10, 40, 40, 0, 0, 128);
       ot_add_prim(&t[5], c);
       prim_term(c);
       ot_add_prim(&t[2], Rect(150, 10, 40, 40, 128, 128, 0));
       return std::vector<Check>{{40, 40, Rgb5(31, 0, 0)}, {60, 60, Rgb5(0, 31, 0)},
                                 {110, 20, Rgb5(0, 0, 31)}, {160, 20, 0}};
     }},
};

class DrawTest : public ::testing::Test {
 protected:
  // Draws `table` with the standard environments and the test pages.
  static void Draw(uint32_t* table, uint16_t draw_mode) {
    StandardEnvs(draw_mode);
    FillFrame(kGarbage);
    gpu_draw_ot(&table[7]);
  }
};

TEST_F(DrawTest, ScenesDrawWhatTheRulesSay) {
  testsupport::GoldenBook book(std::string(PORT_GOLDEN_DIR) + "/goldens.txt", "PORT",
                               "# Golden pictures of the port layer's draw: name hash scene\n");
  ASSERT_TRUE(RunPort({}, [&] {
    FillPatternPages();
    FillPatternCluts();
    for (const Scene& s : kScenes) {
      SCOPED_TRACE(s.name);
      ResetPackets();
      uint32_t* table = NewTable(8);
      const std::vector<Check> checks = s.build(table);
      Draw(table, s.draw_mode);
      for (const Check& c : checks) {
        EXPECT_EQ(FramePixel(c.x, c.y), c.want) << "(" << c.x << ", " << c.y << ")";
      }
      if (s.after) s.after();
      book.Check(s.name, s.what, 320, 240, FramePicture(320, 240).rgba);
    }
    // The display flag at 0: the walk is skipped, the frame is black.
    ResetPackets();
    uint32_t* table = NewTable(8);
    ot_add_prim(&table[7], Rect(0, 0, 320, 240, 128, 128, 128));
    gpu_set_disp_mask(0);
    Draw(table, 0);
    gpu_set_disp_mask(1);
    EXPECT_EQ(FramePixel(100, 100), 0);
    EXPECT_EQ(GetDrawCounters().flat_sets, 4u);  // the masks only
  }));
}

TEST_F(DrawTest, BatchesLoadsAndBindsAreCounted) {
  struct Case {
    const char* what;
    std::function<void(uint32_t*)> build;
    uint32_t batches, clut_loads, binds;
  } cases[] = {
      {"one page, one CLUT, blend 0: one call", [](uint32_t* t) { Chain(&t[7], {Quad(0, 0, 8, 8, 0, 0, 5, 1), Quad(10, 0, 8, 8, 0, 0, 5, 1)}); }, 1, 1, 1},
      {"one word with blend 1: one call", [](uint32_t* t) { Chain(&t[7], {Quad(0, 0, 8, 8, 0, 0, 5, 0x21), Quad(10, 0, 8, 8, 0, 0, 5, 0x21)}); }, 1, 1, 1},
      {"blend 0, 1, 1, 2 on one page: a call each word",
       [](uint32_t* t) {
         Chain(&t[7], {Quad(0, 0, 8, 8, 0, 0, 5, 1), Quad(10, 0, 8, 8, 0, 0, 5, 0x21), Quad(20, 0, 8, 8, 0, 0, 5, 0x21),
                       Quad(30, 0, 8, 8, 0, 0, 5, 0x41)});
       },
       3, 1, 1},
      {"a move image between: still one call",
       [](uint32_t* t) {
         PrimMoveImage* m = New<PrimMoveImage>();
         const VramRect r = {256, 0, 8, 8};
         prim_set_draw_move(m, &r, 320, 0);
         Chain(&t[7], {Quad(0, 0, 8, 8, 0, 0, 5, 1), m, Quad(10, 0, 8, 8, 0, 0, 5, 1)});
       },
       1, 1, 1},
      {"CLUT 5, 6, 5 on one page: three loads, one bind",
       [](uint32_t* t) { Chain(&t[7], {Quad(0, 0, 8, 8, 0, 0, 5, 1), Quad(10, 0, 8, 8, 0, 0, 6, 1), Quad(20, 0, 8, 8, 0, 0, 5, 1)}); },
       3, 3, 1},
      {"an unhandled code between: two calls, one load",
       [](uint32_t* t) { Chain(&t[7], {Quad(0, 0, 8, 8, 0, 0, 5, 1), Quad(30, 0, 8, 8, 0, 0, 5, 1, 0x2E), Quad(10, 0, 8, 8, 0, 0, 5, 1)}); },
       2, 1, 1},
      {"a table entry between: two calls",
       [](uint32_t* t) {
         ot_add_prim(&t[7], Quad(0, 0, 8, 8, 0, 0, 5, 1));
         ot_add_prim(&t[6], Quad(10, 0, 8, 8, 0, 0, 5, 1));
       },
       2, 1, 1},
      {"two pages, one CLUT: two binds, one load",
       [](uint32_t* t) { Chain(&t[7], {Quad(0, 0, 8, 8, 0, 0, 5, 1), Quad(10, 0, 8, 8, 0, 0, 5, 2), Quad(20, 0, 8, 8, 0, 0, 5, 1)}); },
       3, 1, 3},
  };
  ASSERT_TRUE(RunPort({}, [&] {
    FillPatternPages();
    FillPatternCluts();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ResetPackets();
      uint32_t* table = NewTable(8);
      c.build(table);
      Draw(table, 0);
      EXPECT_EQ(GetDrawCounters().batches, c.batches);
      EXPECT_EQ(GetDrawCounters().clut_loads, c.clut_loads);
      EXPECT_EQ(GetDrawCounters().binds, c.binds);
    }
  }));
}

// Quads that share a texture-page word (its blend bits too) and a CLUT go
// to the engine as one call; each drawn as a call of its own (a packet the
// draw does not handle between them ends a batch) draws the same pixels,
// every bit of them.
TEST_F(DrawTest, QuadsOfOneWordDrawAsOneCallWhatTheyDrawACallEach) {
  struct Piece {
    int16_t x, y, w, h;
    uint8_t u, v;
    uint16_t clut, tpage;
    uint8_t code;
  };
  struct Case {
    const char* what;
    std::vector<Piece> quads;
    uint32_t batches;  // drawn as they come
  } cases[] = {
      {"text cells of blend 1, overlapping",
       {{10, 10, 7, 7, 0, 0, 5, 0x21, 0x2C}, {14, 12, 7, 7, 8, 0, 5, 0x21, 0x2C}, {20, 10, 7, 7, 16, 8, 5, 0x21, 0x2D},
        {10, 30, 7, 7, 24, 8, 5, 0x21, 0x2C}},
       1},
      {"blend 2 and 3, a cell flipped and one scaled: drawn as strips",
       {{30, 40, 14, 14, 40, 40, 6, 0x41, 0x2C}, {40, 44, -14, 14, 40, 40, 6, 0x41, 0x2C},
        {60, 40, 28, 21, 0, 64, 6, 0x41, 0x2C}, {70, 70, 16, 16, 16, 16, 6, 0x63, 0x2C},
        {80, 70, 16, 16, 32, 16, 6, 0x63, 0x2C}},
       2},
      {"blend 1 over a CLUT of its own between",
       {{100, 100, 32, 32, 0, 0, 7, 0x21, 0x2C}, {116, 110, 32, 32, 32, 0, 7, 0x21, 0x2C},
        {130, 100, 8, 8, 0, 0, 8, 0x21, 0x2C}, {104, 120, 32, 32, 64, 32, 7, 0x21, 0x2D},
        {120, 124, 32, 32, 96, 32, 7, 0x21, 0x2C}},
       3},
  };
  ASSERT_TRUE(RunPort({}, [&] {
    FillPatternPages();
    FillPatternCluts();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      std::vector<uint16_t> frames[2];
      uint32_t batches[2] = {};
      for (int each = 0; each < 2; ++each) {
        ResetPackets();
        uint32_t* table = NewTable(8);
        std::vector<void*> packets;
        for (const Piece& q : c.quads) {
          PrimPolyFT4* p = Quad(q.x, q.y, q.w < 0 ? int16_t(-q.w) : q.w, q.h, q.u, q.v, q.clut, q.tpage, q.code);
          if (q.w < 0) std::swap(p->x0, p->x1), std::swap(p->x2, p->x3);  // mirrored
          packets.push_back(p);
          if (each == 1) packets.push_back(Quad(0, 0, 8, 8, 0, 0, q.clut, q.tpage, 0x2E));
        }
        for (auto it = packets.rbegin(); it != packets.rend(); ++it) ot_add_prim(&table[7], *it);
        Draw(table, 0);
        batches[each] = GetDrawCounters().batches;
        for (int16_t y = 0; y < 240; ++y)
          for (int16_t x = 0; x < 320; ++x) frames[each].push_back(FramePixel(x, y));
      }
      EXPECT_EQ(batches[0], c.batches);
      EXPECT_GT(batches[1], batches[0]);
      EXPECT_EQ(frames[0], frames[1]);
    }
  }));
}

// Each of the 256 codes, alone in a chain: what the draw did with it, seen
// on its counters and its current draw environment.
TEST_F(DrawTest, EveryCodeTakesItsRowOfTheDispatchTable) {
  enum Row { kNothing, kFlat, kTextured, kArea, kMode, kEnvironment };
  auto row = [](int c) {
    if ((c >= 0x28 && c <= 0x2A) || (c >= 0x60 && c <= 0x62)) return kFlat;
    if (c == 0x2C || c == 0x2D || (c >= 0x64 && c <= 0x66) || c == 0x74 || c == 0x75 || c == 0x7C || c == 0x7D) {
      return kTextured;
    }
    if (c == 0x80) return kArea;
    if (c == 0x84 || c == 0x88) return kMode;
    if (c == 0x90) return kEnvironment;
    return kNothing;  // 0x83, the move, among them
  };
  ASSERT_TRUE(RunPort({}, [&] {
    for (int c = 0; c < 256; ++c) {
      ResetPackets();
      // +8 = 5, +10 = 7: a position, a draw mode or an area's x as the kind reads it.
      uint8_t* p = static_cast<uint8_t*>(PacketSpace(40));
      p[7] = uint8_t(c);
      p[8] = 5;
      p[10] = 7;
      StandardEnvs(3);
      gpu_draw_ot(p);
      const DrawCounters& n = GetDrawCounters();
      const DrawEnv& e = gpu_current_draw_env();
      const Row r = row(c);
      SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << c);
      EXPECT_EQ(n.flat_sets, 4u + (r == kFlat ? 1 : r == kArea ? 4 : 0));
      EXPECT_EQ(n.quads, r == kTextured ? 1u : 0u);
      EXPECT_EQ(e.tpage, r == kMode ? 5 : r == kEnvironment ? 5 : 3);
      EXPECT_EQ(e.clip.x, r == kArea ? 5 : r == kEnvironment ? 7 : 0);
    }
  }));
  EXPECT_EQ(kTexturePageModes[0].width, 256);
  EXPECT_EQ(kTexturePageModes[0].code, 4);
  EXPECT_EQ(kTexturePageModes[1].width, 128);
  EXPECT_EQ(kTexturePageModes[1].code, 8);
  for (int m : {2, 3}) {
    EXPECT_EQ(kTexturePageModes[m].width, 0);
    EXPECT_EQ(kTexturePageModes[m].code, -1);
  }
}

// Colour components below 128 are doubled, 128 and more give 255; alpha
// 0x80 with bit 1 of the code. The flat quad keeps its colour as stored.
TEST_F(DrawTest, VertexColours) {
  PrimPolyFT4 q{};
  q.head.r = 127, q.head.g = 128, q.head.b = 255;
  q.x0 = 1, q.y0 = 2, q.u0 = 3, q.v0 = 4, q.u3 = 250;
  TexVertex v[4];
  prim_ft4_to_vertices(v, &q, 2);
  EXPECT_EQ(v[0].color, 0x80FFFFFEu);
  EXPECT_EQ(v[0].x, 1);
  EXPECT_EQ(v[0].v, 4);
  EXPECT_EQ(v[3].u, 250);
  EXPECT_EQ(v[0].z, 0xFFFF);
  prim_ft4_to_vertices(v, &q, 1);
  EXPECT_EQ(v[2].color, 0xFFFFFFFEu);
  PrimTile t{};
  t.head.r = 0, t.head.g = 64, t.head.b = 200;
  t.x = 5, t.y = 6, t.w = 10, t.h = 20;
  FlatVertex f[4];
  prim_tile_to_vertices(f, &t, 0);
  EXPECT_EQ(f[0].color, 0xFFFF8000u);
  EXPECT_EQ(f[3].x, 15);
  EXPECT_EQ(f[3].y, 26);
  PrimPolyF4 p{};
  p.head.r = 127, p.head.g = 200, p.head.b = 3;
  prim_f4_to_vertices(f, &p, 2);
  EXPECT_EQ(f[1].color, 0x8003C87Fu);
}

// A textured quad's corners as one value at a time gives them: u and v as
// they are, (position + draw offset) >> draw scale in 16 bits, one colour,
// depth 0xFFFF; and whether they are an upright rectangle with an upright
// texture (the sprites' way), for corners of every sign and size, offsets
// that carry positions past 16 bits, the half scale, and each corner
// moved off the rectangle by one.
TEST_F(DrawTest, TexturedQuadCornersAreTheirValuesPlaced) {
  struct Corner {
    int16_t x, y;
    uint8_t u, v;
  };
  using Quad = std::array<Corner, 4>;
  auto packet = [](const Quad& c) {
    PrimPolyFT4 q{};
    q.head.r = 40, q.head.g = 128, q.head.b = 200;
    q.clut = 0xABCD, q.tpage = 0x1234, q.pad2 = 0x5678, q.pad3 = 0x9ABC;
    q.x0 = c[0].x, q.y0 = c[0].y, q.u0 = c[0].u, q.v0 = c[0].v;
    q.x1 = c[1].x, q.y1 = c[1].y, q.u1 = c[1].u, q.v1 = c[1].v;
    q.x2 = c[2].x, q.y2 = c[2].y, q.u2 = c[2].u, q.v2 = c[2].v;
    q.x3 = c[3].x, q.y3 = c[3].y, q.u3 = c[3].u, q.v3 = c[3].v;
    return q;
  };
  const Quad cell = {{{16, 8, 0, 248}, {23, 8, 7, 248}, {16, 15, 0, 255}, {23, 15, 7, 255}}};
  const Quad far = {{{-32768, -1, 255, 0}, {32767, -1, 0, 0}, {-32768, 32767, 255, 128}, {32767, 32767, 0, 128}}};
  const Quad sheared = {{{0, 0, 0, 0}, {10, 2, 10, 0}, {-2, 10, 0, 10}, {8, 12, 10, 10}}};
  std::vector<Quad> quads = {cell, far, sheared};
  // The cell with one corner's x, y, u or v off by one.
  for (int k = 0; k < 4; ++k) {
    for (int f = 0; f < 4; ++f) {
      Quad q = cell;
      if (f == 0) ++q[k].x;
      if (f == 1) ++q[k].y;
      if (f == 2) ++q[k].u;
      if (f == 3) --q[k].v;
      quads.push_back(q);
    }
  }
  const struct {
    int16_t x, y;
    int32_t shift;
  } places[] = {{0, 0, 0}, {5, -7, 0}, {-300, 32000, 0}, {32767, -32768, 1}, {3, 1, 1}};
  for (const auto& place : places) {
    gpu_set_draw_offset(place.x, place.y);
    gpu_set_draw_scale(place.shift);
    for (size_t n = 0; n < quads.size(); ++n) {
      const Quad& c = quads[n];
      SCOPED_TRACE(testing::Message() << "quad " << n << ", offset " << place.x << ", " << place.y << ", shift "
                                      << place.shift);
      const PrimPolyFT4 q = packet(c);
      for (int flags : {0, 2}) {
        TexVertex got[4];
        const bool rect = prim_ft4_to_vertices(got, &q, flags);
        TexVertex want[4];
        for (int i = 0; i < 4; ++i) {
          want[i] = TexVertex{c[i].u, c[i].v, flags ? 0x80FFFF50u : 0xFFFFFF50u,
                              int16_t((c[i].x + place.x) >> place.shift), int16_t((c[i].y + place.y) >> place.shift),
                              0xFFFF, 0};
          EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(TexVertex)), 0) << "corner " << i;
        }
        const bool upright = want[0].y == want[1].y && want[2].y == want[3].y && want[0].x == want[2].x &&
                             want[1].x == want[3].x && want[0].v == want[1].v && want[2].v == want[3].v &&
                             want[0].u == want[2].u && want[1].u == want[3].u;
        EXPECT_EQ(rect, upright);
      }
    }
  }
  gpu_set_draw_offset(0, 0);
  gpu_set_draw_scale(0);
}

TEST_F(DrawTest, GammaTables) {
  ResetOtDrawForTests();
  for (int i = 0; i < 32; ++i) EXPECT_EQ(clut_gamma_table()[i], i);  // the identity at start
  const uint8_t g122[32] = {0,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                            18, 19, 20, 21, 22, 23, 23, 24, 25, 26, 27, 28, 29, 29, 30, 31};
  const uint8_t g1133[32] = {0,  1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                             17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 27, 28, 29, 30, 31};
  struct Case {
    int32_t scene, flag;
    const uint8_t* table;
  } cases[] = {{0, 0, g122}, {1, 0, g1133}, {0, 1, g1133}, {7, 3, g1133}};
  for (const Case& c : cases) {
    clut_set_gamma_for_scene(c.scene, c.flag);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(clut_gamma_table()[i], c.table[i]) << c.scene << "/" << c.flag << " " << i;
  }
  clut_set_gamma_for_scene(0, 0);
  EXPECT_EQ(clut_gamma_color(0x8000 | 1 | 22 << 5 | 31 << 10), 0x8000 | 2 | 23 << 5 | 31 << 10);
  EXPECT_EQ(clut_gamma_color(3 << 10), 5 << 10);
  // Through the draw: the engine gets the CLUT's colours through the table.
  ASSERT_TRUE(RunPort({}, [&] {
    FillPatternPages();
    FillPatternCluts();
    clut_set_gamma_for_scene(0, 0);
    uint32_t* table = NewTable(8);
    ot_add_prim(&table[7], Quad(10, 10, 16, 16, 0, 0, 12, 1));
    Draw(table, 0);
    for (int16_t i = 0; i < 16; ++i) {
      const uint8_t k = Texel4(1, i, 3);
      EXPECT_EQ(FramePixel(10 + i, 13), k ? clut_gamma_color(Shows(12, k)) : 0) << i;
    }
  }));
  ResetOtDrawForTests();
}

TEST_F(DrawTest, FlatQuadsPastTheRingsEndStillDraw) {
  ASSERT_TRUE(RunPort({}, [&] {
    uint32_t* table = NewTable(8);
    // 300 small rectangles, each its own colour: more sets than the ring holds.
    for (int i = 0; i < 300; ++i) {
      ot_add_prim(&table[7], Rect(int16_t(i % 20 * 16), int16_t(i / 20 * 16), 15, 15, uint8_t(i % 64), uint8_t(i / 64 * 16), 100));
    }
    Draw(table, 0);
    EXPECT_EQ(GetDrawCounters().flat_sets, 304u);
    for (int i = 0; i < 300; ++i) {
      EXPECT_EQ(FramePixel(i % 20 * 16 + 7, i / 20 * 16 + 7), Rgb5(i % 64 * 2 >> 3, i / 64 * 32 >> 3, 25)) << i;
    }
  }));
}

TEST_F(DrawTest, PagesOutsideTheGridAreSkippedAndCounted) {
  ASSERT_TRUE(RunPort({}, [&] {
    FillPatternPages();
    FillPatternCluts();
    const DrawDrops before = GetDrawDrops();
    uint32_t* table = NewTable(8);
    // Left of the grid, in both rows of pages; page 23's next page; a sprite
    // on a draw mode left of the grid; texture mode 2.
    Chain(&table[7], {Quad(0, 0, 16, 16, 0, 0, 1, gpu_get_tpage(0, 0, 192, 0)),
                      Quad(20, 0, 16, 16, 0, 0, 1, gpu_get_tpage(0, 0, 192, 256)),
                      Quad(40, 0, 64, 16, 100, 0, 320, gpu_get_tpage(1, 0, 1023, 511)),
                      DrawMode(gpu_get_tpage(0, 0, 192, 0)), Sprite(120, 0, 16, 16, 0, 0, 1),
                      Quad(140, 0, 16, 16, 0, 0, 1, 0x100 | 1)});
    Draw(table, 0);
    EXPECT_EQ(GetDrawDrops().no_page - before.no_page, 4u);  // both halves, the split's second piece, the sprite
    EXPECT_EQ(GetDrawDrops().no_texture - before.no_texture, 1u);
    EXPECT_EQ(GetDrawCounters().quads, 1u);  // page 23's own piece
    for (int16_t x : {8, 28, 128, 148}) EXPECT_EQ(FramePixel(x, 8), 0) << x;
    EXPECT_EQ(FramePixel(40, 8), Tex8(23, 100, 8, 320));
  }));
}

// The page after the no-page marker is not a page: adding one to the word
// carries into its mode bits (page 0, blend 1), so a split quad whose first
// piece names no page draws none of its pieces.
TEST_F(DrawTest, ASplitQuadOnTheNoPageMarkerDrawsNoPiece) {
  ASSERT_TRUE(RunPort({}, [&] {
    FillPatternPages();
    FillPatternCluts();
    const DrawDrops before = GetDrawDrops();
    uint32_t* table = NewTable(8);
    const uint16_t word = gpu_get_tpage(1, 0, 192, 0);
    ASSERT_EQ(word & 0x1F, kNoPage);
    Chain(&table[7], {Quad(0, 0, 100, 16, 100, 0, 320, word)});
    Draw(table, 0);
    EXPECT_EQ(GetDrawDrops().no_page - before.no_page, 1u);
    EXPECT_EQ(GetDrawCounters().quads, 0u);
    for (int16_t x : {0, 27, 28, 60, 99}) EXPECT_EQ(FramePixel(x, 8), 0) << x;
  }));
}

// CEDAR's busiest frame: every textured packet drawn, nothing dropped, and
// the display list and the engine's list-overflow report within bounds.
TEST_F(DrawTest, TheBusiestFrameFitsItsBuffersAndItsList) {
  ASSERT_TRUE(RunPort({0, 0, 1}, [&] {
    FillBusyPages();
    PutEnvs(384, 240, VramRect{0, 0, 384, 240});
    const DrawDrops before = GetDrawDrops();
    const uint32_t overflow = pf::ge::BadCount(pf::ge::Bad::kListOverflow);
    for (int step = 0; step < 3; ++step) {
      const BusyFrame f = BuildBusyFrame(Busy::kWorst, step);
      EXPECT_EQ(f.quads, 2692);
      gpu_draw_ot(&f.table[15]);
      EXPECT_EQ(GetDrawCounters().quads, 2692u);
      EXPECT_LE(GetDrawCounters().list_bytes, uint32_t(kDisplayListBytes - 0x8000));
    }
    const DrawDrops& after = GetDrawDrops();
    EXPECT_EQ(after.no_room, before.no_room);
    EXPECT_EQ(after.list_full, before.list_full);
    EXPECT_EQ(after.no_page, before.no_page);
    EXPECT_EQ(after.bad_clut, before.bad_clut);
    EXPECT_EQ(pf::ge::BadCount(pf::ge::Bad::kListOverflow), overflow);
  }));
}

// A frame with more textured quads than the vertex buffer holds drops the
// rest and counts them; nothing is written past the buffer.
TEST_F(DrawTest, QuadsBeyondTheVertexRoomAreDroppedAndCounted) {
  ASSERT_TRUE(RunPort({}, [&] {
    FillPatternPages();
    FillPatternCluts();
    uint32_t* table = NewTable(8);
    const int room = kCedarBuild.quad_room;
    for (int i = 0; i < room + 10; ++i) ot_add_prim(&table[7], Quad(int16_t(i % 300), 0, 1, 1, 0, 0, 5, 1));
    const uint32_t dropped = GetDrawDrops().no_room;
    Draw(table, 0);
    EXPECT_EQ(GetDrawCounters().quads, uint32_t(room));
    EXPECT_EQ(GetDrawDrops().no_room - dropped, 10u);
  }));
}

}  // namespace
