// Background pieces: their build from the stage data block and their
// placement over the line-scroll table.
#include <array>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/draw/bg_pieces.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

struct Piece {
  int16_t x;
  uint8_t y, page, w, h, u, v;
};

class BgPiecesTest : public ::testing::Test {
 protected:
  BgPiecesTest() {
    bg_pieces = BgPieces{};
    Scratch() = ScratchWork{};
    damsontest::ResetGameRecords();
    draw_buffers.index = 0;
    data_.fill(0);
    for (int l = 0; l < kBgPieceLayers; ++l) {
      Header(l, 0xFF, 0);
      End(l, 0);
    }
    bg_pieces.stage_data = data_.data();
  }
  void Header(int layer, uint8_t line_base, uint8_t column) {
    data_[kBgLayerHeaders + 4 * layer] = line_base;
    data_[kBgLayerHeaders + 4 * layer + 2] = column;
  }
  uint8_t* Record(int layer, int i) { return &data_[kBgPieceRecords + kBgPieceLayerBytes * layer + 8 * i]; }
  void Put(int layer, int i, const Piece& p) {
    uint8_t* r = Record(layer, i);
    pf::PutLe16(r, uint16_t(p.x));
    r[2] = p.y, r[3] = p.page, r[4] = p.w, r[5] = p.h, r[6] = p.u, r[7] = p.v;
  }
  void End(int layer, int i) { pf::PutLe16(Record(layer, i), 0x8000); }
  // The placed packet of the current buffer.
  static const PrimPolyFT4& Placed(int layer, int i) {
    return bg_pieces.packets[draw_buffers.index & 1][layer][i];
  }
  std::array<uint8_t, kBgStageDataBytes> data_{};
};

TEST_F(BgPiecesTest, UnusedLayersAndEmptyListsGiveNoPieces) {
  Header(0, 0xFF, 0);
  Put(0, 0, {10, 0, 0, 20, 20, 0, 0});
  End(0, 1);
  Header(1, 40, 0);  // used, but its list starts with the end record
  bg_line_scroll_setup();
  EXPECT_EQ(bg_pieces.layers[0].enabled, 0);
  EXPECT_EQ(bg_pieces.layers[0].count, 0);
  EXPECT_EQ(bg_pieces.layers[1].enabled, 41);
  EXPECT_EQ(bg_pieces.layers[1].count, 0);
  bg_line_scroll_update();
  EXPECT_EQ(bg_pieces.packets[0][0][0].head.code, 0) << "a layer not used is never placed";
  EXPECT_EQ(game_state.bg_pieces, 1) << "an enabled layer, even without pieces, sets the flag";
}

TEST_F(BgPiecesTest, APieceIsBuiltFromItsRecord) {
  Header(1, 0x25, 3);
  Put(1, 0, {-12, 30, 0x45, 13, 7, 16, 40});  // page offset 2, palette 5
  End(1, 1);
  bg_line_scroll_setup();
  ASSERT_EQ(bg_pieces.layers[1].count, 1);
  EXPECT_EQ(bg_pieces.layers[1].flags, 2);
  for (int b = 0; b < 2; ++b) {
    const PrimPolyFT4& p = bg_pieces.packets[b][1][0];
    EXPECT_EQ(p.head.code & ~3, kPrimPolyFT4);
    EXPECT_EQ(p.tpage, gpu_get_tpage_x64(0, 0, 64 * 5, 0));
    // A width of 13 takes a texture span of 8 texels.
    EXPECT_EQ(p.u1 - p.u0, 8);
    EXPECT_EQ(p.v2 - p.v0, 7);
    EXPECT_EQ(bg_pieces.rects[1][0].w, 14);
    EXPECT_EQ(bg_pieces.layers[1].table[b][0], pf::Addr32(&p)) << "linked into its layer's table";
  }
}

TEST_F(BgPiecesTest, PlacementFollowsTheLineShiftsOfTopAndBottom) {
  struct Case {
    int16_t top_shift, bottom_shift;
    int16_t x0, x2;  // top-left and bottom-left on the screen
  };
  // Line base 20, piece y 10, height 6: lines 30 and 36; scroll 100,
  // origin 8, so a zero shift places x 50 at 50 + 8 - 100 + 448 = 406.
  const Case cases[] = {
      {0, 0, 406, 406},     // a rectangle shifted by the scroll
      {4, 4, 402, 402},     // the same shift moves it whole
      {0, 10, 406, 396},    // a parallelogram
      {-6, 3, 412, 403},
  };
  Header(0, 20, 0);
  Put(0, 0, {50, 10, 0, 13, 6, 0, 0});
  End(0, 1);
  bg_line_scroll_setup();
  bg_pieces.scroll_x = 100;
  bg_pieces.scroll_y = 4;
  Scratch().ofs_x = 8;
  Scratch().ofs_y = 2;
  Scratch().shake_y = 1;
  for (const Case& c : cases) {
    draw_buffers.index = 1;  // placed from buffer 0's table
    bg_pieces.line_scroll[0][30] = c.top_shift;
    bg_pieces.line_scroll[0][36] = c.bottom_shift;
    bg_line_scroll_update();
    const PrimPolyFT4& p = Placed(0, 0);
    EXPECT_EQ(p.x0, c.x0);
    EXPECT_EQ(p.x1, c.x0 + 14);
    EXPECT_EQ(p.x2, c.x2);
    EXPECT_EQ(p.x3, c.x2 + 14);
    EXPECT_EQ(p.y0, 10 - 4 + 20 + 2 + 1);
    EXPECT_EQ(p.y1, p.y0);
    EXPECT_EQ(p.y2, p.y0 + 6);
  }
}

TEST_F(BgPiecesTest, ALayerHoldsAtMost16PiecesAndItsLinesStayInTheTable) {
  // 16 records fill the layer's bytes; the next layer's first record
  // follows where an end record would be.
  Header(0, 0xFE, 0);
  for (int i = 0; i < kBgPiecesPerLayer; ++i) Put(0, i, {int16_t(i), 255, 0, 8, 255, 0, 0});
  Header(1, 0xFF, 0);
  Put(1, 0, {1, 1, 0, 1, 1, 0, 0});
  bg_line_scroll_setup();
  EXPECT_EQ(bg_pieces.layers[0].count, kBgPiecesPerLayer);
  bg_pieces.line_scroll[1][kLineScrollLines - 1] = 7;
  bg_line_scroll_update();
  // Lines 254 + 255 and 254 + 255 + 255 both lie inside the table.
  EXPECT_EQ(Placed(0, 15).x2, 15 + 448 - bg_pieces.line_scroll[1][764]);
}

TEST_F(BgPiecesTest, StageOnesThirdLayerAnimatesItsFirstFourPieces) {
  stage_state.stage = 1;
  Header(2, 0, 0);
  for (int i = 0; i < 5; ++i) Put(2, i, {0, 0, 0, 8, 8, 0, 99});
  End(2, 5);
  bg_line_scroll_setup();
  const uint8_t rows[4][2] = {{3, 18}, {35, 50}, {18, 23}, {50, 55}};
  for (uint8_t frame = 0; frame < 5; ++frame) {
    draw_buffers.index = frame & 1;
    bg_line_scroll_update();
    const uint8_t c = uint8_t(frame * 64);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Placed(2, i).v0, uint8_t(c + rows[i][0]));
      EXPECT_EQ(Placed(2, i).v3, uint8_t(c + rows[i][1]));
    }
    EXPECT_EQ(Placed(2, 4).v0, 99);
  }
}

TEST_F(BgPiecesTest, LineXFollowsLayerZeroOrItsScrollWord) {
  bg_pieces.layer0_scroll = 30;
  bg_pieces.scroll_x = 100;
  bg_line_scroll_setup();
  EXPECT_EQ(bg_line_x_at(200, 10), 170);
  Header(0, 0, 0);
  bg_line_scroll_setup();
  bg_pieces.line_scroll[0][245] = 5;
  bg_pieces.line_scroll[0][0] = 9;
  EXPECT_EQ(bg_line_x_at(200, 10), 200 - 100 - 5 + 192);
  EXPECT_EQ(bg_line_x_at(200, 400), 200 - 100 - 9 + 192) << "a line below the screen reads the table's first";
}

}  // namespace
