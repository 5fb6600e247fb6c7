// The stage data's preparation on small blocks written by the data
// builder's block writer: flipped tiles copied flipped under numbers of
// their own (a full cache leaving the rest unflipped), the window copies,
// the strips and their split rows, the extra rectangles, the images; a
// damaged block refused whole. And the stage image uploads of the common
// graphics and the letters with grid bank 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "shell/tests/support.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/line_scroll.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/tests/damson_fixture.h"
#include "tools/damson_data/stages.h"

namespace {

namespace l = damson_layout;
using damson_data::StageBlock;
using damson_data::TileSet;

// The two flip bits of a map entry's attribute byte. Preparation clears them once the entry names
// a tile that is already turned.
constexpr uint8_t kH = 0x20, kV = 0x40;

// A tile of `size` whose texel (x, y) is (x + 3 y + seed) mod 15 + 1.
std::vector<uint8_t> Texels(int size, int seed) {
  std::vector<uint8_t> t(size_t(size) * size_t(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) t[size_t(y * size + x)] = uint8_t((x + 3 * y + seed) % 15 + 1);
  }
  return t;
}

// A layer of `entries` empty cells and `tiles` distinct tiles; `cells`
// {index, tile, attribute}.
TileSet Layer(int size, int entries, int tiles, std::initializer_list<std::array<int, 3>> cells) {
  // The tile count includes the blank tile 0, so a count of 2 gives the blank and one patterned
  // tile. Cells that are not listed show tile 0 with attribute 0.
  TileSet t;
  t.size = size;
  t.tile.assign(size_t(entries), 0);
  t.attribute.assign(size_t(entries), 0);
  t.tiles.push_back(std::vector<uint8_t>(size_t(size) * size_t(size), 0));
  for (int n = 1; n < tiles; ++n) t.tiles.push_back(Texels(size, n));
  for (const auto& c : cells) {
    t.tile[size_t(c[0])] = uint16_t(c[1]);
    t.attribute[size_t(c[0])] = uint8_t(c[2]);
  }
  return t;
}

class StagePrepTest : public damsontest::DiscFixture {
 protected:
  // Preparation writes into these shared records and a stage number or strip count could carry
  // over, so each test starts from zeroed ones, with draw buffer 0 current.
  StagePrepTest() {
    bg_prims = BgPrims{};
    stage_data = StageData{};
    Scratch() = ScratchWork{};
    draw_buffers.index = 0;
    game_state.bank_mode = 0;
  }
  // The block into the stage's bank, as its screen file's, and prepared.
  static uint8_t* Load(const std::vector<uint8_t>& block, bool prepare = true) {
    uint8_t* at = data_banks.bank[1] + l::kStageDataAt;
    // The whole bank is cleared first, so a short block cannot be followed by the remains of a
    // longer one.
    std::fill_n(data_banks.bank[1], kDataBankBytes, uint8_t(0));
    std::copy(block.begin(), block.end(), at);
    // The size given is that of the whole file, counted from the start of the bank, so the
    // distance to the block is added. The name is the one the diagnostics later report.
    data_bank_file_set(1, "host0:test.dat", int32_t(block.size()) + l::kStageDataAt);
    if (prepare) bg_layers_setup_stage();
    return at;
  }
  // Offsets stored in the header count from the end of the header, not from the start of the
  // block.
  static const uint8_t* Body(const uint8_t* base) { return base + l::kStageHeaderBytes; }
  // A map entry has four bytes: the tile number in the first two, low byte first, then the
  // attribute. Preparation rewrites entries in place, so after Load this shows the result.
  static const uint8_t* Entry(const uint8_t* base, int map_word, int i) {
    return Body(base) + pf::Le32(base + map_word) + 4 * i;
  }
};

TEST_F(StagePrepTest, EachDistinctFlippedEntryGetsATileOfItsOwn) {
  StageBlock b;
  b.EmptyLayer(0);
  damson_data::PutTileLayer(
      b, 2, Layer(32, kTile32Count, 2, {{0, 1, kH}, {1, 1, kH}, {2, 1, kV}, {3, 1, kH | 2}, {4, 1, 0}}), 16);
  const uint8_t* base = Load(b.Bytes());
  ASSERT_TRUE(stage_data.ok);
  // Entries 0 and 1 share one flipped copy, tile 2. The vertical flip gets 3. Entry 3 is flipped
  // like entry 0 but has another attribute, so it gets its own copy, 4. Entry 4 has no flip and
  // keeps tile 1.
  const int tiles[5] = {2, 2, 3, 4, 1};
  for (int i = 0; i < 5; ++i) {
    const uint8_t* e = Entry(base, l::kSdTile32Map, i);
    EXPECT_EQ(pf::Le16(e), tiles[i]) << i;
    EXPECT_EQ(e[2] & (kH | kV), 0) << "flips cleared " << i;
  }
  // The blank, the original and three flipped copies.
  EXPECT_EQ(stage_data.tiles_used[2], 5);
  // Tile 2 is tile 1 turned sideways: each row's bytes in reverse, their
  // two texels swapped.
  const uint8_t* dest = Body(base) + pf::Le32(base + l::kSdTile32Dest);
  const uint8_t* src = Body(base) + pf::Le32(base + l::kSdTile32Source);
  for (int row : {0, 17, 31}) {
    for (int c = 0; c < 16; ++c) {
      // A row of 32 texels at four bits takes 16 bytes, and rows lie 128 bytes apart. Byte 0 of
      // the turned row comes from byte 15 of the source with its halves swapped, so 0x21 becomes
      // 0x12.
      const uint8_t s = src[l::Tile32At(1) + 128 * row + (15 - c)];
      EXPECT_EQ(dest[l::Tile32At(2) + 128 * row + c], uint8_t(s << 4 | s >> 4)) << row << " " << c;
    }
    // Vertical flips only exchange rows, so bytes stay as they are: row 0 comes from row 31 and
    // row 17 from row 14.
    EXPECT_EQ(dest[l::Tile32At(3) + 128 * row], src[l::Tile32At(1) + 128 * (31 - row)]) << "upside down";
  }
  // A second preparation finds nothing left to flip.
  bg_layers_setup_stage();
  EXPECT_TRUE(stage_data.ok);
  EXPECT_EQ(pf::Le16(Entry(base, l::kSdTile32Map, 0)), 2);
}

TEST_F(StagePrepTest, AFullFlipCacheLeavesTheRestUnflippedAndSaysSo) {
  // 97 tiles, each flipped two ways: 194 distinct flipped entries.
  std::vector<std::array<int, 3>> cells;
  TileSet t = Layer(16, kTile16Count, 98, {});
  for (int i = 0; i < 194; ++i) {
    // Entries 2k and 2k + 1 both name tile k + 1, the first turned sideways and the second upside
    // down, so no two of the 194 are alike.
    t.tile[size_t(i)] = uint16_t(1 + i / 2);
    t.attribute[size_t(i)] = uint8_t(i % 2 ? kV : kH);
  }
  StageBlock b;
  b.EmptyLayer(2);
  damson_data::PutTileLayer(b, 0, t, 0);
  // This has to exist before Load, since the message is produced during the preparation.
  shelltest::Diagnostics d;
  const uint8_t* base = Load(b.Bytes());
  // A full cache is reported but does not refuse the block; the layer is still built.
  ASSERT_TRUE(stage_data.ok);
  EXPECT_EQ(stage_data.tiles_used[0], 98 + 192);
  // New numbers follow the 98 tiles of the layer, so the last cached entry, 191, gets 98 + 191 =
  // 289.
  EXPECT_EQ(pf::Le16(Entry(base, l::kSdTile16Map, 191)), 98 + 191);
  // Both entries name tile 1 + 96 = 97. Their flip bits are cleared as well, although no turned
  // copy was made.
  for (int i : {192, 193}) {
    EXPECT_EQ(pf::Le16(Entry(base, l::kSdTile16Map, i)), 1 + i / 2) << "its own tile, unflipped";
    EXPECT_EQ(Entry(base, l::kSdTile16Map, i)[2], 0);
  }
  EXPECT_TRUE(d.Contains("host0:test.dat: more than 192 distinct flipped tiles on layer 0"));
}

TEST_F(StagePrepTest, AWindowCopyTakesItsColumnsBandByBandAndClearsWhatItTook) {
  StageBlock b;
  b.EmptyLayer(0);
  b.EmptyLayer(2);
  // Layer 0's tiles (the windows' source), a window map of 64 rows of 16.
  const TileSet tiles = Layer(16, kTile16Count, 3, {});
  b.Word(l::kSdTile16Source, b.Put(damson_data::TextureArea(tiles, 2048)));
  std::vector<uint8_t> map(size_t(l::kWindowMapBytes), 0);
  // Map rows are 64 bytes: 16 entries of four bytes, the attribute in the third.
  const auto put = [&](int row, int column, int tile, uint8_t attribute) {
    pf::PutLe16(&map[size_t(row * 64 + column * 4)], uint32_t(tile));
    map[size_t(row * 64 + column * 4 + 2)] = attribute;
  };
  put(0, 1, 1, 0);    // band 0, row 0, the window's first column
  put(5, 2, 2, kH);   // band 0, row 5, its second column, turned
  put(15, 1, 1, 0);   // the last row of band 0, the first of band 1
  put(62, 1, 2, 0);   // band 4, row 2
  b.Word(l::kSdWindowMap, b.Put(map));
  // Each window column of a band fills 2048 bytes, 16 lines of 128. The band's 16 map rows lie
  // side by side in it, 8 bytes apart, so the slot for column c, band b, row r starts at (c + 2 b)
  // * 2048 + 8 r for this two-column window.
  b.Word(l::kSdWindowDest0, b.Reserve(20 * 2048));
  b.Byte(l::kSdWindows, 0x10);  // column 1, no pixel offset
  // The width is in pixels: 32 is two columns of 16, so with the start at column 1 the window
  // takes map columns 1 and 2.
  b.Byte(l::kSdWindows + 1, 32);  // two columns wide
  const uint8_t* base = Load(b.Bytes());
  ASSERT_TRUE(stage_data.ok);
  const uint8_t* dest = Body(base) + pf::Le32(base + l::kSdWindowDest0);
  const uint8_t* src = Body(base) + pf::Le32(base + l::kSdTile16Source);
  // Compares the first line of a tile only: 16 texels at four bits are 8 bytes.
  const auto same = [&](uint32_t at, uint32_t tile) {
    return std::equal(dest + at, dest + at + 8, src + l::Tile16At(tile));
  };
  EXPECT_TRUE(same(0, 1)) << "column 0, band 0, row 0";
  // Bands start every 15 rows, so band 4 starts at row 60. Its slot 4 would be row 64, one past
  // the map, and shows row 0 again.
  EXPECT_TRUE(same(2 * 4 * 2048 + 32, 1)) << "band 0's row 0 again after the last band";
  // Column 1, band 0, row 5. The entry is flipped sideways, so its first byte is the source line's
  // last byte, 7, with the halves swapped.
  EXPECT_EQ(dest[1 * 2048 + 5 * 8], uint8_t(src[l::Tile16At(2) + 7] << 4 | src[l::Tile16At(2) + 7] >> 4));
  // Map row 62 is row 62 - 60 = 2 of band 4.
  EXPECT_TRUE(same((0 + 2 * 4) * 2048 + 2 * 8, 2)) << "band 4, row 2";
  const uint8_t* window = Body(base) + pf::Le32(base + l::kSdWindowMap);
  EXPECT_EQ(pf::Le16(window + 0 * 64 + 4), 0) << "taken: cleared";
  EXPECT_EQ(pf::Le16(window + 5 * 64 + 8), 0);
  EXPECT_TRUE(same(15 * 8, 1)) << "band 0's row 15";
  // Neighbouring bands share a row: map row 15 ends band 0 and opens band 1. It must not be
  // cleared after band 0, or band 1 would start with a blank.
  EXPECT_TRUE(same(2 * 2048, 1)) << "again as band 1's row 0, which then clears it";
  EXPECT_EQ(pf::Le16(window + 15 * 64 + 4), 0);
}

TEST_F(StagePrepTest, StripsAreRunsOfOnePaletteInOneSlotRowAndSplitRowsFollowTheirLayer) {
  // Row 3: 40 tiles of palette 1 from column 0, then one of palette 2; row
  // 20 one tile (below stage 10's and 13's split rows).
  const int columns = 64;
  TileSet t = Layer(8, columns * 32, 2, {});
  for (int c = 0; c < 41; ++c) {
    // The strip layer's map runs down the columns, 32 rows to each, so column c, row 3 is entry c
    // * 32 + 3.
    t.tile[size_t(c * 32 + 3)] = 1;
    t.attribute[size_t(c * 32 + 3)] = uint8_t(c < 40 ? 1 : 2);
  }
  t.tile[size_t(5 * 32 + 20)] = 1;
  StageBlock b;
  b.EmptyLayer(0);
  b.EmptyLayer(2);
  damson_data::PutTileLayer(b, 1, t, 19);
  // The width is given in groups of 32 columns, so 64 columns make 2.
  b.Byte(l::kSdStripGroups, uint8_t(columns / 32));
  Load(b.Bytes());
  ASSERT_TRUE(stage_data.ok);
  // The run of 40 splits into 32 and 8 because a slot row is full at 32. The palette change at
  // column 40 starts the third strip and the lone tile in row 20 is the fourth.
  ASSERT_EQ(bg_view.strip_count, 4);
  const StripRecord* s = bg_prims.strip_records;
  EXPECT_EQ(s[0].width, 8 * 32) << "a slot row holds 32";
  EXPECT_EQ(s[1].width, 8 * 8);
  EXPECT_EQ(s[1].tex_y, 8);
  EXPECT_EQ(s[1].screen_x, 8 * 32);
  EXPECT_EQ(s[2].palette, 2);
  // A new palette starts a new strip but not a new slot row: this one goes on after the 8 tiles
  // already placed there.
  EXPECT_EQ(s[2].tex_x, 8 * 8);
  EXPECT_EQ(s[3].screen_y, 8 * 20);
  bg_strips_build();
  // The build fills the second buffer's strips too, although buffer 0 is current. bg_stage_sprites
  // below then places the strips of buffer 0.
  EXPECT_EQ(bg_prims.strips[1][1].w, 64);
  EXPECT_EQ(bg_prims.strips[1][2].clut, pal_clut_id(0, 2));
  // The split rows: from row 16 on stage 10 with the floor's shift, from row
  // 17 on stage 13 at layer 2's height; stage 16 has none (reported).
  bg_view.strip_x = 10, bg_view.strip_y = -4;
  bg_view.tile16_x = 100, bg_view.tile16_y = -6;
  bg_view.tile32_y = -20;
  line_scroll_task.floor_shift = -30;
  struct Case {
    int16_t stage;
    int16_t x, y;  // strip 3's place
  };
  // Strip 3 is the tile at column 5, row 20. By the strip layer's scroll it lands at (30, 164). On
  // stage 10 it follows the 16-pixel layer and the floor shift to (-94, 166). On stage 13 x is the
  // same but y comes from layer 2: 160 - (-20 + 16) = 164.
  const Case cases[] = {{0, 8 * 5 - 10, 8 * 20 + 4}, {10, 8 * 5 - 100 + 30 - 64, 8 * 20 + 6},
                        {13, 8 * 5 - 100 + 30 - 64, 8 * 20 - (-20 + 16)}, {16, 8 * 5 - 10, 8 * 20 + 4}};
  for (const Case& c : cases) {
    stage_state.stage = c.stage;
    bg_stage_sprites();
    EXPECT_EQ(bg_prims.strips[0][3].x, c.x) << c.stage;
    EXPECT_EQ(bg_prims.strips[0][3].y, c.y) << c.stage;
    // Strip 0 is in row 3, above either split, so it stays at y 28 on all four stages.
    EXPECT_EQ(bg_prims.strips[0][0].y, 8 * 3 + 4) << "above the split: the strip layer's";
  }
}

TEST_F(StagePrepTest, TheExtraRectanglesFollowLayerOneOrTheScreen) {
  bg_sprite_prims_init();
  // Five bits per channel: red 3, green 5, blue 9. The primitive takes eight-bit values, eight
  // times as large, hence 24 and 72 below.
  palettes.source.colours[7] = uint16_t(3 | 5 << 5 | 9 << 10);
  bg_layers[1].scroll_x = 40;
  bg_layers[1].scroll_y = 12;
  StageRect* r = bg_prims.stage_rects;
  // The two differ in the third field, which ties a rectangle to layer 1's scroll or leaves it
  // fixed on the screen, and in the last, which darkens it.
  r[0] = StageRect{1, 7, 1, 100, 30, 20, 10, 0};
  r[1] = StageRect{1, 7, 0, 100, 30, 20, 10, 1};
  bg_stage_sprites();
  const PrimTile* t = bg_prims.rects[0];
  // Horizontal scroll is subtracted, 100 - 40 = 60, while the height is taken from the vertical
  // scroll, 12 - 30 = -18.
  EXPECT_EQ(t[0].x, 100 - 40);
  EXPECT_EQ(t[0].y, 12 - 30);
  EXPECT_EQ(t[0].head.r, 24);
  EXPECT_EQ(t[0].head.b, 72);
  EXPECT_EQ(t[1].x, 100);
  EXPECT_EQ(t[1].head.g, 1) << "dark";
  // Record 2 was never filled in. Its primitive is still written, but at a place where it cannot
  // be seen.
  EXPECT_EQ(t[2].y, 288) << "not shown: below the screen";
  EXPECT_EQ(t[2].w, 16);
}

// A good block, then each damage of one field: the block is refused whole
// with its reason, builds no layer and uploads nothing.
TEST_F(StagePrepTest, ADamagedBlockIsRefusedWholeWithItsReason) {
  StageBlock good;
  damson_data::PutTileLayer(good, 0, Layer(16, kTile16Count, 3, {{0, 1, 0}, {1, 2, kH}}), 0);
  damson_data::PutTileLayer(good, 2, Layer(32, kTile32Count, 2, {{0, 1, 0}}), 16);
  const std::vector<uint8_t> bytes = good.Bytes();
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* reason;
  };
  const auto word = [](int at, uint32_t v) { return [at, v](std::vector<uint8_t>& b) { pf::PutLe32(&b[size_t(at)], v); }; };
  // The map's offset is read from the block being damaged, so the entry is found wherever the
  // block writer put the map.
  const auto map_entry = [&](int word_at, int i, uint16_t tile, uint8_t attribute) {
    return [=](std::vector<uint8_t>& b) {
      uint8_t* e = b.data() + l::kStageHeaderBytes + pf::Le32(&b[size_t(word_at)]) + 4 * i;
      pf::PutLe16(e, tile);
      e[2] = attribute;
    };
  };
  // Rewrites the first image record. The inner function copies its values, because it runs long
  // after this call has returned.
  const auto image = [](uint32_t offset, int16_t x, int16_t w, uint8_t flag) {
    return [=](std::vector<uint8_t>& b) {
      uint8_t* r = &b[size_t(l::kSdImages)];
      pf::PutLe32(r + l::kSiOffset, offset);
      pf::PutLe16(r + l::kSiX, uint16_t(x));
      pf::PutLe16(r + l::kSiW, uint16_t(w));
      r[l::kSiFlag] = flag;
    };
  };
  // Each case breaks one rule and leaves the rest good. The flipped tile is number 2 where only 0
  // and 1 are in use. Window column 15 plus 40 pixels runs past the map's 16 columns. The image at
  // x 1000 would end at 1256. The second map starts 64 bytes into the first. The last case must
  // also mark the strip layer present, as the good block has none.
  const Case cases[] = {
      {"shorter than its header", [](std::vector<uint8_t>& b) { b.resize(700); }, "768-byte header"},
      {"a map past the file", word(l::kSdTile16Map, 0x7FFFFFF0), "map passes the file"},
      {"a tile past the tables", map_entry(l::kSdTile16Map, 5, 27 * 256, 0), "outside the layer's tiles"},
      {"a flipped tile not in use", map_entry(l::kSdTile32Map, 3, 2, kV), "outside the layer's tiles"},
      {"more tiles in use than its source holds",
       [](std::vector<uint8_t>& b) { pf::PutLe16(&b[l::kSdTile16Used], 4000); }, "tiles in use pass"},
      {"a window's columns", [](std::vector<uint8_t>& b) { b[l::kSdWindows] = 0xF0, b[l::kSdWindows + 1] = 40; },
       "window's columns"},
      {"a window map past the file",
       [](std::vector<uint8_t>& b) { b[l::kSdWindows] = 0x00, b[l::kSdWindows + 1] = 16, pf::PutLe32(&b[4], 0xFFFF00); },
       "window map passes"},
      {"an image outside video memory", image(0, 1000, 256, 1), "outside video memory"},
      {"an image's pixels past the file", image(0x10000000, 0, 256, 1), "pixels pass the file"},
      {"an image at an odd offset", image(1, 0, 4, 1), "data offset"},
      {"an image in the second bank past the banks", image(0, 0, 4, 2), "second bank"},
      {"two maps in one place",
       [](std::vector<uint8_t>& b) { pf::PutLe32(&b[l::kSdTile32Map], pf::Le32(&b[l::kSdTile16Map]) + 64); },
       "maps overlap"},
      {"a destination over a map",
       [](std::vector<uint8_t>& b) { pf::PutLe32(&b[l::kSdTile16Dest], pf::Le32(&b[l::kSdTile32Map])); },
       "overlaps a layer's map"},
      {"the strips' column groups past the screen's reach",
       [](std::vector<uint8_t>& b) { pf::PutLe16(&b[l::kSdStripPresent], 1), b[l::kSdStripGroups] = 200; },
       "screen's reach"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy, so damages do not add up and hide one another's reason.
    std::vector<uint8_t> damaged = bytes;
    c.damage(damaged);
    const char* why = stage_data_check(damaged.data(), uint32_t(damaged.size()));
    // A null result means the block was accepted. Stopping here keeps the next line from building
    // a string from null.
    ASSERT_NE(why, nullptr);
    EXPECT_NE(std::string(why).find(c.reason), std::string::npos) << why;
  }
  // Through the preparation: reported with the file's name, nothing built
  // or uploaded.
  std::vector<uint8_t> damaged = bytes;
  map_entry(l::kSdTile32Map, 3, 2, kV)(damaged);
  // An image that starts at x 640, where the marks are put next. Its record is not what spoils the
  // block, so the marks show that a fault in a map holds back images too.
  image(0, 640, 256, 1)(damaged);
  const VramRect at = {640, 0, 4, 1};
  const uint16_t marks[4] = {0x1234, 0x1234, 0x1234, 0x1234};
  vram_load_image_x64(&at, marks);
  shelltest::Diagnostics d;
  Load(damaged);
  EXPECT_FALSE(stage_data.ok);
  EXPECT_TRUE(d.Contains("host0:test.dat: its stage data cannot be used"));
  // Called on purpose after the refusal: the upload itself must do nothing for a block that was
  // not accepted.
  bg_images_upload(stage_data_buffer());
  uint16_t back[4] = {};
  vram_store_image_x64(&at, back);
  EXPECT_EQ(back[0], 0x1234);
  EXPECT_EQ(bg_view.strip_count, 0);
}

TEST_F(StagePrepTest, ABlocksImagesGoUpToTheirPlacesUntilTheFirstOtherFlag) {
  StageBlock b;
  b.EmptyLayer(0);
  b.EmptyLayer(2);
  std::vector<uint8_t> page(size_t(l::kTilePageBytes), 0x5A);
  b.Page(b.Put(page, 2048), 10);
  const std::vector<uint8_t> bytes = b.Bytes();
  const VramRect at = {640, 100, 4, 1};
  const uint16_t zero[4] = {};
  // The target is zeroed first, so the value read back can only come from the page.
  vram_load_image_x64(&at, zero);
  const uint8_t* base = Load(bytes);
  ASSERT_TRUE(stage_data.ok);
  bg_images_upload(stage_data_buffer());
  uint16_t back[4] = {};
  vram_store_image_x64(&at, back);
  // Page 10 starts at 10 * 64 = 640. Each byte of the page is 0x5A, so any pixel in it reads
  // 0x5A5A.
  EXPECT_EQ(back[0], 0x5A5A) << "page 10 at (640, 0)";
  EXPECT_EQ(base[l::kSdImages + l::kStageImageRecordBytes + l::kSiFlag], 0) << "the list's end";
}

// ---- The stage image uploads ------------------------------------------------------------

class StageImagesTest : public damsontest::DiscFixture {
 protected:
  // Every byte of a page is the seed plus the page's number, so one pixel read back tells which
  // set and which page it came from.
  static std::vector<uint8_t> Pages(int pages, uint8_t seed) {
    std::vector<uint8_t> b;
    for (int p = 0; p < pages; ++p) b.insert(b.end(), size_t(kStagePageBytes), uint8_t(seed + p));
    return b;
  }
  static uint16_t At(int16_t x, int16_t y) {
    const VramRect r = {x, y, 1, 1};
    uint16_t w = 0;
    vram_store_image_x64(&r, &w);
    return w;
  }
};

TEST_F(StageImagesTest, ThePagesGoToTheirPlacesAndGridBankZeroKeepsTheFirstSet) {
  // The first set: three pages and a grid set of one item of one cell.
  std::vector<uint8_t> common = Pages(3, 0x10);
  // Behind the pages comes room for the grid set's tables and one cell of two bytes.
  common.resize(common.size() + kGridSetCells + 2, 0);
  uint8_t* item = common.data() + kStageGridSetAt;
  item[0] = item[1] = 1;  // one column, one row
  // One mask bit is set, which matches the single cell counted below.
  pf::PutLe32(common.data() + kStageGridSetAt + kGridSetMasks, 0x80000000u);
  disc_.Write(damsontest::kDataRoot + "DAMSON/MAIN/T_KYOTUU.PSR", common);
  disc_.Write(damsontest::kDataRoot + "DAMSON/MAIN/T_KYOTU.PAT", {0});
  disc_.Write(damsontest::kDataRoot + "ASPEN/MAIN/NEWMOJIU.PSR", Pages(2, 0x40));
  shelltest::Diagnostics d;
  // The load has to come before the upload, which takes its pages from what was loaded.
  RunTask([] {
    files_common_load();
    stage_vram_upload();
    gtask_wait(100000);
  }, 20);
  // Multiplying by 0x101 repeats the byte in both halves: page 1 of seed 0x10 reads 0x1111.
  for (int p = 0; p < kStagePages; ++p) EXPECT_EQ(At(int16_t(kStagePageX[p] + 5), 300), 0x101 * (0x10 + p)) << p;
  ASSERT_TRUE(sprite_banks.grid_ok[0]);
  const GridBank* bank = grid_bank(3);
  ASSERT_NE(bank, nullptr) << "sprite bank 3 takes grid bank 0";
  // Kept to show after the second upload that grid bank 0 still points to the first set.
  const uint8_t* first = bank->items;
  // Items and masks are counted for the whole table, 41 items with 9 masks each making 369,
  // although only one item is filled in. The cell count follows the mask bits that are set.
  EXPECT_EQ(bank->item_count, 41u);
  EXPECT_EQ(bank->mask_count, 369u);
  EXPECT_EQ(bank->cell_count, 1u);
  EXPECT_EQ(bg_view.layer_order, 0x3210) << "the background reset";
  // The second set: only the pages the file holds whole; grid bank 0 stays.
  RunTask([] {
    files_letters_load();
    stage_vram_upload_b();
    gtask_wait(100000);
  }, 20);
  EXPECT_EQ(At(int16_t(kStagePageX[0] + 5), 300), 0x4040);
  EXPECT_EQ(At(int16_t(kStagePageX[1] + 5), 300), 0x4141);
  // The second file holds two pages, so the third place keeps the first set's page: 0x10 + 2 gives
  // 0x1212.
  EXPECT_EQ(At(int16_t(kStagePageX[2] + 5), 300), 0x1212) << "the short file's third page is not there";
  EXPECT_TRUE(d.Contains("2 of its 3 image pages"));
  EXPECT_EQ(grid_bank(0)->items, first);
}

}  // namespace
