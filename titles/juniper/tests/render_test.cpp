// The render's decodes and pools without a display: text and background
// cells, the text layer's change cache and half-row passes, sprites and
// their pieces with the pool's limit, the menu-line printer, the colour
// fade and the sheets' turns; the background map's cursor and the attract's
// start check and demo cycle.
#include <gtest/gtest.h>

#include <vector>

#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/flow/attract.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/render.h"
#include "titles/juniper/stage/background.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/juniper_test_support.h"

namespace {

using namespace jram;
using junipertest::StartProgram;

TEST(JuniperRender, TextCellsDecodeAndTheCacheWritesOnlyChanges) {
  StartProgram();
  const JuniperTextCell space = juniper_text_cell(0x20, 0x01);
  EXPECT_EQ(space.u, kEmptyTextCell.u);
  EXPECT_EQ(space.v, kEmptyTextCell.v) << "character 0x20 is the empty value, never drawn";
  const JuniperTextCell high = juniper_text_cell(0xF3, 0x80 | 0x1D);
  EXPECT_EQ(high.u, 24);
  EXPECT_EQ(high.v, 176) << "a v of 248 is stored as 176";
  EXPECT_EQ(high.clut_low, (1 << 6) | 1);
  EXPECT_EQ(high.clut_high, 7 | 0x78) << "the CLUT at (16, 480 + 29)";
  // A cell written once is not rewritten while its code and attribute stay.
  juniper_screen_mode = 1;
  z80mem.wr8(0xD040 + 32 * 3 + 5, 'A');
  juniper_tilemap_update();
  EXPECT_EQ(juniper_text_cells[29 - 5][3].u, ('A' & 15) * 8);
  juniper_text_cells[29 - 5][3].u = 99;
  juniper_tilemap_update();
  EXPECT_EQ(juniper_text_cells[29 - 5][3].u, 99);
  // Mode 0 updates rows 0-15 on odd frames, 16-31 on even ones.
  juniper_screen_mode = 0;
  juniper_reset_cells();
  z80mem.wr8(0xD040 + 2, 'B');       // row 2
  z80mem.wr8(0xD040 + 20, 'C');      // row 20
  juniper_frame_counter = 2;
  juniper_tilemap_update();
  EXPECT_EQ(juniper_text_cells[31 - 2][0].u, kEmptyTextCell.u);
  EXPECT_EQ(juniper_text_cells[31 - 20][0].u, ('C' & 15) * 8);
  juniper_frame_counter = 3;
  juniper_tilemap_update();
  EXPECT_EQ(juniper_text_cells[31 - 2][0].u, ('B' & 15) * 8);
}

TEST(JuniperRender, BackgroundCells) {
  const struct {
    uint8_t code, attribute;
    uint8_t left_u, top_v, right_u;
    uint16_t page, clut;
  } cases[] = {
      {0x75, 0x00, 160, 48, 176, 9, 480 << 6 | 2},
      {0x23, 0x03, 64, 80, 80, 9, (480 + 3) << 6 | 2},
      {0x23, 0x40, 79, 80, 63, 9, 480 << 6 | 2},  // mirrored: u from left + 15 down
      {0x85, 0x80, 96, 16, 112, 12, 480 << 6 | 3},
  };
  for (const auto& c : cases) {
    const JuniperBackgroundCell b = juniper_background_cell(c.code, c.attribute);
    EXPECT_EQ(b.left_u, c.left_u) << int(c.code);
    EXPECT_EQ(b.top_v, c.top_v) << int(c.code);
    EXPECT_EQ(b.right_u, c.right_u) << int(c.code);
    EXPECT_EQ(b.page, c.page) << int(c.code);
    EXPECT_EQ(b.clut, c.clut) << int(c.code);
  }
  EXPECT_EQ(kDefaultBackgroundCell.left_u, 192);
  EXPECT_EQ(kDefaultBackgroundCell.top_v, 16);
  EXPECT_EQ(kDefaultBackgroundCell.clut, 5 | 120 << 8);
  EXPECT_EQ(kDefaultBackgroundCell.page, 8);
}

void PutSprite(int slot, uint8_t code, uint8_t attribute, uint8_t x, uint8_t y) {
  const uint16_t at = uint16_t(kSprites + 4 * slot);
  z80mem.wr8(at, code);
  z80mem.wr8(uint16_t(at + 1), attribute);
  z80mem.wr8(uint16_t(at + 2), x);
  z80mem.wr8(uint16_t(at + 3), y);
}

TEST(JuniperRender, SpritesPiecesModesAndThePoolsLimit) {
  StartProgram();
  const struct {
    uint16_t mode;
    uint8_t code, attribute, x, y;
    int32_t quads;
    int16_t x0, y0, size, step;
  } cases[] = {
      {1, 10, 0x00, 100, 50, 1, 100, 174, 16, 16},
      {1, 10, 0x40, 100, 250, 2, 100, 230, 16, 16},  // y 250 counts as -6
      {1, 10, 0x80, 0, 50, 0, 0, 0, 0, 0},           // x 0: nothing, nor its pieces
      {0, 10, 0x80, 100, 50, 4, 129, 173, 14, 14},
      {0, 41, 0x40, 100, 50, 2, 129, 173, 16, 16},   // codes 41-63 keep 16
      {0, 95, 0x00, 100, 50, 1, 129, 173, 16, 16},
      {2, 10, 0x40, 100, 50, 2, 46, 92, 16, 0},      // pieces 16 further down
  };
  for (const auto& c : cases) {
    StartProgram();
    juniper_screen_mode = c.mode;
    PutSprite(0, c.code, c.attribute, c.x, c.y);
    juniper_sprite_update();
    ASSERT_EQ(juniper_counts.sprites, c.quads) << c.mode << " " << int(c.code);
    if (c.quads == 0) continue;
    const PrimPolyFT4* q = juniper_pools.sprites[juniper_buffer];
    EXPECT_EQ(q[0].x0, c.x0) << c.mode << " " << int(c.code);
    EXPECT_EQ(q[0].y0, c.y0) << c.mode << " " << int(c.code);
    EXPECT_EQ(q[0].x1 - q[0].x0, c.size) << c.mode << " " << int(c.code);
    EXPECT_EQ(q[1].x0 - q[0].x0, c.quads > 1 ? c.step : q[1].x0 - q[0].x0);
  }
  // 24 slots of eight pieces make 192 quads: the pool takes 40, the rest
  // are counted.
  StartProgram();
  for (int s = 0; s < 24; ++s) PutSprite(s, 10, 0xC0, 50, 50);
  juniper_sprite_update();
  EXPECT_EQ(juniper_counts.sprites, kSpriteQuads);
  EXPECT_EQ(juniper_sprites_dropped, uint32_t(192 - 40));
}

TEST(JuniperRender, TheMenuLinePrinter) {
  StartProgram();
  juniper_print_menu_line(3, "060084AB%7C D@EF");
  ASSERT_EQ(juniper_counts.port_text, 4);
  const PrimPolyFT4* q = juniper_pools.port_text[juniper_buffer];
  EXPECT_EQ(q[0].x0, 56);
  EXPECT_EQ(q[0].y0, 84);
  EXPECT_EQ(q[2].x0, 72) << "the colour switch takes no place";
  EXPECT_EQ(q[3].x0, 88) << "a space is skipped but moves on";
  EXPECT_NE(q[1].clut, q[2].clut) << "%7 switches to colour 7";
  EXPECT_EQ(q[2].clut, q[3].clut);
  // An 'A' in a position digit counts as 1.
  juniper_counts.port_text = 0;
  juniper_print_menu_line(0, "0A0A1AX@");
  EXPECT_EQ(juniper_pools.port_text[juniper_buffer][0].x0, 10 - 4);
  EXPECT_EQ(juniper_pools.port_text[juniper_buffer][0].y0, 111);
  // The rotated form runs downwards; the printer stops at 512 quads.
  juniper_counts.port_text = 0;
  juniper_print_menu_line_rotated(0, "148048PR@");
  EXPECT_EQ(juniper_pools.port_text[juniper_buffer][1].y0, 56);
  juniper_counts.port_text = kPortTextQuads - 1;
  juniper_print_menu_line(0, "000000XYZ@");
  EXPECT_EQ(juniper_counts.port_text, kPortTextQuads);
}

TEST(JuniperRender, TheColourFadeAndTheSheetsTurns) {
  juniper_fade_factors[0] = juniper_fade_factors[1] = juniper_fade_factors[2] = 1.3f;
  EXPECT_EQ(clut_fade_color(25), 31);
  EXPECT_EQ(clut_fade_color(uint16_t(0x8000 | 10 << 5)), uint16_t(0x8000 | 13 << 5));
  EXPECT_EQ(clut_fade_color(uint16_t(20 << 10)), uint16_t(26 << 10));
  juniper_fade_factors[0] = juniper_fade_factors[1] = juniper_fade_factors[2] = 1.0f;
  std::vector<uint8_t> sheet(128 * 256), original;
  for (size_t i = 0; i < sheet.size(); ++i) sheet[i] = uint8_t(i * 37 + i / 128);
  original = sheet;
  // Clockwise: output row 0 of a cell is input column 0 from the bottom up.
  juniper_cell_turn(sheet.data(), true);
  const uint8_t first = uint8_t(original[7 * 128] & 15);
  EXPECT_EQ(sheet[0] & 15, first);
  juniper_block_turn(sheet.data(), true);
  juniper_block_turn(sheet.data(), false);
  juniper_cell_turn(sheet.data(), false);
  EXPECT_EQ(sheet, original) << "the turn back is the inverse";
}

TEST(JuniperBackground, TheMapCursorRowsAndTheStagesEnd) {
  StartProgram();
  juniper_map_setup();
  EXPECT_EQ(z80mem.rd8(jmap::kRowsToBuild), 0x11);
  EXPECT_EQ(z80mem.rd16(kScrollY), 0x0064);
  EXPECT_EQ(z80mem.rd16(kScrollX), 0x0080);
  EXPECT_EQ(z80mem.rd8(jmap::kDistance), 0x10);
  // One row every 32 frames.
  int rows = 0;
  for (int f = 0; f < 128; ++f) {
    z80mem.wr8(kFrameCounter, uint8_t(f));
    z80mem.wr8(kPendingRows, 0);
    juniper_background_step();
    rows += z80mem.rd8(kPendingRows);
  }
  EXPECT_EQ(rows, 4);
  // A flipped block with +9 = 12 takes the block's top tile row.
  StartProgram();
  juniper_map_setup();
  const uint16_t base = uint16_t(z80mem.rd8(jmap::kMapBase) << 8 | z80mem.rd8(jmap::kMapBase + 1));
  const uint16_t offset = uint16_t(z80mem.rd8(jmap::kMapOffset) << 8 | z80mem.rd8(jmap::kMapOffset + 1));
  const uint16_t codes = uint16_t(z80mem.rd8(jmap::kCodeTable) << 8 | z80mem.rd8(jmap::kCodeTable + 1));
  z80mem.wr8(uint16_t(base + offset), 0x83);
  juniper_build_row();
  EXPECT_EQ(z80mem.rd8(kPendingRowCodes), z80mem.rd8(uint16_t(codes + 16 * 3)));
  EXPECT_EQ(z80mem.rd8(kPendingRowAttributes) & 0x20, 0x20);
  // After stage 8's second area the stage returns to 0.
  StartProgram();
  z80mem.wr8(jmap::kStage, 8);
  juniper_map_setup();
  z80mem.wr8(jmap::kArea, 5);
  z80mem.wr8(jmap::kMapOffset, 0), z80mem.wr8(jmap::kMapOffset + 1, 0);
  z80mem.wr8(jmap::kTileRow, 0);
  juniper_build_row();
  EXPECT_EQ(z80mem.rd8(jmap::kArea), 0);
  EXPECT_EQ(z80mem.rd8(jmap::kStage), 0);
}

TEST(JuniperAttract, TheStartCheckAndTheDemoCycle) {
  // Without free play and credits the start buttons do nothing.
  StartProgram();
  z80mem.wr8(kMainState, kStateAttract);
  z80mem.wr8(kSubState, 5);
  z80mem.wr8(kInputSystem, 3);
  juniper_attract_start_check();
  EXPECT_EQ(z80mem.rd8(kMainState), kStateAttract);
  // In free play both start bits make a one-player game; the credits wrap.
  z80mem.wr8(kFreePlay, 0xFF);
  juniper_attract_start_check();
  EXPECT_EQ(z80mem.rd8(kMainState), kStateGameStart);
  EXPECT_EQ(z80mem.rd8(kTwoPlayerGame), 0);
  EXPECT_EQ(z80mem.rd8(kCredits), 0x99) << "0 - 1 in BCD";
  // 0xEF70 cycles 0, 1, 2, 0, each demo's record in the player block.
  StartProgram();
  std::vector<int> demos;
  for (int k = 0; k < 4; ++k) {
    z80mem.wr8(kSubState, 3);
    juniper_attract_demo_select();
    demos.push_back(z80mem.rd8(kGameBlock + 2));
  }
  EXPECT_EQ(demos, (std::vector<int>{0, 1, 2, 0}));
}

}  // namespace
