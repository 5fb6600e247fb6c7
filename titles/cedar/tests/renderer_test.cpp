// CEDAR's sprite-table and scroll-layer renderer: the packets it links for
// the sprites and the three layers, their ordering-table entries, texture
// pages and CLUTs, the borders and the bar, the palettes it converts and
// loads, and pictures of whole frames on coordinate-coded pages.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "golden.h"
#include "portlayer/display.h"
#include "portlayer/ot_draw.h"
#include "portlayer/tests/port_support.h"
#include "portlayer/vram.h"
#include "shell/tests/support.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/renderer.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

// The packets linked into each entry of the current table, in draw order.
struct Linked {
  int32_t entry;
  // Points at the packet where the renderer built it, not at a copy, so a list is to be read
  // before the next Frame links new packets.
  const PrimHead* packet;
};
// Walks the table from its highest entry down to 0, the order of drawing, so the back of the list
// lies on top in the picture. Tests that read front() or back() depend on this.
std::vector<Linked> Packets() {
  CedarDrawBuffer& b = cedar_current_draw_buffer();
  const uint32_t first = pf::Addr32(b.entries), last = pf::Addr32(b.entries + kCedarOtEntries - 1);
  std::vector<Linked> out;
  for (int32_t e = kCedarOtEntries - 1; e >= 0; --e) {
    // An entry's chain ends at a zero link or at one that leads back into the table itself.
    // Without the range test, the next entry would be read as a packet and its contents listed.
    for (uint32_t at = b.entries[e]; at != 0 && (at < first || at > last);) {
      const auto* h = pf::FromAddr32<const PrimHead>(at);
      out.push_back({e, h});
      at = h->link.raw();
    }
  }
  return out;
}

// The packets of one kind (code without its flag bits).
std::vector<Linked> Of(uint8_t code) {
  std::vector<Linked> out;
  for (const Linked& l : Packets()) {
    // Sprites, layer 1 and layer 3 share kPrimSprt, so a test that counts that kind has to keep
    // the other two empty or add them in.
    if ((l.packet->code & 0xfc) == code) out.push_back(l);
  }
  return out;
}

// The draw-mode packet drawn just before a packet.
const PrimDrawMode* ModeBefore(const PrimHead* packet) {
  // Looks one place back in draw order, across entries if need be. The cast takes that neighbour
  // to be a draw mode, so it suits packets that have theirs linked directly ahead; a packet that
  // comes first or is not linked gives null.
  const std::vector<Linked> all = Packets();
  for (size_t i = 1; i < all.size(); ++i) {
    if (all[i].packet == packet) return reinterpret_cast<const PrimDrawMode*>(all[i - 1].packet);
  }
  return nullptr;
}

// The same place as the 0x1d00 that Prepare writes to the sprite base register: the registers hold
// the image offset shifted right by 8.
uint32_t Sprites() { return cedar_image_addr(0x1d0000); }
// An entry is four 16-bit words, 8 bytes in all. Positions are raw table values: x 164 comes out
// at 100 on the screen, 64 less.
void SpriteEntry(int i, uint16_t x, uint16_t y, uint16_t code, uint16_t attr) {
  const uint32_t e = Sprites() + 8 * uint32_t(i);
  wr16(e, x), wr16(e + 2, y), wr16(e + 4, code), wr16(e + 6, attr);
}
// The offset is in bytes, 4 to a cell, and runs down a column first: offset 3 * 4 is column 0, row
// 3.
void Cell(uint32_t map, uint32_t offset, uint16_t code, uint16_t attr) {
  wr16(cedar_image_addr(map) + offset, code);
  wr16(cedar_image_addr(map) + offset + 2, attr);
}

// The maps lie 0x4000 bytes apart, so a loop that fills one up to 0x4000 stops just where the next
// begins; after the third comes the palette memory at 0x1f4000.
constexpr uint32_t kMap1 = 0x1e8000, kMap2 = 0x1ec000, kMap3 = 0x1f0000;

class CedarRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    porttest::ResetPort();
    Prepare();
  }
  // The machine, the packets and the registers of a frame with empty maps.
  static void Prepare() {
    // The reset comes first, as the buffers and registers set below are part of the state the
    // tests start from. The port is left alone, which lets the picture test call Prepare once per
    // scene inside a running port.
    cedartest::ResetMachine();
    cedar_draw_buffers_init();
    cedar_prim_bufs_init();
    wr16(cedar_io(kIoSpriteBase), 0x1d00);
    wr16(cedar_io(kIoMapBase1), uint32_t(kMap1 >> 8));
    wr16(cedar_io(kIoMapBase2), uint32_t(kMap2 >> 8));
    wr16(cedar_io(kIoMapBase3), uint32_t(kMap3 >> 8));
    // Layers 1-3 on, scroll 0 on every layer (the registers are + 64).
    Control(0x1000 | 0x0200 | 0x00c0 | 0xe);
    // 0xffc0 is -64 in 16 bits, so adding 64 gives scroll 0; by the same sum 0xffc3 is a scroll of
    // 3.
    for (uint32_t x : {kIoScroll1X, kIoScroll2X, kIoScroll3X}) wr16(cedar_io(x), 0xffc0);
    // 0x4820 is a code layer 1 skips, so the filled map adds nothing to the kPrimSprt counts.
    for (uint32_t at = 0; at < 0x4000; at += 4) Cell(kMap1, at, 0x4820, 0);
  }
  static void Control(uint16_t c) { wr16(cedar_io(kIoLayerControl), c); }
  static void Frame() {
    // The swap comes before the drawing, so after Frame the current buffer is still the one just
    // filled, and Packets reads it.
    cedar_swap_draw_buffers();
    cedar_draw_sprite_table();
  }
};

TEST_F(CedarRenderer, SpritesOfCodeZeroAreNotDrawnAndLowOnesWrapUpwards) {
  SpriteEntry(0, 100, 50, 0, 0);
  SpriteEntry(1, 164, 300, 0x12, 0x0000);
  SpriteEntry(2, 64, 255, 0x13, 0x0000);
  Frame();
  const std::vector<Linked> sprites = Of(kPrimSprt);
  ASSERT_EQ(sprites.size(), 2u);
  // Entry 0 of the table is linked first: drawn last, on top.
  const auto* top = reinterpret_cast<const PrimSprt*>(sprites.back().packet);
  EXPECT_EQ(top->x, 100);
  // The table's 300 becomes 300 - 512 = -212, while 255 below stays as it is.
  EXPECT_EQ(top->y, -212);
  const auto* low = reinterpret_cast<const PrimSprt*>(sprites.front().packet);
  EXPECT_EQ(low->x, 0);
  EXPECT_EQ(low->y, 255);
}

TEST_F(CedarRenderer, EveryFrameDrawsIntoBufferOneAsTheFieldQueryAnswersZero) {
  // Three swaps in a row: if the buffers took turns, at least one of these frames would land in
  // buffer 0.
  for (int frame = 0; frame < 3; ++frame) {
    cedar_overlay_flag = frame;  // with the overlay, the work area follows the buffer
    Frame();
    EXPECT_EQ(&cedar_current_draw_buffer(), &cedar_draw_buffers[1]);
  }
  EXPECT_EQ(gfx_get_work_base(), cedar_image() + 0x1b7000);
}

// Each two-bit field names what goes at its entry: 0 the sprites, 1 to 3 that layer. If a number
// stands in two fields the front one wins, as in the fourth case, where layer 1 is named for
// entries 3 and 5 and gets 3.
TEST_F(CedarRenderer, TheLayerControlWordOrdersTheSpritesAndLayers) {
  struct Case {
    uint16_t fields;  // bits 6-13
    int32_t sprites, layer1, layer2, layer3;
  };
  // Fields front to back: bits 12-13 entry 3, 10-11 entry 5, 8-9 entry 7, 6-7 entry 9.
  const Case cases[] = {
      {1 << 12 | 0 << 10 | 2 << 8 | 3 << 6, 5, 3, 7, 9},
      {0 << 12 | 1 << 10 | 2 << 8 | 3 << 6, 3, 5, 7, 9},
      {3 << 12 | 2 << 10 | 1 << 8 | 0 << 6, 9, 7, 5, 3},
      {1 << 12 | 1 << 10 | 2 << 8 | 2 << 6, 11, 3, 7, 11},  // no field of 0 or 3: entry 11
      {0 << 12 | 0 << 10 | 0 << 8 | 0 << 6, 3, 11, 11, 11},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cedar_layer_entry(c.fields, 0), c.sprites) << std::hex << c.fields;
    EXPECT_EQ(cedar_layer_entry(c.fields, 1), c.layer1) << std::hex << c.fields;
    EXPECT_EQ(cedar_layer_entry(c.fields, 2), c.layer2) << std::hex << c.fields;
    EXPECT_EQ(cedar_layer_entry(c.fields, 3), c.layer3) << std::hex << c.fields;
  }
  // And a frame puts them there.
  Control(uint16_t(cases[3].fields | 0xe));
  SpriteEntry(0, 100, 50, 0x12, 0);
  Cell(kMap1, 0, 0x4841, 0);
  Cell(kMap2, 0, 0x0c01, 0);
  Cell(kMap3, 0, 0x0381, 0);
  Frame();
  EXPECT_EQ(Of(kPrimSprt16).front().entry, 7);
  std::map<int32_t, int> free_size;  // sprites, layer 1 and layer 3 share the packet
  for (const Linked& l : Of(kPrimSprt)) ++free_size[l.entry];
  // The one at entry 3 is layer 1's cell. The sprite and the layer 3 cell, named in no field, make
  // the two at 11.
  EXPECT_EQ(free_size, (std::map<int32_t, int>{{3, 1}, {11, 2}}));
}

TEST_F(CedarRenderer, EachKindFindsItsTexturePageAndAttributesTurnTheTexture) {
  struct Case {
    const char* kind;
    int32_t (*page)(uint16_t);
    uint16_t code;
    int32_t t;
  };
  // The expected pages fit 6 plus the code shifted right, plus 16 for the bit just below a tile's
  // page pair, cut to five bits. Sprites and layer 2 shift by 9 and test bit 8, 8 x 8 codes shift
  // by 11 and test bit 9, layer 3 shifts by 7 and tests bit 6. So sprite code 0x3300 gives 6 + 25
  // + 16 = 47, which is 15 after the cut.
  const Case cases[] = {
      {"sprite", cedar_tpage_sprite, 0x0000, 6},     {"sprite", cedar_tpage_sprite, 0x0100, 22},
      {"sprite", cedar_tpage_sprite, 0x0c00, 12},    {"sprite", cedar_tpage_sprite, 0x3300, 15},  // 47 AND 31
      {"8 x 8", cedar_tpage_8x8, 0x4841, 15},        {"8 x 8", cedar_tpage_8x8, 0x0200, 22},
      {"8 x 8", cedar_tpage_8x8, 0x05ff, 6},          {"8 x 8", cedar_tpage_8x8, 0x03ff, 22},        {"8 x 8", cedar_tpage_8x8, 0x1000, 8},
      {"layer 2", cedar_tpage_layer2, 0x0c01, 12},   {"layer 2", cedar_tpage_layer2, 0x0d01, 28},
      {"layer 2", cedar_tpage_layer2, 0x00ff, 6},    {"layer 3", cedar_tpage_layer3, 0x0381, 13},
      {"layer 3", cedar_tpage_layer3, 0x0040, 22},   {"layer 3", cedar_tpage_layer3, 0x003f, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(c.page(c.code), c.t) << c.kind << " " << std::hex << c.code;
  // The page word: column (t AND 15) x 64, row 256 for bit 4.
  EXPECT_EQ(cedar_tpage_word(15), gpu_get_tpage(0, 0, 960, 0));
  EXPECT_EQ(cedar_tpage_word(22), gpu_get_tpage(0, 0, 384, 256));

  // Sprites: 16-pixel sizes and the 8 x 8 form, u and v turned by bits 6, 5.
  SpriteEntry(0, 64, 40, 0x0c23, 0x1105);            // 32 x 32, palette 5
  SpriteEntry(1, 64, 40, 0x0c23, 0x1105 | 0x60);     // the same, bits 5 and 6
  SpriteEntry(2, 64, 40, 0x4845, 0x0f03);            // 8 x 8
  Frame();
  std::vector<Linked> s = Of(kPrimSprt);
  ASSERT_EQ(s.size(), 3u);
  // Draw order is the reverse of table order, so s[2] is entry 0 and s[0] is entry 2.
  const auto* big = reinterpret_cast<const PrimSprt*>(s[2].packet);
  const auto* turned = reinterpret_cast<const PrimSprt*>(s[1].packet);
  const auto* small = reinterpret_cast<const PrimSprt*>(s[0].packet);
  EXPECT_EQ(big->w, 32);
  EXPECT_EQ(big->h, 32);
  EXPECT_EQ(big->u, 3 * 16);
  EXPECT_EQ(big->v, 0x20);
  // A CLUT's row is 480 plus the palette, here 5; its column is 960 for sprites, 976 for layer 1
  // and 992 for layer 2.
  EXPECT_EQ(big->clut, gpu_get_clut(960, 485));
  EXPECT_EQ(ModeBefore(s[2].packet)->tpage, cedar_tpage_word(12));
  // Turning moves the texture origin by 128 on both axes, here to (176, 160); position and size
  // are not involved.
  EXPECT_EQ(turned->u, 3 * 16 + 128);
  EXPECT_EQ(turned->v, 0x20 + 128);
  EXPECT_EQ(small->w, 8);
  EXPECT_EQ(small->y, 48);  // 8 lower
  EXPECT_EQ(small->u, 5 * 8);
  EXPECT_EQ(small->v, 0x40 / 2);
  EXPECT_EQ(small->clut, gpu_get_clut(960, 483));
  EXPECT_EQ(ModeBefore(s[0].packet)->tpage, cedar_tpage_word(15));
}

TEST_F(CedarRenderer, LayerOneSkipsItsEmptyCodesAndLayerTwoDrawsHalvesInFront) {
  // Layer 1: column 0 rows 2-4; code 0x4820 and 0x5000 are empty.
  Cell(kMap1, 2 * 4, 0x4820, 0);
  Cell(kMap1, 3 * 4, 0x4821, 0x20 | 2);  // 16 x 16
  Cell(kMap1, 4 * 4, 0x5000, 0);
  // Layer 2 (entry 7): a cell, one in front (bit 5), one in both (bit 6).
  Cell(kMap2, 0 * 4, 0x0c01, 0);
  Cell(kMap2, 1 * 4, 0x0c02, 0x20);
  Cell(kMap2, 2 * 4, 0x0c03, 0x40 | 4);
  Frame();
  const std::vector<Linked> text = Of(kPrimSprt);
  ASSERT_EQ(text.size(), 1u);
  const auto* cell = reinterpret_cast<const PrimSprt*>(text[0].packet);
  // Row 3 of 8-pixel rows. The attribute's bit 5 makes the cell 16 x 16 but leaves the row spacing
  // at 8.
  EXPECT_EQ(cell->y, 24);
  EXPECT_EQ(cell->w, 16);
  EXPECT_EQ(cell->u, 8);
  EXPECT_EQ(cell->v, 2 * 8);
  EXPECT_EQ(cell->clut, gpu_get_clut(976, 482));
  std::vector<std::pair<int32_t, int>> land;  // entry, tile (u / 16)
  for (const Linked& l : Of(kPrimSprt16)) {
    land.push_back({l.entry, reinterpret_cast<const PrimSprtFixed*>(l.packet)->u / 16});
  }
  // Entry 6 is drawn after 7 and so lies in front. Tile 2 has bit 5 and is found at 6 alone, tile
  // 3 has bit 6 and is found at both, tile 1 has neither and stays at 7. Within an entry the later
  // cell is drawn first.
  EXPECT_EQ(land, (std::vector<std::pair<int32_t, int>>{{7, 3}, {7, 1}, {6, 4}, {6, 2}}));
}

TEST_F(CedarRenderer, TheBordersAndTheBarAreBlackRectanglesInFront) {
  struct Case {
    int16_t ox, oy;
    std::vector<std::array<int16_t, 4>> borders;  // x, y, w, h
  };
  // The visible picture is rows 16 to 239, moved by the offset, and the borders cover the rest of
  // 384 x 256. With (5, -20) the picture ends at 220, leaving 36 rows below, its top edge is off
  // the screen so no upper border is made, and 5 columns open on the left.
  const Case cases[] = {
      {0, 0, {{0, 0, 384, 16}, {0, 240, 384, 16}}},
      {5, -20, {{0, 220, 384, 36}, {0, 0, 5, 256}}},
      {-3, 16, {{0, 0, 384, 32}, {381, 0, 3, 256}}},
  };
  for (const Case& c : cases) {
    cedar_display_offset_x = c.ox, cedar_display_offset_y = c.oy;
    Frame();
    std::vector<std::array<int16_t, 4>> got;
    for (const Linked& l : Of(kPrimTile)) {
      EXPECT_EQ(l.entry, 0);
      const auto* t = reinterpret_cast<const PrimTile*>(l.packet);
      EXPECT_EQ(t->head.r | t->head.g | t->head.b, 0);
      // Inserting at the front undoes the draw order, so the list compares in the order the
      // borders were linked.
      got.insert(got.begin(), {t->x, t->y, t->w, t->h});
    }
    EXPECT_EQ(got, c.borders) << c.ox << ", " << c.oy;
  }
  cedar_display_offset_x = cedar_display_offset_y = 0;
  cedar_bottom_mask_flag = 1;
  for (uint16_t control : {uint16_t(0x12ce), uint16_t(0x12cc)}) {  // layer 1 on, off
    Control(control);
    Frame();
    bool found = false;
    for (const Linked& l : Of(kPrimTile)) {
      const auto* t = reinterpret_cast<const PrimTile*>(l.packet);
      if (t->y != 208) continue;
      found = true;
      EXPECT_EQ(t->h, 48);
      // With layer 1 on, the bar shares that layer's entry, 3. With it off, the bar goes to 5,
      // which is the sprites' entry in both control words.
      EXPECT_EQ(l.entry, (control & 2) ? 3 : 5);
    }
    EXPECT_TRUE(found) << std::hex << control;
  }
}

TEST_F(CedarRenderer, PalettesConvertThroughTheBrightnessTableIntoTheClutArea) {
  // The table's rows 0, 10 and 15, as entered.
  const uint8_t row0[16] = {0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 8, 9, 9, 10};
  const uint8_t row15[16] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17};
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(kCedarBrightness[0][c], row0[c]);
    EXPECT_EQ(kCedarBrightness[10][c], c);
    EXPECT_EQ(kCedarBrightness[15][c], row15[c]);
  }
  // The top four bits choose the brightness row, then come red, green and blue. For 0xf0f4, row 15
  // turns 0, 15 and 4 into 0, 17 and 5, and red ends up in the lowest five bits.
  EXPECT_EQ(cedar_palette_colour(0xf0f4), 0 | 17 << 5 | 5 << 10);
  EXPECT_EQ(cedar_palette_colour(0x0fff), 10 | 10 << 5 | 10 << 10);
  // Group 2 (layer 2), palette 7: a black colour 0, colour 15 set.
  const uint32_t pal = cedar_image_addr(0x1f4000) + ((2 * 32 + 7) * 16) * 2;
  wr16(pal, 0x0000);
  wr16(pal + 2, 0xa123);
  wr16(pal + 30, 0xffff);
  cedar_palette_upload();
  // The source keeps the 32 palettes of a group together. The converted copy puts the four groups
  // side by side in rows of 64 colours, one row per palette, which is the layout of the CLUT area.
  const uint32_t converted = cedar_image_addr(0x1f5000) + (7 * 64 + 2 * 16) * 2;
  // A texel of value 0 is not drawn by the GPU, so a black colour has to become 0x8000 to show as
  // black. Colour 15 goes the other way: it is forced to 0, whatever its value, and is the
  // transparent one.
  EXPECT_EQ(rd16(converted), 0x8000);
  EXPECT_EQ(rd16(converted + 2), 1 | 2 << 5 | 3 << 10);
  EXPECT_EQ(rd16(converted + 30), 0);
  const uint16_t* clut = clut_colours(gpu_get_clut(992, 487));
  ASSERT_NE(clut, nullptr);
  EXPECT_EQ(clut[0], 0x8000);
  // The loaded colour has bit 15 set, which the converted copy in the image lacks.
  EXPECT_EQ(clut[1], 0x8000 | 1 | 2 << 5 | 3 << 10);
  EXPECT_EQ(clut[15], 0);
  // While the palettes are being unpacked the upload waits.
  wr16(pal + 2, 0xa321);
  cedar_palette_skip = 1;
  cedar_palette_upload();
  EXPECT_EQ(rd16(converted + 2), 1 | 2 << 5 | 3 << 10);
}

TEST_F(CedarRenderer, AFrameWithEveryLayerFullDrawsEveryCell) {
  for (int i = 0; i < 256; ++i) SpriteEntry(i, uint16_t(64 + i), 40, 0x0c01, 0);
  for (uint32_t at = 0; at < 0x4000; at += 4) {
    Cell(kMap1, at, 0x4841, 0);
    Cell(kMap2, at, 0x0c01, 0x40);  // both halves: two packets a cell
    Cell(kMap3, at, 0x0381, 0);
  }
  // Fine scroll on every layer: the most columns and rows.
  for (uint32_t y : {kIoScroll1Y, kIoScroll2Y, kIoScroll3Y}) wr16(cedar_io(y), 3);
  wr16(cedar_io(kIoScroll2X), 0xffc3);
  Frame();
  // 384 pixels need 48 columns of 8 and one more for a partly shown cell, and 240 lines need 30
  // rows and one more: 49 * 31. Layer 3 has 12 + 1 columns. Layers 1 and 3 reach these counts with
  // their horizontal scroll still at 0.
  EXPECT_EQ(Of(kPrimSprt).size(), size_t(256 + 49 * 31 + 13 * 9));
  // 24 + 1 columns by 15 + 1 rows of 16-pixel cells, doubled because bit 6 puts a packet in both
  // halves.
  EXPECT_EQ(Of(kPrimSprt16).size(), size_t(2 * 25 * 16));
  // An exact match, so a change in the number of draw modes a full frame links has to be made in
  // this constant too.
  EXPECT_EQ(Of(kPrimDrawMode).size(), size_t(kCedarModePackets));
}

TEST_F(CedarRenderer, ABaseThatWouldReadPastTheImageDrawsNothingForItsLayer) {
  // Set up ahead of the frames so that it holds the messages they report.
  shelltest::Diagnostics diag;
  SpriteEntry(0, 100, 50, 0x0c01, 0);
  Cell(kMap2, 0, 0x0c01, 0);
  // The 2048 bytes of the table would run from 0x1ffe00 to 0x200600.
  wr16(cedar_io(kIoSpriteBase), 0x1ffe);  // 0x1ffe00 + 256 entries of 8 bytes
  wr16(cedar_io(kIoMapBase3), 0xffff);
  Frame();
  Frame();
  EXPECT_TRUE(Of(kPrimSprt).empty());
  // Layer 2 has a good base and still draws its cell: a refused base costs its own layer and not
  // the frame.
  EXPECT_EQ(Of(kPrimSprt16).size(), 1u);
  EXPECT_TRUE(diag.Contains("the sprite table base 0x1ffe reads past the memory image"));
  const std::string& t = diag.text();
  const std::string layer3 = "the layer 3 map base 0xffff";
  EXPECT_NE(t.find(layer3), std::string::npos);
  EXPECT_EQ(t.find(layer3), t.rfind(layer3));  // once, not every frame
}

// ---- Pictures ------------------------------------------------------------------------

// Palette memory whose every colour tells its group, palette and index.
void CodedPalettes() {
  for (uint32_t g = 0; g < 4; ++g)
    for (uint32_t p = 0; p < 32; ++p)
      for (uint32_t i = 0; i < 16; ++i) {
        // Brightness 15, red the index, green the palette's low four bits, blue twice the group
        // plus 1 for palettes 16 and up. Group 2, palette 20, index 3 gives 0xf345, so a wrong
        // CLUT in a picture can be traced from its colour.
        wr16(cedar_image_addr(0x1f4000) + ((g * 32 + p) * 16 + i) * 2, 0xf000 | i << 8 | (p & 15) << 4 | (2 * g + p / 16));
      }
}

TEST_F(CedarRenderer, FramesOnCodedPagesMatchTheirGoldenPictures) {
  testsupport::GoldenBook book(std::string(CEDAR_GOLDEN_DIR) + "/goldens.txt", "CEDAR",
                               "# Golden pictures of CEDAR's renderer on coordinate-coded pages: name hash frame\n");
  struct Scene {
    const char* name;
    const char* what;
    std::function<void()> build;
  };
  const Scene scenes[] = {
      {"sprites", "sprites of every size and the 8 x 8 form, turned copies, palettes 0-5",
       [] {
         const uint16_t sizes[6] = {0x0f00, 0x0000, 0x0100, 0x1000, 0x1100, 0x3300};
         for (int i = 0; i < 6; ++i) {
           SpriteEntry(2 * i, uint16_t(70 + 56 * i), 40, uint16_t(0x0c00 + 0x11 * i), uint16_t(sizes[i] | i));
           // The turned copy of the sprite above, 100 lines lower, with the same size, tile and
           // palette, so the two can be compared in one picture.
           SpriteEntry(2 * i + 1, uint16_t(70 + 56 * i), 140, uint16_t(0x0c00 + 0x11 * i), uint16_t(sizes[i] | i | 0x60));
         }
       }},
      {"layers", "three layers scrolled by fine steps, each cell its own tile; layer 2 in both halves",
       [] {
         for (uint32_t at = 0; at < 0x4000; at += 4) {
           const uint32_t k = at / 4;
           // Six cells of seven hold the empty code, so the layers behind show through.
           Cell(kMap1, at, (k % 7) ? 0x4820 : uint16_t(0x4841 + k % 26), uint16_t(k % 5));
           Cell(kMap2, at, uint16_t(0x0c00 + (k % 0xe0)), uint16_t((k % 3) | ((k % 11) == 0 ? 0x40 : 0)));
           Cell(kMap3, at, uint16_t(0x0380 + (k % 56)), uint16_t(k % 4));
         }
         wr16(cedar_io(kIoScroll1X), 0xffc3), wr16(cedar_io(kIoScroll1Y), 5);
         wr16(cedar_io(kIoScroll2X), 0x0009), wr16(cedar_io(kIoScroll2Y), 0x107);
         wr16(cedar_io(kIoScroll3X), 0x0111), wr16(cedar_io(kIoScroll3Y), 0x21);
       }},
      {"borders", "a display offset of (6, -4) with its borders, and the bar",
       [] {
         for (uint32_t at = 0; at < 0x4000; at += 4) Cell(kMap3, at, uint16_t(0x0380 + (at / 4) % 56), 1);
         cedar_display_offset_x = 6, cedar_display_offset_y = -4;
         cedar_bottom_mask_flag = 1;
       }},
  };
  ASSERT_TRUE(porttest::RunPort({}, [&] {
    porttest::FillPatternPages();
    for (const Scene& s : scenes) {
      SCOPED_TRACE(s.name);
      // Clears the sprite table and the three maps, 0x1d0000 up to 0x1f4000, as a scene writes
      // just the parts it uses and would otherwise show the last one's. It has to run before
      // Prepare, which fills map 1 with its empty code.
      std::memset(cedar_image() + 0x1d0000, 0, 0x24000);
      cedar_display_offset_x = cedar_display_offset_y = 0;
      cedar_bottom_mask_flag = 0;
      Prepare();
      CodedPalettes();
      s.build();
      gfx_set_graph_size_cedar(384, 240, 4, 0, 0);
      gfx_def_disp_buff(0, 8, 0, 264);
      // Frame links the packets, then the environments are put, then the table is drawn; the
      // picture is read back last, once the drawing is in it.
      Frame();
      gfx_put_envs();
      gfx_draw_ot(&cedar_current_draw_buffer().ot);
      book.Check(s.name, s.what, 384, 256, porttest::FramePicture(384, 256).rgba);
    }
  }));
}

}  // namespace
