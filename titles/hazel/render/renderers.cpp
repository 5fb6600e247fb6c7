/*
 * Builds each frame's picture as textured quads and sends it to the GPU. hazel_frame_begin picks a
 * buffer and empties it, hazel_frame_update copies the scroll values from work memory and lets
 * each layer add its quads through hazel_emit_quad, and hazel_frame_present uploads the palette,
 * draws the list and reads the pads for the next frame. The layers share the line tables, which
 * turn game coordinates into screen ones for the display mode: modes 0 and 1 place the picture
 * horizontally, mode 2 gives each cell a quarter turn.
 */
#include "titles/hazel/render/renderers.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "portlayer/hazel_build.h"
#include "portlayer/packet_areas.h"
#include "portlayer/x320_build.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/render/input.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/work_memory.h"

HazelDrawBuffers hazel_draw;
uint32_t hazel_dropped_packets = 0;
HazelDirectories hazel_directories;

namespace {

// A blank cell is left out of the text pages, except in colour 24, where its tile is drawn.
constexpr uint8_t kBlankTile = 0x24;
constexpr uint8_t kBlankShownColour = 24;
constexpr int32_t kTextClut = 48;
constexpr int32_t kSpriteClut = 32;

HazelRenderState& R() { return hazel_render; }

// The mask wraps the index, so the table length must be a power of two.
int16_t Line(int32_t i) { return R().line_tables[0][i & (kHazelLineEntries - 1)]; }

// The CLUT id of CLUT n of the 16-colour CLUTs from row 480.
uint16_t ClutN(int32_t n) { return gpu_get_clut_y480((n % 16) * 16, 480 + n / 16); }

// Texture coordinates are bytes: a 16-wide cell at 240 ends at 256, which would wrap to 0, so it
// is held at 255.
uint8_t Edge(int32_t t) { return uint8_t(t >= 256 ? 255 : t); }

bool Horizontal(int32_t mode) { return mode == 0 || mode == 1; }

}  // namespace

// ---- Draw buffers ---------------------------------------------------------------------------

void hazel_draw_buffers_setup() {
  for (int b = 0; b < 2; ++b) {
    GfxOrderingTable& d = hazel_draw.descriptors[b];
    d.length = kHazelOtLog2;
    d.entries = hazel_draw.buffers[b].table;
    hazel_ot_reset(&d);
  }
  // The setup may run again, but the buffers' memory is registered just once.
  static bool registered = false;
  if (!registered) {
    PortPacketAreas().Add(hazel_draw.buffers, sizeof hazel_draw.buffers);
    registered = true;
  }
}

void hazel_frame_begin() {
  // The field's parity picks the buffer, so the other one's packets stay untouched while this one
  // is filled.
  hazel_draw.current = gfx_field_query() & 1;
  hazel_draw.cursor = 0;
  hazel_ot_reset(&hazel_draw.descriptors[hazel_draw.current]);
}

void* hazel_prim_alloc(uint32_t bytes) {
  HazelDrawBuffer& b = hazel_draw.buffers[hazel_draw.current];
  // A full buffer gives null and counts the loss, and the cursor stays put. Space is handed out in
  // drawing order, so the layers drawn last lose their quads first.
  if (hazel_draw.cursor + bytes > sizeof b.primitives) {
    ++hazel_dropped_packets;
    return nullptr;
  }
  void* p = b.primitives + hazel_draw.cursor;
  hazel_draw.cursor += bytes;
  return p;
}

void hazel_prim_link(int32_t entry, void* packet) {
  ot_add_prim(&hazel_draw.buffers[hazel_draw.current].table[entry & (kHazelOtEntries - 1)], packet);
}

HazelCharEntry* hazel_directory(int32_t d) {
  // The position in this list is the directory's number, so the order is part of the interface.
  HazelCharEntry* const all[kHazelDirectories] = {
      hazel_directories.bg,      hazel_directories.far,        hazel_directories.text,       hazel_directories.sprites,
      hazel_directories.glyphs, hazel_directories.large_font, hazel_directories.title_font,
  };
  return d >= 0 && d < kHazelDirectories ? all[d] : nullptr;
}

uint16_t hazel_char_tpage(const HazelCharEntry& e) {
  // The last word asked again (a frame's quads share a few pages), for the
  // build it was worked out under.
  static const PortBuild* build = nullptr;
  static uint16_t flags = 0, page = 0;
  const uint16_t f = e.tpage_flags;
  if (build == &PortBuildInUse() && f == flags) return page;
  build = &PortBuildInUse(), flags = f;
  // Bits 7-8 and 5-6 are the first two arguments, bits 0-3 the page's x in steps of 64, bits 4 and
  // 11 its y in steps of 256 and 512. 0x95 gives 1, 0, x 320 and y 256.
  page = gpu_get_tpage_x320((f >> 7) & 3, (f >> 5) & 3, (f & 15) * 64, ((f >> 4) & 1) * 256 + ((f >> 11) & 1) * 512);
  return page;
}

bool hazel_emit_quad(int32_t entry, const HazelQuadPlace& p, uint16_t tpage, uint16_t clut, int32_t u, int32_t v,
                     int32_t cell_w, int32_t cell_h, uint32_t corners) {
  void* room = hazel_prim_alloc(sizeof(PrimPolyFT4));
  // Nothing is linked when the buffer is full, so the ordering table never points at a missing
  // packet.
  if (room == nullptr) return false;
  // The packet is written in place over a kept blank one, field by field: a
  // packet put together on the stack and copied whole is read back before
  // its narrow stores have landed, which stalls (quads come by the thousand
  // a frame).
  static const PrimPolyFT4 kBlank = [] {
    PrimPolyFT4 q{};
    prim_set_poly_ft4(&q);
    q.head.code = uint8_t(q.head.code | kPrimRawTexture);
    return q;
  }();
  std::memcpy(room, &kBlank, sizeof kBlank);
  auto* out = static_cast<unsigned char*>(room);
  auto put = [out](size_t at, auto value) { std::memcpy(out + at, &value, sizeof value); };
  const int16_t xa = int16_t(p.x), xb = int16_t(p.x + p.w), ya = int16_t(p.y), yb = int16_t(p.y + p.h);
  put(offsetof(PrimPolyFT4, x0), xa), put(offsetof(PrimPolyFT4, y0), ya);
  put(offsetof(PrimPolyFT4, x1), xb), put(offsetof(PrimPolyFT4, y1), ya);
  put(offsetof(PrimPolyFT4, x2), xa), put(offsetof(PrimPolyFT4, y2), yb);
  put(offsetof(PrimPolyFT4, x3), xb), put(offsetof(PrimPolyFT4, y3), yb);
  uint8_t ua = Edge(u), ub = Edge(u + cell_w), va = Edge(v), vb = Edge(v + cell_h);
  // The flips come before the turn, so they act along the texture's own axes and not the screen's.
  if ((corners & kHazelFlipX) != 0) std::swap(ua, ub);
  if ((corners & kHazelFlipY) != 0) std::swap(va, vb);
  // A quarter turn: the texture's left column runs along the quad's foot.
  const bool turn = (corners & kHazelTurn) != 0;
  // Corners run top left, top right, bottom left, bottom right. A 16 x 16 cell at (32, 48) gives
  // (32,48) (48,48) (32,64) (48,64) upright, and (32,64) (32,48) (48,64) (48,48) turned.
  const uint8_t uv[8] = {ua, turn ? vb : va, turn ? ua : ub, va, turn ? ub : ua, vb, ub, turn ? va : vb};
  put(offsetof(PrimPolyFT4, u0), uv[0]), put(offsetof(PrimPolyFT4, v0), uv[1]);
  put(offsetof(PrimPolyFT4, u1), uv[2]), put(offsetof(PrimPolyFT4, v1), uv[3]);
  put(offsetof(PrimPolyFT4, u2), uv[4]), put(offsetof(PrimPolyFT4, v2), uv[5]);
  put(offsetof(PrimPolyFT4, u3), uv[6]), put(offsetof(PrimPolyFT4, v3), uv[7]);
  put(offsetof(PrimPolyFT4, clut), clut);
  put(offsetof(PrimPolyFT4, tpage), tpage);
  hazel_prim_link(entry, room);
  return true;
}

// ---- Line tables and palettes ------------------------------------------------------------------

void hazel_line_tables_build(int32_t mode) {
  // Another mode leaves the tables as they were.
  if (mode < 0 || mode > 2) return;
  for (int32_t i = 0; i < kHazelLineEntries; ++i) {
    int32_t v = i;
    if (mode == 0) v = int32_t(double(i) * 0.875);
    // The upper half becomes negative, so that objects can slide in over the edge: 496 becomes
    // -16.
    if (mode == 2 && i >= 256) v = i - 512;
    for (auto& table : R().line_tables) table[i] = int16_t(v);
  }
}

void hazel_palette_upload() {
  // The flag must be raised after a palette change, or the new colours stay in memory; one upload
  // clears it.
  if (R().palette_dirty == 0) return;
  R().palette_dirty = 0;
  for (int32_t row = 0; row < 8; ++row) gpu_load_clut256_y480(&R().palette[row * 256], 0, 480 + row);
}

void hazel_layers_reset() {
  hazel_text_clear_layer();
  // The port's own page starts blank too.
  hazel_overlay_clear();
  hazel_front.dip_flag = 1;
  hazel_palette_setup();
  R().bg_scroll_x = R().bg_scroll_y = R().far_scroll = R().far_scroll2 = 0;
  // The tables depend on the display mode and must be rebuilt when it changes, or sprites and text
  // keep the old scale.
  hazel_line_tables_build(hazel_live_options.display_mode);
}

// Only noted here; hazel_display_change_step carries it out after the frame is drawn.
void gpu_title_display_changed(int32_t value) { R().display_change = value; }

// ---- The layers --------------------------------------------------------------------------------

void hazel_draw_background(int32_t mode) {
  const int32_t sx = R().bg_scroll_x, sy = R().bg_scroll_y, X = R().picture_x, Y = R().picture_y;
  // The 18 x 18 tiles around the scroll position, from the 2048 x 2048 world.
  for (int32_t r = 0; r < 18; ++r) {
    for (int32_t c = 0; c < 18; ++c) {
      // r steps down world x and c up world y, both wrapping at 2048. With both scrolls 0, r runs
      // from x 256 to -16, which wraps to 2032, and c from y 2032 round to 256. The spare tiles
      // cover the edges while the low four scroll bits shift the whole grid.
      const int32_t wx = (((sx + 256) & 0x7F0) - 16 * r) & 0x7FF;
      const int32_t wy = (((sy - 16) & 0x7F0) + 16 * c) & 0x7FF;
      // The world is 8 x 8 blocks of 256 pixels, each holding 16 x 16 tiles: x 300, y 520 is block
      // 1 + 2 * 8 = 17.
      const int32_t block = wx / 256 + (wy / 256) * 8;
      R().bg_tiles[r][c] = kHazelBackgroundMap[block][((wy / 16) % 16) * 16 + (wx / 16) % 16];
    }
  }
  int32_t ox = 0, oy = 0, cell = 16;
  if (mode == 0) {
    ox = int32_t(double(-16 - (sy & 15)) * 0.875 - 160.0) + X + 48;
    oy = int32_t(double((sx & 15) - 17) * 0.875 - 120.0) + Y + 8;
    cell = 14;
  } else if (mode == 1) {
    ox = X - (sy & 15) - 176;
    oy = (sx & 15) - 137 + Y - 20;
  } else {
    ox = X - (sx & 15) + 128;
    oy = -136 - (sy & 15) + Y - 8;
  }
  const uint16_t clut = gpu_get_clut_y480(0, 480);
  for (int32_t r = 0; r < 18; ++r) {
    for (int32_t c = 0; c < 18; ++c) {
      const uint8_t code = R().bg_tiles[r][c];
      // Code 0 is an empty tile and costs no packet.
      if (code == 0) continue;
      const HazelCharEntry& e = hazel_directories.bg[code];
      // The horizontal placements walk the array turned against the raster.
      const HazelQuadPlace place = Horizontal(mode) ? HazelQuadPlace{ox + cell * c, oy + cell * r, cell, cell}
                                                    : HazelQuadPlace{ox - cell * r, oy + cell * c, cell, cell};
      hazel_emit_quad(kHazelOtBackground, place, hazel_char_tpage(e), clut, e.u, e.v, 16, 16,
                      Horizontal(mode) ? 0u : uint32_t(kHazelTurn));
    }
  }
}

void hazel_draw_far_layer(int32_t mode) {
  const int32_t s = R().far_scroll, X = R().picture_x, Y = R().picture_y;
  const int32_t start = (s + 256) & 0x3FF0;
  for (int32_t i = 0; i < 10; ++i) {
    const int32_t at = start - 32 * i;
    // A map row covers 256 lines: 64 codes, then 64 attributes in the same order. With the scroll
    // at 0, i = 0 reads block 1, k = 0, and i = 1 reads block 0, k = 7.
    const uint8_t* row = kHazelFarMap[(at / 256) & 63];
    const int32_t k = (at / 32) & 7;
    for (int32_t j = 0; j < 8; ++j) {
      R().far_codes[i][j] = row[8 * j + k];
      R().far_attributes[i][j] = row[64 + 8 * j + k];
    }
  }
  int32_t ox = 0, oy = 0, cell = 32;
  if (mode == 0) {
    ox = X - 112;
    oy = int32_t(double((s & 31) - 183) * 0.875 + 8.0 + double(Y));
    cell = 28;
  } else if (mode == 1) {
    ox = X - 160;
    oy = (s & 31) + Y - 173;
  } else {
    ox = X - (s & 31) + 128;
    oy = Y - (R().far_scroll2 & 31) - 129;
  }
  for (int32_t i = 0; i < 10; ++i) {
    for (int32_t j = 0; j < 8; ++j) {
      const uint8_t code = R().far_codes[i][j], a = R().far_attributes[i][j];
      const HazelCharEntry& e = hazel_directories.far[code & 63];
      uint32_t corners = Horizontal(mode) ? 0u : uint32_t(kHazelTurn);
      // The top two bits of the code are the flips and the low six the character: 0x85 is
      // character 5 flipped in x.
      if (code >= 192) corners |= kHazelFlipX | kHazelFlipY;
      else if (code >= 128) corners |= kHazelFlipX;
      else if (code >= 64) corners |= kHazelFlipY;
      const HazelQuadPlace place = Horizontal(mode) ? HazelQuadPlace{ox + cell * j, oy + cell * i, cell, cell}
                                                    : HazelQuadPlace{ox - cell * i, oy + cell * j, cell, cell};
      hazel_emit_quad(kHazelOtFar, place, hazel_char_tpage(e), gpu_get_clut_y480((a & 15) * 16, 481 + a / 16), e.u,
                      e.v, 32, 32, corners);
    }
  }
}

void hazel_draw_sprites(int32_t mode) {
  const int32_t X = R().picture_x, Y = R().picture_y;
  for (int32_t n = 0; n < kHazelObjectRecords; ++n) {
    const uint16_t rec = uint16_t(hazel_addr::kObjects + n * kHazelObjectBytes);
    const uint8_t x = hazel_work.Read8(rec + hazel_obj::kX);
    // An x of 0 marks a record with nothing to draw.
    if (x == 0) continue;
    const uint8_t code = hazel_work.Read8(rec + hazel_obj::kCode);
    const uint8_t attr = hazel_work.Read8(rec + hazel_obj::kAttributes);
    const int32_t y = hazel_work.Read8(rec + hazel_obj::kY);
    const int32_t h = (attr & 0x80) != 0 ? 256 : 0;
    int32_t size = 16;
    HazelQuadPlace place{};
    uint32_t corners = 0;
    if ((attr & 0x20) != 0) corners |= kHazelFlipX;
    if ((attr & 0x10) != 0) corners |= kHazelFlipY;
    if (Horizontal(mode)) {
      int32_t a = 0, b = -36;
      if (mode == 0) {
        a = hazel_front.alt_layout != 0 ? 51 : 48;
        b = hazel_front.alt_layout != 0 ? -2 : -6;
        // 14 is 16 at seven eighths; codes 94 and 172 keep their full size in mode 0.
        size = code == 94 || code == 172 ? 16 : 14;
      }
      place = {Line(x) + X + a - 160, Line(255 - y + h) + Y + b - 120, size, size};
    } else {
      place = {Line(y + h) + X - 128, Line(x) + Y - 8 - 120, size, size};
      corners |= kHazelTurn;
    }
    const HazelCharEntry& e = hazel_directories.sprites[code];
    hazel_emit_quad((attr & 0x40) != 0 ? kHazelOtSpritesBehind : kHazelOtSprites, place, hazel_char_tpage(e),
                    ClutN(kSpriteClut + (attr & 15)), e.u, e.v, 16, 16, corners);
  }
}

namespace {

// The character of a 9-bit text code in a colour: two variants a code.
const HazelCharEntry& TextChar(int32_t code, uint8_t colour) {
  const int32_t c = colour & 31;
  const bool second = c == 18 || c == 24 || c == 25 || c >= 28;
  // The variants lie side by side: code 5 is entry 10, or 11 in colours 18, 24, 25 and 28 to 31.
  return hazel_directories.text[(2 * code + (second ? 1 : 0)) & 1023];
}

struct TextGrid {
  int32_t across, along;
};

TextGrid GridOffsets(int32_t mode) {
  const bool alt = hazel_front.alt_layout != 0;
  if (mode == 0) return alt ? TextGrid{10, 50} : TextGrid{0, 48};
  if (mode == 1) return TextGrid{-28, 0};
  return alt ? TextGrid{-8, 0} : TextGrid{-8, 8};
}

// Cell (row r, column c) of the text layer: a line of text runs down the
// rows (+32), its columns count up the screen.
HazelQuadPlace TextCell(int32_t mode, int32_t r, int32_t c, const TextGrid& g) {
  const int32_t X = R().picture_x, Y = R().picture_y;
  if (Horizontal(mode)) {
    const int32_t x = Line(8 * r), y = Line(8 * (31 - c));
    // Width and height are the distance to the next cell's line, so neighbours meet without gaps
    // at any scale. Mode 2 below uses a fixed 8, as its table holds -256 at entry 256, which would
    // make the last cell's size negative.
    return {x + X + g.along - 160, y + Y + g.across - 120, Line(8 * r + 8) - x, Line(8 * (32 - c)) - y};
  }
  return {Line(8 * c) + X + g.across - 128, Line(8 * r) + Y + g.along - 8 - 120, 8, 8};
}

void TextQuad(int32_t entry, const HazelQuadPlace& place, int32_t code, uint8_t colour, int32_t mode) {
  const HazelCharEntry& e = TextChar(code, colour);
  hazel_emit_quad(entry, place, hazel_char_tpage(e), ClutN(kTextClut + (colour & 31)), e.u, e.v, 8, 8,
                  Horizontal(mode) ? 0u : uint32_t(kHazelTurn));
}

}  // namespace

void hazel_draw_text_page(int32_t mode, int32_t page) {
  const TextGrid g = GridOffsets(mode);
  // In this orientation the five highest columns are left out; hazel_draw_score_strips draws
  // columns 30 and 31 elsewhere.
  const int32_t columns = Horizontal(mode) && GetScreenOrientation() == 1 ? 27 : 32;
  const int32_t entry = page == 0 ? kHazelOtText0 : kHazelOtText1;
  for (int32_t r = 2; r < 32; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      const int32_t cell = 32 * r + c;
      uint8_t tile, colour;
      if (page == 0) {
        tile = hazel_work.Read8(uint16_t(hazel_addr::kTextLayer + cell));
        colour = hazel_work.Read8(uint16_t(hazel_addr::kTextColours + cell));
      } else {
        tile = R().overlay_tiles[cell];
        colour = R().overlay_colours[cell];
      }
      // Colour bit 7 is the ninth bit of the code, so tile 0x24 with colour 0x80 is character
      // 0x124 and does not count as blank.
      const int32_t code = tile | (colour & 0x80) << 1;
      if (code == kBlankTile && colour != kBlankShownColour) continue;
      TextQuad(entry, TextCell(mode, r, c, g), code, colour, mode);
    }
  }
}

namespace {

// The six score strips: columns 31 and 30 of rows 3, 12 and 21, eight
// cells down each.
constexpr uint16_t kStrips[6] = {0xD07F, 0xD07E, 0xD19F, 0xD19E, 0xD2BF, 0xD2BE};
constexpr int32_t kStripY[6] = {24, 32, 56, 64, 88, 96};

}  // namespace

void hazel_draw_score_strips(int32_t mode) {
  if (!Horizontal(mode)) return;
  const int32_t X = R().picture_x, Y = R().picture_y, along = GridOffsets(mode).along;
  const uint8_t first_colour = hazel_work.Read8(0xD59F) & 15;
  for (int32_t s = 0; s < 6; ++s) {
    const uint8_t colour = s < 2 ? first_colour : 0;
    for (int32_t k = 0; k < 8; ++k) {
      const uint8_t tile = hazel_work.Read8(uint16_t(kStrips[s] + 32 * k));
      if (tile == kBlankTile) continue;
      const int32_t x = Line(248 + 8 * k), y = Line(kStripY[s]);
      const HazelQuadPlace place{x + X + along - 160, y + Y - 120, Line(256 + 8 * k) - x, Line(kStripY[s] + 8) - y};
      TextQuad(kHazelOtText0, place, tile, colour, mode);
    }
  }
}

void hazel_display_change_step() {
  // -1 means no change is waiting; the step sets it back at its end, so one change moves the cells
  // once.
  if (R().display_change == -1) return;
  const bool entered = R().display_change == 1;
  for (uint16_t strip : kStrips) {
    for (uint16_t k = 0; k < 8; ++k) {
      // The cells move four columns: on entering, 0xD07B goes to 0xD07F, and on leaving it comes
      // back. The colours lie 0x400 above the tiles and go along, and the old place is blanked so
      // that the digits do not show twice.
      const uint16_t at = uint16_t(strip + 32 * k), from = uint16_t(at - 4);
      const uint16_t dst = entered ? at : from, src = entered ? from : at;
      hazel_work.Write8(dst, hazel_work.Read8(src));
      hazel_work.Write8(uint16_t(dst + 0x400), hazel_work.Read8(uint16_t(src + 0x400)));
      hazel_work.Write8(src, kBlankTile);
    }
  }
  R().display_change = -1;
}

// ---- The frame ---------------------------------------------------------------------------------

void hazel_frame_update(int32_t mode) {
  // With drawing off the routine leaves early, so the input ports are not rebuilt either and keep
  // their last bytes.
  if (hazel_front.draw_enable == 0) {
    hazel_display_area(-1);
    return;
  }
  hazel_display_area(mode);
  R().bg_scroll_x = hazel_work.Read16(hazel_addr::kScrollPosition);
  R().bg_scroll_y = hazel_work.Read16(hazel_addr::kSecondScroll);
  R().far_scroll = hazel_work.Read16(hazel_addr::kHalfRateCounter);
  R().far_scroll2 = 0;
  const uint8_t latch4 = hazel_work.Read8(hazel_addr::kLatch4Shadow);
  // Latch bits 5, 4 and 7 become enable bits 0, 1 and 2: 0x30 gives 3, background and far layer
  // both on. Sprites and text are drawn whatever the latch holds.
  R().layer_enable = uint16_t(((latch4 >> 5) & 1) | ((latch4 >> 4) & 1) << 1 | ((latch4 >> 7) & 1) << 2);
  if ((R().layer_enable & 1) != 0) hazel_draw_background(mode);
  if ((R().layer_enable & 2) != 0) hazel_draw_far_layer(mode);
  hazel_draw_sprites(mode);
  hazel_draw_text_page(mode, 0);
  hazel_draw_text_page(mode, 1);
  if (GetScreenOrientation() == 1) hazel_draw_score_strips(mode);
  hazel_input_ports_update();
}

void hazel_frame_end() { hazel_frame_present(); }

void hazel_frame_present() {
  ++hazel_frame_count;
  gfx_put_disp_draw_envs();
  // Before the draw, so that this frame's quads already find the new colours.
  hazel_palette_upload();
  // A dark screen empties the finished list, so nothing built this frame is drawn, while the frame
  // count and the input carry on.
  if (hazel_front.screen_dark != 0) hazel_ot_reset(&hazel_draw.descriptors[hazel_draw.current]);
  gpu_draw_ot_x320(hazel_draw.descriptors[hazel_draw.current].walk_start.get());
  // After the draw, so the moved score cells first show in the next frame.
  hazel_display_change_step();
  hazel_input_update();
}
