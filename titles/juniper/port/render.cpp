// The frame render: pools, cells, the three modes' layers and the frame.
#include "titles/juniper/port/render.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "portlayer/juniper_build.h"
#include "shell/title/title_settings.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

// Turns the text, background and sprite bytes held in Z80 memory into textured quads and draws
// them as one frame. Pools exist in two copies: updates and printers fill the copy named by
// juniper_buffer, and juniper_frame_render links that copy, flips the index and draws.
// juniper_pools_setup has to run first, because the code that fills a quad writes its corners,
// texels, CLUT and page but not its head or colour. In each pass juniper_scroll_origin comes
// before the sprite update and the frame, which read the origins and the title flag it leaves.
// Text and background go through decoded cell arrays, so unchanged bytes need no new decode.
JuniperPools juniper_pools;
JuniperCounts juniper_counts = {};
// juniper_frame_render flips this just before it draws, so anything printed afterwards belongs to
// the next frame.
int32_t juniper_buffer = 0;
int32_t juniper_render_count = 0;
uint32_t juniper_sprites_dropped = 0;
JuniperTextCell juniper_text_cells[64][64];
// The bytes last seen: codes at 0 to 1023, attributes at 1024 to 2047, both indexed by column * 32
// + row. The screen mode is not recorded, so a mode change needs juniper_reset_cells; otherwise
// unchanged bytes would leave their cells where the old mode put them.
uint8_t juniper_text_cache[2048];
JuniperBackgroundCell juniper_background_cells[32][32];
int32_t juniper_full_rebuild = 0;
float juniper_fade_factors[3] = {1.0f, 1.0f, 1.0f};

namespace {

constexpr uint16_t kTextLayer = 0xD040;
constexpr uint16_t kTextAttributeLayer = 0xD440;
constexpr int kTextColumns = 28;
constexpr int kTextRows = 32;

// The display-change value (-1 none).
int32_t g_display_change = -1;
// Scroll and text origins of this pass.
int32_t g_scroll_x = 0, g_scroll_y = 0;
// Subtracted from text positions, so a negative origin moves the text right or down: -16 puts
// column 0 at x 16.
int32_t g_origin_x = 0, g_origin_y = 0;
bool g_compressed_title = false;
DrawEnv g_draw[2];
DispEnv g_disp[2];

uint16_t Clut(int32_t x, int32_t y) { return gpu_get_clut_y480(x, y); }
// Unpacks a CLUT word: the low 6 bits are x in steps of 16, the rest is y. 0x7941 gives x 16 and y
// 485.
uint16_t ClutOfWord(uint16_t word) { return Clut((word & 63) * 16, word >> 6); }
uint16_t Page(int32_t x, int32_t y) { return gpu_get_tpage_x320(0, 0, x, y); }

void Place(PrimPolyFT4& q, int32_t x, int32_t y, int32_t w, int32_t h) {
  q.x0 = q.x2 = int16_t(x);
  q.x1 = q.x3 = int16_t(x + w);
  q.y0 = q.y1 = int16_t(y);
  q.y2 = q.y3 = int16_t(y + h);
}

// Edges are cut to 8 bits, so a right or bottom edge of 256 would become 0. Callers keep their
// tiles clear of that.
void Texels(PrimPolyFT4& q, int32_t u0, int32_t v0, int32_t u1, int32_t v1) {
  q.u0 = q.u2 = uint8_t(u0);
  q.u1 = q.u3 = uint8_t(u1);
  q.v0 = q.v1 = uint8_t(v0);
  q.v2 = q.v3 = uint8_t(v1);
}

// The tile of a background or sprite code: its left u and top v.
void TileOf(uint8_t c, int32_t& u, int32_t& v) {
  // Codes with bits 4 to 6 all set go to two columns at u 144 and 160, because the general formula
  // would push v up to 256, past the sheet. 0x75 gives u 160, v 48, while 0x2B takes the other
  // branch to u 64, v 96. Bit 7 plays no part here; callers use it to choose the page.
  if ((c & 0x70) == 0x70) {
    u = (c & 1) * 16 + 144;
    v = (c & 14) * 8 + 16;
  } else {
    u = (c & 7) * 16 + 16;
    v = (c & 0x78) * 2 + 16;
  }
}

// Reads 240 to 255 as -16 to -1, so a sprite can slide over the edge: 250 becomes -6.
int32_t SignedY(uint8_t y) { return y >= 240 ? y - 256 : y; }

// ---- Text layer ----

void TextPlace(int c, int r, int& tr, int& tc) {
  switch (juniper_screen_mode) {
    case 0: tr = 31 - r, tc = c; return;
    case 2: tr = c, tc = r; return;
    // Valid for r below 30 only, since r 30 would give row -1. juniper_tilemap_update skips those
    // rows before it calls this.
    default: tr = 29 - r, tc = c; return;
  }
}

void DrawTextLayer(PrimPolyFT4* pool) {
  const int mode = juniper_screen_mode;
  const int rows = mode == 2 ? 28 : (mode == 0 ? 32 : 30);
  const int columns = mode == 2 ? 32 : 28;
  const uint16_t page = Page(960, 0);
  int32_t n = 0;
  for (int tr = 0; tr < rows; ++tr) {
    for (int tc = 0; tc < columns; ++tc) {
      const JuniperTextCell& cell = juniper_text_cells[tr][tc];
      // Only u and v are compared, because a blank still carries the CLUT bits of its attribute.
      if (cell.u == kEmptyTextCell.u && cell.v == kEmptyTextCell.v) continue;
      int32_t x, y, size = 8;
      if (mode == 1) {
        x = 8 * tc - g_origin_x;
        y = 8 * tr - g_origin_y;
        if (tr >= 28) y -= 8;
        if (x >= 320) x -= 512;
        if (y >= 240) y -= 512;
        if (x < -8 || x >= 320 || y < -8 || y >= 240) continue;
      } else if (mode == 0) {
        size = 7;
        // The origin is scaled with the cells. With origin x -64, column 0 lands at x 56 and
        // column 27 ends at 252, which are the inner edges of the mode 0 side strips in
        // BorderQuads.
        x = 7 * tc - 7 * g_origin_x / 8;
        y = 7 * tr - 7 * g_origin_y / 8;
        // The two outer rows at each end move one cell inwards. With origin y -8, row 0 goes from
        // y 7 to 14 and row 31 from 224 to 217.
        if (tr <= 1) y += 7;
        if (tr >= 30) y -= 7;
      } else {
        x = 8 * tc - g_origin_x;
        y = 8 * tr - g_origin_y;
        if (tc <= 1) x += 8;
        if (tc >= 30) x -= 8;
      }
      // A guard for the pool's size. The largest grid is 32 x 28, or 896 cells, which fits in the
      // 1088 quads.
      if (n >= kTextQuads) break;
      PrimPolyFT4& q = pool[n++];
      Place(q, x, y, size, size);
      Texels(q, cell.u, cell.v, cell.u + 8, cell.v + 8);
      q.clut = ClutOfWord(uint16_t(cell.clut_low | cell.clut_high << 8));
      q.tpage = page;
    }
  }
  juniper_counts.text = n;
}

// ---- Background layer ----

void PutBackgroundCell(int r, int c) {
  const int index = 32 * r + c;
  const JuniperBackgroundCell cell = juniper_background_cell(z80mem.rd8(uint16_t(jram::kBackgroundCodes + index)),
                                                             z80mem.rd8(uint16_t(jram::kBackgroundAttributes + index)));
  if (juniper_screen_mode == 2) {
    // Mode 2 swaps the axes, while the other modes turn the rows upside down, so layer row 0
    // becomes cell row 31.
    juniper_background_cells[c][r] = cell;
  } else {
    juniper_background_cells[31 - r][c] = cell;
  }
}

void BackgroundUpdate() {
  // A full rebuild reads every row, so it also uses up any pending row mark.
  if (juniper_full_rebuild != 0) {
    juniper_full_rebuild = 0;
    for (int r = 0; r < 32; ++r) {
      for (int c = 0; c < 32; ++c) PutBackgroundCell(r, c);
    }
    juniper_written_row = 0;
    return;
  }
  if (juniper_written_row == 0) return;
  // Bits 5 to 9 of the mark give the row, as a row is 32 bytes: 0xA5 means row 5. A mark of 0
  // means nothing was written.
  const int r = (juniper_written_row >> 5) & 31;
  juniper_written_row = 0;
  for (int c = 0; c < 32; ++c) PutBackgroundCell(r, c);
}

void DrawBackground(PrimPolyFT4* pool) {
  const int mode = juniper_screen_mode;
  const int32_t cell = mode == 0 ? 14 : 16;
  // The wrap is 32 cells of the mode's size, 32 * 14 or 32 * 16, and has to change together with
  // the cell size.
  const int32_t wrap = mode == 0 ? 448 : 512;
  int32_t sx = g_scroll_x, sy = g_scroll_y;
  if (mode == 0) sx = sx * 14 / 16, sy = sy * 14 / 16;
  const int rows = mode == 2 ? 17 : 18;
  const int columns = mode == 2 ? 19 : 17;
  const int first_row = (sy / cell) & 31;
  int first_column = (sx / cell) & 31;
  // Skips three columns that would lie under the left border strip. At scroll 0, columns 3 to 19
  // cover x 42 to 280, which still fills the visible 56 to 252.
  if (mode == 0) first_column = (first_column + 3) & 31;
  if (mode == 2) first_column = (first_column + 31) & 31;
  int32_t n = 0;
  for (int i = 0; i < rows; ++i) {
    const int tr = (first_row + i) & 31;
    // The remainder of a negative number is negative in C++, hence the added wrap and second
    // remainder. With sy 20 and 16-pixel cells, row 1 gives -4, becomes 508 here and returns to -4
    // on the next line, so a row partly above the screen keeps its place.
    int32_t y = ((tr * cell - sy) % wrap + wrap) % wrap;
    if (y >= 240) y -= wrap;
    if (y < -cell || y >= 240) continue;
    for (int j = 0; j < columns; ++j) {
      const int tc = (first_column + j) & 31;
      int32_t x = ((tc * cell - sx) % wrap + wrap) % wrap;
      if (x >= 320) x -= wrap;
      if (n >= kBackgroundQuads) break;
      const JuniperBackgroundCell& b = juniper_background_cells[tr][tc];
      PrimPolyFT4& q = pool[n++];
      Place(q, x, y, cell, cell);
      Texels(q, b.left_u, b.top_v, b.right_u, b.bottom_v);
      q.clut = ClutOfWord(b.clut);
      q.tpage = Page(b.page * 64, 0);
    }
  }
  juniper_counts.background = n;
}

// ---- Sprites ----

bool KeepsSixteen(uint8_t code) { return (code >= 41 && code <= 63) || (code >= 196 && code <= 199) || code == 95; }

// Adds one piece at n and advances it. When the pool is full the piece is counted as dropped and n
// stays put, so earlier slots win over later ones.
void SpriteQuad(PrimPolyFT4* pool, int32_t& n, uint8_t code, uint8_t attribute, int32_t x, int32_t y, int32_t size) {
  if (n >= kSpriteQuads) {
    ++juniper_sprites_dropped;
    return;
  }
  PrimPolyFT4& q = pool[n++];
  int32_t u, v;
  TileOf(code, u, v);
  bool mirror_u, mirror_v;
  // The sheets are turned a quarter in mode 2, so the two mirror bits act on the other axis.
  if (juniper_screen_mode == 2) {
    mirror_u = attribute & 0x20, mirror_v = attribute & 0x10;
  } else {
    mirror_u = attribute & 0x10, mirror_v = attribute & 0x20;
  }
  Place(q, x, y, size, size);
  // A mirrored edge runs from the last texel down to one before the first: u 16 gives 31 to 15
  // instead of 16 to 32. TileOf starts at 16, so u - 1 and v - 1 cannot fall below zero.
  Texels(q, mirror_u ? u + 15 : u, mirror_v ? v + 15 : v, mirror_u ? u - 1 : u + 16, mirror_v ? v - 1 : v + 16);
  q.clut = Clut(0, 480 + (attribute & 15));
  // The page follows the piece's own code, so a sprite whose pieces cross 0x80 changes sheet on
  // the way.
  q.tpage = (code & 0x80) ? Page(896, 256) : Page(512, 0);
}

// ---- Border and panels ----

struct Strip {
  int32_t x0, y0, x1, y1;
};

// Fills all four quads in each mode, because juniper_frame_render links kBorderQuads of them
// without a count.
void BorderQuads(PrimPolyFT4* pool) {
  const int mode = juniper_screen_mode;
  const int32_t w = mode == 2 ? 256 : 320;
  Strip strips[4];
  if (mode == 1) {
    strips[0] = {0, -1, w, 0}, strips[1] = {0, 240, w, 240 + 16}, strips[2] = {-1, 0, 16, 240},
    strips[3] = {240, 0, w, 240};
  } else if (mode == 0) {
    strips[0] = {0, -1, w, 7}, strips[1] = {0, 231, w, 240}, strips[2] = {-1, 0, 56, 240},
    strips[3] = {252, 0, w, 240};
  } else {
    strips[0] = {0, -1, w, 8}, strips[1] = {0, 232, w, 240}, strips[2] = {-1, 0, -4, 240},
    strips[3] = {252, 0, w, 240};
  }
  for (int i = 0; i < kBorderQuads; ++i) {
    PrimPolyFT4& q = pool[i];
    const Strip& s = strips[i];
    // The clamp matters for the left strip of mode 2, whose x1 of -4 lies left of its x0 of -1:
    // the width becomes 0 instead of -3.
    Place(q, s.x0, s.y0, std::max(s.x1 - s.x0, 0), std::max(s.y1 - s.y0, 0));
    Texels(q, 8, 0, 16, 8);
    q.clut = Clut(64, 480);
    q.tpage = Page(960, 0);
  }
}

struct PanelRun {
  uint16_t codes;
  int glyphs;
  int16_t x, y, x1, y1;  // orientation not 1, orientation 1
};
// Each run starts in text row 30 or 31, the two rows that mode 1 leaves out of its text layer.
// 0xD19F is 0x15F past the layer start, so column 10, row 31. The runs hold 33 glyphs together,
// within the 45 panel quads.
constexpr PanelRun kPanelRuns[6] = {
    {0xD19F, 8, 96, 8, 248, 32},  {0xD1BE, 7, 96, 16, 248, 40}, {0xD09F, 2, 32, 8, 248, 64},
    {0xD05E, 7, 16, 16, 248, 72}, {0xD35F, 2, 208, 8, 248, 96}, {0xD2FE, 7, 184, 16, 248, 104},
};

void ScorePanels(PrimPolyFT4* pool) {
  const bool upright = GetScreenOrientation() == 1;
  int32_t n = 0;
  for (const PanelRun& run : kPanelRuns) {
    for (int k = 0; k < run.glyphs && n < kPanelQuads; ++k) {
      // The layer is stored column by column, 32 bytes each, so adding 32 moves to the next glyph
      // of the same row.
      const uint16_t at = uint16_t(run.codes + 32 * k);
      const uint8_t code = z80mem.rd8(at), attribute = z80mem.rd8(uint16_t(at + jram::kAttributeOffset));
      PrimPolyFT4& q = pool[n++];
      Place(q, (upright ? run.x1 : run.x) + 8 * k, upright ? run.y1 : run.y, 8, 8);
      const int32_t u = (code & 15) * 8, v = (code >> 4) * 8;
      Texels(q, u, v, u + 8, v + 8);
      q.clut = Clut(16, 480 + (attribute & 31));
      q.tpage = Page(960, 0);
    }
  }
  juniper_counts.panels = n;
}

void Link(uint32_t* entry, PrimPolyFT4* pool, int32_t n) {
  for (int32_t i = 0; i < n; ++i) ot_add_prim(entry, &pool[i]);
}

void PrintLine(int32_t colour, const char* text, bool rotated) {
  if (text == nullptr) return;
  int32_t x = 0, y = 0;
  for (int i = 0; i < 3; ++i) x = x * 10 + (text[i] & 15);
  for (int i = 3; i < 6; ++i) y = y * 10 + (text[i] & 15);
  PrimPolyFT4* pool = juniper_pools.port_text[juniper_buffer];
  const uint16_t page = Page(832, 256);
  for (const char* p = text + 6; *p != '\0' && *p != '@'; ++p) {
    // A '%' without a digit after it is drawn as an ordinary glyph.
    if (*p == '%' && p[1] >= '0' && p[1] <= '9') {
      colour = p[1] - '0';
      ++p;
      continue;
    }
    // A space moves the position but takes no quad. Once the pool is full, the rest of the line is
    // left out.
    if (*p != ' ') {
      if (juniper_counts.port_text >= kPortTextQuads) return;
      PrimPolyFT4& q = pool[juniper_counts.port_text++];
      const uint8_t c = uint8_t(*p);
      const int32_t u = (c & 15) * 8, v = (c >> 4) * 8;
      Place(q, rotated ? x : x - 4, y, 8, 8);
      Texels(q, u, v, u + 8, v + 8);
      q.clut = Clut(64, 480 + (colour & 15));
      q.tpage = page;
    }
    if (rotated) {
      y += 8;
    } else {
      x += 8;
    }
  }
}

}  // namespace

JuniperTextCell juniper_text_cell(uint8_t code, uint8_t attribute) {
  JuniperTextCell cell = {};
  cell.u = uint8_t((code & 15) * 8);
  cell.v = uint8_t((attribute & 0x80) | ((code >> 4) * 8));
  // Code 0xF0 and above with attribute bit 7 set gives v 248, whose bottom edge of 256 would not
  // fit in 8 bits, so the glyph is taken from v 176.
  if (cell.v == 248) cell.v = 176;
  // Packs CLUT x 16 and y 480 + (attribute & 31) into two bytes. Attribute 5 gives 0x41 and 0x79,
  // the word 0x7941, so y 485.
  cell.clut_low = uint8_t(((attribute & 3) << 6) | 1);
  cell.clut_high = uint8_t(((attribute >> 2) & 7) | 0x78);
  return cell;
}

// Code 0x8A with attribute 0x43 has its tile at u 48, v 32. Bit 6 mirrors u to run from 63 to 47,
// the CLUT is x 48, y 483, and the page is 10, so x 640 in video memory.
JuniperBackgroundCell juniper_background_cell(uint8_t code, uint8_t attribute) {
  JuniperBackgroundCell cell = {};
  int32_t u, v;
  TileOf(code, u, v);
  const bool flip_u = attribute & 0x40, flip_v = attribute & 0x20;
  cell.left_u = uint8_t(flip_u ? u + 15 : u);
  cell.right_u = uint8_t(flip_u ? u - 1 : u + 16);
  cell.top_v = uint8_t(flip_v ? v + 15 : v);
  cell.bottom_v = uint8_t(flip_v ? v - 1 : v + 16);
  const int32_t clut_x = 32 + 16 * (code >> 7), clut_y = 480 + (attribute & 31);
  cell.clut = uint16_t(clut_y << 6 | clut_x / 16);
  cell.page = uint16_t(9 + (code >> 7) + 2 * (attribute >> 7));
  return cell;
}

uint16_t clut_fade_color(uint16_t colour) {
  uint16_t out = uint16_t(colour & 0x8000);
  for (int k = 0; k < 3; ++k) {
    // Each 5-bit channel is scaled and cut to a whole number: 20 at factor 0.5 gives 10, and at
    // 2.0 it is held at 31 so it cannot spill into the next channel. Bit 15 passes through
    // unchanged.
    int32_t c = int32_t(float((colour >> (5 * k)) & 31) * juniper_fade_factors[k]);
    if (c >= 32) c = 31;
    out = uint16_t(out | c << (5 * k));
  }
  return out;
}

void gpu_title_display_changed(int32_t value) { g_display_change = value; }

void juniper_reset_cells() {
  for (auto& row : juniper_text_cells) std::fill(std::begin(row), std::end(row), kEmptyTextCell);
  // Filling with 0xFF makes any byte pair other than 0xFF, 0xFF count as changed, so the next
  // updates decode the layer again.
  std::memset(juniper_text_cache, 0xFF, sizeof juniper_text_cache);
  juniper_full_rebuild = 1;
}

void juniper_background_clear() {
  for (uint16_t i = 0; i < 0x400; ++i) {
    z80mem.wr8(uint16_t(jram::kBackgroundCodes + i), 0xFF);
    z80mem.wr8(uint16_t(jram::kBackgroundAttributes + i), 0x80);
  }
  // The default cell is not what the decoder makes of 0xFF and 0x80, which is u 160, v 128 on page
  // 12. It stays until a rebuild reads that row.
  for (auto& row : juniper_background_cells) std::fill(std::begin(row), std::end(row), kDefaultBackgroundCell);
}

void juniper_scroll_origin() {
  // Scroll values have 9 bits: the low byte, then bit 0 of the next one, so 0 to 511.
  const int32_t sx = z80mem.rd8(jram::kScrollX) + 256 * (z80mem.rd8(jram::kScrollX + 1) & 1);
  const int32_t sy = z80mem.rd8(jram::kScrollY) + 256 * (z80mem.rd8(jram::kScrollY + 1) & 1);
  const uint8_t state = z80mem.rd8(jram::kMainState), sub = z80mem.rd8(jram::kSubState);
  g_compressed_title = GetScreenOrientation() != 1 && state == 1 && sub >= 7;
  // Without a picture, mode 0 takes the origins of mode 1.
  const int mode = (juniper_screen_mode == 0 && juniper_picture_flag == 0) ? 1 : juniper_screen_mode;
  switch (mode) {
    case 0:
      g_scroll_x = sx - 48, g_scroll_y = 248 - sy;
      g_origin_x = -64, g_origin_y = -8;
      break;
    case 2:
      g_scroll_x = sy + 2, g_scroll_y = sx + 8;
      g_origin_x = 2, g_origin_y = -8;
      break;
    default:
      g_scroll_x = sx;
      g_scroll_y = g_compressed_title ? 248 - sy : 272 - sy;
      g_origin_x = -16, g_origin_y = g_compressed_title ? -8 : 0;
      break;
  }
}

void juniper_tilemap_update() {
  const int mode = juniper_screen_mode;
  int first = 0, last = kTextRows;
  if (mode == 0) {
    // Mode 0 checks half of the rows per call, chosen by the frame counter's lowest bit, so a full
    // refresh needs both an odd and an even frame.
    if (juniper_frame_counter & 1) {
      last = 16;
    } else {
      first = 16;
    }
  }
  for (int c = 0; c < kTextColumns; ++c) {
    for (int r = first; r < last; ++r) {
      const int index = c * 32 + r;
      const uint8_t code = z80mem.rd8(uint16_t(kTextLayer + index));
      const uint8_t attribute = z80mem.rd8(uint16_t(kTextAttributeLayer + index));
      if (juniper_text_cache[index] == code && juniper_text_cache[1024 + index] == attribute) continue;
      juniper_text_cache[index] = code;
      juniper_text_cache[1024 + index] = attribute;
      if (mode == 1 && r >= 30) continue;
      int tr, tc;
      TextPlace(c, r, tr, tc);
      // Character 0x20 decodes to the empty value, which is never drawn.
      juniper_text_cells[tr][tc] = juniper_text_cell(code, attribute);
    }
  }
  BackgroundUpdate();
}

void juniper_sprite_update() {
  PrimPolyFT4* pool = juniper_pools.sprites[juniper_buffer];
  int32_t n = 0;
  const int mode = juniper_screen_mode;
  for (int slot = 0; slot < 24; ++slot) {
    const uint16_t at = uint16_t(jram::kSprites + 4 * slot);
    const uint8_t code = z80mem.rd8(at), attribute = z80mem.rd8(uint16_t(at + 1));
    const uint8_t xb = z80mem.rd8(uint16_t(at + 2)), yb = z80mem.rd8(uint16_t(at + 3));
    // An x of 0 marks an unused slot.
    if (xb == 0) continue;
    // The last piece index for attribute bits 6 and 7. The loop includes it, so a sprite has 1, 2,
    // 4 or 8 pieces; attribute 0xC5 gives 8 pieces with CLUT row 485.
    static constexpr int kPieces[4] = {0, 1, 3, 7};
    const int pieces = kPieces[attribute >> 6];
    for (int k = 0; k <= pieces; ++k) {
      const uint8_t piece = uint8_t(code + k);
      int32_t x, y, size = 16, step = 16;
      if (mode == 0) {
        if (!KeepsSixteen(code)) size = step = 14;
        // The view is scaled by 7/8 and starts at x 42: xb 16 gives (112 + 336) / 8 = 56. Pieces
        // are spaced by their drawn size, so sprites kept at 16 pixels still join up.
        x = (7 * xb + 336) / 8 + step * k;
        y = (1736 - 7 * SignedY(yb)) / 8;
      } else if (mode == 2) {
        x = (k == 0 ? SignedY(yb) : yb) - 4;
        y = xb - 8 + 16 * k;
      } else {
        x = xb + 16 * k;
        y = g_compressed_title ? (1785 - 7 * SignedY(yb)) / 8 : 224 - SignedY(yb);
      }
      SpriteQuad(pool, n, piece, attribute, x, y, size);
    }
  }
  juniper_counts.sprites = n;
}

void juniper_notice_picture() {
  PrimPolyFT4* pool = juniper_pools.port_text[juniper_buffer];
  const int32_t xs[2] = {-24, 168};
  const int32_t sheets[2] = {320, 384};
  for (int i = 0; i < 2; ++i) {
    PrimPolyFT4& q = pool[i];
    Place(q, xs[i], 0, 192, 192);
    Texels(q, 0, 0, 192, 192);
    q.clut = Clut(64, 488);
    q.tpage = Page(sheets[i], 0);
  }
  // Sets the count instead of adding to it, so lines printed earlier in this frame are replaced
  // and later ones follow the two quads.
  juniper_counts.port_text = 2;
}

void juniper_print_menu_line(int32_t colour, const char* text) { PrintLine(colour, text, false); }
void juniper_print_menu_line_rotated(int32_t colour, const char* text) { PrintLine(colour, text, true); }

void juniper_full_draw_area() {
  for (DrawEnv& d : g_draw) d.clip = VramRect{0, 0, 320, 480};
}

void juniper_set_environments(int32_t width) {
  for (int i = 0; i < 2; ++i) {
    // Draw and display environment i share the rectangle at y 240 * i, which is why the frame puts
    // both with the same index.
    gpu_set_env_rect(&g_draw[i], 0, 240 * i, width, 240);
    gpu_set_env_rect(&g_disp[i], 0, 240 * i, width, 240);
  }
  gpu_set_display_size(width, 240);
}

void juniper_pools_setup() {
  auto set_up = [](PrimPolyFT4* pool, int n, uint16_t page) {
    for (int i = 0; i < n; ++i) {
      prim_set_poly_ft4(&pool[i]);
      // Colour 128 leaves texture colours as they are.
      pool[i].head.r = pool[i].head.g = pool[i].head.b = 128;
      pool[i].tpage = page;
    }
  };
  for (int b = 0; b < 2; ++b) {
    set_up(juniper_pools.port_text[b], kPortTextQuads, Page(832, 256));
    set_up(juniper_pools.panels[b], kPanelQuads, Page(960, 0));
    set_up(juniper_pools.sprites[b], kSpriteQuads, Page(512, 0));
    set_up(juniper_pools.text[b], kTextQuads, Page(960, 0));
    set_up(juniper_pools.background[b], kBackgroundQuads, Page(576, 0));
    set_up(juniper_pools.border[b], kBorderQuads, Page(960, 0));
  }
  juniper_counts = {};
}

void juniper_frame_render() {
  ++juniper_render_count;
  const int b = juniper_buffer ^ 1;
  uint32_t* table = juniper_pools.table[b];
  ot_clear(table, 2);
  // The port's texts were printed into the buffer being built.
  Link(&table[0], juniper_pools.port_text[juniper_buffer], juniper_counts.port_text);
  if (juniper_picture_flag == 1) {
    juniper_full_draw_area();
    juniper_picture_flag = kPictureOn;
  }
  if (juniper_picture_flag == kPictureOn) {
    if (juniper_screen_mode == 1 && juniper_screen_option == 1) {
      ScorePanels(juniper_pools.panels[juniper_buffer]);
      Link(&table[0], juniper_pools.panels[juniper_buffer], juniper_counts.panels);
    }
    BorderQuads(juniper_pools.border[juniper_buffer]);
    Link(&table[0], juniper_pools.border[juniper_buffer], kBorderQuads);
    DrawTextLayer(juniper_pools.text[juniper_buffer]);
    Link(&table[0], juniper_pools.text[juniper_buffer], juniper_counts.text);
    Link(&table[0], juniper_pools.sprites[juniper_buffer], juniper_counts.sprites);
    // While the active mode differs from the chosen option, the background is left out.
    if (juniper_screen_mode == juniper_screen_option) {
      DrawBackground(juniper_pools.background[juniper_buffer]);
      Link(&table[0], juniper_pools.background[juniper_buffer], juniper_counts.background);
    }
  }
  juniper_buffer = b;
  gpu_reset_graph(1);
  gpu_put_disp_env(&g_disp[b]);
  gpu_put_draw_env_240(&g_draw[b]);
  gpu_draw_ot_sp(&table[0]);
  // The port texts and panels start empty each frame. The sprite count stays until the next
  // juniper_sprite_update.
  juniper_counts.port_text = 0;
  juniper_counts.panels = 0;
  // Handled after the draw, so this frame still shows the old cells and the next tilemap update
  // decodes them again.
  if (g_display_change != -1) {
    juniper_reset_cells();
    g_display_change = -1;
  }
}

// Zeroes whole packets, heads and colours included, so juniper_pools_setup has to run again before
// the next draw. juniper_render_count keeps its value.
void juniper_render_reset() {
  auto clear = [](auto& buffers) {
    for (auto& b : buffers) std::fill(std::begin(b), std::end(b), PrimPolyFT4{});
  };
  clear(juniper_pools.port_text);
  clear(juniper_pools.panels);
  clear(juniper_pools.sprites);
  clear(juniper_pools.text);
  clear(juniper_pools.background);
  clear(juniper_pools.border);
  juniper_counts = {};
  juniper_buffer = 0;
  juniper_sprites_dropped = 0;
  juniper_reset_cells();
  // Has to follow juniper_reset_cells, which has just asked for a full rebuild.
  juniper_full_rebuild = 0;
  for (auto& row : juniper_background_cells) std::fill(std::begin(row), std::end(row), kDefaultBackgroundCell);
  g_display_change = -1;
  g_scroll_x = g_scroll_y = g_origin_x = g_origin_y = 0;
  g_compressed_title = false;
  juniper_fade_factors[0] = juniper_fade_factors[1] = juniper_fade_factors[2] = 1.0f;
}
