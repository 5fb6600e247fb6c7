// The background layers' set-up and the scroll step (stage/layers.h).
#include "titles/cedar/stage/layers.h"

#include <algorithm>
#include <cstring>

#include "shell/system/debug_print.h"
#include "titles/cedar/graphics/palettes.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

// The cell figures of a row depend on each other, since a map page is 384 by 256 pixels. In the
// first row 24 columns of 16 pixels make 384 and 16 rows make 256; a column takes 16 times 4, or
// 64 bytes, and 24 columns fill the page block of 1536. Change one and the others must follow.
const CedarLayer cedar_layers[3] = {
    {cedar_stage_table1, 0x1d5c00, 2, 0x1d7000, 1536, kCedarImageBytes, 0x1ec000, 0x3ff, 0x6a0, 0x6aa, 0x6a6, 0x6b0,
     0x6fc, 0x6fe, 0x70e, 0x71a, 0x740, 0x742, 0x724, 0x72a, 0x730, 1023, 16, 64, 65, 15, 24, 64, 4, false},
    {cedar_stage_table2, 0x1d5800, 1, 0x1d6800, 768, 0x1d7000, 0x1e8000, 0x1ff, 0x68a, 0x694, 0x690, 0x69a, 0x6f6,
     0x6fa, 0x70a, 0x716, 0x73c, 0x73e, 0x722, 0x728, 0x72e, 511, 16, 32, 32, 15, 24, 32, 2, true},
    {cedar_stage_table3, 0x1d6400, 1, 0x1e6000, 384, 0x1e8000, 0x1f0000, 0x7ff, 0x6ba, 0x6c4, 0x6c0, 0x6ca, 0x706,
     0x702, 0x712, 0x71e, 0x744, 0x746, 0x726, 0x72c, 0x732, 2040, 32, 64, 64, 7, 12, 32, 4, false},
};

namespace {

uint32_t W(uint32_t at) { return rd16(cedar_wram(at)); }
void SetW(uint32_t at, uint32_t v) { wr16(cedar_wram(at), v & 0xffff); }

// Each fault of the layer data says so once.
void Once(bool& said, const char* what, unsigned n) {
  if (said) return;
  said = true;
  DebugPrint("cedar layers: %s %u; left empty\n", what, n);
}
bool g_said_block, g_said_record, g_said_mode, g_said_stage, g_said_page;

// The byte offset of the tile place (x, r) in layer L's tile RAM.
uint32_t Place(int layer, uint32_t x, uint32_t r) {
  // Tile RAM runs down a column first, and each 256-pixel band of rows has its own part. For layer
  // 0, x 0x15 and r 0x123 give 0x1000 for the band, 8 for the row and 0x40 for the column,
  // together 0x1048.
  switch (layer) {
    case 0: return (r & 0x300) * 16 + (r & 0xf0) / 4 + (x & 0x3f0) * 4;
    case 1: return (r & 0x100) * 32 + (r & 0xf0) / 2 + (x & 0x1f0) * 16;
    default: return (r & 0x700) * 8 + (r & 0xe0) / 8 + (x & 0x7e0);
  }
}

// The page-graphics block of the page entry p, or 0 when its block lies
// past the layer's area.
uint32_t Block(const CedarLayer& l, uint32_t p) {
  const uint32_t n = rd8(p);
  // Numbers 0 and 1 both mean the first block. The second layer's area is 0x800 bytes and holds
  // two blocks of 768, so number 3 would end at 0x900 and is turned down.
  const uint32_t at = l.pages + l.block_bytes * (n == 0 ? 0 : n - 1);
  if (at + l.block_bytes > l.pages_end) {
    Once(g_said_block, "a page's graphics number past its layer's area:", n);
    return 0;
  }
  return cedar_image_addr(at);
}

void PutCell(int layer, const CedarLayer& l, uint32_t block, uint32_t k, uint32_t q, uint32_t x, uint32_t r) {
  const uint32_t tiles = cedar_image_addr(l.tiles);
  const uint32_t place = tiles + Place(layer, x & l.mask, r & l.mask);
  const uint32_t cell = block == 0 ? 0 : block + l.cell_column_bytes * k + l.cell_row_bytes * q;
  if (!l.layer2) {
    wr32(place, cell == 0 ? 0 : rd32(cell));
    return;
  }
  // The cell holds a byte offset into the 16-byte records, not an index, so with 57 records the
  // last usable value is 896.
  const uint32_t number = cell == 0 ? 0 : rd16(cell);
  const bool inside = number + 16 <= uint32_t(kCedarLayer2Blocks * 16);
  if (!inside) Once(g_said_record, "a layer-2 block number past the 57 records:", number);
  const uint32_t record = Addr(cedar_layer2_blocks) + number;
  // A block is two by two tiles: 4 bytes on is the tile below, 0x80 on the tile to the right.
  const uint32_t at[4] = {0, 4, 0x80, 0x84};
  for (int t = 0; t < 4; ++t) wr32(place + at[t], inside ? rd32(record + 4u * uint32_t(t)) : 0);
}

// The start page (row, column) of a wrapped position, one subtraction of
// the map's size each way; false when it still lies outside the map.
bool StartPage(const CedarLayer& l, uint32_t& row, uint32_t& column) {
  // Uses the words cedar_scroll_page_pos has just left, so that must run first. In a map four
  // pages high row 5 becomes 1, while row 9 becomes 5 and fails.
  row = W(kWrPageRow);
  column = W(kWrPageColumn);
  const uint32_t h = W(l.height_pages), w = W(l.width_pages);
  if (row >= h) row -= h;
  if (column >= w) column -= w;
  if (row < h && column < w) return true;
  Once(g_said_page, "a page position outside the map after its wrap, row", row);
  return false;
}

// A page entry that reads graphics number 0, for a position outside the map.
constexpr uint8_t kPageZero[2] = {0, 0};

// The fill walk over `columns` columns of `cells` cells from the map
// position (sx, Y0): x to the right, Y down the map; the row coordinate of
// map Y is (Y and M) xor M, so a part of the walk lands where the whole
// one would.
void Fill(int layer, uint32_t sx, uint32_t y0, uint32_t columns, uint32_t cells) {
  CedarCpuState& c = cedar_cpu;
  const CedarLayer& l = cedar_layers[layer];
  const uint32_t width_px = W(l.width_px), height_px = W(l.height_px);
  const uint32_t width = W(l.width_pages), height = W(l.height_pages);
  // cedar_layer_refresh may pass negative positions; cut to 16 bits they are what cedar_wrap_pair
  // expects.
  sx &= 0xffff;
  y0 &= 0xffff;
  uint32_t x = sx;
  // Turns an upward map Y into a downward row: with mask 0x3ff, Y 1023 is row 0 and Y 1007 is row
  // 16.
  const uint32_t r0 = (y0 & l.mask) ^ l.mask;
  c.d1 = sx << 16 | y0;
  c.d2 = width_px << 16 | height_px;
  cedar_wrap_pair();
  uint32_t xx = c.d1 >> 16;
  const uint32_t y_start = c.d1 & 0xffff;
  cedar_scroll_page_pos();
  uint32_t row = 0, column = 0;
  const uint32_t map = rd32(cedar_wram(l.map_ptr));
  // Outside the map the walk stays on the single zero entry for its whole length, so the page
  // steps below are skipped for it.
  uint32_t start = StartPage(l, row, column) ? map + l.entry_bytes * (row * width + column) : Addr(kPageZero);
  const bool outside = start == Addr(kPageZero);
  uint32_t k = W(kWrPageX) / l.step;
  const uint32_t q0 = W(kWrPageY) / l.step;
  for (uint32_t col = 0; col < columns; ++col) {
    uint32_t p = start, q = q0, r = r0;
    int32_t y = int32_t(y_start);
    uint32_t block = Block(l, p);
    for (uint32_t n = 0; n < cells; ++n) {
      PutCell(layer, l, block, k, q, x, r);
      // The row coordinate grows while the map Y falls, as the walk goes down the screen.
      r += l.step;
      y = int16_t(y - int32_t(l.step));
      if (q != 0) {
        --q;
        continue;
      }
      // To the previous page row: from the first one, the last.
      if (!outside) {
        if (y < 0) {
          p += l.entry_bytes * (height - 1) * width;
          y = int32_t(height_px);
        } else {
          p -= l.entry_bytes * width;
        }
      }
      block = Block(l, p);
      // A page is entered from above, at its top cell row, which has the highest number.
      q = l.last_row;
    }
    x += l.step;
    xx = (xx + l.step) & 0xffff;
    if (++k < l.page_columns) continue;
    k = 0;
    if (outside) continue;
    if (xx < width_px) {
      start += l.entry_bytes;
    } else {
      // Past the right edge the walk returns to the first page of the same map row: in a map five
      // pages wide, four entries back.
      start -= l.entry_bytes * (width - 1);
      xx = 0;
    }
  }
}

void Palettes(int layer, uint32_t offset) {
  // The loaders take their source address in a0. The first layer fills two palette groups, from
  // two places in the block at the same offset.
  CedarCpuState& c = cedar_cpu;
  const uint32_t block = Addr(cedar_stage_palette_block());
  switch (layer) {
    case 0:
      c.a0 = block + 0x1600 + offset;
      cedar_pal_load_group2();
      c.a0 = block + 0x6e00 + offset;
      cedar_pal_load_group0();
      break;
    case 1:
      c.a0 = block + offset;
      cedar_pal_load_group1();
      break;
    default:
      c.a0 = block + 0x4200 + offset;
      cedar_pal_load_group3();
      break;
  }
}

void Setup(int layer) {
  const CedarLayer& l = cedar_layers[layer];
  // A stage's entry is 8 bytes: width and height in pages, then words with the offsets of its page
  // map and its palettes.
  const uint32_t entry = Addr(l.stage_table) + 8 * rd8(cedar_wram(kWrStage));
  wr32(cedar_wram(l.entry_ptr), entry);
  wr32(cedar_wram(l.map_ptr), cedar_image_addr(l.page_maps) + rd16(entry + 2));
  SetW(l.height_pages, rd8(entry + 1));
  SetW(l.width_pages, rd8(entry));
  Palettes(layer, rd16(entry + 4));
  const uint32_t x = W(l.scroll_x), y = W(l.scroll_y);
  // With the drawn position equal to the scroll position, the next cedar_layer_refresh finds no
  // movement to draw.
  SetW(l.reg_x, x);
  SetW(l.reg_y, y);
  if (layer == 0) {
    SetW(kWrLayer1PrevX, x);
    SetW(kWrLayer1PrevY, y);
    SetW(kWrLayer1RegCopyX, x);
    SetW(kWrLayer1RegCopyY, y);
    SetW(kWrScrollHold, 0);
  }
  cedar_layer_refresh_words(layer);
  // Fill wraps its position by these pixel sizes, so they must be stored before it is called.
  SetW(l.height_px, W(l.height_pages) * 256);
  SetW(l.width_px, W(l.width_pages) * 384);
  SetW(l.area, (W(l.height_pages) - 1) * W(l.width_pages));
  // Starts at the window's top and walks down. The first layer's 65 rows cover 1040 pixels of a
  // 1024-pixel tile RAM, so the last row lands on the first one's place and, written later, stays.
  Fill(layer, x, y + l.map_y_offset, l.columns, l.cells);
}

// Floor division of a position by a cell step.
int32_t CellOf(int32_t v, uint32_t step) { return v >= 0 ? v / int32_t(step) : -((-v + int32_t(step) - 1) / int32_t(step)); }

}  // namespace

// Draws just the cells that came into the window since the position in reg_x and reg_y, then
// stores the new one. The result tells whether anything was drawn; a layer without page sizes
// yields false.
bool cedar_layer_refresh(int layer) {
  const CedarLayer& l = cedar_layers[layer];
  if (W(l.width_pages) == 0 || W(l.height_pages) == 0) return false;
  const uint32_t s = l.step;
  const int32_t ox = int32_t(W(l.reg_x)), oy = int32_t(W(l.reg_y));
  // The difference is taken as a signed word, so a scroll that wraps is a short move: from 65530
  // to 4 is 10 pixels forward, not 65526 back.
  const int32_t nx = ox + int16_t(W(l.scroll_x) - ox), ny = oy + int16_t(W(l.scroll_y) - oy);
  const int32_t k = int32_t(l.map_y_offset), cols = int32_t(l.columns), cells = int32_t(l.cells);
  bool refreshed = false;
  // The columns the window took in, at the rows it had.
  const int32_t ocx = CellOf(ox, s), ncx = CellOf(nx, s);
  if (ncx != ocx) {
    refreshed = true;
    // Moving right from cell 10 to 11 with 64 columns gives the range 74 to 75, one new column;
    // moving left to 9 gives 9 to 10. A jump of a whole window or more yields all 64 and a full
    // fill.
    const int32_t lo = ncx > ocx ? std::max(ocx + cols, ncx) : ncx;
    const int32_t hi = ncx > ocx ? ncx + cols : std::min(ocx, ncx + cols);
    if (hi - lo >= cols) {
      Fill(layer, uint32_t(nx), uint32_t(oy + k), l.columns, l.cells);
    } else {
      for (int32_t cx = lo; cx < hi; ++cx) Fill(layer, uint32_t(cx * int32_t(s)), uint32_t(oy + k), 1, l.cells);
    }
  }
  // The rows it took in, across the new columns.
  const int32_t oty = CellOf(oy + k, s), nty = CellOf(ny + k, s);
  if (nty != oty) {
    refreshed = true;
    // A window taller than the tile RAM shares its top row's place with its
    // last row, which holds it: moving up, the old top takes its place back.
    const bool tall = l.cells * s > l.mask + 1;
    // For the first layer, a top row going from 63 to 64 gives rows 63 and 64, because the old
    // top's place had been holding the old bottom row.
    const int32_t lo = nty > oty ? std::max(tall ? oty : oty + 1, nty - cells + 1) : nty - cells + 1;
    const int32_t hi = nty > oty ? nty + 1 : std::min(oty - cells + 1, nty + 1);
    if (hi - lo >= cells) {
      Fill(layer, uint32_t(nx), uint32_t(ny + k), l.columns, l.cells);
    } else {
      // From the top down, as in a full fill, so that where two rows share a place the lower one
      // is written last.
      for (int32_t cy = hi - 1; cy >= lo; --cy) Fill(layer, uint32_t(nx), uint32_t(cy * int32_t(s)), l.columns, 1);
      // The new bottom row shares its place with the new top row just drawn, so it is written
      // again after it: with the top at 64, that is row 0.
      if (nty > oty && tall)
        Fill(layer, uint32_t(nx), uint32_t((nty - cells + 1) * int32_t(s)), l.columns, 1);
    }
  }
  SetW(l.reg_x, uint32_t(nx));
  SetW(l.reg_y, uint32_t(ny));
  return refreshed;
}

void cedar_layer_refresh_words(int layer) {
  const CedarLayer& l = cedar_layers[layer];
  const uint32_t x = W(l.scroll_x), y = W(l.scroll_y);
  SetW(l.refresh_x, (x - 64) & l.mask);
  // The same flip from map Y to tile row as in Fill: a scroll Y of 0 gives 255, and with mask
  // 0x3ff row 768.
  SetW(l.refresh_y, ((y + 255) & l.mask) ^ l.mask);
}

void cedar_layers_setup() {
  const uint8_t stage = rd8(cedar_wram(kWrStage));
  // Setup indexes the stage tables without a test of its own, so a number past them ends here with
  // no layer touched.
  if (stage >= kCedarStageEntries) {
    Once(g_said_stage, "stage number past the stage tables:", stage);
    return;
  }
  cedar_layer1_setup();
}

// Each layer's set-up goes on into the next, so this one does all three, while cedar_layer2_setup
// does the second and third.
void cedar_layer1_setup() {
  Setup(0);
  cedar_layer2_setup_fwd();
}
void cedar_layer2_setup_fwd() { cedar_layer2_setup(); }
void cedar_layer2_setup() {
  Setup(1);
  cedar_layer3_setup_fwd();
}
void cedar_layer3_setup_fwd() { cedar_layer3_setup(); }
void cedar_layer3_setup() { Setup(2); }

void cedar_stage_begin() { cedar_layers_setup(); }

void cedar_scroll_setup() {
  // Neither 0 nor 1, the two forms cedar_scroll_update knows, so whichever it chooses counts as a
  // change and the status display is drawn.
  wr8(cedar_wram(kWrStatusForm), 254);
  cedar_display_blank_setup();
  cedar_scroll_update();
}

void cedar_display_blank_setup() {
  // This clears bits 0x000e, which are set in any word cedar_scroll_update builds, so the blank
  // word does not pass there for an unchanged mode.
  SetW(kWrLayerControl, (W(kWrLayerControl) & 0x8000) | 0x4000);
  set_w(cedar_cpu.d0, 0x4000);
  cedar_task_sleep_frame();
  cedar_layers_setup();
}

void cedar_wrap_pair() {
  CedarCpuState& c = cedar_cpu;
  const auto wrap = [](uint32_t h, uint32_t p) -> uint32_t {
    // Values above 0xff00 are small negatives: with a period of 1920, 0xfff0 becomes 1904. One
    // period at most is taken off, so 2000 becomes 80 but 4000 only 2080, which StartPage has to
    // deal with.
    if (h > 0xff00) return (h + p) & 0xffff;
    if (h >= p) return (h - p) & 0xffff;
    return h;
  };
  c.d1 = wrap(c.d1 >> 16, c.d2 >> 16) << 16 | wrap(c.d1 & 0xffff, c.d2 & 0xffff);
}

void cedar_div384() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t v = c.d4 & 0xffff;
  // Quotient in the low word and remainder in the high one, as the 68000's DIVU leaves them: 1000
  // gives 2 and 232.
  c.d4 = (v % 384) << 16 | (v / 384);
}

void cedar_scroll_page_pos() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t x = c.d1 >> 16, y = c.d1 & 0xffff;
  SetW(kWrPageRow, y >> 8);
  SetW(kWrPageY, y & 0xff);
  c.d4 = x;
  cedar_div384();
  SetW(kWrPageColumn, c.d4 & 0xffff);
  SetW(kWrPageX, c.d4 >> 16);
}

void cedar_scroll_update() {
  CedarCpuState& c = cedar_cpu;
  const CedarLayer& l = cedar_layers[0];
  const uint32_t x = W(l.scroll_x), y = W(l.scroll_y);
  SetW(kWrLayer1PrevY, y);
  SetW(kWrLayer1PrevX, x);
  c.d1 = ((x + 64) & 0xffff) << 16 | y;
  c.d2 = W(l.width_px) << 16 | W(l.height_px);
  cedar_wrap_pair();
  cedar_scroll_page_pos();
  uint32_t row = 0, column = 0;
  const uint32_t entry = StartPage(l, row, column)
                             ? rd32(cedar_wram(l.map_ptr)) + 2 * (row * W(l.width_pages) + column)
                             : Addr(kPageZero);
  // The entry's second byte, which this layer's two-byte entries have; for a position outside the
  // map it comes from kPageZero and is 0.
  const uint8_t number = rd8(entry + 1);
  if (number >= 64) {
    Once(g_said_mode, "a page's display mode past the table:", number);
    return;
  }
  const uint16_t mode = display_mode_table[number];
  // The word the display holds is 0x400E or the mode: an unchanged mode
  // changes nothing.
  const uint32_t word = 0x400e | mode;
  if (word == W(kWrLayerControl)) return;
  SetW(kWrLayerControl, word);
  if (rd8(cedar_wram(kWrPlayFlag)) == 0) return;
  // The stage is compared as a signed byte, so 128 and up would count as below 5.
  const bool sprite_form = (mode & 2) && int8_t(rd8(cedar_wram(kWrStage))) < 5;
  const uint32_t form = cedar_wram(kWrStatusForm);
  const bool titles = rd8(cedar_wram(kWrSetupAnywhere)) != 0;
  if (sprite_form) {
    // Leaves when the form already shows, so the status display is set up on a change of form and
    // not on each change of mode.
    if (rd8(form) == 1) return;
    wr8(form, 1);
    if (!titles) cedar_hud_init();
    return;
  }
  if (rd8(form) == 0) return;
  set_w(c.d0, 0);
  wr8(form, 0);
  // Replaces the second layer's refresh words with those of a scroll X of 0: 0xffc0 is minus 64,
  // here without the mask.
  SetW(cedar_layers[1].refresh_y, 0);
  SetW(cedar_layers[1].refresh_x, 0xffc0);
  if (!titles) cedar_hud_draw_scores();
}
