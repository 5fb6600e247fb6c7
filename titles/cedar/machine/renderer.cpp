/*
 * Turns a frame's sprite, scroll and palette state from the memory image into linked drawing
 * packets and CLUT rows. The two init calls prepare both buffers; then, per frame,
 * cedar_swap_draw_buffers picks a buffer and empties its ordering table before
 * cedar_draw_sprite_table fills it. Linking puts the newest packet first within an entry, and
 * lower entries are drawn later, in front. The layer-control word decides which entry the sprites
 * and the layers use, and entry 0 is kept for the borders.
 */
#include "titles/cedar/machine/renderer.h"

#include <cstring>

#include "portlayer/vram.h"
#include "shell/system/debug_print.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"

CedarDrawBuffer cedar_draw_buffers[2];
int32_t cedar_clear_once_flag = 0;

const uint8_t kCedarBrightness[16][16] = {
    {0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 8, 9, 9, 10},        {0, 1, 1, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10, 11},
    {0, 1, 1, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9, 10, 10, 11},      {0, 1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 12},
    {0, 1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 12},     {0, 1, 2, 2, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 12, 12},
    {0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 9, 10, 11, 12, 13},     {0, 1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13},
    {0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14},    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, 11, 12, 13, 14},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},   {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16},   {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16},
    {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17},  {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17},
};

namespace {

constexpr int32_t kScreenWidth = 384;
constexpr uint32_t kMapBytes = 0x4000;  // what a layer's cells span from its map base
constexpr int kCurrent = 1;  // 1 XOR the field query, which always answers 0
CedarDrawBuffer* g_current = &cedar_draw_buffers[kCurrent];

// Where this frame's packets go.
struct Emit {
  CedarDrawBuffer& b;
  int modes = 0;
  uint32_t* entry(int32_t e) { return b.entries + e; }
  // Links the packet, then its draw mode, which is drawn just before it.
  void Link(int32_t e, void* packet, int32_t t) {
    PrimDrawMode& m = b.modes[modes++];
    m.tpage = cedar_tpage_word(t);
    cedar_ot_link(entry(e), packet);
    cedar_ot_link(entry(e), &m);
  }
};

// The image address of a base register's map, or 0 (with a diagnostic the
// first time a base names it) when `span` bytes from it would leave the image.
uint32_t LayerBase(uint32_t value, uint32_t span, const char* what, uint32_t& reported) {
  const uint32_t offset = value * 256;
  if (offset + span <= kCedarImageBytes) return cedar_image_addr(offset);
  if (reported != value) {
    reported = value;
    DebugPrint("cedar renderer: the %s base 0x%04x reads past the memory image; not drawn\n", what, unsigned(value));
  }
  return 0;
}

uint16_t Io16(uint32_t offset) { return rd16(cedar_io(offset)); }

uint32_t g_reported[4] = {~0u, ~0u, ~0u, ~0u};

void DrawSprites(Emit& out, int32_t entry) {
  const uint16_t reg = Io16(kIoSpriteBase);
  const uint32_t stride = (reg & 1) ? 64 : 8;
  const uint32_t table = LayerBase(reg & 0xfffe, stride * kCedarSpritePackets, "sprite table", g_reported[0]);
  if (table == 0) return;
  for (int i = 0; i < kCedarSpritePackets; ++i) {
    const uint32_t e = table + stride * uint32_t(i);
    const uint16_t code = rd16(e + 4);
    if (code == 0) continue;
    const uint16_t attr = rd16(e + 6);
    // The packet index follows the slot, empty slots included. As later links are drawn earlier,
    // slot 0 ends up in front of slot 1 where they overlap in the same entry.
    PrimSprt& p = out.b.sprites[i];
    p.x = int16_t(rd16(e) + cedar_display_offset_x - 64);
    p.y = int16_t(rd16(e + 2) + cedar_display_offset_y);
    // Wraps the 512-line sprite space so that a sprite can enter from above: 496 becomes -16.
    if (p.y > 255) p.y = int16_t(p.y - 512);
    int32_t t;
    uint32_t u, v;
    // Size nibble 15 means one 8x8 tile set 8 lines lower, not a 256-pixel width. Otherwise both
    // nibbles count 16-pixel units less one: attribute 0x1200 is 48 wide and 32 high.
    if (((attr >> 8) & 15) == 15) {
      p.w = p.h = 8;
      p.y = int16_t(p.y + 8);
      u = (code & 15) * 8u;
      v = (code & 0xf0u) / 2;
      t = cedar_tpage_8x8(code);
    } else {
      p.w = int16_t((((attr >> 8) & 15) + 1) * 16);
      p.h = int16_t(((attr >> 12) + 1) * 16);
      u = (code & 15) * 16u;
      v = code & 0xf0u;
      t = cedar_tpage_sprite(code);
    }
    if (attr & 0x20) v |= 0x80;
    if (attr & 0x40) u |= 0x80;
    p.u = uint8_t(u);
    p.v = uint8_t(v);
    p.clut = gpu_get_clut(kCedarClutX[0], kCedarClutY + (attr & 31));
    out.Link(entry, &p, t);
  }
}

// The cells a scroll layer shows: `cols` x `rows` cells of `step` pixels
// from its map (base register x 256), scrolled by its registers and
// wrapping at `mask`; `cell` gives a cell's place in the map from its map
// position. Calls put(x, y, code, attribute) for each, with its screen place.
struct LayerWalk {
  int layer;
  uint32_t base_reg, x_reg, y_reg, mask;
  int32_t step, cols, rows;
  uint32_t (*cell)(uint32_t sx, uint32_t sy);
};

template <class Put>
void WalkLayer(const LayerWalk& w, Put put) {
  static constexpr const char* kNames[4] = {"sprite table", "layer 1 map", "layer 2 map", "layer 3 map"};
  const uint32_t map = LayerBase(Io16(w.base_reg), kMapBytes, kNames[w.layer], g_reported[w.layer]);
  if (map == 0) return;
  // The 64 matches the 64 taken from a sprite's x: with scroll 0, map pixel 64 and a sprite at x
  // 64 land on the same screen column.
  uint32_t sx = (Io16(w.x_reg) + 64u) & w.mask;
  const uint32_t sy0 = Io16(w.y_reg) & w.mask;
  // The part of the scroll inside a cell shifts the whole grid: y scroll 13 with step 8 starts at
  // map row 1, drawn 5 pixels up.
  const uint32_t fine = uint32_t(w.step - 1);
  const int32_t y0 = cedar_display_offset_y - int32_t(sy0 & fine);
  for (int i = 0; i < w.cols; ++i, sx = (sx + uint32_t(w.step)) & w.mask) {
    const int32_t x = w.step * i - int32_t(sx & fine) + cedar_display_offset_x;
    uint32_t sy = sy0;
    for (int j = 0; j < w.rows; ++j, sy = (sy + uint32_t(w.step)) & w.mask) {
      const uint32_t at = map + w.cell(sx, sy);
      put(int16_t(x), int16_t(w.step * j + y0), rd16(at), rd16(at + 2));
    }
  }
}

// A column holds 32 cells of 4 bytes; the lower 256 lines are a second block at 0x2000. The
// highest cell, 63 * 128 + 31 * 4 + 0x2000 = 0x3ffc, is the last in kMapBytes. With 7 pixels
// scrolled off, 49 columns still reach x 385 and 31 rows y 241, just past the screen's width and
// the bottom border's start at 240.
constexpr LayerWalk kLayer1 = {1, kIoMapBase1, kIoScroll1X, kIoScroll1Y, 0x1ff, 8, 49, 31,
                               [](uint32_t sx, uint32_t sy) {
                                 return (sx / 8) * 128 + ((sy & 0xff) / 8) * 4 + (sy >= 256 ? 0x2000u : 0u);
                               }};
constexpr LayerWalk kLayer2 = {2, kIoMapBase2, kIoScroll2X, kIoScroll2Y, 0x3ff, 16, 25, 16,
                               [](uint32_t sx, uint32_t sy) { return (sx / 16) * 64 + ((sy / 16) & 15) * 4 + (sy / 256) * 4096; }};
// Eight 256-line blocks of 2048 bytes, 8 cells to a column. Nine rows are needed: eight would end
// at 256 - 31 = 225, short of the bottom border at 240.
constexpr LayerWalk kLayer3 = {3, kIoMapBase3, kIoScroll3X, kIoScroll3Y, 0x7ff, 32, 13, 9,
                               [](uint32_t sx, uint32_t sy) { return (sx / 32) * 32 + ((sy / 32) & 7) * 4 + (sy / 256) * 2048; }};

void DrawLayer1(Emit& out, int32_t entry) {
  int n = 0;
  WalkLayer(kLayer1, [&](int16_t x, int16_t y, uint16_t code, uint16_t attr) {
    // These two codes are the cells left out here; unlike in layers 2 and 3, code 0 is drawn.
    if (code == 0x5000 || code == 0x4820) return;
    PrimSprt& p = out.b.layer1[n++];
    p.x = x, p.y = y;
    p.w = p.h = (attr & 0x20) ? 16 : 8;
    // Code 0x0a41 gives u 8, v 32 on page 23. Bit 10 moves u to the right half of the page, and
    // bit 9 adds 16 to the page number.
    p.u = uint8_t((code & 15) * 8 + ((code & 0x400) ? 128 : 0));
    p.v = uint8_t(((code >> 4) & 31) * 8);
    p.clut = gpu_get_clut(kCedarClutX[1], kCedarClutY + (attr & 31));
    out.Link(entry, &p, cedar_tpage_8x8(code));
  });
}

void DrawLayer2(Emit& out, int32_t entry) {
  int n = 0;
  auto put = [&](int16_t x, int16_t y, uint16_t code, uint16_t attr, int32_t e) {
    PrimSprtFixed& p = out.b.layer2[n++];
    p.x = x, p.y = y;
    p.u = uint8_t((code & 15) * 16);
    p.v = uint8_t(code & 0xf0);
    p.clut = gpu_get_clut(kCedarClutX[2], kCedarClutY + (attr & 31));
    out.Link(e, &p, cedar_tpage_layer2(code));
  };
  WalkLayer(kLayer2, [&](int16_t x, int16_t y, uint16_t code, uint16_t attr) {
    if (code == 0) return;
    // 0x20 is tested first, so a cell with both bits set gets its front half only, with its own
    // code. Layers sit on odd entries, which leaves entry - 1 free for front halves: in front of
    // their own layer, behind the next one.
    if (attr & 0x20) {
      // The front half only.
      put(x, y, code, attr, entry - 1);
    } else if (attr & 0x40) {
      // Back and front: the next code is the front half.
      put(x, y, code, attr, entry);
      put(x, y, uint16_t(code + 1), attr, entry - 1);
    } else {
      put(x, y, code, attr, entry);
    }
  });
}

void DrawLayer3(Emit& out, int32_t entry) {
  int n = 0;
  WalkLayer(kLayer3, [&](int16_t x, int16_t y, uint16_t code, uint16_t attr) {
    if (code == 0) return;
    // Width and height are not written here; cedar_prim_bufs_init has set them to 32.
    PrimSprt& p = out.b.layer3[n++];
    p.x = x, p.y = y;
    p.u = uint8_t((code & 7) * 32);
    p.v = uint8_t((code & 0x38) * 4);
    p.clut = gpu_get_clut(kCedarClutX[3], kCedarClutY + (attr & 31));
    out.Link(entry, &p, cedar_tpage_layer3(code));
  });
}

void DrawBorders(Emit& out) {
  const int32_t ox = cedar_display_offset_x, oy = cedar_display_offset_y;
  PrimTile* b = out.b.borders;
  // Both tiles follow the offset so that 224 lines stay uncovered: with oy 4 the top one ends at
  // 20 and the bottom one starts at 244. A tile whose height would be 0 or less is not linked.
  if (oy >= -15) {
    b[0].y = 0;
    b[0].h = int16_t(oy + 16);
    cedar_ot_link(out.entry(0), &b[0]);
  }
  if (oy < 16) {
    b[1].y = int16_t(oy + 240);
    b[1].h = int16_t(16 - oy);
    cedar_ot_link(out.entry(0), &b[1]);
  }
  if (ox > 0) {
    b[2].x = 0;
    b[2].w = int16_t(ox);
    cedar_ot_link(out.entry(0), &b[2]);
  }
  if (ox < 0) {
    b[3].x = int16_t(kScreenWidth + ox);
    b[3].w = int16_t(-ox);
    cedar_ot_link(out.entry(0), &b[3]);
  }
}

void Black(PrimTile& t, int16_t x, int16_t y, int16_t w, int16_t h) {
  prim_set_tile(&t);
  t.head.r = t.head.g = t.head.b = 0;
  t.x = x, t.y = y, t.w = w, t.h = h;
}

}  // namespace

CedarDrawBuffer& cedar_current_draw_buffer() { return *g_current; }

// Tries four 2-bit fields from front to back and returns the entry of the first that names the
// layer. 0x06c0 puts the sprites at 3 and layers 1, 2 and 3 at 5, 7 and 9. A layer that no field
// names goes to 11, behind the others.
int32_t cedar_layer_entry(uint16_t control, int32_t layer) {
  static constexpr int kShift[4] = {12, 10, 8, 6};
  static constexpr int32_t kEntry[4] = {3, 5, 7, 9};
  for (int f = 0; f < 4; ++f) {
    if (((control >> kShift[f]) & 3) == layer) return kEntry[f];
  }
  return 11;
}

// Bit 8 adds 16 to the page, and the bits above it count pages from 6. Code 0x0312 gives 1 + 16 +
// 6 = 23; the AND wraps the sum within 32 pages.
int32_t cedar_tpage_sprite(uint16_t code) { return ((code >> 9) + 16 * ((code >> 8) & 1) + 6) & 31; }
int32_t cedar_tpage_8x8(uint16_t code) { return (code >> 11) + ((code & 0x3ff) >= 0x200 ? 16 : 0) + 6; }
int32_t cedar_tpage_layer2(uint16_t code) { return (code >> 9) + ((code & 0x1ff) >= 0x100 ? 16 : 0) + 6; }
int32_t cedar_tpage_layer3(uint16_t code) { return (code >> 7) + ((code & 0x7f) >= 0x40 ? 16 : 0) + 6; }

uint16_t cedar_tpage_word(int32_t t) {
  return gpu_get_tpage((t >> 7) & 3, (t >> 5) & 3, (t & 15) * 64, ((t & 16) * 16) | ((t & 0x800) / 4));
}

// Looks up each 4-bit component in the row for the word's brightness; the levels go no higher than
// 17, so they fit five bits. Row 10 leaves values unchanged: 0xaf84 gives 15 | 8 << 5 | 4 << 10 =
// 0x110f.
uint16_t cedar_palette_colour(uint16_t w) {
  const uint8_t* level = kCedarBrightness[w >> 12];
  return uint16_t(level[(w >> 8) & 15] | level[(w >> 4) & 15] << 5 | level[w & 15] << 10);
}

void cedar_ot_link(uint32_t* entry, void* packet) { ot_add_prim(entry, packet); }

void cedar_prim_bufs_init() {
  const uint32_t work[2] = {kCedarPacketWork0, kCedarPacketWork1};
  for (int k = 0; k < 2; ++k) {
    CedarDrawBuffer& b = cedar_draw_buffers[k];
    b.work = cedar_image() + work[k];
    for (PrimDrawMode& m : b.modes) prim_set_draw_mode(&m, 0, 0, 0);
    for (PrimSprt& p : b.sprites) prim_set_sprt(&p);
    for (PrimSprt& p : b.layer1) prim_set_sprt(&p);
    for (PrimSprtFixed& p : b.layer2) prim_set_sprt16(&p);
    for (PrimSprt& p : b.layer3) {
      prim_set_sprt(&p);
      p.w = p.h = 32;
    }
    cedar_prim_bufs_set(128);
    Black(b.borders[0], 0, 0, kScreenWidth, 16);
    Black(b.borders[1], 0, 240, kScreenWidth, 16);
    Black(b.borders[2], 0, 0, 0, 256);
    Black(b.borders[3], kScreenWidth, 0, 0, 256);
    Black(b.bar, 0, 208, kScreenWidth, 48);
  }
}

void cedar_draw_buffers_init() {
  for (CedarDrawBuffer& b : cedar_draw_buffers) {
    b.ot.length = kCedarOtLength;
    b.ot.entries = b.entries;
    gfx_clear_ot(0, 0, &b.ot);
  }
}

void cedar_prim_bufs_set(uint8_t v) {
  auto set = [v](PrimHead& h) { h.r = h.g = h.b = v; };
  for (CedarDrawBuffer& b : cedar_draw_buffers) {
    for (PrimSprt& p : b.sprites) set(p.head);
    for (PrimSprt& p : b.layer1) set(p.head);
    for (PrimSprtFixed& p : b.layer2) set(p.head);
    for (PrimSprt& p : b.layer3) set(p.head);
  }
}

void cedar_swap_draw_buffers() {
  g_current = &cedar_draw_buffers[1 ^ gfx_field_query()];
  if (cedar_overlay_flag != 0) gfx_set_work_base(g_current->work);
  // Has to come before the frame's first link: the packets are reused, and the links of an earlier
  // frame would still be in the table.
  gfx_clear_ot(0, 0, &g_current->ot);
}

void cedar_draw_sprite_table() {
  Emit out{*g_current};
  const uint16_t control = Io16(kIoLayerControl);
  const int32_t sprite_entry = cedar_layer_entry(control, 0);
  const int32_t layer1_entry = cedar_layer_entry(control, 1);
  DrawSprites(out, sprite_entry);
  if (control & 2) DrawLayer1(out, layer1_entry);
  if (cedar_bottom_mask_flag != 0) cedar_ot_link(out.entry((control & 2) ? layer1_entry : sprite_entry), &out.b.bar);
  if (control & 4) DrawLayer2(out, cedar_layer_entry(control, 2));
  if (control & 8) DrawLayer3(out, cedar_layer_entry(control, 3));
  DrawBorders(out);
  cedar_palette_upload();
}

void cedar_palette_upload() {
  if (cedar_palette_skip != 0) return;
  const uint32_t palettes = cedar_image_addr(kCedarPaletteMemory);
  // Row p holds palette p of the four groups side by side.
  for (int p = 0; p < 32; ++p) {
    uint16_t row[64];
    for (int g = 0; g < 4; ++g) {
      const uint32_t from = palettes + uint32_t(((g * 32 + p) * 16) * 2);
      uint16_t* colours = row + g * 16;
      for (int c = 0; c < 16; ++c) colours[c] = cedar_palette_colour(rd16(from + 2 * uint32_t(c)));
      // The console does not draw texels whose CLUT word is 0. Bit 15 keeps colour 0 drawn even
      // when it is black, and colour 15 becomes the transparent one.
      colours[0] |= 0x8000;
      colours[15] = 0;
    }
    std::memcpy(cedar_image() + kCedarConvertedPalettes + p * sizeof row, row, sizeof row);
    for (int g = 0; g < 4; ++g) gpu_load_clut16(row + g * 16, kCedarClutX[g], kCedarClutY + p);
  }
}

void cedar_sprite_buf_clear_once() {
  if (cedar_clear_once_flag == 0) std::memset(cedar_image() + kCedarClearOnceBuffer, 0, 0x1000);
  cedar_clear_once_flag = 1;
}
