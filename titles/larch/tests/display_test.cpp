// LARCH's display: the modes' set-up and their layers' entries and places,
// the text maps' turn and clamp, the sprite bank latch, the fade's layers,
// the character layers' blank and limit, the plane's palettes, the
// text-row sets, and one picture from both frame buffers, through LARCH's
// build and the single-player draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "portlayer/larch_build.h"
#include "portlayer/text_planes.h"
#include "portlayer/tests/port_support.h"
#include "shell/tests/support.h"
#include "titles/larch/core/work.h"
#include "titles/larch/flow/flow.h"
#include "titles/larch/text/text.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/tests/larch_support.h"

namespace {

class LarchScreen : public larchtest::LarchTest {
 protected:
  // The screen as start-up leaves it: the data loaded, the graphics set up,
  // the maps blank, the fade bound; then mode `mode`.
  static void StartScreen(int32_t mode) {
    larchtest::LoadDataArea();
    larch_tile_maps_reset();
    gpu_build_line_table(0);
    larch_gfx_setup();
    larch_build_text_rows(0);
    screen_fade_bind(larch_fade_apply, larch_frame_render);
    larch_set_display_mode(mode);
  }
  // Orientation 1 shows layout 1 of the character layers, any other layout 0.
  static void Run(const std::function<void()>& body, int32_t orientation = 1) {
    ASSERT_TRUE(porttest::RunPort({orientation, 0, 0}, body));
  }
  static const LarchRenderCounts& Counts() { return larch_render_counts(); }
  static PrimPolyFT4& SpriteQuad(int record) { return larch_frame_buffer().sprites[kLarchObjects - 1 - record]; }
};

TEST_F(LarchScreen, EachModeLinksItsLayersAtTheirEntries) {
  Run([] {
    StartScreen(1);
    larch_flags.intro_showing = 1;
    for (int32_t m = 0; m < kLarchModes; ++m) {
      larch_set_display_mode(m);
      larch_frame_render();
      for (int32_t l = 0; l < kLarchLayers; ++l) {
        EXPECT_EQ(Counts().linked[l], kLarchModeSlots[m][l] >= 0) << "mode " << m << " layer " << l;
      }
    }
  });
  EXPECT_EQ(kLarchModeSlots[0][kLarchStrips], 2);
  EXPECT_EQ(kLarchModeSlots[11][kLarchPlane], 1);
}

TEST_F(LarchScreen, ModesSetTheFrameSizeRowSetAndOffsetsAndOnlyTheOffsetsAgain) {
  const struct {
    int32_t mode;
    int16_t width, height;
    int32_t rows, char_x;
  } cases[] = {
      {0, 320, 256, 1, -55}, {1, 320, 240, 0, 8},  {2, 256, 240, 0, 0}, {3, 320, 240, 0, 0},
      {4, 384, 240, 0, 0},   {7, 384, 240, 0, 0},
  };
  for (const auto& c : cases) {
    larchtest::ResetAll();
    larch_set_display_mode(c.mode);
    EXPECT_EQ(port_screen().width, c.width) << c.mode;
    EXPECT_EQ(port_screen().height, c.height) << c.mode;
    EXPECT_EQ(column_map.set, c.rows) << c.mode;
    EXPECT_EQ(larch_display.char_x, c.char_x) << c.mode;
    // The same mode again: no frame size or row set, but the offsets.
    port_screen().width = 99;
    column_map.set = 7;
    larch_display.char_x = 1234;
    larch_set_display_mode(c.mode);
    EXPECT_EQ(port_screen().width, 99) << c.mode;
    EXPECT_EQ(column_map.set, 7) << c.mode;
    EXPECT_EQ(larch_display.char_x, c.char_x) << c.mode;
  }
  // Modes 9-11 and those past the table keep the size; the latter are
  // recorded, reported once, and link nothing.
  shelltest::Diagnostics diag;
  larchtest::ResetAll();
  larch_set_display_mode(1);
  larch_set_display_mode(14);
  larch_set_display_mode(15);
  EXPECT_EQ(larch_display.mode, 15);
  EXPECT_EQ(port_screen().width, 320);
  EXPECT_EQ(column_map.set, 0);
  EXPECT_TRUE(diag.Contains("display mode 14 has no layers")) << diag.text();
  EXPECT_FALSE(diag.Contains("display mode 15")) << "reported once";
}

TEST_F(LarchScreen, TheTextPutsTurnAndClampTheirPlaces) {
  larch_set_display_mode(2);  // upright: column x, row y
  larch_text_put(45, 3, 10, 4, 0);
  EXPECT_EQ(text_planes.cells[0][0][3 * 40 + 39], (4u << 16) | 10u);
  larch_set_display_mode(1);  // turned: column y, row 31 - x
  larch_text_put(3, 45, 11, 5, 1);
  EXPECT_EQ(text_planes.cells[0][1][28 * 40 + 39], (5u << 16) | 11u);
  larch_text_put_code(3, 45, 12, 1);
  EXPECT_EQ(text_planes.cells[0][1][28 * 40 + 39], (5u << 16) | 12u) << "the palette kept";
  larch_set_display_mode(3);  // turned from row 29
  larch_text_put_all(3, 4, 13, 6);
  EXPECT_EQ(text_planes.cells[0][0][26 * 40 + 4] & 0xFFFF, 13u);
  EXPECT_EQ(text_planes.cells[0][2][4 * 40 + 3] & 0xFFFF, 13u) << "layout 2 as written";
}

TEST_F(LarchScreen, SpritesOfBank3FollowTheLatchAndTakeTheirOrientationsPlaces) {
  Run([] {
    StartScreen(1);
    LarchObject& o = larch_work.objects[40];
    o.pattern = 10, o.attr = 0xC0 | 0x10 | 3, o.x = 100, o.y = 50;
    larch_work.bank_latch = 0xF8 | 2;
    larch_frame_render();
    PrimPolyFT4& q = SpriteQuad(40);
    // 5 x 256 + 10 = 1290: page 6 + 5, slot 165 (u 8, v 11 x 16 + 8), mirrored.
    EXPECT_EQ(q.tpage, gpu_get_tpage_x320(0, 0, 11 * 64, 0));
    EXPECT_EQ(q.u0, 8 + 16);
    EXPECT_EQ(q.u1, 8);
    EXPECT_EQ(q.v0, 184);
    EXPECT_EQ(q.clut, larch_palettes.sprites[3]);
    EXPECT_EQ(Counts().drawn[kLarchSprites], 104) << "every record, blank or not";
    const struct {
      int32_t mode;
      int16_t x, y, w;
    } places[] = {
        {0, (100 + 55) * 14 / 16, 239 - 50, 14},  // dy 0 in mode 0
        {1, 100 - 8, 241 - 50 - 8, 16},
        {2, 50 - 0, 100 - 8, 16},
    };
    o.attr = 0;
    for (const auto& p : places) {
      larch_set_display_mode(p.mode);
      larch_frame_render();
      const PrimPolyFT4& s = SpriteQuad(40);
      EXPECT_EQ(s.x0, p.x) << p.mode;
      EXPECT_EQ(s.y0, p.y) << p.mode;
      EXPECT_EQ(s.x1 - s.x0, p.w) << p.mode;
    }
  });
}

TEST_F(LarchScreen, AtFadeLevelMinus255OnlyTheBackgroundAndLayer3AreLinked) {
  Run([] {
    StartScreen(1);
    larch_text_select_set(1);
    larch_text_put_all(20, 5, 10, 0);
    larch_text_select_set(0);
    larch_text_put_all(20, 5, 10, 0);
    port_screen().fade_level = -300;
    larch_fade_apply();
    larch_frame_render();
    EXPECT_TRUE(Counts().linked[kLarchBackground]);
    EXPECT_EQ(larch_frame_buffer().background[0].head.r, 0) << "drawn black";
    EXPECT_FALSE(Counts().linked[kLarchSprites]);
    EXPECT_FALSE(Counts().linked[kLarchChars2]);
    EXPECT_FALSE(Counts().linked[kLarchPlane]);
    EXPECT_TRUE(Counts().linked[kLarchChars3]);
    EXPECT_EQ(Counts().drawn[kLarchChars3], 1);
  });
}

TEST_F(LarchScreen, BlankCellsDrawNothingAndALayerDrawsAt512Quads) {
  Run([] {
    StartScreen(2);
    larch_frame_render();
    EXPECT_EQ(Counts().drawn[kLarchChars2], 0) << "36 everywhere";
    for (uint32_t& c : text_planes.cells[0][0]) c = 10;
    text_planes.cells[0][0][5] = 36 | (3u << 16);  // a blank of another colour is still blank
    text_planes.cells[0][0][6] = 11 | (50u << 16);  // a colour with no palette
    larch_frame_render();
    EXPECT_EQ(Counts().drawn[kLarchChars2], 512);
    // The 512 taken in row order: the last one drawn is cell 513 (two left out).
    const PrimPolyFT4& last = larch_frame_buffer().chars[0][511];
    EXPECT_EQ(last.x0, 8 * (513 % 40) - 0);
    // The plane's cells: empty, or of a palette without an id, draw nothing.
    larch_set_display_mode(4);
    std::memset(cell_map, 0, sizeof cell_map);
    cell_map_set(0, 0, (2u << 16) | 5);
    cell_map_set(1, 0, (7u << 16) | 5);
    larch_frame_render();
    EXPECT_EQ(Counts().drawn[kLarchPlane], 1);
  }, 0);
}

TEST_F(LarchScreen, TheTextRowSetsBuildOnlyWhenAnotherIsAskedFor) {
  EXPECT_EQ(larch_build_text_rows(1), 40);
  EXPECT_EQ(column_map.rows[3].line, 24);
  EXPECT_LT(column_map.rows[3].flag, 0) << "set 1 squeezes its rows across";
  EXPECT_EQ(column_map.rows[29].line, 232);
  EXPECT_EQ(column_map.rows[30].line, 240) << "a row no line shows";
  EXPECT_EQ(larch_build_text_rows(1), 0);
  EXPECT_EQ(larch_build_text_rows(0), 0);
  EXPECT_EQ(larch_build_text_rows(1), 40) << "a 0 between makes it build";
  EXPECT_EQ(larch_build_text_rows(2), 40);
  EXPECT_EQ(column_map.rows[19].line, 228);
  EXPECT_EQ(column_map.rows[20].line, 240);
  EXPECT_EQ(column_map.rows[20].flag, 0) << "line 240's flag: the record after the sets";
  EXPECT_EQ(column_map.rows[21].line, 240) << "the search starts again from line 0";
}

TEST_F(LarchScreen, BothFrameBuffersGiveOnePicture) {
  shelltest::Picture first, second;
  Run([&] {
    StartScreen(1);
    larch_load_stage_bank(1);
    larch_work.scroll_pos = 0x1A00;
    larch_text_put_all(20, 10, 21, 1);
    LarchObject& o = larch_work.objects[16];
    o.pattern = 2, o.x = 112, o.y = 40, o.state = kStateActive;
    larch_frame_render();
    first = porttest::Shown();
    larch_frame_render();
    second = porttest::Shown();
  });
  ASSERT_EQ(first.rgba.size(), size_t(480 * 272));
  EXPECT_EQ(first.rgba, second.rgba);
  int lit = 0;
  for (uint32_t p : first.rgba) lit += (p & 0xFFFFFF) != 0;
  EXPECT_GT(lit, 240 * 200) << "the stage shows";
}

}  // namespace

namespace {

// In each layout the name entry's cursor lies on the grid's letter under it:
// the sprite's middle within a cell of the letter's.
TEST_F(LarchScreen, TheNameEntrysCursorLiesOnItsLetterInEachLayout) {
  for (int32_t layout = 0; layout < 3; ++layout) {
    Run(
        [layout] {
          StartScreen(layout);
          for (int32_t k = 2; k < 4; ++k) larch_draw_text(kLarchTexts.ranking[k]);
          larch_draw_panel(kLarchGridPanel);
          for (const auto& [column, row] : {std::pair{0, 0}, {4, 2}, {5, 3}, {9, 3}, {7, 1}, {5, 5}}) {
            larch_entry.column = column;
            larch_entry.row = row;
            larch_entry_place_cursor();
            larch_frame_render();
            const int32_t code = larch_work.entry_cells[larch_grid_cell(column, row)];
            const PrimPolyFT4& s = SpriteQuad(kShip);
            const LarchFrameBuffer& f = larch_frame_buffer();
            bool found = false;
            for (int32_t n = 0; n < Counts().drawn[kLarchChars2] && !found; ++n) {
              const PrimPolyFT4& q = f.chars[0][n];
              if (std::min({q.u0, q.u1, q.u2, q.u3}) != uint8_t((code % 31) * 8 + 4)) continue;
              if (std::min({q.v0, q.v1, q.v2, q.v3}) != uint8_t((code / 31) * 8 + 4)) continue;
              found = true;
              const int32_t sx = (s.x0 + s.x3) / 2, sy = (s.y0 + s.y3) / 2;
              const int32_t cx = (q.x0 + q.x3) / 2, cy = (q.y0 + q.y3) / 2;
              EXPECT_LE(std::abs(cx - sx), 1) << layout << " " << column << " " << row;
              EXPECT_LE(std::abs(cy - sy), 1) << layout << " " << column << " " << row;
            }
            EXPECT_TRUE(found) << layout << " " << column << " " << row << " code " << code;
          }
        },
        layout);
  }
}

}  // namespace
