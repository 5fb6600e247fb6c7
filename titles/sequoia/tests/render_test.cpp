// SEQUOIA's renderers by the quads they link: the sprites left out, the
// pause's dimming, the scroll layers across the position's wrap and in
// screen mode 0's window, the palettes under layer B, each mode's play
// area, a layer-B group with no texture, the menu texts past 512, the
// display mode 2 shift, the turned 12-pixel glyph and the texture edge.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "portlayer/x320_build.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/render/draw_buffers.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

using seqtest::Linked;

// Draws one frame's parts into the first draw buffer and checks the quads that end up linked in
// its ordering table. A test sets the game's global state, calls Mode so the layout matches,
// empties the table with Clear, runs one or more draw functions, then reads an entry back with
// Linked. The entries tell the layers apart: 0 holds menu texts, 3 sprites, 4 layer B, 5 the
// sprites under layer B and 6 layer A.
class SequoiaRender : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshGame();
    b_ = sequoia_draw_buffers[0];
    sequoia_layer_enable = kLayersAll;
  }
  // Needed before each draw that is counted: quads linked by an earlier draw would otherwise still
  // be in the table and be counted again.
  void Clear() { ot_clear_reverse(b_->table, kOrderingEntries); }
  // The rebuild comes last because the layout depends on both values written before it. The
  // display mode is stored directly, so none of the video memory copying of
  // sequoia_display_mode_set takes place.
  void Mode(int32_t screen_mode, int32_t display_mode = 0) {
    sequoia_option_byte(&SequoiaOptionRecord::screen_mode) = uint8_t(screen_mode);
    sequoia_display_mode = display_mode;
    sequoia_layout_rebuild();
  }
  SequoiaDrawBuffer* b_ = nullptr;
};

TEST_F(SequoiaRender, SpritesAtX0OrOutsideTheirRowsAreLeftOut) {
  struct Case {
    uint8_t x, y, attr;
    bool drawn;
  };
  // The edges of both ranges: x is drawn from 1 to 240, and attribute bit 4 takes 256 off y. A y
  // of 241 then gives -15, which leaves one row of a 16-row sprite on the screen, while 240 gives
  // -16 and leaves none.
  const Case cases[] = {
      {0, 100, 0, false},    {1, 100, 0, true},     {240, 100, 0, true},   {241, 100, 0, false},
      {50, 241, 0x10, true},  // y - 256 = -15
      {50, 240, 0x10, false}, // -16
      {50, 16, 0x10, false},  // -240
      {50, 255, 0, true},
  };
  Mode(1);
  for (const Case& c : cases) {
    // Records of all zeros have x 0 and so draw nothing, which leaves record 40 as the only
    // possible quad.
    std::memset(sequoia_objects.records, 0, sizeof sequoia_objects.records);
    sequoia_objects.records[40] = SequoiaObject{};
    sequoia_objects.records[40].x = c.x, sequoia_objects.records[40].y = c.y, sequoia_objects.records[40].attr = c.attr;
    Clear();
    sequoia_draw_sprites(b_);
    EXPECT_EQ(Linked(*b_, 3).size(), c.drawn ? 1u : 0u) << int(c.x) << "," << int(c.y) << "," << int(c.attr);
  }
}

TEST_F(SequoiaRender, Palettes10And11GoUnderLayerBAndAVEdgeOf256Becomes255) {
  Mode(1);
  const uint8_t attrs[] = {0x0A, 0x0B, 0x0C, 0x03};
  for (int i = 0; i < 4; ++i) {
    sequoia_objects.records[30 + i].x = uint8_t(40 + 20 * i);
    sequoia_objects.records[30 + i].y = 100;
    sequoia_objects.records[30 + i].attr = attrs[i];
  }
  // Code bits 3-5 all set with attribute bit 6: v 240, 15 rows high.
  sequoia_objects.records[34] = SequoiaObject{};
  sequoia_objects.records[34].x = 120, sequoia_objects.records[34].y = 100;
  sequoia_objects.records[34].code = 0x38, sequoia_objects.records[34].attr = 0x40;
  Clear();
  sequoia_draw_sprites(b_);
  // Attributes 0x0A and 0x0B land here; 0x0C, 0x03 and record 34 make up the three in entry 3.
  EXPECT_EQ(Linked(*b_, 5).size(), 2u);
  ASSERT_EQ(Linked(*b_, 3).size(), 3u);
  // Record 34 is the highest one set, and the last quad linked is the first one read back.
  const PrimPolyFT4* edge = Linked(*b_, 3).front();
  EXPECT_EQ(edge->v0, 240);
  // 240 + 16 is 256, which does not fit in a byte and would wrap to 0. The edge stops at 255, and
  // the quad loses a row too, so the picture is not stretched.
  EXPECT_EQ(edge->v2, 255);
  EXPECT_EQ(edge->y2 - edge->y0, 15);
}

TEST_F(SequoiaRender, APauseDimsEveryLayerTo32InTheSameFrame) {
  Mode(1);
  sequoia_objects.records[40].x = 100, sequoia_objects.records[40].y = 100;
  sequoia_text_map[100] = 5;
  sequoia_panel_map[40] = 7;
  // The two values differ only in bit 0x40, so nothing else can account for the change in
  // brightness.
  for (uint8_t options : {uint8_t(0xF9), uint8_t(0xB9)}) {
    sequoia_game_options = options;
    Clear();
    sequoia_draw_text_layer(b_);
    sequoia_draw_score_panel(b_);
    sequoia_draw_sprites(b_);
    sequoia_draw_scroll_layer(b_);
    const uint8_t want = (options & kGameRuns) ? 128 : 32;
    size_t seen = 0;
    for (int32_t entry : {0, 1, 3, 4, 6}) {
      for (const PrimPolyFT4* q : Linked(*b_, entry)) {
        EXPECT_EQ(q->head.r, want) << entry;
        ++seen;
      }
    }
    // Guards against empty entries, which would pass the loop unchecked. Two scroll layers of 100
    // quads make 200 at most, so other layers must have added some as well.
    EXPECT_GT(seen, 200u);
  }
}

// What a scroll quad shows: its texture.
std::tuple<uint16_t, uint16_t, uint8_t, uint8_t> Texture(const PrimPolyFT4& q) {
  // The screen position is left out, so that one tile can be compared between two frames in which
  // it has moved.
  return {q.tpage, q.clut, q.u0, q.v0};
}

TEST_F(SequoiaRender, AScrollPastFFFFGoesOnSmoothly) {
  Mode(1);
  sequoia_layer_enable = kLayerA;
  // Returns a copy, since the next draw reuses the same quads. It reads the array rather than the
  // table, so index i * 10 + j stays row i, column j.
  auto frame = [&](uint32_t position) {
    // p itself runs on past 0xFFFF while the stored position wraps: 0x10000 is shown as 0.
    sequoia_ground_pos_shown = uint16_t(position);
    Clear();
    sequoia_draw_scroll_layer(b_);
    return std::vector<PrimPolyFT4>(b_->scroll_a, b_->scroll_a + 100);
  };
  for (uint32_t p = 0xFFF0; p < 0x10010; ++p) {
    const std::vector<PrimPolyFT4> now = frame(p), next = frame(p + 1);
    for (int i = 0; i < 9; ++i) {
      for (int j = 0; j < 10; ++j) {
        const PrimPolyFT4& a = now[size_t(i * 10 + j)];
        // Either the same row one pixel lower, or (when its tile row
        // changes) the row above's picture one pixel lower.
        const bool same = next[size_t(i * 10 + j)].y0 == a.y0 + 1;
        const PrimPolyFT4& b = same ? next[size_t(i * 10 + j)] : next[size_t((i - 1) * 10 + j)];
        if (!same && i == 0) continue;
        EXPECT_EQ(b.y0, a.y0 + 1) << std::hex << p << " " << i;
        EXPECT_EQ(Texture(b), Texture(a)) << std::hex << p << " " << i;
      }
    }
  }
}

TEST_F(SequoiaRender, ScreenMode0SqueezesTenTilesInto280PixelsCentredIn320) {
  Mode(0);
  sequoia_layer_enable = kLayerA;
  Clear();
  sequoia_draw_scroll_layer(b_);
  // Both start beyond any real edge, so the first quad replaces them and a layer without quads
  // fails the checks below.
  int32_t left = 1000, right = -1000;
  for (const PrimPolyFT4* q : Linked(*b_, 6)) {
    left = std::min<int32_t>(left, q->x0);
    right = std::max<int32_t>(right, q->x1);
    EXPECT_EQ(q->x1 - q->x0, 28);
  }
  // Ten tiles of 28 make 280, and the 40 columns left of 320 are split into 20 on each side.
  EXPECT_EQ(left, 20);
  EXPECT_EQ(right, 300);
}

TEST_F(SequoiaRender, ALayerBGroupAbove31DrawsNothingAndIsCounted) {
  // Static because the global map pointer set below still points here after the test returns.
  static uint16_t map[kScrollMapWords];
  // The group number sits above the low four bits. Every third word holds group 40, past the limit
  // of 31; the rest hold group 5.
  for (int32_t i = 0; i < kScrollMapWords; ++i) map[i] = uint16_t((i % 3 == 0 ? 40 : 5) << 4);
  sequoia_scroll_maps[1] = map;
  Mode(1);
  sequoia_layer_enable = kLayerB;
  Clear();
  sequoia_draw_scroll_layer(b_);
  const size_t drawn = Linked(*b_, 4).size();
  // Each of the 10 x 10 places is either drawn or counted, never both.
  EXPECT_EQ(drawn + sequoia_render_counts.layer_b_groups, 100u);
  EXPECT_GT(sequoia_render_counts.layer_b_groups, 20u);
}

TEST_F(SequoiaRender, EachModesPlayAreaIsClippedToItsBuffersScreen) {
  struct Case {
    // Display mode comes first here, but Mode takes the screen mode first.
    int32_t display_mode, screen_mode;
    VramRect play;  // the first buffer's (y base 0)
  };
  const Case cases[] = {
      {2, 1, {0, 9, 256, 222}},  {1, 1, {80, 0, 224, 240}}, {0, 0, {63, 8, 194, 223}},
      {0, 1, {17, 0, 222, 240}}, {0, 2, {0, 9, 256, 222}},
  };
  for (const Case& c : cases) {
    Mode(c.screen_mode, c.display_mode);
    for (int32_t i = 0; i < 2; ++i) {
      const PrimDrawArea& a = sequoia_draw_buffers[i]->play_area;
      EXPECT_EQ(a.x, c.play.x) << c.display_mode << "/" << c.screen_mode;
      // The second buffer's screen lies 240 rows below the first, so a y of 8 becomes 248.
      EXPECT_EQ(a.y, c.play.y + 240 * i);
      EXPECT_EQ(a.w, c.play.w);
      EXPECT_EQ(a.h, c.play.h);
    }
  }
  // A screen offset moves the area, which the clip keeps on the screen.
  sequoia_option(&SequoiaOptionRecord::screen_offset_x)[0] = uint8_t(-30);
  sequoia_option(&SequoiaOptionRecord::screen_offset_x)[1] = 0xFF;
  Mode(2, 0);
  EXPECT_EQ(sequoia_draw_buffers[0]->play_area.x, 0);
  // The area would start at -30; clipping it to 0 takes 30 from the width, 256 to 226. The full
  // area goes from 320 to 290 likewise.
  EXPECT_EQ(sequoia_draw_buffers[0]->play_area.w, 226);
  EXPECT_EQ(sequoia_draw_buffers[0]->full_area.w, 290);
}

TEST_F(SequoiaRender, MenuTextsDrawAtMost512AndTheRestAreCounted) {
  Mode(1);
  // Menu texts are not drawn while the game runs, unless a stage is being selected.
  sequoia_game_options &= uint8_t(~kGameRuns);
  for (int i = 0; i < 520; ++i) sequoia_menu_add(i % 300, 20, 0, 10, 0);
  EXPECT_EQ(sequoia_menu_count, 512);
  EXPECT_EQ(sequoia_render_counts.menu_items_dropped, 8u);
  Clear();
  sequoia_draw_menu_text(b_);
  EXPECT_EQ(Linked(*b_, 0).size(), 512u);
}

TEST_F(SequoiaRender, MenuTextsShowWhilePausedOrSelectingAndShift48InDisplayMode2) {
  sequoia_menu_count = 0;
  // The arguments are x, y, colour, glyph and size. The item is added once for all cases, as
  // drawing does not empty the list.
  sequoia_menu_add(100, 50, 5, 20, 0);
  struct Case {
    uint8_t options, latch;
    int32_t display_mode;
    size_t drawn;
    int16_t x;
  };
  const Case cases[] = {{0xF9, 0, 0, 0, 0}, {0xB9, 0, 0, 1, 100}, {0xF9, 1, 0, 1, 100}, {0xB9, 0, 2, 1, 52}};
  for (const Case& c : cases) {
    sequoia_game_options = c.options;
    sequoia_stage_select_latch = c.latch;
    Mode(1, c.display_mode);
    Clear();
    sequoia_draw_menu_text(b_);
    const auto quads = Linked(*b_, 0);
    ASSERT_EQ(quads.size(), c.drawn);
    if (c.drawn) {
      EXPECT_EQ(quads[0]->x0, c.x);
      // The colour stays at full strength during a pause, unlike the layers dimmed to 32.
      EXPECT_EQ(quads[0]->head.r, 192);  // colour 5: 192, 0, 192
      EXPECT_EQ(quads[0]->head.g, 0);
    }
  }
  sequoia_stage_select_latch = 0;
}

TEST_F(SequoiaRender, ScreenMode2TurnsTheGlyphsAndThe12PixelOneReachesVPlus11) {
  sequoia_game_options &= uint8_t(~kGameRuns);
  Mode(2);
  sequoia_menu_count = 0;
  sequoia_menu_add(60, 70, 0, 20, 0);  // 8-pixel glyph 20: u 32, v 8
  sequoia_menu_add(60, 90, 0, 20, 1);  // 12-pixel glyph 20: u 80, v 128
  Clear();
  sequoia_draw_menu_text(b_);
  const auto quads = Linked(*b_, 0);
  ASSERT_EQ(quads.size(), 2u);
  // The item added last is read back first, hence the 12-pixel glyph at index 0.
  const PrimPolyFT4& g12 = *quads[0];
  const PrimPolyFT4& g8 = *quads[1];
  // Corners run top left, top right, bottom left, bottom right. The glyph's own top left (32, 8)
  // appears at the top right, a quarter turn clockwise.
  EXPECT_EQ(std::vector<int>({g8.u0, g8.v0, g8.u1, g8.v1, g8.u2, g8.v2, g8.u3, g8.v3}),
            std::vector<int>({32, 16, 32, 8, 40, 16, 40, 8}));
  EXPECT_EQ(std::vector<int>({g12.u0, g12.v0, g12.u1, g12.v1, g12.u2, g12.v2, g12.u3, g12.v3}),
            std::vector<int>({80, 139, 80, 128, 92, 139, 92, 128}));
  EXPECT_EQ(g12.x1 - g12.x0, 12);
}

TEST_F(SequoiaRender, DisplayMode1KeepsTheAreaAtColumn320AndModes0And2PutItBack) {
  // Display mode 1's 384 columns cover the video memory from column 320:
  // entering it keeps 256 x 512 pixels there, leaving it puts them back.
  constexpr VramRect kArea = {320, 0, 256, 512};
  // Static because each array takes 256 KiB, too much to put on the stack safely.
  static uint16_t mark[256 * 512], other[256 * 512], seen[256 * 512];
  // The unsigned product wraps and the shift leaves 15 bits, a varied pattern in which misplaced
  // pixels show up.
  for (int i = 0; i < 256 * 512; ++i) mark[i] = uint16_t(i * 2654435761u >> 17), other[i] = 0x1234;
  sequoia_display_setup();
  struct Case {
    int32_t request, display_mode;
    int32_t width;
  };
  // Requests are not display mode numbers: 0 enters mode 1, 1 enters mode 0 and 2 enters mode 2.
  const Case leaves[] = {{1, 0, 320}, {2, 2, 256}};
  for (const Case& c : leaves) {
    vram_load_image_x320(&kArea, mark);
    sequoia_display_mode_set(0);
    EXPECT_EQ(sequoia_display_mode, 1);
    EXPECT_EQ(sequoia_upload_pending, 1);
    EXPECT_EQ(sequoia_draw_buffers[0]->disp.display.w, 384);
    // Spoils the area after it was kept. If the second entry copied it again, 0x1234 would come
    // back instead of the pattern.
    vram_load_image_x320(&kArea, other);
    // Entering mode 1 again while the area is kept keeps the first copy.
    sequoia_display_mode_set(0);
    sequoia_display_mode_set(c.request);
    EXPECT_EQ(sequoia_display_mode, c.display_mode);
    EXPECT_EQ(sequoia_upload_pending, 0);
    EXPECT_EQ(sequoia_draw_buffers[0]->disp.display.w, c.width);
    vram_store_image_x320(&kArea, seen);
    EXPECT_EQ(std::memcmp(seen, mark, sizeof mark), 0) << "request " << c.request;
  }
  // Without a kept area, leaving for mode 0 writes nothing.
  vram_load_image_x320(&kArea, other);
  // The last leave already used up the kept copy, so the pattern must not reappear over the new
  // contents.
  sequoia_display_mode_set(1);
  vram_store_image_x320(&kArea, seen);
  EXPECT_EQ(std::memcmp(seen, other, sizeof other), 0);
}

}  // namespace
