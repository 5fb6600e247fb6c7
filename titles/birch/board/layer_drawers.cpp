/*
 * Turns the board's object table and its three tile maps into textured cells, all sent through one
 * replaceable sink. The frame-start reset empties the shared overlay and reads from the layer
 * control register which scroll layer lies directly behind the objects. When that layer is drawn
 * it also records the cells whose colours may cover objects. The object drawer then draws the
 * objects and finally the recorded cells again on top. The order is therefore reset, scroll layers
 * behind the objects, objects.
 */
#include "titles/birch/board/layer_drawers.h"

#include <cstring>

#include "shell/graphics/display_frame.h"
#include "titles/birch/birch.h"

BirchOverlay birch_overlay;

namespace {

using namespace birch;

const BirchCellSink kBoardSink = {board_bind_page, board_bind_palette, board_bind_colours, board_draw_cell};
// Never null, so the drawers call through it unchecked.
const BirchCellSink* g_sink = &kBoardSink;

// Scratch for one call of the object drawer; entries past that call's count are stale.
BirchObjectRecord g_records[kBirchObjectRecords];

constexpr int32_t kOverlayKeys = 0x1000;  // overlay palettes' keys, apart from the banks'

struct ScrollLayer {
  int32_t size;        // 8, 16, 32
  // Must agree with size, which has to be a power of two because size - 1 serves as the mask for
  // the fine scroll.
  int32_t shift;       // log2(size)
  uint32_t enable;     // layer control bit
  uint32_t base_reg;   // map base register
  uint32_t pos_reg;    // x, then y
  // Copied to the overlay's tile_size, where the object drawer uses it to choose the cell size of
  // the second pass.
  int32_t overlay_size;
};
const ScrollLayer kLayers[3] = {
    {8, 3, kLayerScroll1, kIoScroll1Base, kIoScroll1X, 0},
    {16, 4, kLayerScroll2, kIoScroll2Base, kIoScroll2X, 1},
    {32, 5, kLayerScroll3, kIoScroll3Base, kIoScroll3X, 2},
};

uint16_t Reg16(uint32_t offset) { return rd16(BirchIoAddr(offset)); }

// The byte offset of the cell at column c, row r (both 0-63) of a map.
uint32_t CellOffset(int layer, uint32_t c, uint32_t r) {
  // Maps run down the columns, in bands of 32, 16 or 8 rows that each span 64 columns. For layer
  // 1, column 2 and row 33 give 2 * 128 + 1 * 4 + 8192 = 8452.
  switch (layer) {
    case 1: return c * 128 + (r & 31) * 4 + (r >> 5) * 8192;
    case 2: return c * 64 + (r & 15) * 4 + (r >> 4) * 4096;
    default: return c * 32 + (r & 7) * 4 + (r >> 3) * 2048;
  }
}

// A code's page and texel origin by tile size.
void Texel(int32_t size, uint32_t code, uint32_t& page, int32_t& u, int32_t& v) {
  switch (size) {
    case 8:
      // Two 8-pixel tiles share a 16-pixel step, one above the other, with bit 0 of the code
      // choosing the lower. Code 515 gives page 1, u = 16, v = 8.
      page = code / 512;
      u = int32_t((code >> 1) & 15) * 16;
      v = int32_t((code >> 5) & 15) * 16 + int32_t(code & 1) * 8;
      break;
    case 16:
      page = code / 256;
      u = int32_t(code & 15) * 16;
      v = int32_t(code & 0xF0);
      break;
    default:
      page = code / 64;
      u = int32_t(code & 7) * 32;
      v = int32_t(code & 0x38) * 4;
      break;
  }
}

// Row-scroll value i; a place outside the image reads 0.
int32_t RowScroll(uint32_t i) {
  const uint32_t at = kRowScroll + 2 * i;
  // The start register is a full 16-bit value, so the index can run past the end of the image.
  if (at + 2 > kImageBytes) return 0;
  return sx16(rd16(BirchImageAddr(at)));
}

// Attribute bits 7-8 pick one of the four priority masks; bit n of a mask lets colour n cover the
// objects.
uint16_t Mask(uint32_t attribute) { return Reg16(kIoPriorityMasks + 2 * ((attribute >> 7) & 3)); }

// Draws one cell of `size` from its code at (x, y) with the bound palette.
void DrawCode(int32_t size, uint32_t code, int32_t x, int32_t y, uint32_t flip) {
  uint32_t page_number;
  int32_t u, v;
  Texel(size, code, page_number, u, v);
  const TilePage* page = board_page(ScrollPages, page_number);
  if (page == nullptr) return;
  g_sink->bind_page(page);
  g_sink->draw_cell(x, y, size, size, u, v, board_glue.flip_table[flip & 3]);
}

// The 16 lines of a cell row drawn in strips of lines with the same shift.
void DrawRowScrolled(uint32_t code, int32_t x, int32_t y, const int32_t (&shifts)[16], uint32_t flip) {
  uint32_t page_number;
  int32_t u, v;
  Texel(16, code, page_number, u, v);
  const TilePage* page = board_page(ScrollPages, page_number);
  if (page == nullptr) return;
  g_sink->bind_page(page);
  // Equal neighbouring shifts merge into one strip: eight lines of 0 and then eight of 4 make two
  // 16 by 8 cells, the second 4 pixels further left and 8 lines lower.
  for (int32_t m = 0; m < 16;) {
    int32_t end = m + 1;
    while (end < 16 && shifts[end] == shifts[m]) ++end;
    g_sink->draw_cell(x - shifts[m], y + m, 16, end - m, u, v + m, board_glue.flip_table[flip & 3]);
    m = end;
  }
}

void DrawScroll(int layer, int32_t p) {
  const ScrollLayer& L = kLayers[layer - 1];
  const uint32_t lc = Reg16(kIoLayerControl);
  if (!(lc & L.enable)) return;
  // Positions count from the front (the field in bits 12-13).
  const int32_t position = 3 - p;
  const uint32_t base = rd32(BirchIoAddr(L.base_reg));
  const int32_t sx = sx16(Reg16(L.pos_reg));
  const int32_t sy = sx16(Reg16(L.pos_reg + 2));
  const int32_t s = L.size;
  // The fine part of the scroll moves the grid left and up, the rest selects the cell. With
  // 16-pixel cells and sx = 5, dx is -5 and the first column is (0 + 5 + 64) >> 4 = 4. The 64 and
  // 16 are the same screen offsets the objects use.
  const int32_t dx = -(sx & (s - 1));
  const int32_t dy = -((sy + 16) & (s - 1));
  const uint32_t blank = uint32_t(board_glue.blank_codes[layer - 1]);
  const bool overlay = position == birch_overlay.position;
  const bool row_scroll = layer == 2 && (lc & kLayerRowScroll);
  const uint32_t row_start = Reg16(kIoRowScrollStart);
  // A layer's cells (and their strips of lines) lie side by side.
  board_begin_grid_cells();
  for (int32_t y = 0; y < 256; y += s) {
    // The mask with 63 wraps the map in both directions, negative scroll positions included.
    const uint32_t row = uint32_t((y + sy + 16) >> L.shift) & 63;
    int32_t shifts[16] = {};
    bool shifted = false;
    if (row_scroll) {
      for (uint32_t m = 0; m < 16; ++m) {
        shifts[m] = RowScroll(row_start + 16 + uint32_t(y) + m);
        shifted |= shifts[m] != 0;
      }
    }
    for (int32_t x = 0; x < 512; x += s) {
      const uint32_t column = uint32_t((x + sx + 64) >> L.shift) & 63;
      const uint32_t cell = base + CellOffset(layer, column, row);
      const uint32_t code = rd16(cell), attribute = rd16(cell + 2);
      const uint16_t mask = Mask(attribute);
      // A blank cell still counts when its mask keeps colour 15, since it may have to cover
      // objects.
      if (code == blank && !(mask & 0x8000)) continue;
      const uint32_t palette = attribute & 31, flip = (attribute >> 5) & 3;
      if (overlay) {
        birch_overlay.tile_size = L.overlay_size;
        // Once the list is full, further cells are still drawn in their layer but no longer return
        // above the objects.
        if (mask != 0 && birch_overlay.count < kBirchOverlayEntries) {
          birch_overlay.entries[birch_overlay.count++] = {x, y, int16_t(dx), int16_t(dy), uint16_t(code),
                                                          uint16_t(attribute)};
          const uint32_t group = (attribute >> 7) & 3;
          for (uint32_t i = 0; i < 16; ++i) {
            // Colours outside the mask become 0: mask 0x8001 keeps colours 0 and 15. Cells sharing
            // a group and palette write the same values again.
            birch_overlay.palettes[group][palette][i] =
                (mask >> i) & 1 ? board_glue.palettes[layer][palette][i] : uint16_t(0);
          }
          if (layer == 1 && (mask & 0x8000)) birch_overlay.colour15 = 1;
        }
      }
      g_sink->bind_palette(layer, int32_t(palette));
      if (shifted) DrawRowScrolled(code, x + dx, y + dy, shifts, flip);
      else DrawCode(s, code, x + dx, y + dy, flip);
    }
  }
  board_end_grid_cells();
}

// The overlay list with cells of `size`: each entry with its overlay
// palette. Scroll 1 cells whose mask keeps colour 15 stay whole above the
// objects, as if the objects had been masked out of their pixels.
void DrawOverlay(int32_t size) {
  // The entries are cells of one layer, side by side.
  board_begin_grid_cells();
  for (int32_t i = 0; i < birch_overlay.count; ++i) {
    const BirchOverlayEntry& e = birch_overlay.entries[i];
    const uint32_t group = (e.attribute >> 7) & 3, palette = e.attribute & 31;
    // Group and palette form a distinct key per overlay palette: group 2, palette 5 gives 0x1000 +
    // 69.
    if (size == 8 && (Mask(e.attribute) & 0x8000)) g_sink->bind_palette(1, int32_t(palette));
    else g_sink->bind_colours(birch_overlay.palettes[group][palette], kOverlayKeys + int32_t(group * 32 + palette));
    DrawCode(size, e.code, e.x + e.dx, e.y + e.dy, (e.attribute >> 5) & 3);
  }
  board_end_grid_cells();
}

}  // namespace

// Null restores the board's own sink. The pointer is kept, not the contents, so the sink must
// outlive its use.
void birch_set_cell_sink(const BirchCellSink* sink) { g_sink = sink != nullptr ? sink : &kBoardSink; }

void birch_board_video_init() {
  board_glue.layers[0] = birch_board_draw_objects;
  board_glue.layers[1] = birch_board_draw_scroll1;
  board_glue.layers[2] = birch_board_draw_scroll2;
  board_glue.layers[3] = birch_board_draw_scroll3;
  board_glue.frame_start = birch_board_reset_sprite_list;
  // The text layer alone may draw 2048 cells a frame: BIRCH's lists are
  // larger than the others'.
  board_glue.list_budget = DisplayListBytes() - 0x8000;
}

void birch_board_reset_sprite_list() {
  birch_overlay.count = 0;
  birch_overlay.position = 0;
  birch_overlay.tile_size = 0;
  std::memset(birch_overlay.entries, 0, sizeof birch_overlay.entries);
  const uint32_t lc = Reg16(kIoLayerControl);
  // The fields run from the front, bits 12-13 first, and 0 stands for the objects. If bits 10-11
  // hold 0, k is 1 and position becomes 2, the next layer back.
  for (int32_t k = 0; k < 4; ++k) {
    if (((lc >> (12 - 2 * k)) & 3) != 0) continue;
    birch_overlay.position = k + 1;
    break;
  }
}

void birch_board_draw_objects(int32_t) {
  uint32_t e = rd32(BirchIoAddr(kIoObjectBase));
  int count = 0;
  for (int entry = 0; entry < kBirchObjectRecords && count < kBirchObjectRecords; ++entry, e += 8) {
    const int32_t x = int16_t(rd16(e)), y = int16_t(rd16(e + 2));
    const uint32_t code = rd16(e + 4), attribute = rd16(e + 6);
    // Both sizes are stored less one: attribute 0x1200 gives w = 2 and h = 1, an object of 3 by 2
    // cells.
    const int32_t w = int32_t((attribute >> 8) & 15), h = int32_t(attribute >> 12);
    const uint32_t flip = (attribute >> 5) & 3;
    for (int32_t i = 0; i <= w && count < kBirchObjectRecords; ++i) {
      for (int32_t j = 0; j <= h && count < kBirchObjectRecords; ++j) {
        BirchObjectRecord& r = g_records[count++];
        r.palette = uint8_t(attribute & 31);
        r.page = uint8_t(code >> 8);
        // Flipping mirrors the placing of the cells as well as their pixels: with w = 2, cell 0
        // lands 32 pixels to the right.
        r.x = int16_t(x + 16 * ((flip & 1) ? w - i : i));
        r.y = int16_t(y + 16 * ((flip & 2) ? h - j : j));
        // The narrowing wraps within the page's row: code column 15 with i = 1 gives 256, stored
        // as 0.
        r.u = uint8_t((code & 15) * 16 + uint32_t(i) * 16);
        r.v = uint8_t((code & 0xF0) + uint32_t(j) * 16);
        r.flip = flip;
      }
    }
  }
  // Drawn last to first, so earlier table entries end up on top.
  for (int i = count - 1; i >= 0; --i) {
    const BirchObjectRecord& r = g_records[i];
    const TilePage* page = board_page(ObjectPages, r.page);
    if (page == nullptr) continue;
    g_sink->bind_palette(0, r.palette);
    g_sink->bind_page(page);
    // Positions wrap at 512 before the screen offset is taken off, so x runs from -64 to 447.
    g_sink->draw_cell((r.x & 0x1FF) - 64, (r.y & 0x1FF) - 16, 16, 16, r.u, r.v, board_glue.flip_table[r.flip & 3]);
  }
  birch_overlay.colour15 = 0;
  if (birch_overlay.count == 0) return;
  switch (birch_overlay.tile_size) {
    case 0: birch_board_draw_sprites8(); break;
    case 1: birch_board_draw_sprites16(); break;
    default: birch_board_draw_sprites32(); break;
  }
}

void birch_board_draw_scroll1(int32_t p) { DrawScroll(1, p); }
void birch_board_draw_scroll2(int32_t p) { DrawScroll(2, p); }
void birch_board_draw_scroll3(int32_t p) { DrawScroll(3, p); }
void birch_board_draw_sprites8() { DrawOverlay(8); }
void birch_board_draw_sprites16() { DrawOverlay(16); }
void birch_board_draw_sprites32() { DrawOverlay(32); }
