// Background layers 0 and 2 (their tiles built into the pages' tables of
// both buffers, their layouts), the image lists, the display layers linked
// by the layer order and the sprite slots drawn into the tile layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/bg_pieces.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/animation.h"

namespace {

namespace l = damson_layout;

constexpr uint8_t kDepth16 = 2, kDepth32 = 16;

class BgLayersTest : public ::testing::Test {
 protected:
  BgLayersTest() {
    damsontest::ResetGameRecords();
    Scratch() = ScratchWork{};
    draw_buffers.index = 0;
    bg_prims = BgPrims{};
    header_.fill(0);
    header_[l::kSdTile16Depth] = kDepth16;
    header_[l::kSdTile32Depth] = kDepth32;
    stage_data = StageData{};
    stage_data.base = header_.data();
    for (int layer : {0, 1, 2}) bg_tpages_setup(layer);
    obj_sprite_list_clear();
  }
  // A map of `count` empty entries with `tiles` set: {index, tile, attribute}.
  static std::vector<uint8_t> Map(int count, std::initializer_list<std::array<int, 3>> tiles) {
    std::vector<uint8_t> m(size_t(count) * 4, 0);
    for (const auto& t : tiles) {
      pf::PutLe16(&m[size_t(t[0]) * 4], uint32_t(t[1]));
      m[size_t(t[0]) * 4 + 2] = uint8_t(t[2]);
    }
    return m;
  }
  // Whether `packet` is on the chain from `entry` before the next entry.
  static bool InEntry(const uint32_t* entry, const void* packet) {
    uint32_t at = *entry;
    for (int n = 0; n < 1000 && at != 0 && at != pf::Addr32(entry + 1); ++n) {
      if (at == pf::Addr32(packet)) return true;
      at = pf::Le32(pf::FromAddr32<const uint8_t>(at));
    }
    return false;
  }
  std::array<uint8_t, l::kStageHeaderBytes> header_{};
};

TEST_F(BgLayersTest, TilesGoIntoTheTablesOfTheirPagesInBothBuffers) {
  const std::vector<uint8_t> m16 = Map(kTile16Count, {{1, 5, 3}, {17, 300, 0x13}});
  bg_layers[0].scroll_x = 10;
  bg_layer1_build(m16.data(), kTile16Count);
  const std::vector<uint8_t> m32 = Map(kTile32Count, {{9, 70, 0x35}, {10, 2, 0x1F}});
  bg_layer2_build(m32.data(), kTile32Count);
  for (int b = 0; b < 2; ++b) {
    SCOPED_TRACE(b);
    const auto& t16 = bg_prims.tile16.tiles[b];
    // An empty entry gets a place but no table.
    EXPECT_EQ(t16[0].x, -10);
    EXPECT_FALSE(InEntry(&bg_prims.tables.tile16[b][0][kDepth16], &t16[0]));
    EXPECT_TRUE(InEntry(&bg_prims.tables.tile16[b][0][kDepth16], &t16[1]));
    EXPECT_EQ(t16[1].u, 80);
    EXPECT_EQ(t16[1].v, 0);
    EXPECT_EQ(t16[1].clut, pal_clut_id(256, 3));
    EXPECT_EQ(t16[1].y, 16);
    // Tile 300: the second page's, u (300 x 16) mod 256, v 16 x (18 mod 16).
    EXPECT_TRUE(InEntry(&bg_prims.tables.tile16[b][0][kDepth16 + 1], &t16[17]));
    EXPECT_EQ(t16[17].u, 192);
    EXPECT_EQ(t16[17].v, 32);
    EXPECT_EQ(t16[17].clut, pal_clut_id(256, 0x13));
    // Layer 2: attribute 0x35 takes the CLUT built from it, below 32 base 512.
    const auto& t32 = bg_prims.tile32.tiles[b];
    EXPECT_EQ(bg_direct_clut_code(0x35), 0x7CC5);
    EXPECT_EQ(t32[9].clut, bg_clut_of_code(0x7CC5));
    EXPECT_EQ(t32[10].clut, pal_clut_id(512, 0x1F));
    EXPECT_EQ(t32[9].u, 192);
    EXPECT_EQ(t32[9].v, 0);
    EXPECT_TRUE(InEntry(&bg_prims.tables.tile32[b][0][kDepth32 + 1], &t32[9]));
    // Each page entry begins with its page's draw-mode packet.
    for (int e : {0, kDepth16 + 1, 25}) {
      EXPECT_EQ(bg_prims.tables.tile16[b][0][e], pf::Addr32(&bg_prims.tile16.modes[b][0][e])) << e;
    }
    const int page = kBgFirstPage + kDepth32 + 1;
    EXPECT_EQ(bg_prims.tile32.modes[b][0][kDepth32 + 1].tpage,
              gpu_get_tpage_x64(0, 0, 64 * (page % 16), 256 * ((page / 16) % 2)));
  }
  EXPECT_EQ(bg_prims.tile16.map_copy[17], 300);
  EXPECT_EQ(bg_prims.tile32.map_copy[9], 70);
}

TEST_F(BgLayersTest, LayoutsPlaceTheCurrentBuffersTiles) {
  Scratch().ofs_x = 4;
  Scratch().ofs_y = 2;
  Scratch().ofs_y2 = -8;
  const auto& t16 = bg_prims.tile16.tiles[0];
  const auto& t32 = bg_prims.tile32.tiles[0];
  bg_layers[0].scroll_x = 100;
  bg_layers[0].scroll_y = 6;
  bg_layer1_layout();
  EXPECT_EQ(t16[16 * 24].x, 4 - 100 + 16 * 24);
  EXPECT_EQ(t16[3].y, 2 - 8 + 6 + 48);
  // With bg_wrap the second half of the map lies one screen above the first.
  stage_state.bg_wrap = 1;
  bg_layer1_layout();
  EXPECT_EQ(t16[16 * 24].x, t16[0].x);
  EXPECT_EQ(t16[16 * 24].y, t16[0].y - 256);
  stage_state.bg_wrap = 0;
  // The scroll layout from the view; with line scroll on, shifted by the
  // table's line.
  bg_view.tile16_x = 50;
  bg_view.tile16_y = -3;
  bg_layer1_scroll_layout();
  EXPECT_EQ(t16[0].x, 4 - 50);
  EXPECT_EQ(t16[0].y, 2 - 8 + 3);
  bg_layers[0].line_scroll_on = 1;
  bg_view.line_index = 7;
  bg_pieces.line_scroll[0][7] = 200;
  bg_layer1_scroll_layout();
  EXPECT_EQ(t16[0].x, 4 - (50 + 200 - 192));
  // The fixed plane wraps at 512 x 256.
  bg_layers[0].scroll_x = 500;
  bg_layers[0].scroll_y = 250;
  bg_layer1_layout_fixed();
  EXPECT_EQ(t16[16 + 1].x, (500 + 16) % 512 - 48);
  EXPECT_EQ(t16[16 + 1].y, (250 + 16) % 256 + 2 - 8 - 14);
  EXPECT_EQ(bg_view.tile16_x, -500);
  // Layer 2's wrap moves its scroll by one step of 96 only.
  for (const auto& [from, to] : {std::pair{-10, 86}, {100, 4}, {200, 104}, {50, 50}}) {
    bg_layers[2].scroll_y = int16_t(from);
    bg_layer2_layout_wrap();
    EXPECT_EQ(bg_layers[2].scroll_y, to) << from;
    EXPECT_EQ(t32[12 * 8].y, t32[0].y - 256) << "two screens high";
  }
  bg_layers[2].scroll_x = 300;
  bg_layers[2].scroll_y = 40;
  bg_layer2_layout_columns();
  EXPECT_EQ(bg_layers[2].scroll_x, 300 % 128);
  EXPECT_EQ(bg_layers[2].scroll_y, 0);
  EXPECT_EQ(t32[8].x, 4 - 44 + 32);
  EXPECT_EQ(t32[8].y, 2 - 8);
}

TEST_F(BgLayersTest, AnImageListUploadsOnlyWhatItsBufferAndVideoMemoryHold) {
  shelltest::RunInKernel([] { program_memory_register(); });
  uint8_t* bank = data_banks.bank[0];
  std::fill_n(bank, 1024, uint8_t(0x11));
  std::fill_n(data_banks.bank[1], 1024, uint8_t(0x22));
  std::fill_n(bank + kDataBankBytes - 64, 64, uint8_t(0x33));
  struct Case {
    const char* what;
    VramUploadRecord record;
    uint8_t bank_mode;
    uint16_t word;  // what (640, 300) then holds; 0: nothing uploaded
  };
  const Case cases[] = {
      {"inside", {bank, 640, 300, 16, 2, 0x81, {}}, 0, 0x1111},
      {"the second bank", {bank, 640, 300, 16, 2, 0x82, {}}, 0, 0x2222},
      {"the second bank but load-area flag 1", {bank, 640, 300, 16, 2, 0x82, {}}, 1, 0x1111},
      {"past its buffer", {bank + kDataBankBytes - 64, 640, 300, 16, 16, 0x81, {}}, 0, 0},
      {"past video memory", {bank, 1020, 300, 32, 2, 0x81, {}}, 0, 0},
  };
  for (const Case& c : cases) {
    const VramRect at = {640, 300, 4, 2};
    const uint16_t zero[8] = {};
    vram_load_image_x64(&at, zero);
    game_state.bank_mode = c.bank_mode;
    // Module data, as the program's lists are (below 4 GB).
    static VramUploadRecord list[1];
    static pf::Ptr32<const VramUploadRecord> table[1];
    list[0] = c.record;
    table[0] = list;
    vram_upload_list(table, 0);
    uint16_t back[8] = {};
    vram_store_image_x64(&at, back);
    EXPECT_EQ(back[0], c.word) << c.what;
  }
}

// Which depth of the main table a layer's first chain hangs at.
TEST_F(BgLayersTest, TheLayerOrderPutsTheEnabledLayersAtTheirDepths) {
  // Each layer's chain linked last comes first at its entry: layer 0's
  // rectangles after its strips, each tile layer's second table after its
  // first.
  DrawBuffer& d = CurrentDrawBuffer();
  const uint32_t* strips = bg_prims.tables.rects[0];
  const uint32_t* tile16 = bg_prims.tables.tile16[0][1];
  const uint32_t* tile32 = bg_prims.tables.tile32[0][1];
  const uint32_t* works = CurrentDrawArea().table;
  struct Case {
    uint16_t order, mask;
    const uint32_t* at[4];  // entries 0, 3, 6, 9 (null: left as cleared)
  };
  const Case cases[] = {
      {0x3210, 15, {strips, tile16, tile32, works}},
      {0x3210, 0, {nullptr, nullptr, nullptr, nullptr}},
      {0x3012, 15, {tile32, tile16, strips, works}},
      // A masked layer leaves its depth empty; the next still goes deeper.
      {0x3210, 0b1011, {strips, tile16, nullptr, works}},
  };
  for (const Case& c : cases) {
    ot_clear(d.table, kBufferTableEntries);
    ot_clear(CurrentDrawArea().table, kAreaTableEntries);
    bg_view.layer_order = c.order;
    game_state.layer_mask = c.mask;
    ot_link_layers();
    for (int i = 0; i < 4; ++i) {
      const int e = kLayerDepthEntries[i];
      const uint32_t want = c.at[i] != nullptr ? pf::Addr32(c.at[i]) : pf::Addr32(&d.table[e + 1]);
      EXPECT_EQ(d.table[e], want) << std::hex << c.order << " mask " << c.mask << " depth " << i;
    }
  }
  // With the rectangles among the works, layer 0 links the ending's overlay
  // (on the ending's flow step) in their place.
  ot_clear(d.table, kBufferTableEntries);
  bg_view.layer_order = 0x3210;
  game_state.layer_mask = 1;
  stage_state.stage_rects_front = 1;
  flow_state.step1 = 3;
  ot_link_layers();
  EXPECT_EQ(d.table[0], pf::Addr32(bg_prims.tables.overlay[0]));
  EXPECT_EQ(bg_prims.tables.overlay[0][1], pf::Addr32(bg_prims.tables.strips[0]));
}

// A slot's block of tiles into the cells of layer 0 or 2 (second tables).
TEST_F(BgLayersTest, SpriteSlotsWriteTheirBlocksIntoTheLayersCells) {
  // A 2 x 2 block: one entry keeps its cell's tile, one names table entry 4.
  static const uint8_t entries[16] = {3, 0, 5, 1, 0, 0x80, 0, 1, 4, 0, 40, 2, 6, 0, 2, 3};
  static uint8_t block[8] = {2, 2};
  pf::PutLe32(block + 4, pf::Addr32(entries));
  static WorkRecord work;
  work = WorkRecord{};
  work.sprite_data = block;
  work.set_x_int(256 + 16 * 3);
  work.set_y_int(255 - 16 * 2);
  sprite_slots[5] = SpriteSlot{1, {}, &work};
  bg_prims.tile16.map_copy[16 * 4 + 3] = 9;  // the cell of entry 3 holds the layer's own tile
  obj_sprites_emit();
  const auto& t16 = bg_prims.tile16.tiles[0];
  const auto& second = bg_prims.tables.tile16[0][1];
  const int first = 16 * 3 + 2;
  EXPECT_TRUE(InEntry(&second[1], &t16[first]));
  EXPECT_EQ(t16[first].u, 48);
  EXPECT_EQ(t16[first].clut, pal_clut_id(256, 5));
  EXPECT_FALSE(InEntry(&second[1], &t16[first + 1])) << "bit 15: the cell keeps its tile";
  EXPECT_TRUE(InEntry(&second[2], &t16[first + 16]));
  EXPECT_EQ(t16[first + 16].clut, pal_clut_id(1024, 40 - 32));
  EXPECT_FALSE(InEntry(&second[3], &t16[first + 17])) << "the layer's own tile";
  // Layer 2, off its grid: nothing written outside it.
  work.camera = 1;
  work.set_x_int(256 + 32 * 23);
  work.set_y_int(255);
  obj_sprites_emit();
  const auto& second32 = bg_prims.tables.tile32[0][1];
  EXPECT_TRUE(InEntry(&second32[1], &bg_prims.tile32.tiles[0][8 * 23]));
  EXPECT_EQ(second[1], pf::Addr32(&bg_prims.tile16.modes[0][1][1])) << "layer 0's second table cleared again";
  for (int e = 0; e < kBgTableEntries; ++e) {
    EXPECT_FALSE(InEntry(&second32[e], &bg_prims.tile32.tiles[0][0])) << "column 24 wrapped to 0";
  }
}

}  // namespace
