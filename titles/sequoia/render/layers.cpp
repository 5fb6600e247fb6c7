// The per-frame renderers: each sets the colour, texture page, CLUT,
// texture coordinates and moving vertices of its preallocated quads and
// links them into the buffer's ordering table.
#include <cstdint>
#include <utility>

#include "portlayer/x320_build.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/render/draw_buffers.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

// Texture sources in the video memory.
constexpr int32_t kCharX = 576, kCharY = 0;
constexpr int32_t kChar7X = 960, kChar7Y = 368;
constexpr int32_t kFont16X = 960, kFont16Y = 16;
constexpr int32_t kObjX = 320;
constexpr int32_t kScrollAX = 576, kScrollAY = 256;
constexpr int32_t kScrollBX = 704;
constexpr int32_t kTextClutRow = 480, kObjClutRow = 482, kLandClutRow = 483, kSeaClutRow = 484, kFontClutRow = 485;

// Entries 7 and 2 are left out because sequoia_link_draw_areas fills them.
enum : int32_t { kEntryLayerA = 6, kEntryUnderB = 5, kEntryLayerB = 4, kEntrySprites = 3, kEntryText = 1, kEntryFront = 0 };

// A colour of 128 leaves the texels as they are; 32 shows them at a quarter of that, which darkens
// the picture behind the menus when the game does not run.
uint8_t Brightness() { return (sequoia_game_options & kGameRuns) != 0 ? 128 : 32; }

// Texture coordinates are 8 bits wide. A cell that ends at the page edge, such as u 240 + 16,
// would wrap to 0 and mirror across the page, so it stops at 255.
uint8_t Edge(int32_t v) { return uint8_t(v >= 256 ? 255 : v); }

// A 4-bit page with semi-transparency rate 1.
uint16_t Page(int32_t x, int32_t y) { return gpu_get_tpage_x320(0, 1, x, y); }

void Colour(PrimPolyFT4& q, uint8_t c) { q.head.r = q.head.g = q.head.b = c; }

// Texture corners top-left, top-right, bottom-left, bottom-right.
void Texels(PrimPolyFT4& q, int32_t u0, int32_t v0, int32_t u1, int32_t v1) {
  q.u0 = q.u2 = Edge(u0);
  q.u1 = q.u3 = Edge(u1);
  q.v0 = q.v1 = Edge(v0);
  q.v2 = q.v3 = Edge(v1);
}

// The same turned a quarter (screen mode 2): the corners take (u, v1),
// (u, v), (u1, v1), (u1, v).
void TexelsTurned(PrimPolyFT4& q, int32_t u0, int32_t v0, int32_t u1, int32_t v1) {
  q.u0 = Edge(u0), q.v0 = Edge(v1);
  q.u1 = Edge(u0), q.v1 = Edge(v0);
  q.u2 = Edge(u1), q.v2 = Edge(v1);
  q.u3 = Edge(u1), q.v3 = Edge(v0);
}

void Place(PrimPolyFT4& q, int32_t x, int32_t y, int32_t w, int32_t h) {
  q.x0 = q.x2 = int16_t(x);
  q.x1 = q.x3 = int16_t(x + w);
  q.y0 = q.y1 = int16_t(y);
  q.y2 = q.y3 = int16_t(y + h);
}

// One cell of the text layer or the score panel; false for a blank of
// bank 0.
bool TextCell(PrimPolyFT4& q, uint8_t code, uint8_t attribute, int32_t screen_mode, bool panel, uint8_t colour) {
  // The attribute holds the palette in bits 0-3, the CLUT row in bit 4 and the bank in bits 5-7.
  // Code 0x41 with attribute 0x25 is bank 1, glyph 65: u 136, v 32, CLUT x 80 in row 480.
  int32_t bank = attribute >> 5;
  int32_t k = code;
  // Outside screen mode 0 the first 16 codes of bank 0 take their glyphs from bank 1, 96 further
  // on: code 5 becomes glyph 101 there, u 168, v 48. The blank test below sees the values after
  // this change.
  if (screen_mode != 0 && bank == 0 && k < 16) bank = 1, k += 96;
  if (bank == 0 && k == kBlank) return false;
  // Matches the 7 x 7 cells that sequoia_layout_rebuild gives the text layer in screen mode 0. The
  // panel keeps 8 x 8 cells in every mode, and so keeps the 8-pixel font.
  const bool seven = !panel && screen_mode == 0 && bank == 0;
  const int32_t base_x = seven ? kChar7X : kCharX, base_y = seven ? kChar7Y : kCharY;
  // The 7-pixel font lies 112 rows into its page (a page starts at a row
  // of 256).
  const int32_t v_base = base_y & 255;
  const int32_t u = (bank & 1) * 128 + (k & 15) * 8;
  const int32_t v = v_base + (k >> 4) * 8 + (bank >> 2) * 128;
  const int32_t size = seven ? 7 : 8;
  // 32 columns of video memory hold 128 4-bit texels, half a page. An odd bank is therefore the
  // right half of its page, which the 128 added to u selects.
  q.tpage = Page(base_x + (bank & 3) * 32, base_y);
  q.clut = gpu_get_clut_y480(16 * (attribute & 15), kTextClutRow + ((attribute >> 4) & 1));
  Texels(q, u, v, u + size, v + size);
  Colour(q, colour);
  return true;
}

}  // namespace

void sequoia_draw_text_layer(SequoiaDrawBuffer* b) {
  if ((sequoia_layer_enable & kLayerText) == 0) return;
  const int32_t mode = sequoia_screen_mode();
  const uint8_t colour = Brightness();
  for (int32_t k = 0; k < 896; ++k) {
    PrimPolyFT4& q = b->text[k];
    // The map holds the codes first and the attributes kTextCells later. A blank cell is not
    // linked, so its quad keeps stale texels without being drawn.
    if (TextCell(q, sequoia_text_map[k], sequoia_text_map[kTextCells + k], mode, false, colour)) {
      ot_add_prim(&b->table[kEntryText], &q);
    }
  }
}

void sequoia_draw_score_panel(SequoiaDrawBuffer* b) {
  if ((sequoia_layer_enable & kLayerText) == 0) return;
  const int32_t mode = sequoia_screen_mode();
  const uint8_t colour = Brightness();
  for (int32_t k = 0; k < kPanelCells; ++k) {
    PrimPolyFT4& q = b->panel[k];
    if (TextCell(q, sequoia_panel_map[k], sequoia_panel_map[kPanelCells + k], mode, true, colour)) {
      ot_add_prim(&b->table[kEntryFront], &q);
    }
  }
}

void sequoia_draw_sprites(SequoiaDrawBuffer* b) {
  if ((sequoia_layer_enable & kLayerSprites) == 0) return;
  const int32_t mode = sequoia_screen_mode();
  const int32_t ox = sequoia_screen_offset_x(), oy = sequoia_screen_offset_y();
  const uint8_t colour = Brightness();
  for (int32_t i = 0; i < kObjectRecords; ++i) {
    const SequoiaObject& o = sequoia_objects.records[i];
    // An x of 0 marks a record with nothing to draw.
    if (o.x == 0) continue;
    const int32_t attr = o.attr, code = o.code;
    // Attribute bit 4 takes 256 off y, so an object can slide in from below 0: y 250 with the bit
    // set is -6, still inside the range kept below.
    const int32_t y = (attr & 0x10) != 0 ? o.y - 256 : o.y;
    if (y < -15 || y > 272 || o.x > 240) continue;
    // Object x and y are the upright picture's y and x. Mode 2 swaps them; the rotated modes keep
    // x and count y from the bottom.
    const int32_t sx = mode == 2 ? y : o.x;
    const int32_t sy = mode == 2 ? o.x : 255 - y;
    // Code bits 0-2 pick the column, bits 3-5 the row and bit 6 the right half of the page;
    // attribute bit 6 picks the lower half. Code 0x4A with attribute 0x60 gives u 160, v 144 on
    // the page at x 448.
    const int32_t u = ((code >> 6) & 1) * 128 + (code & 7) * 16;
    const int32_t v = ((code >> 3) & 7) * 16 + ((attr >> 6) & 1) * 128;
    int32_t height = 16;
    // At v 240 the bottom edge is clamped to 255, leaving 15 texel rows; a 15-pixel quad keeps
    // them unstretched. In mode 2 the turned texture makes this the width.
    if (attr >= 64 && attr <= 127 && v == 240) height = 15;
    // Of these codes only 56 and 57 lie in the row with v 240 and regain 16 here; 32 to 49 have
    // that height already.
    if (mode == 2 && attr >= 96 && attr <= 127 && ((code >= 32 && code <= 49) || code == 56 || code == 57)) height = 16;
    PrimPolyFT4& q = b->sprites[i];
    q.tpage = Page(kObjX + ((attr >> 5) & 1) * 128 + ((code >> 7) & 1) * 64, 128 * ((attr >> 6) & 3));
    q.clut = gpu_get_clut_y480(16 * (attr & 15), kObjClutRow);
    Colour(q, colour);
    if (mode == 0) {
      // Positions shrink by 7/8 like the tiles. The constants are 16 and 15 times 875, so sx 16
      // lands at ox + 62, sy 15 at 8 - oy, and sx 240 at ox + 258.
      Place(q, (875 * sx - 14000) / 1000 + ox + 62, (875 * sy - 13125) / 1000 - oy + 8, 14, 14);
    } else if (mode == 1) {
      Place(q, sx + ox, sy - oy - 23, 16, height);
    } else {
      Place(q, sx + ox, sy - oy - 8, height, 16);
    }
    if (mode == 2) TexelsTurned(q, u, v, u + 16, v + 16);
    else Texels(q, u, v, u + 16, v + 16);
    const int32_t palette = attr & 15;
    // Linking puts a packet at the head of its entry, so among sprites of one entry the lower
    // record is drawn later and ends in front.
    ot_add_prim(&b->table[palette == 10 || palette == 11 ? kEntryUnderB : kEntrySprites], &q);
  }
}

namespace {

// One layer of 10 x 10 tiles of 32 pixels.
void ScrollLayer(SequoiaDrawBuffer* b, bool layer_a) {
  const int32_t mode = sequoia_screen_mode();
  const int32_t ox = sequoia_screen_offset_x(), oy = sequoia_screen_offset_y();
  const uint8_t colour = Brightness();
  const int32_t position = layer_a ? sequoia_ground_pos_shown : sequoia_stage_pos_shown;
  const int32_t side = sequoia_side_x_shown;
  const uint16_t* map = sequoia_scroll_maps[layer_a ? 0 : 1];
  PrimPolyFT4* quads = layer_a ? b->scroll_a : b->scroll_b;
  for (int32_t i = 0; i < 10; ++i) {
    // The position wraps at 16 bits: at position 0 the first row has o 0xFFE0, which is row 7 of
    // page 255. The largest index is 255 * 64 + 63, the last word of the map.
    const int32_t o = (32 * i + position - 32) & 0xFFFF;
    const int32_t s = o & 31, g = 256 - 32 * i;
    for (int32_t j = 0; j < 10; ++j) {
      // Layer A ignores the sideways position and repeats its 8 columns. Layer B steps a column
      // every 32 pixels and leaves the rest to l: side 40 gives column 0 at l -8, then column 1 at
      // 24.
      const int32_t column = layer_a ? ((j - 1) & 7) : (((side + 32 * j - 32) & 0xFF) >> 5);
      const int32_t index = (o >> 8) * 64 + ((o >> 5) & 7) * 8 + column;
      const uint16_t w = map[index];
      // The tile word holds the column in bits 0-1, the row in bits 2-3, the group in bits 4-9,
      // the palette in bits 10-13 and the two flips in bits 14 and 15.
      const int32_t t = (w >> 4) & 63;
      PrimPolyFT4& q = quads[i * 10 + j];
      int32_t page_x, page_y, v;
      const int32_t u = (t & 1) * 128 + (w & 3) * 32;
      if (layer_a) {
        page_x = kScrollAX + (t & 3) * 32, page_y = kScrollAY;
        v = ((t >> 2) & 1) * 128 + ((w >> 2) & 3) * 32;
      } else {
        // Groups 0-31 name SCRLL0-3; the game's maps hold no other.
        if ((t >> 3) > 3) {
          ++sequoia_render_counts.layer_b_groups;
          continue;
        }
        // Group 13 gives page x 864, page y 128, and the right and lower halves through u and v.
        page_x = kScrollBX + (t & 7) * 32, page_y = 128 * (t >> 3);
        v = ((t >> 3) & 1) * 128 + ((w >> 2) & 3) * 32;
      }
      q.tpage = Page(page_x, page_y);
      q.clut = gpu_get_clut_y480(16 * ((w >> 10) & 15), layer_a ? kSeaClutRow : kLandClutRow);
      Colour(q, colour);
      const int32_t l = layer_a ? 32 * j : 32 * j - (side & 31);
      if (mode == 0) {
        const int32_t x = layer_a ? 28 * j + ox + 20 : l * 875 / 1000 + ox + 20;
        Place(q, x, (g + s) * 875 / 1000 - oy + 8, 28, 28);
      } else if (mode == 1) {
        Place(q, l + ox - 32, g + s - oy - 8, 32, 32);
      } else {
        Place(q, 32 * i + ox - s - 32, l - oy - 40, 32, 32);
      }
      int32_t u0 = u, u1 = u + 32, v0 = v, v1 = v + 32;
      // Exchanging the texel edges mirrors the tile while the vertices stay put, so the flips work
      // the same in the turned layout.
      if (w & 0x8000) std::swap(u0, u1);
      if (w & 0x4000) std::swap(v0, v1);
      if (mode == 2) TexelsTurned(q, u0, v0, u1, v1);
      else Texels(q, u0, v0, u1, v1);
      ot_add_prim(&b->table[layer_a ? kEntryLayerA : kEntryLayerB], &q);
    }
  }
}

}  // namespace

void sequoia_draw_scroll_layer(SequoiaDrawBuffer* b) {
  if (sequoia_layer_enable & kLayerA) ScrollLayer(b, true);
  if (sequoia_layer_enable & kLayerB) ScrollLayer(b, false);
}

void sequoia_draw_menu_text(SequoiaDrawBuffer* b) {
  // While the game runs the menu items are drawn only if the stage-select latch is set.
  if ((sequoia_game_options & kGameRuns) != 0 && sequoia_stage_select_latch == 0) return;
  const int32_t mode = sequoia_screen_mode();
  const int32_t ox = sequoia_screen_offset_x() - (sequoia_display_mode == 2 ? 48 : 0);
  const int32_t oy = sequoia_screen_offset_y();
  const int32_t count = sequoia_menu_count < kMenuItems ? sequoia_menu_count : kMenuItems;
  for (int32_t i = 0; i < count; ++i) {
    const SequoiaMenuItem& item = sequoia_menu_items[i];
    PrimPolyFT4& q = b->menu[i];
    const int32_t k = item.glyph;
    int32_t u, v, size;
    if (item.font == 0) {
      // Glyphs below 16 are fetched as in TextCell, from 96 further on in the next bank: glyph 10,
      // the letter A, comes from u 208, v 48.
      const int32_t d = k < 16 ? 1 : 0;
      q.tpage = Page(kCharX + 32 * d, kCharY);
      q.clut = gpu_get_clut_y480(0, kTextClutRow);
      u = 128 * d + ((8 * k) & 127);
      v = (((k + 96 * d) >> 4) & 15) * 8;
      size = 8;
    } else {
      q.tpage = Page(kFont16X, kFont16Y);
      q.clut = gpu_get_clut_y480(0, kFontClutRow);
      // The 12-pixel glyphs sit in 16-texel cells, 15 to a row: glyph 30, the digit 0, is at u 0,
      // v 144.
      u = (k % 15) * 16;
      v = (k / 15) * 16 + 16 + 96;
      size = 12;
    }
    const uint8_t* c = sequoia_colour_table[item.colour < 11 ? item.colour : 0];
    q.head.r = c[0], q.head.g = c[1], q.head.b = c[2];
    Place(q, item.x + ox, item.y - oy, size, size);
    // The 12-pixel glyph turned reaches v + 11, not v + 12, where the
    // module's record says so.
    const bool shortened = item.font != 0 && kSequoiaModule.turned_glyph12_shortened;
    if (mode == 2) TexelsTurned(q, u, v, u + size, v + (shortened ? size - 1 : size));
    else Texels(q, u, v, u + size, v + size);
    ot_add_prim(&b->table[kEntryFront], &q);
  }
}
