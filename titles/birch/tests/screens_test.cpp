// The picture: the layer drawers on a log of the cells they hand the display
// layer, the object table builder, the background builders and the text
// layer's printers, each on fixtures of the test's own.
#include <gtest/gtest.h>

#include <algorithm>

#include "titles/birch/board/layer_drawers.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

// ---- The layer drawers ----------------------------------------------------------------------

struct Cell {
  int32_t x, y, w, h, u, v;
  uint32_t flip;
  int32_t page;
  int32_t palette;  // bank x 32 + palette, or an overlay's key
};
std::vector<Cell> g_cells;
int32_t g_page = -1, g_palette = -1;
TilePage g_pages[128];

void LogPage(const TilePage* page) { g_page = int32_t(page - g_pages); }
void LogPalette(int32_t bank, int32_t palette) { g_palette = bank * 32 + palette; }
void LogColours(const uint16_t*, int32_t key) { g_palette = key; }
void LogCell(int32_t x, int32_t y, int32_t w, int32_t h, int32_t u, int32_t v, uint32_t flip) {
  g_cells.push_back({x, y, w, h, u, v, flip, g_page, g_palette});
}
const BirchCellSink kLogCells = {LogPage, LogPalette, LogColours, LogCell};

// A board whose maps are blank, with its registers as a frame shows them.
void FreshVideo(uint16_t layer_control) {
  FreshBoard();
  board_glue_reset();
  board_set_blank_tiles(kBlank1, kBlank2, kBlank3);
  ScrollPages = ObjectPages = {g_pages, 128};
  cpu.a1 = BirchImageAddr(kScroll1Map);
  cpu.d0 = kBlank1;
  birch_fill_map();
  birch_clear_scroll2();
  birch_clear_scroll3();
  for (uint32_t k = 0; k < 3; ++k) wr32(BirchIoAddr(kIoScroll1Base + 4 * k), BirchImageAddr(kScroll1Map + 0x4000 * k));
  wr32(BirchIoAddr(kIoObjectBase), BirchImageAddr(kObjectTable0));
  wr16(BirchIoAddr(kIoLayerControl), layer_control);
  // The views' top left on map column 0, row 0 of layers 2 and 3 and on
  // column 8, row 2 of the text layer.
  wr16(BirchIoAddr(kIoScroll2X), uint32_t(-64));
  wr16(BirchIoAddr(kIoScroll3X), uint32_t(-64));
  wr16(BirchIoAddr(kIoScroll2X + 2), uint32_t(-16));
  wr16(BirchIoAddr(kIoScroll3X + 2), uint32_t(-16));
  g_cells.clear();
  birch_set_cell_sink(&kLogCells);
}

// The layers of a frame as board_render_frame calls them. The zeroed
// entries of the object table each draw tile 0 at (-64, -16), off the
// picture; `all` keeps them in the log.
void DrawLayers(bool all = false) {
  birch_board_reset_sprite_list();
  const uint32_t lc = rd16(BirchIoAddr(kIoLayerControl));
  const LayerRoutine drawers[4] = {birch_board_draw_objects, birch_board_draw_scroll1, birch_board_draw_scroll2,
                                   birch_board_draw_scroll3};
  for (int32_t p = 0; p < 4; ++p) drawers[(lc >> (6 + 2 * p)) & 3](p);
  if (!all) std::erase_if(g_cells, [](const Cell& c) { return c.x == -64 && c.y == -16 && c.w == 16; });
}

void PutCell(uint32_t map, uint32_t offset, uint32_t code, uint32_t attribute) {
  wr16(BirchImageAddr(map + offset), code);
  wr16(BirchImageAddr(map + offset + 2), attribute);
}

TEST(BirchVideo, TheResetLayerControlShowsOnlyTheTextLayerWithTheOverlayOnScrollTwo) {
  FreshVideo(0x12E0);
  PutCell(kScroll1Map, 8 * 128 + 2 * 4, 0x8841, 16);  // the text layer's top-left cell
  PutCell(kScroll2Map, 0, 0x4C05, 0);
  PutCell(kScroll3Map, 0, 0x1A05, 0);
  DrawLayers();
  // Order fields 1, 0, 2, 3 from bits 12-13 down: the overlay takes the
  // layer in position 2, just behind the objects.
  EXPECT_EQ(birch_overlay.position, 2);
  ASSERT_EQ(g_cells.size(), 1u);
  EXPECT_EQ(g_cells[0].w, 8);
  EXPECT_EQ(g_cells[0].x, 0);
  EXPECT_EQ(g_cells[0].y, 0);
  EXPECT_EQ(g_cells[0].page, 0x8841 / 512);
  EXPECT_EQ(g_cells[0].palette, 32 + 16);
  // The game's value has the same order with all three layers on.
  FreshVideo(0x12F2);
  PutCell(kScroll2Map, 0, 0x4C05, 0);
  PutCell(kScroll3Map, 0, 0x1A05, 0);
  DrawLayers();
  EXPECT_EQ(birch_overlay.position, 2);
  ASSERT_EQ(g_cells.size(), 2u);
  EXPECT_EQ(g_cells[0].w, 32);  // scroll 3 at the back, then scroll 2
  EXPECT_EQ(g_cells[1].w, 16);
}

TEST(BirchVideo, ABlankScrollTwoCellIsDrawnWhenItsMaskHasBit15) {
  FreshVideo(0x12D0);  // scroll 2 alone
  wr16(BirchIoAddr(kIoPriorityMasks + 2), 0x8000);
  PutCell(kScroll2Map, 0, kBlank2, 0x80);      // mask group 1
  PutCell(kScroll2Map, 64, kBlank2, 0x00);     // group 0, mask 0: skipped
  PutCell(kScroll2Map, 128, 0x4C07, 0x80 | 3); // a tile of group 1
  DrawLayers();
  ASSERT_EQ(g_cells.size(), 4u);
  EXPECT_EQ(g_cells[0].x, 0);
  EXPECT_EQ(g_cells[0].page, kBlank2 / 256);
  EXPECT_EQ(g_cells[1].x, 32);
  // Scroll 2 is the overlay's layer: both cells went into its list, and the
  // list is drawn again above the objects with its group's kept colours.
  EXPECT_EQ(birch_overlay.count, 2);
  EXPECT_EQ(birch_overlay.tile_size, 1);
  EXPECT_EQ(g_cells[2].x, 0);
  EXPECT_EQ(g_cells[3].x, 32);
  EXPECT_EQ(g_cells[3].palette, 0x1000 + 32 + 3);
}

TEST(BirchVideo, ObjectBlocksExpandIntoCellsAndFlipByColumns) {
  for (bool flip : {false, true}) {
    FreshVideo(0x12E0);
    // One entry: x 100, y 50, code page 3 column 2 row 1, 16 cells across.
    const uint32_t e = BirchImageAddr(kObjectTable0);
    wr16(e, 100);
    wr16(e + 2, 50);
    wr16(e + 4, 0x0312);
    wr16(e + 6, 0x0F00 | (flip ? 0x20 : 0) | 4);
    DrawLayers(true);
    // The other 255 zeroed entries draw tile 0 at (-64, -16), off the
    // picture.
    std::vector<Cell> block;
    for (const Cell& c : g_cells) {
      if (c.x == -64 && c.y == -16) EXPECT_EQ(c.page, 0);
      else block.push_back(c);
    }
    ASSERT_EQ(block.size(), 16u) << flip;
    std::sort(block.begin(), block.end(), [](const Cell& a, const Cell& b) { return a.x < b.x; });
    EXPECT_EQ(block.front().x, 100 - 64);
    EXPECT_EQ(block.back().x, 100 - 64 + 15 * 16);
    EXPECT_EQ(block.front().y, 50 - 16);
    EXPECT_EQ(block.front().palette, 4);
    // Flipped, the leftmost cell shows the block's last column.
    EXPECT_EQ(block.front().u, flip ? (2 + 15) * 16 % 256 : 2 * 16) << flip;
    EXPECT_EQ(block.front().flip, flip ? 1u : 0u);
  }
}

TEST(BirchVideo, RowScrollDrawsStripsOfLinesWithTheSameShift) {
  FreshVideo(0x12D1);  // scroll 2 with row scroll
  PutCell(kScroll2Map, 0, 0x4C09, 0);
  const int16_t shifts[16] = {3, 3, 7, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  for (uint32_t m = 0; m < 16; ++m) wr16(BirchImageAddr(kRowScroll + 2 * (16 + m)), uint16_t(shifts[m]));
  DrawLayers();
  ASSERT_EQ(g_cells.size(), 3u);
  EXPECT_EQ(g_cells[0].y, 0);
  EXPECT_EQ(g_cells[0].h, 2);
  EXPECT_EQ(g_cells[0].x, -3);
  EXPECT_EQ(g_cells[1].y, 2);
  EXPECT_EQ(g_cells[1].h, 1);
  EXPECT_EQ(g_cells[1].x, -7);
  EXPECT_EQ(g_cells[1].v, (0x09 & 0xF0) + 2);
  EXPECT_EQ(g_cells[2].y, 3);
  EXPECT_EQ(g_cells[2].h, 13);
}

// ---- The object table builder --------------------------------------------------------------

// Frames whose tile codes count up from 0x0100, and part lists of the
// test's own: 0 one step of 16 pixels right a part; 1 a block's offset.
uint16_t g_frame_words[300];
int16_t g_steps[520] = {-8, 16};
const int16_t kBlockOffset[2] = {-24, 64};
const int16_t* const kLists[2] = {g_steps, kBlockOffset};

struct StepsInit {
  StepsInit() {
    for (int i = 2; i < 520; i += 2) g_steps[i] = 16, g_steps[i + 1] = 0;
    for (int i = 0; i < 293; ++i) g_frame_words[7 + i] = uint16_t(0x0100 + i);
  }
} g_steps_init;

uint32_t Object(int n) { return A5(kPoolA + uint32_t(n) * kObjectBytes); }

void Place(int n, int16_t x, int16_t z, uint8_t parts, uint16_t attribute, uint32_t list = 0, uint8_t shadow = 0) {
  const uint32_t o = Object(n);
  wr8(o + kObjActive, 1);
  wr8(o + kObjVisible, 1);
  wr16(o + kObjX, uint16_t(x));
  wr16(o + kObjZ, uint16_t(z));
  wr8(o + kObjParts, parts);
  wr16(o + kObjAttribute, attribute);
  wr16(o + kObjPartList, 4 * list);
  wr32(o + kObjFrame, Addr(g_frame_words));
  wr8(o + kObjShadow, shadow);
  cpu.a0 = o;
  birch_obj_link_display3();
}

// The built table's entries up to the first empty one.
std::vector<std::array<uint16_t, 4>> Entries() {
  std::vector<std::array<uint16_t, 4>> out;
  for (uint32_t e = birch_sys.shown_table; rd16(e + 4) != 0 || rd16(e) != 0; e += 8)
    out.push_back({uint16_t(rd16(e)), uint16_t(rd16(e + 2)), uint16_t(rd16(e + 4)), uint16_t(rd16(e + 6))});
  return out;
}

void FreshBuilder() {
  FreshBoard();
  birch_obj_pools_init();
  birch_part_lists = {kLists, 2};
}

TEST(BirchObjectTable, AnEmptyListClearsTheWholeAreaAndStillFlipsTheTables) {
  FreshBuilder();
  std::memset(BirchWorkRam + kObjectTable2, 0x77, 0x4000);
  birch_obj_table_build();
  EXPECT_EQ(birch_sys.shown_table, BirchImageAddr(kObjectTable2));
  for (uint32_t i = 0; i < 0x4000; ++i) ASSERT_EQ(BirchWorkRam[kObjectTable2 + i], 0) << i;
  birch_obj_table_build();
  EXPECT_EQ(birch_sys.shown_table, BirchImageAddr(kObjectTable0));
  birch_part_lists = {kBirchPartListTable, kBirchPartListCount};
}

TEST(BirchObjectTable, AnObjectThatDoesNotFitIsSkippedWholeAndALaterSmallerOneFits) {
  FreshBuilder();
  Place(0, 0, 10, 250, 0);
  Place(1, 0, 20, 10, 0);
  Place(2, 0, 30, 6, 0);
  birch_obj_table_build();
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 256u);
  EXPECT_EQ(entries[249][2], 0x0100 + 249);  // the first object's last part
  EXPECT_EQ(entries[250][2], 0x0100);        // the third object's first
  // The list is empty again.
  EXPECT_EQ(rd8(A5(kDisplayCount)), 0);
  EXPECT_EQ(rd16(A5(kDisplayTop)), BirchHandleOf(A5(obj::kDrawTop)));
  birch_part_lists = {kBirchPartListTable, kBirchPartListCount};
}

TEST(BirchObjectTable, PartsStepFromTheFirstAndAFlippedBlockMovesLeftByItsWidth) {
  FreshBuilder();
  wr16(A5(kCameraX), 10);
  Place(0, 100, 40, 3, 0x0005);              // three parts, 16 pixels apart
  Place(1, 200, 40, 1, 0x3325, 1);           // a flipped block 4 cells wide
  birch_obj_table_build();
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 4u);
  // Equal depths: the entry read later (added earlier) comes first.
  EXPECT_EQ(entries[0][0], 100 - 10 - 8 + 64);
  EXPECT_EQ(entries[1][0], 100 - 10 - 8 + 64 + 16);
  EXPECT_EQ(entries[2][0], 100 - 10 - 8 + 64 + 32);
  EXPECT_EQ(entries[0][1], 256 - (40 + 16));
  EXPECT_EQ(entries[3][0], uint16_t(200 - 10 + 24 + 48 - 48));
  EXPECT_EQ(entries[3][3], 0x3325);
  birch_part_lists = {kBirchPartListTable, kBirchPartListCount};
}

TEST(BirchObjectTable, DepthSortPutsTheNearestFirstAndEqualKeysTheLaterEntryFirst) {
  FreshBuilder();
  Place(0, 0, 30, 1, 0);
  Place(1, 16, 10, 1, 0);
  Place(2, 32, 10, 1, 0);
  birch_obj_table_build();
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 3u);
  // Read order 2, 1, 0 (the most recent first); keys 10, 10, 30.
  EXPECT_EQ(entries[0][0], 16 - 8 + 64);
  EXPECT_EQ(entries[1][0], 32 - 8 + 64);
  EXPECT_EQ(entries[2][0], 0 - 8 + 64);
  birch_part_lists = {kBirchPartListTable, kBirchPartListCount};
}

TEST(BirchObjectTable, AShadowOfType9NeedsTwelveFreeEntries) {
  for (uint8_t parts : {244, 245}) {
    FreshBuilder();
    Place(0, 0, 40, parts, 0, 0, 9);
    birch_obj_table_build();
    EXPECT_EQ(Entries().size(), parts == 244 ? 256u : 245u) << int(parts);
  }
  // Its twelve cells: six columns 16 apart from x0 -48, two rows.
  FreshBuilder();
  Place(0, 100, 40, 1, 0, 0, 9);
  birch_obj_table_build();
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 13u);
  EXPECT_EQ(entries[1][0], 100 - 48 + 64);
  EXPECT_EQ(entries[1][1], 256 - (40 + 28));
  EXPECT_EQ(entries[2][1], 256 - (40 + 28) + 16);
  EXPECT_EQ(entries[1][2], 0x1FA8);
  EXPECT_EQ(entries[12][0], 100 - 48 + 64 + 80);
  EXPECT_EQ(entries[12][3], 0x21);
  birch_part_lists = {kBirchPartListTable, kBirchPartListCount};
}

TEST(BirchObjectTable, TheShadowTable) {
  struct Row {
    uint8_t type;
    size_t entries;
    int x0, k;
    uint16_t first_tile, last_tile, last_attribute;
  };
  const Row rows[] = {{0, 0, 0, 0, 0, 0, 0},          {1, 2, -16, 12, 0x1FE6, 0x1FE6, 0x21},
                      {2, 1, -8, 16, 0x1FE8, 0x1FE8, 1}, {3, 1, -8, 16, 0x1FF8, 0x1FF8, 1},
                      {4, 3, -24, 12, 0x1FE6, 0x1FE6, 0x21}, {5, 4, -32, 12, 0x1FE6, 0x1FE6, 0x21},
                      {6, 4, -16, 28, 0x1FA8, 0x1FB8, 0x21}, {7, 6, -24, 28, 0x1FA8, 0x1FB8, 0x21},
                      {8, 3, -24, 12, 0x35BD, 0x35BF, 1},  {9, 12, -48, 28, 0x1FA8, 0x1FB8, 0x21}};
  for (const Row& r : rows) {
    FreshBuilder();
    Place(0, 100, 40, 1, 0, 0, r.type);
    birch_obj_table_build();
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 1 + r.entries) << int(r.type);
    if (r.entries == 0) continue;
    EXPECT_EQ(entries[1][0], uint16_t(100 + 64 + r.x0)) << int(r.type);
    EXPECT_EQ(entries[1][1], uint16_t(256 - (40 + r.k))) << int(r.type);
    EXPECT_EQ(entries[1][2], r.first_tile) << int(r.type);
    EXPECT_EQ(entries.back()[2], r.last_tile) << int(r.type);
    EXPECT_EQ(entries.back()[3], r.last_attribute) << int(r.type);
  }
  birch_part_lists = {kBirchPartListTable, kBirchPartListCount};
}

// ---- The background builders ---------------------------------------------------------------

TEST(BirchBuilders, AColumnComesFromTheListsBlockAtItsPosition) {
  FreshBoard();
  static const uint8_t kList[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  const uint32_t record = A5(kScroll2Builder);
  wr32(record + kBuilderList, Addr(kList));
  wr16(record + kBuilderX, 0x1F0);
  cpu.a5 = BirchA5();
  cpu.a2 = BirchImageAddr(kScroll2Map);
  birch_scroll2_build_column();
  // List entry 1, column 15, into block 1 of the destination.
  const uint32_t dest = BirchImageAddr(kScroll2Map + 1024 + 15 * 64);
  for (uint32_t i = 0; i < 16; ++i) {
    EXPECT_EQ(rd16(dest + 4 * i), kBirchScroll2Blocks[1][(15 * 16 + i) * 2] + kBlank2) << i;
    EXPECT_EQ(rd16(dest + 4 * i + 2), kBirchScroll2Blocks[1][(15 * 16 + i) * 2 + 1]) << i;
  }
  // 512 pixels of scroll 3 leave X 512 on, so a second build goes on.
  const uint32_t record3 = A5(kScroll3Builder);
  wr32(record3 + kBuilderList, Addr(kList));
  wr16(record3 + kBuilderX, 0);
  cpu.a2 = BirchImageAddr(kScroll3Map);
  birch_scroll3_build_columns();
  EXPECT_EQ(rd16(record3 + kBuilderX), 512u);
  birch_scroll3_build_columns();
  EXPECT_EQ(rd16(record3 + kBuilderX), 1024u);
  EXPECT_EQ(rd16(BirchImageAddr(kScroll3Map + 3 * 256)), kBirchScroll3Blocks[3][0] + kBlank3);
}

// ---- The text layer ------------------------------------------------------------------------

// Small messages: 0 a record emptied by '/' at once, then one at (10, 4);
// 1 "_`a" at (12, 5); big 0 two characters then a second record.
const uint8_t kSmall0[] = {9, 3, 7, '/', 10, 4, 8, 'A', 'B', 0};
const uint8_t kSmall1[] = {12, 5, 9, '_', '`', 'a', 0};
const uint16_t kBig0[] = {20 | 6 << 8, 17, 0x210, 0x212, 0x8000, 30 | 8 << 8, 18, 0x214, 0};
const uint8_t* kSmallTable[119];
const uint16_t* kBigTable[112];

uint32_t CellAt(uint32_t column, uint32_t row) { return BirchImageAddr(kScroll1Map + column * 128 + row * 4); }

void FreshText() {
  FreshBoard();
  cpu.a1 = BirchImageAddr(kScroll1Map);
  cpu.d0 = kBlank1;
  birch_fill_map();
  for (auto& m : kSmallTable) m = kSmall0;
  for (auto& m : kBigTable) m = kBig0;
  kSmallTable[1] = kSmall1;
  birch_text_tables = {kSmallTable, kBigTable};
}

TEST(BirchText, RecordsCharactersAndErasing) {
  FreshText();
  birch_print(0);
  // The '/' right after the first head gives an empty record.
  EXPECT_EQ(rd16(CellAt(9, 3)), kBlank1);
  EXPECT_EQ(rd16(CellAt(10, 4)), 0x8841u);
  EXPECT_EQ(rd16(CellAt(10, 4) + 2), 8u);
  EXPECT_EQ(rd16(CellAt(11, 4)), 0x8842u);
  birch_print(1);
  EXPECT_EQ(rd16(CellAt(12, 5)), 0x885Fu);
  EXPECT_EQ(rd16(CellAt(13, 5)), 0x885Fu);
  EXPECT_EQ(rd16(CellAt(14, 5)), 0x8860u);
  // 0x80 + n erases message n.
  birch_print(0x81);
  EXPECT_EQ(rd16(CellAt(12, 5)), 0x1DA7u);
  EXPECT_EQ(rd16(CellAt(14, 5) + 2), 9u);
  EXPECT_EQ(rd16(CellAt(10, 4)), 0x8841u);
  birch_text_tables = {kBirchTextTable, kBirchBigTextTable};
}

// The panel prompt ("PRESS START", the game's message 2 at column 43 of
// row 29) blinks with bit 4 of the frame counter: drawn while it is set,
// erased while it is clear.
TEST(BirchText, ThePanelPromptBlinksWithBit4OfTheFrameCounter) {
  FreshBoard();
  birch_text_tables = {kBirchTextTable, kBirchBigTextTable};
  for (const uint8_t frame : {uint8_t(0x10), uint8_t(0x0F), uint8_t(0x3F), uint8_t(0x20), uint8_t(0x1F)}) {
    wr8(A5(kGameFrameCounter), frame);
    birch_prompt_blink();
    EXPECT_EQ(rd16(CellAt(43, 29)) == 0x8800u + 'P', (frame & 0x10) != 0) << int(frame);
    EXPECT_EQ(rd16(CellAt(53, 29)) == 0x8800u + 'T', (frame & 0x10) != 0) << int(frame);
  }
}

TEST(BirchText, BigCharactersAre2By2BlocksAndEraseToBlanks) {
  FreshText();
  birch_print_big(0);
  EXPECT_EQ(rd16(CellAt(20, 6)), 0x8A10u);
  EXPECT_EQ(rd16(CellAt(21, 6)), 0x8A11u);
  EXPECT_EQ(rd16(CellAt(20, 7)), 0x8A20u);
  EXPECT_EQ(rd16(CellAt(21, 7)), 0x8A21u);
  EXPECT_EQ(rd16(CellAt(22, 6)), 0x8A12u);
  EXPECT_EQ(rd16(CellAt(30, 8)), 0x8A14u);
  EXPECT_EQ(rd16(CellAt(30, 8) + 2), 18u);
  birch_print_big(0x80);
  for (auto [c, r] : {std::pair{20u, 6u}, {21u, 7u}, {23u, 7u}, {31u, 9u}}) EXPECT_EQ(rd16(CellAt(c, r)), kBlank1);
  EXPECT_EQ(rd16(CellAt(20, 6) + 2), 17u);
  birch_text_tables = {kBirchTextTable, kBirchBigTextTable};
}

TEST(BirchText, ClearingTheTextAreaLeavesItsEdgesAlone) {
  FreshText();
  for (uint32_t c = 0; c < 64; ++c)
    for (uint32_t r = 0; r < 32; ++r) wr16(CellAt(c, r), 0x8841);
  birch_clear_scroll1();
  for (uint32_t c = 0; c < 64; ++c)
    for (uint32_t r = 0; r < 32; ++r) {
      const bool inside = c >= 8 && c <= 55 && r >= 1 && r <= 30;
      ASSERT_EQ(rd16(CellAt(c, r)), inside ? kBlank1 : 0x8841u) << c << " " << r;
    }
  birch_text_tables = {kBirchTextTable, kBirchBigTextTable};
}

}  // namespace
