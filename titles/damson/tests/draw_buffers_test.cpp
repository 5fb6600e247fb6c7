// The draw buffers and the text layer's packets, the frame end's flip and
// borders, and where the game's packet memory lies.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ptr32.h"
#include "portlayer/damson_build.h"
#include "shell/tests/support.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

constexpr uint8_t kFontPage = 27;  // the texture page of video memory (768, 256)

class DrawBuffersTest : public ::testing::Test {
 protected:
  DrawBuffersTest() {
    text_layer = TextLayer{};
    Scratch() = ScratchWork{};
    draw_buffers_setup();
    draw_buffer_select();
  }
  static TextSprite& Glyph(int slot, uint16_t code, uint8_t attr, uint8_t w = 0, uint8_t h = 0) {
    TextSprite& s = text_layer.sprites[slot];
    s = TextSprite{20, 30, code, attr, kFontPage, w, h};
    return s;
  }
  static uint32_t* TextEntry() { return &CurrentDrawArea().table[kTextTableEntry]; }
  template <class P>
  static P At(uint32_t address) {
    P p;
    std::memcpy(&p, pf::FromAddr32<const void>(address), sizeof p);
    return p;
  }
};

TEST_F(DrawBuffersTest, AnEmptyListLinksNothing) {
  Glyph(5, 0x41, 1).page = 0;  // present, not drawn
  text_sprites_emit();
  EXPECT_EQ(*TextEntry(), pf::Addr32(TextEntry() + 1));
  EXPECT_EQ(Scratch().prim_cursor.get(), CurrentDrawArea().packets + kAreaPrimitives);
}

TEST_F(DrawBuffersTest, APlainGlyphIsADrawModeAndA16By16Sprite) {
  Scratch().ofs_x = 4;
  Scratch().ofs_y = -2;
  Glyph(7, 0x93, 0x13);
  text_sprites_emit();
  const uint32_t first = *TextEntry();
  EXPECT_EQ(first, pf::Addr32(CurrentDrawArea().packets + kAreaPrimitives));
  const PrimDrawMode mode = At<PrimDrawMode>(first);
  EXPECT_EQ(mode.head.code, kPrimDrawMode);
  EXPECT_EQ(mode.tpage, kFontPage);
  EXPECT_EQ(mode.head.link.raw(), ((first + 12) & 0xFFFFFFu) | 2u << 24) << "2 words, then the sprite";
  const PrimSprtFixed sprite = At<PrimSprtFixed>(first + 12);
  EXPECT_EQ(sprite.head.code, 0x7D);
  EXPECT_EQ(sprite.x, 24);
  EXPECT_EQ(sprite.y, 28);
  EXPECT_EQ(sprite.u, 0x30);
  EXPECT_EQ(sprite.v, 0x90);
  EXPECT_EQ(sprite.clut, pal_clut_id(768, 0x13));
  EXPECT_EQ(sprite.head.link.raw(), pf::Addr32(TextEntry() + 1)) << "the chain's end goes on to the next entry";
  EXPECT_EQ(Scratch().prim_cursor.get(), CurrentDrawArea().packets + kAreaPrimitives + 28);
  EXPECT_EQ(Scratch().ot_depth, kTextTableEntry);
}

TEST_F(DrawBuffersTest, SizedAndMirroredGlyphsAreQuads) {
  // Attribute 0xC0 with one cell's width and 0x40 alone: the same quad.
  Glyph(0, 0x25, 0xC0, 1, 1);
  Glyph(1, 0x25, 0x40);
  Glyph(2, 0x25, 0x80, 2, 1);  // two cells wide, not mirrored
  text_sprites_emit();
  const uint32_t first = *TextEntry();
  const PrimPolyFT4 a = At<PrimPolyFT4>(first), b = At<PrimPolyFT4>(first + 40), c = At<PrimPolyFT4>(first + 80);
  EXPECT_EQ(a.head.link.raw(), ((first + 40) & 0xFFFFFFu) | 9u << 24) << "9 words, then the next";
  for (const PrimPolyFT4* q : {&a, &b}) {
    EXPECT_EQ(q->head.code, 0x2D);
    EXPECT_EQ(q->u0, 0x50 + 15) << "the right edge on the left";
    EXPECT_EQ(q->u1, 0x50);
    EXPECT_EQ(q->v0, 0x20);
    EXPECT_EQ(q->v2, 0x30);
    EXPECT_EQ(q->x1 - q->x0, 16);
    EXPECT_EQ(q->y2 - q->y0, 16);
    EXPECT_EQ(q->pad2, 8);
    EXPECT_EQ(q->pad3, 8);
    EXPECT_EQ(q->tpage, kFontPage);
  }
  EXPECT_EQ(c.u0, 0x50);
  EXPECT_EQ(c.u1, 0x70);
  EXPECT_EQ(c.x1 - c.x0, 32);
  // With the size mode in pixels the sizes are pixels; an edge at 256 is 255.
  text_layer = TextLayer{};
  text_layer.size_mode = 1;
  Glyph(0, 0xFF, 0x80, 20, 7);
  draw_buffer_select();
  text_sprites_emit();
  const PrimPolyFT4 d = At<PrimPolyFT4>(*TextEntry());
  EXPECT_EQ(d.x1 - d.x0, 20);
  EXPECT_EQ(d.y2 - d.y0, 7);
  EXPECT_EQ(d.u1, 255);
}

TEST_F(DrawBuffersTest, GlyphsPastThePrimitiveRegionAreLeftOutAndCounted) {
  for (int i = 0; i < kTextSprites; ++i) Glyph(i, 0x41, 0x80, 1, 1);
  const std::vector<uint32_t> table(CurrentDrawArea().table, CurrentDrawArea().table + kAreaTableEntries);
  text_sprites_emit();
  EXPECT_EQ(text_layer.dropped, uint32_t(kTextSprites - kAreaPrimitiveBytes / 40));
  EXPECT_LE(Scratch().prim_cursor.get(), CurrentDrawArea().packets + kAreaTable);
  for (int e = 0; e < kAreaTableEntries; ++e) {
    if (e == kTextTableEntry) continue;
    EXPECT_EQ(CurrentDrawArea().table[e], table[size_t(e)]) << e;
  }
}

TEST_F(DrawBuffersTest, SelectingAnAreaSetsItsCursorsAndLimits) {
  draw_buffers.index = 1;
  draw_buffer_select();
  const ScratchWork& s = Scratch();
  uint8_t* base = draw_buffers.areas[1].packets;
  EXPECT_EQ(s.area.get(), base);
  EXPECT_EQ(s.sprite_cursor.get(), base + 480);
  EXPECT_EQ(s.prim_cursor.get(), base + 11232);
  EXPECT_EQ(s.head_limit.get(), base + 468);
  EXPECT_EQ(s.sprite_limit.get(), base + 11216);
  EXPECT_EQ(draw_buffers.areas[1].table[12], 0u);
  draw_buffers.index = 0;
}

TEST_F(DrawBuffersTest, BordersFollowTheScreenOriginAndLinkIntoEntry15) {
  Scratch().ofs_y = -8;
  scr_border_rects(0);
  EXPECT_EQ(border_packets[1].y, 232 - 8);
  EXPECT_EQ(border_packets[3].x, 384);
  EXPECT_EQ(border_packets[0].head.code, kPrimTile);
  scr_border_rects(1);
  EXPECT_EQ(border_packets[0].w, 704);
  scr_border_rects(7);  // no such layout: the last one stays
  EXPECT_EQ(border_packets[0].w, 704);
  scr_border_rects_link();
  EXPECT_EQ(CurrentDrawBuffer().table[15], pf::Addr32(&border_packets[3]));
}

TEST_F(DrawBuffersTest, TheFrameEndFlipsBuffersAndLinksTheBordersUnlessTheyAreOff) {
  for (uint8_t off : {0, 1}) {
    port_flags.border_off = off;
    ASSERT_EQ(shelltest::RunInKernel([] {
                gpu_reset_graph_x64(0);
                scr_border_rects(0);
                draw_buffers.index = 0;
                ot_clear(CurrentDrawBuffer().table, kBufferTableEntries);
                draw_and_flip();
                EXPECT_EQ(draw_buffers.index, 1);
                const uint32_t* table = CurrentDrawBuffer().table;
                const bool linked = table[15] == pf::Addr32(&border_packets[3]);
                EXPECT_EQ(linked, port_flags.border_off == 0);
                if (!linked) {
                  EXPECT_EQ(table[15], pf::Addr32(&table[16]));
                }
                ResetDisplayPortForTests();
              }),
              0);
  }
  port_flags.border_off = 0;
}

// Frames in which no task draws (a task waiting, loading) link the current
// area's table as it stands, and show its last packets again: the walk goes
// through the table and on to the frame's borders however long ago a task
// cleared it.
TEST_F(DrawBuffersTest, AnAreaTableNoTaskClearedLatelyIsWalkedThrough) {
  ASSERT_EQ(shelltest::RunInKernel([] {
              gpu_reset_graph_x64(0);
              draw_buffers_setup();
              ot_clear_all();
              bg_view.layer_order = 0x0003;
              game_state.layer_mask = 1 << 3;  // the areas' layer alone
              port_flags.border_off = 0;
              scr_border_rects(0);
              const uint32_t outside = GetPortWalkEnds().outside;
              for (int frame = 0; frame < 8; ++frame) {
                draw_and_flip();
                ot_link_layers();
              }
              EXPECT_EQ(GetPortWalkEnds().outside, outside);
              ResetDisplayPortForTests();
            }),
            0);
}

TEST(DamsonMemory, ThePacketMemoryLiesWhereTheGamesLinksCanName) {
  // The walk rebuilds 24-bit links under the work memory's high byte (0x08
  // or 0x09), and a still image marks a picture already loaded by bit 30 of
  // its address: the game's packet and picture memory is static data of the
  // module, never the arena's.
  const struct {
    const void* p;
    size_t bytes;
    const char* what;
  } areas[] = {
      {&draw_buffers, sizeof draw_buffers, "draw buffers and areas"},
      {border_packets, sizeof border_packets, "border packets"},
      {&damson_vram, sizeof damson_vram, "page grid and CLUT area"},
      {&palettes, sizeof palettes, "palette tables"},
  };
  for (const auto& a : areas) {
    for (uintptr_t at : {reinterpret_cast<uintptr_t>(a.p), reinterpret_cast<uintptr_t>(a.p) + a.bytes - 1}) {
      EXPECT_TRUE(at >> 24 == 0x08 || at >> 24 == 0x09) << a.what << std::hex << " at " << at;
      EXPECT_EQ(at & 0x40000000u, 0u) << a.what;
    }
  }
}

}  // namespace
