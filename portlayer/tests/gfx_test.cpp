// The extended-graphics calls of CEDAR's build: tables of 2^n entries,
// sprite records turned into textured quads (page, edges, CLUT, priority),
// the packet work area's bound, and the environments they keep.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "portlayer/gfx_ext.h"
#include "portlayer/ot_draw.h"
#include "portlayer/port_build.h"
#include "portlayer/tests/port_support.h"
#include "portlayer/vram.h"
#include "shell/system/debug_print.h"

namespace {

using namespace porttest;

// Sixteen words match the length of 4 set in Table(), since a table holds 2^4 entries. A larger
// length there needs a larger array here. The tests share this storage, so each one clears the
// table before sorting into it.
alignas(16) uint32_t g_entries[16];
// The work area and the bytes after it (in CEDAR, the streamed graphics'
// unpack buffer).
alignas(16) uint8_t g_work[4096 + 64];

// Every call returns a fresh header over the same g_entries, so two tables made here would
// overwrite each other's links.
GfxOrderingTable Table() {
  GfxOrderingTable t{};
  t.length = 4;
  t.entries = g_entries;
  return t;
}

// Reads the packet by copying bytes, so the byte buffer is never accessed through a packet
// pointer. Packets lie 40 bytes apart, so the nth starts at n * 40.
PrimPolyFT4 QuadAt(uint32_t offset) {
  PrimPolyFT4 q;
  std::memcpy(&q, g_work + offset, sizeof q);
  return q;
}

GfxSpriteRecord Record(uint16_t tpage, uint8_t u, uint16_t w) {
  GfxSpriteRecord s{};
  s.x = 10, s.y = 20, s.w = w, s.h = 16;
  s.tpage = tpage;
  s.u = u, s.v = 8;
  s.clut_x = 976, s.clut_y = 483;
  s.r = 128, s.g = 64, s.b = 32;
  return s;
}

// Kept at file scope because the sink is a plain function that can capture nothing. It outlives a
// test, so a test that counts messages clears it first.
std::vector<std::string> g_said;
void Keep(const char* text) { g_said.emplace_back(text); }

TEST(GfxSprites, RecordsBecomeTexturedQuads) {
  ResetPort();
  GfxOrderingTable t = Table();
  // None of the values expected below is 0xEE, so a field the sort failed to write shows up as a
  // mismatch.
  std::memset(g_work, 0xEE, sizeof g_work);
  gfx_set_work_base(g_work);
  EXPECT_EQ(gfx_get_work_base(), g_work);
  gfx_clear_ot(0, 0, &t);
  // The walk starts at the highest entry and links downwards, 15 to 14 and on, until the 0 in
  // entry 0 ends it. Higher priorities are therefore drawn first.
  EXPECT_EQ(t.walk_start.get(), &g_entries[15]);
  EXPECT_EQ(g_entries[0], 0u);
  EXPECT_EQ(g_entries[15], pf::Addr32(&g_entries[14]));
  EXPECT_EQ(ot_last_length(), 16);
  EXPECT_EQ(gfx_work_offset(), 0u);

  // The page is the column less 4, plus 12 for the lower row: 0x0014 gives 0 + 12, 0x0005 gives 1.
  // Bits 0x20 and 0x80 pass through. The right edge is u + w, less one once it reaches 256: 200 +
  // 100 - 1 = 299, which keeps 43 in 8 bits.
  struct Case {
    uint16_t tpage;
    uint8_t u;
    uint16_t w;
    uint16_t word;
    uint8_t right;
  } cases[] = {
      {0x0014, 0, 16, 12, 16},          // column 4, row 256: page 12
      {0x0005 | 0x20, 200, 56, 0x20 | 1, 255},  // 256 is taken one less
      {0x0005, 200, 55, 1, 255},
      {0x0006 | 0x80, 200, 100, 0x80 | 2, 43},  // one less, in 8 bits
      {0x0003, 0, 8, kNoPage, 8},       // column 3 lies left of the grid
      {0x0804, 0, 8, kNoPage, 8},       // row 512 lies below it
  };
  uint32_t offset = 0;
  for (const Case& c : cases) {
    const GfxSpriteRecord s = Record(c.tpage, c.u, c.w);
    gfx_sort_sprite_cedar(&s, &t, 1);
    const PrimPolyFT4 q = QuadAt(offset);
    EXPECT_EQ(q.head.code, 0x2C);
    EXPECT_EQ(q.pad2, 16);
    EXPECT_EQ(q.tpage, c.word) << std::hex << c.tpage;
    EXPECT_EQ(q.u0, c.u);
    EXPECT_EQ(q.u1, c.right) << int(c.u) << "+" << c.w;
    EXPECT_EQ(q.u3, c.right);
    EXPECT_EQ(q.v2, 24);
    EXPECT_EQ(q.x1, 10 + int(c.w));
    EXPECT_EQ(q.y2, 36);
    EXPECT_EQ(q.clut, gpu_get_clut(976, 483));
    EXPECT_EQ(q.head.r, 128);
    EXPECT_EQ(q.head.b, 32);
    offset += 40;
    EXPECT_EQ(gfx_work_offset(), offset);
  }
  // The entry of the priority holds the last sprite sorted.
  EXPECT_EQ(g_entries[1], pf::Addr32(g_work + offset - 40));
}

TEST(GfxSprites, TheWorkAreaAndTheTableBoundTheSort) {
  ResetPort();
  g_said.clear();
  SetDiagnosticSink(Keep);
  GfxOrderingTable t = Table();
  std::memset(g_work, 0xEE, sizeof g_work);
  gfx_set_work_base(g_work);
  gfx_clear_ot(0, 0, &t);
  const GfxSpriteRecord s = Record(0x0014, 0, 16);
  // A 103rd packet would end at 4120, past 4096, so the last 8 of the 110 calls each leave a
  // message and no packet.
  for (int i = 0; i < 110; ++i) gfx_sort_sprite_cedar(&s, &t, 2);
  EXPECT_EQ(gfx_work_offset(), 102u * 40);  // 4080 of 4096 bytes
  EXPECT_EQ(g_said.size(), 8u);
  for (int i = 4096; i < 4096 + 64; ++i) ASSERT_EQ(g_work[i], 0xEE) << i;
  // Clearing also rewinds the work offset to 0, so the refusals below come from the priority and
  // not from a full area.
  gfx_clear_ot(0, 0, &t);
  // Valid priorities run from 0 to 15. The values just outside at both ends add one message each,
  // 8 + 2 = 10, and take no work space.
  gfx_sort_sprite_cedar(&s, &t, 16);
  gfx_sort_sprite_cedar(&s, &t, -1);
  EXPECT_EQ(gfx_work_offset(), 0u);
  EXPECT_EQ(g_said.size(), 10u);
  SetDiagnosticSink(nullptr);
}

TEST(GfxSprites, PriorityThreeIsDrawnBeforePriorityOne) {
  ASSERT_TRUE(RunPort({}, [] {
    FillPatternPages();
    FillPatternCluts();
    StandardEnvs();
    GfxOrderingTable t = Table();
    gfx_set_work_base(g_work);
    gfx_clear_ot(0, 0, &t);
    // The same place; CLUTs of rows 480 and 481.
    GfxSpriteRecord back = Record(0x0005, 0, 32);
    back.clut_x = 0, back.clut_y = 480, back.r = back.g = back.b = 128;
    GfxSpriteRecord front = back;
    front.clut_y = 481;
    gfx_sort_sprite_cedar(&back, &t, 3);
    gfx_sort_sprite_cedar(&front, &t, 1);
    gfx_draw_ot(&t);
    for (int i = 0; i < 32; i += 7) {
      // Screen row 22 is 2 below the sprite's top at 20, so it samples v = 8 + 2 = 10. Texel 0 is
      // transparent in both sprites and leaves the frame at 0.
      const uint8_t k = Texel4(1, i, 10);
      EXPECT_EQ(FramePixel(10 + i, 22), k ? Shows(340, k) : 0) << i;
    }
  }));
}

TEST(GfxEnvironments, SizesPlacesAndPut) {
  ASSERT_TRUE(RunPort({}, [] {
    ResetGfxForTests();
    EXPECT_EQ(gfx_init_graph_cedar(384, 240, 4, 0, 0), 0);
    gfx_def_disp_buff(0, 8, 0, 264);
    const DispEnv& d = gfx_disp_env();
    EXPECT_EQ(d.display.x, 0);
    EXPECT_EQ(d.display.y, 8);
    EXPECT_EQ(d.display.w, 384);
    EXPECT_EQ(d.display.h, 240);
    EXPECT_EQ(gfx_draw_env().clip.y, 8);
    EXPECT_EQ(gfx_draw_env().clip.w, 384);
    gfx_set_graph_size_cedar(320, 224, 0, 0, 1);
    EXPECT_EQ(gfx_disp_env().rgb24, 1);
    EXPECT_EQ(gfx_draw_env().clip.h, 224);
    // The display is switched off first, so the flag of 1 read afterwards must come from
    // gfx_put_envs.
    gpu_set_disp_mask(0);
    gfx_put_envs();
    EXPECT_EQ(gpu_display_flag(), 1);
    EXPECT_EQ(gpu_current_disp_env().display.w, 320);
    EXPECT_EQ(gpu_current_draw_env().clip.h, 224);
    EXPECT_EQ(gfx_field_query(), 0);
  }));
}

}  // namespace
